#include "dormo/vatentry/VatPart.h"

#include <algorithm>

#include <QDateTime>

#include "dormo/currencies/KursWalutyZDataEdycja.h"
#include "dormo/currencies/KwotaWWalucie.h"
#include "dormo/finance/WyborRozliczenia.h"
#include "dormo/framework/RowFields.h"
#include "dormo/vatentry/WyborMPP.h"
#include "dormo/vatentry/WyborTypuVATIOpcji.h"
#include "platform/db/ADODataSet.h"

namespace dormo::vatentry {

VatPart VatPart::Read(TADODataSet& row)
{
    // Always in the same order: the data set finds the next field at once when the names come as
    // they came last time.
    const auto text = [&row](const char* field) { return RowText(row, field); };
    const auto number = [&row](const char* field) { return RowInt(row, field); };
    const auto amount = [&row](const char* field) { return RowFloat(row, field); };
    const auto flag = [&row](const char* field) { return RowFlag(row, field); };
    const auto date = [&row](const char* field) { return RowDate(row, field); };
    const auto null = [&row](const char* field) { return RowNull(row, field); };

    VatPart p;
    p.Id = number("ID");
    p.Booking = date("Data_Zapisu");
    p.Issued = date("DATA_WYSTAWIENIA_FAKTURY");
    p.Received = date("Data_Odbioru_Faktury");
    p.VatDateStored = !null("Data_Naliczenia_VAT");
    p.VatDate = date("Data_Naliczenia_VAT");
    p.PaymentDateStored = !null("Data_Platnosci");
    p.PaymentDate = date("Data_Platnosci");
    p.DeductionMonthStored = !null("Miesiac_Odliczenia_VAT");
    p.DeductionMonth = date("Miesiac_Odliczenia_VAT");

    p.VatType = null("Typ_VAT") ? 0 : number("Typ_VAT");
    p.Triangular = flag("Trojstronna");
    p.Art28Art100 = flag("Art28Art100");
    p.Services = flag("Uslugi");
    p.WstoVariant = null("WARIANT_WSTO") ? -1 : number("WARIANT_WSTO");
    p.OssType = null("TYP_OSS") ? -1 : number("TYP_OSS");
    p.CoefficientKind = std::max(0, number("RodzajWspolczynnika"));
    if (!null("KodOdliczeniaVAT"))
        p.DeductionCode = qint16(number("KodOdliczeniaVAT"));
    p.CashVat = flag("MP");
    p.Art17b = flag("Art17bVAT");
    p.Art17Services = flag("NDK_TowUsl");
    p.TaxFree = number("Tax_Free") == 1;

    p.Vat150SourceId = number("IDVAT150");
    p.Vat150NotApplicable = number("NieDotyczyVAT150") != 0;
    p.Correction = number("Korekta");
    p.CorrectedDocNumber = text("Nr_Dokumentu_Pierwotnego").trimmed();
    p.CorrectedEntryId = number("ID_Pierwotnego");

    p.Fiscal = flag("Fiskalny");
    p.NonFiscal = flag("NieFiskalny");
    p.InvoiceToReceipts = number("CZY_FV_DO_PAR") != 0;

    p.PartyId = number("ID_Kontrahenta");
    const QString kind = text("Typ_Kontrahenta").trimmed();
    p.PartyKind = kind.isEmpty() ? 'K' : kind.at(0).toLatin1();
    p.PartyNip = text("Kontrahent_Nip").trimmed();
    p.PartyName = text("Kontrahent_Nazwa");
    p.PartyAddress = text("Kontrahent_Adres");
    p.PartyCountry = text("Kontrahent_Kod_Kraju");

    p.Currency = text("SYM_WALUTY").trimmed();
    p.SettlementRate = amount("KURS_ROZLICZENIA");
    p.SettlementRateMultiplier = std::max(1, number("PRZELICZNIK_KURSU_ROZLICZENIA"));
    p.Settlement = amount("WARTOSC");
    p.SettlementForeign = amount("WARTOSC_WAL");
    p.NotSettled = flag("Nie_Rozliczaj");

    p.SplitKind = number("MPP_Rodzaj");
    p.SplitVatAmount = amount("MPP_KwotaVAT");
    p.SplitMandatoryAmount = amount("MPP_KwotaDobrowolna");

    p.TransactionCodes = text("RODZAJ_TRANSAKCJI_HANDLOWEJ").trimmed();
    p.CodesVerified = flag("ZWERYF_RODZ_TRANS_HAND");
    p.DocumentNumber = text("Nr_Dokumentu").trimmed();
    p.Subject = text("PrzedmiotOpodatkowania").trimmed();
    p.VatRemarks = text("UwagiVAT");
    p.ServiceDescription = text("OpisUslugi");
    p.NoVatRemarksPrint = flag("NieDrukujUwagVAT");
    p.CarId = number("ID_Samochodu");

    p.Net = amount("Wartosc_Netto");
    p.Vat = amount("Wartosc_Vat");
    p.KSeFModified = flag("KSeF_Modyfikowany");
    p.AddedCaption = dormo::vatentry::AddedCaption(RowValue(row, "DataDodaniaZapisu"));
    return p;
}

void VatPart::RememberStored(TZapisKPVatBack& asLoaded) const
{
    asLoaded.KSeFModified = KSeFModified;
    asLoaded.NetValue = Net;
    asLoaded.VatValue = Vat;
    asLoaded.DeductionMonth = FirstOfMonth(DeductionMonth);
}

void ShowVatType(const VatPart& part, TWyborTypuVATIOpcji& frame)
{
    frame.SetVatType(part.VatType);
    frame.SetTriangular(part.Triangular);
    frame.SetArt28Art100(part.Art28Art100);
    frame.SetServices(part.Services);
    frame.SetWstoVariant(part.WstoVariant);
    frame.SetOssType(part.OssType);
}

void ShowSplitPayment(const VatPart& part, TWyborMPP& frame, bool edit)
{
    if (!edit) {
        frame.Init();
        return;
    }
    frame.SetKind(part.SplitKind);
    frame.SetVatAmount(part.SplitVatAmount);
    frame.SetMandatoryVatAmount(part.SplitMandatoryAmount);
}

void RememberSettlement(TZapisKPVatBack& asLoaded, TWyborRozliczenia& settlement, TKwotaWWalucie& amount,
                        char partyKind, int partyId)
{
    asLoaded.SettlementAmount = amount.GetKwotaWWalucieBazowej();
    asLoaded.SettlementAmountWal = amount.GetKwotaWWalucieObcej();
    asLoaded.PartyKind = QString(QChar::fromLatin1(partyKind));
    asLoaded.PartyId = partyId;
    asLoaded.PaymentDate = settlement.GetPaymentDate().Date();
    asLoaded.SettlementRate = settlement.Kurs ? settlement.Kurs->GetRate() : 0;
    asLoaded.SettlementRateMultiplier = settlement.Kurs ? settlement.Kurs->GetMultiplier() : 0;
}

bool VatDateMayBeUndetermined(const QDate& issued)
{
    return !issued.isValid() || issued >= QDate(2014, 1, 1);
}

QDate FirstOfMonth(const QDate& date)
{
    return date.isValid() ? QDate(date.year(), date.month(), 1) : QDate();
}

QString AddedCaption(const QVariant& added)
{
    if (added.isNull())
        return {};
    const QDateTime moment = added.typeId() == QMetaType::QDateTime
                                 ? added.toDateTime()
                                 : QDateTime::fromString(added.toString(), Qt::ISODate);
    if (!moment.isValid())
        return {};
    return QStringLiteral("Data dodania zapisu: ") + moment.toString(QStringLiteral("dd.MM.yyyy HH:mm:ss"));
}

} // namespace dormo::vatentry

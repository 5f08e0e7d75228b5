// Saving a VAT register entry: the row with its register numbers, the settlement, the remaining
// amount and the history, all inside the transaction the register's list opened for the form, so
// a failure of any step leaves nothing of the save. The numbers are taken in that transaction too:
// the numbering locks the company's numbering row until the save ends, so two workstations never
// get one number.
#include "dormo/vatregisters/ZapisRejestr.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>

#include "database/procedures/Classifications.h"
#include "database/procedures/Settlements.h"
#include "dormo/addresses/Kraje.h"
#include "dormo/bookkeeping/DeductionKinds.h"
#include "dormo/contractors/FrKontrahent.h"
#include "dormo/core/Browsers.h"
#include "dormo/core/Data.h"
#include "dormo/core/DocumentSaves.h"
#include "dormo/core/Globals.h"
#include "dormo/currencies/KursWalutyZDataEdycja.h"
#include "dormo/currencies/KwotaWWalucie.h"
#include "dormo/currencies/WyborWaluty.h"
#include "dormo/finance/ListaDokumentowRozliczajacych.h"
#include "dormo/finance/WyborKwotyIJejRodzaju.h"
#include "dormo/finance/WyborRozliczenia.h"
#include "dormo/framework/FrHistoriaDokumentu.h"
#include "dormo/framework/InboxLink.h"
#include "dormo/framework/MonthYearCombo.h"
#include "dormo/ledger/EntryRow.h"
#include "dormo/ledger/ZapisKPVat.h"
#include "dormo/vatcodes/UstalRodzTransHandl.h"
#include "dormo/vatentry/KSeFEdycja.h"
#include "dormo/vatentry/LinieVAT.h"
#include "dormo/vatentry/VatPart.h"
#include "dormo/vatentry/WyborKwotGlownych.h"
#include "dormo/vatentry/WyborMPP.h"
#include "dormo/vatentry/WyborTypuVATIOpcji.h"
#include "dormo/vatentry/WyborVATMarza.h"
#include "dormo/vatrates/StawkiVATPL.h"
#include "dormo/vatrates/StawkiVATUE.h"
#include "dormo/vatregisters/LiniaVATPelna.h"
#include "dormo/vatregisters/LiniaVATSuma.h"
#include "platform/db/ADOCommand.h"
#include "platform/db/ADOConnection.h"
#include "platform/db/ADODataSet.h"
#include "platform/db/Parameters.h"
#include "platform/quenta/EQuenta.h"
#include "platform/vcl/Exception.h"

namespace {

// The columns the form writes. An edit leaves the ledger's own columns of the row (description,
// column, ledger number and amount) as they are.
const QStringList& insertColumns();
const QStringList& updateColumns();

// The per-rate columns of every Polish rate, the net and VAT ones, then their foreign twins.
QStringList rateColumns()
{
    QStringList net, foreign;
    for (int i = 0; i < StawkiVATPL.Count(); ++i) {
        const TStawkaVATPL* rate = StawkiVATPL.Stawka(i);
        if (!rate || rate->Kolumna.isEmpty())
            continue;
        net << u'n' + rate->Kolumna.toLower();
        foreign << u'N' + rate->Kolumna.toUpper() + QStringLiteral("_WAL");
        if (rate->Procent > 0) {
            net << u'v' + rate->Kolumna.toLower();
            foreign << u'V' + rate->Kolumna.toUpper() + QStringLiteral("_WAL");
        }
    }
    return net + foreign;
}

QStringList sharedColumns()
{
    return QStringList{QStringLiteral("ID_KONTRAHENTA"), QStringLiteral("ID_FIRMY"), QStringLiteral("ID_REJESTRU_VAT"),
                       QStringLiteral("DATA_ZAPISU"), QStringLiteral("DATA_ODBIORU_FAKTURY"),
                       QStringLiteral("DATA_NALICZENIA_VAT"), QStringLiteral("DATA_WYSTAWIENIA_FAKTURY"),
                       QStringLiteral("NR_DOKUMENTU"), QStringLiteral("NR_DOKUMENTU_PIERWOTNEGO"),
                       QStringLiteral("MIESIAC_ODLICZENIA_VAT"), QStringLiteral("NR_ZAPISU_REJESTRU"),
                       QStringLiteral("NR_ZAPISU_REJESTRU_TP"), QStringLiteral("KOD_STAWKI"),
                       QStringLiteral("WARTOSC_NETTO"), QStringLiteral("WARTOSC_VAT"), QStringLiteral("Przeliczaj"),
                       QStringLiteral("KOREKTA"), QStringLiteral("ODLICZENIE_VAT"), QStringLiteral("bez_odliczenia_typ"),
                       QStringLiteral("UWAGIVAT"), QStringLiteral("KONTRAHENT_NIP"), QStringLiteral("KONTRAHENT_NAZWA"),
                       QStringLiteral("KONTRAHENT_ADRES"), QStringLiteral("KONTRAHENT_KOD_KRAJU"),
                       QStringLiteral("ID_Samochodu"), QStringLiteral("Tax_Free"), QStringLiteral("Typ_Kontrahenta"),
                       QStringLiteral("KIERUNEK"), QStringLiteral("Data_Platnosci"), QStringLiteral("MP"),
                       QStringLiteral("Wartosc")} +
           rateColumns() +
           QStringList{QStringLiteral("nie_rozliczaj"), QStringLiteral("typ_vat"), QStringLiteral("trojstronna"),
                       QStringLiteral("ID_PIERWOTNEGO"), QStringLiteral("FISKALNY"), QStringLiteral("Marza"),
                       QStringLiteral("MarzaSprzedaz"), QStringLiteral("MarzaZakup"), QStringLiteral("CzyNota"),
                       QStringLiteral("Art28Art100"), QStringLiteral("Uslugi"), QStringLiteral("OpisUslugi"),
                       QStringLiteral("IDDokumentuNadrzednego"), QStringLiteral("KwotaDoNadrzednego"),
                       QStringLiteral("KwotaDoNadrzednego_WAL"), QStringLiteral("RodzajKwotyDoNadrzednego"),
                       QStringLiteral("RodzajKwotyRozrach"), QStringLiteral("IDVAT150"),
                       QStringLiteral("NieDotyczyVAT150"), QStringLiteral("NDK_TowUsl"),
                       QStringLiteral("KURS_ROZLICZENIA"), QStringLiteral("PRZELICZNIK_KURSU_ROZLICZENIA"),
                       QStringLiteral("KURS_PD"), QStringLiteral("PRZELICZNIK_KURSU_PD"), QStringLiteral("DATA_KURSU_PD"),
                       QStringLiteral("KURS_VAT"), QStringLiteral("PRZELICZNIK_KURSU_VAT"),
                       QStringLiteral("DATA_KURSU_VAT"), QStringLiteral("SYM_WALUTY"), QStringLiteral("STATUS_KURSU_PD"),
                       QStringLiteral("STATUS_KURSU_VAT"), QStringLiteral("WARTOSC_NETTO_WAL"),
                       QStringLiteral("WARTOSC_VAT_WAL"), QStringLiteral("WARTOSC_WAL"),
                       QStringLiteral("MarzaSprzedaz_WAL"), QStringLiteral("MarzaZakup_WAL"),
                       QStringLiteral("KodOdliczeniaVAT"), QStringLiteral("PrzedmiotOpodatkowania"),
                       QStringLiteral("CZY_FV_DO_PAR"), QStringLiteral("MPP_Rodzaj"), QStringLiteral("MPP_KwotaVAT"),
                       QStringLiteral("MPP_KwotaDobrowolna"), QStringLiteral("RODZAJ_TRANSAKCJI_HANDLOWEJ"),
                       QStringLiteral("ZWERYF_RODZ_TRANS_HAND"), QStringLiteral("NieDrukujUwagVAT"),
                       QStringLiteral("NIEFISKALNY"), QStringLiteral("WARIANT_WSTO"), QStringLiteral("TYP_OSS"),
                       QStringLiteral("ID_STAWKI_VAT_UE"), QStringLiteral("KRAJ_ROZP_WYS"),
                       QStringLiteral("RodzajWspolczynnika"), QStringLiteral("Art17bVAT"), QStringLiteral("KSeF_ID"),
                       QStringLiteral("KSeF_Data_Potwierdzenia"), QStringLiteral("KSeF_Data_Wyslania"),
                       QStringLiteral("KSeF_UPO_URL"), QStringLiteral("KSeF_UPO_Reference"),
                       QStringLiteral("KSeF_Zrodlo_Danych"), QStringLiteral("KSeF_Modyfikowany")};
}

const QStringList& insertColumns()
{
    // A new row also gets its ledger columns: description, column, ledger number 0, no ledger
    // amount, and the fuel flag.
    static const QStringList columns =
        sharedColumns() + QStringList{QStringLiteral("OPIS_ZDARZENIA"), QStringLiteral("KOLUMNA"),
                                      QStringLiteral("NR_ZAPISU_KSIEGI"), QStringLiteral("KWOTA_ZAPISU"),
                                      QStringLiteral("NETTOBRUTTO"), QStringLiteral("Bez_VAT"),
                                      QStringLiteral("Zakup_Paliwa"), QStringLiteral("KWOTA_ZAPISU_WAL")};
    return columns;
}

const QStringList& updateColumns()
{
    static const QStringList columns = sharedColumns();
    return columns;
}

QVariant dateOrNull(const QDate& date)
{
    return date.isValid() ? QVariant(date) : QVariant();
}

QDate dateOf(const TDateTime& value)
{
    return value.IsEmpty() ? QDate() : value.Date();
}

} // namespace

bool TFZapisRejestr::IsSelfAssessedPurchase() const
{
    const int type = TypVAT->GetVatType();
    return type == 5 || type == 6 || type == 7 || type == 9 || type == 11;
}

void TFZapisRejestr::ApplyChanges(TParameters* /*parameters*/)
{
    // The form runs its statements itself, on the list's connection inside its transaction.
    ExecuteOnSave = false;
    TADOConnection& connection = db();
    const int id = GetObjectID();
    Dormos::TWierszZapisu row;

    // The OSS/IOSS group needs its EU rate; nothing is written without it.
    const bool oss = !KwotaGlowna->IsVatGroup() && !KwotaGlowna->IsWithoutVatGroup() && !KwotaGlowna->IsOtherGroup() &&
                     KwotaGlowna->IsWstoGroup() && TypVAT->GetWstoVariant() >= 1;
    if (oss && !KwotaGlowna->GetWstoRate())
        throw EQuenta(QStringLiteral("Błąd wewnętrzny 'TStawkaVATUE'!"));

    const int direction = writeHeader(row);
    writeMainAmount(row, oss);
    Dormos::UstawKontrahenta(row, *FrKontrahent);
    Dormos::UstawTypVAT(row, *TypVAT, EOpisUslugi->text());
    const int registerId = FIDDokumentuNadrzednego != 0 ? FIDRejestruVATZapisu : AktualnyRejestrVAT.Id;
    row.Ustaw(QStringLiteral("ID_REJESTRU_VAT"), registerId);
    writeDatesAndDocument(row);
    const int deductionCode = writeDeductionMonth(row);
    writeRegisterNumbers(row, connection, direction);
    writeOtherValues(row, deductionCode);

    if (Mode == 1) {
        // The ledger's part of a new row: no column, amount or description of its own.
        for (const char* zero : {"KOLUMNA", "KWOTA_ZAPISU", "NETTOBRUTTO", "Bez_VAT", "KWOTA_ZAPISU_WAL"})
            row.Ustaw(QString::fromLatin1(zero), 0);
        row.WstawKolumny(connection, insertColumns());
    } else {
        row.PoprawKolumny(connection, updateColumns());
    }
    saveSettlement(connection, id);
    if (m_carryNetToAsset)
        CarryNetToLinkedAsset(connection);

    DataM->RefreshBrowsers(false, TKindSet{8, 36, 83, 93, 112, 113});
}

int TFZapisRejestr::writeHeader(Dormos::TWierszZapisu& row)
{
    // The settlement amount, the margin, corrective notes, the id, the company (negative in the
    // buffer), remarks, cash VAT, car and direction.
    const int company = TAktualnaFirma::ID;
    const int vatType = GetVatType();
    row.Ustaw(QStringLiteral("Wartosc"), KwotaRozrachunku->Kwota->GetKwotaWWalucieBazowej());
    row.Ustaw(QStringLiteral("WARTOSC_WAL"), KwotaRozrachunku->Kwota->GetKwotaWWalucieObcej());
    row.Ustaw(QStringLiteral("RodzajKwotyRozrach"), KwotaRozrachunku->GetKind());
    const bool margin = !VATMarza->isHidden() && VATMarza->IsActive();
    row.Ustaw(QStringLiteral("Marza"), margin);
    row.Ustaw(QStringLiteral("CzyNota"), HasCorrectiveNotes() ? 1 : 0);
    const bool marginSale = VATMarza->IsMarginSale() && vatType == 1;
    row.Ustaw(QStringLiteral("MarzaSprzedaz"), marginSale ? VATMarza->Sprzedaz->GetKwotaWWalucieBazowej() : 0.0);
    row.Ustaw(QStringLiteral("MarzaSprzedaz_WAL"), marginSale ? VATMarza->Sprzedaz->GetKwotaWWalucieObcej() : 0.0);
    row.Ustaw(QStringLiteral("MarzaZakup"), marginSale ? VATMarza->Zakup->GetKwotaWWalucieBazowej() : 0.0);
    row.Ustaw(QStringLiteral("MarzaZakup_WAL"), marginSale ? VATMarza->Zakup->GetKwotaWWalucieObcej() : 0.0);
    row.Ustaw(QStringLiteral("ID"), GetObjectID());
    const bool buffered = FToBuffer || !TAktualnyUzytkownik::OperacjeBezposrednie;
    row.Ustaw(QStringLiteral("ID_FIRMY"), buffered ? -company : company);
    row.Ustaw(QStringLiteral("UWAGIVAT"), EUwagi->text());
    row.Ustaw(QStringLiteral("MP"), CMP->isChecked());
    row.Ustaw(QStringLiteral("ID_Samochodu"), FIDSamochodu);
    const int direction = TypVAT->VatVariant == 1 ? 1 : 2;
    row.Ustaw(QStringLiteral("KIERUNEK"), direction);
    return direction;
}

void TFZapisRejestr::writeMainAmount(Dormos::TWierszZapisu& row, bool oss)
{
    // The main amount by the group the frame shows.
    if (KwotaGlowna->IsVatGroup()) {
        const TStawkaVATPL* rate = KwotaGlowna->GetVatRate();
        QString code = rate ? rate->Nazwa : QString();
        row.Ustaw(QStringLiteral("KOD_STAWKI"), code.remove(u'%').trimmed());
        row.Ustaw(QStringLiteral("WARTOSC_NETTO"), KwotaGlowna->VAT->GetNettoWWalucieBazowej());
        row.Ustaw(QStringLiteral("WARTOSC_NETTO_WAL"), KwotaGlowna->VAT->GetNettoWWalucieObcej());
        row.Ustaw(QStringLiteral("WARTOSC_VAT"), KwotaGlowna->VAT->GetVATWWalucieBazowej());
        row.Ustaw(QStringLiteral("WARTOSC_VAT_WAL"), KwotaGlowna->VAT->GetVATWWalucieObcej());
        row.Ustaw(QStringLiteral("Przeliczaj"), KwotaGlowna->VAT->GetCalcVat() ? 1 : 0);
    } else if (KwotaGlowna->IsWithoutVatGroup() || KwotaGlowna->IsOtherGroup()) {
        const bool other = KwotaGlowna->IsOtherGroup();
        TKwotaWWalucie* amount = other ? KwotaGlowna->Inna : KwotaGlowna->BezVAT;
        row.Ustaw(QStringLiteral("KOD_STAWKI"), other ? QStringLiteral("0E") : QString());
        row.Ustaw(QStringLiteral("WARTOSC_NETTO"), amount->GetKwotaWWalucieBazowej());
        row.Ustaw(QStringLiteral("WARTOSC_NETTO_WAL"), amount->GetKwotaWWalucieObcej());
        row.Ustaw(QStringLiteral("WARTOSC_VAT"), 0.0);
        row.Ustaw(QStringLiteral("WARTOSC_VAT_WAL"), 0.0);
        row.Ustaw(QStringLiteral("Przeliczaj"), 1);
    } else if (oss) {
        // An OSS entry keeps its amounts in the _WAL columns only: in PLN the base ones.
        const bool pln = KursyWalut->GetCurrency() == QStringLiteral("PLN");
        TLiniaVATPelna* line = KwotaGlowna->WSTO;
        row.Ustaw(QStringLiteral("KOD_STAWKI"), QString());
        row.Ustaw(QStringLiteral("WARTOSC_NETTO"), 0.0);
        row.Ustaw(QStringLiteral("WARTOSC_NETTO_WAL"),
                  pln ? line->GetNettoWWalucieBazowej() : line->GetNettoWWalucieObcej());
        row.Ustaw(QStringLiteral("WARTOSC_VAT"), 0.0);
        row.Ustaw(QStringLiteral("WARTOSC_VAT_WAL"), pln ? line->GetVATWWalucieBazowej() : line->GetVATWWalucieObcej());
        row.Ustaw(QStringLiteral("Przeliczaj"), line->GetCalcVat() ? 1 : 0);
        row.Ustaw(QStringLiteral("ID_STAWKI_VAT_UE"), KwotaGlowna->GetWstoRate()->Id);
        const TKraj* country = KwotaGlowna->GetDispatchCountry();
        row.Ustaw(QStringLiteral("KRAJ_ROZP_WYS"), country ? country->SymKraju : QString());
    }
}

void TFZapisRejestr::writeDatesAndDocument(Dormos::TWierszZapisu& row)
{
    // Dates.
    const QDate issued = GetDataWystawienia();
    const bool vatDateSet = !EDataNaliczeniaVAT->isHidden() &&
                            (cbDataNaliczeniaVAT->isChecked() || !dormo::vatentry::VatDateMayBeUndetermined(issued));
    row.Ustaw(QStringLiteral("DATA_ODBIORU_FAKTURY"), dateOrNull(GetDataOtrzymania()));
    row.Ustaw(QStringLiteral("DATA_WYSTAWIENIA_FAKTURY"), dateOrNull(issued));
    row.Ustaw(QStringLiteral("DATA_NALICZENIA_VAT"), vatDateSet ? dateOrNull(GetDataNaliczeniaVAT()) : QVariant());
    row.Ustaw(QStringLiteral("Data_Platnosci"),
              FOperacjaZPoziomuKsiegi != 0 ? QVariant() : dateOrNull(dateOf(RozliczenieZLista->GetPaymentDate())));
    row.Ustaw(QStringLiteral("DATA_ZAPISU"), dateOrNull(GetDataSprzedazy()));
    row.Ustaw(QStringLiteral("nie_rozliczaj"), RozliczenieZLista->GetNotSettled());

    // The document.
    row.Ustaw(QStringLiteral("NR_DOKUMENTU"), ENumerDowodu->text());
    row.Ustaw(QStringLiteral("PrzedmiotOpodatkowania"), EPrzedmiotOpodatkowania->text());
    row.Ustaw(QStringLiteral("NR_DOKUMENTU_PIERWOTNEGO"),
              BKorekta->isChecked() ? ENumerPierwotnego->text().trimmed() : QString());
    row.Ustaw(QStringLiteral("ID_PIERWOTNEGO"), FIDPierwotnego);
    const bool sale = FDirection == 1;
    row.Ustaw(QStringLiteral("FISKALNY"), sale && wfcbParagonRO->isChecked());
    row.Ustaw(QStringLiteral("NIEFISKALNY"), sale && wfcbNiefiskalny->isChecked());
    row.Ustaw(QStringLiteral("CZY_FV_DO_PAR"), sale && wfcbFakturaDoParagonu->isChecked() ? 1 : 0);
    row.Ustaw(QStringLiteral("Tax_Free"), KwotaGlowna->GetTaxFree() ? 1 : 0);
}

int TFZapisRejestr::writeDeductionMonth(Dormos::TWierszZapisu& row)
{
    // The month of deduction: the frame's while it is determined (or listed, or the buyer assesses
    // the tax); the receipt's for the deduction codes 400 to 402; otherwise none.
    const int deductionCode = PobierzKodOdliczeniaVAT(COdliczenieVAT);
    const bool monthDetermined = CMiesiacOdliczeniaFr->cbOkreslony->isChecked();
    const QDate monthFrame = dateOf(CMiesiacOdliczeniaFr->GetDate());
    QVariant deductionMonth;
    if (monthDetermined || CMiesiacOdliczeniaFr->IsListMode() || IsSelfAssessedPurchase())
        deductionMonth = dateOrNull(monthFrame);
    else if (deductionCode == 400 || deductionCode == 401 || deductionCode == 402)
        deductionMonth = dateOrNull(GetDataOtrzymania());
    row.Ustaw(QStringLiteral("MIESIAC_ODLICZENIA_VAT"), deductionMonth);
    return deductionCode;
}

void TFZapisRejestr::writeRegisterNumbers(Dormos::TWierszZapisu& row, TADOConnection& connection, int direction)
{
    // The numbers in the register. A main entry's FIDRejestruVATZapisu is 0, so a new one always
    // counts as moved into its register and takes the next numbers.
    const QDate issued = GetDataWystawienia();
    const bool monthDetermined = CMiesiacOdliczeniaFr->cbOkreslony->isChecked();
    const QDate monthFrame = dateOf(CMiesiacOdliczeniaFr->GetDate());
    const bool registerChanged = FIDRejestruVAT != FIDRejestruVATZapisu;
    const int typed = ENumer->text().toInt();
    const int typedSecond = ENumerWNalicz->text().toInt();
    const bool takesNumbers = (Mode == 1 && !FToBuffer) ||
                              (FIDRejestruVAT != 0 && FIDRejestruVATZapisu != 0 && registerChanged) ||
                              (Mode == 2 && !FToBuffer && typed == 0);
    const int variant = TypVAT->VatVariant;
    if (takesNumbers) {
        const int numberingRegister = FIDDokumentuNadrzednego > 0 ? FIDRejestruVATZapisu : AktualnyRejestrVAT.Id;
        // Numbered among the rows of the entry's car, as the register renumbers them.
        auto numbers = connection.ExecProc(QStringLiteral("KP_NrKsiegowaniaPobierz"),
                                           {TAktualnaFirma::ID, numberingRegister, FIDSamochodu, dateOrNull(issued),
                                            dateOrNull(GetDataNaliczeniaVAT()), dateOrNull(issued),
                                            dateOrNull(monthFrame)});
        if (!numbers || numbers->AtEnd())
            throw Exception(
                QStringLiteral("Nie udało się ustalić numeru zapisu w rejestrze VAT; zapis nie został zapisany."));
        const int next = numbers->Value(1).toInt();
        const int nextSecond = numbers->Value(2).toInt();
        const bool undetermined = (direction == 1 && !cbDataNaliczeniaVAT->isChecked()) ||
                                  (direction == 2 && !monthDetermined);
        row.Ustaw(QStringLiteral("NR_ZAPISU_REJESTRU"),
                  undetermined ? 0 : (typed == 0 || registerChanged ? next : typed));
        int second = 0;
        if (variant == 4 || variant == 5)
            second = !monthDetermined ? 0 : (typedSecond == 0 || registerChanged ? nextSecond : typedSecond);
        row.Ustaw(QStringLiteral("NR_ZAPISU_REJESTRU_TP"), second);
    } else {
        row.Ustaw(QStringLiteral("NR_ZAPISU_REJESTRU"), typed);
        row.Ustaw(QStringLiteral("NR_ZAPISU_REJESTRU_TP"), typedSecond);
    }
    // A new row is never in the ledger, buffered or not.
    if (Mode == 1)
        row.Ustaw(QStringLiteral("NR_ZAPISU_KSIEGI"), 0);
}

void TFZapisRejestr::writeOtherValues(Dormos::TWierszZapisu& row, int deductionCode)
{
    // Correction, print flag, deduction code, the parent document and its amount, the art. 89a
    // source, art. 17 services, currency and rates, split payment, the per-rate columns, codes and
    // the KSeF values.
    const int vatType = GetVatType();
    row.Ustaw(QStringLiteral("KOREKTA"), BKorekta->isChecked() ? 1 : 0);
    row.Ustaw(QStringLiteral("NieDrukujUwagVAT"), cbNieDrukujUwagi->isChecked() ? 1 : 0);
    row.Ustaw(QStringLiteral("KodOdliczeniaVAT"), FDirection == 2 ? deductionCode : 0);
    row.Ustaw(QStringLiteral("IDDokumentuNadrzednego"), FIDDokumentuNadrzednego);
    row.Ustaw(QStringLiteral("KwotaDoNadrzednego"), KwotaDoDochodowego->Kwota->GetKwotaWWalucieBazowej());
    row.Ustaw(QStringLiteral("KwotaDoNadrzednego_WAL"), KwotaDoDochodowego->Kwota->GetKwotaWWalucieObcej());
    row.Ustaw(QStringLiteral("RodzajKwotyDoNadrzednego"), KwotaDoDochodowego->GetKind());
    row.Ustaw(QStringLiteral("IDVAT150"), FIDVAT150);
    row.Ustaw(QStringLiteral("NieDotyczyVAT150"), cbNieDotyczyArt89->isChecked());
    const TStawkaVATPL* mainRate = KwotaGlowna->GetVatRate();
    row.Ustaw(QStringLiteral("NDK_TowUsl"),
              mainRate && mainRate->Indeks == 15 && vatType == 1 && KwotaGlowna->IsArt17Services());
    row.Ustaw(QStringLiteral("SYM_WALUTY"), KursyWalut->GetCurrency());
    if (RozliczenieZLista->Kurs) {
        row.Ustaw(QStringLiteral("KURS_ROZLICZENIA"), RozliczenieZLista->Kurs->GetRate());
        row.Ustaw(QStringLiteral("PRZELICZNIK_KURSU_ROZLICZENIA"), RozliczenieZLista->Kurs->GetMultiplier());
    }
    for (auto [rate, suffix] : {std::pair{KursyWalut->KursPIT, QStringLiteral("PD")},
                                std::pair{KursyWalut->KursVAT, QStringLiteral("VAT")}}) {
        row.Ustaw(QStringLiteral("KURS_") + suffix, rate->GetRate());
        row.Ustaw(QStringLiteral("PRZELICZNIK_KURSU_") + suffix, rate->GetMultiplier());
        const QDateTime day = rate->GetRateDate();
        row.Ustaw(QStringLiteral("DATA_KURSU_") + suffix, day.isValid() ? QVariant(day.date()) : QVariant());
        row.Ustaw(QStringLiteral("STATUS_KURSU_") + suffix, rate->GetCheckMode() & 7);
    }
    const int splitKind = std::max(0, MPP->GetKind());
    row.Ustaw(QStringLiteral("MPP_Rodzaj"), splitKind);
    row.Ustaw(QStringLiteral("MPP_KwotaVAT"), splitKind != 0 ? MPP->GetVatAmount() : 0.0);
    row.Ustaw(QStringLiteral("MPP_KwotaDobrowolna"), splitKind != 0 ? MPP->GetMandatoryVatAmount() : 0.0);

    Dormos::UstawKwotyStawekTypu(row, vatType, KwotaGlowna->Inna->GetKwotaWWalucieBazowej(),
                                 KwotaGlowna->Inna->GetKwotaWWalucieObcej(),
                                 [this](TParameters& lines) { LinieVAT->Suma->WriteToParameters(lines); });
    row.Ustaw(QStringLiteral("RODZAJ_TRANSAKCJI_HANDLOWEJ"), UstalRodzTransHandl->GetKody());
    row.Ustaw(QStringLiteral("ZWERYF_RODZ_TRANS_HAND"), UstalRodzTransHandl->Zweryfikowano);
    row.Ustaw(QStringLiteral("RodzajWspolczynnika"), std::max(0, RGOdliczenieVATRodzajWspolczynnika->currentIndex()));
    row.Ustaw(QStringLiteral("Art17bVAT"), cbArt17bVAT->isChecked());
    for (const auto& [ksefColumn, ksefValue] : KSeF->SaveToParameters())
        row.Ustaw(ksefColumn, ksefValue);
}

void TFZapisRejestr::saveSettlement(TADOConnection& connection, int id)
{
    // The settlement, exactly one of: settled at once (a new entry, or one no document settles yet,
    // with 0 days to pay); brought up to date or removed as the user decided on OK; its
    // settlements recomputed; nothing. Then the remaining amount.
    TListaDokumentowRozliczajacych* settling = RozliczenieZLista->Dokumenty;
    if (Mode == 2 && settling->EntryId() != id)
        settling->SetEntryId(id);
    const bool noSettlingDocuments = settling->GetCount() == 0;
    if ((Mode == 1 || noSettlingDocuments) && RozliczenieZLista->GetDaysToPay() == 0 &&
        RozliczenieZLista->IsSettled() && FOperacjaZPoziomuKsiegi == 0)
        connection.ExecProc(QStringLiteral("KP_RozliczZapisAuto"), {id});
    else if (FSettlementDecision == 6)
        connection.ExecProc(QStringLiteral("KP_RozliczZapisAktualizacja"), {id, settling->GetFinancialDocId()});
    else if (FSettlementDecision != 0)
        connection.ExecProc(QStringLiteral("kp_RozliczZapisUsun"), {id});
    else if (RozliczenieZLista->IsSettled() && !noSettlingDocuments)
        dormo::database::RefreshSettlement(connection, settling->GetSettlementId());
    connection.ExecProc(QStringLiteral("KP_AktualizujPozostalo"), {id});
}

void TFZapisRejestr::CarryNetToLinkedAsset(TADOConnection& connection)
{
    const QVariantMap values{{QStringLiteral("kwota"), KwotaGlowna->VAT->GetNettoWWalucieBazowej()},
                             {QStringLiteral("id"), FIDOperacjiSTPowiazanego},
                             {QStringLiteral("srodek"), FIDSTPowiazanego}};
    switch (FRodzajOperacjiSTPowiazanego) {
    case 1:
    case 2:
        // The operation's own value: the running values of the asset's operations (initial value,
        // write-offs, balance) follow from the operations and are computed again below.
        connection.Exec(QStringLiteral("update KP_ST_OPERACJA set WARTOSC_OPERACJI = :kwota where ID = :id and "
                                       "ID_SRODKA = :srodek"),
                        values);
        break;
    case 102: {
        connection.Exec(QStringLiteral("update KP_ST_WYDATEK set KWOTA = :kwota where ID = :id"), values);
        const QVariant group = connection.Scalar(
            QStringLiteral("select coalesce(ID_GRUPY_OPERACJI, 0) from KP_ST_WYDATEK where ID = :id"), values);
        if (group.isNull())
            return;
        // An expenditure moved into a modernisation makes that operation's value with the rest of
        // its group; one in no group (0) belongs to no operation.
        if (group.toInt() != 0)
            connection.Exec(QStringLiteral("update KP_ST_OPERACJA set WARTOSC_OPERACJI = (select sum(KWOTA) from "
                                           "KP_ST_WYDATEK where ID_GRUPY_OPERACJI = :grupa and ID_SRODKA = :srodek) "
                                           "where ID_GRUPY_OPERACJI = :grupa and ID_SRODKA = :srodek"),
                            {{QStringLiteral("grupa"), group.toInt()}, {QStringLiteral("srodek"), FIDSTPowiazanego}});
        break;
    }
    default:
        return;
    }
    connection.ExecProc(QStringLiteral("KP_STObliczWartosci"), {FIDSTPowiazanego});
    // Status 1 of a fixed asset: its depreciation plan is to be made again.
    connection.ExecProc(QStringLiteral("KP_UstawStatusObiektu"), {31, FIDSTPowiazanego, 1});
}

void TFZapisRejestr::UpdateAdvancedRowHeader()
{
    db().Exec(QStringLiteral("update KP_ZAPIS set RODZAJ_TRANSAKCJI_HANDLOWEJ = :kody, ID_KONTRAHENTA = :kontrahent, "
                             "KONTRAHENT_NAZWA = :nazwa, KONTRAHENT_NIP = :nip, KONTRAHENT_ADRES = :adres, "
                             "NR_DOKUMENTU = :numer where ID = :id"),
              {{QStringLiteral("kody"), UstalRodzTransHandl->GetKody()},
               {QStringLiteral("kontrahent"), FrKontrahent->GetPartyId()},
               {QStringLiteral("nazwa"), FrKontrahent->ENazwa->text()},
               {QStringLiteral("nip"), FrKontrahent->ENip->text()},
               {QStringLiteral("adres"), FrKontrahent->EAdres->text()},
               {QStringLiteral("numer"), ENumerDowodu->text()},
               {QStringLiteral("id"), FSplitRowID}});
}

void TFZapisRejestr::AfterSave()
{
    TFFormatkaEdit::AfterSave();
    // Still inside the list's transaction: a failure here fails the whole save.
    const int id = GetObjectID();
    if (FAdvancedUsed && FSplitRowID != 0 && TAktualnaFirma::IdRodzaju == 3)
        UpdateAdvancedRowHeader();
    CopySourceClassifications();
    ZeroLedgerAmounts();
    if (std::exchange(FClassificationsStaged, false))
        dormo::database::MoveNewEntryLinks(db(), id);
    Inbox->NotifyEntrySaved(id);
    if (DataM)
        RecordDocumentSave(db(), TFrHistoriaDokumentu::IsHistoryMonitored(Kind), Kind, Mode, id,
                           ENumerDowodu->text(), TAktualnaFirma::ID, FToBuffer ? -1 : 1,
                           TAktualnaFirma::Nazwa, this);
}

void TFZapisRejestr::CopySourceClassifications()
{
    if (!FCopyMode || FSourceId == 0)
        return;
    KopiujKlasyfikacjeZapisu(db(), GetObjectID(), false, std::exchange(FSourceId, 0));
}

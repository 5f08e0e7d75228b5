// The entry form's save (its OK checks are in ZapisKPVatChecks.cpp): one pass that writes the
// entry row (numbering, columns, VAT amounts, register, settlement, remaining amount and history)
// inside the transaction the ledger list opened for the edit.
#include "dormo/ledger/ZapisKPVat.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTreeWidget>

#include "dormo/bookkeeping/DeductionKinds.h"
#include "dormo/contractors/FrKontrahent.h"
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
#include "dormo/framework/MonthYearCombo.h"
#include "dormo/framework/WybierzWydruk.h"
#include "dormo/ledger/EntryColumns.h"
#include "dormo/ledger/EntryRow.h"
#include "dormo/ledger/ZapisKPVatChecks.h"
#include "dormo/vatcodes/UstalRodzTransHandl.h"
#include "dormo/vatentry/KSeFEdycja.h"
#include "dormo/vatentry/LinieVAT.h"
#include "dormo/vatentry/VatPart.h"
#include "dormo/vatentry/WyborKwotGlownych.h"
#include "dormo/vatentry/WyborMPP.h"
#include "dormo/vatentry/WyborTypuVATIOpcji.h"
#include "dormo/vatentry/WyborVATMarza.h"
#include "dormo/vatrates/StawkiVATPL.h"
#include "dormo/vatregisters/LiniaVATPelna.h"
#include "dormo/vatregisters/LiniaVATSuma.h"
#include "platform/base/MsgBox.h"
#include "platform/base/UiService.h"
#include "platform/db/ADOConnection.h"
#include "platform/db/ADODataSet.h"
#include "platform/db/Parameters.h"
#include "platform/editpack/PBNumEdit.h"
#include "platform/quenta/EQuenta.h"
#include "platform/tools/Lumira.h"
#include "platform/vcl/Exception.h"

namespace {

QDate dateOf(const TDateTime& value)
{
    return value.IsEmpty() ? QDate() : value.Date();
}

} // namespace

int TFZapisKPVat::ChooseVatRegister(TADOConnection& connection, int company, int direction, int column)
{
    TWarunkiRejestruVAT w;
    w.Company = company;
    w.CompanyKind = TAktualnaFirma::IdRodzaju;
    w.Column = column;
    w.RentalRevenue = CKolumna->currentIndex() == 0;
    w.Car = State.CarId != 0;
    w.Sale = direction == 1;
    w.Margin = VATMarza->IsActive();
    w.Correction = State.Correction;
    w.VatVariant = TypVAT->VatVariant;
    w.WstoVariant = TypVAT->GetWstoVariant();
    w.VatType = GetVatType();
    w.Deduction = direction == 1 ? 0 : PobierzOdliczenieVAT(COdliczenieVAT);
    return WybierzPasujacyRejestrVAT(this, connection, w, State.VatRegisterId, 0);
}

void TFZapisKPVat::ApplyChanges(TParameters* /*parameters*/)
{
    // The whole save runs here, on the list's edit connection inside its transaction.
    ExecuteOnSave = false;
    TADOConnection* connection = Connection();
    if (!connection)
        throw Exception(QStringLiteral("Brak połączenia z bazą danych dla zapisu."));
    const int company = TAktualnaFirma::ID;
    const bool toBuffer = State.ToBuffer || !TAktualnyUzytkownik::OperacjeBezposrednie;
    Dormos::TWierszZapisu row;
    const quint8 direction = GetDirection();

    writeHeader(row, company, toBuffer, direction);
    const SavedAmounts amounts = writeMainAmounts(row);
    // Counterparty and description.
    Dormos::UstawKontrahenta(row, *FrKontrahent);
    row.Ustaw(QStringLiteral("OPIS_ZDARZENIA"), EOpis->text());
    row.Ustaw(QStringLiteral("PrzedmiotOpodatkowania"), EPrzedmiotOpodatkowania->text());
    row.Ustaw(QStringLiteral("Tax_Free"), KwotaGlowna->GetTaxFree() ? 1 : 0);
    const int kierunek = writeDirection(row);
    // VAT register and classification.
    const int column = GetLedgerColumn();
    const int registerId = ChooseVatRegister(*connection, company, kierunek, column);
    row.Ustaw(QStringLiteral("ID_REJESTRU_VAT"), registerId);
    if (registerId >= 1)
        row.Ustaw(QStringLiteral("IDDWRozliczajacego"), 0);
    Dormos::UstawTypVAT(row, *TypVAT, EOpisUslugi->text());
    const SavedDates dates = writeDates(row);
    writeDocument(row, direction);
    writeNumbers(row, *connection, company, registerId, kierunek, dates, toBuffer);
    writeLedgerAmountAndColumns(row, column);
    writeSettlementAndRates(row, amounts);
    writeOtherValues(row, dates.Booking);

    if (Mode == 1)
        row.Wstaw(*connection);
    else
        row.Popraw(*connection);
    StoreArt26i(*connection);
    afterRowWritten(*connection, company, toBuffer, dates.Issued);
}

void TFZapisKPVat::writeHeader(Dormos::TWierszZapisu& row, int company, bool toBuffer, quint8 direction)
{
    // The id, the company (negative in the buffer), receipts, car, cash VAT, status, margin,
    // print flags, exclusions, remarks and the advance.
    row.Ustaw(QStringLiteral("ID"), GetObjectID());
    row.Ustaw(QStringLiteral("ID_FIRMY"), toBuffer ? -company : company);
    row.Ustaw(QStringLiteral("FISKALNY"), direction == 1 && wfcbParagonRO->isChecked());
    row.Ustaw(QStringLiteral("NIEFISKALNY"), direction == 1 && wfcbNiefiskalny->isChecked());
    row.Ustaw(QStringLiteral("CZY_FV_DO_PAR"), direction == 1 && wfcbFakturaDoParagonu->isChecked() ? 1 : 0);
    row.Ustaw(QStringLiteral("ID_Samochodu"), State.CarId != 0 ? State.CarId : State.CopiedCarId);
    row.Ustaw(QStringLiteral("MP"), CMP->isChecked());
    row.Ustaw(QStringLiteral("STATUS"), State.Status);
    // A new entry has no corrective notes yet.
    row.Ustaw(QStringLiteral("CzyNota"), Mode == 2 && HasCorrectiveNotes() ? 1 : 0);
    // Margin scheme: the booking choice counts only for a margin sale.
    const bool margin = VATMarza->IsActive();
    row.Ustaw(QStringLiteral("Marza"), margin);
    row.Ustaw(QStringLiteral("SPOSOB_KSIEGOWANIA_MARZY"),
              direction == 1 && margin && (VATMarza->KsiegujZ == 1 || VATMarza->KsiegujZ == 2) ? VATMarza->KsiegujZ : 0);
    row.Ustaw(QStringLiteral("MarzaSprzedaz"), VATMarza->Sprzedaz->GetKwotaWWalucieBazowej());
    row.Ustaw(QStringLiteral("MarzaSprzedaz_WAL"), VATMarza->Sprzedaz->GetKwotaWWalucieObcej());
    row.Ustaw(QStringLiteral("MarzaZakup"), VATMarza->Zakup->GetKwotaWWalucieBazowej());
    row.Ustaw(QStringLiteral("MarzaZakup_WAL"), VATMarza->Zakup->GetKwotaWWalucieObcej());
    row.Ustaw(QStringLiteral("NieDrukujUwag"), cbNieDrukujUwagi->isChecked());
    row.Ustaw(QStringLiteral("NieDrukujUwagVAT"), cbNieDrukujUwagiVAT->isChecked());
    row.Ustaw(QStringLiteral("IDDWRozliczajacego"), State.SettlingInternalDocId);
    row.Ustaw(QStringLiteral("NiePodlega24d"), TAktualnaFirma::IdRodzaju == 1 && cbNiePodlega24d->isChecked());
    row.Ustaw(QStringLiteral("Zakup_Paliwa"), !CZakupPaliwa->isHidden() && CZakupPaliwa->isChecked() ? 1 : 0);
    row.Ustaw(QStringLiteral("UWAGI"), EUwagi->text().left(100));
    row.Ustaw(QStringLiteral("UWAGIVAT"), EUwagiVAT->text().left(100));
    const bool advance = cbZaliczka->isChecked();
    row.Ustaw(QStringLiteral("ZALICZKA"), advance ? ZaliczkaEdit->GetKwotaWWalucieBazowej() : 0.0);
    row.Ustaw(QStringLiteral("ZALICZKA_WAL"), advance ? ZaliczkaEdit->GetKwotaWWalucieObcej() : 0.0);
    row.Ustaw(QStringLiteral("Status_zaliczki"), State.AdvanceStatus);
    row.Ustaw(QStringLiteral("IDFryKoncowej"), State.FinalInvoiceId);
}

TFZapisKPVat::SavedAmounts TFZapisKPVat::writeMainAmounts(Dormos::TWierszZapisu& row)
{
    // Per-rate columns: every rate line with an amount, for the VAT types that have rates; the
    // types 2, 3 and 8 book their amount at "0 % exp".
    const bool rateLines = Dormos::UstawKwotyStawekTypu(
        row, GetVatType(), KwotaGlowna->Inna->GetKwotaWWalucieBazowej(), KwotaGlowna->Inna->GetKwotaWWalucieObcej(),
        [this](TParameters& lines) { LinieVAT->Suma->WriteToParameters(lines); });

    // The main amount by the group the form shows.
    SavedAmounts a;
    if (KwotaGlowna->IsVatGroup()) {
        TStawkaVATPL* rate = KwotaGlowna->GetVatRate();
        if (!rate)
            throw EQuenta(QStringLiteral("Błąd wewnętrzny 'TStawkaVATPL'!"));
        // The 6 % rate is stored as the 5 % one.
        if (rate->Indeks == 7)
            if (TStawkaVATPL* five = StawkiVATPL.ZnajdzPoIndeksie(8))
                rate = five;
        a.Net = KwotaGlowna->VAT->GetNettoWWalucieBazowej();
        a.Vat = KwotaGlowna->VAT->GetVATWWalucieBazowej();
        a.NetForeign = KwotaGlowna->VAT->GetNettoWWalucieObcej();
        a.VatForeign = KwotaGlowna->VAT->GetVATWWalucieObcej();
        QString code = rate->Nazwa;
        row.Ustaw(QStringLiteral("KOD_STAWKI"), code.remove(u'%').remove(u' '));
        // The per-rate columns come from the rate lines (below); a main line the lines never
        // took over writes its own rate.
        if (GetVatType() != 10 && !rateLines)
            row.UstawKwotyStawki(rate->Kolumna, a.Net, a.Vat, a.NetForeign, a.VatForeign);
        row.Ustaw(QStringLiteral("Przeliczaj"), 1);
    } else if (KwotaGlowna->IsWithoutVatGroup()) {
        a.Net = KwotaGlowna->BezVAT->GetKwotaWWalucieBazowej();
        a.NetForeign = KwotaGlowna->BezVAT->GetKwotaWWalucieObcej();
        row.Ustaw(QStringLiteral("KOD_STAWKI"), QStringLiteral("?"));
        row.Ustaw(QStringLiteral("Przeliczaj"), 1);
    } else if (KwotaGlowna->IsOtherGroup()) {
        a.Net = KwotaGlowna->Inna->GetKwotaWWalucieBazowej();
        a.NetForeign = KwotaGlowna->Inna->GetKwotaWWalucieObcej();
        row.Ustaw(QStringLiteral("KOD_STAWKI"), QStringLiteral("0E"));
        row.Ustaw(QStringLiteral("Przeliczaj"), 1);
    }
    const bool typeTen = GetVatType() == 10;
    row.Ustaw(QStringLiteral("WARTOSC_NETTO"), typeTen ? 0.0 : a.Net);
    row.Ustaw(QStringLiteral("WARTOSC_VAT"), typeTen ? 0.0 : a.Vat);
    row.Ustaw(QStringLiteral("WARTOSC_NETTO_WAL"), typeTen ? 0.0 : a.NetForeign);
    row.Ustaw(QStringLiteral("WARTOSC_VAT_WAL"), typeTen ? 0.0 : a.VatForeign);
    return a;
}

int TFZapisKPVat::writeDirection(Dormos::TWierszZapisu& row)
{
    // The direction by the chosen column: revenue columns are sales; a car's entry is a purchase.
    int kierunek = 2;
    if (State.CarId == 0) {
        const int index = CKolumna->currentIndex();
        if (TAktualnaFirma::IdRodzaju == 1)
            kierunek = index == 0 || index == 1 || index == 8 + State.ColumnIndexShift ? 1 : 2;
        else if (TAktualnaFirma::IdRodzaju == 2)
            kierunek = index == 0 ? 1 : 2;
        else if (TAktualnaFirma::IdRodzaju == 3)
            kierunek = 1;
    }
    row.Ustaw(QStringLiteral("KIERUNEK"), kierunek);
    return kierunek;
}

TFZapisKPVat::SavedDates TFZapisKPVat::writeDates(Dormos::TWierszZapisu& row)
{
    // Under cash accounting the receipt date follows the settlement: 90 days after booking while
    // anything is left to pay, else the first payment (at most those 90 days).
    if (!EDataOtrzymania->isEnabled()) {
        const QDate limit = GetBookingDate().addDays(90);
        QDate receipt = limit;
        if (RozliczenieZLista->Dokumenty->GetRemaining() == 0) {
            const QDate paid = RozliczenieZLista->Dokumenty->GetEarliestSettlementDate().Date();
            if (paid.isValid() && paid < limit)
                receipt = paid;
        }
        if (receipt != GetReceiptDate())
            SetReceiptDate(receipt);
    }
    SavedDates d;
    d.Booking = GetBookingDate();
    d.Issued = GetIssueDate();
    d.VatDate = GetVatDate();
    d.VatDateSet =
        !EDataNaliczeniaVAT->isHidden() && (cbDataNaliczeniaVAT->isChecked() || d.Issued < QDate(2014, 1, 1));
    row.Ustaw(QStringLiteral("DATA_ODBIORU_FAKTURY"),
              Zakladki->isTabVisible(Zakladki->indexOf(TabPozycjeVAT)) ? EDataOtrzymaniaDoPodrzednych->date() : GetReceiptDate());
    row.Ustaw(QStringLiteral("DATA_WYSTAWIENIA_FAKTURY"), d.Issued);
    row.Ustaw(QStringLiteral("DATA_NALICZENIA_VAT"), d.VatDateSet ? QVariant(d.VatDate) : QVariant());
    row.Ustaw(QStringLiteral("DATA_ZAPISU"), d.Booking);
    row.Ustaw(QStringLiteral("Data_Uzyskania_Przychodu"), EDataUzyskaniaPrzychodu->date());
    row.Ustaw(QStringLiteral("nie_rozliczaj"), Rozliczenie->GetNotSettled());
    // The payment term is kept as its date: a settled document's term is what OK later guards.
    const QDate paymentDate = dateOf(Rozliczenie->GetPaymentDate());
    row.Ustaw(QStringLiteral("Data_Platnosci"), paymentDate.isValid() ? QVariant(paymentDate) : QVariant());
    d.DeductionMonth = dateOf(CMiesiacOdliczeniaFr->GetDate());
    row.Ustaw(QStringLiteral("MIESIAC_ODLICZENIA_VAT"), d.DeductionMonth.isValid()
                                                            ? QVariant(dormo::vatentry::FirstOfMonth(d.DeductionMonth))
                                                            : QVariant());
    return d;
}

void TFZapisKPVat::writeDocument(Dormos::TWierszZapisu& row, quint8 direction)
{
    // The document's numbers, the corrected one, the art. 89a source and the deduction code.
    if (!State.Correction)
        SetCorrectedDocNumber(QString());
    row.Ustaw(QStringLiteral("NR_DOKUMENTU"), ENumerDowodu->text().trimmed());
    row.Ustaw(QStringLiteral("NR_DOKUMENTU_PIERWOTNEGO"), State.CorrectedDocNumber);
    row.Ustaw(QStringLiteral("ID_PIERWOTNEGO"), State.CorrectedEntryId);
    row.Ustaw(QStringLiteral("KOREKTA"), State.Correction ? 1 : 0);
    row.Ustaw(QStringLiteral("IDVAT150"), State.Vat150SourceId);
    row.Ustaw(QStringLiteral("NieDotyczyVAT150"), cbNieDotyczyArt89->isChecked());
    row.Ustaw(QStringLiteral("KodOdliczeniaVAT"), direction == 2 ? PobierzKodOdliczeniaVAT(COdliczenieVAT) : 0);
}

void TFZapisKPVat::writeNumbers(Dormos::TWierszZapisu& row, TADOConnection& connection, int company, int registerId,
                                int kierunek, const SavedDates& dates, bool toBuffer)
{
    // Numbers: the next ones of the company's ledger and of the register.
    auto numbers = connection.ExecProc(
        QStringLiteral("KP_NrKsiegowaniaPobierz"),
        {company, registerId, State.CarId, dates.Booking, dates.VatDateSet ? QVariant(dates.VatDate) : QVariant(),
         EDataUzyskaniaPrzychodu->date(), dates.DeductionMonth.isValid() ? QVariant(dates.DeductionMonth) : QVariant()});
    if (!numbers || numbers->AtEnd())
        throw Exception(QStringLiteral("Nie udało się ustalić numeru zapisu w księdze; zapis nie został zapisany."));
    const int nextLedger = numbers->Value(0).toInt();
    const int nextRegister = numbers->Value(1).toInt();
    const int nextSecond = numbers->Value(2).toInt();
    if (nextLedger <= 0)
        throw Exception(QStringLiteral("Nie udało się ustalić numeru zapisu w księdze; zapis nie został zapisany."));
    const bool inRegister = (cbDataNaliczeniaVAT->isChecked() && kierunek == 1) ||
                            (dates.DeductionMonth.isValid() && kierunek == 2);
    const int typed = ENumer->text().toInt();
    int registerNumber = State.RegisterNumber;
    int registerNumberTP = State.RegisterNumberTP;
    const int variant = TypVAT->VatVariant;
    if (Mode == 1 && !toBuffer) {
        if (!State.CarCostEntry)
            row.Ustaw(QStringLiteral("NR_ZAPISU_KSIEGI"), typed != 0 ? typed : nextLedger);
        registerNumber = inRegister ? nextRegister : 0;
        registerNumberTP = (variant == 4 || variant == 5) && dates.DeductionMonth.isValid() ? nextSecond : 0;
    } else {
        if (!State.CarCostEntry)
            row.Ustaw(QStringLiteral("NR_ZAPISU_KSIEGI"), typed);
        if (Mode == 2) {
            registerNumber = inRegister ? (registerNumber != 0 ? registerNumber : nextRegister) : 0;
            registerNumberTP = inRegister ? (registerNumberTP != 0 ? registerNumberTP : nextSecond) : 0;
        }
    }
    row.Ustaw(QStringLiteral("NR_ZAPISU_REJESTRU"), registerNumber);
    row.Ustaw(QStringLiteral("NR_ZAPISU_REJESTRU_TP"), registerNumberTP);
}

void TFZapisKPVat::writeLedgerAmountAndColumns(Dormos::TWierszZapisu& row, int column)
{
    // Ledger amount: the net or gross of the VAT line when taken from it, else as typed.
    const double ledger = GetLedgerAmount(false), ledgerForeign = GetLedgerAmount(true);
    row.Ustaw(QStringLiteral("KWOTA_ZAPISU"), ledger);
    row.Ustaw(QStringLiteral("KWOTA_ZAPISU_WAL"), ledgerForeign);
    row.Ustaw(QStringLiteral("Bez_VAT"), GetVatType() == 0);
    row.Ustaw(QStringLiteral("NETTOBRUTTO"), (BNetto->isChecked() ? 0 : 1) + (CPobieraj->isChecked() ? 2 : 0));

    // Columns: a multi-column entry takes each amount that is set; any other the chosen column.
    if (State.CarCostEntry) {
        row.Ustaw(QStringLiteral("KOLUMNA"), 0);
    } else if (TAktualnaFirma::IdRodzaju == 1 && !cbZaliczka->isChecked() &&
               (CKolumna->currentIndex() == 8 + State.ColumnIndexShift ||
                CKolumna->currentIndex() == 9 + State.ColumnIndexShift)) {
        int pair = 1;
        for (int ledgerColumn : {7, 8, 10, 11, 12, 13, 14, 16, 17}) {
            TPBNumEdit* edit = columnEdit(ledgerColumn);
            if (!edit || !edit->isEnabled() || edit->Value() == 0 || pair > 9)
                continue;
            row.Ustaw(pair == 1 ? QStringLiteral("KOLUMNA") : QStringLiteral("kolumna%1").arg(pair), ledgerColumn);
            row.Ustaw(QStringLiteral("wartosc%1").arg(pair), edit->Value());
            ++pair;
        }
    } else if (TAktualnaFirma::IdRodzaju == 3 && CKolumna->currentText() == WieleStawek) {
        // Each rate position up to "Wiele stawek" with an amount takes the next pair.
        int pair = 1;
        for (int position = 1; position <= CKolumna->currentIndex() && pair <= 9; ++position) {
            TPBNumEdit* edit = rateEdit(position);
            if (!edit || !edit->isEnabled() || edit->Value() == 0)
                continue;
            row.Ustaw(pair == 1 ? QStringLiteral("KOLUMNA") : QStringLiteral("kolumna%1").arg(pair), position);
            row.Ustaw(QStringLiteral("wartosc%1").arg(pair), edit->Value());
            ++pair;
        }
    } else {
        row.Ustaw(QStringLiteral("KOLUMNA"), TAktualnaFirma::IdRodzaju == 1 ? column : CKolumna->currentIndex() + 1);
        row.Ustaw(QStringLiteral("wartosc1"), ledger);
    }

    // Research and development: the description of the research part, and its cost kind while
    // the research panel is shown.
    if (column == 17)
        row.Ustaw(QStringLiteral("OpisBadRozw"), EOpisBadRozw->text());
    else if (EK17->Value() != 0)
        row.Ustaw(QStringLiteral("OpisBadRozw"), EOpisBadRozw2->text());
    row.Ustaw(QStringLiteral("RodzajBadRozw"),
              !EOpisBadRozw->isHidden() && cbBRParagrafy->currentIndex() >= 0 ? cbBRParagrafy->currentData().toInt() : 0);
    // Reverse-charged services of art. 17.
    TStawkaVATPL* mainRate = KwotaGlowna->GetVatRate();
    row.Ustaw(QStringLiteral("NDK_TowUsl"), mainRate && mainRate->NazwaKrotka == QStringLiteral("OO") &&
                                                GetVatType() == 1 && KwotaGlowna->IsArt17Services());
}

void TFZapisKPVat::writeSettlementAndRates(Dormos::TWierszZapisu& row, const SavedAmounts& amounts)
{
    // Settlement amount: the frame's own, or the gross of the entry when the frame holds none.
    double settlement = KwotaRozrachunku->Kwota->GetKwotaWWalucieBazowej();
    double settlementForeign = KwotaRozrachunku->Kwota->GetKwotaWWalucieObcej();
    int settlementKind = KwotaRozrachunku->GetKind();
    if (settlement == 0 && settlementForeign == 0) {
        settlement = amounts.Net + amounts.Vat;
        settlementForeign = amounts.NetForeign + amounts.VatForeign;
        settlementKind = 1;
    }
    row.Ustaw(QStringLiteral("Wartosc"), settlement);
    row.Ustaw(QStringLiteral("WARTOSC_WAL"), settlementForeign);
    row.Ustaw(QStringLiteral("RodzajKwotyRozrach"), settlementKind);
    row.Ustaw(QStringLiteral("SYM_WALUTY"), Rozliczenie->Currency().isEmpty() ? QStringLiteral("PLN") : Rozliczenie->Currency());
    // The rates: of the immediate settlement, and those the income tax and the VAT are valued at.
    if (Rozliczenie->Kurs) {
        row.Ustaw(QStringLiteral("KURS_ROZLICZENIA"), Rozliczenie->Kurs->GetRate());
        row.Ustaw(QStringLiteral("PRZELICZNIK_KURSU_ROZLICZENIA"), Rozliczenie->Kurs->GetMultiplier());
    }
    for (auto [rate, suffix] : {std::pair{KursyWalut->KursPIT, QStringLiteral("PD")},
                                std::pair{KursyWalut->KursVAT, QStringLiteral("VAT")}}) {
        if (!rate)
            continue;
        row.Ustaw(QStringLiteral("KURS_") + suffix, rate->GetRate());
        row.Ustaw(QStringLiteral("PRZELICZNIK_KURSU_") + suffix, rate->GetMultiplier());
        const QDateTime day = rate->GetRateDate();
        row.Ustaw(QStringLiteral("DATA_KURSU_") + suffix, day.isValid() ? QVariant(day.date()) : QVariant());
        row.Ustaw(QStringLiteral("STATUS_KURSU_") + suffix, rate->GetCheckMode());
    }
}

void TFZapisKPVat::writeOtherValues(Dormos::TWierszZapisu& row, const QDate& booking)
{
    // Split payment (the amounts only with a kind), the source object, transaction codes,
    // exclusions, the cash method and the KSeF values.
    const int splitKind = std::max(0, MPP->GetKind());
    row.Ustaw(QStringLiteral("MPP_Rodzaj"), splitKind);
    row.Ustaw(QStringLiteral("MPP_KwotaVAT"), splitKind != 0 ? MPP->GetVatAmount() : 0.0);
    row.Ustaw(QStringLiteral("MPP_KwotaDobrowolna"), splitKind != 0 ? MPP->GetMandatoryVatAmount() : 0.0);
    row.Ustaw(QStringLiteral("Typ_Obiektu_Powiazanego"), State.SourceObjectType);
    row.Ustaw(QStringLiteral("ID_Obiektu_Powiazanego"), State.SourceObjectId);
    row.Ustaw(QStringLiteral("RODZAJ_TRANSAKCJI_HANDLOWEJ"), UstalRodzTransHandl->GetKody());
    row.Ustaw(QStringLiteral("ZWERYF_RODZ_TRANS_HAND"), UstalRodzTransHandl->Zweryfikowano);
    row.Ustaw(QStringLiteral("NiePodlegaZUS"), cbNiePodlegaZUS->isChecked());
    row.Ustaw(QStringLiteral("RodzajWspolczynnika"), std::max(0, RGOdliczenieVATRodzajWspolczynnika->currentIndex()));
    row.Ustaw(QStringLiteral("PITKasowy"), cbPITKasowy->isChecked() && booking.year() >= TLumira::MinYearPITKasowy);
    row.Ustaw(QStringLiteral("Art17bVAT"), cbArt17bVAT->isChecked());
    for (const auto& [ksefColumn, ksefValue] : KSeF->SaveToParameters())
        row.Ustaw(ksefColumn, ksefValue);
}

void TFZapisKPVat::afterRowWritten(TADOConnection& connection, int company, bool toBuffer, const QDate& issued)
{
    // The settlement, the remaining amount and the history of the saved row.
    const int id = GetObjectID();
    EntryChecks::SaveSettlement(*this, connection, id);
    connection.ExecProc(QStringLiteral("KP_AktualizujPozostalo"), {id});

    if (DataM)
        RecordDocumentSave(connection, TFrHistoriaDokumentu::IsHistoryMonitored(Kind), Kind, Mode, id,
                           ENumerDowodu->text(), company, toBuffer ? -1 : 1, QString(), nullptr);
    setPicker(EDataOtrzymaniaDoPodrzednych, GetReceiptDate());
    setPicker(EDataWystawieniaDoPodrzednych, issued);
    // An advance saved as such is free again for any final invoice that held it.
    if (cbZaliczka->isChecked() && !cbKoncowa->isChecked()) {
        const QVariantMap self{{QStringLiteral("id"), id}};
        connection.Exec(QStringLiteral("update KP_ZAPIS set STATUS_ZALICZKI = 2 where IDFryKoncowej = :id"), self);
        connection.Exec(QStringLiteral("update KP_ZAPIS set IDFryKoncowej = 0 where IDFryKoncowej = :id"), self);
    }
    State.SettlingInternalDocId = 0;
    State.Status = 0;
}

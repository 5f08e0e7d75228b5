// The entry form's OK: the checks of an entry in their fixed order, each a function over a
// read-only view of the form that answers what to ask or refuse, and one runner that shows the
// box, applies the correction a check asks for and leaves the form open where the user must look.
// A look-up that fails is never read as "nothing found": it raises and the save stops.
#include "dormo/ledger/ZapisKPVat.h"

#include <functional>
#include <optional>

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTabWidget>

#include "dormo/access/GlobalSpecific.h"
#include "dormo/bookkeeping/DeductionKinds.h"
#include "dormo/cars/CarFunctions.h"
#include "dormo/contractors/FrKontrahent.h"
#include "dormo/core/Globals.h"
#include "dormo/currencies/KwotaWWalucie.h"
#include "dormo/finance/WyborKwotyIJejRodzaju.h"
#include "dormo/finance/WyborRozliczenia.h"
#include "dormo/framework/MonthYearCombo.h"
#include "dormo/ledger/PrintPreparation.h"
#include "dormo/ledger/ZapisKPVatChecks.h"
#include "dormo/companies/ContextLookups.h"
#include "dormo/periods/Numeracja.h"
#include "dormo/periods/OptionalMessages.h"
#include "dormo/periods/PeriodLocks.h"
#include "dormo/vatcodes/UstalRodzTransHandl.h"
#include "dormo/vatentry/WyborKwotGlownych.h"
#include "dormo/vatentry/WyborTypuVATIOpcji.h"
#include "dormo/vatentry/WyborVATMarza.h"
#include "dormo/vatrates/StawkiVATPL.h"
#include "dormo/vatrates/WyborStawkiVATUE.h"
#include "platform/base/MsgBox.h"
#include "platform/base/UiService.h"
#include "platform/db/ADOConnection.h"
#include "platform/db/ADODataSet.h"
#include "platform/grid/NumberFormat.h"
#include "platform/editpack/PBNumEdit.h"
#include "platform/quenta/EQuenta.h"
#include "platform/tools/AlgoTools.h"
#include "platform/tools/DataCzas.h"
#include "dormo/vatentry/KSeFEdycja.h"
#include "platform/vcl/DateTime.h"

namespace {

using namespace EntryChecks;

// What the checks read: the form's values, never its widgets.
struct EntryView
{
    TADOConnection* Db = nullptr;
    int Mode = 1;
    int Id = 0;
    int Company = 0;
    int RecordsKind = 1;
    bool VatPayer = false;
    int WorkYear = 0;
    int WorkMonth = 0;
    const QList<int>* LockedMonths = nullptr;
    TZapisKPVatBack AsLoaded;
    bool SmallTaxpayer = false;

    int Direction = 0;
    QDate Booking;
    QDate Issue;
    QDate Receipt;
    QDate VatDate;
    bool VatDateShown = false;
    bool VatDateTicked = false;
    bool DeductionMonthChosen = false;
    QDate DeductionMonth;
    int DeductionCode = -1;
    bool DeductionBySettlementShown = false;
    bool CashVat = false;

    bool ColumnShown = true;
    bool ColumnChosen = false;
    int ColumnIndex = -1;
    int ColumnIndexShift = 0;
    int Column = 0;
    bool ColumnsTabShown = false;
    QMap<int, double> Columns; // ledger column (or rate edit) → amount of the "Kolumny" tab
    double ColumnsTotal = 0;
    double ColumnsRemaining = 0;
    bool ResearchPurpose = false;
    bool ResearchDescription = false;
    bool ResearchPurpose2 = false;
    bool ResearchDescription2 = false;

    int VatType = 0;
    int WstoVariant = 0;
    int OssType = 0;
    int VatVariant = 0;
    bool Services = false;
    QString ServiceName;
    bool VatGroup = false;
    bool RateChosen = false;
    int RateIndex = 0;
    bool WstoGroup = false;
    bool OssRateChosen = false;
    bool MarginPurchase = false;

    bool TakeFromVat = false;
    bool InvoiceToReceipts = false;
    bool Advance = false;
    bool FinalInvoice = false;
    double Ledger = 0;
    double LedgerForeign = 0;
    bool SettlementZero = false;
    bool Settled = false;
    bool NotSettled = false;
    int Status = 0;

    QString DocumentNumber;
    int PartyId = 0;
    QString Codes;
    int FinalInvoiceId = 0;
    bool Correction = false;
    QString CorrectedNumber;
    int CorrectedEntryId = 0;
    bool CorrectingChosen = false;
    // The named parameter "NieSprawdzajDubli": the caller takes care of duplicates itself.
    bool NoDuplicateCheck = false;
    // Check 28 ticked "Nie podlega rozliczaniu" in this run.
    bool NotSettledByCheck28 = false;
    double AdvanceAmount = 0;
    double AdvanceAmountForeign = 0;
    // The form's own look-ups: the corrected entry by its number (-1 none, -2 several, 0 no
    // correction) and the yearly limit of rental taxed at a flat rate.
    std::function<int()> FindCorrected;
    std::function<bool(double& limit, double& sum)> RentalOverLimit;
    // The KSeF group: the number, its source, whether it is well formed, the key data of an
    // imported document changed since it was loaded (not yet confirmed on this form).
    QString KSeFId;
    int KSeFSource = 0;
    bool KSeFValid = true;
    bool KSeFChangeConfirmed = false;
    std::function<bool()> KeyDataChanged;
    // The car of the entry and that of its positions (0: none).
    int CarId = 0;
    int ChildCarId = 0;
    // What the counterparty, currency and settlement checks read.
    PartyView Party;
};


QWidget* basicTab(TFZapisKPVat& f) { return f.TabPodstawowe; }
QWidget* registerTab(TFZapisKPVat& f) { return f.TabRejestrVAT; }
QWidget* columnsTab(TFZapisKPVat& f) { return f.TabKolumny; }
QWidget* columnChooser(TFZapisKPVat& f) { return f.CKolumna; }
QWidget* documentNumberEdit(TFZapisKPVat& f) { return f.ENumerDowodu; }

const QDate kResearchStart(2016, 4, 8);
const QDate kJuly2015(2015, 7, 1);
const QDate kKSeFObligation(2026, 2, 1);

bool hasRow(TADOConnection& db, const QString& sql, const QVariantMap& values)
{
    auto rows = db.Query(sql, values);
    return rows && !rows->AtEnd();
}

bool vatTyped(const EntryView& v) { return v.VatType != 0 && v.VatType != 10; }

bool multiColumnItem(const EntryView& v)
{
    return v.RecordsKind == 1 && v.ColumnIndex >= v.ColumnIndexShift + 8;
}

// Check 1: booking date within a suspension of the activity.
Outcome suspension(const EntryView& v)
{
    if ((v.Direction != 1 && v.Direction != 2) || !InSuspension(*v.Db, v.Company, v.Booking))
        return std::nullopt;
    return Verdict{Box::Question,
                   QStringLiteral("Data dokumentu przypada na okres zawieszenia działalności.\nCzy kontynuować "
                                  "zapisanie dokumentu?")};
}

// Check 5: an invoice to receipts books nothing in the ledger.
Outcome invoiceToReceipts(const EntryView& v)
{
    if (!v.TakeFromVat || !v.InvoiceToReceipts || v.Ledger == 0)
        return std::nullopt;
    return Verdict{Box::Question, QStringLiteral("Niezerowa wartość zapisu księgowego będącego fakturą do paragonów "
                                                 "nie powinna być księgowana.\nCzy kontynuować?")};
}

// Check 6: a margin-scheme purchase takes the rate "NP".
Outcome marginPurchaseRate(const EntryView& v)
{
    if (v.Direction != 2 || !v.MarginPurchase || !v.RateChosen || v.RateIndex == 13)
        return std::nullopt;
    return Verdict{Box::Question, QStringLiteral("Dla zakupów VAT marża powinna być wybrana stawka 'NP'! W przeciwnym "
                                                 "razie plik JPK może nie zostać poprawnie utworzony.\nCzy kontynować?")};
}

// Check 8: no deduction month chosen for a purchase.
Outcome deductionMonthNotice(const EntryView& v)
{
    if (!vatTyped(v) || v.DeductionBySettlementShown || v.DeductionMonthChosen || v.DeductionCode >= 400 ||
        v.Direction != 2)
        return std::nullopt;
    Verdict verdict{Box::Notice};
    verdict.Notice = 1;
    verdict.Tab = registerTab;
    return verdict;
}

// Check 9: no VAT date given.
Outcome vatDateNotice(const EntryView& v)
{
    if (!vatTyped(v) || !v.VatDateShown || v.VatDateTicked)
        return std::nullopt;
    Verdict verdict{Box::Notice};
    verdict.Notice = 2;
    verdict.Tab = registerTab;
    return verdict;
}

// Check 10: VAT type 11 exists only from July 2015; before it the type becomes 7.
Outcome vatTypeElevenBeforeJuly2015(const EntryView& v)
{
    if (v.Direction != 2 || v.VatType != 11 || !v.VatDateShown || !v.VatDateTicked || v.VatDate >= kJuly2015)
        return std::nullopt;
    Verdict verdict{Box::Notice};
    verdict.Notice = 3;
    verdict.OnYes = [](TFZapisKPVat& f) {
        f.Zakladki->setCurrentWidget(f.TabPodstawowe);
        f.TypVAT->SetVatType(7);
    };
    return verdict;
}

// Check 11: domestic reverse charge only for active VAT payers.
Outcome reverseCharge(const EntryView& v)
{
    if (!v.RateChosen || v.RateIndex != 15 || v.Booking < kJuly2015)
        return std::nullopt;
    if (ActiveVatPayer(*v.Db, v.PartyId))
        return std::nullopt;
    return Verdict{Box::Question,
                   QStringLiteral("Sprzedaż z odwrotnym obciążeniem VAT w obrocie krajowym (stawka oznaczona jako "
                                  "\"OO\")\ndozwolona jest wyłącznie dla nabywców, będących czynnymi podatnikami "
                                  "VAT.\nCzy chcesz kontynuować?")};
}

// Check 13: the booking date lies in a year of another form of activity.
Outcome formOfActivity(const EntryView& v)
{
    const int kind = lookUp(QStringLiteral("formy działalności"),
                            [&] { return Dormos::IdRodzaju(*v.Db, v.Company, QStringLiteral("D"), v.Booking); });
    if (kind == v.RecordsKind)
        return std::nullopt;
    QLocale polish(QLocale::Polish, QLocale::Poland);
    return Verdict{Box::Warning,
                   QStringLiteral("Data zapisu znajduje się w okresie, w którym obowiązywała inna forma działalności "
                                  "firmy.\nTaki zapis może być wprowadzony do bazy wyłącznie po zmianie miesiąca "
                                  "aktualnego na ") +
                       polish.standaloneMonthName(v.Booking.month(), QLocale::LongFormat) + u' ' +
                       QString::number(v.Booking.year()) + u'.'};
}

// Check 14: the research and development column exists from 8 April 2016.
Outcome researchColumnStart(const EntryView& v)
{
    if (v.Booking >= kResearchStart || (v.Column != 17 && v.Columns.value(17) == 0))
        return std::nullopt;
    return Verdict{Box::Stop,
                   QStringLiteral("Data zapisu jest wcześniejsza niż ") + kResearchStart.toString(QStringLiteral("yyyy.MM.dd")) +
                       QStringLiteral(" i znajduje się w okresie,w którym nie można księgować zapisów w kolumnie "
                                      "przeznaczonej do księgowania wydatków na prace badawczo-rozwojowe."),
                   0, basicTab, columnChooser};
}

// Checks 15 and 16: research costs need a purpose and a description.
Outcome researchDetails(const EntryView& v, bool purpose)
{
    if (v.RecordsKind != 1)
        return std::nullopt;
    const bool onColumns = v.ColumnsTabShown;
    const bool used = onColumns ? v.Columns.value(17) != 0 : v.Column == 17;
    const bool given = purpose ? (onColumns ? v.ResearchPurpose2 : v.ResearchPurpose)
                               : (onColumns ? v.ResearchDescription2 : v.ResearchDescription);
    if (!used || given)
        return std::nullopt;
    const QString column = QString::number(Dormos::PobierzInYearCol(17, v.Booking.year()));
    Verdict verdict{Box::Stop,
                    QStringLiteral("W przypadku zapisów w kolumnie ") + column +
                        (purpose ? QStringLiteral(" należy wskazać cel wydatków jak też ich krótki opis.")
                                 : QStringLiteral(" należy uzupełnić opis zakupów."))};
    verdict.Tab = onColumns ? columnsTab : basicTab;
    if (purpose)
        verdict.Control = onColumns ? Place([](TFZapisKPVat& f) -> QWidget* { return f.cbBRParagrafy2; })
                                    : Place([](TFZapisKPVat& f) -> QWidget* { return f.cbBRParagrafy; });
    else
        verdict.Control = onColumns ? Place([](TFZapisKPVat& f) -> QWidget* { return f.EOpisBadRozw2; })
                                    : Place([](TFZapisKPVat& f) -> QWidget* { return f.EOpisBadRozw; });
    return verdict;
}
Outcome researchPurpose(const EntryView& v) { return researchDetails(v, true); }
Outcome researchDescription(const EntryView& v) { return researchDetails(v, false); }

// Check 17: unticking the advance flag of an advance already settled by a final invoice.
Outcome settledAdvanceUnticked(const EntryView& v)
{
    if (v.FinalInvoiceId == 0 || v.Advance)
        return std::nullopt;
    const bool numbered = lookUp(QStringLiteral("numeru zapisu"), [&] {
        return hasRow(*v.Db, QStringLiteral("select 1 from KP_ZAPIS where ID = :id and NR_ZAPISU_KSIEGI > 0"),
                      {{QStringLiteral("id"), v.Id}});
    });
    if (!numbered)
        return std::nullopt;
    Verdict verdict{Box::Question,
                    QStringLiteral("Zapis był zaliczką rozliczoną. Usunięcie znacznika zaliczki spowoduje konieczność "
                                   "powtórnej edycji i zapisania dokumentu końcowego, celem uaktualnienia jego "
                                   "kwot.\nCzy kontynować?")};
    verdict.OnNo = [](TFZapisKPVat& f) { f.cbZaliczka->setChecked(true); };
    return verdict;
}

// Check 18: advances and final invoices in one column or rate only.
Outcome advanceInOneColumn(const EntryView& v)
{
    if (!v.Advance && !v.FinalInvoice)
        return std::nullopt;
    if (v.RecordsKind == 3 && v.ColumnChosen && v.Column == 0)
        return Verdict{Box::Refusal, TFZapisKPVat::OneRateOnly};
    if (multiColumnItem(v))
        return Verdict{Box::Refusal, TFZapisKPVat::OneColumnOnly};
    return std::nullopt;
}

// Check 24: no date of the entry may lie in, or move out of, a locked month.
Outcome lockedPeriods(const EntryView& v)
{
    const auto day = [](const QDate& d) { return d.isValid() ? TDateTime(d) : TDateTime(); };
    try {
        CheckDateChangeAllowed(*v.LockedMonths, day(v.Booking), day(v.AsLoaded.BookingDate));
        if (v.VatType != 0) {
            if (v.Direction == 1) {
                CheckDateChangeAllowed(*v.LockedMonths, day(v.VatDate), day(v.AsLoaded.VatDate));
            } else if (v.Direction == 2) {
                CheckDateChangeAllowed(*v.LockedMonths, day(v.Receipt), day(v.AsLoaded.ReceiptDate));
                if (!v.SmallTaxpayer)
                    CheckDateChangeAllowed(*v.LockedMonths, day(v.DeductionMonth), day(v.AsLoaded.DeductionMonth));
            }
        }
    } catch (const EQuenta& e) {
        return Verdict{Box::Refusal, e.Message};
    }
    return std::nullopt;
}

// Check 25: a column, kind of entry or kind of revenue must be chosen.
Outcome columnChosen(const EntryView& v)
{
    if (!v.ColumnShown || (v.ColumnChosen && !(v.RecordsKind == 1 && v.Column == 0)))
        return std::nullopt;
    const QString word = v.RecordsKind == 2   ? QStringLiteral("rodzaj zapisu")
                         : v.RecordsKind == 3 ? QStringLiteral("rodzaj przychodu")
                                              : QStringLiteral("kolumnę");
    return Verdict{Box::Refusal, QStringLiteral("Musisz wybrać ") + word + u'!', 0, basicTab, columnChooser};
}

// Check 26: a VAT rate (or an EU rate) must be chosen.
Outcome rateChosen(const EntryView& v)
{
    if (v.VatGroup && !v.RateChosen)
        return Verdict{Box::Refusal, QStringLiteral("Musisz wybrać stawkę VAT!"), 0, basicTab,
                       [](TFZapisKPVat& f) -> QWidget* { return f.KwotaGlowna->StawkaVATComboBox; }};
    if (!v.VatGroup && v.WstoGroup && !v.OssRateChosen)
        return Verdict{Box::Refusal, QStringLiteral("Musisz wybrać stawkę VAT!"), 0, basicTab,
                       [](TFZapisKPVat& f) -> QWidget* { return f.KwotaGlowna->WyborStawkiVATUE->StawkaVATComboBox; }};
    return std::nullopt;
}

// Check 27: a zero document value.
Outcome zeroValue(const EntryView& v)
{
    if (v.Ledger != 0 || v.Advance)
        return std::nullopt;
    return Verdict{Box::Question, QStringLiteral("Wartość dokumentu zerowa.\nCzy na pewno chcesz zapisać?")};
}

// Check 28: nothing to settle on a document that is to be settled.
Outcome zeroSettlementWhileSettled(const EntryView& v)
{
    if (!v.SettlementZero || !v.Settled)
        return std::nullopt;
    Verdict verdict{Box::Question,
                    QStringLiteral("Wartość dokumentu zerowa - nie będzie on rozliczany\nCzy na pewno chcesz zapisać?")};
    verdict.OnYes = [](TFZapisKPVat& f) { f.Rozliczenie->SetNotSettled(true); };
    if (multiColumnItem(v) || (v.RecordsKind == 3 && v.ColumnChosen && v.Column == 0)) {
        verdict.Tab = columnsTab;
    } else if (v.VatType == 0) {
        verdict.Tab = basicTab;
        verdict.Control = [](TFZapisKPVat& f) -> QWidget* { return f.KwotaGlowna->BezVAT; };
    } else {
        verdict.Tab = registerTab;
        verdict.Control = [](TFZapisKPVat& f) -> QWidget* { return f.KwotaDoKsiegiEdit; };
    }
    return verdict;
}

// Check 29: the columns sum to the net amounts by rate.
Outcome columnsAgainstNet(const EntryView& v)
{
    if (!v.TakeFromVat || !v.ColumnsTabShown || v.ColumnsRemaining == 0 || v.VatType == 0)
        return std::nullopt;
    return Verdict{Box::Refusal, QStringLiteral("Suma wartości zapisu w kolumnach księgi nie jest równa sumie wartości "
                                                "kwot netto w poszczególnych stawkach VAT.")};
}

// Check 30: goods and other purchases in one entry when the company keeps separate registers.
Outcome goodsAndCostsTogether(const EntryView& v)
{
    if (v.RecordsKind == 3 || v.ColumnIndex != v.ColumnIndexShift + 9 || !v.VatPayer || !vatTyped(v) ||
        v.Columns.value(10) == 0 ||
        (v.Columns.value(11) == 0 && v.Columns.value(12) == 0 && v.Columns.value(14) == 0))
        return std::nullopt;
    const bool separate = lookUp(QStringLiteral("rejestrów VAT"), [&] {
        return hasRow(*v.Db,
                      QStringLiteral("select ID from KP_REJESTR_VAT where ID_FIRMY = :firma and STRUKTURA <> 1 and "
                                     "(RODZAJ_DOKUMENTU & :rodzaj) > 0 and WARIANT_VAT7 = :wariant and "
                                     "(PRZENIESIENIE_ZAPISU & 6) = 6"),
                      {{QStringLiteral("firma"), v.Company},
                       {QStringLiteral("rodzaj"), v.Correction ? 2 : 1},
                       {QStringLiteral("wariant"), v.VatVariant}});
    });
    if (!separate)
        return std::nullopt;
    return Verdict{Box::Refusal, QStringLiteral("Nie można w jednym zapisie księgować zakupu towarów i innych zakupów "
                                                "jeżeli firma posiada rejestry VAT oddzielne dla towarów i kosztów.")};
}

// Check 35: the booking date outside the working month.
Outcome outsideWorkingMonth(const EntryView& v)
{
    if (v.Booking.year() == v.WorkYear && v.Booking.month() == v.WorkMonth)
        return std::nullopt;
    Verdict verdict{Box::Question,
                    QStringLiteral("Dokument ma datę księgowania spoza aktualnego miesiąca!\nCzy na pewno chcesz zapisać?")};
    verdict.Tab = basicTab;
    return verdict;
}

// Check 36: a new entry's id must be its own. The id comes from the identifier counter; an id a
// row already holds, or one the counter (out of step) could hand out again, would collide.
Outcome identifierCollision(const EntryView& v)
{
    if (v.Mode != 1)
        return std::nullopt;
    if (!IdentifierCollides(*v.Db, v.Id))
        return std::nullopt;
    return Verdict{Box::Refusal,
                   QStringLiteral("Uwaga: dokument nie może zostać zapisany z powodu naruszenia reguł unikalności jego "
                                  "identyfikatora. \r\n\r\nProszę przejść do zakładki \"Narzędzia\\Kontrola i naprawa "
                                  "danych\" i uruchomić procedurę \"Przywracania unikalności identyfikatorów zapisów\". "
                                  "\r\nPo wykonaniu tej procedury proszę jeszcze raz wprowadzić niniejszy dokument."
                                  "\r\n\r\n UWAGA: Przed uruchomieniem procedury naprawczej nie jest konieczne "
                                  "wykonywanie archiwum bazy danych.")};
}

// Check 37: no document number.
Outcome documentNumber(const EntryView& v)
{
    if (!v.DocumentNumber.isEmpty())
        return std::nullopt;
    return Verdict{Box::Question, QStringLiteral("Brak numeru dokumentu.\nCzy na pewno chcesz zapisać?"), 0, basicTab,
                   documentNumberEdit};
}

// Check 38: the name of a service supplied abroad.
Outcome serviceName(const EntryView& v)
{
    if (!v.Services || !v.ServiceName.isEmpty())
        return std::nullopt;
    Verdict verdict{Box::Question, QStringLiteral("Brak nazwy usługi świadczonej poza terytorium kraju.\nCzy na pewno "
                                                  "chcesz zapisać?"),
                    0, basicTab, [](TFZapisKPVat& f) -> QWidget* { return f.EOpisUslugi; }};
    verdict.OnNo = [](TFZapisKPVat& f) { f.EOpisUslugi->setEnabled(true); };
    return verdict;
}

// Check 39: the same document number already in the company.
Outcome duplicateNumber(const EntryView& v)
{
    if (v.DocumentNumber.isEmpty() || v.NoDuplicateCheck)
        return std::nullopt;
    const Dormos::TPowtorzonyNumer found = lookUp(QStringLiteral("powtórzeń numeru dokumentu"), [&] {
        return Dormos::ZnajdzPowtorzonyNumerDokumentu(*v.Db, v.Id, v.Company, v.Direction, v.Booking, v.PartyId,
                                                      v.DocumentNumber);
    });
    if (found.Id == 0)
        return std::nullopt;
    const QString text =
        found.Id > 0 ? QStringLiteral("Dokument o takim numerze już istnieje w systemie !\nCzy na pewno chcesz zapisać ?")
                     : QStringLiteral("Dokument o takim numerze już istnieje w systemie w zestawieniu faktur sprzedaży "
                                      "z dnia ") +
                           found.Data.toString(QStringLiteral("yyyy.MM.dd")) +
                           QStringLiteral("!\nCzy na pewno chcesz zapisać ?");
    return Verdict{Box::Question, text, 0, basicTab, documentNumberEdit};
}

// Check 40: nothing booked in the ledger.
Outcome zeroLedgerAmount(const EntryView& v)
{
    if (v.Ledger != 0 || v.LedgerForeign != 0 || v.Advance || v.NotSettled)
        return std::nullopt;
    return Verdict{Box::Question, QStringLiteral("Zerowa kwota księgowania!\nCzy na pewno chcesz zapisać?"), 0,
                   basicTab, [](TFZapisKPVat& f) -> QWidget* { return f.KwotaGlowna->FocusableControl(); }};
}

// Check 41: nothing to settle.
Outcome zeroSettlement(const EntryView& v)
{
    if (!v.SettlementZero || v.NotSettledByCheck28 || TAlgoTools::GetBit(v.Status, 8) ||
        TAlgoTools::GetBit(v.Status, 6) || v.NotSettled)
        return std::nullopt;
    return Verdict{Box::Question, QStringLiteral("Zerowa kwota rozliczania!\nCzy na pewno chcesz zapisać?"), 0, basicTab,
                   [](TFZapisKPVat& f) -> QWidget* { return f.KwotaRozrachunku; }};
}

// The entry this correction corrects, by its number: 0 for no correction or no number, -1 when
// none is found, -2 when several are, else its id. Only documents dated up to the booking date.
// Check 46: the corrected document is looked up by its number; an entry with no VAT type and no
// WSTO variant is no correction.
Outcome correctedDocument(const EntryView& v)
{
    if (v.VatType == 0 && v.WstoVariant == 0) {
        if (!v.Correction && v.CorrectedNumber.isEmpty())
            return std::nullopt;
        Verdict verdict{Box::Act};
        verdict.Now = [](TFZapisKPVat& f) {
            f.SetCorrectedDocNumber(QString());
            f.SetCorrection(false);
        };
        return verdict;
    }
    const int found = lookUp(QStringLiteral("dokumentu pierwotnego"), [&] { return v.FindCorrected(); });
    Verdict verdict{found == -1 ? Box::Question : Box::Act,
                    QStringLiteral("Nie znaleziono dokumentu pierwotnego o takim numerze!\nCzy na pewno chcesz zapisać?")};
    verdict.Now = [found](TFZapisKPVat& f) { f.SetCorrectedEntryId(found); };
    verdict.Tab = registerTab;
    return verdict;
}

// Check 49: a correction with a WSTO variant names its corrected document.
Outcome correctionWithoutOriginal(const EntryView& v)
{
    if (!v.CorrectingChosen || v.WstoVariant < 1 || v.CorrectedEntryId != 0)
        return std::nullopt;
    Verdict verdict{Box::Question, QStringLiteral("Nie wskazano dokumentu pierwotnego - deklaracja VII-DO nie zostanie "
                                                  "wypełniona prawidłowo!\nCzy na pewno chcesz zapisać?")};
    verdict.Tab = registerTab;
    return verdict;
}

// Check 50: the deduction kind must be allowed in the chosen month.
Outcome deductionKindAllowed(const EntryView& v)
{
    if (v.Direction != 2 || !vatTyped(v) || v.CashVat || !v.DeductionMonthChosen || !v.DeductionMonth.isValid())
        return std::nullopt;
    const QDate first(v.DeductionMonth.year(), v.DeductionMonth.month(), 1);
    if (CzyKodOdliczeniaVATWazny(*v.Db, v.DeductionCode, first))
        return std::nullopt;
    return Verdict{Box::Warning, QStringLiteral("Wybrany typ odliczenia VAT nie jest dozwolony w tym okresie!"), 0,
                   registerTab, [](TFZapisKPVat& f) -> QWidget* { return f.COdliczenieVAT; }};
}

// Check 51: a car moved to the archive is named, the entry's and then its positions' when they
// differ; the save goes on.
Outcome archivedCars(const EntryView& v)
{
    if (v.CarId == 0 && v.ChildCarId == 0)
        return std::nullopt;
    Verdict verdict{Box::Own};
    verdict.Ask = [car = v.CarId, child = v.ChildCarId, db = v.Db](TFZapisKPVat&) {
        lookUp(QStringLiteral("samochodu w archiwum"), [&] {
            if (car != 0)
                CzySamochodWArchiwum(car, true, db);
            if (child != 0 && child != car)
                CzySamochodWArchiwum(child, true, db);
            return true;
        });
        return true;
    };
    return verdict;
}

// Check 54: the key data of a document imported from KSeF changed; "Tak" is not asked again.
Outcome ksefKeyData(const EntryView& v)
{
    if (v.Mode != 2 || v.KSeFSource == 0 || v.KSeFChangeConfirmed || !v.KeyDataChanged())
        return std::nullopt;
    Verdict verdict{Box::Question, kKSeFKeyDataQuestion};
    verdict.OnYes = [](TFZapisKPVat& f) { f.State.AsLoaded.KSeFModified = true; };
    return verdict;
}

// Check 59: a badly formed KSeF number, receipt reference or address.
Outcome ksefValid(const EntryView& v)
{
    if (v.KSeFValid)
        return std::nullopt;
    Verdict verdict{Box::Question, kKSeFInvalidQuestion};
    verdict.Tab = basicTab;
    return verdict;
}

// Check 60: the KSeF number is held by another entry of the company.
Outcome ksefTaken(const EntryView& v)
{
    const std::optional<QString> question = KSeFNumberTaken(*v.Db, v.Company, v.KSeFId, v.Id, 0);
    if (!question)
        return std::nullopt;
    return Verdict{Box::Question, *question};
}

// Check 61: a document with a KSeF number carries no marker saying it has none.
Outcome ksefWithMarker(const EntryView& v)
{
    if (v.KSeFId.isEmpty() || !HasKSeFMarker(v.Codes))
        return std::nullopt;
    Verdict verdict{Box::Warning, kKSeFMarkerRefusal};
    verdict.Tab = basicTab;
    return verdict;
}

// Check 62: from February 2026 a VAT document carries a KSeF number or a marker saying why not.
// The KSeF number itself is not kept by the form yet, so only the markers can answer.
Outcome ksefObligation(const EntryView& v)
{
    const QDate later = std::max(v.Issue, v.VatDateTicked ? v.VatDate : QDate());
    if (later < kKSeFObligation || !v.VatPayer || v.OssType > 0 || v.VatType <= 0 || !v.KSeFId.isEmpty() ||
        HasKSeFMarker(v.Codes))
        return std::nullopt;
    return Verdict{Box::Question,
                   QStringLiteral("Dokumenty z obowiązkiem VAT po 1 lutego 2026 muszą posiadać nr KSeF albo jeden ze "
                                  "znaczników rodzajów transakcji handlowych BFK, OFF, DI.\r\nCzy kontynuować?")};
}

// Check 22: rental taxed at a flat rate over the year's limit; "Tak" books the excess at the higher rate.
Outcome rentalOverLimit(const EntryView& v)
{
    if (v.RecordsKind != 3 || v.Mode != 1)
        return std::nullopt;
    const double value = v.Ledger;
    double limit = 0;
    double sum = value;
    if (!v.RentalOverLimit(limit, sum))
        return std::nullopt;
    if (v.ColumnsTabShown && v.ColumnsTotal == sum)
        return std::nullopt;
    const bool before2010 = v.WorkYear < 2010;
    QString text;
    if (before2010) {
        text = QStringLiteral("Suma przychodów przekroczyła w tym roku równowartość 4 000 EUR.\nCzy nadwyżkę przychodu "
                              "ponad równowartość 4 000 EUR opodatkować stawką 20%?");
    } else {
        const QString shown = FormatNumber(limit, QStringLiteral("#,##0.00")) + QStringLiteral(" zł");
        text = QStringLiteral("Suma przychodów przekroczyła w tym roku ") + shown +
               QStringLiteral(".\nCzy nadwyżkę przychodu ponad ") + shown + QStringLiteral(" opodatkować stawką 12.5%?");
    }
    Verdict verdict{Box::Question, text};
    verdict.NoGoesOn = true;
    const bool crossing = sum - value < limit && limit < sum;
    verdict.OnYes = [=](TFZapisKPVat& f) { f.SplitRentalOverLimit(crossing, limit, sum, value, before2010); };
    return verdict;
}

// Check 52: an advance without its amount takes it from the main amount, as ticking "Zaliczka" does.
Outcome advanceAmount(const EntryView& v)
{
    if (!v.Advance || v.AdvanceAmount != 0 || v.AdvanceAmountForeign != 0)
        return std::nullopt;
    Verdict verdict{Box::Act};
    verdict.Now = [](TFZapisKPVat& f) { f.cbZaliczkaClick(nullptr); };
    return verdict;
}

// Check 53: a taxed operation between members of one VAT group at the VAT date; "Nie" stops on the
// first page.
Outcome vatGroupMembers(const EntryView& v)
{
    if (v.VatType == 0 || (v.RateChosen && v.RateIndex == 13) || !v.VatDateTicked)
        return std::nullopt;
    if (!lookUp(QStringLiteral("członkostwa w grupie VAT"),
                [&] { return TAktualnaFirma::GetCzyWGrupieVAT(v.PartyId, v.VatDate); }))
        return std::nullopt;
    Verdict verdict{Box::Question,
                    QStringLiteral("Firma wspólnie z wybranym kontrahentem jest w grupie VAT, a operacje pomiędzy "
                                   "członkami takiej grupy nie powinny podlegać opodatkowaniu VAT!\nCzy na pewno "
                                   "chcesz zapisać?")};
    verdict.Tab = basicTab;
    return verdict;
}

// A check of the counterparty, currency and settlement as a row of the table.
template <Outcome (*Check)(const PartyView&)> Outcome party(const EntryView& v) { return Check(v.Party); }

// The checks in the order the entry is judged.
using CheckFn = Outcome (*)(const EntryView&);
const CheckFn kChecks[] = {
    suspension,
    party<MarginSaleCode>,
    party<ForeignCodes>,
    party<ContractorCodes>,
    invoiceToReceipts,
    marginPurchaseRate,
    party<ExchangeRates>,
    deductionMonthNotice,
    vatDateNotice,
    vatTypeElevenBeforeJuly2015,
    reverseCharge,
    party<PurchaseWithoutContractor>,
    formOfActivity,
    researchColumnStart,
    researchPurpose,
    researchDescription,
    settledAdvanceUnticked,
    advanceInOneColumn,
    party<WriteOffAmountChanged>,
    party<AdvanceWithoutContractor>,
    party<OtherSettlementKind>,
    rentalOverLimit,
    party<SellerData>,
    lockedPeriods,
    columnChosen,
    rateChosen,
    zeroValue,
    zeroSettlementWhileSettled,
    columnsAgainstNet,
    goodsAndCostsTogether,
    party<NotSettledOnSettledDocument>,
    party<ValueWithWriteOffs>,
    party<ImmediateSettlementChanged>,
    party<SettledDocumentChanged>,
    outsideWorkingMonth,
    identifierCollision,
    documentNumber,
    serviceName,
    duplicateNumber,
    zeroLedgerAmount,
    zeroSettlement,
    party<SmallTaxpayerSettlement>,
    party<SmallTaxpayerSale>,
    party<NoSmallTaxpayerSale>,
    party<IntraCommunityParty>,
    correctedDocument,
    party<StoreTypedRates>,
    party<CorrectionNotSettled>,
    correctionWithoutOriginal,
    deductionKindAllowed,
    archivedCars,
    advanceAmount,
    vatGroupMembers,
    ksefKeyData,
    party<CashPitRelatedParty>,
    party<CashPitRequired>,
    party<CashPitCompany>,
    party<CashPitNotAllowed>,
    ksefValid,
    ksefTaken,
    ksefWithMarker,
    ksefObligation,
};

bool tabShown(QTabWidget* tabs, QWidget* tab)
{
    const int index = tabs->indexOf(tab);
    return index >= 0 && tabs->isTabVisible(index) && tabs->isTabEnabled(index);
}

} // namespace

namespace EntryChecks {

bool InSuspension(TADOConnection& db, int company, const QDate& day)
{
    return lookUp(QStringLiteral("zawieszenia działalności"), [&] {
        return hasRow(db,
                      // From the first day to the last one: the day after bounds a start stored with its time.
                      QStringLiteral("select 1 from KP_ZAWIESZ where ID_FIRMY = :firma and DataOd < :nastepny and "
                                     "coalesce(DataDo, '9999-12-31') >= :dzien"),
                      {{QStringLiteral("firma"), company},
                       {QStringLiteral("nastepny"), TDateTime::IsoDateText(day.addDays(1))},
                       {QStringLiteral("dzien"), TDateTime::IsoDateText(day)}});
    });
}

bool ActiveVatPayer(TADOConnection& db, int partyId)
{
    return partyId != 0 && lookUp(QStringLiteral("statusu VAT kontrahenta"), [&] {
               return hasRow(db, QStringLiteral("select 1 from KONTRAHENT where ID_KONTRAHENTA = :id and KP_PLATNIK_VAT = 1"),
                             {{QStringLiteral("id"), partyId}});
           });
}

bool IdentifierCollides(TADOConnection& db, int id)
{
    // Other workstations save the ids the counter gave them after this one's, so a higher id in
    // the table is no fault. The id is refused only when a row already holds it, or when the
    // counter stands below it with no higher row in the table: then it could hand it out again.
    return lookUp(QStringLiteral("unikalności identyfikatora"), [&] {
        return hasRow(db,
                      QStringLiteral("select 1 from KP_ZAPIS where ID = :id union all select 1 from KP_LICZNIK L "
                                     "where L.ID_TYPU_OBIEKTU = 8 and L.OSTATNIE_ID < :id2 and not exists (select 1 "
                                     "from KP_ZAPIS Z where Z.ID > :id3)"),
                      {{QStringLiteral("id"), id}, {QStringLiteral("id2"), id}, {QStringLiteral("id3"), id}});
    });
}

std::optional<QString> KSeFNumberTaken(TADOConnection& db, int company, const QString& ksefId, int entryId,
                                       int parentId)
{
    if (ksefId.isEmpty())
        return std::nullopt;
    return lookUp(QStringLiteral("powtórzeń numeru KSeF"), [&]() -> std::optional<QString> {
        auto rows = db.Query(
            QStringLiteral("select NR_DOKUMENTU, DATA_ZAPISU, KSEF_ID from KP_ZAPIS where ID_FIRMY = :firma and "
                           "KSEF_ID = :ksef and KSEF_ID <> '' and ID <> :id and ID <> :rodzic and "
                           "coalesce(IDDokumentuNadrzednego, 0) <> (case when coalesce(IDDokumentuNadrzednego, 0) = 0 "
                           "then -1 else :rodzic end) and ID not in (select W.ID from KP_ZAPIS W where "
                           "coalesce(W.IDDokumentuNadrzednego, 0) = :id) order by ID"),
            {{QStringLiteral("firma"), company},
             {QStringLiteral("ksef"), ksefId},
             {QStringLiteral("id"), entryId},
             {QStringLiteral("rodzic"), parentId}});
        if (!rows || rows->AtEnd())
            return std::nullopt;
        const QVariant day = rows->Value(1);
        const QDate date = day.typeId() == QMetaType::QString ? QDate::fromString(day.toString().left(10), Qt::ISODate)
                                                               : day.toDate();
        return QStringLiteral("Ten numer KSeF (") + rows->Value(2).toString() +
               QStringLiteral(") jest już przypisany do zapisu nr ") + rows->Value(0).toString() +
               QStringLiteral(" z dnia ") + TDataCzas::PL(TDateTime(date)) + QStringLiteral("\r\n Czy kontynuować?");
    });
}

bool HasKSeFMarker(const QString& codes)
{
    const QStringList list = codes.split(u' ', Qt::SkipEmptyParts);
    for (const QString& marker : {QStringLiteral("BFK"), QStringLiteral("OFF"), QStringLiteral("DI")})
        if (list.contains(marker, Qt::CaseInsensitive))
            return true;
    return false;
}

bool AskBox(Box kind, const QString& text, int notice)
{
    switch (kind) {
    case Box::Question:
        return MsgBox(text, QStringLiteral("Pytanie"), MB_YESNO | MB_ICONQUESTION) == IDYES;
    case Box::Notice:
        return ShowOptionalMessage(notice) == OptionalAnswerOk;
    case Box::Warning:
        MsgBox(text, QStringLiteral("Uwaga!"), MB_OK | MB_ICONWARNING);
        return false;
    case Box::Act:
        return true;
    default:
        throw Exception(QStringLiteral("Błąd wewnętrzny: nieznany rodzaj komunikatu kontroli zapisu"));
    }
}

void ShowWhereToLook(const EQuenta& refusal, QTabWidget* tabs, QWidget* tab, QWidget* control)
{
    refusal.Show();
    if (tab)
        tabs->setCurrentWidget(tab);
    if (control)
        control->setFocus(Qt::OtherFocusReason);
}

} // namespace EntryChecks

void TFZapisKPVat::btnDoBuforaClick()
{
    m_bufferPress = true;
    const auto reset = qScopeGuard([this] { m_bufferPress = false; });
    PressModalButton(mrOk, [this] { BOKClick(); });
}

void TFZapisKPVat::BOKClick()
{
    State.ToBuffer = m_bufferPress;
    // What the save does with the settlement is decided again by this run's questions.
    State.SettlementAction = 0;
    // The columns' remaining amount and the booking date's consequences brought up to date first.
    if (tabShown(Zakladki, TabKolumny)) {
        EWartoscZVAT->SetValue(GetVatType() == 10 ? EKwotaZalezne->GetKwotaWWalucieBazowej()
                                                  : KwotaDoKsiegiEdit->GetKwotaWWalucieBazowej());
        EKChange();
    }
    EDataKsiegowaniaExit();
    QList<int> lockedMonths;
    if (!CheckAccess(QString::fromLatin1(kLiftLocksRight), false, 0))
        GetLockedMonths(TAktualnaFirma::ID, lockedMonths);
    bool notSettledByCheck28 = false;

    const auto view = [&] {
        EntryView v;
        v.Db = &db();
        v.Mode = Mode;
        v.Id = GetObjectID();
        v.Company = TAktualnaFirma::ID;
        v.RecordsKind = TAktualnaFirma::IdRodzaju;
        v.VatPayer = TAktualnaFirma::PlatnikVAT;
        v.WorkYear = MiesiacAktualny.Rok;
        v.WorkMonth = MiesiacAktualny.Miesiac;
        v.LockedMonths = &lockedMonths;
        v.AsLoaded = State.AsLoaded;
        v.SmallTaxpayer = State.SmallTaxpayer;
        v.Direction = GetDirection();
        v.Booking = GetBookingDate();
        v.Issue = GetIssueDate();
        v.Receipt = GetReceiptDate();
        v.VatDate = GetVatDate();
        v.VatDateShown = !cbDataNaliczeniaVAT->isHidden();
        v.VatDateTicked = cbDataNaliczeniaVAT->isChecked();
        v.DeductionMonthChosen = CMiesiacOdliczeniaFr->cbOkreslony->isChecked();
        const TDateTime month = CMiesiacOdliczeniaFr->GetDate();
        v.DeductionMonth = month.IsEmpty() ? QDate() : month.Date();
        v.DeductionCode = PobierzKodOdliczeniaVAT(COdliczenieVAT);
        v.DeductionBySettlementShown = !pnOdliczenieWgRozrach->isHidden();
        v.CashVat = CMP->isChecked();
        v.ColumnShown = !CKolumna->isHidden();
        v.ColumnIndex = CKolumna->currentIndex();
        v.ColumnChosen = v.ColumnIndex >= 0;
        v.ColumnIndexShift = State.ColumnIndexShift;
        v.Column = v.ColumnChosen ? (v.RecordsKind == 1 ? GetXRCol() : (IsMultiColumnItem() ? 0 : GetLedgerColumn())) : 0;
        v.ColumnsTabShown = tabShown(Zakladki, TabKolumny);
        for (int column : {7, 8, 10, 11, 12, 13, 14, 16, 17})
            if (TPBNumEdit* edit = columnEdit(column))
                v.Columns.insert(column, edit->Value());
        v.ColumnsTotal = EKwotySuma->Value();
        v.ColumnsRemaining = EPozostalo2->Value();
        v.ResearchPurpose = cbBRParagrafy->currentIndex() >= 0;
        v.ResearchDescription = !EOpisBadRozw->text().trimmed().isEmpty();
        v.ResearchPurpose2 = cbBRParagrafy2->currentIndex() >= 0;
        v.ResearchDescription2 = !EOpisBadRozw2->text().trimmed().isEmpty();
        v.VatType = GetVatType();
        v.WstoVariant = TypVAT->GetWstoVariant();
        v.OssType = TypVAT->GetOssType();
        v.VatVariant = TypVAT->VatVariant;
        v.Services = TypVAT->GetServices();
        v.ServiceName = EOpisUslugi->text().trimmed();
        v.VatGroup = KwotaGlowna->IsVatGroup();
        TStawkaVATPL* rate = KwotaGlowna->GetVatRate();
        v.RateChosen = rate != nullptr;
        v.RateIndex = rate ? rate->Indeks : 0;
        v.WstoGroup = KwotaGlowna->IsWstoGroup();
        v.OssRateChosen = KwotaGlowna->WyborStawkiVATUE->GetRate() != nullptr;
        v.MarginPurchase = VATMarza->IsMarginPurchase();
        v.TakeFromVat = CPobieraj->isChecked();
        v.InvoiceToReceipts = wfcbFakturaDoParagonu->isChecked();
        v.Advance = cbZaliczka->isChecked();
        v.FinalInvoice = cbKoncowa->isChecked();
        v.Ledger = GetLedgerAmount(false);
        v.LedgerForeign = GetLedgerAmount(true);
        v.SettlementZero = KwotaRozrachunku->Kwota->GetKwotaWWalucieBazowej() == 0 &&
                           KwotaRozrachunku->Kwota->GetKwotaWWalucieObcej() == 0;
        v.Settled = Rozliczenie->IsSettled();
        v.NotSettled = Rozliczenie->GetNotSettled();
        v.Status = State.Status;
        v.DocumentNumber = ENumerDowodu->text().trimmed();
        v.PartyId = FrKontrahent->GetPartyId();
        v.Codes = UstalRodzTransHandl->GetKody();
        v.FinalInvoiceId = State.FinalInvoiceId;
        v.Correction = State.Correction;
        v.CorrectedNumber = State.CorrectedDocNumber;
        v.CorrectedEntryId = State.CorrectedEntryId;
        v.CorrectingChosen = BKorygujacy->isChecked();
        v.NoDuplicateCheck = GetParameter(QStringLiteral("NieSprawdzajDubli")).toDouble() != 0;
        v.NotSettledByCheck28 = notSettledByCheck28;
        v.AdvanceAmount = ZaliczkaEdit->GetKwotaWWalucieBazowej();
        v.AdvanceAmountForeign = ZaliczkaEdit->GetKwotaWWalucieObcej();
        v.FindCorrected = [this] { return FindCorrectedEntry(); };
        v.RentalOverLimit = [this](double& limit, double& sum) { return CheckRentalFlatRate(limit, sum); };
        v.Party = ReadPartyView(*this, db());
        v.KSeFId = KSeF->GetKSeFID();
        v.CarId = State.CarId;
        v.ChildCarId = GetChildCarId();
        v.KSeFSource = KSeF->GetZrodloDanych();
        v.KSeFValid = KSeF->CzyPoprawne();
        v.KSeFChangeConfirmed = State.AsLoaded.KSeFModified;
        v.KeyDataChanged = [this, party = v.Party] {
            const TZapisKPVatBack& was = State.AsLoaded;
            return KSeF->CzyZmieniono() || SettlementBasisChanged(party) || GetBookingDate() != was.BookingDate ||
                   GetVatDate() != was.VatDate || GetReceiptDate() != was.ReceiptDate;
        };
        return v;
    };

    QWidget* tab = nullptr;
    QWidget* control = nullptr;
    try {
        // The checks only read the view, so one view serves every check until one of them gives a
        // verdict: what follows a verdict (its action, the box, the answer's consequence) may change
        // the form, and the next check then reads it afresh.
        std::optional<EntryView> current;
        for (const CheckFn check : kChecks) {
            if (!current)
                current.emplace(view());
            Outcome verdict = check(*current);
            if (!verdict)
                continue;
            current.reset();
            if (verdict->Now)
                verdict->Now(*this);
            bool goOn = false;
            switch (verdict->Kind) {
            case Box::Refusal:
                throw EQuenta(verdict->Control ? verdict->Control(*this) : nullptr,
                              verdict->Tab ? verdict->Tab(*this) : nullptr, verdict->Text);
            case Box::Question:
            case Box::Notice:
            case Box::Warning:
            case Box::Act:
                goOn = AskBox(verdict->Kind, verdict->Text, verdict->Notice);
                break;
            case Box::Stop:
                MsgBoxStop(verdict->Text);
                break;
            case Box::Inform:
                MsgBoxAlert(verdict->Text);
                goOn = true;
                break;
            case Box::Own:
                goOn = verdict->Ask(*this);
                break;
            }
            if (goOn) {
                if (check == zeroSettlementWhileSettled)
                    notSettledByCheck28 = true;
                if (verdict->OnYes)
                    verdict->OnYes(*this);
                continue;
            }
            if (verdict->OnNo)
                verdict->OnNo(*this);
            if (verdict->NoGoesOn)
                continue;
            tab = verdict->Tab ? verdict->Tab(*this) : nullptr;
            control = verdict->Control ? verdict->Control(*this) : nullptr;
            throw EQuenta();
        }
    } catch (const EQuenta& refusal) {
        SetModalResult(mrNone);
        ShowWhereToLook(refusal, Zakladki, tab, control);
        return;
    }
    SetModalResult(mrOk);
}

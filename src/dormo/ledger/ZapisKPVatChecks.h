#pragma once
// What the entry form's OK checks are made of, shared by the units that hold checks: a verdict
// says how a check speaks to the user and what it corrects; the runner in ZapisKPVatChecks.cpp
// shows it. The checks of the counterparty, codes, currency and settlement read their own view.

#include <functional>
#include <optional>

#include <QDate>
#include <QString>

#include "platform/quenta/EQuenta.h"
#include "platform/vcl/Exception.h"

class QTabWidget;
class QWidget;
class TADOConnection;
class TFrKontrahent;
class TFUstalRodzTransHandl;
class TWyborRozliczenia;
class TFZapisKPVat;
struct TZapisKPVatBack;

namespace EntryChecks {

using Place = QWidget* (*)(TFZapisKPVat&);
using Fix = std::function<void(TFZapisKPVat&)>;

// How a check speaks to the user.
enum class Box
{
    Refusal,  // a message, then the form stays open
    Question, // "Tak" goes on, "Nie" stops
    Notice,   // an optional notice: OK goes on, "Anuluj" stops
    Stop,     // a stop box, then the form stays open
    Warning,  // a box captioned "Uwaga!", then the form stays open
    Inform,   // a notice that never stops the save
    Act,      // no box: the correction is made and the save goes on
    Own,      // the check's own dialog (Ask): true goes on
};

struct Verdict
{
    Box Kind = Box::Refusal;
    QString Text;
    int Notice = 0;
    // Where the user is put when the save stops.
    Place Tab = nullptr;
    Place Control = nullptr;
    // "Nie" to a question lets the save go on (after OnNo).
    bool NoGoesOn = false;
    // Made before the box is shown, after "Tak" or OK, and after "Nie" or "Anuluj".
    Fix Now;
    Fix OnYes;
    Fix OnNo;
    // The dialog of a Box::Own verdict.
    std::function<bool(TFZapisKPVat&)> Ask;
    // A decision about the document's settlement (AskSettlementDecision): its heading, with Text
    // as its text; WithUpdate offers "Aktualizuj" besides "Usuń".
    QString Heading;
    bool WithUpdate = false;
};

using Outcome = std::optional<Verdict>;

// A look-up of a check that fails stops the save with its cause; it never passes the check.
template <class Work> auto lookUp(const QString& what, Work work)
{
    try {
        return work();
    } catch (const EQuenta&) {
        throw;
    } catch (const Exception& e) {
        throw Exception(QStringLiteral("Nie udało się sprawdzić %1: %2").arg(what, e.Message));
    }
}

// What the counterparty, codes, currency and settlement checks read of the form.
struct PartyView
{
    TADOConnection* Db = nullptr;
    const TZapisKPVatBack* AsLoaded = nullptr;
    bool Editing = false;
    int Id = 0;
    int Direction = 0;
    int VatType = 0;
    QDate Booking;
    bool SmallTaxpayer = false;

    int PartyId = 0;
    QString PartyKind;
    bool PartyNameOrAddressEmpty = false;
    bool EuParty = false;

    bool Settled = false;
    bool NotSettled = false;
    // The entry, or its parent, is settled against a financial document (the VAT register reads it).
    bool SettledByFinance = false;
    // A VAT register's entry: its settlement rests on the direction, the settlement value and the
    // party, not on the VAT type or the main amounts.
    bool RegisterEntry = false;
    int DaysToPay = 0;
    QDate PaymentDate;
    double SettlementRate = 0;
    int SettlementMultiplier = 0;
    bool ImmediateForeign = false;
    bool SettlementRateMissing = false;
    bool SettlementRateUnity = false;
    double SettlementAmount = 0;
    double SettlementAmountWal = 0;
    int SettlementKind = 0;

    QString Currency;
    bool PitRateMissing = false;
    bool VatRateMissing = false;

    bool Advance = false;
    bool FinalInvoice = false;
    bool ReceiptsReport = false;
    bool CashVat = false;
    bool CorrectingChosen = false;
    bool PitCash = false;

    bool MarginSale = false;
    QString MarginCode;       // the company's transaction code of margin sales
    bool HasMarginCode = false;
    QString PartyCodes;       // the chosen contractor's transaction codes
    bool HasPartyCodes = false;

    // The entry's codes that do not suit its side at the later of its issue and VAT dates.
    std::function<QString()> ForeignCodes;

    // Whether the amount of an entry booked by an art. 24d internal document was changed.
    std::function<bool()> WriteOffDiffers;
    // Whether the entry has art. 24d records of type 23: its unpaid part written off the costs,
    // or the depreciation of a fixed asset it is linked to already booked.
    std::function<bool()> WriteOffRecords;
};

PartyView ReadPartyView(TFZapisKPVat& form, TADOConnection& db);
// The view's settlement fields, from a settlement frame of either form.
void ReadSettlement(PartyView& v, TWyborRozliczenia& settlement);
// The margin and contractor codes of the view, from the entry's codes and the chosen contractor.
void ReadCodes(PartyView& v, const TFUstalRodzTransHandl& codes, const TFrKontrahent& party);

// The box of a question, notice, warning or action: true when the save goes on.
bool AskBox(Box kind, const QString& text, int notice);
// The settlement decision's dialog: 2 "Anuluj", 1 "Usuń", 6 "Aktualizuj" (offered WithUpdate).
int AskSettlementDecision(const QString& heading, const QString& text, bool withUpdate);
// After a refusal or a stop: the message (none for a silent stop), then the tab and control the
// user must look at.
void ShowWhereToLook(const EQuenta& refusal, QTabWidget* tabs, QWidget* tab, QWidget* control);

// The save's settlement of the entry, exactly one of: settled at once (a new entry, or one no
// document settles yet, to be settled with 0 days to pay); brought up to date or removed as the
// user decided on OK; its settlements recomputed; nothing.
void SaveSettlement(TFZapisKPVat& form, TADOConnection& connection, int entryId);

// Look-ups the checks of both entry forms share; a failing one raises.
bool InSuspension(TADOConnection& db, int company, const QDate& day);
bool ActiveVatPayer(TADOConnection& db, int partyId);
// A new entry's id that a stored row holds, or that the identifier counter (out of step) could
// hand out again.
bool IdentifierCollides(TADOConnection& db, int id);
// The codes carry one of the markers of a document outside KSeF: "BFK", "OFF" or "DI".
bool HasKSeFMarker(const QString& codes);
// What the settlement of an edited document rests on differs from its state as loaded: days to
// pay, direction, amount, VAT type, counterparty, payment date, settlement rate.
bool SettlementBasisChanged(const PartyView& v);
// Another entry of the company that holds the KSeF number: the question naming it, or nothing.
// The entry itself, its own sub-entries, its parent (when it has one) and that parent's other
// sub-entries do not count; entries in the buffer are not the company's.
std::optional<QString> KSeFNumberTaken(TADOConnection& db, int company, const QString& ksefId, int entryId,
                                       int parentId);
inline const QString kKSeFInvalidQuestion =
    QStringLiteral("Co najmniej jeden identyfikator KSeF jest niepoprawny!\nCzy na pewno chcesz zapisać?");
inline const QString kKSeFMarkerRefusal = QStringLiteral(
    "Dokument posiadający numer KsEF nie może być oznaczony żadnym z symboli transakcji handlowych BFK, OFF ani DI.");
inline const QString kKSeFKeyDataQuestion =
    QStringLiteral("Ten dokument został zaimportowany, a teraz zmieniono jego kluczowe dane!\nCzy na pewno chcesz zapisać?");

// The checks, named by what they guard.
Outcome MarginSaleCode(const PartyView& v);
Outcome ForeignCodes(const PartyView& v);
Outcome ContractorCodes(const PartyView& v);
Outcome ExchangeRates(const PartyView& v);
Outcome PurchaseWithoutContractor(const PartyView& v);
Outcome WriteOffAmountChanged(const PartyView& v);
Outcome AdvanceWithoutContractor(const PartyView& v);
Outcome OtherSettlementKind(const PartyView& v);
Outcome SellerData(const PartyView& v);
Outcome NotSettledOnSettledDocument(const PartyView& v);
Outcome ValueWithWriteOffs(const PartyView& v);
Outcome ImmediateSettlementChanged(const PartyView& v);
Outcome SettledDocumentChanged(const PartyView& v);
Outcome SmallTaxpayerSettlement(const PartyView& v);
Outcome SmallTaxpayerSale(const PartyView& v);
Outcome NoSmallTaxpayerSale(const PartyView& v);
Outcome IntraCommunityParty(const PartyView& v);
Outcome StoreTypedRates(const PartyView& v);
Outcome CorrectionNotSettled(const PartyView& v);
Outcome CashPitRelatedParty(const PartyView& v);
Outcome CashPitRequired(const PartyView& v);
Outcome CashPitCompany(const PartyView& v);
Outcome CashPitNotAllowed(const PartyView& v);

} // namespace EntryChecks

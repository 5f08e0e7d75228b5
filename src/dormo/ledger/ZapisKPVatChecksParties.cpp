// The entry form's OK checks of the counterparty, currency and settlement: a settled document
// keeps what its settlement rests on, the small-taxpayer and intra-community rules, rates of a
// foreign-currency entry, and the settlement decision the save carries out.
#include "dormo/ledger/ZapisKPVatChecks.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>

#include "database/procedures/CashBasis.h"
#include "database/procedures/Settlements.h"
#include "dormo/companies/CompanyFormRules.h"
#include "dormo/contractors/FrKontrahent.h"
#include "dormo/core/Globals.h"
#include "dormo/currencies/KursWalutyEdycja.h"
#include "dormo/currencies/KursWalutyZDataEdycja.h"
#include "dormo/currencies/KwotaWWalucie.h"
#include "dormo/currencies/WyborWaluty.h"
#include "dormo/finance/WyborKwotyIJejRodzaju.h"
#include "dormo/finance/WyborRozliczenia.h"
#include "dormo/framework/TaskDialog.h"
#include "dormo/framework/Xaml.h"
#include "dormo/ledger/Links.h"
#include "dormo/ledger/ZapisKPVat.h"
#include "dormo/periods/Informacja.h"
#include "dormo/vatcodes/KodyTransakcji.h"
#include "dormo/vatcodes/UstalRodzTransHandl.h"
#include "dormo/vatentry/WyborVATMarza.h"
#include "platform/base/MsgBox.h"
#include "platform/db/ADOConnection.h"
#include "platform/db/ADODataSet.h"
#include "platform/editpack/PBNumEdit.h"
#include "platform/quenta/EQuenta.h"
#include "platform/tools/AlgoTools.h"

namespace EntryChecks {

namespace {

QWidget* basicTab(TFZapisKPVat& f) { return f.TabPodstawowe; }

bool differs(double a, double b) { return TAlgoTools::Round(a, 0.01) != TAlgoTools::Round(b, 0.01); }

// The amount for settlement against a pair of amounts as loaded: either currency counts.
bool amountDiffers(const PartyView& v, double base, double foreign)
{
    return differs(v.SettlementAmount, base) || differs(v.SettlementAmountWal, foreign);
}

bool partyDiffers(const PartyView& v)
{
    return v.PartyKind != v.AsLoaded->PartyKind || v.PartyId != v.AsLoaded->PartyId;
}

// The financial documents that settle the entry as stored; a failing look-up stops the save.
int settlingDocuments(const PartyView& v)
{
    return lookUp(QStringLiteral("rozliczenia dokumentu"),
                  [&] { return int(dormo::database::SettlingDocumentsOf(*v.Db, {v.Id}).size()); });
}

// The company settles income tax on a cash basis on the day (the year's option and a criteria
// record of the year marked as met).
bool companyOnCashPit(TADOConnection& db, const QDate& day)
{
    return lookUp(QStringLiteral("kasowego rozliczania podatku dochodowego firmy"), [&] {
        return dormo::database::CzyPITKasowy(db, TAktualnaFirma::ID, day);
    });
}

// The contractor is related to the company for cash-basis income tax on the day: the status
// recorded last on or before it.
bool relatedForCashPit(const PartyView& v)
{
    if (v.PartyKind != QLatin1String("K"))
        return false;
    return lookUp(QStringLiteral("powiązania kontrahenta w sensie PIT kasowego"), [&] {
        return dormo::database::CzyKontrahentPowiazanyPITKasowym(*v.Db, v.PartyId, v.Booking);
    });
}

QWidget* cashPitBox(TFZapisKPVat& f) { return f.cbPITKasowy; }

Verdict refusal(const QString& text, Place control = nullptr)
{
    return Verdict{Box::Refusal, text, 0, basicTab, control};
}

// A decision about the document's settlement; the answer is what the save does with it.
Verdict settlementDecision(const QString& heading, const QString& text, bool withUpdate)
{
    Verdict verdict{Box::Own, text};
    verdict.Heading = heading;
    verdict.WithUpdate = withUpdate;
    verdict.Ask = [heading, text, withUpdate](TFZapisKPVat& f) {
        const int answer = AskSettlementDecision(heading, text, withUpdate);
        f.State.SettlementAction = answer;
        return answer != 2;
    };
    return verdict;
}

} // namespace

int AskSettlementDecision(const QString& heading, const QString& text, bool withUpdate)
{
    return PokazInformacje(QStringLiteral("Decyzja"), heading, text, QString(), QStringLiteral(" &Anuluj "),
                           QStringLiteral("  &Usuń  "), withUpdate ? QStringLiteral(" A&ktualizuj ") : QString(),
                           QString(), withUpdate ? 3 : 2);
}

void ReadSettlement(PartyView& v, TWyborRozliczenia& settlement)
{
    v.Settled = settlement.IsSettled();
    v.NotSettled = settlement.GetNotSettled();
    v.DaysToPay = settlement.GetDaysToPay();
    const TDateTime paid = settlement.GetPaymentDate();
    v.PaymentDate = paid.IsEmpty() ? QDate() : paid.Date();
    if (settlement.Kurs) {
        v.SettlementRate = settlement.Kurs->GetRate();
        v.SettlementMultiplier = settlement.Kurs->GetMultiplier();
        v.SettlementRateMissing = settlement.Kurs->IsRateMissing();
        v.SettlementRateUnity = settlement.Kurs->IsRateUnity();
    }
    v.ImmediateForeign = settlement.IsImmediateForeignSettlement();
}

PartyView ReadPartyView(TFZapisKPVat& f, TADOConnection& db)
{
    PartyView v;
    v.Db = &db;
    v.AsLoaded = &f.State.AsLoaded;
    v.Editing = f.Mode != 1;
    v.Id = f.GetObjectID();
    v.Direction = f.GetDirection();
    v.VatType = f.GetVatType();
    v.Booking = f.GetBookingDate();
    v.SmallTaxpayer = f.State.SmallTaxpayer;
    v.PartyId = f.FrKontrahent->GetPartyId();
    v.WriteOffDiffers = [&f] { return f.WriteOffAmountDiffers(); };
    // The records come with their own subsystem; until its kind is registered there are none.
    v.WriteOffRecords = [&db, id = v.Id] {
        return Dormos::PowiazanieZarejestrowane(9) && Dormos::CzyDokumentMa(9, id, &db) != 0;
    };
    v.ForeignCodes = [&f, &db] {
        const QDate issue = f.GetIssueDate();
        const QDate vat = f.GetVatDate();
        const QDate later = TFZapisKPVat::IsEmptyDate(vat) || (!TFZapisKPVat::IsEmptyDate(issue) && issue > vat)
                                ? issue
                                : vat;
        // Without either date the codes are judged at the booking date.
        return PobierzKodyObceRTH(db, f.GetDirection(), f.UstalRodzTransHandl->GetKody(),
                                  TFZapisKPVat::IsEmptyDate(later) ? f.GetBookingDate() : later);
    };
    v.PartyKind = QString(QChar::fromLatin1(f.FrKontrahent->PartyKind));
    v.PartyNameOrAddressEmpty = f.FrKontrahent->ENazwa->text().trimmed().isEmpty() ||
                                f.FrKontrahent->EAdres->text().trimmed().isEmpty();
    v.EuParty = f.FrKontrahent->EuContractor;
    ReadSettlement(v, *f.Rozliczenie);
    v.SettlementAmount = f.KwotaRozrachunku->Kwota->GetKwotaWWalucieBazowej();
    v.SettlementAmountWal = f.KwotaRozrachunku->Kwota->GetKwotaWWalucieObcej();
    v.SettlementKind = f.KwotaRozrachunku->GetKind();
    v.Currency = f.KursyWalut->GetCurrency();
    v.PitRateMissing = f.KursyWalut->KursPIT->IsRateMissing();
    v.VatRateMissing = f.KursyWalut->KursVAT->IsRateMissing();
    v.Advance = f.cbZaliczka->isChecked();
    v.FinalInvoice = f.cbKoncowa->isChecked();
    v.ReceiptsReport = f.wfcbParagonRO->isChecked();
    v.CashVat = f.CMP->isChecked();
    v.CorrectingChosen = f.BKorygujacy->isChecked();
    v.PitCash = f.cbPITKasowy->isChecked();
    v.MarginSale = f.VATMarza->IsMarginSale();
    ReadCodes(v, *f.UstalRodzTransHandl, *f.FrKontrahent);
    return v;
}

void ReadCodes(PartyView& v, const TFUstalRodzTransHandl& codes, const TFrKontrahent& party)
{
    v.MarginCode = TAktualnaFirma::KodProceduryMarzy.trimmed();
    // The company's code as a part of the entry's codes, as the code text is compared.
    v.HasMarginCode = codes.GetKody().contains(v.MarginCode);
    v.PartyCodes = party.TransactionCodes.trimmed();
    v.HasPartyCodes = codes.CzyZawieraKody(v.PartyCodes, u' ');
}

void SaveSettlement(TFZapisKPVat& f, TADOConnection& connection, int entryId)
{
    const QList<int> settling =
        f.Mode == 1 ? QList<int>() : dormo::database::SettlingDocumentsOf(connection, {entryId});
    const bool settled = f.Rozliczenie->IsSettled();
    const int action = f.State.SettlementAction;
    if (settling.isEmpty() && settled && f.Rozliczenie->GetDaysToPay() == 0) {
        connection.ExecProc(QStringLiteral("KP_RozliczZapisAuto"), {entryId});
    } else if (action == 6) {
        // The decision is offered only while one document settles the entry.
        if (settling.size() != 1)
            throw Exception(QStringLiteral("Nie można zaktualizować rozliczenia dokumentu: rozliczają go %1 dokumenty")
                                .arg(settling.size()));
        connection.ExecProc(QStringLiteral("KP_RozliczZapisAktualizacja"), {entryId, settling.first()});
    } else if (action != 0) {
        connection.ExecProc(QStringLiteral("kp_RozliczZapisUsun"), {entryId});
    } else if (settled && !settling.isEmpty()) {
        auto rows = connection.Query(QStringLiteral("select ID from KP_ROZRACHUNEK where ID_ZAPISU = :id and "
                                                    "coalesce(MP90, 0) = 0"),
                                     {{QStringLiteral("id"), entryId}});
        QList<int> ids;
        for (; rows && !rows->AtEnd(); rows->Next())
            ids << rows->Value(0).toInt();
        for (int id : ids)
            dormo::database::RefreshSettlement(connection, id);
    }
}

// A question whose "Tak" adds codes to the entry's; either answer goes on.
static Verdict offerCodes(const QString& question, const QString& codes)
{
    Verdict verdict{Box::Own, question};
    verdict.Ask = [question, codes](TFZapisKPVat& f) {
        if (MsgBox(question, QStringLiteral("Pytanie"), MB_YESNO | MB_ICONQUESTION) == IDYES)
            f.UstalRodzTransHandl->ZmienKody(codes, QString(), u' ');
        return true;
    };
    return verdict;
}

// Check 2: a margin sale carries the company's margin code.
Outcome MarginSaleCode(const PartyView& v)
{
    if (v.Direction != 1 || !v.MarginSale || v.HasMarginCode)
        return std::nullopt;
    return offerCodes(QStringLiteral("Zapisy typu VAT marża powinny zgodnie z ustawieniami firmy zawierać kod "
                                     "transakcji VAT \"") +
                          v.MarginCode + QStringLiteral("\".\nCzy uzupełnić brakujący kod?"),
                      v.MarginCode);
}

// Check 3: codes that do not suit the document's side and date are offered for removal.
Outcome ForeignCodes(const PartyView& v)
{
    const QString foreign =
        lookUp(QStringLiteral("kodów transakcji handlowych zapisu"), [&v] { return v.ForeignCodes(); });
    if (foreign.isEmpty())
        return std::nullopt;
    Verdict verdict{Box::Own};
    verdict.Ask = [foreign](TFZapisKPVat& f) {
        if (MsgBox(QStringLiteral("Na liście rodzajów transakcji handlowych znajdują się kody, które mogą nie być "
                                  "właściwe dla rodzaju tego dokumentu i daty księgowania (") +
                       foreign +
                       QStringLiteral(")\n.W przypadku dokumentu kasowego poprawność tych kodów może być uzależniona "
                                      "od daty/dat jego rozliczenia.\nCzy usunąć te kody z listy?"),
                   QStringLiteral("Pytanie"), MB_YESNO | MB_ICONQUESTION) == IDYES)
            f.UstalRodzTransHandl->UsunKody(foreign, u' ');
        return true;
    };
    return verdict;
}

// Check 4: a sale carries the codes of its contractor.
Outcome ContractorCodes(const PartyView& v)
{
    if (v.Direction != 1 || v.HasPartyCodes)
        return std::nullopt;
    return offerCodes(QStringLiteral("Nie wszystkie kody transakcji handlowych przypisane do kontrahenta znajdują się "
                                     "polu rodzaju transakcji handlowych zapisu.\nCzy uzupełnić brakujące kody?"),
                      v.PartyCodes);
}

// Check 7: a foreign-currency entry needs its rates.
Outcome ExchangeRates(const PartyView& v)
{
    // No currency chosen is the base currency: the entry has no foreign rates to check.
    if (v.Currency.isEmpty() || v.Currency == QLatin1String("PLN"))
        return std::nullopt;
    if (v.ImmediateForeign) {
        if (v.SettlementRateMissing)
            return refusal(QStringLiteral("Wartość kursu rozliczenia przy odbiorze nie może być zerowa!"));
        if (v.SettlementRateUnity)
            return Verdict{Box::Question,
                           QStringLiteral("Wartość kursu rozliczenia oraz przelicznik są równe jeden!\nCzy kontynować?")};
    }
    if (v.PitRateMissing)
        return refusal(QStringLiteral("Wartość kursu waluty dla podatku PIT jest zerowa!"));
    if (v.VatRateMissing)
        return refusal(QStringLiteral("Wartość kursu waluty dla podatku VAT jest zerowa!"));
    return std::nullopt;
}

// Check 12: from 2013 a purchase to be settled needs a contractor of the list, or the unpaid
// part of it cannot be followed.
Outcome PurchaseWithoutContractor(const PartyView& v)
{
    if (v.PartyId != 0 || v.NotSettled || v.Direction != 2 || v.Booking.year() < 2013)
        return std::nullopt;
    Verdict verdict{Box::Own};
    verdict.Ask = [](TFZapisKPVat& f) {
        const QString details = BuildXamlMessage(
            QStringLiteral(
                "Wyjaśnienie konieczności wskazania Kontrahenta z kartoteki|\tW związku z wprowadzeniem od stycznia "
                "2013 nowelizacji ustawy o podatku dochodowym od osób fizycznych, w przypadku nieuregulowania "
                "należności za dokument zakupu, należy zgodnie z art. 24 d ustawy, po określonym w nim terminie "
                "dokonać obniżenia kosztów uzyskania przychodu o niezapłaconą sprzedawcy kwotę.\r\n\tAby móc "
                "kontrolować na bieżąco stan rozliczenia należności za dokument zakupu należy szczególnie precyzyjnie "
                "prowadzić rozrachunki danego dokumentu, to znaczy rejestrować wszelkie operacje zapłaty dotyczące "
                "tego dokumentu, z uwzględnieniem dat ich rzeczywistego przeprowadzenia.\r\n\tKontrola rozrachunków w "
                "programie jest możliwa tylko wtedy, kiedy do dokumentu zostanie przypisany kontrahent, i <Run "
                "Foreground =\"RED\"> musi to być koniecznie kontrahent z kartoteki kontrahentów </Run>"),
            0);
        const int answer = ShowTaskDialog(
            MB_ICONQUESTION, TDCBF_YES_BUTTON | TDCBF_NO_BUTTON,
            QStringLiteral("Jeśli dokument ma być rozliczany, należy wskazać kontrahenta z kartoteki kontrahentów. W "
                           "przeciwnym razie założenie rozrachunków nie będzie możliwe. \r\nCzy kontynuować zapisanie "
                           "dokumentu?"),
            QStringLiteral("Uwaga"), QStringLiteral("Nie wybrano kontrahenta z kartoteki kontrahentów!"),
            QStringLiteral("Powiedz mi więcej"), details);
        if (answer == IDYES)
            return true;
        f.Zakladki->setCurrentWidget(f.TabPodstawowe);
        // The contractor button: the frame opens the list, then the form takes the choice.
        f.FrKontrahent->BKontrahent->click();
        return false;
    };
    return verdict;
}

// Check 19: the internal document that booked the entry under art. 24d keeps its own amount, so a
// changed entry no longer matches it; the user has to mean it.
Outcome WriteOffAmountChanged(const PartyView& v)
{
    if (!v.WriteOffDiffers ||
        !lookUp(QStringLiteral("kwoty dowodu wewnętrznego art. 24d"), [&] { return v.WriteOffDiffers(); }))
        return std::nullopt;
    Verdict verdict{Box::Own};
    verdict.Ask = [](TFZapisKPVat&) {
        const int answer = ShowMessageDialog(
            MB_ICONWARNING, TDCBF_YES_BUTTON | TDCBF_NO_BUTTON,
            QStringLiteral("Zapis jest konsekwencją przepisu zawartego w ") + QStringLiteral(" art 24d PDOF ") +
                QStringLiteral(
                    " i jest powiązany z zaksięgowanym dowodem wewnętrznym. \r\n\r\nZmiana wartości zapisu "
                    "spowoduje powstawanie rozbieżności w bazie danych skutkujące nieprawidłowym naliczaniem "
                    "podatku dochodowego udziałowców, gdyż kwota dowodu wewnętrznego nie zostanie automatycznie "
                    "skorygowana.\r\n\r\nDodatkowo zmiana ta nie będzie wykrywana przez mechanizm sprawdzający "
                    "konieczność uruchomienia procedur związanych z art. 24 ustawy PDOF"),
            QStringLiteral("Uwaga"),
            QStringLiteral("Kwoty dokumentu wyksięgowującego zaległe należności, który zaksięgowany został w "
                           "związku z obowiązywaniem art 24d. ustawy PDOF nie powinno się zmieniać !\nCzy "
                           "na pewno chcesz zapisać ?"));
        return answer == IDYES;
    };
    return verdict;
}

// Check 20: advances and final invoices are settled against each other through the contractor.
Outcome AdvanceWithoutContractor(const PartyView& v)
{
    if ((!v.Advance && !v.FinalInvoice) || v.PartyId != 0)
        return std::nullopt;
    return refusal(QStringLiteral(
        "Faktury zaliczkowe i końcowe muszą mieć przypisanych kontrahentów z kartoteki kontrahentów"));
}

// Check 21: the amount for settlement is neither the net nor the gross.
Outcome OtherSettlementKind(const PartyView& v)
{
    if (v.SettlementKind != 2)
        return std::nullopt;
    return Verdict{Box::Question, QStringLiteral("Wybrany rodzaj kwoty do rozliczenia nie jest ani kwotą netto ani "
                                                 "brutto.\nCzy zapisać?")};
}

// Check 23: a VAT document names the other side.
Outcome SellerData(const PartyView& v)
{
    if (!v.PartyNameOrAddressEmpty || v.ReceiptsReport || v.VatType == 0)
        return std::nullopt;
    if (v.Direction == 1) {
        Verdict verdict{Box::Notice};
        verdict.Notice = 8;
        return verdict;
    }
    if (v.Direction != 2)
        return std::nullopt;
    Verdict verdict{Box::Own};
    verdict.Ask = [](TFZapisKPVat&) {
        MsgBoxAlert(QStringLiteral("Dokument zakupu musi mieć wskazanego sprzedawcę"));
        return false;
    };
    return verdict;
}

// Check 31: leaving a settled document out of settlement removes its settlement.
Outcome NotSettledOnSettledDocument(const PartyView& v)
{
    if (!v.Editing || !v.NotSettled || settlingDocuments(v) == 0)
        return std::nullopt;
    return settlementDecision(QStringLiteral("Użycie opcji 'Nie podlega rozliczaniu'"),
                              QStringLiteral("Ten dokument został rozliczony. Użycie opcji 'Nie podlega rozliczaniu' "
                                             "spowoduje usunięcie rozrachunków."),
                              false);
}

// Check 32: the value of a document with art. 24d write-offs or booked depreciation stays.
Outcome ValueWithWriteOffs(const PartyView& v)
{
    if (!v.Editing || !v.WriteOffRecords ||
        !amountDiffers(v, v.AsLoaded->SettlementAmount, v.AsLoaded->SettlementAmountWal) ||
        !lookUp(QStringLiteral("zapisów art. 24d dokumentu"), [&] { return v.WriteOffRecords(); }))
        return std::nullopt;
    return refusal(QStringLiteral("Do tego dokumentu utworzono zapisy usuwające z kosztów niezapłaconą jego część, "
                                  "bądź też jest on powiązany ze środkiem trwałym, posiadającym już zaksięgowane "
                                  "raty amortyzacyjne wobec czego nie można zmieniać jego wartości. "));
}

bool SettlementBasisChanged(const PartyView& v)
{
    const TZapisKPVatBack& was = *v.AsLoaded;
    const bool typeDiffers = !v.RegisterEntry && v.VatType != was.VatType;
    return v.DaysToPay != was.DaysToPay || v.Direction != was.Direction || typeDiffers ||
           amountDiffers(v, was.SettlementAmount, was.SettlementAmountWal) || partyDiffers(v) ||
           v.PaymentDate != was.PaymentDate || differs(v.SettlementRate, was.SettlementRate) ||
           v.SettlementMultiplier != was.SettlementRateMultiplier;
}

// Check 33: a document settled at once by one document follows its changes when the user says so.
Outcome ImmediateSettlementChanged(const PartyView& v)
{
    if (!v.Editing || !(v.Settled || v.SettledByFinance) || v.AsLoaded->DaysToPay != 0)
        return std::nullopt;
    if (!SettlementBasisChanged(v) || settlingDocuments(v) != 1)
        return std::nullopt;
    return settlementDecision(QStringLiteral("Aktualizacja rozliczenia"),
                              QStringLiteral("Dokonano zmiany parametrów mających wpływ na rozliczenie dokumentu.\r\n"
                                             "Można zaktualizować lub usunąć rozliczenie lub anulować zatwierdzenie "
                                             "tego dokumentu."),
                              true);
}

// Check 34: a document with a payment term keeps what its settlements rest on.
Outcome SettledDocumentChanged(const PartyView& v)
{
    // A document settled against a financial document is held whatever its payment term.
    if (!v.Editing || !(v.Settled || v.SettledByFinance) || (v.AsLoaded->DaysToPay == 0 && !v.SettledByFinance))
        return std::nullopt;
    const TZapisKPVatBack& was = *v.AsLoaded;
    const bool termToZero = v.DaysToPay == 0 && !v.SettledByFinance;
    const bool kind = v.Direction != was.Direction || (!v.RegisterEntry && v.VatType != was.VatType);
    const bool amounts = !v.RegisterEntry && amountDiffers(v, was.Value, was.ValueWal);
    const bool value = amountDiffers(v, was.SettlementAmount, was.SettlementAmountWal);
    const bool party = partyDiffers(v);
    if (!(termToZero || kind || amounts || value || party) ||
        (!v.SettledByFinance && settlingDocuments(v) == 0))
        return std::nullopt;
    if (termToZero)
        return refusal(QStringLiteral("Ten dokument został rozliczony i nie można ustawić terminu płatności na 0 dni"),
                       [](TFZapisKPVat& f) -> QWidget* { return f.Rozliczenie->DniDoZaplatyEdit; });
    if (kind)
        return refusal(QStringLiteral("Ten dokument został rozliczony i nie można zmienić jego charakteru"));
    if (amounts)
        return refusal(QStringLiteral("Ten dokument został rozliczony i nie można zmieniać jego kwot"));
    if (value)
        return Verdict{Box::Refusal, QStringLiteral("Ten dokument został rozliczony i nie można zmienić jego wartości")};
    return Verdict{Box::Refusal, QStringLiteral("Ten dokument został rozliczony i nie można zmienić kontrahenta")};
}

// Check 42: a small taxpayer settles every VAT document (a correction aside).
Outcome SmallTaxpayerSettlement(const PartyView& v)
{
    if (!v.SmallTaxpayer || !v.NotSettled || v.VatType == 0 || v.CorrectingChosen)
        return std::nullopt;
    return refusal(QStringLiteral("Firma jest małym podatnikiem i dokumenty VAT muszą być rozliczane"),
                   [](TFZapisKPVat& f) -> QWidget* { return f.Rozliczenie->FocusableControl(); });
}

// Check 43: a small taxpayer's sale is an MP invoice; the box is ticked for the user.
Outcome SmallTaxpayerSale(const PartyView& v)
{
    if (!v.SmallTaxpayer || v.Direction != 1 || v.CashVat || v.VatType == 0)
        return std::nullopt;
    Verdict verdict = refusal(QStringLiteral("Firma jest małym podatnikiem i dokument musi być fakturą MP"),
                              [](TFZapisKPVat& f) -> QWidget* { return f.CMP; });
    verdict.Now = [](TFZapisKPVat& f) { f.CMP->setChecked(true); };
    return verdict;
}

// Check 44: only a small taxpayer issues MP invoices.
Outcome NoSmallTaxpayerSale(const PartyView& v)
{
    if (v.SmallTaxpayer || v.Direction != 1 || !v.CashVat || v.VatType == 0)
        return std::nullopt;
    return refusal(QStringLiteral("Firma nie jest małym podatnikiem i dokument nie może być fakturą MP"),
                   [](TFZapisKPVat& f) -> QWidget* { return f.CMP; });
}

// Check 45: WDT and WNT only with an EU contractor.
Outcome IntraCommunityParty(const PartyView& v)
{
    if ((v.VatType != 2 && v.VatType != 5) || v.EuParty)
        return std::nullopt;
    return refusal(QStringLiteral("Kontrahent musi być kontrahentem UE, żeby dokonać transakcji wewnątrzunijnej!"),
                   [](TFZapisKPVat& f) -> QWidget* { return f.FrKontrahent; });
}

// Check 47: typed tax rates may be kept in the rate tables.
Outcome StoreTypedRates(const PartyView&)
{
    Verdict verdict{Box::Act};
    verdict.Now = [](TFZapisKPVat& f) { f.KursyWalut->OfferToStoreRates(); };
    return verdict;
}

// Check 48: a correction is not settled on its own.
Outcome CorrectionNotSettled(const PartyView& v)
{
    if (!v.CorrectingChosen || v.NotSettled)
        return std::nullopt;
    Verdict verdict{Box::Notice};
    verdict.Notice = 10;
    verdict.OnYes = [](TFZapisKPVat& f) { f.Rozliczenie->SetNotSettled(true); };
    return verdict;
}

// Check 55: a related contractor's document is not under cash-basis income tax.
Outcome CashPitRelatedParty(const PartyView& v)
{
    if (!v.PitCash || v.PartyId == 0 || !relatedForCashPit(v))
        return std::nullopt;
    return Verdict{Box::Warning,
                   QStringLiteral("Kontrahent w dacie dokumentu ma status powiązanego z firmą w sensie przepisów o PIT "
                                  "kasowym.\r\nTaki dokument nie może podlegać PIT kasowemu."),
                   0, basicTab, cashPitBox};
}

// Check 56: in a company on the cash basis an unrelated contractor's document is under it.
Outcome CashPitRequired(const PartyView& v)
{
    if (v.PitCash || v.PartyId == 0 || relatedForCashPit(v) || !companyOnCashPit(*v.Db, v.Booking))
        return std::nullopt;
    return Verdict{Box::Warning,
                   QStringLiteral("Kontrahent w dacie dokumentu nie ma statusu powiązanego z firmą w sensie przepisów o "
                                  "PIT kasowym a firma rozlicza podatek dochodowy kasowo.\r\nTaki dokument musi "
                                  "podlegać PIT kasowemu."),
                   0, basicTab, cashPitBox};
}

// Check 57: only a company on the cash basis marks documents so; the mark is taken off.
Outcome CashPitCompany(const PartyView& v)
{
    if (!v.PitCash || companyOnCashPit(*v.Db, v.Booking))
        return std::nullopt;
    Verdict verdict{Box::Warning,
                    QStringLiteral("Firma nie rozlicza podatku dochodowego kasowo, znacznik \"PIT Kasowy\" nie może "
                                   "być zaznaczony"),
                    0, basicTab};
    verdict.Now = [](TFZapisKPVat& f) { f.cbPITKasowy->setChecked(false); };
    return verdict;
}

// Check 58: a document under cash-basis income tax is settled.
Outcome CashPitNotAllowed(const PartyView& v)
{
    if (v.Booking.year() < MinYearPITKasowy() || v.CorrectingChosen || !v.PitCash || !v.NotSettled)
        return std::nullopt;
    return Verdict{Box::Warning,
                   QStringLiteral("Dokument podlegający PIT Kasowemu nie może mieć zaznaczonej opcji \"Nie podlega "
                                  "rozliczaniu\""),
                   0, basicTab, [](TFZapisKPVat& f) -> QWidget* { return f.Rozliczenie->NieRozliczanyCheckbox; }};
}

} // namespace EntryChecks

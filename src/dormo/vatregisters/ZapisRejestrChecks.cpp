// The VAT entry form's OK: the entry is judged against the law and the company's settings in a
// fixed order. Each step answers what to ask or refuse; one runner shows the box, makes the
// correction the step asks for and, when the save stops, leaves the form open where the user
// must look. "Zapisz" and "Zapisz do bufora" run the same steps. A look-up that fails is never
// read as "nothing found": it raises and the save stops. The checks whose logic is the ledger
// form's call the ledger's code (EntryChecks).
#include "dormo/vatregisters/ZapisRejestr.h"

#include <functional>
#include <optional>

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTabWidget>
#include <QToolButton>

#include "dormo/access/GlobalSpecific.h"
#include "dormo/bookkeeping/DeductionKinds.h"
#include "dormo/bookkeeping/VatSettlement.h"
#include "dormo/contractors/FrKontrahent.h"
#include "dormo/core/Globals.h"
#include "dormo/currencies/KursWalutyEdycja.h"
#include "dormo/currencies/KursWalutyZDataEdycja.h"
#include "dormo/currencies/KwotaWWalucie.h"
#include "dormo/currencies/WyborWaluty.h"
#include "dormo/finance/WyborKwotyIJejRodzaju.h"
#include "dormo/finance/WyborRozliczenia.h"
#include "dormo/framework/InboxLink.h"
#include "dormo/framework/MonthYearCombo.h"
#include "dormo/framework/TaskDialog.h"
#include "dormo/framework/WybierzWydruk.h"
#include "dormo/ledger/Links.h"
#include "dormo/ledger/ZapisKPVat.h"
#include "dormo/ledger/ZapisKPVatChecks.h"
#include "dormo/periods/OptionalMessages.h"
#include "dormo/periods/PeriodLocks.h"
#include "dormo/vatcodes/UstalRodzTransHandl.h"
#include "dormo/vatentry/KSeFEdycja.h"
#include "dormo/vatentry/WyborKwotGlownych.h"
#include "dormo/vatentry/WyborTypuVATIOpcji.h"
#include "dormo/vatentry/WyborVATMarza.h"
#include "dormo/vatrates/StawkiVATPL.h"
#include "dormo/vatrates/StawkiVATUE.h"
#include "dormo/vatrates/WyborStawkiVATUE.h"
#include "dormo/vatregisters/LiniaVATPelna.h"
#include "platform/base/MsgBox.h"
#include "platform/db/ADOConnection.h"
#include "platform/db/ADODataSet.h"
#include "platform/quenta/EQuenta.h"
#include "platform/tools/AlgoTools.h"

namespace {

using EntryChecks::Box;
using EntryChecks::lookUp;

struct Step
{
    Box Kind = Box::Refusal;
    QString Text;
    int Notice = 0;
    QWidget* Tab = nullptr;
    QWidget* Control = nullptr;
    // Made before the box is shown, after "Tak" or OK, and after "Nie" or "Anuluj".
    std::function<void()> Now;
    std::function<void()> OnYes;
    std::function<void()> OnNo;
    // "Nie" lets the save go on (after OnNo).
    bool NoGoesOn = false;
    // The dialog of a Box::Own step: true goes on.
    std::function<bool()> Ask;
};
using Outcome = std::optional<Step>;

const QDate kJuly2015(2015, 7, 1);
const QDate kYear2022(2022, 1, 1);
const QDate kKSeFObligation(2026, 2, 1);

bool purchaseType(int type) { return type == 4 || type == 5 || type == 6 || type == 7 || type == 9 || type == 11; }

QDate lastDayOfMonth(const QDate& day) { return QDate(day.year(), day.month(), day.daysInMonth()); }

// The steps, over the form and the locked months of this run.
class Steps
{
public:
    Steps(TFZapisRejestr& form, TADOConnection& db, const QList<int>& locked) : f(form), db(db), locked(locked) {}

    // What the counterparty and currency checks of the ledger form read, from this form.
    EntryChecks::PartyView party() const
    {
        EntryChecks::PartyView v;
        v.Db = &db;
        v.Direction = f.GetDirection();
        v.VatType = f.GetVatType();
        v.PartyId = f.FrKontrahent->GetPartyId();
        v.EuParty = f.FrKontrahent->EuContractor;
        EntryChecks::ReadSettlement(v, *f.RozliczenieZLista);
        v.PartyKind = QString(QChar::fromLatin1(f.FrKontrahent->PartyKind));
        v.SettlementAmount = f.KwotaRozrachunku->Kwota->GetKwotaWWalucieBazowej();
        v.SettlementAmountWal = f.KwotaRozrachunku->Kwota->GetKwotaWWalucieObcej();
        v.Currency = f.KursyWalut->GetCurrency();
        v.PitRateMissing = f.KursyWalut->KursPIT->IsRateMissing();
        v.VatRateMissing = f.KursyWalut->KursVAT->IsRateMissing();
        v.MarginSale = f.VATMarza->IsMarginSale();
        EntryChecks::ReadCodes(v, *f.UstalRodzTransHandl, *f.FrKontrahent);
        return v;
    }

    // A question of the ledger's code check whose "Tak" adds the codes; either answer goes on.
    Outcome codes(EntryChecks::Outcome (*check)(const EntryChecks::PartyView&), bool margin)
    {
        const EntryChecks::PartyView v = party();
        const EntryChecks::Outcome verdict = check(v);
        if (!verdict)
            return std::nullopt;
        Step step{Box::Question, verdict->Text};
        const QString add = margin ? v.MarginCode : v.PartyCodes;
        step.OnYes = [this, add] { f.UstalRodzTransHandl->ZmienKody(add, QString(), u' '); };
        step.NoGoesOn = true;
        return step;
    }

    // A document dated in a suspension of the business: the user may go on.
    Outcome suspension()
    {
        const int direction = f.GetDirection();
        if ((direction != 1 && direction != 2) ||
            !EntryChecks::InSuspension(db, TAktualnaFirma::ID, f.GetDocumentDate()))
            return std::nullopt;
        return Step{Box::Question, QStringLiteral("Data dokumentu przypada na okres zawieszenia działalności.\nCzy "
                                                  "kontynuować zapisanie dokumentu?")};
    }
    // The margin procedure code of a margin sale (a sale only: the ledger's check reads the direction).
    Outcome marginCode() { return codes(EntryChecks::MarginSaleCode, true); }
    // A purchase also takes its contractor's codes.
    Outcome contractorCodes()
    {
        const EntryChecks::PartyView v = party();
        if (v.HasPartyCodes)
            return std::nullopt;
        EntryChecks::PartyView asSale = v;
        asSale.Direction = 1;
        const EntryChecks::Outcome verdict = EntryChecks::ContractorCodes(asSale);
        if (!verdict)
            return std::nullopt;
        Step step{Box::Question, verdict->Text};
        step.OnYes = [this, add = v.PartyCodes] { f.UstalRodzTransHandl->ZmienKody(add, QString(), u' '); };
        step.NoGoesOn = true;
        return step;
    }
    // A margin purchase should be at the rate "NP".
    Outcome marginPurchaseRate()
    {
        const TStawkaVATPL* rate = f.KwotaGlowna->GetVatRate();
        // Without a rate the check that a rate is chosen refuses where the rate group is shown;
        // nothing to ask here.
        if (f.GetDirection() != 2 || !f.VATMarza->IsMarginPurchase() || !rate || rate->Indeks == 13)
            return std::nullopt;
        return Step{Box::Question, QStringLiteral("Dla zakupów VAT marża powinna być wybrana stawka 'NP'! W przeciwnym "
                                                  "razie plik JPK może nie zostać poprawnie utworzony.\nCzy kontynować?")};
    }
    // 5a–5d
    Outcome rates()
    {
        const EntryChecks::Outcome verdict = EntryChecks::ExchangeRates(party());
        if (!verdict)
            return std::nullopt;
        return Step{verdict->Kind, verdict->Text, 0, f.TabPodstawowe};
    }
    // A purchase with neither a deduction month nor the deduction by settlement: an optional notice.
    Outcome deductionMonthNotice()
    {
        if (f.GetVatType() == 0 || !f.pnOdliczenieWgRozrach->isHidden() ||
            f.CMiesiacOdliczeniaFr->cbOkreslony->isChecked() || PobierzKodOdliczeniaVAT(f.COdliczenieVAT) >= 400 ||
            f.GetDirection() != 2)
            return std::nullopt;
        Step step{Box::Notice};
        step.Notice = 1;
        step.Tab = f.TabPodstawowe;
        return step;
    }
    // A document with VAT but an undetermined tax point: an optional notice.
    Outcome vatDateNotice()
    {
        if (f.GetVatType() == 0 || f.cbDataNaliczeniaVAT->isHidden() || f.cbDataNaliczeniaVAT->isChecked())
            return std::nullopt;
        Step step{Box::Notice};
        step.Notice = 2;
        step.Tab = f.TabPodstawowe;
        return step;
    }
    // Neither the new nor the stored date may lie in a locked month.
    Outcome lockedPeriods()
    {
        const auto day = [](const QDate& d) { return d.isValid() ? TDateTime(d) : TDateTime(); };
        const TZapisKPVatBack was = f.Mode == 1 ? TZapisKPVatBack{} : f.FBack;
        try {
            if (f.GetDirection() == 1) {
                CheckDateChangeAllowed(locked, day(f.GetDataNaliczeniaVAT()), day(was.VatDate));
            } else if (f.GetDirection() == 2) {
                if (!f.CMP->isChecked())
                    CheckDateChangeAllowed(locked, day(f.GetDataOtrzymania()), day(was.ReceiptDate));
                if (!f.FSmallTaxpayer) {
                    const TDateTime month = f.CMiesiacOdliczeniaFr->GetDate();
                    CheckDateChangeAllowed(locked, month, day(was.DeductionMonth));
                }
            }
        } catch (const EQuenta& e) {
            return Step{Box::Refusal, e.Message};
        }
        return std::nullopt;
    }
    // The VAT group needs its rate, the WSTO group its EU rate.
    Outcome rateChosen()
    {
        const int type = f.GetVatType();
        if (f.KwotaGlowna->IsVatGroup() && !f.KwotaGlowna->GetVatRate() && type != 2 && type != 3 && type != 8)
            return Step{Box::Refusal, QStringLiteral("Musisz wybrać stawkę VAT!"), 0, f.TabPodstawowe,
                        f.KwotaGlowna->StawkaVATComboBox};
        if (f.KwotaGlowna->IsWstoGroup() && !f.KwotaGlowna->GetWstoRate())
            return Step{Box::Refusal, QStringLiteral("Musisz wybrać stawkę VAT!"), 0, f.TabPodstawowe,
                        f.KwotaGlowna->WyborStawkiVATUE->StawkaVATComboBox};
        return std::nullopt;
    }
    // A deduction month before the month of receipt is asked about.
    Outcome deductionBeforeReceipt()
    {
        if (f.GetDirection() != 2 || !f.CMiesiacOdliczeniaFr->cbOkreslony->isChecked() || f.CMP->isChecked())
            return std::nullopt;
        const TDateTime month = f.CMiesiacOdliczeniaFr->GetDate();
        const QDate receipt = f.GetDataOtrzymania();
        if (month.IsEmpty() || !receipt.isValid() || lastDayOfMonth(month.Date()) >= lastDayOfMonth(receipt))
            return std::nullopt;
        return Step{Box::Question,
                    QStringLiteral("Data odliczenia jest wcześniejsza niż data otrzymania dokumentu.\nCzy kontynuować?")};
    }
    // A VAT type must be chosen.
    Outcome vatTypeChosen()
    {
        if (f.GetVatType() != -1)
            return std::nullopt;
        return Step{Box::Refusal, QStringLiteral("Nie wybrano typu VAT"), 0, f.TabPodstawowe, f.TypVAT->FocusableControl()};
    }
    // The alert, then the contractors' list; the OK stops whatever the user chose there.
    Outcome partyToSettle()
    {
        if (f.FrKontrahent->GetPartyId() != 0 || f.RozliczenieZLista->GetNotSettled() || f.FOperacjaZPoziomuKsiegi != 0)
            return std::nullopt;
        Step step{Box::Stop};
        step.Now = [this] {
            MsgBoxAlert(QStringLiteral(
                "Jeśli dokument ma być rozliczany, należy wskazać kontrahenta z kartoteki kontrahentów."));
            f.Zakladki->setCurrentWidget(f.TabPodstawowe);
            f.FrKontrahent->BKontrahentClick();
        };
        return step;
    }
    // Domestic reverse charge ("OO") is sold only to active VAT payers.
    Outcome reverseCharge()
    {
        const TStawkaVATPL* rate = f.KwotaGlowna->GetVatRate();
        if (f.GetDirection() != 1 || !rate || rate->Indeks != 15 || f.GetDataWystawienia() < kJuly2015 ||
            EntryChecks::ActiveVatPayer(db, f.FrKontrahent->GetPartyId()))
            return std::nullopt;
        return Step{Box::Question,
                    QStringLiteral("Sprzedaż z odwrotnym obciążeniem VAT w obrocie krajowym (stawka oznaczona jako "
                                   "\"OO\") \r\ndozwolona jest wyłącznie dla nabywców, będących czynnymi podatnikami "
                                   "VAT.\nCzy chcesz kontynuować?")};
    }
    // The counterparty's name and address: a notice for a sale, a refusal for a purchase.
    Outcome sellerData()
    {
        if ((!f.FrKontrahent->ENazwa->text().trimmed().isEmpty() && !f.FrKontrahent->EAdres->text().trimmed().isEmpty()) ||
            f.wfcbParagonRO->isChecked() || f.GetVatType() == 0)
            return std::nullopt;
        if (f.GetDirection() == 1) {
            Step step{Box::Notice};
            step.Notice = 8;
            return step;
        }
        Step step{Box::Stop};
        step.Now = [] { MsgBoxAlert(QStringLiteral("Dokument zakupu musi mieć wskazanego sprzedawcę")); };
        return step;
    }
    // The entry is the purchase of a fixed asset's operation and its net is no longer the one it
    // was opened with. "Tak" carries the new net into the asset when the entry is saved (inside
    // the save's transaction, so a save that fails changes nothing); either answer goes on.
    Outcome linkedAssetNet()
    {
        if (f.FRodzajOperacjiSTPowiazanego == 0 || f.FIDOperacjiSTPowiazanego == 0)
            return std::nullopt;
        const double net = TAlgoTools::Round(f.KwotaGlowna->VAT->GetNettoWWalucieBazowej(), 0.01);
        if (net == TAlgoTools::Round(f.FBack.NetValue, 0.01))
            return std::nullopt;
        const QString name = lookUp(QStringLiteral("nazwy środka trwałego"), [&] {
            return db.Scalar(QStringLiteral("select NAZWA from KP_SRODEK_TRWALY where ID = :id"),
                             {{QStringLiteral("id"), f.FIDSTPowiazanego}})
                .toString();
        });
        Step step{Box::Own};
        step.Ask = [this, name] {
            const int answer = TaskMessageBox(
                32,
                QStringLiteral("Zapisywany dokument powiązany jest ze środkiem trwałym \"") + name +
                    QStringLiteral("\". Zmiana kwoty tego dokumentu powinna zostać uwzględniona w operacjach "
                                   "związanych ze środkiem trwałym. \r\n\r\nCzy chcesz tę kwotę zmienić również w "
                                   "operacjach środka trwałego?\r\n\r\nJeśli wybierzesz \"TAK\" - zmieniona wartośc "
                                   "zostanie przeniesiona do operacji środka trwałego i konieczna będzie jego edycja oraz "
                                   "sprawdzenie, czy nie ma potrzeby utworzenia nowego planu amortyzacji.\r\n\r\nJeśli "
                                   "wybierzesz \"NIE\" - dokument zostanie zapisany, ale jego zmieniona wartośc nie "
                                   "zostanie przeniesiona do operacji środka trwałego"),
                QStringLiteral("Nastąpiła zmiana wartości dokumentu powiązanego ze środkiem trwałym"));
            f.m_carryNetToAsset = answer == IDYES;
            return true;
        };
        return step;
    }
    // "Nie" leaves the document out of settlement.
    Outcome zeroSettlement()
    {
        if (f.KwotaRozrachunku->Kwota->GetKwotaWWalucieBazowej() != 0 ||
            f.KwotaRozrachunku->Kwota->GetKwotaWWalucieObcej() != 0 || f.RozliczenieZLista->GetNotSettled())
            return std::nullopt;
        Step step{Box::Question,
                  QStringLiteral("Wartość dokumentu zerowa - nie będzie on rozliczany\nCzy na pewno chcesz zapisać?"), 0,
                  f.TabPodstawowe, f.KwotaGlowna->FocusableControl()};
        step.OnNo = [this] { f.RozliczenieZLista->SetNotSettled(true); };
        return step;
    }
    // An edited entry that financial documents settle. The user decides what becomes of its
    // settlement, or the changes its settlements rest on are refused.
    Outcome settledNotSettled() { return settled(EntryChecks::NotSettledOnSettledDocument); }
    Outcome settledChanged() { return settled(EntryChecks::ImmediateSettlementChanged); }
    Outcome settledKept() { return settled(EntryChecks::SettledDocumentChanged); }

    Outcome settled(EntryChecks::Outcome (*check)(const EntryChecks::PartyView&))
    {
        // "Usuń" or "Aktualizuj" given in this run ends the step.
        if (f.Mode != 2 || f.FSettlementDecision != 0)
            return std::nullopt;
        const TZapisKPVatBack& was = f.FBack;
        EntryChecks::PartyView v = loadedParty(was);
        if (!settledByFinance)
            settledByFinance = lookUp(QStringLiteral("rozliczenia dokumentu dokumentami finansowymi"),
                                      [&] { return Dormos::CzyDokumentMa(21, v.Id, &db) != 0; });
        v.SettledByFinance = *settledByFinance;

        const EntryChecks::Outcome verdict = check(v);
        if (!verdict)
            return std::nullopt;
        if (verdict->Kind == Box::Refusal)
            return Step{Box::Refusal, verdict->Text, 0, f.TabPlatnosci};
        Step step{Box::Own, verdict->Text};
        step.Ask = [this, heading = verdict->Heading, text = verdict->Text, update = verdict->WithUpdate] {
            f.FSettlementDecision = EntryChecks::AskSettlementDecision(heading, text, update);
            return f.FSettlementDecision != 2;
        };
        return step;
    }
    EntryChecks::PartyView loadedParty(const TZapisKPVatBack& was)
    {
        EntryChecks::PartyView v = party();
        v.AsLoaded = &was;
        v.Editing = true;
        v.RegisterEntry = true;
        v.Id = f.GetObjectID();
        return v;
    }
    // Another document of the company with the same number in the year.
    Outcome duplicateNumber()
    {
        if (f.FIDDokumentuNadrzednego != 0 || f.FSplitDone)
            return std::nullopt;
        const int year = f.GetDataWystawienia().year();
        QVariantMap values{{QStringLiteral("firma"), TAktualnaFirma::ID},
                           {QStringLiteral("numer"), f.ENumerDowodu->text()},
                           {QStringLiteral("id"), f.GetObjectID()},
                           {QStringLiteral("od"), QDate(year, 1, 1).toString(Qt::ISODate)},
                           {QStringLiteral("do"), QDate(year + 1, 1, 1).toString(Qt::ISODate)}};
        QString sql;
        if (f.GetDirection() == 2) {
            sql = QStringLiteral("select ID from KP_ZAPIS where ID_FIRMY = :firma and NR_DOKUMENTU = :numer and "
                                 "ID_KONTRAHENTA = :kontrahent and DATA_WYSTAWIENIA_FAKTURY >= :od and "
                                 "DATA_WYSTAWIENIA_FAKTURY < :do and coalesce(IDDokumentuNadrzednego, 0) = 0 and "
                                 "ID <> :id limit 1");
            values.insert(QStringLiteral("kontrahent"), f.FrKontrahent->GetPartyId());
        } else {
            sql = QStringLiteral("select ID from KP_ZAPIS where ID_FIRMY = :firma and NR_DOKUMENTU = :numer and "
                                 "KIERUNEK = 1 and DATA_ZAPISU >= :od and DATA_ZAPISU < :do and ID <> :id and "
                                 "coalesce(IDDokumentuNadrzednego, 0) = 0 and ID_REJESTRU_VAT <> 0 limit 1");
        }
        const bool found = lookUp(QStringLiteral("powtórzeń numeru dokumentu"), [&] {
            auto rows = db.Query(sql, values);
            return rows && !rows->AtEnd();
        });
        if (!found)
            return std::nullopt;
        return Step{Box::Question,
                    QStringLiteral("Dokument o takim numerze już istnieje w systemie!\nCzy na pewno chcesz zapisać?"),
                    0, f.TabPodstawowe, f.ENumerDowodu};
    }
    // The box is unticked before the refusal.
    Outcome smallTaxpayerSettles()
    {
        if (!f.FSmallTaxpayer || !f.RozliczenieZLista->GetNotSettled() || f.FOperacjaZPoziomuKsiegi != 0)
            return std::nullopt;
        Step step{Box::Refusal, QStringLiteral("Firma jest małym podatnikiem i dokumenty VAT muszą być rozliczane"), 0,
                  f.TabPlatnosci};
        step.Now = [this] { f.RozliczenieZLista->SetSettled(true); };
        step.Control = f.RozliczenieZLista->FocusableControl();
        return step;
    }
    // A small taxpayer's sale is a cash VAT invoice, any other company's is not.
    Outcome smallTaxpayerSale()
    {
        if (f.GetDirection() != 1)
            return std::nullopt;
        if (f.FSmallTaxpayer && !f.CMP->isChecked())
            return Step{Box::Refusal, QStringLiteral("Firma jest małym podatnikiem i dokument musi być fakturą MP")};
        if (!f.FSmallTaxpayer && f.CMP->isChecked())
            return Step{Box::Refusal, QStringLiteral("Firma nie jest małym podatnikiem i dokument nie może być fakturą MP")};
        return std::nullopt;
    }
    // A service abroad needs its name.
    Outcome serviceName()
    {
        if (!f.TypVAT->GetServices() || !f.EOpisUslugi->text().trimmed().isEmpty())
            return std::nullopt;
        Step step{Box::Question, QStringLiteral("Brak nazwy usługi świadczonej poza terytorium kraju.\nCzy na pewno "
                                                "chcesz zapisać?"),
                  0, f.TabPodstawowe};
        step.OnNo = [this] { f.pnNazwaUslugi->setVisible(true); };
        return step;
    }
    // Intra-Community trade needs a counterparty with an EU tax number.
    Outcome intraCommunityParty()
    {
        const EntryChecks::Outcome verdict = EntryChecks::IntraCommunityParty(party());
        if (!verdict)
            return std::nullopt;
        return Step{Box::Refusal, verdict->Text, 0, f.TabPodstawowe, f.FrKontrahent};
    }
    // A document dated outside the working month is asked about.
    Outcome outsideWorkingMonth()
    {
        QDate date;
        QString kind;
        if (!f.EData_Sprzedazy->isHidden()) {
            date = f.GetDataSprzedazy();
            kind = QStringLiteral("sprzedaży");
        } else if (!f.EDataOtrzymania->isHidden()) {
            date = f.GetDataOtrzymania();
            kind = QStringLiteral("otrzymania");
        } else if (f.cbDataNaliczeniaVAT->isChecked()) {
            date = f.GetDataNaliczeniaVAT();
            kind = QStringLiteral("powstania obowiązku podatkowego");
        }
        if (!date.isValid() || (date.year() == MiesiacAktualny.Rok && date.month() == MiesiacAktualny.Miesiac))
            return std::nullopt;
        return Step{Box::Question,
                    QStringLiteral("Dokument ma datę ") + kind +
                        QStringLiteral(" spoza aktualnego miesiąca!\nCzy na pewno chcesz zapisać?"),
                    0, f.TabPodstawowe};
    }
    // The corrected entry is kept whatever was found.
    Outcome originalDocument()
    {
        f.FIDPierwotnego = lookUp(QStringLiteral("dokumentu pierwotnego"), [&] { return f.FindOriginalDocument(); });
        if (f.FIDPierwotnego != -1)
            return std::nullopt;
        return Step{Box::Question,
                    QStringLiteral("Nie znaleziono dokumentu pierwotnego o takim numerze!\nCzy na pewno chcesz zapisać?"),
                    0, f.TabPodstawowe};
    }
    // An OSS correction without its original document leaves the declaration incomplete.
    Outcome correctionWithoutOriginal()
    {
        if (!f.BKorekta->isChecked() || f.TypVAT->GetWstoVariant() <= 0 || f.FIDPierwotnego != 0)
            return std::nullopt;
        return Step{Box::Question, QStringLiteral("Nie wskazano dokumentu pierwotnego - deklaracja VII-DO nie zostanie "
                                                  "wypełniona prawidłowo!\nCzy na pewno chcesz zapisać?")};
    }
    // A purchase needs its deduction kind.
    Outcome deductionKind()
    {
        if (!purchaseType(f.GetVatType()) || PobierzKodOdliczeniaVAT(f.COdliczenieVAT) >= 0)
            return std::nullopt;
        Step step{Box::Stop, {}, 0, f.TabPodstawowe, f.COdliczenieVAT};
        step.Now = [] { MsgBoxAlert(QStringLiteral("Nie wybrano typu odliczenia VAT")); };
        return step;
    }
    // An art. 89a correction of a sale names a document that is settled.
    Outcome sourceNotSettled()
    {
        if (f.cbNieDotyczyArt89->isChecked() || f.FIDVAT150 <= 0 || f.GetDataNaliczeniaVAT() < kYear2022 ||
            f.GetDirection() != 1 || f.KwotaGlowna->VAT->GetNettoWWalucieBazowej() >= 0)
            return std::nullopt;
        const bool settled = lookUp(QStringLiteral("rozliczania dokumentu źródłowego"), [&] {
            auto rows = db.Query(QStringLiteral("select 1 from KP_ZAPIS where ID = :id and coalesce(Nie_rozliczaj, 0) = 0"),
                                 {{QStringLiteral("id"), f.FIDVAT150}});
            return rows && !rows->AtEnd();
        });
        if (settled)
            return std::nullopt;
        return Step{Box::Refusal,
                    QStringLiteral("Dokument wskazany jako korygowany oznaczony jest jako niepodlegający rozliczeniu.\n"
                                   "Proszę oznaczyć go jako podlegający rozliczeniu. W przeciwnym razie zapisywany "
                                   "aktualnie dokument korekty\nspowoduje błąd walidacji podczas tworzenia pliku JPK_V7 "
                                   "z powodu braku wymaganych danych."),
                    0, f.TabPodstawowe, f.edNrZrodlowego};
    }
    // A position made from a ledger entry goes into the register its column and VAT kind fit;
    // without one the save stops (the chooser's alert, or the user's cancel, said why).
    Outcome subordinateRegister()
    {
        if (f.FIDDokumentuNadrzednego == 0)
            return std::nullopt;
        if (f.FOperacjaZPoziomuKsiegi != 0)
            f.FIDRejestruVATZapisu = f.ChooseSubordinateRegister();
        if (f.FIDRejestruVATZapisu != 0)
            return std::nullopt;
        return Step{Box::Stop};
    }
    // Rates typed by hand may be kept in the rate tables.
    Outcome storeRates()
    {
        Step step{Box::Act};
        step.Now = [this] { f.KursyWalut->OfferToStoreRates(); };
        return step;
    }
    // VAT groups answer "no" until the company's VAT groups are kept.
    Outcome vatGroup()
    {
        const TStawkaVATPL* rate = f.KwotaGlowna->GetVatRate();
        if (f.GetVatType() == 0 || (rate && rate->Indeks == 13) || !f.cbDataNaliczeniaVAT->isChecked() ||
            !TAktualnaFirma::GetCzyWGrupieVAT(f.FrKontrahent->GetPartyId(), f.GetDataNaliczeniaVAT()))
            return std::nullopt;
        return Step{Box::Question,
                    QStringLiteral("Firma wspólnie z wybranym kontrahentem jest w grupie VAT, a operacje pomiędzy "
                                   "członkami takiej grupy nie powinny podlegać opodatkowaniu VAT!\nCzy na pewno chcesz "
                                   "zapisać?")};
    }
    // The key data of a document imported from KSeF changed; "Tak" is not asked again.
    Outcome ksefKeyData()
    {
        if (f.Mode != 2 || f.KSeF->GetZrodloDanych() == 0 || f.FBack.KSeFModified)
            return std::nullopt;
        const TZapisKPVatBack& was = f.FBack;
        const bool changed = f.KSeF->CzyZmieniono() || EntryChecks::SettlementBasisChanged(loadedParty(was)) ||
                             f.GetVatType() != f.FLoadedVatType ||
                             f.GetDataNaliczeniaVAT() != f.FBack.VatDate ||
                             f.GetDataOtrzymania() != f.FBack.ReceiptDate;
        if (!changed)
            return std::nullopt;
        Step step{Box::Question, EntryChecks::kKSeFKeyDataQuestion};
        step.OnYes = [this] { f.FBack.KSeFModified = true; };
        return step;
    }
    // A new entry whose id is already taken cannot be saved.
    Outcome identifierCollision()
    {
        if (f.Mode != 1 || !EntryChecks::IdentifierCollides(db, f.GetObjectID()))
            return std::nullopt;
        return Step{Box::Refusal,
                    QStringLiteral("Uwaga: dokument nie może być wprowadzony do bazy z powodu naruszenia reguł "
                                   "unikalności jego identyfikatora. \r\n\r\nZamknij to okno, na oknie wprowadzania "
                                   "zapisu naciśnij 'Anuluj', otwórz panel funkcji kontrolno-naprawczych i uruchom "
                                   "polecenie \r\n'Przywracanie unikalności identyfikatorów zapisów', a następnie "
                                   "spróbuj wprowadzić niniejszy dokument raz jeszcze.")};
    }
    // A document with a KSeF number carries no marker saying it has none.
    Outcome ksefWithMarker()
    {
        if (f.KSeF->GetKSeFID().isEmpty() || !EntryChecks::HasKSeFMarker(f.UstalRodzTransHandl->GetKody()))
            return std::nullopt;
        return Step{Box::Warning, EntryChecks::kKSeFMarkerRefusal};
    }
    // The KSeF number is held by another entry of the company.
    Outcome ksefTaken()
    {
        const std::optional<QString> question = EntryChecks::KSeFNumberTaken(
            db, TAktualnaFirma::ID, f.KSeF->GetKSeFID(), f.GetObjectID(), f.FIDDokumentuNadrzednego);
        if (!question)
            return std::nullopt;
        return Step{Box::Question, *question};
    }
    // From the KSeF obligation on, a document with VAT needs its KSeF number or a marker of a
    // document outside KSeF.
    Outcome ksefObligation()
    {
        const QDate vatDate = f.GetDataNaliczeniaVAT();
        const QDate issued = f.GetDataWystawienia();
        if ((vatDate < kKSeFObligation && issued < kKSeFObligation) || f.TypVAT->GetOssType() > 0 ||
            f.GetVatType() <= 0 || !f.KSeF->GetKSeFID().isEmpty() ||
            EntryChecks::HasKSeFMarker(f.UstalRodzTransHandl->GetKody()))
            return std::nullopt;
        return Step{Box::Question,
                    QStringLiteral("Dokumenty z obowiązkiem VAT po 1 lutego 2026 muszą posiadać nr KSeF albo jeden ze "
                                   "znaczników rodzajów transakcji handlowych BFK, OFF, DI.\r\nCzy kontynuować?")};
    }
    // A badly formed KSeF number, receipt reference or address.
    Outcome ksefValid()
    {
        if (f.KSeF->CzyPoprawne())
            return std::nullopt;
        return Step{Box::Question, EntryChecks::kKSeFInvalidQuestion};
    }
    // A document does not change between VAT and OSS/IOSS in a register.
    Outcome registerKind()
    {
        if (!((f.GetVatType() == 0 && f.FLoadedVatType != 0) || (f.TypVAT->GetOssType() == 0 && f.FLoadedOssType != 0)))
            return std::nullopt;
        return Step{Box::Warning, QStringLiteral("Nie można zmieniać rodzaju dokumentu z VAT na OSS/IOSS lub odwrotnie "
                                                 "dodając/edytując dokument w konkretnym rejestrze.")};
    }

private:
    TFZapisRejestr& f;
    TADOConnection& db;
    const QList<int>& locked;
    // Read once per OK by the three checks of the settled flag against the settlement.
    std::optional<bool> settledByFinance;
};

using StepFn = Outcome (Steps::*)();
const StepFn kSteps[] = {
    &Steps::suspension,
    &Steps::marginCode,
    &Steps::contractorCodes,
    &Steps::marginPurchaseRate,
    &Steps::rates,
    &Steps::deductionMonthNotice,
    &Steps::vatDateNotice,
    &Steps::lockedPeriods,
    &Steps::rateChosen,
    &Steps::deductionBeforeReceipt,
    &Steps::vatTypeChosen,
    &Steps::partyToSettle,
    &Steps::reverseCharge,
    &Steps::sellerData,
    &Steps::linkedAssetNet,
    &Steps::zeroSettlement,
    &Steps::settledNotSettled,
    &Steps::settledChanged,
    &Steps::settledKept,
    &Steps::duplicateNumber,
    &Steps::smallTaxpayerSettles,
    &Steps::smallTaxpayerSale,
    &Steps::serviceName,
    &Steps::intraCommunityParty,
    &Steps::outsideWorkingMonth,
    &Steps::originalDocument,
    &Steps::correctionWithoutOriginal,
    &Steps::deductionKind,
    &Steps::sourceNotSettled,
    &Steps::subordinateRegister,
    &Steps::storeRates,
    &Steps::vatGroup,
    &Steps::ksefKeyData,
    &Steps::identifierCollision,
    &Steps::ksefWithMarker,
    &Steps::ksefTaken,
    &Steps::ksefObligation,
    &Steps::ksefValid,
    &Steps::registerKind,
};

} // namespace

int TFZapisRejestr::ChooseSubordinateRegister()
{
    TInboxLink::TBusy busy(Inbox);
    TWarunkiRejestruVAT w;
    w.Company = TAktualnaFirma::ID;
    w.CompanyKind = TAktualnaFirma::IdRodzaju;
    w.Column = FKolumnaDokumentuNadrzednego;
    // A rental company's first column is its revenue.
    w.RentalRevenue = FKolumnaDokumentuNadrzednego == 1;
    w.Car = FIDSamochodu != 0;
    w.Sale = GetDirection() == 1;
    w.Margin = VATMarza->IsActive();
    w.Correction = BKorekta->isChecked();
    w.VatVariant = TypVAT->VatVariant;
    w.WstoVariant = TypVAT->GetWstoVariant();
    w.VatType = GetVatType();
    w.Deduction = w.Sale ? 0 : PobierzOdliczenieVAT(COdliczenieVAT);
    return WybierzPasujacyRejestrVAT(this, db(), w, FIDRejestruVATZapisu, 0);
}

void TFZapisRejestr::BOKClick()
{
    // The checks' questions and refusals are modal: the form is busy until the handler ends.
    TInboxLink::TBusy busy(Inbox);
    const Dormos::TOkresVAT period = Dormos::OkresVAT(db(), TAktualnaFirma::ID, GetDataWystawienia());
    FSmallTaxpayer = period.MalyPodatnik;
    FQuarterlyVat = period.Kwartalny;
    FToBuffer = FBufferPress;
    // What the save does with the settlement is decided again by this run's questions.
    FSettlementDecision = 0;
    m_carryNetToAsset = false;
    QList<int> lockedMonths;
    if (!CheckAccess(QString::fromLatin1(kLiftLocksRight), false, 0))
        GetLockedMonths(TAktualnaFirma::ID, lockedMonths);

    Steps steps(*this, db(), lockedMonths);
    QWidget* tab = nullptr;
    QWidget* control = nullptr;
    try {
        for (const StepFn run : kSteps) {
            Outcome step = (steps.*run)();
            if (!step)
                continue;
            if (step->Now)
                step->Now();
            bool goOn = false;
            switch (step->Kind) {
            case Box::Refusal:
                throw EQuenta(step->Control, step->Tab, step->Text);
            case Box::Question:
            case Box::Notice:
            case Box::Warning:
            case Box::Act:
                goOn = EntryChecks::AskBox(step->Kind, step->Text, step->Notice);
                break;
            case Box::Own:
                goOn = step->Ask && step->Ask();
                break;
            case Box::Stop:
            case Box::Inform:
                break;
            }
            if (goOn) {
                if (step->OnYes)
                    step->OnYes();
                continue;
            }
            if (step->OnNo)
                step->OnNo();
            if (step->NoGoesOn)
                continue;
            tab = step->Tab;
            control = step->Control;
            throw EQuenta();
        }
    } catch (const EQuenta& refusal) {
        SetModalResult(mrNone);
        EntryChecks::ShowWhereToLook(refusal, Zakladki, tab, control);
    }
}

// The purchase document of an asset as a user links it on the card's "Płatności" page, reached
// from "Ewidencja środków trwałych": a document outside the VAT registers written as an entry of
// its own (kept, updated, taken back with its settlement), settled at once for a term of 0 days,
// a purchase of a VAT register chosen within the asset's dates, the question about a document
// being settled, "Anuluj", and the history page.
#include <functional>

#include <QCheckBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>

#include <gtest/gtest.h>

#include "dormo/assets/Assets.h"
#include "dormo/assets/DotacjeST.h"
#include "dormo/assets/FrZapisST.h"
#include "dormo/assets/SrodekTrwaly.h"
#include "dormo/assets/SrodekTrwalyB.h"
#include "dormo/assets/WydatkiST.h"
#include "dormo/contractors/FrKontrahent.h"
#include "dormo/contractors/KontrahentB.h"
#include "dormo/core/Data.h"
#include "dormo/finance/WyborTerminuPlatnosci.h"
#include "dormo/finance/ZapisRozliczeniaB.h"
#include "dormo/framework/FrHistoriaDokumentu.h"
#include "dormo/framework/TaskDialog.h"
#include "platform/db/ADOConnection.h"
#include "platform/editpack/PBNumEdit.h"
#include "platform/grid/WFDBGrid.h"
#include "support/OpenedList.h"
#include "support/SignedInCompany.h"

namespace {

const QString kPurchaseCardSaveChanges = QStringLiteral("Czy chcesz zapisać zmiany ?");
const QString kDocumentBeingSettled = QStringLiteral("Ten dokument jest w trakcie rozliczania.");

class AssetPurchaseDocumentTest : public SignedInCompany
{
public:
    void SetUp() override
    {
        SignedInCompany::SetUp();
        RegisterAssets();
        RegisterSettlementsBrowser();
        RegisterContractors();
        Db().Exec(QStringLiteral("insert into kp_st_miejsce (id, id_firmy, nazwa_miejsca) values (1, :f, 'Hala')"),
                  {{QStringLiteral("f"), Current.Company}});
        for (const int id : {Seller, OtherSeller})
            Db().Exec(QStringLiteral("insert into KONTRAHENT (ID_KONTRAHENTA, ID_FIRMY, NAZWA, NAZWA_PELNA, NIPL) values "
                                     "(:id, :f, :n, 'Hurtownia', '1234563218')"),
                      {{QStringLiteral("id"), id}, {QStringLiteral("f"), Current.Company},
                       {QStringLiteral("n"), QStringLiteral("Dostawca %1").arg(id)}});
        Month(2024, 6);
    }

    static constexpr int Seller = 7801;
    static constexpr int OtherSeller = 7802;

    TFSrodekTrwalyB* OpenAssets()
    {
        RunCommand(QStringLiteral("mSrodkiTrwale"));
        return OpenedList<TFSrodekTrwalyB>(AssetKinds::SrodekTrwaly);
    }
    // An asset accepted on the date at 24 000,00 with its acceptance operation; a strike-off
    // date makes it struck off.
    int Asset(const QString& accepted = QStringLiteral("2024-03-15"), const QString& strikeOff = {})
    {
        const int id = ++m_next;
        Db().Exec(QStringLiteral("insert into KP_SRODEK_TRWALY (ID, ID_FIRMY, NAZWA, NR_INWENTARZOWY, KOD_KST, "
                                 "LICZBA_PORZADKOWA, RODZAJ, STATUS, DATA_NABYCIA, DATA_PRZYJECIA, DATA_AKTUALIZACJI, "
                                 "DATA_WYKRESLENIA, PRZYCZYNA_WYKRESLENIA, NR_DOKUMENTU_WYKRESLENIA, ID_MIEJSCA, "
                                 "SPOSOB_AMORTYZACJI, WARTOSC_PRZYJECIA) values (:id, :f, 'Koparka', 'INW/7', '491', :id, "
                                 "1, :s, :d, :d, :d, :w, :p, :n, 1, 1, 24000)"),
                  {{QStringLiteral("id"), id}, {QStringLiteral("f"), Current.Company}, {QStringLiteral("d"), accepted},
                   {QStringLiteral("s"), strikeOff.isEmpty() ? 1 : 3},
                   {QStringLiteral("w"), strikeOff.isEmpty() ? QStringLiteral("1899-12-30") : strikeOff},
                   {QStringLiteral("p"), strikeOff.isEmpty() ? QVariant() : QVariant(QStringLiteral("S"))},
                   {QStringLiteral("n"), strikeOff.isEmpty() ? QString() : QStringLiteral("LT/1")}});
        Db().Exec(QStringLiteral("insert into KP_ST_OPERACJA (ID_SRODKA, RODZAJ, DATA_OPERACJI, WARTOSC_OPERACJI, "
                                 "ID_GRUPY_OPERACJI) values (:a, 1, :d, 24000, 0)"),
                  {{QStringLiteral("a"), id}, {QStringLiteral("d"), accepted}});
        Db().Exec(QStringLiteral("insert into KP_stawka_amortyzacyjna (id_srodka, od_dnia, stawka, mnoznik) values (:id, "
                                 ":d, 20, 1)"),
                  {{QStringLiteral("id"), id}, {QStringLiteral("d"), accepted}});
        return id;
    }
    // A purchase of a VAT register in the ledger's buffer, subject to settlement.
    void Purchase(int id, const QString& date, const QString& number, int contractor = Seller)
    {
        Db().Exec(QStringLiteral("insert into KP_ZAPIS (ID, ID_FIRMY, DATA_ZAPISU, DATA_WYSTAWIENIA_FAKTURY, NR_DOKUMENTU, "
                                 "KWOTA_ZAPISU, WARTOSC_NETTO, WARTOSC, POZOSTALO, KOLUMNA, KIERUNEK, ID_REJESTRU_VAT, "
                                 "ID_KONTRAHENTA, TYP_KONTRAHENTA, KONTRAHENT_NAZWA, OPIS_ZDARZENIA) values (:id, :f, :d, "
                                 ":d, :n, 1230, 1000, 1230, 1230, 0, 2, 5, :k, 'K', 'Dostawca', 'Zakup')"),
                  {{QStringLiteral("id"), id}, {QStringLiteral("f"), Current.Company}, {QStringLiteral("d"), date},
                   {QStringLiteral("n"), number}, {QStringLiteral("k"), contractor > 0 ? QVariant(contractor) : QVariant()}});
    }
    void Link(int asset, int entry)
    {
        // A link made by the wizard counts as verified.
        Db().Exec(QStringLiteral("update KP_ST_OPERACJA set ID_ZAPISU = :z, ID_ZAPISU_ZWERYFIKOWANE = 1 where ID_SRODKA = "
                                 ":a and RODZAJ = 1"),
                  {{QStringLiteral("z"), entry}, {QStringLiteral("a"), asset}});
    }
    QVariant Value(const QString& sql, const QVariant& id)
    {
        return Db().Scalar(sql, {{QStringLiteral("id"), id}});
    }
    int LinkedEntry(int asset)
    {
        return Value(QStringLiteral("select ID_ZAPISU from KP_ST_OPERACJA where ID_SRODKA = :id and RODZAJ = 1"), asset).toInt();
    }
    int Generated()
    {
        return Db().Scalar(QStringLiteral("select count(*) from KP_ZAPIS where STATUS = 128")).toInt();
    }
    // Opens the asset's card from the list on its payments page and runs the step; the card is
    // then saved with OK or left with "Anuluj".
    void OnPayments(TFSrodekTrwalyB* list, int asset, const std::function<void(TFSrodekTrwaly&, TFrZapisST&)>& step,
                    bool save)
    {
        list->RefreshBrowser();
        ASSERT_TRUE(list->DBGrid->LocateKey(asset));
        bool ran = false;
        Ui->QueueForm<TFSrodekTrwaly>([&](TFSrodekTrwaly& card) {
            ran = true;
            card.pcSrodekTrwaly->setCurrentWidget(card.tbPlatnosci);
            step(card, *card.FrZapisST);
            if (save) {
                card.BOK->click();
            } else {
                if (card.IsTouched()) Ui->QueueAnswer(kPurchaseCardSaveChanges, IDNO);
                card.BAnuluj->click();
            }
        });
        list->BUpdate->click();
        EXPECT_TRUE(ran);
    }
    // The method "spoza rejestru VAT" clicked: the contractors list opens and the seller is chosen.
    void OutsideTheRegisters(TFrZapisST& frame, int contractor = Seller)
    {
        Ui->QueueForm<TFKontrahentB>([contractor](TFKontrahentB& chooser) {
            ASSERT_TRUE(chooser.DBGrid->LocateKey(contractor));
            chooser.BSelect->click();
        });
        frame.rbSposob[TFrZapisST::SpozaRejestruVAT]->click();
    }

    int m_next = 7900;
};

TEST_F(AssetPurchaseDocumentTest, ADocumentOutsideTheRegistersIsOneEntryKeptUpdatedAndTakenBackWithItsSettlement)
{
    TFSrodekTrwalyB* list = OpenAssets();
    ASSERT_NE(list, nullptr);
    const int asset = Asset();
    const int counterBefore = DataM->NextMaxID(8);
    OnPayments(
        list, asset,
        [&](TFSrodekTrwaly&, TFrZapisST& frame) {
            EXPECT_TRUE(frame.rbSposob[TFrZapisST::NiePodlega]->isChecked());
            EXPECT_TRUE(frame.rbSposob[TFrZapisST::SpozaRejestruVAT]->isEnabled());
            OutsideTheRegisters(frame);
            EXPECT_EQ(frame.FrKontrahent->GetPartyId(), Seller);
            EXPECT_EQ(frame.ENrFakturyZakupu->text(), QStringLiteral("[bez przypisania do faktury VAT]"));
            EXPECT_TRUE(frame.ENrFakturyZakupu->isEnabled());
            EXPECT_FALSE(frame.bbWybierz->isEnabled());
            frame.ENrFakturyZakupu->setText(QStringLiteral("UM/5/2024"));
            frame.ENrKSeF->setText(QStringLiteral("5260250274-20240315-0A1B2C3D4E5F-AB"));
            frame.edOpis->setText(QStringLiteral("Koparka z umowy"));
            frame.EDataZakupu->setDate(QDate(2024, 3, 15));
            frame.EWartoscNabycia->SetValue(123456.78);
            frame.TerminPlatnosci->SetDaysToPay(30);
        },
        true);
    const int entry = LinkedEntry(asset);
    EXPECT_EQ(entry, counterBefore + 2) << "the entry takes the next identifier of the entries";
    const auto row = Db().Query(QStringLiteral("select STATUS, KIERUNEK, TYP_KONTRAHENTA, NIE_ROZLICZAJ, "
                                               "round(POZOSTALO * 100), round(WARTOSC * 100), KSEF_ID, NR_DOKUMENTU, "
                                               "ID_KONTRAHENTA, ID_FIRMY, id_firmy_abs, DATA_PLATNOSCI from KP_ZAPIS where ID "
                                               "= :id"),
                                {{QStringLiteral("id"), entry}});
    ASSERT_FALSE(row->AtEnd());
    EXPECT_EQ(row->Value(0).toInt(), 128);
    EXPECT_EQ(row->Value(1).toInt(), 2);
    EXPECT_EQ(row->Value(2).toString(), QStringLiteral("K"));
    EXPECT_EQ(row->Value(3).toInt(), 0);
    EXPECT_EQ(row->Value(4).toLongLong(), 12345678LL) << "the remaining amount is kept to the grosz";
    EXPECT_EQ(row->Value(5).toLongLong(), 12345678LL);
    EXPECT_EQ(row->Value(6).toString(), QStringLiteral("5260250274-20240315-0A1B2C3D4E5F-AB"));
    EXPECT_EQ(row->Value(7).toString(), QStringLiteral("UM/5/2024"));
    EXPECT_EQ(row->Value(8).toInt(), Seller);
    EXPECT_EQ(row->Value(9).toInt(), Current.Company);
    EXPECT_EQ(row->Value(10).toInt(), Current.Company) << "the derived columns are filled by the entries' writer";
    EXPECT_EQ(row->Value(11).toString().left(10), QStringLiteral("2024-04-14"));
    EXPECT_EQ(Value(QStringLiteral("select count(*) from KP_ROZRACHUNEK where ID_ZAPISU = :id"), entry).toInt(), 0)
        << "a term of 30 days settles nothing";

    // Saved again: the same row, changed.
    OnPayments(
        list, asset,
        [&](TFSrodekTrwaly&, TFrZapisST& frame) {
            EXPECT_TRUE(frame.rbSposob[TFrZapisST::SpozaRejestruVAT]->isChecked());
            EXPECT_EQ(frame.ENrKSeF->text(), QStringLiteral("5260250274-20240315-0A1B2C3D4E5F-AB"));
            EXPECT_EQ(frame.TerminPlatnosci->GetDaysToPay(), 30);
            EXPECT_DOUBLE_EQ(frame.Remaining(), 123456.78);
            frame.edOpis->setText(QStringLiteral("Koparka gąsienicowa"));
            frame.EWartoscNabycia->SetValue(100000.05);
        },
        true);
    EXPECT_EQ(LinkedEntry(asset), entry);
    EXPECT_EQ(Generated(), 1);
    EXPECT_EQ(Value(QStringLiteral("select OPIS_ZDARZENIA from KP_ZAPIS where ID = :id"), entry).toString(),
              QStringLiteral("Koparka gąsienicowa"));
    EXPECT_EQ(Value(QStringLiteral("select round(POZOSTALO * 100) from KP_ZAPIS where ID = :id"), entry).toLongLong(), 10000005LL);

    // An art. 90 row does not make the entry settled; switching to "Nie podlega rozliczaniu"
    // takes the entry back with its rows.
    Db().Exec(QStringLiteral("insert into KP_ROZRACHUNEK (ID_ZAPISU, ID_DOKUMENTU_FINANSOWEGO, KWOTA, MP90) values (:id, 0, "
                             "10, 1)"),
              {{QStringLiteral("id"), entry}});
    OnPayments(
        list, asset, [&](TFSrodekTrwaly&, TFrZapisST& frame) { frame.rbSposob[TFrZapisST::NiePodlega]->click(); }, true);
    EXPECT_EQ(LinkedEntry(asset), 0);
    EXPECT_EQ(Value(QStringLiteral("select count(*) from KP_ZAPIS where ID = :id"), entry).toInt(), 0);
    EXPECT_EQ(Value(QStringLiteral("select count(*) from KP_ROZRACHUNEK where ID_ZAPISU = :id"), entry).toInt(), 0);
}

TEST_F(AssetPurchaseDocumentTest, AnExpendituresDocumentOutsideTheRegistersGoesWhenTheExpenditureIsNoLongerSettled)
{
    TFSrodekTrwalyB* list = OpenAssets();
    ASSERT_NE(list, nullptr);
    const int asset = Asset();
    const auto onExpenditure = [&](QPushButton* TFSrodekTrwaly::*command, const std::function<void(TFWydatkiST&)>& fill) {
        OnPayments(
            list, asset,
            [&](TFSrodekTrwaly& card, TFrZapisST&) {
                card.pcSrodekTrwaly->setCurrentWidget(card.TabWydatki);
                Ui->QueueForm<TFWydatkiST>([&](TFWydatkiST& form) {
                    form.pcWydatek->setCurrentWidget(form.tbDaneRozrachunku);
                    fill(form);
                    form.BOK->click();
                });
                (card.*command)->click();
                card.pcSrodekTrwaly->setCurrentWidget(card.tbPlatnosci);
            },
            true);
    };
    onExpenditure(&TFSrodekTrwaly::BWydatkiInsert, [&](TFWydatkiST& form) {
        form.EData->setDate(QDate(2024, 5, 6));
        form.ENumerDokumentu->setText(QStringLiteral("R/6"));
        form.EKwota->SetValue(800);
        OutsideTheRegisters(*form.FrZapisST);
        form.FrZapisST->EDataZakupu->setDate(QDate(2024, 5, 6));
        form.FrZapisST->EWartoscNabycia->SetValue(800);
        form.FrZapisST->TerminPlatnosci->SetDaysToPay(14);
    });
    const QString linked = QStringLiteral("select ID_ZAPISU from KP_ST_WYDATEK where ID_SRODKA = :id");
    const int entry = Value(linked, asset).toInt();
    ASSERT_GT(entry, 0);
    EXPECT_EQ(Value(QStringLiteral("select STATUS from KP_ZAPIS where ID = :id"), entry).toInt(), 128);

    onExpenditure(&TFSrodekTrwaly::BWydatkiUpdate, [&](TFWydatkiST& form) {
        EXPECT_TRUE(form.FrZapisST->rbSposob[TFrZapisST::SpozaRejestruVAT]->isChecked());
        form.FrZapisST->rbSposob[TFrZapisST::NiePodlega]->click();
    });
    EXPECT_EQ(Value(linked, asset).toInt(), 0);
    EXPECT_EQ(Generated(), 0) << "no entry of a purchase outside the registers is left behind";
}

TEST_F(AssetPurchaseDocumentTest, AZeroDayTermSettlesTheEntryOnceAndThePaymentsPageListsTheDocument)
{
    TFSrodekTrwalyB* list = OpenAssets();
    ASSERT_NE(list, nullptr);
    const int asset = Asset();
    OnPayments(
        list, asset,
        [&](TFSrodekTrwaly&, TFrZapisST& frame) {
            OutsideTheRegisters(frame);
            frame.ENrFakturyZakupu->setText(QStringLiteral("PAR/1"));
            frame.EDataZakupu->setDate(QDate(2024, 3, 15));
            frame.EWartoscNabycia->SetValue(1845.50);
            frame.TerminPlatnosci->SetDaysToPay(0);
        },
        true);
    const int entry = LinkedEntry(asset);
    ASSERT_GT(entry, 0);
    const QString settled = QStringLiteral("select count(*) from KP_ROZRACHUNEK where ID_ZAPISU = :id and coalesce(MP90, 0) = 0");
    EXPECT_EQ(Value(settled, entry).toInt(), 1);
    EXPECT_EQ(Value(QStringLiteral("select round(POZOSTALO * 100) from KP_ZAPIS where ID = :id"), entry).toLongLong(), 0LL);

    // Being settled, the link is locked and a second save settles nothing more; the page lists
    // the settling document. The card itself warns first that the purchase is being settled.
    Ui->QueueAnswer(QStringLiteral("Ten środek jest w trakcie rozliczania."), TDCBF_YES_BUTTON);
    OnPayments(
        list, asset,
        [&](TFSrodekTrwaly& card, TFrZapisST& frame) {
            EXPECT_FALSE(frame.rgSposobRozliczania->isEnabled());
            EXPECT_FALSE(frame.FrKontrahent->isEnabled());
            ASSERT_EQ(card.DBGRozliczenia->rowCount(), 1);
            EXPECT_EQ(card.DBGRozliczenia->item(0, 1)->text(), QStringLiteral("2024-03-15"));
            EXPECT_EQ(card.DBGRozliczenia->item(0, 2)->text(), QStringLiteral("1\u00a0845,50"));
            EXPECT_DOUBLE_EQ(card.EPozostalo->Value(), 0.0);
        },
        true);
    EXPECT_EQ(Value(settled, entry).toInt(), 1);
    EXPECT_EQ(Generated(), 1);
}

TEST_F(AssetPurchaseDocumentTest, TheChooserOffersFreePurchasesUpToTheAssetsDatesAndLocksWhatItLinks)
{
    TFSrodekTrwalyB* list = OpenAssets();
    ASSERT_NE(list, nullptr);
    struct Case
    {
        const char* name;
        int entry;
        const char* accepted;
        const char* strikeOff;
        bool offered;
    };
    const std::vector<Case> cases = {
        {"on the acceptance day", 601, "2024-03-15", "", true},
        {"a day after the acceptance", 602, "2024-03-15", "", false},
        {"linked to another asset", 603, "2024-03-15", "", false},
        {"not subject to settlement", 604, "2024-03-15", "", false},
        {"without a contractor", 605, "2024-03-15", "", false},
        {"in the ledger", 606, "2024-03-15", "", false},
        {"struck-off asset, on its dates", 607, "2024-01-10", "2024-03-31", true},
        {"struck-off asset, after its acceptance", 608, "2024-01-10", "2024-03-31", false},
    };
    Purchase(601, QStringLiteral("2024-03-15"), QStringLiteral("FV/601"));
    Purchase(602, QStringLiteral("2024-03-16"), QStringLiteral("FV/602"));
    Purchase(603, QStringLiteral("2024-03-01"), QStringLiteral("FV/603"));
    Link(Asset(), 603);
    Purchase(604, QStringLiteral("2024-03-01"), QStringLiteral("FV/604"));
    Db().Exec(QStringLiteral("update KP_ZAPIS set NIE_ROZLICZAJ = 1 where ID = 604"));
    Purchase(605, QStringLiteral("2024-03-01"), QStringLiteral("FV/605"), 0);
    Purchase(606, QStringLiteral("2024-03-01"), QStringLiteral("FV/606"));
    Db().Exec(QStringLiteral("update KP_ZAPIS set NR_ZAPISU_KSIEGI = 3 where ID = 606"));
    Purchase(607, QStringLiteral("2024-01-10"), QStringLiteral("FV/607"));
    Purchase(608, QStringLiteral("2024-02-01"), QStringLiteral("FV/608"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int asset = Asset(QString::fromLatin1(c.accepted), QString::fromLatin1(c.strikeOff));
        bool offered = false;
        OnPayments(
            list, asset,
            [&](TFSrodekTrwaly&, TFrZapisST& frame) {
                Ui->QueueForm<TFZapisRozliczeniaB>([&](TFZapisRozliczeniaB& chooser) {
                    offered = chooser.DBGrid->LocateKey(c.entry);
                    if (offered)
                        chooser.BSelect->click();
                    else
                        chooser.reject();
                });
                frame.rbSposob[TFrZapisST::ZRejestruVAT]->click();
                if (!offered) {
                    EXPECT_TRUE(frame.rbSposob[TFrZapisST::NiePodlega]->isChecked()) << "a cancelled choice keeps the method";
                    return;
                }
                EXPECT_TRUE(frame.rbSposob[TFrZapisST::ZRejestruVAT]->isChecked());
                EXPECT_EQ(frame.ENrFakturyZakupu->text(), QStringLiteral("FV/%1").arg(c.entry));
                EXPECT_FALSE(frame.ENrFakturyZakupu->isEnabled());
                EXPECT_FALSE(frame.FrKontrahent->isEnabled());
                EXPECT_TRUE(frame.cbZweryfikowanoPowiazanie->isChecked());
                EXPECT_TRUE(frame.cbZweryfikowanoPowiazanie->isHidden());
            },
            true);
        EXPECT_EQ(offered, c.offered);
        EXPECT_EQ(LinkedEntry(asset), c.offered ? c.entry : 0);
        if (c.offered) {
            EXPECT_EQ(Value(QStringLiteral("select ID_ZAPISU_ZWERYFIKOWANE from KP_ST_OPERACJA where ID_SRODKA = :id and "
                                           "RODZAJ = 1"),
                            asset)
                          .toInt(),
                      1);
            Link(asset, 0);
        }
    }
    EXPECT_EQ(Generated(), 0);
}

TEST_F(AssetPurchaseDocumentTest, ALinkBeingSettledAsksBeforeItChangesAndNieChangesNothing)
{
    TFSrodekTrwalyB* list = OpenAssets();
    ASSERT_NE(list, nullptr);
    const int asset = Asset();
    Purchase(701, QStringLiteral("2024-03-10"), QStringLiteral("FV/701"));
    Link(asset, 701);
    Db().Exec(QStringLiteral("insert into KP_ROZRACHUNEK (ID_ZAPISU, ID_DOKUMENTU_FINANSOWEGO, KWOTA, MP90) values (701, 0, "
                             "100, 0)"));
    // The card itself warns first that the asset's purchases are being settled.
    const auto cardWarns = [this] {
        Ui->QueueAnswer(QStringLiteral("Ten środek jest w trakcie rozliczania."), TDCBF_YES_BUTTON);
    };
    cardWarns();
    OnPayments(
        list, asset,
        [&](TFSrodekTrwaly&, TFrZapisST& frame) {
            EXPECT_TRUE(frame.rbSposob[TFrZapisST::ZRejestruVAT]->isChecked());
            Ui->QueueAnswer(kDocumentBeingSettled, TDCBF_NO_BUTTON);
            frame.bbUsun->click();
            Ui->QueueAnswer(kDocumentBeingSettled, TDCBF_NO_BUTTON);
            frame.bbWybierz->click();
            EXPECT_TRUE(frame.rbSposob[TFrZapisST::ZRejestruVAT]->isChecked());
            EXPECT_EQ(frame.GetEntryId(), 701);
            EXPECT_EQ(frame.ENrFakturyZakupu->text(), QStringLiteral("FV/701"));
        },
        true);
    EXPECT_EQ(LinkedEntry(asset), 701);

    // "Tak" lets the link go; a registered entry stays with its settlement.
    cardWarns();
    OnPayments(
        list, asset,
        [&](TFSrodekTrwaly&, TFrZapisST& frame) {
            Ui->QueueAnswer(kDocumentBeingSettled, TDCBF_YES_BUTTON);
            frame.bbUsun->click();
            EXPECT_TRUE(frame.rbSposob[TFrZapisST::NiePodlega]->isChecked());
            EXPECT_TRUE(frame.ENrFakturyZakupu->text().isEmpty());
        },
        true);
    EXPECT_EQ(LinkedEntry(asset), 0);
    EXPECT_EQ(Value(QStringLiteral("select count(*) from KP_ROZRACHUNEK where ID_ZAPISU = :id"), 701).toInt(), 1);
    EXPECT_EQ(Value(QStringLiteral("select count(*) from KP_ZAPIS where ID = :id"), 701).toInt(), 1);
}

TEST_F(AssetPurchaseDocumentTest, AnulujLeavesNoEntrySettlementOrSubsidyAndTheHistoryPageListsTheAssetsChanges)
{
    TFSrodekTrwalyB* list = OpenAssets();
    ASSERT_NE(list, nullptr);
    const int asset = Asset();
    Db().Exec(QStringLiteral("insert into KP_HISTORIA (ID, IDTypu, TypOperacji, IDOryginalu, NrDokumentu, DataModyfikacji) "
                             "values ((select coalesce(max(ID), 0) + 1 from KP_HISTORIA), 31, 2, :id, 'INW/7', "
                             "'2024-06-03 10:15:00.000')"),
              {{QStringLiteral("id"), asset}});
    OnPayments(
        list, asset,
        [&](TFSrodekTrwaly& card, TFrZapisST& frame) {
            OutsideTheRegisters(frame);
            frame.EWartoscNabycia->SetValue(500);
            frame.TerminPlatnosci->SetDaysToPay(0);
            card.pcSrodekTrwaly->setCurrentWidget(card.tsKwotyNiepodlegajace);
            Ui->QueueForm<TFDotacjeST>([](TFDotacjeST& form) {
                form.EData->setDate(QDate(2024, 4, 1));
                form.EKwota->SetValue(1000);
                form.EDotacja->setChecked(true);
                form.BOK->click();
            });
            card.BDotacjeInsert->click();
            card.pcSrodekTrwaly->setCurrentWidget(card.TabHistoria);
            EXPECT_EQ(card.FrHistoria->DBGrid->Model()->rowCount(), 1);
            card.pcSrodekTrwaly->setCurrentWidget(card.tbPlatnosci);
        },
        false);
    EXPECT_EQ(Generated(), 0);
    EXPECT_EQ(Db().Scalar(QStringLiteral("select count(*) from KP_ROZRACHUNEK")).toInt(), 0);
    EXPECT_EQ(Value(QStringLiteral("select count(*) from KP_ST_DOTACJE where ID_Srodka = :id"), asset).toInt(), 0);
    EXPECT_EQ(LinkedEntry(asset), 0);
}

} // namespace

// What the declaration forms ask of the program by name: the operations' answers as texts, the
// sums of the partner's registers in grosze, the choice of a tax office and of its head, the
// register shown for a change, the validation text rewritten for the user, and the page "OOP"
// opened only as an https address of its setting; a form's button puts the answer into its fields.
#include <QDateEdit>
#include <QListWidget>
#include <QTreeWidget>
#include <QUrl>

#include "dormo/addresses/AddressBrowsers.h"
#include "dormo/addresses/WyborKodu.h"
#include "dormo/declarations/EDeklaracje2Skrypty.h"
#include "dormo/declarations/Urzad_SkarbowyKodB.h"
#include "dormo/framework/ListaWyboru.h"
#include "dormo/partners/Ewidencja.h"
#include "dormo/partners/EwidencjaB.h"
#include "dormo/vatverification/WeryfikacjaStatusowVAT.h"
#include "platform/base/UrlOpener.h"
#include "platform/net/NetworkState.h"
#include "platform/editpack/PBNumEdit.h"
#include "platform/grid/WFDBGrid.h"
#include "platform/vcl/Exception.h"
#include "support/PartnerDeclarations.h"

namespace {

class FormCallbacks : public advance::PartnerDeclarations
{
protected:
    void SetUp() override
    {
        PartnerDeclarations::SetUp();
        EnterPartnerOf(1, 2025, 3);
        CzyJestPolaczenieZInternetem = [] { return false; };
    }
    void TearDown() override
    {
        CzyJestPolaczenieZInternetem = [] { return IsInternetConnected(); };
        PartnerDeclarations::TearDown();
    }
    void Item(int registerId, const QDate& day, double amount, int mark, int pitO)
    {
        Db().Exec(QStringLiteral("insert into KP_POZYCJA_EWIDENCJI (ID, ID_EWIDENCJI, ID_UDZIALOWCA, DATA, DATA_ODLICZENIA, "
                                 "KWOTA, InneWyrozniki, POZYCJA_W_PITO) values (:id, :e, :p, :d, :d, :k, :w, :o)"),
                  {{QStringLiteral("id"), ++m_id},
                   {QStringLiteral("e"), registerId},
                   {QStringLiteral("p"), Partner},
                   {QStringLiteral("d"), day.toString(Qt::ISODate)},
                   {QStringLiteral("k"), amount},
                   {QStringLiteral("w"), mark},
                   {QStringLiteral("o"), pitO}});
    }
};

TEST_F(FormCallbacks, EachNameAnswersItsTextAndAnotherNameNothing)
{
    Item(2001010035, QDate(2025, 1, 20), 1500, 5, 0);
    Item(2001010035, QDate(2025, 3, 20), 2500.01, -1, 0);
    // Last year's item is not this year's.
    Item(2001010035, QDate(2024, 12, 20), 777, 5, 0);
    Item(2022010101, QDate(2025, 2, 1), 300, -1, 0);
    Item(2001010036, QDate(2025, 2, 1), 120.5, -1, 7);
    Item(2001010036, QDate(2025, 2, 1), 80, -1, 8);
    struct Case
    {
        const char* name;
        const char* argument1;
        const char* argument2;
        const char* answer;
    } cases[] = {
        {"ObliczPodatek", "150000", "2024", "2040000"},
        // No year, or one that is no number: the scale of 2011.
        {"ObliczPodatek", "150000", "", "3547006"},
        {"ObliczPodatek", "150000", "rok", "3547006"},
        {"DecimalString", "1234,56", "", "1234.56"},
        {"DecimalString", "1234", "", "1234"},
        {"UsunZnakZLancucha", "12-345-67-8", "-", "12345678"},
        {"ToUpperCase", "łódź", "", "ŁÓDŹ"},
        // Names are compared exactly.
        {"touppercase", "łódź", "", ""},
        {"Nieznana", "1", "2", ""},
        {"KwotaEwidencji", "2001010035", "", "400001"},
        {"KwotaEwidencji", "2001010035", "5", "150000"},
        {"KwotaEwidencjiPIT_O", "2001010036", "7", "12050"},
        // The health contribution of 2022 on is no deduction of PIT/O, whatever the register holds.
        {"KwotaEwidencjiPIT_O", "2022010101", "0", "0"},
        {"SprawdzPolaczenieZInternetem", "", "", "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.name << '(' << c.argument1 << ", " << c.argument2 << ')');
        EXPECT_EQ(ProceduraZewnetrzna(QString::fromUtf8(c.name), QString::fromUtf8(c.argument1),
                                      QString::fromUtf8(c.argument2)),
                  QString::fromUtf8(c.answer));
    }
    for (const char* path : {"GetAppPath", "GetWzorcePath", "GetTempPath"})
        EXPECT_TRUE(ProceduraZewnetrzna(QString::fromLatin1(path), {}, {}).endsWith(u'/')) << path;
    EXPECT_TRUE(ProceduraZewnetrzna(QStringLiteral("GetAppPath"), {}, {}).endsWith(QStringLiteral("/Formularze/XSD/")));
}

TEST_F(FormCallbacks, ARegisterCodeOrPositionThatIsNoNumberIsAnErrorNeverASumOfZero)
{
    Item(2001010035, QDate(2025, 1, 20), 1500, 5, 0);
    const char* const bad[][3] = {{"KwotaEwidencji", "2001010035') or ('1'='1", ""},
                                  {"KwotaEwidencji", "2001010035", "5 or 1=1"},
                                  {"KwotaEwidencjiPIT_O", "2001010035", "0) or (1=1"}};
    for (const auto& b : bad) {
        SCOPED_TRACE(b[2]);
        EXPECT_THROW(ProceduraZewnetrzna(QString::fromLatin1(b[0]), QString::fromLatin1(b[1]), QString::fromLatin1(b[2])),
                     Exception);
    }
    EXPECT_EQ(Db().Scalar(QStringLiteral("select count(*) from KP_POZYCJA_EWIDENCJI")).toInt(), 1);
}

TEST_F(FormCallbacks, TheValidationTextIsShownLineByLineRewritten)
{
    const QString text = QStringLiteral(
        "Błąd w module A\n"
        "Element 'Deklaracja\\:P_10' jest nieprawidłowy. Wartość 'abc' przy uwzględnieniu jego typu danych\n"
        "Koniec");
    Ui->ExpectMessage(QStringLiteral("Błąd w module A\r\nPole P_10: wartość  'abc' .\r\nKoniec\r\n"));
    EXPECT_EQ(ProceduraZewnetrzna(QStringLiteral("OpracujBledy"), text, {}), QString());
    EXPECT_EQ(Ui->Messages().last().count(QStringLiteral("\r\n")), 3);
}

TEST_F(FormCallbacks, TheTaxOfficeListsAnswerNameAndCodeOrCodeAndHead)
{
    Db().Exec(QStringLiteral("update KODY_US set Naczelnik = 'Naczelnik Urzędu Skarbowego w Bolesławcu' where ID = '0202'"));
    Db().Exec(QStringLiteral("insert into URZEDY (ID_URZEDU, NAZWA, TYP_URZEDU, KOD_US) values (777, 'Urząd Skarbowy "
                             "Testowy 777', 'US', '0202')"));
    const auto office = [&](int id) {
        Ui->QueueForm<TFUrzad_SkarbowyB>([id](TFUrzad_SkarbowyB& list) {
            if (id == 0) {
                list.reject();
                return;
            }
            ASSERT_TRUE(list.DBGrid->LocateKey(id));
            list.BSelect->click();
        });
    };
    office(0);
    EXPECT_EQ(ProceduraZewnetrzna(QStringLiteral("WywolajListeUS"), {}, {}), QString());
    office(777);
    EXPECT_EQ(ProceduraZewnetrzna(QStringLiteral("WywolajListeUS"), {}, {}), QStringLiteral("Urząd Skarbowy Testowy 777|0202"));
    office(777);
    EXPECT_EQ(ProceduraZewnetrzna(QStringLiteral("WywolajListeNaczelnikow"), {}, {}),
              QStringLiteral("0202|Naczelnik Urzędu Skarbowego w Bolesławcu"));
    Ui->QueueForm<TFUrzad_SkarbowyKodB>([](TFUrzad_SkarbowyKodB& list) {
        ASSERT_TRUE(list.DBGrid->LocateKey(QStringLiteral("0202")));
        list.BSelect->click();
    });
    EXPECT_EQ(ProceduraZewnetrzna(QStringLiteral("WywolajListeNaczelnikowZKodami"), {}, {}),
              QStringLiteral("0202 - NACZELNIK URZĘDU SKARBOWEGO W BOLESŁAWCU"));
}

TEST_F(FormCallbacks, TheRegisterAnswersNWithoutAChangeAndTheSumAfterAnItemIsAdded)
{
    Item(2001010035, QDate(2025, 1, 20), 1500, -1, 0);
    Ui->QueueForm<TFEwidencjaB>([](TFEwidencjaB& window) { window.reject(); });
    EXPECT_EQ(ProceduraZewnetrzna(QStringLiteral("WywolajEwidencje"), QStringLiteral("2001010035"), {}), QStringLiteral("N"));
    Ui->QueueForm<TFEwidencjaB>([this](TFEwidencjaB& window) {
        Ui->QueueForm<TFEwidencja>([](TFEwidencja& item) {
            item.EData->setDate(QDate(2025, 3, 3));
            item.EKwota->SetValue(250.5);
            item.BOK->click();
        });
        window.BInsert->click();
        window.reject();
    });
    const QString answer = ProceduraZewnetrzna(QStringLiteral("WywolajEwidencje"), QStringLiteral("2001010035"), {});
    EXPECT_EQ(answer, QStringLiteral("175050"));
    EXPECT_EQ(answer, ProceduraZewnetrzna(QStringLiteral("KwotaEwidencji"), QStringLiteral("2001010035"), {}));
}

TEST_F(FormCallbacks, OopOpensOnlyAnHttpsAddressOfItsSetting)
{
    QList<QUrl> opened;
    const UrlOpener previous = InstallUrlOpener([&opened](const QUrl& url) {
        opened << url;
        return true;
    });
    EXPECT_EQ(ProceduraZewnetrzna(QStringLiteral("OOP"), {}, {}), QString());
    TOpcjeSystemowe::ZapiszOpcje(QString::fromLatin1(kOpcjaAdresOOP), QStringLiteral("file:///bin/sh"),
                                 TOpcjeSystemowe::KindText, TOpcjeSystemowe::ScopeProgram, 0, 0);
    Ui->ExpectMessage(QStringLiteral("nie jest adresem https"));
    EXPECT_EQ(ProceduraZewnetrzna(QStringLiteral("OOP"), {}, {}), QString());
    InstallUrlOpener(previous);
    EXPECT_EQ(opened, QList<QUrl>{QUrl(QString::fromLatin1(kDomyslnyAdresOOP))});
}

TEST_F(FormCallbacks, TheIdentityListsAndCodePickersAnswerTheChosenRow)
{
    Ui->QueueForm<TFListaWyboru>([](TFListaWyboru& list) {
        list.lbPozycje->setCurrentRow(1);
        list.BOK->click();
    });
    EXPECT_EQ(ProceduraZewnetrzna(QStringLiteral("TypDokumentuTozsamosci"), {}, {}), QStringLiteral("Paszport"));
    Ui->QueueForm<TFListaWyboru>([](TFListaWyboru& list) { list.reject(); });
    EXPECT_EQ(ProceduraZewnetrzna(QStringLiteral("RodzajNumeruIP"), {}, {}), QString());

    Db().Exec(QStringLiteral("insert into KP_OPP (ROK, KRS, NAZWA, MIEJSCOWOSC) values (2025, '0000012345', 'Fundacja "
                             "Testowa', 'Demomiasto'), (2024, '0000099999', 'Dawna', 'Demomiasto')"));
    const auto pick = [this](const QString& caption, int rows) {
        Ui->QueueForm<TFWyborKodu>([caption, rows](TFWyborKodu& picker) {
            EXPECT_EQ(picker.windowTitle(), caption);
            QTreeWidgetItem* group = picker.ftvUrzedy->topLevelItem(0);
            ASSERT_NE(group, nullptr);
            int leaves = 0;
            for (int i = 0; i < picker.ftvUrzedy->topLevelItemCount(); ++i)
                leaves += picker.ftvUrzedy->topLevelItem(i)->childCount();
            EXPECT_EQ(leaves, rows);
            picker.ftvUrzedy->setCurrentItem(group);
            EXPECT_FALSE(picker.BOK->isEnabled());
            picker.ftvUrzedy->setCurrentItem(group->child(0));
            picker.BOK->click();
        });
    };
    pick(QStringLiteral("Lista organizacji pożytku publicznego"), 1);
    EXPECT_EQ(ProceduraZewnetrzna(QStringLiteral("WywolajListeOPP"), {}, {}), QStringLiteral("0000012345|Fundacja Testowa"));
    pick(QStringLiteral("Lista kodów działów specjalnych prod. roln."), 17);
    const QString section = ProceduraZewnetrzna(QStringLiteral("WywolajListeKodowDSPR"), {}, {});
    EXPECT_EQ(section.section(u'|', 0, 0).size(), 2);
    EXPECT_FALSE(section.section(u'|', 1).isEmpty());
}

} // namespace

namespace {

// The form's own buttons reach the program: the tax office chosen goes into its two fields, the
// register closed without a change leaves the contributions as they are; both are saved.
TEST_F(FormCallbacks, TheAdvanceFormsButtonsFillItsFieldsFromTheProgram)
{
    Db().Exec(QStringLiteral("insert into URZEDY (ID_URZEDU, NAZWA, TYP_URZEDU, KOD_US) values (778, 'Urząd Skarbowy "
                             "Testowy 778', 'US', '0202')"));
    Ledger(QDate(2025, 1, 15), 7, 50000);
    Deduction(2001010035, QDate(2025, 1, 20), 1000);
    Ui->QueueForm<TFFormularzDeklaracji>([this](TFFormularzDeklaracji& form) {
        auto* office = form.findChild<QPushButton*>(QStringLiteral("bPrzycisk0_1"));
        auto* contributions = form.findChild<QPushButton*>(QStringLiteral("bPrzycisk0_0"));
        ASSERT_NE(office, nullptr);
        ASSERT_NE(contributions, nullptr);
        EXPECT_EQ(office->text(), QStringLiteral("Wybierz urząd skarbowy"));
        Ui->QueueForm<TFUrzad_SkarbowyB>([](TFUrzad_SkarbowyB& list) {
            ASSERT_TRUE(list.DBGrid->LocateKey(778));
            list.BSelect->click();
        });
        office->click();
        EXPECT_EQ(form.Pole(0, QStringLiteral("NazwaUrzedu"))->text(), QStringLiteral("Urząd Skarbowy Testowy 778"));
        EXPECT_EQ(form.Pole(0, QStringLiteral("KodUrzedu"))->text(), QStringLiteral("0202"));
        Ui->QueueForm<TFEwidencjaB>([](TFEwidencjaB& window) { window.reject(); });
        contributions->click();
        EXPECT_EQ(dormo::forms::SilnikFormularzy().Modules().front().Value(QStringLiteral("P_Skladki")),
                  QStringLiteral("1000.00"));
        form.BOK->click();
    });
    RunOfferedCommand(*Window, QStringLiteral("mZaliczkaNaPodatekDochodowy"));
    const advance::Pola stored = Stored(Last());
    EXPECT_EQ(stored.value(QStringLiteral("KodUrzedu")), QStringLiteral("0202"));
    EXPECT_EQ(stored.value(QStringLiteral("P_Podstawa")).toDouble(), 49000);
}

} // namespace

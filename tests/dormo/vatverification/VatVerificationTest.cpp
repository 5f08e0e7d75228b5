// The VAT-status verification of a register's contractors as a clerk runs it: the registers list's
// "Sp&rawdź status w VAT", the period dialog, the white list (a local server) asked in batches,
// the results list, the number, the summary, and the statements list with its toggles, deletion
// and printout.

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QSplitter>
#include <QToolButton>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include "dormo/core/Data.h"
#include "dormo/core/Globals.h"
#include "dormo/core/WindowRegistry.h"
#include "dormo/framework/Drukowanie.h"
#include "dormo/framework/Filter.h"
#include "dormo/framework/FmEditBox.h"
#include "dormo/framework/Wyniki.h"
#include "dormo/framework/FmListBox.h"
#include "dormo/mainwindow/Main.h"
#include "dormo/taxidentity/StatusVATKontrahentow.h"
#include "dormo/vatregisters/RejestrVATB.h"
#include "dormo/vatregisters/VatRegisterWindows.h"
#include "dormo/vatverification/VATWeryfikacjeB.h"
#include "dormo/vatverification/WeryfikacjaStatusowVAT.h"
#include "dormo/whitelist/WhiteListServer.h"
#include "platform/base/UiService.h"
#include "platform/base/Walidator.h"
#include "platform/grid/WFDBGrid.h"
#include "platform/reports/Printer.h"
#include "platform/tools/DayNumbers.h"
#include "platform/tools/OpcjeSystemowe.h"
#include "support/EntryBuilder.h"
#include "support/LocalHttpServer.h"
#include "support/ScriptedUi.h"
#include "support/SignedInCompany.h"

namespace {

// Valid NIPs (check digit right) and one that fails the check.
const QString kActive = QStringLiteral("5260250274");
const QString kExempt = QStringLiteral("7740001454");
const QString kUnregistered = QStringLiteral("1234563218");
const QString kFourth = QStringLiteral("1070001057");
const QString kInvalid = QStringLiteral("1234567890");

class VatVerificationTest : public SignedInCompany
{
protected:
    void SetUp() override
    {
        RegisterVatRegisterWindows();
        RegisterVatVerification();
        SignedInCompany::SetUp();
        RegisterPrintDialog();
        TOpcjeSystemowe::SetConnection(DataM->EditConnection);
        ASSERT_TRUE(WhiteList.Start());
        whitelisttest::UseServer(WhiteList);
        CzyJestPolaczenieZInternetem = [] { return true; };
        Db().Exec(QStringLiteral("update KP_DANE_FIRMY set SV_AUTO = 0, SV_SZABLON = null where ID = :f"),
                  {{QStringLiteral("f"), Current.Company}});
    }
    void TearDown() override
    {
        for (QWidget* w : OpenChildWindows())
            delete w;
        CzyJestPolaczenieZInternetem = [] { return true; };
        SignedInCompany::TearDown();
    }

    int AddRegister(const QString& name)
    {
        return Db().Scalar(QStringLiteral("insert into KP_REJESTR_VAT (ID_FIRMY, NAZWA, WARIANT_VAT7, RODZAJ_DOKUMENTU, "
                                          "PRZENIESIENIE_ZAPISU, TRYB_ODLICZENIA) values (:f, :n, 1, 1, 0, 0) returning ID"),
                           {{QStringLiteral("f"), Current.Company}, {QStringLiteral("n"), name}})
            .toInt();
    }
    int AddContractor(const QString& nip)
    {
        const int id = ++m_contractor;
        Db().Exec(QStringLiteral("insert into KONTRAHENT (ID_KONTRAHENTA, ID_FIRMY, NAZWA, NAZWA_PELNA, NIP, NIPL, "
                                 "PLATNIK_VAT, ODBIORCA) values (:id, :f, :n, :n, :nip, :nip, 1, 1)"),
                  {{QStringLiteral("id"), id},
                   {QStringLiteral("f"), Current.Company},
                   {QStringLiteral("n"), QStringLiteral("K") + nip},
                   {QStringLiteral("nip"), nip}});
        return id;
    }
    // A sale of the contractor in the register with the VAT date.
    void AddSale(int registerId, int contractor, const QDate& vatDate)
    {
        const int id = ++m_entry;
        EntryBuilder::Main(id, Current.Company, vatDate)
            .InRegister(registerId, id, vatDate)
            .Set(QStringLiteral("ID_KONTRAHENTA"), contractor)
            .Write(Db());
    }
    // A stored status of the contractor, days ago.
    void StoredStatus(int contractor, int status, int daysAgo)
    {
        Db().Exec(QStringLiteral("insert into KONTRAHENT_WERYFIKACJA (ID_KONTRAHENTA, RODZAJ, CZYNNY_STATUS, CZYNNY_DATA) "
                                 "values (:k, 2, :s, :d)"),
                  {{QStringLiteral("k"), contractor},
                   {QStringLiteral("s"), status},
                   {QStringLiteral("d"), DayNumber(TDateTime(QDate::currentDate().addDays(-daysAgo)), DayCount::Clarion)}});
    }
    static QByteArray Subjects(const QList<QPair<QString, QString>>& statuses)
    {
        QStringList subjects;
        for (const auto& s : statuses)
            subjects << QStringLiteral(R"({"nip":"%1","statusVat":"%2"})").arg(s.first, s.second);
        return (QStringLiteral(R"({"result":{"subjects":[)") + subjects.join(u',') +
                QStringLiteral(R"(],"requestId":"Batch-1"}})"))
            .toUtf8();
    }
    void Answer(const QStringList& nips, const QList<QPair<QString, QString>>& statuses)
    {
        WhiteList.AnswerJson("GET", "/api/search/nips/" + nips.join(u',').toLatin1(), 200, Subjects(statuses));
    }
    void Refuse(const QStringList& nips)
    {
        WhiteList.AnswerJson("GET", "/api/search/nips/" + nips.join(u',').toLatin1(), 400,
                             whitelisttest::Error("WL-191", "Przekroczono limit zapytań."));
    }

    TFRejestrVATB* OpenRegisters()
    {
        RunCommand(QStringLiteral("mKonfiguracjaRejestrowVAT"));
        for (QWidget* window : OpenChildWindows())
            if (auto* list = qobject_cast<TFRejestrVATB*>(window)) return list;
        ADD_FAILURE() << "\"Rejestry VAT\" opened no list";
        return nullptr;
    }
    // Marks the registers in the list and queues the dialog for the period item of the year (the
    // step may change it further); the test queues what the run shows, then Press runs it.
    TFRejestrVATB* Prepare(const QList<int>& registers, int item, int year,
                           std::function<void(TFVATWeryfikacje&)> step = {})
    {
        TFRejestrVATB* list = OpenRegisters();
        if (!list) return nullptr;
        QStringList keys;
        for (int id : registers)
            keys << QString::number(id);
        list->DBGrid->SetMarkedKeys(keys);
        Ui->QueueForm<TFVATWeryfikacje>([keys, item, year, step](TFVATWeryfikacje& dialog) {
            EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Weryfikacja NIP"));
            EXPECT_EQ(dialog.BOK->text(), QStringLiteral("Wykonaj  zestawienie"));
            EXPECT_EQ(dialog.RegisterIds, keys);
            EXPECT_EQ(dialog.ProgressTitle, QStringLiteral("Weryfikacja statusu VAT kontrahentów w rejestrze VAT"));
            dialog.cbMiesiacKwartal->setCurrentIndex(item);
            dialog.csRok->setValue(year);
            if (step) step(dialog);
            dialog.BOK->click();
        });
        return list;
    }
    // "Sp&rawdź status w VAT".
    static void Press(TFRejestrVATB* list)
    {
        ASSERT_NE(list, nullptr);
        list->btWeryfikacjaNIP->click();
        delete list;
    }
    // The results list: its rows as "NIP date status".
    void ExpectResults(const QStringList& rows)
    {
        Ui->QueueForm<TFFmListBox>([rows](TFFmListBox& box) {
            EXPECT_EQ(box.windowTitle(), QStringLiteral("Weryfikacja statusu podatnika VAT"));
            QStringList shown;
            for (int i = 0; i < box.lbLista->topLevelItemCount(); ++i) {
                const QTreeWidgetItem* item = box.lbLista->topLevelItem(i);
                shown << item->text(0) + u' ' + item->text(1) + u' ' + item->text(2);
            }
            EXPECT_EQ(shown, rows);
            box.BOK->click();
        });
    }
    QString Statements()
    {
        return Joined(Db(), QStringLiteral("select coalesce(Numer, '-') || ':' || IDObiektuPowiazanego || ':' || "
                                           "CzyNiekompletne from KP_VAT_WERYFIKACJE order by ID"));
    }
    QString Rows(int registerId)
    {
        return Joined(Db(), QStringLiteral("select S.NIPL || '=' || S.STATUS_VAT from KP_VAT_STATUS_VAT S join "
                                           "KP_VAT_WERYFIKACJE W on W.ID = S.IDSprawdzenia where "
                                           "W.IDObiektuPowiazanego = %1 order by S.ID")
                                .arg(registerId));
    }
    int StoredOf(int contractor)
    {
        return Db().Scalar(QStringLiteral("select WartoscStatusuVAT from KP_V_KONTRAHENT where ID_KONTRAHENTA = :k"),
                           {{QStringLiteral("k"), contractor}})
            .toInt();
    }
    QString Today() const { return QDate::currentDate().toString(Qt::ISODate); }

    TLocalHttpServer WhiteList;
    int m_contractor = 500;
    int m_entry = 9000;
};

TEST_F(VatVerificationTest, AQuarterOfTwoRegistersGivesOneNumberedStatementEach)
{
    Db().Exec(QStringLiteral("update KP_DANE_FIRMY set SV_AUTO = 1, SV_SZABLON = 'WER/#/$$$$' where ID = :f"),
              {{QStringLiteral("f"), Current.Company}});
    const int sales = AddRegister(QStringLiteral("Sprzedaż"));
    const int other = AddRegister(QStringLiteral("Inne"));
    const int active = AddContractor(kActive);
    const int exempt = AddContractor(kExempt);
    const int unregistered = AddContractor(kUnregistered);
    const int invalid = AddContractor(kInvalid);
    const int outside = AddContractor(kFourth);
    for (int k : {active, exempt, unregistered, invalid})
        AddSale(sales, k, QDate(2026, 2, 10));
    AddSale(sales, active, QDate(2026, 3, 31));
    // Outside the quarter, and in the other register.
    AddSale(sales, outside, QDate(2026, 4, 1));
    AddSale(other, exempt, QDate(2026, 1, 1));

    Answer({kUnregistered, kActive, kExempt},
           {{kActive, QStringLiteral("Czynny")}, {kExempt, QStringLiteral("Zwolniony")},
            {kUnregistered, QStringLiteral("Niezarejestrowany")}});
    TFRejestrVATB* list = Prepare({sales, other}, 12, 2026);
    Answer({kExempt}, {{kExempt, QStringLiteral("Zwolniony")}});
    const QString today = Today();
    ExpectResults({kUnregistered + u' ' + today + QStringLiteral(" Nieczynny"),
                   kInvalid + u' ' + today + QStringLiteral(" Nieweryfikowany"),
                   kActive + u' ' + today + QStringLiteral(" Czynny"),
                   kExempt + u' ' + today + QStringLiteral(" Zwolniony")});
    Ui->ExpectMessage(QStringLiteral("1. Zestawienie numerów NIP i statusów podatników \r\nza okres od 2026-01-01 do "
                                     "2026-03-31 dla rejestru \"Sprzedaż\" sporządzone pomyślnie.\r\n\r\n2. Poniższych "
                                     "numerów NIP nie udało się zweryfikować, prawdopodobnie z powodu błędnego numeru "
                                     ":\r\n1234567890\r\n\r\n3. Liczba podatników w rejestrze nie będących czynnymi "
                                     "podatnikami VAT : 1\r\n\r\n4. Numer zestawienia wyników weryfikacji : "
                                     "WER/1/2026."));
    ExpectResults({kExempt + u' ' + today + QStringLiteral(" Zwolniony")});
    Ui->ExpectMessage(QStringLiteral("dla rejestru \"Inne\" sporządzone pomyślnie.\r\n\r\n2. Numer zestawienia wyników "
                                     "weryfikacji : WER/2/2026."));
    Press(list);

    // One question per register, the NIPs of the quarter only.
    ASSERT_EQ(WhiteList.Requests().size(), 2);
    EXPECT_EQ(Statements(), QStringLiteral("WER/1/2026:%1:0,WER/2/2026:%2:0").arg(sales).arg(other));
    EXPECT_EQ(Rows(sales), kUnregistered + QStringLiteral("=0,") + kInvalid + QStringLiteral("=3,") + kActive +
                               QStringLiteral("=1,") + kExempt + QStringLiteral("=2"));
    EXPECT_EQ(StoredOf(active), 1);
    EXPECT_EQ(StoredOf(exempt), 2);
    EXPECT_EQ(StoredOf(unregistered), 0);
    EXPECT_EQ(StoredOf(invalid), 3);
    EXPECT_EQ(Db().Scalar(QStringLiteral("select count(*) from KONTRAHENT_WERYFIKACJA where ID_KONTRAHENTA = :k"),
                          {{QStringLiteral("k"), outside}})
                  .toInt(),
              0);
    // The statuses carry the signed-in user.
    EXPECT_EQ(Db().Scalar(QStringLiteral("select count(*) from KP_VAT_STATUS_VAT where IDUzytkownika = :u"),
                          {{QStringLiteral("u"), TAktualnyUzytkownik::ID}})
                  .toInt(),
              5);
}

TEST_F(VatVerificationTest, AnActiveStatusIsReusedWithinTheDaysAndOthersAreAskedAgain)
{
    const int reg = AddRegister(QStringLiteral("Zakupy"));
    const int fresh = AddContractor(kActive);
    const int old = AddContractor(kExempt);
    const int exempt = AddContractor(kUnregistered);
    StoredStatus(fresh, 1, 5);
    StoredStatus(old, 1, 11);
    StoredStatus(exempt, 2, 1);
    for (int k : {fresh, old, exempt})
        AddSale(reg, k, QDate(2026, 2, 3));
    Answer({kUnregistered, kExempt}, {{kExempt, QStringLiteral("Czynny")}, {kUnregistered, QStringLiteral("Zwolniony")}});
    TFRejestrVATB* list = Prepare({reg}, 1, 2026);
    const QString fiveDaysAgo = QDate::currentDate().addDays(-5).toString(Qt::ISODate);
    ExpectResults({kUnregistered + u' ' + Today() + QStringLiteral(" Zwolniony"),
                   kActive + u' ' + fiveDaysAgo + QStringLiteral(" Czynny"),
                   kExempt + u' ' + Today() + QStringLiteral(" Czynny")});
    Ui->QueueForm<TFFmEditBox>([](TFFmEditBox& box) {
        EXPECT_EQ(box.windowTitle(), QStringLiteral("Uzupełnianie numeru zestawienia "));
        box.ebText->setText(QStringLiteral("Z/7"));
        box.BOK->click();
    });
    Ui->ExpectMessage(QStringLiteral("sporządzone pomyślnie.\r\n\r\n2. Numer zestawienia wyników weryfikacji : Z/7."));
    Press(list);
    ASSERT_EQ(WhiteList.Requests().size(), 1);
    // The reused row keeps its date and its unknown user as 0.
    EXPECT_EQ(Joined(Db(), QStringLiteral("select NIPL || ':' || DataSprawdzenia || ':' || IDUzytkownika from "
                                          "KP_VAT_STATUS_VAT where NIPL = '%1'")
                               .arg(kActive)),
              kActive + u':' + fiveDaysAgo + QStringLiteral(":0"));

    // Unticked (0 days), only a status verified today is reused; a second statement of the month
    // replaces the first, and a cancelled number is "(brak numeru)".
    WhiteList.ClearRequests();
    Answer({kUnregistered, kActive}, {{kActive, QStringLiteral("Czynny")}});
    list = Prepare({reg}, 1, 2026, [](TFVATWeryfikacje& dialog) { dialog.cbPominNieprzeterminowane->setChecked(false); });
    ExpectResults({kUnregistered + u' ' + Today() + QStringLiteral(" Nieczynny"),
                   kActive + u' ' + Today() + QStringLiteral(" Czynny"),
                   kExempt + u' ' + Today() + QStringLiteral(" Czynny")});
    Ui->QueueForm<TFFmEditBox>([](TFFmEditBox& box) { box.BAnuluj->click(); });
    Ui->ExpectMessage(QStringLiteral("3. Numer zestawienia wyników weryfikacji : (brak numeru). Poprzednie zestawienie "
                                     "za ten okres zostało usunięte. "));
    Press(list);
    ASSERT_EQ(WhiteList.Requests().size(), 1);
    EXPECT_EQ(Statements(), QStringLiteral("(brak numeru):%1:0").arg(reg));
    EXPECT_EQ(Db().Scalar(QStringLiteral("select count(*) from KP_VAT_STATUS_VAT")).toInt(), 3);
}

TEST_F(VatVerificationTest, AFailureAtTheThirdNipLeavesAnIncompleteStatementAndNoStopsTheNextRegister)
{
    const int first = AddRegister(QStringLiteral("Pierwszy"));
    const int second = AddRegister(QStringLiteral("Drugi"));
    // In the order the NIPs are listed.
    const QStringList nips{kFourth, kUnregistered, kActive, kExempt};
    QList<int> contractors;
    for (const QString& nip : nips) {
        contractors << AddContractor(nip);
        AddSale(first, contractors.last(), QDate(2026, 5, 5));
    }
    AddSale(second, contractors.first(), QDate(2026, 5, 6));
    Refuse(nips);
    Answer({kFourth}, {{kFourth, QStringLiteral("Czynny")}});
    Answer({kUnregistered}, {{kUnregistered, QStringLiteral("Czynny")}});
    Refuse({kActive});
    TFRejestrVATB* list = Prepare({first, second}, 4, 2026);
    ExpectResults({kFourth + u' ' + Today() + QStringLiteral(" Czynny"),
                   kUnregistered + u' ' + Today() + QStringLiteral(" Czynny")});
    Ui->QueueAnswer(QStringLiteral("dla rejestru \"Pierwszy\" jest NIEKOMPLETNE.\r\n\r\n2. Weryfikacja została "
                                   "przerwana. Sprawdzono 2 kontrahentów, pozostało 2. Weryfikacja jest niekompletna, "
                                   "więc deklaracji nie należy składać.\r\nKomunikat błędu weryfikacji : "),
                    IDNO);
    Press(list);
    EXPECT_TRUE(Ui->Messages().last().contains(QStringLiteral("Przekroczono limit zapytań.")));
    EXPECT_TRUE(Ui->Messages().last().contains(QStringLiteral("3. Numer zestawienia wyników weryfikacji : (przerwano).")));
    EXPECT_TRUE(Ui->Messages().last().endsWith(QStringLiteral("Czy kontynuować mimo niekompletnej weryfikacji?")));
    // The batch, then one by one up to the refused NIP; the second register is not run.
    EXPECT_EQ(WhiteList.Requests().size(), 4);
    EXPECT_EQ(Statements(), QStringLiteral("(przerwano):%1:1").arg(first));
    EXPECT_EQ(Rows(first), kFourth + QStringLiteral("=1,") + kUnregistered + QStringLiteral("=1"));
    EXPECT_EQ(Db().Scalar(QStringLiteral("select count(*) from KONTRAHENT_WERYFIKACJA")).toInt(), 2);
}

// Thirty-one contractors: two batches; "Anuluj" after the first ends the run as an interruption.
TEST_F(VatVerificationTest, CancelAfterABatchLeavesAnIncompleteStatementOfWhatWasAsked)
{
    const int reg = AddRegister(QStringLiteral("Sprzedaż"));
    QStringList nips;
    for (int base = 526025000; nips.size() < 31; ++base)
        for (int digit = 0; digit <= 9; ++digit)
            if (TWalidator::NIP::IsValid(QString::number(base) + QString::number(digit))) {
                nips << QString::number(base) + QString::number(digit);
                AddSale(reg, AddContractor(nips.last()), QDate(2026, 7, 1));
                break;
            }
    QList<int> batches;
    ZapytajOStatusyVAT = [&batches](const QStringList& asked) {
        batches << int(asked.size());
        return QList<int>(asked.size(), 1);
    };
    TStatusVATKontrahentow::PoPartii = [](TFWeryfikacjaKontrahentow& window) { window.BAnuluj->click(); };
    TFRejestrVATB* list = Prepare({reg}, 6, 2026);
    Ui->QueueForm<TFFmListBox>([](TFFmListBox& box) {
        EXPECT_EQ(box.lbLista->topLevelItemCount(), 30);
        box.BOK->click();
    });
    Ui->QueueAnswer(QStringLiteral("Sprawdzono 30 kontrahentów, pozostało 1."), IDYES);
    Press(list);
    TStatusVATKontrahentow::PoPartii = nullptr;
    ZapytajOStatusyVAT = nullptr;
    EXPECT_EQ(batches, QList<int>{30});
    EXPECT_TRUE(Ui->Messages().last().contains(QStringLiteral("jest NIEKOMPLETNE.")));
    EXPECT_EQ(Statements(), QStringLiteral("(przerwano):%1:1").arg(reg));
    EXPECT_EQ(Db().Scalar(QStringLiteral("select count(*) from KP_VAT_STATUS_VAT")).toInt(), 30);
}

TEST_F(VatVerificationTest, WithoutAConnectionOrARegisterNothingIsAskedOrWritten)
{
    const int reg = AddRegister(QStringLiteral("Sprzedaż"));
    AddSale(reg, AddContractor(kActive), QDate(2026, 1, 5));
    CzyJestPolaczenieZInternetem = [] { return false; };
    TFRejestrVATB* list = Prepare({reg}, 0, 2026);
    Ui->ExpectMessage(QStringLiteral("Brak połączenia z Internetem lub jest ono niestabilne, statusy VAT podatników nie "
                                     "mogą być w tej chwili zweryfikowane."));
    Press(list);
    CzyJestPolaczenieZInternetem = [] { return true; };
    // Opened with no register, OK does nothing.
    Ui->QueueForm<TFVATWeryfikacje>([](TFVATWeryfikacje& dialog) {
        EXPECT_TRUE(dialog.RegisterIds.isEmpty());
        dialog.BOK->click();
    });
    RunWindowOrTell(QStringLiteral("TFVATWeryfikacje"), Window.get(), QString());
    EXPECT_TRUE(WhiteList.Requests().isEmpty());
    EXPECT_EQ(Db().Scalar(QStringLiteral("select count(*) from KP_VAT_WERYFIKACJE")).toInt(), 0);
    EXPECT_EQ(Db().Scalar(QStringLiteral("select count(*) from KONTRAHENT_WERYFIKACJA")).toInt(), 0);
}

TEST_F(VatVerificationTest, TheDialogsPeriodsAreWholeMonthsAndQuarters)
{
    struct Case
    {
        int item;
        int year;
        QDate from;
        QDate to;
    } cases[] = {
        {14, 2024, QDate(2024, 7, 1), QDate(2024, 9, 30)},  {1, 2024, QDate(2024, 2, 1), QDate(2024, 2, 29)},
        {1, 2026, QDate(2026, 2, 1), QDate(2026, 2, 28)},   {12, 2026, QDate(2026, 1, 1), QDate(2026, 3, 31)},
        {15, 2025, QDate(2025, 10, 1), QDate(2025, 12, 31)}, {11, 2025, QDate(2025, 12, 1), QDate(2025, 12, 31)},
    };
    for (const Case& c : cases) {
        QDate from;
        QDate to;
        TFVATWeryfikacje::Okres(c.item, c.year, from, to);
        EXPECT_EQ(from, c.from) << c.item << ' ' << c.year;
        EXPECT_EQ(to, c.to) << c.item << ' ' << c.year;
    }
}

TEST_F(VatVerificationTest, TheStatementsListFiltersPrintsAndDeletesByTheStatusToggles)
{
    const int reg = AddRegister(QStringLiteral("Sprzedaż"));
    const int id = Db().Scalar(QStringLiteral("insert into KP_VAT_WERYFIKACJE (ID_Firmy, IDUzytkownika, DataSprawdzenia, "
                                              "Numer, OkresOd, OkresDo, TypObiektuPowiazanego, IDObiektuPowiazanego, "
                                              "CzyNiekompletne) values (:f, :u, '2026-02-10', 'WER/1/2026', "
                                              "'2026-01-01', '2026-01-31', 6, :r, 0) returning ID"),
                               {{QStringLiteral("f"), Current.Company},
                                {QStringLiteral("u"), TAktualnyUzytkownik::ID},
                                {QStringLiteral("r"), reg}})
                       .toInt();
    const QStringList nips{QStringLiteral("1000000000"), QStringLiteral("1000000001"), QStringLiteral("1000000002"),
                           QStringLiteral("1000000003"), QStringLiteral("1000000004")};
    for (int status = 0; status < nips.size(); ++status)
        Db().Exec(QStringLiteral("insert into KP_VAT_STATUS_VAT (IDSprawdzenia, NIPL, STATUS_VAT, IDUzytkownika, "
                                 "DataSprawdzenia) values (:id, :nip, :s, 0, '2026-02-10')"),
                  {{QStringLiteral("id"), id}, {QStringLiteral("nip"), nips.at(status)}, {QStringLiteral("s"), status}});

    const auto open = [this]() -> TFVATWeryfikacjeB* {
        RunCommand(QStringLiteral("mStatusyVAT"));
        for (QWidget* window : OpenChildWindows())
            if (auto* list = qobject_cast<TFVATWeryfikacjeB*>(window)) return list;
        ADD_FAILURE() << "\"Weryfikacja statusu podatnika w VAT\" opened no list";
        return nullptr;
    };
    const auto positions = [](TFVATWeryfikacjeB& list) {
        QStringList shown;
        TWFGridModel* model = list.DBGrid2->Model();
        for (int row = 0; row < model->rowCount(); ++row)
            shown << model->Value(row, QStringLiteral("NIPL")).toString() + u'=' +
                         model->Value(row, QStringLiteral("STATUS_VAT")).toString();
        return shown;
    };
    TFVATWeryfikacjeB* list = open();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->windowTitle(), QStringLiteral("Weryfikacja statusu podatnika w VAT "));
    EXPECT_TRUE(list->BInsert->isHidden());
    EXPECT_TRUE(list->BUpdate->isHidden());
    EXPECT_EQ(list->DBGrid->CurrentValue(QStringLiteral("TypObiektuPowiazanegoTxt")).toString(),
              QStringLiteral("Rejestr VAT: Sprzedaż"));
    // None pressed: every status, 4 as well.
    EXPECT_EQ(positions(*list).size(), 5);
    list->spCzynny->click();
    list->spZwolniony->click();
    EXPECT_EQ(positions(*list), (QStringList{QStringLiteral("1000000001=1"), QStringLiteral("1000000002=2")}));

    QString text;
    Printer().Printers = {QStringLiteral("Testowa")};
    Printer().PrinterIndex = 0;
    Ui->QueueForm<TFDrukowanie>([](TFDrukowanie& d) {
        d.CElastyczny->setChecked(true);
        d.BPodglad->click();
    });
    Ui->QueueForm<TFWyniki>([&](TFWyniki& w) {
        text = w.Memo->toPlainText();
        w.done(1);
    });
    list->BDrukuj->click();
    EXPECT_TRUE(text.contains(QStringLiteral("Zestawienie numerów NIP i statusów podatników za okres od 2026-01-01 do "
                                             "2026-01-31 dla rejestru \"Sprzedaż\"")))
        << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Podatnicy : czynni, zwolnieni")));
    EXPECT_TRUE(text.contains(QStringLiteral("1000000001\tCzynny")));
    EXPECT_TRUE(text.contains(QStringLiteral("1000000002\tZwolniony")));
    EXPECT_FALSE(text.contains(QStringLiteral("1000000000")));
    EXPECT_FALSE(text.contains(QStringLiteral("1000000004")));

    // The toggles come back for the user; a stored width that is not a number keeps the list.
    const QString section = list->PositionSection();
    list->close();
    delete list;
    DataM->WriteIni(section, QStringLiteral("BrowserWidth"), QStringLiteral("szeroko"));
    list = open();
    ASSERT_NE(list, nullptr);
    EXPECT_GT(list->Splitter->sizes().value(0), 0);
    EXPECT_GT(list->Splitter->sizes().value(1), 0);
    EXPECT_TRUE(list->spCzynny->isChecked());
    EXPECT_TRUE(list->spZwolniony->isChecked());
    EXPECT_FALSE(list->spNieczynny->isChecked());
    EXPECT_EQ(positions(*list).size(), 2);
    list->spCzynny->click();
    list->spZwolniony->click();
    list->spNieweryfikowany->click();
    EXPECT_EQ(positions(*list), QStringList{QStringLiteral("1000000003=3")});

    // Deleting takes the statement with its rows.
    Ui->QueueAnswer(QStringLiteral("Czy potwierdzasz usunięcie"), IDYES);
    list->BDel->click();
    EXPECT_EQ(Db().Scalar(QStringLiteral("select count(*) from KP_VAT_WERYFIKACJE")).toInt(), 0);
    EXPECT_EQ(Db().Scalar(QStringLiteral("select count(*) from KP_VAT_STATUS_VAT")).toInt(), 0);
    EXPECT_EQ(positions(*list).size(), 0);
}

// The filter tree narrows the statements: the three periods by the month of their date, the
// related object by kind and by register (the register of any id, 1 as well, is that register
// alone), and a custom line "<>" with a register keeps the others.
TEST_F(VatVerificationTest, TheStatementsTreeFiltersByPeriodsAndByWhatTheyWereMadeFor)
{
    const int sales = AddRegister(QStringLiteral("Sprzedaż krajowa"));
    const int purchases = AddRegister(QStringLiteral("Zakupy krajowe"));
    const auto statement = [this](const QString& number, const QString& checked, const QString& from,
                                  const QString& to, int kind, int object) {
        Db().Exec(QStringLiteral("insert into KP_VAT_WERYFIKACJE (ID_Firmy, IDUzytkownika, DataSprawdzenia, Numer, "
                                 "OkresOd, OkresDo, TypObiektuPowiazanego, IDObiektuPowiazanego, CzyNiekompletne) "
                                 "values (:f, :u, :d, :n, :od, :do, :t, :o, 0)"),
                  {{QStringLiteral("f"), Current.Company},
                   {QStringLiteral("u"), TAktualnyUzytkownik::ID},
                   {QStringLiteral("d"), checked},
                   {QStringLiteral("n"), number},
                   {QStringLiteral("od"), from},
                   {QStringLiteral("do"), to},
                   {QStringLiteral("t"), kind},
                   {QStringLiteral("o"), object}});
    };
    statement(QStringLiteral("S-STY"), QStringLiteral("2026-02-10"), QStringLiteral("2026-01-01"),
              QStringLiteral("2026-01-31"), 6, sales);
    statement(QStringLiteral("Z-KW"), QStringLiteral("2026-05-05"), QStringLiteral("2026-04-01"),
              QStringLiteral("2026-06-30"), 6, purchases);
    statement(QStringLiteral("DEKL"), QStringLiteral("2026-02-12"), QStringLiteral("2026-01-01"),
              QStringLiteral("2026-01-31"), 3, 0);
    statement(QStringLiteral("ZD"), QStringLiteral("2026-03-01"), QStringLiteral("2026-02-01"),
              QStringLiteral("2026-02-28"), 49, 0);

    RunCommand(QStringLiteral("mStatusyVAT"));
    TFVATWeryfikacjeB* list = nullptr;
    for (QWidget* window : OpenChildWindows())
        if (auto* found = qobject_cast<TFVATWeryfikacjeB*>(window)) list = found;
    ASSERT_NE(list, nullptr);

    const auto numbers = [list] {
        QStringList shown;
        TWFGridModel* model = list->DBGrid->Model();
        for (int row = 0; row < model->rowCount(); ++row) shown << model->Value(row, QStringLiteral("Numer")).toString();
        shown.sort();
        return shown;
    };
    const auto select = [list](QTreeWidgetItem* node) {
        list->ProTree->clearSelection();
        list->ProTree->setCurrentItem(node);
        list->ProTreeChange();
    };
    const auto component = [list](const QString& caption) -> QTreeWidgetItem* {
        for (QAction* action : list->AutoFilterMenu->actions())
            if (action->text() == caption) {
                list->ProTree->clearSelection();
                list->ProTree->setCurrentItem(list->AllNode());
                list->AutoFilterItemClick(action);
                return list->AllNode()->child(list->AllNode()->childCount() - 1);
            }
        ADD_FAILURE() << "no automatic filter " << caption.toStdString();
        return nullptr;
    };
    const auto find = [](QTreeWidgetItem* head, const QString& caption) -> QTreeWidgetItem* {
        QList<QTreeWidgetItem*> nodes{head};
        while (!nodes.isEmpty()) {
            QTreeWidgetItem* node = nodes.takeFirst();
            for (int i = 0; node && i < node->childCount(); ++i) {
                if (node->child(i)->text(0) == caption) return node->child(i);
                nodes << node->child(i);
            }
        }
        ADD_FAILURE() << "no node " << caption.toStdString();
        return nullptr;
    };
    EXPECT_EQ(numbers(), (QStringList{QStringLiteral("DEKL"), QStringLiteral("S-STY"), QStringLiteral("Z-KW"),
                                      QStringLiteral("ZD")}));

    QTreeWidgetItem* objects = component(QStringLiteral("Obiekty powiązane"));
    ASSERT_NE(objects, nullptr);
    QStringList kinds;
    for (int i = 0; i < objects->childCount(); ++i) kinds << objects->child(i)->text(0);
    EXPECT_EQ(kinds, (QStringList{QStringLiteral("Wszystkie"), QStringLiteral("Deklaracja VAT-7"),
                                  QStringLiteral("Załącznik VAT-ZD"), QStringLiteral("Rejestr VAT")}));
    QTreeWidgetItem* registers = find(objects, QStringLiteral("Rejestr VAT"));
    ASSERT_NE(registers, nullptr);
    QStringList registerNames;
    for (int i = 0; i < registers->childCount(); ++i) registerNames << registers->child(i)->text(0);
    EXPECT_TRUE(registerNames.contains(QStringLiteral("Sprzedaż krajowa"))) << registerNames.join(u',').toStdString();
    EXPECT_TRUE(registerNames.contains(QStringLiteral("Zakupy krajowe")));

    struct Case
    {
        QString component, node;
        QStringList shown;
    };
    const std::vector<Case> cases{
        {QStringLiteral("Obiekty powiązane"), QStringLiteral("Wszystkie"),
         {QStringLiteral("DEKL"), QStringLiteral("S-STY"), QStringLiteral("Z-KW"), QStringLiteral("ZD")}},
        {QStringLiteral("Obiekty powiązane"), QStringLiteral("Rejestr VAT"), {QStringLiteral("S-STY"), QStringLiteral("Z-KW")}},
        {QStringLiteral("Obiekty powiązane"), QStringLiteral("Sprzedaż krajowa"), {QStringLiteral("S-STY")}},
        {QStringLiteral("Obiekty powiązane"), QStringLiteral("Zakupy krajowe"), {QStringLiteral("Z-KW")}},
        {QStringLiteral("Obiekty powiązane"), QStringLiteral("Deklaracja VAT-7"), {QStringLiteral("DEKL")}},
        {QStringLiteral("Obiekty powiązane"), QStringLiteral("Załącznik VAT-ZD"), {QStringLiteral("ZD")}},
        {QStringLiteral("Okresy (data weryfikacji)"), QStringLiteral("Luty"), {QStringLiteral("DEKL"), QStringLiteral("S-STY")}},
        {QStringLiteral("Okresy (data weryfikacji)"), QStringLiteral("Maj"), {QStringLiteral("Z-KW")}},
        {QStringLiteral("Początek okresu"), QStringLiteral("Kwiecień"), {QStringLiteral("Z-KW")}},
        {QStringLiteral("Początek okresu"), QStringLiteral("Luty"), {QStringLiteral("ZD")}},
        {QStringLiteral("Koniec okresu"), QStringLiteral("Czerwiec"), {QStringLiteral("Z-KW")}},
        {QStringLiteral("Koniec okresu"), QStringLiteral("Styczeń"), {QStringLiteral("DEKL"), QStringLiteral("S-STY")}},
    };
    QMap<QString, QTreeWidgetItem*> heads{{QStringLiteral("Obiekty powiązane"), objects}};
    for (const Case& c : cases) {
        SCOPED_TRACE((c.component + QStringLiteral(" / ") + c.node).toStdString());
        if (!heads.contains(c.component)) heads.insert(c.component, component(c.component));
        QTreeWidgetItem* node = find(heads.value(c.component), c.node);
        ASSERT_NE(node, nullptr);
        select(node);
        EXPECT_EQ(numbers(), c.shown);
    }

    // A custom line: every statement but those of "Sprzedaż krajowa".
    list->ProTree->clearSelection();
    list->ProTree->setCurrentItem(list->AllNode());
    Ui->QueueForm<TFFilter>([](TFFilter& form) {
        form.ColumnBox(0)->setCurrentText(QStringLiteral("Obiekty powiązane"));
        form.ColumnBox(0)->activated(form.ColumnBox(0)->currentIndex());
        form.OperatorBox(0)->setCurrentText(QStringLiteral("<>"));
        auto* choice = qobject_cast<QComboBox*>(form.ValueControl(0));
        ASSERT_NE(choice, nullptr);
        choice->setCurrentText(QStringLiteral("Sprzedaż krajowa"));
        EXPECT_EQ(choice->currentText(), QStringLiteral("Sprzedaż krajowa"));
        form.BOK->click();
    });
    list->BTreeIns->click();
    select(list->AllNode()->child(list->AllNode()->childCount() - 1));
    EXPECT_EQ(numbers(), (QStringList{QStringLiteral("DEKL"), QStringLiteral("Z-KW"), QStringLiteral("ZD")}));
}

// A clerk without rights: a statement in a locked month is not deleted, and the printout is
// refused; the administrator, who may lift locks, is not asked here.
TEST_F(VatVerificationTest, AClerkCannotDeleteInALockedMonthNorPrintWithoutTheRight)
{
    const int reg = AddRegister(QStringLiteral("Sprzedaż krajowa"));
    Db().Exec(QStringLiteral("insert into KP_VAT_WERYFIKACJE (ID_Firmy, IDUzytkownika, DataSprawdzenia, Numer, OkresOd, "
                             "OkresDo, TypObiektuPowiazanego, IDObiektuPowiazanego, CzyNiekompletne) values (:f, :u, "
                             "'2026-02-10', 'WER/1/2026', '2026-01-01', '2026-01-31', 6, :r, 0)"),
              {{QStringLiteral("f"), Current.Company}, {QStringLiteral("u"), TAktualnyUzytkownik::ID}, {QStringLiteral("r"), reg}});
    Db().Exec(QStringLiteral("insert into KP_BLOKOWANIE_OKRESOW (IDFirmy, CzyFirma, Data) values (:f, 1, '2026-02-01')"),
              {{QStringLiteral("f"), Current.Company}});
    RunCommand(QStringLiteral("mStatusyVAT"));
    TFVATWeryfikacjeB* list = nullptr;
    for (QWidget* window : OpenChildWindows())
        if (auto* found = qobject_cast<TFVATWeryfikacjeB*>(window)) list = found;
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->DBGrid->Model()->rowCount(), 1);

    const int administrator = TAktualnyUzytkownik::ID;
    TAktualnyUzytkownik::ID = 2001;
    Ui->ExpectMessage(QStringLiteral("w okresie zablokowanym"));
    list->BDel->click();
    Ui->ExpectMessage(QStringLiteral("Brak uprawnień"));
    list->BDrukuj->click();
    TAktualnyUzytkownik::ID = administrator;
    EXPECT_EQ(Db().Scalar(QStringLiteral("select count(*) from KP_VAT_WERYFIKACJE")).toInt(), 1);

    // The lock lifted, the clerk meets the list's own delete right instead: the first refusal
    // was the lock's.
    Db().Exec(QStringLiteral("delete from KP_BLOKOWANIE_OKRESOW"));
    TAktualnyUzytkownik::ID = 2001;
    Ui->ExpectMessage(QStringLiteral("Weryfikacja statusu podatnika w VAT / Usuwanie"));
    list->BDel->click();
    TAktualnyUzytkownik::ID = administrator;
    EXPECT_EQ(Db().Scalar(QStringLiteral("select count(*) from KP_VAT_WERYFIKACJE")).toInt(), 1);
}

} // namespace

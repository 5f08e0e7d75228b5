// The bank accounts of a company as a user keeps them: the accounts frame of the owner form with
// the account form behind "Dodaj" and "Popraw", the default account, pasting a number, the tax
// micro-account, and the account of a party that documents ask for.
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDateEdit>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

#include <gtest/gtest.h>

#include "dormo/bankaccounts/Rachunek.h"
#include "dormo/bankaccounts/RachunekFr.h"
#include "dormo/bankaccounts/RachunkiBankowe.h"
#include "dormo/core/Data.h"
#include "dormo/core/Globals.h"
#include "dormo/mainwindow/Main.h"
#include "platform/base/Walidator.h"
#include "platform/db/ADOConnection.h"
#include "platform/grid/WFDBGrid.h"
#include "platform/tools/OpcjeSystemowe.h"
#include "platform/vcl/Exception.h"
#include "platform/tools/DayNumbers.h"
#include "support/FreshDatabase.h"
#include "support/HelperProcess.h"
#include "support/QtPrinters.h"

namespace {

const QString kBankAccountsCompanyNip = QStringLiteral("5260250274");

// A valid account number of the bank with the given sort number.
QString AccountOf(const QString& bank, const QString& account16)
{
    const QString rest = bank + account16;
    return TWalidator::NRB::CheckDigits(rest) + rest;
}

class BankAccountsTest : public FreshDatabase
{
protected:
    void SetUp() override
    {
        FreshDatabase::SetUp();
        qputenv("DORMO_ADMIN_PASSWORD", QByteArrayLiteral("Haslo-testowe-1"));
        Window = std::make_unique<TFMain>();
        TFMain::FirstActivation = false;
        ASSERT_TRUE(Window->BConnectClick());
        TOpcjeSystemowe::SetConnection(DataM->EditConnection);
        RegisterBankAccounts();
        Db().Exec(QStringLiteral("insert into BANKI (ID_BANKU, NAZWA, NUMER_BANKU) values (10, 'Bank Przykładowy', "
                                 "'10902590')"));
        Db().Exec(QStringLiteral("insert into FIRMA (ID_FIRMY, NAZWA, NIP) values (5, 'Alfa', :nip)"),
                  {{QStringLiteral("nip"), kBankAccountsCompanyNip}});
    }
    void TearDown() override
    {
        Frame.reset();
        if (DataM && DataM->EditConnection->InTransaction())
            DataM->EditConnection->RollbackTrans();
        Window.reset();
        qunsetenv("DORMO_ADMIN_PASSWORD");
        FreshDatabase::TearDown();
    }

    // The owner form opens: its transaction holds the company, its frame lists the accounts.
    void OpenOwner()
    {
        DataM->EditConnection->BeginTrans();
        Frame = std::make_unique<TRachunekFr>();
        const QVariant id = DataM->EditConnection->Scalar(QStringLiteral("select ID_Rachunku from FIRMA where ID_FIRMY = 5"));
        Frame->Init(41, 5, id.isNull() ? 0 : id.toInt(), DataM->EditCommand, kBankAccountsCompanyNip, QStringLiteral("Alfa"));
    }
    // The owner form saves: it stores the frame's default account and commits.
    void SaveOwner()
    {
        DataM->EditConnection->Exec(QStringLiteral("update FIRMA set ID_Rachunku = :id where ID_FIRMY = 5"),
                                    {{QStringLiteral("id"), Frame->IDRachunkuDomyslnego}});
        DataM->EditConnection->CommitTrans();
        Frame.reset();
    }
    void CancelOwner()
    {
        DataM->EditConnection->RollbackTrans();
        Frame.reset();
    }

    static std::function<void(TFRachunek&)> Type(const QString& number, const QString& description = {})
    {
        return [number, description](TFRachunek& form) {
            form.UstawNumer(number);
            Q_EMIT form.ERach1->editingFinished();
            if (!description.isEmpty())
                form.EOpis->setText(description);
            form.BOK->click();
        };
    }
    QStringList Listed()
    {
        QStringList rows;
        const auto r = DataM->EditConnection->Query(
            QStringLiteral("select NazwaBanku, CzytelnyNRB from KP_V_RACHUNEK_FIRMY where IDFirmy = 5 order by IDRachunku"));
        for (; r && !r->AtEnd(); r->Next())
            rows << r->Value(0).toString() + QStringLiteral(" | ") + r->Value(1).toString();
        return rows;
    }
    int Stored(const char* sql)
    {
        const QVariant v = Db().Scalar(QString::fromUtf8(sql));
        return v.isNull() ? 0 : v.toInt();
    }

    std::unique_ptr<TFMain> Window;
    std::unique_ptr<TRachunekFr> Frame;
};

TEST_F(BankAccountsTest, AnAccountTypedInThreePartsIsListedWithTheBankOfItsSortNumber)
{
    OpenOwner();
    const QString number = AccountOf(QStringLiteral("10902590"), QStringLiteral("0000000123456789"));
    EXPECT_FALSE(Frame->BUpdate->isEnabled());
    Ui->QueueForm<TFRachunek>([&](TFRachunek& form) {
        EXPECT_EQ(form.ContextType, 41);
        EXPECT_EQ(form.ContextID, 5);
        EXPECT_EQ(form.EWaluta->text(), QStringLiteral("PLN"));
        EXPECT_TRUE(form.cbRodzajRachunku->isVisibleTo(&form));
        EXPECT_EQ(form.cbRodzajRachunku->currentText(), QStringLiteral("Rachunek rozliczeniowy"));
        // A new account has no number yet, and its header shows none.
        EXPECT_EQ(form.LName->text(), QString());
        form.ELK->setText(number.left(2));
        form.ERach1->setText(number.mid(2, 8));
        Q_EMIT form.ERach1->editingFinished();
        form.ERach2->setText(number.mid(10));
        EXPECT_EQ(form.EBank->text(), QStringLiteral("Bank Przykładowy"));
        EXPECT_EQ(form.LName->text(), TWalidator::NRB::ToFormatted(number));
        form.BOK->click();
    });
    Frame->BInsert->click();
    EXPECT_EQ(Listed(), QStringList{QStringLiteral("Bank Przykładowy | ") + TWalidator::NRB::ToFormatted(number)});
    EXPECT_TRUE(Frame->BUpdate->isEnabled());
    EXPECT_EQ(Frame->WybranyNRB(), number);

    // Edited, the stored number comes back in its three parts with its bank.
    Ui->QueueForm<TFRachunek>([&](TFRachunek& form) {
        EXPECT_EQ(form.PobierzNumer(), number);
        EXPECT_EQ(form.EBank->text(), QStringLiteral("Bank Przykładowy"));
        EXPECT_TRUE(form.rbStandardowy->isChecked());
        // The last part shows all its digits: its box is wider than its text and the frame.
        EXPECT_GT(form.ERach2->width() - 12, form.ERach2->fontMetrics().horizontalAdvance(form.ERach2->text()))
            << form.ERach2->text().toStdString();
        form.EOpis->setText(QStringLiteral("Główny"));
        form.BOK->click();
    });
    Frame->BUpdate->click();
    SaveOwner();
    EXPECT_EQ(Stored("select count(*) from RACHUNEK_FIRMY where NAZWA = 'Główny' and ID_BANKU = 10"), 1);
}

TEST_F(BankAccountsTest, ASortNumberOfNoListedBankIsNamedByItsBankIdentifierWithoutTheChooser)
{
    const struct
    {
        const char* sort;
        const char* bank; // empty: unknown
    } known[] = {
        {"10201055", "PKO Bank Polski"},      {"11402004", "mBank"},       {"10500099", "ING Bank Śląski"},
        {"12401037", "Bank Pekao"},           {"24900005", "Alior Bank"},  {"10100071", "Narodowy Bank Polski Oddział "
                                                                                          "Okręgowy w Warszawie"},
        {"99990000", ""},
    };
    for (const auto& k : known)
        EXPECT_EQ(BankWgNumeru(Db(), QString::fromLatin1(k.sort)).Nazwa, QString::fromUtf8(k.bank)) << k.sort;

    // The form names the bank as the number is typed, opens no bank chooser, and names it again
    // when the account is opened later.
    OpenOwner();
    const QString number = AccountOf(QStringLiteral("10201055"), QStringLiteral("0000000123456789"));
    Ui->QueueForm<TFRachunek>([&](TFRachunek& form) {
        form.UstawNumer(number);
        Q_EMIT form.ERach1->editingFinished();
        EXPECT_EQ(form.EBank->text(), QStringLiteral("PKO Bank Polski"));
        form.BOK->click();
    });
    Frame->BInsert->click();
    Ui->QueueForm<TFRachunek>([&](TFRachunek& form) {
        EXPECT_EQ(form.PobierzNumer(), number);
        EXPECT_EQ(form.EBank->text(), QStringLiteral("PKO Bank Polski"));
        form.BAnuluj->click();
    });
    Frame->BUpdate->click();
    SaveOwner();
}

// The bank the form names from the sort number is the one saved with the account, whether the
// banks list had its row or not, and a description left empty stays empty: for the company and
// for a contractor alike.
TEST_F(BankAccountsTest, TheBankNamedFromTheNumberIsSavedAndAnEmptyDescriptionStaysEmpty)
{
    Db().Exec(QStringLiteral("insert into KONTRAHENT (ID_KONTRAHENTA, ID_FIRMY, NAZWA) values (7, 5, 'Hurt')"));
    const struct
    {
        int kind;
        int owner;
        const char* table;
        const char* ownerColumn;
        const char* sort;
        const char* bank;
    } cases[] = {
        {41, 5, "RACHUNEK_FIRMY", "ID_FIRMY", "10201026", "PKO Bank Polski"},
        {42, 7, "RACHUNEK_KONTRAHENTA", "ID_KONTRAHENTA", "10201026", "PKO Bank Polski"},
        {42, 7, "RACHUNEK_KONTRAHENTA", "ID_KONTRAHENTA", "10902590", "Bank Przykładowy"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.table) + " " + c.sort);
        DataM->EditConnection->BeginTrans();
        Frame = std::make_unique<TRachunekFr>();
        Frame->Init(c.kind, c.owner, 0, DataM->EditCommand, QString(), QStringLiteral("Alfa"));
        const QString number = AccountOf(QString::fromLatin1(c.sort), QStringLiteral("0000000123456789"));
        Ui->QueueForm<TFRachunek>([&](TFRachunek& form) {
            form.UstawNumer(number);
            Q_EMIT form.ERach1->editingFinished();
            Q_EMIT form.ERach2->editingFinished();
            EXPECT_EQ(form.EBank->text(), QString::fromUtf8(c.bank));
            form.BOK->click();
        });
        Frame->BInsert->click();
        DataM->EditConnection->CommitTrans();
        Frame.reset();
        const auto row = Db().Query(QStringLiteral("select R.NAZWA, B.NAZWA, B.NUMER_BANKU from ") +
                                        QString::fromLatin1(c.table) +
                                        QStringLiteral(" R left join BANKI B on B.ID_BANKU = R.ID_BANKU where R.") +
                                        QString::fromLatin1(c.ownerColumn) +
                                        QStringLiteral(" = :owner and R.NUMER_RACHUNKU = :numer"),
                                    {{QStringLiteral("owner"), c.owner}, {QStringLiteral("numer"), number.mid(2)}});
        ASSERT_TRUE(row && !row->AtEnd());
        EXPECT_EQ(row->Value(0).toString(), QString());
        EXPECT_EQ(row->Value(1).toString(), QString::fromUtf8(c.bank));
        EXPECT_EQ(row->Value(2).toString(), QString::fromLatin1(c.sort));
    }
    // The bank added for the first account serves the second: one row per sort number.
    EXPECT_EQ(Stored("select count(*) from BANKI where NUMER_BANKU = '10201026'"), 1);
}

TEST_F(BankAccountsTest, RefusalsComeInTheirOrderAndTheFreeFormatSavesAnything)
{
    OpenOwner();
    const QString good = AccountOf(QStringLiteral("10902590"), QStringLiteral("0000000000000001"));
    QString wrong = good;
    wrong[25] = wrong[25] == u'0' ? u'1' : u'0';
    const struct
    {
        const char* message;
        std::function<void(TFRachunek&)> fill;
    } cases[] = {
        {"Data w polu 'Do dnia' nie może być mniejsza od daty 'Od dnia'!",
         [](TFRachunek& f) {
             f.dtDataOd->setDate(QDate(2024, 5, 10));
             f.cbDataDo->click();
             f.dtDataDo->setDate(QDate(2024, 5, 9));
         }},
        {"Podaj pełny numer rachunku", [&](TFRachunek& f) { f.UstawNumer(good.left(10)); }},
        {"Numer rachunku jest nieprawidłowy!", [&](TFRachunek& f) { f.UstawNumer(wrong); }},
        {"Podany numer rachunku jest numerem mikrorachunku, a nie rachunku standardowego!",
         [](TFRachunek& f) { f.UstawNumer(TWalidator::NMRB::Make(kBankAccountsCompanyNip)); }},
    };
    for (const auto& c : cases) {
        bool stayedOpen = false;
        Ui->ExpectMessage(QString::fromUtf8(c.message));
        Ui->QueueForm<TFRachunek>([&](TFRachunek& f) {
            f.UstawNumer(good);
            c.fill(f);
            f.BOK->click();
        });
        Ui->QueueForm<TFRachunek>([&](TFRachunek& f) {
            stayedOpen = true;
            Ui->QueueAnswer(QStringLiteral("Czy chcesz zapisać zmiany ?"), IDNO);
            f.BAnuluj->click();
        });
        Frame->BInsert->click();
        EXPECT_TRUE(stayedOpen) << c.message;
    }
    EXPECT_TRUE(Listed().isEmpty());

    // The free format takes a number that is no account number at all.
    Ui->QueueForm<TFRachunek>([](TFRachunek& f) {
        f.rbDowolny->setChecked(true);
        f.ELK->setText(QStringLiteral("DE"));
        f.ERach1->setText(QStringLiteral("ABC"));
        f.ERach2->setText(QStringLiteral("12-34 X"));
        f.BOK->click();
    });
    Frame->BInsert->click();
    EXPECT_EQ(Listed(), QStringList{QStringLiteral(" | DE ABC12-34 X")});
    Ui->QueueForm<TFRachunek>([](TFRachunek& f) {
        EXPECT_TRUE(f.rbDowolny->isChecked());
        EXPECT_EQ(f.ELK->text() + f.ERach1->text() + f.ERach2->text(), QStringLiteral("DEABC12-34 X"));
        f.BAnuluj->click();
    });
    Frame->BUpdate->click();
}

TEST_F(BankAccountsTest, TheDefaultAccountIsWrittenOnlyWhenTheOwnerSaves)
{
    OpenOwner();
    Ui->QueueForm<TFRachunek>(Type(AccountOf(QStringLiteral("10902590"), QStringLiteral("1111111111111111"))));
    Frame->BInsert->click();
    Ui->QueueForm<TFRachunek>(Type(AccountOf(QStringLiteral("10902590"), QStringLiteral("2222222222222222"))));
    Frame->BInsert->click();
    SaveOwner();
    const int second = Stored("select max(ID_RACHUNKU) from RACHUNEK_FIRMY");

    // Marked and cancelled: nothing stays.
    OpenOwner();
    ASSERT_TRUE(Frame->DBGrid->LocateKey(second));
    Frame->DomyslneButton->click();
    EXPECT_EQ(Frame->IDRachunkuDomyslnego, second);
    EXPECT_EQ(Stored("select coalesce(ID_Rachunku, 0) from FIRMA where ID_FIRMY = 5"), 0);
    CancelOwner();
    EXPECT_EQ(Stored("select coalesce(ID_Rachunku, 0) from FIRMA where ID_FIRMY = 5"), 0);

    // Marked and saved: the company keeps it, and entering the company shows its bank.
    OpenOwner();
    ASSERT_TRUE(Frame->DBGrid->LocateKey(second));
    Frame->DomyslneButton->click();
    EXPECT_EQ(Stored("select coalesce(ID_Rachunku, 0) from FIRMA where ID_FIRMY = 5"), 0);
    SaveOwner();
    EXPECT_EQ(Stored("select ID_Rachunku from FIRMA where ID_FIRMY = 5"), second);
    EXPECT_EQ(Dormos::PobierzRachunekPodmiotu(5, QStringLiteral("F"), 0, TDateTime(), false), second);

    // The default deleted: the company is left with none, and a partner paying through it too.
    Db().Exec(QStringLiteral("insert into KP_UDZIALOWIEC (ID, NAZWISKO, IMIE_1, id_konta_firmy_dla_pit5) values "
                             "(70, 'A', 'A', :id)"),
              {{QStringLiteral("id"), second}});
    OpenOwner();
    EXPECT_EQ(Frame->IDRachunkuDomyslnego, second);
    ASSERT_TRUE(Frame->DBGrid->LocateKey(second));
    Ui->QueueAnswer(QStringLiteral("Czy potwierdzasz usunięcie wybranego rachunku bankowego?"), IDYES);
    Frame->BDel->click();
    EXPECT_EQ(Frame->IDRachunkuDomyslnego, 0);
    SaveOwner();
    EXPECT_EQ(Stored("select coalesce(ID_Rachunku, 0) from FIRMA where ID_FIRMY = 5"), 0);
    EXPECT_EQ(Stored("select id_konta_firmy_dla_pit5 from KP_UDZIALOWIEC where ID = 70"), 0);
    EXPECT_EQ(Stored("select count(*) from RACHUNEK_FIRMY"), 1);
}

// An account may be open in two editors: the later save does not overwrite the earlier unseen.
TEST_F(BankAccountsTest, ASaveOverAnAccountAnotherProgramChangedIsRefusedAndTheFormReadsItAgain)
{
    OpenOwner();
    Ui->QueueForm<TFRachunek>(Type(AccountOf(QStringLiteral("10902590"), QStringLiteral("3333333333333333")),
                                   QStringLiteral("Pierwszy")));
    Frame->BInsert->click();
    SaveOwner();
    const int id = Stored("select max(ID_RACHUNKU) from RACHUNEK_FIRMY");
    const QString database = DatabasePath();
    const QString update = QStringLiteral("update RACHUNEK_FIRMY set NAZWA = 'Cudzy', AKTYWNY = 0 where ID_RACHUNKU = %1").arg(id);

    OpenOwner();
    ASSERT_TRUE(Frame->DBGrid->LocateKey(id));
    Ui->ExpectMessage(QStringLiteral("Rachunek został w międzyczasie zmieniony przez innego użytkownika.\n"
                                     "Odczytano go ponownie: sprawdź dane, wprowadź swoje zmiany i zapisz jeszcze raz."));
    Ui->QueueForm<TFRachunek>([&](TFRachunek& f) {
        EXPECT_EQ(f.EOpis->text(), QStringLiteral("Pierwszy"));
        f.EOpis->setText(QStringLiteral("Mój"));
        RunStatementsInAnotherProgram(database, {update});
        f.BOK->click();
    });
    Ui->QueueForm<TFRachunek>([&](TFRachunek& f) {
        // The other program's change is shown; saved now, the user's change goes over it knowingly.
        EXPECT_EQ(f.EOpis->text(), QStringLiteral("Cudzy"));
        EXPECT_FALSE(f.cbAktywny->isChecked());
        f.EOpis->setText(QStringLiteral("Mój"));
        f.BOK->click();
    });
    Frame->BUpdate->click();
    SaveOwner();
    EXPECT_EQ(Db().Scalar(QStringLiteral("select NAZWA || '/' || AKTYWNY from RACHUNEK_FIRMY where ID_RACHUNKU = :id"),
                          {{QStringLiteral("id"), id}})
                  .toString(),
              QStringLiteral("Mój/0"));

    // Deleted meanwhile: nothing to save over; the form is left with Anuluj.
    OpenOwner();
    ASSERT_TRUE(Frame->DBGrid->LocateKey(id));
    Ui->ExpectMessage(QStringLiteral("Rachunek został w międzyczasie usunięty przez innego użytkownika. "
                                     "Nie można go zapisać."));
    Ui->QueueForm<TFRachunek>([&](TFRachunek& f) {
        f.EOpis->setText(QStringLiteral("Znowu mój"));
        RunStatementsInAnotherProgram(database, {QStringLiteral("delete from RACHUNEK_FIRMY where ID_RACHUNKU = %1").arg(id)});
        f.BOK->click();
    });
    Ui->QueueForm<TFRachunek>([&](TFRachunek& f) {
        Ui->QueueAnswer(QStringLiteral("Czy chcesz zapisać zmiany ?"), IDNO);
        f.BAnuluj->click();
        EXPECT_TRUE(Ui->Messages().contains(QStringLiteral("Czy chcesz zapisać zmiany ?")));
    });
    Frame->BUpdate->click();
    CancelOwner();
    EXPECT_EQ(Stored("select count(*) from RACHUNEK_FIRMY"), 0);
}

TEST_F(BankAccountsTest, PastingANumberKeepsItsDigitsAndReportsTheRest)
{
    OpenOwner();
    const QString number = AccountOf(QStringLiteral("10902590"), QStringLiteral("0000000123456789"));
    const QString grouped = QStringLiteral("PL") + number.left(2) + QStringLiteral(" ") + number.mid(2, 4) +
                            QStringLiteral("-") + number.mid(6, 4) + QStringLiteral(" ") + number.mid(10, 8) +
                            QStringLiteral(" - ") + number.mid(18);
    const struct
    {
        QString clipboard;
        QString digits;
        QStringList messages;
        QString bank;
    } cases[] = {
        {grouped, number, {QStringLiteral("Opuszczone znaki to \"PL\".")}, QStringLiteral("Bank Przykładowy")},
        {number + QStringLiteral("9876"), number, {QStringLiteral("pozostała cześć to \"9876\".")},
         QStringLiteral("Bank Przykładowy")},
        {number.left(20), number.left(20), {QStringLiteral("złą ilość cyfr 20, powinno ich być 26!")},
         QStringLiteral("Bank Przykładowy")},
        {QString(),
         QString(),
         {QStringLiteral("Schowek jest pusty"), QStringLiteral("nie zawiera w sobie numeru rachunku (cyfr)!")},
         QString()},
    };
    for (const auto& c : cases) {
        QApplication::clipboard()->setText(c.clipboard);
        for (const QString& m : c.messages)
            Ui->ExpectMessage(m);
        Ui->QueueForm<TFRachunek>([&](TFRachunek& f) {
            f.EBank->setText(QStringLiteral("stary"));
            f.BWklejZeSchowka->click();
            EXPECT_EQ(f.PobierzNumer(), c.digits) << c.clipboard.toStdString();
            EXPECT_EQ(f.ELK->text().size() + f.ERach1->text().size(), std::min<int>(c.digits.size(), 10));
            EXPECT_EQ(f.EBank->text(), c.bank);
            if (!c.digits.isEmpty())
                Ui->QueueAnswer(QStringLiteral("Czy chcesz zapisać zmiany ?"), IDNO); // "Czy chcesz zapisać zmiany ?"
            f.BAnuluj->click();
        });
        Frame->BInsert->click();
    }
}

TEST_F(BankAccountsTest, TheCompanysMicroAccountIsOfferedAndFollowsItsTaxOffice)
{
    OpenOwner();
    const QString micro = TWalidator::NMRB::Make(kBankAccountsCompanyNip);
    Ui->QueueForm<TFRachunek>([&](TFRachunek& f) {
        ASSERT_TRUE(f.BWstawMikrorachunek->isVisibleTo(&f));
        EXPECT_EQ(f.BWstawMikrorachunek->text(), QStringLiteral("Wstaw dane mikrorachunku dla NIP:") + kBankAccountsCompanyNip);
        f.BWstawMikrorachunek->click();
        EXPECT_EQ(f.PobierzNumer(), micro);
        EXPECT_EQ(f.cbRodzajRachunku->currentText(), QStringLiteral("Mikrorachunek podatkowy"));
        EXPECT_EQ(f.EBank->text(), QStringLiteral("Narodowy Bank Polski Oddział Okręgowy w Warszawie"));
        EXPECT_EQ(f.dtDataOd->date(), QDate(2020, 1, 1));
        EXPECT_FALSE(f.cbKontoZwrotu->isVisibleTo(&f));
        EXPECT_EQ(f.EOpis->text(), QStringLiteral("Mikrorachunek NIP: 5260250274 Alfa"));
        f.BOK->click();
    });
    Frame->BInsert->click();
    SaveOwner();
    EXPECT_EQ(Stored("select count(*) from KP_V_RACHUNEK_FIRMY where Mikrorachunek = 1 and IDFirmy = 5"), 1);

    // The seat's tax office changes (the address form runs the service): the micro-account
    // moves to the new office's accounts and leaves the old one's.
    for (const int office : {3, 8}) {
        Db().ExecProc(QStringLiteral("VelmoERP_Proc_MikrorachunkiFirmydoUrzedu"), {5, office});
        const auto rows = Db().Query(QStringLiteral("select ID_URZEDU, LK || NUMER_RACHUNKU, MikrorachunekIDFirmy from "
                                                    "RACHUNEK_URZEDU R join KP_V_RACHUNEK_URZEDU V on V.IDRachunku = "
                                                    "R.ID_RACHUNKU"));
        ASSERT_FALSE(rows->AtEnd());
        EXPECT_EQ(rows->Value(0).toInt(), office);
        EXPECT_EQ(rows->Value(1).toString(), micro);
        EXPECT_EQ(rows->Value(2).toInt(), 5);
        rows->Next();
        EXPECT_TRUE(rows->AtEnd());
    }
    EXPECT_EQ(UrzadSkarbowyFirmy(Db(), 5), 8);
    // Once the company has a seat, its office is the seat's in force today, not a later one.
    Db().Exec(QStringLiteral("insert into ADRESY_FIRMY (ID_ADRESY_FIRMY, ID_FIRMY, TYP_ADRESU, KP_DATA_OD, DATA_OD, "
                             "ID_URZEDU_SKARBOWEGO) values (901, 5, 'S', '2020-01-01', :od, 3), "
                             "(902, 5, 'S', '2999-01-01', :pozniej, 7)"),
              {{QStringLiteral("od"), DayNumber(TDateTime(QDate(2020, 1, 1)), DayCount::Clarion)},
               {QStringLiteral("pozniej"), DayNumber(TDateTime(QDate(2999, 1, 1)), DayCount::Clarion)}});
    EXPECT_EQ(UrzadSkarbowyFirmy(Db(), 5), 3);
}

TEST_F(BankAccountsTest, TheAccountOfAPartyAtADate)
{
    Db().Exec(QStringLiteral("insert into RACHUNEK_FIRMY (ID_RACHUNKU, ID_FIRMY, LK, NUMER_RACHUNKU, KP_DATA_OD, "
                             "KP_DATA_DO, RODZAJ_RACHUNKU) values "
                             "(21, 5, '11', '1', '2023-01-01', null, 1), "
                             "(22, 5, '11', '2', '2024-07-01', null, 1), "
                             "(23, 5, '11', '3', '2020-01-01', '2022-12-31', 1)"));
    Db().Exec(QStringLiteral("update FIRMA set ID_Rachunku = 23 where ID_FIRMY = 5"));
    // The contractor names no default account: its first account serves.
    Db().Exec(QStringLiteral("insert into KONTRAHENT (ID_KONTRAHENTA, ID_FIRMY, NAZWA) values (9, 5, 'Beta')"));
    Db().Exec(QStringLiteral("insert into RACHUNEK_KONTRAHENTA (ID_RACHUNKU, ID_KONTRAHENTA, NUMER_RACHUNKU) values "
                             "(32, 9, 'b'), (31, 9, 'a')"));
    const TDateTime june = TDateTime(QDate(2024, 6, 15));
    const struct
    {
        QString code;
        int mode;
        bool useDate;
        int expected;
    } cases[] = {
        {QStringLiteral("F"), 0, true, 21},  // valid at the date, before a newer one
        {QStringLiteral("f"), 0, false, 22}, // the newest whatever the date
        {QStringLiteral("F"), 1, true, 23},  // no micro-account: the company's default
        {QStringLiteral("F"), 2, true, 21},
        {QStringLiteral("K"), 0, false, 31}, // the contractor's first account
        {QStringLiteral("k"), 0, false, 31},
        {QStringLiteral("X"), 0, false, 0},
    };
    for (const auto& c : cases) {
        const int owner = c.code.toUpper() == QStringLiteral("K") ? 9 : 5;
        EXPECT_EQ(Dormos::PobierzRachunekPodmiotu(Db(), owner, c.code, c.mode, june, c.useDate), c.expected)
            << c.code.toStdString() << c.mode << c.useDate;
    }
    EXPECT_EQ(CzytelnyNumerRachunku(Db(), 32, QStringLiteral("K"), 1), QStringLiteral("b"));
    EXPECT_THROW(CzytelnyNumerRachunku(Db(), 32, QStringLiteral("Z"), 0), Exception);
}

TEST_F(BankAccountsTest, AnAccountAddedTwiceWithOtherSpacingIsStoredOnceAndTheBankNumberIsBound)
{
    const QString number = AccountOf(QStringLiteral("10902590"), QStringLiteral("5555000011112222"));
    const auto added = [this](const QString& text) {
        const auto r = Db().ExecProc(QStringLiteral("KP_DodajRachunekBankowyFirmy"), {5, text});
        return r && !r->AtEnd() ? r->Value(0).toInt() : -1;
    };
    EXPECT_EQ(added(number), 1);
    EXPECT_EQ(added(TWalidator::NRB::ToFormatted(number)), 0);
    EXPECT_EQ(added(QStringLiteral("PL") + number), 0);
    EXPECT_EQ(Stored("select count(*) from RACHUNEK_FIRMY where ID_FIRMY = 5 and ID_BANKU = 10"), 1);
    EXPECT_EQ(BankWgNumeru(Db(), QStringLiteral("1' or '1'='1")).Id, 0);
    EXPECT_EQ(BankWgNumeru(Db(), QStringLiteral("10902590")).Nazwa, QStringLiteral("Bank Przykładowy"));
    EXPECT_EQ(PobierzNazweBanku(10), QStringLiteral("Bank Przykładowy"));
    EXPECT_TRUE(PobierzNazweBanku(999).isEmpty());
}

} // namespace

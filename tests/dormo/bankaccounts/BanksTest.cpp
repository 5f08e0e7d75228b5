// The banks dictionary as a user keeps it from the main window: the bank form behind "Dodaj" and
// "Popraw", a bank added from the account form, and the import of the central bank's list of
// settlement numbers from a local server.
#include <QCoreApplication>
#include <QFocusEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QStringEncoder>
#include <QToolButton>

#include <gtest/gtest.h>

#include "dormo/bankaccounts/Bank.h"
#include "dormo/bankaccounts/BankB.h"
#include "dormo/bankaccounts/Rachunek.h"
#include "dormo/bankaccounts/RachunekFr.h"
#include "dormo/bankaccounts/RachunkiBankowe.h"
#include "dormo/bankaccounts/WykazBankow.h"
#include "dormo/core/Browsers.h"
#include "dormo/core/Data.h"
#include "dormo/mainwindow/Main.h"
#include "platform/base/UiService.h"
#include "platform/base/Walidator.h"
#include "platform/db/ADOConnection.h"
#include "platform/grid/WFDBGrid.h"
#include "platform/tools/OpcjeSystemowe.h"
#include "platform/vcl/Exception.h"
#include "support/FreshDatabase.h"
#include "support/LocalHttpServer.h"
#include "support/MenuCommands.h"
#include "support/PostedSignIn.h"
#include "support/QtPrinters.h"

namespace {

const QString kBanksPassword = QStringLiteral("Haslo-bankow-1");

// A list of the central bank's shape: a header naming the columns, tab-separated rows, CRLF,
// written in Windows-1250 as the bank publishes it.
QByteArray Wykaz(const QStringList& rows, const QByteArray& encoding = QByteArrayLiteral("windows-1250"))
{
    QString text = QStringLiteral("Numer rozliczeniowy\tNazwa banku\tNazwa jednostki\tKod pocztowy\tMiejscowość\t"
                                  "Ulica\tBIC\r\n");
    for (const QString& row : rows)
        text += row + QStringLiteral("\r\n");
    QStringEncoder encoder(encoding.constData());
    return encoder(text);
}

class BanksTest : public FreshDatabase
{
protected:
    void SetUp() override
    {
        FreshDatabase::SetUp();
        qputenv("DORMO_ADMIN_PASSWORD", kBanksPassword.toUtf8());
        Window = std::make_unique<TFMain>();
        ASSERT_TRUE(Window->BConnectClick());
        ASSERT_TRUE(AnswerPostedSignIn(*Ui, kBanksPassword));
        TOpcjeSystemowe::SetConnection(DataM->EditConnection);
        RegisterBankAccounts();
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

    // The banks list from the main window's "Banki".
    TFBankB* OpenBanks()
    {
        RunOfferedCommand(*Window, QStringLiteral("mBank"));
        for (QWidget* window : OpenChildWindows())
            if (auto* list = qobject_cast<TFBankB*>(window))
                return list;
        return nullptr;
    }

    // The banks as stored: "number | name | symbol | town | street | postcode | SWIFT", by number.
    QStringList Banks()
    {
        QStringList rows;
        for (auto r = Db().Query(QStringLiteral("select NUMER_BANKU, NAZWA, SYMBOL, MIEJSCOWOSC, ULICA_LOKAL, "
                                                "KOD_POCZTOWY, SWIFT from BANKI order by NUMER_BANKU"));
             r && !r->AtEnd(); r->Next()) {
            QStringList cells;
            for (int i = 0; i < 7; ++i)
                cells << r->Value(i).toString();
            rows << cells.join(QStringLiteral(" | "));
        }
        return rows;
    }

    static void Enter(QWidget* edit)
    {
        QFocusEvent focus(QEvent::FocusIn, Qt::TabFocusReason);
        QCoreApplication::sendEvent(edit, &focus);
        QCoreApplication::processEvents();
    }

    std::unique_ptr<TFMain> Window;
    std::unique_ptr<TRachunekFr> Frame;
};

TEST_F(BanksTest, AnAddedBankIsRefusedInOrderKeepsTheDigitsOfItsNumberAndACancelLeavesNoRow)
{
    TFBankB* list = OpenBanks();
    ASSERT_NE(list, nullptr);
    const QStringList before = Banks();

    int placeholder = 0;
    Ui->QueueForm<TFBank>([&](TFBank& form) {
        placeholder = form.GetObjectID();
        EXPECT_EQ(form.windowTitle(), QStringLiteral("Dodawanie nowego banku"));
        EXPECT_EQ(form.EAdres->text(), QStringLiteral("ul. "));
        EXPECT_EQ(Db().Scalar(QStringLiteral("select count(*) from BANKI where ID_BANKU = :id"),
                              {{QStringLiteral("id"), placeholder}})
                      .toInt(),
                  1);
        form.ENazwa->setText(QStringLiteral("Bank porzucony"));
        Ui->QueueAnswer(QStringLiteral("Czy chcesz zapisać zmiany"), IDNO);
        form.reject();
    });
    list->BInsert->click();
    ASSERT_GT(placeholder, 0);
    EXPECT_EQ(Banks(), before);
    EXPECT_EQ(Db().Scalar(QStringLiteral("select count(*) from KP_NOWY_REKORD")).toInt(), 0);

    // The refusals come in their order, each leaving the form open; the number keeps its digits
    // once the number or the SWIFT edit is entered again.
    const struct
    {
        const char* name;
        const char* number;
        const char* message;
    } refusals[] = {{"", "", "Podaj nazwę banku"}, {"", "10203040", "Podaj nazwę banku"}, {"Bank Nowy", "", "Podaj numer banku"}};
    Ui->QueueForm<TFBank>([&](TFBank& form) {
        for (const auto& r : refusals) {
            SCOPED_TRACE(r.message);
            form.ENazwa->setText(QString::fromUtf8(r.name));
            form.ENumer->setText(QString::fromUtf8(r.number));
            Ui->ExpectMessage(QString::fromUtf8(r.message));
            form.BOK->click();
            EXPECT_TRUE(form.isVisible());
        }
        form.ESymbol->setText(QStringLiteral("Nowy"));
        form.ENazwa->setText(QStringLiteral("Bank Nowy"));
        form.ENumer->setText(QStringLiteral("10-20 30-40"));
        Enter(form.ESwift);
        EXPECT_EQ(form.ENumer->text(), QStringLiteral("10203040"));
        form.ENumer->setText(QStringLiteral("10 20/30.40"));
        Enter(form.ENumer);
        EXPECT_EQ(form.ENumer->text(), QStringLiteral("10203040"));
        form.ESwift->setText(QStringLiteral("NOWYPLPW"));
        form.EMiejscowosc->setText(QStringLiteral("Łódź"));
        form.EAdres->setText(QStringLiteral("ul. O'Connora 1"));
        form.BOK->click();
    });
    list->BInsert->click();
    const int id = list->LastEditResult.toInt();
    ASSERT_GT(id, 0);
    EXPECT_TRUE(Banks().contains(QStringLiteral("10203040 | Bank Nowy | Nowy | Łódź | ul. O'Connora 1 |  | NOWYPLPW")))
        << Banks().join(u'\n').toStdString();
    EXPECT_EQ(Db().Scalar(QStringLiteral("select count(*) from KP_NOWY_REKORD")).toInt(), 0);

    // Edited, the form shows the row and saves the change in place.
    ASSERT_TRUE(list->DBGrid->LocateKey(id));
    Ui->QueueForm<TFBank>([&](TFBank& form) {
        EXPECT_EQ(form.windowTitle(), QStringLiteral("Edycja danych banku"));
        EXPECT_EQ(form.ENumer->text(), QStringLiteral("10203040"));
        EXPECT_EQ(form.EAdres->text(), QStringLiteral("ul. O'Connora 1"));
        form.ENazwa->setText(QStringLiteral("Bank Nowszy"));
        form.BOK->click();
    });
    list->BUpdate->click();
    EXPECT_EQ(Db().Scalar(QStringLiteral("select NAZWA from BANKI where ID_BANKU = :id"), {{QStringLiteral("id"), id}})
                  .toString(),
              QStringLiteral("Bank Nowszy"));
    EXPECT_EQ(Db().Scalar(QStringLiteral("select count(*) from BANKI")).toInt(), before.size() + 1);
}

TEST_F(BanksTest, ABankAddedFromTheAccountFormStartsWithTheNumberTypedThere)
{
    Db().Exec(QStringLiteral("insert into FIRMA (ID_FIRMY, NAZWA, NIP) values (5, 'Alfa', '5260250274')"));
    DataM->EditConnection->BeginTrans();
    Frame = std::make_unique<TRachunekFr>();
    Frame->Init(41, 5, 0, DataM->EditCommand, QStringLiteral("5260250274"), QStringLiteral("Alfa"));
    const QString rest = QStringLiteral("19401236") + QStringLiteral("0000000123456789");
    const QString number = TWalidator::NRB::CheckDigits(rest) + rest;
    int bank = 0;
    Ui->QueueForm<TFRachunek>([&](TFRachunek& account) {
        account.UstawNumer(number);
        Ui->QueueForm<TFBankB>([&](TFBankB& chooser) {
            Ui->QueueForm<TFBank>([&](TFBank& form) {
                EXPECT_EQ(form.ENumer->text(), QStringLiteral("19401236"));
                form.ENazwa->setText(QStringLiteral("Bank Rolników"));
                form.BOK->click();
            });
            chooser.BInsert->click();
            bank = chooser.LastEditResult.toInt();
            ASSERT_TRUE(chooser.DBGrid->LocateKey(bank));
            chooser.BSelect->click();
        });
        account.BBank->click();
        EXPECT_EQ(account.IDBanku, bank);
        EXPECT_EQ(account.EBank->text(), QStringLiteral("Bank Rolników"));
        account.BOK->click();
    });
    Frame->BInsert->click();
    ASSERT_GT(bank, 0);
    EXPECT_EQ(Db().Scalar(QStringLiteral("select NUMER_BANKU from BANKI where ID_BANKU = :id"),
                          {{QStringLiteral("id"), bank}})
                  .toString(),
              QStringLiteral("19401236"));
}

TEST_F(BanksTest, TheImportAddsNewBanksUpdatesKnownOnesByNumberAndChangesNothingOnAFailure)
{
    TLocalHttpServer server;
    ASSERT_TRUE(server.Start());
    QUrl address = server.BaseUrl();
    address.setPath(QStringLiteral("/plewibnra"));
    TWykazBankow::UstawAdres(address.toString());

    // A bank the user keeps under a symbol of her own, whose name and address the list changes.
    Db().Exec(QStringLiteral("insert into BANKI (ID_BANKU, SYMBOL, NAZWA, NUMER_BANKU, MIEJSCOWOSC) values "
                             "(50, 'Mój bank', 'Bank stary', '10501214', 'Stare Miasto')"));
    TFBankB* list = OpenBanks();
    ASSERT_NE(list, nullptr);
    const QStringList before = Banks();
    const int rowsBefore = list->DBGrid->Model()->rowCount();

    const QByteArray good = Wykaz({
        QStringLiteral("10501214\tING Bank Śląski S.A.\tOddział w Katowicach\t40-086\tKatowice\tul. Sokolska 34\tINGBPLPW"),
        QStringLiteral("19401236\tCredit Agricole Bank Polska S.A.\t\t50-086\tWrocław\tpl. Orląt Lwowskich 1\tAGRIPLPR"),
        QStringLiteral("89990000\tBank Spółdzielczy w Żółkiewce\tCentrala\t22-335\tŻółkiewka\tul. Lubelska 5\t"),
    });

    // "Anuluj" asks nothing of the server and changes nothing.
    server.Answer("GET", "/plewibnra", {200, {}, good});
    Ui->QueueAnswer(QStringLiteral("Import banków na podstawie wykazu Narodowego Banku Polskiego"), IDNO);
    list->BImportBankowZEWIB->click();
    EXPECT_TRUE(server.Requests().isEmpty());
    EXPECT_EQ(Banks(), before);

    // Failures of every kind: their message, and the banks as they were.
    const struct
    {
        const char* name;
        TLocalHttpServer::TAnswer answer;
        const char* message;
    } failures[] = {
        {"a file of another shape", {200, {}, QByteArrayLiteral("kod;opis\r\n1;x\r\n")}, "brak kolumn"},
        {"a settlement number that is no number",
         {200, {}, Wykaz({QStringLiteral("10501214\tING\t\t\t\t\t"), QStringLiteral("1050-12\tING\t\t\t\t\t")})},
         "w wierszu 3"},
        {"a file without rows", {200, {}, Wykaz({})}, "żadnego banku"},
        {"an error of the server", {503, {}, QByteArrayLiteral("busy")}, "Nie udało się pobrać wykazu banków"},
        {"no answer in time", {200, {}, good, TLocalHttpServer::THold::PastTimeLimit}, "Nie udało się pobrać wykazu banków"},
    };
    TWykazBankow::LimitCzasuMs = 500;
    for (const auto& f : failures) {
        SCOPED_TRACE(f.name);
        server.Answer("GET", "/plewibnra", f.answer);
        Ui->QueueAnswer(QStringLiteral("Do wykonania importu konieczne jest istnienie połączenia internetowego"), IDYES);
        Ui->ExpectMessage(QString::fromUtf8(f.message));
        list->BImportBankowZEWIB->click();
        EXPECT_EQ(Banks(), before);
    }
    TWykazBankow::LimitCzasuMs = TWykazBankow::DomyslnyLimitCzasuMs;

    // "Importuj" from the operations menu: the new numbers are added, the known one updated, the
    // user's symbol kept, and the list shows them.
    server.Answer("GET", "/plewibnra", {200, {}, good});
    Ui->QueueAnswer(QStringLiteral("Import banków na podstawie wykazu"), IDYES);
    Ui->QueueAnswer(QStringLiteral("Import został zakończony."), IDOK);
    list->mImportBankowZEWIB->trigger();
    const QStringList after = Banks();
    EXPECT_TRUE(after.contains(QStringLiteral("10501214 | ING Bank Śląski S.A., Oddział w Katowicach | Mój bank | "
                                              "Katowice | ul. Sokolska 34 | 40-086 | INGBPLPW")))
        << after.join(u'\n').toStdString();
    EXPECT_TRUE(after.contains(QStringLiteral("19401236 | Credit Agricole Bank Polska S.A. | Credit Agricole Bank "
                                              "Polska S.A. | Wrocław | pl. Orląt Lwowskich 1 | 50-086 | AGRIPLPR")));
    EXPECT_TRUE(after.contains(QStringLiteral("89990000 | Bank Spółdzielczy w Żółkiewce, Centrala | Bank Spółdzielczy "
                                              "w Żółkiewce | Żółkiewka | ul. Lubelska 5 | 22-335 | ")));
    EXPECT_EQ(after.size(), before.size() + 2);
    EXPECT_EQ(list->DBGrid->Model()->rowCount(), rowsBefore + 2);

    // Imported again, the list changes no row and adds none.
    Ui->QueueAnswer(QStringLiteral("Import banków na podstawie wykazu"), IDYES);
    Ui->QueueAnswer(QStringLiteral("Import został zakończony."), IDOK);
    list->BImportBankowZEWIB->click();
    EXPECT_EQ(Banks(), after);
    EXPECT_FALSE(Db().InTransaction());
}

TEST(WykazBankowTest, TheListIsReadByItsColumnNamesInEitherEncodingAndSeparator)
{
    const QString row = QStringLiteral("Łódzki Bank Spółdzielczy");
    const struct
    {
        const char* name;
        QByteArray data;
    } cases[] = {
        {"Windows-1250, tabs, CRLF",
         Wykaz({QStringLiteral("80080001\t") + row + QStringLiteral("\tOddział\t90-001\tŁódź\tul. Żeromskiego 1\tGBWCPLPP")})},
        {"UTF-8 with its mark",
         QByteArrayLiteral("\xEF\xBB\xBF") +
             Wykaz({QStringLiteral("80080001\t") + row + QStringLiteral("\tOddział\t90-001\tŁódź\tul. Żeromskiego 1\tGBWC PLPP")},
                   QByteArrayLiteral("UTF-8"))},
        {"semicolons, quotes, columns in another order, LF",
         (QStringLiteral("BIC;Miejscowość;Numer rozliczeniowy;Nazwa banku;Kod pocztowy;Ulica;Nazwa jednostki\n"
                         "GBWCPLPP;Łódź;80080001;\"") +
          row + QStringLiteral("\";90-001;\"ul. Żeromskiego 1\";Oddział\n\n"))
             .toUtf8()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QList<TBankWykazu> rows = TWykazBankow::Parsuj(c.data);
        ASSERT_EQ(rows.size(), 1);
        EXPECT_EQ(rows[0].Numer, QStringLiteral("80080001"));
        EXPECT_EQ(rows[0].Nazwa, row);
        EXPECT_EQ(rows[0].Jednostka, QStringLiteral("Oddział"));
        EXPECT_EQ(rows[0].KodPocztowy, QStringLiteral("90-001"));
        EXPECT_EQ(rows[0].Miejscowosc, QStringLiteral("Łódź"));
        EXPECT_EQ(rows[0].Ulica, QStringLiteral("ul. Żeromskiego 1"));
        EXPECT_EQ(rows[0].Swift, QStringLiteral("GBWCPLPP"));
    }
    EXPECT_THROW(TWykazBankow::Parsuj(QByteArray()), Exception);
    EXPECT_THROW(TWykazBankow::Parsuj(Wykaz({QStringLiteral("800800011\tBank\t\t\t\t\t")})), Exception);
    EXPECT_THROW(TWykazBankow::Parsuj(Wykaz({QStringLiteral("80080001\t\t\t\t\t\t")})), Exception);
}

} // namespace

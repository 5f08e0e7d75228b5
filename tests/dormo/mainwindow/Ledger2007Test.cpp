// Entering a VAT-paying ledger company in 2007 ties its column-13 expenses with VAT to their VAT
// register and reports what was done and what is left to do, through the real context switch.
#include <QColor>
#include <QDate>
#include <QFont>
#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextDocument>
#include <QTextEdit>

#include <gtest/gtest.h>

#include "dormo/core/Data.h"
#include "dormo/core/Globals.h"
#include "dormo/framework/Wyniki.h"
#include "dormo/mainwindow/Main.h"
#include "platform/db/ADOConnection.h"
#include "platform/db/Dialect.h"
#include "platform/tools/OpcjeSystemowe.h"
#include "support/EntryBuilder.h"
#include "support/PartnerTaxation.h"
#include "support/ScriptedUi.h"
#include "support/SignedInCompany.h"

namespace {

// A line of the results window with its colour and style.
struct Line
{
    QString text;
    bool red = false;
    bool bold = false;
    bool underlined = false;
    bool operator==(const Line&) const = default;
};

// The style of a line without text cannot be seen: such lines compare by their text alone.
QList<Line> Visible(QList<Line> lines)
{
    for (Line& line : lines)
        if (line.text.isEmpty())
            line = Line{};
    return lines;
}

std::ostream& operator<<(std::ostream& out, const Line& line)
{
    return out << '"' << line.text.toStdString() << '"' << (line.red ? " red" : "") << (line.bold ? " bold" : "")
               << (line.underlined ? " underlined" : "");
}

class Ledger2007Test : public SignedInCompany
{
protected:
    void SetUp() override
    {
        SignedInCompany::SetUp();
        company = MakeCompany(QStringLiteral("Korekta")).Company;
        other = MakeCompany(QStringLiteral("Obca")).Company;
        Db().Exec(QStringLiteral("delete from KP_REJESTR_VAT where ID_FIRMY in (:a, :b)"),
                  {{QStringLiteral("a"), company}, {QStringLiteral("b"), other}});
    }

    // The company keeps the kind of records from the year on and works in the month.
    void WorksIn(int firm, const QDate& month, int recordKind = 1, bool vatPayer = true)
    {
        Db().Exec(QStringLiteral("update KP_HISTORIA_DZIALALNOSCI set Rok = 2000, KP_ID_Rodzaju = :rodzaj where "
                                 "IDFirmy = :firma"),
                  {{QStringLiteral("rodzaj"), recordKind}, {QStringLiteral("firma"), firm}});
        TaxPartnersAsRecordsTake(Db(), firm, recordKind);
        Db().Exec(QStringLiteral("update FIRMA set KP_Miesiac_Aktualny = :miesiac, Platnik_VAT = :vat where "
                                 "ID_FIRMY = :firma"),
                  {{QStringLiteral("miesiac"), month.toString(Qt::ISODate)},
                   {QStringLiteral("vat"), vatPayer ? 1 : 0},
                   {QStringLiteral("firma"), firm}});
        // The user declined the reminder of the year's opening stock-taking before.
        DataM->InsertSetting(QStringLiteral("RemanentPrzyZmianieRoku"), QString::number(month.year()), 1,
                             TOpcjeSystemowe::ScopeCompany, firm);
    }

    // transfer: bits of what the entries become in the ledger (4 costs); kinds: 1 primary, 2 corrective.
    void AddRegister(int id, int firm, const QString& name, int variant, int transfer, int kinds)
    {
        Db().Exec(QStringLiteral("insert into KP_REJESTR_VAT (ID, ID_FIRMY, NAZWA, WARIANT_VAT7, PRZENIESIENIE_ZAPISU, "
                                 "RODZAJ_DOKUMENTU) values (:id, :firma, :nazwa, :wariant, :przen, :rodzaj)"),
                  {{QStringLiteral("id"), id},
                   {QStringLiteral("firma"), firm},
                   {QStringLiteral("nazwa"), name},
                   {QStringLiteral("wariant"), variant},
                   {QStringLiteral("przen"), transfer},
                   {QStringLiteral("rodzaj"), kinds}});
    }

    // An expense in base column 14 (column 13 of the 2007 form) with VAT and no register.
    void AddExpense(int id, int firm, const QDate& booked, int ledgerNumber, double vat = 23.0, int column = 14,
                    const QString& number = {})
    {
        EntryBuilder::Main(id, firm, booked).LedgerNumber(ledgerNumber).Write(Db());
        Db().Exec(QStringLiteral("update KP_ZAPIS set KOLUMNA = :kolumna, KIERUNEK = 2, WARTOSC_VAT = :vat, "
                                 "NR_DOKUMENTU = :numer where ID = :id"),
                  {{QStringLiteral("kolumna"), column},
                   {QStringLiteral("vat"), vat},
                   {QStringLiteral("numer"), number.isEmpty() ? QStringLiteral("FV/%1").arg(id) : number},
                   {QStringLiteral("id"), id}});
    }

    int Register(int entry)
    {
        return Db()
            .Scalar(QStringLiteral("select ID_REJESTRU_VAT from KP_ZAPIS where ID = :id"), {{QStringLiteral("id"), entry}})
            .toInt();
    }

    // Enters the company and reads the results window when it shows.
    QList<Line> EnterAndRead(int firm)
    {
        QList<Line> lines;
        Ui->QueueForm<TFWyniki>([&](TFWyniki& results) {
            caption = results.windowTitle();
            for (QTextBlock block = results.Memo->document()->begin(); block.isValid(); block = block.next()) {
                const QTextCharFormat format =
                    block.begin() != block.end() ? block.begin().fragment().charFormat() : block.charFormat();
                lines.append({block.text(), format.foreground().color() == QColor(Qt::red),
                              format.fontWeight() >= QFont::Bold, format.fontUnderline()});
            }
            results.done(1);
        });
        EnterCompany(firm);
        return lines;
    }

    int company = 0;
    int other = 0;
    QString caption;
};

const Line kWarningHead[] = {{QString(), false, true},
                             {QStringLiteral("Dotyczy firmy Korekta"), false, true},
                             {QString(), false, true},
                             {QStringLiteral("UWAGA!"), true, true, true},
                             {QStringLiteral("PROSZE WYDRUKOWAĆ I ZAPOZNAĆ SIĘ Z PONIŻSZYM TEKSTEM PRZED ZAMKNIĘCIEM "
                                             "OKNA!"),
                              true, true},
                             {QString(), false, true}};

// The part of the report on entries assigned, for one register.
QList<Line> AssignedBlock(const QString& registerName)
{
    QList<Line> lines(std::begin(kWarningHead), std::end(kWarningHead));
    lines << Line{QStringLiteral("Program wykrył brak przypisania niektórych zapisów z kolumny 13"), false, true}
          << Line{QStringLiteral("do właściwego rejestru VAT."), false, true}
          << Line{QStringLiteral("Wpisy te zostały skorygowane poprzez przyporządkowanie do właściwych rejestrów VAT."),
                  false, true}
          << Line{QStringLiteral("Po rozpoczęciu pracy w bieżącej firmie należy dokonać renumeracji"), false, true}
          << Line{QStringLiteral("(menu Administracja/Renumeracja) zapisów w niżej wymienionych rejestrach VAT :"), false,
                  true}
          << Line{QString(), false, true} << Line{QStringLiteral("  -  ") + registerName} << Line{} << Line{}
          << Line{QString(), false, true};
    return lines;
}

TEST_F(Ledger2007Test, AnExpenseWithOneFittingRegisterIsAssignedAndTheRegisterIsListedForRenumbering)
{
    WorksIn(company, QDate(2007, 3, 1));
    WorksIn(other, QDate(2007, 3, 1));
    // As a new company's set: one register of primary purchases takes the expense; the
    // corrections', the sales', the fixed assets' and the reverse charge's do not fit it.
    AddRegister(501, company, QStringLiteral("Zakupy"), 2, 6, 1);
    AddRegister(502, company, QStringLiteral("Zakupy - korekty"), 2, 6, 2);
    AddRegister(503, company, QStringLiteral("Sprzedaż"), 1, 1, 1);
    AddRegister(504, company, QStringLiteral("Zakup środków trwałych"), 3, 0, 1);
    AddRegister(505, company, QStringLiteral("Odwrotne obciążenie"), 5, 6, 1);
    AddRegister(601, other, QStringLiteral("Zakupy"), 2, 6, 1);
    AddExpense(101, company, QDate(2007, 3, 5), 1);
    EntryBuilder::Child(102, 101, company, QDate(2007, 3, 5)).Write(Db());
    AddExpense(103, company, QDate(2007, 12, 31), 2);              // the last day of the year
    AddExpense(104, company, QDate(2006, 12, 31), 3);              // another year
    AddExpense(105, company, QDate(2008, 1, 1), 4);
    AddExpense(106, company, QDate(2007, 4, 1), 5, 0.0);           // no VAT
    AddExpense(107, company, QDate(2007, 4, 1), 6, 23.0, 10);      // goods, not column 13
    AddExpense(108, other, QDate(2007, 4, 1), 1);                   // another company's

    const QList<Line> lines = EnterAndRead(company);

    EXPECT_EQ(caption, QStringLiteral("Uwaga!"));
    QList<Line> expected = AssignedBlock(QStringLiteral("Zakupy"));
    EXPECT_EQ(Visible(lines), Visible(expected));
    for (const auto& [entry, expectedRegister] :
         QList<std::pair<int, int>>{{101, 501}, {102, 501}, {103, 501}, {104, 0}, {105, 0}, {106, 0}, {107, 0}, {108, 0}})
        EXPECT_EQ(Register(entry), expectedRegister) << entry;

    // Entering again finds nothing to do and shows nothing.
    Db().Exec(QStringLiteral("delete from KP_ZAPIS where ID = 108"));
    EnterCompany(other);
    EnterCompany(company);
    EXPECT_EQ(Register(101), 501);
}

TEST_F(Ledger2007Test, ExpensesThatFitSeveralRegistersOrNoneAreListedWithTheirDatesNumbersAndLedgerNumbers)
{
    WorksIn(company, QDate(2007, 11, 1));
    AddRegister(501, company, QStringLiteral("Zakupy"), 2, 6, 3);
    AddRegister(502, company, QStringLiteral("Zakupy inne"), 2, 4, 1);
    AddExpense(101, company, QDate(2007, 2, 3), 12, 23.0, 14, QStringLiteral("FV/1"));
    // A corrective expense fits only the first register: it is assigned.
    AddExpense(102, company, QDate(2007, 2, 4), 13);
    Db().Exec(QStringLiteral("update KP_ZAPIS set KOREKTA = 1 where ID = 102"));
    AddExpense(103, company, QDate(2007, 10, 30), 140, 23.0, 14,
               QStringLiteral("FAKTURA/2007/10/30/000123"));

    const QList<Line> lines = EnterAndRead(company);

    QList<Line> expected = AssignedBlock(QStringLiteral("Zakupy"));
    expected << QList<Line>(std::begin(kWarningHead), std::end(kWarningHead));
    expected
        << Line{QStringLiteral("Program wykrył brak przypisania niektórych zapisów z kolumny 13 do właściwego rejestru VAT."),
                false, true}
        << Line{QStringLiteral("Wpisów tych nie można było automatycznie przypisać do właściwych rejestrów VAT.")}
        << Line{QString(), false, true}
        << Line{QStringLiteral("Po rozpoczęciu pracy w bieżącej firmie należy dokonać edycji i powtórnego zapisu niżej")}
        << Line{QStringLiteral("wymienionych zapisów celem przypisania ich do właściwego rejestru VAT, a następnie ")}
        << Line{QStringLiteral("dokonać renumeracji zapisów w rejestrach (menu Administracja/Renumeracja), do których ")}
        << Line{QStringLiteral("zapisy przypisano.")} << Line{QStringLiteral("     "), false, true}
        // Right-aligned in 15, 20 and 25 characters; a longer number pushes the next column on.
        << Line{QStringLiteral("  -      DATA ZAPISU        NR DOKUMENTU         NR ZAPISU KSIEGI")}
        << Line{QStringLiteral("  -       2007.02.03                FV/1                       12")}
        << Line{QStringLiteral("  -       2007.10.30FAKTURA/2007/10/30/000123                      140")};
    EXPECT_EQ(Visible(lines), Visible(expected));
    EXPECT_EQ(Register(101), 0);
    EXPECT_EQ(Register(102), 501);
    EXPECT_EQ(Register(103), 0);
}

TEST_F(Ledger2007Test, OtherYearsFlatRateAndNonVatCompaniesRunNothing)
{
    AddRegister(501, company, QStringLiteral("Zakupy"), 2, 6, 3);
    AddExpense(101, company, QDate(2007, 3, 5), 1);
    struct Case
    {
        const char* name;
        QDate month;
        int recordKind;
        bool vatPayer;
    };
    const Case cases[] = {
        {"December 2006", QDate(2006, 12, 1), 1, true},
        {"January 2008", QDate(2008, 1, 1), 1, true},
        {"a flat-rate company in 2007", QDate(2007, 3, 1), 3, true},
        {"a company outside VAT in 2007", QDate(2007, 3, 1), 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EnterCompany(other);
        WorksIn(company, c.month, c.recordKind, c.vatPayer);
        // No results window is queued: one showing fails the test.
        EnterCompany(company);
        EXPECT_EQ(Register(101), 0);
    }
}

TEST_F(Ledger2007Test, AFailingCorrectionIsShownAndLeavesEveryEntryAsItWas)
{
    WorksIn(company, QDate(2007, 3, 1));
    AddRegister(501, company, QStringLiteral("Zakupy"), 2, 6, 3);
    AddExpense(101, company, QDate(2007, 3, 5), 1);
    AddExpense(102, company, QDate(2007, 3, 6), 2);
    // The second entry cannot be written.
    if (Db().dialect().engine() == dormo::db::Engine::PostgreSQL) {
        Db().Exec(QStringLiteral("create function blokada_zapisu() returns trigger language plpgsql as $$ begin "
                                 "raise exception 'Zapis zablokowany'; end $$"));
        Db().Exec(QStringLiteral("create trigger blokada before update on KP_ZAPIS for each row when (new.ID = 102) "
                                 "execute function blokada_zapisu()"));
    } else {
        Db().Exec(QStringLiteral("create trigger blokada before update on KP_ZAPIS when new.ID = 102 begin "
                                 "select raise(abort, 'Zapis zablokowany'); end"));
    }
    Ui->ExpectMessage(QStringLiteral("Zapis zablokowany"));

    EnterCompany(company);

    EXPECT_EQ(Register(101), 0) << "the first entry's change is undone";
    EXPECT_EQ(Register(102), 0);
    EXPECT_EQ(TAktualnaFirma::ID, company) << "the company is entered all the same";
}

} // namespace

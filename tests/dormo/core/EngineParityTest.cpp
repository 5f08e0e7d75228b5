// One SQL for both engines: what the program relies on behaves alike on SQLite and on a
// PostgreSQL server (the suite runs on each; DORMO_TEST_ENGINE picks the engine).
#include <functional>

#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>

#include <gtest/gtest.h>

#include "dormo/core/Data.h"
#include "dormo/core/DatabaseSetup.h"
#include "dormo/core/SqlErrors.h"
#include "platform/db/ADOConnection.h"
#include "platform/db/ConnectionString.h"
#include "platform/db/Cursor.h"
#include "platform/vcl/Exception.h"
#include "support/FreshDatabase.h"
#include "support/QtPrinters.h"

namespace {

class EngineParityTest : public FreshDatabase
{
protected:
    // Runs the statements as another workstation does: over a connection of its own to the
    // same database, closed before the test goes on.
    void OnAnotherWorkstation(const QStringList& statements)
    {
        if (TestsRunOnServer()) {
            TADOConnection other;
            other.SetConnectionString(Db().ConnectionString());
            for (const QString& statement : statements)
                other.Exec(statement);
            return;
        }
        {
            QSqlDatabase other =
                QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("other workstation"));
            other.setDatabaseName(DatabasePath());
            ASSERT_TRUE(other.open());
            QSqlQuery q(other);
            for (const QString& statement : statements)
                ASSERT_TRUE(q.exec(statement)) << q.lastError().text().toStdString();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("other workstation"));
    }
};

// The message the user would see for a failing statement.
QString shownMessage(TADOConnection& c, const QString& sql)
{
    try {
        c.Exec(sql);
    } catch (EADOError& e) {
        TranslateSqlError(e);
        return e.Message;
    }
    return QStringLiteral("(no error)");
}

TEST_F(EngineParityTest, ConstraintViolationsReachTheUserAsTheirPolishMessages)
{
    TADOConnection& c = Db();
    c.Exec(QStringLiteral("create table T_ADRES (ID integer primary key, ID_URZEDU integer, "
                          "constraint FK_KP_ADRES_REF_7034_URZEDY foreign key (ID_URZEDU) references URZEDY "
                          "(ID_URZEDU))"));
    c.Exec(QStringLiteral("insert into URZEDY (ID_URZEDU, NAZWA) values (1001, 'Urząd Skarbowy w Demomieście')"));
    c.Exec(QStringLiteral("insert into T_ADRES (ID, ID_URZEDU) values (1, 1001)"));

    EXPECT_EQ(shownMessage(c, QStringLiteral("insert into URZEDY (ID_URZEDU, NAZWA) values (1002, 'Urząd Skarbowy w "
                                             "Demomieście')")),
              QStringLiteral("Istnieje już urząd skarbowy z taką nazwą!"));
    EXPECT_EQ(shownMessage(c, QStringLiteral("delete from URZEDY where ID_URZEDU = 1001")),
              QStringLiteral("Nie można usunąć tego Urzędu Skarbowego, gdyż jest on związany z co najmniej jednym "
                             "adresem udziałowca"));
    try {
        c.Exec(QStringLiteral("insert into T_ADRES (ID, ID_URZEDU) values (2, 9999)"));
        ADD_FAILURE() << "an address of a missing office was accepted";
    } catch (const EADOError& e) {
        EXPECT_TRUE(e.Message.contains(QStringLiteral("FK_KP_ADRES_REF_7034_URZEDY"))) << e.Message.toStdString();
    }
}

// Every constraint of the schema that has a message of its own: the same Polish message on
// either engine, whether the engine names the constraint or only its table and columns.
TEST_F(EngineParityTest, EachConstraintOfTheSchemaWithAMessageShowsItOnEitherEngine)
{
    TADOConnection& c = Db();
    for (const char* setup :
         {"insert into FIRMA (ID_FIRMY, NAZWA) values (9001, 'Firma Testowa')",
          "insert into KONTRAHENT (ID_KONTRAHENTA, ID_FIRMY, NAZWA) values (9001, 9001, 'Kowal')",
          "insert into URZEDY (ID_URZEDU, NAZWA) values (9001, 'Urząd Testowy')",
          "insert into KRAJE (SYM_KRAJU, NAZWA) values ('QQ', 'Kraj Testowy')",
          "insert into BANKI (ID_BANKU, NAZWA, NUMER_BANKU) values (9001, 'Bank Testowy', '99990001')",
          "insert into RACHUNEK_FIRMY (ID_RACHUNKU, ID_FIRMY, LK, NUMER_RACHUNKU) values (9001, 9001, '12', '9999')",
          "insert into RACHUNEK_KONTRAHENTA (ID_RACHUNKU, ID_KONTRAHENTA, LK, NUMER_RACHUNKU) values "
          "(9001, 9001, '12', '9999')",
          "insert into RACHUNEK_URZEDU (ID_RACHUNKU, ID_URZEDU, LK, NUMER_RACHUNKU) values (9001, 9001, '12', '9999')",
          "insert into KP_UDZIALOWIEC (ID, NAZWISKO, IMIE_1) values (9001, 'Nowak', 'Jan')",
          "insert into KP_REMANENT (ID, ID_FIRMY) values (9001, 9001)",
          "insert into KP_UDZIALY (ID, ID_REMANENTU, ID_UDZIALOWCA, PROCENT) values (9001, 9001, 9001, 100)",
          "insert into KP_DNI_WOLNE (ID, DataWolna) values (9001, '2024-05-02')",
          "insert into KP_WSPOLCZYNNIK_ODLICZENIA_VAT (ID, ID_FIRMY, ROK) values (9001, 9001, 2025)"})
        c.Exec(QString::fromUtf8(setup));
    const struct
    {
        const char* constraint;
        const char* statement;
        const char* shown;
    } cases[] = {
        {"AK_FIRMA_NAZWA", "insert into FIRMA (ID_FIRMY, NAZWA) values (9002, 'Firma Testowa')",
         "Istnieje już firma z taką nazwą!"},
        {"KONTRAHENT_IDFIR_NAZWA", "insert into KONTRAHENT (ID_KONTRAHENTA, ID_FIRMY, NAZWA) values (9002, 9001, 'Kowal')",
         "Istnieje już kontrahent z taką nazwą!"},
        {"KONTRAHENT_IDFIR_NAZWA (update)",
         "update KONTRAHENT set NAZWA = 'Kowal' where ID_KONTRAHENTA = 9003",
         "Istnieje już kontrahent z taką nazwą!"},
        {"AK_URZAD_NAZWA_URZEDY", "insert into URZEDY (ID_URZEDU, NAZWA) values (9002, 'Urząd Testowy')",
         "Istnieje już urząd skarbowy z taką nazwą!"},
        {"AK_KRAJE_NAZWA_KRAJE", "insert into KRAJE (SYM_KRAJU, NAZWA) values ('QR', 'Kraj Testowy')",
         "Istnieje już kraj z taką nazwą!"},
        {"AK_BANKI_NUMER_BANKI", "insert into BANKI (ID_BANKU, NAZWA, NUMER_BANKU) values (9002, 'Inny bank', '99990001')",
         "Istnieje już bank z takim numerem!"},
        {"AK_RACHUNEKFIRMY_IDFI_RACHUNEK",
         "insert into RACHUNEK_FIRMY (ID_RACHUNKU, ID_FIRMY, LK, NUMER_RACHUNKU) values (9002, 9001, '12', '9999')",
         "Istnieje już rachunek z takim numerem!"},
        {"AK_RACHKONTR_IDKONTR__RACHUNEK",
         "insert into RACHUNEK_KONTRAHENTA (ID_RACHUNKU, ID_KONTRAHENTA, LK, NUMER_RACHUNKU) values "
         "(9002, 9001, '12', '9999')",
         "Istnieje już rachunek z takim numerem!"},
        {"AK_RACHURZ_IDURZ_NUME_RACHUNEK",
         "insert into RACHUNEK_URZEDU (ID_RACHUNKU, ID_URZEDU, LK, NUMER_RACHUNKU) values (9002, 9001, '12', '9999')",
         "Istnieje już rachunek z takim numerem!"},
        {"FK_KP_UDZIA_REF_114_KP_UDZIA", "delete from KP_UDZIALOWIEC where ID = 9001",
         "Nie można usunąć tego Udziałowca, gdyż posiada lub posiadał w przeszłości udziały w przynajmniej "
         "jednej firmie."},
        {"IX_KP_DNI_WOLNE", "insert into KP_DNI_WOLNE (ID, DataWolna) values (9002, '2024-05-02')",
         "Ta data została już wprowadzona"},
        {"KEY_IDFIR_ROK", "insert into KP_WSPOLCZYNNIK_ODLICZENIA_VAT (ID, ID_FIRMY, ROK) values (9002, 9001, 2025)",
         "Współczynniki częściowego odliczenia VAT dla tego roku zostały już wprowadzone."},
    };
    c.Exec(QStringLiteral("insert into KONTRAHENT (ID_KONTRAHENTA, ID_FIRMY, NAZWA) values (9003, 9001, 'Inny')"));
    for (const auto& k : cases) {
        SCOPED_TRACE(k.constraint);
        EXPECT_EQ(shownMessage(c, QString::fromUtf8(k.statement)), QString::fromUtf8(k.shown));
    }
}

// Values a user typed that a column cannot hold reach the user in Polish on either engine, never
// as the engine's own words. SQLite keeps numbers and texts of any size whatever the column
// declares (the edits of the forms stop those before the save); what it refuses is told alike.
TEST_F(EngineParityTest, ValuesTheColumnsCannotHoldAreToldInPolishOnEitherEngine)
{
    TADOConnection& c = Db();
    c.Exec(QStringLiteral("create table T_WPISANE (ID integer primary key, KWOTA numeric(15,2), NAZWA varchar(5), "
                          "WYMAGANE varchar(10) not null, constraint CK_T_WPISANE_KWOTA check (KWOTA > -1000))"));
    const bool server = TestsRunOnServer();
    const QString none = QStringLiteral("(no error)");
    const struct
    {
        const char* name;
        QString sql;
        QVariantMap values;
        QString shown; // on the server; SQLite gives sqliteShown when set
        QString sqliteShown;
    } cases[] = {
        {"required column left empty",
         QStringLiteral("insert into T_WPISANE (ID, WYMAGANE) values (1, :w)"),
         {{QStringLiteral("w"), QVariant(QMetaType(QMetaType::QString))}},
         QStringLiteral("Nie podano wartości, której baza danych wymaga (pole WYMAGANE)."), {}},
        {"amount of fourteen digits before the comma",
         QStringLiteral("insert into T_WPISANE (ID, KWOTA, WYMAGANE) values (2, :k, 'a')"),
         {{QStringLiteral("k"), 99999999999999.99}},
         QStringLiteral("Wprowadzona liczba jest za duża, aby można ją było zapisać w bazie danych.\n"
                        "Kwota może mieć najwyżej 13 cyfr przed przecinkiem."),
         none},
        {"text longer than its column",
         QStringLiteral("insert into T_WPISANE (ID, NAZWA, WYMAGANE) values (3, :n, 'a')"),
         {{QStringLiteral("n"), QStringLiteral("Kowalski")}},
         QStringLiteral("Wprowadzony tekst jest za długi, aby można go było zapisać w bazie danych. Pole mieści "
                        "najwyżej 5 znaków."),
         none},
        {"value its rule refuses",
         QStringLiteral("insert into T_WPISANE (ID, KWOTA, WYMAGANE) values (4, :k, 'a')"),
         {{QStringLiteral("k"), -5000.0}},
         QStringLiteral("Wprowadzone dane nie spełniają warunku poprawności bazy danych (CK_T_WPISANE_KWOTA)."), {}},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        QString shown = none;
        try {
            c.Exec(k.sql, k.values);
        } catch (EADOError& e) {
            TranslateSqlError(e);
            shown = e.Message;
        }
        EXPECT_EQ(shown, server || k.sqliteShown.isNull() ? k.shown : k.sqliteShown);
    }
}

TEST_F(EngineParityTest, AFailedStatementLeavesTheTransactionAroundItUsable)
{
    TADOConnection& c = Db();
    c.BeginTrans();
    c.Exec(QStringLiteral("insert into KP_UZYTKOWNIK (ID, NAZWA) values (50, 'anna')"));
    EXPECT_THROW(c.Exec(QStringLiteral("insert into KP_UZYTKOWNIK (ID, NAZWA) values (51, 'anna')")), EADOError);
    EXPECT_THROW(c.Exec(QStringLiteral("select x from NO_SUCH_TABLE")), EADOError);
    c.Exec(QStringLiteral("insert into KP_UZYTKOWNIK (ID, NAZWA) values (52, 'beata')"));
    c.CommitTrans();
    EXPECT_EQ(c.Scalar(QStringLiteral("select count(*) from KP_UZYTKOWNIK where ID in (50, 51, 52)")).toInt(), 2);
}

// Statements stay prepared for their next run: two readers of one text at once keep their own
// rows, and a statement run again sees its table as it is now, whether the program changed it or
// another workstation did (a failing kept statement inside a transaction leaves it usable).
TEST_F(EngineParityTest, AStatementRunAgainReadsItsOwnRowsAndTheTableAsItIsNow)
{
    TADOConnection& c = Db();
    c.Exec(QStringLiteral("create table T_KEPT (ID integer primary key, A varchar(10))"));
    c.Exec(QStringLiteral("create table T_OTHER (ID integer primary key)"));
    c.Exec(QStringLiteral("insert into T_KEPT (ID, A) values (1, 'a'), (2, 'b'), (3, 'c')"));

    const QString from = QStringLiteral("select ID from T_KEPT where ID >= :od order by ID");
    auto first = c.Query(from, {{QStringLiteral("od"), 1}});
    auto second = c.Query(from, {{QStringLiteral("od"), 2}});
    QList<int> read;
    for (int i = 0; i < 2; ++i) {
        read << first->Value(0).toInt() << second->Value(0).toInt();
        first->Next();
        second->Next();
    }
    EXPECT_EQ(read, (QList<int>{1, 2, 2, 3}));
    first.reset();
    second.reset();

    const QString all = QStringLiteral("select * from T_KEPT order by ID");
    const QString named = QStringLiteral("select ID, A from T_KEPT where ID >= :od order by ID");
    const QVariantMap fromFirst{{QStringLiteral("od"), 1}};
    EXPECT_EQ(c.Query(all)->ColumnNames().size(), 2);
    c.Exec(QStringLiteral("alter table T_KEPT add column B varchar(10)"));
    EXPECT_EQ(c.Query(all)->ColumnNames().size(), 3);
    EXPECT_EQ(c.Query(named, fromFirst)->Value(1).toString(), QStringLiteral("a"));

    // Another workstation changes the table: more columns, and on the server a column's type.
    const QStringList changes =
        TestsRunOnServer() ? QStringList{QStringLiteral("alter table T_KEPT add column C varchar(10)"),
                                         QStringLiteral("alter table T_KEPT alter column A type text")}
                           : QStringList{QStringLiteral("alter table T_KEPT add column C varchar(10)")};
    OnAnotherWorkstation(changes);
    if (HasFatalFailure())
        return;
    c.BeginTrans();
    c.Exec(QStringLiteral("insert into T_OTHER (ID) values (1)"));
    EXPECT_EQ(c.Query(all)->ColumnNames().join(u',').toUpper(), QStringLiteral("ID,A,B,C"));
    auto rows = c.Query(named, fromFirst);
    EXPECT_EQ(rows->ColumnNames().join(u',').toUpper(), QStringLiteral("ID,A"));
    EXPECT_EQ(rows->Value(1).toString(), QStringLiteral("a"));
    rows.reset();
    c.CommitTrans();
    EXPECT_EQ(c.Scalar(QStringLiteral("select count(*) from T_OTHER")).toInt(), 1);
}

// A kept statement binds again only the values that changed since its last run: a value that
// turns null, an integer that becomes a real of the same size, and a text of one more letter must
// each reach the engine, while the values left alone stay as they were.
TEST_F(EngineParityTest, AKeptStatementRunWithOtherValuesReadsByTheNewOnes)
{
    TADOConnection& c = Db();
    c.Exec(QStringLiteral("create table T_BOUND (ID integer primary key, N numeric(10,2), A varchar(10))"));
    c.Exec(
        QStringLiteral("insert into T_BOUND (ID, N, A) values (1, 1, 'a'), (2, 1.5, 'ab'), (3, null, 'a')"));
    const QString sql = QStringLiteral(
        "select count(*) from T_BOUND where coalesce(N, -1) = coalesce(cast(:n as numeric(10,2)), -1) and A = :a and ID >= :od");
    struct Run
    {
        QVariant n;
        QString a;
        int od;
        int expected;
    };
    const QList<Run> runs{
        {1, QStringLiteral("a"), 1, 1},          {1, QStringLiteral("a"), 2, 0},
        {1.5, QStringLiteral("ab"), 1, 1},       {1.5, QStringLiteral("a"), 1, 0},
        {QVariant(), QStringLiteral("a"), 1, 1}, {1, QStringLiteral("a"), 1, 1},
        {1.0, QStringLiteral("a"), 1, 1},        {QVariant(), QStringLiteral("ab"), 1, 0},
    };
    for (const Run& r : runs) {
        const QVariantMap values{
            {QStringLiteral("n"), r.n}, {QStringLiteral("a"), r.a}, {QStringLiteral("od"), r.od}};
        EXPECT_EQ(c.Scalar(sql, values).toInt(), r.expected)
            << r.n.toString().toStdString() << " " << r.a.toStdString() << " " << r.od;
    }
}

// The columns of a statement's rows (names as the statement spells them, kinds as the tables
// declare them) are read at its first run and kept with the prepared statement: a later run, and
// one beside a cursor of it still open, read the same; after a table is changed, by this
// connection or by another workstation, a run reads the columns as they are now.
TEST_F(EngineParityTest, AStatementRunAgainReadsItsColumnsAsTheTablesDeclareThemNow)
{
    TADOConnection& c = Db();
    const QString sql =
        QStringLiteral("select ID as NumerPozycji, Kwota, Opis from T_KSZTALT where ID >= :od order by ID");
    const QVariantMap fromFirst{{QStringLiteral("od"), 1}};
    const auto kindName = [](dormo::db::ColumnKind kind) {
        switch (kind) {
        case dormo::db::ColumnKind::Integer: return QStringLiteral("Integer");
        case dormo::db::ColumnKind::Number: return QStringLiteral("Number");
        case dormo::db::ColumnKind::Text: return QStringLiteral("Text");
        default: return QStringLiteral("other");
        }
    };
    // Each column as "name kind", looked up by its name in other letters; then the first row.
    const auto described = [&](const dormo::db::Recordset& rows) {
        QStringList parts;
        for (int i = 0; i < rows->ColumnCount(); ++i) {
            const QString name = rows->ColumnNames().at(i);
            parts << name + u' ' + kindName(rows->ColumnKinds().value(i, dormo::db::ColumnKind::Unknown)) +
                         (rows->ColumnIndex(name.toLower()) == i ? QString() : QStringLiteral(" unreachable"));
        }
        parts << rows->Value(rows->ColumnIndex(QStringLiteral("kwota"))).toString() +
                     u'/' + rows->Value(rows->ColumnIndex(QStringLiteral("OPIS"))).toString();
        return parts.join(QStringLiteral(", "));
    };
    const auto otherWorkstation = [this](const QStringList& changes) { OnAnotherWorkstation(changes); };
    const auto thisConnection = [&](const QStringList& changes) {
        for (const QString& change : changes)
            c.Exec(change);
    };
    const auto table = [](const char* kwota, const char* opis, const char* row) {
        return QStringList{QStringLiteral("drop table if exists T_KSZTALT"),
                           QStringLiteral("create table T_KSZTALT (ID integer primary key, Kwota %1, Opis %2)")
                               .arg(QLatin1String(kwota), QLatin1String(opis)),
                           QStringLiteral("insert into T_KSZTALT (ID, Kwota, Opis) values %1").arg(QLatin1String(row))};
    };

    thisConnection(table("numeric(15,2)", "varchar(20)", "(1, 12.5, 'a'), (2, 3, 'b')"));
    const QString asCreated = QStringLiteral("NumerPozycji Integer, Kwota Number, Opis Text, 12.5/a");
    EXPECT_EQ(described(c.Query(sql, fromFirst)), asCreated);
    {
        auto open = c.Query(sql, fromFirst); // holds the kept statement: the next run prepares another
        EXPECT_EQ(described(c.Query(sql, fromFirst)), asCreated);
        EXPECT_EQ(described(open), asCreated);
        open->Next();
        EXPECT_EQ(open->Value(open->ColumnIndex(QStringLiteral("Opis"))).toString(), QStringLiteral("b"));
    }
    EXPECT_EQ(described(c.Query(sql, fromFirst)), asCreated);
    // Going back reads the rows again, under the same columns.
    {
        auto rows = c.Query(sql, fromFirst);
        rows->Next();
        rows->First();
        EXPECT_EQ(described(rows), asCreated);
        EXPECT_EQ(rows->RowCount(), 2);
    }

    const struct
    {
        const char* who;
        std::function<void(const QStringList&)> change;
        QStringList statements;
        QString expected;
    } changes[] = {
        {"this connection", thisConnection, table("varchar(20)", "integer", "(1, 'x', 7)"),
         QStringLiteral("NumerPozycji Integer, Kwota Text, Opis Integer, x/7")},
        {"another workstation", otherWorkstation, table("integer", "numeric(15,2)", "(1, 5, 2.5)"),
         QStringLiteral("NumerPozycji Integer, Kwota Integer, Opis Number, 5/2.5")},
    };
    for (const auto& step : changes) {
        step.change(step.statements);
        EXPECT_EQ(described(c.Query(sql, fromFirst)), step.expected) << step.who;
        EXPECT_EQ(described(c.Query(sql, fromFirst)), step.expected) << step.who << ", run again";
    }
}

TEST_F(EngineParityTest, TextsCompareAndSortAsTheProgramExpects)
{
    TADOConnection& c = Db();
    int id = 100;
    for (const char* name : {"Żak", "Zenon", "Ćma", "cebula", "Adam", "Kowalski"})
        c.Exec(QStringLiteral("insert into KP_UZYTKOWNIK (ID, NAZWA) values (:id, :n)"),
               {{QStringLiteral("id"), ++id}, {QStringLiteral("n"), QString::fromUtf8(name)}});
    // Polish order, capitals among the small letters.
    QStringList names;
    for (auto rows = c.Query(QStringLiteral("select NAZWA from KP_UZYTKOWNIK where ID between 101 and 200 order by NAZWA"));
         !rows->AtEnd(); rows->Next())
        names.append(rows->Value(0).toString());
    EXPECT_EQ(names, QStringList({QStringLiteral("Adam"), QStringLiteral("cebula"), QStringLiteral("Ćma"),
                                  QStringLiteral("Kowalski"), QStringLiteral("Zenon"), QStringLiteral("Żak")}));
    // A pattern ignores the case of letters.
    EXPECT_EQ(c.Scalar(QStringLiteral("select count(*) from KP_UZYTKOWNIK where NAZWA like :p"),
                       {{QStringLiteral("p"), QStringLiteral("kow%")}})
                  .toInt(),
              1);
    // The current time is ISO text.
    const QString now = c.Scalar(QStringLiteral("select CURRENT_TIMESTAMP")).toString();
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d$")).match(now).hasMatch())
        << now.toStdString();
    // The program's own SQL functions run inside query text.
    EXPECT_EQ(c.Scalar(QStringLiteral("select NEWID()")).toString().size(), 38);
}

// Names sort in the Polish alphabet on either engine: each letter with a mark after its plain
// letter, case aside, blanks and punctuation („ ” quotes) before digits, digits before letters,
// character by character (10 before 9).
TEST_F(EngineParityTest, NamesSortInPolishAlphabeticalOrder)
{
    const QStringList sorted = {
        QStringLiteral(u"„Alfa” Sp. z o.o."), QStringLiteral(u"„Żuraw” s.c."), QStringLiteral(u"10 Bar"),
        QStringLiteral(u"9 Bar"),            QStringLiteral(u"Adam"),         QStringLiteral(u"azot"),
        QStringLiteral(u"Ąb"),               QStringLiteral(u"Cyna"),         QStringLiteral(u"ćma"),
        QStringLiteral(u"Dąb"),              QStringLiteral(u"Kowal Jan"),    QStringLiteral(u"Kowal-Nowak"),
        QStringLiteral(u"Kowalczyk"),        QStringLiteral(u"lis"),          QStringLiteral(u"Lucyna"),
        QStringLiteral(u"Łukasz"),           QStringLiteral(u"łza"),          QStringLiteral(u"Oz"),
        QStringLiteral(u"Ósemka"),           QStringLiteral(u"Sad"),          QStringLiteral(u"Śliwa"),
        QStringLiteral(u"ZENON"),            QStringLiteral(u"Źrebię"),       QStringLiteral(u"Żak")};
    TADOConnection& c = Db();
    // Put in an order of their own, so the engine has to sort them.
    for (int i = 0; i < sorted.size(); ++i)
        c.Exec(QStringLiteral("insert into KP_UWAGI (Akronim, Tekst) values (:a, :t)"),
               {{QStringLiteral("a"), QStringLiteral("SORT%1").arg(i, 2, 10, QLatin1Char('0'))},
                {QStringLiteral("t"), sorted.at((i * 7) % sorted.size())}});
    QStringList read;
    for (auto rows = c.Query(QStringLiteral("select Tekst from KP_UWAGI where Akronim like 'SORT%' order by Tekst"));
         !rows->AtEnd(); rows->Next())
        read.append(rows->Value(0).toString());
    EXPECT_EQ(read, sorted);
}

TEST_F(EngineParityTest, ARowAddedWithoutAnIdentifierNeverTakesOneInUse)
{
    TADOConnection& c = Db();
    c.Exec(QStringLiteral("insert into KP_USTAWIENIA_SYSTEMOWE (ID, NazwaOpcji) values (5000, 'a')"));
    c.Exec(QStringLiteral("insert into KP_USTAWIENIA_SYSTEMOWE (NazwaOpcji) values ('b')"));
    EXPECT_EQ(c.Scalar(QStringLiteral("select ID from KP_USTAWIENIA_SYSTEMOWE where NazwaOpcji = 'b'")).toInt(), 5001);
}

TEST_F(EngineParityTest, ADatabaseOnTheServerThatIsNotOursIsRefusedUntouched)
{
    if (!TestsRunOnServer())
        GTEST_SKIP() << "a server's database; files that are not ours: DatabaseSetup.FilesThatAreNotOurDatabaseAreRefusedUntouched";
    const QString foreign = DatabasePath() + QStringLiteral("_obca");
    Db().Exec(QStringLiteral("create database ") + foreign);
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), QStringLiteral("foreign"));
        db.setDatabaseName(foreign);
        ASSERT_TRUE(db.open()) << db.lastError().text().toStdString();
        ASSERT_TRUE(QSqlQuery(db).exec(QStringLiteral("create table faktury (id integer)")));
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("foreign"));

    dormo::db::ConnectionSettings settings = TConnectionString::Settings();
    settings.database = foreign;
    const qsizetype shownBefore = Ui->Messages().size();
    Ui->ExpectMessage(QStringLiteral("nie jest bazą danych programu Velmo Dormo"));
    EXPECT_FALSE(dormo::PrepareDatabase(settings));
    ASSERT_EQ(Ui->Messages().size(), shownBefore + 1);
    EXPECT_TRUE(Ui->Messages().last().contains(QStringLiteral("nie jest bazą danych programu Velmo Dormo")))
        << Ui->Messages().last().toStdString();

    // Nothing was added to it.
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), QStringLiteral("foreign"));
        db.setDatabaseName(foreign);
        ASSERT_TRUE(db.open());
        QSqlQuery q(db);
        ASSERT_TRUE(q.exec(QStringLiteral("select count(*) from pg_tables where schemaname = 'public'")) && q.next());
        EXPECT_EQ(q.value(0).toInt(), 1);
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("foreign"));
    Db().Exec(QStringLiteral("drop database %1 with (force)").arg(foreign));
}

} // namespace

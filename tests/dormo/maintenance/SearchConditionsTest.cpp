// The search language of the document search: each case's condition as the language spells it,
// blanks included, and the rows its bound statement finds among a few described documents, the
// words never pasted into the statement.
#include <QLocale>

#include <gtest/gtest.h>

#include "database/procedures/SearchBase.h"
#include "dormo/maintenance/WarunkiSzukania.h"
#include "platform/db/ADOConnection.h"
#include "platform/db/Dialect.h"
#include "platform/db/TrigramIndex.h"
#include "support/FreshDatabase.h"
#include "support/QtPrinters.h"

namespace {

class SearchConditionsTest : public FreshDatabase
{
protected:
    void SetUp() override
    {
        FreshDatabase::SetUp();
        const struct
        {
            int id;
            int type;
            const char* number;
            QVariant net;
            const char* day;
            const char* user;
            const char* metric;
        } rows[] = {
            {1, 8, "FV 100/2023", 100.00, "20230115", "Administrator", "zapis księgowy nr FV 100/2023 Najem lokalu"},
            {2, 6, "FV 12", 12.50, "20240115", "ksiegowa", "zapis w rejestrze VAT storno FAKTURA KORYGUJĄCA"},
            {3, 23, "DW 12", QVariant(), "20230301", "admin", "dowód wewnętrzny (dw) O'Brien\" i spółka"},
            {4, 36, "KP 1", QVariant(), "20221231", "ksiegowa", "dokument finansowy"},
        };
        for (const auto& r : rows) {
            const QString metric = QString::fromUtf8(r.metric);
            Db().Exec(QStringLiteral("insert into KP_HISTORIA_2 (IDOryginalu, IDTypu, Numer, KwotaN, DataOd_Txt, "
                                     "Uzytkownik, Metryka, MetrykaNorm) values (:id, :t, :n, :k, :d, :u, :m, :mn)"),
                      {{QStringLiteral("id"), r.id},
                       {QStringLiteral("t"), r.type},
                       {QStringLiteral("n"), QString::fromUtf8(r.number)},
                       {QStringLiteral("k"), r.net},
                       {QStringLiteral("d"), QString::fromLatin1(r.day)},
                       {QStringLiteral("u"), QString::fromUtf8(r.user)},
                       {QStringLiteral("m"), metric},
                       {QStringLiteral("mn"), dormo::database::NormalizeMetric(metric)}});
        }
    }

    TWarunekSzukania Build(const QStringList& lines)
    {
        const QString match = dormo::db::TrigramMatchSql(Db().dialect(), QStringLiteral("IX_Metryka"),
                                                         QStringLiteral("MetrykaNorm"), QStringLiteral("ID"),
                                                         QStringLiteral("%1"));
        return BudujWarunki(lines, QLocale(QLocale::Polish, QLocale::Poland), match);
    }

    QList<int> Found(const TWarunekSzukania& condition)
    {
        // As the search window does before it reads the index.
        dormo::database::CatchUpSearchIndex(Db());
        const auto rows = Db().Query(QStringLiteral("select IDOryginalu from KP_HISTORIA_2 where ") + condition.Sql +
                                         QStringLiteral(" order by IDOryginalu"),
                                     condition.Values);
        QList<int> ids;
        for (; rows && !rows->AtEnd(); rows->Next())
            ids << rows->Value(0).toInt();
        return ids;
    }
};

TEST_F(SearchConditionsTest, EachWordBecomesItsConditionAndFindsItsRows)
{
    const struct
    {
        QStringList lines;
        const char* text;
        QList<int> found;
    } cases[] = {
        {{QStringLiteral("(XR) N100 #FV")},
         "( IDTypu in (6,8) and  KwotaN like '100%' and  Numer like 'FV%' and  1=1) or  1=0 ",
         {1}},
        {{QStringLiteral("(DW)"), QStringLiteral("(DF)")}, "( IDTypu = 23 and  1=1) or ( IDTypu = 36 and  1=1) or  1=0 ", {3, 4}},
        {{QStringLiteral("(dw)")}, "( Metryka like '%(dw)%' and 1=1) or  1=0 ", {3}},
        {{QStringLiteral("N12,5")}, "( KwotaN like '12.5%' and  1=1) or  1=0 ", {2}},
        {{QStringLiteral("Najem")}, "( Metryka like '%Najem%' and 1=1) or  1=0 ", {1}},
        {{QStringLiteral("N")}, "( Metryka like '%N%' and 1=1) or  1=0 ", {1, 2, 3, 4}},
        {{QStringLiteral("<2023")}, "( DataOd_Txt like '2023%' and  1=1) or  1=0 ", {1, 3}},
        {{QStringLiteral("<20230115>")}, "( DataOd_Txt like '20230115' and  1=1) or  1=0 ", {1}},
        {{QStringLiteral("<2023>")}, "( DataOd_Txt like '2023%' and  1=1) or  1=0 ", {1, 3}},
        {{QStringLiteral("0115>")}, "( DataOd_Txt like '%0115' and  1=1) or  1=0 ", {1, 2}},
        {{QStringLiteral("#FV")}, "( Numer like 'FV%' and  1=1) or  1=0 ", {1, 2}},
        {{QStringLiteral("12#")}, "( Numer like '%12' and  1=1) or  1=0 ", {2, 3}},
        {{QStringLiteral("*admin")}, "( Uzytkownik like '%admin%' and  1=1) or  1=0 ", {1, 3}},
        {{QStringLiteral("!storno")}, "( Metryka not like '%storno%' and  1=1) or  1=0 ", {1, 3, 4}},
        {{QStringLiteral("!")}, "( Metryka not like '%%' and  1=1) or  1=0 ", {}},
        {{QString()}, " 1=0 ", {}},
        {{QStringLiteral("   "), QString()}, " 1=0 ", {}},
        // Pasted quotes are part of the word and reach the statement only as its value.
        {{QStringLiteral("O'Brien\"")}, "( Metryka like '%O'Brien\"%' and 1=1) or  1=0 ", {3}},
        {{QStringLiteral("x' or 1=1 --")},
         "( Metryka like '%x'%' and Metryka like '%or%' and Metryka like '%1=1%' and Metryka like '%--%' and 1=1) or  1=0 ",
         {}},
        // A phrase in quotes is one word; the metric is matched without case and Polish marks.
        {{QStringLiteral("\"faktura korygujaca\" storno")},
         "( Metryka like '%faktura korygujaca%' and Metryka like '%storno%' and 1=1) or  1=0 ",
         {2}},
        {{QStringLiteral("\"ob\"\"x\"")}, "( Metryka like '%ob\"x%' and 1=1) or  1=0 ", {}},
        {{QStringLiteral("SPÓŁKA")}, "( Metryka like '%SPÓŁKA%' and 1=1) or  1=0 ", {3}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lines.join(u'|').toStdString());
        const TWarunekSzukania condition = Build(c.lines);
        EXPECT_EQ(condition.Text, QString::fromUtf8(c.text));
        EXPECT_EQ(Found(condition), c.found);
        for (const QVariant& value : condition.Values)
            EXPECT_FALSE(condition.Sql.contains(value.toString()) && value.toString().size() > 2)
                << "a word went into the statement: " << value.toString().toStdString();
    }
}

TEST_F(SearchConditionsTest, AnAmountIsReadWithTheSystemsDecimalSeparator)
{
    const QString match = QStringLiteral("MetrykaNorm like %1");
    const struct
    {
        QLocale locale;
        const char* word;
        const char* text;
    } cases[] = {
        {QLocale(QLocale::Polish, QLocale::Poland), "N12,5", " KwotaN like '12.5%' and "},
        {QLocale::c(), "N12,5", " KwotaN like '12.5%' and "},
        {QLocale::c(), "V12.5", " KwotaV like '12.5%' and "},
        {QLocale(QLocale::Polish, QLocale::Poland), "Z1x", " Metryka like '%Z1x%' and"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.word);
        TWarunekSzukania condition;
        const QString word = QString::fromLatin1(c.word);
        WarunekKwoty(condition, word[0], word, c.locale, match);
        EXPECT_EQ(condition.Text, QString::fromLatin1(c.text));
    }
}

} // namespace

// The Polish order of texts: the UTF-8 comparison the SQLite collation uses gives the collator's
// order, and the engine sorts by it.
#include <random>
#include <string>

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "platform/db/ADOConnection.h"
#include "platform/db/PolishCollation.h"
#include "support/QtPrinters.h"

namespace {

using dormo::db::ComparePolishText;
using dormo::db::ComparePolishUtf8;

int utf8Order(const QString& a, const QString& b)
{
    const QByteArray x = a.toUtf8();
    const QByteArray y = b.toUtf8();
    return ComparePolishUtf8({x.constData(), size_t(x.size())}, {y.constData(), size_t(y.size())});
}

TEST(PolishCollation, OrdersTextsAsTheCollatorDoes)
{
    struct Case
    {
        const char16_t* a;
        const char16_t* b;
        int order;
    };
    const Case cases[] = {
        {u"a", u"ą", -1},         {u"ą", u"b", -1},          {u"łoś", u"lody", 1},
        {u"Łódź", u"łódź", -1},   {u"ZAŻÓŁĆ", u"zażółć", -1}, {u"żaba", u"źle", 1},
        {u"ser", u"śledź", -1},   {u"Ola", u"ola", -1},       {u"abc", u"abcd", -1},
        {u"ab", u"Abc", -1},      {u"", u"a", -1},            {u"", u"", 0},
        {u"a b", u"ab", -1},      {u"a-b", u"ab", -1},        {u"10", u"9", -1},
        {u"9", u"a", -1},         {u"zz", u"źa", -1},         {u"Kowalski", u"Kowalska", 1},
        // Outside the letters known to the fast path: decided by the collator.
        {u"é", u"f", -1},         {u"e", u"é", -1},           {u"Müller", u"Mueller", 1},
        {u"a\u0328", u"b", -1},   {u"a\u0328", u"ab", 1},
        // Typographic quotes and dashes, and texts that part only after a long shared beginning
        // (an unknown character in it still hands the pair to the collator).
        {u"„Alfa” Sp. z o.o.", u"Alfa Sp. z o.o.", -1},    {u"„Żuraw”", u"„Zorza”", 1},
        {u"Kowalski – handel", u"Kowalski - handel", 1},   {u"Nowak „Ą”", u"Nowak „A”", 1},
        {u"Przedsiębiorstwo Łukasz", u"Przedsiębiorstwo Lucyna", 1},
        {u"Przedsiębiorstwo ąb", u"Przedsiębiorstwo Ąa", 1},
        {u"Przedsiębiorstwo ĄB", u"Przedsiębiorstwo ąb", -1},
        {u"Müller Łukasz", u"Müller Lucyna", 1},          {u"Café 2", u"Café 10", 1},
        {u"Zakład nr 1", u"Zakład nr 1a", -1},             {u"Zakład\u0328", u"Zakład", 1},
        {u"Firma\tHandlowa y", u"Firma\tHandlowa x", 1},   {u"Firma Handlowa Zenon", u"Firma Handlowa Żaneta", -1},
        {u"Firma Handlowa a\u0328", u"Firma Handlowa ab", 1}, {u"Firma Handlowa ~x", u"Firma Handlowa 1x", -1},
        // Letters outside the fast path's table deep in a shared beginning, after ASCII and Polish ones.
        {u"Przedsiębiorstwo Müller Łukasz", u"Przedsiębiorstwo Müller Lucyna", 1},
        {u"Firma Handlowa Café Zenon", u"Firma Handlowa Café Żaneta", -1},
        {u"Sklep „Łąka” Smith\u0328 b", u"Sklep „Łąka” Smith\u0328 a", 1},
        // Where the texts part right after a character the table does not know: U+FDD1 is read
        // together with the letter, digit or quote after it, l with the middle dot after it.
        {u"Ab\uFDD1L", u"Ab\uFDD1K", -1},                    {u"x\uFDD14", u"x\uFDD13", -1},
        {u"A\uFDD1", u"A\uFDD1L", 1},                        {u"Kal\u00B7a", u"Kalb", -1},
        {u"Caféb", u"Caféa", 1},                              {u"Müller „Ł”", u"Müller „L”", 1},
    };
    for (const Case& c : cases) {
        const QString a = QString::fromUtf16(c.a);
        const QString b = QString::fromUtf16(c.b);
        const int expected = ComparePolishText(a, b);
        EXPECT_EQ(utf8Order(a, b), expected) << a.toStdString() << " | " << b.toStdString();
        EXPECT_EQ(utf8Order(b, a), -expected) << a.toStdString() << " | " << b.toStdString();
        EXPECT_EQ(expected, c.order) << a.toStdString() << " | " << b.toStdString();
    }
}

TEST(PolishCollation, AgreesWithTheCollatorOnMixedTexts)
{
    // Texts of letters of both cases, Polish letters, digits, spaces, punctuation and a few
    // characters the fast path hands over to the collator.
    const QString alphabet = QStringLiteral(u"aAąĄbcćCĆeęĘlłŁnńoóÓsśzźżŻ019 -.,'é\u0328„”“–—…«»\u00a0·");
    std::mt19937 random(20261213);
    const auto text = [&] {
        QString s;
        const int length = int(random() % 6);
        for (int i = 0; i < length; ++i)
            s.append(alphabet[int(random() % alphabet.size())]);
        return s;
    };
    for (int round = 0; round < 40000; ++round) {
        // Half the pairs share a beginning, as neighbours in a sorted list do.
        const QString a = text();
        const QString b = round % 2 == 0 ? text() : a.left(int(random() % (a.size() + 1))) + text();
        ASSERT_EQ(utf8Order(a, b), ComparePolishText(a, b)) << a.toStdString() << " | " << b.toStdString();
    }
}

TEST(PolishCollation, AgreesWithTheCollatorPastSharedBeginnings)
{
    // Neighbours in a sorted list share a beginning: here one of characters the table knows and
    // some it does not (among them ones the collator reads together with the next character),
    // followed by different endings.
    const QString beginnings = QStringLiteral(u"aAąŁlL4 „“é\u0328\u00b7\uFDD1\u00a0ü");
    const QString endings = QStringLiteral(u"aAąĄbłŁlL3 4“”„.\u0328\u00b7é");
    std::mt19937 random(20261216);
    const auto text = [&](const QString& alphabet, int most) {
        QString s;
        const int length = int(random() % unsigned(most + 1));
        for (int i = 0; i < length; ++i)
            s.append(alphabet[int(random() % alphabet.size())]);
        return s;
    };
    for (int round = 0; round < 40000; ++round) {
        const QString shared = text(beginnings, 6);
        const QString a = shared + text(endings, 3);
        const QString b = shared + text(endings, 3);
        ASSERT_EQ(utf8Order(a, b), ComparePolishText(a, b)) << a.toStdString() << " | " << b.toStdString();
    }
}

TEST(PolishCollation, TheEngineSortsColumnsInPolishOrder)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    TADOConnection db;
    db.SetConnectionString(QStringLiteral("Provider=SQLite;Data Source=") + dir.path() + QStringLiteral("/t.db"));
    db.Exec(QStringLiteral("create table T (ID integer primary key, NAZWA varchar(40) collate POLISH)"));
    const QStringList names = {QStringLiteral(u"Żak"), QStringLiteral(u"zając"), QStringLiteral(u"Łukasz"),
                               QStringLiteral(u"lis"), QStringLiteral(u"Ćma"), QStringLiteral(u"cyna"),
                               QStringLiteral(u"Ąb"), QStringLiteral(u"ab"), QStringLiteral(u"Źdźbło"),
                               QStringLiteral(u"émile"), QStringLiteral(u"Ewa")};
    for (int i = 0; i < names.size(); ++i)
        db.Exec(QStringLiteral("insert into T values (:id, :name)"), {{QStringLiteral("id"), i + 1}, {QStringLiteral("name"), names[i]}});
    QStringList read;
    const auto rows = db.Query(QStringLiteral("select NAZWA from T order by NAZWA"));
    for (; !rows->AtEnd(); rows->Next())
        read.append(rows->Value(0).toString());
    const QStringList expected = {QStringLiteral(u"ab"), QStringLiteral(u"Ąb"), QStringLiteral(u"cyna"),
                                  QStringLiteral(u"Ćma"), QStringLiteral(u"émile"), QStringLiteral(u"Ewa"),
                                  QStringLiteral(u"lis"), QStringLiteral(u"Łukasz"), QStringLiteral(u"zając"),
                                  QStringLiteral(u"Źdźbło"), QStringLiteral(u"Żak")};
    EXPECT_EQ(read, expected);
}

} // namespace

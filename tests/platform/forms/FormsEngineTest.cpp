// The forms engine on its own: exact formulas and their rounding, form files refused for a cycle
// or missing, values and messages kept whole through the engine, the computation of a form and
// its rules, and the official XML checked against its schema.
#include <QLocale>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "platform/forms/Decimal.h"
#include "platform/forms/FormDefinition.h"
#include "platform/forms/FormError.h"
#include "platform/forms/Formula.h"
#include "platform/forms/SilnikFormularzy.h"
#include "platform/vcl/DateTime.h"
#include "support/FormFiles.h"
#include "support/QtPrinters.h"

using namespace dormo::forms;

namespace {

// A formula over positions P_1, P_3 and P_4 (P_2 is missing from the form), the values given.
QString evaluate(const QString& text, const std::vector<QString>& values)
{
    Formula::Names names;
    names.index = {{QStringLiteral("P_1"), 0}, {QStringLiteral("P_3"), 1}, {QStringLiteral("P_4"), 2}};
    const Formula f(text, names);
    std::vector<Decimal> numbers;
    for (const auto& v : values)
        numbers.push_back(Decimal::FromText(v));
    numbers.resize(3);
    Formula::Values input;
    input.positions = &numbers;
    return f.Evaluate(input).ToText();
}

TEST(FormFormulas, ComputeExactlyAndRoundToWholeZlotyByTheTaxOrdinance)
{
    struct Case
    {
        const char* formula;
        std::vector<QString> values;
        const char* expected;
    };
    const Case cases[] = {
        {"zaokr(P_1)", {QStringLiteral("200.50")}, "201"},
        {"zaokr(P_1)", {QStringLiteral("16.04")}, "16"},
        {"zaokr(P_1)", {QStringLiteral("0.49")}, "0"},
        // The ordinance speaks of amounts due; a negative one rounds as its mirror image.
        {"zaokr(P_1)", {QStringLiteral("-0.50")}, "-1"},
        {"zaokr(P_1)", {QStringLiteral("1.005")}, "1"},
        // Binary floating point would give 0.30000000000000004 and 1.00499999…
        {"P_1 + P_3", {QStringLiteral("0.1"), QStringLiteral("0.2")}, "0.3"},
        {"P_1 * 3", {QStringLiteral("0.335")}, "1.005"},
        // A position the form lacks, or one left empty, counts 0.
        {"sum(P_1..P_4)", {QStringLiteral("1.10"), QString(), QStringLiteral("2.20")}, "3.3"},
        {"sum(P_1..P_4, 10)", {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}, "16"},
        {"min(P_1, P_3, P_4)", {QStringLiteral("5"), QStringLiteral("-2"), QStringLiteral("7")}, "-2"},
        {"max(P_1 - P_3, 0)", {QStringLiteral("5"), QStringLiteral("7")}, "0"},
        {"if(P_1 >= 10, P_1 * 0.19, 0)", {QStringLiteral("100")}, "19"},
        {"if(P_1 != 0, 1, 2)", {QString()}, "2"},
        {"10 / 3", {}, "3.333333"},
        {"-(P_1 + 2) * 2", {QStringLiteral("1")}, "-6"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.formula);
        EXPECT_EQ(evaluate(QString::fromUtf8(c.formula), c.values), QString::fromUtf8(c.expected));
    }
}

TEST(FormFormulas, AmountsRoundHalfAwayFromZeroOnTheirDecimalDigits)
{
    const std::pair<const char*, const char*> cases[] = {
        {"1.005", "1.01"}, {"-1.005", "-1.01"}, {"2.675", "2.68"}, {"1234,564", "1234.56"}, {"1 234.5", "1234.50"},
    };
    for (const auto& [in, out] : cases)
        EXPECT_EQ(Decimal::FromText(QString::fromUtf8(in)).ToText(2), QString::fromUtf8(out)) << in;
    EXPECT_FALSE(Decimal::Parse(QStringLiteral("12a")).has_value());
    EXPECT_FALSE(Decimal::Parse(QString()).has_value());
}

TEST(FormFormulas, MistakesAreRefusedWithTheFormulaNamed)
{
    const char* wrong[] = {"P_1 +", "foo(P_1)", "if(P_1, 2)", "sum(P_1..X_3)", "(P_1", "P_1 # 2", "zaokr()"};
    for (const char* text : wrong) {
        SCOPED_TRACE(text);
        try {
            evaluate(QString::fromUtf8(text), {});
            ADD_FAILURE() << "accepted";
        } catch (const FormError& e) {
            EXPECT_TRUE(e.Message.contains(QString::fromUtf8(text))) << e.Message.toStdString();
        }
    }
    EXPECT_THROW(evaluate(QStringLiteral("P_1 / P_3"), {QStringLiteral("1"), QStringLiteral("0")}), FormError);
}

class FormsEngine : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(formfiles::WriteTestForms(m_dir.path()));
        m_engine.formsSetProjectsPath(m_dir.path());
        m_engine.formsInit(0, 0);
    }

    QString messagesOf(const QString& type) const
    {
        QStringList texts;
        for (const auto& m : m_engine.Messages())
            if (m.type == type)
                texts << m.field + u':' + m.text;
        return texts.join(u'\n');
    }

    QString xml()
    {
        const int length = m_engine.getXML(nullptr, 0);
        QString text;
        EXPECT_EQ(m_engine.getXML(&text, -length), -length);
        return text;
    }

    // A form filled as a user fills it, for March 2026.
    void fill()
    {
        m_engine.formsSetContext(7, 1000001, 0, TDateTime::FromDate(2026, 3, 1).Val, TDateTime::FromDate(2026, 3, 31).Val, 0, 0, 0);
        m_engine.SetContextValue(QStringLiteral("NIP"), QStringLiteral("5260250274"));
        m_engine.formsAddModule(QStringLiteral("TEST-1"));
        m_engine.formsAddValue(QStringLiteral("P_7"), QStringLiteral("1"));
        m_engine.formsAddValue(QStringLiteral("KodUrzedu"), QStringLiteral("1471"));
        m_engine.formsAddValue(QStringLiteral("PelnaNazwa"), QStringLiteral("Firma \"Żak\" & Syn"));
        m_engine.formsAddValue(QStringLiteral("P_10"), QStringLiteral("1234.56"));
        m_engine.formsAddValue(QStringLiteral("P_20"), QStringLiteral("100"));
        m_engine.formsAddValue(QStringLiteral("P_30[1]"), QStringLiteral("10.10"));
        m_engine.formsAddValue(QStringLiteral("P_30[2]"), QStringLiteral("0.40"));
        m_engine.formsAddModule(QStringLiteral("ZAL-A"));
        m_engine.formsAddValue(QStringLiteral("Z_1"), QStringLiteral("opis"));
        m_engine.Compute();
    }

    QTemporaryDir m_dir;
    TSilnikFormularzy m_engine;
};

TEST_F(FormsEngine, AFormulaCycleRefusesTheFileNamingItsFields)
{
    try {
        m_engine.formsAddModule(QStringLiteral("CYKL"));
        FAIL() << "the cycle was accepted";
    } catch (const FormError& e) {
        EXPECT_TRUE(e.Message.contains(QStringLiteral("P_2 → P_4 → P_3 → P_2"))) << e.Message.toStdString();
        EXPECT_FALSE(e.Message.contains(QStringLiteral("P_1"))) << "P_1 is read, not part of the cycle";
    }
    EXPECT_TRUE(m_engine.Modules().empty());
}

TEST_F(FormsEngine, AMissingFormFileRaisesTheMessageNamingItsPath)
{
    const QString path = QDir(m_dir.path()).filePath(QStringLiteral("BRAK-9.wpform"));
    try {
        m_engine.formsAddModule(QStringLiteral("BRAK-9"));
        FAIL() << "a missing file was accepted";
    } catch (const FormError& e) {
        EXPECT_EQ(e.Message, QStringLiteral("Nie znaleziono pliku ") + path +
                                 QStringLiteral(".\r\nDeklaracja lub formularz nie może być przygotowany."));
    }
}

TEST_F(FormsEngine, ModulesValuesAndMessagesComeBackWholeInTheirOrder)
{
    // Longer than any fixed buffer of a value.
    const QString longValue = QString(12000, u'ż');
    const QList<std::pair<QString, QString>> given = {
        {QStringLiteral("Formularz"), QStringLiteral("TEST-1")}, {QStringLiteral("P_10"), QStringLiteral("5.00")},
        {QStringLiteral("PelnaNazwa"), longValue},                {QStringLiteral("Formularz"), QStringLiteral("ZAL-A")},
        {QStringLiteral("Z_1"), QStringLiteral("a|b")},          {QStringLiteral("Formularz"), QStringLiteral("ZAL-A")},
        {QStringLiteral("Z_2"), QStringLiteral("0.01")},          {QStringLiteral("Nieznane"), QStringLiteral("x")},
    };
    for (const auto& [name, value] : given)
        name == u"Formularz" ? m_engine.formsAddModule(value) : m_engine.formsAddValue(name, value);
    const FormMessage message{QStringLiteral("Host"), QStringLiteral("I"), QStringLiteral("DeklaracjaOdczytana"),
                              QStringLiteral("Dane z 1.03"), longValue,       QStringLiteral("P_10"),
                              QStringLiteral("Przelicz"), QStringLiteral("Odswiez")};
    m_engine.formsAddMessage(message);

    for (int pass = 0; pass < 2; ++pass) { // reading starts over after the end
        QList<std::pair<QString, QString>> read;
        QString name;
        QString value;
        ValueStep step;
        while ((step = m_engine.formsGetValue(name, value)) != ValueStep::End) {
            EXPECT_EQ(step == ValueStep::Module, name == u"Formularz");
            read.append({name, value});
        }
        EXPECT_EQ(read, given);
        FormMessage back;
        ASSERT_TRUE(m_engine.formsGetMessage(back));
        EXPECT_EQ(back, message);
        EXPECT_FALSE(m_engine.formsGetMessage(back));
    }
}

TEST_F(FormsEngine, ComputingFillsFormulasAndContextAndChecksTheRules)
{
    fill();
    const auto& form = m_engine.Modules().front();
    EXPECT_EQ(form.Value(QStringLiteral("Rok")), QStringLiteral("2026"));
    EXPECT_EQ(form.Value(QStringLiteral("NIP")), QStringLiteral("5260250274"));
    EXPECT_EQ(form.Value(QStringLiteral("P_31")), QStringLiteral("10.50"));
    EXPECT_EQ(form.Value(QStringLiteral("P_12")), QStringLiteral("1245.06"));
    EXPECT_EQ(form.Value(QStringLiteral("P_13")), QStringLiteral("1245"));
    EXPECT_EQ(form.Value(QStringLiteral("P_21")), QStringLiteral("1145"));
    EXPECT_EQ(messagesOf(QStringLiteral("E")), QString());

    // One edit: its dependents follow, the rules are checked again on request.
    m_engine.SetValue(0, QStringLiteral("P_20"), QStringLiteral("2000"));
    m_engine.ComputeDependents(0, QStringLiteral("P_20"));
    m_engine.SetValue(0, QStringLiteral("P_7"), QStringLiteral("3"));
    m_engine.SetValue(0, QStringLiteral("KodUrzedu"), QStringLiteral("14A1"));
    m_engine.SetValue(0, QStringLiteral("P_30[2]"), QStringLiteral("1.40"));
    m_engine.ComputeDependents(0, QStringLiteral("P_30[2]"));
    m_engine.Check();
    EXPECT_EQ(m_engine.Modules().front().Value(QStringLiteral("P_31")), QStringLiteral("11.50"));
    EXPECT_EQ(m_engine.Modules().front().Value(QStringLiteral("P_21")), QStringLiteral("0"));
    const QString errors = messagesOf(QStringLiteral("E"));
    EXPECT_TRUE(errors.contains(QStringLiteral("P_20:Zaliczki nie mogą przekroczyć podstawy"))) << errors.toStdString();
    EXPECT_TRUE(errors.contains(QStringLiteral("P_7:Pole P_7 może przyjąć tylko wartości: 1, 2"))) << errors.toStdString();
    EXPECT_TRUE(errors.contains(QStringLiteral("KodUrzedu:Pole KodUrzedu ma niewłaściwą postać"))) << errors.toStdString();
    // Checking again replaces the rules' messages instead of adding them twice.
    m_engine.Check();
    EXPECT_EQ(messagesOf(QStringLiteral("E")), errors);
}

TEST_F(FormsEngine, TheXmlMeetsTheSchemaInSchemaOrderWithAmountsInPlainForm)
{
    QLocale::setDefault(QLocale(QLocale::Polish, QLocale::Poland));
    fill();
    const QString text = xml();
    QLocale::setDefault(QLocale::c());
    EXPECT_EQ(messagesOf(QStringLiteral("V")), QString()) << text.toStdString();
    const QString expected[] = {
        QStringLiteral("<Deklaracja xmlns=\"http://example.org/velmo/test-1\">"),
        QStringLiteral("<KodFormularza kodSystemowy=\"TEST-1 (1)\" wersjaSchemy=\"1-0E\">TEST-1</KodFormularza>"),
        QStringLiteral("<WariantFormularza>1</WariantFormularza>"),
        QStringLiteral("<Rok>2026</Rok>"),
        QStringLiteral("<Miesiac>3</Miesiac>"),
        QStringLiteral("<CelZlozenia poz=\"P_7\">1</CelZlozenia>"),
        QStringLiteral("<PelnaNazwa>Firma &quot;Żak&quot; &amp; Syn</PelnaNazwa>"),
        QStringLiteral("<P_10>1234.56</P_10>"),
        QStringLiteral("<P_12>1245.06</P_12>"),
        QStringLiteral("<P_30>10.10</P_30>"),
        QStringLiteral("<P_30>0.40</P_30>"),
        QStringLiteral("<Z_1>opis</Z_1>"),
    };
    qsizetype at = 0;
    for (const auto& e : expected) {
        const qsizetype found = text.indexOf(e, at);
        EXPECT_GE(found, 0) << e.toStdString() << " missing or out of order in\n" << text.toStdString();
        at = found < 0 ? at : found;
    }
    // Empty optional positions are left out.
    EXPECT_FALSE(text.contains(QStringLiteral("<P_11"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("<Z_2"))) << text.toStdString();
}

TEST_F(FormsEngine, AValueOutsideTheSchemaGivesAVMessageAndTheXmlStill)
{
    fill();
    m_engine.SetValue(0, QStringLiteral("P_7"), QStringLiteral("3"));
    const QString text = xml();
    EXPECT_TRUE(text.contains(QStringLiteral("<CelZlozenia poz=\"P_7\">3</CelZlozenia>"))) << text.toStdString();
    const QString v = messagesOf(QStringLiteral("V"));
    EXPECT_TRUE(v.startsWith(QStringLiteral("CelZlozenia:Pozycja CelZlozenia: "))) << v.toStdString();
    EXPECT_TRUE(v.contains(QStringLiteral("enumeration"))) << "the schema's own words: " << v.toStdString();

    // Mended, the message goes at the next XML.
    m_engine.SetValue(0, QStringLiteral("P_7"), QStringLiteral("2"));
    xml();
    EXPECT_EQ(messagesOf(QStringLiteral("V")), QString());
}

} // namespace

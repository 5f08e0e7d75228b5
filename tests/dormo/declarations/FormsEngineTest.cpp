// The forms engine as the declarations use it, on a fresh database: bound through the program's
// entries, computing through the count procedure and a family computation registered for the
// template, read back into declaration fields with their groups, and printed to a PDF.
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "database/procedures/DeclarationCompute.h"
#include "dormo/core/FormsLibrary.h"
#include "dormo/declarations/Declarations.h"
#include "platform/db/ADOConnection.h"
#include "platform/forms/SilnikFormularzy.h"
#include "platform/vcl/DateTime.h"
#include "platform/vcl/Exception.h"
#include "support/FormFiles.h"
#include "support/PdfText.h"
#include "support/QtPrinters.h"
#include "support/SignedInCompany.h"

namespace {

using dormo::forms::SilnikFormularzy;

class FormsEngineOnDatabase : public SignedInCompany
{
protected:
    void SetUp() override
    {
        SignedInCompany::SetUp();
        ASSERT_TRUE(formfiles::WriteTestForms(m_dir.path()));
        LoadFormsLibrary(nullptr);
        formsSetProjectsPath(m_dir.path());
        formsSetConnectionType(1, QString());
        formsSetCountProcedureName(QStringLiteral("KP_D_DeklaracjaOblicz"));
        SilnikFormularzy().SetTemplateProcedure(QStringLiteral("TEST_OBLICZ"));
        // The family reads the records in one statement: here the number of declaration types.
        dormo::database::RegisterDeclarationFamily(QStringLiteral("TEST_OBLICZ"), [](dormo::database::DeclarationFamilyCall& call) {
            auto rows = call.connection.Query(QStringLiteral("select count(*) from KP_TYP_DEKLARACJI"));
            ASSERT_TRUE(rows && !rows->AtEnd());
            call.SetValue(QStringLiteral("P_20"), rows->Value(0).toString() + QStringLiteral(".00"));
            call.SetValue(QStringLiteral("Z_2"), call.values.value(QStringLiteral("TEST-1")).toObject().value(QStringLiteral("P_10")).toString(),
                          QStringLiteral("ZAL-A"));
            call.AddMessage(QStringLiteral("W"), QStringLiteral("Okres"), QStringLiteral("Okres od ") + call.from, QStringLiteral("Rok"));
        });
        formsSetContext(1, 1000001, 0, TDateTime::FromDate(2026, 3, 1).Val, TDateTime::FromDate(2026, 3, 31).Val, 0, 0, 0);
        formsInit(0, 0);
    }

    void TearDown() override
    {
        dormo::database::UnregisterDeclarationFamily(QStringLiteral("TEST_OBLICZ"));
        SignedInCompany::TearDown();
    }

    int declarationTypes()
    {
        auto rows = Db().Query(QStringLiteral("select count(*) from KP_TYP_DEKLARACJI"));
        return rows->Value(0).toInt();
    }

    QTemporaryDir m_dir;
};

TEST_F(FormsEngineOnDatabase, ComputedThroughTheFamilyAndReadBackWithTheGroupsOfTheModules)
{
    formsAddModule(QStringLiteral("TEST-1"));
    formsAddValue(QStringLiteral("P_7"), QStringLiteral("1"));
    formsAddValue(QStringLiteral("P_10"), QStringLiteral("100000.00"));
    formsAddModule(QStringLiteral("ZAL-A"));
    formsAddValue(QStringLiteral("Z_1"), QStringLiteral("pierwszy"));
    SilnikFormularzy().Compute();

    TPolaDeklaracji fields;
    QString name;
    QString value;
    int step;
    while ((step = formsGetValue(name, value)) != 4) {
        ASSERT_TRUE(step == 1 || step == 2);
        fields.append({name, value, QString()});
    }
    NadajGrupyPol(fields);
    QMap<QString, QString> byName;
    QStringList groups;
    for (const auto& f : fields) {
        byName.insert(f.Nazwa + u'@' + f.Grupa, f.Wartosc);
        if (!groups.contains(f.Grupa))
            groups << f.Grupa;
    }
    EXPECT_EQ(groups, (QStringList{QStringLiteral("000"), QStringLiteral("010"), QStringLiteral("019"), QStringLiteral("020")}));
    EXPECT_EQ(byName.value(QStringLiteral("Formularz@000")), QStringLiteral("TEST-1"));
    EXPECT_EQ(byName.value(QStringLiteral("Formularz@019")), QStringLiteral("ZAL-A"));
    EXPECT_EQ(byName.value(QStringLiteral("P_20@010")), QString::number(declarationTypes()) + QStringLiteral(".00"));
    EXPECT_EQ(byName.value(QStringLiteral("P_21@010")), QString::number(100000 - declarationTypes()));
    EXPECT_EQ(byName.value(QStringLiteral("Z_2@020")), QStringLiteral("100000.00"));
    EXPECT_EQ(byName.value(QStringLiteral("Z_1@020")), QStringLiteral("pierwszy"));

    QString texts[8];
    QStringList messages;
    while (formsGetMessage(texts[0], texts[1], texts[2], texts[3], texts[4], texts[5], texts[6], texts[7]) == 2)
        messages << texts[1] + u':' + texts[5] + u':' + texts[3];
    EXPECT_EQ(messages, QStringList{QStringLiteral("W:Rok:Okres od 2026-03-01")});
}

TEST_F(FormsEngineOnDatabase, ATemplateProcedureNoFamilyServesFailsTheComputation)
{
    SilnikFormularzy().SetTemplateProcedure(QStringLiteral("NIEZNANA"));
    formsAddModule(QStringLiteral("TEST-1"));
    try {
        SilnikFormularzy().Compute();
        FAIL() << "computed without its family";
    } catch (const Exception& e) {
        EXPECT_TRUE(e.Message.contains(QStringLiteral("Brak obliczeń deklaracji NIEZNANA"))) << e.Message.toStdString();
    }
}

TEST_F(FormsEngineOnDatabase, ThePdfShowsEveryPositionWithItsValue)
{
    formsAddModule(QStringLiteral("TEST-1"));
    formsAddValue(QStringLiteral("P_7"), QStringLiteral("1"));
    formsAddValue(QStringLiteral("KodUrzedu"), QStringLiteral("1471"));
    formsAddValue(QStringLiteral("P_10"), QStringLiteral("1234.56"));
    formsAddValue(QStringLiteral("P_30[1]"), QStringLiteral("7.05"));
    formsAddModule(QStringLiteral("ZAL-A"));
    formsAddValue(QStringLiteral("Z_1"), QStringLiteral("Załącznik pierwszy"));
    const QString file = m_dir.filePath(QStringLiteral("TEST-1.pdf"));
    formsRunPrint(7, file);

    const PdfText pdf = PdfText::Read(file);
    ASSERT_EQ(pdf.Error, QString());
    const QStringList lines = pdf.All().split(u'\n');
    auto lineAfter = [&](const QString& position) {
        const auto at = lines.indexOf(position);
        return at < 0 ? QStringLiteral("<%1 missing>").arg(position) : lines.mid(at, 3).join(u' ');
    };
    const std::pair<const char*, QString> shown[] = {
        {"Rok", QStringLiteral("2026")},
        {"Miesiac", QStringLiteral("3")},
        {"P_7", QStringLiteral("1")},
        {"KodUrzedu", QStringLiteral("1471")},
        {"P_10", QStringLiteral("1234,56")},
        {"P_12", QStringLiteral("1241,61")},
        {"P_13", QStringLiteral("1242")},
        {"P_20", QString::number(declarationTypes()) + QStringLiteral(",00")},
        {"P_30[1]", QStringLiteral("7,05")},
        {"P_31", QStringLiteral("7,05")},
        {"Z_1", QStringLiteral("Załącznik pierwszy")},
        {"Z_2", QStringLiteral("1234,56")},
    };
    for (const auto& [position, value] : shown) {
        const QString line = lineAfter(QString::fromUtf8(position));
        EXPECT_TRUE(line.endsWith(value)) << position << ": " << line.toStdString();
    }
}

} // namespace

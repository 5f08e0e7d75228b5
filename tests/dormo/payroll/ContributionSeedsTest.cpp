// The shipped figures as their users meet them: the flat-rate health contribution of 2026 at the
// edges of its revenue bands, and the code picker showing whole official code lists.
#include <QLineEdit>
#include <QMap>
#include <QPushButton>
#include <QRegularExpression>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include "dormo/bookkeeping/Functions.h"
#include "dormo/payroll/WyborKoduZUS.h"
#include "platform/base/UiService.h"
#include "platform/db/ADOConnection.h"
#include "platform/tools/AlgoTools.h"
#include "support/FreshDatabase.h"
#include "support/QtPrinters.h"

namespace {

TDateTime seedsDate(const char* iso)
{
    return *TDateTime::FromIsoText(QString::fromLatin1(iso));
}

using ContributionSeedsTest = FreshDatabase;

// 2026: 60 %, 100 % and 180 % of 9228.64 (Q4 2025, GUS) give the bases 5537.18, 9228.64 and
// 16 611.55 and the monthly contributions 498.35, 830.58 and 1495.04; the day before, the
// figure of Q4 2024 (8549.18) still applies.
TEST_F(ContributionSeedsTest, FlatRateHealthOf2026AtTheEdgesOfItsBands)
{
    struct Case
    {
        const char* date;
        double revenue, contributions, base, health;
    } cases[] = {
        {"2026-01-01", 0.00, 0.00, 5537.18, 498.35},
        {"2026-01-01", 65000.00, 5000.00, 5537.18, 498.35}, // exactly 60 000 after contributions
        {"2026-01-01", 60000.01, 0.00, 9228.64, 830.58},
        {"2026-06-30", 300000.00, 0.00, 9228.64, 830.58},
        {"2026-12-31", 300000.01, 0.00, 16611.55, 1495.04},
        {"2025-12-31", 60000.00, 0.00, 5129.51, 461.66},
        {"2025-12-31", 300000.01, 0.00, 15388.52, 1384.97},
    };
    for (const Case& c : cases) {
        const double base = Dormos::ObliczPodstaweZdrowotnej(false, seedsDate(c.date), c.revenue, c.contributions);
        const double health = Dormos::ObliczPodstaweZdrowotnej(true, seedsDate(c.date), c.revenue, c.contributions);
        EXPECT_DOUBLE_EQ(TAlgoTools::Round(base, 0.01), c.base) << c.date << " " << c.revenue;
        EXPECT_DOUBLE_EQ(TAlgoTools::Round(health, 0.01), c.health) << c.date << " " << c.revenue;
    }
    EXPECT_TRUE(Ui->Requests().isEmpty());
}

// Every code of the list, in the picker's order, as the table holds them.
QStringList listedCodes(TADOConnection& db, int list)
{
    QStringList codes;
    auto rows = db.Query(QStringLiteral("select KOD from KP_KOD_ZUS where LISTA = :lista order by GRUPA, KOD"),
                         {{QStringLiteral("lista"), list}});
    for (; rows && !rows->AtEnd(); rows->Next())
        codes.append(rows->Value(0).toString().trimmed());
    return codes;
}

// The codes the picker shows, group by group.
QStringList visibleCodes(const TFWyborKoduZUS& picker)
{
    QStringList codes;
    for (int g = 0; g < picker.Kody->topLevelItemCount(); ++g) {
        const QTreeWidgetItem* group = picker.Kody->topLevelItem(g);
        for (int c = 0; c < group->childCount(); ++c)
            if (!group->isHidden() && !group->child(c)->isHidden()) codes.append(group->child(c)->text(0));
    }
    return codes;
}

TEST_F(ContributionSeedsTest, ThePickerShowsTheWholeListAskedFor)
{
    struct Case
    {
        int list;
        QStringList mustHave;
    } cases[] = {
        {6, {QStringLiteral("111"), QStringLiteral("151"), QStringLiteral("313"), QStringLiteral("319"),
             QStringLiteral("320"), QStringLiteral("327"), QStringLiteral("328"), QStringLiteral("350")}},
        {7, {QStringLiteral("0110"), QStringLiteral("0113"), QStringLiteral("0124"), QStringLiteral("0125"),
             QStringLiteral("0411"), QStringLiteral("0590"), QStringLiteral("0940")}},
        {14, {QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2")}},
        {15, {QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}},
    };
    for (const Case& c : cases) {
        const QStringList expected = listedCodes(Db(), c.list);
        for (const QString& code : c.mustHave)
            EXPECT_TRUE(expected.contains(code)) << "list " << c.list << " lacks " << code.toStdString();
        QStringList shown;
        Ui->QueueForm<TFWyborKoduZUS>([&shown](TFWyborKoduZUS& picker) {
            shown = visibleCodes(picker);
            EXPECT_EQ(picker.LiczbaKodow(), shown.size());
            picker.BAnuluj->click();
        });
        QString opis;
        EXPECT_EQ(Dormos::WybierzKodZUS(c.list, QString(), &opis), QString());
        EXPECT_EQ(shown, expected) << "list " << c.list;
    }
    EXPECT_TRUE(Ui->Messages().isEmpty());
}

TEST_F(ContributionSeedsTest, ANewlyShippedCodeIsChosenWithItsOfficialName)
{
    Ui->QueueForm<TFWyborKoduZUS>([](TFWyborKoduZUS& picker) {
        picker.ESzukaj->setText(QStringLiteral("ojcowsk"));
        EXPECT_EQ(visibleCodes(picker), (QStringList{QStringLiteral("327"), QStringLiteral("328")}));
        picker.Kody->setCurrentItem(picker.Kody->findItems(QStringLiteral("327"), Qt::MatchExactly | Qt::MatchRecursive, 0)
                                        .value(0));
        picker.BOK->click();
    });
    QString opis;
    EXPECT_EQ(Dormos::WybierzKodZUS(6, QStringLiteral("313"), &opis), QStringLiteral("327"));
    EXPECT_EQ(opis, QStringLiteral("zasiłek macierzyński z ubezpieczenia chorobowego za okres urlopu ojcowskiego"));
}

// Sample codes in the wording of the code annex (list 7 as infor.pl gives the annex of
// 1 January 2025 and, for 09 40, the amending regulation of 17 December 2004; list 6 as the annex
// gives the benefits of the parental and paternity leave), the code's length in each list, and no
// two codes of a list under one description, whichever script brought them.
TEST_F(ContributionSeedsTest, TheCodeListsKeepTheFormAndWordingOfTheAnnex)
{
    struct Sample
    {
        int list;
        const char* code;
        const char* description;
    } samples[] = {
        {7, "0110", "pracownik podlegający ubezpieczeniom społecznym i ubezpieczeniu zdrowotnemu"},
        {7, "0112", "osoba pobierająca świadczenie szkoleniowe wypłacane po ustaniu zatrudnienia"},
        {7, "0124", "były pracownik mianowany lub były urzędnik służby cywilnej, z którym został rozwiązany "
                    "stosunek pracy, pobierający świadczenie pieniężne za okres po ustaniu zatrudnienia"},
        {7, "0940", "osoba zamieszkała w Polsce pobierająca zasiłek przedemerytalny lub świadczenie przedemerytalne"},
        {6, "319", "zasiłek macierzyński z ubezpieczenia chorobowego za okres ustalony jako okres urlopu rodzicielskiego"},
        {6, "328", "wyrównanie zasiłku macierzyńskiego z ubezpieczenia chorobowego za okres urlopu ojcowskiego"},
    };
    for (const Sample& s : samples) {
        const QVariant opis = Db().Scalar(QStringLiteral("select OPIS from KP_KOD_ZUS where LISTA = :lista and KOD = :kod"),
                                          {{QStringLiteral("lista"), s.list}, {QStringLiteral("kod"), QString::fromLatin1(s.code)}});
        EXPECT_EQ(opis.toString(), QString::fromUtf8(s.description)) << "list " << s.list << " code " << s.code;
    }

    struct Form
    {
        int list;
        QRegularExpression code;
    } forms[] = {
        {6, QRegularExpression(QStringLiteral("^[0-9]{3}$"))},
        {7, QRegularExpression(QStringLiteral("^[0-9]{4}$"))},
    };
    for (const Form& f : forms) {
        const QStringList codes = listedCodes(Db(), f.list);
        EXPECT_FALSE(codes.isEmpty()) << "list " << f.list;
        for (const QString& code : codes)
            EXPECT_TRUE(f.code.match(code).hasMatch()) << "list " << f.list << " code '" << code.toStdString() << "'";
    }

    auto repeated = Db().Query(QStringLiteral("select LISTA, OPIS from KP_KOD_ZUS group by LISTA, OPIS having count(*) > 1"));
    for (; repeated && !repeated->AtEnd(); repeated->Next())
        ADD_FAILURE() << "list " << repeated->Value(0).toInt() << " repeats '"
                      << repeated->Value(1).toString().toStdString() << "'";
}

// The picker groups list 7 by the insured's basic title, the new group of the pre-retirement
// allowances beside those shipped before, and a search reaches into the new group.
TEST_F(ContributionSeedsTest, ThePickerGroupsTheTitleCodesAsTheAnnexDoes)
{
    QMap<QString, QStringList> groups;
    QStringList found;
    Ui->QueueForm<TFWyborKoduZUS>([&groups, &found](TFWyborKoduZUS& picker) {
        for (int g = 0; g < picker.Kody->topLevelItemCount(); ++g) {
            const QTreeWidgetItem* group = picker.Kody->topLevelItem(g);
            for (int c = 0; c < group->childCount(); ++c)
                groups[group->text(0)].append(group->child(c)->text(0));
        }
        picker.ESzukaj->setText(QStringLiteral("przedemerytal"));
        found = visibleCodes(picker);
        picker.BAnuluj->click();
    });
    QString opis;
    EXPECT_EQ(Dormos::WybierzKodZUS(7, QString(), &opis), QString());

    struct Case
    {
        const char* group;
        QStringList mustHave;
    } cases[] = {
        {"Pracownicy", {QStringLiteral("0110"), QStringLiteral("0120"), QStringLiteral("0125")}},
        {"Umowy cywilnoprawne", {QStringLiteral("0411")}},
        {"Działalność gospodarcza", {QStringLiteral("0510"), QStringLiteral("0570"), QStringLiteral("0590")}},
        {"Zasiłki i świadczenia przedemerytalne", {QStringLiteral("0940")}},
    };
    for (const Case& c : cases) {
        const QStringList codes = groups.value(QString::fromUtf8(c.group));
        for (const QString& code : c.mustHave)
            EXPECT_TRUE(codes.contains(code)) << c.group << " lacks " << code.toStdString();
    }
    EXPECT_EQ(found, QStringList{QStringLiteral("0940")});
    EXPECT_TRUE(Ui->Messages().isEmpty());
}

} // namespace

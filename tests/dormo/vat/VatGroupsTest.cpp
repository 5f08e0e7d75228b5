// Memberships of the company and of contractors in VAT groups: when two parties share a group on
// a day, what collides, how a change of a group's period reaches all its members, and deletes.
#include <gtest/gtest.h>

#include "database/procedures/VatGroups.h"
#include "dormo/core/Data.h"
#include "dormo/core/Globals.h"
#include "platform/db/ADOConnection.h"
#include "platform/vcl/Exception.h"
#include "support/QtPrinters.h"
#include "support/SignedInCompany.h"

namespace {

using dormo::database::VatGroupMembership;

class VatGroupsTest : public SignedInCompany
{
protected:
    void SetUp() override
    {
        SignedInCompany::SetUp();
        Contractor(701, QStringLiteral("Grupa Alfa"), 1);
        Contractor(702, QStringLiteral("Xenon"), 0);
        Contractor(703, QStringLiteral("Ypsilon"), 0);
        Contractor(704, QStringLiteral("Grupa Beta"), 1);
    }
    void Contractor(int id, const QString& name, int group)
    {
        Db().Exec(QStringLiteral("insert into KONTRAHENT (ID_KONTRAHENTA, ID_FIRMY, NAZWA, NAZWA_PELNA, GRUPA_VAT) values "
                                 "(:id, :firma, :nazwa, :nazwa, :grupa)"),
                  {{QStringLiteral("id"), id},
                   {QStringLiteral("firma"), Current.Company},
                   {QStringLiteral("nazwa"), name},
                   {QStringLiteral("grupa"), group}});
    }
    VatGroupMembership Member(QChar type, int member, int group, const QDate& start, const QDate& end = {})
    {
        VatGroupMembership m;
        m.type = type;
        m.member = member;
        m.group = group;
        m.start = start;
        m.end = end.isValid() ? end : dormo::database::OpenGroupEnd();
        return m;
    }
    int Add(const VatGroupMembership& m) { return dormo::database::KP_DodajLubZmienWGrupieVAT(Db(), m); }
    QString Collision(const VatGroupMembership& m) { return dormo::database::KP_SprawdzKolizjeWGrupieVAT(Db(), m); }
    bool Shared(QChar typeA, int a, QChar typeB, int b, const QDate& day)
    {
        return dormo::database::CzyWspolnaGrupaVAT(Db(), typeA, a, typeB, b, day);
    }
};

TEST_F(VatGroupsTest, PartiesShareAGroupOnTheDaysOfOnePeriodBoundsIncluded)
{
    const int company = Current.Company;
    Add(Member(u'f', company, 701, QDate(2023, 1, 1), QDate(2023, 12, 31)));
    Add(Member(u'k', 702, 701, QDate(2023, 1, 1), QDate(2023, 12, 31)));
    // Ypsilon is in the same group, but in a later period.
    Add(Member(u'k', 703, 701, QDate(2024, 1, 1)));
    // Two rows written without an end never join each other.
    Db().Exec(QStringLiteral("insert into KONTRAHENT_GRUPAVAT (TYP_POWIAZANIA, ID_POWIAZANIA, ID_KONTRAHENTA, DATA_OD, "
                             "DATA_DO, ROLA) values ('k', 702, 704, '2025-01-01', null, 0), ('k', 703, 704, '2025-01-01', "
                             "null, 0)"));
    struct Case
    {
        QChar typeB;
        int b;
        QDate day;
        bool shared;
    } cases[] = {
        {u'k', 702, QDate(2023, 1, 1), true},   {u'k', 702, QDate(2023, 12, 31), true},
        {u'k', 702, QDate(2022, 12, 31), false}, {u'k', 702, QDate(2024, 1, 1), false},
        {u'k', 703, QDate(2024, 6, 1), false},   {u'k', 703, QDate(2023, 6, 1), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Shared(u'f', company, c.typeB, c.b, c.day), c.shared) << c.b << " " << c.day.toString().toStdString();
    EXPECT_FALSE(Shared(u'k', 702, u'k', 703, QDate(2025, 6, 1)));
    // The current company's answer.
    EXPECT_TRUE(TAktualnaFirma::GetCzyWGrupieVAT(702, QDate(2023, 6, 30)));
    EXPECT_FALSE(TAktualnaFirma::GetCzyWGrupieVAT(703, QDate(2024, 6, 30)));
    EXPECT_TRUE(dormo::database::CzyNalezyDoGrupyVAT(Db(), u'f', company));
    EXPECT_TRUE(dormo::database::CzyGrupaVATMaCzlonkow(Db(), 701));
    EXPECT_FALSE(dormo::database::CzyNalezyDoGrupyVAT(Db(), u'k', 701));
    // A read that fails says so instead of answering "no".
    Db().Exec(QStringLiteral("alter table KONTRAHENT_GRUPAVAT rename to KONTRAHENT_GRUPAVAT_X"));
    EXPECT_THROW(TAktualnaFirma::GetCzyWGrupieVAT(702, QDate(2023, 6, 30)), Exception);
}

TEST_F(VatGroupsTest, AMemberIsInOneGroupADayAndAGroupsPeriodMovesWithAllItsMembers)
{
    const int company = Current.Company;
    const int companyInAlfa = Add(Member(u'f', company, 701, QDate(2023, 1, 1), QDate(2023, 12, 31)));
    const int xenonInAlfa = Add(Member(u'k', 702, 701, QDate(2023, 1, 1), QDate(2023, 12, 31)));
    // Another group on a day of the first one collides; the day after its end does not.
    EXPECT_NE(Collision(Member(u'f', company, 704, QDate(2023, 12, 31))), QString());
    EXPECT_EQ(Collision(Member(u'f', company, 704, QDate(2024, 1, 1))), QString());
    const int companyInBeta = Add(Member(u'f', company, 704, QDate(2024, 2, 1)));

    // Xenon's edit lengthens Alfa's period: the company would then be in two groups in February.
    VatGroupMembership longer = Member(u'k', 702, 701, QDate(2023, 1, 1), QDate(2024, 3, 31));
    longer.id = xenonInAlfa;
    longer.previousGroup = 701;
    longer.previousStart = QDate(2023, 1, 1);
    longer.previousEnd = QDate(2023, 12, 31);
    EXPECT_TRUE(Collision(longer).contains(QStringLiteral("Grupa Beta"))) << Collision(longer).toStdString();
    // Until January it is free: the company's row moves with the group's, in one go.
    longer.end = QDate(2024, 1, 31);
    EXPECT_EQ(Collision(longer), QString());
    Add(longer);
    EXPECT_EQ(Joined(Db(), QStringLiteral("select ID || ':' || DATA_OD || ':' || DATA_DO from KONTRAHENT_GRUPAVAT where "
                                          "ID_KONTRAHENTA = 701 order by ID")),
              QStringLiteral("%1:2023-01-01:2024-01-31,%2:2023-01-01:2024-01-31").arg(companyInAlfa).arg(xenonInAlfa));
    EXPECT_TRUE(Shared(u'f', company, u'k', 702, QDate(2024, 1, 31)));

    // Deleting marked memberships deletes exactly those.
    dormo::database::UsunZaznaczoneCzlonkostwaGrupyVAT(Db(), {companyInAlfa, companyInBeta});
    EXPECT_EQ(Joined(Db(), QStringLiteral("select ID from KONTRAHENT_GRUPAVAT")), QString::number(xenonInAlfa));
    dormo::database::UsunCzlonkostwaGrupyVAT(Db(), u'k', 702);
    EXPECT_FALSE(dormo::database::CzyGrupaVATMaCzlonkow(Db(), 701));
    // A member kind other than the two never reaches a statement.
    EXPECT_THROW(dormo::database::CzyNalezyDoGrupyVAT(Db(), u'x', 1), Exception);
}

} // namespace

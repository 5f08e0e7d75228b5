#pragma once
// Memberships of companies and contractors in VAT groups (KONTRAHENT_GRUPAVAT). A member belongs
// to at most one group on any day; a group's period is one for all its members, so a change of
// it is carried to every member; periods end inclusive, and 2200-01-01 (or no end) means the
// group still exists. Reads raise their failure: an answer of "no" from a busy database would
// let an entry between group members pass.

#include <QDate>
#include <QList>
#include <QString>

class TADOConnection;

namespace dormo::database {

// The end of a group that still exists.
QDate OpenGroupEnd();

struct VatGroupMembership
{
    int id = 0; // 0 for a new one
    QChar type; // 'f' company, 'k' contractor
    int member = 0;
    int group = 0;
    QDate start;
    QDate end; // OpenGroupEnd() while the group exists
    int role = 0;
    // The group and its period as they stood before this edit (group 0: none).
    int previousGroup = 0;
    QDate previousStart;
    QDate previousEnd;
};

bool CzyGrupaVATMaCzlonkow(TADOConnection& connection, int group);
bool CzyNalezyDoGrupyVAT(TADOConnection& connection, QChar type, int member);
bool CzyWspolnaGrupaVAT(TADOConnection& connection, QChar typeA, int idA, QChar typeB, int idB, const QDate& date);
// Deletes every membership of the member / one membership / the given ones, on the caller's
// connection and in its transaction.
void UsunCzlonkostwaGrupyVAT(TADOConnection& connection, QChar type, int member);
void UsunCzlonkostwoGrupyVAT(TADOConnection& connection, int id);
void UsunZaznaczoneCzlonkostwaGrupyVAT(TADOConnection& connection, const QList<int>& ids);

// KP_SprawdzKolizjeWGrupieVAT: the text of the first collision of the membership with others,
// empty when there is none.
QString KP_SprawdzKolizjeWGrupieVAT(TADOConnection& connection, const VatGroupMembership& membership);
// KP_DodajLubZmienWGrupieVAT: adds or changes the membership and carries a change of the
// group's period to its other members, in one transaction; returns the membership's id.
int KP_DodajLubZmienWGrupieVAT(TADOConnection& connection, const VatGroupMembership& membership);

void RegisterVatGroupProcedures();

} // namespace dormo::database

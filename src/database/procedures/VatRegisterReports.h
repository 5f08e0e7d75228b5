#pragma once
// The sums of a VAT register by rate for a range of days, as the summing reports and the register
// summary read them: KP_VAT_RejestrRaport in its report modes (2 one register, 6 every domestic
// register of a company on one side), KP_RP_RejestrZakupu, KP_RP_RejestrSprzedazy and
// KP_RP_RejestrVATNalezny; and KP_VAT_UsunUzytkownikazRV, which makes one user's positions of a
// register the common ones.
//
// The amounts come from the entries by the rules of the register's positions: the output side by
// the VAT date, the input side by the deduction month, an entry with VAT positions of its own
// through them. Summing from the entries (not from KP_VAT_REJESTR_POZYCJE) also serves the buffer,
// whose entries carry the negative company id and never become positions.
//
// Each procedure returns seven row sets. Sets 1 to 3 are empty (KP_RP_RejestrVATNalezny gives its
// eight sums as set 1); set 4 the report rows (ID, ParentID, Stawka, LPStawki, Sumuj, NettoC, VATC,
// NettoP, VATP, NettoB, VATB, Netto, VAT, CzyKorekta, TypOdlicz, MaVAT, JakDrukowac): one rate row
// per rate holding an amount, the corrections under their own heading when there are any, and
// the total "RAZEM"; set 5 the same sums with one column per rate (one row for the documents, one
// for the corrections, one total); sets 6 and 7 the category rows (ID, ID_Korzenia, Nazwa,
// JakDrukowac).

#include <vector>

#include <QDate>
#include <QList>
#include <QString>
#include <QVariantMap>

#include "platform/db/Cursor.h"

class TADOConnection;
namespace dormo::db {
class ProcedureCall;
}

namespace dormo::database {

// The side of a register the sums are of: 1 output VAT (sales), 2 input VAT (purchases).
enum class StronaRejestru
{
    Nalezny = 1,
    Naliczony = 2,
};

// Whose entries: one register of the owner (the company id, negative for the buffer), or with
// registerId 0 every domestic register of the owner that keeps the side.
struct ZakresSumowania
{
    int owner = 0;
    int registerId = 0;
    StronaRejestru side = StronaRejestru::Naliczony;
    QDate from;
    QDate to;
};

// The rows of KP_ZAPIS (z, with its parent p) that count in the scope, as every register report
// counts them: " from … where …" with the joins given before the condition, its values bound
// into params.
QString WpisyRejestru(const ZakresSumowania& scope, QVariantMap& params, const QString& joins = {});
// The correction flag (0 or 1) of such a row: a VAT position takes its entry's.
QString KorektaWpisu();

// The deduction kind of an input-VAT row (1 in full, 2 in part, 4 none; a row without a kind
// counts as full), over the join of the deduction types given by ZlaczenieTypowOdliczen.
QString RodzajOdliczeniaWpisu();
QString ZlaczenieTypowOdliczen();

// One value column of the category sets: its name and the SQL expression of a row's amount over
// KP_ZAPIS z (our own constants only).
struct KolumnaKategorii
{
    QString nazwa;
    QString wyrazenie;
};

// Appends two sets, the category rows of the documents and of the corrections of the scope: one
// row per category (minus its id, under no parent) and classification (under the classification
// above it, or minus its category) that the links of the entries lead to, for each value of the
// flag fv (SQL over z; "0" for none); an entry counts once in each row however many of its links
// lead there, entries without a link in none. Columns ID, ID_Korzenia, Nazwa, JakDrukowac,
// CZY_FV_DO_PAR and the values, rows by ID. joins: what the values' expressions need besides z.
void DodajZbioryKategorii(std::vector<dormo::db::RowSet>& sets, TADOConnection& connection,
                          const ZakresSumowania& scope, const QString& joins, const QString& fv,
                          const QList<KolumnaKategorii>& values);

// The seven row sets of a register's sums by rate.
std::vector<dormo::db::RowSet> SumyRejestruWgStawek(TADOConnection& connection, const ZakresSumowania& scope);

// The seven row sets of the VAT due of a two-sided register (set 1: nwnt, vwnt, nimp, vimp,
// nc210, vc210, nitp, vitp).
std::vector<dormo::db::RowSet> SumyVATNaleznego(TADOConnection& connection, int owner, int registerId,
                                                const QDate& from, const QDate& to);

// KP_VAT_RejestrRaport in a report mode: 2 one register (a minus before its id sums the buffer;
// the side follows the register's variant unless @TrybRejestru gives it), 6 every domestic register
// of the signed company (@IDRejestru) on the side @TrybRejestru.
std::vector<dormo::db::RowSet> RejestrRaportSumy(dormo::db::ProcedureCall& call, int mode);

void RegisterVatRegisterReportProcedures();

} // namespace dormo::database

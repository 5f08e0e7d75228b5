#include "database/procedures/StartupChecks.h"

#include <algorithm>
#include <map>
#include <set>

#include <QDate>

#include "platform/db/ADOConnection.h"
#include "platform/db/ProcedureRegistry.h"

namespace dormo::database {

namespace {

// A partner's taxation of a year: 1 general rules (the scale, or the linear tax), 2 lump sum.
struct Opodatkowanie
{
    int sposob = 1;
    bool liniowy = false;
};

bool pasuje(int rodzajEwidencji, const Opodatkowanie& o, int rok)
{
    switch (rodzajEwidencji) {
    case 1:
        return o.sposob == 1;
    case 3:
        return o.sposob == 2;
    case 2:
        return o.sposob == 2 || (o.sposob == 1 && !o.liniowy && rok <= 2022);
    default:
        return true;
    }
}

// The entry's tax year: the revenue date where the entry has one, else its booking date.
constexpr char16_t kRokZapisu[] =
    u"cast(substr(case when coalesce(Data_Uzyskania_Przychodu, '') = '' then DATA_ZAPISU "
    u"else Data_Uzyskania_Przychodu end, 1, 4) as integer)";

} // namespace

bool NiezgodnoscOpodatkowania(TADOConnection& connection, int companyId, int fromYear)
{
    const QVariantMap firma{{QStringLiteral("firma"), companyId}};
    // The record kind by year, each row in force until the next one.
    std::map<int, int> rodzaje;
    for (auto rows = connection.Query(QStringLiteral("select Rok, KP_ID_Rodzaju from KP_HISTORIA_DZIALALNOSCI "
                                                     "where IDFirmy = :firma order by Rok"),
                                      firma);
         rows && !rows->AtEnd(); rows->Next())
        rodzaje[rows->Value(0).toInt()] = rows->Value(1).toInt();
    if (rodzaje.empty())
        return false;
    // The stock-takings in date order with the partners holding a share in each.
    struct Podzial
    {
        int rok;
        std::set<int> udzialowcy;
    };
    std::vector<Podzial> podzialy;
    int ostatniRemanent = -1;
    for (auto rows = connection.Query(QStringLiteral("select R.ID, R.DATA, U.ID_UDZIALOWCA from KP_REMANENT R "
                                                     "left join KP_UDZIALY U on U.ID_REMANENTU = R.ID and U.PROCENT > 0 "
                                                     "where R.ID_FIRMY = :firma and R.DATA is not null "
                                                     "order by R.DATA, R.ID"),
                                      firma);
         rows && !rows->AtEnd(); rows->Next()) {
        if (rows->Value(0).toInt() != ostatniRemanent) {
            ostatniRemanent = rows->Value(0).toInt();
            podzialy.push_back({rows->Value(1).toString().left(4).toInt(), {}});
        }
        if (!rows->Value(2).isNull())
            podzialy.back().udzialowcy.insert(rows->Value(2).toInt());
    }
    // Each partner's taxation by year.
    std::map<int, std::map<int, Opodatkowanie>> opodatkowanie;
    for (auto rows = connection.Query(
             QStringLiteral("select H.IDUdzialowca, H.Rok, H.Sposob_rozliczania_podatku, H.liniowy_PD "
                            "from KP_HISTORIA_UDZIALOWCA H where H.IDUdzialowca in (select U.ID_UDZIALOWCA from "
                            "KP_UDZIALY U join KP_REMANENT R on R.ID = U.ID_REMANENTU where R.ID_FIRMY = :firma) "
                            "order by H.IDUdzialowca, H.Rok"),
             firma);
         rows && !rows->AtEnd(); rows->Next())
        opodatkowanie[rows->Value(0).toInt()][rows->Value(1).toInt()] = {rows->Value(2).toInt(),
                                                                          rows->Value(3).toInt() == 1};
    const auto wRoku = [](const auto& historia, int rok) -> const auto* {
        auto it = historia.upper_bound(rok);
        return it == historia.begin() ? nullptr : &std::prev(it)->second;
    };
    const int ostatniRok = std::max({QDate::currentDate().year(), rodzaje.rbegin()->first, fromYear});
    for (int rok = fromYear; rok <= ostatniRok; ++rok) {
        const int* rodzaj = wRoku(rodzaje, rok);
        if (!rodzaj)
            continue;
        // Partners of the division in force when the year began and of every division made in it.
        std::set<int> udzialowcy;
        const Podzial* przedRokiem = nullptr;
        for (const Podzial& p : podzialy) {
            if (p.rok < rok)
                przedRokiem = &p;
            else if (p.rok == rok)
                udzialowcy.insert(p.udzialowcy.begin(), p.udzialowcy.end());
        }
        if (przedRokiem)
            udzialowcy.insert(przedRokiem->udzialowcy.begin(), przedRokiem->udzialowcy.end());
        for (const int udzialowiec : udzialowcy) {
            const auto historia = opodatkowanie.find(udzialowiec);
            if (historia == opodatkowanie.end())
                continue;
            if (const Opodatkowanie* o = wRoku(historia->second, rok); o && !pasuje(*rodzaj, *o, rok))
                return true;
        }
    }
    return false;
}

QString WarunekBlednejStawkiRyczaltu()
{
    // Where the rate the amount is under holds no percentage in the set in force in the year.
    QString stawka = QStringLiteral("(case %1");
    for (int n = 1; n <= 9; ++n)
        stawka += QStringLiteral(" when %1 then S.Stawka%1").arg(n);
    stawka += QStringLiteral(" end)");
    const QString rok = QString::fromUtf16(kRokZapisu);
    QStringList kwoty;
    for (int n = 1; n <= 9; ++n) {
        const QString kolumna = n == 1 ? QStringLiteral("KOLUMNA") : QStringLiteral("kolumna%1").arg(n);
        kwoty << QStringLiteral("(coalesce(wartosc_kolumny%1, 0) <> 0 and (coalesce(%2, 0) = 0 or not exists ("
                                "select 1 from KP_Stawka_Ryczaltu S where S.Rok = (select max(S2.Rok) from "
                                "KP_Stawka_Ryczaltu S2 where S2.Rok <= %3) and %4 is not null)))")
                     .arg(n)
                     .arg(kolumna, rok, stawka.arg(kolumna));
    }
    return QStringLiteral("id_firmy_abs = :firma and ID_FIRMY = :firma and RodzajDzial in (300, 301) and (") +
           kwoty.join(QStringLiteral(" or ")) + u')';
}

std::optional<int> PierwszyRokBlednejStawki(TADOConnection& connection, int companyId)
{
    const QVariant rok = connection.Scalar(QStringLiteral("select min(") + QString::fromUtf16(kRokZapisu) +
                                               QStringLiteral(") from KP_ZAPIS where ") + WarunekBlednejStawkiRyczaltu(),
                                           {{QStringLiteral("firma"), companyId}});
    if (rok.isNull())
        return std::nullopt;
    return rok.toInt();
}

QString WarunekPrzypisaniaDoRejestrowVAT()
{
    return QStringLiteral("Z.id_firmy_abs = :firma and Z.ID_FIRMY = :firma and Z.DATA_ZAPISU >= :od and Z.KOLUMNA <> 15 "
                          "and Z.IDDokumentuNadrzednego = 0 and ("
                          "(Z.typ_vat = 0 and Z.ID_REJESTRU_VAT <> 0 and Z.WARIANT_WSTO <= 0) or "
                          "(Z.typ_vat <> 0 and Z.typ_vat <> 10 and Z.ID_REJESTRU_VAT = 0) or "
                          "(Z.typ_vat = 0 and Z.ID_REJESTRU_VAT = 0 and Z.WARIANT_WSTO > 0))");
}

QString ZapisyST212WRejestrzeSprzedazySql()
{
    return QStringLiteral(
        "select Z.ID, Z.NR_DOKUMENTU as Nr_Dokumentu, Z.KONTRAHENT_NAZWA as Kontrahent_Nazwa, Z.DATA_ZAPISU, "
        "R.NAZWA as Nazwa, Z.WARTOSC_NETTO from KP_ZAPIS Z join KP_REJESTR_VAT R on R.ID = Z.ID_REJESTRU_VAT "
        "where Z.id_firmy_abs = :firma and Z.ID_FIRMY = :firma and Z.IDDokumentuNadrzednego = 0 "
        "and R.WARIANT_VAT7 = 1 and exists (select 1 from KP_SRODEK_TRWALY S where S.ID_FIRMY = :firma "
        "and S.KOD_KST like '212%' and (exists (select 1 from KP_ST_OPERACJA O where O.ID_SRODKA = S.ID "
        "and O.ID_ZAPISU = Z.ID) or exists (select 1 from KP_ST_WYDATEK W where W.ID_SRODKA = S.ID "
        "and W.ID_ZAPISU = Z.ID))) order by Z.DATA_ZAPISU, Z.ID");
}

void RegisterStartupCheckProcedures()
{
    db::RegisterProcedure({QStringLiteral("KP_UF_CzyZgodnosc"),
                           {QStringLiteral("@Tryb"), QStringLiteral("@IDFirmy"), QStringLiteral("@Data")},
                           [](db::ProcedureCall& call) {
                               const int firma = int(call.IntArg(QStringLiteral("@IDFirmy")));
                               const int rok = call.DateArg(QStringLiteral("@Data")).Date().year();
                               db::RowSet rows;
                               rows.columns = {QStringLiteral("Zgodnosc")};
                               rows.AddRow({NiezgodnoscOpodatkowania(call.Connection, firma, rok) ? 1 : 0});
                               call.Results.push_back(std::move(rows));
                           }});
    // The function the check used to drop was never part of this database: nothing to remove.
    db::RegisterProcedure({QStringLiteral("KP_UsunFunkcje"), {QStringLiteral("@Nazwa")}, [](db::ProcedureCall&) {}});
    db::RegisterProcedure({QStringLiteral("KP_ListaSTC212WRejestrzeSprzedazy"),
                           {QStringLiteral("@IDFirmy")},
                           [](db::ProcedureCall& call) {
                               const QVariantMap firma{
                                   {QStringLiteral("firma"), call.IntArg(QStringLiteral("@IDFirmy"))}};
                               db::RowSet rows;
                               rows.columns = {QStringLiteral("ID"),          QStringLiteral("Nr_Dokumentu"),
                                               QStringLiteral("Kontrahent_Nazwa"), QStringLiteral("DATA_ZAPISU"),
                                               QStringLiteral("Nazwa"),       QStringLiteral("WARTOSC_NETTO")};
                               for (auto found = call.Connection.Query(ZapisyST212WRejestrzeSprzedazySql(), firma);
                                    found && !found->AtEnd(); found->Next()) {
                                   QVariantList row;
                                   for (int i = 0; i < 6; ++i)
                                       row << found->Value(i);
                                   rows.AddRow(std::move(row));
                               }
                               call.Results.push_back(std::move(rows));
                           }});
    // Mode 4: the earliest year of a suspect entry (no row when none); mode 3: the suspect ids.
    db::RegisterProcedure({QStringLiteral("KP_ListaKolumnZerowych"),
                           {QStringLiteral("@IDFirmy"), QStringLiteral("@Tryb")},
                           [](db::ProcedureCall& call) {
                               const int firma = int(call.IntArg(QStringLiteral("@IDFirmy")));
                               db::RowSet rows;
                               if (call.IntArg(QStringLiteral("@Tryb")) == 4) {
                                   rows.columns = {QStringLiteral("ROK")};
                                   if (const auto rok = PierwszyRokBlednejStawki(call.Connection, firma))
                                       rows.AddRow({*rok});
                               } else {
                                   rows.columns = {QStringLiteral("ID")};
                                   for (auto found = call.Connection.Query(
                                            QStringLiteral("select ID from KP_ZAPIS where ") +
                                                WarunekBlednejStawkiRyczaltu() + QStringLiteral(" order by ID"),
                                            {{QStringLiteral("firma"), firma}});
                                        found && !found->AtEnd(); found->Next())
                                       rows.AddRow({found->Value(0)});
                               }
                               call.Results.push_back(std::move(rows));
                           }});
}

} // namespace dormo::database

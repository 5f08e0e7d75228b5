#include "database/procedures/PayrollComponents.h"

#include <QDate>
#include <QStringList>

#include "platform/db/ADOConnection.h"
#include "platform/db/ProcedureRegistry.h"

namespace dormo::database {

namespace {

// The positions of the month: the company's lists dated in it, and the position asked about.
const QString kPozycjeMiesiaca = QStringLiteral(
    "(select PLP.ID from KP_POZYCJA_LISTY_PLAC PLP join KP_LISTA_PLAC L on L.ID = PLP.ID_NAGLOWKA "
    " where PLP.TYP_NAGLOWKA = 1 and L.ID_FIRMY = :firma and L.DATA_LISTY >= :od and L.DATA_LISTY < :do "
    " union select ID from KP_POZYCJA_LISTY_PLAC where ID = :pozycja and TYP_NAGLOWKA = 1)");

QVariantMap miesiacParams(int idFirmy, TDateTime miesiac, int idPozycji)
{
    const QDate d = miesiac.Date();
    const QDate first(d.year(), d.month(), 1);
    return {{QStringLiteral("firma"), idFirmy},
            {QStringLiteral("od"), first.toString(Qt::ISODate)},
            {QStringLiteral("do"), first.addMonths(1).toString(Qt::ISODate)},
            {QStringLiteral("pozycja"), idPozycji}};
}

} // namespace

int KP_SD_IloscUzytychTypow(TADOConnection& connection, int idFirmy, TDateTime miesiac, int idPozycji)
{
    return connection
        .Scalar(QStringLiteral("select count(distinct ID_TYPU) from KP_SD_PLP where ID_PLP in ") + kPozycjeMiesiaca,
                miesiacParams(idFirmy, miesiac, idPozycji))
        .toInt();
}

std::vector<SDDrzewoWiersz> KP_SD_DrzewoUzycia(TADOConnection& connection, int idFirmy, TDateTime miesiac,
                                               const QString& pracownik, int idPozycji)
{
    QVariantMap params = miesiacParams(idFirmy, miesiac, idPozycji);
    QString employee;
    if (!pracownik.trimmed().isEmpty()) {
        employee = QStringLiteral(" and PR.NAZWISKO || ' ' || PR.IMIE_1 = :pracownik");
        params.insert(QStringLiteral("pracownik"), pracownik.trimmed());
    }
    const dormo::db::Recordset rows = connection.Query(
        QStringLiteral("select T.ID, T.NAZWA, coalesce(L.ID, 0), L.NUMER, PR.ID_PRACOWNIKA, PR.NAZWISKO || ' ' || PR.IMIE_1, "
                       "sum(coalesce(SD.KWOTA_01, 0) * coalesce(SD.MNOZNIK_01, 1) * coalesce(T.Mnoznik, 1)) "
                       "from KP_SD_PLP SD join KP_SD_TYP T on T.ID = SD.ID_TYPU "
                       "join KP_POZYCJA_LISTY_PLAC PLP on PLP.ID = SD.ID_PLP "
                       "join PRACOWNIK PR on PR.ID_PRACOWNIKA = PLP.ID_PRACOWNIKA "
                       "left join KP_LISTA_PLAC L on L.ID = PLP.ID_NAGLOWKA "
                       "where SD.ID_PLP in ") +
            kPozycjeMiesiaca + employee +
            QStringLiteral(" group by T.ID, T.NAZWA, coalesce(L.ID, 0), L.NUMER, PR.ID_PRACOWNIKA, PR.NAZWISKO, PR.IMIE_1 "
                           "order by T.NAZWA, T.ID, L.NUMER, coalesce(L.ID, 0), PR.NAZWISKO, PR.IMIE_1, PR.ID_PRACOWNIKA"),
        params);
    std::vector<SDDrzewoWiersz> tree;
    int typeRow = -1;
    int listRow = -1;
    qint64 lastType = -1;
    qint64 lastList = -1;
    for (; rows && !rows->AtEnd(); rows->Next()) {
        const qint64 type = rows->Value(0).toLongLong();
        const qint64 list = rows->Value(2).toLongLong();
        const double value = rows->Value(6).toDouble();
        if (type != lastType) {
            tree.push_back({int(tree.size()) + 1, 0, rows->Value(1).toString(), 0.0});
            typeRow = int(tree.size()) - 1;
            lastType = type;
            lastList = -1;
        }
        if (list != lastList) {
            const QString number = rows->Value(3).toString();
            tree.push_back({int(tree.size()) + 1, tree[size_t(typeRow)].id,
                            list == 0 ? QStringLiteral("Lista niezapisana") : QStringLiteral("Lista ") + number, 0.0});
            listRow = int(tree.size()) - 1;
            lastList = list;
        }
        tree.push_back({int(tree.size()) + 1, tree[size_t(listRow)].id, rows->Value(5).toString(), value});
        tree[size_t(typeRow)].kwota += value;
        tree[size_t(listRow)].kwota += value;
    }
    return tree;
}

void RegisterPayrollComponentProcedures()
{
    db::RegisterProcedure(
        {QStringLiteral("KP_SD_DrzewoUzycia"),
         {QStringLiteral("@IdFirmy"), QStringLiteral("@Data"), QStringLiteral("@Pracownik"), QStringLiteral("@IdListy"),
          QStringLiteral("@IdPozycji"), QStringLiteral("@TylkoIlosc")},
         [](db::ProcedureCall& call) {
             const int firma = int(call.IntArg(QStringLiteral("@IdFirmy")));
             const TDateTime miesiac = call.DateArg(QStringLiteral("@Data"));
             const QVariant pozycjaArg = call.Arg(QStringLiteral("@IdPozycji"));
             const int pozycja = pozycjaArg.isNull() ? 0 : int(call.IntArg(QStringLiteral("@IdPozycji")));
             db::RowSet rows;
             if (call.Arg(QStringLiteral("@TylkoIlosc")).toInt() == 1) {
                 rows.columns = {QStringLiteral("ILE")};
                 rows.AddRow({KP_SD_IloscUzytychTypow(call.Connection, firma, miesiac, pozycja)});
             } else {
                 rows.columns = {QStringLiteral("ID"), QStringLiteral("ID_NADRZ"), QStringLiteral("NAZWA"),
                                 QStringLiteral("KWOTA")};
                 for (const SDDrzewoWiersz& row : KP_SD_DrzewoUzycia(call.Connection, firma, miesiac,
                                                                     call.Arg(QStringLiteral("@Pracownik")).toString(),
                                                                     pozycja))
                     rows.AddRow({row.id, row.idNadrz, row.nazwa, row.kwota});
             }
             call.Results.push_back(std::move(rows));
         }});
}

} // namespace dormo::database

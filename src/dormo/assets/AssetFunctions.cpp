#include "dormo/assets/AssetFunctions.h"

#include <QDate>
#include <QLocale>
#include <QVariantMap>

#include "database/procedures/FixedAssets.h"
#include "dormo/core/Data.h"
#include "dormo/core/Globals.h"
#include "dormo/framework/TaskDialog.h"
#include "dormo/framework/Xaml.h"
#include "dormo/ledger/Links.h"
#include "platform/base/HandleException.h"
#include "platform/db/ADOConnection.h"
#include "platform/db/ADODataSet.h"
#include "platform/tools/AlgoTools.h"
#include "platform/vcl/Exception.h"

TDanePrzyjeciaST DanePrzyjeciaST;
int IdSrodkaOperacji = 0;
int IdSrodkaStawek = 0;

void ResetAssetHandOvers()
{
    DanePrzyjeciaST = TDanePrzyjeciaST{};
    IdSrodkaOperacji = 0;
    IdSrodkaStawek = 0;
}

namespace {

// The program's one reset of its state puts the hand-over values back too.
[[maybe_unused]] const bool g_assetHandOversResetRegistered = (RegisterStateReset(&ResetAssetHandOvers), true);

// The first acceptance date of the one-off limit: write-offs before it do not count against it.
const QString kLimitStart = QStringLiteral("2007-01-01");

TADOConnection* connectionOr(TADOConnection* connection)
{
    if (connection) return connection;
    return DataM ? DataM->EditConnection : nullptr;
}

// The first column of the first row; a failing statement is logged and reads as no row, as the
// query object reads it.
QVariant firstValue(TADOConnection* connection, const QString& sql, const QVariantMap& values)
{
    TADOConnection* db = connectionOr(connection);
    if (!db) return {};
    try {
        return db->Scalar(sql, values);
    } catch (const Exception& e) {
        THandleException::SaveToEventLog(e, QStringLiteral("AssetFunctions:Tex::Tex\nSQL:") + sql);
        return {};
    }
}

double money(const QVariant& value)
{
    return TAlgoTools::Round(value.toDouble(), 0.01);
}

QString yearStart(int year)
{
    return QDate(year, 1, 1).toString(Qt::ISODate);
}

bool hundredThousandEuroYear(const TDateTime& date)
{
    const int year = date.Date().year();
    return year == 2009 || year == 2010;
}

bool beforeLimits(const TDateTime& date)
{
    return date < TDateTime(QDate(2007, 1, 1));
}

} // namespace

QString STLongDate(const QDate& date)
{
    return QLocale(QLocale::Polish).toString(date, QStringLiteral("dd MMMM yyyy"));
}

QString STOperationKindName(int kind)
{
    switch (kind) {
    case 1:
        return QStringLiteral("przyjęcie do użytkowania");
    case 2:
        return QStringLiteral("rozbudowa/modernizacja");
    case 3:
        return QStringLiteral("rata amortyzacji");
    case 4:
    case 6:
        return QStringLiteral("planowana rata amortyzacji");
    case 9:
        return QStringLiteral("zmniejszenie wartości");
    case 10:
        return QStringLiteral("zawieszenie amortyzacji");
    case 11:
        return QStringLiteral("wznowienie amortyzacji");
    case 12:
        return QStringLiteral("umorzenie z przeniesienia");
    case 13:
        if (beforeLimits(DanePrzyjeciaST.DataPrzyjecia)) return QStringLiteral("odpis preferencyjny");
        if (hundredThousandEuroYear(DanePrzyjeciaST.DataPrzyjecia)) return QStringLiteral("odpis 100 000 €");
        return QStringLiteral("odpis 50 000 €");
    case 102:
        return QStringLiteral("wydatek na modernizację");
    default:
        return {};
    }
}

QString STMethodName(int method, const TDateTime& acceptance)
{
    QString oneOff = QStringLiteral("50 000 €");
    if (beforeLimits(acceptance))
        oneOff = QStringLiteral("Preferencyjna");
    else if (hundredThousandEuroYear(acceptance))
        oneOff = QStringLiteral("100 000 €");
    switch (method) {
    case 1:
        return QStringLiteral("Liniowa");
    case 2:
        return QStringLiteral("Degresywna");
    case 3:
        return oneOff + QStringLiteral(" => Liniowa");
    case 4:
        return oneOff + QStringLiteral(" => Degresywna");
    case 5:
        return QStringLiteral("Jednorazowa");
    default:
        return {};
    }
}

bool LimitAmortyzacjiJednorazowej(int idSrodka, TDateTime date, TLimitJednorazowy& limit, TADOConnection* connection)
{
    TADOConnection* db = connectionOr(connection);
    const QVariantMap asset{{QStringLiteral("id"), idSrodka}};
    if (date.IsEmpty() && db) {
        try {
            const dormo::db::Recordset row = db->Query(
                QStringLiteral("select DATA_PRZYJECIA, WARTOSC_PRZYJECIA from KP_SRODEK_TRWALY where ID = :id"), asset);
            if (row && !row->AtEnd()) {
                if (const auto accepted = TDateTime::FromIsoText(row->Value(0).toString())) date = *accepted;
                DanePrzyjeciaST.WartoscPrzyjecia = money(row->Value(1));
            }
        } catch (const Exception& e) {
            THandleException::SaveToEventLog(e, QStringLiteral("AssetFunctions:LimitAmortyzacjiJednorazowej"));
        }
    }
    const int year = date.Date().year();
    limit.Roczny = money(firstValue(
        db, QStringLiteral("select AMORTYZACJA50KE from KP_ST_WARTOSC where ROK <= :rok order by ROK desc limit 1"),
        {{QStringLiteral("rok"), year}}));
    // Write-offs are negative amounts; those of the one-off methods count from 2007.
    const QString usedByAsset =
        QStringLiteral("select -sum(WARTOSC_OPERACJI) from KP_ST_OPERACJA where ID_SRODKA = :id and DATA_OPERACJI >= "
                       ":od and ID_METODY_AMORTYZACJI in (3, 4) and RODZAJ in (3, 4, 6, 13)");
    const QVariantMap assetFrom{{QStringLiteral("id"), idSrodka}, {QStringLiteral("od"), kLimitStart}};
    limit.TenSrodek = money(firstValue(db, usedByAsset, assetFrom));
    const double usedInYear = money(firstValue(
        db,
        QStringLiteral("select -sum(WARTOSC_OPERACJI) from KP_ST_OPERACJA where ID_SRODKA in (select ID from "
                       "KP_SRODEK_TRWALY where SPOSOB_AMORTYZACJI in (3, 4) and DATA_PRZYJECIA >= :od and ID_FIRMY = "
                       ":firma) and ID_METODY_AMORTYZACJI in (3, 4) and RODZAJ in (3, 4, 6, 13) and DATA_OPERACJI >= "
                       ":rokOd and DATA_OPERACJI < :rokDo"),
        {{QStringLiteral("od"), kLimitStart},
         {QStringLiteral("firma"), TAktualnaFirma::ID},
         {QStringLiteral("rokOd"), yearStart(year)},
         {QStringLiteral("rokDo"), yearStart(year + 1)}}));
    limit.Pozostaly = TAlgoTools::Round(limit.Roczny - usedInYear, 0.01);
    limit.InneSrodki = TAlgoTools::Round(usedInYear - limit.TenSrodek, 0.01);
    const double reach = limit.Pozostaly + limit.TenSrodek;
    const double value = DanePrzyjeciaST.WartoscPrzyjecia;
    limit.Maksymalny = TAlgoTools::Round(value <= reach ? value : reach, 0.01);
    limit.BezOdpisu =
        firstValue(db, QStringLiteral("select count(*) from KP_ST_OPERACJA where ID_SRODKA = :id and RODZAJ = 13"), asset)
            .toInt() == 0;
    return limit.BezOdpisu;
}

bool CzyPrzyjetoDoDatyST(int idSrodka, const TDateTime& date, TADOConnection* connection)
{
    const QVariant accepted = firstValue(
        connection,
        QStringLiteral("select coalesce(DATA_OPERACJI, '2900-01-01') from KP_ST_OPERACJA where ID_SRODKA = :id and "
                       "RODZAJ = 1 order by ID limit 1"),
        {{QStringLiteral("id"), idSrodka}});
    TDateTime when;
    if (!accepted.isNull())
        when = TDateTime::FromIsoText(accepted.toString()).value_or(TDateTime::FromDate(2900, 1, 1));
    return when.DatePart() <= date.DatePart();
}

bool IstniejaOdpisyOdDaty(int idSrodka, const TDateTime& date, TADOConnection* connection)
{
    return firstValue(connection,
                      QStringLiteral("select count(*) from KP_ST_OPERACJA where ID_SRODKA = :id and RODZAJ in (3, 12, "
                                     "13) and DATA_OPERACJI >= :od"),
                      {{QStringLiteral("id"), idSrodka}, {QStringLiteral("od"), date.Date().toString(Qt::ISODate)}})
               .toInt() > 0;
}

int IdOperacjiPrzyjeciaST(int idSrodka, TADOConnection* connection)
{
    return firstValue(connection,
                      QStringLiteral("select ID from KP_ST_OPERACJA where RODZAJ = 1 and ID_SRODKA = :id order by ID "
                                     "limit 1"),
                      {{QStringLiteral("id"), idSrodka}})
        .toInt();
}

int IdZapisuPrzyjeciaST(int idSrodka, TADOConnection* connection)
{
    return firstValue(connection,
                      QStringLiteral("select ID_ZAPISU from KP_ST_OPERACJA where RODZAJ = 1 and ID_SRODKA = :id order "
                                     "by ID limit 1"),
                      {{QStringLiteral("id"), idSrodka}})
        .toInt();
}

double SumaDotacjiST(int idSrodka, int pominiety, bool pomin, TADOConnection* connection)
{
    QString sql = QStringLiteral("select sum(coalesce(Kwota, 0)) from KP_ST_DOTACJE where ID_Srodka = :id and "
                                 "Dotacja = 1");
    QVariantMap values{{QStringLiteral("id"), idSrodka}};
    if (pomin) {
        sql += QStringLiteral(" and ID <> :pominiety");
        values.insert(QStringLiteral("pominiety"), pominiety);
    }
    return money(firstValue(connection, sql, values));
}

QString NazwaST(TADOConnection& connection, int idSrodka)
{
    return connection.Scalar(QStringLiteral("select NAZWA from KP_SRODEK_TRWALY where ID = :id"), {{QStringLiteral("id"), idSrodka}})
        .toString();
}

double WartoscPoczatkowaST(TADOConnection& connection, int idSrodka)
{
    return connection
        .Scalar(QStringLiteral("select WARTOSC_POCZATKOWA from KP_ST_OPERACJA where ID_SRODKA = :id order by "
                               "DATA_OPERACJI, ID limit 1"),
                {{QStringLiteral("id"), idSrodka}})
        .toDouble();
}

namespace {

double assetSumTo(TADOConnection& connection, const QString& sql, int idSrodka, const QDate& date)
{
    return connection.Scalar(sql, {{QStringLiteral("id"), idSrodka}, {QStringLiteral("data"), date.toString(Qt::ISODate)}})
        .toDouble();
}

} // namespace

double SumaOperacjiST(TADOConnection& connection, int idSrodka, const QDate& date)
{
    return assetSumTo(connection,
                      QStringLiteral("select sum(coalesce(WARTOSC_OPERACJI, 0)) from KP_ST_OPERACJA where ID_SRODKA = "
                                     ":id and DATA_OPERACJI >= :data and RODZAJ in (4, 6)"),
                      idSrodka, date);
}

double SumaKwotDWST(TADOConnection& connection, int idSrodka, const QDate& date)
{
    return assetSumTo(connection,
                      QStringLiteral("select sum(coalesce(KWOTA_DW, 0)) from KP_ST_OPERACJA where ID_SRODKA = :id and "
                                     "DATA_OPERACJI <= :data"),
                      idSrodka, date);
}

double SumaDotacjiDoDaty(TADOConnection& connection, int idSrodka, const QDate& date)
{
    return assetSumTo(connection,
                      QStringLiteral("select sum(KWOTA) from KP_ST_DOTACJE where ID_Srodka = :id and DataDotacji <= "
                                     ":data and Dotacja <> 0"),
                      idSrodka, date);
}

bool CzyOperacjaPoDacieST(TADOConnection& connection, int idSrodka, const QDate& date)
{
    return !connection
                .Scalar(QStringLiteral("select ID from KP_ST_OPERACJA where ID_SRODKA = :id and DATA_OPERACJI > :data "
                                       "and RODZAJ not in (4, 6) limit 1"),
                        {{QStringLiteral("id"), idSrodka}, {QStringLiteral("data"), date.toString(Qt::ISODate)}})
                .isNull();
}

bool SamochodPrzypisanyInnemuST(int idSamochodu, int idSrodka, TADOConnection* connection)
{
    return !firstValue(connection,
                       QStringLiteral("select ID from KP_SRODEK_TRWALY where ID <> :id and ID_SAMOCHODU = :samochod "
                                      "and STATUS = 1 limit 1"),
                       {{QStringLiteral("id"), idSrodka}, {QStringLiteral("samochod"), idSamochodu}})
                .isNull();
}

bool IstniejaLimityST(int idSrodka, TADOConnection* connection)
{
    return !firstValue(connection,
                       QStringLiteral("select ID from KP_ST_DOTACJE where ID_Srodka = :id and Dotacja = 0 limit 1"),
                       {{QStringLiteral("id"), idSrodka}})
                .isNull();
}

bool SprawdzRozliczanieST(int idSrodka)
{
    if (Dormos::CzyDokumentMa(8, QList<int>{idSrodka}) == 0) return false;
    const int answer = ShowTaskDialog(
        48, TDCBF_YES_BUTTON | TDCBF_NO_BUTTON,
        QStringLiteral("Co najmniej jedna operacja spośród operacji przyjęcia lub modernizacji środka trwałego bądź "
                       "też wydatku powiązanego ze środkiem trwałym jest w trakcie rozliczania. \r\nZ tego powodu "
                       "wszelkie operacje na tym środku trwałym muszą być wykonywane tak, aby nie naruszyć powiązań z "
                       "rejestrem sprzedaży lub z ewidencją rozrachunków gdyż spowoduje to, że rozliczenie należności "
                       "z kontrahentami może nie być poprawne. \r\nCzy chcesz kontynuować?"),
        QStringLiteral("Uwaga!"), QStringLiteral("Ten środek jest w trakcie rozliczania."));
    return answer != IDYES;
}

void PokazNiezweryfikowaneDokumentyST(int idSrodka, TADOConnection* connection)
{
    TADOConnection* db = connectionOr(connection);
    if (!db) return;
    TADODataSet rows;
    rows.SetConnection(db);
    try {
        rows.SetRecordset(dormo::database::KP_NiezweryfikowaneDokumentyST(*db, idSrodka));
    } catch (const Exception& e) {
        THandleException::SaveToEventLog(e, QStringLiteral("AssetFunctions:KP_NiezweryfikowaneDokumentyST"));
        return;
    }
    if (rows.IsEmpty()) return;
    const QString explanation = QStringLiteral(
        "Wyjaśnienie ostrzeżenia|"
        "Program Velmo Dormo po aktualizacji do wersji 7.806 próbował automatycznie przypisać dokumenty zakupu do "
        "operacji przyjęcia, operacji modernizacji i wydatków na środki trwałe.|"
        "Rozliczanie środka trwałego na podstawie art. 24d ustawy o PDOF wymaga zweryfikowania tych przypisań: "
        "przyjęcia na stronie \"Płatności-rozliczenia\" karty środka, operacji i wydatków przez ich edycję.|"
        "Weryfikacja polega na wskazaniu właściwego dokumentu (z rejestrem VAT, bez niego albo niepodlegającego "
        "rozliczeniu), zaznaczeniu pola \"Zweryfikowano powiązanie środka trwałego z dokumentem księgowym\" i "
        "zapisaniu zmian.|"
        "Środek przyjęty bez księgowania, który ma być rozliczany, pozostawia pole \"Nie podlega rozliczeniu\" "
        "niezaznaczone; środek, który nie ma być rozliczany, musi mieć to pole zaznaczone.|"
        "Weryfikację potwierdza zaznaczenie pola wyróżnionego pogrubioną żółtą czcionką na czerwonym tle.|"
        "Środek wyłączony z art. 24d PDOF, którego płatności mają być nadal kontrolowane, ma zaznaczone pole "
        "\"Nie podlega art 24d PDOF\" i niezaznaczone pole \"Nie podlega rozliczeniu\".");
    const QString details =
        QStringLiteral("<StackPanel>") +
        BuildXamlTable(rows, QStringLiteral("Lista operacji z niezweryfikowanym przypisaniem do dokumentów zakupu")) +
        BuildXamlScrollPage(BuildXamlMessage(explanation, 7, 600, 200), QStringLiteral("600"), QStringLiteral("200")) +
        QStringLiteral("</StackPanel>");
    ShowTaskDialog(64, TDCBF_OK_BUTTON, QString(), QStringLiteral("Informacja"),
                   QStringLiteral("Wykryto brak zweryfikowania przypisania operacji przyjęcia, modernizacji lub "
                                  "wydatku na środek trwały do stosownego dokumentu zakupu"),
                   QStringLiteral("Pokaż listę tych operacji"), details);
}

void RegisterAssetLinks()
{
    // 8: a purchase document of the listed assets (acceptance, modernisation, expenditure) takes
    // part in a settlement.
    const QString settled = QStringLiteral(
        "select R.ID from KP_ROZRACHUNEK R where R.ID_ZAPISU <> 0 and coalesce(R.MP90, 0) = 0 and (R.ID_ZAPISU in "
        "(select ID_ZAPISU from KP_ST_OPERACJA where RODZAJ in (1, 2) and ID_ZAPISU <> 0 and ID_SRODKA in %1) or "
        "R.ID_ZAPISU in (select ID_ZAPISU from KP_ST_WYDATEK where ID_ZAPISU <> 0 and ID_SRODKA in %1)) limit 1");
    Dormos::RejestrujPowiazanie(8, settled.arg(QStringLiteral("(:id)")), settled.arg(QStringLiteral(":lista")));
    // 12: an entry of the listed assets' operations or expenditures lies in a VAT register.
    const QString inRegister = QStringLiteral(
        "select Z.ID from KP_ZAPIS Z where Z.ID_REJESTRU_VAT > 0 and (Z.ID in (select ID_ZAPISU from KP_ST_OPERACJA "
        "where ID_SRODKA in %1) or Z.ID in (select ID_ZAPISU_NODL from KP_ST_OPERACJA where ID_SRODKA in %1) or Z.ID "
        "in (select ID_ZAPISU from KP_ST_WYDATEK where ID_SRODKA in %1)) limit 1");
    Dormos::RejestrujPowiazanie(12, inRegister.arg(QStringLiteral("(:id)")), inRegister.arg(QStringLiteral(":lista")));
    // 11: the entry is the purchase of an acceptance or modernisation (either of its parts) or of
    // an expenditure.
    const QString tied = QStringLiteral(
        "select Z.ID from KP_ZAPIS Z where Z.ID <> 0 and Z.ID in %1 and (exists (select 1 from KP_ST_OPERACJA O where "
        "O.ID_ZAPISU = Z.ID) or exists (select 1 from KP_ST_OPERACJA N where N.ID_ZAPISU_NODL = Z.ID) or exists "
        "(select 1 from KP_ST_WYDATEK W where W.ID_ZAPISU = Z.ID)) limit 1");
    Dormos::RejestrujPowiazanie(11, tied.arg(QStringLiteral("(:id)")), tied.arg(QStringLiteral(":lista")));
    // 15: the asset has a booked write-off.
    Dormos::RejestrujPowiazanie(15, QStringLiteral("select ID from KP_ST_OPERACJA where RODZAJ = 3 and ID_SRODKA = :id "
                                                   "limit 1"),
                                {});
}

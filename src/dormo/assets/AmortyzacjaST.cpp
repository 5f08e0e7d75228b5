#include "dormo/assets/AmortyzacjaST.h"

#include <bit>
#include <cmath>

#include <QDateTime>
#include <QVariantMap>

#include "database/procedures/BoundLists.h"
#include "database/procedures/DepreciationPlan.h"
#include "database/procedures/FixedAssets.h"
#include "dormo/access/GlobalSpecific.h"
#include "dormo/assets/WizSTAmortyzacja.h"
#include "dormo/cars/CarFunctions.h"
#include "dormo/core/Data.h"
#include "dormo/core/Globals.h"
#include "dormo/framework/TaskDialog.h"
#include "dormo/framework/TextStatement.h"
#include "dormo/framework/Wyniki.h"
#include "dormo/framework/Xaml.h"
#include "dormo/ledger/OperacjeZapisow.h"
#include "dormo/ledger/UsuwanieZapisow.h"
#include "dormo/periods/PeriodLocks.h"
#include "platform/base/MsgBox.h"
#include "platform/db/ADOConnection.h"
#include "platform/db/ADODataSet.h"
#include "platform/quenta/EQuenta.h"
#include "platform/tools/AlgoTools.h"
#include "platform/vcl/FormatDateTime.h"

namespace {

QString DepIsoDate(const QDate& date)
{
    return date.toString(Qt::ISODate);
}

QDate DepFirstOfMonth(const QDate& date)
{
    return QDate(date.year(), date.month(), 1);
}

QString DepMonthText(const QDate& date)
{
    return FormatDateTime(QStringLiteral("mmmm yyyy"), QDateTime(DepFirstOfMonth(date), QTime()));
}

TADOConnection& DepConnection(TADOConnection* connection)
{
    return connection ? *connection : *DataM->EditConnection;
}

} // namespace

QList<TRataMiesiacaST> RatyMiesiacaST(TADOConnection& connection, int company, const QDate& month)
{
    const QDate first = DepFirstOfMonth(month);
    const QDate next = first.addMonths(1);
    // One statement for every asset of the run: the planned rows of the month grouped per asset
    // with the asset's subsidies; what only subsidies or a car make matter is looked up (on the
    // asset's own index ranges) for those assets alone.
    const QString sql = QStringLiteral(
        "select X.ID, X.NAZWA, X.OPERACJA, X.RATY, X.PLANOWANA, X.POCZATKOWA, X.DOTACJE, "
        "case when X.DOTACJE <> 0 then coalesce((select sum(C.KWOTA_DW) from KP_ST_OPERACJA C where C.ID_SRODKA = X.ID "
        "and C.DATA_OPERACJI < :dzienPo), 0) else 0 end, "
        "case when X.DOTACJE <> 0 then coalesce((select B.SALDO from KP_ST_OPERACJA B where B.ID_SRODKA = X.ID and "
        "B.DATA_OPERACJI < :nastepny and B.RODZAJ not in (4, 6) order by B.DATA_OPERACJI desc, B.ID desc limit 1), 0) "
        "else 0 end, "
        "case when X.DOTACJE <> 0 and exists (select 1 from KP_ST_OPERACJA P where P.ID_SRODKA = X.ID and "
        "P.DATA_OPERACJI >= :nastepny and P.RODZAJ in (3, 4, 6)) then 1 else 0 end, "
        "case when X.ID_SAMOCHODU > 0 then coalesce((select L.KWOTA from KP_ST_DOTACJE L where L.ID_Srodka = X.ID and "
        "L.Dotacja = 0 and L.DataDotacji < :dzienPo order by L.DataDotacji desc limit 1), 0) else 0 end, "
        "X.SPOSOB_AMORTYZACJI, X.ODPIS_SEZONOWY, X.SEZONY, X.ID_SAMOCHODU, "
        "coalesce((select A.ID_ZAPISU from KP_ST_OPERACJA A where A.ID_SRODKA = X.ID and A.RODZAJ = 1 order by A.ID "
        "limit 1), 0) "
        "from (select S.ID, S.NAZWA, min(O.ID) as OPERACJA, count(*) as RATY, sum(abs(O.WARTOSC_OPERACJI)) as PLANOWANA, "
        "max(O.WARTOSC_POCZATKOWA) as POCZATKOWA, "
        "coalesce((select sum(D.KWOTA) from KP_ST_DOTACJE D where D.ID_Srodka = S.ID and D.Dotacja <> 0 and "
        "D.DataDotacji < :nastepny), 0) as DOTACJE, "
        "S.SPOSOB_AMORTYZACJI, S.ODPIS_SEZONOWY, S.SEZONY, S.ID_SAMOCHODU, S.LICZBA_PORZADKOWA "
        "from KP_SRODEK_TRWALY S join KP_ST_OPERACJA O on O.ID_SRODKA = S.ID and O.DATA_OPERACJI >= :od and "
        "O.DATA_OPERACJI < :nastepny and O.RODZAJ in (4, 6) "
        "where S.ID_FIRMY = :firma and (S.STATUS = 1 or (S.STATUS = 3 and S.DATA_WYKRESLENIA >= :od and "
        "S.DATA_WYKRESLENIA < :nastepny)) "
        "group by S.ID, S.NAZWA, S.SPOSOB_AMORTYZACJI, S.ODPIS_SEZONOWY, S.SEZONY, S.ID_SAMOCHODU, S.LICZBA_PORZADKOWA) X "
        "order by X.LICZBA_PORZADKOWA, X.ID");
    QList<TRataMiesiacaST> rows;
    for (auto r = connection.Query(sql, {{QStringLiteral("firma"), company},
                                         {QStringLiteral("od"), DepIsoDate(first)},
                                         {QStringLiteral("nastepny"), DepIsoDate(next)},
                                         {QStringLiteral("dzienPo"), DepIsoDate(first.addDays(1))}});
         r && !r->AtEnd(); r->Next()) {
        TRataMiesiacaST rata;
        rata.IdSrodka = r->Value(0).toInt();
        rata.Nazwa = r->Value(1).toString();
        rata.IdOperacji = r->Value(2).toInt();
        rata.LiczbaRat = r->Value(3).toInt();
        rata.Planowana = r->Value(4).toDouble();
        rata.WartoscPoczatkowa = r->Value(5).toDouble();
        rata.Dotacje = r->Value(6).toDouble();
        rata.Obciazone = r->Value(7).toDouble();
        rata.Saldo = r->Value(8).toDouble();
        rata.RatyPozniej = r->Value(9).toInt() != 0;
        rata.Limit = r->Value(10).toDouble();
        rata.Sposob = r->Value(11).toInt();
        rata.OdpisSezonowy = r->Value(12).toInt();
        rata.Sezony = r->Value(13).toInt();
        rata.IdSamochodu = r->Value(14).toInt();
        rata.IdZapisuPrzyjecia = r->Value(15).toInt();
        rows.append(rata);
    }
    return rows;
}

double KwotaDWPoDotacjach(const TRataMiesiacaST& rata, double A, double B)
{
    const double S = rata.Dotacje;
    const double R = B - S - rata.Obciazone;
    if (S == 0.0)
        return A;
    const double Z = rata.Saldo;
    if (Z == 0.0)
        return 0.0;
    const double f = R / Z;
    if (f <= 0.0)
        return R;
    // The last instalment takes whatever is left to charge.
    if (!rata.RatyPozniej)
        return R;
    const double h = A * f;
    return h <= R ? h : R;
}

int IloscOdpisowWRoku(int odpisSezonowy, int sezony)
{
    switch (odpisSezonowy) {
    case 2: return 4;
    case 3: return 1;
    default: return std::popcount(unsigned(sezony) & 4095u);
    }
}

double KwotaOdpisuST(const TRataMiesiacaST& rata, double A, double B, bool car, double stawka)
{
    const double D = KwotaDWPoDotacjach(rata, A, B);
    if (!car || rata.Sposob == 5)
        return D;
    // The yearly cap of a passenger car shared out over the write-offs the year makes.
    const int m = IloscOdpisowWRoku(rata.OdpisSezonowy, rata.Sezony);
    if (m <= 0)
        return D;
    const double cap = (B - rata.Limit) * stawka / m;
    return D > cap ? cap : D;
}

double KwotaOdpisuST(TADOConnection& connection, const TRataMiesiacaST& rata, const QDate& month)
{
    const bool car = rata.IdSamochodu > 0 && CzyPojazdZPrzeznaczeniem(rata.IdSamochodu, month, &connection);
    const double stawka = car ? dormo::database::KP_GetProcentAmortyzacji(connection, rata.IdSrodka) * 0.01 : 0.0;
    return KwotaOdpisuST(rata, rata.Planowana, rata.WartoscPoczatkowa, car, stawka);
}

QList<TRataDoDW> OznaczRatyMiesiaca(TADOConnection& connection, int company, const QDate& month, bool& plannedFound)
{
    const QList<TRataMiesiacaST> rows = RatyMiesiacaST(connection, company, month);
    SprawdzJednaRateST(rows);
    QList<TRataDoDW> booked;
    for (const TRataMiesiacaST& rata : rows) {
        if (rata.Planowana != 0.0)
            plannedFound = true;
        const double amount = TAlgoTools::Round(KwotaOdpisuST(connection, rata, month), 0.01);
        if (amount == 0.0)
            continue;
        connection.Exec(QStringLiteral("update KP_ST_OPERACJA set KWOTA_DW = :Wartosc, ID_ZAPISU = :ID_ZAPISU where ID = "
                                       ":ID"),
                        {{QStringLiteral("Wartosc"), amount},
                         {QStringLiteral("ID_ZAPISU"), rata.IdZapisuPrzyjecia},
                         {QStringLiteral("ID"), rata.IdOperacji}});
        booked.append({rata.Nazwa, rata.IdOperacji, rata.IdZapisuPrzyjecia, amount});
    }
    return booked;
}

void OznaczNumerDowodu(TADOConnection& connection, const QList<int>& operations, const QString& number)
{
    if (operations.isEmpty())
        return;
    QVariantMap params{{QStringLiteral("numer"), number}};
    const QString ids =
        dormo::database::BoundIntArray(connection, QStringLiteral("ID"), operations, QStringLiteral("ops"), params, 50);
    connection.Exec(QStringLiteral("update KP_ST_OPERACJA set NR_DOWODU = :numer where ") + ids, params);
}

int IdZdarzeniaAmortyzacji(TADOConnection& connection)
{
    const int event = connection
                          .Scalar(QStringLiteral("select ID_ZDARZENIA_AMORTYZACJA from KP_DANE_FIRMY where ID = :firma"),
                                  {{QStringLiteral("firma"), TAktualnaFirma::ID}})
                          .toInt();
    if (event == 0)
        MsgBoxAlert(QStringLiteral("Zdefiniuj zdarzenie dla księgowania amortyzacji w konfiguracji!"));
    return event;
}

bool SumaOperacjiSrodkowWMiesiacu(int company, const QDate& date, TADOConnection* connection)
{
    return dormo::database::KP_SumaRatSrodkowWMiesiacu(DepConnection(connection), company, date, false) > 0;
}

bool CzyMoznaCofnacAmortyzacje(int company, const QDate& date, TADOConnection* connection)
{
    return dormo::database::KP_SumaRatSrodkowWMiesiacu(DepConnection(connection), company, date, true) > 0;
}

void KP_STAmortyzacja(TADOConnection& connection, int company, const QDate& lastDay)
{
    const QDate first = DepFirstOfMonth(lastDay);
    const QVariantMap month{{QStringLiteral("firma"), company},
                            {QStringLiteral("od"), DepIsoDate(first)},
                            {QStringLiteral("nastepny"), DepIsoDate(first.addMonths(1))}};
    // Methods 3 and 4 write the instalment off at once (kind 13), the others as an instalment; the
    // rows are found from the company's assets, each on its own index range.
    connection.RunInTransaction([&](TADOConnection& db) {
        db.Exec(QStringLiteral("update KP_ST_OPERACJA set RODZAJ = case when ID_SRODKA in (select ID from "
                               "KP_SRODEK_TRWALY where ID_FIRMY = :firma and SPOSOB_AMORTYZACJI in (3, 4)) then 13 else 3 "
                               "end where ID in (select O.ID from KP_SRODEK_TRWALY S join KP_ST_OPERACJA O on O.ID_SRODKA "
                               "= S.ID and O.DATA_OPERACJI >= :od and O.DATA_OPERACJI < :nastepny and O.RODZAJ in (4, 6) "
                               "where S.ID_FIRMY = :firma and (S.STATUS = 1 or (S.STATUS = 3 and S.DATA_WYKRESLENIA >= "
                               ":od and S.DATA_WYKRESLENIA < :nastepny)))"),
                month);
        return true;
    });
}

void KP_CofnijAmortyzacje(TADOConnection& connection, int company, const QDate& date)
{
    const QDate first = DepFirstOfMonth(date);
    const QVariantMap month{{QStringLiteral("firma"), company},
                            {QStringLiteral("od"), DepIsoDate(first)},
                            {QStringLiteral("nastepny"), DepIsoDate(first.addMonths(1))}};
    connection.RunInTransaction([&](TADOConnection& db) {
        QList<int> operations;
        for (auto r = db.Query(QStringLiteral("select O.ID from KP_ST_OPERACJA O join KP_SRODEK_TRWALY S on S.ID = "
                                              "O.ID_SRODKA where S.ID_FIRMY = :firma and O.RODZAJ in (3, 13) and "
                                              "O.DATA_OPERACJI >= :od and O.DATA_OPERACJI < :nastepny"),
                               month);
             r && !r->AtEnd(); r->Next())
            operations.append(r->Value(0).toInt());
        if (!operations.isEmpty()) {
            QVariantMap params;
            const auto ids = [&](const QString& column) {
                return dormo::database::BoundIntArray(db, column, operations, QStringLiteral("ops"), params, 50);
            };
            // Back to the planned row the plan made: no booked amount, document or entry.
            db.Exec(QStringLiteral("update KP_ST_OPERACJA set RODZAJ = 4, KWOTA_DW = 0, ID_ZAPISU = 0, NR_DOWODU = "
                                   "null where ") +
                        ids(QStringLiteral("ID")),
                    params);
            db.Exec(QStringLiteral("delete from KP_POZYCJA_DOWODU_WEWNETRZNEGO where TYP_OBIEKTU_POWIAZANEGO = 32 and ") +
                        ids(QStringLiteral("ID_OBIEKTU_POWIAZANEGO")),
                    params);
        }
        // The month's depreciation documents (status bit 2) follow their items; one left at 0
        // goes, with the ledger entries posted from it.
        QList<int> documents;
        for (auto r = db.Query(QStringLiteral("select ID from KP_DOWOD_WEWNETRZNY where ID_Firmy = :firma and Data >= "
                                              ":od and Data < :nastepny and KP_GetBit(Status, 2) = 1"),
                               month);
             r && !r->AtEnd(); r->Next())
            documents.append(r->Value(0).toInt());
        for (int document : std::as_const(documents)) {
            const QVariantMap id{{QStringLiteral("id"), document}};
            db.Exec(QStringLiteral("update KP_DOWOD_WEWNETRZNY set Kwota = coalesce((select sum(P.Wartosc) from "
                                   "KP_POZYCJA_DOWODU_WEWNETRZNEGO P where P.ID_Dowodu_Wewnetrznego = :id), 0) where "
                                   "ID = :id"),
                    id);
            if (db.Scalar(QStringLiteral("select Kwota from KP_DOWOD_WEWNETRZNY where ID = :id"), id).toDouble() != 0.0)
                continue;
            Dormos::UsunZapisyKsiegi(db, Dormos::ZapisyDowoduWewnetrznego(db, document));
            db.Exec(QStringLiteral("delete from KP_POZYCJA_DOWODU_WEWNETRZNEGO where ID_Dowodu_Wewnetrznego = :id"), id);
            db.Exec(QStringLiteral("delete from KP_DOWOD_WEWNETRZNY where ID = :id"), id);
        }
        return true;
    });
}

void CofnijAmortyzacje(int company, bool silent, const QDate& date)
{
    if (!silent &&
        MsgBox(QStringLiteral("Ta operacja spowoduje cofnięcie amortyzacji wszystkich środków zamortyzowanych w "
                              "aktualnym miesiącu.\n\n\nUsunięte zostaną też pozycje dowodów wewnętrznych z ratami "
                              "amortyzacyjnymi, oraz same dowody wewnętrzne (i odpowiadające im zapisy w księdze) o ile "
                              "ich kwoty będą równe zero.\n\nCzy na pewno chcesz przeprowadzić cofnięcie amortyzacji?"),
               QStringLiteral("Pytanie"), MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    KP_CofnijAmortyzacje(*DataM->EditConnection, company, date);
    DataM->RefreshBrowsers(true, {8, 23});
    if (!silent)
        MsgBox(QStringLiteral("Amortyzacja za ") + DepMonthText(date) + QStringLiteral(" została pomyślnie cofnięta."),
               QStringLiteral("Informacja"), MB_OK | MB_ICONINFORMATION);
}

namespace {

// Assets whose plan must be made again and that have an instalment this month: the run stops.
bool ZablokowanePlany(TADOConnection& connection, int company, const QDate& first)
{
    TADODataSet names;
    names.SetConnection(&connection);
    names.SetRecordset(connection.Query(
        QStringLiteral("select distinct Z.NAZWA as \"Nazwa\" from KP_V_ST_ZALEGLE_RATY_AMORTYZACYJNE Z join "
                       "KP_V_KOMUNIKATY K on K.IDDeklaracji = Z.ID_SRODKA and K.ID_TYPU_OBIEKTU = 31 and "
                       "K.ID_KOMUNIKATU = 1 where Z.ID_FIRMY = :firma and Z.DATA_OPERACJI >= :od and Z.DATA_OPERACJI < "
                       ":nastepny order by 1"),
        {{QStringLiteral("firma"), company},
         {QStringLiteral("od"), DepIsoDate(first)},
         {QStringLiteral("nastepny"), DepIsoDate(first.addMonths(1))}}));
    if (names.IsEmpty())
        return false;
    ShowTaskDialog(MB_ICONSTOP, TDCBF_OK_BUTTON,
                   QStringLiteral("Niektóre środki trwałe wymagają edycji i ponownego utworzenia planu amortyzacji. "
                                  "Może być to konsekwencją zmian w kwotach dokumentów powiązanych ze środkiem trwałym"),
                   QStringLiteral("Błąd"), QStringLiteral("Nie można uruchomić operacji amortyzacji w tym miesiącu"),
                   QStringLiteral("Pokaż środki trwałe wymagające edycji"),
                   BuildXamlTable(names, QStringLiteral("Lista środków trwałych wymagających ponownego utworzenia "
                                                        "planu amortyzacji")));
    return true;
}

// Planned instalments of earlier months still waiting: reported in the results window, the run
// stops.
bool ZalegleRaty(TADOConnection& connection, int company, const QDate& first)
{
    auto rows = connection.Query(QStringLiteral("select NAZWA, DATA_OPERACJI, WARTOSC_OPERACJI from "
                                                "KP_V_ST_ZALEGLE_RATY_AMORTYZACYJNE where ID_FIRMY = :firma and "
                                                "DATA_OPERACJI < :od order by NAZWA, DATA_OPERACJI"),
                                 {{QStringLiteral("firma"), company}, {QStringLiteral("od"), DepIsoDate(first)}});
    if (!rows || rows->AtEnd())
        return false;
    TFWyniki& window = ResultsWindow();
    TTextStatement text(window, QStringLiteral("Niezamortyzowane środki trwałe"));
    const QString rule(77, u'_');
    text.SetBold(true);
    text.Line(QStringLiteral(" ") + TAktualnaFirma::NazwaPelna);
    text.Line(QStringLiteral(" ŚRODKI TRWAŁE Z ZALEGŁYMI PLANOWANYMI RATAMI AMORTYZACYJNYMI.\n Stan na ") +
              DepMonthText(first));
    text.SetBold(false);
    text.Line();
    text.SetBold(true);
    text.Line(QStringLiteral(" Nazwa środka trwałego                             Miesiac raty        Rata"));
    QString previous;
    bool firstRow = true;
    for (; !rows->AtEnd(); rows->Next()) {
        const QString name = rows->Value(0).toString();
        QString shown;
        if (firstRow || name != previous) {
            text.SetBold(true);
            text.Line(rule);
            shown = name;
        }
        firstRow = false;
        previous = name;
        text.SetBold(false);
        const QDate day = QDate::fromString(rows->Value(1).toString().left(10), Qt::ISODate);
        text.Line(QStringLiteral(" ") + Format(QStringLiteral("%-40s"), {shown.left(40)}) + QStringLiteral("  ") +
                  Format(QStringLiteral("%20s"), {DepMonthText(day)}) + QStringLiteral("  ") +
                  Format(QStringLiteral("%10.2n"), {rows->Value(2).toDouble()}));
    }
    rows.reset();
    MsgBoxAlert(QStringLiteral("Niektóre środki trwałe posiadaja niezaksięgowane zaległe raty amortyzacyjne"));
    text.SetBold(true);
    text.Line(rule);
    window.Panel1->setVisible(true);
    text.Show();
    return true;
}

} // namespace

void SprawdzJednaRateST(const QList<TRataMiesiacaST>& rows)
{
    QStringList names;
    for (const TRataMiesiacaST& rata : rows)
        if (rata.LiczbaRat > 1)
            names << rata.Nazwa;
    if (!names.isEmpty())
        throw EQuenta(QStringLiteral("Środki trwałe mają w tym miesiącu więcej niż jedną planowaną ratę amortyzacji: ") +
                      names.join(QStringLiteral(", ")) +
                      QStringLiteral(".\nUtwórz ponownie ich plany amortyzacji i powtórz operację."));
}

void AmortyzujMiesiac(QWidget* owner)
{
    const int company = TAktualnaFirma::ID;
    const QDate first(MiesiacAktualny.Rok, MiesiacAktualny.Miesiac, 1);
    TADOConnection& connection = *DataM->EditConnection;
    if (ZablokowanePlany(connection, company, first) || ZalegleRaty(connection, company, first))
        return;
    if (TAktualnaFirma::IdRodzaju == 3) {
        SprawdzJednaRateST(RatyMiesiacaST(connection, company, first));
        KP_STAmortyzacja(connection, company, first.addMonths(1).addDays(-1));
        MsgBox(QStringLiteral("Wykonano amortyzację środków trwałych"), QStringLiteral("Informacja"),
               MB_OK | MB_ICONINFORMATION);
        return;
    }
    TFWizSTAmortyzacja wizard(owner);
    wizard.Execute();
}

void RegisterDepreciation()
{
    Dormos::RejestrujCofnijAmortyzacje([](TADOConnection& connection, int company, const QDate& month) {
        KP_CofnijAmortyzacje(connection, company, month);
    });
}

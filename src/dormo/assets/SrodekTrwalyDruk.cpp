#include "dormo/assets/SrodekTrwalyDruk.h"

#include <memory>

#include <QDate>
#include <QVariantMap>

#include "database/procedures/AssetSums.h"
#include "dormo/access/GlobalSpecific.h"
#include "dormo/assets/AssetFunctions.h"
#include "dormo/assets/SrodekTrwalyB.h"
#include "dormo/assets/SumowanieAmortyzacji.h"
#include "dormo/bookkeeping/CompanyAddress.h"
#include "dormo/core/Configuration.h"
#include "dormo/core/Data.h"
#include "dormo/core/Globals.h"
#include "dormo/core/ListReport.h"
#include "dormo/core/QueryRowSource.h"
#include "dormo/framework/MiesiacRok.h"
#include "dormo/framework/TextStatement.h"
#include "dormo/framework/WybierzWydruk.h"
#include "dormo/ledger/WykresRoczny.h"
#include "platform/db/ADOConnection.h"
#include "platform/grid/WFADODataSet.h"
#include "platform/grid/WFDBGrid.h"
#include "platform/vcl/DisplayFormat.h"
#include "platform/vcl/Exception.h"

using dormo::db::ColumnKind;
namespace Slot = AssetPrintSlot;

namespace {

enum Printout
{
    Wykaz = 0,
    Karta = 1,
    SumyRat = 2,
    Limit = 3,
};

QDate monthEnd()
{
    const QDate first(MiesiacAktualny.Rok, MiesiacAktualny.Miesiac, 1);
    return QDate(first.year(), first.month(), first.daysInMonth());
}

// The positions every printout of the register fills: the company, its seat address valid at
// the month's end and the year.
ReportRecord basicRecord(TADOConnection& connection)
{
    ReportRecord record = NewReportRecord();
    const int company = TAktualnaFirma::ID;
    const QDate end = monthEnd();
    const Dormos::TAdresFirmy address = Dormos::AdresFirmy(connection, company, end);
    record[Slot::Company] = company;
    record[Slot::Year] = int(MiesiacAktualny.Rok);
    record[Slot::FullName] = TAktualnaFirma::NazwaPelna.isEmpty() ? TAktualnaFirma::Nazwa : TAktualnaFirma::NazwaPelna;
    record[Slot::Street] = address.Ulica;
    record[Slot::Nip] = TAktualnaFirma::NIP;
    record[Slot::Town] = (address.KodPocztowy + u' ' + address.Miejscowosc).trimmed();
    record[Slot::MonthEnd] = end;
    return record;
}

// The company line under a printout's title.
QString companyLine(const ReportRecord& record)
{
    QStringList parts{record.value(Slot::FullName).toString()};
    for (int slot : {Slot::Street, Slot::Town})
        if (!record.value(slot).toString().isEmpty())
            parts << record.value(slot).toString();
    if (!record.value(Slot::Nip).toString().isEmpty())
        parts << QStringLiteral("NIP ") + record.value(Slot::Nip).toString();
    return parts.join(QStringLiteral(", "));
}

// The list's rows as its condition and bound values (the tree's filters, the year view, the
// company and the month), so a printout reads exactly what the list shows.
QVariantMap listQuery(const TFSrodekTrwalyB& list)
{
    return {{QStringLiteral("Warunek"), list.BrowseDataSet->WhereSql()},
            {QStringLiteral("Wartosci"), list.BrowseDataSet->Params()}};
}

// "select … from (the list's statement) st" with the list's condition and the further one.
QString filteredStatement(const QString& columns, const QVariantMap& query, const QString& further,
                          QVariantMap& params)
{
    QString condition = query.value(QStringLiteral("Warunek")).toString().trimmed();
    // The condition comes from the list's own constants; anything else is not ours to run.
    if (!condition.isEmpty() && !condition.startsWith(QStringLiteral("where "), Qt::CaseInsensitive))
        throw Exception(QStringLiteral("Nieprawidłowy warunek wydruku."));
    params = query.value(QStringLiteral("Wartosci")).toMap();
    if (!further.isEmpty())
        condition = condition.isEmpty() ? QStringLiteral("where ") + further
                                        : condition + QStringLiteral(" and (") + further + u')';
    return QStringLiteral("select ") + columns + QStringLiteral(" from (") + QLatin1String(TFSrodekTrwalyB::ListSource()) +
           QStringLiteral(") st ") + condition;
}

// The asset's rate valid at the month's end, in the statement's row.
const char* kRate = "(select R.STAWKA from kp_stawka_amortyzacyjna R where R.ID_SRODKA = st.ID and R.OD_DNIA <= :koniec "
                    "order by R.OD_DNIA desc limit 1)";
// The strike-off reason by its letter.
const char* kReason = "case st.PRZYCZYNA_WYKRESLENIA when 'D' then 'Darowizna' when 'K' then 'Kradzież' when 'S' then "
                      "'Sprzedaż' when 'X' then 'Stwierdzenie niedoboru' when 'N' then 'Wkład niepieniężny' when 'I' then "
                      "'Inne' else '' end";
const char* kStrikeOff = "case when st.DATA_WYKRESLENIA > '1900-01-01' then st.DATA_WYKRESLENIA end";

std::unique_ptr<ReportRowSource> wykazRows(TADOConnection* connection, const ReportRecord& record)
{
    if (!connection)
        throw Exception(QStringLiteral("Brak połączenia z bazą danych."));
    const QDate end = record.value(Slot::MonthEnd).toDate();
    const bool purchase = record.value(Slot::PurchaseValue).toInt() != 0;
    const QString writeOffs = QStringLiteral("(select -sum(O.WARTOSC_OPERACJI) from KP_ST_OPERACJA O where O.ID_SRODKA = "
                                             "st.ID and O.RODZAJ in (") +
                              QLatin1String(dormo::database::BookedWriteOffKinds) +
                              QStringLiteral(") and O.DATA_OPERACJI >= :rokOd and O.DATA_OPERACJI < :stDo)");
    QString columns = QStringLiteral("st.LICZBA_PORZADKOWA, st.DATA_NABYCIA, st.DATA_PRZYJECIA, st.NR_DOKUMENTU_NABYCIA, "
                                     "st.Nazwa, st.KOD_KST, ");
    if (purchase)
        columns += QStringLiteral("(select S.WARTOSC_NABYCIA from KP_SRODEK_TRWALY S where S.ID = st.ID) as "
                                  "WARTOSC_ZAKUPU, ");
    columns += QStringLiteral("st.WARTOSC_PRZYJECIA, ") + QLatin1String(kRate) + QStringLiteral(" as STAWKA, coalesce(") +
               writeOffs + QStringLiteral(", 0) as ODPISY_ROKU, st.WARTOSC_UMORZENIA, st.WARTOSC_BIEZACA, ") +
               QLatin1String(kStrikeOff) + QStringLiteral(" as DATA_LIKWIDACJI, ") + QString::fromUtf8(kReason) +
               QStringLiteral(" as PRZYCZYNA");
    QVariantMap params;
    const QString sql = filteredStatement(columns, record.value(Slot::ListQuery).toMap(), {}, params) +
                        QStringLiteral(" order by st.LICZBA_PORZADKOWA, st.ID");
    params.insert(QStringLiteral("koniec"), end.toString(Qt::ISODate));
    params.insert(QStringLiteral("rokOd"), QDate(end.year(), 1, 1).toString(Qt::ISODate));
    params.insert(QStringLiteral("stDo"), end.addDays(1).toString(Qt::ISODate));
    QList<QueryColumn> list = {{QStringLiteral("LICZBA_PORZADKOWA"), QStringLiteral("Lp."), ColumnKind::Integer},
                               {QStringLiteral("DATA_NABYCIA"), QStringLiteral("Data nabycia"), ColumnKind::Date},
                               {QStringLiteral("DATA_PRZYJECIA"), QStringLiteral("Data przyjęcia"), ColumnKind::Date},
                               {QStringLiteral("NR_DOKUMENTU_NABYCIA"), QStringLiteral("Dokument nabycia"), ColumnKind::Text},
                               {QStringLiteral("Nazwa"), QStringLiteral("Nazwa"), ColumnKind::Text},
                               {QStringLiteral("KOD_KST"), QStringLiteral("KŚT"), ColumnKind::Text}};
    if (purchase)
        list.append({QStringLiteral("WARTOSC_ZAKUPU"), QStringLiteral("Wartość zakupu"), ColumnKind::Number});
    list << QueryColumn{QStringLiteral("WARTOSC_PRZYJECIA"), QStringLiteral("Wartość początkowa"), ColumnKind::Number}
         << QueryColumn{QStringLiteral("STAWKA"), QStringLiteral("Stawka %"), ColumnKind::Number}
         << QueryColumn{QStringLiteral("ODPISY_ROKU"), QStringLiteral("Odpisy w roku"), ColumnKind::Number}
         << QueryColumn{QStringLiteral("WARTOSC_UMORZENIA"), QStringLiteral("Umorzenie narastająco"), ColumnKind::Number}
         << QueryColumn{QStringLiteral("WARTOSC_BIEZACA"), QStringLiteral("Wartość zaktualizowana"), ColumnKind::Number}
         << QueryColumn{QStringLiteral("DATA_LIKWIDACJI"), QStringLiteral("Data likwidacji"), ColumnKind::Date}
         << QueryColumn{QStringLiteral("PRZYCZYNA"), QStringLiteral("Przyczyna likwidacji"), ColumnKind::Text};
    return std::make_unique<QueryRowSource>(connection, sql, params, list);
}

QVariantList wykazTitle(const ReportRecord& record)
{
    return {QStringLiteral("Ewidencja środków trwałych oraz wartości niematerialnych i prawnych - stan na ") +
            DisplayDate(record.value(Slot::MonthEnd).toDate()) + QStringLiteral(", ") + companyLine(record)};
}

std::unique_ptr<ReportRowSource> kartaRows(TADOConnection* connection, const ReportRecord& record)
{
    if (!connection)
        throw Exception(QStringLiteral("Brak połączenia z bazą danych."));
    const QVariantMap asset{{QStringLiteral("srodek"), record.value(Slot::Subject)}};
    const QList<ReportColumn> columns = {
        {QStringLiteral("Data"), ReportColumnType::Text, 0},
        {QStringLiteral("Operacja"), ReportColumnType::Text, 0},
        {QStringLiteral("Nr dowodu"), ReportColumnType::Text, 0},
        {QStringLiteral("Wartość operacji"), ReportColumnType::Number, 0},
        {QStringLiteral("Umorzenie narastająco"), ReportColumnType::Number, 0},
        {QStringLiteral("Wartość netto"), ReportColumnType::Number, 0}};
    QList<QVariantList> rows;
    double value = 0.0;
    double writtenOff = 0.0;
    // Planned instalments (4, 6) are not yet booked and stay off the card.
    for (auto r = connection->Query(QStringLiteral("select DATA_OPERACJI, RODZAJ, NR_DOWODU, WARTOSC_OPERACJI from "
                                                   "KP_ST_OPERACJA where ID_SRODKA = :srodek and RODZAJ not in (4, 6) "
                                                   "order by DATA_OPERACJI, ID"),
                                    asset);
         r && !r->AtEnd(); r->Next()) {
        const int kind = r->Value(1).toInt();
        const double amount = r->Value(3).toDouble();
        if (kind == 3 || kind == 12 || kind == 13)
            writtenOff -= amount;
        value += amount;
        rows << QVariantList{DisplayDate(QDate::fromString(r->Value(0).toString().left(10), Qt::ISODate)),
                             STOperationKindName(kind), r->Value(2).toString(), kind == 3 || kind == 12 || kind == 13
                                                                                   ? -amount
                                                                                   : amount,
                             writtenOff, value};
    }
    return std::make_unique<ListRowSource>(columns, rows);
}

QVariantList kartaTitle(TADOConnection* connection, const ReportRecord& record)
{
    if (!connection)
        return {QStringLiteral("Karta środka trwałego")};
    const QVariantMap asset{{QStringLiteral("srodek"), record.value(Slot::Subject)},
                            {QStringLiteral("koniec"), record.value(Slot::MonthEnd).toDate().toString(Qt::ISODate)}};
    const auto row = connection->Query(
        QStringLiteral("select S.LICZBA_PORZADKOWA, S.NAZWA, S.NR_INWENTARZOWY, S.KOD_KST, S.DATA_PRZYJECIA, "
                       "coalesce((select sum(O.WARTOSC_OPERACJI) from KP_ST_OPERACJA O where O.ID_SRODKA = S.ID and "
                       "O.RODZAJ = 1), S.WARTOSC_PRZYJECIA), (select R.STAWKA from kp_stawka_amortyzacyjna R where "
                       "R.ID_SRODKA = S.ID and R.OD_DNIA <= :koniec order by R.OD_DNIA desc limit 1), "
                       "S.SPOSOB_AMORTYZACJI from KP_SRODEK_TRWALY S where S.ID = :srodek"),
        asset);
    if (!row || row->AtEnd())
        throw Exception(QStringLiteral("Nie znaleziono środka trwałego."));
    const QDate accepted = QDate::fromString(row->Value(4).toString().left(10), Qt::ISODate);
    QString title = QStringLiteral("Karta środka trwałego nr ") + row->Value(0).toString() + QStringLiteral(": ") +
                    row->Value(1).toString();
    if (!row->Value(2).toString().isEmpty())
        title += QStringLiteral(", nr inw. ") + row->Value(2).toString();
    if (!row->Value(3).toString().isEmpty())
        title += QStringLiteral(", KŚT ") + row->Value(3).toString();
    title += QStringLiteral(", przyjęty ") + DisplayDate(accepted) + QStringLiteral(", wartość początkowa ") +
             FormatFloat(QStringLiteral("#,##0.00"), row->Value(5).toDouble());
    if (!row->Value(6).isNull())
        title += QStringLiteral(", stawka ") + DisplayNumber(row->Value(6).toDouble()) + QStringLiteral(" %");
    const QString method = STMethodName(row->Value(7).toInt(), TDateTime(accepted));
    if (!method.isEmpty())
        title += QStringLiteral(", metoda ") + method;
    return {title};
}

std::unique_ptr<ReportRowSource> limitRows(TADOConnection* connection, const ReportRecord& record)
{
    if (!connection)
        throw Exception(QStringLiteral("Brak połączenia z bazą danych."));
    const int year = record.value(Slot::Year).toInt();
    const QString used = QStringLiteral("coalesce((select -sum(O.WARTOSC_OPERACJI) from KP_ST_OPERACJA O where "
                                        "O.ID_SRODKA = st.ID and O.ID_METODY_AMORTYZACJI in (3, 4) and O.RODZAJ in (3, "
                                        "4, 6, 13) and O.DATA_OPERACJI >= :rokOd and O.DATA_OPERACJI < :rokDo), 0)");
    QVariantMap params;
    const QString sql =
        filteredStatement(QStringLiteral("st.LICZBA_PORZADKOWA, st.Nazwa, st.DATA_PRZYJECIA, st.WARTOSC_PRZYJECIA, ") +
                              used,
                          record.value(Slot::ListQuery).toMap(),
                          QStringLiteral("st.ID in (select S.ID from KP_SRODEK_TRWALY S where S.SPOSOB_AMORTYZACJI in "
                                         "(3, 4) and S.DATA_PRZYJECIA >= :rokOd and S.DATA_PRZYJECIA < :rokDo)"),
                          params) +
        QStringLiteral(" order by st.DATA_PRZYJECIA, st.ID");
    params.insert(QStringLiteral("rokOd"), QDate(year, 1, 1).toString(Qt::ISODate));
    params.insert(QStringLiteral("rokDo"), QDate(year + 1, 1, 1).toString(Qt::ISODate));
    const QList<ReportColumn> columns = {{QStringLiteral("Lp."), ReportColumnType::Text, 0},
                                         {QStringLiteral("Nazwa"), ReportColumnType::Text, 0},
                                         {QStringLiteral("Data przyjęcia"), ReportColumnType::Text, 0},
                                         {QStringLiteral("Wartość początkowa"), ReportColumnType::Number, 0},
                                         {QStringLiteral("Odpis jednorazowy w roku"), ReportColumnType::Number, 0}};
    QList<QVariantList> rows;
    double total = 0.0;
    for (auto r = connection->Query(sql, params); r && !r->AtEnd(); r->Next()) {
        total += r->Value(4).toDouble();
        rows << QVariantList{r->Value(0).toString(), r->Value(1).toString(),
                             DisplayDate(QDate::fromString(r->Value(2).toString().left(10), Qt::ISODate)),
                             r->Value(3).toDouble(), r->Value(4).toDouble()};
    }
    const double limit =
        connection
            ->Scalar(QStringLiteral("select AMORTYZACJA50KE from KP_ST_WARTOSC where ROK <= :rok order by ROK desc limit 1"),
                     {{QStringLiteral("rok"), year}})
            .toDouble();
    rows << QVariantList{QString(), QStringLiteral("Razem wykorzystano"), QString(), QVariant(), total}
         << QVariantList{QString(), QStringLiteral("Limit roku ") + QString::number(year), QString(), QVariant(), limit}
         << QVariantList{QString(), QStringLiteral("Pozostało"), QString(), QVariant(), limit - total};
    return std::make_unique<ListRowSource>(columns, rows);
}

QVariantList limitTitle(const ReportRecord& record)
{
    const int year = record.value(Slot::Year).toInt();
    QString title = LimitAmortyzacjiCaption(year) + QStringLiteral(" w roku ") + QString::number(year) +
                    QStringLiteral(", ") + record.value(Slot::FullName).toString();
    const QString filter = record.value(Slot::Subject).toString().trimmed();
    if (!filter.isEmpty())
        title += QStringLiteral(" (filtr: ") + filter + u')';
    return {title};
}

} // namespace

QString LimitAmortyzacjiCaption(int year)
{
    if (year < 2007)
        return {};
    // The one-off limit was 100 000 € in 2009 and 2010 and 50 000 € in every other year since
    // 2007 (art. 22k ust. 7 and 11 of the personal income-tax act).
    return year == 2009 || year == 2010 ? QStringLiteral("Wykorzystanie limitu amortyzacji 100 000 €")
                                        : QStringLiteral("Wykorzystanie limitu amortyzacji 50 000 €");
}

void DrukujSrodkiTrwale(TFSrodekTrwalyB& list)
{
    CheckAccess(QStringLiteral("KP.Rap.ST"), true, 0);
    TFWybierzWydruk chooser(nullptr);
    chooser.setWindowTitle(QStringLiteral("Wydruki środków trwałych"));
    chooser.AddReport(QStringLiteral("Ewidencja środków trwałych"), 0);
    chooser.AddReport(QStringLiteral("Karta środka trwałego"), 0);
    chooser.AddReport(QStringLiteral("Roczne odpisy amortyzacyjne"), 0);
    const QString limit = LimitAmortyzacjiCaption(MiesiacAktualny.Rok);
    if (!limit.isEmpty())
        chooser.AddReport(limit, 0);
    if (chooser.ShowModal() != int(mrOk))
        return;
    const int chosen = chooser.Tag();
    TADOConnection& connection = *DataM->BrowseConnection;
    switch (chosen) {
    case Wykaz: {
        CheckAccess(QStringLiteral("KP.Rap.ST.Wykaz"), true, 0);
        ReportRecord record = basicRecord(connection);
        record[Slot::Subject] = TAktualnaFirma::IdRodzaju;
        record[Slot::PurchaseValue] = ProgramOptions::DrukujWartoscZakupu;
        record[Slot::ListQuery] = listQuery(list);
        DataM->RunReport(QString::fromLatin1(WykazReportName), 0, record, true, &connection);
        return;
    }
    case Karta: {
        CheckAccess(QStringLiteral("KP.Rap.ST.Karta"), true, 0);
        // The asset under the cursor, whatever rows are marked.
        if (!list.DBGrid->HasRows())
            return;
        ReportRecord record = basicRecord(connection);
        record[Slot::Subject] = list.DBGrid->CurrentKey().toInt();
        DataM->RunReport(QString::fromLatin1(KartaReportName), 0, record, true, &connection);
        return;
    }
    case SumyRat: {
        CheckAccess(QStringLiteral("KP.Rap.ST.SumyRat"), true, 0);
        TFSumowanieAmortyzacji dialog(nullptr);
        dialog.ShowModal();
        return;
    }
    case Limit: {
        CheckAccess(QStringLiteral("KP.Rap.ST.WykLim50kEUR"), true, 0);
        ReportRecord record = basicRecord(connection);
        record[Slot::Subject] = list.SelectedNodesText();
        record[Slot::ListQuery] = listQuery(list);
        DataM->RunReport(QString::fromLatin1(LimitReportName), 0, record, true, &connection);
        return;
    }
    default: return;
    }
}

void PokazWykresAmortyzacji(TFSrodekTrwalyB& /*list*/)
{
    int months = 0;
    {
        TFMonthQuestion question(nullptr);
        if (question.ShowModal() != QDialog::Accepted)
            return;
        months = question.Result();
    }
    TFWybierzWydruk chooser(nullptr);
    chooser.setWindowTitle(QStringLiteral("Graficzna prezentacja danych"));
    chooser.AddReport(QStringLiteral("Amortyzacja środków trwałych"), 0);
    if (chooser.ShowModal() != int(mrOk))
        return;
    const int year = MiesiacAktualny.Rok;
    QVariantList values(6);
    values[0] = year;
    values[1] = TAktualnaFirma::ID;
    values[2] = TAktualnyUzytkownik::ID;
    values[3] = QStringLiteral("AmortyzacjaSTRok");
    // The procedure and its values as data: the chart binds them, nothing is read as text.
    values[4] = TWywolanieWykresu{QStringLiteral("KP_STW_Amortyzacja"), TAktualnaFirma::ID, year, months}.ToVariant();
    values[5] = TAktualnaFirma::Nazwa + QStringLiteral("\r\nAmortyzacja środków trwałych - zestawienie roczne za rok ") +
                QString::number(year);
    DataM->ShowChart(QStringLiteral("KsiegaRokWykres"), values);
}

void RegisterAssetPrintouts()
{
    RegisterReportPlugin(QString::fromLatin1(WykazReportName), ListReport(wykazRows, wykazTitle));
    // The card's title reads the asset; ListReport hands the title only the record, so the
    // connection the rows are read on is kept for it.
    auto cardConnection = std::make_shared<TADOConnection*>(nullptr);
    RegisterReportPlugin(QString::fromLatin1(KartaReportName),
                         ListReport(
                             [cardConnection](TADOConnection* connection, const ReportRecord& record) {
                                 *cardConnection = connection;
                                 return kartaRows(connection, record);
                             },
                             [cardConnection](const ReportRecord& record) {
                                 return kartaTitle(*cardConnection, record);
                             }));
    RegisterReportPlugin(QString::fromLatin1(LimitReportName), ListReport(limitRows, limitTitle));
}

#include "dormo/finance/DowodWewnetrznyDruk.h"


#include <QDate>

#include "dormo/core/Data.h"
#include "dormo/core/Globals.h"
#include "dormo/finance/DrukDokumentu.h"
#include "dormo/finance/KwotaSlownie.h"
#include "platform/db/ADOConnection.h"
#include "platform/grid/NumberFormat.h"
#include "platform/reports/Printer.h"
#include "platform/reports/ReportRegistry.h"
#include "platform/vcl/Exception.h"

namespace {

const QString kMoney = QStringLiteral("#,##0.00");
const char* const kPricedReport = "DowodWewnIC";
const char* const kDescribedReport = "DowodWewnO";

struct Item
{
    QString text;
    QString unit;
    double quantity = 0;
    double price = 0;
    double value = 0;
};

QVariant slot(const ReportRecord& record, int index)
{
    return index < record.size() ? record.at(index) : QVariant();
}

QList<Item> readItems(TADOConnection& connection, int id)
{
    QList<Item> items;
    for (auto rows = connection.Query(QStringLiteral("select Tekst, Jednostka_miary, Ilosc, Kwota, Wartosc from "
                                                     "KP_POZYCJA_DOWODU_WEWNETRZNEGO where ID_Dowodu_Wewnetrznego = :id "
                                                     "order by Tekst, ID"),
                                      {{QStringLiteral("id"), id}});
         rows && !rows->AtEnd(); rows->Next())
        items.append({rows->Value(0).toString(), rows->Value(1).toString(), rows->Value(2).toDouble(),
                      rows->Value(3).toDouble(), rows->Value(4).toDouble()});
    return items;
}

QString dateText(const QVariant& value)
{
    const QDate date = value.typeId() == QMetaType::QDate ? value.toDate()
                                                          : QDate::fromString(value.toString().left(10), Qt::ISODate);
    return date.toString(QStringLiteral("dd.MM.yyyy"));
}

void render(TADOConnection* connection, const ReportRecord& record, bool priced, int outputKind, TPrinter& printer,
            const QString& fileName)
{
    if (!connection) throw Exception(QStringLiteral("Brak połączenia z bazą danych."));
    RenderDocument(
        outputKind, printer, fileName, [&] { return InternalDocumentText(*connection, record, priced); },
        [&] { return InternalDocumentHtml(*connection, record, priced); });
}

ReportPlugin plugin(bool priced)
{
    ReportPlugin result;
    result.PrintReport = [priced](int, TADOConnection* connection, int, int, int outputKind, ReportRecord& record,
                                  TPrinter& printer, QString& fileName) {
        render(connection, record, priced, outputKind, printer, fileName);
    };
    return result;
}

} // namespace

QString InternalDocumentText(TADOConnection& connection, const ReportRecord& record, bool priced)
{
    const QList<Item> items = readItems(connection, slot(record, 0).toInt());
    const double total = slot(record, 8).toDouble();
    QStringList lines;
    lines << slot(record, 11).toString() << slot(record, 12).toString()
          << QStringLiteral("NIP: ") + slot(record, 13).toString() << QString()
          << slot(record, 9).toString() + QStringLiteral(", ") + dateText(slot(record, 10)) << QString()
          << slot(record, 1).toString().toUpper() + QStringLiteral(" nr ") + slot(record, 2).toString() << QString();
    if (!slot(record, 3).toString().isEmpty())
        lines << QStringLiteral("Kontrahent: ") + slot(record, 3).toString() + QStringLiteral(", ") +
                     slot(record, 4).toString();
    if (!slot(record, 5).toString().isEmpty()) lines << slot(record, 5).toString();
    lines << QString();
    int lp = 0;
    for (const Item& item : items) {
        ++lp;
        if (priced)
            lines << QString::number(lp).rightJustified(4) + u' ' + item.text.leftJustified(40) + u' ' +
                         item.unit.leftJustified(6) + u' ' + FormatNumber(item.quantity, QStringLiteral("#,##0.0000")).rightJustified(14) +
                         u' ' + FormatNumber(item.price, kMoney).rightJustified(14) + u' ' +
                         FormatNumber(item.value, kMoney).rightJustified(14);
        else
            lines << QString::number(lp).rightJustified(4) + u' ' + item.text.leftJustified(60) + u' ' +
                         FormatNumber(item.price, kMoney).rightJustified(14);
    }
    lines << QString() << QStringLiteral("Razem: ") + FormatNumber(total, kMoney);
    if (slot(record, 7).toInt() == 1) lines << QStringLiteral("Kwota słownie: ") + Dormos::KwotaSlownie(total);
    if (!slot(record, 6).toString().isEmpty()) lines << QString() << slot(record, 6).toString();
    lines << QString() << QStringLiteral("Sporządził: ..............................   Zatwierdził: ..............................");
    return lines.join(u'\n') + u'\n';
}

QString InternalDocumentHtml(TADOConnection& connection, const ReportRecord& record, bool priced)
{
    const auto esc = [](const QString& text) { return text.toHtmlEscaped(); };
    const QList<Item> items = readItems(connection, slot(record, 0).toInt());
    const double total = slot(record, 8).toDouble();
    QString html = QStringLiteral("<html><body style=\"font-size:9pt\"><table width=\"100%\"><tr><td>%1<br>%2<br>NIP: %3"
                                  "</td><td align=\"right\">%4, %5</td></tr></table>")
                       .arg(esc(slot(record, 11).toString()), esc(slot(record, 12).toString()),
                            esc(slot(record, 13).toString()), esc(slot(record, 9).toString()),
                            dateText(slot(record, 10)));
    html += QStringLiteral("<h2 align=\"center\">%1 nr %2</h2>")
                .arg(esc(slot(record, 1).toString().toUpper()), esc(slot(record, 2).toString()));
    if (!slot(record, 3).toString().isEmpty())
        html += QStringLiteral("<p>Kontrahent: %1<br>%2</p>").arg(esc(slot(record, 3).toString()), esc(slot(record, 4).toString()));
    if (!slot(record, 5).toString().isEmpty()) html += QStringLiteral("<p>%1</p>").arg(esc(slot(record, 5).toString()));
    html += QStringLiteral("<table border=\"1\" cellspacing=\"0\" cellpadding=\"3\" width=\"100%\"><tr><th>Lp.</th>");
    html += priced ? QStringLiteral("<th>Nazwa</th><th>J.m.</th><th>Ilość</th><th>Cena</th><th>Wartość</th></tr>")
                   : QStringLiteral("<th>Treść</th><th>Kwota</th></tr>");
    int lp = 0;
    for (const Item& item : items) {
        ++lp;
        if (priced)
            html += QStringLiteral("<tr><td align=\"right\">%1</td><td>%2</td><td>%3</td><td align=\"right\">%4</td>"
                                   "<td align=\"right\">%5</td><td align=\"right\">%6</td></tr>")
                        .arg(QString::number(lp), esc(item.text), esc(item.unit),
                             FormatNumber(item.quantity, QStringLiteral("#,##0.0000")), FormatNumber(item.price, kMoney),
                             FormatNumber(item.value, kMoney));
        else
            html += QStringLiteral("<tr><td align=\"right\">%1</td><td>%2</td><td align=\"right\">%3</td></tr>")
                        .arg(QString::number(lp), esc(item.text), FormatNumber(item.price, kMoney));
    }
    html += QStringLiteral("<tr><td colspan=\"%1\" align=\"right\"><b>Razem</b></td><td align=\"right\"><b>%2</b></td>"
                           "</tr></table>")
                .arg(priced ? 5 : 2)
                .arg(FormatNumber(total, kMoney));
    if (slot(record, 7).toInt() == 1)
        html += QStringLiteral("<p>Kwota słownie: %1</p>").arg(esc(Dormos::KwotaSlownie(total)));
    if (!slot(record, 6).toString().isEmpty()) html += QStringLiteral("<p>%1</p>").arg(esc(slot(record, 6).toString()));
    html += QStringLiteral("<br><table width=\"100%\"><tr><td>Sporządził<br><br>..............................</td>"
                           "<td align=\"right\">Zatwierdził<br><br>..............................</td></tr></table>"
                           "</body></html>");
    return html;
}

void PrintInternalDocument(int documentId, TADOConnection* connection)
{
    if (!DataM || !connection) return;
    auto row = connection->Query(
        QStringLiteral("select nazwa, numer, kontrahent_nazwa, kontrahent_adres, opis1, opis2, kwota_slownie, kwota, "
                       "rodzaj, data, coalesce(kontrahent_kod_kraju, '') from KP_DOWOD_WEWNETRZNY where ID = :id"),
        {{QStringLiteral("id"), documentId}});
    if (!row || row->AtEnd()) return;
    ReportRecord record = NewReportRecord();
    record[0] = documentId;
    for (int i = 0; i < 6; ++i)
        record[1 + i] = row->Value(i).toString();
    record[7] = row->Value(6).toInt();
    record[8] = row->Value(7).toDouble();
    record[9] = TAktualnaFirma::Miejscowosc;
    record[10] = QDate::fromString(row->Value(9).toString().left(10), Qt::ISODate);
    record[11] = TAktualnaFirma::NazwaPelna.isEmpty() ? TAktualnaFirma::Nazwa : TAktualnaFirma::NazwaPelna;
    record[12] = TAktualnaFirma::Adres;
    record[13] = TAktualnaFirma::NIP;
    const bool priced = row->Value(8).toInt() == 1;
    row.reset();
    DataM->RunReport(QString::fromLatin1(priced ? kPricedReport : kDescribedReport), 1, record, true, connection);
}

void RegisterInternalDocumentReports()
{
    RegisterReportPlugin(QString::fromLatin1(kPricedReport), plugin(true));
    RegisterReportPlugin(QString::fromLatin1(kDescribedReport), plugin(false));
}

#include "dormo/stocktaking/SpisZNatury.h"

#include <memory>

#include <QFile>
#include <QPageLayout>
#include <QPrinter>
#include <QTextDocument>

#include "dormo/core/ReportDialogHooks.h"
#include "platform/db/ADOConnection.h"
#include "platform/db/Cursor.h"
#include "platform/grid/NumberFormat.h"
#include "platform/reports/Printer.h"
#include "platform/vcl/Exception.h"

namespace {

const QString kMoney = QStringLiteral("#,##0.00");

QString money(double value)
{
    return FormatNumber(value, kMoney);
}

QString closingClause(const TSpisZNatury& spis)
{
    return QStringLiteral("Spis zakończono na pozycji %1.").arg(spis.Pozycje.isEmpty() ? 0 : spis.Pozycje.last().Lp);
}

const QString kSporzadzajacy = QStringLiteral("Podpisy osób sporządzających spis");
const QString kWlasciciel = QStringLiteral("Podpis właściciela (wspólników)");

} // namespace

QString StockTakingSeatAddress(TADOConnection& connection, int firma, const QDate& date)
{
    const dormo::db::Recordset seat = connection.Query(
        QStringLiteral("select ULICA, NR_DOMU, NR_LOKALU, KOD_POCZTOWY, POCZTA, MIEJSCOWOSC from ADRESY_FIRMY "
                       "where ID_FIRMY = :id and substr(KP_DATA_OD, 1, 10) <= :d and TYP_ADRESU = 'S' "
                       "order by KP_DATA_OD desc limit 1"),
        {{QStringLiteral("id"), firma}, {QStringLiteral("d"), date.toString(Qt::ISODate)}});
    if (seat->AtEnd())
        return {};
    const auto text = [&seat](int column) { return seat->Value(column).toString().trimmed(); };
    QString street = text(0).isEmpty() ? text(5) : text(0);
    if (!text(1).isEmpty())
        street += u' ' + text(1);
    if (!text(2).isEmpty())
        street += QStringLiteral(" / ") + text(2);
    const QString post = text(4).isEmpty() ? text(5) : text(4);
    return (street + QStringLiteral(", ") + text(3) + u' ' + post).trimmed();
}

TSpisZNatury ReadSpisZNatury(TADOConnection& connection, const ReportRecord& record)
{
    const auto slot = [&record](int index) { return index < record.size() ? record.at(index) : QVariant(); };
    TSpisZNatury spis;
    spis.NaDzien = slot(1).toString();
    spis.Firma = slot(3).toString();
    spis.Adres = slot(4).toString();
    spis.NIP = slot(15).toString();
    bool valid = false;
    const int id = slot(7).toString().toInt(&valid);
    if (!valid)
        throw Exception(QStringLiteral("Nie wskazano remanentu do wydruku."));
    const dormo::db::Recordset rows = connection.Query(
        QStringLiteral("select NR_POZYCJI, ARTYKUL, JEDNOSTKA_MIARY, ILOSC, CENA, WARTOSCZAKUPU from "
                       "KP_POZYCJA_REMANENTU where ID_REMANENTU = :id order by NR_POZYCJI, ID"),
        {{QStringLiteral("id"), id}});
    for (; !rows->AtEnd(); rows->Next()) {
        TSpisZNatury::Pozycja p;
        p.Lp = rows->Value(0).toInt();
        p.Artykul = rows->Value(1).toString();
        p.Jednostka = rows->Value(2).toString();
        p.Ilosc = rows->Value(3).toDouble();
        p.Cena = rows->Value(4).toDouble();
        p.Wartosc = rows->Value(5).toDouble();
        spis.Razem += p.Wartosc;
        spis.Pozycje << p;
    }
    return spis;
}

QString SpisZNaturyText(const TSpisZNatury& spis)
{
    QStringList lines;
    lines << QStringLiteral("SPIS Z NATURY") << QStringLiteral("na dzień ") + spis.NaDzien << QString()
          << spis.Firma << spis.Adres << QStringLiteral("NIP: ") + spis.NIP << QString();
    const auto row = [](const QString& lp, const QString& name, const QString& unit, const QString& qty,
                        const QString& price, const QString& value) {
        return lp.rightJustified(5) + u' ' + name.leftJustified(30) + u' ' + unit.leftJustified(10) + u' ' +
               qty.rightJustified(14) + u' ' + price.rightJustified(14) + u' ' + value.rightJustified(16);
    };
    lines << row(QStringLiteral("Lp."), QStringLiteral("Nazwa towaru"), QStringLiteral("J.m."), QStringLiteral("Ilość"),
                 QStringLiteral("Cena jedn."), QStringLiteral("Wartość"));
    for (const TSpisZNatury::Pozycja& p : spis.Pozycje)
        lines << row(QString::number(p.Lp), p.Artykul, p.Jednostka, money(p.Ilosc), money(p.Cena), money(p.Wartosc));
    lines << QString() << QStringLiteral("Łączna wartość spisu z natury: ") + money(spis.Razem) << QString()
          << closingClause(spis) << QString() << kSporzadzajacy + QStringLiteral(": ..............................")
          << kWlasciciel + QStringLiteral(": ..............................");
    return lines.join(u'\n') + u'\n';
}

QString SpisZNaturyHtml(const TSpisZNatury& spis)
{
    const auto esc = [](const QString& text) { return text.toHtmlEscaped(); };
    QString html = QStringLiteral("<html><body style=\"font-size:9pt\">");
    html += QStringLiteral("<p>%1<br>%2<br>NIP: %3</p>").arg(esc(spis.Firma), esc(spis.Adres), esc(spis.NIP));
    html += QStringLiteral("<h2 align=\"center\">SPIS Z NATURY</h2><p align=\"center\">na dzień %1</p>")
                .arg(esc(spis.NaDzien));
    html += QStringLiteral("<table border=\"1\" cellspacing=\"0\" cellpadding=\"3\" width=\"100%\"><tr>"
                           "<th>Lp.</th><th>Nazwa towaru</th><th>J.m.</th><th>Ilość</th><th>Cena jedn.</th>"
                           "<th>Wartość</th></tr>");
    for (const TSpisZNatury::Pozycja& p : spis.Pozycje)
        html += QStringLiteral("<tr><td align=\"right\">%1</td><td>%2</td><td>%3</td><td align=\"right\">%4</td>"
                               "<td align=\"right\">%5</td><td align=\"right\">%6</td></tr>")
                    .arg(QString::number(p.Lp), esc(p.Artykul), esc(p.Jednostka), money(p.Ilosc), money(p.Cena),
                         money(p.Wartosc));
    html += QStringLiteral("<tr><td colspan=\"5\" align=\"right\"><b>Łączna wartość spisu z natury</b></td>"
                           "<td align=\"right\"><b>%1</b></td></tr></table>")
                .arg(money(spis.Razem));
    html += QStringLiteral("<p>%1</p><br><table width=\"100%\"><tr><td>%2<br><br>..............................</td>"
                           "<td align=\"right\">%3<br><br>..............................</td></tr></table>")
                .arg(esc(closingClause(spis)), esc(kSporzadzajacy), esc(kWlasciciel));
    html += QStringLiteral("</body></html>");
    return html;
}

namespace {

void printHtml(QPrinter& target, const TSpisZNatury& spis)
{
    target.setPageOrientation(QPageLayout::Portrait);
    QTextDocument document;
    document.setHtml(SpisZNaturyHtml(spis));
    document.print(&target);
}

} // namespace

ReportPlugin SpisZNaturyReport()
{
    ReportPlugin plugin;
    // The text layout: the list for the results window, or drawn on the printer.
    plugin.PrintReport2 = [](int, TADOConnection* connection, int, int, bool toPrinter, ReportRecord& record,
                             const PrintParameters&, QString& result, TPrinter& printer) {
        if (!connection)
            throw Exception(QStringLiteral("Brak połączenia z bazą danych."));
        const TSpisZNatury spis = ReadSpisZNatury(*connection, record);
        if (toPrinter) {
            const std::unique_ptr<QPrinter> target = printer.Open();
            if (!target)
                throw Exception(QStringLiteral("Nie wybrano drukarki."));
            printHtml(*target, spis);
            return;
        }
        result = SpisZNaturyText(spis);
    };
    plugin.PrintReport = [](int, TADOConnection* connection, int, int, int outputKind, ReportRecord& record,
                            TPrinter& printer, QString& fileName) {
        if (!connection)
            throw Exception(QStringLiteral("Brak połączenia z bazą danych."));
        const TSpisZNatury spis = ReadSpisZNatury(*connection, record);
        if (outputKind == OutputText || outputKind == OutputPreview) {
            const QString text = SpisZNaturyText(spis);
            if (outputKind == OutputPreview) {
                if (ReportDialogHooks)
                    ReportDialogHooks->ShowReportResult(text);
                return;
            }
            QFile file(fileName);
            if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
                throw Exception(QStringLiteral("Nie można zapisać pliku ") + fileName + QStringLiteral(": ") +
                                file.errorString());
            if (file.write(text.toUtf8()) < 0)
                throw Exception(QStringLiteral("Nie można zapisać pliku ") + fileName + QStringLiteral(": ") +
                                file.errorString());
            return;
        }
        printHtml(*printer.OpenTarget(outputKind == OutputPrinter, fileName), spis);
    };
    return plugin;
}

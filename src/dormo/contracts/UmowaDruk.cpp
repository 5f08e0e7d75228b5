#include "dormo/contracts/UmowaDruk.h"

#include <QDate>
#include <QStringList>

#include "dormo/contracts/ContractForms.h"
#include "dormo/finance/DrukDokumentu.h"
#include "platform/db/ADOConnection.h"
#include "platform/grid/NumberFormat.h"
#include "platform/reports/ReportRegistry.h"
#include "platform/vcl/Exception.h"

namespace {

struct Contract
{
    QString number;
    QString date;
    QString from;
    QString to;
    int kind = 1;
    QString contractor;
    QString contractorId;
    QString scope;
    QString terms;
    QString representative;
    double amount = 0;
    bool wholeContract = true;
};

using dormo::contracts::PrintedDate;
using dormo::contracts::ReportSlot;

Contract readContract(TADOConnection& connection, const ReportRecord& record)
{
    const int id = ReportSlot(record, 47).toInt();
    auto row = connection.Query(
        QStringLiteral("select U.NUMER, U.DATA_UMOWY, U.OKRES_OD, U.OKRES_DO, U.RODZAJ_UMOWY, P.NAZWISKO || ' ' || "
                       "P.IMIE_1, case when coalesce(P.KP_TYP_EWIDENCJI, 1) = 0 then 'NIP: ' || coalesce(P.NIP, '') else "
                       "'PESEL: ' || coalesce(P.PESEL, '') end, U.TRESC, U.INNE_POSTANOWIENIA, U.REPREZENTANT, U.KWOTA, "
                       "U.Do_Umowy from KP_UMOWA U left join PRACOWNIK P on P.ID_PRACOWNIKA = U.ID_PRACOWNIKA where "
                       "U.ID = :id"),
        {{QStringLiteral("id"), id}});
    if (!row || row->AtEnd())
        throw Exception(QStringLiteral("Nie znaleziono umowy o identyfikatorze %1.").arg(id));
    Contract c;
    c.number = row->Value(0).toString();
    c.date = PrintedDate(row->Value(1));
    c.from = PrintedDate(row->Value(2));
    c.to = PrintedDate(row->Value(3));
    c.kind = row->Value(4).toInt();
    c.contractor = row->Value(5).toString();
    c.contractorId = row->Value(6).toString();
    c.scope = row->Value(7).toString().trimmed();
    c.terms = row->Value(8).toString().trimmed();
    c.representative = row->Value(9).toString();
    c.amount = row->Value(10).toDouble();
    c.wholeContract = row->Value(11).toInt() != 0;
    return c;
}

QString title(const Contract& c)
{
    return (c.kind == 2 ? QStringLiteral("UMOWA O DZIEŁO nr ") : QStringLiteral("UMOWA ZLECENIE nr ")) + c.number;
}

// The ordering party's identifier: the partner's PESEL when the company's option asks for it.
QString companyId(const ReportRecord& record)
{
    return ReportSlot(record, 61).toBool() ? QStringLiteral("PESEL: ") + ReportSlot(record, 62).toString()
                                     : QStringLiteral("NIP: ") + ReportSlot(record, 3).toString();
}

QString period(const Contract& c)
{
    return QStringLiteral("od ") + c.from + (c.to.isEmpty() ? QString() : QStringLiteral(" do ") + c.to);
}

QString amountLine(const Contract& c)
{
    return FormatNumber(c.amount, QStringLiteral("#,##0.00")) + QStringLiteral(" zł brutto ") +
           (c.wholeContract ? QStringLiteral("za całą umowę") : QStringLiteral("za jedną ratę"));
}

} // namespace

QString ContractText(TADOConnection& connection, const ReportRecord& record)
{
    const Contract c = readContract(connection, record);
    QStringList lines;
    lines << ReportSlot(record, 60).toString() + QStringLiteral(", ") + c.date << QString() << title(c) << QString()
          << QStringLiteral("zawarta w dniu ") + c.date + QStringLiteral(" pomiędzy:")
          << QStringLiteral("Zleceniodawcą: ") + ReportSlot(record, 2).toString() << ReportSlot(record, 1).toString()
          << companyId(record) << QStringLiteral("reprezentowanym przez: ") + c.representative << QString()
          << QStringLiteral("a Zleceniobiorcą: ") + c.contractor << c.contractorId << QString()
          << QStringLiteral("Termin wykonania: ") + period(c) << QString() << QStringLiteral("Zakres czynności:")
          << c.scope << QString() << QStringLiteral("Wynagrodzenie: ") + amountLine(c);
    if (!c.terms.isEmpty()) lines << QString() << QStringLiteral("Inne postanowienia:") << c.terms;
    lines << QString()
          << QStringLiteral("Zleceniodawca: ..............................   Zleceniobiorca: ..............................");
    return lines.join(u'\n') + u'\n';
}

QString ContractHtml(TADOConnection& connection, const ReportRecord& record)
{
    const auto esc = [](const QString& text) { return text.toHtmlEscaped().replace(u'\n', QStringLiteral("<br>")); };
    const Contract c = readContract(connection, record);
    QString html = QStringLiteral("<html><body style=\"font-size:10pt\"><p align=\"right\">%1, %2</p>")
                       .arg(esc(ReportSlot(record, 60).toString()), c.date);
    html += QStringLiteral("<h2 align=\"center\">%1</h2>").arg(esc(title(c)));
    html += QStringLiteral("<p>zawarta w dniu %1 pomiędzy:</p>").arg(c.date);
    html += QStringLiteral("<p><b>Zleceniodawcą:</b> %1<br>%2<br>%3<br>reprezentowanym przez: %4</p>")
                .arg(esc(ReportSlot(record, 2).toString()), esc(ReportSlot(record, 1).toString()), esc(companyId(record)),
                     esc(c.representative));
    html += QStringLiteral("<p><b>a Zleceniobiorcą:</b> %1<br>%2</p>").arg(esc(c.contractor), esc(c.contractorId));
    html += QStringLiteral("<p>Termin wykonania: %1</p>").arg(esc(period(c)));
    html += QStringLiteral("<p><b>Zakres czynności:</b><br>%1</p>").arg(esc(c.scope));
    html += QStringLiteral("<p>Wynagrodzenie: %1</p>").arg(esc(amountLine(c)));
    if (!c.terms.isEmpty()) html += QStringLiteral("<p><b>Inne postanowienia:</b><br>%1</p>").arg(esc(c.terms));
    html += QStringLiteral("<br><br><table width=\"100%\"><tr><td>..............................<br>Zleceniodawca</td>"
                           "<td align=\"right\">..............................<br>Zleceniobiorca</td></tr></table>"
                           "</body></html>");
    return html;
}

void RegisterContractReport()
{
    ReportPlugin plugin;
    plugin.PrintReport = [](int, TADOConnection* connection, int, int, int outputKind, ReportRecord& record,
                            TPrinter& printer, QString& fileName) {
        if (!connection) throw Exception(QStringLiteral("Brak połączenia z bazą danych."));
        RenderDocument(
            outputKind, printer, fileName, [&] { return ContractText(*connection, record); },
            [&] { return ContractHtml(*connection, record); });
    };
    RegisterReportPlugin(QString::fromLatin1(ContractReport), plugin);
}

#include "dormo/contracts/RachunekDruk.h"

#include <QDate>
#include <QList>
#include <QPair>
#include <QStringList>

#include "dormo/bookkeeping/CompanyAddress.h"
#include "dormo/bookkeeping/Functions.h"
#include "dormo/bookkeeping/RecordHistory.h"
#include "dormo/contracts/ContractForms.h"
#include "dormo/core/Globals.h"
#include "dormo/finance/DrukDokumentu.h"
#include "platform/db/ADOConnection.h"
#include "platform/grid/NumberFormat.h"
#include "platform/reports/ReportRegistry.h"
#include "platform/vcl/Exception.h"

namespace {

struct Bill
{
    QString number;
    QString date;
    QString contract;
    QString contractDate;
    int kind = 1;
    QString contractor;
    QString contractorId;
    // Title and amount, in the order printed.
    QList<QPair<QString, double>> amounts;
};

using dormo::contracts::PrintedDate;
using dormo::contracts::ReportSlot;

QString billMoney(double value)
{
    return FormatNumber(value, QStringLiteral("#,##0.00"));
}

Bill readBill(TADOConnection& connection, const ReportRecord& record)
{
    const int id = ReportSlot(record, 47).toInt();
    auto row = connection.Query(
        QStringLiteral("select R.RACHUNEK_NUMER, R.RACHUNEK_DATA, U.NUMER, U.DATA_UMOWY, U.RODZAJ_UMOWY, P.NAZWISKO || ' ' "
                       "|| P.IMIE_1, case when coalesce(P.KP_TYP_EWIDENCJI, 1) = 0 then 'NIP: ' || coalesce(P.NIP, '') "
                       "else 'PESEL: ' || coalesce(P.PESEL, '') end, R.PLACA_ZASADNICZA, R.KOSZT_UZYSKANIA, R.SEU, R.SRU, "
                       "R.SCU, R.UBEZPIECZENIE_ZDROWOTNE_POBRANE, R.UBEZPIECZENIE_ZDROWOTNE_ODLICZONE, R.POOP, "
                       "R.ZALICZKA_NA_PODATEK, R.EKWIWALENT, R.POTRACENIA, R.NALEZNOSC, R.NA_KONTO_OSOBISTE, "
                       "coalesce(R.Wartosc_0PITDM, 0), R.SEP, R.SRP, R.SWP from KP_POZYCJA_LISTY_PLAC R join KP_UMOWA U on "
                       "U.ID = R.ID_NAGLOWKA left join PRACOWNIK P on P.ID_PRACOWNIKA = R.ID_PRACOWNIKA where R.ID = :id "
                       "and R.TYP_NAGLOWKA = 2"),
        {{QStringLiteral("id"), id}});
    if (!row || row->AtEnd())
        throw Exception(QStringLiteral("Nie znaleziono rachunku o identyfikatorze %1.").arg(id));
    Bill b;
    b.number = row->Value(0).toString();
    b.date = PrintedDate(row->Value(1));
    b.contract = row->Value(2).toString();
    b.contractDate = PrintedDate(row->Value(3));
    b.kind = row->Value(4).toInt();
    b.contractor = row->Value(5).toString();
    b.contractorId = row->Value(6).toString();
    const auto value = [&](int column) { return row->Value(column).toDouble(); };
    const bool layout2023 = ReportSlot(record, 53).toInt() == 2;
    b.amounts << qMakePair(QStringLiteral("Kwota brutto"), value(7))
              << qMakePair(QStringLiteral("Koszty uzyskania przychodu"), value(8))
              << qMakePair(QStringLiteral("Składka emerytalna"), value(9))
              << qMakePair(QStringLiteral("Składka rentowa"), value(10))
              << qMakePair(QStringLiteral("Składka chorobowa"), value(11))
              << qMakePair(QStringLiteral("Składka zdrowotna"), value(12));
    if (layout2023)
        b.amounts << qMakePair(QStringLiteral("Przychód zwolniony (PIT-0)"), value(20));
    else
        b.amounts << qMakePair(QStringLiteral("Składka zdrowotna odliczona od podatku"), value(13));
    b.amounts << qMakePair(QStringLiteral("Podstawa opodatkowania"), value(14))
              << qMakePair(QStringLiteral("Zaliczka na podatek"), value(15))
              << qMakePair(QStringLiteral("Ekwiwalent, kwota wolna"), value(16))
              << qMakePair(QStringLiteral("Potrącenia"), value(17))
              << qMakePair(QStringLiteral("Do wypłaty"), value(18))
              << qMakePair(QStringLiteral("w tym na konto"), value(19));
    if (ReportSlot(record, 35).toBool())
        b.amounts << qMakePair(QStringLiteral("Składki płatnika (emerytalna, rentowa, wypadkowa)"),
                               value(21) + value(22) + value(23));
    return b;
}

QString title(const Bill& b)
{
    return QStringLiteral("RACHUNEK nr ") + b.number;
}

QString contractLine(const Bill& b)
{
    return (b.kind == 2 ? QStringLiteral("do umowy o dzieło nr ") : QStringLiteral("do umowy zlecenia nr ")) + b.contract +
           QStringLiteral(" z dnia ") + b.contractDate;
}

} // namespace

ReportRecord BillReportRecord(TADOConnection& connection, int billId, const QDate& date, int employee)
{
    ReportRecord record = NewReportRecord();
    record[47] = billId;
    record[2] = TAktualnaFirma::NazwaPelna.isEmpty() ? TAktualnaFirma::Nazwa : TAktualnaFirma::NazwaPelna;
    record[1] = Dormos::AdresFirmy(connection, TAktualnaFirma::ID, date).Ulica;
    record[3] = TAktualnaFirma::NIP;
    record[35] = Dormos::CzyDrukujFPFGSP(TAktualnaFirma::ID);
    record[53] = date < QDate(2023, 1, 1) ? 1 : 2;
    record[73] = Dormos::PobierzUlgiPracownika(employee, TDateTime(date));
    return record;
}

QString BillText(TADOConnection& connection, const ReportRecord& record)
{
    const Bill b = readBill(connection, record);
    QStringList lines;
    lines << title(b) + QStringLiteral(" z dnia ") + b.date << contractLine(b) << QString()
          << QStringLiteral("Zleceniodawca: ") + ReportSlot(record, 2).toString() << ReportSlot(record, 1).toString()
          << QStringLiteral("NIP: ") + ReportSlot(record, 3).toString() << QString()
          << QStringLiteral("Zleceniobiorca: ") + b.contractor << b.contractorId << QString();
    for (const auto& [caption, amount] : b.amounts)
        lines << caption.leftJustified(52, u'.') + billMoney(amount).rightJustified(14);
    lines << QString()
          << QStringLiteral("Zleceniodawca: ..............................   Zleceniobiorca: ..............................");
    return lines.join(u'\n') + u'\n';
}

QString BillHtml(TADOConnection& connection, const ReportRecord& record)
{
    const auto esc = [](const QString& text) { return text.toHtmlEscaped(); };
    const Bill b = readBill(connection, record);
    QString html = QStringLiteral("<html><body style=\"font-size:10pt\"><h2 align=\"center\">%1</h2>"
                                  "<p align=\"center\">z dnia %2<br>%3</p>")
                       .arg(esc(title(b)), b.date, esc(contractLine(b)));
    html += QStringLiteral("<p><b>Zleceniodawca:</b> %1<br>%2<br>NIP: %3</p>")
                .arg(esc(ReportSlot(record, 2).toString()), esc(ReportSlot(record, 1).toString()), esc(ReportSlot(record, 3).toString()));
    html += QStringLiteral("<p><b>Zleceniobiorca:</b> %1<br>%2</p><table width=\"100%\">")
                .arg(esc(b.contractor), esc(b.contractorId));
    for (const auto& [caption, amount] : b.amounts)
        html += QStringLiteral("<tr><td>%1</td><td align=\"right\">%2</td></tr>").arg(esc(caption), billMoney(amount));
    html += QStringLiteral("</table><br><br><table width=\"100%\"><tr><td>..............................<br>"
                           "Zleceniodawca</td><td align=\"right\">..............................<br>Zleceniobiorca</td>"
                           "</tr></table></body></html>");
    return html;
}

void RegisterBillReport()
{
    ReportPlugin plugin;
    plugin.PrintReport = [](int, TADOConnection* connection, int, int, int outputKind, ReportRecord& record,
                            TPrinter& printer, QString& fileName) {
        if (!connection) throw Exception(QStringLiteral("Brak połączenia z bazą danych."));
        RenderDocument(
            outputKind, printer, fileName, [&] { return BillText(*connection, record); },
            [&] { return BillHtml(*connection, record); });
    };
    RegisterReportPlugin(QString::fromLatin1(BillReport), plugin);
}

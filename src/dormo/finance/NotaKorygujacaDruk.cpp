#include "dormo/finance/NotaKorygujacaDruk.h"

#include <QDate>

#include "dormo/core/Data.h"
#include "dormo/core/Globals.h"
#include "dormo/finance/DrukDokumentu.h"
#include "platform/db/ADOConnection.h"
#include "platform/reports/Printer.h"
#include "platform/reports/ReportRegistry.h"
#include "platform/vcl/Exception.h"

namespace {

struct Note
{
    QString number;
    QString issued;
    QString was;
    QString shouldBe;
    QString remarks;
    QString confirmed;
};

struct Party
{
    QString name;
    QString address;
    QString nip;
};

QVariant slot(const ReportRecord& record, int index)
{
    return index < record.size() ? record.at(index) : QVariant();
}

QString dateText(const QVariant& value)
{
    const QDate date = value.typeId() == QMetaType::QDate ? value.toDate()
                                                          : QDate::fromString(value.toString().left(10), Qt::ISODate);
    return date.isValid() ? date.toString(QStringLiteral("dd.MM.yyyy")) : QString();
}

Note readNote(TADOConnection& connection, const ReportRecord& record)
{
    const int id = slot(record, 0).toInt();
    auto row = connection.Query(QStringLiteral("select NUMER, DATA_WYSTAWIENIA, BYLO, MA_BYC, UWAGI, DATAPOTWIERDZENIA "
                                               "from KP_NOTY_KORYGUJACE where ID = :id"),
                                {{QStringLiteral("id"), id}});
    if (!row || row->AtEnd())
        throw Exception(QStringLiteral("Nie znaleziono noty korygującej o identyfikatorze %1.").arg(id));
    return {row->Value(0).toString(), dateText(row->Value(1)), row->Value(2).toString(), row->Value(3).toString(),
            row->Value(4).toString(), dateText(row->Value(5))};
}

// The company of the note: the current one, or read when the note belongs to another.
Party company(TADOConnection& connection, const ReportRecord& record)
{
    const int id = slot(record, 1).toInt();
    if (id == 0 || id == TAktualnaFirma::ID)
        return {TAktualnaFirma::NazwaPelna.isEmpty() ? TAktualnaFirma::Nazwa : TAktualnaFirma::NazwaPelna,
                TAktualnaFirma::Adres, TAktualnaFirma::NIP};
    auto row = connection.Query(QStringLiteral("select coalesce(NAZWA_PELNA, NAZWA), NIP from FIRMA where ID_FIRMY = :id"),
                                {{QStringLiteral("id"), id}});
    if (!row || row->AtEnd()) return {};
    return {row->Value(0).toString(), QString(), row->Value(1).toString()};
}

Party contractor(const ReportRecord& record)
{
    QString nip = slot(record, 4).toString();
    const QString country = slot(record, 8).toString().trimmed();
    if (!country.isEmpty() && !nip.startsWith(country)) nip = country + nip;
    return {slot(record, 2).toString(), slot(record, 3).toString(), nip};
}

// A purchase's note is the company's own (it is the buyer); a sale's comes from the buyer.
bool companyIssues(const ReportRecord& record)
{
    return slot(record, 7).toInt() != 1;
}

void render(TADOConnection* connection, const ReportRecord& record, int outputKind, TPrinter& printer,
            const QString& fileName)
{
    if (!connection) throw Exception(QStringLiteral("Brak połączenia z bazą danych."));
    RenderDocument(
        outputKind, printer, fileName, [&] { return CorrectiveNoteText(*connection, record); },
        [&] { return CorrectiveNoteHtml(*connection, record); });
}

} // namespace

QString CorrectiveNoteText(TADOConnection& connection, const ReportRecord& record)
{
    const Note note = readNote(connection, record);
    const Party own = company(connection, record);
    const Party other = contractor(record);
    const bool ours = companyIssues(record);
    const Party& issuer = ours ? own : other;
    const Party& receiver = ours ? other : own;
    QStringList lines;
    lines << TAktualnaFirma::Miejscowosc + QStringLiteral(", ") + note.issued << QString()
          << QStringLiteral("NOTA KORYGUJĄCA nr ") + note.number << QString()
          << QStringLiteral("Wystawca: ") + issuer.name << issuer.address << QStringLiteral("NIP: ") + issuer.nip
          << QString() << QStringLiteral("Odbiorca: ") + receiver.name << receiver.address
          << QStringLiteral("NIP: ") + receiver.nip << QString()
          << QStringLiteral("Dotyczy faktury nr ") + slot(record, 5).toString() + QStringLiteral(" z dnia ") +
                 dateText(slot(record, 6))
          << QString() << QStringLiteral("Treść korygowana:") << note.was << QString()
          << QStringLiteral("Treść prawidłowa:") << note.shouldBe;
    if (!note.remarks.isEmpty()) lines << QString() << QStringLiteral("Uwagi: ") + note.remarks;
    if (!note.confirmed.isEmpty()) lines << QString() << QStringLiteral("Nota potwierdzona dnia ") + note.confirmed;
    lines << QString()
          << QStringLiteral("Podpis wystawcy: ..............................   Podpis odbiorcy: ..............................");
    return lines.join(u'\n') + u'\n';
}

QString CorrectiveNoteHtml(TADOConnection& connection, const ReportRecord& record)
{
    const auto esc = [](const QString& text) { return text.toHtmlEscaped().replace(u'\n', QStringLiteral("<br>")); };
    const Note note = readNote(connection, record);
    const Party own = company(connection, record);
    const Party other = contractor(record);
    const bool ours = companyIssues(record);
    const Party& issuer = ours ? own : other;
    const Party& receiver = ours ? other : own;
    const auto party = [&esc](const QString& role, const Party& p) {
        return QStringLiteral("<td width=\"50%\" valign=\"top\"><b>%1</b><br>%2<br>%3<br>NIP: %4</td>")
            .arg(role, esc(p.name), esc(p.address), esc(p.nip));
    };
    QString html = QStringLiteral("<html><body style=\"font-size:10pt\"><p align=\"right\">%1, %2</p>")
                       .arg(esc(TAktualnaFirma::Miejscowosc), note.issued);
    html += QStringLiteral("<h2 align=\"center\">NOTA KORYGUJĄCA nr %1</h2>").arg(esc(note.number));
    html += QStringLiteral("<table width=\"100%\" cellpadding=\"4\"><tr>") + party(QStringLiteral("Wystawca"), issuer) +
            party(QStringLiteral("Odbiorca"), receiver) + QStringLiteral("</tr></table>");
    html += QStringLiteral("<p>Dotyczy faktury nr <b>%1</b> z dnia %2</p>")
                .arg(esc(slot(record, 5).toString()), dateText(slot(record, 6)));
    html += QStringLiteral("<table border=\"1\" cellspacing=\"0\" cellpadding=\"4\" width=\"100%\"><tr><th width=\"50%\">"
                           "Treść korygowana</th><th>Treść prawidłowa</th></tr><tr><td valign=\"top\">%1</td>"
                           "<td valign=\"top\">%2</td></tr></table>")
                .arg(esc(note.was), esc(note.shouldBe));
    if (!note.remarks.isEmpty()) html += QStringLiteral("<p>Uwagi: %1</p>").arg(esc(note.remarks));
    if (!note.confirmed.isEmpty()) html += QStringLiteral("<p>Nota potwierdzona dnia %1</p>").arg(note.confirmed);
    html += QStringLiteral("<br><br><table width=\"100%\"><tr><td>..............................<br>Podpis wystawcy</td>"
                           "<td align=\"right\">..............................<br>Podpis odbiorcy</td></tr></table>"
                           "</body></html>");
    return html;
}

void PrintCorrectiveNote(ReportRecord record, TADOConnection* connection)
{
    if (!DataM) return;
    DataM->RunReport(QString::fromLatin1(CorrectiveNoteReport), 1, std::move(record), true, connection);
}

void RegisterCorrectiveNoteReport()
{
    ReportPlugin plugin;
    plugin.PrintReport = [](int, TADOConnection* connection, int, int, int outputKind, ReportRecord& record,
                            TPrinter& printer, QString& fileName) {
        render(connection, record, outputKind, printer, fileName);
    };
    RegisterReportPlugin(QString::fromLatin1(CorrectiveNoteReport), plugin);
}

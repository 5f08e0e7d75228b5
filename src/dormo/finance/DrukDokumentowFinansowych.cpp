#include "dormo/finance/DrukDokumentowFinansowych.h"

#include <memory>

#include <QDate>
#include <QFile>
#include <QMap>
#include <QPainter>
#include <QPrinter>

#include "database/procedures/Settlements.h"
#include "dormo/core/ReportDialogHooks.h"
#include "dormo/finance/KwotaSlownie.h"
#include "platform/db/ADOConnection.h"
#include "platform/grid/NumberFormat.h"
#include "platform/reports/Printer.h"
#include "platform/reports/ReportRegistry.h"
#include "platform/vcl/Exception.h"

namespace {

const QString kDocMoney = QStringLiteral("#,##0.00");

QVariant docSlot(const ReportRecord& record, int index)
{
    return index < record.size() ? record.at(index) : QVariant();
}

QString docText(const ReportRecord& record, int index)
{
    return docSlot(record, index).toString();
}

QString docDate(const QVariant& value)
{
    const QDate date = value.typeId() == QMetaType::QDate ? value.toDate()
                                                          : QDate::fromString(value.toString().left(10), Qt::ISODate);
    return date.toString(QStringLiteral("dd.MM.yyyy"));
}

QString docMoney(const QVariant& value)
{
    return FormatNumber(value.toDouble(), kDocMoney).replace(QChar(0x00a0), u' ');
}

// One part of the transfer form, its top at y.
void transferPart(QList<PrintedText>& out, const ReportRecord& r, double y, const QString& copy)
{
    const bool tax = docText(r, 14).compare(QLatin1String("U"), Qt::CaseInsensitive) == 0;
    out.append({QRectF(10, y, 190, 7), copy, QStringLiteral("POLECENIE PRZELEWU / WPŁATA GOTÓWKOWA"), false});
    out.append({QRectF(10, y + 9, 150, 9), QStringLiteral("nazwa odbiorcy"), docText(r, 0)});
    out.append({QRectF(10, y + 19, 150, 9), QStringLiteral("nazwa odbiorcy cd."), docText(r, 1)});
    out.append({QRectF(10, y + 29, 150, 9), QStringLiteral("nr rachunku odbiorcy"),
                (docText(r, 2) + u' ' + docText(r, 3) + u' ' + docText(r, 4)).trimmed()});
    out.append({QRectF(162, y + 9, 38, 9), QStringLiteral("przelew"), docText(r, 5)});
    out.append({QRectF(10, y + 39, 30, 9), QStringLiteral("waluta"), docText(r, 16)});
    out.append({QRectF(42, y + 39, 60, 9), QStringLiteral("kwota"), docMoney(docSlot(r, 6))});
    out.append({QRectF(10, y + 49, 150, 9), QStringLiteral("nr rachunku zleceniodawcy"),
                (docText(r, 7) + u' ' + docText(r, 8) + u' ' + docText(r, 9)).trimmed()});
    out.append({QRectF(10, y + 59, 150, 9), QStringLiteral("nazwa zleceniodawcy"), docText(r, 10)});
    out.append({QRectF(10, y + 69, 150, 9), QStringLiteral("nazwa zleceniodawcy cd."), docText(r, 11)});
    if (tax) {
        // A tax office: the tax text (NIP, type, period, symbol, identification) in place of the title.
        out.append({QRectF(10, y + 79, 190, 9), QStringLiteral("identyfikator / okres / symbol formularza"),
                    docText(r, 15).trimmed()});
    } else {
        QString first = docText(r, 12);
        if (first.endsWith(u'\n')) first.chop(1);
        out.append({QRectF(10, y + 79, 190, 9), QStringLiteral("tytułem"), first});
        out.append({QRectF(10, y + 89, 190, 9), QStringLiteral("tytułem cd."), docText(r, 13)});
    }
    out.append({QRectF(120, y + 102, 80, 12), QStringLiteral("pieczęć, data i podpis(y) zleceniodawcy"), QString()});
}

void drawLayout(QPainter& painter, QPrinter& printer, const QList<PrintedText>& layout)
{
    const QRectF page = printer.pageRect(QPrinter::DevicePixel);
    const double unit = page.width() / 210.0;
    QFont small = painter.font();
    small.setPointSizeF(6);
    QFont normal = painter.font();
    normal.setPointSizeF(10);
    for (const PrintedText& t : layout) {
        const QRectF box(t.Box.x() * unit, t.Box.y() * unit, t.Box.width() * unit, t.Box.height() * unit);
        if (t.Framed) {
            painter.setPen(QPen(Qt::red, 0));
            painter.drawRect(box);
            painter.setFont(small);
            painter.drawText(box.adjusted(unit, 0, 0, 0), Qt::AlignLeft | Qt::AlignTop, t.Caption);
            painter.setPen(Qt::black);
            painter.setFont(normal);
            painter.drawText(box.adjusted(unit, 2.5 * unit, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, t.Text);
        } else {
            painter.setPen(Qt::black);
            QFont bold = normal;
            bold.setBold(true);
            painter.setFont(bold);
            painter.drawText(box, Qt::AlignLeft | Qt::AlignVCenter, t.Text);
            painter.setFont(small);
            painter.drawText(box, Qt::AlignRight | Qt::AlignVCenter, t.Caption);
        }
    }
}

void writeTextFile(const QString& fileName, const QString& content)
{
    QFile file(fileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(content.toUtf8()) < 0)
        throw Exception(QStringLiteral("Nie można zapisać pliku ") + fileName + QStringLiteral(": ") + file.errorString());
}

std::unique_ptr<QPrinter> outputDevice(int outputKind, TPrinter& printer, const QString& fileName, const QString& title)
{
    std::unique_ptr<QPrinter> result;
    if (outputKind == OutputPrinter) {
        result = printer.Open();
        if (!result) throw Exception(QStringLiteral("Nie wybrano drukarki."));
    } else {
        result = std::make_unique<QPrinter>(QPrinter::HighResolution);
        result->setOutputFormat(QPrinter::PdfFormat);
        result->setOutputFileName(fileName);
    }
    result->setPageSize(QPageSize(QPageSize::A4));
    result->setDocName(title);
    return result;
}

// The text goes to the results window (preview) or a text file; the drawn layout to the printer
// or a PDF.
void runOutput(int outputKind, TPrinter& printer, const QString& fileName, const QString& title, const QString& content,
            const std::function<void(QPainter&, QPrinter&)>& paint)
{
    if (outputKind == OutputPreview) {
        if (ReportDialogHooks) ReportDialogHooks->ShowReportResult(content);
        return;
    }
    if (outputKind == OutputText) {
        writeTextFile(fileName, content);
        return;
    }
    std::unique_ptr<QPrinter> device = outputDevice(outputKind, printer, fileName, title);
    QPainter painter;
    if (!painter.begin(device.get()))
        throw Exception(QStringLiteral("Nie można rozpocząć wydruku ") + title +
                        (fileName.isEmpty() ? QString() : QStringLiteral(" do pliku ") + fileName));
    paint(painter, *device);
    painter.end();
}

void textPages(QPainter& painter, QPrinter& printer, const QString& content)
{
    QFont font(QStringLiteral("Monospace"));
    font.setStyleHint(QFont::TypeWriter);
    font.setPointSizeF(8);
    painter.setFont(font);
    const QRectF page = printer.pageRect(QPrinter::DevicePixel);
    const double line = painter.fontMetrics().lineSpacing();
    double y = line;
    for (const QString& row : content.split(u'\n')) {
        if (y + line > page.height()) {
            printer.newPage();
            y = line;
        }
        painter.drawText(QPointF(0, y), row);
        y += line;
    }
}

ReportPlugin transferPlugin()
{
    ReportPlugin plugin;
    plugin.PrintReport = [](int, TADOConnection*, int kind, int, int outputKind, ReportRecord& record,
                            TPrinter& printer, QString& fileName) {
        const QList<PrintedText> layout = kind == 2 ? CashSlipLayout(record) : TransferFormLayout(record);
        runOutput(outputKind, printer, fileName, QStringLiteral("Przelew"), LayoutText(layout),
               [&layout](QPainter& painter, QPrinter& device) { drawLayout(painter, device, layout); });
    };
    return plugin;
}

ReportPlugin listPlugin(const QString& title,
                        const std::function<QString(TADOConnection&, const ReportRecord&)>& textOf)
{
    ReportPlugin plugin;
    plugin.PrintReport = [title, textOf](int, TADOConnection* connection, int, int, int outputKind,
                                         ReportRecord& record, TPrinter& printer, QString& fileName) {
        if (!connection) throw Exception(QStringLiteral("Brak połączenia z bazą danych."));
        const QString content = textOf(*connection, record);
        runOutput(outputKind, printer, fileName, title, content,
               [&content](QPainter& painter, QPrinter& device) { textPages(painter, device, content); });
    };
    return plugin;
}

} // namespace

QList<PrintedText> TransferFormLayout(const ReportRecord& record)
{
    QList<PrintedText> layout;
    transferPart(layout, record, 10, QStringLiteral("oryginał dla banku"));
    transferPart(layout, record, 150, QStringLiteral("odcinek dla zleceniodawcy"));
    return layout;
}

QList<PrintedText> CashSlipLayout(const ReportRecord& r)
{
    const bool receipt = docSlot(r, 0).toInt() > 100;
    const double amount = docSlot(r, 6).toDouble();
    const QString currency = docText(r, 9);
    QList<PrintedText> layout;
    layout.append({QRectF(10, 10, 100, 18), QStringLiteral("pieczęć firmy"), docText(r, 7) + u'\n' + docText(r, 8)});
    layout.append({QRectF(115, 10, 85, 8), QString(),
                   receipt ? QStringLiteral("KP - Dowód wpłaty") : QStringLiteral("KW - Dowód wypłaty"), false});
    layout.append({QRectF(115, 20, 40, 8), QStringLiteral("nr"), docText(r, 4)});
    layout.append({QRectF(160, 20, 40, 8), QStringLiteral("data"), docDate(docSlot(r, 3))});
    layout.append({QRectF(10, 32, 190, 9), receipt ? QStringLiteral("od kogo") : QStringLiteral("komu"),
                   docText(r, 1)});
    layout.append({QRectF(10, 42, 190, 9), QStringLiteral("adres"), docText(r, 2)});
    layout.append({QRectF(10, 52, 140, 9), QStringLiteral("za co"), docText(r, 5)});
    layout.append({QRectF(152, 52, 48, 9), QStringLiteral("kwota ") + currency, docMoney(amount)});
    layout.append({QRectF(10, 62, 190, 9), QStringLiteral("słownie"),
                   currency.isEmpty() || currency == QLatin1String("PLN") ? Dormos::KwotaSlownie(amount)
                                                                           : docMoney(amount) + u' ' + currency});
    layout.append({QRectF(10, 74, 60, 12), QStringLiteral("wystawił"), QString()});
    layout.append({QRectF(75, 74, 60, 12), QStringLiteral("zatwierdził"), QString()});
    layout.append({QRectF(140, 74, 60, 12),
                   receipt ? QStringLiteral("kwotę powyższą otrzymałem") : QStringLiteral("kwotę powyższą wypłaciłem"),
                   QString()});
    return layout;
}

QString LayoutText(const QList<PrintedText>& layout)
{
    QStringList lines;
    for (const PrintedText& t : layout)
        lines << (t.Caption.isEmpty() ? t.Text : t.Caption + QStringLiteral(": ") + t.Text);
    return lines.join(u'\n') + u'\n';
}

QString PaymentsRegisterText(TADOConnection& connection, const ReportRecord& record)
{
    const int year = docSlot(record, 1).toInt();
    const int month = docSlot(record, 2).toInt();
    const QDate first(year, month, 1);
    if (!first.isValid()) throw Exception(QStringLiteral("Nieprawidłowy miesiąc rejestru płatności."));
    const QDate last(year, month, first.daysInMonth());
    // The list's own condition with its bound values; the month is bound beside them.
    const QVariantMap filter = docSlot(record, 5).toMap();
    QVariantMap params = filter.value(QStringLiteral("params")).toMap();
    params.insert(QStringLiteral("rp_od"), first.toString(Qt::ISODate));
    params.insert(QStringLiteral("rp_do"), last.toString(Qt::ISODate));
    const QString sql = QStringLiteral("select q.DATA, q.NUMER, q.NAZWA_PLATNIKA, q.TYTULEM, q.KWOTA, q.SYM_WALUTY, "
                                       "q.Kwota_WAL, q.ID_TYPU from (") +
                        filter.value(QStringLiteral("sql")).toString() +
                        QStringLiteral(") q where q.DATA >= :rp_od and q.DATA <= :rp_do "
                                       "order by q.DATA, q.ID_DOKUMENTU_FINANSOWEGO");
    QStringList lines;
    lines << QStringLiteral("REJESTR PŁATNOŚCI za %1.%2").arg(month, 2, 10, QLatin1Char('0')).arg(year)
          << docText(record, 3) << docText(record, 4) << QStringLiteral("NIP: ") + docText(record, 7);
    if (!docText(record, 6).isEmpty()) lines << QStringLiteral("Filtr: ") + docText(record, 6);
    lines << QString()
          << QStringLiteral("Lp. Data       Numer           Odbiorca / zleceniodawca       Tytułem                        "
                            "          Kwota Waluta");
    double total = 0;
    int lp = 0;
    for (auto rows = connection.Query(sql, params); rows && !rows->AtEnd(); rows->Next()) {
        const double amount = rows->Value(4).toDouble();
        total += amount;
        const int type = rows->Value(7).toInt();
        const QString sign = type > 100 ? QString() : QStringLiteral("-");
        lines << QString::number(++lp).rightJustified(3) + u' ' + docDate(rows->Value(0)).leftJustified(10) + u' ' +
                     rows->Value(1).toString().left(15).leftJustified(15) + u' ' +
                     rows->Value(2).toString().left(30).leftJustified(30) + u' ' +
                     rows->Value(3).toString().simplified().left(30).leftJustified(30) + u' ' +
                     (sign + docMoney(amount)).rightJustified(14) + u' ' + rows->Value(5).toString();
    }
    lines << QString() << QStringLiteral("Razem (PLN): ") + docMoney(total);
    return lines.join(u'\n') + u'\n';
}

QString SettledDocumentsText(TADOConnection& connection, const ReportRecord& record)
{
    const int id = docText(record, 0).toInt();
    const QVariantMap key{{QStringLiteral("id"), id}};
    auto head = connection.Query(QStringLiteral("select NUMER, DATA, NAZWA_PLATNIKA, KWOTA, SYM_WALUTY from "
                                                "KP_DOKUMENT_FINANSOWY where ID_DOKUMENTU_FINANSOWEGO = :id"),
                                 key);
    if (!head || head->AtEnd()) throw Exception(QStringLiteral("Nie znaleziono dokumentu finansowego."));
    QStringList lines;
    lines << QStringLiteral("ZESTAWIENIE ROZLICZANYCH DOKUMENTÓW")
          << QStringLiteral("Dokument: ") + head->Value(0).toString() + QStringLiteral(" z dnia ") +
                 docDate(head->Value(1))
          << QStringLiteral("Odbiorca: ") + head->Value(2).toString()
          << QStringLiteral("Kwota: ") + docMoney(head->Value(3)) + u' ' + head->Value(4).toString() << QString()
          << QStringLiteral("Lp. Nr dokumentu                   Data wyst.         Wartość      Rozliczono       Pozostało");
    head.reset();
    double total = 0;
    int lp = 0;
    for (auto rows = connection.Query(QStringLiteral("select z.NR_DOKUMENTU, z.DATA_WYSTAWIENIA_FAKTURY, z.WARTOSC, "
                                                     "r.KWOTA, z.POZOSTALO from KP_ROZRACHUNEK r join KP_ZAPIS z on "
                                                     "z.ID = r.ID_ZAPISU where r.ID_DOKUMENTU_FINANSOWEGO = :id "
                                                     "order by r.ID"),
                                      key);
         rows && !rows->AtEnd(); rows->Next()) {
        total += rows->Value(3).toDouble();
        lines << QString::number(++lp).rightJustified(3) + u' ' + rows->Value(0).toString().left(30).leftJustified(30) +
                     u' ' + docDate(rows->Value(1)).leftJustified(10) + u' ' + docMoney(rows->Value(2)).rightJustified(15) +
                     u' ' + docMoney(rows->Value(3)).rightJustified(15) + u' ' + docMoney(rows->Value(4)).rightJustified(15);
    }
    lines << QString() << QStringLiteral("Razem rozliczono: ") + docMoney(total);
    return lines.join(u'\n') + u'\n';
}

namespace {

// The statement's entries: the list's own rows (its condition and bound values as they stood),
// narrowed to the chosen contractors and the chosen currency, both bound.
QString settlementsSql(const ReportRecord& record, QVariantMap& params)
{
    const QVariantMap list = docSlot(record, 40).toMap();
    params = list.value(QStringLiteral("params")).toMap();
    QString sql = QStringLiteral("select q.ID, q.nr_dokumentu, q.data_wystawienia_faktury, q.kontrahent_nazwa, "
                                 "q.kontrahent_nip, q.Wartosc, q.WARTOSC_WAL, q.Pozostalo, q.kierunek, q.data_platnosci "
                                 "from (") +
                  list.value(QStringLiteral("sql")).toString() +
                  QStringLiteral(") q where ") + dormo::database::CurrencyCodeSql(QStringLiteral("q.SYM_WALUTY")) +
                  QStringLiteral(" = :rr_waluta");
    params.insert(QStringLiteral("rr_waluta"), docText(record, 24).trimmed().toUpper());
    const QVariantList contractors = docSlot(record, 7).toList();
    if (!contractors.isEmpty()) {
        QStringList names;
        for (int i = 0; i < contractors.size(); ++i) {
            names << QStringLiteral(":rr_k%1").arg(i);
            params.insert(QStringLiteral("rr_k%1").arg(i), contractors.at(i).toInt());
        }
        sql += QStringLiteral(" and q.ID in (select K.ID from KP_ZAPIS K where upper(K.Typ_Kontrahenta) = 'K' and "
                              "K.ID_KONTRAHENTA in (") +
               names.join(QStringLiteral(", ")) + QStringLiteral("))");
    }
    return sql + QStringLiteral(" order by q.kontrahent_nazwa, q.data_wystawienia_faktury, q.ID");
}

} // namespace

QString SettlementsStatementText(TADOConnection& connection, const ReportRecord& record, bool withClassifications)
{
    const QString currency = docText(record, 24).trimmed().toUpper();
    const bool base = currency.isEmpty() || currency == QLatin1String("PLN");
    QVariantMap params;
    const QString sql = settlementsSql(record, params);
    // The categories and classifications of the entries, when asked for.
    QMap<int, QStringList> classifications;
    if (withClassifications) {
        const QString ids = QStringLiteral("select s.ID from (") + sql.section(QStringLiteral(" order by "), 0, 0) +
                            QStringLiteral(") s");
        for (auto rows = connection.Query(QStringLiteral("select KZ.ID, G.NAZWA, K.NAZWA from KP_Klasyfikacja_Zapisu KZ "
                                                         "join KP_klasyfikacja K on K.ID = KZ.ID_KLASYFIKACJI "
                                                         "join KP_GRUPA_KLASYFIKACJI G on G.ID = K.ID_GRUPY_KLASYFIKACJI "
                                                         "where KZ.ID in (") +
                                              ids + QStringLiteral(") order by KZ.ID, G.NAZWA, K.NAZWA"),
                                          params);
             rows && !rows->AtEnd(); rows->Next())
            classifications[rows->Value(0).toInt()] << rows->Value(1).toString() + QStringLiteral(": ") +
                                                           rows->Value(2).toString();
    }
    QStringList lines;
    lines << (withClassifications ? QStringLiteral("ROZRACHUNKI Z KATEGORIAMI I KLASYFIKACJAMI")
                                  : QStringLiteral("ROZRACHUNKI"))
          << docText(record, 2) << docText(record, 1) << QStringLiteral("NIP: ") + docText(record, 3)
          << QStringLiteral("Miesiąc: %1.%2").arg(docSlot(record, 4).toInt(), 2, 10, QLatin1Char('0')).arg(docText(record, 5))
          << QStringLiteral("Waluta: ") + (currency.isEmpty() ? QStringLiteral("PLN") : currency);
    if (!docText(record, 41).isEmpty()) lines << QStringLiteral("Filtr: ") + docText(record, 41);
    lines << QString()
          << QStringLiteral("Dokument                       Data wyst.  Termin      N/Z        Wartość      Pozostało");
    // Receivables (revenue entries) and payables (costs), per contractor and in all.
    double receivable = 0, payable = 0, partyValue = 0, partyLeft = 0;
    QString party;
    bool any = false;
    const auto closeParty = [&] {
        if (!any) return;
        lines << QStringLiteral("  Razem kontrahent:").leftJustified(58) + docMoney(partyValue).rightJustified(14) +
                     u' ' + docMoney(partyLeft).rightJustified(14)
              << QString();
    };
    for (auto rows = connection.Query(sql, params); rows && !rows->AtEnd(); rows->Next()) {
        const QString name = rows->Value(3).toString() + (rows->Value(4).toString().isEmpty()
                                                              ? QString()
                                                              : QStringLiteral(" (NIP ") + rows->Value(4).toString() + u')');
        if (!any || name != party) {
            closeParty();
            party = name;
            partyValue = partyLeft = 0;
            lines << (name.isEmpty() ? QStringLiteral("(bez kontrahenta)") : name);
            any = true;
        }
        const bool revenue = rows->Value(8).toInt() == 1;
        const double value = (base ? rows->Value(5) : rows->Value(6)).toDouble();
        const double left = rows->Value(7).toDouble();
        partyValue += value;
        partyLeft += left;
        (revenue ? receivable : payable) += left;
        lines << QStringLiteral("  ") + rows->Value(1).toString().left(28).leftJustified(28) + u' ' +
                     docDate(rows->Value(2)).leftJustified(11) + u' ' + docDate(rows->Value(9)).leftJustified(11) + u' ' +
                     (revenue ? QStringLiteral("N") : QStringLiteral("Z")).leftJustified(3) +
                     docMoney(value).rightJustified(14) + u' ' + docMoney(left).rightJustified(14);
        for (const QString& line : classifications.value(rows->Value(0).toInt()))
            lines << QStringLiteral("      ") + line;
    }
    closeParty();
    lines << QStringLiteral("Należności do zapłaty: ") + docMoney(receivable)
          << QStringLiteral("Zobowiązania do zapłaty: ") + docMoney(payable);
    return lines.join(u'\n') + u'\n';
}

void RegisterFinancialDocumentReports()
{
    RegisterReportPlugin(QStringLiteral("Przelew"), transferPlugin());
    RegisterReportPlugin(QStringLiteral("RejestrPlatnosci"),
                         listPlugin(QStringLiteral("Rejestr płatności"), &PaymentsRegisterText));
    RegisterReportPlugin(QStringLiteral("DokumentyRozliczane"),
                         listPlugin(QStringLiteral("Zestawienie rozliczanych dokumentów"), &SettledDocumentsText));
    RegisterReportPlugin(QStringLiteral("Rozrachunki"),
                         listPlugin(QStringLiteral("Rozrachunki"), [](TADOConnection& c, const ReportRecord& r) {
                             return SettlementsStatementText(c, r, false);
                         }));
    RegisterReportPlugin(QStringLiteral("RozrachunkiKK"),
                         listPlugin(QStringLiteral("Rozrachunki z kategoriami i klasyfikacjami"),
                                    [](TADOConnection& c, const ReportRecord& r) {
                                        return SettlementsStatementText(c, r, true);
                                    }));
}

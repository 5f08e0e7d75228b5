#include "dormo/ledger/KsiegaDruk.h"

#include <memory>
#include <utility>

#include <QFile>
#include <QFontMetrics>
#include <QLocale>
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>
#include <QTextDocument>

#include "database/procedures/LedgerTemplates.h"
#include "dormo/bookkeeping/LedgerTemplate.h"
#include "dormo/core/ReportDialogHooks.h"
#include "dormo/framework/TaxNumberText.h"
#include "dormo/ledger/RozliczenieRoczne.h"
#include "platform/db/ADOConnection.h"
#include "platform/grid/NumberFormat.h"
#include "platform/reports/Printer.h"
#include "platform/reports/ReportRegistry.h"
#include "platform/vcl/Exception.h"

namespace Dormos {

namespace {

constexpr int kPairs = 9;

QString iso(const QDate& date)
{
    return date.toString(Qt::ISODate);
}

int digits(QStringView text)
{
    int n = 0;
    for (const QChar c : text) {
        if (c < u'0' || c > u'9')
            return -1;
        n = n * 10 + (c.unicode() - u'0');
    }
    return n;
}

QDate dateOf(const QVariant& value)
{
    if (value.typeId() == QMetaType::QDate)
        return value.toDate();
    if (value.typeId() == QMetaType::QDateTime)
        return value.toDateTime().date();
    // Dates come as ISO text "yyyy-MM-dd" (a time may follow): read without the general parser,
    // which a book of thousands of rows would run for each of them.
    const QString text = value.toString();
    if (text.size() >= 10 && text[4] == u'-' && text[7] == u'-') {
        const QStringView view(text);
        const int year = digits(view.sliced(0, 4));
        const int month = digits(view.sliced(5, 2));
        const int day = digits(view.sliced(8, 2));
        if (year >= 0 && month >= 0 && day >= 0)
            return QDate(year, month, day);
    }
    return QDate::fromString(text.left(10), Qt::ISODate);
}

qint64 grosze(const QVariant& value)
{
    return qRound64(value.toDouble() * 100.0);
}

// The entries the book lists: the owner's main entries of the ledger (the rental and flat-rate
// registers are 200s and 300s; the flat-rate register is kept by revenue date), children being
// positions of their main entry.
QString bookRows(bool flatRate)
{
    return flatRate ? QStringLiteral("ID_FIRMY = :firma and IDDokumentuNadrzednego = 0 and RodzajDzial between 300 and 399 "
                                     "and Data_Uzyskania_Przychodu >= :od and Data_Uzyskania_Przychodu < :przed")
                    : QStringLiteral("ID_FIRMY = :firma and IDDokumentuNadrzednego = 0 and coalesce(RodzajDzial, 100) < 300 "
                                     "and DATA_ZAPISU >= :od and DATA_ZAPISU < :przed");
}

QString footer(const TKsiegaDoDruku& book)
{
    return book.Podstawa.isEmpty() ? QString() : QStringLiteral("Wzór: ") + book.Podstawa;
}

TKwotyKolumn plus(TKwotyKolumn a, const TKwotyKolumn& b)
{
    DodajKwoty(a, b);
    return a;
}

QString money(qint64 amount)
{
    // Plain spaces between thousands: text printers and read-back both see one kind of blank.
    return FormatNumber(double(amount) / 100.0, QStringLiteral("#,##0.00")).replace(QChar(0x00a0), u' ');
}

QString cellText(const TKolumnaWydruku& column, const TWierszKsiegi& row, int lp)
{
    switch (column.Typ) {
    case TKolumnaWydruku::Lp: return QString::number(row.Nr > 0 ? row.Nr : lp);
    case TKolumnaWydruku::Data: return row.Data.toString(QStringLiteral("dd.MM.yyyy"));
    case TKolumnaWydruku::DataWpisu: return row.DataWpisu.toString(QStringLiteral("dd.MM.yyyy"));
    case TKolumnaWydruku::KSeF: return row.KSeF;
    case TKolumnaWydruku::Dokument: return row.Dokument;
    case TKolumnaWydruku::NIP: return row.NIP;
    case TKolumnaWydruku::Nazwa: return row.Nazwa;
    case TKolumnaWydruku::Adres: return row.Adres;
    case TKolumnaWydruku::Opis: return row.Opis;
    case TKolumnaWydruku::Uwagi: return row.Uwagi;
    default: {
        const qint64 amount = KwotaKolumny(column, row.Kwoty);
        return amount == 0 ? QString() : money(amount);
    }
    }
}

bool isAmount(const TKolumnaWydruku& column)
{
    return column.Typ == TKolumnaWydruku::Kwota || column.Typ == TKolumnaWydruku::RazemPrzych ||
           column.Typ == TKolumnaWydruku::RazemWydatki || column.Typ == TKolumnaWydruku::Ogolem ||
           column.Typ == TKolumnaWydruku::Koszty;
}

QString monthText(const TMiesiacKsiegi& month)
{
    return QStringLiteral("%1.%2").arg(month.Miesiac, 2, 10, QLatin1Char('0')).arg(month.Rok);
}

// The line under the title: the book's period, or the month of a book kept by months.
QString periodText(const TKsiegaDoDruku& book, const TMiesiacKsiegi& month)
{
    if (book.Okres.isEmpty())
        return QStringLiteral("Miesiąc ") + monthText(month);
    return month.Podpis.isEmpty() ? book.Okres : book.Okres + QStringLiteral(", ") + month.Podpis;
}

// The lines that close a page, and those that close a month, as (caption, amounts).
using TLiniaSumy = std::pair<QString, TKwotyKolumn>;

QList<TLiniaSumy> pageLines(const TKwotyKolumn& page, const TKwotyKolumn& carried)
{
    return {{QStringLiteral("Podsumowanie strony"), page},
            {QStringLiteral("Przeniesienie z poprzedniej strony"), carried},
            {QStringLiteral("Razem"), plus(page, carried)}};
}

QList<TLiniaSumy> monthLines(const TKsiegaDoDruku& book, const TMiesiacKsiegi& month)
{
    const TKwotyKolumn total = month.Razem();
    if (!book.Okres.isEmpty())
        return {{month.Podpis.isEmpty() ? QStringLiteral("Razem za okres") : QStringLiteral("Razem ") + month.Podpis, total}};
    return {{QStringLiteral("Razem w miesiącu ") + monthText(month), total},
            {QStringLiteral("Przeniesienie z poprzednich miesięcy"), month.PoprzednieMiesiace},
            {QStringLiteral("Razem od początku roku"), plus(total, month.PoprzednieMiesiace)}};
}

// Walks the book page by page: rows, each page's closing lines, each month's closing lines. A
// month begins on a new page; its first page carries in the entries of the month before the range.
template <typename Sink>
void layOut(const TKsiegaDoDruku& book, int rowsPerPage, Sink& sink)
{
    const int pageRows = std::max(1, rowsPerPage);
    int page = 0;
    for (const TMiesiacKsiegi& month : book.Miesiace) {
        TKwotyKolumn carried = month.PrzedZakresem;
        TKwotyKolumn onPage;
        int used = 0;
        sink.beginPage(++page, month);
        int lp = 0;
        for (const TWierszKsiegi& row : month.Wiersze) {
            if (used == pageRows) {
                sink.sumLines(pageLines(onPage, carried));
                DodajKwoty(carried, onPage);
                onPage.clear();
                used = 0;
                sink.beginPage(++page, month);
            }
            sink.row(row, ++lp);
            DodajKwoty(onPage, row.Kwoty);
            ++used;
        }
        sink.sumLines(pageLines(onPage, carried));
        sink.sumLines(monthLines(book, month));
    }
}

// --- PDF and printer ---

class PainterSink
{
public:
    PainterSink(const TKsiegaDoDruku& book, QPrinter& printer)
        : m_book(book)
        , m_printer(printer)
    {
        if (!m_painter.begin(&printer))
            throw Exception(QStringLiteral("Nie można rozpocząć wydruku księgi."));
        m_area = printer.pageLayout().paintRectPixels(printer.resolution());
        m_area.moveTo(0, 0);
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setPointSizeF(5.5);
        m_painter.setFont(font);
        const QFontMetrics metrics(font, &printer);
        m_line = metrics.height();
        m_row = int(m_line * 1.5);
        int weights = 0;
        for (const TKolumnaWydruku& c : book.Kolumny)
            weights += c.Waga;
        int x = 0;
        for (const TKolumnaWydruku& c : book.Kolumny) {
            const int width = m_area.width() * c.Waga / std::max(1, weights);
            m_x.append(x);
            m_w.append(width);
            x += width;
        }
    }
    ~PainterSink() { m_painter.end(); }

    // Rows that fit a page under its heading and above its own and the month's closing lines.
    int rowsPerPage() const
    {
        const int heading = 4 * m_line + 6 * m_line + m_row;
        return std::max(1, (m_area.height() - heading - 6 * m_row - 2 * m_line) / m_row);
    }

    void beginPage(int page, const TMiesiacKsiegi& month)
    {
        if (m_started && !m_printer.newPage())
            throw Exception(QStringLiteral("Nie można rozpocząć nowej strony wydruku księgi."));
        m_started = true;
        int y = 0;
        m_painter.drawText(QRect(0, y, m_area.width(), m_line), Qt::AlignLeft, m_book.Firma);
        m_painter.drawText(QRect(0, y, m_area.width(), m_line), Qt::AlignRight,
                           QStringLiteral("Strona %1").arg(page));
        y += m_line;
        m_painter.drawText(QRect(0, y, m_area.width(), m_line), Qt::AlignHCenter, m_book.Tytul);
        y += m_line;
        m_painter.drawText(QRect(0, y, m_area.width(), m_line), Qt::AlignHCenter, periodText(m_book, month));
        y += 2 * m_line;
        const int titles = 6 * m_line;
        for (int i = 0; i < m_book.Kolumny.size(); ++i) {
            const QRect box(m_x[i], y, m_w[i], titles);
            m_painter.drawRect(box);
            m_painter.drawText(box.adjusted(1, 1, -1, -1), Qt::AlignCenter | Qt::TextWordWrap, m_book.Kolumny[i].Tytul);
            const QRect number(m_x[i], y + titles, m_w[i], m_row);
            m_painter.drawRect(number);
            m_painter.drawText(number, Qt::AlignCenter, m_book.Kolumny[i].Numer);
        }
        m_y = y + titles + m_row;
        m_page = page;
    }

    void row(const TWierszKsiegi& row, int lp)
    {
        for (int i = 0; i < m_book.Kolumny.size(); ++i) {
            const TKolumnaWydruku& column = m_book.Kolumny[i];
            const QRect box(m_x[i], m_y, m_w[i], m_row);
            m_painter.drawRect(box);
            const QRect inner = box.adjusted(2, 0, -2, 0);
            const QString text = m_painter.fontMetrics().elidedText(cellText(column, row, lp), Qt::ElideRight,
                                                                    inner.width());
            m_painter.drawText(inner, Qt::AlignVCenter | (isAmount(column) ? Qt::AlignRight : Qt::AlignLeft), text);
        }
        m_y += m_row;
    }

    void sumLines(const QList<TLiniaSumy>& lines)
    {
        int firstAmount = 0;
        while (firstAmount < m_book.Kolumny.size() && !isAmount(m_book.Kolumny[firstAmount]))
            ++firstAmount;
        for (const TLiniaSumy& line : lines) {
            const QRect caption(0, m_y, m_x.value(firstAmount, m_area.width()), m_row);
            m_painter.drawRect(caption);
            m_painter.drawText(caption.adjusted(2, 0, -2, 0), Qt::AlignVCenter | Qt::AlignRight, line.first);
            for (int i = firstAmount; i < m_book.Kolumny.size(); ++i) {
                const QRect box(m_x[i], m_y, m_w[i], m_row);
                m_painter.drawRect(box);
                if (isAmount(m_book.Kolumny[i]))
                    m_painter.drawText(box.adjusted(2, 0, -2, 0), Qt::AlignVCenter | Qt::AlignRight,
                                       money(KwotaKolumny(m_book.Kolumny[i], line.second)));
            }
            m_y += m_row;
        }
        m_y += m_line / 2;
        m_painter.drawText(QRect(0, m_area.height() - m_line, m_area.width(), m_line), Qt::AlignLeft,
                           footer(m_book));
    }

private:
    const TKsiegaDoDruku& m_book;
    QPrinter& m_printer;
    QPainter m_painter;
    QRect m_area;
    QList<int> m_x;
    QList<int> m_w;
    int m_line = 0;
    int m_row = 0;
    int m_y = 0;
    int m_page = 0;
    bool m_started = false;
};

void paint(const TKsiegaDoDruku& book, QPrinter& printer)
{
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageOrientation(QPageLayout::Landscape);
    printer.setPageMargins(QMarginsF(8, 8, 8, 8), QPageLayout::Millimeter);
    PainterSink sink(book, printer);
    layOut(book, sink.rowsPerPage(), sink);
}

// --- text ---

int textWidth(const TKolumnaWydruku& column)
{
    switch (column.Typ) {
    case TKolumnaWydruku::Lp: return 5;
    case TKolumnaWydruku::Data:
    case TKolumnaWydruku::DataWpisu: return 10;
    case TKolumnaWydruku::KSeF: return 18;
    case TKolumnaWydruku::NIP: return 12;
    default: return isAmount(column) ? 13 : 16;
    }
}

class TextSink
{
public:
    explicit TextSink(const TKsiegaDoDruku& book)
        : m_book(book)
    {
    }

    void beginPage(int page, const TMiesiacKsiegi& month)
    {
        if (page > 1)
            m_lines << QStringLiteral("\f");
        m_lines << m_book.Firma + QStringLiteral("    Strona %1").arg(page) << m_book.Tytul
                << periodText(m_book, month) << QString();
        QStringList titles;
        QStringList numbers;
        for (const TKolumnaWydruku& c : m_book.Kolumny) {
            titles << c.Tytul.left(textWidth(c)).leftJustified(textWidth(c));
            numbers << c.Numer.leftJustified(textWidth(c));
        }
        m_lines << titles.join(u'|') << numbers.join(u'|');
    }

    void row(const TWierszKsiegi& row, int lp)
    {
        QStringList cells;
        for (const TKolumnaWydruku& c : m_book.Kolumny) {
            const QString text = cellText(c, row, lp).left(textWidth(c));
            cells << (isAmount(c) ? text.rightJustified(textWidth(c)) : text.leftJustified(textWidth(c)));
        }
        m_lines << cells.join(u'|');
    }

    void sumLines(const QList<TLiniaSumy>& lines)
    {
        for (const TLiniaSumy& line : lines) {
            int captionWidth = 0;
            QStringList cells;
            for (const TKolumnaWydruku& c : m_book.Kolumny) {
                if (!isAmount(c) && cells.isEmpty() && c.Typ != TKolumnaWydruku::Uwagi) {
                    captionWidth += textWidth(c) + 1;
                    continue;
                }
                cells << (isAmount(c) ? money(KwotaKolumny(c, line.second)).rightJustified(textWidth(c))
                                      : QString(textWidth(c), u' '));
            }
            m_lines << line.first.left(captionWidth - 1).rightJustified(captionWidth - 1) + u'|' + cells.join(u'|');
        }
        m_lines << QString();
    }

    QString text() const { return m_lines.join(u'\n') + u'\n' + footer(m_book) + u'\n'; }

private:
    const TKsiegaDoDruku& m_book;
    QStringList m_lines;
};

void writeFile(const QString& fileName, const QByteArray& bytes)
{
    QFile file(fileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        throw Exception(QStringLiteral("Nie można zapisać pliku ") + fileName + QStringLiteral(": ") +
                        file.errorString());
}

QVariant slot(const QVariantList& record, int index)
{
    return index < record.size() ? record.at(index) : QVariant();
}

// The company's name, address and NIP as the record's slots 2, 1 and 3 hand them.
QString companyHeading(const QVariantList& record)
{
    QStringList heading{slot(record, 2).toString(), slot(record, 1).toString()};
    if (!slot(record, 3).toString().isEmpty())
        heading << QStringLiteral("NIP: ") + slot(record, 3).toString();
    heading.removeAll(QString());
    return heading.join(QStringLiteral(", "));
}

// The book's template, regulation and heading, without its rows.
TKsiegaDoDruku bookHeading(TADOConnection* connection, const QVariantList& record)
{
    if (!connection)
        throw Exception(QStringLiteral("Brak połączenia z bazą danych."));
    const QDate from = dateOf(slot(record, 63));
    const QDate to = dateOf(slot(record, 64));
    if (!from.isValid() || !to.isValid() || from > to || from.year() != to.year())
        throw Exception(QStringLiteral("Wydruk księgi wymaga zakresu dat w jednym roku."));
    // A company's own template choice; the year's usual template when it keeps no ledger.
    int version = WersjaWzoruKPiR(from.year());
    if (version == 0)
        version = dormo::database::DefaultLedgerTemplateVersion(from.year());
    TKsiegaDoDruku book = WczytajKsiegeDoDruku(*connection, 0, QDate(), QDate(), version);
    book.Firma = companyHeading(record);
    return book;
}

// The rows of the record's owner and range, loaded by `load`, under the company heading and a
// title naming the range (and the buffer).
template <typename Load>
TKsiegaDoDruku titledBook(TADOConnection* connection, const QVariantList& record, const QString& title, Load load)
{
    const TKsiegaDoDruku heading = bookHeading(connection, record);
    const QDate from = dateOf(slot(record, 63));
    const QDate to = dateOf(slot(record, 64));
    TKsiegaDoDruku book = load(heading, slot(record, 0).toInt(), from, to);
    book.Firma = heading.Firma;
    book.Tytul = title + QStringLiteral(" za okres od %1 do %2")
                             .arg(from.toString(QStringLiteral("dd.MM.yyyy")), to.toString(QStringLiteral("dd.MM.yyyy")));
    if (slot(record, 0).toInt() < 0)
        book.Tytul += QStringLiteral(" Dokumenty niezaksięgowane");
    return book;
}

// Slot 65: the company settles income tax on a cash basis; its posted book is then the cash-basis
// one the caller has just rebuilt for the range.
bool cashBasis(const QVariantList& record, int owner)
{
    return owner > 0 && slot(record, 65).toBool();
}

TKsiegaDoDruku bookOf(TADOConnection* connection, const QVariantList& record)
{
    return titledBook(connection, record, QStringLiteral("Podatkowa księga przychodów i rozchodów"),
                      [connection, &record](const TKsiegaDoDruku& heading, int owner, const QDate& from, const QDate& to) {
                          return WczytajKsiegeDoDruku(*connection, owner, from, to, heading.Wersja,
                                                      cashBasis(record, owner));
                      });
}

// The flat-rate register: the ledger's heading and paging, its own columns and no template footer.
TKsiegaDoDruku flatRegisterOf(TADOConnection* connection, const QVariantList& record)
{
    return titledBook(connection, record, QStringLiteral("Ewidencja przychodów"),
                      [connection, &record](const TKsiegaDoDruku&, int owner, const QDate& from, const QDate& to) {
                          return WczytajEwidencjePrzychodowDoDruku(*connection, owner, from, to,
                                                                   cashBasis(record, owner));
                      });
}

// The rental register of the working month (slots 4 and 5): it is printed month by month, so
// no range is asked; the months from 1 January are carried into the month's totals.
TKsiegaDoDruku rentalRegisterOf(TADOConnection* connection, const QVariantList& record)
{
    if (!connection)
        throw Exception(QStringLiteral("Brak połączenia z bazą danych."));
    const int month = slot(record, 4).toInt();
    const int year = slot(record, 5).toInt();
    const int owner = slot(record, 0).toInt();
    if (owner == 0 || month < 1 || month > 12 || year < 1900)
        throw Exception(QStringLiteral("Wydruk ewidencji najmu wymaga firmy i miesiąca."));
    const QDate from(year, month, 1);
    TKsiegaDoDruku book = WczytajEwidencjeNajmuDoDruku(*connection, owner, from, from.addMonths(1).addDays(-1));
    book.Firma = companyHeading(record);
    book.Tytul = QStringLiteral("Ewidencja przychodów i rozchodów z najmu za miesiąc ") +
                 from.toString(QStringLiteral("MM.yyyy"));
    if (owner < 0)
        book.Tytul += QStringLiteral(" Dokumenty niezaksięgowane");
    return book;
}

void toPrinterOrPdf(const TKsiegaDoDruku& book, bool toPrinter, TPrinter& printer, const QString& fileName)
{
    paint(book, *printer.OpenTarget(toPrinter, fileName));
}

// --- the yearly settlement ---

struct TRokKsiegi
{
    QList<TKolumnaWydruku> Kolumny; // the amount columns of the year's template
    QList<std::pair<int, TKwotyKolumn>> Miesiace;
    TKwotyKolumn Razem;
    bool Dochod = true; // the ledger's income column; the flat-rate register has none
};

TRokKsiegi yearOf(TADOConnection& connection, int owner, const QDate& from, const QDate& to, int version)
{
    TRokKsiegi year;
    for (const TKolumnaWydruku& c : KolumnyWydrukuKsiegi(version))
        if (isAmount(c))
            year.Kolumny.append(c);
    int months = 0;
    for (int m = from.month(); m <= to.month(); ++m)
        months |= 1 << (m - 1);
    // The procedure's columns after MIESIAC, PRZYCHOD, KOSZTY and DOCHOD.
    static const int columns[] = {7, 8, 10, 11, 12, 13, 14, 16, 17};
    for (auto rows = connection.ExecProc(QStringLiteral("KP_XW_RozliczenieRoczne"), {owner, from.year(), months});
         rows && !rows->AtEnd(); rows->Next()) {
        TKwotyKolumn sums;
        for (int i = 0; i < 9; ++i)
            sums[columns[i]] = grosze(rows->Value(4 + i));
        year.Miesiace.append({rows->Value(0).toInt(), sums});
        DodajKwoty(year.Razem, sums);
    }
    return year;
}

// The flat-rate register's months: the year's rate columns and the total, from KP_RW_RyczaltRok
// (MIESIAC, RAZEM, ST1 … ST9).
TRokKsiegi flatYearOf(TADOConnection& connection, int owner, const QDate& from, const QDate& to)
{
    TRokKsiegi year;
    year.Dochod = false;
    for (const TKolumnaWydruku& c : KolumnyEwidencjiPrzychodow(connection, from.year()))
        if (isAmount(c))
            year.Kolumny.append(c);
    int months = 0;
    for (int m = from.month(); m <= to.month(); ++m)
        months |= 1 << (m - 1);
    for (auto rows = connection.ExecProc(QStringLiteral("KP_RW_RyczaltRok"), {owner, from.year(), months});
         rows && !rows->AtEnd(); rows->Next()) {
        TKwotyKolumn sums;
        for (int rate = 1; rate <= 9; ++rate)
            if (const qint64 amount = grosze(rows->Value(1 + rate)); amount != 0)
                sums[rate] = amount;
        year.Miesiace.append({rows->Value(0).toInt(), sums});
        DodajKwoty(year.Razem, sums);
    }
    return year;
}

QString monthName(int month)
{
    return QLocale(QLocale::Polish, QLocale::Poland).standaloneMonthName(month, QLocale::LongFormat);
}

QString yearlyHtml(const TRokKsiegi& year, const QString& heading, const QString& title, const QString& regulation)
{
    const auto esc = [](const QString& t) { return t.toHtmlEscaped(); };
    QString html = QStringLiteral("<html><body style=\"font-size:7pt\"><p>%1</p><h3 align=\"center\">%2</h3>"
                                  "<table border=\"1\" cellspacing=\"0\" cellpadding=\"2\" width=\"100%\"><tr><th>Miesiąc</th>")
                       .arg(esc(heading), esc(title));
    for (const TKolumnaWydruku& c : year.Kolumny)
        html += QStringLiteral("<th>%1</th>").arg(esc(c.Tytul));
    html += QString(year.Dochod ? QStringLiteral("<th>Dochód</th>") : QString()) + QStringLiteral("</tr><tr><td></td>");
    for (const TKolumnaWydruku& c : year.Kolumny)
        html += QStringLiteral("<td align=\"center\">%1</td>").arg(c.Numer);
    html += QString(year.Dochod ? QStringLiteral("<td></td>") : QString()) + QStringLiteral("</tr>");
    const auto line = [&](const QString& caption, const TKwotyKolumn& sums) {
        QString row = QStringLiteral("<tr><td>%1</td>").arg(esc(caption));
        for (const TKolumnaWydruku& c : year.Kolumny)
            row += QStringLiteral("<td align=\"right\">%1</td>").arg(money(KwotaKolumny(c, sums)));
        if (year.Dochod)
            row += QStringLiteral("<td align=\"right\">%1</td>").arg(money(PrzychodKsiegi(sums) - KosztyKsiegi(sums)));
        return row + QStringLiteral("</tr>");
    };
    for (const auto& [month, sums] : year.Miesiace)
        html += line(monthName(month), sums);
    html += line(QStringLiteral("Razem"), year.Razem);
    return html + QStringLiteral("</table><p>%1</p></body></html>").arg(esc(regulation.isEmpty() ? QString() : QStringLiteral("Wzór: ") + regulation));
}

QString yearlyText(const TRokKsiegi& year, const QString& heading, const QString& title, const QString& regulation)
{
    QStringList lines{heading, title, QString()};
    QStringList numbers{QStringLiteral("Miesiąc").leftJustified(14)};
    for (const TKolumnaWydruku& c : year.Kolumny)
        numbers << c.Numer.rightJustified(13);
    lines << numbers.join(u'|') + (year.Dochod ? QStringLiteral("|       Dochód") : QString());
    const auto line = [&](const QString& caption, const TKwotyKolumn& sums) {
        QStringList cells{caption.leftJustified(14)};
        for (const TKolumnaWydruku& c : year.Kolumny)
            cells << money(KwotaKolumny(c, sums)).rightJustified(13);
        if (year.Dochod)
            cells << money(PrzychodKsiegi(sums) - KosztyKsiegi(sums)).rightJustified(13);
        return cells.join(u'|');
    };
    for (const auto& [month, sums] : year.Miesiace)
        lines << line(monthName(month), sums);
    lines << line(QStringLiteral("Razem"), year.Razem) << QString();
    if (!regulation.isEmpty())
        lines << QStringLiteral("Wzór: ") + regulation;
    return lines.join(u'\n') + u'\n';
}

} // namespace

TKwotyKolumn TMiesiacKsiegi::Razem() const
{
    TKwotyKolumn total = PrzedZakresem;
    for (const TWierszKsiegi& row : Wiersze)
        DodajKwoty(total, row.Kwoty);
    return total;
}

qint64 KwotaKolumny(const TKolumnaWydruku& column, const TKwotyKolumn& amounts)
{
    switch (column.Typ) {
    case TKolumnaWydruku::Kwota: return amounts.value(column.Baza);
    case TKolumnaWydruku::RazemPrzych: return PrzychodKsiegi(amounts);
    // The template's "razem wydatki" leaves purchases and their side costs out.
    case TKolumnaWydruku::RazemWydatki: return amounts.value(12) + amounts.value(13) + amounts.value(14);
    case TKolumnaWydruku::Koszty: return KosztyKsiegi(amounts);
    case TKolumnaWydruku::Ogolem: {
        qint64 total = 0;
        for (const qint64 amount : amounts)
            total += amount;
        return total;
    }
    default: return 0;
    }
}

QList<TKolumnaWydruku> KolumnyWydrukuKsiegi(int version)
{
    const bool twoDigits = version >= 9;
    const auto number = [twoDigits](int n) {
        return twoDigits ? QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')) : QString::number(n);
    };
    QList<TKolumnaWydruku> columns;
    int n = 0;
    const auto text = [&](TKolumnaWydruku::Rodzaj kind, const QString& title, int weight) {
        columns.append({number(++n), title, kind, 0, weight});
    };
    text(TKolumnaWydruku::Lp, QStringLiteral("Lp."), 1);
    text(TKolumnaWydruku::Data, QStringLiteral("Data zdarzenia gospodarczego"), 2);
    if (version >= 9)
        text(TKolumnaWydruku::KSeF, QStringLiteral("Numer KSeF"), 3);
    text(TKolumnaWydruku::Dokument, QStringLiteral("Nr dowodu księgowego"), 2);
    if (version >= 9)
        text(TKolumnaWydruku::NIP, QStringLiteral("Identyfikator podatkowy kontrahenta"), 2);
    text(TKolumnaWydruku::Nazwa, QStringLiteral("Kontrahent: imię i nazwisko (firma)"), 3);
    text(TKolumnaWydruku::Adres, QStringLiteral("Kontrahent: adres"), 3);
    text(TKolumnaWydruku::Opis, QStringLiteral("Opis zdarzenia gospodarczego"), 3);
    int last = n;
    for (const dormo::database::LedgerTemplateColumn& c : dormo::database::LedgerTemplateColumns()) {
        if (c.version != version)
            continue;
        columns.append({number(c.inYear), QString::fromUtf8(c.description), TKolumnaWydruku::Kwota, c.base, 2});
        last = c.inYear;
        if (c.base == 8) {
            columns.append({number(c.inYear + 1),
                            QStringLiteral("Razem przychód (%1+%2)").arg(number(c.inYear - 1), number(c.inYear)),
                            TKolumnaWydruku::RazemPrzych, 0, 2});
        }
        if (c.base == 14) {
            const int wages = dormo::database::InYearColumn(13, version);
            const int representation = dormo::database::InYearColumn(12, version);
            QString parts = number(wages) + u'+' + number(c.inYear);
            if (representation > 0)
                parts = number(representation) + u'+' + parts;
            columns.append({number(c.inYear + 1), QStringLiteral("Razem wydatki (%1)").arg(parts),
                            TKolumnaWydruku::RazemWydatki, 0, 2});
        }
    }
    columns.append({number(last + 1), QStringLiteral("Uwagi"), TKolumnaWydruku::Uwagi, 0, 2});
    return columns;
}

namespace {

// The columns of a book row, as `bookRow` reads them, from the positions of the cash-basis
// ledger or flat-rate register (alias X, with their entries as Z).
QString cashRowSelect(bool flatRate)
{
    const QString date = flatRate ? QStringLiteral("X.DATA_UZYSKANIA_PRZYCHODU") : QStringLiteral("X.DATA_ZAPISU");
    QString select = QStringLiteral("select X.ID, X.NR_ZAPISU, %1, Z.NR_DOKUMENTU, Z.KSeF_ID, Z.KONTRAHENT_NIP, "
                                    "Z.KONTRAHENT_NAZWA, Z.KONTRAHENT_ADRES, Z.OPIS_ZDARZENIA, Z.UWAGI, %2, "
                                    "X.KOLUMNA, X.wartosc_kolumny1")
                         .arg(flatRate ? QStringLiteral("Z.DATA_ZAPISU") : date, date);
    for (int i = 2; i <= kPairs; ++i)
        select += QStringLiteral(", X.kolumna%1, X.wartosc_kolumny%1").arg(i);
    return select + (flatRate ? QStringLiteral(" from KP_RC X join KP_ZAPIS Z on Z.ID = X.ID")
                              : QStringLiteral(" from KP_X X join KP_ZAPIS Z on Z.ID = X.ID"));
}

// The columns of a book row, as `bookRow` reads them.
QString bookRowSelect()
{
    QString select = QStringLiteral("select ID, NR_ZAPISU_KSIEGI, DATA_ZAPISU, NR_DOKUMENTU, KSeF_ID, KONTRAHENT_NIP, "
                                    "KONTRAHENT_NAZWA, KONTRAHENT_ADRES, OPIS_ZDARZENIA, UWAGI, Data_Uzyskania_Przychodu, "
                                    "KOLUMNA, wartosc_kolumny1");
    for (int i = 2; i <= kPairs; ++i)
        select += QStringLiteral(", kolumna%1, wartosc_kolumny%1").arg(i);
    return select + QStringLiteral(" from KP_ZAPIS");
}

template <typename Rows>
TWierszKsiegi bookRow(Rows& rows, bool flatRate)
{
    TWierszKsiegi row;
    row.Id = rows.Value(0).toInt();
    row.Nr = rows.Value(1).toInt();
    row.DataWpisu = dateOf(rows.Value(2));
    row.Data = flatRate ? dateOf(rows.Value(10)) : row.DataWpisu;
    row.Dokument = rows.Value(3).toString();
    row.KSeF = rows.Value(4).toString();
    row.NIP = DisplayTaxNumber(rows.Value(5).toString());
    row.Nazwa = rows.Value(6).toString();
    row.Adres = rows.Value(7).toString();
    row.Opis = rows.Value(8).toString();
    row.Uwagi = rows.Value(9).toString();
    for (int i = 0; i < kPairs; ++i) {
        const QVariant column = rows.Value(11 + 2 * i);
        const QVariant value = rows.Value(12 + 2 * i);
        if (!column.isNull() && column.toInt() != 0 && !value.isNull())
            row.Kwoty[column.toInt()] += grosze(value);
    }
    return row;
}

// The months of the range with their rows and the sums they carry in, into a book whose columns
// are set.
void fillBook(TKsiegaDoDruku& book, TADOConnection& connection, int owner, const QDate& od, const QDate& doDnia,
              bool flatRate, bool cash = false)
{
    if (!od.isValid() || !doDnia.isValid() || od > doDnia)
        return;

    const QDate firstMonth(od.year(), od.month(), 1);
    // The months before the range and the first month's days before it, in one pass.
    const auto [before, firstDays] =
        SumyKolumnPrzedIPo(connection, owner, QDate(od.year(), 1, 1), firstMonth, od, flatRate, cash);
    for (QDate m = firstMonth; m <= doDnia; m = m.addMonths(1)) {
        TMiesiacKsiegi month;
        month.Rok = m.year();
        month.Miesiac = m.month();
        if (m == firstMonth)
            month.PrzedZakresem = firstDays;
        book.Miesiace.append(month);
    }

    const QString date = flatRate ? QStringLiteral("Data_Uzyskania_Przychodu") : QStringLiteral("DATA_ZAPISU");
    const QString statement =
        cash ? cashRowSelect(flatRate) +
                   QStringLiteral(" where X.ID_FIRMY = :firma and X.%1 >= :od and X.%1 < :przed order by X.%1, X.NR_ZAPISU, X.ID")
                       .arg(date)
             : bookRowSelect() + QStringLiteral(" where ") + bookRows(flatRate) +
                   QStringLiteral(" order by %1, NR_ZAPISU_KSIEGI, ID").arg(date);
    auto rows = connection.Query(statement,
                                 {{QStringLiteral("firma"), owner},
                                  {QStringLiteral("od"), iso(od)},
                                  {QStringLiteral("przed"), iso(doDnia.addDays(1))}});
    // Each month's total, kept as the rows come: the months after it carry it in.
    QList<TKwotyKolumn> totals;
    for (const TMiesiacKsiegi& month : std::as_const(book.Miesiace))
        totals.append(month.PrzedZakresem);
    for (; rows && !rows->AtEnd(); rows->Next()) {
        TWierszKsiegi row = bookRow(*rows, flatRate);
        const int index = (row.Data.year() - firstMonth.year()) * 12 + row.Data.month() - firstMonth.month();
        if (index < 0 || index >= book.Miesiace.size())
            throw Exception(QStringLiteral("Zapis %1 ma datę spoza zakresu wydruku.").arg(row.Id));
        DodajKwoty(totals[index], row.Kwoty);
        book.Miesiace[index].Wiersze.append(std::move(row));
    }
    // Each month carries in the months before it, printed ones included.
    TKwotyKolumn running = before;
    for (int i = 0; i < book.Miesiace.size(); ++i) {
        book.Miesiace[i].PoprzednieMiesiace = running;
        DodajKwoty(running, totals[i]);
    }
}

// A rate as the register's heading names it: "8,5%".
QString ratePercent(double rate)
{
    return QLocale(QLocale::Polish).toString(rate, 'g', 6) + u'%';
}

} // namespace

TKsiegaDoDruku WczytajKsiegeDoDruku(TADOConnection& connection, int owner, const QDate& od, const QDate& doDnia,
                                   int version, bool cash)
{
    TKsiegaDoDruku book;
    book.Wersja = version;
    for (const dormo::database::LedgerTemplate& t : dormo::database::LedgerTemplates())
        if (t.version == version)
            book.Podstawa = QString::fromUtf8(t.regulation);
    book.Kolumny = KolumnyWydrukuKsiegi(version);
    fillBook(book, connection, owner, od, doDnia, false, cash);
    return book;
}

QList<TKolumnaWydruku> KolumnyEwidencjiPrzychodow(TADOConnection& connection, int year)
{
    QStringList rates;
    for (int n = 1; n <= 9; ++n)
        rates << QStringLiteral("Stawka%1").arg(n);
    auto row = connection.Query(QStringLiteral("select ") + rates.join(QStringLiteral(", ")) +
                                    QStringLiteral(" from KP_Stawka_Ryczaltu where Rok <= :rok order by Rok desc limit 1"),
                                {{QStringLiteral("rok"), year}});
    if (!row || row->AtEnd())
        throw Exception(QStringLiteral("Nie zdefiniowano stawek ryczałtu dla roku %1!").arg(year));
    QList<TKolumnaWydruku> columns;
    int n = 0;
    const auto add = [&](TKolumnaWydruku::Rodzaj kind, const QString& title, int base, int weight) {
        columns.append({QString::number(++n), title, kind, base, weight});
    };
    add(TKolumnaWydruku::Lp, QStringLiteral("Lp."), 0, 1);
    add(TKolumnaWydruku::DataWpisu, QStringLiteral("Data wpisu"), 0, 2);
    add(TKolumnaWydruku::Data, QStringLiteral("Data uzyskania przychodu"), 0, 2);
    add(TKolumnaWydruku::Dokument, QStringLiteral("Nr dowodu, na podstawie którego dokonano wpisu"), 0, 3);
    // A rate position without a rate in the year is left out; its amounts still count in the total.
    for (int position = 1; position <= 9; ++position) {
        const QVariant rate = row->Value(position - 1);
        if (!rate.isNull())
            add(TKolumnaWydruku::Kwota,
                QStringLiteral("Kwota przychodu opodatkowana według stawki ") + ratePercent(rate.toDouble()), position, 2);
    }
    add(TKolumnaWydruku::Ogolem, QStringLiteral("Ogółem przychody"), 0, 2);
    add(TKolumnaWydruku::Uwagi, QStringLiteral("Uwagi"), 0, 3);
    return columns;
}

TKsiegaDoDruku WczytajEwidencjePrzychodowDoDruku(TADOConnection& connection, int owner, const QDate& od,
                                               const QDate& doDnia, bool cash)
{
    TKsiegaDoDruku book;
    book.Kolumny = KolumnyEwidencjiPrzychodow(connection, od.isValid() ? od.year() : QDate::currentDate().year());
    fillBook(book, connection, owner, od, doDnia, true, cash);
    return book;
}

QList<TKolumnaWydruku> KolumnyEwidencjiNajmu()
{
    // A rental entry books its whole amount as revenue (column 1) or as a cost (column 2).
    return {{QStringLiteral("1"), QStringLiteral("Lp."), TKolumnaWydruku::Lp, 0, 1},
            {QStringLiteral("2"), QStringLiteral("Data zapisu"), TKolumnaWydruku::Data, 0, 2},
            {QStringLiteral("3"), QStringLiteral("Nr dowodu"), TKolumnaWydruku::Dokument, 0, 2},
            {QStringLiteral("4"), QStringLiteral("Kontrahent"), TKolumnaWydruku::Nazwa, 0, 3},
            {QStringLiteral("5"), QStringLiteral("Opis zdarzenia"), TKolumnaWydruku::Opis, 0, 3},
            {QStringLiteral("6"), QStringLiteral("Przychód"), TKolumnaWydruku::Kwota, 1, 2},
            {QStringLiteral("7"), QStringLiteral("Rozchód"), TKolumnaWydruku::Kwota, 2, 2},
            {QStringLiteral("8"), QStringLiteral("Uwagi"), TKolumnaWydruku::Uwagi, 0, 3}};
}

TKsiegaDoDruku WczytajEwidencjeNajmuDoDruku(TADOConnection& connection, int owner, const QDate& od,
                                           const QDate& doDnia)
{
    TKsiegaDoDruku book;
    book.Kolumny = KolumnyEwidencjiNajmu();
    // The rental entries (200s) are read with the ledger's: a company keeps one kind in a year.
    fillBook(book, connection, owner, od, doDnia, false);
    return book;
}

QString NaglowekFirmy(const QVariantList& record)
{
    return companyHeading(record);
}

QMap<int, QString> KlasyfikacjeZapisow(TADOConnection& connection, const QString& ids, const QVariantMap& values)
{
    QMap<int, QStringList> names;
    auto rows = connection.Query(
        QStringLiteral("select KZ.ID, G.NAZWA, K.NAZWA from KP_Klasyfikacja_Zapisu KZ join KP_klasyfikacja K on "
                       "K.ID = KZ.ID_KLASYFIKACJI left join KP_GRUPA_KLASYFIKACJI G on G.ID = K.ID_GRUPY_KLASYFIKACJI "
                       "where KZ.ID in (") +
            ids + QStringLiteral(") order by KZ.ID, G.NAZWA, K.NAZWA"),
        values);
    for (; rows && !rows->AtEnd(); rows->Next()) {
        const QString group = rows->Value(1).toString();
        names[rows->Value(0).toInt()] << (group.isEmpty() ? QString() : group + QStringLiteral(": ")) +
                                             rows->Value(2).toString();
    }
    QMap<int, QString> joined;
    for (auto it = names.cbegin(); it != names.cend(); ++it)
        joined.insert(it.key(), it.value().join(QStringLiteral("; ")));
    return joined;
}

TKsiegaDoDruku WczytajListeTransakcjiDoDruku(TADOConnection& connection, const QVariantList& record,
                                            TListaTransakcji kind)
{
    // The list hands its own condition with its bound values, and the marked rows as ids.
    const QVariantMap query = slot(record, 40).toMap();
    QString condition = query.value(QStringLiteral("Warunek")).toString().trimmed();
    if (condition.startsWith(QLatin1String("where "), Qt::CaseInsensitive))
        condition = condition.mid(6);
    const int owner = slot(record, 0).toInt();
    if (owner == 0 || condition.isEmpty())
        throw Exception(QStringLiteral("Lista transakcji wymaga firmy i warunku listy zapisów."));
    QVariantMap values = query.value(QStringLiteral("Wartosci")).toMap();
    values.insert(QStringLiteral("wlascicielListy"), owner);
    QString where = QStringLiteral("(") + condition +
                    QStringLiteral(") and ID_FIRMY = :wlascicielListy and IDDokumentuNadrzednego = 0");
    QStringList marked;
    for (const QVariant& id : slot(record, 46).toList()) {
        const QString name = QStringLiteral("zaznaczony%1").arg(marked.size());
        values.insert(name, id.toInt());
        marked << u':' + name;
    }
    if (!marked.isEmpty())
        where += QStringLiteral(" and ID in (") + marked.join(QStringLiteral(", ")) + u')';

    TMiesiacKsiegi all;
    all.Rok = slot(record, 5).toInt();
    all.Miesiac = slot(record, 4).toInt();
    auto rows = connection.Query(bookRowSelect() + QStringLiteral(" where ") + where +
                                     QStringLiteral(" order by DATA_ZAPISU, NR_ZAPISU_KSIEGI, ID"),
                                 values);
    for (; rows && !rows->AtEnd(); rows->Next()) {
        TWierszKsiegi row = bookRow(*rows, false);
        row.Nr = 0; // numbered in the list's order
        all.Wiersze.append(row);
    }

    const bool classifications = kind == TListaTransakcji::KwotaKlasyfikacje;
    if (classifications && !all.Wiersze.isEmpty()) {
        const QMap<int, QString> names =
            KlasyfikacjeZapisow(connection, QStringLiteral("select ID from KP_ZAPIS where ") + where, values);
        for (TWierszKsiegi& row : all.Wiersze)
            row.Uwagi = names.value(row.Id);
    }

    TKsiegaDoDruku book;
    int n = 0;
    const auto add = [&](TKolumnaWydruku::Rodzaj type, const QString& title, int weight) {
        book.Kolumny.append({QString::number(++n), title, type, 0, weight});
    };
    add(TKolumnaWydruku::Lp, QStringLiteral("Lp."), 1);
    add(TKolumnaWydruku::Data, QStringLiteral("Data zdarzenia"), 2);
    add(TKolumnaWydruku::Dokument, QStringLiteral("Nr dowodu"), 2);
    add(TKolumnaWydruku::Nazwa, QStringLiteral("Kontrahent"), 3);
    add(TKolumnaWydruku::Opis, QStringLiteral("Opis zdarzenia"), 3);
    if (kind == TListaTransakcji::PrzychodyIRozchody) {
        add(TKolumnaWydruku::RazemPrzych, QStringLiteral("Przychody"), 2);
        add(TKolumnaWydruku::Koszty, QStringLiteral("Rozchody"), 2);
        add(TKolumnaWydruku::Uwagi, QStringLiteral("Uwagi"), 3);
    } else {
        add(TKolumnaWydruku::Ogolem, QStringLiteral("Kwota"), 2);
        add(TKolumnaWydruku::Uwagi, classifications ? QStringLiteral("Kategorie i klasyfikacje") : QStringLiteral("Uwagi"),
            classifications ? 4 : 3);
    }
    book.Firma = companyHeading(record);
    book.Tytul = kind == TListaTransakcji::PrzychodyIRozchody
                     ? QStringLiteral("Księga uproszczona: przychody i rozchody")
                     : classifications ? QStringLiteral("Księga uproszczona: kwota z uwzględnieniem klasyfikacji i kategorii")
                                       : QStringLiteral("Księga uproszczona: kwota");
    if (owner < 0)
        book.Tytul += QStringLiteral(" Dokumenty niezaksięgowane");
    const QString filter = slot(record, 41).toString().trimmed();
    book.Okres = filter.isEmpty() ? QStringLiteral("Filtr: wszystkie zapisy") : QStringLiteral("Filtr: ") + filter;
    if (!marked.isEmpty())
        book.Okres += QStringLiteral(", zaznaczone zapisy");
    book.Miesiace.append(all);
    return book;
}

TKsiegaDoDruku WczytajEwidencjePITKasowegoDoDruku(TADOConnection& connection, const QVariantList& record)
{
    const int owner = slot(record, 0).toInt();
    const QDate from = dateOf(slot(record, 63));
    const QDate to = dateOf(slot(record, 64));
    if (owner == 0 || !from.isValid() || !to.isValid() || from > to)
        throw Exception(QStringLiteral("Ewidencja dokumentów podlegających PIT kasowemu wymaga firmy i zakresu dat."));
    TMiesiacKsiegi all;
    all.Rok = from.year();
    all.Miesiac = from.month();
    // What each marked document's payments settled by the range's end, and on which days.
    auto rows = connection.Query(
        QStringLiteral("select z.ID, z.DATA_WYSTAWIENIA_FAKTURY, z.DATA_ZAPISU, z.NR_DOKUMENTU, z.KSeF_ID, z.KONTRAHENT_NIP, "
                       "z.KONTRAHENT_NAZWA, z.KONTRAHENT_ADRES, z.OPIS_ZDARZENIA, z.Wartosc, r.DATA, r.KWOTA from KP_ZAPIS z "
                       "left join KP_ROZRACHUNEK r on r.ID_ZAPISU = z.ID and coalesce(r.MP90, 0) = 0 and r.DATA <= :do "
                       "where z.ID_FIRMY = :firma and z.IDDokumentuNadrzednego = 0 and coalesce(z.PITKasowy, 0) = 1 and "
                       "z.DATA_ZAPISU >= :od and z.DATA_ZAPISU <= :do order by z.DATA_ZAPISU, z.NR_ZAPISU_KSIEGI, z.ID, "
                       "r.DATA"),
        {{QStringLiteral("firma"), owner}, {QStringLiteral("od"), iso(from)}, {QStringLiteral("do"), iso(to)}});
    QStringList days;
    const auto close = [&] {
        if (all.Wiersze.isEmpty())
            return;
        TWierszKsiegi& row = all.Wiersze.last();
        row.Kwoty[3] = row.Kwoty.value(1) - row.Kwoty.value(2);
        row.Uwagi = days.join(QStringLiteral(", "));
        days.clear();
    };
    for (; rows && !rows->AtEnd(); rows->Next()) {
        const int id = rows->Value(0).toInt();
        if (all.Wiersze.isEmpty() || all.Wiersze.last().Id != id) {
            close();
            TWierszKsiegi row;
            row.Id = id;
            const QDate issued = dateOf(rows->Value(1));
            row.Data = issued.isValid() ? issued : dateOf(rows->Value(2));
            row.Dokument = rows->Value(3).toString();
            row.KSeF = rows->Value(4).toString();
            row.NIP = DisplayTaxNumber(rows->Value(5).toString());
            row.Nazwa = rows->Value(6).toString();
            row.Adres = rows->Value(7).toString();
            row.Opis = rows->Value(8).toString();
            row.Kwoty[1] = grosze(rows->Value(9));
            all.Wiersze.append(row);
        }
        if (!rows->Value(10).isNull()) {
            all.Wiersze.last().Kwoty[2] += grosze(rows->Value(11));
            days << dateOf(rows->Value(10)).toString(QStringLiteral("dd.MM.yyyy"));
        }
    }
    close();

    TKsiegaDoDruku book;
    int n = 0;
    const auto add = [&](TKolumnaWydruku::Rodzaj type, const QString& title, int base, int weight) {
        book.Kolumny.append({QString::number(++n), title, type, base, weight});
    };
    add(TKolumnaWydruku::Lp, QStringLiteral("Lp."), 0, 1);
    add(TKolumnaWydruku::Data, QStringLiteral("Data wystawienia"), 0, 2);
    add(TKolumnaWydruku::Dokument, QStringLiteral("Nr dowodu"), 0, 2);
    add(TKolumnaWydruku::Nazwa, QStringLiteral("Kontrahent"), 0, 3);
    add(TKolumnaWydruku::Kwota, QStringLiteral("Kwota dokumentu"), 1, 2);
    add(TKolumnaWydruku::Kwota, QStringLiteral("Zapłacono"), 2, 2);
    add(TKolumnaWydruku::Kwota, QStringLiteral("Pozostało do zapłaty"), 3, 2);
    add(TKolumnaWydruku::Uwagi, QStringLiteral("Dni zapłaty"), 0, 3);
    book.Firma = companyHeading(record);
    book.Tytul = QStringLiteral("Ewidencja dokumentów podlegających PIT kasowemu");
    book.Okres = QStringLiteral("Za okres od %1 do %2")
                     .arg(from.toString(QStringLiteral("dd.MM.yyyy")), to.toString(QStringLiteral("dd.MM.yyyy")));
    if (owner < 0)
        book.Tytul += QStringLiteral(" Dokumenty niezaksięgowane");
    book.Miesiace.append(all);
    return book;
}

QString KsiegaTekst(const TKsiegaDoDruku& book, int rowsPerPage)
{
    TextSink sink(book);
    layOut(book, rowsPerPage, sink);
    return sink.text();
}

QByteArray KodujDlaDrukarki(const QString& text, int polish)
{
    // Polish letters of the text printers' code pages: Mazovia and ISO 8859-2 (what "Latin 2"
    // means here; DOS 852 would put "ł" at 0x88).
    static const QString letters = QStringLiteral("ĄĆĘŁŃÓŚŹŻąćęłńóśźż");
    static const unsigned char mazovia[] = {0x8F, 0x95, 0x90, 0x9C, 0xA5, 0xA3, 0x98, 0xA0, 0xA1,
                                            0x86, 0x8D, 0x91, 0x92, 0xA4, 0xA2, 0x9E, 0xA6, 0xA7};
    static const unsigned char latin2[] = {0xA1, 0xC6, 0xCA, 0xA3, 0xD1, 0xD3, 0xA6, 0xAC, 0xAF,
                                           0xB1, 0xE6, 0xEA, 0xB3, 0xF1, 0xF3, 0xB6, 0xBC, 0xBF};
    static const QString plain = QStringLiteral("ACELNOSZZacelnoszz");
    if (polish <= 0 || polish > 3)
        return text.toUtf8();
    QByteArray bytes;
    bytes.reserve(text.size());
    for (const QChar ch : text) {
        const int at = letters.indexOf(ch);
        if (at >= 0)
            bytes.append(char(polish == 1 ? mazovia[at] : polish == 2 ? latin2[at] : plain.at(at).toLatin1()));
        else if (ch.unicode() < 0x80)
            bytes.append(char(ch.unicode()));
        else if (ch == QChar(0x00a0))
            bytes.append(' ');
        else
            bytes.append('?');
    }
    return bytes;
}

namespace {

// A paged book as a report: printer, PDF, text file in a text printer's code page, or preview.
ReportPlugin bookPlugin(const TWczytanieKsiegi& bookOf)
{
    ReportPlugin ledger;
    ledger.PrintReport = [bookOf](int, TADOConnection* connection, int, int, int outputKind, ReportRecord& record,
                            TPrinter& printer, QString& fileName) {
        const TKsiegaDoDruku book = bookOf(connection, record);
        if (outputKind == OutputPreview || outputKind == OutputText) {
            const QString text = KsiegaTekst(book);
            if (outputKind == OutputText)
                writeFile(fileName, text.toUtf8());
            else if (ReportDialogHooks)
                ReportDialogHooks->ShowReportResult(text);
            return;
        }
        toPrinterOrPdf(book, outputKind == OutputPrinter, printer, fileName);
    };
    ledger.PrintReport2 = [bookOf](int, TADOConnection* connection, int, int, bool toPrinter, ReportRecord& record,
                             const PrintParameters& layout, QString& result, TPrinter& printer) {
        const TKsiegaDoDruku book = bookOf(connection, record);
        const int output = slot(layout, PrintSlot::OutputKind).toInt();
        const QString file = slot(layout, PrintSlot::FileName).toString();
        if (output == OutputPdf && !file.isEmpty()) {
            toPrinterOrPdf(book, false, printer, file);
            return;
        }
        if (toPrinter) {
            toPrinterOrPdf(book, true, printer, QString());
            return;
        }
        const QString text = KsiegaTekst(book);
        if (output == OutputText && !file.isEmpty())
            writeFile(file, KodujDlaDrukarki(text, slot(layout, PrintSlot::Polish).toInt()));
        else
            result = text;
    };
    return ledger;
}

ReportPlugin settlementPlugin(bool flatRate);

} // namespace

QDate DataWartosci(const QVariant& value)
{
    return dateOf(value);
}

qint64 GroszeWartosci(const QVariant& value)
{
    return grosze(value);
}

QVariant SlotRaportu(const QVariantList& record, int index)
{
    return slot(record, index);
}

void RegisterBookReport(const QString& name, TWczytanieKsiegi load)
{
    RegisterReportPlugin(name, bookPlugin(load));
}

void RegisterLedgerPrintouts()
{
    RegisterBookReport(QStringLiteral("Ksiega"), &bookOf);
    RegisterBookReport(QStringLiteral("EwidencjaPrzychodow"), &flatRegisterOf);
    RegisterBookReport(QStringLiteral("EwidencjaPiR"), &rentalRegisterOf);
    for (const auto& [name, kind] : {std::pair{"ListaTransakcjiPR", TListaTransakcji::PrzychodyIRozchody},
                                     std::pair{"ListaTransakcji", TListaTransakcji::Kwota},
                                     std::pair{"ListaTransakcjiKK", TListaTransakcji::KwotaKlasyfikacje}})
        RegisterBookReport(QString::fromLatin1(name), [kind = kind](TADOConnection* connection, const QVariantList& record) {
            if (!connection)
                throw Exception(QStringLiteral("Brak połączenia z bazą danych."));
            return WczytajListeTransakcjiDoDruku(*connection, record, kind);
        });

    RegisterBookReport(QStringLiteral("PITKasowy"), [](TADOConnection* connection, const QVariantList& record) {
        if (!connection)
            throw Exception(QStringLiteral("Brak połączenia z bazą danych."));
        return WczytajEwidencjePITKasowegoDoDruku(*connection, record);
    });
    RegisterReportPlugin(QStringLiteral("KsiegaRok"), settlementPlugin(false));
    RegisterReportPlugin(QStringLiteral("EwidencjaPrzychodowRok"), settlementPlugin(true));
}

namespace {

// "KsiegaRok" and "EwidencjaPrzychodowRok": one line per month of the range and the year's total,
// in the ledger's columns with its income, or in the flat-rate register's rate columns.
ReportPlugin settlementPlugin(bool flatRate)
{
    const auto yearly = [flatRate](TADOConnection* connection, const ReportRecord& record, QString& text) {
        TKsiegaDoDruku book = bookHeading(connection, record);
        const QDate from = dateOf(slot(record, 63));
        const QDate to = dateOf(slot(record, 64));
        const int owner = slot(record, 0).toInt();
        TRokKsiegi year = flatRate ? flatYearOf(*connection, owner, from, to)
                                   : yearOf(*connection, owner, from, to, book.Wersja);
        if (cashBasis(record, owner)) {
            // The months of the cash-basis positions in the same columns.
            year.Miesiace.clear();
            year.Razem.clear();
            const QMap<int, TKwotyKolumn> months =
                SumyKolumnWMiesiacach(*connection, owner, from, to.addDays(1), flatRate, true);
            for (int m = from.month(); m <= to.month(); ++m) {
                year.Miesiace.append({m, months.value(m)});
                DodajKwoty(year.Razem, months.value(m));
            }
        }
        if (flatRate)
            book.Podstawa.clear();
        const QString title = (flatRate ? QStringLiteral("Ewidencja przychodów w rozbiciu na miesiące")
                                        : QStringLiteral("Rozliczenie roczne księgi")) +
                              QStringLiteral(" za okres od %1 do %2")
                                  .arg(from.toString(QStringLiteral("dd.MM.yyyy")), to.toString(QStringLiteral("dd.MM.yyyy")));
        text = yearlyText(year, book.Firma, title, book.Podstawa);
        return yearlyHtml(year, book.Firma, title, book.Podstawa);
    };
    ReportPlugin settlement;
    settlement.PrintReport = [yearly](int, TADOConnection* connection, int, int, int outputKind, ReportRecord& record,
                                      TPrinter& printer, QString& fileName) {
        QString text;
        const QString html = yearly(connection, record, text);
        if (outputKind == OutputText) {
            writeFile(fileName, text.toUtf8());
            return;
        }
        if (outputKind == OutputPreview) {
            if (ReportDialogHooks)
                ReportDialogHooks->ShowReportResult(text);
            return;
        }
        QTextDocument document;
        document.setHtml(html);
        std::unique_ptr<QPrinter> target = printer.OpenTarget(outputKind == OutputPrinter, fileName);
        target->setPageOrientation(QPageLayout::Landscape);
        document.print(target.get());
    };
    return settlement;
}

} // namespace

} // namespace Dormos

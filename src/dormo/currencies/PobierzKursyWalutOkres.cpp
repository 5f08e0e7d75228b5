#include "dormo/currencies/PobierzKursyWalutOkres.h"

#include <algorithm>

#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QPalette>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>
#include <QTextCharFormat>
#include <QToolButton>
#include <QVBoxLayout>

#include "database/procedures/ExchangeRates.h"
#include "dormo/core/Data.h"
#include "dormo/core/Scoped.h"
#include "dormo/currencies/PobierzKursyWalut.h"
#include "dormo/currencies/RateLookup.h"
#include "platform/base/MsgBox.h"
#include "platform/base/UiService.h"
#include "platform/db/ADOConnection.h"
#include "platform/net/HttpClient.h"
#include "platform/vcl/Exception.h"

namespace {

QString shortDate(const QDate& day)
{
    return day.toString(QStringLiteral("dd.MM.yyyy"));
}

} // namespace

TRateMonth::TRateMonth(TFPobierzKursyWalut* dialog, TRateCalendar* calendar)
    : QCalendarWidget(calendar), m_dialog(dialog), m_calendar(calendar)
{
    setNavigationBarVisible(false);
    setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    setGridVisible(true);
    connect(this, &QCalendarWidget::clicked, this, [this](QDate day) {
        if (day.isValid() && day >= minimumDate() && day <= maximumDate()) m_calendar->Toggle(day);
    });
    if (auto* view = findChild<QTableView*>(QStringLiteral("qt_calendar_calendarview"))) {
        // The control's own current day is no selection of this calendar: only Selected is drawn.
        QPalette plain = view->palette();
        plain.setColor(QPalette::Highlight, plain.color(QPalette::Base));
        view->setPalette(plain);
        m_days = view->viewport();
        m_days->setMouseTracking(true);
        m_days->installEventFilter(this);
    }
}

void TRateMonth::ShowMonth(const QDate& first)
{
    m_first = first;
    m_cells.clear();
    // Only this month's days up to today answer a click; the page cannot be turned.
    setDateRange(std::max(first, QDate(1980, 12, 1)), std::min(first.addMonths(1).addDays(-1), QDate::currentDate()));
    setCurrentPage(first.year(), first.month());
    updateCells();
}

QWidget* TRateMonth::DaysView() const
{
    return m_days;
}

QRect TRateMonth::CellRect(const QDate& day) const
{
    return m_cells.value(day);
}

QDate TRateMonth::DayAt(const QPoint& point) const
{
    for (auto it = m_cells.cbegin(); it != m_cells.cend(); ++it)
        if (it.key().year() == m_first.year() && it.key().month() == m_first.month() && it->contains(point)) return it.key();
    return {};
}

bool TRateMonth::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_days) {
        if (event->type() == QEvent::MouseMove)
            Q_EMIT m_calendar->DayHovered(DayAt(static_cast<QMouseEvent*>(event)->position().toPoint()));
        else if (event->type() == QEvent::Leave)
            Q_EMIT m_calendar->DayHovered(QDate());
    }
    return QCalendarWidget::eventFilter(watched, event);
}

void TRateMonth::paintCell(QPainter* painter, const QRect& rect, QDate date) const
{
    m_cells.insert(date, rect);
    // The days of the months around are drawn by their own grids.
    if (date.month() != m_first.month() || date.year() != m_first.year()) return;
    if (m_calendar->Selected.contains(date)) painter->fillRect(rect, palette().color(QPalette::Highlight).lighter(160));
    const TFPobierzKursyWalut::TStatusDnia& status = m_dialog->Status(date);
    QFont font = painter->font();
    QColor colour = palette().color(QPalette::Text);
    if (status.rates > 0) {
        font.setBold(true);
        if (status.rates < m_dialog->ExpectedCount()) colour = QColor(128, 128, 128);
    }
    if (status.weekend)
        colour = QColor(192, 220, 192);
    else if (status.dayOff)
        colour = QColor(0, 128, 0);
    painter->save();
    painter->setFont(font);
    painter->setPen(colour);
    painter->drawText(rect, Qt::AlignCenter, QString::number(date.day()));
    painter->restore();
}

TRateCalendar::TRateCalendar(TFPobierzKursyWalut* owner, int back)
    : QWidget(owner)
{
    setObjectName(QStringLiteral("Kalendarz"));
    const QDate today = QDate::currentDate();
    m_lastMonth = QDate(today.year(), today.month(), 1);
    const QDate from = today.addDays(-back);
    const QDate first(from.year(), from.month(), 1);
    const int count = (m_lastMonth.year() - first.year()) * 12 + m_lastMonth.month() - first.month() + 1;
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* bar = new QHBoxLayout;
    PrevButton = new QToolButton(this);
    PrevButton->setObjectName(QStringLiteral("PrevButton"));
    PrevButton->setArrowType(Qt::LeftArrow);
    PrevButton->setAutoRepeat(true);
    NextButton = new QToolButton(this);
    NextButton->setObjectName(QStringLiteral("NextButton"));
    NextButton->setArrowType(Qt::RightArrow);
    NextButton->setAutoRepeat(true);
    bar->addWidget(PrevButton);
    bar->addStretch();
    bar->addWidget(NextButton);
    layout->addLayout(bar);
    auto* months = new QGridLayout;
    const int columns = std::min(count, 4);
    for (int i = 0; i < count; ++i) {
        auto* caption = new QLabel(this);
        caption->setAlignment(Qt::AlignCenter);
        auto* month = new TRateMonth(owner, this);
        auto* cell = new QVBoxLayout;
        cell->setSpacing(1);
        cell->addWidget(caption);
        cell->addWidget(month);
        months->addLayout(cell, i / columns, i % columns);
        m_captions.append(caption);
        m_months.append(month);
    }
    layout->addLayout(months);
    connect(PrevButton, &QToolButton::clicked, this, [this] { showFrom(m_first.addMonths(-1)); });
    connect(NextButton, &QToolButton::clicked, this, [this] { showFrom(m_first.addMonths(1)); });
    showFrom(first);
}

void TRateCalendar::showFrom(const QDate& first)
{
    const qsizetype count = m_months.size();
    const QDate earliest(1980, 12, 1);
    const QDate latest = m_lastMonth.addMonths(-int(count - 1));
    const QDate start = std::max(earliest, std::min(first, latest));
    if (start == m_first) return;
    m_first = start;
    const QLocale locale;
    for (qsizetype i = 0; i < count; ++i) {
        const QDate month = m_first.addMonths(int(i));
        m_captions[i]->setText(locale.standaloneMonthName(month.month()) + u' ' + QString::number(month.year()));
        m_months[i]->ShowMonth(month);
    }
    PrevButton->setEnabled(m_first > earliest);
    NextButton->setEnabled(m_first < latest);
    Q_EMIT MonthsChanged();
}

void TRateCalendar::ShowMonthOf(const QDate& day)
{
    showFrom(QDate(day.year(), day.month(), 1));
}

TRateMonth* TRateCalendar::Month(const QDate& day) const
{
    for (TRateMonth* month : m_months)
        if (month->FirstDay().year() == day.year() && month->FirstDay().month() == day.month()) return month;
    return nullptr;
}

void TRateCalendar::Redraw()
{
    for (TRateMonth* month : m_months) month->Redraw();
}

QDate TRateCalendar::FirstShown() const
{
    return m_first;
}

QDate TRateCalendar::LastShown() const
{
    return m_first.addMonths(int(m_months.size())).addDays(-1);
}

void TRateCalendar::Toggle(const QDate& day)
{
    if (!Selected.remove(day)) Selected.insert(day);
    Redraw();
    Q_EMIT SelectionChanged();
}

QList<TFPobierzKursyWalut::TDateRange> TRateCalendar::Blocks() const
{
    QList<QDate> days(Selected.cbegin(), Selected.cend());
    std::sort(days.begin(), days.end());
    QList<TFPobierzKursyWalut::TDateRange> blocks;
    for (const QDate& day : days) {
        if (!blocks.isEmpty() && blocks.last().stop.addDays(1) == day)
            blocks.last().stop = day;
        else
            blocks.append({day, day});
    }
    return blocks;
}

TFPobierzKursyWalut::TFPobierzKursyWalut(QWidget* owner, int bank)
    : TFFormatka(owner), m_bank(bank)
{
    setObjectName(QStringLiteral("FPobierzKursyWalut"));
    m_symbol = dormo::currencies::PobierzSymbolBanku(*DataM->BrowseConnection, bank);
    setWindowTitle(QStringLiteral("Pobieranie kursów walut [") + m_symbol + QStringLiteral("] ") +
                   dormo::currencies::PobierzNazweBanku(*DataM->BrowseConnection, bank));
    LabelName->setText(QStringLiteral("Pobieranie kursów walut"));
    LName->setText(m_symbol);
    auto* grid = new QGridLayout(Client);
    // The months from 279 days back to today, at once.
    Kalendarz = new TRateCalendar(this, 279);
    Lista = new QTableWidget(0, 2, Client);
    Lista->setObjectName(QStringLiteral("Lista"));
    Lista->setHorizontalHeaderLabels({QStringLiteral("Od dnia"), QStringLiteral("Do dnia")});
    Lista->horizontalHeader()->setStretchLastSection(true);
    Lista->setSelectionBehavior(QAbstractItemView::SelectRows);
    Lista->setEditTriggers(QAbstractItemView::NoEditTriggers);
    const auto button = [this](const char* name, const QString& caption, const QKeySequence& key = {}) {
        auto* b = new QPushButton(caption, Client);
        b->setObjectName(QLatin1String(name));
        if (!key.isEmpty()) b->setShortcut(key);
        return b;
    };
    PrzeniesZKalendarzaButton = button("PrzeniesZKalendarzaButton", QStringLiteral(">>"));
    PrzeniesDoKalendarzaButton = button("PrzeniesDoKalendarzaButton", QStringLiteral("<<"));
    UsunPrzedzialButton = button("UsunPrzedzialButton", QStringLiteral("&Usuń przedział dat"), QKeySequence(Qt::Key_Delete));
    PobierzButton = button("PobierzButton", QStringLiteral("&Pobierz kursy walut"), QKeySequence(Qt::CTRL | Qt::Key_P));
    ZaznaczBrakujaceButton = button("ZaznaczBrakujaceButton", QStringLiteral("Zaznacz brakujące"), QKeySequence(Qt::Key_F8));
    auto* middle = new QVBoxLayout;
    middle->addStretch();
    middle->addWidget(PrzeniesZKalendarzaButton);
    middle->addWidget(PrzeniesDoKalendarzaButton);
    middle->addStretch();
    grid->addWidget(Kalendarz, 0, 0);
    grid->addLayout(middle, 0, 1);
    grid->addWidget(Lista, 0, 2);
    auto* lower = new QHBoxLayout;
    lower->addWidget(ZaznaczBrakujaceButton);
    lower->addWidget(UsunPrzedzialButton);
    lower->addStretch();
    lower->addWidget(PobierzButton);
    grid->addLayout(lower, 1, 0, 1, 3);
    DzienInfoBox = new QFrame(Client);
    DzienInfoBox->setObjectName(QStringLiteral("DzienInfoBox"));
    DzienInfoBox->setFrameShape(QFrame::StyledPanel);
    DzienInfoText = new QLabel(DzienInfoBox);
    DzienInfoText->setObjectName(QStringLiteral("DzienInfoText"));
    (new QVBoxLayout(DzienInfoBox))->addWidget(DzienInfoText);
    // Its place is kept while it is hidden, so the dialog does not jump as the pointer moves.
    QSizePolicy keep = DzienInfoBox->sizePolicy();
    keep.setRetainSizeWhenHidden(true);
    DzienInfoBox->setSizePolicy(keep);
    DzienInfoText->setText(QStringLiteral("\n\n\n"));
    DzienInfoBox->hide();
    grid->addWidget(DzienInfoBox, 2, 0, 1, 3);

    const auto handle = [this](QPushButton* b, void (TFPobierzKursyWalut::*slot)()) {
        connect(b, &QPushButton::clicked, this, [this, slot] { RunHandler([this, slot] { (this->*slot)(); }); });
    };
    handle(PrzeniesZKalendarzaButton, &TFPobierzKursyWalut::PrzeniesZKalendarzaClick);
    handle(PrzeniesDoKalendarzaButton, &TFPobierzKursyWalut::PrzeniesDoKalendarzaClick);
    handle(UsunPrzedzialButton, &TFPobierzKursyWalut::UsunPrzedzialClick);
    handle(ZaznaczBrakujaceButton, &TFPobierzKursyWalut::ZaznaczBrakujaceClick);
    handle(PobierzButton, &TFPobierzKursyWalut::PobierzClick);
    connect(Kalendarz, &TRateCalendar::SelectionChanged, this, [this] { setButtons(); });
    connect(Lista, &QTableWidget::itemSelectionChanged, this, [this] { setButtons(); });
    connect(Kalendarz, &TRateCalendar::MonthsChanged, this, [this] { RunHandler([this] { WczytajStatusyDni(); }); });
    connect(Kalendarz, &TRateCalendar::DayHovered, this, [this](QDate day) { RunHandler([this, day] { showHint(day); }); });
    WczytajStatusyDni();
    setButtons();
    resize(1280, 700);
}

void TFPobierzKursyWalut::showHint(const QDate& day)
{
    DzienInfoBox->setVisible(day.isValid());
    if (!day.isValid() || day == m_lastHovered) return;
    DzienInfoText->setText(DayHint(day));
    m_lastHovered = day;
}

int TFPobierzKursyWalut::ExpectedCount()
{
    if (m_expected != 0) return m_expected;
    if (m_bank == 0)
        m_expected = dormo::currencies::IloscWalutObcych();
    else if (m_bank == -1)
        m_expected = 2 * DataM->BrowseConnection
                             ->Scalar(QStringLiteral("select count(*) from WALUTY where SYM_WALUTY not in ('PLN', 'EUR')"))
                             .toInt();
    return m_expected;
}

const TFPobierzKursyWalut::TStatusDnia& TFPobierzKursyWalut::Status(const QDate& day) const
{
    static const TStatusDnia none;
    if (!m_first.isValid() || day < m_first || day > m_last) return none;
    return m_statuses.at(int(m_first.daysTo(day)));
}

void TFPobierzKursyWalut::WczytajStatusyDni()
{
    TWaitCursor wait;
    m_first = Kalendarz->FirstShown();
    m_last = Kalendarz->LastShown();
    m_statuses = statusyDni(m_first, m_last);
    // The hint of the day under the pointer is rebuilt from the new statuses at the next move.
    m_lastHovered = QDate();
    Kalendarz->Redraw();
}

QVector<TFPobierzKursyWalut::TStatusDnia> TFPobierzKursyWalut::statusyDni(const QDate& first, const QDate& last)
{
    QVector<TStatusDnia> statuses(int(first.daysTo(last)) + 1);
    TADOConnection& connection = *DataM->BrowseConnection;
    // Rates of the bank per day, without those computed from the inverse relation.
    const auto rows = connection.Query(
        QStringLiteral("select substr(D.DATA_KURSU, 1, 10), K.SYMBOL_ZRODLOWEJ, K.SYMBOL_DOCELOWEJ from V_KURS_WALUTY K "
                       "inner join V_DATA_KURSU D on D.ID = K.ID_DATY_KURSU where D.ID_BANKU = :bank and "
                       "D.DATA_KURSU >= :od and D.DATA_KURSU < :do and coalesce(K.PRZEZ_ODWROTNOSC, 0) = 0 "
                       "order by 1, 2, 3"),
        {{QStringLiteral("bank"), m_bank},
         {QStringLiteral("od"), first.toString(Qt::ISODate)},
         {QStringLiteral("do"), last.addDays(1).toString(Qt::ISODate)}});
    for (; rows && !rows->AtEnd(); rows->Next()) {
        const QDate day = QDate::fromString(rows->Value(0).toString(), Qt::ISODate);
        if (!day.isValid() || day < first || day > last) continue;
        TStatusDnia& status = statuses[int(first.daysTo(day))];
        ++status.rates;
        if (!status.currencies.isEmpty()) status.currencies += QStringLiteral(", ");
        status.currencies += rows->Value(1).toString().trimmed() + QStringLiteral("->") + rows->Value(2).toString().trimmed();
    }
    const QSet<QDate> off = dormo::database::DaysOff(connection, first, last);
    for (QDate day = first; day <= last; day = day.addDays(1)) {
        TStatusDnia& status = statuses[int(first.daysTo(day))];
        status.weekend = day.dayOfWeek() >= 6;
        status.dayOff = status.weekend || off.contains(day);
    }
    return statuses;
}

QString TFPobierzKursyWalut::DayHint(const QDate& day)
{
    const TStatusDnia& status = Status(day);
    return QStringLiteral("Dane o kursach na dzień %1\nWaluty: %2\nIlość kursów walut %3 z %4\nDzień wolny: %5, weekend: %6.")
        .arg(shortDate(day), status.currencies.isEmpty() ? QStringLiteral("-brak-") : status.currencies)
        .arg(status.rates)
        .arg(ExpectedCount())
        .arg(status.dayOff ? QStringLiteral("Tak") : QStringLiteral("Nie"),
             status.weekend ? QStringLiteral("Tak") : QStringLiteral("Nie"));
}

QList<TFPobierzKursyWalut::TDateRange> TFPobierzKursyWalut::Ranges() const
{
    QList<TDateRange> ranges;
    for (int row = 0; row < Lista->rowCount(); ++row)
        ranges.append({Lista->item(row, 0)->data(Qt::UserRole).toDate(), Lista->item(row, 1)->data(Qt::UserRole).toDate()});
    return ranges;
}

void TFPobierzKursyWalut::addRange(const TDateRange& range)
{
    const int row = Lista->rowCount();
    Lista->insertRow(row);
    for (const auto& [column, day] : {std::pair{0, range.start}, std::pair{1, range.stop}}) {
        auto* item = new QTableWidgetItem(shortDate(day));
        item->setData(Qt::UserRole, day);
        Lista->setItem(row, column, item);
    }
}

void TFPobierzKursyWalut::setButtons()
{
    const bool selection = !Kalendarz->Selected.isEmpty();
    const bool rows = Lista->rowCount() > 0;
    PrzeniesZKalendarzaButton->setEnabled(selection);
    PrzeniesDoKalendarzaButton->setEnabled(rows);
    UsunPrzedzialButton->setEnabled(rows && Lista->currentRow() >= 0);
    PobierzButton->setEnabled(selection || rows);
}

void TFPobierzKursyWalut::PrzeniesZKalendarzaClick()
{
    for (const TDateRange& range : Kalendarz->Blocks()) addRange(range);
    Kalendarz->Selected.clear();
    Kalendarz->Redraw();
    setButtons();
}

void TFPobierzKursyWalut::PrzeniesDoKalendarzaClick()
{
    for (const TDateRange& range : Ranges())
        for (QDate day = range.start; day <= range.stop; day = day.addDays(1)) Kalendarz->Selected.insert(day);
    Lista->setRowCount(0);
    if (!Kalendarz->Selected.isEmpty()) {
        const QDate first = *std::min_element(Kalendarz->Selected.cbegin(), Kalendarz->Selected.cend());
        Kalendarz->ShowMonthOf(first);
    }
    Kalendarz->Redraw();
    setButtons();
}

void TFPobierzKursyWalut::UsunPrzedzialClick()
{
    if (Lista->currentRow() >= 0) Lista->removeRow(Lista->currentRow());
    setButtons();
}

void TFPobierzKursyWalut::ZaznaczBrakujaceClick()
{
    // From the first day shown up to today, also past the months shown (the user may have paged
    // back); never a day to come: it cannot have rates yet.
    TWaitCursor wait;
    const QDate stop = QDate::currentDate();
    const QVector<TStatusDnia> statuses = m_first <= stop ? statusyDni(m_first, stop) : QVector<TStatusDnia>();
    for (QDate day = m_first; day <= stop; day = day.addDays(1)) {
        const TStatusDnia& status = statuses.at(int(m_first.daysTo(day)));
        if (!status.dayOff && status.rates < ExpectedCount())
            Kalendarz->Selected.insert(day);
        else
            Kalendarz->Selected.remove(day);
    }
    Kalendarz->Redraw();
    setButtons();
}

void TFPobierzKursyWalut::PobierzClick()
{
    if (!Kalendarz->Selected.isEmpty() && Lista->rowCount() == 0) PrzeniesZKalendarzaClick();
    if (Lista->rowCount() == 0) {
        MsgBoxAlert(QStringLiteral("Nie wskazano żadnych dat, dla których miałyby być pobrane kursy walut."));
        return;
    }
    if (dormo::currencies::IloscWalutObcych() == 0) {
        MsgBoxAlert(QStringLiteral("W kartotece walut muszą istnieć zapisy! Pobieranie kursów walut bazuje na walutach "
                                   "zdefiniowanych w kartotece."));
        return;
    }
    if (!MsgBoxYesNo(QStringLiteral("Istniejące kursy walut w podanym okresie zostaną usunięte.\nCzy kontynuować pobieranie "
                                    "danych?")))
        return;
    qint64 missing = 0;
    qint64 downloaded = 0;
    QList<TDateRange> kept;
    const QList<TDateRange> ranges = Ranges();
    try {
        for (int i = 0; i < ranges.size(); ++i) {
            const TDateRange& range = ranges.at(i);
            QString message;
            const int code = dormo::currencies::ImportujKursyWalut(m_bank, range.start, range.stop, message);
            if (code == 3) throw Exception(QStringLiteral("Procedura pobierająca kursy walut zwróciła błąd!\n") + message);
            if (code == 2) {
                missing += range.start.daysTo(range.stop) + 1;
                kept.append(range);
            } else {
                downloaded += range.start.daysTo(range.stop) + 1;
            }
        }
    } catch (const EAbort& e) {
        MsgBox(e.Message, QStringLiteral("Informacja"), MB_ICONINFORMATION);
        setButtons();
        return;
    } catch (const Exception& e) {
        MsgBoxStop(QStringLiteral("Wystąpił błąd: ") + e.Message);
        setButtons();
        return;
    }
    Lista->setRowCount(0);
    for (const TDateRange& range : kept) addRange(range);
    WczytajStatusyDni();
    setButtons();
    DataM->RefreshBrowsers(true, {dormo::currencies::RateDaysKind});
    if (missing == 0 && downloaded > 0)
        MsgBox(QStringLiteral("Pobrano kursy walut banku ") + m_symbol + QStringLiteral(" dla wskazanego okresu."),
               QStringLiteral("Informacja"), MB_ICONINFORMATION);
    else if (missing > 0 && downloaded == 0)
        MsgBoxAlert(QStringLiteral("Za wskazany okres brak danych o kursach walut banku ") + m_symbol + u'!');
    else if (missing > 0)
        MsgBoxAlert(QStringLiteral("Pobrano część danych o kursach walut banku ") + m_symbol +
                    QStringLiteral(" a okresy w których ich brakuje pozostały na liście!"));
    else
        MsgBoxAlert(QStringLiteral("Nic nie pobrano!"));
}

#include "moc_PobierzKursyWalutOkres.cpp"

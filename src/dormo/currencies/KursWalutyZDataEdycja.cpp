#include "dormo/currencies/KursWalutyZDataEdycja.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QDateTimeEdit>
#include <QEvent>
#include <QLabel>
#include <QLocale>
#include <QTextCharFormat>

#include "dormo/core/Data.h"
#include "dormo/core/Globals.h"
#include "dormo/currencies/RateLookup.h"
#include "dormo/framework/CalendarPopup.h"
#include "dormo/vatregisters/VatLineRules.h"
#include "platform/base/MsgBox.h"
#include "dormo/core/Scoped.h"
#include "platform/db/ADOCommand.h"
#include "platform/db/ADOConnection.h"
#include "platform/editpack/PBNumEdit.h"
#include "platform/tools/OpcjeSystemowe.h"
#include "platform/vcl/DisplayFormat.h"

using dormo::vat::Hold;

namespace {

// How far back the previous working day is looked for.
constexpr int kWorkingDayLookBack = 7;
const QColor kNoRateColor(255, 170, 170);
const QColor kSeveralTablesColor(250, 250, 180);

} // namespace

std::function<void(int bank, const QDate& day)> TKursWalutyZDataEdycja::PobierzKursyNaDzien;

TKursWalutyZDataEdycja::TKursWalutyZDataEdycja(QWidget* parent) : TKursWalutyEdycja(parent)
{
    setObjectName(QStringLiteral("KursWalutyZDataEdycja"));
    resize(420, 23);
    ZDniaLabel = new QLabel(QStringLiteral("z dnia"), this);
    ZDniaLabel->setObjectName(QStringLiteral("ZDniaLabel"));
    ZDniaLabel->setGeometry(232, 3, 36, 17);
    DataEdit = new QDateTimeEdit(this);
    DataEdit->setObjectName(QStringLiteral("DataEdit"));
    DataEdit->setCalendarPopup(true);
    DataEdit->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    DataEdit->setDateTime(QDateTime(QDate::currentDate(), QTime(0, 0)));
    DataEdit->setGeometry(270, 1, 110, 21);
    KursZKartotekiCheckBox = new QCheckBox(this);
    KursZKartotekiCheckBox->setObjectName(QStringLiteral("KursZKartotekiCheckBox"));
    KursZKartotekiCheckBox->setEnabled(false);
    KursZKartotekiCheckBox->setGeometry(384, 3, 18, 17);
    connect(DataEdit, &QDateTimeEdit::dateTimeChanged, this, &TKursWalutyZDataEdycja::DataEditChange);
    HookCalendarWhenMade(DataEdit, [this](QCalendarWidget* calendar) {
        calendar->installEventFilter(this);
        connect(calendar, &QCalendarWidget::currentPageChanged, this, [this] { MarkRateDays(); });
    });
    setAutoFillBackground(true);
    UpdateState();
}

TKursWalutyZDataEdycja::~TKursWalutyZDataEdycja()
{
    DataEdit->disconnect(this);
}

TADOConnection& TKursWalutyZDataEdycja::connection() const
{
    if (Connection) return *Connection;
    return *DataM->EditConnection;
}

void TKursWalutyZDataEdycja::ResetRate(bool setDefaults)
{
    m_status &= ~(StatusNoRate | StatusSeveralTables);
    TKursWalutyEdycja::ResetRate(setDefaults);
}

void TKursWalutyZDataEdycja::SetCurrency(const QString& symbol)
{
    const bool changed = symbol != m_symbol;
    TKursWalutyEdycja::SetCurrency(symbol);
    if (m_automaticLookup && changed && isCurrencyForeign()) LookupRate();
}

QWidget* TKursWalutyZDataEdycja::FocusableControl()
{
    for (QWidget* control : {static_cast<QWidget*>(WartoscEdit), static_cast<QWidget*>(PrzelicznikEdit),
                             static_cast<QWidget*>(DataEdit)})
        if (control->isVisible() && control->isEnabled()) return control;
    return nullptr;
}

void TKursWalutyZDataEdycja::Init()
{
    TKursWalutyEdycja::Init();
    m_automaticLookup = true;
    MarkRateDays();
}

void TKursWalutyZDataEdycja::SetRateDate(const QDateTime& moment)
{
    if (moment == DataEdit->dateTime()) return;
    ResetRate(false);
    {
        const auto programmatic = Hold(m_programmaticChange, true);
        DataEdit->setDateTime(moment); // runs DataEditChange
    }
    UpdateState();
}

QDateTime TKursWalutyZDataEdycja::GetRateDate() const
{
    return DataEdit->dateTime();
}

void TKursWalutyZDataEdycja::SetDateLock(bool automaticLookup)
{
    m_automaticLookup = automaticLookup;
}

void TKursWalutyZDataEdycja::SetCheckMode(int status)
{
    m_status = status & (StatusNoRate | StatusSeveralTables | StatusSetByUser);
    UpdateState();
}

std::optional<QDate> TKursWalutyZDataEdycja::PreviousWorkingDay(const QDate& documentDate) const
{
    // The last working day before the document's date: the day before it, or the last working
    // day before that one.
    const auto rows = connection().ExecProc(QStringLiteral("KP_PoprzedniPracujacy"),
                                            {documentDate.addDays(-1), kWorkingDayLookBack});
    if (!rows || rows->AtEnd()) return std::nullopt;
    const QDate day = QDate::fromString(rows->Value(0).toString().left(10), Qt::ISODate);
    if (!day.isValid()) return std::nullopt;
    return day;
}

bool TKursWalutyZDataEdycja::SetPreviousWorkingDay(const QDate& documentDate)
{
    const std::optional<QDate> day = PreviousWorkingDay(documentDate);
    if (!day) return false;
    SetRateDate(QDateTime(*day, QTime(0, 0)));
    return true;
}

void TKursWalutyZDataEdycja::LookupRate()
{
    if (!isCurrencyForeign()) return;
    TWaitCursor wait;
    bool downloadOnce = PobierzKursyNaDzien &&
                        TOpcjeSystemowe::OdczytajOpcje(QStringLiteral("PobierajKursyWalutZNBPAutomatycznie"), 0,
                                                       TOpcjeSystemowe::KindNumber, TOpcjeSystemowe::ScopeProgram, 0, 0)
                                .toInt() != 0;
    for (;;) {
        ResetRate(true);
        const dormo::currencies::RateOfDay found =
            dormo::currencies::LookupRateOfDay(connection(), m_bankId, m_symbol, GetRateDate().date());
        if (found.Found) {
            if (found.Moment != GetRateDate()) SetRateDate(found.Moment);
            if (found.Rate != GetRate()) SetRate(found.Rate);
            if (found.Multiplier != GetMultiplier()) SetMultiplier(found.Multiplier);
            if (found.Tables > 1) m_status |= StatusSeveralTables;
        } else {
            m_status |= StatusNoRate;
        }
        m_status &= ~StatusSetByUser;
        if (!downloadOnce || found.Found) break;
        downloadOnce = false;
        PobierzKursyNaDzien(m_bankId, GetRateDate().date());
    }
    UpdateState();
}

bool TKursWalutyZDataEdycja::IsRateInTable()
{
    if (!isCurrencyForeign()) return false;
    TWaitCursor wait;
    return dormo::currencies::IsRateInTables(connection(), m_bankId, m_symbol, GetRateDate().date(), GetRate(),
                                             GetMultiplier());
}

QString TKursWalutyZDataEdycja::GetBankName()
{
    if (m_bankName == u"0") {
        const QVariant name = connection().Scalar(QStringLiteral("select NAZWA from V_BANK where ID_BANKU = :bank"),
                                                  {{QStringLiteral("bank"), m_bankId}});
        if (!name.isNull()) m_bankName = name.toString();
    }
    return m_bankName;
}

void TKursWalutyZDataEdycja::DataEditChange()
{
    if (!m_dateChangeGuard && (DataEdit->hasFocus() || m_programmaticChange)) {
        const auto guard = Hold(m_dateChangeGuard, true);
        if (m_automaticLookup) {
            LookupRate();
        } else {
            ResetRate(false);
            m_status |= StatusSetByUser;
        }
    }
    UpdateState();
    if (const QCalendarWidget* calendar = MadeCalendar(DataEdit); calendar && calendar->isVisible()) MarkRateDays();
    if (OnDateChange) OnDateChange(DataEdit);
}

void TKursWalutyZDataEdycja::DataEditDropDown()
{
    MarkRateDays();
}

bool TKursWalutyZDataEdycja::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Show && watched == MadeCalendar(DataEdit)) DataEditDropDown();
    return TKursWalutyEdycja::eventFilter(watched, event);
}

void TKursWalutyZDataEdycja::MarkRateDays()
{
    // A calendar not made yet has no marks; its first drop-down marks the month it shows.
    QCalendarWidget* calendar = MadeCalendar(DataEdit);
    if (!calendar) return;
    // Bold marks of the previous page go first.
    for (const QDate& day : std::as_const(m_marked))
        calendar->setDateTextFormat(day, QTextCharFormat());
    m_marked.clear();
    if (!isCurrencyForeign()) return;
    const QDate first(calendar->yearShown(), calendar->monthShown(), 1);
    const QDate last = first.addMonths(1).addDays(-1);
    TWaitCursor wait;
    const std::vector<quint32> masks =
        dormo::currencies::ReadRateDayMasks(connection(), m_bankId, m_symbol, first, last);
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    for (int day = 1; !masks.empty() && day <= last.day(); ++day) {
        if (!(masks[0] & (quint32(1) << (day - 1)))) continue;
        const QDate marked(first.year(), first.month(), day);
        calendar->setDateTextFormat(marked, bold);
        m_marked << marked;
    }
}

QColor TKursWalutyZDataEdycja::FrameColor() const
{
    return palette().color(QPalette::Window);
}

void TKursWalutyZDataEdycja::setFrameColor(const QColor& color)
{
    if (FrameColor() == color) return;
    QPalette colours = palette();
    colours.setColor(QPalette::Window, color);
    setPalette(colours);
}

void TKursWalutyZDataEdycja::UpdateState()
{
    TKursWalutyEdycja::UpdateState();
    // Called by the base constructor before the date controls exist.
    if (!DataEdit) return;
    const bool active = isEnabled() && isCurrencyForeign();
    setEnabledIfDiffers(ZDniaLabel, active);
    setEnabledIfDiffers(DataEdit, active);
    if (isEnabled()) KursZKartotekiCheckBox->setChecked(active && IsRateInTable());
    updateToolTip();
}

void TKursWalutyZDataEdycja::updateToolTip()
{
    if (!m_tipCreated && parentWidget()) {
        m_tipCreated = true;
        m_checkTip = QStringLiteral("Wskazuje czy kurs jest zgodny z kartoteką kursów walut dla banku ") + GetBankName();
        KursZKartotekiCheckBox->setToolTip(m_checkTip);
    }
    // The day and time are written out only for the tips that show them.
    const auto day = [this] { return DisplayDate(GetRateDate().date()); };
    const auto time = [this] { return GetRateDate().toString(QStringLiteral("HH:mm:ss")); };
    QString text;
    QString icon;
    QColor colour;
    if (m_status & StatusNoRate) {
        icon = QStringLiteral("error");
        text = QStringLiteral("W kartotece kursów walut dla banku ") + GetBankName() +
               QStringLiteral(" brakuje kursu dla waluty ") + m_symbol + QStringLiteral(" na dzień ") + day() +
               QStringLiteral(".");
        colour = kNoRateColor;
    } else if (m_status & StatusSeveralTables) {
        icon = QStringLiteral("warning");
        // Of the tables of the day the latest is taken.
        text = QStringLiteral("Dla waluty ") + m_symbol + QStringLiteral(", w dniu ") + day() +
               QStringLiteral(", dla banku ") + GetBankName() +
               QStringLiteral(", wybrano z kartoteki kursów najnowszy kurs z ") + time() + QStringLiteral(".");
        colour = kSeveralTablesColor;
    } else {
        icon = QStringLiteral("information");
        if (isCurrencyForeign() && TAktualnaFirma::Wczytana != 0) {
            const bool byUser = m_status & StatusSetByUser;
            text = QStringLiteral("Wartość kursu waluty ") + m_symbol + QStringLiteral(" ustalona") +
                   (byUser ? QStringLiteral(" przez użytkownika") : QString()) + QStringLiteral(" na dzień ") + day() +
                   (byUser ? QString() : QStringLiteral(" ") + time()) + QStringLiteral(".");
        }
        if (QWidget* form = window(); form && form != this) colour = form->palette().color(QPalette::Window);
    }
    if (colour.isValid()) setFrameColor(colour);
    if (!m_tipCreated) return;
    // The embedding frame names the kind after the frame was made.
    m_tipTitle = QStringLiteral("Kurs waluty ") + GetKindCaption();
    m_tipIcon = icon;
    m_tipText = text;
    const QString shown = text.isEmpty() ? QString() : m_tipTitle + QStringLiteral("\n") + text;
    for (QWidget* control : {static_cast<QWidget*>(this), static_cast<QWidget*>(WartoscEdit),
                             static_cast<QWidget*>(PrzelicznikEdit), static_cast<QWidget*>(DataEdit)})
        // A tip set again is sent to the control anew: set only one that changed.
        if (control->toolTip() != shown)
            control->setToolTip(shown);
}

bool TKursWalutyZDataEdycja::OfferToStoreRate()
{
    if (GetRate() == 0 || GetMultiplier() < 1 || !(m_status & StatusSetByUser) || !isCurrencyForeign() ||
        IsRateInTable())
        return false;
    const QString rate = QLocale(QLocale::Polish, QLocale::Poland).toString(GetRate(), 'g', 15);
    const QDate day = GetRateDate().date();
    if (!MsgBoxYesNo(QStringLiteral("Kurs waluty ") + rate + QStringLiteral(" PLN za ") + QString::number(GetMultiplier()) +
                     QStringLiteral(" ") + m_symbol + QStringLiteral(" na dzień ") + DisplayDate(day) +
                     QStringLiteral(" nie istnieje w kartotece kursów dla banku ") + GetBankName() +
                     QStringLiteral("!\nCzy dokonać takiego wpisu do kartoteki kursów?")))
        return false;
    {
        TWaitCursor wait;
        connection().ExecProc(QStringLiteral("KP_DodajKursWaluty"),
                              {m_bankId, day, m_symbol, QVariant(), QVariant(), GetRate(), GetMultiplier()});
    }
    if (DataM) DataM->RefreshBrowsers(true, {dormo::currencies::RateDaysKind});
    UpdateState();
    return true;
}

#include "moc_KursWalutyZDataEdycja.cpp"

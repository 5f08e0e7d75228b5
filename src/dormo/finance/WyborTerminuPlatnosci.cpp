#include "dormo/finance/WyborTerminuPlatnosci.h"

#include <cmath>

#include <QCalendarWidget>
#include <QDateEdit>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QScopeGuard>

#include "dormo/framework/CalendarPopup.h"
#include "platform/editpack/PBNumEdit.h"
#include "platform/vcl/DisplayFormat.h"

TWyborTerminuPlatnosci::TWyborTerminuPlatnosci(QWidget* owner)
    : QWidget(owner)
{
    setObjectName(QStringLiteral("WyborTerminuPlatnosci"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    GrupaPlatnosci = new QGroupBox(QStringLiteral(" Płatności "), this);
    GrupaPlatnosci->setObjectName(QStringLiteral("GrupaPlatnosci"));
    outer->addWidget(GrupaPlatnosci, 0, Qt::AlignTop);
    m_row = new QHBoxLayout(GrupaPlatnosci);
    m_row->setContentsMargins(6, 2, 6, 2);

    TerminPlatnosciLabel = new QLabel(QStringLiteral("Termin płatności"), GrupaPlatnosci);
    TerminPlatnosciLabel->setObjectName(QStringLiteral("TerminPlatnosciLabel"));
    DniDoZaplatyEdit = new TPBNumEdit(GrupaPlatnosci);
    DniDoZaplatyEdit->setObjectName(QStringLiteral("DniDoZaplatyEdit"));
    DniDoZaplatyEdit->SetDecimals(0);
    DniDoZaplatyEdit->setMaximumWidth(60);
    TerminPlatnosciLabel->setBuddy(DniDoZaplatyEdit);
    DniOdLabel = new QLabel(QStringLiteral("dni od 99.99.9999"), GrupaPlatnosci);
    DniOdLabel->setObjectName(QStringLiteral("DniOdLabel"));
    UplywaDniaLabel = new QLabel(QStringLiteral("Upływa dnia"), GrupaPlatnosci);
    UplywaDniaLabel->setObjectName(QStringLiteral("UplywaDniaLabel"));
    DataPlatnosciEdit = new QDateEdit(GrupaPlatnosci);
    DataPlatnosciEdit->setObjectName(QStringLiteral("DataPlatnosciEdit"));
    DataPlatnosciEdit->setCalendarPopup(true);
    DataPlatnosciEdit->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    UplywaDniaLabel->setBuddy(DataPlatnosciEdit);
    // Shown in the place of the label and the picker while the term is 0 days.
    ZaplaconoPanel = new QLabel(QStringLiteral("Zapłacono przy odbiorze"), GrupaPlatnosci);
    ZaplaconoPanel->setObjectName(QStringLiteral("ZaplaconoPanel"));
    ZaplaconoPanel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    ZaplaconoPanel->setAlignment(Qt::AlignCenter);
    ZaplaconoPanel->setAutoFillBackground(true);
    ZaplaconoPanel->setStyleSheet(QStringLiteral("background: #f4f4f4; color: black; font-family: Arial;"));
    ZaplaconoPanel->setVisible(false);

    m_row->addWidget(TerminPlatnosciLabel);
    m_row->addWidget(DniDoZaplatyEdit);
    m_row->addWidget(DniOdLabel);
    m_row->addSpacing(12);
    m_row->addWidget(UplywaDniaLabel);
    m_row->addWidget(DataPlatnosciEdit);
    m_row->addWidget(ZaplaconoPanel);
    m_row->addStretch();

    connect(DniDoZaplatyEdit, &TPBNumEdit::ValueChanged, this, [this] { DniDoZaplatyEditChange(); });
    connect(DataPlatnosciEdit, &QDateEdit::dateChanged, this, [this] { DataPlatnosciEditChange(); });
    HookCalendarWhenMade(DataPlatnosciEdit, [this](QCalendarWidget* calendar) { calendar->installEventFilter(this); });
    UpdateControls();
}

void TWyborTerminuPlatnosci::SetDaysToPay(int days)
{
    if (GetDaysToPay() == days && DniDoZaplatyEdit->Value() == days)
        return;
    DniDoZaplatyEdit->SetValue(days);
}

int TWyborTerminuPlatnosci::GetDaysToPay() const
{
    return int(std::trunc(DniDoZaplatyEdit->Value()));
}

void TWyborTerminuPlatnosci::SetPaymentDate(const TDateTime& date)
{
    if (DataPlatnosciEdit->date() == date.Date())
        return;
    DataPlatnosciEdit->setDate(date.Date());
}

TDateTime TWyborTerminuPlatnosci::GetPaymentDate() const
{
    return TDateTime(DataPlatnosciEdit->date());
}

void TWyborTerminuPlatnosci::SetBaseDate(const TDateTime& date)
{
    if (date == m_baseDate)
        return;
    m_baseDate = date;
    DniOdLabel->setText(QStringLiteral("dni od ") + DisplayDate(date.Date()));
    if (AutoRecompute)
        WithoutRecompute([this] { applyCandidate(); });
    UpdateControls();
    NotifyTermChange(this);
}

void TWyborTerminuPlatnosci::applyCandidate()
{
    const TDateTime candidate = m_baseDate + double(GetDaysToPay());
    if (candidate.Date() >= DataPlatnosciEdit->minimumDate() && candidate != TDateTime())
        SetPaymentDate(candidate);
}

void TWyborTerminuPlatnosci::DniDoZaplatyEditChange()
{
    if (DniDoZaplatyEdit->Value() > MaxDays) {
        // The edit takes no more than the longest term; the reduced value comes back here.
        DniDoZaplatyEdit->SetValue(MaxDays);
        return;
    }
    if (AutoRecompute)
        WithoutRecompute([this] { applyCandidate(); });
    UpdateControls();
    NotifyTermChange(DniDoZaplatyEdit);
}

void TWyborTerminuPlatnosci::DataPlatnosciEditChange()
{
    if (AutoRecompute) {
        WithoutRecompute([this] {
            // Whole days between the dates, truncated toward zero.
            SetDaysToPay(int(std::trunc(GetPaymentDate() - m_baseDate)));
        });
    }
    UpdateControls();
    NotifyTermChange(DataPlatnosciEdit);
}

void TWyborTerminuPlatnosci::WithoutRecompute(const std::function<void()>& step)
{
    const auto restore = qScopeGuard([this, previous = AutoRecompute] { AutoRecompute = previous; });
    AutoRecompute = false;
    step();
}

void TWyborTerminuPlatnosci::NotifyTermChange(QObject* sender)
{
    if (OnTerminChange)
        OnTerminChange(sender);
}

bool TWyborTerminuPlatnosci::CalendarDroppedDown() const
{
    const QCalendarWidget* calendar = MadeCalendar(DataPlatnosciEdit);
    return calendar && calendar->isVisible();
}

void TWyborTerminuPlatnosci::UpdateControls()
{
    const bool enabled = isEnabled();
    DniDoZaplatyEdit->setEnabled(enabled);
    const bool picker = GetDaysToPay() > 0 || CalendarDroppedDown();
    DataPlatnosciEdit->setVisible(picker);
    DataPlatnosciEdit->setEnabled(enabled && picker);
    UplywaDniaLabel->setVisible(picker);
    ZaplaconoPanel->setVisible(!picker);
}

QWidget* TWyborTerminuPlatnosci::FocusableControl()
{
    const auto focusable = [](QWidget* control) { return control->isEnabled() && !control->isHidden(); };
    if (focusable(DniDoZaplatyEdit))
        return DniDoZaplatyEdit;
    if (focusable(DataPlatnosciEdit))
        return DataPlatnosciEdit;
    return nullptr;
}

void TWyborTerminuPlatnosci::Reset()
{
    SetDaysToPay(0);
}

bool TWyborTerminuPlatnosci::Focused() const
{
    return hasFocus() || DniDoZaplatyEdit->hasFocus() || DataPlatnosciEdit->hasFocus();
}

void TWyborTerminuPlatnosci::DataPlatnosciEditCloseUp()
{
    UpdateControls();
}

bool TWyborTerminuPlatnosci::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Hide && watched == MadeCalendar(DataPlatnosciEdit))
        DataPlatnosciEditCloseUp();
    return QWidget::eventFilter(watched, event);
}

void TWyborTerminuPlatnosci::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::EnabledChange)
        UpdateControls();
}

#include "moc_WyborTerminuPlatnosci.cpp"

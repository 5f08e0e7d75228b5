#include "dormo/whitelist/StatusIkony.h"

#include <QAction>
#include <QApplication>
#include <QGuiApplication>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QResizeEvent>
#include <QToolButton>
#include <QToolTip>

#include <utility>

#include "dormo/core/Application.h"
#include "dormo/core/Data.h"
#include "dormo/framework/FormatkaEdit.h"
#include "dormo/whitelist/HistoriaWeryfikacji.h"
#include "dormo/whitelist/WPVAT.h"
#include "platform/base/Walidator.h"
#include "platform/db/ADOConnection.h"

namespace {

QPixmap statusIkonyPicture(const QColor& fill, const QString& mark)
{
    QPixmap picture(16, 16);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(fill.darker(140));
    painter.setBrush(fill);
    painter.drawEllipse(QRectF(1, 1, 14, 14));
    painter.setPen(Qt::white);
    QFont font = painter.font();
    font.setPixelSize(11);
    font.setBold(true);
    painter.setFont(font);
    painter.drawText(QRect(0, 0, 16, 16), Qt::AlignCenter, mark);
    return picture;
}

} // namespace

const TPictureList& WPVATStatusPictures()
{
    static const TPictureList pictures = TPictureList::Later([] {
        return QList<QPixmap>{
            statusIkonyPicture(QColor(150, 150, 150), QStringLiteral("?")),
            statusIkonyPicture(QColor(230, 150, 0), QStringLiteral("Z")),
            statusIkonyPicture(QColor(40, 160, 40), QStringLiteral("✓")),
            statusIkonyPicture(QColor(200, 40, 40), QStringLiteral("✗")),
            statusIkonyPicture(QColor(200, 180, 0), QStringLiteral("!")),
            statusIkonyPicture(QColor(205, 205, 205), QStringLiteral("–")),
        };
    });
    return pictures;
}

TWPVATIkona::TWPVATIkona(QWidget* parent, const QString& tooltipTitle)
    : QFrame(parent)
    , m_tooltipTitle(tooltipTitle)
{
    setFixedSize(20, 20);
    BackPanel = new QWidget(this);
    BackPanel->setObjectName(QStringLiteral("BackPanel"));
    BackPanel->setGeometry(0, 0, 20, 20);
    CheckButton = new QToolButton(BackPanel);
    CheckButton->setObjectName(QStringLiteral("CheckButton"));
    CheckButton->setAutoRaise(true);
    CheckButton->setGeometry(0, 0, 20, 20);
    CheckButton->setIconSize(QSize(16, 16));
    CheckButton->setContextMenuPolicy(Qt::CustomContextMenu);
    PopupMenu = new QMenu(this);
    PopupMenu->setObjectName(QStringLiteral("PopupMenu"));
    WeryfikujMenuItem = PopupMenu->addAction(WPVATStatusPictures().value(2), QStringLiteral("Weryfikuj online"));
    WeryfikujMenuItem->setObjectName(QStringLiteral("WeryfikujMenuItem"));
    HistoriaMenuItem = PopupMenu->addAction(WPVATStatusPictures().value(0), QStringLiteral("Historia weryfikacji"));
    HistoriaMenuItem->setObjectName(QStringLiteral("HistoriaMenuItem"));
    connect(CheckButton, &QToolButton::clicked, this, [this] { Verify(); });
    connect(WeryfikujMenuItem, &QAction::triggered, this, [this] { Verify(); });
    connect(HistoriaMenuItem, &QAction::triggered, this, [this] {
        try {
            OpenHistory();
        } catch (...) {
            HandleApplicationException(this, std::current_exception());
        }
    });
    connect(CheckButton, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { PopupMenu->popup(CheckButton->mapToGlobal(at)); });
}

void TWPVATIkona::resizeEvent(QResizeEvent* event)
{
    QFrame::resizeEvent(event);
    BackPanel->setGeometry(rect());
    CheckButton->move((width() - CheckButton->width()) / 2, (height() - CheckButton->height()) / 2);
}

void TWPVATIkona::SetDate(const QDate& date)
{
    if (date == m_checkDate)
        return;
    m_checkDate = date;
    MarkStale();
    UpdateView();
}

void TWPVATIkona::SetStatus(int status)
{
    const bool cleared = ClearFlags();
    if (status == m_status && !cleared)
        return;
    m_status = status;
    UpdateView();
}

bool TWPVATIkona::ClearFlags()
{
    return std::exchange(m_stale, false);
}

void TWPVATIkona::SetStale(bool stale)
{
    if (stale == m_stale)
        return;
    if (stale)
        MarkStale();
    else
        ClearFlags();
    UpdateView();
}

void TWPVATIkona::MarkStale()
{
    m_stale = true;
    m_status = 246;
}

TADOConnection* TWPVATIkona::CheckConnection() const
{
    if (auto* form = qobject_cast<TFFormatkaEdit*>(window()); form && form->Connection())
        return form->Connection();
    return DataM ? DataM->BrowseConnection : nullptr;
}

void TWPVATIkona::UpdateView()
{
    CheckButton->setEnabled(CanCheck());
    WeryfikujMenuItem->setEnabled(CheckButton->isEnabled());
    HistoriaMenuItem->setEnabled(CheckButton->isEnabled());
    Describe(m_picture, m_tooltipText, m_tooltipIcon);
    CheckButton->setIcon(WPVATStatusPictures().value(m_picture));
    const QString tip = QStringLiteral("<b>") + m_tooltipTitle.toHtmlEscaped() + QStringLiteral("</b><br>") +
                        m_tooltipText.toHtmlEscaped();
    BackPanel->setToolTip(tip);
    CheckButton->setToolTip(tip);
}

void TWPVATIkona::Verify()
{
    try {
        if (OnBeforeCheck)
            OnBeforeCheck(*this);
    } catch (...) {
        HandleApplicationException(this, std::current_exception());
        return;
    }
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    SetStale(true);
    CheckButton->setDown(true);
    bool checked = false;
    std::exception_ptr failure;
    try {
        if (CanCheck()) {
            TVelmoWPVAT bridge(CheckConnection(), true);
            const int status = Ask(bridge);
            bridge.Synchronize(true);
            SetStatus(status);
            checked = true;
        }
    } catch (...) {
        failure = std::current_exception();
    }
    CheckButton->setDown(false);
    QGuiApplication::restoreOverrideCursor();
    if (OnAfterCheck) {
        try {
            OnAfterCheck(*this);
        } catch (...) {
            if (!failure)
                failure = std::current_exception();
        }
    }
    if (failure) {
        SetStale(true);
        HandleApplicationException(this, failure);
        return;
    }
    if (checked && isVisible())
        QToolTip::showText(CheckButton->mapToGlobal(QPoint(CheckButton->width() / 2, CheckButton->height())),
                           CheckButton->toolTip(), CheckButton);
}

TCzynnyPodatnikIkona::TCzynnyPodatnikIkona(QWidget* parent)
    : TWPVATIkona(parent, QStringLiteral("Status weryfikacji czynnego podatnika VAT"))
{
    setObjectName(QStringLiteral("CzynnyPodatnikIkona"));
    UpdateView();
}

void TCzynnyPodatnikIkona::MarkStale()
{
    TWPVATIkona::MarkStale();
    m_outdated = false;
}

void TCzynnyPodatnikIkona::SetNumber(const QString& text)
{
    const QString digits = TWalidator::DigitOnly(text);
    if (digits == m_number)
        return;
    m_number = digits;
    m_nipValid = TWalidator::NIP::IsValid(digits);
    m_peselValid = TWalidator::PESEL::IsValid(digits);
    m_regonValid = TWalidator::REGON::IsValid(digits);
    MarkStale();
    UpdateView();
}

void TCzynnyPodatnikIkona::SetOutdated(bool outdated)
{
    if (outdated == m_outdated)
        return;
    if (outdated) {
        TWPVATIkona::MarkStale();
        m_stale = false;
    }
    m_outdated = outdated;
    UpdateView();
}

void TCzynnyPodatnikIkona::SetStatusFromCode(int code)
{
    switch (code) {
    case 0: SetStatus(wpvat::Niezarejestrowany); break;
    case 1: SetStatus(wpvat::Czynny); break;
    case 2: SetStatus(wpvat::Zwolniony); break;
    case 3: SetStale(true); break;
    case 4: SetOutdated(true); break;
    default: break;
    }
}

bool TCzynnyPodatnikIkona::ClearFlags()
{
    const bool outdated = std::exchange(m_outdated, false);
    return TWPVATIkona::ClearFlags() || outdated;
}

int TCzynnyPodatnikIkona::Ask(TVelmoWPVAT& bridge)
{
    return bridge.ActiveVatPayerStatus(m_number, true, m_checkDate);
}

void TCzynnyPodatnikIkona::OpenHistory()
{
    PokazHistorieWeryfikacjiPodatnika(window(), 0, m_number, QString());
}

void TCzynnyPodatnikIkona::Describe(int& picture, QString& text, TWPVATIkonaPodpowiedzi& icon) const
{
    using I = TWPVATIkonaPodpowiedzi;
    if (m_stale) {
        if (m_number.isEmpty()) {
            picture = 5, text = QStringLiteral("Nie podano numeru NIP podmiotu!"), icon = I::Ostrzezenie;
        } else if (m_peselValid) {
            picture = 5, text = QStringLiteral("Numer PESEL ") + m_number + QStringLiteral(" nie podlega weryfikacji."),
            icon = I::Informacja;
        } else if (m_regonValid) {
            picture = 5, text = QStringLiteral("Numer REGON ") + m_number + QStringLiteral(" nie podlega weryfikacji."),
            icon = I::Informacja;
        } else if (m_nipValid) {
            picture = 0, text = QStringLiteral("Podmiot nie został zweryfikowany w rejestrze!"), icon = I::Ostrzezenie;
        } else {
            picture = 5, text = QStringLiteral("Numer NIP ") + m_number + QStringLiteral(" podmiotu nie jest prawidłowy!"),
            icon = I::Blad;
        }
        return;
    }
    if (m_outdated) {
        picture = 4, text = QStringLiteral("Informacja o statusie uległa przeterminowaniu!"), icon = I::Ostrzezenie;
        return;
    }
    text = ActiveVatPayerStatusMessage(m_status, m_number, m_checkDate);
    switch (m_status) {
    case wpvat::BrakWRejestrze:
    case wpvat::Niezarejestrowany: picture = 3, icon = I::Ostrzezenie; break;
    case wpvat::Zwolniony: picture = 1, icon = I::Informacja; break;
    case wpvat::Czynny: picture = 2, icon = I::Informacja; break;
    default: picture = 3, icon = I::Informacja; break;
    }
}

TRachunekBankowyIkona::TRachunekBankowyIkona(QWidget* parent)
    : TWPVATIkona(parent, QStringLiteral("Status weryfikacji rachunku bankowego"))
{
    setObjectName(QStringLiteral("RachunekBankowyIkona"));
    UpdateView();
}

void TRachunekBankowyIkona::SetNip(const QString& text)
{
    const QString digits = TWalidator::DigitOnly(text);
    if (digits == m_nip)
        return;
    m_nip = digits;
    m_nipValid = TWalidator::NIP::IsValid(digits);
    MarkStale();
    UpdateView();
}

void TRachunekBankowyIkona::SetAccountNumber(const QString& text)
{
    const QString digits = TWalidator::DigitOnly(text);
    if (digits == m_account)
        return;
    m_account = digits;
    m_accountValid = TWalidator::NRB::IsValid(digits);
    MarkStale();
    UpdateView();
}

int TRachunekBankowyIkona::Ask(TVelmoWPVAT& bridge)
{
    return bridge.BankAccountStatus(m_nip, m_account, m_checkDate, true);
}

void TRachunekBankowyIkona::OpenHistory()
{
    PokazHistorieWeryfikacjiPodatnika(window(), 1, m_nip, m_account);
}

void TRachunekBankowyIkona::Describe(int& picture, QString& text, TWPVATIkonaPodpowiedzi& icon) const
{
    using I = TWPVATIkonaPodpowiedzi;
    if (m_stale) {
        if (m_nip.isEmpty())
            picture = 5, text = QStringLiteral("Nie podano numeru NIP podmiotu!"), icon = I::Ostrzezenie;
        else if (m_account.isEmpty())
            picture = 5, text = QStringLiteral("Nie podano numeru rachunku bankowego!"), icon = I::Ostrzezenie;
        else if (!m_nipValid)
            picture = 5, text = QStringLiteral("Numer NIP ") + m_nip + QStringLiteral(" podmiotu nie jest prawidłowy!"),
            icon = I::Blad;
        else if (m_accountValid)
            picture = 0, text = QStringLiteral("Numer rachunku bankowego nie został zweryfikowany w rejestrze!"),
            icon = I::Ostrzezenie;
        else
            picture = 5,
            text = QStringLiteral("Numer rachunku bankowego ") + m_account + QStringLiteral(" nie jest prawidłowy!"),
            icon = I::Blad;
        return;
    }
    text = BankAccountStatusMessage(m_status, m_nip, m_account, m_checkDate);
    switch (m_status) {
    case wpvat::BrakWRejestrze: picture = 3, icon = I::Ostrzezenie; break;
    case wpvat::NieJestNaLiscie: picture = 1, icon = I::Informacja; break;
    case wpvat::JestNaLiscie: picture = 2, icon = I::Informacja; break;
    default: picture = 3, icon = I::Informacja; break;
    }
}

#include "moc_StatusIkony.cpp"

#include "dormo/framework/Formatka.h"
#include "dormo/framework/FormDateEdit.h"

#include <algorithm>

#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QShortcut>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "dormo/core/Data.h"
#include "dormo/core/Helpers.h"
#include "dormo/core/HelpWeb.h"
#include "dormo/core/MainFormHooks.h"
#include "dormo/core/ObjectTypes.h"
#include "dormo/core/Scoped.h"
#include "dormo/core/UserPreferences.h"
#include "dormo/framework/PageView.h"
#include "dormo/framework/WindowSnapshot.h"
#include "platform/base/ControlColours.h"
#include "platform/base/Context.h"
#include "platform/base/MsgBox.h"
#include "platform/base/UiService.h"
#include "platform/editpack/PBNumEdit.h"
#include "platform/quenta/EQuenta.h"
#include "platform/tools/AlgoTools.h"
#include "platform/tools/ListaParametrow.h"
#include "platform/vcl/Exception.h"

namespace {

const char* const TagProperty = "tag";

// Dialogs shown at the moment; the main window's child windows stay disabled while any is.
int openDialogs = 0;

QToolButton* titleButton(QWidget* bar, const char* name, int tag, const QString& hint, QStyle::StandardPixmap icon)
{
    auto* button = new QToolButton(bar);
    button->setObjectName(QLatin1String(name));
    button->setAutoRaise(true);
    button->setFocusPolicy(Qt::NoFocus);
    button->setToolTip(hint);
    button->setIcon(bar->style()->standardIcon(icon));
    button->setFixedSize(21, 19);
    SetTag(button, tag);
    return button;
}


// The value of an input control as one text, for telling whether the user changed it.
// The kinds of input are told apart in one walk up the widget's classes (the most derived first,
// so that a date edit is not taken for the spin box it also is); any other widget has none.
QString controlValue(QWidget* widget)
{
    for (const QMetaObject* kind = widget->metaObject(); kind; kind = kind->superClass()) {
        if (kind == &QLineEdit::staticMetaObject) return static_cast<QLineEdit*>(widget)->text();
        if (kind == &QAbstractButton::staticMetaObject) {
            const auto* button = static_cast<QAbstractButton*>(widget);
            return button->isCheckable() ? QString::number(int(button->isChecked())) : QString();
        }
        if (kind == &QComboBox::staticMetaObject) {
            const auto* box = static_cast<QComboBox*>(widget);
            return QString::number(box->currentIndex()) + u'|' + box->currentText();
        }
        if (kind == &QPlainTextEdit::staticMetaObject) return static_cast<QPlainTextEdit*>(widget)->toPlainText();
        if (kind == &QTextEdit::staticMetaObject) return static_cast<QTextEdit*>(widget)->toPlainText();
        if (kind == &QDateTimeEdit::staticMetaObject) {
            // The day and the time of day as numbers: only compared, never shown, and written
            // without the zone's offset or a date's formatting, which cost a look-up each.
            const QDateTime shown = static_cast<QDateTimeEdit*>(widget)->dateTime();
            return QString::number(shown.date().toJulianDay()) + u' ' +
                   QString::number(shown.time().msecsSinceStartOfDay());
        }
        if (kind == &QAbstractSpinBox::staticMetaObject) return static_cast<QAbstractSpinBox*>(widget)->text();
        if (kind == &QWidget::staticMetaObject) break;
    }
    return QString();
}

// The values of the form's input controls, the title bar and the bottom panel left out, by
// control: the order of a form's children changes as its pages are shown, the values do not.
QHash<const QWidget*, QString> inputValues(const QWidget& form, const QWidget* bar, const QWidget* panel)
{
    QHash<const QWidget*, QString> values;
    const QList<QWidget*> widgets = form.findChildren<QWidget*>();
    values.reserve(widgets.size());
    for (QWidget* widget : widgets) {
        if (widget->parentWidget() == bar || widget->parentWidget() == panel)
            continue;
        const QString value = controlValue(widget);
        if (!value.isNull())
            values.insert(widget, value);
    }
    return values;
}

// Where a form opening must keep: the main window's bounds when it is maximised, else the
// monitor's; none without either.
QRect fittingArea(const QWidget& form)
{
    QWidget* mainWindow = Ctx ? Ctx->GetParentForm() : nullptr;
    if (mainWindow && mainWindow->isMaximized())
        return mainWindow->frameGeometry();
    if (QScreen* monitor = form.screen())
        return monitor->geometry();
    return {};
}

int readIntegerValue(const QString& section, const QString& key, int current)
{
    const QString text = DataM->ReadIni(section, key, QString::number(current));
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    if (!ok)
        throw EConvertError(u'\'' + text + QStringLiteral("' is not a valid integer value"));
    return value;
}

} // namespace

int TagOf(const QObject* control)
{
    return control ? control->property(TagProperty).toInt() : 0;
}

void SetTag(QObject* control, int tag)
{
    if (control)
        control->setProperty(TagProperty, tag);
}

void HidePageTabs(QTabWidget* pages)
{
    pages->tabBar()->hide();
    pages->tabBar()->setFocusPolicy(Qt::NoFocus);
}

void SizePagesByShownPage(QTabWidget* pages)
{
    const auto sizeByShownPage = [pages] {
        for (int i = 0; i < pages->count(); ++i) {
            const auto policy = i == pages->currentIndex() ? QSizePolicy::Preferred : QSizePolicy::Ignored;
            pages->widget(i)->setSizePolicy(policy, policy);
        }
        pages->updateGeometry();
    };
    QObject::connect(pages, &QTabWidget::currentChanged, pages, sizeByShownPage);
    sizeByShownPage();
}

TFFormatka::TFFormatka(QWidget* owner) : QDialog(owner ? owner : (Ctx ? Ctx->GetParentForm() : nullptr))
{
    KeepWheelOffUnfocusedBoxes();
    buildForm();
    FormKey = ListaParametrow.TakeNextKey();
    lbIDFormatki->setText(QString::number(FormKey));
    HeightFitted = false;
    Mode = 0;
    TitleBarArranged = false;
    stDataWprowadzenia->hide();
}

TFFormatka::~TFFormatka()
{
    const bool recallPressed = !BPrzywolajFormatke->isHidden() && BPrzywolajFormatke->isChecked();
    if (m_modalResult == mrCancel || (m_modalResult == mrOk && !recallPressed))
        ListaParametrow.DeleteParametry(FormKey);
    if (m_disabledChildren) {
        m_disabledChildren = false;
        --openDialogs;
        if (openDialogs == 0)
            setChildWindowsEnabled(true);
    }
    TitleButtons.clear();
    BlinkingButtons.clear();
}

namespace {

// Holds a form's controls: as large as they ask while the screen has room, so most forms never
// show it; on a screen lower (or narrower) than the form, the form is fitted to the screen and
// its controls scroll between the title strip and the buttons, which stay in view.
class ClientScroller : public QScrollArea
{
public:
    ClientScroller(QWidget* client, QWidget* parent)
        : QScrollArea(parent)
    {
        setObjectName(QStringLiteral("ClientScroller"));
        // Tab goes from control to control, never to the area that holds them.
        setFocusPolicy(Qt::NoFocus);
        setFrameShape(QFrame::NoFrame);
        setWidgetResizable(true);
        setWidget(client);
        viewport()->setAutoFillBackground(false);
        client->setAutoFillBackground(false);
    }
    QSize sizeHint() const override { return widget()->sizeHint().expandedTo(widget()->minimumSizeHint()); }
    QSize minimumSizeHint() const override
    {
        // Room to scroll down to a control that is out of view: a few rows of it.
        const QSize wanted = widget()->minimumSizeHint();
        const int few = 4 * fontMetrics().height();
        const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
        return {std::min(wanted.width(), 12 * few) + bar, std::min(wanted.height(), few) + bar};
    }
};

} // namespace

void TFFormatka::buildForm()
{
    setObjectName(QStringLiteral("FFormatka"));
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(11);
    setFont(font);
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Qt::white);
    setPalette(palette);
    setSizeGripEnabled(false);
    resize(435, 194);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    Belka = new QFrame(this);
    Belka->setObjectName(QStringLiteral("Belka"));
    Belka->setFixedHeight(21);
    Belka->setAutoFillBackground(true);
    QPalette title = Belka->palette();
    title.setColor(QPalette::Window, UserPreferences::ToColor(UserPreferences::Belka));
    Belka->setPalette(title);
    Belka->installEventFilter(this);
    PanelImage1 = new QLabel(Belka);
    PanelImage1->setObjectName(QStringLiteral("PanelImage1"));
    PanelImage1->hide();
    PanelImage2 = new QLabel(Belka);
    PanelImage2->setObjectName(QStringLiteral("PanelImage2"));
    PanelImage2->hide();
    LabelName = new QLabel(QStringLiteral("Nazwa"), Belka);
    LabelName->setObjectName(QStringLiteral("LabelName"));
    LabelName->hide();
    LName = new QLabel(QStringLiteral("Nazwa"), Belka);
    LName->setObjectName(QStringLiteral("LName"));
    QFont bold = font;
    bold.setBold(true);
    LName->setFont(bold);
    LName->move(10, 3);
    LName->resize(300, 15);
    // In the order the title-bar rule places them, from the right edge.
    BPrzywolajFormatke = titleButton(Belka, "BPrzywolajFormatke", 2, QStringLiteral("Przywolaj po dodaniu"),
                                     QStyle::SP_BrowserReload);
    BPrzywolajFormatke->setCheckable(true);
    BPrzywolajFormatke->hide();
    BNastepnyRekord = titleButton(Belka, "BNastepnyRekord", 4, QStringLiteral("Nastepny rekord"), QStyle::SP_ArrowRight);
    BNastepnyRekord->hide();
    BPoprzedniRekord = titleButton(Belka, "BPoprzedniRekord", 4, QStringLiteral("Poprzedni rekord"), QStyle::SP_ArrowLeft);
    BPoprzedniRekord->hide();
    BInfoButton = titleButton(Belka, "BInfoButton", 0, QString(), QStyle::SP_MessageBoxInformation);
    BDokumentyPowiazane = titleButton(Belka, "BDokumentyPowiazane", 0, QStringLiteral("E-dokumenty"), QStyle::SP_FileIcon);
    BDokumentyPowiazane->hide();
    sbPhoto = titleButton(Belka, "sbPhoto", 6, QStringLiteral("Wykonaj fotografie formatki"), QStyle::SP_DesktopIcon);
    sbPhoto->hide();
    layout->addWidget(Belka);

    Client = new QWidget;
    Client->setObjectName(QStringLiteral("Client"));
    layout->addWidget(new ClientScroller(Client, this), 1);

    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setMinimumHeight(58);
    Panel1->setFixedHeight(58);
    Panel1->setMouseTracking(true);
    Panel1->installEventFilter(this);
    layout->addWidget(Panel1);
    Bev = new QFrame(Panel1);
    Bev->setObjectName(QStringLiteral("Bev"));
    Bev->setFrameShape(QFrame::HLine);
    Bev->hide();
    lbIDFormatki = new QLabel(Panel1);
    lbIDFormatki->setObjectName(QStringLiteral("lbIDFormatki"));
    lbIDFormatki->hide();

    auto* bottom = new QHBoxLayout(Panel1);
    bottom->setContentsMargins(10, 10, 10, 10);
    auto* left = new QVBoxLayout;
    // Shows "[id]" once a record's id is set (edit forms); a dialog without a record shows none.
    lbObjectID = new QLabel(Panel1);
    lbObjectID->setObjectName(QStringLiteral("lbObjectID"));
    QFont small(QStringLiteral("Arial"));
    small.setPixelSize(8);
    lbObjectID->setFont(small);
    lbObjectID->installEventFilter(this);
    stDataWprowadzenia = new QLabel(QStringLiteral("Data wprowadzenia: : "), Panel1);
    stDataWprowadzenia->setObjectName(QStringLiteral("stDataWprowadzenia"));
    stDataWprowadzenia->setMouseTracking(true);
    stDataWprowadzenia->installEventFilter(this);
    left->addWidget(stDataWprowadzenia);
    left->addStretch(1);
    left->addWidget(lbObjectID);
    bottom->addLayout(left);
    bottom->addStretch(1);

    auto column = [bottom](QPushButton* button, QLabel* label) {
        auto* box = new QVBoxLayout;
        box->setSpacing(3);
        box->addWidget(button);
        box->addWidget(label);
        bottom->addLayout(box);
    };
    BOK = new QPushButton(QStringLiteral("Zapisz"), Panel1);
    BOK->setObjectName(QStringLiteral("BOK"));
    BOK->setFocusPolicy(Qt::NoFocus);
    BOK->setAutoDefault(false);
    SetTag(BOK, 111);
    WFLZapisz = FormKeyLabel(Panel1, "WFLZapisz", QStringLiteral("F10"), BOK);
    column(BOK, WFLZapisz);
    BAnuluj = new QPushButton(QStringLiteral("Anuluj"), Panel1);
    BAnuluj->setObjectName(QStringLiteral("BAnuluj"));
    BAnuluj->setFocusPolicy(Qt::NoFocus);
    BAnuluj->setAutoDefault(false);
    WFLAnuluj = FormKeyLabel(Panel1, "WFLAnuluj", QStringLiteral("Esc"), BAnuluj);
    column(BAnuluj, WFLAnuluj);

    tmInfo = new QTimer(this);
    tmInfo->setObjectName(QStringLiteral("tmInfo"));
    tmInfo->setInterval(750);

    connect(BOK, &QPushButton::clicked, this, [this] { PressModalButton(mrOk, [this] { BOKClick(); }); });
    connect(BAnuluj, &QPushButton::clicked, this, [this] { PressModalButton(mrCancel, {}); });
    connect(BInfoButton, &QToolButton::clicked, this, [this] { RunHandler([this] { BInfoButtonClick(); }); });
    connect(sbPhoto, &QToolButton::clicked, this, &TFFormatka::sbPhotoClick);
    connect(tmInfo, &QTimer::timeout, this, &TFFormatka::tmInfoTimer);

    // Key preview: the function keys reach the form whichever control has the focus.
    for (const int key : {int(Qt::Key_F10), int(Qt::Key_F11), int(Qt::Key_F12)}) {
        auto* shortcut = new QShortcut(QKeySequence(key), this);
        connect(shortcut, &QShortcut::activated, this, [this, key] {
            QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
            FormKeyDown(&event);
        });
    }
}

namespace {

// Shows and hides a key label with its button.
class KeyLabelFollower : public QObject
{
public:
    KeyLabelFollower(QLabel* label, QWidget* button) : QObject(label), m_label(label)
    {
        button->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::ShowToParent)
            m_label->show();
        else if (event->type() == QEvent::HideToParent)
            m_label->hide();
        return QObject::eventFilter(watched, event);
    }

private:
    QLabel* m_label;
};

} // namespace

QLineEdit* FormLineEdit(QWidget* parent, const char* name, int maxLength)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QLatin1String(name));
    edit->setMaxLength(maxLength);
    return edit;
}

QDateEdit* FormDateEdit(QWidget* parent, const char* name)
{
    auto* edit = new QDateEdit(parent);
    edit->setObjectName(QLatin1String(name));
    edit->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    edit->setCalendarPopup(true);
    return edit;
}

QLabel* BufferButtonKey(QWidget* parent, QPushButton* button)
{
    // A shortcut of its own rather than the button's: the button's would click it only after a
    // delay, and a key pressed meanwhile could reach the form first.
    const QString key = QStringLiteral("Shift+F10");
    auto* shortcut = new QShortcut(QKeySequence(key), button);
    QObject::connect(shortcut, &QShortcut::activated, button, [button] {
        if (button->isVisible() && button->isEnabled())
            button->click();
    });
    return FormKeyLabel(parent, "lbDoBufora", key, button);
}

QLabel* FormKeyLabel(QWidget* parent, const char* name, const QString& caption, QWidget* button)
{
    auto* label = new QLabel(caption, parent);
    label->setObjectName(QLatin1String(name));
    label->setAlignment(Qt::AlignCenter);
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(11);
    font.setBold(true);
    label->setFont(font);
    TWFShortcutLabel::Apply(label);
    if (button) {
        new KeyLabelFollower(label, button);
        label->setVisible(!button->isHidden());
    }
    return label;
}

void TFFormatka::SetSizeable(bool sizeable)
{
    m_sizeable = sizeable;
    setSizeGripEnabled(sizeable);
}

QVariant TFFormatka::GetParameter(const QString& name) const
{
    return ListaParametrow.GetParametr(name, FormKey);
}

void TFFormatka::ReadPosition()
{
    if (!DataM)
        return;
    const QString section = QStringLiteral("FORM_POS ") + objectName();
    const int width = readIntegerValue(section, QStringLiteral("Width"), this->width());
    const int height = readIntegerValue(section, QStringLiteral("Height"), this->height());
    const int top = readIntegerValue(section, QStringLiteral("Top"), y());
    const int left = readIntegerValue(section, QStringLiteral("Left"), x());
    // Left and Top are the frame's corner (as saved), width and height the inner size.
    resize(width, height);
    move(left, top);
    const int state = readIntegerValue(section, QStringLiteral("State"), 0);
    setWindowState(state == 2 ? Qt::WindowMaximized : state == 1 ? Qt::WindowMinimized : Qt::WindowNoState);
}

void TFFormatka::SavePosition()
{
    if (!DataM)
        return;
    const QString section = QStringLiteral("FORM_POS ") + objectName();
    const Qt::WindowStates state = windowState();
    if (!(state & (Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen))) {
        DataM->WriteIni(section, QStringLiteral("Left"), QString::number(x()));
        DataM->WriteIni(section, QStringLiteral("Top"), QString::number(y()));
        DataM->WriteIni(section, QStringLiteral("Width"), QString::number(width()));
        DataM->WriteIni(section, QStringLiteral("Height"), QString::number(height()));
    }
    const int stateValue = (state & Qt::WindowMaximized) ? 2 : (state & Qt::WindowMinimized) ? 1 : 0;
    DataM->WriteIni(section, QStringLiteral("State"), QString::number(stateValue));
}

void TFFormatka::ShowTitleCaption(const QString& caption)
{
    LabelName->setText(caption);
    LabelName->setFont(LName->font());
    LabelName->move(10, 3);
    LabelName->adjustSize();
    LabelName->show();
    LName->move(LabelName->x() + LabelName->width() + 6, 3);
}

void TFFormatka::ArrangeTitleBar()
{
    if (TitleBarArranged)
        return;
    TitleButtons.clear();
    BlinkingButtons.clear();
    for (QObject* child : Belka->children()) {
        if (auto* button = qobject_cast<QToolButton*>(child))
            TitleButtons.append(button);
    }
    for (QToolButton* button : std::as_const(TitleButtons))
        button->setHidden(!TAlgoTools::GetBit(TagOf(button), Mode));
    int sum = 0;
    for (QToolButton* button : std::as_const(TitleButtons)) {
        const bool blinking = TAlgoTools::GetBit(TagOf(button), 3);
        if (blinking) {
            tmInfo->start();
            BlinkingButtons.append(button);
        }
        if (!button->isHidden() || blinking) {
            button->move(Belka->width() - sum - button->width(), 1);
            sum += button->width() + 1;
        }
    }
    TitleBarArranged = true;
}

void TFFormatka::tmInfoTimer()
{
    for (QToolButton* button : std::as_const(BlinkingButtons))
        button->setHidden(!button->isHidden());
}

void TFFormatka::sbPhotoClick()
{
    RunHandler([this] { TakeSnapshot(); });
}

void TFFormatka::TakeSnapshot()
{
    TWaitCursor wait;
    const QString folder = SnapshotFolder();
    if (!SnapshotFolderExists(folder)) {
        MsgBox(QStringLiteral("Folder ") + folder + QStringLiteral(" nie istnieje; nie można zapisać obrazu formatki. "),
               QStringLiteral("Informacja"), MB_ICONINFORMATION);
        return;
    }
    TakeWindowSnapshot(*this, folder,
                       QStringLiteral("Fotografia formularza: ") + windowTitle().trimmed() + QStringLiteral(": ") +
                           LName->text().trimmed());
}

int TFFormatka::ShowModal()
{
    return UiService::Current().RunModal(*this);
}

void TFFormatka::SetModalResult(int result)
{
    m_modalResult = result;
}

bool TFFormatka::IsTouched() const
{
    if (m_touchedByChild) return true;
    // A control made after the form was filled (a page built when first shown) holds what the
    // program put there, so only the controls of the filled form are compared.
    const QHash<const QWidget*, QString> now = inputValues(*this, Belka, Panel1);
    for (auto it = now.cbegin(); it != now.cend(); ++it) {
        const auto before = m_untouched.constFind(it.key());
        if (before != m_untouched.cend() && before.value() != it.value())
            return true;
    }
    return false;
}

void TFFormatka::ResetTouched()
{
    m_touchedByChild = false;
    m_untouched = inputValues(*this, Belka, Panel1);
}

int TFFormatka::OpenDialogCount()
{
    return openDialogs;
}

bool TFFormatka::RunHandler(const std::function<void()>& handler)
{
    if (!handler)
        return true;
    try {
        handler();
        return true;
    } catch (const Exception& e) {
        if (DataM)
            DataM->ApplicationException(this, e);
        else
            MsgBox(e.Message, QStringLiteral("Uwaga!"), MB_ICONWARNING);
        return false;
    }
}

void TFFormatka::PressModalButton(int result, const std::function<void()>& handler)
{
    m_modalResult = result;
    // An amount typed that its field cannot take stops the OK where it stands.
    if (result == mrOk) {
        try {
            TPBNumEdit::CheckValues(this);
        } catch (const EQuenta& refusal) {
            refusal.Show();
            m_modalResult = mrNone;
            return;
        }
    }
    if (!RunHandler(handler))
        m_modalResult = mrNone;
    if (m_modalResult != mrNone)
        closeWithResult();
}

void TFFormatka::closeWithResult()
{
    if (m_closing || !isVisible())
        return;
    m_closing = true;
    TCloseAction action = caHide;
    const bool handled = RunHandler([this, &action] { FormClose(action); });
    m_closing = false;
    if (!handled || action == caNone || m_modalResult == mrNone) {
        m_modalResult = mrNone;
        return;
    }
    QDialog::done(m_modalResult);
    // A form that frees itself on close goes once its caller has its result.
    if (action == caFree)
        deleteLater();
}

void TFFormatka::done(int result)
{
    m_modalResult = result;
    if (m_modalResult != mrNone)
        closeWithResult();
}

void TFFormatka::accept()
{
    if (BOK->isEnabled())
        PressModalButton(mrOk, [this] { BOKClick(); });
}

void TFFormatka::reject()
{
    PressModalButton(mrCancel, {});
}

void TFFormatka::FormClose(TCloseAction& /*action*/) {}

bool TFFormatka::FormKeyDown(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_F11:
        if (!BPoprzedniRekord->isHidden())
            BPoprzedniRekord->click();
        else if (!BPrzywolajFormatke->isHidden())
            BPrzywolajFormatke->toggle();
        return true;
    case Qt::Key_F12:
        if (!BNastepnyRekord->isHidden()) {
            BNastepnyRekord->click();
            return true;
        }
        return false;
    case Qt::Key_F10:
        // F10 alone is "Zapisz"; with Shift, Ctrl or Alt it is another button's key (or none), and
        // never saves into the books behind the user's back.
        if (event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier))
            return false;
        if (!BOK->isHidden() && BOK->isEnabled())
            BOK->click();
        return true;
    case Qt::Key_Escape:
        if (!BAnuluj->isHidden() && BAnuluj->isEnabled())
            BAnuluj->click();
        else
            reject();
        return true;
    default:
        return false;
    }
}

void TFFormatka::keyPressEvent(QKeyEvent* event)
{
    if (FormKeyDown(event)) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

bool TFFormatka::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Belka && event->type() == QEvent::Resize && TitleBarArranged) {
        int sum = 0;
        for (QToolButton* button : std::as_const(TitleButtons)) {
            if (!button->isHidden() || BlinkingButtons.contains(button)) {
                button->move(Belka->width() - sum - button->width(), 1);
                sum += button->width() + 1;
            }
        }
    } else if (watched == lbObjectID && (event->type() == QEvent::Enter || event->type() == QEvent::Leave)) {
        QFont font = lbObjectID->font();
        font.setPointSize(event->type() == QEvent::Enter ? 20 : 6);
        lbObjectID->setFont(font);
    } else if (event->type() == QEvent::MouseMove && (watched == Panel1 || watched == stDataWprowadzenia)) {
        if (watched == stDataWprowadzenia)
            stDataWprowadzenia->raise();
        else
            stDataWprowadzenia->lower();
    }
    return QDialog::eventFilter(watched, event);
}

void TFFormatka::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous())
        DoShow();
}

void TFFormatka::hideEvent(QHideEvent* event)
{
    if (!event->spontaneous())
        DoHide();
    QDialog::hideEvent(event);
}

void TFFormatka::DoShow()
{
    m_modalResult = mrNone;
    if (!TitleBarArranged)
        SetHelpContext(this, GetFormHelpContext(objectName()));
    if (m_sizeable) {
        ReadPosition();
    } else {
        // A form opens at the size its layout asks for (a list or a memo in it gets its rows),
        // then keeps within the screen. Its width is kept to the screen's in the same resize:
        // widened first and narrowed after, its controls would be laid out twice at each show.
        const QSize before = size();
        QSize opening = before.expandedTo(sizeHint());
        const QRect area = fittingArea(*this);
        const int frameWidth = frameGeometry().width() - geometry().width();
        if (area.isValid() && area.width() < opening.width() + frameWidth)
            opening.setWidth(area.width() - frameWidth);
        resize(opening);
        // A form nobody placed was centred by the dialog at its size before this resize: it stays
        // centred at the new one (else its first opening stands off to the right and below), and
        // is centred again at its next show, as before.
        if (!testAttribute(Qt::WA_Moved) && size() != before) {
            move(pos() - QPoint((width() - before.width()) / 2, (height() - before.height()) / 2));
            setAttribute(Qt::WA_Moved, false);
        }
        fitHeight();
    }
    if (!m_disabledChildren) {
        m_disabledChildren = true;
        ++openDialogs;
    }
    setChildWindowsEnabled(false);
    LoadGridLayouts(this);
    ArrangeTitleBar();
    ResetTouched();
}

void TFFormatka::DoHide()
{
    if (m_disabledChildren) {
        m_disabledChildren = false;
        --openDialogs;
        if (openDialogs == 0)
            setChildWindowsEnabled(true);
    }
    SaveGridLayouts(this);
    if (m_sizeable)
        SavePosition();
}

void TFFormatka::fitHeight()
{
    // Top and height are those of the whole window, frame included (as the main window's and the
    // monitor's are); the frame's share of the height is taken off when the inner size is set.
    const auto frameHeight = [this] { return frameGeometry().height(); };
    const auto setTopAndHeight = [this](int top, int height) {
        const int frameExtra = frameGeometry().height() - geometry().height();
        resize(width(), height - frameExtra);
        move(x(), top);
    };
    if (HeightFitted) {
        setTopAndHeight(SavedTop, SavedHeight);
        HeightFitted = false;
    }
    const QRect area = fittingArea(*this);
    if (area.isValid() && area.height() < frameHeight()) {
        SavedTop = y();
        SavedHeight = frameHeight();
        setTopAndHeight(area.top(), area.height());
        HeightFitted = true;
    }
    // A form wider than the screen is narrowed to it the same way (its controls then scroll).
    if (area.isValid() && area.width() < frameGeometry().width()) {
        const int frameExtra = frameGeometry().width() - geometry().width();
        resize(area.width() - frameExtra, height());
        move(area.left(), y());
    }
    // Placed where it fits, so its buttons are on the screen: a form centred on a window lower
    // down would reach below the screen's edge.
    if (area.isValid()) {
        const QRect frame = frameGeometry();
        const int left = std::max(area.left(), std::min(frame.left(), area.right() + 1 - frame.width()));
        const int top = std::max(area.top(), std::min(frame.top(), area.bottom() + 1 - frame.height()));
        if (left != frame.left() || top != frame.top())
            move(left, top);
    }
}

void TFFormatka::setChildWindowsEnabled(bool enabled)
{
    if (!MainFormHooks)
        return;
    for (QWidget* child : MainFormHooks->ChildWindows()) {
        if (!child || child == this || MainFormHooks->IsPermanentForm(child))
            continue;
        child->setEnabled(enabled);
    }
}

#include "moc_Formatka.cpp"

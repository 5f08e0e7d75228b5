#include "dormo/periods/Informacja.h"

#include <algorithm>

#include <QEvent>
#include <QFontMetrics>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QPushButton* informacjaButton(QFrame* panel, const char* name, const QString& caption)
{
    auto* layout = new QHBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* button = new QPushButton(caption, panel);
    button->setObjectName(QString::fromLatin1(name));
    // Enter presses the focused button.
    button->setAutoDefault(true);
    layout->addWidget(button);
    return button;
}

} // namespace

TFInformacja::TFInformacja(QWidget* owner) : TFFormatka(owner)
{
    setObjectName(QStringLiteral("FInformacja"));
    setWindowTitle(QStringLiteral("Informacja"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    BOK->hide();
    BAnuluj->hide();
    WFLZapisz->hide();
    WFLAnuluj->hide();
    stDataWprowadzenia->hide();

    auto* layout = new QVBoxLayout(Client);
    Label2 = new QLabel(Client);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setWordWrap(true);
    layout->addWidget(Label2);
    Label3 = new QLabel(Client);
    Label3->setObjectName(QStringLiteral("Label3"));
    Label3->setWordWrap(true);
    Label3->setMinimumHeight(40);
    layout->addWidget(Label3);
    layout->addStretch(1);

    auto panel = [this](const char* name) {
        auto* frame = new QFrame(Panel1);
        frame->setObjectName(QString::fromLatin1(name));
        return frame;
    };
    P1 = panel("P1");
    P2 = panel("P2");
    P3 = panel("P3");
    P4 = panel("P4");
    B1 = informacjaButton(P1, "B1", QStringLiteral("Anuluj"));
    B2 = informacjaButton(P2, "B2", QStringLiteral("OK"));
    B3 = informacjaButton(P3, "B3", QStringLiteral("Inna"));
    B4 = informacjaButton(P4, "B4", QStringLiteral("Inna2"));
    const std::pair<QPushButton*, int> results[] = {{B1, mrCancel}, {B2, mrOk}, {B3, mrYes}, {B4, mrNo}};
    for (const auto& [button, result] : results)
        connect(button, &QPushButton::clicked, this, [this, result = result] { PressModalButton(result, {}); });
    P1->hide();
    P3->hide();
    P4->hide();
    auto* bottom = qobject_cast<QHBoxLayout*>(Panel1->layout());
    for (QFrame* frame : {P4, P3, P2, P1})
        bottom->addWidget(frame);
    m_order = {B4, B3, B2, B1};
    for (QPushButton* button : std::as_const(m_order))
        button->installEventFilter(this);
    resize(460, 240);
}

void TFInformacja::DoShow()
{
    TFFormatka::DoShow();
    if (DefaultButton >= 1 && DefaultButton <= 4) {
        QPushButton* buttons[] = {B1, B2, B3, B4};
        buttons[DefaultButton - 1]->setFocus();
    }
}

bool TFInformacja::FormKeyDown(QKeyEvent* event)
{
    // The dialog answers only through its buttons; Esc closes it as its close box does.
    if (event->key() == Qt::Key_Escape) {
        reject();
        return true;
    }
    return false;
}

void TFInformacja::PrzejdzDoPrzycisku(QPushButton* from, bool right)
{
    const qsizetype start = m_order.indexOf(from);
    if (start < 0) return;
    const qsizetype count = m_order.size();
    for (qsizetype step = 1; step < count; ++step) {
        const qsizetype at = ((right ? start + step : start - step) % count + count) % count;
        QPushButton* candidate = m_order[at];
        if (!candidate->parentWidget()->isHidden() && !candidate->isHidden()) {
            candidate->setFocus();
            return;
        }
    }
}

bool TFInformacja::eventFilter(QObject* watched, QEvent* event)
{
    // One move per press: the key's release and its auto-repeats move nothing.
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        auto* button = qobject_cast<QPushButton*>(watched);
        if (button && m_order.contains(button) && (key->key() == Qt::Key_Right || key->key() == Qt::Key_Left)) {
            if (!key->isAutoRepeat()) PrzejdzDoPrzycisku(button, key->key() == Qt::Key_Right);
            return true;
        }
    }
    return TFFormatka::eventFilter(watched, event);
}

int PokazInformacje(const QString& caption, const QString& heading, const QString& text, const QString& text2,
                    const QString& captionB1, const QString& captionB2, const QString& captionB3,
                    const QString& captionB4, int defaultButton)
{
    TFInformacja dialog;
    dialog.setWindowTitle(caption);
    dialog.LName->setText(heading);
    dialog.Label2->setText(text);
    dialog.Label3->setText(text2);
    if (text2.isEmpty()) {
        const int height = dialog.Label3->minimumHeight();
        dialog.Label3->hide();
        dialog.resize(dialog.width(), dialog.height() - height);
    }
    const QFontMetrics metrics(dialog.font());
    auto setUp = [&metrics](QFrame* panel, QPushButton* button, const QString& buttonCaption, bool always) {
        if (!buttonCaption.isEmpty()) button->setText(buttonCaption);
        if (buttonCaption.isEmpty() && !always) return;
        // As wide as the caption and 20 pixels, unless the style needs more for the button.
        panel->setFixedWidth(std::max(metrics.horizontalAdvance(button->text()) + 20, button->sizeHint().width()));
        panel->show();
    };
    setUp(dialog.P1, dialog.B1, captionB1, false);
    setUp(dialog.P2, dialog.B2, captionB2, true);
    setUp(dialog.P3, dialog.B3, captionB3, false);
    setUp(dialog.P4, dialog.B4, captionB4, false);
    dialog.DefaultButton = defaultButton;
    const int result = dialog.ShowModal();
    return result == mrNone ? mrCancel : result;
}

#include "moc_Informacja.cpp"

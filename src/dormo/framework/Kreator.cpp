#include "dormo/framework/Kreator.h"

#include <QAction>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "platform/base/ControlColours.h"

TFKreator::TFKreator(QWidget* owner) : TFFormatka(owner)
{
    setObjectName(QStringLiteral("FKreator"));
    setWindowTitle(QStringLiteral("Kreator"));
    setWindowFlags((windowFlags() | Qt::CustomizeWindowHint | Qt::WindowTitleHint) &
                   ~(Qt::WindowCloseButtonHint | Qt::WindowContextHelpButtonHint | Qt::WindowMinMaxButtonsHint));
    resize(620, 420);

    LabelName->setText(QStringLiteral("Etap ->"));
    LabelName->move(10, 3);
    LabelName->adjustSize();
    LabelName->show();
    LName->setText(QString());
    LName->move(LabelName->x() + LabelName->width() + 6, 3);

    auto* client = new QHBoxLayout(Client);
    client->setContentsMargins(0, 0, 0, 0);
    PanelObrazek = new QFrame(Client);
    PanelObrazek->setObjectName(QStringLiteral("PanelObrazek"));
    PanelObrazek->setFixedWidth(160);
    PanelObrazek->setAutoFillBackground(true);
    auto* picture = new QVBoxLayout(PanelObrazek);
    ObrazekLewy = new QLabel(PanelObrazek);
    ObrazekLewy->setObjectName(QStringLiteral("ObrazekLewy"));
    picture->addWidget(ObrazekLewy);
    picture->addStretch(1);
    client->addWidget(PanelObrazek);
    StronyKreatora = new QTabWidget(Client);
    StronyKreatora->setObjectName(QStringLiteral("StronyKreatora"));
    HidePageTabs(StronyKreatora);
    client->addWidget(StronyKreatora, 1);

    auto action = [this](const char* name, const QString& text) {
        auto* a = new QAction(text, this);
        a->setObjectName(QString::fromLatin1(name));
        a->setShortcutContext(Qt::WindowShortcut);
        addAction(a);
        return a;
    };
    Pomoc = action("Pomoc", QStringLiteral("Pomoc"));
    Wroc = action("Wroc", QStringLiteral("< Wróć"));
    Wroc->setEnabled(false);
    Dalej = action("Dalej", QStringLiteral("Dalej >"));
    Dalej->setEnabled(false);
    Anuluj = action("Anuluj", QStringLiteral("Anuluj"));
    Zakoncz = action("Zakoncz", QStringLiteral("Zakończ"));
    Zakoncz->setEnabled(false);
    Zapisz = action("Zapisz", QStringLiteral("Zapisz"));
    Zapisz->setEnabled(false);
    Zapisz->setVisible(false);
    // The shortcuts of the key labels; F9 belongs to "Dalej" until the final page.
    Pomoc->setShortcut(QKeySequence(Qt::Key_F1));
    Wroc->setShortcut(QKeySequence(Qt::Key_F8));
    Dalej->setShortcut(QKeySequence(Qt::Key_F9));
    Anuluj->setShortcut(QKeySequence(Qt::Key_Escape));

    auto* bottom = qobject_cast<QHBoxLayout*>(Panel1->layout());
    int at = bottom->count() - 2; // before the columns of "Zapisz" and "Anuluj"
    auto button = [this, bottom, &at](const char* name, QAction* a, const QString& key) {
        auto* column = new QVBoxLayout;
        column->setSpacing(3);
        auto* b = new QToolButton(Panel1);
        b->setObjectName(QString::fromLatin1(name));
        b->setDefaultAction(a);
        b->setToolButtonStyle(Qt::ToolButtonTextOnly);
        b->setMinimumWidth(75);
        b->setFocusPolicy(Qt::StrongFocus);
        auto* label = new QLabel(key, Panel1);
        label->setAlignment(Qt::AlignHCenter);
        TWFShortcutLabel::Apply(label);
        column->addWidget(b);
        column->addWidget(label);
        bottom->insertLayout(at++, column);
        return b;
    };
    BPomoc = button("BPomoc", Pomoc, QStringLiteral("F1"));
    BWroc = button("BWroc", Wroc, QStringLiteral("F8"));
    BDalej = button("BDalej", Dalej, QStringLiteral("F9"));
    // The inherited buttons: OK carries the hidden "Zapisz", "Anuluj" the cancel action.
    BOK->hide();
    WFLZapisz->hide();
    BOK->setEnabled(false);
    BAnuluj->disconnect();
    connect(BAnuluj, &QPushButton::clicked, Anuluj, &QAction::trigger);
    connect(Anuluj, &QAction::changed, BAnuluj, [this] { BAnuluj->setEnabled(Anuluj->isEnabled()); });

    connect(Wroc, &QAction::triggered, this, [this] { RunHandler([this] { WrocExecute(); }); });
    connect(Dalej, &QAction::triggered, this, [this] { RunHandler([this] { DalejExecute(); }); });
    connect(Zakoncz, &QAction::triggered, this, [this] { RunHandler([this] { ZakonczExecute(); }); });
    connect(Anuluj, &QAction::triggered, this, [this] { RunHandler([this] { AnulujExecute(); }); });

    sbPhoto->show();
    BInfoButton->hide();
    lbObjectID->hide();
    lbIDFormatki->hide();
    OnWejscieNaStrone = [](TFKreator* sender) { sender->UpdateNeighbours(); };
}

QWidget* TFKreator::AddPage(const QString& caption)
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("Strona%1").arg(StronyKreatora->count() + 1));
    StronyKreatora->addTab(page, caption);
    if (!m_current)
        SetStronaBiezaca(page);
    // While the pages are being built the order is the default one, as after construction.
    UpdateNeighbours();
    return page;
}

QString TFKreator::captionOf(QWidget* page) const
{
    const int index = page ? StronyKreatora->indexOf(page) : -1;
    return index < 0 ? QString() : StronyKreatora->tabText(index);
}

void TFKreator::SetStronaBiezaca(QWidget* page)
{
    if (page == m_current)
        return;
    if (m_current)
        fire(LeaveEvent, OnWyjscieZeStrony);
    m_last = m_current;
    m_current = page;
    if (page)
        StronyKreatora->setCurrentWidget(page);
    SetStronaKoncowa(false);
    LName->setText(captionOf(page));
    LName->adjustSize();
    fire(EnterEvent, OnWejscieNaStrone);
}

void TFKreator::setNeighbour(QAction* action, QWidget* page)
{
    action->setEnabled(page != nullptr);
    const QString caption = captionOf(page);
    const QString hint = caption.isEmpty() ? QString() : QStringLiteral("Idź do: ") + caption;
    // QAction shows its text when the tip is empty; the hint itself is kept as a property.
    action->setToolTip(hint);
    action->setProperty("Hint", hint);
}

void TFKreator::SetStronaPoprzednia(QWidget* page)
{
    m_previous = page;
    setNeighbour(Wroc, page);
}

void TFKreator::SetStronaNastepna(QWidget* page)
{
    m_next = page;
    setNeighbour(Dalej, page);
}

QWidget* TFKreator::StronaPoprzedniaWKolei() const
{
    const int index = m_current ? StronyKreatora->indexOf(m_current) : -1;
    return index > 0 ? StronyKreatora->widget(index - 1) : nullptr;
}

QWidget* TFKreator::StronaNastepnaWKolei() const
{
    const int index = m_current ? StronyKreatora->indexOf(m_current) : -1;
    return index >= 0 && index + 1 < StronyKreatora->count() ? StronyKreatora->widget(index + 1) : nullptr;
}

void TFKreator::SetStronaKoncowa(bool value)
{
    m_final = value;
    Zakoncz->setEnabled(value);
    Anuluj->setEnabled(m_cancelAllowed && !value);
    BDalej->setDefaultAction(value ? Zakoncz : Dalej);
    // Only one of the two answers to F9.
    Zakoncz->setShortcut(value ? QKeySequence(Qt::Key_F9) : QKeySequence());
    Dalej->setShortcut(value ? QKeySequence() : QKeySequence(Qt::Key_F9));
}

TKierunek TFKreator::Kierunek() const
{
    if (!m_last || !m_current)
        return Nic;
    const int from = StronyKreatora->indexOf(m_last);
    const int to = StronyKreatora->indexOf(m_current);
    return to > from ? DoPrzodu : to < from ? DoTylu : Nic;
}

void TFKreator::SetAnulujDostepne(bool value)
{
    m_cancelAllowed = value;
    Anuluj->setEnabled(value);
}

bool TFKreator::ZdarzenieWTrakcie() const
{
    for (bool running : m_running)
        if (running)
            return true;
    return false;
}

void TFKreator::UpdateNeighbours()
{
    SetStronaPoprzednia(StronaPoprzedniaWKolei());
    SetStronaNastepna(StronaNastepnaWKolei());
    SetStronaKoncowa(m_next == nullptr);
}

void TFKreator::fire(Event event, const TNotifyEvent& handler)
{
    if (!handler || m_running[event])
        return;
    m_running[event] = true;
    m_abort = false;
    try {
        handler(this);
    } catch (...) {
        m_running[event] = false;
        throw;
    }
    m_running[event] = false;
}

void TFKreator::ask(Event event, const TQueryEvent& handler, bool& ok)
{
    if (!handler || m_running[event])
        return;
    fire(event, [&handler, &ok](TFKreator* sender) { handler(sender, ok); });
}

void TFKreator::step(Event event, const TQueryEvent& handler, QWidget* target, QToolButton* button)
{
    bool ok = true;
    ask(event, handler, ok);
    if (!ok || !target)
        return;
    if (button->isVisible() && button->isEnabled())
        button->setFocus();
    SetStronaBiezaca(target);
}

void TFKreator::WrocExecute()
{
    step(BackEvent, OnProbaKrokuDoTylu, m_previous, BWroc);
}

void TFKreator::DalejExecute()
{
    step(ForwardEvent, OnProbaKrokuDoPrzodu, m_next, BDalej);
}

void TFKreator::end(Event event, const TQueryEvent& handler, int result)
{
    if (ZdarzenieWTrakcie()) {
        m_abort = true;
        return;
    }
    if (m_current)
        fire(LeaveEvent, OnWyjscieZeStrony);
    bool ok = true;
    ask(event, handler, ok);
    if (ok)
        done(result);
}

void TFKreator::ZakonczExecute()
{
    end(FinishEvent, OnZakoncz, mrOk);
}

void TFKreator::AnulujExecute()
{
    end(CancelEvent, OnAnuluj, mrCancel);
}

void TFKreator::reject()
{
    Anuluj->trigger();
}

bool TFKreator::FormKeyDown(QKeyEvent* event)
{
    QAction* action = nullptr;
    switch (event->key()) {
    case Qt::Key_F1:
        action = Pomoc;
        break;
    case Qt::Key_F8:
        action = Wroc;
        break;
    case Qt::Key_F9:
        action = m_final ? Zakoncz : Dalej;
        break;
    case Qt::Key_Escape:
        action = Anuluj;
        break;
    case Qt::Key_F10:
        return true; // "Zapisz" stays unavailable
    default:
        return TFFormatka::FormKeyDown(event);
    }
    action->trigger();
    return true;
}

#include "moc_Kreator.cpp"

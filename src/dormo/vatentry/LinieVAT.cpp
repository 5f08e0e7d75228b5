#include "dormo/vatentry/LinieVAT.h"

#include <QEvent>
#include <QLabel>
#include <QScrollArea>

#include "dormo/vatregisters/LiniaVATNetto.h"
#include "dormo/vatregisters/LiniaVATPelna.h"
#include "dormo/vatregisters/LiniaVATSuma.h"

namespace {
constexpr int HeaderHeight = 17;
constexpr int SumHeight = 70;
constexpr int LineWidth = 576;
constexpr int FullLineHeight = 48;
constexpr int NetLineHeight = 46;

QFont lineFont()
{
    QFont font(QStringLiteral("Arial"));
    font.setPointSize(8);
    return font;
}
} // namespace

TLinieVAT::TLinieVAT(QWidget* parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("LinieVAT"));
    resize(593, 603);
    Naglowek = new QFrame(this);
    Naglowek->setObjectName(QStringLiteral("Naglowek"));
    Naglowek->setAutoFillBackground(true);
    QPalette grey = Naglowek->palette();
    grey.setColor(QPalette::Window, QColor(128, 128, 128));
    grey.setColor(QPalette::WindowText, Qt::white);
    Naglowek->setPalette(grey);
    for (auto [text, left] : {std::pair{"Stawka", 5}, {"Netto", 76}, {"VAT", 168}, {"Brutto", 259}}) {
        auto* label = new QLabel(QString::fromUtf8(text), Naglowek);
        label->setObjectName(QString::fromUtf8(text) + QStringLiteral("Label"));
        label->setFont(lineFont());
        label->move(left, 2);
    }
    InfoLabel = new QLabel(Naglowek);
    InfoLabel->setObjectName(QStringLiteral("InfoLabel"));
    InfoLabel->setFont(lineFont());
    InfoLabel->move(326, 2);
    InfoLabel->hide();

    Stawki = new QScrollArea(this);
    Stawki->setObjectName(QStringLiteral("Stawki"));
    Stawki->setFrameShape(QFrame::NoFrame);
    Stawki->setWidgetResizable(false);
    m_lines = new QWidget;
    m_lines->setObjectName(QStringLiteral("StawkiLinie"));
    m_lines->setFont(lineFont());

    Suma = new TLiniaVATSuma(this);
    Suma->setObjectName(QStringLiteral("Suma"));
    Suma->setAutoFillBackground(true);
    QPalette highlight = Suma->palette();
    highlight.setColor(QPalette::Window, highlight.color(QPalette::Highlight));
    Suma->setPalette(highlight);

    auto full = [this](const char* name, const char* caption) {
        auto* line = new TLiniaVATPelna(m_lines);
        line->setObjectName(QString::fromUtf8(name));
        line->StawkaLabel->setText(QString::fromUtf8(caption));
        line->resize(LineWidth, FullLineHeight);
        m_full.push_back(line);
        return line;
    };
    auto net = [this](const char* name, const char* caption, const char* description) {
        auto* line = new TLiniaVATNetto(m_lines);
        line->setObjectName(QString::fromUtf8(name));
        line->StawkaLabel->setText(QString::fromUtf8(caption));
        line->OpisLabel->setText(QString::fromUtf8(description));
        line->resize(LineWidth, NetLineHeight);
        m_net.push_back(line);
        return line;
    };
    Stawka23 = full("Stawka23", "23 %");
    Stawka22 = full("Stawka22", "22 %");
    Stawka12 = full("Stawka12", "12 %");
    Stawka8 = full("Stawka8", "8 %");
    Stawka7 = full("Stawka7", "7 %");
    Stawka65 = full("Stawka65", "6.5 %");
    Stawka6 = full("Stawka6", "6 %");
    Stawka5 = full("Stawka5", "5 %");
    Stawka4 = full("Stawka4", "4 %");
    Stawka3 = full("Stawka3", "3 %");
    Stawka0 = net("Stawka0", "0 %", "");
    StawkaZW = net("StawkaZW", "ZW ", "Zwolniony");
    StawkaNP = net("StawkaNP", "NP", "Nie podlega ustawie o VAT");
    StawkaOO = net("StawkaOO", "OO", "Odwrotne obciążenie");
    // The sum totals all fourteen lines and keeps them in this order.
    for (TLiniaVATPelna* line : m_full)
        Suma->AttachFullLine(line);
    for (TLiniaVATNetto* line : m_net)
        Suma->AttachNetLine(line);
    Stawki->setWidget(m_lines);
    // A line shown, hidden or moved by its sum (filters, restacking) changes how far they reach.
    for (TLiniaVATPelna* line : m_full)
        line->installEventFilter(this);
    for (TLiniaVATNetto* line : m_net)
        line->installEventFilter(this);
    layOut();
}

void TLinieVAT::Clear()
{
    Suma->ClearLines();
    layOut();
}

void TLinieVAT::SetRecalcOnAnyChange(bool always)
{
    if (always == PrzeliczajZawsze)
        return;
    PrzeliczajZawsze = always;
    for (TLiniaVATPelna* line : m_full)
        line->RecalcOnAnyChange = always;
    for (TLiniaVATNetto* line : m_net)
        line->RecalcOnAnyChange = always;
}

void TLinieVAT::SetLinesEnabled(bool enabled)
{
    for (TLiniaVATPelna* line : m_full)
        line->setEnabled(enabled);
    for (TLiniaVATNetto* line : m_net)
        line->setEnabled(enabled);
}

void TLinieVAT::SetInfo(const QString& text)
{
    InfoLabel->setText(text);
    InfoLabel->adjustSize();
    InfoLabel->setVisible(!text.isEmpty());
}

void TLinieVAT::showEvent(QShowEvent* event)
{
    QFrame::showEvent(event);
    layOut();
}

void TLinieVAT::resizeEvent(QResizeEvent* event)
{
    QFrame::resizeEvent(event);
    layOut();
}

void TLinieVAT::layOut()
{
    Naglowek->setGeometry(0, 0, width(), HeaderHeight);
    Suma->setGeometry(0, height() - SumHeight, width(), SumHeight);
    Stawki->setGeometry(0, HeaderHeight, width(), height() - HeaderHeight - SumHeight);
    // The shown lines stand one under the other from the top, in the sum's order.
    Suma->RestackLines();
    fitLines();
}

void TLinieVAT::fitLines()
{
    int bottom = 0;
    for (QWidget* line : m_lines->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (!line->isHidden())
            bottom = std::max(bottom, line->y() + line->height());
    if (m_lines->height() != bottom)
        m_lines->resize(LineWidth, bottom);
}

bool TLinieVAT::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::ShowToParent:
    case QEvent::HideToParent:
        fitLines();
        break;
    default:
        break;
    }
    return QFrame::eventFilter(watched, event);
}

#include "moc_LinieVAT.cpp"

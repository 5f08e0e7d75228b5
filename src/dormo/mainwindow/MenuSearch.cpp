#include "dormo/mainwindow/MenuSearch.h"

#include <QAction>
#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QTextDocument>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "dormo/core/Globals.h"
#include "dormo/core/WindowRegistry.h"
#include "dormo/mainwindow/Main.h"
#include "dormo/mainwindow/RibbonMenu.h"
#include "platform/base/Context.h"
#include "platform/base/MsgBox.h"
#include "platform/base/UiService.h"
#include "platform/tools/ListaParametrow.h"

namespace {

const QString kMenuSearchHintOpen = QStringLiteral("Alt+<b><u>");
const QString kMenuSearchHintClose = QStringLiteral("</u></b>. ");
const QString kMenuSearchHintCloseGreen = QStringLiteral("</u></b>.<color=clGreen> ");
const QString kMenuSearchRed = QStringLiteral("<color=clRed>");
const QString kMenuSearchGreen = QStringLiteral("<color=clGreen>");
const QString kMenuSearchColourEnd = QStringLiteral("</color>");
// The ledger's two further positions (the chooser then offers companies of that record kind).
const QString kMenuSearchFlatRate = QStringLiteral("Ewidencja przychodów (ryczałt)");
const QString kMenuSearchRental = QStringLiteral("Ewidencja przychodów i rozchodów (najem)");
constexpr int kMenuSearchLedger = 64;
constexpr int kMenuSearchChooseCompany = 194;
constexpr int kMenuSearchChoosePartner = 195;
// Commands the search leaves out: drop-downs and history entries.
constexpr int kMenuSearchLeftOut[] = {160, 21, 193, 134, 171, 39};

int menuSearchContextState()
{
    return Ctx ? int(Ctx->GetState()) : int(TContext::Empty);
}

} // namespace

// ---- drawing -----------------------------------------------------------------------------------

QString TMarkupItemDelegate::ToRichText(const QString& markup)
{
    static const std::pair<QString, QString> tags[] = {
        {QStringLiteral("<b>"), QStringLiteral("<b>")},
        {QStringLiteral("</b>"), QStringLiteral("</b>")},
        {QStringLiteral("<u>"), QStringLiteral("<u>")},
        {QStringLiteral("</u>"), QStringLiteral("</u>")},
        {QStringLiteral("<color=clRed>"), QStringLiteral("<span style=\"color:#ff0000\">")},
        {QStringLiteral("<color=clGreen>"), QStringLiteral("<span style=\"color:#008000\">")},
        {QStringLiteral("</color>"), QStringLiteral("</span>")}};
    QString rich;
    QString text;
    const auto flush = [&] {
        rich += text.toHtmlEscaped();
        text.clear();
    };
    for (qsizetype i = 0; i < markup.size();) {
        bool tag = false;
        for (const auto& [from, to] : tags)
            if (markup.sliced(i).startsWith(from)) {
                flush();
                rich += to;
                i += from.size();
                tag = true;
                break;
            }
        if (!tag)
            text += markup[i++];
    }
    flush();
    return QStringLiteral("<span style=\"white-space:pre\">") + rich + QStringLiteral("</span>");
}

void TMarkupItemDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QStyleOptionViewItem opt(option);
    initStyleOption(&opt, index);
    painter->save();
    // Selected rows on a light grey, the row under the mouse in money green; the text stays black.
    QColor background = opt.palette.color(QPalette::Base);
    if (opt.state & QStyle::State_Selected)
        background = QColor(0xeb, 0xeb, 0xeb);
    else if (opt.state & QStyle::State_MouseOver)
        background = QColor(0xc0, 0xdc, 0xc0);
    painter->fillRect(opt.rect, background);
    const int picture = opt.rect.height() - 2;
    const QRect iconRect(opt.rect.left() + 2, opt.rect.top() + 1, picture, picture);
    // A command greyed in the menus is greyed here too.
    const bool enabled = index.data(TFDynamicSearch::EnabledRole).toBool();
    opt.icon.paint(painter, iconRect, Qt::AlignCenter, enabled ? QIcon::Normal : QIcon::Disabled);
    QTextDocument document;
    document.setDocumentMargin(0);
    document.setDefaultFont(opt.font);
    QString rich = ToRichText(index.data(TFDynamicSearch::DisplayRole).toString());
    if (!enabled)
        rich = QStringLiteral("<span style=\"color:") + opt.palette.color(QPalette::Disabled, QPalette::Text).name() +
               QStringLiteral("\">") + rich + QStringLiteral("</span>");
    document.setHtml(rich);
    const int left = iconRect.right() + 6;
    const int top = opt.rect.top() + (opt.rect.height() - int(document.size().height())) / 2;
    painter->translate(left, top);
    painter->setClipRect(QRect(0, 0, opt.rect.right() - left, opt.rect.height()));
    document.drawContents(painter);
    painter->restore();
}

QSize TMarkupItemDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    return QSize(QStyledItemDelegate::sizeHint(option, index).width(), 30);
}

// ---- the frame ---------------------------------------------------------------------------------

TFDynamicSearch::TFDynamicSearch(QWidget* parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("DynamicSearch"));
    edSzukaj = new QLineEdit(this);
    edSzukaj->setObjectName(QStringLiteral("edSzukaj"));
    FTV = new QTreeWidget(this);
    FTV->setObjectName(QStringLiteral("FTV"));
    FTV->setColumnCount(1);
    FTV->header()->hide();
    FTV->header()->setSectionResizeMode(QHeaderView::Stretch);
    FTV->setRootIsDecorated(false);
    FTV->setUniformRowHeights(true);
    FTV->setIconSize(QSize(32, 32));
    FTV->setSelectionBehavior(QAbstractItemView::SelectRows);
    FTV->setFrameShape(QFrame::NoFrame);
    FTV->setMouseTracking(true);
    FTV->setItemDelegate(new TMarkupItemDelegate(FTV));
    TopRow = new QHBoxLayout;
    TopRow->addWidget(edSzukaj);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addLayout(TopRow);
    column->addWidget(FTV);
    connect(edSzukaj, &QLineEdit::textChanged, this, [this] { edSzukajChange(); });
}

QChar TFDynamicSearch::HintChar(int number)
{
    return number <= 9 ? QChar(u'0' + number) : QChar(u'A' + number - 10);
}

QString TFDynamicSearch::DisplayText(const QTreeWidgetItem* node)
{
    return node ? node->data(0, DisplayRole).toString() : QString();
}

QString TFDynamicSearch::Caption(const QTreeWidgetItem* node)
{
    return node ? node->data(0, CaptionRole).toString() : QString();
}

TPozycjaMenu* TFDynamicSearch::Position(const QTreeWidgetItem* node)
{
    return node ? static_cast<TPozycjaMenu*>(node->data(0, PositionRole).value<void*>()) : nullptr;
}

QList<QTreeWidgetItem*> TFDynamicSearch::VisibleRows() const
{
    QList<QTreeWidgetItem*> rows;
    for (int i = 0; i < FTV->topLevelItemCount(); ++i)
        if (!FTV->topLevelItem(i)->isHidden())
            rows.append(FTV->topLevelItem(i));
    return rows;
}

void TFDynamicSearch::LoadPositions(const QList<std::pair<QString, TPozycjaMenu*>>& positions)
{
    FTV->clear();
    int hint = 1;
    for (const auto& [caption, position] : positions) {
        auto* node = new QTreeWidgetItem(FTV);
        QString display = caption;
        // As many hints as the filter gives (1 to 9, A to H).
        if (hint <= HintCount)
            display = kMenuSearchHintOpen + HintChar(hint++) + kMenuSearchHintClose + caption;
        node->setData(0, Qt::DisplayRole, caption);
        node->setData(0, DisplayRole, display);
        node->setData(0, CaptionRole, caption);
        node->setData(0, KeywordsRole, position->Keywords);
        node->setData(0, PositionRole, QVariant::fromValue(static_cast<void*>(position)));
        node->setData(0, EnabledRole, position->Enabled);
        node->setIcon(0, QIcon(RibbonPicture(position->Image, 32)));
    }
}

void TFDynamicSearch::ResetTree()
{
    for (int i = 0; i < FTV->topLevelItemCount(); ++i) {
        QTreeWidgetItem* node = FTV->topLevelItem(i);
        node->setHidden(false);
        node->setData(0, DisplayRole, Caption(node));
    }
}

void TFDynamicSearch::edSzukajChange()
{
    const QString text = edSzukaj->text();
    const QString wanted = text.toUpper();
    QStringList words = wanted.split(u' ', Qt::SkipEmptyParts);
    int hint = 1;
    QTreeWidgetItem* first = nullptr;
    for (int i = 0; i < FTV->topLevelItemCount(); ++i) {
        QTreeWidgetItem* node = FTV->topLevelItem(i);
        const QString caption = Caption(node);
        // Upper case keeps letters with diacritics apart from those without.
        const qsizetype at = wanted.isEmpty() ? -1 : caption.toUpper().indexOf(wanted);
        const bool nameMatch = at >= 0;
        bool keywordMatch = false;
        if (!nameMatch || text.size() >= 3) {
            const QString keywords = node->data(0, KeywordsRole).toString().toUpper();
            keywordMatch = true;
            for (const QString& word : std::as_const(words))
                if (!keywords.contains(word)) {
                    keywordMatch = false;
                    break;
                }
        }
        const bool visible = nameMatch || keywordMatch || text.trimmed().isEmpty();
        node->setHidden(!visible);
        if (!visible) {
            node->setData(0, DisplayRole, caption);
            continue;
        }
        QString display = caption;
        if (nameMatch)
            display = caption.left(at) + kMenuSearchRed + caption.mid(at, wanted.size()) + kMenuSearchColourEnd +
                      caption.mid(at + wanted.size());
        else if (keywordMatch)
            display = kMenuSearchGreen + u' ' + caption + kMenuSearchColourEnd;
        if (hint <= HintCount) {
            const QString close = !nameMatch && keywordMatch ? kMenuSearchHintCloseGreen : kMenuSearchHintClose;
            display = kMenuSearchHintOpen + HintChar(hint++) + close + display;
        }
        node->setData(0, DisplayRole, display);
        if (!first)
            first = node;
    }
    if (first)
        FTV->setCurrentItem(first);
}

// ---- the window --------------------------------------------------------------------------------

TFSzukanieMenu::TFSzukanieMenu(TFMain* owner) : QDialog(owner, Qt::FramelessWindowHint | Qt::Dialog), m_main(owner)
{
    setObjectName(QStringLiteral("FSzukanieMenu"));
    setWindowTitle(QStringLiteral("Wyszukiwarka menu"));
    QFont font(QStringLiteral("Arial"));
    font.setPointSize(8);
    setFont(font);
    resize(439, 616);
    m_label = new QLabel(QStringLiteral("Szukane polecenie"), this);
    DynamicSearch = new TFDynamicSearch(this);
    // The label stands left of the edit box, the list under both.
    DynamicSearch->TopRow->insertWidget(0, m_label);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(6, 6, 6, 6);
    column->addWidget(DynamicSearch);
    DynamicSearch->edSzukaj->installEventFilter(this);
    DynamicSearch->FTV->installEventFilter(this);
    connect(DynamicSearch->FTV, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem*) {
        // A double click acts as Enter in the list.
        if (!m_ran)
            runSelected(UiService::Current().HeldModifiers());
        if (isVisible())
            done(QDialog::Accepted);
    });
}

void TFSzukanieMenu::BuildPositions()
{
    // Rebuilt at every opening: the ledger's caption follows the current company's record kind
    // and commands added to the ribbon since (another company's VAT registers) are offered.
    m_list.clear();
    m_positions.clear();
    const auto add = [this](const QString& caption, int image, int id) {
        const QAction* item = m_main ? m_main->MenuItemOf(id) : nullptr;
        m_positions.push_back(
            std::make_unique<TPozycjaMenu>(image, id, rbKeywords[size_t(id)], !item || TFMain::IsItemEnabled(item)));
        m_list.append({caption, m_positions.back().get()});
    };
    for (int id = 0; id < RibbonControlSlots; ++id) {
        const TRibbonControl* control = rbControls[size_t(id)];
        if (!control || (id >= 78 && id <= 98))
            continue;
        if (std::find(std::begin(kMenuSearchLeftOut), std::end(kMenuSearchLeftOut), id) != std::end(kMenuSearchLeftOut))
            continue;
        QString caption = control->Caption();
        caption.remove(u'&');
        caption.replace(QChar(0x00a0), u' ');
        add(caption, control->Image(), id);
        if (id == kMenuSearchLedger) {
            add(kMenuSearchFlatRate, control->Image(), id);
            add(kMenuSearchRental, control->Image(), id);
        }
    }
    DynamicSearch->LoadPositions(m_list);
    m_built = true;
    DynamicSearch->edSzukajChange();
}

void TFSzukanieMenu::RunPosition(QTreeWidgetItem* node, Qt::KeyboardModifiers shift)
{
    const TPozycjaMenu* position = TFDynamicSearch::Position(node);
    if (!position || !m_main)
        return;
    const int id = position->Id;
    const QString caption = TFDynamicSearch::Caption(node);
    const int needed = TFMain::CommandContext(id);
    const int state = menuSearchContextState();
    if (((needed == 1 || needed == 2) && needed != state) || (shift & Qt::ControlModifier)) {
        if (needed == 1 || needed == 2) {
            if (id == kMenuSearchLedger)
                ListaParametrow.AddParametr(QStringLiteral("TypDzialalnosci"),
                                            caption.contains(QStringLiteral("(najem)"))     ? QStringLiteral("TylkoNajem")
                                            : caption.contains(QStringLiteral("(ryczałt)")) ? QStringLiteral("TylkoRyczalt")
                                                                                           : QStringLiteral("TylkoKsiega"));
            const int before = needed == 1 ? TAktualnyUdzialowiec::ID : TAktualnaFirma::ID;
            m_main->RibbonExecute(needed == 1 ? kMenuSearchChoosePartner : kMenuSearchChooseCompany);
            const int after = needed == 1 ? TAktualnyUdzialowiec::ID : TAktualnaFirma::ID;
            // Cancelled, refused, or the current company or partner chosen again: nothing runs.
            if (menuSearchContextState() == state && before == after) {
                m_ran = true;
                return;
            }
        }
    }
    QAction* item = m_main->MenuItemOf(id);
    if (item && item->isVisible() && !TFMain::IsItemEnabled(item)) {
        // The menus show it greyed: say why instead of doing nothing.
        m_ran = true;
        done(QDialog::Accepted);
        MsgBox(QStringLiteral("Polecenie \u201e") + caption + QStringLiteral("\u201d jest niedostępne.\n") +
                   TFMain::DisabledReason(item),
               QStringLiteral("Informacja"), MB_ICONINFORMATION);
        return;
    }
    if (item && item->isVisible()) {
        done(QDialog::Accepted);
        const TRibbonControl* control = rbControls[size_t(id)];
        const TRibbonControl* placed = control && control->Parent() ? control->Parent() : control;
        if (placed && placed->Group() && placed->Group()->Tab())
            m_main->SelectRibbonTab(placed->Group()->Tab()->Index());
        m_main->RibbonExecute(id, control ? control->Kind() : TRibbonControl::Button);
    } else {
        MsgBoxAlert(QStringLiteral("Nie można uruchomić polecenia\n\"") + caption + QStringLiteral("\"\ndla tego podmiotu"));
    }
    m_ran = true;
}

void TFSzukanieMenu::runSelected(Qt::KeyboardModifiers shift)
{
    QTreeWidgetItem* node = DynamicSearch->FTV->currentItem();
    if (node && !node->isHidden())
        RunPosition(node, shift);
}

bool TFSzukanieMenu::searchKey(QKeyEvent* event)
{
    const Qt::KeyboardModifiers shift = event->modifiers();
    const int key = event->key();
    if (shift & (Qt::AltModifier | Qt::ControlModifier)) {
        QChar wanted;
        if (key >= Qt::Key_1 && key <= Qt::Key_9)
            wanted = QChar(u'1' + (key - Qt::Key_1));
        else if (key >= Qt::Key_A && key <= Qt::Key_H)
            wanted = QChar(u'A' + (key - Qt::Key_A));
        if (!wanted.isNull()) {
            const QList<QTreeWidgetItem*> rows = DynamicSearch->VisibleRows();
            for (int i = 0; i < rows.size() && i < TFDynamicSearch::HintCount; ++i)
                if (TFDynamicSearch::DisplayText(rows[i]).contains(kMenuSearchHintOpen + wanted)) {
                    DynamicSearch->FTV->setCurrentItem(rows[i]);
                    RunPosition(rows[i], shift);
                    return true;
                }
            return true;
        }
    }
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        if (!m_ran)
            runSelected(shift);
        // Enter closes the window as well.
        if (isVisible())
            done(QDialog::Accepted);
        return true;
    }
    if (key == Qt::Key_Escape) {
        done(QDialog::Rejected);
        return true;
    }
    return false;
}

bool TFSzukanieMenu::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    if (searchKey(key))
        return true;
    if (watched == DynamicSearch->edSzukaj)
        // The minus sign cannot be typed.
        return key->text() == u"-";
    if (watched == DynamicSearch->FTV) {
        // Typing in the list does not change the search text; the list keeps its own keys.
        return !key->text().isEmpty() && key->text()[0].isPrint();
    }
    return false;
}

void TFSzukanieMenu::keyPressEvent(QKeyEvent* event)
{
    if (!searchKey(event))
        QDialog::keyPressEvent(event);
}

void TFSzukanieMenu::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    m_ran = false;
    if (parentWidget()) {
        const QRect owner = parentWidget()->geometry();
        move(owner.center() - rect().center());
    }
    DynamicSearch->edSzukaj->setFocus();
    DynamicSearch->ResetTree();
}

void RegisterMenuSearch()
{
    RegisterWindow(QStringLiteral("TFSzukanieMenu"), [](QWidget* owner) {
        static QPointer<TFSzukanieMenu> window;
        auto* main = qobject_cast<TFMain*>(owner);
        if (!main)
            main = FMain;
        if (!main)
            return 0;
        if (!window || window->parentWidget() != main)
            window = new TFSzukanieMenu(main);
        window->BuildPositions();
        const int result = UiService::Current().RunModal(*window);
        if (window)
            window->DynamicSearch->edSzukaj->clear();
        return result;
    });
}

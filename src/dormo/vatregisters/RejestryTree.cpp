#include "dormo/vatregisters/RejestryTree.h"

#include <functional>

#include <QBrush>
#include <QFont>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "database/procedures/VatRegisters.h"
#include "dormo/core/Data.h"
#include "dormo/core/Globals.h"
#include "dormo/core/MainFormHooks.h"
#include "dormo/core/UserPreferences.h"
#include "platform/base/MsgBox.h"
#include "platform/base/UiService.h"
#include "platform/db/ADOConnection.h"
#include "platform/db/Cursor.h"
#include "platform/vcl/Exception.h"

namespace {

using Group = QList<int>; // positions in the register list

struct TreeBuilder
{
    const QList<TRejestr>& registers;
    int recordKind;

    Group where(const Group& group, const std::function<bool(const TRejestr&)>& test) const
    {
        Group chosen;
        for (int i : group)
            if (test(registers[i])) chosen << i;
        return chosen;
    }
    bool all(const Group& group, const std::function<bool(const TRejestr&)>& test) const
    {
        for (int i : group)
            if (!test(registers[i])) return false;
        return true;
    }
    static TRegisterTreeNode group(const QString& text)
    {
        TRegisterTreeNode node;
        node.Text = text;
        return node;
    }

    void leaves(std::vector<TRegisterTreeNode>& into, const Group& g) const
    {
        if (g.isEmpty()) {
            TRegisterTreeNode missing;
            missing.Text = QStringLiteral("Uzupełnij!");
            missing.Bold = true;
            missing.Missing = true;
            missing.Image = 2;
            into.push_back(std::move(missing));
            return;
        }
        for (int i : g) {
            TRegisterTreeNode leaf;
            leaf.Text = registers[i].Nazwa;
            leaf.Bold = true;
            leaf.Several = g.size() > 1;
            leaf.Image = 0;
            into.push_back(std::move(leaf));
        }
    }
    // One child group node and what lies under it.
    void child(std::vector<TRegisterTreeNode>& into, const QString& text, int level, int variant, const Group& g) const
    {
        TRegisterTreeNode node = group(text);
        build(node.Children, level, variant, g);
        into.push_back(std::move(node));
    }

    void build(std::vector<TRegisterTreeNode>& into, int level, int variant, const Group& g) const
    {
        if (level > 0 && level < 4 && g.isEmpty()) {
            leaves(into, g);
            return;
        }
        switch (level) {
        case 1:
            if (all(g, [](const TRejestr& r) { return (r.RodzajDokumentu & 3) == 3; })) {
                build(into, 2, variant, g);
                return;
            }
            child(into, QStringLiteral("[R] Pierwotne"), 2, variant,
                  where(g, [](const TRejestr& r) { return (r.RodzajDokumentu & 1) != 0; }));
            child(into, QStringLiteral("[R] Korygujące"), 2, variant,
                  where(g, [](const TRejestr& r) { return (r.RodzajDokumentu & 2) != 0; }));
            return;
        case 2:
            if (variant == 1 || all(g, [](const TRejestr& r) { return (r.TrybOdliczenia & 7) == 7; })) {
                build(into, 3, variant, g);
                return;
            }
            child(into, QStringLiteral("[O] Całkowite"), 3, variant,
                  where(g, [](const TRejestr& r) { return (r.TrybOdliczenia & 1) != 0; }));
            child(into, QStringLiteral("[O] Proporcjonalne"), 3, variant,
                  where(g, [](const TRejestr& r) { return (r.TrybOdliczenia & 2) != 0; }));
            child(into, QStringLiteral("[O] Bez odliczenia"), 3, variant,
                  where(g, [](const TRejestr& r) { return (r.TrybOdliczenia & 4) != 0; }));
            return;
        case 3: {
            const auto none = [](const TRejestr& r) { return r.PrzeniesienieZapisu == 0; };
            if (variant == 1) {
                if (g.size() == 1 && registers[g.front()].PrzeniesienieZapisu == 1) {
                    build(into, 4, variant, g);
                    return;
                }
                child(into, QStringLiteral("[P] Sprzedaże"), 4, variant,
                      where(g, [](const TRejestr& r) { return r.PrzeniesienieZapisu == 1; }));
                if (const Group without = where(g, none); !without.isEmpty())
                    child(into, QStringLiteral("[P] Brak"), 4, variant, without);
                return;
            }
            if (variant == 2 || variant == 5) {
                if (g.size() == 1 && registers[g.front()].PrzeniesienieZapisu == 6) {
                    build(into, 4, variant, g);
                    return;
                }
                if (recordKind == 1)
                    child(into, QStringLiteral("[P] Towary"), 4, variant,
                          where(g, [](const TRejestr& r) { return (r.PrzeniesienieZapisu & 2) != 0; }));
                if (recordKind != 3)
                    child(into, QStringLiteral("[P] Koszty"), 4, variant,
                          where(g, [](const TRejestr& r) { return (r.PrzeniesienieZapisu & 4) != 0; }));
                if (const Group without = where(g, none); !without.isEmpty())
                    child(into, QStringLiteral("[P] Brak"), 4, variant, without);
                return;
            }
            build(into, 4, variant, g);
            return;
        }
        default:
            leaves(into, g);
            return;
        }
    }
};

bool complete(const TRegisterTreeNode& node)
{
    if (node.Missing || node.Several) return false;
    for (const TRegisterTreeNode& c : node.Children)
        if (!complete(c)) return false;
    return true;
}

// The user's tree colour is a Windows colour value (blue in the high byte).
QColor windowsColour(int value)
{
    return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF);
}

} // namespace

QList<TRejestr> ReadCompanyRegisters(TADOConnection& connection, int company)
{
    QList<TRejestr> registers;
    const auto rows = connection.Query(
        QStringLiteral("select NAZWA, WARIANT_VAT7, RODZAJ_DOKUMENTU, PRZENIESIENIE_ZAPISU, TRYB_ODLICZENIA "
                       "from KP_REJESTR_VAT where ID_FIRMY = :firma order by WARIANT_VAT7, NAZWA, ID"),
        {{QStringLiteral("firma"), company}});
    for (; rows && !rows->AtEnd(); rows->Next())
        registers.append({rows->Value(0).toString().trimmed(), rows->Value(1).toInt(), rows->Value(2).toInt(),
                          rows->Value(3).toInt(), rows->Value(4).toInt()});
    return registers;
}

std::vector<TRegisterTreeNode> BuildRegisterTree(const QList<TRejestr>& registers, int recordKind)
{
    const TreeBuilder builder{registers, recordKind};
    std::vector<TRegisterTreeNode> roots;
    for (int v = 1; v <= 5; ++v) {
        Group g;
        for (int i = 0; i < registers.size(); ++i)
            if (registers[i].WariantVAT7 == v) g << i;
        TRegisterTreeNode root = TreeBuilder::group(QStringLiteral("[V]") + dormo::database::WariantVAT7Tekst(v));
        builder.build(root.Children, 1, v, g);
        roots.push_back(std::move(root));
    }
    return roots;
}

bool RegisterTreeComplete(const std::vector<TRegisterTreeNode>& roots)
{
    for (const TRegisterTreeNode& root : roots)
        if (!complete(root)) return false;
    return true;
}

TFRejestryTree::TFRejestryTree(QWidget* owner)
    : QDialog(owner)
{
    setObjectName(QStringLiteral("FRejestryTree"));
    setWindowTitle(QStringLiteral("Drzewo Rejestrów"));
    setAttribute(Qt::WA_DeleteOnClose);
    auto* layout = new QVBoxLayout(this);
    FT = new QTreeWidget(this);
    FT->setObjectName(QStringLiteral("FT"));
    FT->setHeaderHidden(true);
    QPalette palette = FT->palette();
    palette.setColor(QPalette::Base, windowsColour(UserPreferences::DrzewkoTlo));
    FT->setPalette(palette);
    layout->addWidget(FT, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    BClose = new QPushButton(QStringLiteral("Zamknij"), this);
    BClose->setObjectName(QStringLiteral("BClose"));
    buttons->addWidget(BClose);
    layout->addLayout(buttons);
    resize(460, 560);
    connect(BClose, &QPushButton::clicked, this, &TFRejestryTree::BCloseClick);
}

TFRejestryTree::~TFRejestryTree() = default;

void TFRejestryTree::addNodes(QTreeWidgetItem* parent, const std::vector<TRegisterTreeNode>& nodes)
{
    static const QStyle::StandardPixmap pictures[] = {QStyle::SP_FileIcon, QStyle::SP_DirIcon,
                                                      QStyle::SP_MessageBoxWarning};
    for (const TRegisterTreeNode& node : nodes) {
        auto* item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(FT);
        item->setText(0, node.Text);
        item->setIcon(0, style()->standardIcon(pictures[qBound(0, node.Image, 2)]));
        QFont font = item->font(0);
        font.setBold(node.Bold);
        item->setFont(0, font);
        QColor colour(255, 255, 239);
        if (node.Several) colour = QColor(0, 255, 0);
        if (node.Missing) colour = QColor(0, 255, 255);
        item->setBackground(0, QBrush(colour));
        item->setData(0, Qt::UserRole, node.Several ? 1 : node.Missing ? 2 : 0);
        addNodes(item, node.Children);
    }
}

void TFRejestryTree::FormShow()
{
    FT->clear();
    if (!DataM || !DataM->EditConnection) throw Exception(QStringLiteral("Brak połączenia z bazą danych"));
    Rejestry = ReadCompanyRegisters(*DataM->EditConnection, TAktualnaFirma::ID);
    addNodes(nullptr, BuildRegisterTree(Rejestry, TAktualnaFirma::IdRodzaju));
    FT->expandAll();
}

void TFRejestryTree::ShowWindow()
{
    FormShow();
    if (!MainFormHooks || !MainFormHooks->ShowInWorkArea(this))
        show();
}

void TFRejestryTree::BCloseClick()
{
    close();
}

void TFRejestryTree::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        BCloseClick();
        return;
    }
    QDialog::keyPressEvent(event);
}

void ZapytajODrzewoRejestrow()
{
    if (MsgBox(QStringLiteral("Wykryto błędną konfigurację rejestrów VAT!\nWykonanie deklaracji VAT nie jest możliwe\n"
                              "Czy chcesz obejrzeć drzewo rejestrów?"),
               QStringLiteral("Pytanie"), MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    auto* tree = new TFRejestryTree(MainFormHooks ? MainFormHooks->MainWindow() : nullptr);
    tree->ShowWindow();
}

#include "moc_RejestryTree.cpp"

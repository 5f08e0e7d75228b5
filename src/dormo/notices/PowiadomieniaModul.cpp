#include "dormo/notices/PowiadomieniaModul.h"

#include <algorithm>
#include <cmath>

#include <QBrush>
#include <QTreeWidget>

TZobowiazanieDane* DaneWezla(const QTreeWidgetItem* node)
{
    const auto* wezel = dynamic_cast<const TPowiadomienieWezel*>(node);
    return wezel ? wezel->Dane.get() : nullptr;
}

// A row shows a tick box only while it holds a check state.
int StateIndex(const QTreeWidgetItem* node)
{
    if (!node->data(0, Qt::CheckStateRole).isValid()) return 0;
    return node->checkState(0) == Qt::Checked ? 2 : 1;
}

void SetStateIndex(QTreeWidgetItem* node, int state)
{
    if (state == 1 || state == 2)
        node->setCheckState(0, state == 2 ? Qt::Checked : Qt::Unchecked);
    else
        node->setData(0, Qt::CheckStateRole, QVariant());
}

namespace {
void dodajPokazane(QTreeWidgetItem* node, QList<QTreeWidgetItem*>& rows)
{
    if (node->isHidden()) return;
    rows.append(node);
    if (!node->isExpanded()) return;
    for (int i = 0; i < node->childCount(); ++i)
        dodajPokazane(node->child(i), rows);
}

QString kwotaZeZnakiem(double value)
{
    QString text = KwotaTekst(std::fabs(value)) + QStringLiteral("PLN");
    if (value < 0)
        text += QStringLiteral("(do zaplaty)");
    else if (value > 0)
        text += QStringLiteral("(nadplata)");
    return text;
}

qint64 grosze(const QVariant& value)
{
    return std::llround(value.toDouble() * 100);
}
} // namespace

QList<QTreeWidgetItem*> PokazaneWezly(const QTreeWidget& tree)
{
    QList<QTreeWidgetItem*> rows;
    for (int i = 0; i < tree.topLevelItemCount(); ++i)
        dodajPokazane(tree.topLevelItem(i), rows);
    return rows;
}

namespace {
// Shown: neither it nor a row above it is hidden, and every row above it is expanded.
bool pokazany(const QTreeWidgetItem* node)
{
    if (node->isHidden()) return false;
    for (const QTreeWidgetItem* p = node->parent(); p; p = p->parent())
        if (p->isHidden() || !p->isExpanded()) return false;
    return true;
}

// The row's place: its index among the top rows, then among its parent's rows at each level.
QList<int> miejsce(QTreeWidgetItem* node)
{
    QList<int> path;
    for (; node->parent(); node = node->parent())
        path.prepend(node->parent()->indexOfChild(node));
    path.prepend(node->treeWidget()->indexOfTopLevelItem(node));
    return path;
}
} // namespace

QString KwotaTekst(double value)
{
    const qint64 cents = std::llround(std::fabs(value) * 100);
    const QString whole = QString::number(cents / 100);
    QString grouped;
    for (int i = 0; i < whole.size(); ++i) {
        if (i > 0 && (whole.size() - i) % 3 == 0) grouped += u' ';
        grouped += whole[i];
    }
    const QString sign = value < 0 && cents != 0 ? QStringLiteral("-") : QString();
    return sign + grouped + u',' + QStringLiteral("%1").arg(cents % 100, 2, 10, QLatin1Char('0'));
}

QString TekstZobowiazania(const QString& nazwa, const QString& dokument, const QVariant& kwotaAktualna,
                          const QVariant& kwotaDoreczona)
{
    QString text = QStringLiteral("Zobowiazanie: ") + nazwa;
    if (!dokument.isEmpty()) text += QStringLiteral(", dokument ") + dokument;
    if (!kwotaAktualna.isNull()) text += QStringLiteral(" na kwote ") + kwotaZeZnakiem(kwotaAktualna.toDouble());
    if (!kwotaDoreczona.isNull() && (kwotaAktualna.isNull() || grosze(kwotaAktualna) != grosze(kwotaDoreczona)))
        text += QStringLiteral(", zmiana kwoty, poprzednio bylo ") + kwotaZeZnakiem(kwotaDoreczona.toDouble());
    return text + u'.';
}

void TPowiadomieniaFiltr::UstawTekst(const QString& tekst)
{
    Tekst = tekst.trimmed();
    Modul->Filtruj();
}

void TPowiadomieniaFiltr::UstawTylkoZaznaczone(bool flaga)
{
    TylkoZaznaczone = flaga;
    Modul->Filtruj();
}

void TPowiadomieniaFiltr::UstawWyszukiwanieIntuicyjne(bool flaga)
{
    WyszukiwanieIntuicyjne = flaga;
    Modul->Filtruj();
}

TPowiadomieniaModul::TPowiadomieniaModul(TFPowiadomienia* okno, QTreeWidget* drzewo, TWysylanie* kanal)
    : Okno(okno), Drzewo(drzewo), Kanal(kanal), Filtr(std::make_unique<TPowiadomieniaFiltr>(this))
{
}

TPowiadomieniaModul::~TPowiadomieniaModul() = default;

bool TPowiadomieniaModul::Filtruj()
{
    bool changed = false;
    Drzewo->setUpdatesEnabled(false);
    for (int i = 0; i < Drzewo->topLevelItemCount(); ++i) {
        QTreeWidgetItem* node = Drzewo->topLevelItem(i);
        const bool ticked = Filtr->TylkoZaznaczone && MaZaznaczonePotomne(node);
        const QString text = node->text(0);
        const bool match = Filtr->WyszukiwanieIntuicyjne ? text.contains(Filtr->Tekst, Qt::CaseInsensitive)
                                                         : text.startsWith(Filtr->Tekst, Qt::CaseInsensitive);
        const bool visible = !((!Filtr->Tekst.isEmpty() && !match) || (Filtr->TylkoZaznaczone && !ticked));
        if (node->isHidden() == visible) {
            node->setHidden(!visible);
            changed = true;
        }
    }
    Drzewo->setUpdatesEnabled(true);
    return changed;
}

bool TPowiadomieniaModul::MaZaznaczonePotomne(const QTreeWidgetItem* node) const
{
    for (int i = 0; i < node->childCount(); ++i) {
        const QTreeWidgetItem* child = node->child(i);
        if (StateIndex(child) == 2 || MaZaznaczonePotomne(child)) return true;
    }
    return false;
}

void TPowiadomieniaModul::UsunDaneWezla(QTreeWidgetItem* node)
{
    if (auto* wezel = dynamic_cast<TPowiadomienieWezel*>(node)) wezel->Dane.reset();
}

QList<QTreeWidgetItem*> TPowiadomieniaModul::ZaznaczonePokazaneWezly() const
{
    QList<std::pair<QList<int>, QTreeWidgetItem*>> found;
    for (TPowiadomienieWezel* node : m_zaznaczone)
        if (node->treeWidget() == Drzewo && pokazany(node)) found.append({miejsce(node), node});
    std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    QList<QTreeWidgetItem*> rows;
    rows.reserve(found.size());
    for (const auto& [path, node] : std::as_const(found))
        rows.append(node);
    return rows;
}

void TPowiadomieniaModul::NotujZaznaczenie(TPowiadomienieWezel* node, bool ticked)
{
    if (ticked)
        m_zaznaczone.insert(node);
    else
        m_zaznaczone.remove(node);
}

void TPowiadomieniaModul::Pokoloruj(TPowiadomienieWezel* node, int index)
{
    node->setData(0, Qt::UserRole, index); // the absolute index of the row
    node->Modul = this;
    NotujZaznaczenie(node, StateIndex(node) == 2);
}

TPowiadomienieWezel::~TPowiadomienieWezel()
{
    if (Modul) Modul->NotujZaznaczenie(this, false);
}

void TPowiadomienieWezel::setData(int column, int role, const QVariant& value)
{
    QTreeWidgetItem::setData(column, role, value);
    if (Modul && column == 0 && role == Qt::CheckStateRole) Modul->NotujZaznaczenie(this, StateIndex(this) == 2);
}

QVariant TPowiadomieniaModul::StalaKomorki(const QTreeWidgetItem*, int, int) const
{
    return QVariant();
}

QVariant TPowiadomienieWezel::data(int column, int role) const
{
    if (Modul && Dane && (role == Qt::DecorationRole || role == Qt::TextAlignmentRole)) {
        QVariant stala = Modul->StalaKomorki(this, column, role);
        return stala.isValid() ? stala : QTreeWidgetItem::data(column, role);
    }
    if (!Modul || !Dane || (role != Qt::FontRole && role != Qt::ForegroundRole && role != Qt::BackgroundRole))
        return QTreeWidgetItem::data(column, role);
    const QTreeWidget* tree = treeWidget();
    if (!tree || column < 0 || column >= tree->columnCount()) return QTreeWidgetItem::data(column, role);
    TStylKomorki styl{tree->font(), tree->palette().color(QPalette::Text), tree->palette().color(QPalette::Base)};
    Modul->KolorKomorki(this, column, styl);
    if (role == Qt::FontRole) return styl.Czcionka;
    return QBrush(role == Qt::ForegroundRole ? styl.Kolor : styl.Tlo);
}

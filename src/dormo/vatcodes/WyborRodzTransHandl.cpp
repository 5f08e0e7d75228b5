#include "dormo/vatcodes/WyborRodzTransHandl.h"

#include <QCheckBox>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QStackedLayout>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

#include "dormo/core/FieldLookups.h"
#include "dormo/core/Scoped.h"
#include "dormo/core/Tex.h"
#include "dormo/vatcodes/KodyTransakcji.h"
#include "platform/base/MsgBox.h"
#include "platform/db/Field.h"

namespace {

constexpr int kObjectType = 158;
constexpr int kTabWidth = 40;
const QColor kHeaderBackground(225, 225, 225);
const QColor kRowLine(208, 208, 208);
constexpr int kGroupRole = Qt::UserRole + 1;

const QString kSelect =
    QStringLiteral("Select distinct KOD_JPK, OPIS_TRANSAKCJI, TYP_JPK From KP_V_RODZAJ_TRANSAKCJI_HANDLOWEJ ");
const QString kOrder = QStringLiteral(" order by TYP_JPK, KOD_JPK");
const QString kContractorCodes = kSelect + QStringLiteral("where KONTRAHENT = 1");

const QString kShowAllQuestion = QStringLiteral(
    "Wśród oznaczanych kodami dokumentów mogą być dokumenty zakupu i sprzedaży.\nNierozważne wybieranie kodów "
    "transakcji handlowych spośród dostępnych i dla sprzedaży i dla zakupu może skutkować błędnym ich "
    "przypisaniem.\nCzy kontynuować?");

// Group rows in bold on the header background, code rows word-wrapped right of the check box,
// a thin line along the top of every row.
class RowDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const auto* view = qobject_cast<const QListWidget*>(parent());
        const int width = std::max(40, (view ? view->viewport()->width() : 400) - kTabWidth - 8);
        QFont font = option.font;
        font.setBold(isGroup(index));
        const QRect r = QFontMetrics(font).boundingRect(QRect(0, 0, width, 100000), Qt::TextWordWrap,
                                                        index.data(Qt::DisplayRole).toString());
        return {width + kTabWidth + 8, r.height() + 7};
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        painter->save();
        if (isGroup(index)) {
            painter->fillRect(option.rect, kHeaderBackground);
            QFont font = option.font;
            font.setBold(true);
            painter->setFont(font);
            painter->setPen(Qt::black);
            painter->drawText(option.rect.adjusted(4, 3, -4, -3), Qt::TextWordWrap | Qt::AlignVCenter,
                              index.data(Qt::DisplayRole).toString());
        } else {
            QStyledItemDelegate::paint(painter, option, index);
        }
        painter->setPen(kRowLine);
        painter->drawLine(option.rect.topLeft(), QPoint(option.rect.right(), option.rect.top()));
        painter->restore();
    }

    static bool isGroup(const QModelIndex& index) { return index.data(kGroupRole).toBool(); }
};

} // namespace

TWyborRodzTransHandl::TWyborRodzTransHandl(QWidget* owner)
    : QFrame(owner)
{
    setObjectName(QStringLiteral("WyborRodzTransHandl"));
    resize(490, 293);
    PanelOpcji = new QWidget(this);
    PanelOpcji->setObjectName(QStringLiteral("PanelOpcji"));
    PanelOpcji->setFixedHeight(25);
    OpcjaZweryfikowano = new QCheckBox(QStringLiteral("Zweryfikowano oznaczenia"), PanelOpcji);
    OpcjaZweryfikowano->setObjectName(QStringLiteral("OpcjaZweryfikowano"));
    auto* options = new QHBoxLayout(PanelOpcji);
    options->setContentsMargins(4, 0, 4, 0);
    options->addWidget(OpcjaZweryfikowano);
    options->addStretch();

    PanelOznaczen = new QWidget(this);
    PanelOznaczen->setObjectName(QStringLiteral("PanelOznaczen"));
    GrupaOznaczen = new QGroupBox(QStringLiteral(" Oznaczenia  rodzajów transakcji handlowych "), PanelOznaczen);
    GrupaOznaczen->setObjectName(QStringLiteral("GrupaOznaczen"));
    ListaOznaczen = new QListWidget(GrupaOznaczen);
    ListaOznaczen->setObjectName(QStringLiteral("ListaOznaczen"));
    ListaOznaczen->setFrameShape(QFrame::NoFrame);
    ListaOznaczen->setWordWrap(true);
    ListaOznaczen->setUniformItemSizes(false);
    ListaOznaczen->setResizeMode(QListView::Adjust);
    ListaOznaczen->setItemDelegate(new RowDelegate(ListaOznaczen));
    ListaJestPusta = new QLabel(QStringLiteral("Lista jest pusta."), GrupaOznaczen);
    ListaJestPusta->setObjectName(QStringLiteral("ListaJestPusta"));
    ListaJestPusta->setAlignment(Qt::AlignCenter);
    ListaJestPusta->setWordWrap(true);
    auto* stack = new QStackedLayout(GrupaOznaczen);
    stack->setStackingMode(QStackedLayout::StackAll);
    stack->addWidget(ListaOznaczen);
    stack->addWidget(ListaJestPusta);
    auto* marks = new QVBoxLayout(PanelOznaczen);
    marks->setContentsMargins(0, 0, 0, 0);
    marks->addWidget(GrupaOznaczen);

    pnPokazWszystkieKody = new QWidget(this);
    pnPokazWszystkieKody->setObjectName(QStringLiteral("pnPokazWszystkieKody"));
    pnPokazWszystkieKody->setFixedHeight(25);
    cbPokazWszystkieKody = new QCheckBox(QStringLiteral("Pokaż wszystkie kody"), pnPokazWszystkieKody);
    cbPokazWszystkieKody->setObjectName(QStringLiteral("cbPokazWszystkieKody"));
    auto* showAll = new QHBoxLayout(pnPokazWszystkieKody);
    showAll->setContentsMargins(4, 0, 4, 0);
    showAll->addWidget(cbPokazWszystkieKody);
    showAll->addStretch();

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(PanelOpcji);
    layout->addWidget(PanelOznaczen, 1);
    layout->addWidget(pnPokazWszystkieKody);

    connect(ListaOznaczen, &QListWidget::itemChanged, this, &TWyborRodzTransHandl::ListaOznaczenClickCheck);
    connect(OpcjaZweryfikowano, &QCheckBox::clicked, this, &TWyborRodzTransHandl::OpcjaZweryfikowanoClick);
    // The caller's setting of the box runs the same handling as the user's click.
    connect(cbPokazWszystkieKody, &QCheckBox::toggled, this, &TWyborRodzTransHandl::cbPokazWszystkieKodyClick);
    OdswiezStan();
}

TWyborRodzTransHandl::~TWyborRodzTransHandl() = default;

QString TWyborRodzTransHandl::NazwaGrupy(char grupa)
{
    switch (grupa) {
    case 'g': return QStringLiteral("Towary i usługi");
    case 'e': return QStringLiteral("KSeF");
    case 't': return QStringLiteral("Procedury");
    case 'd': return QStringLiteral("Typy dokumentów");
    case 0:
        return QStringLiteral("Typy, których słownik nie obejmuje, typy nieaktualne lub prawdopodbonie niezgodne z "
                              "rodzajem dokumentu");
    default: return QStringLiteral("Grupa '") + QChar::fromLatin1(grupa) + u'\'';
    }
}

QString TWyborRodzTransHandl::Kierunki(signed char typVAT, unsigned char kierunek)
{
    if (typVAT != 0) {
        switch (typVAT) {
        case 1:
        case 2:
        case 3:
        case 8: return QStringLiteral("'s'");
        case 4:
        case 7:
        case 9:
        case 11: return QStringLiteral("'z'");
        case 5:
        case 6: return QStringLiteral("'s','z'");
        default: return {};
        }
    }
    if (kierunek == 1) return QStringLiteral("'s'");
    if (kierunek == 2) return QStringLiteral("'z'");
    return {};
}

void TWyborRodzTransHandl::UstawKierunek(unsigned char kierunek)
{
    if (kierunek == m_kierunek) return;
    m_kierunek = kierunek;
    Odswiez();
}

void TWyborRodzTransHandl::UstawDate(TDateTime data)
{
    if (data == m_data) return;
    m_data = data;
    Odswiez();
}

void TWyborRodzTransHandl::UstawTypVAT(signed char typVAT)
{
    if (typVAT == m_typVAT) return;
    m_typVAT = typVAT;
    Odswiez();
}

void TWyborRodzTransHandl::UstawTrybKontrahenta(bool tryb)
{
    if (tryb == m_trybKontrahenta) return;
    m_trybKontrahenta = tryb;
    if (tryb) {
        const QSignalBlocker quiet(cbPokazWszystkieKody);
        cbPokazWszystkieKody->setChecked(false);
        pnPokazWszystkieKody->hide();
    }
    Odswiez();
}

void TWyborRodzTransHandl::UstawAktywny(bool aktywny)
{
    if (aktywny == m_aktywny) return;
    m_aktywny = aktywny;
    if (aktywny) Odswiez();
}

void TWyborRodzTransHandl::UstawZweryfikowano(bool zweryfikowano)
{
    if (zweryfikowano == OpcjaZweryfikowano->isChecked()) return;
    OpcjaZweryfikowano->setChecked(zweryfikowano);
    OdswiezStan();
}

bool TWyborRodzTransHandl::CzyZweryfikowano() const
{
    return OpcjaZweryfikowano->isChecked();
}

const TOznaczenie* TWyborRodzTransHandl::Wiersz(int row) const
{
    return row >= 0 && row < LiczbaWierszy() ? m_wiersze[std::size_t(row)].get() : nullptr;
}

bool TWyborRodzTransHandl::CzyZaznaczony(int row) const
{
    const QListWidgetItem* item = ListaOznaczen->item(row);
    return item && !m_wiersze[std::size_t(row)]->Kod.isEmpty() && item->checkState() == Qt::Checked;
}

void TWyborRodzTransHandl::Zaznacz(int row, bool checked)
{
    QListWidgetItem* item = ListaOznaczen->item(row);
    if (!item || m_wiersze[std::size_t(row)]->Kod.isEmpty()) return;
    ListaOznaczen->setCurrentRow(row);
    item->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
}

void TWyborRodzTransHandl::setChecked(int row, bool checked)
{
    const bool was = m_programowo;
    m_programowo = true;
    ListaOznaczen->item(row)->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
    m_programowo = was;
}

bool TWyborRodzTransHandl::MaKody() const
{
    for (const auto& row : m_wiersze)
        if (!row->Kod.isEmpty()) return true;
    return false;
}

QString TWyborRodzTransHandl::GetKody() const
{
    QStringList codes;
    for (int i = 0; i < LiczbaWierszy(); ++i)
        if (CzyZaznaczony(i)) codes << m_wiersze[std::size_t(i)]->Kod;
    return codes.isEmpty() ? QString() : WriteCodeText(codes);
}

void TWyborRodzTransHandl::SetKody(const QString& kody)
{
    ZaznaczKody(kody, true);
}

void TWyborRodzTransHandl::DodajGrupe(char grupa)
{
    const QString name = NazwaGrupy(grupa);
    m_wiersze.push_back(std::make_unique<TOznaczenie>(grupa, QString(), QStringLiteral("Grupa oznaczeń: ") + name));
    auto* item = new QListWidgetItem(name);
    item->setFlags(Qt::ItemIsEnabled);
    item->setData(kGroupRole, true);
    const bool was = m_programowo;
    m_programowo = true;
    ListaOznaczen->addItem(item);
    m_programowo = was;
}

void TWyborRodzTransHandl::DodajKod(char grupa, const QString& kod, const QString& opis, bool checked)
{
    m_wiersze.push_back(std::make_unique<TOznaczenie>(grupa, kod, opis));
    auto* item = new QListWidgetItem(m_wiersze.back()->Tekst());
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
    const bool was = m_programowo;
    m_programowo = true;
    item->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
    ListaOznaczen->addItem(item);
    m_programowo = was;
}

void TWyborRodzTransHandl::ZaznaczKody(const QString& kody, bool dodajNieznane)
{
    ZmienionoPrzezUzytkownika = false;
    for (int i = 0; i < LiczbaWierszy(); ++i)
        if (!m_wiersze[std::size_t(i)]->Kod.isEmpty()) setChecked(i, false);
    OdswiezStan();
    for (const QString& code : ReadCodeText(kody)) {
        bool found = false;
        for (int i = 0; i < LiczbaWierszy() && !found; ++i)
            if (!m_wiersze[std::size_t(i)]->Kod.isEmpty() && m_wiersze[std::size_t(i)]->Kod == code) {
                setChecked(i, true);
                found = true;
            }
        if (found || !dodajNieznane) continue;
        // The description of a code the list does not offer (outdated, or of the other direction),
        // whatever its dates: only when the dictionary holds it once.
        const QString opis =
            GetObjectFieldText(QStringLiteral("OPIS_TRANSAKCJI"), kObjectType, QStringLiteral("KOD_JPK = :kod"), true,
                               {{QStringLiteral("kod"), code}});
        bool hasGroup = false;
        for (const auto& row : m_wiersze)
            if (row->Grupa == 0 && row->Kod.isEmpty()) hasGroup = true;
        if (!hasGroup) DodajGrupe(0);
        DodajKod(0, code, opis, true);
    }
    OdswiezStan();
}

void TWyborRodzTransHandl::Odswiez()
{
    if (!m_aktywny) return;
    TWaitCursor wait;
    ZmienionoPrzezUzytkownika = false;
    const QString ticked = GetKody();
    {
        const bool was = m_programowo;
        m_programowo = true;
        ListaOznaczen->clear();
        m_programowo = was;
    }
    m_wiersze.clear();

    QString sql;
    QVariantMap values;
    const QString date = m_data.Date().toString(Qt::ISODate);
    const QString directions = Kierunki(m_typVAT, m_kierunek);
    if (m_trybKontrahenta) {
        sql = kContractorCodes + kOrder;
        pnPokazWszystkieKody->hide();
        PanelOpcji->hide();
    } else if (cbPokazWszystkieKody->isChecked()) {
        sql = kSelect + QStringLiteral("where KIERUNEK_TRANSAKCJI in ('z','s') or KONTRAHENT = 1") + kOrder;
    } else if (directions.isEmpty()) {
        // Codes valid on the date for both a sale and a purchase, and the contractor codes.
        sql = kSelect + QStringLiteral("where KIERUNEK_TRANSAKCJI = 's' and :data between DATA_OD and DATA_DO intersect ") +
              kSelect + QStringLiteral("where KIERUNEK_TRANSAKCJI = 'z' and :data between DATA_OD and DATA_DO union all ") +
              kContractorCodes + kOrder;
        values.insert(QStringLiteral("data"), date);
    } else {
        sql = kSelect + QStringLiteral("where KIERUNEK_TRANSAKCJI in (") + directions +
              QStringLiteral(") and :data between DATA_OD and DATA_DO or KONTRAHENT = 1") + kOrder;
        values.insert(QStringLiteral("data"), date);
    }

    {
        std::unique_ptr<Tex> rows = OpenBoundQuery(sql, values);
        char previous = 0;
        bool first = true;
        for (; !rows->Eof(); rows->Next()) {
            const QString kod = rows->Field(0)->AsString();
            const QString opis = rows->Field(1)->AsString();
            const QString typ = rows->Field(2)->AsString();
            const char grupa = typ.isEmpty() ? char(0) : typ.at(0).toLatin1();
            if (first || grupa != previous) DodajGrupe(grupa);
            first = false;
            previous = grupa;
            DodajKod(grupa, kod, opis, false);
        }
    }
    ZaznaczKody(ticked, false);
    PrzeliczWysokosci();
    if (OnPoOdswiezeniu) OnPoOdswiezeniu(this);
    OdswiezStan();
}

void TWyborRodzTransHandl::ListaOznaczenClickCheck(QListWidgetItem* item)
{
    if (m_programowo || !item) return;
    ZmienionoPrzezUzytkownika = true;
    const int current = ListaOznaczen->row(item);
    ListaOznaczen->setCurrentRow(current);
    // At most one document type and one KSeF marker.
    for (const char grupa : {'d', 'e'}) {
        if (!CzyZaznaczony(current) || m_wiersze[std::size_t(current)]->Grupa != grupa) continue;
        for (int i = 0; i < LiczbaWierszy(); ++i)
            if (i != current && m_wiersze[std::size_t(i)]->Grupa == grupa && CzyZaznaczony(i)) setChecked(i, false);
    }
    if (OnKodClick) OnKodClick(ListaOznaczen, this);
    OdswiezStan();
}

void TWyborRodzTransHandl::OpcjaZweryfikowanoClick()
{
    if (OnZweryfikowanoClick) OnZweryfikowanoClick(OpcjaZweryfikowano, this);
    OdswiezStan();
}

void TWyborRodzTransHandl::cbPokazWszystkieKodyClick()
{
    if (cbPokazWszystkieKody->isChecked() && m_kierunek == 0 && !MsgBoxYesNo(kShowAllQuestion)) {
        // Unticking runs this handling again, which rebuilds the list for the unticked box.
        cbPokazWszystkieKody->setChecked(false);
        return;
    }
    Odswiez();
}

void TWyborRodzTransHandl::OdswiezStan()
{
    QString message;
    if (m_kierunek == 1 || m_kierunek == 2)
        message = (m_kierunek == 1 ? QStringLiteral("Dla sprzedaży") : QStringLiteral("Dla zakupów")) +
                  QStringLiteral(", na dzień ") + m_data.Date().toString(QStringLiteral("yyyy-MM-dd")) +
                  QStringLiteral(" nie obowiązują oznaczenia.");
    else
        message = QStringLiteral("Określ rodzaj księgowania (sprzedaż lub zakup)");
    const bool enabled = isEnabled();
    PanelOpcji->setEnabled(enabled);
    PanelOznaczen->setEnabled(enabled);
    ListaOznaczen->setEnabled(enabled);
    const bool codes = MaKody();
    OpcjaZweryfikowano->setEnabled(enabled && codes);
    ListaOznaczen->setVisible(codes);
    ListaJestPusta->setVisible(!codes);
    ListaJestPusta->setText(QStringLiteral("Lista oznaczeń transakcji handlowych, jest pusta.\n\n") + message);
}

void TWyborRodzTransHandl::SetEnabled(bool enabled)
{
    setEnabled(enabled);
    OdswiezStan();
}

void TWyborRodzTransHandl::PrzeliczWysokosci()
{
    ListaOznaczen->doItemsLayout();
    ListaOznaczen->viewport()->update();
}

void TWyborRodzTransHandl::resizeEvent(QResizeEvent* event)
{
    QFrame::resizeEvent(event);
    PrzeliczWysokosci();
}

void TWyborRodzTransHandl::changeEvent(QEvent* event)
{
    QFrame::changeEvent(event);
    if (event->type() == QEvent::EnabledChange) OdswiezStan();
}

#include "moc_WyborRodzTransHandl.cpp"

#include "dormo/access/KonfiguracjaUprawnien.h"

#include <QAction>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "dormo/access/RightsModel.h"
#include "dormo/access/Uzytkownik.h"
#include "dormo/core/Data.h"
#include "dormo/core/ProgressHooks.h"
#include "dormo/core/Scoped.h"
#include "platform/base/MsgBox.h"
#include "platform/base/UiService.h"
#include "platform/db/ADOConnection.h"
#include "platform/db/Cursor.h"

namespace {

QListWidget* konfiguracjaList(QWidget* parent, const char* name)
{
    auto* list = new QListWidget(parent);
    list->setObjectName(QLatin1String(name));
    list->setSortingEnabled(true);
    list->hide();
    return list;
}

QCheckBox* konfiguracjaAllBox(QWidget* parent, const char* name, const QString& caption)
{
    auto* box = new QCheckBox(caption, parent);
    box->setObjectName(QLatin1String(name));
    box->setTristate(true);
    box->hide();
    return box;
}

QLabel* konfiguracjaImage(QWidget* parent, const char* name, int imageIndex)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setPixmap(RightAccessIcon(imageIndex).pixmap(16, 16));
    return label;
}

// Adds one item per row: column 0 the id, the text made of the other columns.
void konfiguracjaFill(QListWidget* list, const dormo::db::Recordset& rows, bool twoNames)
{
    for (; rows && !rows->AtEnd(); rows->Next()) {
        const QString text = twoNames ? rows->Value(1).toString() + u' ' + rows->Value(2).toString()
                                      : rows->Value(1).toString();
        auto* item = new QListWidgetItem(text);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
        item->setData(Qt::UserRole, rows->Value(0).toInt());
        list->addItem(item);
    }
}

void konfiguracjaCollect(QTreeWidgetItem* item, QList<TRightNode*>& nodes)
{
    if (TRightNode* node = RightNode(item)) nodes.append(node);
    for (int i = 0; i < item->childCount(); ++i)
        konfiguracjaCollect(item->child(i), nodes);
}

void konfiguracjaClearIds(QTreeWidgetItem* item)
{
    if (TRightNode* node = RightNode(item)) node->Dane.ObjectIds.clear();
    for (int i = 0; i < item->childCount(); ++i)
        konfiguracjaClearIds(item->child(i));
}

} // namespace

TFKonfiguracjaUprawnien::TFKonfiguracjaUprawnien(QWidget* owner) : TFFormatka(owner)
{
    setObjectName(QStringLiteral("FKonfiguracjaUprawnien"));
    setWindowTitle(QStringLiteral("Konfiguracja uprawnień"));
    LabelName->setText(QStringLiteral("Grupa użytkowników"));
    SetSizeable(true);
    resize(860, 600);

    DrzewoProUprawnien = new QTreeWidget(Client);
    DrzewoProUprawnien->setObjectName(QStringLiteral("DrzewoProUprawnien"));
    DrzewoProUprawnien->setHeaderHidden(true);
    DrzewoProUprawnien->setContextMenuPolicy(Qt::CustomContextMenu);
    DrzewoProUprawnien->setToolTip(RodoLegend());

    DrzewoMenu = new QMenu(this);
    DrzewoMenu->setObjectName(QStringLiteral("DrzewoMenu"));
    Zwi1 = DrzewoMenu->addAction(QStringLiteral("Zwiń"));
    Rozwi1 = DrzewoMenu->addAction(QStringLiteral("Rozwiń"));
    DrzewoMenu->addSeparator();
    Penydostp1 = DrzewoMenu->addAction(QStringLiteral("Pełny dostęp"));
    Brakdostpu1 = DrzewoMenu->addAction(QStringLiteral("Brak dostępu"));
    Dostpwarunkowy1 = DrzewoMenu->addAction(QStringLiteral("Dostęp warunkowy"));
    DrzewoMenu->addSeparator();
    Przydzielpenydostpdlacaejgrupy1 =
        DrzewoMenu->addAction(QStringLiteral("Przydziel pełny dostęp dla całej grupy"));
    Odbierzdostpdlacaejgrupy1 = DrzewoMenu->addAction(QStringLiteral("Odbierz dostęp dla całej grupy"));
    // Follows the option "Dostęp warunkowy", disabled until a node is shown.
    Dostpwarunkowy1->setEnabled(false);

    bgStatusDostepu = new QGroupBox(QStringLiteral("Dostęp do systemu Velmo Dormo"), Client);
    bgStatusDostepu->setObjectName(QStringLiteral("bgStatusDostepu"));
    rbBrakDostepu = new QRadioButton(QStringLiteral("Brak dostępu"), bgStatusDostepu);
    rbBrakDostepu->setObjectName(QStringLiteral("rbBrakDostepu"));
    rbPelnyDostep = new QRadioButton(QStringLiteral("Pełny dostęp"), bgStatusDostepu);
    rbPelnyDostep->setObjectName(QStringLiteral("rbPelnyDostep"));
    rbDostepWarunkowy = new QRadioButton(QStringLiteral("Dostęp warunkowy"), bgStatusDostepu);
    rbDostepWarunkowy->setObjectName(QStringLiteral("rbDostepWarunkowy"));
    rbDostepWarunkowy->setEnabled(false);
    Image1 = konfiguracjaImage(bgStatusDostepu, "Image1", 5);
    Image2 = konfiguracjaImage(bgStatusDostepu, "Image2", 0);
    Image3 = konfiguracjaImage(bgStatusDostepu, "Image3", 6);
    Image3->setEnabled(false);
    auto* options = new QGridLayout(bgStatusDostepu);
    options->addWidget(Image1, 0, 0);
    options->addWidget(rbBrakDostepu, 0, 1);
    options->addWidget(Image2, 1, 0);
    options->addWidget(rbPelnyDostep, 1, 1);
    options->addWidget(Image3, 2, 0);
    options->addWidget(rbDostepWarunkowy, 2, 1);
    options->setColumnStretch(1, 1);

    cbWszystkieFirmy = konfiguracjaAllBox(Client, "cbWszystkieFirmy", QStringLiteral("Wszystkie firmy"));
    cbWszyscyUdzialowcy =
        konfiguracjaAllBox(Client, "cbWszyscyUdzialowcy", QStringLiteral("Wszyscy udziałowcy"));
    clbFirmy = konfiguracjaList(Client, "clbFirmy");
    clbUdzialowcy = konfiguracjaList(Client, "clbUdzialowcy");
    HintLabel = new QLabel(Client);
    HintLabel->setObjectName(QStringLiteral("HintLabel"));
    HintLabel->setWordWrap(true);
    Sciezka = new QLabel(Client);
    Sciezka->setObjectName(QStringLiteral("Sciezka"));
    QFont bold = Sciezka->font();
    bold.setBold(true);
    Sciezka->setFont(bold);
    Label1 = new QLabel(Client);
    Label1->setObjectName(QStringLiteral("Label1"));
    Kod = new QLineEdit(Client);
    Kod->setObjectName(QStringLiteral("Kod"));
    Kod->hide();

    auto* right = new QVBoxLayout;
    right->addWidget(bgStatusDostepu);
    right->addWidget(HintLabel);
    right->addWidget(cbWszystkieFirmy);
    right->addWidget(clbFirmy, 1);
    right->addWidget(cbWszyscyUdzialowcy);
    right->addWidget(clbUdzialowcy, 1);
    right->addStretch(0);
    auto* top = new QHBoxLayout;
    top->addWidget(DrzewoProUprawnien, 3);
    top->addLayout(right, 2);
    auto* layout = new QVBoxLayout(Client);
    layout->addLayout(top, 1);
    layout->addWidget(Sciezka);
    layout->addWidget(Label1);

    // Opening: the group, its tree, the partners and companies to choose from.
    NumerGrupy = GetParameter(QStringLiteral("NumerGrupy")).toInt();
    NazwaGrupy = GetParameter(QStringLiteral("NazwaGrupy")).toString();
    LName->setText(NazwaGrupy);
    LoadRightsTree(DrzewoProUprawnien, NumerGrupy);
    WczytajUdzialowcow();
    WczytajFirmy();

    const auto guarded = [this](void (TFKonfiguracjaUprawnien::*handler)()) {
        return [this, handler] { RunHandler([this, handler] { (this->*handler)(); }); };
    };
    connect(DrzewoProUprawnien, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        // A right click selects the node under it first.
        if (QTreeWidgetItem* item = DrzewoProUprawnien->itemAt(at)) DrzewoProUprawnien->setCurrentItem(item);
        DrzewoMenu->popup(DrzewoProUprawnien->viewport()->mapToGlobal(at));
    });
    connect(rbBrakDostepu, &QRadioButton::clicked, this,
            guarded(&TFKonfiguracjaUprawnien::rbBrakDostepuClick));
    connect(rbPelnyDostep, &QRadioButton::clicked, this,
            guarded(&TFKonfiguracjaUprawnien::rbPelnyDostepClick));
    connect(rbDostepWarunkowy, &QRadioButton::clicked, this,
            guarded(&TFKonfiguracjaUprawnien::rbDostepWarunkowyClick));
    connect(Brakdostpu1, &QAction::triggered, this, guarded(&TFKonfiguracjaUprawnien::Brakdostpu1Click));
    connect(Penydostp1, &QAction::triggered, this, guarded(&TFKonfiguracjaUprawnien::Penydostp1Click));
    connect(Dostpwarunkowy1, &QAction::triggered, this,
            guarded(&TFKonfiguracjaUprawnien::Dostpwarunkowy1Click));
    connect(Przydzielpenydostpdlacaejgrupy1, &QAction::triggered, this,
            guarded(&TFKonfiguracjaUprawnien::Przydzielpenydostpdlacaejgrupy1Click));
    connect(Odbierzdostpdlacaejgrupy1, &QAction::triggered, this,
            guarded(&TFKonfiguracjaUprawnien::Odbierzdostpdlacaejgrupy1Click));
    connect(Zwi1, &QAction::triggered, this, guarded(&TFKonfiguracjaUprawnien::Zwi1Click));
    connect(Rozwi1, &QAction::triggered, this, guarded(&TFKonfiguracjaUprawnien::Rozwi1Click));
    connectChecks(clbFirmy, cbWszystkieFirmy, true);
    connectChecks(clbUdzialowcy, cbWszyscyUdzialowcy, true);

    // Connected after the loading; the first node is shown.
    AktualnyWezel = nullptr;
    connect(DrzewoProUprawnien, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem* current, QTreeWidgetItem* previous) {
                RunHandler([&] { currentChanged(current, previous); });
            });
    if (DrzewoProUprawnien->topLevelItemCount() > 0)
        DrzewoProUprawnien->setCurrentItem(DrzewoProUprawnien->topLevelItem(0));
    Label1->setText(RodoLegend());
}

TFKonfiguracjaUprawnien::~TFKonfiguracjaUprawnien() = default;

QString TFKonfiguracjaUprawnien::RodoLegend()
{
    return QStringLiteral("  *) uprawnienie podlega monitorowaniu w zakresie RODO\r\n**) uprawnienie dotyczy "
                          "eksportu danych w rozumieniu RODO");
}

bool TFKonfiguracjaUprawnien::RefusesConditionalAccess(const QString& code)
{
    static const QStringList whole = {QStringLiteral("KP.Ud"),       QStringLiteral("KP.Fm"),
                                      QStringLiteral("KP.KartotOg"), QStringLiteral("KP.Narz"),
                                      QStringLiteral("KP.Admin"),    QStringLiteral("KP.HarmonZadan")};
    return whole.contains(code) || code.contains(QStringLiteral("KP.Fm.SynchEOrvik")) ||
           code.contains(QStringLiteral("KP.Admin.RapIleDokum"));
}

void TFKonfiguracjaUprawnien::WczytajUdzialowcow()
{
    konfiguracjaFill(
        clbUdzialowcy,
        DataM->EditConnection->Query(QStringLiteral(
            "select distinct ID, NAZWISKO, IMIE_1 from KP_UDZIALOWIEC where coalesce(ID_SZEFA, 0) = 0")),
        true);
}

void TFKonfiguracjaUprawnien::WczytajFirmy()
{
    konfiguracjaFill(clbFirmy,
                     DataM->EditConnection->Query(QStringLiteral(
                         "select distinct ID_FIRMY, NAZWA from FIRMA where DORMO = 1 and ID_FIRMY > 0")),
                     false);
}

QList<TRightNode*> TFKonfiguracjaUprawnien::Nodes() const
{
    QList<TRightNode*> nodes;
    for (int i = 0; i < DrzewoProUprawnien->topLevelItemCount(); ++i)
        konfiguracjaCollect(DrzewoProUprawnien->topLevelItem(i), nodes);
    return nodes;
}

TRightNode* TFKonfiguracjaUprawnien::NodeOf(const QString& code) const
{
    for (TRightNode* node : Nodes())
        if (node->Dane.KOD == code) return node;
    return nullptr;
}

void TFKonfiguracjaUprawnien::connectChecks(QListWidget* list, QCheckBox* box, bool connected)
{
    if (!connected) {
        list->disconnect(this);
        box->disconnect(this);
        return;
    }
    const bool companies = list == clbFirmy;
    connect(list, &QListWidget::itemChanged, this, [this, companies] {
        RunHandler([this, companies] { companies ? clbFirmyClickCheck() : clbUdzialowcyClickCheck(); });
    });
    connect(box, &QCheckBox::clicked, this, [this, companies] {
        RunHandler([this, companies] { companies ? cbWszystkieFirmyClick() : cbWszyscyUdzialowcyClick(); });
    });
}

void TFKonfiguracjaUprawnien::UstawStanPolaWszystkie(QListWidget* list, QCheckBox* box)
{
    const QSignalBlocker blockList(list);
    const QSignalBlocker blockBox(box);
    int ticked = 0;
    for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->checkState() == Qt::Checked) ++ticked;
    // An empty list counts as every item ticked.
    box->setCheckState(ticked == list->count() ? Qt::Checked
                       : ticked > 0            ? Qt::PartiallyChecked
                                               : Qt::Unchecked);
}

void TFKonfiguracjaUprawnien::ZastosujPoleWszystkie(QListWidget* list, QCheckBox* box)
{
    const QSignalBlocker blockList(list);
    const QSignalBlocker blockBox(box);
    if (box->checkState() == Qt::PartiallyChecked) box->setCheckState(Qt::Checked);
    const Qt::CheckState state = box->checkState() == Qt::Checked ? Qt::Checked : Qt::Unchecked;
    for (int i = 0; i < list->count(); ++i)
        list->item(i)->setCheckState(state);
}

void TFKonfiguracjaUprawnien::cbWszystkieFirmyClick()
{
    ZastosujPoleWszystkie(clbFirmy, cbWszystkieFirmy);
}

void TFKonfiguracjaUprawnien::cbWszyscyUdzialowcyClick()
{
    ZastosujPoleWszystkie(clbUdzialowcy, cbWszyscyUdzialowcy);
}

void TFKonfiguracjaUprawnien::clbFirmyClickCheck()
{
    UstawStanPolaWszystkie(clbFirmy, cbWszystkieFirmy);
}

void TFKonfiguracjaUprawnien::clbUdzialowcyClickCheck()
{
    UstawStanPolaWszystkie(clbUdzialowcy, cbWszyscyUdzialowcy);
}

void TFKonfiguracjaUprawnien::currentChanged(QTreeWidgetItem* current, QTreeWidgetItem* previous)
{
    if (!DrzewoProUprawnienSelectedChanging(RightNode(previous))) {
        // The selection stays on the node being left.
        const QSignalBlocker block(DrzewoProUprawnien);
        DrzewoProUprawnien->setCurrentItem(previous);
        return;
    }
    Q_UNUSED(current);
    DrzewoProUprawnienSelectedChanged();
}

bool TFKonfiguracjaUprawnien::DrzewoProUprawnienSelectedChanging(TRightNode* leaving)
{
    BOK->setEnabled(true);
    if (!leaving) return true;
    QStringList& ids = leaving->Dane.ObjectIds;
    ids.clear();
    const auto collect = [&ids](QListWidget* list) {
        for (int i = 0; i < list->count(); ++i)
            if (list->item(i)->checkState() == Qt::Checked)
                ids.append(QString::number(list->item(i)->data(Qt::UserRole).toInt()));
    };
    if (!clbUdzialowcy->isHidden()) {
        collect(clbUdzialowcy);
        UstawStanPolaWszystkie(clbUdzialowcy, cbWszyscyUdzialowcy);
        if (ids.isEmpty()) {
            MsgBoxAlert(QStringLiteral(
                "Przy wyborze dostępu warunkowego musisz zaznaczyć przynajmniej jednego udziałowca"));
            SetModalResult(mrNone);
            return false;
        }
    }
    if (!clbFirmy->isHidden()) {
        ids.clear();
        collect(clbFirmy);
        UstawStanPolaWszystkie(clbFirmy, cbWszystkieFirmy);
        if (ids.isEmpty()) {
            MsgBoxAlert(
                QStringLiteral("Przy wyborze dostępu warunkowego musisz zaznaczyć przynajmniej jedną firmę"));
            SetModalResult(mrNone);
            return false;
        }
    }
    return true;
}

void TFKonfiguracjaUprawnien::fillChecks(QListWidget* list, QCheckBox* box, QCheckBox* otherBox)
{
    // A hidden list is filled too: shown later by the conditional option, it shows this node's
    // objects and not those of the node shown before.
    if (!AktualnyWezel) return;
    const QStringList& ids = AktualnyWezel->Dane.ObjectIds;
    {
        const QSignalBlocker block(list);
        for (int i = 0; i < list->count(); ++i) {
            QListWidgetItem* item = list->item(i);
            item->setCheckState(ids.contains(QString::number(item->data(Qt::UserRole).toInt()))
                                    ? Qt::Checked
                                    : Qt::Unchecked);
        }
    }
    // "-1" stands for every object: the list is not for choosing then. A list disabled for such
    // a node is enabled again for the next one.
    const bool all = ids.contains(QStringLiteral("-1"));
    list->setEnabled(!all);
    if (list->isHidden()) return;
    if (all) {
        otherBox->hide();
        box->show();
    }
    UstawStanPolaWszystkie(list, box);
}

void TFKonfiguracjaUprawnien::DrzewoProUprawnienSelectedChanged()
{
    TRightNode* node = RightNode(DrzewoProUprawnien->currentItem());
    if (!node) return;
    AktualnyWezel = node;
    const DaneWezla& d = node->Dane;
    QString hint = d.TEKST;
    if (d.RODO && d.RODO_Eksport)
        hint += QStringLiteral(" (RODO Eksport)");
    else if (d.RODO)
        hint += QStringLiteral(" (RODO)");
    HintLabel->setText(hint);
    QStringList path;
    for (QTreeWidgetItem* item = node; item; item = item->parent())
        path.prepend(item->text(0));
    Sciezka->setText(path.join(u'\\'));

    QRadioButton* options[] = {rbBrakDostepu, rbPelnyDostep, rbDostepWarunkowy};
    void (TFKonfiguracjaUprawnien::*handlers[])() = {&TFKonfiguracjaUprawnien::rbBrakDostepuClick,
                                                     &TFKonfiguracjaUprawnien::rbPelnyDostepClick,
                                                     &TFKonfiguracjaUprawnien::rbDostepWarunkowyClick};
    if (d.RODZAJ_DOSTEPU >= 0 && d.RODZAJ_DOSTEPU <= 2) {
        QRadioButton* option = options[d.RODZAJ_DOSTEPU];
        if (!option->isChecked()) {
            option->setChecked(true);
            (this->*handlers[d.RODZAJ_DOSTEPU])();
        }
    }

    if (RefusesConditionalAccess(d.KOD)) {
        // Unticking one option of an exclusive group needs the group let go for a moment.
        rbDostepWarunkowy->setAutoExclusive(false);
        rbDostepWarunkowy->setChecked(false);
        rbDostepWarunkowy->setAutoExclusive(true);
        rbDostepWarunkowy->setEnabled(false);
        showList(clbFirmy, cbWszystkieFirmy, false);
        showList(clbUdzialowcy, cbWszyscyUdzialowcy, false);
    } else {
        rbDostepWarunkowy->setEnabled(true);
        const bool conditional = rbDostepWarunkowy->isChecked();
        showList(clbUdzialowcy, cbWszyscyUdzialowcy, conditional && d.RODZAJ.contains(QStringLiteral("UW")));
        showList(clbFirmy, cbWszystkieFirmy, conditional && d.RODZAJ.contains(QStringLiteral("FW")));
    }
    // The menu item follows the option.
    Dostpwarunkowy1->setEnabled(rbDostepWarunkowy->isEnabled());
    Image3->setEnabled(rbDostepWarunkowy->isEnabled());
    fillChecks(clbUdzialowcy, cbWszyscyUdzialowcy, cbWszystkieFirmy);
    fillChecks(clbFirmy, cbWszystkieFirmy, cbWszyscyUdzialowcy);
    Kod->setText(d.KOD);
}

void TFKonfiguracjaUprawnien::showList(QListWidget* list, QCheckBox* box, bool shown)
{
    list->setVisible(shown);
    box->setVisible(shown);
    if (shown) UstawStanPolaWszystkie(list, box);
}

void TFKonfiguracjaUprawnien::rbBrakDostepuClick()
{
    if (!AktualnyWezel) return;
    SetRightNodeImage(AktualnyWezel, 5);
    AktualnyWezel->Dane.RODZAJ_DOSTEPU = 0;
    AktualnyWezel->Dane.ID_GRUPY = 0;
    showList(clbFirmy, cbWszystkieFirmy, false);
    showList(clbUdzialowcy, cbWszyscyUdzialowcy, false);
}

void TFKonfiguracjaUprawnien::rbPelnyDostepClick()
{
    if (!AktualnyWezel) return;
    SetRightNodeImage(AktualnyWezel, 0);
    AktualnyWezel->Dane.RODZAJ_DOSTEPU = 1;
    AktualnyWezel->Dane.ID_GRUPY = NumerGrupy;
    showList(clbFirmy, cbWszystkieFirmy, false);
    showList(clbUdzialowcy, cbWszyscyUdzialowcy, false);
}

void TFKonfiguracjaUprawnien::rbDostepWarunkowyClick()
{
    if (!AktualnyWezel) return;
    SetRightNodeImage(AktualnyWezel, 6);
    AktualnyWezel->Dane.RODZAJ_DOSTEPU = 2;
    AktualnyWezel->Dane.ID_GRUPY = NumerGrupy;
    const QString& kind = AktualnyWezel->Dane.RODZAJ;
    showList(clbFirmy, cbWszystkieFirmy, kind.contains(QStringLiteral("FW")));
    showList(clbUdzialowcy, cbWszyscyUdzialowcy, kind.contains(QStringLiteral("UW")));
}

void TFKonfiguracjaUprawnien::Brakdostpu1Click()
{
    rbBrakDostepu->setChecked(true);
    rbBrakDostepuClick();
}

void TFKonfiguracjaUprawnien::Penydostp1Click()
{
    rbPelnyDostep->setChecked(true);
    rbPelnyDostepClick();
}

void TFKonfiguracjaUprawnien::Dostpwarunkowy1Click()
{
    // A code that refuses conditional access refuses it from the menu too.
    if (!rbDostepWarunkowy->isEnabled()) return;
    rbDostepWarunkowy->setChecked(true);
    rbDostepWarunkowyClick();
}

void TFKonfiguracjaUprawnien::wholeGroup(bool grant)
{
    TRightNode* node = RightNode(DrzewoProUprawnien->currentItem());
    if (!node) return;
    // The branch's condition ids go with the grant or revoke: nothing of them is saved.
    konfiguracjaClearIds(node);
    node->Dane.ID_GRUPY = grant ? NumerGrupy : 0;
    node->Dane.ID_FIRMY = grant ? 1 : 0;
    node->Dane.RODZAJ_DOSTEPU = grant ? 1 : 0;
    SetRightNodeImage(node, grant ? 0 : 5);
    if (node->childCount() > 0)
        SetSubtreeAccess(RightNode(node->child(0)), NumerGrupy, 1, grant ? 1 : 0, grant ? 0 : 5);
    AktualnyWezel = node;
    if (grant)
        Penydostp1Click();
    else
        Brakdostpu1Click();
    DrzewoProUprawnien->viewport()->update();
}

void TFKonfiguracjaUprawnien::Przydzielpenydostpdlacaejgrupy1Click()
{
    wholeGroup(true);
}

void TFKonfiguracjaUprawnien::Odbierzdostpdlacaejgrupy1Click()
{
    wholeGroup(false);
}

void TFKonfiguracjaUprawnien::Zwi1Click()
{
    QTreeWidgetItem* item = DrzewoProUprawnien->currentItem();
    if (!item) return;
    QTreeWidgetItem* branch = item->parent() ? item->parent() : item;
    const std::function<void(QTreeWidgetItem*)> collapse = [&collapse](QTreeWidgetItem* at) {
        for (int i = 0; i < at->childCount(); ++i)
            collapse(at->child(i));
        at->setExpanded(false);
    };
    collapse(branch);
    DrzewoProUprawnien->setCurrentItem(branch);
}

void TFKonfiguracjaUprawnien::Rozwi1Click()
{
    if (QTreeWidgetItem* item = DrzewoProUprawnien->currentItem())
        DrzewoProUprawnien->expandRecursively(DrzewoProUprawnien->indexFromItem(item));
}

void TFKonfiguracjaUprawnien::BOKClick()
{
    if (!DrzewoProUprawnienSelectedChanging(RightNode(DrzewoProUprawnien->currentItem()))) return;
    if (ModalResult() == mrOk) ZapiszUprawnienia();
}

void TFKonfiguracjaUprawnien::ZapiszUprawnienia()
{
    TWaitCursor wait;
    const QList<TRightNode*> nodes = Nodes();
    TADOConnection& connection = *DataM->EditConnection;
    // Hidden also when a step fails.
    TProgressWindow progress(false, QStringLiteral("Zapis struktur uprawnień w bazie..."), int(nodes.size()));
    const QString insert = QStringLiteral(
        "insert into KP_DOSTEP (KOD,ID_GRUPY,ID_FIRMY,ID2,ID3,ID4,ID5,RODZAJ_DOSTEPU,FLAGA_STANU,STATUS) "
        "values (:kod, :grupa, :firma, :id2, 0, 0, 0, :rodzaj, '', 0)");
    const QString group = QStringLiteral("grupa");
    connection.BeginTrans();
    try {
        // Only an administrator changes rights, checked where the change is written.
        dormo::users::RequireAdministrator(connection);
        connection.Exec(QStringLiteral("delete from KP_DOSTEP where ID_GRUPY = :grupa"),
                        {{group, NumerGrupy}});
        for (TRightNode* node : nodes) {
            const DaneWezla& d = node->Dane;
            if (d.ID_GRUPY != 0 && d.RODZAJ_DOSTEPU != 0)
                connection.Exec(insert, {{QStringLiteral("kod"), d.KOD},
                                         {group, NumerGrupy},
                                         {QStringLiteral("firma"), d.ID_FIRMY},
                                         {QStringLiteral("id2"), 0},
                                         {QStringLiteral("rodzaj"), d.RODZAJ_DOSTEPU}});
            for (const QString& id : d.ObjectIds)
                connection.Exec(insert, {{QStringLiteral("kod"), d.KOD},
                                         {group, NumerGrupy},
                                         {QStringLiteral("firma"), d.ID_FIRMY},
                                         {QStringLiteral("id2"), id.toInt()},
                                         {QStringLiteral("rodzaj"), 2}});
            progress.Step();
        }
        connection.Exec(
            QStringLiteral("delete from KP_USTAWIENIA_SYSTEMOWE where NazwaOpcji = 'DostepDoFirm'"));
        dormo::users::LogRightsChange(connection, 0, QStringLiteral("Uprawnienia grupy ") + NazwaGrupy, {});
        connection.CommitTrans();
    } catch (...) {
        connection.RollbackTrans();
        throw;
    }
    m_saved = true;
}

void TFKonfiguracjaUprawnien::FormClose(TCloseAction& action)
{
    if (m_saved) return;
    const int answer = MsgBox(QStringLiteral("Czy chcesz zapisać zmiany ?"), QStringLiteral("Uwaga!"),
                              MB_YESNOCANCEL | MB_ICONWARNING | MB_DEFBUTTON2);
    if (answer == IDCANCEL) {
        action = caNone;
        return;
    }
    if (answer == IDYES) {
        // Saved when the check lets it; the window closes either way.
        if (DrzewoProUprawnienSelectedChanging(RightNode(DrzewoProUprawnien->currentItem())))
            ZapiszUprawnienia();
        SetModalResult(mrCancel);
    }
}

#include "moc_KonfiguracjaUprawnien.cpp"

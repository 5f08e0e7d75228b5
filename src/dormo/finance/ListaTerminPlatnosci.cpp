#include "dormo/finance/ListaTerminPlatnosci.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QPushButton>
#include <QSplitter>
#include <QVBoxLayout>

#include "dormo/core/Data.h"
#include "dormo/core/Globals.h"
#include "dormo/finance/ZapisTerminPlatnosci.h"
#include "dormo/framework/FrBrowser.h"
#include "platform/grid/WFADODataSet.h"
#include "platform/grid/WFDBGrid.h"
#include "platform/tools/ListaParametrow.h"

namespace {

TFrBrowser* makeList(QWidget* parent, int kind, const char* name)
{
    auto* list = new TFrBrowser(parent, false);
    list->setObjectName(QLatin1String(name));
    list->Kind = kind;
    for (QPushButton* button : {list->BInsert, list->BUpdate, list->BDel}) {
        button->setEnabled(false);
        button->setFocusPolicy(Qt::NoFocus);
    }
    list->DBGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    list->DBGrid->verticalHeader()->setDefaultSectionSize(24);
    list->DBGrid->horizontalHeader()->setFixedHeight(24);
    list->DBGrid->setStyleSheet(QStringLiteral("QHeaderView::section { background: white; }"));
    return list;
}

// The list shows the rows of the owner id; an owner not saved yet (0 or -1) has none.
void reloadList(TFrBrowser* list, const QString& parameter, int ownerId)
{
    list->BrowseDataSet->SetParam(parameter, ownerId);
    if (ownerId > 0) {
        if (DataM)
            list->BrowseDataSet->SetConnection(DataM->EditConnection);
        if (list->DBGrid->DataSet() != list->BrowseDataSet)
            list->DBGrid->SetDataSet(list->BrowseDataSet);
        list->Refresh();
    } else {
        list->DBGrid->SetDataSet(nullptr);
        list->DBGridDontHaveRows();
    }
}

} // namespace

TListaTerminPlatnosci::TListaTerminPlatnosci(QWidget* owner)
    : QWidget(owner)
{
    setObjectName(QStringLiteral("ListaTerminPlatnosci"));
    auto* outer = new QHBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    Splitter = new QSplitter(Qt::Horizontal, this);
    Splitter->setObjectName(QStringLiteral("Splitter"));
    outer->addWidget(Splitter);

    TerminGrupa = new QGroupBox(QStringLiteral(" Terminy płatności "), Splitter);
    TerminGrupa->setObjectName(QStringLiteral("TerminGrupa"));
    OpisGrupa = new QGroupBox(QStringLiteral(" Opis terminu płatności "), Splitter);
    OpisGrupa->setObjectName(QStringLiteral("OpisGrupa"));
    Splitter->addWidget(TerminGrupa);
    Splitter->addWidget(OpisGrupa);
    Splitter->setSizes({225, 800});
    Splitter->setStretchFactor(1, 1);

    Terminy = makeList(TerminGrupa, TFZapisTerminPlatnosci::Kind, "Terminy");
    Opisy = makeList(OpisGrupa, TFZapisTerminPlatnosciOpis::Kind, "Opisy");
    (new QVBoxLayout(TerminGrupa))->addWidget(Terminy);
    (new QVBoxLayout(OpisGrupa))->addWidget(Opisy);
    TerminGrid = Terminy->DBGrid;
    TerminGrid->setObjectName(QStringLiteral("TerminGrid"));
    OpisGrid = Opisy->DBGrid;
    OpisGrid->setObjectName(QStringLiteral("OpisGrid"));

    TWFADODataSet* terms = Terminy->BrowseDataSet;
    terms->setObjectName(QStringLiteral("TerminDataSet"));
    terms->SqlSource = QStringLiteral("Select ID_KP_ZAPIS_TERMIN_PLAT, ID_KP_ZAPIS, TERMIN From KP_ZAPIS_TERMIN_PLAT");
    terms->SqlMainID = QStringLiteral("ID_KP_ZAPIS_TERMIN_PLAT");
    terms->SqlMainFilter = QStringLiteral("ID_KP_ZAPIS = :IDZapisu");
    TerminGrid->AddCol(QStringLiteral("TERMIN"), QStringLiteral("Termin"), 80, dormo::db::ColumnKind::Date);
    TWFADODataSet* descriptions = Opisy->BrowseDataSet;
    descriptions->setObjectName(QStringLiteral("OpisDataSet"));
    descriptions->SqlSource = QStringLiteral("Select ID_KP_ZAPIS_TERMIN_PLAT_OPIS, ID_KP_ZAPIS_TERMIN_PLAT, ILOSC, JEDNOSTKA, "
                                             "ZDARZENIE_POCZATKOWE From KP_ZAPIS_TERMIN_PLAT_OPIS");
    descriptions->SqlMainID = QStringLiteral("ID_KP_ZAPIS_TERMIN_PLAT_OPIS");
    descriptions->SqlMainFilter = QStringLiteral("ID_KP_ZAPIS_TERMIN_PLAT = :IDTerminu");
    // Both conditions are bound from the start: a list refreshed before it shows an entry (a
    // long-lived form's hidden list, when the working month changes) reads no rows.
    terms->SetParam(QStringLiteral("IDZapisu"), m_entryId);
    descriptions->SetParam(QStringLiteral("IDTerminu"), m_termId);
    OpisGrid->AddCol(QStringLiteral("ILOSC"), QStringLiteral("Ilość"), 80);
    OpisGrid->SetColumnFormat(QStringLiteral("ILOSC"), QStringLiteral("#,##0.##"));
    OpisGrid->AddCol(QStringLiteral("JEDNOSTKA"), QStringLiteral("Jednostka"), 150);
    OpisGrid->AddCol(QStringLiteral("ZDARZENIE_POCZATKOWE"), QStringLiteral("Zdarzenie początkowe"), 550);

    const auto withEntry = [this] { ListaParametrow.AddParametr(QStringLiteral("IDZapisu"), m_entryId); };
    const auto withTerm = [this] { ListaParametrow.AddParametr(QStringLiteral("IDTerminu"), m_termId); };
    connect(Terminy->BInsert, &QPushButton::clicked, this, [this, withEntry] {
        withEntry();
        Terminy->BInsertClick();
        termSelectionChanged();
    });
    connect(Terminy->BUpdate, &QPushButton::clicked, this, [this, withEntry] {
        withEntry();
        Terminy->BUpdateClick();
        termSelectionChanged();
    });
    connect(Terminy->BDel, &QPushButton::clicked, this, [this] {
        Terminy->BDelClick();
        termSelectionChanged();
    });
    connect(Opisy->BInsert, &QPushButton::clicked, this, [this, withTerm] {
        withTerm();
        Opisy->BInsertClick();
    });
    connect(Opisy->BUpdate, &QPushButton::clicked, this, [this, withTerm] {
        withTerm();
        Opisy->BUpdateClick();
    });
    connect(Opisy->BDel, &QPushButton::clicked, Opisy, &TFrBrowser::BDelClick);
    connect(TerminGrid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] { termSelectionChanged(); });
    connect(TerminGrid->Model(), &QAbstractItemModel::modelReset, this, [this] { termSelectionChanged(); });
    updateButtons();
}

void TListaTerminPlatnosci::Init()
{
    for (TFrBrowser* list : {Terminy, Opisy}) {
        if (DataM)
            list->BrowseDataSet->SetConnection(DataM->EditConnection);
        list->Command = DataM ? DataM->EditCommand : nullptr;
    }
    ReloadTerms();
}

void TListaTerminPlatnosci::SetEntryId(int id)
{
    if (id == m_entryId)
        return;
    m_entryId = id;
    ReloadTerms();
    updateButtons();
}

void TListaTerminPlatnosci::ReloadTerms()
{
    reloadList(Terminy, QStringLiteral("IDZapisu"), m_entryId);
    termSelectionChanged();
}

void TListaTerminPlatnosci::SetTermId(int id)
{
    if (id == m_termId)
        return;
    m_termId = id;
    ReloadDescriptions();
    updateButtons();
}

void TListaTerminPlatnosci::ReloadDescriptions()
{
    reloadList(Opisy, QStringLiteral("IDTerminu"), m_termId);
}

void TListaTerminPlatnosci::termSelectionChanged()
{
    const bool rows = TerminGrid->DataSet() && TerminGrid->HasRows() && TerminGrid->CurrentRow() >= 0;
    SetTermId(rows ? TerminGrid->CurrentValue(QStringLiteral("ID_KP_ZAPIS_TERMIN_PLAT")).toInt() : -1);
}

void TListaTerminPlatnosci::updateButtons()
{
    Terminy->BInsert->setEnabled(m_entryId > 0);
    Opisy->BInsert->setEnabled(m_termId > 0);
}

#include "moc_ListaTerminPlatnosci.cpp"

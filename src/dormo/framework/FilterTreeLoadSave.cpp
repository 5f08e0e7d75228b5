#include "dormo/framework/FilterTreeLoadSave.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "dormo/core/Data.h"
#include "dormo/core/Globals.h"
#include "dormo/core/ObjectTypes.h"
#include "dormo/framework/FilterTreeUpdate.h"
#include "platform/base/HandleException.h"
#include "platform/base/MsgBox.h"
#include "platform/vcl/Exception.h"

namespace {

constexpr int TreeCounter = 25;

TADOConnection& browse()
{
    if (!DataM->BrowseConnection->Connected())
        DataM->BrowseConnection->Open();
    return *DataM->BrowseConnection;
}

// The first row of a look-up: id and position; false when there is none. A failed query is
// written to the event log; on the way to a save it fails the save (the tree it would replace
// might be there), on the way to loading the list starts without a tree.
bool lookUpTree(const QString& sql, const QVariantMap& params, int& id, int& position, bool saving)
{
    try {
        dormo::db::Recordset rows = browse().Query(sql, params);
        if (!rows || rows->AtEnd())
            return false;
        id = rows->Value(0).toInt();
        position = rows->Value(1).toInt();
        return true;
    } catch (const Exception& e) {
        THandleException::SaveToEventLog(e, QStringLiteral("Data:drzewo filtrów\nSQL:%1").arg(sql));
        if (saving)
            throw;
        return false;
    }
}

// The condition of the automatic tree of the current user and company for the number.
QString autoTreeCondition(int number, QVariantMap& params)
{
    params = {{QStringLiteral("user"), TAktualnyUzytkownik::ID}, {QStringLiteral("number"), number}};
    QString where = QStringLiteral(" where id_uzytkownika = :user and id_browsera = :number and typ = 1");
    if (number != CompaniesTreeNumber) {
        where += QStringLiteral(" and id_firmy = :company");
        params.insert(QStringLiteral("company"), TAktualnaFirma::ID);
    }
    return where;
}

// The chosen identity of a named tree, kept between the dialog and its lookup.
struct NamedTree
{
    int User = 0;
    int Company = 0;
    QString Name;
};
NamedTree chosenTree;

} // namespace

int SaveTreeRow(int userId, int browserTreeNumber, int companyId, int position, int type, const QString& name)
{
    const int id = DataM->NextMaxID(TreeCounter) + 1;
    browse().Exec(QStringLiteral("insert into KP_drzewo_filtrow (ID,ID_UZYTKOWNIKA,ID_BROWSERA,NAZWA,TYP,ID_FIRMY,POZYCJA) "
                                 "values (:id, :user, :number, :name, :type, :company, :position)"),
                  {{QStringLiteral("id"), id},
                   {QStringLiteral("user"), userId},
                   {QStringLiteral("number"), browserTreeNumber},
                   {QStringLiteral("name"), name},
                   {QStringLiteral("type"), type},
                   {QStringLiteral("company"), companyId},
                   {QStringLiteral("position"), position}});
    return id;
}

int FindAutoFilterTree(int browserTreeNumber, int currentTreeId, int mode, int& position)
{
    if (mode == ftLoadNamed || mode == ftSaveNamed) {
        TFFilterTreeLoadSave dialog;
        return dialog.Execute(browserTreeNumber, currentTreeId, position, mode);
    }
    QVariantMap params;
    const QString where = autoTreeCondition(browserTreeNumber, params);
    int id = -1;
    int stored = 0;
    const bool found = lookUpTree(QStringLiteral("select id,pozycja from KP_drzewo_filtrow with (nolock)") + where,
                                  params, id, stored, mode != ftLoadAuto);
    if (mode == ftLoadAuto) {
        if (!found)
            return -1;
        position = stored;
        return id;
    }
    // Saving: the one automatic tree is replaced; its nodes go with it.
    browse().Exec(QStringLiteral("delete from KP_drzewo_filtrow") + where, params);
    return SaveTreeRow(TAktualnyUzytkownik::ID, browserTreeNumber, TAktualnaFirma::ID, position, 1, QStringLiteral("Auto"));
}

// ---- the dialog ----

TFFilterTreeLoadSave::TFFilterTreeLoadSave(QWidget* owner) : TFFormatka(owner)
{
    setObjectName(QStringLiteral("FFilterTreeLoadSave"));
    BAnuluj->setText(QStringLiteral("Anuluj"));
    auto* layout = new QVBoxLayout(Client);

    GroupData = new QGroupBox(QStringLiteral(" Dane drzewa filtrów "), Client);
    GroupData->setObjectName(QStringLiteral("GroupData"));
    auto* dataLayout = new QVBoxLayout(GroupData);
    auto* nameRow = new QHBoxLayout;
    auto* nameLabel = new QLabel(QStringLiteral("Nazwa"), GroupData);
    EName = new QLineEdit(GroupData);
    EName->setObjectName(QStringLiteral("EName"));
    EName->setMaxLength(30);
    nameLabel->setBuddy(EName);
    nameRow->addWidget(nameLabel);
    nameRow->addWidget(EName, 1);
    dataLayout->addLayout(nameRow);
    CAllUsers = new QCheckBox(QStringLiteral("Dla wszystkich użytkowników"), GroupData);
    CAllUsers->setObjectName(QStringLiteral("CAllUsers"));
    CAllCompanies = new QCheckBox(QStringLiteral("Dla wszystkich firm"), GroupData);
    CAllCompanies->setObjectName(QStringLiteral("CAllCompanies"));
    dataLayout->addWidget(CAllUsers);
    dataLayout->addWidget(CAllCompanies);
    layout->addWidget(GroupData);
    connect(EName, &QLineEdit::textChanged, LName, &QLabel::setText);

    GroupTrees = new QGroupBox(QStringLiteral(" Gotowe drzewa filtrów "), Client);
    GroupTrees->setObjectName(QStringLiteral("GroupTrees"));
    auto* treesLayout = new QVBoxLayout(GroupTrees);
    DBGrid = new QTableWidget(0, 4, GroupTrees);
    DBGrid->setObjectName(QStringLiteral("DBGrid"));
    DBGrid->setHorizontalHeaderLabels({QStringLiteral("id"), QStringLiteral("Nazwa"), QStringLiteral("U"), QStringLiteral("F")});
    DBGrid->setColumnHidden(0, true);
    DBGrid->setColumnWidth(1, 100);
    DBGrid->setColumnWidth(2, 30);
    DBGrid->setColumnWidth(3, 30);
    // A name of the full thirty characters stays readable.
    DBGrid->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    DBGrid->horizontalHeaderItem(2)->setToolTip(QStringLiteral("Widoczny dla wszystkich użytkowników"));
    DBGrid->horizontalHeaderItem(3)->setToolTip(QStringLiteral("Widoczny we wszystkich firmach"));
    DBGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid->verticalHeader()->hide();
    treesLayout->addWidget(DBGrid);
    auto* buttons = new QHBoxLayout;
    BPopraw = new QPushButton(QStringLiteral("&Popraw"), GroupTrees);
    BPopraw->setObjectName(QStringLiteral("BPopraw"));
    BPopraw->setShortcut(QKeySequence(Qt::Key_F2));
    BUsun = new QPushButton(QStringLiteral("&Usuń"), GroupTrees);
    BUsun->setObjectName(QStringLiteral("BUsun"));
    BUsun->setShortcut(QKeySequence(Qt::Key_Delete));
    buttons->addWidget(BPopraw);
    buttons->addWidget(BUsun);
    buttons->addStretch(1);
    treesLayout->addLayout(buttons);
    layout->addWidget(GroupTrees, 1);

    connect(DBGrid, &QTableWidget::currentCellChanged, this, [this] { RowChanged(); });
    connect(DBGrid, &QTableWidget::cellDoubleClicked, this, [this] {
        if (BOK->isEnabled())
            PressModalButton(mrOk, [this] { BOKClick(); });
    });
    connect(BPopraw, &QPushButton::clicked, this, [this] { RunHandler([this] { BPoprawClick(); }); });
    connect(BUsun, &QPushButton::clicked, this, [this] { RunHandler([this] { BUsunClick(); }); });
    resize(360, 420);
}

TFFilterTreeLoadSave::~TFFilterTreeLoadSave() = default;

int TFFilterTreeLoadSave::Execute(int browserTreeNumber, int currentTreeId, int& position, int mode)
{
    if (!Ask(browserTreeNumber, currentTreeId, mode))
        return -1;
    return Resolve(position);
}

bool TFFilterTreeLoadSave::Ask(int browserTreeNumber, int currentTreeId, int mode)
{
    m_number = browserTreeNumber;
    m_mode = mode;
    const bool saving = mode == ftSaveNamed;
    setWindowTitle(saving ? QStringLiteral("Zapisz drzewo filtrów") : QStringLiteral("Odczytaj drzewo filtrów"));
    LabelName->setText(windowTitle());
    BOK->setText(saving ? QStringLiteral("Zapisz") : QStringLiteral("Odczytaj"));
    EName->setEnabled(saving);
    CAllUsers->setEnabled(saving);
    CAllCompanies->setEnabled(saving);
    CAllCompanies->setVisible(browserTreeNumber != CompaniesTreeNumber);
    LoadGrid(currentTreeId);
    if (saving) {
        if (currentTreeId == -1)
            EName->setText(QStringLiteral("Drzewo filtrow"));
        EName->selectAll();
        EName->setFocus();
    } else {
        DBGrid->setFocus();
    }
    if (ShowModal() != mrOk)
        return false;
    chosenTree.User = CAllUsers->isChecked() ? 0 : TAktualnyUzytkownik::ID;
    chosenTree.Company = CAllCompanies->isChecked() ? 0 : TAktualnaFirma::ID;
    chosenTree.Name = EName->text();
    return true;
}

int TFFilterTreeLoadSave::Resolve(int& position)
{
    // Named trees only: a tree named "Auto" must not be taken for the automatic one.
    QString where = QStringLiteral(" where id_uzytkownika = :user and id_browsera = :number and nazwa = :name and typ = 0");
    QVariantMap params = {{QStringLiteral("user"), chosenTree.User},
                          {QStringLiteral("number"), m_number},
                          {QStringLiteral("name"), chosenTree.Name}};
    // The companies list shows its trees in every company, so it finds them in every company.
    if (m_number != CompaniesTreeNumber) {
        where += QStringLiteral(" and id_firmy = :company");
        params.insert(QStringLiteral("company"), chosenTree.Company);
    }
    int id = -1;
    int stored = 0;
    const bool found = lookUpTree(QStringLiteral("select id,pozycja from KP_drzewo_filtrow") + where, params, id,
                                  stored, m_mode == ftSaveNamed);
    if (found)
        position = stored;
    if (m_mode != ftSaveNamed)
        return found ? id : -1;
    if (found)
        browse().Exec(QStringLiteral("delete from KP_drzewo_filtrow where id = :id"), {{QStringLiteral("id"), id}});
    return SaveTreeRow(chosenTree.User, m_number, chosenTree.Company, 0, 0, chosenTree.Name);
}

void TFFilterTreeLoadSave::LoadGrid(int currentTreeId)
{
    QString sql = QStringLiteral("select id, nazwa, id_uzytkownika,id_firmy from kp_drzewo_filtrow "
                                 "where typ=0 and (id_uzytkownika = :user or id_uzytkownika = 0) and id_browsera = :number");
    QVariantMap params = {{QStringLiteral("user"), TAktualnyUzytkownik::ID}, {QStringLiteral("number"), m_number}};
    if (m_number != CompaniesTreeNumber) {
        sql += QStringLiteral(" and (id_firmy = :company or id_firmy = 0)");
        params.insert(QStringLiteral("company"), TAktualnaFirma::ID);
    }
    sql += QStringLiteral(" order by nazwa");
    const QSignalBlocker block(DBGrid);
    DBGrid->setRowCount(0);
    int current = 0;
    dormo::db::Recordset rows = browse().Query(sql, params);
    for (int row = 0; rows && !rows->AtEnd(); rows->Next(), ++row) {
        DBGrid->insertRow(row);
        for (int column = 0; column < 2; ++column)
            DBGrid->setItem(row, column, new QTableWidgetItem(rows->Value(column).toString()));
        // The narrow "U" and "F" columns answer whether the tree is shared (owner id 0) with a
        // mark; the owner's id stays in the cell's data.
        for (int column = 2; column < 4; ++column) {
            const int owner = rows->Value(column).toInt();
            auto* cell = new QTableWidgetItem(owner <= 0 ? QStringLiteral("\u2713") : QString());
            cell->setData(Qt::UserRole, owner);
            cell->setTextAlignment(Qt::AlignCenter);
            DBGrid->setItem(row, column, cell);
        }
        if (rows->Value(0).toInt() == currentTreeId)
            current = row;
    }
    if (DBGrid->rowCount() > 0) {
        DBGrid->setCurrentCell(current, 1);
        RowChanged();
    }
    UpdateButtons();
}

int TFFilterTreeLoadSave::CurrentRowId() const
{
    const int row = DBGrid->currentRow();
    return row >= 0 ? DBGrid->item(row, 0)->text().toInt() : -1;
}

void TFFilterTreeLoadSave::RowChanged()
{
    const int row = DBGrid->currentRow();
    if (row < 0)
        return;
    EName->setText(DBGrid->item(row, 1)->text().trimmed());
    CAllUsers->setChecked(DBGrid->item(row, 2)->data(Qt::UserRole).toInt() <= 0);
    CAllCompanies->setChecked(DBGrid->item(row, 3)->data(Qt::UserRole).toInt() <= 0);
}

void TFFilterTreeLoadSave::UpdateButtons()
{
    const bool rows = DBGrid->rowCount() > 0;
    BPopraw->setEnabled(rows);
    BUsun->setEnabled(rows);
    BOK->setEnabled(rows || m_mode == ftSaveNamed);
}

void TFFilterTreeLoadSave::BOKClick()
{
    if (EName->text().isEmpty()) {
        MsgBoxAlert(QStringLiteral("Nie podano nazwy"));
        SetModalResult(mrNone);
    }
}

void TFFilterTreeLoadSave::BPoprawClick()
{
    const int id = CurrentRowId();
    if (id < 0)
        return;
    CheckObjectOperationText(TreeCounter, QStringLiteral(".Edy"), -1);
    TADODataSet row;
    row.SetConnection(&browse());
    row.SetCommandText(QStringLiteral("select id, nazwa as Nazwa from kp_drzewo_filtrow where id = :id"));
    row.Parameters()->ParamByName(QStringLiteral("id"))->Value = id;
    row.Open();
    if (row.Eof())
        return;
    TADOCommand command;
    command.SetConnection(&browse());
    TFFilterTreeUpdate form(this);
    form.ReleaseAfterRun = false; // it lives on this stack frame
    int recall = -1;
    int navigation = 0;
    if (form.Execute(2, &row, &command, true, recall, navigation).isEmpty())
        return;
    LoadGrid(id);
}

void TFFilterTreeLoadSave::BUsunClick()
{
    const int id = CurrentRowId();
    if (id < 0)
        return;
    CheckObjectOperationText(TreeCounter, QStringLiteral(".Usu"), -1);
    QChar gender = u' ';
    const QString noun = GetObjectNoun(TreeCounter, u'D', false, gender);
    const QString chosen = gender == u'Ż' ? QStringLiteral("wybranej ") : QStringLiteral("wybranego ");
    if (!MsgBoxYesNo(QStringLiteral("Czy potwierdzasz usunięcie ") + chosen + noun + u'?'))
        return;
    // The tree's nodes and lines go with it (cascading foreign keys).
    browse().Exec(QStringLiteral("delete from KP_drzewo_filtrow where id = :id"), {{QStringLiteral("id"), id}});
    const int row = DBGrid->currentRow();
    LoadGrid(-1);
    if (DBGrid->rowCount() > 0)
        DBGrid->setCurrentCell(qMin(row, DBGrid->rowCount() - 1), 1);
}

#include "moc_FilterTreeLoadSave.cpp"

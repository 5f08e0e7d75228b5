#include "dormo/events/GrupaKlasyfikacjiB.h"

#include <QAction>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QShortcut>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "database/procedures/Classifications.h"
#include "dormo/access/GlobalSpecific.h"
#include "dormo/core/Data.h"
#include "dormo/core/Globals.h"
#include "dormo/core/ObjectTypes.h"
#include "dormo/core/RecordOperations.h"
#include "dormo/events/GrupaKlasyfikacji.h"
#include "dormo/events/KlasyfikacjeTreeFr.h"
#include "dormo/framework/EditFormRunner.h"
#include "platform/base/MsgBox.h"
#include "platform/base/UiService.h"
#include "platform/db/ADOCommand.h"
#include "platform/db/ADOConnection.h"
#include "platform/grid/WFADODataSet.h"
#include "platform/grid/WFDBGrid.h"
#include "platform/tools/ListaParametrow.h"

int TFGrupaKlasyfikacjiB::ImportCompany = 0;

TFGrupaKlasyfikacjiB::TFGrupaKlasyfikacjiB(QWidget* owner)
    : TFBrowser(owner)
{
    setObjectName(QStringLiteral("FGrupaKlasyfikacjiB"));
    setWindowTitle(QStringLiteral("Klasyfikacje"));
    LBig->setText(QStringLiteral("Klasyfikacje"));
    m_onlyActive = GetParameter(QStringLiteral("TylkoAktywne")).toBool();
    SetKind(Kind);
    // Edits run in a transaction: a cancelled category form takes back its tree with it.
    InTransaction = true;
    BrowseDataSet->SqlSource = QString::fromLatin1(ListSource);
    BrowseDataSet->SqlOrder = QStringLiteral("NAZWA");
    BrowseDataSet->SqlMainID = QStringLiteral("ID");
    BrowseDataSet->SqlMainFilter = QStringLiteral("ID_FIRMY  = ") + QString::number(Company()) +
                                   (m_onlyActive ? QStringLiteral(" and coalesce(AKTYWNA,0) = 1") : QString());
    DBGrid->SetCheckColumn(true);
    DBGrid->AddCol(QStringLiteral("NAZWA"), QStringLiteral("Nazwa kategorii"), 200);
    DBGrid->AddCol(QStringLiteral("AKTYWNA"), QStringLiteral("Aktywna"), 10);
    DBGrid->SetColumnHint(QStringLiteral("AKTYWNA"), QStringLiteral("Klasyfikacja aktywna"));
    DBGrid->OnDrawCell = [](TWFDBGrid&, int column, QString& text, const QRect&, QPainter&) {
        if (column == 1) text = text.trimmed() == u"1" ? QStringLiteral("✔") : QString();
    };

    // The grid in " Kategoria " on the left, the preview on the right.
    auto* browserLayout = qobject_cast<QHBoxLayout*>(PBrowser->layout());
    gbKategoria = new QGroupBox(QStringLiteral(" Kategoria "), Panel2);
    gbKategoria->setObjectName(QStringLiteral("gbKategoria"));
    auto* categoryLayout = new QVBoxLayout(gbKategoria);
    Panel2->layout()->removeWidget(DBGrid);
    DBGrid->setParent(gbKategoria);
    categoryLayout->addWidget(DBGrid);
    Panel2->layout()->addWidget(gbKategoria);
    gbPodglad = new QGroupBox(QStringLiteral(" Podgląd drzewa klasyfikacji "), PBrowser);
    gbPodglad->setObjectName(QStringLiteral("gbPodglad"));
    auto* previewLayout = new QVBoxLayout(gbPodglad);
    FrKlasyfikacjeTree = new TFrKlasyfikacjeTree(gbPodglad);
    previewLayout->addWidget(FrKlasyfikacjeTree);
    if (browserLayout) browserLayout->addWidget(gbPodglad, 1);

    mZmienAktywnosc = BrowserMenu()->addMenu(QStringLiteral("Zmień aktywność"));
    mZmienAktywnosc->setObjectName(QStringLiteral("mZmienAktywnosc"));
    mNaAktywn = mZmienAktywnosc->addAction(QStringLiteral("Włącz"));
    mNaAktywn->setObjectName(QStringLiteral("mNaAktywn"));
    mNaNieaktywn = mZmienAktywnosc->addAction(QStringLiteral("Wyłącz"));
    mNaNieaktywn->setObjectName(QStringLiteral("mNaNieaktywn"));
    connect(mNaAktywn, &QAction::triggered, this, [this] { RunHandler([this] { ZmienAktywnosc(true); }); });
    connect(mNaNieaktywn, &QAction::triggered, this, [this] { RunHandler([this] { ZmienAktywnosc(false); }); });

    if (OtherCompany == 0) {
        BImportuj = addLowerButton("BImportuj", QStringLiteral("&Importuj z firmy"), QStringLiteral("Ctrl+I"));
        connect(BImportuj, &QPushButton::clicked, this, [this] { RunHandler([this] { BImportujClick(); }); });
        auto* shortcut = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_I), this);
        connect(shortcut, &QShortcut::activated, this, [this] {
            if (BImportuj->isVisible() && BImportuj->isEnabled()) BImportuj->click();
        });
    } else {
        // Another company's categories are only chosen from.
        SetReadOnly();
        mZmienAktywnosc->setEnabled(false);
    }

    BDel->disconnect(this);
    mUsun->disconnect(this);
    connect(BDel, &QPushButton::clicked, this, [this] { RunHandler([this] { BDelClickKategorii(); }); });
    connect(mUsun, &QAction::triggered, this, [this] { RunHandler([this] { BDelClickKategorii(); }); });
    // After an add or an edit the preview shows the category as saved.
    for (QPushButton* button : {BInsert, BUpdate})
        connect(button, &QPushButton::clicked, this, [this] { RunHandler([this] { DBGridChangeSelection(); }); });
    connect(DBGrid, &TWFDBGrid::HaveRows, this, [this] { RunHandler([this] { DBGridChangeSelection(); }); });
    connect(DBGrid, &TWFDBGrid::DontHaveRows, this, [this] { RunHandler([this] { DBGridChangeSelection(); }); });
    connect(DBGrid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] { RunHandler([this] { DBGridChangeSelection(); }); });
}

int TFGrupaKlasyfikacjiB::Company() const
{
    return OtherCompany > 0 ? OtherCompany : TAktualnaFirma::ID;
}

TADOConnection& TFGrupaKlasyfikacjiB::listConnection() const
{
    if (Command && Command->Connection()) return *Command->Connection();
    if (BrowseDataSet->Connection()) return *BrowseDataSet->Connection();
    return *DataM->BrowseConnection;
}

QList<int> TFGrupaKlasyfikacjiB::chosenCategories() const
{
    QList<int> ids;
    for (const QString& key : DBGrid->MarkedKeys())
        ids << key.toInt();
    if (ids.isEmpty() && DBGrid->CurrentRow() >= 0) ids << DBGrid->CurrentKey().toInt();
    return ids;
}

void TFGrupaKlasyfikacjiB::FormShow()
{
    // The list opens on the category of the initial key: minus a category id, or a
    // classification of it.
    const int key = m_initialKey.toInt();
    int classification = 0;
    if (key < 0) {
        SelectedKey = QString::number(-key);
    } else if (key > 0) {
        const QVariant category = listConnection().Scalar(
            QStringLiteral("select ID_GRUPY_KLASYFIKACJI from KP_klasyfikacja where ID = :id"), {{QStringLiteral("id"), key}});
        if (!category.isNull()) {
            SelectedKey = category.toString();
            classification = key;
        }
    }
    TFBrowser::FormShow();
    DBGridChangeSelection();
    if (classification != 0)
        if (QTreeWidgetItem* node = FrKlasyfikacjeTree->FindNode(classification)) FrKlasyfikacjeTree->Select(node);
    DBGrid->setFocus();
}

void TFGrupaKlasyfikacjiB::DBGridChangeSelection()
{
    FrKlasyfikacjeTree->IDGrupy = DBGrid->CurrentRow() >= 0 ? DBGrid->CurrentKey().toInt() : 0;
    FrKlasyfikacjeTree->ReloadTree();
    FrKlasyfikacjeTree->Select(FrKlasyfikacjeTree->ProTree->topLevelItem(0));
}

QString TFGrupaKlasyfikacjiB::SelectRecord(const QString& initialKey, TADOCommand* command, QStringList* marked,
                                           bool inTransaction)
{
    m_initialKey = initialKey.isEmpty() ? QStringLiteral("0") : initialKey;
    const QString chosen = TFBrowser::SelectRecord(initialKey, command, marked, inTransaction);
    if (chosen == u"0") return m_initialKey;
    // A classification selected in the preview is the choice; otherwise the whole category.
    QTreeWidgetItem* node = FrKlasyfikacjeTree->Selected();
    if (node && TFrKlasyfikacjeTree::NodeLevel(node) > 0) return QString::number(TFrKlasyfikacjeTree::NodeData(node));
    return QStringLiteral("-") + chosen;
}

void TFGrupaKlasyfikacjiB::BDelClickKategorii()
{
    if (!BDel->isEnabled() || DBGrid->CurrentRow() < 0) return;
    CheckObjectOperationText(Kind, QStringLiteral(".Usu"), -1);
    const int category = DBGrid->CurrentKey().toInt();
    const auto use = dormo::database::UseOfClassifications(listConnection(), {-category});
    if ((use.entries || use.events) && !MsgBoxYesNo(TFrKlasyfikacjeTree::InUseQuestion(use.entries, use.events, true)))
        return;
    // The generic delete asks its own question; the category's tree and links go with it in
    // its transaction (the kind's delete cascade).
    BDelClick();
    DBGridChangeSelection();
}

void TFGrupaKlasyfikacjiB::ZmienAktywnosc(bool on)
{
    const QList<int> categories = chosenCategories();
    if (categories.isEmpty()) return;
    dormo::database::SetCategoriesActive(listConnection(), categories, on);
    const QVariant current = DBGrid->CurrentKey();
    DBGrid->RefreshIt();
    if (current.isValid()) DBGrid->LocateKey(current);
    DBGridChangeSelection();
}

void TFGrupaKlasyfikacjiB::BImportujClick()
{
    CheckAccess(QStringLiteral("KP.Fm.KartotFirm.Klas.Imp"), true, 0);
    if (ImportCompany == 0) ImportCompany = TAktualnaFirma::ID;
    ListaParametrow.AddParametr(QStringLiteral("Kontekst"), QStringLiteral("NoButtons"));
    const int company = DataM->SelectFromBrowser(3, QString::number(ImportCompany)).toInt();
    if (company == TAktualnaFirma::ID) {
        MsgBox(QStringLiteral("Musisz wybrać inną firmę niż aktualna!"), QStringLiteral("Informacja"), MB_ICONINFORMATION);
        return;
    }
    if (company == 0) return;
    ImportCompany = company;
    ListaParametrow.AddParametr(QStringLiteral("InnaFirma"), company);
    QStringList marked;
    const int chosen = DataM->SelectFromBrowser(Kind, QStringLiteral("0"), nullptr, false, 0, &marked).toInt();
    TADOConnection& connection = listConnection();
    QList<int> sources;
    for (const QString& key : marked)
        sources << key.toInt();
    if (sources.isEmpty()) {
        if (chosen < 0) {
            sources << -chosen;
        } else if (chosen > 0) {
            // A classification chosen in the preview brings its whole category.
            const QVariant category =
                connection.Scalar(QStringLiteral("select ID_GRUPY_KLASYFIKACJI from KP_klasyfikacja where ID = :id"),
                                  {{QStringLiteral("id"), chosen}});
            if (category.isNull()) return;
            sources << category.toInt();
        } else {
            return;
        }
    }
    // One test for every import: a category of any state with the same name stops it.
    const QStringList clashing = dormo::database::ClashingCategoryNames(connection, TAktualnaFirma::ID, sources);
    if (!clashing.isEmpty()) {
        if (marked.isEmpty()) {
            MsgBoxAlert(QStringLiteral("W bieżącej firmie istnieje już kategoria o tej nazwie"));
        } else if (clashing.size() == 1) {
            MsgBox(QStringLiteral("Wśród kategorii zaznaczonych do zaimportowania kategoria ") + clashing.first() +
                       QStringLiteral(" znajduje się już w bieżącej firmie"),
                   QStringLiteral("Informacja"), MB_ICONINFORMATION);
        } else {
            MsgBox(QStringLiteral("Wśród kategorii zaznaczonych do zaimportowania kategorie:\n ") +
                       clashing.join(QStringLiteral(", ")) + QStringLiteral("\nznajdują się już w bieżącej firmie"),
                   QStringLiteral("Informacja"), MB_ICONINFORMATION);
        }
        return;
    }
    int last = 0;
    connection.RunInTransaction([&](TADOConnection& c) {
        for (int source : sources)
            last = dormo::database::CopyCategory(c, source, TAktualnaFirma::ID);
        return true;
    });
    DBGrid->RefreshIt();
    DBGrid->LocateKey(last);
    DBGridChangeSelection();
}

namespace {
QPointer<TFGrupaKlasyfikacji> FGrupaKlasyfikacji;
}

void RegisterClassifications()
{
    RegisterBrowser({TFGrupaKlasyfikacjiB::Kind},
                    [](QWidget* owner, int) -> TBrowserProtocol* { return new TFGrupaKlasyfikacjiB(owner); });
    RegisterEditorClass<TFGrupaKlasyfikacji>(QStringLiteral("TFGrupaKlasyfikacji"), FGrupaKlasyfikacji);
    // A category's tree and every link naming it or its classifications go with it.
    RegisterDeleteCascade(TFGrupaKlasyfikacjiB::Kind, [](TADOConnection& connection, const QStringList& keys) {
        QList<int> categories;
        for (const QString& key : keys)
            categories << key.trimmed().toInt();
        dormo::database::DeleteCategoryContents(connection, categories);
    });
}

#include "moc_GrupaKlasyfikacjiB.cpp"

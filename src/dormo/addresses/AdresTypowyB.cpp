#include "dormo/addresses/AdresTypowyB.h"

#include <QKeyEvent>
#include <QKeySequence>
#include <QPointer>
#include <QPushButton>

#include "database/procedures/TableStamps.h"
#include "database/procedures/TypicalAddresses.h"
#include "dormo/addresses/AdresTypowy.h"
#include "dormo/addresses/Kraj.h"
#include "dormo/core/Browsers.h"
#include "dormo/core/Data.h"
#include "dormo/core/FieldLookups.h"
#include "dormo/core/Scoped.h"
#include "dormo/filters/ContractorFilters.h"
#include "dormo/framework/EditFormRunner.h"
#include "platform/base/MsgBox.h"
#include "platform/base/UiService.h"
#include "platform/db/ADOConnection.h"
#include "platform/grid/WFADODataSet.h"
#include "platform/grid/WFDBGrid.h"
#include "platform/vcl/Exception.h"

using dormo::db::ColumnKind;

TFAdresTypowyB::TFAdresTypowyB(QWidget* owner)
    : TFBrowserTree(owner)
{
    setObjectName(QStringLiteral("FAdresTypowyB"));
    setWindowTitle(QStringLiteral("Adresy typowe"));
    LBig->setText(QStringLiteral("Adresy typowe"));
    SetKind(TypicalAddressesKind);
    BrowseDataSet->SqlSource = QStringLiteral("select ID, SYM_KRAJU, WOJEWODZTWO, POWIAT, GMINA, MIEJSCOWOSC, "
                                              "KOD_POCZTOWY, POCZTA, DoFiltra, Nazwa from KP_V_ADRES_TYPOWY ");
    BrowseDataSet->SqlOrder = QStringLiteral("KOD_POCZTOWY");
    BrowseDataSet->SqlMainID = QStringLiteral("ID");
    FilterComponents.append(new TFCKontrahentWojewodztwo(this));
    FilterComponents.append(new TFCKontrahentMiasto(this));
    // The fixed column marks the rows that the two switches change.
    DBGrid->SetCheckColumn(true);
    DBGrid->AddCol(QStringLiteral("SYM_KRAJU"), QStringLiteral("Kod kraju"), 60);
    DBGrid->AddCol(QStringLiteral("WOJEWODZTWO"), QStringLiteral("Województwo"), 110);
    DBGrid->AddCol(QStringLiteral("POWIAT"), QStringLiteral("Powiat"), 100);
    DBGrid->AddCol(QStringLiteral("GMINA"), QStringLiteral("Gmina"), 100);
    DBGrid->AddCol(QStringLiteral("MIEJSCOWOSC"), QStringLiteral("Miasto"), 120);
    DBGrid->AddCol(QStringLiteral("KOD_POCZTOWY"), QStringLiteral("Kod"), 60);
    DBGrid->AddCol(QStringLiteral("POCZTA"), QStringLiteral("Poczta"), 100);
    DBGrid->AddCol(QStringLiteral("DoFiltra"), QStringLiteral("Aktywny"), 50, ColumnKind::Boolean);
    DBGrid->AddCol(QStringLiteral("Nazwa"), QStringLiteral("Urząd Skarbowy"), 200);
    BInstynkt->hide();
    // A double click marks nothing and opens nothing: the rows are edited by the button.
    disconnect(DBGrid, &QAbstractItemView::doubleClicked, this, nullptr);

    BUzupelnij = addLowerButton("BUzupelnij", QStringLiteral("&Uzupełnij"), QStringLiteral("Ctrl+U"));
    BAktywuj = addLowerButton("BAktywuj", QStringLiteral("Uak&tywnij"), QStringLiteral("Ctrl+T"));
    BDezaktywuj = addLowerButton("BDezaktywuj", QStringLiteral("Zdeza&ktywuj"), QStringLiteral("Ctrl+K"));
    BUzupelnij->setShortcut(QKeySequence(QStringLiteral("Ctrl+U")));
    BAktywuj->setShortcut(QKeySequence(QStringLiteral("Ctrl+T")));
    BDezaktywuj->setShortcut(QKeySequence(QStringLiteral("Ctrl+K")));
    connect(BUzupelnij, &QPushButton::clicked, this, [this] { RunHandler([this] { BUzupelnijClick(); }); });
    connect(BAktywuj, &QPushButton::clicked, this, [this] { RunHandler([this] { BAktywujClick(); }); });
    connect(BDezaktywuj, &QPushButton::clicked, this, [this] { RunHandler([this] { BDezaktywujClick(); }); });
}

bool TFAdresTypowyB::FormKeyDown(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Insert && event->modifiers() == Qt::NoModifier) return true;
    return TFBrowserTree::FormKeyDown(event);
}

void TFAdresTypowyB::BUzupelnijClick()
{
    if (!MsgBoxYesNo(QStringLiteral("Czy uzupełnić listę kodów i miejscowości?"))) return;
    {
        TWaitCursor wait;
        dormo::database::KP_AdresyTypowe(*DataM->BrowseConnection);
    }
    DataM->RefreshBrowsers(true, {TypicalAddressesKind});
    MsgBox(QStringLiteral("Lista kodów i miejscowości uzupełniona"), QStringLiteral("Informacja"),
           MB_OK | MB_ICONINFORMATION);
}

void TFAdresTypowyB::BAktywujClick()
{
    setActive(true);
}

void TFAdresTypowyB::BDezaktywujClick()
{
    setActive(false);
}

void TFAdresTypowyB::setActive(bool active)
{
    QStringList keys = DBGrid->MarkedKeys();
    if (keys.isEmpty() && DBGrid->HasRows()) keys << DBGrid->CurrentKey().toString();
    if (keys.isEmpty()) return;
    // The keys are the grid's own numbers, each bound.
    QVariantMap values;
    QStringList names;
    for (const QString& key : keys) {
        const QString name = QStringLiteral("k") + QString::number(names.size());
        names << u':' + name;
        values.insert(name, key.trimmed().toInt());
    }
    values.insert(QStringLiteral("active"), active ? 1 : 0);
    const QString sql = QStringLiteral("update KP_ADRES_TYPOWY set DoFiltra = :active where ID in (") +
                        names.join(QStringLiteral(", ")) + u')';
    try {
        DataM->BrowseConnection->Exec(sql, values);
    } catch (const Exception& e) {
        throw Exception(QStringLiteral("Podczas wykonywania polecenia  ") + sql + QStringLiteral(" wystąpił błąd : ") +
                        e.Message);
    }
    DBGrid->RefreshIt();
}

namespace {

QPointer<TFAdresTypowy> AdresTypowyEditor;

// The database and the table's change stamp after the last merge this program made: while
// nobody wrote the table since, there is nothing new to merge.
struct
{
    QString database;
    TDateTime stamp;
} LastMerge;

// Rows that differ only in case or blanks are merged before the list shows them; a failure
// keeps the list closed.
void mergeTypicalAddresses()
{
    const QString table = QStringLiteral("KP_ADRES_TYPOWY");
    const QString database = DataM->BrowseConnection->ConnectionString();
    const TDateTime stamp = GetTableLastUpdate(table);
    if (!stamp.IsEmpty() && LastMerge.database == database && LastMerge.stamp == stamp) return;
    try {
        dormo::database::KP_MergeAdresTypowy(*DataM->BrowseConnection);
    } catch (const Exception& e) {
        throw Exception(QStringLiteral("Podczas wykonywania polecenia  exec KP_MergeAdresTypowy  wystąpił błąd : ") +
                        e.Message);
    }
    LastMerge = {database, GetTableLastUpdate(table)};
}

} // namespace

void RegisterTypicalAddresses()
{
    dormo::database::RegisterStampedTable(QStringLiteral("KP_ADRES_TYPOWY"));
    RegisterBrowser({TFAdresTypowyB::TypicalAddressesKind}, [](QWidget* owner, int) -> TBrowserProtocol* {
        mergeTypicalAddresses();
        return new TFAdresTypowyB(owner);
    });
    RegisterEditorClass<TFAdresTypowy>(QStringLiteral("TFAdresTypowy"), AdresTypowyEditor);
    RegisterCountryForm();
}

#include "moc_AdresTypowyB.cpp"

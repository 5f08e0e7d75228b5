#include "dormo/finance/ZrodloDWB.h"

#include <QAction>
#include <QPointer>
#include <QPushButton>

#include "dormo/core/Browsers.h"
#include "dormo/core/Globals.h"
#include "dormo/core/RecordOperations.h"
#include "dormo/finance/ZrodloDW.h"
#include "dormo/framework/EditFormRunner.h"
#include "platform/base/MsgBox.h"
#include "platform/db/ADOCommand.h"
#include "platform/db/ADOConnection.h"
#include "platform/grid/WFADODataSet.h"
#include "platform/grid/WFDBGrid.h"

namespace {
// Tells the user when a shared source is among the keys.
bool refusedAsShared(TADOConnection& connection, const QStringList& keys)
{
    for (const QString& key : keys)
        if (connection
                .Scalar(QStringLiteral("select count(*) from KP_ZRODLO_DW where ID = :id and ID_FIRMY = 0"),
                        {{QStringLiteral("id"), key.toInt()}})
                .toInt() > 0) {
            MsgBoxAlert(QStringLiteral("Nie można usunąć źródła wbudowanego!"));
            return true;
        }
    return false;
}
} // namespace

TFZrodloDWB::TFZrodloDWB(QWidget* owner)
    : TFBrowser(owner)
{
    setObjectName(QStringLiteral("FZrodloDWB"));
    setWindowTitle(QStringLiteral("Źródła dowodów wewn."));
    LBig->setText(QStringLiteral("Źródła dowodów wewn."));
    SetKind(Kind);
    BrowseDataSet->SqlSource = QString::fromLatin1(ListSql);
    BrowseDataSet->SqlMainFilter = QStringLiteral("ID_FIRMY in (0, :firma)");
    BrowseDataSet->SqlMainID = QStringLiteral("ID");
    BrowseDataSet->SqlOrder = QStringLiteral("Nazwa");
    // Marked rows are deleted together.
    DBGrid->SetCheckColumn(true);
    using dormo::db::ColumnKind;
    DBGrid->AddCol(QStringLiteral("Nazwa"), QStringLiteral("Nazwa"), 220);
    DBGrid->AddCol(QStringLiteral("EkstraOpis"), QStringLiteral("Tekst nagłówka"), 160);
    DBGrid->AddCol(QStringLiteral("Wbudowany"), QStringLiteral("Wbudowany"), 80, ColumnKind::Boolean);
    for (QObject* sender : std::initializer_list<QObject*>{BDel, mUsun})
        disconnect(sender, nullptr, this, nullptr);
    connect(BDel, &QPushButton::clicked, this, [this] { RunHandler([this] { BDelZrodloClick(); }); });
    connect(mUsun, &QAction::triggered, this, [this] { RunHandler([this] { BDelZrodloClick(); }); });
}

void TFZrodloDWB::BDelZrodloClick()
{
    if (!BDel->isEnabled() || BDel->isHidden() || !DBGrid->HasRows()) return;
    QStringList keys = DBGrid->MarkedKeys();
    if (keys.isEmpty()) keys << DBGrid->CurrentKey().toString();
    if (refusedAsShared(*BrowseDataSet->Connection(), keys)) return;
    BDelClick();
}

void TFZrodloDWB::ApplyFilter(bool reset)
{
    BrowseDataSet->SetParam(QStringLiteral("firma"), TAktualnaFirma::ID);
    TFBrowser::ApplyFilter(reset);
}

namespace {
QPointer<TFZrodloDW> FZrodloDW;
} // namespace

void RegisterInternalDocumentSources()
{
    RegisterBrowser({TFZrodloDWB::Kind}, [](QWidget* owner, int) -> TBrowserProtocol* { return new TFZrodloDWB(owner); });
    RegisterEditorClass<TFZrodloDW>(QStringLiteral("TFZrodloDW"), FZrodloDW);
    RegisterDeleteCheck(TFZrodloDWB::Kind, [](TADOCommand* command, const QStringList& keys) {
        TADOConnection& connection = OpenCommandConnection(command);
        if (refusedAsShared(connection, keys)) return -1;
        for (const QString& key : keys) {
            const QVariantMap id{{QStringLiteral("id"), key.toInt()}};
            // The documents would lose their title source and their numbering.
            if (connection.Scalar(QStringLiteral("select count(*) from KP_DOWOD_WEWNETRZNY where ID_Zrodla = :id"), id)
                    .toInt() > 0) {
                MsgBoxAlert(QStringLiteral("Nie można usunąć źródła \"") +
                            connection.Scalar(QStringLiteral("select NAZWA from KP_ZRODLO_DW where ID = :id"), id).toString() +
                            QStringLiteral("\": należą do niego dowody wewnętrzne."));
                return -1;
            }
        }
        return 1;
    });
}

#include "moc_ZrodloDWB.cpp"

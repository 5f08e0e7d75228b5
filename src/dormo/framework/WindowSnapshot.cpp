#include "dormo/framework/WindowSnapshot.h"

#include <QDateTime>
#include <QDir>
#include <QImageWriter>
#include <QPixmap>
#include <QWidget>

#include "dormo/core/Data.h"
#include "dormo/core/Globals.h"
#include "platform/base/Context.h"
#include "platform/base/HandleException.h"
#include "platform/base/MsgBox.h"
#include "platform/base/UiService.h"
#include "platform/db/ADOConnection.h"
#include "platform/tools/AlgoTools.h"
#include "platform/vcl/Exception.h"

namespace {

const QString SnapshotFailure = QStringLiteral("Wystąpił błąd podczas tworzenia obrazu formatki.\n");

QString snapshotFolder;
bool folderSet = false;
PersonalDataExportRecorder exportRecorder;

void ResetSnapshotState()
{
    snapshotFolder.clear();
    folderSet = false;
}

const bool snapshotHooksRegistered = [] {
    RegisterStateReset(&ResetSnapshotState);
    return true;
}();

} // namespace

QString SnapshotFolder()
{
    if (!folderSet && Ctx)
        return Ctx->Folders().GetDokumentowUzytkownika();
    return snapshotFolder;
}

void SetSnapshotFolder(const QString& folder)
{
    snapshotFolder = folder;
    folderSet = true;
}

void SetPersonalDataExportRecorder(PersonalDataExportRecorder recorder)
{
    exportRecorder = std::move(recorder);
}

void RecordPersonalDataExport(const QString& exportName, const QString& description)
{
    if (exportRecorder)
        exportRecorder(exportName, description);
}

QString SnapshotName(const QString& caption)
{
    QString context = QStringLiteral("Velmo Dormo");
    if (Ctx && Ctx->GetState() == TContext::Partner)
        context = TAktualnyUdzialowiec::Nazwisko;
    else if (Ctx && Ctx->GetState() == TContext::Company)
        context = TAktualnaFirma::Nazwa;
    return context + u'_' + caption + u'_' +
           QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddhhmmss"));
}

void SaveWindowSnapshot(QWidget& window, const QString& path)
{
    (void)snapshotHooksRegistered;
    const QPixmap picture = window.grab();
    QImageWriter writer(path, "jpg");
    writer.setQuality(100);
    if (!writer.write(picture.toImage()))
        throw Exception(SnapshotFailure + writer.errorString());
}

bool SnapshotFolderExists(const QString& folder)
{
    return !folder.isEmpty() && QDir(folder).exists();
}

QString ChooseListSnapshotFolder()
{
    const QString folder = SnapshotFolder();
    if (SnapshotFolderExists(folder))
        return folder;
    MsgBox(QStringLiteral("Nie można uzyskać dostępu do folderu ") + folder + QStringLiteral(". Wybierz inny folder"),
           QStringLiteral("Informacja"), MB_ICONINFORMATION);
    const QString chosen =
        UiService::Current().FolderName(QStringLiteral("Wskaż folder, w którym będą przechowywane zrzuty ekranów"),
                                        Ctx ? Ctx->Folders().GetDokumentowUzytkownika() : QString());
    if (chosen.isEmpty())
        return folder;
    SetSnapshotFolder(chosen);
    return chosen;
}

QString ListSnapshotExportName(int kind)
{
    QString description = QStringLiteral("ID=") + QString::number(kind);
    if (DataM && DataM->EditConnection) {
        try {
            const dormo::db::Recordset row = DataM->EditConnection->Query(
                QStringLiteral("select Opis from KP_FORMS_BROWS where ID = :kind"), {{QStringLiteral("kind"), kind}});
            if (row && !row->AtEnd())
                description = row->Value(0).toString();
        } catch (const Exception& e) {
            // Read as no row, as the query object does; the failure goes to the event log.
            THandleException::SaveToEventLog(e, QStringLiteral("select Opis from KP_FORMS_BROWS"));
        }
    }
    return QStringLiteral("Fotografia przeglądarki: ") + description;
}

QString TakeWindowSnapshot(QWidget& window, const QString& folder, const QString& exportName)
{
    const QString name = TAlgoTools::RemoveIllegalCharacters(SnapshotName(window.windowTitle()));
    const QString path = QDir(folder).filePath(name + QStringLiteral(".jpg"));
    RecordPersonalDataExport(exportName, QStringLiteral("Do pliku ") + path);
    SaveWindowSnapshot(window, path);
    try {
        MsgBox(QStringLiteral("Sporządzono obraz w pliku ") + path, QStringLiteral("Informacja"), MB_ICONINFORMATION);
    } catch (const Exception& e) {
        throw Exception(SnapshotFailure + e.Message);
    }
    return path;
}

#include "dormo/framework/WindowSnapshot.h"

#include <QDateTime>
#include <QImageWriter>
#include <QPixmap>
#include <QWidget>

#include "dormo/core/Globals.h"
#include "platform/base/Context.h"
#include "platform/vcl/Exception.h"

namespace {

QString snapshotFolder;
bool folderSet = false;
PersonalDataExportRecorder exportRecorder;

void ResetSnapshotState()
{
    snapshotFolder.clear();
    folderSet = false;
}

const bool registered = [] {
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
    (void)registered;
    const QPixmap picture = window.grab();
    QImageWriter writer(path, "jpg");
    writer.setQuality(100);
    if (!writer.write(picture.toImage()))
        throw Exception(QStringLiteral("Wystąpił błąd podczas tworzenia obrazu formatki.\n") + writer.errorString());
}

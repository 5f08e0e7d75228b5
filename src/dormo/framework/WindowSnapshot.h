#pragma once
// Pictures of windows saved as JPEG files in the snapshot folder (the photo button of every
// dialog, the picture command of every list window), each recorded in the history of
// personal-data exports first.

#include <functional>

#include <QString>

class QWidget;

// The folder the pictures go to: the option "KatalogZrzutow" as the program holds it; the
// user's documents folder while the option is empty. Setting it changes the value held, not the
// stored configuration.
QString SnapshotFolder();
void SetSnapshotFolder(const QString& folder);

// The history of personal-data exports belongs to the integrations; until they install their
// recorder a picture is recorded nowhere.
using PersonalDataExportRecorder = std::function<void(const QString& exportName, const QString& description)>;
void SetPersonalDataExportRecorder(PersonalDataExportRecorder recorder);
void RecordPersonalDataExport(const QString& exportName, const QString& description);

// context + "_" + caption + "_" + the current time "yyyyMMddhhmmss"; the context is the open
// partner's surname, the open company's short name, or "Velmo Dormo".
QString SnapshotName(const QString& caption);

// The window's picture (QWidget::grab) saved as a JPEG of quality 100. A file that cannot be
// written raises Exception "Wystąpił błąd podczas tworzenia obrazu formatki.\n" + the reason.
void SaveWindowSnapshot(QWidget& window, const QString& path);

// True when the folder is given and exists.
bool SnapshotFolderExists(const QString& folder);

// The folder of a list window's picture: when the program's folder is missing the user is told
// so and may choose another, which replaces the value the program holds (the stored
// configuration keeps its own). Returns the folder to use, missing or not.
QString ChooseListSnapshotFolder();

// "Fotografia przeglądarki: " + the description of the list kind, or "ID=" + the kind when the
// kind has no row.
QString ListSnapshotExportName(int kind);

// The picture command of a dialog or a list window once its folder is settled: the file
// folder/name.jpg, the name from the window's caption with the characters file names refuse
// removed; the export is recorded as exportName / "Do pliku " + the path before the picture is
// taken; then the user is told "Sporządzono obraz w pliku " + the path. A picture or a message
// that fails raises Exception "Wystąpił błąd podczas tworzenia obrazu formatki.\n" + the reason
// (the export record stays). Returns the path.
QString TakeWindowSnapshot(QWidget& window, const QString& folder, const QString& exportName);

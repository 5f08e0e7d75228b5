#pragma once
// The question asked when the user closes the main window. "Tak" records the user's last
// company and partner in the user row and clears the row's connection fields, so the next
// sign-in opens its choosers on them, and with the backup box ticked starts the archiver for the
// database. The dialog tells when the database was last copied. Asking for a backup while
// archiving is not configured offers the archive page of the configuration window instead,
// opened once the dialog is gone.

#include <QDialog>

class QCheckBox;
class QLabel;
class QPushButton;

class TFClosing : public QDialog
{
    Q_OBJECT
public:
    explicit TFClosing(QWidget* parent = nullptr);

    QLabel* BannerImage;
    QLabel* PowerButtonImage;
    QLabel* MessageTextLabel;
    QPushButton* YesButton;
    QPushButton* NoButton;
    QCheckBox* BackupCheckBox;
    QLabel* BackupInfoLabel;

    void YesButtonClick();
    void NoButtonClick();
    void BackupCheckBoxClick(bool checked);
    // A backup folder that exists and a compression level of 0 to 9.
    static bool IsBackupConfigured();
    // The user chose to configure archiving: the caller opens the configuration window (with
    // "IdZakladki" 12 already among the named parameters) once this dialog is freed.
    bool ConfigurationAsked() const { return m_openConfiguration; }
    // The archiver started by "Tak" (its process id), 0 when none was.
    qint64 ArchiverProcess() const { return m_archiverProcess; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    bool m_openConfiguration = false;
    qint64 m_archiverProcess = 0;
};

// The configuration window on its archive page, without an owner, after the closing dialog
// asked for it; a failure is shown by the application's exception handler.
void OpenArchiveConfiguration();

// The program's banner: its name on the band across the top of its dialogs.
QPixmap ProgramBanner(int width, int height);

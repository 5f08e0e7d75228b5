#pragma once
// The question asked when the user closes the main window. "Tak" records the user's last
// company and partner in the user row and clears the row's connection fields, so the next
// sign-in opens its choosers on them.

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

protected:
    void showEvent(QShowEvent* event) override;
};

// The program's banner: its name on the band across the top of its dialogs.
QPixmap ProgramBanner(int width, int height);

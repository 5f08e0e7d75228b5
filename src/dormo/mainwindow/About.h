#pragma once
// "O programie": the program's name, version and build date, the database connection and its
// encryption, a short description, links to help and to the maker's pages, and the contact data.

#include <QDialog>

class QLabel;
class QPushButton;
class QTabWidget;

class TFAbout : public QDialog
{
    Q_OBJECT
public:
    explicit TFAbout(QWidget* parent = nullptr);

    QLabel* BannerImage;
    QLabel* LName;
    QLabel* LParametry;
    QLabel* LPolaczenie;
    QLabel* LProgram;
    QLabel* LTechnologia;
    QLabel* Link_WersjeProgramu;
    QLabel* Link_Wersje;
    QLabel* Link_ZasadyAktualizacji;
    QLabel* Link_ManagerRadzi;
    QLabel* Link_Strona;
    QLabel* Link_StronaKontakt;
    QLabel* EMSprzedaz;
    QLabel* Label7;
    QPushButton* BOk;
    QTabWidget* PageControl1;

    // Fills the connection lines and the name with the build date.
    void FormShow();
    void LinkClick(QLabel* link);
    void MailToClick(QLabel* label);

    // The build date text: BUILDDATE of admin_init.ini, separators made full stops, else the
    // program file's date.
    static QString BuildDate(const QString& programFolder, const QString& programFile);

protected:
    void showEvent(QShowEvent* event) override;
};

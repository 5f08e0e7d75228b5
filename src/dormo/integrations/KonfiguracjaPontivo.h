#pragma once
// "Konfiguracja usługi Pontivo": shown before the office is registered as the platform's tenant.
// It tells whether the tenant of the company that stands for the office is configured, lets the
// user choose that company, and goes on ("Dalej", F10) only when one is chosen; "Zamknij" (Esc)
// stops the configuration. The choice is stored (option "FirmaBiura") when the user goes on.

#include <QDialog>

class QComboBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
struct TFirmaBiuraPontivo;

class TFKonfiguracjaPontivo : public QDialog
{
    Q_OBJECT
public:
    TFKonfiguracjaPontivo(QWidget* owner, TFirmaBiuraPontivo& office);

    QLabel* LabelCaption;
    QLabel* ShortcutNext;
    QLabel* ShortcutExit;
    QLabel* ImageStatus;
    QLabel* LabelStatus;
    QPlainTextEdit* MemoInfo;
    QPlainTextEdit* MemoStatus;
    // The company that stands for the office: "(nie wskazano)" first, then the companies by name.
    QComboBox* cbFirmaBiura;
    QPushButton* ButtonNext;
    QPushButton* ButtonExit;

    void ButtonNextClick();
    // Whether the status shows "configured".
    bool Skonfigurowana() const { return m_configured; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void odswiezStatus();
    int wybranaFirma() const;

    TFirmaBiuraPontivo& m_office;
    bool m_configured = false;
};

#pragma once
// The main window: the work area for child windows and the status bar. It stays out of sight
// until the sign-in sequence has ended.

#include <QMainWindow>
#include <QPointer>

#include "dormo/core/MainFormHooks.h"

class QMdiArea;
class QPushButton;
class TPaneleStatusow;

class TFMain : public QMainWindow, public TMainFormHooks
{
    Q_OBJECT
public:
    explicit TFMain(QWidget* parent = nullptr);
    ~TFMain() override;

    TPaneleStatusow* PaneleStatusow() const { return m_statusPanels; }
    QMdiArea* WorkArea() const { return m_workArea; }

    void SetDatabasePanelText(const QString& parameter, const QString& text) override;
    void SetDatabasePanelIcon(int icon) override;
    void HideBeforeLogin() override;
    void RestoreAfterLogin() override;
    void SetCaption(const QString& caption) override;

    // The sign-in sequence; true when the program may go on.
    bool BConnectClick();

private:
    QMdiArea* m_workArea;
    TPaneleStatusow* m_statusPanels;
    QPushButton* BConnect;
    bool m_visibleBeforeLogin = false;
};

extern QPointer<TFMain> FMain;

// Registers the main window as the first long-lived window of start-up.
void RegisterMainWindow();

#include "dormo/mainwindow/Main.h"

#include <QApplication>
#include <QMdiArea>
#include <QPushButton>
#include <QStatusBar>
#include <QTimer>

#include "dormo/core/Data.h"
#include "dormo/core/DatabaseSetup.h"
#include "dormo/core/Startup.h"
#include "dormo/mainwindow/PasekStanu.h"
#include "platform/base/Context.h"
#include "platform/base/HandleException.h"

QPointer<TFMain> FMain;

TFMain::TFMain(QWidget* parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("FMain"));
    setWindowTitle(QStringLiteral("Velmo Dormo wersja 9.20.0"));
    resize(1200, 800);
    m_workArea = new QMdiArea(this);
    m_workArea->setObjectName(QStringLiteral("WorkArea"));
    setCentralWidget(m_workArea);
    m_statusPanels = new TPaneleStatusow(statusBar());
    BConnect = new QPushButton(this);
    BConnect->setObjectName(QStringLiteral("BConnect"));
    BConnect->hide();
    connect(BConnect, &QPushButton::clicked, this, [this] {
        if (BConnectClick()) {
            show();
        } else {
            // A failed sign-in ends the program without the closing dialog.
            close();
            QCoreApplication::exit(0);
        }
    });
    MainFormHooks = this;
    if (Ctx)
        Ctx->SetParentForm(this);
    // The sign-in runs from the message loop, once the start-up has created every window.
    QTimer::singleShot(0, BConnect, &QPushButton::click);
}

TFMain::~TFMain()
{
    if (MainFormHooks == this)
        MainFormHooks = nullptr;
}

void TFMain::SetDatabasePanelText(const QString& parameter, const QString& text)
{
    if (TParametrStatusu* p = m_statusPanels->PanelBaza()->Parameter(parameter))
        p->SetText(text);
}

void TFMain::SetDatabasePanelIcon(int icon)
{
    m_statusPanels->PanelBaza()->SetIcon(icon);
}

bool TFMain::BConnectClick()
{
    THandleException::SaveToEventLog(QStringLiteral("Logowanie..."), EVENTLOG_INFORMATION_TYPE);
    if (!dormo::PrepareDatabase(dormo::ResolveDatabase(QApplication::arguments())))
        return false;
    return DataM && DataM->OpenConnections();
}

void RegisterMainWindow()
{
    RegisterLongLivedWindow(1, QStringLiteral("TFMain"), [] {
        FMain = new TFMain();
        return FMain.data();
    });
}

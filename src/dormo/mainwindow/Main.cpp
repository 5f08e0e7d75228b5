#include "dormo/mainwindow/Main.h"

#include <QApplication>
#include <QMdiArea>
#include <QPushButton>
#include <QStatusBar>
#include <QTimer>

#include "dormo/core/Data.h"
#include "dormo/core/DatabaseSetup.h"
#include "dormo/access/GlobalSpecific.h"
#include "dormo/core/Startup.h"
#include "dormo/mainwindow/PasekStanu.h"
#include "platform/base/Context.h"
#include "platform/base/HandleException.h"
#include "platform/signin/VelmoAdmin.h"
#include "platform/vcl/Exception.h"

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

void TFMain::HideBeforeLogin()
{
    m_visibleBeforeLogin = isVisible();
    hide();
}

void TFMain::RestoreAfterLogin()
{
    if (m_visibleBeforeLogin)
        show();
    update();
}

void TFMain::SetCaption(const QString& caption)
{
    setWindowTitle(caption);
}

bool TFMain::BConnectClick()
{
    // The sign-in reads the user rows, so the database is made ready first.
    if (!dormo::PrepareDatabase(dormo::ResolveDatabase(QApplication::arguments())))
        return false;
    if (!DataM || !DataM->SignIn() || !DataM->OpenConnections())
        return false;
    try {
        if (!DataM->LoadCurrentUser(TVelmoAdmin::UserName(), QString()))
            return false;
        DataM->LoadUserIni();
        DataM->DeleteOldHistory();
    } catch (const Exception& e) {
        // The sign-in sequence ends here: the program does not run half signed in.
        DataM->ApplicationException(this, e);
        return false;
    }
    return true;
}

void RegisterMainWindow()
{
    // From here on every record operation is checked against the signed-in user's rights.
    InstallRightsCheck();
    RegisterLongLivedWindow(1, QStringLiteral("TFMain"), [] {
        FMain = new TFMain();
        return FMain.data();
    });
}

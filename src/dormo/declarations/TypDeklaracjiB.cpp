#include "dormo/declarations/TypDeklaracjiB.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include "dormo/core/Globals.h"
#include "dormo/declarations/Declarations.h"
#include "platform/base/Context.h"
#include "platform/grid/WFADODataSet.h"
#include "platform/grid/WFDBGrid.h"

TFTypDeklaracjiB::TFTypDeklaracjiB(QWidget* owner)
    : TFBrowser(owner)
{
    setObjectName(QStringLiteral("FTypDeklaracjiB"));
    setWindowTitle(QStringLiteral("Typ deklaracji"));
    LBig->setText(QStringLiteral("Typ deklaracji"));
    SetKind(DeclarationKinds::TypDeklaracji);
    BrowseDataSet->SqlSource = QStringLiteral("select typ, NAZWA from KP_TYP_DEKLARACJI");
    BrowseDataSet->SqlOrder = QStringLiteral("NAZWA");
    BrowseDataSet->SqlMainID = QStringLiteral("typ");
    DBGrid->AddCol(QStringLiteral("NAZWA"), QStringLiteral("Nazwa"), 300);
    const int state = Ctx ? int(Ctx->GetState()) : int(TContext::Empty);
    if (state == TContext::Partner) {
        BrowseDataSet->SetSqlMainFilter(QStringLiteral("glowna = 1 and obslugiwana = 1 and dotyczy = 1"));
    } else if (state == TContext::Company) {
        // The value is the register's own "2" or "3", bound all the same.
        BrowseDataSet->SetSqlMainFilter(QStringLiteral("glowna = 1 and obslugiwana = 1 and dotyczy = :dotyczy"));
        BrowseDataSet->SetParam(QStringLiteral("dotyczy"), Dotyczy.toInt());
    }
    HideRecordCommands(*this);
    for (QWidget* hidden : {static_cast<QWidget*>(ELocate), static_cast<QWidget*>(WFShortcutLocate),
                            static_cast<QWidget*>(BInstynkt)})
        if (hidden) hidden->hide();
}

void HideRecordCommands(TFBrowser& list)
{
    for (QWidget* hidden : {static_cast<QWidget*>(list.BInsert), static_cast<QWidget*>(list.BUpdate),
                            static_cast<QWidget*>(list.BDel), static_cast<QWidget*>(list.WFShortcutIns),
                            static_cast<QWidget*>(list.WFShortcutUpd), static_cast<QWidget*>(list.WFShortcutDel)})
        if (hidden) hidden->hide();
    list.mDodaj->setVisible(false);
    list.mPopraw->setVisible(false);
    list.mUsun->setVisible(false);
}

void TFTypDeklaracjiB::SetCaption(const QString&)
{
    TFBrowser::SetCaption(QStringLiteral("Typ deklaracji"));
}

void RegisterDeclarationTypesBrowser()
{
    RegisterBrowser({DeclarationKinds::TypDeklaracji},
                    [](QWidget* owner, int) -> TBrowserProtocol* { return new TFTypDeklaracjiB(owner); });
    RegisterStateReset([] { TFTypDeklaracjiB::Dotyczy = QStringLiteral("2"); });
}

#include "moc_TypDeklaracjiB.cpp"

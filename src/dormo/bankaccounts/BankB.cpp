#include "dormo/bankaccounts/BankB.h"

#include <QHBoxLayout>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>

#include "dormo/bankaccounts/Bank.h"
#include "dormo/bankaccounts/Rachunek.h"
#include "dormo/bankaccounts/RachunekB.h"
#include "dormo/bankaccounts/RachunkiBankowe.h"
#include "dormo/bankaccounts/WykazBankow.h"
#include "dormo/core/Browsers.h"
#include "dormo/core/Data.h"
#include "dormo/core/Scoped.h"
#include "dormo/framework/EditFormRunner.h"
#include "dormo/integrations/VelmoUtilVX.h"
#include "dormo/whitelist/WPVAT.h"
#include "platform/db/ADOConnection.h"
#include "platform/base/MsgBox.h"
#include "platform/base/UiService.h"
#include "platform/db/ProcedureRegistry.h"
#include "platform/grid/WFADODataSet.h"
#include "platform/grid/WFDBGrid.h"

TFBankB::TFBankB(QWidget* owner)
    : TFBrowser(owner)
{
    setObjectName(QStringLiteral("FBankB"));
    setWindowTitle(QStringLiteral("Banki"));
    SetKind(bankaccounts::KindBanks);
    BrowseDataSet->SqlSource = QString::fromLatin1(ListSource);
    BrowseDataSet->SqlOrder = QStringLiteral("NAZWA");
    BrowseDataSet->SqlMainID = QStringLiteral("ID_BANKU");
    DBGrid->AddCol(QStringLiteral("NAZWA"), QStringLiteral("Nazwa banku"), 150);
    DBGrid->AddCol(QStringLiteral("KOD_POCZTOWY"), QStringLiteral("Kod pocztowy"), 50);
    DBGrid->AddCol(QStringLiteral("MIEJSCOWOSC"), QStringLiteral("Miejscowość"), 120);
    DBGrid->AddCol(QStringLiteral("ULICA_LOKAL"), QStringLiteral("Ulica"), 120);
    DBGrid->AddCol(QStringLiteral("SYMBOL"), QStringLiteral("Symbol"), 90);
    DBGrid->AddCol(QStringLiteral("NUMER_BANKU"), QStringLiteral("Numer banku"), 100);
    DBGrid->AddCol(QStringLiteral("SWIFT"), QStringLiteral("SWIFT"), 100);

    // The import is always available: from "O&peracje", the grid's menu and the top panel.
    BOperacje = new QMenu(this);
    BOperacje->setObjectName(QStringLiteral("BOperacje"));
    mImportBankowZEWIB = BOperacje->addAction(QStringLiteral("Import banków z EWIB"));
    mImportBankowZEWIB->setObjectName(QStringLiteral("mImportBankowZEWIB"));
    BrowserMenu()->addSeparator();
    BrowserMenu()->addAction(mImportBankowZEWIB);
    BImportBankowZEWIB = new QToolButton(PanelUp);
    BImportBankowZEWIB->setObjectName(QStringLiteral("BImportBankowZEWIB"));
    BImportBankowZEWIB->setText(QStringLiteral("EWIB"));
    BImportBankowZEWIB->setToolTip(QStringLiteral("Import banków z EWIB"));
    BImportBankowZEWIB->setAutoRaise(true);
    BImportBankowZEWIB->setCheckable(true);
    if (auto* up = qobject_cast<QHBoxLayout*>(PanelUp->layout()))
        up->insertWidget(1, BImportBankowZEWIB);
    BOperacje00->show();
    wfslOperacje00->show();
    BOperacje00->disconnect(this);
    connect(BOperacje00, &QPushButton::clicked, this, [this] { RunHandler([this] { BOperacje00Click(); }); });
    connect(mImportBankowZEWIB, &QAction::triggered, this, [this] { RunHandler([this] { ImportBankowZEWIBClick(); }); });
    connect(BImportBankowZEWIB, &QToolButton::clicked, this,
            [this] { RunHandler([this] { ImportBankowZEWIBClick(); }); });
}

void TFBankB::BOperacje00Click()
{
    BOperacje->popup(BOperacje00->mapToGlobal(QPoint(0, BOperacje00->height())));
}

void TFBankB::ImportBankowZEWIBClick()
{
    BImportBankowZEWIB->setChecked(false);
    const QUrl address = TWykazBankow::Adres();
    const QString question =
        QStringLiteral("Import banków na podstawie wykazu Narodowego Banku Polskiego\ndostępnego na stronie "
                       "internetowej ") +
        address.toString() +
        QStringLiteral(".\nDo wykonania importu konieczne jest istnienie połączenia internetowego.\n\nUwaga! "
                       "Jeżeli w kartotece banków istnieją już wpisy,\nto zostaną one zaktualizowane danymi, które "
                       "zawiera wyżej wymieniony wykaz.");
    if (MsgBox(question, QStringLiteral("Import banków"), MB_YESNO | MB_ICONQUESTION,
               QStringList{QStringLiteral("Importuj"), QStringLiteral("Anuluj")}) != IDYES)
        return;
    {
        TWaitCursor wait;
        TVelmoUtilVX().AktualizujTabeleBankow();
    }
    DBGrid->RefreshIt();
    MsgBox(QStringLiteral("Import został zakończony."), QStringLiteral("Informacja"), MB_OK | MB_ICONINFORMATION);
}

namespace {

// The list import is the utility library's update of the banks dictionary. The whole list is
// read before anything is written: a download that fails or a file that is not the list
// changes nothing.
[[maybe_unused]] const bool kBankUpdateInstalled = [] {
    TVelmoUtilVX::ZainstalujAktualizujTabeleBankow([] {
        const QList<TBankWykazu> rows =
            TWykazBankow::Parsuj(TWykazBankow::Pobierz(TWykazBankow::Adres(), TWykazBankow::LimitCzasuMs));
        TWykazBankow::Zapisz(*DataM->EditConnection, rows);
    });
    return true;
}();
QPointer<TFRachunek> FRachunek;
QPointer<TFBank> FBank;
} // namespace

TFRachunek* TFRachunek::Otwarty()
{
    return FRachunek.data();
}

void RegisterBankAccounts()
{
    RegisterBrowser({bankaccounts::KindBanks}, [](QWidget* owner, int) -> TBrowserProtocol* { return new TFBankB(owner); });
    RegisterEditorClass<TFRachunek>(QStringLiteral("TFRachunek"), FRachunek);
    RegisterEditorClass<TFBank>(QStringLiteral("TFBank"), FBank);
    RegisterRachunekB();
    RegisterWhiteList();
    using dormo::db::ProcedureCall;
    dormo::db::RegisterProcedure({QStringLiteral("VelmoERP_Proc_MikrorachunkiFirmydoUrzedu"),
                                  {QStringLiteral("IDFirmy"), QStringLiteral("IDUrzedu")},
                                  [](ProcedureCall& call) {
                                      MikrorachunkiFirmyDoUrzedu(call.Connection, int(call.IntArg(QStringLiteral("IDFirmy"))),
                                                                 int(call.IntArg(QStringLiteral("IDUrzedu"))));
                                  }});
    const auto adder = [](int kind) {
        return [kind](ProcedureCall& call) {
            const int added = DodajRachunekBankowy(call.Connection, kind, int(call.IntArg(QStringLiteral("ID"))),
                                                   call.Arg(QStringLiteral("Numer")).toString())
                                  ? 1
                                  : 0;
            call.ReturnValue = added;
            dormo::db::RowSet result;
            result.columns = {QStringLiteral("Result")};
            result.AddRow({added});
            call.Results.push_back(std::move(result));
        };
    };
    dormo::db::RegisterProcedure({QStringLiteral("KP_DodajRachunekBankowyFirmy"),
                                  {QStringLiteral("ID"), QStringLiteral("Numer")}, adder(bankaccounts::KindCompany)});
    dormo::db::RegisterProcedure({QStringLiteral("KP_DodajRachunekBankowyKontrahenta"),
                                  {QStringLiteral("ID"), QStringLiteral("Numer")}, adder(bankaccounts::KindContractor)});
    dormo::db::RegisterProcedure({QStringLiteral("KP_DodajRachunekBankowyUdzialowca"),
                                  {QStringLiteral("ID"), QStringLiteral("Numer")}, adder(bankaccounts::KindPartner)});
    dormo::db::RegisterProcedure({QStringLiteral("KP_DodajRachunekBankowyPracownika"),
                                  {QStringLiteral("ID"), QStringLiteral("Numer")}, adder(bankaccounts::KindEmployee)});
}

#include "moc_BankB.cpp"

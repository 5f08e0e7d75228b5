#include "dormo/bankaccounts/BankB.h"

#include <QPointer>

#include "dormo/bankaccounts/Rachunek.h"
#include "dormo/bankaccounts/RachunkiBankowe.h"
#include "dormo/core/Browsers.h"
#include "dormo/framework/EditFormRunner.h"
#include "dormo/whitelist/WPVAT.h"
#include "platform/db/ADOConnection.h"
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
}

namespace {
QPointer<TFRachunek> FRachunek;
}

void RegisterBankAccounts()
{
    RegisterBrowser({bankaccounts::KindBanks}, [](QWidget* owner, int) -> TBrowserProtocol* { return new TFBankB(owner); });
    RegisterEditorClass<TFRachunek>(QStringLiteral("TFRachunek"), FRachunek);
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
}

#include "moc_BankB.cpp"

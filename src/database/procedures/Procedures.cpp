#include "database/procedures/Procedures.h"

#include "database/procedures/BuiltinFunctions.h"
#include "database/procedures/Classifications.h"
#include "database/procedures/Contributions.h"
#include "database/procedures/EntryRates.h"
#include "database/procedures/ExchangeRates.h"
#include "database/procedures/History.h"
#include "database/procedures/SearchBase.h"
#include "database/procedures/ServiceStates.h"
#include "database/procedures/HistoryCleanup.h"
#include "database/procedures/Identifiers.h"
#include "database/procedures/IncomeTax.h"
#include "database/procedures/LedgerNumbering.h"
#include "database/procedures/LedgerCategorySums.h"
#include "database/procedures/VatSalesCategorySums.h"
#include "database/procedures/BookCategorySums.h"
#include "database/procedures/LedgerSums.h"
#include "database/procedures/LedgerTemplates.h"
#include "database/procedures/PartnerActivities.h"
#include "database/procedures/Printouts.h"
#include "database/procedures/Records.h"
#include "database/procedures/Rights.h"
#include "database/procedures/Settlements.h"
#include "database/procedures/SettlementSummary.h"
#include "database/procedures/Statuses.h"
#include "database/procedures/TableStamps.h"
#include "database/procedures/TextFunctions.h"
#include "database/procedures/Gdpr.h"
#include "database/procedures/VatGroups.h"
#include "database/procedures/VatRegisterPositions.h"
#include "database/procedures/VatRegisterReports.h"
#include "database/procedures/EuVatRegisterPositions.h"
#include "database/procedures/VatRegisters.h"
#include "database/procedures/AssetSums.h"
#include "database/procedures/CarCosts.h"
#include "database/procedures/DeclarationCompute.h"
#include "database/procedures/Vat7Declaration.h"
#include "database/procedures/VatUeDeclaration.h"
#include "database/procedures/PayrollDeclarations.h"
#include "database/procedures/DeclarationRecords.h"
#include "database/procedures/DeclarationOpening.h"
#include "database/procedures/DeclarationTransfer.h"
#include "database/procedures/DeclarationDates.h"
#include "database/procedures/DeductionProportion.h"
#include "database/procedures/BadDebts.h"
#include "database/procedures/CashMethod.h"
#include "database/procedures/SplitPaymentRelief.h"
#include "database/procedures/LedgerCorrection.h"
#include "database/procedures/DocumentCounts.h"
#include "database/procedures/ActivityYears.h"
#include "database/procedures/RecordInfo.h"
#include "database/procedures/VatVerification.h"
#include "database/procedures/Art24d.h"
#include "database/procedures/ExchangeDifferences.h"
#include "database/procedures/EuroLimitRates.h"
#include "database/procedures/FixedAssets.h"
#include "database/procedures/DepreciationPlan.h"
#include "database/procedures/Contracts.h"
#include "database/procedures/EDeclarationSigning.h"
#include "database/procedures/Employees.h"
#include "database/procedures/Payroll.h"
#include "database/procedures/PayrollComponents.h"
#include "database/procedures/JpkReadiness.h"
#include "database/procedures/TaxOrderProducts.h"
#include "database/procedures/StartupChecks.h"
#include "database/procedures/Sms.h"
#include "database/procedures/Notices.h"
#include "database/procedures/EForms.h"
#include "database/procedures/UpdateService.h"
#include "database/procedures/AutomaticTasks.h"

namespace dormo::database {

void RegisterDatabaseCode()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    // One line per family of procedures and functions, e.g. RegisterIdentifierProcedures();
    RegisterBuiltinFunctions();
    RegisterIdentifierProcedures();
    RegisterRecordProcedures();
    RegisterPrintoutProcedures();
    RegisterHistoryProcedures();
    RegisterSearchBaseProcedures();
    RegisterHistoryCleanupProcedures();
    RegisterRightsProcedures();
    RegisterStatusProcedures();
    RegisterTableStamps();
    RegisterContributionProcedures();
    RegisterIncomeTaxProcedures();
    RegisterPartnerActivityProcedures();
    RegisterLedgerNumberingProcedures();
    RegisterLedgerTemplateFunctions();
    RegisterLedgerSumProcedures();
    RegisterLedgerCategorySumProcedures();
    RegisterVatSalesCategorySumProcedures();
    RegisterBookCategorySumProcedures();
    RegisterSettlementProcedures();
    RegisterSettlementSummary();
    RegisterExchangeRateProcedures();
    RegisterClassificationProcedures();
    RegisterVatGroupProcedures();
    RegisterTextFunctions();
    RegisterGdprFunctions();
    RegisterDeclarationDateFunctions();
    RegisterVatRegisterProcedures();
    RegisterEntryRateProcedures();
    RegisterVatRegisterPositionProcedures();
    RegisterVatRegisterReportProcedures();
    RegisterEuVatRegisterPositionProcedures();
    RegisterDeductionProportionProcedures();
    RegisterSplitPaymentReliefProcedures();
    RegisterBadDebtProcedures();
    RegisterVatVerificationProcedures();
    RegisterCashMethodProcedures();
    RegisterExchangeDifferenceProcedures();
    RegisterArt24dProcedures();
    RegisterEuroLimitRateProcedures();
    RegisterFixedAssetProcedures();
    RegisterDepreciationPlanProcedures();
    RegisterAssetSumProcedures();
    RegisterLedgerCorrectionProcedures();
    RegisterDocumentCountProcedures();
    RegisterActivityYearProcedures();
    RegisterEmployeeProcedures();
    RegisterContractProcedures();
    RegisterEDeclarationSigningProcedures();
    RegisterPayrollProcedures();
    RegisterPayrollComponentProcedures();
    RegisterRecordInfoProcedures();
    RegisterCarCostProcedures();
    RegisterDeclarationComputeProcedures();
    RegisterVat7DeclarationFamily();
    RegisterVatUeDeclarationFamilies();
    RegisterPayrollDeclarationFamilies();
    RegisterStartupCheckProcedures();
    RegisterDeclarationRecordProcedures();
    RegisterDeclarationOpeningProcedures();
    RegisterDeclarationTransferProcedures();
    RegisterJpkReadinessProcedures();
    RegisterTaxOrderProductProcedures();
    RegisterSmsProcedures();
    RegisterNoticeProcedures();
    RegisterEFormProcedures();
    RegisterServiceStateProcedures();
    RegisterUpdateServiceProcedures();
    RegisterAutomaticTaskProcedures();
}

} // namespace dormo::database

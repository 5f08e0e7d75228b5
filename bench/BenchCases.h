#pragma once
// The benchmark programs' bodies, compiled once into one library: each registers its own
// benchmarks, runs them and returns the exit code. Every program in build/bench/ is one program,
// dormo_bench, under that program's name, whose main (BenchMain.cpp) calls the function of the
// name (see CMakeLists.txt).

int RunTexBenchmarks(int argc, char** argv);
int RunXlsxBenchmarks(int argc, char** argv);
int RunBrowserBenchmarks(int argc, char** argv);
int RunHistoryBenchmarks(int argc, char** argv);
int RunCompaniesBenchmarks(int argc, char** argv);
int RunRibbonBenchmarks(int argc, char** argv);
// Also runs the children it starts (--startup-child=plain|program) and --startup-prepare FOLDER.
int RunStartupBenchmarks(int argc, char** argv);
int RunRightsBenchmarks(int argc, char** argv);
int RunNumberingBenchmarks(int argc, char** argv);
int RunContractorsBenchmarks(int argc, char** argv);
int RunPickerBenchmarks(int argc, char** argv);
int RunPropagationBenchmarks(int argc, char** argv);
int RunLedgerBenchmarks(int argc, char** argv);
int RunLinkedBenchmarks(int argc, char** argv);
int RunBanksBenchmarks(int argc, char** argv);
int RunLedgerListBenchmarks(int argc, char** argv);
int RunAssetsBenchmarks(int argc, char** argv);
int RunAssetPlanBenchmarks(int argc, char** argv);
int RunMonthlyDepreciationBenchmarks(int argc, char** argv);
int RunStaffBenchmarks(int argc, char** argv);
int RunPayAdvanceBenchmarks(int argc, char** argv);
int RunPayListBenchmarks(int argc, char** argv);
int RunPayResultsBenchmarks(int argc, char** argv);
int RunContractBillBenchmarks(int argc, char** argv);
int RunSettlementsBenchmarks(int argc, char** argv);
int RunRatesBenchmarks(int argc, char** argv);
int RunCarriedBenchmarks(int argc, char** argv);
int RunLedgerSumsBenchmarks(int argc, char** argv);
int RunSumFormsBenchmarks(int argc, char** argv);
int RunVatSumsBenchmarks(int argc, char** argv);
int RunBookPrintBenchmarks(int argc, char** argv);
int RunFinDocumentsBenchmarks(int argc, char** argv);
int RunTypicalBenchmarks(int argc, char** argv);
int RunEntryFormBenchmarks(int argc, char** argv);
int RunFinSettlementBenchmarks(int argc, char** argv);
int RunInternalDocsBenchmarks(int argc, char** argv);
int RunBookFiltersBenchmarks(int argc, char** argv);
int RunAssetFiltersBenchmarks(int argc, char** argv);
int RunEntrySaveBenchmarks(int argc, char** argv);
int RunBookOperationsBenchmarks(int argc, char** argv);
int RunGroupChangesBenchmarks(int argc, char** argv);
int RunVatSaveBenchmarks(int argc, char** argv);
int RunVatPostingBenchmarks(int argc, char** argv);
int RunSalesStatementsBenchmarks(int argc, char** argv);
int RunSettleMarkedBenchmarks(int argc, char** argv);
int RunVatPrintBenchmarks(int argc, char** argv);
int RunPeriodRegisterBenchmarks(int argc, char** argv);
int RunOssRegisterBenchmarks(int argc, char** argv);
int RunSettlementsBrowserBenchmarks(int argc, char** argv);
int RunRenumberingBenchmarks(int argc, char** argv);
int RunVatVerificationBenchmarks(int argc, char** argv);
int RunBadDebtsBenchmarks(int argc, char** argv);
int RunPartnerIncomeBenchmarks(int argc, char** argv);
int RunFlatTaxBenchmarks(int argc, char** argv);
// One entry's art. 24d operations loaded and drawn in the pane, against plain SQL over the same rows.
int RunArt24dBenchmarks(int argc, char** argv);
int RunCashLedgerBenchmarks(int argc, char** argv);
int RunStartupChecksBenchmarks(int argc, char** argv);
int RunDeclFormBenchmarks(int argc, char** argv);
int RunEDocumentsBenchmarks(int argc, char** argv);
int RunCompanyEntryBenchmarks(int argc, char** argv);
int RunPitStatementsBenchmarks(int argc, char** argv);
int RunExchangeDifferencesBenchmarks(int argc, char** argv);
int RunEventsBenchmarks(int argc, char** argv);
int RunPartnersBenchmarks(int argc, char** argv);
int RunVatListBenchmarks(int argc, char** argv);
int RunMailBenchmarks(int argc, char** argv);
int RunVat7Benchmarks(int argc, char** argv);
int RunVatUeBenchmarks(int argc, char** argv);
int RunPayrollDeclarationsBenchmarks(int argc, char** argv);
int RunDataChecksBenchmarks(int argc, char** argv);
int RunVatSummaryBenchmarks(int argc, char** argv);
int RunEDeclarationsBenchmarks(int argc, char** argv);
int RunSalesCategoriesBenchmarks(int argc, char** argv);
int RunBookCategoriesBenchmarks(int argc, char** argv);
int RunZpit5Benchmarks(int argc, char** argv);
int RunDeclDetailsBenchmarks(int argc, char** argv);
int RunDeclRegisterBenchmarks(int argc, char** argv);
// The declaration lists under the filters of their trees, and a declaration in the properties panel.
int RunDeclListsBenchmarks(int argc, char** argv);
// The search base: the rebuild of the ledger kind and saves with their metric rows.
int RunSearchBaseBenchmarks(int argc, char** argv);
// The JPK_V7M file of a month: made and checked against a bare writer loop.
int RunJpkFileBenchmarks(int argc, char** argv);
// The notices window: its page load, its filter per keystroke and the sending of 500 texts.
int RunNoticesBenchmarks(int argc, char** argv);
int RunBackupBenchmarks(int argc, char** argv);
// The documents report of a tax-order case for a year of 100,000 entries.
int RunTaxOrderReportBenchmarks(int argc, char** argv);

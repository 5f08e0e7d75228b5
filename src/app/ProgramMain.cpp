#include "app/ProgramMain.h"

#include "dormo/access/DniWolneB.h"
#include "dormo/access/HistoriaZapisowB.h"
#include "dormo/access/Uzytkownik.h"
#include "dormo/addresses/Addresses.h"
#include "dormo/assets/Assets.h"
#include "dormo/bankaccounts/RachunkiBankowe.h"
#include "dormo/cars/Cars.h"
#include "dormo/companies/FirmaB.h"
#include "dormo/companyperiods/CompanyPeriods.h"
#include "dormo/configuration/Konfiguracja.h"
#include "dormo/contractors/KontrahentB.h"
#include "dormo/contracts/UmowaB.h"
#include "dormo/core/Startup.h"
#include "dormo/currencies/Waluta.h"
#include "dormo/declarations/Declarations.h"
#include "dormo/edocuments/EDokumentyTools.h"
#include "dormo/efiling/PodpisDeklaracji.h"
#include "dormo/efiling/VelmoeFormularze.h"
#include "dormo/efiling/WysylanieDeklaracji.h"
#include "dormo/events/GrupaKlasyfikacjiB.h"
#include "dormo/events/Zdarzenie.h"
#include "dormo/finance/DokumentyPowiazane.h"
#include "dormo/finance/DowodWewnetrznyB.h"
#include "dormo/finance/Finance.h"
#include "dormo/finance/NotyKorygujaceB.h"
#include "dormo/finance/Szablony.h"
#include "dormo/finance/ZestawienieSprzedazy.h"
#include "dormo/finance/ZestawienieSprzedazyDruk.h"
#include "dormo/integrations/FXProduktBuilder.h"
#include "dormo/integrations/TaxOrders.h"
#include "dormo/integrations/VelmoRODO.h"
#include "dormo/flattax/RyczaltOblicz.h"
#include "dormo/framework/Drukowanie.h"
#include "dormo/framework/Kolumny.h"
#include "dormo/framework/UwagiB.h"
#include "dormo/jpk/InformacjaJPKB.h"
#include "dormo/jpk/JpkChecks.h"
#include "dormo/jpk/VelmoJPK.h"
#include "dormo/ledger/IloscDokumentow.h"
#include "dormo/ledger/KsiegaDruk.h"
#include "dormo/ledger/Renumeracja.h"
#include "dormo/ledger/RozliczenieRoczne.h"
#include "dormo/ledger/WykresRoczny.h"
#include "dormo/ledger/ZapisKPVat.h"
#include "dormo/ledger/ZapisKPVatB.h"
#include "dormo/ledger/ZapisKluczWartosc.h"
#include "dormo/mail/MailModule.h"
#include "dormo/maintenance/ErrorElementsB.h"
#include "dormo/maintenance/KontrolaINaprawa.h"
#include "dormo/maintenance/SzukanieZaginionychB.h"
#include "dormo/maintenance/ZmianyGrupowe.h"
#include "dormo/mainwindow/Main.h"
#include "dormo/partners/Udzialowiec.h"
#include "dormo/payroll/PayrollWindows.h"
#include "dormo/periods/BlokowanieOkresowG.h"
#include "dormo/notices/Powiadomienia.h"
#include "dormo/sms/Sms.h"
#include "dormo/staff/Staff.h"
#include "dormo/stocktaking/StockTaking.h"
#include "dormo/taxidentity/TaxIdentity.h"
#include "dormo/vat/FirmaGrupaVAT.h"
#include "dormo/vat/GrupaVATB.h"
#include "dormo/vat/SkladanieVATUE.h"
#include "dormo/vatperiod/Detal.h"
#include "dormo/vatperiod/VAT_PPUlga.h"
#include "dormo/vatperiod/WspolczynnikOdliczeniaVAT.h"
#include "dormo/vatperiod/ZleDlugi.h"
#include "dormo/vatrates/StawkiVATUEB.h"
#include "dormo/vatregisters/VatRegisterWindows.h"
#include "dormo/vatverification/VATWeryfikacjeB.h"
#include "dormo/zusexport/ZusExport.h"

void RegisterProgramWindows()
{
    RegisterMainWindow();
    RegisterStandardRemarks();
    RegisterDeclarations();
    RegisterColumnWindow();
    RegisterPrintDialog();
    RegisterDaysOff();
    RegisterOperationHistory();
    RegisterCompanies();
    RegisterUsers();
    RegisterAddresses();
    RegisterPeriods();
    RegisterBankAccounts();
    RegisterConfiguration();
    RegisterContractors();
    RegisterCompanyPeriods();
    RegisterTaxIdentity();
    RegisterNumberingTemplates();
    RegisterLinkedDocuments();
    RegisterCorrectiveNotes();
    RegisterEuVatRates();
    RegisterLedgerBrowser();
    Dormos::RegisterLedgerPrintouts();
    Dormos::RegisterSalesStatementPrintouts();
    Dormos::RegisterYearlySummaryProcedures();
    RegisterYearlyChart();
    RegisterEntryPairs();
    RegisterRenumbering();
    RegisterEntryForm();
    RegisterStockTaking();
    RegisterVatRegisterWindows();
    RegisterCurrencies();
    RegisterFinance();
    RegisterInternalDocuments();
    RegisterSalesStatements();
    RegisterClassifications();
    RegisterBusinessEvents();
    RegisterVatUeRhythm();
    RegisterVatGroups();
    RegisterVatGroupFormSteps();
    RegisterPartners();
    RegisterDeductionProportion();
    RegisterRetailSales();
    RegisterVatPPRelief();
    RegisterBadDebtRelief();
    RegisterVatVerification();
    RegisterDocumentCountReport();
    RegisterAssets();
    RegisterCars();
    RegisterPayrollRates();
    RegisterFlatTax();
    RegisterStaff();
    RegisterZusExport();
    RegisterContracts();
    RegisterErrorElements();
    RegisterCheckWindow();
    RegisterDocumentSearch();
    dormo::mail::RegisterMail();
    dormo::sms::RegisterSms();
    dormo::notices::RegisterNotices();
    RegisterEDocuments();
    RegisterEDeclarationSigning();
    RegisterEDeclarationSending();
    RegisterEForms();
    RegisterGroupChanges();
    RegisterJpkReadiness();
    RegisterJpkChecks();
    RegisterJpkBridge();
    RegisterGdpr();
    RegisterTaxOrderProducts();
    RegisterTaxOrders([]() -> TVelmoFiscalo* { return FMain ? FMain->GetVelmoFiscalo() : nullptr; });
}

int RunProgramMain(int argc, char** argv)
{
    RegisterProgramWindows();
    return WinMain(argc, argv);
}

#pragma once
// The VAT part of an entry (a KP_ZAPIS row) as both entry forms read it: the ledger's entry form
// and the VAT register's entry form load the same dates, VAT type, counterparty, currency,
// correction, receipt, split-payment and code values, keep the same snapshot of an edited entry
// for the OK checks, and follow the same rules for them. Widget-free: each form puts the values
// into its own controls.

#include <optional>

#include <QDate>
#include <QString>
#include <QVariant>

class TADODataSet;
class TKwotaWWalucie;
class TWyborMPP;
class TWyborTypuVATIOpcji;
class TWyborRozliczenia;

// The entry's values as loaded for editing; the OK checks compare the form with them.
struct TZapisKPVatBack
{
    int DaysToPay = 0;
    quint8 Direction = 0;
    qint8 VatType = -1;
    double Value = 0;
    double ValueWal = 0;
    double SettlementAmount = 0;
    double SettlementAmountWal = 0;
    QString PartyKind;
    int PartyId = 0;
    qint8 ChildVatType = -1;
    QDate BookingDate;
    QDate VatDate;
    QDate ReceiptDate;
    QDate DeductionMonth;
    QDate PaymentDate;
    double SettlementRate = 0;
    int SettlementRateMultiplier = 0;
    bool KSeFModified = false;
    double NetValue = 0;
    double VatValue = 0;
};

namespace dormo::vatentry {

struct VatPart
{
    int Id = 0;

    // Dates. A NULL column reads as an invalid date.
    QDate Booking;        // Data_Zapisu
    QDate Issued;         // DATA_WYSTAWIENIA_FAKTURY
    QDate Received;       // Data_Odbioru_Faktury
    QDate VatDate;        // Data_Naliczenia_VAT: NULL while the tax point is undetermined
    QDate PaymentDate;    // Data_Platnosci
    QDate DeductionMonth; // Miesiac_Odliczenia_VAT: NULL while the month is undetermined
    bool VatDateStored = false;
    bool PaymentDateStored = false;
    bool DeductionMonthStored = false;

    // The VAT type and its options.
    int VatType = 0;         // a NULL type reads as 0
    bool Triangular = false;
    bool Art28Art100 = false;
    bool Services = false;
    int WstoVariant = -1;    // -1 for NULL
    int OssType = -1;        // -1 for NULL
    int CoefficientKind = 0; // RodzajWspolczynnika, never below 0
    std::optional<qint16> DeductionCode;
    bool CashVat = false;       // MP
    bool Art17b = false;
    bool Art17Services = false; // NDK_TowUsl
    bool TaxFree = false;

    // The art. 89a source and the correction.
    int Vat150SourceId = 0;
    bool Vat150NotApplicable = false;
    int Correction = 0;
    QString CorrectedDocNumber;
    int CorrectedEntryId = 0;

    // Receipts.
    bool Fiscal = false;
    bool NonFiscal = false;
    bool InvoiceToReceipts = false;

    // The counterparty as the row names it ('K' when no kind is stored).
    int PartyId = 0;
    char PartyKind = 'K';
    QString PartyNip;
    QString PartyName;
    QString PartyAddress;
    QString PartyCountry;

    // Currency and settlement.
    QString Currency; // empty for none stored
    double SettlementRate = 0;
    int SettlementRateMultiplier = 1; // never below 1
    double Settlement = 0;
    double SettlementForeign = 0;
    bool NotSettled = false;

    // Split payment.
    int SplitKind = 0;
    double SplitVatAmount = 0;
    double SplitMandatoryAmount = 0;

    // Codes and texts (document number, subject and codes trimmed; remarks as stored).
    QString TransactionCodes;
    bool CodesVerified = false;
    QString DocumentNumber;
    QString Subject;
    QString VatRemarks;
    QString ServiceDescription;
    bool NoVatRemarksPrint = false;
    int CarId = 0;

    // What the snapshot of an edited entry takes from the row.
    double Net = 0;
    double Vat = 0;
    bool KSeFModified = false;
    // "Data dodania zapisu: …", empty when the row holds no moment of adding.
    QString AddedCaption;

    // The VAT part of the data set's current row.
    static VatPart Read(TADODataSet& row);

    // The snapshot's values that come from the row rather than from the form's controls.
    void RememberStored(TZapisKPVatBack& asLoaded) const;
};

// The VAT type frame as the row holds the type and its options.
void ShowVatType(const VatPart& part, TWyborTypuVATIOpcji& frame);
// The split-payment frame: an edited entry's stored values, a new one (a copy) from the start.
void ShowSplitPayment(const VatPart& part, TWyborMPP& frame, bool edit);

// The snapshot's settlement values as the loaded form shows them: the settlement amount, the
// counterparty, the payment date and the settlement rate (0 without a rate frame).
void RememberSettlement(TZapisKPVatBack& asLoaded, TWyborRozliczenia& settlement, TKwotaWWalucie& amount,
                        char partyKind, int partyId);

// Before 2014 an invoice's tax point is always determined: the box that leaves it undetermined is
// offered from then on.
bool VatDateMayBeUndetermined(const QDate& issued);
// The first day of the date's month (invalid stays invalid).
QDate FirstOfMonth(const QDate& date);
// The caption of the moment an entry was added, from the stored value (a timestamp or ISO text);
// empty for NULL or a value that is no moment.
QString AddedCaption(const QVariant& added);

} // namespace dormo::vatentry

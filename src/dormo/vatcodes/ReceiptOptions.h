#pragma once
// The three receipt boxes of an entry ("Faktura do paragonu", "Paragon / raport okresowy",
// "Niefiskalny") kept in step with the JPK codes FP, RO and WEW of the code frame, and the KSeF
// marker such a document needs. The ledger and VAT entry forms share these rules; each form adds
// what is its own (twin boxes, ledger amounts, notices).
//
// The codes follow the JPK_V7M(3) / JPK_V7K(3) structures of the Ministry of Finance, in force
// from 1 February 2026 (published 19 December 2025): document types FP, RO and WEW, margin
// procedures MR_UZ and MR_T, and the KSeF markers BFK, DI and OFF, given where an entry has no
// KSeF number.

#include <QDate>

class QCheckBox;
class TFUstalRodzTransHandl;

namespace ReceiptOptions {

struct Boxes
{
    QCheckBox* InvoiceToReceipt;
    QCheckBox* Receipt;
    QCheckBox* NonFiscal;
};

// Sets a box without running its click handler.
void SetQuietly(QCheckBox* box, bool checked);

// The KSeF marker of a document: 0 none, 1 "BFK", 2 "DI" (a receipt). Documents of a VAT payer
// whose later date (issue or VAT) falls on or after 1 February 2026, with a VAT type and no OSS
// type, carry one.
unsigned char KSeFMarker(const QDate& issue, const QDate& vatDate, bool vatPayer, int ossType, int vatType,
                         bool receipt);
// Puts the document's KSeF marker into its codes. The marker button is offered exactly while the
// document has no KSeF number: whenever a marker is due, or in every case (a typed number).
void ShowKSeFMarker(TFUstalRodzTransHandl& codes, unsigned char marker, bool hasKSeFId, bool always);

// "Faktura do paragonu" clicked (its notice already answered): ticked unticks the receipt boxes
// and on a sale puts FP in place of RO and WEW; unticked takes FP out of a sale's codes.
void InvoiceToReceiptClicked(const Boxes& boxes, TFUstalRodzTransHandl& codes, bool sale);
// "Paragon / raport okresowy" clicked: ticked unticks "Faktura do paragonu" and on a sale puts RO
// in place of FP and WEW; unticked takes RO out of a sale's codes and unticks "Niefiskalny"
// (which takes WEW out). "Niefiskalny" is shown only beside a ticked receipt box.
void ReceiptClicked(const Boxes& boxes, TFUstalRodzTransHandl& codes, bool sale);
// "Niefiskalny" clicked: ticked puts WEW in place of FP and RO on a sale; unticked beside a
// ticked receipt box brings RO back on a sale; unticked otherwise takes WEW out in either direction.
void NonFiscalClicked(const Boxes& boxes, TFUstalRodzTransHandl& codes, bool sale);
// After codes were chosen: FP ticks "Faktura do paragonu" only, RO ticks the receipt box, WEW
// unticks all three.
void AfterCodesChosen(const Boxes& boxes, const TFUstalRodzTransHandl& codes);
// Before the codes are cleared: the boxes of the RO and FP codes held are unticked.
void BeforeCodesCleared(const Boxes& boxes, const TFUstalRodzTransHandl& codes);
// What the three boxes mean for the JPK file.
void ShowNonFiscalInfo();

} // namespace ReceiptOptions

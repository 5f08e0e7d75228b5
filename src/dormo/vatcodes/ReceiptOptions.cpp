#include "dormo/vatcodes/ReceiptOptions.h"

#include <QCheckBox>
#include <QSignalBlocker>

#include "dormo/framework/TaskDialog.h"
#include "dormo/vatcodes/UstalRodzTransHandl.h"

namespace ReceiptOptions {

namespace {
const QDate kKSeFObligation(2026, 2, 1);

bool has(const TFUstalRodzTransHandl& codes, const char* code)
{
    return codes.IndeksKodu(QString::fromLatin1(code)) >= 0;
}
} // namespace

void SetQuietly(QCheckBox* box, bool checked)
{
    const QSignalBlocker quiet(box);
    box->setChecked(checked);
}

unsigned char KSeFMarker(const QDate& issue, const QDate& vatDate, bool vatPayer, int ossType, int vatType,
                         bool receipt)
{
    const QDate later = std::max(issue, vatDate);
    if (later < kKSeFObligation || !vatPayer || static_cast<qint8>(ossType) > 0 || static_cast<qint8>(vatType) <= 0)
        return 0;
    return receipt ? 2 : 1;
}

void ShowKSeFMarker(TFUstalRodzTransHandl& codes, unsigned char marker, bool hasKSeFId, bool always)
{
    if (always || marker != 0)
        codes.PokazOznaczeniaKSeF(!hasKSeFId);
    codes.UstawOznaczenieKSeF(marker);
}

void InvoiceToReceiptClicked(const Boxes& boxes, TFUstalRodzTransHandl& codes, bool sale)
{
    if (boxes.InvoiceToReceipt->isChecked()) {
        SetQuietly(boxes.Receipt, false);
        SetQuietly(boxes.NonFiscal, false);
        boxes.NonFiscal->setVisible(false);
        if (sale)
            codes.ZmienKody(QStringLiteral("FP"), QStringLiteral("RO WEW"));
    } else if (sale) {
        codes.UsunKody(QStringLiteral("FP"));
    }
}

void ReceiptClicked(const Boxes& boxes, TFUstalRodzTransHandl& codes, bool sale)
{
    const bool receipt = boxes.Receipt->isChecked();
    if (receipt) {
        SetQuietly(boxes.InvoiceToReceipt, false);
        if (sale)
            codes.ZmienKody(QStringLiteral("RO"), QStringLiteral("FP WEW"));
    } else if (sale) {
        codes.UsunKody(QStringLiteral("RO"));
    }
    boxes.NonFiscal->setVisible(receipt);
    if (!receipt && boxes.NonFiscal->isChecked()) {
        SetQuietly(boxes.NonFiscal, false);
        NonFiscalClicked(boxes, codes, sale);
    }
}

void NonFiscalClicked(const Boxes& boxes, TFUstalRodzTransHandl& codes, bool sale)
{
    if (boxes.NonFiscal->isChecked()) {
        if (sale)
            codes.ZmienKody(QStringLiteral("WEW"), QStringLiteral("FP RO"));
    } else if (!boxes.Receipt->isChecked()) {
        codes.UsunKody(QStringLiteral("WEW"));
    } else if (sale) {
        codes.ZmienKody(QStringLiteral("RO"), QStringLiteral("FP WEW"));
    }
}

void AfterCodesChosen(const Boxes& boxes, const TFUstalRodzTransHandl& codes)
{
    if (has(codes, "FP")) {
        SetQuietly(boxes.InvoiceToReceipt, true);
        SetQuietly(boxes.Receipt, false);
        SetQuietly(boxes.NonFiscal, false);
    } else {
        SetQuietly(boxes.InvoiceToReceipt, false);
    }
    if (has(codes, "RO")) {
        SetQuietly(boxes.Receipt, true);
        SetQuietly(boxes.InvoiceToReceipt, false);
    } else {
        SetQuietly(boxes.NonFiscal, false);
        SetQuietly(boxes.Receipt, false);
    }
    if (has(codes, "WEW")) {
        SetQuietly(boxes.Receipt, false);
        SetQuietly(boxes.NonFiscal, false);
        SetQuietly(boxes.InvoiceToReceipt, false);
    }
}

void BeforeCodesCleared(const Boxes& boxes, const TFUstalRodzTransHandl& codes)
{
    // A substring test, as the text is held: "RO" also matches inside longer codes.
    const QString text = codes.GetKody();
    if (text.contains(QStringLiteral("RO"))) {
        SetQuietly(boxes.Receipt, false);
        SetQuietly(boxes.NonFiscal, false);
    }
    if (text.contains(QStringLiteral("FP")))
        SetQuietly(boxes.InvoiceToReceipt, false);
}

void ShowNonFiscalInfo()
{
    TaskMessageBox(
        64,
        QStringLiteral(
            "Opcja \"Paragon/raport okresowy\" przeznaczona jest do oznaczania raportów okresowych, paragonów, korekt "
            "raportów okresowych.\r\n\r\nPozycje rejestru sprzedaży VAT oznaczone opcją \"Paragon/raport okresowy\" "
            "bez zaznaczenia opcji \"Niefiskalny\" zostaną podczas importu danych do Velmo JPK zgrupowane i "
            "podsumowane w jednym wierszu pliku JPK_VAT lub JPK_V7 i automatycznie oznaczone kodem \"RO\" w przypadku "
            "JPK_V7. \r\n\r\nPozycje rejestru sprzedaży VAT oznaczone opcją \"Paragon/raport okresowy\" z "
            "zaznaczeniem opcji \"Niefiskalny\" zostaną podczas importu danych do Velmo JPK zgrupowane i podsumowane w "
            "jednym wierszu pliku JPK_V7 i automatycznie oznaczone kodem \"WEW\"."),
        QStringLiteral("Informacja o opcjach \"Faktura do paragonu\",\"Paragon/raport okresowy\" i \"Niefiskalny\""));
}

} // namespace ReceiptOptions

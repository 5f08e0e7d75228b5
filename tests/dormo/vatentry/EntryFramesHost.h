#pragma once
// An entry form for tests that embeds the frames of a VAT entry as the ledger and VAT-register
// entry forms do: the VAT type and options at the top of the first page with the main amounts
// under them, the split payment and the margin scheme on the page of options, the VAT lines on
// the page "&5) Pozycje VAT", and the entry's exchange-rate frame that every amount follows. The
// form starts a record as the entry forms do when they open one.

#include <QDialog>

class QTabWidget;
class TKursWalutyEdycja;
class TLinieVAT;
class TWyborKwotGlownych;
class TWyborMPP;
class TWyborTypuVATIOpcji;
class TWyborVATMarza;

class TFTestZapisVAT : public QDialog
{
    Q_OBJECT
public:
    explicit TFTestZapisVAT(QWidget* owner = nullptr);

    QTabWidget* PageControl;
    TKursWalutyEdycja* Kurs;
    TWyborTypuVATIOpcji* TypVAT;
    TWyborKwotGlownych* KwotyGlowne;
    TWyborMPP* MPP;
    TWyborVATMarza* Marza;
    TLinieVAT* LinieVAT;

    // A new record of a form of the kind (1 ledger, 2 VAT register): every frame prepared, the
    // Polish rates of the direction in the main amount's list.
    void NowyZapis(int formKind, int registerWstoVariant = -1, int direction = 255);
};

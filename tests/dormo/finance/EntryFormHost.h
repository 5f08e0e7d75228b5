#pragma once
// An entry form for tests that embeds the payment frames as the ledger and VAT entry forms will:
// on its "Rozliczenie" page the payment term at the top, the list of settling documents under
// it and the payment terms of the entry below; the form starts a record (Reset, Init) as the
// entry forms do when they open.

#include <QDialog>

#include "dormo/finance/ListaDokumentowRozliczajacych.h"
#include "dormo/finance/ListaTerminPlatnosci.h"
#include "dormo/finance/WyborTerminuPlatnosci.h"

class QTabWidget;

class TFTestZapisZPlatnosciami : public QDialog
{
    Q_OBJECT
public:
    explicit TFTestZapisZPlatnosciami(QWidget* owner = nullptr);

    QTabWidget* PageControl;
    TWyborTerminuPlatnosci* Termin;
    TListaDokumentowRozliczajacych* Dokumenty;
    TListaTerminPlatnosci* ListaTerminPlatnosci;

    // A new record: every frame back to its start.
    void NowyZapis();
};

#include "EntryFormHost.h"

#include <QTabWidget>
#include <QVBoxLayout>

TFTestZapisZPlatnosciami::TFTestZapisZPlatnosciami(QWidget* owner)
    : QDialog(owner)
{
    setObjectName(QStringLiteral("FTestZapisZPlatnosciami"));
    resize(780, 600);
    auto* layout = new QVBoxLayout(this);
    PageControl = new QTabWidget(this);
    layout->addWidget(PageControl);
    auto* page = new QWidget(PageControl);
    PageControl->addTab(page, QStringLiteral("Rozliczenie"));
    auto* column = new QVBoxLayout(page);
    Termin = new TWyborTerminuPlatnosci(page);
    Dokumenty = new TListaDokumentowRozliczajacych(page);
    ListaTerminPlatnosci = new TListaTerminPlatnosci(page);
    column->addWidget(Termin);
    column->addWidget(Dokumenty, 1);
    column->addWidget(ListaTerminPlatnosci, 1);
}

void TFTestZapisZPlatnosciami::NowyZapis()
{
    Termin->Reset();
    Dokumenty->Reset();
    ListaTerminPlatnosci->Init();
}

#include "moc_EntryFormHost.cpp"

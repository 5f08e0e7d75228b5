#include "dormo/flattax/Wyksiegowania24dPDOF.h"

#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "dormo/core/WindowRegistry.h"
#include "dormo/flattax/FrWyksiegowania.h"
#include "dormo/flattax/SrodkiTrwaleNieprzypisane.h"
#include "dormo/framework/PanelWyksiegowan.h"
#include "platform/tools/ListaParametrow.h"

TFWyksiegowania24dPDOF::TFWyksiegowania24dPDOF(QWidget* owner) : TFFormatka(owner)
{
    setObjectName(QStringLiteral("FWyksiegowania24dPDOF"));
    setWindowTitle(QStringLiteral("Operacje związane z art 24d PDOF"));
    auto* layout = new QVBoxLayout(Client);
    layout->setContentsMargins(0, 0, 0, 0);
    FrWyksiegowania = new TFrWyksiegowania(Client, nullptr);
    FrWyksiegowania->UseShortLayout();
    QFont font = FrWyksiegowania->FTV->font();
    font.setPointSize(9);
    FrWyksiegowania->FTV->setFont(font);
    layout->addWidget(FrWyksiegowania);
    resize(1091, 420);
    BOK->hide();
    WFLZapisz->hide();
    BAnuluj->setText(QStringLiteral("Zamknij"));
    if (Belka)
        Belka->hide();
    // The frame's own print item runs through the window, as the form binds it.
    disconnect(FrWyksiegowania->mDrukujZestawienie, &QAction::triggered, nullptr, nullptr);
    connect(FrWyksiegowania->mDrukujZestawienie, &QAction::triggered, this,
            [this] { RunHandler([this] { FrWyksiegowaniamDrukujZestawienieClick(); }); });
}

void TFWyksiegowania24dPDOF::FrWyksiegowaniamDrukujZestawienieClick()
{
    FrWyksiegowania->mDrukujZestawienieClick();
}

int TFWyksiegowania24dPDOF::ShowForEntry(QWidget* owner, int entryId)
{
    TFWyksiegowania24dPDOF window(owner);
    window.FrWyksiegowania->ShowOperations(QString::number(entryId), false, false, false);
    return window.ShowModal();
}

void RegisterArt24dOperations()
{
    RegisterPanelWyksiegowan([](QWidget* parent, TFBrowser* owner) { return new TFrWyksiegowania(parent, owner); });
    // The internal-document item passes its entry through the named parameters.
    RegisterWindow(QStringLiteral("TFWyksiegowania24dPDOF"), [](QWidget* owner) {
        return TFWyksiegowania24dPDOF::ShowForEntry(owner, ListaParametrow.GetParametr(QStringLiteral("IdZapisu24d")).toInt());
    });
    RegisterUnassignedAssetsWindow();
}

#include "moc_Wyksiegowania24dPDOF.cpp"

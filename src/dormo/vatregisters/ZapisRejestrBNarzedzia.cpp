// The tools of the VAT entry list that work on its current and marked rows: the per-rate strip,
// the classifications and properties of the current entry, its attachment preview, the
// classifications of the marked entries and their deduction kind.
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QSplitter>
#include <QMenu>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "database/procedures/BoundLists.h"
#include "dormo/core/Browsers.h"
#include "dormo/core/Data.h"
#include "dormo/core/Globals.h"
#include "dormo/core/GroupChanges.h"
#include "dormo/core/WindowRegistry.h"
#include "dormo/events/KategorieZapisow.h"
#include "dormo/events/KlasyfikacjeTreeFr.h"
#include "dormo/filters/WlasciwosciObiektu.h"
#include "dormo/ledger/ZapisKPVatB.h"
#include "dormo/vatrates/FrPodsumowaniaStawek.h"
#include "dormo/vatrates/StawkiVATPL.h"
#include "dormo/vatregisters/UstalSposobOdliczenia.h"
#include "dormo/vatregisters/ZapisRejestrB.h"
#include "platform/base/MsgBox.h"
#include "platform/db/ADOConnection.h"
#include "platform/grid/WFDBGrid.h"
#include "platform/vcl/Exception.h"

void TFZapisRejestrB::PodlaczPodsumowanie()
{
    PPeep = TFrPodsumowaniaWStawkach::DolaczDoRejestru(PanelUp, BShowSum, Panel2, BPeep);
    connect(BPeep, &QToolButton::clicked, this, [this] { RunHandler([this] { BPeepClick(); }); });
    if (auto* column = qobject_cast<QVBoxLayout*>(Panel2->layout())) {
        Wyksiegowania = std::make_unique<TPanelWyksiegowanHost>(this, BWyksiegowania, column, 1, false);
        Wyksiegowania->UseShortLayout();
        Wyksiegowania->SetGridColors(DBGrid->palette().color(QPalette::AlternateBase), QColor(192, 192, 192));
        BWyksiegowania->setCheckable(true);
        connect(BWyksiegowania, &QToolButton::clicked, this, [this] {
            RunHandler([this] {
                Wyksiegowania->Layout();
                Wyksiegowania->ShowRow(DBGrid->CurrentKey().toInt());
            });
        });
    }
    FrWlasciwosciObiektu = TFrWlasciwosciObiektu::DolaczDoListy(this, Splitter1, BWlasciwosciObiektu);
    connect(BWlasciwosciObiektu, &QToolButton::clicked, this, [this] { RunHandler([this] { BWlasciwosciObiektuClick(); }); });
    const auto toggle = [this](const char* name, const QString& caption, const QString& hint, QWidget* after) {
        auto* button = new QToolButton(PanelUp);
        button->setObjectName(QString::fromLatin1(name));
        button->setText(caption);
        button->setToolTip(hint);
        button->setCheckable(true);
        button->setAutoRaise(true);
        if (auto* up = qobject_cast<QHBoxLayout*>(PanelUp->layout()))
            up->insertWidget(up->indexOf(after) + 1, button);
        return button;
    };
    BCategory = toggle("BCategory", QStringLiteral("Klasyfikacje"), QStringLiteral("Podgląd przypisanych klasyfikacji"), BPeep);
    BAutoPodgladZalacznika =
        toggle("BAutoPodgladZalacznika", QStringLiteral("Podgląd"),
               QStringLiteral("Automatyczny podgląd załącznika dla aktualnie wybranego dokumentu na liście."), BCategory);
    // The classifications stand beside the list, before the properties.
    FrKlasyfikacjeTree = new TFrKlasyfikacjeTree;
    FrKlasyfikacjeTree->setObjectName(QStringLiteral("FrKlasyfikacjeTree"));
    Splitter1->insertWidget(Splitter1->indexOf(FrWlasciwosciObiektu), FrKlasyfikacjeTree);
    FrKlasyfikacjeTree->hide();
    connect(BCategory, &QToolButton::clicked, this, [this] { RunHandler([this] { BCategoryClick(); }); });
    connect(BAutoPodgladZalacznika, &QToolButton::clicked, this, [this] { RunHandler([this] { BAutoPodgladZalacznikaClick(); }); });
    connect(DBGrid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] { RunHandler([this] { DBGridChangeSelection(); }); });
    connect(DBGrid, &TWFDBGrid::ChangeCheckState, this, [this] { RunHandler([this] { DBGridChangeSelection(); }); });
}

void TFZapisRejestrB::DBGridChangeSelection()
{
    const int row = DBGrid->CurrentRow();
    const QString current = row >= 0 ? DBGrid->Model()->ValueAt(row, 0).toString() : QString();
    if (BPeep->isChecked()) {
        PPeep->UstawZapis(Zaznaczone(), current, false);
        PPeep->FTV->show();
    }
    if (BCategory->isChecked()) FrKlasyfikacjeTree->LoadForRecord(QStringLiteral("KP_klasyfikacja_zapisu"), current.toInt());
    FrWlasciwosciObiektu->setVisible(BWlasciwosciObiektu->isChecked());
    if (BWlasciwosciObiektu->isChecked()) FrWlasciwosciObiektu->ShowObject(8, current.toInt(), false);
    if (Wyksiegowania) Wyksiegowania->ShowRow(current.toInt());
    PodgladZalacznikaWiersza(BAutoPodgladZalacznika, current.toInt());
}

void TFZapisRejestrB::BCategoryClick()
{
    FrKlasyfikacjeTree->setVisible(BCategory->isChecked());
    if (BCategory->isChecked())
        DBGridChangeSelection();
}

void TFZapisRejestrB::BAutoPodgladZalacznikaClick()
{
    if (PrzelaczPodgladZalacznika(BAutoPodgladZalacznika))
        DBGridChangeSelection();
}

void TFZapisRejestrB::BWlasciwosciObiektuClick()
{
    const bool shown = BWlasciwosciObiektu->isChecked();
    FrWlasciwosciObiektu->setVisible(shown);
    if (shown) FrWlasciwosciObiektu->ShowObject(6, DBGrid->CurrentKey().toInt(), false);
}

void TFZapisRejestrB::BPeepClick()
{
    PPeep->setVisible(BPeep->isChecked());
    if (BPeep->isChecked())
        DBGridChangeSelection();
}

void TFZapisRejestrB::BKlasyfikacjeClick()
{
    if (!TFKategorieZapisow::DlaZaznaczonych(window(), DBGrid->MarkedKeys()))
        return;
    DBGrid->RefreshIt();
    DBGrid->setFocus();
}

void TFZapisRejestrB::Operacjegrupowe1Click()
{
    const QList<int> ids = Zaznaczone();
    if (ids.isEmpty()) {
        MsgBox(QStringLiteral("Nie zaznaczono żadnych zapisów do zmiany."), QStringLiteral("Informacja"),
               MB_OK | MB_ICONINFORMATION);
        return;
    }
    TZmianyGrupoweWywolanie call;
    call.Page = 0;
    QStringList keys;
    for (const int id : ids)
        keys << QString::number(id);
    call.Selection = keys.join(u',');
    // A register's entries share its side, so the codes question never comes up from here.
    call.MixedVatKinds = false;
    call.Kierunek = WariantVAT7 == 1 ? 1 : 2;
    const QDate first(MiesiacAktualny.Rok, MiesiacAktualny.Miesiac, 1);
    call.DataKodow = first.isValid() ? TDateTime(first.addMonths(1).addDays(-1)) : TDateTime();
    if (!RunZmianyGrupowe(window(), call)) {
        ShowNotYetAvailable(Operacjegrupowe1->text());
        return;
    }
    if (DBGrid->MarkedCount() > 0 && MsgBoxYesNo(QStringLiteral("Czy zlikwidować zaznaczenie wierszy?")))
        DBGrid->SetMarkedKeys({});
    DataM->RefreshBrowsers(true, TKindSet{8, 102});
}

void TFZapisRejestrB::mZmienodliczenieVATClick()
{
    const QList<int> ids = Zaznaczone();
    if (ids.isEmpty()) {
        MsgBoxAlert(QStringLiteral("Nie zaznaczono żadnego zapisu"));
        return;
    }
    int code = -1;
    {
        TFUstalSposobOdliczenia dialog(window());
        if (dialog.ShowModal() != mrOk)
            return;
        code = dialog.Kod();
    }
    TADOConnection& db = *DataM->EditConnection;
    QVariantMap params{{QStringLiteral("kod"), code}};
    const auto kind = db.Query(
        QStringLiteral("select Odliczenie_VAT, BEZ_ODLICZENIA_TYP from KP_TYPY_ODLICZEN where KodOdlVAT = :kod"), params);
    if (!kind || kind->AtEnd())
        throw Exception(QStringLiteral("Nie ma sposobu odliczenia VAT o kodzie %1.").arg(code));
    params.insert(QStringLiteral("odliczenie"), kind->Value(0));
    params.insert(QStringLiteral("typ"), kind->Value(1));
    const QString in = dormo::database::BoundIntList(QStringLiteral("z"), ids, params);
    db.RunInTransaction([&](TADOConnection& c) {
        c.Exec(QStringLiteral("update KP_ZAPIS set KodOdliczeniaVAT = :kod, Odliczenie_VAT = :odliczenie, "
                              "BEZ_ODLICZENIA_TYP = :typ where ID") +
                   in,
               params);
        return true;
    });
    DataM->RefreshBrowsers(true, TKindSet{Kind});
}

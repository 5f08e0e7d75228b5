#include "dormo/maintenance/ErrorElementsB.h"

#include <QAction>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>

#include "database/procedures/BoundLists.h"
#include "database/procedures/StartupChecks.h"
#include "dormo/bookkeeping/FlatRates.h"
#include "dormo/core/Browsers.h"
#include "dormo/core/Data.h"
#include "dormo/core/Globals.h"
#include "dormo/core/ObjectTypes.h"
#include "dormo/filters/EntryFilters.h"
#include "dormo/framework/WybierzWydruk.h"
#include "dormo/periods/PeriodLocks.h"
#include "platform/base/MsgBox.h"
#include "platform/base/UiService.h"
#include "platform/db/ADOConnection.h"
#include "platform/grid/WFADODataSet.h"
#include "platform/grid/WFDBGrid.h"

TFErrorElementsB::TFErrorElementsB(QWidget* owner) : TFBrowserTree(owner)
{
    setObjectName(QStringLiteral("FErrorElementsB"));
    setWindowTitle(QStringLiteral("Błędne zapisy"));
    btOperacje = addLowerButton("btOperacje", QStringLiteral("&Operacje"), QStringLiteral("Ctrl+O"));
    OperacjeMenu = new QMenu(this);
    OperacjeMenu->setObjectName(QStringLiteral("OperacjeMenu"));
    OperacjeMenu->addSeparator();
    mUstawStawkeRyczaltu = OperacjeMenu->addAction(QStringLiteral("Ustaw stawkę podatku zryczałtowanego"));
    mUstawStawkeRyczaltu->setObjectName(QStringLiteral("mUstawStawkeRyczaltu"));
    btOperacje->setMenu(OperacjeMenu);
    connect(mUstawStawkeRyczaltu, &QAction::triggered, this, [this] { RunHandler([this] { mUstawStawkeRyczaltuClick(); }); });
    // Entries are added in the ledger, never here; a correction is followed by a fresh list.
    PrzejmijOperacje([] {}, [this] { BUpdateEntryClick(); }, [this] { BDelClick(); });
    BInsert->setEnabled(false);
    WFShortcutIns->setEnabled(false);
    mDodaj->setEnabled(false);
    BZaznaczonyA->hide();
    BInstynkt->hide();
    ELocate->hide();
    WFShortcutLocate->hide();
    Edokumenty->setVisible(false);
    Przygotuj();
}

void TFErrorElementsB::Przygotuj()
{
    LBig->setText(
        QStringLiteral("Lista zapisów księgowych podejrzewanych o nieprawidłowe przypisanie stawek podatku zryczałtowanego"));
    SetKind(Kind);
    FilterComponents.append(new TFCZapisTypVAT(this, 1));
    BrowseDataSet->SqlSource = QStringLiteral(
        "select id, nr_dokumentu, data_zapisu, kolumna, opis_zdarzenia, kontrahent_nazwa, kwota_zapisu, "
        "nr_zapisu_ksiegi, wartosc_vat, wartosc, pozostalo, case coalesce(nie_rozliczaj, 0) when 1 then NULL "
        "else data_platnosci end data_platnosci, nie_rozliczaj, NR_DOKUMENTU_PIERWOTNEGO, UWAGI, KONTRAHENT_NIP, "
        "CzyNota, ID_FIRMY, id_firmy_abs, RodzajDzial, Data_Uzyskania_Przychodu, DATA_ZAPISU, KOLUMNA, kolumna2, "
        "kolumna3, kolumna4, kolumna5, kolumna6, kolumna7, kolumna8, kolumna9, wartosc_kolumny1, wartosc_kolumny2, "
        "wartosc_kolumny3, wartosc_kolumny4, wartosc_kolumny5, wartosc_kolumny6, wartosc_kolumny7, wartosc_kolumny8, "
        "wartosc_kolumny9 from kp_zapis");
    BrowseDataSet->SqlMainID = QStringLiteral("id");
    BrowseDataSet->SqlOrder = QStringLiteral("data_uzyskania_przychodu");
    YearColumn = QStringLiteral("data_uzyskania_przychodu");
    BRokFiltruj->setToolTip(QStringLiteral("Pokaż tylko aktualny rok (data uzyskania przychodu)  <F9>"));
    // The rule itself, with the company bound: an entry put right drops out at the next read.
    BrowseDataSet->SqlMainFilter = dormo::database::WarunekBlednejStawkiRyczaltu();

    using dormo::db::ColumnKind;
    DBGrid->AddCol(QStringLiteral("nr_zapisu_ksiegi"), QStringLiteral("Numer zapisu"), 80);
    DBGrid->AddCol(QStringLiteral("nr_dokumentu"), QStringLiteral("Dokument"), 110);
    DBGrid->AddCol(QStringLiteral("data_zapisu"), QStringLiteral("Data zapisu"), 85, ColumnKind::Date);
    DBGrid->AddCol(QStringLiteral("kontrahent_nazwa"), QStringLiteral("Kontrahent"), 180);
    for (const auto& [field, title] : {std::pair{"kwota_zapisu", "Suma kwot"}, std::pair{"wartosc", "Wartość"},
                                       std::pair{"pozostalo", "Pozostało"}}) {
        DBGrid->AddCol(QString::fromLatin1(field), QString::fromUtf8(title), 95, ColumnKind::Number);
        DBGrid->SetColumnFormat(QString::fromLatin1(field), QStringLiteral("#,##0.00"));
    }
    DBGrid->AddCol(QStringLiteral("data_platnosci"), QStringLiteral("Data płatności"), 85, ColumnKind::Date);
    DBGrid->AddCol(QStringLiteral("nie_rozliczaj"), QStringLiteral("N"), 20);
    DBGrid->SetColumnHint(QStringLiteral("nie_rozliczaj"), QStringLiteral("Nie podlega rozliczeniu"));
    DBGrid->AddCol(QStringLiteral("NR_DOKUMENTU_PIERWOTNEGO"), QStringLiteral("Nr dok. pierw."), 110);
    DBGrid->AddCol(QStringLiteral("UWAGI"), QStringLiteral("Uwagi"), 140);
    DBGrid->AddCol(QStringLiteral("KONTRAHENT_NIP"), QStringLiteral("Nr IP"), 100);
    DBGrid->AddCol(QStringLiteral("id"), QStringLiteral("Kolejność wprow."), 80);
    DBGrid->AddCol(QStringLiteral("CzyNota"), QStringLiteral("Noty kor."), 10);
    DBGrid->SetColumnHint(QStringLiteral("CzyNota"), QStringLiteral("Noty korygujące"));
    DBGrid->SetCheckColumn(true);
}

void TFErrorElementsB::ApplyFilter(bool reset)
{
    BrowseDataSet->SetParam(QStringLiteral("firma"), TAktualnaFirma::ID);
    TFBrowserTree::ApplyFilter(reset);
}

void TFErrorElementsB::BUpdateEntryClick()
{
    BUpdateClick();
    DataM->RefreshBrowsers(true, {Kind});
}

void TFErrorElementsB::mUstawStawkeRyczaltuClick()
{
    const QStringList marked = DBGrid->MarkedKeys();
    if (marked.isEmpty()) {
        MsgBox(QStringLiteral("Aby zmienić stawkę ryczałtu w zapisach najpierw należy zaznaczyć te, których stawkę "
                              "podatkową należy zmienić."),
               QStringLiteral("Informacja"), MB_ICONINFORMATION);
        return;
    }
    // Changing entries takes the entries' right, and no marked entry may lie in a locked month.
    CheckObjectOperationText(Kind, QStringLiteral(".Edy"), 0);
    CheckGridRowsNotLocked(DBGrid, QStringLiteral("DATA_ZAPISU"), QStringLiteral("KP_ZAPIS"), TAktualnaFirma::ID);
    TADOConnection& db = *DataM->EditConnection;
    if (TStawkiRyczaltu::Rok != MiesiacAktualny.Rok)
        WczytajStawkiRyczaltu(db, MiesiacAktualny.Rok);
    QStringList captions;
    QList<int> values;
    for (int n = 0; n < 9; ++n) {
        captions << TStawkiRyczaltu::Stawki[size_t(n)].EtykietaOpis;
        values << n + 1;
    }
    int chosen = 0;
    {
        // Owned by the main window: a modal form disables the list windows, its owner among them.
        TFWybierzWydruk chooser(window());
        chooser.LabelName->setText(QString());
        chooser.LName->setText(QStringLiteral("Wybierz stawkę podatku zryczałtowanego"));
        chooser.RowsCarryIds = true;
        chooser.FillFromList(captions, values);
        if (chooser.ShowModal() != mrOk)
            return;
        chosen = chooser.Tag();
    }
    QList<int> ids;
    for (const QString& key : marked)
        ids << key.toInt();
    QVariantMap params{{QStringLiteral("stawka"), chosen}, {QStringLiteral("firma"), TAktualnaFirma::ID}};
    const QString in = dormo::database::BoundIntList(QStringLiteral("z"), ids, params);
    db.Exec(QStringLiteral("update KP_ZAPIS set KOLUMNA = :stawka where id_firmy_abs = :firma and ID_FIRMY = :firma "
                           "and ID") + in,
            params);
    DBGrid->SetMarkedKeys({});
    DataM->RefreshBrowsers(true, {Kind});
}

std::optional<int> RokBlednychZapisow()
{
    dormo::db::Recordset row =
        DataM->EditConnection->ExecProc(QStringLiteral("KP_ListaKolumnZerowych"), {TAktualnaFirma::ID, 4});
    if (!row || row->AtEnd())
        return std::nullopt;
    return row->Value(row->ColumnIndex(QStringLiteral("ROK"))).toInt();
}

void RegisterErrorElements()
{
    RegisterBrowser({TFErrorElementsB::Kind},
                    [](QWidget* owner, int) -> TBrowserProtocol* { return new TFErrorElementsB(owner); });
}

#include "moc_ErrorElementsB.cpp"

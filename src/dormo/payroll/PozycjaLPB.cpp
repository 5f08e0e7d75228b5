#include "dormo/payroll/PozycjaLPB.h"

#include <QAction>
#include <QCloseEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSplitter>
#include <QToolButton>
#include <QTreeWidget>

#include "database/procedures/Payroll.h"
#include "dormo/core/Browsers.h"
#include "dormo/core/GroupChanges.h"
#include "dormo/core/Data.h"
#include "dormo/core/Globals.h"
#include "dormo/core/WindowRegistry.h"
#include "dormo/filters/ContractFilters.h"
#include "dormo/filters/GenericFilters.h"
#include "dormo/filters/WlasciwosciObiektu.h"
#include "dormo/payroll/ListaPlac.h"
#include "dormo/payroll/PozycjaListy.h"
#include "platform/base/MsgBox.h"
#include "platform/base/UiService.h"
#include "platform/db/ADOConnection.h"
#include "platform/grid/WFADODataSet.h"
#include "platform/grid/WFDBGrid.h"

TFPozycjaLPB::TFPozycjaLPB(QWidget* owner) : TFBrowserTree(owner)
{
    setObjectName(QStringLiteral("FPozycjaLPB"));
    setWindowTitle(QStringLiteral("Pozycje list płac"));
    LBig->setText(QStringLiteral("Pozycje list płac"));
    SetKind(Kind);
    PrintNeedsRows = 1;
    YearColumn = QStringLiteral("data_listy");
    BRokFiltruj->show();
    BRokFiltruj->setToolTip(QStringLiteral("Pokaż tylko aktualny rok (data listy)  <F9>"));

    BrowseDataSet->SqlSource = QString::fromLatin1(ListSql);
    // Whatever the filters, only the current company's positions.
    BrowseDataSet->SqlMainFilter = QStringLiteral("ID_FIRMY = :firma");
    BrowseDataSet->SqlMainID = QStringLiteral("ID");
    BrowseDataSet->SqlOrder = QStringLiteral("NUMER");

    // Marked rows go to the group change.
    DBGrid->SetCheckColumn(true);
    using dormo::db::ColumnKind;
    const auto amount = [this](const char* column, const QString& title) {
        DBGrid->AddCol(QString::fromLatin1(column), title, 90, ColumnKind::Number);
        DBGrid->SetColumnFormat(QString::fromLatin1(column), QStringLiteral("#,##0.00"));
    };
    DBGrid->AddCol(QStringLiteral("PRACOWNIK"), QStringLiteral("Pracownik"), 160);
    DBGrid->AddCol(QStringLiteral("NUMER"), QStringLiteral("Nr LP"), 90);
    DBGrid->AddCol(QStringLiteral("DATA_LISTY"), QStringLiteral("Data LP"), 85, ColumnKind::Date);
    DBGrid->AddCol(QStringLiteral("DATA_PPK"), QStringLiteral("Data PPK do podst.op."), 85, ColumnKind::Date);
    DBGrid->SetColumnHint(QStringLiteral("DATA_PPK"),
                          QStringLiteral("Miesiąc, w którym następuje podniesienie podstawy opodatkowania pracownika o "
                                         "wysokość składek pracodawcy"));
    amount("BRUTTO", QStringLiteral("Brutto"));
    amount("NALEZNOSC", QStringLiteral("Należność"));
    amount("ZALICZKA_NA_PODATEK", QStringLiteral("Zaliczka"));

    // Positions are added and deleted only within their lists.
    for (QWidget* gone : std::initializer_list<QWidget*>{BInsert, WFShortcutIns, BDel, WFShortcutDel, BSelect,
                                                         WFShortcutSel})
        gone->hide();
    mDodaj->setEnabled(false);
    mUsun->setEnabled(false);
    BUpdate->setText(QStringLiteral("&Podgląd"));
    for (QWidget* shown : std::initializer_list<QWidget*>{BDrukuj, LDrukujShortcut, BOperacje00, wfslOperacje00})
        shown->show();
    BUpdate->disconnect(this);
    connect(BUpdate, &QPushButton::clicked, this, [this] { RunHandler([this] { BUpdateClick(); }); });
    mPopraw->disconnect(this);
    connect(mPopraw, &QAction::triggered, this, [this] { RunHandler([this] { BUpdateClick(); }); });
    BOperacje00->disconnect(this);
    connect(BOperacje00, &QPushButton::clicked, this, [this] { RunHandler([this] { BOperacje00Click(); }); });

    FrWlasciwosciObiektu = new TFrWlasciwosciObiektu(this);
    FrWlasciwosciObiektu->setObjectName(QStringLiteral("FrWlasciwosciObiektu"));
    Splitter1->addWidget(FrWlasciwosciObiektu);
    FrWlasciwosciObiektu->hide();
    BWlasciwosciObiektu->setToolTip(QStringLiteral("Pokaż właściwości pozycji"));
    FrWlasciwosciObiektu->FollowList(BWlasciwosciObiektu, DBGrid, Kind);

    mPokaz()->menuAction()->setVisible(true);
    mListaPlac = mPokaz()->addAction(QStringLiteral("Listę płac"));
    mListaPlac->setObjectName(QStringLiteral("mListaPlac"));
    connect(mListaPlac, &QAction::triggered, this, [this] { RunHandler([this] { mListaPlacClick(); }); });

    auto* byList = new TFCOkresy(this, QStringLiteral("DATA_LISTY"), QStringLiteral("Okresy - wg daty listy"), 105);
    byList->ListKind = Kind;
    FilterComponents.append(byList);
    auto* byPPK = new TFCOkresy(this, QStringLiteral("DATA_PPK"), QStringLiteral("Okresy   - wg daty PPK pracod."), 106);
    byPPK->ListKind = Kind;
    FilterComponents.append(byPPK);
    // The employees of the positions listed here: the bills' view would offer only those with
    // contract bills, none of whom may have a position.
    FilterComponents.append(new TFCDPracownicyUCP_R(this, QStringLiteral("KP_V_POZYCJE_LISTY_PLAC")));
}

void TFPozycjaLPB::ApplyFilter(bool reset)
{
    BrowseDataSet->SetParam(QStringLiteral("firma"), TAktualnaFirma::ID);
    TFBrowserTree::ApplyFilter(reset);
}

void TFPozycjaLPB::BUpdateClick()
{
    if (!BUpdate->isEnabled() || !DBGrid->HasRows())
        return;
    // Not owned by the list: a modal form disables the work area's windows while it is open.
    TFPozycjaListy::Otworz(DBGrid->CurrentKey().toInt(), false);
}

void TFPozycjaLPB::BOperacje00Click()
{
    // The page changes payroll lists: it gets the lists the marked positions belong to.
    ZmianyGrupoweZaznaczonych(
        window() != this ? window() : nullptr, DBGrid, 3, Kind,
        [](const QStringList& marked) {
            QList<int> keys;
            for (const QString& key : marked)
                keys << key.toInt();
            QStringList lists;
            for (int list : dormo::database::PayrollListsOfPositions(*DataM->BrowseConnection, keys))
                lists << QString::number(list);
            return lists.join(u',');
        },
        {TFListaPlacB::Kind});
}

void TFPozycjaLPB::mListaPlacClick()
{
    if (!DBGrid->HasRows())
        return;
    OpenBrowserForIds(47, 0, {DBGrid->CurrentValue(QStringLiteral("ID_LISTY")).toString()});
}

void TFPozycjaLPB::FormShow()
{
    TFBrowserTree::FormShow();
    if (FrWlasciwosciObiektu->ReadState(PositionSection()))
        BWlasciwosciObiektu->setChecked(true);
}

void TFPozycjaLPB::closeEvent(QCloseEvent* event)
{
    TFBrowserTree::closeEvent(event);
    if (event->isAccepted())
        FrWlasciwosciObiektu->WriteState(PositionSection(), BWlasciwosciObiektu->isChecked());
}

namespace {

void showPosition(TFrWlasciwosciObiektu& panel, int id)
{
    TADOConnection* connection = DataM ? DataM->BrowseConnection : nullptr;
    if (!connection)
        return;
    const dormo::db::Recordset row = connection->Query(
        QStringLiteral("select PRACOWNIK, NUMER, DATA_LISTY, BRUTTO, ZALICZKA_NA_PODATEK, NALEZNOSC, NA_KONTO_OSOBISTE, "
                       "DATA_PPK, PPK_PracStPodWart, PPK_PracStDodWart, PRZELEW, ID_DOKUMENTU_FINANSOWEGO from "
                       "KP_V_POZYCJE_LISTY_PLAC where ID = :id and ID_FIRMY = :firma"),
        {{QStringLiteral("id"), id}, {QStringLiteral("firma"), TAktualnaFirma::ID}});
    if (!row || row->AtEnd())
        return;
    QTreeWidgetItem* top = panel.AddTopCategory(QStringLiteral("Pozycja listy płac"));
    top->setExpanded(true);
    panel.AddFieldRow(top, *row, QStringLiteral("PRACOWNIK"), 1, QStringLiteral("Pracownik"));
    panel.AddFieldRow(top, *row, QStringLiteral("NUMER"), 1, QStringLiteral("Numer listy"));
    panel.AddFieldRow(top, *row, QStringLiteral("DATA_LISTY"), 3, QStringLiteral("Data listy"));
    panel.AddFieldRow(top, *row, QStringLiteral("BRUTTO"), 8, QStringLiteral("Brutto"));
    panel.AddFieldRow(top, *row, QStringLiteral("ZALICZKA_NA_PODATEK"), 8, QStringLiteral("Zaliczka"));
    panel.AddFieldRow(top, *row, QStringLiteral("NALEZNOSC"), 8, QStringLiteral("Należność"));
    panel.AddFieldRow(top, *row, QStringLiteral("NA_KONTO_OSOBISTE"), 8, QStringLiteral("Na konto osobiste"));
    QTreeWidgetItem* ppk = panel.AddCategoryRow(top, QStringLiteral("PPK pracodawcy"), 1);
    panel.AddFieldRow(ppk, *row, QStringLiteral("DATA_PPK"), 3, QStringLiteral("Data PPK"));
    panel.AddFieldRow(ppk, *row, QStringLiteral("PPK_PracStPodWart"), 8, QStringLiteral("Składka podstawowa"));
    panel.AddFieldRow(ppk, *row, QStringLiteral("PPK_PracStDodWart"), 8, QStringLiteral("Składka dodatkowa"));
    // The transfer that paid the position.
    const int document = row->Value(11).toInt();
    if (row->Value(10).toInt() == 1 && document > 0)
        panel.ShowFinancialDocument(document, top);
}

} // namespace

void RegisterPayrollPositions()
{
    RegisterBrowser({TFPozycjaLPB::Kind}, [](QWidget* owner, int) -> TBrowserProtocol* { return new TFPozycjaLPB(owner); });
    TFrWlasciwosciObiektu::RegisterFilling(TFPozycjaLPB::Kind, showPosition);
}

#include "moc_PozycjaLPB.cpp"

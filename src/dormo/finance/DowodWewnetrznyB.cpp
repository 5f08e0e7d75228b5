#include "dormo/finance/DowodWewnetrznyB.h"

#include <QAction>
#include <QCloseEvent>
#include <QSplitter>
#include <QTreeWidget>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "dormo/access/GlobalSpecific.h"
#include "dormo/filters/GenericFilters.h"
#include "dormo/bookkeeping/RecordHistory.h"
#include "dormo/core/Browsers.h"
#include "dormo/core/Data.h"
#include "dormo/core/EditForms.h"
#include "dormo/core/Globals.h"
#include "dormo/core/ObjectTypes.h"
#include "dormo/core/RecordOperations.h"
#include "dormo/core/Scoped.h"
#include "dormo/filters/FinancialDocumentFilters.h"
#include "dormo/filters/WlasciwosciObiektu.h"
#include "dormo/finance/WlasciwosciZapisu.h"
#include "dormo/finance/DowodWewnetrzny.h"
#include "dormo/finance/DowodWewnetrznyDruk.h"
#include "dormo/finance/DrukDokumentowFinansowych.h"
#include "dormo/finance/DowodWewnetrznyFiltry.h"
#include "dormo/finance/DowodWewnetrznyKsiegowanie.h"
#include "dormo/finance/PozycjaDowoduWewnetrznego.h"
#include "dormo/finance/PozycjeDWB.h"
#include "dormo/finance/ZrodloDWB.h"
#include "dormo/framework/EditFormRunner.h"
#include "dormo/framework/TaskDialog.h"
#include "dormo/ledger/UsuwanieZapisow.h"
#include "dormo/companies/ContextLookups.h"
#include "dormo/periods/PeriodLocks.h"
#include "platform/db/ADOConnection.h"
#include "platform/editpack/PBNumEdit.h"
#include "platform/grid/WFADODataSet.h"
#include "platform/grid/WFDBGrid.h"
#include "platform/base/HandleException.h"
#include "platform/base/MsgBox.h"
#include "platform/grid/NumberFormat.h"
#include "platform/vcl/Exception.h"
#include "platform/reports/ReportTypes.h"
#include "platform/tools/AlgoTools.h"

namespace {

const QString kDeleteWarning = QStringLiteral("Ta operacja spowoduje usunięcie niektórych zapisów w księdze.\r\nCzy kontynuować?");
const QString kDeleteContent = QStringLiteral(
    "Co najmniej jeden z przeznaczonych do usunięcia dowodów wewnętrznych został zaksięgowany, posiada więc swój "
    "odpowiednik w księdze. Aby zachować spójność danych, po usunięciu tego dowodu wewnętrznego zostanie usunięty "
    "również przypisany do niego zapis księgowy.");
const QString kArt24dSentence = QStringLiteral(
    "Ta operacja może również spowodować konieczność uruchomienia pod koniec miesiąca procedur związanych z art 24d "
    "ustawy PDOF.");
const QString kDepreciationSentence = QStringLiteral(
    "\r\n Usunięcie dowodów wewnętrznych będących podstawą do księgowania rat amortyzacyjnych spowoduje usunięcie tych "
    "zapisów z księgi oraz cofnięcie amortyzacji w odpowiednich miesiącach.");
const QString kEditInstruction = QStringLiteral(
    "Nie powinno się zmieniać danych w tym dowodzie wewnętrznym, jeśli nie jest to absolutnie konieczne.\r\nCzy "
    "kontynuować?");
const QString kLead24d = QStringLiteral(
    "Konieczność wprowadzenia tego zapisu wynika z art. 24d ustawy PDOF, który nakazuje usuwać z kosztów uzyskania "
    "przychodów kwot nieuregulowanych należności za dokumenty zakupu.Poszczególne kwoty nieuregulowanych należności "
    "zostały umieszczone w pozycjach tego dowodu wewnętrznego a odpowiednie kwoty zostały wyliczone na podstawie "
    "rozrachunków poszczególnych dokumentów. ");
const QString kLeadExchange = QStringLiteral(
    "Zapis ten księguje sumę dodatnich lub ujemnych różnic kursowych w księdze.Poszczególne kwoty różnic kursowych "
    "zostały umieszczone w pozycjach tego dowodu wewnętrznego a odpowiednie kwoty zostały wyliczone na podstawie "
    "kursów walut dla podatku dochodowego i kursów walut dla rozrachunków. ");
const QString kCommon1 = QStringLiteral(
    "Kwota dowodu wewnętrznego została przeniesiona do zapisu księgowego. Zmiany w kwotach pozycji dowodów "
    "wewnętrznych mogą więc skutkować pojawieniem się nieprawidłowości w księdze a co za tym idzie - niewłaściwym "
    "naliczeniem zaliczek na podatek dochodowy udziałowców tej firmy.");
const QString kCommon2 = QStringLiteral(
    "Edycja pozycji dowodu wewnętrznego <b>jest możliwa</b>, użytkownik jednak musi być pewien, że dobrze rozumie "
    "mechanizm powiązań między wartością dowodu wewnętrznego a stanem księgi podatkowej, a zmiany przez niego "
    "wprowadzane powinny wynikać wyłącznie z nietypowych sytuacji, których działanie programu nie obejmuje");
const QString kCommon3 = QStringLiteral(
    "Jeśli zmiany w dokumencie są konieczne a dowód wewnętrzny ma być po zmianach zaksięgowany, pamiętaj o zaznaczeniu "
    "pola \"Zaksięguj\" przed zapisaniem");

// The numbers of the entries that the query finds for the ids (bound one by one).
QStringList entryNumbers(TADOConnection& connection, const QString& condition, const QStringList& keys)
{
    QStringList numbers;
    for (const QString& key : keys)
        for (auto rows = connection.Query(QStringLiteral("select NR_DOKUMENTU from KP_ZAPIS where ") + condition,
                                          {{QStringLiteral("id"), key.toInt()}});
             rows && !rows->AtEnd(); rows->Next()) {
            const QString number = rows->Value(0).toString().trimmed();
            numbers << (number.isEmpty() ? QStringLiteral("[brak numeru]") : number);
        }
    return numbers;
}

const QString kSettledBy = QStringLiteral("IDDWRozliczajacego = :id");
const QString kPostedFrom = QStringLiteral("Typ_Obiektu_Powiazanego = 23 and ID_Obiektu_Powiazanego = :id");

bool confirmEditOfPosted(const QString& number, const QString& lead)
{
    const QString details = QStringLiteral("Dlaczego nie powinno się zmieniać danych tego dokumentu|Ten dowód wewnętrzny "
                                           "jest powiązany z zapisem księgowym o numerze ") +
                            number + u'.' + u'|' + lead + u'|' + kCommon1 + u'|' + kCommon2 + u'|' + kCommon3;
    return ShowTaskDialog(MB_ICONWARNING, TDCBF_YES_BUTTON | TDCBF_NO_BUTTON,
                          QStringLiteral("Ten dowód wewnętrzny jest zaksięgowany i powiązany z zapisem nr ") + number +
                              QStringLiteral(" . Nieprzemyślane w nim zmiany mogą spowodować poważne rozbieżności w "
                                             "zapisach księgowych, które potem może być trudno odnaleźć i skorygować."),
                          QStringLiteral("Uwaga!"), kEditInstruction, QStringLiteral("Powiedz mi więcej"),
                          details) == IDYES;
}

} // namespace

TFDowodWewnetrznyB::TFDowodWewnetrznyB(QWidget* owner)
    : TFBrowserTree(owner)
{
    setObjectName(QStringLiteral("FDowodWewnetrznyB"));
    setWindowTitle(QStringLiteral("Dowody wewnętrzne"));
    LBig->setText(QStringLiteral("Dowody wewnętrzne"));
    SetKind(Kind);
    // The document and its items are saved or taken back together.
    InTransaction = true;
    OnQuickCommand = true;
    PrintNeedsRows = 1;
    YearColumn = QStringLiteral("data");
    BRokFiltruj->show();

    BrowseDataSet->SqlSource = QString::fromLatin1(ListSql);
    BrowseDataSet->SqlMainJoin = QString::fromLatin1(ListJoin);
    BrowseDataSet->SqlMainFilter = QString::fromLatin1(CompanyCondition);
    // Qualified: the sources joined in have an ID too (the marked view filters by it).
    BrowseDataSet->SqlMainID = QStringLiteral("KP_DOWOD_WEWNETRZNY.id");
    BrowseDataSet->SqlOrder = QStringLiteral("data");

    // Marked rows are deleted together and lead to their items.
    DBGrid->SetCheckColumn(true);
    using dormo::db::ColumnKind;
    DBGrid->AddCol(QStringLiteral("data"), QStringLiteral("Data"), 85, ColumnKind::Date);
    DBGrid->AddCol(QStringLiteral("NazwaDowodu"), QStringLiteral("Nazwa"), 140);
    DBGrid->AddCol(QStringLiteral("numer"), QStringLiteral("Numer"), 100);
    DBGrid->AddCol(QStringLiteral("kontrahent_nazwa"), QStringLiteral("Kontrahent"), 160);
    DBGrid->AddCol(QStringLiteral("kwota"), QStringLiteral("Kwota"), 100, ColumnKind::Number);
    DBGrid->SetColumnFormat(QStringLiteral("kwota"), QStringLiteral("#,##0.00"));
    DBGrid->AddCol(QStringLiteral("zaksiegowany"), QStringLiteral("K"), 30, ColumnKind::Boolean);
    DBGrid->SetColumnHint(QStringLiteral("zaksiegowany"), QStringLiteral("Zaksięgowano"));
    DBGrid->AddCol(QStringLiteral("ZrDW"), QStringLiteral("Źródło"), 140);
    DBGrid->AddCol(QStringLiteral("OPIS1"), QStringLiteral("Opis 1"), 150);
    DBGrid->AddCol(QStringLiteral("OPIS2"), QStringLiteral("Opis 2"), 150);

    BHistoria = addLowerButton("BHistoria", QStringLiteral("&Historia"), QStringLiteral("Ctrl+H"));
    connect(BHistoria, &QPushButton::clicked, this, [this] { RunHandler([this] { BHistoriaClick(); }); });

    const auto replace = [this](QPushButton* button, QAction* action, void (TFDowodWewnetrznyB::*slot)()) {
        disconnect(button, &QPushButton::clicked, this, nullptr);
        connect(button, &QPushButton::clicked, this, [this, slot] { RunHandler([this, slot] { (this->*slot)(); }); });
        if (action) {
            disconnect(action, &QAction::triggered, this, nullptr);
            connect(action, &QAction::triggered, this, [this, slot] { RunHandler([this, slot] { (this->*slot)(); }); });
        }
    };
    replace(BDel, mUsun, &TFDowodWewnetrznyB::BDelDowodClick);
    replace(BUpdate, mPopraw, &TFDowodWewnetrznyB::BUpdateDowodClick);
    replace(BDrukuj, mDrukuj, &TFDowodWewnetrznyB::BDrukujDowodClick);

    // The sum of the amounts of the filtered rows, shown on request.
    BShowSum = new QToolButton(PanelUp);
    BShowSum->setObjectName(QStringLiteral("BShowSum"));
    BShowSum->setText(QStringLiteral("Σ"));
    BShowSum->setToolTip(QStringLiteral("Sumowanie w bieżącym filtrze"));
    BShowSum->setCheckable(true);
    if (auto* up = qobject_cast<QBoxLayout*>(PanelUp->layout())) up->insertWidget(0, BShowSum);
    pnSuma = new QFrame(Panel2);
    pnSuma->setObjectName(QStringLiteral("pnSuma"));
    auto* sum = new QHBoxLayout(pnSuma);
    sum->setContentsMargins(4, 2, 4, 2);
    sum->addStretch();
    sum->addWidget(new QLabel(QStringLiteral("SUMA KWOT:"), pnSuma));
    ESuma = new TPBNumEdit(pnSuma);
    ESuma->setObjectName(QStringLiteral("ESuma"));
    ESuma->SetDecimals(2);
    ESuma->setReadOnly(true);
    sum->addWidget(ESuma);
    ESuma->setMaximumWidth(160);
    pnSuma->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    if (auto* list = qobject_cast<QBoxLayout*>(Panel2->layout())) {
        list->addWidget(pnSuma);
        // The rows keep all the height the panel leaves.
        list->setStretchFactor(DBGrid, 1);
    }
    pnSuma->hide();
    connect(BShowSum, &QToolButton::clicked, this, [this] { RunHandler([this] { BShowSumClick(); }); });

    FrWlasciwosciObiektu = new TFrWlasciwosciObiektu(this);
    Splitter1->addWidget(FrWlasciwosciObiektu);
    FrWlasciwosciObiektu->hide();
    BWlasciwosciObiektu->setToolTip(QStringLiteral("Pokaż właściwości dokumentu"));
    FrWlasciwosciObiektu->FollowList(BWlasciwosciObiektu, DBGrid, Kind);
    connect(DBGrid, &TWFDBGrid::Reloaded, this, [this] {
        if (BShowSum->isChecked()) RunHandler([this] { ESuma->SetValue(SumOfFiltered()); });
    });

    auto* periods = new TFCOkresy(this, QStringLiteral("data"), QStringLiteral("Okresy"), 105);
    periods->ListKind = Kind;
    FilterComponents.append(new TFCZapisKontrahent(this, Kind));
    FilterComponents.append(periods);
    auto* date = new TFCDFData(this);
    date->Id = 108;
    FilterComponents.append(date);
    FilterComponents.append(new TFCZdrdloDW(this));

    mPokaz()->menuAction()->setVisible(true);
    mPokazPozycje = mPokaz()->addAction(QStringLiteral("Pozycje dowodu"));
    mPokazPozycje->setObjectName(QStringLiteral("mPokazPozycje"));
    connect(mPokazPozycje, &QAction::triggered, this, [this] { RunHandler([this] { mPokazPozycjeClick(); }); });
}

void TFDowodWewnetrznyB::ApplyFilter(bool reset)
{
    BrowseDataSet->SetParam(QStringLiteral("firma"), TAktualnaFirma::ID);
    TFBrowserTree::ApplyFilter(reset);
}

double TFDowodWewnetrznyB::SumOfFiltered()
{
    QString sql = QStringLiteral("select coalesce(sum(kwota), 0) from KP_DOWOD_WEWNETRZNY");
    for (const QString& join : {BrowseDataSet->SqlMainJoin, BrowseDataSet->SqlJoin})
        if (!join.trimmed().isEmpty()) sql += u' ' + join.trimmed();
    sql += BrowseDataSet->WhereSql();
    return BrowseDataSet->Connection()->Scalar(sql, BrowseDataSet->Params()).toDouble();
}

void TFDowodWewnetrznyB::BShowSumClick()
{
    pnSuma->setVisible(BShowSum->isChecked());
    if (BShowSum->isChecked()) ESuma->SetValue(SumOfFiltered());
}

QStringList TFDowodWewnetrznyB::markedOrCurrentKeys() const
{
    QStringList keys = DBGrid->MarkedKeys();
    if (keys.isEmpty() && DBGrid->HasRows()) keys << DBGrid->CurrentKey().toString();
    return keys;
}

void TFDowodWewnetrznyB::BDelDowodClick()
{
    if (!BDel->isEnabled() || BDel->isHidden() || !DBGrid->HasRows()) return;
    const QStringList keys = markedOrCurrentKeys();
    CheckGridRowsNotLocked(DBGrid, QStringLiteral("DATA"), QStringLiteral("KP_DOWOD_WEWNETRZNY"), TAktualnaFirma::ID);
    TADOConnection& connection = *BrowseDataSet->Connection();
    const QString heading = QStringLiteral("Lista zapisów w księdze");
    const QStringList settled = entryNumbers(connection, kSettledBy, keys);
    if (!settled.isEmpty()) {
        bool depreciation = false;
        for (const QString& key : keys)
            depreciation = depreciation ||
                           TAlgoTools::GetBit(connection
                                                  .Scalar(QStringLiteral("select STATUS from KP_DOWOD_WEWNETRZNY where ID = :id"),
                                                          {{QStringLiteral("id"), key.toInt()}})
                                                  .toInt(),
                                              2);
        const QString content =
            kDeleteContent + kArt24dSentence + (depreciation ? kDepreciationSentence : QString());
        if (ShowTaskDialog(MB_ICONWARNING, TDCBF_OK_BUTTON | TDCBF_CANCEL_BUTTON, content, QStringLiteral("Ostrzeżenie"),
                           kDeleteWarning, QStringLiteral("Pokaż korygowane dokumenty"),
                           heading + u'\n' + settled.join(u'\n')) != IDOK)
            return;
    }
    const QStringList posted = entryNumbers(connection, kPostedFrom, keys);
    if (!posted.isEmpty() &&
        ShowTaskDialog(MB_ICONWARNING, TDCBF_OK_BUTTON | TDCBF_CANCEL_BUTTON, kDeleteContent, QStringLiteral("Ostrzeżenie"),
                       kDeleteWarning, QStringLiteral("Pokaż korygowane dokumenty"),
                       heading + u'\n' + posted.join(u'\n')) != IDOK)
        return;
    // The generic delete asks, and takes the entries along in its transaction (the kind's
    // delete cascade).
    BDelClick();
    checkMonthEndReversals();
    if (DataM) DataM->RefreshBrowsers(false, {8, 31});
}

void TFDowodWewnetrznyB::BUpdateDowodClick()
{
    if (!BUpdate->isEnabled() || BUpdate->isHidden() || !DBGrid->HasRows()) return;
    TADOConnection& connection = *BrowseDataSet->Connection();
    const QStringList key{DBGrid->CurrentKey().toString()};
    const QStringList settled = entryNumbers(connection, kSettledBy, key);
    if (!settled.isEmpty() && !confirmEditOfPosted(settled.first(), kLead24d)) return;
    const QStringList posted = entryNumbers(connection, kPostedFrom, key);
    if (!posted.isEmpty() && !confirmEditOfPosted(posted.first(), kLeadExchange)) return;
    BUpdateClick();
    checkMonthEndReversals();
}

void TFDowodWewnetrznyB::checkMonthEndReversals()
{
    Dormos::CzySaZapisyDoWyksiegowania(*BrowseDataSet->Connection(), TAktualnaFirma::ID,
                                       KoniecMiesiacaAktualnego.Date());
}

void TFDowodWewnetrznyB::mPokazPozycjeClick()
{
    const QStringList documents = markedOrCurrentKeys();
    QStringList items;
    for (const QString& document : documents)
        for (auto rows = BrowseDataSet->Connection()->Query(QStringLiteral("select ID from KP_V_PDW where ID_DW = :id"),
                                                            {{QStringLiteral("id"), document.toInt()}});
             rows && !rows->AtEnd(); rows->Next())
            items << rows->Value(0).toString();
    OpenBrowserForIds(TFPozycjeDWB::Kind, 0, items);
}

void TFDowodWewnetrznyB::BDrukujDowodClick()
{
    if (!DBGrid->HasRows()) return;
    CheckAccess(QStringLiteral("KP.Rap.DowWewn"), true, 0);
    PrintInternalDocument(DBGrid->CurrentKey().toInt(), BrowseDataSet->Connection());
}

void TFDowodWewnetrznyB::BHistoriaClick()
{
    Dormos::ShowRecordHistory(DBGrid, Kind, -1);
}

void TFDowodWewnetrznyB::FormShow()
{
    TFBrowserTree::FormShow();
    if (FrWlasciwosciObiektu->ReadState(PositionSection()))
        BWlasciwosciObiektu->setChecked(true);
}

void TFDowodWewnetrznyB::closeEvent(QCloseEvent* event)
{
    TFBrowserTree::closeEvent(event);
    if (event->isAccepted())
        FrWlasciwosciObiektu->WriteState(PositionSection(), BWlasciwosciObiektu->isChecked());
}

namespace {

// A statement of the panel: a failure is logged and reads as no rows.
dormo::db::Recordset panelQuery(TADOConnection& connection, const QString& sql, int id, const char* where)
{
    try {
        return connection.Query(sql, {{QStringLiteral("id"), id}});
    } catch (const Exception& e) {
        THandleException::SaveToEventLog(e, QString::fromLatin1(where));
        return {};
    }
}

} // namespace

void ShowInternalDocument(TFrWlasciwosciObiektu& panel, int id)
{
    TADOConnection* connection = DataM ? DataM->BrowseConnection : nullptr;
    if (!connection) return;
    TWaitCursor wait;
    // Inner joins: a document whose source or company is gone shows nothing.
    const dormo::db::Recordset document = panelQuery(
        *connection,
        QStringLiteral("select D.DATA, Z.NAZWA, F.NAZWA as NazwaFirmy, F.ID_FIRMY, D.NUMER, D.KWOTA, D.ZAKSIEGOWANY, "
                       "D.KONTRAHENT_KOD_KRAJU, D.KONTRAHENT_NAZWA, D.KONTRAHENT_NIP, D.OPIS1, D.OPIS2 from "
                       "KP_DOWOD_WEWNETRZNY D join KP_ZRODLO_DW Z on Z.ID = D.ID_ZRODLA join FIRMA F on F.ID_FIRMY = "
                       "D.ID_FIRMY where D.ID = :id"),
        id, "ShowInternalDocument");
    // The ledger entries of a posted document: the same counterparty (id and type, not none) and
    // the same number, neither blank.
    const dormo::db::Recordset entries = panelQuery(
        *connection,
        QStringLiteral("select Z.ID from KP_DOWOD_WEWNETRZNY D join KP_ZAPIS Z on Z.ID_KONTRAHENTA = D.ID_KONTRAHENTA "
                       "and Z.TYP_KONTRAHENTA = D.TYP_KONTRAHENTA and Z.NR_DOKUMENTU = D.NUMER where D.ID = :id and "
                       "D.ZAKSIEGOWANY = 1 and D.ID_KONTRAHENTA > 0 and trim(D.NUMER) <> '' and trim(Z.NR_DOKUMENTU) "
                       "<> '' order by Z.ID"),
        id, "ShowInternalDocument");
    if (!document || document->AtEnd()) return;
    const dormo::db::Cursor& row = *document;
    QTreeWidgetItem* top = panel.AddTopCategory(QStringLiteral("Dowód wewnętrzny (DW)"));
    top->setExpanded(true);
    panel.AddFieldRow(top, row, QStringLiteral("NazwaFirmy"), 1, QStringLiteral("Nazwa"));
    panel.AddFieldRow(top, row, QStringLiteral("NAZWA"), 1, QStringLiteral("Źródło DW"));
    panel.AddFieldRow(top, row, QStringLiteral("Opis1"), 1, QStringLiteral("Opis"));
    panel.AddFieldRow(top, row, QStringLiteral("Opis2"), 1, QString());
    panel.AddFieldRow(top, row, QStringLiteral("Data"), 3, QString());
    panel.AddFieldRow(top, row, QStringLiteral("Numer"), 1, QString());
    panel.AddFieldRow(top, row, QStringLiteral("Kwota"), 8, QString());
    panel.AddFieldRow(top, row, QStringLiteral("Zaksiegowany"), 12, QStringLiteral("Zaksięgowany"), QStringLiteral("NIE"));
    QTreeWidgetItem* other = panel.AddCategoryRow(top, QStringLiteral("Pozostałe"), 0);
    QTreeWidgetItem* party = panel.AddCategoryRow(other, QStringLiteral("Kontrahent"), 7);
    panel.AddFieldRow(party, row, QStringLiteral("KONTRAHENT_NAZWA"), 1, QStringLiteral("Nazwa"));
    panel.AddFieldRow(party, row, QStringLiteral("KONTRAHENT_NIP"), 1, QStringLiteral("Nr IP"));
    panel.AddFieldRow(party, row, QStringLiteral("KONTRAHENT_KOD_KRAJU"), 1, QStringLiteral("Kod kraju"));
    ShowInternalDocumentItems(panel, id, panel.AddCategoryRow(other, QStringLiteral("Pozycje DW"), 19));
    for (; entries && !entries->AtEnd(); entries->Next())
        Dormos::ShowEntryProperties(panel, entries->Value(0).toInt(), other);
}

void ShowInternalDocumentItems(TFrWlasciwosciObiektu& panel, int id, QTreeWidgetItem* parent)
{
    TADOConnection* connection = DataM ? DataM->BrowseConnection : nullptr;
    if (!connection || !parent) return;
    const dormo::db::Recordset items = panelQuery(
        *connection,
        QStringLiteral("select TEKST, JEDNOSTKA_MIARY, ILOSC, KWOTA from KP_POZYCJA_DOWODU_WEWNETRZNEGO where "
                       "ID_DOWODU_WEWNETRZNEGO = :id order by NR_POZYCJI"),
        id, "ShowInternalDocumentItems");
    int count = 0;
    for (; items && !items->AtEnd(); items->Next()) {
        ++count;
        QString caption = items->Value(0).toString();
        const double quantity = items->Value(2).toDouble();
        if (quantity != 0)
            caption += u' ' + FormatNumber(quantity, QStringLiteral("#,##0.0000")) + u' ' + items->Value(1).toString();
        if (caption.isEmpty())
            caption = QStringLiteral("<Brak nazwy>");
        panel.AddGroupRow(parent, caption, TFrWlasciwosciObiektu::FormatField(*items, QStringLiteral("KWOTA"), 15), 0);
    }
    parent->setText(1, QString::number(count));
}

namespace {
QPointer<TFDowodWewnetrzny> FDowodWewnetrzny;
QPointer<TFPozycjaDowoduWewnetrznego> FPozycjaDowoduWewnetrznego;
} // namespace

void RegisterInternalDocuments()
{
    RegisterBrowser({TFDowodWewnetrznyB::Kind},
                    [](QWidget* owner, int) -> TBrowserProtocol* { return new TFDowodWewnetrznyB(owner); });
    RegisterEditorClass<TFDowodWewnetrzny>(QStringLiteral("TFDowodWewnetrzny"), FDowodWewnetrzny);
    RegisterEditorClass<TFPozycjaDowoduWewnetrznego>(QStringLiteral("TFPozycjaDowoduWewnetrznego"),
                                                     FPozycjaDowoduWewnetrznego);
    // The ledger entries posted from the deleted documents or settled by them go in the same
    // transaction; the items go with their document.
    RegisterDeleteCascade(TFDowodWewnetrznyB::Kind, [](TADOConnection& connection, const QStringList& keys) {
        QList<int> entries;
        for (const QString& key : keys)
            entries += Dormos::ZapisyDowoduWewnetrznego(connection, key.toInt());
        Dormos::UsunZapisyKsiegi(connection, entries);
    });
    // The posting commits with the document: a failure of the entry or of the mark takes the
    // document back too.
    RegisterBeforeCommit(TFDowodWewnetrznyB::Kind, [](TADOCommand* command, const QString& id) {
        if (id.toInt() <= 0 || TFDowodWewnetrzny::PostingRequested() != id.toInt()) return;
        TFDowodWewnetrzny::PostingRequested() = 0;
        Dormos::ZaksiegujDowodWewnetrzny(command, id.toInt());
    });
    TFrWlasciwosciObiektu::RegisterFilling(TFDowodWewnetrznyB::Kind, ShowInternalDocument);
    RegisterInternalDocumentReports();
    RegisterFinancialDocumentReports();
    RegisterInternalDocumentSources();
    RegisterInternalDocumentItems();
    RegisterStateReset([] {
        DowodWewnetrznyStan() = {};
        qDeleteAll(PozycjeDowoduWewnetrznego());
        PozycjeDowoduWewnetrznego().clear();
        TFDowodWewnetrzny::PostingRequested() = 0;
    });
}

#include "moc_DowodWewnetrznyB.cpp"

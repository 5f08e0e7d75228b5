#include "dormo/finance/PozycjeDWB.h"

#include <QAction>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>

#include "dormo/core/Browsers.h"
#include "dormo/core/Data.h"
#include "dormo/core/Globals.h"
#include "dormo/filters/FinancialDocumentFilters.h"
#include "dormo/finance/DowodWewnetrznyB.h"
#include "dormo/finance/DowodWewnetrznyFiltry.h"
#include "dormo/core/GroupChanges.h"
#include "dormo/core/WindowRegistry.h"
#include "platform/base/MsgBox.h"
#include "platform/db/ADOConnection.h"
#include "platform/grid/WFADODataSet.h"
#include "platform/grid/WFDBGrid.h"
#include "platform/tools/AlgoTools.h"

TFPozycjeDWB::TFPozycjeDWB(QWidget* owner)
    : TFBrowserTree(owner)
{
    setObjectName(QStringLiteral("FPozycjeDWB"));
    setWindowTitle(QStringLiteral("Pozycje dowodów wewnętrznych"));
    LBig->setText(QStringLiteral("Pozycje dowodów wewnętrznych"));
    SetKind(Kind);
    PrintNeedsRows = 1;
    YearColumn = QStringLiteral("data");
    BRokFiltruj->show();
    BRokFiltruj->setToolTip(QStringLiteral("Pokaż tylko aktualny rok (data dowodu)  <F9>"));

    BrowseDataSet->SqlSource = QString::fromLatin1(ListSql);
    BrowseDataSet->SqlMainJoin = QString::fromLatin1(ListJoin);
    BrowseDataSet->SqlMainFilter = QString::fromLatin1(CompanyCondition);
    BrowseDataSet->SqlMainID = QStringLiteral("KP_V_PDW.ID");
    BrowseDataSet->SqlOrder = QStringLiteral("Data");

    // Rows are marked for the group change and the jump to their documents.
    DBGrid->SetCheckColumn(true);
    using dormo::db::ColumnKind;
    DBGrid->AddCol(QStringLiteral("Numer"), QStringLiteral("Numer"), 100);
    DBGrid->AddCol(QStringLiteral("Data"), QStringLiteral("Data DW"), 85, ColumnKind::Date);
    DBGrid->AddCol(QStringLiteral("Ilosc"), QStringLiteral("Ilość"), 80, ColumnKind::Number);
    DBGrid->SetColumnFormat(QStringLiteral("Ilosc"), QStringLiteral("#,##0.00"));
    DBGrid->AddCol(QStringLiteral("Kwota"), QStringLiteral("Kwota"), 100, ColumnKind::Number);
    DBGrid->SetColumnFormat(QStringLiteral("Kwota"), QStringLiteral("#,##0.00"));
    DBGrid->AddCol(QStringLiteral("Kontrahent_Nazwa"), QStringLiteral("Kontrahent"), 160);
    DBGrid->AddCol(QStringLiteral("Kontrahent_Nip"), QStringLiteral("NIP"), 100);
    DBGrid->AddCol(QStringLiteral("NazwaZrodla"), QStringLiteral("Źródło"), 140);
    DBGrid->AddCol(QStringLiteral("Tekst"), QStringLiteral("Opis"), 200);
    DBGrid->AddCol(QStringLiteral("DodatkoweTxt"), QStringLiteral("Dodatkowy wyróżnik"), 200);

    // Items come and go with their documents.
    for (QWidget* gone : std::initializer_list<QWidget*>{BInsert, WFShortcutIns, BDel, WFShortcutDel, BSelect,
                                                         WFShortcutSel})
        gone->hide();
    mDodaj->setEnabled(false);
    mUsun->setEnabled(false);
    BUpdate->setText(QStringLiteral("&Edycja"));
    BDrukuj->setText(QStringLiteral("&Podgląd"));
    for (QWidget* shown : std::initializer_list<QWidget*>{BDrukuj, LDrukujShortcut, BOperacje00, wfslOperacje00})
        shown->show();
    BUpdate->disconnect(this);
    connect(BUpdate, &QPushButton::clicked, this, [this] { RunHandler([this] { BEdycjaClick(); }); });
    mPopraw->disconnect(this);
    connect(mPopraw, &QAction::triggered, this, [this] { RunHandler([this] { BEdycjaClick(); }); });
    BOperacje00->disconnect(this);
    connect(BOperacje00, &QPushButton::clicked, this, [this] { RunHandler([this] { BOperacje00Click(); }); });
    mPokaz()->menuAction()->setVisible(true);
    mPokazDW = mPokaz()->addAction(QStringLiteral("Dowód wewnętrzny"));
    mPokazDW->setObjectName(QStringLiteral("mPokazDW"));
    connect(mPokazDW, &QAction::triggered, this, [this] { RunHandler([this] { mPokazDWClick(); }); });

    auto* periods = new TFCOkresy(this, QStringLiteral("DATA"), QStringLiteral("Okresy - wg daty dowodu wewn."), 105);
    periods->ListKind = Kind;
    FilterComponents.append(periods);
    FilterComponents.append(new TFCZdrdloDW(this, QStringLiteral("KP_V_PDW.ID_Zrodla")));
    FilterComponents.append(new TFPDWDodatkowe(this));
}

void TFPozycjeDWB::ApplyFilter(bool reset)
{
    BrowseDataSet->SetParam(QStringLiteral("firma"), TAktualnaFirma::ID);
    TFBrowserTree::ApplyFilter(reset);
}

void TFPozycjeDWB::BEdycjaClick()
{
    if (!BUpdate->isEnabled() || BUpdate->isHidden() || !DBGrid->HasRows()) return;
    TRecordRequest request;
    request.Kind = 24;
    request.Grid = DBGrid;
    request.Command = Command;
    request.InTransaction = false;
    request.RecordId = DBGrid->CurrentKey().toString();
    LastEditResult = UpdateBrowserRecord(request) ? QStringLiteral("1") : QStringLiteral("0");
    if (LastEditResult != u"1") return;
    UpdateDocumentTotal(*BrowseDataSet->Connection(), request.RecordId.toInt());
    DBGrid->RefreshIt();
    DBGrid->setFocus();
}

void UpdateDocumentTotal(TADOConnection& connection, int item)
{
    const QVariantMap byItem{{QStringLiteral("id"), item}};
    const int document =
        connection
            .Scalar(QStringLiteral("select ID_Dowodu_Wewnetrznego from KP_POZYCJA_DOWODU_WEWNETRZNEGO where ID = :id"), byItem)
            .toInt();
    const QVariantMap byDocument{{QStringLiteral("id"), document}};
    // As the document form totals: priced items by their value, described ones by their amount.
    const bool priced =
        connection.Scalar(QStringLiteral("select Rodzaj from KP_DOWOD_WEWNETRZNY where ID = :id"), byDocument).toInt() == 1;
    const double total = TAlgoTools::Round(
        connection
            .Scalar(priced ? QStringLiteral("select coalesce(sum(Wartosc), 0) from KP_POZYCJA_DOWODU_WEWNETRZNEGO "
                                            "where ID_Dowodu_Wewnetrznego = :id")
                           : QStringLiteral("select coalesce(sum(Kwota), 0) from KP_POZYCJA_DOWODU_WEWNETRZNEGO "
                                            "where ID_Dowodu_Wewnetrznego = :id"),
                    byDocument)
            .toDouble(),
        0.01);
    connection.Exec(QStringLiteral("update KP_DOWOD_WEWNETRZNY set Kwota = :kwota where ID = :id"),
                    {{QStringLiteral("kwota"), total}, {QStringLiteral("id"), document}});
}

void TFPozycjeDWB::BOperacje00Click()
{
    ZmianyGrupoweZaznaczonych(window() != this ? window() : nullptr, DBGrid, 4, Kind);
}

QStringList DocumentsOfItems(TADOConnection& connection, const QStringList& items)
{
    QStringList documents;
    for (const QString& item : items) {
        const QVariant document = connection.Scalar(
            QStringLiteral("select ID_DOWODU_WEWNETRZNEGO from KP_POZYCJA_DOWODU_WEWNETRZNEGO where ID = :id"),
            {{QStringLiteral("id"), item.toInt()}});
        if (document.isValid() && !document.isNull() && !documents.contains(document.toString()))
            documents << document.toString();
    }
    return documents;
}

void TFPozycjeDWB::mPokazDWClick()
{
    QStringList items = DBGrid->MarkedKeys();
    if (items.isEmpty() && DBGrid->HasRows()) items << DBGrid->CurrentKey().toString();
    OpenBrowserForIds(TFDowodWewnetrznyB::Kind, 0, DocumentsOfItems(*BrowseDataSet->Connection(), items));
}

void RegisterInternalDocumentItems()
{
    RegisterBrowser({TFPozycjeDWB::Kind}, [](QWidget* owner, int) -> TBrowserProtocol* { return new TFPozycjeDWB(owner); });
}

#include "moc_PozycjeDWB.cpp"

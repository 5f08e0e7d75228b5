#include "dormo/finance/NotyKorygujaceB.h"

#include <QAction>
#include <QMenu>
#include <QPointer>
#include <QPushButton>

#include "dormo/core/Browsers.h"
#include "dormo/core/Data.h"
#include "dormo/core/Globals.h"
#include "dormo/filters/ContractorFilters.h"
#include "dormo/filters/GenericFilters.h"
#include "dormo/finance/NotaKorygujaca.h"
#include "dormo/finance/NotaKorygujacaDruk.h"
#include "dormo/framework/EditFormRunner.h"
#include "dormo/framework/TaxNumberText.h"
#include "platform/db/ADOConnection.h"
#include "platform/grid/WFADODataSet.h"
#include "platform/grid/WFDBGrid.h"
#include "platform/vcl/Exception.h"

TFNotyKorygujaceB::TFNotyKorygujaceB(QWidget* owner) : TFBrowserTree(owner)
{
    setObjectName(QStringLiteral("FNotyKorygujaceB"));
    setWindowTitle(QStringLiteral("Noty korygujące"));
    LBig->setText(QStringLiteral("Noty korygujące"));
    SetKind(Kind);
    YearColumn = QStringLiteral("DATA_WYSTAWIENIA");
    BRokFiltruj->show();

    BrowseDataSet->SqlSource = QStringLiteral(
        "select ID, ID_ZAPISU, NUMER, DATA_WYSTAWIENIA, BYLO, MA_BYC, UWAGI, NR_DOKUMENTU, DATA_ZAPISU, KONTRAHENT_NAZWA, "
        "KONTRAHENT_NIP, ID_FIRMY, KONTRAHENT_ADRES, Potwierdzona, DataPotwierdzenia, KONTRAHENT_KOD_KRAJU from "
        "KP_V_NotyKorygujace");
    BrowseDataSet->SqlMainFilter = QStringLiteral("ID_FIRMY = :firma");
    BrowseDataSet->SqlMainID = QStringLiteral("ID");
    BrowseDataSet->SqlOrder = QStringLiteral("DATA_WYSTAWIENIA");

    using dormo::db::ColumnKind;
    DBGrid->AddCol(QStringLiteral("NUMER"), QStringLiteral("Nr noty"), 110);
    DBGrid->AddCol(QStringLiteral("DATA_WYSTAWIENIA"), QStringLiteral("Data noty"), 85, ColumnKind::Date);
    DBGrid->AddCol(QStringLiteral("DATA_ZAPISU"), QStringLiteral("Data zapisu"), 85, ColumnKind::Date);
    DBGrid->AddCol(QStringLiteral("BYLO"), QStringLiteral("Było"), 180);
    DBGrid->AddCol(QStringLiteral("MA_BYC"), QStringLiteral("Ma być"), 180);
    DBGrid->AddCol(QStringLiteral("UWAGI"), QStringLiteral("Uwagi"), 140);
    DBGrid->AddCol(QStringLiteral("NR_DOKUMENTU"), QStringLiteral("Nr zapisu w księdze"), 120);
    DBGrid->AddCol(QStringLiteral("KONTRAHENT_NAZWA"), QStringLiteral("Kontrahent"), 180);
    DBGrid->AddCol(QStringLiteral("KONTRAHENT_NIP"), QStringLiteral("NIP"), 100);
    ShowBareTaxNumbers(DBGrid, QStringLiteral("KONTRAHENT_NIP"));
    DBGrid->AddCol(QStringLiteral("DataPotwierdzenia"), QStringLiteral("Data potwierdzenia"), 85, ColumnKind::Date);
    DBGrid->AddCol(QStringLiteral("KONTRAHENT_KOD_KRAJU"), QStringLiteral("Kod kraju"), 60);

    // Notes are added and deleted with their entry, from its list.
    for (QWidget* gone : std::initializer_list<QWidget*>{BInsert, WFShortcutIns, BDel, WFShortcutDel, BSelect,
                                                         WFShortcutSel})
        gone->hide();
    mDodaj->setVisible(false);
    mPopraw->setVisible(false);
    mUsun->setVisible(false);
    PrintNeedsRows = 1;
    BDrukuj->show();
    LDrukujShortcut->show();
    disconnect(BDrukuj, &QPushButton::clicked, this, nullptr);
    connect(BDrukuj, &QPushButton::clicked, this, [this] { RunHandler([this] { BDrukujNotaClick(); }); });
    disconnect(mDrukuj, &QAction::triggered, this, nullptr);
    connect(mDrukuj, &QAction::triggered, this, [this] { RunHandler([this] { BDrukujNotaClick(); }); });

    QMenu* show = mPokaz();
    show->menuAction()->setVisible(true);
    mZapisKorygowany = show->addAction(QStringLiteral("Zapis korygowany"));
    mZapisKorygowany->setObjectName(QStringLiteral("mZapisKorygowany"));
    connect(mZapisKorygowany, &QAction::triggered, this, [this] { RunHandler([this] { mZapisKorygowanyClick(); }); });
    connect(DBGrid, &TWFDBGrid::HaveRows, this, [show] { show->setEnabled(true); });
    connect(DBGrid, &TWFDBGrid::DontHaveRows, this, [show] { show->setEnabled(false); });
    show->setEnabled(false);

    auto* periods = new TFCOkresy(this, QStringLiteral("DATA_WYSTAWIENIA"), QStringLiteral("Okresy"), 105);
    periods->ListKind = Kind;
    FilterComponents.append(periods);
    FilterComponents.append(new TFCText(this, QStringLiteral("nr_dokumentu"), QStringLiteral("Numer dokumentu"), 107));
    FilterComponents.append(new TFCData(this, QStringLiteral("data_zapisu"), QStringLiteral("Data zapisu"), 108));
    FilterComponents.append(new TFCBool(this, QStringLiteral("potwierdzona"), QStringLiteral("Nota potwierdzona"), 709));
}

void TFNotyKorygujaceB::ApplyFilter(bool reset)
{
    BrowseDataSet->SetParam(QStringLiteral("firma"), TAktualnaFirma::ID);
    TFBrowserTree::ApplyFilter(reset);
}

void TFNotyKorygujaceB::BDrukujNotaClick()
{
    if (!DBGrid->HasRows()) return;
    TADOConnection* connection = BrowseDataSet->Connection();
    const int entry = DBGrid->CurrentValue(QStringLiteral("ID_ZAPISU")).toInt();
    auto row = connection->Query(QStringLiteral("select DATA_ZAPISU, KIERUNEK from KP_ZAPIS where ID = :id"),
                                 {{QStringLiteral("id"), entry}});
    if (!row || row->AtEnd())
        throw Exception(QStringLiteral("Nie znaleziono zapisu korygowanego przez notę."));
    ReportRecord record = NewReportRecord();
    record[0] = DBGrid->CurrentKey().toInt();
    record[1] = TAktualnaFirma::ID;
    record[2] = DBGrid->CurrentValue(QStringLiteral("KONTRAHENT_NAZWA")).toString();
    record[3] = DBGrid->CurrentValue(QStringLiteral("KONTRAHENT_ADRES")).toString();
    record[4] = DBGrid->CurrentValue(QStringLiteral("KONTRAHENT_NIP")).toString();
    record[5] = DBGrid->CurrentValue(QStringLiteral("NR_DOKUMENTU")).toString();
    record[6] = QDate::fromString(row->Value(0).toString().left(10), Qt::ISODate);
    record[7] = row->Value(1).toInt();
    record[8] = DBGrid->CurrentValue(QStringLiteral("KONTRAHENT_KOD_KRAJU")).toString();
    row.reset();
    PrintCorrectiveNote(record, connection);
}

void TFNotyKorygujaceB::mZapisKorygowanyClick()
{
    if (!DBGrid->HasRows()) return;
    OpenBrowserForIds(8, 0, {QString::number(DBGrid->CurrentValue(QStringLiteral("ID_ZAPISU")).toInt())});
}

namespace {
QPointer<TFNotaKorygujaca> FNotaKorygujaca;
} // namespace

void RegisterCorrectiveNotes()
{
    RegisterBrowser({TFNotyKorygujaceB::Kind},
                    [](QWidget* owner, int) -> TBrowserProtocol* { return new TFNotyKorygujaceB(owner); });
    RegisterEditorClass<TFNotaKorygujaca>(QStringLiteral("TFNotaKorygujaca"), FNotaKorygujaca);
    RegisterCorrectiveNoteReport();
    RegisterStateReset([] { IDZapisuNowejNoty() = 0; });
}

#include "moc_NotyKorygujaceB.cpp"

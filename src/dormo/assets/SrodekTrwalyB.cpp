#include "dormo/assets/SrodekTrwalyB.h"

#include <QAction>
#include <QCloseEvent>
#include <QItemSelectionModel>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "database/procedures/BoundLists.h"
#include "database/procedures/FixedAssets.h"
#include "dormo/access/GlobalSpecific.h"
#include "dormo/assets/AmortyzacjaST.h"
#include "dormo/assets/AssetFunctions.h"
#include "dormo/assets/SrodekTrwalyDruk.h"
#include "dormo/assets/WizSTModernizacja.h"
#include "dormo/assets/WizSTPrzyjecie.h"
#include "dormo/assets/RozliczanieST.h"
#include "dormo/bookkeeping/RecordHistory.h"
#include "dormo/core/Data.h"
#include "dormo/core/Globals.h"
#include "dormo/filters/AssetFilters.h"
#include "dormo/finance/RozliczZaznaczone.h"
#include "dormo/finance/Rozliczenia.h"
#include "dormo/framework/TaskDialog.h"
#include "dormo/framework/Xaml.h"
#include "dormo/ledger/Links.h"
#include "dormo/periods/PeriodLocks.h"
#include "platform/base/MsgBox.h"
#include "platform/db/ADOConnection.h"
#include "platform/db/ADODataSet.h"
#include "platform/grid/WFADODataSet.h"
#include "platform/grid/WFDBGrid.h"
#include "platform/tools/ListaParametrow.h"

using dormo::db::ColumnKind;

namespace {

// The assets a command is for: the marked rows, or the current row when none is marked.
QList<int> ChosenAssets(TWFDBGrid* grid)
{
    QList<int> ids;
    for (const QString& key : grid->MarkedKeys())
        ids.append(key.toInt());
    if (ids.isEmpty() && grid->HasRows())
        ids.append(grid->CurrentKey().toInt());
    return ids;
}

// ":a0, :a1, …" bound to the ids, for "in (…)".
QString BoundList(const QList<int>& ids, QVariantMap& params)
{
    QStringList names;
    for (int i = 0; i < ids.size(); ++i) {
        const QString name = QStringLiteral("a") + QString::number(i);
        names.append(u':' + name);
        params.insert(name, ids[i]);
    }
    return names.join(QStringLiteral(", "));
}

} // namespace

const char* TFSrodekTrwalyB::ListSource()
{
    // Flat enough for the engines to evaluate the sums only for the rows a page returns, in the
    // order of the (ID_FIRMY, NAZWA, ID) index.
    return "select * from (select S.ID, S.NAZWA as Nazwa, S.NR_INWENTARZOWY, S.ID_FIRMY, "
           "coalesce((select sum(O.WARTOSC_OPERACJI) from KP_ST_OPERACJA O where O.ID_SRODKA = S.ID and O.RODZAJ = 1), "
           "S.WARTOSC_PRZYJECIA) as WARTOSC_PRZYJECIA, "
           "coalesce((select sum(O.WARTOSC_OPERACJI) from KP_ST_OPERACJA O where O.ID_SRODKA = S.ID and O.RODZAJ = 1), "
           "S.WARTOSC_PRZYJECIA) + coalesce((select sum(O.WARTOSC_OPERACJI) from KP_ST_OPERACJA O where O.ID_SRODKA = S.ID "
           "and O.RODZAJ in (2, 9) and O.DATA_OPERACJI < :stDo), 0) as WARTOSC_BIEZACA, "
           "coalesce((select -sum(O.WARTOSC_OPERACJI) from KP_ST_OPERACJA O where O.ID_SRODKA = S.ID and O.RODZAJ in "
           "(3, 12, 13) and O.DATA_OPERACJI < :stDo), 0) as WARTOSC_UMORZENIA, "
           "coalesce((select sum(O.WARTOSC_OPERACJI) from KP_ST_OPERACJA O where O.ID_SRODKA = S.ID and O.RODZAJ = 1), "
           "S.WARTOSC_PRZYJECIA) + coalesce((select sum(O.WARTOSC_OPERACJI) from KP_ST_OPERACJA O where O.ID_SRODKA = S.ID "
           "and O.RODZAJ in (2, 3, 9, 12, 13) and O.DATA_OPERACJI < :stDo), 0) as POZOSTALO, "
           "S.RODZAJ as Rodzaj, S.KOD_KST, S.STATUS as Status, M.nazwa_miejsca as MIEJSCE, S.NR_DOKUMENTU_NABYCIA, "
           "S.DATA_NABYCIA, S.DATA_PRZYJECIA, S.LICZBA_PORZADKOWA, S.DATA_WYKRESLENIA, S.RodzajDokNabycia, "
           "S.PRZYCZYNA_WYKRESLENIA, S.ID_MIEJSCA "
           "from KP_SRODEK_TRWALY S left join kp_st_miejsce M on M.id = S.ID_MIEJSCA) st";
}

QVariantMap TFSrodekTrwalyB::ListParams(int company, const TDateTime& firstDayOfMonth)
{
    const QDate first = firstDayOfMonth.Date();
    return {{QStringLiteral("stFirma"), company},
            {QStringLiteral("stDo"), first.addMonths(1).toString(Qt::ISODate)}};
}

TFSrodekTrwalyB::TFSrodekTrwalyB(QWidget* owner)
    : TFBrowserTree(owner)
{
    setObjectName(QStringLiteral("FSrodekTrwalyB"));
    // The filters first: the caption creates the list, and with it the menu of its filters.
    FilterComponents.append(new TFCSTStatus(this));
    FilterComponents.append(new TFCSTRodzaj(this));
    FilterComponents.append(new TFCSTRodzajDokNabycia(this));
    FilterComponents.append(new TFCSTPrzyczynaWykreslenia(this));
    FilterComponents.append(new TFCSTKRST(this));
    FilterComponents.append(new TFCSTMiejsce(this));
    SetCaption(QStringLiteral("Środki trwałe, wartości niematerialne lub prawne"));
    LBig->setText(QStringLiteral("Środki trwałe"));
    PrintNeedsRows = 1;
    buildQuery();
    SetKind(AssetKinds::SrodekTrwaly);
    YearColumn = QStringLiteral("DATA_PRZYJECIA");
    BRokFiltruj->show();
    BRokFiltruj->setToolTip(QStringLiteral("Pokaż tylko użytkowane w aktualnym roku   <F9>"));

    struct Column
    {
        const char* field;
        const char* title;
        int width;
        ColumnKind kind;
        const char* hint;
    };
    const Column columns[] = {
        {"Nazwa", "Nazwa", 150, ColumnKind::Text, nullptr},
        {"NR_INWENTARZOWY", "Nr inwentarzowy", 150, ColumnKind::Text, nullptr},
        {"WARTOSC_PRZYJECIA", "Wartość przyjęcia", 100, ColumnKind::Number, nullptr},
        {"WARTOSC_BIEZACA", "Wartość bieżąca", 100, ColumnKind::Number,
         "Wartość bieżąca na koniec bieżącego miesiąca\npo uwzględnieniu ulepszeń i pogorszeń"},
        {"WARTOSC_UMORZENIA", "Wartość umorzenia", 100, ColumnKind::Number, "Wartość umorzenia na koniec bieżącego miesiąca"},
        {"POZOSTALO", "Pozost. do zal. w koszty", 100, ColumnKind::Number,
         "Pozostało do zaliczenia w koszty - stan na koniec bieżącego miesiąca"},
        {"Rodzaj", "Rodzaj", 100, ColumnKind::Integer, nullptr},
        {"KOD_KST", "Symbol KŚT", 50, ColumnKind::Text, nullptr},
        {"Status", "Status", 100, ColumnKind::Integer, nullptr},
        {"MIEJSCE", "Miejsce", 100, ColumnKind::Text, nullptr},
        {"NR_DOKUMENTU_NABYCIA", "Nr faktury zakupu", 100, ColumnKind::Text, nullptr},
        {"DATA_NABYCIA", "Data zakupu", 100, ColumnKind::Date, nullptr},
        {"DATA_PRZYJECIA", "Data przyjęcia", 100, ColumnKind::Date, nullptr},
        {"DATA_WYKRESLENIA", "Data wykreślenia", 100, ColumnKind::Date, nullptr},
        {"LICZBA_PORZADKOWA", "LP", 30, ColumnKind::Integer, "Liczba porządkowa"},
    };
    for (const Column& c : columns) {
        const QString field = QString::fromLatin1(c.field);
        DBGrid->AddCol(field, QString::fromUtf8(c.title), c.width, c.kind);
        if (c.kind == ColumnKind::Number)
            DBGrid->SetColumnFormat(field, QStringLiteral("#,##0.00"));
        if (c.hint)
            DBGrid->SetColumnHint(field, QString::fromUtf8(c.hint));
    }
    // Kinds and statuses by their names; an asset in use has the zero date, shown as none.
    DBGrid->Model()->DisplayHook = [this](int row, const QString& field) -> std::optional<QString> {
        const QString f = field.toLower();
        const QVariant value = DBGrid->Model()->Value(row, field);
        if (f == QStringLiteral("rodzaj"))
            return value.toInt() == 2 ? QStringLiteral("Wartość niematerialna lub prawna")
                                      : value.toInt() == 1 ? QStringLiteral("Środek trwały") : QString();
        if (f == QStringLiteral("status")) {
            switch (value.toInt()) {
            case 1: return QStringLiteral("Aktywny");
            case 2: return QStringLiteral("Nieaktywny");
            case 3: return QStringLiteral("Wykreślony");
            default: return QString();
            }
        }
        if (f == QStringLiteral("data_wykreslenia") && value.toString().left(10) <= QStringLiteral("1900-01-01"))
            return QString();
        return std::nullopt;
    };

    BOperacje = addLowerButton("BOperacje", QStringLiteral("&Operacje"), QStringLiteral("Ctrl+O"));
    BGrafika = addLowerButton("BGrafika", QStringLiteral("&Grafika"), QStringLiteral("Ctrl+G"));
    BHistoria = addLowerButton("BHistoria", QStringLiteral("&Historia"), QStringLiteral("Ctrl+H"));
    BRozlicz = addLowerButton("BRozlicz", QStringLiteral("Rozlicz"), QStringLiteral("Ctrl+R"));
    BInsert->setText(QStringLiteral("Dodaj"));
    BSelect->hide();
    WFShortcutSel->hide();
    BDrukuj->show();
    LDrukujShortcut->show();

    OperacjeMenu = new QMenu(this);
    OperacjeMenu->setObjectName(QStringLiteral("OperacjeMenu"));
    mAmortyzacja = OperacjeMenu->addAction(QStringLiteral("Amo&rtyzacja"));
    mCofniecieAmortyzacji = OperacjeMenu->addAction(QStringLiteral("Co&fnij amortyzację"));
    mRenumeracjaLP = OperacjeMenu->addAction(QStringLiteral("Renumeracja liczby &porządkowej"));
    OperacjeMenu->addSeparator();
    mModernizacja = OperacjeMenu->addAction(QStringLiteral("&Modernizacja  : "));
    mWykreslenie = OperacjeMenu->addAction(QStringLiteral("&Wykreślenie   : "));
    for (QAction* a : {mAmortyzacja, mCofniecieAmortyzacji, mRenumeracjaLP, mModernizacja, mWykreslenie})
        a->setObjectName(a == mAmortyzacja            ? QStringLiteral("mAmortyzacja")
                         : a == mCofniecieAmortyzacji ? QStringLiteral("mCofniecieAmortyzacji")
                         : a == mRenumeracjaLP        ? QStringLiteral("mRenumeracjaLP")
                         : a == mModernizacja         ? QStringLiteral("mModernizacja")
                                                      : QStringLiteral("mWykreslenie"));

    connect(mAmortyzacja, &QAction::triggered, this, [this] { RunHandler([this] { mAmortyzacjaClick(); }); });
    connect(mCofniecieAmortyzacji, &QAction::triggered, this,
            [this] { RunHandler([this] { mCofniecieAmortyzacjiClick(); }); });
    connect(mModernizacja, &QAction::triggered, this, [this] { RunHandler([this] { mModernizacjaClick(); }); });
    connect(mWykreslenie, &QAction::triggered, this, [this] { RunHandler([this] { mWykreslenieClick(); }); });
    connect(mRenumeracjaLP, &QAction::triggered, this, [this] { RunHandler([this] { mRenumeracjaLPClick(); }); });
    connect(BOperacje, &QPushButton::clicked, this, [this] { RunHandler([this] { BOperacjeClick(); }); });
    connect(BHistoria, &QPushButton::clicked, this, [this] { RunHandler([this] { BHistoriaClick(); }); });
    connect(BGrafika, &QPushButton::clicked, this, [this] { RunHandler([this] { PokazWykresAmortyzacji(*this); }); });
    // "&Drukuj" offers the register's printouts instead of the plain list printout.
    disconnect(BDrukuj, &QPushButton::clicked, this, nullptr);
    connect(BDrukuj, &QPushButton::clicked, this, [this] { RunHandler([this] { DrukujSrodkiTrwale(*this); }); });
    connect(BRozlicz, &QPushButton::clicked, this, [this] { RunHandler([this] { BRozliczClick(); }); });
    PrzejmijOperacje([this] { BInsertClick(); }, [this] { BUpdateClick(); }, [this] { BDelClick(); });
    if (auto* column = qobject_cast<QVBoxLayout*>(Panel2->layout())) {
        Wyksiegowania = std::make_unique<TPanelWyksiegowanHost>(this, BWyksiegowania, column, 1, true);
        Wyksiegowania->SetGridColors(DBGrid->palette().color(QPalette::AlternateBase), QColor(192, 192, 192));
        BWyksiegowania->setCheckable(true);
        connect(BWyksiegowania, &QToolButton::clicked, this, [this] {
            RunHandler([this] {
                Wyksiegowania->ShowRow(DBGrid->CurrentKey().toInt());
                Wyksiegowania->Layout();
            });
        });
        connect(DBGrid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
                [this] { RunHandler([this] { Wyksiegowania->ShowRow(DBGrid->CurrentKey().toInt()); }); });
    }
    mPokaz()->menuAction()->setVisible(true);
    mPokazDR = mPokaz()->addAction(QStringLiteral("Dokumenty rozliczające"));
    mPokazDR->setObjectName(QStringLiteral("mPokazDR"));
    mWRejestrzeVAT = mPokaz()->addAction(QStringLiteral("Dokumenty powiązane w rejestrze VAT"));
    mWRejestrzeVAT->setObjectName(QStringLiteral("mWRejestrzeVAT"));
    mAktualizujOperacje24D = BrowserMenu()->addAction(QStringLiteral("Aktualizuj operacje związane z art 24d PDOF"));
    mAktualizujOperacje24D->setObjectName(QStringLiteral("mAktualizujOperacje24D"));
    connect(mPokazDR, &QAction::triggered, this, [this] { RunHandler([this] { mPokazDRClick(mPokazDR); }); });
    connect(mWRejestrzeVAT, &QAction::triggered, this, [this] { RunHandler([this] { mPokazDRClick(mWRejestrzeVAT); }); });
    connect(mAktualizujOperacje24D, &QAction::triggered, this,
            [this] { RunHandler([this] { mAktualizujOperacje24DClick(); }); });
    connect(DBGrid, &TWFDBGrid::HaveRows, this, [this] {
        mModernizacja->setEnabled(true);
        mWykreslenie->setEnabled(true);
    });
    connect(DBGrid, &TWFDBGrid::DontHaveRows, this, [this] {
        mModernizacja->setEnabled(false);
        mWykreslenie->setEnabled(false);
    });
}

void TFSrodekTrwalyB::FormShow()
{
    TFBrowserTree::FormShow();
    if (!Wyksiegowania || m_panelRead)
        return;
    m_panelRead = true;
    Wyksiegowania->Read(PositionSection(), MiesiacAktualny.Rok, 0, TAktualnaFirma::Miesiac24dPDOF.Date());
    Wyksiegowania->Layout();
    Wyksiegowania->ShowRow(DBGrid->HasRows() ? DBGrid->CurrentKey().toInt() : 0);
}

void TFSrodekTrwalyB::closeEvent(QCloseEvent* event)
{
    TFBrowserTree::closeEvent(event);
    if (event->isAccepted() && Wyksiegowania && m_panelRead)
        Wyksiegowania->Write(PositionSection(), MiesiacAktualny.Rok);
}

void TFSrodekTrwalyB::buildQuery()
{
    // The statement is fixed; the company and the month travel as bound values.
    BrowseDataSet->SqlSource = QString::fromLatin1(ListSource());
    BrowseDataSet->SqlOrder = QStringLiteral("Nazwa");
    BrowseDataSet->SqlMainID = QStringLiteral("ID");
    BrowseDataSet->SqlMainFilter = QStringLiteral("ID_FIRMY = :stFirma");
    const QVariantMap params = ListParams(TAktualnaFirma::ID, DataMiesiacaAktualnego);
    for (auto it = params.cbegin(); it != params.cend(); ++it)
        BrowseDataSet->SetParam(it.key(), it.value());
}

void TFSrodekTrwalyB::CurrentMonthChanged()
{
    const QVariant current = DBGrid->HasRows() ? DBGrid->CurrentKey() : QVariant();
    buildQuery();
    // The tree's conditions (and the year view, which follows the new month's year) are built
    // again and the rows read once.
    if (ProTree->selectedItems().isEmpty())
        DBGrid->RefreshIt();
    else
        RefreshBrowser();
    if (current.isValid() && !current.isNull())
        DBGrid->LocateKey(current);
}

void TFSrodekTrwalyB::BInsertClick()
{
    CheckAccess(QStringLiteral("KP.Fm.Op.EwST.Dod"), true, 0);
    // A new asset comes in through the acceptance wizard, which opens the card itself.
    const int added = RunAssetAcceptance(this);
    DBGrid->RefreshIt();
    if (added > 0) {
        DBGrid->LocateKey(added);
        if (Wyksiegowania)
            Wyksiegowania->ShowRow(added, false, true);
    }
}

void TFSrodekTrwalyB::BUpdateClick()
{
    if (!DBGrid->HasRows())
        return;
    const int id = DBGrid->CurrentKey().toInt();
    PokazNiezweryfikowaneDokumentyST(id);
    if (SprawdzRozliczanieST(id))
        return;
    TFBrowser::BUpdateClick();
    if (Wyksiegowania)
        Wyksiegowania->ShowRow(id, false, true);
}

void TFSrodekTrwalyB::BDelClick()
{
    const QList<int> ids = ChosenAssets(DBGrid);
    if (ids.isEmpty())
        return;
    if (Dormos::CzyDokumentMa(8, ids) != 0) {
        ShowTaskDialog(48, TDCBF_OK_BUTTON,
                       QStringLiteral("Co najmniej jedna operacja spośród operacji przyjęcia lub modernizacji zaznaczonych "
                                      "środków trwałych bądź też wydatku powiązanego ze środkiem trwałym jest rozliczona "
                                      "bądź w trakcie rozliczania. Z tego powodu nie można usunąć tego środka trwałego, "
                                      "zanim nie usunie się rozliczeń związanych z tymi dokumentami."),
                       QStringLiteral("Uwaga!"),
                       QStringLiteral("Nie można wykonać operacji usuwania, gdyż powiązane dokumenty są rozliczone bądź "
                                      "w trakcie rozliczania."));
        return;
    }
    CheckGridRowsNotLocked(DBGrid, QStringLiteral("DATA_PRZYJECIA"), QStringLiteral("KP_SRODEK_TRWALY"),
                           TAktualnaFirma::ID);
    if (Dormos::CzyDokumentMa(12, ids) != 0) {
        QVariantMap params;
        const QString list = BoundList(ids, params);
        const QString sql =
            QStringLiteral("select NR_DOKUMENTU as \"Nr faktury\", DATA_ZAPISU as \"Data\", KWOTA_ZAPISU as \"Kwota\", "
                           "'pozostanie' as \"Po usunięciu ŚT\" from KP_ZAPIS where ID in (select ID_ZAPISU from "
                           "KP_ST_OPERACJA where ID_SRODKA in (%1) union select ID_ZAPISU_NODL from KP_ST_OPERACJA where "
                           "ID_SRODKA in (%1) union select ID_ZAPISU from KP_ST_WYDATEK where ID_SRODKA in (%1)) and "
                           "coalesce(ID_REJESTRU_VAT, 0) > 0 "
                           "union all select NR_DOKUMENTU, DATA_ZAPISU, KWOTA_ZAPISU, 'zostanie usunięty' from KP_ZAPIS where "
                           "ID in (select ID_ZAPISU from KP_ST_OPERACJA where ID_SRODKA in (%1) union select ID_ZAPISU "
                           "from KP_ST_WYDATEK where ID_SRODKA in (%1)) and coalesce(ID_REJESTRU_VAT, 0) = 0 "
                           "order by 4, 2, 1")
                .arg(list);
        TADODataSet rows;
        rows.SetConnection(DataM->EditConnection);
        rows.SetRecordset(DataM->EditConnection->Query(sql, params));
        ShowTaskDialog(
            64, TDCBF_OK_BUTTON,
            QStringLiteral("Z tym środkiem trwałym powiązany jest - przez operację przyjęcia, modernizację, bądź wydatek - "
                           "co najmniej jeden dokument z rejestru VAT. Usunięcie tego środka trwałego nie spowoduje "
                           "automatycznego usunięcia powiązanego z nim w ten sposób dokumentu, ani nie usunie powiązanych "
                           "z tym dokumentem rozrachunków."),
            QStringLiteral("Informacja"),
            QStringLiteral("Usunięcie środka trwałego nie spowoduje usunięcia powiązanych z nim dokumentów z rejestru VAT."),
            QStringLiteral("Pokaż dokumenty powiązane ze środkiem trwałym i ich stan po usunięciu środka trwałego"),
            BuildXamlTable(rows, QString()));
    }
    TFBrowser::BDelClick();
}

void TFSrodekTrwalyB::updateOperacjeMenu()
{
    const bool rows = DBGrid->HasRows();
    const int status = rows ? DBGrid->CurrentValue(QStringLiteral("Status")).toInt() : 0;
    const int rodzaj = rows ? DBGrid->CurrentValue(QStringLiteral("Rodzaj")).toInt() : 0;
    const QString name = rows ? DBGrid->CurrentValue(QStringLiteral("Nazwa")).toString() : QString();
    mModernizacja->setText(QStringLiteral("&Modernizacja  : ") + name);
    mWykreslenie->setText(QStringLiteral("&Wykreślenie   : ") + name);
    mModernizacja->setEnabled(rows && status == 1 && rodzaj != 2);
    mWykreslenie->setEnabled(rows && status == 1);
    const QDate first(MiesiacAktualny.Rok, MiesiacAktualny.Miesiac, 1);
    mAmortyzacja->setEnabled(SumaOperacjiSrodkowWMiesiacu(TAktualnaFirma::ID, first));
    mCofniecieAmortyzacji->setEnabled(CzyMoznaCofnacAmortyzacje(TAktualnaFirma::ID, first));
}

void TFSrodekTrwalyB::mAmortyzacjaClick()
{
    // The right and the lock refuse before anything is read.
    CheckAccess(QStringLiteral("KP.Fm.Op.EwST.DzialST.Am"), true, 0);
    const QDate first(MiesiacAktualny.Rok, MiesiacAktualny.Miesiac, 1);
    const QDate last(first.year(), first.month(), first.daysInMonth());
    CheckMonthsNotLocked(TAktualnaFirma::ID, -1, last, last);
    AmortyzujMiesiac(this);
    DBGrid->RefreshIt();
    showCurrentForced();
}

void TFSrodekTrwalyB::mCofniecieAmortyzacjiClick()
{
    CheckAccess(QStringLiteral("KP.Fm.Op.EwST.DzialST.CofAm"), true, 0);
    const QDate first(MiesiacAktualny.Rok, MiesiacAktualny.Miesiac, 1);
    const QDate last(first.year(), first.month(), first.daysInMonth());
    CheckMonthsNotLocked(TAktualnaFirma::ID, -1, last, last);
    CofnijAmortyzacje(TAktualnaFirma::ID, false, first);
    DBGrid->RefreshIt();
    showCurrentForced();
}

void TFSrodekTrwalyB::BOperacjeClick()
{
    updateOperacjeMenu();
    OperacjeMenu->popup(BOperacje->mapToGlobal(QPoint(0, 0)));
}

void TFSrodekTrwalyB::mRenumeracjaLPClick()
{
    CheckAccess(QStringLiteral("KP.Fm.Op.EwST.DzialST.RenLP"), true, 0);
    DataM->EditConnection->ExecProc(QStringLiteral("KP_STRenumeracjaLiczbyPorzadkowej"), {TAktualnaFirma::ID});
    MsgBox(QStringLiteral("Renumeracja liczby porządkowej środków trwałych zakończona pomyślnie"),
           QStringLiteral("Informacja"), MB_OK | MB_ICONINFORMATION);
    DBGrid->RefreshIt();
}

void TFSrodekTrwalyB::mModernizacjaClick()
{
    CheckAccess(QStringLiteral("KP.Fm.Op.EwST.DzialST.ModST"), true, 0);
    if (!DBGrid->HasRows())
        return;
    // Only an asset in use is improved; an intangible one is not.
    if (DBGrid->CurrentValue(QStringLiteral("Status")).toInt() != 1 || DBGrid->CurrentValue(QStringLiteral("Rodzaj")).toInt() == 2)
        return;
    const QVariant current = DBGrid->CurrentKey();
    RunAssetModernisation(this, current.toInt());
    DBGrid->RefreshIt();
    DBGrid->LocateKey(current);    showCurrentForced();
}

void TFSrodekTrwalyB::mWykreslenieClick()
{
    CheckAccess(QStringLiteral("KP.Fm.Op.EwST.DzialST.DelST"), true, 0);
    if (!DBGrid->HasRows() || DBGrid->CurrentValue(QStringLiteral("Status")).toInt() != 1)
        return;
    const QVariant current = DBGrid->CurrentKey();
    ListaParametrow.AddParametr(QStringLiteral("ID_ST"), current.toInt());
    ListaParametrow.AddParametr(QStringLiteral("Rodzaj"), DBGrid->CurrentValue(QStringLiteral("Rodzaj")).toInt());
    ListaParametrow.AddParametr(QStringLiteral("Nazwa"), DBGrid->CurrentValue(QStringLiteral("Nazwa")).toString());
    DataM->UpdateRecord(AssetKinds::Wykreslenie, nullptr, Command, true, current.toString(), true, 0);
    DBGrid->RefreshIt();
    DBGrid->LocateKey(current);    showCurrentForced();
}

void TFSrodekTrwalyB::BRozliczClick()
{
    CheckAccess(QStringLiteral("Kp.Fm.Op.RejVAT.Rozlicz"), true, 0);
    const QList<int> assets = ChosenAssets(DBGrid);
    if (assets.isEmpty())
        return;
    TADOConnection& db = *DataM->EditConnection;
    const int n = IluKontrahentowDoRozliczenia(db, assets);
    QString reasons;
    int contractor = 0;
    if (n < 0) {
        reasons = QStringLiteral(" Nie wszystkie dokumenty przypisane do operacji przyjęcia, modernizacji lub wydatku "
                                 "zaznaczonych środków trwałych posiadają wskazanych kontrahentów, wobec czego rozliczanie "
                                 "środków trwałych nie jest możliwe\r\n");
    } else if (n == 0) {
        reasons = QStringLiteral(" Dokumenty (lub dokument) przypisane do operacji przyjęcia, modernizacji lub wydatku na "
                                 "środek trwały zaznaczonych środków trwałych nie posiadają wskazanych kontrahentów, wobec "
                                 "czego ich rozliczanie w przeglądarce środków trwałych nie jest możliwe\r\n");
    } else if (n == 1) {
        for (int id : assets)
            reasons += SprawdzOperacjeDoRozliczenia(db, id);
    } else {
        QVariantList offered;
        for (int id : KontrahenciDoRozliczenia(db, assets))
            offered.append(id);
        // The chooser lists only these contractors; the list is of integers read here.
        ListaParametrow.AddParametr(QStringLiteral("InClauseKontrahentowDoRozliczeniaST"), offered);
        contractor = DataM->SelectFromBrowser(4, QStringLiteral("0")).toInt();
        if (contractor == 0)
            return;
    }
    if (!reasons.isEmpty()) {
        MsgBoxAlert(reasons + QStringLiteral("Operacja została przerwana"));
        return;
    }
    const QList<int> entries = ZapisyDoRozliczeniaST(db, assets, contractor);
    if (Dormos::RozliczZaznaczone(DataM->EditCommand, entries, [this] { DBGrid->RefreshIt(); })) {
        DBGrid->SetMarkedKeys({});
        DBGrid->RefreshIt();
    }
    showCurrentForced();
    DBGrid->setFocus();
}

void TFSrodekTrwalyB::showCurrentForced()
{
    if (Wyksiegowania && DBGrid->HasRows())
        Wyksiegowania->ShowRow(DBGrid->CurrentKey().toInt(), false, true);
}

void TFSrodekTrwalyB::mAktualizujOperacje24DClick()
{
    if (Wyksiegowania && DBGrid->HasRows())
        Wyksiegowania->ShowRow(DBGrid->CurrentKey().toInt(), true, true);
}

void TFSrodekTrwalyB::mPokazDRClick(QAction* item)
{
    const QList<int> assets = ChosenAssets(DBGrid);
    if (assets.isEmpty()) {
        MsgBoxAlert(QStringLiteral("Nie wybrano środków trwałych"));
        return;
    }
    CheckAccess(QStringLiteral("Kp.Fm.Op.RejVAT.DokRozl"), true, 0);
    TADOConnection& db = *DataM->EditConnection;
    const QList<int> entries = DokumentyPowiazaneST(db, assets);
    if (item == mPokazDR) {
        // Assets without documents are told that nothing settles them.
        Dormos::PokazDokumentyRozliczajace(entries.isEmpty() ? QList<int>{0} : entries);
        return;
    }
    const auto information = [](const QString& text) {
        MsgBox(text, QStringLiteral("Informacja"), MB_OK | MB_ICONINFORMATION);
    };
    QVariantMap params;
    QList<int> registers;
    if (!entries.isEmpty()) {
        for (auto rows = db.Query(QStringLiteral("select distinct coalesce(ID_REJESTRU_VAT, 0) from KP_ZAPIS where ID") +
                                      dormo::database::BoundIntList(QStringLiteral("z"), entries, params),
                                  params);
             rows && !rows->AtEnd(); rows->Next())
            registers << rows->Value(0).toInt();
    }
    if (registers.size() > 1) {
        information(QStringLiteral("Zaznaczone środki trwałe muszą być powiązane z dokumentami znajdującymi się w tym "
                                   "samym rejestrze VAT!"));
        return;
    }
    if (registers.isEmpty() || registers.first() == 0) {
        information(QStringLiteral("Brak powiązania z dokumentami w ewidencji VAT!"));
        return;
    }
    QStringList ids;
    for (int id : entries)
        ids << QString::number(id);
    OpenBrowserForIds(102, registers.first(), ids);
}

void TFSrodekTrwalyB::BHistoriaClick()
{
    Dormos::ShowRecordHistory(DBGrid, AssetKinds::SrodekTrwaly, -1);
}

#include "moc_SrodekTrwalyB.cpp"

#include "dormo/finance/ZapisRozliczeniaB.h"

#include <cstdlib>

#include <QAction>
#include <QCloseEvent>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QSplitter>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "database/procedures/Settlements.h"
#include "dormo/access/GlobalSpecific.h"
#include "dormo/bookkeeping/CompanyAddress.h"
#include "dormo/core/Browsers.h"
#include "dormo/core/Data.h"
#include "dormo/core/Globals.h"
#include "dormo/filters/EntryFilters.h"
#include "dormo/filters/FinancialDocumentFilters.h"
#include "dormo/filters/GenericFilters.h"
#include "dormo/filters/WlasciwosciObiektu.h"
#include "dormo/finance/RozliczZaznaczone.h"
#include "dormo/finance/Rozliczenia.h"
#include "dormo/finance/WlasciwosciZapisu.h"
#include "dormo/framework/TaxNumberText.h"
#include "dormo/framework/WybierzWydruk.h"
#include "dormo/periods/Informacja.h"
#include "platform/db/ADOCommand.h"
#include "platform/db/ADOConnection.h"
#include "platform/grid/NumberFormat.h"
#include "platform/grid/WFADODataSet.h"
#include "platform/grid/WFDBGrid.h"
#include "platform/vcl/Exception.h"

namespace {

const QString kAmount = QStringLiteral("#,##0.00");

// The summary's columns: title, format ("" text, "d" a date), width (0 the default), centred.
struct SummaryColumn
{
    QString title;
    QString format;
    int width;
    bool centred;
};
const QList<SummaryColumn>& summaryColumns()
{
    static const QList<SummaryColumn> columns = {
        {QStringLiteral("Rodzaj dokumentu"), {}, 120, false},
        {QStringLiteral("Numer"), {}, 104, false},
        {QStringLiteral("Data dok. fin."), QStringLiteral("d"), 98, true},
        {QStringLiteral("Kwota w walucie"), kAmount, 0, false},
        {QStringLiteral("Symbol waluty"), {}, 0, true},
        {QStringLiteral("Kurs"), QStringLiteral("#,##0.0000"), 81, false},
        {QStringLiteral("Kwota w PLN"), kAmount, 0, false},
        {QStringLiteral("Różnica kursowa brutto"), kAmount, 0, false},
        {QStringLiteral("Różnica kursowa netto"), kAmount, 0, false}};
    return columns;
}
// The columns a złoty entry's summary leaves out: the foreign amount, its currency and rate and
// the exchange differences.
constexpr int kCurrencyColumns[] = {3, 4, 5, 7, 8};

QString cellText(const QVariant& value, const QString& format)
{
    if (value.isNull() || !value.isValid()) return {};
    if (format.isEmpty()) return value.toString();
    if (format == QLatin1String("d")) return value.toString().left(10);
    return FormatNumber(value.toDouble(), format);
}

QTableWidget* newSummaryGrid(QWidget* parent, const QString& name)
{
    auto* grid = new QTableWidget(parent);
    grid->setObjectName(name);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->verticalHeader()->hide();
    return grid;
}

// The direction pictures: "+" revenue (green), "−" cost (red).
const QList<QPixmap>& directionPictures()
{
    static const QList<QPixmap> pictures = [] {
        QList<QPixmap> list;
        for (int i = 0; i < 2; ++i) {
            QPixmap pixmap(14, 14);
            pixmap.fill(Qt::transparent);
            QPainter painter(&pixmap);
            painter.setRenderHint(QPainter::Antialiasing);
            const QColor colour = i == 0 ? QColor(32, 128, 32) : QColor(176, 32, 32);
            painter.setPen(QPen(colour, 2));
            painter.drawLine(QPointF(3, 7), QPointF(11, 7));
            if (i == 0) painter.drawLine(QPointF(7, 3), QPointF(7, 11));
            list.append(pixmap);
        }
        return list;
    }();
    return pictures;
}

} // namespace

TFZapisRozliczeniaB::TFZapisRozliczeniaB(QWidget* owner) : TFBrowserTree(owner)
{
    setObjectName(QStringLiteral("FZapisRozliczeniaB"));
    setWindowTitle(QStringLiteral("Zapisy - Rozliczenia"));
    LBig->setText(QStringLiteral("Zapisy - Rozliczenia"));
    SetKind(Kind);
    YearColumn = QStringLiteral("data_wystawienia_faktury");
    BRokFiltruj->setToolTip(QStringLiteral("Tylko aktualny rok (data wystawienia dokumentu)   <F9>"));
    BRokFiltruj->show();

    BrowseDataSet->SqlSource = QString::fromLatin1(ListSql);
    BrowseDataSet->SqlMainFilter = QString::fromLatin1(CompanyCondition);
    BrowseDataSet->SqlMainID = QStringLiteral("ID");
    BrowseDataSet->SqlOrder = QStringLiteral("data_wystawienia_faktury");

    using dormo::db::ColumnKind;
    const auto amount = [this](const char* field, const QString& title) {
        DBGrid->AddCol(QLatin1String(field), title, 100, ColumnKind::Number);
        DBGrid->SetColumnFormat(QLatin1String(field), kAmount);
    };
    // Narrow flag columns: style 1 marks a set flag, style 2 a clear one ("V": a document with VAT
    // is one not marked "bez VAT").
    QMap<int, int> markStyles;
    const auto flag = [this, &markStyles](const char* field, const QString& title, const QString& hint, int style) {
        if (style > 0) markStyles.insert(int(DBGrid->Columns().size()), style);
        DBGrid->AddCol(QLatin1String(field), title, 20, ColumnKind::Integer);
        DBGrid->SetColumnHint(QLatin1String(field), hint);
    };
    DBGrid->AddCol(QStringLiteral("nr_dokumentu"), QStringLiteral("Dokument"), 120);
    DBGrid->AddCol(QStringLiteral("data_wystawienia_faktury"), QStringLiteral("Data wystawienia"), 100, ColumnKind::Date);
    DBGrid->AddCol(QStringLiteral("kontrahent_nazwa"), QStringLiteral("Kontrahent"), 180);
    DBGrid->AddCol(QStringLiteral("kontrahent_nip"), QStringLiteral("NIP"), 100);
    ShowBareTaxNumbers(DBGrid, QStringLiteral("kontrahent_nip"));
    DBGrid->AddCol(QStringLiteral("SYM_WALUTY"), QStringLiteral("Waluta"), 50);
    amount("Wartosc", QStringLiteral("Wartość w PLN"));
    amount("WARTOSC_WAL", QStringLiteral("Wartość WAL"));
    amount("Pozostalo", QStringLiteral("Pozostało"));
    DBGrid->SetColumnHint(QStringLiteral("Pozostalo"),
                          QStringLiteral("Pozostało : kwota pozostała do zapłaty w walucie dokumentu"));
    const int directionColumn = int(DBGrid->Columns().size());
    flag("kierunek", QStringLiteral("K"), QStringLiteral("Kierunek : + Przychód, - Rozchód"), 0);
    flag("id_samochodu", QStringLiteral("S"), QStringLiteral("Koszt samochodu"), 1);
    flag("bez_vat", QStringLiteral("V"), QStringLiteral("Dokument VAT"), 2);
    flag("MP", QStringLiteral("MP"), QStringLiteral("Faktura MP"), 1);
    flag("nie_rozliczaj", QStringLiteral("N"), QStringLiteral("Nie podlega rozliczeniu"), 1);
    DBGrid->AddCol(QStringLiteral("data_platnosci"), QStringLiteral("Data płatności"), 100, ColumnKind::Date);
    amount("kwota_zapisu", QStringLiteral("Kwota zapisu"));
    amount("KWOTA_ZAPISU_WAL", QStringLiteral("Kwota zapisu WAL"));
    amount("wartosc_netto", QStringLiteral("Wartość netto"));
    amount("WARTOSC_NETTO_WAL", QStringLiteral("Wartość netto WAL"));
    DBGrid->AddCol(QStringLiteral("TERMIN"), QStringLiteral("Termin płatności"), 100, ColumnKind::Integer);

    DBGrid->OnDrawCell = [directionColumn, markStyles](TWFDBGrid&, int column, QString& text, const QRect& rect,
                                                         QPainter& canvas) {
        if (column == directionColumn) {
            const int picture = text.trimmed().toInt() - 1;
            if (picture >= 0 && picture < directionPictures().size())
                canvas.drawPixmap(rect.topLeft() + QPoint(2, 2), directionPictures().at(picture));
            text.clear();
        } else if (const auto style = markStyles.find(column); style != markStyles.end()) {
            bool number = false;
            const int value = text.trimmed().toInt(&number);
            const bool marked = style.value() == 1 ? number && value != 0 : number && value == 0;
            text = marked ? QStringLiteral("✓") : QString();
        }
    };

    // "&Rozlicz" takes the edit button's place; nothing is added or deleted here.
    BUpdate->setText(QStringLiteral("&Rozlicz"));
    WFShortcutUpd->setText(QStringLiteral("Ctrl+R"));
    disconnect(BUpdate, &QPushButton::clicked, this, nullptr);
    disconnect(mPopraw, &QAction::triggered, this, nullptr);
    connect(BUpdate, &QPushButton::clicked, this, [this] { RunHandler([this] { BRozliczClick(); }); });
    auto* settle = new QAction(this);
    settle->setObjectName(QStringLiteral("mRozlicz"));
    settle->setShortcut(QKeySequence(QStringLiteral("Ctrl+R")));
    settle->setShortcutContext(Qt::WindowShortcut);
    addAction(settle);
    connect(settle, &QAction::triggered, this, [this] {
        if (BUpdate->isEnabled() && BUpdate->isVisible()) BUpdate->click();
    });
    for (QPushButton* button : {BInsert, BDel})
        button->hide();
    for (QLabel* label : {WFShortcutIns, WFShortcutDel})
        label->hide();
    for (QAction* item : {mDodaj, mPopraw, mUsun})
        item->setVisible(false);

    BDrukuj->show();
    LDrukujShortcut->show();
    disconnect(BDrukuj, &QPushButton::clicked, this, nullptr);
    disconnect(mDrukuj, &QAction::triggered, this, nullptr);
    connect(BDrukuj, &QPushButton::clicked, this, [this] { RunHandler([this] { BDrukujRozliczeniaClick(); }); });
    connect(mDrukuj, &QAction::triggered, this, [this] { RunHandler([this] { BDrukujRozliczeniaClick(); }); });

    mPokaz()->menuAction()->setVisible(true);
    mPokazDR = mPokaz()->addAction(QStringLiteral("Pokaż dokumenty rozliczające"));
    mPokazDR->setObjectName(QStringLiteral("mPokazDR"));
    connect(mPokazDR, &QAction::triggered, this, [this] { RunHandler([this] { mPokazDRClick(); }); });

    // The toggles of the top bar.
    const auto toggle = [this](const char* name, const QString& hint, const QString& text) {
        auto* button = new QToolButton(PanelUp);
        button->setObjectName(QLatin1String(name));
        button->setCheckable(true);
        button->setToolTip(hint);
        button->setText(text);
        if (auto* bar = PanelUp->layout()) {
            if (auto* box = qobject_cast<QBoxLayout*>(bar)) {
                const int at = box->indexOf(BWlasciwosciObiektu);
                box->insertWidget(at >= 0 ? at : box->count(), button);
            } else {
                bar->addWidget(button);
            }
        }
        return button;
    };
    BShowSum = toggle("BShowSum", QStringLiteral("Sumowanie w bieżącym filtrze"), QStringLiteral("Σ"));
    BPeep = toggle("BPeep", QStringLiteral("Podgląd szczegółów rozliczenia"), QStringLiteral("…"));
    BPeep->hide();
    connect(BShowSum, &QToolButton::clicked, this, [this] { RunHandler([this] { BShowSumClick(); }); });
    connect(BPeep, &QToolButton::clicked, this, [this] { RunHandler([this] { BPeepClick(); }); });
    BWlasciwosciObiektu->setCheckable(true);
    BWlasciwosciObiektu->show();
    connect(BWlasciwosciObiektu, &QToolButton::clicked, this, [this] { RunHandler([this] { BWlasciwosciObiektuClick(); }); });

    // The sums panel under the grid.
    spBottom = new QSplitter(Qt::Vertical);
    spBottom->setObjectName(QStringLiteral("spBottom"));
    const int gridAt = Splitter1->indexOf(DBGrid);
    Splitter1->replaceWidget(gridAt, spBottom);
    spBottom->addWidget(DBGrid);
    PSum = new QFrame(spBottom);
    PSum->setObjectName(QStringLiteral("PSum"));
    auto* sumLayout = new QVBoxLayout(PSum);
    sumLayout->setContentsMargins(0, 0, 0, 0);
    PageControl = new QTabWidget(PSum);
    PageControl->setObjectName(QStringLiteral("PageControl"));
    sumLayout->addWidget(PageControl);
    GridBSet = newSummaryGrid(PageControl, QStringLiteral("GridBSet"));
    GridBSet->setColumnCount(int(summaryColumns().size()));
    for (int c = 0; c < summaryColumns().size(); ++c) {
        GridBSet->setHorizontalHeaderItem(c, new QTableWidgetItem(summaryColumns()[c].title));
        if (summaryColumns()[c].width > 0) GridBSet->setColumnWidth(c, summaryColumns()[c].width);
    }
    PageControl->addTab(GridBSet, QStringLiteral("Podsumowania dla dokumentu"));
    GridBS3 = newSummaryGrid(PageControl, QStringLiteral("GridBS3"));
    GridBS3->setColumnCount(2);
    GridBS3->setHorizontalHeaderItem(0, new QTableWidgetItem(QStringLiteral("Waluta ")));
    GridBS3->setHorizontalHeaderItem(1, new QTableWidgetItem(QStringLiteral("Wartość")));
    PageControl->addTab(GridBS3, QStringLiteral("Dla dokumentów w bieżącym filtrze"));
    spBottom->addWidget(PSum);
    spBottom->setStretchFactor(0, 1);
    PSum->hide();

    FrWlasciwosciObiektu = new TFrWlasciwosciObiektu(this);
    Splitter1->addWidget(FrWlasciwosciObiektu);
    FrWlasciwosciObiektu->hide();

    DetailsTimer = new QTimer(this);
    DetailsTimer->setObjectName(QStringLiteral("DetailsTimer"));
    DetailsTimer->setInterval(200);
    connect(DetailsTimer, &QTimer::timeout, this, [this] { RunHandler([this] { DetailsTimerTimer(); }); });
    connect(DBGrid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] { RunHandler([this] { DBGridChangeSelection(); }); });
    connect(DBGrid, &TWFDBGrid::Reloaded, this, [this] { RunHandler([this] { DBGridReload(); }); });

    auto* periods = new TFCOkresy(this, QStringLiteral("data_zapisu"), QStringLiteral("Okresy"), 105);
    periods->ListKind = Kind;
    FilterComponents.append(periods);
    auto* paymentDates = new TFCOkresy(this, QStringLiteral("DATA_PLATNOSCI"), QStringLiteral("Termin płatności"), 105);
    paymentDates->ListKind = Kind;
    FilterComponents.append(paymentDates);
    FilterComponents.append(new TFCZapisKontrahent(this, Kind));
    FilterComponents.append(new TFCRozliczenie(this));
    FilterComponents.append(new TFCPR(this));
    FilterComponents.append(new TFCZapisTypVAT(this, 1));
    FilterComponents.append(new TFCBool(this, QStringLiteral("Trojstronna"), QStringLiteral("Trans. trójstronna"), 114, 1));
    FilterComponents.append(new TFCWaluta(this, QStringLiteral("SYM_WALUTY")));
}

void TFZapisRozliczeniaB::ApplyFilter(bool reset)
{
    BrowseDataSet->SetParam(QStringLiteral("firma"), TAktualnaFirma::ID);
    TFBrowserTree::ApplyFilter(reset);
}

void TFZapisRozliczeniaB::ArrangePanels()
{
    PSum->setVisible(BShowSum->isChecked());
    FrWlasciwosciObiektu->setVisible(BWlasciwosciObiektu->isChecked());
}

void TFZapisRozliczeniaB::BShowSumClick()
{
    ArrangePanels();
    if (BShowSum->isChecked()) {
        DBGridReload();
        ShowDetails();
    }
}

void TFZapisRozliczeniaB::BPeepClick()
{
    if (BPeep->isChecked()) ShowDetails();
}

void TFZapisRozliczeniaB::BWlasciwosciObiektuClick()
{
    ArrangePanels();
    if (BWlasciwosciObiektu->isChecked() && DBGrid->HasRows())
        FrWlasciwosciObiektu->ShowObject(8, DBGrid->CurrentKey().toInt(), false);
}

void TFZapisRozliczeniaB::DBGridChangeSelection()
{
    // A burst of moves shows the row current when the first one's wait ends.
    if (!DetailsTimer->isActive()) DetailsTimer->start();
}

void TFZapisRozliczeniaB::DetailsTimerTimer()
{
    ShowDetails();
}

void TFZapisRozliczeniaB::DBGridReload()
{
    if (!BShowSum->isChecked()) return;
    TADOConnection* connection = BrowseDataSet->Connection();
    if (!connection) throw Exception(QStringLiteral("Brak połączenia z bazą danych."));
    // The rows the list shows, under the same conditions and bound values.
    // The currency is worked out once per row and the base currency's value column chosen once
    // per group: over a company's open entries the per-row work is what the totals cost.
    QString sql = QStringLiteral("select ") +
                  dormo::database::CurrencyCodeSql(QStringLiteral("SYM_WALUTY")) +
                  QStringLiteral(" as WALUTA, Wartosc, WARTOSC_WAL from KP_V_ROZRACHUNKI Z");
    for (const QString& join : {BrowseDataSet->SqlMainJoin, BrowseDataSet->SqlJoin})
        if (!join.trimmed().isEmpty()) sql += u' ' + join.trimmed();
    sql = QStringLiteral("select WALUTA as SYM_WALUTY, case when WALUTA = 'PLN' then sum(Wartosc) else "
                         "sum(WARTOSC_WAL) end as WARTOSC from (") +
          sql + BrowseDataSet->WhereSql() + QStringLiteral(") t group by WALUTA order by 1");
    auto rows = connection->Query(sql, BrowseDataSet->Params());
    GridBS3->setRowCount(0);
    for (; rows && !rows->AtEnd(); rows->Next()) {
        const int row = GridBS3->rowCount();
        GridBS3->insertRow(row);
        auto* symbol = new QTableWidgetItem(rows->Value(0).toString());
        symbol->setTextAlignment(Qt::AlignCenter);
        GridBS3->setItem(row, 0, symbol);
        auto* value = new QTableWidgetItem(cellText(rows->Value(1).isNull() ? QVariant(0.0) : rows->Value(1), kAmount));
        value->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        GridBS3->setItem(row, 1, value);
    }
}

void TFZapisRozliczeniaB::setCurrencyColumnsShown(bool shown, const QString& symbol)
{
    for (const int column : kCurrencyColumns)
        GridBSet->setColumnHidden(column, !shown);
    GridBSet->horizontalHeaderItem(3)->setText(shown ? QStringLiteral("Kwota w ") + symbol : summaryColumns()[3].title);
}

void TFZapisRozliczeniaB::ShowDetails()
{
    DetailsTimer->stop();
    if (!DBGrid->HasRows() || DBGrid->CurrentRow() < 0) {
        GridBSet->setRowCount(0);
        SummaryTotals.clear();
        return;
    }
    const int id = std::abs(DBGrid->CurrentValue(QStringLiteral("ID")).toInt());
    if (BShowSum->isChecked()) {
        const QString number = DBGrid->CurrentValue(QStringLiteral("nr_dokumentu")).toString();
        TADOCommand command;
        command.SetConnection(BrowseDataSet->Connection());
        command.CommandType = cmdStoredProc;
        command.SetCommandText(QStringLiteral("KP_W_ZestawienieRozliczen"));
        command.Parameters()->CreateParameter(QStringLiteral("@ID"), ftInteger, pdInput, 0, id);
        auto rows = command.Execute();
        GridBSet->setRowCount(0);
        for (; rows && !rows->AtEnd(); rows->Next()) {
            const int row = GridBSet->rowCount();
            GridBSet->insertRow(row);
            for (int c = 0; c < summaryColumns().size(); ++c) {
                const SummaryColumn& column = summaryColumns()[c];
                auto* item = new QTableWidgetItem(cellText(rows->Value(c), column.format));
                const bool numeric = !column.format.isEmpty() && column.format != QLatin1String("d");
                item->setTextAlignment(column.centred ? Qt::AlignCenter
                                                      : (numeric ? Qt::AlignRight | Qt::AlignVCenter
                                                                : Qt::AlignLeft | Qt::AlignVCenter));
                GridBSet->setItem(row, c, item);
            }
        }
        SummaryTotals.clear();
        if (auto totals = command.NextRecordset(); totals && !totals->AtEnd())
            for (int c = 0; c < totals->ColumnCount(); ++c)
                SummaryTotals.append(totals->Value(c));
        PageControl->setTabText(0, QStringLiteral("Podsumowania dla dokumentu ") + number + QStringLiteral(" [") +
                                       QString::number(id) + u']');
        const QVariant symbol = DBGrid->CurrentValue(QStringLiteral("SYM_WALUTY"));
        const bool foreign = !dormo::database::IsBaseCurrency(symbol);
        setCurrencyColumnsShown(foreign, symbol.toString().trimmed().toUpper());
    }
    if (BWlasciwosciObiektu->isChecked() && id != FrWlasciwosciObiektu->ObjectId) {
        FrWlasciwosciObiektu->setVisible(true);
        FrWlasciwosciObiektu->ShowObject(8, id, false);
    }
}

void TFZapisRozliczeniaB::BRozliczClick()
{
    if (!BUpdate->isEnabled() || BUpdate->isHidden()) return;
    CheckAccess(QStringLiteral("KP.Fm.Op.ZapRozl.Rozl"), true, TAktualnaFirma::ID);
    Dormos::RozliczZListy(DataM->EditCommand, DBGrid, *BrowseDataSet->Connection(), true, [this] {
        RefreshGrid();
        ShowDetails();
    });
    DBGrid->setFocus();
}

void TFZapisRozliczeniaB::mPokazDRClick()
{
    Dormos::PokazRozliczeniaZaznaczonych(DBGrid);
}

void TFZapisRozliczeniaB::BDrukujRozliczeniaClick()
{
    if (!BDrukuj->isEnabled() || !DataM) return;
    TADOConnection* connection = BrowseDataSet->Connection();
    if (!connection) throw Exception(QStringLiteral("Brak połączenia z bazą danych."));
    const int year = MiesiacAktualny.Rok;
    const int month = MiesiacAktualny.Miesiac;
    ReportRecord record = NewReportRecord();
    record[0] = TAktualnaFirma::ID;
    record[2] = TAktualnaFirma::NazwaPelna;
    record[1] = Dormos::WczytajAdresFirmy(*connection, 0, QDate(year, month, QDate(year, month, 1).daysInMonth()));
    record[3] = TAktualnaFirma::NIP;
    record[4] = month;
    record[5] = year;
    // The list's statement with its bound values, never a text with values pasted in.
    record[40] = QVariantMap{{QStringLiteral("sql"), BrowseDataSet->SelectSql()},
                             {QStringLiteral("params"), BrowseDataSet->Params()}};
    record[41] = SelectedNodesText();
    int chosen = -1;
    {
        TFWybierzWydruk chooser(window());
        chooser.LabelName->setText(QString());
        chooser.LName->setText(QStringLiteral("Wydruki rozliczeń"));
        chooser.AddReport(QStringLiteral("Rozliczenia bez uwzględniania kategorii i klasyfikacji"), 0);
        chooser.AddReport(QStringLiteral("Rozliczenia z uwzględnianiem kategorii i klasyfikacji"), 1);
        if (chooser.ShowModal() != mrOk) return;
        chosen = chooser.Tag();
    }
    // "Tak" is the second button from the right (1), "Nie" and the close box give 2.
    if (PokazInformacje(QStringLiteral("Decyzja"), QString(),
                        QStringLiteral("Czy chcesz utworzyć raport dla wybranych kotrahentów?"), QString(),
                        QStringLiteral("Nie"), QStringLiteral("Tak"), QString(), QString(), 1) == 1) {
        QStringList marked;
        const QString single = DataM->SelectFromBrowser(4, QStringLiteral("0"), nullptr, false, 0, &marked);
        if (marked.isEmpty() && (single.isEmpty() || single == QLatin1String("0"))) return;
        QVariantList ids;
        for (const QString& key : marked.isEmpty() ? QStringList{single} : marked)
            ids << key.toInt();
        record[7] = ids;
    }
    const QString currency = DataM->SelectFromBrowser(40, QStringLiteral("0"));
    if (currency.isEmpty() || currency == QLatin1String("0")) return;
    record[24] = currency.trimmed();
    DataM->RunReport(chosen == 1 ? QStringLiteral("RozrachunkiKK") : QStringLiteral("Rozrachunki"), 0, record, true,
                     connection);
}

void TFZapisRozliczeniaB::FormShow()
{
    TFBrowserTree::FormShow();
    if (ListMode == 3) {
        setWindowTitle(QStringLiteral("Wybierz dokument"));
        LBig->setText(QStringLiteral("Wybierz dokument"));
        BUpdate->setEnabled(false);
    }
    if (!DataM) return;
    const QString section = PositionSection();
    FrWlasciwosciObiektu->SetCategoryState(DataM->ReadIni(section, QStringLiteral("ExpandedState"), QStringLiteral("0")));
    if (DataM->ReadIni(section, QStringLiteral("SumButton"), QStringLiteral("0")) == QLatin1String("1")) {
        BShowSum->setChecked(true);
        BShowSumClick();
    }
    if (DataM->ReadIni(section, QStringLiteral("PeepButton"), QStringLiteral("0")) == QLatin1String("1"))
        BPeep->setChecked(true);
    if (DataM->ReadIni(section, QStringLiteral("BWlasciwosciObiektu"), QStringLiteral("0")) == QLatin1String("1")) {
        BWlasciwosciObiektu->setChecked(true);
        BWlasciwosciObiektuClick();
    }
}

void TFZapisRozliczeniaB::closeEvent(QCloseEvent* event)
{
    TFBrowserTree::closeEvent(event);
    if (!event->isAccepted() || !DataM) return;
    const QString section = PositionSection();
    const auto flag = [](const QToolButton* button) { return button->isChecked() ? QStringLiteral("1") : QStringLiteral("0"); };
    DataM->WriteIni(section, QStringLiteral("SumButton"), flag(BShowSum));
    DataM->WriteIni(section, QStringLiteral("PeepButton"), flag(BPeep));
    DataM->WriteIni(section, QStringLiteral("BWlasciwosciObiektu"), flag(BWlasciwosciObiektu));
    DataM->WriteIni(section, QStringLiteral("ExpandedState"), FrWlasciwosciObiektu->GetCategoryState());
}

void RegisterSettlementsBrowser()
{
    RegisterBrowser({TFZapisRozliczeniaB::Kind},
                    [](QWidget* owner, int) -> TBrowserProtocol* { return new TFZapisRozliczeniaB(owner); });
    Dormos::RegisterEntryProperties();
}

#include "moc_ZapisRozliczeniaB.cpp"

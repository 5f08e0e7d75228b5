// The asset card's operations, expenditures and amounts not counted as costs: adding, correcting
// and deleting them in the card's transaction with the checks the asset's life asks, the values
// recalculated after each change, the rows dated outside the asset's life marked, the printout of
// the plan, and the move of the year's expenditures above the threshold into a modernisation.
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "database/procedures/DepreciationPlan.h"
#include "database/procedures/FixedAssets.h"
#include "dormo/access/GlobalSpecific.h"
#include "dormo/assets/FrSTOperacjaB.h"
#include "dormo/assets/SrodekTrwaly.h"
#include "dormo/bookkeeping/CompanyAddress.h"
#include "dormo/core/Data.h"
#include "dormo/core/Globals.h"
#include "dormo/core/ListReport.h"
#include "dormo/ledger/Links.h"
#include "dormo/periods/Informacja.h"
#include "dormo/periods/PeriodLocks.h"
#include "platform/base/MsgBox.h"
#include "platform/db/ADOConnection.h"
#include "platform/grid/NumberFormat.h"
#include "platform/grid/WFADODataSet.h"
#include "platform/grid/WFDBGrid.h"
#include "platform/reports/RowSource.h"
#include "platform/tools/ListaParametrow.h"
#include "platform/vcl/DisplayFormat.h"
#include "platform/vcl/Exception.h"

namespace {

const QString kMoveRight = QStringLiteral("KP.Fm.Op.EwST.WydUlepsz.PrzenWydDoOper");

QString Money(double value)
{
    return FormatNumber(value, QStringLiteral("#,##0.00"));
}

QDate RowDate(const QString& text)
{
    return QDate::fromString(text.trimmed().left(10), Qt::ISODate);
}

QDate MonthStart(const QDate& date)
{
    return QDate(date.year(), date.month(), 1);
}

// Draws the cell's text in the colour and leaves nothing for the grid to draw.
void DrawInColour(QString& text, const QRect& rect, QPainter& canvas, const QColor& colour)
{
    canvas.save();
    canvas.setPen(colour);
    canvas.drawText(rect.adjusted(3, 0, -3, 0), Qt::AlignLeft | Qt::AlignVCenter, text);
    canvas.restore();
    text.clear();
}

QLabel* Warning(QWidget* parent, const char* name, const QString& text)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    label->setStyleSheet(QStringLiteral("color: red"));
    label->hide();
    return label;
}

} // namespace

bool TFSrodekTrwaly::struckOff() const
{
    return EStatus->currentIndex() == 2;
}

void TFSrodekTrwaly::wireOperations()
{
    auto* page = static_cast<QVBoxLayout*>(TSOperacje->layout());
    auto* warnings = new QHBoxLayout;
    lbOperacjePRZED = Warning(TSOperacje, "lbOperacjePRZED", QStringLiteral("Operacje przed datą przyjęcia"));
    lbOperacjePO = Warning(TSOperacje, "lbOperacjePO", QStringLiteral("Operacje po dacie wykreślenia"));
    WFPlan = new QCheckBox(QStringLiteral("Pokaż tylko plan amortyzacji"), TSOperacje);
    WFPlan->setObjectName(QStringLiteral("WFPlan"));
    warnings->addWidget(lbOperacjePRZED);
    warnings->addWidget(lbOperacjePO);
    warnings->addStretch(1);
    warnings->addWidget(WFPlan);
    page->insertLayout(page->indexOf(FrSTOperacjaB), warnings);
    FrSTOperacjaB->DBGrid->SetCheckColumn(true);

    // The card decides before the frame's own add, edit and delete run.
    for (QPushButton* b : {FrSTOperacjaB->BInsert, FrSTOperacjaB->BUpdate, FrSTOperacjaB->BDel})
        disconnect(b, &QPushButton::clicked, FrSTOperacjaB, nullptr);
    disconnect(FrSTOperacjaB->DBGrid, &QAbstractItemView::doubleClicked, FrSTOperacjaB, nullptr);
    const auto handle = [this](QAbstractButton* b, void (TFSrodekTrwaly::*slot)()) {
        connect(b, &QAbstractButton::clicked, this, [this, slot] { RunHandler([this, slot] { (this->*slot)(); }); });
    };
    handle(FrSTOperacjaB->BInsert, &TFSrodekTrwaly::FrSTOperacjaBBInsertClick);
    handle(FrSTOperacjaB->BUpdate, &TFSrodekTrwaly::FrSTOperacjaBBUpdateClick);
    handle(FrSTOperacjaB->BDel, &TFSrodekTrwaly::FrSTOperacjaBBDelClick);
    handle(FrSTOperacjaB->WFButton1, &TFSrodekTrwaly::FrSTOperacjaBWFButton1Click);
    handle(WFPlan, &TFSrodekTrwaly::WFPlanClick);
    connect(FrSTOperacjaB->DBGrid, &QAbstractItemView::doubleClicked, this, [this] {
        if (FrSTOperacjaB->BUpdate->isEnabled())
            RunHandler([this] { FrSTOperacjaBBUpdateClick(); });
    });
    // Dates before the acceptance in red, months after the strike-off's in blue; then the frame's
    // own drawing of the kinds.
    FrSTOperacjaB->DBGrid->OnDrawCell = [this](TWFDBGrid&, int column, QString& text, const QRect& rect,
                                               QPainter& canvas) {
        if (column == 0) {
            const QDate date = RowDate(text);
            if (!date.isValid())
                return;
            if (date < EDataPrzyjecia->date()) {
                lbOperacjePRZED->show();
                DrawInColour(text, rect, canvas, Qt::red);
            } else if (struckOff() && MonthStart(date) > MonthStart(EDataWykreslenia->date())) {
                lbOperacjePO->show();
                DrawInColour(text, rect, canvas, Qt::blue);
            }
            return;
        }
        FrSTOperacjaB->DBGridDrawCell(column, text, rect, canvas);
    };
}

void TFSrodekTrwaly::setOperationParameters(bool edit)
{
    ListaParametrow.AddParametr(QStringLiteral("DataPrzyjecia"), EDataPrzyjecia->date());
    if (edit)
        ListaParametrow.AddParametr(QStringLiteral("MetodaAmortyzacji"), EMetodaAmortyzacji->currentIndex());
    ListaParametrow.AddParametr(QStringLiteral("WartoscNiematerialna"), ERodzaj->currentIndex() == 1);
    ListaParametrow.AddParametr(QStringLiteral("ID_SRODKA"), GetObjectID());
    IdSrodkaOperacji = GetObjectID();
}

void TFSrodekTrwaly::FrSTOperacjaBBInsertClick()
{
    if (struckOff()) {
        MsgBox(QStringLiteral("Środek został wykreślony.\nNie możesz wykonać na nim żadnych nowych operacji."),
               QStringLiteral("Informacja"), MB_OK | MB_ICONINFORMATION);
        return;
    }
    // What the form checks against is what the card shows.
    TSSrodekTrwalyHide();
    setOperationParameters(false);
    FrSTOperacjaB->BInsertClick();
    if (FrSTOperacjaB->Modified)
        operationsChanged();
}

void TFSrodekTrwaly::FrSTOperacjaBBUpdateClick()
{
    if (!FrSTOperacjaB->DBGrid->HasRows())
        return;
    TSSrodekTrwalyHide();
    setOperationParameters(true);
    FrSTOperacjaB->BUpdateClick();
    if (FrSTOperacjaB->Modified)
        operationsChanged();
}

void TFSrodekTrwaly::FrSTOperacjaBBDelClick()
{
    if (!FrSTOperacjaB->DBGrid->HasRows())
        return;
    CheckGridRowsNotLocked(FrSTOperacjaB->DBGrid, QStringLiteral("DATA_OPERACJI"), QStringLiteral("KP_V_ST_OPERACJA_IDSRODKA"),
                           TAktualnaFirma::ID);
    const QVariantMap current{{QStringLiteral("id"), FrSTOperacjaB->DBGrid->CurrentKey()}};
    if (db()->Scalar(QStringLiteral("select RODZAJ from KP_ST_OPERACJA where ID = :id"), current).toInt() == 1) {
        MsgBoxAlert(QStringLiteral("Nie możesz usunąć operacji przyjęcia środka trwałego"));
        return;
    }
    const QStringList marked = FrSTOperacjaB->DBGrid->MarkedKeys();
    if (!marked.isEmpty()) {
        const int acceptance = IdOperacjiPrzyjeciaST(GetObjectID(), db());
        if (acceptance != 0 && marked.contains(QString::number(acceptance))) {
            MsgBoxAlert(QStringLiteral("Wśród zaznaczonych operacji jest operacja przyjęcia, która nie może być usunięta.\n"
                                       "Usuń zaznaczenie operacji przyjęcia i spróbuj ponownie."));
            return;
        }
    }
    FrSTOperacjaB->BDelClick();
    if (FrSTOperacjaB->Modified) {
        operationsChanged();
        DBGWydatkiSTReload();
    }
}

void TFSrodekTrwaly::operationsChanged()
{
    recalculate();
    FrSTOperacjaB->Refresh();
    markOutOfLife();
    PokazPodsumowanie();
}

void TFSrodekTrwaly::recalculate()
{
    dormo::database::KP_STObliczWartosci(*db(), GetObjectID());
    const QVariant lowest = db()->Scalar(QStringLiteral("select min(SALDO) from KP_ST_OPERACJA where ID_SRODKA = :id"),
                                         {{QStringLiteral("id"), GetObjectID()}});
    if (!lowest.isNull() && lowest.toDouble() < -0.005)
        MsgBoxAlert(QStringLiteral("W wyniku przeprowadzonych operacji powstało ujemne saldo.\nWygeneruj nowy plan "
                                   "amortyzacyjny."));
    refreshLimit(DanePrzyjeciaST.DataPrzyjecia);
}

void TFSrodekTrwaly::markOutOfLife()
{
    const QString acceptance = EDataPrzyjecia->date().toString(Qt::ISODate);
    const QVariantMap before{{QStringLiteral("id"), GetObjectID()}, {QStringLiteral("data"), acceptance}};
    lbOperacjePRZED->setVisible(
        db()->Scalar(QStringLiteral("select count(*) from KP_ST_OPERACJA where ID_SRODKA = :id and DATA_OPERACJI < :data"),
                     before)
            .toInt() > 0);
    lbWydatkiPRZED->setVisible(
        db()->Scalar(QStringLiteral("select count(*) from KP_ST_WYDATEK where ID_SRODKA = :id and DATA_WYDATKU < :data"),
                     before)
            .toInt() > 0);
    if (!struckOff()) {
        lbOperacjePO->hide();
        lbWydatkiPO->hide();
        return;
    }
    // Rows of a later month than the strike-off's (operations), or of a later day (expenditures).
    const QDate strikeOff = EDataWykreslenia->date();
    const QVariantMap after{{QStringLiteral("id"), GetObjectID()},
                            {QStringLiteral("data"), MonthStart(strikeOff).addMonths(1).toString(Qt::ISODate)}};
    lbOperacjePO->setVisible(
        db()->Scalar(QStringLiteral("select count(*) from KP_ST_OPERACJA where ID_SRODKA = :id and DATA_OPERACJI >= :data"),
                     after)
            .toInt() > 0);
    lbWydatkiPO->setVisible(
        db()->Scalar(QStringLiteral("select count(*) from KP_ST_WYDATEK where ID_SRODKA = :id and DATA_WYDATKU > :data"),
                     {{QStringLiteral("id"), GetObjectID()}, {QStringLiteral("data"), strikeOff.toString(Qt::ISODate)}})
            .toInt() > 0);
}

void TFSrodekTrwaly::TSOperacjeShow()
{
    markOutOfLife();
    PokazPodsumowanie();
}

void TFSrodekTrwaly::WFPlanClick()
{
    FrSTOperacjaB->ShowPlanOnly(WFPlan->isChecked());
    markOutOfLife();
}

void TFSrodekTrwaly::FrSTOperacjaBWFButton1Click()
{
    if (!CheckAccess(QStringLiteral("KP.Rap.ST.PA"), true, 0))
        return;
    QString title = (WFPlan->isChecked() ? QStringLiteral("Plan amortyzacyjny ") : QStringLiteral("Operacje ")) +
                    (ERodzaj->currentIndex() == 1 ? QStringLiteral("wartości niematerialnej lub prawnej")
                                                  : QStringLiteral("środka trwałego"));
    const int choice = PokazInformacje(QStringLiteral("Decyzja"), QStringLiteral("Wydruk: ") + title,
                                       QStringLiteral("Wybierz okres, który ma być drukowany"), QString(),
                                       QStringLiteral("&Anuluj"), QStringLiteral("&Tylko bieżący rok"),
                                       QStringLiteral("&Całość"), QString(), 2);
    if (choice != 1 && choice != 6)
        return;
    const int year = MiesiacAktualny.Rok;
    title += choice == 1 ? QStringLiteral(" (pozycje za rok %1).").arg(year) : QStringLiteral(" (wszystkie pozycje).");
    const Dormos::TAdresFirmy address = Dormos::AdresFirmy(*db(), TAktualnaFirma::ID, DataMiesiacaAktualnego.Date());
    ReportRecord record = NewReportRecord();
    record[PlanSlotCompany] = TAktualnaFirma::ID;
    record[PlanSlotYear] = year;
    record[PlanSlotCompanyName] =
        db()->Scalar(QStringLiteral("select NAZWA_PELNA from FIRMA where ID_FIRMY = :id"), {{QStringLiteral("id"), TAktualnaFirma::ID}});
    record[PlanSlotStreet] = address.Ulica;
    record[PlanSlotCity] = (address.KodPocztowy + QLatin1Char(' ') + address.Miejscowosc).trimmed();
    record[PlanSlotOnlyPlan] = WFPlan->isChecked();
    record[PlanSlotAsset] = GetObjectID();
    record[PlanSlotAssetName] = ENazwa->text();
    record[PlanSlotInventory] = ENrInwentarzowy->text();
    record[PlanSlotTitle] = title;
    record[PlanSlotFrom2007] = DanePrzyjeciaST.DataPrzyjecia.Date() >= QDate(2007, 1, 1);
    record[PlanSlotOnlyYear] = choice == 1 ? year : 0;
    // The card's rows not yet committed are printed as it shows them.
    DataM->RunReport(QString::fromLatin1(PlanReportName), 0, record, true, db());
}

void RegisterAssetPlanReport()
{
    const auto rows = [](TADOConnection* connection, const ReportRecord& record) -> std::unique_ptr<ReportRowSource> {
        if (!connection)
            throw Exception(QStringLiteral("Brak połączenia z bazą danych."));
        QString sql = QStringLiteral("select DATA_OPERACJI, RODZAJ, WARTOSC_OPERACJI, wartosc_umorzenia, SALDO, "
                                     "WARTOSC_POCZATKOWA, NR_DOWODU, OPIS, KWOTA_DW from KP_ST_OPERACJA where ID_SRODKA = "
                                     ":srodek");
        QVariantMap params{{QStringLiteral("srodek"), record.value(TFSrodekTrwaly::PlanSlotAsset)}};
        if (record.value(TFSrodekTrwaly::PlanSlotOnlyPlan).toBool())
            sql += QStringLiteral(" and RODZAJ in (6, 4, 3)");
        if (const int year = record.value(TFSrodekTrwaly::PlanSlotOnlyYear).toInt(); year > 0) {
            sql += QStringLiteral(" and DATA_OPERACJI >= :od and DATA_OPERACJI <= :do");
            params.insert(QStringLiteral("od"), QDate(year, 1, 1).toString(Qt::ISODate));
            params.insert(QStringLiteral("do"), QDate(year, 12, 31).toString(Qt::ISODate));
        }
        sql += QStringLiteral(" order by DATA_OPERACJI, ID");
        const QList<ReportColumn> columns = {
            {QStringLiteral("Data"), ReportColumnType::Text, 0},
            {QStringLiteral("Rodzaj"), ReportColumnType::Text, 0},
            {QStringLiteral("Wartość operacji"), ReportColumnType::Number, 0},
            {QStringLiteral("Wartość umorzenia"), ReportColumnType::Number, 0},
            {QStringLiteral("Saldo"), ReportColumnType::Number, 0},
            {QStringLiteral("Wartość początkowa"), ReportColumnType::Number, 0},
            {QStringLiteral("Nr dowodu"), ReportColumnType::Text, 0},
            {QStringLiteral("Opis"), ReportColumnType::Text, 0},
            {QStringLiteral("Kwota DW"), ReportColumnType::Number, 0}};
        QList<QVariantList> list;
        for (auto r = connection->Query(sql, params); r && !r->AtEnd(); r->Next())
            list << QVariantList{DisplayDate(RowDate(r->Value(0).toString())), STOperationKindName(r->Value(1).toInt()),
                                 r->Value(2).toDouble(), r->Value(3).toDouble(), r->Value(4).toDouble(),
                                 r->Value(5).toDouble(), r->Value(6).toString(), r->Value(7).toString(),
                                 r->Value(8).toDouble()};
        return std::make_unique<ListRowSource>(columns, list);
    };
    const auto title = [](const ReportRecord& record) -> QVariantList {
        return {record.value(TFSrodekTrwaly::PlanSlotTitle).toString() + QStringLiteral(": ") +
                    record.value(TFSrodekTrwaly::PlanSlotAssetName).toString() + QStringLiteral(", nr inwentarzowy ") +
                    record.value(TFSrodekTrwaly::PlanSlotInventory).toString(),
                record.value(TFSrodekTrwaly::PlanSlotCompanyName).toString() + QStringLiteral(", ") +
                    record.value(TFSrodekTrwaly::PlanSlotStreet).toString() + QStringLiteral(", ") +
                    record.value(TFSrodekTrwaly::PlanSlotCity).toString()};
    };
    RegisterReportPlugin(QString::fromLatin1(TFSrodekTrwaly::PlanReportName), ListReport(rows, title));
}

// ---- the expenditures page -------------------------------------------------------------------

void TFSrodekTrwaly::buildExpendituresPage()
{
    auto* page = new QVBoxLayout(TabWydatki);
    auto* header = new QLabel(QStringLiteral("Wydatki na ulepszenie"), TabWydatki);
    QFont bold = header->font();
    bold.setBold(true);
    header->setFont(bold);
    page->addWidget(header);
    lbWydatki = new QLabel(TabWydatki);
    lbWydatki->setObjectName(QStringLiteral("lbWydatki"));
    lbWydatki->setWordWrap(true);
    page->addWidget(lbWydatki);
    auto* warnings = new QHBoxLayout;
    lbWydatkiPRZED = Warning(TabWydatki, "lbWydatkiPRZED", QStringLiteral("Wydatki przed datą przyjęcia"));
    lbWydatkiPO = Warning(TabWydatki, "lbWydatkiPO", QStringLiteral("Wydatki po dacie wykreślenia"));
    warnings->addWidget(lbWydatkiPRZED);
    warnings->addWidget(lbWydatkiPO);
    warnings->addStretch(1);
    page->addLayout(warnings);
    DSWydatkiST = new TWFADODataSet(this);
    DSWydatkiST->SqlSource = QStringLiteral(
        "select ID,ID_SRODKA,ID_ZAPISU,DATA_WYDATKU,NR_DOKUMENTU,KWOTA,OPIS,ID_GRUPY_OPERACJI  from KP_ST_WYDATEK");
    DSWydatkiST->SqlOrder = QStringLiteral("DATA_WYDATKU");
    DSWydatkiST->SqlMainID = QStringLiteral("ID");
    DSWydatkiST->SqlMainFilter = QStringLiteral("ID_SRODKA = :srodek");
    DSWydatkiST->SetParam(QStringLiteral("srodek"), 0);
    DBGWydatkiST = new TWFDBGrid(TabWydatki);
    DBGWydatkiST->setObjectName(QStringLiteral("DBGWydatkiST"));
    DBGWydatkiST->SetDataSet(DSWydatkiST);
    DBGWydatkiST->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGWydatkiST->SetCheckColumn(true);
    using dormo::db::ColumnKind;
    DBGWydatkiST->AddCol(QStringLiteral("DATA_WYDATKU"), QStringLiteral("Data wydatku"), 90, ColumnKind::Date);
    DBGWydatkiST->AddCol(QStringLiteral("NR_DOKUMENTU"), QStringLiteral("Nr dokumentu"), 120);
    DBGWydatkiST->AddCol(QStringLiteral("KWOTA"), QStringLiteral("Kwota"), 100, ColumnKind::Number);
    DBGWydatkiST->SetColumnFormat(QStringLiteral("KWOTA"), QStringLiteral("#,##0.00"));
    DBGWydatkiST->AddCol(QStringLiteral("OPIS"), QStringLiteral("Opis"), 200);
    DBGWydatkiST->AddCol(QStringLiteral("ID_GRUPY_OPERACJI"), QStringLiteral("Grupa wydatków"), 90, ColumnKind::Integer);
    DBGWydatkiST->OnDrawCell = [this](TWFDBGrid&, int column, QString& text, const QRect& rect, QPainter& canvas) {
        if (column == 4 && text.trimmed() == u"0") {
            text.clear();
            return;
        }
        if (column != 0)
            return;
        const QDate date = RowDate(text);
        if (!date.isValid())
            return;
        if (date < EDataPrzyjecia->date()) {
            lbWydatkiPRZED->show();
            DrawInColour(text, rect, canvas, Qt::red);
        } else if (struckOff() && date > EDataWykreslenia->date()) {
            lbWydatkiPO->show();
            DrawInColour(text, rect, canvas, Qt::blue);
        }
    };
    page->addWidget(DBGWydatkiST, 1);
    auto* buttons = new QHBoxLayout;
    const auto button = [this](const char* name, const QString& caption) {
        auto* b = new QPushButton(caption, TabWydatki);
        b->setObjectName(QLatin1String(name));
        return b;
    };
    BWydatkiInsert = button("BWydatkiInsert", QStringLiteral("&Dodaj"));
    BWydatkiUpdate = button("BWydatkiUpdate", QStringLiteral("&Popraw"));
    BWydatkiUsun = button("BWydatkiUsun", QStringLiteral("&Usuń"));
    BWydatkiDoOperacji = button("BWydatkiDoOperacji", QStringLiteral("Przenieś &wydatki do operacji"));
    BWydatkiDoOperacji->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_W));
    for (QPushButton* b : {BWydatkiInsert, BWydatkiUpdate, BWydatkiUsun}) buttons->addWidget(b);
    buttons->addStretch(1);
    buttons->addWidget(BWydatkiDoOperacji);
    page->addLayout(buttons);
    BindListKeys(TabWydatki, {{Qt::Key_Insert, BWydatkiInsert}, {Qt::Key_F2, BWydatkiUpdate}, {Qt::Key_Delete, BWydatkiUsun}});
    EnableWithRows(DBGWydatkiST, {BWydatkiUpdate, BWydatkiUsun});
    BWydatkiDoOperacji->setEnabled(false);
    const auto handle = [this](QAbstractButton* b, void (TFSrodekTrwaly::*slot)()) {
        connect(b, &QAbstractButton::clicked, this, [this, slot] { RunHandler([this, slot] { (this->*slot)(); }); });
    };
    handle(BWydatkiInsert, &TFSrodekTrwaly::BWydatkiInsertClick);
    handle(BWydatkiUpdate, &TFSrodekTrwaly::BWydatkiUpdateClick);
    handle(BWydatkiUsun, &TFSrodekTrwaly::BWydatkiUsunClick);
    handle(BWydatkiDoOperacji, &TFSrodekTrwaly::BWydatkiDoOperacjiClick);
    connect(DBGWydatkiST, &QAbstractItemView::doubleClicked, this, [this] {
        if (BWydatkiUpdate->isEnabled())
            RunHandler([this] { BWydatkiUpdateClick(); });
    });
}

void TFSrodekTrwaly::readThreshold(bool tell)
{
    // Read as money: a threshold of 10 000,00 compares exactly with a sum of 10 000,00.
    m_prog = db()->Scalar(QStringLiteral("select WARTOSC from KP_ST_WARTOSC where ROK <= :rok order by ROK desc limit 1"),
                          {{QStringLiteral("rok"), int(MiesiacAktualny.Rok)}})
                 .toDouble();
    if (m_prog != 0.0) {
        lbWydatki->setText(QStringLiteral("Wpisywać należy TYLKO wydatki związane ze środkiem trwałym,których suma po "
                                          "przekroczeniu\n") +
                           Money(m_prog) + QStringLiteral(" PLN (dla bieżącego roku) może stanowić ulepszenie środka "
                                                          "trwałego"));
        return;
    }
    const QString text = QStringLiteral("Dla bieżącego roku nie zdefiniowano progu wydatków,których suma może stanowić "
                                        "ulepszenie środka trwałego!");
    lbWydatki->setText(text);
    if (tell)
        MsgBox(text, QStringLiteral("Informacja"), MB_OK | MB_ICONINFORMATION);
}

void TFSrodekTrwaly::computeOverThreshold()
{
    // Without a threshold for the year nothing is above it.
    m_nadProgiem = struckOff() || m_prog == 0.0 ? 0.0
                               : dormo::database::KP_STPrzeniesWydatkiDoOperacji(*db(), GetObjectID(), MiesiacAktualny.Rok,
                                                                                 m_prog, 0);
    BWydatkiDoOperacji->setEnabled(m_nadProgiem != 0.0);
}

void TFSrodekTrwaly::DBGWydatkiSTReload()
{
    DSWydatkiST->SetConnection(db());
    DSWydatkiST->SetParam(QStringLiteral("srodek"), GetObjectID());
    if (DBGWydatkiST->Initialized())
        DBGWydatkiST->RefreshIt();
    else
        DBGWydatkiST->Init();
    Q_EMIT(DBGWydatkiST->HasRows() ? DBGWydatkiST->HaveRows() : DBGWydatkiST->DontHaveRows());
    markOutOfLife();
    computeOverThreshold();
}

void TFSrodekTrwaly::TabWydatkiShow()
{
    DBGWydatkiSTReload();
}

void TFSrodekTrwaly::TabWydatkiHide()
{
    offerExpenditureMove(OfferFrom::LeavingPage);
}

void TFSrodekTrwaly::offerExpenditureMove(OfferFrom from)
{
    if (from == OfferFrom::LeavingPage && m_wydatkiZaproponowane)
        return;
    const bool right = CheckAccess(kMoveRight, from == OfferFrom::Button, 0);
    if (!right && from != OfferFrom::Ok)
        return;
    if (!BWydatkiDoOperacji->isEnabled() || m_nadProgiem == 0.0)
        return;
    if (!right) {
        MsgBoxAlert(QStringLiteral("Suma wydatków na środek trwały (") + Money(m_nadProgiem) +
                    QStringLiteral("zł) przekroczyła w bieżącym roku kwotę ") + Money(m_prog) +
                    QStringLiteral("\nale nie zostanie wprowadzona do Operacji jako modernizacja środka trwałego, gdyż brak "
                                   "jest uprawnień do wykonania tej operacji"));
        return;
    }
    m_wydatkiZaproponowane = true;
    if (MsgBox(QStringLiteral("Suma wydatków na środek trwały (") + Money(m_nadProgiem) +
                   QStringLiteral("zł) przekroczyła w bieżącym roku kwotę ") + Money(m_prog) +
                   QStringLiteral("\nCzy wprowadzić tę kwotę do Operacji jako modernizację środka trwałego?"),
               QStringLiteral("Pytanie"), MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    dormo::database::KP_STPrzeniesWydatkiDoOperacji(*db(), GetObjectID(), MiesiacAktualny.Rok, m_prog, 1);
    DBGWydatkiSTReload();
    operationsChanged();
    if (MsgBox(QStringLiteral("Czy utworzyć nowy plan amortyzacyjny?"), QStringLiteral("Pytanie"),
               MB_YESNO | MB_ICONQUESTION) == IDYES)
        FrSTOperacjaBBPlanClick();
}

void TFSrodekTrwaly::BWydatkiDoOperacjiClick()
{
    offerExpenditureMove(OfferFrom::Button);
}

void TFSrodekTrwaly::BWydatkiInsertClick()
{
    ListaParametrow.AddParametr(QStringLiteral("ID_SRODKA"), GetObjectID());
    ListaParametrow.AddParametr(QStringLiteral("NazwaSrodka"), ENazwa->text());
    ListaParametrow.AddParametr(QStringLiteral("DataPrzyjecia"), EDataPrzyjecia->date());
    if (struckOff())
        ListaParametrow.AddParametr(QStringLiteral("DataSkreslenia"), EDataWykreslenia->date());
    DataM->InsertRecord(AssetKinds::Wydatek, DBGWydatkiST, TargetCommand, false, false);
    DBGWydatkiSTReload();
}

void TFSrodekTrwaly::BWydatkiUpdateClick()
{
    if (!DBGWydatkiST->HasRows())
        return;
    const QVariantMap current{{QStringLiteral("id"), DBGWydatkiST->CurrentKey()}};
    if (db()->Scalar(QStringLiteral("select ID_GRUPY_OPERACJI from KP_ST_WYDATEK where ID = :id"), current).toInt() != 0 &&
        MsgBox(QStringLiteral("Ten wydatek został uwzględniony w operacjach modernizacji środka trwałego.\nZmiana daty "
                              "wpisu lub kwoty spowoduje, że plan amortyzacji może nie być aktualny.\nCzy na pewno dokonać "
                              "poprawek?"),
               QStringLiteral("Pytanie"), MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    ListaParametrow.AddParametr(QStringLiteral("ID_SRODKA"), GetObjectID());
    ListaParametrow.AddParametr(QStringLiteral("NazwaSrodka"), ENazwa->text());
    ListaParametrow.AddParametr(QStringLiteral("DataPrzyjecia"), EDataPrzyjecia->date());
    if (struckOff())
        ListaParametrow.AddParametr(QStringLiteral("DataSkreslenia"), EDataWykreslenia->date());
    DataM->UpdateRecord(AssetKinds::Wydatek, DBGWydatkiST, TargetCommand, false, DBGWydatkiST->CurrentKey().toString(),
                        false, 0);
    DBGWydatkiSTReload();
}

void TFSrodekTrwaly::BWydatkiUsunClick()
{
    if (!DBGWydatkiST->HasRows())
        return;
    CheckGridRowsNotLocked(DBGWydatkiST, QStringLiteral("DATA_WYDATKU"), QStringLiteral("KP_V_ST_WYDATEK_IDSRODKA"),
                           TAktualnaFirma::ID);
    const dormo::db::Recordset row =
        db()->Query(QStringLiteral("select ID_ZAPISU, ID_GRUPY_OPERACJI from KP_ST_WYDATEK where ID = :id"),
                    {{QStringLiteral("id"), DBGWydatkiST->CurrentKey()}});
    if (!row || row->AtEnd())
        return;
    const int entry = row->Value(0).toInt();
    if (entry != 0 && Dormos::CzyDokumentMa(2, entry, db()) != 0) {
        MsgBoxAlert(QStringLiteral("Ten wydatek jest w trakcie rozliczania i nie można go usunąć."));
        return;
    }
    if (row->Value(1).toInt() != 0)
        MsgBoxAlert(QStringLiteral("Ten wydatek został uwzględniony w operacjach modernizacji środka trwałego.\nJego "
                                   "usunięcie spowoduje, że plan amortyzacji nie będzie aktualny"));
    DataM->DeleteRecord(AssetKinds::Wydatek, DBGWydatkiST, TargetCommand, false);
    DBGWydatkiSTReload();
}

// ---- the amounts not counted as costs ------------------------------------------------------------

void TFSrodekTrwaly::buildAmountsPage()
{
    auto* page = new QVBoxLayout(tsKwotyNiepodlegajace);
    const char* texts[] = {
        "Na liście Kwoty niepodlegające zaliczeniu w koszty należy umieszczać kwoty niestanowiące kosztów podatkowych "
        "(dotacje, limity amortyzacji samochodów osobowych).",
        "Będą one miały wpływ na naliczoną w Dowodzie Wewnętrznym okresową amortyzację podatkową (stanowiącą koszty "
        "uzyskania przychodów):",
        "- Pozycje z zaznaczoną opcją DOTACJA będą narastająco wpływały na ograniczenie kwot naliczonych podatkowych "
        "odpisów amortyzacyjnych (w odpowiednich okresach);",
        "- Pozycje z niezaznaczoną opcją DOTACJA nie będą sumowane, w każdym okresie inna kwota będzie ograniczała "
        "podatkowy odpis amortyzacyjny. Jako okres należy rozumieć czas pomiędzy datami początkowymi kolejnych kwot "
        "nieoznaczonych, jako DOTACJA;",
        "Uwaga:",
        "w sytuacji, kiedy w jakimś okresie obowiązywał limit podatkowych odpisów amortyzacyjnych a w następnym okresie "
        "limit dla tego środka trwałego nie występuje, na liście Kwoty niepodlegające zaliczeniu w koszty należy dodać "
        "nową pozycję, z kwotą równą zeru."};
    for (const char* text : texts) {
        auto* label = new QLabel(QString::fromUtf8(text), tsKwotyNiepodlegajace);
        label->setWordWrap(true);
        page->addWidget(label);
    }
    DSDotacje = new TWFADODataSet(this);
    DSDotacje->SqlSource = QStringLiteral("select ID,ID_Srodka,DataDotacji,Kwota,Opis,Typ, Dotacja from KP_ST_DOTACJE");
    DSDotacje->SqlOrder = QStringLiteral("DataDotacji");
    DSDotacje->SqlMainID = QStringLiteral("ID");
    DSDotacje->SqlMainFilter = QStringLiteral("ID_Srodka = :srodek");
    DSDotacje->SetParam(QStringLiteral("srodek"), 0);
    DBGDotacje = new TWFDBGrid(tsKwotyNiepodlegajace);
    DBGDotacje->setObjectName(QStringLiteral("DBGDotacje"));
    DBGDotacje->SetDataSet(DSDotacje);
    DBGDotacje->setSelectionBehavior(QAbstractItemView::SelectRows);
    using dormo::db::ColumnKind;
    DBGDotacje->AddCol(QStringLiteral("DataDotacji"), QStringLiteral("Data "), 90, ColumnKind::Date);
    DBGDotacje->AddCol(QStringLiteral("Kwota"), QStringLiteral("Kwota"), 100, ColumnKind::Number);
    DBGDotacje->SetColumnFormat(QStringLiteral("Kwota"), QStringLiteral("#,##0.00"));
    DBGDotacje->AddCol(QStringLiteral("Dotacja"), QStringLiteral("Dotacja"), 60, ColumnKind::Integer);
    DBGDotacje->AddCol(QStringLiteral("Opis"), QStringLiteral("Opis"), 250);
    DBGDotacje->OnDrawCell = [](TWFDBGrid&, int column, QString& text, const QRect&, QPainter&) {
        if (column == 2)
            text = text.trimmed() == u"0" || text.trimmed().isEmpty() ? QStringLiteral("\u2610") : QStringLiteral("\u2611");
    };
    page->addWidget(DBGDotacje, 1);
    auto* buttons = new QHBoxLayout;
    const auto button = [this](const char* name, const QString& caption) {
        auto* b = new QPushButton(caption, tsKwotyNiepodlegajace);
        b->setObjectName(QLatin1String(name));
        return b;
    };
    BDotacjeInsert = button("BDotacjeInsert", QStringLiteral("&Dodaj"));
    BDotacjeUpdate = button("BDotacjeUpdate", QStringLiteral("&Popraw"));
    BDotacjeDelete = button("BDotacjeDelete", QStringLiteral("&Usuń"));
    for (QPushButton* b : {BDotacjeInsert, BDotacjeUpdate, BDotacjeDelete}) buttons->addWidget(b);
    buttons->addStretch(1);
    page->addLayout(buttons);
    BindListKeys(tsKwotyNiepodlegajace,
                 {{Qt::Key_Insert, BDotacjeInsert}, {Qt::Key_F2, BDotacjeUpdate}, {Qt::Key_Delete, BDotacjeDelete}});
    EnableWithRows(DBGDotacje, {BDotacjeUpdate, BDotacjeDelete});
    const auto handle = [this](QAbstractButton* b, void (TFSrodekTrwaly::*slot)()) {
        connect(b, &QAbstractButton::clicked, this, [this, slot] { RunHandler([this, slot] { (this->*slot)(); }); });
    };
    handle(BDotacjeInsert, &TFSrodekTrwaly::BDotacjeInsertClick);
    handle(BDotacjeUpdate, &TFSrodekTrwaly::BDotacjeUpdateClick);
    handle(BDotacjeDelete, &TFSrodekTrwaly::BDotacjeDeleteClick);
    connect(DBGDotacje, &QAbstractItemView::doubleClicked, this, [this] {
        if (BDotacjeUpdate->isEnabled())
            RunHandler([this] { BDotacjeUpdateClick(); });
    });
}

void TFSrodekTrwaly::DBGDotacjeReload()
{
    DSDotacje->SetConnection(db());
    DSDotacje->SetParam(QStringLiteral("srodek"), GetObjectID());
    if (DBGDotacje->Initialized())
        DBGDotacje->RefreshIt();
    else
        DBGDotacje->Init();
    Q_EMIT(DBGDotacje->HasRows() ? DBGDotacje->HaveRows() : DBGDotacje->DontHaveRows());
}

void TFSrodekTrwaly::setAmountParameters()
{
    ListaParametrow.AddParametr(QStringLiteral("ID_SRODKA"), GetObjectID());
    ListaParametrow.AddParametr(QStringLiteral("NazwaSrodka"), ENazwa->text());
    ListaParametrow.AddParametr(QStringLiteral("DataPrzyjecia"), EDataPrzyjecia->date());
    // The subsidies are capped by the acceptance value, the same for a new row and an edited one.
    ListaParametrow.AddParametr(QStringLiteral("WartoscPrzyjecia"),
                                db()->Scalar(QStringLiteral("select WARTOSC_PRZYJECIA from KP_SRODEK_TRWALY where ID = :id"),
                                             {{QStringLiteral("id"), GetObjectID()}})
                                    .toDouble());
    if (struckOff())
        ListaParametrow.AddParametr(QStringLiteral("DataSkreslenia"), EDataWykreslenia->date());
}

void TFSrodekTrwaly::BDotacjeInsertClick()
{
    setAmountParameters();
    DataM->InsertRecord(AssetKinds::Dotacje, DBGDotacje, TargetCommand, false, false);
    DBGDotacjeReload();
}

void TFSrodekTrwaly::BDotacjeUpdateClick()
{
    if (!DBGDotacje->HasRows())
        return;
    const TDateTime from(RowDate(DBGDotacje->CurrentValue(QStringLiteral("DataDotacji")).toString()));
    if (IstniejaOdpisyOdDaty(GetObjectID(), from, db()) &&
        MsgBox(QStringLiteral("Edycja pozycji z datą wcześniejszą, niż ostatnia zaksięgowana rata amortyzacji\nmoże "
                              "spowodować, że odpisy naliczane będą nieprawidłowo.\nCzy chcesz edytować ten zapis?"),
               QStringLiteral("Pytanie"), MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    setAmountParameters();
    DataM->UpdateRecord(AssetKinds::Dotacje, DBGDotacje, TargetCommand, false, DBGDotacje->CurrentKey().toString(), false,
                        0);
    DBGDotacjeReload();
}

void TFSrodekTrwaly::BDotacjeDeleteClick()
{
    if (!DBGDotacje->HasRows())
        return;
    const TDateTime from(RowDate(DBGDotacje->CurrentValue(QStringLiteral("DataDotacji")).toString()));
    if (IstniejaOdpisyOdDaty(GetObjectID(), from, db()) &&
        MsgBox(QStringLiteral("Usunięcie pozycji z datą wcześniejszą, niż ostatnia zaksięgowana rata amortyzacji\nmoże "
                              "spowodować, że odpisy naliczane będą nieprawidłowo.\nCzy chcesz usunąć ten zapis?"),
               QStringLiteral("Pytanie"), MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    DataM->DeleteRecord(AssetKinds::Dotacje, DBGDotacje, TargetCommand, false);
    DBGDotacjeReload();
}

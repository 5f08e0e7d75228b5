#include "dormo/assets/WyposazenieB.h"

#include <QDate>
#include <QPointer>
#include <QPushButton>

#include "dormo/access/GlobalSpecific.h"
#include "dormo/assets/Wyposazenie.h"
#include "dormo/bookkeeping/CompanyAddress.h"
#include "dormo/core/Browsers.h"
#include "dormo/core/Data.h"
#include "dormo/core/Globals.h"
#include "dormo/core/ListReport.h"
#include "dormo/filters/AssetFilters.h"
#include "dormo/filters/GenericFilters.h"
#include "dormo/framework/EditFormRunner.h"
#include "dormo/periods/PeriodLocks.h"
#include "platform/db/ADOConnection.h"
#include "platform/grid/WFADODataSet.h"
#include "platform/grid/WFDBGrid.h"
#include "platform/reports/RowSource.h"
#include "platform/vcl/DisplayFormat.h"
#include "platform/vcl/Exception.h"

using dormo::db::ColumnKind;

namespace {

// Positions of the printout's parameter array.
enum Slot
{
    Company = 0,
    Year = 1,
    Month = 2,
    FullName = 3,
    Address = 4,
    RecordKind = 5,
    Nip = 6,
    ListQuery = 7, // the list's condition and the values it binds
    FilterText = 8,
};

QPointer<TFWyposazenie> FWyposazenie;

QDate storedDate(const QVariant& value)
{
    return QDate::fromString(value.toString().left(10), Qt::ISODate);
}

std::unique_ptr<ReportRowSource> equipmentRows(TADOConnection* connection, const ReportRecord& record)
{
    if (!connection)
        throw Exception(QStringLiteral("Brak połączenia z bazą danych."));
    const QVariantMap query = record.value(ListQuery).toMap();
    const QString condition = query.value(QStringLiteral("Warunek")).toString().trimmed();
    // The condition is the list's own; nothing else is run.
    if (!condition.isEmpty() && !condition.startsWith(QStringLiteral("where "), Qt::CaseInsensitive))
        throw Exception(QStringLiteral("Nieprawidłowy warunek wydruku."));
    const QString sql = QStringLiteral("select Data_Nabycia, NR_DOKUMENTU, Nazwa, Cena, NR_ZAPISU_KSIEGI, Data_Likwidacji, "
                                       "Przyczyna_likwidacji from (") +
                        QLatin1String(TFWyposazenieB::ListSource) + QStringLiteral(") q ") + condition +
                        QStringLiteral(" order by Data_Nabycia, ID");
    const QString position = TFWyposazenie::PozycjaCaption(record.value(RecordKind).toInt());
    const QList<ReportColumn> columns = {{QStringLiteral("Lp."), ReportColumnType::Integer, 0},
                                         {QStringLiteral("Data nabycia"), ReportColumnType::Text, 0},
                                         {QStringLiteral("Nr dokumentu"), ReportColumnType::Text, 0},
                                         {QStringLiteral("Nazwa"), ReportColumnType::Text, 0},
                                         {QStringLiteral("Cena"), ReportColumnType::Number, 0},
                                         {position, ReportColumnType::Text, 0},
                                         {QStringLiteral("Data likwidacji"), ReportColumnType::Text, 0},
                                         {QStringLiteral("Przyczyna likwidacji"), ReportColumnType::Text, 0}};
    QList<QVariantList> rows;
    int number = 0;
    for (auto r = connection->Query(sql, query.value(QStringLiteral("Wartosci")).toMap()); r && !r->AtEnd(); r->Next()) {
        const QDate liquidated = storedDate(r->Value(5));
        rows << QVariantList{++number,
                             DisplayDate(storedDate(r->Value(0))),
                             r->Value(1).toString(),
                             r->Value(2).toString(),
                             r->Value(3).toDouble(),
                             r->Value(4).toInt() != 0 ? r->Value(4).toString() : QString(),
                             liquidated.isValid() ? DisplayDate(liquidated) : QString(),
                             r->Value(6).toString()};
    }
    return std::make_unique<ListRowSource>(columns, rows);
}

QVariantList equipmentTitle(const ReportRecord& record)
{
    QString title = QStringLiteral("Ewidencja wyposażenia - ") + record.value(FullName).toString();
    if (!record.value(Address).toString().isEmpty())
        title += QStringLiteral(", ") + record.value(Address).toString();
    if (!record.value(Nip).toString().isEmpty())
        title += QStringLiteral(", NIP ") + record.value(Nip).toString();
    const QString filter = record.value(FilterText).toString().trimmed();
    if (!filter.isEmpty())
        title += QStringLiteral(" (") + filter + u')';
    return {title};
}

} // namespace

TFWyposazenieB::TFWyposazenieB(QWidget* owner)
    : TFBrowserTree(owner)
{
    setObjectName(QStringLiteral("FWyposazenieNB"));
    // The filters first: the caption creates the list, and with it the menu of its filters.
    auto* bought = new TFCOkresy(this, QStringLiteral("data_nabycia"), QStringLiteral("Data nabycia"), 605);
    bought->ListKind = Kind;
    auto* liquidated = new TFCOkresy(this, QStringLiteral("data_likwidacji"), QStringLiteral("Data likwidacji"), 606);
    liquidated->ListKind = Kind;
    FilterComponents.append(bought);
    FilterComponents.append(liquidated);
    FilterComponents.append(new TFCWUzyciu(this, QStringLiteral("W użyciu "), 701));
    SetCaption(QStringLiteral("Wyposażenie"));
    LBig->setText(QStringLiteral("Wyposażenie"));
    BrowseDataSet->SqlSource = QString::fromLatin1(ListSource);
    BrowseDataSet->SqlMainFilter = QStringLiteral("ID_FIRMY = :wypFirma");
    BrowseDataSet->SqlOrder = QStringLiteral("Data_Nabycia");
    BrowseDataSet->SqlMainID = QStringLiteral("ID");
    BrowseDataSet->SetParam(QStringLiteral("wypFirma"), TAktualnaFirma::ID);
    SetKind(Kind);
    YearColumn = QStringLiteral("data_nabycia");
    BRokFiltruj->show();
    BRokFiltruj->setToolTip(QStringLiteral("Pokaż tylko używane w aktualnym roku   <F9>"));
    BDrukuj->show();
    LDrukujShortcut->show();

    DBGrid->AddCol(QStringLiteral("Data_Nabycia"), QStringLiteral("Data nabycia"), 90, ColumnKind::Date);
    DBGrid->AddCol(QStringLiteral("Nazwa"), QStringLiteral("Nazwa"), 200, ColumnKind::Text);
    DBGrid->AddCol(QStringLiteral("Cena"), QStringLiteral("Cena"), 90, ColumnKind::Number);
    DBGrid->SetColumnFormat(QStringLiteral("Cena"), QStringLiteral("#,##0.00"));
    DBGrid->AddCol(QStringLiteral("NR_ZAPISU_KSIEGI"), TFWyposazenie::PozycjaCaption(TAktualnaFirma::IdRodzaju), 200,
                   ColumnKind::Integer);
    DBGrid->AddCol(QStringLiteral("Data_Likwidacji"), QStringLiteral("Data likwidacji"), 90, ColumnKind::Date);
    DBGrid->AddCol(QStringLiteral("Przyczyna_likwidacji"), QStringLiteral("Przyczyna likwidacji"), 150, ColumnKind::Text);
    DBGrid->AddCol(QStringLiteral("NR_DOKUMENTU"), QStringLiteral("Nr dokumentu"), 120, ColumnKind::Text);
    DBGrid->AddCol(QStringLiteral("UZYTKOWNIK"), QStringLiteral("Uzytkownik"), 120, ColumnKind::Text);


    disconnect(BDrukuj, &QPushButton::clicked, this, nullptr);
    connect(BDrukuj, &QPushButton::clicked, this, [this] { RunHandler([this] { BDrukujClick(); }); });
    PrzejmijOperacje([this] { TFBrowser::BInsertClick(); }, [this] { TFBrowser::BUpdateClick(); },
                     [this] { BDelClick(); });
}

void TFWyposazenieB::ApplyFilter(bool reset)
{
    BrowseDataSet->SetParam(QStringLiteral("wypFirma"), TAktualnaFirma::ID);
    TFBrowserTree::ApplyFilter(reset);
}

void TFWyposazenieB::BDrukujClick()
{
    CheckAccess(QStringLiteral("KP.Rap.Inne.Wypos"), true, 0);
    TADOConnection& connection = *DataM->BrowseConnection;
    const QDate first(MiesiacAktualny.Rok, MiesiacAktualny.Miesiac, 1);
    ReportRecord record = NewReportRecord();
    record[Company] = TAktualnaFirma::ID;
    record[Year] = int(MiesiacAktualny.Rok);
    record[Month] = int(MiesiacAktualny.Miesiac);
    record[FullName] = TAktualnaFirma::NazwaPelna.isEmpty() ? TAktualnaFirma::Nazwa : TAktualnaFirma::NazwaPelna;
    record[Address] = Dormos::WczytajAdresFirmy(connection, TAktualnaFirma::ID,
                                                QDate(first.year(), first.month(), first.daysInMonth()));
    record[RecordKind] = TAktualnaFirma::IdRodzaju;
    record[Nip] = TAktualnaFirma::NIP;
    record[ListQuery] = QVariantMap{{QStringLiteral("Warunek"), BrowseDataSet->WhereSql()},
                                    {QStringLiteral("Wartosci"), BrowseDataSet->Params()}};
    record[FilterText] = SelectedNodesText();
    DataM->RunReport(QString::fromLatin1(ReportName), 0, record, true, &connection);
}

void TFWyposazenieB::BDelClick()
{
    if (!DBGrid->HasRows())
        return;
    CheckGridRowsNotLocked(DBGrid, QStringLiteral("DATA_NABYCIA"), QStringLiteral("KP_WYPOSAZENIE"), TAktualnaFirma::ID);
    TFBrowser::BDelClick();
}

void RegisterEquipment()
{
    RegisterBrowser({TFWyposazenieB::Kind},
                    [](QWidget* owner, int) -> TBrowserProtocol* { return new TFWyposazenieB(owner); });
    RegisterEditorClass<TFWyposazenie>(QStringLiteral("TFWyposazenie"), FWyposazenie);
    RegisterReportPlugin(QString::fromLatin1(TFWyposazenieB::ReportName), ListReport(equipmentRows, equipmentTitle));
}

#include "moc_WyposazenieB.cpp"

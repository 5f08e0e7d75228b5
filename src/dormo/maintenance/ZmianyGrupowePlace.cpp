// Pages 2 to 4 of "Zmiany grupowe": the date the employer pays the PPK contribution of contract
// bills and of the positions of payroll lists, and the additional marker of internal-document
// items. Each page changes one column of the marked records of the current company (positions
// of the marked lists on page 3), written only where it differs; a page's statements go together
// or not at all.
#include "dormo/maintenance/ZmianyGrupowe.h"

#include <functional>
#include <map>
#include <optional>

#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

#include "database/procedures/Payroll.h"
#include "dormo/bookkeeping/ColumnUpdates.h"
#include "dormo/core/Data.h"
#include "dormo/core/Globals.h"
#include "dormo/core/Scoped.h"
#include "platform/base/MsgBox.h"
#include "platform/db/ADOConnection.h"
#include "platform/grid/WFADODataSet.h"
#include "platform/grid/WFDBGrid.h"
#include "platform/quenta/EQuenta.h"
#include "platform/vcl/Exception.h"

namespace {

using Dormos::TColumnCondition;
using Dormos::TColumnValue;

constexpr int kPayrollPositionKind = 48;
constexpr int kInternalItemKind = 24;

// The previews read the marked keys from the session's key table, the current company's rows only.
const QString kBillsPreviewSql = QStringLiteral(
    "select * from (select id as ID, PRACOWNIK, NUMER, DATA_UMOWY, RACHUNEK_NUMER, RACHUNEK_DATA, BRUTTO, "
    "DATA_PPK "
    "from KP_V_RACHUNKI_UMOWY_ZT where ID_FIRMY = :firma and id in (select ID from TMP_KLUCZE_ZMIAN)) A");
const QString kListsPreviewSql = QStringLiteral(
    "select * from (select ID, NUMER, DATA_LISTY, OKRES_OD, OKRES_DO, ILOSC_POZYCJI from KP_LISTA_PLAC "
    "where ID_FIRMY = :firma and ID in (select ID from TMP_KLUCZE_ZMIAN)) A");
const QString kItemsPreviewSql =
    QStringLiteral("select * from (select P.ID, P.Numer, P.Data, P.Kwota, Z.NAZWA as NazwaZrodla, P.Tekst, "
                   "P.DodatkoweTxt, P.Dodatkowe "
                   "from KP_V_PDW P left join KP_ZRODLO_DW Z on Z.ID = P.ID_Zrodla "
                   "where P.ID_FIRMY = :firma and P.ID in (select ID from TMP_KLUCZE_ZMIAN)) A");

// The bills of the current company's contracts; the positions of its lists.
constexpr const char* kCompanyBills =
    " and TYP_NAGLOWKA = 2 and ID_NAGLOWKA in (select U.ID from KP_UMOWA U where U.ID_FIRMY = :zmiany_firma)";
constexpr const char* kCompanyItems = " and ID_Dowodu_Wewnetrznego in (select D.ID from KP_DOWOD_WEWNETRZNY "
                                      "D where D.ID_Firmy = :zmiany_firma)";

const QStringList kPpkItems(const QString& source)
{
    return {QStringLiteral("pozostaw bez zmian"),
            QStringLiteral("przypisz wg ustawień firmy, pracownika i daty wypłaty ") + source,
            QStringLiteral("przypisz datę"), QStringLiteral("usuń datę ")};
}

TADOConnection& payDb()
{
    if (!DataM || !DataM->EditConnection) throw EQuenta(QStringLiteral("Brak połączenia z bazą danych"));
    return *DataM->EditConnection;
}

QDateEdit* ppkDate(QWidget* parent, const char* name)
{
    auto* edit = new QDateEdit(TFZmianyGrupowe::EarliestDate(), parent);
    edit->setObjectName(QLatin1String(name));
    edit->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    edit->setCalendarPopup(true);
    edit->setMinimumDate(TFZmianyGrupowe::EarliestDate());
    return edit;
}

TWFDBGrid* previewGrid(QWidget* parent, const char* name,
                       const std::initializer_list<std::pair<const char*, const char*>>& columns)
{
    auto* grid = new TWFDBGrid(parent);
    grid->setObjectName(QLatin1String(name));
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    for (const auto& [field, title] : columns)
        grid->AddCol(QString::fromUtf8(field), QString::fromUtf8(title), 110);
    return grid;
}

// A PPK page: the option with its date beside it, the preview under them.
QWidget* ppkPage(QWidget* parent, const char* name, TRadioGroupZmian* option, QDateEdit* date,
                 TWFDBGrid*& grid, const char* gridName,
                 const std::initializer_list<std::pair<const char*, const char*>>& columns)
{
    auto* page = new QWidget(parent);
    page->setObjectName(QLatin1String(name));
    option->setParent(page);
    date->setParent(page);
    auto* layout = new QVBoxLayout(page);
    auto* top = new QHBoxLayout;
    top->addWidget(option, 1);
    top->addWidget(date, 0, Qt::AlignBottom);
    top->addStretch(1);
    layout->addLayout(top);
    grid = previewGrid(page, gridName, columns);
    layout->addWidget(grid, 1);
    return page;
}

// One payroll position to date: its key, its employee and the date of its pay.
struct TPpkPosition
{
    int Id = 0;
    int Employee = 0;
    QString Paid;
};

QList<TPpkPosition> ppkPositions(TADOConnection& db, const QString& sql, const QList<int>& keys)
{
    const QString in = Dormos::FillKeyTable(db, keys);
    QList<TPpkPosition> positions;
    const auto rows = db.Query(sql + in, {{QStringLiteral("firma"), TAktualnaFirma::ID}});
    for (; rows && !rows->AtEnd(); rows->Next())
        positions.append({rows->Value(0).toInt(), rows->Value(1).toInt(), rows->Value(2).toString()});
    return positions;
}

// The month in which the employer pays the employee's PPK contribution of pay paid on the day,
// as the column keeps it; empty when he has none then. Each employee and day is asked once.
class TPpkMonths
{
public:
    explicit TPpkMonths(TADOConnection& db) : m_db(db) {}
    QString operator()(int employee, const QString& day)
    {
        const auto key = std::make_pair(employee, day);
        const auto found = m_known.find(key);
        if (found != m_known.end()) return found->second;
        QString month;
        if (const auto paid = TDateTime::FromIsoText(day)) {
            if (const auto due = dormo::database::KP_PPK_McSklPracodawcy(m_db, employee, *paid))
                month = due->Date().toString(Qt::ISODate);
        }
        m_known.emplace(key, month);
        return month;
    }

private:
    TADOConnection& m_db;
    std::map<std::pair<int, QString>, QString> m_known;
};

// Writes each position the value given for it (empty: NULL), one statement per value. False
// after a failure was shown.
bool writePpkDates(const QList<TPpkPosition>& positions,
                   const std::function<std::optional<QString>(const TPpkPosition&)>& value)
{
    std::map<QString, QList<int>> byValue;
    QList<int> cleared;
    for (const TPpkPosition& position : positions) {
        const std::optional<QString> date = value(position);
        if (!date) continue;
        if (date->isEmpty())
            cleared << position.Id;
        else
            byValue[*date] << position.Id;
    }
    const QString column = QStringLiteral("DATA_PPK");
    if (!cleared.isEmpty() && Dormos::UpdateColumnChecked(kPayrollPositionKind, column, TColumnValue::Null(),
                                                          false, {}, cleared) < 0)
        return false;
    for (const auto& [date, keys] : byValue)
        if (Dormos::UpdateColumnChecked(kPayrollPositionKind, column, TColumnValue::Bound(date), false, {},
                                        keys) < 0)
            return false;
    return true;
}

// Runs the page's statements in one transaction; the failure's cause, when not already shown,
// becomes the page's message. False when something failed (nothing is then changed).
bool runPage(const QString& failure, const std::function<bool()>& work)
{
    bool done = false;
    try {
        payDb().RunInTransaction([&](TADOConnection&) {
            done = work();
            return done;
        });
    } catch (const EQuenta&) {
        throw;
    } catch (const Exception& e) {
        throw Exception(failure + e.Message);
    }
    return done;
}

void showDone()
{
    MsgBox(QStringLiteral("Zmiany wprowadzono poprawnie."), QStringLiteral("Informacja"),
           MB_OK | MB_ICONINFORMATION);
}

} // namespace

QWidget* TFZmianyGrupowe::buildBillsPage()
{
    rdDataWplatyPPK = new TRadioGroupZmian(
        pcAll, "rdDataWplatyPPK",
        QStringLiteral("1. Data wpłaty składki na PPK  pracodawcy (z umów cywilno-prawnych)"),
        kPpkItems(QStringLiteral("rachunku")));
    dtDataWplatyPPKUZ = ppkDate(pcAll, "dtDataWplatyPPKUZ");
    dsPlaceUmowy = new TWFADODataSet(this);
    dsPlaceUmowy->setObjectName(QStringLiteral("dsPlaceUmowy"));
    return ppkPage(pcAll, "tbUmowyRachunki", rdDataWplatyPPK, dtDataWplatyPPKUZ, dbPlaceUmowy, "dbPlaceUmowy",
                   {{"PRACOWNIK", "Imię i nazwisko"},
                    {"NUMER", "Nr umowy"},
                    {"DATA_UMOWY", "Data umowy"},
                    {"RACHUNEK_NUMER", "Nr rachunku"},
                    {"RACHUNEK_DATA", "Data rachunku"},
                    {"BRUTTO", "Kwota brutto"},
                    {"DATA_PPK", "Data wpłaty składki PPK pracodawcy"}});
}

QWidget* TFZmianyGrupowe::buildPayrollListsPage()
{
    rbListyPlac = new TRadioGroupZmian(
        pcAll, "rbListyPlac", QStringLiteral("1. Data wpłaty składki na PPK  pracodawcy (z listy płac) "),
        kPpkItems(QStringLiteral("listy płac")));
    dtDataPPK_ListaPlac = ppkDate(pcAll, "dtDataPPK_ListaPlac");
    dsListyPlac = new TWFADODataSet(this);
    dsListyPlac->setObjectName(QStringLiteral("dsListyPlac"));
    return ppkPage(pcAll, "tbListyPlac", rbListyPlac, dtDataPPK_ListaPlac, dbListyPlac, "dbListyPlac",
                   {{"NUMER", "Nr listy"},
                    {"DATA_LISTY", "Data listy"},
                    {"OKRES_OD", "Od dnia"},
                    {"OKRES_DO", "Do dnia"},
                    {"ILOSC_POZYCJI", "Ilość pozycji"}});
}

QWidget* TFZmianyGrupowe::buildItemsPage()
{
    auto* items = new QWidget(pcAll);
    items->setObjectName(QStringLiteral("tbPDW"));
    auto* layout = new QVBoxLayout(items);
    auto* top = new QHBoxLayout;
    rbPDW = new TRadioGroupZmian(
        items, "rbPDW", QStringLiteral("  Rodzaj wyróżnika dodatkowego pozycji dowodu wewnętrznego "),
        {QStringLiteral("pozostaw bez zmian"), QStringLiteral("wybierz z listy")});
    lbPDW = new QListWidget(items);
    lbPDW->setObjectName(QStringLiteral("lbPDW"));
    lbPDW->setMaximumHeight(80);
    top->addWidget(rbPDW);
    top->addWidget(lbPDW, 1);
    layout->addLayout(top);
    dsPDW = new TWFADODataSet(this);
    dsPDW->setObjectName(QStringLiteral("dsPDW"));
    dbPDW = previewGrid(items, "dbPDW",
                        {{"Numer", "Numer"},
                         {"Data", "Data"},
                         {"Kwota", "Kwota"},
                         {"NazwaZrodla", "Źródło"},
                         {"Tekst", "Tekst"},
                         {"DodatkoweTxt", "Dodatkowy wyróżnik"}});
    layout->addWidget(dbPDW, 1);
    return items;
}

void TFZmianyGrupowe::FillExtraMarkers()
{
    lbPDW->clear();
    const std::pair<const char*, int> markers[] = {
        {"Brak", 0}, {"Składki ZUS podatnika lub współpracownika zaliczone do KUP", 1}};
    for (const auto& [text, value] : markers) {
        auto* item = new QListWidgetItem(QString::fromUtf8(text), lbPDW);
        item->setData(Qt::UserRole, value);
    }
    lbPDW->setCurrentRow(-1);
}

void TFZmianyGrupowe::tbListyPlacShow()
{
    const QDate first(MiesiacAktualny.Rok, MiesiacAktualny.Miesiac, 1);
    dtDataPPK_ListaPlac->setDate(first.isValid() ? std::max(first, EarliestDate()) : EarliestDate());
}

void TFZmianyGrupowe::openSmallPreview(TWFADODataSet* data, const QString& sql)
{
    data->SetConnection(DataM ? DataM->BrowseConnection : nullptr);
    if (!data->Connection()) throw EQuenta(QStringLiteral("Brak połączenia z bazą danych"));
    data->SqlSource = sql;
    data->SqlMainID = QStringLiteral("ID");
    data->SqlOrder = QStringLiteral("ID");
    data->SetParam(QStringLiteral("firma"), TAktualnaFirma::ID);
    openPreview();
}

void TFZmianyGrupowe::prepareSmallPage()
{
    switch (Page) {
    case PageRachunki:
        openSmallPreview(dsPlaceUmowy, kBillsPreviewSql);
        break;
    case PageListyPlac:
        tbListyPlacShow();
        openSmallPreview(dsListyPlac, kListsPreviewSql);
        break;
    case PagePozycjeDW:
        FillExtraMarkers();
        openSmallPreview(dsPDW, kItemsPreviewSql);
        break;
    default:
        break;
    }
}

void TFZmianyGrupowe::ChangeBills()
{
    const int item = rdDataWplatyPPK->ItemIndex();
    const TColumnCondition company = CompanyOf(kCompanyBills);
    const bool done = runPage(QStringLiteral("Wystąpił błąd zmiany w umowach.\n"), [&] {
        const QString column = QStringLiteral("DATA_PPK");
        switch (item) {
        case 1: {
            // Each bill from its own date, whatever the function gives (none clears the date).
            TADOConnection& db = payDb();
            const QList<TPpkPosition> bills = ppkPositions(
                db,
                QStringLiteral(
                    "select B.ID, B.ID_PRACOWNIKA, B.RACHUNEK_DATA from KP_POZYCJA_LISTY_PLAC B join "
                    "KP_UMOWA U "
                    "on U.ID = B.ID_NAGLOWKA where B.TYP_NAGLOWKA = 2 and U.ID_FIRMY = :firma and B.ID"),
                Keys());
            TPpkMonths months(db);
            return writePpkDates(bills, [&](const TPpkPosition& bill) {
                return std::optional<QString>(months(bill.Employee, bill.Paid));
            });
        }
        case 2:
            return Dormos::UpdateColumnChecked(
                       kPayrollPositionKind, column,
                       TColumnValue::Bound(dtDataWplatyPPKUZ->date().toString(Qt::ISODate)), false, company,
                       Keys()) >= 0;
        case 3:
            return Dormos::UpdateColumnChecked(kPayrollPositionKind, column, TColumnValue::Null(), false,
                                               company, Keys()) >= 0;
        default:
            return true;
        }
    });
    openPreview();
    if (done) showDone();
}

bool TFZmianyGrupowe::WritePayrollListDates(int item)
{
    if (item <= 0 || item > 3) return true;
    TADOConnection& db = payDb();
    // The positions (header type 1) of the marked lists of the current company.
    const QList<TPpkPosition> positions = ppkPositions(
        db,
        QStringLiteral("select PLP.ID, PLP.ID_PRACOWNIKA, LP.DATA_LISTY from KP_POZYCJA_LISTY_PLAC PLP "
                       "join KP_LISTA_PLAC LP on LP.ID = PLP.ID_NAGLOWKA where PLP.TYP_NAGLOWKA = 1 and "
                       "LP.ID_FIRMY = :firma and LP.ID"),
        Keys());
    TPpkMonths months(db);
    const QString chosen = dtDataPPK_ListaPlac->date().toString(Qt::ISODate);
    return writePpkDates(positions, [&](const TPpkPosition& position) -> std::optional<QString> {
        switch (item) {
        case 1:
            return months(position.Employee, position.Paid);
        // Only employees with an employer's contribution at the chosen date get it.
        case 2:
            if (months(position.Employee, chosen).isEmpty()) return std::nullopt;
            return chosen;
        default:
            return QString();
        }
    });
}

void TFZmianyGrupowe::ChangePayrollLists()
{
    const int item = rbListyPlac->ItemIndex();
    const bool done = runPage(QStringLiteral("Wystąpił błąd zmiany w listach płac.\n"),
                              [&] { return WritePayrollListDates(item); });
    openPreview();
    if (done) showDone();
}

void TFZmianyGrupowe::ChangeInternalDocumentItems()
{
    if (rbPDW->ItemIndex() != 1 || !lbPDW->currentItem()) return;
    const int marker = lbPDW->currentItem()->data(Qt::UserRole).toInt();
    runPage(QStringLiteral("Wystąpił błąd zmiany dodatkowych cech pozycji dowodów wewnętrznych.\n"), [&] {
        return Dormos::UpdateColumnChecked(kInternalItemKind, QStringLiteral("Dodatkowe"),
                                           TColumnValue::Bound(marker), false, CompanyOf(kCompanyItems),
                                           Keys()) >= 0;
    });
    openPreview();
}

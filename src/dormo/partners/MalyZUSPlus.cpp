#include "dormo/partners/MalyZUSPlus.h"

#include <algorithm>
#include <memory>
#include <utility>

#include <QHash>

#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPointer>
#include <QSpinBox>
#include <QVBoxLayout>

#include "database/procedures/Contributions.h"
#include "dormo/core/Data.h"
#include "dormo/core/Globals.h"
#include "dormo/framework/EditFormRunner.h"
#include "platform/db/ADOConnection.h"
#include "platform/db/ADODataSet.h"
#include "platform/db/Cursor.h"
#include "platform/db/Field.h"
#include "platform/db/Parameters.h"
#include "platform/editpack/PBNumEdit.h"
#include "platform/grid/NumberFormat.h"
#include "platform/grid/WFDBGrid.h"
#include "platform/quenta/EQuenta.h"
#include "platform/tools/AlgoTools.h"

namespace Dormos::MalyZUSPlus {

namespace {

double grosze(double value)
{
    return TAlgoTools::Round(value, 0.01);
}

QDate dateOf(const QVariant& value)
{
    if (value.isNull())
        return {};
    if (value.typeId() == QMetaType::QDate || value.typeId() == QMetaType::QDateTime)
        return value.toDate();
    return QDate::fromString(value.toString().left(10), Qt::ISODate);
}

struct YearRow
{
    bool found = false;
    int days = 0;
    double revenue = 0.0;
    double income = 0.0;
};

YearRow yearRow(TADOConnection& db, int partner, int year)
{
    const auto rows = db.Query(QStringLiteral("select ILOSC_DNI_PRDG, ROCZNY_PRZYCH_PRDG, ROCZNY_DOCH_PRDG from "
                                              "KP_MALY_ZUSP_DANE_ROCZNE where ID_UDZIALOWCA = :u and ROK = :rok"),
                               {{QStringLiteral("u"), partner}, {QStringLiteral("rok"), year}});
    if (rows->AtEnd())
        return {};
    return {true, rows->Value(0).toInt(), rows->Value(1).toDouble(), rows->Value(2).toDouble()};
}

} // namespace

double LimitPrzychodu(int year)
{
    return year >= 2019 ? 120000.0 : 0.0;
}

double RocznyLimitPrzychodu(int year, int days)
{
    const int daysOfYear = QDate(year, 1, 1).daysInYear();
    if (days <= 0 || daysOfYear <= 0)
        return 0.0;
    return grosze(LimitPrzychodu(year) * std::min(days, daysOfYear) / daysOfYear);
}

double PrzecietnyDochod(double income, int days)
{
    return days > 0 ? grosze(income / days * 30.0) : 0.0;
}

bool CzyPrzysluguje(int year, int days, double revenue)
{
    return days >= 60 && LimitPrzychodu(year) > 0.0 && grosze(revenue) <= RocznyLimitPrzychodu(year, days);
}

double PodstawaWymiaru(double income, int days, double minimalne, double prognozowane)
{
    if (days <= 0)
        return 0.0;
    // Half the unrounded average, so that the base is not rounded twice.
    const double half = grosze(income / days * 30.0 * 0.5);
    const double lowest = grosze(minimalne * 0.3);
    const double highest = grosze(prognozowane * 0.6);
    return std::min(std::max(half, lowest), std::max(highest, lowest));
}

double KP_MZUSP_LimitPrzychPRDG(int year)
{
    return LimitPrzychodu(year);
}

double KP_MZUSP_RocznLimitPrzychPRDG(TADOConnection& db, int partner, int year)
{
    const YearRow row = yearRow(db, partner, year);
    return row.found ? RocznyLimitPrzychodu(year, row.days) : 0.0;
}

double KP_MZUSP_PrzecMcDochPRDG(TADOConnection& db, int partner, int year)
{
    const YearRow row = yearRow(db, partner, year);
    return row.found ? PrzecietnyDochod(row.income, row.days) : 0.0;
}

bool KP_MZUSP_CzyPrzysluguje(TADOConnection& db, int partner, int year, double revenue)
{
    const YearRow row = yearRow(db, partner, year);
    return row.found && CzyPrzysluguje(year, row.days, revenue);
}

double KP_MZUSP_PodsWymSklUbezpSpRe(TADOConnection& db, int partner, int year)
{
    const YearRow row = yearRow(db, partner, year);
    if (!row.found || !CzyPrzysluguje(year, row.days, row.revenue))
        return 0.0;
    const TDateTime january(QDate(year + 1, 1, 1));
    return PodstawaWymiaru(row.income, row.days, dormo::database::KP_ZUS_Wynagrodzenie_Minimalne(db, january),
                           dormo::database::KP_ZUS_Wynagrodzenie_Prognozowane(db, january));
}

bool KP_MZUSP_CzyObowiazuje(TADOConnection& db, int partner, int year)
{
    return db.Scalar(QStringLiteral("select count(*) from KP_MALY_ZUSP_OKRESY where ID_UDZIALOWCA = :u and DATA_OD <= "
                                    ":koniec and DATA_DO >= :poczatek"),
                     {{QStringLiteral("u"), partner},
                      {QStringLiteral("poczatek"), QVariant::fromValue(TDateTime(QDate(year, 1, 1)))},
                      {QStringLiteral("koniec"), QVariant::fromValue(TDateTime(QDate(year, 12, 31)))}})
               .toInt() > 0;
}

QDate KoniecNMiesiecy(int n, const QDate& date)
{
    const QDate first = QDate(date.year(), date.month(), 1).addMonths(n - 1);
    return QDate(first.year(), first.month(), first.daysInMonth());
}

} // namespace Dormos::MalyZUSPlus

using namespace Dormos::MalyZUSPlus;

namespace {

QDateEdit* periodDate(QWidget* parent, const char* name)
{
    auto* edit = new QDateEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setCalendarPopup(true);
    edit->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    return edit;
}

TPBNumEdit* numberEdit(QWidget* parent, const char* name, int decimals, bool readOnly = false)
{
    auto* edit = new TPBNumEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->SetDecimals(decimals);
    edit->setReadOnly(readOnly);
    return edit;
}

QVariant dateParam(const QDate& date)
{
    return QVariant::fromValue(TDateTime(date));
}

// The header bar names the partner whose figures the form holds.
void showPartner(TFFormatkaEdit& form, TADOConnection& db, int partner)
{
    form.LabelName->setText(QStringLiteral("Udziałowiec: "));
    form.LName->setText(db.Scalar(QStringLiteral("select NAZWISKO || ' ' || coalesce(IMIE_1, '') from KP_UDZIALOWIEC "
                                                 "where ID = :u"),
                                  {{QStringLiteral("u"), partner}})
                            .toString()
                            .trimmed());
}

} // namespace

const QString MalyZUSPOkresySql = QStringLiteral("select ID, DATA_OD, DATA_DO, ID_UDZIALOWCA from KP_MALY_ZUSP_OKRESY");
// The worked-out columns stand as placeholders: the grid fills them from the row's figures.
const QString MalyZUSPDaneRoczneSql = QStringLiteral(
    "select ID, ID_UDZIALOWCA, ROK, PROGN_PRZEC_WYNAGR, ILOSC_DNI_PRDG, ROCZNY_PRZYCH_PRDG, ROCZNY_DOCH_PRDG, 0 as "
    "MIN_WYNAGR_STYCZ, 0 as LIMIT_PRZYCH_PRDG, 0 as ROCZNY_LIMIT_PRZYCH_PRDG, 0 as PRZEC_MC_DOCH_PRDG, 0 as "
    "PRZYSLOGUJE, 0 as PODS_WYM_SKL_UBEZP_SP_RE from KP_MALY_ZUSP_DANE_ROCZNE");

void AddMalyZUSPOkresyColumns(TWFDBGrid* grid)
{
    grid->AddCol(QStringLiteral("DATA_OD"), QStringLiteral("Od Dnia"), 90, dormo::db::ColumnKind::Date);
    grid->AddCol(QStringLiteral("DATA_DO"), QStringLiteral("Do Dnia"), 90, dormo::db::ColumnKind::Date);
}

void AddMalyZUSPDaneRoczneColumns(TWFDBGrid* grid, std::function<TADOConnection*()> connection)
{
    grid->AddCol(QStringLiteral("ROK"), QStringLiteral("Za rok"), 50, dormo::db::ColumnKind::Number);
    grid->SetColumnFormat(QStringLiteral("ROK"), QStringLiteral("0"));
    const auto amount = [grid](const char* column, const QString& title, int width, const char* format) {
        grid->AddCol(QString::fromLatin1(column), title, width, dormo::db::ColumnKind::Number);
        grid->SetColumnFormat(QString::fromLatin1(column), QString::fromLatin1(format));
    };
    amount("MIN_WYNAGR_STYCZ", QStringLiteral("Min.wyn.stycz."), 80, "#,##0.00");
    amount("PROGN_PRZEC_WYNAGR", QStringLiteral("Prog.przec.wyn."), 80, "#,##0.00");
    amount("ILOSC_DNI_PRDG", QStringLiteral("Il.dni.PRDG"), 40, "#,##0");
    amount("LIMIT_PRZYCH_PRDG", QStringLiteral("Lim.przych.PRDG"), 80, "#,##0.00");
    amount("ROCZNY_PRZYCH_PRDG", QStringLiteral("Rocz.przych.PRDG"), 80, "#,##0.00");
    amount("ROCZNY_LIMIT_PRZYCH_PRDG", QStringLiteral("Rocz.lim.przych.PRDG"), 80, "#,##0.00");
    amount("ROCZNY_DOCH_PRDG", QStringLiteral("Rocz.doch.PRDG"), 80, "#,##0.00");
    amount("PRZEC_MC_DOCH_PRDG", QStringLiteral("Przec.mc.doch.PRDG"), 80, "#,##0.00");
    grid->AddCol(QStringLiteral("PRZYSLOGUJE"), QStringLiteral("Przysługuje"), 20, dormo::db::ColumnKind::Boolean);
    amount("PODS_WYM_SKL_UBEZP_SP_RE", QStringLiteral("Podst.wym.skl.u.sp"), 80, "#,##0.00");

    // The worked-out columns follow the row's own figures by the same rules as the form; the pay
    // figures of the following January are read once per year shown.
    TWFGridModel* model = grid->Model();
    auto pay = std::make_shared<QHash<int, std::pair<double, double>>>();
    model->DisplayHook = [model, pay, connection = std::move(connection)](int row,
                                                                         const QString& field) -> std::optional<QString> {
        static const QStringList computed{QStringLiteral("MIN_WYNAGR_STYCZ"), QStringLiteral("LIMIT_PRZYCH_PRDG"),
                                          QStringLiteral("ROCZNY_LIMIT_PRZYCH_PRDG"), QStringLiteral("PRZEC_MC_DOCH_PRDG"),
                                          QStringLiteral("PRZYSLOGUJE"), QStringLiteral("PODS_WYM_SKL_UBEZP_SP_RE")};
        const int which = computed.indexOf(field.toUpper());
        if (which < 0)
            return std::nullopt;
        const int year = model->Value(row, QStringLiteral("ROK")).toInt();
        const int days = model->Value(row, QStringLiteral("ILOSC_DNI_PRDG")).toInt();
        const double revenue = model->Value(row, QStringLiteral("ROCZNY_PRZYCH_PRDG")).toDouble();
        const double income = model->Value(row, QStringLiteral("ROCZNY_DOCH_PRDG")).toDouble();
        if (!pay->contains(year)) {
            TADOConnection* db = connection ? connection() : nullptr;
            const TDateTime january(QDate(year + 1, 1, 1));
            pay->insert(year, db ? std::make_pair(dormo::database::KP_ZUS_Wynagrodzenie_Minimalne(*db, january),
                                                  dormo::database::KP_ZUS_Wynagrodzenie_Prognozowane(*db, january))
                                 : std::make_pair(0.0, 0.0));
        }
        const auto [minimalne, prognozowane] = pay->value(year);
        const bool entitled = CzyPrzysluguje(year, days, revenue);
        const auto money = [](double value) { return FormatNumber(value, QStringLiteral("#,##0.00")); };
        switch (which) {
        case 0:
            return money(minimalne);
        case 1:
            return money(LimitPrzychodu(year));
        case 2:
            return money(RocznyLimitPrzychodu(year, days));
        case 3:
            return money(PrzecietnyDochod(income, days));
        case 4:
            return entitled ? QStringLiteral("\u2713") : QString();
        default:
            return money(entitled ? PodstawaWymiaru(income, days, minimalne, prognozowane) : 0.0);
        }
    };
}

// ---- period form -------------------------------------------------------------------------------

TFMalyZUSPOkresy::TFMalyZUSPOkresy(QWidget* owner) : TFFormatkaEdit(owner)
{
    setObjectName(QStringLiteral("FMalyZUSPOkresy"));
    setWindowTitle(QStringLiteral("Okres obowiązywania"));
    InsertReturnsID = true;
    InsertCommand->SetCommandText(QStringLiteral("insert into KP_MALY_ZUSP_OKRESY (ID_UDZIALOWCA, DATA_OD, DATA_DO) "
                                                 "values (:ID_UDZIALOWCA, :DATA_OD, :DATA_DO)\n returning ID"));
    UpdateCommand->SetCommandText(
        QStringLiteral("update KP_MALY_ZUSP_OKRESY set DATA_OD = :DATA_OD, DATA_DO = :DATA_DO where ID = :ID"));
    auto* v = new QVBoxLayout(Client);
    auto* form = new QFormLayout;
    v->addLayout(form);
    dtDataOd = periodDate(Client, "dtDataOd");
    dtDataDo = periodDate(Client, "dtDataDo");
    form->addRow(QStringLiteral("Od dnia"), dtDataOd);
    form->addRow(QStringLiteral("Do dnia"), dtDataDo);
    auto* note = new QLabel(
        QStringLiteral("Uwaga! Należy również uwzględnić okres korzystania z 'Małego ZUS', a nie tylko 'Małego ZUS Plus'."),
        Client);
    note->setWordWrap(true);
    v->addWidget(note);
    connect(dtDataOd, &QDateEdit::dateChanged, this, [this] {
        if (!m_loading)
            RunHandler([this] { dtDataOdChange(); });
    });
    connect(dtDataDo, &QDateEdit::dateChanged, this, [this] {
        if (!m_loading)
            RunHandler([this] { dtDataDoChange(); });
    });
}

QDate TFMalyZUSPOkresy::UstalPoczatekOkresu(bool& pierwszy)
{
    TADOConnection& db = Connection() ? *Connection() : *DataM->EditConnection;
    QDate lower(2020, 1, 1);
    QDate start;
    if (MiesiacAktualny.Rok != 0)
        start = QDate(MiesiacAktualny.Rok, std::max<int>(1, MiesiacAktualny.Miesiac), 1);
    else {
        const QDate own = dateOf(db.Scalar(QStringLiteral("select MIESIAC_AKTUALNY from KP_UDZIALOWIEC where ID = :u"),
                                           {{QStringLiteral("u"), m_partner}}));
        const QDate month = own.isValid() ? own : QDate::currentDate();
        start = QDate(month.year(), month.month(), 1);
    }
    const QDate activity = dateOf(db.Scalar(QStringLiteral("select F.KP_DATA_ROZP_DZIAL from FIRMA F join KP_UDZIALOWIEC "
                                                           "U on U.ID_FIRMY_POWIAZANEJ = F.ID_FIRMY where U.ID = :u"),
                                            {{QStringLiteral("u"), m_partner}}));
    if (activity.isValid() && QDate(activity.year(), activity.month(), 1) > lower)
        lower = QDate(activity.year(), activity.month(), 1);
    const QDate latest = dateOf(db.Scalar(QStringLiteral("select max(DATA_OD) from KP_MALY_ZUSP_OKRESY where "
                                                         "ID_UDZIALOWCA = :u"),
                                          {{QStringLiteral("u"), m_partner}}));
    pierwszy = !latest.isValid();
    if (latest.isValid())
        start = QDate(latest.year(), latest.month(), 1);
    return std::max(start, lower);
}

void TFMalyZUSPOkresy::PrepareForm(bool /*prepare*/)
{
    m_partner = BrowserMode;
    showPartner(*this, Connection() ? *Connection() : *DataM->EditConnection, m_partner);
    m_loading = true;
    if (Mode == 1) {
        setWindowTitle(QStringLiteral("Dodawanie okresu obowiązywania dla 'Małego ZUS-u Plus'"));
        bool pierwszy = false;
        const QDate proposed = UstalPoczatekOkresu(pierwszy);
        // A further period starts on the first day after the 60 months of the latest one.
        const QDate start = pierwszy ? proposed : KoniecNMiesiecy(60, proposed).addDays(1);
        dtDataOd->setDate(start);
        dtDataDo->setDate(KoniecNMiesiecy(36, start));
    } else if (RowData) {
        setWindowTitle(QStringLiteral("Edycja okresu obowiązywania dla 'Małego ZUS-u Plus'"));
        SetObjectID(RowData->FieldByName(QStringLiteral("ID"))->AsInteger());
        dtDataOd->setDate(dateOf(RowData->FieldByName(QStringLiteral("DATA_OD"))->Value()));
        dtDataDo->setDate(dateOf(RowData->FieldByName(QStringLiteral("DATA_DO"))->Value()));
    }
    m_previousStart = dtDataOd->date();
    m_loading = false;
}

void TFMalyZUSPOkresy::dtDataOdChange()
{
    const QDate typed = dtDataOd->date();
    const QDate first(typed.year(), typed.month(), 1);
    m_loading = true;
    dtDataOd->setDate(first);
    // An end the user has not moved follows the start.
    if (dtDataDo->date() == KoniecNMiesiecy(36, m_previousStart))
        dtDataDo->setDate(KoniecNMiesiecy(36, first));
    m_loading = false;
    m_previousStart = first;
}

void TFMalyZUSPOkresy::dtDataDoChange()
{
    const QDate typed = dtDataDo->date();
    m_loading = true;
    dtDataDo->setDate(QDate(typed.year(), typed.month(), typed.daysInMonth()));
    m_loading = false;
}

bool TFMalyZUSPOkresy::CzyOkresyNakladajaSie()
{
    // A failing statement raises and keeps the form open: a period is never let through unchecked.
    TADOConnection& db = Connection() ? *Connection() : *DataM->EditConnection;
    return db.Scalar(QStringLiteral("select count(*) from KP_MALY_ZUSP_OKRESY where ID_UDZIALOWCA = :u and ID <> :id "
                                    "and DATA_OD <= :stop and DATA_DO >= :start"),
                     {{QStringLiteral("u"), m_partner},
                      {QStringLiteral("id"), Mode == 2 ? GetObjectID() : -1},
                      {QStringLiteral("start"), dateParam(dtDataOd->date())},
                      {QStringLiteral("stop"), dateParam(dtDataDo->date())}})
               .toInt() > 0;
}

void TFMalyZUSPOkresy::BOKClick()
{
    try {
        if (dtDataOd->date() > dtDataDo->date())
            throw EQuenta(dtDataDo, nullptr,
                          QStringLiteral("Pole 'Do dnia' powinno zawierać datę większą od daty w polu 'Od dnia'!"));
        if (CzyOkresyNakladajaSie())
            throw EQuenta(dtDataDo, nullptr, QStringLiteral("Istnieje już zapis z zakresem pokrywającym się!"));
    } catch (const EQuenta& e) {
        e.Show();
        SetModalResult(mrNone);
    }
}

void TFMalyZUSPOkresy::ApplyChanges(TParameters* parameters)
{
    if (Mode == 2)
        parameters->ParamByName(QStringLiteral("ID"))->Value = GetObjectID();
    else
        parameters->ParamByName(QStringLiteral("ID_UDZIALOWCA"))->Value = m_partner;
    parameters->ParamByName(QStringLiteral("DATA_OD"))->Value = dateParam(dtDataOd->date());
    parameters->ParamByName(QStringLiteral("DATA_DO"))->Value = dateParam(dtDataDo->date());
}

// ---- yearly data form --------------------------------------------------------------------------

TFMalyZUSPDaneRoczne::TFMalyZUSPDaneRoczne(QWidget* owner) : TFFormatkaEdit(owner)
{
    setObjectName(QStringLiteral("FMalyZUSPDaneRoczne"));
    setWindowTitle(QStringLiteral("Dane roczne"));
    InsertReturnsID = true;
    InsertCommand->SetCommandText(QStringLiteral(
        "insert into KP_MALY_ZUSP_DANE_ROCZNE (ID_UDZIALOWCA, ROK, PROGN_PRZEC_WYNAGR, ILOSC_DNI_PRDG, "
        "ROCZNY_PRZYCH_PRDG, ROCZNY_DOCH_PRDG) values (:ID_UDZIALOWCA, :ROK, :PROGN_PRZEC_WYNAGR, :ILOSC_DNI_PRDG, "
        ":ROCZNY_PRZYCH_PRDG, :ROCZNY_DOCH_PRDG)\n returning ID"));
    UpdateCommand->SetCommandText(QStringLiteral(
        "update KP_MALY_ZUSP_DANE_ROCZNE set ROK = :ROK, PROGN_PRZEC_WYNAGR = :PROGN_PRZEC_WYNAGR, ILOSC_DNI_PRDG = "
        ":ILOSC_DNI_PRDG, ROCZNY_PRZYCH_PRDG = :ROCZNY_PRZYCH_PRDG, ROCZNY_DOCH_PRDG = :ROCZNY_DOCH_PRDG where ID = :ID"));

    auto* v = new QVBoxLayout(Client);
    gbDane = new QGroupBox(Client);
    gbDane->setObjectName(QStringLiteral("gbDane"));
    auto* data = new QFormLayout(gbDane);
    edRok = new QSpinBox(gbDane);
    edRok->setObjectName(QStringLiteral("edRok"));
    edRok->setRange(2019, 2999);
    edRok->setValue(2019);
    edPrognPrzecWynagr = numberEdit(gbDane, "edPrognPrzecWynagr", 2, true);
    edPrognPrzecWynagr->setFrame(false);
    edIloscDniPRDG = numberEdit(gbDane, "edIloscDniPRDG", 0);
    edRocznyPrzychPRDG = numberEdit(gbDane, "edRocznyPrzychPRDG", 2);
    edRocznyDochPRDG = numberEdit(gbDane, "edRocznyDochPRDG", 2);
    data->addRow(QStringLiteral("Rok"), edRok);
    data->addRow(QStringLiteral("Prognozowane przeciętne wynagrodzenie"), edPrognPrzecWynagr);
    data->addRow(QStringLiteral("Ilość dni kalendarzowych prowadzenia pozarolniczej działalności gospodarczej w roku"),
                 edIloscDniPRDG);
    data->addRow(QStringLiteral("Roczny przychód z pozarolniczej działalności gospodarczej uzyskany w roku"),
                 edRocznyPrzychPRDG);
    data->addRow(QStringLiteral("Roczny dochód z pozarolniczej działalności gospodarczej uzyskany w roku"),
                 edRocznyDochPRDG);
    v->addWidget(gbDane);

    gbObliczenia = new QGroupBox(Client);
    gbObliczenia->setObjectName(QStringLiteral("gbObliczenia"));
    auto* calc = new QFormLayout(gbObliczenia);
    edMinWynagStycz = numberEdit(gbObliczenia, "edMinWynagStycz", 2, true);
    edLimitPrzychPRDG = numberEdit(gbObliczenia, "edLimitPrzychPRDG", 2, true);
    edRocznyLimitPrzychPRDG = numberEdit(gbObliczenia, "edRocznyLimitPrzychPRDG", 2, true);
    edPrzecMcDochPRDG = numberEdit(gbObliczenia, "edPrzecMcDochPRDG", 2, true);
    edPodsWymSklUbezpSPRE = numberEdit(gbObliczenia, "edPodsWymSklUbezpSPRE", 2, true);
    lblMinWynagStycz = new QLabel(gbObliczenia);
    lbRocznyLimitPrzychPRDG = new QLabel(gbObliczenia);
    lbPrzecMcDochPRDG = new QLabel(gbObliczenia);
    lbPrzysluguje = new QLabel(gbObliczenia);
    lbZnakPrzysluguje = new QLabel(gbObliczenia);
    lbZnakPrzysluguje->setObjectName(QStringLiteral("lbZnakPrzysluguje"));
    for (QLabel* label : {lblMinWynagStycz, lbRocznyLimitPrzychPRDG, lbPrzecMcDochPRDG, lbPrzysluguje})
        label->setWordWrap(true);
    calc->addRow(lblMinWynagStycz, edMinWynagStycz);
    calc->addRow(QStringLiteral("Limit przychodu z pozarolniczej działalności gospodarczej - na podst ustawy"),
                 edLimitPrzychPRDG);
    calc->addRow(lbRocznyLimitPrzychPRDG, edRocznyLimitPrzychPRDG);
    calc->addRow(lbPrzecMcDochPRDG, edPrzecMcDochPRDG);
    calc->addRow(lbZnakPrzysluguje, lbPrzysluguje);
    calc->addRow(QStringLiteral("Podstawa wymiaru składek na ubezpieczenia społeczne"), edPodsWymSklUbezpSPRE);
    v->addWidget(gbObliczenia);

    AddBinding(QStringLiteral("PROGN_PRZEC_WYNAGR"), 'f', edPrognPrzecWynagr);
    AddBinding(QStringLiteral("ILOSC_DNI_PRDG"), 'f', edIloscDniPRDG);
    AddBinding(QStringLiteral("ROCZNY_PRZYCH_PRDG"), 'f', edRocznyPrzychPRDG);
    AddBinding(QStringLiteral("ROCZNY_DOCH_PRDG"), 'f', edRocznyDochPRDG);

    const auto recalc = [this] {
        if (m_recalc)
            RunHandler([this] { Przelicz(); });
    };
    connect(edRok, &QSpinBox::valueChanged, this, recalc);
    for (TPBNumEdit* edit : {edIloscDniPRDG, edRocznyPrzychPRDG, edRocznyDochPRDG})
        connect(edit, &TPBNumEdit::ValueChanged, this, recalc);
}

int TFMalyZUSPDaneRoczne::NastepnyRok()
{
    TADOConnection& db = Connection() ? *Connection() : *DataM->EditConnection;
    const QVariant latest = db.Scalar(QStringLiteral("select max(ROK) from KP_MALY_ZUSP_DANE_ROCZNE where ID_UDZIALOWCA = :u"),
                                      {{QStringLiteral("u"), m_partner}});
    if (latest.isNull())
        return MiesiacAktualny.Rok != 0 ? int(MiesiacAktualny.Rok) : QDate::currentDate().year();
    return latest.toInt() + 1;
}

void TFMalyZUSPDaneRoczne::PrepareForm(bool /*prepare*/)
{
    m_partner = BrowserMode;
    showPartner(*this, Connection() ? *Connection() : *DataM->EditConnection, m_partner);
    m_recalc = false;
    if (Mode == 1) {
        setWindowTitle(QStringLiteral("Dodawanie danych rocznych dla 'Małego ZUS-u Plus'"));
        LoadBindings(nullptr);
        edRok->setValue(NastepnyRok());
    } else if (RowData) {
        LoadBindings(RowData);
        edRok->setValue(RowData->FieldByName(QStringLiteral("ROK"))->AsInteger());
        setWindowTitle(QStringLiteral("Edycja danych rocznych dla 'Małego ZUS-u Plus'"));
        SetObjectID(RowData->FieldByName(QStringLiteral("ID"))->AsInteger());
    }
    m_recalc = true;
    Przelicz();
}

void TFMalyZUSPDaneRoczne::Przelicz()
{
    // The row holds one year's figures; they decide the entitlement and the base of the next year.
    const int year = edRok->value();
    const int next = year + 1;
    const int days = int(edIloscDniPRDG->Value());
    const double revenue = edRocznyPrzychPRDG->Value();
    const double income = edRocznyDochPRDG->Value();
    TADOConnection& db = Connection() ? *Connection() : *DataM->EditConnection;
    const TDateTime january(QDate(next, 1, 1));
    const double minimalne = dormo::database::KP_ZUS_Wynagrodzenie_Minimalne(db, january);
    const double prognozowane = dormo::database::KP_ZUS_Wynagrodzenie_Prognozowane(db, january);
    m_entitled = CzyPrzysluguje(year, days, revenue);
    const bool was = m_recalc;
    m_recalc = false;
    edMinWynagStycz->SetValue(minimalne);
    edLimitPrzychPRDG->SetValue(LimitPrzychodu(year));
    edRocznyLimitPrzychPRDG->SetValue(RocznyLimitPrzychodu(year, days));
    edPrzecMcDochPRDG->SetValue(PrzecietnyDochod(income, days));
    edPodsWymSklUbezpSPRE->SetValue(m_entitled ? PodstawaWymiaru(income, days, minimalne, prognozowane) : 0.0);
    edPrognPrzecWynagr->SetValue(prognozowane);
    m_recalc = was;
    lbZnakPrzysluguje->setText(m_entitled ? QStringLiteral("✔") : QStringLiteral("✘"));
    const QString y = QString::number(year);
    const QString n = QString::number(next);
    gbObliczenia->setTitle(QStringLiteral("Obliczenia podst. skł. społ. na ") + n +
                           QStringLiteral(" r. na podst. danych rocznych z ") + y + QStringLiteral(" r."));
    gbDane->setTitle(QStringLiteral("Dane roczne za rok ") + y + QStringLiteral(" do składki na rok ") + n);
    lblMinWynagStycz->setText(QStringLiteral("Minimalne wynagrodzenie w styczniu danego roku ") + n);
    lbRocznyLimitPrzychPRDG->setText(
        QStringLiteral("Roczny limit przychodu z działalności wyliczony na podst. ilości dni działalności w ") + y +
        QStringLiteral(" r."));
    lbPrzecMcDochPRDG->setText(
        QStringLiteral("Wyliczony przeciętny miesięczny dochód z działalności gospodarczej w roku ") + y);
    lbPrzysluguje->setText(QStringLiteral("Przysługuje możliwość skorzystania z 'Mały ZUS Plus' w ") + n +
                           QStringLiteral(" r."));
}

bool TFMalyZUSPDaneRoczne::CzyRokIstnieje()
{
    TADOConnection& db = Connection() ? *Connection() : *DataM->EditConnection;
    return db.Scalar(QStringLiteral("select count(*) from KP_MALY_ZUSP_DANE_ROCZNE where ID_UDZIALOWCA = :u and ID <> "
                                    ":id and ROK = :rok"),
                     {{QStringLiteral("u"), m_partner},
                      {QStringLiteral("id"), Mode == 2 ? GetObjectID() : -1},
                      {QStringLiteral("rok"), edRok->value()}})
               .toInt() > 0;
}

void TFMalyZUSPDaneRoczne::BOKClick()
{
    try {
        if (CzyRokIstnieje())
            throw EQuenta(edRok, nullptr,
                          QStringLiteral("Istnieje już zapis za rok ") + QString::number(edRok->value()) + u'!');
    } catch (const EQuenta& e) {
        e.Show();
        SetModalResult(mrNone);
    }
}

void TFMalyZUSPDaneRoczne::ApplyChanges(TParameters* parameters)
{
    if (Mode == 2)
        parameters->ParamByName(QStringLiteral("ID"))->Value = GetObjectID();
    else
        parameters->ParamByName(QStringLiteral("ID_UDZIALOWCA"))->Value = m_partner;
    parameters->ParamByName(QStringLiteral("ROK"))->Value = edRok->value();
    StoreBindings(parameters);
}

namespace {
QPointer<TFMalyZUSPOkresy> FMalyZUSPOkresy;
QPointer<TFMalyZUSPDaneRoczne> FMalyZUSPDaneRoczne;
} // namespace

void RegisterMalyZUSPlus()
{
    RegisterEditorClass<TFMalyZUSPOkresy>(QStringLiteral("TFMalyZUSPOkresy"), FMalyZUSPOkresy);
    RegisterEditorClass<TFMalyZUSPDaneRoczne>(QStringLiteral("TFMalyZUSPDaneRoczne"), FMalyZUSPDaneRoczne);
}

#include "moc_MalyZUSPlus.cpp"

#include "dormo/partners/WakacjeZUS.h"

#include <cmath>

#include <QCheckBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPointer>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "dormo/core/Browsers.h"
#include "dormo/core/Data.h"
#include "dormo/core/Globals.h"
#include "dormo/currencies/EuroRates.h"
#include "dormo/framework/EditFormRunner.h"
#include "dormo/framework/MonthYearCombo.h"
#include "dormo/framework/YesNoIconFr.h"
#include "platform/base/MsgBox.h"
#include "platform/db/ADOConnection.h"
#include "platform/db/ADODataSet.h"
#include "platform/db/Cursor.h"
#include "platform/db/Field.h"
#include "platform/db/Parameters.h"
#include "platform/editpack/PBNumEdit.h"
#include "platform/grid/WFADODataSet.h"
#include "platform/grid/WFDBGrid.h"
#include "platform/quenta/EQuenta.h"
#include "platform/tools/AlgoTools.h"
#include "platform/vcl/FormatDateTime.h"

namespace {

QDate holidayFirstOfMonth(const QDate& date)
{
    return QDate(date.year(), date.month(), 1);
}

int holidayMonthNumber(const QDate& date)
{
    return date.year() * 12 + date.month();
}

QString holidayMonthText(const QString& format, const QDate& date)
{
    return FormatDateTime(format, date.startOfDay());
}

// A stored date; a missing one is no date at all.
QDate holidayStoredDate(const QVariant& value)
{
    const TDateTime date = dormo::db::VariantToDateTime(value);
    return date.Val == 0 ? QDate() : date.Date();
}

TADOConnection& holidayConnection(const TFFormatkaEdit& form)
{
    return form.Connection() ? *form.Connection() : *DataM->EditConnection;
}

// Whether the euro amount keeps within the limit, compared in whole cents.
bool holidayWithinLimit(double eur)
{
    return std::llround(eur * 100.0) <= std::llround(TFWakacjeZUS::LimitEUR * 100.0);
}

} // namespace

const QDate TFWakacjeZUS::Poczatek(2024, 11, 1);
QDate TFWakacjeZUS::Dzisiaj;

// ---- list --------------------------------------------------------------------------------------

TFWakacjeZUSB::TFWakacjeZUSB(QWidget* owner) : TFBrowser(owner)
{
    setObjectName(QStringLiteral("FWakacjeZUSB"));
    setWindowTitle(QStringLiteral("Miesiące wakacji ZUS"));
    LBig->setText(QStringLiteral("Miesiące wakacji ZUS"));
    BrowseDataSet->SqlSource = QStringLiteral("select ID, MiesiacRok, DataZlozeniaWniosku from KP_ZUS_WAKACJE");
    BrowseDataSet->SqlMainID = QStringLiteral("ID");
    BrowseDataSet->SqlOrder = QStringLiteral("MiesiacRok");
    BrowseDataSet->SqlMainFilter = QStringLiteral("ID_UDZIALOWCA = :udzialowiec");
    BrowseDataSet->SetParam(QStringLiteral("udzialowiec"), TAktualnyUdzialowiec::ID);
    SetKind(Kind);
    DBGrid->AddCol(QStringLiteral("MiesiacRok"), QStringLiteral("Miesiąc"), 150, dormo::db::ColumnKind::Text);
    DBGrid->AddCol(QStringLiteral("DataZlozeniaWniosku"), QStringLiteral("Data złożenia"), 110,
                   dormo::db::ColumnKind::Date);
    TWFGridModel* model = DBGrid->Model();
    model->DisplayHook = [model](int row, const QString& field) -> std::optional<QString> {
        if (field.compare(QLatin1String("MiesiacRok"), Qt::CaseInsensitive) != 0)
            return std::nullopt;
        const QDate month = holidayStoredDate(model->Value(row, field));
        if (!month.isValid())
            return std::nullopt;
        return holidayMonthText(QStringLiteral("yyyy mmmm"), month);
    };
}

// ---- edit form ---------------------------------------------------------------------------------

TFWakacjeZUS::TFWakacjeZUS(QWidget* owner) : TFFormatkaEdit(owner)
{
    setObjectName(QStringLiteral("FWakacjeZUS"));
    InsertReturnsID = true;
    InsertCommand->SetCommandText(QStringLiteral(
        "insert into KP_ZUS_WAKACJE (MiesiacRok, ID_UDZIALOWCA, DataZlozeniaWniosku, IloscZgloszonych, "
        "PrzychodWPierwszymRoku, PrzychodWDrugimRoku, NiewykonywanieZlecen) values (:MiesiacRok, :ID_Udzialowca, "
        ":DataZlozeniaWniosku, :IloscZgloszonych, :PrzychodWPierwszymRoku, :PrzychodWDrugimRoku, "
        ":NiewykonywanieZlecen)\n returning ID"));
    UpdateCommand->SetCommandText(QStringLiteral(
        "update KP_ZUS_WAKACJE set MiesiacRok = :MiesiacRok, ID_UDZIALOWCA = :ID_Udzialowca, DataZlozeniaWniosku = "
        ":DataZlozeniaWniosku, IloscZgloszonych = :IloscZgloszonych, PrzychodWPierwszymRoku = "
        ":PrzychodWPierwszymRoku, PrzychodWDrugimRoku = :PrzychodWDrugimRoku, NiewykonywanieZlecen = "
        ":NiewykonywanieZlecen where ID = :ID"));

    auto* v = new QVBoxLayout(Client);
    auto* top = new QGridLayout;
    v->addLayout(top);
    top->addWidget(new QLabel(QStringLiteral("Miesiąc \"wakacji\"  ZUS"), Client), 0, 0);
    frMiesiacRok = new TfrMonthYearCombo(Client);
    frMiesiacRok->setObjectName(QStringLiteral("frMiesiacRok"));
    frMiesiacRok->cbOkreslony->setChecked(true);
    frMiesiacRok->cbOkreslonyClick();
    frMiesiacRok->cbOkreslony->hide();
    top->addWidget(frMiesiacRok, 0, 1);
    top->addWidget(new QLabel(QStringLiteral("Data złożenia wniosku"), Client), 1, 0);
    DataZlozeniaWniosku = new QDateEdit(Client);
    DataZlozeniaWniosku->setObjectName(QStringLiteral("DataZlozeniaWniosku"));
    DataZlozeniaWniosku->setCalendarPopup(true);
    DataZlozeniaWniosku->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    DataZlozeniaWniosku->setMinimumDate(Poczatek);
    top->addWidget(DataZlozeniaWniosku, 1, 1);

    auto* criteria = new QGroupBox(QStringLiteral("  Kryteria  "), Client);
    criteria->setObjectName(QStringLiteral("gbKryteria"));
    v->addWidget(criteria);
    auto* c = new QGridLayout(criteria);
    const auto mark = [criteria](const char* name) {
        auto* frame = new TFrYesNoIcon(criteria);
        frame->setObjectName(QString::fromLatin1(name));
        return frame;
    };
    const auto label = [criteria](const char* name, const QString& text) {
        auto* l = new QLabel(text, criteria);
        l->setObjectName(QString::fromLatin1(name));
        l->setWordWrap(true);
        return l;
    };
    int row = 0;
    c->addWidget(label("lbKryteria", QStringLiteral("Udziałowiec spełnia kryteria wynikające z przepisów o "
                                                    "\"wakacjach\" ZUS")),
                 row, 0, 1, 4);
    frYesNoKryteria = mark("frYesNoKryteria");
    c->addWidget(frYesNoKryteria, row++, 4);

    lbIloscZgloszonych = label("lbIloscZgloszonych", QString());
    c->addWidget(lbIloscZgloszonych, row, 0, 1, 3);
    edIloscZgloszonych = new QSpinBox(criteria);
    edIloscZgloszonych->setObjectName(QStringLiteral("edIloscZgloszonych"));
    edIloscZgloszonych->setRange(0, 99999);
    c->addWidget(edIloscZgloszonych, row, 3);
    frYesNoZgloszeni = mark("frYesNoZgloszeni");
    c->addWidget(frYesNoZgloszeni, row++, 4);

    auto* revenue = new QGroupBox(QStringLiteral("2. Przychód w dwóch poprzednich latach"), criteria);
    revenue->setObjectName(QStringLiteral("gbPrzychod"));
    auto* r = new QGridLayout(revenue);
    const auto amount = [revenue](const char* name, bool readOnly) {
        auto* edit = new TPBNumEdit(revenue);
        edit->setObjectName(QString::fromLatin1(name));
        edit->SetDecimals(2);
        edit->setReadOnly(readOnly);
        return edit;
    };
    lbRokPierwszy = new QLabel(revenue);
    lbRokPierwszy->setObjectName(QStringLiteral("lbRokPierwszy"));
    lbRokDrugi = new QLabel(revenue);
    lbRokDrugi->setObjectName(QStringLiteral("lbRokDrugi"));
    edPrzychodPierwszyRokPLN = amount("edPrzychodPierwszyRokPLN", false);
    edPrzychodDrugiRokPLN = amount("edPrzychodDrugiRokPLN", false);
    edPrzychodPierwszyRokEUR = amount("edPrzychodPierwszyRokEUR", true);
    edPrzychodDrugiRokEUR = amount("edPrzychodDrugiRokEUR", true);
    frYesNoPierwszyRok = new TFrYesNoIcon(revenue);
    frYesNoPierwszyRok->setObjectName(QStringLiteral("frYesNoPierwszyRok"));
    frYesNoDrugiRok = new TFrYesNoIcon(revenue);
    frYesNoDrugiRok->setObjectName(QStringLiteral("frYesNoDrugiRok"));
    lbKursEuro = new QLabel(QStringLiteral(" brak kursu €"), revenue);
    lbKursEuro->setObjectName(QStringLiteral("lbKursEuro"));
    lbKursEuroDrugi = new QLabel(QStringLiteral(" brak kursu €"), revenue);
    lbKursEuroDrugi->setObjectName(QStringLiteral("lbKursEuroDrugi"));
    int line = 0;
    for (const auto& [year, pln, eur, yes, rate] :
         {std::tuple{lbRokPierwszy, edPrzychodPierwszyRokPLN, edPrzychodPierwszyRokEUR, frYesNoPierwszyRok, lbKursEuro},
          std::tuple{lbRokDrugi, edPrzychodDrugiRokPLN, edPrzychodDrugiRokEUR, frYesNoDrugiRok, lbKursEuroDrugi}}) {
        r->addWidget(year, line, 0);
        r->addWidget(pln, line, 1);
        r->addWidget(new QLabel(QStringLiteral("zł"), revenue), line, 2);
        r->addWidget(eur, line, 3);
        r->addWidget(new QLabel(QStringLiteral("€"), revenue), line, 4);
        r->addWidget(yes, line, 5);
        r->addWidget(rate, line, 6);
        ++line;
    }
    btPobierzZDeklaracji = new QPushButton(QStringLiteral("Pobierz kwoty z deklaracji PIT"), revenue);
    btPobierzZDeklaracji->setObjectName(QStringLiteral("btPobierzZDeklaracji"));
    r->addWidget(btPobierzZDeklaracji, line, 1, 1, 3);
    c->addWidget(revenue, row, 0, 1, 4);
    frYesNoDochodWLatach = mark("frYesNoDochodWLatach");
    c->addWidget(frYesNoDochodWLatach, row++, 4);

    lbNiewykonywanie = label("lbNiewykonywanie", QString());
    c->addWidget(lbNiewykonywanie, row, 0, 1, 3);
    cbNiewykonywanieZlecen = new QCheckBox(criteria);
    cbNiewykonywanieZlecen->setObjectName(QStringLiteral("cbNiewykonywanieZlecen"));
    c->addWidget(cbNiewykonywanieZlecen, row, 3);
    frYesNoWykonywanieZlecen = mark("frYesNoWykonywanieZlecen");
    c->addWidget(frYesNoWykonywanieZlecen, row++, 4);

    lbPodleganieERW = label("lbPodleganieERW", QStringLiteral("4. Podleganie ubezpieczeniu"));
    c->addWidget(lbPodleganieERW, row, 0, 1, 3);
    cbPodleganieERW = new QCheckBox(criteria);
    cbPodleganieERW->setObjectName(QStringLiteral("cbPodleganieERW"));
    c->addWidget(cbPodleganieERW, row, 3);
    frYesNoPodleganieERW = mark("frYesNoPodleganieERW");
    c->addWidget(frYesNoPodleganieERW, row++, 4);

    const auto guarded = [this](void (TFWakacjeZUS::*slot)()) {
        return [this, slot] {
            if (!m_loading)
                RunHandler([this, slot] { (this->*slot)(); });
        };
    };
    connect(DataZlozeniaWniosku, &QDateEdit::dateChanged, this, guarded(&TFWakacjeZUS::DataZlozeniaWnioskuChange));
    connect(edIloscZgloszonych, &QSpinBox::valueChanged, this, guarded(&TFWakacjeZUS::edIloscZgloszonychChange));
    for (TPBNumEdit* edit : {edPrzychodPierwszyRokPLN, edPrzychodDrugiRokPLN})
        connect(edit, &TPBNumEdit::ValueChanged, this, guarded(&TFWakacjeZUS::edPrzychodPLNChange));
    connect(cbNiewykonywanieZlecen, &QCheckBox::clicked, this, guarded(&TFWakacjeZUS::cbNiewykonywanieZlecenClick));
    connect(cbPodleganieERW, &QCheckBox::clicked, this, guarded(&TFWakacjeZUS::cbPodleganieERWClick));
    connect(btPobierzZDeklaracji, &QPushButton::clicked, this,
            [this] { RunHandler([this] { btPobierzZDeklaracjiClick(); }); });

    const QDate today = Dzisiaj.isValid() ? Dzisiaj : QDate::currentDate();
    DataZlozeniaWniosku->setDate(std::max(today, Poczatek));
    // The registration date of the partner of the context (none: nothing to compare with).
    m_registered = holidayStoredDate(DataM->EditConnection->Scalar(
        QStringLiteral("select DATA_REJESTRACJI from KP_UDZIALOWIEC where ID = :id"),
        {{QStringLiteral("id"), TAktualnyUdzialowiec::ID}}));
}

int TFWakacjeZUS::applicationYear() const
{
    return DataZlozeniaWniosku->date().year();
}

double TFWakacjeZUS::KursEUR(int year)
{
    const auto found = m_rates.find(year);
    if (found != m_rates.end())
        return found->second;
    // The rate of a year's end is the one that converts limits of the year after it.
    const double rate = Dormos::KursEURNaKoniecRoku(year + 1);
    m_rates.emplace(year, rate);
    return rate;
}

void TFWakacjeZUS::PrepareForm(bool /*prepare*/)
{
    // The header bar names the partner whose record this is.
    LabelName->setText(QStringLiteral("Udziałowiec: "));
    LName->setText(TAktualnyUdzialowiec::Nazwisko + u' ' + TAktualnyUdzialowiec::Imie1);
    m_loading = true;
    if (Mode == 1) {
        setWindowTitle(QStringLiteral("Dodanie miesiąca wakacji ZUS"));
        const QDate today = Dzisiaj.isValid() ? Dzisiaj : QDate::currentDate();
        DataZlozeniaWniosku->setDate(std::max(today, Poczatek));
        edIloscZgloszonych->setValue(1);
        frMiesiacRok->SetDate(TDateTime(holidayFirstOfMonth(DataZlozeniaWniosku->date()).addMonths(1)));
    } else if (RowData) {
        SetObjectID(RowData->FieldByName(QStringLiteral("ID"))->AsInteger());
        setWindowTitle(QStringLiteral("Edycja miesiąca wakacji ZUS"));
        // The list shows only the month and the day of the application: the rest is read here.
        const dormo::db::Recordset row = holidayConnection(*this).Query(
            QStringLiteral("select MiesiacRok, DataZlozeniaWniosku, IloscZgloszonych, PrzychodWPierwszymRoku, "
                           "PrzychodWDrugimRoku, NiewykonywanieZlecen from KP_ZUS_WAKACJE where ID = :id"),
            {{QStringLiteral("id"), GetObjectID()}});
        if (row->AtEnd())
            throw EQuenta(QStringLiteral("Ten miesiąc wakacji ZUS został w międzyczasie usunięty"));
        frMiesiacRok->SetDate(TDateTime(holidayStoredDate(row->Value(0))));
        DataZlozeniaWniosku->setDate(holidayStoredDate(row->Value(1)));
        edIloscZgloszonych->setValue(row->Value(2).toInt());
        edPrzychodPierwszyRokPLN->SetValue(row->Value(3).toDouble());
        edPrzychodDrugiRokPLN->SetValue(row->Value(4).toDouble());
        cbNiewykonywanieZlecen->setChecked(row->Value(5).toInt() != 0);
    }
    m_loading = false;
    DataZlozeniaWnioskuChange();
    edIloscZgloszonychChange();
    cbNiewykonywanieZlecenClick();
    m_loaded = Mode == 2;
}

void TFWakacjeZUS::DataZlozeniaWnioskuChange()
{
    const QDate application = DataZlozeniaWniosku->date();
    const int year = application.year();
    const QDate previous = application.addMonths(-1);
    lbIloscZgloszonych->setText(QStringLiteral("1. Ilość zgłoszonych do ubezpiecznia wraz z przedsiębiorcą. Stan na ") +
                                holidayMonthText(QStringLiteral("mmmm yyyy"), previous));
    lbNiewykonywanie->setText(
        QStringLiteral("3. Niewykonywanie  w latach  ") + QString::number(year - 1) + QStringLiteral(", ") +
        QString::number(year) +
        QStringLiteral(" pozarolniczej działalności gospodarczej  na rzecz byłego pracodawcy, na rzecz którego w roku "
                       "kalendarzowym rozpoczęcia działalności  gospodarczej lub w poprzednim roku kalendarzowym "
                       "wykonywał w ramach stosunku pracy lub spółdzielczego stosunku pracy czynności wchodzące w zakres "
                       "wykonywanej  działalności gospodarczej."));
    lbPodleganieERW->setText(QStringLiteral("4. W roku ") + holidayMonthText(QStringLiteral("yyyy mmmm"), previous) +
                             QStringLiteral(" był miesiącem, w którym udziałowiec podlegał ubezpieczeniu emerytalnemu, "
                                            "rentowemu i wypadkowemu z tytułu prowadzenia działalności gospodarczej. "));
    // The act asks about the whole month before the application: a partner registered during that
    // month was insured in it.
    cbPodleganieERW->setChecked(!m_registered.isValid() || holidayMonthNumber(m_registered) <= holidayMonthNumber(previous));
    lbRokPierwszy->setText(QStringLiteral("Rok ") + QString::number(year - 1));
    lbRokDrugi->setText(QStringLiteral("Rok ") + QString::number(year - 2));
    if (year != m_lastYear && m_loaded) {
        m_loading = true;
        edPrzychodPierwszyRokPLN->SetValue(0.0);
        edPrzychodDrugiRokPLN->SetValue(0.0);
        cbNiewykonywanieZlecen->setChecked(false);
        m_loading = false;
        cbNiewykonywanieZlecenClick();
    }
    m_lastYear = year;
    for (const auto& [label, rateYear] : {std::pair{lbKursEuro, year - 1}, std::pair{lbKursEuroDrugi, year - 2}}) {
        const double rate = KursEUR(rateYear);
        label->setText(rate > 0.0 ? QStringLiteral(": ") + QLocale().toString(rate, 'f', 4) + QStringLiteral(" zł / €")
                                  : QStringLiteral("Brak kursu € na koniec '") +
                                        QString::number(rateYear % 100).rightJustified(2, u'0'));
    }
    cbPodleganieERWClick();
    edPrzychodPLNChange();
}

void TFWakacjeZUS::edPrzychodPLNChange()
{
    // Each year's revenue at the rate of that year's end, to the cent.
    const int year = applicationYear();
    for (const auto& [pln, eur, rateYear] : {std::tuple{edPrzychodPierwszyRokPLN, edPrzychodPierwszyRokEUR, year - 1},
                                             std::tuple{edPrzychodDrugiRokPLN, edPrzychodDrugiRokEUR, year - 2}}) {
        const double rate = KursEUR(rateYear);
        eur->SetValue(rate > 0.0 ? TAlgoTools::Round(pln->Value() / rate, 0.01) : 0.0);
    }
    edPrzychodEURChange();
}

void TFWakacjeZUS::edPrzychodEURChange()
{
    const int year = applicationYear();
    const bool first = KursEUR(year - 1) > 0.0 && holidayWithinLimit(edPrzychodPierwszyRokEUR->Value());
    const bool second = KursEUR(year - 2) > 0.0 && holidayWithinLimit(edPrzychodDrugiRokEUR->Value());
    frYesNoPierwszyRok->SetChecked(first);
    frYesNoDrugiRok->SetChecked(second);
    frYesNoDochodWLatach->SetChecked(first || second);
    SprawdzKryteria();
}

void TFWakacjeZUS::edIloscZgloszonychChange()
{
    // Fewer than ten insured, the owner counted in.
    frYesNoZgloszeni->SetChecked(edIloscZgloszonych->value() < 10);
    SprawdzKryteria();
}

void TFWakacjeZUS::cbNiewykonywanieZlecenClick()
{
    frYesNoWykonywanieZlecen->SetChecked(cbNiewykonywanieZlecen->isChecked());
    SprawdzKryteria();
}

void TFWakacjeZUS::cbPodleganieERWClick()
{
    frYesNoPodleganieERW->SetChecked(cbPodleganieERW->isChecked());
    SprawdzKryteria();
}

void TFWakacjeZUS::btPobierzZDeklaracjiClick()
{
    const int year = applicationYear();
    for (const auto& [edit, declarationYear] :
         {std::pair{edPrzychodPierwszyRokPLN, year - 1}, std::pair{edPrzychodDrugiRokPLN, year - 2}}) {
        const dormo::db::Recordset row = holidayConnection(*this).Query(
            QStringLiteral("select Przychod from KP_D_PRZEGLADARKA where TYP in (22, 23, 24) and Wlasciwa = 1 and "
                           "IDWlasciciela = :wlasciciel and Miesiac_Rok >= :od and Miesiac_Rok < :do order by TYP "
                           "desc limit 1"),
            {{QStringLiteral("wlasciciel"), TAktualnyUdzialowiec::ID},
             {QStringLiteral("od"), QDate(declarationYear, 1, 1).toString(Qt::ISODate)},
             {QStringLiteral("do"), QDate(declarationYear + 1, 1, 1).toString(Qt::ISODate)}});
        double revenue = 0.0;
        if (row->AtEnd())
            MsgBox(QStringLiteral("Brak deklaracji podatkowej za rok ") + QString::number(declarationYear),
                   QStringLiteral("Informacja"), MB_ICONINFORMATION);
        else
            revenue = row->Value(0).toDouble();
        edit->SetValue(revenue);
    }
}

void TFWakacjeZUS::SprawdzKryteria()
{
    const bool all = frYesNoZgloszeni->IsChecked() && frYesNoDochodWLatach->IsChecked() &&
                     frYesNoWykonywanieZlecen->IsChecked() && frYesNoPodleganieERW->IsChecked();
    BOK->setEnabled(all);
    frYesNoKryteria->SetChecked(all);
}

void TFWakacjeZUS::BOKClick()
{
    try {
        const QDate month = frMiesiacRok->GetDate().Date();
        if (!month.isValid())
            throw EQuenta(frMiesiacRok, nullptr, QStringLiteral("Wybierz miesiąc wakacji ZUS"));
        if (m_registered.isValid() && month < m_registered)
            throw EQuenta(frMiesiacRok, nullptr,
                          QStringLiteral("Data wakacji ZUS nie może być wcześniejsza niż data rejestracji (przystąpienia "
                                         "do ubezpieczenia ZUS)"));
        if (month < Poczatek)
            throw EQuenta(frMiesiacRok, nullptr,
                          QStringLiteral("Data wakacji ZUS nie może być wcześniejsza niż listopad 2024"));
        const QVariant taken = holidayConnection(*this).Scalar(
            QStringLiteral("select count(*) from KP_ZUS_WAKACJE where ID_UDZIALOWCA = :udzialowiec and MiesiacRok >= :od "
                           "and MiesiacRok < :do and ID <> :id"),
            {{QStringLiteral("udzialowiec"), TAktualnyUdzialowiec::ID},
             {QStringLiteral("od"), QDate(month.year(), 1, 1).toString(Qt::ISODate)},
             {QStringLiteral("do"), QDate(month.year() + 1, 1, 1).toString(Qt::ISODate)},
             {QStringLiteral("id"), Mode == 2 ? GetObjectID() : -1}});
        if (taken.toInt() > 0)
            throw EQuenta(frMiesiacRok, nullptr,
                          QStringLiteral("W roku ") + QString::number(month.year()) +
                              QStringLiteral(" wybrano już miesiąc wakacji ZUS"));
        if (holidayMonthNumber(month) - holidayMonthNumber(DataZlozeniaWniosku->date()) < 1)
            throw EQuenta(frMiesiacRok, nullptr,
                          QStringLiteral("Miesiąc złożenia wniosku musi być wcześniejszy, niż wskazany miesiąc wakacji "
                                         "ZUS"));
    } catch (const EQuenta& e) {
        e.Show();
        SetModalResult(mrNone);
    }
}

void TFWakacjeZUS::ApplyChanges(TParameters* parameters)
{
    if (Mode == 2)
        parameters->ParamByName(QStringLiteral("ID"))->Value = GetObjectID();
    TDataM::SetDateParameter(parameters->ParamByName(QStringLiteral("MiesiacRok")),
                             TDateTime(holidayFirstOfMonth(frMiesiacRok->GetDate().Date())));
    TDataM::SetDateParameter(parameters->ParamByName(QStringLiteral("DataZlozeniaWniosku")),
                             TDateTime(DataZlozeniaWniosku->date()));
    parameters->ParamByName(QStringLiteral("ID_Udzialowca"))->Value = TAktualnyUdzialowiec::ID;
    parameters->ParamByName(QStringLiteral("IloscZgloszonych"))->Value = edIloscZgloszonych->value();
    parameters->ParamByName(QStringLiteral("PrzychodWPierwszymRoku"))->Value = edPrzychodPierwszyRokPLN->Value();
    parameters->ParamByName(QStringLiteral("PrzychodWDrugimRoku"))->Value = edPrzychodDrugiRokPLN->Value();
    parameters->ParamByName(QStringLiteral("NiewykonywanieZlecen"))->Value = cbNiewykonywanieZlecen->isChecked() ? 1 : 0;
}

namespace {
QPointer<TFWakacjeZUS> FWakacjeZUS;
} // namespace

void RegisterZusHolidays()
{
    RegisterBrowser({TFWakacjeZUSB::Kind},
                    [](QWidget* owner, int) -> TBrowserProtocol* { return new TFWakacjeZUSB(owner); });
    RegisterEditorClass<TFWakacjeZUS>(QStringLiteral("TFWakacjeZUS"), FWakacjeZUS);
}

#include "moc_WakacjeZUS.cpp"

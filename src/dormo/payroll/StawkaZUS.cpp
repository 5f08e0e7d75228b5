#include "dormo/payroll/StawkaZUS.h"

#include <QDateEdit>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QToolButton>
#include <QVBoxLayout>

#include "dormo/access/GlobalSpecific.h"
#include "dormo/core/Browsers.h"
#include "dormo/core/Data.h"
#include "dormo/core/Globals.h"
#include "dormo/framework/EditFormRunner.h"
#include "dormo/framework/TaskDialog.h"
#include "dormo/periods/PeriodLocks.h"
#include "platform/base/MsgBox.h"
#include "platform/db/ADODataSet.h"
#include "platform/db/Field.h"
#include "platform/db/Parameters.h"
#include "platform/editpack/PBNumEdit.h"
#include "platform/grid/WFADODataSet.h"
#include "platform/grid/WFDBGrid.h"
#include "platform/quenta/EQuenta.h"

namespace {

// From 2022 the health contribution is no longer deducted from the tax; until 31 May 2022 no part
// of it counted as a cost.
const QDate kHealthDeductionEnd(2022, 1, 1);
const QDate kHealthCostLimitStart(2022, 6, 1);

QDate firstOfThisMonth()
{
    const QDate today = QDate::currentDate();
    return QDate(today.year(), today.month(), 1);
}

QString dateText(const QDate& date)
{
    return date.toString(QStringLiteral("dd.MM.yyyy"));
}

TPBNumEdit* numberEdit(QWidget* parent, const char* name, double maximum = 0.0)
{
    auto* edit = new TPBNumEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->SetDecimals(2);
    // A rate is a percentage: more than 100 is cut back to 100.
    if (maximum > 0.0)
        QObject::connect(edit, &TPBNumEdit::ValueChanged, edit, [edit, maximum](double value) {
            if (value > maximum)
                edit->SetValue(maximum);
        });
    return edit;
}

QToolButton* infoButton(QWidget* parent, const char* name, const QString& hint)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setText(QStringLiteral("i"));
    button->setToolTip(hint);
    return button;
}

QDateEdit* dateEdit(QWidget* parent, const char* name)
{
    auto* edit = new QDateEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setCalendarPopup(true);
    edit->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    return edit;
}

void amountColumn(TWFDBGrid* grid, const char* column, const QString& title, const QString& hint = {})
{
    grid->AddCol(QString::fromLatin1(column), title, 90, dormo::db::ColumnKind::Number);
    grid->SetColumnFormat(QString::fromLatin1(column), QStringLiteral("#,##0.00"));
    if (!hint.isEmpty())
        grid->SetColumnHint(QString::fromLatin1(column), hint);
}

} // namespace

// ---- list of the common rates ------------------------------------------------------------------

TFStawkaZUSB::TFStawkaZUSB(QWidget* owner) : TFBrowser(owner)
{
    setObjectName(QStringLiteral("FStawkaZUSB"));
    setWindowTitle(QStringLiteral("Stawki ZUS (wspólne)"));
    LBig->setText(QStringLiteral("Stawki ZUS"));
    BrowseDataSet->SqlSource =
        QStringLiteral("select ID, Data_Od, Emerytalne, Rentowe_Platnik,Rentowe_Ubezp, Chorobowe, Wypadkowe, FP, FGSP, "
                       "Wynagrodzenie_Minimalne, Zdrowotne_P, Zdrowotne_O,LIMIT_PRZYCH_PRDG, Wynagrodzenie_Za_IV_Kw,"
                       "LimitOdliczeniaZUSZ, Wynagrodzenie_Prognozowane from kp_stawka_zus");
    BrowseDataSet->SqlMainID = QStringLiteral("ID");
    BrowseDataSet->SqlOrder = QStringLiteral("Data_OD");
    SetKind(Kind);
    DBGrid->AddCol(QStringLiteral("Data_Od"), QStringLiteral("Data"), 90, dormo::db::ColumnKind::Date);
    amountColumn(DBGrid, "Emerytalne", QStringLiteral("Emerytalne"));
    amountColumn(DBGrid, "Rentowe_Platnik", QStringLiteral("Rentowe (P)"));
    amountColumn(DBGrid, "Rentowe_Ubezp", QStringLiteral("Rentowe (U)"));
    amountColumn(DBGrid, "Chorobowe", QStringLiteral("Chorobowe"));
    amountColumn(DBGrid, "Wypadkowe", QStringLiteral("Wypadkowe"));
    amountColumn(DBGrid, "Zdrowotne_P", QStringLiteral("Zdrowotne pobrane"));
    amountColumn(DBGrid, "Zdrowotne_O", QStringLiteral("Zdrowotne odliczone"));
    amountColumn(DBGrid, "FP", QStringLiteral("FP z FS"));
    amountColumn(DBGrid, "FGSP", QStringLiteral("FGSP"));
    amountColumn(DBGrid, "Wynagrodzenie_Minimalne", QStringLiteral("Wynagr. minimalne"),
                 QStringLiteral("Wynagrodzenie minimalne na podstawie rozporządzenia Rady Ministrów"));
    amountColumn(DBGrid, "LIMIT_PRZYCH_PRDG", QStringLiteral("Lim.przych.PRDG"),
                 QStringLiteral("Limit przychodu z pozarolniczej działalności gospodarczej"));
    amountColumn(DBGrid, "Wynagrodzenie_Za_IV_Kw", QStringLiteral("Wyn. przec. w IV kw."),
                 QStringLiteral("Wynagrodzenie przeciętne w IV kwartale bieżącego roku na podstawie komunikatu GUS"));
    amountColumn(DBGrid, "LimitOdliczeniaZUSZ", QStringLiteral("Limit składki zdrowotnej"),
                 QStringLiteral("Limit wysokości składki zdrowotnej wliczanej do kosztów uzyskania przychodu"));
    amountColumn(DBGrid, "Wynagrodzenie_Prognozowane", QStringLiteral("Wynagrodzenie prognozowane"),
                 QStringLiteral("Wynagrodzenie prognozowane na bieżący rok, na podstawie ustawy budżetowej"));
    ELocate->hide();
    WFShortcutLocate->hide();
    BInstynkt->hide();
    PrzejmijOperacje([this] { BInsertClick(); }, [this] { BUpdateClick(); }, [this] { BDelClick(); });
}

void TFStawkaZUSB::BInsertClick()
{
    CheckAccess(QStringLiteral("KP.KartotOg.StZusWsp.Dod"), true, 0);
    TFBrowser::BInsertClick();
}

void TFStawkaZUSB::BUpdateClick()
{
    CheckAccess(QStringLiteral("KP.KartotOg.StZusWsp.Edy"), true, 0);
    TFBrowser::BUpdateClick();
}

void TFStawkaZUSB::BDelClick()
{
    CheckAccess(QStringLiteral("KP.KartotOg.StZusWsp.Usu"), true, 0);
    // The rows serve every company: a row dated in a locked month of the current company stays.
    CheckCommonGridRowsNotLocked(DBGrid, QStringLiteral("DATA_OD"), QStringLiteral("KP_STAWKA_ZUS"),
                                 TAktualnaFirma::ID);
    TFBrowser::BDelClick();
}

// ---- edit form of the common rates -------------------------------------------------------------

TFStawkaZUS::TFStawkaZUS(QWidget* owner) : TFFormatkaEdit(owner)
{
    setObjectName(QStringLiteral("FStawkaZUS"));
    InsertReturnsID = true;
    InsertCommand->SetCommandText(QStringLiteral(
        "insert into kp_stawka_zus (DATA_OD, EMERYTALNE, RENTOWE_PLATNIK, RENTOWE_UBEZP, CHOROBOWE, WYPADKOWE, "
        "ZDROWOTNE_P, ZDROWOTNE_O, FP, FGSP, Wynagrodzenie_Minimalne, LIMIT_PRZYCH_PRDG, Wynagrodzenie_Za_IV_Kw, "
        "LimitOdliczeniaZUSZ, Wynagrodzenie_Prognozowane) values (:DATA_OD, :EMERYTALNE, :RENTOWE_PLATNIK, "
        ":RENTOWE_UBEZP, :CHOROBOWE, :WYPADKOWE, :ZDROWOTNE_P, :ZDROWOTNE_O, :FP, :FGSP, :Wynagrodzenie_Minimalne, "
        ":LIMIT_PRZYCH_PRDG, :Wynagrodzenie_Za_IV_Kw, :LimitOdliczeniaZUSZ, :Wynagrodzenie_Prognozowane)\n returning ID"));
    UpdateCommand->SetCommandText(QStringLiteral(
        "update kp_stawka_zus set DATA_OD = :DATA_OD, EMERYTALNE = :EMERYTALNE, RENTOWE_PLATNIK = :RENTOWE_PLATNIK, "
        "RENTOWE_UBEZP = :RENTOWE_UBEZP, CHOROBOWE = :CHOROBOWE, WYPADKOWE = :WYPADKOWE, ZDROWOTNE_O = :ZDROWOTNE_O, "
        "ZDROWOTNE_P = :ZDROWOTNE_P, FP = :FP, FGSP = :FGSP, Wynagrodzenie_Minimalne = :Wynagrodzenie_Minimalne, "
        "LIMIT_PRZYCH_PRDG = :LIMIT_PRZYCH_PRDG, Wynagrodzenie_Za_IV_Kw = :Wynagrodzenie_Za_IV_Kw, "
        "LimitOdliczeniaZUSZ = :LimitOdliczeniaZUSZ, Wynagrodzenie_Prognozowane = :Wynagrodzenie_Prognozowane "
        "where ID = :ID"));
    ShowTitleCaption(QStringLiteral("Data rozpoczęcia obowiązywania stawek:"));

    auto* v = new QVBoxLayout(Client);
    auto* top = new QFormLayout;
    v->addLayout(top);
    EData_Od = dateEdit(Client, "EData_Od");
    top->addRow(QStringLiteral("Data"), EData_Od);

    auto* grid = new QGridLayout;
    v->addLayout(grid);
    EEmerytalne = numberEdit(Client, "EEmerytalne", 100.0);
    ERentoweP = numberEdit(Client, "ERentoweP", 100.0);
    ERentoweU = numberEdit(Client, "ERentoweU", 100.0);
    EChorobowe = numberEdit(Client, "EChorobowe", 100.0);
    EWypadkowe = numberEdit(Client, "EWypadkowe", 100.0);
    EZdrowotne1 = numberEdit(Client, "EZdrowotne1", 100.0);
    EZdrowotne2 = numberEdit(Client, "EZdrowotne2", 100.0);
    EFP = numberEdit(Client, "EFP", 100.0);
    EFGSP = numberEdit(Client, "EFGSP", 100.0);
    EPlaca_Minimalna = numberEdit(Client, "EPlaca_Minimalna");
    ELimitPrzychPRDG = numberEdit(Client, "ELimitPrzychPRDG");
    EWynagrodzenie_Za_IV_Kw = numberEdit(Client, "EWynagrodzenie_Za_IV_Kw");
    ELimitOdliczeniaZUSZ = numberEdit(Client, "ELimitOdliczeniaZUSZ");
    EPrognPrzecWynagr = numberEdit(Client, "EPrognPrzecWynagr");
    bInfoWypadkowe = infoButton(Client, "bInfoWypadkowe",
                                QStringLiteral("Informacja o sposobie wypełniania pola stawki ubezpieczenia wypadkowego"));
    bInfoLimitSkladkiZdrowotnej = infoButton(
        Client, "bInfoLimitSkladkiZdrowotnej",
        QStringLiteral("Informacja o wypełnianiu pola limitu zaliczenia składki zdrowotnej do kosztów uzyskania przychodu"));
    bLimitStawkiMobilnej = infoButton(
        Client, "bLimitStawkiMobilnej",
        QStringLiteral("Informacja o sposobie wypełniania pola prognozowanego wynagrodzenia przeciętnego"));
    bInfoWynPrzec = infoButton(
        Client, "bInfoWynPrzec",
        QStringLiteral("Informacja o sposobie wypełniania pola wynagrodzenia  w IV kwartale roku poprzedniego"));
    lbWynagrodzeniePrzecietne = new QLabel(Client);
    lbWynagrodzeniePrzecietne->setObjectName(QStringLiteral("lbWynagrodzeniePrzecietne"));
    lbPrognozowaneWynagrodzenie = new QLabel(Client);
    lbPrognozowaneWynagrodzenie->setObjectName(QStringLiteral("lbPrognozowaneWynagrodzenie"));
    lbLimitSkladkiZdrowotnej = new QLabel(Client);
    lbLimitSkladkiZdrowotnej->setObjectName(QStringLiteral("lbLimitSkladkiZdrowotnej"));

    int row = 0;
    const auto add = [&](QWidget* label, TPBNumEdit* edit, QToolButton* info = nullptr) {
        grid->addWidget(label, row, 0);
        grid->addWidget(edit, row, 1);
        if (info)
            grid->addWidget(info, row, 2);
        ++row;
    };
    const auto text = [this](const QString& caption) { return new QLabel(caption, Client); };
    add(text(QStringLiteral("Emerytalne")), EEmerytalne);
    add(text(QStringLiteral("Rentowe (Płatnik)")), ERentoweP);
    add(text(QStringLiteral("Rentowe (Ubezpieczony)")), ERentoweU);
    add(text(QStringLiteral("Chorobowe")), EChorobowe);
    add(text(QStringLiteral("Wypadkowe (do 9 ubezpieczonych)")), EWypadkowe, bInfoWypadkowe);
    add(text(QStringLiteral("Zdrowotne pobrane")), EZdrowotne1);
    add(text(QStringLiteral("Zdrowotne odliczone")), EZdrowotne2);
    add(text(QStringLiteral("FP z FS")), EFP);
    add(text(QStringLiteral("FGŚP")), EFGSP);
    add(text(QStringLiteral("Minimalne wynagrodzenie wg rozporządzenia Rady Ministrów")), EPlaca_Minimalna);
    add(text(QStringLiteral("Limit przychodu z pozarolniczej działalności gospodarczej")), ELimitPrzychPRDG);
    add(lbWynagrodzeniePrzecietne, EWynagrodzenie_Za_IV_Kw, bInfoWynPrzec);
    add(lbLimitSkladkiZdrowotnej, ELimitOdliczeniaZUSZ, bInfoLimitSkladkiZdrowotnej);
    add(lbPrognozowaneWynagrodzenie, EPrognPrzecWynagr, bLimitStawkiMobilnej);
    v->addStretch();

    AddBinding(QStringLiteral("DATA_OD"), 'd', EData_Od);
    AddBinding(QStringLiteral("EMERYTALNE"), 'f', EEmerytalne);
    AddBinding(QStringLiteral("RENTOWE_PLATNIK"), 'f', ERentoweP);
    AddBinding(QStringLiteral("RENTOWE_UBEZP"), 'f', ERentoweU);
    AddBinding(QStringLiteral("CHOROBOWE"), 'f', EChorobowe);
    AddBinding(QStringLiteral("WYPADKOWE"), 'f', EWypadkowe);
    AddBinding(QStringLiteral("ZDROWOTNE_P"), 'f', EZdrowotne1);
    AddBinding(QStringLiteral("ZDROWOTNE_O"), 'f', EZdrowotne2);
    AddBinding(QStringLiteral("FP"), 'f', EFP);
    AddBinding(QStringLiteral("FGSP"), 'f', EFGSP);
    AddBinding(QStringLiteral("Wynagrodzenie_Minimalne"), 'f', EPlaca_Minimalna);
    AddBinding(QStringLiteral("LIMIT_PRZYCH_PRDG"), 'f', ELimitPrzychPRDG);
    AddBinding(QStringLiteral("Wynagrodzenie_Za_IV_Kw"), 'f', EWynagrodzenie_Za_IV_Kw);
    AddBinding(QStringLiteral("LimitOdliczeniaZUSZ"), 'f', ELimitOdliczeniaZUSZ);
    AddBinding(QStringLiteral("Wynagrodzenie_Prognozowane"), 'f', EPrognPrzecWynagr);

    connect(EData_Od, &QDateEdit::dateChanged, this, [this] {
        if (!m_loading)
            RunHandler([this] { EData_OdChange(); });
    });
    connect(bInfoWypadkowe, &QToolButton::clicked, this, [this] { RunHandler([this] { bInfoWypadkoweClick(); }); });
    connect(bInfoLimitSkladkiZdrowotnej, &QToolButton::clicked, this,
            [this] { RunHandler([this] { bInfoLimitSkladkiZdrowotnejClick(); }); });
    connect(bLimitStawkiMobilnej, &QToolButton::clicked, this,
            [this] { RunHandler([this] { bLimitStawkiMobilnejClick(); }); });
    connect(bInfoWynPrzec, &QToolButton::clicked, this, [this] { RunHandler([this] { bInfoWynPrzecClick(); }); });
}

void TFStawkaZUS::PrepareForm(bool /*prepare*/)
{
    m_loading = true;
    if (Mode == 1) {
        setWindowTitle(QStringLiteral("Dodawanie nowych stawek ZUS"));
        LoadBindings(nullptr);
        EData_Od->setDate(firstOfThisMonth());
        // An add that copies the list's row starts from its rates, dated this month.
        if (RowData && RowData->Active() && !RowData->Eof()) {
            LoadBindings(RowData);
            EData_Od->setDate(firstOfThisMonth());
        }
    } else {
        SetObjectID(RowData->FieldByName(QStringLiteral("ID"))->AsInteger());
        setWindowTitle(QStringLiteral("Edycja stawek ZUS"));
        LoadBindings(RowData);
    }
    m_loading = false;
    m_openingDate = EData_Od->date();
    m_year = m_openingDate.year();
    LName->setText(dateText(m_openingDate));
    lbWynagrodzeniePrzecietne->setText(QStringLiteral("Przeciętne wynagrodzenie w IV\u00A0kw. roku ") +
                                       QString::number(m_year - 1) + QStringLiteral(" wg GUS."));
    lbPrognozowaneWynagrodzenie->setText(QStringLiteral("Prognozowane przeciętne wynagrodzenie na rok ") +
                                         QString::number(m_year));
    lbLimitSkladkiZdrowotnej->setText(QStringLiteral("Limit zaliczenia składki zdrowotnej do kosztów w roku ") +
                                      QString::number(m_year));
    EData_Od->setFocus();
}

void TFStawkaZUS::EData_OdChange()
{
    m_year = EData_Od->date().year();
    LName->setText(dateText(EData_Od->date()));
    lbWynagrodzeniePrzecietne->setText(QStringLiteral("Wynagrodzenie przeciętne w IV kwartale roku ") +
                                       QString::number(m_year - 1));
}

void TFStawkaZUS::BOKClick()
{
    const QDate date = EData_Od->date();
    try {
        CheckMonthsNotLocked(TAktualnaFirma::ID, -1, TDateTime(date),
                             m_openingDate.isValid() ? TDateTime(m_openingDate) : TDateTime());
        if (date >= kHealthDeductionEnd && EZdrowotne2->Value() > 0.0 &&
            MsgBoxYesNo(QStringLiteral("Od 1 stycznia 2022 składka zdrowotna odliczona wynosi 0%.\nCzy zmienić wartość na 0?"))) {
            EZdrowotne2->SetValue(0.0);
            return;
        }
        if (ELimitOdliczeniaZUSZ->Value() > 0.0 && date < kHealthCostLimitStart &&
            MsgBoxYesNo(QStringLiteral("Do 31 maja 2022 limit zaliczenia składki zdrowotnej do kosztów uzyskania "
                                       "przychodów wynosi 0.\nCzy zmienić wartość na 0?")))
            ELimitOdliczeniaZUSZ->SetValue(0.0);
    } catch (const EQuenta& e) {
        e.Show();
        SetModalResult(mrNone);
    }
}

void TFStawkaZUS::ApplyChanges(TParameters* parameters)
{
    if (Mode == 2)
        parameters->ParamByName(QStringLiteral("ID"))->Value = GetObjectID();
    StoreBindings(parameters);
}

void TFStawkaZUS::bInfoWypadkoweClick()
{
    TaskMessageBox(64,
                   QStringLiteral("W pole 'Wypadkowe' należy wpisać aktualną stawkę ubezpieczenia wypadkowego dla "
                                  "płatników, którzy zgłosili do 9 ubezpieczonych lub niepodlegających wpisowi do "
                                  "rejestru REGON. Dla innych płatników ubezpieczenie wypadkowe jest określane w "
                                  "osobnej kartotece."),
                   QStringLiteral("Ubezpieczenie wypadkowe"));
}

void TFStawkaZUS::bInfoLimitSkladkiZdrowotnejClick()
{
    TaskMessageBox(64,
                   QStringLiteral("   Limit odliczonych składek zdrowotnych od dochodu przy opodatkowaniu podatkiem "
                                  "liniowym, ustalany co roku, na podstawie art 30c ustawy PDOF pkt 2. ust 2. "),
                   QStringLiteral("Limit składki zdrowotnej"));
}

void TFStawkaZUS::bLimitStawkiMobilnejClick()
{
    const QString y = QString::number(year());
    TaskMessageBox(
        64,
        QStringLiteral("\r\n\r\n   Kwota ta ogłaszana jest w ustawie budżetowej na rok ") + y +
            QStringLiteral(" a nowelizacje tej ustawy, w tym zmiana tej kwoty w ciągu roku nie ma wpływu na wysokość "
                           "podstaw wymiaru składek w roku ") +
            y +
            QStringLiteral(
                " gdyż zgodnie ze stanowiskiem ZUS  \"Przepisy ustawy [o systemie ubezpieczeń społecznych] wskazują "
                "zatem jednoznacznie, że kwota podstawy wymiaru składek dla wszystkich wskazanych grup ubezpieczonych "
                "jest ustalana na cały rok od dnia 1 stycznia do dnia 31 grudnia danego roku. Ustawa odsyła "
                "jednocześnie w tym przypadku do kwoty prognozowanego przeciętnego wynagrodzenia miesięcznego na dany "
                "rok kalendarzowy - wskazanego w ustawie w obwieszczeniu ministra właściwego do spraw zabezpieczenia "
                "społecznego (art. 19 ust. 10)\"\r\n\r\n   Kwota ta jest dolnym limitem podstawy składek społecznych "
                "przy obliczeniach z użyciem diety wirtualnej (mobilnej), składek społecznych Mały ZUS Plus itp. "),
        QStringLiteral("Prognozowane wynagrodzenie przeciętne"));
}

void TFStawkaZUS::bInfoWynPrzecClick()
{
    const QString y = QString::number(year());
    const QString before = QString::number(year() - 1);
    const QString after = QString::number(year() + 1);
    TaskMessageBox(
        64,
        QStringLiteral("    Kwota podawana jest w obwieszczeniu Prezesa Głównego Urzędu Statystycznego w sprawie "
                       "przeciętnego miesięcznego wynagrodzenia w sektorze przedsiębiorstw, włącznie z wypłatami z "
                       "zysku, w czwartym kwartale ") +
            before +
            QStringLiteral(" roku , w związku z art. 5 pkt 31 ustawy z dnia 27 sierpnia 2004 r. o świadczeniach "
                           "opieki zdrowotnej finansowanych ze środków publicznych (Dz. U. z 2021 r. poz. 1285, z "
                           "późn. zm.1))\r\n\r\n    Kwota ta musi być wprowadzona do programu przynajmniej jeden raz "
                           "w ciągu roku, gdyż jest niezbędna  m.in. do : \r\n   1. wyliczenia rocznej podstawy "
                           "ubezpieczenia zdrowotnego płaconego w kwietniu roku ") +
            y + QStringLiteral(" za rok ") + before +
            QStringLiteral(" przez podatników rozliczających się podatkiem zryczałtowanym\r\n   2. wyliczenia "
                           "miesięcznej podstawy wymiaru składki zdrowotnej płaconej w roku ") +
            y +
            QStringLiteral(" przez podatników rozliczających się podatkiem zryczałtowanym\r\n   3. wyliczenia "
                           "miesięcznej podstawy wymiaru składki zdrotownej płaconej w roku ") +
            y +
            QStringLiteral(" przez osoby współpracujące z osobami prowadzącymi pozarolniczą działalność albo z "
                           "osobami korzystającymi z ulgi na start \r\n\r\n ==  Uwaga!  ==\r\n    Kwota przeciętnego "
                           "miesięcznego wynagrodzenia za IV kwartał roku ") +
            y + QStringLiteral(" służąca do obliczenia w/w podstaw ubezpieczenia zdrowotnego w roku ") + after +
            QStringLiteral(" powinna być ujęta w wierszu dotyczącym roku ") + after + QStringLiteral("."),
        QStringLiteral("Wynagrodzenie przeciętne"));
}

// ---- the company's own accident rate -----------------------------------------------------------

TFStawkaWypadkowegoB::TFStawkaWypadkowegoB(QWidget* owner) : TFBrowser(owner)
{
    setObjectName(QStringLiteral("FStawkaWypadkowegoB"));
    setWindowTitle(QStringLiteral("Stawki ubezp. wypadkowego (dla tej firmy)"));
    LBig->setText(QStringLiteral("Stawki wypadkowe"));
    BrowseDataSet->SqlSource = QStringLiteral("select ID, Data_OD, wartosc, id_firmy from kp_stawka_wypadkowa");
    BrowseDataSet->SqlMainID = QStringLiteral("ID");
    BrowseDataSet->SqlMainFilter = QStringLiteral("id_firmy = :firma");
    BrowseDataSet->SetParam(QStringLiteral("firma"), TAktualnaFirma::ID);
    BrowseDataSet->SqlOrder = QStringLiteral("Data_OD");
    SetKind(Kind);
    DBGrid->AddCol(QStringLiteral("Data_OD"), QStringLiteral("Obowiązuje od"), 100, dormo::db::ColumnKind::Date);
    amountColumn(DBGrid, "wartosc", QStringLiteral("Stawka (%)"));
    ELocate->hide();
    WFShortcutLocate->hide();
    BInstynkt->hide();
}

TFStawkaWypadkowego::TFStawkaWypadkowego(QWidget* owner) : TFFormatkaEdit(owner)
{
    setObjectName(QStringLiteral("FStawkaWypadkowego"));
    InsertReturnsID = true;
    InsertCommand->SetCommandText(QStringLiteral(
        "insert into kp_stawka_wypadkowa (id_firmy, Data_OD, wartosc) values (:id_firmy, :Data_OD, :wartosc)\n"
        " returning ID"));
    UpdateCommand->SetCommandText(
        QStringLiteral("update kp_stawka_wypadkowa set Data_OD = :Data_OD, wartosc = :wartosc where ID = :ID"));
    auto* form = new QFormLayout(Client);
    EData_Od = dateEdit(Client, "EData_Od");
    EWartosc = numberEdit(Client, "EWartosc", 100.0);
    form->addRow(QStringLiteral("Obowiązuje od dnia"), EData_Od);
    form->addRow(QStringLiteral("Stawka ubezpieczenia wypadkowego (%)"), EWartosc);
    AddBinding(QStringLiteral("Data_OD"), 'd', EData_Od);
    AddBinding(QStringLiteral("wartosc"), 'f', EWartosc);
}

void TFStawkaWypadkowego::PrepareForm(bool /*prepare*/)
{
    m_company = TAktualnaFirma::ID;
    LabelName->setText(QStringLiteral("Firma:"));
    LabelName->show();
    LName->setText(TAktualnaFirma::Nazwa);
    if (Mode == 1) {
        setWindowTitle(QStringLiteral("Dodawanie stawki ubezpieczenia wypadkowego"));
        LoadBindings(nullptr);
        EData_Od->setDate(firstOfThisMonth());
        m_openingDate = QDate();
    } else {
        SetObjectID(RowData->FieldByName(QStringLiteral("ID"))->AsInteger());
        setWindowTitle(QStringLiteral("Edycja stawki ubezpieczenia wypadkowego"));
        LoadBindings(RowData);
        m_openingDate = EData_Od->date();
    }
    EData_Od->setFocus();
}

void TFStawkaWypadkowego::BOKClick()
{
    try {
        // The rate changes the payroll of its months: a locked month keeps its rate.
        CheckMonthsNotLocked(m_company, -1, TDateTime(EData_Od->date()),
                             m_openingDate.isValid() ? TDateTime(m_openingDate) : TDateTime());
        if (EWartosc->Value() <= 0.0)
            throw EQuenta(EWartosc, nullptr, QStringLiteral("Stawka ubezpieczenia wypadkowego musi być większa od zera"));
    } catch (const EQuenta& e) {
        e.Show();
        SetModalResult(mrNone);
    }
}

void TFStawkaWypadkowego::ApplyChanges(TParameters* parameters)
{
    if (Mode == 2)
        parameters->ParamByName(QStringLiteral("ID"))->Value = GetObjectID();
    else
        parameters->ParamByName(QStringLiteral("id_firmy"))->Value = m_company;
    StoreBindings(parameters);
}

namespace {
QPointer<TFStawkaZUS> FStawkaZUS;
QPointer<TFStawkaWypadkowego> FStawkaWypadkowego;
} // namespace

void RegisterZusRates()
{
    RegisterBrowser({TFStawkaZUSB::Kind}, [](QWidget* owner, int) -> TBrowserProtocol* { return new TFStawkaZUSB(owner); });
    RegisterBrowser({TFStawkaWypadkowegoB::Kind},
                    [](QWidget* owner, int) -> TBrowserProtocol* { return new TFStawkaWypadkowegoB(owner); });
    RegisterEditorClass<TFStawkaZUS>(QStringLiteral("TFStawkaZUS"), FStawkaZUS);
    RegisterEditorClass<TFStawkaWypadkowego>(QStringLiteral("TFStawkaWypadkowego"), FStawkaWypadkowego);
}

#include "moc_StawkaZUS.cpp"

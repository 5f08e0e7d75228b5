#include "dormo/partners/PodstawaZUSUdzialowca.h"

#include <QAction>
#include <QCheckBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "dormo/bookkeeping/Functions.h"
#include "dormo/core/Browsers.h"
#include "dormo/core/Data.h"
#include "dormo/core/Globals.h"
#include "dormo/framework/EditFormRunner.h"
#include "dormo/periods/PeriodLocks.h"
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
#include "platform/tools/ListaParametrow.h"

namespace {

const QString kBasesTable = QStringLiteral("KP_PODSTAWA_ZUS_UDZIALOWCA");
// From 2022 the health contribution no longer has a base of its own, and a flat-rate taxpayer's
// follows from the revenue of the year before.
const QDate kHealthReform(2022, 1, 1);

TPBNumEdit* amountEdit(QWidget* parent, const char* name)
{
    auto* edit = new TPBNumEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->SetDecimals(2);
    return edit;
}

// Amounts are typed within 0 and 9 999 999; a larger figure is cut back to the maximum.
void keepWithinMaximum(TPBNumEdit* edit)
{
    QObject::connect(edit, &TPBNumEdit::ValueChanged, edit, [edit](double value) {
        if (value > 9999999.0)
            edit->SetValue(9999999.0);
    });
}

} // namespace

const QString ZusBaseListSql =
    QStringLiteral("select ID, ID_UDZIALOWCA, DATA_OD, SPOLECZNE, ZDROWOTNE, CHOROBOWE_MAX, PRZYCHOD_ZUS_Z_UPR, "
                   "ZUS_S_ZUS_Z_UPR, UZYWAJ_ZUS_UPR, ZUS_PREFERENCYJNY from KP_PODSTAWA_ZUS_UDZIALOWCA");

void AddZusBaseColumns(TWFDBGrid* grid, bool partner)
{
    const auto amount = [grid](const char* column, const QString& title) {
        grid->AddCol(QString::fromLatin1(column), title, 110, dormo::db::ColumnKind::Number);
        grid->SetColumnFormat(QString::fromLatin1(column), QStringLiteral("#,##0.00"));
    };
    grid->AddCol(QStringLiteral("DATA_OD"), QStringLiteral("Obowiązuje od "), 100, dormo::db::ColumnKind::Date);
    amount("SPOLECZNE", QStringLiteral("Społeczne"));
    if (partner) {
        amount("PRZYCHOD_ZUS_Z_UPR", QStringLiteral("Przychód dla ZUS zdr. upr."));
        amount("ZUS_S_ZUS_Z_UPR", QStringLiteral("ZUS społ. dla ZUS zdr. upr."));
        grid->AddCol(QStringLiteral("UZYWAJ_ZUS_UPR"), QStringLiteral("Metoda upr. dla ZUS zdrow."), 110,
                     dormo::db::ColumnKind::Boolean);
        grid->AddCol(QStringLiteral("ZUS_PREFERENCYJNY"), QStringLiteral("ZUS Preferencyjny"), 110,
                     dormo::db::ColumnKind::Boolean);
    } else {
        amount("ZDROWOTNE", QStringLiteral("Zdrowotne"));
        amount("CHOROBOWE_MAX", QStringLiteral("Maksymalne Chorobowe"));
    }
}

// ---- list --------------------------------------------------------------------------------------

TFPodstawaZUSUdzialowcaB::TFPodstawaZUSUdzialowcaB(QWidget* owner) : TFBrowser(owner)
{
    setObjectName(QStringLiteral("FPodstawaZUSUdzialowcaB"));
    // The owner key the list was opened with: a partner, or 0 for the standard bases.
    m_owner = BrowserMode;
    setWindowTitle(m_owner != 0 ? QStringLiteral("Podstawy ZUS (tylko tego udziałowca)")
                                : QStringLiteral("Podstawy ZUS (standardowe)"));
    LBig->setText(QStringLiteral("Podstawy ZUS"));
    BrowseDataSet->SqlSource = ZusBaseListSql;
    BrowseDataSet->SqlMainID = QStringLiteral("ID");
    BrowseDataSet->SqlOrder = QStringLiteral("DATA_OD desc");
    BrowseDataSet->SqlMainFilter = QStringLiteral("ID_UDZIALOWCA = :wlasciciel");
    BrowseDataSet->SetParam(QStringLiteral("wlasciciel"), m_owner);
    SetKind(Kind);
    AddZusBaseColumns(DBGrid, m_owner != 0);

    PrzejmijOperacje([this] { BDodajClick(); }, [this] { BPoprawClick(); }, [this] { BUsunClick(); });
}

void TFPodstawaZUSUdzialowcaB::passHeader(bool add)
{
    BrowserMode = m_owner;
    const bool partner = m_owner != 0;
    ListaParametrow.AddParametr(QStringLiteral("NaglowekFormatki"),
                                partner ? (add ? QStringLiteral("Udzialowiec") : QStringLiteral("Udzialowiec: "))
                                        : QString());
    ListaParametrow.AddParametr(QStringLiteral("Udzialowiec"),
                                partner ? TAktualnyUdzialowiec::Nazwisko + u' ' + TAktualnyUdzialowiec::Imie1
                                        : QStringLiteral("Podstawy ZUS dla wszystkich udziałowców"));
}

void TFPodstawaZUSUdzialowcaB::BDodajClick()
{
    passHeader(true);
    TFBrowser::BInsertClick();
}

void TFPodstawaZUSUdzialowcaB::BPoprawClick()
{
    passHeader(false);
    TFBrowser::BUpdateClick();
}

void TFPodstawaZUSUdzialowcaB::BUsunClick()
{
    CheckGridRowsNotLocked(DBGrid, QStringLiteral("DATA_OD"), kBasesTable, TAktualnyUdzialowiec::ID, QStringLiteral("ID"),
                           QStringLiteral("ID_UDZIALOWCA"));
    // The right asked for is the one of this list's owner.
    BrowserMode = m_owner;
    TFBrowser::BDelClick();
}

// ---- edit form ---------------------------------------------------------------------------------

TFPodstawaZUSUdzialowca::TFPodstawaZUSUdzialowca(QWidget* owner) : TFFormatkaEdit(owner)
{
    setObjectName(QStringLiteral("FPodstawaZUSUdzialowca"));
    InsertReturnsID = true;
    InsertCommand->SetCommandText(QStringLiteral(
        "insert into KP_PODSTAWA_ZUS_UDZIALOWCA (ID_UDZIALOWCA, DATA_OD, SPOLECZNE, ZDROWOTNE, CHOROBOWE_MAX, "
        "PRZYCHOD_ZUS_Z_UPR, ZUS_S_ZUS_Z_UPR, ZUS_Z_UPR, UZYWAJ_ZUS_UPR, ZUS_PREFERENCYJNY) values (:ID_UDZIALOWCA, "
        ":Data_od, :Spoleczne, :Zdrowotne, :Chorobowe_max, :PRZYCHOD_ZUS_Z_UPR, :ZUS_S_ZUS_Z_UPR, :ZUS_Z_UPR, "
        ":UZYWAJ_ZUS_UPR, :ZUS_PREFERENCYJNY)\n returning ID"));
    UpdateCommand->SetCommandText(QStringLiteral(
        "update KP_PODSTAWA_ZUS_UDZIALOWCA set DATA_OD = :Data_od, SPOLECZNE = :Spoleczne, ZDROWOTNE = :Zdrowotne, "
        "CHOROBOWE_MAX = :Chorobowe_max, PRZYCHOD_ZUS_Z_UPR = :PRZYCHOD_ZUS_Z_UPR, ZUS_S_ZUS_Z_UPR = :ZUS_S_ZUS_Z_UPR, "
        "ZUS_Z_UPR = :ZUS_Z_UPR, UZYWAJ_ZUS_UPR = :UZYWAJ_ZUS_UPR, ZUS_PREFERENCYJNY = :ZUS_PREFERENCYJNY where ID = "
        ":ID"));

    auto* v = new QVBoxLayout(Client);
    auto* form = new QFormLayout;
    v->addLayout(form);
    EDataOd = new QDateEdit(Client);
    EDataOd->setObjectName(QStringLiteral("EDataOd"));
    EDataOd->setCalendarPopup(true);
    EDataOd->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    ESpoleczne = amountEdit(Client, "ESpoleczne");
    cbZUSPreferencyjny =
        new QCheckBox(QStringLiteral("ZUS Preferencyjny (30 %. kwoty minimalnego wynagrodzenia)"), Client);
    cbZUSPreferencyjny->setObjectName(QStringLiteral("cbZUSPreferencyjny"));
    EZdrowotne = amountEdit(Client, "EZdrowotne");
    form->addRow(QStringLiteral("Obowiązuje od dnia:"), EDataOd);
    form->addRow(QStringLiteral("Podstawa ubezpieczenia społecznego"), ESpoleczne);
    form->addRow(QString(), cbZUSPreferencyjny);
    form->addRow(QStringLiteral("Podstawa ubezpieczenia zdrowotnego"), EZdrowotne);

    // Pages without tabs: the mode shows one of them.
    Strony = new QStackedWidget(Client);
    Strony->setObjectName(QStringLiteral("PageControl"));
    v->addWidget(Strony);
    tsChorobowe = new QWidget(Strony);
    tsChorobowe->setObjectName(QStringLiteral("tsChorobowe"));
    tsChorobowe->setWindowTitle(QStringLiteral("Podstawa ubezpieczenia chorobowego"));
    auto* sick = new QFormLayout(tsChorobowe);
    EChoroboweMax = amountEdit(tsChorobowe, "EChoroboweMax");
    sick->addRow(QStringLiteral("Maksymalna podstawa ubezpieczenia chorobowego"), EChoroboweMax);
    sick->addRow(QString(), new QLabel(QStringLiteral("250 % przeciętnego miesięcznego wynagrodzenia w poprzednim kwartale"),
                                       tsChorobowe));
    Strony->addWidget(tsChorobowe);

    tsZusUproszczony = new QWidget(Strony);
    tsZusUproszczony->setObjectName(QStringLiteral("tsZusUproszczony"));
    tsZusUproszczony->setWindowTitle(QStringLiteral("ZUS uproszczony dla podatku zryczałtowanego"));
    auto* simple = new QFormLayout(tsZusUproszczony);
    cbUZYWAJ_ZUS_UPR =
        new QCheckBox(QStringLiteral("Używaj- metody uproszczonej wyliczania składki zdrowotnej ZUS"), tsZusUproszczony);
    cbUZYWAJ_ZUS_UPR->setObjectName(QStringLiteral("cbUZYWAJ_ZUS_UPR"));
    LPrzychod = new QLabel(QStringLiteral("Przychód dla potrzeb ZUS zdrowotnego"), tsZusUproszczony);
    LPrzychod->setWordWrap(true);
    EPRZYCHOD_ZUS_Z_UPR = amountEdit(tsZusUproszczony, "EPRZYCHOD_ZUS_Z_UPR");
    LSpoleczne = new QLabel(QStringLiteral("Ubezpieczenie społeczne dla potrzeb ZUS zdrowotnego o ile nie zostało "
                                           "odliczone od przychodów lub zaliczone w koszty"),
                            tsZusUproszczony);
    LSpoleczne->setWordWrap(true);
    EZUS_S_ZUS_Z_UPR = amountEdit(tsZusUproszczony, "EZUS_S_ZUS_Z_UPR");
    btPobierzKwoty = new QPushButton(QStringLiteral("Pobierz kwoty z deklaracji za rok "), tsZusUproszczony);
    btPobierzKwoty->setObjectName(QStringLiteral("btPobierzKwoty"));
    LSkladka = new QLabel(QStringLiteral("Miesięczna składka zdrowotna w metodzie uproszczonej"), tsZusUproszczony);
    EZUS_Z_UPR = amountEdit(tsZusUproszczony, "EZUS_Z_UPR");
    simple->addRow(cbUZYWAJ_ZUS_UPR);
    simple->addRow(LPrzychod, EPRZYCHOD_ZUS_Z_UPR);
    simple->addRow(LSpoleczne, EZUS_S_ZUS_Z_UPR);
    simple->addRow(QString(), btPobierzKwoty);
    simple->addRow(LSkladka, EZUS_Z_UPR);
    Strony->addWidget(tsZusUproszczony);

    for (TPBNumEdit* edit : {ESpoleczne, EZdrowotne, EChoroboweMax, EPRZYCHOD_ZUS_Z_UPR, EZUS_S_ZUS_Z_UPR, EZUS_Z_UPR})
        keepWithinMaximum(edit);

    AddBinding(QStringLiteral("Data_od"), 'd', EDataOd);
    AddBinding(QStringLiteral("Spoleczne"), 'f', ESpoleczne);
    AddBinding(QStringLiteral("Zdrowotne"), 'f', EZdrowotne);
    AddBinding(QStringLiteral("Chorobowe_max"), 'f', EChoroboweMax);
    AddBinding(QStringLiteral("PRZYCHOD_ZUS_Z_UPR"), 'f', EPRZYCHOD_ZUS_Z_UPR);
    AddBinding(QStringLiteral("ZUS_S_ZUS_Z_UPR"), 'f', EZUS_S_ZUS_Z_UPR);
    AddBinding(QStringLiteral("ZUS_Z_UPR"), 'f', EZUS_Z_UPR);
    AddBinding(QStringLiteral("UZYWAJ_ZUS_UPR"), 'p', cbUZYWAJ_ZUS_UPR);
    AddBinding(QStringLiteral("ZUS_PREFERENCYJNY"), 'p', cbZUSPreferencyjny);

    connect(EDataOd, &QDateEdit::dateChanged, this, [this] {
        if (!m_loading)
            RunHandler([this] { EDataOdChange(); });
    });
    connect(cbUZYWAJ_ZUS_UPR, &QCheckBox::clicked, this, [this] { RunHandler([this] { ObliczSkladkeZUS_Z(); }); });
    for (TPBNumEdit* edit : {EPRZYCHOD_ZUS_Z_UPR, EZUS_S_ZUS_Z_UPR})
        connect(edit, &TPBNumEdit::ValueChanged, this, [this] {
            if (!m_loading)
                RunHandler([this] { ObliczSkladkeZUS_Z(); });
        });
    connect(btPobierzKwoty, &QPushButton::clicked, this, [this] { RunHandler([this] { btPobierzKwotyClick(); }); });
    connect(tmInfo, &QTimer::timeout, this, [this] { RunHandler([this] { tmInfoZusTimer(); }); });
}

void TFPodstawaZUSUdzialowca::SetPartnerMode(bool partner)
{
    m_partner = partner;
    LabelName->setVisible(partner);
    Strony->setCurrentWidget(partner ? tsZusUproszczony : tsChorobowe);
    if (!partner) {
        cbZUSPreferencyjny->setChecked(false);
        cbZUSPreferencyjny->hide();
    } else {
        cbZUSPreferencyjny->show();
    }
}

void TFPodstawaZUSUdzialowca::PrepareForm(bool /*prepare*/)
{
    m_owner = BrowserMode;
    LabelName->setText(GetParameter(QStringLiteral("NaglowekFormatki")).toString());
    LName->setText(GetParameter(QStringLiteral("Udzialowiec")).toString());
    SetPartnerMode(!LabelName->text().isEmpty());
    m_loadedStart = QDate();
    m_loading = true;
    if (Mode == 1) {
        setWindowTitle(QStringLiteral("Dodawanie podstaw ZUS"));
        LoadBindings(nullptr);
        const QDate today = QDate::currentDate();
        EDataOd->setDate(DataMiesiacaAktualnego.IsEmpty() ? QDate(today.year(), today.month(), 1)
                                                           : QDate(DataMiesiacaAktualnego.Date().year(),
                                                                   DataMiesiacaAktualnego.Date().month(), 1));
    } else if (RowData) {
        SetObjectID(RowData->FieldByName(QStringLiteral("ID"))->AsInteger());
        setWindowTitle(QStringLiteral("Aktualizacja podstaw ZUS"));
        LoadBindings(RowData);
        m_loadedStart = EDataOd->date();
    }
    if (!m_partner)
        cbZUSPreferencyjny->setChecked(false);
    m_loading = false;
    tmInfo->stop();
    EDataOdChange();
    // A stored contribution is shown as stored; only a missing one is worked out afresh.
    if (EZUS_Z_UPR->Value() != 0.0)
        tmInfo->stop();
}

int TFPodstawaZUSUdzialowca::previousYear() const
{
    return EDataOd->date().year() - 1;
}

void TFPodstawaZUSUdzialowca::EDataOdChange()
{
    const QString year = QString::number(previousYear());
    if (EDataOd->date() >= kHealthReform) {
        EZdrowotne->SetValue(0.0);
        EZdrowotne->setEnabled(false);
    } else {
        EZdrowotne->setEnabled(true);
    }
    btPobierzKwoty->setText(QStringLiteral("Pobierz powyższe kwoty z deklaracji za rok ") + year);
    LPrzychod->setText(QStringLiteral("Przychód dla potrzeb ZUS zdrowotnego za rok ") + year);
    LSpoleczne->setText(QStringLiteral("Ubezpieczenie społeczne za rok ") + year +
                        QStringLiteral(" dla potrzeb ZUS zdrowotnego o ile nie zostało odliczone od przychodów lub "
                                       "zaliczone w koszty."));
    ObliczSkladkeZUS_Z();
}

void TFPodstawaZUSUdzialowca::ObliczSkladkeZUS_Z()
{
    const bool used = cbUZYWAJ_ZUS_UPR->isChecked();
    if (used) {
        // A request while one waits joins it.
        if (!tmInfo->isActive())
            tmInfo->start();
    } else {
        m_loading = true;
        EZUS_Z_UPR->SetValue(0.0);
        EPRZYCHOD_ZUS_Z_UPR->SetValue(0.0);
        EZUS_S_ZUS_Z_UPR->SetValue(0.0);
        m_loading = false;
    }
    for (QWidget* w : std::initializer_list<QWidget*>{EPRZYCHOD_ZUS_Z_UPR, EZUS_S_ZUS_Z_UPR, EZUS_Z_UPR, LPrzychod,
                                                      LSpoleczne, LSkladka, btPobierzKwoty})
        w->setEnabled(used);
}

void TFPodstawaZUSUdzialowca::tmInfoZusTimer()
{
    tmInfo->stop();
    // The contribution is paid in whole grosze.
    const double monthly = Dormos::ObliczPodstaweZdrowotnej(true, TDateTime(EDataOd->date()), EPRZYCHOD_ZUS_Z_UPR->Value(),
                                                             EZUS_S_ZUS_Z_UPR->Value());
    EZUS_Z_UPR->SetValue(TAlgoTools::Round(monthly, 0.01));
}

void TFPodstawaZUSUdzialowca::btPobierzKwotyClick()
{
    const int year = previousYear();
    TADOConnection& db = Connection() ? *Connection() : *DataM->EditConnection;
    const dormo::db::Recordset row = db.Query(
        QStringLiteral("select Przychod, ZUSSpoleczne from KP_D_PRZEGLADARKA where TYP in (22, 23, 24) and Wlasciwa = 1 "
                       "and IDWlasciciela = :wlasciciel and Miesiac_Rok >= :od and Miesiac_Rok < :do order by "
                       "Miesiac_Rok desc limit 1"),
        {{QStringLiteral("wlasciciel"), TAktualnyUdzialowiec::ID},
         {QStringLiteral("od"), QDate(year, 1, 1).toString(Qt::ISODate)},
         {QStringLiteral("do"), QDate(year + 1, 1, 1).toString(Qt::ISODate)}});
    if (row->AtEnd()) {
        MsgBox(QStringLiteral("Brak deklaracji podatkowej za rok ") + QString::number(year), QStringLiteral("Informacja"),
               MB_ICONINFORMATION);
        return;
    }
    m_loading = true;
    EPRZYCHOD_ZUS_Z_UPR->SetValue(row->Value(0).toDouble());
    EZUS_S_ZUS_Z_UPR->SetValue(row->Value(1).toDouble());
    m_loading = false;
    if (!tmInfo->isActive())
        tmInfo->start();
}

void TFPodstawaZUSUdzialowca::BOKClick()
{
    try {
        CheckMonthsNotLocked(TAktualnyUdzialowiec::ID, 0, TDateTime(EDataOd->date()),
                             m_loadedStart.isValid() ? TDateTime(m_loadedStart) : TDateTime());
        if (!m_partner && EZdrowotne->Value() < 0.0)
            throw EQuenta(EZdrowotne, nullptr,
                          QStringLiteral("Wpisana wartość podstawy ubezpieczenia zdrowotnego musi być większa od zera"));
        if (!m_partner && EChoroboweMax->Value() <= 0.0)
            throw EQuenta(EChoroboweMax, nullptr,
                          QStringLiteral("Wpisana wartość maksymalnej podstawy ubezpieczenia chorobowego musi być "
                                         "większa od zera"));
        if (!(m_partner && EDataOd->date() >= kHealthReform)) {
            m_loading = true;
            EPRZYCHOD_ZUS_Z_UPR->SetValue(0.0);
            EZUS_S_ZUS_Z_UPR->SetValue(0.0);
            EZUS_Z_UPR->SetValue(0.0);
            m_loading = false;
        }
    } catch (const EQuenta& e) {
        e.Show();
        SetModalResult(mrNone);
    }
}

void TFPodstawaZUSUdzialowca::ApplyChanges(TParameters* parameters)
{
    // A computation still waiting is done now: the row keeps the contribution of its amounts.
    if (tmInfo->isActive())
        tmInfoZusTimer();
    if (Mode == 2)
        parameters->ParamByName(QStringLiteral("ID"))->Value = GetObjectID();
    else
        parameters->ParamByName(QStringLiteral("ID_UDZIALOWCA"))->Value = m_owner;
    StoreBindings(parameters);
}

namespace {
QPointer<TFPodstawaZUSUdzialowca> FPodstawaZUSUdzialowca;
} // namespace

void RegisterZusBases()
{
    RegisterBrowser({TFPodstawaZUSUdzialowcaB::Kind},
                    [](QWidget* owner, int) -> TBrowserProtocol* { return new TFPodstawaZUSUdzialowcaB(owner); });
    RegisterEditorClass<TFPodstawaZUSUdzialowca>(QStringLiteral("TFPodstawaZUSUdzialowca"), FPodstawaZUSUdzialowca);
}

#include "moc_PodstawaZUSUdzialowca.cpp"

#include "dormo/declarations/DeklaracjaB.h"

#include <memory>
#include <tuple>

#include <QAction>
#include <QCloseEvent>
#include <QDateEdit>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSplitter>
#include <QToolButton>
#include <QTreeWidget>

#include "dormo/access/GlobalSpecific.h"
#include "dormo/bookkeeping/PartnerReliefs.h"
#include "dormo/bookkeeping/RecordHistory.h"
#include "dormo/core/Browsers.h"
#include "dormo/core/Configuration.h"
#include "dormo/core/Data.h"
#include "dormo/core/RecordOperations.h"
#include "dormo/core/Globals.h"
#include "dormo/core/ListReport.h"
#include "dormo/core/QueryRowSource.h"
#include "dormo/core/Scoped.h"
#include "dormo/core/WindowRegistry.h"
#include "dormo/declarations/Declarations.h"
#include "dormo/declarations/EDeklaracjaB.h"
#include "dormo/declarations/EDeklaracje.h"
#include "dormo/declarations/EDeklaracje1.h"
#include "dormo/declarations/DateQuestion.h"
#include "dormo/declarations/EDeklaracje2.h"
#include "dormo/declarations/EDeklaracje2Uslugi.h"
#include "dormo/declarations/EDeklaracje2Zapis.h"
#include "dormo/declarations/NowaDeklaracja.h"
#include "dormo/declarations/OtwarcieEDeklaracji.h"
#include "dormo/declarations/PITRCVerification.h"
#include "dormo/declarations/WlasciwosciDeklaracji.h"
#include "dormo/events/PrzypisanieZdarzen.h"
#include "dormo/filters/DeclarationFilters.h"
#include "dormo/filters/GenericFilters.h"
#include "dormo/filters/WlasciwosciObiektu.h"
#include "dormo/framework/TaskDialog.h"
#include "dormo/framework/WybierzWydruk.h"
#include "dormo/ledger/Links.h"
#include "dormo/periods/PeriodLocks.h"
#include "platform/base/Context.h"
#include "platform/base/HandleException.h"
#include "platform/base/MsgBox.h"
#include "platform/base/UiService.h"
#include "platform/db/ADOConnection.h"
#include "platform/grid/WFADODataSet.h"
#include "platform/grid/WFDBGrid.h"
#include "platform/quenta/EQuenta.h"
#include "platform/reports/ReportRegistry.h"
#include "platform/reports/ReportTypes.h"
#include "platform/tools/ListaParametrow.h"
#include "platform/vcl/DisplayFormat.h"
#include "platform/vcl/Exception.h"

namespace {

using RodzajKolumnyRejestru = dormo::db::ColumnKind;

struct KolumnaRejestru
{
    const char* Pole;
    const char* Tytul;
    int Szerokosc;
    RodzajKolumnyRejestru Rodzaj;
    const char* Opis;
};
using R = RodzajKolumnyRejestru;
// The columns every register shows.
const KolumnaRejestru kKolumnyRejestru[] = {
    {"MIESIAC_ROK", "Okres od", 70, R::Date, ""},
    {"Data_Do", "Okres do", 70, R::Date, ""},
    {"NAZWA_D", "Wzorzec", 120, R::Text, ""},
    {"NAZWA_P", "Nazwa", 200, R::Text, ""},
    {"Komentarz", "Opis", 150, R::Text, ""},
    {"DATA", "Data utw./mod.", 80, R::Date, ""},
    {"US", "US", 25, R::Boolean, ""},
    {"STATUS_EX", "Tryb i status deklaracji", 150, R::Text,
     "N:Nie określono, E: elektroniczna, T: tradycyjna \"papierowa\""},
    {"DisableSilentCalc", "Blokada autom. oblicz.", 25, R::Boolean, ""},
};
const KolumnaRejestru kKolumnaPracownika{"PRACOWNIK", "Pracownik", 150, R::Text, ""};
// The columns of the e-declarations, while they are in use.
const KolumnaRejestru kKolumnyEDeklaracji[] = {
    {"Informacje", "Inf.", 25, R::Integer, "Informacje odnośnie deklaracji"},
    {"Ostrzezenia", "Ostrz.", 25, R::Integer, "Ostrzeżenia deklaracji"},
    {"Bledy", "Błędy", 25, R::Integer, "Błędy w deklaracji"},
    {"Bledy_ED", "Błędy e-dekl", 25, R::Integer, "Błędy w e-deklaracji"},
    {"Serwer_ED", "S", 20, R::Text,
     "Serwer, na jaki ma być wysłana deklaracja: T-testowy,P- Ministerstwa Finansóww (d. \"produkcyjny\")"},
    {"DataPlanowegoWyslania", "Wysłać dn.", 70, R::Date, ""},
    {"DataWyslania", "Wysłano dn.", 70, R::Date, ""},
    {"PODPISUJACY", "Podpisujący", 100, R::Text, ""},
    {"Liczona", "R", 25, R::Text,
     "Symbol w kolumnie oznacza, że deklaracja została zapisana przy wyłączonej opcji automatycznego obliczania"},
    {"RodzajPodpisu", "Typ podpisu", 30, R::Text, ""},
    {"INFORMACJE_DODATKOWE", "Informacje dodatkowe", 150, R::Text, ""},
};

// The warnings before an edit of a sent declaration.
const QString kEdycjaWyslanejE = QStringLiteral(
    "Ta e-deklaracja została już wysłana na serwer Ministerstwa Finansów. \nCzy na pewno chcesz ją edytować˝?");
const QString kEdycjaWyslanejETresc = QStringLiteral(
    "\nZapis tej e-deklaracji po jej edycji jest możliwy wyłącznie w przypadku posiadania uprawnień do modyfikacji "
    "deklaracji wysłanych.\nEdycja takiej deklaracji z powtórnym jej zapisaniem spowoduje nadanie jej statusu "
    "deklaracji roboczej i może uniemożliwić˝ pobranie urzędowego poświadczenia odbioru.\n\nW konfiguracji "
    "interfejsu można wyłączyć˝ wyświetlanie tego ostrzeżenia.");
const QString kEdycjaWyslanejP =
    QStringLiteral("Ta deklaracja została już wysłana do Urzędu Skarbowego. \nCzy na pewno chcesz ją˝ edytować?");
const QString kEdycjaWyslanejPTresc = QStringLiteral(
    "\n\nZapis tej deklaracji po jej edycji jest możliwy wyłącznie w przypadku posiadania uprawnień˝ do "
    "modyfikacji deklaracji wysłanych.\n\nEdycja takiej deklaracji z powtórnym jej zapisaniem spowoduje nadanie "
    "jej statusu zgodnego z ustawieniami w konfiguracji programu.\n\nW konfiguracji interfejsu można wyłączyć "
    "wyświetlanie tego ostrzeżenia.");

// The three warnings of a delete: the text before the declarations' descriptions and after them.
struct OstrzezenieUsuniecia
{
    QString Przed;
    QString Po;
};
const OstrzezenieUsuniecia kOstrzezeniaUsuniecia[] = {
    {QStringLiteral("Wśród deklaracji wskazanych do usunięcia są deklaracje VAT-UEK na podstawie których tworzone "
                    "były następne (zależne) deklaracje tego typu za ten sam okres.\n"),
     QStringLiteral("\nUsunięcie takich deklaracji może spowodować, że powtórne przeliczenie deklaracji zależnych "
                    "zmieni ich zawartość.\nCzy na pewno chcesz usunąć zaznaczone deklaracje?")},
    {QStringLiteral("Wśród deklaracji wskazanych do usunięcia są takie, które powiązane są z przychodami w tabeli, z "
                    "której pobierane są dane umożliwiające podpisanie deklaracji przychodem.\n"),
     QStringLiteral("\nUsunięcie tych deklaracji spowoduje, że dane o przychodach nie będą dostępne.\nCzy na pewno "
                    "chcesz usunąć zaznaczone deklaracje?")},
    {QStringLiteral("Wśród deklaracji wskazanych do usunięcia są e-deklaracje wysłane na serwer Ministerstwa "
                    "Finansów.\n"),
     QStringLiteral("\nCzy na pewno chcesz je usunąć?\n\nUsunięcie takiej deklaracji spowoduje również usunięcie "
                    "Urzędowego Potwierdzenia Odbioru.\nW konfiguracji interfejsu można wyłączyć wyświetlanie tego "
                    "ostrzeżenia.")},
};
// The links of a declaration the three warnings ask about (CzyDokumentMa): a later VAT-UEK built
// on it, revenue rows of a partner signing by income, sent.
constexpr int kZaleznyVATUEK = 18;
constexpr int kPrzychodyDoPodpisu = 27;
constexpr int kWyslana = 28;

// Conditions joined with " and " only where there is something to join.
void joinCondition(QString& condition, const QString& part)
{
    if (part.isEmpty())
        return;
    condition = condition.isEmpty() ? part : QStringLiteral("(") + condition + QStringLiteral(") and ") + part;
}

bool contextIs(TContext::TState state)
{
    return Ctx && Ctx->GetState() == state;
}

// The partner's types that need one of its companies active in the month.
bool needsActiveCompany(int typ)
{
    return typ == 1 || typ == 9 || typ == 505 || typ == 508;
}

const QString kNieaktywna = QStringLiteral("Żadna z firm tego udziałowca nie jest w tym miesiącu aktywna.");

} // namespace

TFDeklaracjaB::TFDeklaracjaB(QWidget* owner) : TFBrowserTree(owner)
{
    setObjectName(QStringLiteral("FDeklaracjaB"));
    m_pracownicy = contextIs(TContext::Company) && GetParameter(QStringLiteral("DeklaracjePracownikow")).toInt() != 0;
    m_typFiltru = GetParametrInt(ListaParametrow, QStringLiteral("FiltrDeklaracjDlaIDTypu"), 0, ParameterKey);
    const auto preFilterDate = [this](const char* name) {
        const TDateTime date = GetParametrDate(ListaParametrow, QString::fromLatin1(name), TDateTime(), ParameterKey);
        return date.IsEmpty() ? QString() : date.Date().toString(Qt::ISODate);
    };
    const QString okresOd = preFilterDate("FiltrDeklaracjDlaOkresOd");
    const QString okresDo = preFilterDate("FiltrDeklaracjDlaOkresDo");
    SetKind(m_pracownicy ? DeclarationKinds::DeklaracjePracownikow : DeclarationKinds::Deklaracja);
    DBGrid->setProperty("Tag", m_pracownicy ? 1 : 0);
    PrintNeedsRows = 1;
    const QString caption = m_pracownicy ? QStringLiteral("Deklaracje pracowników") : QStringLiteral("Deklaracje");
    setWindowTitle(caption);
    LBig->setText(caption);

    BrowseDataSet->SqlSource = QStringLiteral("select * from KP_V_DEKLARACJE");
    BrowseDataSet->SqlMainID = QStringLiteral("ID");
    BrowseDataSet->SqlOrder = QStringLiteral("MIESIAC_ROK");
    // The date the current-year view and the period filter compare.
    YearColumn = ProgramOptions::FiltrPoDacieDo != 0 ? QStringLiteral(" coalesce(Data_do,Miesiac_rok) ")
                                                     : QStringLiteral("miesiac_rok");

    // Whose declarations the context shows, by the templates' owner (1 company, 2 employee, -1
    // partner); the owner's id and the pre-filters' values are bound.
    QString condition;
    if (contextIs(TContext::Company) && m_pracownicy) {
        condition = QStringLiteral(
            "(ID_UDZIALOWCA = :wlasciciel and ID_WZORCA in (select ID from KP_WZORZEC_DEKLARACJI where "
            "UdzialowiecProgramFirma = 2)) or (ID_WZORCA in (select ID from KP_WZORZEC_DEKLARACJI where TYP = 41) and "
            "coalesce(ID_PRACOWNIKA,0) <> 0)");
        TreeBrowserId = 108;
    } else if (contextIs(TContext::Company)) {
        condition = QStringLiteral("ID_UDZIALOWCA = :wlasciciel and ID_WZORCA in (select ID from KP_WZORZEC_DEKLARACJI "
                                   "where UdzialowiecProgramFirma = 1)");
        TreeBrowserId = 108;
    } else if (contextIs(TContext::Partner)) {
        condition = QStringLiteral("ID_UDZIALOWCA = :wlasciciel and ID_WZORCA in (select ID from KP_WZORZEC_DEKLARACJI "
                                   "where UdzialowiecProgramFirma = -1) and coalesce(ID_PRACOWNIKA,0) <= 0");
        TreeBrowserId = 107;
    }
    if (!condition.isEmpty())
        BrowseDataSet->SetParam(QStringLiteral("wlasciciel"),
                                contextIs(TContext::Company) ? TAktualnaFirma::ID : TAktualnyUdzialowiec::ID);
    if (m_typFiltru != 0) {
        joinCondition(condition, QStringLiteral("TYP = :typFiltru"));
        BrowseDataSet->SetParam(QStringLiteral("typFiltru"), m_typFiltru);
    }
    if (!okresOd.isEmpty()) {
        joinCondition(condition, QStringLiteral("MIESIAC_ROK = :okresOdFiltru"));
        BrowseDataSet->SetParam(QStringLiteral("okresOdFiltru"), okresOd);
    }
    if (!okresDo.isEmpty()) {
        joinCondition(condition, QStringLiteral("Data_Do = :okresDoFiltru"));
        BrowseDataSet->SetParam(QStringLiteral("okresDoFiltru"), okresDo);
    }
    BrowseDataSet->SetSqlMainFilter(condition);

    buildColumns();

    PrzejmijOperacje([this] { BInsertClickD(); }, [this] { BUpdateClickD(); }, [this] { BDelClickD(); });

    BDrukuj->show();
    LDrukujShortcut->show();
    BDrukuj->disconnect(this);
    connect(BDrukuj, &QPushButton::clicked, this, [this] { RunHandler([this] { BDrukujClick(); }); });

    BPrzelew = addLowerButton("BPrzelew", QStringLiteral("Przelew"), QStringLiteral("Ctrl+P"));
    connect(BPrzelew, &QPushButton::clicked, this, [this] { RunHandler([this] { BPrzelewClick(); }); });
    BEDeklaracje = addLowerButton("BEDeklaracje", QStringLiteral("&Operacje deklaracji"), QStringLiteral("Ctrl+O"));
    BHistoria = addLowerButton("BHistoria", QStringLiteral("&Historia"), QStringLiteral("Ctrl+H"));
    connect(BHistoria, &QPushButton::clicked, this,
            [this] { RunHandler([this] { Dormos::ShowRecordHistory(DBGrid, BrowserKind, -1); }); });

    buildOperations();
    connect(BEDeklaracje, &QPushButton::clicked, this, [this] { RunHandler([this] { BEDeklaracjeClick(); }); });

    mSzczegolyDeklaracji = new QAction(QStringLiteral("Szczególy deklaracji"), this);
    mSzczegolyDeklaracji->setObjectName(QStringLiteral("mSzczegolyDeklaracji"));
    connect(mSzczegolyDeklaracji, &QAction::triggered, this, [this] { RunHandler([this] { mBlank1Click(); }); });
    mPokaz()->addAction(mSzczegolyDeklaracji);
    mPokaz()->menuAction()->setVisible(true);

    // The properties panel beside the list, following its current row while shown.
    FrWlasciwosciObiektu = new TFrWlasciwosciObiektu(this);
    FrWlasciwosciObiektu->setObjectName(QStringLiteral("FrWlasciwosciObiektu"));
    Splitter1->addWidget(FrWlasciwosciObiektu);
    FrWlasciwosciObiektu->hide();
    FrWlasciwosciObiektu->FollowList(BWlasciwosciObiektu, DBGrid, DeclarationKinds::Deklaracja);

    connect(DBGrid, &TWFDBGrid::HaveRows, this, [this] {
        BPrzelew->setEnabled(true);
        mPowiel->setEnabled(true);
        WyslijCyklicznyJPK_VAT->setEnabled(DBGrid->HasRows() && DBGrid->CurrentValue(QStringLiteral("TYP")).toInt() == 3);
    });
    connect(DBGrid, &TWFDBGrid::DontHaveRows, this, [this] {
        BPrzelew->setEnabled(false);
        mPowiel->setEnabled(false);
    });
    // "Pokaż" only for the types that have details; "Wyślij cykliczny plik JPK-VAT" for a VAT-7.
    connect(BrowserMenu(), &QMenu::aboutToShow, this, [this] {
        static const QList<int> withDetails{1, 3, 4, 9, 22, 23, 24, 50, 59, 503, 505, 508};
        const int typ = DBGrid->HasRows() ? DBGrid->CurrentValue(QStringLiteral("TYP")).toInt() : 0;
        mPokaz()->menuAction()->setVisible(withDetails.contains(typ));
        WyslijCyklicznyJPK_VAT->setEnabled(typ == 3);
    });

    BRokFiltruj->show();
    buildFilters();
}

void TFDeklaracjaB::buildColumns()
{
    DBGrid->SetCheckColumn(true);
    const auto add = [this](const KolumnaRejestru& k) {
        const QString field = QString::fromLatin1(k.Pole);
        DBGrid->AddCol(field, QString::fromUtf8(k.Tytul), k.Szerokosc, k.Rodzaj);
        if (*k.Opis)
            DBGrid->SetColumnHint(field, QString::fromUtf8(k.Opis));
    };
    for (const KolumnaRejestru& k : kKolumnyRejestru)
        add(k);
    if (m_pracownicy)
        add(kKolumnaPracownika);
    if (ProgramOptions::UzywajEDeklaracji != 0)
        for (const KolumnaRejestru& k : kKolumnyEDeklaracji)
            add(k);
    OpenToShowColumns();
    // The symbol columns show their picture alone.
    DBGrid->OnDrawCell = [](TWFDBGrid& grid, int column, QString& text, const QRect& rect, QPainter& canvas) {
        if (column < 0 || column >= grid.Columns().size())
            return;
        const QString& field = grid.Columns()[column].FieldName;
        if (field != QLatin1String("Liczona") && field != QLatin1String("RodzajPodpisu"))
            return;
        const QString value = text.trimmed();
        const int picture = IkonaKomorki(field, value);
        if (picture < 0 || !DataM) {
            text.clear();
            return;
        }
        DataM->DrawGridIcon(grid, column, text, rect, canvas, column, picture, value, true);
    };
}

void TFDeklaracjaB::buildFilters()
{
    // The components of the declarations' own filters come with their own unit; the tree offers
    // the periods and the automatic calculation meanwhile.
    const auto periods = [this](const QString& column, const QString& caption, int id) {
        auto* okresy = new TFCOkresy(this, column, caption, id);
        okresy->ListKind = BrowserKind;
        FilterComponents.append(okresy);
    };
    if (ProgramOptions::UzywajEDeklaracji != 0) {
        periods(QStringLiteral("dataWyslania"), QStringLiteral("Data wysłania e-deklaracji"), 410);
        auto* liczona = new TFCBool(this, QStringLiteral("Liczona"), QStringLiteral("Dekl. z autoprzeliczaniem"), 126, 1);
        FilterComponents.append(liczona);
    }
    periods(YearColumn, QStringLiteral("Okresy"), 105);

    FilterComponents << new TFCStanWzgledemUS(this) << new TFCDTDeklaracja(this) << new TFTrybDeklaracji(this)
                     << new TFGotoweNaPortalKlienta(this) << new TFCRodzajPodpisu(this);
    // A register of one type has no use for the types.
    if (m_typFiltru == 0)
        FilterComponents << new TFCDETypDeklaracji(this);
    if (ProgramOptions::UzywajEDeklaracji != 0)
        FilterComponents << new TFCDEDataDeklaracji(this) << new TFCDEDeklaracja(this) << new TFCDEDSerwerDocelowy(this)
                         << new TFCDTerminEDeklaracji(this) << new TFCPodpisujacy(this);
}

int TFDeklaracjaB::IkonaKomorki(const QString& field, const QString& text)
{
    if (field.compare(QLatin1String("Liczona"), Qt::CaseInsensitive) == 0)
        return text == QLatin1String("0") ? 34 : -1;
    if (field.compare(QLatin1String("RodzajPodpisu"), Qt::CaseInsensitive) == 0)
        return TFEDeklaracjaB::IkonaRodzajuPodpisu(text);
    return -1;
}

void TFDeklaracjaB::FormShow()
{
    TFBrowserTree::FormShow();
    if (FrWlasciwosciObiektu->ReadState(PositionSection()))
        BWlasciwosciObiektu->setChecked(true);
    // A register of one type is not limited to the current year.
    if (m_typFiltru != 0 && !BRokFiltruj->isHidden() && BRokFiltruj->isChecked()) {
        BRokFiltruj->setChecked(false);
        ApplyFilter(false);
    }
}

void TFDeklaracjaB::closeEvent(QCloseEvent* event)
{
    TFBrowserTree::closeEvent(event);
    if (event->isAccepted())
        FrWlasciwosciObiektu->WriteState(PositionSection(), BWlasciwosciObiektu->isChecked());
}

QWidget* TFDeklaracjaB::dialogOwner()
{
    return window() != this ? window() : nullptr;
}

QString TFDeklaracjaB::dotyczy() const
{
    if (!contextIs(TContext::Company))
        return QStringLiteral("1");
    return BrowserKind == DeclarationKinds::DeklaracjePracownikow ? QStringLiteral("3") : QStringLiteral("2");
}

TKontekstNowejDeklaracji TFDeklaracjaB::kontekst() const
{
    return KontekstNowejDeklaracji(*DataM->EditConnection, m_pracownicy);
}

bool TFDeklaracjaB::DeclarationIsOnTheList(int typ) const
{
    return TypyDlaSkrotow(kontekst()).contains(typ);
}

bool TFDeklaracjaB::partnerActive(int typ) const
{
    if (!needsActiveCompany(typ) || Dormos::CzyDzialalnoscAktywnaWMiesiacu(TAktualnyUdzialowiec::IdText(), MiesiacAktualny))
        return true;
    MsgBoxAlert(kNieaktywna);
    return false;
}

int TFDeklaracjaB::create(int typ, int employee)
{
    // A type the program has no form for creates nothing.
    const QVariant handled = DataM->EditConnection->Scalar(
        QStringLiteral("select obslugiwana from KP_TYP_DEKLARACJI where typ = :typ"), {{QStringLiteral("typ"), typ}});
    if (!handled.isNull() && handled.toInt() == 0) {
        MsgBox(kBrakFormularza, QStringLiteral("Informacja"), MB_ICONINFORMATION);
        return -1;
    }
    // Every way of creating one asks for the type's right to compute it: the employee's forms and
    // the keypad shortcuts as much as the chooser.
    CheckAccess(PrawoObliczeniaTypu(*DataM->EditConnection, typ), true, 0);
    return OpenDeclaration(typ, -1, -1, employee, false);
}

void TFDeklaracjaB::showCreated(int id)
{
    if (id <= 0)
        return;
    DBGrid->RefreshIt();
    DBGrid->LocateKey(id);
}

void TFDeklaracjaB::BInsertClickD()
{
    TADOConnection& db = *DataM->EditConnection;
    // A register of one type creates that type at once.
    if (m_typFiltru != 0) {
        CheckAccess(PrawoObliczeniaTypu(db, m_typFiltru), true, 0);
        showCreated(create(m_typFiltru, 0));
        return;
    }
    const TKontekstNowejDeklaracji k = kontekst();
    // Owned by the main window: a modal dialog disables the open lists, this one among them.
    TFWybierzWydruk chooser(dialogOwner());
    chooser.Image1->hide();
    chooser.LabelName->hide();
    chooser.LName->hide();
    chooser.SetDescriptionMode(true);
    chooser.ReportsProTree->setColumnHidden(1, false);
    chooser.setWindowTitle(QStringLiteral("Wybierz deklarację lub formularz"));
    for (const TPozycjaNowejDeklaracji& p : PozycjeNowejDeklaracji(k))
        chooser.AddReportWithDescription(p.Nazwa, p.Typ, p.Opis, 0);
    for (int c = 0; c < chooser.ReportsProTree->columnCount(); ++c)
        chooser.ReportsProTree->resizeColumnToContents(c);

    if (m_pracownicy) {
        // The employee first: none chosen ends the command.
        const int employee = DataM->SelectFromBrowser(45, QStringLiteral("0")).toInt();
        if (employee == 0)
            return;
        if (chooser.ShowModal() != mrOk || chooser.Tag() == 0)
            return;
        const int id = create(chooser.Tag(), employee);
        if (id != -1)
            showCreated(id);
        return;
    }

    if (chooser.ShowModal() != mrOk)
        return;
    const int typ = chooser.Tag();
    if (typ == 0)
        return;
    if (!partnerActive(typ))
        return;
    if (typ == 3 || typ == 10 || typ == 13 || typ == 4 || typ == 37) {
        const bool quarterly = (typ == 3 || typ == 10 || typ == 13) && k.KwartalnyVAT;
        if (KP_F_CzyFirmaZawieszonaWOkresie(db, TAktualnaFirma::ID, k.Dzien, quarterly) &&
            !MsgBoxYesNo(QStringLiteral("Firma jest w okresie zawieszenia działalności przez cały okres, za który\n"
                                        "składana jest deklaracja.\nCzy na pewno chcesz utworzyć tę deklarację?")))
            return;
    }
    if (typ == 50 || typ == 57 || typ == 52 || typ == 48) {
        if (CzyFirmaZawieszonaWDniu(db, TAktualnaFirma::ID, k.Dzien) &&
            !MsgBoxYesNo(QStringLiteral("Firma jest w okresie zawieszenia działalności.\nCzy na pewno chcesz utworzyć "
                                        "tę deklarację?")))
            return;
    }
    CheckAccess(PrawoObliczeniaTypu(db, typ), true, 0);
    showCreated(create(typ, 0));
}

QAction* TFDeklaracjaB::operation(QMenu* menu, const char* name, const QString& caption, std::function<void()> handler,
                                  int tag)
{
    QAction* item = menu->addAction(caption);
    item->setObjectName(QString::fromLatin1(name));
    item->setProperty("Tag", tag);
    if (handler)
        connect(item, &QAction::triggered, this, [this, handler = std::move(handler)] { RunHandler(handler); });
    return item;
}

void TFDeklaracjaB::buildOperations()
{
    OperacjeMenu = new QMenu(this);
    OperacjeMenu->setObjectName(QStringLiteral("OperacjeMenu"));
    QMenu* m = OperacjeMenu;
    const auto sub = [](QMenu* parent, const char* name, const QString& caption) {
        QMenu* menu = parent->addMenu(caption);
        menu->setObjectName(QString::fromLatin1(name));
        return menu;
    };
    Sporzdzonenagotowe1 = operation(m, "Sporzdzonenagotowe1",
                                    QStringLiteral("Zmień status zaz&naczonych e-deklaracji na \"gotowe do podpisania\" "),
                                    [this] {
                                        checkSentGuard(QStringLiteral("ZmienStatusNaGotowe"));
                                        UsunUPO(DBGrid);
                                    },
                                    1);
    mPodpiszDeklaracje = operation(m, "mPodpiszDeklaracje", QStringLiteral("&Podpisz zaznaczone e-deklaracje "),
                                   [this] {
                                       checkSentGuard(QStringLiteral("PodpiszDekl"));
                                       eFiling(EDeklaracjeBatches().Podpisz, QStringLiteral("Podpisywanie deklaracji"));
                                       if (DBGrid->HasRows())
                                           FrWlasciwosciObiektu->ShowObject(DeclarationKinds::Deklaracja,
                                                                            DBGrid->CurrentKey().toInt(), false);
                                   },
                                   1);
    mWyslijDeklaracje = operation(m, "mWyslijDeklaracje", QStringLiteral("&Wyślij zaznaczone e-deklaracje"),
                                  [this] {
                                      checkSentGuard(QStringLiteral("WyslijDekl"));
                                      eFiling(EDeklaracjeBatches().Wyslij, QStringLiteral("Wysyłanie deklaracji"));
                                  },
                                  1);
    mPobierzUPO = operation(m, "mPobierzUPO",
                            QStringLiteral("Po&bierz Urzędowe Poświadczenia Odbioru dla zanaczonych deklaracji"), [this] {
                                eFiling(EDeklaracjeBatches().PobierzUPO, QStringLiteral("Pobieranie poświadczeń odbioru"));
                            });
    m->addSeparator();
    QMenu* inne = sub(m, "mInneOperacje", QStringLiteral("Inne operacje na deklaracjach elektronicznych"));
    QMenu* data = sub(inne, "mDataWyslania", QStringLiteral("Data wysłania"));
    operation(data, "Ustawplanowandatwysaniadeklaracji1",
              QStringLiteral("Ustaw planowaną datę wysłania zaznaczonych e-deklaracji"), [this] { planowanaData(true); });
    operation(data, "Usuplanowandatwysaniadeklaracji1", QStringLiteral("Usuń planowaną datę wysłania zaznaczonych e-deklaracji"),
              [this] { planowanaData(false); });
    QMenu* przeliczanie = sub(inne, "mPrzeliczanieDeklaracji", QStringLiteral("Przeliczanie deklaracji"));
    operation(przeliczanie, "mPrzeliczDeklaracje",
              QStringLiteral("Przelicz deklaracje z poziomu przeglądarki (jeśli jest to dla deklaracji możliwe)"),
              [this] { mPrzeliczDeklaracjeClick(); });
    const auto lock = [this](int value) {
        Dormos::UstawDisableSilentCalc(*DataM->EditConnection, DBGrid->MarkedKeys(), value);
        DBGrid->RefreshIt();
    };
    operation(przeliczanie, "mOdblokujPrzeliczanie", QStringLiteral("Odblokuj przeliczanie z poziomu przeglądarki"),
              [lock] { lock(0); });
    operation(przeliczanie, "mZablokujPrzeliczanieE", QStringLiteral("Zablokuj przeliczanie z poziomu przeglądarki"),
              [lock] { lock(1); });
    mPrzypiszOdpowiedzialna = operation(
        inne, "mPrzypiszOdpowiedzialna",
        QStringLiteral("Przypisz bieżącego użytkownika jako osobę upoważnioną do podpisu zaznaczonych e-deklaracji "),
        [this] { przypiszOdpowiedzialna(); });
    QMenu* podpis = sub(inne, "mRodzajPodpisu", QStringLiteral("Zmień &rodzaj podpisu"));
    for (const auto& [name, caption, kind] : {std::tuple{"mPodpisKwalifikowany", "Podpis kwalifikowany (&K)", 1},
                                              std::tuple{"mAutoryzacjaPrzychodem", "Autoryzacja przychodem (&P)", 2},
                                              std::tuple{"mBezPodpisu", "&Bez podpisu", 0}}) {
        const int rodzaj = kind;
        operation(podpis, name, QString::fromUtf8(caption), [this, rodzaj] {
            const auto& batch = EDeklaracjeBatches().UstawRodzajPodpisu;
            if (!batch) {
                ShowNotYetAvailable(QStringLiteral("Zmiana rodzaju podpisu"));
                return;
            }
            batch(DBGrid, rodzaj);
            DBGrid->RefreshIt();
        });
    }
    QMenu* serwer = sub(inne, "mSerwerDocelowy", QStringLiteral("Serwer docelowy"));
    operation(serwer, "Zmiestatus1", QStringLiteral("Zmień serwer, na który trafić mają zaznaczone e-deklaracje, na testowy"),
              [this] {
                  checkSentGuard(QStringLiteral("ZmienSerwerEDTest"));
                  ZmienSerwerDocelowy(DBGrid, QStringLiteral("T"));
              });
    operation(serwer, "Zmieserwernaktrytrafimajedeklaracjenaprodukcyjny1",
              QStringLiteral("Zmień serwer, na który trafić mają zaznaczone e-deklaracje, na serwer Ministerstwa Finansów "
                             "(d. \"produkcyjny\")"),
              [this] {
                  checkSentGuard(QStringLiteral("ZmienSerwerEDProd"));
                  ZmienSerwerDocelowy(DBGrid, QStringLiteral("P"));
              });
    QMenu* status = sub(inne, "mStatusDeklaracji", QStringLiteral("Status deklaracji"));
    operation(status, "Usuzaznaczeniedeklaracjawaciwa1", QStringLiteral("Usuń zaznaczenie \"deklaracja właściwa\""),
              [this] { ustawWlasciwa(false); });
    mZaznaczJakoWlasciwa = operation(
        status, "mZaznaczJakoWlasciwa",
        QStringLiteral("Zaznacz deklarację jako \"właściwą\"  (ostateczną, wysłaną do Urzędu Skarbowego)"),
        [this] { ustawWlasciwa(true); });
    operation(inne, "Zmiestatuszaznaczonychedeklaracjinagotowedopodpisania1",
              QStringLiteral("Wyklucz zaznaczone deklaracje z grupy deklaracji skladanych elektronicznie"), [this] {
                  checkSentGuard(QStringLiteral("ZmienStatusNaGotowe"));
                  UsunWersjeElektroniczna(DBGrid);
              });
    QMenu* papierowe = sub(m, "mOperacjeTradycyjne", QStringLiteral("Operacje na deklaracjach tradycyjnych (\"papierowych\")"));
    operation(papierowe, "mPrzypiszOdpowiedzialnaT",
              QStringLiteral("Przypisz osobę upoważnioną do zatwierdzania deklaracji tradycyjnych"),
              [this] { przypiszOdpowiedzialna(); });
    const QStringList paperCaptions{
        QStringLiteral("Zmień status zaznaczonych na  \"nie dotyczy\""),
        QStringLiteral("Zmień status zaznaczonych na  \"robocze\""),
        QStringLiteral("Zmień status zaznaczonych z \"robocze\" na  \"gotowe do zatwierdzenia\" (tylko dla deklaracji "
                       "właściwych)"),
        QStringLiteral("Zmień status zaznaczonych z \"gotowe do zatwierdzenia\" na \"zatwierdzone\""),
        QStringLiteral("Zmień status zaznaczonych z \"zatwierdzone\" na \"wysłane\"")};
    const char* paperItems[] = {"mZmienStatusNaNieDotyczy", "mZmienStatusNaRobocze", "mZmienRoboczeNaGotowe",
                                "mZmienGotoweNaZatwierdzone", "mZmienZatwierdzoneNaWyslane"};
    for (int i = 0; i < 5; ++i)
        for (const TZmianaStatusuTradycyjnego& z : ZmianyStatusowTradycyjnych)
            if (qstrcmp(z.Pozycja, paperItems[i]) == 0)
                operation(papierowe, paperItems[i], paperCaptions[i],
                          [this, z] { ZmienStatusDeklaracjiTradycyjnej(DBGrid, z.Biezace, z.Nowy); });
    operation(papierowe, "mZablokujPrzeliczanie", QStringLiteral("Zablokuj przeliczanie  z poziomu przeglądarki"),
              [lock] { lock(1); });
    QMenu* naprawcze = sub(m, "mOperacjeNaprawcze", QStringLiteral("Operacje naprawczo - kontrolne deklaracji"));
    mZweryfikujPITRC = operation(naprawcze, "mZweryfikujPITRC", QStringLiteral("Zweryfikuj poprawność formularzy PIT-RC"),
                                 [this] {
                                     ZweryfikujPITRCUdzialowca();
                                     DBGrid->RefreshIt();
                                 });
    mZmienNaNiezweryfikowany =
        operation(naprawcze, "mZmienNaNiezweryfikowany", QStringLiteral("Zmień status formularza PIT-RC na niezweryfikowany"),
                  [this] {
                      if (DBGrid->HasRows())
                          ZmienNaNiezweryfikowany(DBGrid->CurrentKey().toInt());
                  });
    m->addSeparator();
    mSkrotyKlawiaturowe = operation(m, "mSkrotyKlawiaturowe", QStringLiteral("Skróty klawiaturowe"),
                                    [this] { mSkrotyKlawiaturoweClick(); });
    mSkrotyKlawiaturowe->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_0));
    mSkrotyKlawiaturowe->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    addAction(mSkrotyKlawiaturowe);

    // The list's own menu.
    QMenu* menu = BrowserMenu();
    mPowiel = operation(menu, "mPowiel", QStringLiteral("Powiel"), [this] { mPowielClick(); });
    VelmoJPK = operation(menu, "VelmoJPK", QStringLiteral("Velmo JPK"), [] {
        TWaitCursor wait;
        if (!MostJPK().UruchomDlaBiezacegoOkresu) {
            ShowNotYetAvailable(QStringLiteral("Velmo JPK"));
            return;
        }
        MostJPK().UruchomDlaBiezacegoOkresu();
    });
    WyslijCyklicznyJPK_VAT = operation(menu, "WyslijCyklicznyJPK_VAT", QStringLiteral("Wyślij cykliczny plik JPK-VAT"),
                                       [this] { WyslijCyklicznyJPK_VATClick(); });
    WyslijCyklicznyJPK_VAT->setEnabled(false);
    mDrukujBezposrednio = operation(menu, "mDrukujBezposrednio", QStringLiteral("Drukuj bezpośrednio"), [this] {
        if (DBGrid->HasRows())
            DrukujDeklaracjeBezposrednio(DBGrid->CurrentKey().toInt());
    });
    // Kept for those who know it; it has never done anything.
    mDrukowanieSilent = operation(menu, "mDrukowanieSilent", QStringLiteral("Drukowanie Silent"), {});
}

void TFDeklaracjaB::BEDeklaracjeClick()
{
    checkRight(QStringLiteral(".Edekl"));
    const bool e = ProgramOptions::UzywajEDeklaracji != 0;
    mPrzypiszOdpowiedzialna->setVisible(e);
    for (QAction* item : OperacjeMenu->actions())
        if (item->property("Tag").toInt() == 1)
            item->setVisible(e);
    OperacjeMenu->popup(BEDeklaracje->mapToGlobal(QPoint(0, 0)));
}

void TFDeklaracjaB::checkSentGuard(const QString& suffix)
{
    if (CzyZaznaczoneDeklaracjeWyslane(DBGrid))
        CheckAccess(QStringLiteral("KP.Admin.Edekl.OpDeklWysl"), true, 0);
    checkRight(QStringLiteral(".Edekl.") + suffix);
}

void TFDeklaracjaB::eFiling(const std::function<void(TWFDBGrid*)>& batch, const QString& caption)
{
    if (!batch) {
        ShowNotYetAvailable(caption);
        return;
    }
    batch(DBGrid);
    DBGrid->RefreshIt();
}

void TFDeklaracjaB::planowanaData(bool ustaw)
{
    checkSentGuard(ustaw ? QStringLiteral("UstawDateED") : QStringLiteral("UsunDateED"));
    const QStringList keys = DBGrid->MarkedKeys();
    if (keys.isEmpty()) {
        MsgBoxAlert(QStringLiteral("Nie zaznaczono żadnej deklaracji"));
        return;
    }
    TADOConnection& db = *DataM->EditConnection;
    QVariantMap params;
    const QString where = QStringLiteral(" where ID") + BoundKeyList(keys, params) + QStringLiteral(" and STATUS_KOD in (901,900)");
    if (db.Scalar(QStringLiteral("select count(*) from KP_DEKLARACJA") + where, params).toInt() == 0) {
        MsgBoxAlert(ustaw ? QStringLiteral("Dla żadnej z zaznaczonych deklaracji nie można ustawić daty planowego wysłania, "
                                           "gdyż nie są to ani deklaracje robocze ani gotowe do podpisu.")
                          : QStringLiteral("Dla żadnej z zaznaczonych deklaracji nie można usunąć daty planowego wysłania, "
                                           "gdyż nie są to ani deklaracje robocze ani gotowe do podpisu."));
        return;
    }
    QVariant data{QMetaType(QMetaType::QString)};
    if (ustaw) {
        TFDateQuestion question(dialogOwner());
        question.pnJednaData->show();
        question.btCalyRok->hide();
        question.setWindowTitle(QStringLiteral("Wybierz datę"));
        question.dtPojedynczaData->setDate(QDate::currentDate());
        // A cancelled question writes nothing.
        if (question.ShowModal() != mrOk)
            return;
        data = question.dtPojedynczaData->date().toString(Qt::ISODate);
    }
    params.insert(QStringLiteral("data"), data);
    db.Exec(QStringLiteral("update KP_DEKLARACJA set DataPlanowegoWyslania = :data") + where, params);
    DataM->RefreshBrowsers(true, {DeclarationKinds::Deklaracja, DeclarationKinds::EDeklaracja,
                                  DeclarationKinds::DeklaracjePracownikow});
}

void TFDeklaracjaB::przypiszOdpowiedzialna()
{
    const QStringList keys = DBGrid->MarkedKeys();
    if (keys.isEmpty()) {
        MsgBoxAlert(QStringLiteral("Nie zaznaczono żadnej deklaracji"));
        return;
    }
    TADOConnection& db = *DataM->EditConnection;
    QVariantMap params;
    const QString in = BoundKeyList(keys, params);
    if (db.Scalar(QStringLiteral("select count(*) from KP_DEKLARACJA where STATUS_KOD not in (901,911) and ID") + in, params)
            .toInt() > 0)
        MsgBox(QStringLiteral("Zmiana lub przypisanie osoby, która będzie podpisywać deklaracje zostanie dokonane tylko dla "
                              "deklaracji gotowych do podpisania."),
               QStringLiteral("Informacja"), MB_ICONINFORMATION);
    const bool firma = contextIs(TContext::Company);
    const int osoba = db.Scalar(QStringLiteral("select IDPracownika from KP_ODPOWIEDZIALNOSC where Zakres = 5 and IDFirmy = "
                                               ":wlasciciel"),
                                {{QStringLiteral("wlasciciel"), firma ? TAktualnaFirma::ID : -TAktualnyUdzialowiec::ID}})
                          .toInt();
    if (osoba == 0) {
        MsgBoxAlert(firma ? QStringLiteral("Nie wskazano w danych firmy użytkownika upoważnionego do podpisywania deklaracji "
                                           "tego podmiotu.")
                          : QStringLiteral("Nie wskazano w danych udziałowca użytkownika upoważnionego do podpisywania "
                                           "deklaracji tego podmiotu."));
        return;
    }
    params.insert(QStringLiteral("osoba"), osoba);
    // A failed write is shown, not only logged.
    db.Exec(QStringLiteral("update KP_DEKLARACJA set ID_Podpisujacego = :osoba where STATUS_KOD in (901,911) and ID") + in,
            params);
    DataM->RefreshBrowsers(true, {DeclarationKinds::Deklaracja, DeclarationKinds::EDeklaracja,
                                  DeclarationKinds::DeklaracjePracownikow});
}

void TFDeklaracjaB::ustawWlasciwa(bool wlasciwa)
{
    CheckAccess(QStringLiteral("KP.Admin.Edekl.UstawDeklWlasc"), true, 0);
    const QStringList keys = DBGrid->MarkedKeys();
    for (const QString& key : keys) {
        try {
            KP_D_UstawJakoWlasciwa(*DataM->EditConnection, key.toInt(), wlasciwa);
        } catch (const Exception& e) {
            MsgBoxStop(QStringLiteral("Błąd podczas zmiany statusu deklaracji.\n") + e.Message);
            DBGrid->RefreshIt();
            return;
        }
    }
    MsgBox(QStringLiteral("Zmieniono status ") + QString::number(keys.size()) + QStringLiteral(" deklaracji."),
           QStringLiteral("Informacja"), MB_ICONINFORMATION);
    DBGrid->RefreshIt();
}

void TFDeklaracjaB::mPrzeliczDeklaracjeClick()
{
    if (!MsgBoxYesNo(QStringLiteral("Uwaga: jeśli w zaznaczonych deklaracjach znajdują się dane wpisane ręcznie,\nto "
                                    "zostaną one usunięte i zastąpione danymi znajdującymi się w bazie danych.\nCzy "
                                    "kontynuować?")))
        return;
    const QStringList keys = DBGrid->MarkedKeys();
    bool cancelled = false;
    const auto progress = UiService::Current().Progress(QStringLiteral("Przeliczanie deklaracji"),
                                                        QStringLiteral("Przeliczanie zaznaczonych deklaracji..."),
                                                        [&cancelled] { cancelled = true; });
    int ile = 0;
    try {
        ile = KP_D_PrzeliczSilent(*DataM->EditConnection, keys, [&cancelled] { return cancelled; });
    } catch (...) {
        // Those recomputed stay; the list shows them before the error is.
        DBGrid->RefreshIt();
        throw;
    }
    DBGrid->RefreshIt();
    if (ile == 0)
        MsgBox(QStringLiteral("Żadna deklaracja nie została przeliczona"), QStringLiteral("Informacja"), MB_ICONINFORMATION);
    else
        MsgBox(QStringLiteral("Liczba przeliczonych deklaracji : ") + QString::number(ile), QStringLiteral("Informacja"),
               MB_ICONINFORMATION);
}

int KP_D_PrzeliczSilent(TADOConnection& connection, const QStringList& ids, const std::function<bool()>& cancelled)
{
    if (ids.isEmpty())
        return 0;
    // Those that may be recomputed from the list: not locked, not sent or being sent, last saved
    // with automatic calculation, kept in the forms engine.
    QVariantMap params;
    const QString sql = QStringLiteral(
                            "select D.ID from KP_DEKLARACJA D join KP_WZORZEC_DEKLARACJI W on W.ID = D.ID_WZORCA where "
                            "coalesce(D.DisableSilentCalc, 0) = 0 and not ") +
                        WarunekWyslanejDeklaracji(QStringLiteral("D."), true) +
                        QStringLiteral(" and D.STATUS_KOD <> 904 and coalesce(D.Liczona, 1) <> 0 and D.ID_WZORCA >= 49 "
                                       "and coalesce(W.NazwaWzorca, '') <> '' and D.ID") +
                        BoundKeyList(ids, params) + QStringLiteral(" order by D.ID");
    QList<int> chosen;
    for (dormo::db::Recordset rows = connection.Query(sql, params); rows && !rows->AtEnd(); rows->Next())
        chosen << rows->Value(0).toInt();
    int ile = 0;
    for (const int id : chosen) {
        if (cancelled && cancelled())
            break;
        PrzeliczDeklaracjeBezOkna(id);
        ++ile;
    }
    return ile;
}

void TFDeklaracjaB::mPowielClick()
{
    if (!DBGrid->HasRows())
        return;
    try {
        const int nowa = KopiujDeklaracje(DBGrid->CurrentKey().toInt());
        if (nowa <= 0)
            return;
        DBGrid->RefreshIt();
        DBGrid->LocateKey(nowa);
        if (BUpdate->isEnabled() && MsgBoxYesNo(QStringLiteral("Czy edytować nową deklarację ?")))
            BUpdateClickD();
    } catch (const std::exception& e) {
        MsgBoxStop(QString::fromUtf8(e.what()));
    }
}

void TFDeklaracjaB::WyslijCyklicznyJPK_VATClick()
{
    TWaitCursor wait;
    if (!DBGrid->HasRows())
        throw EQuenta(QStringLiteral("Należy najpierw wybrać deklarację!"));
    const QDate od = ReadStoredMoment(DBGrid->CurrentValue(QStringLiteral("MIESIAC_ROK"))).date();
    QDate doDnia = ReadStoredMoment(DBGrid->CurrentValue(QStringLiteral("Data_Do"))).date();
    if (!doDnia.isValid())
        doDnia = QDate(od.year(), od.month(), od.daysInMonth());
    if (!MostJPK().ImportujIWyslij) {
        ShowNotYetAvailable(QStringLiteral("Wyślij cykliczny plik JPK-VAT"));
        return;
    }
    MostJPK().ImportujIWyslij(od, doDnia);
}

TMostJPK& MostJPK()
{
    static TMostJPK most;
    return most;
}

void KP_D_UstawJakoWlasciwa(TADOConnection& connection, int idDeklaracji, bool wlasciwa)
{
    connection.RunInTransaction([&](TADOConnection& c) {
        const QVariantMap id{{QStringLiteral("id"), idDeklaracji}};
        if (c.Scalar(QStringLiteral("select count(*) from KP_DEKLARACJA where ID = :id"), id).toInt() == 0)
            throw Exception(QStringLiteral("Deklaracja o identyfikatorze %1 nie istnieje.").arg(idDeklaracji));
        if (wlasciwa)
            c.Exec(QStringLiteral(
                       "update KP_DEKLARACJA set WLASCIWA = 0 where ID <> :id and WLASCIWA <> 0 and exists (select 1 from "
                       "KP_DEKLARACJA T join KP_WZORZEC_DEKLARACJI TW on TW.ID = T.ID_WZORCA join KP_WZORZEC_DEKLARACJI W "
                       "on W.TYP = TW.TYP where T.ID = :id and W.ID = KP_DEKLARACJA.ID_WZORCA and T.ID_UDZIALOWCA = "
                       "KP_DEKLARACJA.ID_UDZIALOWCA and T.ID_PRACOWNIKA = KP_DEKLARACJA.ID_PRACOWNIKA and T.MIESIAC_ROK = "
                       "KP_DEKLARACJA.MIESIAC_ROK and coalesce(T.Data_Do, '') = coalesce(KP_DEKLARACJA.Data_Do, ''))"),
                   id);
        c.Exec(QStringLiteral("update KP_DEKLARACJA set WLASCIWA = :w where ID = :id"),
               {{QStringLiteral("id"), idDeklaracji}, {QStringLiteral("w"), wlasciwa ? 1 : 0}});
        return true;
    });
}

void Dormos::UstawDisableSilentCalc(TADOConnection& connection, const QStringList& ids, int wartosc)
{
    if (ids.isEmpty())
        return;
    QVariantMap params{{QStringLiteral("w"), wartosc}};
    connection.Exec(QStringLiteral("update KP_DEKLARACJA set DisableSilentCalc = :w where ID") + BoundKeyList(ids, params),
                    params);
}

void TFDeklaracjaB::checkRight(const QString& suffix) const
{
    if (contextIs(TContext::Partner))
        CheckAccess(QStringLiteral("KP.Ud.Op.PrzeglDekl") + suffix, true, 0);
    else if (contextIs(TContext::Company))
        CheckAccess(QStringLiteral("KP.Fm.Op.PrzeglDekl") + suffix, true, 0);
}

bool TFDeklaracjaB::editAllowed(int id)
{
    if (ProgramOptions::OstrzegajOEDeklaracjach != 0) {
        const int kod = DataM->EditConnection
                            ->Scalar(QStringLiteral("select STATUS_KOD from KP_DEKLARACJA where ID = :id"),
                                     {{QStringLiteral("id"), id}})
                            .toInt();
        if (CzyDeklaracjaWyslana(id) || kod == StatusDeklaracji::Wyslana) {
            const bool e = CzyStatusEDeklaracji(id);
            if (TaskMessageBox(32, e ? kEdycjaWyslanejETresc : kEdycjaWyslanejPTresc,
                               e ? kEdycjaWyslanejE : kEdycjaWyslanejP) != IDYES)
                return false;
        }
    }
    if (CzyDeklaracjaWTrakcieWysylania(id)) {
        MsgBox(QStringLiteral("Deklaracja jest w trakcie wysyłąania, edycja nie jest możliwa"), QStringLiteral("Informacja"),
               MB_ICONINFORMATION);
        return false;
    }
    return true;
}

void TFDeklaracjaB::BUpdateClickD()
{
    TWaitCursor wait;
    checkRight(QStringLiteral(".Edy"));
    if (!DBGrid->HasRows())
        return;
    const int id = DBGrid->CurrentKey().toInt();
    if (!editAllowed(id))
        return;
    const int saved = OpenDeclaration(DBGrid->CurrentValue(QStringLiteral("TYP")).toInt(), id,
                                      DBGrid->CurrentValue(QStringLiteral("ID_WZORCA")).toInt(), 0, false);
    if (saved > 0)
        OdswiezWierszDeklaracji(saved);
}

void TFDeklaracjaB::OdswiezWierszDeklaracji(int id)
{
    bool reRead = false;
    try {
        reRead = DBGrid->RefreshKey(id);
    } catch (const std::exception& e) {
        // The whole list is read again below; the cause stays in the log.
        THandleException::SaveToEventLog(QStringLiteral("DeklaracjaB:OdswiezWierszDeklaracji\n") + QString::fromUtf8(e.what()),
                                         EVENTLOG_ERROR_TYPE);
    }
    if (!reRead) {
        DBGrid->RefreshIt();
        DBGrid->LocateKey(id);
    }
    FrWlasciwosciObiektu->ShowObject(DeclarationKinds::Deklaracja, id, false);
}

void TFDeklaracjaB::BDrukujClick()
{
    if (!DBGrid->HasRows())
        return;
    TFWybierzWydruk chooser(dialogOwner());
    chooser.LabelName->clear();
    chooser.LName->setText(QStringLiteral("Wydruki związane z deklaracjami"));
    chooser.AddReport(QStringLiteral("Drukuj deklarację"), 0);
    chooser.AddReport(QStringLiteral("Drukuj Urzędowe Poświadczenie Odbioru"), 1);
    const int typ = DBGrid->CurrentValue(QStringLiteral("TYP")).toInt();
    if (contextIs(TContext::Partner) && (typ == 1 || typ == 9) &&
        DBGrid->CurrentValue(QStringLiteral("ID_WZORCA")).toInt() >= 310)
        chooser.AddReport(QStringLiteral("Zestawienie 26i"), 2);
    if (chooser.ShowModal() != mrOk)
        return;
    switch (chooser.Tag()) {
    case 0: PrintDeclaration(false); break;
    case 1: {
        checkRight(QStringLiteral(".Edekl.DrukUPO"));
        bool number = false;
        const int kod = DBGrid->CurrentValue(QStringLiteral("Status_KOD")).toString().toInt(&number);
        if (number && kod == 200)
            PrintDeclaration(true);
        else
            MsgBox(QStringLiteral("Brak Urzędowego Potwierdzenia Odbioru dla tej deklaracji"), QStringLiteral("Informacja"),
                   MB_ICONINFORMATION);
        break;
    }
    case 2: {
        ReportRecord parametry = NewReportRecord();
        parametry[47] = DBGrid->CurrentKey().toInt();
        parametry[48] = TAktualnyUdzialowiec::Nazwisko + u' ' + TAktualnyUdzialowiec::Imie1;
        parametry[12] = DBGrid->CurrentValue(QStringLiteral("MIESIAC_ROK"));
        parametry[10] = DBGrid->CurrentValue(QStringLiteral("Data_Do"));
        DataM->RunReport(QStringLiteral("Szczegoly26i"), 1, parametry, true);
        break;
    }
    default: break;
    }
}

void TFDeklaracjaB::PrintDeclaration(bool receipt)
{
    TWaitCursor wait;
    checkRight(QStringLiteral(".Druk"));
    const QStringList marked = DBGrid->MarkedKeys();
    const QString zaznaczone = marked.join(u',');
    // A receipt is the current row's (its state was checked); declarations are the marked ones,
    // each printed in turn, or the current one when none is marked.
    if (receipt || marked.isEmpty()) {
        DrukujDeklaracjeZListy(DBGrid->CurrentValue(QStringLiteral("TYP")).toInt(), DBGrid->CurrentKey().toInt(),
                               DBGrid->CurrentValue(QStringLiteral("ID_WZORCA")).toInt(),
                               ReadStoredMoment(DBGrid->CurrentValue(QStringLiteral("MIESIAC_ROK"))).date(),
                               contextIs(TContext::Company), receipt, zaznaczone);
        return;
    }
    for (const int id : IdentyfikatoryZaznaczonych(zaznaczone)) {
        const auto row = DataM->EditConnection->Query(
            QStringLiteral("select W.TYP, D.ID_WZORCA, D.MIESIAC_ROK from KP_DEKLARACJA D join KP_WZORZEC_DEKLARACJI W "
                           "on W.ID = D.ID_WZORCA where D.ID = :id"),
            {{QStringLiteral("id"), id}});
        // A row deleted meanwhile has nothing left to print.
        if (!row || row->AtEnd())
            continue;
        DrukujDeklaracjeZListy(row->Value(0).toInt(), id, row->Value(1).toInt(), ReadStoredMoment(row->Value(2)).date(),
                               contextIs(TContext::Company), false, zaznaczone);
    }
}

void DrukujDeklaracjeZListy(int typ, int id, int idWzorca, const QDate& okres, bool firma, bool receipt,
                            const QString& zaznaczone)
{
    if (idWzorca <= 48) {
        if (!firma && okres.isValid() && okres < QDate(2001, 1, 1)) {
            MsgBoxAlert(QStringLiteral("Dla tego wzorca deklaracji Pit-5 nie zdefiniowano wydruku!"));
            return;
        }
        ReportRecord parametry = NewReportRecord();
        parametry[0] = id;
        DataM->RunReport(NazwaBibliotekiDeklaracji(idWzorca), 1, parametry, false);
        return;
    }
    TOtwieranaDeklaracja deklaracja;
    deklaracja.Typ = typ;
    deklaracja.IdDeklaracji = id;
    deklaracja.IdWzorca = idWzorca;
    deklaracja.Drukuj = true;
    deklaracja.DrukujUPO = receipt;
    deklaracja.Zaznaczone = zaznaczone;
    OpenEDeclaration(deklaracja);
}

void TFDeklaracjaB::BDelClickD()
{
    TWaitCursor wait;
    checkRight(QStringLiteral(".Usu"));
    if (!DBGrid->HasRows())
        return;
    const QList<int> ids = MarkedOrCurrentIds();
    QStringList lists[3];
    for (const int id : ids) {
        const QList<int> links = Dormos::CzyDokumentMa({kZaleznyVATUEK, kPrzychodyDoPodpisu, kWyslana}, id);
        const bool warn[3] = {links.value(0) != 0, links.value(1) != 0,
                              links.value(2) != 0 && ProgramOptions::OstrzegajOEDeklaracjach != 0};
        for (int i = 0; i < 3; ++i)
            if (warn[i])
                lists[i] << MetrykaDeklaracji(id);
    }
    for (int i = 0; i < 3; ++i) {
        if (lists[i].isEmpty())
            continue;
        const OstrzezenieUsuniecia& w = kOstrzezeniaUsuniecia[i];
        if (!MsgBoxYesNo(w.Przed + lists[i].join(u'\n') + u'\n' + w.Po))
            return;
    }
    CheckGridRowsNotLocked(DBGrid, QStringLiteral("MIESIAC_ROK"), QStringLiteral("KP_DEKLARACJA"),
                           contextIs(TContext::Company) ? TAktualnaFirma::ID : TAktualnyUdzialowiec::ID,
                           QStringLiteral("ID"), QStringLiteral("ID_UDZIALOWCA"));
    DeleteRecords();
    if (LastDeleteResult)
        DataM->RefreshBrowsers(true, {89, 90, 91, 92, 180});
}

void TFDeklaracjaB::mSkrotyKlawiaturoweClick()
{
    OpenDeclarationByShortcut(0);
}

void TFDeklaracjaB::OpenDeclarationByShortcut(int digit)
{
    const QString scope = dotyczy();
    try {
        if (digit == 0) {
            ListaParametrow.AddParametr(QStringLiteral("DeklaracjePracownika"),
                                        BrowserKind == DeclarationKinds::DeklaracjePracownikow ? QStringLiteral("1")
                                                                                               : QStringLiteral("0"));
            TFPrzypisanieZdarzen dialog(dialogOwner());
            dialog.ObjectKind = DeclarationKinds::TypDeklaracji;
            dormo::events::DeclarationScope = scope;
            dialog.ShowModal();
            return;
        }
        // Types the program has no form for are found too, so that their shortcut says so.
        const QVariant found = DataM->EditConnection->Scalar(
            QStringLiteral("select TYP from KP_TYP_DEKLARACJI where glowna = 1 and dotyczy = :dotyczy and ID_SKROTU = "
                           ":skrot order by TYP limit 1"),
            {{QStringLiteral("dotyczy"), scope.toInt()}, {QStringLiteral("skrot"), dormo::events::WartoscSkrotu(digit)}});
        if (found.isNull()) {
            MsgBox(QStringLiteral("Brak przypisanej deklaracji dla tego skrótu klawiaturowego."), QStringLiteral("Informacja"),
                   MB_ICONINFORMATION);
            return;
        }
        const int typ = found.toInt();
        if (!DeclarationIsOnTheList(typ)) {
            const QString text =
                scope == u"3"   ? QStringLiteral("Nie można utworzyć tej deklaracji dla wybranego pracownika.       ")
                : scope == u"2" ? QStringLiteral("Nie można utworzyć tej deklaracji dla aktualnej firmy.            ")
                                : QStringLiteral("Nie można utworzyć tej deklaracji dla aktualnego udziałowca.         ");
            MsgBox(text, QStringLiteral("Uwaga"), 0);
            return;
        }
        if (scope == u"3") {
            const int employee = DataM->SelectFromBrowser(45, QStringLiteral("0")).toInt();
            if (employee == 0)
                return;
            showCreated(create(typ, employee));
            return;
        }
        if (!partnerActive(typ))
            return;
        showCreated(create(typ, 0));
    } catch (const std::exception& e) {
        MsgBox(QStringLiteral("Wystąpił błąd podczas wyszukiwania skrótu klawiaturowego.       \r\n") +
                   QString::fromUtf8(e.what()),
               QStringLiteral("Uwaga"), 0);
    }
}

bool TFDeklaracjaB::FormKeyDown(QKeyEvent* event)
{
    const Qt::KeyboardModifiers mods = event->modifiers();
    if ((mods & Qt::KeypadModifier) && (mods & Qt::ControlModifier) && !(mods & Qt::AltModifier) &&
        event->key() >= Qt::Key_0 && event->key() <= Qt::Key_9) {
        const int digit = event->key() - Qt::Key_0;
        RunHandler([this, digit] { OpenDeclarationByShortcut(digit); });
        return true;
    }
    if (PressKeyButton(event, {{Qt::Key_O, Qt::ControlModifier, BEDeklaracje},
                               {Qt::Key_P, Qt::ControlModifier, BPrzelew},
                               {Qt::Key_H, Qt::ControlModifier, BHistoria}}))
        return true;
    return TFBrowserTree::FormKeyDown(event);
}

int TFDeklaracjaB::RodzinaSzczegolow(int typ)
{
    switch (typ) {
    case 1:
    case 9:
    case 23:
    case 24:
    case 59: return 1;
    case 3:
    case 4:
    case 22:
    case 503:
    case 505:
    case 508: return typ;
    default: return 0;
    }
}

int TFDeklaracjaB::RodzajListySzczegolow(int rodzina)
{
    switch (rodzina) {
    case 1: return 89;
    case 3:
    case 503: return 92;
    case 4: return 90;
    case 22: return 91;
    case 505: return 180;
    case 508: return 185;
    default: return 0;
    }
}

void TFDeklaracjaB::mBlank1Click()
{
    if (!DBGrid->HasRows())
        return;
    const int rodzina = RodzinaSzczegolow(DBGrid->CurrentValue(QStringLiteral("TYP")).toInt());
    if (rodzina == 0)
        return;
    // The marked ids go to the details view as a bound list of the declarations it reads; with
    // none marked the list says there is nothing to show.
    const QStringList marked = DBGrid->MarkedKeys();
    if (!marked.isEmpty())
        ListaParametrow.AddParametr(QStringLiteral("TypDeklaracji"), rodzina);
    OpenBrowserForIds(RodzajListySzczegolow(rodzina), 0, marked);
}

namespace {

// "Szczegoly26i": the art. 26i statuses of the declaration's partner in force during its period
// (the one in force on its first day and those that begin within it).
QDate reportDate(const QVariant& value)
{
    return ReadStoredMoment(value).date();
}

QDate endOfPeriod(const ReportRecord& record)
{
    const QDate end = reportDate(record.value(10));
    if (end.isValid())
        return end;
    const QDate start = reportDate(record.value(12));
    return start.isValid() ? QDate(start.year(), start.month(), start.daysInMonth()) : QDate();
}

std::unique_ptr<ReportRowSource> zestawienie26iRows(TADOConnection* connection, const ReportRecord& record)
{
    const QDate start = reportDate(record.value(12));
    const QDate end = endOfPeriod(record);
    if (!start.isValid() || !end.isValid())
        throw EQuenta(QStringLiteral("Deklaracja nie ma określonego okresu."));
    const QString sql = QStringLiteral(
        "select S.DataOd, case when S.Sprzedaz26i = 1 then 'Tak' else 'Nie' end as Sprzedaz26i, "
        "case when S.Zakup26i = 1 then 'Tak' else 'Nie' end as Zakup26i from KP_26I_STATUS S "
        "where S.ID_UDZIALOWCA = (select D.ID_UDZIALOWCA from KP_DEKLARACJA D where D.ID = :id) "
        "and S.DataOd < :poKoncu and S.DataOd >= coalesce((select max(P.DataOd) from KP_26I_STATUS P "
        "where P.ID_UDZIALOWCA = S.ID_UDZIALOWCA and P.DataOd <= :poczatek), :poczatek) order by S.DataOd");
    const QVariantMap params{{QStringLiteral("id"), record.value(47).toInt()},
                             {QStringLiteral("poczatek"), start},
                             {QStringLiteral("poKoncu"), end.addDays(1)}};
    using K = dormo::db::ColumnKind;
    return std::make_unique<QueryRowSource>(connection, sql, params,
                                            QList<QueryColumn>{{QStringLiteral("DataOd"), QStringLiteral("Obowiązuje od"), K::Date},
                                                               {QStringLiteral("Sprzedaz26i"), QStringLiteral("Sprzedaż art. 26i"), K::Text},
                                                               {QStringLiteral("Zakup26i"), QStringLiteral("Zakup art. 26i"), K::Text}});
}

QVariantList zestawienie26iTitle(const ReportRecord& record)
{
    return {QStringLiteral("Zestawienie 26i - ") + record.value(48).toString().trimmed() + QStringLiteral(", okres ") +
            DisplayDate(reportDate(record.value(12))) + QStringLiteral(" - ") + DisplayDate(endOfPeriod(record))};
}

} // namespace

void RegisterDeclarationRegister()
{
    RegisterDeclarationProperties();
    RegisterReportPlugin(QStringLiteral("Szczegoly26i"), ListReport(zestawienie26iRows, zestawienie26iTitle));
    // The links the delete warns about.
    Dormos::RejestrujPowiazanie(kZaleznyVATUEK,
                                QStringLiteral("select ID_DEKLARACJI from KP_ZAPIS_DEKLARACJI where ID_POLA = 'UEKdoUEK' and "
                                               "WARTOSC = cast(:id as varchar(20)) limit 1"),
                                {});
    Dormos::RejestrujPowiazanie(kPrzychodyDoPodpisu,
                                QStringLiteral("select P.ID from KP_D_PrzychodyZaPoprzednieLata P join KP_DEKLARACJA D on "
                                               "D.ID = P.IDDeklaracji join KP_UDZIALOWIEC U on U.ID = D.ID_UDZIALOWCA "
                                               "where P.IDDeklaracji = :id and U.AutoryzacjaPrzychodem = 1 limit 1"),
                                {});
    Dormos::RejestrujPowiazanie(kWyslana,
                                QStringLiteral("select ID from KP_DEKLARACJA where ID = :id and ") +
                                    WarunekWyslanejDeklaracji(QString(), true),
                                {});
    RegisterBrowser({DeclarationKinds::Deklaracja, DeclarationKinds::DeklaracjePracownikow},
                    [](QWidget* owner, int) -> TBrowserProtocol* { return new TFDeklaracjaB(owner); });
}

#include "moc_DeklaracjaB.cpp"

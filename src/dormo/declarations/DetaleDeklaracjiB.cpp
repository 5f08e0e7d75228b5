#include "dormo/declarations/DetaleDeklaracjiB.h"

#include <QAction>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

#include "dormo/access/GlobalSpecific.h"
#include "dormo/bookkeeping/PartnerTax.h"
#include "dormo/core/Browsers.h"
#include "dormo/core/Data.h"
#include "dormo/core/Globals.h"
#include "dormo/core/Scoped.h"
#include "dormo/core/WindowRegistry.h"
#include "dormo/declarations/DeklaracjaB.h"
#include "dormo/declarations/EDeklaracje1.h"
#include "dormo/declarations/EDeklaracje2Zapis.h"
#include "dormo/declarations/OtwarcieEDeklaracji.h"
#include "dormo/filters/DeclarationFilters.h"
#include "dormo/filters/GenericFilters.h"
#include "platform/base/Context.h"
#include "platform/base/MsgBox.h"
#include "platform/db/ADOConnection.h"
#include "platform/grid/WFADODataSet.h"
#include "platform/grid/WFDBGrid.h"
#include "platform/reports/ReportTypes.h"
#include "platform/vcl/Exception.h"
#include "platform/vcl/IniFile.h"

namespace {

using RodzajKolumnySzczegolow = dormo::db::ColumnKind;

// A column of a view: the view's column, its caption and its long description.
struct KolumnaSzczegolow
{
    const char* Pole;
    const char* Tytul;
    const char* Opis;
};

// The columns every view begins with (the period columns follow).
const KolumnaSzczegolow kPoczatek[] = {{"Wlasciwa", "Właściwa", ""}, {"NazwaWzorca", "Wzorzec", ""}};
const KolumnaSzczegolow kOkresy[] = {{"Miesiac_Rok", "Okres od", ""}, {"DataDo", "Okres do", ""}};

const KolumnaSzczegolow kPit5[] = {
    {"Przychod", "Przychód", ""},
    {"PrzychodM", "Przychód małżonka", ""},
    {"Koszty", "Koszty", ""},
    {"KosztyM", "Koszty małżonka", ""},
    {"Dochod", "Dochód", ""},
    {"DochodM", "Dochód małżonka", ""},
    {"ZusSpoleczne", "Ubezp. społ", "Składka na ubezpieczenie społeczne"},
    {"ZusSpoleczneM", "Ubezp. społ. małż.", "Składka na ubezpieczenie społeczne małżonka"},
    {"PodstawaOpodatkowania", "Podst. opod.", "Podstawa opodatkowania"},
    {"PodatekNalezny", "Podatek", ""},
    {"ZUSZdrowotne", "Ubezp. zdrow.", "Składka na ubezpieczenie zdrowotne"},
    {"ZusZdrowotneM", "Ubezp. zdr. małż.", "Składka na ubezpieczenie zdrowotne małżonka"},
    {"SumaZaliczekWplaconych", "Sum. zal. za pop. okres", "Suma należnych zaliczek za poprzedni okres"},
    {"SumaZaliczekNaleznych", "Sum. zal. za cały okres", "Suma należnych zaliczek należnych za cały okres"},
    {"SumaZaliczekNaleznychM", "Zaliczka należna małż.", ""},
    {"DoZaplaty", "Do zapłaty", "Do zapłaty"},
    {"Nadplata", "Nadpłata", ""},
};

const KolumnaSzczegolow kVat7[] = {
    {"PodstawaOpodatkowania", "Podst. opod.", "Podstawa opodatkowania"},
    {"PodatekNalezny", "Pod. nal.", "Podatek należny"},
    {"NadwyzkaZPoprzedniej", "Z poprzedniej", "Kwota nadwyżki z poprzedniej deklaracji"},
    {"VATNabyciaST", "Środki trwałe", "Nabycie towarów i usług zaliczane u podatnika do środków trwałych"},
    {"VATNabyciaPozostale", "Pozost. zakupy", "Pozostałe zakupy"},
    {"VATDoOdliczenia", "Do odlicz.", "Kwota podatku naliczonego do odliczenia"},
    {"VATDoPrzeniesienia", "Do przenies.", "Kwota do przeniesienia na następny okres rozliczeniowy"},
    {"NadwyzkaNaliczonegoNadNaleznym", "Nadwyżka", "Nadwyżka podatku naliczonego nad należnym"},
    {"DoZaplaty", "Do zapłaty", "Kwota podlegająca wpłacie do urzędu skarbowego"},
};

const KolumnaSzczegolow kPit4[] = {
    {"PodatekStosunekPracy", "Zal. stos.pr",
     "Należna zaliczka z wynagrodzenia ze stosunku pracy, pracy nakładczej, zasiłki pieniężne z ubezpieczenia "
     "społecznego wypłacone przez zakład pracy"},
    {"PodatekUmowyZlecenia", "Zal. um.-zlec.",
     "Kwota pobranych zaliczek na podatek dochodowy od wypłat należności z tytułu umów cywilno-prawnych"},
    {"PodatekUmowyZrycz", "Zal. um. rycz.", "Kwota pobranych zaliczek z tytułu umów zryczałtowanych"},
    {"PodatekArt32", "Zal. Art32",
     "Kwota zaliczek, których pobór został ograniczony na podstawie art.32 ust 2 ustawy"},
    {"PodatekArt32Pobranie", "Zal. Art32 pobr.",
     "Kwota przypadająca do pobrania w związku z ograniczeniem poboru zaliczek w poprzednich miesiącach dokonanym na "
     "podstawie art.32 ust.2 ustawy"},
    {"PodatekRozliczenieRoku", "Zal. rozl. roku",
     "Kwota dodatkowo pobranego podatku wynikającego z rozliczenia za rok ubiegły"},
    {"PodatekZaliczenieNadplaty", "Zaliczenie nadpł.", "Zaliczenie nadpłaty wynikającej z rozliczenia za rok ubiegły"},
    {"PodatekZwrotNadplaty", "Zwrot nadpł.", "Zwrot nadpłaty w gotówce, wynikające z rozliczenia za rok ubiegły"},
    {"PodatekPFRON", "PFRON",
     "Świadczenia wypłacone z Funduszu Pracy oraz z Funduszu Gwarantowanych Świadczeń Pracowniczych"},
    {"PodatekDoUS", "Podatek do US", "Kwota do wpłaty do urzędu skarbowego"},
    {"PodatekTerminoweWplacanie", "Podatek termin. wpł.",
     "Kwota potrąconego wynagrodzenia z tytułu terminowego wpłacenia podatku dochodowego"},
};

const KolumnaSzczegolow kRyczalt[] = {
    {"Przychod30", "Przychód 3,0%", ""},
    {"Przychod55", "Przychód 5,5%", ""},
    {"Przychod85", "Przychód 8,5%", ""},
    {"Przychod10", "Przychód 10,0%", ""},
    {"Przychod17", "Przychód 17,0%", ""},
    {"Przychod20", "Przychód 20,0%", ""},
    {"Przychod", "Przychód razem", ""},
    {"ZusSpoleczne", "Ubezp. społ.", "Składka na ubezpieczenie społeczne"},
    {"ZUSZdrowotne", "Ubezp. zdrow.", "Składka na ubezpieczenie zdrowotne"},
    {"PodstawaOpodatkowania", "Podstawa opod.", "Podstawa opodatkowania"},
    {"PodatekNalezny", "Pod. należny", "Podatek należny"},
    {"SumaZaliczekWplaconych", "Zaliczki wpłacone", "Suma wpłaconych zaliczek"},
    {"Nadplata", "Nadpłata", ""},
    {"DoZaplaty", "Do zapłaty", ""},
    // These keep their captions as the forms name them, with a decimal point.
    {"Przychod85N", "Przychod 8.5%N", ""},
    {"Przychod12", "Przychod 12.0%", ""},
    {"Przychod125N", "Przychod 12.5%N", ""},
    {"Przychod125", "Przychod 12.5%", ""},
    {"Przychod14", "Przychod 14.0%", ""},
    {"Przychod15", "Przychod 15.0%", ""},
};

// View 505; view 508 takes all but its last two.
const KolumnaSzczegolow kOkresyRC[] = {{"Miesiac_Rok", "Od dnia", ""}, {"DataDo", "Do dnia", ""}};
const KolumnaSzczegolow kPitRC[] = {
    {"Przychod", "Przychód", "Kwota przychodu"},
    {"ZusSpoleczne", "ZUS Społeczne odliczone", "Ubezpieczenie społeczne odliczone od przychodu"},
    {"ZUSZdrowotne", "ZUS Zdrowotne odliczone", "Ubezpieczenie zdrowotne odliczone od przychodu"},
    {"PodstawaOpodatkowania", "Podstawa opod.", "Podstawa opodatkowania"},
    {"DoZaplaty", "Do zapłaty do US", "Kwota do wpłaty do urzędu skarbowego"},
};

template <std::size_t N> QList<KolumnaSzczegolow> kolumnySzczegolow(const KolumnaSzczegolow (&k)[N], std::size_t bez = 0)
{
    return QList<KolumnaSzczegolow>(std::begin(k), std::end(k) - bez);
}

// The amount columns of a family after its period columns, and the period columns.
QList<KolumnaSzczegolow> kolumnyKwot(int rodzina)
{
    switch (rodzina) {
    case 1: return kolumnySzczegolow(kPit5);
    case 3:
    case 503: return kolumnySzczegolow(kVat7);
    case 4: return kolumnySzczegolow(kPit4);
    case 22: return kolumnySzczegolow(kRyczalt);
    case 505: return kolumnySzczegolow(kPitRC);
    case 508: return kolumnySzczegolow(kPitRC, 2);
    default: return {};
    }
}

QList<KolumnaSzczegolow> kolumnyOkresu(int rodzina)
{
    if (rodzina == 4)
        return kolumnySzczegolow(kOkresy, 1);
    if (rodzina == 505 || rodzina == 508)
        return kolumnySzczegolow(kOkresyRC);
    return kolumnySzczegolow(kOkresy);
}

// Every family reads the same view; the columns it shows decide what it selects besides the keys.
QString zrodloSzczegolow(int rodzina)
{
    QStringList pola{QStringLiteral("ID"), QStringLiteral("IDWzorca"), QStringLiteral("Typ"),
                     QStringLiteral("IDWlasciciela")};
    for (const QList<KolumnaSzczegolow>& czesc : {kolumnySzczegolow(kPoczatek), kolumnyOkresu(rodzina), kolumnyKwot(rodzina)})
        for (const KolumnaSzczegolow& k : czesc)
            pola << QString::fromLatin1(k.Pole);
    if (rodzina == 1)
        pola << QStringLiteral("Strata");
    // The filters of the declarations name the template and the period's end as the declaration
    // rows do.
    return QStringLiteral("select ") + pola.join(u',') +
           QStringLiteral(" from (select P.*, P.IDWzorca as ID_WZORCA, P.DataDo as Data_do from KP_D_PRZEGLADARKA P) "
                          "KP_D_PRZEGLADARKA");
}

bool detailsInPartnerContext()
{
    return !(Ctx && Ctx->GetState() == TContext::Company);
}

const QString kZnacznikTransformacji = QStringLiteral("TransformacjaDeklaracji");

} // namespace

TRodzinaSzczegolow RodzinaSzczegolowDeklaracji(int rodzina)
{
    switch (rodzina) {
    case 1: return {1, {1, 9, 23, 24, 59}, 89, true};
    case 3:
    case 503: return {rodzina, {3, 503}, 92, false};
    case 4: return {4, {4}, 90, false};
    case 22: return {22, {22}, 91, true};
    case 505: return {505, {505}, 180, true};
    case 508: return {508, {508}, 185, true};
    default: return {rodzina, {}, 0, false};
    }
}

void TransformujDeklaracje(TADOConnection& connection, bool firma, int id)
{
    const int wlasciciel = firma ? 1 : -1;
    const QVariantMap klucz{{QStringLiteral("n"), kZnacznikTransformacji},
                            {QStringLiteral("w"), wlasciciel},
                            {QStringLiteral("id"), id}};
    if (!connection
             .Scalar(QStringLiteral("select 1 from KP_USTAWIENIA_SYSTEMOWE where NazwaOpcji = :n and "
                                    "UdzialowiecProgramFirma = :w and IDFirmyUdzialowca = :id limit 1"),
                     klucz)
             .isNull())
        return;
    const QList<int> typy = firma ? QList<int>{3, 4, 22, 23, 24} : QList<int>{1, 9};
    TWaitCursor wait;
    try {
        connection.RunInTransaction([&](TADOConnection& c) {
            for (int typ : typy)
                c.ExecProc(QStringLiteral("KP_D_TransformAll"), {typ, id});
            c.Exec(QStringLiteral("insert into KP_USTAWIENIA_SYSTEMOWE (NazwaOpcji, Wartosc, IDFirmyUdzialowca, "
                                  "IDTypuWartosci, UdzialowiecProgramFirma, IDUzytkownika) values (:n, '1', :id, 1, :w, 0)"),
                   klucz);
            return true;
        });
    } catch (const std::exception& e) {
        QStringList kroki;
        for (int typ : typy)
            kroki << QStringLiteral("KP_D_TransformAll %1, %2").arg(typ).arg(id);
        throw Exception(QStringLiteral("Podczas wykonywania polecenia  ") + kroki.join(QStringLiteral("; ")) +
                        QStringLiteral(" wystąpił błąd : ") + QString::fromUtf8(e.what()));
    }
}

TFDetaleDeklaracjiB::TFDetaleDeklaracjiB(QWidget* owner) : TFBrowserTree(owner)
{
    setObjectName(QStringLiteral("FDetaleDeklaracjiB"));
    setWindowTitle(QStringLiteral("Przegląd szczegółów deklaracji i formularzy"));
    LBig->setText(QStringLiteral("Deklaracje-szczegóły"));
    PrintNeedsRows = 1;
    m_rodzina = RodzinaSzczegolowDeklaracji(GetParameter(QStringLiteral("TypDeklaracji")).toInt());

    const bool firma = !detailsInPartnerContext();
    // The amounts are read from the declarations' values by their form files, which the engine
    // finds once it is set up.
    PrzygotujSilnikFormularzy();
    TransformujDeklaracje(*DataM->EditConnection, firma, firma ? TAktualnaFirma::ID : TAktualnyUdzialowiec::ID);

    YearColumn = QStringLiteral("Miesiac_Rok");
    BRokFiltruj->show();
    BRokFiltruj->setToolTip(QStringLiteral("Pokaż tylko użytkowane w aktualnm roku   <F9>"));
    DBGrid->setProperty("tag", m_rodzina.Rodzina);

    for (QWidget* hidden : std::initializer_list<QWidget*>{BInsert, BDel, BSelect, WFShortcutIns, WFShortcutDel,
                                                           WFShortcutSel})
        hidden->hide();
    mDodaj->setEnabled(false);
    mUsun->setEnabled(false);
    BUpdate->setText(QStringLiteral("&Popraw"));
    BDrukuj->setText(QStringLiteral("&Drukuj deklarację"));
    BDrukuj->show();
    LDrukujShortcut->show();
    LDrukujShortcut->setText(QStringLiteral("Ctrl+D"));
    PrzejmijOperacje([] {}, [this] { BUpdateClickDD(); }, [] {});
    BDrukuj->disconnect(this);
    connect(BDrukuj, &QPushButton::clicked, this, [this] { RunHandler([this] { BDrukujClickDD(); }); });
    for (QAction* export_ : {EksportujWidokCSV1, mDrukuj}) {
        export_->disconnect(this);
        connect(export_, &QAction::triggered, this, [this] { RunHandler([this] { EksportujWidokDD(); }); });
    }
    mKolumny->disconnect(this);
    connect(mKolumny, &QAction::triggered, this, [this] { RunHandler([this] { mKolumnyClickDD(); }); });
    connect(DBGrid, &TWFDBGrid::HaveRows, this, [this] { mDrukuj->setEnabled(true); });
    connect(DBGrid, &TWFDBGrid::DontHaveRows, this, [this] { mDrukuj->setEnabled(false); });

    if (m_rodzina.Rodzaj == 0)
        return;
    BrowseDataSet->SqlSource = zrodloSzczegolow(m_rodzina.Rodzina);
    BrowseDataSet->SqlMainID = QStringLiteral("ID");
    BrowseDataSet->SqlOrder = QStringLiteral("Miesiac_Rok");
    QStringList typy;
    for (int typ : m_rodzina.Typy)
        typy << QString::number(typ);
    BrowseDataSet->SetSqlMainFilter(QStringLiteral("IDWlasciciela = :wlasciciel and Typ in (") + typy.join(u',') +
                                    u')');
    BrowseDataSet->SetParam(QStringLiteral("wlasciciel"),
                            m_rodzina.Udzialowca ? TAktualnyUdzialowiec::ID : TAktualnaFirma::ID);
    const auto dodaj = [this](const KolumnaSzczegolow& k, int szerokosc, RodzajKolumnySzczegolow rodzaj) {
        const QString pole = QString::fromLatin1(k.Pole);
        DBGrid->AddCol(pole, QString::fromUtf8(k.Tytul), szerokosc, rodzaj);
        if (*k.Opis)
            DBGrid->SetColumnHint(pole, QString::fromUtf8(k.Opis));
        if (rodzaj == RodzajKolumnySzczegolow::Number)
            DBGrid->SetColumnFormat(pole, QStringLiteral("#,##0.00"));
    };
    dodaj(kPoczatek[0], 10, RodzajKolumnySzczegolow::Boolean);
    dodaj(kPoczatek[1], 150, RodzajKolumnySzczegolow::Text);
    for (const KolumnaSzczegolow& k : kolumnyOkresu(m_rodzina.Rodzina))
        dodaj(k, 150, RodzajKolumnySzczegolow::Date);
    for (const KolumnaSzczegolow& k : kolumnyKwot(m_rodzina.Rodzina))
        dodaj(k, 100, RodzajKolumnySzczegolow::Number);
    SetKind(m_rodzina.Rodzaj);

    auto* okresy = new TFCOkresy(this, QStringLiteral("miesiac_rok"), QStringLiteral("Okresy"), 105);
    okresy->ListKind = m_rodzina.Rodzaj;
    FilterComponents.append(okresy);
    FilterComponents << new TFCStanWzgledemUS(this) << new TFCDEDataDeklaracji(this);
    if (m_rodzina.Rodzina == 1)
        FilterComponents << new TFCDETypDeklaracji(this);
}

QString TFDetaleDeklaracjiB::iniSection() const
{
    return QStringLiteral("BROW_POS KP_DD ") + QString::number(m_rodzina.Rodzina);
}

void TFDetaleDeklaracjiB::FormShow()
{
    TFBrowserTree::FormShow();
    if (TIniFile* ini = DataM ? DataM->Ini() : nullptr) {
        BRokFiltruj->setChecked(ini->ReadString(iniSection(), QStringLiteral("BRokFiltrujDD"), QStringLiteral("0")).toInt() != 0);
        BWlasciwosciObiektu->setChecked(
            ini->ReadString(iniSection(), QStringLiteral("BWlasciwosciObiektu"), QStringLiteral("0")).toInt() != 0);
        if (BRokFiltruj->isChecked())
            BRokFiltrujClick();
    }
}

bool TFDetaleDeklaracjiB::FormKeyDown(QKeyEvent* event)
{
    if (PressKeyButton(event, {{Qt::Key_D, Qt::ControlModifier, BDrukuj}}))
        return true;
    return TFBrowserTree::FormKeyDown(event);
}

void TFDetaleDeklaracjiB::closeEvent(QCloseEvent* event)
{
    TFBrowserTree::closeEvent(event);
    if (!event->isAccepted())
        return;
    if (TIniFile* ini = DataM ? DataM->Ini() : nullptr) {
        ini->WriteString(iniSection(), QStringLiteral("BRokFiltrujDD"),
                         BRokFiltruj->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
        ini->WriteString(iniSection(), QStringLiteral("BWlasciwosciObiektu"),
                         BWlasciwosciObiektu->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
    }
}

void TFDetaleDeklaracjiB::BUpdateClickDD()
{
    TWaitCursor wait;
    CheckAccess(detailsInPartnerContext() ? QStringLiteral("KP.Ud.Op.PrzeglDekl.Edy") : QStringLiteral("KP.Fm.Op.PrzeglDekl.Edy"),
                true, 0);
    if (!DBGrid->HasRows())
        return;
    const int id = OpenDeclaration(DBGrid->CurrentValue(QStringLiteral("Typ")).toInt(), DBGrid->CurrentKey().toInt(),
                                   DBGrid->CurrentValue(QStringLiteral("IDWzorca")).toInt(), 0, false);
    if (id > 0) {
        DBGrid->RefreshIt();
        DBGrid->LocateKey(id);
    }
}

void TFDetaleDeklaracjiB::BDrukujClickDD()
{
    TWaitCursor wait;
    CheckAccess(detailsInPartnerContext() ? QStringLiteral("KP.Ud.Op.PrzeglDekl.Druk") : QStringLiteral("KP.Fm.Op.PrzeglDekl.Druk"),
                true, 0);
    if (!DBGrid->HasRows())
        return;
    DrukujDeklaracjeZListy(DBGrid->CurrentValue(QStringLiteral("Typ")).toInt(), DBGrid->CurrentKey().toInt(),
                           DBGrid->CurrentValue(QStringLiteral("IDWzorca")).toInt(),
                           DBGrid->CurrentValue(QStringLiteral("Miesiac_Rok")).toDate(), !detailsInPartnerContext(),
                           false);
}

void TFDetaleDeklaracjiB::checkFamilyRight(const QString& suffix) const
{
    switch (m_rodzina.Rodzina) {
    case 1:
    case 22: CheckAccess(QStringLiteral("KP.Ud.Op.PrzeglDekl.") + suffix, true, 0); break;
    case 3:
    case 4:
    case 503: CheckAccess(QStringLiteral("KP.Fm.Op.PrzeglDekl.") + suffix, true, 0); break;
    default: break;
    }
}

void TFDetaleDeklaracjiB::EksportujWidokDD()
{
    checkFamilyRight(QStringLiteral("DrWid"));
    DataM->ExportBrowser(DBGrid, LBig->text());
}

void TFDetaleDeklaracjiB::mKolumnyClickDD()
{
    checkFamilyRight(QStringLiteral("Konf"));
    mKolumnyClick();
}

void RegisterDeclarationDetails()
{
    RegisterBrowser({89, 90, 91, 92, 180, 185},
                    [](QWidget* owner, int) -> TBrowserProtocol* { return new TFDetaleDeklaracjiB(owner); });
    // The main window's details of a partner's income tax open the view of the partner's method.
    RegisterWindow(QStringLiteral("TAktualnyUdzialowiec::GetSposobRozliczaniaPodatku"),
                   [](QWidget*) { return TPodatkiUdzialowca::GetSposobRozliczaniaPodatku(); });
}

#include "moc_DetaleDeklaracjiB.cpp"

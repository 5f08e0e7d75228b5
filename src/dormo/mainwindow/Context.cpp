// The context switch: entering a company, a partner or the empty context. The row of the target
// is read whole before anything changes; the current company or partner, the current month and
// the context state are taken over only once the read succeeded and the user's windows closed,
// so a refused or failed switch leaves the previous context as it was.
#include <exception>

#include <QAction>
#include <QMenu>

#include "dormo/access/GlobalSpecific.h"
#include "dormo/access/RightsModel.h"
#include "dormo/addresses/Kraje.h"
#include "dormo/bookkeeping/FlatRates.h"
#include "dormo/bookkeeping/PartnerTax.h"
#include "dormo/companies/CompanyData.h"
#include "dormo/core/Configuration.h"
#include "dormo/core/Data.h"
#include "dormo/core/Globals.h"
#include "dormo/mainwindow/ContextChecks.h"
#include "dormo/companies/ContextLookups.h"
#include "dormo/mainwindow/ContextPopup.h"
#include "dormo/mainwindow/Main.h"
#include "dormo/mainwindow/PasekStanu.h"
#include "dormo/mainwindow/RibbonBar.h"
#include "dormo/mainwindow/RibbonMenu.h"
#include "dormo/vatrates/StawkiVATPL.h"
#include "dormo/vatrates/StawkiVATUE.h"
#include "platform/base/Context.h"
#include "platform/base/HandleException.h"
#include "dormo/maintenance/ZnajdzProblemyINapraw.h"
#include "platform/base/HandleException.h"
#include "platform/base/MsgBox.h"
#include "platform/base/UiService.h"
#include "platform/db/ADOConnection.h"
#include "platform/tools/ListaParametrow.h"
#include "platform/vcl/Exception.h"

namespace {

void contextLog(const QString& text)
{
    THandleException::SaveToEventLog(text, EVENTLOG_INFORMATION_TYPE);
}

TADOConnection& contextConnection()
{
    if (!DataM || !DataM->EditConnection)
        throw Exception(QStringLiteral("Brak połączenia z bazą danych"));
    return *DataM->EditConnection;
}

QDate contextFirstOfMonth(const QVariant& value)
{
    QDate date = Dormos::DataZBazy(value);
    if (!date.isValid())
        date = QDate::currentDate();
    return QDate(date.year(), date.month(), 1);
}

const QString kContextCompanyHistoryText = QStringLiteral(
    "Program Velmo Dormo uzupełnił automatycznie tabelę zawierającą historię rodzajów działalności bieżącej "
    "firmy. Tabela ta została wypełniona na podstawie informacji istniejących w bazie, ale BEZWZGLĘDNIE wymaga "
    "weryfikacji PRZED modyfikacjami zapisów tak, aby uniknąć ewentualnych błędów w obliczeniach podatku.\n\n"
    "Kliknij:\nOK\t-\tżeby przejść do weryfikacji danych\nAnuluj\t-\tżeby dokonać weryfikacji później");
const QString kContextPartnerHistoryText = QStringLiteral(
    "Program Velmo Dormo uzupełnił automatycznie tabelę zawierającą historię sposobów opodatkowania bieżącego "
    "udziałowca. Tabela ta została wypełniona na podstawie informacji istniejących w bazie, ale BEZWZGLĘDNIE "
    "wymaga weryfikacji PRZED modyfikacją zapisów tak, aby uniknąć ewentualnych błędów w obliczeniach podatku."
    "\n\nKliknij:\nOK\t-\tżeby przejść do weryfikacji danych\nAnuluj\t-\tżeby dokonać weryfikacji później");

void contextSetMonth(const QDate& first)
{
    MiesiacAktualny = {std::uint16_t(first.month()), std::uint16_t(first.year())};
    DataMiesiacaAktualnego = TDateTime(first);
    KoniecMiesiacaAktualnego = TDateTime(QDate(first.year(), first.month(), first.daysInMonth()));
}

void contextResetFlags()
{
    TFMain::PartnerHistoryToVerify = false;
    TFMain::CompanyHistoryToVerify = false;
}

[[maybe_unused]] const bool g_contextFlagsRegistered = (RegisterStateReset(&contextResetFlags), true);

} // namespace

// Everything the company context holds, read before any of it is taken over.
struct TFMain::PendingCompany
{
    int Id = 0;
    QString Nazwa, NazwaPelna, KduPath, NIP, NazwaBanku, NumerRachunku;
    QDate Miesiac;
    bool PlatnikVAT = false;
    int IdRodzaju = 0, IdRachunku = 0, OsobaFizyczna = 0, Ksiega2007 = 0, Ksiega2016 = 0;
    TDateTime DataZakonczenia;
    std::uint8_t SposobKsiegowaniaMarzy = 0;
    int VATDrukujMiesiecznie = 0, Auto24D = 0, IdMarzyDomyslnej = 0, Rozliczanie = 0;
    int Odpowiedzialny6 = 0, Odpowiedzialny1 = 0, Odpowiedzialny2 = 0;
    Dormos::TAdresFirmy Adres;
    Dormos::TOkresVAT OkresVAT;
    bool VATUEMiesieczny = true;
    bool HistoryToVerify = false;
    bool OperacjeBezposrednie = false;
};

struct TFMain::PendingPartner
{
    int Id = 0;
    QString Nazwisko, Imie1, Imie2, NIP, KduPath, EMail;
    QDate Miesiac;
    int SposobRozliczaniaPodatku = 0;
    bool HistoryToVerify = false;
};

bool TFMain::HasTaxHistory(int id, bool company)
{
    const QVariant h = contextConnection().Scalar(
        company ? QStringLiteral("select coalesce(KP_HISTORIA, 0) from FIRMA where ID_FIRMY = :id")
                : QStringLiteral("select coalesce(HISTORIA, 0) from KP_UDZIALOWIEC where ID = :id"),
        {{QStringLiteral("id"), id}});
    return !h.isNull() && h.toInt() != 0;
}

std::optional<TFMain::PendingCompany> TFMain::readCompany(int id)
{
    TADOConnection& db = contextConnection();
    const QVariantMap byId{{QStringLiteral("id"), id}};
    const auto row = db.Query(
        QStringLiteral("select NAZWA, NAZWA_PELNA, KP_KDU_PATH, KP_Miesiac_Aktualny, Platnik_VAT, ID_Rachunku, NIP, "
                       "KP_Osoba_Fizyczna, KP_Ksiega_2007, KP_Ksiega_2016, KP_DATA_ZAK_DZIAL, "
                       "KP_SPOSOB_KSIEGOWANIA_MARZY, KP_VAT_DRUKUJ_MIESIECZNIE, KP_Auto24D, KP_IDMarzyDomyslnej "
                       "from FIRMA where ID_FIRMY = :id"),
        byId);
    if (row->AtEnd())
        throw Exception(QStringLiteral("Firma ID:%1 nie istnieje").arg(id));
    PendingCompany c;
    c.Id = id;
    c.Nazwa = row->Value(0).toString();
    c.NazwaPelna = row->Value(1).toString();
    c.KduPath = row->Value(2).toString();
    c.Miesiac = contextFirstOfMonth(row->Value(3));
    c.PlatnikVAT = row->Value(4).toInt() == 1;
    c.IdRachunku = row->Value(5).toInt();
    c.NIP = row->Value(6).toString();
    c.OsobaFizyczna = row->Value(7).toInt();
    c.Ksiega2007 = row->Value(8).toInt();
    c.Ksiega2016 = row->Value(9).toInt();
    const QDate end = Dormos::DataZBazy(row->Value(10));
    c.DataZakonczenia = end.isValid() ? TDateTime(end) : TDateTime();
    c.SposobKsiegowaniaMarzy = std::uint8_t(row->Value(11).toInt());
    c.VATDrukujMiesiecznie = row->Value(12).toInt();
    c.Auto24D = row->Value(13).toInt();
    c.IdMarzyDomyslnej = row->Value(14).toInt();
    // The record kind of the current month: the first day of that month, not only its year.
    c.IdRodzaju = Dormos::IdRodzaju(db, id, QStringLiteral("D"), c.Miesiac);
    if (c.IdRodzaju == 0)
        return std::nullopt;
    const auto responsible = [&db, id](int scope) {
        const QVariant v = db.Scalar(QStringLiteral("select IDPracownika from KP_ODPOWIEDZIALNOSC where Zakres = "
                                                    ":zakres and IDFirmy = :id order by ID limit 1"),
                                     {{QStringLiteral("zakres"), scope}, {QStringLiteral("id"), id}});
        return v.isNull() ? 0 : v.toInt();
    };
    c.Odpowiedzialny6 = responsible(6);
    c.Odpowiedzialny1 = responsible(1);
    c.Odpowiedzialny2 = responsible(2);
    const QDate monthEnd(c.Miesiac.year(), c.Miesiac.month(), c.Miesiac.daysInMonth());
    c.Adres = Dormos::AdresFirmy(db, id, monthEnd);
    // The bank of the company's account; a failing read is logged and leaves both texts empty.
    try {
        const auto bank = db.Query(QStringLiteral("select B.NAZWA, R.NUMER_RACHUNKU from RACHUNEK_FIRMY R join BANKI "
                                                  "B on B.ID_BANKU = R.ID_BANKU where R.ID_RACHUNKU = :rachunek"),
                                   {{QStringLiteral("rachunek"), c.IdRachunku}});
        if (!bank->AtEnd()) {
            c.NazwaBanku = bank->Value(0).toString();
            c.NumerRachunku = bank->Value(1).toString();
        }
    } catch (const Exception& e) {
        THandleException::SaveToEventLog(e, QStringLiteral("Bank firmy"));
    }
    const QVariant settlement =
        db.Scalar(QStringLiteral("select Rozliczanie from KP_DANE_FIRMY where ID = :id"), byId);
    c.Rozliczanie = settlement.isNull() ? 0 : settlement.toInt();
    c.OkresVAT = Dormos::OkresVAT(db, id, c.Miesiac);
    c.VATUEMiesieczny = Dormos::CzyVATUEMiesieczny(db, id, c.Miesiac);
    if (!HasTaxHistory(id, true))
        c.HistoryToVerify = MsgBox(kContextCompanyHistoryText, QStringLiteral("Komunikat"),
                                   MB_OKCANCEL | MB_ICONINFORMATION) == IDOK;
    // The right of direct operations, for the company being entered (no message on refusal).
    c.OperacjeBezposrednie = CheckAccess(QStringLiteral("KP.Fm.Op.KPiR.OperacjeBezposr"), false, id);
    return c;
}

void TFMain::commitCompany(const PendingCompany& c)
{
    TAktualnaFirma::Nazwa = c.Nazwa;
    TAktualnaFirma::NazwaPelna = c.NazwaPelna;
    TAktualnaFirma::KduPath = c.KduPath;
    TAktualnaFirma::DataZakonczenia = c.DataZakonczenia;
    contextSetMonth(c.Miesiac);
    TAktualnaFirma::PlatnikVAT = c.PlatnikVAT;
    TAktualnaFirma::IdRodzaju = c.IdRodzaju;
    TAktualnaFirma::IdRachunku = c.IdRachunku;
    TAktualnaFirma::NIP = c.NIP;
    TAktualnaFirma::OsobaFizyczna = c.OsobaFizyczna;
    TAktualnaFirma::Ksiega2007 = c.Ksiega2007;
    TAktualnaFirma::Ksiega2016 = c.Ksiega2016;
    TAktualnaFirma::SposobKsiegowaniaMarzy = c.SposobKsiegowaniaMarzy;
    TAktualnaFirma::VATDrukujMiesiecznie = c.VATDrukujMiesiecznie;
    TAktualnaFirma::Auto24D = c.Auto24D;
    // The art. 24d control start is the entered company's own (set for a ledger company on entry).
    TAktualnaFirma::Miesiac24dPDOF = TDateTime();
    TAktualnaFirma::IdOdpowiedzialnego6 = c.Odpowiedzialny6;
    TAktualnaFirma::IdOdpowiedzialnego1 = c.Odpowiedzialny1;
    TAktualnaFirma::IdOdpowiedzialnego2 = c.Odpowiedzialny2;
    TAktualnaFirma::Wczytana = 1;
    TAktualnaFirma::ID = c.Id;
    TAktualnaFirma::Adres = c.Adres.Adres;
    TAktualnaFirma::Ulica = c.Adres.Ulica;
    TAktualnaFirma::Miejscowosc = c.Adres.Miejscowosc;
    TAktualnaFirma::KodPocztowy = c.Adres.KodPocztowy;
    TAktualnaFirma::EMail = c.Adres.EMail;
    TAktualnaFirma::NazwaBanku = c.NazwaBanku;
    TAktualnaFirma::NumerRachunku = c.NumerRachunku;
    TAktualnaFirma::Rozliczanie = c.Rozliczanie;
    TAktualnaFirma::MP = c.OkresVAT.MalyPodatnik ? 1 : 0;
    TAktualnaFirma::KwartalnyVAT = c.OkresVAT.Kwartalny ? 1 : 0;
    TAktualnaFirma::VATUEKwartalny = c.VATUEMiesieczny ? 0 : 1;
    TAktualnaFirma::KodProceduryMarzy = TAktualnaFirma::MarginProcedureCode(c.IdMarzyDomyslnej);
    TAktualnyUzytkownik::OperacjeBezposrednie = c.OperacjeBezposrednie;
    CompanyHistoryToVerify = c.HistoryToVerify;
    WeryfikujHistorieDzialalnosci = c.HistoryToVerify;
    // A flat-rate company: the rates of its current year.
    if (c.IdRodzaju == 3)
        WczytajStawkiRyczaltu(contextConnection(), c.Miesiac.year());
    // The country cache, read again only when the countries changed since its last load.
    Kraje.Wczytaj(false);
    // The EU rates refer to the cached countries, so they follow the cache. A failed read leaves
    // the copy unloaded (the next switch reads again); the company is entered all the same, and
    // the user is told why the EU rates are missing.
    try {
        StawkiVATUE.Wczytaj(false);
    } catch (const Exception& e) {
        MsgBoxStop(QStringLiteral("Nie udało się wczytać stawek VAT krajów UE.\n") + e.Message);
    }
    // The VAT rates the company has switched off.
    StawkiVATPL.WczytajAktywnosc(c.Id, &contextConnection());
    if (QAction* single = Item(QStringLiteral("mFirmyJednoosobowe")))
        single->setEnabled(c.PlatnikVAT);
}

std::optional<TFMain::PendingPartner> TFMain::readPartner(int id)
{
    TADOConnection& db = contextConnection();
    const QVariantMap byId{{QStringLiteral("id"), id}};
    const auto row = db.Query(QStringLiteral("select NAZWISKO, IMIE_1, IMIE_2, MIESIAC_AKTUALNY, NIP, KP_KDU_PATH "
                                             "from KP_UDZIALOWIEC where ID = :id"),
                              byId);
    if (row->AtEnd())
        throw Exception(QStringLiteral("Udzialowiec ID:%1 nie istnieje").arg(id));
    PendingPartner p;
    p.Id = id;
    p.Nazwisko = row->Value(0).toString();
    p.Imie1 = row->Value(1).toString();
    p.Imie2 = row->Value(2).toString();
    p.Miesiac = contextFirstOfMonth(row->Value(3));
    p.NIP = row->Value(4).toString();
    p.KduPath = row->Value(5).toString();
    // The income-tax method of the year of the current month (the latest yearly row not after it).
    p.SposobRozliczaniaPodatku =
        TPodatkiUdzialowca::SposobRozliczaniaPodatku(id, p.Miesiac.year(), p.Miesiac.month());
    if (p.SposobRozliczaniaPodatku == 0)
        return std::nullopt;
    const QVariant mail = db.Scalar(QStringLiteral("select EMAIL from KP_ADRES_UDZIALOWCA where ID_Udzialowca = :id "
                                                   "and EMAIL <> '' order by Data_OD desc limit 1"),
                                    byId);
    p.EMail = mail.toString();
    if (!HasTaxHistory(id, false))
        p.HistoryToVerify = MsgBox(kContextPartnerHistoryText, QStringLiteral("Komunikat"),
                                   MB_OKCANCEL | MB_ICONINFORMATION) == IDOK;
    return p;
}

void TFMain::commitPartner(const PendingPartner& p)
{
    TAktualnyUdzialowiec::ID = p.Id;
    TAktualnyUdzialowiec::Nazwisko = p.Nazwisko;
    TAktualnyUdzialowiec::Imie1 = p.Imie1;
    TAktualnyUdzialowiec::Imie2 = p.Imie2;
    TAktualnyUdzialowiec::NIP = p.NIP;
    TAktualnyUdzialowiec::KduPath = p.KduPath;
    TAktualnyUdzialowiec::EMail = p.EMail;
    contextSetMonth(p.Miesiac);
    // The quarterly advances answered for the previous partner are not this one's.
    TPodatkiUdzialowca::Zapomnij();
    PartnerHistoryToVerify = p.HistoryToVerify;
    // A partner taxed at the flat rate: the rates of his current year.
    if (p.SposobRozliczaniaPodatku == 2)
        WczytajStawkiRyczaltu(contextConnection(), p.Miesiac.year());
}

bool TFMain::LoadCompany(int id)
{
    const auto company = readCompany(id);
    if (!company)
        return false;
    commitCompany(*company);
    return true;
}

bool TFMain::LoadPartner(int id)
{
    const auto partner = readPartner(id);
    if (!partner)
        return false;
    commitPartner(*partner);
    return true;
}

namespace {

// The procedures of the entry work in one transaction each; a failure has rolled back.
void runEntryUpkeep(const QString& name, int flag, const QDate& from, const QDate& to)
{
    try {
        DataM->EditConnection->ExecProc(name, {TAktualnaFirma::ID, from, to, flag});
    } catch (const Exception& e) {
        THandleException::Do(e, QStringLiteral("Przeliczanie zapisów firmy"), name);
    }
}

} // namespace

void TFMain::RecalculateCashMode(int flag, const QDate& from, const QDate& to)
{
    runEntryUpkeep(QStringLiteral("KP_PrzeliczTrybKasowy"), flag, from, to);
}

void TFMain::UpdateMultipleSettlements(int flag, const QDate& from, const QDate& to)
{
    runEntryUpkeep(QStringLiteral("KP_AktualizujRozrachunkiWielokrotne"), flag, from, to);
}

void TFMain::SwitchContext(int kind, int id, bool remember)
{
    contextLog(QStringLiteral("Zmiana kontekstu..."));
    if ((kind == 1 || kind == 2) && !CheckContextAccess(kind == 1 ? 1 : 3, id))
        return;
    struct Running
    {
        bool& flag;
        explicit Running(bool& f) : flag(f) { flag = true; }
        ~Running() { flag = false; }
    } running{m_switchingContext};

    std::optional<PendingCompany> company;
    std::optional<PendingPartner> partner;
    if (kind == 1) {
        contextLog(QStringLiteral("Kontekst udziałowca ") + QString::number(id));
        partner = readPartner(id);
        if (!partner) {
            MsgBoxAlert(QStringLiteral("Ten udziałowiec nie posiada atrybutów potrzebnych do działania\nw programie "
                                       "Velmo Dormo. Wejdź do formatki i dokonaj edycji."));
            return;
        }
    } else if (kind == 2) {
        contextLog(QStringLiteral("Kontekst firmy ") + QString::number(id));
        company = readCompany(id);
        if (!company) {
            MsgBoxAlert(QStringLiteral("Ta działalność nie posiada atrybutów potrzebnych do działania\nw programie "
                                       "Velmo Dormo. Wejdź do formatki i dokonaj edycji"));
            return;
        }
    }
    // The companion libraries' windows belong to the context being left.
    CloseCompanionWindows();
    // A window that refuses to close stops the switch before anything of the new context is set.
    CloseChildWindows(false);
    // The month-end notices belong to the context being left, and so does a notice of the
    // ribbon's message bar: its button works on the company it was shown for.
    XPC()->hide();
    if (m_ribbon)
        m_ribbon->Bar()->HideMessage();

    TParametrStatusu* subject = m_statusPanels->PanelWybor->Parameter(QStringLiteral("Podmiot"));
    TParametrStatusu* records = m_statusPanels->PanelWybor->Parameter(QStringLiteral("Ewidencja"));
    TParametrStatusu* vat = m_statusPanels->PanelWybor->Parameter(QStringLiteral("RozliczanieVAT"));
    TParametrStatusu* vatUe = m_statusPanels->PanelWybor->Parameter(QStringLiteral("RozliczanieVATUE"));
    const auto setPanel = [](TParametrStatusu* parameter, const QString& text) {
        if (parameter)
            parameter->SetText(text);
    };

    // The checks of the new context end the switch, also one whose later step failed: that
    // failure is the one the caller hears of, a failure of the checks then goes to the log.
    struct ChecksOnFailure
    {
        TFMain* window;
        int pending = std::uncaught_exceptions();
        bool ran = false;
        ~ChecksOnFailure()
        {
            if (ran || std::uncaught_exceptions() == pending)
                return;
            try {
                TZnajdzProblemyINapraw(window).Wykonaj();
            } catch (const Exception& e) {
                THandleException::SaveToEventLog(e, QStringLiteral("TZnajdzProblemyINapraw"));
            } catch (const std::exception& e) {
                THandleException::SaveToEventLog(QStringLiteral("TZnajdzProblemyINapraw: ") + QString::fromLocal8Bit(e.what()));
            }
        }
    } checksOnFailure{this};

    if (kind == 1) {
        commitPartner(*partner);
        if (Ctx)
            Ctx->SetState(TContext::Partner);
        contextLog(QStringLiteral("Kontekst udziałowca (%1) %2 %3\nNIP: %4")
                       .arg(id)
                       .arg(TAktualnyUdzialowiec::Nazwisko, TAktualnyUdzialowiec::Imie1, TAktualnyUdzialowiec::NIP));
        if (QMenu* person = Menu(QStringLiteral("mOsoba")))
            person->setTitle(TAktualnyUdzialowiec::Nazwisko + u' ' + TAktualnyUdzialowiec::Imie1 + QStringLiteral(" [") +
                             QString::number(id) + u']');
        UpdateMenusForContext();
        const QString name = TAktualnyUdzialowiec::Nazwisko + u' ' + TAktualnyUdzialowiec::Imie1;
        FillPartnerActivitiesMenu();
        if (ProgramOptions::InformujOKontekscie)
            MsgBox(QStringLiteral("Wybrano udziałowca : ") + name, QStringLiteral("Informacja"), MB_ICONINFORMATION);
        m_statusPanels->PanelData->SetDate(DataMiesiacaAktualnego);
        setPanel(subject, name);
        if (remember)
            HistoryAdd(1, id, name);
        setPanel(records, QStringLiteral("OSOBA"));
        setPanel(vat, QString());
        setPanel(vatUe, QString());
        if (ProgramOptions::NoweIkony == 2 && m_ribbon)
            SelectRibbonTab(7);
        ContextRunProcedure(QStringLiteral("KP_EXEC_ON_ENTER"), {1, id});
    } else if (kind == 2) {
        commitCompany(*company);
        if (Ctx)
            Ctx->SetState(TContext::Company);
        contextLog(QStringLiteral("Kontekst firmy (%1) %2\nNazwa pełna: %3\nNIP: %4")
                       .arg(id)
                       .arg(TAktualnaFirma::Nazwa, TAktualnaFirma::NazwaPelna, TAktualnaFirma::NIP));
        CheckLedger2007(MiesiacAktualny.Rok);
        if (QMenu* firm = Menu(QStringLiteral("mFirma")))
            firm->setTitle(TAktualnaFirma::Nazwa + QStringLiteral(" [") + QString::number(id) + u']');
        UpdateMenusForContext();
        QString kindText;
        QString recordsCaption;
        switch (TAktualnaFirma::IdRodzaju) {
        case 1:
            kindText = QStringLiteral("KSIĘGA PiR ");
            recordsCaption = QStringLiteral("Księga przychodów i rozchodów");
            break;
        case 2:
            kindText = QStringLiteral("NAJEM ");
            recordsCaption = QStringLiteral("Ewidencja przychodów i rozchodów");
            break;
        case 3:
            kindText = QStringLiteral("RYCZAŁT ");
            recordsCaption = QStringLiteral("Ewidencja przychodów");
            break;
        default:
            break;
        }
        if (QAction* entries = Item(QStringLiteral("mZapisy")); entries && !recordsCaption.isEmpty()) {
            entries->setText(recordsCaption);
            entries->setToolTip(recordsCaption);
        }
        FillCompanyPartnersMenu();
        if (TAktualnaFirma::IdRodzaju == 1) {
            InitArt24dControlMonth();
            ShowArt24dAutoUpdateNotice(TAktualnaFirma::Auto24D);
        }
        // The opening stock-taking of the year the company works in.
        const int year = MiesiacAktualny.Rok;
        if (SprawdzRemanentPoczatkowy(year, id)) {
            const QDate start = Dormos::DataZBazy(DataM->EditConnection->Scalar(
                QStringLiteral("select KP_DATA_ROZP_DZIAL from FIRMA where ID_FIRMY = :id"), {{QStringLiteral("id"), id}}));
            const QDate january(year, 1, 1);
            ListaParametrow.AddParametr(QStringLiteral("DataRemanentuNowego"),
                                        start.isValid() && start > january ? start : january);
            DataM->InsertRecordInTransaction(9, nullptr, nullptr, true, id, true);
        }
        if (ProgramOptions::InformujOKontekscie)
            MsgBox(QStringLiteral("Wybrano firmę : ") + TAktualnaFirma::Nazwa +
                       QStringLiteral(".\nRodzaj działalności: ") + kindText,
                   QStringLiteral("Informacja"), MB_ICONINFORMATION);
        m_statusPanels->PanelData->SetDate(DataMiesiacaAktualnego);
        setPanel(subject, TAktualnaFirma::Nazwa);
        if (remember)
            HistoryAdd(2, id, TAktualnaFirma::Nazwa);
        setPanel(records, kindText.trimmed());
        setPanel(vat, Dormos::OdswiezOkresVATFirmy(*this));
        setPanel(vatUe, TAktualnaFirma::VATUEKwartalny ? QStringLiteral("VAT-UE kw.") : QStringLiteral("VAT-UE mc."));
        Dormos::UstawOpisyMenuVATUE(*this, DataMiesiacaAktualnego.Date());
        if (ProgramOptions::NoweIkony == 2 && m_ribbon)
            SelectRibbonTab(1);
        ShowMonthEndNotices(id, KoniecMiesiacaAktualnego.Date());
        RunSalesRegisterAssetCheck();
        RecalculateCashMode(0, QDate(1899, 1, 1), QDate(2099, 12, 31));
        UpdateMultipleSettlements(0, QDate(1899, 1, 1), QDate(2099, 12, 31));
        ContextRunProcedure(QStringLiteral("KP_EXEC_ON_ENTER"), {3, id});
    } else {
        if (Ctx)
            Ctx->SetState(TContext::Empty);
        contextLog(QStringLiteral("Kontekst pusty"));
        UpdateMenusForContext();
        m_statusPanels->PanelData->SetDate(TDateTime());
        for (TParametrStatusu* parameter : m_statusPanels->PanelWybor->Parameters())
            parameter->SetText(QString());
        if (remember)
            ResetHistory();
    }
    SetTaxMenuCaptions(kind == 0 ? QDate::currentDate().year() : int(MiesiacAktualny.Rok));
    // The partner's tax items and the company's registers were set after the context's menus;
    // the ribbon takes the menus as they now stand.
    SyncRibbon();
    RefreshCompanionContexts();
    checksOnFailure.ran = true;
    TZnajdzProblemyINapraw finder(this);
    finder.Wykonaj();
}

// The classic menu of the main window, the menu-item table that ties command ids to its items,
// the dispatcher that runs a command by id, and which items each context shows.

#include <QAction>
#include <QDate>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>

#include "dormo/access/GlobalSpecific.h"
#include "dormo/core/Application.h"
#include "dormo/core/Configuration.h"
#include "dormo/core/Data.h"
#include "dormo/core/Globals.h"
#include "dormo/core/Scoped.h"
#include "dormo/core/WindowRegistry.h"
#include "dormo/companies/ContextLookups.h"
#include "dormo/mainwindow/DatabaseCompression.h"
#include "dormo/mainwindow/EventViewer.h"
#include "dormo/mainwindow/Main.h"
#include "dormo/mainwindow/RibbonMenu.h"
#include "platform/base/Context.h"
#include "platform/base/Folders.h"
#include "platform/base/HandleException.h"
#include "platform/base/MsgBox.h"
#include "dormo/maintenance/AktualizacjaBazyWyszukiwania.h"
#include "dormo/maintenance/PodejrzaneUsuniecia.h"
#include "platform/base/UiService.h"
#include "platform/db/ADOConnection.h"
#include "platform/tools/OpcjeSystemowe.h"
#include "platform/vcl/Exception.h"

namespace {

// Commands that need a partner, and those that need no context; every other id from 1 to 217
// needs a company.
constexpr int kPartnerCommands[] = {10,  14,  17,  23,  31,  39,  40,  72,  99,  100, 110, 120, 121, 129,
                                    142, 144, 148, 156, 162, 181, 190, 200, 202, 208, 210, 211, 217};
constexpr int kContextFreeCommands[] = {
    0,   3,   4,   7,   8,   11,  15,  16,  18,  19,  21,  24,  26,  27,  28,  29,  34,  35,  36,  37,
    41,  42,  47,  48,  49,  50,  52,  55,  57,  62,  63,  67,  70,  74,  75,  76,  101, 102, 103, 104,
    105, 106, 107, 108, 109, 118, 119, 122, 123, 124, 125, 130, 131, 135, 136, 137, 138, 147, 150, 152,
    158, 161, 163, 164, 165, 169, 172, 175, 182, 183, 184, 185, 186, 187, 188, 189, 193, 194, 195, 196,
    197, 204, 205, 209, 212, 213, 215};

// The entries of the context menus that the context switch rebuilds: the dispatcher finds the
// item itself.
constexpr int kPartnerCompanyCommand = 39;
constexpr int kVatRegisterCommand = 133;
constexpr int kCompanyPartnerCommand = 171;

// The e-office and tax-order services answer whether each of their commands is offered; until
// the bridges are installed nothing is.
bool serviceOffers(const QString& test)
{
    const std::optional<int> answer = RunRegisteredWindow(test, nullptr);
    return answer && *answer != 0;
}

// The enabled state the menus gave an item.
const char* const kEnabledProperty = "ItemEnabled";
// Why the item is greyed, set with it.
const char* const kDisabledReasonProperty = "ItemDisabledReason";
const QString kNeedsCompany = QStringLiteral("Polecenie jest dostępne po wyborze firmy.");

int contextState()
{
    return Ctx ? int(Ctx->GetState()) : int(TContext::Empty);
}

} // namespace

// ---- building ----------------------------------------------------------------------------------

QMenu* TFMain::addMenu(QMenu* parent, const QString& name, const QString& caption, std::initializer_list<int> ids)
{
    QMenu* menu = parent ? parent->addMenu(caption) : MainMenu->addMenu(caption);
    menu->setObjectName(name);
    menu->menuAction()->setObjectName(name);
    m_menus.insert(name, menu);
    m_items.insert(name, menu->menuAction());
    for (int id : ids)
        m_menuItems[size_t(id)] = menu->menuAction();
    return menu;
}

QAction* TFMain::addItem(QMenu* menu, const QString& name, const QString& caption, std::initializer_list<int> ids,
                         Handler handler)
{
    auto* item = new QAction(caption, menu);
    item->setObjectName(name);
    menu->addAction(item);
    m_items.insert(name, item);
    for (int id : ids)
        m_menuItems[size_t(id)] = item;
    if (handler) {
        m_handlers.insert(item, std::move(handler));
        connect(item, &QAction::triggered, this, [this, item] { RunMenuItem(item); });
    }
    return item;
}

QAction* TFMain::addSeparatorItem(QMenu* menu, const QString& name)
{
    QAction* separator = menu->addSeparator();
    separator->setObjectName(name);
    m_items.insert(name, separator);
    return separator;
}

QAction* TFMain::Item(const QString& name) const
{
    return m_items.value(name);
}

QMenu* TFMain::Menu(const QString& name) const
{
    return m_menus.value(name);
}

QAction* TFMain::MenuItemOf(int id) const
{
    return id >= 0 && id < CommandCount ? m_menuItems[size_t(id)] : nullptr;
}

QMenu* TFMain::TabMenuOf(int index) const
{
    return index >= 0 && index < TabCount ? m_tabMenuItems[size_t(index)] : nullptr;
}

bool TFMain::HasHandler(const QAction* item) const
{
    return item && m_handlers.contains(item);
}

int TFMain::CommandContext(int id)
{
    if (id < 1 || id > 217)
        return 0;
    for (int partner : kPartnerCommands)
        if (partner == id)
            return 1;
    for (int free : kContextFreeCommands)
        if (free == id)
            return 0;
    return 2;
}

void TFMain::buildCommandMenus()
{
    m_menuItems.fill(nullptr);
    m_tabMenuItems.fill(nullptr);
    const auto later = [this](const QString& name) { return [this, name](QAction* s) { runLater(s, name); }; };
    // A command with rights of its own asks them first, also while its window is not there yet,
    // so that a refused user reads the refusal.
    const auto guardedLater = [this](std::initializer_list<const char*> rights, const QString& name) {
        QStringList codes;
        for (const char* right : rights)
            codes << QString::fromLatin1(right);
        return [this, codes, name](QAction* s) {
            for (const QString& code : codes)
                CheckAccess(code, true, 0);
            runLater(s, name);
        };
    };
    const auto list = [this](int kind, int owner = 0, int image = -2) {
        return [this, kind, owner, image](QAction* s) { openList(s, kind, owner, image); };
    };
    const auto checkedList = [this](const QString& right, int kind, int image = -2) {
        return [this, right, kind, image](QAction* s) {
            CheckAccess(right, true, 0);
            openList(s, kind, 0, image);
        };
    };
    const auto partnerList = [this](const QString& right, int kind, int image = -2) {
        return [this, right, kind, image](QAction* s) {
            if (!right.isEmpty())
                CheckAccess(right, true, 0);
            openList(s, kind, TAktualnyUdzialowiec::ID, image);
        };
    };
    const auto service = [this](const QString& right, const QString& operation) {
        return [this, right, operation](QAction* s) { runServiceCommand(s, right, operation); };
    };
    const auto bridge = [this](const QString& right, const QString& operation, bool wait) {
        return [this, right, operation, wait](QAction* s) {
            if (!right.isEmpty())
                CheckAccess(right, true, 0);
            runBridge(s, operation, wait);
        };
    };
    const auto window = [this](const QString& right, const QString& className) {
        return [this, right, className](QAction* s) {
            if (!right.isEmpty())
                CheckAccess(right, true, 0);
            runWindow(s, className);
        };
    };
    const Handler nothing = [](QAction*) {};

    // "Velmo Dormo": the program's own commands and those of no ribbon tab.
    mWFDormo = addMenu(nullptr, QStringLiteral("mWFDormo"), QStringLiteral("Velmo Dormo"), {150});
    addItem(mWFDormo, QStringLiteral("mWyborFirmy"), QStringLiteral("Wybierz &firmę.."), {194},
            later(QStringLiteral("mWyborFirmy")));
    addItem(mWFDormo, QStringLiteral("mWyborUdzialowca"), QStringLiteral("Wybierz &udziałowca.."), {195},
            later(QStringLiteral("mWyborUdzialowca")));
    mWFDormo->addSeparator();
    addItem(mWFDormo, QStringLiteral("mWstecz"), QStringLiteral("<- Wstecz"), {193}, [this](QAction*) { HistoryBack(1); })
        ->setShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F11));
    addItem(mWFDormo, QStringLiteral("mDoPrzodu1"), QStringLiteral("-> Do przodu"), {21},
            [this](QAction*) { HistoryGo(1); })
        ->setShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F12));
    addItem(mWFDormo, QStringLiteral("mPrzesunMiesiac"), QStringLiteral("Zmiana miesiąca"), {213},
            [this](QAction*) { mPrzesunMiesiacClick(); })
        ->setShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F8));
    mWFDormo->addSeparator();
    addItem(mWFDormo, QStringLiteral("mPulpitInformacyjny"), QStringLiteral("Pulpit informacyjny"), {131},
            [this](QAction*) { mPulpitInformacyjnyClick(); });
    addItem(mWFDormo, QStringLiteral("mSzukanieMenu"), QStringLiteral("Wyszukiwarka poleceń"), {165},
            [this](QAction* s) { mSzukanieMenuClick(s); });
    mWFDormo->addSeparator();
    addItem(mWFDormo, QStringLiteral("mZmianaHasla"), QStringLiteral("Zmiana &hasła"), {212},
            [this](QAction* s) { mZmianaHaslaClick(s); });
    addItem(mWFDormo, QStringLiteral("mDaneUzytkownika"), QStringLiteral("Dane użytkownika"), {11},
            [this](QAction* s) { editContextRecord(s, 18, false); });
    mWFDormo->addSeparator();
    addItem(mWFDormo, QStringLiteral("mEventViewer"), QStringLiteral("Podgląd zdarzeń"), {29},
            [this](QAction*) {
                TFPodgladZdarzen viewer(this);
                UiService::Current().RunModal(viewer);
            });
    addItem(mWFDormo, QStringLiteral("mNagrywanieSQL"), QStringLiteral("Nagrywanie SQL"), {74},
            later(QStringLiteral("mNagrywanieSQL")));
    addItem(mWFDormo, QStringLiteral("mArchiwizacjaDanych"),
            QStringLiteral("Archiwizacja danych, zarządzanie archiwami i przesyłanie baz"), {3}, nothing);
    setItemEnabled(QStringLiteral("mArchiwizacjaDanych"), false,
                   QStringLiteral("Polecenie nie jest dostępne w tej wersji programu."));
    mWFDormo->addSeparator();
    mPonowneWejscie = addItem(mWFDormo, QStringLiteral("mPonowneWejscie"), QStringLiteral("&Ponowne wejście"), {122},
                              [this](QAction*) { mPonowneWejscieClick(); });
    mKoniecPracyZProgramem = addItem(mWFDormo, QStringLiteral("mKoniecPracyZProgramem"),
                                     QStringLiteral("&Koniec pracy z programem"), {55},
                                     [this](QAction*) { mKoniecPracyZProgramemClick(); });

    // Tab 1: the company.
    QMenu* firma = addMenu(nullptr, QStringLiteral("mFirma"), QStringLiteral("F&irma"));
    addItem(firma, QStringLiteral("mDaneFirmy"), QStringLiteral("Dane firmy"), {9, 32},
            [this](QAction* s) { editContextRecord(s, 3, true); });
    // The company's partners go above fSep when the company is entered.
    QMenu* partners = addMenu(firma, QStringLiteral("mUdzialowcyFirmy"), QStringLiteral("&Udziałowcy firmy"), {170});
    addSeparatorItem(partners, QStringLiteral("fSep"));
    addItem(partners, QStringLiteral("fWybierz2"), QStringLiteral("Wybierz..."), {}, later(QStringLiteral("mWyborUdzialowca")));
    addItem(firma, QStringLiteral("mWyjscie1"), QStringLiteral("Wyjście"), {196},
            [this](QAction*) { SwitchContext(0, -1, true); });
    firma->addSeparator();
    addItem(firma, QStringLiteral("mZapisy"), QStringLiteral("Księga"), {64}, [this](QAction* s) { mZapisyClick(s); });
    addItem(firma, QStringLiteral("mPITKasowyKryteria"), QStringLiteral("Kryteria PIT kasowego"), {116}, list(175));
    addItem(firma, QStringLiteral("mImportzKSeFiPontiVo"), QStringLiteral("Import z KSeF i PontiVo"), {37},
            bridge(QStringLiteral("KP.Fm.Op.ImporZKseFBL"), QStringLiteral("TVelmoPontivo::UruchomBuforDokumentow"),
                   false));
    addItem(firma, QStringLiteral("mDowodyWewnetrzne"), QStringLiteral("Dowody wewnętrzne"), {22}, list(23));
    addItem(firma, QStringLiteral("mPozycjeDW"), QStringLiteral("Pozycje dowodów wewnętrznych"), {127}, list(186));
    addItem(firma, QStringLiteral("mSkladnikiZestawienSprzedazy"), QStringLiteral("Składniki zestawień sprzedaży"),
            {145}, list(95));
    addItem(firma, QStringLiteral("mKsiegowanieDetalu"), QStringLiteral("Księgowanie detalu"), {65},
            guardedLater({"KP.Fm.Op.KsDet"}, QStringLiteral("mKsiegowanieDetalu")));
    addItem(firma, QStringLiteral("mRemanenty"), QStringLiteral("Remanenty"), {}, list(9));
    firma->addSeparator();
    addItem(firma, QStringLiteral("mSrodkiTrwale"), QStringLiteral("Ewidencja środków trwałych"), {149}, list(31));
    addItem(firma, QStringLiteral("mWyposazenie"), QStringLiteral("Wyposażenie"), {198}, list(59));
    addItem(firma, QStringLiteral("mRozliczenieJazd"), QStringLiteral("Rozliczenie jazd"), {140}, list(19, 1));
    addItem(firma, QStringLiteral("mNotyKorygujce"), QStringLiteral("Noty korygujące"), {77}, list(96));
    firma->addSeparator();
    addItem(firma, QStringLiteral("mPrzelewy"), QStringLiteral("Dokumenty finansowe"), {20}, list(36));
    addItem(firma, QStringLiteral("mZapisyRozliczenia"), QStringLiteral("Zapisy - rozliczenia"), {203}, list(112));
    firma->addSeparator();
    addItem(firma, QStringLiteral("mDeklaracjaB2"), QStringLiteral("Przegląd deklaracji"), {12},
            [this](QAction* s) { mDeklaracjeUdzialowcaClick(s); });
    QMenu* details = addMenu(firma, QStringLiteral("mSzczegolyDeklaracjiFirmy"),
                             QStringLiteral("&Szczegóły deklaracji firmy"), {160});
    addItem(details, QStringLiteral("mVAT7Szczegoly"), QStringLiteral("VAT-7, VAT-7K"), {161, 178},
            [this](QAction* s) {
                CheckAccess(QStringLiteral("KP.Fm.Op.RejVAT.VAT7"), true, 0);
                openList(s, 92, 0, -2, {{QStringLiteral("TypDeklaracji"), 3}});
            });
    addItem(details, QStringLiteral("mPit4Szczegoly"), QStringLiteral("ZPIT-4"), {114, 163}, [this](QAction* s) {
        CheckAccess(QStringLiteral("KP.Fm.Op.Plac.PIT"), true, 0);
        openList(s, 90, 0, -2, {{QStringLiteral("TypDeklaracji"), 4}});
    });
    firma->addSeparator();
    addItem(firma, QStringLiteral("mVelmoExchangeInBox"), QStringLiteral("Skrzynka odbiorcza portalu eOrvik"), {184},
            [this](QAction* s) { mVelmoExchangeInBoxClick(s); });
    addItem(firma, QStringLiteral("mSprawyFiscaloF"), QStringLiteral("Sprawy portalu Fiscalo"), {146},
            checkedList(QStringLiteral("KP.Inne.VelmoFiscalo"), 182));

    // Tab 3: JPK (the tabs stand in index order in the ribbon, the menus in this order).
    QMenu* jpk = addMenu(nullptr, QStringLiteral("mJPK"), QStringLiteral("JPK"));
    QMenu* jpkChecks = addMenu(jpk, QStringLiteral("mJPKKontrola"), QStringLiteral("JPK Kontrola danych"), {43});
    addItem(jpkChecks, QStringLiteral("mKontrolaJPKVAT"), QStringLiteral("dla VAT"), {61},
            later(QStringLiteral("mKontrolaJPKVAT")));
    addItem(jpkChecks, QStringLiteral("mKontrolaJPKKPiR"), QStringLiteral("dla księgi przychodów i rozchodów"), {58},
            later(QStringLiteral("mKontrolaJPKKPiR")));
    addItem(jpkChecks, QStringLiteral("mKontrolaJPKRC"), QStringLiteral("dla ewidencji ryczałtowej"), {59},
            later(QStringLiteral("mKontrolaJPKRC")));
    addItem(jpkChecks, QStringLiteral("mKontrolaJPKST"), QStringLiteral("dla środków trwałych"), {60},
            later(QStringLiteral("mKontrolaJPKST")));
    addItem(jpk, QStringLiteral("mInformacjaJPK"), QStringLiteral("Informacje JPK"), {38}, list(146));
    addItem(jpk, QStringLiteral("mWyslijCyklicznyJPK_VAT"), QStringLiteral("Wyślij plik JPK"), {199},
            bridge(QString(), QStringLiteral("TVelmoJPK::ImportujIWyslijBiezacyOkres"), true));
    addItem(jpk, QStringLiteral("mVelmoJPK"), QStringLiteral("Velmo JPK"), {185},
            bridge(QString(), QStringLiteral("TVelmoJPK::UruchomDlaBiezacegoOkresu"), true));

    // Tab 2: payroll.
    QMenu* place = addMenu(nullptr, QStringLiteral("mPlace"), QStringLiteral("Płace"));
    addItem(place, QStringLiteral("mPracownicy"), QStringLiteral("Pracownicy"), {128}, list(45));
    addItem(place, QStringLiteral("mZgloszeniaZUS"), QStringLiteral("Zgłoszenia ZUS pracowników"), {}, list(110));
    addItem(place, QStringLiteral("mListyPlac"), QStringLiteral("Listy płac"), {71}, list(47));
    addItem(place, QStringLiteral("mTypySkladnikowDodatkowych"), QStringLiteral("Typy składników dodatkowych list płac"),
            {167}, list(171));
    addItem(place, QStringLiteral("mUmowy"), QStringLiteral("Umowy zlecenia i o dzieło"), {173}, list(49));
    place->addSeparator();
    addItem(place, QStringLiteral("mRozliczenieZUSFirmy"), QStringLiteral("Rozliczenie ZUS"), {141},
            guardedLater({"KP.Fm.Op.Plac.RozlZUS", "KP.Fm.Op.DowWewn.Dod"}, QStringLiteral("mRozliczenieZUSFirmy")));
    addItem(place, QStringLiteral("mKsiegowaniePPKPracodawcy"), QStringLiteral("Księgowanie PPK pracodawcy"), {66},
            later(QStringLiteral("mKsiegowaniePPKPracodawcy")));
    addItem(place, QStringLiteral("mMalyZUSPlusUdzialowcow"), QStringLiteral("Mały ZUS Plus udziałowców"), {73},
            guardedLater({"KP.Fm.Op.Plac.RozlZUS"}, QStringLiteral("mMalyZUSPlusUdzialowcow")));
    place->addSeparator()->setObjectName(QStringLiteral("N24"));
    m_items.insert(QStringLiteral("N24"), place->actions().constLast());
    addItem(place, QStringLiteral("mDeklaracjePracownikow"), QStringLiteral("Przegląd deklaracji pracowników"), {13},
            [this](QAction* s) { mDeklaracjePracownikowClick(s); });
    addItem(place, QStringLiteral("mZaliczkaNaPodatekOdDokonanychWyplat"), QStringLiteral("Pit-4 za aktualny miesiąc"),
            {113, 201}, [this](QAction* s) {
                CheckAccess(QStringLiteral("KP.Fm.Op.Plac.PIT"), true, 0);
                openDeclaration(s, 4);
            });
    addItem(place, QStringLiteral("mPit8A"), QStringLiteral("Pit-8A za aktualny miesiąc"), {115}, [this](QAction* s) {
        CheckAccess(QStringLiteral("KP.Fm.Op.Plac.PIT"), true, 0);
        // From 2007 the month's flat-rate tax is the ZPIT-8A form; the PIT-8A only had templates
        // of the per-period libraries.
        openDeclaration(s, MiesiacAktualny.Rok >= 2007 ? 37 : 5);
    });
    place->addSeparator();
    addItem(place, QStringLiteral("mRachunkiUmowyZlecenia"), QStringLiteral("Przegląd rachunków umów zlecenia i o dzieło"),
            {132}, list(121));
    addItem(place, QStringLiteral("mPozycjeLP"), QStringLiteral("Przegląd pozycji list płac"), {126}, list(123));
    addItem(place, QStringLiteral("mUbezpieczeni"), QStringLiteral("Ubezpieczeni"), {168},
            guardedLater({"KP.Fm.Op.Plac.Ubezp"}, QStringLiteral("mUbezpieczeni")));

    // Tab 4: VAT. The context switch puts the company's registers at its top.
    QMenu* vat = addMenu(nullptr, QStringLiteral("mZdefiniowaneRejestryVAT"), QStringLiteral("VAT"), {134, 207});
    addSeparatorItem(vat, QStringLiteral("vSep"));
    QMenu* collective = addMenu(vat, QStringLiteral("mRejestryZbiorcze"), QStringLiteral("REJESTRY ZBIORCZE"));
    addItem(collective, QStringLiteral("mRejVATZbiorczyNalezny"), QStringLiteral("VAT należny"), {137},
            [this](QAction* s) { openCollectiveRegister(s, 1); });
    addItem(collective, QStringLiteral("mRejVATZbiorczyNaliczony"), QStringLiteral("VAT naliczony"), {138},
            [this](QAction* s) { openCollectiveRegister(s, 2); });
    addItem(collective, QStringLiteral("mVATIOSS"), QStringLiteral("VAT IOSS"), {135},
            [this](QAction* s) { openCollectiveRegister(s, 12); });
    addItem(collective, QStringLiteral("mVATOSS"), QStringLiteral("VAT OSS"), {136},
            [this](QAction* s) { openCollectiveRegister(s, 13); });
    vat->addSeparator();
    addItem(vat, QStringLiteral("mAktualizacjaRejestrow"), QStringLiteral("Aktualizacja krajowych rejestrów VAT"), {2},
            [this](QAction*) { mAktualizacjaRejestrowClick(); });
    addItem(vat, QStringLiteral("mVAT7"), QStringLiteral("VAT-7 za aktualny miesiąc"), {177}, [this](QAction* s) {
        CheckAccess(QStringLiteral("KP.Fm.Op.RejVAT.VAT7"), true, 0);
        openDeclaration(s, 3);
    });
    addItem(vat, QStringLiteral("mVATUE"), QStringLiteral("VAT-UE za aktualny kwartał"), {179},
            [this](QAction* s) { mVATUEClick(s, false); });
    addItem(vat, QStringLiteral("mVATUEK"), QStringLiteral("VAT-UEK za aktualny kwartał"), {180},
            [this](QAction* s) { mVATUEClick(s, true); });
    addItem(vat, QStringLiteral("mUlgaNaZleDlugi"), QStringLiteral("Korekta rejestrów ze względu na art 89a ustawy o VAT"),
            {172}, window(QString(), QStringLiteral("TFZleDlugi")));
    vat->addSeparator();
    addItem(vat, QStringLiteral("mWspolczynnikiOdliczeniaVAT"), QStringLiteral("Wspólczynniki odliczenia VAT"), {192},
            list(75));
    addItem(vat, QStringLiteral("mFirmyJednoosobowe"),
            QStringLiteral("Konfiguracja : Wiele działalności na jednej deklaracji VAT"), {51},
            [this](QAction* s) { mFirmyJednoosoboweClick(s); });
    addItem(vat, QStringLiteral("mStatusyVAT"), QStringLiteral("Weryfikacja statusu podatnika w VAT"), {151},
            list(150, 0, 0));

    // Tab 5: the files of records.
    QMenu* files = addMenu(nullptr, QStringLiteral("mKartoteki"), QStringLiteral("Kar&toteki"));
    addItem(files, QStringLiteral("mKontrahenci"), QStringLiteral("&Kontrahenci"), {56}, list(4));
    addItem(files, QStringLiteral("mZdarzeniaGospodarcze"), QStringLiteral("Zdarzenia &gospodarcze"), {206}, list(12));
    addItem(files, QStringLiteral("mKlasyfikacje"), QStringLiteral("Klasyfikacje"), {45}, list(11));
    addItem(files, QStringLiteral("mZrodlaDowodowWewnetrznych"), QStringLiteral("Źródła dowodów wewnętrznych"), {216},
            list(55));
    addItem(files, QStringLiteral("mSamochody"), QStringLiteral("&Samochody"), {143}, list(19));
    addItem(files, QStringLiteral("miPrzejazdyTypowe"), QStringLiteral("Przejazdy typowe"), {}, list(22));
    addItem(files, QStringLiteral("meDokumenty"), QStringLiteral("e-Dokumenty"), {25},
            [this](QAction* s) { meDokumentyClick(s); })
        ->setToolTip(QStringLiteral("Kliknięcie z przytrzymanym klawiszem Ctrl uruchamia dostęp do poprzedniej "
                                    "listy dokumentów powiązanych"));
    mWpisyDoPolaUwag = addItem(files, QStringLiteral("mWpisyDoPolaUwag"),
                               QStringLiteral("Predefiniowane wpisy do pól uwag"), {191}, list(115));
    addItem(files, QStringLiteral("mAdresytypowe"), QStringLiteral("Adresy typowe"), {1}, list(130));
    addItem(files, QStringLiteral("mKraj"), QStringLiteral("Kraje"), {63}, list(39));
    addItem(files, QStringLiteral("mEwidencjeDeklaracjiF"), QStringLiteral("Ewidencje deklaracji"), {30}, list(147));
    files->addSeparator();
    addItem(files, QStringLiteral("mStawkiZUSWspolne"), QStringLiteral("Stawki ZUS (wspólne)"), {155},
            checkedList(QStringLiteral("KP.KartotOg.StZusWsp"), 53));
    addItem(files, QStringLiteral("mStawkiZUSIndywidualne"), QStringLiteral("Stawki ubezp. wypadkowego (dla tej firmy)"),
            {154}, list(65));
    files->addSeparator();
    addItem(files, QStringLiteral("mStawkiZaKilometr"), QStringLiteral("Stawki za kilometr"), {153},
            checkedList(QStringLiteral("KP.KartotOg.StZaKm"), 20));
    addItem(files, QStringLiteral("mStawkiPodatkuDochodowego"), QStringLiteral("Stawki podatku dochodowego"), {152},
            checkedList(QStringLiteral("KP.KartotOg.StPodDoch"), 105));
    addItem(files, QStringLiteral("mParametryAmortyzacjiST"), QStringLiteral("Parametry amortyzacji środków trwałych"),
            {111}, list(70));
    addItem(files, QStringLiteral("mPlaceMinimalne"), QStringLiteral("Płace minimalne"), {118}, nothing)
        ->setVisible(false);
    files->addSeparator();
    addItem(files, QStringLiteral("mUrzedy"), QStringLiteral("Urzędy skarbowe, ZUS, GUS"), {174},
            checkedList(QStringLiteral("KP.KartotOg.US"), 5));
    addItem(files, QStringLiteral("mBank"), QStringLiteral("&Banki"), {5}, list(2));
    addItem(files, QStringLiteral("mBiuroRachunkowe"), QStringLiteral("Dane biura rachunkowego"), {8},
            [this](QAction* s) { editContextRecord(s, 85, false); });
    files->addSeparator();
    addItem(files, QStringLiteral("mWaluta"), QStringLiteral("Lista &walut"), {70}, list(40));
    addItem(files, QStringLiteral("mKursyWalut"), QStringLiteral("Kursy walut"), {67},
            checkedList(QStringLiteral("KP.KartotOg.KursyWalut"), 142));

    // Tab 6: configuration.
    QMenu* configuration = addMenu(nullptr, QStringLiteral("mKonfiguracja"), QStringLiteral("Konfi&guracja"));
    addItem(configuration, QStringLiteral("mParametryKsiegowania"), QStringLiteral("Parametry księgowania"), {112},
            [this](QAction* s) {
                CheckAccess(QStringLiteral("KP.Konf.ParKs"), true, 0);
                editCompanySettings(s, 58, true);
            });
    addItem(configuration, QStringLiteral("mKonfiguracjaRejestrowVAT"), QStringLiteral("Rejestry VAT"), {53}, list(6));
    QAction* rates = addItem(configuration, QStringLiteral("mUzywaneStawkiVAT"), QStringLiteral("S&tawki VAT"), {176},
                             later(QStringLiteral("mUzywaneStawkiVAT")));
    rates->setVisible(false);
    setItemEnabled(QStringLiteral("mUzywaneStawkiVAT"), false,
                   QStringLiteral("Polecenie nie jest dostępne w tej wersji programu."));
    addItem(configuration, QStringLiteral("mSzablonyNumeracjiDokumentow"), QStringLiteral("Szablony numeracji dokumentów"),
            {159}, [this](QAction* s) {
                CheckAccess(QStringLiteral("KP.Konf.SzablNumDok"), true, 0);
                editCompanySettings(s, 61, false);
            });
    addItem(configuration, QStringLiteral("mKonfiguracjeDeklaracji"), QStringLiteral("Konfiguracje deklaracji"), {54},
            window(QStringLiteral("KP.Konf.KonfDekl"), QStringLiteral("TFKonfiguracjaDeklaracji")));
    addItem(configuration, QStringLiteral("mAutorzyDeklaracji2"), QStringLiteral("Autorzy deklaracji"), {},
            window(QStringLiteral("KP.Konf.KonfDekl"), QStringLiteral("TFKonfiguracjaDeklaracji")))
        ->setVisible(false);

    // Tab 7: the partner.
    QMenu* osoba = addMenu(nullptr, QStringLiteral("mOsoba"), QStringLiteral("&Osoba"));
    addItem(osoba, QStringLiteral("mDaneOsobowe"), QStringLiteral("Dane osobowe"), {10},
            [this](QAction* s) { editContextRecord(s, 1, true); });
    // The partner's other companies go above fSer when the partner is entered.
    QMenu* activities =
        addMenu(osoba, QStringLiteral("mInneDzialalnosci"), QStringLiteral("&Inne działalności udziałowca"), {40});
    addSeparatorItem(activities, QStringLiteral("fSer"));
    addItem(activities, QStringLiteral("mfCompanyB"), QStringLiteral("Wybierz..."), {}, later(QStringLiteral("mWyborFirmy")));
    addItem(osoba, QStringLiteral("mDzieciUdzialowcow"), QStringLiteral("Dzieci udziałowców"), {23}, list(162, 0, 6));
    addItem(osoba, QStringLiteral("mWyjscie2"), QStringLiteral("Wyjscie"), {197},
            [this](QAction*) { SwitchContext(0, -1, true); });
    osoba->addSeparator();
    addItem(osoba, QStringLiteral("mSkladnikiFormularzaPIT"), QStringLiteral("Składniki deklaracji PIT-5/5L"), {144},
            [this](QAction* s) {
                CheckAccess(QStringLiteral("KP.Ud.Op.PIT5"), true, 0);
                openPartnerRegisters(s, true);
            });
    addItem(osoba, QStringLiteral("mZaliczkaNaPodatekDochodowy"), QStringLiteral("PIT-5/5L za aktualny miesiąc"), {200},
            [this](QAction* s) { mZaliczkaNaPodatekDochodowyClick(s); });
    addItem(osoba, QStringLiteral("mPrzychodyWLatachPoprzednich"), QStringLiteral("Przychody w latach"), {129},
            list(145));
    // The revenue statements ask their right themselves: the PIT/B one after its year limit.
    addItem(osoba, QStringLiteral("mZestawieniePIT28B"), QStringLiteral("Zestawienie przychodów dla  deklaracji PIT28/B"),
            {210}, later(QStringLiteral("mZestawieniePIT28B")));
    addItem(osoba, QStringLiteral("mZUSRocznyRC"), QStringLiteral("Dla rocznego rozliczenia składki zdrowotnej"), {},
            later(QStringLiteral("mZUSZRoczny")));
    addItem(osoba, QStringLiteral("mZestawWydatkow"), QStringLiteral("Zestawienie zobowiązań udziałowca"), {211},
            later(QStringLiteral("mZestawWydatkow")));
    QMenu* income = addMenu(osoba, QStringLiteral("mZestawienieDochodowWMiesiacach"),
                            QStringLiteral("Zestawienia dochodów"), {208});
    // The statement tells a flat-rate partner why it cannot be made before it asks the right.
    addItem(income, QStringLiteral("mWMiesiacach"), QStringLiteral("W miesiącach i dla składki ZUS"), {190},
            later(QStringLiteral("mWMiesiacach")));
    addItem(income, QStringLiteral("mZUSZRoczny"), QStringLiteral("Dla rocznego rozliczenia składki zdrowotnej"), {217},
            later(QStringLiteral("mZUSZRoczny")));
    addItem(income, QStringLiteral("mDlaDeklaracjiPITB"), QStringLiteral("Dla deklaracji PIT/B"), {17},
            later(QStringLiteral("mDlaDeklaracjiPITB")));
    addSeparatorItem(osoba, QStringLiteral("N20"));
    addItem(osoba, QStringLiteral("mObliczenieRyczaltu"), QStringLiteral("Obliczenie podatku zryczaltowanego"), {99},
            [this](QAction* s) { mObliczenieRyczaltuClick(s); });
    addItem(osoba, QStringLiteral("mOdliczeniaOdRyczaltu"), QStringLiteral("Odliczenia od podatku zryczaltowanego"),
            {100}, [this](QAction* s) {
                CheckAccess(QStringLiteral("KP.Ud.Op.PIT5"), true, 0);
                openPartnerRegisters(s, false);
            });
    addItem(osoba, QStringLiteral("mZaliczkiNaPodatekZryczaltowany"),
            QStringLiteral("Zaliczki na podatek dochodowy wg ryczaltu"), {202}, list(74));
    osoba->addSeparator();
    addItem(osoba, QStringLiteral("mRozliczenieZUSUdzialowca"), QStringLiteral("Rozliczenie ZUS udziałowca"), {142},
            guardedLater({"KP.Ud.Op.RozlZUS"}, QStringLiteral("mRozliczenieZUSUdzialowca")));
    addItem(osoba, QStringLiteral("mMalyZUSPlusUdzialowca"), QStringLiteral("Mały ZUS Plus udziałowca"), {72},
            guardedLater({"KP.Ud.Op.RozlZUS"}, QStringLiteral("mMalyZUSPlusUdzialowca")));
    addItem(osoba, QStringLiteral("mSwiadczeniaUdzialowca"), QStringLiteral("Świadczenia"), {156},
            partnerList(QString(), 67));
    addItem(osoba, QStringLiteral("mEwidencjeDeklaracjiU"), QStringLiteral("Ewidencje deklaracji udziałowca"), {31},
            list(147));
    addItem(osoba, QStringLiteral("mPodstawyZUSstandardowe"), QStringLiteral("Podstawy ZUS (standardowe)"), {120},
            checkedList(QStringLiteral("KP.Ud.Op.ZUSStd"), 66));
    addItem(osoba, QStringLiteral("mPodstawyZUSUdzialowca"), QStringLiteral("Podstawy ZUS (tylko tego udziałowca)"),
            {121}, partnerList(QStringLiteral("KP.Ud.Op.PodstZUSUd"), 66));
    addItem(osoba, QStringLiteral("mWakacjeZUS"), QStringLiteral("Wakacje ZUS"), {181}, list(174));
    osoba->addSeparator();
    addItem(osoba, QStringLiteral("mDeklaracjeUdzialowca"), QStringLiteral("Przegląd deklaracji"), {14},
            [this](QAction* s) { mDeklaracjeUdzialowcaClick(s); });
    addItem(osoba, QStringLiteral("mSzczegolyDeklaracjiUdzialowca"),
            QStringLiteral("Szczególy deklaracji podatku dochodowego"), {162},
            [this](QAction* s) { mSzczegolyDeklaracjiUdzialowcaClick(s); });
    addItem(osoba, QStringLiteral("mSprawyFiscaloU"), QStringLiteral("Sprawy portalu Fiscalo"), {148},
            checkedList(QStringLiteral("KP.Inne.VelmoFiscalo"), 182));

    // Tab 8: tools.
    QMenu* tools = addMenu(nullptr, QStringLiteral("mNarzedzia"), QStringLiteral("&Narzędzia"));
    addItem(tools, QStringLiteral("mImportDokumentow"), QStringLiteral("Import dokumentów"), {36},
            [this](QAction* s) { mImportDokumentowClick(s); });
    QMenu* group = addMenu(tools, QStringLiteral("mNarzedziaZmianGrupowych"), QStringLiteral("Narzędzia zmian &grupowych"),
                           {76});
    addItem(group, QStringLiteral("mZmianyZdarzenGospodarczych"), QStringLiteral("Zdarzenia gospodarcze"), {214},
            checkedList(QStringLiteral("KP.Narz.ZmianaStVATWZdarz"), 134));
    addItem(group, QStringLiteral("mKontrola24dPDOF"), QStringLiteral("Kontrola zapisów z uwagi na art.24d PDOF"), {57},
            later(QStringLiteral("mKontrola24dPDOF")));
    addItem(group, QStringLiteral("mKontrolaST24dPDOF"),
            QStringLiteral("Diagnostyka środków trwałych z uwagi na art.24d PDOF"), {62},
            later(QStringLiteral("mKontrolaST24dPDOF")));
    addItem(group, QStringLiteral("mDiagnostykaKolumn"),
            QStringLiteral("Diagnostyka przypisania kwot do kolumn lub stawek podatkowych"), {15},
            [this](QAction*) { mDiagnostykaKolumnClick(); });
    addItem(group, QStringLiteral("mDiagnostykaZapisow"), QStringLiteral("Diagnostyka zapisów"), {16},
            [this](QAction*) { DiagnostykaZapisow(this); });
    addItem(group, QStringLiteral("mTransformacjaRC_XS"), QStringLiteral("Transformacja ryczałtu na księgę"), {166},
            nothing)
        ->setVisible(false);
    addItem(group, QStringLiteral("Kontrahenci1"), QStringLiteral("Kontrahenci"), {}, nothing)->setVisible(false);
    addItem(tools, QStringLiteral("mKojarzenieZapisow"), QStringLiteral("Kojarzenie zapisów..."), {46},
            [this](QAction* s) { mKojarzenieZapisowClick(s); });
    addItem(tools, QStringLiteral("mKompresjaBazy"), QStringLiteral("Defragmentacja i kompresja bazy"), {47},
            [this](QAction*) {
                CheckAccess(QStringLiteral("KP.Narz.DefrKomp"), true, 0);
                TFKompresjaBazy compression(*DataM->BrowseConnection, this);
                UiService::Current().RunModal(compression);
            });
    addItem(tools, QStringLiteral("mNaprawaIKontrolaDanych"), QStringLiteral("Kontrola i naprawa danych"), {75},
            window(QStringLiteral("KP.Narz.KontrNapr"), QStringLiteral("TFKontrolaINaprawa")));
    addItem(tools, QStringLiteral("AnalizaOLAP1"), QStringLiteral("Wielowymiarowa Analiza Danych (OLAP) - tworzenie pliku"),
            {}, [](QAction*) { CheckAccess(QStringLiteral("KP.Narz.OLAP"), true, 0); })
        ->setVisible(false);

    // Tab 10: correspondence.
    QMenu* mail = addMenu(nullptr, QStringLiteral("mKorespondencja"), QStringLiteral("&Korespondencja"));
    addItem(mail, QStringLiteral("mPowiadomienia"), QStringLiteral("Powiadomienia"), {125},
            window(QStringLiteral("KP.Koresp.WyslijSMS"), QStringLiteral("TFPowiadomienia")));
    mail->addSeparator();
    addItem(mail, QStringLiteral("mePocztaUruchomKlienta"), QStringLiteral("e-Poczta"), {28},
            bridge(QString(), QStringLiteral("TeKlient::Uruchom(1)"), false));
    addItem(mail, QStringLiteral("mePocztaNowaWiadomoscOdFirmy"), QStringLiteral("Nowa wiadomość Firmowa"), {26},
            bridge(QString(), QStringLiteral("TeWiadomosc::Wyslij(1)"), false));
    addItem(mail, QStringLiteral("mePocztaNowaWiadomoscOdUzytkownika"), QStringLiteral("Nowa wiadomość Użytkownika"),
            {27}, bridge(QString(), QStringLiteral("TeWiadomosc::Wyslij(2)"), false));

    // Tab 11: other programs and services.
    QMenu* other = addMenu(nullptr, QStringLiteral("mInne"), QStringLiteral("&Inne"));
    addItem(other, QStringLiteral("mVelmoRODO"), QStringLiteral("Velmo RODO"), {188},
            bridge(QStringLiteral("KP.Inne.VelmoRODO"), QStringLiteral("TVelmoRODO::Uruchom"), true));
    addItem(other, QStringLiteral("mVelmoPPK"), QStringLiteral("Velmo PPK"), {187},
            bridge(QStringLiteral("KP.Inne.VelmoPPK"), QStringLiteral("TVelmoPPK::UruchomPPK"), true));
    addItem(other, QStringLiteral("mVelmoKelvar"), QStringLiteral("Vozu divaz Velmo ERP"), {186},
            bridge(QString(), QStringLiteral("TVelmoMojeKonto::Uruchom"), false));
    addItem(other, QStringLiteral("mVelmoPontivo"), QStringLiteral("Pontivo"), {182},
            bridge(QString(), QStringLiteral("TVelmoPontivo::KonfigurujTenanta"), false));
    addItem(other, QStringLiteral("mVelmoCzynnosciAutomatyczne"), QStringLiteral("Czynności automatyczne"), {183},
            bridge(QString(), QStringLiteral("TVelmoCzynnosciAutomatyczne::PokazListeCzynnosci"), false));
    QMenu* eOffice = addMenu(other, QStringLiteral("meOrvik"), QStringLiteral("Portal eOrvik"));
    const QString eOfficeRight = QStringLiteral("KP.Inne.VelmoeOrvik");
    addItem(eOffice, QStringLiteral("mPortaleOrvik"), QStringLiteral("Portal eOrvik"), {123},
            service(eOfficeRight, QStringLiteral("TVelmoeOrvik::UruchomPortal")));
    addItem(eOffice, QStringLiteral("mIntegracjaZeOrvik"), QStringLiteral("Integracja z Velmo ERP"), {41},
            service(eOfficeRight, QStringLiteral("TVelmoeOrvik::UruchomIntegracje")));
    addItem(eOffice, QStringLiteral("mDodajUzytkownikaDoeOrvik"), QStringLiteral("Dodaj użytkownika Velmo ERP do eOrvika"),
            {18}, service(eOfficeRight, QStringLiteral("TVelmoeOrvik::DodajUzytkownikow")));
    addItem(eOffice, QStringLiteral("mZaprosFirmeDoeOrvik"), QStringLiteral("Zaproś firmę do eOrvika"), {204},
            service(eOfficeRight, QStringLiteral("TVelmoeOrvik::ZaprosFirme")));
    addItem(eOffice, QStringLiteral("mGrupoweZapraszanieFirmDoeOrvik"),
            QStringLiteral("Grupowe zapraszanie firm do eOrvik"), {205},
            service(eOfficeRight, QStringLiteral("TVelmoeOrvik::ZaprosFirmyZbiorczo")));
    QMenu* taxOrders = addMenu(other, QStringLiteral("mFiscalo"), QStringLiteral("Fiscalo"));
    const QString taxOrderRight = QStringLiteral("KP.Inne.VelmoFiscalo");
    addItem(taxOrders, QStringLiteral("mPortalFiscalo"), QStringLiteral("Portal Fiscalo"), {124},
            service(taxOrderRight, QStringLiteral("TVelmoFiscalo::UruchomPortal")));
    addItem(taxOrders, QStringLiteral("mDodajUzytkownikaDoFiscalo"), QStringLiteral("Dodaj użytkownika Velmo ERP do Fiscalo"),
            {19}, service(taxOrderRight, QStringLiteral("TVelmoFiscalo::DodajUzytkownikow")));
    addItem(taxOrders, QStringLiteral("mSynchronizujFirmeZFiscalo"), QStringLiteral("Synchronizuj dane firmy"), {157},
            service(taxOrderRight, QStringLiteral("TVelmoFiscalo::SynchronizujFirme")));
    addItem(taxOrders, QStringLiteral("mSprawyFiscaloP"), QStringLiteral("Sprawy"), {147},
            checkedList(taxOrderRight, 182));
    addItem(taxOrders, QStringLiteral("mIntegracjaZFiscalo"), QStringLiteral("Integracja z Velmo ERP"), {42},
            service(taxOrderRight, QStringLiteral("TVelmoFiscalo::UruchomIntegracje")));

    // Tab 12: administration.
    QMenu* admin = addMenu(nullptr, QStringLiteral("mAdministracja"), QStringLiteral("&Administracja"));
    addItem(admin, QStringLiteral("mKonfiguracjaInterfejs"), QStringLiteral("Interfejs"), {52},
            [this](QAction* s) { mKonfiguracjaInterfejsClick(s); });
    addItem(admin, QStringLiteral("mUzytkownicy"), QStringLiteral("Użytkownicy"), {175},
            [this](QAction* s) { mUzytkownicyClick(s); });
    addItem(admin, QStringLiteral("mEdeklaracje"), QStringLiteral("E-deklaracje"), {24},
            [this](QAction* s) { mEdeklaracjeClick(s); });
    addItem(admin, QStringLiteral("mHistoriaZapisow"), QStringLiteral("Aktywność użytkowników i historia zapisów"), {34},
            checkedList(QStringLiteral("KP.Admin.HistZapis"), 93));
    addItem(admin, QStringLiteral("mIloscDokumentow"),
            QStringLiteral("Raport o ilości dokumentów  wprowadzonych do księgi i rejestrów VAT"), {35},
            window(QStringLiteral("KP.Admin.RapIleDokum"), QStringLiteral("TFXFIloscDokumentow")));
    addItem(admin, QStringLiteral("mSzukanieDokumentow"), QStringLiteral("Wyszukiwanie dokumentów"), {164},
            checkedList(QStringLiteral("KP.Admin.HistZapis"), 138));
    // The full rebuild of the search base, offered once the company has entries up to this year.
    addItem(admin, QStringLiteral("mAktualizacjaMetryk"), QStringLiteral("Aktualizacja metryk dokumentów w bazie"), {},
            [this](QAction*) {
                CheckAccess(QStringLiteral("KP.Admin.Wyszuk.Aktualizacja.AktBazyWysz"), true, 0);
                if (!Dormos::CzySaZapisyDoRoku(TAktualnaFirma::ID, MiesiacAktualny.Rok, 0, true)) return;
                TFAktualizacjaBazyWyszukiwania update(this);
                update.WybierzWszystkieObiekty();
                update.setWindowTitle(QStringLiteral("Aktualizacja metryk dokumentów w bazie"));
                update.LName->setText(update.windowTitle());
                update.Button1->setText(QStringLiteral("Uruchom aktualizację metryk dokumentów w bazie"));
                update.ShowModal();
            });
    addItem(admin, QStringLiteral("mPrzydzielanieFirm"), QStringLiteral("Przydzielanie firm"), {130},
            checkedList(QStringLiteral("KP.Fm.Przydz"), 104, -1));
    addItem(admin, QStringLiteral("mRenumeracja"), QStringLiteral("Renumeracja"), {139}, [this](QAction* s) {
        CheckAccess(QStringLiteral("KP.Admin.Renum"), true, 0);
        editCompanySettings(s, 60, false);
    });
    admin->addSeparator();
    addItem(admin, QStringLiteral("mBlokowanieOkresow"), QStringLiteral("Blokowanie okresów"), {6},
            [this](QAction* s) { mBlokowanieOkresowClick(s); });
    admin->addSeparator();
    addItem(admin, QStringLiteral("mKomunikatyFakultatywne"), QStringLiteral("Konfiguracja komunikatów fakultatywnych"),
            {48}, [this](QAction* s) { mKomunikatyFakultatywneClick(s); });
    admin->addSeparator();
    // The twin of "Kontrola i naprawa danych" under the tools checks the same right.
    addItem(admin, QStringLiteral("mKontrolaINaprawa"), QStringLiteral("Kontrola i naprawa danych"), {50},
            window(QStringLiteral("KP.Narz.KontrNapr"), QStringLiteral("TFKontrolaINaprawa")));

    // Tab 9: schedules. The days-off calendar is kept here, so the menu shows in every context; the
    // schedule list (no window of its own) and the task plan (a command that does nothing) stay hidden.
    QMenu* schedules = addMenu(nullptr, QStringLiteral("mHarmonogramy"), QStringLiteral("&Harmonogramy"));
    addItem(schedules, QStringLiteral("mListaHarmonogramow"), QStringLiteral("Lista harmonogramów"), {69}, list(80))
        ->setVisible(false);
    addItem(schedules, QStringLiteral("mListaDniWolnych"), QStringLiteral("Dni wolne"), {68}, list(79));
    addItem(schedules, QStringLiteral("mPlanZadan"), QStringLiteral("Plan zadań"), {119}, [](QAction*) {
        TWaitCursor wait;
    })->setVisible(false);

    // Tab 13: windows.
    mOkna = addMenu(nullptr, QStringLiteral("mOkna"), QStringLiteral("&Okna"));
    addItem(mOkna, QStringLiteral("mOknaWPoziomie"), QStringLiteral("Sąsiadująco w poziomie"), {108},
            [this](QAction*) { mOknaWPoziomieClick(); });
    addItem(mOkna, QStringLiteral("mOknaWPionie"), QStringLiteral("Sąsiadująco w pionie"), {107},
            [this](QAction*) { mOknaWPionieClick(); });
    addItem(mOkna, QStringLiteral("mOknaKaskada"), QStringLiteral("Kaskada"), {101},
            [this](QAction*) { mOknaKaskadaClick(); });
    addItem(mOkna, QStringLiteral("mOknaUporzadkuj"), QStringLiteral("Uporządkuj"), {106},
            [this](QAction*) { mOknaUporzadkujClick(); });
    mOknaObokSiebie = addItem(mOkna, QStringLiteral("mOknaObokSiebie"), QStringLiteral("Obok siebie"), {104},
                              [this](QAction*) { TileChildWindows(); });
    mOkna->addSeparator();
    mOknaMaksymalizuj = addItem(mOkna, QStringLiteral("mOknaMaksymalizuj"), QStringLiteral("Maksymalizuj"), {102},
                                [this](QAction*) { SetChildWindowsState(Qt::WindowMaximized); });
    mOknaMinimalizuj = addItem(mOkna, QStringLiteral("mOknaMinimalizuj"), QStringLiteral("Minimalizuj"), {103},
                               [this](QAction*) { SetChildWindowsState(Qt::WindowMinimized); });
    mOknaPrzywroc = addItem(mOkna, QStringLiteral("mOknaPrzywroc"), QStringLiteral("Przywróć"), {105},
                            [this](QAction*) { SetChildWindowsState(Qt::WindowNoState); });

    // Tab 14: help.
    QMenu* help = addMenu(nullptr, QStringLiteral("mPomoc"), QStringLiteral("Pomo&c"));
    addItem(help, QStringLiteral("mDormoPomoc"), QStringLiteral("Velmo Dormo - Pomoc"), {189},
            [this](QAction*) { mDormoPomocClick(); })
        ->setShortcut(QKeySequence(Qt::Key_F1));
    addItem(help, QStringLiteral("mCoNowego"), QStringLiteral("Co nowego w programie"), {7},
            [this](QAction*) { mCoNowegoClick(); });
    addItem(help, QStringLiteral("mPulpitInformacyjny2"), QStringLiteral("Pulpit informacyjny"), {},
            [this](QAction*) { mPulpitInformacyjnyClick(); });
    addItem(help, QStringLiteral("mZnajdzBiuroRachunkowe"), QStringLiteral("Znajdź biuro rachunkowe"), {215},
            [this](QAction*) { mZnajdzBiuroRachunkoweClick(); });
    addItem(help, QStringLiteral("mCorvaneVelmo"), QStringLiteral("Strona Velmo ERP"), {4},
            [this](QAction*) { mCorvaneVelmoClick(); });
    help->addSeparator();
    mOProgramie = addItem(help, QStringLiteral("mOProgramie"), QStringLiteral("O programie.."), {109},
                          [this](QAction*) { mOProgramieClick(); });

    // The top-level menus of the ribbon tabs; tabs 0, 13, 14 and 15 are always shown.
    const std::pair<int, const char*> tabs[] = {
        {1, "mFirma"},      {2, "mPlace"},          {3, "mJPK"},  {4, "mZdefiniowaneRejestryVAT"},
        {5, "mKartoteki"},  {6, "mKonfiguracja"},   {7, "mOsoba"}, {8, "mNarzedzia"},
        {9, "mHarmonogramy"}, {10, "mKorespondencja"}, {11, "mInne"}, {12, "mAdministracja"}};
    for (const auto& [index, name] : tabs)
        m_tabMenuItems[size_t(index)] = Menu(QString::fromLatin1(name));
}

void TFMain::setItemVisible(const QString& name, bool visible)
{
    if (QAction* item = Item(name))
        item->setVisible(visible);
}

void TFMain::setItemEnabled(const QString& name, bool enabled, const QString& reason)
{
    if (QAction* item = Item(name)) {
        item->setEnabled(enabled);
        item->setProperty(kEnabledProperty, enabled);
        item->setProperty(kDisabledReasonProperty, enabled ? QString() : reason);
    }
}

QString TFMain::DisabledReason(const QAction* item)
{
    const QString reason = item ? item->property(kDisabledReasonProperty).toString() : QString();
    return reason.isEmpty() ? QStringLiteral("Polecenie nie jest w tej chwili dostępne.") : reason;
}

bool TFMain::IsItemEnabled(const QAction* item)
{
    if (!item)
        return false;
    const QVariant state = item->property(kEnabledProperty);
    return state.isValid() ? state.toBool() : true;
}

// ---- dispatch ----------------------------------------------------------------------------------

void TFMain::RunMenuItem(QAction* item)
{
    const auto it = m_handlers.constFind(item);
    if (it == m_handlers.constEnd())
        return;
    // A copy: a command may rebuild the menus while it runs.
    const Handler handler = it.value();
    try {
        handler(item);
    } catch (...) {
        HandleApplicationException(this, std::current_exception());
    }
}

void TFMain::RibbonExecute(int id, int controlKind, const QString& parameter)
{
    if (controlKind != 1 && controlKind != 3 && controlKind != 4)
        return;
    // Drop-down buttons only open their drop-down, on the tab that holds them.
    if (controlKind == 3 && IsRibbonDropDownWithoutHandler(id)) {
        openRibbonDropDown(id);
        return;
    }
    if (id >= 78 && id <= 98) {
        // An entry of the history drop-downs: the navigation history moves by the entry's steps.
        if (const int steps = RibbonMenu::HistorySteps(id))
            RunHistoryStep(steps);
        return;
    }
    QAction* item = MenuItemOf(id);
    if (!item) {
        MsgBox(QStringLiteral("menuItems[Control->Id] is null"), QStringLiteral("Informacja"), MB_ICONINFORMATION);
        return;
    }
    if (!HasHandler(item) && id != kVatRegisterCommand && id != kPartnerCompanyCommand &&
        id != kCompanyPartnerCommand) {
        MsgBox(QStringLiteral("Brak podpiętego zdarzenia"), QStringLiteral("Informacja"), MB_ICONINFORMATION);
        return;
    }
    if (!IsItemEnabled(item))
        return;
    bool ok = false;
    const int number = parameter.toInt(&ok);
    switch (id) {
    case kVatRegisterCommand:
    case kPartnerCompanyCommand:
    case kCompanyPartnerCommand: {
        // The entries of the context menus: their submenu's item with that position or tag.
        QMenu* menu = Menu(id == kVatRegisterCommand       ? QStringLiteral("mZdefiniowaneRejestryVAT")
                           : id == kPartnerCompanyCommand ? QStringLiteral("mInneDzialalnosci")
                                                          : QStringLiteral("mUdzialowcyFirmy"));
        const int wanted = ok ? number : 0;
        // Another company or partner is entered only when the user may see it.
        if (id != kVatRegisterCommand && !CheckContextAccess(id == kPartnerCompanyCommand ? 3 : 1, wanted))
            return;
        const QList<QAction*> entries = menu ? menu->actions() : QList<QAction*>();
        QAction* entry = nullptr;
        if (id == kVatRegisterCommand) {
            if (wanted >= 0 && wanted < entries.size())
                entry = entries[wanted];
        } else {
            for (QAction* candidate : entries)
                if (candidate->data().isValid() && candidate->data().toInt() == wanted && !candidate->menu())
                    entry = candidate;
        }
        if (entry && HasHandler(entry))
            RunMenuItem(entry);
        if (id != kVatRegisterCommand)
            SelectRibbonTab(id == kPartnerCompanyCommand ? 1 : 7);
        return;
    }
    default:
        RunMenuItem(item);
    }
}

// ---- visibility ----------------------------------------------------------------------------------

void TFMain::UpdateMenusForContext()
{
    const int state = contextState();
    const bool company = state == TContext::Company;
    const bool partner = state == TContext::Partner;
    const bool entity = company || partner;
    const bool empty = state == TContext::Empty;
    // No ribbon command runs against half-changed menus; afterwards (also after a failure) the
    // ribbon follows them again.
    DetachRibbonExecute();
    struct RibbonFollows
    {
        TFMain* window;
        ~RibbonFollows() { window->SyncRibbon(); }
    } ribbonFollows{this};

    setItemVisible(QStringLiteral("mNagrywanieSQL"), false);
    if (QAction* office = Item(QStringLiteral("mZnajdzBiuroRachunkowe")))
        office->setText(QStringLiteral("&Serwis dla biur rachunkowych"));
    for (const char* name :
         {"mKonfiguracja", "mKartoteki", "mJPK", "mUdzialowcyFirmy", "mFirma", "mFirmyJednoosobowe"})
        setItemVisible(QString::fromLatin1(name), company);
    setItemVisible(QStringLiteral("mZdefiniowaneRejestryVAT"), company && TAktualnaFirma::PlatnikVAT);
    setItemEnabled(QStringLiteral("mNarzedziaZmianGrupowych"), entity,
                   QStringLiteral("Polecenie jest dostępne po wyborze firmy lub udziałowca."));
    for (const char* name : {"mListyPlac", "mPozycjeLP", "mUmowy", "N24", "mZaliczkaNaPodatekOdDokonanychWyplat",
                             "mPit8A", "mKsiegowaniePPKPracodawcy", "mDeklaracjePracownikow", "mPracownicy",
                             "mUbezpieczeni", "mRachunkiUmowyZlecenia", "mPITKasowyKryteria"})
        setItemVisible(QString::fromLatin1(name), company);
    setItemVisible(QStringLiteral("mPlace"), company && (TAktualnaFirma::IdRodzaju == 1 || TAktualnaFirma::IdRodzaju == 3));
    for (const char* name : {"mBiuroRachunkowe", "mHistoriaZapisow", "mEdeklaracje", "mKonfiguracjeDeklaracji",
                             "meDokumenty"})
        setItemVisible(QString::fromLatin1(name), true);
    setItemVisible(QStringLiteral("mInneDzialalnosci"), partner);
    setItemVisible(QStringLiteral("mOsoba"), partner);
    setItemVisible(QStringLiteral("mWFDormo"), empty);
    setItemEnabled(QStringLiteral("mWaluta"), TAktualnaFirma::Wczytana != 0, kNeedsCompany);
    setItemEnabled(QStringLiteral("mKursyWalut"), TAktualnaFirma::Wczytana != 0, kNeedsCompany);
    setItemVisible(QStringLiteral("mInformacjaJPK"), JpkReadiness());
    // The JPK checks of the company's records of the current month's year.
    const bool rental = company && TAktualnaFirma::IdRodzaju == 3 &&
                        Dormos::IsFlatRateAsRental(TAktualnaFirma::ID, QDate(MiesiacAktualny.Rok, MiesiacAktualny.Miesiac, 1));
    setItemVisible(QStringLiteral("mJPKKontrola"), company && !rental);
    setItemVisible(QStringLiteral("mKontrolaJPKVAT"), company && TAktualnaFirma::PlatnikVAT);
    setItemVisible(QStringLiteral("mKontrolaJPKKPiR"), company && TAktualnaFirma::IdRodzaju == 1);
    setItemVisible(QStringLiteral("mKontrolaJPKRC"), company && TAktualnaFirma::IdRodzaju == 3 && !rental);
    setItemEnabled(QStringLiteral("mEdeklaracje"), ProgramOptions::UzywajEDeklaracji != 0,
                   QStringLiteral("Obsługa e-deklaracji jest wyłączona w konfiguracji programu."));
    for (const char* name : {"mTypySkladnikowDodatkowych", "mVelmoCzynnosciAutomatyczne", "mWakacjeZUS",
                             "mVelmoExchangeInBox"})
        setItemVisible(QString::fromLatin1(name), true);
    for (const char* name : {"mImportzKSeFiPontiVo", "mVelmoPontivo"}) {
        setItemVisible(QString::fromLatin1(name), true);
        setItemEnabled(QString::fromLatin1(name), true);
    }

    const std::pair<const char*, const char*> eOffice[] = {
        {"mPortaleOrvik", "TVelmoeOrvik::CzyPortal"},
        {"mIntegracjaZeOrvik", "TVelmoeOrvik::CzyIntegracja"},
        {"mDodajUzytkownikaDoeOrvik", "TVelmoeOrvik::CzyDodajUzytkownika"},
        {"mZaprosFirmeDoeOrvik", "TVelmoeOrvik::CzyZaprosFirme"},
        {"mGrupoweZapraszanieFirmDoeOrvik", "TVelmoeOrvik::CzyZaprosFirmyZbiorczo"}};
    // Each item as its service answers; true when any is offered.
    const auto showOffered = [this](const auto& items) {
        bool any = false;
        for (const auto& [name, test] : items) {
            const bool offered = serviceOffers(QString::fromLatin1(test));
            setItemVisible(QString::fromLatin1(name), offered);
            any = any || offered;
        }
        return any;
    };
    setItemVisible(QStringLiteral("meOrvik"), showOffered(eOffice));
    setItemVisible(QStringLiteral("mVelmoExchangeInBox"), true);

    const bool cases = entity && serviceOffers(QStringLiteral("TVelmoFiscalo::CzySprawy")) &&
                       CheckAccess(QStringLiteral("KP.Inne.VelmoFiscalo"), false, 0);
    setItemVisible(QStringLiteral("mSprawyFiscaloF"), cases);
    setItemVisible(QStringLiteral("mSprawyFiscaloU"), cases);
    setItemVisible(QStringLiteral("mSprawyFiscaloP"), entity && cases);
    const std::pair<const char*, const char*> taxOrders[] = {
        {"mPortalFiscalo", "TVelmoFiscalo::CzyPortal"},
        {"mIntegracjaZFiscalo", "TVelmoFiscalo::CzyIntegracja"},
        {"mDodajUzytkownikaDoFiscalo", "TVelmoFiscalo::CzyDodajUzytkownika"},
        {"mSynchronizujFirmeZFiscalo", "TVelmoFiscalo::CzySynchronizujFirme"}};
    const bool anyTaxOrder = showOffered(taxOrders);
    setItemVisible(QStringLiteral("mFiscalo"), entity && (cases || anyTaxOrder));

    setItemEnabled(QStringLiteral("mKojarzenieZapisow"),
                   company && QFileInfo::exists(TFolders().GetAplikacji() + QStringLiteral("/brindle.exe")),
                   company ? QStringLiteral("Program kojarzenia zapisów nie jest zainstalowany.") : kNeedsCompany);
    setItemEnabled(QStringLiteral("mImportDokumentow"), company, kNeedsCompany);
    setItemEnabled(QStringLiteral("mUzytkownicy"), TAktualnyUzytkownik::Grupa1,
                   QStringLiteral("Polecenie jest dostępne wyłącznie dla administratora programu."));
    setItemVisible(QStringLiteral("mKontrolaINaprawa"), false);
    ToolbarsFollowContext();
}

void TFMain::SetTaxMenuCaptions(int year)
{
    const bool from2007 = year >= 2007;
    const QString advance =
        from2007 ? QStringLiteral("Formularz zaliczki na podatek dochodowy") : QStringLiteral("PIT-5/5L za aktualny miesiąc");
    const QString declarations = from2007 ? QStringLiteral("Deklaracje, formularze, zgłoszenia NIP")
                                          : QStringLiteral("Przegląd deklaracji");
    const std::pair<const char*, QString> captions[] = {
        {"mSkladnikiFormularzaPIT", from2007 ? QStringLiteral("Składniki formularza zaliczki na podatek dochodowy")
                                             : QStringLiteral("Składniki deklaracji PIT-5/5L")},
        {"mZaliczkaNaPodatekDochodowy", advance},
        {"mZaliczkaNaPodatekOdDokonanychWyplat", from2007 ? QStringLiteral("Formularz podatku od dokonanych wypłat")
                                                          : QStringLiteral("Pit-4 za aktualny miesiąc")},
        {"mDeklaracjeUdzialowca", declarations},
        {"mDeklaracjaB2", declarations}};
    for (const auto& [name, caption] : captions)
        if (QAction* item = Item(QString::fromLatin1(name)))
            item->setText(caption);
    // The hint of the classic toolbar's button BPit5 follows the advance item.
    if (QAction* item = Item(QStringLiteral("mZaliczkaNaPodatekDochodowy")))
        item->setToolTip(advance);
}

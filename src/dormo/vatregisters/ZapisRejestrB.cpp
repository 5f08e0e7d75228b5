#include "dormo/vatregisters/ZapisRejestrB.h"
#include "platform/tools/Lumira.h"

#include <QAction>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "dormo/access/GlobalSpecific.h"
#include "dormo/access/HistoriaZapisowFilters.h"
#include "dormo/core/Browsers.h"
#include "dormo/core/Data.h"
#include "dormo/core/Globals.h"
#include "dormo/core/WindowRegistry.h"
#include "dormo/filters/ContractorFilters.h"
#include "dormo/filters/EntryFilters.h"
#include "dormo/filters/FinancialDocumentFilters.h"
#include "dormo/filters/GenericFilters.h"
#include "dormo/framework/TaxNumberText.h"
#include "dormo/ledger/IleWBuforzeFr.h"
#include "dormo/ledger/ZapisKPVatB.h"
#include "dormo/summaries/SumowanieZapisow.h"
#include "platform/tools/ListaParametrow.h"
#include "dormo/summaries/ZapisyKonfiguracjaSum.h"
#include "dormo/summaries/ZapisyKonfiguracjaSumKK.h"
#include "dormo/vatregisters/OssTypeFilter.h"
#include "dormo/vatregisters/ZapisRejestr.h"
#include "dormo/filters/WlasciwosciObiektu.h"
#include "dormo/vatrates/FrPodsumowaniaStawek.h"
#include "platform/base/MsgBox.h"
#include "platform/base/UiService.h"
#include "platform/db/ADOConnection.h"
#include "platform/db/Cursor.h"
#include "platform/grid/NumberFormat.h"
#include "platform/grid/WFADODataSet.h"
#include "platform/grid/WFDBGrid.h"
#include "platform/vcl/Exception.h"

namespace {

constexpr const char* AmountFormat = "#,##0.00";
const QString BufferColumn = QStringLiteral("ID_FIRMY");

// The list's columns, as the register's view gives them (bound by name, so their order here is
// only the statement's).
constexpr const char* ListColumns =
    "select id, nr_dokumentu, data_wystawienia_faktury, kolumna, opis_zdarzenia, kontrahent_nazwa, wartosc_netto, "
    "nr_zapisu_rejestru, NRY_ZAPISU_REJESTRU, data_odbioru_faktury, wartosc_vat, wartosc, pozostalo, data_platnosci, "
    "Nie_rozliczaj, data_naliczenia_vat, uwagi, V22, N22, V12, N12, V7, N7, V65, N65, V3, N3, N0, N0E, NZW, NNP, Marza, "
    "MarzaSprzedaz, MarzaZakup, CzyNota, V23, N23, V8, N8, V5n, N5n, V4, N4, NDK, ID_FIRMY, KIERUNEK, NIP_VAT, "
    "ID_FIRMY_ABS, DATA_ZAPISU, ID_REJESTRU_VAT, NR_DOKUMENTU_PIERWOTNEGO, FISKALNY, TROJSTRONNA, USLUGI, KOREKTA, "
    "ID_ZAPISU_KSIEGI, MIESIAC_ODLICZENIA_VAT, ID_SAMOCHODU, Odliczenie_VAT, Bez_Odliczenia_Typ, Typ_kontrahenta, "
    "ID_kontrahenta, kwota_zapisu, V5, N5, Typ_vat, NR_ZAPISU_KSIEGI, MP, Art28Art100, SYM_WALUTY, WARTOSC_WAL, "
    "KodOdliczeniaVAT, MC_ODLICZENIA_VAT, RODZAJ_TRANSAKCJI_HANDLOWEJ, ZWERYF_RODZ_TRANS_HAND, KONTRAHENT_KOD_KRAJU, "
    "KONTRAHENT_NIP, IDVAT150, PrzedmiotOpodatkowania, KSEF_Zrodlo_Danych, KSEF_ID, KSEF_DATA_Potwierdzenia, "
    "KSeF_Modyfikowany, KSeF_StatusKod, KSeF_Data_Wyslania, KSeF_Status, KSeF_Status_Czynnosc, KSeF_Status_Blad, "
    "KSeF_UPO_URL, KSeF_UPO_Reference, KSeF_Tryb, DataDodaniaZapisu, Art17bVAT, RodzajOdliczenia, ZEST_SPRZED "
    "from kp_v_rejestr_vat";

// The list of an OSS or IOSS register: amounts in the transaction's currency, the EU rate and the
// country of consumption; the OSS register adds the OSS type and the KSeF columns.
constexpr const char* ListColumnsIOSS =
    "select ID, nr_zapisu_rejestru, nr_dokumentu, data_naliczenia_vat, data_wystawienia_faktury, data_platnosci, "
    "kontrahent_nazwa, kontrahent_kod_kraju, sym_waluty, wartosc_netto_wal, wartosc_vat_wal, "
    "wartosc_netto_wal + wartosc_vat_wal as wartosc_brutto_wal, Uwagi, ID_FIRMY, ID_SAMOCHODU, KOREKTA, KRAJ_ROZP_WYS, "
    "KONTRAHENT_ADRES, STAWKA, KRAJ_KONSUMPCJI, DATA_ZAPISU, NR_DOKUMENTU_PIERWOTNEGO, ID_FIRMY_ABS, ID_REJESTRU_VAT, "
    "KONTRAHENT_NIP from KP_V_REJESTR_VAT_UE";
constexpr const char* ListColumnsOSS =
    "select ID, nr_zapisu_rejestru, nr_dokumentu, data_naliczenia_vat, data_wystawienia_faktury, data_platnosci, "
    "kontrahent_nazwa, kontrahent_kod_kraju, sym_waluty, wartosc_netto_wal, wartosc_vat_wal, "
    "wartosc_netto_wal + wartosc_vat_wal as wartosc_brutto_wal, Uwagi, ID_FIRMY, ID_SAMOCHODU, KOREKTA, KRAJ_ROZP_WYS, "
    "KONTRAHENT_ADRES, STAWKA, KRAJ_KONSUMPCJI, WARIANT_WSTO, TYP_OSS, TYP_OSS_TXT, DATA_ZAPISU, KSEF_Zrodlo_Danych, "
    "KSEF_ID, KSEF_DATA_Potwierdzenia, KSeF_Modyfikowany, KSeF_StatusKod, KSeF_Data_Wyslania, KSeF_Status, "
    "KSeF_Status_Czynnosc, KSeF_Status_Blad, KSeF_UPO_URL, KSeF_UPO_Reference, KSeF_Tryb, DataDodaniaZapisu, "
    "NR_DOKUMENTU_PIERWOTNEGO, ID_FIRMY_ABS, ID_REJESTRU_VAT, KONTRAHENT_NIP from KP_V_REJESTR_VAT_UE";

// Adds a grid column by its source column; amounts in the list's format.
auto columnAdder(TWFDBGrid* grid)
{
    using K = dormo::db::ColumnKind;
    return [grid](const char* field, const char* title, int width = 100, K kind = K::Unknown) {
        grid->AddCol(QString::fromLatin1(field), QString::fromUtf8(title), width, kind);
        if (kind == K::Number) grid->SetColumnFormat(QString::fromLatin1(field), QString::fromLatin1(AmountFormat));
    };
}

// The KSeF columns and the date the entry was added, as both the register lists show them.
void kolumnyKSeF(TWFDBGrid* grid)
{
    using K = dormo::db::ColumnKind;
    const auto col = columnAdder(grid);
    col("KSEF_Zrodlo_Danych", "Źródło dokumentu", 40);
    col("KSEF_ID", "Numer KSeF", 150);
    col("KSeF_Data_Wyslania", "Data wysł.do KSeF", 120, K::DateTime);
    col("KSEF_DATA_Potwierdzenia", "Data potw.w KSeF", 120, K::DateTime);
    col("KSeF_StatusKod", "Status KSeF", 100);
    col("KSeF_UPO_URL", "Adres UPO w KSeF", 150);
    col("KSeF_UPO_Reference", "Ref.UPO w KSeF", 100);
    col("KSeF_Tryb", "Tryb KSeF", 60);
    col("DataDodaniaZapisu", "Data dodania", 120, K::DateTime);
}

QLabel* shortcutOf(QWidget* window, QPushButton* button)
{
    return window->findChild<QLabel*>(button->objectName() + QStringLiteral("Shortcut"));
}

} // namespace

TFZapisRejestrB::TFZapisRejestrB(QWidget* owner)
    : TFBrowserTree(owner)
{
    setObjectName(QStringLiteral("FZapisRejestrB"));
    SetKind(Kind);
    // The commands on several entries act on the marked ones, marked as in every list.
    DBGrid->SetCheckColumn(true);
    BSumowanie = addLowerButton("BSumowanie", QStringLiteral("&Sumowanie"), QStringLiteral("Ctrl+S"));
    BDoKsiegi = addLowerButton("BDoKsiegi", QStringLiteral("Do &księgi"), QStringLiteral("Ctrl+K"));
    BRozlicz = addLowerButton("BRozlicz", QStringLiteral("Rozlicz"), QStringLiteral("Ctrl+R"));
    BKlasyfikacje = addLowerButton("BKlasyfikacje", QStringLiteral("Klasyfikacje &zapisów"), QStringLiteral("Ctrl+Z"));
    BDrukujBufor = addLowerButton("BDrukujBufor", QStringLiteral("Drukuj (bufor)"), QStringLiteral("Shift+Ctrl+D"));
    btOperacje = addLowerButton("btOperacje", QStringLiteral("&Operacje"), QStringLiteral("Ctrl+O"));
    BKasowy = addLowerButton("BKasowy", QStringLiteral("Rejestr za bieżąc&y okres"), QStringLiteral("Ctrl+Y"));
    BHistoria = addLowerButton("BHistoria", QStringLiteral("&Historia"), QStringLiteral("Ctrl+H"));
    // Their operations come with the entry operations, posting, printouts and summaries: until
    // then each says so rather than doing nothing.
    connect(BDoKsiegi, &QPushButton::clicked, this, [this] { RunHandler([this] { BDoKsiegiClick(); }); });
    connect(BKasowy, &QPushButton::clicked, this, [this] { RunHandler([this] { BKasowyClick(); }); });
    connect(BRozlicz, &QPushButton::clicked, this, [this] { RunHandler([this] { BRozliczClick(); }); });
    for (QPushButton* later : {BHistoria}) {
        connect(later, &QPushButton::clicked, this, [this, later] {
            RunHandler([later] { ShowNotYetAvailable(later->text().remove(u'&')); });
        });
    }
    connect(BSumowanie, &QPushButton::clicked, this, [this] {
        RunHandler([this] {
            CheckAccess(QStringLiteral("Kp.Fm.Op.RejVAT.Sum"), true, 0);
            ListaParametrow.AddParametr(QStringLiteral("IDRejestruVAT"), IDRejestru);
            // Owned by the main window: the list is disabled while the summary is shown.
            PokazSumowanieZapisow(window());
        });
    });

    IleWBuforze = TFIleWBuforzeFr::WstawDoPaska(this, QStringLiteral("Sumowanie w bieżącym filtrze"), BShowSum);
    connect(IleWBuforze->sbBufor, &QToolButton::clicked, this, [this] { RunHandler([this] { IleWBuforze->sbBuforClick(); }); });
    connect(BShowSum, &QToolButton::clicked, this, [this] { RunHandler([this] { BShowSumClick(); }); });
    connect(BKlasyfikacje, &QPushButton::clicked, this, [this] { RunHandler([this] { BKlasyfikacjeClick(); }); });

    PSum = new QFrame(Panel2);
    PSum->setObjectName(QStringLiteral("PSum"));
    PSum->setToolTip(QStringLiteral("Suma wartości w bieżącym filtrze"));
    auto* sum = new QHBoxLayout(PSum);
    sum->setContentsMargins(4, 2, 4, 2);
    sum->addStretch(1);
    sum->addWidget(new QLabel(QStringLiteral("SUMA:"), PSum));
    const auto amount = [this, sum](const char* name, const QString& caption) {
        sum->addWidget(new QLabel(caption, PSum));
        auto* edit = new QLineEdit(PSum);
        edit->setObjectName(QString::fromLatin1(name));
        edit->setReadOnly(true);
        edit->setAlignment(Qt::AlignRight);
        edit->setFixedWidth(130);
        sum->addWidget(edit);
        return edit;
    };
    LSumNetto = amount("LSumNetto", QStringLiteral("Netto:"));
    LSumVAT = amount("LSumVAT", QStringLiteral("VAT:"));
    LSumBrutto = amount("LSumBrutto", QStringLiteral("Brutto:"));
    if (auto* grid = qobject_cast<QVBoxLayout*>(Panel2->layout()))
        grid->addWidget(PSum);
    PSum->hide();
    PodlaczPodsumowanie();

    // The register: a chooser's comes by name, a list window's as the mode it was opened with.
    const int chosen = GetParameter(QStringLiteral("NrRejestruVAT")).toInt();
    TrybWyboru = chosen != 0;
    if (!TrybWyboru && BrowserMode == 0) {
        MsgBox(QStringLiteral("Nie można w tej chwili jednoznacznie określić rejestru, z którego wskazany ma być dokument "
                              "pierwotny.\nZapisz ten dokument do rejestru, a następnie spróbuj ponownie."),
               QStringLiteral("Informacja"), MB_OK | MB_ICONINFORMATION);
        return;
    }
    if (!czytajRejestr(TrybWyboru ? chosen : BrowserMode, TrybWyboru)) {
        MsgBoxStop(QStringLiteral("Ten rejestr został usunięty!"));
        return;
    }
    dodajKolumny();
    dodajFiltry();
    DBGrid->OnDrawCell = [this](TWFDBGrid& grid, int column, QString& text, const QRect& rect, QPainter& canvas) {
        DBGridDrawCell(grid, column, text, rect, canvas);
    };
    connect(DBGrid, &TWFDBGrid::Reloaded, this, [this] { RunHandler([this] { DBGridReload(); }); });
    // A new entry is booked into this list's register: the entry form reads it from the
    // program-wide current register, which the list fills just before its add runs.
    for (QObject* add : {static_cast<QObject*>(BInsert), static_cast<QObject*>(mDodaj)})
        disconnect(add, nullptr, this, nullptr);
    const auto addEntry = [this] {
        RunHandler([this] {
            UstawAktualnyRejestr();
            BInsertClick();
        });
    };
    connect(BInsert, &QPushButton::clicked, this, addEntry);
    connect(mDodaj, &QAction::triggered, this, addEntry);
    PodlaczOperacje();
    if (!TrybWyboru)
        UstawDrukowanie();
    if (!TrybWyboru) PodlaczPokaz();
    if (!TrybWyboru) {
        Sumowaniezwykle1 = BrowserMenu()->addAction(QStringLiteral("Sumowanie z&wykłe"));
        Sumowaniezwykle1->setObjectName(QStringLiteral("Sumowaniezwykle1"));
        connect(Sumowaniezwykle1, &QAction::triggered, this, [this] { RunHandler([this] { Sumowaniezwykle1Click(); }); });
        SumowanieKategorii = BrowserMenu()->addAction(QStringLiteral("Sumowanie z uwzględnieniem &kategorii i klasyfikacji"));
        SumowanieKategorii->setObjectName(QStringLiteral("SumowanieKategorii"));
        connect(SumowanieKategorii, &QAction::triggered, this, [this] { RunHandler([this] { SumowanieKategoriiClick(); }); });
    }
    Zbudowany = true;
}

void TFZapisRejestrB::SumowanieKategoriiClick()
{
    // The window chooses its mode by the register: the sales by rate, the two-sided registers
    // their VAT due or input, the other purchase registers their input VAT.
    TFZapisyKonfiguracjaSumKK window(this->window());
    window.ShowMe(TAktualnaFirma::KwartalnyVAT != 0 ? QStringLiteral("Sumowanie kwartalne Rejestru VAT")
                                                     : QStringLiteral("Sumowanie miesięczne Rejestru VAT"),
                  IDRejestru, 0);
}

void TFZapisRejestrB::Sumowaniezwykle1Click()
{
    CheckAccess(QStringLiteral("Kp.Fm.Op.RejVAT.Sum"), true, 0);
    // A quarterly VAT payer that does not print its registers by month sums the quarter.
    const bool kwartalnie = TAktualnaFirma::KwartalnyVAT != 0 && TAktualnaFirma::VATDrukujMiesiecznie == 0;
    // Owned by the main window: the list is disabled while a dialog is shown.
    TFZapisyKonfiguracjaSum dialog(window());
    dialog.SumujZapisy(kwartalnie ? QStringLiteral("Sumowanie kwartalne Rejestru VAT")
                                  : QStringLiteral("Sumowanie miesięczne Rejestru VAT"),
                       IDRejestru, false);
}

void TFZapisRejestrB::UstawAktualnyRejestr() const
{
    AktualnyRejestrVAT = TAktualnyRejestrVAT{IDRejestru, WariantVAT7, WariantWSTO, RodzajDokumentu, TrybOdliczenia,
                                             Marza, NazwaRejestru};
}

bool TFZapisRejestrB::czytajRejestr(int id, bool chooser)
{
    // A chooser takes the first of the company's registers that share the register's links.
    const QString sql =
        chooser ? QStringLiteral("select RVD.ID, RVD.NAZWA, RVD.WARIANT_VAT7, RVD.RODZAJ_DOKUMENTU, RVD.PRZENIESIENIE_ZAPISU, "
                                 "RVD.TRYB_ODLICZENIA, RVD.MARZA, RVD.WARIANT_WSTO, RVD.Autorenumeracja, RVD.WARIANT_VAT7_TEKST, "
                                 "RVD.TRYB_NUMERACJI from KP_REJESTR_VAT RVD "
                                 "join KP_REJESTR_VAT RVS on coalesce(RVS.WARIANT_VAT7, 0) = coalesce(RVD.WARIANT_VAT7, 0) "
                                 "and coalesce(RVS.WARIANT_WSTO, 0) = coalesce(RVD.WARIANT_WSTO, 0) and "
                                 "RVS.ID_FIRMY = RVD.ID_FIRMY and RVS.ID = :id order by RVD.ID limit 1")
                : QStringLiteral("select ID, NAZWA, WARIANT_VAT7, RODZAJ_DOKUMENTU, PRZENIESIENIE_ZAPISU, TRYB_ODLICZENIA, "
                                 "MARZA, WARIANT_WSTO, Autorenumeracja, WARIANT_VAT7_TEKST, TRYB_NUMERACJI from KP_REJESTR_VAT "
                                 "where ID = :id");
    if (!DataM || !DataM->EditConnection) throw Exception(QStringLiteral("Brak połączenia z bazą danych"));
    const auto row = DataM->EditConnection->Query(sql, {{QStringLiteral("id"), id}});
    if (!row || row->AtEnd())
        return false;
    IDRejestru = chooser ? id : row->Value(0).toInt();
    NazwaRejestru = row->Value(1).toString().trimmed();
    WariantVAT7 = row->Value(2).toInt();
    RodzajDokumentu = row->Value(3).toInt();
    PrzeniesienieZapisu = row->Value(4).toInt();
    TrybOdliczenia = row->Value(5).toInt();
    Marza = row->Value(6).toInt() != 0;
    WariantWSTO = row->Value(7).toInt();
    Autorenumeracja = row->Value(8).toInt() != 0;
    setWindowTitle(QStringLiteral("Rejestr ") + NazwaRejestru);
    LBig->setText(QStringLiteral("Rejestr ") + NazwaRejestru);
    // The register's information on the title: id, name, link, numbering, renumbering.
    LBig->setToolTip(QStringList{QString::number(IDRejestru), NazwaRejestru, row->Value(9).toString().trimmed(),
                                 row->Value(10).toInt() == 1 ? QStringLiteral("miesięczna/kwartalna") : QStringLiteral("roczna"),
                                 Autorenumeracja ? QStringLiteral("Numeruj") : QStringLiteral("Nie numeruj")}
                         .join(u'\n'));
    return true;
}

void TFZapisRejestrB::dodajKolumny()
{
    const bool sales = WariantVAT7 == 1;
    const bool purchase = WariantVAT7 == 2 || WariantVAT7 == 3;
    const bool bothSides = WariantVAT7 == 4 || WariantVAT7 == 5;
    // The current-year view: the tax point (with the document date for an entry without one), the
    // month of deduction (likewise), the tax point alone, or the month of deduction alone.
    if (sales) {
        YearColumn = QStringLiteral("data_naliczenia_vat");
        YearFallbackColumn = QStringLiteral("data_wystawienia_faktury");
        BRokFiltruj->setToolTip(QStringLiteral("Pokaż tylko aktualny rok (Data powstania obowiązku podatkowego lub data "
                                               "wystawienia faktury, gdy miesiąc odliczenia nie jest określony)  <F9>"));
    } else if (purchase) {
        YearColumn = QStringLiteral("miesiac_odliczenia_vat");
        YearFallbackColumn = QStringLiteral("data_wystawienia_faktury");
        BRokFiltruj->setToolTip(QStringLiteral("Pokaż tylko aktualny rok (Data odliczenia VAT lub data wystawienia faktury, "
                                               "gdy miesiąc odliczenia nie jest określony)  <F9>"));
    } else if (bothSides) {
        YearColumn = QStringLiteral("data_naliczenia_vat");
        BRokFiltruj->setToolTip(QStringLiteral("Pokaż tylko aktualny rok (Data powstania obowiązku podatkowego)  <F9>"));
    } else {
        YearColumn = QStringLiteral("miesiac_odliczenia_vat");
        BRokFiltruj->setToolTip(QStringLiteral("Pokaż tylko aktualny rok (Data odliczenia VAT)  <F9>"));
    }
    BRokFiltruj->show();
    const bool toLedger = sales && !TrybWyboru;
    BDoKsiegi->setVisible(toLedger);
    shortcutOf(this, BDoKsiegi)->setVisible(toLedger);
    if (TAktualnaFirma::IdRodzaju == 2 || TAktualnaFirma::IdRodzaju == 3) {
        BDoKsiegi->setText(QStringLiteral("Do Ewidencji"));
        shortcutOf(this, BDoKsiegi)->setText(QStringLiteral("Ctrl+E"));
    }
    // An OSS/IOSS register (no VAT-7 link) has its view of the period too.
    const bool currentPeriod = WariantWSTO > 0 || (!(purchase && MiesiacAktualny.Rok < 2013) && WariantVAT7 != 0);
    BKasowy->setVisible(currentPeriod);
    shortcutOf(this, BKasowy)->setVisible(currentPeriod);
    btOperacje->setVisible(TAktualnyUzytkownik::OperacjeBezposrednie);
    shortcutOf(this, btOperacje)->setVisible(TAktualnyUzytkownik::OperacjeBezposrednie);

    const bool wsto = WariantVAT7 == 0 && WariantWSTO > 0;
    BrowseDataSet->SqlSource = QString::fromLatin1(!wsto ? ListColumns : WariantWSTO == 1 ? ListColumnsIOSS : ListColumnsOSS);
    BrowseDataSet->SqlOrder = QStringLiteral("nr_dokumentu");
    BrowseDataSet->SqlMainID = QStringLiteral("id");
    if (!TrybWyboru) {
        BrowseDataSet->SqlMainFilter = QStringLiteral("ID_FIRMY_ABS = :firma and ID_REJESTRU_VAT = :rejestr");
        BrowseDataSet->SetParam(QStringLiteral("firma"), TAktualnaFirma::ID);
        BrowseDataSet->SetParam(QStringLiteral("rejestr"), IDRejestru);
    } else {
        // The primary documents of a correction: the company's earlier entries of the contractor
        // in any register of the same link, never the entry being edited.
        BrowseDataSet->SqlMainFilter = QStringLiteral(
            "ID_FIRMY_ABS = :firma and DATA_ZAPISU <= :doDnia and KONTRAHENT_NIP = :nip and ID <> :biezacy and "
            "ID_REJESTRU_VAT in (select R.ID from KP_REJESTR_VAT R where R.ID_FIRMY = :firmaRejestru and ") +
            (WariantVAT7 == 0 && WariantWSTO >= 1
                 ? QStringLiteral("R.WARIANT_WSTO = (select S.WARIANT_WSTO from KP_REJESTR_VAT S where S.ID = :rejestr))")
                 : QStringLiteral("R.WARIANT_VAT7 = (select S.WARIANT_VAT7 from KP_REJESTR_VAT S where S.ID = :rejestr))"));
        const QVariant day = GetParameter(QStringLiteral("DataDokumentuKorygujacego"));
        BrowseDataSet->SetParam(QStringLiteral("firma"), TAktualnaFirma::ID);
        BrowseDataSet->SetParam(QStringLiteral("doDnia"), day.toDate().toString(Qt::ISODate));
        BrowseDataSet->SetParam(QStringLiteral("nip"), GetParameter(QStringLiteral("NIPKontrahenta")).toString());
        BrowseDataSet->SetParam(QStringLiteral("biezacy"), GetParameter(QStringLiteral("IDBiezacegoZapisu")).toInt());
        BrowseDataSet->SetParam(QStringLiteral("firmaRejestru"), TAktualnaFirma::ID);
        BrowseDataSet->SetParam(QStringLiteral("rejestr"), IDRejestru);
        // A caller that narrows the choice further (the source of an art. 89a correction).
        TWarunekWyboruZapisu::NalozNaListe(GetParameter(QStringLiteral("ParametrWyboruZapisu")), *BrowseDataSet);
        for (QPushButton* b : {BInsert, BUpdate, BDel, BDrukuj, BSumowanie, BDoKsiegi, BRozlicz, BKasowy, BKlasyfikacje,
                               BDrukujBufor, btOperacje, BHistoria})
            b->setEnabled(false);
        BSelect->setEnabled(true);
        // Rows appearing do not give the edit buttons back.
        SetReadOnly();
    }

    using K = dormo::db::ColumnKind;
    const auto col = columnAdder(DBGrid);
    if (wsto) {
        dodajKolumnyWSTO();
        return;
    }
    if (bothSides)
        col("NRY_ZAPISU_REJESTRU", "Numer zapisu", 80);
    else
        col("nr_zapisu_rejestru", "Numer zapisu", 80, K::Integer);
    col("nr_dokumentu", "Dokument", 120);
    if (sales) col("data_naliczenia_vat", "Data powstania obowiązku", 90, K::Date);
    col("data_wystawienia_faktury", "Data dokumentu", 90, K::Date);
    if (bothSides) col("data_naliczenia_vat", "Data powstania obowiązku", 90, K::Date);
    if (!sales) col("data_odbioru_faktury", "Data odbioru dokumentu", 90, K::Date);
    // The ledger column is no figure to read: the list marks the entries that have one.
    col("kolumna", "R", 10, K::Boolean);
    DBGrid->SetColumnHint(QStringLiteral("kolumna"), QStringLiteral("Zapis ręczny"));
    col("kontrahent_nazwa", "Kontrahent", 160);
    col("wartosc_netto", "Netto", 100, K::Number);
    col("wartosc", "Wartość", 100, K::Number);
    col("pozostalo", "Pozostało", 100, K::Number);
    col("data_platnosci", "Data płatności", 90, K::Date);
    col("Nie_rozliczaj", "N", 20, K::Boolean);
    col("uwagi", "Uwagi", 150);
    if (sales && Marza) {
        col("MarzaZakup", "Zakup brutto", 100, K::Number);
        col("MarzaSprzedaz", "Sprzedaz brutto", 100, K::Number);
    }
    if (purchase) col("MIESIAC_ODLICZENIA_VAT", "M-c odliczenia VAT", 90, K::Date);
    static const char* const rates[][2] = {
        {"V23", "V 23%"}, {"N23", "N 23%"}, {"V22", "V 22%"}, {"N22", "N 22%"}, {"V12", "V 12%"}, {"N12", "N 12%"},
        {"V8", "V 8%"},   {"N8", "N 8%"},   {"V7", "V 7%"},   {"N7", "N 7%"},   {"V65", "V 6.5%"}, {"N65", "N 6.5%"},
        {"V5n", "V 5%"},  {"N5n", "N 5%"},  {"V4", "V 4%"},   {"N4", "N 4%"},   {"V3", "V 3%"},  {"N3", "N 3%"},
        {"N0", "N 0%"},   {"N0E", "0 Exp"}, {"NZW", "ZW"},    {"NNP", "NP"}};
    for (const auto& r : rates)
        col(r[0], r[1], 80, K::Number);
    if (sales) col("NDK", "OO", 80, K::Number);
    col("CzyNota", "Noty kor.", 10, K::Boolean);
    col("ID_FIRMY", "Bufor", 40);
    col("NIP_VAT", "Nr IP", 100);
    ShowBareTaxNumbers(DBGrid, QStringLiteral("NIP_VAT"));
    col("NR_ZAPISU_KSIEGI", "Nr w księdze [m-c]", 60, K::Integer);
    col("SYM_WALUTY", "Waluta dokumentu", 50);
    col("WARTOSC_WAL", "Wartość WAL", 100, K::Number);
    col("RODZAJ_TRANSAKCJI_HANDLOWEJ", "Rodz.trans.handl.", 100);
    col("ZWERYF_RODZ_TRANS_HAND", "Zweryf.rodz.trans.handl.", 20, K::Boolean);
    col("KONTRAHENT_KOD_KRAJU", "Kod kraju", 40);
    col("PrzedmiotOpodatkowania", "Przedmiot opod.", 100);
    kolumnyKSeF(DBGrid);
    if (!bothSides) col("RodzajOdliczenia", "Rodzaj odliczenia", 120);
}

void TFZapisRejestrB::dodajKolumnyWSTO()
{
    // The current-year view by the tax point (the document date where there is none); no
    // posting to the ledger, no per-rate sums.
    YearColumn = QStringLiteral("data_naliczenia_vat");
    YearFallbackColumn = QStringLiteral("data_wystawienia_faktury");
    BRokFiltruj->setToolTip(QStringLiteral("Pokaż tylko aktualny rok (Data powstania obowiązku podatkowego  <F9>"));
    BDoKsiegi->hide();
    shortcutOf(this, BDoKsiegi)->hide();
    BShowSum->hide();
    BSumowanie->hide();
    shortcutOf(this, BSumowanie)->hide();
    // The strip sums the sales by member state, rate and currency.
    PPeep->TrybUE = quint8(WariantWSTO);

    using K = dormo::db::ColumnKind;
    const auto col = columnAdder(DBGrid);
    col("nr_zapisu_rejestru", "Numer zapisu", 80);
    col("nr_dokumentu", "Nr dokumentu", 120);
    col("data_naliczenia_vat", "Data powstania obowiązku", 90, K::Date);
    col("data_wystawienia_faktury", "Data dokumentu", 90, K::Date);
    col("data_platnosci", "Data płatności", 90, K::Date);
    col("kontrahent_nazwa", "Kontrahent", 160);
    col("KRAJ_KONSUMPCJI", "Kraj konsumpcji", 60);
    col("sym_waluty", "Kod waluty", 50);
    col("wartosc_netto_wal", "Netto", 100, K::Number);
    col("STAWKA", "Stawka", 60, K::Number);
    col("wartosc_vat_wal", "VAT", 100, K::Number);
    col("wartosc_brutto_wal", "Brutto", 100, K::Number);
    col("Uwagi", "Uwagi", 150);
    col("ID_FIRMY", "Bufor", 40);
    col("KOREKTA", "Korekta", 20, K::Boolean);
    col("KRAJ_ROZP_WYS", "Kraj rozp. wysyłki", 60);
    if (WariantWSTO != 2)
        return;
    col("TYP_OSS_TXT", "Typ OSS", 50);
    kolumnyKSeF(DBGrid);
}

void TFZapisRejestrB::dodajFiltry()
{
    // The register's filter tree, in the order users find it; expressions in portable SQL, every
    // value bound by its component.
    if (WariantVAT7 == 0 && WariantWSTO > 0) {
        dodajFiltryWSTO();
        return;
    }
    const auto add = [this](TFilterComponent* component) { FilterComponents.append(component); };
    const auto flag = [&add, this](const char* column, const char* caption, int id) {
        add(new TFCBool(this, QString::fromLatin1(column), QString::fromUtf8(caption), id));
    };
    const auto text = [&add, this](const char* column, const char* caption, int id) {
        add(new TFCText(this, QString::fromLatin1(column), QString::fromUtf8(caption), id));
    };
    const auto periods = [&add, this](const char* column, const char* caption, int id) {
        auto* component = new TFCOkresy(this, QString::fromLatin1(column), QString::fromUtf8(caption), id);
        component->ListKind = Kind;
        add(component);
    };
    // By the tax point where the register is one of VAT due, by the deduction otherwise.
    const bool due = WariantVAT7 == 1 || WariantVAT7 == 4 || WariantVAT7 == 5;
    if (due) {
        periods("data_naliczenia_vat", "Okresy (Data pow. ob. podatkowego)", 150);
        add(new TFCDataNaliczeniaVAT(this));
    } else {
        add(new TFCMiesiacOdliczeniaVAT(this));
    }
    if (WariantVAT7 != 1) {
        add(new TFCZapisOdliczenieVAT(this));
        add(new TFCJakiSamochod(this));
    }
    if (!due) add(new TFCZapisMiesiacOdliczeniaVAT(this));
    add(new TFCZapisKontrahent(this, Kind));
    add(new TFCZapisKlasyfikacja(this));
    periods("data_wystawienia_faktury", "Okresy (Data dokumentu)", 105);
    flag("(case when ID_FIRMY < 0 then 1 else 0 end)", "W buforze", 704);
    flag("(case when coalesce(ID_SAMOCHODU, 0) <> 0 then 1 else 0 end)", "Dot. samochodu", 717);
    add(new TFCZapisKwota(this));
    add(new TFCNieLiczVAT(this));
    text("nr_dokumentu", "Numer dokumentu", 107);
    text("NR_DOKUMENTU_PIERWOTNEGO", "Numer dok. pierwotnego", 119);
    add(new TFCData(this, QStringLiteral("data_zapisu"), QStringLiteral("Data zapisu"), 108));
    add(new TFCRozliczenie(this));
    if (WariantVAT7 == 1 || WariantVAT7 == 5) {
        add(new TFCZapisTypVAT(this, 0));
        flag("Fiskalny", "Paragon", 118);
        add(new TFCFakturaDoParagonu(this));
        flag("coalesce(Art17bVAT, 0)", "Art 17b", 793);
    }
    flag("Trojstronna", "Trans. trójstronna", 114);
    flag("MP", "Dokument kasowy VAT", 719);
    flag("Uslugi", "Usługi świadczone PT", 124);
    text("Uwagi", "Uwagi do dokumentów", 116);
    flag("Korekta", "Korekta", 117);
    flag("CzyNota", "Z notą korygującą", 123);
    add(new TFCWaluta(this, QStringLiteral("SYM_WALUTY")));
    add(new TFCRodzTransHandl(this, QStringLiteral("RODZAJ_TRANSAKCJI_HANDLOWEJ")));
    flag("ZWERYF_RODZ_TRANS_HAND", "Zweryf.rodz.trans.handl.", 732);
    add(new TFCKodKraju(this));
    add(new TFCStawkaVAT(this));
    flag("(case when coalesce(IDVAT150, 0) <> 0 then 1 else 0 end)", "Korekta z art 89a i b", 735);
    DodajFiltryKSeF(this, Kind, FilterComponents);
    flag("(case when coalesce(KSEF_ID, '') = '' then 0 else 1 end)", "KsEF: numer", 794);
}

void TFZapisRejestrB::dodajFiltryWSTO()
{
    // The list's rows are the entries themselves: every component reads their own columns. The
    // dispatch country is offered once, by its list of countries (a stored filter names its
    // component by id, and the free text would share the id).
    const auto add = [this](TFilterComponent* component) { FilterComponents.append(component); };
    const auto periods = [this](const char* column, const char* caption, int id) {
        auto* component = new TFCOkresy(this, QString::fromLatin1(column), QString::fromUtf8(caption), id);
        component->ListKind = Kind;
        FilterComponents.append(component);
    };
    periods("data_naliczenia_vat", "Okresy (Data pow. ob. podatkowego)", 150);
    add(new TFCDataNaliczeniaVAT(this));
    add(new TFCZapisKontrahent(this, Kind));
    add(new TFCZapisKlasyfikacja(this));
    periods("data_wystawienia_faktury", "Okresy (Data dokumentu)", 105);
    add(new TFCBool(this, QStringLiteral("(case when ID_FIRMY < 0 then 1 else 0 end)"), QStringLiteral("W buforze"), 704));
    add(new TFCText(this, QStringLiteral("nr_dokumentu"), QStringLiteral("Numer dokumentu"), 107));
    add(new TFCText(this, QStringLiteral("NR_DOKUMENTU_PIERWOTNEGO"), QStringLiteral("Numer dok. pierwotnego"), 119));
    add(new TFCData(this, QStringLiteral("data_zapisu"), QStringLiteral("Data zapisu"), 108));
    add(new TFCRozliczenie(this));
    add(new TFCBool(this, QStringLiteral("Korekta"), QStringLiteral("Korekta"), 117));
    add(new TFCWaluta(this, QStringLiteral("SYM_WALUTY")));
    add(new TFCKodKraju(this));
    add(new TFCKrajKonsumpcji(this));
    add(new TFCKrajRozpWysylki(this));
    add(new TFCStawkaVAT_UE(this));
    add(new TFCStawkaVAT_UE_Used(this));
    if (WariantWSTO == 2)
        add(new TFCTypOSS(this));
}

void TFZapisRejestrB::DBGridDrawCell(TWFDBGrid& grid, int column, QString& text, const QRect& rect, QPainter& canvas)
{
    if (!DataM || column < 0 || column >= grid.Columns().size())
        return;
    // A buffer entry carries the company's id negated: its picture, and nothing for the others.
    if (grid.Columns()[column].FieldName == BufferColumn)
        DataM->DrawGridIcon(grid, column, text, rect, canvas, column, 30,
                            QStringLiteral("-") + QString::number(TAktualnaFirma::ID), true);
}

std::optional<std::pair<qint64, qint64>> TFZapisRejestrB::Sumy()
{
    // One aggregate over the rows of the list itself (its statement, filters and bound values),
    // in grosze so no binary fraction decides a cent.
    QVariantMap params = BrowseDataSet->Params();
    const QString sql =
        QStringLiteral("select cast(coalesce(sum(cast(round(s.wartosc_netto * 100) as bigint)), 0) as bigint), "
                       "cast(coalesce(sum(cast(round(s.wartosc_vat * 100) as bigint)), 0) as bigint) from (") +
        BrowseDataSet->ViewSql(params) + QStringLiteral(") s");
    if (!BrowseDataSet->Connection()) throw Exception(QStringLiteral("Lista zapisów nie ma połączenia z bazą danych."));
    const auto row = BrowseDataSet->Connection()->Query(sql, params);
    if (!row || row->AtEnd()) return std::nullopt;
    return std::make_pair(row->Value(0).toLongLong(), row->Value(1).toLongLong());
}

void TFZapisRejestrB::DBGridReload()
{
    OdswiezLicznikBufora();
    if (PSum->isHidden())
        return;
    for (QLineEdit* field : {LSumNetto, LSumVAT, LSumBrutto})
        field->clear();
    // A failure is raised to the handler, which shows it; the fields stay empty rather than
    // showing a total that is not one.
    const auto sums = Sumy();
    if (!sums) return;
    const auto shown = [](qint64 grosze) { return FormatNumber(double(grosze) / 100.0, QString::fromLatin1(AmountFormat)); };
    LSumNetto->setText(shown(sums->first));
    LSumVAT->setText(shown(sums->second));
    LSumBrutto->setText(shown(sums->first + sums->second));
}

void TFZapisRejestrB::BShowSumClick()
{
    PSum->setVisible(BShowSum->isChecked());
    if (BShowSum->isChecked())
        DBGridReload();
}

void TFZapisRejestrB::OdswiezLicznikBufora()
{
    const int year = MiesiacAktualny.Rok;
    const int month = MiesiacAktualny.Miesiac;
    if (year <= 0 || month < 1 || month > 12 || !Zbudowany)
        return;
    QDate from(year, month, 1);
    QDate to = from.addMonths(1).addDays(-1);
    if (TAktualnaFirma::KwartalnyVAT) {
        from = QDate(year, ((month - 1) / 3) * 3 + 1, 1);
        to = from.addMonths(3).addDays(-1);
    }
    const bool taxPoint = WariantVAT7 == 1 || WariantVAT7 == 4 || WariantVAT7 == 5;
    IleWBuforze->Odswiez(taxPoint ? TFIleWBuforzeFr::TKolumnaDaty::DataNaliczeniaVAT
                                  : TFIleWBuforzeFr::TKolumnaDaty::MiesiacOdliczeniaVAT,
                         IDRejestru, from, to);
}

void TFZapisRejestrB::CurrentMonthChanged()
{
    RefreshBrowser();
    OdswiezLicznikBufora();
}

QString TFZapisRejestrB::SekcjaUkladu() const
{
    return QStringLiteral("BROW_POS KP_RV ") + QString::number(IDRejestru);
}

void TFZapisRejestrB::FormShow()
{
    TFBrowserTree::FormShow();
    if (!Zbudowany || m_layoutRead || !DataM)
        return;
    m_layoutRead = true;
    // The panes and F9 as this register's list was left; a register never closed starts with
    // them off.
    const QString section = SekcjaUkladu();
    const bool year = DataM->ReadIni(section, QStringLiteral("BRokFiltrujRV"), QStringLiteral("0")).toInt() == 1;
    BRokFiltruj->setChecked(year);
    const bool sum = DataM->ReadIni(section, QStringLiteral("SumButton"), QStringLiteral("0")) == u"1";
    BShowSum->setChecked(sum);
    PSum->setVisible(sum);
    BPeep->setChecked(DataM->ReadIni(section, QStringLiteral("PeepButton"), QStringLiteral("0")) == u"1");
    BPeepClick();
    BCategory->setChecked(DataM->ReadIni(section, QStringLiteral("CategoryButton"), QStringLiteral("0")) == u"1");
    BCategoryClick();
    FrWlasciwosciObiektu->SetCategoryState(DataM->ReadIni(section, QStringLiteral("ExpandedState"), QStringLiteral("0")));
    BWlasciwosciObiektu->setChecked(DataM->ReadIni(section, QStringLiteral("BWlasciwosciObiektu"), QStringLiteral("0")) == u"1");
    BWlasciwosciObiektuClick();
    if (Wyksiegowania) {
        Wyksiegowania->Read(section, MiesiacAktualny.Rok, TLumira::MaxYear24dPDOF, TAktualnaFirma::Miesiac24dPDOF.Date());
        Wyksiegowania->Layout();
    }
    BRokFiltrujClick();
}

void TFZapisRejestrB::closeEvent(QCloseEvent* event)
{
    TFBrowserTree::closeEvent(event);
    if (!event->isAccepted() || !Zbudowany || !m_layoutRead || !DataM)
        return;
    const QString section = SekcjaUkladu();
    const auto flag = [](bool down) { return down ? QStringLiteral("1") : QStringLiteral("0"); };
    DataM->WriteIni(section, QStringLiteral("SumButton"), flag(BShowSum->isChecked()));
    DataM->WriteIni(section, QStringLiteral("BRokFiltrujRV"), flag(BRokFiltruj->isChecked()));
    DataM->WriteIni(section, QStringLiteral("PeepButton"), flag(BPeep->isChecked()));
    DataM->WriteIni(section, QStringLiteral("BWlasciwosciObiektu"), flag(BWlasciwosciObiektu->isChecked()));
    DataM->WriteIni(section, QStringLiteral("CategoryButton"), flag(BCategory->isChecked()));
    DataM->WriteIni(section, QStringLiteral("ExpandedState"), FrWlasciwosciObiektu->GetCategoryState());
    if (Wyksiegowania)
        Wyksiegowania->Write(section, MiesiacAktualny.Rok);
}

void TFZapisRejestrB::PrepareBrowse(const QStringList* ids)
{
    if (Zbudowany)
        TFBrowserTree::PrepareBrowse(ids);
}

void TFZapisRejestrB::ShowBrowser()
{
    if (!Zbudowany) {
        hide();
        deleteLater();
        return;
    }
    TFBrowserTree::ShowBrowser();
}

QString TFZapisRejestrB::SelectRecord(const QString& initialKey, TADOCommand* command, QStringList* marked,
                                      bool inTransaction)
{
    if (!Zbudowany)
        return {};
    return TFBrowserTree::SelectRecord(initialKey, command, marked, inTransaction);
}

void RegisterVatRegisterEntries()
{
    RegisterBrowser({TFZapisRejestrB::Kind}, [](QWidget* owner, int) -> TBrowserProtocol* { return new TFZapisRejestrB(owner); });
}

#include "moc_ZapisRejestrB.cpp"

#include "dormo/ledger/ZapisKPVat.h"
#include "dormo/ledger/ZapisKPVatBusy.h"

#include <utility>

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "database/procedures/LedgerTemplates.h"
#include "dormo/vatentry/KSeFEdycja.h"
#include "dormo/vatentry/VatDatePicker.h"
#include "dormo/vatregisters/VatLineRules.h"
#include "dormo/bookkeeping/LedgerTemplate.h"
#include "dormo/contractors/FrKontrahent.h"
#include "dormo/core/Data.h"
#include "dormo/core/EditForms.h"
#include "dormo/core/Globals.h"
#include "dormo/core/UserPreferences.h"
#include "dormo/core/WindowRegistry.h"
#include "dormo/currencies/KursWalutyZDataEdycja.h"
#include "dormo/currencies/KwotaWWalucie.h"
#include "dormo/currencies/WyborWaluty.h"
#include "dormo/events/KlasyfikacjeFr.h"
#include "dormo/finance/ListaDokumentowRozliczajacych.h"
#include "dormo/finance/ListaTerminPlatnosci.h"
#include "dormo/finance/WyborKwotyIJejRodzaju.h"
#include "dormo/finance/WyborRozliczenia.h"
#include "dormo/framework/EditFormRunner.h"
#include "dormo/framework/FrHistoriaDokumentu.h"
#include "dormo/framework/MonthYearCombo.h"
#include "dormo/framework/PageView.h"
#include "dormo/framework/TaskDialog.h"
#include "dormo/ledger/ListaKluczWartosc.h"
#include "dormo/vatcodes/UstalRodzTransHandl.h"
#include "dormo/vatentry/LinieVAT.h"
#include "dormo/vatentry/WyborKwotGlownych.h"
#include "dormo/vatentry/WyborMPP.h"
#include "dormo/vatentry/WyborTypuVATIOpcji.h"
#include "dormo/vatentry/WyborVATMarza.h"
#include "dormo/vatrates/FrPodsumowaniaStawek.h"
#include "dormo/vatrates/StawkiVATPL.h"
#include "dormo/vatregisters/LiniaVATNetto.h"
#include "dormo/vatregisters/LiniaVATSuma.h"
#include "platform/base/MsgBox.h"
#include "platform/db/ADOCommand.h"
#include "platform/editpack/PBNumEdit.h"
#include "platform/vcl/Exception.h"

const QString TFZapisKPVat::WieleStawek = QStringLiteral("Wiele stawek");

namespace {

QPointer<TFZapisKPVat> FZapisKPVat;

template <class W> W* named(W* widget, const char* name)
{
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

QDateEdit* datePicker(QWidget* parent, const char* name, QDateEdit* picker = nullptr)
{
    picker = named(picker ? picker : new QDateEdit(parent), name);
    picker->setCalendarPopup(true);
    picker->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    // The day before the first day of the program's dates stands for "no date".
    picker->setMinimumDate(QDate(1899, 12, 29));
    return picker;
}


QToolButton* infoButton(QWidget* parent, const char* name)
{
    auto* button = named(new QToolButton(parent), name);
    button->setText(QStringLiteral("?"));
    return button;
}

TPBNumEdit* amountEdit(QWidget* parent, const char* name)
{
    auto* edit = named(new TPBNumEdit(parent), name);
    edit->SetDecimals(2);
    return edit;
}

// The columns of the year's ledger template, in their order: the base column number each one
// books into (the number an entry stores) and the column's text in that year's numbering.
QList<std::pair<int, QString>> inYearColumns(int year)
{
    QList<std::pair<int, QString>> columns;
    const int version = WersjaWzoruKPiR(year);
    for (const auto& c : dormo::database::LedgerTemplateColumns())
        if (c.version == version)
            columns.append({c.base, QStringLiteral("%1 - %2").arg(c.inYear).arg(QString::fromUtf8(c.description))});
    return columns;
}

// The text of a base column among the year's columns; empty when the year's template lacks it.
QString inYearColumnText(int base, const QList<std::pair<int, QString>>& columns)
{
    for (const auto& [column, text] : columns)
        if (column == base)
            return text;
    return {};
}

} // namespace

TFZapisKPVat::TFZapisKPVat(QWidget* owner)
    : TFFormatkaEdit(owner)
{
    setObjectName(QStringLiteral("FZapisKPVat"));
    setWindowTitle(QStringLiteral("Dodawanie nowego zapisu"));
    // The one entry form is hidden after each use and shown again for the next entry.
    ReleaseAfterRun = false;
    DocumentKind = Kind;

    auto* layout = new QVBoxLayout(Client);
    layout->setContentsMargins(0, 0, 0, 0);
    Zakladki = named(new QTabWidget(Client), "Zakladki");
    layout->addWidget(Zakladki);
    auto page = [this](const char* name) { return named(new QWidget(Zakladki), name); };
    TabPodstawowe = page("TabPodstawowe");
    tsZaliczka = page("tsZaliczka");
    TabVAT = page("TabVAT");
    TabRejestrVAT = page("TabRejestrVAT");
    TabPozycjeVAT = page("TabPozycjeVAT");
    TabKolumny = page("TabKolumny");
    TabInne = page("TabInne");
    TabKlasyfikacje = page("TabKlasyfikacje");
    TabPlatnosci = page("TabPlatnosci");
    TabHistoria = page("TabHistoria");
    TabUkryte = page("TabUkryte");
    TabListaKluczWartosc = page("TabListaKluczWartosc");
    Zakladki->addTab(TabPodstawowe, QStringLiteral("&1) Podstawowe"));
    Zakladki->addTab(tsZaliczka, QStringLiteral("&2) Lista powiązanych zaliczek"));
    Zakladki->addTab(TabVAT, QStringLiteral("&3) Kwoty w VAT"));
    Zakladki->addTab(TabRejestrVAT, QStringLiteral("&4) Rejestr VAT"));
    Zakladki->addTab(TabPozycjeVAT, QStringLiteral("&5) Pozycje VAT"));
    Zakladki->addTab(TabKolumny, QStringLiteral("&6) Kolumny"));
    Zakladki->addTab(TabInne, QStringLiteral("&7) Inne"));
    Zakladki->addTab(TabKlasyfikacje, QStringLiteral("&8) Klasyfikacje"));
    Zakladki->addTab(TabPlatnosci, QStringLiteral("&9) Płatności"));
    Zakladki->addTab(TabHistoria, QStringLiteral("10) &Historia zapisu"));
    Zakladki->addTab(TabUkryte, QString());
    Zakladki->addTab(TabListaKluczWartosc, QStringLiteral("11) Dodatkowy opis"));
    Zakladki->setTabVisible(Zakladki->indexOf(TabUkryte), false);

    buildBasicTab();
    buildRegisterTab();
    buildOtherTabs();
    connectHandlers();
    connectPartyHandlers();

    // Amounts follow the rates: VAT amounts the VAT rate, the others the income-tax rate.
    KursyWalut->KursVAT->AttachVatLineFull(KwotaGlowna->VAT);
    KursyWalut->KursVAT->AttachAmount(KwotaGlowna->Inna);
    KursyWalut->KursVAT->AttachVatLineFull(KwotaGlowna->WSTO);
    KursyWalut->KursVAT->AttachVatLineSum(LinieVAT->Suma);
    KursyWalut->KursVAT->AttachAmount(KwotaDoKsiegiEdit);
    for (TKwotaWWalucie* amount : {ZaliczkaEdit, KwotaGlowna->BezVAT, KwotaRozrachunku->Kwota, EKwotaZalezne,
                                   EKwotaRozrachunkow})
        KursyWalut->KursPIT->AttachAmount(amount);
    KursyWalut->KursPIT->AttachVatMargin(VATMarza);

    // Construction as the long-lived form starts: the advances tab hidden, the history shown.
    Zakladki->setTabVisible(Zakladki->indexOf(tsZaliczka), false);
    Zakladki->setTabVisible(Zakladki->indexOf(TabHistoria), true);
    RozliczenieZLista->setEnabled(false);
    RozliczenieZLista->Dokumenty->setEnabled(true);
    FrKontrahent->TransactionCodeFrame = nullptr;
    // The first tab scrolls up and down only: the form is as wide as its widest row of controls.
    sbKwoty->setMinimumWidth(ScrolledContentMinimumWidth(*sbKwoty));
    // The other pages scroll too, so the form and its F10 and Esc fit a laptop's screen.
    ScrollTabPages(*Zakladki);
    resize(900, 680);
}

TFZapisKPVat::~TFZapisKPVat() = default;

void TFZapisKPVat::buildBasicTab()
{
    auto* outer = new QVBoxLayout(TabPodstawowe);
    sbKwoty = named(new QScrollArea(TabPodstawowe), "sbKwoty");
    sbKwoty->setWidgetResizable(true);
    outer->addWidget(sbKwoty);
    auto* body = new QWidget(sbKwoty);
    sbKwoty->setWidget(body);
    auto* grid = new QGridLayout(body);
    int row = 0;

    LDataKsiegowania = named(new QLabel(QStringLiteral("Data zapisu"), body), "LDataKsiegowania");
    EDataKsiegowania = datePicker(body, "EDataKsiegowania");
    BInfoDataKsiegowania = infoButton(body, "BInfoDataKsiegowania");
    Label4 = named(new QLabel(QStringLiteral("Data uzyskania przychodu"), body), "Label4");
    EDataUzyskaniaPrzychodu = datePicker(body, "EDataUzyskaniaPrzychodu");
    grid->addWidget(LDataKsiegowania, row, 0);
    grid->addWidget(EDataKsiegowania, row, 1);
    grid->addWidget(BInfoDataKsiegowania, row, 2);
    grid->addWidget(Label4, row, 3);
    grid->addWidget(EDataUzyskaniaPrzychodu, row++, 4);

    LNumer = named(new QLabel(QStringLiteral("Nr w KPiR"), body), "LNumer");
    ENumer = named(new QLineEdit(body), "ENumer");
    LNumerDowodu = named(new QLabel(QStringLiteral("Nr dowodu"), body), "LNumerDowodu");
    ENumerDowodu = FormLineEdit(body, "ENumerDowodu", 50);
    grid->addWidget(LNumerDowodu, row, 0);
    grid->addWidget(ENumerDowodu, row, 1, 1, 2);
    grid->addWidget(LNumer, row, 3);
    grid->addWidget(ENumer, row++, 4);

    GZdarzenie = named(new QGroupBox(QStringLiteral("  Dane opisowe   "), body), "GZdarzenie");
    auto* eventRow = new QGridLayout(GZdarzenie);
    EOpis = FormLineEdit(GZdarzenie, "EOpis", 255);
    BZdarzenie = named(new QPushButton(QStringLiteral("Wybierz"), GZdarzenie), "BZdarzenie");
    BInfoZdarzenie = infoButton(GZdarzenie, "BInfoZdarzenie");
    eventRow->addWidget(new QLabel(QStringLiteral("Opis zdarzenia"), GZdarzenie), 0, 0);
    eventRow->addWidget(EOpis, 0, 1);
    eventRow->addWidget(BZdarzenie, 0, 2);
    eventRow->addWidget(BInfoZdarzenie, 0, 3);
    grid->addWidget(GZdarzenie, row++, 0, 1, 5);

    LKolumna = named(new QLabel(QStringLiteral("Kolumna księgi"), body), "LKolumna");
    CKolumna = named(new QComboBox(body), "CKolumna");
    BInfoKsiega = infoButton(body, "BInfoKsiega");
    BInfoRyczalt = infoButton(body, "BInfoRyczalt");
    grid->addWidget(LKolumna, row, 0);
    grid->addWidget(CKolumna, row, 1, 1, 2);
    grid->addWidget(BInfoKsiega, row, 3);
    grid->addWidget(BInfoRyczalt, row++, 4);
    EOpisBadRozw = FormLineEdit(body, "EOpisBadRozw", 255);
    cbBRParagrafy = named(new QComboBox(body), "cbBRParagrafy");
    grid->addWidget(EOpisBadRozw, row, 1, 1, 2);
    grid->addWidget(cbBRParagrafy, row++, 3, 1, 2);
    // The research description belongs to column 17 only; the column's handler shows it.
    EOpisBadRozw->hide();
    cbBRParagrafy->hide();

    cbZaliczka = named(new QCheckBox(QStringLiteral("Zaliczka"), body), "cbZaliczka");
    cbKoncowa = named(new QCheckBox(QStringLiteral("Faktura końcowa do zaliczek"), body), "cbKoncowa");
    grid->addWidget(cbZaliczka, row, 0, 1, 2);
    grid->addWidget(cbKoncowa, row++, 2, 1, 3);

    FrKontrahent = named(new TFrKontrahent(body), "FrKontrahent");
    grid->addWidget(FrKontrahent, row++, 0, 1, 5);

    TypVAT = named(new TWyborTypuVATIOpcji(body), "TypVAT");
    // The frames place their controls themselves: the grid gives them the room they take.
    TypVAT->setMinimumHeight(80);
    KwotaGlowna = named(new TWyborKwotGlownych(body), "KwotaGlowna");
    KwotaGlowna->setMinimumHeight(150);
    VATMarza = named(new TWyborVATMarza(body), "VATMarza");
    VATMarza->setMinimumHeight(100);
    grid->addWidget(TypVAT, row++, 0, 1, 5);
    grid->addWidget(KwotaGlowna, row++, 0, 1, 5);
    grid->addWidget(VATMarza, row++, 0, 1, 5);

    Rozliczenie = named(new TWyborRozliczenia(body), "Rozliczenie");
    KursyWalut = named(new TWyborKursowWalutDlaPodatkow(body), "KursyWalut");
    grid->addWidget(Rozliczenie, row, 0, 1, 3);
    grid->addWidget(KursyWalut, row++, 3, 1, 2);
    KwotaRozrachunku = named(new TWyborKwotyIJejRodzajuNBIN(body), "KwotaRozrachunku");
    UstalRodzTransHandl = named(new TFUstalRodzTransHandl(body), "UstalRodzTransHandl");
    grid->addWidget(KwotaRozrachunku, row, 0, 1, 3);
    grid->addWidget(UstalRodzTransHandl, row++, 3, 1, 2);

    KSeF = named(new dormo::vatentry::TKSeFEdycja(body), "KSeF");
    btPodgladKSeF = named(new QPushButton(QStringLiteral("Podgląd KSeF/PDF"), body), "btPodgladKSeF");
    grid->addWidget(KSeF, row, 0, 1, 4);
    grid->addWidget(btPodgladKSeF, row++, 4, Qt::AlignTop);

    auto box = [body](const char* name, const QString& caption) { return named(new QCheckBox(caption, body), name); };
    CMP = box("CMP", QStringLiteral("VAT kasowy"));
    cbPITKasowy = box("cbPITKasowy", QStringLiteral("PIT kasowy"));
    cbNiePodlega24d = box("cbNiePodlega24d", QStringLiteral("Nie podlega art 24d PDOF"));
    cbNiePodlega26i = box("cbNiePodlega26i", QStringLiteral("Nie podlega art 26i PDOF"));
    BInfor26i = infoButton(body, "BInfor26i");
    cbArt17bVAT = box("cbArt17bVAT", QStringLiteral("Art. 17b VAT"));
    cbNiePodlegaZUS = box("cbNiePodlegaZUS", QStringLiteral("Nie podlega ZUS"));
    CZakupPaliwa = box("CZakupPaliwa", QStringLiteral("Zakup paliwa"));
    auto* flags = new QGridLayout;
    int column = 0;
    for (QWidget* flag : std::initializer_list<QWidget*>{CMP, cbPITKasowy, cbNiePodlega24d, cbNiePodlega26i, BInfor26i,
                                                         cbArt17bVAT, cbNiePodlegaZUS, CZakupPaliwa})
        flags->addWidget(flag, column / 5, column % 5), ++column;
    grid->addLayout(flags, row++, 0, 1, 5);

    gbKosztySamochodu = named(new QGroupBox(QStringLiteral(" Koszty samochodu "), body), "gbKosztySamochodu");
    lbOpisSamochodu = named(new QLabel(gbKosztySamochodu), "lbOpisSamochodu");
    (new QHBoxLayout(gbKosztySamochodu))->addWidget(lbOpisSamochodu);
    grid->addWidget(gbKosztySamochodu, row++, 0, 1, 5);
    // No car of the company can be booked yet: the group stays hidden.
    gbKosztySamochodu->hide();

    btnDoBufora = named(new QPushButton(QStringLiteral("Zapisz do bufora"), body), "btnDoBufora");
    lbDoBufora = BufferButtonKey(body, btnDoBufora);
    imBuforowana = named(new QLabel(QStringLiteral("Bufor"), body), "imBuforowana");
    DataDodaniaZapisuLabel = named(new QLabel(body), "DataDodaniaZapisuLabel");
    btSkrzynkaOdbiorcza = named(new QPushButton(QStringLiteral("Skrzynka odbiorcza (eOrvik)"), body),
                                "btSkrzynkaOdbiorcza");
    btOtworzZalacznik = named(new QPushButton(QStringLiteral("Otwórz załącznik Pontivo"), body), "btOtworzZalacznik");
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(btnDoBufora);
    bottom->addWidget(lbDoBufora);
    bottom->addWidget(imBuforowana);
    bottom->addWidget(DataDodaniaZapisuLabel, 1);
    bottom->addWidget(btSkrzynkaOdbiorcza);
    bottom->addWidget(btOtworzZalacznik);
    grid->addLayout(bottom, row++, 0, 1, 5);
    grid->setRowStretch(row, 1);

    FillResearchKinds(cbBRParagrafy);
}

void TFZapisKPVat::buildRegisterTab()
{
    auto* grid = new QGridLayout(TabRejestrVAT);
    int row = 0;
    COdliczenieVAT = named(new QComboBox(TabRejestrVAT), "COdliczenieVAT");
    xlInformacja = named(new QLabel(TabRejestrVAT), "xlInformacja");
    xlInformacja->setWordWrap(true);
    xlInformacja->hide();
    grid->addWidget(named(new QLabel(QStringLiteral("Odliczenie VAT"), TabRejestrVAT), "LOdliczenieVAT"), row, 0);
    grid->addWidget(COdliczenieVAT, row, 1);
    grid->addWidget(xlInformacja, row++, 2, 2, 3);
    CMiesiacOdliczeniaFr = named(new TfrMonthYearCombo(TabRejestrVAT), "CMiesiacOdliczeniaFr");
    pnOdliczenieWgRozrach = named(new QWidget(TabRejestrVAT), "pnOdliczenieWgRozrach");
    pnOdliczenieWgRozrach->hide();
    RGOdliczenieVATRodzajWspolczynnika = named(new QComboBox(TabRejestrVAT), "RGOdliczenieVATRodzajWspolczynnika");
    RGOdliczenieVATRodzajWspolczynnika->addItems({QStringLiteral("Firmy"), QStringLiteral("Grupy VAT")});
    LMiesiacOdliczenia = named(new QLabel(QStringLiteral("M-c odliczenia VAT"), TabRejestrVAT), "LMiesiacOdliczenia");
    (new QHBoxLayout(pnOdliczenieWgRozrach))
        ->addWidget(new QLabel(QStringLiteral("Data odliczenia VAT ustawiana automatycznie po rozliczeniu dokumentu"),
                               pnOdliczenieWgRozrach));
    grid->addWidget(LMiesiacOdliczenia, row, 0);
    grid->addWidget(CMiesiacOdliczeniaFr, row++, 1);
    grid->addWidget(RGOdliczenieVATRodzajWspolczynnika, row, 1);
    grid->addWidget(pnOdliczenieWgRozrach, row++, 2);

    EDataWystawienia = datePicker(TabRejestrVAT, "EDataWystawienia");
    EDataOtrzymania = datePicker(TabRejestrVAT, "EDataOtrzymania");
    EDataNaliczeniaVAT = datePicker(TabRejestrVAT, "EDataNaliczeniaVAT", new TVatDatePicker(TabRejestrVAT));
    cbDataNaliczeniaVAT = named(new QCheckBox(TabRejestrVAT), "cbDataNaliczeniaVAT");
    B90 = named(new QPushButton(QStringLiteral("+ 90 dni"), TabRejestrVAT), "B90");
    B90->hide();
    grid->addWidget(new QLabel(QStringLiteral("Data wystawienia"), TabRejestrVAT), row, 0);
    grid->addWidget(EDataWystawienia, row++, 1);
    LDataOtrzymania = named(new QLabel(QStringLiteral("Data otrzymania"), TabRejestrVAT), "LDataOtrzymania");
    LCtrl9 = named(new QLabel(QStringLiteral("Ctrl+9"), TabRejestrVAT), "LCtrl9");
    LCtrl9->hide();
    grid->addWidget(LDataOtrzymania, row, 0);
    grid->addWidget(EDataOtrzymania, row, 1);
    grid->addWidget(B90, row, 2);
    grid->addWidget(LCtrl9, row++, 3);
    grid->addWidget(named(new QLabel(QStringLiteral("Data naliczenia VAT"), TabRejestrVAT), "LDataNaliczeniaVAT"), row,
                    0);
    LDataPowstania = named(new QLabel(QStringLiteral("Powstania obowiązku podatkowego  :       zależna od rozliczenia "
                                                     "dokumentu "),
                                      TabRejestrVAT),
                           "LDataPowstania");
    auto* vatDate = new QHBoxLayout;
    vatDate->addWidget(LDataPowstania);
    vatDate->addWidget(cbDataNaliczeniaVAT);
    vatDate->addWidget(EDataNaliczeniaVAT, 1);
    grid->addLayout(vatDate, row++, 1);

    GKwota = named(new QGroupBox(QStringLiteral(" Kwota w KPiR "), TabRejestrVAT), "GKwota");
    auto* amount = new QHBoxLayout(GKwota);
    BNetto = named(new QRadioButton(QStringLiteral("Netto"), GKwota), "BNetto");
    BBrutto = named(new QRadioButton(QStringLiteral("Brutto"), GKwota), "BBrutto");
    CPobieraj = named(new QCheckBox(QStringLiteral("Pobieraj"), GKwota), "CPobieraj");
    KwotaDoKsiegiEdit = named(new TKwotaWWalucie(GKwota), "KwotaDoKsiegiEdit");
    amount->addWidget(BNetto);
    amount->addWidget(BBrutto);
    amount->addWidget(CPobieraj);
    amount->addWidget(KwotaDoKsiegiEdit, 1);
    grid->addWidget(GKwota, row++, 0, 1, 5);
    ENettoRazem1 = amountEdit(TabRejestrVAT, "ENettoRazem1");
    EVATRazem1 = amountEdit(TabRejestrVAT, "EVATRazem1");
    EBruttoRazem1 = amountEdit(TabRejestrVAT, "EBruttoRazem1");
    for (TPBNumEdit* total : {ENettoRazem1, EVATRazem1, EBruttoRazem1})
        total->setReadOnly(true);
    auto* totals = new QHBoxLayout;
    totals->addWidget(new QLabel(QStringLiteral("Razem netto"), TabRejestrVAT));
    totals->addWidget(ENettoRazem1);
    totals->addWidget(new QLabel(QStringLiteral("VAT"), TabRejestrVAT));
    totals->addWidget(EVATRazem1);
    totals->addWidget(new QLabel(QStringLiteral("Brutto"), TabRejestrVAT));
    totals->addWidget(EBruttoRazem1);
    grid->addLayout(totals, row++, 0, 1, 5);

    GDokument = named(new QGroupBox(QStringLiteral(" Dokument "), TabRejestrVAT), "GDokument");
    auto* document = new QGridLayout(GDokument);
    BPierwotny = named(new QRadioButton(QStringLiteral("Pierwotny"), GDokument), "BPierwotny");
    BKorygujacy = named(new QRadioButton(QStringLiteral("Korygujący do"), GDokument), "BKorygujacy");
    ENumerPierwotnego = FormLineEdit(GDokument, "ENumerPierwotnego", 50);
    BDokumentPierwotny = named(new QToolButton(GDokument), "BDokumentPierwotny");
    // The title bar's corrective notes: notes belong to a saved entry, so the button shows when
    // one is changed.
    BNotaKorygujaca = named(new QToolButton(Belka), "BNotaKorygujaca");
    BNotaKorygujaca->setText(QStringLiteral("N"));
    BNotaKorygujaca->setToolTip(QStringLiteral("Nota korygująca"));
    BNotaKorygujaca->setAutoRaise(true);
    BNotaKorygujaca->setFocusPolicy(Qt::NoFocus);
    BNotaKorygujaca->setFixedSize(21, 19);
    SetTag(BNotaKorygujaca, 4);
    BDokumentPierwotnyCancel = named(new QToolButton(GDokument), "BDokumentPierwotnyCancel");
    wfcbParagonRO = named(new QCheckBox(QStringLiteral("Paragon"), GDokument), "wfcbParagonRO");
    wfcbNiefiskalny = named(new QCheckBox(QStringLiteral("Niefiskalny"), GDokument), "wfcbNiefiskalny");
    wfcbFakturaDoParagonu = named(new QCheckBox(QStringLiteral("Faktura do paragonu"), GDokument),
                                  "wfcbFakturaDoParagonu");
    document->addWidget(BPierwotny, 0, 0);
    document->addWidget(BKorygujacy, 0, 1);
    document->addWidget(ENumerPierwotnego, 0, 2);
    document->addWidget(BDokumentPierwotny, 0, 3);
    document->addWidget(BDokumentPierwotnyCancel, 0, 4);
    document->addWidget(wfcbParagonRO, 1, 0);
    document->addWidget(wfcbNiefiskalny, 1, 1);
    document->addWidget(wfcbFakturaDoParagonu, 1, 2);
    grid->addWidget(GDokument, row++, 0, 1, 5);

    gbVAT150 = named(new QGroupBox(QStringLiteral(" Art. 89a "), TabRejestrVAT), "gbVAT150");
    auto* source = new QHBoxLayout(gbVAT150);
    edNrZrodlowego = named(new QLineEdit(gbVAT150), "edNrZrodlowego");
    edNrZrodlowego->setReadOnly(true);
    btWybierzZrodlowy = named(new QToolButton(gbVAT150), "btWybierzZrodlowy");
    btUsunDokZrodlowy = named(new QToolButton(gbVAT150), "btUsunDokZrodlowy");
    cbNieDotyczyArt89 = named(
        new QCheckBox(QStringLiteral("Zapis nie podlega regulacjom art. 89a lub 89b ustawy o VAT"), gbVAT150),
        "cbNieDotyczyArt89");
    source->addWidget(edNrZrodlowego, 1);
    source->addWidget(btWybierzZrodlowy);
    source->addWidget(btUsunDokZrodlowy);
    source->addWidget(cbNieDotyczyArt89);
    grid->addWidget(gbVAT150, row++, 0, 1, 5);
    grid->setRowStretch(row, 1);
}

void TFZapisKPVat::buildOtherTabs()
{
    // Advances of a final invoice.
    {
        auto* layout = new QVBoxLayout(tsZaliczka);
        dbListaZaliczek = named(new QTableWidget(tsZaliczka), "dbListaZaliczek");
        dbListaZaliczek->setEditTriggers(QAbstractItemView::NoEditTriggers);
        layout->addWidget(dbListaZaliczek, 1);
        auto* buttons = new QHBoxLayout;
        BInsert = named(new QPushButton(QStringLiteral("&Dodaj"), tsZaliczka), "BInsert");
        BUpdate = named(new QPushButton(QStringLiteral("&Popraw"), tsZaliczka), "BUpdate");
        BDel = named(new QPushButton(QStringLiteral("&Usuń"), tsZaliczka), "BDel");
        for (QPushButton* b : {BInsert, BUpdate, BDel})
            buttons->addWidget(b);
        buttons->addStretch(1);
        layout->addLayout(buttons);
    }
    LinieVAT = named(new TLinieVAT(TabVAT), "LinieVAT");
    (new QVBoxLayout(TabVAT))->addWidget(LinieVAT, 1);

    // Child VAT positions.
    {
        auto* layout = new QVBoxLayout(TabPozycjeVAT);
        dbgPozycjeVAT = named(new QTableWidget(TabPozycjeVAT), "dbgPozycjeVAT");
        dbgPozycjeVAT->setEditTriggers(QAbstractItemView::NoEditTriggers);
        dbgPozycjeVAT->setSelectionBehavior(QAbstractItemView::SelectRows);
        layout->addWidget(dbgPozycjeVAT, 1);
        auto* buttons = new QHBoxLayout;
        btDodajVAT = named(new QPushButton(QStringLiteral("Dodaj"), TabPozycjeVAT), "btDodajVAT");
        btPoprawVAT = named(new QPushButton(QStringLiteral("Popraw"), TabPozycjeVAT), "btPoprawVAT");
        btUsunVAT = named(new QPushButton(QStringLiteral("Usuń"), TabPozycjeVAT), "btUsunVAT");
        for (QPushButton* b : {btDodajVAT, btPoprawVAT, btUsunVAT})
            buttons->addWidget(b);
        buttons->addStretch(1);
        layout->addLayout(buttons);
        FrPodsumowanieWStawkach = named(new TFrPodsumowaniaWStawkach(TabPozycjeVAT), "FrPodsumowanieWStawkach");
        FrPodsumowanieWStawkach->UstawKolory(Qt::white, QColor(192, 192, 192));
        FrPodsumowanieWStawkach->PrzygotujKolumny(StawkiVATPL.Count() - 2);
        FrPodsumowanieWStawkach->setFixedHeight(105);
        FrPodsumowanieWStawkach->hide();
        layout->addWidget(FrPodsumowanieWStawkach);
        GDokument2 = named(new QGroupBox(QStringLiteral(" Dokument "), TabPozycjeVAT), "GDokument2");
        auto* document = new QGridLayout(GDokument2);
        BPierwotnyDoPodrzednych = named(new QRadioButton(QStringLiteral("Pierwotny"), GDokument2),
                                        "BPierwotnyDoPodrzednych");
        BKorygujacyDoPodrzednych = named(new QRadioButton(QStringLiteral("Korygujący do"), GDokument2),
                                         "BKorygujacyDoPodrzednych");
        ENumerPierwotnegoDoPodrzednych = FormLineEdit(GDokument2, "ENumerPierwotnegoDoPodrzednych", 50);
        BDokumentPierwotnyDoPodrzednych = named(new QToolButton(GDokument2), "BDokumentPierwotnyDoPodrzednych");
        BDokumentPierwotnyCancelDoPodrzednych = named(new QToolButton(GDokument2),
                                                      "BDokumentPierwotnyCancelDoPodrzednych");
        wfcbParagonRODoPodrzednych = named(new QCheckBox(QStringLiteral("Paragon"), GDokument2),
                                           "wfcbParagonRODoPodrzednych");
        wfcbNiefiskalnyDoPodrzednych = named(new QCheckBox(QStringLiteral("Niefiskalny"), GDokument2),
                                             "wfcbNiefiskalnyDoPodrzednych");
        wfcbFakturaDoParagonuDoPodrzednych = named(new QCheckBox(QStringLiteral("Faktura do paragonu"), GDokument2),
                                                   "wfcbFakturaDoParagonuDoPodrzednych");
        EDataWystawieniaDoPodrzednych = datePicker(GDokument2, "EDataWystawieniaDoPodrzednych");
        EDataOtrzymaniaDoPodrzednych = datePicker(GDokument2, "EDataOtrzymaniaDoPodrzednych");
        document->addWidget(BPierwotnyDoPodrzednych, 0, 0);
        document->addWidget(BKorygujacyDoPodrzednych, 0, 1);
        document->addWidget(ENumerPierwotnegoDoPodrzednych, 0, 2);
        document->addWidget(BDokumentPierwotnyDoPodrzednych, 0, 3);
        document->addWidget(BDokumentPierwotnyCancelDoPodrzednych, 0, 4);
        document->addWidget(wfcbParagonRODoPodrzednych, 1, 0);
        document->addWidget(wfcbNiefiskalnyDoPodrzednych, 1, 1);
        document->addWidget(wfcbFakturaDoParagonuDoPodrzednych, 1, 2);
        document->addWidget(new QLabel(QStringLiteral("Data wystawienia"), GDokument2), 2, 0);
        document->addWidget(EDataWystawieniaDoPodrzednych, 2, 1);
        document->addWidget(new QLabel(QStringLiteral("Data otrzymania"), GDokument2), 2, 2);
        document->addWidget(EDataOtrzymaniaDoPodrzednych, 2, 3);
        layout->addWidget(GDokument2);
        auto* sums = new QHBoxLayout;
        EKwotaZalezne = named(new TKwotaWWalucie(TabPozycjeVAT), "EKwotaZalezne");
        EKwotaRozrachunkow = named(new TKwotaWWalucie(TabPozycjeVAT), "EKwotaRozrachunkow");
        sums->addWidget(new QLabel(QStringLiteral("Kwota do PD"), TabPozycjeVAT));
        sums->addWidget(EKwotaZalezne);
        sums->addWidget(new QLabel(QStringLiteral("Do rozrachunków"), TabPozycjeVAT));
        sums->addWidget(EKwotaRozrachunkow);
        layout->addLayout(sums);
    }

    // Amounts per ledger column or flat-rate position.
    {
        auto* grid = new QGridLayout(TabKolumny);
        struct Slot
        {
            QLabel** label;
            TPBNumEdit** edit;
            const char* labelName;
            const char* editName;
            int tag;
        };
        const Slot slots[] = {{&LK7, &EK7, "LK7", "EK7", 7},       {&LK8, &EK8, "LK8", "EK8", 8},
                              {&LK10, &EK10, "LK10", "EK10", 10}, {&LK11, &EK11, "LK11", "EK11", 11},
                              {&LK12, &EK12, "LK12", "EK12", 12}, {&LK13, &EK13, "LK13", "EK13", 13},
                              {&LK14, &EK14, "LK14", "EK14", 14}, {&LK16, &EK16, "LK16", "EK16", 16},
                              {&LK17, &EK17, "LK17", "EK17", 17}, {&LK18, &EK18, "LK18", "EK18", 18},
                              {&LK19, &EK19, "LK19", "EK19", 19}};
        int row = 0;
        for (const Slot& s : slots) {
            *s.label = named(new QLabel(TabKolumny), s.labelName);
            SetTag(*s.label, s.tag);
            *s.edit = amountEdit(TabKolumny, s.editName);
            grid->addWidget(*s.label, row, 0);
            grid->addWidget(*s.edit, row++, 1);
        }
        // Columns 13 and 16 have no amount of their own in any template the form books.
        for (QWidget* hidden : std::initializer_list<QWidget*>{LK13, EK13, LK16, EK16})
            hidden->hide();
        LK17Opis = named(new QLabel(QStringLiteral("Opis kosztów B+R"), TabKolumny), "LK17Opis");
        LK17Cel = named(new QLabel(QStringLiteral("Cel"), TabKolumny), "LK17Cel");
        EOpisBadRozw2 = FormLineEdit(TabKolumny, "EOpisBadRozw2", 255);
        cbBRParagrafy2 = named(new QComboBox(TabKolumny), "cbBRParagrafy2");
        FillResearchKinds(cbBRParagrafy2);
        grid->addWidget(LK17Opis, row, 0);
        grid->addWidget(EOpisBadRozw2, row++, 1);
        grid->addWidget(LK17Cel, row, 0);
        grid->addWidget(cbBRParagrafy2, row++, 1);
        EKwotySuma = amountEdit(TabKolumny, "EKwotySuma");
        EPozostalo2 = amountEdit(TabKolumny, "EPozostalo2");
        EWartoscZVAT = amountEdit(TabKolumny, "EWartoscZVAT");
        for (TPBNumEdit* total : {EKwotySuma, EPozostalo2, EWartoscZVAT})
            total->setReadOnly(true);
        grid->addWidget(new QLabel(QStringLiteral("Suma"), TabKolumny), row, 0);
        grid->addWidget(EKwotySuma, row++, 1);
        grid->addWidget(named(new QLabel(QStringLiteral("Pozostało"), TabKolumny), "LPozostalo2"), row, 0);
        grid->addWidget(EPozostalo2, row++, 1);
        grid->addWidget(named(new QLabel(QStringLiteral("Kwota do rozksięgowania"), TabKolumny), "LWartoscZVAT"), row,
                        0);
        grid->addWidget(EWartoscZVAT, row++, 1);
        BInfoRyczalt2 = infoButton(TabKolumny, "BInfoRyczalt2");
        grid->addWidget(BInfoRyczalt2, 0, 2);
        grid->setRowStretch(row, 1);
        ColumnLabels = {LK7, LK8, LK10, LK11, LK12, LK14, LK17, LK13, LK16};
    }

    // Other data.
    {
        auto* grid = new QGridLayout(TabInne);
        MPP = named(new TWyborMPP(TabInne), "MPP");
        MPP->setMinimumHeight(150);
        EUwagi = FormLineEdit(TabInne, "EUwagi", 150);
        EUwagiVAT = FormLineEdit(TabInne, "EUwagiVAT", 150);
        cbNieDrukujUwagi = named(new QCheckBox(QStringLiteral("Nie drukuj"), TabInne), "cbNieDrukujUwagi");
        cbNieDrukujUwagiVAT = named(new QCheckBox(QStringLiteral("Nie drukuj"), TabInne), "cbNieDrukujUwagiVAT");
        EOpisUslugi = FormLineEdit(TabInne, "EOpisUslugi", 255);
        EPrzedmiotOpodatkowania = FormLineEdit(TabInne, "EPrzedmiotOpodatkowania", 255);
        int row = 0;
        grid->addWidget(MPP, row++, 0, 1, 3);
        grid->addWidget(new QLabel(QStringLiteral("Uwagi"), TabInne), row, 0);
        grid->addWidget(EUwagi, row, 1);
        grid->addWidget(cbNieDrukujUwagi, row++, 2);
        grid->addWidget(new QLabel(QStringLiteral("Uwagi VAT"), TabInne), row, 0);
        grid->addWidget(EUwagiVAT, row, 1);
        grid->addWidget(cbNieDrukujUwagiVAT, row++, 2);
        grid->addWidget(new QLabel(QStringLiteral("Opis usługi"), TabInne), row, 0);
        grid->addWidget(EOpisUslugi, row++, 1);
        grid->addWidget(new QLabel(QStringLiteral("Przedmiot opodatkowania"), TabInne), row, 0);
        grid->addWidget(EPrzedmiotOpodatkowania, row++, 1);
        grid->setRowStretch(row, 1);
    }

    FrKlasyfikacje = named(new TFrKlasyfikacje(TabKlasyfikacje), "FrKlasyfikacje");
    (new QVBoxLayout(TabKlasyfikacje))->addWidget(FrKlasyfikacje);
    {
        auto* layout = new QVBoxLayout(TabPlatnosci);
        RozliczenieZLista = named(new TWyborRozliczeniaZLista(TabPlatnosci), "RozliczenieZLista");
        ListaTerminPlatnosci = named(new TListaTerminPlatnosci(TabPlatnosci), "ListaTerminPlatnosci");
        layout->addWidget(RozliczenieZLista, 1);
        layout->addWidget(ListaTerminPlatnosci, 1);
    }
    FrHistoriaDokumentu1 = named(new TFrHistoriaDokumentu(TabHistoria), "FrHistoriaDokumentu1");
    (new QVBoxLayout(TabHistoria))->addWidget(FrHistoriaDokumentu1);
    {
        auto* layout = new QHBoxLayout(TabUkryte);
        LZaliczka = named(new QLabel(QStringLiteral("Kwota zaliczki"), TabUkryte), "LZaliczka");
        ZaliczkaEdit = named(new TKwotaWWalucie(TabUkryte), "ZaliczkaEdit");
        layout->addWidget(LZaliczka);
        layout->addWidget(ZaliczkaEdit);
    }
    ListaKluczWartosc = named(new TListaKluczWartosc(TabListaKluczWartosc), "ListaKluczWartosc");
    (new QVBoxLayout(TabListaKluczWartosc))->addWidget(ListaKluczWartosc);
}

// ---- state operations ----------------------------------------------------------------------

TADOConnection& TFZapisKPVat::db() const
{
    TADOConnection* connection = Connection();
    if (!connection)
        connection = DataM->EditConnection;
    return *connection;
}

bool TFZapisKPVat::IsEmptyDate(const QDate& date)
{
    return !date.isValid() || date <= QDate(1899, 12, 30);
}

void TFZapisKPVat::SetVatDateUndetermined(bool undetermined)
{
    static_cast<TVatDatePicker*>(EDataNaliczeniaVAT)->SetUndetermined(undetermined);
}

bool TFZapisKPVat::UserSet(const QDateEdit* picker)
{
    return TagOf(picker) != 0;
}

void TFZapisKPVat::setPicker(QDateEdit* picker, const QDate& date)
{
    // A picker that already shows the date is left alone: setting it lays its text out again.
    const QDate shown = IsEmptyDate(date) ? picker->minimumDate() : date;
    if (picker->date() == shown)
        return;
    const QSignalBlocker quiet(picker);
    picker->setDate(shown);
}

QDate TFZapisKPVat::GetBookingDate() const
{
    return EDataKsiegowania->date();
}
QDate TFZapisKPVat::GetIssueDate() const
{
    return EDataWystawienia->date();
}
QDate TFZapisKPVat::GetReceiptDate() const
{
    return EDataOtrzymania->date();
}
QDate TFZapisKPVat::GetVatDate() const
{
    return EDataNaliczeniaVAT->date();
}

void TFZapisKPVat::SetBookingDate(const QDate& date)
{
    if (EDataKsiegowania->date() == date)
        return;
    setPicker(EDataKsiegowania, date);
    EDataKsiegowaniaChange(this);
}

void TFZapisKPVat::SetIssueDate(const QDate& date)
{
    if (EDataWystawienia->date() == date)
        return;
    setPicker(EDataWystawienia, date);
    EDataWystawieniaChange(this);
}

void TFZapisKPVat::SetReceiptDate(const QDate& date)
{
    if (EDataOtrzymania->date() == date)
        return;
    setPicker(EDataOtrzymania, date);
    EDataOtrzymaniaChange(this);
}

void TFZapisKPVat::SetVatDate(const QDate& date)
{
    if (EDataNaliczeniaVAT->date() == date)
        return;
    setPicker(EDataNaliczeniaVAT, date);
    EDataNaliczeniaVATChange(this);
}

QDate TFZapisKPVat::GetRateDate() const
{
    return State.Direction == 1 ? GetBookingDate() : GetReceiptDate();
}

void TFZapisKPVat::SetDirection(quint8 direction)
{
    if (State.Direction == direction)
        return;
    State.Direction = direction;
    TypVAT->SetDirection(direction);
    UstalRodzTransHandl->Kierunek = direction;
    VATMarza->SetDirection(direction);
}

void TFZapisKPVat::SetCorrection(bool correction)
{
    if (State.Correction == correction && (BPierwotny->isChecked() || BKorygujacy->isChecked()))
        return;
    State.Correction = correction;
    (correction ? BKorygujacy : BPierwotny)->setChecked(true);
    (correction ? BKorygujacyDoPodrzednych : BPierwotnyDoPodrzednych)->setChecked(true);
    for (QWidget* chooser : std::initializer_list<QWidget*>{BDokumentPierwotny, BDokumentPierwotnyCancel,
                                                            BDokumentPierwotnyDoPodrzednych,
                                                            BDokumentPierwotnyCancelDoPodrzednych})
        chooser->setEnabled(correction);
}

void TFZapisKPVat::SetCorrectedEntryId(int id)
{
    if (State.CorrectedEntryId == id && id != 0 && id != -1)
        return;
    State.CorrectedEntryId = id;
    const bool typed = id == 0 || id == -1;
    ENumerPierwotnego->setEnabled(typed);
    ENumerPierwotnegoDoPodrzednych->setEnabled(typed);
}

void TFZapisKPVat::SetCorrectedDocNumber(const QString& text)
{
    if (State.CorrectedDocNumber == text && ENumerPierwotnego->text() == text)
        return;
    State.CorrectedDocNumber = text;
    ENumerPierwotnego->setText(text);
    ENumerPierwotnegoDoPodrzednych->setText(text);
}

void TFZapisKPVat::SetChildCarId(int id)
{
    if (State.ChildCarId == id && id != 0)
        return;
    State.ChildCarId = id;
    // The company's cars are not kept by this program yet, so no entry names one to describe.
    lbOpisSamochodu->clear();
    lbOpisSamochodu->setToolTip({});
    lbOpisSamochodu->hide();
    gbKosztySamochodu->setVisible(false);
}

void TFZapisKPVat::SetVat150Source(int id)
{
    if (id != 0) {
        State.Vat150SourceId = id;
        edNrZrodlowego->setText(db().Scalar(QStringLiteral("select NR_DOKUMENTU from KP_ZAPIS where ID = :id"),
                                            {{QStringLiteral("id"), id}})
                                    .toString()
                                    .trimmed());
        cbNieDotyczyArt89->setChecked(false);
    } else {
        edNrZrodlowego->clear();
        State.Vat150SourceId = 0;
    }
}

void TFZapisKPVat::SetColumn(int column)
{
    if (TAktualnaFirma::IdRodzaju == 1) {
        for (int i = 0; i < CKolumna->count(); ++i)
            if (CKolumna->itemData(i).toInt() == column) {
                CKolumna->setCurrentIndex(i);
                return;
            }
        CKolumna->setCurrentIndex(-1);
    } else {
        CKolumna->setCurrentIndex(column - 1 < CKolumna->count() ? column - 1 : -1);
    }
}

int TFZapisKPVat::GetXRCol() const
{
    return CKolumna->currentIndex() < 0 ? 0 : CKolumna->currentData().toInt();
}

int TFZapisKPVat::GetLedgerColumn() const
{
    if (TAktualnaFirma::IdRodzaju == 1) {
        const int column = GetXRCol();
        if (column == 70)
            return 7;
        if (column == 100)
            return EK10->Value() != 0 ? 10 : 11;
        return column;
    }
    return CKolumna->currentIndex() + 1;
}

int TFZapisKPVat::ColumnPosition(int column)
{
    for (int i = 0; i < CKolumna->count(); ++i)
        if (CKolumna->itemData(i).toInt() == column)
            return i;
    MsgBox(QStringLiteral("Brak kolumny ") + QString::number(column), QStringLiteral("Uwaga"), 64);
    return -1;
}

void TFZapisKPVat::ClearColumnAmounts()
{
    for (TPBNumEdit* edit : {EK7, EK8, EK10, EK11, EK12, EK13, EK14, EK16, EK17, EK18, EK19})
        edit->SetValue(0);
}

TPBNumEdit* TFZapisKPVat::columnEdit(int column) const
{
    switch (column) {
    case 7: return EK7;
    case 8: return EK8;
    case 10: return EK10;
    case 11: return EK11;
    case 12: return EK12;
    case 13: return EK13;
    case 14: return EK14;
    case 16: return EK16;
    case 17: return EK17;
    case 18: return EK18;
    default: return nullptr;
    }
}

TPBNumEdit* TFZapisKPVat::rateEdit(int position) const
{
    const std::array<TPBNumEdit*, 9> edits{EK7, EK8, EK10, EK11, EK12, EK14, EK17, EK18, EK19};
    return position >= 1 && position <= 9 ? edits[std::size_t(position - 1)] : nullptr;
}

bool TFZapisKPVat::IsForeignCurrency() const
{
    const QString currency = KursyWalut->GetCurrency();
    // No currency chosen is the base currency, as the lists read it.
    return !currency.isEmpty() && currency != QStringLiteral("PLN");
}

void TFZapisKPVat::FilterVatLines()
{
    if (m_vatFilterHeld) {
        m_vatFilterAsked = true;
        return;
    }
    if (State.Direction == 0)
        return;
    // A new entry is offered the rates in force on its date; a stored one keeps every rate, as
    // it may hold one its date no longer explains (a rate code read by its issue date).
    const QDate ratesDay = Mode == 1 ? GetRateDate() : QDate();
    LinieVAT->Suma->FilterLines(State.Direction, State.Correction, true, ratesDay);
    if (State.Direction != 1)
        LinieVAT->StawkaOO->setVisible(false);
    TStawkaVATPL* rate = KwotaGlowna->GetVatRate();
    {
        const QSignalBlocker quiet(KwotaGlowna->StawkaVATComboBox);
        StawkiVATPL.WypelnijListe(KwotaGlowna->StawkaVATComboBox, State.Direction, State.Correction, ratesDay);
    }
    // The chooser is chosen in again; "several rates" stays as it is without telling the rate's
    // followers, whose copy of the main line into the line of its rate would empty every rate
    // line the entry holds (that rate has no line of its own).
    if (rate && !KwotaGlowna->HasSeveralRates())
        KwotaGlowna->SetVatRate(rate);
    State.LinesDirection = State.Direction;
}

void TFZapisKPVat::FilterVatLinesOnceAfter(const std::function<void()>& work)
{
    if (m_vatFilterHeld) {
        work();
        return;
    }
    m_vatFilterAsked = false;
    {
        const auto held = dormo::vat::Hold(m_vatFilterHeld, true);
        work();
    }
    if (std::exchange(m_vatFilterAsked, false))
        FilterVatLines();
}

void TFZapisKPVat::SetMainRate(const QString& rate)
{
    KwotaGlowna->SetVatRate(rate.isEmpty() ? nullptr : StawkiVATPL.ZnajdzPoNazwie(rate));
}

QString TFZapisKPVat::GetMainRate() const
{
    const TStawkaVATPL* rate = KwotaGlowna->GetVatRate();
    return rate ? rate->Nazwa : QString();
}

int TFZapisKPVat::GetVatType() const
{
    return TypVAT->GetVatType();
}

bool TFZapisKPVat::IsVatTypeEnabled() const
{
    return TypVAT->IsVatTypeEnabled();
}

void TFZapisKPVat::RefreshVatLinesForDate(bool force)
{
    if (State.LinesDirection != State.Direction || force)
        FilterVatLines();
}

void TFZapisKPVat::SetupForRecordsKind()
{
    const int year = MiesiacAktualny.Rok;
    const int kind = TAktualnaFirma::IdRodzaju;
    State.ColumnIndexShift = 0;
    if (kind == 1) {
        if (CzyNowyWzorKPiR(year)) {
            State.ColumnIndexShift = -1;
            EK12->setEnabled(false);
        } else {
            EK12->setEnabled(!CzyWzorKPiR2017(year));
        }
    } else {
        EK12->setEnabled(true);
    }
    State.ColumnsListReady = true;
    const QSignalBlocker quiet(CKolumna);
    CKolumna->clear();
    const int kolumny = Zakladki->indexOf(TabKolumny);
    if (kind == 3) {
        Zakladki->setTabText(kolumny, QStringLiteral("&6) Stawki"));
        LKolumna->setText(QStringLiteral("Rodzaj przychodu"));
        GKwota->setTitle(QStringLiteral(" Kwota w Ewidencji Ryczałtowej "));
        for (const Stawka& rate : TStawkiRyczaltu::Stawki)
            if (rate.Zdefiniowana)
                CKolumna->addItem(rate.EtykietaOpis);
        const std::array<QLabel*, 9> labels{LK7, LK8, LK10, LK11, LK12, LK14, LK17, LK18, LK19};
        for (int i = 0; i < 9; ++i)
            labels[std::size_t(i)]->setText(i < CKolumna->count() ? CKolumna->itemText(i) : QString());
        CKolumna->addItem(WieleStawek);
        GZdarzenie->hide();
        EDataUzyskaniaPrzychodu->show();
        Label4->show();
        LNumer->setText(QStringLiteral("Nr w Ew."));
        return;
    }
    Zakladki->setTabText(kolumny, QStringLiteral("&6) Kolumny"));
    if (kind == 2) {
        LKolumna->setText(QStringLiteral("Rodzaj zapisu"));
        GKwota->setTitle(QStringLiteral(" Kwota w Ewidencji najmu "));
        CKolumna->addItem(QStringLiteral("Przychód"));
        CKolumna->addItem(QStringLiteral("Rozchód"));
        LNumer->setText(QStringLiteral("Nr w Ew."));
    } else {
        LKolumna->setText(QStringLiteral("Kolumna księgi"));
        GKwota->setTitle(QStringLiteral(" Kwota w KPiR "));
        for (const auto& [column, text] : inYearColumns(year))
            CKolumna->addItem(text, column);
        CKolumna->addItem(QStringLiteral("Sprzedaż - wiele kolumn"), 70);
        CKolumna->addItem(QStringLiteral("Zakup - wiele kolumn"), 100);
        LK7->setText(CKolumna->itemText(0));
        LK8->setText(CKolumna->itemText(1));
        LK10->setText(CKolumna->itemText(2));
        LK11->setText(CKolumna->itemText(3));
        const QList<QWidget*> research{EK17, LK17Opis, LK17Cel, EOpisBadRozw2, cbBRParagrafy2};
        if (State.ColumnIndexShift == -1) {
            LK12->setText(QStringLiteral("!12! - ze wzoru KPiR do 03.2007"));
            LK14->setText(CKolumna->itemText(5));
            LK17->clear();
            LK18->clear();
            for (QWidget* w : research)
                w->hide();
            EK18->hide();
        } else if (CzyWzorKPiR2017(year)) {
            LK12->setText(QStringLiteral("!12! - ze wzoru KPiR do 03.2007"));
            LK14->setText(CKolumna->itemText(5));
            LK17->setText(CKolumna->itemText(7));
            for (QWidget* w : std::initializer_list<QWidget*>{EK17, LK17Opis, EOpisBadRozw2, cbBRParagrafy2})
                w->show();
        } else {
            const auto columns = inYearColumns(year);
            for (QLabel* label : {LK12, LK14, LK17})
                label->setText(inYearColumnText(TagOf(label), columns));
            for (QWidget* w : research)
                w->hide();
        }
        LNumer->setText(QStringLiteral("Nr w KPiR"));
    }
    GZdarzenie->show();
    EDataUzyskaniaPrzychodu->hide();
    Label4->hide();
    setPicker(EDataUzyskaniaPrzychodu, QDate(2000, 1, 1));
}

void TFZapisKPVat::LabelColumnsForDate(const QDate& date)
{
    const int year = date.isValid() ? date.year() : 0;
    if (year == 0 || year == State.LoadYear || TAktualnaFirma::IdRodzaju != 1)
        return;
    const QSignalBlocker quiet(CKolumna);
    const auto columns = inYearColumns(year);
    for (int i = 0; i <= 7 && i < CKolumna->count(); ++i) {
        const int column = CKolumna->itemData(i).toInt();
        if (column != 0 && column != 70 && column != 100)
            CKolumna->setItemText(i, inYearColumnText(column, columns));
    }
    for (QLabel* label : ColumnLabels)
        if (label && TagOf(label) != 0 && label->isEnabled()) {
            const QString text = inYearColumnText(TagOf(label), columns);
            if (!text.isEmpty())
                label->setText(text);
        }
    State.LoadYear = quint16(year);
}

void TFZapisKPVat::FillResearchKinds(QComboBox* combo)
{
    const QSignalBlocker quiet(combo);
    combo->clear();
    const std::pair<const char*, int> kinds[] = {{"należności,składki", 1},    {"materiały,surowce", 2},
                                                 {"ekspertyzy,opinie", 3},     {"korzystanie z aparatury", 4},
                                                 {"amortyzacja", 5},           {"patenty, wz. użytkowe", 6}};
    for (const auto& [text, code] : kinds)
        combo->addItem(QString::fromUtf8(text), code);
    combo->setCurrentIndex(-1);
}

void TFZapisKPVat::SelectResearchKind(QComboBox* combo, int code)
{
    const int index = combo->findData(code);
    combo->setCurrentIndex(index >= 0 ? index : 0);
}

void TFZapisKPVat::SetNetGross(int nettoBrutto)
{
    ((nettoBrutto & 1) != 0 ? BBrutto : BNetto)->setChecked(true);
    CPobieraj->setChecked((nettoBrutto & 2) != 0);
}

void TFZapisKPVat::SetBookAmount(double foreign, double base)
{
    KwotaDoKsiegiEdit->SetAmounts(foreign, base);
}

// ---- services ------------------------------------------------------------------------------

void TFZapisKPVat::BInfoDataKsiegowaniaClick()
{
    TFormBusy busy(State);
    const QString text =
        TAktualnaFirma::IdRodzaju == 1
            ? QStringLiteral(
                  "\tW polu tym należy wpisywać datę wynikającą z dowodu stanowiącego podstawę dokonywania wpisu tj.: "
                  "\r\n - datę poniesienia wydatku \r\n - otrzymania towaru \r\n - uzyskania przychodu. Data ta będzie "
                  "podstawą zaliczenia dokumentu do odpowiedniego okresu rozliczeniowego dla podatku dochodowego. "
                  "\r\n\r\nW przypadku przychodów rozliczanych metodą kasową, o której mowa w art. 14c ustawy o "
                  "podatku dochodowym, lub kosztów uzyskania przychodów potrącanych zgodnie z art. 22 ust. 4a lub 4b "
                  "ustawy o podatku dochodowym w kolumnie tej należy wpisać datę powstania przychodu określoną "
                  "zgodnie z art. 14c ust. 2 ustawy o podatku dochodowym lub datę potrącenia kosztu uzyskania "
                  "przychodu określoną zgodnie z art. 22 ust. 4a lub 4b ustawy o podatku dochodowym.")
            : QStringLiteral("W polu tym należy wpisywać datę wynikającą z dowodu stanowiącego podstawę dokonywania "
                             "wpisu tzn. uzyskania przychodu). Data ta będzie podstawą zaliczenia dokumentu do "
                             "odpowiedniego okresu rozliczeniowego dla podatku zryczałtowanego. ");
    TaskMessageBox(64, text, QString());
}

void TFZapisKPVat::BInfoRyczaltClick()
{
    TFormBusy busy(State);
    const QString revenueYear = QString::number(EDataUzyskaniaPrzychodu->date().year());
    TaskMessageBox(48,
                   QStringLiteral("Opis i wysokość stawek ryczałtu na liście odpowiada stanowi prawnemu na rok ") +
                       QString::number(MiesiacAktualny.Rok) +
                       QStringLiteral(". Celem właściwego przypisania kwot do stawek dla zapisu z roku ") + revenueYear +
                       QStringLiteral(" zaleca się uprzednią zmianę roku aktualnego na ") + revenueYear +
                       QStringLiteral(" a dopiero po tym edycję tego zapisu."),
                   QString());
}

void TFZapisKPVat::NotAvailableClick()
{
    const auto* button = qobject_cast<const QAbstractButton*>(sender());
    ShowNotYetAvailable(button ? button->text() : windowTitle());
}

// ---- registration ----------------------------------------------------------------------------

TFZapisKPVat* EntryForm()
{
    return FZapisKPVat;
}

TFZapisKPVat* CreatedEntryForm(QWidget* owner)
{
    if (!FZapisKPVat)
        FZapisKPVat = new TFZapisKPVat(owner);
    return FZapisKPVat;
}

void RegisterEntryForm()
{
    RegisterEditForm(QStringLiteral("FZapisKPVat"), [](TEditFormCall& call) {
        if (!FZapisKPVat)
            FZapisKPVat = new TFZapisKPVat(qobject_cast<QWidget*>(call.owner));
        FZapisKPVat->SetOpeningCar(call.type == 103 ? call.car : 0);
        // A new entry may be saved whatever the last use left; for editing the rights decide.
        FZapisKPVat->BOK->setEnabled(true);
        FZapisKPVat->BOK->setVisible(true);
        FZapisKPVat->WFLZapisz->setVisible(true);
        return RunCreatedEditor(FZapisKPVat, call);
    });
    RegisterStateReset([] {
        // A program started anew (a test) starts without the form of the last one.
        delete FZapisKPVat.data();
        FZapisKPVat = nullptr;
    });
}

#include "moc_ZapisKPVat.cpp"

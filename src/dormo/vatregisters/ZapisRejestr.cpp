#include "dormo/vatregisters/ZapisRejestr.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollArea>
#include <QShortcut>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "dormo/bookkeeping/DeductionKinds.h"
#include "dormo/contractors/FrKontrahent.h"
#include "dormo/core/Data.h"
#include "dormo/core/EditForms.h"
#include "dormo/core/Globals.h"
#include "dormo/currencies/KursWalutyZDataEdycja.h"
#include "dormo/currencies/KwotaWWalucie.h"
#include "dormo/currencies/WyborWaluty.h"
#include "dormo/events/KlasyfikacjeFr.h"
#include "dormo/finance/ListaDokumentowRozliczajacych.h"
#include "dormo/finance/ListaTerminPlatnosci.h"
#include "dormo/finance/WyborKwotyIJejRodzaju.h"
#include "dormo/finance/WyborRozliczenia.h"
#include "dormo/core/EntryFormServices.h"
#include "dormo/core/Messaging.h"
#include "dormo/framework/EditFormRunner.h"
#include "dormo/framework/InboxLink.h"
#include "dormo/framework/FrHistoriaDokumentu.h"
#include "dormo/framework/MonthYearCombo.h"
#include "dormo/framework/PageView.h"
#include "dormo/ledger/ListaKluczWartosc.h"
#include "dormo/vatcodes/UstalRodzTransHandl.h"
#include "dormo/vatentry/KSeFEdycja.h"
#include "dormo/vatentry/LinieVAT.h"
#include "dormo/vatentry/VatDatePicker.h"
#include "dormo/vatentry/WyborKwotGlownych.h"
#include "dormo/vatentry/WyborMPP.h"
#include "dormo/vatentry/WyborTypuVATIOpcji.h"
#include "dormo/vatentry/WyborVATMarza.h"
#include "dormo/vatrates/StawkiVATPL.h"
#include "dormo/vatregisters/LiniaVATNetto.h"
#include "dormo/vatregisters/LiniaVATPelna.h"
#include "dormo/vatregisters/LiniaVATSuma.h"
#include "platform/base/MsgBox.h"
#include "platform/db/ADOCommand.h"
#include "platform/db/ADOConnection.h"
#include "platform/db/ADODataSet.h"
#include "platform/db/Field.h"
#include "platform/grid/WFDBGrid.h"
#include "platform/tools/ListaParametrow.h"
#include "platform/vcl/Exception.h"

int OstatniWydzielonyZapisVAT = 0;

namespace {

QPointer<TFZapisRejestr> FZapisRejestr;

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

QToolButton* toolButton(QWidget* parent, const char* name, const QString& text = QStringLiteral("..."))
{
    auto* button = named(new QToolButton(parent), name);
    button->setText(text);
    return button;
}

} // namespace

TFZapisRejestr::TFZapisRejestr(QWidget* owner)
    : TFFormatkaEdit(owner)
{
    setObjectName(QStringLiteral("FZapisRejestr"));
    setWindowTitle(QStringLiteral("Dodawanie nowego zapisu do Rejestru VAT"));
    DocumentKind = Kind;
    LabelName->setText(QStringLiteral("Rejestr VAT :"));

    auto* layout = new QVBoxLayout(Client);
    layout->setContentsMargins(0, 0, 0, 0);
    Zakladki = named(new QTabWidget(Client), "Zakladki");
    layout->addWidget(Zakladki);
    auto page = [this](const char* name, const QString& caption) {
        QWidget* w = named(new QWidget(Zakladki), name);
        Zakladki->addTab(w, caption);
        return w;
    };
    TabPodstawowe = page("TabPodstawowe", QStringLiteral("&1) Podstawowe"));
    TabVAT = page("TabVAT", QStringLiteral("&2) Kwoty w VAT"));
    TabInne = page("TabInne", QStringLiteral("&3) Inne"));
    TabKlasyfikacje = page("TabKlasyfikacje", QStringLiteral("&4) Klasyfikacje"));
    TabPlatnosci = page("TabPlatnosci", QStringLiteral("&5) Płatności"));
    TabHistoria = page("TabHistoria", QStringLiteral("&6) Historia dokumentu"));
    TabListaKluczWartosc = page("TabListaKluczWartosc", QStringLiteral("7) Dodatkowy opis"));

    buildBasicTab();
    buildOtherTabs();
    // Every page scrolls up and down when the form is shorter than it: the form and its F10 and
    // Esc fit a laptop's screen.
    ScrollTabPages(*Zakladki);

    // Title bar: the corrective notes and the buffer mark.
    BNotaKorygujaca = toolButton(Belka, "BNotaKorygujaca", QStringLiteral("N"));
    BNotaKorygujaca->setToolTip(QStringLiteral("Nota korygująca"));
    // Notes belong to a saved entry: the button shows when one is changed.
    SetTag(BNotaKorygujaca, 4);
    imBuforowana = named(new QLabel(QStringLiteral("Bufor"), Belka), "imBuforowana");
    imBuforowana->hide();

    connectHandlers();

    // Amounts follow the rates: VAT amounts the VAT rate, the others the income-tax rate.
    KursyWalut->KursVAT->AttachVatLineFull(KwotaGlowna->VAT);
    KursyWalut->KursVAT->AttachAmount(KwotaGlowna->Inna);
    KursyWalut->KursVAT->AttachVatLineFull(KwotaGlowna->WSTO);
    KursyWalut->KursVAT->AttachVatLineSum(LinieVAT->Suma);
    KursyWalut->KursPIT->AttachVatMargin(VATMarza);
    KursyWalut->KursPIT->AttachAmount(KwotaRozrachunku->Kwota);
    KursyWalut->KursPIT->AttachAmount(KwotaDoDochodowego->Kwota);

    WczytajTypyOdliczenVAT(COdliczenieVAT, DataM->EditConnection);
    RGOdliczenieVATRodzajWspolczynnika->setCurrentIndex(0);
    // The contractor's codes reach the transaction-code frame through the loading and the
    // copy (the counterparty frame's own link to it is not wired in either entry form yet).
    FrKontrahent->TransactionCodeFrame = nullptr;
    for (QWidget* group : std::initializer_list<QWidget*>{DaneOpisowe, gbVAT150, FrKontrahent, KursyWalut, TypVAT,
                                                         UstalRodzTransHandl, VATMarza, KwotaGlowna,
                                                         GrupaKwotDoRozrachunkuiNadrzednego, cbNieDrukujUwagi,
                                                         pnNazwaUslugi})
        ControlGroups.append(group);
    // The first tab scrolls up and down only: the form is as wide as its two columns ask.
    if (auto* basic = TabPodstawowe->findChild<QScrollArea*>(QStringLiteral("sbPodstawowe"))) {
        basic->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        basic->setMinimumWidth(ScrolledContentMinimumWidth(*basic));
    }
    resize(1000, 720);
}

TFZapisRejestr::~TFZapisRejestr() = default;

void TFZapisRejestr::buildBasicTab()
{
    // The first tab scrolls when the window is smaller than its two columns.
    auto* outer = new QVBoxLayout(TabPodstawowe);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* scroll = named(new QScrollArea(TabPodstawowe), "sbPodstawowe");
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    outer->addWidget(scroll);
    QWidget* body = new QWidget(scroll);
    scroll->setWidget(body);
    auto* columns = new QHBoxLayout(body);
    auto* left = new QVBoxLayout;
    auto* right = new QVBoxLayout;
    columns->addLayout(left, 1);
    columns->addLayout(right, 1);

    DaneOpisowe = named(new QGroupBox(QStringLiteral(" Dane opisowe "), body), "DaneOpisowe");
    auto* d = new QGridLayout(DaneOpisowe);
    int row = 0;
    LNumer = named(new QLabel(QStringLiteral("Nr w rejestrze"), DaneOpisowe), "LNumer");
    ENumer = FormLineEdit(DaneOpisowe, "ENumer", 10);
    ENumer->setFocusPolicy(Qt::ClickFocus);
    lbNrWNalicz = named(new QLabel(QStringLiteral("Nr w rej. nalicz."), DaneOpisowe), "lbNrWNalicz");
    ENumerWNalicz = FormLineEdit(DaneOpisowe, "ENumerWNalicz", 10);
    d->addWidget(LNumer, row, 0);
    d->addWidget(ENumer, row, 1);
    d->addWidget(lbNrWNalicz, row, 2);
    d->addWidget(ENumerWNalicz, row++, 3);
    dbgNrWRejestrach = named(new QTableWidget(0, 2, DaneOpisowe), "dbgNrWRejestrach");
    dbgNrWRejestrach->setHorizontalHeaderLabels({QStringLiteral("Nr w rej."), QStringLiteral("Data")});
    dbgNrWRejestrach->setEditTriggers(QAbstractItemView::NoEditTriggers);
    dbgNrWRejestrach->setMaximumHeight(70);
    dbgNrWRejestrach->hide();
    d->addWidget(dbgNrWRejestrach, row++, 0, 1, 4);
    ENumerDowodu = FormLineEdit(DaneOpisowe, "ENumerDowodu", 60);
    CMP = named(new QCheckBox(QStringLiteral("Faktura MP"), DaneOpisowe), "CMP");
    d->addWidget(new QLabel(QStringLiteral("Nr dowodu"), DaneOpisowe), row, 0);
    d->addWidget(ENumerDowodu, row, 1, 1, 2);
    d->addWidget(CMP, row++, 3);
    BKorekta = named(new QCheckBox(QStringLiteral("Korekta do"), DaneOpisowe), "BKorekta");
    lbKorekta = named(new QLabel(QStringLiteral("Nr dok. pierwotnego"), DaneOpisowe), "lbKorekta");
    ENumerPierwotnego = FormLineEdit(DaneOpisowe, "ENumerPierwotnego", 60);
    BDokumentPierwotny = toolButton(DaneOpisowe, "BDokumentPierwotny");
    d->addWidget(BKorekta, row, 0);
    d->addWidget(lbKorekta, row, 1);
    d->addWidget(ENumerPierwotnego, row, 2);
    d->addWidget(BDokumentPierwotny, row++, 3);
    EPrzedmiotOpodatkowania = FormLineEdit(DaneOpisowe, "EPrzedmiotOpodatkowania", 255);
    btUwagiPrzedmiotOpod = toolButton(DaneOpisowe, "btUwagiPrzedmiotOpod");
    d->addWidget(new QLabel(QStringLiteral("Przedmiot opodatkow."), DaneOpisowe), row, 0);
    d->addWidget(EPrzedmiotOpodatkowania, row, 1, 1, 2);
    d->addWidget(btUwagiPrzedmiotOpod, row++, 3);
    wfcbFakturaDoParagonu = named(new QCheckBox(QStringLiteral("Faktura do paragonu"), DaneOpisowe),
                                  "wfcbFakturaDoParagonu");
    wfcbParagonRO = named(new QCheckBox(QStringLiteral("Paragon / raport okresowy"), DaneOpisowe), "wfcbParagonRO");
    wfcbNiefiskalny = named(new QCheckBox(QStringLiteral("Niefiskalny"), DaneOpisowe), "wfcbNiefiskalny");
    wfcbNiefiskalny->hide();
    sbNiefiskalnyInfo = toolButton(DaneOpisowe, "sbNiefiskalnyInfo", QStringLiteral("?"));
    cbArt17bVAT = named(new QCheckBox(QStringLiteral("Art 17b ust"), DaneOpisowe), "cbArt17bVAT");
    sbArt17b = toolButton(DaneOpisowe, "sbArt17b", QStringLiteral("?"));
    d->addWidget(wfcbFakturaDoParagonu, row, 0);
    d->addWidget(wfcbParagonRO, row, 1);
    d->addWidget(wfcbNiefiskalny, row, 2);
    d->addWidget(sbNiefiskalnyInfo, row++, 3);
    d->addWidget(cbArt17bVAT, row, 0);
    d->addWidget(sbArt17b, row++, 1);
    left->addWidget(DaneOpisowe);

    GDaty = named(new QGroupBox(QStringLiteral(" Daty "), body), "GDaty");
    auto* g = new QGridLayout(GDaty);
    EDataWystawienia = datePicker(GDaty, "EDataWystawienia");
    LDataOtrzymania = named(new QLabel(QStringLiteral("Odbioru"), GDaty), "LDataOtrzymania");
    EDataOtrzymania = datePicker(GDaty, "EDataOtrzymania");
    LData_Sprzedazy = named(new QLabel(QStringLiteral("Sprzedaży"), GDaty), "LData_Sprzedazy");
    EData_Sprzedazy = datePicker(GDaty, "EData_Sprzedazy");
    LDataPowstania = named(new QLabel(QStringLiteral("Powst. ob. pod. : zależna od rozliczenia dok."), GDaty),
                           "LDataPowstania");
    cbDataNaliczeniaVAT = named(new QCheckBox(GDaty), "cbDataNaliczeniaVAT");
    cbDataNaliczeniaVAT->setChecked(true);
    EDataNaliczeniaVAT = datePicker(GDaty, "EDataNaliczeniaVAT", new TVatDatePicker(GDaty));
    B90 = named(new QPushButton(QStringLiteral("+ 90 dni"), GDaty), "B90");
    L90 = named(new QLabel(QStringLiteral("Ctrl+9"), GDaty), "L90");
    B90->hide();
    L90->hide();
    g->addWidget(new QLabel(QStringLiteral("Wystawienia"), GDaty), 0, 0);
    g->addWidget(EDataWystawienia, 0, 1);
    g->addWidget(LDataOtrzymania, 0, 2);
    g->addWidget(EDataOtrzymania, 0, 3);
    g->addWidget(LData_Sprzedazy, 1, 0);
    g->addWidget(EData_Sprzedazy, 1, 1);
    g->addWidget(B90, 1, 2);
    g->addWidget(L90, 1, 3);
    g->addWidget(LDataPowstania, 2, 0, 1, 2);
    auto* vatDate = new QHBoxLayout;
    vatDate->addWidget(cbDataNaliczeniaVAT);
    vatDate->addWidget(EDataNaliczeniaVAT, 1);
    g->addLayout(vatDate, 2, 2, 1, 2);
    left->addWidget(GDaty);

    KSeF = named(new dormo::vatentry::TKSeFEdycja(body), "KSeF");
    btPodgladKSeF = named(new QPushButton(QStringLiteral("Podgląd KSeF/PDF"), body), "btPodgladKSeF");
    left->addWidget(KSeF);
    left->addWidget(btPodgladKSeF, 0, Qt::AlignLeft);

    GOdliczenia = named(new QGroupBox(QStringLiteral(" Odliczenie VAT "), body), "GOdliczenia");
    auto* o = new QGridLayout(GOdliczenia);
    COdliczenieVAT = named(new QComboBox(GOdliczenia), "COdliczenieVAT");
    LMiesiacOdliczenia = named(new QLabel(QStringLiteral("M-c odliczenia VAT"), GOdliczenia), "LMiesiacOdliczenia");
    CMiesiacOdliczeniaFr = named(new TfrMonthYearCombo(GOdliczenia), "CMiesiacOdliczeniaFr");
    CMiesiacOdliczeniaFr->setMinimumSize(260, 26);
    RGOdliczenieVATRodzajWspolczynnika = named(new QComboBox(GOdliczenia), "RGOdliczenieVATRodzajWspolczynnika");
    RGOdliczenieVATRodzajWspolczynnika->setToolTip(QStringLiteral(" Rodzaj współczynnika "));
    RGOdliczenieVATRodzajWspolczynnika->addItems({QStringLiteral("Firmy"), QStringLiteral("Grupy VAT")});
    pnOdliczenieWgRozrach = named(
        new QLabel(QStringLiteral("Data odliczenia VAT ustawiana automatycznie po rozliczeniu dokumentu"), GOdliczenia),
        "pnOdliczenieWgRozrach");
    pnOdliczenieWgRozrach->setWordWrap(true);
    pnOdliczenieWgRozrach->hide();
    o->addWidget(COdliczenieVAT, 0, 0, 1, 2);
    o->addWidget(RGOdliczenieVATRodzajWspolczynnika, 0, 2);
    o->addWidget(LMiesiacOdliczenia, 1, 0);
    o->addWidget(CMiesiacOdliczeniaFr, 1, 1);
    o->addWidget(pnOdliczenieWgRozrach, 2, 0, 1, 3);
    left->addWidget(GOdliczenia);

    gbVAT150 = named(new QGroupBox(QStringLiteral("Art 89a ustawy o VAT"), body), "gbVAT150");
    auto* a = new QGridLayout(gbVAT150);
    cbNieDotyczyArt89 = named(
        new QCheckBox(QStringLiteral("Zapis nie podlega regulacjom art. 89a lub 89b ustawy o VAT"), gbVAT150),
        "cbNieDotyczyArt89");
    edNrZrodlowego = FormLineEdit(gbVAT150, "edNrZrodlowego", 40);
    edNrZrodlowego->setReadOnly(true);
    btWybierzZrodlowy = toolButton(gbVAT150, "btWybierzZrodlowy");
    btUsunDokZrodlowy = toolButton(gbVAT150, "btUsunDokZrodlowy", QStringLiteral("X"));
    a->addWidget(cbNieDotyczyArt89, 0, 0, 1, 3);
    a->addWidget(edNrZrodlowego, 1, 0);
    a->addWidget(btWybierzZrodlowy, 1, 1);
    a->addWidget(btUsunDokZrodlowy, 1, 2);
    left->addWidget(gbVAT150);
    left->addStretch(1);

    FrKontrahent = named(new TFrKontrahent(body), "FrKontrahent");
    KursyWalut = named(new TWyborKursowWalutDlaPodatkow(body), "KursyWalut");
    TypVAT = named(new TWyborTypuVATIOpcji(body), "TypVAT");
    TypVAT->setMinimumHeight(80);
    UstalRodzTransHandl = named(new TFUstalRodzTransHandl(body), "UstalRodzTransHandl");
    VATMarza = named(new TWyborVATMarza(body), "VATMarza");
    VATMarza->setMinimumHeight(100);
    KwotaGlowna = named(new TWyborKwotGlownych(body), "KwotaGlowna");
    KwotaGlowna->setMinimumHeight(150);
    GrupaKwotDoRozrachunkuiNadrzednego = named(new QWidget(body), "GrupaKwotDoRozrachunkuiNadrzednego");
    auto* amounts = new QHBoxLayout(GrupaKwotDoRozrachunkuiNadrzednego);
    amounts->setContentsMargins(0, 0, 0, 0);
    KwotaRozrachunku = named(new TWyborKwotyIJejRodzajuNBI(GrupaKwotDoRozrachunkuiNadrzednego), "KwotaRozrachunku");
    KwotaDoDochodowego = named(new TWyborKwotyIJejRodzajuNBIN(GrupaKwotDoRozrachunkuiNadrzednego),
                               "KwotaDoDochodowego");
    amounts->addWidget(KwotaRozrachunku);
    amounts->addWidget(KwotaDoDochodowego);
    // The amount frames place their controls themselves: the panel gives them their room.
    GrupaKwotDoRozrachunkuiNadrzednego->setMinimumHeight(150);
    for (QWidget* w : std::initializer_list<QWidget*>{FrKontrahent, KursyWalut, TypVAT, UstalRodzTransHandl, VATMarza,
                                                     KwotaGlowna, GrupaKwotDoRozrachunkuiNadrzednego})
        right->addWidget(w);
    right->addStretch(1);
}

void TFZapisRejestr::buildOtherTabs()
{
    LinieVAT = named(new TLinieVAT(TabVAT), "LinieVAT");
    (new QVBoxLayout(TabVAT))->addWidget(LinieVAT, 1);

    auto* other = new QGridLayout(TabInne);
    auto* remarks = new QGroupBox(QStringLiteral(" Uwagi "), TabInne);
    auto* r = new QGridLayout(remarks);
    cbNieDrukujUwagi = named(new QCheckBox(QStringLiteral("(zaznacz pole opcji, jeśli uwaga ma być niewidoczna na "
                                                          "wydruku) rejestru"),
                                           remarks),
                             "cbNieDrukujUwagi");
    EUwagi = FormLineEdit(remarks, "EUwagi", 100);
    btUwagi = toolButton(remarks, "btUwagi");
    r->addWidget(cbNieDrukujUwagi, 0, 0, 1, 2);
    r->addWidget(EUwagi, 1, 0);
    r->addWidget(btUwagi, 1, 1);
    other->addWidget(remarks, 0, 0);
    pnNazwaUslugi = named(new QWidget(TabInne), "pnNazwaUslugi");
    auto* service = new QVBoxLayout(pnNazwaUslugi);
    service->addWidget(new QLabel(QStringLiteral("Nazwa usługi świadczonej poza terytorium kraju"), pnNazwaUslugi));
    EOpisUslugi = FormLineEdit(pnNazwaUslugi, "EOpisUslugi", 100);
    service->addWidget(EOpisUslugi);
    other->addWidget(pnNazwaUslugi, 1, 0);
    GrupaMPP = named(new QGroupBox(QStringLiteral(" MPP "), TabInne), "GrupaMPP");
    MPP = named(new TWyborMPP(GrupaMPP), "MPP");
    MPP->setMinimumHeight(160);
    (new QVBoxLayout(GrupaMPP))->addWidget(MPP);
    other->addWidget(GrupaMPP, 2, 0);
    other->setRowStretch(3, 1);

    {
        auto* layout = new QVBoxLayout(TabKlasyfikacje);
        FrKlasyfikacje = named(new TFrKlasyfikacje(TabKlasyfikacje), "FrKlasyfikacje");
        layout->addWidget(FrKlasyfikacje, 1);
        auto* parent = new QHBoxLayout;
        BPobierzZNadrzednego = named(new QPushButton(QStringLiteral("Pobierz"), TabKlasyfikacje),
                                     "BPobierzZNadrzednego");
        LBPobierzZNadrzednego = named(
            new QLabel(QStringLiteral("Pobierz klasyfikacje z dokumentu nadrzędnego"), TabKlasyfikacje),
            "LBPobierzZNadrzednego");
        parent->addWidget(BPobierzZNadrzednego);
        parent->addWidget(LBPobierzZNadrzednego, 1);
        layout->addLayout(parent);
        BPobierzZNadrzednego->hide();
        LBPobierzZNadrzednego->hide();
    }
    {
        auto* layout = new QVBoxLayout(TabPlatnosci);
        RozliczenieZLista = named(new TWyborRozliczeniaZLista(TabPlatnosci), "RozliczenieZLista");
        ListaTerminPlatnosci = named(new TListaTerminPlatnosci(TabPlatnosci), "ListaTerminPlatnosci");
        layout->addWidget(RozliczenieZLista, 1);
        layout->addWidget(ListaTerminPlatnosci, 1);
    }
    FrHistoriaDokumentu1 = named(new TFrHistoriaDokumentu(TabHistoria), "FrHistoriaDokumentu1");
    (new QVBoxLayout(TabHistoria))->addWidget(FrHistoriaDokumentu1);
    ListaKluczWartosc = named(new TListaKluczWartosc(TabListaKluczWartosc), "ListaKluczWartosc");
    (new QVBoxLayout(TabListaKluczWartosc))->addWidget(ListaKluczWartosc);

    // The bottom panel beside OK and Cancel.
    auto* panel = named(new QWidget(Client), "pnDolny");
    panel->setMinimumHeight(34);
    panel->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    auto* bottom = new QHBoxLayout(panel);
    bottom->setContentsMargins(2, 2, 2, 2);
    btnDoBufora = named(new QPushButton(QStringLiteral("Zapisz do bufora"), panel), "btnDoBufora");
    lbDoBufora = BufferButtonKey(panel, btnDoBufora);
    ExchangeInBoxButton = named(new QPushButton(QStringLiteral("Skrzynka odbiorcza (eOrvik)"), panel),
                                "ExchangeInBoxButton");
    OpenAttachmentButton = named(new QPushButton(QStringLiteral("Otwórz załącznik Pontivo"), panel),
                                 "OpenAttachmentButton");
    AutoPodgladZalacznikaButton = named(new QPushButton(QStringLiteral("Podgląd KSeF/PDF"), panel),
                                        "AutoPodgladZalacznikaButton");
    DataDodaniaZapisuLabel = named(new QLabel(panel), "DataDodaniaZapisuLabel");
    bottom->addWidget(btnDoBufora);
    bottom->addWidget(lbDoBufora);
    bottom->addWidget(DataDodaniaZapisuLabel, 1);
    bottom->addWidget(ExchangeInBoxButton);
    bottom->addWidget(OpenAttachmentButton);
    bottom->addWidget(AutoPodgladZalacznikaButton);
    static_cast<QVBoxLayout*>(Client->layout())->addWidget(panel);
}

void TFZapisRejestr::connectHandlers()
{
    KursyWalut->OnChange = [this](QObject* sender) { SymbolWalutyChange(sender); };
    KursyWalut->KursVAT->OnChange = [this](QObject* sender, TKursWalutyEdycja*) { KursVATChange(sender); };
    KursyWalut->KursPIT->OnChange = [this](QObject* sender, TKursWalutyEdycja*) { KursPITChange(sender); };
    TypVAT->OnChange = [this](QObject* sender) { TypVATChange(sender); };
    VATMarza->OnZmiana = [this](QObject* sender) { VATMarzaChange(sender); };
    KwotaGlowna->OnRateChange = [this](QObject* sender) { KwotaGlownaStawkaVATChange(sender); };
    KwotaGlowna->VAT->OnChange = [this](QObject* sender) { KwotaGlownaVATChange(sender); };
    KwotaGlowna->Inna->OnChange = [this](QObject* sender) { KwotaGlownaInnaChange(sender); };
    KwotaGlowna->WSTO->OnChange = [this](QObject* sender) { KwotaGlownaWSTOChange(sender); };
    KwotaGlowna->OnAdvanced = [this](QObject*) { RunHandler([this] { KwotaGlownaZaawansowaneClick(); }); };
    KwotaRozrachunku->SetOnKindClick([this](QObject* sender) { KwotaRozrachunkuChange(sender); });
    KwotaRozrachunku->Kwota->OnChange = [this](QObject* sender) { KwotaRozrachunkuChange(sender); };
    KwotaDoDochodowego->SetOnKindClick([this](QObject* sender) { KwotaDoDochodowegoChange(sender); });
    KwotaDoDochodowego->Kwota->OnChange = [this](QObject* sender) { KwotaDoDochodowegoChange(sender); };
    LinieVAT->Suma->OnChange = [this](QObject* sender) { LiniaVATSumaChange(sender); };
    connect(CMP, &QCheckBox::clicked, this, [this] { RunHandler([this] { CMPClick(CMP); }); });
    connect(BKorekta, &QCheckBox::clicked, this, [this] { RunHandler([this] { CMPClick(BKorekta); }); });
    connect(Zakladki, &QTabWidget::currentChanged, this, [this](int index) { ZakladkiChange(index); });
    connect(EDataWystawienia, &QDateEdit::dateChanged, this, [this] { EDataWystawieniaChange(EDataWystawienia); });
    connect(EData_Sprzedazy, &QDateEdit::dateChanged, this, [this] { EDataWystawieniaChange(EData_Sprzedazy); });
    connect(EDataOtrzymania, &QDateEdit::dateChanged, this, [this] { EDataOtrzymaniaChange(EDataOtrzymania); });
    connect(EDataNaliczeniaVAT, &QDateEdit::dateChanged, this,
            [this] { EDataNaliczeniaVATChange(EDataNaliczeniaVAT); });
    connect(COdliczenieVAT, &QComboBox::currentIndexChanged, this, [this] { COdliczenieVATChange(); });
    connect(EUwagi, &QLineEdit::textChanged, this, [this] { RunHandler([this] { EUwagiChange(); }); });
    // The service name is not expanded itself: its change looks at the remarks.
    connect(EOpisUslugi, &QLineEdit::textChanged, this, [this] { RunHandler([this] { EUwagiChange(); }); });
    connect(EPrzedmiotOpodatkowania, &QLineEdit::textChanged, this,
            [this] { RunHandler([this] { EPrzedmiotOpodatkowaniaChange(); }); });
    connect(btUwagi, &QToolButton::clicked, this, [this] { RunHandler([this] { btUwagiClick(EUwagi); }); });
    connect(btUwagiPrzedmiotOpod, &QToolButton::clicked, this,
            [this] { RunHandler([this] { btUwagiClick(EPrzedmiotOpodatkowania); }); });
    connect(wfcbFakturaDoParagonu, &QCheckBox::clicked, this,
            [this] { RunHandler([this] { wfcbFakturaDoParagonuClick(); }); });
    connect(wfcbParagonRO, &QCheckBox::clicked, this, [this] { RunHandler([this] { wfcbParagonROClick(); }); });
    connect(KSeF->IDEdit, &QLineEdit::textEdited, this, [this] { RunHandler([this] { KSeFIDEditChange(); }); });
    connect(wfcbNiefiskalny, &QCheckBox::clicked, this, [this] { RunHandler([this] { wfcbNiefiskalnyClick(); }); });
    connect(sbNiefiskalnyInfo, &QToolButton::clicked, this, [this] {
        TInboxLink::TBusy busy(Inbox);
        ReceiptOptions::ShowNonFiscalInfo();
    });
    // The code frame's chooser and clear buttons run through the form, which keeps the receipt
    // boxes in step.
    disconnect(UstalRodzTransHandl->ButtonWybor, &QToolButton::clicked, UstalRodzTransHandl, nullptr);
    disconnect(UstalRodzTransHandl->ButtonUsun, &QToolButton::clicked, UstalRodzTransHandl, nullptr);
    connect(UstalRodzTransHandl->ButtonWybor, &QToolButton::clicked, this,
            [this] { RunHandler([this] { UstalRodzTransHandlButtonWyborClick(); }); });
    connect(UstalRodzTransHandl->ButtonUsun, &QToolButton::clicked, this,
            [this] { RunHandler([this] { UstalRodzTransHandlButtonUsunClick(); }); });
    connect(cbNieDotyczyArt89, &QCheckBox::clicked, this, [this] { RunHandler([this] { cbNieDotyczyArt89Click(); }); });
    connect(btUsunDokZrodlowy, &QToolButton::clicked, this, [this] { SetIDVAT150(0); });
    connect(sbArt17b, &QToolButton::clicked, this, [this] { sbArt17bClick(); });
    connect(cbDataNaliczeniaVAT, &QCheckBox::clicked, this, [this] { RunHandler([this] { cbDataNaliczeniaVATClick(); }); });
    connect(B90, &QPushButton::clicked, this, [this] { RunHandler([this] { B90Click(); }); });
    auto* ctrl9 = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_9), this);
    connect(ctrl9, &QShortcut::activated, this, [this] {
        // The button is offered (not hidden) for small taxpayers' MP purchases before 2014.
        if (!B90->isHidden() && B90->isEnabled())
            B90->click();
    });
    connect(EData_Sprzedazy, &QDateEdit::dateChanged, this, [this](const QDate& date) { SetB90Caption(date); });
    // The frame copies the chosen party in first (its own connection is older), then the form
    // takes the term and the settlement default.
    connect(FrKontrahent->BKontrahent, &QToolButton::clicked, this,
            [this] { RunHandler([this] { FrKontrahentBKontrahentClick(); }); });
    // Ctrl+Enter in the classification grid goes on to "Zapisz".
    for (const QKeyCombination keys : {Qt::CTRL | Qt::Key_Return, Qt::CTRL | Qt::Key_Enter}) {
        auto* toOk = new QShortcut(QKeySequence(keys), FrKlasyfikacje->DBGrid, nullptr, nullptr, Qt::WidgetShortcut);
        connect(toOk, &QShortcut::activated, this, [this] { BOK->setFocus(); });
    }
    connect(BPobierzZNadrzednego, &QPushButton::clicked, this,
            [this] { RunHandler([this] {
                TInboxLink::TBusy busy(Inbox);
                FrKlasyfikacje->BPobierzZNadrzednegoClick();
            }); });
    connect(BNotaKorygujaca, &QToolButton::clicked, this, &TFZapisRejestr::BNotaKorygujacaClick);
    connect(BDokumentPierwotny, &QToolButton::clicked, this, &TFZapisRejestr::BDokumentPierwotnyClick);
    connect(btWybierzZrodlowy, &QToolButton::clicked, this, [this] { RunHandler([this] { btWybierzZrodlowyClick(); }); });
    // The NIP's type-ahead runs through the form, which places the drop-down first and moves on
    // after a party was taken from it.
    disconnect(FrKontrahent->ENip, &QLineEdit::textChanged, FrKontrahent, nullptr);
    connect(FrKontrahent->ENip, &QLineEdit::textChanged, this, [this] { RunHandler([this] { FrKontrahentEChange(); }); });
    connect(btnDoBufora, &QPushButton::clicked, this, [this] {
        FBufferPress = true;
        const auto reset = qScopeGuard([this] { FBufferPress = false; });
        PressModalButton(mrOk, [this] { BOKClick(); });
    });
    connect(OpenAttachmentButton, &QAbstractButton::clicked, this, [this] {
        // Busy until its box, a refusal's too, is closed.
        TInboxLink::TBusy busy(Inbox);
        RunHandler([this] {
            if (EntryFormServices)
                EntryFormServices->OpenBufferAttachments(GetObjectID());
        });
    });
    Inbox = new TInboxLink(this, ExchangeInBoxButton);
    Inbox->OnDocumentChosen = [this](const TInboxMessage& document) {
        ENumerDowodu->setText(document.Number);
        // The document's contractor, found by its tax number (or offered to be added).
        if (EntryFormServices)
            FrKontrahent->FindByVatNumber(EntryFormServices->InboxDocumentVatNumber(document.DocumentId));
    };
    Inbox->OnCancelChosen = [this] {
        ENumerDowodu->clear();
        FrKontrahent->LoadParty(0);
    };
    connect(ExchangeInBoxButton, &QAbstractButton::clicked, this, [this] {
        RunHandler([this] {
            if (EntryFormServices)
                EntryFormServices->ExchangeInBox(this);
        });
    });
    for (QPushButton* preview : {AutoPodgladZalacznikaButton, btPodgladKSeF})
        connect(preview, &QAbstractButton::clicked, this, [this, preview] {
            RunHandler([this, preview] {
                if (preview->isVisible() && EntryFormServices)
                    EntryFormServices->PreviewAttachment(GetObjectID());
            });
        });
    for (QPushButton* button : findChildren<QPushButton*>())
        if (button != BOK)
            button->setAutoDefault(false);
}

// ---- shared operations -----------------------------------------------------------------------

TADOConnection& TFZapisRejestr::db() const
{
    TADOConnection* connection = Connection();
    return connection ? *connection : *DataM->EditConnection;
}

void TFZapisRejestr::SetDirection(quint8 direction)
{
    if (FDirection == direction)
        return;
    FDirection = direction;
    TypVAT->SetDirection(direction);
    VATMarza->SetDirection(direction);
    if (UstalRodzTransHandl->isEnabled())
        UstalRodzTransHandl->Kierunek = direction;
    KwotaDoDochodowego->SetAssetPurchaseEnabled(direction == 2);
}

void TFZapisRejestr::RefreshRateLines()
{
    if (FDirection == 0)
        return;
    // A new entry is offered the rates in force on its date; a stored one keeps every rate.
    const QDate ratesDay = Mode == 1 ? GetDataWystawienia() : QDate();
    LinieVAT->Suma->FilterLines(FDirection, BKorekta->isChecked(), true, ratesDay);
    LinieVAT->StawkaOO->setVisible(FDirection == 1);
    TStawkaVATPL* rate = KwotaGlowna->GetVatRate();
    {
        const QSignalBlocker quiet(KwotaGlowna->StawkaVATComboBox);
        // The main line's list holds each rate by its number, as the amount frame reads it.
        StawkiVATPL.WypelnijListe(KwotaGlowna->StawkaVATComboBox, FDirection, BKorekta->isChecked(), ratesDay);
    }
    if (rate)
        KwotaGlowna->SetVatRate(rate);
}

void TFZapisRejestr::RefreshForDate()
{
    // The sum's date adjustment of the 5 % and 6 % lines has nothing left to adjust.
    RefreshDeductionControls();
    RefreshRateLines();
}

void TFZapisRejestr::RefreshRegisterNumbers()
{
    // The numbers of a cash-method entry per VAT period live in the register positions of the
    // VAT settlement, which this program does not keep yet (no KP_VAT_REJESTR_POZYCJE): reading
    // them would fail the opening of every such entry, so the grid stays hidden until they come.
    dbgNrWRejestrach->setRowCount(0);
    dbgNrWRejestrach->hide();
}

void TFZapisRejestr::SetIDDokumentuNadrzednego(int id)
{
    if (FIDDokumentuNadrzednego == id)
        return;
    FIDDokumentuNadrzednego = id;
    TypVAT->SetSubordinate(id != 0);
    if (id == 0)
        return;
    RozliczenieZLista->SetNotSettled(true);
    Zakladki->setTabVisible(Zakladki->indexOf(TabPlatnosci), false);
    const int party = ListaParametrow.GetParametr(QStringLiteral("IDKontrahentaZKsiegi"), 0).toInt();
    if (party != 0)
        FrKontrahent->LoadParty(party);
    FrKontrahent->setEnabled(false);
    const QString number = ListaParametrow.GetParametr(QStringLiteral("NumerDowoduKsiegowego"), 0).toString();
    if (ENumerDowodu->text().isEmpty() && !number.isEmpty())
        ENumerDowodu->setText(number);
    const QString subject = ListaParametrow.GetParametr(QStringLiteral("PrzedmiotOpodatkowania"), 0).toString();
    if (EPrzedmiotOpodatkowania->text().isEmpty() && !subject.isEmpty())
        EPrzedmiotOpodatkowania->setText(subject);
    for (QWidget* locked : std::initializer_list<QWidget*>{BKorekta, ENumerPierwotnego, EDataWystawienia,
                                                          EDataOtrzymania, CMP})
        locked->setEnabled(false);
}

void TFZapisRejestr::SetIDVAT150(int id)
{
    if (id == 0) {
        FIDVAT150 = 0;
        edNrZrodlowego->clear();
        return;
    }
    FIDVAT150 = id;
    edNrZrodlowego->setText(
        db().Scalar(QStringLiteral("select NR_DOKUMENTU from KP_ZAPIS where ID = :id"), {{QStringLiteral("id"), id}})
            .toString()
            .trimmed());
    cbNieDotyczyArt89->setChecked(false);
}

namespace {
void setPicker(QDateEdit* picker, const QDate& date)
{
    const QSignalBlocker quiet(picker);
    picker->setDate(date.isValid() ? date : picker->minimumDate());
}
QDate pickerDate(const QDateEdit* picker)
{
    return picker->date() == picker->minimumDate() ? QDate() : picker->date();
}
} // namespace

void TFZapisRejestr::SetDataWystawienia(const QDate& date)
{
    if (pickerDate(EDataWystawienia) == date)
        return;
    setPicker(EDataWystawienia, date);
    if (UstalRodzTransHandl->isEnabled())
        UstalRodzTransHandl->Data = TDateTime(date);
    EDataWystawieniaChange(this);
}

void TFZapisRejestr::SetDataOtrzymania(const QDate& date)
{
    if (pickerDate(EDataOtrzymania) == date)
        return;
    setPicker(EDataOtrzymania, date);
    EDataOtrzymaniaChange(this);
}

void TFZapisRejestr::SetDataSprzedazy(const QDate& date)
{
    if (pickerDate(EData_Sprzedazy) == date)
        return;
    setPicker(EData_Sprzedazy, date);
    SetB90Caption(date);
    EDataWystawieniaChange(this);
}

void TFZapisRejestr::SetDataNaliczeniaVAT(const QDate& date)
{
    if (pickerDate(EDataNaliczeniaVAT) == date)
        return;
    setPicker(EDataNaliczeniaVAT, date);
    EDataNaliczeniaVATChange(this);
}

QDate TFZapisRejestr::GetDataWystawienia() const { return pickerDate(EDataWystawienia); }
QDate TFZapisRejestr::GetDataOtrzymania() const { return pickerDate(EDataOtrzymania); }
QDate TFZapisRejestr::GetDataSprzedazy() const { return pickerDate(EData_Sprzedazy); }
QDate TFZapisRejestr::GetDataNaliczeniaVAT() const { return pickerDate(EDataNaliczeniaVAT); }
QDate TFZapisRejestr::GetDocumentDate() const { return FDirection == 1 ? GetDataWystawienia() : GetDataOtrzymania(); }

void TFZapisRejestr::SetVatRate(const QString& name)
{
    KwotaGlowna->SetVatRate(name.isEmpty() ? nullptr : StawkiVATPL.ZnajdzPoNazwie(name));
}

QString TFZapisRejestr::GetVatRate() const
{
    const TStawkaVATPL* rate = KwotaGlowna->GetVatRate();
    return rate ? rate->NazwaKrotka : QString();
}

bool TFZapisRejestr::IsForeignCurrency() const
{
    return KursyWalut->GetCurrency() != QStringLiteral("PLN");
}

int TFZapisRejestr::GetVatType() const { return TypVAT->GetVatType(); }

// ---- showing ---------------------------------------------------------------------------------------

void TFZapisRejestr::showEvent(QShowEvent* event)
{
    TFFormatkaEdit::showEvent(event);
    FrKlasyfikacje->SetCompanyFilter(TAktualnaFirma::ID);
    for (QPushButton* b : {ExchangeInBoxButton, OpenAttachmentButton, AutoPodgladZalacznikaButton})
        b->setVisible(true);
}

void RegisterVatEntryForm()
{
    RegisterEditForm(QStringLiteral("TFZapisRejestr"), [](TEditFormCall& call) {
        TADOConnection& connection = call.command && call.command->Connection() ? *call.command->Connection()
                                                                                 : *DataM->EditConnection;
        // An edited entry belongs to its own register, whoever opened it.
        if (call.mode == 2 && DataM->ActiveRecord && DataM->ActiveRecord->Active() &&
            !DataM->ActiveRecord->IsEmpty()) {
            const int id = DataM->ActiveRecord->FieldByName(QStringLiteral("ID"))->AsInteger();
            if (!UstawRejestrZapisu(connection, id))
                AktualnyRejestrVAT = {};
        }
        auto* editor = new TFZapisRejestr(qobject_cast<QWidget*>(call.owner));
        FZapisRejestr = editor;
        return RunCreatedEditor(editor, call);
    });
}

#include "moc_ZapisRejestr.cpp"

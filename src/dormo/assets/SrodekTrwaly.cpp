#include "dormo/assets/SrodekTrwaly.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTreeWidget>
#include <QScopeGuard>
#include <QVBoxLayout>

#include "database/procedures/DepreciationPlan.h"
#include "database/procedures/FixedAssets.h"
#include "dormo/assets/AssetFunctions.h"
#include "dormo/assets/FrZapisST.h"
#include "dormo/bookkeeping/NavigationTree.h"
#include "dormo/cars/CarFunctions.h"
#include "dormo/contractors/FrKontrahent.h"
#include "dormo/core/Data.h"
#include "dormo/core/DocumentSaves.h"
#include "dormo/core/Globals.h"
#include "dormo/periods/PeriodLocks.h"
#include "platform/base/MsgBox.h"
#include "platform/db/ADOCommand.h"
#include "platform/db/ADOConnection.h"
#include "platform/db/ADODataSet.h"
#include "platform/db/Field.h"
#include "platform/db/Parameters.h"
#include "platform/editpack/PBNumEdit.h"
#include "platform/grid/WFDBGrid.h"
#include "platform/quenta/EQuenta.h"
#include "platform/tools/AlgoTools.h"

namespace {

const QDate kZeroDate(1899, 12, 30);
// A stored date on or before this day stands for none and shows as kShownNone.
const QDate kNoDateLimit(1900, 1, 1);
const QDate kShownNone(2000, 1, 1);

// The letter lists: each item carries its letter.
const std::pair<const char*, const char*> kDokNabycia[] = {{"F", "Faktura VAT"}, {"D", "Umowa darowizny"},
                                                           {"S", "Umowa sprzedaży"}, {"N", "Wkład niepieniężny"},
                                                           {"W", "Wytworzenie"}, {"I", "Inne"}};
const std::pair<const char*, const char*> kPrzyczyny[] = {{"D", "Darowizna"}, {"K", "Kradzież"},
                                                          {"S", "Sprzedaż"}, {"X", "Stwierdzenie niedoboru"},
                                                          {"N", "Wkład niepieniężny"}, {"I", "Inne"}};

QDate StoredDate(const QString& text)
{
    const QDate date = QDate::fromString(text.left(10), Qt::ISODate);
    return date.isValid() && date > kNoDateLimit ? date : kShownNone;
}

QDateEdit* DateEdit(QWidget* parent, const char* name)
{
    auto* edit = new QDateEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setCalendarPopup(true);
    edit->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    edit->setMinimumDate(kZeroDate);
    return edit;
}

template <class W> W* Named(W* widget, const char* name)
{
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

void SelectLetter(QComboBox* box, const QString& letter)
{
    box->setCurrentIndex(letter.isEmpty() ? -1 : box->findData(letter.trimmed()));
}

QString Letter(const QComboBox* box)
{
    return box->currentIndex() < 0 ? QString() : box->currentData().toString();
}


} // namespace

TFSrodekTrwaly::TFSrodekTrwaly(QWidget* owner)
    : TFFormatkaEdit(owner)
{
    setObjectName(QStringLiteral("FSrodekTrwaly"));
    setWindowTitle(QStringLiteral("Środek trwały"));
    LabelName->setText(QStringLiteral("Nazwa"));
    SetSizeable(true);
    // Wide enough for the operations and expenditures lists with their buttons on a 1366 px screen.
    resize(1120, 620);

    auto* layout = new QHBoxLayout(Client);
    ftDrzewoOpcji = Named(new QTreeWidget(Client), "ftDrzewoOpcji");
    ftDrzewoOpcji->setHeaderHidden(true);
    ftDrzewoOpcji->setFixedWidth(260);
    PrepareNavigationTree(ftDrzewoOpcji);
    pcSrodekTrwaly = Named(new QTabWidget(Client), "pcSrodekTrwaly");
    pcSrodekTrwaly->tabBar()->hide();
    layout->addWidget(ftDrzewoOpcji);
    layout->addWidget(pcSrodekTrwaly, 1);

    const std::pair<const char*, const char*> nodes[] = {
        {"Dane po<u>d</u>stawowe", "Po&dstawowe"},
        {"Parametry a<u>m</u>ortyzacji", "A&mortyzacja"},
        {"<u>O</u>peracje na środku trwałym", "&Operacje"},
        {"<u>W</u>ydatki na ulepszenie", "&Wydatki na ulepszenie"},
        {"<u>K</u>woty niepodlegające zaliczeniu w koszty", "&Kwoty niepodlegające zaliczeniu w koszty"},
        {"Pła<u>t</u>ności i rozliczenia operacji przyjęcia", "Pła&tności"},
        {"<u>H</u>istoria środka trwałego", "&Historia środka trwałego"}};
    const char* pageNames[] = {"TSSrodekTrwaly", "TSAmortyzacja", "TSOperacje", "TabWydatki",
                               "tsKwotyNiepodlegajace", "tbPlatnosci", "TabHistoria"};
    QWidget** pages[] = {&TSSrodekTrwaly, &TSAmortyzacja, &TSOperacje, &TabWydatki,
                         &tsKwotyNiepodlegajace, &tbPlatnosci, &TabHistoria};
    for (int i = 0; i < 7; ++i) {
        new QTreeWidgetItem(ftDrzewoOpcji, {QString::fromUtf8(nodes[i].first)});
        *pages[i] = Named(new QWidget(pcSrodekTrwaly), pageNames[i]);
        pcSrodekTrwaly->addTab(*pages[i], QString::fromUtf8(nodes[i].second));
    }
    buildBasicPage();
    buildDepreciationPage();
    buildOperationsPage();
    buildExpendituresPage();
    buildAmountsPage();
    buildPaymentsAndHistoryPages();

    InsertCommand->SetCommandText(QString::fromLatin1(InsertSql));
    UpdateCommand->SetCommandText(QString::fromLatin1(UpdateSql));

    ftDrzewoOpcji->setCurrentItem(ftDrzewoOpcji->topLevelItem(0));
    connect(ftDrzewoOpcji, &QTreeWidget::itemSelectionChanged, this,
            [this] { SyncNavigationTreeWithPages(ftDrzewoOpcji, pcSrodekTrwaly, ftDrzewoOpcji); });
    connect(pcSrodekTrwaly, &QTabWidget::currentChanged, this, [this] {
        SyncNavigationTreeWithPages(ftDrzewoOpcji, pcSrodekTrwaly, pcSrodekTrwaly);
        QWidget* left = m_lastPage;
        m_lastPage = pcSrodekTrwaly->currentWidget();
        if (!m_ready)
            return;
        RunHandler([this, left] {
            if (left == TSSrodekTrwaly)
                TSSrodekTrwalyHide();
            else if (left == TSAmortyzacja)
                TSAmortyzacjaHide();
            else if (left == TabWydatki && !m_inOk)
                TabWydatkiHide();
            QWidget* now = pcSrodekTrwaly->currentWidget();
            if (now == TSOperacje) {
                TSOperacjeShow();
                return;
            }
            if (now == TabWydatki) {
                TabWydatkiShow();
                return;
            }
            if (now == tsKwotyNiepodlegajace) {
                DBGDotacjeReload();
                return;
            }
            if (now == tbPlatnosci) {
                tbPlatnosciShow();
                return;
            }
            if (now == TabHistoria)
                TabHistoriaShow();
        });
    });
}

void TFSrodekTrwaly::buildBasicPage()
{
    auto* outer = new QVBoxLayout(TSSrodekTrwaly);
    auto* form = new QFormLayout;
    outer->addLayout(form);
    ENazwa = Named(new QLineEdit(TSSrodekTrwaly), "ENazwa");
    ENazwa->setMaxLength(100);
    form->addRow(QStringLiteral("Nazwa"), ENazwa);
    ENrInwentarzowy = Named(new QLineEdit(TSSrodekTrwaly), "ENrInwentarzowy");
    ENrInwentarzowy->setMaxLength(20);
    form->addRow(QStringLiteral("Nr inwentarzowy"), ENrInwentarzowy);
    auto* krst = new QHBoxLayout;
    EKRST = Named(new QLineEdit(TSSrodekTrwaly), "EKRST");
    EKRST->setMaxLength(10);
    BKRST = Named(new QPushButton(QStringLiteral("..."), TSSrodekTrwaly), "BKRST");
    BKRST->setToolTip(QStringLiteral("Wciśnij spację żeby wybrać"));
    krst->addWidget(EKRST);
    krst->addWidget(BKRST);
    form->addRow(QStringLiteral("Symbol KŚT"), krst);
    ELp = Named(new QLineEdit(TSSrodekTrwaly), "ELp");
    form->addRow(QStringLiteral("Liczba porządkowa"), ELp);
    ERodzaj = Named(new QComboBox(TSSrodekTrwaly), "ERodzaj");
    ERodzaj->addItems({QStringLiteral("Środek trwały"), QStringLiteral("Wartość niematerialna lub prawna")});
    form->addRow(QStringLiteral("Rodzaj"), ERodzaj);
    EStatus = Named(new QComboBox(TSSrodekTrwaly), "EStatus");
    EStatus->addItems({QStringLiteral("Aktywny"), QStringLiteral("Nieaktywny"), QStringLiteral("Wykreślony")});
    form->addRow(QStringLiteral("Status"), EStatus);
    EUwagi = Named(new QLineEdit(TSSrodekTrwaly), "EUwagi");
    EUwagi->setMaxLength(200);
    form->addRow(QStringLiteral("&Uwagi :"), EUwagi);
    cbNiePodlega24D = Named(new QCheckBox(QStringLiteral("Nie uwzględniaj tego środka trwałego w operacjach związanych z "
                                                         "art 24d ustawy PDOF"),
                                          TSSrodekTrwaly),
                            "cbNiePodlega24D");
    cbAmorWZaw = Named(new QCheckBox(QStringLiteral("Amortyzuj ten środek trwały w okresie zawieszenia działalności"),
                                     TSSrodekTrwaly),
                       "cbAmorWZaw");
    outer->addWidget(cbNiePodlega24D);
    outer->addWidget(cbAmorWZaw);

    pcPodstawowe = Named(new QTabWidget(TSSrodekTrwaly), "pcPodstawowe");
    outer->addWidget(pcPodstawowe, 1);
    const auto page = [this](const char* name, const QString& caption) {
        auto* w = Named(new QWidget(pcPodstawowe), name);
        pcPodstawowe->addTab(w, caption);
        return std::pair<QWidget*, QFormLayout*>(w, new QFormLayout(w));
    };
    auto [nabycie, fNabycie] = page("tsNabycie", QStringLiteral("&1. Nabycie"));
    tsNabycie = nabycie;
    EDataNabycia = DateEdit(nabycie, "EDataNabycia");
    fNabycie->addRow(QStringLiteral("Data nabycia"), EDataNabycia);
    cbSposobNabycia = Named(new QComboBox(nabycie), "cbSposobNabycia");
    cbSposobNabycia->addItems({QStringLiteral("Brak danych"), QStringLiteral("Kupno"), QStringLiteral("Wytworzenie"),
                               QStringLiteral("Aport"), QStringLiteral("Darowizna"), QStringLiteral("Spadek"),
                               QStringLiteral("Leasing"), QStringLiteral("Zamiana"), QStringLiteral("Inny")});
    fNabycie->addRow(QStringLiteral("Sposób nabycia"), cbSposobNabycia);
    ENrDokNabycia = Named(new QLineEdit(nabycie), "ENrDokNabycia");
    ENrDokNabycia->setMaxLength(40);
    fNabycie->addRow(QStringLiteral("Nr dowodu nabycia"), ENrDokNabycia);
    ENrKSeFNabycia = Named(new QLineEdit(nabycie), "ENrKSeFNabycia");
    ENrKSeFNabycia->setMaxLength(60);
    fNabycie->addRow(QStringLiteral("Nr KSeF (jeśli przydzielony)"), ENrKSeFNabycia);
    ERodzajDokNabycia = Named(new QComboBox(nabycie), "ERodzajDokNabycia");
    for (const auto& [letter, text] : kDokNabycia)
        ERodzajDokNabycia->addItem(QString::fromUtf8(text), QString::fromLatin1(letter));
    fNabycie->addRow(QStringLiteral("Określenie rodzaju dok. stwierdzającego nabycie/wytworzenie"), ERodzajDokNabycia);

    auto [przyjecie, fPrzyjecie] = page("tsPrzyjecie", QStringLiteral("&2. Przyjęcie do użytkowania"));
    tsPrzyjecie = przyjecie;
    EDataPrzyjecia = DateEdit(przyjecie, "EDataPrzyjecia");
    fPrzyjecie->addRow(QStringLiteral("Data przyjęcia do użytkowania"), EDataPrzyjecia);
    ENrDokumentuPrzyjecia = Named(new QLineEdit(przyjecie), "ENrDokumentuPrzyjecia");
    ENrDokumentuPrzyjecia->setMaxLength(40);
    fPrzyjecie->addRow(QStringLiteral("Nr dowodu przyjęcia"), ENrDokumentuPrzyjecia);
    ERodzajDokPrzyjecia = Named(new QComboBox(przyjecie), "ERodzajDokPrzyjecia");
    ERodzajDokPrzyjecia->setEditable(true);
    ERodzajDokPrzyjecia->addItems(
        {QStringLiteral("Decyzja kierownika jednostki/zarządu"), QStringLiteral("Decyzja o dopuszczeniu do użytkowania"),
         QStringLiteral("Dokument dopuszczenia do ruchu"), QStringLiteral("Dokument homologacyjny "),
         QStringLiteral("OT – Przyjęcie środka trwałego"), QStringLiteral("Protokół odbioru budowlanego"),
         QStringLiteral("Protokół odbioru technicznego"), QStringLiteral("Protokół zdawczo-odbiorczy")});
    fPrzyjecie->addRow(QStringLiteral("Rodzaj dokumentu stwierdzającego przyjęcie"), ERodzajDokPrzyjecia);

    auto [przechowywanie, fMiejsce] = page("tsPrzechowywanie", QStringLiteral("&3. Przechowywanie"));
    tsPrzechowywanie = przechowywanie;
    auto* place = new QHBoxLayout;
    PMiejsce = Named(new QLabel(przechowywanie), "PMiejsce");
    BMiejsce = Named(new QPushButton(QStringLiteral("..."), przechowywanie), "BMiejsce");
    BMiejsce->setToolTip(QStringLiteral("Wciśnij spację żeby wybrać"));
    place->addWidget(PMiejsce, 1);
    place->addWidget(BMiejsce);
    fMiejsce->addRow(QStringLiteral("Miejsce przechowywania"), place);
    EDataAktualizacji = DateEdit(przechowywanie, "EDataAktualizacji");
    fMiejsce->addRow(QStringLiteral("Data ostatniej aktualizacji miejsca przechowywania"), EDataAktualizacji);

    auto [wykreslenie, fWykreslenie] = page("tsWykreslenie", QStringLiteral("&4. Wykreślenie"));
    tsWykreslenie = wykreslenie;
    EDataWykreslenia = DateEdit(wykreslenie, "EDataWykreslenia");
    LDataWykreslenia = new QLabel(QStringLiteral("Data wykreślenia"), wykreslenie);
    fWykreslenie->addRow(LDataWykreslenia, EDataWykreslenia);
    EPrzyczynaWykreslenia = Named(new QComboBox(wykreslenie), "EPrzyczynaWykreslenia");
    for (const auto& [letter, text] : kPrzyczyny)
        EPrzyczynaWykreslenia->addItem(QString::fromUtf8(text), QString::fromLatin1(letter));
    fWykreslenie->addRow(QStringLiteral("Przyczyna wykreślenia"), EPrzyczynaWykreslenia);
    ENrDokWykreslenia = Named(new QLineEdit(wykreslenie), "ENrDokWykreslenia");
    ENrDokWykreslenia->setMaxLength(40);
    fWykreslenie->addRow(QStringLiteral("Nr dokumentu wykreślenia"), ENrDokWykreslenia);
    ENrKSeFZbycia = Named(new QLineEdit(wykreslenie), "ENrKSeFZbycia");
    ENrKSeFZbycia->setMaxLength(60);
    fWykreslenie->addRow(QStringLiteral("Nr KSeF (jeśli przydzielony)"), ENrKSeFZbycia);
    ERodzajDokWykreslenia = Named(new QComboBox(wykreslenie), "ERodzajDokWykreslenia");
    ERodzajDokWykreslenia->setEditable(true);
    ERodzajDokWykreslenia->addItems(
        {QStringLiteral("Decyzja kierownika jednostki/zarządu"), QStringLiteral("Decyzja ubezpieczyciela"),
         QStringLiteral("Faktura sprzedaży"), QStringLiteral("Protokół likwidacji środka trwałego (LT)"),
         QStringLiteral("Protokół szkody"), QStringLiteral("Protokół zdawczo-odbiorczy przekazania"),
         QStringLiteral("Protokół zniszczenia"), QStringLiteral("Umowa kupna-sprzedaży"),
         QStringLiteral("Zaświadczenie o demontażu"), QStringLiteral("Zaświadczenie o kasacji pojazdu")});
    fWykreslenie->addRow(QStringLiteral("Rodzaj dokumentu stwierdzającego wykreślenie"), ERodzajDokWykreslenia);

    auto [dodatkowe, fDodatkowe] = page("tsDodatkowe", QStringLiteral("&5. Dane dodatkowe"));
    tsDodatkowe = dodatkowe;
    auto* car = new QHBoxLayout;
    PSamochod = Named(new QLabel(dodatkowe), "PSamochod");
    BSamochodUstaw = Named(new QPushButton(QStringLiteral("..."), dodatkowe), "BSamochodUstaw");
    BSamochodUstaw->setToolTip(QStringLiteral("Wciśnij spację żeby wybrać"));
    BSamochodUsun = Named(new QPushButton(QStringLiteral("X"), dodatkowe), "BSamochodUsun");
    car->addWidget(PSamochod, 1);
    car->addWidget(BSamochodUstaw);
    car->addWidget(BSamochodUsun);
    fDodatkowe->addRow(QStringLiteral("Samochód powiązany"), car);
    EStopienOdliczenia = Named(new TPBNumEdit(dodatkowe), "EStopienOdliczenia");
    EStopienOdliczenia->SetDecimals(2);
    fDodatkowe->addRow(QStringLiteral("% odliczenia VAT"), EStopienOdliczenia);
    EWartoscNabycia = Named(new TPBNumEdit(dodatkowe), "EWartoscNabycia");
    EWartoscNabycia->SetDecimals(2);
    fDodatkowe->addRow(QStringLiteral("Wartość nabycia"), EWartoscNabycia);

    connect(ENazwa, &QLineEdit::textChanged, this, &TFSrodekTrwaly::ENazwaChange);
    connect(BKRST, &QPushButton::clicked, this, [this] { RunHandler([this] { BKRSTClick(); }); });
    connect(BMiejsce, &QPushButton::clicked, this, [this] { RunHandler([this] { BMiejsceClick(); }); });
    connect(BSamochodUstaw, &QPushButton::clicked, this, [this] { RunHandler([this] { BSamochodUstawClick(); }); });
    connect(BSamochodUsun, &QPushButton::clicked, this, [this] { RunHandler([this] { BSamochodUsunClick(); }); });
    connect(EStatus, &QComboBox::currentIndexChanged, this, [this] { RunHandler([this] { EStatusChange(); }); });
    connect(ERodzaj, &QComboBox::currentIndexChanged, this, [this] { RunHandler([this] { ERodzajChange(); }); });
    connect(EDataPrzyjecia, &QDateEdit::dateChanged, this, [this] { RunHandler([this] { EDataPrzyjeciaChange(); }); });
}

TADOConnection* TFSrodekTrwaly::db() const
{
    TADOConnection* connection = Connection();
    return connection ? connection : DataM->EditConnection;
}

void TFSrodekTrwaly::RebuildStrategies(const TDateTime& acceptance)
{
    const int position = EMetodaAmortyzacji->currentIndex();
    const QSignalBlocker quiet(EMetodaAmortyzacji);
    EMetodaAmortyzacji->clear();
    for (int method = 1; method <= 5; ++method)
        EMetodaAmortyzacji->addItem(STMethodName(method, acceptance));
    EMetodaAmortyzacji->setCurrentIndex(position);
}

void TFSrodekTrwaly::PrepareForm(bool /*prepare*/)
{
    m_ready = false;
    const QDate today = QDate::currentDate();
    // The wizard's values as it handed them: the card's own date handlers write back into the set.
    const TDanePrzyjeciaST handed = DanePrzyjeciaST;
    ENrDokNabycia->setEnabled(!DanePrzyjeciaST.ZKreatora);
    EDataAktualizacji->setEnabled(!DanePrzyjeciaST.ZKreatora);
    if (Mode == 1) {
        cbNiePodlega24D->setChecked(false);
        SetObjectID(DataM->NextMaxID(AssetKinds::SrodekTrwaly) + 1);
        setWindowTitle(QStringLiteral("Nowy środek trwały"));
        IdMiejsca = -1;
        IdSamochodu = -1;
        m_sezony = 4095;
        m_odpisSezonowy = 1;
        m_odpisSezonowySposob = true;
        ERodzaj->setCurrentIndex(0);
        EStatus->setCurrentIndex(0);
        EMetodaAmortyzacji->setCurrentIndex(0);
        for (QDateEdit* date : {EDataNabycia, EDataPrzyjecia, EDataAktualizacji})
            date->setDate(today);
        EDataWykreslenia->setDate(kShownNone);
        EStopienOdliczenia->SetValue(100.0);
        ELp->setText(db()->Scalar(QStringLiteral("select coalesce(max(LICZBA_PORZADKOWA), 0) + 1 from KP_SRODEK_TRWALY "
                                                 "where ID_FIRMY = :firma"),
                                  {{QStringLiteral("firma"), TAktualnaFirma::ID}})
                         .toString());
        m_dataPrzyjeciaPrzyOtwarciu = TDateTime();
        if (handed.ZKreatora)
            takeWizardValues(handed);
    } else if (Mode == 2 && RowData) {
        const auto text = [this](const char* column) {
            return RowData->FieldByName(QString::fromLatin1(column))->AsString();
        };
        const auto number = [this](const char* column) {
            return RowData->FieldByName(QString::fromLatin1(column))->AsInteger();
        };
        SetObjectID(number("ID"));
        setWindowTitle(QStringLiteral("Edycja środka trwałego"));
        IdMiejsca = number("ID_MIEJSCA");
        IdSamochodu = number("ID_SAMOCHODU");
        m_trybOdliczenia = number("TRYB_ODLICZENIA");
        const double value = RowData->FieldByName(QStringLiteral("WARTOSC_PRZYJECIA"))->AsFloat();
        if (value != 0.0)
            DanePrzyjeciaST.WartoscPrzyjecia = value;
        m_sezony = number("SEZONY");
        m_odpisSezonowy = number("ODPIS_SEZONOWY");
        m_odpisSezonowySposob = number("ODPIS_SEZONOWY_SPOSOB") != 0;
        m_niePodlegaAmort = RowData->FieldByName(QStringLiteral("NIE_PODLEGA_AMORT"))->AsFloat();
        m_przyczLikwid = text("PRZYCZ_LIKWID");
        ENazwa->setText(text("NAZWA"));
        ENrInwentarzowy->setText(text("NR_INWENTARZOWY"));
        EKRST->setText(text("KOD_KST").trimmed());
        ELp->setText(text("LICZBA_PORZADKOWA"));
        {
            const QSignalBlocker a(ERodzaj), b(EStatus);
            ERodzaj->setCurrentIndex(number("RODZAJ") - 1);
            EStatus->setCurrentIndex(number("STATUS") - 1);
        }
        EUwagi->setText(text("UWAGI"));
        cbNiePodlega24D->setChecked(number("NiePodlega24D") != 0);
        cbAmorWZaw->setChecked(number("AmorWZaw") != 0);
        EDataNabycia->setDate(StoredDate(text("DATA_NABYCIA")));
        cbSposobNabycia->setCurrentIndex(number("SposobNabycia") - 1);
        ENrDokNabycia->setText(text("NR_DOKUMENTU_NABYCIA"));
        ENrKSeFNabycia->setText(text("KSEF_ID_Nabycia"));
        SelectLetter(ERodzajDokNabycia, text("RodzajDokNabycia"));
        {
            const QSignalBlocker quiet(EDataPrzyjecia);
            EDataPrzyjecia->setDate(StoredDate(text("DATA_PRZYJECIA")));
        }
        ENrDokumentuPrzyjecia->setText(text("NR_DOKUMENTU_PRZYJECIA"));
        ERodzajDokPrzyjecia->setEditText(text("RodzajDokPrzyjecia"));
        EDataAktualizacji->setDate(StoredDate(text("DATA_AKTUALIZACJI")));
        EDataWykreslenia->setDate(StoredDate(text("DATA_WYKRESLENIA")));
        SelectLetter(EPrzyczynaWykreslenia, text("PRZYCZYNA_WYKRESLENIA"));
        ENrDokWykreslenia->setText(text("NR_DOKUMENTU_WYKRESLENIA"));
        ENrKSeFZbycia->setText(text("KSEF_ID_ZBYCIA"));
        ERodzajDokWykreslenia->setEditText(text("RodzajDokWykreslenia"));
        EWartoscNabycia->SetValue(RowData->FieldByName(QStringLiteral("WARTOSC_NABYCIA"))->AsFloat());
        EStopienOdliczenia->SetValue(RowData->FieldByName(QStringLiteral("STOPIEN_ODLICZ_VAT"))->AsFloat());
        EMetodaAmortyzacji->setCurrentIndex(number("SPOSOB_AMORTYZACJI") - 1);
        DanePrzyjeciaST.DataPrzyjecia = TDateTime(EDataPrzyjecia->date());
        m_dataPrzyjeciaPrzyOtwarciu = DanePrzyjeciaST.DataPrzyjecia;
        m_pamietanaPrzyczyna = Letter(EPrzyczynaWykreslenia);
        m_pamietanyNumer = ENrDokWykreslenia->text();
    }
    loadPlace();
    loadCar();
    // Outside the wizard a new card follows the acceptance date the last card or wizard left
    // until the date is changed here.
    RebuildStrategies(DanePrzyjeciaST.DataPrzyjecia);
    if (EMetodaAmortyzacji->currentIndex() < 0)
        EMetodaAmortyzacji->setCurrentIndex(0);
    EDataAktualizacji->setMinimumDate(EDataPrzyjecia->date());
    EStatusChange();
    ERodzajChange();
    IdSrodkaOperacji = GetObjectID();
    IdSrodkaStawek = GetObjectID();
    attachStrategy(false);
    loadRate();
    prepareDepreciationPage();
    m_wydatkiZaproponowane = false;
    if (WFPlan->isChecked()) {
        WFPlan->setChecked(false);
        FrSTOperacjaB->ShowPlanOnly(false);
    }
    DBGWydatkiSTReload();
    DBGDotacjeReload();
    preparePaymentsPage();
    markOutOfLife();
    // The threshold's warning speaks to assets that have expenditures.
    readThreshold(ERodzaj->currentIndex() != 1);
    computeOverThreshold();
    pcSrodekTrwaly->setCurrentWidget(TSSrodekTrwaly);
    pcPodstawowe->setCurrentIndex(0);
    m_lastPage = TSSrodekTrwaly;
    ENazwa->setFocus();
    m_ready = true;
    // The strategy's rules speak only to the user's own changes.
    attachStrategy(true);
}

void TFSrodekTrwaly::takeWizardValues(const TDanePrzyjeciaST& handed)
{
    // The acceptance wizard has the purchase already: its document, dates and values.
    ENrDokNabycia->setText(handed.NrDokumentu);
    ENrKSeFNabycia->setText(handed.KSeFNumer);
    if (handed.DataNabycia.Date().isValid())
        EDataNabycia->setDate(handed.DataNabycia.Date());
    if (handed.DataPrzyjecia.Date().isValid()) {
        EDataPrzyjecia->setDate(handed.DataPrzyjecia.Date());
        EDataAktualizacji->setDate(handed.DataPrzyjecia.Date());
    }
    EWartoscNabycia->SetValue(handed.WartoscNabycia);
    EStopienOdliczenia->SetValue(handed.StopienOdliczeniaVAT);
    m_niePodlegaAmort = handed.NiePodlegaAmortyzacji;
    m_trybOdliczenia = handed.TrybOdliczenia;
    if (handed.IdSamochodu > 0)
        IdSamochodu = handed.IdSamochodu;
}

void TFSrodekTrwaly::ENazwaChange()
{
    LName->setText(ENazwa->text());
}

void TFSrodekTrwaly::loadPlace()
{
    PMiejsce->setText(IdMiejsca > 0 ? db()->Scalar(QStringLiteral("select nazwa_miejsca from kp_st_miejsce where id = :id"),
                                                   {{QStringLiteral("id"), IdMiejsca}})
                                          .toString()
                                    : QString());
}

void TFSrodekTrwaly::loadCar()
{
    PSamochod->setText(IdSamochodu > 0 ? db()->Scalar(QStringLiteral("select MARKA || ' ' || NR_REJESTRACYJNY from "
                                                                     "KP_SAMOCHOD where ID = :id"),
                                                      {{QStringLiteral("id"), IdSamochodu}})
                                             .toString()
                                       : QString());
}

void TFSrodekTrwaly::BKRSTClick()
{
    const int id = DataM->SelectFromBrowser(AssetKinds::KRST, QString::number(EKRST->property("krst").toInt())).toInt();
    if (id <= 0)
        return;
    EKRST->setProperty("krst", id);
    const dormo::db::Recordset row =
        db()->Query(QStringLiteral("select kod, stawka from kp_krst where id = :id"), {{QStringLiteral("id"), id}});
    if (row && !row->AtEnd()) {
        EKRST->setText(row->Value(0).toString().trimmed());
        EStawka->SetValue(row->Value(1).toDouble());
    }
}

void TFSrodekTrwaly::BMiejsceClick()
{
    const int id = DataM->SelectFromBrowser(AssetKinds::Miejsce, QString::number(IdMiejsca)).toInt();
    if (id <= 0)
        return;
    IdMiejsca = id;
    loadPlace();
}

void TFSrodekTrwaly::BSamochodUstawClick()
{
    // The cars' list (kind 19); without it the data module says it is not available yet.
    const int id = DataM->SelectFromBrowser(19, QString::number(IdSamochodu)).toInt();
    if (id <= 0)
        return;
    IdSamochodu = id;
    loadCar();
}

void TFSrodekTrwaly::BSamochodUsunClick()
{
    IdSamochodu = -1;
    PSamochod->clear();
}

void TFSrodekTrwaly::EStatusChange()
{
    const bool struckOff = EStatus->currentIndex() == 2;
    for (QWidget* w : std::initializer_list<QWidget*>{EDataWykreslenia, EPrzyczynaWykreslenia, ENrDokWykreslenia,
                                                      ERodzajDokWykreslenia, ENrKSeFZbycia})
        w->setEnabled(struckOff);
    if (struckOff) {
        SelectLetter(EPrzyczynaWykreslenia, m_pamietanaPrzyczyna);
        ENrDokWykreslenia->setText(m_pamietanyNumer);
    } else {
        m_pamietanaPrzyczyna = Letter(EPrzyczynaWykreslenia);
        m_pamietanyNumer = ENrDokWykreslenia->text();
        EPrzyczynaWykreslenia->setCurrentIndex(-1);
        ENrDokWykreslenia->clear();
    }
}

void TFSrodekTrwaly::ERodzajChange()
{
    // An intangible asset has no expenditures page.
    const bool fixedAsset = ERodzaj->currentIndex() != 1;
    SetNavigationSectionVisible(u'W', ftDrzewoOpcji, pcSrodekTrwaly, fixedAsset);
    setWindowTitle(ERodzaj->currentText());
}

void TFSrodekTrwaly::EDataPrzyjeciaChange()
{
    if (EDataAktualizacji->date() < EDataPrzyjecia->date())
        EDataAktualizacji->setDate(EDataPrzyjecia->date());
    EDataAktualizacji->setMinimumDate(EDataPrzyjecia->date());
    DanePrzyjeciaST.DataPrzyjecia = TDateTime(EDataPrzyjecia->date());
    RebuildStrategies(DanePrzyjeciaST.DataPrzyjecia);
    refreshLimit(DanePrzyjeciaST.DataPrzyjecia);
}

void TFSrodekTrwaly::TSSrodekTrwalyHide()
{
    const QString strikeOff = EStatus->currentIndex() == 2 ? EDataWykreslenia->date().toString(Qt::ISODate)
                                                           : QString::fromLatin1(ZeroDateText);
    db()->Exec(QStringLiteral("update KP_SRODEK_TRWALY set STATUS = :status, DATA_WYKRESLENIA = :data_wykreslenia where "
                              "ID = :id"),
               {{QStringLiteral("status"), EStatus->currentIndex() + 1},
                {QStringLiteral("data_wykreslenia"), strikeOff},
                {QStringLiteral("id"), GetObjectID()}});
    db()->Exec(QStringLiteral("update KP_ST_OPERACJA set DATA_OPERACJI = :data_operacji where ID_SRODKA = :id and "
                              "RODZAJ = 1"),
               {{QStringLiteral("data_operacji"), EDataPrzyjecia->date().toString(Qt::ISODate)},
                {QStringLiteral("id"), GetObjectID()}});
}

QVariant TFSrodekTrwaly::rateRowInForce() const
{
    return db()->Scalar(QStringLiteral("select ID from KP_stawka_amortyzacyjna where id_srodka = :id order by od_dnia desc, "
                                       "ID desc limit 1"),
                        {{QStringLiteral("id"), GetObjectID()}});
}

void TFSrodekTrwaly::showPage(QWidget* page, QWidget* inner)
{
    pcSrodekTrwaly->setCurrentWidget(page);
    if (inner)
        pcPodstawowe->setCurrentWidget(inner);
}

void TFSrodekTrwaly::BOKClick()
{
    m_inOk = true;
    const auto done = qScopeGuard([this] { m_inOk = false; });
    const TDateTime acceptance(EDataPrzyjecia->date());
    const bool struckOff = EStatus->currentIndex() == 2;
    CheckMonthsNotLocked(TAktualnaFirma::ID, 2, acceptance, m_dataPrzyjeciaPrzyOtwarciu);
    if (EMetodaAmortyzacji->currentIndex() == 4)
        EStawka->SetValue(100.0);
    TSAmortyzacjaHide();
    confirmLimitAmount();
    TSSrodekTrwalyHide();
    TSAmortyzacjaHide();
    if (ERodzaj->currentIndex() != 1) {
        computeOverThreshold();
        offerExpenditureMove(OfferFrom::Ok);
    }

    if (ERodzaj->currentIndex() == 0 && EKRST->text().trimmed().isEmpty()) {
        showPage(TSSrodekTrwaly);
        if (MsgBox(QStringLiteral("Brak symbolu KŚT.\nCzy przerwać?"), QStringLiteral("Pytanie"),
                   MB_YESNO | MB_ICONQUESTION) == IDYES)
            throw EQuenta();
    }
    if (ENazwa->text().isEmpty()) {
        showPage(TSSrodekTrwaly);
        throw EQuenta(ENazwa, TSSrodekTrwaly, QStringLiteral("Wprowadź nazwę środka trwałego"));
    }
    if (EMetodaAmortyzacji->currentIndex() < 0) {
        showPage(TSAmortyzacja);
        throw EQuenta(EMetodaAmortyzacji, TSAmortyzacja, QStringLiteral("Wybierz metodę amortyzacji"));
    }
    bool stayOpen = false;
    if (IdMiejsca <= 0) {
        showPage(TSSrodekTrwaly, tsPrzechowywanie);
        MsgBoxAlert(QStringLiteral("Nie przydzielono miejsca przechowywania"));
        BMiejsceClick();
        // The card stays open for another OK even when nothing else refuses.
        stayOpen = true;
    }
    if (EDataPrzyjecia->date() < EDataNabycia->date()) {
        showPage(TSSrodekTrwaly, tsPrzyjecie);
        throw EQuenta(EDataPrzyjecia, tsPrzyjecie,
                      QStringLiteral("Data przyjęcia do użytkowania nie może być wcześniejsza od daty nabycia"));
    }
    if (struckOff && EDataWykreslenia->date() < EDataPrzyjecia->date()) {
        showPage(TSSrodekTrwaly, tsWykreslenie);
        throw EQuenta(EDataWykreslenia, tsWykreslenie,
                      LDataWykreslenia->text() + QStringLiteral(" nie może być wcześniejsza \n od daty przyjęcia do używania"));
    }
    if (EDataAktualizacji->date() < EDataPrzyjecia->date()) {
        showPage(TSSrodekTrwaly, tsPrzechowywanie);
        throw EQuenta(EDataAktualizacji, tsPrzechowywanie,
                      QStringLiteral("Data aktualizacji nie może być wcześniejsza \n od daty przyjęcia do używania"));
    }
    if (struckOff && EDataAktualizacji->date() > EDataWykreslenia->date()) {
        showPage(TSSrodekTrwaly, tsPrzechowywanie);
        throw EQuenta(EDataAktualizacji, tsPrzechowywanie,
                      QStringLiteral("Data aktualizacji nie może być późniejsza \n od daty zbycia"));
    }
    if (ELp->text().trimmed().toInt() <= 0) {
        showPage(TSSrodekTrwaly);
        throw EQuenta(ELp, TSSrodekTrwaly, QStringLiteral("Liczba porządkowa musi być większa od zera"));
    }
    if (!db()->Scalar(QStringLiteral("select ID from KP_SRODEK_TRWALY where ID_FIRMY = :firma and LICZBA_PORZADKOWA = "
                                     ":lp and ID <> :id limit 1"),
                      {{QStringLiteral("firma"), TAktualnaFirma::ID},
                       {QStringLiteral("lp"), ELp->text().trimmed().toInt()},
                       {QStringLiteral("id"), GetObjectID()}})
             .isNull()) {
        showPage(TSSrodekTrwaly);
        ELp->setFocus();
        if (MsgBox(QStringLiteral("Istnieje już środek trwały o takiej liczbie porządkowej.\nZapisać mimo to?"),
                   QStringLiteral("Pytanie"), MB_YESNO | MB_ICONQUESTION) != IDYES)
            throw EQuenta();
    }
    if (struckOff) {
        if (EPrzyczynaWykreslenia->currentIndex() < 0 || ENrDokWykreslenia->text().isEmpty()) {
            showPage(TSSrodekTrwaly, tsWykreslenie);
            (EPrzyczynaWykreslenia->currentIndex() < 0 ? static_cast<QWidget*>(EPrzyczynaWykreslenia)
                                                       : static_cast<QWidget*>(ENrDokWykreslenia))
                ->setFocus();
            if (MsgBox(QStringLiteral("Srodek trwaly ma status Wykreslony, ale brak przyczyny wykreslenia i/lub numeru "
                                      "dokumentu wykreslenia.\nCzy mimo to zapisac?"),
                       QStringLiteral("Pytanie"), MB_YESNO | MB_ICONQUESTION) != IDYES)
                throw EQuenta();
        }
    } else {
        ENrDokWykreslenia->clear();
        ERodzajDokWykreslenia->setEditText(QString());
        ENrKSeFZbycia->clear();
        EPrzyczynaWykreslenia->setCurrentIndex(-1);
    }
    if (FrZapisST->ItemIndex() == TFrZapisST::SpozaRejestruVAT && FrZapisST->FrKontrahent->GetPartyId() <= 0) {
        showPage(tbPlatnosci);
        throw EQuenta(static_cast<QWidget*>(nullptr), tbPlatnosci, QStringLiteral("Aby środek trwały mógł być rozliczany wybierz kontrahenta."));
    }
    confirmCarRules();

    const TDateTime strikeOff(struckOff ? EDataWykreslenia->date() : kZeroDate);
    const QString answer =
        dormo::database::KP_CheckSTParams(*db(), GetObjectID(), acceptance, strikeOff, EStatus->currentIndex() + 1);
    const int code = answer.left(2).toInt();
    const qint64 number = answer.mid(3).toLongLong();
    const QDate numberDate = TDateTime(double(number)).Date();
    switch (code) {
    case 0:
        pcSrodekTrwaly->setCurrentWidget(TSOperacje);
        throw EQuenta(QStringLiteral("Prawdopodobnie zmiana daty wprowadzenia środka trwałego spowodowała,") +
                      QStringLiteral("\niż część operacji posiada datę wcześniejszą niż data wprowadzenia do użytkowania (") +
                      STLongDate(EDataPrzyjecia->date()) + QStringLiteral(")\nIlość operacji z niewłaściwą datą : ") +
                      QString::number(number));
    case 1: {
        pcSrodekTrwaly->setCurrentWidget(TSOperacje);
        const QVariantMap params{{QStringLiteral("id"), GetObjectID()},
                                 {QStringLiteral("do"), EDataWykreslenia->date().toString(Qt::ISODate)}};
        const qint64 planned = db()->Scalar(QStringLiteral("select count(*) from KP_ST_OPERACJA where ID_SRODKA = :id and "
                                                           "RODZAJ in (4, 6) and DATA_OPERACJI > :do"),
                                            params)
                                   .toLongLong();
        QString text = QStringLiteral("Prawdopodobnie zmiana daty likwidacji środka trwałego spowodowała,") +
                       QStringLiteral("\niż część operacji posiada datę późniejszą niż data likwidacji (") +
                       STLongDate(EDataWykreslenia->date()) + QStringLiteral(")\nIlość operacji z niewłaściwą datą : ") +
                       QString::number(number);
        if (planned > 0) {
            text += QStringLiteral(" w tym ") + QString::number(planned) +
                    QStringLiteral(" operacji odliczenia amortyzacji, które powinne być usunięte. \nCzy usunąć te operacje?");
            if (MsgBox(text, QStringLiteral("Pytanie"), MB_YESNO | MB_ICONQUESTION) == IDYES)
                db()->Exec(QStringLiteral("delete from KP_ST_OPERACJA where ID_SRODKA = :id and RODZAJ in (4, 6) and "
                                          "DATA_OPERACJI > :do"),
                           params);
        } else {
            MsgBox(text, QStringLiteral("Pytanie"), MB_OK | MB_ICONQUESTION);
        }
        throw EQuenta();
    }
    case 2:
    case 3:
        pcSrodekTrwaly->setCurrentWidget(TabWydatki);
        throw EQuenta(code == 2
                          ? QStringLiteral("Prawdopodobnie zmiana daty wprowadzenia środka trwałego spowodowała,") +
                                QStringLiteral("\niż część wydatków posiada datę wcześniejszą niż data wprowadzenia do "
                                               "użytkowania (") +
                                STLongDate(EDataPrzyjecia->date()) + QStringLiteral(" )") +
                                QStringLiteral("\nIlość wydatków z niewłaściwą datą : ") + QString::number(number)
                          : QStringLiteral("Prawdopodobnie zmiana daty likwidacji środka trwałego spowodowała,") +
                                QStringLiteral("\niż część wydatków posiada datę późniejszą niż data likwidacji (") +
                                STLongDate(EDataWykreslenia->date()) + QStringLiteral(")") +
                                QStringLiteral("\nIlość wydatków z niewłaściwą datą : ") + QString::number(number));
    case 4:
        pcSrodekTrwaly->setCurrentWidget(TSOperacje);
        throw EQuenta(QStringLiteral("W planie amortyzacji znaleziono dwie z rzędu operacje wznowienia lub zawieszenia "
                                     "amortyzacji,\nbądź też pierwsze wznowienie amortyzacji występuje przed jej "
                                     "zawieszeniem.\nBłędna operacja ma datę : ") +
                      STLongDate(numberDate));
    case 5:
        pcSrodekTrwaly->setCurrentWidget(TSOperacje);
        throw EQuenta(QStringLiteral("W planie amortyzacji po operacji zawieszenia amortyzacji\nznaleziono niedozwoloną "
                                     "operację.\nBłędna operacja ma datę : ") +
                      STLongDate(numberDate));
    case 6:
        pcSrodekTrwaly->setCurrentWidget(TSOperacje);
        throw EQuenta(QStringLiteral("W planie amortyzacji znaleziono operacje zawieszenia i wznowienia amortyzacji w tym "
                                     "samym miesiącu.\nBłędne operacje zawiera  ") +
                      QLocale(QLocale::Polish).toString(numberDate, QStringLiteral("MMMM yyyy")));
    case 7:
        pcSrodekTrwaly->setCurrentWidget(TSOperacje);
        throw EQuenta(QStringLiteral("W planie amortyzacji znaleziono operacje generujące ujemne saldo amortyzacji.\n"
                                     "Sprawdź operacje sprzed ") +
                      numberDate.toString(QStringLiteral("dd.MM.yyyy")));
    default:
        break;
    }
    if (stayOpen)
        SetModalResult(mrNone);
}

void TFSrodekTrwaly::confirmCarRules()
{
    // Each question's "Nie" leaves the card open where the user has to look.
    const auto ask = [this](const QString& text, QWidget* page, QWidget* inner, QWidget* control) {
        if (MsgBox(text, QStringLiteral("Pytanie"), MB_YESNO | MB_ICONQUESTION) == IDYES)
            return;
        showPage(page, inner);
        if (control)
            control->setFocus();
        throw EQuenta();
    };
    if (IdSamochodu > 0) {
        if (CzySamochodWArchiwum(IdSamochodu, true, db())) {
            showPage(TSSrodekTrwaly, tsDodatkowe);
            BSamochodUstaw->setFocus();
            throw EQuenta();
        }
        if (SamochodPrzypisanyInnemuST(IdSamochodu, GetObjectID(), db()))
            ask(QStringLiteral("Wybrany samochód \"") + PSamochod->text() +
                    QStringLiteral("\" jest już przypisany do innego środka trwałego!\nCzy mimo to chcesz zapisać zmiany?"),
                TSSrodekTrwaly, tsDodatkowe, BSamochodUstaw);
    }
    const QDate today = QDate::currentDate();
    if (IdSamochodu > 0 && CzyPojazdZPrzeznaczeniem(IdSamochodu, today, db())) {
        if (!passengerCarStrategyAllowed())
            ask(QStringLiteral("Dla samochodu osobowego strategia amortyzacji może być tylko liniowa lub jednorazowa!\n"
                               "Czy mimo to chcesz zapisać zmiany?"),
                TSAmortyzacja, nullptr, EMetodaAmortyzacji);
        const double coefficient = dormo::database::KP_GetWspolczynnikAmortyzacji(
            *db(), GetObjectID(), EMetodaAmortyzacji->currentIndex() + 1, TDateTime(today), QStringLiteral("W"),
            ERodzaj->currentIndex() + 1);
        if (TAlgoTools::Round(coefficient, 0.0001) != 1.0)
            ask(QStringLiteral("Dla samochodu osobowego współczynnik amortyzacji może być tylko równy 1!\nCzy mimo to "
                               "chcesz zapisać zmiany?"),
                TSAmortyzacja, nullptr, DBGParametryAmortyzacji);
        if (oneOffStrategy() && EWartoscNabycia->Value() > 10000.0)
            ask(QStringLiteral("Dla samochodu osobowego przy strategii amortyzacji jednorazowej dopuszczalna kwota "
                               "nabycia nie może przekroczyć 10 tyś.PLN!\nCzy mimo to chcesz zapisać zmiany?"),
                TSSrodekTrwaly, tsDodatkowe, EWartoscNabycia);
    } else if (IstniejaLimityST(GetObjectID(), db())) {
        ask(QStringLiteral("Limity powinny być zdefiniowane gdy do środka trwałego przypisany jest samochód "
                           "osobowy!\nCzy mimo to chcesz zapisać zmiany?"),
            tsKwotyNiepodlegajace, nullptr, DBGDotacje);
    }
}

void TFSrodekTrwaly::ApplyChanges(TParameters* parameters)
{
    const auto set = [parameters](const char* name, const QVariant& value) {
        parameters->ParamByName(QString::fromLatin1(name))->Value = value;
    };
    const bool struckOff = EStatus->currentIndex() == 2;
    const auto textOrNull = [](const QString& text) { return text.isEmpty() ? QVariant() : QVariant(text); };
    set("ID", GetObjectID());
    set("ID_Firmy", TAktualnaFirma::ID);
    set("NAZWA", ENazwa->text());
    set("NR_INWENTARZOWY", ENrInwentarzowy->text());
    set("LICZBA_PORZADKOWA", ELp->text().trimmed().toInt());
    set("RODZAJ", ERodzaj->currentIndex() + 1);
    set("STATUS", EStatus->currentIndex() + 1);
    set("KOD_KST", EKRST->text().trimmed());
    set("ID_KRST", 0);
    set("ID_Miejsca", IdMiejsca);
    set("DATA_AKTUALIZACJI", EDataAktualizacji->date().toString(Qt::ISODate));
    set("DATA_NABYCIA", EDataNabycia->date().toString(Qt::ISODate));
    set("SposobNabycia", cbSposobNabycia->currentIndex() + 1);
    set("NR_DOKUMENTU_NABYCIA", ENrDokNabycia->text());
    set("RodzajDokNabycia", textOrNull(Letter(ERodzajDokNabycia)));
    set("KSEF_ID_Nabycia", ENrKSeFNabycia->text());
    set("WARTOSC_NABYCIA", EWartoscNabycia->Value());
    set("STOPIEN_ODLICZ_VAT", EStopienOdliczenia->Value());
    set("DATA_PRZYJECIA", EDataPrzyjecia->date().toString(Qt::ISODate));
    set("NR_DOKUMENTU_PRZYJECIA", ENrDokumentuPrzyjecia->text());
    set("RodzajDokPrzyjecia", ERodzajDokPrzyjecia->currentText());
    // An asset in use has no strike-off: the zero date and none of its data, whatever was typed.
    set("DATA_WYKRESLENIA", struckOff ? EDataWykreslenia->date().toString(Qt::ISODate) : QString::fromLatin1(ZeroDateText));
    set("PRZYCZYNA_WYKRESLENIA", struckOff ? textOrNull(Letter(EPrzyczynaWykreslenia)) : QVariant());
    set("NR_DOKUMENTU_WYKRESLENIA", struckOff ? ENrDokWykreslenia->text() : QString());
    set("RodzajDokWykreslenia", struckOff ? ERodzajDokWykreslenia->currentText() : QString());
    set("KSEF_ID_ZBYCIA", struckOff ? ENrKSeFZbycia->text() : QString());
    set("PRZYCZ_LIKWID", textOrNull(m_przyczLikwid));
    set("SPOSOB_AMORTYZACJI", EMetodaAmortyzacji->currentIndex() + 1);
    set("ODPIS_SEZONOWY", currentPeriod());
    set("Sezony", currentMask());
    set("ODPIS_SEZONOWY_SPOSOB", WFRKwotaCalkowita->isChecked() ? 1 : 0);
    set("NIE_PODLEGA_AMORT", m_niePodlegaAmort);
    set("TRYB_ODLICZENIA", m_trybOdliczenia);
    set("NiePodlega24D", cbNiePodlega24D->isChecked() ? 1 : 0);
    set("AmorWZaw", cbAmorWZaw->isChecked() ? 1 : 0);
    set("ID_SAMOCHODU", IdSamochodu);
    set("UWAGI", EUwagi->text());
    DataM->RefreshBrowsers(false, {83, 93});
}

void TFSrodekTrwaly::AfterSave()
{
    // The rate row in force (the latest from-date) is the one the card shows, so that is the one
    // whose rate it updates, and it starts at the acceptance unless the rates' list dated it
    // later; every row keeps its multiplier. A new asset gets its first row.
    const QVariantMap values{{QStringLiteral("IDSrodka"), GetObjectID()},
                             {QStringLiteral("OdDnia"), EDataPrzyjecia->date().toString(Qt::ISODate)},
                             {QStringLiteral("Stawka"), EStawka->Value()}};
    const QVariant row = rateRowInForce();
    if (row.isNull()) {
        db()->Exec(QStringLiteral("insert into KP_stawka_amortyzacyjna (id_srodka, od_dnia, stawka, mnoznik) values "
                                  "(:IDSrodka, :OdDnia, :Stawka, 1)"),
                   values);
    } else {
        db()->Exec(QStringLiteral("update KP_stawka_amortyzacyjna set stawka = :Stawka, od_dnia = case when od_dnia <= "
                                  ":Otwarcie then :OdDnia else od_dnia end where ID = :ID"),
                   {{QStringLiteral("Stawka"), EStawka->Value()},
                    {QStringLiteral("Otwarcie"), m_dataPrzyjeciaPrzyOtwarciu.Date().toString(Qt::ISODate)},
                    {QStringLiteral("OdDnia"), values.value(QStringLiteral("OdDnia"))},
                    {QStringLiteral("ID"), row}});
    }
    DanePrzyjeciaST.DataPrzyjecia = TDateTime(EDataPrzyjecia->date());
    savePurchaseLink();
    UpdateDocumentMetric(*db(), 31, GetObjectID()); // its row of the search base, in the save's transaction
}

#include "moc_SrodekTrwaly.cpp"

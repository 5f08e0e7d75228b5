#include "dormo/contracts/Umowa.h"

#include <QButtonGroup>
#include <QCoreApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QShortcut>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTextCursor>
#include <QToolButton>
#include <QVBoxLayout>

#include "dormo/access/GlobalSpecific.h"
#include "dormo/bookkeeping/CompanyAddress.h"
#include "dormo/bookkeeping/Functions.h"
#include "dormo/bookkeeping/RecordHistory.h"
#include "dormo/bookkeeping/TytulUbezpieczenia.h"
#include "dormo/contracts/ContractForms.h"
#include "dormo/contracts/RachunekDruk.h"
#include "dormo/contracts/RachunekUmowy.h"
#include "dormo/core/Data.h"
#include "dormo/core/DocumentSaves.h"
#include "dormo/core/FieldLookups.h"
#include "dormo/core/Globals.h"
#include "dormo/core/RecordOperations.h"
#include "dormo/core/UserPreferences.h"
#include "dormo/framework/EditFormRunner.h"
#include "dormo/framework/FrBrowser.h"
#include "dormo/framework/FrHistoriaDokumentu.h"
#include "dormo/payroll/PayrollFunctions.h"
#include "dormo/periods/Numeracja.h"
#include "dormo/periods/PeriodLocks.h"
#include "dormo/staff/Staff.h"
#include "platform/base/MsgBox.h"
#include "platform/base/UiService.h"
#include "platform/db/ADOCommand.h"
#include "platform/db/ADOConnection.h"
#include "platform/db/ADODataSet.h"
#include "platform/db/Parameters.h"
#include "platform/editpack/PBNumEdit.h"
#include "platform/grid/WFADODataSet.h"
#include "platform/grid/WFDBGrid.h"
#include "platform/quenta/EQuenta.h"
#include "platform/reports/ReportTypes.h"
#include "platform/tools/AlgoTools.h"
#include "platform/tools/ListaParametrow.h"
#include "platform/tools/Lumira.h"

namespace {

const QString kAuto = QStringLiteral("<Auto>");
const QString kChoose = QStringLiteral("[Wybierz]");

// The contract row as the form writes it: every column with a parameter of its binding's name.
const QString kInsert = QStringLiteral(
    "insert into kp_umowa (ID, ID_FIRMY, ID_PRACOWNIKA, NUMER, DATA_UMOWY, OKRES_OD, OKRES_DO, RODZAJ_UMOWY, "
    "KOSZTY_UZYSKANIA, KOSZTY_UZYSKANIA_KWOTA, STAWKA_PODATKOWA, RODZAJ_DOCHODU, TRESC, INNE_POSTANOWIENIA, "
    "KOD_TYTULU_UBEZPIECZENIA, EMERYTALNE, CHOROBOWE, RENTOWE, WYPADKOWE, ZDROWOTNE, SPOSOB_PLATNOSCI, KWOTA, "
    "Do_Umowy, Podatek_Zryczaltowany, Ilosc_Rat, Data_Startowa, Na_Konto, Brak_FP, Brak_FGSP, REPREZENTANT, "
    "KOD_IFT, NieUwzgledniaj0701, ChoroboweZLimitem) values (:ID, :ID_FIRMY, :Id_Pracownika, :Numer, :Data_Umowy, "
    ":Okres_Od, :Okres_Do, :Rodzaj_Umowy, :Koszty_Uzyskania, :Koszty_Uzyskania_Kwota, :Stawka_Podatkowa, "
    ":Rodzaj_Dochodu, :Tresc, :Inne_Postanowienia, :Kod_Tytulu_Ubezpieczenia, :Emerytalne, :Chorobowe, :Rentowe, "
    ":Wypadkowe, :Zdrowotne, :Sposob_Platnosci, :Kwota, :Do_Umowy, :Podatek_Zryczaltowany, :Ilosc_Rat, "
    ":Data_Startowa, :Na_Konto, :BRAK_FP, :BRAK_FGSP, :REPREZENTANT, :KOD_IFT, :NieUwzgledniaj0701, "
    ":ChoroboweZLimitem)");
const QString kUpdate = QStringLiteral(
    "update kp_umowa set ID_PRACOWNIKA = :Id_Pracownika, NUMER = :Numer, DATA_UMOWY = :Data_Umowy, OKRES_OD = "
    ":Okres_Od, OKRES_DO = :Okres_Do, RODZAJ_UMOWY = :Rodzaj_Umowy, KOSZTY_UZYSKANIA = :Koszty_Uzyskania, "
    "KOSZTY_UZYSKANIA_KWOTA = :Koszty_Uzyskania_Kwota, STAWKA_PODATKOWA = :Stawka_Podatkowa, RODZAJ_DOCHODU = "
    ":Rodzaj_Dochodu, TRESC = :Tresc, INNE_POSTANOWIENIA = :Inne_Postanowienia, KOD_TYTULU_UBEZPIECZENIA = "
    ":Kod_Tytulu_Ubezpieczenia, EMERYTALNE = :Emerytalne, CHOROBOWE = :Chorobowe, RENTOWE = :Rentowe, WYPADKOWE = "
    ":Wypadkowe, ZDROWOTNE = :Zdrowotne, SPOSOB_PLATNOSCI = :Sposob_Platnosci, KWOTA = :Kwota, Do_Umowy = "
    ":Do_Umowy, Podatek_Zryczaltowany = :Podatek_Zryczaltowany, Ilosc_Rat = :Ilosc_Rat, Data_Startowa = "
    ":Data_Startowa, Na_Konto = :Na_Konto, Brak_FP = :BRAK_FP, Brak_FGSP = :BRAK_FGSP, REPREZENTANT = "
    ":REPREZENTANT, KOD_IFT = :KOD_IFT, NieUwzgledniaj0701 = :NieUwzgledniaj0701, ChoroboweZLimitem = "
    ":ChoroboweZLimitem where id = :ID");

// The bills of the contract as its bills tab lists them.
const QString kBillsSource = QStringLiteral(
    "select id,Rachunek_Numer,Rachunek_Data,Placa_Zasadnicza,ZUSU,ZUSP,Naleznosc,Zaliczka_Na_Podatek,"
    "UBEZPIECZENIE_ZDROWOTNE_POBRANE,rachunek_zaksiegowany,ekwiwalent,BRAK_FP,Potracenia,PPK_PracStPodWart,"
    "PPK_PracStDodWart,PPK_PracStPodWart+PPK_PracStDodWart as PPK_PracStLacznie,PPK_UczeStPodWart,PPK_UczeStDodWart,"
    "PPK_UczeStPodObni,Oblicz_0PITDM,Oblicz_PIT0OP,Oblicz_PIT0PE,Oblicz_PIT04D,Wartosc_0PITDM,Stosuj_WNNZNP,"
    "Stosuj_WNNKU,Stosuj_WNNUKS,NieUwzgledniaj0701,ID_PRACOWNIKA from kp_pozycja_listy_plac");

struct BillColumn
{
    const char* Title;
    const char* Field;
    bool Tick;
};
// The shown columns in their order; the tax column is retitled while the tax is flat-rate.
const QList<BillColumn>& BillColumns()
{
    static const QList<BillColumn> columns{
        {"Numer", "Rachunek_Numer", false},
        {"Data", "Rachunek_Data", false},
        {"Brutto", "Placa_Zasadnicza", false},
        {"Społeczne(U)", "ZUSU", false},
        {"Należność", "Naleznosc", false},
        {"PIT-4", "Zaliczka_Na_Podatek", false},
        {"Zdrowotne", "UBEZPIECZENIE_ZDROWOTNE_POBRANE", false},
        {"Społeczne(P)", "ZUSP", false},
        {"Ekwiwalent", "ekwiwalent", false},
        {"Potrącenia", "Potracenia", false},
        {"PPK Prac.pod.", "PPK_PracStPodWart", false},
        {"PPK Prac.dod.", "PPK_PracStDodWart", false},
        {"PPK Prac.łącznie", "PPK_PracStLacznie", false},
        {"PPK Ucz.pod.", "PPK_UczeStPodWart", false},
        {"PPK Ucz.dod.", "PPK_UczeStDodWart", false},
        {"PPK Ucz.obniż.", "PPK_UczeStPodObni", true},
        {"PIT-0 DM", "Oblicz_0PITDM", true},
        {"PIT-0 OP", "Oblicz_PIT0OP", true},
        {"PIT-0 PE", "Oblicz_PIT0PE", true},
        {"PIT-0 4D", "Oblicz_PIT04D", true},
        {"K.zwolniona PIT-0", "Wartosc_0PITDM", false},
        {"Wnios.NZNP", "Stosuj_WNNZNP", true},
        {"Wnios.NKU", "Stosuj_WNNKU", true},
        {"Wnios.NUKS", "Stosuj_WNNUKS", true},
    };
    return columns;
}
constexpr int kTaxColumn = 5;
// Bills from this day print in the layout of 2023.

// Sums and the first date of the contract's bills.
const QString kBillsCondition = QStringLiteral(" from KP_POZYCJA_LISTY_PLAC where TYP_NAGLOWKA = 2 and ID_NAGLOWKA = :id");

using dormo::contracts::Named;

QDateEdit* dateEdit(QWidget* parent, const char* name)
{
    auto* edit = Named(new QDateEdit(parent), name);
    edit->setCalendarPopup(true);
    edit->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    return edit;
}

TPBNumEdit* numEdit(QWidget* parent, const char* name, int decimals)
{
    auto* edit = Named(new TPBNumEdit(parent), name);
    edit->SetDecimals(decimals);
    return edit;
}

QGroupBox* group(QWidget* parent, const QString& caption, const char* name)
{
    return Named(new QGroupBox(caption, parent), name);
}

// The shortest decimal form of a number, with the Polish decimal comma and no thousands
// separator, as the amounts in the questions of OK are written.
QString generalNumber(double value)
{
    return QString::number(value, 'g', 15).replace(u'.', u',');
}


bool askYesNo(const QString& text)
{
    return MsgBox(text, QStringLiteral("Pytanie"), MB_YESNO | MB_ICONQUESTION) == IDYES;
}

QPointer<TFUmowa> FUmowa;

} // namespace

TBiezacaUmowa& BiezacaUmowa()
{
    static TBiezacaUmowa context;
    return context;
}

bool& PodgladUmowy()
{
    static bool flag = false;
    return flag;
}

const QList<TFUmowa::PozycjaIFT>& TFUmowa::PozycjeIFT()
{
    static const QList<PozycjaIFT> items{
        {"00. Bez przypisania do IFT-1", 0},
        {"08. Dochody z żeglugi morskiej, żeglugi śródlądowej i transportu lotniczego", 8},
        {"10. Dywidendy", 10},
        {"11. Odsetki", 11},
        {"12. Należności Licencyjne", 12},
        {"14. Dochód z wykonywania wolnych zawodów", 14},
        {"16. Wynagrodzenia dyrektorów", 16},
        {"17. Dochód z działalności artystycznej", 17},
        {"18. Dochód z emerytury lub renty i innych podobnych świadczeń", 18},
        {"21. Inne dochody", 21},
        {"99. Przychód określony zgodnie z art 29 ustawy", 29},
        {"99. Przychód określony zgodnie z art 30 ustawy", 30},
    };
    return items;
}

TFUmowa::TFUmowa(QWidget* owner) : TFFormatkaEdit(owner)
{
    setObjectName(QStringLiteral("FUmowa"));
    setWindowTitle(QStringLiteral("Umowa"));
    ShowTitleCaption(QStringLiteral("Numer umowy"));
    SetSizeable(true);
    resize(820, 700);
    auto* layout = new QVBoxLayout(Client);
    PageControl = Named(new QTabWidget(Client), "PageControl");
    layout->addWidget(PageControl);

    // Główne.
    tsGlowne = addPage(QStringLiteral("&Główne"), "tsGlowne");
    auto* main = new QGridLayout(tsGlowne);
    auto* contractor = group(tsGlowne, QStringLiteral(" Zleceniobiorca "), "gbZleceniobiorca");
    auto* contractorLayout = new QHBoxLayout(contractor);
    LPracownik = Named(new QLabel(kChoose, contractor), "LPracownik");
    LPracownik->setFrameShape(QFrame::StyledPanel);
    BPracownik = Named(new QToolButton(contractor), "BPracownik");
    BPracownik->setText(QStringLiteral("..."));
    BPracownik->setToolTip(QStringLiteral("Wciśnij spację żeby wybrać"));
    contractorLayout->addWidget(LPracownik, 1);
    contractorLayout->addWidget(BPracownik);
    main->addWidget(contractor, 0, 0, 1, 2);

    auto* dates = new QWidget(tsGlowne);
    auto* datesForm = new QFormLayout(dates);
    datesForm->setContentsMargins(0, 0, 0, 0);
    ENumer = FormLineEdit(dates, "ENumer", 20);
    EData_Umowy = dateEdit(dates, "EData_Umowy");
    EZakres_Od = dateEdit(dates, "EZakres_Od");
    CZakres_Do = Named(new QCheckBox(QStringLiteral("do"), dates), "CZakres_Do");
    EZakres_Do = dateEdit(dates, "EZakres_Do");
    auto* period = new QWidget(dates);
    auto* periodLayout = new QHBoxLayout(period);
    periodLayout->setContentsMargins(0, 0, 0, 0);
    periodLayout->addWidget(new QLabel(QStringLiteral("od"), period));
    periodLayout->addWidget(EZakres_Od);
    periodLayout->addWidget(CZakres_Do);
    periodLayout->addWidget(EZakres_Do);
    periodLayout->addStretch();
    datesForm->addRow(QStringLiteral("Numer umowy"), ENumer);
    datesForm->addRow(QStringLiteral("Data umowy"), EData_Umowy);
    datesForm->addRow(QStringLiteral("Termin"), period);
    EReprezentant = FormLineEdit(dates, "EReprezentant", 100);
    datesForm->addRow(QStringLiteral("Osoba reprezentująca firmę "), EReprezentant);
    main->addWidget(dates, 1, 0, 1, 2);

    auto* kind = group(tsGlowne, QStringLiteral(" Rodzaj umowy "), "gbRodzajUmowy");
    auto* kindLayout = new QVBoxLayout(kind);
    CZlecenie = Named(new QRadioButton(QStringLiteral("Zlecenie"), kind), "CZlecenie");
    CDzielo = Named(new QRadioButton(QStringLiteral("O dzieło"), kind), "CDzielo");
    kindLayout->addWidget(CZlecenie);
    kindLayout->addWidget(CDzielo);
    auto* income = group(tsGlowne, QStringLiteral(" Rodzaj żródła dochodu  "), "gbRodzajDochodu");
    auto* incomeLayout = new QVBoxLayout(income);
    CUmowa_Zlecenie = Named(new QRadioButton(QStringLiteral("Umowa zlecenie / o dzieło"), income), "CUmowa_Zlecenie");
    CDzialalnosc_Artystyczna =
        Named(new QRadioButton(QStringLiteral("Działalność artystyczna"), income), "CDzialalnosc_Artystyczna");
    CPrzekazanie_Praw = Named(new QRadioButton(QStringLiteral("Prawa autorskie"), income), "CPrzekazanie_Praw");
    incomeLayout->addWidget(CUmowa_Zlecenie);
    incomeLayout->addWidget(CDzialalnosc_Artystyczna);
    incomeLayout->addWidget(CPrzekazanie_Praw);
    main->addWidget(kind, 2, 0);
    main->addWidget(income, 2, 1);

    rgKosztyUzyskania = group(tsGlowne, QStringLiteral(" Koszty uzyskania przychodu "), "rgKosztyUzyskania");
    auto* costs = new QGridLayout(rgKosztyUzyskania);
    rbKosztyProcent = Named(new QRadioButton(QStringLiteral("Określone procentowo (%)"), rgKosztyUzyskania),
                            "rbKosztyProcent");
    rbKosztyKwota = Named(new QRadioButton(QStringLiteral("Określone kwotowo (zł)"), rgKosztyUzyskania), "rbKosztyKwota");
    EKoszty = numEdit(rgKosztyUzyskania, "EKoszty", 2);
    EKoszty_Kwota = numEdit(rgKosztyUzyskania, "EKoszty_Kwota", 2);
    costs->addWidget(rbKosztyProcent, 0, 0);
    costs->addWidget(EKoszty, 0, 1);
    costs->addWidget(rbKosztyKwota, 1, 0);
    costs->addWidget(EKoszty_Kwota, 1, 1);
    main->addWidget(rgKosztyUzyskania, 3, 0);
    auto* ift = group(tsGlowne, QStringLiteral("Pozycja w IFT-1"), "gbPozycjaIFT");
    auto* iftLayout = new QVBoxLayout(ift);
    lbPozycjaIFT = Named(new QComboBox(ift), "lbPozycjaIFT");
    iftLayout->addWidget(lbPozycjaIFT);
    main->addWidget(ift, 3, 1);

    auto* zus = group(tsGlowne, QStringLiteral(" ZUS "), "gbZUS");
    auto* zusLayout = new QGridLayout(zus);
    ETytulUbezpieczenia = Named(new TTytulUbezpieczenia(zus), "ETytulUbezpieczenia");
    CEmerytalne = Named(new QCheckBox(QStringLiteral("Ubezp. Emerytalne"), zus), "CEmerytalne");
    CRentowe = Named(new QCheckBox(QStringLiteral("Ubezp. Rentowe"), zus), "CRentowe");
    CChorobowe = Named(new QCheckBox(QStringLiteral("Ubezp. Chorobowe"), zus), "CChorobowe");
    CChoroboweZLimitem =
        Named(new QCheckBox(QStringLiteral("Objęte limitem  art. 20 ust. 3–4"), zus), "CChoroboweZLimitem");
    CChoroboweZLimitem->setToolTip(QStringLiteral(
        "Miesięczny limit podstawy wymiaru składki na ubezpieczenie chorobowe (art. 20 ust. 3–4 ustawy o systemie "
        "ubezpieczeń społecznych)"));
    CWypadkowe = Named(new QCheckBox(QStringLiteral("Ubezp. Wypadkowe"), zus), "CWypadkowe");
    CZdrowotne = Named(new QCheckBox(QStringLiteral("Ubezp. Zdrowotne"), zus), "CZdrowotne");
    BWszystkie = Named(new QPushButton(QStringLiteral("Zaznacz wszystkie powyższe"), zus), "BWszystkie");
    EBrak_FP = Named(new QCheckBox(QStringLiteral("Brak FP i FS"), zus), "EBrak_FP");
    EBrak_FGSP = Named(new QCheckBox(QStringLiteral("Brak FGSP"), zus), "EBrak_FGSP");
    zusLayout->addWidget(new QLabel(QStringLiteral("Kod tytułu ubezpieczenia"), zus), 0, 0);
    zusLayout->addWidget(ETytulUbezpieczenia, 0, 1, 1, 2);
    zusLayout->addWidget(CEmerytalne, 1, 0);
    zusLayout->addWidget(CRentowe, 1, 1);
    zusLayout->addWidget(CChorobowe, 1, 2);
    zusLayout->addWidget(CWypadkowe, 2, 0);
    zusLayout->addWidget(CZdrowotne, 2, 1);
    zusLayout->addWidget(CChoroboweZLimitem, 2, 2);
    zusLayout->addWidget(BWszystkie, 3, 0);
    zusLayout->addWidget(EBrak_FP, 3, 1);
    zusLayout->addWidget(EBrak_FGSP, 3, 2);
    main->addWidget(zus, 4, 0, 1, 2);
    main->setRowStretch(5, 1);

    // Treść.
    tsTresc = addPage(QStringLiteral("&Treść"), "tsTresc");
    auto* content = new QVBoxLayout(tsTresc);
    ETresc = Named(new QPlainTextEdit(tsTresc), "ETresc");
    EInne_Postanowienia = Named(new QPlainTextEdit(tsTresc), "EInne_Postanowienia");
    SpeedButton1 = Named(new QPushButton(QStringLiteral("Wstaw znak §"), tsTresc), "SpeedButton1");
    content->addWidget(new QLabel(QStringLiteral("Zakres czynności"), tsTresc));
    content->addWidget(ETresc, 1);
    auto* otherTerms = new QHBoxLayout;
    otherTerms->addWidget(new QLabel(QStringLiteral("Inne postanowienia"), tsTresc));
    otherTerms->addStretch();
    otherTerms->addWidget(SpeedButton1);
    content->addLayout(otherTerms);
    content->addWidget(EInne_Postanowienia, 1);

    // Harmonogram zapłat: the contract's amount, tax, payment and the settings of the schedule.
    tsHarmonogram = addPage(QStringLiteral(" &Harmonogram zapłat "), "tsHarmonogram");
    auto* schedule = new QGridLayout(tsHarmonogram);
    auto* amount = group(tsHarmonogram, QStringLiteral(" Kwota "), "gbKwota");
    auto* amountLayout = new QGridLayout(amount);
    EKwota = numEdit(amount, "EKwota", 2);
    BDoUmowy = Named(new QRadioButton(QStringLiteral("całej umowy"), amount), "BDoUmowy");
    BDoRaty = Named(new QRadioButton(QStringLiteral("jednej raty"), amount), "BDoRaty");
    BBrutto = Named(new QPushButton(QStringLiteral("< Oblicz od kwoty netto"), amount), "BBrutto");
    ENetto = numEdit(amount, "ENetto", 2);
    amountLayout->addWidget(EKwota, 0, 0);
    amountLayout->addWidget(BDoUmowy, 0, 1);
    amountLayout->addWidget(BDoRaty, 0, 2);
    amountLayout->addWidget(BBrutto, 1, 0);
    amountLayout->addWidget(ENetto, 1, 1, 1, 2);
    // While the search runs its progress stands over the amount it will fill.
    pbProgress = Named(new QProgressBar(amount), "pbProgress");
    pbProgress->setTextVisible(false);
    pbProgress->hide();
    schedule->addWidget(amount, 0, 0);
    auto* tax = group(tsHarmonogram, QStringLiteral(" Podatek "), "gbPodatek");
    auto* taxLayout = new QGridLayout(tax);
    EStawka_Podatkowa = numEdit(tax, "EStawka_Podatkowa", 2);
    CPodatek_Zryczaltowany = Named(new QCheckBox(QStringLiteral("Zryczałtowany"), tax), "CPodatek_Zryczaltowany");
    cbNieUwzgledniaj0701 =
        Named(new QCheckBox(QStringLiteral("Nie uwzględniaj  rozporządzenia z 7.01.2022 "), tax), "cbNieUwzgledniaj0701");
    taxLayout->addWidget(new QLabel(QStringLiteral("Stawka %"), tax), 0, 0);
    taxLayout->addWidget(EStawka_Podatkowa, 0, 1);
    taxLayout->addWidget(CPodatek_Zryczaltowany, 0, 2);
    taxLayout->addWidget(cbNieUwzgledniaj0701, 1, 0, 1, 3);
    schedule->addWidget(tax, 0, 1);
    auto* payment = group(tsHarmonogram, QStringLiteral(" Sposób płatności "), "gbSposobPlatnosci");
    auto* paymentLayout = new QVBoxLayout(payment);
    CKwota_Rowne_Raty = Named(new QRadioButton(QStringLiteral("X równych rat miesięcznych"), payment), "CKwota_Rowne_Raty");
    CDowolny = Named(new QRadioButton(QStringLiteral("Dowolny"), payment), "CDowolny");
    CNa_Konto = Named(new QCheckBox(QStringLiteral("Na konto"), payment), "CNa_Konto");
    paymentLayout->addWidget(CKwota_Rowne_Raty);
    paymentLayout->addWidget(CDowolny);
    paymentLayout->addWidget(CNa_Konto);
    schedule->addWidget(payment, 1, 0);
    auto* settings = group(tsHarmonogram, QStringLiteral(" Ustawienia do harmonogramu "), "gbUstawieniaHarmonogramu");
    settings->setToolTip(
        QStringLiteral("Aby ustawienia harmonogramu odniosły skutek należy je ustawić przed wygenerowaniem harmonogramu"));
    auto* settingsForm = new QFormLayout(settings);
    EIlosc_Rat = numEdit(settings, "EIlosc_Rat", 0);
    EData_Startowa = dateEdit(settings, "EData_Startowa");
    settingsForm->addRow(QStringLiteral("Ilość rat"), EIlosc_Rat);
    settingsForm->addRow(QStringLiteral("Data startowa"), EData_Startowa);
    BGeneruj = Named(new QPushButton(QStringLiteral("Utwórz harmonogram"), settings), "BGeneruj");
    BGeneruj->setToolTip(QStringLiteral("Ctrl+Z"));
    auto* generateKey = new QShortcut(QKeySequence(QStringLiteral("Ctrl+Z")), this);
    connect(generateKey, &QShortcut::activated, BGeneruj, &QPushButton::click);
    SubProgressBar = Named(new QProgressBar(settings), "SubProgressBar");
    SubProgressBar->hide();
    settingsForm->addRow(BGeneruj);
    settingsForm->addRow(SubProgressBar);
    schedule->addWidget(settings, 1, 1);
    frRachunki = Named(new TFrBrowser(tsHarmonogram, false), "frRachunki");
    DBGrid = frRachunki->DBGrid;
    BInsert = frRachunki->BInsert;
    BUpdate = frRachunki->BUpdate;
    BDel = frRachunki->BDel;
    frRachunki->Kind = TFRachunekUmowy::Kind;
    // A double click edits through the form's own handler, which hands the bill its contract.
    disconnect(DBGrid, &QAbstractItemView::doubleClicked, frRachunki, &TFrBrowser::DBGridDblClick);
    BDrukuj = Named(new QPushButton(QStringLiteral("&Drukuj rachunek"), frRachunki->PanelDn), "BDrukuj");
    BDrukuj->setFixedSize(110, 23);
    BDrukuj->setFocusPolicy(Qt::ClickFocus);
    auto* printKey = new QLabel(QStringLiteral("Ctrl+D"), frRachunki->PanelDn);
    printKey->setAlignment(Qt::AlignCenter);
    auto* panel = static_cast<QGridLayout*>(frRachunki->PanelDn->layout());
    panel->addWidget(printKey, 0, 3);
    panel->addWidget(BDrukuj, 1, 3);
    auto* print = new QShortcut(QKeySequence(QStringLiteral("Ctrl+D")), frRachunki);
    print->setContext(Qt::WidgetWithChildrenShortcut);
    connect(print, &QShortcut::activated, BDrukuj, &QPushButton::click);
    frRachunki->BrowseDataSet->SqlSource = kBillsSource;
    frRachunki->BrowseDataSet->SqlMainID = QStringLiteral("id");
    frRachunki->BrowseDataSet->SqlOrder = QStringLiteral("Rachunek_Data");
    frRachunki->BrowseDataSet->SqlMainFilter = QStringLiteral("Typ_naglowka = 2 and id_naglowka = :umowa");
    for (const BillColumn& column : BillColumns()) {
        const QString field = QString::fromLatin1(column.Field);
        DBGrid->AddCol(field, QString::fromUtf8(column.Title), column.Tick ? 60 : 90,
                       column.Tick ? dormo::db::ColumnKind::Boolean : dormo::db::ColumnKind::Number);
        if (!column.Tick) DBGrid->SetColumnFormat(field, QStringLiteral("#,##0.00"));
    }
    DBGrid->Columns()[0].Kind = dormo::db::ColumnKind::Text;
    DBGrid->Columns()[0].Format.clear();
    DBGrid->Columns()[1].Kind = dormo::db::ColumnKind::Date;
    DBGrid->Columns()[1].Format.clear();
    EnableWithRows(DBGrid, {BUpdate, BDel});
    schedule->addWidget(frRachunki, 2, 0, 1, 2);
    schedule->setRowStretch(2, 1);

    // Historia umowy.
    tsHistoria = addPage(QStringLiteral("Historia &umowy"), "tsHistoria");
    auto* historyLayout = new QVBoxLayout(tsHistoria);
    FrHistoriaDokumentu1 = Named(new TFrHistoriaDokumentu(tsHistoria), "FrHistoriaDokumentu1");
    historyLayout->addWidget(FrHistoriaDokumentu1);

    for (auto [first, second] : {std::pair<QRadioButton*, QRadioButton*>{CZlecenie, CDzielo},
                                 {rbKosztyProcent, rbKosztyKwota},
                                 {BDoUmowy, BDoRaty},
                                 {CKwota_Rowne_Raty, CDowolny}}) {
        auto* buttons = new QButtonGroup(this);
        buttons->addButton(first);
        buttons->addButton(second);
    }
    auto* incomes = new QButtonGroup(this);
    for (QRadioButton* button : {CUmowa_Zlecenie, CDzialalnosc_Artystyczna, CPrzekazanie_Praw})
        incomes->addButton(button);
    WypelnijListeIFT();

    AddBinding(QStringLiteral("Id_Pracownika"), 'i', &IDPracownika);
    AddBinding(QStringLiteral("Numer"), 'a', ENumer);
    AddBinding(QStringLiteral("Data_Umowy"), 'd', EData_Umowy);
    AddBinding(QStringLiteral("Okres_Od"), 'd', EZakres_Od);
    AddBinding(QStringLiteral("Okres_Do"), 'd', EZakres_Do, CZakres_Do);
    AddBinding(QStringLiteral("Rodzaj_Umowy"), 'i', &RodzajUmowy);
    AddBinding(QStringLiteral("Koszty_Uzyskania"), 'f', EKoszty);
    AddBinding(QStringLiteral("Koszty_Uzyskania_Kwota"), 'f', EKoszty_Kwota);
    AddBinding(QStringLiteral("Stawka_Podatkowa"), 'f', EStawka_Podatkowa);
    AddBinding(QStringLiteral("Rodzaj_Dochodu"), 'i', &RodzajDochodu);
    AddBinding(QStringLiteral("Tresc"), 't', ETresc);
    AddBinding(QStringLiteral("Inne_Postanowienia"), 't', EInne_Postanowienia);
    AddBinding(QStringLiteral("Kod_Tytulu_Ubezpieczenia"), 'a', ETytulUbezpieczenia->KodEdit);
    AddBinding(QStringLiteral("Emerytalne"), 'b', CEmerytalne);
    AddBinding(QStringLiteral("Chorobowe"), 'b', CChorobowe);
    AddBinding(QStringLiteral("ChoroboweZLimitem"), 'b', CChoroboweZLimitem);
    AddBinding(QStringLiteral("Rentowe"), 'b', CRentowe);
    AddBinding(QStringLiteral("Wypadkowe"), 'b', CWypadkowe);
    AddBinding(QStringLiteral("Zdrowotne"), 'b', CZdrowotne);
    AddBinding(QStringLiteral("Sposob_Platnosci"), 'i', &SposobPlatnosci);
    AddBinding(QStringLiteral("Kwota"), 'f', EKwota);
    AddBinding(QStringLiteral("Do_Umowy"), 'b', BDoUmowy);
    AddBinding(QStringLiteral("Podatek_Zryczaltowany"), 'b', CPodatek_Zryczaltowany);
    AddBinding(QStringLiteral("Ilosc_Rat"), 'f', EIlosc_Rat);
    AddBinding(QStringLiteral("Data_Startowa"), 'd', EData_Startowa);
    AddBinding(QStringLiteral("Na_Konto"), 'b', CNa_Konto);
    AddBinding(QStringLiteral("BRAK_FP"), 'b', EBrak_FP);
    AddBinding(QStringLiteral("BRAK_FGSP"), 'b', EBrak_FGSP);
    AddBinding(QStringLiteral("NieUwzgledniaj0701"), 'b', cbNieUwzgledniaj0701);
    AddBinding(QStringLiteral("REPREZENTANT"), 'a', EReprezentant);

    InsertCommand->SetCommandText(kInsert);
    UpdateCommand->SetCommandText(kUpdate);
    ExecuteOnSave = true;

    const auto onClick = [this](QAbstractButton* button, void (TFUmowa::*slot)()) {
        connect(button, &QAbstractButton::clicked, this, [this, slot] {
            if (!m_loading) RunHandler([this, slot] { (this->*slot)(); });
        });
    };
    onClick(BPracownik, &TFUmowa::BPracownikClick);
    onClick(CZlecenie, &TFUmowa::CZlecenieClick);
    onClick(CDzielo, &TFUmowa::CDzieloClick);
    onClick(CUmowa_Zlecenie, &TFUmowa::CUmowa_ZlecenieClick);
    // The artistic-activity and copyright reactions are bound when the form has been prepared.
    connect(CDzialalnosc_Artystyczna, &QAbstractButton::clicked, this, [this] {
        if (m_incomeBound) RunHandler([this] { CDzialalnosc_ArtystycznaClick(); });
    });
    connect(CPrzekazanie_Praw, &QAbstractButton::clicked, this, [this] {
        if (!m_incomeBound) return;
        RunHandler([this] { m_appliedOnce ? CPrzekazanie_PrawClick() : CDzialalnosc_ArtystycznaClick(); });
    });
    onClick(rbKosztyProcent, &TFUmowa::rgKosztyUzyskaniaClick);
    onClick(rbKosztyKwota, &TFUmowa::rgKosztyUzyskaniaClick);
    onClick(CPodatek_Zryczaltowany, &TFUmowa::CPodatek_ZryczaltowanyClick);
    onClick(CChorobowe, &TFUmowa::CChoroboweClick);
    onClick(BWszystkie, &TFUmowa::BWszystkieClick);
    onClick(CZakres_Do, &TFUmowa::CZakres_DoClick);
    onClick(CKwota_Rowne_Raty, &TFUmowa::CDowolnyClick);
    onClick(CDowolny, &TFUmowa::CDowolnyClick);
    onClick(SpeedButton1, &TFUmowa::SpeedButton1Click);
    onClick(BInsert, &TFUmowa::BInsertClick);
    onClick(BUpdate, &TFUmowa::BUpdateClick);
    onClick(BDel, &TFUmowa::BDelClick);
    onClick(BDrukuj, &TFUmowa::BDrukujClick);
    onClick(BGeneruj, &TFUmowa::BGenerujClick);
    onClick(BBrutto, &TFUmowa::BBruttoClick);
    connect(DBGrid, &QAbstractItemView::doubleClicked, this, [this] { RunHandler([this] { DBGridDblClick(); }); });
    connect(EData_Umowy, &QDateEdit::dateChanged, this, [this] {
        if (!m_loading) RunHandler([this] { EData_UmowyChange(); });
    });
    connect(EZakres_Od, &QDateEdit::dateChanged, this, [this] {
        if (!m_loading) RunHandler([this] { EZakres_OdChange(); });
    });
    connect(EData_Startowa, &QDateEdit::dateChanged, this, [this] {
        if (!m_loading) RunHandler([this] { EData_StartowaChange(); });
    });
    connect(EKwota, &TPBNumEdit::ValueChanged, this, [this] {
        if (m_incomeBound) RunHandler([this] { EKwotaChange(); });
    });
    connect(ENumer, &QLineEdit::textChanged, this, [this] { ENumerChange(); });
    connect(EReprezentant, &QLineEdit::textChanged, this, [this] { ENumerChange(); });
    connect(PageControl, &QTabWidget::currentChanged, this, [this](int index) {
        if (PageControl->widget(index) == tsHistoria) RunHandler([this] { TabHistoriaShow(); });
    });
}

TFUmowa::~TFUmowa() = default;

QWidget* TFUmowa::addPage(const QString& caption, const char* name)
{
    auto* page = Named(new QWidget(PageControl), name);
    PageControl->addTab(page, caption);
    return page;
}

void TFUmowa::WypelnijListeIFT()
{
    lbPozycjaIFT->clear();
    for (const PozycjaIFT& item : PozycjeIFT())
        lbPozycjaIFT->addItem(QString::fromUtf8(item.Tekst), item.Kod);
}

void TFUmowa::WybierzPozycjeIFT(int kod)
{
    lbPozycjaIFT->setCurrentIndex(lbPozycjaIFT->findData(kod));
}

int TFUmowa::KodPozycjiIFT() const
{
    if (!CPodatek_Zryczaltowany->isChecked() || lbPozycjaIFT->currentIndex() < 0) return 0;
    return lbPozycjaIFT->currentData().toInt();
}

void TFUmowa::PrepareForm(bool /*prepare*/)
{
    m_loading = true;
    m_incomeBound = false;
    m_appliedOnce = false;
    NumerNadany = false;
    NoweRachunki.clear();
    PierwotnaDataUmowy = QDate();
    SzablonNumeru.clear();
    const bool copying = Mode == 1 && RowData && RowData->Active() && !RowData->IsEmpty();
    const QDate today = DataMiesiacaAktualnego.IsEmpty() ? QDate::currentDate() : DataMiesiacaAktualnego.Date();
    const auto newDates = [this, &today] {
        EData_Umowy->setDate(today);
        EData_Startowa->setDate(today);
        EZakres_Od->setDate(today);
        EZakres_Do->setDate(QDate(today.year(), today.month(), today.daysInMonth()));
        CZakres_Do->setChecked(false);
    };
    if (Mode == 1) {
        SetObjectID(DataM->NextMaxID(CounterKind) + 1);
        setWindowTitle(QStringLiteral("Dodawanie nowej umowy"));
        LoadBindings(nullptr);
        IDPracownika = 0;
        EStawka_Podatkowa->SetValue(20);
        EKoszty->SetValue(20);
        rbKosztyProcent->setChecked(true);
        EKoszty_Kwota->setEnabled(false);
        EIlosc_Rat->SetValue(1);
        newDates();
        CZlecenie->setChecked(true);
        CUmowa_Zlecenie->setChecked(true);
        CKwota_Rowne_Raty->setChecked(true);
        UstawStawkePodatku();
        KodIFT = 0;
        BDoUmowy->setChecked(true);
    }
    if (Mode == 2 || copying) {
        LoadBindings(RowData);
        if (Mode == 2) {
            setWindowTitle(QStringLiteral("Edycja umowy"));
            SetObjectID(RowData->Fields(0)->AsInteger());
        } else {
            ENumer->clear();
            if (!UserPreferences::DodanieKopiujeDaty) newDates();
        }
        (RodzajUmowy == 2 ? CDzielo : CZlecenie)->setChecked(true);
        BiezacaUmowa().Rodzaj = RodzajUmowy == 2 ? 2 : 1;
        (RodzajDochodu == 3 ? CPrzekazanie_Praw : RodzajDochodu == 2 ? CDzialalnosc_Artystyczna : CUmowa_Zlecenie)
            ->setChecked(true);
        (SposobPlatnosci == 2 ? CDowolny : CKwota_Rowne_Raty)->setChecked(true);
        // A radio of a group is not cleared by its binding: the stored choice ticks one of the pair.
        (RowData->FieldByName(QStringLiteral("Do_Umowy"))->AsBoolean() ? BDoUmowy : BDoRaty)->setChecked(true);
        (EKoszty_Kwota->Value() > 0 ? rbKosztyKwota : rbKosztyProcent)->setChecked(true);
        rgKosztyUzyskaniaClick();
        KodIFT = RowData->FieldByName(QStringLiteral("KOD_IFT"))->AsInteger();
        WybierzPozycjeIFT(KodIFT);
        // Loading ticks the artistic activity with its reaction: such a contract opens as
        // "O dzieło".
        if (RodzajDochodu == 2) CDzialalnosc_ArtystycznaClick();
    } else {
        BiezacaUmowa().Rodzaj = 1;
        WybierzPozycjeIFT(0);
    }
    UstawChoroboweZLimitem();
    if (!BDoUmowy->isChecked()) BDoRaty->setChecked(true);
    PokazZleceniobiorce();
    ENumerChange();
    CZakres_DoClick();
    CDowolnyClick();
    periodStart(false);
    CPodatek_ZryczaltowanyClick();
    PageControl->setCurrentWidget(tsGlowne);
    BOK->setEnabled(true);
    if (PodgladUmowy()) BOK->setEnabled(false);
    PodgladUmowy() = false;
    CDowolnyClick();
    if (Mode == 1 && Dormos::PobierzUstawieniaNumeracji(NumberingKind, SzablonNumeru, 0)) {
        ENumer->setText(kAuto);
        ENumer->setEnabled(false);
    } else {
        ENumer->setEnabled(true);
    }
    if (Mode == 2) PierwotnaDataUmowy = EData_Umowy->date();
    if (Mode == 1 && !copying)
        EReprezentant->setText(
            Connection()
                ->Scalar(QStringLiteral("select KP_REPREZENTANT_UZ from FIRMA where ID_FIRMY = :id"),
                         {{QStringLiteral("id"), TAktualnaFirma::ID}})
                .toString());
    FrHistoriaDokumentu1->Loaded = false;
    // The bills are written on the form's command, inside its transaction, and read back on its
    // connection, so a bill of a contract not saved yet is listed and goes with a cancel.
    frRachunki->Command = TargetCommand;
    frRachunki->TransactionFlag = false;
    if (Connection()) frRachunki->BrowseDataSet->SetConnection(Connection());
    frRachunki->BrowseDataSet->SetParam(QStringLiteral("umowa"), GetObjectID());
    frRachunki->Refresh();
    m_loading = false;
    m_incomeBound = true;
}

int TFUmowa::LiczbaRachunkow() const
{
    return Connection()->Scalar(QStringLiteral("select count(*)") + kBillsCondition, {{QStringLiteral("id"), GetObjectID()}})
        .toInt();
}

void TFUmowa::PokazZleceniobiorce()
{
    QString name;
    if (IDPracownika != 0) {
        name = PersonaliaPracownika(*Connection(), IDPracownika);
        if (name.trimmed().isEmpty()) IDPracownika = 0;
    }
    LPracownik->setText(IDPracownika == 0 ? kChoose : name);
}

void TFUmowa::UstawUbezpieczenia()
{
    const dormo::db::Recordset row = Connection()->Query(
        QStringLiteral("select OEmerytalne, OChorobowe, ORentowe, OWypadkowe, OZdrowotne_Data, TYTUL_UBEZPIECZENIA_KOD "
                       "from KP_DANE_PRACOWNIKA where ID_PRACOWNIKA = :id"),
        {{QStringLiteral("id"), IDPracownika}});
    if (row && !row->AtEnd()) {
        CEmerytalne->setChecked(row->Value(0).toInt() != 0);
        CChorobowe->setChecked(row->Value(1).toInt() != 0);
        CRentowe->setChecked(row->Value(2).toInt() != 0);
        CWypadkowe->setChecked(row->Value(3).toInt() != 0);
        const QDate health = QDate::fromString(row->Value(4).toString().left(10), Qt::ISODate);
        CZdrowotne->setChecked(health.isValid() && health > QDate(1900, 1, 1) && health <= EData_Umowy->date());
        ETytulUbezpieczenia->KodEdit->setText(row->Value(5).toString().trimmed());
    } else {
        for (QCheckBox* box : {CEmerytalne, CChorobowe, CRentowe, CWypadkowe, CZdrowotne})
            box->setChecked(false);
    }
    UstawChoroboweZLimitem();
}

void TFUmowa::UstawChoroboweZLimitem()
{
    const bool allowed = CZlecenie->isChecked() && CChorobowe->isChecked();
    if (!allowed) CChoroboweZLimitem->setChecked(false);
    CChoroboweZLimitem->setEnabled(allowed);
}

void TFUmowa::UstawStawkePodatku()
{
    const QDate date = EData_Umowy->date();
    EStawka_Podatkowa->SetValue(StawkaPDPracownika(IDPracownika, date.year(), date.month(), 0, date.year()));
}

void TFUmowa::BPracownikClick()
{
    if (IDPracownika != 0 && LiczbaRachunkow() > 0 &&
        !askYesNo(QStringLiteral("Zmiana zleceniobiorcy przy wprowadzonych rachunkach do umowy może spowodować,\nże "
                                 "obliczone w nich kwoty nie będą prawidłowe.\nCzy kontynuować?")))
        return;
    const int chosen = DataM->SelectFromBrowser(45, QString::number(IDPracownika), TargetCommand).toInt();
    if (chosen == 0) return;
    IDPracownika = chosen;
    PokazZleceniobiorce();
    UstawUbezpieczenia();
    UstawStawkePodatku();
}

void TFUmowa::CZlecenieClick()
{
    BiezacaUmowa().Rodzaj = 1;
    UstawChoroboweZLimitem();
}

void TFUmowa::CDzieloClick()
{
    BiezacaUmowa().Rodzaj = 2;
    UstawChoroboweZLimitem();
}

void TFUmowa::CUmowa_ZlecenieClick()
{
    if (CUmowa_Zlecenie->isChecked() && EKoszty->isEnabled()) EKoszty->SetValue(20);
}

void TFUmowa::CDzialalnosc_ArtystycznaClick()
{
    QRadioButton* ticked = CPrzekazanie_Praw->isChecked() ? CPrzekazanie_Praw : CDzialalnosc_Artystyczna;
    if (ticked->isChecked() && EKoszty->isEnabled() && EKoszty->Value() == 0 && Mode == 1) EKoszty->SetValue(50);
    CDzielo->setChecked(true);
    CDzieloClick();
}

void TFUmowa::CPrzekazanie_PrawClick()
{
    rbKosztyProcent->setChecked(true);
    rgKosztyUzyskaniaClick();
    EKoszty->SetValue(50);
}

void TFUmowa::rgKosztyUzyskaniaClick()
{
    const bool percent = rbKosztyProcent->isChecked();
    EKoszty->setEnabled(percent && !CPodatek_Zryczaltowany->isChecked());
    EKoszty_Kwota->setEnabled(!percent && !CPodatek_Zryczaltowany->isChecked());
}

void TFUmowa::CPodatek_ZryczaltowanyClick()
{
    const bool flat = CPodatek_Zryczaltowany->isChecked();
    if (flat) {
        EKoszty->SetValue(0);
        EKoszty_Kwota->SetValue(0);
    }
    rbKosztyProcent->setEnabled(!flat);
    rbKosztyKwota->setEnabled(!flat);
    rgKosztyUzyskaniaClick();
    lbPozycjaIFT->setEnabled(flat);
    BiezacaUmowa().Zryczaltowany = flat;
    DBGrid->Columns()[kTaxColumn].Title = flat ? QStringLiteral("PIT-8A") : QStringLiteral("PIT-4");
    const int section = DBGrid->Model()->ModelColumn(kTaxColumn);
    Q_EMIT DBGrid->Model()->headerDataChanged(Qt::Horizontal, section, section);
}

void TFUmowa::odswiezRachunki(bool zmienione)
{
    frRachunki->Refresh();
    DBGrid->setFocus();
    // Closing the form without saving now asks: its cancel takes the bills back.
    if (zmienione) MarkTouched();
}

void TFUmowa::publishContract(bool adding)
{
    TBiezacaUmowa& umowa = BiezacaUmowa();
    umowa.Id = GetObjectID();
    umowa.Numer = ENumer->text();
    umowa.Rodzaj = CDzielo->isChecked() ? 2 : 1;
    umowa.StawkaPodatku = EStawka_Podatkowa->Value();
    umowa.ProcentKosztow = EKoszty->Value();
    umowa.Zryczaltowany = CPodatek_Zryczaltowany->isChecked();
    if (adding) {
        // A new bill also takes the contract's insurance, funds and the schedule's start.
        umowa.Emerytalne = CEmerytalne->isChecked();
        umowa.Rentowe = CRentowe->isChecked();
        umowa.Chorobowe = CChorobowe->isChecked();
        umowa.Wypadkowe = CWypadkowe->isChecked();
        umowa.Zdrowotne = CZdrowotne->isChecked();
        umowa.BrakFP = EBrak_FP->isChecked();
        umowa.BrakFGSP = EBrak_FGSP->isChecked();
        umowa.DataStartowa = EData_Startowa->date();
        ListaParametrow.AddParametr(QStringLiteral("NieUwzgledniaj0701"), cbNieUwzgledniaj0701->isChecked());
    }
    ListaParametrow.AddParametr(QStringLiteral("IdPracownika"), IDPracownika);
    ListaParametrow.AddParametr(QStringLiteral("LiczKosztyUzyskania"), rbKosztyProcent->isChecked());
    ListaParametrow.AddParametr(QStringLiteral("ChoroboweZLimitem"), CChoroboweZLimitem->isChecked());
}

void TFUmowa::BInsertClick()
{
    if (IDPracownika == 0) {
        MsgBox(QStringLiteral("Proszę wybrać zleceniobiorcę"), QStringLiteral("Informacja"), MB_ICONINFORMATION);
        PageControl->setCurrentWidget(tsGlowne);
        BPracownikClick();
        return;
    }
    publishContract(true);
    const QString id = DataM->InsertRecord(TFRachunekUmowy::Kind, DBGrid, TargetCommand, false, true);
    // A bill of a contract still numbered "<Auto>" takes the contract's number with its history.
    if (!id.isEmpty() && !ENumer->isEnabled()) NoweRachunki << id.toInt();
    odswiezRachunki(!id.isEmpty());
}

void TFUmowa::BUpdateClick()
{
    publishContract(false);
    const bool changed =
        DataM->UpdateRecord(TFRachunekUmowy::Kind, DBGrid, TargetCommand, false, DBGrid->CurrentKey().toString(), true, 0) != 0;
    odswiezRachunki(changed);
}

void TFUmowa::BDelClick()
{
    if (!DBGrid->HasRows()) return;
    if (DBGrid->CurrentValue(QStringLiteral("rachunek_zaksiegowany")).toInt() != 0) {
        MsgBoxAlert(QStringLiteral("Ten rachunek został zaksięgowany i nie można go usunąć"));
        return;
    }
    odswiezRachunki(DataM->DeleteRecord(TFRachunekUmowy::Kind, DBGrid, TargetCommand, false) != 0);
}

void TFUmowa::DBGridDblClick()
{
    if (BUpdate->isEnabled()) BUpdateClick();
}

void TFUmowa::BDrukujClick()
{
    CheckAccess(QStringLiteral("KP.Rap.Plac.RachUmZl"), true, 0);
    if (Mode == 1) {
        MsgBoxAlert(QStringLiteral("Proszę najpierw zapisać umowę!"));
        return;
    }
    if (!DBGrid->HasRows()) return;
    TADOConnection& connection = *Connection();
    const int id = DBGrid->CurrentKey().toInt();
    const QDate date =
        QDate::fromString(DBGrid->CurrentValue(QStringLiteral("Rachunek_Data")).toString().left(10), Qt::ISODate);
    DataM->RunReport(QString::fromLatin1(BillReport), 1, BillReportRecord(connection, id, date, IDPracownika), true,
                     &connection);
}

TWarunkiRachunku TFUmowa::WarunkiRachunku() const
{
    TWarunkiRachunku w;
    w.IdPracownika = IDPracownika;
    w.IdUmowy = GetObjectID();
    w.Rodzaj = CDzielo->isChecked() ? 2 : 1;
    w.KosztyKwotowo = rbKosztyKwota->isChecked();
    w.ProcentKosztow = EKoszty->Value();
    w.StawkaPodatku = EStawka_Podatkowa->Value();
    w.Zryczaltowany = CPodatek_Zryczaltowany->isChecked();
    w.Emerytalne = CEmerytalne->isChecked();
    w.Rentowe = CRentowe->isChecked();
    w.Chorobowe = CChorobowe->isChecked();
    w.ChoroboweZLimitem = CChoroboweZLimitem->isChecked();
    w.Wypadkowe = CWypadkowe->isChecked();
    w.Zdrowotne = CZdrowotne->isChecked();
    w.NaKonto = CNa_Konto->isChecked();
    w.BrakFP = EBrak_FP->isChecked();
    w.BrakFGSP = EBrak_FGSP->isChecked();
    w.NieUwzgledniaj0701 = cbNieUwzgledniaj0701->isChecked();
    return w;
}

void TFUmowa::UtworzRachunek(int id, const QString& numer, double koszt, TDateTime data, double brutto,
                             const TStawkiZUS& stawki, TObliczenieLP& obliczenie, TOsobaUmowy& osoba,
                             std::optional<QString>& personalia)
{
    const TWarunkiRachunku warunki = WarunkiRachunku();
    const TOsobaRachunku dnia = osoba.Osoba(data);
    const TObliczonyRachunek bill =
        ObliczRachunekUmowy(warunki, id, data, brutto, koszt, stawki, osoba.Odliczenie(data), obliczenie, &dnia);
    ZapiszRachunekUmowy(*Connection(), warunki, bill, id, numer, data);
    if (!TFrHistoriaDokumentu::IsHistoryMonitored(BillHistoryKind) || !DataM) return;
    NoweRachunki << id;
    if (!personalia) personalia = PersonaliaPracownika(*Connection(), IDPracownika);
    const QString line =
        QStringLiteral("P:") + *personalia + QStringLiteral(" U:") + ENumer->text() + QStringLiteral(" R:") + numer;
    // The history row joins the form's transaction with the bill.
    TADOCommand* history = DataM->HistoryCommand;
    TADOConnection* before = history->Connection();
    history->SetConnection(Connection());
    const auto restore = qScopeGuard([history, before] { history->SetConnection(before); });
    DataM->UpdateHistory(BillHistoryKind, Mode, id, line.left(50), TAktualnaFirma::ID, 0, TAktualnaFirma::Nazwa, this);
}

void TFUmowa::BGenerujClick()
{
    CheckAccess(QStringLiteral("KP.Fm.Op.Plac.UmZlec.Harmon.GenerHarm"), true, 0);
    // The form takes no input while the schedule is made; every way out gives it back.
    setEnabled(false);
    const auto enable = qScopeGuard([this] {
        setEnabled(true);
        SubProgressBar->hide();
    });
    if (rbKosztyKwota->isChecked() && EKoszty_Kwota->Value() > EKwota->Value()) {
        PageControl->setCurrentWidget(tsGlowne);
        EKoszty_Kwota->setFocus();
        MsgBoxStop(QStringLiteral("Koszty uzyskania dochodu określone kwotowo nie mogą być większe od kwoty umowy."));
        return;
    }
    if (IDPracownika == 0) {
        MsgBoxStop(QStringLiteral("Nie wybrano pracownika..."));
        setEnabled(true);
        BPracownikClick();
        return;
    }
    const int n = int(EIlosc_Rat->Value());
    if (n < 1) throw EQuenta(EIlosc_Rat, tsHarmonogram, QStringLiteral("Proszę podać ilość rat"));
    const QVariantMap id{{QStringLiteral("id"), GetObjectID()}};
    if (Connection()->Scalar(QStringLiteral("select count(*)") + kBillsCondition +
                                 QStringLiteral(" and RACHUNEK_ZAKSIEGOWANY = 1"),
                             id)
            .toInt() > 0) {
        MsgBoxAlert(QStringLiteral("Część rachunków została już zaksięgowana.\nNie można utworzyć harmonogramu. "));
        return;
    }
    if (LiczbaRachunkow() > 0 &&
        !askYesNo(QStringLiteral(
            "Utworzenie harmonogramu spowoduje usunięcie istniejących rachunków.\nCzy chcesz utworzyć harmonogram?")))
        return;
    const QList<TRataHarmonogramu> raty =
        RatyHarmonogramu(EKwota->Value(), BDoUmowy->isChecked(), n, rbKosztyKwota->isChecked(), EKoszty_Kwota->Value(),
                         EData_Startowa->date(), ENumer->text());
    // Every bill's date needs its rates: without them no bill of the schedule is written.
    QList<TStawkiZUS> stawki;
    for (const TRataHarmonogramu& rata : raty) {
        TStawkiZUS dnia;
        if (Dormos::PobierzStawkiZUS(dnia, TDateTime(rata.Data)) != 1) return;
        dnia.Data = TDateTime(rata.Data);
        stawki << dnia;
    }
    utworzHarmonogram(raty, stawki);
}

void TFUmowa::utworzHarmonogram(const QList<TRataHarmonogramu>& raty, const QList<TStawkiZUS>& stawki)
{
    m_przerwij = false;
    SubProgressBar->setRange(0, int(raty.size()));
    SubProgressBar->setValue(0);
    SubProgressBar->show();
    const std::unique_ptr<UiProgress> progress =
        UiService::Current().Progress(QStringLiteral("Harmonogram zapłat"), QStringLiteral("Trwa tworzenie rachunków..."),
                                      [this] { m_przerwij = true; });
    const QList<int> przed = NoweRachunki;
    NoweRachunki.clear();
    bool zapisane = false;
    try {
        // The old bills and the new ones in one step inside the form's transaction: a stopped or
        // failed run leaves the old bills as they were, and a cancelled form takes all back.
        TObliczenieLP obliczenie;
        TOsobaUmowy osoba(WarunkiRachunku());
        std::optional<QString> personalia;
        Connection()->RunInTransaction([&](TADOConnection& connection) {
            connection.Exec(QStringLiteral("delete") + kBillsCondition, {{QStringLiteral("id"), GetObjectID()}});
            for (qsizetype i = 0; i < raty.size(); ++i) {
                const TRataHarmonogramu& rata = raty.at(i);
                UtworzRachunek(DataM->NextMaxID(TFRachunekUmowy::CounterKind) + 1, rata.Numer, rata.Koszt,
                               TDateTime(rata.Data), rata.Brutto, stawki.at(i), obliczenie, osoba, personalia);
                SubProgressBar->setValue(int(i + 1));
                QCoreApplication::processEvents();
                if (m_przerwij) return false;
            }
            return true;
        });
        zapisane = !m_przerwij;
    } catch (...) {
        NoweRachunki = przed;
        odswiezRachunki(false);
        throw;
    }
    if (!zapisane) NoweRachunki = przed;
    odswiezRachunki(zapisane);
}

double TFUmowa::ObliczNetto(const TStawkiZUS& stawki, TDateTime data, double brutto, TObliczenieLP& obliczenie,
                           const TOsobaRachunku& osoba)
{
    // The contract's own row stands for the bill in the month's PPK sums; the costs as shown.
    return ObliczRachunekUmowy(WarunkiRachunku(), GetObjectID(), data, brutto, EKoszty_Kwota->Value(), stawki, 0.0,
                               obliczenie, &osoba)
        .R.Naleznosc;
}

void TFUmowa::BBruttoClick()
{
    const TDateTime data(EData_Startowa->date());
    TStawkiZUS stawki;
    if (Dormos::PobierzStawkiZUS(stawki, data) != 1) return;
    stawki.Data = data;
    const QRect over = EKwota->geometry();
    pbProgress->setGeometry(over.adjusted(1, 1, -1, -1));
    pbProgress->setRange(0, 24);
    pbProgress->setValue(0);
    pbProgress->show();
    pbProgress->raise();
    const auto hide = qScopeGuard([this] { pbProgress->hide(); });
    TObliczenieLP obliczenie;
    const TOsobaRachunku osoba = OsobaRachunku(WarunkiRachunku(), data);
    const TBruttoZNetto wynik = SzukajBruttoZNetto(
        ENetto->Value(), [&](double brutto) { return ObliczNetto(stawki, data, brutto, obliczenie, osoba); },
        [this](int krok) { pbProgress->setValue(krok); });
    EKwota->SetValue(wynik.Brutto);
    ENetto->SetValue(wynik.Netto);
}

void TFUmowa::CChoroboweClick()
{
    UstawChoroboweZLimitem();
}

void TFUmowa::BWszystkieClick()
{
    for (QCheckBox* box : {CEmerytalne, CRentowe, CChorobowe, CWypadkowe, CZdrowotne})
        box->setChecked(true);
    UstawChoroboweZLimitem();
}

void TFUmowa::CZakres_DoClick()
{
    EZakres_Do->setEnabled(CZakres_Do->isChecked());
    if (CZakres_Do->hasFocus() && CZakres_Do->isChecked()) EZakres_Do->setFocus();
}

void TFUmowa::EData_UmowyChange()
{
    periodStart(true);
}

void TFUmowa::EZakres_OdChange()
{
    periodStart(false);
}

void TFUmowa::periodStart(bool fromContractDate)
{
    {
        // The start date's own reaction runs once, below, whether the date moved or not.
        const QSignalBlocker block(EData_Startowa);
        EData_Startowa->setDate(EZakres_Od->date());
    }
    EData_StartowaChange();
    if (fromContractDate && IDPracownika != 0) UstawUbezpieczenia();
    const QDate start = EData_Startowa->date();
    if (start < TLumira::DataPL20().Date() && start >= QDate(2022, 1, 1)) {
        cbNieUwzgledniaj0701->show();
    } else {
        cbNieUwzgledniaj0701->setChecked(true);
        cbNieUwzgledniaj0701->hide();
    }
}

void TFUmowa::EData_StartowaChange()
{
    const bool lowered = EData_Startowa->date() >= TLumira::DataPL20().Date();
    const double rate = EStawka_Podatkowa->Value();
    if (rate == 17 && lowered)
        EStawka_Podatkowa->SetValue(12);
    else if (rate == 12 && !lowered)
        EStawka_Podatkowa->SetValue(17);
    if (lowered) cbNieUwzgledniaj0701->setChecked(true);
    cbNieUwzgledniaj0701->setEnabled(!lowered);
}

void TFUmowa::EKwotaChange()
{
    UstawStawkePodatku();
}

void TFUmowa::CDowolnyClick()
{
    // "Utwórz harmonogram" follows the same choice when the schedule is built.
    const bool any = CDowolny->isChecked();
    EIlosc_Rat->setEnabled(!any);
    EData_Startowa->setEnabled(!any);
    BGeneruj->setEnabled(!any && BOK->isEnabled());
}

void TFUmowa::ENumerChange()
{
    LName->setText(ENumer->text());
}

void TFUmowa::SpeedButton1Click()
{
    EInne_Postanowienia->textCursor().insertText(QStringLiteral("§"));
}

void TFUmowa::TabHistoriaShow()
{
    FrHistoriaDokumentu1->Loaded = false;
    FrHistoriaDokumentu1->ShowHistory(GetObjectID(), Kind);
}

void TFUmowa::BOKClick()
{
    NumerNadany = false;
    // 1 A locked month, the new date's or the stored one's.
    CheckMonthsNotLocked(TAktualnaFirma::ID, 2, TDateTime(EData_Umowy->date()),
                         PierwotnaDataUmowy.isValid() ? TDateTime(PierwotnaDataUmowy) : TDateTime());
    // 2 The contractor.
    if (IDPracownika == 0) {
        PageControl->setCurrentWidget(tsGlowne);
        MsgBox(QStringLiteral("Proszę wybrać zleceniobiorcę"), QStringLiteral("Informacja"), MB_ICONINFORMATION);
        BPracownikClick();
        dormo::contracts::AbandonOk();
    }
    // 3 Specific work without an end.
    if (CDzielo->isChecked() && !CZakres_Do->isChecked()) {
        PageControl->setCurrentWidget(tsGlowne);
        if (!askYesNo(QStringLiteral("Nie wskazno terminu wykonania umowy.\nCzy chcesz zapisać?"))) dormo::contracts::AbandonOk();
    }
    // 4 The number.
    if (ENumer->text().trimmed().isEmpty()) throw EQuenta(ENumer, tsGlowne, QStringLiteral("Proszę wpisać numer umowy"));
    // 5 No bills.
    TADOConnection& connection = *Connection();
    const QVariantMap id{{QStringLiteral("id"), GetObjectID()}};
    if (LiczbaRachunkow() == 0 &&
        !askYesNo(QStringLiteral("Nie utworzono żadnego rachunku dla umowy.\nCzy chcesz zapisać?"))) {
        PageControl->setCurrentWidget(tsHarmonogram);
        dormo::contracts::AbandonOk();
    }
    // 6, 7 The bills against the whole contract's amount and costs, each rounded to the grosz.
    const auto sumDiffers = [&](const char* column, double amount, const QString& lead) {
        const double sum = connection.Scalar(QStringLiteral("select coalesce(sum(") + QLatin1String(column) +
                                                 QStringLiteral("), 0)") + kBillsCondition,
                                             id)
                               .toDouble();
        if (TAlgoTools::Round(sum, 0.01) == TAlgoTools::Round(amount, 0.01)) return;
        if (!askYesNo(lead + QStringLiteral("\nKwota umowy : ") + generalNumber(amount) +
                      QStringLiteral("\nSuma z rachunków : ") + generalNumber(sum) +
                      QStringLiteral("\nCzy chcesz mimo to zapisać umowę?"))) {
            PageControl->setCurrentWidget(tsHarmonogram);
            dormo::contracts::AbandonOk();
        }
    };
    if (BDoUmowy->isChecked()) {
        sumDiffers("BRUTTO", EKwota->Value(), QStringLiteral("Kwota umowy różni się od sumy wartości brutto na rachunkach"));
        if (rbKosztyKwota->isChecked())
            sumDiffers("KOSZT_UZYSKANIA", EKoszty_Kwota->Value(),
                       QStringLiteral("Kwota kosztów różni się od sumy wartości kosztów na rachunkach"));
    }
    // 8 The first bill before the start.
    const QVariant first = connection.Scalar(QStringLiteral("select min(RACHUNEK_DATA)") + kBillsCondition, id);
    if (!first.isNull() && QDate::fromString(first.toString().left(10), Qt::ISODate) < EZakres_Od->date()) {
        PageControl->setCurrentWidget(tsHarmonogram);
        throw EQuenta(QStringLiteral("Data pierwszego rachunku jest wcześniejsza od terminu rozpoczęcia umowy"));
    }
    if (ENumer->isEnabled()) {
        // 9 A number typed by hand.
        if (!Dormos::CzyNumerWolny(GetObjectID(), NumberingKind, ENumer->text(), TDateTime(EData_Umowy->date())) &&
            !askYesNo(QStringLiteral("W systemie już istnieje umowa o tym numerze.\nCzy chcesz zapisać mimo to?"))) {
            PageControl->setCurrentWidget(tsGlowne);
            ENumer->setFocus();
            dormo::contracts::AbandonOk();
        }
    } else {
        // 10 The number drawn from the template.
        QString number;
        if (!Dormos::NadajNumerDokumentu(GetObjectID(), NumberingKind, SzablonNumeru, number,
                                         TDateTime(EData_Umowy->date()))) {
            PageControl->setCurrentWidget(tsGlowne);
            dormo::contracts::AbandonOk();
        }
        ENumer->setText(number);
        ENumer->setEnabled(true);
        NumerNadany = true;
    }
}

void TFUmowa::ApplyChanges(TParameters* parameters)
{
    TADOConnection& connection = *Connection();
    const QVariantMap id{{QStringLiteral("id"), GetObjectID()}};
    // The bills follow the contractor; their amounts stay as they were computed.
    connection.Exec(QStringLiteral("update KP_POZYCJA_LISTY_PLAC set ID_PRACOWNIKA = :pracownik where TYP_NAGLOWKA = 2 "
                                   "and ID_NAGLOWKA = :id"),
                    {{QStringLiteral("pracownik"), IDPracownika}, {QStringLiteral("id"), GetObjectID()}});
    parameters->ParamByName(QStringLiteral("ID"))->Value = GetObjectID();
    if (Mode == 1) parameters->ParamByName(QStringLiteral("ID_FIRMY"))->Value = TAktualnaFirma::ID;
    RodzajUmowy = CDzielo->isChecked() ? 2 : 1;
    RodzajDochodu = CPrzekazanie_Praw->isChecked() ? 3 : CDzialalnosc_Artystyczna->isChecked() ? 2 : 1;
    SposobPlatnosci = CDowolny->isChecked() ? 2 : 1;
    (rbKosztyProcent->isChecked() ? EKoszty_Kwota : EKoszty)->SetValue(0);
    KodIFT = KodPozycjiIFT();
    parameters->ParamByName(QStringLiteral("KOD_IFT"))->Value = KodIFT;
    StoreBindings(parameters);
    if (NumerNadany) {
        // The bills made while the contract was numbered "<Auto>" take its number in place of
        // that prefix; the test of the prefix is exact on every engine.
        const QString number = ENumer->text();
        connection.Exec(QStringLiteral("update KP_POZYCJA_LISTY_PLAC set RACHUNEK_NUMER = substr(:numer || "
                                       "substr(RACHUNEK_NUMER, 7), 1, 30) where TYP_NAGLOWKA = 2 and ID_NAGLOWKA = :id "
                                       "and substr(RACHUNEK_NUMER, 1, 6) = :auto"),
                        {{QStringLiteral("numer"), number}, {QStringLiteral("id"), GetObjectID()},
                         {QStringLiteral("auto"), kAuto}});
        if (TFrHistoriaDokumentu::IsHistoryMonitored(BillHistoryKind) && !NoweRachunki.isEmpty()) {
            QStringList keys;
            for (int bill : NoweRachunki)
                keys << QString::number(bill);
            QVariantMap params{{QStringLiteral("numer"), number}, {QStringLiteral("auto"), kAuto}};
            connection.Exec(QStringLiteral("update KP_HISTORIA set NrDokumentu = substr(replace(NrDokumentu, :auto, "
                                           ":numer), 1, 50) where IDTypu = 121 and IDOryginalu") +
                                BoundKeyList(keys, params),
                            params);
        }
        NoweRachunki.clear();
    }
    // From now on "Prawa autorskie" sets the copyright costs when a failed save shows the form again.
    m_appliedOnce = true;
    if (DataM) DataM->RefreshBrowsers(false, {83});
}

void TFUmowa::AfterSave()
{
    if (!DataM) return;
    TADOConnection& connection = *Connection();
    const QString line = QStringLiteral("P:") + LPracownik->text() + QStringLiteral(" U:") + ENumer->text();
    // The rows join the save's transaction: they go on the form's connection.
    RecordDocumentSave(connection, TFrHistoriaDokumentu::IsHistoryMonitored(Kind), Kind, Mode, GetObjectID(),
                       line.left(50), TAktualnaFirma::ID, 0, TAktualnaFirma::Nazwa, this);
    // A bill's description names its contract's number, and bills made before the contract's
    // first save had no contract to name: every bill's row follows the contract's save.
    QList<int> bills;
    for (auto rows = connection.Query(
             QStringLiteral("select ID from KP_POZYCJA_LISTY_PLAC where TYP_NAGLOWKA = 2 and "
                            "ID_NAGLOWKA = :id"),
             {{QStringLiteral("id"), GetObjectID()}});
         rows && !rows->AtEnd(); rows->Next())
        bills << rows->Value(0).toInt();
    for (int bill : bills)
        UpdateDocumentMetric(connection, BillHistoryKind, bill);
}

void RegisterContractForm()
{
    RegisterEditorClass<TFUmowa>(QStringLiteral("TFUmowa"), FUmowa);
}

#include "moc_Umowa.cpp"

#include "dormo/contracts/RachunekUmowy.h"

#include <cmath>

#include <QCheckBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QShortcut>
#include <QStringList>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "dormo/bookkeeping/Functions.h"
#include "dormo/contracts/ContractForms.h"
#include "dormo/contracts/Umowa.h"
#include "dormo/core/Data.h"
#include "dormo/core/DocumentSaves.h"
#include "dormo/core/FieldLookups.h"
#include "dormo/core/Globals.h"
#include "dormo/core/ObjectTypes.h"
#include "dormo/core/Scoped.h"
#include "dormo/framework/EditFormRunner.h"
#include "dormo/framework/FrHistoriaDokumentu.h"
#include "dormo/framework/MonthYearCombo.h"
#include "dormo/framework/OptionalDate.h"
#include "dormo/framework/TaskDialog.h"
#include "dormo/payroll/HelpResultForm.h"
#include "dormo/payroll/ObliczenieLP.h"
#include "dormo/payroll/PPKKwoty.h"
#include "dormo/payroll/PayrollFunctions.h"
#include "dormo/payroll/PayrollResults.h"
#include "dormo/payroll/PracownikZwolnienie.h"
#include "dormo/payroll/StaleMarker.h"
#include "dormo/payroll/VelmoPPK.h"
#include "dormo/payroll/WyborPracownikZwolnienie.h"
#include "dormo/staff/Staff.h"
#include "platform/base/MsgBox.h"
#include "platform/db/ADOCommand.h"
#include "platform/db/ADOConnection.h"
#include "platform/db/ADODataSet.h"
#include "platform/db/Field.h"
#include "platform/db/Parameters.h"
#include "platform/editpack/PBNumEdit.h"
#include "platform/grid/NumberFormat.h"
#include "platform/quenta/EQuenta.h"
#include "platform/tools/Lumira.h"

namespace {

// The per-diem equivalent of stays abroad counts from this day (the tax-free share of a driver's
// allowance was set anew then).
const QDate kDataDietyMobilnej(2023, 8, 18);
// The rule of 7 January 2022 covers the bills of the first half of 2022 only.
const QDate kPoczatek2022(2022, 1, 1);

const QString kOdroczonaZaliczka = QStringLiteral(
    "\tOdroczona zaliczka to kwota wynikająca z przepisów rozporządzenia MF z dnia 7 stycznia 2022 roku. Jest to "
    "kwota różnicy między zaliczką liczoną wg przepisów z roku 2022 a zaliczką wyliczoną tak, jakby obowiązywały "
    "przepisy z roku 2021. Kwota ta może być dodatnia lub ujemna. \r\n\r\n\t\tJeśli zaliczka z roku 2022 jest "
    "większa niż z 2021 - płatnik odprowadza wtedy do urzędu skarbowego zaliczkę liczoną jak w 2021 roku a kwota "
    "odroczenia jest dodatnia. Odroczenia z poszczególnych miesięcy kumulują się. \r\n\r\n\t\tJeśli zaliczka z roku "
    "2022 jest mniejsza niż ta liczona jak dla 2021 roku, kwota zaliczki odroczonej jest ujemna, co oznacza "
    "pomniejszenie o tę kwotę zakumulowanych kwot zaliczek do tej pory odroczonych. W takim miesiącu płatnik "
    "odprowadza do urzędu skarbowego zaliczkę w kwocie wyliczonej za rok 2022 rok powiększoną o kwotę pomniejszenia "
    "kwoty zakumulowanej, przy czym razem kwoty te nie mogą być większe niż zaliczka liczona jak dla 2021 roku. "
    "\r\n\r\n\t\tSzczegóły obliczania kwot odroczenia znajdują się w rozporządzeniu MF z dnia 7 stycznia 2022 roku.");

// Rates are stored with six decimals; a stored rate that differs by less than half a hundredth
// is the same rate.
bool InnaStawka(double zapisana, double biezaca)
{
    return std::abs(zapisana - biezaca) >= 0.005;
}

using dormo::contracts::Named;

TPBNumEdit* amountEdit(QWidget* parent, const char* name)
{
    auto* edit = Named(new TPBNumEdit(parent), name);
    edit->SetDecimals(2);
    return edit;
}


QPointer<TFRachunekUmowy> FRachunekUmowy;

} // namespace

bool& PodgladRachunku()
{
    static bool flag = false;
    return flag;
}

TFRachunekUmowy::TFRachunekUmowy(QWidget* owner) : TFFormatkaEdit(owner)
{
    setObjectName(QStringLiteral("FRachunekUmowy"));
    setWindowTitle(QStringLiteral("Rachunek"));
    resize(760, 600);
    auto* layout = new QVBoxLayout(Client);

    auto* top = new QWidget(Client);
    auto* grid = new QGridLayout(top);
    grid->setContentsMargins(0, 0, 0, 0);
    const auto row = [&](int line, int column, const QString& caption, QWidget* edit) {
        auto* label = new QLabel(caption, top);
        label->setBuddy(edit);
        grid->addWidget(label, line, column);
        grid->addWidget(edit, line, column + 1);
        return label;
    };
    ERachunek_Numer = FormLineEdit(top, "ERachunek_Numer", 30);
    ERachunek_Data = NewDateEdit(top, "ERachunek_Data");
    EIloscGodzin = amountEdit(top, "EIloscGodzin");
    EPlaca_Zasadnicza = amountEdit(top, "EPlaca_Zasadnicza");
    EDieta_Mobilna = amountEdit(top, "EDieta_Mobilna");
    EKwotaUzyskania = amountEdit(top, "EKwotaUzyskania");
    EOdliczenie_Od_Podatku = amountEdit(top, "EOdliczenie_Od_Podatku");
    EEkwiwalent = amountEdit(top, "EEkwiwalent");
    EPotracenia = amountEdit(top, "EPotracenia");
    ENaleznosc = amountEdit(top, "ENaleznosc");
    ENaleznosc->setEnabled(false);
    CNa_Konto_Wszystko = Named(new QCheckBox(QStringLiteral("Wszystko "), top), "CNa_Konto_Wszystko");
    ENa_Konto_Osobiste = amountEdit(top, "ENa_Konto_Osobiste");
    EDZNP22ZNP21 = amountEdit(top, "EDZNP22ZNP21");
    EDZNP22ZNP21->setReadOnly(true);
    sbOdroczonaZaliczka = Named(new QToolButton(top), "sbOdroczonaZaliczka");
    sbOdroczonaZaliczka->setText(QStringLiteral("?"));
    sbOdroczonaZaliczka->setToolTip(QStringLiteral("Informacja o stawce wyliczonej"));
    cbNieUwzgledniaj0701 =
        Named(new QCheckBox(QStringLiteral("Nie uwzględniaj  rozporządzenia z 7.01.2022 "), top), "cbNieUwzgledniaj0701");
    CRachunek_Zaksiegowany = Named(new QCheckBox(QStringLiteral("Zaksięgowany"), top), "CRachunek_Zaksiegowany");

    row(0, 0, QStringLiteral("Numer"), ERachunek_Numer);
    row(0, 2, QStringLiteral("Data"), ERachunek_Data);
    row(1, 0, QStringLiteral("Kwota"), EPlaca_Zasadnicza);
    LIloscGodzin = row(1, 2, QStringLiteral("Ilość przepracowanych godzin"), EIloscGodzin);
    row(2, 0, QStringLiteral("Koszty uzyskania"), EKwotaUzyskania);
    row(2, 2, QStringLiteral("Równowartość diet za pobyt za granicą "), EDieta_Mobilna);
    row(3, 0, QStringLiteral("Odliczenie od podatku"), EOdliczenie_Od_Podatku);
    row(3, 2, QStringLiteral("Ekwiwalent,kwota wolna"), EEkwiwalent);
    row(4, 0, QStringLiteral("Potrącenia"), EPotracenia);
    row(4, 2, QStringLiteral("Należność"), ENaleznosc);
    row(5, 0, QStringLiteral("Na konto"), ENa_Konto_Osobiste);
    grid->addWidget(CNa_Konto_Wszystko, 5, 2);
    grid->addWidget(CRachunek_Zaksiegowany, 5, 3);
    LDZNP22ZNP21 = row(6, 0, QStringLiteral("Odroczona zaliczka"), EDZNP22ZNP21);
    LDZNP22ZNP21->setObjectName(QStringLiteral("LDZNP22ZNP21"));
    grid->addWidget(sbOdroczonaZaliczka, 6, 2);
    grid->addWidget(cbNieUwzgledniaj0701, 7, 0, 1, 4);
    layout->addWidget(top);

    gbZUS = Named(new QGroupBox(QStringLiteral(" ZUS "), Client), "gbZUS");
    auto* zus = new QGridLayout(gbZUS);
    CEmerytalne = Named(new QCheckBox(QStringLiteral("Ubezp. Emerytalne"), gbZUS), "CEmerytalne");
    CRentowe = Named(new QCheckBox(QStringLiteral("Ubezp. Rentowe"), gbZUS), "CRentowe");
    CChorobowe = Named(new QCheckBox(QStringLiteral("Ubezp. Chorobowe"), gbZUS), "CChorobowe");
    CWypadkowe = Named(new QCheckBox(QStringLiteral("Ubezp. Wypadkowe"), gbZUS), "CWypadkowe");
    CZdrowotne = Named(new QCheckBox(QStringLiteral("Ubezp. Zdrowotne"), gbZUS), "CZdrowotne");
    CBrakFP = Named(new QCheckBox(QStringLiteral("Brak FP i FS"), gbZUS), "CBrakFP");
    CBrakFGSP = Named(new QCheckBox(QStringLiteral("Brak FGSP"), gbZUS), "CBrakFGSP");
    zus->addWidget(CEmerytalne, 0, 0);
    zus->addWidget(CRentowe, 0, 1);
    zus->addWidget(CChorobowe, 0, 2);
    zus->addWidget(CWypadkowe, 1, 0);
    zus->addWidget(CZdrowotne, 1, 1);
    zus->addWidget(CBrakFP, 2, 0);
    zus->addWidget(CBrakFGSP, 2, 1);
    LDataPPK = Named(new QLabel(QStringLiteral("M-c wpłaty  PPK"), gbZUS), "LDataPPK");
    EDataPPK = Named(new TfrMonthYearCombo(gbZUS), "EDataPPK");
    zus->addWidget(LDataPPK, 3, 0);
    zus->addWidget(EDataPPK, 3, 1, 1, 2);
    layout->addWidget(gbZUS);

    auto* lower = new QHBoxLayout;
    FPPKKwoty = Named(new TFPPKKwoty(Client), "FPPKKwoty");
    FWyborPracownikZwolnienie = Named(new TFWyborPracownikZwolnienie(Client), "FWyborPracownikZwolnienie");
    lower->addWidget(FPPKKwoty);
    lower->addWidget(FWyborPracownikZwolnienie);
    layout->addLayout(lower);

    auto* buttons = new QHBoxLayout;
    BOblicz = Named(new QPushButton(QStringLiteral("Pokaż obliczenia"), Client), "BOblicz");
    BOblicz->setToolTip(QStringLiteral("Ctrl+O"));
    buttons->addWidget(BOblicz);
    buttons->addStretch();
    layout->addLayout(buttons);
    layout->addStretch();
    auto* showCalculation = new QShortcut(QKeySequence(QStringLiteral("Ctrl+O")), this);
    connect(showCalculation, &QShortcut::activated, BOblicz, &QPushButton::click);

    imBuforowana = NewStaleMarker(*this);

    // Construction: the handlers that follow the loaded row stay detached until the form is ready.
    KwotaZwolnieniaWiersza = 0.0;
    PodepnijZdarzenia(false);
    AddBinding(QStringLiteral("Rachunek_Data"), 'd', ERachunek_Data);
    AddBinding(QStringLiteral("Praca_godzinowa_ilosc"), 'f', EIloscGodzin);
    AddBinding(QStringLiteral("Rachunek_Numer"), 'a', ERachunek_Numer);
    AddBinding(QStringLiteral("Placa_Zasadnicza"), 'f', EPlaca_Zasadnicza);
    AddBinding(QStringLiteral("Dieta_Mobilna"), 'f', EDieta_Mobilna);
    AddBinding(QStringLiteral("Koszt_uzyskania"), 'f', EKwotaUzyskania);
    AddBinding(QStringLiteral("Ekwiwalent"), 'f', EEkwiwalent);
    AddBinding(QStringLiteral("Potracenia"), 'f', EPotracenia);
    AddBinding(QStringLiteral("Rachunek_Zaksiegowany"), 'b', CRachunek_Zaksiegowany);
    AddBinding(QStringLiteral("Naleznosc"), 'f', ENaleznosc);
    AddBinding(QStringLiteral("NieUwzgledniaj0701"), 'b', cbNieUwzgledniaj0701);
    AddBinding(QStringLiteral("DZNP22ZNP21"), 'f', EDZNP22ZNP21);
    AddBinding(QStringLiteral("ZNP21ZNP22"), 'g', &ZNP21ZNP22);
    AddBinding(QStringLiteral("Na_Konto_Osobiste"), 'f', ENa_Konto_Osobiste);
    AddBinding(QStringLiteral("Na_Konto_Wszystko"), 'b', CNa_Konto_Wszystko);
    const char* const rates[] = {"Rachunek_E", "Rachunek_RP", "Rachunek_RU", "Rachunek_C", "Rachunek_W", "Rachunek_Z"};
    for (int i = 0; i < 6; ++i)
        AddBinding(QString::fromLatin1(rates[i]), 'g', &Rachunek[i]);
    AddBinding(QStringLiteral("OEmerytalne"), 'b', CEmerytalne);
    AddBinding(QStringLiteral("ORentowe"), 'b', CRentowe);
    AddBinding(QStringLiteral("OChorobowe"), 'b', CChorobowe);
    AddBinding(QStringLiteral("OZdrowotne"), 'b', CZdrowotne);
    AddBinding(QStringLiteral("OWypadkowe"), 'b', CWypadkowe);
    AddBinding(QStringLiteral("BRUTTO"), 'g', &BRUTTO);
    const std::pair<const char*, double*> results[] = {
        {"PUCW", &PUCW}, {"PUER", &PUER}, {"PUZD", &PUZD}, {"SEP", &SEP},   {"SEU", &SEU},
        {"SRP", &SRP},   {"SRU", &SRU},   {"SCU", &SCU},   {"SWP", &SWP},   {"POOP", &POOP},
        {"ZUSU", &ZUSU}, {"WspOdliczZUS_S", &WspOdliczZUS_S}, {"ZUSP", &ZUSP}, {"PPK_POOP_P", &PPK_POOP_P},
        {"PPK_POOP_D", &PPK_POOP_D}};
    for (const auto& [column, value] : results)
        AddBinding(QString::fromLatin1(column), 'g', value);
    AddBinding(QStringLiteral("Brak_FP"), 'b', CBrakFP);
    AddBinding(QStringLiteral("Brak_FGSP"), 'b', CBrakFGSP);
    const std::pair<const char*, TPBNumEdit*> ppk[] = {
        {"PPK_PracStPodWart", FPPKKwoty->EPracStPodWart}, {"PPK_PracStPodProc", FPPKKwoty->EPracStPodProc},
        {"PPK_PracStDodWart", FPPKKwoty->EPracStDodWart}, {"PPK_PracStDodProc", FPPKKwoty->EPracStDodProc},
        {"PPK_UczeStPodWart", FPPKKwoty->EUczeStPodWart}, {"PPK_UczeStPodProc", FPPKKwoty->EUczeStPodProc},
        {"PPK_UczeStDodWart", FPPKKwoty->EUczeStDodWart}, {"PPK_UczeStDodProc", FPPKKwoty->EUczeStDodProc}};
    for (const auto& [column, edit] : ppk)
        AddBinding(QString::fromLatin1(column), 'f', edit);
    AddBinding(QStringLiteral("PPK_UczeStPodObni"), 'b', FPPKKwoty->EUczeStPodObni);
    AddBinding(QStringLiteral("ZALICZKA_NA_PODATEK"), 'g', &ZALICZKA_NA_PODATEK);
    AddBinding(QStringLiteral("UBEZPIECZENIE_ZDROWOTNE_POBRANE"), 'g', &UBEZPIECZENIE_ZDROWOTNE_POBRANE);
    AddBinding(QStringLiteral("UBEZPIECZENIE_ZDROWOTNE_ODLICZONE"), 'g', &UBEZPIECZENIE_ZDROWOTNE_ODLICZONE);
    TFWyborPracownikZwolnienie* frame = FWyborPracownikZwolnienie;
    AddBinding(QStringLiteral("Oblicz_0PITDM"), 'b', frame->cbObliczPIT0DM);
    AddBinding(QStringLiteral("Oblicz_PIT0OP"), 'b', frame->cbObliczPIT0OP);
    AddBinding(QStringLiteral("Oblicz_PIT0PE"), 'b', frame->cbObliczPIT0PE);
    AddBinding(QStringLiteral("Oblicz_PIT04D"), 'b', frame->cbObliczPIT04D);
    AddBinding(QStringLiteral("Wartosc_0PITDM"), 'f', frame->EWartoscPIT0);
    AddBinding(QStringLiteral("Stosuj_WNNZNP"), 'b', frame->cbStosujWNNZNP);
    AddBinding(QStringLiteral("Stosuj_WNNKU"), 'b', frame->cbStosujWNNKU);
    AddBinding(QStringLiteral("Stosuj_WNNUKS"), 'b', frame->cbStosujWNNUKS);
    AddBinding(QStringLiteral("DATA_PPK"), 'z', EDataPPK);
    AddBinding(QStringLiteral("ODLICZENIE_OD_PODATKU"), 'f', EOdliczenie_Od_Podatku);

    // The row's statements name every bound column with a parameter of the binding's name; the
    // update leaves the key and the header alone and never touches the payroll-only columns.
    QStringList columns, values, assignments;
    for (const auto& binding : Bindings) {
        columns << binding->FieldName;
        values << u':' + binding->FieldName;
        assignments << binding->FieldName + QStringLiteral(" = :") + binding->FieldName;
    }
    InsertCommand->SetCommandText(QStringLiteral("insert into kp_Pozycja_Listy_Plac (ID, ID_PRACOWNIKA, ID_Naglowka, "
                                                 "Typ_Naglowka, ") +
                                  columns.join(QStringLiteral(", ")) +
                                  QStringLiteral(") values (:ID, :ID_PRACOWNIKA, :ID_Naglowka, :Typ_Naglowka, ") +
                                  values.join(QStringLiteral(", ")) + u')');
    UpdateCommand->SetCommandText(QStringLiteral("update kp_pozycja_listy_plac set ID_PRACOWNIKA = :ID_PRACOWNIKA, ") +
                                  assignments.join(QStringLiteral(", ")) + QStringLiteral(" where iD = :ID"));
    ExecuteOnSave = true;

    LiczKosztyUzyskania = GetParameter(QStringLiteral("LiczKosztyUzyskania")).toBool();
    EKwotaUzyskania->setEnabled(!LiczKosztyUzyskania);
    LIloscGodzin->show();
    EIloscGodzin->show();
    IDPracownika = GetParameter(QStringLiteral("IdPracownika")).toInt();
    if (DataM && IDPracownika != 0)
        Pracownik = PersonaliaPracownika(*DataM->EditConnection, IDPracownika);

    // The form's own timer: one second after the last change of an input the bill is calculated.
    disconnect(tmInfo, &QTimer::timeout, this, &TFFormatka::tmInfoTimer);
    tmInfo->setInterval(1000);
    tmInfo->setSingleShot(true);
    connect(tmInfo, &QTimer::timeout, this, [this] { tmInfoTimer(); });
    tmInfo->start();

    const auto stale = [this] {
        if (m_podpiete) ZaznaczNieaktualne();
    };
    const auto always = [this] { ZaznaczNieaktualne(); };
    for (TPBNumEdit* edit : {EPlaca_Zasadnicza, EEkwiwalent, EPotracenia})
        connect(edit, &TPBNumEdit::ValueChanged, this, always);
    connect(EIloscGodzin, &TPBNumEdit::ValueChanged, this, always);
    for (QCheckBox* box : {CEmerytalne, CRentowe, CChorobowe, CWypadkowe, CZdrowotne})
        connect(box, &QCheckBox::clicked, this, stale);
    connect(EKwotaUzyskania, &TPBNumEdit::ValueChanged, this, stale);
    connect(ENaleznosc, &TPBNumEdit::ValueChanged, this, [this] {
        if (m_podpiete) ENaleznoscChange();
    });
    connect(ENa_Konto_Osobiste, &TPBNumEdit::ValueChanged, this, [this] {
        // "Na konto" takes no more than the amount due.
        if (m_podpiete && ENa_Konto_Osobiste->Value() > ENaleznosc->Value())
            ENa_Konto_Osobiste->SetValue(ENaleznosc->Value());
        else if (m_podpiete && ENa_Konto_Osobiste->Value() < -100000)
            ENa_Konto_Osobiste->SetValue(-100000);
    });
    connect(ERachunek_Data, &QDateEdit::dateChanged, this, [this] {
        if (m_podpiete) RunHandler([this] { ERachunek_DataChange(); });
    });
    connect(EDataPPK->cbOkreslony, &QCheckBox::clicked, this, [this] {
        if (m_podpiete) RunHandler([this] { EDataPPKcbOkreslonyClick(); });
    });
    connect(EDataPPK->cbMiesiace, &QComboBox::currentIndexChanged, this, stale);
    connect(EDataPPK->csRok, &TPBNumEdit::ValueChanged, this, stale);
    connect(CNa_Konto_Wszystko, &QCheckBox::clicked, this, [this] { CNa_Konto_WszystkoClick(); });
    for (int kind = 0; kind < TOsobaZwolnienie::KindCount; ++kind)
        connect(frame->Box(kind), &QCheckBox::clicked, this, [this] { FWyborPracownikZwolnieniecbObliczPIT0DMClick(); });
    connect(cbNieUwzgledniaj0701, &QCheckBox::clicked, this, always);
    connect(EOdliczenie_Od_Podatku, &TPBNumEdit::ValueChanged, this, [this] { EOdliczenie_Od_PodatkuChange(); });
    connect(EDieta_Mobilna, &TPBNumEdit::ValueChanged, this, always);
    connect(imBuforowana, &QToolButton::clicked, this, [this] { imBuforowanaClick(); });
    connect(BOblicz, &QPushButton::clicked, this, [this] { BObliczClick(); });
    connect(sbOdroczonaZaliczka, &QToolButton::clicked, this, [this] { sbOdroczonaZaliczkaClick(); });
}

TFRachunekUmowy::~TFRachunekUmowy() = default;

TDateTime TFRachunekUmowy::dataRachunku() const
{
    return TDateTime(ERachunek_Data->date());
}

bool TFRachunekUmowy::przedDataPL20() const
{
    return ERachunek_Data->date() < TLumira::DataPL20().Date();
}

bool TFRachunekUmowy::wczytajStawki()
{
    TStawkiZUS stawki;
    m_stawkiZdefiniowane = Dormos::PobierzStawkiZUS(stawki, dataRachunku()) == 1;
    if (m_stawkiZdefiniowane) {
        Stawki = stawki;
        Stawki.Data = dataRachunku();
    }
    return m_stawkiZdefiniowane;
}

void TFRachunekUmowy::PodepnijZdarzenia(bool podepnij)
{
    m_podpiete = podepnij;
}

bool TFRachunekUmowy::Nieaktualne() const
{
    return !imBuforowana->isHidden();
}

void TFRachunekUmowy::ZaznaczNieaktualne()
{
    imBuforowana->show();
    tmInfo->start();
}

void TFRachunekUmowy::tmInfoTimer()
{
    imBuforowana->show();
    tmInfo->stop();
    RunHandler([this] {
        TWaitCursor wait;
        Oblicz(this);
    });
}

void TFRachunekUmowy::imBuforowanaClick()
{
    tmInfoTimer();
}

void TFRachunekUmowy::BObliczClick()
{
    RunHandler([this] { Oblicz(BOblicz); });
}

void TFRachunekUmowy::sbOdroczonaZaliczkaClick()
{
    TaskMessageBox(MB_ICONINFORMATION, kOdroczonaZaliczka, QStringLiteral("Informacja o sposobie wyliczania zaliczki odroczonej"));
}

void TFRachunekUmowy::Oblicz(QObject* sender)
{
    const TBiezacaUmowa& umowa = BiezacaUmowa();
    const TDateTime data = dataRachunku();
    // From OK the same rule is refused with the amount named (BOKClick).
    if (sender != BOK && przedDataPL20() && EOdliczenie_Od_Podatku->Value() > 0) {
        MsgBoxAlert(QStringLiteral("Kwota odliczenia od podatku nie może być większa od zera dla rachunków sprzed 1 "
                                   "lipca 2022"));
        dormo::contracts::AbandonOk();
    }
    if (!m_stawkiZdefiniowane && !wczytajStawki())
        dormo::contracts::AbandonOk();
    BRUTTO = EPlaca_Zasadnicza->Value();

    TDanePPK ppk;
    WyczyscDanePPK(ppk);
    if (CEmerytalne->isChecked() || CRentowe->isChecked() || CWypadkowe->isChecked())
        ObliczSkladkiPPK(IDPracownika, ppk, BRUTTO, data);
    double ppkDodatkowa = 0.0, ppkPodstawowa = 0.0;
    const TDateTime miesiacPPK = EDataPPK->cbOkreslony->isChecked() ? EDataPPK->GetDate() : TDateTime();
    SumyPPKPracownikaWMiesiacu(IDPracownika, TFUmowa::BillHeaderKind, GetObjectID(), ppkDodatkowa, ppkPodstawowa,
                               BRUTTO, miesiacPPK, TDateTime::FromDate(data.Date().year(), data.Date().month(), 1));

    double kwotaZwolnienia = 0.0;
    if (FWyborPracownikZwolnienie->IsPIT0Checked() && umowa.Rodzaj == 1) {
        TPracownikZwolnienie zwolnienie(IDPracownika, umowa.Id, data, TFUmowa::BillHeaderKind, KwotaZwolnieniaWiersza);
        kwotaZwolnienia = zwolnienie.PIT0Remaining;
    }

    const QVariant zLimitem = GetParameter(QStringLiteral("ChoroboweZLimitem"));
    const bool choroboweZLimitem =
        zLimitem.isValid() ? zLimitem.toBool()
                           : GetObjectFieldValue(QStringLiteral("ChoroboweZLimitem"), TFUmowa::Kind, umowa.Id, true, 0)
                                 .toBool();

    TParametryRozliczenia r;
    r.Wyczysc();
    r.TypWynagrodzenia = umowa.Rodzaj == 1 ? -2 : -3;
    r.ID_PLP = r.ID = GetObjectID();
    r.IDPracownika = IDPracownika;
    r.Stawki = Stawki;
    r.DanePPK = ppk;
    r.Chorobowe = CChorobowe->isChecked();
    r.ChoroboweZLimitem = choroboweZLimitem;
    r.NaKontoWszystko = CNa_Konto_Wszystko->isChecked();
    r.Emerytalne = CEmerytalne->isChecked();
    r.LiczKosztyUzyskania = LiczKosztyUzyskania;
    r.StosujWNNKU = FWyborPracownikZwolnienie->GetNoDeductibleCosts();
    r.StosujWNNUKS = FWyborPracownikZwolnienie->GetNoMiddleClassRelief();
    r.StosujWNNZNP = FWyborPracownikZwolnienie->GetNoTaxAdvances();
    r.Rentowe = CRentowe->isChecked();
    r.Wypadkowe = CWypadkowe->isChecked();
    r.Zdrowotne = CZdrowotne->isChecked();
    r.UstawPlaceZasadnicza(BRUTTO);
    r.ProcentKosztow = umowa.ProcentKosztow;
    r.ObnizeniePodstawy = umowa.Zryczaltowany ? -3.0 : -2.0;
    r.OdliczenieOdPodatku = EOdliczenie_Od_Podatku->Value();
    r.Potracenia = EPotracenia->Value();
    r.PPKPodstawowaPracodawcy = ppkPodstawowa;
    r.PPKDodatkowaPracodawcy = ppkDodatkowa;
    r.StawkaPodatku = Dormos::StawkaPITWgDaty(umowa.StawkaPodatku, data);
    r.KwotaZwolnienia = kwotaZwolnienia;
    r.Data = r.Data2 = data;
    r.PodatekZryczaltowany = umowa.Zryczaltowany;
    r.KosztUzyskania = EKwotaUzyskania->Value();
    r.Ekwiwalent = EEkwiwalent->Value();
    r.NieUwzgledniaj0701 = cbNieUwzgledniaj0701->isChecked();
    r.DietaMobilna = EDieta_Mobilna->Value();
    // A bill has no other pay components, benefits or allowances.
    r.SkladnikNieObjetyZUS = r.SkladnikNieObjetyZUS2 = r.Zasilki = 0.0;
    r.LimitZdrowotnej = r.ZNP21ZNP22 = r.ZaliczkaPrzedKorekta = r.DZNP22ZNP21 = 0.0;
    r.WspOdliczZUS_S = r.UdzialZwolnienia = 0.0;
    r.SumySwiadczen.KwotaSWW = r.SumySwiadczen.KwotaPozaSWW = 0.0;

    // The rules of the year: before 2022 once by the older rules; from 2022 the older rules give
    // the cap of the health contribution and the 2021 advance, then the 2022 rules run.
    TObliczenieLP obliczenie;
    obliczenie.Oblicz(r);

    pokazWynikiWFormie(r);
    FPPKKwoty->SetData(ppk);
    imBuforowana->hide();
    tmInfo->stop();

    // "Pokaż obliczenia": the tree of this calculation; OK and the timer never show it.
    auto* button = qobject_cast<QAbstractButton*>(sender);
    if (button && button != BOK) {
        TFHelpResultForm okno(this);
        okno.SourceName = QStringLiteral("UCP") + umowa.Numer + data.Date().toString(QStringLiteral("yyyyMM")) +
                          QString::number(IDPracownika) + QStringLiteral(".ftv");
        WczytajDrzewoWynikow(okno.FTV, BudujDrzewoRozliczenia(r, obliczenie));
        okno.BOK->hide();
        okno.WFLZapisz->hide();
        okno.ShowModal();
    }
}

void TFRachunekUmowy::pokazWynikiWFormie(const TParametryRozliczenia& r)
{
    PUCW = r.PUCW;
    PUER = r.PUER;
    PUZD = r.PUZD;
    SEP = r.SEP;
    SEU = r.SEU;
    SRP = r.SRP;
    SRU = r.SRU;
    SCU = r.SCU;
    SWP = r.SWP;
    POOP = r.PodstawaOpodatkowania;
    ZALICZKA_NA_PODATEK = r.ZaliczkaNaPodatek;
    ZNP21ZNP22 = r.ZNP21ZNP22;
    UBEZPIECZENIE_ZDROWOTNE_POBRANE = r.ZdrowotnaPobrana;
    UBEZPIECZENIE_ZDROWOTNE_ODLICZONE = r.ZdrowotnaOdliczona;
    PPK_POOP_P = r.PPKPodstawowaPracodawcy;
    PPK_POOP_D = r.PPKDodatkowaPracodawcy;
    WspOdliczZUS_S = r.WspOdliczZUS_S;
    FWyborPracownikZwolnienie->EWartoscPIT0->SetValue(r.KwotaZwolnienia);
    EDZNP22ZNP21->SetValue(r.DZNP22ZNP21);
    {
        // The costs field shows the result; it is no change of an input.
        const QSignalBlocker block(EKwotaUzyskania);
        EKwotaUzyskania->SetValue(r.KosztUzyskania);
    }
    ZUSU = r.SEU + r.SRU + r.SCU;
    ZUSP = r.SEP + r.SRP + r.SWP;
    ENaleznosc->SetValue(r.Naleznosc);
    ENaleznoscChange();
}

void TFRachunekUmowy::ENaleznoscChange()
{
    if (CNa_Konto_Wszystko->isChecked() || ENa_Konto_Osobiste->Value() > ENaleznosc->Value())
        ENa_Konto_Osobiste->SetValue(ENaleznosc->Value());
}

void TFRachunekUmowy::CNa_Konto_WszystkoClick()
{
    if (CNa_Konto_Wszystko->isChecked())
        ENa_Konto_Osobiste->SetValue(ENaleznosc->Value());
    ENa_Konto_Osobiste->setEnabled(!CNa_Konto_Wszystko->isChecked());
}

void TFRachunekUmowy::FWyborPracownikZwolnieniecbObliczPIT0DMClick()
{
    const bool bezKosztow = FWyborPracownikZwolnienie->GetNoDeductibleCosts();
    if (bezKosztow)
        EKwotaUzyskania->SetValue(0.0);
    EKwotaUzyskania->setEnabled(!bezKosztow && !LiczKosztyUzyskania);
    ZaznaczNieaktualne();
}

void TFRachunekUmowy::EDataPPKcbOkreslonyClick()
{
    if (EDataPPK->cbOkreslony->isChecked())
        EDataPPK->SetDate(MiesiacSkladkiPracodawcyPPK(IDPracownika, dataRachunku()));
    EDataPPK->cbOkreslonyClick();
    ZaznaczNieaktualne();
}

void TFRachunekUmowy::EOdliczenie_Od_PodatkuChange()
{
    OdliczenieOdPodatku = EOdliczenie_Od_Podatku->Value();
    ZaznaczNieaktualne();
}

void TFRachunekUmowy::ERachunek_DataChange()
{
    const TDateTime data = dataRachunku();
    wczytajStawki();
    if (EDataPPK->cbOkreslony->isChecked())
        EDataPPK->SetDate(MiesiacSkladkiPracodawcyPPK(IDPracownika, data));
    ZaznaczNieaktualne();
    UstawZwolnienia();
    UczestnikPPK = CzyUczestnikPodlegaPPK(IDPracownika, data);
    EDataPPK->setVisible(UczestnikPPK);
    LDataPPK->setVisible(UczestnikPPK);
    const QDate day = ERachunek_Data->date();
    const bool polrocze = day >= kPoczatek2022 && day < TLumira::DataPL20().Date();
    cbNieUwzgledniaj0701->setEnabled(polrocze);
    if (!polrocze)
        cbNieUwzgledniaj0701->setChecked(true);
}

void TFRachunekUmowy::UstawZwolnienia()
{
    FWyborPracownikZwolnienie->SetDate(dataRachunku());
    FWyborPracownikZwolnienie->SetPersonId(IDPracownika);
    if (BiezacaUmowa().Zryczaltowany) {
        FWyborPracownikZwolnienie->Clear();
        FWyborPracownikZwolnienie->SetEnabled(false);
    } else {
        FWyborPracownikZwolnienie->SetEnabled(true);
        if (Mode == 1)
            FWyborPracownikZwolnienie->ApplyEmployeeExemptions();
    }
}

QString TFRachunekUmowy::UstawTytul()
{
    const dormo::db::Recordset row = Connection()->Query(
        QStringLiteral("select U.NUMER, P.NAZWISKO || ' ' || P.IMIE_1, R.RACHUNEK_NUMER from KP_POZYCJA_LISTY_PLAC R "
                       "join KP_UMOWA U on U.ID = R.ID_NAGLOWKA left join PRACOWNIK P on P.ID_PRACOWNIKA = "
                       "R.ID_PRACOWNIKA where R.TYP_NAGLOWKA = 2 and R.ID = :id"),
        {{QStringLiteral("id"), GetObjectID()}});
    if (!row || row->AtEnd())
        return {};
    return QStringLiteral(" Rach. ") + row->Value(2).toString() + QStringLiteral(" umowy ") + row->Value(0).toString() +
           QStringLiteral("; zleceniob. ") + row->Value(1).toString();
}

void TFRachunekUmowy::PrepareForm(bool /*prepare*/)
{
    PodepnijZdarzenia(false);
    const TBiezacaUmowa& umowa = BiezacaUmowa();
    const bool podglad = PodgladRachunku();
    if (Mode == 1) {
        setWindowTitle(QStringLiteral("Dodawanie rachunku"));
        KwotaZwolnieniaWiersza = 0.0;
        LoadBindings(nullptr);
        SetObjectID(DataM->NextMaxID(CounterKind) + 1);
        CRachunek_Zaksiegowany->setEnabled(false);
        {
            const QSignalBlocker block(ERachunek_Data);
            ERachunek_Data->setMinimumDate(umowa.DataStartowa.isValid() ? umowa.DataStartowa : QDate(1900, 1, 1));
            ERachunek_Data->setDate(umowa.DataStartowa);
        }
        ERachunek_DataChange();
        EOdliczenie_Od_Podatku->SetValue(PozostaleOdliczenieOdPodatku(IDPracownika, dataRachunku()));
        CEmerytalne->setChecked(umowa.Emerytalne);
        CRentowe->setChecked(umowa.Rentowe);
        CChorobowe->setChecked(umowa.Chorobowe);
        CWypadkowe->setChecked(umowa.Wypadkowe);
        CZdrowotne->setChecked(umowa.Zdrowotne);
        CBrakFP->setChecked(umowa.BrakFP);
        CBrakFGSP->setChecked(umowa.BrakFGSP);
        LDataPPK->show();
        EDataPPK->show();
        const TDateTime data = dataRachunku();
        if (CzyUczestnikPodlegaPPK(IDPracownika, data)) {
            EDataPPK->cbOkreslony->setChecked(true);
            EDataPPK->SetDate(MiesiacSkladkiPracodawcyPPK(IDPracownika, data));
        } else {
            EDataPPK->cbOkreslony->setChecked(false);
        }
        EDataPPK->cbOkreslonyClick();
        cbNieUwzgledniaj0701->setChecked(GetParameter(QStringLiteral("NieUwzgledniaj0701")).toBool());
    } else {
        setWindowTitle(podglad ? QStringLiteral("Podgląd rachunku") : QStringLiteral("Edycja rachunku"));
        const TField* pit0 = RowData->FieldByName(QStringLiteral("Wartosc_0PITDM"));
        KwotaZwolnieniaWiersza = pit0->IsNull() ? 0.0 : pit0->AsFloat();
        {
            const QSignalBlocker block(ERachunek_Data);
            ERachunek_Data->setMinimumDate(QDate(1900, 1, 1));
            LoadBindings(RowData);
        }
        SetObjectID(RowData->FieldByName(QStringLiteral("ID"))->AsInteger());
        if (IDPracownika == 0) {
            // The bills list names no contractor: the row does.
            IDPracownika = RowData->FieldByName(QStringLiteral("ID_PRACOWNIKA"))->AsInteger();
            Pracownik = PersonaliaPracownika(*Connection(), IDPracownika);
        }
        wczytajStawki();
        const TDateTime data = dataRachunku();
        const bool okreslony = EDataPPK->cbOkreslony->isChecked() && CzyUczestnikPodlegaPPK(IDPracownika, data);
        EDataPPK->cbOkreslony->setChecked(okreslony);
        EDataPPK->cbOkreslonyClick();
        LDataPPK->show();
        EDataPPK->show();
        const double biezace[] = {Stawki.Emerytalne, Stawki.Rentowe_Platnik, Stawki.Rentowe_Ubezp,
                                  Stawki.Chorobowe,  Stawki.Wypadkowe,       Stawki.Zdrowotne_P};
        bool inne = false;
        for (int i = 0; i < 6; ++i)
            inne = inne || InnaStawka(Rachunek[i], biezace[i]);
        if (m_stawkiZdefiniowane && inne && !podglad &&
            MsgBoxYesNo(QStringLiteral("Podany rachunek został utworzony dla innych stawek ubezpieczeń, czy chcesz "
                                       "załadować nowe?"))) {
            for (int i = 0; i < 6; ++i)
                Rachunek[i] = biezace[i];
            Oblicz(nullptr);
        }
    }

    if (podglad) {
        BOK->hide();
        WFLZapisz->hide();
        BOK->setEnabled(false);
        imBuforowana->setEnabled(false);
        LName->setText(UstawTytul());
    } else {
        BOK->show();
        WFLZapisz->show();
        BOK->setEnabled(true);
        imBuforowana->setEnabled(true);
        LName->setText(ERachunek_Numer->text());
    }
    PodgladRachunku() = false;
    PodepnijZdarzenia(true);
    UstawZwolnienia();
    UczestnikPPK = CzyUczestnikPodlegaPPK(IDPracownika, dataRachunku());
    LDataPPK->setVisible(UczestnikPPK);
    EDataPPK->setVisible(UczestnikPPK);
    if (!przedDataPL20()) {
        FWyborPracownikZwolnienie->cbStosujWNNUKS->setChecked(false);
        FWyborPracownikZwolnienie->cbStosujWNNUKS->hide();
        cbNieUwzgledniaj0701->setChecked(true);
        cbNieUwzgledniaj0701->hide();
        EDZNP22ZNP21->SetValue(0.0);
        for (QWidget* widget : {static_cast<QWidget*>(EDZNP22ZNP21), static_cast<QWidget*>(LDZNP22ZNP21),
                                static_cast<QWidget*>(sbOdroczonaZaliczka)})
            widget->hide();
    }
    // Every bill, also one opened for editing or a preview, is calculated once the form is shown.
    ZaznaczNieaktualne();
}

void TFRachunekUmowy::BOKClick()
{
    // 1 Stale results are calculated first; what the calculation refuses ends the OK.
    if (Nieaktualne())
        Oblicz(BOK);
    // No rates at the bill's date: a bill of contributions computed from nothing is not saved.
    if (!m_stawkiZdefiniowane)
        throw EQuenta(QStringLiteral("Proszę zdefiniować stawki ZUS obowiązujące w tym okresie!"));
    // 2 The deduction before the mid-2022 rules.
    if (przedDataPL20() && EOdliczenie_Od_Podatku->Value() > 0) {
        MsgBoxAlert(QStringLiteral("Kwota odliczenia od podatku wynosi ") +
                    FormatNumber(EOdliczenie_Od_Podatku->Value(), QStringLiteral("#,##0.00")) +
                    QStringLiteral("zł a dla rachunków sprzed 1 lipca 2022 musi wynosić zero. "));
        dormo::contracts::AbandonOk();
    }
    // 3 The per-diem equivalent before it was counted.
    if (ERachunek_Data->date() < kDataDietyMobilnej && EDieta_Mobilna->Value() > 0) {
        MsgBoxAlert(QStringLiteral("Kwota równowartości diet za pobyt za granicą dla rachunków sprzed 18 sierpnia 2023 "
                                   "musi wynosić zero. "));
        dormo::contracts::AbandonOk();
    }
    // 4 A PPK participant's bill without the month of the contribution.
    if (CzyUczestnikPodlegaPPK(IDPracownika, dataRachunku()) && !EDataPPK->cbOkreslony->isChecked() &&
        !MsgBoxYesNo(QStringLiteral("Nie wybrano daty wpłaty składki na PPK.\nCzy zapisać mimo to?")))
        dormo::contracts::AbandonOk();
    // 5 Specific work knows no PIT-0 exemptions.
    if (BiezacaUmowa().Rodzaj == 2 && FWyborPracownikZwolnienie->IsPIT0Checked() &&
        !MsgBoxYesNo(QStringLiteral("Umowy o dzieło nie podlegają zwolnieniom z art 21 ust 1 ustawy.\nCzy kontynuować "
                                    "zapisywanie?")))
        dormo::contracts::AbandonOk();
}

void TFRachunekUmowy::ApplyChanges(TParameters* parameters)
{
    parameters->ParamByName(QStringLiteral("ID"))->Value = GetObjectID();
    if (Mode == 1) {
        parameters->ParamByName(QStringLiteral("ID_Naglowka"))->Value = BiezacaUmowa().Id;
        parameters->ParamByName(QStringLiteral("Typ_Naglowka"))->Value = TFUmowa::BillHeaderKind;
    }
    parameters->ParamByName(QStringLiteral("ID_PRACOWNIKA"))->Value = IDPracownika;
    // The bill keeps the rates it was calculated with: those of its date.
    const double biezace[] = {Stawki.Emerytalne, Stawki.Rentowe_Platnik, Stawki.Rentowe_Ubezp,
                              Stawki.Chorobowe,  Stawki.Wypadkowe,       Stawki.Zdrowotne_P};
    for (int i = 0; i < 6; ++i)
        Rachunek[i] = biezace[i];
    StoreBindings(parameters);
}

void TFRachunekUmowy::AfterSave()
{
    if (!DataM) return;
    const bool monitored = TFrHistoriaDokumentu::IsHistoryMonitored(HistoryKind);
    const QString line = monitored
                             ? QStringLiteral("P:") + Pracownik + QStringLiteral(" U:") +
                                   BiezacaUmowa().Numer + QStringLiteral(" R:") + ERachunek_Numer->text()
                             : QString();
    // The rows join the save's transaction: they go on the form's connection.
    RecordDocumentSave(*Connection(), monitored, HistoryKind, Mode, GetObjectID(), line.left(50),
                       TAktualnaFirma::ID, 0, TAktualnaFirma::Nazwa, this);
}

void RegisterContractBillForm()
{
    RegisterEditorClass<TFRachunekUmowy>(QStringLiteral("TFRachunekUmowy"), FRachunekUmowy);
}

#include "moc_RachunekUmowy.cpp"

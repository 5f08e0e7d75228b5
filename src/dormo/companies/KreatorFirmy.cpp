#include "dormo/companies/KreatorFirmy.h"

#include <array>

#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QDate>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include "dormo/access/RightsModel.h"
#include "dormo/companies/CompanyData.h"
#include "dormo/core/Configuration.h"
#include "dormo/core/Data.h"
#include "dormo/core/Globals.h"
#include "dormo/core/Scoped.h"
#include "dormo/core/SqlErrors.h"
#include "platform/base/MsgBox.h"
#include "platform/base/UiService.h"
#include "platform/base/Walidator.h"
#include "platform/db/ADOConnection.h"
#include "platform/quenta/EQuenta.h"
#include "platform/tools/OpcjeSystemowe.h"
#include "platform/vcl/Exception.h"

namespace {

constexpr int kreatorFirstYear = 2005;

enum KreatorState
{
    KreatorWorking,
    KreatorError,
    KreatorDone
};

QLineEdit* kreatorEdit(QWidget* parent, const char* name, int maxLength)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    if (maxLength > 0)
        edit->setMaxLength(maxLength);
    return edit;
}

QComboBox* kreatorList(QWidget* parent, const char* name, const QStringList& items)
{
    auto* list = new QComboBox(parent);
    list->setObjectName(QString::fromLatin1(name));
    list->addItems(items);
    return list;
}

QPlainTextEdit* kreatorMemo(QWidget* parent, const char* name, const QString& text = {})
{
    auto* memo = new QPlainTextEdit(parent);
    memo->setObjectName(QString::fromLatin1(name));
    memo->setReadOnly(true);
    memo->setPlainText(text);
    return memo;
}

QLabel* kreatorTitle(QWidget* parent, const QString& text)
{
    auto* label = new QLabel(text, parent);
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    return label;
}

// An address block: country symbol and name (read-only, filled by the wizard), postal code,
// town, street, house and flat number, and the button copying the other page's address. The
// fields are named prefix + their role; townLength is the longest town and street.
QGroupBox* kreatorAddress(QWidget* page, const QString& title, const char* prefix, int townLength,
                          std::array<QLineEdit**, 7> fields, QPushButton*& copy, const char* copyName,
                          const QString& copyCaption)
{
    static const char* const roles[] = {"SymbolKraju", "Kraj", "KodPocztowy", "Miejscowosc", "Ulica", "NumerDomu",
                                        "NumerLokalu"};
    const int lengths[] = {3, 50, 20, townLength, townLength, 10, 10};
    auto* box = new QGroupBox(title, page);
    auto* address = new QFormLayout(box);
    for (int i = 0; i < 7; ++i) {
        const QByteArray name = QByteArray(prefix) + roles[i];
        *fields[i] = kreatorEdit(box, name.constData(), lengths[i]);
    }
    (*fields[0])->setReadOnly(true);
    (*fields[1])->setReadOnly(true);
    auto* country = new QHBoxLayout;
    country->addWidget(*fields[0]);
    country->addWidget(*fields[1], 1);
    address->addRow(QStringLiteral("Kraj"), country);
    address->addRow(QStringLiteral("Kod po&cztowy"), *fields[2]);
    address->addRow(QStringLiteral("Mi&ejscowość"), *fields[3]);
    address->addRow(QStringLiteral("&Ulica"), *fields[4]);
    address->addRow(QStringLiteral("Numer &domu"), *fields[5]);
    address->addRow(QStringLiteral("Numer &lokalu"), *fields[6]);
    copy = new QPushButton(copyCaption, box);
    copy->setObjectName(QString::fromLatin1(copyName));
    address->addRow(QString(), copy);
    return box;
}

const QStringList& kreatorKinds()
{
    static const QStringList kinds{QStringLiteral("Księga Przychodów i Rozchodów"), QStringLiteral("Najem"),
                                   QStringLiteral("Ryczałt")};
    return kinds;
}

const QStringList& kreatorPeriods()
{
    static const QStringList periods{QStringLiteral("Brak"), QStringLiteral("Miesięcznie"), QStringLiteral("Kwartalnie")};
    return periods;
}

} // namespace

TFKreatorFirmy::TFKreatorFirmy(QWidget* owner) : TFKreator(owner)
{
    setObjectName(QStringLiteral("FKreatorFirmy"));
    setWindowTitle(QStringLiteral("Kreator danych nowej firmy"));
    resize(720, 500);
    StronaTryb = AddPage(QStringLiteral("Tryb kreatora"));
    StronaDaneUdzialowca = AddPage(QStringLiteral("Dane udziałowca"));
    StronaDaneFirmy = AddPage(QStringLiteral("Dane firmy"));
    StronaTworzenieZapisow = AddPage(QStringLiteral("Tworzenie zapisów"));
    StronaPodsumowanie = AddPage(QStringLiteral("Podsumowanie"));
    StronaKoniec = AddPage(QStringLiteral("Koniec"));
    StronaBezKreatora = AddPage(QStringLiteral("Bez kreatora"));
    const std::pair<QWidget**, const char*> names[] = {
        {&StronaTryb, "StronaTryb"},         {&StronaDaneUdzialowca, "StronaDaneUdzialowca"},
        {&StronaDaneFirmy, "StronaDaneFirmy"}, {&StronaTworzenieZapisow, "StronaTworzenieZapisow"},
        {&StronaPodsumowanie, "StronaPodsumowanie"}, {&StronaKoniec, "StronaKoniec"},
        {&StronaBezKreatora, "StronaBezKreatora"}};
    for (const auto& [page, name] : names)
        (*page)->setObjectName(QString::fromLatin1(name));
    buildModePage();
    buildPartnerPage();
    buildCompanyPage();
    buildResultPages();

    OnWejscieNaStrone = [this](TFKreator*) { enterPage(); };
    OnWyjscieZeStrony = [](TFKreator*) {};
    OnProbaKrokuDoPrzodu = [this](TFKreator*, bool& ok) { checkStep(ok); };
    OnZakoncz = [this](TFKreator*, bool&) {
        m_finished = true;
        const QString nip = edNIP->text().trimmed();
        if (Tryb() == 3 && !nip.isEmpty()) {
            NIPZKreatora = nip;
            PrzekazanoNIPZKreatora = true;
        }
    };
    // "Dalej >" checks the NIP of the mode page first.
    Dalej->disconnect(this);
    connect(Dalej, &QAction::triggered, this, [this] { RunHandler([this] { DalejExecuteFirmy(); }); });

    TrybBezKreatora->setChecked(true);
    TrybRok->setText(QString::number(QDate::currentDate().year()));
    enterPage();
}

void TFKreatorFirmy::buildModePage()
{
    auto* layout = new QVBoxLayout(StronaTryb);
    const auto mode = [this, layout](QRadioButton*& button, const char* name, const QString& caption,
                                     const QString& explanation) {
        button = new QRadioButton(caption, StronaTryb);
        button->setObjectName(QString::fromLatin1(name));
        layout->addWidget(button);
        auto* text = new QLabel(explanation, StronaTryb);
        text->setWordWrap(true);
        text->setContentsMargins(20, 0, 0, 6);
        layout->addWidget(text);
        connect(button, &QRadioButton::toggled, this, [this] { TrybChange(); });
    };
    mode(TrybAutomatyczny, "TrybAutomatyczny", QStringLiteral("&1. Utwórz firmę demonstracyjną"),
         QStringLiteral("Jeżeli chcesz sprawdzić funkcjonalność programu a nie są dla Ciebie istotne nazwa firmy, jej "
                        "adres czy nazwisko udziałowca, wybierz tę opcję, następnie wybierz rodzaj działalności, podaj "
                        "rok i przejdź do następnego kroku."));
    mode(TrybManualny, "TrybManualny", QStringLiteral("&2. Utwórz szybko firmę ..."),
         QStringLiteral("Opcja ta pozwoli Ci samodzielnie skonfigurować podstawowe ustawienia firmy oraz wprowadzić "
                        "indywidualne dane firmy i udziałowca. Aby skorzystać z szybkiego zakładania firmy wybierz tę "
                        "opcję, podaj rok i przejdź do następnego kroku."));
    mode(TrybBezKreatora, "TrybBezKreatora", QStringLiteral("&3. Chcę zaawansowanej konfiguracji bez kreatora"),
         QStringLiteral("Jeżeli zależy Ci na zaawansowanej konfiguracji firmy, wprowadzeniu wielu udziałowców czy też "
                        "skonfigurowaniu złożonych metod rozliczania podatku przez udziałowców, wybierz tę opcję i "
                        "przejdź do następnego kroku."));
    auto* grid = new QGridLayout;
    LTrybRok = new QLabel(QStringLiteral("&Rok"), StronaTryb);
    TrybRok = kreatorEdit(StronaTryb, "TrybRok", 4);
    TrybRok->setInputMask(QStringLiteral("0000"));
    LTrybRok->setBuddy(TrybRok);
    LedNIP = new QLabel(QStringLiteral("&NIP"), StronaTryb);
    edNIP = kreatorEdit(StronaTryb, "edNIP", 13);
    LedNIP->setBuddy(edNIP);
    auto* kindLabel = new QLabel(QStringLiteral("Rodzaj &ewidencji"), StronaTryb);
    TrybRodzajEwidencji = kreatorList(StronaTryb, "TrybRodzajEwidencji", kreatorKinds());
    kindLabel->setBuddy(TrybRodzajEwidencji);
    grid->addWidget(LTrybRok, 0, 0);
    grid->addWidget(TrybRok, 0, 1);
    grid->addWidget(LedNIP, 0, 0);
    grid->addWidget(edNIP, 0, 1);
    grid->addWidget(kindLabel, 1, 0);
    grid->addWidget(TrybRodzajEwidencji, 1, 1);
    sbUstawDaneDemo = new QToolButton(StronaTryb);
    sbUstawDaneDemo->setObjectName(QStringLiteral("sbUstawDaneDemo"));
    sbUstawDaneDemo->setText(QStringLiteral("D"));
    sbUstawDaneDemo->setToolTip(QStringLiteral("Wypełnij danymi testowymi"));
    connect(sbUstawDaneDemo, &QToolButton::clicked, this, [this] { RunHandler([this] { UstawDane(1); }); });
    grid->addWidget(sbUstawDaneDemo, 0, 2);
    grid->setColumnStretch(3, 1);
    layout->addLayout(grid);
    auto* note = new QLabel(QStringLiteral("Część danych firmy i udziałowca uzupełniona zostanie danymi przykładowymi, "
                                           "nie należy stosować do zakładania rzeczywistych firm."),
                            StronaTryb);
    note->setWordWrap(true);
    layout->addWidget(note);
    layout->addStretch(1);
}

void TFKreatorFirmy::buildPartnerPage()
{
    auto* layout = new QVBoxLayout(StronaDaneUdzialowca);
    layout->addWidget(kreatorTitle(StronaDaneUdzialowca, QStringLiteral("Podstawowe dane identyfikacyjne udziałowca")));
    auto* form = new QFormLayout;
    QWidget* p = StronaDaneUdzialowca;
    UdzialowiecImie = kreatorEdit(p, "UdzialowiecImie", 20);
    UdzialowiecNazwisko = kreatorEdit(p, "UdzialowiecNazwisko", 30);
    UdzialowiecNIP = kreatorEdit(p, "UdzialowiecNIP", 13);
    UdzialowiecPESEL = kreatorEdit(p, "UdzialowiecPESEL", 11);
    UdzialowiecOpodatkowanie = kreatorList(p, "UdzialowiecOpodatkowanie",
                                           {QStringLiteral("Zasady ogólne-Standardowe stawki podatkowe"),
                                            QStringLiteral("Zasady ogólne-Stand.staw.pod.bez uwzgl.kw.wol.od pod."),
                                            QStringLiteral("Zasady ogólne-Pod.liniowy bez kwoty wol.od pod."),
                                            QStringLiteral("Podatek zryczałtowany")});
    form->addRow(QStringLiteral("&Imię"), UdzialowiecImie);
    form->addRow(QStringLiteral("&Nazwisko"), UdzialowiecNazwisko);
    form->addRow(QStringLiteral("N&r NIP"), UdzialowiecNIP);
    form->addRow(QStringLiteral("Nr &PESEL"), UdzialowiecPESEL);
    form->addRow(QStringLiteral("&Opodatkowanie"), UdzialowiecOpodatkowanie);
    auto* sexRow = new QHBoxLayout;
    rbKobieta = new QRadioButton(QStringLiteral("&Kobieta"), p);
    rbKobieta->setObjectName(QStringLiteral("rbKobieta"));
    rbMezczyzna = new QRadioButton(QStringLiteral("&Mężczyzna"), p);
    rbMezczyzna->setObjectName(QStringLiteral("rbMezczyzna"));
    m_sex = new QButtonGroup(this);
    m_sex->addButton(rbKobieta);
    m_sex->addButton(rbMezczyzna);
    sexRow->addWidget(rbKobieta);
    sexRow->addWidget(rbMezczyzna);
    sexRow->addStretch(1);
    form->addRow(QString(), sexRow);
    layout->addLayout(form);
    layout->addWidget(kreatorAddress(p, QStringLiteral("Adres zamieszkania"), "Udzialowiec", 30,
                                     {&UdzialowiecSymbolKraju, &UdzialowiecKraj, &UdzialowiecKodPocztowy,
                                      &UdzialowiecMiejscowosc, &UdzialowiecUlica, &UdzialowiecNumerDomu,
                                      &UdzialowiecNumerLokalu},
                                     KopiujZAdresuFirmy, "KopiujZAdresuFirmy", QStringLiteral("Kopiuj z adresu firmy")));
    layout->addStretch(1);
    connect(UdzialowiecPESEL, &QLineEdit::editingFinished, this, [this] {
        const int sex = TWalidator::PESEL::GetSex(UdzialowiecPESEL->text());
        if (sex == 1)
            rbMezczyzna->setChecked(true);
        else if (sex == 2)
            rbKobieta->setChecked(true);
    });
    for (QLineEdit* e : partnerAddress())
        connect(e, &QLineEdit::textChanged, this, [this] { addressChanged(true); });
    connect(KopiujZAdresuFirmy, &QPushButton::clicked, this, [this] {
        for (int i = 0; i < 7; ++i)
            partnerAddress()[i]->setText(companyAddress()[i]->text());
    });
}

void TFKreatorFirmy::buildCompanyPage()
{
    QWidget* p = StronaDaneFirmy;
    auto* layout = new QVBoxLayout(p);
    layout->addWidget(kreatorTitle(p, QStringLiteral("Podstawowe dane identyfikacyjne firmy")));
    auto* form = new QFormLayout;
    FirmaNazwa = kreatorEdit(p, "FirmaNazwa", 50);
    FirmaNazwaPelna = kreatorEdit(p, "FirmaNazwaPelna", 100);
    FirmaNIP = kreatorEdit(p, "FirmaNIP", 20);
    FirmaREGON = kreatorEdit(p, "FirmaREGON", 20);
    FirmaRodzajEwidencji = kreatorList(p, "FirmaRodzajEwidencji", kreatorKinds());
    FirmaVATRozliczanie = kreatorList(p, "FirmaVATRozliczanie", kreatorPeriods());
    FirmaVATUERozliczanie = kreatorList(p, "FirmaVATUERozliczanie", kreatorPeriods());
    form->addRow(QStringLiteral("&Nazwa skrócona"), FirmaNazwa);
    form->addRow(QStringLiteral("Nazwa &pełna"), FirmaNazwaPelna);
    form->addRow(QStringLiteral("N&r NIP"), FirmaNIP);
    form->addRow(QStringLiteral("Nr RE&GON"), FirmaREGON);
    form->addRow(QStringLiteral("Rodzaj ewidencji"), FirmaRodzajEwidencji);
    form->addRow(QStringLiteral("Rozliczanie &VAT"), FirmaVATRozliczanie);
    form->addRow(QStringLiteral("V&AT-UE"), FirmaVATUERozliczanie);
    layout->addLayout(form);
    layout->addWidget(kreatorAddress(p, QStringLiteral("Adres siedziby firmy"), "Firma", 40,
                                     {&FirmaSymbolKraju, &FirmaKraj, &FirmaKodPocztowy, &FirmaMiejscowosc, &FirmaUlica,
                                      &FirmaNumerDomu, &FirmaNumerLokalu},
                                     KopiujZAdresuUdzialowca, "KopiujZAdresuUdzialowca",
                                     QStringLiteral("Kopiuj z adresu udziałowca")));
    layout->addStretch(1);
    KopiujZAdresuFirmy->setToolTip(QStringLiteral("Adres firmy\n- pusty -"));
    KopiujZAdresuUdzialowca->setToolTip(QStringLiteral("Adres udziałowca\n- pusty -"));
    KopiujZAdresuFirmy->setEnabled(false);
    KopiujZAdresuUdzialowca->setEnabled(false);
    connect(FirmaVATRozliczanie, &QComboBox::currentIndexChanged, this, [this] { vatChanged(); });
    for (QLineEdit* e : companyAddress())
        connect(e, &QLineEdit::textChanged, this, [this] { addressChanged(false); });
    // Entering the empty full name copies the short name.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        if (now == FirmaNazwaPelna && FirmaNazwaPelna->text().isEmpty() && !FirmaNazwa->text().isEmpty())
            FirmaNazwaPelna->setText(FirmaNazwa->text());
    });
    connect(KopiujZAdresuUdzialowca, &QPushButton::clicked, this, [this] {
        for (int i = 0; i < 7; ++i)
            companyAddress()[i]->setText(partnerAddress()[i]->text());
    });
    FirmaVATRozliczanie->setCurrentIndex(1);
}

void TFKreatorFirmy::buildResultPages()
{
    auto* creation = new QVBoxLayout(StronaTworzenieZapisow);
    auto* head = new QHBoxLayout;
    const auto picture = [this, head](QLabel*& label, const char* name, QStyle::StandardPixmap icon) {
        label = new QLabel(StronaTworzenieZapisow);
        label->setObjectName(QString::fromLatin1(name));
        label->setPixmap(style()->standardIcon(icon).pixmap(32, 32));
        label->hide();
        head->addWidget(label);
    };
    picture(ObrazekPraca, "ObrazekPraca", QStyle::SP_BrowserReload);
    picture(ObrazekBlad, "ObrazekBlad", QStyle::SP_MessageBoxCritical);
    picture(ObrazekZakonczone, "ObrazekZakonczone", QStyle::SP_DialogApplyButton);
    TworzenieZapisowTytul = kreatorTitle(StronaTworzenieZapisow, QStringLiteral("Trwa tworzenie zapisów ..."));
    TworzenieZapisowTytul->setObjectName(QStringLiteral("TworzenieZapisowTytul"));
    head->addWidget(TworzenieZapisowTytul, 1);
    creation->addLayout(head);
    TworzenieZapisowRezultat = kreatorMemo(StronaTworzenieZapisow, "TworzenieZapisowRezultat");
    creation->addWidget(TworzenieZapisowRezultat, 1);

    auto* summary = new QVBoxLayout(StronaPodsumowanie);
    PodsumowanieRezultat = kreatorMemo(StronaPodsumowanie, "PodsumowanieRezultat");
    summary->addWidget(PodsumowanieRezultat);

    auto* end = new QVBoxLayout(StronaKoniec);
    end->addWidget(kreatorMemo(
        StronaKoniec, "KoniecOpis",
        QStringLiteral("Wszystkie wprowadzone dane oraz ustawienia początkowe można przejrzeć i zmienić po "
                       "zakończeniu pracy kreatora.\n\n"
                       "Dane udziałowca zmienia się poprzez polecenie \"Wybór udziałowca\" na zakładce \"Start\" menu "
                       "głównego i przycisk \"Popraw\" w oknie, które się otworzy.\n\n"
                       "Dane firmy zmienia się w ten sam sposób poprzez polecenie \"Wybór firmy\" i przycisk "
                       "\"Popraw\".\n\n"
                       "Ustawienia programu zmienia się poprzez polecenie \"Działanie i wygląd programu\" na "
                       "zakładce \"Administracja\".")));
    auto* without = new QVBoxLayout(StronaBezKreatora);
    without->addWidget(kreatorTitle(StronaBezKreatora, QStringLiteral("Koniec")));
    without->addWidget(kreatorMemo(
        StronaBezKreatora, "BezKreatoraOpis",
        QStringLiteral("Firmę demonstracyjną oraz jej udziałowców dodaje się z zakładki \"Start\" menu głównego.\n\n"
                       "Najpierw poprzez polecenie \"Wybór udziałowca\", a następnie \"Wybór firmy\".\n\n"
                       "Za każdym razem należy w oknie, które się otworzy, użyć przycisku \"Dodaj\" lub klawisza "
                       "\"Ins\".\n\n"
                       "Ustawienia programu zmienia się poprzez polecenie \"Działanie i wygląd programu\" na "
                       "zakładce \"Administracja\".")));
}

int TFKreatorFirmy::Tryb() const
{
    if (TrybAutomatyczny->isChecked())
        return 1;
    if (TrybManualny->isChecked())
        return 2;
    if (TrybBezKreatora->isChecked())
        return 3;
    return 0;
}

void TFKreatorFirmy::TrybChange()
{
    const int mode = Tryb();
    TrybRodzajEwidencji->setEnabled(mode == 1);
    LTrybRok->setVisible(mode == 1 || mode == 2);
    TrybRok->setVisible(mode == 1 || mode == 2);
    LedNIP->setVisible(mode == 3);
    edNIP->setVisible(mode == 3);
    sbUstawDaneDemo->setVisible(mode == 1 || mode == 2);
    if (StronaBiezaca() == StronaTryb)
        SetStronaNastepna(mode == 1   ? StronaTworzenieZapisow
                          : mode == 2 ? StronaDaneUdzialowca
                          : mode == 3 ? StronaBezKreatora
                                      : nullptr);
}

void TFKreatorFirmy::DalejExecuteFirmy()
{
    if (StronaBiezaca() == StronaTryb && !edNIP->isHidden()) {
        if (!TWalidator::NIP::IsValid(edNIP->text()))
            throw EQuenta(edNIP, StronaTryb, QStringLiteral("Numer NIP jest nieprawidłowy"));
        edNIP->setText(edNIP->text().remove(u'-'));
    }
    DalejExecute();
}

void TFKreatorFirmy::enterPage()
{
    QWidget* page = StronaBiezaca();
    QWidget* previous = nullptr;
    QWidget* next = nullptr;
    bool final = false;
    if (page == StronaTryb) {
        TrybChange();
        next = StronaNastepna();
        previous = nullptr;
    } else if (page == StronaDaneUdzialowca) {
        previous = StronaTryb;
        next = StronaDaneFirmy;
        UdzialowiecImie->setFocus();
    } else if (page == StronaDaneFirmy) {
        previous = StronaDaneUdzialowca;
        next = StronaTworzenieZapisow;
        FirmaNazwa->setFocus();
    } else if (page == StronaTworzenieZapisow) {
        m_cameFrom = StronaOstatnia();
        SetStronaPoprzednia(nullptr);
        SetStronaNastepna(nullptr);
        if (utworzFirme()) {
            next = StronaPodsumowanie;
            SetAnulujDostepne(false);
        } else {
            previous = m_cameFrom;
        }
    } else if (page == StronaPodsumowanie) {
        next = StronaKoniec;
    } else if (page == StronaKoniec) {
        previous = StronaPodsumowanie;
        final = true;
    } else if (page == StronaBezKreatora) {
        previous = StronaTryb;
        final = true;
    }
    SetStronaPoprzednia(previous);
    SetStronaNastepna(next);
    SetStronaKoncowa(final);
}

void TFKreatorFirmy::information(QWidget* focus, const QString& text)
{
    if (focus)
        focus->setFocus();
    MsgBox(text, QStringLiteral("Informacja"), MB_ICONINFORMATION);
}

void TFKreatorFirmy::checkStep(bool& ok)
{
    QWidget* page = StronaBiezaca();
    if (page == StronaTryb)
        ok = checkModePage();
    else if (page == StronaDaneUdzialowca)
        ok = checkPartnerPage();
    else if (page == StronaDaneFirmy)
        ok = checkCompanyPage();
}

bool TFKreatorFirmy::checkModePage()
{
    const int thisYear = QDate::currentDate().year();
    bool numeric = false;
    const int year = TrybRok->text().trimmed().toInt(&numeric);
    const bool yearOk = numeric && year >= kreatorFirstYear && year <= thisYear;
    if (!yearOk)
        information(TrybRok, QStringLiteral("Proszę podać prawidłowy rok, z zakresu od %1 do %2")
                                 .arg(kreatorFirstYear)
                                 .arg(thisYear));
    // The fields follow the mode whether the year passed or not.
    if (Tryb() == 1)
        UstawDane(1);
    else if (Tryb() == 2)
        UstawDane(0);
    return yearOk;
}

bool TFKreatorFirmy::checkPartnerPage()
{
    UstawDane(2);
    if (UdzialowiecImie->text().size() < 2) {
        information(UdzialowiecImie, QStringLiteral("Proszę podać imię udziałowca"));
        return false;
    }
    if (UdzialowiecNazwisko->text().size() < 2) {
        information(UdzialowiecNazwisko, QStringLiteral("Proszę podać nazwisko udziałowca"));
        return false;
    }
    const QString unique = UnikalneNazwiskoUdzialowca(UdzialowiecNazwisko->text(), UdzialowiecImie->text());
    if (unique != UdzialowiecNazwisko->text()) {
        UdzialowiecNazwisko->setText(unique);
        UdzialowiecNazwisko->setFocus();
        MsgBoxAlert(QStringLiteral("Udziałowiec o podanym imieniu i nazwisku już istnieje w kartotece, jego nazwisko "
                                   "zostało zmienione!"));
        return false;
    }
    if (!rbKobieta->isChecked() && !rbMezczyzna->isChecked()) {
        information(rbKobieta, QStringLiteral("Proszę wybrać płeć udziałowca"));
        return false;
    }
    const QString nip = UdzialowiecNIP->text();
    const QString pesel = UdzialowiecPESEL->text();
    if (nip.isEmpty() && pesel.isEmpty()) {
        information(UdzialowiecNIP, QStringLiteral("Proszę podać NIP lub PESEL udziałowca"));
        return false;
    }
    if (!pesel.isEmpty()) {
        if (!TWalidator::PESEL::IsValid(pesel)) {
            information(UdzialowiecPESEL, QStringLiteral("Proszę podać prawidłowy PESEL udziałowca"));
            return false;
        }
        const int sex = TWalidator::PESEL::GetSex(pesel);
        if ((sex == 1) != rbMezczyzna->isChecked()) {
            information(sex == 1 ? rbMezczyzna : rbKobieta, QStringLiteral("Proszę podać prawidłową płeć udziałowca"));
            return false;
        }
    }
    if (!nip.isEmpty() && !TWalidator::NIP::IsValid(nip)) {
        information(UdzialowiecNIP, QStringLiteral("Proszę podać prawidłowy NIP udziałowca"));
        return false;
    }
    if (UdzialowiecKodPocztowy->text().isEmpty()) {
        information(UdzialowiecKodPocztowy, QStringLiteral("Proszę podać kod pocztowy adresu udziałowca"));
        return false;
    }
    if (UdzialowiecMiejscowosc->text().isEmpty()) {
        information(UdzialowiecMiejscowosc, QStringLiteral("Proszę podać miasto adresu udziałowca"));
        return false;
    }
    return true;
}

bool TFKreatorFirmy::checkCompanyPage()
{
    UstawDane(2);
    if (FirmaNazwa->text().size() < 2) {
        information(FirmaNazwa, QStringLiteral("Proszę podać nazwę skróconą firmy"));
        return false;
    }
    const QString unique = UnikalnaNazwaFirmy(FirmaNazwa->text());
    if (unique != FirmaNazwa->text()) {
        FirmaNazwa->setText(unique);
        FirmaNazwa->setFocus();
        MsgBoxAlert(QStringLiteral("Firma o podanej nazwie już istnieje w kartotece, jej nazwa została zmieniona!"));
        return false;
    }
    if (FirmaNazwaPelna->text().size() < 2) {
        information(FirmaNazwaPelna, QStringLiteral("Proszę podać pełną nazwę firmy"));
        return false;
    }
    if (FirmaNIP->text().isEmpty() && FirmaREGON->text().isEmpty()) {
        information(FirmaNIP, QStringLiteral("Proszę podać NIP lub REGON firmy"));
        return false;
    }
    if (!FirmaNIP->text().isEmpty() && !TWalidator::NIP::IsValid(FirmaNIP->text())) {
        information(FirmaNIP, QStringLiteral("Proszę podać prawidłowy NIP"));
        return false;
    }
    if (!FirmaREGON->text().isEmpty() && !TWalidator::REGON::IsValid(FirmaREGON->text())) {
        information(FirmaREGON, QStringLiteral("Proszę podać prawidłowy REGON"));
        return false;
    }
    if (FirmaKodPocztowy->text().isEmpty()) {
        information(FirmaKodPocztowy, QStringLiteral("Proszę podać kod pocztowy adresu firmy"));
        return false;
    }
    if (FirmaMiejscowosc->text().isEmpty()) {
        information(FirmaMiejscowosc, QStringLiteral("Proszę podać miasto adresu firmy"));
        return false;
    }
    return true;
}

QString TFKreatorFirmy::UnikalnaNazwaFirmy(const QString& name)
{
    TADOConnection& connection = *DataM->EditConnection;
    QString candidate = name;
    for (int n = 2; connection.Scalar(QStringLiteral("Select 1 From FIRMA Where NAZWA = :nazwa"),
                                      {{QStringLiteral("nazwa"), candidate}})
                        .isValid();
         ++n)
        candidate = name + u' ' + QString::number(n);
    return candidate;
}

QString TFKreatorFirmy::UnikalneNazwiskoUdzialowca(const QString& surname, const QString& firstName)
{
    TADOConnection& connection = *DataM->EditConnection;
    QString candidate = surname;
    for (int n = 2;
         connection
             .Scalar(QStringLiteral("Select 1 From KP_UDZIALOWIEC Where Upper(NAZWISKO) = Upper(:nazwisko) "
                                    "And Upper(IMIE_1) = Upper(:imie)"),
                     {{QStringLiteral("nazwisko"), candidate.toUpper()}, {QStringLiteral("imie"), firstName.toUpper()}})
             .isValid();
         ++n)
        candidate = surname + QString::number(n);
    return candidate;
}

void TFKreatorFirmy::UstawDane(int how)
{
    const auto text = [how](QLineEdit* edit, const QString& sample) {
        if (how == 0)
            edit->setText(QString());
        else if (how == 1)
            edit->setText(sample);
        else
            edit->setText(edit->text().trimmed());
    };
    const auto list = [how](QComboBox* box, int cleared, int sample) {
        if (how != 2)
            box->setCurrentIndex(how == 0 ? cleared : sample);
    };
    const QString pesel = how == 1 ? TWalidator::PESEL::Random() : QString();
    text(UdzialowiecImie, QStringLiteral("Jan"));
    text(UdzialowiecNazwisko, how == 1 ? UnikalneNazwiskoUdzialowca(QStringLiteral("Rzetelny"), QStringLiteral("Jan"))
                                       : QString());
    text(UdzialowiecNIP, how == 1 ? TWalidator::NIP::Random() : QString());
    text(UdzialowiecPESEL, pesel);
    list(UdzialowiecOpodatkowanie, 0, 0);
    if (how != 2) {
        m_sex->setExclusive(false);
        rbKobieta->setChecked(how == 1 && TWalidator::PESEL::GetSex(pesel) == 2);
        rbMezczyzna->setChecked(how == 1 && TWalidator::PESEL::GetSex(pesel) == 1);
        m_sex->setExclusive(true);
    }
    if (how != 2) {
        UdzialowiecSymbolKraju->setText(QStringLiteral("PL"));
        UdzialowiecKraj->setText(QStringLiteral("Polska"));
    }
    text(UdzialowiecKodPocztowy, QStringLiteral("00-001"));
    text(UdzialowiecMiejscowosc, QStringLiteral("Demomiasto"));
    text(UdzialowiecUlica, QStringLiteral("Długa"));
    text(UdzialowiecNumerDomu, QStringLiteral("156"));
    text(UdzialowiecNumerLokalu, QStringLiteral("24"));
    const QString sampleName =
        how == 1 ? UnikalnaNazwaFirmy(QStringLiteral("Solidna Firma ") + UdzialowiecNazwisko->text() + u' ' +
                                      UdzialowiecImie->text())
                 : QString();
    text(FirmaNazwa, sampleName);
    text(FirmaNazwaPelna, sampleName);
    text(FirmaNIP, how == 1 ? TWalidator::NIP::Random() : QString());
    text(FirmaREGON, how == 1 ? TWalidator::REGON::Random(255) : QString());
    list(FirmaRodzajEwidencji, 0, TrybRodzajEwidencji->currentIndex());
    list(FirmaVATRozliczanie, 1, 1);
    list(FirmaVATUERozliczanie, 0, 0);
    if (how != 2) {
        FirmaSymbolKraju->setText(QStringLiteral("PL"));
        FirmaKraj->setText(QStringLiteral("Polska"));
    }
    text(FirmaKodPocztowy, QStringLiteral("00-002"));
    text(FirmaMiejscowosc, QStringLiteral("Demomiasto"));
    text(FirmaUlica, QStringLiteral("Krótka"));
    text(FirmaNumerDomu, QStringLiteral("345"));
    text(FirmaNumerLokalu, QStringLiteral("12"));
    vatChanged();
}

std::array<QLineEdit*, 7> TFKreatorFirmy::partnerAddress() const
{
    return {UdzialowiecSymbolKraju, UdzialowiecKraj,      UdzialowiecKodPocztowy, UdzialowiecMiejscowosc,
            UdzialowiecUlica,       UdzialowiecNumerDomu, UdzialowiecNumerLokalu};
}

std::array<QLineEdit*, 7> TFKreatorFirmy::companyAddress() const
{
    return {FirmaSymbolKraju, FirmaKraj, FirmaKodPocztowy, FirmaMiejscowosc, FirmaUlica, FirmaNumerDomu, FirmaNumerLokalu};
}

void TFKreatorFirmy::vatChanged()
{
    const bool vat = FirmaVATRozliczanie->currentIndex() != 0;
    FirmaVATUERozliczanie->setEnabled(vat);
    if (!vat)
        FirmaVATUERozliczanie->setCurrentIndex(0);
}

void TFKreatorFirmy::addressChanged(bool partner)
{
    const std::array<QLineEdit*, 7> fields = partner ? partnerAddress() : companyAddress();
    bool any = false;
    for (int i = 2; i < 7; ++i)
        any = any || !fields[i]->text().isEmpty();
    QPushButton* button = partner ? KopiujZAdresuUdzialowca : KopiujZAdresuFirmy;
    button->setEnabled(any);
    const QString address = fields[0]->text() + u' ' + fields[1]->text() + u'\r' + fields[2]->text() + u' ' +
                            fields[3]->text() + u'\r' + fields[4]->text() + u' ' + fields[5]->text() + u' ' +
                            fields[6]->text();
    button->setToolTip((partner ? QStringLiteral("Adres udziałowca\n") : QStringLiteral("Adres firmy\n")) + address);
}

TDaneNowejFirmy TFKreatorFirmy::collect() const
{
    TDaneNowejFirmy d;
    d.Tryb = Tryb();
    d.Rok = TrybRok->text().trimmed().toInt();
    d.UdzialowiecImie = UdzialowiecImie->text();
    d.UdzialowiecNazwisko = UdzialowiecNazwisko->text();
    d.UdzialowiecNIP = UdzialowiecNIP->text();
    d.UdzialowiecPESEL = UdzialowiecPESEL->text();
    d.UdzialowiecPlec = rbKobieta->isChecked() ? 0 : 1;
    d.UdzialowiecOpodatkowanie = UdzialowiecOpodatkowanie->currentIndex();
    d.UdzialowiecSymbolKraju = UdzialowiecSymbolKraju->text();
    d.UdzialowiecKraj = UdzialowiecKraj->text();
    d.UdzialowiecKodPocztowy = UdzialowiecKodPocztowy->text();
    d.UdzialowiecMiejscowosc = UdzialowiecMiejscowosc->text();
    d.UdzialowiecUlica = UdzialowiecUlica->text();
    d.UdzialowiecNumerDomu = UdzialowiecNumerDomu->text();
    d.UdzialowiecNumerLokalu = UdzialowiecNumerLokalu->text();
    d.FirmaNazwa = FirmaNazwa->text();
    d.FirmaNazwaPelna = FirmaNazwaPelna->text();
    d.FirmaNIP = FirmaNIP->text();
    d.FirmaREGON = FirmaREGON->text();
    const int kind = FirmaRodzajEwidencji->currentIndex();
    d.FirmaRodzajEwidencji = kind >= 0 && kind <= 2 ? kind + 1 : -1;
    d.FirmaVATRozliczanie = FirmaVATRozliczanie->currentIndex();
    d.FirmaVATUERozliczanie = FirmaVATUERozliczanie->currentIndex();
    d.FirmaSymbolKraju = FirmaSymbolKraju->text();
    d.FirmaKraj = FirmaKraj->text();
    d.FirmaKodPocztowy = FirmaKodPocztowy->text();
    d.FirmaMiejscowosc = FirmaMiejscowosc->text();
    d.FirmaUlica = FirmaUlica->text();
    d.FirmaNumerDomu = FirmaNumerDomu->text();
    d.FirmaNumerLokalu = FirmaNumerLokalu->text();
    return d;
}

void TFKreatorFirmy::showState(int state, const QString& text)
{
    static const char16_t* const titles[] = {u"Trwa process tworzenia zapisów ...", u"Przerwano tworzenie zapisów!",
                                             u"Tworzenie zapisów zakończone pomyślnie."};
    static const Qt::GlobalColor colours[] = {Qt::black, Qt::red, Qt::darkGreen};
    TworzenieZapisowTytul->setText(QString::fromUtf16(titles[state]));
    QPalette palette = TworzenieZapisowTytul->palette();
    palette.setColor(QPalette::WindowText, colours[state]);
    TworzenieZapisowTytul->setPalette(palette);
    ObrazekPraca->setVisible(state == KreatorWorking);
    ObrazekBlad->setVisible(state == KreatorError);
    ObrazekZakonczone->setVisible(state == KreatorDone);
    TworzenieZapisowRezultat->setPlainText(text);
    TworzenieZapisowRezultat->setVerticalScrollBarPolicy(text.size() <= 60 && !text.contains(u'\n')
                                                             ? Qt::ScrollBarAlwaysOff
                                                             : Qt::ScrollBarAlwaysOn);
}

bool TFKreatorFirmy::utworzFirme()
{
    TWaitCursor wait;
    showState(KreatorWorking, QStringLiteral("Proszę czekać ..."));
    TADOConnection& connection = *DataM->EditConnection;
    // Between the statements the window answers its "Anuluj", which stops the creation.
    const auto between = [this] {
        QApplication::processEvents();
        if (PrzerwacOperacje())
            throw Exception(QStringLiteral("Tworzenie zapisów zostało przerwane przez użytkownika."));
    };
    try {
        between();
        connection.BeginTrans();
        TNowaFirma created;
        try {
            created = KP_KreatorFirmy(connection, collect(), between);
            // The user is given the company and its partner with the company itself: a program
            // stopped before the wizard's last page leaves no company that nobody may see.
            GrantObjectAccess(3, created.Id, TAktualnyUzytkownik::ID, true);
            GrantAccessToCompanyPartners(created.Id);
            between();
            connection.CommitTrans();
        } catch (...) {
            if (connection.InTransaction())
                connection.RollbackTrans();
            throw;
        }
        PodsumowanieRezultat->setPlainText(created.Opis);
        m_newId = created.Id;
        ProgramOptions::UzywajEDeklaracji =
            TOpcjeSystemowe::OdczytajOpcje(QStringLiteral("UzywajEDeklaracji"), 1, TOpcjeSystemowe::KindNumber, 0, 0, 0)
                .toInt();
        m_finished = true;
        showState(KreatorDone, QStringLiteral("Proszę przejść do kolejnego kroku, przyciskając ") +
                                   Dalej->text());
        return true;
    } catch (const Exception& e) {
        Exception translated = e;
        TranslateSqlError(translated);
        showState(KreatorError, translated.Message);
        return false;
    }
}

#include "moc_KreatorFirmy.cpp"

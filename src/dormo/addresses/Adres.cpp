#include "dormo/addresses/Adres.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "dormo/addresses/AddressOwner.h"
#include "dormo/addresses/AdresTypowyPopup.h"
#include "dormo/addresses/AddressTools.h"
#include "dormo/core/Configuration.h"
#include "dormo/core/Data.h"
#include "dormo/core/Globals.h"
#include "dormo/framework/Formatka.h"
#include "dormo/framework/FrBrowser.h"
#include "dormo/framework/PageView.h"
#include "platform/db/ADOCommand.h"
#include "platform/db/ADOConnection.h"
#include "platform/db/ADODataSet.h"
#include "platform/db/Field.h"
#include "platform/db/Parameters.h"
#include "platform/db/ProcedureRegistry.h"
#include "platform/grid/WFADODataSet.h"
#include "platform/grid/WFDBGrid.h"
#include "platform/quenta/EQuenta.h"
#include "platform/base/MsgBox.h"
#include "platform/base/UiService.h"
#include "platform/tools/DataCzas.h"
#include "platform/tools/ListaParametrow.h"

namespace {

const QString kAdresWybierz = QStringLiteral("[Wybierz]");
const QString kAdresNieDotyczy = QStringLiteral("[Nie dotyczy]");

const QStringList& adresVoivodeships()
{
    static const QStringList list{
        QStringLiteral("dolnośląskie"),   QStringLiteral("kujawsko-pomorskie"),  QStringLiteral("lubelskie"),
        QStringLiteral("lubuskie"),       QStringLiteral("łódzkie"),             QStringLiteral("małopolskie"),
        QStringLiteral("mazowieckie"),    QStringLiteral("opolskie"),            QStringLiteral("podkarpackie"),
        QStringLiteral("podlaskie"),      QStringLiteral("pomorskie"),           QStringLiteral("śląskie"),
        QStringLiteral("świętokrzyskie"), QStringLiteral("warmińsko-mazurskie"), QStringLiteral("wielkopolskie"),
        QStringLiteral("zachodniopomorskie")};
    return list;
}

QToolButton* adresChooser(QWidget* parent, const char* name, int tag)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setText(QStringLiteral("..."));
    button->setToolTip(QStringLiteral("Wciśnij spację żeby wybrać"));
    SetTag(button, tag);
    return button;
}

QLabel* adresPanel(QWidget* parent, const char* name)
{
    auto* panel = new QLabel(kAdresWybierz, parent);
    panel->setObjectName(QLatin1String(name));
    panel->setFrameShape(QFrame::StyledPanel);
    panel->setMinimumWidth(220);
    return panel;
}

QDateEdit* adresDate(QWidget* parent, const char* name)
{
    auto* date = new QDateEdit(parent);
    date->setObjectName(QLatin1String(name));
    date->setCalendarPopup(true);
    date->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    return date;
}

QString adresText(TADODataSet* row, const char* column)
{
    TField* field = row->FindField(QLatin1String(column));
    return field ? field->AsString().trimmed() : QString();
}

int adresInt(TADODataSet* row, const char* column)
{
    TField* field = row->FindField(QLatin1String(column));
    return field && !field->IsNull() ? field->AsInteger() : 0;
}

// The common address columns of the partner, employee and office tables, and of the company's.
const char* const kAdresPartnerColumns =
    "Sym_Kraju, WOJEWODZTWO, POWIAT, GMINA, MIASTO, ULICA, SKRYTKA, NR_DOMU, NR_LOKALU, KOD_POCZTOWY, POCZTA, "
    "TELEFON, FAX";
const char* const kAdresPartnerValues =
    ":parSym_Kraju, :parWojewodztwo, :parPowiat, :parGmina, :parMiasto, :parUlica, :parSkrytka, :parNr_Domu, "
    ":parNr_Lokalu, :parKod_Pocztowy, :parPoczta, :parTelefon, :parFax";
const char* const kAdresCompanyColumns =
    "SYM_KRAJU, WOJEWODZTWO, POWIAT, GMINA, MIEJSCOWOSC, ULICA, SKRYTKA, NR_DOMU, NR_LOKALU, KOD_POCZTOWY, POCZTA, "
    "TELEFON, FAKS";
const char* const kAdresCompanyValues =
    ":parSym_Kraju, :parWojewodztwo, :parPowiat, :parGmina, :parMiejscowosc, :parUlica, :parSkrytka, :parNr_Domu, "
    ":parNr_Lokalu, :parKod_Pocztowy, :parPoczta, :parTelefon, :parFaks";

const char* const kAdresCompanyUpdate =
    "update ADRESY_FIRMY set TYP_ADRESU = :parTYP_ADRESU, KP_DATA_OD = :parKP_Data_OD, KP_DATA_DO = :parKP_Data_DO, "
    "DATA_OD = :parData_OD, SYM_KRAJU = :parSym_Kraju, WOJEWODZTWO = :parWojewodztwo, POWIAT = :parPowiat, "
    "GMINA = :parGmina, MIEJSCOWOSC = :parMiejscowosc, ULICA = :parUlica, SKRYTKA = :parSkrytka, "
    "NR_DOMU = :parNr_Domu, NR_LOKALU = :parNr_Lokalu, KOD_POCZTOWY = :parKod_Pocztowy, POCZTA = :parPoczta, "
    "TELEFON = :parTelefon, FAKS = :parFaks, E_MAIL = :parE_Mail, KP_EPuap = :parKP_EPuap, "
    "ID_URZEDU_SKARBOWEGO = :parID_Urzedu_Skarbowego, KP_ID_ZUS = :parKP_ID_ZUS, KP_ID_GUS = :parKP_ID_GUS, "
    "KP_ZNACZNIK = :parZnacznik, KP_OPIS_NIETYPOWY = :parOpisNietypowy, KP_SubRegon = :parKP_SubRegon, "
    "KP_NazwaLokalna = :parKP_NazwaLokalna where ID_Adresy_firmy=:ParID";
const char* const kAdresPartnerUpdate =
    "update KP_Adres_Udzialowca set TYP_ADRESU = :parTYP_ADRESU, Data_OD = :parData_OD, Data_DO = :parData_DO, "
    "Sym_Kraju = :parSym_Kraju, WOJEWODZTWO = :parWojewodztwo, POWIAT = :parPowiat, GMINA = :parGmina, "
    "MIASTO = :parMiasto, ULICA = :parUlica, SKRYTKA = :parSkrytka, NR_DOMU = :parNr_Domu, "
    "NR_LOKALU = :parNr_Lokalu, KOD_POCZTOWY = :parKod_Pocztowy, POCZTA = :parPoczta, TELEFON = :parTelefon, "
    "FAX = :parFax, EMAIL = :parEMail, EPUAP = :parEPuap, ID_Urzedu_Skarbowego = :parID_Urzedu_Skarbowego, "
    "ID_ZUS = :parID_ZUS, ID_GUS = :parID_GUS where ID=:ParId";
const char* const kAdresEmployeeUpdate =
    "update ADRESY_Pracownika set Typ_adresu = :parTYP_ADRESU, KP_Data_OD = :parKP_Data_OD, "
    "KP_Data_DO = :parKP_Data_DO, Data_OD = :parData_OD, Sym_Kraju = :parSym_Kraju, "
    "WOJEWODZTWO = :parWojewodztwo, POWIAT = :parPowiat, GMINA = :parGmina, Miejscowosc = :parMiejscowosc, "
    "ULICA = :parUlica, Skrytka = :parSkrytka, NR_DOMU = :parNr_Domu, NR_LOKALU = :parNr_Lokalu, "
    "KOD_POCZTOWY = :parKod_Pocztowy, POCZTA = :parPoczta, TELEFON = :parTelefon, FAKS = :parFaks, "
    "E_Mail = :parE_Mail, kp_ID_Urzedu_Skarbowego = :parID_Urzedu_Skarbowego where ID_Adresy_prac=:ParID";
const char* const kAdresOfficeInsert =
    "insert into KP_ADRES_BIURA (DATA_OD, DATA_DO, SYM_KRAJU, WOJEWODZTWO, POWIAT, GMINA, MIASTO, ULICA, NR_DOMU, "
    "NR_LOKALU, KOD_POCZTOWY, SKRYTKA, POCZTA, TELEFON, FAX, EMAIL) values (:parData_OD, :parData_DO, "
    ":parSym_Kraju, :parWojewodztwo, :parPowiat, :parGmina, :parMiasto, :parUlica, :parNr_Domu, :parNr_Lokalu, "
    ":parKod_Pocztowy, :parSkrytka, :parPoczta, :parTelefon, :parFax, :parEMail) returning ID";
const char* const kAdresOfficeUpdate =
    "update KP_ADRES_BIURA set DATA_OD = :parData_OD, DATA_DO = :parData_DO, SYM_KRAJU = :parSym_Kraju, "
    "WOJEWODZTWO = :parWojewodztwo, POWIAT = :parPowiat, GMINA = :parGmina, MIASTO = :parMiasto, "
    "ULICA = :parUlica, NR_DOMU = :parNr_Domu, NR_LOKALU = :parNr_Lokalu, KOD_POCZTOWY = :parKod_Pocztowy, "
    "SKRYTKA = :parSkrytka, POCZTA = :parPoczta, TELEFON = :parTelefon, FAX = :parFax, EMAIL = :parEMail, "
    "EPuap = :parEPuap where ID = :parID";

QString adresPartnerInsert(QChar kind)
{
    QString columns = QStringLiteral("ID_Udzialowca, TYP_ADRESU, Data_OD, Data_DO, ") +
                      QLatin1String(kAdresPartnerColumns) + QStringLiteral(", ID_Urzedu_Skarbowego, EMAIL");
    QString values = QStringLiteral(":parID_Udzialowca, '") + kind + QStringLiteral("', :parData_OD, :parData_DO, ") +
                     QLatin1String(kAdresPartnerValues) + QStringLiteral(", :parID_Urzedu_Skarbowego, :parEMail");
    if (kind == u'M') {
        columns += QStringLiteral(", ID_ZUS, ID_GUS");
        values += QStringLiteral(", :parID_ZUS, :parID_GUS");
    } else if (kind == u'K') {
        columns += QStringLiteral(", EPUAP");
        values += QStringLiteral(", :parEPuap");
    }
    return QStringLiteral("insert into KP_Adres_Udzialowca (") + columns + QStringLiteral(") values (") + values +
           QStringLiteral(") returning ID");
}

QString adresEmployeeInsert(QChar kind)
{
    QString columns = QStringLiteral(
        "ID_Pracownika, Typ_adresu, KP_Data_OD, KP_Data_DO, Data_OD, Sym_Kraju, WOJEWODZTWO, POWIAT, GMINA, "
        "Miejscowosc, ULICA, NR_DOMU, NR_LOKALU, KOD_POCZTOWY, POCZTA, TELEFON, FAKS, kp_ID_Urzedu_Skarbowego, E_Mail");
    QString values = QStringLiteral(":parID_Pracownika, '") + kind +
                     QStringLiteral("', :parKP_Data_OD, :parKP_Data_DO, :parData_OD, :parSym_Kraju, :parWojewodztwo, "
                                    ":parPowiat, :parGmina, :parMiejscowosc, :parUlica, :parNr_Domu, :parNr_Lokalu, "
                                    ":parKod_Pocztowy, :parPoczta, :parTelefon, :parFaks, :parID_Urzedu_Skarbowego, "
                                    ":parE_Mail");
    if (kind == u'K') {
        columns += QStringLiteral(", Skrytka");
        values += QStringLiteral(", :parSkrytka");
    }
    return QStringLiteral("insert into adresy_pracownika (") + columns + QStringLiteral(") values (") + values +
           QStringLiteral(") returning ID_ADRESY_PRAC");
}

} // namespace

TFAdres::TFAdres(QWidget* owner)
    : TFFormatkaEdit(owner)
{
    setObjectName(QStringLiteral("FAdres"));
    setWindowTitle(QStringLiteral("Adres"));
    LabelName->setText(QStringLiteral("Adres"));
    // With every group shown the form is taller than a laptop's screen.
    auto* view = new TPageView(Client, QStringLiteral("Client"));
    auto* main = new QVBoxLayout(view->Content());

    // Top panel: the three kind selectors.
    rgAdresyDokumentacji = new QGroupBox(QStringLiteral("Rodzaj adresu"), Client);
    rgAdresyDokumentacji->setObjectName(QStringLiteral("rgAdresyDokumentacji"));
    auto* docs = new QHBoxLayout(rgAdresyDokumentacji);
    rbDokBiuro = new QRadioButton(QStringLiteral("Biuro rachunkowe"), rgAdresyDokumentacji);
    rbDokSiedziba = new QRadioButton(QStringLiteral("Siedziba firmy"), rgAdresyDokumentacji);
    rbDokInny = new QRadioButton(QStringLiteral("Inny"), rgAdresyDokumentacji);
    rbDokBiuro->setObjectName(QStringLiteral("rbDokBiuro"));
    rbDokSiedziba->setObjectName(QStringLiteral("rbDokSiedziba"));
    rbDokInny->setObjectName(QStringLiteral("rbDokInny"));
    rbDokInny->setChecked(true);
    for (QRadioButton* b : {rbDokBiuro, rbDokSiedziba, rbDokInny}) {
        docs->addWidget(b);
        connect(b, &QRadioButton::clicked, this, [this] { RunHandler([this] { rgAdresyDokumentacjiClick(); }); });
    }
    rgAdresyDokumentacji->hide();
    main->addWidget(rgAdresyDokumentacji);

    gbRodzajAdresu = new QGroupBox(QStringLiteral("Rodzaj adresu"), Client);
    gbRodzajAdresu->setObjectName(QStringLiteral("gbRodzajAdresu"));
    auto* kinds = new QHBoxLayout(gbRodzajAdresu);
    const QString kindCaptions[3] = {QStringLiteral("Adres siedziby"), QStringLiteral("Adres prowadzenia działalności"),
                                     QStringLiteral("Adres do korespondencji")};
    for (int i = 0; i < 3; ++i) {
        rbRodzaj[i] = new QRadioButton(kindCaptions[i], gbRodzajAdresu);
        rbRodzaj[i]->setObjectName(QStringLiteral("rbRodzaj%1").arg(i));
        kinds->addWidget(rbRodzaj[i]);
        connect(rbRodzaj[i], &QRadioButton::toggled, this, [this](bool on) {
            if (on)
                gbRodzajAdresuClick();
        });
    }
    gbRodzajAdresu->hide();
    main->addWidget(gbRodzajAdresu);

    gbRodzajAdresuAll = new QGroupBox(QStringLiteral("Rodzaj adresu"), Client);
    gbRodzajAdresuAll->setObjectName(QStringLiteral("gbRodzajAdresuAll"));
    auto* boxes = new QHBoxLayout(gbRodzajAdresuAll);
    wfcbSiedziba = new QCheckBox(QStringLiteral("A&dres siedzi&by"), gbRodzajAdresuAll);
    wfcbDzialalnosc = new QCheckBox(QStringLiteral("Adres prowadzenia &działalności"), gbRodzajAdresuAll);
    wfcbKorespondencja = new QCheckBox(QStringLiteral("Adres do &korespondencji"), gbRodzajAdresuAll);
    wfcbSiedziba->setObjectName(QStringLiteral("wfcbSiedziba"));
    wfcbDzialalnosc->setObjectName(QStringLiteral("wfcbDzialalnosc"));
    wfcbKorespondencja->setObjectName(QStringLiteral("wfcbKorespondencja"));
    for (QCheckBox* b : {wfcbSiedziba, wfcbDzialalnosc, wfcbKorespondencja}) {
        b->setChecked(true);
        boxes->addWidget(b);
    }
    connect(wfcbDzialalnosc, &QCheckBox::toggled, this, [this] { wfcbDzialalnoscClick(); });
    connect(wfcbKorespondencja, &QCheckBox::toggled, this, [this] { wfcbKorespondencjaClick(); });
    gbRodzajAdresuAll->hide();
    main->addWidget(gbRodzajAdresuAll);

    // Dates.
    auto* dates = new QHBoxLayout;
    dates->addWidget(new QLabel(QStringLiteral("Od dnia"), Client));
    dtDataOd = adresDate(Client, "dtDataOd");
    dates->addWidget(dtDataOd);
    BPoczatekRoku = new QPushButton(QStringLiteral("< Początek roku"), Client);
    BPoczatekRoku->setObjectName(QStringLiteral("BPoczatekRoku"));
    dates->addWidget(BPoczatekRoku);
    cbDataDo = new QCheckBox(QStringLiteral("Do dnia"), Client);
    cbDataDo->setObjectName(QStringLiteral("cbDataDo"));
    dates->addWidget(cbDataDo);
    dtDataDo = adresDate(Client, "dtDataDo");
    dtDataDo->hide();
    dates->addWidget(dtDataDo);
    dates->addStretch();
    main->addLayout(dates);
    connect(BPoczatekRoku, &QPushButton::clicked, this, [this] { BPoczatekClick(); });
    connect(cbDataDo, &QCheckBox::clicked, this, [this] { cbDataDoClick(); });

    pcAdres = new QTabWidget(Client);
    pcAdres->setObjectName(QStringLiteral("pcAdres"));
    tsDaneGlowne = new QWidget(pcAdres);
    tsDaneGlowne->setObjectName(QStringLiteral("tsDaneGlowne"));
    pcAdres->addTab(tsDaneGlowne, QStringLiteral("&1) Dane główne"));
    tbsPKD = new QWidget(pcAdres);
    tbsPKD->setObjectName(QStringLiteral("tbsPKD"));
    pcAdres->addTab(tbsPKD, QStringLiteral("&2) PKD"));
    main->addWidget(pcAdres);

    auto* page = new QVBoxLayout(tsDaneGlowne);
    gbDodDzialalnosci =
        new QGroupBox(QStringLiteral("Dodatkowe informacje  (istotne przy sporządzaniu EDG-1)"), tsDaneGlowne);
    gbDodDzialalnosci->setObjectName(QStringLiteral("gbDodDzialalnosci"));
    auto* edg = new QGridLayout(gbDodDzialalnosci);
    cbAdresGlowny = new QCheckBox(QStringLiteral("Główny adres prowadzenia działalności"), gbDodDzialalnosci);
    cbAdresGlowny->setObjectName(QStringLiteral("cbAdresGlowny"));
    cbAdresGlowny->setChecked(true);
    eOpisAdresu = FormLineEdit(gbDodDzialalnosci, "eOpisAdresu", 195);
    eSubREGON = FormLineEdit(gbDodDzialalnosci, "eSubREGON", 20);
    eNazwaLokalna = FormLineEdit(gbDodDzialalnosci, "eNazwaLokalna", 100);
    edg->addWidget(cbAdresGlowny, 0, 0, 1, 2);
    edg->addWidget(new QLabel(QStringLiteral("Określenie opisowe miejsca działalności"), gbDodDzialalnosci), 1, 0);
    edg->addWidget(eOpisAdresu, 1, 1);
    edg->addWidget(new QLabel(QStringLiteral("SubREGON"), gbDodDzialalnosci), 2, 0);
    edg->addWidget(eSubREGON, 2, 1);
    edg->addWidget(new QLabel(QStringLiteral("Nazwa jedn.lokalnej"), gbDodDzialalnosci), 3, 0);
    edg->addWidget(eNazwaLokalna, 3, 1);
    gbDodDzialalnosci->hide();
    page->addWidget(gbDodDzialalnosci);

    pnUrzedy = new QGroupBox(tsDaneGlowne);
    pnUrzedy->setObjectName(QStringLiteral("pnUrzedy"));
    auto* offices = new QGridLayout(pnUrzedy);
    pnUrzad = adresPanel(pnUrzedy, "pnUrzad");
    pnZUS = adresPanel(pnUrzedy, "pnZUS");
    pnGUS = adresPanel(pnUrzedy, "pnGUS");
    BUrzad = adresChooser(pnUrzedy, "BUrzad", 1);
    BZUS = adresChooser(pnUrzedy, "BZUS", 2);
    BGUS = adresChooser(pnUrzedy, "BGUS", 3);
    lbZUS = new QLabel(QStringLiteral("Oddział ZUS"), pnUrzedy);
    lbGUS = new QLabel(QStringLiteral("GUS"), pnUrzedy);
    offices->addWidget(new QLabel(QStringLiteral("Urząd Skarb."), pnUrzedy), 0, 0);
    offices->addWidget(pnUrzad, 0, 1);
    offices->addWidget(BUrzad, 0, 2);
    offices->addWidget(lbZUS, 1, 0);
    offices->addWidget(pnZUS, 1, 1);
    offices->addWidget(BZUS, 1, 2);
    offices->addWidget(lbGUS, 2, 0);
    offices->addWidget(pnGUS, 2, 1);
    offices->addWidget(BGUS, 2, 2);
    for (QToolButton* b : {BUrzad, BZUS, BGUS})
        connect(b, &QToolButton::clicked, this, [this, b] { RunHandler([this, b] { BUrzadClick(TagOf(b)); }); });
    page->addWidget(pnUrzedy);

    auto* address = new QGridLayout;
    EWojewodztwo = new QComboBox(tsDaneGlowne);
    EWojewodztwo->setObjectName(QStringLiteral("EWojewodztwo"));
    EWojewodztwo->setEditable(true);
    EWojewodztwo->addItems(adresVoivodeships());
    EWojewodztwo->lineEdit()->setMaxLength(20);
    EPowiat = FormLineEdit(tsDaneGlowne, "EPowiat", 40);
    EGmina = FormLineEdit(tsDaneGlowne, "EGmina", 30);
    EMiejscowosc = FormLineEdit(tsDaneGlowne, "EMiejscowosc", 30);
    pnKraj = new QLabel(QStringLiteral("Polska"), tsDaneGlowne);
    pnKraj->setObjectName(QStringLiteral("pnKraj"));
    pnKraj->setFrameShape(QFrame::StyledPanel);
    BKraj = adresChooser(tsDaneGlowne, "BKraj", 0);
    EKodPocztowy = FormLineEdit(tsDaneGlowne, "EKodPocztowy", 20);
    EPoczta = FormLineEdit(tsDaneGlowne, "EPoczta", 20);
    ENrDomu = FormLineEdit(tsDaneGlowne, "ENrDomu", 10);
    ENrLokalu = FormLineEdit(tsDaneGlowne, "ENrLokalu", 10);
    EUlica = FormLineEdit(tsDaneGlowne, "EUlica", 30);
    EUlica->installEventFilter(this);
    ETelefon = FormLineEdit(tsDaneGlowne, "ETelefon", 30);
    EFax = FormLineEdit(tsDaneGlowne, "EFax", 30);
    EEmail = FormLineEdit(tsDaneGlowne, "EEmail", 60);
    BMail = new QToolButton(tsDaneGlowne);
    BMail->setObjectName(QStringLiteral("BMail"));
    BMail->setText(QStringLiteral("@"));
    BMail->setToolTip(QStringLiteral("Napisz list"));
    ESkrytka = FormLineEdit(tsDaneGlowne, "ESkrytka", 10);
    lbEPuap = new QLabel(QStringLiteral("Adres elektroniczny do doręczeń na portalu podatkowym lub w ePUAP"),
                         tsDaneGlowne);
    lbEPuap->setObjectName(QStringLiteral("lbEPuap"));
    EPuap = FormLineEdit(tsDaneGlowne, "EPuap", 60);
    int row = 0;
    const auto put = [&](const QString& caption, QWidget* field, QWidget* button = nullptr) {
        address->addWidget(new QLabel(caption, tsDaneGlowne), row, 0);
        address->addWidget(field, row, 1);
        if (button)
            address->addWidget(button, row, 2);
        ++row;
    };
    put(QStringLiteral("Województwo"), EWojewodztwo);
    put(QStringLiteral("Powiat"), EPowiat);
    put(QStringLiteral("Gmina"), EGmina);
    put(QStringLiteral("Miejscowość"), EMiejscowosc);
    put(QStringLiteral("Kraj"), pnKraj, BKraj);
    put(QStringLiteral("Kod pocztowy"), EKodPocztowy);
    put(QStringLiteral("Poczta"), EPoczta);
    put(QStringLiteral("Ulica"), EUlica);
    put(QStringLiteral("Nr domu"), ENrDomu);
    put(QStringLiteral("Nr lokalu"), ENrLokalu);
    put(QStringLiteral("Telefon"), ETelefon);
    put(QStringLiteral("Fax"), EFax);
    put(QStringLiteral("E-mail"), EEmail, BMail);
    put(QStringLiteral("Skrytka poczt."), ESkrytka);
    address->addWidget(lbEPuap, row++, 0, 1, 3);
    address->addWidget(EPuap, row++, 0, 1, 3);
    page->addLayout(address);
    connect(BKraj, &QToolButton::clicked, this, [this] { RunHandler([this] { BKrajClick(); }); });
    connect(BMail, &QToolButton::clicked, this, [this] { RunHandler([this] { BMailClick(); }); });

    // The PKD tab.
    auto* pkd = new QVBoxLayout(tbsPKD);
    dsPKD = new TWFADODataSet(this);
    dsPKD->setObjectName(QStringLiteral("dsPKD"));
    dbgPKD = new TWFDBGrid(tbsPKD);
    dbgPKD->setObjectName(QStringLiteral("dbgPKD"));
    dbgPKD->SetDataSet(dsPKD);
    pkd->addWidget(dbgPKD);
    auto* pkdButtons = new QHBoxLayout;
    bDodajPKD = new QPushButton(QStringLiteral("&Dodaj"), tbsPKD);
    bPoprawPKD = new QPushButton(QStringLiteral("&Popraw"), tbsPKD);
    bUsunPKD = new QPushButton(QStringLiteral("&Usuń"), tbsPKD);
    bDodajPKD->setObjectName(QStringLiteral("bDodajPKD"));
    bPoprawPKD->setObjectName(QStringLiteral("bPoprawPKD"));
    bUsunPKD->setObjectName(QStringLiteral("bUsunPKD"));
    for (QPushButton* b : {bDodajPKD, bPoprawPKD, bUsunPKD}) {
        b->setAutoDefault(false);
        pkdButtons->addWidget(b);
    }
    pkdButtons->addStretch();
    pkd->addLayout(pkdButtons);
    connect(bDodajPKD, &QPushButton::clicked, this, [this] { RunHandler([this] { bDodajPKDClick(); }); });
    connect(bPoprawPKD, &QPushButton::clicked, this, [this] { RunHandler([this] { bPoprawPKDClick(); }); });
    connect(bUsunPKD, &QPushButton::clicked, this, [this] { RunHandler([this] { bUsunPKDClick(); }); });
    BindListKeys(tbsPKD, {{Qt::Key_Insert, bDodajPKD}, {Qt::Key_F2, bPoprawPKD}, {Qt::Key_Delete, bUsunPKD}});
    EnableWithRows(dbgPKD, {bPoprawPKD, bUsunPKD});

    InsertReturnsID = true;

    const auto hint = [this] { RunHandler([this] { EKodPocztowyChange(); }); };
    connect(EWojewodztwo, &QComboBox::editTextChanged, this, hint);
    for (QLineEdit* part : {EPowiat, EGmina, EMiejscowosc, EKodPocztowy, EPoczta})
        connect(part, &QLineEdit::textChanged, this, hint);
}

int TFAdres::ParkedAddressId()
{
    return -TAktualnyUzytkownik::ID;
}

int TFAdres::SelectedKind() const
{
    for (int i = 0; i < 3; ++i)
        if (rbRodzaj[i]->isChecked())
            return i;
    return -1;
}

int TFAdres::DocumentationChoice() const
{
    return rbDokBiuro->isChecked() ? 0 : rbDokSiedziba->isChecked() ? 1 : 2;
}

void TFAdres::PrepareForm(bool /*prepare*/)
{
    m_loading = true;
    // The opener names the owner by the program-wide values or by this form's named parameters.
    const auto handed = [this](const char* name, const QVariant& global) {
        const QVariant value = GetParameter(QLatin1String(name));
        return value.isValid() ? value : global;
    };
    Owner = handed("TypWlascicielaAdresu", TypWlascicielaAdresu).toInt();
    OwnerId = handed("IDWlascicielaAdresu", IDWlascicielaAdresu).toInt();
    OwnerName = handed("NazwaWlascicielaAdresu", NazwaWlascicielaAdresu).toString();
    const QString employeeLetter = handed("LiteraAdresuPracownika", LiteraAdresuPracownika).toString();
    QString noun;
    const bool person = Owner == AddressOwner::Partner || Owner == AddressOwner::Employee;
    switch (Owner) {
    case AddressOwner::Partner: {
        noun = QStringLiteral("udziałowca");
        const QString caption = GetParameter(QStringLiteral("NaglowekOkienka")).toString();
        if (!caption.isEmpty())
            noun = caption;
        InsertCommand->SetCommandText(adresPartnerInsert(u'M'));
        UpdateCommand->SetCommandText(QLatin1String(kAdresPartnerUpdate));
        break;
    }
    case AddressOwner::Employee:
        noun = QStringLiteral("pracownika");
        InsertCommand->SetCommandText(adresEmployeeInsert(u'M'));
        UpdateCommand->SetCommandText(QLatin1String(kAdresEmployeeUpdate));
        if (employeeLetter != u"Z" && employeeLetter != u"M")
            pnUrzedy->hide();
        lbEPuap->hide();
        EPuap->hide();
        break;
    case AddressOwner::Office:
        InsertCommand->SetCommandText(QLatin1String(kAdresOfficeInsert));
        UpdateCommand->SetCommandText(QLatin1String(kAdresOfficeUpdate));
        pnUrzedy->hide();
        lbEPuap->hide();
        EPuap->hide();
        break;
    case AddressOwner::Documentation:
        noun = QStringLiteral("firmy");
        InsertCommand->SetCommandText(companyInsert(u'R'));
        UpdateCommand->SetCommandText(QLatin1String(kAdresCompanyUpdate));
        rgAdresyDokumentacji->show();
        pnUrzedy->hide();
        lbEPuap->hide();
        EPuap->hide();
        break;
    default:
        noun = QStringLiteral("firmy");
        InsertCommand->SetCommandText(companyInsert(u'D'));
        UpdateCommand->SetCommandText(QLatin1String(kAdresCompanyUpdate));
        break;
    }
    LName->setText(OwnerName);
    IDUrzedu = 0;
    pnUrzad->setText(kAdresWybierz);
    pnZUS->setText(kAdresWybierz);
    pnGUS->setText(kAdresWybierz);
    SymKraju = QStringLiteral("PL");
    pnKraj->setText(QStringLiteral("Polska"));

    if (Mode == 1) {
        cbDataDo->setChecked(false);
        dtDataDo->setDate(QDate::currentDate());
        dtDataDo->hide();
        dtDataOd->setDate(TDataCzas::PoczatekMiesiaca(TDateTime::CurrentDate()).Date());
        if (Owner != AddressOwner::Documentation && Owner != AddressOwner::Office)
            gbRodzajAdresuAll->show();
        if (person) {
            wfcbSiedziba->setText(QStringLiteral("Adres zameldowania"));
            wfcbDzialalnosc->setText(QStringLiteral("Adres zamieszkania"));
        }
        gbDodDzialalnosci->setVisible(Owner == AddressOwner::Company);
        setWindowTitle(QStringLiteral("Dodawanie nowego adresu ") + noun);
        for (QLineEdit* e : {EPowiat, EGmina, EMiejscowosc, ENrDomu, ENrLokalu, EKodPocztowy, EPoczta, ETelefon, EFax})
            e->clear();
        EWojewodztwo->setCurrentIndex(-1);
        EWojewodztwo->setEditText(QString());
        if (Connection()) {
            const QString proposed = Adresy::DomyslneWojewodztwo(*Connection());
            if (!proposed.isEmpty()) {
                EWojewodztwo->setEditText(proposed);
                EWojewodztwo->setFocusPolicy(Qt::ClickFocus);
            }
        }
        m_firstStreetEntry = true;
        if (Owner == AddressOwner::Company)
            BUrzad->setDown(false);
    } else if (Mode == 2 && RowData) {
        SetObjectID(RowData->Fields(0)->AsInteger());
        setWindowTitle(QStringLiteral("Edycja adresu ") + noun);
        const bool ownDates = Owner == AddressOwner::Partner || Owner == AddressOwner::Office;
        TField* from = RowData->FindField(ownDates ? QStringLiteral("Data_OD") : QStringLiteral("KP_Data_OD"));
        TField* to = RowData->FindField(ownDates ? QStringLiteral("Data_DO") : QStringLiteral("KP_Data_DO"));
        if (from && !from->IsNull())
            dtDataOd->setDate(from->AsDateTime().Date());
        const bool ends = to && !to->IsNull() && int(to->AsDateTime().Val) != 0;
        cbDataDo->setChecked(ends);
        dtDataDo->setVisible(ends);
        if (ends)
            dtDataDo->setDate(to->AsDateTime().Date());
        EMiejscowosc->setText(adresText(RowData, ownDates ? "Miasto" : "Miejscowosc"));
        EFax->setText(adresText(RowData, ownDates ? "Fax" : "Faks"));
        EEmail->setText(adresText(RowData, ownDates ? "EMail" : "E_Mail"));
        EPuap->setText(adresText(RowData, ownDates ? "EPuap" : "KP_EPuap"));
        const QString stored = adresText(RowData, "TYP_ADRESU").toUpper();
        if (Owner == AddressOwner::Company) {
            gbRodzajAdresu->show();
            eOpisAdresu->setText(adresText(RowData, "KP_OPIS_NIETYPOWY"));
            if (stored == u"D") {
                cbAdresGlowny->setChecked(adresInt(RowData, "KP_ZNACZNIK") != 0);
                eSubREGON->setText(adresText(RowData, "KP_SubREGON"));
                eNazwaLokalna->setText(adresText(RowData, "KP_NazwaLokalna"));
            }
            const int item = stored == u"S" ? 0 : stored == u"D" ? 1 : stored == u"K" ? 2 : -1;
            if (item >= 0)
                rbRodzaj[item]->setChecked(true);
        } else if (person) {
            gbRodzajAdresu->show();
            rbRodzaj[0]->setText(QStringLiteral("Adres zamieszkania"));
            rbRodzaj[1]->setText(QStringLiteral("Adres zameldowania"));
            const int item = stored == u"M" ? 0 : stored == u"Z" ? 1 : stored == u"K" ? 2 : -1;
            if (item >= 0)
                rbRodzaj[item]->setChecked(true);
        }
        if (Owner == AddressOwner::Employee)
            IDUrzedu = adresInt(RowData, "kp_ID_Urzedu_Skarbowego");
        else if (Owner != AddressOwner::Office)
            IDUrzedu = adresInt(RowData, "ID_Urzedu_Skarbowego");
        if (Owner == AddressOwner::Company) {
            IDZUS = adresInt(RowData, "KP_ID_ZUS");
            IDGUS = adresInt(RowData, "KP_ID_GUS");
        } else if (Owner == AddressOwner::Partner) {
            IDZUS = adresInt(RowData, "ID_ZUS");
            IDGUS = adresInt(RowData, "ID_GUS");
        } else {
            IDZUS = 0;
            IDGUS = 0;
        }
        if (Owner == AddressOwner::Documentation) {
            const int choice = IDUrzedu > 0 ? 0 : IDUrzedu < 0 ? 1 : 2;
            (choice == 0 ? rbDokBiuro : choice == 1 ? rbDokSiedziba : rbDokInny)->setChecked(true);
            EnableControls(choice == 2);
        }
        EWojewodztwo->setEditText(adresText(RowData, "Wojewodztwo"));
        EPowiat->setText(adresText(RowData, "Powiat"));
        EGmina->setText(adresText(RowData, "Gmina"));
        EUlica->setText(adresText(RowData, "Ulica"));
        ESkrytka->setText(adresText(RowData, "Skrytka"));
        ETelefon->setText(adresText(RowData, "Telefon"));
        ENrDomu->setText(adresText(RowData, "Nr_Domu"));
        ENrLokalu->setText(adresText(RowData, "Nr_Lokalu"));
        EKodPocztowy->setText(adresText(RowData, "Kod_Pocztowy"));
        EPoczta->setText(adresText(RowData, "Poczta"));
        const QString symbol = adresText(RowData, "Sym_Kraju");
        if (!symbol.isEmpty())
            setCountry(symbol);
        if (Owner != AddressOwner::Documentation && Owner != AddressOwner::Office) {
            showOfficeName(1, IDUrzedu);
            showOfficeName(2, IDZUS);
            showOfficeName(3, IDGUS);
        }
    }
    if (Owner == AddressOwner::Company) {
        PrzygotujListePKD();
        const bool pkdShown = (Mode == 2 && SelectedKind() == 1) || (Mode == 1 && wfcbDzialalnosc->isChecked());
        pcAdres->setTabVisible(1, pkdShown);
        UstawZUSiGUS(true);
    } else {
        pcAdres->setTabVisible(1, false);
        UstawZUSiGUS(false);
    }
    if (Mode == 1)
        wfcbKorespondencjaClick();
    m_loading = false;
    dtDataOd->setFocus();
}

void TFAdres::showOfficeName(int which, int id)
{
    QLabel* panel = which == 1 ? pnUrzad : which == 2 ? pnZUS : pnGUS;
    if (id == 0 || !Connection())
        return;
    // The tax office with its code when e-declarations are used, the ZUS branch always with
    // it, the statistical office by its name.
    const bool withCode = which == 2 || (which == 1 && ProgramOptions::UzywajEDeklaracji != 0);
    const QString name = Adresy::OfficeName(*Connection(), id, withCode);
    if (!name.isEmpty())
        panel->setText(name);
}

void TFAdres::setCountry(const QString& symbol)
{
    SymKraju = symbol;
    if (!Connection())
        return;
    const QString name = Adresy::CountryName(*Connection(), symbol);
    if (!name.isEmpty())
        pnKraj->setText(name);
}

void TFAdres::gbRodzajAdresuClick()
{
    const int item = SelectedKind();
    pnUrzedy->setVisible(item == 0);
    const bool business = item == 1 && Owner == AddressOwner::Company;
    pcAdres->setTabVisible(1, business);
    gbDodDzialalnosci->setVisible(business);
    const bool delivery = item == 2 && (Owner == AddressOwner::Company || Owner == AddressOwner::Partner);
    lbEPuap->setVisible(delivery);
    EPuap->setVisible(delivery);
}

void TFAdres::wfcbDzialalnoscClick()
{
    const bool business = wfcbDzialalnosc->isChecked() && Owner == AddressOwner::Company;
    gbDodDzialalnosci->setVisible(business);
    pcAdres->setTabVisible(1, business);
    UstawZUSiGUS(wfcbDzialalnosc->isChecked());
}

void TFAdres::wfcbKorespondencjaClick()
{
    const bool delivery = wfcbKorespondencja->isChecked() &&
                          (Owner == AddressOwner::Company || Owner == AddressOwner::Partner);
    lbEPuap->setVisible(delivery);
    EPuap->setVisible(delivery);
}

void TFAdres::UstawZUSiGUS(bool on)
{
    for (QWidget* w : std::initializer_list<QWidget*>{lbZUS, lbGUS, pnZUS, pnGUS, BZUS, BGUS})
        w->setEnabled(on);
    if (IDZUS == 0)
        pnZUS->setText(on ? kAdresWybierz : kAdresNieDotyczy);
    if (IDGUS == 0)
        pnGUS->setText(on ? kAdresWybierz : kAdresNieDotyczy);
}

void TFAdres::EnableControls(bool on)
{
    for (QWidget* w : std::initializer_list<QWidget*>{pnKraj, BKraj, EWojewodztwo, EPowiat, EGmina, EMiejscowosc,
                                                      EUlica, ESkrytka, ENrDomu, ENrLokalu, EKodPocztowy, EPoczta,
                                                      ETelefon, EFax, EEmail})
        w->setEnabled(on);
}

void TFAdres::BPoczatekClick()
{
    dtDataOd->setDate(QDate(dtDataOd->date().year(), 1, 1));
}

void TFAdres::cbDataDoClick()
{
    dtDataDo->setVisible(cbDataDo->isChecked());
    if (cbDataDo->isChecked())
        dtDataDo->setDate(QDate::currentDate());
}

void TFAdres::BMailClick()
{
    if (!EEmail->text().isEmpty())
        DataM->SendMail(EEmail->text(), QStringLiteral("Nowa wiadomość"), QString());
}

void TFAdres::BUrzadClick(int tag)
{
    static const char* const types[] = {"US", "ZUS", "GUS"};
    if (tag < 1 || tag > 3)
        return;
    ListaParametrow.AddParametr(QStringLiteral("CoWybrac"), QLatin1String(types[tag - 1]));
    const int chosen = DataM->SelectFromBrowser(5, QString::number(IDUrzedu), TargetCommand).toInt();
    if (chosen == 0)
        return;
    QLabel* panel = tag == 1 ? pnUrzad : tag == 2 ? pnZUS : pnGUS;
    const bool withCode = ProgramOptions::UzywajEDeklaracji != 0 && tag != 3;
    panel->setText(Adresy::OfficeName(*Connection(), chosen, withCode));
    (tag == 1 ? IDUrzedu : tag == 2 ? IDZUS : IDGUS) = chosen;
}

void TFAdres::BKrajClick()
{
    const QString chosen = DataM->SelectFromBrowser(39, SymKraju, TargetCommand);
    if (chosen == u"0")
        return;
    setCountry(chosen);
    EKodPocztowyChange();
}

void TFAdres::EKodPocztowyChange()
{
    if (ProgramOptions::PodpowiedzAdresu == 0) return;
    PodpowiedzAdres(SymKraju, EWojewodztwo->currentText(), EPowiat->text(), EGmina->text(), EMiejscowosc->text(),
                    EKodPocztowy->text(), EPoczta->text());
}

void TFAdres::PodpowiedzAdres(const QString& kraj, const QString& wojewodztwo, const QString& powiat,
                              const QString& gmina, const QString& miejscowosc, const QString& kod,
                              const QString& poczta)
{
    if (m_insertingTypical || m_loading) return;
    TFAdresTypowyPopup* popup = FAdresTypowyPopup();
    popup->PlaceUnder(this);
    if (!isVisible() || popup->BezSzukania) return;
    popup->Wyszukaj({kraj, wojewodztwo, powiat, gmina, miejscowosc, kod, poczta}, &TFAdres::WstawAdresTypowy, this);
}

void TFAdres::WstawAdresTypowy(int id, QObject* form)
{
    auto* self = qobject_cast<TFAdres*>(form);
    if (!self || !self->Connection()) return;
    TADOConnection& connection = *self->Connection();
    const auto rows = connection.Query(QStringLiteral("select * from KP_ADRES_TYPOWY where ID = :id"),
                                       {{QStringLiteral("id"), id}});
    if (!rows || rows->AtEnd()) return;
    const auto text = [&rows](const char* name) {
        return rows->Value(rows->ColumnIndex(QString::fromLatin1(name))).toString().trimmed();
    };
    self->m_insertingTypical = true;
    self->EGmina->setText(text("GMINA"));
    self->EPowiat->setText(text("POWIAT"));
    self->EMiejscowosc->setText(text("MIEJSCOWOSC"));
    self->EKodPocztowy->setText(text("KOD_POCZTOWY"));
    self->setCountry(text("SYM_KRAJU"));
    self->EWojewodztwo->setEditText(text("WOJEWODZTWO"));
    self->EPoczta->setText(text("POCZTA"));
    // A typical address without its office keeps the office chosen; the documentation place
    // keeps its link there.
    const int office = text("IDUrzeduSkarbowego").toInt();
    if (office != 0 && self->Owner != AddressOwner::Documentation) {
        self->IDUrzedu = office;
        const QString name = Adresy::OfficeName(connection, office, false);
        if (!name.isEmpty()) self->pnUrzad->setText(name);
    }
    QWidget* next = self->EUlica;
    for (QWidget* field : std::initializer_list<QWidget*>{self->EKodPocztowy, self->EPoczta, self->EWojewodztwo,
                                                          self->EPowiat, self->EGmina, self->EMiejscowosc}) {
        const QString value = field == self->EWojewodztwo ? self->EWojewodztwo->currentText()
                                                           : static_cast<QLineEdit*>(field)->text();
        if (value.isEmpty()) {
            next = field;
            break;
        }
    }
    next->setFocus();
    self->m_insertingTypical = false;
}

void TFAdres::rgAdresyDokumentacjiClick()
{
    if (Owner != AddressOwner::Documentation)
        return;
    const int choice = DocumentationChoice();
    if (choice == 2) {
        IDUrzedu = 0;
        EnableControls(true);
        return;
    }
    ListaParametrow.AddParametr(QStringLiteral("RodzajAdresu"), choice == 0 ? 1 : -1);
    ListaParametrow.AddParametr(QStringLiteral("IDFirmy"), OwnerId);
    const int chosen = DataM->SelectFromBrowser(86, QStringLiteral("0"), TargetCommand).toInt();
    if (chosen == 0) {
        IDUrzedu = 0;
        return;
    }
    IDUrzedu = choice == 0 ? chosen : -chosen;
    WczytajAdresDokumentacji(IDUrzedu);
}

void TFAdres::WczytajAdresDokumentacji(int link)
{
    if (link == 0 || !Connection())
        return;
    const bool office = link > 0;
    const auto row = Connection()->Query(
        office ? QStringLiteral("select SYM_KRAJU, WOJEWODZTWO, POWIAT, GMINA, MIASTO, ULICA, SKRYTKA, NR_DOMU, "
                                "NR_LOKALU, KOD_POCZTOWY, POCZTA, TELEFON, FAX, EMAIL from KP_ADRES_BIURA where ID = :id")
               : QStringLiteral("select SYM_KRAJU, WOJEWODZTWO, POWIAT, GMINA, MIEJSCOWOSC, ULICA, SKRYTKA, NR_DOMU, "
                                "NR_LOKALU, KOD_POCZTOWY, POCZTA, TELEFON, FAKS, E_MAIL from ADRESY_FIRMY where "
                                "ID_ADRESY_FIRMY = :id"),
        {{QStringLiteral("id"), office ? link : -link}});
    if (!row || row->AtEnd())
        return;
    const auto text = [&row](int column) { return row->Value(column).toString().trimmed(); };
    setCountry(text(0));
    EWojewodztwo->setEditText(text(1));
    EPowiat->setText(text(2));
    EGmina->setText(text(3));
    EMiejscowosc->setText(text(4));
    EUlica->setText(text(5));
    ESkrytka->setText(text(6));
    ENrDomu->setText(text(7));
    ENrLokalu->setText(text(8));
    EKodPocztowy->setText(text(9));
    EPoczta->setText(text(10));
    ETelefon->setText(text(11));
    EFax->setText(text(12));
    EEmail->setText(text(13));
    EnableControls(false);
}

void TFAdres::BOKClick()
{
    try {
        if (!pnUrzedy->isHidden() && IDUrzedu == 0) {
            pcAdres->setCurrentWidget(tsDaneGlowne);
            BUrzad->setFocus();
            throw EQuenta(QStringLiteral("Wybierz urząd skarbowy"));
        }
        if (!EEmail->text().isEmpty() && !Adresy::IsEmailAddress(EEmail->text())) {
            pcAdres->setCurrentWidget(tsDaneGlowne);
            EEmail->setFocus();
            throw EQuenta(QStringLiteral("Niepoprawny adres e-mail!"));
        }
        if (Mode == 1 && Owner == AddressOwner::Company && !wfcbSiedziba->isChecked() &&
            !wfcbDzialalnosc->isChecked() && !wfcbKorespondencja->isChecked())
            throw EQuenta(QStringLiteral("Nie wybrano żadnego typu adresu."));
    } catch (const EQuenta& e) {
        MsgBox(e.Message, QStringLiteral("Uwaga!"), MB_ICONWARNING);
        SetModalResult(mrNone);
        return;
    }
    // The rows an add stores: the last one's statement is the form's insert, the ones before it
    // run first in the same save.
    m_lastKinds = kindsToInsert();
    if (Mode == 1 && (Owner == AddressOwner::Company || Owner == AddressOwner::Partner || Owner == AddressOwner::Employee)) {
        if (m_lastKinds.isEmpty()) {
            InsertCommand->SetCommandText(QStringLiteral("select 0"));
        } else {
            const QChar last = m_lastKinds.back();
            InsertCommand->SetCommandText(Owner == AddressOwner::Company   ? companyInsert(last)
                                          : Owner == AddressOwner::Partner ? adresPartnerInsert(last)
                                                                           : adresEmployeeInsert(last));
        }
    }
}

QString TFAdres::kindsToInsert() const
{
    QString kinds;
    if (Owner == AddressOwner::Company) {
        if (wfcbSiedziba->isChecked())
            kinds += u'S';
        if (wfcbKorespondencja->isChecked())
            kinds += u'K';
        if (wfcbDzialalnosc->isChecked())
            kinds += u'D';
    } else if (Owner == AddressOwner::Partner || Owner == AddressOwner::Employee) {
        // The first box is the registered residence, the second the residence.
        if (wfcbDzialalnosc->isChecked())
            kinds += u'M';
        if (wfcbSiedziba->isChecked())
            kinds += u'Z';
        if (wfcbKorespondencja->isChecked())
            kinds += u'K';
    }
    return kinds;
}

QString TFAdres::companyInsert(QChar kind)
{
    QString columns = QStringLiteral("ID_FIRMY, TYP_ADRESU, KP_DATA_OD, KP_DATA_DO, DATA_OD, ") +
                      QLatin1String(kAdresCompanyColumns) + QStringLiteral(", ID_URZEDU_SKARBOWEGO, E_MAIL");
    QString values = QStringLiteral(":parID_Firmy, '") + kind +
                     QStringLiteral("', :parKP_Data_OD, :parKP_Data_DO, :parData_OD, ") +
                     QLatin1String(kAdresCompanyValues) + QStringLiteral(", :parID_Urzedu_Skarbowego, :parE_Mail");
    if (kind == u'S') {
        columns += QStringLiteral(", KP_ID_ZUS, KP_ID_GUS");
        values += QStringLiteral(", :parKP_ID_ZUS, :parKP_ID_GUS");
    } else if (kind == u'K') {
        columns += QStringLiteral(", KP_EPuap");
        values += QStringLiteral(", :parKP_EPuap");
    } else if (kind == u'D') {
        columns += QStringLiteral(", KP_ZNACZNIK, KP_OPIS_NIETYPOWY, KP_ID_ZUS, KP_ID_GUS, KP_SubRegon, KP_NazwaLokalna");
        values += QStringLiteral(", :parZnacznik, :parOpisNietypowy, :parKP_ID_ZUS, :parKP_ID_GUS, :parKP_SubRegon, "
                                 ":parKP_NazwaLokalna");
    } else if (kind == u'R') {
        columns += QStringLiteral(", KP_ZNACZNIK");
        values += QStringLiteral(", :parZnacznik");
    }
    return QStringLiteral("insert into ADRESY_FIRMY (") + columns + QStringLiteral(") values (") + values +
           QStringLiteral(") returning ID_ADRESY_FIRMY");
}

void TFAdres::fillParameters(TParameters* parameters, const QString& kindLetter)
{
    const auto set = [parameters](const char* name, const QVariant& value) {
        if (TParameter* p = parameters->FindParam(QLatin1String(name)))
            p->Value = value;
    };
    const auto setDate = [parameters](const char* name, const QDate& date, bool present) {
        TParameter* p = parameters->FindParam(QLatin1String(name));
        if (!p)
            return;
        if (present)
            TDataM::SetDateParameter(p, TDateTime(date));
        else
            TDataM::SetIntegerParameter(p);
    };
    // Everything the statement names and the owner does not fill is stored as NULL.
    for (int i = 0; i < parameters->Count(); ++i)
        parameters->Items(i)->Value = QVariant();

    if (Mode == 2) {
        set("parID", GetObjectID());
    } else if (Owner == AddressOwner::Company || Owner == AddressOwner::Documentation) {
        set("parID_Firmy", OwnerId);
    } else if (Owner == AddressOwner::Partner) {
        set("parID_Udzialowca", OwnerId);
    } else if (Owner == AddressOwner::Employee) {
        set("parID_Pracownika", OwnerId);
    }
    const QDate start = dtDataOd->date();
    const bool ends = cbDataDo->isChecked();
    if (Owner == AddressOwner::Partner || Owner == AddressOwner::Office) {
        setDate("parData_OD", start, true);
        setDate("parData_DO", dtDataDo->date(), ends);
    } else {
        setDate("parKP_Data_OD", start, true);
        setDate("parKP_Data_DO", dtDataDo->date(), ends);
        set("parData_OD", Adresy::DayCountOf(TDateTime(start)));
    }
    const bool ownNames = Owner == AddressOwner::Partner || Owner == AddressOwner::Office;
    set(ownNames ? "parFax" : "parFaks", EFax->text());
    set(ownNames ? "parEMail" : "parE_Mail", EEmail->text());
    set(ownNames ? "parMiasto" : "parMiejscowosc", EMiejscowosc->text());
    if (Owner == AddressOwner::Company)
        set("parKP_EPuap", EPuap->text());
    else if (Owner == AddressOwner::Partner)
        set("parEPuap", EPuap->text());
    set("parSkrytka", ESkrytka->text());
    if (Mode == 2) {
        const int item = SelectedKind();
        QString letter;
        if (Owner == AddressOwner::Company)
            letter = item == 0 ? QStringLiteral("S") : item == 1 ? QStringLiteral("D") : QStringLiteral("K");
        else if (Owner == AddressOwner::Partner || Owner == AddressOwner::Employee)
            letter = item == 0 ? QStringLiteral("M") : item == 1 ? QStringLiteral("Z") : QStringLiteral("K");
        else if (Owner == AddressOwner::Documentation)
            letter = QStringLiteral("R");
        set("parTYP_ADRESU", letter);
    }
    Q_UNUSED(kindLetter);
    if (Owner == AddressOwner::Company) {
        set("parZnacznik", cbAdresGlowny->isChecked() && !gbDodDzialalnosci->isHidden() ? 1 : 0);
        set("parKP_SubRegon", eSubREGON->text());
        set("parKP_NazwaLokalna", eNazwaLokalna->text());
        set("parOpisNietypowy", eOpisAdresu->text());
        set("parKP_ID_ZUS", IDZUS);
        set("parKP_ID_GUS", IDGUS);
    } else if (Owner == AddressOwner::Partner) {
        set("parID_ZUS", IDZUS);
        set("parID_GUS", IDGUS);
    } else if (Owner == AddressOwner::Documentation) {
        set("parZnacznik", DocumentationChoice());
        // The offices of a documentation place are none (the columns take no NULL).
        set("parKP_ID_ZUS", 0);
        set("parKP_ID_GUS", 0);
    }
    set("parWojewodztwo", EWojewodztwo->currentText());
    set("parPowiat", EPowiat->text());
    set("parGmina", EGmina->text());
    set("parUlica", EUlica->text());
    set("parNr_Domu", ENrDomu->text());
    set("parNr_Lokalu", ENrLokalu->text());
    set("parKod_Pocztowy", EKodPocztowy->text());
    set("parPoczta", EPoczta->text());
    set("parTelefon", ETelefon->text());
    if (Owner != AddressOwner::Office)
        set("parID_Urzedu_Skarbowego", IDUrzedu);
    set("parSym_Kraju", SymKraju);
}

void TFAdres::runInsert(const QString& sql, const QString& kindLetter)
{
    TADOCommand command;
    command.SetConnection(Connection());
    command.SetCommandText(sql);
    fillParameters(command.Parameters(), kindLetter);
    command.Execute();
}

void TFAdres::ApplyChanges(TParameters* parameters)
{
    if (Mode == 1 && m_lastKinds.size() > 1) {
        // The rows before the last one, in their order, inside this save.
        for (qsizetype i = 0; i + 1 < m_lastKinds.size(); ++i) {
            const QChar kind = m_lastKinds[i];
            runInsert(Owner == AddressOwner::Company   ? companyInsert(kind)
                      : Owner == AddressOwner::Partner ? adresPartnerInsert(kind)
                                                       : adresEmployeeInsert(kind),
                      QString(kind));
        }
    }
    fillParameters(parameters, m_lastKinds.isEmpty() ? QString() : QString(m_lastKinds.back()));
}

void TFAdres::AfterSave()
{
    if (Owner != AddressOwner::Company || !Connection())
        return;
    if (Mode == 1 && GetObjectID() > 0) {
        // The codes entered for this new address go to the row the add answers (the place of
        // business when it was ticked), in the same transaction.
        Connection()->Exec(QStringLiteral("update KP_PKD set IDAdresu = :adres where IDAdresu = :parked"),
                           {{QStringLiteral("adres"), GetObjectID()}, {QStringLiteral("parked"), ParkedAddressId()}});
    }
    if (Mode == 2 && SelectedKind() == 0) {
        // The company's tax micro-account follows the seat's tax office, once that service is
        // installed in the database.
        const QString procedure = QStringLiteral("VelmoERP_Proc_MikrorachunkiFirmydoUrzedu");
        if (dormo::db::FindProcedure(procedure)) {
            try {
                Connection()->ExecProc(procedure, {OwnerId, IDUrzedu});
            } catch (const Exception& e) {
                MsgBox(QStringLiteral("Nie udało się uzgodnić mikrorachunku podatkowego firmy z urzędem skarbowym:\n") +
                           e.Message,
                       QStringLiteral("Uwaga!"), MB_ICONWARNING);
            }
        }
    }
}

void TFAdres::FormClose(TCloseAction& action)
{
    FAdresTypowyPopup()->Release(this);
    TFFormatkaEdit::FormClose(action);
    if (action == caNone || ModalResult() == mrOk || Mode != 1 || Owner != AddressOwner::Company || !Connection())
        return;
    // A cancelled add keeps none of the codes entered for it.
    Connection()->Exec(QStringLiteral("delete from KP_PKD where IDAdresu = :parked"),
                       {{QStringLiteral("parked"), ParkedAddressId()}});
}

bool TFAdres::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == EUlica && event->type() == QEvent::FocusIn && m_firstStreetEntry) {
        m_firstStreetEntry = false;
        if (EUlica->selectedText().size() >= 2)
            EUlica->setCursorPosition(int(EUlica->text().size()));
    }
    return TFFormatkaEdit::eventFilter(watched, event);
}

void TFAdres::PrzygotujListePKD()
{
    dsPKD->SetConnection(Connection() ? Connection() : DataM->BrowseConnection);
    dsPKD->SqlSource =
        QStringLiteral("select ID, IDAdresu,PKD,OpisPKD,Uwagi,Przewazajacy,DataOd,DataDo from KP_PKD");
    dsPKD->SqlOrder = QStringLiteral("Przewazajacy desc");
    dsPKD->SqlMainID = QStringLiteral("ID");
    dsPKD->SqlMainFilter = QStringLiteral(" IDAdresu in (:adres, :parked)");
    dsPKD->SetParam(QStringLiteral("adres"), GetObjectID());
    dsPKD->SetParam(QStringLiteral("parked"), ParkedAddressId());
    if (dbgPKD->Columns().isEmpty()) {
        dbgPKD->AddCol(QStringLiteral("PKD"), QStringLiteral("Nr PKD"), 200);
        dbgPKD->AddCol(QStringLiteral("OpisPKD"), QStringLiteral("Opis PKD"), 200);
        dbgPKD->AddCol(QStringLiteral("Uwagi"), QStringLiteral("Uwagi"), 120);
        dbgPKD->AddCol(QStringLiteral("Przewazajacy"), QStringLiteral("Przeważający"), 70,
                       dormo::db::ColumnKind::Boolean);
        dbgPKD->AddCol(QStringLiteral("DataOd"), QStringLiteral("Od dnia"), 50, dormo::db::ColumnKind::Date);
        dbgPKD->AddCol(QStringLiteral("DataDo"), QStringLiteral("Do dnia"), 50, dormo::db::ColumnKind::Date);
    }
    if (dbgPKD->Initialized())
        dbgPKD->RefreshIt();
    else
        dbgPKD->Init();
}

void TFAdres::bDodajPKDClick()
{
    ListaParametrow.AddParametr(QStringLiteral("IDAdresu"), GetObjectID());
    ListaParametrow.AddParametr(QStringLiteral("MinData"), dtDataOd->date());
    DataM->InsertRecord(PkdKind, dbgPKD, TargetCommand, false, false);
    dbgPKD->setFocus();
}

void TFAdres::bPoprawPKDClick()
{
    ListaParametrow.AddParametr(QStringLiteral("IDAdresu"), GetObjectID());
    ListaParametrow.AddParametr(QStringLiteral("MinData"), dtDataOd->date());
    DataM->UpdateRecord(PkdKind, dbgPKD, TargetCommand, false, QStringLiteral("0"), false, 0);
    dbgPKD->setFocus();
}

void TFAdres::bUsunPKDClick()
{
    DataM->DeleteRecord(PkdKind, dbgPKD, TargetCommand, false);
    dbgPKD->setFocus();
}

#include "moc_Adres.cpp"

#include "dormo/contractors/Kontrahent.h"

#include <array>

#include <QAction>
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
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

#include "dormo/access/GlobalSpecific.h"
#include "dormo/addresses/AdresTypowyPopup.h"
#include "dormo/bankaccounts/RachunekFr.h"
#include "dormo/contractors/ContractorData.h"
#include "dormo/contractors/ContractorPropagation.h"
#include "dormo/contractors/FrKontrahent.h"
#include "dormo/contractors/KontrahentWPVAT.h"
#include "dormo/contractors/KontrahentZakladki.h"
#include "dormo/framework/PageView.h"
#include "dormo/core/Browsers.h"
#include "dormo/core/Configuration.h"
#include "dormo/core/Data.h"
#include "dormo/integrations/RODOZgody.h"
#include "dormo/core/Globals.h"
#include "dormo/core/RecordOperations.h"
#include "dormo/core/WindowRegistry.h"
#include "dormo/filters/ContractorFilters.h"
#include "dormo/framework/FrBrowser.h"
#include "dormo/vatcodes/UstalRodzTransHandl.h"
#include "platform/base/HandleException.h"
#include "platform/base/MsgBox.h"
#include "platform/base/UrlOpener.h"
#include "platform/base/Walidator.h"
#include "platform/db/ADOCommand.h"
#include "platform/db/ADOConnection.h"
#include "platform/db/ADODataSet.h"
#include "platform/db/Field.h"
#include "platform/db/Parameters.h"
#include "platform/grid/WFADODataSet.h"
#include "platform/grid/WFDBGrid.h"
#include "platform/quenta/EQuenta.h"
#include "platform/tools/DataCzas.h"
#include "platform/tools/ListaParametrow.h"
#include "platform/vcl/Exception.h"

// clang-format off
const char* const TFKontrahent::UpdateSql =
    "update KONTRAHENT set NAZWA = :parNazwa, NAZWA_PELNA = :parNazwa_Pelna, NIP = :parNip, NIPL = :parNIPL, "
    "PESEL = :parPESEL, REGON = :parRegon, NR_EORI = :parNR_EORI, kp_id_zdarzenia = :kp_id_zdarzenia, "
    "SYM_KRAJU = :parSym_Kraju, KOD_POCZTOWY = :parKod_Pocztowy, MIEJSCOWOSC = :parMiejscowosc, "
    "ULICA_LOKAL = :parUlica_Lokal, Wojewodztwo = :Wojewodztwo, KontrahentUE = :KontrahentUE, "
    "incydentalny = :Incydentalny, wyroznik = :Wyroznik, Telefon_firmowy = :parTelefon_Firmowy, "
    "SYM_KRAJU_KOR = :parSym_Kraju_Kor, KOD_POCZTOWY_KOR = :parKod_Pocztowy_Kor, MIEJSCOWOSC_KOR = :parMiejscowosc_Kor, "
    "ULICA_LOKAL_KOR = :parUlica_Lokal_Kor, Wojewodztwo_Kor = :Wojewodztwo_Kor, ADRES_WWW = :parAdres_WWW, "
    "Adres_Email = :parAdres_Email, PLATNIK_VAT = :parPlatnik_VAT, VAT_CZYNNY = :parVAT_CZYNNY, "
    "KP_PLATNIK_VAT = :parKP_Platnik_VAT, ODBIORCA = :parOdbiorca, DOSTAWCA = :parDostawca, "
    "DOSTEPNY_W_B2B = :DOSTEPNY_W_B2B, KP_DataWeryfUE = :KP_DataWeryfUE, UWAGI = :parUwagi, "
    "ID_RACHUNKU = :parID_Rachunku, ID_KONTRAHENTA_JST = :ID_KONTRAHENTA_JST, TERMIN_NALEZNOSCI = :TERMIN_NALEZNOSCI, "
    "TERMIN_ZOBOWIAZAN = :TERMIN_ZOBOWIAZAN, RODO_DATA = :RODO_DATA, RODO_ZANONIMIZOWANY = :RODO_ZANONIMIZOWANY, "
    "RODZAJ_TRANSAKCJI_HANDLOWEJ = :RODZAJ_TRANSAKCJI_HANDLOWEJ, GRUPA_VAT = :GRUPA_VAT, "
    "IDENTYFIKATOR_KSEF = :IDENTYFIKATOR_KSEF where ID_KONTRAHENTA = :ParID";
// clang-format on
const char* const TFKontrahent::InsertSql = TFKontrahent::UpdateSql;

namespace {

const QString kKontrahentPage1 = QStringLiteral("&1) Dane kontrahenta");
const QString kKontrahentNoCountry = QStringLiteral("[Wybierz]");

// A drop-down box that tells its owner before it first drops down.
class KontrahentMarkerBox : public QComboBox
{
public:
    using QComboBox::QComboBox;
    std::function<void()> BeforePopup;
    void showPopup() override
    {
        if (BeforePopup) BeforePopup();
        QComboBox::showPopup();
    }
};

template <class W> W* kontrahentControl(QWidget* parent, const char* name)
{
    auto* control = new W(parent);
    control->setObjectName(QString::fromLatin1(name));
    return control;
}

QLineEdit* kontrahentEdit(QWidget* parent, const char* name, int maxLength)
{
    auto* edit = kontrahentControl<QLineEdit>(parent, name);
    edit->setMaxLength(maxLength);
    return edit;
}

QCheckBox* kontrahentBox(QWidget* parent, const char* name, const QString& caption)
{
    auto* box = kontrahentControl<QCheckBox>(parent, name);
    box->setText(caption);
    return box;
}

QToolButton* kontrahentTool(QWidget* parent, const char* name, const QString& text, const QString& hint)
{
    auto* button = kontrahentControl<QToolButton>(parent, name);
    button->setText(text);
    button->setToolTip(hint);
    return button;
}

QPushButton* kontrahentButton(QWidget* parent, const char* name, const QString& caption)
{
    auto* button = kontrahentControl<QPushButton>(parent, name);
    button->setText(caption);
    return button;
}

QComboBox* kontrahentVoivodeships(QWidget* parent, const char* name)
{
    auto* box = kontrahentControl<QComboBox>(parent, name);
    box->addItem(QString());
    box->addItems(TFKontrahent::Wojewodztwa());
    return box;
}

QDateEdit* kontrahentDate(QWidget* parent, const char* name)
{
    auto* date = kontrahentControl<QDateEdit>(parent, name);
    date->setCalendarPopup(true);
    date->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    return date;
}

// A look-up of the form: a failure is logged and reads as no value, so the form goes on.
QVariant kontrahentLookup(TADOConnection& connection, const QString& sql, const QVariantMap& params,
                          const QString& what)
{
    try {
        return connection.Scalar(sql, params);
    } catch (const Exception& e) {
        THandleException::SaveToEventLog(e, QStringLiteral("Kontrahent: ") + what);
        return {};
    }
}

// The Clarion day of the GDPR date, 0 for none (the date box at its minimum).
// A payment-term box: unticked, the term is -1 (not settled) and its edit hidden; ticked with no
// term, the term becomes 0.
void kontrahentTermBox(const QCheckBox* box, QSpinBox* term, QLabel* untracked)
{
    if (!box->isChecked())
        term->setValue(-1);
    else if (term->value() == -1)
        term->setValue(0);
    term->setVisible(box->isChecked());
    untracked->setVisible(!box->isChecked());
}

QString kontrahentOneLine(QString text)
{
    text.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    text.replace(u'\n', u' ');
    text.replace(u'\r', u' ');
    return text;
}

} // namespace

const QStringList& TFKontrahent::Wojewodztwa()
{
    return TFCKontrahentWojewodztwo::Names();
}

QString AdresWWWZeSchematem(const QString& address)
{
    const QString trimmed = address.trimmed();
    if (trimmed.isEmpty()) return {};
    const qsizetype colon = trimmed.indexOf(QStringLiteral("://"));
    if (colon > 0) return trimmed;
    return QStringLiteral("https://") + trimmed;
}

bool OtworzAdresWWW(const QString& address)
{
    const QString full = AdresWWWZeSchematem(address);
    if (full.isEmpty()) return false;
    const QUrl url(full, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || (scheme != u"http" && scheme != u"https") || url.host().isEmpty()) {
        MsgBoxAlert(QStringLiteral("Adres WWW \"") + address.trimmed() +
                    QStringLiteral("\" nie jest adresem strony internetowej (http lub https)."));
        return false;
    }
    return OpenUrl(url);
}

TFKontrahent::TFKontrahent(QWidget* owner) : TFFormatkaEdit(owner)
{
    setObjectName(QStringLiteral("FKontrahent"));
    setWindowTitle(QStringLiteral("Edycja danych kontrahenta"));
    LabelName->setText(QStringLiteral("Kontrahent"));
    SetSizeable(true);
    resize(760, 600);

    PageControl = kontrahentControl<QTabWidget>(Client, "PageControl");
    (new QVBoxLayout(Client))->addWidget(PageControl);
    const auto page = [this](QWidget*& member, const char* name, const QString& caption) {
        member = kontrahentControl<QWidget>(PageControl, name);
        PageControl->addTab(member, caption);
    };
    page(TabDane, "TabDane", kKontrahentPage1);
    page(TabKonta, "TabKonta", QStringLiteral("&2) Konta"));
    page(TabInne, "TabInne", QStringLiteral("&3) Inne"));
    page(TabKontakty, "TabKontakty", QStringLiteral("&4) Kontakty"));
    page(TabJednostki, "TabJednostki", QStringLiteral("&5) Jednostki podrzędne i nadrzędna"));
    page(TabPowiazanie, "TabPowiazanie", QStringLiteral("&6) Powiązanie z aktualną firmą"));
    page(TabHistoria, "TabHistoria", QStringLiteral("&7) Historia operacji"));
    page(TabRODO, "TabRODO", QStringLiteral("&8) RODO"));

    // ---- 1) names, identifiers, flags, addresses, terms, KSeF identifier
    ENazwaKrotka = kontrahentEdit(TabDane, "ENazwaKrotka", 50);
    ENazwaPelna = kontrahentControl<QPlainTextEdit>(TabDane, "ENazwaPelna");
    ENazwaPelna->setMaximumHeight(48);
    // Tab goes on to the next field, as in every edit of the form, instead of typing a tab
    // character into the name.
    ENazwaPelna->setTabChangesFocus(true);
    ENip = kontrahentEdit(TabDane, "ENip", 30);
    EPESEL = kontrahentEdit(TabDane, "EPESEL", 30);
    ERegon = kontrahentEdit(TabDane, "ERegon", 14);
    EEORI = kontrahentEdit(TabDane, "EEORI", 20);
    CPlatnikVAT = kontrahentBox(TabDane, "CPlatnikVAT", QStringLiteral("Podlega ewidencji NIP"));
    cbKP_PlatnikVAT = kontrahentBox(TabDane, "cbKP_PlatnikVAT", QStringLiteral("Czynny podatnik VAT"));
    COdbiorca = kontrahentBox(TabDane, "COdbiorca", QStringLiteral("Odbiorca"));
    CDostawca = kontrahentBox(TabDane, "CDostawca", QStringLiteral("Dostawca"));
    CIncydentalny = kontrahentBox(TabDane, "CIncydentalny", QStringLiteral("Incydentalny"));
    cbDostepnyWB2B =
        kontrahentBox(TabDane, "cbDostepnyWB2B", QStringLiteral("Kontrahent dostępny jest w systemie B2B"));
    cbDostepnyWB2B->setEnabled(false);
    auto* markers = new KontrahentMarkerBox(TabDane);
    markers->setObjectName(QStringLiteral("EWyroznik"));
    markers->setEditable(true);
    markers->lineEdit()->setMaxLength(50);
    markers->BeforePopup = [this] { EWyroznikDropDown(); };
    EWyroznik = markers;

    GroupUE = kontrahentControl<QGroupBox>(TabDane, "GroupUE");
    GroupUE->setTitle(QStringLiteral(" Kotrahent UE "));
    CKontrahent_UE = kontrahentBox(TabDane, "CKontrahent_UE", QStringLiteral("Kontrahent UE"));
    LSymKraju = new QLabel(QStringLiteral("Kod kraju"), GroupUE);
    LSymKraju->setObjectName(QStringLiteral("LSymKraju"));
    ESymKraju = kontrahentEdit(GroupUE, "ESymKraju", 3);
    ESymKraju->setEnabled(false);
    lbDataWeryfikacjiUE = kontrahentControl<QLabel>(GroupUE, "lbDataWeryfikacjiUE");
    auto* ueLayout = new QHBoxLayout(GroupUE);
    ueLayout->addWidget(LSymKraju);
    ueLayout->addWidget(ESymKraju);
    ueLayout->addWidget(new QLabel(QStringLiteral("Data sprawdzenia statusu kontrahetna:"), GroupUE));
    ueLayout->addWidget(lbDataWeryfikacjiUE, 1);

    PageAdresy = kontrahentControl<QTabWidget>(TabDane, "PageAdresy");
    auto* adres = kontrahentControl<QWidget>(PageAdresy, "TabAdres");
    auto* adresKor = kontrahentControl<QWidget>(PageAdresy, "TabAdresKor");
    PageAdresy->addTab(adres, QStringLiteral("Adres"));
    PageAdresy->addTab(adresKor, QStringLiteral("Adres do korespondencji"));
    const QString chooseHint = QStringLiteral("Wciśnij spację żeby wybrać");
    EKraj = kontrahentControl<QLabel>(adres, "EKraj");
    EKraj->setFrameShape(QFrame::StyledPanel);
    BKraj = kontrahentTool(adres, "BKraj", QStringLiteral("..."), chooseHint);
    EKodPocztowy = kontrahentEdit(adres, "EKodPocztowy", 10);
    EMiasto = kontrahentEdit(adres, "EMiasto", 30);
    EUlicaLokal = kontrahentEdit(adres, "EUlicaLokal", 50);
    EWojewodztwo = kontrahentVoivodeships(adres, "EWojewodztwo");
    ETelefonFirmowy = kontrahentEdit(adres, "ETelefonFirmowy", 13);
    EAdresWWW = kontrahentEdit(adres, "EAdresWWW", 30);
    BWWW = kontrahentTool(adres, "BWWW", QStringLiteral("WWW"), QStringLiteral("Otwórz stronę WWW"));
    EEMail = kontrahentEdit(adres, "EEMail", 30);
    BEmail = kontrahentTool(adres, "BEmail", QStringLiteral("@"),
                            QStringLiteral("Wyślij wiadomość pocztą elektroniczną"));
    auto* adresLayout = new QGridLayout(adres);
    const auto row = [](QGridLayout* grid, int r, const QString& label, QWidget* field, QWidget* button = nullptr) {
        grid->addWidget(new QLabel(label, grid->parentWidget()), r, 0);
        grid->addWidget(field, r, 1);
        if (button) grid->addWidget(button, r, 2);
    };
    row(adresLayout, 0, QStringLiteral("Kraj"), EKraj, BKraj);
    row(adresLayout, 1, QStringLiteral("Kod pocztowy"), EKodPocztowy);
    row(adresLayout, 2, QStringLiteral("Miejscowość"), EMiasto);
    row(adresLayout, 3, QStringLiteral("Ulica, lokal"), EUlicaLokal);
    row(adresLayout, 4, QStringLiteral("Województwo"), EWojewodztwo);
    row(adresLayout, 5, QStringLiteral("Telefon firmowy"), ETelefonFirmowy);
    row(adresLayout, 6, QStringLiteral("Adres WWW"), EAdresWWW, BWWW);
    row(adresLayout, 7, QStringLiteral("Adres E-mail"), EEMail, BEmail);

    EKraj_Kor = kontrahentControl<QLabel>(adresKor, "EKraj_Kor");
    EKraj_Kor->setFrameShape(QFrame::StyledPanel);
    BKraj_Kor = kontrahentTool(adresKor, "BKraj_Kor", QStringLiteral("..."), chooseHint);
    EKodPocztowy_Kor = kontrahentEdit(adresKor, "EKodPocztowy_Kor", 10);
    EMiasto_Kor = kontrahentEdit(adresKor, "EMiasto_Kor", 30);
    EUlicaLokal_Kor = kontrahentEdit(adresKor, "EUlicaLokal_Kor", 50);
    EWojewodztwo_Kor = kontrahentVoivodeships(adresKor, "EWojewodztwo_Kor");
    BKopiuj = kontrahentButton(adresKor, "BKopiuj", QStringLiteral("Kopiuj dane z adresu"));
    auto* korLayout = new QGridLayout(adresKor);
    row(korLayout, 0, QStringLiteral("Kraj"), EKraj_Kor, BKraj_Kor);
    row(korLayout, 1, QStringLiteral("Kod pocztowy"), EKodPocztowy_Kor);
    row(korLayout, 2, QStringLiteral("Miejscowość"), EMiasto_Kor);
    row(korLayout, 3, QStringLiteral("Ulica, lokal"), EUlicaLokal_Kor);
    row(korLayout, 4, QStringLiteral("Województwo"), EWojewodztwo_Kor);
    korLayout->addWidget(BKopiuj, 5, 1);

    GroupTerminy = kontrahentControl<QGroupBox>(TabDane, "GroupTerminy");
    GroupTerminy->setTitle(QStringLiteral(" Terminy płatności (w dniach) "));
    cbTerminNaleznosci = kontrahentBox(GroupTerminy, "cbTerminNaleznosci", QStringLiteral("należności"));
    ETerminNaleznosci = kontrahentControl<QSpinBox>(GroupTerminy, "ETerminNaleznosci");
    cbTerminZobowiazan = kontrahentBox(GroupTerminy, "cbTerminZobowiazan", QStringLiteral("zobowiązań"));
    ETerminZobowiazan = kontrahentControl<QSpinBox>(GroupTerminy, "ETerminZobowiazan");
    for (QSpinBox* term : {ETerminNaleznosci, ETerminZobowiazan})
        term->setRange(-1, 9999);
    stNieRozliczaneNaleznosci = kontrahentControl<QLabel>(GroupTerminy, "stNieRozliczaneNaleznosci");
    stNieRozliczaneZobowiazan = kontrahentControl<QLabel>(GroupTerminy, "stNieRozliczaneZobowiazan");
    for (QLabel* untracked : {stNieRozliczaneNaleznosci, stNieRozliczaneZobowiazan}) {
        untracked->setText(QStringLiteral("nie podlegają rozliczaniu"));
        untracked->hide();
    }
    auto* terms = new QHBoxLayout(GroupTerminy);
    terms->addWidget(cbTerminNaleznosci);
    terms->addWidget(ETerminNaleznosci);
    terms->addWidget(stNieRozliczaneNaleznosci);
    terms->addWidget(cbTerminZobowiazan);
    terms->addWidget(ETerminZobowiazan);
    terms->addWidget(stNieRozliczaneZobowiazan);

    EKSeFNIP = kontrahentEdit(TabDane, "EKSeFNIP", 10);
    EKSeFNr = kontrahentEdit(TabDane, "EKSeFNr", 5);

    // The first page is taller than a laptop's screen.
    auto* daneView = new TPageView(TabDane, QStringLiteral("TabDane"));
    TabDaneContent = daneView->Content();
    auto* dane = new QGridLayout(TabDaneContent);
    int r = 0;
    row(dane, r++, QStringLiteral("Nazwa krótka"), ENazwaKrotka);
    row(dane, r++, QStringLiteral("Nazwa pełna"), ENazwaPelna);
    row(dane, r++, QStringLiteral("NIP"), ENip, CPlatnikVAT);
    row(dane, r++, QStringLiteral("PESEL"), EPESEL, cbKP_PlatnikVAT);
    row(dane, r++, QStringLiteral("Regon"), ERegon, COdbiorca);
    row(dane, r++, QStringLiteral("Numer EORI"), EEORI, CDostawca);
    row(dane, r++, QStringLiteral("Wyróżnik"), EWyroznik, CIncydentalny);
    auto* ksef = new QHBoxLayout;
    ksef->addWidget(EKSeFNIP);
    ksef->addWidget(new QLabel(QStringLiteral("-"), TabDane));
    ksef->addWidget(EKSeFNr);
    dane->addWidget(new QLabel(QStringLiteral("Identyfikator KSeF"), TabDane), r, 0);
    dane->addLayout(ksef, r++, 1);
    // Tab takes the identifier where it stands, after the marker, not after the addresses.
    QWidget::setTabOrder(EWyroznik, EKSeFNIP);
    QWidget::setTabOrder(EKSeFNIP, EKSeFNr);
    dane->addWidget(CKontrahent_UE, r, 0);
    dane->addWidget(GroupUE, r++, 1, 1, 2);
    dane->addWidget(PageAdresy, r++, 0, 1, 3);
    dane->addWidget(GroupTerminy, r, 0, 1, 2);
    dane->addWidget(cbDostepnyWB2B, r++, 2);
    new TKontrahentWPVAT(*this, dane);
    cbWprowadzZmiany = kontrahentBox(TabDane, "cbWprowadzZmiany",
                                     QStringLiteral("Wprowadź zmiany danych tego kontrahenta w innych firmach"));
    BWprowadzZmiany =
        kontrahentButton(TabDane, "BWprowadzZmiany", QStringLiteral("Konfiguracja zmian danych kontrahenta"));
    dane->addWidget(cbWprowadzZmiany, r, 0, 1, 2);
    dane->addWidget(BWprowadzZmiany, r++, 2);
    Propagacja = new TKontrahentPropagacja(this, cbWprowadzZmiany, BWprowadzZmiany);
    connect(cbWprowadzZmiany, &QCheckBox::clicked, this,
            [this] { RunHandler([this] { Propagacja->cbWprowadzZmianyClick(); }); });
    connect(BWprowadzZmiany, &QPushButton::clicked, this,
            [this] { RunHandler([this] { Propagacja->BWprowadzZmianyClick(); }); });

    // ---- 2) bank accounts: written on the form's command, the default one stored on save
    frRachunki = new TRachunekFr(TabKonta);
    frRachunki->setObjectName(QStringLiteral("frRachunki"));
    (new QVBoxLayout(TabKonta))->addWidget(frRachunki);
    connect(ENip, &QLineEdit::textChanged, frRachunki, [this](const QString& nip) { frRachunki->IDPodmiotu.SetID(nip); });
    connect(ENazwaKrotka, &QLineEdit::textChanged, frRachunki,
            [this](const QString& name) { frRachunki->NazwaPodmiotu = name; });

    // ---- 3) remarks, default event, VAT group, KSeF participation, transaction codes
    EUwagi = kontrahentControl<QPlainTextEdit>(TabInne, "EUwagi");
    EUwagi->setTabChangesFocus(true);
    GroupZdarzenie = kontrahentControl<QGroupBox>(TabInne, "GroupZdarzenie");
    GroupZdarzenie->setTitle(QStringLiteral(" Domyślne Zdarzenie Gospodarcze "));
    EZdarzenie = kontrahentEdit(GroupZdarzenie, "EZdarzenie", 200);
    EKolumna = kontrahentEdit(GroupZdarzenie, "EKolumna", 30);
    EZdarzenie->setReadOnly(true);
    EKolumna->setReadOnly(true);
    BZdarzenie = kontrahentTool(GroupZdarzenie, "BZdarzenie", QStringLiteral("..."), QString());
    BWyczysc = kontrahentTool(GroupZdarzenie, "BWyczysc", QStringLiteral("X"), QString());
    auto* event = new QGridLayout(GroupZdarzenie);
    row(event, 0, QStringLiteral("Treść"), EZdarzenie, BZdarzenie);
    row(event, 1, QStringLiteral("Kolumna"), EKolumna, BWyczysc);
    CheckBoxGrupaVAT = kontrahentBox(TabInne, "CheckBoxGrupaVAT",
                                     QStringLiteral("Kontrahent będący podatnikiem podatku VAT jako grupa VAT"));
    cbKSeFWysylka = kontrahentBox(TabInne, "cbKSeFWysylka", QStringLiteral("Kontrahent wysyła dokumenty do KSeF"));
    dtKSeFWysylka = kontrahentDate(TabInne, "dtKSeFWysylka");
    cbKSeFOdbior = kontrahentBox(TabInne, "cbKSeFOdbior", QStringLiteral("Kontrahent odbiera dokumenty z KSeF"));
    dtKSeFOdbior = kontrahentDate(TabInne, "dtKSeFOdbior");
    UstalRodzTransHandl = new TFUstalRodzTransHandl(TabInne);
    UstalRodzTransHandl->UstawTrybKontrahenta(true);
    auto* inne = new QGridLayout(TabInne);
    inne->addWidget(new QLabel(QStringLiteral("Uwagi"), TabInne), 0, 0);
    inne->addWidget(EUwagi, 0, 1, 1, 2);
    inne->addWidget(GroupZdarzenie, 1, 0, 1, 3);
    inne->addWidget(cbKSeFWysylka, 2, 0, 1, 2);
    inne->addWidget(dtKSeFWysylka, 2, 2);
    inne->addWidget(cbKSeFOdbior, 3, 0, 1, 2);
    inne->addWidget(dtKSeFOdbior, 3, 2);
    inne->addWidget(CheckBoxGrupaVAT, 4, 0, 1, 3);
    inne->addWidget(UstalRodzTransHandl, 5, 0, 1, 3);
    connect(cbKSeFWysylka, &QCheckBox::toggled, dtKSeFWysylka, &QWidget::setEnabled);
    connect(cbKSeFOdbior, &QCheckBox::toggled, dtKSeFOdbior, &QWidget::setEnabled);

    // ---- 4) contacts
    Kontakty = new TFrBrowser(TabKontakty, false);
    Kontakty->setObjectName(QStringLiteral("Kontakty"));
    Kontakty->Kind = ContactKind;
    Kontakty->TransactionFlag = true;
    Kontakty->BrowseDataSet->SqlSource =
        QStringLiteral("select id_kontaktu, nazwisko, imie, stanowisko, tel, e_mail, domyslny from KONTAKT");
    Kontakty->BrowseDataSet->SqlOrder = QStringLiteral("nazwisko");
    Kontakty->BrowseDataSet->SqlMainID = QStringLiteral("id_kontaktu");
    Kontakty->DBGrid->AddCol(QStringLiteral("nazwisko"), QStringLiteral("Nazwisko"), 85);
    Kontakty->DBGrid->AddCol(QStringLiteral("imie"), QStringLiteral("Imię"), 60);
    Kontakty->DBGrid->AddCol(QStringLiteral("stanowisko"), QStringLiteral("Stanowisko"), 60);
    Kontakty->DBGrid->AddCol(QStringLiteral("tel"), QStringLiteral("Telefon"), 60);
    Kontakty->DBGrid->AddCol(QStringLiteral("e_mail"), QStringLiteral("E-mail"), 60);
    Kontakty->DBGrid->AddCol(QStringLiteral("domyslny"), QStringLiteral("Domyślny"), 30);
    BDomyslny = kontrahentButton(Kontakty->PanelDn, "BDomyslny", QStringLiteral("Ustaw jako domyślny"));
    if (auto* grid = qobject_cast<QGridLayout*>(Kontakty->PanelDn->layout())) {
        grid->addWidget(new QLabel(QStringLiteral("Ctrl+D"), Kontakty->PanelDn), 0, 5);
        grid->addWidget(BDomyslny, 1, 5);
    }
    (new QVBoxLayout(TabKontakty))->addWidget(Kontakty);
    connect(Kontakty->BInsert, &QPushButton::clicked, this, [this] { RunHandler([this] { BInsertClick(); }); });
    connect(Kontakty->BUpdate, &QPushButton::clicked, this, [this] { RunHandler([this] { BUpdateClick(); }); });
    connect(Kontakty->BDel, &QPushButton::clicked, this, [this] { RunHandler([this] { BDelClick(); }); });
    connect(BDomyslny, &QPushButton::clicked, this, [this] { RunHandler([this] { BDomyslnyClick(); }); });
    disconnect(Kontakty->DBGrid, &QAbstractItemView::doubleClicked, Kontakty, nullptr);
    connect(Kontakty->DBGrid, &QAbstractItemView::doubleClicked, this, [this] {
        if (Kontakty->BUpdate->isEnabled()) RunHandler([this] { BUpdateClick(); });
    });
    connect(Kontakty->DBGrid, &TWFDBGrid::HaveRows, this, [this] { refreshKontaktyButtons(); });
    connect(Kontakty->DBGrid, &TWFDBGrid::DontHaveRows, this, [this] { refreshKontaktyButtons(); });
    BDomyslny->setEnabled(false);

    // ---- 6) cash-basis links, listed
    Powiazania = new TFrBrowser(TabPowiazanie, false);
    Powiazania->setObjectName(QStringLiteral("Powiazania"));
    Powiazania->BrowseDataSet->SqlSource =
        QStringLiteral("select ID, OdDnia, Powiazany from KP_PIT_KASOWY_POWIAZANIA");
    Powiazania->BrowseDataSet->SqlOrder = QStringLiteral("OdDnia");
    Powiazania->BrowseDataSet->SqlMainID = QStringLiteral("ID");
    Powiazania->DBGrid->AddCol(QStringLiteral("OdDnia"), QStringLiteral("Od dnia"), 90);
    Powiazania->DBGrid->AddCol(QStringLiteral("Powiazany"), QStringLiteral("Powiązany"), 70,
                               dormo::db::ColumnKind::Boolean);
    Powiazania->PanelDn->hide();
    (new QVBoxLayout(TabPowiazanie))->addWidget(Powiazania);

    // ---- 7) history of operations
    auto* historia = new QVBoxLayout(TabHistoria);
    auto* historiaInfo = kontrahentControl<QLabel>(TabHistoria, "LHistoria");
    historiaInfo->setText(QStringLiteral("Historia operacji na danych kontrahenta"));
    historia->addWidget(historiaInfo, 1, Qt::AlignTop);

    // ---- 5) to 7): superior and subordinate units, cash-basis links, history
    Zakladki = new TKontrahentZakladki(*this);
    FrJednostkaNadrzedna = Zakladki->FrJednostkaNadrzedna;

    // ---- 8) GDPR
    frRODO_Zgody = new TfrRODO_Zgody(TabRODO);
    (new QVBoxLayout(TabRODO))->addWidget(frRODO_Zgody);
    dtRODOData = frRODO_Zgody->dtDataRodo;
    cbRODOZanonimizowany = frRODO_Zgody->cbZanonimizowany;
    btDodajZgode = frRODO_Zgody->btDodajZgode;

    // Handlers.
    connect(ENazwaKrotka, &QLineEdit::textChanged, this, &TFKontrahent::ENazwaKrotkaChange);
    connect(ENazwaKrotka, &QLineEdit::editingFinished, this, &TFKontrahent::ENazwaKrotkaExit);
    connect(BKraj, &QToolButton::clicked, this, [this] { RunHandler([this] { BKrajClick(false); }); });
    connect(BKraj_Kor, &QToolButton::clicked, this, [this] { RunHandler([this] { BKrajClick(true); }); });
    connect(BWWW, &QToolButton::clicked, this, [this] { RunHandler([this] { BWWWClick(); }); });
    connect(BEmail, &QToolButton::clicked, this, [this] { RunHandler([this] { BEmailClick(); }); });
    connect(BKopiuj, &QPushButton::clicked, this, [this] { RunHandler([this] { BKopiujClick(); }); });
    connect(CKontrahent_UE, &QCheckBox::clicked, this, &TFKontrahent::CKontrahent_UEClick);
    // An active VAT payer is subject to NIP registration.
    connect(cbKP_PlatnikVAT, &QCheckBox::clicked, this, [this](bool on) {
        if (on) CPlatnikVAT->setChecked(true);
    });
    connect(BZdarzenie, &QToolButton::clicked, this, [this] { RunHandler([this] { BZdarzenieClick(); }); });
    connect(BWyczysc, &QToolButton::clicked, this, [this] { RunHandler([this] { BWyczyscClick(); }); });
    connect(cbTerminNaleznosci, &QCheckBox::clicked, this, &TFKontrahent::cbTerminNaleznosciClick);
    connect(cbTerminZobowiazan, &QCheckBox::clicked, this, &TFKontrahent::cbTerminZobowiazanClick);
    connect(PageControl, &QTabWidget::currentChanged, this, [this](int index) {
        if (PageControl->widget(index) == TabKontakty) RunHandler([this] { TabKontaktyShow(); });
        if (PageControl->widget(index) == TabPowiazanie) RunHandler([this] { Powiazania->Refresh(); });
    });
    for (QLineEdit* street : {EUlicaLokal, EUlicaLokal_Kor})
        street->installEventFilter(this);
    const auto hint = [this] { RunHandler([this] { EKodPocztowyChange(); }); };
    for (QLineEdit* part : {EMiasto, EKodPocztowy})
        connect(part, &QLineEdit::textChanged, this, hint);
    connect(EWojewodztwo, &QComboBox::currentTextChanged, this, hint);
    const auto hintKor = [this] { RunHandler([this] { EKodPocztowy_KorChange(); }); };
    for (QLineEdit* part : {EMiasto_Kor, EKodPocztowy_Kor})
        connect(part, &QLineEdit::textChanged, this, hintKor);
    connect(EWojewodztwo_Kor, &QComboBox::activated, this, hintKor);
    auto* defaultShortcut = new QAction(this);
    defaultShortcut->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_D));
    addAction(defaultShortcut);
    connect(defaultShortcut, &QAction::triggered, this, [this] {
        if (PageControl->currentWidget() == TabKontakty && BDomyslny->isEnabled()) BDomyslny->click();
    });

    FitHeightToScreen(*this);

    InsertCommand->SetCommandText(QString::fromLatin1(InsertSql));
    UpdateCommand->SetCommandText(QString::fromLatin1(UpdateSql));
    // The checks of the contractor's tax identity against the public registers.
    RunRegisteredWindow(QStringLiteral("TFKontrahent::TozsamoscPodatkowa"), this);
}

TFKontrahent::~TFKontrahent() = default;

void TFKontrahent::PrepareForm(bool prepare)
{
    SymKraju = QStringLiteral("PL");
    SymKrajuKor = QStringLiteral("PL");
    EKraj->setText(QStringLiteral("Polska"));
    EKraj_Kor->setText(kKontrahentNoCountry);
    NowyDodawany = false;
    m_placeholder = 0;
    if (Mode == 1)
        prepareAdd(prepare);
    else
        prepareEdit();
    prepareCommon();
}

void TFKontrahent::prepareAdd(bool prefill)
{
    NowyDodawany = true;
    m_loadedAccount = 0;
    const int id = InsertPlaceholderRecord(TargetCommand, ContractorKind);
    m_placeholder = id;
    SetObjectID(id);
    setWindowTitle(QStringLiteral("Dodawanie nowego kontrahenta"));
    // The register fetch the picker asks for runs when the form is shown; the request is used up
    // by this add either way.
    if (WymianaKontrahenta.PobierzZGUS)
        RunRegisteredWindow(QStringLiteral("TFKontrahent::PobierzZGUSPrzyPokazaniu"), this);
    WymianaKontrahenta.PobierzZGUS = false;
    if (prefill) {
        ENazwaKrotka->setText(WymianaKontrahenta.Nazwa.left(50));
        ENazwaPelna->setPlainText(WymianaKontrahenta.NazwaPelna);
        ENip->setText(WymianaKontrahenta.Nip);
    } else {
        ENazwaKrotka->clear();
        ENazwaPelna->clear();
        ENip->clear();
    }
    EMiasto->clear();
    EKodPocztowy->clear();
    EUwagi->clear();
    EUlicaLokal->setText(QStringLiteral("ul. "));
    IdZdarzenia = 0;
    EWojewodztwo->setCurrentIndex(0);
    EWojewodztwo_Kor->setCurrentIndex(0);
    frRODO_Zgody->SetDataRodo(0);
    CheckBoxGrupaVAT->setChecked(false);
    cbKSeFWysylka->setChecked(false);
    cbKSeFOdbior->setChecked(false);
    dtKSeFWysylka->setDate(QDate::currentDate());
    dtKSeFOdbior->setDate(QDate::currentDate());
    ETerminNaleznosci->setValue(-1);
    ETerminZobowiazan->setValue(-1);
    cbTerminNaleznosci->setChecked(false);
    cbTerminZobowiazan->setChecked(false);
    JednostkaNadrzedna = 0;
    m_b2b = 0;
}

void TFKontrahent::prepareEdit()
{
    TADODataSet* row = RowData;
    const auto text = [row](const char* name) { return row->FieldByName(QString::fromLatin1(name))->AsString(); };
    const auto number = [row](const char* name) { return row->FieldByName(QString::fromLatin1(name))->AsInteger(); };
    SetObjectID(number("ID_KONTRAHENTA"));
    m_loadedAccount = number("ID_RACHUNKU");
    ENazwaKrotka->setText(text("NAZWA"));
    setWindowTitle(QStringLiteral("Edycja danych kontrahenta ") + ENazwaKrotka->text());
    ENazwaPelna->setPlainText(text("NAZWA_PELNA"));
    ENip->setText(text("NIP").trimmed());
    EEORI->setText(text("NR_EORI").trimmed());
    EPESEL->setText(text("PESEL").trimmed());
    EKodPocztowy->setText(text("KOD_POCZTOWY"));
    EUwagi->setPlainText(text("UWAGI").trimmed());
    EAdresWWW->setText(text("ADRES_WWW"));
    EEMail->setText(text("Adres_Email"));
    CPlatnikVAT->setChecked(number("PLATNIK_VAT") == 1);
    cbKP_PlatnikVAT->setChecked(number("KP_PLATNIK_VAT") == 1);
    COdbiorca->setChecked(number("ODBIORCA") == 1);
    CDostawca->setChecked(number("DOSTAWCA") == 1);
    ERegon->setText(text("REGON"));
    EWyroznik->setEditText(text("wyroznik"));
    CIncydentalny->setChecked(number("incydentalny") != 0);
    ETelefonFirmowy->setText(text("Telefon_firmowy"));
    m_b2b = number("DOSTEPNY_W_B2B");
    cbDostepnyWB2B->setChecked(m_b2b != 0);
    SymKraju = text("SYM_KRAJU").trimmed();
    EMiasto->setText(text("MIEJSCOWOSC"));
    EUlicaLokal->setText(text("ULICA_LOKAL"));
    EWojewodztwo->setCurrentText(text("Wojewodztwo"));
    CKontrahent_UE->setChecked(number("KontrahentUE") != 0);
    const auto verified = TDateTime::FromIsoText(text("KP_DataWeryfUE"));
    DataWeryfikacjiUE = verified ? verified->ToQDateTime() : QDateTime();
    JednostkaNadrzedna = number("ID_KONTRAHENTA_JST");
    ETerminNaleznosci->setValue(number("TERMIN_NALEZNOSCI"));
    ETerminZobowiazan->setValue(number("TERMIN_ZOBOWIAZAN"));
    const QString ksef = text("IDENTYFIKATOR_KSEF");
    EKSeFNIP->setText(ksef.left(10));
    EKSeFNr->setText(ksef.mid(11, 5));
    cbTerminZobowiazan->setChecked(ETerminZobowiazan->value() >= 0);
    cbTerminNaleznosci->setChecked(ETerminNaleznosci->value() >= 0);
    frRODO_Zgody->SetDataRodo(number("RODO_DATA"));
    cbRODOZanonimizowany->setChecked(number("RODO_ZANONIMIZOWANY") != 0);
    UstalRodzTransHandl->SetKody(text("RODZAJ_TRANSAKCJI_HANDLOWEJ"));
    // The codes a contractor may carry are those in force at the end of the accounting month.
    UstalRodzTransHandl->UstawTrybKontrahenta(true);
    const QDate month = MiesiacAktualny.Rok ? QDate(MiesiacAktualny.Rok, MiesiacAktualny.Miesiac, 1)
                                            : QDate::currentDate().addDays(1 - QDate::currentDate().day());
    UstalRodzTransHandl->Data = TDateTime(month.addMonths(1).addDays(-1));
    TADOConnection& connection = *Connection();
    if (SymKraju.isEmpty())
        EKraj->setText(QString());
    else
        setKrajPanel(EKraj, SymKraju, EKraj->text());
    SymKrajuKor = text("SYM_KRAJU_KOR").trimmed();
    EKodPocztowy_Kor->setText(text("KOD_POCZTOWY_KOR"));
    EMiasto_Kor->setText(text("MIEJSCOWOSC_KOR"));
    EUlicaLokal_Kor->setText(text("ULICA_LOKAL_KOR"));
    EWojewodztwo_Kor->setCurrentText(text("Wojewodztwo_Kor"));
    if (!SymKrajuKor.isEmpty()) setKrajPanel(EKraj_Kor, SymKrajuKor, EKraj_Kor->text());
    IdZdarzenia = number("kp_id_zdarzenia");
    CheckBoxGrupaVAT->setChecked(number("GRUPA_VAT") != 0);
    // KSeF participation in the current company.
    auto ksefRow = connection.Query(QStringLiteral("select WYSYLKA, DATA_OD_W, ODBIOR, DATA_OD_O from KSEF_KONTRAHENT "
                                                   "where ID_KONTRAHENTA = :id and ID_FIRMY = :firma"),
                                    {{QStringLiteral("id"), GetObjectID()}, {QStringLiteral("firma"), TAktualnaFirma::ID}});
    const bool hasKsef = ksefRow && !ksefRow->AtEnd();
    const auto ksefDate = [&](int column) {
        const int day = hasKsef ? ksefRow->Value(column).toInt() : 0;
        return day > 0 ? TDataCzas::ClarionDateToSQL(day).Date() : QDate::currentDate();
    };
    cbKSeFWysylka->setChecked(hasKsef && ksefRow->Value(0).toInt() == 1);
    dtKSeFWysylka->setDate(cbKSeFWysylka->isChecked() ? ksefDate(1) : QDate::currentDate());
    cbKSeFOdbior->setChecked(hasKsef && ksefRow->Value(2).toInt() == 1);
    dtKSeFOdbior->setDate(cbKSeFOdbior->isChecked() ? ksefDate(3) : QDate::currentDate());
}

void TFKontrahent::prepareCommon()
{
    LName->setText(ENazwaKrotka->text());
    frRachunki->Init(42, GetObjectID(), m_loadedAccount, TargetCommand, ENip->text(), ENazwaKrotka->text());
    frRODO_Zgody->Init(ContractorKind, GetObjectID(), TargetCommand);
    TKontrahentWPVAT::Of(*this)->WczytajStatus();
    // Contacts and cash-basis links read through the form's connection: they see the rows of its
    // transaction.
    for (TFrBrowser* list : {Kontakty, Powiazania}) {
        list->BrowseDataSet->SetConnection(Connection());
        list->BrowseDataSet->SqlMainFilter = QStringLiteral("id_kontrahenta = ") + QString::number(GetObjectID());
    }
    Kontakty->Command = TargetCommand;
    m_kontaktyShown = false;
    refreshKontaktyButtons();
    PageControl->setCurrentWidget(TabDane);
    ENazwaKrotka->setFocus();
    CKontrahent_UEClick();
    GroupZdarzenie->setVisible(TAktualnaFirma::IdRodzaju == 1);
    if (TAktualnaFirma::IdRodzaju == 1) WczytajZdarzenie();
    cbTerminZobowiazanClick();
    cbTerminNaleznosciClick();
    GroupTerminy->setEnabled(ProgramOptions::TerminZKontrahenta != 0);
    dtKSeFWysylka->setEnabled(cbKSeFWysylka->isChecked());
    dtKSeFOdbior->setEnabled(cbKSeFOdbior->isChecked());
    lbDataWeryfikacjiUE->setText(DataWeryfikacjiUE.isValid()
                                     ? DataWeryfikacjiUE.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"))
                                     : QStringLiteral("(brak danych)"));
    loadJednostkaNadrzedna();
    RunRegisteredWindow(QStringLiteral("TFKontrahent::OdswiezDostepnosc"), this);
}

void TFKontrahent::setKrajPanel(QLabel* panel, const QString& symbol, const QString& fallback)
{
    const QString name = KontrahentNazwaKraju(*Connection(), symbol);
    panel->setText(name.isEmpty() ? fallback : name);
}

void TFKontrahent::loadJednostkaNadrzedna()
{
    Zakladki->Prepare(JednostkaNadrzedna);
}

void TFKontrahent::BOKClick()
{
    // A refusal names the control and its page: the message is shown, the page brought forward,
    // the control focused and the form stays open.
    try {
        checkBeforeSave();
    } catch (const EQuenta& e) {
        e.Show();
        SetModalResult(mrNone);
    }
}

void TFKontrahent::checkBeforeSave()
{
    const QString nip = ENip->text();
    const bool nipRegistered = CPlatnikVAT->isChecked();
    const QString symbol = ESymKraju->text().trimmed();
    const bool poland = (symbol == u"PL" || symbol.isEmpty()) &&
                        (EKraj->text().toUpper() == u"POLSKA" || EKraj->text() == kKontrahentNoCountry);
    if (ENazwaKrotka->text().trimmed().isEmpty())
        throw EQuenta(ENazwaKrotka, TabDane, QStringLiteral("Proszę wpisać nazwę skróconą."));
    if (!EEMail->text().isEmpty() && !TWalidator::EMail::IsValid(EEMail->text())) {
        PageAdresy->setCurrentIndex(0);
        throw EQuenta(EEMail, TabDane, QStringLiteral("Niepoprawny adres e-mail!"));
    }
    Propagacja->SprawdzNazwyWFirmach();
    if (ENazwaPelna->toPlainText().trimmed().isEmpty())
        throw EQuenta(ENazwaPelna, TabDane, QStringLiteral("Proszę wpisać nazwę pełną!"));
    if (nipRegistered && nip.isEmpty()) throw EQuenta(ENip, TabDane, QStringLiteral("Proszę wpisać numer NIP!"));
    if (nipRegistered && !nip.isEmpty() && poland && !TWalidator::NIP::IsValid(nip))
        throw EQuenta(ENip, TabDane, QStringLiteral("Numer NIP jest niepoprawny!"));
    if (!EPESEL->text().isEmpty() && !TWalidator::PESEL::IsValid(EPESEL->text()))
        throw EQuenta(EPESEL, TabDane, QStringLiteral("Numer PESEL jest niepoprawny!"));
    if (!ERegon->text().isEmpty() && !TWalidator::REGON::IsValid(ERegon->text()))
        throw EQuenta(ERegon, TabDane, QStringLiteral("Numer REGON jest niepoprawny!"));
    if (!COdbiorca->isChecked() && !CDostawca->isChecked())
        throw EQuenta(COdbiorca, TabDane, QStringLiteral("Kontrahent musi być odbiorcą lub dostawcą!"));
    if ((!EKSeFNIP->text().isEmpty() || !EKSeFNr->text().isEmpty()) &&
        (EKSeFNIP->text().size() < 10 || EKSeFNr->text().size() < 5))
        throw EQuenta(EKSeFNIP, TabDane,
                      QStringLiteral("Identyfikator KSeF musi mieć postać XXXXXXXXXX-YYYYY.\r\nUzupełnij brakujące "
                                     "znaki lub usuń wszystkie istniejące."));
    if (!nip.isEmpty()) {
        const QVariant duplicate = kontrahentLookup(
            *Connection(),
            QStringLiteral("select 1 from KONTRAHENT where NIPL = :nipl and ID_FIRMY = :firma and ID_KONTRAHENTA <> :id"),
            {{QStringLiteral("nipl"), KontrahentNipL(nip)},
             {QStringLiteral("firma"), TAktualnaFirma::ID},
             {QStringLiteral("id"), GetObjectID()}},
            QStringLiteral("kontrola NIP"));
        if (!duplicate.isNull() &&
            !MsgBoxYesNo(QStringLiteral("Kontrahent o takim numerze NIP już istnieje!     \r\nCzy zapisać dane "
                                        "kontrahenta?    ")))
            throw EQuenta(QString());
    }
    JednostkaNadrzedna = FrJednostkaNadrzedna->GetPartyId();
    if (JednostkaNadrzedna != 0) {
        if (JednostkaNadrzedna == GetObjectID())
            throw EQuenta(FrJednostkaNadrzedna->BKontrahent, TabJednostki,
                          QStringLiteral("Kontrahent nie może być sam dla siebie jednostką nadrzędną."));
        const QVariant subordinate = kontrahentLookup(
            *Connection(),
            QStringLiteral("select 1 from KONTRAHENT where ID_KONTRAHENTA = :jst and ID_KONTRAHENTA_JST = :id"),
            {{QStringLiteral("jst"), JednostkaNadrzedna}, {QStringLiteral("id"), GetObjectID()}},
            QStringLiteral("jednostka nadrzędna"));
        if (!subordinate.isNull())
            throw EQuenta(FrJednostkaNadrzedna->BKontrahent, TabJednostki,
                          QStringLiteral("Wybrany kontrahent (jednostka nadrzędna) jest na liście jednostek "
                                         "podrzędnych."));
    }
    if (nipRegistered && !TWalidator::NIP::IsValid(nip) && EKraj->text().toLower() == u"polska" &&
        !MsgBoxYesNo(QStringLiteral("Numer NIP jest niepoprawny. Czy zapisać ?"))) {
        PageControl->setCurrentWidget(TabDane);
        ENip->setFocus();
        SetModalResult(mrNone);
    }
}

void TFKontrahent::ApplyChanges(TParameters* parameters)
{
    const auto set = [parameters](const char* name, const QVariant& value) {
        parameters->ParamByName(QString::fromLatin1(name))->Value = value;
    };
    const auto flag = [](const QCheckBox* box) { return box->isChecked() ? 1 : 0; };
    const int id = GetObjectID();
    const QString nip = ENip->text();
    set("ParID", id);
    // Names are stored as typed: the statement binds them.
    set("parNazwa", ENazwaKrotka->text().left(50));
    set("parNazwa_Pelna", kontrahentOneLine(ENazwaPelna->toPlainText()).left(200));
    set("parNip", nip);
    set("parNR_EORI", EEORI->text());
    set("parPESEL", EPESEL->text());
    set("kp_id_zdarzenia", IdZdarzenia);
    set("parSym_Kraju", SymKraju);
    set("parKod_Pocztowy", EKodPocztowy->text());
    set("parMiejscowosc", EMiasto->text());
    set("parUlica_Lokal", EUlicaLokal->text());
    set("Wojewodztwo", EWojewodztwo->currentText());
    set("KontrahentUE", flag(CKontrahent_UE));
    set("Incydentalny", flag(CIncydentalny));
    set("Wyroznik", EWyroznik->currentText());
    set("parTelefon_Firmowy", ETelefonFirmowy->text());
    set("parSym_Kraju_Kor", SymKrajuKor);
    set("parKod_Pocztowy_Kor", EKodPocztowy_Kor->text());
    set("parMiejscowosc_Kor", EMiasto_Kor->text());
    set("parUlica_Lokal_Kor", EUlicaLokal_Kor->text());
    set("Wojewodztwo_Kor", EWojewodztwo_Kor->currentText());
    set("parAdres_WWW", EAdresWWW->text());
    set("parAdres_Email", EEMail->text());
    set("parPlatnik_VAT", flag(CPlatnikVAT));
    set("parVAT_CZYNNY", flag(CPlatnikVAT));
    set("parKP_Platnik_VAT", flag(cbKP_PlatnikVAT));
    set("parOdbiorca", flag(COdbiorca));
    set("parDostawca", flag(CDostawca));
    set("DOSTEPNY_W_B2B", m_b2b);
    set("parRegon", ERegon->text());
    set("KP_DataWeryfUE", DataWeryfikacjiUE.isValid() ? QVariant(TDateTime(DataWeryfikacjiUE).ToIsoText()) : QVariant());
    const QString remarks = EUwagi->toPlainText();
    set("parUwagi", remarks.isEmpty() ? QVariant() : QVariant(remarks));
    set("parID_Rachunku", frRachunki->IDRachunkuDomyslnego > 0 ? QVariant(frRachunki->IDRachunkuDomyslnego) : QVariant());
    set("parNIPL", KontrahentNipL(nip));
    set("ID_KONTRAHENTA_JST", FrJednostkaNadrzedna->GetPartyId());
    set("TERMIN_NALEZNOSCI", ETerminNaleznosci->value());
    set("TERMIN_ZOBOWIAZAN", ETerminZobowiazan->value());
    set("RODO_DATA", frRODO_Zgody->DataRodo());
    set("RODO_ZANONIMIZOWANY", flag(cbRODOZanonimizowany));
    set("RODZAJ_TRANSAKCJI_HANDLOWEJ", UstalRodzTransHandl->GetKody());
    set("GRUPA_VAT", flag(CheckBoxGrupaVAT));
    set("IDENTYFIKATOR_KSEF", EKSeFNIP->text().isEmpty() && EKSeFNr->text().isEmpty()
                                  ? QString()
                                  : EKSeFNIP->text() + u'-' + EKSeFNr->text());

    WymianaKontrahenta.Nazwa = ENazwaKrotka->text().left(50);
    WymianaKontrahenta.NazwaPelna = ENazwaPelna->toPlainText();
    WymianaKontrahenta.Nip = nip;
    WymianaKontrahenta.IdKontrahenta = id;
    WymianaKontrahenta.KodPocztowy = EKodPocztowy->text();
    WymianaKontrahenta.Miejscowosc = EMiasto->text();
    WymianaKontrahenta.UlicaLokal = EUlicaLokal->text();
    WymianaKontrahenta.KontrahentUE = CKontrahent_UE->isChecked();

    // KSeF participation, in the save's transaction.
    Connection()->ExecProc(QStringLiteral("KP_KSEF_KontrahentSet"),
                           {TAktualnaFirma::ID, id,
                            cbKSeFWysylka->isChecked() ? QVariant(dtKSeFWysylka->date()) : QVariant(),
                            cbKSeFOdbior->isChecked() ? QVariant(dtKSeFOdbior->date()) : QVariant()});
    // The register fetch and the VIES answer of this opening become the contractor's statuses.
    RunRegisteredWindow(QStringLiteral("TFKontrahent::ZapiszStatusy"), this);
}

void TFKontrahent::FormClose(TCloseAction& action)
{
    FAdresTypowyPopup()->Release(this);
    TFFormatkaEdit::FormClose(action);
    if (action == caNone || ModalResult() == mrOk || Mode != 1 || m_placeholder == 0) return;
    DiscardPlaceholderRecord(TargetCommand, ContractorKind, m_placeholder);
    m_placeholder = 0;
}

void TFKontrahent::AfterSave()
{
    // The change for the other companies comes right after the own update, in the save's
    // transaction: a failure fails the save.
    Propagacja->WprowadzZmiany();
    Zakladki->AfterSave();
    // A GUID made for the consents of a new contractor (or one that had none) is kept with it.
    frRODO_Zgody->ZapiszGUID(GetObjectID());
}

bool TFKontrahent::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn && (watched == EUlicaLokal || watched == EUlicaLokal_Kor))
        EUlicaLokalEnter();
    return TFFormatkaEdit::eventFilter(watched, event);
}

void TFKontrahent::ENazwaKrotkaChange()
{
    LName->setText(ENazwaKrotka->text());
}

void TFKontrahent::ENazwaKrotkaExit()
{
    if (ENazwaPelna->toPlainText().isEmpty()) ENazwaPelna->setPlainText(ENazwaKrotka->text());
}

void TFKontrahent::BKrajClick(bool correspondence)
{
    QString& symbol = correspondence ? SymKrajuKor : SymKraju;
    QLabel* panel = correspondence ? EKraj_Kor : EKraj;
    if (!HasBrowser(39)) {
        ShowNotYetAvailable(QStringLiteral("Kraje"));
        return;
    }
    const QString chosen = DataM->SelectFromBrowser(39, symbol);
    if (chosen.isEmpty() || chosen == u"0") return;
    symbol = chosen.trimmed();
    setKrajPanel(panel, symbol, panel->text());
    CKontrahent_UEClick();
    if (correspondence)
        EKodPocztowy_KorChange();
    else
        EKodPocztowyChange();
}

void TFKontrahent::EKodPocztowyChange()
{
    if (ProgramOptions::PodpowiedzAdresu == 0) return;
    PodpowiedzAdres(SymKraju, EWojewodztwo->currentText(), EKodPocztowy->text(), EMiasto->text());
}

void TFKontrahent::EKodPocztowy_KorChange()
{
    if (ProgramOptions::PodpowiedzAdresu == 0) return;
    PodpowiedzAdres(SymKrajuKor, EWojewodztwo_Kor->currentText(), EKodPocztowy_Kor->text(), EMiasto_Kor->text());
}

void TFKontrahent::PodpowiedzAdres(const QString& kraj, const QString& wojewodztwo, const QString& kod,
                                   const QString& miasto)
{
    if (BezPodpowiedziAdresu) return;
    TFAdresTypowyPopup* popup = FAdresTypowyPopup();
    popup->PlaceUnder(this);
    if (!isVisible() || popup->BezSzukania) return;
    TTypedAddress typed;
    typed.Kraj = kraj;
    typed.Wojewodztwo = wojewodztwo;
    typed.KodPocztowy = kod;
    typed.Miejscowosc = miasto;
    popup->Wyszukaj(typed, &TFKontrahent::WstawAdresTypowy, this);
}

void TFKontrahent::WstawAdresTypowy(int id, QObject* form)
{
    auto* self = qobject_cast<TFKontrahent*>(form);
    if (!self || !self->Connection()) return;
    const auto rows = self->Connection()->Query(QStringLiteral("select * from KP_ADRES_TYPOWY where ID = :id"),
                                                {{QStringLiteral("id"), id}});
    const auto text = [&rows](const char* name) {
        if (!rows || rows->AtEnd()) return QString();
        return rows->Value(rows->ColumnIndex(QString::fromLatin1(name))).toString().trimmed();
    };
    const bool before = self->BezPodpowiedziAdresu;
    self->BezPodpowiedziAdresu = true;
    const bool main = self->PageAdresy->currentIndex() == 0;
    QLineEdit* city = main ? self->EMiasto : self->EMiasto_Kor;
    QLineEdit* postcode = main ? self->EKodPocztowy : self->EKodPocztowy_Kor;
    QComboBox* voivodeship = main ? self->EWojewodztwo : self->EWojewodztwo_Kor;
    QString& symbol = main ? self->SymKraju : self->SymKrajuKor;
    city->setText(text("MIEJSCOWOSC"));
    postcode->setText(text("KOD_POCZTOWY"));
    symbol = text("SYM_KRAJU");
    voivodeship->setCurrentText(text("WOJEWODZTWO"));
    self->setKrajPanel(main ? self->EKraj : self->EKraj_Kor, symbol, QString());
    // The first part still empty, else the street.
    const std::array<QWidget*, 3> order = main ? std::array<QWidget*, 3>{postcode, voivodeship, city}
                                               : std::array<QWidget*, 3>{voivodeship, postcode, city};
    QWidget* next = main ? self->EUlicaLokal : self->EUlicaLokal_Kor;
    for (QWidget* field : order) {
        const QString value = field == voivodeship ? voivodeship->currentText() : static_cast<QLineEdit*>(field)->text();
        if (value.isEmpty()) {
            next = field;
            break;
        }
    }
    next->setFocus();
    self->BezPodpowiedziAdresu = before;
}

void TFKontrahent::EUlicaLokalEnter()
{
    if (!NowyDodawany) return;
    NowyDodawany = false;
    if (EUlicaLokal->selectedText().size() >= 2) EUlicaLokal->end(false);
}

void TFKontrahent::BWWWClick()
{
    OtworzAdresWWW(EAdresWWW->text());
}

void TFKontrahent::BEmailClick()
{
    DataM->SendMail(EEMail->text(), QStringLiteral("Nowa wiadomość"), QString());
}

void TFKontrahent::BKopiujClick()
{
    const bool before = BezPodpowiedziAdresu;
    BezPodpowiedziAdresu = true;
    SymKrajuKor = SymKraju;
    EKraj_Kor->setText(EKraj->text());
    EKodPocztowy_Kor->setText(EKodPocztowy->text());
    EMiasto_Kor->setText(EMiasto->text());
    EUlicaLokal_Kor->setText(EUlicaLokal->text());
    EWojewodztwo_Kor->setCurrentText(EWojewodztwo->currentText());
    BezPodpowiedziAdresu = before;
}

void TFKontrahent::CKontrahent_UEClick()
{
    const bool eu = CKontrahent_UE->isChecked();
    if (eu) ESymKraju->setText(SymKraju);
    ESymKraju->setVisible(eu);
    LSymKraju->setVisible(eu);
    GroupUE->setEnabled(eu);
}

void TFKontrahent::BZdarzenieClick()
{
    if (!HasBrowser(12)) {
        ShowNotYetAvailable(QStringLiteral("Zdarzenia gospodarcze"));
        return;
    }
    const int chosen = DataM->SelectFromBrowser(12, QString::number(IdZdarzenia)).toInt();
    if (chosen != 0) {
        IdZdarzenia = chosen;
        WczytajZdarzenie();
    }
}

void TFKontrahent::BWyczyscClick()
{
    IdZdarzenia = 0;
    WczytajZdarzenie();
}

void TFKontrahent::WczytajZdarzenie()
{
    EZdarzenie->clear();
    EKolumna->clear();
    if (IdZdarzenia == 0) return;
    const QVariant text =
        kontrahentLookup(*Connection(), QStringLiteral("select Opis from KP_zdarzenie_gospodarcze where ID = :id"),
                         {{QStringLiteral("id"), IdZdarzenia}}, QStringLiteral("zdarzenie gospodarcze"));
    if (text.isNull()) {
        IdZdarzenia = 0;
        return;
    }
    EZdarzenie->setText(text.toString());
    EKolumna->setText(kontrahentLookup(*Connection(),
                                       QStringLiteral("select Kolumna from KP_zdarzenie_gospodarcze where ID = :id"),
                                       {{QStringLiteral("id"), IdZdarzenia}}, QStringLiteral("zdarzenie gospodarcze"))
                          .toString());
}

void TFKontrahent::EWyroznikDropDown()
{
    if (m_markersLoaded) return;
    m_markersLoaded = true;
    const QString typed = EWyroznik->currentText();
    try {
        auto rows = Connection()->Query(QStringLiteral("select distinct wyroznik from KONTRAHENT where ID_FIRMY = "
                                                       ":firma order by wyroznik"),
                                        {{QStringLiteral("firma"), TAktualnaFirma::ID}});
        for (; rows && !rows->AtEnd(); rows->Next()) {
            const QString marker = rows->Value(0).toString();
            if (!marker.isEmpty()) EWyroznik->addItem(marker);
        }
    } catch (const Exception& e) {
        THandleException::SaveToEventLog(e, QStringLiteral("Kontrahent: wyróżniki"));
    }
    EWyroznik->setEditText(typed);
}

void TFKontrahent::cbTerminNaleznosciClick()
{
    kontrahentTermBox(cbTerminNaleznosci, ETerminNaleznosci, stNieRozliczaneNaleznosci);
}

void TFKontrahent::cbTerminZobowiazanClick()
{
    kontrahentTermBox(cbTerminZobowiazan, ETerminZobowiazan, stNieRozliczaneZobowiazan);
}

// ---- contacts ---------------------------------------------------------------------------------

void TFKontrahent::TabKontaktyShow()
{
    if (m_kontaktyShown) return;
    m_kontaktyShown = true;
    Kontakty->Refresh();
    refreshKontaktyButtons();
}

void TFKontrahent::refreshKontaktyButtons()
{
    const bool rows = m_kontaktyShown && Kontakty->DBGrid->HasRows();
    Kontakty->BUpdate->setEnabled(rows);
    Kontakty->BDel->setEnabled(rows);
    BDomyslny->setEnabled(rows);
}

void TFKontrahent::BInsertClick()
{
    ListaParametrow.AddParametr(QStringLiteral("IDKontrahenta"), GetObjectID());
    ListaParametrow.AddParametr(QStringLiteral("NazwaKontrahenta"), LName->text());
    Kontakty->BInsertClick();
    refreshKontaktyButtons();
}

void TFKontrahent::BUpdateClick()
{
    ListaParametrow.AddParametr(QStringLiteral("NazwaKontrahenta"), LName->text());
    Kontakty->BUpdateClick();
    refreshKontaktyButtons();
}

void TFKontrahent::BDelClick()
{
    Kontakty->BDelClick();
    refreshKontaktyButtons();
}

void TFKontrahent::BDomyslnyClick()
{
    CheckAccess(QStringLiteral("KP.Fm.KartotFirm.Kontr.Kontakt.UstDom"), true, 0);
    const QVariant contact = Kontakty->DBGrid->CurrentKey();
    if (!contact.isValid() || contact.isNull()) return;
    TADOConnection& connection = *Connection();
    connection.Exec(QStringLiteral("update KONTAKT set DOMYSLNY = 0 where DOMYSLNY = 1 and ID_KONTRAHENTA = :id"),
                    {{QStringLiteral("id"), GetObjectID()}});
    connection.Exec(QStringLiteral("update KONTAKT set DOMYSLNY = 1 where ID_KONTAKTU = :kontakt"),
                    {{QStringLiteral("kontakt"), contact}});
    Kontakty->Refresh();
    refreshKontaktyButtons();
}

#include "moc_Kontrahent.cpp"

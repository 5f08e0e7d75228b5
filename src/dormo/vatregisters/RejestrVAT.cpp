#include "dormo/vatregisters/RejestrVAT.h"

#include <QCheckBox>
#include <QDateTime>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStyle>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "database/procedures/VatRegisters.h"
#include "dormo/access/GlobalSpecific.h"
#include "dormo/core/Globals.h"
#include "platform/base/MsgBox.h"
#include "platform/base/UiService.h"
#include "platform/db/ADOCommand.h"
#include "platform/db/ADOConnection.h"
#include "platform/db/ADODataSet.h"
#include "platform/db/Cursor.h"
#include "platform/db/Field.h"
#include "platform/db/Parameters.h"
#include "platform/quenta/EQuenta.h"

namespace {

const QString kNoData = QStringLiteral("( brak danych )");

QCheckBox* checkBox(QWidget* parent, const char* name, const QString& caption)
{
    auto* box = new QCheckBox(caption, parent);
    box->setObjectName(QString::fromLatin1(name));
    return box;
}

QRadioButton* radio(QWidget* parent, const char* name, const QString& caption)
{
    auto* button = new QRadioButton(caption, parent);
    button->setObjectName(QString::fromLatin1(name));
    return button;
}

int ticked(const QCheckBox* box)
{
    return box->isChecked() ? 1 : 0;
}

} // namespace

TFRejestrVAT::TFRejestrVAT(QWidget* owner)
    : TFFormatkaEdit(owner)
{
    setObjectName(QStringLiteral("FRejestrVAT"));
    setWindowTitle(QStringLiteral("Definicja rejestru VAT"));
    auto* clientLayout = new QVBoxLayout(Client);
    PageControl = new QTabWidget(Client);
    PageControl->setObjectName(QStringLiteral("PageControl"));
    clientLayout->addWidget(PageControl);

    TSStruktura = new QWidget;
    TSStruktura->setObjectName(QStringLiteral("TSStruktura"));
    auto* page = new QVBoxLayout(TSStruktura);
    auto* names = new QFormLayout;
    ENazwa = FormLineEdit(TSStruktura, "ENazwa", 30);
    names->addRow(QStringLiteral("Nazwa rejestru"), ENazwa);
    ESkrotNazwy = FormLineEdit(TSStruktura, "ESkrotNazwy", 8);
    names->addRow(QStringLiteral("Symbol rejestru (nie więcej niż osiem znaków)"), ESkrotNazwy);
    CWariantVAT7 = new QComboBox(TSStruktura);
    CWariantVAT7->setObjectName(QStringLiteral("CWariantVAT7"));
    names->addRow(QStringLiteral(" Powiązanie z VAT 7 "), CWariantVAT7);
    auto* wsto = new QHBoxLayout;
    CWariantWSTO = new QComboBox(TSStruktura);
    CWariantWSTO->setObjectName(QStringLiteral("CWariantWSTO"));
    BInfoWSTO = new QToolButton(TSStruktura);
    BInfoWSTO->setObjectName(QStringLiteral("BInfoWSTO"));
    BInfoWSTO->setIcon(style()->standardIcon(QStyle::SP_MessageBoxInformation));
    wsto->addWidget(CWariantWSTO, 1);
    wsto->addWidget(BInfoWSTO);
    LWariantWSTO = new QLabel(QStringLiteral(" Powiązanie z IOSS/OSS"), TSStruktura);
    LWariantWSTO->setObjectName(QStringLiteral("LWariantWSTO"));
    names->addRow(LWariantWSTO, wsto);
    page->addLayout(names);

    auto* documents = new QGroupBox(QStringLiteral(" Rodzaj dokumentów "), TSStruktura);
    documents->setObjectName(QStringLiteral("GBRodzajDokumentow"));
    auto* documentsLayout = new QHBoxLayout(documents);
    CBPierwotne = checkBox(documents, "CBPierwotne", QStringLiteral("Pierwotne"));
    CBKorygujace = checkBox(documents, "CBKorygujace", QStringLiteral("Korygujące"));
    documentsLayout->addWidget(CBPierwotne);
    documentsLayout->addWidget(CBKorygujace);
    page->addWidget(documents);

    GBPowiazania = new QGroupBox(QStringLiteral(" Powiązania z KPiR "), TSStruktura);
    GBPowiazania->setObjectName(QStringLiteral("GBPowiazania"));
    auto* links = new QHBoxLayout(GBPowiazania);
    CBSprzedaz = checkBox(GBPowiazania, "CBSprzedaz", QStringLiteral("Sprzedaż"));
    CBTowary = checkBox(GBPowiazania, "CBTowary", QStringLiteral("Towary"));
    CBKoszty = checkBox(GBPowiazania, "CBKoszty", QStringLiteral("Koszty"));
    cbMarza = checkBox(GBPowiazania, "cbMarza", QStringLiteral("VAT marża"));
    for (QCheckBox* box : {CBSprzedaz, CBTowary, CBKoszty, cbMarza})
        links->addWidget(box);
    page->addWidget(GBPowiazania);

    cbNumeracjaZapisow =
        checkBox(TSStruktura, "cbNumeracjaZapisow", QStringLiteral("Automatyczna renumeracja zapisów  przy aktualizacji rejestru"));
    page->addWidget(cbNumeracjaZapisow);
    GBNumeracja = new QGroupBox(QStringLiteral(" Numeracja "), TSStruktura);
    GBNumeracja->setObjectName(QStringLiteral("GBNumeracja"));
    auto* numbering = new QGridLayout(GBNumeracja);
    BMiesieczna = radio(GBNumeracja, "BMiesieczna", QStringLiteral("Miesięczna/Kwartalna"));
    BRoczna = radio(GBNumeracja, "BRoczna", QStringLiteral("Roczna"));
    LNumerStartowy = new QLabel(QStringLiteral("Numer Startowy"), GBNumeracja);
    LNumerStartowy->setObjectName(QStringLiteral("LNumerStartowy"));
    ENumerStartowy = new QSpinBox(GBNumeracja);
    ENumerStartowy->setObjectName(QStringLiteral("ENumerStartowy"));
    ENumerStartowy->setRange(1, 1000000);
    numbering->addWidget(BMiesieczna, 0, 0);
    numbering->addWidget(BRoczna, 1, 0);
    numbering->addWidget(LNumerStartowy, 1, 1);
    numbering->addWidget(ENumerStartowy, 1, 2);
    page->addWidget(GBNumeracja);

    GBRejestrReczny = new QGroupBox(QStringLiteral("Rejestr ręczny"), TSStruktura);
    GBRejestrReczny->setObjectName(QStringLiteral("GBRejestrReczny"));
    auto* manual = new QHBoxLayout(GBRejestrReczny);
    CStruktura = checkBox(GBRejestrReczny, "CStruktura", QStringLiteral("Obliczanie struktury zakupów"));
    manual->addWidget(CStruktura);
    page->addWidget(GBRejestrReczny);
    // Sales of used fixed assets, of land and auxiliary transactions go to a register of their own,
    // which the deduction proportion does not count (art. 90 ust. 5, 5a and 6 of the VAT act).
    CPozaProporcja = checkBox(TSStruktura, "CPozaProporcja",
                              QStringLiteral("Sprzedaż nie wliczana do proporcji odliczenia VAT (art. 90 ust. 5-6)"));
    page->addWidget(CPozaProporcja);

    GBAktualizacja = new QGroupBox(QStringLiteral(" Ostatnia aktualizacja rejestru "), TSStruktura);
    GBAktualizacja->setObjectName(QStringLiteral("GBAktualizacja"));
    auto* update = new QFormLayout(GBAktualizacja);
    LDataAktualizacji = new QLabel(kNoData, GBAktualizacja);
    LDataAktualizacji->setObjectName(QStringLiteral("LDataAktualizacji"));
    LUzytkownikAktualizujacy = new QLabel(kNoData, GBAktualizacja);
    LUzytkownikAktualizujacy->setObjectName(QStringLiteral("LUzytkownikAktualizujacy"));
    update->addRow(QStringLiteral("Data:"), LDataAktualizacji);
    update->addRow(QStringLiteral("Użytkownik:"), LUzytkownikAktualizujacy);
    page->addWidget(GBAktualizacja);
    page->addStretch(1);
    PageControl->addTab(TSStruktura, QStringLiteral("Struktura"));

    TSWydruk = new QWidget;
    TSWydruk->setObjectName(QStringLiteral("TSWydruk"));
    auto* prints = new QVBoxLayout(TSWydruk);
    BPelne = radio(TSWydruk, "BPelne", QStringLiteral("Pełne dane kontrahenta"));
    BTylkoNIP = radio(TSWydruk, "BTylkoNIP", QStringLiteral("Tylko NIP"));
    CBNieuzywaneStawki = checkBox(TSWydruk, "CBNieuzywaneStawki", QStringLiteral("Nieużywane stawki VAT"));
    CBNumerZapisu = checkBox(TSWydruk, "CBNumerZapisu", QStringLiteral("Numer zapisu w KPiR"));
    CBBrutto = checkBox(TSWydruk, "CBBrutto", QStringLiteral("Brutto"));
    CBNetto = checkBox(TSWydruk, "CBNetto", QStringLiteral("Netto"));
    CBVat = checkBox(TSWydruk, "CBVat", QStringLiteral("VAT"));
    for (QWidget* w : std::initializer_list<QWidget*>{BPelne, BTylkoNIP, CBNieuzywaneStawki, CBNumerZapisu, CBBrutto,
                                                      CBNetto, CBVat})
        prints->addWidget(w);
    PageControl->addTab(TSWydruk, QStringLiteral("Wydruk"));
    // The print options are kept but not offered.
    PageControl->setTabVisible(1, false);
    TSWydruk->setEnabled(false);

    InsertCommand->SetCommandText(QString::fromLatin1(InsertSql));
    UpdateCommand->SetCommandText(QString::fromLatin1(UpdateSql));
    InsertReturnsID = true;

    connect(CWariantVAT7, &QComboBox::activated, this, [this] { CWariantVAT7Change(); });
    for (QCheckBox* box : {CBSprzedaz, CBTowary, CBKoszty})
        connect(box, &QCheckBox::toggled, this, [this, box] { CBKosztyClick(box); });
    connect(cbMarza, &QCheckBox::toggled, this, [this] { cbMarzaClick(); });
    connect(CBNumerZapisu, &QCheckBox::clicked, this, [this] { CBNumerZapisuClick(); });
    for (QRadioButton* button : {BMiesieczna, BRoczna})
        connect(button, &QRadioButton::toggled, this, [this] { BMiesiecznaClick(); });
    connect(cbNumeracjaZapisow, &QCheckBox::toggled, this, [this] { cbNumeracjaZapisowClick(); });
    connect(ENazwa, &QLineEdit::textChanged, this, [this] { ENazwaChange(); });
    connect(ESkrotNazwy, &QLineEdit::textChanged, this, [this] { ENazwaChange(); });
    connect(BInfoWSTO, &QToolButton::clicked, this, [this] { BInfoWSTOClick(); });
}

void TFRejestrVAT::setNumbering(int mode)
{
    // Neither button set needs the group's exclusivity off for a moment.
    BMiesieczna->setAutoExclusive(false);
    BRoczna->setAutoExclusive(false);
    BMiesieczna->setChecked(mode == 1);
    BRoczna->setChecked(mode == 2);
    BMiesieczna->setAutoExclusive(true);
    BRoczna->setAutoExclusive(true);
    BMiesiecznaClick();
}

int TFRejestrVAT::numbering() const
{
    return BMiesieczna->isChecked() ? 1 : BRoczna->isChecked() ? 2 : -1;
}

void TFRejestrVAT::PrepareForm(bool /*prepare*/)
{
    CWariantVAT7->clear();
    CWariantVAT7->addItems(dormo::database::WariantyVAT7());
    CWariantWSTO->clear();
    CWariantWSTO->addItems(dormo::database::WariantyWSTO());
    switch (TAktualnaFirma::IdRodzaju) {
    case 2:
        GBPowiazania->setTitle(QStringLiteral(" Powiązania z Księgą "));
        break;
    case 3:
        GBPowiazania->setTitle(QStringLiteral(" Powiązania z Ewidencją Przychodów"));
        break;
    default:
        GBPowiazania->setTitle(QStringLiteral(" Powiązania z KPiR "));
        break;
    }

    if (Mode == 2 && RowData) {
        m_numberAutomatic = false;
        const auto field = [this](const char* name) { return RowData->FieldByName(QString::fromLatin1(name)); };
        SetObjectID(RowData->Fields(0)->AsInteger());
        ENazwa->setText(field("NAZWA")->AsString().trimmed());
        ESkrotNazwy->setText(field("SkrotNazwy")->AsString().trimmed());
        setWindowTitle(QStringLiteral("Edycja danych rejestru ") + ENazwa->text());
        CWariantVAT7->setCurrentIndex(field("WARIANT_VAT7")->AsInteger());
        CWariantWSTO->setCurrentIndex(field("WARIANT_WSTO")->AsInteger());
        const int documents = field("RODZAJ_DOKUMENTU")->AsInteger();
        CBPierwotne->setChecked(documents & 1);
        CBKorygujace->setChecked(documents & 2);
        const int links = field("PRZENIESIENIE_ZAPISU")->AsInteger();
        CBSprzedaz->setChecked(links & 1);
        CBTowary->setChecked(links & 2);
        CBKoszty->setChecked(links & 4);
        setNumbering(field("TRYB_NUMERACJI")->AsInteger());
        CBNieuzywaneStawki->setChecked(field("WYDRUK_PUSTYCH_STAWEK_VAT")->AsInteger() == 1);
        CBNumerZapisu->setChecked(field("WYDRUK_NUMERU_ZAPISU")->AsInteger() == 1);
        CBBrutto->setChecked(field("WYDRUK_SUMY_BRUTTO")->AsInteger() == 1);
        CBNetto->setChecked(field("WYDRUK_SUMY_NETTO")->AsInteger() == 1);
        CBVat->setChecked(field("WYDRUK_SUMY_VAT")->AsInteger() == 1);
        const bool full = field("WYDRUK_KONTRAHENTA")->AsInteger() == 1;
        BPelne->setChecked(full);
        BTylkoNIP->setChecked(!full);
        CStruktura->setChecked(field("Struktura")->AsInteger() == 1);
        CPozaProporcja->setChecked(field("POZA_PROPORCJA")->AsInteger() == 1);
        const int start = field("NR_STARTOWY")->AsInteger();
        ENumerStartowy->setValue(start == 0 ? 1 : start);
        cbMarza->setChecked(field("MARZA")->AsInteger() == 1);
        cbNumeracjaZapisow->setChecked(field("Autorenumeracja")->AsInteger() != 0);

        LDataAktualizacji->setText(kNoData);
        LUzytkownikAktualizujacy->setText(kNoData);
        const auto stamp = Connection()->Query(
            QStringLiteral("select R.DataAktualizacji, coalesce(R.IDUzytkownikaAktualizujacego, 0), "
                           "trim(coalesce(U.NAZWISKO, '')) || ' ' || trim(coalesce(U.IMIE, '')) from KP_REJESTR_VAT R "
                           "left join KP_UZYTKOWNIK U on U.ID = R.IDUzytkownikaAktualizujacego where R.ID = :id"),
            {{QStringLiteral("id"), GetObjectID()}});
        if (stamp && !stamp->AtEnd()) {
            const QDateTime when = QDateTime::fromString(stamp->Value(0).toString().left(19), Qt::ISODate);
            if (when.isValid())
                LDataAktualizacji->setText(when.toString(QStringLiteral("yyyy-MM-dd 'o' HH:mm:ss")));
            if (stamp->Value(1).toInt() != 0)
                LUzytkownikAktualizujacy->setText(stamp->Value(2).toString().trimmed());
        }
        GBAktualizacja->setVisible(true);
    } else {
        setWindowTitle(QStringLiteral("Dodawanie nowego rejestru "));
        ENazwa->clear();
        ESkrotNazwy->clear();
        CWariantVAT7->setCurrentIndex(1);
        CWariantWSTO->setCurrentIndex(0);
        for (QCheckBox* box : {CBSprzedaz, CBTowary, CBKoszty})
            box->setChecked(false);
        setNumbering(2);
        CBPierwotne->setChecked(true);
        CBKorygujace->setChecked(true);
        BPelne->setChecked(true);
        CBBrutto->setChecked(true);
        CBNetto->setChecked(false);
        CBVat->setChecked(false);
        CBNumerZapisu->setChecked(false);
        CBNieuzywaneStawki->setChecked(false);
        CStruktura->setChecked(false);
        CPozaProporcja->setChecked(false);
        ENumerStartowy->setValue(1);
        GBAktualizacja->setVisible(false);
        m_numberAutomatic = true;
    }
    LName->setText(ENazwa->text());
    PageControl->setCurrentWidget(TSStruktura);
    ENazwa->setFocus();
    CWariantVAT7Change();
}

void TFRejestrVAT::DoShow()
{
    TFFormatkaEdit::DoShow();
    BOK->setEnabled(CheckAccess(QStringLiteral("KP.Konf.RejVAT"), false, 0));
}

void TFRejestrVAT::setLink(QCheckBox* box, bool enabled, bool cleared)
{
    box->setEnabled(enabled);
    if (cleared)
        box->setChecked(false);
}

void TFRejestrVAT::CWariantVAT7Change()
{
    const int v = CWariantVAT7->currentIndex();
    switch (v) {
    case 1:
        setLink(CBSprzedaz, true, false);
        setLink(CBKoszty, false, true);
        setLink(CBTowary, false, true);
        break;
    case 3:
    case 4:
        for (QCheckBox* box : {CBSprzedaz, CBKoszty, CBTowary})
            setLink(box, false, true);
        break;
    case 2:
    case 5:
        setLink(CBSprzedaz, false, true);
        switch (TAktualnaFirma::IdRodzaju) {
        case 2:
            setLink(CBKoszty, true, false);
            setLink(CBTowary, false, true);
            break;
        case 3:
            setLink(CBKoszty, true, true);
            setLink(CBTowary, true, true);
            break;
        default:
            setLink(CBKoszty, true, false);
            setLink(CBTowary, true, false);
            break;
        }
        break;
    default:
        break;
    }
    CWariantWSTO->setEnabled(v == 0);
    LWariantWSTO->setEnabled(v == 0);
    if (v != 0)
        CWariantWSTO->setCurrentIndex(0);
    const bool structure = v == 2 && !CBSprzedaz->isChecked() && !CBTowary->isChecked() && !CBKoszty->isChecked();
    CStruktura->setEnabled(structure);
    if (!structure)
        CStruktura->setChecked(false);
    // Only domestic sales make the proportion.
    const bool sales = v == 1;
    CPozaProporcja->setEnabled(sales);
    if (!sales)
        CPozaProporcja->setChecked(false);
}

void TFRejestrVAT::CBKosztyClick(QCheckBox* sender)
{
    if ((CBSprzedaz->isChecked() || CBTowary->isChecked() || CBKoszty->isChecked()) && m_numberAutomatic)
        CBNumerZapisu->setChecked(true);
    cbMarza->setEnabled(CBSprzedaz->isChecked() && CBSprzedaz->isEnabled());
    if (sender == CBSprzedaz && !CBSprzedaz->isChecked())
        cbMarza->setChecked(false);
}

void TFRejestrVAT::cbMarzaClick()
{
    if (cbMarza->isChecked())
        CBSprzedaz->setChecked(true);
}

void TFRejestrVAT::CBNumerZapisuClick()
{
    m_numberAutomatic = false;
}

void TFRejestrVAT::BMiesiecznaClick()
{
    const bool yearly = BRoczna->isChecked();
    ENumerStartowy->setEnabled(yearly);
    LNumerStartowy->setEnabled(yearly);
}

void TFRejestrVAT::cbNumeracjaZapisowClick()
{
    GBNumeracja->setEnabled(cbNumeracjaZapisow->isChecked());
}

void TFRejestrVAT::ENazwaChange()
{
    LName->setText(ENazwa->text());
}

void TFRejestrVAT::BInfoWSTOClick()
{
    MsgBox(QStringLiteral("Aby móc wybrać typ procedury OSS/IOSS trzeba ustawić powiązanie z VAT7 na 'Brak'"),
           QStringLiteral("Informacja"), MB_OK | MB_ICONINFORMATION);
}

void TFRejestrVAT::BOKClick()
{
    if (!CBPierwotne->isChecked() && !CBKorygujace->isChecked())
        throw EQuenta(QStringLiteral("Podaj rodzaj dokumentów"));
    if (MsgBox(QString::fromUtf8(ConfirmText), QStringLiteral("Uwaga!"), MB_YESNO | MB_ICONQUESTION) != IDYES)
        SetModalResult(mrNone);
}

void TFRejestrVAT::ApplyChanges(TParameters* parameters)
{
    const auto set = [parameters](const char* name, const QVariant& value) {
        parameters->ParamByName(QStringLiteral("par") + QString::fromLatin1(name))->Value = value;
    };
    if (Mode == 2)
        set("ID", GetObjectID());
    const int variant = CWariantVAT7->currentIndex();
    const int documents = ticked(CBPierwotne) + 2 * ticked(CBKorygujace);
    const int links = ticked(CBSprzedaz) + 2 * ticked(CBTowary) + 4 * ticked(CBKoszty);
    set("ID_FIRMY", TAktualnaFirma::ID);
    set("NAZWA", ENazwa->text());
    set("SkrotNazwy", ESkrotNazwy->text());
    set("WARIANT_VAT7", variant);
    set("WARIANT_VAT7_TEKST", CWariantVAT7->currentText());
    set("RODZAJ_DOKUMENTU", documents);
    set("RODZAJ_DOKUMENTU_TEKST", dormo::database::RodzajDokumentuTekst(documents));
    set("PRZENIESIENIE_ZAPISU", links);
    set("PRZENIESIENIE_ZAPISU_TEKST", dormo::database::PrzeniesienieZapisuTekst(links));
    set("TRYB_NUMERACJI", numbering());
    set("NR_STARTOWY", ENumerStartowy->value());
    set("NR_KONCOWY", QVariant());
    set("TRYB_ODLICZENIA", variant == 1 ? 0 : 7);
    set("WYDRUK_KONTRAHENTA", BPelne->isChecked() ? 1 : 0);
    set("WYDRUK_PUSTYCH_STAWEK_VAT", ticked(CBNieuzywaneStawki));
    set("WYDRUK_NUMERU_ZAPISU", ticked(CBNumerZapisu));
    set("WYDRUK_SUMY_BRUTTO", ticked(CBBrutto));
    set("WYDRUK_SUMY_NETTO", ticked(CBNetto));
    set("WYDRUK_SUMY_VAT", ticked(CBVat));
    set("Struktura", ticked(CStruktura));
    set("MARZA", ticked(cbMarza));
    set("Autorenumeracja", ticked(cbNumeracjaZapisow));
    set("WARIANT_WSTO", CWariantWSTO->currentIndex());
    set("POZA_PROPORCJA", ticked(CPozaProporcja));
}

#include "moc_RejestrVAT.cpp"

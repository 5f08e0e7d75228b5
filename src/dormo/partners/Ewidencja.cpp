#include "dormo/partners/Ewidencja.h"

#include <QCheckBox>
#include <QComboBox>
#include <QSignalBlocker>
#include <algorithm>
#include <cmath>
#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPointer>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

#include "dormo/bookkeeping/PartnerReliefs.h"
#include "dormo/bookkeeping/PartnerTax.h"
#include "dormo/core/Data.h"
#include "dormo/core/DocumentSaves.h"
#include "dormo/core/Globals.h"
#include "dormo/framework/EditFormRunner.h"
#include "dormo/framework/FrPoleWskazania.h"
#include "dormo/framework/TaskDialog.h"
#include "dormo/partners/EwidencjaB.h"
#include "dormo/periods/PeriodLocks.h"
#include "platform/base/MsgBox.h"
#include "platform/db/ADOCommand.h"
#include "platform/db/ADOConnection.h"
#include "platform/db/ADODataSet.h"
#include "platform/db/Field.h"
#include "platform/db/Parameters.h"
#include "platform/editpack/PBNumEdit.h"
#include "platform/quenta/EQuenta.h"

namespace {

constexpr int kZdrowotneOd2022 = 2022010101;
constexpr int kPrzychodZwolniony = 2001010032;
constexpr int kInternet = 5;
constexpr double kLimitInternetu = 760.00;

bool isDonation(int code)
{
    return code == 2 || code == 19 || code == 20 || code == 21 || code == 22 || code == 31;
}

const char* const kMarkers[] = {
    "Brak",
    "Składki o których mowa w art.26 ust.1 ustawy o podatku dochodowym",
    "Składki o których mowa w art.27b ust.1 pkt 2 ustawy o podatku dochodowym",
    "Ulga dla klasy średniej",
    "Ulga dla pracujących emerytów",
    "Ulga dla powracających z zagranicy",
    "Ulga dla posiadających czwórkę dzieci",
};

QDate storedDate(const QVariant& value)
{
    if (value.typeId() == QMetaType::QDate)
        return value.toDate();
    if (value.typeId() == QMetaType::QDateTime)
        return value.toDateTime().date();
    return QDate::fromString(value.toString().left(10), Qt::ISODate);
}

} // namespace

QString TekstPozycjiPIT(int kod, int sposob)
{
    static const char* const texts[] = {
        "Bez przypisania do pozycji w PIT/O lub PIT/D",
        "[PIT/O]:Darowizny z art.26 ust.1 pkt 9 ustawy",
        "[PIT/O]:Darowizny wynikające z odrębnych ustaw",
        "[PIT/O]:Wydatki na cele rehabilitacyjne",
        "[PIT/O]:Zwrot nienależnie pobranych świadczeń",
        "[PIT/O]:Wydatki z tytułu użytkowania sieci Internet",
        "[PIT/O]:Wydatki na nabycie nowych technologii",
        "[PIT/O]:Inne ulgi odliczane od dochodu",
        "[PIT/O]:Ulga za wyszkolenie uczniów",
        "[PIT/O]:Składki ZUS z tytułu zawarcia umowy aktywizacyjnej",
        "[PIT/O]:Ulga z tytułu wychowywania dzieci (wpisywać na każde dziecko oddzielnie)",
        "[PIT/O]:Inne ulgi odliczane od podatku",
        "[PIT/D]:Wydatki poniesione na spłatę odsetek od kredytu ",
        "[PIT/D]:Wydatki mieszkaniowe poniesione w roku podatkowym ",
        "",
        "[PIT/D]:Odliczenie z tytułu oszczędzania w kasach mieszkaniowych",
        "[PIT/D]:Odliczenia, które nie znalazły pokrycia w podatku za lata ubiegłe",
        "[PIT/O]:Wpłaty na indywidualne konto zabezpieczenia emerytalnego IKZE (od 2012)",
        "",
        "[PIT/O]:Darowizny z art.26 ust.1 pkt 9a ustawy",
        "[PIT/O]:Darowizny z art.26 ust.1 pkt 9b ustawy",
        "[PIT/O]:Darowizny z art.26 ust.1 pkt 9c ustawy",
        "[PIT/O]:Darowizny z art.26 ust.1 pkt 9d ustawy",
        "[PIT/O]:Wydatki na termomodernizację",
        "[PIT/O]:Darowizny na przeciwdziałanie COVID-19",
        "[PIT/O]:Darowizny w postaci laptopów i tabletów",
        "[PIT/O]:Ulga abolicyjna",
        "[PIT/O]:Składki na związki zawodowe",
        "[PIT/O]:Ulga na zabytki",
        "[PIT/O]:Wydatki na akcje z art 26hc",
        "[PIT/O]:Inne, niewymienione poprzednio ulgi odliczane od przychodu",
        "[PIT/O]:Darowizny z art.26 ust.1 pkt 9e ustawy",
    };
    if (kod == 14)
        return sposob == 2 ? QStringLiteral("[PIT/D]:Odliczenia, które nie znalazły pokrycia w przychodzie za lata ubiegłe")
                           : QStringLiteral("[PIT/D]:Odliczenia, które nie znalazły pokrycia w dochodzie za lata ubiegłe");
    if (kod < 0 || kod >= int(std::size(texts)))
        return {};
    return QString::fromUtf8(texts[kod]);
}

QList<int> PozycjePIT(int idEwidencji, int sposob, int rok)
{
    QList<int> codes{0};
    const auto donations = [&](bool generalRules) {
        if (rok <= 2012) {
            codes << 1;
            return;
        }
        codes << 19 << 20 << 21;
        if (rok >= 2019)
            codes << 22 << 23;
        if (rok >= 2020)
            codes << 24 << 25;
        if (rok >= 2022)
            codes << (generalRules ? QList<int>{31, 27, 28, 29} : QList<int>{27, 28, 29, 31});
    };
    if (sposob == 1) {
        switch (idEwidencji) {
        case 2001010036:
            donations(true);
            codes << 2 << 3 << 4 << 5;
            if (rok <= 2018)
                codes << 6;
            codes << 17 << 30;
            break;
        case 2001010044:
            codes << 7;
            break;
        case 2001010054:
            codes << 8;
            break;
        case 2003010038:
            codes << 12 << 13 << 14;
            break;
        case 2003010052:
            codes << 9 << 26 << 10 << 11 << 15 << 16;
            break;
        default:
            break;
        }
    } else if (sposob == 2) {
        switch (idEwidencji) {
        case 2001011002:
            donations(false);
            codes << 2 << 3 << 4 << 5 << 17 << 30 << 12 << 13 << 14;
            break;
        case 2001011102:
            codes << 8 << 26 << 9 << 11 << 15 << 16;
            break;
        default:
            break;
        }
    }
    return codes;
}

TFEwidencja::TFEwidencja(QWidget* owner) : TFFormatkaEdit(owner)
{
    setObjectName(QStringLiteral("FEwidencja"));
    InsertReturnsID = true;
    InsertCommand->SetCommandText(QStringLiteral(
        "insert into KP_POZYCJA_EWIDENCJI (ID_EWIDENCJI, ID_UDZIALOWCA, DATA, DATA_ODLICZENIA, OPIS, KWOTA, "
        "POZYCJA_W_PITO, InneWyrozniki, Zaplacone, SYM_KRAJU) values (:parId_ewidencji, :parId_udzialowca, :parData, "
        ":parData_odliczenia, :parOpis, :parKwota, :pozycja_w_pito, :InneWyrozniki, :Zaplacone, :SYM_KRAJU) "
        "returning ID"));
    UpdateCommand->SetCommandText(QStringLiteral(
        "update KP_POZYCJA_EWIDENCJI set ID_EWIDENCJI = :parId_ewidencji, ID_UDZIALOWCA = :parId_udzialowca, DATA = "
        ":parData, DATA_ODLICZENIA = :parData_odliczenia, OPIS = :parOpis, KWOTA = :parKwota, POZYCJA_W_PITO = "
        ":pozycja_w_pito, InneWyrozniki = :InneWyrozniki, Zaplacone = :Zaplacone, SYM_KRAJU = :SYM_KRAJU where ID = "
        ":parID"));
    LabelName->setText(QStringLiteral("Opis"));

    auto* form = new QFormLayout(Client);
    EData = new QDateEdit(Client);
    EData->setObjectName(QStringLiteral("EData"));
    EData->setCalendarPopup(true);
    EData->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    form->addRow(QStringLiteral("Data"), EData);
    EPozycjaWPITO = new QComboBox(Client);
    EPozycjaWPITO->setObjectName(QStringLiteral("EPozycjaWPITO"));
    EPozycjaWPITO->setMaxVisibleItems(8);
    bInfo = new QToolButton(Client);
    bInfo->setObjectName(QStringLiteral("bInfo"));
    bInfo->setText(QStringLiteral("i"));
    bInfo->setToolTip(QStringLiteral("Informacja o uldze na dzieci"));
    bInfo->hide();
    auto* position = new QHBoxLayout;
    position->addWidget(EPozycjaWPITO, 1);
    position->addWidget(bInfo);
    form->addRow(QStringLiteral("Pozycja w  PIT/O lub PIT/D"), position);
    Label1 = new QLabel(QStringLiteral("Opis"), Client);
    Label1->setObjectName(QStringLiteral("Label1"));
    EOpis = FormLineEdit(Client, "EOpis", 60);
    form->addRow(Label1, EOpis);
    lbKrajObdarowanego = new QLabel(QStringLiteral("Kraj obdarowanego"), Client);
    lbKrajObdarowanego->setObjectName(QStringLiteral("lbKrajObdarowanego"));
    pwKrajObdarowanego = new TFPoleWskazania(Client);
    pwKrajObdarowanego->setObjectName(QStringLiteral("pwKrajObdarowanego"));
    pwKrajObdarowanego->Init(QStringLiteral("select SYM_KRAJU, NAZWA from KRAJE where SYM_KRAJU = "), 39, true,
                             nullptr, QString(), QString());
    form->addRow(lbKrajObdarowanego, pwKrajObdarowanego);
    EKwota = new TPBNumEdit(Client);
    EKwota->setObjectName(QStringLiteral("EKwota"));
    EKwota->SetDecimals(2);
    form->addRow(QStringLiteral("Kwota"), EKwota);
    lbMiesiacZaplatyLbL = new QLabel(QStringLiteral("Miesiąc odliczenia"), Client);
    lbMiesiacZaplatyLbL->setObjectName(QStringLiteral("lbMiesiacZaplatyLbL"));
    EMiesiacOdliczenia = new QComboBox(Client);
    EMiesiacOdliczenia->setObjectName(QStringLiteral("EMiesiacOdliczenia"));
    for (int m = 1; m <= 12; ++m)
        EMiesiacOdliczenia->addItem(QLocale(QLocale::Polish).standaloneMonthName(m));
    ERokOdliczenia = new QSpinBox(Client);
    ERokOdliczenia->setObjectName(QStringLiteral("ERokOdliczenia"));
    ERokOdliczenia->setRange(1990, 2100);
    cbZaplacone = new QCheckBox(QStringLiteral("Zapłacono"), Client);
    cbZaplacone->setObjectName(QStringLiteral("cbZaplacone"));
    auto* period = new QHBoxLayout;
    period->addWidget(EMiesiacOdliczenia);
    period->addWidget(ERokOdliczenia);
    period->addWidget(cbZaplacone);
    period->addStretch();
    form->addRow(lbMiesiacZaplatyLbL, period);
    cbInneWyrozniki = new QComboBox(Client);
    cbInneWyrozniki->setObjectName(QStringLiteral("cbInneWyrozniki"));
    form->addRow(QStringLiteral("Dodatkowe cechy"), cbInneWyrozniki);

    connect(EPozycjaWPITO, &QComboBox::currentIndexChanged, this, [this] { EPozycjaWPITOChange(); });
    connect(EData, &QDateEdit::dateChanged, this, [this] { EDataChange(); });
    connect(EOpis, &QLineEdit::textChanged, this, [this] { LName->setText(EOpis->text()); });
    connect(bInfo, &QToolButton::clicked, this, [this] { bInfoClick(); });
}

void TFEwidencja::WypelnijPozycjePIT(int idEwidencji)
{
    const QSignalBlocker blocker(EPozycjaWPITO);
    EPozycjaWPITO->clear();
    QList<int> codes = PozycjePIT(idEwidencji, m_method, MiesiacAktualny.Rok);
    // Sorted by text, "Bez przypisania …" first.
    std::sort(codes.begin() + 1, codes.end(), [this](int a, int b) {
        return TekstPozycjiPIT(a, m_method).localeAwareCompare(TekstPozycjiPIT(b, m_method)) < 0;
    });
    for (int code : codes)
        EPozycjaWPITO->addItem(TekstPozycjiPIT(code, m_method), code);
    EPozycjaWPITO->setCurrentIndex(0);
    cbInneWyrozniki->clear();
    const int markers = idEwidencji == kPrzychodZwolniony ? 7 : 4;
    for (int i = 0; i < markers; ++i)
        cbInneWyrozniki->addItem(QString::fromUtf8(kMarkers[i]));
    cbInneWyrozniki->setCurrentIndex(-1);
}

int TFEwidencja::IndeksPozycji(int kod) const
{
    const int index = EPozycjaWPITO->findData(kod);
    return index < 0 ? EPozycjaWPITO->count() : index;
}

int TFEwidencja::KodPozycji() const
{
    return EPozycjaWPITO->currentIndex() < 0 ? 0 : EPozycjaWPITO->currentData().toInt();
}

bool TFEwidencja::CzyOdliczenieRoczne() const
{
    return EPozycjaWPITO->currentIndex() > 0 || IdEwidencjiBiezacej == 2013010055 ||
           IdEwidencjiBiezacej == 2013010056 || IdEwidencjiBiezacej == 2013010057;
}

bool TFEwidencja::CzyDotyczyZaplaty() const
{
    return IdEwidencjiBiezacej == kZdrowotneOd2022;
}

QDate TFEwidencja::DataOdliczenia() const
{
    const int year = ERokOdliczenia->value();
    return CzyOdliczenieRoczne() ? QDate(year, 12, 31) : QDate(year, EMiesiacOdliczenia->currentIndex() + 1, 1);
}

void TFEwidencja::showMonthOrYear(bool adding)
{
    const bool yearly = CzyOdliczenieRoczne();
    lbMiesiacZaplatyLbL->setText(yearly ? QStringLiteral("Rok odliczenia") : QStringLiteral("Miesiąc odliczenia"));
    EMiesiacOdliczenia->setVisible(!yearly);
    if (adding && !m_loading) {
        if (yearly) {
            ERokOdliczenia->setValue(MiesiacAktualny.Rok);
        } else {
            EMiesiacOdliczenia->setCurrentIndex(QDate::currentDate().month() - 1);
            ERokOdliczenia->setValue(QDate::currentDate().year());
        }
    }
}

void TFEwidencja::EPozycjaWPITOChange()
{
    const int code = KodPozycji();
    showMonthOrYear(Mode == 1);
    // "Bez przypisania …" is no description: only a position's text fills an empty one.
    if (EPozycjaWPITO->currentIndex() > 0 && EOpis->text().section(u'\n', 0, 0).isEmpty() && !m_loading)
        EOpis->setText(EPozycjaWPITO->currentText());
    const bool donation = isDonation(code);
    Label1->setText(donation ? QStringLiteral("Nazwa pełna obdarowanego") : QStringLiteral("Opis"));
    lbKrajObdarowanego->setVisible(donation);
    pwKrajObdarowanego->setVisible(donation);
    if (donation && !pwKrajObdarowanego->IsIdChosen())
        pwKrajObdarowanego->SetId(QStringLiteral("PL"));
    if (!donation)
        pwKrajObdarowanego->SetId(QString());
    bInfo->setVisible(code == 10);
}

void TFEwidencja::EDataChange()
{
    EMiesiacOdliczenia->setCurrentIndex(EData->date().month() - 1);
    ERokOdliczenia->setValue(EData->date().year());
}

void TFEwidencja::PrepareForm(bool /*prepare*/)
{
    m_method = TPodatkiUdzialowca::GetSposobRozliczaniaPodatku();
    m_loading = true;
    if (Mode == 1) {
        IdEwidencjiBiezacej = BrowserMode;
        WypelnijPozycjePIT(IdEwidencjiBiezacej);
        setWindowTitle(QStringLiteral("Wpis do ewidencji"));
        EOpis->clear();
        EKwota->SetValue(0);
        EData->setDate(QDate::currentDate());
        EDataChange();
        cbZaplacone->setVisible(CzyDotyczyZaplaty());
        cbZaplacone->setChecked(CzyDotyczyZaplaty());
        pwKrajObdarowanego->SetId(QStringLiteral("PL"));
        m_loading = false;
        EPozycjaWPITOChange();
        if (CzyOdliczenieRoczne())
            ERokOdliczenia->setValue(MiesiacAktualny.Rok);
    } else {
        SetObjectID(RowData->FieldByName(QStringLiteral("ID"))->AsInteger());
        setWindowTitle(QStringLiteral("Edycja wpisu do ewidencji"));
        WypelnijPozycjePIT(IdEwidencjiBiezacej);
        const auto field = [this](const char* name) { return RowData->FieldByName(QString::fromLatin1(name)); };
        EOpis->setText(field("OPIS")->AsString().trimmed());
        EKwota->SetValue(field("KWOTA")->AsFloat());
        const int index = IndeksPozycji(field("POZYCJA_W_PITO")->AsInteger());
        // A code the register no longer offers leaves the item without a position.
        EPozycjaWPITO->setCurrentIndex(index < EPozycjaWPITO->count() ? index : 0);
        cbInneWyrozniki->setCurrentIndex(field("InneWyrozniki")->AsInteger());
        cbZaplacone->setChecked(field("Zaplacone")->AsInteger() == 1);
        cbZaplacone->setVisible(CzyDotyczyZaplaty());
        pwKrajObdarowanego->SetId(field("SYM_KRAJU")->AsString());
        EData->setDate(storedDate(field("DATA")->Value()));
        const QDate deduction = storedDate(field("DATA_ODLICZENIA")->Value());
        if (deduction.isValid()) {
            EMiesiacOdliczenia->setCurrentIndex(deduction.month() - 1);
            ERokOdliczenia->setValue(deduction.year());
        }
        EPozycjaWPITOChange();
        m_loading = false;
    }
    m_openingDate = QDate(ERokOdliczenia->value(), EMiesiacOdliczenia->currentIndex() + 1, 1);
    EOpis->setFocus();
}

void TFEwidencja::BOKClick()
{
    try {
        const int year = ERokOdliczenia->value();
        const int code = KodPozycji();
        const int marker = cbInneWyrozniki->currentIndex();
        const int partner = TAktualnyUdzialowiec::ID;
        TADOConnection& db = *Connection();
        // Neither the new deduction month nor the one the item opened with may be locked.
        CheckMonthsNotLocked(partner, -1, TDateTime(DataOdliczenia()), TDateTime(m_openingDate));
        // The internet limit is of the tax year: the year's other items of the code count with this one.
        if (year >= 2013 && code == kInternet) {
            const double others =
                db.Scalar(QStringLiteral("select coalesce(sum(KWOTA), 0) from KP_POZYCJA_EWIDENCJI where ID_UDZIALOWCA "
                                         "= :udzialowiec and POZYCJA_W_PITO = :kod and DATA_ODLICZENIA >= :od and "
                                         "DATA_ODLICZENIA < :do and ID <> :id"),
                          {{QStringLiteral("udzialowiec"), partner},
                           {QStringLiteral("kod"), kInternet},
                           {QStringLiteral("od"), QDate(year, 1, 1)},
                           {QStringLiteral("do"), QDate(year + 1, 1, 1)},
                           {QStringLiteral("id"), Mode == 2 ? GetObjectID() : -1}})
                    .toDouble();
            if (std::round((others + EKwota->Value()) * 100) > kLimitInternetu * 100)
                throw EQuenta(EKwota, nullptr,
                              QStringLiteral(
                                  "Kwota odliczenia z tytułu użytkowania sieci Internet nie może przekroczyć 760.00 zł"));
        }
        // The exemptions of markers 4 to 6 apply from 2022.
        if (year < 2022 && marker >= 4 && marker <= 6)
            throw EQuenta(QString::fromUtf8(kMarkers[marker]) + QStringLiteral(" może być stosowana od 2022 roku"));
        // The middle-class relief belonged to 2022 alone.
        if (year < 2022 && marker == 3)
            throw EQuenta(EKwota, nullptr, QStringLiteral("Ulga dla klasy średniej obowiązuje od stycznia 2022 roku"));
        if (year > 2022 && marker == 3)
            throw EQuenta(EKwota, nullptr, QStringLiteral("Ulga dla klasy średniej obowiązywała tylko w 2022 roku"));
        // Nor does it apply to flat-rate or linear taxation.
        if (year >= 2022 && marker == 3 && m_method == 2)
            throw EQuenta(EKwota, nullptr, QStringLiteral("Ulga dla klasy średniej nie dotyczy opodatkowania ryczałtem"));
        if (year >= 2022 && marker == 3 && m_method == 1 && TPodatkiUdzialowca::GetCzyLiniowy() != 0)
            throw EQuenta(EKwota, nullptr,
                          QStringLiteral("Ulga dla klasy średniej nie dotyczy opodatkowania podatkiem liniowym"));
        // An exemption of markers 4 to 6 is entered once a year. A failed read raises: no answer is
        // no licence.
        if (marker >= 4 && marker <= 6 && IdEwidencjiBiezacej == kPrzychodZwolniony &&
            Dormos::CzyJestUlgaPrzychoduZwolnionego(year, partner, Mode == 2 ? GetObjectID() : -1))
            throw EQuenta(QStringLiteral(
                "Zwolnienie z podatku dochodowego z grupy obejmującej pracujących emerytów, powracających z zagranicy "
                "\r\nlub posiadających czwórkę dzieci, należy umieszczać w składnikach formularza zaliczki na podatek "
                "\r\nwyłącznie jeden raz w roku"));
        // A donation asks for the recipient's country (the PIT/O needs it) and a full recipient name.
        if (isDonation(code) && !pwKrajObdarowanego->IsIdChosen() &&
            MsgBox(QStringLiteral("Przy korzystaniu z darowizn konieczne jest wskazanie kraju, w którym znajduje się "
                                  "obdarowany.\r\nW przeciwnym wypadku nie będzie można wypełnić części D załącznika "
                                  "PIT/O. Czy wybrać kraj obdarowanego?"),
                   QStringLiteral("Pytanie"), MB_YESNO | MB_ICONINFORMATION) == IDYES)
            pwKrajObdarowanego->bWybierzClick();
        if (isDonation(code) && EOpis->text().startsWith(QLatin1String("[PIT/O]")))
            throw EQuenta(EOpis, nullptr,
                          QStringLiteral("W pole 'Nazwa pełna obdarowanego' należy wpisać dokładną nazwę obdarowanej "
                                         "instytucji."));
    } catch (const EQuenta& e) {
        e.Show();
        SetModalResult(mrNone);
    }
}

void TFEwidencja::ApplyChanges(TParameters* parameters)
{
    const auto set = [parameters](const char* name, const QVariant& value) {
        parameters->ParamByName(QString::fromLatin1(name))->Value = value;
    };
    if (Mode == 2)
        set("parID", GetObjectID());
    set("parId_ewidencji", IdEwidencjiBiezacej);
    set("parId_udzialowca", TAktualnyUdzialowiec::ID);
    TDataM::SetDateParameter(parameters->ParamByName(QStringLiteral("parData")), TDateTime(EData->date()));
    QString text = EOpis->text();
    text.replace(QLatin1String("\r\n"), QLatin1String(" "));
    text.replace(u'\n', u' ');
    text.replace(u'\r', u' ');
    set("parOpis", text);
    set("parKwota", EKwota->Value());
    set("pozycja_w_pito", KodPozycji());
    set("InneWyrozniki", cbInneWyrozniki->currentIndex());
    set("Zaplacone", cbZaplacone->isChecked() && CzyDotyczyZaplaty() ? 1 : 0);
    // An empty text, never NULL: the column keeps '' for no country.
    const QString country = pwKrajObdarowanego->isVisibleTo(this) ? pwKrajObdarowanego->Id() : QString();
    set("SYM_KRAJU", country.isNull() ? QString::fromLatin1("") : country);
    TDataM::SetDateParameter(parameters->ParamByName(QStringLiteral("parData_odliczenia")), TDateTime(DataOdliczenia()));
    if (DataM)
        DataM->RefreshBrowsers(false, {93});
}

void TFEwidencja::AfterSave()
{
    // The item's row of the search base goes with the save, in its transaction.
    if (DataM && Connection()) UpdateDocumentMetric(*Connection(), Kind, GetObjectID());
}

void TFEwidencja::bInfoClick()
{
    TaskMessageBox(
        MB_ICONINFORMATION,
        QStringLiteral(
            "Wprowadzenie każdego wiersza tego typu spowoduje częściowe wypełnienie załącznika PIT/O do deklaracji "
            "rocznej.\r\nW załączniku zostanie wstawiona odpowiednia ilość bloków dotyczących dzieci w częsci E. Bloki "
            "te należy wypełnić w samej deklaracji, wpisać odpowiednie kwoty, które zostaną następnie przeniesione do "
            "części podsumowującej wartości załącznika, w części C. \r\nAby proces wyliczania przysługujących kwot "
            "przebiegał całkowicie automatycznie, należy w danych udziałowca wypełnić zakładkę \"Ulga prorodzinna\"."),
        QString());
}

namespace {
QPointer<TFEwidencja> FEwidencja;
} // namespace

void RegisterRegisterEntryForm()
{
    RegisterEditorClass<TFEwidencja>(QStringLiteral("TFEwidencja"), FEwidencja);
}

#include "moc_Ewidencja.cpp"

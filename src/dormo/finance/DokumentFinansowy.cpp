#include "dormo/finance/DokumentFinansowy.h"

#include <cmath>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHideEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "database/procedures/Settlements.h"
#include "dormo/addresses/PersonAddress.h"
#include "dormo/bankaccounts/RachunkiBankowe.h"
#include "dormo/bookkeeping/PartnerLookups.h"
#include "dormo/core/Data.h"
#include "dormo/core/DocumentSaves.h"
#include "dormo/core/Globals.h"
#include "dormo/core/RecordOperations.h"
#include "dormo/core/UserPreferences.h"
#include "dormo/core/WindowRegistry.h"
#include "dormo/currencies/KursWalutyEdycja.h"
#include "dormo/currencies/KwotaWWalucie.h"
#include "dormo/currencies/WyborWaluty.h"
#include "dormo/finance/DrukPrzelewu.h"
#include "dormo/finance/RozliczAutomatycznie.h"
#include "dormo/finance/ZapisRozrachunekB.h"
#include "dormo/framework/FrHistoriaDokumentu.h"
#include "dormo/framework/TaskDialog.h"
#include "dormo/periods/PeriodLocks.h"
#include "dormo/whitelist/StatusIkony.h"
#include "platform/base/Context.h"
#include "platform/base/HandleException.h"
#include "platform/base/MsgBox.h"
#include "platform/base/UiService.h"
#include "platform/base/Walidator.h"
#include "platform/db/ADOCommand.h"
#include "platform/db/ADOConnection.h"
#include "platform/db/ADODataSet.h"
#include "platform/db/Field.h"
#include "platform/db/Parameters.h"
#include "platform/editpack/PBNumEdit.h"
#include "platform/grid/WFADODataSet.h"
#include "platform/grid/WFDBGrid.h"
#include "platform/quenta/EQuenta.h"
#include "platform/tools/AlgoTools.h"
#include "platform/tools/ListaParametrow.h"
#include "platform/vcl/Exception.h"

namespace findocs {

namespace {

struct TaxField
{
    QString TaxTransfer::*member;
    int width;
};
constexpr std::array<TaxField, 8> kTaxFields{{{&TaxTransfer::Nip, 14},
                                              {&TaxTransfer::Typ, 1},
                                              {&TaxTransfer::Okres1, 2},
                                              {&TaxTransfer::Okres2, 1},
                                              {&TaxTransfer::Okres3, 2},
                                              {&TaxTransfer::Okres4, 2},
                                              {&TaxTransfer::Symbol, 6},
                                              {&TaxTransfer::Identyfikacja, 21}}};

const QStringList& typeTexts()
{
    static const QStringList texts{QStringLiteral("Przelew wychodzący"),      QStringLiteral("Zapłata wychodząca"),
                                   QStringLiteral("KW"),                      QStringLiteral("Płatność wychodząca"),
                                   QStringLiteral("Kompensata (dok.wych.)"),  QStringLiteral("Przelew przychodzący"),
                                   QStringLiteral("Zapłata przychodząca"),    QStringLiteral("KP"),
                                   QStringLiteral("Płatność przychodząca"),   QStringLiteral("Kompensata (dok.przych.)")};
    return texts;
}

} // namespace

TaxTransfer ParseTaxText(const QString& text)
{
    TaxTransfer fields;
    if (text.size() != TaxTextLength) return fields;
    int position = 0;
    for (const TaxField& field : kTaxFields) {
        fields.*field.member = text.mid(position, field.width).trimmed();
        position += field.width;
    }
    return fields;
}

QString BuildTaxText(const TaxTransfer& fields)
{
    QString text;
    for (const TaxField& field : kTaxFields)
        text += (fields.*field.member).left(field.width).leftJustified(field.width, u' ');
    return text;
}

const QStringList& TaxSymbols()
{
    static const QStringList symbols{
        QStringLiteral("VAT7"),  QStringLiteral("VAT9M"), QStringLiteral("PIT5"),   QStringLiteral("PIT5L"),
        QStringLiteral("ZPIT5"), QStringLiteral("ZPIT5L"), QStringLiteral("PIT4"),  QStringLiteral("ZPIT4"),
        QStringLiteral("PIT8A"), QStringLiteral("PIT28"), QStringLiteral("PIT36"),  QStringLiteral("PIT36L"),
        QStringLiteral("PPE"),   QStringLiteral("PCC"),   QStringLiteral("OS"),     QStringLiteral("PN"),
        QStringLiteral("AKC"),   QStringLiteral("DSF1"),  QStringLiteral("INNE")};
    return symbols;
}

QString TypeText(int type)
{
    if (type >= 1 && type <= 5) return typeTexts().at(type - 1);
    if (type >= 101 && type <= 105) return typeTexts().at(type - 96);
    return {};
}

QStringList TypeTexts(int direction)
{
    if (direction == 2) return typeTexts().mid(0, 5);
    if (direction == 1) return typeTexts().mid(5, 5);
    return typeTexts();
}

int TypeAt(int direction, int index)
{
    const int count = direction == 0 ? 10 : 5;
    if (index < 0 || index >= count) return -1;
    if (direction == 1) return index + 101;
    if (direction == 2) return index + 1;
    return index < 5 ? index + 1 : index + 96;
}

int IndexOfType(int direction, int type)
{
    int index = -1;
    if (direction == 0)
        index = type <= 100 ? type - 1 : type - 96;
    else if (direction == 1)
        index = type - 101;
    else
        index = type - 1;
    return TypeAt(direction, index) == type ? index : -1;
}

int MovedIndex(int index, int fromDirection, int toDirection)
{
    if (index < 0) return -1;
    if (fromDirection == 0 && toDirection == 1) return index - 5;
    if (fromDirection == 1 && toDirection == 0) return index + 5;
    return index;
}

int KindOfLetter(const QString& letter)
{
    static const QString letters = QStringLiteral("KUPWF");
    if (letter.isEmpty()) return -1;
    return int(letters.indexOf(letter.at(0).toUpper()));
}

QString LetterOfKind(int kind)
{
    static const QString letters = QStringLiteral("KUPWF");
    return kind >= 0 && kind < 5 ? QString(letters.at(kind)) : QStringLiteral(" ");
}

void TransferRequest::Reset()
{
    TypOdbiorcy = QStringLiteral("K");
    PrzelewStalyOdbiorca = u' ';
    PrzelewIDOdbiorcy = 0;
    PrzelewOpis.clear();
    PrzelewTytulem.clear();
    PrzelewData = QDate();
    PrzelewWaluta.clear();
    PrzelewKurs = 0;
    PrzelewPrzelicznik = 0;
    PrzelewCiagPodatkowy.clear();
    PrzelewZapisyDoRozliczenia.clear();
    PrzelewZachowajKierunek = false;
    PrzelewRodzajIdentyfikatora = QStringLiteral("NIP");
    PrzelewKwota = 0;
    PrzelewKwotaWal = 0;
    PrzelewTyp = 0;
    RozliczenieZestawieniaSprzedazy = false;
    BrowserText.clear();
    DrukujPoDodaniu = false;
    DrukujPoAktualizacji = false;
    DrukujPoZapisie = false;
    PrzelewPodzielonaPlatnosc = false;
    PrzelewKwotaVAT = 0;
    PrzelewIDZapisuVAT = 0;
    PrzelewKoniecOkresuVAT = QDate();
}

QString TitleWithVatPP(const QString& title, double amount)
{
    const QString marker = QStringLiteral("w tym VAT PP: ");
    // "# ### ##0.00": groups of three set apart by spaces, a decimal comma.
    const qint64 grosze = qRound64(std::abs(amount) * 100);
    QString whole = QString::number(grosze / 100);
    for (qsizetype at = whole.size() - 3; at > 0; at -= 3)
        whole.insert(at, u' ');
    const QString formatted = (amount < 0 ? QStringLiteral("-") : QString()) + whole + u',' +
                              QStringLiteral("%1").arg(grosze % 100, 2, 10, QLatin1Char('0'));
    // The title is one line: the split-payment part stands at its end.
    const qsizetype at = title.indexOf(marker);
    if (at >= 0) return title.left(at) + marker + formatted;
    return title.isEmpty() ? marker + formatted : title + u' ' + marker + formatted;
}

} // namespace findocs

using findocs::TransferRequest;

namespace {

constexpr int kKindContractor = 0;
constexpr int kKindOffice = 1;
constexpr int kKindEmployee = 2;
constexpr int kKindOwner = 3;
constexpr int kKindCompany = 4;

const QString kChoose = QStringLiteral("[Wybierz]");

QString viewSuffix(int kind)
{
    static const QStringList suffixes{QStringLiteral("KONTRAHENTA"), QStringLiteral("URZEDU"),
                                      QStringLiteral("PRACOWNIKA"), QStringLiteral("UDZIALOWCA"),
                                      QStringLiteral("FIRMY")};
    return kind >= 0 && kind < 5 ? suffixes.at(kind) : QStringLiteral("0");
}

// The one-line statement of a party of each kind: the name, the identifier digits, the default
// account, and for contractors and offices the address columns. A name of a person joins the
// given names with blanks; a missing second name does not empty it.
QString partyStatement(int kind)
{
    switch (kind) {
    case kKindContractor:
        return QStringLiteral(
            "select Nazwa_Pelna, KP_RemoveNonNumericsFromString(case when trim(coalesce(NIPL, '')) <> '' then NIPL "
            "when trim(coalesce(REGON, '')) <> '' then REGON when trim(coalesce(PESEL, '')) <> '' then PESEL end) "
            "as IDPodmiotu, ID_RACHUNKU, Kod_Pocztowy, Miejscowosc, Ulica_Lokal from KONTRAHENT "
            "where ID_KONTRAHENTA = :id");
    case kKindOffice:
        return QStringLiteral("select Nazwa, '' as IDPodmiotu, ID_RACHUNKU, Kod_Pocztowy, Miejscowosc, Ulica_Lokal "
                              "from URZEDY where ID_URZEDU = :id");
    case kKindEmployee:
        return QStringLiteral(
            "select trim(coalesce(Nazwisko, '') || ' ' || coalesce(Imie_1, '') || ' ' || coalesce(Imie_2, '')), "
            "KP_RemoveNonNumericsFromString(case when KP_TYP_EWIDENCJI = 0 then NIP when KP_TYP_EWIDENCJI = 1 "
            "then PESEL end) as IDPodmiotu, ID_RACHUNKU from PRACOWNIK where ID_PRACOWNIKA = :id");
    case kKindOwner:
        return QStringLiteral(
            "select trim(coalesce(Nazwisko, '') || ' ' || coalesce(Imie_1, '') || ' ' || coalesce(Imie_2, '')), "
            "KP_RemoveNonNumericsFromString(case when TYP_EWIDENCJI = 0 then NIP when TYP_EWIDENCJI = 1 "
            "then PESEL end) as IDPodmiotu, 0 as ID_KONTA_DOMYSLNEGO from KP_UDZIALOWIEC where ID = :id");
    case kKindCompany:
        return QStringLiteral(
            "select Nazwa_Pelna, KP_RemoveNonNumericsFromString(case when trim(coalesce(NIP, '')) <> '' then NIP "
            "when trim(coalesce(REGON, '')) <> '' then REGON end) as IDPodmiotu, ID_RACHUNKU from FIRMA "
            "where ID_FIRMY = :id");
    default:
        return {};
    }
}

// Reads of the parties only mean "not found" when they fail: the statement and its cause go to
// the event log and the party keeps what it had.
dormo::db::Recordset partyQuery(TADOConnection* connection, const QString& sql, const QVariantMap& params,
                                const QString& what)
{
    if (!connection) return {};
    try {
        return connection->Query(sql, params);
    } catch (const Exception& e) {
        THandleException::SaveToEventLog(e, what + QStringLiteral("\nSQL: ") + sql);
        return {};
    }
}

QDate firstDayOfWorkingMonth()
{
    if (MiesiacAktualny.Rok == 0 || MiesiacAktualny.Miesiac == 0) return QDate(QDate::currentDate().year(), 1, 1);
    return QDate(MiesiacAktualny.Rok, MiesiacAktualny.Miesiac, 1);
}

// A panel showing a chosen party or account, "[Wybierz]" while none is chosen. A label without
// a buddy shows "&" as written: a name like "A & B" needs no doubling.
QLabel* choicePanel(QWidget* parent, const char* name)
{
    auto* panel = new QLabel(kChoose, parent);
    panel->setObjectName(QLatin1String(name));
    panel->setFrameShape(QFrame::StyledPanel);
    panel->setTextFormat(Qt::PlainText);
    return panel;
}

// The button beside a panel that opens its chooser.
QToolButton* chooserButton(QWidget* parent, const char* name)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setText(QStringLiteral("…"));
    button->setToolTip(QStringLiteral("Wciśnij spację żeby wybrać"));
    return button;
}

} // namespace

// ---- parties ------------------------------------------------------------------------------------

TFDokumentFinansowy::TPodmiot::TPodmiot(int rodzaj, std::function<TADOConnection*()> connection)
    : Rodzaj(rodzaj), m_connection(std::move(connection))
{
}

TADOConnection* TFDokumentFinansowy::TPodmiot::connection() const
{
    return m_connection ? m_connection() : nullptr;
}

void TFDokumentFinansowy::TPodmiot::notify()
{
    if (OnChange) OnChange(this);
}

void TFDokumentFinansowy::TPodmiot::SetOnChange(std::function<void(TPodmiot*)> handler)
{
    OnChange = std::move(handler);
    IDPodmiotu.OnChange = [this] { notify(); };
}

int TFDokumentFinansowy::TPodmiot::TypObiektuPodmiotu() const
{
    static const std::array<int, 5> kinds{4, 5, 45, 1, 3};
    return Rodzaj >= 0 && Rodzaj < 5 ? kinds.at(size_t(Rodzaj)) : 0;
}

int TFDokumentFinansowy::TPodmiot::TypObiektuRachunkow() const
{
    static const std::array<int, 5> kinds{42, 44, 46, 43, 41};
    return Rodzaj >= 0 && Rodzaj < 5 ? kinds.at(size_t(Rodzaj)) : 0;
}

QString TFDokumentFinansowy::TPodmiot::NazwaRodzaju() const
{
    return viewSuffix(Rodzaj);
}

void TFDokumentFinansowy::TPodmiot::Wczytaj()
{
    const QString sql = partyStatement(Rodzaj);
    if (sql.isEmpty() || ID == 0) return;
    auto rows = partyQuery(connection(), sql, {{QStringLiteral("id"), ID}}, QStringLiteral("TPodmiot::Wczytaj"));
    QString identifier;
    if (rows && !rows->AtEnd()) {
        Nazwa = rows->Value(0).toString();
        identifier = rows->Value(1).toString();
        IDRachunkuDomyslnego = rows->Value(2).toInt();
        if (Rodzaj == kKindContractor || Rodzaj == kKindOffice) {
            Adres = Dormos::TekstAdresuLokalu(rows->Value(3).toString(), rows->Value(4).toString(),
                                              rows->Value(5).toString());
        } else if ((Rodzaj == kKindEmployee || Rodzaj == kKindOwner) && connection()) {
            try {
                QString text;
                Dormos::PobierzAdresOsoby(*connection(), ID, Rodzaj == kKindEmployee ? u'P' : u'W', text, QString(),
                                          NaDzien.isValid() ? NaDzien : QDate::currentDate());
                Adres = text;
            } catch (const Exception& e) {
                THandleException::SaveToEventLog(e, QStringLiteral("TPodmiot::Wczytaj: adres osoby"));
            }
        }
    }
    // The identifier follows silently: the operation that loaded the party notifies once.
    const auto onChange = std::move(IDPodmiotu.OnChange);
    IDPodmiotu.OnChange = nullptr;
    IDPodmiotu.SetID(identifier);
    IDPodmiotu.OnChange = onChange;
}

void TFDokumentFinansowy::TPodmiot::SetID(int id)
{
    if (id == ID) return;
    if (id == 0) {
        Wyczysc();
        return;
    }
    ID = id;
    Wczytaj();
    notify();
}

void TFDokumentFinansowy::TPodmiot::SetNaDzien(const QDate& date)
{
    if (date == NaDzien) return;
    if (date.isValid()) {
        NaDzien = date;
        Wczytaj();
        notify();
    } else {
        Wyczysc();
    }
}

void TFDokumentFinansowy::TPodmiot::SetNRB(const QString& text)
{
    if (text == NRB) return;
    NRB = text;
    IDRachunku = 0;
    const QString digits = TWalidator::DigitOnly(text);
    if (!digits.isEmpty()) {
        // The number is compared by its digits alone; every account of the kind may hold it.
        auto rows = partyQuery(connection(),
                               QStringLiteral("select IDRachunku from KP_V_RACHUNEK_") + NazwaRodzaju() +
                                   QStringLiteral(" where replace(replace(trim(coalesce(LiczbaKontrolna, '') || "
                                                  "NumerRachunku), '-', ''), ' ', '') = :numer"),
                               {{QStringLiteral("numer"), digits}}, QStringLiteral("TPodmiot::SetNRB"));
        if (rows && !rows->AtEnd()) IDRachunku = rows->Value(0).toInt();
    }
    notify();
}

void TFDokumentFinansowy::TPodmiot::SetIDRachunku(int id)
{
    if (IDRachunku != 0 && IDRachunku == id) return;
    IDRachunku = id;
    if (id < 1) {
        NRB.clear();
    } else {
        int owner = 0;
        auto rows = partyQuery(connection(),
                               QStringLiteral("select ID") + NazwaRodzaju() +
                                   QStringLiteral(", trim(coalesce(LiczbaKontrolna, '') || NumerRachunku) as NRB from "
                                                  "KP_V_RACHUNEK_") +
                                   NazwaRodzaju() + QStringLiteral(" where IDRachunku = :id"),
                               {{QStringLiteral("id"), id}}, QStringLiteral("TPodmiot::SetIDRachunku"));
        if (rows && !rows->AtEnd()) {
            owner = rows->Value(0).toInt();
            NRB = rows->Value(1).toString();
        }
        SetID(owner);
    }
    notify();
}

void TFDokumentFinansowy::TPodmiot::Wyczysc()
{
    ID = 0;
    NRB.clear();
    Adres.clear();
    Nazwa.clear();
    IDRachunku = 0;
    const auto onChange = std::move(IDPodmiotu.OnChange);
    IDPodmiotu.OnChange = nullptr;
    IDPodmiotu.SetID(QString());
    IDPodmiotu.OnChange = onChange;
    notify();
}

QString TFDokumentFinansowy::TPodmiot::SQLRachunkow() const
{
    QString select, where;
    SQLRachunkowPodmiotu(TypObiektuRachunkow(), FiltrMikrorachunkow(), select, where,
                         NaDzien.isValid() ? TDateTime(NaDzien) : TDateTime(), ID);
    return select + QStringLiteral(" Where ") + where;
}

TFDokumentFinansowy::TZlecajacy::TZlecajacy(std::function<TADOConnection*()> connection)
    : TPodmiot(kKindCompany, std::move(connection))
{
}

void TFDokumentFinansowy::TZlecajacy::UstawRachunekDlaPIT5()
{
    auto rows = partyQuery(connection(),
                           QStringLiteral("select coalesce(id_konta_firmy_dla_pit5, 0) from KP_UDZIALOWIEC where ID = :id"),
                           {{QStringLiteral("id"), TAktualnyUdzialowiec::ID}},
                           QStringLiteral("TZlecajacy::UstawRachunekDlaPIT5"));
    const int value = rows && !rows->AtEnd() ? rows->Value(0).toInt() : 0;
    if (value > 0) {
        SetIDRachunku(value);
    } else if (value < 0) {
        SetID(-value);
        int account = 0;
        if (connection()) {
            try {
                account = Dormos::PobierzRachunekFirmy(*connection(), -value, true, 2,
                                                       NaDzien.isValid() ? TDateTime(NaDzien) : TDateTime());
            } catch (const Exception& e) {
                THandleException::SaveToEventLog(e, QStringLiteral("TZlecajacy::UstawRachunekDlaPIT5"));
            }
        }
        SetIDRachunku(account);
    }
}

TFDokumentFinansowy::TOdbiorca::TOdbiorca(TOdbiorcy* odbiorcy, int rodzaj, std::function<TADOConnection*()> connection)
    : TPodmiot(rodzaj, std::move(connection)), Odbiorcy(odbiorcy)
{
}

int TFDokumentFinansowy::TOdbiorca::FiltrMikrorachunkow() const
{
    return Odbiorcy && Odbiorcy->Formatka ? Odbiorcy->Formatka->FiltrMikrorachunkow() : 2;
}

void TFDokumentFinansowy::TOdbiorca::Wczytaj()
{
    TPodmiot::Wczytaj();
    if (Rodzaj != kKindOffice || ID != 0) return;
    const QDate d = firstDayOfWorkingMonth();
    const QString symbol = TransferRequest::BrowserText;
    QString sql;
    QVariantMap params{{QStringLiteral("d"), d}};
    if (symbol == QLatin1String("PIT4") && TAktualnaFirma::OsobaFizyczna != 0) {
        sql = QStringLiteral(
            "select U.ID_URZEDU, U.NAZWA from KP_ADRES_UDZIALOWCA A join URZEDY U on U.ID_URZEDU = "
            "A.ID_URZEDU_SKARBOWEGO where A.TYP_ADRESU = 'M' and A.ID_UDZIALOWCA = (select S.ID_UDZIALOWCA from "
            "KP_UDZIALY S join KP_REMANENT R on S.ID_REMANENTU = R.ID where R.ID_FIRMY = :firma and R.DATA <= :d "
            "order by R.DATA desc, S.ID limit 1) and A.DATA_OD <= :d order by A.DATA_OD desc limit 1");
        params.insert(QStringLiteral("firma"), TAktualnaFirma::ID);
    } else if (symbol == QLatin1String("PIT") || symbol == QLatin1String("PIT28")) {
        sql = QStringLiteral(
            "select U.ID_URZEDU, U.NAZWA from KP_ADRES_UDZIALOWCA A join URZEDY U on U.ID_URZEDU = "
            "A.ID_URZEDU_SKARBOWEGO where A.DATA_OD = (select max(DATA_OD) from KP_ADRES_UDZIALOWCA where "
            "ID_UDZIALOWCA = :udzialowiec and DATA_OD <= :d) and A.TYP_ADRESU = 'M' and A.ID_UDZIALOWCA = "
            ":udzialowiec");
        params.insert(QStringLiteral("udzialowiec"), TAktualnyUdzialowiec::ID);
    } else {
        const TZlecajacy* payer = Odbiorcy && Odbiorcy->Formatka ? Odbiorcy->Formatka->Zlecajacy() : nullptr;
        sql = QStringLiteral(
            "select U.ID_URZEDU, U.NAZWA from ADRESY_FIRMY A join URZEDY U on U.ID_URZEDU = A.ID_URZEDU_SKARBOWEGO "
            "where A.TYP_ADRESU = 'S' and A.ID_FIRMY = :firma and A.KP_DATA_OD <= :d order by A.KP_DATA_OD desc "
            "limit 1");
        params.insert(QStringLiteral("firma"), payer ? payer->ID : 0);
    }
    auto rows = partyQuery(connection(), sql, params, QStringLiteral("TOdbiorca::Wczytaj: urząd"));
    if (!rows || rows->AtEnd()) return;
    const int office = rows->Value(0).toInt();
    const QString name = rows->Value(1).toString();
    if (office != ID || name != Nazwa) {
        ID = office;
        Nazwa = name;
        if (Odbiorcy) Odbiorcy->Zmieniony = true;
    }
}

TFDokumentFinansowy::TOdbiorcy::TOdbiorcy(TFDokumentFinansowy* formatka,
                                          const std::function<TADOConnection*()>& connection)
    : Formatka(formatka)
{
    for (int kind = 0; kind < 5; ++kind)
        Odbiorca.at(size_t(kind)) = std::make_unique<TOdbiorca>(this, kind, connection);
}

void TFDokumentFinansowy::TOdbiorcy::SetNaDzien(const QDate& date)
{
    for (auto& recipient : Odbiorca)
        recipient->SetNaDzien(date);
}

void TFDokumentFinansowy::TOdbiorcy::SetOnChange(const std::function<void(TPodmiot*)>& handler)
{
    for (auto& recipient : Odbiorca)
        recipient->SetOnChange(handler);
}

void TFDokumentFinansowy::TOdbiorcy::Wyczysc()
{
    for (auto& recipient : Odbiorca)
        recipient->Wyczysc();
}

void TFDokumentFinansowy::TOdbiorcy::Wczytaj()
{
    for (auto& recipient : Odbiorca)
        recipient->Wczytaj();
}

// ---- the form -----------------------------------------------------------------------------------

TFDokumentFinansowy::TFDokumentFinansowy(QWidget* owner) : TFFormatkaEdit(owner)
{
    setObjectName(QStringLiteral("FDokumentFinansowy"));
    setWindowTitle(QStringLiteral("Dokument finansowy"));
    LabelName->setText(QStringLiteral("Tytułem"));
    LName->clear();

    const auto connectionOfForm = [this] { return formConnection(); };
    m_zlecajacy = std::make_unique<TZlecajacy>(connectionOfForm);
    m_odbiorcy = std::make_unique<TOdbiorcy>(this, connectionOfForm);
    const auto changed = [this](TPodmiot* sender) { PodmiotZmieniony(sender); };
    m_zlecajacy->SetOnChange(changed);
    m_odbiorcy->SetOnChange(changed);

    auto* outer = new QVBoxLayout(Client);
    outer->setContentsMargins(0, 0, 0, 0);
    PageControl = new QTabWidget(Client);
    PageControl->setObjectName(QStringLiteral("PageControl"));
    outer->addWidget(PageControl);

    // Page 1: the document.
    TabGlowne = new QWidget(PageControl);
    TabGlowne->setObjectName(QStringLiteral("TabGlowne"));
    PageControl->addTab(TabGlowne, QStringLiteral("&1) Glówne"));
    auto* grid = new QGridLayout(TabGlowne);
    int row = 0;
    ETypOperacji = new QComboBox(TabGlowne);
    ETypOperacji->setObjectName(QStringLiteral("ETypOperacji"));
    ENumer = FormLineEdit(TabGlowne, "ENumer", 40);
    EData = new QDateEdit(TabGlowne);
    EData->setObjectName(QStringLiteral("EData"));
    EData->setCalendarPopup(true);
    EData->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    grid->addWidget(new QLabel(QStringLiteral("Typ operacji"), TabGlowne), row, 0);
    grid->addWidget(ETypOperacji, row, 1);
    grid->addWidget(new QLabel(QStringLiteral("Numer"), TabGlowne), row, 2);
    grid->addWidget(ENumer, row++, 3);
    grid->addWidget(new QLabel(QStringLiteral("Data"), TabGlowne), row, 0);
    grid->addWidget(EData, row++, 1);

    KursWaluty = new TWyborKursuWaluty(TabGlowne);
    KursWaluty->setObjectName(QStringLiteral("KursWaluty"));
    KwotaEdit = new TKwotaWWalucie(TabGlowne);
    KwotaEdit->setObjectName(QStringLiteral("KwotaEdit"));
    // The frame places its list and rate itself: the layout keeps the room they take.
    KursWaluty->setMinimumSize(KursWaluty->size());
    grid->addWidget(new QLabel(QStringLiteral("Waluta"), TabGlowne), row, 0);
    grid->addWidget(KursWaluty, row++, 1, 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("Kwota"), TabGlowne), row, 0);
    grid->addWidget(KwotaEdit, row++, 1, 1, 3);

    pnVAT_PP = new QWidget(TabGlowne);
    pnVAT_PP->setObjectName(QStringLiteral("pnVAT_PP"));
    auto* splitPayment = new QHBoxLayout(pnVAT_PP);
    splitPayment->setContentsMargins(0, 0, 0, 0);
    lbVAT_PP = new QLabel(QStringLiteral("w tym VAT PP"), pnVAT_PP);
    lbVAT_PP->setObjectName(QStringLiteral("lbVAT_PP"));
    EVAT_PP = new TPBNumEdit(pnVAT_PP);
    EVAT_PP->setObjectName(QStringLiteral("EVAT_PP"));
    EVAT_PP->SetDecimals(2);
    lbVAT_PP->setBuddy(EVAT_PP);
    spVAT_PPCalosc = new QToolButton(pnVAT_PP);
    spVAT_PPCalosc->setObjectName(QStringLiteral("spVAT_PPCalosc"));
    spVAT_PPCalosc->setText(QStringLiteral(" <= wstaw kwotę VAT PP proporcjonalnie"));
    sbVAT_PP = new QToolButton(pnVAT_PP);
    sbVAT_PP->setObjectName(QStringLiteral("sbVAT_PP"));
    sbVAT_PP->setText(QStringLiteral("?"));
    sbVAT_PP->setToolTip(QStringLiteral("Informacja o VAT PP"));
    wfSprawdzMozliwoscObnizeniaVAT =
        new QPushButton(QStringLiteral("Sprawdź możliwość obniżenia wpłacanej kwoty podatku VAT"), pnVAT_PP);
    wfSprawdzMozliwoscObnizeniaVAT->setObjectName(QStringLiteral("wfSprawdzMozliwoscObnizeniaVAT"));
    splitPayment->addWidget(lbVAT_PP);
    splitPayment->addWidget(EVAT_PP);
    splitPayment->addWidget(spVAT_PPCalosc);
    splitPayment->addWidget(sbVAT_PP);
    splitPayment->addWidget(wfSprawdzMozliwoscObnizeniaVAT);
    splitPayment->addStretch(1);
    grid->addWidget(pnVAT_PP, row++, 1, 1, 3);
    pnVAT_PP->hide();

    ERachunek = choicePanel(TabGlowne, "ERachunek");
    BRachunek = chooserButton(TabGlowne, "BRachunek");
    grid->addWidget(new QLabel(QStringLiteral("Rachunek"), TabGlowne), row, 0);
    grid->addWidget(ERachunek, row, 1, 1, 2);
    grid->addWidget(BRachunek, row++, 3);

    GOdbiorca = new QGroupBox(QStringLiteral(" Odbiorca "), TabGlowne);
    GOdbiorca->setObjectName(QStringLiteral("GOdbiorca"));
    auto* recipient = new QGridLayout(GOdbiorca);
    GTyp = new QGroupBox(QStringLiteral(" Typ "), GOdbiorca);
    GTyp->setObjectName(QStringLiteral("GTyp"));
    auto* kinds = new QVBoxLayout(GTyp);
    const auto kindButton = [&](QRadioButton*& button, const char* name, const QString& caption, int kind) {
        button = new QRadioButton(caption, GTyp);
        button->setObjectName(QLatin1String(name));
        kinds->addWidget(button);
        m_kindButtons.at(size_t(kind)) = button;
    };
    kindButton(BKontrahent, "BKontrahent", QStringLiteral("Kontrahent"), kKindContractor);
    kindButton(BUrzad, "BUrzad", QStringLiteral("Urząd"), kKindOffice);
    kindButton(BPracownik, "BPracownik", QStringLiteral("Pracownik"), kKindEmployee);
    kindButton(BWlasciciel, "BWlasciciel", QStringLiteral("Właściciel"), kKindOwner);
    kindButton(BFirma, "BFirma", QStringLiteral("Firma"), kKindCompany);
    recipient->addWidget(GTyp, 0, 0, 3, 1);
    EPlatnik = choicePanel(GOdbiorca, "EPlatnik");
    BPlatnik = chooserButton(GOdbiorca, "BPlatnik");
    EAdresPlatnika = new QPlainTextEdit(GOdbiorca);
    EAdresPlatnika->setObjectName(QStringLiteral("EAdresPlatnika"));
    EAdresPlatnika->setReadOnly(true);
    EAdresPlatnika->setMaximumHeight(48);
    ERachunekPlatnika = choicePanel(GOdbiorca, "ERachunekPlatnika");
    BRachunekPlatnika = chooserButton(GOdbiorca, "BRachunekPlatnika");
    RachunekBankowyIkona = new TRachunekBankowyIkona(GOdbiorca);
    RachunekBankowyIkona->setObjectName(QStringLiteral("RachunekBankowyIkona"));
    recipient->addWidget(EPlatnik, 0, 1);
    recipient->addWidget(BPlatnik, 0, 2);
    recipient->addWidget(EAdresPlatnika, 1, 1, 1, 2);
    recipient->addWidget(ERachunekPlatnika, 2, 1);
    auto* accountButtons = new QHBoxLayout;
    accountButtons->addWidget(BRachunekPlatnika);
    accountButtons->addWidget(RachunekBankowyIkona);
    recipient->addLayout(accountButtons, 2, 2);
    recipient->setColumnStretch(1, 1);
    grid->addWidget(GOdbiorca, row++, 0, 1, 4);

    ETytulem = FormLineEdit(TabGlowne, "ETytulem", 100);
    EOpis = FormLineEdit(TabGlowne, "EOpis", 100);
    grid->addWidget(new QLabel(QStringLiteral("Tytulem"), TabGlowne), row, 0);
    grid->addWidget(ETytulem, row++, 1, 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("Opis operacji"), TabGlowne), row, 0);
    grid->addWidget(EOpis, row++, 1, 1, 3);
    grid->setRowStretch(row, 1);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);

    // The tax-form page.
    TabPodatkowy = new QWidget(PageControl);
    TabPodatkowy->setObjectName(QStringLiteral("TabPodatkowy"));
    PageControl->addTab(TabPodatkowy, QStringLiteral("&Formularz podatkowy"));
    auto* tax = new QGridLayout(TabPodatkowy);
    lbOpisNrIP = new QLabel(QStringLiteral("Nr NIP zobowiązanego ( bez kresek)"), TabPodatkowy);
    lbOpisNrIP->setObjectName(QStringLiteral("lbOpisNrIP"));
    ENIP = FormLineEdit(TabPodatkowy, "ENIP", 14);
    ETyp = FormLineEdit(TabPodatkowy, "ETyp", 1);
    EOkres1 = FormLineEdit(TabPodatkowy, "EOkres1", 2);
    EOkres2 = new QComboBox(TabPodatkowy);
    EOkres2->setObjectName(QStringLiteral("EOkres2"));
    EOkres2->addItems({QStringLiteral("R"), QStringLiteral("P"), QStringLiteral("K"), QStringLiteral("M"),
                       QStringLiteral("D"), QStringLiteral("J")});
    EOkres3 = FormLineEdit(TabPodatkowy, "EOkres3", 2);
    EOkres4 = FormLineEdit(TabPodatkowy, "EOkres4", 2);
    ESymbol = new QComboBox(TabPodatkowy);
    ESymbol->setObjectName(QStringLiteral("ESymbol"));
    ESymbol->setEditable(true);
    ESymbol->addItems(findocs::TaxSymbols());
    ESymbol->lineEdit()->setMaxLength(6);
    EIdentyfikacja = FormLineEdit(TabPodatkowy, "EIdentyfikacja", 21);
    int taxRow = 0;
    tax->addWidget(lbOpisNrIP, taxRow, 0);
    tax->addWidget(ENIP, taxRow++, 1, 1, 4);
    tax->addWidget(new QLabel(QStringLiteral("Typ identyfikatora"), TabPodatkowy), taxRow, 0);
    tax->addWidget(ETyp, taxRow++, 1);
    tax->addWidget(new QLabel(QStringLiteral("Okres (rok, typ okresu, nr okresu"), TabPodatkowy), taxRow, 0);
    tax->addWidget(EOkres1, taxRow, 1);
    tax->addWidget(EOkres2, taxRow, 2);
    tax->addWidget(EOkres3, taxRow, 3);
    tax->addWidget(EOkres4, taxRow++, 4);
    tax->addWidget(new QLabel(QStringLiteral("Symbol formularza lub platnosci"), TabPodatkowy), taxRow, 0);
    tax->addWidget(ESymbol, taxRow++, 1, 1, 4);
    tax->addWidget(new QLabel(QStringLiteral("Identyfikacja zobowiazania"), TabPodatkowy), taxRow, 0);
    tax->addWidget(EIdentyfikacja, taxRow++, 1, 1, 4);
    tax->setRowStretch(taxRow, 1);

    // The settlement page.
    TabRozrachunki = new QWidget(PageControl);
    TabRozrachunki->setObjectName(QStringLiteral("TabRozrachunki"));
    PageControl->addTab(TabRozrachunki, QStringLiteral("&2) Rozrachunki"));
    auto* settlements = new QGridLayout(TabRozrachunki);
    settlements->addWidget(new QLabel(QStringLiteral("Rozliczane dokumenty"), TabRozrachunki), 0, 0, 1, 4);
    Rozrachunki = new TWFADODataSet(this);
    Rozrachunki->setObjectName(QStringLiteral("Rozrachunki"));
    RozrachunkiGrid = new TWFDBGrid(TabRozrachunki);
    RozrachunkiGrid->setObjectName(QStringLiteral("RozrachunkiGrid"));
    RozrachunkiGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    settlements->addWidget(RozrachunkiGrid, 1, 0, 1, 4);
    EPozostalo = new TPBNumEdit(TabRozrachunki);
    EPozostalo->setObjectName(QStringLiteral("EPozostalo"));
    EPozostalo->SetDecimals(2);
    EPozostalo->setReadOnly(true);
    settlements->addWidget(new QLabel(QStringLiteral("Pozostalo do rozliczenia"), TabRozrachunki), 2, 0);
    settlements->addWidget(EPozostalo, 2, 1);
    const auto pageButton = [this](const char* name, const QString& caption, const QKeySequence& key) {
        auto* button = new QPushButton(caption, TabRozrachunki);
        button->setObjectName(QLatin1String(name));
        if (!key.isEmpty()) button->setShortcut(key);
        return button;
    };
    BWybierz = pageButton("BWybierz", QStringLiteral("Wybierz"), QKeySequence(Qt::CTRL | Qt::Key_W));
    BDelRozrachunek = pageButton("BDel", QStringLiteral("&Usuń"), QKeySequence(Qt::Key_Delete));
    BUstaw = pageButton("BUstaw", QStringLiteral("Ustaw sumę jako kwotę operacji"), QKeySequence());
    auto* pageButtons = new QHBoxLayout;
    pageButtons->addWidget(BWybierz);
    pageButtons->addWidget(BDelRozrachunek);
    pageButtons->addStretch(1);
    pageButtons->addWidget(BUstaw);
    settlements->addLayout(pageButtons, 3, 0, 1, 4);
    settlements->setRowStretch(1, 1);
    settlements->setColumnStretch(3, 1);

    // The history page.
    TabHistoria = new QWidget(PageControl);
    TabHistoria->setObjectName(QStringLiteral("TabHistoria"));
    PageControl->addTab(TabHistoria, QStringLiteral("&3) Historia dokumentu"));
    auto* history = new QVBoxLayout(TabHistoria);
    FrHistoria = new TFrHistoriaDokumentu(TabHistoria);
    history->addWidget(FrHistoria);

    CDrukuj = new QCheckBox(QStringLiteral("Wydrukuj po dodaniu"), Panel1);
    CDrukuj->setObjectName(QStringLiteral("CDrukuj"));
    if (auto* bottom = qobject_cast<QBoxLayout*>(Panel1->layout())) bottom->insertWidget(0, CDrukuj);
    BDrukuj = new QPushButton(QStringLiteral("&Drukuj"), Panel1);
    BDrukuj->setObjectName(QStringLiteral("BDrukuj"));
    BDrukuj->hide();
    connect(BDrukuj, &QPushButton::clicked, this, [this] { RunHandler([this] { BDrukujClick(); }); });
    auto* printing = new QAction(this);
    printing->setObjectName(QStringLiteral("mDrukuj"));
    printing->setShortcut(QKeySequence(QStringLiteral("Ctrl+D")));
    printing->setShortcutContext(Qt::WindowShortcut);
    addAction(printing);
    connect(printing, &QAction::triggered, this, [this] { RunHandler([this] { BDrukujClick(); }); });

    connect(BKontrahent, &QRadioButton::clicked, this, [this] { RunHandler([this] { BKontrahentClick(); }); });
    connect(BUrzad, &QRadioButton::clicked, this, [this] { RunHandler([this] { BUrzadClick(); }); });
    connect(BPracownik, &QRadioButton::clicked, this, [this] { RunHandler([this] { BPracownikClick(); }); });
    connect(BWlasciciel, &QRadioButton::clicked, this, [this] { RunHandler([this] { BWlascicielClick(); }); });
    connect(BFirma, &QRadioButton::clicked, this, [this] { RunHandler([this] { BFirmaClick(); }); });
    connect(BPlatnik, &QToolButton::clicked, this, [this] { RunHandler([this] { BPlatnikClick(); }); });
    connect(BRachunek, &QToolButton::clicked, this, [this] { RunHandler([this] { BRachunekClick(); }); });
    connect(BRachunekPlatnika, &QToolButton::clicked, this,
            [this] { RunHandler([this] { BRachunekPlatnikaClick(); }); });
    connect(ESymbol, &QComboBox::currentTextChanged, this, [this] { RunHandler([this] { ESymbolChange(); }); });
    connect(EData, &QDateEdit::dateChanged, this, [this] { RunHandler([this] { EDataChange(); }); });
    connect(ETypOperacji, &QComboBox::currentIndexChanged, this,
            [this] { RunHandler([this] { ETypOperacjiChange(); }); });
    connect(ETytulem, &QLineEdit::textChanged, this, [this] { ETytulemChange(); });
    connect(PageControl, &QTabWidget::currentChanged, this, [this](int index) {
        if (PageControl->widget(index) == TabHistoria) RunHandler([this] { TabHistoriaShow(); });
        if (PageControl->widget(index) == TabRozrachunki) RunHandler([this] { PageControlChange(); });
    });
    connect(BWybierz, &QPushButton::clicked, this, [this] { RunHandler([this] { BWybierzClick(); }); });
    connect(BDelRozrachunek, &QPushButton::clicked, this, [this] { RunHandler([this] { BDelClick(); }); });
    connect(BUstaw, &QPushButton::clicked, this, [this] { RunHandler([this] { BUstawClick(); }); });
    connect(EVAT_PP, &TPBNumEdit::ValueChanged, this, [this] { RunHandler([this] { EVAT_PPChange(); }); });
    connect(spVAT_PPCalosc, &QToolButton::clicked, this, [this] { RunHandler([this] { spVAT_PPCaloscClick(); }); });
    connect(sbVAT_PP, &QToolButton::clicked, this, [this] { RunHandler([this] { sbVAT_PPClick(); }); });
    connect(wfSprawdzMozliwoscObnizeniaVAT, &QPushButton::clicked, this,
            [this] { RunHandler([this] { wfSprawdzMozliwoscObnizeniaVATClick(); }); });
    connect(RozrachunkiGrid, &TWFDBGrid::HaveRows, this, [this] { OdswiezKontrolki(); });

    // The amount follows the rate of the currency frame; a new form starts in złoty.
    KursWaluty->Kurs->AttachAmount(KwotaEdit);
    KursWaluty->SetDefault();
    KursWaluty->OnChange = [this](QObject*) { OdswiezKontrolki(); };

    InsertCommand->SetCommandText(QString::fromLatin1(SaveSql));
    UpdateCommand->SetCommandText(QString::fromLatin1(SaveSql));
}

TFDokumentFinansowy::~TFDokumentFinansowy()
{
    // The split-payment offer and the VAT period belong to this document alone.
    TransferRequest::PrzelewPodzielonaPlatnosc = false;
    TransferRequest::PrzelewKoniecOkresuVAT = QDate();
    // The parties' notifications reach into the controls: silence them before the controls go.
    m_zlecajacy->OnChange = nullptr;
    m_odbiorcy->SetOnChange(nullptr);
}

TADOConnection* TFDokumentFinansowy::formConnection() const
{
    if (TADOConnection* connection = Connection()) return connection;
    return DataM ? DataM->EditConnection : nullptr;
}

int TFDokumentFinansowy::RodzajOdbiorcy() const
{
    return findocs::KindOfLetter(TransferRequest::TypOdbiorcy);
}

void TFDokumentFinansowy::SetRodzajOdbiorcy(int kind)
{
    TransferRequest::TypOdbiorcy = findocs::LetterOfKind(kind).trimmed();
    const TOdbiorca* recipient = Odbiorca();
    RachunekBankowyIkona->SetNip(recipient ? recipient->IDPodmiotu.GetID() : QString());
}

TFDokumentFinansowy::TOdbiorca* TFDokumentFinansowy::Odbiorca() const
{
    const int kind = RodzajOdbiorcy();
    return kind < 0 ? nullptr : (*m_odbiorcy)[kind];
}

void TFDokumentFinansowy::ZaznaczRodzajOdbiorcy()
{
    const int kind = RodzajOdbiorcy();
    if (kind < 0) return;
    QRadioButton* button = m_kindButtons.at(size_t(kind));
    if (button->isEnabled() && !button->isChecked()) {
        button->setChecked(true);
        kindClicked(kind);
    }
}

void TFDokumentFinansowy::kindClicked(int kind)
{
    SetRodzajOdbiorcy(kind);
    OdswiezKontrolki();
}

void TFDokumentFinansowy::BKontrahentClick()
{
    kindClicked(kKindContractor);
}

void TFDokumentFinansowy::BUrzadClick()
{
    kindClicked(kKindOffice);
}

void TFDokumentFinansowy::BPracownikClick()
{
    kindClicked(kKindEmployee);
}

void TFDokumentFinansowy::BWlascicielClick()
{
    kindClicked(kKindOwner);
}

void TFDokumentFinansowy::BFirmaClick()
{
    kindClicked(kKindCompany);
}

void TFDokumentFinansowy::WypelnijTypy(int direction)
{
    int index = ETypOperacji->currentIndex();
    const int from = index < 0 ? 0 : m_kierunek;
    index = findocs::MovedIndex(index, from, direction);
    const QSignalBlocker blocker(ETypOperacji);
    ETypOperacji->clear();
    ETypOperacji->addItems(findocs::TypeTexts(direction));
    m_kierunek = direction;
    ETypOperacji->setCurrentIndex(index >= 0 && index < ETypOperacji->count() ? index : -1);
}

void TFDokumentFinansowy::SetTyp(int type)
{
    const QSignalBlocker blocker(ETypOperacji);
    ETypOperacji->setCurrentIndex(findocs::IndexOfType(m_kierunek, type));
}

int TFDokumentFinansowy::Typ() const
{
    return findocs::TypeAt(m_kierunek, ETypOperacji->currentIndex());
}

QDate TFDokumentFinansowy::DataDokumentu() const
{
    return EData->date();
}

void TFDokumentFinansowy::SetDataDokumentu(const QDate& date)
{
    if (m_settingDate) return;
    m_settingDate = true;
    const auto done = qScopeGuard([this] { m_settingDate = false; });
    {
        const QSignalBlocker blocker(EData);
        EData->setDate(date);
    }
    m_zlecajacy->SetNaDzien(date);
    m_odbiorcy->SetNaDzien(date);
    RachunekBankowyIkona->SetDate(date);
}

double TFDokumentFinansowy::KwotaDokumentu() const
{
    return KursWaluty->GetCurrency() == kBaseCurrency ? KwotaEdit->GetKwotaWWalucieBazowej()
                                                       : KwotaEdit->GetKwotaWWalucieObcej();
}

int TFDokumentFinansowy::FiltrMikrorachunkow() const
{
    const QDate limit(2020, 1, 1);
    if (Mode == 1 && firstDayOfWorkingMonth() >= limit) return 0;
    if (DataDokumentu() >= limit) return 0;
    return 2;
}

void TFDokumentFinansowy::WybierzMikrorachunek()
{
    TOdbiorca* office = Odbiorca();
    if (!office || office->Rodzaj != kKindOffice) return;
    auto rows = partyQuery(formConnection(),
                           QStringLiteral("select IDRachunku from (") + office->SQLRachunkow() +
                               QStringLiteral(" and Mikrorachunek = 1) A limit 1"),
                           {}, QStringLiteral("TFDokumentFinansowy::WybierzMikrorachunek"));
    const int id = rows && !rows->AtEnd() ? rows->Value(0).toInt() : 0;
    if (id != 0) office->SetIDRachunku(id);
    OdswiezKontrolki();
}

void TFDokumentFinansowy::PokazStatusRachunku()
{
    const TOdbiorca* recipient = Odbiorca();
    if (GetObjectID() <= 0 || !recipient || recipient->Rodzaj != kKindContractor || recipient->ID == 0) return;
    RachunekBankowyIkona->SetNip(recipient->IDPodmiotu.GetID());
    RachunekBankowyIkona->SetAccountNumber(recipient->NRB);
    RachunekBankowyIkona->SetDate(DataDokumentu());
    if (!RachunekBankowyIkona->NipValid() || !RachunekBankowyIkona->AccountValid()) return;
    auto rows = partyQuery(formConnection(),
                           QStringLiteral("select WartoscStatusuRach from KP_V_DOKUMENT_FINANSOWY where "
                                          "ID_DOKUMENTU_FINANSOWEGO = :id"),
                           {{QStringLiteral("id"), GetObjectID()}}, QStringLiteral("PokazStatusRachunku"));
    if (!rows || rows->AtEnd() || rows->Value(0).isNull()) {
        RachunekBankowyIkona->SetStale(true);
        return;
    }
    // The list's codes back to the register's statuses the icon tells.
    static const std::array<int, 5> statuses{0, 1, 246, 246, 254};
    const int code = rows->Value(0).toInt();
    RachunekBankowyIkona->SetStatus(code >= 0 && code < 5 ? statuses.at(size_t(code)) : 246);
}

void TFDokumentFinansowy::UstawCiagPodatkowy(const QString& text)
{
    const findocs::TaxTransfer fields = findocs::ParseTaxText(text);
    ENIP->setText(fields.Nip);
    ETyp->setText(fields.Typ);
    EOkres1->setText(fields.Okres1);
    EOkres2->setCurrentIndex(EOkres2->findText(fields.Okres2));
    EOkres3->setText(fields.Okres3);
    EOkres4->setText(fields.Okres4);
    const QSignalBlocker blocker(ESymbol);
    ESymbol->setCurrentText(fields.Symbol);
    EIdentyfikacja->setText(fields.Identyfikacja);
}

QString TFDokumentFinansowy::CiagPodatkowy() const
{
    findocs::TaxTransfer fields;
    fields.Nip = ENIP->text();
    fields.Typ = ETyp->text();
    fields.Okres1 = EOkres1->text();
    fields.Okres2 = EOkres2->currentText();
    fields.Okres3 = EOkres3->text();
    fields.Okres4 = EOkres4->text();
    fields.Symbol = ESymbol->currentText();
    fields.Identyfikacja = EIdentyfikacja->text();
    return findocs::BuildTaxText(fields);
}

void TFDokumentFinansowy::ESymbolChange()
{
    static const QStringList partnerSymbols{QStringLiteral("PIT5"), QStringLiteral("PIT5L"), QStringLiteral("ZPIT5L"),
                                            QStringLiteral("ZPIT5")};
    if (partnerSymbols.contains(ESymbol->currentText())) {
        const int partner = Dormos::UdzialowiecFirmy(TAktualnaFirma::ID, firstDayOfWorkingMonth());
        auto rows = partyQuery(formConnection(), QStringLiteral("select NIP from KP_UDZIALOWIEC where ID = :id"),
                               {{QStringLiteral("id"), partner}}, QStringLiteral("ESymbolChange"));
        ENIP->setText(rows && !rows->AtEnd() ? TWalidator::DigitOnly(rows->Value(0).toString()) : QString());
    } else {
        ENIP->setText(TWalidator::DigitOnly(TAktualnaFirma::NIP));
    }
}

void TFDokumentFinansowy::PodmiotZmieniony(TPodmiot* sender)
{
    if (sender && sender == Odbiorca()) RachunekBankowyIkona->SetNip(sender->IDPodmiotu.GetID());
    if (sender == m_zlecajacy.get()) m_odbiorcy->Wczytaj();
    OdswiezKontrolki();
}

namespace {

// Whether rows of the settlement table name the document, read on the form's own connection
// so that rows made while the form is open count.
bool documentHasSettlements(TADOConnection* connection, int id)
{
    if (!connection || id <= 0) return false;
    try {
        return connection
                   ->Scalar(QStringLiteral("select count(*) from KP_ROZRACHUNEK where ID_DOKUMENTU_FINANSOWEGO = :id"),
                            {{QStringLiteral("id"), id}})
                   .toInt() > 0;
    } catch (const Exception& e) {
        THandleException::SaveToEventLog(e, QStringLiteral("TFDokumentFinansowy: rozrachunki"));
        return false;
    }
}

} // namespace

void TFDokumentFinansowy::OdswiezKontrolki()
{
    pnVAT_PP->setVisible(KursWaluty->GetCurrency() == kBaseCurrency && TransferRequest::PrzelewPodzielonaPlatnosc &&
                         DataDokumentu() >= QDate(2018, 7, 1));
    const bool settled = MaRozrachunki();
    const int kind = RodzajOdbiorcy();
    const TOdbiorca* recipient = Odbiorca();
    const bool fixedKind = TransferRequest::PrzelewStalyOdbiorca != u' ';

    const int taxPage = PageControl->indexOf(TabPodatkowy);
    PageControl->setTabVisible(taxPage, kind == kKindOffice);
    PageControl->setTabEnabled(taxPage, kind == kKindOffice);

    KwotaEdit->setEnabled(!settled);
    KursWaluty->setEnabled(!(settled && Mode == 2));
    const int type = Typ();
    BRachunek->setEnabled(type == 1 || type == 101);
    ERachunek->setText(m_zlecajacy->NRB.isEmpty() ? kChoose : TWalidator::NRB::ToFormatted(m_zlecajacy->NRB));

    GTyp->setEnabled(!settled);
    BKontrahent->setEnabled(!settled && !fixedKind);
    BPracownik->setEnabled(!settled && !fixedKind);
    BUrzad->setEnabled(!settled);
    BWlasciciel->setEnabled(!settled && (!fixedKind || TransferRequest::PrzelewStalyOdbiorca == u'W'));
    BFirma->setEnabled(false);
    EPlatnik->setText(recipient && !recipient->Nazwa.isEmpty() ? recipient->Nazwa : kChoose);
    BPlatnik->setEnabled(!settled);
    BPlatnik->setProperty("marker", kind < 0);
    EAdresPlatnika->setPlainText(recipient ? recipient->Adres : QString());
    ERachunekPlatnika->setText(recipient && !recipient->NRB.isEmpty()
                                   ? TWalidator::NRB::ToFormatted(recipient->NRB)
                                   : kChoose);
    BRachunekPlatnika->setEnabled(kind >= 0);
    BRachunekPlatnika->setProperty("marker", kind >= 0 && recipient && recipient->NRB.isEmpty());
    RachunekBankowyIkona->setVisible(kind == kKindContractor);
    RachunekBankowyIkona->SetAccountNumber(recipient ? recipient->NRB : QString());

    // A row the database made for an entry paid on receipt is neither extended nor removed here.
    const bool automatic = settled && RozrachunkiGrid->DataSet() && RozrachunkiGrid->HasRows() &&
                           RozrachunkiGrid->CurrentValue(QStringLiteral("auto")).toInt() != 0;
    BWybierz->setEnabled(!automatic);
    BDelRozrachunek->setEnabled(!automatic);
}

bool TFDokumentFinansowy::MaRozrachunki() const
{
    return documentHasSettlements(formConnection(), GetObjectID());
}

void TFDokumentFinansowy::PrzeliczPozostalo(bool setAmount)
{
    TADOConnection* connection = formConnection();
    if (!connection) return;
    const bool base = KursWaluty->GetCurrency() == kBaseCurrency;
    const double settled =
        std::abs(dormo::database::DocumentSettled(*connection, GetObjectID(), dormo::database::IsCompensationType(Typ()), base));
    if (setAmount) {
        if (base)
            KwotaEdit->SetKwotaWWalucieBazowej(settled);
        else
            KwotaEdit->SetKwotaWWalucieObcej(settled);
    }
    EPozostalo->SetValue(TAlgoTools::Round(KwotaDokumentu() - settled, 0.01));
}

void TFDokumentFinansowy::openSettlementList()
{
    const QString currency = KursWaluty->GetCurrency();
    const QString suffix = currency == kBaseCurrency ? QString() : u' ' + currency;
    const QString base = dormo::database::BaseCurrencySql(QStringLiteral("z.SYM_WALUTY"));
    Rozrachunki->SetConnection(formConnection());
    Rozrachunki->SqlSource =
        QStringLiteral("select r.id as id, z.id as id_1, z.nr_dokumentu as nr_dokumentu, "
                       "z.data_wystawienia_faktury as data_wystawienia_faktury, "
                       "case when %1 then z.wartosc else z.wartosc_WAL end as wartosc, "
                       "case when %1 then z.pozostalo else z.pozostalo_WAL end as pozostalo, "
                       "case when %1 then r.kwota else r.kwota_WAL end as kwota, coalesce(r.auto, 0) as auto "
                       "from kp_rozrachunek r join kp_zapis z on z.id = r.id_zapisu")
            .arg(base);
    Rozrachunki->SqlMainFilter = QStringLiteral("r.id_dokumentu_finansowego = :id");
    Rozrachunki->SqlMainID = QStringLiteral("id");
    Rozrachunki->SqlOrder = QStringLiteral("id");
    Rozrachunki->SetParam(QStringLiteral("id"), GetObjectID());
    RozrachunkiGrid->ClearCols();
    RozrachunkiGrid->AddCol(QStringLiteral("nr_dokumentu"), QStringLiteral("Nr dokumentu"), 160);
    RozrachunkiGrid->AddCol(QStringLiteral("data_wystawienia_faktury"), QStringLiteral("Data wyst."), 90);
    RozrachunkiGrid->AddCol(QStringLiteral("wartosc"), QStringLiteral("Wartość") + suffix, 100);
    RozrachunkiGrid->AddCol(QStringLiteral("pozostalo"), QStringLiteral("Pozostalo") + suffix, 100);
    RozrachunkiGrid->AddCol(QStringLiteral("kwota"), QStringLiteral("Rozliczono") + suffix, 100);
    for (const char* amount : {"wartosc", "pozostalo", "kwota"})
        RozrachunkiGrid->SetColumnFormat(QLatin1String(amount), QStringLiteral("#,##0.00"));
    if (RozrachunkiGrid->DataSet() != Rozrachunki) RozrachunkiGrid->SetDataSet(Rozrachunki);
    if (RozrachunkiGrid->Initialized())
        RozrachunkiGrid->RefreshIt();
    else
        RozrachunkiGrid->Init();
}

void TFDokumentFinansowy::OdswiezRozrachunki()
{
    openSettlementList();
    const int type = Typ();
    if (MaRozrachunki()) {
        if (m_kierunek == 0) {
            WypelnijTypy(type >= 100 ? 1 : 2);
            SetTyp(type);
        }
    } else if (m_kierunek != 0 && !PageControl->isTabVisible(PageControl->indexOf(TabPodatkowy)) &&
               !m_zachowajKierunek) {
        WypelnijTypy(0);
        SetTyp(type);
    }
    OdswiezKontrolki();
}

void TFDokumentFinansowy::settle(const QList<int>& entryIds)
{
    TADOConnection* connection = formConnection();
    if (!connection) throw Exception(QStringLiteral("Brak połączenia z bazą danych"));
    // What is left of the document pays the entries: a second choice spends only the rest.
    findocs::RozliczAutomatycznie(*connection, {.documentId = GetObjectID(),
                                                .currency = KursWaluty->GetCurrency(),
                                                .amount = EPozostalo->Value(),
                                                .compensation = dormo::database::IsCompensationType(Typ()),
                                                .entryIds = entryIds});
    PrzeliczPozostalo(false);
    OdswiezRozrachunki();
}

void TFDokumentFinansowy::BWybierzClick()
{
    if (!BWybierz->isEnabled()) return;
    if (EPozostalo->Value() == 0) {
        MsgBoxAlert(QStringLiteral("Kwota 'pozostało do rozliczenia' jest równa zero"));
        return;
    }
    const int type = Typ();
    TFZapisRozrachunekB::AmountToSettle = EPozostalo->Value();
    TFZapisRozrachunekB::Direction = m_kierunek != 0 ? m_kierunek : type >= 100 ? 1 : 2;
    TFZapisRozrachunekB::PartyType = TransferRequest::TypOdbiorcy;
    TFZapisRozrachunekB::PartyId = Odbiorca() ? Odbiorca()->ID : 0;
    TFZapisRozrachunekB::Currency = KursWaluty->GetCurrency();
    if (!DataM) return;
    QStringList marked;
    const QString chosen =
        DataM->SelectFromBrowser(TFZapisRozrachunekB::Kind, QStringLiteral("0"), TargetCommand, true, 0, &marked);
    if (chosen == QLatin1String("0") || EPozostalo->Value() <= 0) return;
    if (marked.isEmpty() && !chosen.isEmpty()) marked << chosen;
    QList<int> ids;
    for (const QString& id : marked)
        if (id.toInt() > 0) ids << id.toInt();
    if (!ids.isEmpty()) settle(ids);
}

void TFDokumentFinansowy::BDelClick()
{
    if (!BDelRozrachunek->isEnabled() || !MaRozrachunki() || !RozrachunkiGrid->HasRows()) return;
    TADOConnection* connection = formConnection();
    if (!connection) return;
    dormo::database::DeleteSettlement(*connection, RozrachunkiGrid->CurrentValue(QStringLiteral("id")).toInt());
    PrzeliczPozostalo(false);
    OdswiezRozrachunki();
}

void TFDokumentFinansowy::BUstawClick()
{
    PrzeliczPozostalo(true);
}

void TFDokumentFinansowy::PageControlChange()
{
    PrzeliczPozostalo(false);
}

void TFDokumentFinansowy::BPlatnikClick()
{
    TOdbiorca* recipient = Odbiorca();
    if (!recipient || !DataM) return;
    const QString chosen =
        DataM->SelectFromBrowser(recipient->TypObiektuPodmiotu(), QString::number(recipient->ID), TargetCommand, true);
    const int id = chosen.toInt();
    if (id != 0) recipient->SetID(id);
}

void TFDokumentFinansowy::chooseAccount(TPodmiot* party, int kind, bool forPayer)
{
    ListaParametrow.AddParametr(QStringLiteral("Rachunek.ContextType"), kind);
    ListaParametrow.AddParametr(QStringLiteral("Rachunek.ContextID"), party->ID);
    ListaParametrow.AddParametr(QStringLiteral("Rachunek.ContextIDs"), QVariantList());
    ListaParametrow.AddParametr(QStringLiteral("Rachunek.IDPodmiotu"), party->IDPodmiotu.GetID());
    ListaParametrow.AddParametr(QStringLiteral("Rachunek.NazwaPodmiotu"), party->Nazwa);
    ListaParametrow.AddParametr(QStringLiteral("Rachunek.NaDzien"), DataDokumentu());
    ListaParametrow.AddParametr(QStringLiteral("Rachunek.FiltrMikrorachunkow"),
                                forPayer ? 2 : FiltrMikrorachunkow());
    ListaParametrow.AddParametr(QStringLiteral("Rachunek.DlaPITu"), forPayer && m_dla == QLatin1String("PIT"));
    ListaParametrow.AddParametr(QStringLiteral("Rachunek.IDDomyslnego"), party->IDRachunkuDomyslnego);
    // A recipient without the account the transfer needs gets it here, and it is picked.
    ListaParametrow.AddParametr(QStringLiteral("Rachunek.Dodawanie"), !forPayer && party->ID != 0);
    if (!DataM) return;
    const int id = DataM->SelectFromBrowser(kind, QString::number(party->IDRachunku), TargetCommand, true).toInt();
    if (id > 0) party->SetIDRachunku(id);
}

void TFDokumentFinansowy::BRachunekClick()
{
    if (m_zlecajacy->NRB.isEmpty() && m_dla == QLatin1String("PIT")) {
        MsgBoxAlert(QStringLiteral("Musisz wybrac rachunek do rozliczania podatku dochodowego z poziomu edycji danych "
                                   "udzialowca."));
        return;
    }
    chooseAccount(m_zlecajacy.get(), bankaccounts::KindCompany, true);
}

void TFDokumentFinansowy::BRachunekPlatnikaClick()
{
    TOdbiorca* recipient = Odbiorca();
    if (!recipient) return;
    chooseAccount(recipient, recipient->TypObiektuRachunkow(), false);
    OdswiezKontrolki();
}

void TFDokumentFinansowy::EDataChange()
{
    SetDataDokumentu(EData->date());
    OdswiezKontrolki();
}

void TFDokumentFinansowy::ETypOperacjiChange()
{
    OdswiezKontrolki();
}

void TFDokumentFinansowy::ETytulemChange()
{
    LName->setText(ETytulem->text());
}

void TFDokumentFinansowy::TabHistoriaShow()
{
    FrHistoria->ShowHistory(GetObjectID(), Kind);
}

void TFDokumentFinansowy::PrepareForm(bool prepare)
{
    m_preparing = true;
    const auto done = qScopeGuard([this] { m_preparing = false; });
    const bool takeRequest = prepare;
    auto& R = TransferRequest::PrzelewStalyOdbiorca;
    if (R != u' ' && (TransferRequest::TypOdbiorcy.isEmpty() || TransferRequest::TypOdbiorcy.at(0) != R)) {
        TransferRequest::TypOdbiorcy = QString(R);
        if (R == u'F') TransferRequest::PrzelewIDOdbiorcy = TAktualnaFirma::ID;
        if (R == u'W') TransferRequest::PrzelewIDOdbiorcy = TAktualnyUdzialowiec::ID;
    }
    const bool copyRow = Mode == 1 && RowData && RowData->Active() && !RowData->Eof();
    m_zachowajKierunek = TransferRequest::PrzelewZachowajKierunek;
    TransferRequest::PrzelewZachowajKierunek = false;
    m_dla = TransferRequest::BrowserText == QLatin1String("PIT") ? QStringLiteral("PIT") : QString();
    m_odbiorcy->Wyczysc();
    KursWaluty->SetCurrencyEnabled(Mode == 1);

    if (Mode == 1) {
        setWindowTitle(QStringLiteral("Nowy dokument finansowy"));
        SetObjectID(NewRecordHandOver(Kind).Id);
        if (takeRequest) {
            ZaznaczRodzajOdbiorcy();
            if (TransferRequest::PrzelewIDOdbiorcy != 0 && Odbiorca()) {
                Odbiorca()->SetID(TransferRequest::PrzelewIDOdbiorcy);
                // The opener may name the recipient's account the transfer goes to.
                const int account = ListaParametrow.GetParametr(QStringLiteral("IDRachunkuOdbiorcy"), FormKey).toInt();
                if (account > 0)
                    Odbiorca()->SetIDRachunku(account);
            }
            TransferRequest::PrzelewIDOdbiorcy = 0;
        }
        ENumer->clear();
        const QDate date = takeRequest && TransferRequest::PrzelewData.isValid() ? TransferRequest::PrzelewData
                                                                                 : QDate::currentDate();
        SetDataDokumentu(date);
        if (!TransferRequest::PrzelewWaluta.isEmpty()) KursWaluty->SetCurrency(TransferRequest::PrzelewWaluta);
        if (TransferRequest::PrzelewKurs != 0) KursWaluty->Kurs->SetRate(TransferRequest::PrzelewKurs);
        if (TransferRequest::PrzelewPrzelicznik != 0) KursWaluty->Kurs->SetMultiplier(TransferRequest::PrzelewPrzelicznik);

        int account = TAktualnaFirma::IdRachunku;
        if (UserPreferences::KontoFirmyWgDaty != 0 && formConnection()) {
            try {
                account = Dormos::PobierzRachunekFirmy(*formConnection(), TAktualnaFirma::ID, true, 2, TDateTime(date));
            } catch (const Exception& e) {
                THandleException::SaveToEventLog(e, QStringLiteral("TFDokumentFinansowy: rachunek firmy"));
            }
        }
        m_zlecajacy->SetIDRachunku(account);
        if (TransferRequest::BrowserText == QLatin1String("PIT"))
            m_zlecajacy->UstawRachunekDlaPIT5();
        else
            m_zlecajacy->SetID(TAktualnaFirma::ID);

        if (takeRequest) {
            applyRequestedAmounts();
            EOpis->setText(TransferRequest::PrzelewOpis);
            ETytulem->setText(TransferRequest::PrzelewTytulem);
            TransferRequest::PrzelewData = QDate();
            UstawCiagPodatkowy(TransferRequest::PrzelewCiagPodatkowy);
            const int type = TransferRequest::PrzelewTyp;
            if (type != 0) {
                WypelnijTypy(type >= 101 ? 1 : type >= 1 && type <= 100 ? 2 : 0);
                SetTyp(type);
            }
            TransferRequest::PrzelewTyp = 0;
            EPozostalo->SetValue(KursWaluty->GetCurrency() == kBaseCurrency ? TransferRequest::PrzelewKwota
                                                                            : TransferRequest::PrzelewKwotaWal);
        } else {
            KwotaEdit->Clear();
            EOpis->clear();
            ETytulem->clear();
            ETypOperacji->setCurrentIndex(-1);
            WypelnijTypy(0);
            ETypOperacji->setCurrentIndex(-1);
            TransferRequest::TypOdbiorcy = QStringLiteral("K");
            BKontrahent->setChecked(true);
            SetRodzajOdbiorcy(kKindContractor);
            findocs::TaxTransfer period;
            const QDate month = DataMiesiacaAktualnego.IsEmpty() ? firstDayOfWorkingMonth() : DataMiesiacaAktualnego.Date();
            period.Okres1 = month.toString(QStringLiteral("yy"));
            period.Okres2 = QStringLiteral("M");
            period.Okres3 = month.toString(QStringLiteral("MM"));
            UstawCiagPodatkowy(findocs::BuildTaxText(period));
        }
        TransferRequest::PrzelewCiagPodatkowy.clear();
        CDrukuj->setText(QStringLiteral("Wydrukuj po dodaniu"));
        CDrukuj->setChecked(TransferRequest::DrukujPoDodaniu);
        if (TransferRequest::BrowserText == QLatin1String("VAT") ||
            TransferRequest::BrowserText.startsWith(QLatin1String("PIT")))
            WybierzMikrorachunek();
        m_vatPP = 0;
    }
    {
        // Showing the stored amount is no change of the title.
        const QSignalBlocker quiet(EVAT_PP);
        EVAT_PP->SetValue(m_vatPP);
    }
    const bool vatPayment = TransferRequest::BrowserText == QLatin1String("VAT");
    wfSprawdzMozliwoscObnizeniaVAT->setVisible(vatPayment);
    wfSprawdzMozliwoscObnizeniaVAT->setEnabled(m_vatPP != 0);
    spVAT_PPCalosc->setText(vatPayment ? QStringLiteral("<= wstaw całość kwoty")
                                       : QStringLiteral(" <= wstaw kwotę VAT PP proporcjonalnie"));
    if (Mode == 2 || copyRow) {
        const auto field = [this](const char* name) { return RowData->FieldByName(QLatin1String(name)); };
        if (Mode == 2) {
            SetObjectID(RowData->Fields(0)->AsInteger());
            setWindowTitle(QStringLiteral("Zmiana danych na dokumencie finansowym"));
        }
        if (Mode == 2 || UserPreferences::DodanieKopiujeDaty)
            SetDataDokumentu(QDate::fromString(field("Data")->AsString().left(10), Qt::ISODate));
        WypelnijTypy(0);
        const QString currency = field("SYM_WALUTY")->AsString().trimmed();
        if (!currency.isEmpty()) {
            KursWaluty->SetCurrency(currency);
            KursWaluty->Kurs->SetRate(field("KURS")->AsFloat());
            KursWaluty->Kurs->SetMultiplier(field("PRZELICZNIK_KURSU")->AsInteger());
        }
        TransferRequest::TypOdbiorcy = field("Typ_Platnika")->AsString().toUpper();
        // The payer is read whatever the recipient: a document without one (types 4 and 104)
        // would otherwise be saved without its company and vanish from the company's list.
        m_zlecajacy->SetID(field("ID_Firmy")->AsInteger());
        const int account = field("ID_Rachunku")->AsInteger();
        if (account < 0)
            m_zlecajacy->SetID(-account);
        else
            m_zlecajacy->SetIDRachunku(account);
        TOdbiorca* recipient = Odbiorca();
        if (recipient) {
            recipient->SetID(field("ID_Platnika")->AsInteger());
            recipient->SetNRB(field("Nr_Rachunku_Platnika")->AsString());
        }
        UstawCiagPodatkowy(field("Ciag_Podatkowy")->AsString());
        ENumer->setText(field("Numer")->AsString());
        KwotaEdit->SetAmounts(field("Kwota_Wal")->AsFloat(), field("Kwota")->AsFloat());
        // Opened again with the caller's values (a declaration's transfer reloaded with the amount
        // computed anew): only the amounts replace the stored ones.
        if (Mode == 2 && takeRequest && (TransferRequest::PrzelewKwota != 0 || TransferRequest::PrzelewKwotaWal != 0))
            applyRequestedAmounts();
        if (Mode == 2) {
            CDrukuj->setText(QStringLiteral("Drukuj po aktualizacji"));
            CDrukuj->setChecked(TransferRequest::DrukujPoAktualizacji);
            EOpis->setText(field("Opis")->AsString());
            ETytulem->setText(field("Tytulem")->AsString());
            m_vatPP = field("VAT_PP")->AsFloat();
        }
        if (recipient) {
            recipient->Adres = field("Adres_Platnika")->AsString();
            const int kind = RodzajOdbiorcy();
            m_kindButtons.at(size_t(kind))->setChecked(true);
            SetRodzajOdbiorcy(kind);
        }
        SetTyp(field("ID_TYPU")->AsInteger());
    }

    // The entries the caller asked to pay are paid at once; the request's list is used up.
    const QList<int> toSettle = takeRequest && Mode == 1 ? TransferRequest::PrzelewZapisyDoRozliczenia : QList<int>();
    TransferRequest::PrzelewZapisyDoRozliczenia.clear();
    if (!toSettle.isEmpty())
        settle(toSettle);
    else
        OdswiezRozrachunki();

    if (m_odbiorcy->Zmieniony && RodzajOdbiorcy() < 0) {
        TransferRequest::TypOdbiorcy = QStringLiteral("K");
        BKontrahent->setChecked(true);
    }
    OdswiezKontrolki();
    PageControl->setCurrentWidget(TabGlowne);
    if (Mode == 2)
        EData->setFocus();
    else
        ETypOperacji->setFocus();
    m_dataPierwotna = Mode == 2 ? DataDokumentu() : QDate();
    lbOpisNrIP->setText(QStringLiteral("Nr ") + TransferRequest::PrzelewRodzajIdentyfikatora +
                        QStringLiteral(" zobowiązanego ( bez kresek)"));
    PrzeliczPozostalo(false);
    PokazStatusRachunku();
}

void TFDokumentFinansowy::applyRequestedAmounts()
{
    const double base = TransferRequest::PrzelewKwota;
    const double foreign = TransferRequest::PrzelewKwotaWal;
    if (base != 0 && foreign != 0)
        KwotaEdit->SetAmounts(foreign, base);
    else if (base != 0)
        KwotaEdit->SetKwotaWWalucieBazowej(base);
    else if (foreign != 0)
        KwotaEdit->SetKwotaWWalucieObcej(foreign);
    else
        KwotaEdit->Clear();
}

void TFDokumentFinansowy::BOKClick()
{
    PrzeliczPozostalo(false);
    const TOdbiorca* recipient = Odbiorca();
    CheckMonthsNotLocked(m_zlecajacy->ID, 2, TDateTime(DataDokumentu()),
                         m_dataPierwotna.isValid() ? TDateTime(m_dataPierwotna) : TDateTime());
    if (KwotaEdit->GetKwotaWWalucieBazowej() == 0 && KwotaEdit->GetKwotaWWalucieObcej() == 0)
        throw EQuenta(KwotaEdit, nullptr, QStringLiteral("Musisz wpisać Kwotę!"));
    const int type = Typ();
    if ((!recipient || recipient->Nazwa.isEmpty()) && type != 4 && type != 104 &&
        !TransferRequest::RozliczenieZestawieniaSprzedazy)
        throw EQuenta(BPlatnik, nullptr, QStringLiteral("Musisz wybrać Odbiorcę!"));
    if (ETytulem->text().trimmed().isEmpty())
        throw EQuenta(ETytulem, nullptr, QStringLiteral("Musisz wpisać jakiś tekst w tytułem!"));
    if (type <= 0) throw EQuenta(ETypOperacji, nullptr, QStringLiteral("Musisz wybrać typ operacji!"));
    if (m_zlecajacy->IDRachunku <= 0 && (type == 1 || type == 101 || type == 102))
        throw EQuenta(BRachunek, nullptr, QStringLiteral("Musisz wybrać rachunek firmy!"));
    const QString account = recipient ? recipient->NRB : QString();
    if ((account.isEmpty() || account == kChoose) && (type == 1 || type == 2))
        throw EQuenta(BRachunekPlatnika, nullptr, QStringLiteral("Musisz wybrać rachunek odbiorcy!"));
    if (Ctx && Ctx->GetState() == TContext::Company && KursWaluty->GetCurrency() != kBaseCurrency &&
        KursWaluty->Kurs->IsRateMissing())
        throw EQuenta(KursWaluty, nullptr, QStringLiteral("Wartość kursu waluty jest zerowa!"));
    const double base = KwotaEdit->GetKwotaWWalucieBazowej();
    if (m_vatPP > base) {
        EVAT_PP->SetValue(base);
        m_vatPP = base;
        throw EQuenta(KwotaEdit, nullptr,
                      QStringLiteral("Wartość kwoty VAT PP nie może być większa niż kwota przelewu.\r\n"
                                     "Kwota VAT zostanie zmniejszona do kwoty przelewu."));
    }
}

void TFDokumentFinansowy::ApplyChanges(TParameters* parameters)
{
    const auto param = [parameters](const char* name) { return parameters->ParamByName(QLatin1String(name)); };
    const TOdbiorca* recipient = Odbiorca();
    const bool foreign = KursWaluty->GetCurrency() != kBaseCurrency;
    param("parID")->Value = GetObjectID();
    param("parID_Firmy")->Value = m_zlecajacy->ID;
    param("parID_Platnika")->Value = recipient ? recipient->ID : 0;
    param("parTYP_Platnika")->Value = TransferRequest::TypOdbiorcy;
    TDataM::SetDateParameter(param("parDATA"), TDateTime(DataDokumentu()));
    param("parID_Rachunku")->Value = m_zlecajacy->IDRachunku;
    param("parNr_Rachunku_Platnika")->Value = recipient ? recipient->NRB : QString();
    param("parKWOTA")->Value = KwotaEdit->GetKwotaWWalucieBazowej();
    param("SYM_WALUTY")->Value = KursWaluty->GetCurrency();
    param("parOPIS")->Value = EOpis->text();
    param("parTytulem")->Value = ETytulem->text();
    param("parAdres_Platnika")->Value = recipient ? recipient->Adres : QString();
    param("parNazwa_Platnika")->Value = recipient ? recipient->Nazwa : QString();
    param("ID_TYPU")->Value = Typ();
    param("VAT_PP")->Value = m_vatPP;
    param("Numer")->Value = ENumer->text();
    param("parKWOTA_WAL")->Value = foreign ? QVariant(KwotaEdit->GetKwotaWWalucieObcej()) : QVariant();
    param("KURS")->Value = foreign ? QVariant(KursWaluty->Kurs->GetRate()) : QVariant();
    param("PRZELICZNIK_KURSU")->Value = foreign ? QVariant(KursWaluty->Kurs->GetMultiplier()) : QVariant();
    param("Ciag_Podatkowy")->Value = RodzajOdbiorcy() == kKindOffice ? QVariant(CiagPodatkowy()) : QVariant();

    if (DataM) DataM->RefreshBrowsers(false, {8, 83, 93, 102, 112, 113});
    if (Mode == 1)
        TransferRequest::DrukujPoDodaniu = CDrukuj->isChecked();
    else
        TransferRequest::DrukujPoAktualizacji = CDrukuj->isChecked();
    TransferRequest::DrukujPoZapisie = CDrukuj->isChecked();
    TransferRequest::RozliczenieZestawieniaSprzedazy = false;
}

void TFDokumentFinansowy::AfterSave()
{
    TADOConnection* connection = Connection();
    if (!connection) return;
    // The remaining amount follows the amount just saved, in the save's transaction.
    dormo::database::RecomputeDocuments(*connection, {GetObjectID()});
    if (DataM)
        RecordDocumentSave(*connection, TFrHistoriaDokumentu::IsHistoryMonitored(Kind), Kind, Mode,
                           GetObjectID(), ENumer->text(), TAktualnaFirma::ID, 0, TAktualnaFirma::Nazwa, this);
}

void TFDokumentFinansowy::hideEvent(QHideEvent* event)
{
    // A cancelled add takes its hidden row away at once (the add's transaction rolls back as
    // well); a cancelled edit changes nothing.
    if (Mode == 1 && ModalResult() != mrOk && GetObjectID() > 0) {
        if (TADOConnection* connection = Connection()) {
            try {
                connection->Exec(QStringLiteral("delete from KP_DOKUMENT_FINANSOWY where id_dokumentu_finansowego = :id "
                                                "and Ukryty = 1"),
                                 {{QStringLiteral("id"), GetObjectID()}});
            } catch (const Exception& e) {
                THandleException::SaveToEventLog(e, QStringLiteral("TFDokumentFinansowy: anulowanie"));
            }
        }
    }
    TFFormatkaEdit::hideEvent(event);
}

void TFDokumentFinansowy::EVAT_PPChange()
{
    m_vatPP = EVAT_PP->Value();
    wfSprawdzMozliwoscObnizeniaVAT->setEnabled(m_vatPP != 0 && m_vatPP <= KwotaEdit->GetKwotaWWalucieBazowej());
    ETytulem->setText(findocs::TitleWithVatPP(ETytulem->text(), m_vatPP));
}

void TFDokumentFinansowy::spVAT_PPCaloscClick()
{
    const double vat = TransferRequest::PrzelewKwotaVAT;
    double share = vat;
    if (TransferRequest::PrzelewIDZapisuVAT != 0 && formConnection()) {
        // The VAT of the part of the invoice this transfer pays. An invoice valued 0, or gone,
        // has no share to take: its whole VAT is offered, as without an invoice.
        const double value = formConnection()
                                 ->Scalar(QStringLiteral("select Wartosc from KP_ZAPIS where ID = :id"),
                                          {{QStringLiteral("id"), TransferRequest::PrzelewIDZapisuVAT}})
                                 .toDouble();
        if (value != 0) share = TAlgoTools::Round(KwotaEdit->GetKwotaWWalucieBazowej() * vat / value, 0.01);
    }
    EVAT_PP->SetValue(share);
}

void TFDokumentFinansowy::wfSprawdzMozliwoscObnizeniaVATClick()
{
    // The relief reads the central bank's rate in force on the payment day itself.
    findocs::VatPPRelief::Kwota = KwotaEdit->GetKwotaWWalucieBazowej();
    findocs::VatPPRelief::DataPlatnosci = DataDokumentu();
    findocs::VatPPRelief::KoniecOkresuVAT = TransferRequest::PrzelewKoniecOkresuVAT;
    findocs::VatPPRelief::KwotaWplaty = 0;
    findocs::VatPPRelief::DataNadania = QDate();
    const std::optional<int> result =
        RunWindowOrTell(QStringLiteral("TFVAT_PPUlga"), this, wfSprawdzMozliwoscObnizeniaVAT->text());
    if (!result || *result != mrOk) return;
    EVAT_PP->SetValue(findocs::VatPPRelief::KwotaWplaty);
    KwotaEdit->SetKwotaWWalucieBazowej(findocs::VatPPRelief::KwotaWplaty);
    if (findocs::VatPPRelief::DataNadania.isValid()) SetDataDokumentu(findocs::VatPPRelief::DataNadania);
}

void TFDokumentFinansowy::sbVAT_PPClick()
{
    const QString body =
        QStringLiteral("\t  Zgodnie z nowelizacją ustawy o VAT od 1 lipca 2018 roku należności za faktury VAT mogą być "
                       "rozliczane metodą podzielonej płatności. Polega na tym, że zapłata kwoty odpowiadającej całości "
                       "lub części podatku VAT jest dokonywana na specjalny rachunek VAT a zapłata całości lub części "
                       "wartości netto: \r\n\t-\tjest dokonywana na rachunek rozliczeniowy, dla którego jest "
                       "prowadzony rachunek VAT, albo \r\n\t-\tjest rozliczana w inny sposób. \r\n\r\n\t   "
                       "Służy do tego przelew w specjalnym formacie określany jako komunikat przelewu, który może być "
                       "używany wyłącznie do rozliczeń krajowych transakcji wyrażonych w złotówkach. Dodatkowo, z "
                       "wprowadzeniem mechanizmu podzielonej płatności, w ustawie o VAT ustawodawca wprowadził kilka "
                       "zapisów mających stanowić zachętę do jego stosowania. Wszystkie wiążą się z rozliczaniem "
                       "podatku VAT");
    TaskMessageBox(MB_ICONWARNING, body, QStringLiteral("VAT PP - podatek VAT płacony metodą podzielonej płatności"));
}

#include "moc_DokumentFinansowy.cpp"

QVariantList TFDokumentFinansowy::PrintRecord() const
{
    ReportRecord record = NewReportRecord();
    const TOdbiorca* recipient = Odbiorca();
    const auto putAccount = [&record](int first, const QString& number) {
        const findocs::AccountParts parts = findocs::PodzielRachunekDoWydruku(number);
        record[first] = parts.CheckDigits;
        record[first + 1] = parts.Bank;
        record[first + 2] = parts.Account;
    };
    record[0] = recipient ? recipient->Nazwa : QString();
    record[1] = recipient ? recipient->Adres : QString();
    putAccount(2, recipient ? recipient->NRB : QString());
    record[5] = QStringLiteral("X");
    const QString currency = KursWaluty->GetCurrency();
    record[6] = currency == QLatin1String("PLN") ? KwotaEdit->GetKwotaWWalucieBazowej() : KwotaEdit->GetKwotaWWalucieObcej();
    putAccount(7, Zlecajacy()->NRB);
    record[10] = Zlecajacy()->Nazwa;
    record[11] = Zlecajacy()->Adres;
    const QStringList lines = ETytulem->text().split(u'\n');
    record[12] = lines.size() >= 2 ? lines.at(0) : ETytulem->text();
    record[13] = lines.size() >= 2 ? lines.at(1) : QString();
    record[14] = findocs::LetterOfKind(RodzajOdbiorcy());
    record[15] = CiagPodatkowy();
    record[16] = currency;
    if (ETypOperacji->currentIndex() == 0 || ETypOperacji->currentIndex() == 1) record[17] = ETypOperacji->currentIndex() + 1;
    record[36] = Ctx ? Ctx->Folders().GetKonfiguracjiInstancjiUzytkownika() : QString();
    return record;
}

void TFDokumentFinansowy::BDrukujClick()
{
    if (!DataM) throw Exception(QStringLiteral("Brak modułu danych."));
    DataM->RunReport(QStringLiteral("Przelew"), 1, PrintRecord(), true, formConnection());
}

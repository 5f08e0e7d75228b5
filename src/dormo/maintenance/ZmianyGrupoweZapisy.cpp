// The option pages 1 to 6 of the entries page of "Zmiany grupowe" with their checks and changes:
// remarks, transaction codes, NIP numbers and country codes, subject of taxation, dates and the
// ledger fields. Every change is set-based over the marked keys (carried in the session's key
// table), restricted to the current company, with typed texts bound; each option's group runs in
// a transaction of its own (see changeEntries), so a failure leaves it as it was.
#include "dormo/maintenance/ZmianyGrupowe.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "database/procedures/CashBasis.h"
#include "database/procedures/LedgerNumbering.h"
#include "dormo/bookkeeping/ColumnUpdates.h"
#include "dormo/core/Data.h"
#include "dormo/core/Globals.h"
#include "dormo/core/Scoped.h"
#include "dormo/maintenance/EntryGroupProcedures.h"
#include "dormo/periods/PeriodLocks.h"
#include "dormo/vatcodes/KodyTransakcji.h"
#include "dormo/vatcodes/UstalRodzTransHandl.h"
#include "platform/base/MsgBox.h"
#include "platform/base/Walidator.h"
#include "platform/db/ADOConnection.h"
#include "platform/quenta/EQuenta.h"
#include "platform/vcl/Exception.h"

namespace {

using Dormos::TColumnCondition;
using Dormos::TColumnValue;

constexpr int kTagUwagi = 0;
constexpr int kTagKody = 1;
constexpr int kTagNIP = 2;
constexpr int kTagPrzedmiot = 3;
constexpr int kTagDaty = 4;
constexpr int kTagKsiega = 5;

const QStringList kFillItems{QStringLiteral("pozostaw bez zmian"), QStringLiteral("wypełnij tekstem "),
                             QStringLiteral("usuń zawartość tego pola ze wszystkich wybranych zapisów")};
const QStringList kVisibilityItems{QStringLiteral("Bez zmian"), QStringLiteral("Widoczne"), QStringLiteral("Niewidoczne")};
const QStringList kDateItems{QStringLiteral("pozostaw bez zmian"), QStringLiteral("ustaw na wskazaną")};

// Entries in the ledger (with a ledger column).
constexpr const char* kInLedger = " and coalesce(KOLUMNA, 0) <> 0";
// Entries with VAT, or of an OSS or IOSS register.
constexpr const char* kWithVat = " and (coalesce(Bez_VAT, 0) = 0 or coalesce(WARIANT_WSTO, 0) > 0)";
constexpr const char* kWithNip = " and trim(coalesce(KONTRAHENT_NIP, '')) <> ''";
constexpr const char* kInRegister = " and coalesce(ID_REJESTRU_VAT, 0) > 0";

// The main VAT documents (not subordinate positions) of the current company among the keys.
const QString kMainVatDocuments = QStringLiteral(
    " and id_firmy_abs = :firma and coalesce(IDDokumentuNadrzednego, 0) = 0 and coalesce(TYP_VAT, 0) > 0");

// The cash-basis tests of an entry as a condition of the update of KP_ZAPIS: the company settles
// on a cash basis at the entry's date and the contractor is not related then (applies), or
// either fails (excluded).
QByteArray cashBasisCondition(bool applies)
{
    const QString company = dormo::database::CzyPITKasowySql(QStringLiteral("KP_ZAPIS.id_firmy_abs"),
                                                              QStringLiteral("KP_ZAPIS.DATA_ZAPISU"));
    const QString related = dormo::database::CzyKontrahentPowiazanySql(QStringLiteral("KP_ZAPIS.ID_KONTRAHENTA"),
                                                                       QStringLiteral("KP_ZAPIS.DATA_ZAPISU"));
    return (applies ? QStringLiteral(" and %1 = 1 and %2 = 0") : QStringLiteral(" and (%1 = 0 or %2 = 1)"))
        .arg(company, related)
        .toUtf8();
}

const QByteArray& cashBasisApplies()
{
    static const QByteArray text = cashBasisCondition(true);
    return text;
}

const QByteArray& cashBasisExcluded()
{
    static const QByteArray text = cashBasisCondition(false);
    return text;
}

// A condition of the program's own text made when the program starts (not a literal).
TColumnCondition ownCondition(const QByteArray& text)
{
    TColumnCondition condition;
    condition.Parts << text.constData();
    return condition;
}

TADOConnection& editDb()
{
    if (!DataM || !DataM->EditConnection) throw EQuenta(QStringLiteral("Brak połączenia z bazą danych"));
    return *DataM->EditConnection;
}

TADOConnection& browseDb()
{
    if (!DataM || !DataM->BrowseConnection) throw EQuenta(QStringLiteral("Brak połączenia z bazą danych"));
    return *DataM->BrowseConnection;
}

bool hasCode(const QString& codes, const char* code)
{
    return IndexOfCode(ReadCodeText(codes), QLatin1String(code)) >= 0;
}

bool hasCodeOfGroup(const QString& codes, QChar group)
{
    const TGrupyKodow groups = ReadExclusiveCodeGroups(browseDb());
    for (const QString& code : ReadCodeText(codes))
        if (groups.value(code.toUpper()) == group) return true;
    return false;
}

void askOrStop(const QString& question)
{
    if (!MsgBoxYesNo(question)) throw EQuenta();
}

QLineEdit* lineEdit(QWidget* parent, const char* name, int maxLength)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QLatin1String(name));
    edit->setMaxLength(maxLength);
    return edit;
}

QCheckBox* checkBox(QWidget* parent, const char* name, const QString& caption)
{
    auto* box = new QCheckBox(caption, parent);
    box->setObjectName(QLatin1String(name));
    return box;
}

QDateEdit* dateEdit(QWidget* parent, const char* name)
{
    auto* edit = new QDateEdit(QDate::currentDate(), parent);
    edit->setObjectName(QLatin1String(name));
    edit->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    edit->setCalendarPopup(true);
    return edit;
}

// A radio group with its text or date beside it.
QHBoxLayout* row(QVBoxLayout* page, QWidget* group, QWidget* beside)
{
    auto* line = new QHBoxLayout;
    line->addWidget(group, 1);
    if (beside) line->addWidget(beside, 1, Qt::AlignBottom);
    page->addLayout(line);
    return line;
}

} // namespace

void TFZmianyGrupowe::buildEntryOptions(const QList<QVBoxLayout*>& pages)
{
    QWidget* owner = pcZmianyGrupowe;
    // 1: remarks.
    rgWypelnijPoleUwag = new TRadioGroupZmian(owner, "rgWypelnijPoleUwag",
                                              QStringLiteral("  Pole \"Uwagi:  dla księgi  "), kFillItems);
    EUwagi = lineEdit(owner, "EUwagi", 100);
    row(pages[kTagUwagi], rgWypelnijPoleUwag, EUwagi);
    rgWypelnijPoleUwagVAT = new TRadioGroupZmian(owner, "rgWypelnijPoleUwagVAT",
                                                 QStringLiteral("  Pole \"Uwagi:  dla rejestrów VAT  "), kFillItems);
    EUwagiVAT = lineEdit(owner, "EUwagiVAT", 100);
    row(pages[kTagUwagi], rgWypelnijPoleUwagVAT, EUwagiVAT);
    rgWidocznoscUwagKsiegi = new TRadioGroupZmian(owner, "rgWidocznoscUwagKsiegi",
                                                  QStringLiteral("Widoczność na wydruku księgi"), kVisibilityItems);
    rgWidocznoscUwagRejestru = new TRadioGroupZmian(owner, "rgWidocznoscUwagRejestru",
                                                    QStringLiteral("Widoczność na wydruku rejestru"), kVisibilityItems);
    row(pages[kTagUwagi], rgWidocznoscUwagKsiegi, rgWidocznoscUwagRejestru);

    // 2: transaction codes; the code frame follows the modes, the contractor's box the frame.
    rgWypelnijPoleGTU = new TRadioGroupZmian(
        owner, "rgWypelnijPoleGTU", QStringLiteral(" 1.  Pole kodów transakcji VAT "),
        {QStringLiteral("pozostaw istniejące kody bez zmian"),
         QStringLiteral("uzupełnij istniejące kody o wybrane w polu poniżej"),
         QStringLiteral("zastąp istniejące kody wybranymi w polu poniżej"),
         QStringLiteral("usuń wszystkie przypisane obecnie kody z wybranych dokumentów")});
    pages[kTagKody]->insertWidget(1, rgWypelnijPoleGTU);
    cbKodyKontrahenta = checkBox(owner, "cbKodyKontrahenta",
                                 QStringLiteral("2. Dodaj kody transakcji handlowych związane z kontrahentem"));
    pages[kTagKody]->addWidget(cbKodyKontrahenta);
    connect(rgWypelnijPoleGTU->Group(), &QButtonGroup::idClicked, this, [this] { rgWypelnijPoleGTUClick(); });

    // 3: NIP numbers and country codes.
    auto* countryLine = new QHBoxLayout;
    auto* countryCaption = new QLabel(QStringLiteral("Kod kraju"), owner);
    cbListaKrajow = new QComboBox(owner);
    cbListaKrajow->setObjectName(QStringLiteral("cbListaKrajow"));
    countryCaption->setBuddy(cbListaKrajow);
    countryLine->addWidget(countryCaption);
    countryLine->addWidget(cbListaKrajow, 1);
    pages[kTagNIP]->addLayout(countryLine);
    rgWypelnijKodKraju = new TRadioGroupZmian(
        owner, "rgWypelnijKodKraju", QStringLiteral("  Kod kraju w numerze NIP "),
        {QStringLiteral("pozostaw bez zmian"), QStringLiteral("wstaw"), QStringLiteral("usuń"), QStringLiteral("usuń wszystkie"),
         QStringLiteral("wstaw aktualny z kartoteki kontrahentów jeśli to możliwe")});
    rgNumerNIP = new TRadioGroupZmian(owner, "rgNumerNIP", QStringLiteral("  Numer NIP w zapisie"),
                                      {QStringLiteral("pozostaw bez zmian"), QStringLiteral("zmień"), QStringLiteral("usuń"),
                                       QStringLiteral("wstaw aktualny z kartoteki kontrahentów jeśli to możliwe")});
    row(pages[kTagNIP], rgWypelnijKodKraju, rgNumerNIP);
    auto* nipLine = new QHBoxLayout;
    auto* nipCaption = new QLabel(QStringLiteral("Nowy numer NIP"), owner);
    // The entry's column holds 30 characters.
    edNowyNrNIP = lineEdit(owner, "edNowyNrNIP", 30);
    nipCaption->setBuddy(edNowyNrNIP);
    nipLine->addWidget(nipCaption);
    nipLine->addWidget(edNowyNrNIP, 1);
    pages[kTagNIP]->addLayout(nipLine);
    cbUsunKreskiZNIP = checkBox(owner, "cbUsunKreskiZNIP",
                                QStringLiteral("Usuń kreski z numerów NIP (dotyczy tylko wybranych dokumentów, nie numerów "
                                               "w kartotece kontrahentów)"));
    pages[kTagNIP]->addWidget(cbUsunKreskiZNIP);
    connect(cbListaKrajow, &QComboBox::currentTextChanged, this, [this] { cbListaKrajowChange(); });

    // 4: subject of taxation; the methods and the removal exclude each other.
    cbPrzepiszPrzedmiotZeZdarzenia = checkBox(
        owner, "cbPrzepiszPrzedmiotZeZdarzenia",
        QStringLiteral("1. Przepisz z pola \"przedmiot opodatkowania\" zdarzenia gospodarczego (o ile możliwe)"));
    cbPrzepiszZeZdarzenia = checkBox(owner, "cbPrzepiszZeZdarzenia",
                                     QStringLiteral("2. Przepisz treść zdarzenia gospodarczego z kartoteki zdarzeń"));
    cbPrzepiszPrzedmiotZOpisu = checkBox(owner, "cbPrzepiszPrzedmiotZOpisu",
                                         QStringLiteral("3. przepisz treść zdarzenia gospodarczego wpisanego na formatce"));
    cbUsunWszystkie = checkBox(owner, "cbUsunWszystkie",
                               QStringLiteral("usuń wszystkie wpisy w polu \"przedmiot opodatkowania:\""));
    const QList<QCheckBox*> methods{cbPrzepiszPrzedmiotZeZdarzenia, cbPrzepiszZeZdarzenia, cbPrzepiszPrzedmiotZOpisu};
    for (QCheckBox* method : methods) {
        pages[kTagPrzedmiot]->addWidget(method);
        connect(method, &QCheckBox::toggled, this, [this](bool on) {
            if (!on) return;
            const QSignalBlocker quiet(cbUsunWszystkie);
            cbUsunWszystkie->setChecked(false);
        });
    }
    pages[kTagPrzedmiot]->addWidget(cbUsunWszystkie);
    connect(cbUsunWszystkie, &QCheckBox::toggled, this, [methods](bool on) {
        if (!on) return;
        for (QCheckBox* method : methods) {
            const QSignalBlocker quiet(method);
            method->setChecked(false);
        }
    });

    // 5: dates.
    rgDataKsiegowania = new TRadioGroupZmian(owner, "rgDataKsiegowania", QStringLiteral("  Data księgowania "), kDateItems);
    EDataKsiegowania = dateEdit(owner, "EDataKsiegowania");
    row(pages[kTagDaty], rgDataKsiegowania, EDataKsiegowania);
    rgDataVAT = new TRadioGroupZmian(owner, "rgDataVAT", QStringLiteral("  Data obowiązku podatkowego VAT / odliczenia VAT"),
                                     kDateItems);
    EDataObowiazkuPodatkowego = dateEdit(owner, "EDataObowiazkuPodatkowego");
    row(pages[kTagDaty], rgDataVAT, EDataObowiazkuPodatkowego);

    // 6: ledger fields.
    rgWypelnijZdarzenieGospodarcze =
        new TRadioGroupZmian(owner, "rgWypelnijZdarzenieGospodarcze",
                             QStringLiteral("  Pole \"Opis zdarzenia gospodarczego\" dla księgi  "), kFillItems);
    // The entry's column holds 60 characters.
    EOpisZdarzenia = lineEdit(owner, "EOpisZdarzenia", 60);
    row(pages[kTagKsiega], rgWypelnijZdarzenieGospodarcze, EOpisZdarzenia);
    rgPITKasowy = new TRadioGroupZmian(owner, "rgPITKasowy", QStringLiteral("  PIT kasowy  "),
                                       {QStringLiteral("pozostaw bez zmian"), QStringLiteral("podlega"),
                                        QStringLiteral("nie podlega")});
    btInfoPITKasowy = new QToolButton(owner);
    btInfoPITKasowy->setObjectName(QStringLiteral("btInfoPITKasowy"));
    btInfoPITKasowy->setText(QStringLiteral("i"));
    row(pages[kTagKsiega], rgPITKasowy, btInfoPITKasowy);
    connect(btInfoPITKasowy, &QToolButton::clicked, this, [] {
        MsgBox(QStringLiteral("Uwaga: wprowadzone zostaną tylko takie zmiany, jakie są dopuszczalne przy ustawieniach PIT "
                              "kasowego firmy oraz powiązania kontrahenta z firmą."),
               QStringLiteral("Informacja"), MB_OK | MB_ICONINFORMATION);
    });
}

QString TFZmianyGrupowe::StageName(int tag)
{
    switch (tag) {
    case kTagUwagi: return QStringLiteral("Pola uwag");
    case kTagKody: return QStringLiteral("Kody transakcji VAT");
    case kTagNIP: return QStringLiteral("Kody krajów");
    case kTagPrzedmiot: return QStringLiteral("Przedmiot opodatkowania");
    case kTagDaty: return QStringLiteral("Daty");
    case kTagKsiega: return QStringLiteral("Zapisy księgowe");
    case 6: return QStringLiteral("IOSS/OSS");
    default: return QStringLiteral("Inne ");
    }
}

QString TFZmianyGrupowe::ChosenEntryCountry() const
{
    return CountryCode(cbListaKrajow);
}

void TFZmianyGrupowe::cbListaKrajowChange()
{
    RelabelCountryItems(rgWypelnijKodKraju, ChosenEntryCountry());
}

void TFZmianyGrupowe::rgWypelnijPoleGTUClick()
{
    const bool removeAll = rgWypelnijPoleGTU->ItemIndex() == 3;
    if (removeAll) cbKodyKontrahenta->setChecked(false);
    cbKodyKontrahenta->setEnabled(!removeAll);
}

bool TFZmianyGrupowe::HasContractorsOfOtherCountry(const QString& code)
{
    return HasContractorsOfOtherCountry(Keys(), code);
}

bool TFZmianyGrupowe::HasContractorsOfOtherCountry(const QList<int>& keys, const QString& code)
{
    TADOConnection& db = browseDb();
    const QString in = Dormos::FillKeyTable(db, keys);
    return db.Query(QStringLiteral("select 1 from KP_ZAPIS Z left outer join KONTRAHENT K on K.ID_KONTRAHENTA = "
                                   "Z.ID_KONTRAHENTA where Z.ID") +
                        in + QStringLiteral(" and Z.id_firmy_abs = :firma and K.SYM_KRAJU <> :kod limit 1"),
                    {{QStringLiteral("firma"), TAktualnaFirma::ID}, {QStringLiteral("kod"), code}})
               ->AtEnd() == false;
}

bool TFZmianyGrupowe::HasDocumentTypeCode(const QString& codes)
{
    return hasCodeOfGroup(codes, u'd');
}

bool TFZmianyGrupowe::HasNoKsefNumberCode(const QString& codes)
{
    return hasCodeOfGroup(codes, u'e');
}

int TFZmianyGrupowe::FillTaxSubject(int method)
{
    const TWaitCursor hourglass;
    return Dormos::UzupPrzedmiotOpod(editDb(), method, Keys(), TAktualnaFirma::ID);
}

// ---- checks ---------------------------------------------------------------------------------

void TFZmianyGrupowe::CheckRemarks()
{
    QString message;
    if (rgWypelnijPoleUwag->ItemIndex() == 1 && EUwagi->text().isEmpty())
        message += QStringLiteral("Brak tekstu do wprowadzenie w pole uwag do księgi.\r\n");
    if (rgWypelnijPoleUwagVAT->ItemIndex() == 1 && EUwagiVAT->text().isEmpty())
        message += QStringLiteral("Brak tekstu do wprowadzenie w pole uwag w rejestrze.\r\n");
    if (message.isEmpty()) return;
    if (!MsgBoxYesNo(message + QStringLiteral("Czy kontynuować?"))) {
        pcZmianyGrupowe->setCurrentIndex(kTagUwagi);
        ftDrzewoOpcji->setCurrentItem(Node(kTagUwagi));
        throw EQuenta();
    }
}

void TFZmianyGrupowe::CheckNip()
{
    const int country = rgWypelnijKodKraju->ItemIndex();
    const QString code = ChosenEntryCountry();
    if ((country == 1 || country == 2) && code.isEmpty())
        throw EQuenta(cbListaKrajow, nullptr, QStringLiteral("Nie wskazano kodu kraju."));
    if (country == 1 && HasContractorsOfOtherCountry(code))
        askOrStop(QStringLiteral("Kontrahenci z niektórych z zaznaczonych zapisów mają w kartotekach przypisane inne kody "
                                 "kraju niż '") +
                  code + QStringLiteral("'.\nCzy kontynuować?"));
    if (rgNumerNIP->ItemIndex() != 1) return;
    TADOConnection& db = browseDb();
    const QString in = Dormos::FillKeyTable(db, Keys());
    const int contractors =
        db.Scalar(QStringLiteral("select count(distinct ID_KONTRAHENTA) from KP_ZAPIS where coalesce(ID_KONTRAHENTA, 0) > 0 "
                                 "and id_firmy_abs = :firma and ID") +
                      in,
                  {{QStringLiteral("firma"), TAktualnaFirma::ID}})
            .toInt();
    if (contractors > 1)
        askOrStop(QStringLiteral("Usiłujesz przypisać ten sam numer NIP do różnych kontrahentów.\nCzy kontynuować?"));
    if (!TWalidator::NIP::IsValid(edNowyNrNIP->text()))
        askOrStop(QStringLiteral("Numer NIP może nie być poprawny. Czy kontynuować?"));
}

void TFZmianyGrupowe::CheckLedgerFields()
{
    if (rgWypelnijZdarzenieGospodarcze->ItemIndex() == 1 && EOpisZdarzenia->text().isEmpty())
        askOrStop(QStringLiteral("Brak tekstu do wprowadzenie w pole opisu zdarzenia gospodarczego w księdze.\r\n") +
                  QStringLiteral("Czy kontynuować?"));
}

void TFZmianyGrupowe::CheckDates()
{
    // A new booking date may not move a marked ledger entry into a locked month (unless the user
    // may edit locked periods, for whom no month is locked).
    if (rgDataKsiegowania->ItemIndex() != 1 || IsMonthNotLocked(TAktualnaFirma::ID, EDataKsiegowania->date())) return;
    TADOConnection& db = browseDb();
    const QString in = Dormos::FillKeyTable(db, Keys());
    const bool moves = !db.Query(QStringLiteral("select 1 from KP_ZAPIS where ID") + in +
                                     QStringLiteral(" and id_firmy_abs = :firma") + QLatin1String(kInLedger) +
                                     QStringLiteral(" limit 1"),
                                 {{QStringLiteral("firma"), TAktualnaFirma::ID}})
                            ->AtEnd();
    if (moves) throw EQuenta(TekstOkresZablokowany);
}

void TFZmianyGrupowe::CheckTransactionCodes()
{
    const QString codes = UstalRodzTransHandl->GetKody();
    const int mode = rgWypelnijPoleGTU->ItemIndex();
    TADOConnection& db = browseDb();
    const QVariantMap company{{QStringLiteral("firma"), TAktualnaFirma::ID}};
    const auto anyMarked = [&](const QString& condition) {
        const QString in = Dormos::FillKeyTable(db, Keys());
        return !db.Query(QStringLiteral("select 1 from KP_ZAPIS where ID") + in +
                             QStringLiteral(" and id_firmy_abs = :firma and ") + condition + QStringLiteral(" limit 1"),
                         company)
                    ->AtEnd();
    };
    if ((mode == 2 || mode == 3) && anyMarked(QStringLiteral("trim(coalesce(RODZAJ_TRANSAKCJI_HANDLOWEJ, '')) <> ''")))
        askOrStop(mode == 2 ? QStringLiteral("Część zapisów posiada pola wypełnione kodami transakcji VAT.      \r\nCzy "
                                             "kontynuować nadpisując zawartość tych pól?")
                            : QStringLiteral("Operacja usunięcia kodów transakcji VAT jest nieodwracalna.       \r\nCzy "
                                             "kontynuować?"));
    if (mode == 2) {
        if (!HasDocumentTypeCode(codes))
            askOrStop(QStringLiteral("Na liście kodów zastępujących istniejące nie ma kodu typu dokumentu.\nCzy kontynuować?"));
        if (!HasNoKsefNumberCode(codes))
            askOrStop(QStringLiteral("Na liście kodów zastępujących istniejące nie ma kodu dla dokumentów nieposiadających "
                                     "numeru KSeF.\nCzy kontynuować?"));
    }
    if (mode == 1) {
        if (HasDocumentTypeCode(codes))
            askOrStop(QStringLiteral("Na liście kodów do uzupełnienia wskazano typ dokumentu.\r\nPonieważ dokument może być "
                                     "zakwalifikowany tylko do jednego typu,\nistniejący typ dokumentu, jeśli został już "
                                     "wskazany, zostanie zastąpiony wybranym z listy.\nCzy kontynuować?"));
        if (HasNoKsefNumberCode(codes))
            askOrStop(QStringLiteral("Na liście kodów do uzupełnienia jest kod dla dokumentów bez nr KSeF.\r\nPonieważ "
                                     "dokument może posiadać tylko jeden kod z tej grupy,\nistniejący kod, jeśli został już "
                                     "wskazany, zostanie zastąpiony wybranym z listy.\nCzy kontynuować?"));
    }
    // Codes compared whole: "B_MPV_PROWIZJA" is no receipt.
    if (mode >= 1 && mode <= 3 && (hasCode(codes, "RO") || hasCode(codes, "WEW")) &&
        anyMarked(QStringLiteral("' ' || upper(coalesce(RODZAJ_TRANSAKCJI_HANDLOWEJ, '')) || ' ' like '% FP %'")) &&
        anyMarked(QStringLiteral("coalesce(NR_ZAPISU_KSIEGI, 0) > 0")))
        askOrStop(QStringLiteral("Na liście wybranych zapisów znajdują się takie, które posiadają kod FP. Jego usunięcie "
                                 "spowoduje konieczność ich ręcznej edycji w ewidencji księgowej celem ustalenia kwoty "
                                 "zapisu księgowego.\nCzy kontynuować?"));
}

// ---- changes --------------------------------------------------------------------------------
// Each returns false as soon as a statement failed (its cause already shown): the group's
// transaction is then undone and later statements would only fail on it.

bool TFZmianyGrupowe::ChangeRemarks()
{
    const auto fill = [this](TRadioGroupZmian* group, QLineEdit* text, const char* column,
                             const TColumnCondition& condition) {
        switch (group->ItemIndex()) {
        case 1: return UpdateEntries(QLatin1String(column), TColumnValue::Bound(text->text()), condition) >= 0;
        case 2: return UpdateEntries(QLatin1String(column), TColumnValue::Bound(QStringLiteral("")), condition) >= 0;
        default: return true;
        }
    };
    const auto visibility = [this](TRadioGroupZmian* group, const char* column, const TColumnCondition& condition) {
        const int item = group->ItemIndex();
        return item <= 0 || UpdateEntries(QLatin1String(column), TColumnValue::Bound(item - 1), condition) >= 0;
    };
    const TColumnCondition inLedger(kInLedger);
    const TColumnCondition withVat(kWithVat);
    return fill(rgWypelnijPoleUwag, EUwagi, "UWAGI", inLedger) &&
           visibility(rgWidocznoscUwagKsiegi, "NieDrukujUwag", inLedger) &&
           fill(rgWypelnijPoleUwagVAT, EUwagiVAT, "UWAGIVAT", withVat) &&
           visibility(rgWidocznoscUwagRejestru, "NieDrukujUwagVAT", withVat);
}

bool TFZmianyGrupowe::ChangeCountriesAndNip()
{
    const QString code = ChosenEntryCountry();
    const QString country = QStringLiteral("KONTRAHENT_KOD_KRAJU");
    const QString nip = QStringLiteral("KONTRAHENT_NIP");
    const TColumnValue none = TColumnValue::Bound(QStringLiteral(""));
    bool ok = true;
    switch (rgWypelnijKodKraju->ItemIndex()) {
    case 1: ok = UpdateEntries(country, TColumnValue::Bound(code), TColumnCondition(kWithNip)) >= 0; break;
    case 2:
        ok = UpdateEntries(country, none,
                           TColumnCondition(" and KONTRAHENT_KOD_KRAJU = :kod_kraju", {{QStringLiteral("kod_kraju"), code}})
                               .And(TColumnCondition(kWithNip))) >= 0;
        break;
    case 3: ok = UpdateEntries(country, none) >= 0; break;
    case 4:
        ok = UpdateEntries(country,
                           TColumnValue::Expression("select KH.SYM_KRAJU from KONTRAHENT KH where KH.ID_KONTRAHENTA = "
                                                    "KP_ZAPIS.ID_KONTRAHENTA"),
                           TColumnCondition(kWithNip)) >= 0;
        break;
    default: break;
    }
    if (!ok) return false;
    // The entries' contractors stay as they are: only the number in the entry changes.
    switch (rgNumerNIP->ItemIndex()) {
    case 1: ok = UpdateEntries(nip, TColumnValue::Bound(edNowyNrNIP->text())) >= 0; break;
    case 2: ok = UpdateEntries(nip, none) >= 0; break;
    case 3:
        ok = UpdateEntries(nip, TColumnValue::Expression("select KH.NIPL from KONTRAHENT KH where KH.ID_KONTRAHENTA = "
                                                         "KP_ZAPIS.ID_KONTRAHENTA")) >= 0;
        break;
    default: break;
    }
    if (!ok) return false;
    if (cbUsunKreskiZNIP->isChecked())
        ok = UpdateEntries(nip, TColumnValue::Expression("replace(KONTRAHENT_NIP, '-', '')"),
                           TColumnCondition(" and KONTRAHENT_NIP like '%-%'")) >= 0;
    return ok;
}

bool TFZmianyGrupowe::ChangeTaxSubject()
{
    const QCheckBox* methods[] = {cbPrzepiszPrzedmiotZeZdarzenia, cbPrzepiszZeZdarzenia, cbPrzepiszPrzedmiotZOpisu};
    for (int method = 1; method <= 3; ++method)
        if (methods[method - 1]->isChecked()) FillTaxSubject(method);
    if (cbUsunWszystkie->isChecked())
        return UpdateEntries(QStringLiteral("PrzedmiotOpodatkowania"), TColumnValue::Bound(QStringLiteral(""))) >= 0;
    return true;
}

bool TFZmianyGrupowe::ChangeDates()
{
    if (rgDataKsiegowania->ItemIndex() == 1) {
        const QDate booked = EDataKsiegowania->date();
        const QString day = booked.toString(Qt::ISODate);
        if (UpdateEntries(QStringLiteral("DATA_ZAPISU"), TColumnValue::Bound(day), TColumnCondition(kInLedger)) < 0)
            return false;
        // The record kind follows the booking date's year, as every write of an entry fills it.
        TADOConnection& db = editDb();
        const int kind = dormo::database::RecordKindOfYear(db, TAktualnaFirma::ID, booked.year()) * 100;
        const QString in = Dormos::FillKeyTable(db, Keys());
        db.Exec(QStringLiteral("update KP_ZAPIS set RodzajDzial = :rodzaj where ID") + in +
                    QStringLiteral(" and id_firmy_abs = :firma and DATA_ZAPISU = :dzien and coalesce(KOLUMNA, 0) <> 0 and "
                                   "(RodzajDzial <> :rodzaj or RodzajDzial is null)"),
                {{QStringLiteral("rodzaj"), kind}, {QStringLiteral("firma"), TAktualnaFirma::ID}, {QStringLiteral("dzien"), day}});
        // Every marked entry once, in one statement: what depends on the booking date looks again.
        if (UpdateEntries(QStringLiteral("TRG"), TColumnValue::Expression("coalesce(TRG, 0) + 1")) < 0) return false;
    }
    if (rgDataVAT->ItemIndex() == 1 &&
        UpdateEntries(QStringLiteral("DATA_NALICZENIA_VAT"),
                      TColumnValue::Bound(EDataObowiazkuPodatkowego->date().toString(Qt::ISODate)),
                      TColumnCondition(kInRegister)) < 0)
        return false;
    return true;
}

bool TFZmianyGrupowe::ChangeLedgerFields()
{
    const QString description = QStringLiteral("OPIS_ZDARZENIA");
    switch (rgWypelnijZdarzenieGospodarcze->ItemIndex()) {
    case 1:
        if (UpdateEntries(description, TColumnValue::Bound(EOpisZdarzenia->text()), TColumnCondition(kInLedger)) < 0)
            return false;
        break;
    case 2:
        if (UpdateEntries(description, TColumnValue::Bound(QStringLiteral("")), TColumnCondition(kInLedger)) < 0)
            return false;
        break;
    default: break;
    }
    switch (rgPITKasowy->ItemIndex()) {
    case 1: return UpdateEntries(QStringLiteral("PITKasowy"), TColumnValue::Bound(1), ownCondition(cashBasisApplies())) >= 0;
    case 2: return UpdateEntries(QStringLiteral("PITKasowy"), TColumnValue::Bound(0), ownCondition(cashBasisExcluded())) >= 0;
    default: return true;
    }
}

bool TFZmianyGrupowe::ChangeTransactionCodes(const QString& codes, int mode)
{
    if (mode == 0 && !cbKodyKontrahenta->isChecked()) return true;
    const TWaitCursor hourglass;
    try {
        ApplyTransactionCodes(Keys(), codes, mode, cbKodyKontrahenta->isChecked(), UstalRodzTransHandl->Zweryfikowano);
    } catch (const EQuenta&) {
        throw;
    } catch (const Exception& e) {
        throw Exception(QStringLiteral("Wystąpił błąd zmiany kodow transakcji handlowych.\n") + e.Message);
    }
    return true;
}

void TFZmianyGrupowe::ApplyTransactionCodes(const QList<int>& keys, const QString& codes, int mode, bool contractor,
                                            bool verified)
{
    // The codes, the receipt flags and the verification mark change together or not at all.
    editDb().RunInTransaction([&](TADOConnection& db) {
            const QVariantMap company{{QStringLiteral("firma"), TAktualnaFirma::ID}};
            if (mode == 3) {
                const QString in = Dormos::FillKeyTable(db, keys);
                db.Exec(QStringLiteral("update KP_ZAPIS set RODZAJ_TRANSAKCJI_HANDLOWEJ = '' where ID") + in +
                            QStringLiteral(" and id_firmy_abs = :firma and coalesce(IDDokumentuNadrzednego, 0) = 0 and "
                                           "(RODZAJ_TRANSAKCJI_HANDLOWEJ <> '' or RODZAJ_TRANSAKCJI_HANDLOWEJ is null)"),
                        company);
            } else {
                Dormos::PolaczTypyTransakcjiVAT(db, keys, mode == 0 ? QString() : codes, mode == 2, contractor,
                                                TAktualnaFirma::ID);
            }
            const QString in = Dormos::FillKeyTable(db, keys);
            const QString where = QStringLiteral(" where ID") + in + kMainVatDocuments;
            const bool invoiceToReceipt = hasCode(codes, "FP");
            const bool receipt = hasCode(codes, "RO");
            // With FP the entry carries no ledger amount.
            if (invoiceToReceipt)
                db.Exec(QStringLiteral("update KP_ZAPIS set NETTOBRUTTO = 0, KWOTA_ZAPISU = 0, wartosc_kolumny1 = 0, "
                                       "wartosc_kolumny2 = null, wartosc_kolumny3 = null, wartosc_kolumny4 = null, "
                                       "wartosc_kolumny5 = null, wartosc_kolumny6 = null, kolumna2 = null, kolumna3 = null, "
                                       "kolumna4 = null, kolumna5 = null, kolumna6 = null, KWOTA_ZAPISU_WAL = 0, "
                                       "CZY_FV_DO_PAR = 1, FISKALNY = 0") +
                            where,
                        company);
            // RO after FP: a receipt is no invoice to a receipt.
            if (receipt)
                db.Exec(QStringLiteral("update KP_ZAPIS set FISKALNY = 1, CZY_FV_DO_PAR = 0") + where, company);
            if (!invoiceToReceipt) db.Exec(QStringLiteral("update KP_ZAPIS set CZY_FV_DO_PAR = 0") + where, company);
            if (!receipt) db.Exec(QStringLiteral("update KP_ZAPIS set FISKALNY = 0") + where, company);
            if (mode != 3 && !codes.trimmed().isEmpty()) {
                QVariantMap mark = company;
                mark.insert(QStringLiteral("zweryfikowano"), verified ? 1 : 0);
                db.Exec(QStringLiteral("update KP_ZAPIS set ZWERYF_RODZ_TRANS_HAND = :zweryfikowano where ID") + in +
                            QStringLiteral(" and id_firmy_abs = :firma and coalesce(IDDokumentuNadrzednego, 0) = 0"),
                        mark);
            }
            return true;
        });
}

void RegisterEntryGroupChanges()
{
    Dormos::RegisterEntryGroupProcedures();
    const auto run = [](bool (TFZmianyGrupowe::*change)()) {
        return [change](TFZmianyGrupowe& dialog) { return (dialog.*change)(); };
    };
    const auto check = [](void (TFZmianyGrupowe::*test)()) {
        return [test](TFZmianyGrupowe& dialog) { (dialog.*test)(); };
    };
    TFZmianyGrupowe::RegisterEntriesChange(kTagUwagi, {check(&TFZmianyGrupowe::CheckRemarks), run(&TFZmianyGrupowe::ChangeRemarks)});
    TFZmianyGrupowe::RegisterEntriesChange(
        kTagKody, {check(&TFZmianyGrupowe::CheckTransactionCodes), [](TFZmianyGrupowe& dialog) {
                       return dialog.ChangeTransactionCodes(dialog.UstalRodzTransHandl->GetKody(),
                                                            dialog.rgWypelnijPoleGTU->ItemIndex());
                   }});
    TFZmianyGrupowe::RegisterEntriesChange(kTagNIP, {check(&TFZmianyGrupowe::CheckNip), run(&TFZmianyGrupowe::ChangeCountriesAndNip)});
    TFZmianyGrupowe::RegisterEntriesChange(kTagPrzedmiot, {nullptr, run(&TFZmianyGrupowe::ChangeTaxSubject)});
    TFZmianyGrupowe::RegisterEntriesChange(kTagDaty, {check(&TFZmianyGrupowe::CheckDates), run(&TFZmianyGrupowe::ChangeDates)});
    TFZmianyGrupowe::RegisterEntriesChange(kTagKsiega,
                                           {check(&TFZmianyGrupowe::CheckLedgerFields), run(&TFZmianyGrupowe::ChangeLedgerFields)});
}

#include "dormo/finance/ZestawienieSprzedazy.h"

#include <cmath>
#include <utility>

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "database/procedures/Settlements.h"
#include "dormo/access/GlobalSpecific.h"
#include "dormo/core/Data.h"
#include "dormo/core/DocumentSaves.h"
#include "dormo/core/EditForms.h"
#include "dormo/core/Globals.h"
#include "dormo/core/UserPreferences.h"
#include "dormo/currencies/KursWalutyEdycja.h"
#include "dormo/currencies/KursWalutyZDataEdycja.h"
#include "dormo/currencies/WyborWaluty.h"
#include "dormo/framework/MonthYearCombo.h"
#include "dormo/framework/TextStatement.h"
#include "dormo/ledger/PrintPreparation.h"
#include "dormo/periods/OptionalMessages.h"
#include "database/procedures/Classifications.h"
#include "dormo/events/KlasyfikacjeFr.h"
#include "dormo/finance/ListaDokumentowRozliczajacych.h"
#include "dormo/framework/FrHistoriaDokumentu.h"
#include "dormo/vatentry/LinieVAT.h"
#include "dormo/vatentry/WyborTypuVATIOpcji.h"
#include "dormo/vatrates/StawkiVATPL.h"
#include "dormo/vatregisters/LiniaVATNetto.h"
#include "dormo/vatregisters/LiniaVATPelna.h"
#include "dormo/vatregisters/LiniaVATSuma.h"
#include "platform/tools/ListaParametrow.h"
#include "dormo/finance/PozycjeZestawieniaB.h"
#include "dormo/finance/Rozliczenia.h"
#include "dormo/framework/EditFormRunner.h"
#include "dormo/framework/WybierzWydruk.h"
#include "dormo/ledger/EntryRow.h"
#include "dormo/periods/Numeracja.h"
#include "dormo/periods/Informacja.h"
#include "dormo/periods/PeriodLocks.h"
#include "platform/base/MsgBox.h"
#include "platform/base/Walidator.h"
#include "platform/db/ADOConnection.h"
#include "platform/db/ADODataSet.h"
#include "platform/db/Field.h"
#include "platform/editpack/PBNumEdit.h"
#include "platform/quenta/EQuenta.h"
#include "platform/vcl/Exception.h"

namespace Dormos {

namespace {

// The ledger column a statement books to, numbered as the ledger's layout of the year numbers it
// (the program keeps the base numbers: 7 sales, 10 goods).
QString kolumnaKsiegi(int baseColumn, int year)
{
    const int inYear = PobierzInYearCol(baseColumn, year);
    const QString number = QString::number(inYear > 0 ? inYear : baseColumn);
    return number + (number.size() == 1 ? QStringLiteral("   - ") : QStringLiteral(" - ")) +
           (baseColumn == 10 ? QStringLiteral("zakup towarów") : QStringLiteral("sprzedaż towarów i usług"));
}

qint64 grosze(double amount)
{
    return std::llround(amount * 100.0);
}

double zlote(qint64 amount)
{
    return static_cast<double>(amount) / 100.0;
}

bool vatColumn(const QString& column)
{
    return column.startsWith(u'V');
}

} // namespace

QList<TStawkaZestawienia> StawkiZestawienia(const QDate& date)
{
    QList<TStawkaZestawienia> rates;
    if (date.isValid() && date < QDate(2011, 1, 1))
        rates = {{QStringLiteral("22"), QStringLiteral("22 %"), 22},
                 {QStringLiteral("12"), QStringLiteral("12 %"), 12},
                 {QStringLiteral("7"), QStringLiteral("7 %"), 7},
                 {QStringLiteral("3"), QStringLiteral("3 %"), 3}};
    else
        rates = {{QStringLiteral("23"), QStringLiteral("23 %"), 23},
                 {QStringLiteral("8"), QStringLiteral("8 %"), 8},
                 {QStringLiteral("5n"), QStringLiteral("5 %"), 5}};
    rates += {{QStringLiteral("0"), QStringLiteral("0 %"), 0, false},
              {QStringLiteral("ZW"), QStringLiteral("ZW"), 0, false},
              {QStringLiteral("NP"), QStringLiteral("NP"), 0, false}};
    return rates;
}

const QStringList& KolumnyKwotZestawienia()
{
    static const QStringList columns = [] {
        QStringList list;
        for (const char* rate : {"23", "22", "12", "8", "7", "65", "5", "5n", "4", "3"})
            list << QStringLiteral("N") + QLatin1String(rate) << QStringLiteral("V") + QLatin1String(rate);
        for (const char* rate : {"0", "0E", "ZW", "NP", "DK"})
            list << QStringLiteral("N") + QLatin1String(rate);
        return list;
    }();
    return columns;
}

const QStringList& KolumnyRyczaltu()
{
    static const QStringList columns{QStringLiteral("Uslugi"),          QStringLiteral("Produkcja"),
                                     QStringLiteral("Handel"),          QStringLiteral("Zalacznik_2"),
                                     QStringLiteral("WolnyZawod"),      QStringLiteral("DziesiecProcent"),
                                     QStringLiteral("Przetwory"),       QStringLiteral("Najem100"),
                                     QStringLiteral("WARTOSC_KOLUMNY9")};
    return columns;
}

qint64 TFakturaZestawienia::Netto() const
{
    qint64 sum = 0;
    for (auto it = Grosze.cbegin(); it != Grosze.cend(); ++it)
        if (!vatColumn(it.key())) sum += it.value();
    return sum;
}

qint64 TFakturaZestawienia::Vat() const
{
    qint64 sum = 0;
    for (auto it = Grosze.cbegin(); it != Grosze.cend(); ++it)
        if (vatColumn(it.key())) sum += it.value();
    return sum;
}

TSumyZestawienia SumujFaktury(const QList<TFakturaZestawienia>& invoices)
{
    TSumyZestawienia sums;
    for (const TFakturaZestawienia& invoice : invoices) {
        for (auto it = invoice.Grosze.cbegin(); it != invoice.Grosze.cend(); ++it) {
            sums.Grosze[it.key()] += it.value();
            (vatColumn(it.key()) ? sums.Vat : sums.Netto) += it.value();
        }
        for (auto it = invoice.GroszeWal.cbegin(); it != invoice.GroszeWal.cend(); ++it)
            sums.GroszeWal[it.key()] += it.value();
        for (std::size_t i = 0; i < sums.Ryczalt.size(); ++i)
            sums.Ryczalt[i] += invoice.Ryczalt[i];
    }
    return sums;
}

QList<std::pair<int, qint64>> SlotyRyczaltu(const TKwotyRyczaltu& sums)
{
    // Przetwory, Najem100 and the ninth rate are not carried into the statement.
    QList<std::pair<int, qint64>> slots;
    for (int column = 1; column <= 6; ++column)
        if (sums[std::size_t(column - 1)] != 0) slots << std::pair<int, qint64>(column, sums[std::size_t(column - 1)]);
    return slots;
}

void ZapiszFakturyZestawienia(TADOConnection& connection, int entryId, int companyId,
                              const QList<TFakturaZestawienia>& invoices, const QList<int>& removedIds)
{
    for (int id : removedIds)
        connection.Exec(QStringLiteral("delete from KP_FAKTURY where ID = :id and ID_ZAPISU = :zapis"),
                        {{QStringLiteral("id"), id}, {QStringLiteral("zapis"), entryId}});
    // An insert names the rates the statement's invoices use (the others stay NULL by default);
    // an update names every rate, so a rate an invoice no longer has loses its amount.
    QStringList used;
    for (const QString& column : KolumnyKwotZestawienia())
        for (const TFakturaZestawienia& invoice : invoices)
            if (invoice.Id <= 0 && invoice.Grosze.contains(column)) {
                used << column;
                break;
            }
    QStringList fixed{QStringLiteral("NR_DOKUMENTU"),     QStringLiteral("KONTRAHENT_NIP"),
                      QStringLiteral("SYM_WALUTY"),       QStringLiteral("KURS_VAT"),
                      QStringLiteral("PRZELICZNIK_KURSU_VAT"), QStringLiteral("DATA_KURSU_VAT"),
                      QStringLiteral("STATUS_KURSU_VAT"), QStringLiteral("POCZATEK_KONIEC"),
                      QStringLiteral("FISKALNY"),         QStringLiteral("WARTOSC_NETTO"),
                      QStringLiteral("WARTOSC_VAT"),      QStringLiteral("WARTOSC_BRUTTO")};
    fixed += KolumnyRyczaltu();
    // Each statement binds its values in the order of its parameters: the fixed columns, then
    // every rate with its _WAL twin (then, for an update, the keys).
    struct Statement
    {
        QString Text;
        QStringList Amounts;
    };
    const auto statement = [&fixed](const QStringList& amounts, bool update) {
        QStringList columns = fixed;
        for (const QString& column : amounts)
            columns << column << column + QStringLiteral("_WAL");
        QStringList names;
        for (const QString& column : columns)
            names << (update ? column + QStringLiteral(" = :") : QStringLiteral(":")) + column.toLower();
        return Statement{update ? QStringLiteral("update KP_FAKTURY set ") + names.join(QStringLiteral(", ")) +
                                      QStringLiteral(" where ID = :id and ID_ZAPISU = :id_zapisu")
                                : QStringLiteral("insert into KP_FAKTURY (ID_ZAPISU, ID_FIRMY, ") +
                                      columns.join(QStringLiteral(", ")) + QStringLiteral(") values (:id_zapisu, :id_firmy, ") +
                                      names.join(QStringLiteral(", ")) + u')',
                         amounts};
    };
    const Statement insert = statement(used, false);
    const Statement update = statement(KolumnyKwotZestawienia(), true);
    QVariantList values;
    for (const TFakturaZestawienia& invoice : invoices) {
        const bool written = invoice.Id > 0;
        const Statement& chosen = written ? update : insert;
        values.clear();
        if (!written) values << entryId << companyId;
        values << invoice.Numer << invoice.Nip << invoice.Waluta << invoice.Kurs << invoice.Przelicznik
               << (invoice.DataKursu.isValid() ? QVariant(invoice.DataKursu) : QVariant()) << invoice.StatusKursu
               << invoice.Znacznik << (invoice.Fiskalny ? 1 : 0) << zlote(invoice.Netto()) << zlote(invoice.Vat())
               << zlote(invoice.Brutto());
        for (const qint64 amount : invoice.Ryczalt)
            values << zlote(amount);
        // A rate without an amount keeps NULL, as on the entry.
        const auto amount = [](const QMap<QString, qint64>& amounts, const QString& column) {
            const auto found = amounts.constFind(column);
            return found == amounts.cend() ? QVariant() : QVariant(zlote(found.value()));
        };
        for (const QString& column : chosen.Amounts)
            values << amount(invoice.Grosze, column) << amount(invoice.GroszeWal, column);
        int affected = 0;
        if (written) values << invoice.Id << entryId;
        connection.Run(chosen.Text, values, &affected);
        if (written && affected != 1)
            throw Exception(QStringLiteral("Faktura %1 zestawienia nie istnieje już w bazie danych.").arg(invoice.Numer));
    }
}

QList<TFakturaZestawienia> WczytajFakturyZestawienia(TADOConnection& connection, int entryId)
{
    const QStringList& amounts = KolumnyKwotZestawienia();
    QList<TFakturaZestawienia> invoices;
    QStringList foreign;
    for (const QString& column : amounts)
        foreign << column + QStringLiteral("_WAL");
    auto rows = connection.Query(QStringLiteral("select ID, NR_DOKUMENTU, KONTRAHENT_NIP, POCZATEK_KONIEC, FISKALNY, SYM_WALUTY, "
                                                "KURS_VAT, PRZELICZNIK_KURSU_VAT, DATA_KURSU_VAT, STATUS_KURSU_VAT, ") +
                                     KolumnyRyczaltu().join(QStringLiteral(", ")) + QStringLiteral(", ") +
                                     amounts.join(QStringLiteral(", ")) + QStringLiteral(", ") +
                                     foreign.join(QStringLiteral(", ")) +
                                     QStringLiteral(" from KP_FAKTURY where ID_ZAPISU = :id order by ID"),
                                 {{QStringLiteral("id"), entryId}});
    constexpr int firstFlatRate = 10;
    const int firstAmount = firstFlatRate + int(KolumnyRyczaltu().size());
    for (; rows && !rows->AtEnd(); rows->Next()) {
        TFakturaZestawienia invoice;
        invoice.Id = rows->Value(0).toInt();
        invoice.Numer = rows->Value(1).toString().trimmed();
        invoice.Nip = rows->Value(2).toString().trimmed();
        invoice.Znacznik = rows->Value(3).toInt();
        invoice.Fiskalny = rows->Value(4).toInt() != 0;
        const QString symbol = rows->Value(5).toString().trimmed();
        invoice.Waluta = symbol.isEmpty() ? QStringLiteral("PLN") : symbol;
        if (!rows->Value(6).isNull()) invoice.Kurs = rows->Value(6).toDouble();
        if (!rows->Value(7).isNull()) invoice.Przelicznik = rows->Value(7).toInt();
        invoice.DataKursu = QDate::fromString(rows->Value(8).toString().left(10), Qt::ISODate);
        invoice.StatusKursu = rows->Value(9).toInt();
        for (int i = 0; i < int(invoice.Ryczalt.size()); ++i)
            invoice.Ryczalt[std::size_t(i)] = grosze(rows->Value(firstFlatRate + i).toDouble());
        for (int i = 0; i < amounts.size(); ++i) {
            const QVariant value = rows->Value(firstAmount + i);
            if (value.isNull()) continue;
            invoice.Grosze.insert(amounts[i], grosze(value.toDouble()));
            // Rows without a foreign amount are PLN ones: the amount in their currency is the same.
            const QVariant inCurrency = rows->Value(firstAmount + int(amounts.size()) + i);
            invoice.GroszeWal.insert(amounts[i], grosze(inCurrency.isNull() ? value.toDouble() : inCurrency.toDouble()));
        }
        invoices << invoice;
    }
    return invoices;
}

QString OpisZestawienia(const QList<TFakturaZestawienia>& invoices)
{
    QString first;
    QString last;
    for (const TFakturaZestawienia& invoice : invoices) {
        if (invoice.Znacznik == -1) first = invoice.Numer;
        if (invoice.Znacznik == 1) last = invoice.Numer;
    }
    QStringList others;
    for (const TFakturaZestawienia& invoice : invoices)
        if (invoice.Numer != QLatin1String("0") && invoice.Numer != first && invoice.Numer != last) others << invoice.Numer;
    if (!others.isEmpty()) {
        if (first.isEmpty()) first = others.first();
        if (last.isEmpty()) last = others.last();
    }
    if (first.isEmpty() || last.isEmpty() || first == last) return {};
    return QStringLiteral("Zest. f-r VAT od ") + first + QStringLiteral(" nr ") + last;
}

} // namespace Dormos

using namespace Dormos;

namespace {

TPBNumEdit* amountEdit(QWidget* parent, const QString& name, bool readOnly)
{
    auto* edit = new TPBNumEdit(parent);
    edit->setObjectName(name);
    edit->SetDecimals(2);
    edit->setReadOnly(readOnly);
    return edit;
}

QPushButton* button(QWidget* parent, const char* name, const QString& caption, const QString& shortcut = {})
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QLatin1String(name));
    if (!shortcut.isEmpty()) b->setShortcut(QKeySequence(shortcut));
    return b;
}

QString money(qint64 amount)
{
    return QLocale(QLocale::Polish).toString(static_cast<double>(amount) / 100.0, 'f', 2);
}

} // namespace

// ---------------------------------------------------------------------------------------------
// The invoice window

TFFakturaSprzedazy::TFFakturaSprzedazy(TFZestawienieSprzedazy* statement, int index)
    : TFFormatka(statement)
    , m_statement(statement)
    , m_invoice(index >= 0 ? statement->Faktury().value(index) : TFakturaZestawienia{})
    , m_index(index)
{
    const bool adding = index < 0;
    setObjectName(QStringLiteral("FFakturaSprzedazy"));
    Mode = adding ? 1 : 2;
    setWindowTitle(adding ? QStringLiteral("Dodawanie faktury sprzedaży") : QStringLiteral("Edycja faktury sprzedaży"));
    auto* outer = new QVBoxLayout(Client);
    PageControl = new QTabWidget(Client);
    PageControl->setObjectName(QStringLiteral("PageControl"));
    outer->addWidget(PageControl);
    tsKwotyVAT = new QWidget(PageControl);
    tsKwotyVAT->setObjectName(QStringLiteral("tsKwotyVAT"));
    PageControl->addTab(tsKwotyVAT, QStringLiteral("Kwoty VAT"));
    tbStawkiRyczaltu = new QWidget(PageControl);
    tbStawkiRyczaltu->setObjectName(QStringLiteral("tbStawkiRyczaltu"));
    PageControl->addTab(tbStawkiRyczaltu, QStringLiteral("Stawki podatku zryczałtowanego"));
    auto* layout = new QVBoxLayout(tsKwotyVAT);
    // The title band shows the number while it is typed.
    LTytul = LName;
    LTytul->setText(QStringLiteral("Nr faktury VAT"));
    auto* form = new QFormLayout;
    layout->addLayout(form);
    ENumerFaktury = FormLineEdit(tsKwotyVAT, "ENumerFaktury", 20);
    form->addRow(QStringLiteral("Nr faktury VAT"), ENumerFaktury);
    ENIP = FormLineEdit(tsKwotyVAT, "ENIP", 20);
    form->addRow(QStringLiteral("Nr IP Kontrahenta"), ENIP);
    LKolumna = new QLabel(QStringLiteral("Kolumna"), tsKwotyVAT);
    CKolumna = new QComboBox(tsKwotyVAT);
    CKolumna->setObjectName(QStringLiteral("CKolumna"));
    form->addRow(LKolumna, CKolumna);
    wfcbParagonRO = new QCheckBox(QStringLiteral("Par. fisk."), tsKwotyVAT);
    wfcbParagonRO->setObjectName(QStringLiteral("wfcbParagonRO"));
    form->addRow(QString(), wfcbParagonRO);
    auto* currency = new QGroupBox(QStringLiteral("Waluta"), tsKwotyVAT);
    auto* currencyRow = new QHBoxLayout(currency);
    WyborKursu = new TWyborKursuWalutyZData(currency);
    WyborKursu->setMinimumSize(WyborKursu->size());
    currencyRow->addWidget(WyborKursu);
    currencyRow->addStretch();
    layout->addWidget(currency);

    auto* lines = new QGroupBox(QStringLiteral("Kwoty VAT"), tsKwotyVAT);
    lines->setObjectName(QStringLiteral("gbKwotyVAT"));
    auto* grid = new QGridLayout(lines);
    grid->addWidget(new QLabel(QStringLiteral("Stawka"), lines), 0, 0);
    grid->addWidget(new QLabel(QStringLiteral("Netto"), lines), 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("VAT"), lines), 0, 2);
    int row = 1;
    for (const TStawkaZestawienia& rate : StawkiZestawienia(statement->DataKsiegowania())) {
        Linia line;
        line.Stawka = rate;
        grid->addWidget(new QLabel(rate.Nazwa, lines), row, 0);
        line.Netto = amountEdit(lines, QStringLiteral("ENetto") + rate.Kod, false);
        grid->addWidget(line.Netto, row, 1);
        if (rate.ZVat) {
            line.Vat = amountEdit(lines, QStringLiteral("EVat") + rate.Kod, false);
            grid->addWidget(line.Vat, row, 2);
            // The tax follows the net as typed; the user may correct it by a grosz afterwards.
            connect(line.Netto, &TPBNumEdit::ValueChanged, this, [vat = line.Vat, percent = rate.Procent](double net) {
                vat->SetValue(static_cast<double>(std::llround(net * percent)) / 100.0);
            });
            connect(line.Vat, &TPBNumEdit::ValueChanged, this, [this] { sumuj(); });
        }
        connect(line.Netto, &TPBNumEdit::ValueChanged, this, [this] { sumuj(); });
        Linie << line;
        ++row;
    }
    grid->addWidget(new QLabel(QStringLiteral("Suma"), lines), row, 0);
    ENettoSuma = amountEdit(lines, QStringLiteral("ENettoSuma"), true);
    EVatSuma = amountEdit(lines, QStringLiteral("EVatSuma"), true);
    EBruttoSuma = amountEdit(lines, QStringLiteral("EBruttoSuma"), true);
    grid->addWidget(ENettoSuma, row, 1);
    grid->addWidget(EVatSuma, row, 2);
    grid->addWidget(EBruttoSuma, row, 3);
    ++row;
    LSumaWal = new QLabel(lines);
    ENettoWal = amountEdit(lines, QStringLiteral("ENettoWal"), true);
    EVatWal = amountEdit(lines, QStringLiteral("EVatWal"), true);
    EBruttoWal = amountEdit(lines, QStringLiteral("EBruttoWal"), true);
    grid->addWidget(LSumaWal, row, 0);
    grid->addWidget(ENettoWal, row, 1);
    grid->addWidget(EVatWal, row, 2);
    grid->addWidget(EBruttoWal, row, 3);
    layout->addWidget(lines);

    // The split over the flat-rate tax rates.
    static constexpr std::array<const char*, 9> names{"EK7", "EK8", "EK10", "EK11", "EK12", "EK14", "EK17", "EK18", "EK19"};
    auto* split = new QFormLayout(tbStawkiRyczaltu);
    for (std::size_t i = 0; i < names.size(); ++i) {
        LStawki[i] = new QLabel(TStawkiRyczaltu::Stawki[i].EtykietaOpis, tbStawkiRyczaltu);
        EStawki[i] = amountEdit(tbStawkiRyczaltu, QLatin1String(names[i]), false);
        split->addRow(LStawki[i], EStawki[i]);
        connect(EStawki[i], &TPBNumEdit::ValueChanged, this, [this] { SumujStawki(); });
    }
    EWartoscZVAT = amountEdit(tbStawkiRyczaltu, QStringLiteral("EWartoscZVAT"), true);
    EKwotySuma = amountEdit(tbStawkiRyczaltu, QStringLiteral("EKwotySuma"), true);
    EPozostalo2 = amountEdit(tbStawkiRyczaltu, QStringLiteral("EPozostalo2"), true);
    split->addRow(QStringLiteral("Kwota do rozksięgowania"), EWartoscZVAT);
    split->addRow(QStringLiteral("Suma"), EKwotySuma);
    split->addRow(QStringLiteral("Pozostało"), EPozostalo2);

    connect(ENumerFaktury, &QLineEdit::textChanged, this,
            [this](const QString& text) { LTytul->setText(QStringLiteral("Nr faktury VAT ") + text); });
    UstawRodzajPrzychodu();
    connect(CKolumna, &QComboBox::currentIndexChanged, this, [this] { CKolumnaChange(); });
    // A change of the currency or of its rate values the lines anew.
    WyborKursu->OnChange = [this](QObject*) { sumuj(); };
    WyborKursu->Kurs->OnChange = [this](QObject*, TKursWalutyEdycja*) { sumuj(); };
    WyborKursu->SetDefault();
    wczytaj(m_invoice);
    if (adding && PobierzUstawieniaNumeracji(-8, m_template, 0)) {
        ENumerFaktury->setText(QString::fromLatin1(AutoNumber));
        ENumerFaktury->setEnabled(false);
    }
}

void TFFakturaSprzedazy::UstawRodzajPrzychodu()
{
    PageControl->setTabVisible(PageControl->indexOf(tbStawkiRyczaltu), false);
    PageControl->setCurrentWidget(tsKwotyVAT);
    const QSignalBlocker block(CKolumna);
    CKolumna->clear();
    if (!ryczalt()) {
        LKolumna->setText(QStringLiteral("Kolumna"));
        CKolumna->addItem(kolumnaKsiegi(7, m_statement->DataKsiegowania().year()));
        CKolumna->setEnabled(false);
        return;
    }
    LKolumna->setText(QStringLiteral("Rodzaj przychodu"));
    for (const Stawka& rate : TStawkiRyczaltu::Stawki)
        CKolumna->addItem(rate.EtykietaOpis);
    CKolumna->addItem(QStringLiteral("Wiele stawek"));
    CKolumna->setCurrentIndex(0);
}

bool TFFakturaSprzedazy::ryczalt() const
{
    return TAktualnaFirma::IdRodzaju != 1;
}

void TFFakturaSprzedazy::wczytaj(const TFakturaZestawienia& invoice)
{
    const bool adding = Mode == 1;
    const QDate statementDate = m_statement->DataKsiegowania();
    if (adding) {
        WyborKursu->Kurs->SetPreviousWorkingDay(statementDate);
    } else if (!invoice.Waluta.trimmed().isEmpty()) {
        WyborKursu->SetCurrency(invoice.Waluta);
        WyborKursu->NotifyChange(WyborKursu);
        // The stored rate as it stands: no look-up by the rate day while it is put back.
        TKursWalutyZDataEdycja* rate = WyborKursu->Kurs;
        const bool lock = rate->GetDateLock();
        rate->SetDateLock(false);
        try {
            rate->SetRate(invoice.Kurs);
            rate->SetMultiplier(invoice.Przelicznik);
            if (invoice.DataKursu.isValid())
                rate->SetRateDate(QDateTime(invoice.DataKursu, QTime()));
            else
                rate->SetPreviousWorkingDay(statementDate);
            rate->SetCheckMode(invoice.StatusKursu);
        } catch (...) {
            rate->SetDateLock(lock);
            throw;
        }
        rate->SetDateLock(lock);
    }
    ENumerFaktury->setText(invoice.Numer);
    ENIP->setText(invoice.Nip);
    wfcbParagonRO->setChecked(invoice.Fiskalny);
    for (const Linia& line : Linie) {
        const auto net = invoice.GroszeWal.constFind(QStringLiteral("N") + line.Stawka.Kod);
        if (net != invoice.GroszeWal.cend()) line.Netto->SetValue(zlote(net.value()));
        const auto vat = invoice.GroszeWal.constFind(QStringLiteral("V") + line.Stawka.Kod);
        if (line.Vat && vat != invoice.GroszeWal.cend()) line.Vat->SetValue(zlote(vat.value()));
    }
    sumuj();
    if (adding || !ryczalt()) return;
    // One rate with an amount is that rate; none or several are a split by hand.
    int filled = 0;
    int only = -1;
    for (std::size_t i = 0; i < invoice.Ryczalt.size(); ++i)
        if (invoice.Ryczalt[i] != 0) ++filled, only = int(i);
    CKolumna->setCurrentIndex(filled == 1 ? only : WieleStawek);
    for (std::size_t i = 0; i < invoice.Ryczalt.size(); ++i) {
        const QSignalBlocker block(EStawki[i]);
        EStawki[i]->SetValue(zlote(invoice.Ryczalt[i]));
    }
    SumujStawki();
}

void TFFakturaSprzedazy::CKolumnaChange()
{
    const int split = PageControl->indexOf(tbStawkiRyczaltu);
    if (CKolumna->currentIndex() == WieleStawek && ryczalt()) {
        PageControl->setTabVisible(split, true);
        LiniaVATSumaChange();
        return;
    }
    PageControl->setTabVisible(split, false);
    LiniaVATSumaChange();
}

void TFFakturaSprzedazy::LiniaVATSumaChange()
{
    if (!ryczalt()) return;
    // The amount to split is the net in PLN: one rate takes it whole, "Wiele stawek" leaves
    // every rate at 0 for the user to split.
    EWartoscZVAT->SetValue(zlote(m_netBase));
    const int chosen = CKolumna->currentIndex();
    for (std::size_t i = 0; i < EStawki.size(); ++i) {
        const QSignalBlocker block(EStawki[i]);
        EStawki[i]->SetValue(int(i) == chosen ? zlote(m_netBase) : 0.0);
    }
    SumujStawki();
}

void TFFakturaSprzedazy::SumujStawki()
{
    qint64 sum = 0;
    for (TPBNumEdit* edit : EStawki)
        sum += grosze(edit->Value());
    EKwotySuma->SetValue(zlote(sum));
    EPozostalo2->SetValue(zlote(grosze(EWartoscZVAT->Value()) - sum));
}

double TFFakturaSprzedazy::kursJednostkowy() const
{
    if (WyborKursu->GetCurrency().isEmpty() || WyborKursu->GetCurrency() == kBaseCurrency) return 1.0;
    return WyborKursu->Kurs->GetUnitRate();
}

qint64 TFFakturaSprzedazy::naBazowa(qint64 amount) const
{
    return std::llround(static_cast<double>(amount) * kursJednostkowy());
}

TPBNumEdit* TFFakturaSprzedazy::NettoStawki(const QString& code) const
{
    for (const Linia& line : Linie)
        if (line.Stawka.Kod == code) return line.Netto;
    return nullptr;
}

TPBNumEdit* TFFakturaSprzedazy::VatStawki(const QString& code) const
{
    for (const Linia& line : Linie)
        if (line.Stawka.Kod == code) return line.Vat;
    return nullptr;
}

void TFFakturaSprzedazy::sumuj()
{
    // Each amount is valued in PLN on its own, as the invoice's rows are stored.
    qint64 net = 0;
    qint64 vat = 0;
    qint64 netWal = 0;
    qint64 vatWal = 0;
    for (const Linia& line : Linie) {
        const qint64 n = grosze(line.Netto->Value());
        const qint64 v = line.Vat ? grosze(line.Vat->Value()) : 0;
        netWal += n;
        vatWal += v;
        net += naBazowa(n);
        vat += naBazowa(v);
    }
    ENettoSuma->SetValue(zlote(net));
    EVatSuma->SetValue(zlote(vat));
    EBruttoSuma->SetValue(zlote(net + vat));
    const QString symbol = WyborKursu->GetCurrency();
    const bool foreign = !symbol.isEmpty() && symbol != kBaseCurrency;
    LSumaWal->setText(QStringLiteral("Suma ") + symbol);
    for (QWidget* w : std::initializer_list<QWidget*>{LSumaWal, ENettoWal, EVatWal, EBruttoWal})
        w->setVisible(foreign);
    ENettoWal->SetValue(zlote(netWal));
    EVatWal->SetValue(zlote(vatWal));
    EBruttoWal->SetValue(zlote(netWal + vatWal));
    if (net != m_netBase || vat != m_vatBase) {
        m_netBase = net;
        m_vatBase = vat;
        LiniaVATSumaChange();
    }
}

bool TFFakturaSprzedazy::czyFakturaIstnieje(const QString& number) const
{
    const QList<TFakturaZestawienia>& own = m_statement->Faktury();
    for (int i = 0; i < own.size(); ++i)
        if (i != m_index && own[i].Numer == number) return true;
    const int year = m_statement->DataKsiegowania().year();
    const QVariantMap values{{QStringLiteral("od"), QDate(year, 1, 1)},
                             {QStringLiteral("do"), QDate(year + 1, 1, 1)},
                             {QStringLiteral("firma"), TAktualnaFirma::ID},
                             {QStringLiteral("numer"), number},
                             {QStringLiteral("zapis"), m_statement->IdZapisu()}};
    // Invoices of the company's other statements of the year, and its sales entries of the year.
    TADOConnection* connection = m_statement->Connection();
    if (!connection) throw Exception(QStringLiteral("Brak połączenia z bazą danych dla zestawienia."));
    const QVariant found = connection->Scalar(
        QStringLiteral("select count(*) from KP_FAKTURY F join KP_ZAPIS Z on Z.ID = F.ID_ZAPISU "
                       "where Z.DATA_ZAPISU >= :od and Z.DATA_ZAPISU < :do and abs(Z.ID_FIRMY) = :firma "
                       "and F.NR_DOKUMENTU = :numer and F.ID_ZAPISU <> :zapis"),
        values);
    if (found.toInt() > 0) return true;
    return connection
               ->Scalar(QStringLiteral("select count(*) from KP_ZAPIS where DATA_ZAPISU >= :od and DATA_ZAPISU < :do "
                                       "and abs(ID_FIRMY) = :firma and NR_DOKUMENTU = :numer and KIERUNEK = 1 "
                                       "and ID <> :zapis"),
                        values)
               .toInt() > 0;
}

void TFFakturaSprzedazy::BOKClick()
{
    // A refusal is shown with its tab and control; the window stays open with its data.
    try {
        ok();
    } catch (const EQuenta& refusal) {
        refusal.Show();
        SetModalResult(mrNone);
    }
}

void TFFakturaSprzedazy::ok()
{
    const TDateTime date(m_statement->DataKsiegowania());
    if (ENumerFaktury->text().trimmed().isEmpty())
        throw EQuenta(ENumerFaktury, tsKwotyVAT, QStringLiteral("Wpisz numer faktury VAT!"));
    if (WyborKursu->Kurs->IsRateMissing())
        throw EQuenta(WyborKursu->Kurs->FocusableControl(), tsKwotyVAT,
                      QStringLiteral("Wartość kursu waluty dla podatku VAT jest zerowa!"));
    // The split among the flat-rate rates must take the whole net, to the grosz.
    if (ryczalt() && grosze(EPozostalo2->Value()) != 0) {
        PageControl->setTabVisible(PageControl->indexOf(tbStawkiRyczaltu), true);
        throw EQuenta(EStawki[0], tbStawkiRyczaltu,
                      QStringLiteral("Niewłaściwie rozdzielona kwota VAT (") +
                          FormatFloat(QStringLiteral("### ##0.00"), EWartoscZVAT->Value()) +
                          QStringLiteral(" zł) pomiędzy stawki podatku zryczałtowanego (") +
                          FormatFloat(QStringLiteral("### ##0.00"), EKwotySuma->Value()) + QStringLiteral(" zł)!"));
    }
    // A typed number is checked against the other statement invoices; otherwise one is drawn.
    if (ENumerFaktury->isEnabled()) {
        if (!CzyNumerWolny(m_invoice.Id > 0 ? m_invoice.Id : -1, -8, ENumerFaktury->text().trimmed(), date)) {
            if (!MsgBoxYesNo(QStringLiteral("W systemie już istnieje zestawienie o tym numerze.\nCzy chcesz zapisać mimo to?"))) {
                ENumerFaktury->setFocus();
                throw EQuenta();
            }
        }
    } else {
        QString number;
        if (!NadajNumerDokumentu(m_invoice.Id > 0 ? m_invoice.Id : -1, -8, m_template, number, date)) throw EQuenta();
        ENumerFaktury->setText(number);
        ENumerFaktury->setEnabled(true);
    }
    const QString number = ENumerFaktury->text().trimmed();
    // A "Nie" ends the OK here: nothing further is asked or stored.
    if (czyFakturaIstnieje(number) &&
        !MsgBoxYesNo(QStringLiteral("Faktura o takim numerze została już wprowadzona. Czy na pewno chcesz zapisać?"))) {
        ENumerFaktury->setFocus();
        throw EQuenta();
    }
    const QString nip = ENIP->text().trimmed();
    if (!nip.isEmpty() && !TWalidator::NIP::IsValid(nip) &&
        !MsgBoxYesNo(QStringLiteral("Numer NIP jest niepoprawny. Czy zapisać?"))) {
        ENIP->setFocus();
        throw EQuenta();
    }
    // Accepted: the rate may be stored, and the invoice takes the form's values.
    WyborKursu->Kurs->OfferToStoreRate();
    m_invoice.Numer = number;
    m_invoice.Nip = ENIP->text();
    m_invoice.Fiskalny = wfcbParagonRO->isChecked();
    const QString symbol = WyborKursu->GetCurrency();
    m_invoice.Waluta = symbol;
    m_invoice.Kurs = WyborKursu->Kurs->GetRate();
    m_invoice.Przelicznik = WyborKursu->Kurs->GetMultiplier();
    m_invoice.DataKursu = WyborKursu->Kurs->GetRateDate().date();
    m_invoice.StatusKursu = WyborKursu->Kurs->GetCheckMode();
    m_invoice.Grosze.clear();
    m_invoice.GroszeWal.clear();
    for (const Linia& line : Linie) {
        const qint64 net = grosze(line.Netto->Value());
        const qint64 vat = line.Vat ? grosze(line.Vat->Value()) : 0;
        if (net == 0 && vat == 0) continue;
        const QString code = line.Stawka.Kod;
        m_invoice.GroszeWal.insert(QStringLiteral("N") + code, net);
        m_invoice.Grosze.insert(QStringLiteral("N") + code, naBazowa(net));
        if (!line.Vat) continue;
        m_invoice.GroszeWal.insert(QStringLiteral("V") + code, vat);
        m_invoice.Grosze.insert(QStringLiteral("V") + code, naBazowa(vat));
    }
    // A ledger company keeps no flat-rate split.
    for (std::size_t i = 0; i < m_invoice.Ryczalt.size(); ++i)
        m_invoice.Ryczalt[i] = ryczalt() ? grosze(EStawki[i]->Value()) : 0;
}

// ---------------------------------------------------------------------------------------------
// The statement window

TFZestawienieSprzedazy::TFZestawienieSprzedazy(QWidget* owner)
    : TFFormatkaEdit(owner)
{
    setObjectName(QStringLiteral("FZestawienieSprzedazy"));
    setWindowTitle(QStringLiteral("Zestawienie sprzedaży"));
    DocumentKind = Kind;
    auto* layout = new QVBoxLayout(Client);
    LTytul = LName;
    LTytul->setText(QStringLiteral("Zestawienie nr"));
    PageControl = new QTabWidget(Client);
    PageControl->setObjectName(QStringLiteral("PageControl"));
    layout->addWidget(PageControl);

    TabPodstawowe = new QWidget(PageControl);
    PageControl->addTab(TabPodstawowe, QStringLiteral("&Podstawowe"));
    auto* basic = new QFormLayout(TabPodstawowe);
    EDataKsiegowania = new QDateEdit(TabPodstawowe);
    EDataKsiegowania->setObjectName(QStringLiteral("EDataKsiegowania"));
    EDataKsiegowania->setCalendarPopup(true);
    basic->addRow(QStringLiteral("Data księgowania"), EDataKsiegowania);
    LNumer = new QLabel(QStringLiteral("Nr w KPiR"), TabPodstawowe);
    ENumer = FormLineEdit(TabPodstawowe, "ENumer", 10);
    basic->addRow(LNumer, ENumer);
    ENumerDowodu = FormLineEdit(TabPodstawowe, "ENumerDowodu", 30);
    basic->addRow(QStringLiteral("Numer zestawienia faktur VAT"), ENumerDowodu);
    CMP = new QCheckBox(QStringLiteral("Faktury MP"), TabPodstawowe);
    CMP->setObjectName(QStringLiteral("CMP"));
    basic->addRow(QString(), CMP);
    auto* event = new QGroupBox(QStringLiteral(" Opis Zdarzenia gospodarczego "), TabPodstawowe);
    auto* eventRow = new QHBoxLayout(event);
    EOpis = FormLineEdit(event, "EOpis", 60);
    eventRow->addWidget(new QLabel(QStringLiteral("Treść"), event));
    eventRow->addWidget(EOpis);
    BZdarzenie = button(event, "BZdarzenie", QStringLiteral("&Wybierz"), QStringLiteral("Ctrl+W"));
    LZdarzenie = new QLabel(QStringLiteral("Ctrl+W"), event);
    eventRow->addWidget(BZdarzenie);
    eventRow->addWidget(LZdarzenie);
    BGeneruj = button(event, "BGeneruj", QStringLiteral("&Generuj"), QStringLiteral("Ctrl+G"));
    eventRow->addWidget(BGeneruj);
    basic->addRow(event);
    LKolumna = new QLabel(QStringLiteral("Kolumna księgi"), TabPodstawowe);
    CKolumna = new QComboBox(TabPodstawowe);
    CKolumna->setObjectName(QStringLiteral("CKolumna"));
    CKolumna->addItems({kolumnaKsiegi(7, QDate::currentDate().year()), kolumnaKsiegi(10, QDate::currentDate().year())});
    basic->addRow(LKolumna, CKolumna);
    TypVAT = new TWyborTypuVATIOpcji(TabPodstawowe);
    TypVAT->setObjectName(QStringLiteral("TypVAT"));
    TypVAT->setMinimumSize(TypVAT->size());
    basic->addRow(TypVAT);
    EUwagi = FormLineEdit(TabPodstawowe, "EUwagi", 80);
    basic->addRow(QStringLiteral("Uwagi"), EUwagi);

    TabPozycje = new QWidget(PageControl);
    PageControl->addTab(TabPozycje, QStringLiteral("Pozycje zes&tawienia"));
    auto* items = new QVBoxLayout(TabPozycje);
    DBGFaktury = new QTableWidget(TabPozycje);
    DBGFaktury->setObjectName(QStringLiteral("DBGFaktury"));
    DBGFaktury->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGFaktury->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGFaktury->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGFaktury->verticalHeader()->hide();
    items->addWidget(DBGFaktury);
    auto* itemButtons = new QHBoxLayout;
    items->addLayout(itemButtons);
    BFakturyInsert = button(TabPozycje, "BFakturyInsert", QStringLiteral("&Dodaj"), QStringLiteral("Ins"));
    BFakturyUpdate = button(TabPozycje, "BFakturyUpdate", QStringLiteral("&Popraw"), QStringLiteral("F2"));
    BFakturyUsun = button(TabPozycje, "BFakturyUsun", QStringLiteral("&Usuń"), QStringLiteral("Del"));
    BPierwsza = button(TabPozycje, "BPierwsza", QStringLiteral("&Pierwsza"), QStringLiteral("Ctrl+P"));
    BOstatnia = button(TabPozycje, "BOstatnia", QStringLiteral("Os&tatnia"), QStringLiteral("Ctrl+T"));
    BDowolna = button(TabPozycje, "BDowolna", QStringLiteral("&Usuń zaznaczenie"), QStringLiteral("Ctrl+U"));
    for (QPushButton* b : {BFakturyInsert, BFakturyUpdate, BFakturyUsun, BPierwsza, BOstatnia, BDowolna})
        itemButtons->addWidget(b);

    TabRejestr = new QWidget(PageControl);
    PageControl->addTab(TabRejestr, QStringLiteral("&Rejestr VAT"));
    auto* reg = new QVBoxLayout(TabRejestr);
    auto* document = new QGroupBox(QStringLiteral(" Dokument "), TabRejestr);
    auto* documentRow = new QHBoxLayout(document);
    RBPierwotny = new QRadioButton(QStringLiteral("Pierwotny"), document);
    RBPierwotny->setObjectName(QStringLiteral("RBPierwotny"));
    RBKorygujacy = new QRadioButton(QStringLiteral("Korygujący"), document);
    RBKorygujacy->setObjectName(QStringLiteral("RBKorygujacy"));
    RBPierwotny->setChecked(true);
    documentRow->addWidget(RBPierwotny);
    documentRow->addWidget(RBKorygujacy);
    reg->addWidget(document);
    auto* dates = new QGroupBox(QStringLiteral(" Daty "), TabRejestr);
    auto* datesForm = new QFormLayout(dates);
    EDataWystawienia = new QDateEdit(dates);
    EDataWystawienia->setObjectName(QStringLiteral("EDataWystawienia"));
    EDataNaliczeniaVAT = new QDateEdit(dates);
    EDataNaliczeniaVAT->setObjectName(QStringLiteral("EDataNaliczeniaVAT"));
    datesForm->addRow(QStringLiteral("Wystawienia dokumentu"), EDataWystawienia);
    datesForm->addRow(QStringLiteral("Powstania obowiązku podatkowego"), EDataNaliczeniaVAT);
    LMiesiacOdliczenia = new QLabel(QStringLiteral("M-c odliczenia VAT"), dates);
    CMiesiacOdliczeniaFr = new TfrMonthYearCombo(dates);
    CMiesiacOdliczeniaFr->setObjectName(QStringLiteral("CMiesiacOdliczeniaFr"));
    CMiesiacOdliczeniaFr->setMinimumSize(CMiesiacOdliczeniaFr->size());
    datesForm->addRow(LMiesiacOdliczenia, CMiesiacOdliczeniaFr);
    reg->addWidget(dates);
    auto* ledger = new QGroupBox(QStringLiteral(" Kwota w KPiR "), TabRejestr);
    auto* ledgerRow = new QHBoxLayout(ledger);
    BNetto = new QRadioButton(QStringLiteral("Netto"), ledger);
    BNetto->setObjectName(QStringLiteral("BNetto"));
    BBrutto = new QRadioButton(QStringLiteral("Brutto"), ledger);
    BBrutto->setObjectName(QStringLiteral("BBrutto"));
    BNetto->setChecked(true);
    CPobieraj = new QCheckBox(QStringLiteral("Pobieraj"), ledger);
    CPobieraj->setObjectName(QStringLiteral("CPobieraj"));
    CPobieraj->setChecked(true);
    KwotaDoKsiegiEdit = amountEdit(ledger, QStringLiteral("KwotaDoKsiegiEdit"), false);
    for (QWidget* w : std::initializer_list<QWidget*>{BNetto, BBrutto, CPobieraj})
        ledgerRow->addWidget(w);
    ledgerRow->addWidget(new QLabel(QStringLiteral("Kwota"), ledger));
    ledgerRow->addWidget(KwotaDoKsiegiEdit);
    reg->addWidget(ledger);
    auto* totals = new QGroupBox(QStringLiteral(" Kwoty dokumentu "), TabRejestr);
    auto* totalsForm = new QFormLayout(totals);
    ENettoSuma = amountEdit(totals, QStringLiteral("ENettoSuma"), true);
    EVatSuma = amountEdit(totals, QStringLiteral("EVatSuma"), true);
    EBruttoSuma = amountEdit(totals, QStringLiteral("EBruttoSuma"), true);
    totalsForm->addRow(QStringLiteral("Netto"), ENettoSuma);
    totalsForm->addRow(QStringLiteral("VAT"), EVatSuma);
    totalsForm->addRow(QStringLiteral("Brutto"), EBruttoSuma);
    reg->addWidget(totals);
    reg->addStretch();

    TabKlasyfikacje = new QWidget(PageControl);
    PageControl->addTab(TabKlasyfikacje, QStringLiteral("&Klasyfikacje"));
    FrKlasyfikacje = new TFrKlasyfikacje(TabKlasyfikacje);
    FrKlasyfikacje->setObjectName(QStringLiteral("FrKlasyfikacje"));
    (new QVBoxLayout(TabKlasyfikacje))->addWidget(FrKlasyfikacje);

    TabKwotyVAT = new QWidget(PageControl);
    PageControl->addTab(TabKwotyVAT, QStringLiteral("Kwoty &VAT"));
    LinieVAT = new TLinieVAT(TabKwotyVAT);
    LinieVAT->setObjectName(QStringLiteral("LinieVAT"));
    LinieVAT->SetLinesEnabled(false);
    (new QVBoxLayout(TabKwotyVAT))->addWidget(LinieVAT);

    TabPlatnosci = new QWidget(PageControl);
    PageControl->addTab(TabPlatnosci, QStringLiteral("&Płatności"));
    auto* paymentPage = new QVBoxLayout(TabPlatnosci);
    auto* payment = new QFormLayout;
    paymentPage->addLayout(payment);
    ETermin = new QSpinBox(TabPlatnosci);
    ETermin->setObjectName(QStringLiteral("ETermin"));
    ETermin->setRange(0, 999);
    payment->addRow(QStringLiteral("Termin płatności (dni)"), ETermin);
    CNieRozliczaj = new QCheckBox(QStringLiteral("Nie podlega rozliczaniu"), TabPlatnosci);
    CNieRozliczaj->setObjectName(QStringLiteral("CNieRozliczaj"));
    payment->addRow(QString(), CNieRozliczaj);
    Dokumenty = new TListaDokumentowRozliczajacych(TabPlatnosci);
    Dokumenty->setObjectName(QStringLiteral("Dokumenty"));
    paymentPage->addWidget(Dokumenty);

    TabHistoria = new QWidget(PageControl);
    PageControl->addTab(TabHistoria, QStringLiteral("&Historia dokumentu"));
    FrHistoriaDokumentu1 = new TFrHistoriaDokumentu(TabHistoria);
    FrHistoriaDokumentu1->setObjectName(QStringLiteral("FrHistoriaDokumentu1"));
    (new QVBoxLayout(TabHistoria))->addWidget(FrHistoriaDokumentu1);
    connect(PageControl, &QTabWidget::currentChanged, this, [this](int index) {
        RunHandler([this, index] { PageControlChange(index); });
    });

    btnDoBufora = new QPushButton(QStringLiteral("Zapisz do bufora"), Panel1);
    btnDoBufora->setObjectName(QStringLiteral("btnDoBufora"));
    btnDoBufora->setFocusPolicy(Qt::NoFocus);
    lbDoBufora = BufferButtonKey(Panel1, btnDoBufora);
    if (auto* bottom = qobject_cast<QHBoxLayout*>(Panel1->layout())) {
        auto* box = new QVBoxLayout;
        box->setSpacing(3);
        box->addWidget(btnDoBufora);
        box->addWidget(lbDoBufora);
        bottom->insertLayout(2, box);
    }
    connect(btnDoBufora, &QPushButton::clicked, this, [this] {
        m_toBuffer = true;
        PressModalButton(mrOk, [this] { BOKClick(); });
    });
    connect(BOK, &QPushButton::pressed, this, [this] { m_toBuffer = false; });
    connect(ENumerDowodu, &QLineEdit::textChanged, this,
            [this](const QString& text) { LTytul->setText(QStringLiteral("Zestawienie nr ") + text); });
    connect(BFakturyInsert, &QPushButton::clicked, this, [this] { RunHandler([this] { BFakturyInsertClick(); }); });
    connect(BFakturyUpdate, &QPushButton::clicked, this, [this] { RunHandler([this] { BFakturyUpdateClick(); }); });
    connect(BFakturyUsun, &QPushButton::clicked, this, [this] { RunHandler([this] { BFakturyUsunClick(); }); });
    connect(BPierwsza, &QPushButton::clicked, this, [this] { BPierwszaClick(); });
    connect(BOstatnia, &QPushButton::clicked, this, [this] { BOstatniaClick(); });
    connect(BDowolna, &QPushButton::clicked, this, [this] { BDowolnaClick(); });
    connect(BGeneruj, &QPushButton::clicked, this, [this] { BGenerujClick(); });
    connect(BZdarzenie, &QPushButton::clicked, this, [this] { RunHandler([this] { BZdarzenieClick(); }); });
    connect(CKolumna, &QComboBox::activated, this, [this] { RunHandler([this] { CKolumnaChange(); }); });
    connect(DBGFaktury, &QTableWidget::cellDoubleClicked, this, [this] {
        if (BFakturyUpdate->isEnabled()) RunHandler([this] { BFakturyUpdateClick(); });
    });
    // Dates: the issue and VAT dates follow the booking date until the user sets them.
    connect(EDataKsiegowania, &QDateEdit::dateChanged, this, [this](const QDate& date) {
        if (!m_issueSet) {
            const QSignalBlocker block(EDataWystawienia);
            EDataWystawienia->setDate(date);
            if (!m_vatSet) {
                const QSignalBlocker blockVat(EDataNaliczeniaVAT);
                EDataNaliczeniaVAT->setDate(date);
            }
        }
        odswiezKolumnyKsiegi();
        odswiezFaktury(biezacaFaktura());
    });
    connect(EDataWystawienia, &QDateEdit::dateChanged, this, [this](const QDate& date) {
        m_issueSet = true;
        if (!m_vatSet) {
            const QSignalBlocker block(EDataNaliczeniaVAT);
            EDataNaliczeniaVAT->setDate(date);
        }
        odswiezFaktury(biezacaFaktura());
    });
    connect(EDataNaliczeniaVAT, &QDateEdit::dateChanged, this, [this] { m_vatSet = true; });
    // The amount in the ledger follows the totals while "Pobieraj" is ticked; typing clears it.
    connect(BNetto, &QRadioButton::toggled, this, [this] { ustawKwoteDoKsiegi(); });
    connect(CPobieraj, &QCheckBox::toggled, this, [this] { ustawKwoteDoKsiegi(); });
    connect(KwotaDoKsiegiEdit, &QLineEdit::textEdited, this, [this] {
        const QSignalBlocker block(CPobieraj);
        CPobieraj->setChecked(false);
    });
}

QDate TFZestawienieSprzedazy::DataKsiegowania() const
{
    return EDataKsiegowania->date();
}

int TFZestawienieSprzedazy::biezacaFaktura() const
{
    const int row = DBGFaktury->currentRow();
    return row >= 0 && row < m_invoices.size() ? row : -1;
}

void TFZestawienieSprzedazy::PrepareForm(bool /*prepare*/)
{
    const int company = TAktualnaFirma::ID;
    m_removed.clear();
    m_template.clear();
    LNumer->setVisible(UserPreferences::NumerujRecznie);
    ENumer->setVisible(UserPreferences::NumerujRecznie);
    PageControl->setCurrentIndex(0);
    const bool correlated = UserPreferences::KorelacjaDatWZapisie && Mode == 2;
    m_toBuffer = false;
    m_lastEvent = 0;
    btnDoBufora->setVisible(TAktualnyUzytkownik::OperacjeBezposrednie);
    lbDoBufora->setVisible(TAktualnyUzytkownik::OperacjeBezposrednie);
    TypVAT->Init(TWyborTypuVATIOpcji::FormSalesStatement, -1);
    CKolumna->setCurrentIndex(0);
    CMiesiacOdliczeniaFr->cbOkreslony->setChecked(true);
    CMiesiacOdliczeniaFr->cbOkreslonyClick();
    // A flat-rate company books no ledger column and chooses no business event.
    const bool ledgerCompany = TAktualnaFirma::IdRodzaju == 1;
    for (QWidget* w : std::initializer_list<QWidget*>{LKolumna, CKolumna, BZdarzenie, LZdarzenie})
        w->setVisible(ledgerCompany);
    if (Mode == 1) {
        setWindowTitle(QStringLiteral("Dodawanie zestawienia faktur sprzedaży"));
        SetObjectID(DataM->NextMaxID(8) + 1);
        m_invoices.clear();
        m_ledgerNumber = m_registerNumber = m_registerId = m_registerAtLoad = 0;
        m_bookingAtLoad = QDate();
        const QDate today = MiesiacAktualny.Rok > 0 && MiesiacAktualny.Miesiac > 0
                                ? QDate(MiesiacAktualny.Rok, MiesiacAktualny.Miesiac, 1).addMonths(1).addDays(-1)
                                : QDate::currentDate();
        m_issueSet = m_vatSet = false;
        EDataKsiegowania->setDate(today);
        EDataWystawienia->setDate(today);
        EDataNaliczeniaVAT->setDate(today);
        m_issueSet = m_vatSet = correlated;
        CMiesiacOdliczeniaFr->SetDate(TDateTime(QDate(today.year(), today.month(), 1)));
        odswiezKolumnyKsiegi();
        CKolumnaChange();
        CNieRozliczaj->setChecked(true);
        if (PobierzUstawieniaNumeracji(-7, m_template, 0)) {
            ENumerDowodu->setText(QString::fromLatin1(AutoNumber));
            ENumerDowodu->setEnabled(false);
        }
    } else {
        setWindowTitle(QStringLiteral("Edycja zestawienia faktur sprzedaży"));
        TADOConnection* connection = Connection();
        if (!connection) throw Exception(QStringLiteral("Brak połączenia z bazą danych dla zestawienia."));
        SetObjectID(RowData->FieldByName(QStringLiteral("ID"))->AsInteger());
        auto row = connection->Query(
            QStringLiteral("select NR_ZAPISU_KSIEGI, NR_ZAPISU_REJESTRU, ID_REJESTRU_VAT, DATA_ZAPISU, NR_DOKUMENTU, "
                           "OPIS_ZDARZENIA, UWAGI, MP, KOREKTA, DATA_WYSTAWIENIA_FAKTURY, DATA_NALICZENIA_VAT, KWOTA_ZAPISU, "
                           "NIE_ROZLICZAJ, NETTOBRUTTO, DATA_PLATNOSCI, KOLUMNA, TROJSTRONNA, MIESIAC_ODLICZENIA_VAT, TYP_VAT, "
                           "WARIANT_WSTO from KP_ZAPIS where ID = :id"),
            {{QStringLiteral("id"), GetObjectID()}});
        if (!row || row->AtEnd())
            throw Exception(QStringLiteral("Zestawienie nie istnieje już w bazie danych."));
        const auto date = [&row](int column) { return QDate::fromString(row->Value(column).toString().left(10), Qt::ISODate); };
        m_ledgerNumber = row->Value(0).toInt();
        m_registerNumber = row->Value(1).toInt();
        m_registerId = m_registerAtLoad = row->Value(2).toInt();
        m_issueSet = m_vatSet = true;
        m_bookingAtLoad = date(3);
        EDataKsiegowania->setDate(m_bookingAtLoad);
        ENumer->setText(QString::number(m_ledgerNumber));
        ENumerDowodu->setText(row->Value(4).toString().trimmed());
        EOpis->setText(row->Value(5).toString());
        EUwagi->setText(row->Value(6).toString());
        CMP->setChecked(row->Value(7).toInt() != 0);
        (row->Value(8).toInt() != 0 ? RBKorygujacy : RBPierwotny)->setChecked(true);
        EDataWystawienia->setDate(date(9));
        EDataNaliczeniaVAT->setDate(date(10).isValid() ? date(10) : date(9));
        m_issueSet = correlated;
        m_vatSet = correlated || date(10) != date(9);
        CNieRozliczaj->setChecked(row->Value(12).toInt() != 0);
        const int flags = row->Value(13).toInt();
        (flags & 1 ? BBrutto : BNetto)->setChecked(true);
        CPobieraj->setChecked((flags & 2) != 0);
        const QDate paid = date(14);
        ETermin->setValue(paid.isValid() && date(9).isValid() ? std::max<qint64>(0, date(9).daysTo(paid)) : 0);
        m_daysAtLoad = ETermin->value();
        m_paymentAtLoad = paid;
        const double stored = row->Value(11).toDouble();
        // The column with its VAT type: a purchase keeps the type and deduction month it was
        // stored with; the options as stored.
        odswiezKolumnyKsiegi();
        CKolumna->setCurrentIndex(row->Value(15).toInt() == 10 ? 1 : 0);
        CKolumnaChange();
        const int storedType = row->Value(18).toInt();
        if (CKolumna->currentIndex() == 1 && (storedType == 4 || storedType == 7 || storedType == 11))
            TypVAT->SetVatType(storedType);
        TypVAT->SetTriangular(row->Value(16).toInt() != 0);
        if (!row->Value(19).isNull() && row->Value(19).toInt() > 0) TypVAT->SetWstoVariant(row->Value(19).toInt());
        const QDate month = date(17);
        CMiesiacOdliczeniaFr->SetDate(month.isValid() ? TDateTime(month) : TDateTime());
        m_invoices = WczytajFakturyZestawienia(*connection, GetObjectID());
        odswiezSumy();
        if (!CPobieraj->isChecked()) {
            KwotaDoKsiegiEdit->SetValue(stored);
            const qint64 total = BNetto->isChecked() ? m_sums.Netto : m_sums.Brutto();
            if (std::llround(stored * 100.0) == total) CPobieraj->setChecked(true);
        }
        m_grossAtLoad = m_sums.Brutto();
    }
    Q_UNUSED(company);
    odswiezFaktury(m_invoices.isEmpty() ? -1 : 0);
    odswiezSumy();
}

void TFZestawienieSprzedazy::odswiezFaktury(int current)
{
    const QDate issued = EDataWystawienia->date();
    QStringList titles{QStringLiteral("P/0"), QStringLiteral("Numer faktury"), QStringLiteral("Nr IP kontrahenta"),
                       QStringLiteral("Wartość netto"), QStringLiteral("VAT"), QStringLiteral("Wartość brutto")};
    QStringList columns;
    for (const TStawkaZestawienia& rate : StawkiZestawienia(issued)) {
        if (!rate.ZVat) continue;
        titles << QStringLiteral("Netto %1%").arg(rate.Procent) << QStringLiteral("VAT %1%").arg(rate.Procent);
        columns << QStringLiteral("N") + rate.Kod << QStringLiteral("V") + rate.Kod;
    }
    titles << QStringLiteral("0%") << QStringLiteral("Zwolnione") << QStringLiteral("Nie podlega");
    columns << QStringLiteral("N0") << QStringLiteral("NZW") << QStringLiteral("NNP");
    DBGFaktury->clear();
    DBGFaktury->setColumnCount(titles.size());
    DBGFaktury->setHorizontalHeaderLabels(titles);
    DBGFaktury->setRowCount(m_invoices.size());
    for (int row = 0; row < m_invoices.size(); ++row) {
        const TFakturaZestawienia& invoice = m_invoices[row];
        auto* mark = new QTableWidgetItem(invoice.Znacznik == -1 ? QStringLiteral("P")
                                          : invoice.Znacznik == 1 ? QStringLiteral("O")
                                                                  : QString());
        mark->setForeground(invoice.Znacznik == -1 ? QColor(Qt::red) : invoice.Znacznik == 1 ? QColor(Qt::blue)
                                                                                              : palette().windowText().color());
        DBGFaktury->setItem(row, 0, mark);
        DBGFaktury->setItem(row, 1, new QTableWidgetItem(invoice.Numer));
        DBGFaktury->setItem(row, 2, new QTableWidgetItem(invoice.Nip));
        DBGFaktury->setItem(row, 3, new QTableWidgetItem(money(invoice.Netto())));
        DBGFaktury->setItem(row, 4, new QTableWidgetItem(money(invoice.Vat())));
        DBGFaktury->setItem(row, 5, new QTableWidgetItem(money(invoice.Brutto())));
        for (int c = 0; c < columns.size(); ++c) {
            const auto found = invoice.Grosze.constFind(columns[c]);
            DBGFaktury->setItem(row, 6 + c, new QTableWidgetItem(found == invoice.Grosze.cend() ? QString() : money(found.value())));
        }
    }
    if (current >= 0 && current < m_invoices.size()) DBGFaktury->setCurrentCell(current, 1);
    const bool rows = !m_invoices.isEmpty();
    for (QPushButton* b : {BFakturyUpdate, BFakturyUsun, BPierwsza, BOstatnia, BDowolna, BGeneruj})
        b->setEnabled(rows);
}

void TFZestawienieSprzedazy::odswiezSumy()
{
    m_sums = SumujFaktury(m_invoices);
    ENettoSuma->SetValue(zlote(m_sums.Netto));
    EVatSuma->SetValue(zlote(m_sums.Vat));
    EBruttoSuma->SetValue(zlote(m_sums.Brutto()));
    ustawKwoteDoKsiegi();
    pokazKwotyVAT();
    // The settling documents are compared with the gross.
    Dokumenty->SetAmount(zlote(m_sums.Brutto()));
}

void TFZestawienieSprzedazy::ustawKwoteDoKsiegi()
{
    if (!CPobieraj->isChecked()) return;
    KwotaDoKsiegiEdit->SetValue(zlote(BNetto->isChecked() ? m_sums.Netto : m_sums.Brutto()));
}

void TFZestawienieSprzedazy::BFakturyInsertClick()
{
    TFFakturaSprzedazy form(this, -1);
    if (form.ShowModal() != mrOk) return;
    m_invoices << form.Faktura();
    odswiezFaktury(m_invoices.size() - 1);
    odswiezSumy();
}

void TFZestawienieSprzedazy::BFakturyUpdateClick()
{
    const int current = biezacaFaktura();
    if (current < 0) return;
    TFFakturaSprzedazy form(this, current);
    if (form.ShowModal() != mrOk) return;
    m_invoices[current] = form.Faktura();
    odswiezFaktury(current);
    odswiezSumy();
}

void TFZestawienieSprzedazy::BFakturyUsunClick()
{
    const int current = biezacaFaktura();
    if (current < 0) return;
    if (MsgBox(QStringLiteral("Czy usunąć fakturę %1?").arg(m_invoices[current].Numer), QStringLiteral("Pytanie"),
               MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    if (m_invoices[current].Id > 0) m_removed << m_invoices[current].Id;
    m_invoices.removeAt(current);
    odswiezFaktury(std::min(current, static_cast<int>(m_invoices.size()) - 1));
    odswiezSumy();
}

void TFZestawienieSprzedazy::oznacz(int mark)
{
    const int current = biezacaFaktura();
    if (current < 0) return;
    // At most one invoice carries each mark.
    if (mark != 0)
        for (TFakturaZestawienia& invoice : m_invoices)
            if (invoice.Znacznik == mark) invoice.Znacznik = 0;
    m_invoices[current].Znacznik = mark;
    odswiezFaktury(current);
}

void TFZestawienieSprzedazy::BPierwszaClick()
{
    oznacz(-1);
}

void TFZestawienieSprzedazy::BOstatniaClick()
{
    oznacz(1);
}

void TFZestawienieSprzedazy::BDowolnaClick()
{
    oznacz(0);
}

void TFZestawienieSprzedazy::PageControlChange(int index)
{
    QWidget* page = PageControl->widget(index);
    if (page == TabKlasyfikacje) {
        if (FrKlasyfikacje->RecordId() == GetObjectID() && FrKlasyfikacje->Command() == TargetCommand) return;
        TADOConnection* connection = Connection();
        if (!connection) throw Exception(QStringLiteral("Brak połączenia z bazą danych dla zestawienia."));
        // A new statement's row does not exist yet: what is chosen here waits for its save.
        m_linksStaged = Mode == 1;
        FrKlasyfikacje->SetCompanyFilter(TAktualnaFirma::ID);
        FrKlasyfikacje->BindToRecord(TargetCommand,
                                     m_linksStaged ? dormo::database::PrepareNewEntryLinks(*connection, GetObjectID())
                                                   : QStringLiteral("KP_klasyfikacja_zapisu"),
                                     0, GetObjectID());
    } else if (page == TabHistoria) {
        FrHistoriaDokumentu1->ShowHistory(GetObjectID(), HistoryKind);
    } else if (page == TabPlatnosci) {
        Dokumenty->SetEntryId(GetObjectID());
    }
}

void TFZestawienieSprzedazy::pokazKwotyVAT()
{
    LinieVAT->Clear();
    for (TLiniaVATPelna* line : LinieVAT->FullLines()) {
        const TStawkaVATBazowa* rate = line->GetVatRate();
        if (!rate) continue;
        const QString net = QStringLiteral("N") + rate->Kolumna;
        const QString vat = QStringLiteral("V") + rate->Kolumna;
        if (!m_sums.Grosze.contains(net) && !m_sums.Grosze.contains(vat)) continue;
        line->SetAmounts(zlote(m_sums.Grosze.value(net)), zlote(m_sums.Grosze.value(vat)),
                         zlote(m_sums.GroszeWal.value(net)), zlote(m_sums.GroszeWal.value(vat)));
    }
    for (TLiniaVATNetto* line : LinieVAT->NetLines()) {
        const TStawkaVATBazowa* rate = line->GetVatRate();
        if (!rate) continue;
        const QString net = QStringLiteral("N") + rate->Kolumna;
        if (!m_sums.Grosze.contains(net)) continue;
        line->SetAmounts(zlote(m_sums.Grosze.value(net)), zlote(m_sums.GroszeWal.value(net)));
    }
    LinieVAT->Suma->RecalculateTotals();
    LinieVAT->Suma->ShowOnlyFilledLines();
}

void TFZestawienieSprzedazy::odswiezKolumnyKsiegi()
{
    const int year = EDataKsiegowania->date().year();
    CKolumna->setItemText(0, kolumnaKsiegi(7, year));
    CKolumna->setItemText(1, kolumnaKsiegi(10, year));
}

void TFZestawienieSprzedazy::CKolumnaChange()
{
    const bool purchase = CKolumna->currentIndex() == 1;
    TypVAT->SetDate(TDateTime(EDataNaliczeniaVAT->date()));
    TypVAT->SetDirection(purchase ? 2 : 1);
    TypVAT->SetWstoAllowed(!purchase);
    TypVAT->SetVatType(purchase ? (EDataKsiegowania->date() < QDate(2015, 7, 1) ? 7 : 11) : 1);
    TypVAT->SetVatTypeEnabled(purchase);
    LMiesiacOdliczenia->setVisible(purchase);
    CMiesiacOdliczeniaFr->setVisible(purchase);
}

void TFZestawienieSprzedazy::BZdarzenieClick()
{
    ShowOptionalMessage(5);
    // The events of the statement's VAT type and column; the condition is made of our integers.
    ListaParametrow.AddParametr(QStringLiteral("FiltrListyKolumn"),
                                QStringLiteral(" and TYP_VAT_INT = %1 and KOLUMNA = %2")
                                    .arg(TypVAT->GetVatType())
                                    .arg(CKolumna->currentIndex() == 1 ? 10 : 7));
    ListaParametrow.AddParametr(QStringLiteral("Kontekst"), QStringLiteral("ZestawienieFaktur"));
    const int id = DataM->SelectFromBrowser(12, QString::number(m_lastEvent)).toInt();
    if (id == 0) return;
    m_lastEvent = id;
    TADOConnection* connection = Connection();
    if (!connection) throw Exception(QStringLiteral("Brak połączenia z bazą danych dla zestawienia."));
    auto row = connection->Query(QStringLiteral("select OPIS, KOREKTA, NETTOBRUTTO, NIE_ROZLICZAJ, TROJSTRONNA, TERMIN "
                                                "from KP_ZDARZENIE_GOSPODARCZE where ID = :id"),
                                 {{QStringLiteral("id"), id}});
    if (!row || row->AtEnd()) return;
    EOpis->setText(row->Value(0).toString());
    (row->Value(1).toInt() != 0 ? RBKorygujacy : RBPierwotny)->setChecked(true);
    (row->Value(2).toInt() != 0 ? BBrutto : BNetto)->setChecked(true);
    CNieRozliczaj->setChecked(row->Value(3).toInt() != 0);
    TypVAT->SetTriangular(row->Value(4).toInt() != 0);
    ETermin->setValue(int(row->Value(5).toDouble()));
}

void TFZestawienieSprzedazy::BGenerujClick()
{
    EOpis->setText(OpisZestawienia(m_invoices));
}

bool TFZestawienieSprzedazy::czyNumerZestawieniaWolny(const QString& number) const
{
    const int year = EDataKsiegowania->date().year();
    TADOConnection* connection = Connection();
    if (!connection) throw Exception(QStringLiteral("Brak połączenia z bazą danych dla zestawienia."));
    return connection
               ->Scalar(QStringLiteral("select count(*) from KP_ZAPIS where NR_DOKUMENTU = :numer and ID_FIRMY = :firma "
                                       "and ID <> :id and ZEST_SPRZED = 1 and DATA_ZAPISU >= :od and DATA_ZAPISU < :do"),
                        {{QStringLiteral("numer"), number},
                         {QStringLiteral("firma"), TAktualnaFirma::ID},
                         {QStringLiteral("id"), GetObjectID()},
                         {QStringLiteral("od"), QDate(year, 1, 1)},
                         {QStringLiteral("do"), QDate(year + 1, 1, 1)}})
               .toInt() == 0;
}

void TFZestawienieSprzedazy::BOKClick()
{
    try {
        ok();
    } catch (const EQuenta& refusal) {
        refusal.Show();
        SetModalResult(mrNone);
    }
}

void TFZestawienieSprzedazy::ok()
{
    const int company = TAktualnaFirma::ID;
    if (!CheckAccess(QStringLiteral("KP.Fm.Op.KPiR.ZestFVAT.Edy"), true, company)) {
        SetModalResult(mrNone);
        return;
    }
    // Without the right to edit locked months, neither the new nor the stored booking date may lie in one.
    QList<int> locked;
    if (!CheckAccess(QStringLiteral("KP.Narz.EdyOkrZablok"), false, company)) GetLockedMonths(company, locked);
    odswiezSumy();
    CheckDateChangeAllowed(locked, TDateTime(EDataKsiegowania->date()),
                           m_bookingAtLoad.isValid() ? TDateTime(m_bookingAtLoad) : TDateTime());
    if (m_invoices.isEmpty())
        throw EQuenta(DBGFaktury, TabPozycje, QStringLiteral("Zestawienie musi zawierać przynajmniej jedną fakturę VAT."));
    const QString number = ENumerDowodu->text().trimmed();
    if (number.isEmpty())
        throw EQuenta(ENumerDowodu, TabPodstawowe, QStringLiteral("Wpisz numer zestawienia faktur."));
    // A typed number must be free among the statements and is checked against the other documents
    // of the kind; otherwise one is drawn from the template's counter.
    if (ENumerDowodu->isEnabled()) {
        if (!czyNumerZestawieniaWolny(number))
            throw EQuenta(ENumerDowodu, TabPodstawowe, QStringLiteral("Dokument o takim numerze został już wprowadzony."));
        if (!CzyNumerWolny(GetObjectID(), -7, number, TDateTime(EDataKsiegowania->date())) &&
            !MsgBoxYesNo(QStringLiteral("W systemie już istnieje zestawienie o tym numerze.\nCzy chcesz zapisać mimo to?"))) {
            PageControl->setCurrentWidget(TabPodstawowe);
            ENumerDowodu->setFocus();
            throw EQuenta();
        }
    } else {
        QString drawn;
        if (!NadajNumerDokumentu(GetObjectID(), -7, m_template, drawn, TDateTime(EDataKsiegowania->date())))
            throw EQuenta();
        ENumerDowodu->setText(drawn);
        ENumerDowodu->setEnabled(true);
    }
    // A settled statement: what its settlement rests on changes only by the user's decision.
    m_decision = 0;
    if (Mode != 2) return;
    const QList<int> settling = dormo::database::SettlingDocumentsOf(*Connection(), {GetObjectID()});
    const int days = ETermin->value();
    const QDate payment = EDataWystawienia->date().addDays(days);
    if (!settling.isEmpty() && CNieRozliczaj->isChecked()) {
        m_decision = PokazInformacje(QStringLiteral("Decyzja"), QStringLiteral("Użycie opcji 'Nie podlega rozliczaniu'"),
                                     QStringLiteral("Ten dokument został rozliczony. Użycie opcji 'Nie podlega "
                                                    "rozliczaniu' spowoduje usunięcie rozrachunków."),
                                     QString(), QStringLiteral(" &Anuluj "), QStringLiteral("  &Usuń  "), QString(),
                                     QString(), 2);
        if (m_decision == 2) throw EQuenta();
    }
    if (CNieRozliczaj->isChecked()) return;
    if (m_daysAtLoad == 0 && settling.size() == 1) {
        if (days == m_daysAtLoad && m_sums.Brutto() == m_grossAtLoad && payment == m_paymentAtLoad) return;
        m_decision = PokazInformacje(QStringLiteral("Decyzja"), QStringLiteral("Aktualizacja rozliczenia"),
                                     QStringLiteral("Dokonano zmiany parametrów mających wpływ na rozliczenie dokumentu. "
                                                    "\r\n Można zaktualizować lub usunąć rozliczenie lub anulować "
                                                    "zatwierdzenie tego dokumentu."),
                                     QString(), QStringLiteral(" &Anuluj "), QStringLiteral("  &Usuń  "),
                                     QStringLiteral(" A&ktualizuj "), QString(), 3);
        if (m_decision == 2) throw EQuenta();
        return;
    }
    if (!settling.isEmpty() && m_daysAtLoad != 0) {
        if (days == 0)
            throw EQuenta(ETermin, TabPlatnosci,
                          QStringLiteral("Ten dokument został rozliczony i nie można ustawić terminu płatności na 0 dni"));
        if (m_sums.Brutto() != m_grossAtLoad)
            throw EQuenta(nullptr, TabRejestr,
                          QStringLiteral("Ten dokument został rozliczony i nie można zmienić jego wartości"));
    }
}

int TFZestawienieSprzedazy::WybierzRejestr(TADOConnection& connection)
{
    // The VAT variant the type frame derives (1 for the sale of column 7), the transfer bit of
    // a domestic sale (1) or of any other type (2), the OSS/IOSS variant; never a margin
    // register.
    const int wsto = TypVAT->GetWstoVariant();
    QList<int> found;
    QStringList names;
    auto rows = connection.Query(
        QStringLiteral("select ID, NAZWA from KP_REJESTR_VAT where ID_FIRMY = :firma and STRUKTURA <> 1 "
                       "and (RODZAJ_DOKUMENTU & :rodzaj) > 0 and coalesce(WARIANT_VAT7, 0) = :wariant "
                       "and (PRZENIESIENIE_ZAPISU & :przeniesienie) > 0 and coalesce(MARZA, 0) = 0 "
                       "and coalesce(WARIANT_WSTO, 0) = :wsto order by ID"),
        {{QStringLiteral("firma"), TAktualnaFirma::ID},
         {QStringLiteral("rodzaj"), RBKorygujacy->isChecked() ? 2 : 1},
         {QStringLiteral("wariant"), int(TypVAT->VatVariant)},
         {QStringLiteral("przeniesienie"), TypVAT->GetVatType() == 1 ? 1 : 2},
         {QStringLiteral("wsto"), wsto >= 0 && wsto <= 2 ? wsto : 0}});
    for (; rows && !rows->AtEnd(); rows->Next()) {
        found << rows->Value(0).toInt();
        names << rows->Value(1).toString();
    }
    m_registerId = WybierzRejestrVAT(this, found, names, m_registerId, m_registerId);
    return m_registerId;
}

void TFZestawienieSprzedazy::ApplyChanges(TParameters* /*parameters*/)
{
    // The whole save runs here, on the caller's command inside its transaction.
    ExecuteOnSave = false;
    TADOConnection* connection = Connection();
    if (!connection) throw Exception(QStringLiteral("Brak połączenia z bazą danych dla zestawienia."));
    const int company = TAktualnaFirma::ID;
    const bool toBuffer = m_toBuffer || !TAktualnyUzytkownik::OperacjeBezposrednie;
    const int entryId = GetObjectID();
    odswiezSumy();
    const QDate booking = EDataKsiegowania->date();
    const QDate issued = EDataWystawienia->date();
    const QDate vatDate = EDataNaliczeniaVAT->date();
    const bool ledgerCompany = TAktualnaFirma::IdRodzaju == 1;

    // The VAT register, and the ledger and register numbers when the entry is new or changes register.
    const int registerId = WybierzRejestr(*connection);
    if (Mode == 1 || registerId != m_registerAtLoad) {
        auto numbers = connection->ExecProc(QStringLiteral("KP_NrKsiegowaniaPobierz"),
                                            {company, registerId, 0, booking, vatDate, booking, QVariant()});
        if (!numbers || numbers->AtEnd())
            throw Exception(QStringLiteral("Nie udało się ustalić numeru zapisu w księdze; zestawienie nie zostało zapisane."));
        if (Mode == 1) m_ledgerNumber = toBuffer ? 0 : numbers->Value(0).toInt();
        m_registerNumber = toBuffer || registerId == 0 ? 0 : numbers->Value(1).toInt();
    }
    if (UserPreferences::NumerujRecznie) {
        const int typed = ENumer->text().toInt();
        if (Mode == 2 || typed > 0) m_ledgerNumber = typed;
    }

    // The entry's row.
    TWierszZapisu row;
    QStringList columns{QStringLiteral("ID_KONTRAHENTA"), QStringLiteral("Typ_Kontrahenta"), QStringLiteral("ID_FIRMY"),
                        QStringLiteral("OPIS_ZDARZENIA"), QStringLiteral("ID_REJESTRU_VAT"), QStringLiteral("DATA_ZAPISU"),
                        QStringLiteral("DATA_ODBIORU_FAKTURY"), QStringLiteral("DATA_NALICZENIA_VAT"),
                        QStringLiteral("DATA_WYSTAWIENIA_FAKTURY"), QStringLiteral("NR_DOKUMENTU"),
                        QStringLiteral("MIESIAC_ODLICZENIA_VAT"), QStringLiteral("KOLUMNA"), QStringLiteral("NR_ZAPISU_KSIEGI"),
                        QStringLiteral("NR_ZAPISU_REJESTRU"), QStringLiteral("KOD_STAWKI"), QStringLiteral("WARTOSC_NETTO"),
                        QStringLiteral("WARTOSC_VAT"), QStringLiteral("Przeliczaj"), QStringLiteral("KWOTA_ZAPISU"),
                        QStringLiteral("KOREKTA"), QStringLiteral("ODLICZENIE_VAT"), QStringLiteral("bez_odliczenia_typ"),
                        QStringLiteral("NETTOBRUTTO"), QStringLiteral("UWAGI"), QStringLiteral("KONTRAHENT_NIP"),
                        QStringLiteral("KONTRAHENT_ADRES"), QStringLiteral("KONTRAHENT_NAZWA"), QStringLiteral("ID_Samochodu"),
                        QStringLiteral("Bez_VAT"), QStringLiteral("Zakup_Paliwa"), QStringLiteral("Tax_Free"),
                        QStringLiteral("Data_Uzyskania_Przychodu"), QStringLiteral("KIERUNEK"), QStringLiteral("Wartosc"),
                        QStringLiteral("MP"), QStringLiteral("Data_Platnosci"), QStringLiteral("nie_rozliczaj"),
                        QStringLiteral("wartosc1"), QStringLiteral("typ_vat"), QStringLiteral("trojstronna"),
                        QStringLiteral("Art28Art100"), QStringLiteral("Uslugi"), QStringLiteral("WARIANT_WSTO"),
                        QStringLiteral("TYP_OSS"), QStringLiteral("OpisUslugi"), QStringLiteral("SYM_WALUTY")};
    if (Mode == 1) columns.prepend(QStringLiteral("ID")), columns << QStringLiteral("Pozostalo");
    row.Ustaw(QStringLiteral("ID"), entryId);
    row.Ustaw(QStringLiteral("ID_KONTRAHENTA"), 0);
    row.Ustaw(QStringLiteral("Typ_Kontrahenta"), QStringLiteral("K"));
    row.Ustaw(QStringLiteral("ID_FIRMY"), toBuffer ? -company : company);
    row.Ustaw(QStringLiteral("OPIS_ZDARZENIA"), EOpis->text());
    row.Ustaw(QStringLiteral("ID_REJESTRU_VAT"), registerId);
    row.Ustaw(QStringLiteral("DATA_ZAPISU"), booking);
    row.Ustaw(QStringLiteral("DATA_ODBIORU_FAKTURY"), booking);
    row.Ustaw(QStringLiteral("DATA_NALICZENIA_VAT"), vatDate);
    row.Ustaw(QStringLiteral("DATA_WYSTAWIENIA_FAKTURY"), issued);
    row.Ustaw(QStringLiteral("NR_DOKUMENTU"), ENumerDowodu->text().trimmed());
    // A purchase (column 10) keeps the deduction month when its box is ticked.
    const bool purchase = ledgerCompany && CKolumna->currentIndex() == 1;
    const TDateTime month = CMiesiacOdliczeniaFr->GetDate();
    row.Ustaw(QStringLiteral("MIESIAC_ODLICZENIA_VAT"),
              purchase && CMiesiacOdliczeniaFr->cbOkreslony->isChecked() && !month.IsEmpty() ? QVariant(month.Date())
                                                                                             : QVariant());
    row.Ustaw(QStringLiteral("NR_ZAPISU_KSIEGI"), m_ledgerNumber);
    row.Ustaw(QStringLiteral("NR_ZAPISU_REJESTRU"), m_registerNumber);
    // The rate code of the statement: the only rate its invoices use, "*" for several.
    QStringList nets;
    for (auto it = m_sums.Grosze.cbegin(); it != m_sums.Grosze.cend(); ++it)
        if (!it.key().startsWith(u'V') && it.value() != 0) nets << it.key().mid(1);
    row.Ustaw(QStringLiteral("KOD_STAWKI"), nets.size() == 1 ? nets.first() : QStringLiteral("*"));
    row.Ustaw(QStringLiteral("WARTOSC_NETTO"), zlote(m_sums.Netto));
    row.Ustaw(QStringLiteral("WARTOSC_VAT"), zlote(m_sums.Vat));
    row.Ustaw(QStringLiteral("Przeliczaj"), 1);
    const double ledger = KwotaDoKsiegiEdit->Value();
    row.Ustaw(QStringLiteral("KWOTA_ZAPISU"), ledger);
    row.Ustaw(QStringLiteral("KOREKTA"), RBKorygujacy->isChecked() ? 1 : 0);
    row.Ustaw(QStringLiteral("ODLICZENIE_VAT"), 0);
    row.Ustaw(QStringLiteral("bez_odliczenia_typ"), 0);
    row.Ustaw(QStringLiteral("NETTOBRUTTO"), (BBrutto->isChecked() ? 1 : 0) + (CPobieraj->isChecked() ? 2 : 0));
    row.Ustaw(QStringLiteral("UWAGI"), EUwagi->text());
    row.Ustaw(QStringLiteral("KONTRAHENT_NIP"), QString());
    row.Ustaw(QStringLiteral("KONTRAHENT_ADRES"), QString());
    row.Ustaw(QStringLiteral("KONTRAHENT_NAZWA"), QStringLiteral("Zestawienie faktur sprzedaży"));
    row.Ustaw(QStringLiteral("ID_Samochodu"), 0);
    row.Ustaw(QStringLiteral("Bez_VAT"), 0);
    row.Ustaw(QStringLiteral("Zakup_Paliwa"), 0);
    row.Ustaw(QStringLiteral("Tax_Free"), 0);
    row.Ustaw(QStringLiteral("Data_Uzyskania_Przychodu"), booking);
    row.Ustaw(QStringLiteral("KIERUNEK"), TypVAT->Direction == 2 ? 2 : 1);
    row.Ustaw(QStringLiteral("Wartosc"), zlote(m_sums.Brutto()));
    row.Ustaw(QStringLiteral("Pozostalo"), 0.0);
    row.Ustaw(QStringLiteral("MP"), CMP->isChecked());
    row.Ustaw(QStringLiteral("Data_Platnosci"), issued.addDays(ETermin->value()));
    row.Ustaw(QStringLiteral("nie_rozliczaj"), CNieRozliczaj->isChecked());
    if (ledgerCompany) {
        // The ledger: column 7 or 10 with the amount in the ledger, none when it is 0.
        row.Ustaw(QStringLiteral("KOLUMNA"), purchase ? 10 : 7);
        if (ledger != 0) row.Ustaw(QStringLiteral("wartosc1"), ledger);
    } else {
        // The flat-rate register: the invoices' flat-rate sums, each in the next slot.
        const QList<std::pair<int, qint64>> slots = SlotyRyczaltu(m_sums.Ryczalt);
        for (int slot = 0; slot < slots.size(); ++slot) {
            const QString n = QString::number(slot + 1);
            row.Ustaw(slot == 0 ? QStringLiteral("KOLUMNA") : QStringLiteral("kolumna") + n, slots[slot].first);
            row.Ustaw(QStringLiteral("wartosc") + n, zlote(slots[slot].second));
        }
        for (int slot = 2; slot <= 6; ++slot)
            columns << QStringLiteral("kolumna%1").arg(slot) << QStringLiteral("wartosc%1").arg(slot);
    }
    // The VAT type with its options, triangular transaction included, as the frame shows them.
    UstawTypVAT(row, *TypVAT, QString());
    row.Ustaw(QStringLiteral("SYM_WALUTY"), QStringLiteral("PLN"));
    // Per-rate sums: every rate the invoices use; the others stay NULL.
    for (const QString& column : KolumnyKwotZestawienia()) {
        const QString rate = column.mid(1);
        if (column.startsWith(u'V') || !m_sums.Grosze.contains(column)) continue;
        const qint64 net = m_sums.Grosze.value(column);
        const qint64 vat = m_sums.Grosze.value(QStringLiteral("V") + rate);
        const qint64 netWal = m_sums.GroszeWal.value(column, net);
        const qint64 vatWal = m_sums.GroszeWal.value(QStringLiteral("V") + rate, vat);
        row.UstawKwotyStawki(rate, zlote(net), zlote(vat), zlote(netWal), zlote(vatWal));
        const QString lower = rate.toLower();
        columns << QStringLiteral("n") + lower << QStringLiteral("N") + rate.toUpper() + QStringLiteral("_WAL");
        if (m_sums.Grosze.contains(QStringLiteral("V") + rate))
            columns << QStringLiteral("v") + lower << QStringLiteral("V") + rate.toUpper() + QStringLiteral("_WAL");
    }
    if (Mode == 1) {
        row.WstawKolumny(*connection, columns);
    } else {
        // Rates no invoice uses any more lose their amounts.
        QStringList cleared;
        for (const QString& column : KolumnyKwotZestawienia())
            if (!m_sums.Grosze.contains(column)) cleared << column + QStringLiteral(" = null");
        row.PoprawKolumny(*connection, columns);
        connection->Exec(QStringLiteral("update KP_ZAPIS set ") + cleared.join(QStringLiteral(", ")) +
                             QStringLiteral(" where ID = :id"),
                         {{QStringLiteral("id"), entryId}});
    }
    connection->Exec(QStringLiteral("update KP_ZAPIS set ZEST_SPRZED = 1 where ID = :id"), {{QStringLiteral("id"), entryId}});
    // The invoices, in the same transaction.
    ZapiszFakturyZestawienia(*connection, entryId, company, m_invoices, m_removed);
    // Classifications chosen before the row existed go to it now.
    if (std::exchange(m_linksStaged, false)) dormo::database::MoveNewEntryLinks(*connection, entryId);

    // Settlement: paid when it arises unless it is not subject to settlement.
    const QList<int> settling =
        Mode == 1 ? QList<int>() : dormo::database::SettlingDocumentsOf(*connection, {entryId});
    const bool subject = !CNieRozliczaj->isChecked();
    if (settling.isEmpty() && subject && ETermin->value() == 0) {
        RozliczZapisAuto(TargetCommand, entryId);
    } else if (m_decision == 6) {
        if (settling.size() != 1)
            throw Exception(QStringLiteral("Nie można zaktualizować rozliczenia zestawienia: rozliczają je %1 dokumenty")
                                .arg(settling.size()));
        RozliczZapisAktualizacja(TargetCommand, entryId, settling.first());
    } else if (m_decision == 1) {
        RozliczZapisUsun(TargetCommand, entryId);
    } else if (subject && !settling.isEmpty()) {
        QList<int> ids;
        for (auto rows = connection->Query(QStringLiteral("select ID from KP_ROZRACHUNEK where ID_ZAPISU = :id and "
                                                          "coalesce(MP90, 0) = 0"),
                                           {{QStringLiteral("id"), entryId}});
             rows && !rows->AtEnd(); rows->Next())
            ids << rows->Value(0).toInt();
        for (int id : ids)
            OdswiezRozrachunek(TargetCommand, id);
    }
    AktualizujPozostalo(TargetCommand, entryId);
    Dokumenty->Refresh();
    // The history row and the search base's row go with the save, in its transaction.
    if (DataM)
        RecordDocumentSave(*connection, TFrHistoriaDokumentu::IsHistoryMonitored(HistoryKind), HistoryKind,
                           Mode, entryId, ENumerDowodu->text().trimmed(), company, toBuffer ? -1 : 1,
                           TAktualnaFirma::Nazwa, this);
    if (DataM) DataM->RefreshBrowsers(false, {8, 95, 102});
}

void RegisterSalesStatements()
{
    static QPointer<TFZestawienieSprzedazy> form;
    RegisterEditorClass<TFZestawienieSprzedazy>(QStringLiteral("TFZestawienieSprzedazy"), form);
    RegisterSalesStatementItems();
}

#include "moc_ZestawienieSprzedazy.cpp"

#include "dormo/vatrates/StawkiVATPL.h"

#include <tuple>
#include <utility>
#include <vector>

#include <QComboBox>
#include <QList>
#include <QLocale>

#include "dormo/core/Data.h"
#include "dormo/core/Globals.h"
#include "platform/base/HandleException.h"
#include "platform/db/ADOCommand.h"
#include "platform/db/ADOConnection.h"
#include "platform/db/ADODataSet.h"
#include "platform/db/Field.h"
#include "platform/vcl/Exception.h"

TStawkaVATBazowa::TStawkaVATBazowa(const QString& nazwa, double procent, bool aktywna, bool podstawowa,
                                   bool domyslnaDlaNowejFirmy, bool dlaSprzedazy, bool dlaZakupu,
                                   bool pierwotne, bool korygujace, const QString& kolumna)
    : Nazwa(nazwa), NazwaKrotka(QString(nazwa).remove(u'%').trimmed()), Procent(procent),
      Mnoznik(double(1.0L + (long double)procent * 0.01L)), Aktywna(aktywna), Podstawowa(podstawowa),
      DomyslnaDlaNowejFirmy(domyslnaDlaNowejFirmy), DlaSprzedazy(dlaSprzedazy), DlaZakupu(dlaZakupu),
      Kolumna(kolumna), Pierwotne(pierwotne), Korygujace(korygujace)
{
}

TStawkaVATPL::TStawkaVATPL(signed char indeks, const QString& nazwa, const QString& kolumna, double procent,
                           bool aktywna, bool podstawowa, bool domyslnaDlaNowejFirmy, bool dlaSprzedazy,
                           bool dlaZakupu, bool pierwotne, bool korygujace, bool ustawianaWFirmie)
    : TStawkaVATBazowa(nazwa, procent, aktywna, podstawowa, domyslnaDlaNowejFirmy, dlaSprzedazy, dlaZakupu,
                       pierwotne, korygujace, kolumna),
      Indeks(indeks), UstawianaWFirmie(ustawianaWFirmie)
{
}

namespace {

struct StawkiVATPLRow
{
    signed char indeks;
    const char* nazwa;
    const char* kolumna;
    double procent;
    // Aktywna, Podstawowa, for a new company, sale, purchase, primary, corrective, per company.
    bool flags[8];
};

// The rates in the order of their positions. The numbers are not in that order (16 stands
// between 6 and 7, 14 between 8 and 9), and the column suffixes are the ledger's: the 6 % rate
// keeps its amounts under 5, the 5 % rate under 5n and "OO " under DK.
const StawkiVATPLRow kStawkiVATPLRows[] = {
    {0, "?", "", 0, {0, 0, 0, 0, 0, 1, 1, 0}},       {1, "*", "", 0, {0, 0, 0, 0, 0, 1, 1, 0}},
    {2, "23 %", "23", 23, {1, 1, 1, 1, 1, 1, 1, 1}}, {3, "22 %", "22", 22, {1, 1, 1, 1, 1, 1, 1, 1}},
    {4, "12 %", "12", 12, {1, 0, 0, 1, 1, 0, 0, 1}}, {5, "8  %", "8", 8, {1, 0, 1, 1, 1, 1, 1, 1}},
    {6, "7  %", "7", 7, {1, 0, 1, 1, 1, 1, 1, 1}},   {16, "6.5%", "65", 6.5, {1, 0, 0, 1, 1, 1, 1, 1}},
    {7, "6  %", "5", 6, {1, 0, 1, 0, 1, 1, 1, 1}},   {8, "5  %", "5n", 5, {1, 0, 1, 1, 1, 1, 1, 1}},
    {14, "4  %", "4", 4, {1, 0, 1, 1, 1, 1, 1, 1}},  {9, "3  %", "3", 3, {1, 0, 1, 1, 1, 1, 1, 1}},
    {10, "0  %", "0", 0, {1, 0, 0, 1, 1, 1, 1, 0}},  {11, "0E ", "0E", 0, {0, 0, 0, 1, 1, 1, 0, 0}},
    {12, "ZW ", "ZW", 0, {1, 0, 0, 1, 1, 1, 1, 0}},  {13, "NP ", "NP", 0, {1, 0, 0, 1, 1, 1, 1, 0}},
    {15, "OO ", "DK", 0, {1, 0, 0, 1, 0, 1, 1, 0}},  {17, "?", "", 0, {0, 0, 0, 0, 0, 1, 1, 0}},
};

// The days the law allows a rate on (null: no limit on that side); rates not listed have no dates.
// Sources: the act of 26 November 2010 o zmianie niektórych ustaw związanych z realizacją ustawy
// budżetowej (Dz. U. Nr 238, poz. 1578), in force from 1 January 2011: the rates 22 % and 3 % (and
// 7 % as the reduced rate) gave way to 23 % and 8 % (art. 146a pkt 1 and 2 of the VAT act) and to
// 5 % (art. 41 ust. 2a); the farmers' flat-rate refund went from 6 % to 7 % (art. 146a pkt 3) and
// the taxi lump sum of art. 114 ust. 1 from 3 % to 4 % (art. 146a pkt 4). Art. 146a as in force up
// to 31 December 2022 (consolidated text Dz. U. 2022 poz. 931) still sets the refund at 7 % and
// the lump sum at 4 % "w okresie od dnia 1 stycznia 2011 r. do dnia 31 grudnia 2018 r., z
// zastrzeżeniem art. 146f", and no act that ended either was found: both stay without an end.
// Since 2011 the 7 % is only that refund, on purchases from flat-rate farmers: a sale takes it up
// to the end of 2010.
// The 6,5 % of art. 115 ust. 2 is the refund the act itself names, displaced by that temporary 7 %
// from the day it came in; no day on which it applied is known, so its period is empty (it starts
// after it ends) and an entry keeps it only when it was saved with it.
struct StawkaVATPLOkres
{
    signed char indeks;
    const char* od;
    const char* doDnia;
    const char* doSprzedazy = nullptr;
};
const StawkaVATPLOkres kStawkiVATPLOkresy[] = {
    {2, "2011-01-01", nullptr},              // 23 %
    {3, nullptr, "2010-12-31"},              // 22 %
    {5, "2011-01-01", nullptr},              // 8 %
    {6, nullptr, nullptr, "2010-12-31"},     // 7 %: on sales to 2010, as the refund since
    {7, nullptr, "2010-12-31"},              // 6 %: the farmers' refund
    {8, "2011-01-01", nullptr},              // 5 %
    {14, "2011-01-01", nullptr},             // 4 %: the taxi lump sum
    {16, "2011-01-01", "2010-12-31"},        // 6.5 %: displaced by the temporary 7 % (see above)
    {9, nullptr, "2010-12-31"},              // 3 %
};

// The net columns that decide an entry row's rate, in the order they are asked.
const std::pair<const char*, int> kStawkiVATPLColumns[] = {
    {"N23", 2}, {"N22", 3}, {"N12", 4}, {"N8", 5},   {"N7", 6},   {"N65", 16}, {"N5", 7},   {"N5n", 8},
    {"N4", 14}, {"N3", 9},  {"N0", 10}, {"N0E", 11}, {"NZW", 12}, {"NNP", 13}, {"NDK", 15},
};

TStawkiVATPL& stawkiVATPLInstance()
{
    static TStawkiVATPL table;
    return table;
}

} // namespace

TStawkiVATPL& StawkiVATPL = stawkiVATPLInstance();

namespace {

// Gives every rate of the table the availability it is built with.
void przywrocDostepnosc(TStawkiVATPL& table)
{
    int position = 0;
    for (const StawkiVATPLRow& r : kStawkiVATPLRows) {
        if (TStawkaVATPL* rate = table.Stawka(position++)) {
            rate->Pierwotne = r.flags[5];
            rate->Korygujace = r.flags[6];
        }
    }
}

// A program state reset starts the table from its own availability.
[[maybe_unused]] const bool g_ratesAvailabilityResetRegistered =
    (RegisterStateReset([] { przywrocDostepnosc(StawkiVATPL); }), true);

} // namespace

TStawkiVATPL::TStawkiVATPL()
{
    for (const StawkiVATPLRow& r : kStawkiVATPLRows) {
        const bool* f = r.flags;
        Dodaj(std::make_unique<TStawkaVATPL>(r.indeks, QString::fromLatin1(r.nazwa),
                                             QString::fromLatin1(r.kolumna), r.procent, f[0], f[1], f[2],
                                             f[3], f[4], f[5], f[6], f[7]));
    }
    for (const StawkaVATPLOkres& o : kStawkiVATPLOkresy) {
        TStawkaVATPL* rate = ZnajdzPoIndeksie(o.indeks);
        if (!rate) continue;
        if (o.od) rate->DataOd = QDate::fromString(QString::fromLatin1(o.od), Qt::ISODate);
        if (o.doDnia) rate->DataDo = QDate::fromString(QString::fromLatin1(o.doDnia), Qt::ISODate);
        if (o.doSprzedazy) rate->DataDoSprzedazy = QDate::fromString(QString::fromLatin1(o.doSprzedazy), Qt::ISODate);
    }
    Wczytane = true;
}

TStawkaVATPL* TStawkiVATPL::ZnajdzPoIndeksie(int indeks) const
{
    for (int i = 0; i < Count(); ++i) {
        TStawkaVATPL* rate = Stawka(i);
        if (rate && *rate == indeks) return rate;
    }
    return nullptr;
}

TStawkaVATPL* TStawkiVATPL::ZnajdzPoNazwie(const QString& nazwa) const
{
    const QString wanted = NormalizujNazweStawki(nazwa);
    if (wanted.isEmpty()) return nullptr;
    for (int i = 0; i < Count(); ++i) {
        TStawkaVATPL* rate = Stawka(i);
        if (!rate) continue;
        const QString name = NormalizujNazweStawki(rate->Nazwa);
        if (!name.isEmpty() && name == wanted) return rate;
    }
    return nullptr;
}

TStawkaVATPL* TStawkiVATPL::StawkaZKolumn(TADODataSet& row) const
{
    int indeks = 2;
    for (const auto& [column, rate] : kStawkiVATPLColumns) {
        if (!row.FieldByName(QString::fromLatin1(column))->IsNull()) {
            indeks = rate;
            break;
        }
    }
    return ZnajdzPoIndeksie(indeks);
}

void TStawkiVATPL::WypelnijListe(QComboBox* combo, int kierunek, bool korekta, const QDate& data) const
{
    const QString shown = combo->currentText();
    struct Updates
    {
        QComboBox* combo;
        ~Updates() { combo->setUpdatesEnabled(true); }
    } updates{combo};
    combo->setUpdatesEnabled(false);
    QList<const TStawkaVATPL*> listed;
    for (int i = 0; i < Count(); ++i) {
        const TStawkaVATPL* rate = Stawka(i);
        if (!rate) continue;
        const bool direction = kierunek == Wszystkie || (kierunek == Zakup && rate->DlaZakupu) ||
                               (kierunek == Sprzedaz && rate->DlaSprzedazy);
        const bool kind = korekta ? rate->Korygujace : rate->Pierwotne;
        const bool inForce =
            rate->ObowiazujeW(data, kierunek == Sprzedaz) || (!shown.isEmpty() && shown == rate->NazwaWidoczna());
        if (direction && kind && inForce) listed << rate;
    }
    const auto itemText = [](const TStawkaVATPL* rate) {
        return rate->Nazwa.isEmpty() ? QStringLiteral("?") : rate->NazwaWidoczna();
    };
    // A quiet list that already holds these rates is only chosen in again: the forms filter their
    // lines several times while one entry is loaded, mostly for the same side.
    bool same = combo->signalsBlocked() && combo->count() == listed.size();
    for (qsizetype i = 0; same && i < listed.size(); ++i)
        same = combo->itemData(int(i)).toInt() == int(listed[i]->Indeks) && combo->itemText(int(i)) == itemText(listed[i]);
    int restore = -1;
    if (same) {
        for (qsizetype i = 0; i < listed.size(); ++i)
            if (!shown.isEmpty() && shown == listed[i]->NazwaWidoczna()) restore = int(i);
    } else {
        combo->clear();
        for (const TStawkaVATPL* rate : std::as_const(listed)) {
            combo->addItem(itemText(rate), int(rate->Indeks));
            if (!shown.isEmpty() && shown == rate->NazwaWidoczna()) restore = combo->count() - 1;
        }
    }
    combo->setCurrentIndex(restore);
    Q_EMIT combo->activated(combo->currentIndex());
}

void TStawkiVATPL::WybierzPoNazwie(QComboBox* combo, const QString& nazwa)
{
    const QString wanted = NormalizujNazweStawki(nazwa);
    int found = -1;
    if (!wanted.isEmpty()) {
        for (int i = 0; i < combo->count(); ++i) {
            const QString item = NormalizujNazweStawki(combo->itemText(i));
            if (!item.isEmpty() && item == wanted) {
                found = i;
                break;
            }
        }
    }
    if (combo->currentIndex() != found) {
        const QSignalBlocker quiet(combo);
        combo->setCurrentIndex(found);
    }
}

void TStawkiVATPL::WczytajAktywnosc(int idFirmy, TADOConnection* connection)
{
    TADOConnection& db = connection ? *connection : *DataM->EC->Connection();
    // The company's rows are read whole first: a failing read changes nothing.
    std::vector<std::tuple<int, bool, bool>> rows;
    try {
        for (auto q = db.Query(QStringLiteral("select IDStawki, Pierwotne, Korygujace from KP_STAWKI_VAT_AKTYWNOSC "
                                              "where IDFIRMY = :firma"),
                               {{QStringLiteral("firma"), idFirmy}});
             q && !q->AtEnd(); q->Next())
            rows.emplace_back(q->Value(0).toInt(), q->Value(1).toInt() != 0, q->Value(2).toInt() != 0);
    } catch (const Exception& e) {
        THandleException::SaveToEventLog(e, QStringLiteral("Stawki VAT firmy"));
        return;
    }
    // A rate without a row of this company has the table's own availability, not the one the
    // company read before left behind.
    przywrocDostepnosc(*this);
    for (const auto& [indeks, pierwotne, korygujace] : rows) {
        TStawkaVATPL* rate = ZnajdzPoIndeksie(indeks);
        if (!rate) continue;
        rate->Pierwotne = !rate->Aktywna || pierwotne;
        rate->Korygujace = !rate->Aktywna || korygujace;
    }
}

bool CzyTaSamaStawka(const TStawkaVATBazowa& a, const TStawkaVATBazowa& b)
{
    return NormalizujNazweStawki(a.Nazwa) == NormalizujNazweStawki(b.Nazwa) && a.Procent == b.Procent;
}

QString NormalizujNazweStawki(const QString& nazwa)
{
    QString text = QLocale(QLocale::Polish).toUpper(nazwa.trimmed());
    text.remove(u'%');
    text.remove(u' ');
    return text;
}

void KP_UzupelnijStawkiVAT(TADOConnection& connection, int idFirmy)
{
    for (int i = 0; i < StawkiVATPL.Count(); ++i) {
        const TStawkaVATPL* rate = StawkiVATPL.Stawka(i);
        if (!rate || !rate->UstawianaWFirmie) continue;
        const int available = rate->DomyslnaDlaNowejFirmy ? 1 : 0;
        connection.Exec(
            QStringLiteral("insert into KP_STAWKI_VAT_AKTYWNOSC (IDFirmy, IDStawki, Pierwotne, Korygujace) "
                           "select :firma, :stawka, :dostepna, :dostepna where not exists (select 1 from "
                           "KP_STAWKI_VAT_AKTYWNOSC where IDFirmy = :firma and IDStawki = :stawka)"),
            {{QStringLiteral("firma"), idFirmy},
             {QStringLiteral("stawka"), int(rate->Indeks)},
             {QStringLiteral("dostepna"), available}});
    }
}

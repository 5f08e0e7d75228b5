#pragma once
// The Polish VAT rates: one program-wide table built in code, which answers which rate has a
// number or a name, which rate an entry row carries, which rates a list offers for a sale or a
// purchase and for a primary or a corrective document, and which rates the current company has
// switched off (the only thing that changes after start-up).

#include <memory>
#include <vector>

#include <QDate>
#include <QString>

class QComboBox;
class TADOConnection;
class TADODataSet;

class TStawkaVATBazowa
{
public:
    TStawkaVATBazowa(const QString& nazwa, double procent, bool aktywna, bool podstawowa,
                     bool domyslnaDlaNowejFirmy, bool dlaSprzedazy, bool dlaZakupu, bool pierwotne,
                     bool korygujace, const QString& kolumna);
    virtual ~TStawkaVATBazowa() = default;

    QString Nazwa;
    // The name as lists, labels and messages show it: the blanks that align the names in the
    // table ("8  %", "ZW ") are not shown.
    QString NazwaWidoczna() const { return Nazwa.simplified(); }
    // The name without percent signs, trimmed (23, 8, 6.5, 0E).
    QString NazwaKrotka;
    double Procent = 0;
    // 1 + Procent / 100.
    double Mnoznik = 1;
    bool Aktywna = false;
    bool Podstawowa = false;
    bool DomyslnaDlaNowejFirmy = false;
    bool DlaSprzedazy = false;
    bool DlaZakupu = false;
    // Suffix of the rate's amount columns (N23, V23, N23_WAL, V23_WAL); empty for placeholders.
    QString Kolumna;
    // Whether the rate may be used on primary / corrective documents in the current company.
    bool Pierwotne = false;
    bool Korygujace = false;
    // The days the law allows the rate on (an invalid date: no limit on that side; a start after
    // the end: no day), and the last day of a sale at the rate where sales ended before that.
    QDate DataOd;
    QDate DataDo;
    QDate DataDoSprzedazy;
    // Whether the rate is in force on the day, on a sale when asked; an invalid day asks nothing
    // of the dates.
    bool ObowiazujeW(const QDate& dzien, bool sprzedaz = false) const
    {
        if (!dzien.isValid()) return true;
        const QDate koniec = sprzedaz && DataDoSprzedazy.isValid() ? DataDoSprzedazy : DataDo;
        return (!DataOd.isValid() || dzien >= DataOd) && (!koniec.isValid() || dzien <= koniec);
    }
};

class TStawkaVATPL : public TStawkaVATBazowa
{
public:
    TStawkaVATPL(signed char indeks, const QString& nazwa, const QString& kolumna, double procent,
                 bool aktywna, bool podstawowa, bool domyslnaDlaNowejFirmy, bool dlaSprzedazy, bool dlaZakupu,
                 bool pierwotne, bool korygujace, bool ustawianaWFirmie);

    // The rate's number: the value stored as IDStawki (2 is 23 %).
    signed char Indeks = 0;
    // Listed on the company's page of VAT-rate settings.
    bool UstawianaWFirmie = false;

    bool operator==(int indeks) const { return Indeks == indeks; }
    bool operator!=(int indeks) const { return Indeks != indeks; }
};

// An ordered list of rates (positions may be emptied by Wyczysc; lookups skip them).
template <class Rate> class TStawkiVATBazowa
{
public:
    virtual ~TStawkiVATBazowa() { Wyczysc(); }
    // Frees every rate; the positions stay, empty.
    virtual void Wyczysc()
    {
        for (auto& rate : m_rates)
            rate.reset();
        Wczytane = false;
    }
    int Count() const { return int(m_rates.size()); }
    // Null outside the list or at an emptied position.
    Rate* Stawka(int position) const
    {
        return position >= 0 && position < Count() ? m_rates[std::size_t(position)].get() : nullptr;
    }
    bool Wczytane = false;

protected:
    void Dodaj(std::unique_ptr<Rate> rate) { m_rates.push_back(std::move(rate)); }
    // Drops the positions themselves, for a table that is read again from the start.
    void UsunPozycje() { m_rates.clear(); }

private:
    std::vector<std::unique_ptr<Rate>> m_rates;
};

class TStawkiVATPL : public TStawkiVATBazowa<TStawkaVATPL>
{
public:
    // Directions of WypelnijListe.
    static constexpr int Sprzedaz = 1;
    static constexpr int Zakup = 2;
    static constexpr int Wszystkie = 255;

    TStawkiVATPL();

    TStawkaVATPL* ZnajdzPoIndeksie(int indeks) const;
    // The first rate whose normalised name equals the normalised text; null for an empty one.
    TStawkaVATPL* ZnajdzPoNazwie(const QString& nazwa) const;
    // The rate of an entry row, judged by the first per-rate net column that is not null (23 %
    // when all are). Raises the dataset's field-not-found error for a row without those columns.
    TStawkaVATPL* StawkaZKolumn(TADODataSet& row) const;
    // Fills the combo with the rates offered for the direction (1 sale, 2 purchase, 255 all) and
    // the kind of document, in force on the date (any date when it is invalid); the item shown
    // before stays selected when it is offered again, and stays offered whatever its dates, so an
    // entry keeps the rate it was saved with.
    void WypelnijListe(QComboBox* combo, int kierunek, bool korekta, const QDate& data) const;
    // Selects the item whose normalised text equals the normalised name (none when nothing does).
    static void WybierzPoNazwie(QComboBox* combo, const QString& nazwa);
    // Loads the company's availability of rates from its settings rows, read on the connection
    // (the data module's when null). A failing read is logged and changes nothing.
    void WczytajAktywnosc(int idFirmy, TADOConnection* connection = nullptr);
};

// Whether two rates are the same: equal normalised names and equal percent.
bool CzyTaSamaStawka(const TStawkaVATBazowa& a, const TStawkaVATBazowa& b);
// The text trimmed, upper-cased, without percent signs and spaces ("23 %" -> "23", "zw" -> "ZW").
QString NormalizujNazweStawki(const QString& nazwa);

// The program-wide table.
extern TStawkiVATPL& StawkiVATPL;

// Gives the company a settings row for every rate offered for per-company choice that it has no
// row of yet, with the rate's default availability for a new company. On the caller's
// connection, bound; a failure raises.
void KP_UzupelnijStawkiVAT(TADOConnection& connection, int idFirmy);

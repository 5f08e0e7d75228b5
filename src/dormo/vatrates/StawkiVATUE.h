#pragma once
// The VAT rates of the EU member states, for sales taxed in the country of consumption (OSS,
// IOSS): a program-wide copy of STAWKA_VAT_UE, reloaded only when the table or the countries
// changed since the last load, with the lists of countries and rates the chooser offers.

#include <vector>

#include <QString>

#include "dormo/vatrates/StawkiVATPL.h"
#include "platform/vcl/DateTime.h"

class QComboBox;
struct TKraj;

class TStawkaVATUE : public TStawkaVATBazowa
{
public:
    TStawkaVATUE(int id, TKraj* kraj, const QString& nazwaStawki, double stawka, bool aktywny, const QString& kodVAT);

    int Id = 0;
    // "DE 19%"; "??" in place of the symbol for a rate without a country.
    QString Opis;
    QString KodVAT;
    // The country in the country cache; null when the cache has no such symbol. Not owned.
    TKraj* KrajStawki = nullptr;
    QString NazwaStawki;
};

// A rate as shown: up to 15 significant digits, no trailing zeros, the decimal comma and a percent
// sign (21 -> "21%", 5.5 -> "5,5%"), whatever the process locale.
QString TekstStawkiUE(double stawka);

class TStawkiVATUE : public TStawkiVATBazowa<TStawkaVATUE>
{
public:
    // Brings the copy up to date: a forced call, an unloaded copy or a change stamp of
    // STAWKA_VAT_UE or KRAJE other than the one of the last load reads the table again (after the
    // country cache). A failed read raises and leaves the copy unloaded, so the next call reads
    // again.
    void Wczytaj(bool force);
    void Wyczysc() override;
    // The first rate with the id; null when none.
    TStawkaVATUE* ZnajdzPoID(int id) const;
    // Fills the combo with the countries that have rates ("DE Niemcy"), keeping the country that
    // was selected selected.
    void WypelnijKraje(QComboBox* combo) const;
    // Fills the combo with the rates of the country (all rates for null; a rate without a country
    // belongs to every country), keeping the rate whose name was shown selected.
    void WypelnijStawki(QComboBox* combo, const TKraj* kraj) const;
    // The same rate (CzyTaSamaStawka) of the same country, or one of them has no country.
    static bool CzyTaSamaStawkaUE(const TStawkaVATUE* a, const TStawkaVATUE* b);

    const std::vector<TKraj*>& ListaKrajow() const { return m_kraje; }
    TDateTime ZnacznikStawek;
    TDateTime ZnacznikKrajow;
    // Reads of STAWKA_VAT_UE since the program started: what the reload rule saved.
    int Odczyty = 0;

private:
    std::vector<TKraj*> m_kraje;
};

extern TStawkiVATUE& StawkiVATUE;

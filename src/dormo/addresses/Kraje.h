#pragma once
// The program-wide country cache: one TKraj per row of KRAJE, reloaded only when the table's
// change stamp moved since the last load, so combo boxes and look-ups need no query.

#include <memory>
#include <vector>

#include <QString>

#include "platform/vcl/DateTime.h"

class QComboBox;

struct TKraj
{
    TKraj(const QString& symbol, const QString& name, bool eu) : SymKraju(symbol), Nazwa(name), KrajUE(eu) {}
    QString SymKraju;
    QString Nazwa;
    bool KrajUE = false;
};

class TKraje
{
public:
    // Brings the cache up to date: a forced call, an unloaded cache, a zero stamp or a stamp
    // other than the one of the last load reads KRAJE again.
    void Wczytaj(bool force);
    // The cached country with exactly this symbol (case-sensitive); null for an empty symbol.
    TKraj* ZnajdzKraj(const QString& symbol) const;
    TKraj* PobierzKraj(int index) const;
    int Count() const { return int(m_lista.size()); }
    void Wyczysc();
    // Refills the box ("PL Polska", "?" for an empty symbol), keeping the entry whose symbol is
    // the box's current text selected.
    void WypelnijListe(QComboBox* box) const;
    // Selects the item of the symbol (none for an empty or unknown symbol).
    static void WybierzWLiscie(QComboBox* box, const QString& symbol);

    bool Zaladowany = false;
    TDateTime DataWczytania;
    // Loads of KRAJE since the program started: what the reload rule saved.
    int Odczyty = 0;

private:
    std::vector<std::unique_ptr<TKraj>> m_lista;
};

extern TKraje Kraje;

bool RowneSymboleKraju(const TKraj* a, const TKraj* b);
bool RozneSymboleKraju(const TKraj* a, const TKraj* b);

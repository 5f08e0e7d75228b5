#include "dormo/vatrates/StawkiVATUE.h"

#include <algorithm>
#include <memory>

#include <QComboBox>
#include <QSignalBlocker>
#include <QVariant>

#include "dormo/addresses/Kraje.h"
#include "dormo/core/Data.h"
#include "dormo/core/Globals.h"
#include "dormo/core/FieldLookups.h"
#include "platform/db/ADOConnection.h"

namespace {

// A rate without a country comes first on every engine.
const QString kSelectRates = QStringLiteral(
    "select ID_VATUE, SYM_KRAJU, KOD_VAT, NAZWA, STAWKA, AKTYWNY from STAWKA_VAT_UE order by SYM_KRAJU nulls first, STAWKA desc");

// The combo's select handler, as a user's choice would run it: the combo's own signal.
void runSelectHandler(QComboBox* combo)
{
    Q_EMIT combo->activated(combo->currentIndex());
}

TKraj* countryOf(const QComboBox* combo, int index)
{
    return index < 0 ? nullptr : static_cast<TKraj*>(combo->itemData(index).value<void*>());
}

} // namespace

TStawkaVATUE::TStawkaVATUE(int id, TKraj* kraj, const QString& nazwaStawki, double stawka, bool aktywny,
                           const QString& kodVAT)
    : TStawkaVATBazowa(TekstStawkiUE(stawka), stawka, aktywny,
                       nazwaStawki.contains(QStringLiteral("podstawowa"), Qt::CaseInsensitive), true, true, true,
                       aktywny, true, QStringLiteral("ID_STAWKI_VAT_UE")),
      Id(id), KodVAT(kodVAT), KrajStawki(kraj), NazwaStawki(nazwaStawki)
{
    Opis = (kraj ? kraj->SymKraju : QStringLiteral("??")) + u' ' + Nazwa;
}

QString TekstStawkiUE(double stawka)
{
    return QString::number(stawka, 'g', 15).replace(u'.', u',') + u'%';
}

TStawkiVATUE& StawkiVATUE = *new TStawkiVATUE;

namespace {
// A fresh program has read no rates yet.
void resetEuRates()
{
    StawkiVATUE.Wyczysc();
    StawkiVATUE.ZnacznikStawek = {};
    StawkiVATUE.ZnacznikKrajow = {};
}
[[maybe_unused]] const bool g_euRatesResetRegistered = (RegisterStateReset(&resetEuRates), true);
} // namespace

void TStawkiVATUE::Wyczysc()
{
    m_kraje.clear();
    TStawkiVATBazowa::Wyczysc();
    UsunPozycje();
}

void TStawkiVATUE::Wczytaj(bool force)
{
    const TDateTime stampRates = GetTableLastUpdate(QStringLiteral("STAWKA_VAT_UE"));
    const TDateTime stampCountries = GetTableLastUpdate(QStringLiteral("KRAJE"));
    if (!force && Wczytane && !ZnacznikStawek.IsEmpty() && ZnacznikStawek == stampRates &&
        !ZnacznikKrajow.IsEmpty() && ZnacznikKrajow == stampCountries)
        return;
    Wyczysc();
    Kraje.Wczytaj(false);
    ++Odczyty;
    // A failed read raises to the caller (the context switch shows it): the copy stays unloaded
    // rather than silently offering no country.
    auto rows = DataM->EC->Connection()->Query(kSelectRates);
    for (; !rows->AtEnd(); rows->Next()) {
        TKraj* kraj = Kraje.ZnajdzKraj(rows->Value(1).toString());
        if (kraj && std::find(m_kraje.begin(), m_kraje.end(), kraj) == m_kraje.end())
            m_kraje.push_back(kraj);
        Dodaj(std::make_unique<TStawkaVATUE>(rows->Value(0).toInt(), kraj, rows->Value(3).toString(),
                                             rows->Value(4).toDouble(), rows->Value(5).toInt() != 0,
                                             rows->Value(2).toString()));
    }
    ZnacznikStawek = stampRates;
    ZnacznikKrajow = stampCountries;
    Wczytane = true;
}

TStawkaVATUE* TStawkiVATUE::ZnajdzPoID(int id) const
{
    for (int i = 0; i < Count(); ++i)
        if (TStawkaVATUE* rate = Stawka(i); rate && rate->Id == id) return rate;
    return nullptr;
}

void TStawkiVATUE::WypelnijKraje(QComboBox* combo) const
{
    // The selection is remembered by its country's symbol: the shown text ("DE Niemcy") is never
    // a bare symbol, so comparing texts would lose it on every refill.
    const TKraj* selected = countryOf(combo, combo->currentIndex());
    const QString symbol = selected ? selected->SymKraju : QString();
    int restore = -1;
    {
        const QSignalBlocker quiet(combo);
        combo->clear();
        for (TKraj* kraj : m_kraje) {
            combo->addItem(kraj->SymKraju.isEmpty() ? QStringLiteral("?") : kraj->SymKraju + u' ' + kraj->Nazwa,
                           QVariant::fromValue(static_cast<void*>(kraj)));
            if (!symbol.isEmpty() && symbol == kraj->SymKraju) restore = combo->count() - 1;
        }
        combo->setCurrentIndex(restore);
    }
    runSelectHandler(combo);
}

void TStawkiVATUE::WypelnijStawki(QComboBox* combo, const TKraj* kraj) const
{
    const QString shown = combo->currentText();
    int restore = -1;
    {
        const QSignalBlocker quiet(combo);
        combo->clear();
        for (int i = 0; i < Count(); ++i) {
            TStawkaVATUE* rate = Stawka(i);
            if (!rate) continue;
            if (kraj && rate->KrajStawki && rate->KrajStawki->SymKraju != kraj->SymKraju) continue;
            combo->addItem(rate->Nazwa.isEmpty() ? QStringLiteral("?") : rate->Nazwa,
                           QVariant::fromValue(static_cast<void*>(rate)));
            if (restore < 0 && !shown.isEmpty() && shown == rate->Nazwa) restore = combo->count() - 1;
        }
        combo->setCurrentIndex(restore);
    }
    runSelectHandler(combo);
}

bool TStawkiVATUE::CzyTaSamaStawkaUE(const TStawkaVATUE* a, const TStawkaVATUE* b)
{
    if (!a || !b || !CzyTaSamaStawka(*a, *b)) return false;
    return !a->KrajStawki || !b->KrajStawki || a->KrajStawki->SymKraju == b->KrajStawki->SymKraju;
}

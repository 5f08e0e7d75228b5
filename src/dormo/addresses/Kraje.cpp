#include "dormo/addresses/Kraje.h"

#include <QComboBox>
#include <QVariant>

#include "dormo/core/FieldLookups.h"
#include "dormo/core/Tex.h"
#include "platform/db/Field.h"

TKraje Kraje;

namespace {

// Moves on whenever a list of countries is cleared or read again, so that a combo box filled
// from it knows whether it still holds that list.
quint64 listGeneration = 0;
const char* const kFilledFrom = "dormoCountriesFilledFrom";

} // namespace

void TKraje::Wczytaj(bool force)
{
    const TDateTime stamp = GetTableLastUpdate(QStringLiteral("KRAJE"));
    if (!force && Zaladowany && !DataWczytania.IsEmpty() && DataWczytania == stamp)
        return;
    Wyczysc();
    ++Odczyty;
    Tex rows(QStringLiteral("Select SYM_KRAJU, NAZWA, KRAJUE From KRAJE With(NoLock) Order By SYM_KRAJU"));
    for (; !rows.Eof(); rows.Next())
        m_lista.push_back(std::make_unique<TKraj>(rows[0]->AsString(), rows[1]->AsString(), rows[2]->AsInteger() != 0));
    DataWczytania = stamp;
    Zaladowany = true;
}

TKraj* TKraje::ZnajdzKraj(const QString& symbol) const
{
    if (symbol.isEmpty())
        return nullptr;
    for (const auto& kraj : m_lista)
        if (kraj->SymKraju == symbol)
            return kraj.get();
    return nullptr;
}

TKraj* TKraje::PobierzKraj(int index) const
{
    return index >= 0 && index < Count() ? m_lista[std::size_t(index)].get() : nullptr;
}

void TKraje::Wyczysc()
{
    m_lista.clear();
    Zaladowany = false;
    ++listGeneration;
}

void TKraje::WypelnijListe(QComboBox* box) const
{
    const QString current = box->currentText();
    int selected = -1;
    const QString filledFrom = QString::number(quintptr(this)) + u':' + QString::number(listGeneration);
    box->blockSignals(true);
    if (box->property(kFilledFrom).toString() == filledFrom && box->count() == Count()) {
        // The box holds this list already (a form used again): only the choice is set anew.
        box->setCurrentIndex(-1);
        for (int i = 0; i < Count(); ++i)
            if (!current.isEmpty() && current == m_lista[std::size_t(i)]->SymKraju)
                selected = i;
    } else {
        box->clear();
        for (const auto& kraj : m_lista) {
            box->addItem(kraj->SymKraju.isEmpty() ? QStringLiteral("?") : kraj->SymKraju + u' ' + kraj->Nazwa,
                         QVariant::fromValue(static_cast<void*>(kraj.get())));
            if (!current.isEmpty() && current == kraj->SymKraju)
                selected = box->count() - 1;
        }
        box->setProperty(kFilledFrom, filledFrom);
    }
    box->blockSignals(false);
    box->setCurrentIndex(selected);
}

void TKraje::WybierzWLiscie(QComboBox* box, const QString& symbol)
{
    int found = -1;
    if (!symbol.isEmpty())
        for (int i = 0; i < box->count(); ++i) {
            const auto* kraj = static_cast<const TKraj*>(box->itemData(i).value<void*>());
            if (kraj && kraj->SymKraju == symbol) {
                found = i;
                break;
            }
        }
    if (box->currentIndex() != found)
        box->setCurrentIndex(found);
}

bool RowneSymboleKraju(const TKraj* a, const TKraj* b)
{
    return a && b && a->SymKraju == b->SymKraju;
}

bool RozneSymboleKraju(const TKraj* a, const TKraj* b)
{
    return !RowneSymboleKraju(a, b);
}

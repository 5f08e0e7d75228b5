#pragma once
// Financial documents, cash and settlements: the settle operations, the entry forms' payment and
// settlement frames and the editors of an entry's payment terms.

#include <QPointer>

class TFZapisTerminPlatnosci;
class TFZapisTerminPlatnosciOpis;

extern QPointer<TFZapisTerminPlatnosci> FZapisTerminPlatnosci;
extern QPointer<TFZapisTerminPlatnosciOpis> FZapisTerminPlatnosciOpis;

// Registers the editors of kinds 188 and 189.
void RegisterFinance();

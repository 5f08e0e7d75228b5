#pragma once
// The register's changes of the filing state of marked declarations (the target gateway, the
// removal of the electronic version, the return to "ready for signing", the steps of paper
// declarations) and the report that closes a sending or receipt batch. The register checks the
// user's rights before it calls them; these ask, change and tell.

#include <QList>
#include <QString>
#include <QStringList>

class TWFDBGrid;

// The report of a batch in the results window: how many of the declarations ended in which
// state, by gateway and code; odbior chooses the receipt report, otherwise the sending one.
void PokazRaportEDeklaracji(bool odbior, const QStringList& ids);

// The target gateway ("T" the test one, "P" the Ministry of Finance's) of the marked declarations
// still ready for signing, signed or to be sent again.
void ZmienSerwerDocelowy(TWFDBGrid* grid, const QString& litera);
// Takes the marked declarations out of electronic filing, their electronic version with it.
void UsunWersjeElektroniczna(TWFDBGrid* grid);
// Returns the marked e-declarations to "ready for signing": receipt reference, sending date and
// signed version cleared, the receipt's fields kept.
void UsunUPO(TWFDBGrid* grid);
// Moves the marked paper declarations whose code is among the current ones to the new code.
void ZmienStatusDeklaracjiTradycyjnej(TWFDBGrid* grid, const QList<int>& biezace, int nowy);

// The register's paper-declaration commands: the codes each moves from and the code it moves to.
struct TZmianaStatusuTradycyjnego
{
    const char* Pozycja; // the menu item's name
    QList<int> Biezace;
    int Nowy;
};
extern const QList<TZmianaStatusuTradycyjnego> ZmianyStatusowTradycyjnych;

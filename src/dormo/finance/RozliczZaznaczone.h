#pragma once
// Settling the entries marked in a list with one new financial document: the checks of the
// selection, the amount dialog "Rozliczanie dokumentów" / "Kompensacja dokumentów" and the
// transfer request that makes the document form open settled against the entries.
//
// The marked ids travel in a table of the caller's session (never pasted into the SQL), so every
// check is one bound statement however many rows are marked.

#include <functional>

#include <QList>
#include <QString>

#include "dormo/framework/Formatka.h"

class QLabel;
class TADOCommand;
class TADOConnection;
class TPBNumEdit;
class TWFADODataSet;
class TWFDBGrid;

namespace Dormos {

// State of one settling call; reset at its start and cleared on every way out.
struct TRozliczanieZaznaczonych
{
    static inline bool TrybKompensaty = false;
    static inline double KwotaRozliczana = 0;
    static inline QString WalutaRozliczenia;
    // Set by the single-entry settlement form when its save settled the entry at once.
    static inline bool RozliczonoJednorazowo = false;
    static void Reset();
};

// The session table holding the entries being settled (created on first use).
QString TabelaZaznaczonych(TADOConnection& connection);
// Replaces the table's content with the ids, bound, in batches.
void WypelnijZaznaczone(TADOConnection& connection, const QList<int>& ids);
// The condition on alias that keeps the listed entries with something left to settle.
QString WarunekZaznaczonych(const QString& alias);

// The figures the checks decide on, over the listed entries with something left.
struct TPodsumowanieZaznaczonych
{
    int Kontrahenci = 0;      // distinct contractors
    int ZKontrahentem = 0;    // entries with a contractor
    int Kierunki = 0;         // distinct directions
    double MinAbs = 0;
    double Min = 0;
    double Max = 0;
    int NieRozliczaj = 0;     // an entry not subject to settlement
    int TypyKontrahenta = 0;  // distinct party letters
    int Korekty = 0;
};
TPodsumowanieZaznaczonych PodsumujZaznaczone(TADOConnection& connection);
// The first checks of a selection: no receipt an invoice was issued for, the marked rows as their
// main entries (kept in the session table), one currency (WalutaRozliczenia). Raises the refusal.
QList<int> PrzygotujZaznaczone(TADOConnection& connection, const QList<int>& marked);
// The count and the exact sum of what is left of the listed entries with something left, under
// the further condition (" and z.…").
std::pair<int, double> LiczbaISumaZaznaczonych(TADOConnection& connection, const QString& condition);

// Settles the entries marked in the grid (the current row when none is marked). The checks run
// on the command's connection and the document is added on the command. True when a document
// was added. A refusal raises EQuenta with its message.
bool RozliczZaznaczone(TADOCommand* command, TWFDBGrid* grid);
// The same for a list of entry ids (the grid's keys).
bool RozliczZaznaczone(TADOCommand* command, const QList<int>& ids, const std::function<void()>& refreshGrid = {});
// A list's "Rozlicz" after its own right check: one marked złoty entry with VAT is offered to split
// payment (with its VAT amount and id when withVatShare), the marks are settled, and once a
// document was added the user may drop the marks; then refreshGrid re-reads the list. The offer
// is withdrawn on every way out. The offer's row is read on browse, the list's own connection.
void RozliczZListy(TADOCommand* command, TWFDBGrid* grid, TADOConnection& browse, bool withVatShare,
                   const std::function<void()>& refreshGrid);

// The document title for the entry numbers read: "Kompensata dokumentów : …" when compensated,
// else one entry's, a joint one, or the summary title for a long list.
QString TytulRozliczenia(const QStringList& numery, bool kompensata);
// The document type: 5 compensation, 1 outgoing transfer, 101 incoming.
int TypDokumentuRozliczenia(bool kompensata, int kierunek, double kwota);

} // namespace Dormos

// The amount dialog of a settling call.
class TFRozlicz : public TFFormatka
{
    Q_OBJECT
public:
    TFRozlicz(QWidget* owner, TADOConnection& connection);

    QLabel* lbNaglowek;
    TWFADODataSet* Dane;
    TWFDBGrid* DBGrid;
    TPBNumEdit* EIlosc;
    TPBNumEdit* EPozostalo;
    TPBNumEdit* ERozlicz;
    QLabel* lbPozostaloDoRozliczenia;
    QLabel* lbKwotaRozliczenia;
    QLabel* lbWalutaPozostalo;
    QLabel* lbWalutaRozlicz;

    void BOKClick() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    // Count and sum of the remaining amounts over the listed entries and the extra condition.
    std::pair<int, double> liczbaISuma(const QString& condition);
    TADOConnection& m_connection;
    int m_designedHeight = 0;
    int m_rows = 0;
};

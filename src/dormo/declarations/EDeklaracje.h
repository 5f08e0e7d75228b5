#pragma once
// Where a declaration stands in filing: the groups of its status code that the register's
// commands test, the states of paper declarations, and the record of every change of state in
// the declarations' change history.

#include <QList>
#include <QString>
#include <QStringList>

class TWFDBGrid;

namespace StatusDeklaracji {
// The filing states besides the paper ones (Declarations.h) that the status commands name.
inline constexpr int EPodpisana = 903;
inline constexpr int EWTrakcieWysylania = 904;
inline constexpr int EPonownieWyslij = 101;
} // namespace StatusDeklaracji

// The groups of the status codes (GRUPA of KP_STATUS_DEKLARACJI).
namespace GrupaStatusuDeklaracji {
inline constexpr int NieDotyczy = 0;
inline constexpr int EDeklaracja = 1;
inline constexpr int ProblemPolaczenia = 2;
inline constexpr int BladSerwera = 3;
inline constexpr int Przyjeta = 4;
inline constexpr int Przetwarzana = 5;
inline constexpr int Odrzucona = 6;
inline constexpr int Papierowa = 7;
} // namespace GrupaStatusuDeklaracji

// The codes of the status groups that the commands test.
namespace KodyStatusow {
// Sent to the e-declaration gateway.
inline const QList<int> Wyslane{300, 301, 302, 303, 200};
// Sent to the JPK gateway: the sending session closed (120), the receipt to be asked again (102),
// in verification (301-303) or accepted (200); its 300 is a wrong reference number, not a send.
inline const QList<int> WyslaneJPK{102, 120, 301, 302, 303, 200};
// Sent to the gateway or, on paper, sent.
inline const QList<int> WyslaneLubPapieroweWyslane{300, 301, 302, 303, 200, 899};
// Not in the e-filing workflow: no e-declaration and the paper states.
inline const QList<int> PozaEDeklaracjami{0, 800, 801, 803, 899};
// Those whose target gateway may still change.
inline const QList<int> ZmiennySerwer{101, 901, 903};
} // namespace KodyStatusow

// The gateway a declaration went to (BRAMKA of KP_DEKLARACJA); none is the e-declaration
// gateway. The labels and groups of its gateway codes are that gateway's own.
namespace BramkaDeklaracji {
inline constexpr char16_t EDeklaracje[] = u"ED";
inline constexpr char16_t JPK[] = u"JPK";
} // namespace BramkaDeklaracji

// The condition that a declaration is sent to its gateway (with paper also a paper declaration
// marked sent, 899), over the columns of KP_DEKLARACJA, or of a list showing them, named with the
// prefix ("D." or none).
QString WarunekWyslanejDeklaracji(const QString& prefiks, bool lubPapierowa);
// How many of the declarations are sent to their gateway (with paper also paper-sent).
int IleWyslanychDeklaracji(const QList<int>& ids, bool lubPapierowe);

// Declaration ids given as texts (a batch's, the grid's keys) as numbers; a text that is no
// number raises.
QList<int> IdentyfikatoryDeklaracji(const QStringList& teksty);
// The ids of the declarations marked in the register's grid, in marking order.
QList<int> ZaznaczoneDeklaracje(TWFDBGrid* grid);
// How many of the declarations have a status code among the codes (with poza: outside them).
int IleDeklaracjiWStatusie(const QList<int>& ids, const QList<int>& kody, bool poza);

// The tests raise the database's error when their statement fails: a failed test must not read
// as "no", which would let a declaration being sent be edited.
// Sent to its gateway (the e-declaration gateway: 200, 300-303; the JPK gateway: 102, 120,
// 200, 301-303); a missing row is not.
bool CzyDeklaracjaWyslana(int id);
// Whether any row marked in the grid is sent to the gateway or, on paper, sent (899).
bool CzyZaznaczoneDeklaracjeWyslane(TWFDBGrid* grid);
// Whether the declaration is in the e-filing workflow (any code but 0, 800, 801, 803, 899).
bool CzyStatusEDeklaracji(int id);
// Whether the declaration is being sent (904).
bool CzyDeklaracjaWTrakcieWysylania(int id);

// Shows the official receipt stored with the declaration, with the declaration's XML; a
// declaration without one gets "Brak Urzędowego Potwierdzenia Odbioru dla tej deklaracji".
void PokazUPODeklaracji(int id);

// The text stored with a paper state: 0 "Nie dotyczy", 800 "Robocza", 801 "Gotowa do
// zatwierdzenia", 803 "Zatwierdzona", 899 "Wysłana"; any other code "Nie dotyczy".
QString TekstStatusuTradycyjnego(int kod);
// The state of a new paper declaration by the option StatusPapierowych.
void StatusTradycyjnyZWyboru(int& kod, QString& tekst);

// Records a change (operation kind 0) of the declaration in the change history.
void RejestrujZmianeDeklaracji(int id);
// Records an operation of the kind on the declaration: its template, name, taxpayer and owner
// read from its row.
void RejestrujOperacjeDeklaracji(int rodzaj, int id);
// Records the operation described by the template name, ": " and the declaration's name (when
// it has one), a blank and its period; only while the history of declarations is switched on.
void RejestrujOperacjeDeklaracjiOpis(const QString& nazwaWzorca, const QString& nazwaDeklaracji, int rodzaj,
                                     const QString& podatnik, int idUdzialowca, int id);
// The description of a declaration in the history, as RejestrujOperacjeDeklaracjiOpis builds it.
QString OpisDeklaracjiWHistorii(const QString& nazwaWzorca, const QString& nazwaDeklaracji, int id);

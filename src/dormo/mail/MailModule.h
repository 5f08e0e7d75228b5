#pragma once
// The e-mail module, in this process: the two procedures the program's mail classes call, the
// module's entries (take a stored message into the outbox, show the send window for it), the
// accounts' storage and the client window. The outbox is sent by Outbox.h.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <utility>

class QWidget;
class TADOConnection;
class TeKonto;

namespace dormo::mail {

// Error codes of the background send, described by OpisBleduWysylkiWTle.
enum KodBledu
{
    BrakKonta = -1,
    BrakParametrow = -2,
    NiepoprawnyAdres = -3,
    BrakZalacznika = -4,
    BladZapisu = -5,
    BrakDostepu = -6,
};

// A stored message ready for the outbox: its parameters read back under the session id.
struct TParametryWiadomosci
{
    int Uprawnienia = 3;
    QString Temat;
    QStringList Do, DW, UDW;
    QString Tresc;
    QStringList Zalaczniki;
};

// Reads (and removes) the parameters of a session; false when there are none.
bool WczytajParametry(const QString& idSesji, TParametryWiadomosci& parametry);

// Takes the message into the outbox from the account of the letter ("F", "U"): the recipients
// checked, the attachments' contents read now. Returns the outbox id, or a negative KodBledu
// (KomunikatWysylkiWTle then says what went wrong).
int WyslijWTle(const QString& idSesji, int idUzytkownika, const QString& litera);
// The send window prefilled from the session's parameters; the outbox id of the message sent,
// 0 when the user closed the window without sending.
int PokazOknoDoWysylki(const QString& idSesji, int idUzytkownika, const QString& litera);
QString OpisBleduWysylkiWTle(int kod);
QString KomunikatWysylkiWTle();

// The same outbox write for a message the send window holds; sets the last message on failure.
int DoKolejki(int rodzajKonta, int idUzytkownika, int uprawnienia, const TParametryWiadomosci& parametry);

// The steps of DoKolejki, for a caller that writes many messages of one account in its own
// transaction and starts the outbox once after it commits.
// Whether the rights value allows the account kind; false sets the last message.
bool DostepDoKonta(int rodzajKonta, int uprawnienia);
// The message checked against the account (read by the caller) and its attachments read: 0, or
// a negative KodBledu with the last message set.
int PrzygotujDoKolejki(const TeKonto& konto, const TParametryWiadomosci& parametry,
                       QList<std::pair<QString, QByteArray>>& zalaczniki);
// Writes one prepared message on db (inside the caller's transaction); its outbox id. Raises
// the connection's error.
int ZapiszWKolejce(TADOConnection& db, const TeKonto& konto, int idUzytkownika,
                   const TParametryWiadomosci& parametry, const QList<std::pair<QString, QByteArray>>& zalaczniki);

// The client window: the accounts' tabs and the outbox; the kind's tab in front.
void PokazKlienta(int rodzajKonta, int uprawnienia);

// An account's row as the configuration window edits it; the password in clear only in
// memory, stored sealed. An empty password keeps the stored one.
struct TKontoZapis
{
    int Rodzaj = 1;
    QString Nazwa, Adres_Email, Login, Haslo;
    QString SerwerWychodzacy, SSLWychodzacy, AutWychodzaca;
    int PortWychodzacy = 0;
    QString SerwerPrzychodzacy, SSLPrzychodzacy, AutPrzychodzaca;
    int PortPrzychodzacy = 0;
    bool Imap = false;
};
// Reads the account row of the kind (the user's own for kind 2); false when there is none.
bool WczytajKonto(int rodzaj, TKontoZapis& konto, bool& maHaslo);
void ZapiszKonto(const TKontoZapis& konto);

// The procedures, the menu's entries and the data module's built-in sender.
void RegisterMail();

} // namespace dormo::mail

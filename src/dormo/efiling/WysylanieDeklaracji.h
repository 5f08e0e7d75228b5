#pragma once
// Sending signed e-declarations to the gateway and fetching their official receipts (UPO): the
// batches of the marked declarations (the database sorts them into those that go and those that
// cannot, with the reason), the single declaration of the handling window, and the store of every
// gateway reply in the declaration row: code, description, reference number, sending date, and for
// a receipt the receipt itself with the fields read from it.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>

class TWFDBGrid;

// The modes of a reply.
namespace TrybOdpowiedzi {
inline constexpr int Wysylanie = 1;
inline constexpr int OdbiorUPO = 2;
} // namespace TrybOdpowiedzi

// A gateway reply read from its "name=value|…" text.
struct TOdpowiedzBramki
{
    QString RefID;
    QString Status;
    QString StatusOpis;
    QString Upo;

    static TOdpowiedzBramki Czytaj(const QString& tekst);
};

// The fields of a receipt as they are stored.
struct TPolaUPO
{
    QString NazwaPodmiotu, SkrotDokumentu, SkrotStruktury, NIP, NIP2, PESEL1, PESEL2, NazwaStrukturyLogicznej,
        StempelCzasowy;
    QByteArray StempelCzasowyZdekodowany;
    QString DataPrzyjecia, GodzinaPrzyjecia, DataWystawienia, GodzinaWystawienia, Przyjeto, KodUrzedu,
        KodFormularza, NrIdentyfikacyjnyVAP;

    static TPolaUPO Czytaj(const QString& upo);
};

// The text of the first element of that name in the XML (a name with a prefix matches only that
// prefix, one without matches any), as it stands; empty when there is none.
QString ElementXML(const QString& xml, const QString& nazwa);

// The code to store of a reply's status and description in the mode.
QString KodStatusuOdpowiedzi(const QString& opis, const QString& status, int tryb);
// Stores the reply; false when its code tells of a connection problem (950 or 951). A store that
// fails raises with its cause; the declaration keeps its former state.
bool ZapiszOdpowiedzBramki(int idDeklaracji, const QString& odpowiedz, int tryb);

// Sends one declaration to the test or production gateway and stores the reply.
void WyslijDeklaracje(int idDeklaracji, bool testowa, int timeoutMs);
// The handling window's single send, to the gateway the declaration names.
void WyslijDeklaracjeJedna(int idDeklaracji);
// The batches of the marked declarations with the options' time-out and attempts.
void WyslijZaznaczoneDeklaracje(TWFDBGrid* grid, bool flaga);
void WyslijDeklaracjePakiet(bool flaga, int timeoutMs, int ileProb, TWFDBGrid* grid);

// Receipts: 0 when nothing was asked, 1 otherwise.
int PobierzUPOZaznaczonych(TWFDBGrid* grid, bool flaga);
int PobierzUPOJednej(int idDeklaracji);
int PobierzUPO(TWFDBGrid* grid, int ileProb, int idDeklaracji);

// Whether the computer can reach the Internet, asked before each receipt attempt; tests replace it.
std::function<bool()>& CzyPolaczenieZInternetem();

// Fills the e-declarations list's sending and receipt commands and the e-document service's
// sending and receipt entries with the gateway client.
void RegisterEDeclarationSending();

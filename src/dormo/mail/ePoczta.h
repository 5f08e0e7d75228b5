#pragma once
// The program's side of the e-mail module: the two mail accounts and the user's rights to them,
// one message with its recipients and attachments, and the client window. A message's
// parameters are stored under its session id (ZD_PARAMETR) and the module, which runs in this
// process (MailModule.h), either shows its send window for them or takes the message into the
// outbox, which a worker sends over SMTP.

#include <memory>

#include <QList>
#include <QString>
#include <QStringList>
#include <QUuid>

#include "platform/vcl/Exception.h"

class TeBiblioteka;

// Every failure of the mail classes; none shows anything itself.
class EPocztaException : public Exception
{
public:
    explicit EPocztaException(const QString& message, SourceLocation where = SourceLocation::current());
    EPocztaException(const QString& message, TeBiblioteka* library,
                     SourceLocation where = SourceLocation::current());

    TeBiblioteka* Biblioteka = nullptr;
};

// One server of an account.
struct TeUsluga
{
    QString Serwer;
    int Port = -1;
    // 0 none, 1 implicit TLS ("SSL"), 2 STARTTLS ("TLS").
    unsigned char SSL = 0;
    QString Autoryzacja;

    bool CzyPoprawna() const;
    // The mode a column's text gives: "SSL" 1, "TLS" 2 (any case), anything else 0.
    static unsigned char SSLZTekstu(const QString& text);
};

// An account's configuration as the module keeps it.
class TeKonto
{
public:
    explicit TeKonto(int rodzaj) : Rodzaj(rodzaj) {}

    // 1 the company account, 2 the signed-in user's own account.
    int Rodzaj;
    int Id = -1;
    QString Nazwa;
    QString Adres_Email;
    QString Login;
    // The password opened from its sealed form, in memory only.
    QString Haslo;
    bool Imap = false;
    TeUsluga Przychodzaca;
    TeUsluga Wychodzaca;
    bool Kasuj_Emaile = false;
    bool Odbierz_Automatycznie = false;
    int Interwal = -1;
    // Why a stored password could not be opened on this workstation (no key, another key);
    // empty when it could.
    QString BladHasla;

    // Reads the configuration through "ZD_sp_Pobierz_Konfiguracje_Konta" on a connection of its
    // own. Raises EPocztaException "Błąd odczytu konfiguracji kont pocztowych: …".
    void Wczytaj();
    bool CzySkonfigurowane() const;
    // Why the account is not configured, in words for the user; empty when it is.
    QString CzegoBrakuje() const;
};

// One address of a recipient list: "Name <addr>" or a bare address.
struct TeAdres
{
    QString Tekst;
    QString Nazwa;
    QString Adres;
    // The address has the form local@domain and the text no line break or stray characters.
    bool Poprawny = false;

    static TeAdres Z(const QString& text);
};

class TeAdresy
{
public:
    void Dodaj(const QString& text);
    int Count() const { return int(m_items.size()); }
    bool Pusta() const { return m_items.isEmpty(); }
    const TeAdres& operator[](int i) const { return m_items[i]; }
    const QList<TeAdres>& Items() const { return m_items; }
    bool WszystkiePoprawne() const;

private:
    QList<TeAdres> m_items;
};

// File paths, compared without regard to case.
// The first problem of a message as the send checks it (see TeWiadomosc::Sprawdz), or empty.
QString SprawdzWiadomosc(const QString& temat, const TeAdresy& doAdresy, const TeAdresy& dw, const TeAdresy& udw,
                         const QString& tresc, const QStringList& zalaczniki);
// Addresses a user typed in one field: separated by ";" or by "," outside quotes and "<…>".
QStringList PodzielAdresy(const QString& text);

class TeZalaczniki
{
public:
    // Raises "Plik załącznika <path> nie istnieje" for a missing file.
    void Dodaj(const QString& path);
    int Count() const { return int(m_paths.size()); }
    const QStringList& Items() const { return m_paths; }
    QString DelimitedText() const { return m_paths.join(u';'); }

private:
    friend class TeWiadomosc;
    QStringList m_paths;
};

// The module as the program calls it. It runs in this process, so nothing is loaded, searched
// or started; the connection text the module once took is not made (it carried the database
// password), the module uses the program's own connections.
class TeBiblioteka
{
public:
    explicit TeBiblioteka(class TePoczta* owner);

    class TePoczta* Wlasciciel;
    // The last result of a module entry.
    int Wynik = 0;

    int WyslijWTle(const QString& idSesji, int idUzytkownika, const QString& litera);
    int PokazOknoDoWysylki(const QString& idSesji, int idUzytkownika, const QString& litera);
    QString OpisBleduWysylkiWTle(int kod) const;
    QString KomunikatWysylkiWTle() const;
};

class TePoczta
{
public:
    explicit TePoczta(TeBiblioteka* biblioteka = nullptr);
    virtual ~TePoczta();
    TePoczta(const TePoczta&) = delete;
    TePoczta& operator=(const TePoczta&) = delete;

    TeBiblioteka* Biblioteka;
    TeKonto KontoFirmy{1};
    TeKonto KontoUzytkownika{2};
    // 0 both accounts, 1 the company account only, 2 the user's only, 3 neither.
    unsigned char Uprawnienia = 3;

    // "F" for the company account, "U" for the user's, empty otherwise.
    static QString LiteraKonta(int rodzaj);
    // The rights value of the signed-in user for the current company or partner.
    static unsigned char PoliczUprawnienia();

private:
    std::unique_ptr<TeBiblioteka> m_ownLibrary;
};

class TeWiadomosc : public TePoczta
{
public:
    TeWiadomosc(TePoczta* zrodlo, int rodzajKonta);

    const int RodzajKonta;
    const QUuid IdSesji;
    int IdWiadomosci = -1;
    QString Temat;
    QString Tresc;
    TeAdresy Do;
    TeAdresy DW;
    TeAdresy UDW;
    TeZalaczniki Zalaczniki;
    bool Zapisana = false;
    bool Wyslana = false;

    // The text form of IdSesji, braces included.
    QString IdSesjiTekst() const { return IdSesji.toString(QUuid::WithBraces); }
    // The first problem of the message, or empty text when it may be sent.
    QString Sprawdz() const;
    // The module's send window for the message; whether it was sent.
    bool Wyslij();
    // Into the outbox; whether the module took it.
    bool WyslijWTle();

    // The parameters as stored, key and value, in the order written.
    QList<std::pair<QString, QString>> Parametry() const;
    // Stores them in one transaction of a connection of its own (both sends do it first);
    // a second call raises "Wiadomość została już zapisana".
    void ZapiszParametry();

private:
    void SprawdzKonto() const;
};

class TeKlient : public TePoczta
{
public:
    explicit TeKlient(TePoczta* zrodlo = nullptr);
    // Opens the client window with the account kind's tab in front.
    void Uruchom(int rodzajKonta);
};

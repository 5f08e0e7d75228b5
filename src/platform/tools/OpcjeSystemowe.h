#pragma once
// The option store of the program: named values in the table KP_USTAWIENIA_SYSTEMOWE, each
// belonging to the whole program, to a company or partner, or to one user.
//
// A value is found by its name, its scope (UdzialowiecProgramFirma: 0 program, 1 company,
// -1 partner), its owner (IDFirmyUdzialowca: the company or partner id, 0 otherwise) and its
// user (IDUzytkownika: 0 for a value of everybody). The value kind (IDTypuWartosci: 1 numbers
// and flags, 3 texts, 4 dates) only says how the stored text is handed back: an option written
// with one kind is found when it is read with another.
//
// Values are stored as text: integers and numbers in decimal with a dot, booleans as 1 and 0,
// dates as ISO text ("yyyy-MM-dd", with " HH:mm:ss" when there is a time of day). A value
// written reads back unchanged. Of several rows with one key the newest holds.
//
// Secrets (passwords, logins of outside services) are sealed with the program's secret key
// before they reach the database and opened when read (see SecretBox.h); they never stand in
// the table in clear.

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

class TADOConnection;

class TOpcjeSystemowe
{
public:
    // Value kinds.
    static constexpr int KindNumber = 1;
    static constexpr int KindText = 3;
    static constexpr int KindDate = 4;
    // Scopes.
    static constexpr int ScopeProgram = 0;
    static constexpr int ScopeCompany = 1;
    static constexpr int ScopePartner = -1;

    // The stored value, or def when the option has no row. Kind 1 gives an integer (qlonglong)
    // or a number (double) when the text is one, kind 4 a TDateTime when the text is a date;
    // otherwise, and for kind 3, the text as stored. Raises Exception when there is no
    // connection, the statement fails or a sealed secret cannot be opened with this
    // installation's key.
    static QVariant OdczytajOpcje(const QString& name, const QVariant& def, int kind, int scope, int owner,
                                  int user);
    // While one lives, OdczytajOpcje of its scope, owner and users answers from the rows it read
    // in one statement, as a row-by-row read would (the newest row of a key wins). Loading the
    // configuration reads some eighty options; one statement instead of eighty is most of the
    // difference at start-up. Main thread only; not nested.
    class TOdczytZbiorczy
    {
    public:
        TOdczytZbiorczy(int scope, int owner, const QList<int>& users);
        ~TOdczytZbiorczy();
        TOdczytZbiorczy(const TOdczytZbiorczy&) = delete;
        TOdczytZbiorczy& operator=(const TOdczytZbiorczy&) = delete;
    };

    // Stores the value under the key (replacing the value every row of the key holds, or adding
    // a row when there is none). Raises Exception on failure.
    static void ZapiszOpcje(const QString& name, const QVariant& value, int kind, int scope, int owner,
                            int user);

    // The connection options are read and written through (the data module's editing
    // connection). Not owned; a deleted connection reads as none.
    static void SetConnection(TADOConnection* connection);
    static TADOConnection* Connection();
    // While one lives, options are read and written on the given connection (a form's, so they
    // join its transaction); the previous connection comes back when it ends.
    class TNaPolaczeniu
    {
    public:
        explicit TNaPolaczeniu(TADOConnection& connection) : m_previous(Connection()) { SetConnection(&connection); }
        ~TNaPolaczeniu() { SetConnection(m_previous); }
        TNaPolaczeniu(const TNaPolaczeniu&) = delete;
        TNaPolaczeniu& operator=(const TNaPolaczeniu&) = delete;

    private:
        TADOConnection* m_previous;
    };

    // Option names whose values are secrets. The program's own ("HasloArchiwum", "SMSHaslo",
    // "ServerLogin") are known from the start; further ones are declared by their users.
    static void DeclareSecret(const QString& name);
    static bool IsSecret(const QString& name);

    // The key check: empty while this workstation's key is the database's (or the database
    // keeps no secret yet), otherwise what is wrong and how to bring the key. A workstation
    // whose key is not the database's neither opens nor writes a secret (ESecretKeyMissing).
    static QString SecretKeyProblem();
    // The sealed form of a secret under the database's key. The first secret of a database
    // makes the key here (when there is none yet) and records its check value, so every later
    // workstation can tell whether it holds the same key. Raises ESecretKeyMissing as above.
    static QString SealSecret(const QString& plain);
    // The option holding the check value of the database's key (see SecretBox::KeyFingerprint).
    static const QString KeyCheckOption;

    // The text a value is stored as (see above).
    static QString ToStoredText(const QVariant& value);
    // The stored text handed back as the kind asks.
    static QVariant FromStoredText(const QString& text, int kind);
};

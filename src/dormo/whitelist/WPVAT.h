#pragma once
// The road to the public register of VAT payers and of their bank accounts (the white list),
// spoken to over its REST protocol at the address kept in the settings.
//
// A bridge serves one operation or one batch and is destroyed after it. A call with the store
// flag records the check (the NIP, the account, the date asked for, the answer, the time of the
// question, the service's request id and the user) on the bridge's connection, so it is kept or
// rolled back with the transaction of the form that asked; Synchronize then carries the recorded
// checks into the contractors' statuses. The connection credentials never leave the data layer:
// the service gets the NIP, the account and the date, nothing else.

#include <memory>
#include <vector>

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

class TADOConnection;
class THttpClient;

// Entity status codes.
namespace wpvat {
constexpr int Czynny = 1;
constexpr int Zwolniony = 0;
constexpr int Niezarejestrowany = 255;
constexpr int BrakWRejestrze = 254;
constexpr int Nieustalony = 246;
// Account status codes (BrakWRejestrze and Nieustalony as above).
constexpr int JestNaLiscie = 1;
constexpr int NieJestNaLiscie = 0;

// Option names: the service's address and its time limit in seconds.
inline constexpr const char* OpcjaAdres = "WPVATAdresUslugi";
inline constexpr const char* OpcjaLimitCzasu = "WPVATLimitCzasu";
inline constexpr const char* DomyslnyAdres = "https://wl-api.mf.gov.pl";
constexpr int DomyslnyLimitCzasu = 30;

// The stored verification status of contractors (0 not active, 1 active, 2 exempt, 3 not
// verified, 4 out of date) from an entity status code and back.
int KodZapisany(int status);
} // namespace wpvat

class TVelmoWPVAT
{
public:
    struct TAdres
    {
        TAdres() = default;
        // Splits the text at its first ", dd-ddd ": street, postcode and town.
        explicit TAdres(const QString& text);
        QString Tekst;
        QString Ulica;
        QString KodPocztowy;
        QString Miejscowosc;
    };
    struct TEncjaPrawna
    {
        QDate Data;
        QString Podstawa;
    };
    struct TOsobaPodmiot
    {
        QString Imie;
        QString Nazwisko;
        QString PESEL;
        QString NIP;
        QString NazwaPodmiotu;
    };
    using TOsobyPodmioty = std::vector<TOsobaPodmiot>;
    struct TRachunekBankowy
    {
        QString IBAN;
        bool Wirtualny = false;
        int Status = wpvat::Nieustalony;
    };
    using TRachunkiBankowe = std::vector<TRachunekBankowy>;
    struct TPodmiot
    {
        QString Nazwa;
        int StatusVAT = wpvat::Nieustalony;
        bool StatusVATCorrected = false;
        QString NIP;
        QString REGON;
        QString PESEL;
        QString KRS;
        TAdres AdresSiedziby;
        TAdres AdresDzialalnosci;
        TOsobyPodmioty Reprezentanci;
        TOsobyPodmioty Prokurenci;
        TOsobyPodmioty Wspolnicy;
        QDate DataRejestracjiVAT;
        TEncjaPrawna OdmowaRejestracjiVAT;
        TEncjaPrawna PrzywrocenieRejestracjiVAT;
        TEncjaPrawna WykreslenieRejestracjiVAT;
        TRachunkiBankowe RachunkiBankowe;
        bool MaWirtualneRachunki = false;
    };
    struct TKomunikat
    {
        QString RequestID;
        std::unique_ptr<TPodmiot> Podmiot;
    };

    // connection: where checks are stored and synchronised; the data module's browse connection
    // when none is given.
    TVelmoWPVAT(TADOConnection* connection, bool syncOnDestroy);
    ~TVelmoWPVAT();
    TVelmoWPVAT(const TVelmoWPVAT&) = delete;
    TVelmoWPVAT& operator=(const TVelmoWPVAT&) = delete;

    // Each raises Exception with the service's message when it refuses the question, answers
    // with an error, cannot be reached or does not answer in time.
    int ActiveVatPayerStatus(const QString& nip, bool store, const QDate& date);
    int BankAccountStatus(const QString& nip, const QString& account, const QDate& date, bool store);
    std::unique_ptr<TKomunikat> EntityData(const QString& nip, bool store, const QDate& date);
    // The statuses of up to MaxBatch NIPs in one question (the register counts questions against
    // its daily limit), in the order asked; a NIP the register does not know is BrakWRejestrze.
    static constexpr int MaxBatch = 30;
    QList<int> ActiveVatPayerStatuses(const QStringList& nips, bool store, const QDate& date);
    // Carries the stored checks into the contractors' statuses; with onlyWhenPending only when a
    // storing call succeeded since the last time.
    void Synchronize(bool onlyWhenPending);
    // The description of the last failure.
    QString LastErrorText() const { return m_lastError; }

    // The answers of the service, turned into records (also used by tests of the wording).
    static int StatusZTekstu(const QString& text);
    static int StatusRachunkuZTekstu(const QString& text);
    // An answer that is not the register's answer about the NIP asked (askedNip; any when empty)
    // gives null and the user's words of why in error.
    static std::unique_ptr<TKomunikat> KomunikatZJson(const QByteArray& json, QString* error = nullptr,
                                                      const QString& askedNip = {});
    // The same, raising Exception for an unreadable answer.
    static std::unique_ptr<TKomunikat> KomunikatZOdpowiedzi(const QByteArray& json, const QString& askedNip);

private:
    // Raises EHttpCancelled when the user cancels the question.
    QByteArray zapytaj(const QString& path, const QDate& date);
    std::unique_ptr<TKomunikat> odczytaj(const QByteArray& body, const QString& askedNip);
    [[noreturn]] void unreadable(const QString& why);
    void zapisz(int rodzaj, const QString& nip, const QString& account, const QDate& date, int status,
                const QString& requestId, bool wirtualny);

    TADOConnection* m_connection;
    bool m_syncOnDestroy;
    bool m_pendingSync = false;
    QString m_lastError;
    QString m_requestTime;
};

// Status wording.
QString ActiveVatPayerStatusText(int status);
QString ActiveVatPayerStatusMessage(int status, const QString& nip, const QDate& date);
QString BankAccountStatusText(int status);
QString BankAccountStatusMessage(int status, const QString& nip, const QString& account, const QDate& date);

// Registers the synchronisation procedure and the history window.
void RegisterWhiteList();

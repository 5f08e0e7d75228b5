#pragma once
// The data of a business by its NIP for the company and contractor forms, from the white list:
// its VAT-payer status, names, identifiers, the address of its place of business and its bank
// accounts. The look-up stores its check on the provider's connection (the form's own).

#include <QDate>
#include <QString>
#include <QStringList>

class TADOConnection;
struct TDaneGUS;

struct TDaneWPVAT
{
    int Status = 0;
    QString NazwaKrotka;
    QString NazwaPelna;
    QString NIP;
    QString REGON;
    QString PESEL;
    QString Ulica;
    QString Miasto;
    QString KodPocztowy;
    QStringList Rachunki;
};

class TNIPDataProvider
{
public:
    explicit TNIPDataProvider(TADOConnection* connection) : m_connection(connection) {}

    // Raises EQuenta "Proszę podać prawidłowy numer NIP!" for an invalid NIP (before any
    // question), EQuenta with the status sentence when data or accounts are wanted of a number
    // that is not registered or not in the register (the status already set when wanted), and the
    // service's failure as Exception. Accounts are appended to what the list holds.
    void PobierzDaneWPVAT(const QString& nip, const QDate& date, bool wantStatus, bool wantData, bool wantAccounts,
                          TDaneWPVAT& result);

    // The REGON register's data by the NIP (dormo/taxidentity/DaneGUS.h, where it is defined):
    // true when found, otherwise the message says why (empty when the user closed the search).
    bool PobierzDaneGUS(const QString& nip, TDaneGUS& dane, QString& komunikat);
    // The text between the first opening and the first closing tag, both searched from the
    // start; empty when the opening tag is missing or the closing one does not follow it.
    static QString WartoscZnacznika(const QString& text, const QString& tag);

private:
    TADOConnection* m_connection;
};

// Adds the accounts through the owner kind's procedure (KP_DodajRachunekBankowyFirmy …) on the
// connection, in order; answers how many were new. A failing statement raises.
int DodajRachunkiZWykazu(TADOConnection& connection, const QString& procedure, int ownerId, const QStringList& accounts);
// "Dodano 2 nowe numery rachunków bankowych." or "Nie dodano żadnego nowego numeru rachunku
// bankowego."
QString KomunikatDodanychRachunkow(int added);
// Splits "ul. Długa 5 m. 2" into the street "ul. Długa", the house "5" and the flat "2"; a text
// without a house number is all street.
void RozdzielAdres(const QString& text, QString& street, QString& house, QString& flat);

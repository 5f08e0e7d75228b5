#pragma once
// The registrations of a company's employees for the payer program of ZUS within two dates, as
// the list of registrations shows them and the export writes them: social and health insurance
// (ZUSZUA), health insurance only (ZUSZZA) and deregistration (ZUSZWUA); and the KEDU file that
// holds them.

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>

class QXmlStreamWriter;
class TADOConnection;

struct TZgloszenieZUS
{
    QString Dokument; // "ZUSZUA", "ZUSZZA" or "ZUSZWUA"
    int IdPracownika = 0;
    QDate Data; // the day insurance starts, or the day it ends
    QString Nazwisko;
    QString Imie;
    QString Imie2;
    QString NazwiskoRodowe;
    QString Obywatelstwo;
    int Plec = 1; // 1 man, 2 woman
    QString Pesel;
    QDate DataUrodzenia;
    QString KodTytulu; // six characters
    bool Emerytalne = false;
    bool Rentowe = false;
    bool Chorobowe = false;
    bool Wypadkowe = false;
    QDate Zdrowotne; // health-insured from; null: not insured
    QString KodWyrejestrowania;
    QString Braki; // what the document lacks, ", " between; empty: nothing
};

// The payer: a company by NIP, REGON and short name; a partner settling for himself also by
// PESEL, surname and first name.
struct TPlatnikZUS
{
    QString Nip;
    QString Regon;
    QString Nazwa;
    QString Pesel;
    QString Nazwisko;
    QString Imie;
};

struct TWersjaKEDU
{
    QString PrzestrzenNazw;
    QString Wersja;
};

namespace zusexport {

// The statement of the registrations, bound :firma, :od and :do (ISO dates); one row per document,
// keyed by ID, with the columns the list shows.
const QString& ZgloszeniaSql();
QString DataSql(const QDate& date);

// The company's registrations within the dates, by document, surname and first name.
QList<TZgloszenieZUS> Zgloszenia(TADOConnection& connection, int idFirmy, const QDate& od, const QDate& doDnia);
// The payer block: the company's NIP and REGON as digits, and its short name.
TPlatnikZUS Platnik(TADOConnection& connection, int idFirmy);
// The KEDU version current on the day; raises when there is none.
TWersjaKEDU WersjaKEDU(TADOConnection& connection, const QDate& day);

// The KEDU file of the registrations, filled in on the day: UTF-8, dates as ZUS writes them
// (yyyy-MM-dd) whatever the user's locale. Every registration must be complete.
QByteArray PlikKEDU(const TWersjaKEDU& wersja, const TPlatnikZUS& platnik, const QList<TZgloszenieZUS>& zgloszenia,
                    const QDate& wypelniono);

// The digits of a text (a NIP or REGON as ZUS writes it).
QString Cyfry(const QString& text);
// Opens the document: the root KEDU in the version's namespace and the header naming this program.
void ZacznijKEDU(QXmlStreamWriter& xml, const TWersjaKEDU& wersja);
// The title code "011000" as position p1 of its block: the title with its extension, the pension
// right, the disability.
void ZapiszTytul(QXmlStreamWriter& xml, const QString& code);
// The payer block (II) of a document.
void ZapiszPlatnika(QXmlStreamWriter& xml, const TPlatnikZUS& platnik);

// The program's name and version in the file's header.
inline constexpr char ProducentProgramu[] = "Velmo";
inline constexpr char SymbolProgramu[] = "Velmo Dormo";
inline constexpr char WersjaProgramu[] = "9.20.0";

} // namespace zusexport

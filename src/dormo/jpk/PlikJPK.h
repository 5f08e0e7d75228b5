#pragma once
// The JPK_V7 file of a company's month, made by this program: the structure of the period
// (JPK_V7M or, for a company settling VAT quarterly, JPK_V7K; variant 2 for periods from January
// 2022, 3 from February 2026), the header, the taxpayer, the declaration part (the XML of the
// period's proper VAT-7) and the records of the VAT register positions with their control rows.
// Written as a stream and checked against the structure's schema while it is written. The findings go to the
// company's readiness record of the period (made when missing) and its JPK state becomes 4
// (verified) or 3 (to verify again).

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>

#include "platform/forms/FormXml.h"

class QIODevice;
class TADOConnection;

struct TWariantJPK
{
    bool Kwartalny = false;
    int Wersja = 0;       // 2 or 3
    QString KodSystemowy; // "JPK_V7M (3)"
    QString Namespace;
    QString Xsd;          // the schema's file in the forms' XSD folder

    // The structure of a month's file; Wersja 0 for a month before any JPK_V7 of this program.
    static TWariantJPK DlaMiesiaca(const QDate& month, bool kwartalny);
    // The schema's full path.
    QString SciezkaXsd() const;
};

// One finding about the file: an error of the schema or a warning of our own checks about a row.
struct TUwagaJPK
{
    int Rodzaj = 2; // 0 a warning, 2 an error
    QString Zrodlo;
    QString Komunikat;
    QString Tabela;
    int IdTabeli = 0;
    int TypObiektu = 0;
};

class TPlikJPK
{
public:
    // The company's file of the month of dataOd (to dataDo; a range of whole months gives the
    // file of its last month, which carries a quarter's declaration); reads the settlement, the readiness
    // record (made when missing) and the proper declaration. Raises EQuenta for a period without
    // a JPK_V7 structure.
    TPlikJPK(TADOConnection& connection, int company, const QDate& dataOd, const QDate& dataDo);

    const TWariantJPK& Wariant() const { return m_wariant; }
    int IdInformacji() const { return m_idInformacji; }
    int TypKorekty() const { return m_typKorekty; }
    int CelZlozenia() const { return m_typKorekty == 0 ? 1 : 2; }
    // Whether the file carries the declaration part, and the proper declaration it takes (0 none).
    bool CzescDeklaracyjna() const { return m_czescDeklaracyjna; }
    int IdDeklaracji() const { return m_idDeklaracji; }
    // Why the file cannot be made: the declaration part is needed and no proper declaration of
    // the period has its XML. Empty when it can.
    QString BrakDeklaracji() const;
    // "JPK_V7M_3_2026-03.xml".
    QString NazwaPliku() const;
    QDate DataOd() const { return m_od; }
    QDate DataDo() const { return m_do; }

    // Writes the file, checking it against the schema on the way; raises EQuenta when it cannot
    // be made (BrakDeklaracji) and Exception when the device fails.
    void Zapisz(QIODevice& out);
    int WierszeSprzedazy() const { return m_wierszeSprzedazy; }
    int WierszeZakupu() const { return m_wierszeZakupu; }

    // The schema's errors and the warnings of the file the last Zapisz wrote, stored as the
    // readiness record's findings (replacing the earlier ones); the record's JPK state 4 without
    // errors, 3 with them. Returns every finding; raises Exception before any Zapisz.
    QList<TUwagaJPK> Sprawdz();
    static int LiczbaBledow(const QList<TUwagaJPK>& uwagi);

    // The readiness record's JPK state.
    void UstawStanJPK(int stan);

private:
    TADOConnection& m_connection;
    int m_firma;
    QDate m_od;
    QDate m_do;
    TWariantJPK m_wariant;
    int m_idInformacji = 0;
    int m_typKorekty = 0;
    bool m_czescDeklaracyjna = false;
    int m_idDeklaracji = 0;
    QString m_xmlDeklaracji;
    int m_wierszeSprzedazy = 0;
    int m_wierszeZakupu = 0;
    QList<TUwagaJPK> m_ostrzezenia;
    QList<dormo::forms::SchemaError> m_bledySchematu;
    bool m_zapisany = false;
};

#pragma once
// The kinds of input-VAT deduction (KP_TYPY_ODLICZEN) in combo boxes: the list is filled with one
// item per kind offered (code above 0), each item carrying its kind; the readers answer for the
// selected item (-1 or an empty text without a selection).

#include <QDate>
#include <QMetaType>
#include <QString>

class QComboBox;
class TADOConnection;

struct TInfoOdliczeniaVAT
{
    TInfoOdliczeniaVAT() = default;
    TInfoOdliczeniaVAT(QString nazwa, QString objasnienie, int odliczenieVAT, int bezOdliczeniaTyp, qint16 kod,
                       qint8 kwotaDoKsiegi, QDate dataOd, QDate dataDo, bool maRodzajWspolczynnika)
        : NazwaOdliczenia(std::move(nazwa)), ObjasnienieOdliczenia(std::move(objasnienie)),
          Odliczenie_VAT(odliczenieVAT), Bez_Odliczenia_Typ(bezOdliczeniaTyp), KodOdlVAT(kod), DataOd(dataOd),
          DataDo(dataDo), KwotaDoKsiegi(kwotaDoKsiegi), MaRodzajWspolczynnika(maRodzajWspolczynnika)
    {
    }

    QString NazwaOdliczenia;
    QString ObjasnienieOdliczenia;
    int Odliczenie_VAT = 0;
    int Bez_Odliczenia_Typ = 0;
    qint16 KodOdlVAT = 0;
    QDate DataOd;
    QDate DataDo;
    qint8 KwotaDoKsiegi = 0;
    bool MaRodzajWspolczynnika = false;
};
Q_DECLARE_METATYPE(TInfoOdliczeniaVAT)

// Clears the combo and adds the kinds in code order, with no choice. Reads on the connection given
// (the data module's edit connection when null); a failing read raises. The kinds are read once and
// kept while the table's change stamp, the company and the database stay the same; only the stamp
// is read again each time.
void WczytajTypyOdliczenVAT(QComboBox* combo, TADOConnection* connection = nullptr);
// Selects the first item with both values; none clears the selection.
void WybierzOdliczenieVAT(QComboBox* combo, int odliczenieVAT, int bezOdliczeniaTyp);
// Selects the first item with the code; none clears the selection.
void WybierzKodOdliczeniaVAT(QComboBox* combo, qint16 kod);
// The kind of an item; an empty kind (code 0) outside the list.
TInfoOdliczeniaVAT InfoOdliczeniaVATPozycji(const QComboBox* combo, int index);
int PobierzKodOdliczeniaVAT(const QComboBox* combo);
int PobierzOdliczenieVAT(const QComboBox* combo);
int PobierzKwotaDoKsiegi(const QComboBox* combo);
QString PobierzObjasnienieOdliczeniaVAT(const QComboBox* combo);
// Whether a kind of the code is valid at the date.
bool CzyKodOdliczeniaVATWazny(TADOConnection& connection, int kod, const QDate& date);

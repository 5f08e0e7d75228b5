#include "dormo/bookkeeping/DeductionKinds.h"

#include <QComboBox>

#include "dormo/core/Data.h"
#include "platform/db/ADOConnection.h"
#include "platform/db/Cursor.h"

namespace {

bool hasKind(const QComboBox* combo, int index)
{
    return combo && index >= 0 && index < combo->count() && combo->itemData(index).canConvert<TInfoOdliczeniaVAT>();
}

QDate dateOf(const QVariant& value)
{
    return QDate::fromString(value.toString().left(10), Qt::ISODate);
}

} // namespace

void WczytajTypyOdliczenVAT(QComboBox* combo, TADOConnection* connection)
{
    if (!combo)
        return;
    TADOConnection& db = connection ? *connection : *DataM->EditConnection;
    const auto rows = db.Query(QStringLiteral("select NazwaOdliczenia, ObjasnienieOdliczenia, Odliczenie_VAT, "
                                              "Bez_Odliczenia_Typ, KodOdlVAT, KwotaDoKsiegi, DataOd, DataDo, "
                                              "MaRodzajWspolczynnika from KP_TYPY_ODLICZEN where KodOdlVAT > 0 "
                                              "order by KodOdlVAT"));
    const QSignalBlocker quiet(combo);
    combo->clear();
    for (; !rows->AtEnd(); rows->Next()) {
        const TInfoOdliczeniaVAT kind(rows->Value(0).toString(), rows->Value(1).toString(), rows->Value(2).toInt(),
                                      rows->Value(3).toInt(), qint16(rows->Value(4).toInt()),
                                      qint8(rows->Value(5).toInt()), dateOf(rows->Value(6)), dateOf(rows->Value(7)),
                                      rows->Value(8).toInt() != 0);
        combo->addItem(kind.NazwaOdliczenia, QVariant::fromValue(kind));
    }
    combo->setCurrentIndex(-1);
}

void WybierzOdliczenieVAT(QComboBox* combo, int odliczenieVAT, int bezOdliczeniaTyp)
{
    if (!combo)
        return;
    for (int i = 0; i < combo->count(); ++i) {
        const TInfoOdliczeniaVAT kind = InfoOdliczeniaVATPozycji(combo, i);
        if (hasKind(combo, i) && kind.Odliczenie_VAT == odliczenieVAT && kind.Bez_Odliczenia_Typ == bezOdliczeniaTyp) {
            combo->setCurrentIndex(i);
            return;
        }
    }
    combo->setCurrentIndex(-1);
}

void WybierzKodOdliczeniaVAT(QComboBox* combo, qint16 kod)
{
    if (!combo)
        return;
    for (int i = 0; i < combo->count(); ++i) {
        if (hasKind(combo, i) && InfoOdliczeniaVATPozycji(combo, i).KodOdlVAT == kod) {
            combo->setCurrentIndex(i);
            return;
        }
    }
    combo->setCurrentIndex(-1);
}

TInfoOdliczeniaVAT InfoOdliczeniaVATPozycji(const QComboBox* combo, int index)
{
    return hasKind(combo, index) ? combo->itemData(index).value<TInfoOdliczeniaVAT>() : TInfoOdliczeniaVAT();
}

int PobierzKodOdliczeniaVAT(const QComboBox* combo)
{
    return combo && hasKind(combo, combo->currentIndex()) ? InfoOdliczeniaVATPozycji(combo, combo->currentIndex()).KodOdlVAT
                                                          : -1;
}

int PobierzOdliczenieVAT(const QComboBox* combo)
{
    return combo && hasKind(combo, combo->currentIndex())
               ? InfoOdliczeniaVATPozycji(combo, combo->currentIndex()).Odliczenie_VAT
               : -1;
}

int PobierzKwotaDoKsiegi(const QComboBox* combo)
{
    return combo && hasKind(combo, combo->currentIndex())
               ? InfoOdliczeniaVATPozycji(combo, combo->currentIndex()).KwotaDoKsiegi
               : -1;
}

QString PobierzObjasnienieOdliczeniaVAT(const QComboBox* combo)
{
    return combo && hasKind(combo, combo->currentIndex())
               ? InfoOdliczeniaVATPozycji(combo, combo->currentIndex()).ObjasnienieOdliczenia
               : QString();
}

bool CzyKodOdliczeniaVATWazny(TADOConnection& connection, int kod, const QDate& date)
{
    const QString day = date.toString(Qt::ISODate);
    return !connection
                .Scalar(QStringLiteral("select 1 from KP_TYPY_ODLICZEN where DataOd <= :od and DataDo >= :do and "
                                       "KodOdlVAT = :kod"),
                        {{QStringLiteral("od"), day}, {QStringLiteral("do"), day}, {QStringLiteral("kod"), kod}})
                .isNull();
}

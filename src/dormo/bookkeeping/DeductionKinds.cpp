#include "dormo/bookkeeping/DeductionKinds.h"

#include <optional>
#include <utility>

#include <QComboBox>
#include <QList>

#include "database/procedures/TableStamps.h"
#include "dormo/core/Data.h"
#include "dormo/core/Globals.h"
#include "platform/db/ADOConnection.h"
#include "platform/db/Cursor.h"
#include "platform/vcl/DateTime.h"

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

namespace {

const QString kKindsTable = QStringLiteral("KP_TYPY_ODLICZEN");
// The generation of the kinds a combo box was last filled with.
const char* const kFilledWith = "deductionKindsGeneration";

// The kinds as last read, for the company and the database they were read in and the table's
// change stamp then: a kind written on any workstation moves the stamp, and the kinds are read
// again. Each reading starts a new generation.
struct KnownKinds
{
    int company = 0;
    QString database;
    QVariant stamp;
    QList<TInfoOdliczeniaVAT> kinds;
    qint64 generation = 0;
};

std::optional<KnownKinds>& knownKinds()
{
    static std::optional<KnownKinds> known;
    return known;
}

void forgetKinds()
{
    knownKinds().reset();
}

const KnownKinds& deductionKinds(TADOConnection& db)
{
    static const bool stamped = [] {
        dormo::database::RegisterStampedTable(kKindsTable);
        RegisterStateReset(forgetKinds);
        return true;
    }();
    Q_UNUSED(stamped);
    static qint64 generations = 0;
    std::optional<KnownKinds>& known = knownKinds();
    const QVariant stamp = db.Scalar(QStringLiteral("select ZMIANA from KP_ZMIANA_TABELI where TABELA = :tabela"),
                                     {{QStringLiteral("tabela"), kKindsTable}});
    if (known && known->company == TAktualnaFirma::ID && known->database == db.ConnectionString() &&
        known->stamp == stamp)
        return *known;
    KnownKinds read{TAktualnaFirma::ID, db.ConnectionString(), stamp, {}, ++generations};
    const auto rows = db.Query(QStringLiteral("select NazwaOdliczenia, ObjasnienieOdliczenia, Odliczenie_VAT, "
                                              "Bez_Odliczenia_Typ, KodOdlVAT, KwotaDoKsiegi, DataOd, DataDo, "
                                              "MaRodzajWspolczynnika from KP_TYPY_ODLICZEN where KodOdlVAT > 0 "
                                              "order by KodOdlVAT"));
    for (; !rows->AtEnd(); rows->Next())
        read.kinds.append(TInfoOdliczeniaVAT(rows->Value(0).toString(), rows->Value(1).toString(),
                                             rows->Value(2).toInt(), rows->Value(3).toInt(),
                                             qint16(rows->Value(4).toInt()), qint8(rows->Value(5).toInt()),
                                             dateOf(rows->Value(6)), dateOf(rows->Value(7)),
                                             rows->Value(8).toInt() != 0));
    known = std::move(read);
    return *known;
}

} // namespace

void WczytajTypyOdliczenVAT(QComboBox* combo, TADOConnection* connection)
{
    if (!combo)
        return;
    TADOConnection& db = connection ? *connection : *DataM->EditConnection;
    const KnownKinds& known = deductionKinds(db);
    const QSignalBlocker quiet(combo);
    // A combo box that already holds these kinds (a form used again) is only set back to no choice.
    if (combo->property(kFilledWith).toLongLong() != known.generation || combo->count() != known.kinds.size()) {
        combo->clear();
        for (const TInfoOdliczeniaVAT& kind : known.kinds)
            combo->addItem(kind.NazwaOdliczenia, QVariant::fromValue(kind));
        combo->setProperty(kFilledWith, known.generation);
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
    const QString day = TDateTime::IsoDateText(date);
    return !connection
                .Scalar(QStringLiteral("select 1 from KP_TYPY_ODLICZEN where DataOd <= :od and DataDo >= :do and "
                                       "KodOdlVAT = :kod"),
                        {{QStringLiteral("od"), day}, {QStringLiteral("do"), day}, {QStringLiteral("kod"), kod}})
                .isNull();
}

#include "dormo/periods/PeriodLocks.h"

#include <QDate>
#include <QRegularExpression>
#include <QVariantMap>

#include "dormo/access/GlobalSpecific.h"
#include "dormo/core/Data.h"
#include "platform/base/Context.h"
#include "platform/db/ADOConnection.h"
#include "platform/grid/WFDBGrid.h"
#include "platform/quenta/EQuenta.h"
#include "platform/tools/AlgoTools.h"
#include "platform/vcl/FormatSettings.h"

const QString TekstOkresZablokowany = QStringLiteral("Nie można zmieniać lub przesuwać danych z okresu zablokowanego");
const QString TekstZaznaczoneZablokowane =
    QStringLiteral("Wśród zaznaczonych zapisów znaleziono takie, których data znajduje się w okresie zablokowanym");
const QString TekstBiezacyZablokowany = QStringLiteral("Wybrany zapis (zapisy) znajduje się w okresie zablokowanym");
const QString TekstUsuwanyZablokowany =
    QStringLiteral("Wybrany do usunięcia zapis znajduje się w okresie zablokowanym");
const QString TekstUsuwanieZOkresuZablokowanego = QStringLiteral("Nie można usuwać danych z okresu zablokowanego");

namespace {

TADOConnection& periodLocksConnection()
{
    if (!DataM || !DataM->EditConnection)
        throw EQuenta(QStringLiteral("Brak połączenia z bazą danych"));
    return *DataM->EditConnection;
}

int periodLocksContextKind()
{
    return Ctx && Ctx->GetState() == TContext::Company ? 1 : 0;
}

bool periodLocksLifted()
{
    return CheckAccess(QString::fromLatin1(kLiftLocksRight), false, 0);
}

// How many locked months of the owner the condition (over the column Data) finds.
int periodLocksCount(int ownerId, int kind, const QString& condition, QVariantMap values)
{
    values.insert(QStringLiteral("wlasciciel"), ownerId);
    values.insert(QStringLiteral("rodzaj"), kind);
    return periodLocksConnection()
        .Scalar(QStringLiteral("select count(*) from KP_BLOKOWANIE_OKRESOW where IDFirmy = :wlasciciel and "
                               "CzyFirma = :rodzaj and ") +
                    condition,
                values)
        .toInt();
}

const QString periodLocksTwoRanges =
    QStringLiteral("(Data between :od1 and :do1 or Data between :od2 and :do2)");

QString periodLocksPlainName(const QString& name)
{
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z_][A-Za-z0-9_.]*$"));
    if (!plain.match(name).hasMatch())
        throw EQuenta(QStringLiteral("Niedozwolona nazwa tabeli lub kolumny \"%1\"").arg(name));
    return name;
}

TDateTime periodLocksDateOf(const QVariant& value)
{
    if (value.metaType() == QMetaType::fromType<QDate>()) return TDateTime(value.toDate());
    if (value.metaType() == QMetaType::fromType<QDateTime>()) return TDateTime(value.toDateTime());
    if (value.metaType() == QMetaType::fromType<TDateTime>()) return value.value<TDateTime>();
    if (std::optional<TDateTime> date = TDateTime::FromIsoText(value.toString())) return *date;
    return TDateTime();
}

TDateTime periodLocksParseDate(const QString& text)
{
    QDate date = QDate::fromString(text.trimmed(), ShortDateFormat);
    if (!date.isValid()) date = QDate::fromString(text.trimmed(), Qt::ISODate);
    if (!date.isValid()) throw EQuenta(QStringLiteral("'%1' nie jest poprawną datą").arg(text));
    return TDateTime(date);
}

int periodLocksDayNumber(TDateTime date)
{
    const QDate d = date.Date();
    return int(TDateTime(QDate(d.year(), d.month(), 1)).Val);
}

} // namespace

QString LockMonthText(TDateTime date)
{
    const QDate d = date.Date();
    return QDate(d.year(), d.month(), 1).toString(Qt::ISODate);
}

bool IsRangeLocked(int ownerId, bool isCompany, TDateTime start, TDateTime end)
{
    return periodLocksCount(ownerId, isCompany ? 1 : 0, QStringLiteral("Data between :od and :do"),
                            {{QStringLiteral("od"), LockMonthText(start)}, {QStringLiteral("do"), LockMonthText(end)}}) > 0;
}

void CheckRangesNotLocked(int ownerId, TDateTime start1, TDateTime end1, TDateTime start2, TDateTime end2)
{
    if (periodLocksLifted()) return;
    if (periodLocksCount(ownerId, periodLocksContextKind(), periodLocksTwoRanges,
                         {{QStringLiteral("od1"), LockMonthText(start1)},
                          {QStringLiteral("do1"), LockMonthText(end1)},
                          {QStringLiteral("od2"), LockMonthText(start2)},
                          {QStringLiteral("do2"), LockMonthText(end2)}}) > 0)
        throw EQuenta(TekstOkresZablokowany);
}

void CheckMonthsNotLocked(int ownerId, int ownerKind, TDateTime date1, TDateTime date2)
{
    const int kind = ownerKind == -1 ? periodLocksContextKind() : (ownerKind == 2 ? 1 : 0);
    if (periodLocksLifted()) return;
    if (periodLocksCount(ownerId, kind, QStringLiteral("(Data = :d1 or Data = :d2)"),
                         {{QStringLiteral("d1"), LockMonthText(date1)}, {QStringLiteral("d2"), LockMonthText(date2)}}) > 0)
        throw EQuenta(TekstOkresZablokowany);
}

bool IsMonthNotLocked(int ownerId, TDateTime date)
{
    if (periodLocksLifted()) return true;
    return periodLocksCount(ownerId, periodLocksContextKind(), QStringLiteral("Data = :d"),
                            {{QStringLiteral("d"), LockMonthText(date)}}) <= 0;
}

namespace {

// ownerColumn null: the table's rows belong to no owner, so only the dates count.
void checkGridRowsNotLocked(TWFDBGrid* grid, const QString& dateColumn, const QString& table, int ownerId,
                            const QString& keyColumn, const QString* ownerColumn)
{
    if (periodLocksLifted()) return;
    const int kind = periodLocksContextKind();
    const QStringList marked = grid ? grid->MarkedKeys() : QStringList();
    if (marked.isEmpty()) {
        const TDateTime date = grid ? periodLocksDateOf(grid->CurrentValue(dateColumn)) : TDateTime();
        if (periodLocksCount(ownerId, kind, QStringLiteral("Data = :d"), {{QStringLiteral("d"), LockMonthText(date)}}) != 0)
            throw EQuenta(TekstBiezacyZablokowany);
        return;
    }
    QVariantList keys;
    for (const QString& key : marked) {
        bool number = false;
        const qint64 id = key.toLongLong(&number);
        keys.append(number ? QVariant(id) : QVariant(key));
    }
    const TInClause in = TAlgoTools::MakeInClause(keys, QStringLiteral("klucz"));
    QVariantMap values{{QStringLiteral("wlasciciel"), ownerId}, {QStringLiteral("rodzaj"), kind}};
    for (const auto& [name, value] : in.Params)
        values.insert(name, value);
    const QString date = periodLocksPlainName(dateColumn);
    const QString owner =
        ownerColumn ? periodLocksPlainName(ownerColumn->trimmed().isEmpty() ? QStringLiteral("ID_FIRMY")
                                                                             : ownerColumn->trimmed()) +
                          QStringLiteral(" = :wlasciciel and ")
                    : QString();
    const QString sql =
        QStringLiteral("select count(*) from ") + periodLocksPlainName(table) + QStringLiteral(" where ") + owner +
        periodLocksPlainName(keyColumn.trimmed().isEmpty() ? QStringLiteral("ID") : keyColumn.trimmed()) +
        QStringLiteral(" in (") + in.Sql + QStringLiteral(") and substr(") + date +
        QStringLiteral(", 1, 7) || '-01' in (select Data from KP_BLOKOWANIE_OKRESOW where IDFirmy = :wlasciciel "
                       "and CzyFirma = :rodzaj)");
    if (periodLocksConnection().Scalar(sql, values).toInt() != 0)
        throw EQuenta(TekstZaznaczoneZablokowane);
}

} // namespace

void CheckGridRowsNotLocked(TWFDBGrid* grid, const QString& dateColumn, const QString& table, int ownerId,
                            const QString& keyColumn, const QString& ownerColumn)
{
    checkGridRowsNotLocked(grid, dateColumn, table, ownerId, keyColumn, &ownerColumn);
}

void CheckCommonGridRowsNotLocked(TWFDBGrid* grid, const QString& dateColumn, const QString& table, int ownerId,
                                  const QString& keyColumn)
{
    checkGridRowsNotLocked(grid, dateColumn, table, ownerId, keyColumn, nullptr);
}

void CheckRecordDeleteNotLocked(int ownerId, TDateTime date)
{
    if (periodLocksLifted()) return;
    if (periodLocksCount(ownerId, periodLocksContextKind(), QStringLiteral("Data = :d"),
                         {{QStringLiteral("d"), LockMonthText(date)}}) != 0)
        throw EQuenta(TekstUsuwanyZablokowany);
}

void CheckRangeDeleteNotLocked(const QString& start, const QString& end, int ownerId)
{
    if (periodLocksLifted()) return;
    if (periodLocksCount(ownerId, periodLocksContextKind(), QStringLiteral("Data between :od and :do"),
                         {{QStringLiteral("od"), LockMonthText(periodLocksParseDate(start))},
                          {QStringLiteral("do"), LockMonthText(periodLocksParseDate(end))}}) > 0)
        throw EQuenta(TekstUsuwanieZOkresuZablokowanego);
}

void GetLockedMonths(int ownerId, QList<int>& dayNumbers)
{
    auto rows = periodLocksConnection().Query(
        QStringLiteral("select Data from KP_BLOKOWANIE_OKRESOW where CzyFirma = :rodzaj and IDFirmy = :wlasciciel "
                       "order by Data"),
        {{QStringLiteral("rodzaj"), periodLocksContextKind()}, {QStringLiteral("wlasciciel"), ownerId}});
    for (; rows && !rows->AtEnd(); rows->Next())
        dayNumbers.append(periodLocksDayNumber(periodLocksDateOf(rows->Value(0))));
}

bool IsMonthInList(const QList<int>& dayNumbers, TDateTime date)
{
    return dayNumbers.contains(periodLocksDayNumber(date));
}

void CheckDateChangeAllowed(const QList<int>& dayNumbers, TDateTime date1, TDateTime date2)
{
    if (IsMonthInList(dayNumbers, date1) || IsMonthInList(dayNumbers, date2))
        throw EQuenta(TekstOkresZablokowany);
}

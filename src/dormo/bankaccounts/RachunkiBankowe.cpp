#include "dormo/bankaccounts/RachunkiBankowe.h"

#include <QPainter>
#include <QRect>

#include "database/procedures/Identifiers.h"
#include "dormo/core/Data.h"
#include "dormo/core/Globals.h"
#include "platform/base/Context.h"
#include "platform/base/HandleException.h"
#include "platform/base/Walidator.h"
#include "platform/db/ADOConnection.h"
#include "platform/db/Cursor.h"
#include "platform/db/ProcedureRegistry.h"
#include "platform/grid/WFADODataSet.h"
#include "platform/grid/WFDBGrid.h"
#include "platform/tools/DayNumbers.h"
#include "platform/vcl/Exception.h"

namespace {

TADOConnection& rachunkiEditConnection()
{
    if (!DataM || !DataM->EditConnection)
        throw Exception(QStringLiteral("Brak połączenia z bazą danych"));
    return *DataM->EditConnection;
}

QString rachunkiSqlDate(const TDateTime& date)
{
    return QLatin1Char('\'') + date.Date().toString(QStringLiteral("yyyy-MM-dd")) + QLatin1Char('\'');
}

// An integer answer of a look-up whose failure only means "not found": the cause is logged.
int rachunkiInt(TADOConnection& connection, const QString& sql, const QVariantMap& params, const QString& what)
{
    try {
        const QVariant v = connection.Scalar(sql, params);
        return v.isNull() ? 0 : v.toInt();
    } catch (const Exception& e) {
        THandleException::SaveToEventLog(e, what);
        return 0;
    }
}

const char* const kRachunkiOwnerParam = "RachunekPodmiot";

// " = id" for one owner; " In (:RachunekPodmiot0, …)" with the ids bound for several, so no
// opener's text ever reaches the statement.
QString rachunkiOwnerCondition(const QVariant& owners, QVariantMap* params)
{
    const auto invalid = [] { return Exception(QStringLiteral("Nieprawidłowy kontekst browsera rachunków!")); };
    if (owners.typeId() == QMetaType::QVariantList) {
        const QVariantList ids = owners.toList();
        if (!params)
            throw invalid();
        if (ids.isEmpty())
            return QStringLiteral(" In (Null)");
        QStringList names;
        for (const QVariant& id : ids) {
            bool ok = false;
            const qint64 value = id.toLongLong(&ok);
            if (!ok)
                throw invalid();
            const QString name = QString::fromLatin1(kRachunkiOwnerParam) + QString::number(names.size());
            params->insert(name, value);
            names << QLatin1Char(':') + name;
        }
        return QStringLiteral(" In (") + names.join(QStringLiteral(", ")) + QLatin1Char(')');
    }
    bool ok = false;
    const qint64 id = owners.typeId() == QMetaType::QString ? owners.toString().trimmed().toLongLong(&ok)
                                                            : owners.toLongLong(&ok);
    if (!ok)
        throw invalid();
    return QStringLiteral(" = ") + QString::number(id);
}

QList<int> rachunkiIds(TADOConnection& connection, const QString& sql, const QVariantMap& params)
{
    QList<int> ids;
    for (auto rows = connection.Query(sql, params); rows && !rows->AtEnd(); rows->Next())
        ids << rows->Value(0).toInt();
    return ids;
}

QString rachunkiIdList(const QList<int>& ids)
{
    if (ids.isEmpty())
        return QStringLiteral("Is Null");
    QStringList texts;
    for (const int id : ids)
        texts << QString::number(id);
    return QStringLiteral("In (") + texts.join(QStringLiteral(", ")) + QLatin1Char(')');
}

} // namespace

QList<int> KP_FirmyUdzialowca(TADOConnection& connection, int partnerId, const QDate& date)
{
    return rachunkiIds(connection,
                       QStringLiteral("select distinct R.ID_FIRMY from KP_REMANENT R join KP_UDZIALY U on "
                                      "U.ID_REMANENTU = R.ID where U.ID_UDZIALOWCA = :udzialowiec and R.ID = (select "
                                      "R2.ID from KP_REMANENT R2 where R2.ID_FIRMY = R.ID_FIRMY and substr(R2.DATA, 1, "
                                      "10) <= :dzien order by R2.DATA desc, R2.ID desc limit 1) order by 1"),
                       {{QStringLiteral("udzialowiec"), partnerId}, {QStringLiteral("dzien"), date.toString(Qt::ISODate)}});
}

QList<int> KP_UdzialowcyFirmy(TADOConnection& connection, int companyId, const QDate& date)
{
    return rachunkiIds(connection,
                       QStringLiteral("select distinct U.ID_UDZIALOWCA from KP_UDZIALY U where U.ID_REMANENTU = "
                                      "(select R.ID from KP_REMANENT R where R.ID_FIRMY = :firma and substr(R.DATA, 1, "
                                      "10) <= :dzien order by R.DATA desc, R.ID desc limit 1) order by 1"),
                       {{QStringLiteral("firma"), companyId}, {QStringLiteral("dzien"), date.toString(Qt::ISODate)}});
}

QString WarunekWlascicielaMikrorachunku(const QString& prefix)
{
    return WarunekWlascicielaMikrorachunku(rachunkiEditConnection(), prefix);
}

QString WarunekWlascicielaMikrorachunku(TADOConnection& connection, const QString& prefix)
{
    const TContext::TState state = Ctx ? Ctx->GetState() : TContext::Empty;
    if (state != TContext::Partner && state != TContext::Company)
        return {};
    QDate month(MiesiacAktualny.Rok, MiesiacAktualny.Miesiac, 1);
    if (!month.isValid())
        month = QDate(QDate::currentDate().year(), QDate::currentDate().month(), 1);
    QString condition = QStringLiteral(" ");
    if (!prefix.isEmpty())
        condition += prefix + QLatin1Char(' ');
    condition += QStringLiteral("((MikrorachunekIDUdzialowca Is Null And MikrorachunekIDFirmy Is Null)");
    if (state == TContext::Partner) {
        condition += QStringLiteral(" Or MikrorachunekIDUdzialowca = ") + QString::number(TAktualnyUdzialowiec::ID) +
                     QStringLiteral(" Or MikrorachunekIDFirmy ") +
                     rachunkiIdList(KP_FirmyUdzialowca(connection, TAktualnyUdzialowiec::ID, month));
    } else {
        condition += QStringLiteral(" Or MikrorachunekIDFirmy = ") + QString::number(TAktualnaFirma::ID) +
                     QStringLiteral(" Or MikrorachunekIDUdzialowca ") +
                     rachunkiIdList(KP_UdzialowcyFirmy(connection, TAktualnaFirma::ID, month));
    }
    return condition + QLatin1Char(')');
}

bool DopuszczaMikrorachunki(int kind)
{
    using namespace bankaccounts;
    return kind == KindCompany || kind == KindPartner || kind == KindOffice || kind == KindEmployee;
}

QString WarunekMikrorachunku(const QString& prefix, int mode)
{
    if (mode != 1 && mode != 2)
        return QStringLiteral(" ");
    QString s = QStringLiteral(" ");
    if (!prefix.isEmpty())
        s += prefix + QLatin1Char(' ');
    return s + (mode == 1 ? QStringLiteral("Mikrorachunek = 1") : QStringLiteral("Mikrorachunek <> 1"));
}

QString CzytelnyNumerRachunku(int id, const QString& letter, int mode)
{
    return CzytelnyNumerRachunku(rachunkiEditConnection(), id, letter, mode);
}

QString CzytelnyNumerRachunku(TADOConnection& connection, int id, const QString& letter, int mode)
{
    using namespace bankaccounts;
    const QChar l = letter.isEmpty() ? QChar() : letter.at(0);
    QString suffix;
    int kind = 0;
    if (l == u'F') {
        suffix = QStringLiteral("RACHUNEK_FIRMY");
        kind = KindCompany;
    } else if (l == u'K') {
        suffix = QStringLiteral("RACHUNEK_KONTRAHENTA");
        kind = KindContractor;
    } else if (l == u'P') {
        suffix = QStringLiteral("RACHUNEK_PRACOWNIKA");
        kind = KindEmployee;
    } else if (l == u'U') {
        suffix = QStringLiteral("RACHUNEK_URZEDU");
        kind = KindOffice;
    } else if (l == u'W') {
        suffix = QStringLiteral("RACHUNEK_UDZIALOWCA");
        kind = KindPartner;
    } else {
        throw Exception(QStringLiteral("Zły typ płatnika '") + letter + QStringLiteral("'!"));
    }
    if (!DopuszczaMikrorachunki(kind))
        mode = 0;
    const QVariant v = connection.Scalar(QStringLiteral("select trim(coalesce(LiczbaKontrolna, '') || ' ' || NumerRachunku) "
                                                        "from KP_V_") +
                                             suffix + QStringLiteral(" where IDRachunku = :id") +
                                             WarunekMikrorachunku(QStringLiteral("and"), mode),
                                         {{QStringLiteral("id"), id}});
    return v.isNull() ? QString() : v.toString();
}

void SQLRachunkowPodmiotu(int kind, int filter, QString& select, QString& where, const TDateTime& date,
                          const QVariant& owners, QVariantMap* params)
{
    using namespace bankaccounts;
    QString owner = rachunkiOwnerCondition(owners, params);
    const QString status = QStringLiteral("WPVATStatus, WPVATStatusOpis, WPVATCzasZapytania, "
                                          "substr(WPVATCzasZapytania, 12, 8) as WPVATGodzZapytania, WPVATRequestID");
    bool dates = false;
    bool micro = false;
    where.clear();
    switch (kind) {
    case KindCompany:
        select = QStringLiteral("Select IDRachunku, NazwaBanku, CzytelnyNRB, NazwaRachunku, NazwaFirmy, DataOd, DataDo, "
                                "ZwrotPodatku, JedenProcent, RodzajRachunku, ") +
                 status + QStringLiteral(" From KP_V_RACHUNEK_FIRMY");
        where = QStringLiteral("IDFirmy") + owner;
        dates = micro = true;
        break;
    case KindContractor:
        select = QStringLiteral("Select IDRachunku, NazwaBanku, CzytelnyNRB, NazwaRachunku, ") + status +
                 QStringLiteral(" From KP_V_RACHUNEK_KONTRAHENTA");
        where = QStringLiteral("IDKontrahenta") + owner;
        break;
    case KindPartner:
        select = QStringLiteral("Select IDRachunku, NazwaBanku, CzytelnyNRB, NazwaRachunku, DataOd, DataDo, Osobisty, "
                                "RodzajRachunku, ") +
                 status + QStringLiteral(" From KP_V_RACHUNEK_UDZIALOWCA");
        where = QStringLiteral("IDUdzialowca") + owner;
        dates = micro = true;
        break;
    case KindOffice:
        if (Ctx && Ctx->GetState() == TContext::Partner)
            owner += QStringLiteral(" And (MikrorachunekIDUdzialowca = ") + QString::number(TAktualnyUdzialowiec::ID) +
                     QStringLiteral(" Or Mikrorachunek <> 1)");
        else if (Ctx && Ctx->GetState() == TContext::Company)
            owner += QStringLiteral(" And (MikrorachunekIDFirmy = ") + QString::number(TAktualnaFirma::ID) +
                     QStringLiteral(" Or Mikrorachunek <> 1)");
        select = QStringLiteral("Select IDRachunku, NazwaBanku, CzytelnyNRB, NazwaRachunku, RodzajRachunku, "
                                "MikrorachunekNazwaPodmiotu, MikrorachunekIDPodmiotu From KP_V_RACHUNEK_URZEDU");
        where = QStringLiteral("IDUrzedu") + owner;
        micro = true;
        break;
    case KindEmployee:
        select = QStringLiteral("Select IDRachunku, NazwaBanku, CzytelnyNRB, NazwaRachunku, Osobisty, RodzajRachunku "
                                "From KP_V_RACHUNEK_PRACOWNIKA");
        where = QStringLiteral("IDPracownika") + owner;
        dates = micro = true;
        break;
    default:
        throw Exception(QStringLiteral("Nieprawidłowy kontekst browsera rachunków!"));
    }
    if (dates && !date.IsEmpty())
        where += QStringLiteral(" And ") + rachunkiSqlDate(date) +
                 QStringLiteral(" Between coalesce(DataOd, '1900-01-01') And coalesce(DataDo, '2999-01-01')");
    if (micro)
        where += WarunekMikrorachunku(QStringLiteral("And"), filter);
}

void PrzygotujListeRachunkow(int kind, TWFDBGrid* grid, TWFADODataSet* dataSet, QString& caption, int& statusColumn,
                             int filter, bool dlaPITu, const TDateTime& date, const QVariant& owners)
{
    using namespace bankaccounts;
    using dormo::db::ColumnKind;
    QString select, where;
    QVariantMap params;
    SQLRachunkowPodmiotu(kind, filter, select, where, date, owners, &params);
    static const QHash<int, QString> owner{{KindCompany, QStringLiteral("Firmy")},
                                           {KindContractor, QStringLiteral("Kontrahenta")},
                                           {KindPartner, QStringLiteral("Udziałowca")},
                                           {KindOffice, QStringLiteral("Urzędu")},
                                           {KindEmployee, QStringLiteral("Pracownika")}};
    caption = QStringLiteral("Rachunki ") + owner.value(kind);
    statusColumn = -1;
    dataSet->SqlSource = select;
    dataSet->SqlMainFilter = where;
    dataSet->RemoveParams(QString::fromLatin1(kRachunkiOwnerParam));
    for (auto it = params.cbegin(); it != params.cend(); ++it)
        dataSet->SetParam(it.key(), it.value());
    dataSet->SqlMainID = QStringLiteral("IDRachunku");
    dataSet->SqlOrder = kind == KindCompany && dlaPITu ? QStringLiteral("NazwaFirmy") : QStringLiteral("CzytelnyNRB");
    grid->Columns().clear();
    const auto col = [grid](const char* field, const QString& title, int width, ColumnKind k = ColumnKind::Text) {
        grid->AddCol(QLatin1String(field), title, width == 0 ? 80 : width, k);
    };
    const auto statusColumns = [&] {
        statusColumn = int(grid->Columns().size());
        col("WPVATStatus", QStringLiteral("Status"), 16, ColumnKind::Integer);
        col("WPVATStatusOpis", QStringLiteral("Opis statusu"), 0);
        col("WPVATCzasZapytania", QStringLiteral("Dzień zapytania"), 60, ColumnKind::Date);
        col("WPVATGodzZapytania", QStringLiteral("Godz.zapytania"), 46);
        col("WPVATRequestID", QStringLiteral("Identyfikator"), 90);
    };
    if (kind == KindCompany && dlaPITu)
        col("NazwaFirmy", QStringLiteral("Firma"), 150);
    col("NazwaBanku", QStringLiteral("Bank"), 150);
    col("CzytelnyNRB", QStringLiteral("Numer rachunku"), 150);
    col("NazwaRachunku", QStringLiteral("Opis"), 150);
    switch (kind) {
    case KindCompany:
        col("DataOd", QStringLiteral("Od"), 0, ColumnKind::Date);
        col("DataDo", QStringLiteral("Do"), 0, ColumnKind::Date);
        col("ZwrotPodatku", QStringLiteral("Zwrot podatku"), 0, ColumnKind::Boolean);
        col("JedenProcent", QStringLiteral("1%"), 0, ColumnKind::Boolean);
        col("RodzajRachunku", QStringLiteral("Rodzaj"), 0);
        statusColumns();
        break;
    case KindContractor:
        statusColumns();
        break;
    case KindPartner:
        col("DataOd", QStringLiteral("Od dnia"), 150, ColumnKind::Date);
        col("DataDo", QStringLiteral("Do dnia"), 150, ColumnKind::Date);
        col("Osobisty", QStringLiteral("ROR"), 10, ColumnKind::Boolean);
        col("RodzajRachunku", QStringLiteral("Rodzaj"), 0);
        statusColumns();
        break;
    case KindOffice:
        col("RodzajRachunku", QStringLiteral("Rodzaj"), 0);
        col("MikrorachunekNazwaPodmiotu", QStringLiteral("Właściciel MR"), 0);
        col("MikrorachunekIDPodmiotu", QStringLiteral("ID właściciela MR"), 0);
        break;
    case KindEmployee:
        col("Osobisty", QStringLiteral("ROR"), 10, ColumnKind::Boolean);
        col("RodzajRachunku", QStringLiteral("Rodzaj"), 0);
        break;
    default:
        break;
    }
    grid->ColumnsChanged();
}

QString NRBBiezacegoWiersza(const TWFDBGrid& grid)
{
    if (!grid.HasRows())
        return {};
    const QString digits = TWalidator::DigitOnly(grid.CurrentValue(QStringLiteral("CzytelnyNRB")).toString());
    return TWalidator::NRB::IsValid(digits) ? digits : QString();
}

int IkonaStatusuRachunku(const QString& cell)
{
    bool ok = false;
    int value = cell.trimmed().toInt(&ok);
    if (!ok)
        value = -10;
    switch (std::uint8_t(value)) {
    case 254:
        return 3;
    case 0:
        return 1;
    case 1:
        return 2;
    default:
        return 0;
    }
}

void RysujKomorkeRachunku(TWFDBGrid& grid, int column, QString& text, const QRect& rect, QPainter& canvas,
                          int statusColumn, int defaultId)
{
    const auto& columns = grid.Columns();
    if (column >= 0 && column < columns.size() && columns[column].FieldName == QLatin1String("NazwaBanku")) {
        if (defaultId != 0 && grid.CurrentKey().isValid()) {
            // The row drawn is the one whose key the model gives for the cell's rectangle.
            const int row = grid.rowAt(rect.center().y());
            const QVariant key = row >= 0 ? grid.Model()->Key(row) : QVariant();
            if (key.isValid() && key.toInt() == defaultId) {
                canvas.fillRect(rect, QColor(255, 236, 160));
                text = QStringLiteral("★ ") + text;
            }
        }
        return;
    }
    if (column == statusColumn) {
        static const QColor colours[] = {QColor(160, 160, 160), QColor(200, 40, 40), QColor(40, 160, 40),
                                         QColor(230, 160, 0)};
        const int image = IkonaStatusuRachunku(text);
        const int side = std::min(rect.width(), rect.height()) - 4;
        canvas.save();
        canvas.setRenderHint(QPainter::Antialiasing);
        canvas.setBrush(colours[image]);
        canvas.setPen(Qt::NoPen);
        canvas.drawEllipse(QRect(rect.x() + (rect.width() - side) / 2, rect.y() + 2, side, side));
        canvas.restore();
        text.clear();
    }
}

TBankWgNumeru BankWgNumeru(TADOConnection& connection, const QString& numerBanku)
{
    TBankWgNumeru bank;
    try {
        const auto row = connection.Query(QStringLiteral("select ID_BANKU, NAZWA from BANKI where NUMER_BANKU = :numer "
                                                         "order by ID_BANKU limit 1"),
                                          {{QStringLiteral("numer"), numerBanku}});
        if (row && !row->AtEnd()) {
            bank.Id = row->Value(0).toInt();
            bank.Nazwa = row->Value(1).toString();
        } else if (numerBanku.size() == 8) {
            // No bank of the whole sort number: the bank of its identifier is named, with no
            // bank row to point to.
            bank.Nazwa = connection
                             .Scalar(QStringLiteral("select NAZWA from KP_BANKI where ID = :id"),
                                     {{QStringLiteral("id"), numerBanku.left(4)}})
                             .toString();
        }
    } catch (const Exception& e) {
        THandleException::SaveToEventLog(e, QStringLiteral("Bank wg numeru"));
    }
    return bank;
}

int ZapiszBankWgNumeru(TADOConnection& connection, const QString& numerBanku)
{
    if (numerBanku.size() != 8 || TWalidator::DigitOnly(numerBanku) != numerBanku)
        return 0;
    const QVariant known = connection.Scalar(
        QStringLiteral("select ID_BANKU from BANKI where NUMER_BANKU = :numer order by ID_BANKU limit 1"),
        {{QStringLiteral("numer"), numerBanku}});
    if (!known.isNull())
        return known.toInt();
    const QString name = connection
                             .Scalar(QStringLiteral("select NAZWA from KP_BANKI where ID = :id"),
                                     {{QStringLiteral("id"), numerBanku.left(4)}})
                             .toString();
    if (name.isEmpty())
        return 0;
    const int id = int(dormo::database::TakeIdentifier(connection, bankaccounts::KindBanks,
                                                       {{QStringLiteral("BANKI"), QStringLiteral("ID_BANKU")}}) +
                       1);
    connection.Exec(QStringLiteral("insert into BANKI (ID_BANKU, SYMBOL, NAZWA, NUMER_BANKU) values (:id, :symbol, "
                                   ":nazwa, :numer)"),
                    {{QStringLiteral("id"), id},
                     {QStringLiteral("symbol"), name},
                     {QStringLiteral("nazwa"), name},
                     {QStringLiteral("numer"), numerBanku}});
    return id;
}

QString PobierzSymbolBanku(int id)
{
    const QVariant v = rachunkiEditConnection().Scalar(QStringLiteral("select SYMBOL from BANKI where ID_BANKU = :id"),
                                                        {{QStringLiteral("id"), id}});
    return v.isNull() ? QString() : v.toString();
}

QString PobierzNazweBanku(int id)
{
    const QVariant v = rachunkiEditConnection().Scalar(QStringLiteral("select NAZWA from BANKI where ID_BANKU = :id"),
                                                        {{QStringLiteral("id"), id}});
    return v.isNull() ? QString() : v.toString();
}

namespace Dormos {

int PobierzRachunekPodmiotu(int id, const QString& code, int mode, const TDateTime& date, bool useDate)
{
    return PobierzRachunekPodmiotu(rachunkiEditConnection(), id, code, mode, date, useDate);
}

int PobierzRachunekPodmiotu(TADOConnection& connection, int id, const QString& code, int mode,
                            const TDateTime& date, bool useDate)
{
    const QString upper = code.toUpper();
    const QChar letter = upper.isEmpty() ? QChar() : upper.at(0);
    const QVariantMap byId{{QStringLiteral("id"), id}};
    const QString what = QStringLiteral("Rachunek podmiotu");
    int result = 0;
    // The party's default, else its first account (the oldest).
    const auto defaultOrFirst = [&](const char* defaultSql, const char* firstSql) {
        result = rachunkiInt(connection, QLatin1String(defaultSql), byId, what);
        if (result == 0)
            result = rachunkiInt(connection, QLatin1String(firstSql), byId, what);
    };
    if (letter == u'F') {
        result = PobierzRachunekFirmy(connection, id, useDate, mode, date);
    } else if (letter == u'K') {
        defaultOrFirst("select coalesce(ID_RACHUNKU, 0) from KONTRAHENT where ID_KONTRAHENTA = :id",
                       "select ID_RACHUNKU from RACHUNEK_KONTRAHENTA where ID_KONTRAHENTA = :id order by ID_RACHUNKU "
                       "limit 1");
    } else if (letter == u'P') {
        defaultOrFirst("select coalesce(ID_RACHUNKU, 0) from PRACOWNIK where ID_PRACOWNIKA = :id",
                       "select ID_RACHUNKU from RACHUNEK_PRACOWNIKA where ID_PRACOWNIKA = :id order by ID_RACHUNKU "
                       "limit 1");
    } else if (letter == u'W') {
        defaultOrFirst("select coalesce(ID_KONTA_DOMYSLNEGO, 0) from KP_UDZIALOWIEC where ID = :id",
                       "select ID_RACHUNKU from KP_RACHUNEK_UDZIALOWCA where ID_UDZIALOWCA = :id order by "
                       "ID_RACHUNKU limit 1");
    } else if (letter == u'U') {
        if (upper.size() == 1)
            result = rachunkiInt(connection, QStringLiteral("select coalesce(ID_RACHUNKU, 0) from URZEDY where "
                                                            "ID_URZEDU = :id"),
                                 byId, what);
        if (result == 0 || upper.size() > 1) {
            try {
                const auto rows = connection.Query(QStringLiteral("select ID_RACHUNKU, NUMER_RACHUNKU from "
                                                                  "RACHUNEK_URZEDU where ID_URZEDU = :id order by "
                                                                  "ID_RACHUNKU"),
                                                   byId);
                bool first = true;
                for (; rows && !rows->AtEnd(); rows->Next()) {
                    result = rows->Value(0).toInt();
                    const QString number = rows->Value(1).toString();
                    if (upper.size() == 1 && first)
                        break;
                    first = false;
                    if (upper.size() > 1) {
                        const QString ending = upper.mid(1, 2);
                        if (number.size() > 1 && number.right(2) == ending)
                            break;
                        if (number.endsWith(QLatin1String("000000")) && upper.size() > 2 && number.size() > 6 &&
                            upper.at(2) == number.at(number.size() - 7))
                            break;
                    }
                }
            } catch (const Exception& e) {
                THandleException::SaveToEventLog(e, what);
            }
        }
    }
    return std::max(result, 0);
}

int PobierzRachunekFirmy(TADOConnection& connection, int id, bool useDate, int mode, const TDateTime& date)
{
    const QString what = QStringLiteral("Rachunek firmy");
    const QString condition = WarunekMikrorachunku(QStringLiteral("and"), mode);
    int result = 0;
    if (useDate) {
        result = rachunkiInt(connection,
                             QStringLiteral("select coalesce(IDRachunku, 0) from KP_V_RACHUNEK_FIRMY where IDFirmy = :id "
                                            "and (DataDo >= :d or DataDo is null or DataDo = '') and DataOd <= :d") +
                                 condition + QStringLiteral(" order by DataOd desc, IDRachunku desc limit 1"),
                             {{QStringLiteral("id"), id}, {QStringLiteral("d"), date.Date().toString(Qt::ISODate)}},
                             what);
        if (result != 0)
            return result;
    }
    result = rachunkiInt(connection,
                         QStringLiteral("select IDRachunku from KP_V_RACHUNEK_FIRMY where IDFirmy = :id") + condition +
                             QStringLiteral(" order by coalesce(DataOd, '') desc, IDRachunku desc limit 1"),
                         {{QStringLiteral("id"), id}}, what);
    if (result != 0)
        return result;
    return rachunkiInt(connection, QStringLiteral("select coalesce(ID_Rachunku, 0) from FIRMA where ID_FIRMY = :id"),
                       {{QStringLiteral("id"), id}}, what);
}

} // namespace Dormos

bool DodajRachunekBankowy(TADOConnection& connection, int kind, int ownerId, const QString& number)
{
    using namespace bankaccounts;
    const QString table = kind == KindCompany    ? QStringLiteral("RACHUNEK_FIRMY")
                          : kind == KindPartner  ? QStringLiteral("KP_RACHUNEK_UDZIALOWCA")
                          : kind == KindEmployee ? QStringLiteral("RACHUNEK_PRACOWNIKA")
                                                 : QStringLiteral("RACHUNEK_KONTRAHENTA");
    const QString owner = kind == KindCompany    ? QStringLiteral("ID_FIRMY")
                          : kind == KindPartner  ? QStringLiteral("ID_UDZIALOWCA")
                          : kind == KindEmployee ? QStringLiteral("ID_PRACOWNIKA")
                                                 : QStringLiteral("ID_KONTRAHENTA");
    const QString digits = TWalidator::DigitOnly(number);
    if (digits.isEmpty())
        return false;
    // The same account stored with other blanks or hyphens is the same account.
    const auto rows = connection.Query(QStringLiteral("select LK, NUMER_RACHUNKU from ") + table + QStringLiteral(" where ") +
                                           owner + QStringLiteral(" = :owner"),
                                       {{QStringLiteral("owner"), ownerId}});
    for (; rows && !rows->AtEnd(); rows->Next())
        if (TWalidator::DigitOnly(rows->Value(0).toString() + rows->Value(1).toString()) == digits)
            return false;
    const bool nrb = TWalidator::NRB::IsValid(digits);
    const QString lk = nrb ? digits.left(2) : QString();
    const QString rest = nrb ? digits.mid(2) : digits;
    TBankWgNumeru bank = nrb ? BankWgNumeru(connection, rest.left(8)) : TBankWgNumeru{};
    if (nrb && bank.Id == 0)
        bank.Id = ZapiszBankWgNumeru(connection, rest.left(8));
    connection.Exec(QStringLiteral("insert into ") + table + QStringLiteral(" (") + owner +
                        QStringLiteral(", ID_BANKU, SYM_WALUTY, NUMER_RACHUNKU, NRB, AKTYWNY, NAZWA, LK) values (:owner, "
                                       ":bank, 'PLN', :numer, :nrb, 1, :nazwa, :lk)"),
                    {{QStringLiteral("owner"), ownerId},
                     {QStringLiteral("bank"), bank.Id},
                     {QStringLiteral("numer"), rest},
                     {QStringLiteral("nrb"), nrb ? 1 : 0},
                     {QStringLiteral("nazwa"), bank.Nazwa.left(50)},
                     {QStringLiteral("lk"), lk}});
    return true;
}

void MikrorachunkiFirmyDoUrzedu(TADOConnection& connection, int companyId, int officeId)
{
    // Without a known office nothing is moved: the micro-account stays where it stands.
    if (companyId <= 0 || officeId <= 0)
        return;
    connection.Exec(QStringLiteral("delete from RACHUNEK_URZEDU where MIKRORACHUNEK_ID_FIRMY = :firma and ID_URZEDU <> "
                                   ":urzad"),
                    {{QStringLiteral("firma"), companyId}, {QStringLiteral("urzad"), officeId}});
    const auto rows = connection.Query(
        QStringLiteral("select R.LK, R.NUMER_RACHUNKU, R.ID_BANKU, R.RODZAJ_RACHUNKU, R.NAZWA from RACHUNEK_FIRMY R join "
                       "RODZAJ_RACHUNKU T on T.Id = R.RODZAJ_RACHUNKU where T.Mikrorachunek = 1 and R.ID_FIRMY = :firma "
                       "order by R.ID_RACHUNKU"),
        {{QStringLiteral("firma"), companyId}});
    for (; rows && !rows->AtEnd(); rows->Next()) {
        const QVariantMap values{{QStringLiteral("urzad"), officeId},
                                 {QStringLiteral("lk"), rows->Value(0).toString()},
                                 {QStringLiteral("numer"), rows->Value(1).toString()},
                                 {QStringLiteral("bank"), rows->Value(2).toInt()},
                                 {QStringLiteral("rodzaj"), rows->Value(3)},
                                 {QStringLiteral("nazwa"), rows->Value(4).toString()},
                                 {QStringLiteral("firma"), companyId}};
        const QVariant there = connection.Scalar(QStringLiteral("select ID_RACHUNKU from RACHUNEK_URZEDU where ID_URZEDU "
                                                                "= :urzad and LK = :lk and NUMER_RACHUNKU = :numer"),
                                                 values);
        if (there.isNull())
            connection.Exec(QStringLiteral("insert into RACHUNEK_URZEDU (ID_URZEDU, ID_BANKU, SYM_WALUTY, NUMER_RACHUNKU, "
                                           "NRB, AKTYWNY, NAZWA, LK, RODZAJ_RACHUNKU, MIKRORACHUNEK_ID_FIRMY) values "
                                           "(:urzad, :bank, 'PLN', :numer, 1, 1, :nazwa, :lk, :rodzaj, :firma)"),
                            values);
        else
            connection.Exec(QStringLiteral("update RACHUNEK_URZEDU set MIKRORACHUNEK_ID_FIRMY = :firma where ID_RACHUNKU = "
                                           ":id"),
                            {{QStringLiteral("firma"), companyId}, {QStringLiteral("id"), there}});
    }
}

int UrzadSkarbowyFirmy(TADOConnection& connection, int companyId)
{
    // The tax office of the seat in force today; a company without a seat keeps the office its
    // micro-account already stands with.
    const auto seat = connection.Query(
        QStringLiteral("select ID_URZEDU_SKARBOWEGO from ADRESY_FIRMY where ID_FIRMY = :firma and TYP_ADRESU = 'S' "
                       "and DATA_OD <= :dzis order by DATA_OD desc limit 1"),
        {{QStringLiteral("firma"), companyId},
         {QStringLiteral("dzis"), DayNumber(TDateTime::CurrentDate(), DayCount::Clarion)}});
    if (seat && !seat->AtEnd() && seat->Value(0).toInt() > 0)
        return seat->Value(0).toInt();
    const QVariant office = connection.Scalar(QStringLiteral("select coalesce(max(ID_URZEDU), 0) from RACHUNEK_URZEDU "
                                                             "where MIKRORACHUNEK_ID_FIRMY = :firma"),
                                              {{QStringLiteral("firma"), companyId}});
    return office.isNull() ? 0 : office.toInt();
}

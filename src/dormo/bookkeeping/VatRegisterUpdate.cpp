#include "dormo/bookkeeping/VatRegisterUpdate.h"

#include <QVariantMap>

#include "database/procedures/EuVatRegisterPositions.h"
#include "platform/base/MsgBox.h"
#include "platform/base/UiService.h"
#include "platform/db/ADOConnection.h"
#include "platform/tools/DataCzas.h"
#include "platform/vcl/Exception.h"

namespace Dormos {

std::function<bool(int bank, const QDate& day)> PobierzKursyNaNastepnyDzienEBC;

namespace {

constexpr int kEcbBank = -1;

void information(const QString& text)
{
    MsgBox(text, QStringLiteral("Informacja"), MB_OK | MB_ICONINFORMATION);
}

// The distance sales the check looks at: of the company or of one register, with a VAT date in
// the period, kept in another currency than the euro.
bool needsEuroRates(TADOConnection& connection, const QString& owner, QVariantMap params, const QDate& from,
                    const QDate& to)
{
    params.insert(QStringLiteral("od"), from.toString(Qt::ISODate));
    params.insert(QStringLiteral("do"), to.toString(Qt::ISODate));
    const auto rows = connection.Query(
        QStringLiteral("select 1 from KP_ZAPIS where ") + owner +
            QStringLiteral(" and WARIANT_WSTO > 0 and coalesce(nullif(upper(trim(SYM_WALUTY)), ''), 'PLN') <> 'EUR' "
                           "and DATA_NALICZENIA_VAT between :od and :do limit 1"),
        params);
    return rows && !rows->AtEnd();
}

// The one rate check of the EU registers: the ECB's rates of the day that converts the period
// (its last day, or the next day the ECB published) are stored, or are downloaded now. The
// failure's alert ends with what cannot be drawn up.
bool euroRatesAvailable(TADOConnection& connection, const QDate& to, const QString& cannot)
{
    using namespace dormo::database;
    const QDate day = DzienKursuEBC(connection, to);
    if (KursyEUR(connection, day).contains(QStringLiteral("PLN")))
        return true;
    const QString symbol =
        connection.Scalar(QStringLiteral("select SYMBOL from V_BANK where ID_BANKU = :bank"),
                          {{QStringLiteral("bank"), kEcbBank}})
            .toString()
            .trimmed();
    const QString dayText = day.isValid() ? day.toString(QStringLiteral("yyyy-MM-dd")) : to.toString(QStringLiteral("yyyy-MM-dd"));
    QString cause;
    bool downloaded = false;
    if (day.isValid()) {
        if (!PobierzKursyNaNastepnyDzienEBC)
            cause = QStringLiteral("Pobieranie kursów walut nie jest dostępne.");
        else {
            try {
                downloaded = PobierzKursyNaNastepnyDzienEBC(kEcbBank, day) &&
                             KursyEUR(connection, day).contains(QStringLiteral("PLN"));
            } catch (const EAbort&) {
                throw;
            } catch (const Exception& error) {
                cause = error.Message;
            }
        }
    }
    if (!downloaded) {
        MsgBoxAlert(QStringLiteral("Brak kursów walut ") + symbol + QStringLiteral(" na dzień ") + dayText +
                    QStringLiteral("!\n") + cannot + (cause.isEmpty() ? QString() : u'\n' + cause));
        return false;
    }
    information(QStringLiteral("Pobrano kursy walut banku ") + symbol + QStringLiteral(" na dzień ") + dayText +
                u'.');
    return true;
}

} // namespace

int AktualizujRejestryVAT(TADOConnection& connection, int companyId, int kind, const QDate& from, const QDate& to,
                          bool showMessage)
{
    QString done;
    if (kind == 0) {
        try {
            connection.ExecProc(QStringLiteral("KP_AktualizujRejestry"), {companyId, from, to, 0, QVariant(), QVariant()});
        } catch (const EAbort&) {
            throw;
        } catch (const Exception& error) {
            throw Exception(QStringLiteral("Wystąpił błąd podczas aktualizacji rejestrów krajowych.") + error.Message);
        }
        done = QStringLiteral("Operacja aktualizacji rejestrów VAT krajowych zakończona poprawnie");
    } else {
        if (needsEuroRates(connection, QStringLiteral("ID_FIRMY in (:firma, :bufor)"),
                           {{QStringLiteral("firma"), companyId}, {QStringLiteral("bufor"), -companyId}}, from, to) &&
            !euroRatesAvailable(connection, to, QStringLiteral("Nie można sporządzić rejestrów OSS/IOSS ")))
            return 0;
        try {
            connection.ExecProc(QStringLiteral("KP_AktualizujRejestry_UE"), {companyId, from, to, 0, QVariant(), kind});
        } catch (const Exception& error) {
            throw Exception(QStringLiteral("Wystąpił błąd podczas aktualizacji rejestrów UE") + error.Message);
        }
        done = QStringLiteral("Operacja aktualizacji rejestrów VAT UE zakończona poprawnie ");
    }
    if (showMessage)
        information(done);
    return 1;
}

bool SprawdzKursyRejestruWSTO(TADOConnection& connection, int registerId, int year, int month)
{
    const auto row = connection.Query(QStringLiteral("select WARIANT_WSTO, NAZWA from KP_REJESTR_VAT where ID = :id"),
                                      {{QStringLiteral("id"), registerId}});
    if (!row || row->AtEnd())
        return true;
    const int variant = row->Value(0).toInt();
    const QString name = row->Value(1).toString().trimmed();
    QDate from;
    QDate to;
    if (variant == 1) {
        from = QDate(year, month, 1);
        to = from.addMonths(1).addDays(-1);
    } else if (variant == 2) {
        from = TDataCzas::KwartalStart(year, month).Date();
        to = TDataCzas::KwartalStop(year, month).Date();
    } else {
        return true;
    }
    if (!needsEuroRates(connection, QStringLiteral("ID_REJESTRU_VAT = :rejestr"),
                        {{QStringLiteral("rejestr"), registerId}}, from, to))
        return true;
    if (to > QDate::currentDate()) {
        information(QStringLiteral("Okres, za który chcesz sporządzić rejestr ") + name +
                    QStringLiteral(", jeszcze się nie zakończył, wobec czego nie można pobrać kursów walut "
                                   "niezbędnych do jego sporządzenia.\nNie można sporządzić rejestru VAT"));
        return false;
    }
    return euroRatesAvailable(connection, to, QStringLiteral("Nie można sporządzić rejestru ") + name + u'.');
}

int UsunUzytkownikowZRejestruVAT(int, int, const QDate&, const QDate&)
{
    return 0;
}

} // namespace Dormos

#include "dormo/bookkeeping/VatRegisterUpdate.h"

#include <QVariantMap>

#include "database/procedures/EuVatRegisterPositions.h"
#include "dormo/core/Data.h"
#include "dormo/core/FieldLookups.h"
#include "platform/base/MsgBox.h"
#include "platform/base/UiService.h"
#include "platform/db/ADOConnection.h"
#include "platform/tools/DataCzas.h"
#include "platform/vcl/Exception.h"

namespace Dormos {

std::function<bool(int bank, const QDate& day)> PobierzKursyNaNastepnyDzienEBC;

namespace {

constexpr int kEcbBank = -1;
// The object type of a VAT register in the registry of types.
constexpr int kVatRegisterKind = 6;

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

std::function<bool(const QString&, const QString&, const QStringList&, dormo::db::Cursor&, QString&)> WybierzZListy;

int UsunUzytkownikowZRejestruVAT(int registerId, int userId, const QDate& from, const QDate& to)
{
    if (!DataM || !DataM->EditConnection)
        throw Exception(QStringLiteral("Brak połączenia z bazą danych"));
    TADOConnection& connection = *DataM->EditConnection;
    const QVariant company = GetObjectFieldValue(QStringLiteral("ID_FIRMY"), kVatRegisterKind, registerId, true, 0);
    // A user who no longer exists is listed with an empty name.
    dormo::db::RowSet users;
    users.columns = {QStringLiteral("Nazwisko i imię"), QStringLiteral("Identyfikator")};
    for (auto rows = connection.Query(
             QStringLiteral("select distinct coalesce(U.NAZWISKO || ' ' || U.IMIE, ''), P.IDUzytkownika from "
                            "KP_VAT_REJESTR_POZYCJE P left outer join KP_UZYTKOWNIK U on P.IDUzytkownika = U.ID where "
                            "P.IDUzytkownika <> 0 and P.ID_FIRMY = :firma and P.DataObowiazkuVAT between :od and :do "
                            "and P.ID_Rejestru = :rejestr order by 2"),
             {{QStringLiteral("firma"), company.toInt()},
              {QStringLiteral("od"), from.toString(Qt::ISODate)},
              {QStringLiteral("do"), to.toString(Qt::ISODate)},
              {QStringLiteral("rejestr"), registerId}});
         rows && !rows->AtEnd(); rows->Next())
        users.AddRow({rows->Value(0).toString(), rows->Value(1).toString()});
    if (users.rows.empty())
        return 0;
    QString chosen = users.rows.front().value(1).toString();
    if (users.rows.size() > 1) {
        dormo::db::RowSetCursor list(users);
        if (!WybierzZListy)
            throw Exception(QStringLiteral("Wybór użytkownika nie jest dostępny."));
        if (!WybierzZListy(QStringLiteral("Lista użytkowników"),
                           QStringLiteral("\tW strukturach programu odnaleziono rejestry VAT z poprzedniej wersji programu, "
                                          "sporządzone przez różnych użytkowników. Wskaż na poniższej liście użytkownika, "
                                          "którego rejestry mają zostać przyjęte jako poprawne. \r\n\tAnulowanie wyboru "
                                          "może spowodować konieczność ponownego utworzenia rejestrów na podstawie "
                                          "istniejących zapisów po uprzednim odblokowaniu okresu"),
                           {}, list, chosen))
            return userId;
    }
    const QString statement = QStringLiteral(" exec KP_VAT_UsunUzytkownikazRV ") + QString::number(registerId) +
                              u',' + chosen + u',' + from.toString(Qt::ISODate) + u',' + to.toString(Qt::ISODate);
    try {
        connection.ExecProc(QStringLiteral("KP_VAT_UsunUzytkownikazRV"),
                            {registerId, chosen.toInt(), from.toString(Qt::ISODate), to.toString(Qt::ISODate)});
    } catch (const EAbort&) {
        throw;
    } catch (const Exception& error) {
        throw Exception(QStringLiteral("Podczas wykonywania polecenia  ") + statement +
                        QStringLiteral(" wystąpił błąd : ") + error.Message);
    }
    return 0;
}

} // namespace Dormos

#include "dormo/vatregisters/AktualnyRejestrVAT.h"

#include "platform/db/ADOConnection.h"

TAktualnyRejestrVAT AktualnyRejestrVAT;

namespace {

bool fillCurrentVatRegister(TADOConnection& connection, const QString& sql, int id)
{
    const auto rows = connection.Query(sql, {{QStringLiteral("id"), id}});
    if (!rows || rows->AtEnd()) return false;
    TAktualnyRejestrVAT r;
    r.Id = rows->Value(0).toInt();
    r.WariantVAT7 = rows->Value(1).toInt();
    r.WariantWSTO = rows->Value(2).toInt();
    r.RodzajDokumentu = rows->Value(3).toInt();
    r.TrybOdliczenia = rows->Value(4).toInt();
    r.Marza = rows->Value(5).toInt() != 0;
    r.Nazwa = rows->Value(6).toString().trimmed();
    AktualnyRejestrVAT = r;
    return true;
}

} // namespace

bool UstawAktualnyRejestrVAT(TADOConnection& connection, int registerId)
{
    return fillCurrentVatRegister(
        connection,
        QStringLiteral("select ID, WARIANT_VAT7, coalesce(WARIANT_WSTO, 0), RODZAJ_DOKUMENTU, "
                       "coalesce(TRYB_ODLICZENIA, 0), coalesce(MARZA, 0), NAZWA from KP_REJESTR_VAT "
                       "where ID = :id"),
        registerId);
}

bool UstawRejestrZapisu(TADOConnection& connection, int entryId)
{
    return fillCurrentVatRegister(
        connection,
        QStringLiteral("select z.ID_REJESTRU_VAT, rv.WARIANT_VAT7, coalesce(rv.WARIANT_WSTO, 0), "
                       "rv.RODZAJ_DOKUMENTU, coalesce(rv.TRYB_ODLICZENIA, 0), coalesce(rv.MARZA, 0), "
                       "rv.NAZWA from KP_ZAPIS z join KP_REJESTR_VAT rv on rv.ID = z.ID_REJESTRU_VAT "
                       "where z.ID = :id"),
        entryId);
}

#include "dormo/declarations/DeclarationLookups.h"

#include <memory>
#include <optional>

#include <QDate>
#include <QStringList>

#include "database/procedures/BoundLists.h"
#include "dormo/access/GlobalSpecific.h"
#include "dormo/bookkeeping/VatSettlement.h"
#include "dormo/core/Data.h"
#include "dormo/core/FieldLookups.h"
#include "dormo/core/Globals.h"
#include "dormo/core/Tex.h"
#include "dormo/declarations/WyborDeklaracji.h"
#include "dormo/periods/Informacja.h"
#include "platform/base/Context.h"
#include "platform/base/HandleException.h"
#include "platform/base/MsgBox.h"
#include "platform/db/Field.h"
#include "platform/tools/DataCzas.h"
#include "platform/vcl/Exception.h"

namespace {

QString iso(TDateTime date) { return date.Date().toString(Qt::ISODate); }

// The first column of the first row, or nothing; a failed read is logged by the query object.
QVariant firstValue(const QString& sql, const QVariantMap& values)
{
    std::unique_ptr<Tex> rows = OpenBoundQuery(sql, values);
    return rows->Eof() ? QVariant() : rows->Field(0)->Value();
}

int firstInteger(const QString& sql, const QVariantMap& values)
{
    const QVariant value = firstValue(sql, values);
    return value.isNull() ? 0 : dormo::db::VariantToInteger(value);
}

TDateTime firstDayOfCurrentMonth() { return TDateTime::FromDate(MiesiacAktualny.Rok, MiesiacAktualny.Miesiac, 1); }

// The conditions that pick the stored declarations of a new one's period, by type; the type
// whose stored declarations are looked at comes first. No entry: a type never looked up.
struct TWarunkiOkresu
{
    int typ;
    QString warunki;
};

std::optional<TWarunkiOkresu> warunkiOkresu(int typ)
{
    const QString miesiac = QStringLiteral(" and D.MIESIAC_ROK = :start");
    switch (typ) {
    case 1: case 3: case 4: case 5: case 9: case 10: case 13: case 15: case 16: case 17: case 18: case 19:
    case 21: case 22: case 23: case 24: case 25: case 36: case 37: case 38: case 39: case 40: case 42: case 43:
    case 45: case 46: case 48: case 50: case 52: case 53: case 54: case 55: case 56: case 57: case 58: case 59:
    case 501: case 503: case 504: case 506: case 507:
        // A PIT-8AR is matched against PIT-8AR: matching it against type 26 never found the stored
        // ones and let duplicates be made.
        return TWarunkiOkresu{typ, miesiac};
    case 8:
        return TWarunkiOkresu{typ, miesiac + QStringLiteral(" and D.ID_PRACOWNIKA = :pracownik")};
    case 20: case 41:
        return TWarunkiOkresu{typ, QStringLiteral(" and D.ID_PRACOWNIKA = :pracownik") + miesiac};
    case 505: case 508:
        return TWarunkiOkresu{typ, miesiac + QStringLiteral(" and D.Data_Do = :end")};
    default:
        return std::nullopt;
    }
}

} // namespace

int KP_D_CzyVATKwartalny(int companyId, TDateTime date)
{
    try {
        return Dormos::OkresVAT(*DataM->EditConnection, companyId, date.Date()).Kwartalny ? 1 : 0;
    } catch (const Exception& e) {
        THandleException::SaveToEventLog(e, QStringLiteral("KP_D_CzyVATKwartalny"));
        return 0;
    }
}

int KP_D_CzyVATUEMiesieczny(int companyId, TDateTime date)
{
    const QVariant rytm = firstValue(
        QStringLiteral("select KwartalMiesiac from KP_D_VATUE where IDFirmy = :firma and DataOd <= :d "
                       "order by DataOd desc limit 1"),
        {{QStringLiteral("firma"), companyId}, {QStringLiteral("d"), iso(date)}});
    return rytm.isNull() || rytm.toInt() != 0 ? 1 : 0;
}

int KP_U_PIT_KWARTALNY(int partnerId, int year)
{
    return firstInteger(QStringLiteral("select coalesce(PIT_kwartalny, 0) from KP_HISTORIA_UDZIALOWCA "
                                       "where IDUdzialowca = :id and Rok <= :rok order by Rok desc limit 1"),
                        {{QStringLiteral("id"), partnerId}, {QStringLiteral("rok"), year}}) == 1
               ? 1
               : 0;
}

int KP_DN_CzyVATZD(int companyId, TDateTime start, TDateTime end)
{
    // An empty end is the month of the start.
    const TDateTime koniec = end.IsEmpty() ? TDataCzas::KoniecMiesiaca(start) : end;
    // The corrections of art. 89a are entries naming the unpaid invoice (IDVAT150) in a domestic
    // sales register.
    return firstInteger(QStringLiteral("select count(*) from KP_ZAPIS z join KP_REJESTR_VAT r on r.ID = "
                                       "z.ID_REJESTRU_VAT where z.ID_FIRMY = :firma and z.IDVAT150 <> 0 and "
                                       "r.WARIANT_VAT7 = 1 and z.DATA_ZAPISU >= :od and z.DATA_ZAPISU <= :do"),
                        {{QStringLiteral("firma"), companyId},
                         {QStringLiteral("od"), iso(start)},
                         {QStringLiteral("do"), iso(koniec)}}) > 0
               ? 1
               : 0;
}

int WybierzIstniejacaDeklaracje(int typ, int idWlasciciela, int idPracownika, TDateTime start, TDateTime end)
{
    const std::optional<TWarunkiOkresu> warunki = warunkiOkresu(typ);
    if (!warunki) {
        MsgBoxAlert(QStringLiteral("Nieznany typ deklaracji o identyfikatorze ") + QString::number(typ));
        return -1;
    }
    std::unique_ptr<Tex> rows = OpenBoundQuery(
        QStringLiteral("select D.ID, D.Data, D.Nazwa, D.Komentarz, D.WLASCIWA as Wlasciwa, D.IDSporzadzajacego "
                       "from KP_DEKLARACJA D join KP_WZORZEC_DEKLARACJI W on W.ID = D.ID_WZORCA "
                       "where W.TYP = :typ and D.ID_UDZIALOWCA = :wlasciciel") +
            warunki->warunki + QStringLiteral(" order by D.WLASCIWA desc, D.Data desc"),
        {{QStringLiteral("typ"), warunki->typ},
         {QStringLiteral("wlasciciel"), idWlasciciela},
         {QStringLiteral("pracownik"), idPracownika},
         {QStringLiteral("start"), iso(start)},
         {QStringLiteral("end"), iso(end)}});
    if (rows->Eof())
        return -1;
    TFWyborDeklaracji wybor(Ctx ? Ctx->GetParentForm() : nullptr);
    wybor.Wypelnij(*rows, typ);
    switch (wybor.ShowModal()) {
    case mrOk: return wybor.WybranaDeklaracja;
    case mrYes: return -1;
    default: return 0;
    }
}

int WyborPITCzyVAT()
{
    return PokazInformacje(QStringLiteral("Decyzja"), QStringLiteral("Dla jakiego typu deklaracji ma być sporządzony dokument ?"),
                           QStringLiteral("Zróżnicowanie może być istotne, ze względu na to, że deklaracje poniżej "
                                          "wymienionych grup mogą być wysyłane do różnych urzędów skarbowych."),
                           QString(), QStringLiteral("Anuluj"), QStringLiteral("&PIT (4AR, 8AR)"),
                           QStringLiteral("&VAT"), QString(), 1);
}

int CzyVATZD(int idFirmy, TDateTime start, TDateTime end) { return KP_DN_CzyVATZD(idFirmy, start, end); }

int CzyVATKwartalny(TDateTime date) { return KP_D_CzyVATKwartalny(TAktualnaFirma::ID, date); }

int ZnajdzKorygowanaVATUE(int idDeklaracji, TDateTime start)
{
    const int firma = TAktualnaFirma::ID;
    TDateTime okres = start;
    if (okres.IsEmpty()) {
        const TDateTime m1 = firstDayOfCurrentMonth();
        okres = MiesiacAktualny.Rok >= 2010 && KP_D_CzyVATUEMiesieczny(firma, m1) != 0 ? m1
                                                                                       : TDataCzas::KwartalStart(m1);
    }
    const QVariantMap okresFirmy{{QStringLiteral("firma"), firma}, {QStringLiteral("okres"), iso(okres)}};

    // With the option a VAT-UEK corrects the previous VAT-UEK of the period.
    const bool uekDoUek =
        firstInteger(QStringLiteral("select coalesce(Wartosc, '0') from KP_USTAWIENIA_SYSTEMOWE where NazwaOpcji = "
                                    "'UEKdoUEK' and IDFirmyUdzialowca = :firma"),
                     okresFirmy) == 1;
    if (uekDoUek) {
        qint64 korygowana = 0;
        if (idDeklaracji != 0) {
            const QVariant zapisana = firstValue(
                QStringLiteral("select WARTOSC from KP_ZAPIS_DEKLARACJI where ID_POLA like 'UEKdoUE%' and "
                               "ID_DEKLARACJI = :id"),
                {{QStringLiteral("id"), idDeklaracji}});
            korygowana = zapisana.isNull() ? 0 : zapisana.toString().trimmed().toLongLong();
        }
        if (korygowana == 0)
            korygowana = firstInteger(
                QStringLiteral("select D.ID from KP_DEKLARACJA D join KP_WZORZEC_DEKLARACJI W on W.ID = D.ID_WZORCA "
                               "where D.ID_UDZIALOWCA = :firma and W.TYP = 13 and D.MIESIAC_ROK = :okres and "
                               "coalesce(D.WLASCIWA, 0) = 1 order by D.Data, D.ID desc limit 1"),
                okresFirmy);
        if (korygowana != 0)
            return int(korygowana);
    }

    std::unique_ptr<Tex> rows = OpenBoundQuery(
        QStringLiteral("select D.ID_WZORCA, D.WLASCIWA, D.ID from KP_DEKLARACJA D join KP_WZORZEC_DEKLARACJI W on "
                       "W.ID = D.ID_WZORCA where D.ID_UDZIALOWCA = :firma and W.TYP = 10 and D.MIESIAC_ROK = :okres "
                       "order by D.WLASCIWA desc, D.Data desc"),
        okresFirmy);
    if (rows->Eof()) {
        MsgBoxAlert(QStringLiteral("Nie znaleziono deklaracji VAT-UE za bieżący okres-nie można utworzyć deklaracji "
                                   "VAT-UEK"));
        return -1;
    }
    if (rows->Field(0)->AsInteger() < 49)
        return -2;
    if (rows->Field(1)->AsInteger() == 0) {
        MsgBoxAlert(QStringLiteral("Nie znaleziono deklaracji VAT-UE złożonej do urzędu skarbowego-nie można "
                                   "utworzyć deklaracji VAT-UEK"));
        return 0;
    }
    return rows->Field(2)->AsInteger();
}

int CzyPITKwartalny(TDateTime date)
{
    if (!Ctx || Ctx->GetState() != TContext::Partner || date.Date() < QDate(2007, 1, 1))
        return 0;
    return KP_U_PIT_KWARTALNY(TAktualnyUdzialowiec::ID, date.Date().year());
}

QString NazwaFirmyMaster()
{
    return firstValue(QStringLiteral("select F.NAZWA from KP_FIRMY_JEDNOOSOBOWE J join FIRMA F on F.ID_FIRMY = "
                                     "J.ID_FIRMA_MASTER where J.ID_FIRMY = :firma"),
                      {{QStringLiteral("firma"), TAktualnaFirma::ID}})
        .toString();
}

bool CzySaNieaktualneDeklaracjePIT(int typ)
{
    int wlasciciel = 0;
    switch (typ) {
    case 1:
    case 9: wlasciciel = TAktualnyUdzialowiec::ID; break;
    case 4: wlasciciel = TAktualnaFirma::ID; break;
    default: return true;
    }
    // From 2007 on: a range on the column, so its index serves.
    return !firstValue(QStringLiteral("select D.ID from KP_DEKLARACJA D join KP_WZORZEC_DEKLARACJI W on W.ID = "
                                      "D.ID_WZORCA where W.TYP = :typ and D.ID_WZORCA < 49 and D.ID_UDZIALOWCA = "
                                      ":wlasciciel and D.MIESIAC_ROK >= '2007-01-01' limit 1"),
                       {{QStringLiteral("typ"), typ}, {QStringLiteral("wlasciciel"), wlasciciel}})
                .isNull();
}

void SprawdzUprDrukuj(int typ)
{
    const QString kod =
        firstValue(QStringLiteral("select UprDrukuj from KP_WZORZEC_DEKLARACJI where TYP = :typ and UprDrukuj is not "
                                  "null order by DataOd desc limit 1"),
                   {{QStringLiteral("typ"), typ}})
            .toString();
    // No template of the type names a right: printing it is not guarded.
    if (!kod.isEmpty())
        CheckAccess(kod, true, 0);
}

QString OpisDeklaracji(int idDeklaracji)
{
    return OpisyDeklaracji({idDeklaracji}).value(idDeklaracji);
}

namespace {
// The day as "yyyyMMdd" (empty when not valid), written from its number: a format read for each
// of a sending's declarations costs more than the rest of its description.
QString dzienCyframi(const QDate& dzien)
{
    if (!dzien.isValid() || dzien.year() < 1000 || dzien.year() > 9999) return dzien.toString(QStringLiteral("yyyyMMdd"));
    return QString::number(dzien.year() * 10000 + dzien.month() * 100 + dzien.day());
}
} // namespace

QHash<int, QString> OpisyDeklaracji(const QList<int>& idDeklaracji)
{
    QHash<int, QString> opisy;
    // The owner, the employee and the period of each declaration in one statement for all, the
    // keys bound as one value: a placeholder a key costs more to prepare and bind than the rows.
    if (idDeklaracji.isEmpty()) return opisy;
    {
        QVariantMap wartosci;
        const QString ktore = dormo::database::BoundIntArray(*DataM->EC->Connection(), QStringLiteral("D.ID"),
                                                             idDeklaracji, QStringLiteral("ids"), wartosci);
        std::unique_ptr<Tex> rows = OpenBoundQuery(
            QStringLiteral("select D.ID, W.NAZWA_TYPU, D.ID_PRACOWNIKA, D.UdzialowiecFirma, D.MIESIAC_ROK, "
                           "coalesce(D.Data_Do, KP_EndOfMonth(D.MIESIAC_ROK)), U.NAZWISKO || ' ' || U.IMIE_1, "
                           "P.NAZWISKO || ' ' || P.IMIE_1, F.NAZWA from KP_DEKLARACJA D "
                           "left join KP_WZORZEC_DEKLARACJI W on W.ID = D.ID_WZORCA "
                           "left join KP_UDZIALOWIEC U on U.ID = D.ID_UDZIALOWCA "
                           "left join PRACOWNIK P on P.ID_PRACOWNIKA = D.ID_PRACOWNIKA "
                           "left join FIRMA F on F.ID_FIRMY = D.ID_UDZIALOWCA "
                           "where ") +
                ktore,
            wartosci);
        for (; !rows->Eof(); rows->Next()) {
            const int id = rows->Field(0)->AsInteger();
            if (opisy.contains(id)) continue;
            const QString typ = rows->Field(1)->AsString();
            const int pracownik = rows->Field(2)->AsInteger();
            const QString okres = dzienCyframi(rows->Field(4)->AsDateTime().Date()) + u'-' +
                                  dzienCyframi(rows->Field(5)->AsDateTime().Date());
            const QString koniec = typ + u'.' + okres;
            if (rows->Field(3)->AsInteger() == -1) {
                opisy.insert(id, rows->Field(6)->AsString() + u'.' + koniec);
                continue;
            }
            const QString osoba = pracownik != 0 ? rows->Field(7)->AsString() + u'.' : QString();
            opisy.insert(id, rows->Field(8)->AsString() + u'.' + osoba + koniec);
        }
    }
    return opisy;
}

bool CzyWzorzecMaEFormularz(int idWzorca)
{
    return firstInteger(QStringLiteral("select case when coalesce(ID_EDEK_DEKLARACJA_DEF, 0) = 0 then 0 else 1 end "
                                       "from KP_WZORZEC_DEKLARACJI where ID = :id"),
                        {{QStringLiteral("id"), idWzorca}}) != 0;
}

bool CzyDeklaracjaMaEFormularz(int idDeklaracji)
{
    return firstInteger(QStringLiteral("select case when coalesce(ID_EDEK_DEKLARACJA, 0) = 0 then 0 else 1 end "
                                       "from KP_DEKLARACJA where ID = :id"),
                        {{QStringLiteral("id"), idDeklaracji}}) != 0;
}

bool PokazKomunikatDodatkowy(int idWzorca)
{
    try {
        const QVariant komunikat =
            firstValue(QStringLiteral("select KOMUNIKAT_DODATKOWY from KP_WZORZEC_DEKLARACJI where "
                                      "trim(coalesce(KOMUNIKAT_DODATKOWY, '')) <> '' and ID = :id"),
                       {{QStringLiteral("id"), idWzorca}});
        if (komunikat.isNull())
            return true;
        return MsgBoxYesNo(komunikat.toString() + QStringLiteral("\nCzy kontynuować?"));
    } catch (const Exception& e) {
        MsgBoxAlert(QStringLiteral("Wystąpił wyjątek ") + e.Message);
        return true;
    }
}

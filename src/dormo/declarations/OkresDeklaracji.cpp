#include "dormo/declarations/OkresDeklaracji.h"

#include <memory>

#include <QDate>
#include <QDateEdit>

#include "dormo/bookkeeping/PartnerLookups.h"
#include "dormo/bookkeeping/PartnerTax.h"
#include "dormo/core/FieldLookups.h"
#include "dormo/core/Globals.h"
#include "dormo/core/Tex.h"
#include "dormo/declarations/DaneKryterialne.h"
#include "dormo/declarations/DateQuestion.h"
#include "dormo/declarations/DeclarationLookups.h"
#include "dormo/flattax/DateRCQuestion.h"
#include "platform/base/Context.h"
#include "platform/base/MsgBox.h"
#include "platform/db/Field.h"
#include "platform/tools/DataCzas.h"

namespace {

constexpr std::int16_t kFirma = 1;
constexpr std::int16_t kUdzialowiec = -1;
constexpr std::int16_t kZap3 = 2;

QWidget* owner() { return Ctx ? Ctx->GetParentForm() : nullptr; }
bool partnerContext() { return Ctx && Ctx->GetState() == TContext::Partner; }

TDateTime date(int year, int month, int day) { return TDateTime::FromDate(year, month, day); }

void firma(TDaneKryterialne& dane)
{
    dane.RodzajWlasciciela = kFirma;
    dane.IdWlasciciela = TAktualnaFirma::ID;
}

void udzialowiec(TDaneKryterialne& dane)
{
    dane.RodzajWlasciciela = kUdzialowiec;
    dane.IdWlasciciela = TAktualnyUdzialowiec::ID;
}

void okres(TDaneKryterialne& dane, TDateTime od, TDateTime doDnia = TDateTime())
{
    dane.DataPoczatkowa = od;
    dane.DataKoncowa = doDnia;
}

// When the current company's VAT registration ended; 31 December 1899 when it did not.
TDateTime koniecVAT()
{
    std::unique_ptr<Tex> rows =
        OpenBoundQuery(QStringLiteral("select coalesce(KP_DATA_KONCA_VAT, '1899-12-31') from FIRMA where ID_FIRMY = :id"),
                       {{QStringLiteral("id"), TAktualnaFirma::ID}});
    return rows->Eof() ? TDateTime() : rows->Field(0)->AsDateTime();
}

bool osobaFizyczna()
{
    std::unique_ptr<Tex> rows =
        OpenBoundQuery(QStringLiteral("select coalesce(KP_OSOBA_FIZYCZNA, 0) from FIRMA where ID_FIRMY = :id"),
                       {{QStringLiteral("id"), TAktualnaFirma::ID}});
    return !rows->Eof() && rows->Field(0)->AsInteger() != 0;
}

// The dialog of a range (PIT-11, IFT-1): the end becomes the first date and the start the second.
int zakresOdwrotny(TDaneKryterialne& dane)
{
    TFDateQuestion pytanie(owner());
    pytanie.Przygotuj(dane.IdPracownika, 0, 0, 0);
    if (pytanie.ShowModal() != mrOk)
        return 0;
    okres(dane, pytanie.wfdtDataDo->date(), pytanie.wfdtDataOd->date());
    return 1;
}

// The dialog of the data state and the start of a new declaration (the registration forms,
// ZAP-3): the start becomes the first date and the day of the data state the second.
int stanDanych(TDaneKryterialne& dane, int typ, bool jakoFirma)
{
    TFDateQuestion pytanie(owner());
    if (jakoFirma)
        pytanie.Przygotuj(dane.IdPracownika, typ, TAktualnaFirma::ID, 0);
    else
        pytanie.Przygotuj(0, typ, 0, TAktualnyUdzialowiec::ID);
    if (pytanie.ShowModal() != mrOk)
        return 0;
    okres(dane, pytanie.wfdtPoprzednia->date(), pytanie.wfdtNaDzien->date());
    return 1;
}

int nowa(int& typ, TDaneKryterialne& dane)
{
    const int rok = MiesiacAktualny.Rok;
    const int miesiac = MiesiacAktualny.Miesiac;
    const TDateTime m1 = date(rok, miesiac, 1);
    const TDateTime koniecMiesiaca = TDataCzas::KoniecMiesiaca(m1);
    const TDateTime kwartalOd = TDataCzas::KwartalStart(m1);
    const TDateTime kwartalDo = TDataCzas::KwartalStop(m1);

    if (typ == 13) {
        dane.IdKorygowanejVATUE = ZnajdzKorygowanaVATUE(0, TDateTime());
        if (dane.IdKorygowanejVATUE == 0 || dane.IdKorygowanejVATUE == -1)
            return 0;
    }
    switch (typ) {
    case 1:
    case 9:
        dane.Znacznik = CzyPITKwartalny(m1);
        if (dane.Znacznik != 0)
            okres(dane, kwartalOd, kwartalDo);
        else
            okres(dane, m1, koniecMiesiaca);
        udzialowiec(dane);
        break;
    case 3:
        if (CzyVATKwartalny(m1) != 0)
            okres(dane, kwartalOd, kwartalDo);
        else
            okres(dane, m1);
        firma(dane);
        break;
    case 7:
    case 44:
        firma(dane);
        return zakresOdwrotny(dane);
    case 8:
    case 21:
    case 25:
    case 51:
        okres(dane, date(rok, 1, 1), date(rok, 12, 31));
        firma(dane);
        break;
    case 10:
    case 13:
        firma(dane);
        if (rok >= 2010 && KP_D_CzyVATUEMiesieczny(TAktualnaFirma::ID, m1) != 0) {
            okres(dane, m1);
            break;
        }
        okres(dane, kwartalOd, kwartalDo);
        if (rok >= 2010 && kwartalDo.Date() >= QDate::currentDate() &&
            !MsgBoxYesNo(QStringLiteral("Usiłujesz utworzyć deklarację przed końcem kwartału.\nCzy na pewno kontynuować?")))
            return 0;
        break;
    case 15: case 16: case 17: case 18: case 19: case 20: case 40: case 58:
        okres(dane, koniecMiesiaca);
        if (partnerContext()) {
            udzialowiec(dane);
            return stanDanych(dane, typ, false);
        }
        firma(dane);
        if (typ == 18 && dane.IdPracownika == 0)
            dane.IdWlasciciela = Dormos::UdzialowiecFirmy(TAktualnaFirma::ID, koniecMiesiaca.Date());
        return stanDanych(dane, typ, true);
    case 22:
        okres(dane, date(rok, 1, 1), TPodatkiUdzialowca::GetRC_XS() ? date(rok, 6, 30) : date(rok, 12, 31));
        udzialowiec(dane);
        break;
    case 23:
        okres(dane, TPodatkiUdzialowca::GetRC_XS() ? date(rok, 7, 1) : date(rok, 1, 1), date(rok, 12, 31));
        udzialowiec(dane);
        break;
    case 24:
        okres(dane, date(rok, 1, 1), TPodatkiUdzialowca::GetXL_XS() ? date(rok, 6, 30) : date(rok, 12, 31));
        udzialowiec(dane);
        break;
    case 36:
        okres(dane, koniecVAT());
        firma(dane);
        break;
    case 38:
    case 42:
        okres(dane, m1);
        udzialowiec(dane);
        dane.IdPracownika = -1;
        break;
    case 39:
    case 43:
        okres(dane, m1);
        if (rok > 2015) {
            firma(dane);
            dane.IdPracownika = 1;
            break;
        }
        dane.IdWlasciciela = TAktualnaFirma::ID;
        if (!osobaFizyczna()) {
            dane.IdPracownika = 1;
            break;
        }
        dane.IdPracownika = WyborPITCzyVAT();
        if (dane.IdPracownika == mrCancel)
            return -1;
        break;
    case 41:
        okres(dane, koniecMiesiaca);
        dane.RodzajWlasciciela = kZap3;
        dane.IdWlasciciela = TAktualnaFirma::ID;
        return stanDanych(dane, typ, true);
    case 45:
    case 46:
        if (CzyVATKwartalny(m1) != 0 && m1.Date() < QDate(2017, 1, 1))
            okres(dane, kwartalOd, kwartalDo);
        else
            okres(dane, m1);
        firma(dane);
        break;
    case 4: case 5: case 37:
    case 48: case 50: case 52: case 53: case 54: case 55: case 57: case 503:
        okres(dane, m1);
        firma(dane);
        break;
    case 56:
        okres(dane, kwartalOd, kwartalDo);
        firma(dane);
        break;
    case 59:
        okres(dane, date(rok, 1, 1), date(rok, 12, 31));
        udzialowiec(dane);
        break;
    case 501: case 504: case 506: case 507:
        firma(dane);
        break;
    case 505:
    case 508: {
        dane.IdWlasciciela = TAktualnyUdzialowiec::ID;
        TFDateRCQuestion pytanie(owner());
        pytanie.DataBazowa = m1.Date();
        pytanie.gbPrzedzial->SetItemIndex(TPodatkiUdzialowca::GetCzyPITKwartalny() ? 1 : 0);
        if (pytanie.ShowModal() != mrOk)
            return 0;
        okres(dane, pytanie.dtDataOd->date(), pytanie.dtDataDo->date());
        if (pytanie.DeklaracjaNarastajaca)
            typ = 508;
        break;
    }
    default:
        break;
    }
    return 1;
}

int zapisana(int idDeklaracji, int typ, bool drukowanie, TDaneKryterialne& dane)
{
    TDateTime mr;
    TDateTime dd;
    {
        std::unique_ptr<Tex> rows = OpenBoundQuery(
            QStringLiteral("select MIESIAC_ROK, Data_Do, ID_UDZIALOWCA, ID_PRACOWNIKA, UdzialowiecFirma from "
                           "KP_DEKLARACJA where ID = :id"),
            {{QStringLiteral("id"), idDeklaracji}});
        if (!rows->Eof()) {
            mr = rows->Field(0)->AsDateTime();
            dd = rows->Field(1)->AsDateTime();
            dane.IdWlasciciela = rows->Field(2)->AsInteger();
            dane.IdPracownika = rows->Field(3)->AsInteger();
            dane.RodzajWlasciciela = std::int16_t(rows->Field(4)->AsInteger());
        }
    }
    const QDate rok2017(2017, 1, 1);
    const int rokMr = mr.Date().year();
    switch (typ) {
    case 1: case 9: case 15: case 16: case 17: case 18: case 19: case 20: case 22: case 23: case 24: case 40:
    case 41: case 58: case 59: case 505: case 508:
        okres(dane, mr, dd);
        break;
    case 3:
        okres(dane, mr, CzyVATKwartalny(mr) != 0 ? dd : TDateTime());
        break;
    case 4: case 5: case 37: case 38: case 39: case 42: case 43: case 48: case 50: case 52: case 53: case 54:
    case 55: case 56: case 57: case 503:
        dane.DataPoczatkowa = mr;
        break;
    case 7:
    case 44:
    case 51:
        okres(dane, dd, mr);
        break;
    case 8:
        okres(dane, date(MiesiacAktualny.Rok, 1, 1), date(MiesiacAktualny.Rok, 12, 31));
        break;
    case 13:
        if (!drukowanie)
            dane.IdKorygowanejVATUE = ZnajdzKorygowanaVATUE(idDeklaracji, mr);
        [[fallthrough]];
    case 10:
        okres(dane, mr, mr.Date() < rok2017 ? dd : TDateTime());
        break;
    case 21:
    case 25:
        okres(dane, date(rokMr, 1, 1), date(rokMr, 12, 31));
        break;
    case 36:
        okres(dane, koniecVAT());
        break;
    case 45:
    case 46:
        okres(dane, mr, mr.Date() < rok2017 && CzyVATKwartalny(mr) != 0 ? dd : TDateTime());
        break;
    default:
        break;
    }
    return 1;
}

} // namespace

int UstalOkresDeklaracji(int idDeklaracji, int& typ, bool drukowanie, TDaneKryterialne& dane)
{
    return idDeklaracji == -1 ? nowa(typ, dane) : zapisana(idDeklaracji, typ, drukowanie, dane);
}

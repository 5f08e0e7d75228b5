#include "dormo/declarations/EDeklaracje1.h"

#include <algorithm>
#include <array>

#include <QDate>
#include <QHash>
#include <QStringList>
#include <QVariantMap>
#include <utility>

#include "database/procedures/IncomeTax.h"
#include "dormo/access/GlobalSpecific.h"
#include "dormo/core/Data.h"
#include "dormo/core/Globals.h"
#include "dormo/core/MainFormHooks.h"
#include "dormo/core/UserPreferences.h"
#include "dormo/core/WindowRegistry.h"
#include "dormo/declarations/OtwarcieEDeklaracji.h"
#include "dormo/partners/EwidencjaB.h"
#include "dormo/periods/PeriodLocks.h"
#include "dormo/summaries/ZapisyKonfiguracjaSum.h"
#include "platform/base/Context.h"
#include "platform/base/MsgBox.h"
#include "platform/db/ADOConnection.h"
#include "platform/tools/DataCzas.h"
#include "platform/vcl/Exception.h"

namespace {

TADOConnection& bazaTrasy() { return *DataM->EditConnection; }

QString isoTrasy(const QDate& d) { return d.toString(Qt::ISODate); }

QDate dzienTrasy(const QVariant& v) { return QDate::fromString(v.toString().left(10), Qt::ISODate); }

bool typTrasy(int typ, std::initializer_list<int> typy) { return std::find(typy.begin(), typy.end(), typ) != typy.end(); }

QHash<QString, TExecuteDeklaracji>& bibliotekiDeklaracji()
{
    static QHash<QString, TExecuteDeklaracji> zarejestrowane;
    return zarejestrowane;
}

// The library bound by the last load; released after its run or by the next load.
TExecuteDeklaracji& zaladowanaBiblioteka()
{
    static TExecuteDeklaracji execute;
    return execute;
}

QString nazwaDeklaracjiTrasy(int typ)
{
    switch (typ) {
    case 1: return QStringLiteral("PIT-5");
    case 9: return QStringLiteral("PIT-5L");
    case 3: return QStringLiteral("VAT-7");
    case 4: return QStringLiteral("PIT-4");
    case 5: return QStringLiteral("PIT-8A");
    case 6: return QStringLiteral("PIT-8B");
    case 7: return QStringLiteral("PIT-11");
    case 8: return QStringLiteral("PIT-40");
    case 10: return QStringLiteral("VAT-UE");
    case 13: return QStringLiteral("VAT-UEK");
    default: return {};
    }
}

// The rights of a type: compute, compute from the form, save and print, save; whose month lock.
struct PrawaTypuBiblioteki
{
    const char* oblicz;
    const char* obliczZFormularza;
    const char* zapiszIDrukuj;
    const char* zapisz;
    bool udzialowca;
};

PrawaTypuBiblioteki prawaTypuBiblioteki(int typ)
{
    if (typ == 1 || typ == 9)
        return {"KP.Ud.Op.PIT5Mc.OblZKs", "KP.Ud.Op.PIT5Mc.OblZForm", "KP.Ud.Op.PIT5Mc.ZapIDruk", "KP.Ud.Op.PIT5Mc.Zap",
                true};
    if (typTrasy(typ, {3, 45, 46, 48, 50, 503}))
        return {"KP.Fm.Op.RejVAT.VAT7.OblZRej", nullptr, "KP.Fm.Op.RejVAT.VAT7.ZapIDruk", "KP.Fm.Op.RejVAT.VAT7.Zap",
                false};
    if (typ == 10)
        return {"KP.Fm.Op.RejVAT.VATUE.OblZRej", nullptr, "KP.Fm.Op.RejVAT.VATUE.ZapIDruk",
                "KP.Fm.Op.RejVAT.VATUE.Zap", false};
    if (typ == 13)
        return {"KP.Fm.Op.RejVAT.VATUEK.OblZRej", nullptr, "KP.Fm.Op.RejVAT.VATUEK.ZapIDruk",
                "KP.Fm.Op.RejVAT.VATUEK.Zap", false};
    if (typTrasy(typ, {6, 7, 44}))
        return {"KP.Fm.Op.Plac.Prac.Rozl.DeklPIT8B.OblZListPlac", nullptr, "KP.Fm.Op.Plac.Prac.Rozl.DeklPIT8B.ZapIDruk",
                "KP.Fm.Op.Plac.Prac.Rozl.DeklPIT8B.Zap", false};
    return {"KP.Fm.Op.Plac.PIT.Oblicz", nullptr, "KP.Fm.Op.Plac.PIT.ZapIDruk", "KP.Fm.Op.Plac.PIT.Zap", false};
}

bool prawoBiblioteki(const char* kod)
{
    return kod && CheckAccess(QString::fromLatin1(kod), false, 0);
}

// The VAT registers of a VAT-7 on the old route: each of the links 1 to 3 needs registers of both
// document kinds or one of kind 3. True: go on.
bool rejestryVATPoprawne()
{
    // Read through the data module's connection, which raises: a failing read is shown as the
    // failure it is, not taken for a company without registers.
    std::array<std::array<bool, 4>, 6> jest{};
    bool ktorykolwiek = false;
    for (auto rows = bazaTrasy().Query(QStringLiteral("select WARIANT_VAT7, RODZAJ_DOKUMENTU from KP_REJESTR_VAT where "
                                                 "ID_FIRMY = :firma"),
                                  {{QStringLiteral("firma"), TAktualnaFirma::ID}});
         rows && !rows->AtEnd(); rows->Next()) {
        ktorykolwiek = true;
        const int wariant = rows->Value(0).toInt();
        const int rodzaj = rows->Value(1).toInt();
        if (wariant >= 1 && wariant <= 5 && rodzaj >= 1 && rodzaj <= 3)
            jest[size_t(wariant)][size_t(rodzaj)] = true;
    }
    if (!ktorykolwiek) {
        MsgBoxAlert(QStringLiteral("Brak zdefiniowanych rejestrów VAT"));
        return false;
    }
    for (int wariant = 1; wariant <= 3; ++wariant) {
        const auto& w = jest[size_t(wariant)];
        if ((w[1] && w[2]) || w[3])
            continue;
        if (MsgBoxYesNo(QStringLiteral("Wykryto błędną konfigurację rejestrów VAT!\nWykonanie deklaracji VAT nie jest "
                                       "możliwe\nCzy chcesz obejrzeć drzewo rejestrów?")))
            RunWindowOrTell(QStringLiteral("TFRejestryTree"), nullptr, QStringLiteral("Drzewo rejestrów VAT"));
        return false;
    }
    return true;
}

QDate pierwszyDzienTrasy(int rok, int miesiac) { return QDate(rok, miesiac, 1); }

} // namespace

QString NazwaBibliotekiDeklaracji(int idWzorca)
{
    static const QHash<int, const char*> nazwy{
        {3, "Vat7200001"},     {4, "pit5200101"},    {6, "pit4200101"},    {7, "pit8A200101"},  {8, "pit8B200101"},
        {9, "pit11200101"},    {10, "pit40200101"},  {11, "pit5200201"},   {13, "pit4200201"},  {14, "pit8A200201"},
        {15, "pit8B200201"},   {16, "pit11200201"},  {17, "pit5200301"},   {19, "pit4200301"},  {20, "pit8A200301"},
        {21, "pit8B200301"},   {22, "pit11200301"},  {23, "Vat7200301"},   {24, "pit5200401"},  {25, "pit5L200401"},
        {27, "pit4200401"},    {28, "pit11200401"},  {29, "Vat7200401"},   {30, "VatUE200401"}, {33, "VatUEK200401"},
        {35, "PIT5200501"},    {36, "Pit5L200501"},  {37, "Pit4200501"},   {38, "Vat7200501"},  {39, "VatUE200501"},
        {42, "VatUEK200501"},  {44, "Vat7200502"},   {45, "PIT4200502"},   {46, "PIT11200501"}, {47, "PIT5200502"},
        {48, "PIT5L200502"}};
    const auto it = nazwy.constFind(idWzorca);
    return it == nazwy.constEnd() ? QString() : QString::fromLatin1(*it);
}

int WzorzecDlaOkresu(int typ, int y, int m, int q, int idWzorca)
{
    switch (typ) {
    case 1:
        if (y == 2000 && m >= 4) return 1;
        if (y == 2001) return 4;
        if (y == 2002) return 11;
        if (y == 2003) return 17;
        if (y == 2004) return 24;
        if (y == 2005 && m < 12) return 35;
        return 47;
    case 9:
        if (y == 2004) return 25;
        if (y == 2005 && m < 12) return 36;
        return 48;
    case 3:
        if (y < 2000 || (y == 2000 && m < 7)) return idWzorca;
        if (y <= 2002) return 3;
        if (y == 2003 || (y == 2004 && m < 5)) return 23;
        if (y == 2004 || (y == 2005 && m < 7 && q == 1) || (y == 2005 && m < 9 && q == 0)) return 29;
        if ((y == 2005 && m < 10 && q == 1) || (y == 2005 && m < 12 && q == 0)) return 38;
        return 44;
    case 4:
        if (y < 2002) return 6;
        if (y == 2002) return 13;
        if (y == 2003) return 19;
        if (y == 2004) return 27;
        if (y == 2005 && m < 12) return 37;
        return 45;
    case 5: return y < 2002 ? 7 : 14;
    case 6: return y < 2002 ? 8 : (y == 2002 ? 15 : 21);
    case 7:
        if (y < 2002) return 9;
        if (y == 2002) return 16;
        if (y == 2003) return 22;
        if (y == 2004 || y == 2005) return 28;
        return 46;
    case 8: return y > 2000 ? 10 : idWzorca;
    case 10: return y < 2005 || (y == 2005 && m < 10) ? 30 : 39;
    case 13: return y < 2005 || (y == 2005 && m < 10) ? 33 : 42;
    default: return idWzorca;
    }
}

TDeklaracjaData DaneDeklaracji(int typ, int rok, int miesiac, int idPracownika)
{
    TDeklaracjaData d;
    d.NextMaxID = [](int licznik) { return DataM->NextMaxID(licznik); };
    d.NowePolaczenie = [](QObject* wlasciciel) { return DataM->CreateIndependentConnection(wlasciciel, 0); };
    d.PokazEwidencje = DeklaracjaPokazEwidencje;
    d.Miesiac = quint16(miesiac);
    d.Rok = quint16(rok);
    d.IdPracownika = idPracownika;
    const PrawaTypuBiblioteki p = prawaTypuBiblioteki(typ);
    // A refused right is no error: the library decides what it offers without it.
    d.PrawoOblicz = prawoBiblioteki(p.oblicz);
    d.PrawoObliczZFormularza = prawoBiblioteki(p.obliczZFormularza);
    d.PrawoZapiszIDrukuj = prawoBiblioteki(p.zapiszIDrukuj);
    d.PrawoZapisz = prawoBiblioteki(p.zapisz);
    const TDateTime pierwszy(pierwszyDzienTrasy(rok, miesiac));
    d.OkresZablokowany = p.udzialowca ? IsRangeLocked(TAktualnyUdzialowiec::ID, false, pierwszy, pierwszy)
                                      : IsRangeLocked(TAktualnaFirma::ID, true, pierwszy, pierwszy);
    if (typ == 1 || typ == 9)
        d.RodzajAdresu = UserPreferences::AdresSiedzibyNaPIT5 ? QStringLiteral("S") : QStringLiteral("D");
    return d;
}

void RegisterDeclarationLibrary(const QString& nazwa, TExecuteDeklaracji execute)
{
    if (execute)
        bibliotekiDeklaracji().insert(nazwa, std::move(execute));
    else
        bibliotekiDeklaracji().remove(nazwa);
}

QString ZaladujBibliotekeDeklaracji(const QString& nazwa)
{
    zaladowanaBiblioteka() = nullptr;
    const auto it = bibliotekiDeklaracji().constFind(nazwa);
    if (it == bibliotekiDeklaracji().constEnd())
        throw Exception(QStringLiteral("Błąd podczas ładowania deklaracji ") + nazwa + QStringLiteral(".\n") +
                        QStringLiteral("Deklaracje za ten okres nie są obsługiwane w tej wersji programu."));
    zaladowanaBiblioteka() = *it;
    return QStringLiteral("deklaracje/") + nazwa;
}

bool DeklaracjaPokazEwidencje(int rodzajEwidencji)
{
    TFEwidencjaB okno(MainFormHooks ? MainFormHooks->MainWindow() : nullptr);
    if (!okno.PokazEwidencje(rodzajEwidencji))
        return false;
    okno.ShowModalBrowser(nullptr);
    return okno.Zmieniono;
}

TZmienUzytkownika::TZmienUzytkownika(int typDeklaracji)
    : m_nazwisko(TAktualnyUzytkownik::Nazwisko), m_imie(TAktualnyUzytkownik::Imie),
      m_telefon(TAktualnyUzytkownik::Telefon)
{
    const int wlasciciel = Ctx && Ctx->GetState() == TContext::Company ? TAktualnaFirma::ID : TAktualnyUdzialowiec::ID;
    auto rows = bazaTrasy().Query(QStringLiteral("select Nazwisko, Imie, Telefon from kp_autor_deklaracji where "
                                            "id_typu_deklaracji = :typ and id_naglowka = :wlasciciel"),
                             {{QStringLiteral("typ"), typDeklaracji}, {QStringLiteral("wlasciciel"), wlasciciel}});
    if (!rows || rows->AtEnd())
        return;
    TAktualnyUzytkownik::Nazwisko = rows->Value(0).toString();
    TAktualnyUzytkownik::Imie = rows->Value(1).toString();
    TAktualnyUzytkownik::Telefon = rows->Value(2).toString();
}

TZmienUzytkownika::~TZmienUzytkownika()
{
    TAktualnyUzytkownik::Nazwisko = m_nazwisko;
    TAktualnyUzytkownik::Imie = m_imie;
    TAktualnyUzytkownik::Telefon = m_telefon;
}

TTrasaDeklaracji TrasaDeklaracji(int typ, int idDeklaracji, int idWzorca, bool zEFormularzy, const QDate& miesiac)
{
    if (idDeklaracji == -1 && typTrasy(typ, {501, 504, 506, 507}))
        return TTrasaDeklaracji::Sumowanie;
    // A new declaration from October 2006 on, a current template always; never back to the engine
    // that handed an old declaration over.
    if (!zEFormularzy && ((idDeklaracji == -1 && miesiac >= QDate(2006, 10, 1)) || idWzorca >= 49))
        return TTrasaDeklaracji::Formularze;
    return TTrasaDeklaracji::Biblioteka;
}

int OpenDeclaration(int typ, int idDeklaracji, int idWzorca, int idPracownika, bool zEFormularzy)
{
    const QDate miesiacAktualny = pierwszyDzienTrasy(MiesiacAktualny.Rok, MiesiacAktualny.Miesiac);
    switch (TrasaDeklaracji(typ, idDeklaracji, idWzorca, zEFormularzy, miesiacAktualny)) {
    case TTrasaDeklaracji::Sumowanie: {
        // 1. The summing types of a new declaration: the period summary.
        TFZapisyKonfiguracjaSum sumowanie(nullptr);
        sumowanie.SumujZapisy(typ == 504 || typ == 507 ? QStringLiteral("Sumowanie miesięczne Ewidencji Przychodów")
                                                       : QStringLiteral("Sumowanie miesięczne Księgi"),
                              0, false);
        return 0;
    }
    case TTrasaDeklaracji::Formularze: {
        // 2. The forms engine.
        TOtwieranaDeklaracja d;
        d.Typ = typ;
        d.IdDeklaracji = idDeklaracji;
        d.IdWzorca = idWzorca;
        d.Klucz = idPracownika;
        return OpenEDeclaration(d);
    }
    case TTrasaDeklaracji::Biblioteka: break;
    }
    // 3. The VAT registers.
    if (typ == 3 && !rejestryVATPoprawne())
        return 0;
    // 4. The period.
    const bool nowaNaWejsciu = idDeklaracji == -1 && idWzorca == -1;
    int rok = MiesiacAktualny.Rok;
    int miesiac = MiesiacAktualny.Miesiac;
    const bool kwartalnaFirma = TAktualnaFirma::KwartalnyVAT == 1;
    if (kwartalnaFirma && typTrasy(typ, {3, 10, 13}))
        miesiac = TDataCzas::KwartalVATStart(rok, miesiac).Date().month();
    int znaleziona = 0; // 1 a monthly VAT-7 of the period, 2 a quarterly one
    if (idDeklaracji > -1) {
        const QDate okres = dzienTrasy(bazaTrasy().Scalar(QStringLiteral("select MIESIAC_ROK from KP_DEKLARACJA where ID = :id"),
                                                {{QStringLiteral("id"), idDeklaracji}}));
        if (okres.isValid()) {
            rok = okres.year();
            miesiac = okres.month();
        }
    } else if (typ == 3) {
        const QDate od = pierwszyDzienTrasy(rok, miesiac);
        auto rows = bazaTrasy().Query(
            QStringLiteral("select D.ID, D.ID_WZORCA, D.Data_Do from KP_DEKLARACJA D join KP_WZORZEC_DEKLARACJI W on "
                           "W.ID = D.ID_WZORCA where W.TYP = :typ and D.MIESIAC_ROK >= :od and D.MIESIAC_ROK < :do and "
                           "D.ID_UDZIALOWCA = :firma order by D.WLASCIWA desc, D.Data desc limit 1"),
            {{QStringLiteral("typ"), typ},
             {QStringLiteral("od"), isoTrasy(od)},
             {QStringLiteral("do"), isoTrasy(od.addMonths(1))},
             {QStringLiteral("firma"), TAktualnaFirma::ID}});
        if (rows && !rows->AtEnd()) {
            idDeklaracji = rows->Value(0).toInt();
            idWzorca = rows->Value(1).toInt();
            const QDate koniec = dzienTrasy(rows->Value(2));
            znaleziona = koniec.isValid() && koniec > QDate(1900, 1, 1) ? 2 : 1;
        }
    }
    // 5. The template of the type for the period.
    int wybrany = idWzorca;
    if (typ == 1 || typ == 9) {
        auto rows = bazaTrasy().Query(
            QStringLiteral("select W.TYP from KP_DEKLARACJA D join KP_WZORZEC_DEKLARACJI W on D.ID_WZORCA = W.ID "
                           "where W.TYP in (1, 9) and D.MIESIAC_ROK >= :od and D.MIESIAC_ROK < :do and "
                           "D.ID_UDZIALOWCA = :udzialowiec limit 1"),
            {{QStringLiteral("od"), isoTrasy(miesiacAktualny)},
             {QStringLiteral("do"), isoTrasy(miesiacAktualny.addDays(1))},
             {QStringLiteral("udzialowiec"), TAktualnyUdzialowiec::ID}});
        if (rows && !rows->AtEnd())
            typ = rows->Value(0).toInt();
        else if (MiesiacAktualny.Rok >= 2004 &&
                 dormo::database::CzyPodatekLiniowy(bazaTrasy(), TAktualnyUdzialowiec::ID, MiesiacAktualny.Rok))
            typ = 9;
        wybrany = WzorzecDlaOkresu(typ, rok, miesiac, TAktualnaFirma::KwartalnyVAT, idWzorca);
    } else {
        wybrany = WzorzecDlaOkresu(typ, MiesiacAktualny.Rok, MiesiacAktualny.Miesiac, TAktualnaFirma::KwartalnyVAT,
                                   idWzorca);
    }
    if (typ == 3 && znaleziona == 1 && kwartalnaFirma) {
        const TDateTime start = TDataCzas::KwartalVATStart(MiesiacAktualny.Rok, MiesiacAktualny.Miesiac);
        const TDateTime stop = TDataCzas::KwartalStop(MiesiacAktualny.Rok, MiesiacAktualny.Miesiac);
        QStringList miesiace;
        for (auto rows = bazaTrasy().Query(QStringLiteral("select D.MIESIAC_ROK from KP_DEKLARACJA D join "
                                                     "KP_WZORZEC_DEKLARACJI W on D.ID_WZORCA = W.ID where W.TYP = :typ "
                                                     "and D.ID_UDZIALOWCA = :firma and D.MIESIAC_ROK >= :od and "
                                                     "D.MIESIAC_ROK < :do order by D.MIESIAC_ROK"),
                                      {{QStringLiteral("typ"), typ},
                                       {QStringLiteral("firma"), TAktualnaFirma::ID},
                                       {QStringLiteral("od"), isoTrasy(start.Date())},
                                       {QStringLiteral("do"), isoTrasy(stop.Date())}});
             rows && !rows->AtEnd(); rows->Next())
            miesiace << dzienTrasy(rows->Value(0)).toString(QStringLiteral("yyyy/MM"));
        MsgBoxAlert(QStringLiteral("Aktualna firma rozlicza podatek VAT kwartalnie,\n podczas gdy w systemie za aktualny "
                                   "okres istnieją deklaracje miesięczne.\r\nProszę je usunąć w celu zachowania "
                                   "poprawności rozliczenia podatku VAT\nOkresy za które zostały wystawione deklaracje "
                                   "powodujące kolizje : ") +
                    miesiace.join(QStringLiteral(", ")));
        return 0;
    }
    if (typ == 3 && znaleziona == 2 && TAktualnaFirma::KwartalnyVAT == 0) {
        MsgBoxAlert(QStringLiteral("Aktualna firma rozlicza podatek VAT miesięcznie,\r podczas gdy w systemie za "
                                   "aktualny okres istnieje deklaracja kwartalna.\r\nProszę ją usunąć w celu "
                                   "zachowania poprawności rozliczenia podatku VAT"));
        return 0;
    }
    // 6. A declaration never moves to an older template; one kept in an older one may be made
    // anew in the newer.
    wybrany = std::max(wybrany, idWzorca);
    if (idWzorca != wybrany && idDeklaracji >= 0) {
        if (MsgBoxYesNo(QStringLiteral("Ta deklaracja została zapisana w starym wzorcu.\nCzy chcesz ją na nowo "
                                       "utworzyć w nowym wzorcu?"))) {
            idDeklaracji = -1;
            idWzorca = wybrany;
        }
    } else {
        idWzorca = wybrany;
        if (nowaNaWejsciu && idDeklaracji != -1 && wybrany != -1)
            MsgBox(QStringLiteral("Deklaracja ") + nazwaDeklaracjiTrasy(typ) +
                       (typ == 3 && kwartalnaFirma ? QStringLiteral(" za aktualny kwartał") : QStringLiteral(" za aktualny miesiąc")) +
                       QStringLiteral(" została już utworzona\nDane zostaną pobrane z poprzedniego zapisu"),
                   QStringLiteral("Informacja"), MB_ICONINFORMATION);
    }
    // 7. The library of the template.
    const QString biblioteka = NazwaBibliotekiDeklaracji(idWzorca);
    if (biblioteka.isEmpty()) {
        MsgBoxAlert(QStringLiteral("Brak biblioteki z właściwą dla danego okresu deklaracją."));
        return 0;
    }
    // 8. The run.
    ZaladujBibliotekeDeklaracji(biblioteka);
    const TExecuteDeklaracji execute = std::exchange(zaladowanaBiblioteka(), nullptr);
    int wynik = 0;
    {
        TDeklaracjaData dane = DaneDeklaracji(typ, rok, miesiac, idPracownika);
        const TZmienUzytkownika autor(typ);
        wynik = execute(idDeklaracji, dane);
    }
    // 9. The declaration lists, the print of a saved declaration.
    DataM->RefreshBrowsers(true, {30});
    if (wynik == 0)
        return 0;
    if (wynik < 0)
        return -1;
    ReportRecord parametry;
    for (int i = 0; i < 82; ++i)
        parametry.append(QVariant());
    parametry[0] = wynik;
    DataM->RunReport(biblioteka, 1, parametry, false);
    return wynik;
}

void RegisterDeclarationRouting()
{
    for (const int typ : {1, 3, 4, 5, 9, 10, 13, 37, 505})
        RegisterWindow(QStringLiteral("OpenDeclaration(%1)").arg(typ),
                       [typ](QWidget*) { return OpenDeclaration(typ, -1, -1, 0, false); });
    OtworzDeklaracjeStarymWzorcem = [](int typ, int idDeklaracji, int idWzorca, int klucz) {
        return OpenDeclaration(typ, idDeklaracji, idWzorca, klucz, true);
    };
}

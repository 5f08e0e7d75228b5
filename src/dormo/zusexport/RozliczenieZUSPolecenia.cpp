#include "dormo/zusexport/RozliczenieZUSPolecenia.h"

#include <QDateTime>

#include "dormo/bookkeeping/Functions.h"
#include "dormo/companies/CompanyFormRules.h"
#include "dormo/core/Data.h"
#include "dormo/core/EditForms.h"
#include "dormo/core/Globals.h"
#include "dormo/core/WindowRegistry.h"
#include "dormo/framework/TextStatement.h"
#include "dormo/framework/Wyniki.h"
#include "dormo/partners/MalyZUSPlus.h"
#include "dormo/periods/Numeracja.h"
#include "dormo/zusexport/EksportZUS.h"
#include "platform/base/MsgBox.h"
#include "platform/db/ADOConnection.h"
#include "platform/db/Cursor.h"
#include "platform/vcl/DateTime.h"
#include "platform/vcl/FormatDateTime.h"

namespace {

const QString kInformacja = QStringLiteral("Informacja");
constexpr int kRejestrOdliczen = 28;
constexpr int kDowodWewnetrzny = 23;
constexpr int kZrodloSkladekZUS = 4;

QDate pierwszyDzien()
{
    return QDate(MiesiacAktualny.Rok, MiesiacAktualny.Miesiac, 1);
}

TADOConnection& db()
{
    return *DataM->EditConnection;
}

// Whether the statement gives a row; a failed read raises, it never reads as "no row".
bool jestWiersz(const QString& sql, const QVariantMap& params)
{
    const dormo::db::Recordset rows = db().Query(sql, params);
    return rows && !rows->AtEnd();
}

// Standard bases (partner 0) that start on or before the day.
bool saPodstawyStandardowe(const QDate& day)
{
    return jestWiersz(QStringLiteral("select 1 from KP_PODSTAWA_ZUS_UDZIALOWCA where ID_UDZIALOWCA = 0 and DATA_OD < :po"),
                      {{QStringLiteral("po"), QVariant::fromValue(TDateTime(day.addDays(1)))}});
}

// Loads the month's rates into the values: the accident, FP and FGŚP rates. False when no rates
// are defined (the user has been told).
bool wczytajStawki(const QDate& first, TWartosciZUS& wartosci)
{
    wartosci.fill(0.0);
    if (Dormos::WczytajStawkiZUS(TDateTime(first)) == 0)
        return false;
    wartosci[0] = StawkiZUS.Wypadkowe;
    wartosci[1] = StawkiZUS.FP;
    wartosci[2] = StawkiZUS.FGSP;
    return true;
}

// A partner settled individually or with a company shows why the command does not go on.
bool sposobZatrzymuje(int partner)
{
    const TSposobRozliczeniaZUS sposob = KP_SposobRozliczZUS_Udzialowca(db(), partner);
    if (sposob.Sposob == 0) {
        MsgBox(QStringLiteral("Ten udziałowiec nie ma uaktywnionej opcji rozliczania ZUS"), kInformacja,
               MB_ICONINFORMATION);
        return true;
    }
    if (sposob.Sposob == 2) {
        MsgBox(QStringLiteral("Ten udziałowiec rozlicza ZUS razem z firmą ") + sposob.NazwaFirmy +
                   QStringLiteral("\r\nAby go rozliczyć należy wejść do jej kontekstu."),
               kInformacja, MB_ICONINFORMATION);
        return true;
    }
    return false;
}

struct Pozycja
{
    int Indeks;
    const char* Opis;
};

// The internal document of the month's contributions: the insured's parts (posting kind 2 only),
// the payer's, FP and FS, FGŚP, then the owners' amounts.
void przygotujDowod(const TWartosciZUS& w, int rodzaj, int zdarzenie, const QDate& first)
{
    QList<TPozycjeOpis*>& items = PozycjeDowoduWewnetrznego();
    qDeleteAll(items);
    items.clear();
    const auto add = [&items, &w](const Pozycja& p, int ostatnia) {
        items.append(new TPozycjeOpis{QString::fromUtf8(p.Opis), w[size_t(p.Indeks)], 0, 0, 0, ostatnia});
    };
    if (rodzaj == 2)
        for (const Pozycja& p : {Pozycja{15, "Emerytalne pracowników (ubezpieczony)"},
                                 Pozycja{16, "Rentowe pracowników (ubezpieczony)"},
                                 Pozycja{17, "Chorobowe pracowników (ubezpieczony)"},
                                 Pozycja{18, "Wypadkowe pracowników (ubezpieczony)"}})
            if (w[size_t(p.Indeks)] != 0.0)
                add(p, 0);
    for (const Pozycja& p :
         {Pozycja{3, "Emerytalne pracowników (płatnik)"}, Pozycja{4, "Rentowe pracowników (płatnik)"},
          Pozycja{7, "Wypadkowe pracowników (płatnik)"}, Pozycja{8, "Chorobowe pracowników (płatnik)"},
          Pozycja{5, "FP i FS pracowników"}, Pozycja{6, "FGŚP"}})
        if (w[size_t(p.Indeks)] != 0.0)
            add(p, 0);
    for (const Pozycja& p : {Pozycja{9, "Emerytalne właścicieli"}, Pozycja{10, "Rentowe właścicieli"},
                             Pozycja{11, "Chorobowe właścicieli"}, Pozycja{12, "Wypadkowe właścicieli"},
                             Pozycja{13, "FP i FS właścicieli"}})
        if (w[size_t(p.Indeks)] > 0.0001)
            add(p, 1);
    TDowodWewnetrznyStan& state = DowodWewnetrznyStan();
    state = {};
    state.DWIdZrodla = Dormos::PobierzIdZrodlaDW(kZrodloSkladekZUS);
    state.DWIdZdarzenia = zdarzenie;
    state.DWOpis1 = QStringLiteral("Składki ZUS za miesiąc: ") +
                    FormatDateTime(QStringLiteral("mmmm yyyy"), QDateTime(first, QTime(0, 0)));
    state.DWOpisPozycji = true;
    state.DWZaksieguj = true;
}

int rozliczenieZUSFirmy(QWidget* owner)
{
    const QDate first = pierwszyDzien();
    const int firma = TAktualnaFirma::ID;
    if (jestWiersz(QStringLiteral("select id_udzialowca from kp_v_rozliczenie_zus r where id_firmy_powiazanej = :firma "
                                  "limit 1"),
                   {{QStringLiteral("firma"), firma}}) &&
        !saPodstawyStandardowe(first)) {
        MsgBoxAlert(QStringLiteral("Wypełnij podstawy ZUS (standardowe) dla obowiązującego okresu!\nOperacja ta jest "
                                   "dokonywana w kontekście udziałowca."));
        return 0;
    }
    const bool ksiega = Dormos::IdRodzajuWRoku(db(), firma, first.year()) == 1;
    int rodzaj = 0;
    int zdarzenie = 0;
    if (ksiega) {
        rodzaj = DataM->PayrollPostingKind(true);
        if (rodzaj == 0)
            return 0;
        zdarzenie = db().Scalar(QStringLiteral("select ID_ZDARZENIA_ZUS from KP_DANE_FIRMY where ID = :firma"),
                                {{QStringLiteral("firma"), firma}})
                        .toInt();
        if (zdarzenie == 0) {
            MsgBoxAlert(QStringLiteral("Zdefiniuj zdarzenie dla księgowania ZUS w konfiguracji!"));
            return 0;
        }
    }
    TWartosciZUS wartosci{};
    if (!wczytajStawki(first, wartosci))
        return 0;
    bool wyeksportowano = false;
    {
        TEksportZUS eksport(owner);
        wyeksportowano = eksport.EksportujRozliczenie(true, wartosci);
    }
    DataM->RefreshBrowsers(true, {kRejestrOdliczen});
    if (!wyeksportowano || !ksiega)
        return 1;
    przygotujDowod(wartosci, rodzaj, zdarzenie, first);
    try {
        DataM->InsertRecordInTransaction(kDowodWewnetrzny, nullptr, DataM->EditCommand, true, 0, true);
    } catch (...) {
        DataM->RefreshBrowsers(true, {kDowodWewnetrzny});
        throw;
    }
    DataM->RefreshBrowsers(true, {kDowodWewnetrzny});
    return 1;
}

int rozliczenieZUSUdzialowca(QWidget* owner)
{
    const QDate first = pierwszyDzien();
    if (!jestWiersz(QStringLiteral("select DATA_OD from KP_PODSTAWA_ZUS_UDZIALOWCA where ID_UDZIALOWCA = 0"), {})) {
        MsgBoxAlert(QStringLiteral("Wypełnij wartości podstaw ubezpieczeń społecznych i zdrowotnych dla udziałowców."));
        return 0;
    }
    if (!saPodstawyStandardowe(first)) {
        MsgBox(QStringLiteral("Wypełnij podstawy ZUS (standardowe) dla obowiązującego okresu!"), kInformacja,
               MB_ICONINFORMATION);
        return 0;
    }
    if (sposobZatrzymuje(TAktualnyUdzialowiec::ID))
        return 0;
    TWartosciZUS wartosci{};
    if (!wczytajStawki(first, wartosci))
        return 0;
    // The partner's export gets no rates; it reads those of the month itself.
    wartosci.fill(0.0);
    {
        TEksportZUS eksport(owner);
        eksport.EksportujRozliczenie(false, wartosci);
    }
    DataM->RefreshBrowsers(true, {kRejestrOdliczen, kDowodWewnetrzny});
    return 1;
}

int ubezpieczeni(QWidget*)
{
    const QDate first = pierwszyDzien();
    const int firma = TAktualnaFirma::ID;
    TTextStatement raport(ResultsWindow(), QStringLiteral("Wykaz ubezpieczonych"));
    const QString tytul = QStringLiteral(" Wykaz ubezpieczonych występujących w rozliczeniu ZUS za ") +
                          FormatDateTime(QStringLiteral("mmmm yyyy"), QDateTime(first, QTime(0, 0)));
    raport.Line(tytul);
    raport.Rule(QLatin1Char('-'), int(tytul.size()));
    int licznik = 0;
    QString grupa;
    for (auto rows = db().Query(
             QStringLiteral("select u.NAZWISKO || ' ' || u.IMIE_1 as osoba, r.zrodlo from kp_v_rozliczenie_zus r join "
                            "KP_UDZIALOWIEC u on u.ID = r.id_udzialowca where r.id_firmy_powiazanej = :firma and "
                            "r.rozliczaj_zus = 1 and (r.sposob_rozliczania_zus = 2 or r.zrodlo = 'Z') order by r.zrodlo, "
                            "u.NAZWISKO, u.IMIE_1"),
             {{QStringLiteral("firma"), firma}});
         rows && !rows->AtEnd(); rows->Next()) {
        const QString zrodlo = rows->Value(1).toString().left(1);
        const QString nazwa = zrodlo == u"U"   ? QStringLiteral("Udziałowcy")
                              : zrodlo == u"W" ? QStringLiteral("Współpracownicy")
                              : zrodlo == u"Z" ? QStringLiteral("Udziałowcy - firma jako datkowy płatnik ubezp. zdrowotnego")
                                               : QString();
        if (nazwa != grupa)
            raport.Line(nazwa + QStringLiteral(" :"));
        grupa = nazwa;
        raport.Line(QStringLiteral("   ") + rows->Value(0).toString().trimmed());
        ++licznik;
    }
    // The employees of the month's payroll lists and the insured contractors of bills dated in it.
    const auto rows = db().Query(
        QStringLiteral(
            "select distinct p.ID_PRACOWNIKA, trim(p.NAZWISKO || ' ' || p.IMIE_1 || ' ' || coalesce(p.IMIE_2, '')) as "
            "osoba from PRACOWNIK p left join KP_POZYCJA_LISTY_PLAC plp on plp.ID_PRACOWNIKA = p.ID_PRACOWNIKA and "
            "plp.TYP_NAGLOWKA = 1 left join KP_LISTA_PLAC lp on plp.ID_NAGLOWKA = lp.ID left join KP_POZYCJA_LISTY_PLAC "
            "r on r.ID_PRACOWNIKA = p.ID_PRACOWNIKA and r.TYP_NAGLOWKA = 2 and (r.OEmerytalne = 1 or r.ORentowe = 1 or "
            "r.OZdrowotne = 1 or r.OWypadkowe = 1 or r.OChorobowe = 1) where p.ID_FIRMY = :firma and ((r.RACHUNEK_DATA "
            ">= :od and r.RACHUNEK_DATA < :do) or (lp.DATA_LISTY >= :od and lp.DATA_LISTY < :do)) order by osoba, "
            "p.ID_PRACOWNIKA"),
        {{QStringLiteral("firma"), firma},
         {QStringLiteral("od"), first.toString(Qt::ISODate)},
         {QStringLiteral("do"), first.addMonths(1).toString(Qt::ISODate)}});
    if (rows && !rows->AtEnd()) {
        raport.Line(QStringLiteral("Pracownicy :"));
        for (; !rows->AtEnd(); rows->Next()) {
            raport.Line(QStringLiteral("   ") + rows->Value(1).toString());
            ++licznik;
        }
    }
    raport.Line();
    raport.Rule(QLatin1Char('-'), int(tytul.size()));
    raport.Line(QStringLiteral("Liczba ubezpieczonych na raporcie : ") + QString::number(licznik));
    return raport.ShowWithRights(QStringLiteral("KP.Fm.Op.Plac.Ubezp.WysylEx"), QStringLiteral("KP.Fm.Op.Plac.Ubezp.WysylEx"),
                                 QStringLiteral("KP.Fm.Op.Plac.Ubezp.Druk"));
}

int malyZUSPlusUdzialowca(QWidget* owner)
{
    const int partner = TAktualnyUdzialowiec::ID;
    if (sposobZatrzymuje(partner))
        return 0;
    const int rok = MiesiacAktualny.Rok;
    const double przychod =
        db().Scalar(QStringLiteral("select ROCZNY_PRZYCH_PRDG from KP_MALY_ZUSP_DANE_ROCZNE where ID_UDZIALOWCA = :u and "
                                   "ROK = :rok"),
                    {{QStringLiteral("u"), partner}, {QStringLiteral("rok"), rok}})
            .toDouble();
    if (!Dormos::MalyZUSPlus::KP_MZUSP_CzyObowiazuje(db(), partner, rok)) {
        MsgBoxAlert(QStringLiteral("W roku %1 udziałowca nie obowiazuje 'Mały ZUS Plus'!").arg(rok));
        return 0;
    }
    if (!Dormos::MalyZUSPlus::KP_MZUSP_CzyPrzysluguje(db(), partner, rok, przychod)) {
        MsgBoxAlert(QStringLiteral("W roku %1 udziałowcowi nie przysługuje 'Mały ZUS Plus'!").arg(rok));
        return 0;
    }
    TEksportZUS eksport(owner);
    return eksport.EksportujMalyZUSPlus(false) ? 1 : 0;
}

int malyZUSPlusUdzialowcow(QWidget* owner)
{
    const int firma = TAktualnaFirma::ID;
    const int rok = MiesiacAktualny.Rok;
    bool zFirma = false;
    for (const TUdzialowiecFirmy& u : KP_DN_ListaUdzialowcow(db(), firma, pierwszyDzien()))
        zFirma = zFirma || (u.SposobRozliczania == 2 && u.RozliczajZUS == 1);
    if (!zFirma) {
        MsgBoxStop(QStringLiteral("Część udziałowców firmy rozliczana jest indywidualnie, bądź nie ma opcji rozliczania "
                                  "ZUS w programie. \r\nWymagane jest rozliczanie wraz z bieżącą firmą dla wszystkich "
                                  "udziałowców."));
        return 0;
    }
    // Every partner linked to the company with this year's figures, or with none at all (revenue
    // 0); one with figures of other years only is not counted.
    int ilu = 0;
    int obowiazuje = 0;
    int przysluguje = 0;
    for (auto rows = db().Query(QStringLiteral("select UD.ID, DR.ROK, coalesce(DR.ROCZNY_PRZYCH_PRDG, 0) from "
                                               "KP_UDZIALOWIEC UD left join KP_MALY_ZUSP_DANE_ROCZNE DR on "
                                               "DR.ID_UDZIALOWCA = UD.ID where UD.ID_FIRMY_POWIAZANEJ = :firma and "
                                               "(DR.ROK = :rok or DR.ROK is null)"),
                                {{QStringLiteral("firma"), firma}, {QStringLiteral("rok"), rok}});
         rows && !rows->AtEnd(); rows->Next()) {
        ++ilu;
        // Without a yearly row there is no year to test: neither applies.
        if (rows->Value(1).isNull())
            continue;
        const int id = rows->Value(0).toInt();
        obowiazuje += Dormos::MalyZUSPlus::KP_MZUSP_CzyObowiazuje(db(), id, rok) ? 1 : 0;
        przysluguje += Dormos::MalyZUSPlus::KP_MZUSP_CzyPrzysluguje(db(), id, rok, rows->Value(2).toDouble()) ? 1 : 0;
    }
    if (ilu == 0) {
        MsgBoxStop(QStringLiteral("Brak udziałowców w tej firmie!"));
        return 0;
    }
    if (obowiazuje == 0) {
        MsgBoxAlert(QStringLiteral("Żadnego z udziałowców w tej firmie, w roku %1 nie obowiązuje 'Mały ZUS Plus'!").arg(rok));
        return 0;
    }
    if (przysluguje == 0) {
        MsgBoxAlert(QStringLiteral("Żadnemu z udziałowców w tej firmie, w roku %1 nie przysługuje 'Mały ZUS Plus'!").arg(rok));
        return 0;
    }
    if (obowiazuje < ilu || przysluguje < ilu) {
        QString text = QStringLiteral("W roku %1,").arg(rok);
        if (obowiazuje < ilu)
            text += QStringLiteral(" obowiązuje tylko %1 z %2 udziałowców,").arg(obowiazuje).arg(ilu);
        if (przysluguje < ilu)
            text += QStringLiteral(" przysługuje tylko %1 z %2 udziałowców,").arg(przysluguje).arg(ilu);
        if (!MsgBoxYesNo(text + QStringLiteral(" 'Mały ZUS Plus'!\nCzy kontynuować?")))
            return 0;
    }
    TEksportZUS eksport(owner);
    return eksport.EksportujMalyZUSPlus(true) ? 1 : 0;
}

} // namespace

TSposobRozliczeniaZUS KP_SposobRozliczZUS_Udzialowca(TADOConnection& connection, int idUdzialowca)
{
    // A co-worker is settled as his partner is.
    const dormo::db::Recordset rows = connection.Query(
        QStringLiteral("select S.ROZLICZAJ_ZUS, S.SPOSOB_ROZLICZANIA_ZUS, F.NAZWA from KP_UDZIALOWIEC U join "
                       "KP_UDZIALOWIEC S on S.ID = case when U.ID_SZEFA <> 0 then U.ID_SZEFA else U.ID end left join "
                       "FIRMA F on F.ID_FIRMY = S.ID_FIRMY_POWIAZANEJ where U.ID = :id"),
        {{QStringLiteral("id"), idUdzialowca}});
    TSposobRozliczeniaZUS sposob;
    if (!rows || rows->AtEnd())
        return sposob;
    sposob.Sposob = rows->Value(0).toInt() != 1 ? 0 : (rows->Value(1).toInt() == 2 ? 2 : 1);
    sposob.NazwaFirmy = rows->Value(2).toString().trimmed();
    return sposob;
}

QList<TUdzialowiecFirmy> KP_DN_ListaUdzialowcow(TADOConnection& connection, int idFirmy, const QDate& dzien)
{
    QList<TUdzialowiecFirmy> list;
    for (auto rows = connection.Query(
             QStringLiteral("select ID, SPOSOB_ROZLICZANIA_ZUS, ROZLICZAJ_ZUS from KP_UDZIALOWIEC where "
                            "ID_FIRMY_POWIAZANEJ = :firma and ID_SZEFA = 0 and (DATA_WYKRESLENIA is null or "
                            "DATA_WYKRESLENIA >= :dzien) order by NAZWISKO, IMIE_1, ID"),
             {{QStringLiteral("firma"), idFirmy}, {QStringLiteral("dzien"), QVariant::fromValue(TDateTime(dzien))}});
         rows && !rows->AtEnd(); rows->Next())
        list << TUdzialowiecFirmy{rows->Value(0).toInt(), rows->Value(1).toInt(), rows->Value(2).toInt()};
    return list;
}

void RegisterZusSettlement()
{
    // The main window has checked each command's rights before it comes here.
    RegisterWindow(QStringLiteral("mRozliczenieZUSFirmy"), rozliczenieZUSFirmy);
    RegisterWindow(QStringLiteral("mRozliczenieZUSUdzialowca"), rozliczenieZUSUdzialowca);
    RegisterWindow(QStringLiteral("mUbezpieczeni"), ubezpieczeni);
    RegisterWindow(QStringLiteral("mMalyZUSPlusUdzialowca"), malyZUSPlusUdzialowca);
    RegisterWindow(QStringLiteral("mMalyZUSPlusUdzialowcow"), malyZUSPlusUdzialowcow);
}

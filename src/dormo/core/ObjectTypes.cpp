#include "dormo/core/ObjectTypes.h"

#include <algorithm>
#include <array>

#include <QObject>

#include "dormo/core/Data.h"
#include "dormo/core/Globals.h"
#include "dormo/core/Tex.h"
#include "platform/base/Context.h"
#include "platform/base/MsgBox.h"

QString bInfo::TableName() const
{
    return Tabela.section(u' ', 0, 0);
}

QString bInfo::LockedTable() const
{
    // A view with joins has no row of its own to lock.
    if (ID == 146) return QStringLiteral("INFORMACJE_SCHEMAT_JPK");
    // The document search reads the search base through a view that SQLite cannot delete from.
    if (ID == 138) return QStringLiteral("KP_HISTORIA_2");
    return TableName();
}

std::span<const bInfo> BrowserInfos()
{
    // Several types share a table (8, 102, 103, 111 and 143 all read kp_zapis): they differ in
    // the windows, rights and counters that carry their number.
    // clang-format off
    static const std::array<bInfo, 173> rows{{
        {1, QStringLiteral("KP_udzialowiec U"), QStringLiteral("U.id"), -1},
        {2, QStringLiteral("Banki"), QStringLiteral("id_banku"), -1},
        {3, QStringLiteral("FIRMA"), QStringLiteral("id_firmy"), 13},
        {4, QStringLiteral("KONTRAHENT"), QStringLiteral("id_kontrahenta"), 8},
        {5, QStringLiteral("urzedy"), QStringLiteral("id_urzedu"), -1},
        {6, QStringLiteral("KP_rejestr_vat"), QStringLiteral("id"), -1},
        {7, QStringLiteral("KP_udzialy"), QStringLiteral("id"), -1},
        {8, QStringLiteral("kp_zapis"), QStringLiteral("id"), 0},
        {9, QStringLiteral("KP_remanent"), QStringLiteral("id"), -1},
        {10, QStringLiteral("KP_klasyfikacja"), QStringLiteral("id"), -1},
        {11, QStringLiteral("KP_grupa_klasyfikacji"), QStringLiteral("id"), -1},
        {12, QStringLiteral("KP_zdarzenie_gospodarcze"), QStringLiteral("id"), -1},
        {14, QStringLiteral("KP_Adres_Udzialowca"), QStringLiteral("id"), -1},
        {15, QStringLiteral("Adresy_Firmy"), QStringLiteral("id_adresy_firmy"), -1},
        {16, QStringLiteral("KP_pozycja_remanentu"), QStringLiteral("id"), -1},
        {17, QStringLiteral("KP_Jednostka_miary"), QStringLiteral("id"), -1},
        {18, QStringLiteral("KP_uzytkownik"), QStringLiteral("id"), -1},
        {19, QStringLiteral("KP_Samochod"), QStringLiteral("id"), 16},
        {20, QStringLiteral("KP_Stawka_za_kilometr"), QStringLiteral("id"), -1},
        {21, QStringLiteral("KP_Przejazd"), QStringLiteral("id"), 0},
        {22, QStringLiteral("KP_Trasa"), QStringLiteral("id"), -1},
        {23, QStringLiteral("KP_Dowod_Wewnetrzny"), QStringLiteral("id"), 0},
        {24, QStringLiteral("KP_Pozycja_Dowodu_Wewnetrznego"), QStringLiteral("id"), -1},
        {25, QStringLiteral("KP_drzewo_filtrow"), QStringLiteral("id"), -1},
        {26, QStringLiteral("KP_filtr"), QStringLiteral("id"), -1},
        {27, QStringLiteral("KP_pozycja_filtra"), QStringLiteral("id"), -1},
        {28, QStringLiteral("KP_pozycja_ewidencji"), QStringLiteral("id"), -1},
        {29, QStringLiteral("KP_ewidencja"), QStringLiteral("id"), -1},
        {30, QStringLiteral("KP_deklaracja"), QStringLiteral("id"), 0},
        {31, QStringLiteral("KP_srodek_trwaly"), QStringLiteral("id"), 17},
        {32, QStringLiteral("KP_st_operacja"), QStringLiteral("id"), -1},
        {33, QStringLiteral("KP_krst"), QStringLiteral("id"), -1},
        {34, QStringLiteral("KP_stawka_amortyzacyjna"), QStringLiteral("id"), -1},
        {35, QStringLiteral("KP_st_miejsce"), QStringLiteral("id"), -1},
        {36, QStringLiteral("KP_dokument_finansowy df"), QStringLiteral("ID_Dokumentu_finansowego"), 0},
        {38, QStringLiteral("KP_grupa"), QStringLiteral("id"), -1},
        {39, QStringLiteral("Kraje"), QStringLiteral("sym_kraju"), -1},
        {40, QStringLiteral("Waluty"), QStringLiteral("sym_waluty"), -1},
        {41, QStringLiteral("rachunek_firmy"), QStringLiteral("id_rachunku"), -1},
        {42, QStringLiteral("rachunek_kontrahenta"), QStringLiteral("id_rachunku"), -1},
        {43, QStringLiteral("kp_rachunek_udzialowca"), QStringLiteral("id_rachunku"), -1},
        {44, QStringLiteral("rachunek_urzedu"), QStringLiteral("id_rachunku"), -1},
        {45, QStringLiteral("pracownik"), QStringLiteral("id_pracownika"), 12},
        {46, QStringLiteral("rachunek_pracownika"), QStringLiteral("id_rachunku"), -1},
        {47, QStringLiteral("kp_lista_plac"), QStringLiteral("id"), 0},
        {48, QStringLiteral("kp_pozycja_listy_plac"), QStringLiteral("id"), -1},
        {49, QStringLiteral("kp_umowa"), QStringLiteral("id"), 0},
        {50, QStringLiteral("adresy_pracownika"), QStringLiteral("ID_ADRESY_PRAC"), -1},
        {51, QStringLiteral("kp_dane_pracownika"), QStringLiteral("id_pracownika"), -1},
        {52, QStringLiteral("kp_swiadczenie"), QStringLiteral("id"), -1},
        {53, QStringLiteral("kp_stawka_zus"), QStringLiteral("id"), 0},
        {54, QStringLiteral("kp_stawka_pd"), QStringLiteral("ID"), -1},
        {55, QStringLiteral("kp_zrodlo_dw"), QStringLiteral("id"), -1},
        {56, QStringLiteral("kp_zasilek_chorobowy"), QStringLiteral("id"), -1},
        {57, QStringLiteral("kp_inny_dochod"), QStringLiteral("id"), -1},
        {58, QStringLiteral("kp_dane_firmy"), QStringLiteral("id"), -1},
        {59, QStringLiteral("kp_wyposazenie"), QStringLiteral("id"), 0},
        {60, QStringLiteral("kp_dane_firmy"), QStringLiteral("id"), -1},
        {61, QStringLiteral("kp_dane_firmy"), QStringLiteral("id"), -1},
        {62, QStringLiteral("kp_dane_firmy"), QStringLiteral("id"), -1},
        {63, QStringLiteral("kp_v_dokumenty_handlowe"), QStringLiteral("id"), -1},
        {64, QStringLiteral("HistoriaMP"), QStringLiteral("id_historiamp"), -1},
        {65, QStringLiteral("KP_STAWKA_WYPADKOWA"), QStringLiteral("id"), -1},
        {66, QStringLiteral("KP_PODSTAWA_ZUS_UDZIALOWCA"), QStringLiteral("id"), -1},
        {67, QStringLiteral("KP_SWIADCZENIE_UDZIALOWCA"), QStringLiteral("id"), -1},
        {68, QStringLiteral("kp_platnik_zdrowotnego"), QStringLiteral("id"), -1},
        {69, QStringLiteral("kp_st_wydatek"), QStringLiteral("id"), -1},
        {70, QStringLiteral("kp_st_wartosc"), QStringLiteral("id"), -1},
        {71, QStringLiteral("KP_ST_PARAMETRY_AMORTYZACJI"), QStringLiteral("id"), -1},
        {72, QStringLiteral("KP_SRODEK_TRWALY"), QStringLiteral("id"), -1},
        {73, QStringLiteral("kp_dane_firmy"), QStringLiteral("id"), -1},
        {74, QStringLiteral("KP_ZALICZKA_RYCZALT"), QStringLiteral("id"), -1},
        {75, QStringLiteral("kp_wspolczynnik_odliczenia_vat"), QStringLiteral("id"), -1},
        {76, QStringLiteral("KP_ZESTAWIENIE_SPRZEDAZY"), QStringLiteral("id"), -1},
        {77, QStringLiteral("KP_FAKTURY"), QStringLiteral("id"), 3},
        {78, QStringLiteral("Kontakt"), QStringLiteral("id_kontaktu"), -1},
        {79, QStringLiteral("KP_DNI_WOLNE"), QStringLiteral("id"), -1},
        {80, QStringLiteral("KP_ZDARZENIE_ZAPLANOWANE"), QStringLiteral("id"), -1},
        {81, QStringLiteral("kp_harmonogram"), QStringLiteral("id"), -1},
        {82, QStringLiteral("kp_deklaracja"), QStringLiteral("id"), -1},
        {83, QStringLiteral("kp_dokument_powiazany"), QStringLiteral("id"), -1},
        {84, QStringLiteral("kp_dokument_powiazany"), QStringLiteral("id"), -1},
        {85, QStringLiteral("KP_BIURO"), QStringLiteral("id"), -1},
        {86, QStringLiteral("KP_ADRES_BIURA"), QStringLiteral("id"), -1},
        {88, QStringLiteral("KP_NOTY_KORYGUJACE"), QStringLiteral("id"), 0},
        {89, QStringLiteral("KP_D_PRZEGLADARKA"), QStringLiteral("id"), -1},
        {90, QStringLiteral("KP_D_PRZEGLADARKA"), QStringLiteral("id"), -1},
        {91, QStringLiteral("KP_D_PRZEGLADARKA"), QStringLiteral("id"), -1},
        {92, QStringLiteral("KP_D_PRZEGLADARKA"), QStringLiteral("id"), -1},
        {93, QStringLiteral("KP_HISTORIA"), QStringLiteral("id"), -1},
        {94, QStringLiteral("kp_st_dotacje"), QStringLiteral("id"), -1},
        {95, QStringLiteral("KP_V_POZYCJE_ZESTAWIENIA"), QStringLiteral("id"), 0},
        {96, QStringLiteral("KP_V_NOTYKORYGUJACE"), QStringLiteral("id"), -1},
        {97, QStringLiteral("KODY_US"), QStringLiteral("ID"), -1},
        {98, QStringLiteral("KP_Deklaracja p"), QStringLiteral("id"), 0},
        {99, QStringLiteral("KP_deklaracja"), QStringLiteral("id"), 0},
        {102, QStringLiteral("kp_zapis"), QStringLiteral("id"), 0},
        {103, QStringLiteral("kp_zapis"), QStringLiteral("id"), 0},
        {105, QStringLiteral("kp_stawka_pd"), QStringLiteral("rok"), -1},
        {106, QStringLiteral("kp_pozycja_listy_plac"), QStringLiteral("id"), 0},
        {110, QStringLiteral("pracownik"), QStringLiteral("id_pracownika"), -1},
        {111, QStringLiteral("kp_zapis"), QStringLiteral("id"), -1},
        {112, QStringLiteral("KP_V_ROZRACHUNKI"), QStringLiteral("id"), -1},
        {113, QStringLiteral("kp_rozrachunek r"), QStringLiteral("r.id"), -1},
        {114, QStringLiteral("KP_D_VATUE"), QStringLiteral("id"), -1},
        {115, QStringLiteral("kp_UWAGI"), QStringLiteral("ID"), -1},
        {116, QStringLiteral("FIRMA_BAZY_JPK"), QStringLiteral("ID_FIRMA_BAZY_JPK"), -1},
        {117, QStringLiteral("KP_CENTRUM_BADAWCZO_ROZWOJOWE"), QStringLiteral("ID"), -1},
        {118, QStringLiteral("KP_MALY_ZUSP_OKRESY"), QStringLiteral("ID"), -1},
        {119, QStringLiteral("KP_MALY_ZUSP_DANE_ROCZNE"), QStringLiteral("ID"), -1},
        {121, QStringLiteral("KP_V_RACHUNKI_UMOWY_ZT"), QStringLiteral("id"), -1},
        {122, QStringLiteral("KP_26I_STATUS"), QStringLiteral("ID"), -1},
        {123, QStringLiteral("kp_pozycja_listy_plac"), QStringLiteral("id"), -1},
        {130, QStringLiteral("kp_adres_typowy"), QStringLiteral("id"), -1},
        {131, QStringLiteral("KP_HISTORIA_DZIALALNOSCI"), QStringLiteral("id"), -1},
        {132, QStringLiteral("KP_HISTORIA_UDZIALOWCA"), QStringLiteral("id"), -1},
        {133, QStringLiteral("KP_PRACOWNIK_NOTATKI"), QStringLiteral("ID"), -1},
        {134, QStringLiteral("KP_zdarzenie_gospodarcze"), QStringLiteral("id"), -1},
        {135, QStringLiteral("KP_PKD"), QStringLiteral("id"), -1},
        {136, QStringLiteral("KESTU_DORMO"), QStringLiteral("id"), -1},
        {137, QStringLiteral("KP_V_KONTRAHENCI"), QStringLiteral("ID_KONTRAHENTA"), -1},
        {138, QStringLiteral("KP_V_HISTORIA2 "), QStringLiteral("id"), -1},
        {139, QStringLiteral("KP_VAT_REJESTR_POZYCJE"), QStringLiteral("id"), -1},
        {140, QStringLiteral("KP_ZAPIS"), QStringLiteral("id"), -1},
        {141, QStringLiteral("V_KURS_WALUTY"), QStringLiteral("ID"), -1},
        {142, QStringLiteral("V_DATA_KURSU"), QStringLiteral("ID"), -1},
        {143, QStringLiteral("kp_zapis"), QStringLiteral("id"), 0},
        {145, QStringLiteral("KP_D_PrzychodyZaPoprzednieLata"), QStringLiteral("id"), 0},
        {146, QStringLiteral("KP_V_INFORMACJA_JPK"), QStringLiteral("ID_INFORMACJE_SCHEMAT_JPK"), 0},
        {147, QStringLiteral("KP_D_EWIDENCJA_KWOTY"), QStringLiteral("ID"), 0},
        {150, QStringLiteral("KP_VAT_WERYFIKACJE"), QStringLiteral("id"), 0},
        {151, QStringLiteral("KP_TYP_DEKLARACJI"), QStringLiteral("typ"), 0},
        {152, QStringLiteral("RODO_TRESCI_ZGOD_V"), QStringLiteral("ID"), -1},
        {153, QStringLiteral("RODO_ZRODLA_POZYSKANIA_V"), QStringLiteral("ID"), -1},
        {154, QStringLiteral("RODO_REJESTR_ZGOD"), QStringLiteral("ID"), -1},
        {155, QStringLiteral("KP_POJAZD_HISTORIA"), QStringLiteral("ID_KP_POJAZD_HISTORIA"), -1},
        {157, QStringLiteral("KP_PRACOWNIK_OKRES_ZWOLNIENIA"), QStringLiteral("ID"), -1},
        {158, QStringLiteral("KP_V_RODZAJ_TRANSAKCJI_HANDLOWEJ"), QStringLiteral("ID_RODZAJU_TRANSAKCJI"), -1},
        {159, QStringLiteral("KP_HISTORIA_NUMERACJI_KSIEGI"), QStringLiteral("ID"), -1},
        {160, QStringLiteral("kp_26I_zapis"), QStringLiteral("id"), -1},
        {161, QStringLiteral("STAWKA_VAT_UE"), QStringLiteral("id_vatue"), -1},
        {162, QStringLiteral("KP_DZIECI"), QStringLiteral("ID"), -1},
        {163, QStringLiteral("KP_DZIECI_RODZICE"), QStringLiteral("ID"), -1},
        {164, QStringLiteral("KP_DZIECKO_NIEUK"), QStringLiteral("ID"), -1},
        {165, QStringLiteral("KP_DZIECKO_MALZONEK"), QStringLiteral("ID"), -1},
        {166, QStringLiteral("KP_DZIECKO_RENTA"), QStringLiteral("ID"), -1},
        {167, QStringLiteral("KP_UDZIALOWIEC_OKRES_ZWOLNIENIA"), QStringLiteral("ID"), -1},
        {168, QStringLiteral("KP_RCA_HISTORIA"), QStringLiteral("ID"), -1},
        {169, QStringLiteral("KONTRAHENT_GRUPAVAT_V"), QStringLiteral("ID"), -1},
        {171, QStringLiteral("KP_SD_TYP"), QStringLiteral("ID"), -1},
        {172, QStringLiteral("KP_SD_LP"), QStringLiteral("ID"), -1},
        {173, QStringLiteral("KP_V_SD_PLP"), QStringLiteral("ID"), -1},
        {174, QStringLiteral("KP_ZUS_WAKACJE"), QStringLiteral("id"), -1},
        {175, QStringLiteral("KP_PIT_KASOWY_KRYTERIA"), QStringLiteral("id"), -1},
        {176, QStringLiteral("KP_PIT_KASOWY_POWIAZANIA"), QStringLiteral("id"), -1},
        {177, QStringLiteral("KP_SAMOCHOD_STAWKI_OPLAT"), QStringLiteral("ID"), -1},
        {178, QStringLiteral("KP_V_X"), QStringLiteral("id"), -1},
        {179, QStringLiteral("KP_V_RC"), QStringLiteral("id"), -1},
        {180, QStringLiteral("KP_D_PRZEGLADARKA"), QStringLiteral("id"), -1},
        {181, QStringLiteral("FX_ProduktSlownik"), QStringLiteral("Id"), -1},
        {182, QStringLiteral("FX_Sprawa_V"), QStringLiteral("Id"), -1},
        {183, QStringLiteral("FX_SprawaProdukt"), QStringLiteral("Id"), -1},
        {184, QStringLiteral("FX_SprawaNotatka"), QStringLiteral("Id"), -1},
        {185, QStringLiteral("KP_D_PRZEGLADARKA"), QStringLiteral("id"), -1},
        {186, QStringLiteral("KP_V_PDW"), QStringLiteral("Id"), -1},
        {187, QStringLiteral("KP_ZAPIS_KLUCZ_WARTOSC"), QStringLiteral("ID_KP_ZAPIS_KLUCZ_WARTOSC"), -1},
        {188, QStringLiteral("KP_ZAPIS_TERMIN_PLAT"), QStringLiteral("ID_KP_ZAPIS_TERMIN_PLAT"), -1},
        {189, QStringLiteral("KP_ZAPIS_TERMIN_PLAT_OPIS"), QStringLiteral("ID_KP_ZAPIS_TERMIN_PLAT_OPIS"), -1},
        {190, QStringLiteral("VELMO_FUNKCJA_KONTROLI"), QStringLiteral("ID_FUNKCJI_KONTROLI"), -1},
        {191, QStringLiteral("VELMO_DZIENNIK_KONTROLI"), QStringLiteral("ID_DZIENNIKA"), -1},
        {192, QStringLiteral("VELMO_DOKUMENTY_DO_KONTROLI"), QStringLiteral("ID_ZAPISU"), -1},
        {193, QStringLiteral("KP_ZAWIESZ"), QStringLiteral("ID"), -1},
        {194, QStringLiteral("KP_PRACOWNIK_PIT2"), QStringLiteral("ID"), -1},
    }};
    // clang-format on
    return rows;
}

const bInfo* FindBrowserInfo(int type, bool report)
{
    for (const bInfo& row : BrowserInfos()) {
        if (row.ID == type) return &row;
    }
    if (report) MsgBoxStop(QStringLiteral("Brak browsera ID = ") + QString::number(type));
    return nullptr;
}

bool CanLinkDocuments(int type)
{
    if (!Ctx || Ctx->GetState() == TContext::Empty) return false;
    Tex rows(QStringLiteral(" select Tabela from KP_FORMS_BROWS where Tabela is not null and ID = ") +
             QString::number(type));
    return !rows.Eof();
}

namespace {
ObjectOperationCheck& objectOperationCheck()
{
    static ObjectOperationCheck check;
    return check;
}

template <std::size_t N> bool listed(const std::array<int, N>& kinds, int kind)
{
    return std::find(kinds.begin(), kinds.end(), kind) != kinds.end();
}
} // namespace

void SetObjectOperationCheck(ObjectOperationCheck check)
{
    objectOperationCheck() = std::move(check);
}

void CheckObjectOperationText(int type, const QString& suffix, int mode)
{
    if (objectOperationCheck()) objectOperationCheck()(type, suffix, mode);
}

bool IsSemaphoreGuardedKind(int kind)
{
    static constexpr std::array kinds{2, 3, 4, 5, 45, 137};
    return listed(kinds, kind);
}

bool IsKindWithoutRowLock(int kind)
{
    static constexpr std::array kinds{39, 40, 41, 42, 43, 44, 46, 121, 123, 169, 182};
    return listed(kinds, kind);
}

bool IsCopyOnAddKind(int kind)
{
    // 147: a declaration register row is added as a copy of the current one too.
    static constexpr std::array kinds{8, 12, 21, 24, 28, 36, 47, 49, 53, 102, 103, 147};
    return listed(kinds, kind);
}

bool IsDeductionRegisterBrowser(const QObject* window)
{
    return window && window->inherits("TFEwidencjaB");
}

bool IsSalesSummaryRow()
{
    return DataM->ActiveRecord->FieldByName(QStringLiteral("ZEST_SPRZED"))->AsBoolean();
}

namespace {

// The six forms: nominative, genitive and accusative, each singular then plural.
struct Noun
{
    std::array<int, 5> types; // 0 ends a shorter list
    QChar gender;
    std::array<QStringView, 6> forms; // M, M pl., D, D pl., B, B pl.
};

const QChar M = u'M';
const QChar F = u'Ż';
const QChar N = u'N';

std::span<const Noun> nouns()
{
    // clang-format off
    static const auto table = std::to_array<Noun>({
        {{2}, M, {u"bank", u"banki", u"banku", u"banków", u"bank", u"banki"}},
        {{3}, F, {u"firma", u"firmy", u"firmy", u"firm", u"firmę", u"firmy"}},
        {{4, 137}, M, {u"kontrahent", u"kontrahenci", u"kontrahenta", u"kontrahentów", u"kontrahenta", u"kontrahentów"}},
        {{5}, M, {u"urząd skarbowy", u"urzędy skarbowe", u"urzędu skarbowego", u"urzędów skarbowych", u"urząd skarbowy", u"urzędy skarbowe"}},
        {{6}, M, {u"rejestr VAT", u"rejestry VAT", u"rejestru VAT", u"rejestrów VAT", u"rejestr VAT", u"rejestry VAT"}},
        {{7}, M, {u"udział", u"udziały", u"udziału", u"udziałów", u"udział", u"udziały"}},
        {{8, 102, 103, 112}, M, {u"zapis", u"zapisy", u"zapisu", u"zapisów", u"zapis", u"zapisy"}},
        {{9}, M, {u"remanent", u"remanenty", u"remanentu", u"remanentów", u"remanent", u"remanenty"}},
        {{10}, F, {u"klasyfikacja", u"klasyfikacje", u"klasyfikacji", u"klasyfikacji", u"klasyfikację", u"klasyfikacje"}},
        {{11}, F, {u"grupa klasyfikacji", u"grupy klasyfikacji", u"grupy klasyfikacji", u"grup klasyfikacji", u"grupę klasyfikacji", u"grupy klasyfikacji"}},
        {{12}, N, {u"zdarzenie gospodarcze", u"zdarzenia gospodarcze", u"zdarzenia gospodarczego", u"zdarzeń gospodarczych", u"zdarzenie gospodarcze", u"zdarzenia gospodarcze"}},
        {{14, 15, 50}, M, {u"adres", u"adresy", u"adresu", u"adresów", u"adres", u"adresy"}},
        {{16}, F, {u"pozycja remanentu", u"pozycje remanentu", u"pozycji remanentu", u"pozycji remanentu", u"pozycję remanentu", u"pozycje remanentu"}},
        {{17}, F, {u"jednostka miar", u"jednostki miar", u"jednostki miar", u"jednostek miar", u"jednostkę miar", u"jednostki miar"}},
        {{18}, M, {u"użytkownik", u"użytkownicy", u"użytkownika", u"użytkowników", u"użytkownika", u"użytkowników"}},
        {{19}, M, {u"samochód", u"samochody", u"samochodu", u"samochodów", u"samochód", u"samochody"}},
        {{20}, F, {u"stawka za kilometr", u"stawki za kilometr", u"stawki za kilometr", u"stawek za kilometr", u"stawkę za kilometr", u"stawki za kilometr"}},
        {{21}, M, {u"przejazd", u"przejazdy", u"przejazdu", u"przejazdów", u"przejazd", u"przejazdy"}},
        {{22}, F, {u"trasa", u"trasy", u"trasy", u"tras", u"trasę", u"trasy"}},
        {{23}, M, {u"dowód wewnętrzny", u"dowody wewnętrzne", u"dowodu wewnętrznego", u"dowodów wewnętrznych", u"dowód wewnętrzny", u"dowody wewnętrzne"}},
        {{24}, F, {u"pozycja dowodu wewnętrznego", u"pozycje dowodu wewnętrznego", u"pozycji dowodu wewnętrznego", u"pozycji dowodu wewnętrznego", u"pozycję dowodu wewnętrznego", u"pozycje dowodu wewnętrznego"}},
        {{25}, N, {u"drzewo filtrów", u"drzewa filtrów", u"drzewa filtrów", u"drzew filtrów", u"drzewo filtrów", u"drzewa filtrów"}},
        {{26}, M, {u"filtr", u"filtry", u"filtra", u"filtrów", u"filtr", u"filtry"}},
        {{27}, F, {u"pozycja filtra", u"pozycje filtra", u"pozycji filtra", u"pozycji filtra", u"pozycję filtra", u"pozycje filtra"}},
        {{28}, F, {u"pozycja ewidencji", u"pozycje ewidencji", u"pozycji ewidencji", u"pozycji ewidencji", u"pozycję ewidencji", u"pozycje ewidencji"}},
        {{29}, F, {u"ewidencja", u"ewidencje", u"ewidencji", u"ewidencji", u"ewidencję", u"ewidencje"}},
        {{30}, F, {u"deklaracja", u"deklaracje", u"deklaracji", u"deklaracji", u"deklarację", u"deklaracje"}},
        {{31}, M, {u"środek trwały", u"środki trwałe", u"środka trwałego", u"środków trwałych", u"środek trwały", u"środki trwałe"}},
        {{32}, F, {u"operacja", u"operacje", u"operacji", u"operacji", u"operację", u"operacje"}},
        {{33}, F, {u"kategoria", u"kategorie", u"kategorii", u"kategorii", u"kategorię", u"kategorie"}},
        {{34}, F, {u"stawka amortyzacyjna", u"stawki amortyzacyjne", u"stawki amortyzacyjnej", u"stawek amortyzacyjnych", u"stawkę amortyzacyjną", u"stawki amortyzacyjne"}},
        {{35}, N, {u"miejsce", u"miejsca", u"miejsca", u"miejsc", u"miejsce", u"miejsca"}},
        {{36}, M, {u"dokument finansowy", u"dokumenty finansowe", u"dokumentu finansowego", u"dokumentów finansowych", u"dokument finansowy", u"dokumenty finansowe"}},
        {{38}, F, {u"grupa", u"grupy", u"grupy", u"grup", u"grupę", u"grupy"}},
        {{39}, M, {u"kraj", u"kraje", u"kraju", u"krajów", u"kraj", u"kraje"}},
        {{40}, F, {u"waluta", u"waluty", u"waluty", u"walut", u"walutę", u"waluty"}},
        {{41, 42, 43, 44, 46}, M, {u"rachunek bankowy", u"rachunki bankowe", u"rachunku bankowego", u"rachunków bankowych", u"rachunek bankowy", u"rachunki bankowe"}},
        {{45}, M, {u"pracownik", u"pracownicy", u"pracownika", u"pracowników", u"pracownika", u"pracowników"}},
        {{47}, F, {u"lista płac", u"listy płac", u"listy płac", u"list płac", u"listę płac", u"listy płac"}},
        {{48}, F, {u"pozycja listy", u"pozycje listy", u"pozycji listy", u"pozycji listy", u"pozycję listy", u"pozycje listy"}},
        {{49}, F, {u"umowa", u"umowy", u"umowy", u"umów", u"umowę", u"umowy"}},
        {{52}, N, {u"świadczenie", u"świadczenia", u"świadczenia", u"świadczeń", u"świadczenie", u"świadczenia"}},
        {{53, 54}, F, {u"stawka", u"stawki", u"stawki", u"stawek", u"stawkę", u"stawki"}},
        {{55}, N, {u"źródło", u"źródła", u"źródła", u"źródeł", u"źródło", u"źródła"}},
        {{98}, F, {u"e-deklaracja", u"e-deklaracje", u"e-deklaracji", u"e-deklaracji", u"e-deklarację", u"e-deklaracje"}},
        {{105}, F, {u"stawka z zaznaczonego roku", u"stawki z zaznaczonego roku", u"stawki z zaznaczonego roku", u"stawek z zaznaczonego roku", u"stawkę z zaznaczonego roku", u"stawki z zaznaczonego roku"}},
        {{141}, M, {u"kurs waluty", u"kursy walut", u"kursu waluty", u"kursów walut", u"kurs waluty", u"kursy walut"}},
        {{142}, F, {u"data kursu", u"daty kursów", u"daty kursu", u"dat kursów", u"datę kursu", u"daty kursów"}},
        {{162}, N, {u"dziecko", u"dzieci", u"dziecka", u"dzieci", u"dziecko", u"dzieci"}},
        {{169}, F, {u"grupa VAT", u"grupy VAT", u"grupy VAT", u"grup VAT", u"grupę VAT", u"grupy VAT"}},
        {{171}, M, {u"typ składnika listy płac", u"typy składników listy płac", u"typu składnika listy płac", u"typów składników listy płac", u"typ składnika listy płac", u"typy składników listy płac"}},
        {{181}, M, {u"produkt", u"produkty", u"produktu", u"produktów", u"produkt", u"produkty"}},
        {{182}, F, {u"sprawa", u"sprawy", u"sprawy", u"spraw", u"sprawę", u"sprawy"}},
        {{183}, M, {u"produkt sprawy", u"produkty spraw", u"produktu sprawy", u"produktów spraw", u"produkt sprawy", u"produkty spraw"}},
        {{184}, F, {u"notatka sprawy", u"notatki spraw", u"notatki sprawy", u"notatek spraw", u"notatkę sprawy", u"notatki spraw"}},
        // Partners; while BrowserMode is -10 the list shows co-workers instead.
        {{1}, M, {u"udziałowiec", u"udziałowcy", u"udziałowca", u"udziałowców", u"udziałowca", u"udziałowców"}},
        {{}, M, {u"współpracownik", u"współpracownicy", u"współpracownika", u"współpracowników", u"współpracownika", u"współpracowników"}},
    });
    // clang-format on
    return table;
}

const std::array<QStringView, 6> kRecord{u"rekord",   u"rekordy", u"rekordu",
                                         u"rekordów", u"rekord",  u"rekordy"};

int formIndex(QChar caseLetter, bool plural)
{
    switch (caseLetter.unicode()) {
    case u'M':
        return plural ? 1 : 0;
    case u'D':
        return plural ? 3 : 2;
    case u'B':
        return plural ? 5 : 4;
    default:
        return -1;
    }
}

const Noun* nounOf(int type)
{
    if (type == 1 && BrowserMode == -10) return &nouns().back();
    for (const Noun& noun : nouns()) {
        if (type != 0 && listed(noun.types, type)) return &noun;
    }
    return nullptr;
}

} // namespace

QString GetObjectNoun(int type, QChar caseLetter, bool plural, QChar& gender)
{
    const int index = formIndex(caseLetter, plural);
    const Noun* noun = nounOf(type);
    if (noun) gender = noun->gender;
    if (index < 0) return {};
    return (noun ? noun->forms : kRecord)[size_t(index)].toString();
}

int GetFormHelpContext(const QString& componentName)
{
    static const std::array<std::pair<QStringView, int>, 23> contexts{{
        {u"FUDZIALOWIEC", 1207},
        {u"FFIRMA", 1208},
        {u"FZDARZENIE", 1302},
        {u"FKONTRAHENT", 1304},
        {u"FPRACOWNIK", 1301},
        {u"FKLASYFIKACJA", 1317},
        {u"FSAMOCHOD", 1306},
        {u"FTRASA", 1316},
        {u"FSTAWKA_ZA_KILOMETR", 1307},
        {u"FLISTAPLAC", 2002},
        {u"FUMOWA", 2004},
        {u"FKONFIGURACJADEKLARACJI", 1501},
        {u"FZAPISKPVAT", 0}, // by the current company's record kind, below
        {u"FSRODEKTRWALY", 1803},
        {u"FREJESTRVAT", 1601},
        {u"FZAPISREJESTR", 1605},
        {u"FLOGIN", 1203},
        {u"FPRZEJAZD", 1903},
        {u"FHARMONOGRAMUSTALANIE", 2603},
        {u"FAUTOMATHARMONOGRAMOW", 2605},
        {u"FDOKUMENT_FINANSOWY", 2102},
        {u"FPOWIADOMIENIA", 2402},
        {u"FPLACAMINIMALNA", 2009},
    }};
    const QString name = componentName.toUpper();
    for (const auto& [known, context] : contexts) {
        if (name != known) continue;
        if (context != 0) return context;
        switch (TAktualnaFirma::IdRodzaju) {
        case 1:
            return 1402;
        case 2:
            return 2302;
        case 3:
            return 2202;
        default:
            return 1300;
        }
    }
    return 1300;
}

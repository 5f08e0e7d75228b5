// The object-type registry, the kinds' sets, their right-code rows and the nouns and help
// contexts of object types.
#include <QSet>

#include <gtest/gtest.h>

#include "dormo/core/Data.h"
#include "dormo/core/Globals.h"
#include "dormo/core/ObjectTypes.h"
#include "platform/base/Context.h"
#include "support/FreshDatabase.h"
#include "support/QtPrinters.h"

namespace {

// The registry as the program must know it: type | table or view | key (empty: id) | document
// kind (empty: -1). Type 138's view carries a trailing blank.
const char* const kRegistry = R"(
1|KP_udzialowiec U|U.id|
2|Banki|id_banku|
3|FIRMA|id_firmy|13
4|KONTRAHENT|id_kontrahenta|8
5|urzedy|id_urzedu|
6|KP_rejestr_vat||
7|KP_udzialy||
8|kp_zapis||0
9|KP_remanent||
10|KP_klasyfikacja||
11|KP_grupa_klasyfikacji||
12|KP_zdarzenie_gospodarcze||
14|KP_Adres_Udzialowca||
15|Adresy_Firmy|id_adresy_firmy|
16|KP_pozycja_remanentu||
17|KP_Jednostka_miary||
18|KP_uzytkownik||
19|KP_Samochod||16
20|KP_Stawka_za_kilometr||
21|KP_Przejazd||0
22|KP_Trasa||
23|KP_Dowod_Wewnetrzny||0
24|KP_Pozycja_Dowodu_Wewnetrznego||
25|KP_drzewo_filtrow||
26|KP_filtr||
27|KP_pozycja_filtra||
28|KP_pozycja_ewidencji||
29|KP_ewidencja||
30|KP_deklaracja||0
31|KP_srodek_trwaly||17
32|KP_st_operacja||
33|KP_krst||
34|KP_stawka_amortyzacyjna||
35|KP_st_miejsce||
36|KP_dokument_finansowy df|ID_Dokumentu_finansowego|0
38|KP_grupa||
39|Kraje|sym_kraju|
40|Waluty|sym_waluty|
41|rachunek_firmy|id_rachunku|
42|rachunek_kontrahenta|id_rachunku|
43|kp_rachunek_udzialowca|id_rachunku|
44|rachunek_urzedu|id_rachunku|
45|pracownik|id_pracownika|12
46|rachunek_pracownika|id_rachunku|
47|kp_lista_plac||0
48|kp_pozycja_listy_plac||
49|kp_umowa||0
50|adresy_pracownika|ID_ADRESY_PRAC|
51|kp_dane_pracownika|id_pracownika|
52|kp_swiadczenie||
53|kp_stawka_zus||0
54|kp_stawka_pd|ID|
55|kp_zrodlo_dw||
56|kp_zasilek_chorobowy||
57|kp_inny_dochod||
58|kp_dane_firmy||
59|kp_wyposazenie||0
60|kp_dane_firmy||
61|kp_dane_firmy||
62|kp_dane_firmy||
63|kp_v_dokumenty_handlowe||
64|HistoriaMP|id_historiamp|
65|KP_STAWKA_WYPADKOWA||
66|KP_PODSTAWA_ZUS_UDZIALOWCA||
67|KP_SWIADCZENIE_UDZIALOWCA||
68|kp_platnik_zdrowotnego||
69|kp_st_wydatek||
70|kp_st_wartosc||
71|KP_ST_PARAMETRY_AMORTYZACJI||
72|KP_SRODEK_TRWALY||
73|kp_dane_firmy||
74|KP_ZALICZKA_RYCZALT||
75|kp_wspolczynnik_odliczenia_vat||
76|KP_ZESTAWIENIE_SPRZEDAZY||
77|KP_FAKTURY||3
78|Kontakt|id_kontaktu|
79|KP_DNI_WOLNE||
80|KP_ZDARZENIE_ZAPLANOWANE||
81|kp_harmonogram||
82|kp_deklaracja||
83|kp_dokument_powiazany||
84|kp_dokument_powiazany||
85|KP_BIURO||
86|KP_ADRES_BIURA||
88|KP_NOTY_KORYGUJACE||0
89|KP_D_PRZEGLADARKA||
90|KP_D_PRZEGLADARKA||
91|KP_D_PRZEGLADARKA||
92|KP_D_PRZEGLADARKA||
93|KP_HISTORIA||
94|kp_st_dotacje||
95|KP_V_POZYCJE_ZESTAWIENIA||0
96|KP_V_NOTYKORYGUJACE||
97|KODY_US|ID|
98|KP_Deklaracja p||0
99|KP_deklaracja||0
102|kp_zapis||0
103|kp_zapis||0
105|kp_stawka_pd|rok|
106|kp_pozycja_listy_plac||0
110|pracownik|id_pracownika|
111|kp_zapis||
112|KP_V_ROZRACHUNKI||
113|kp_rozrachunek r|r.id|
114|KP_D_VATUE||
115|kp_UWAGI|ID|
116|FIRMA_BAZY_JPK|ID_FIRMA_BAZY_JPK|
117|KP_CENTRUM_BADAWCZO_ROZWOJOWE|ID|
118|KP_MALY_ZUSP_OKRESY|ID|
119|KP_MALY_ZUSP_DANE_ROCZNE|ID|
121|KP_V_RACHUNKI_UMOWY_ZT||
122|KP_26I_STATUS|ID|
123|kp_pozycja_listy_plac||
130|kp_adres_typowy||
131|KP_HISTORIA_DZIALALNOSCI||
132|KP_HISTORIA_UDZIALOWCA||
133|KP_PRACOWNIK_NOTATKI|ID|
134|KP_zdarzenie_gospodarcze||
135|KP_PKD||
136|KESTU_DORMO||
137|KP_V_KONTRAHENCI|ID_KONTRAHENTA|
138|KP_V_HISTORIA2 ||
139|KP_VAT_REJESTR_POZYCJE||
140|KP_ZAPIS||
141|V_KURS_WALUTY|ID|
142|V_DATA_KURSU|ID|
143|kp_zapis||0
145|KP_D_PrzychodyZaPoprzednieLata||0
146|KP_V_INFORMACJA_JPK|ID_INFORMACJE_SCHEMAT_JPK|0
147|KP_D_EWIDENCJA_KWOTY|ID|0
150|KP_VAT_WERYFIKACJE||0
151|KP_TYP_DEKLARACJI|typ|0
152|RODO_TRESCI_ZGOD_V|ID|
153|RODO_ZRODLA_POZYSKANIA_V|ID|
154|RODO_REJESTR_ZGOD|ID|
155|KP_POJAZD_HISTORIA|ID_KP_POJAZD_HISTORIA|
157|KP_PRACOWNIK_OKRES_ZWOLNIENIA|ID|
158|KP_V_RODZAJ_TRANSAKCJI_HANDLOWEJ|ID_RODZAJU_TRANSAKCJI|
159|KP_HISTORIA_NUMERACJI_KSIEGI|ID|
160|kp_26I_zapis||
161|STAWKA_VAT_UE|id_vatue|
162|KP_DZIECI|ID|
163|KP_DZIECI_RODZICE|ID|
164|KP_DZIECKO_NIEUK|ID|
165|KP_DZIECKO_MALZONEK|ID|
166|KP_DZIECKO_RENTA|ID|
167|KP_UDZIALOWIEC_OKRES_ZWOLNIENIA|ID|
168|KP_RCA_HISTORIA|ID|
169|KONTRAHENT_GRUPAVAT_V|ID|
171|KP_SD_TYP|ID|
172|KP_SD_LP|ID|
173|KP_V_SD_PLP|ID|
174|KP_ZUS_WAKACJE||
175|KP_PIT_KASOWY_KRYTERIA||
176|KP_PIT_KASOWY_POWIAZANIA||
177|KP_SAMOCHOD_STAWKI_OPLAT|ID|
178|KP_V_X||
179|KP_V_RC||
180|KP_D_PRZEGLADARKA||
181|FX_ProduktSlownik|Id|
182|FX_Sprawa_V|Id|
183|FX_SprawaProdukt|Id|
184|FX_SprawaNotatka|Id|
185|KP_D_PRZEGLADARKA||
186|KP_V_PDW|Id|
187|KP_ZAPIS_KLUCZ_WARTOSC|ID_KP_ZAPIS_KLUCZ_WARTOSC|
188|KP_ZAPIS_TERMIN_PLAT|ID_KP_ZAPIS_TERMIN_PLAT|
189|KP_ZAPIS_TERMIN_PLAT_OPIS|ID_KP_ZAPIS_TERMIN_PLAT_OPIS|
190|VELMO_FUNKCJA_KONTROLI|ID_FUNKCJI_KONTROLI|
191|VELMO_DZIENNIK_KONTROLI|ID_DZIENNIKA|
192|VELMO_DOKUMENTY_DO_KONTROLI|ID_ZAPISU|
193|KP_ZAWIESZ|ID|
194|KP_PRACOWNIK_PIT2|ID|
)";

struct ExpectedRow
{
    int id;
    QString table;
    QString key;
    int kind;
};

QList<ExpectedRow> expectedRegistry()
{
    QList<ExpectedRow> rows;
    for (const QString& line : QString::fromUtf8(kRegistry).split(u'\n', Qt::SkipEmptyParts)) {
        const QStringList f = line.split(u'|');
        rows.append({f[0].toInt(), f[1], f[2].isEmpty() ? QStringLiteral("id") : f[2],
                     f[3].isEmpty() ? -1 : f[3].toInt()});
    }
    return rows;
}

TEST(ObjectTypeRegistryTest, EveryTypeHasItsTableKeyAndDocumentKind)
{
    const QList<ExpectedRow> expected = expectedRegistry();
    ASSERT_EQ(expected.size(), 173);
    ASSERT_EQ(BrowserInfos().size(), 173u);
    for (const ExpectedRow& row : expected) {
        SCOPED_TRACE(row.id);
        const bInfo* info = FindBrowserInfo(row.id, false);
        ASSERT_NE(info, nullptr);
        EXPECT_EQ(info->ID, row.id);
        EXPECT_EQ(info->Tabela, row.table);
        EXPECT_EQ(info->Klucz, row.key);
        EXPECT_EQ(int(info->RodzajDokumentu), row.kind);
    }
}

TEST(ObjectTypeRegistryTest, TheDocumentLibraryGetsTheTableWithoutItsAlias)
{
    EXPECT_EQ(FindBrowserInfo(1, false)->TableName(), QStringLiteral("KP_udzialowiec"));
    EXPECT_EQ(FindBrowserInfo(36, false)->TableName(), QStringLiteral("KP_dokument_finansowy"));
    EXPECT_EQ(FindBrowserInfo(138, false)->TableName(), QStringLiteral("KP_V_HISTORIA2"));
    EXPECT_EQ(FindBrowserInfo(8, false)->TableName(), QStringLiteral("kp_zapis"));
}

TEST(ObjectTypeRegistryTest, AnUnknownTypeIsReportedOnlyWhenAsked)
{
    ScriptedUi ui;
    for (int type : {37, 0, -1, 195, 100}) {
        EXPECT_EQ(FindBrowserInfo(type, false), nullptr) << type;
    }
    EXPECT_TRUE(ui.Requests().isEmpty());

    ui.ExpectMessage(QStringLiteral("Brak browsera ID = 37"));
    EXPECT_EQ(FindBrowserInfo(37, true), nullptr);
    ASSERT_EQ(ui.Messages(), QStringList{QStringLiteral("Brak browsera ID = 37")});
}

TEST(ObjectTypeRegistryTest, KindSetsHoldExactlyTheirKinds)
{
    const QSet<int> semaphore{2, 3, 4, 5, 45, 137};
    const QSet<int> withoutLock{39, 40, 41, 42, 43, 44, 46, 121, 123, 169, 182};
    const QSet<int> copyOnAdd{8, 12, 21, 24, 28, 36, 47, 49, 53, 102, 103, 147};
    for (int kind = -1; kind <= 400; ++kind) {
        SCOPED_TRACE(kind);
        EXPECT_EQ(IsSemaphoreGuardedKind(kind), semaphore.contains(kind));
        EXPECT_EQ(IsKindWithoutRowLock(kind), withoutLock.contains(kind));
        EXPECT_EQ(IsCopyOnAddKind(kind), copyOnAdd.contains(kind));
    }
}

TEST(ObjectTypeRegistryTest, TheOperationCheckGetsWhatTheCallerPassed)
{
    QList<std::tuple<int, QString, int>> calls;
    SetObjectOperationCheck([&](int type, const QString& suffix, int mode) {
        calls.append({type, suffix, mode});
    });
    CheckObjectOperationText(36, QStringLiteral(".Dod"), -1);
    CheckObjectOperationText(19, QString(), 1);
    SetObjectOperationCheck(nullptr);
    CheckObjectOperationText(8, QStringLiteral(".Usu"), -1); // nobody installed: nothing to ask
    ASSERT_EQ(calls.size(), 2);
    EXPECT_EQ(calls[0], std::make_tuple(36, QStringLiteral(".Dod"), -1));
    EXPECT_EQ(calls[1], std::make_tuple(19, QString(), 1));
}

using ObjectTypeDatabaseTest = FreshDatabase;

TEST_F(ObjectTypeDatabaseTest, EveryTypeHasItsRowOfRightCodes)
{
    QSet<int> rows;
    auto all = Db().Query(QStringLiteral("select ID from KP_FORMS_BROWS"));
    for (; !all->AtEnd(); all->Next())
        rows.insert(all->Value(0).toInt());
    QSet<int> types;
    for (const bInfo& info : BrowserInfos())
        types.insert(info.ID);
    // The company assignment list lists companies, no type of its own, yet has a right code.
    types.insert(104);
    // So has the JPK findings list, which has no table of its own and goes under its opener's right.
    types.insert(149);
    EXPECT_EQ(rows, types);

    const QList<std::pair<int, QString>> codes = {
        {36, QStringLiteral("KP.Fm.Op.DokFin")},         {8, QStringLiteral("KP.Fm.Op.KPiR")},
        {5, QStringLiteral("KP.KartotOg.US")},           {93, QStringLiteral("KP.Admin.HistZapis")},
        {142, QStringLiteral("KP.KartotOg.KursyWalut")}, {2, QStringLiteral("KP.KartotOg.Banki")},
        {104, QStringLiteral("KP.Fm.Przydz")},
    };
    for (const auto& [type, code] : codes)
        EXPECT_EQ(Db().Scalar(QStringLiteral("select KOD from KP_FORMS_BROWS where ID = :id"), {{"id", type}})
                      .toString(),
                  code)
            << type;
}

TEST_F(ObjectTypeDatabaseTest, LinkedDocumentsNeedAKindWithATableAndAnOpenContext)
{
    Db().Exec(QStringLiteral("update KP_FORMS_BROWS set Tabela = 'kp_zapis', KolumnaID = 'id' where ID = 8"));
    EXPECT_FALSE(CanLinkDocuments(8)); // nothing open
    for (auto state : {TContext::Company, TContext::Partner}) {
        Ctx->SetState(state);
        EXPECT_TRUE(CanLinkDocuments(8));
        EXPECT_FALSE(CanLinkDocuments(5));  // no table
        EXPECT_FALSE(CanLinkDocuments(37)); // no row
    }
}

TEST_F(ObjectTypeDatabaseTest, ASalesSummaryIsTheFlagOfTheActiveRecord)
{
    for (int flag : {1, 0}) {
        DataM->ActiveRecord->SetRecordset(
            Db().Query(QStringLiteral("select :flag as ZEST_SPRZED"), {{QStringLiteral("flag"), flag}}));
        EXPECT_EQ(IsSalesSummaryRow(), flag == 1);
    }
}

// Every noun of the table in its six forms: nominative, genitive and accusative, singular
// then plural.
struct NounCase
{
    std::vector<int> types;
    QChar gender;
    std::array<const char*, 6> forms;
};

const QChar M = u'M';
const QChar F = u'Ż';
const QChar N = u'N';

// clang-format off
const std::vector<NounCase> kNouns = {
    {{2}, M, {"bank", "banki", "banku", "banków", "bank", "banki"}},
    {{3}, F, {"firma", "firmy", "firmy", "firm", "firmę", "firmy"}},
    {{4, 137}, M, {"kontrahent", "kontrahenci", "kontrahenta", "kontrahentów", "kontrahenta", "kontrahentów"}},
    {{5}, M, {"urząd skarbowy", "urzędy skarbowe", "urzędu skarbowego", "urzędów skarbowych", "urząd skarbowy", "urzędy skarbowe"}},
    {{6}, M, {"rejestr VAT", "rejestry VAT", "rejestru VAT", "rejestrów VAT", "rejestr VAT", "rejestry VAT"}},
    {{7}, M, {"udział", "udziały", "udziału", "udziałów", "udział", "udziały"}},
    {{8, 102, 103, 112}, M, {"zapis", "zapisy", "zapisu", "zapisów", "zapis", "zapisy"}},
    {{9}, M, {"remanent", "remanenty", "remanentu", "remanentów", "remanent", "remanenty"}},
    {{10}, F, {"klasyfikacja", "klasyfikacje", "klasyfikacji", "klasyfikacji", "klasyfikację", "klasyfikacje"}},
    {{11}, F, {"grupa klasyfikacji", "grupy klasyfikacji", "grupy klasyfikacji", "grup klasyfikacji", "grupę klasyfikacji", "grupy klasyfikacji"}},
    {{12}, N, {"zdarzenie gospodarcze", "zdarzenia gospodarcze", "zdarzenia gospodarczego", "zdarzeń gospodarczych", "zdarzenie gospodarcze", "zdarzenia gospodarcze"}},
    {{14, 15, 50}, M, {"adres", "adresy", "adresu", "adresów", "adres", "adresy"}},
    {{16}, F, {"pozycja remanentu", "pozycje remanentu", "pozycji remanentu", "pozycji remanentu", "pozycję remanentu", "pozycje remanentu"}},
    {{17}, F, {"jednostka miar", "jednostki miar", "jednostki miar", "jednostek miar", "jednostkę miar", "jednostki miar"}},
    {{18}, M, {"użytkownik", "użytkownicy", "użytkownika", "użytkowników", "użytkownika", "użytkowników"}},
    {{19}, M, {"samochód", "samochody", "samochodu", "samochodów", "samochód", "samochody"}},
    {{20}, F, {"stawka za kilometr", "stawki za kilometr", "stawki za kilometr", "stawek za kilometr", "stawkę za kilometr", "stawki za kilometr"}},
    {{21}, M, {"przejazd", "przejazdy", "przejazdu", "przejazdów", "przejazd", "przejazdy"}},
    {{22}, F, {"trasa", "trasy", "trasy", "tras", "trasę", "trasy"}},
    {{23}, M, {"dowód wewnętrzny", "dowody wewnętrzne", "dowodu wewnętrznego", "dowodów wewnętrznych", "dowód wewnętrzny", "dowody wewnętrzne"}},
    {{24}, F, {"pozycja dowodu wewnętrznego", "pozycje dowodu wewnętrznego", "pozycji dowodu wewnętrznego", "pozycji dowodu wewnętrznego", "pozycję dowodu wewnętrznego", "pozycje dowodu wewnętrznego"}},
    {{25}, N, {"drzewo filtrów", "drzewa filtrów", "drzewa filtrów", "drzew filtrów", "drzewo filtrów", "drzewa filtrów"}},
    {{26}, M, {"filtr", "filtry", "filtra", "filtrów", "filtr", "filtry"}},
    {{27}, F, {"pozycja filtra", "pozycje filtra", "pozycji filtra", "pozycji filtra", "pozycję filtra", "pozycje filtra"}},
    {{28}, F, {"pozycja ewidencji", "pozycje ewidencji", "pozycji ewidencji", "pozycji ewidencji", "pozycję ewidencji", "pozycje ewidencji"}},
    {{29}, F, {"ewidencja", "ewidencje", "ewidencji", "ewidencji", "ewidencję", "ewidencje"}},
    {{30}, F, {"deklaracja", "deklaracje", "deklaracji", "deklaracji", "deklarację", "deklaracje"}},
    {{31}, M, {"środek trwały", "środki trwałe", "środka trwałego", "środków trwałych", "środek trwały", "środki trwałe"}},
    {{32}, F, {"operacja", "operacje", "operacji", "operacji", "operację", "operacje"}},
    {{33}, F, {"kategoria", "kategorie", "kategorii", "kategorii", "kategorię", "kategorie"}},
    {{34}, F, {"stawka amortyzacyjna", "stawki amortyzacyjne", "stawki amortyzacyjnej", "stawek amortyzacyjnych", "stawkę amortyzacyjną", "stawki amortyzacyjne"}},
    {{35}, N, {"miejsce", "miejsca", "miejsca", "miejsc", "miejsce", "miejsca"}},
    {{36}, M, {"dokument finansowy", "dokumenty finansowe", "dokumentu finansowego", "dokumentów finansowych", "dokument finansowy", "dokumenty finansowe"}},
    {{38}, F, {"grupa", "grupy", "grupy", "grup", "grupę", "grupy"}},
    {{39}, M, {"kraj", "kraje", "kraju", "krajów", "kraj", "kraje"}},
    {{40}, F, {"waluta", "waluty", "waluty", "walut", "walutę", "waluty"}},
    {{41, 42, 43, 44, 46}, M, {"rachunek bankowy", "rachunki bankowe", "rachunku bankowego", "rachunków bankowych", "rachunek bankowy", "rachunki bankowe"}},
    {{45}, M, {"pracownik", "pracownicy", "pracownika", "pracowników", "pracownika", "pracowników"}},
    {{47}, F, {"lista płac", "listy płac", "listy płac", "list płac", "listę płac", "listy płac"}},
    {{48}, F, {"pozycja listy", "pozycje listy", "pozycji listy", "pozycji listy", "pozycję listy", "pozycje listy"}},
    {{49}, F, {"umowa", "umowy", "umowy", "umów", "umowę", "umowy"}},
    {{52}, N, {"świadczenie", "świadczenia", "świadczenia", "świadczeń", "świadczenie", "świadczenia"}},
    {{53, 54}, F, {"stawka", "stawki", "stawki", "stawek", "stawkę", "stawki"}},
    {{55}, N, {"źródło", "źródła", "źródła", "źródeł", "źródło", "źródła"}},
    {{98}, F, {"e-deklaracja", "e-deklaracje", "e-deklaracji", "e-deklaracji", "e-deklarację", "e-deklaracje"}},
    {{105}, F, {"stawka z zaznaczonego roku", "stawki z zaznaczonego roku", "stawki z zaznaczonego roku", "stawek z zaznaczonego roku", "stawkę z zaznaczonego roku", "stawki z zaznaczonego roku"}},
    {{141}, M, {"kurs waluty", "kursy walut", "kursu waluty", "kursów walut", "kurs waluty", "kursy walut"}},
    {{142}, F, {"data kursu", "daty kursów", "daty kursu", "dat kursów", "datę kursu", "daty kursów"}},
    {{162}, N, {"dziecko", "dzieci", "dziecka", "dzieci", "dziecko", "dzieci"}},
    {{169}, F, {"grupa VAT", "grupy VAT", "grupy VAT", "grup VAT", "grupę VAT", "grupy VAT"}},
    {{171}, M, {"typ składnika listy płac", "typy składników listy płac", "typu składnika listy płac", "typów składników listy płac", "typ składnika listy płac", "typy składników listy płac"}},
    {{181}, M, {"produkt", "produkty", "produktu", "produktów", "produkt", "produkty"}},
    {{182}, F, {"sprawa", "sprawy", "sprawy", "spraw", "sprawę", "sprawy"}},
    {{183}, M, {"produkt sprawy", "produkty spraw", "produktu sprawy", "produktów spraw", "produkt sprawy", "produkty spraw"}},
    {{184}, F, {"notatka sprawy", "notatki spraw", "notatki sprawy", "notatek spraw", "notatkę sprawy", "notatki spraw"}},
    {{0, -1, 37, 185, 1000}, u' ', {"rekord", "rekordy", "rekordu", "rekordów", "rekord", "rekordy"}},
};
// clang-format on

const std::array<std::pair<char, bool>, 6> kForms{
    {{'M', false}, {'M', true}, {'D', false}, {'D', true}, {'B', false}, {'B', true}}};

class ObjectNounTest : public ::testing::Test
{
protected:
    void TearDown() override { ResetProgramState(); }
};

TEST_F(ObjectNounTest, EveryTypeHasItsSixFormsAndGender)
{
    for (const NounCase& noun : kNouns) {
        for (int type : noun.types) {
            for (size_t i = 0; i < kForms.size(); ++i) {
                SCOPED_TRACE(testing::Message()
                             << type << ' ' << kForms[i].first << (kForms[i].second ? " pl." : ""));
                QChar gender = u' '; // the callers' preset, kept for a "rekord"
                EXPECT_EQ(GetObjectNoun(type, QChar::fromLatin1(kForms[i].first), kForms[i].second, gender),
                          QString::fromUtf8(noun.forms[i]));
                EXPECT_EQ(gender, noun.gender);
            }
        }
    }
}

TEST_F(ObjectNounTest, APartnerIsACoworkerWhileTheListShowsCoworkers)
{
    const std::array<const char*, 6> partner{"udziałowiec", "udziałowcy", "udziałowca",
                                             "udziałowców", "udziałowca", "udziałowców"};
    const std::array<const char*, 6> coworker{"współpracownik",   "współpracownicy", "współpracownika",
                                              "współpracowników", "współpracownika", "współpracowników"};
    for (int mode : {0, -10, 5}) {
        BrowserMode = mode;
        const auto& forms = mode == -10 ? coworker : partner;
        for (size_t i = 0; i < kForms.size(); ++i) {
            QChar gender = u'?';
            EXPECT_EQ(GetObjectNoun(1, QChar::fromLatin1(kForms[i].first), kForms[i].second, gender),
                      QString::fromUtf8(forms[i]))
                << mode;
            EXPECT_EQ(gender, M);
        }
    }
}

TEST_F(ObjectNounTest, AnotherCaseLetterGivesNoTextButStillTheGender)
{
    QChar gender = u' ';
    EXPECT_EQ(GetObjectNoun(3, u'X', false, gender), QString());
    EXPECT_EQ(gender, F);
    gender = u'?';
    EXPECT_EQ(GetObjectNoun(185, u'm', true, gender), QString());
    EXPECT_EQ(gender, u'?');
}

TEST_F(ObjectNounTest, WindowsGetTheirHelpContextsWhateverTheCase)
{
    const QList<std::pair<QString, int>> cases = {
        {QStringLiteral("FUdzialowiec"), 1207},
        {QStringLiteral("fudzialowiec"), 1207},
        {QStringLiteral("FUDZIALOWIEC"), 1207},
        {QStringLiteral("FUdzialowiecB"), 1300},
        {QStringLiteral("FFirma"), 1208},
        {QStringLiteral("FZdarzenie"), 1302},
        {QStringLiteral("FKontrahent"), 1304},
        {QStringLiteral("FPracownik"), 1301},
        {QStringLiteral("FKlasyfikacja"), 1317},
        {QStringLiteral("FSamochod"), 1306},
        {QStringLiteral("FTrasa"), 1316},
        {QStringLiteral("FStawka_za_kilometr"), 1307},
        {QStringLiteral("FListaPlac"), 2002},
        {QStringLiteral("FUmowa"), 2004},
        {QStringLiteral("FKonfiguracjaDeklaracji"), 1501},
        {QStringLiteral("FSrodekTrwaly"), 1803},
        {QStringLiteral("FRejestrVAT"), 1601},
        {QStringLiteral("FZapisRejestr"), 1605},
        {QStringLiteral("FLogin"), 1203},
        {QStringLiteral("FPrzejazd"), 1903},
        {QStringLiteral("FHarmonogramUstalanie"), 2603},
        {QStringLiteral("FAutomatHarmonogramow"), 2605},
        {QStringLiteral("FDokument_Finansowy"), 2102},
        {QStringLiteral("FPowiadomienia"), 2402},
        {QStringLiteral("FPlacaMinimalna"), 2009},
        {QString(), 1300},
    };
    for (const auto& [name, context] : cases)
        EXPECT_EQ(GetFormHelpContext(name), context) << name.toStdString();
}

TEST_F(ObjectNounTest, TheEntryEditorsHelpFollowsTheCompanysRecordKind)
{
    const QList<std::pair<int, int>> cases = {{1, 1402}, {2, 2302},  {3, 2202},
                                              {0, 1300}, {-1, 1300}, {4, 1300}};
    for (const auto& [kind, context] : cases) {
        TAktualnaFirma::IdRodzaju = kind;
        EXPECT_EQ(GetFormHelpContext(QStringLiteral("FZapisKPVat")), context) << kind;
    }
}

} // namespace

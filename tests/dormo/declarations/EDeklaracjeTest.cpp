// The filing states of declarations: the tests of the register's commands, the status changes
// of marked declarations with their questions, messages and history, and the report of a batch.
#include <functional>

#include <QFile>
#include <QTextEdit>

#include <gtest/gtest.h>

#include "database/Schema.h"
#include "dormo/core/Configuration.h"
#include "dormo/core/Data.h"
#include "dormo/core/Globals.h"
#include "dormo/declarations/Declarations.h"
#include "dormo/declarations/EDeklaracje.h"
#include "dormo/declarations/EDeklaracje2.h"
#include "dormo/framework/Wyniki.h"
#include "platform/base/UiService.h"
#include "platform/db/ADOConnection.h"
#include "platform/db/Cursor.h"
#include "platform/grid/WFADODataSet.h"
#include "platform/grid/WFDBGrid.h"
#include "platform/vcl/Exception.h"
#include "support/QueryRows.h"
#include "support/SignedInCompany.h"

namespace {

const QString kBrakZaznaczenia = QStringLiteral("Nie zaznaczono żadnej deklaracji");

class EDeklaracjeTest : public SignedInCompany
{
protected:
    void SetUp() override
    {
        SignedInCompany::SetUp();
        // The fixture's own templates alone: the program's VAT-7 versions would stand beside them.
        Db().Exec(QStringLiteral("delete from KP_WZORZEC_DEKLARACJI"));
        Db().Exec(QStringLiteral("insert into KP_WZORZEC_DEKLARACJI (ID, TYP, NAZWA_TYPU, Nazwa, NazwaWzorca) values "
                                 "(1000, 3, 'VAT-7', 'VAT-7', 'VAT7_21')"));
        m_rows.SetConnection(&Db());
        m_rows.SqlSource = QStringLiteral("select ID, STATUS_KOD from KP_DEKLARACJA");
        m_rows.SqlOrder = QStringLiteral("ID");
        m_rows.SqlMainID = QStringLiteral("ID");
        m_grid.AddCol(QStringLiteral("STATUS_KOD"), QStringLiteral("Status"), 80);
        m_grid.SetDataSet(&m_rows);
    }
    void TearDown() override
    {
        ProgramOptions::SetHistoryFlag(DeclarationKinds::Deklaracja, 0);
        SignedInCompany::TearDown();
    }

    // A declaration in the state, sent with its receipt, reference, signed and unsigned XML and a
    // receipt field, as the filing leaves it.
    int Deklaracja(int kod, int wlasciwa = 0, const QString& serwer = QStringLiteral("P"),
                   const QString& status = QStringLiteral("Stan"), const QVariant& dataDo = {},
                   const QVariant& bramka = {})
    {
        const int id = ++m_next;
        Db().Exec(QStringLiteral("insert into KP_DEKLARACJA (ID, ID_WZORCA, ID_UDZIALOWCA, MIESIAC_ROK, Data_Do, Nazwa, "
                                 "Podatnik, WLASCIWA, Status_KOD, Status, Serwer_ED, UPO, UID, DataWyslania, "
                                 "E_DEKLARACJA, E_DEKLARACJA_SGN, NazwaPodmiotu, BRAMKA) values (:id, 1000, :o, "
                                 "'2024-04-01', :do, 'Deklaracja', 'Firma Testowa', :w, :k, :s, :serwer, '<UPO/>', "
                                 "'ref-1', '2024-05-20 10:00:00', '<Deklaracja/>', '<Podpisana/>', 'Urząd Skarbowy', "
                                 ":bramka)"),
                  {{QStringLiteral("bramka"), bramka},
                   {QStringLiteral("id"), id},
                   {QStringLiteral("o"), Current.Company},
                   {QStringLiteral("do"), dataDo},
                   {QStringLiteral("w"), wlasciwa},
                   {QStringLiteral("k"), kod},
                   {QStringLiteral("s"), status},
                   {QStringLiteral("serwer"), serwer}});
        return id;
    }
    TWFDBGrid* Zaznacz(const QList<int>& ids)
    {
        m_grid.Init(QString());
        QStringList keys;
        for (int id : ids)
            keys << QString::number(id);
        m_grid.SetMarkedKeys(keys);
        return &m_grid;
    }
    QString Wiersz(int id, const QString& kolumny)
    {
        return Rows(Db(), QStringLiteral("select ") + kolumny + QStringLiteral(" from KP_DEKLARACJA where ID = :id"),
                    {{QStringLiteral("id"), id}});
    }
    int Historia()
    {
        return Db().Scalar(QStringLiteral("select count(*) from KP_HISTORIA where IDTypu = 30")).toInt();
    }

    TWFADODataSet m_rows;
    TWFDBGrid m_grid;
    int m_next = 100;
};

TEST_F(EDeklaracjeTest, TheStatusTestsTellSentEDeclarationsAndThoseBeingSent)
{
    struct Case
    {
        int kod;
        bool wyslana;
        bool zaznaczonaWyslana;
        bool eDeklaracja;
        bool wTrakcie;
        const char* bramka = nullptr; // the JPK gateway's codes mean their own
    };
    const Case cases[] = {
        {0, false, false, false, false},     {800, false, false, false, false}, {801, false, false, false, false},
        {803, false, false, false, false},   {899, false, true, false, false},  {900, false, false, true, false},
        {902, false, false, true, false},    {904, false, false, true, true},   {200, true, true, true, false},
        {301, true, true, true, false},      {411, false, false, true, false},  {951, false, false, true, false},
        {300, true, true, true, false},      {102, false, false, true, false},  {120, false, false, true, false},
        {300, false, false, true, false, "JPK"}, {102, true, true, true, false, "JPK"},
        {120, true, true, true, false, "JPK"},   {301, true, true, true, false, "JPK"},
        {200, true, true, true, false, "JPK"},   {110, false, false, true, false, "JPK"},
        {401, false, false, true, false, "JPK"}, {300, true, true, true, false, "ED"},
    };
    for (const Case& c : cases) {
        const int id = Deklaracja(c.kod, 0, QStringLiteral("P"), QStringLiteral("Stan"), {},
                                  c.bramka ? QVariant(QString::fromLatin1(c.bramka)) : QVariant());
        SCOPED_TRACE(std::to_string(c.kod) + " " + (c.bramka ? c.bramka : "-"));
        EXPECT_EQ(CzyDeklaracjaWyslana(id), c.wyslana);
        EXPECT_EQ(CzyZaznaczoneDeklaracjeWyslane(Zaznacz({id})), c.zaznaczonaWyslana);
        EXPECT_EQ(CzyStatusEDeklaracji(id), c.eDeklaracja);
        EXPECT_EQ(CzyDeklaracjaWTrakcieWysylania(id), c.wTrakcie);
    }
    // One sent row among the marked ones is enough; none marked is none sent.
    const int robocza = Deklaracja(800);
    const int papierowaWyslana = Deklaracja(899);
    EXPECT_TRUE(CzyZaznaczoneDeklaracjeWyslane(Zaznacz({robocza, papierowaWyslana})));
    EXPECT_FALSE(CzyZaznaczoneDeklaracjeWyslane(Zaznacz({})));
    // A missing row answers no.
    EXPECT_FALSE(CzyDeklaracjaWyslana(9999));
    EXPECT_FALSE(CzyStatusEDeklaracji(9999));
    EXPECT_FALSE(CzyDeklaracjaWTrakcieWysylania(9999));
}

TEST_F(EDeklaracjeTest, AFailingStatusTestRaisesInsteadOfAnsweringNo)
{
    const int id = Deklaracja(904);
    Db().Exec(QStringLiteral("alter table KP_DEKLARACJA rename to KP_DEKLARACJA_INNA"));
    EXPECT_THROW(CzyDeklaracjaWTrakcieWysylania(id), Exception);
    EXPECT_THROW(CzyDeklaracjaWyslana(id), Exception);
    EXPECT_THROW(CzyStatusEDeklaracji(id), Exception);
    Db().Exec(QStringLiteral("alter table KP_DEKLARACJA_INNA rename to KP_DEKLARACJA"));
}

TEST_F(EDeklaracjeTest, TheLabelsOfTheStatesAndThePaperTexts)
{
    EXPECT_EQ(Rows(Db(), QStringLiteral("select KOD, GRUPA, NAZWA from KP_STATUS_DEKLARACJI where BRAMKA = 'ED' and "
                                        "KOD in (0, 198, 200, 303, 402, 467, 901, 903, 951) order by KOD")),
              QStringLiteral("0|0|Nie dotyczy\n198|3|Upłynął limit czasu pobierania UPO\n200|4|Przetwarzanie "
                             "zakończone\n303|5|Weryfikacja podpisu\n402|6|Dokument wystawiony przez nieupoważniony "
                             "podmiot\n467|6|Kod państwa członkowskiego konsumpcji nie może być taki jak kod państwa "
                             "stałego miejsca prowadzenia działalności gospodarczej\n901|1|Gotowa do "
                             "podpisania\n903|1|Podpisana,gotowa do wysyłania\n951|2|Problemy przy wysyłaniu "
                             "deklaracji"));
    // The JPK gateway's own codes: its session states and verification in processing, an expired
    // session and a wrong reference number errors; the program's own states are the e-declaration
    // gateway's alone.
    EXPECT_EQ(Rows(Db(), QStringLiteral("select KOD, GRUPA, NAZWA from KP_STATUS_DEKLARACJI where BRAMKA = 'JPK' and "
                                        "KOD in (100, 101, 102, 110, 120, 200, 300, 301, 401, 424, 901) order by KOD")),
              QStringLiteral("100|5|Rozpoczęto sesję przesyłania plików.\n"
                             "101|5|Odebrano X z Y zadeklarowanych plików.\n"
                             "102|5|Proszę o ponowne przesłanie żądania UPO.\n"
                             "110|3|Sesja wygasła, nie przesłano zadeklarowanej liczby plików.\n"
                             "120|5|Sesja została poprawnie zakończona. Dane zostały poprawnie zapisane. Trwa "
                             "weryfikacja dokumentu.\n"
                             "200|4|Przetwarzanie dokumentu zakończone poprawnie, pobierz UPO.\n"
                             "300|3|Nieprawidłowy numer referencyjny.\n"
                             "301|5|Dokument w trakcie przetwarzania, sprawdź wynik następnej weryfikacji dokumentu.\n"
                             "401|6|Weryfikacja negatywna – dokument niezgodny ze schematem XSD.\n"
                             "424|6|Weryfikacja negatywna – dokument nie może być podpisany z użyciem danych "
                             "autoryzujących."));
    // The paper states' texts are their labels; any other code is "Nie dotyczy".
    for (int kod : {0, 800, 801, 803, 899}) {
        SCOPED_TRACE(kod);
        EXPECT_EQ(TekstStatusuTradycyjnego(kod),
                  Db().Scalar(QStringLiteral("select NAZWA from KP_STATUS_DEKLARACJI where KOD = :k"),
                              {{QStringLiteral("k"), kod}})
                      .toString());
    }
    EXPECT_EQ(TekstStatusuTradycyjnego(902), QStringLiteral("Nie dotyczy"));
    const std::pair<int, int> wybory[] = {{0, 0}, {1, 800}, {2, 801}, {3, 803}, {4, 899}, {5, 0}};
    for (const auto& [opcja, kod] : wybory) {
        ProgramOptions::StatusPapierowych = opcja;
        int k = -1;
        QString tekst;
        StatusTradycyjnyZWyboru(k, tekst);
        EXPECT_EQ(k, kod) << opcja;
        EXPECT_EQ(tekst, TekstStatusuTradycyjnego(kod)) << opcja;
    }
    ProgramOptions::StatusPapierowych = 0;
}

TEST_F(EDeklaracjeTest, ADatabaseOfTheOneGatewayKeepsEveryLabelAndGetsTheJpkGatewaysOwn)
{
    // The database as it was before the labels were kept per gateway: one row per code, the
    // declarations naming no gateway.
    const QString etykiety = QStringLiteral("select KOD, GRUPA, NAZWA from KP_STATUS_DEKLARACJI where BRAMKA = 'ED' "
                                            "order by KOD");
    const QString przed = Rows(Db(), etykiety);
    const int ileKodow = Db().Scalar(QStringLiteral("select count(*) from KP_STATUS_DEKLARACJI where BRAMKA = 'ED'")).toInt();
    ASSERT_EQ(ileKodow, 66);
    Db().Exec(QStringLiteral("drop view KP_V_ZESTAWIENIE_EDEKLARACJI"));
    Db().Exec(QStringLiteral("drop view FX_SprawaProdukt_V"));
    Db().Exec(QStringLiteral("create table KP_STATUS_DEKLARACJI_STARA (KOD integer not null primary key, GRUPA integer "
                             "not null, NAZWA varchar(200) not null collate POLISH)"));
    Db().Exec(QStringLiteral("insert into KP_STATUS_DEKLARACJI_STARA (KOD, GRUPA, NAZWA) select KOD, GRUPA, NAZWA from "
                             "KP_STATUS_DEKLARACJI where BRAMKA = 'ED'"));
    Db().Exec(QStringLiteral("drop table KP_STATUS_DEKLARACJI"));
    Db().Exec(QStringLiteral("alter table KP_STATUS_DEKLARACJI_STARA rename to KP_STATUS_DEKLARACJI"));
    Db().Exec(QStringLiteral("drop index IX_KP_DEKLARACJA_BRAMKA"));
    Db().Exec(QStringLiteral("alter table KP_DEKLARACJA drop column BRAMKA"));
    Db().Exec(QStringLiteral("delete from SCHEMA_VERSION where SCRIPT = '988_jpk_gateway_states.sql'"));
    // The views over the table as the scripts that shipped made them.
    for (const auto& [skrypt, widok] : {std::pair{"820_edeclaration_list_uid.sql", "KP_V_ZESTAWIENIE_EDEKLARACJI"},
                                        std::pair{"960_tax_orders.sql", "FX_SprawaProdukt_V"}}) {
        QFile plik(QStringLiteral(":/dormo/schema/") + QString::fromLatin1(skrypt));
        ASSERT_TRUE(plik.open(QIODevice::ReadOnly)) << skrypt;
        int utworzone = 0;
        for (const QString& polecenie : dormo::database::SplitStatements(QString::fromUtf8(plik.readAll())))
            if (polecenie.contains(QStringLiteral("create view ") + QString::fromLatin1(widok) + u' ')) {
                Db().Exec(polecenie);
                ++utworzone;
            }
        ASSERT_EQ(utworzone, 1) << widok;
    }
    struct Stara
    {
        int kod;
        const char* etykieta; // as the list shows a declaration with no text of its own
    };
    const Stara stare[] = {{100, "Niepoprawny komunikat SOAP"}, {101, "Wyślij powtórnie dokument"},
                           {102, "Pobierz powtórnie UPO"},      {200, "Przetwarzanie zakończone"},
                           {300, "Brak dokumentu"},             {301, "Przetwarzane"},
                           {901, "Gotowa do podpisania"}};
    QList<int> ids;
    for (const Stara& s : stare) {
        const int id = ++m_next;
        Db().Exec(QStringLiteral("insert into KP_DEKLARACJA (ID, ID_WZORCA, ID_UDZIALOWCA, MIESIAC_ROK, Nazwa, Podatnik, "
                                 "Status_KOD, Status) values (:id, 1000, :o, '2024-04-01', 'Deklaracja', 'Firma', :k, '')"),
                  {{QStringLiteral("id"), id}, {QStringLiteral("o"), Current.Company}, {QStringLiteral("k"), s.kod}});
        ids << id;
    }

    EXPECT_EQ(dormo::database::ApplySchema(Db()), 1);

    EXPECT_EQ(Rows(Db(), etykiety), przed);
    EXPECT_EQ(Db().Scalar(QStringLiteral("select count(*) from KP_STATUS_DEKLARACJI where BRAMKA = 'JPK'")).toInt(), 27);
    for (int i = 0; i < ids.size(); ++i) {
        SCOPED_TRACE(stare[i].kod);
        EXPECT_EQ(Rows(Db(), QStringLiteral("select StatusEDeklaracji, coalesce(BRAMKA, 'brak') from "
                                            "KP_V_ZESTAWIENIE_EDEKLARACJI where ID = :id"),
                       {{QStringLiteral("id"), ids[i]}}),
                  QString::fromUtf8(stare[i].etykieta) + QStringLiteral("|brak"));
    }
    EXPECT_EQ(dormo::database::ApplySchema(Db()), 0);
    // A gateway and code name one row.
    EXPECT_THROW(Db().Exec(QStringLiteral("insert into KP_STATUS_DEKLARACJI (KOD, GRUPA, NAZWA) values (301, 5, 'x')")),
                 Exception);
}

TEST_F(EDeklaracjeTest, EveryChangeAsksForMarkedRowsFirst)
{
    const int id = Deklaracja(901);
    const std::function<void()> commands[] = {
        [&] { ZmienSerwerDocelowy(Zaznacz({}), QStringLiteral("T")); },
        [&] { UsunWersjeElektroniczna(Zaznacz({})); },
        [&] { UsunUPO(Zaznacz({})); },
        [&] { ZmienStatusDeklaracjiTradycyjnej(Zaznacz({}), {0, 902}, 800); },
    };
    for (const auto& command : commands) {
        Ui->ExpectMessage(kBrakZaznaczenia);
        command();
    }
    EXPECT_EQ(Ui->Messages(), QStringList(4, kBrakZaznaczenia));
    EXPECT_EQ(Wiersz(id, QStringLiteral("STATUS_KOD, Serwer_ED, UPO")), QStringLiteral("901|P|<UPO/>"));
}

TEST_F(EDeklaracjeTest, ThePaperWorkflowMovesOnlyTheRowsInTheStepsStates)
{
    const auto krok = [&](const char* pozycja) {
        for (const TZmianaStatusuTradycyjnego& z : ZmianyStatusowTradycyjnych)
            if (QByteArray(z.Pozycja) == pozycja)
                return z;
        ADD_FAILURE() << pozycja;
        return TZmianaStatusuTradycyjnego{};
    };
    const auto zmien = [&](const char* pozycja, const QList<int>& ids, int oczekiwane) {
        const TZmianaStatusuTradycyjnego z = krok(pozycja);
        Ui->QueueAnswer(QStringLiteral("Ilość deklaracji o zmienionych statusach : %1").arg(oczekiwane), IDOK);
        ZmienStatusDeklaracjiTradycyjnej(Zaznacz(ids), z.Biezace, z.Nowy);
    };
    const int nieDotyczy = Deklaracja(0, 1);
    const int nieUtworzona = Deklaracja(902, 0);
    const int eDeklaracja = Deklaracja(901, 1);
    zmien("mZmienStatusNaRobocze", {nieDotyczy, nieUtworzona, eDeklaracja}, 2);
    for (int id : {nieDotyczy, nieUtworzona})
        EXPECT_EQ(Wiersz(id, QStringLiteral("STATUS_KOD, Status, UPO, UID, DataWyslania, E_DEKLARACJA_SGN, NazwaPodmiotu")),
                  QStringLiteral("800|Robocza|||NULL||Urząd Skarbowy"));
    EXPECT_EQ(Wiersz(eDeklaracja, QStringLiteral("STATUS_KOD, UPO")), QStringLiteral("901|<UPO/>"));
    // Only the proper declaration of its period goes on to approval.
    zmien("mZmienRoboczeNaGotowe", {nieDotyczy, nieUtworzona}, 1);
    EXPECT_EQ(Wiersz(nieDotyczy, QStringLiteral("STATUS_KOD, Status")), QStringLiteral("801|Gotowa do zatwierdzenia"));
    EXPECT_EQ(Wiersz(nieUtworzona, QStringLiteral("STATUS_KOD")), QStringLiteral("800"));
    zmien("mZmienGotoweNaZatwierdzone", {nieDotyczy, nieUtworzona}, 1);
    EXPECT_EQ(Wiersz(nieDotyczy, QStringLiteral("STATUS_KOD, Status")), QStringLiteral("803|Zatwierdzona"));
    zmien("mZmienZatwierdzoneNaWyslane", {nieDotyczy}, 1);
    EXPECT_EQ(Wiersz(nieDotyczy, QStringLiteral("STATUS_KOD, Status")), QStringLiteral("899|Wysłana"));
    // "Nie dotyczy" takes the working, ready, approved and uncreated ones, never a sent one.
    const int gotowa = Deklaracja(801);
    const int zatwierdzona = Deklaracja(803);
    const int bezXml = Deklaracja(902);
    zmien("mZmienStatusNaNieDotyczy", {nieDotyczy, nieUtworzona, gotowa, zatwierdzona, bezXml, eDeklaracja}, 4);
    for (int id : {nieUtworzona, gotowa, zatwierdzona, bezXml})
        EXPECT_EQ(Wiersz(id, QStringLiteral("STATUS_KOD, Status, UPO, UID, DataWyslania, E_DEKLARACJA_SGN")),
                  QStringLiteral("0|Nie dotyczy|||NULL|"));
    EXPECT_EQ(Wiersz(nieDotyczy, QStringLiteral("STATUS_KOD")), QStringLiteral("899"));
    EXPECT_EQ(Wiersz(eDeklaracja, QStringLiteral("STATUS_KOD")), QStringLiteral("901"));
}

TEST_F(EDeklaracjeTest, AFailedPaperChangeLeavesEveryRowAndItsHistoryAsTheyWere)
{
    ProgramOptions::SetHistoryFlag(DeclarationKinds::Deklaracja, 1);
    const int a = Deklaracja(0);
    const int b = Deklaracja(902);
    // The history cannot be written: the change it belongs to must not stay either.
    Db().Exec(QStringLiteral("alter table KP_HISTORIA rename to KP_HISTORIA_INNA"));
    EXPECT_THROW(ZmienStatusDeklaracjiTradycyjnej(Zaznacz({a, b}), {0, 902}, 800), Exception);
    Db().Exec(QStringLiteral("alter table KP_HISTORIA_INNA rename to KP_HISTORIA"));
    EXPECT_EQ(Wiersz(a, QStringLiteral("STATUS_KOD, UPO")), QStringLiteral("0|<UPO/>"));
    EXPECT_EQ(Wiersz(b, QStringLiteral("STATUS_KOD, UPO")), QStringLiteral("902|<UPO/>"));
    EXPECT_EQ(Historia(), 0);
    // No count was announced for a change that did not happen.
    EXPECT_TRUE(Ui->Messages().isEmpty());
}

TEST_F(EDeklaracjeTest, TheGatewayChangesOnlyForDeclarationsStillToBeSent)
{
    const int przyjeta = Deklaracja(200, 0, QStringLiteral("P"));
    const int ponownie = Deklaracja(101, 0, QStringLiteral("P"));
    const int gotowa = Deklaracja(901, 0, QStringLiteral("P"));
    const int podpisana = Deklaracja(903, 0, QStringLiteral("P"));
    Ui->QueueAnswer(QStringLiteral("Wśród zaznaczonych deklaracji są takie, które nie mają statusu gotowych do "
                                   "podpisania lub podpisanych.\nSerwer docelowy nie zostanie dla nich zmieniony."),
                    IDOK);
    ZmienSerwerDocelowy(Zaznacz({przyjeta, ponownie, gotowa, podpisana}), QStringLiteral("T"));
    EXPECT_EQ(Ui->Requests().back().caption, QStringLiteral("Informacja"));
    EXPECT_EQ(Wiersz(przyjeta, QStringLiteral("Serwer_ED")), QStringLiteral("P"));
    for (int id : {ponownie, gotowa, podpisana})
        EXPECT_EQ(Wiersz(id, QStringLiteral("Serwer_ED")), QStringLiteral("T"));
    // Back to the Ministry's gateway: nothing to tell when every marked one may change.
    ZmienSerwerDocelowy(Zaznacz({gotowa, podpisana}), QStringLiteral("P"));
    EXPECT_EQ(Wiersz(gotowa, QStringLiteral("Serwer_ED")) + Wiersz(podpisana, QStringLiteral("Serwer_ED")),
              QStringLiteral("PP"));
    EXPECT_EQ(Ui->Messages().size(), 1);
}

TEST_F(EDeklaracjeTest, TheResetToReadyForSigningKeepsTheReceiptFields)
{
    const int przyjeta = Deklaracja(200);
    const int nieDotyczy = Deklaracja(0);
    const int bezXml = Deklaracja(902);
    const int papierowa = Deklaracja(800);
    const QString pytanie = QStringLiteral("Z zaznaczonych elektronicznych deklaracji zostanie usunięte Urzędowe "
                                           "Poświadczenie Odbioru oraz ich identyfikator (o ile posiadają)!\nCzy "
                                           "kontynuować?");
    // "Nie" changes nothing.
    Ui->QueueAnswer(pytanie, IDNO);
    UsunUPO(Zaznacz({przyjeta}));
    EXPECT_EQ(Wiersz(przyjeta, QStringLiteral("STATUS_KOD")), QStringLiteral("200"));

    Ui->QueueAnswer(pytanie, IDYES);
    Ui->QueueAnswer(QStringLiteral("nie są objęte systemem e-deklaracji, \ndotyczą okresu sprzed października 2009 "
                                   "bądź nie mają utworzonej deklaracji w formie elektronicznej.\nStatus tych "
                                   "deklaracji nie zostanie zmieniony."),
                    IDOK);
    // A declaration sent to the JPK gateway goes back to no gateway: it is sent anew.
    const int jpk = Deklaracja(120, 0, QStringLiteral("P"), QStringLiteral("Stan"), {}, QStringLiteral("JPK"));
    UsunUPO(Zaznacz({przyjeta, nieDotyczy, bezXml, papierowa, jpk}));
    EXPECT_EQ(Ui->Messages().size(), 3);
    EXPECT_EQ(Wiersz(jpk, QStringLiteral("STATUS_KOD, UID, BRAMKA")), QStringLiteral("901||NULL"));
    EXPECT_EQ(Wiersz(przyjeta, QStringLiteral("STATUS_KOD, Status, UPO, UID, DataWyslania, E_DEKLARACJA_SGN, "
                                              "E_DEKLARACJA, NazwaPodmiotu")),
              QStringLiteral("901|Gotowa do podpisania|||NULL||<Deklaracja/>|Urząd Skarbowy"));
    EXPECT_EQ(Wiersz(nieDotyczy, QStringLiteral("STATUS_KOD, UPO")), QStringLiteral("0|<UPO/>"));
    EXPECT_EQ(Wiersz(bezXml, QStringLiteral("STATUS_KOD, UPO")), QStringLiteral("902|<UPO/>"));
    EXPECT_EQ(Wiersz(papierowa, QStringLiteral("STATUS_KOD, UPO")), QStringLiteral("800|<UPO/>"));
}

TEST_F(EDeklaracjeTest, RemovingTheElectronicVersionTakesTheDeclarationOutOfFiling)
{
    const int podpisana = Deklaracja(903);
    const QString pytanie = QStringLiteral("Z zaznaczonych deklaracji zostanie usunięta ich wersja elektroniczna wraz z "
                                           "podpisem (o ile go posiadają).\nOperacji nie będzie można cofnąć!\nCzy "
                                           "kontynuować?");
    Ui->QueueAnswer(pytanie, IDNO);
    UsunWersjeElektroniczna(Zaznacz({podpisana}));
    EXPECT_EQ(Wiersz(podpisana, QStringLiteral("STATUS_KOD")), QStringLiteral("903"));
    Ui->QueueAnswer(pytanie, IDYES);
    UsunWersjeElektroniczna(Zaznacz({podpisana}));
    EXPECT_EQ(Wiersz(podpisana, QStringLiteral("STATUS_KOD, Status, UPO, UID, DataWyslania, E_DEKLARACJA_SGN, "
                                               "E_DEKLARACJA, NazwaPodmiotu")),
              QStringLiteral("0|Nie dotyczy|||NULL|||Urząd Skarbowy"));
}

TEST_F(EDeklaracjeTest, WithTheHistoryOnEveryMarkedDeclarationGetsOneRowPerChange)
{
    const int kwartalna = Deklaracja(901, 0, QStringLiteral("P"), QStringLiteral("Stan"), QStringLiteral("2024-06-30"));
    const int przyjeta = Deklaracja(200);
    // Off: nothing is recorded.
    Ui->QueueAnswer(QStringLiteral("Serwer docelowy nie zostanie dla nich zmieniony."), IDOK);
    ZmienSerwerDocelowy(Zaznacz({kwartalna, przyjeta}), QStringLiteral("T"));
    EXPECT_EQ(Historia(), 0);
    // On: one row each, the unchanged one too, described by template, name and period.
    ProgramOptions::SetHistoryFlag(DeclarationKinds::Deklaracja, 1);
    Ui->QueueAnswer(QStringLiteral("Serwer docelowy nie zostanie dla nich zmieniony."), IDOK);
    ZmienSerwerDocelowy(Zaznacz({kwartalna, przyjeta}), QStringLiteral("P"));
    EXPECT_EQ(Rows(Db(), QStringLiteral("select IDOryginalu, TypOperacji, NrDokumentu, IDWlasciciela, NazwaWlasciciela "
                                        "from KP_HISTORIA where IDTypu = 30 order by IDOryginalu")),
              QStringLiteral("%1|0|VAT-7: Deklaracja 01.04.2024-30.06.2024|%3|Firma Testowa\n"
                             "%2|0|VAT-7: Deklaracja 01.04.2024|%3|Firma Testowa")
                  .arg(kwartalna)
                  .arg(przyjeta)
                  .arg(Current.Company));
    // A declaration without a name is described by its template and period.
    Db().Exec(QStringLiteral("update KP_DEKLARACJA set Nazwa = '' where ID = :id"), {{QStringLiteral("id"), przyjeta}});
    EXPECT_EQ(OpisDeklaracjiWHistorii(QStringLiteral("VAT-7"), QString(), przyjeta), QStringLiteral("VAT-7 01.04.2024"));
}

TEST_F(EDeklaracjeTest, TheSendingReportCountsTheDeclarationsByGatewayAndCode)
{
    TAktualnyUzytkownik::Imie = QStringLiteral("Anna");
    TAktualnyUzytkownik::Nazwisko = QStringLiteral("Kowalska");
    QStringList ids;
    for (int i = 0; i < 3; ++i)
        ids << QString::number(Deklaracja(200, 0, QStringLiteral("P"), QStringLiteral("Przetwarzanie zakończone")));
    QString tekst;
    QString tytul;
    Ui->QueueForm<TFWyniki>([&](TFWyniki& w) {
        tekst = w.Memo->toPlainText();
        tytul = w.windowTitle();
        w.done(1);
    });
    PokazRaportEDeklaracji(false, ids);
    EXPECT_EQ(tytul, QStringLiteral("Raport"));
    const QStringList linie = tekst.split(u'\n');
    ASSERT_GE(linie.size(), 4);
    EXPECT_EQ(linie[0], QStringLiteral("RAPORT Z WYSYŁANIA E-DEKLARACJI"));
    EXPECT_TRUE(linie[2].startsWith(QStringLiteral("Data operacji: "))) << linie[2].toStdString();
    EXPECT_EQ(linie[3], QStringLiteral("Osoba wysyłająca deklaracje: Anna Kowalska"));
    EXPECT_TRUE(linie.contains(QStringLiteral("Serwer : F, kod 200: Przetwarzanie zakonczone").leftJustified(100) +
                               QStringLiteral("3").rightJustified(20)));
    EXPECT_TRUE(linie.contains(QStringLiteral("Łączna ilość dokumentów : ").leftJustified(60) +
                               QStringLiteral("3").rightJustified(20)));
    EXPECT_TRUE(linie.contains(QStringLiteral(" w tym: ")));
    EXPECT_TRUE(linie.contains(QStringLiteral("ilość dokumentów poprawnych :").leftJustified(60) +
                               QStringLiteral("3").rightJustified(20)));
}

TEST_F(EDeklaracjeTest, TheReceiptReportCountsEveryRejectionAsErroneous)
{
    const std::pair<int, QString> stany[] = {
        {402, QStringLiteral("ilość dokumentów błędnych : ")},
        {445, QStringLiteral("ilość dokumentów błędnych : ")},
        {300, QStringLiteral("ilość dokumentów błędnych : ")},
        {302, QStringLiteral("ilość dokumentów odebranych i przetwarzanych  : ")},
        {198, QStringLiteral("ilość dokumentów, przy których wystąpiły błędy połączenia : ")},
        {951, QStringLiteral("ilość dokumentów, przy których wystąpiły błędy połączenia : ")},
        {904, QStringLiteral("ilość dokumentów o nierozpoznanym kodzie : ")},
    };
    for (const auto& [kod, klasa] : stany) {
        SCOPED_TRACE(kod);
        const int id = Deklaracja(kod, 0, QStringLiteral("T"), QStringLiteral("Odpowiedź bramki, zakończone"));
        QString tekst;
        Ui->QueueForm<TFWyniki>([&](TFWyniki& w) {
            tekst = w.Memo->toPlainText();
            w.done(1);
        });
        PokazRaportEDeklaracji(true, {QString::number(id)});
        const QStringList linie = tekst.split(u'\n');
        EXPECT_EQ(linie.value(0), QStringLiteral("RAPORT Z POBIERANIA URZĘDOWEGO POŚWIADCZENIA ODBIORU "));
        EXPECT_TRUE(linie.contains(QStringLiteral("Serwer : T, kod %1: Odpowiedź bramki, zakonczone").arg(kod).leftJustified(100) +
                                   QStringLiteral("1").rightJustified(20)));
        EXPECT_TRUE(linie.contains(klasa.leftJustified(60) + QStringLiteral("1").rightJustified(20)));
    }
    // No declarations: the head and a total of nought, no breakdown.
    QString tekst;
    Ui->QueueForm<TFWyniki>([&](TFWyniki& w) {
        tekst = w.Memo->toPlainText();
        w.done(1);
    });
    PokazRaportEDeklaracji(true, {});
    EXPECT_TRUE(tekst.contains(QStringLiteral("Osoba odbierająca UPO: ")));
    EXPECT_TRUE(tekst.contains(QStringLiteral("Łączna ilość dokumentów : ").leftJustified(60) +
                               QStringLiteral("0").rightJustified(20)));
    EXPECT_FALSE(tekst.contains(QStringLiteral(" w tym: ")));
    EXPECT_FALSE(tekst.contains(QStringLiteral("Serwer, kod i opis")));
}

} // namespace

// The one entry of every declaration command: where each request goes (period summary, forms
// engine, the library of an old template), the VAT register and monthly/quarterly checks of an
// old VAT-7, and the run of an old template's library: its name, the load refused when the
// program has no handler for it, the record it is given (rights, month lock) and the author who
// stands in for the signed-in user while it runs.
#include <stdexcept>
#include <tuple>

#include <QApplication>
#include <QPushButton>

#include <gtest/gtest.h>

#include "dormo/core/Globals.h"
#include "dormo/core/UserPreferences.h"
#include "dormo/declarations/Declarations.h"
#include "dormo/declarations/EDeklaracje1.h"
#include "dormo/summaries/ZapisyKonfiguracjaSum.h"
#include "dormo/vatregisters/RejestryTree.h"
#include "dormo/vatregisters/VatRegisterWindows.h"
#include "platform/db/ADOConnection.h"
#include "platform/vcl/Exception.h"
#include "support/SignedInCompany.h"

namespace {

class DeclarationRouting : public SignedInCompany
{
protected:
    void SetUp() override
    {
        SignedInCompany::SetUp();
        RegisterDeclarations();
        RegisterVatRegisterWindows();
        // Registers of the links 1 to 3 taking both kinds of document, as a company needs them.
        Db().Exec(QStringLiteral("delete from KP_REJESTR_VAT where ID_FIRMY = :f"), {{QStringLiteral("f"), Current.Company}});
        for (const int wariant : {1, 2, 3})
            Rejestr(wariant, 3);
        SetUpDone();
    }

    void TearDown() override
    {
        for (const char* nazwa : {"Vat7200502", "pit4200301", "Vat7200501"})
            RegisterDeclarationLibrary(QString::fromLatin1(nazwa), {});
        SignedInCompany::TearDown();
    }

    // A month of a year the company's ledger numbering was never set for: the program says so.
    void StaryMiesiac(int rok, int miesiac)
    {
        Ui->ExpectMessage(QStringLiteral("Nie wprowadzono sposobu numeracji zapisów księgowych na rok %1").arg(rok));
        Month(rok, miesiac);
    }

    void Rejestr(int wariant, int rodzaj)
    {
        Db().Exec(QStringLiteral("insert into KP_REJESTR_VAT (ID_FIRMY, NAZWA, WARIANT_VAT7, RODZAJ_DOKUMENTU) values "
                                 "(:f, 'Rejestr ' || :w || '/' || :r, :w, :r)"),
                  {{QStringLiteral("f"), Current.Company}, {QStringLiteral("w"), wariant}, {QStringLiteral("r"), rodzaj}});
    }

    // A stored declaration of a template and a period.
    void Zapisana(int id, int wzorzec, const QString& od, const QString& doDnia = {})
    {
        Db().Exec(QStringLiteral("insert into KP_DEKLARACJA (ID, ID_WZORCA, ID_UDZIALOWCA, UdzialowiecFirma, "
                                 "MIESIAC_ROK, Data_Do, WLASCIWA, Data) values (:id, :w, :f, 1, :od, :do, 1, :od)"),
                  {{QStringLiteral("id"), id},
                   {QStringLiteral("w"), wzorzec},
                   {QStringLiteral("f"), Current.Company},
                   {QStringLiteral("od"), od},
                   {QStringLiteral("do"), doDnia.isEmpty() ? QVariant() : QVariant(doDnia)}});
    }
    void Wzorzec(int id, int typ)
    {
        Db().Exec(QStringLiteral("insert into KP_WZORZEC_DEKLARACJI (ID, TYP, NAZWA_TYPU, Nazwa, NazwaWzorca) values "
                                 "(:id, :typ, 'Stary', 'Stary', :n)"),
                  {{QStringLiteral("id"), id}, {QStringLiteral("typ"), typ}, {QStringLiteral("n"), QStringLiteral("S%1").arg(id)}});
    }
};

TEST(DeclarationRoutes, EachRequestGoesWhereItsTypeTemplateAndMonthSendIt)
{
    const QDate wrzesien(2006, 9, 1);
    const QDate pazdziernik(2006, 10, 1);
    const QDate rok2024(2024, 5, 1);
    struct Przypadek
    {
        const char* co;
        int typ, id, wzorzec;
        bool zEFormularzy;
        QDate miesiac;
        TTrasaDeklaracji trasa;
    };
    for (const Przypadek& p : std::initializer_list<Przypadek>{
             {"a new VAT-7 of September 2006", 3, -1, -1, false, wrzesien, TTrasaDeklaracji::Biblioteka},
             {"a new VAT-7 of October 2006", 3, -1, -1, false, pazdziernik, TTrasaDeklaracji::Formularze},
             {"a new ledger summing", 501, -1, -1, false, rok2024, TTrasaDeklaracji::Sumowanie},
             {"a new revenue-register summing", 507, -1, -1, false, wrzesien, TTrasaDeklaracji::Sumowanie},
             {"a stored summing of a current template", 501, 12, 60, false, wrzesien, TTrasaDeklaracji::Formularze},
             {"a stored VAT-7 of template 44 handed back by the engine", 3, 12, 44, true, rok2024,
              TTrasaDeklaracji::Biblioteka},
             {"a stored PIT-4 of template 19", 4, 12, 19, false, rok2024, TTrasaDeklaracji::Biblioteka},
         })
        EXPECT_EQ(TrasaDeklaracji(p.typ, p.id, p.wzorzec, p.zEFormularzy, p.miesiac), p.trasa) << p.co;
}

TEST(DeclarationLibraries, AnOldTemplateNamesItsLibraryAndTheOthersNone)
{
    for (const auto& [wzorzec, nazwa] : std::initializer_list<std::pair<int, const char*>>{
             {3, "Vat7200001"}, {19, "pit4200301"}, {36, "Pit5L200501"}, {48, "PIT5L200502"}, {44, "Vat7200502"},
             {5, ""}, {12, ""}, {49, ""}, {-1, ""}})
        EXPECT_EQ(NazwaBibliotekiDeklaracji(wzorzec), QString::fromLatin1(nazwa)) << wzorzec;
    // The template of a period by the libraries' table, the quarterly flag deciding 2005.
    struct Okres
    {
        int typ, rok, miesiac, kwartalny, wzorzec;
    };
    for (const Okres& o : std::initializer_list<Okres>{{3, 2000, 6, 0, -1},  {3, 2000, 7, 0, 3},   {3, 2004, 4, 0, 23},
                                                       {3, 2004, 5, 0, 29},  {3, 2005, 7, 1, 38},  {3, 2005, 7, 0, 29},
                                                       {3, 2005, 11, 0, 38}, {3, 2005, 11, 1, 44}, {3, 2006, 9, 0, 44},
                                                       {4, 2003, 5, 0, 19},  {4, 2007, 1, 0, 45},  {9, 2005, 12, 0, 48},
                                                       {1, 2000, 3, 0, 47},  {8, 2000, 5, 0, -1},  {13, 2005, 10, 0, 42},
                                                       {2, 2004, 1, 0, -1}})
        EXPECT_EQ(WzorzecDlaOkresu(o.typ, o.rok, o.miesiac, o.kwartalny, -1), o.wzorzec)
            << o.typ << " " << o.rok << "/" << o.miesiac;
}

TEST_F(DeclarationRouting, ANewSummingOpensThePeriodSummaryUnderItsCaption)
{
    for (const auto& [typ, tytul] : std::initializer_list<std::pair<int, const char*>>{
             {501, "Sumowanie miesięczne Księgi"}, {506, "Sumowanie miesięczne Księgi"},
             {504, "Sumowanie miesięczne Ewidencji Przychodów"}, {507, "Sumowanie miesięczne Ewidencji Przychodów"}}) {
        QString pokazany;
        Ui->QueueForm<TFZapisyKonfiguracjaSum>([&pokazany](TFZapisyKonfiguracjaSum& okno) {
            pokazany = okno.windowTitle();
            okno.BAnuluj->click();
        });
        EXPECT_EQ(OpenDeclaration(typ, -1, -1, 0, false), 0);
        EXPECT_EQ(pokazany, QString::fromUtf8(tytul)) << typ;
    }
}

TEST_F(DeclarationRouting, TheVatRegisterChecksOfAnOldVat7StopItWithTheirMessages)
{
    StaryMiesiac(2006, 9);
    // No register at all.
    Db().Exec(QStringLiteral("delete from KP_REJESTR_VAT where ID_FIRMY = :f"), {{QStringLiteral("f"), Current.Company}});
    Ui->ExpectMessage(QStringLiteral("Brak zdefiniowanych rejestrów VAT"));
    EXPECT_EQ(OpenDeclaration(3, -1, -1, 0, false), 0);

    // A read of the registers that fails is shown as the failure it is, not as a company without
    // registers.
    Db().Exec(QStringLiteral("alter table KP_REJESTR_VAT rename to KP_REJESTR_VAT_ZNIKNIETY"));
    EXPECT_THROW(OpenDeclaration(3, -1, -1, 0, false), Exception);
    Db().Exec(QStringLiteral("alter table KP_REJESTR_VAT_ZNIKNIETY rename to KP_REJESTR_VAT"));

    // Registers of the sales link only, of both kinds: the purchases' links have none. "Tak"
    // shows the tree of the registers.
    Rejestr(1, 1);
    Rejestr(1, 2);
    Ui->QueueAnswer(QStringLiteral("Wykryto błędną konfigurację rejestrów VAT!\nWykonanie deklaracji VAT nie jest "
                                   "możliwe\nCzy chcesz obejrzeć drzewo rejestrów?"),
                    IDYES);
    EXPECT_EQ(OpenDeclaration(3, -1, -1, 0, false), 0);
    TFRejestryTree* drzewo = nullptr;
    for (QWidget* w : QApplication::allWidgets())
        if (auto* t = qobject_cast<TFRejestryTree*>(w))
            drzewo = t;
    ASSERT_NE(drzewo, nullptr);
    drzewo->close();

    // A register of the kind 3 alone serves its link; with all three the library runs.
    Rejestr(2, 3);
    Rejestr(3, 3);
    int uruchomiona = 0;
    RegisterDeclarationLibrary(QStringLiteral("Vat7200502"), [&uruchomiona](int id, TDeklaracjaData& dane) {
        ++uruchomiona;
        EXPECT_EQ(id, -1);
        EXPECT_EQ(dane.Rok, 2006);
        EXPECT_EQ(dane.Miesiac, 9);
        return 0;
    });
    EXPECT_EQ(OpenDeclaration(3, -1, -1, 0, false), 0);
    EXPECT_EQ(uruchomiona, 1);
}

TEST_F(DeclarationRouting, AQuarterlyCompanyWithMonthlyVat7sOfTheQuarterIsStopped)
{
    // Quarterly from 2005 on.
    Db().Exec(QStringLiteral("update HistoriaMP set kp_data_od = '2005-01-01' where id_firmy = :f"),
              {{QStringLiteral("f"), Current.Company}});
    VatSettlement(true);
    StaryMiesiac(2005, 5);
    // April's monthly VAT-7 of the second quarter.
    Wzorzec(38, 3);
    Zapisana(70, 38, QStringLiteral("2005-04-01"));
    Ui->QueueAnswer(QStringLiteral("Aktualna firma rozlicza podatek VAT kwartalnie"), IDOK);
    EXPECT_EQ(OpenDeclaration(3, -1, -1, 0, false), 0);
    const QStringList shown = TestMessages();
    ASSERT_FALSE(shown.isEmpty());
    EXPECT_TRUE(shown.last().endsWith(QStringLiteral("powodujące kolizje : 2005/04"))) << shown.last().toStdString();
}

TEST_F(DeclarationRouting, AStoredVat7OfTheMonthIsTakenUpWithItsNotice)
{
    StaryMiesiac(2006, 9);
    Wzorzec(44, 3);
    Zapisana(71, 44, QStringLiteral("2006-09-01"));
    int otwarta = 0;
    RegisterDeclarationLibrary(QStringLiteral("Vat7200502"), [&otwarta](int id, TDeklaracjaData&) {
        otwarta = id;
        return -5;
    });
    Ui->QueueAnswer(QStringLiteral("Deklaracja VAT-7 za aktualny miesiąc została już utworzona\nDane zostaną pobrane "
                                   "z poprzedniego zapisu"),
                    IDOK);
    // A negative result of the library reads -1.
    EXPECT_EQ(OpenDeclaration(3, -1, -1, 0, false), -1);
    EXPECT_EQ(otwarta, 71);
}

TEST_F(DeclarationRouting, AnOldTemplateWithoutLibraryOrHandlerIsRefusedWithTheReason)
{
    StaryMiesiac(2007, 1);
    Wzorzec(5, 5);
    Wzorzec(12, 2);
    Wzorzec(49, 2);
    for (const int wzorzec : {5, 12, 49}) {
        Ui->ExpectMessage(QStringLiteral("Brak biblioteki z właściwą dla danego okresu deklaracją."));
        // Types outside the table keep their template; the engine handed them back.
        EXPECT_EQ(OpenDeclaration(2, 80, wzorzec, 0, true), 0) << wzorzec;
    }
    Ui->ExpectMessage(QStringLiteral("Brak biblioteki z właściwą dla danego okresu deklaracją."));
    EXPECT_EQ(OpenDeclaration(2, -1, -1, 0, true), 0);

    // A PIT-4 of 2003 kept in its template: the newer one declined, its library has no handler.
    Wzorzec(19, 4);
    Zapisana(81, 19, QStringLiteral("2003-05-01"));
    Ui->QueueAnswer(QStringLiteral("Ta deklaracja została zapisana w starym wzorcu."), IDNO);
    try {
        OpenDeclaration(4, 81, 19, 0, false);
        ADD_FAILURE() << "the load did not fail";
    } catch (const Exception& e) {
        EXPECT_TRUE(e.Message.startsWith(QStringLiteral("Błąd podczas ładowania deklaracji pit4200301.\n")))
            << e.Message.toStdString();
        EXPECT_GT(e.Message.size(), QStringLiteral("Błąd podczas ładowania deklaracji pit4200301.\n").size());
    }
}

TEST_F(DeclarationRouting, TheLibraryGetsTheRightsAndLockOfItsTypeAndTheAuthorStandsInForTheUser)
{
    StaryMiesiac(2006, 9);
    Db().Exec(QStringLiteral("insert into KP_BLOKOWANIE_OKRESOW (IDFirmy, CzyFirma, Data) values (:f, 1, '2006-09-01')"),
              {{QStringLiteral("f"), Current.Company}});
    Db().Exec(QStringLiteral("insert into kp_autor_deklaracji (id_naglowka, id_typu_deklaracji, Nazwisko, Imie, Telefon) "
                             "values (:f, 3, 'Autorska', 'Anna', '600100200')"),
              {{QStringLiteral("f"), Current.Company}});
    const QString nazwisko = TAktualnyUzytkownik::Nazwisko;
    TDeklaracjaData dostala;
    QString wTrakcie;
    RegisterDeclarationLibrary(QStringLiteral("Vat7200502"), [&](int, TDeklaracjaData& dane) {
        dostala = dane;
        wTrakcie = TAktualnyUzytkownik::Nazwisko + u' ' + TAktualnyUzytkownik::Imie + u' ' + TAktualnyUzytkownik::Telefon;
        return 0;
    });
    EXPECT_EQ(OpenDeclaration(3, -1, -1, 0, false), 0);
    EXPECT_TRUE(dostala.OkresZablokowany);
    EXPECT_TRUE(dostala.PrawoOblicz);
    EXPECT_TRUE(dostala.PrawoZapisz);
    EXPECT_FALSE(dostala.PrawoObliczZFormularza);
    EXPECT_EQ(dostala.RodzajAdresu, QString());
    EXPECT_EQ(dostala.Znacznik, 3);
    EXPECT_EQ(wTrakcie, QStringLiteral("Autorska Anna 600100200"));
    EXPECT_EQ(TAktualnyUzytkownik::Nazwisko, nazwisko);

    // The address kind of the income-tax advance follows the user's preference; other types carry
    // none.
    const bool siedziba = UserPreferences::AdresSiedzibyNaPIT5;
    for (const auto& [typ, preferencja, rodzaj] : std::initializer_list<std::tuple<int, bool, const char*>>{
             {1, true, "S"}, {9, false, "D"}, {3, true, ""}, {4, false, ""}}) {
        UserPreferences::AdresSiedzibyNaPIT5 = preferencja;
        const TDeklaracjaData dane = DaneDeklaracji(typ, 2005, 5, 0);
        EXPECT_EQ(dane.RodzajAdresu, QString::fromLatin1(rodzaj)) << typ;
        EXPECT_EQ(dane.PrawoObliczZFormularza, typ == 1 || typ == 9) << typ;
    }
    UserPreferences::AdresSiedzibyNaPIT5 = siedziba;

    // A library that throws: the user's own data are back all the same.
    RegisterDeclarationLibrary(QStringLiteral("Vat7200502"), [&](int, TDeklaracjaData&) -> int {
        wTrakcie = TAktualnyUzytkownik::Nazwisko;
        throw Exception(QStringLiteral("Błąd biblioteki"));
    });
    EXPECT_THROW(OpenDeclaration(3, -1, -1, 0, false), Exception);
    EXPECT_EQ(wTrakcie, QStringLiteral("Autorska"));
    EXPECT_EQ(TAktualnyUzytkownik::Nazwisko, nazwisko);
}

} // namespace

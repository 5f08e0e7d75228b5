// The employer's declarations made from the payroll lists and the bills of contracts, from the
// main window's commands and the registers: the month's advances (ZPIT-4) and flat-rate tax
// (ZPIT-8A), the yearly PIT-4R and PIT-8AR, the PIT-11 of each person and the IFT-1R of a
// non-resident; computed from the stored results, saved, opened again, the XML checked against
// the form's schema.
#include <QDateEdit>
#include <QLineEdit>
#include <QPrintPreviewWidget>

#include <gtest/gtest.h>

#include "dormo/core/Configuration.h"
#include "dormo/core/Globals.h"
#include "dormo/declarations/DateQuestion.h"
#include "dormo/declarations/Declarations.h"
#include "dormo/declarations/DeklaracjaB.h"
#include "dormo/declarations/DetaleDeklaracjiB.h"
#include "dormo/declarations/FormularzDeklaracji.h"
#include "dormo/currencies/KwotaWWalucie.h"
#include "dormo/finance/DokumentFinansowy.h"
#include "dormo/finance/Finance.h"
#include "dormo/staff/PracownikB.h"
#include "dormo/staff/Staff.h"
#include "platform/base/Folders.h"
#include "platform/db/ADOConnection.h"
#include "platform/forms/FormXml.h"
#include "platform/forms/SilnikFormularzy.h"
#include "platform/grid/WFDBGrid.h"
#include "support/ClerkRights.h"
#include "support/GridTexts.h"
#include "support/OpenedList.h"
#include "support/PrintoutChoice.h"
#include "support/SignedInCompany.h"
#include "support/StoredDeclaration.h"

namespace {

using Wartosci = QMap<QString, QString>;

enum Osoba
{
    Kowalska = 801,
    Nowak = 802,
    Wisniewski = 803,
    Muller = 804,
    Zielinska = 805,
    Lewandowski = 806,
};

class PayrollDeclaration : public SignedInCompany
{
protected:
    void SetUp() override
    {
        SignedInCompany::SetUp();
        RegisterDeclarations();
        RegisterStaff();
        RegisterFinance();
        ProgramOptions::UzywajEDeklaracji = 1;
        for (const char* typ : {"21", "25"})
            Db().Exec(QStringLiteral("insert into KP_USTAWIENIA_SYSTEMOWE (NazwaOpcji, Wartosc, IDFirmyUdzialowca, "
                                     "UdzialowiecProgramFirma) values ('UzywajEDeklaracji', :t, :f, 1)"),
                      {{QStringLiteral("t"), QString::fromLatin1(typ)}, {QStringLiteral("f"), Current.Company}});
        Db().Exec(QStringLiteral("update FIRMA set NIP = '525-000-00-03', NAZWA_PELNA = 'Firma Testowa sp. z o.o.' where "
                                 "ID_FIRMY = :f"),
                  {{QStringLiteral("f"), Current.Company}});
        Db().Exec(QStringLiteral("insert into URZEDY (ID_URZEDU, NAZWA, KOD_US, TYP_URZEDU) values (9001, 'US Firmy', "
                                 "'1471', 'US'), (9002, 'US Pracownika', '1435', 'US')"));
        for (const int typ : {4, 21, 25, 37, 51})
            Db().Exec(QStringLiteral("insert into kp_urzad_deklaracji (id_naglowka, id_typu_deklaracji, id_urzedu) values "
                                     "(:f, :t, 9001)"),
                      {{QStringLiteral("f"), Current.Company}, {QStringLiteral("t"), typ}});
        // 2025 as the issue tells it.
        Pracownik(Kowalska, QStringLiteral("Kowalska"), QStringLiteral("Anna"), QStringLiteral("1980-02-03"),
                  QStringLiteral("80020312345"));
        Pracownik(Nowak, QStringLiteral("Nowak"), QStringLiteral("Jan"), QStringLiteral("1975-06-07"),
                  QStringLiteral("75060712346"));
        Pracownik(Wisniewski, QStringLiteral("Wiśniewski"), QStringLiteral("Piotr"), QStringLiteral("2004-01-10"),
                  QStringLiteral("04211012347"));
        Pracownik(Muller, QStringLiteral("Müller"), QStringLiteral("Hans"), QStringLiteral("1970-09-09"));
        Pracownik(Zielinska, QStringLiteral("Zielińska"), QStringLiteral("Ewa"), QStringLiteral("2001-05-01"),
                  QStringLiteral("01250112348"));
        for (int m = 1; m <= 12; ++m) {
            const QDate koniec = QDate(2025, m, 1).addMonths(1).addDays(-1);
            Lista(100 + m, koniec);
            Pozycja(1000 + m, Kowalska, 100 + m, 4666.00, 250.00, 153, 639.71, 362.37);
        }
        // The young employee's June pay, exempt as a whole.
        Pozycja(1100, Zielinska, 106, 5000.00, 250.00, 0, 685.50, 388.31, 5000.00);
        Umowa(201, Nowak, false, 0, 12);
        Rachunek(2001, 201, Nowak, QDate(2025, 3, 20), 1000.00, 177.48, 85, 112.60, 79.87);
        Umowa(202, Wisniewski, true, 0, 12);
        Rachunek(2002, 202, Wisniewski, QDate(2025, 3, 25), 200.00, 0, 24, 0, 0);
        Umowa(203, Muller, true, 21, 20);
        Rachunek(2003, 203, Muller, QDate(2025, 3, 31), 3000.00, 0, 600, 0, 0);
        // The employees' information is filed electronically.
        for (const int osoba : {Kowalska, Nowak, Wisniewski, Muller, Zielinska})
            for (const char* typ : {"7", "44", "51"})
                Db().Exec(QStringLiteral("insert into KP_USTAWIENIA_SYSTEMOWE (NazwaOpcji, Wartosc, IDFirmyUdzialowca, "
                                         "UdzialowiecProgramFirma) values ('UzywajEDeklaracji', :t, :p, 2)"),
                          {{QStringLiteral("t"), QString::fromLatin1(typ)}, {QStringLiteral("p"), osoba}});
        SetUpDone();
    }

    void Pracownik(int id, const QString& nazwisko, const QString& imie, const QString& urodzony,
                   const QString& pesel = QString())
    {
        Db().Exec(QStringLiteral("insert into PRACOWNIK (ID_PRACOWNIKA, ID_FIRMY, NAZWISKO, IMIE_1, DATA_URODZENIA, PESEL, "
                                 "ID_URZEDU) values (:id, :f, :n, :i, :u, :p, 9002)"),
                  {{QStringLiteral("id"), id},
                   {QStringLiteral("f"), Current.Company},
                   {QStringLiteral("n"), nazwisko},
                   {QStringLiteral("i"), imie},
                   {QStringLiteral("u"), urodzony},
                   {QStringLiteral("p"), pesel.isEmpty() ? QVariant() : QVariant(pesel)}});
    }

    void Lista(int id, const QDate& data)
    {
        Db().Exec(QStringLiteral("insert into KP_LISTA_PLAC (ID, ID_FIRMY, NUMER, DATA_LISTY) values (:id, :f, :n, :d)"),
                  {{QStringLiteral("id"), id},
                   {QStringLiteral("f"), Current.Company},
                   {QStringLiteral("n"), QStringLiteral("LP/%1").arg(id)},
                   {QStringLiteral("d"), data.toString(Qt::ISODate)}});
    }

    void Wiersz(int id, int pracownik, int naglowek, int typ, const QVariant& data, double brutto, double koszt,
                double zaliczka, double spoleczne, double zdrowotne, double zwolniony)
    {
        Db().Exec(QStringLiteral("insert into KP_POZYCJA_LISTY_PLAC (ID, ID_PRACOWNIKA, ID_NAGLOWKA, TYP_NAGLOWKA, "
                                 "RACHUNEK_DATA, BRUTTO, KOSZT_UZYSKANIA, ZALICZKA_NA_PODATEK, ZUSU, "
                                 "UBEZPIECZENIE_ZDROWOTNE_POBRANE, Oblicz_0PITDM, Wartosc_0PITDM) values (:id, :p, :n, :t, "
                                 ":d, :b, :k, :z, :s, :h, :o, :w)"),
                  {{QStringLiteral("id"), id},
                   {QStringLiteral("p"), pracownik},
                   {QStringLiteral("n"), naglowek},
                   {QStringLiteral("t"), typ},
                   {QStringLiteral("d"), data},
                   {QStringLiteral("b"), brutto},
                   {QStringLiteral("k"), koszt},
                   {QStringLiteral("z"), zaliczka},
                   {QStringLiteral("s"), spoleczne},
                   {QStringLiteral("h"), zdrowotne},
                   {QStringLiteral("o"), zwolniony > 0 ? 1 : 0},
                   {QStringLiteral("w"), zwolniony > 0 ? QVariant(zwolniony) : QVariant()}});
    }

    void Pozycja(int id, int pracownik, int lista, double brutto, double koszt, double zaliczka, double spoleczne,
                 double zdrowotne, double zwolniony = 0)
    {
        Wiersz(id, pracownik, lista, 1, QVariant(), brutto, koszt, zaliczka, spoleczne, zdrowotne, zwolniony);
    }

    void Umowa(int id, int pracownik, bool zryczaltowana, int kodIft, double stawka)
    {
        Db().Exec(QStringLiteral("insert into KP_UMOWA (ID, ID_FIRMY, ID_PRACOWNIKA, NUMER, DATA_UMOWY, RODZAJ_UMOWY, "
                                 "Podatek_Zryczaltowany, KOD_IFT, STAWKA_PODATKOWA) values (:id, :f, :p, :n, '2025-03-01', 1, "
                                 ":z, :k, :s)"),
                  {{QStringLiteral("id"), id},
                   {QStringLiteral("f"), Current.Company},
                   {QStringLiteral("p"), pracownik},
                   {QStringLiteral("n"), QStringLiteral("U/%1").arg(id)},
                   {QStringLiteral("z"), zryczaltowana ? 1 : 0},
                   {QStringLiteral("k"), kodIft},
                   {QStringLiteral("s"), stawka}});
    }

    void Rachunek(int id, int umowa, int pracownik, const QDate& data, double brutto, double koszt, double podatek,
                  double spoleczne, double zdrowotne)
    {
        Wiersz(id, pracownik, umowa, 2, data.toString(Qt::ISODate), brutto, koszt, podatek, spoleczne, zdrowotne, 0);
    }

    QVariant Wartosc(const QString& sql, int id) { return Db().Scalar(sql, {{QStringLiteral("id"), id}}); }
    int Ostatnia() { return Db().Scalar(QStringLiteral("select coalesce(max(ID), 0) from KP_DEKLARACJA")).toInt(); }

    // The form's values as the user sees them when pressing OK (or with `wpisz` typing first).
    void ZapiszFormularz(Wartosci& formularz, const std::function<void(TFFormularzDeklaracji&)>& wpisz = {})
    {
        Ui->QueueForm<TFFormularzDeklaracji>([&formularz, wpisz](TFFormularzDeklaracji& f) {
            if (wpisz)
                wpisz(f);
            for (const auto& [nazwa, wartosc] : dormo::forms::SilnikFormularzy().Modules().front().values)
                if (!wartosc.isEmpty())
                    formularz.insert(nazwa, wartosc);
            f.BOK->click();
        });
    }

    Wartosci Zapisane(int id)
    {
        Wartosci w;
        for (auto r = Db().Query(QStringLiteral("select ID_POLA, WARTOSC from KP_ZAPIS_DEKLARACJI where ID_DEKLARACJI = :id"),
                                 {{QStringLiteral("id"), id}});
             r && !r->AtEnd(); r->Next())
            w.insert(r->Value(0).toString(), r->Value(1).toString());
        return w;
    }

    QStringList Sprawdz(int id, const QString& schemat) { return StoredXmlObjections(Db(), id, schemat); }
    QString Komunikaty(int id, const QString& typy) { return StoredMessages(Db(), id, typy); }

    // The register's new declaration of the type (a company's one, or an employee's for the person).
    TFDeklaracjaB* Rejestr(bool pracownikow)
    {
        RunCommand(pracownikow ? QStringLiteral("mDeklaracjePracownikow") : QStringLiteral("mDeklaracjaB2"));
        return OpenedList<TFDeklaracjaB>(pracownikow ? DeclarationKinds::DeklaracjePracownikow
                                                     : DeclarationKinds::Deklaracja);
    }

    Wartosci Nowa(const QString& pozycja, int osoba = 0, const std::function<void(TFFormularzDeklaracji&)>& wpisz = {})
    {
        TFDeklaracjaB* lista = Rejestr(osoba != 0);
        EXPECT_NE(lista, nullptr);
        if (!lista)
            return {};
        if (osoba != 0) {
            Ui->QueueForm<TFPracownikB>([osoba](TFPracownikB& pracownicy) {
                ASSERT_TRUE(pracownicy.DBGrid->LocateKey(osoba));
                pracownicy.BSelect->click();
            });
        }
        QueuePrintoutChoice(*Ui, pozycja);
        if (pozycja == u" PIT-11" || pozycja == u" IFT-1")
            Ui->QueueForm<TFDateQuestion>([](TFDateQuestion& q) {
                q.wfdtDataOd->setDate(QDate(2025, 1, 1));
                q.wfdtDataDo->setDate(QDate(2025, 12, 31));
                q.BOK->click();
            });
        Wartosci formularz;
        ZapiszFormularz(formularz, wpisz);
        lista->BInsert->click();
        return formularz;
    }
};

double kwota(const Wartosci& w, const char* pole) { return w.value(QString::fromLatin1(pole)).toDouble(); }

TEST_F(PayrollDeclaration, TheMonthsAdvancesComeFromTheListsAndBillsOfItsDatesAndArePaidByTheRegistersTransfer)
{
    // A March list paid on 10 April counts in April.
    Lista(150, QDate(2025, 4, 10));
    Pozycja(1500, Kowalska, 150, 300.00, 0, 40, 41.13, 23.30);
    struct Przypadek
    {
        int miesiac;
        double praca, umowy, doUS;
    };
    for (const Przypadek& c : {Przypadek{3, 153, 85, 238}, Przypadek{4, 193, 0, 193}}) {
        Month(2025, c.miesiac);
        Wartosci w;
        ZapiszFormularz(w);
        RunCommand(QStringLiteral("mZaliczkaNaPodatekOdDokonanychWyplat"));
        const int id = Ostatnia();
        ASSERT_GT(id, 0);
        EXPECT_EQ(kwota(w, "P_PodatekStosunekPracy"), c.praca) << c.miesiac;
        EXPECT_EQ(kwota(w, "P_PodatekUmowyZlecenia"), c.umowy) << c.miesiac;
        EXPECT_EQ(kwota(w, "P_PodatekUmowyZrycz"), 0) << "flat-rate tax goes to the ZPIT-8A";
        EXPECT_EQ(kwota(w, "P_PodatekDoUS"), c.doUS) << c.miesiac;
        EXPECT_EQ(Wartosc(QStringLiteral("select ID_WZORCA || '|' || MIESIAC_ROK from KP_DEKLARACJA where ID = :id"), id)
                      .toString(),
                  QStringLiteral("1100|2025-%1-01").arg(c.miesiac, 2, 10, QChar(u'0')));
        EXPECT_EQ(Wartosc(QStringLiteral("select PodatekStosunekPracy from KP_D_KWOTY where ID_DEKLARACJI = :id"), id)
                      .toDouble(),
                  c.praca);
        EXPECT_EQ(Wartosc(QStringLiteral("select PodatekDoUS from KP_D_KWOTY where ID_DEKLARACJI = :id"), id).toDouble(),
                  c.doUS);
    }

    // The details of the ZPIT-4 list both months with the amounts the forms saved.
    RunCommand(QStringLiteral("mPit4Szczegoly"));
    auto* szczegoly = OpenedList<TFDetaleDeklaracjiB>(90);
    ASSERT_NE(szczegoly, nullptr);
    if (szczegoly->BRokFiltruj->isChecked())
        szczegoly->BRokFiltruj->click();
    EXPECT_EQ(GridColumnTexts(szczegoly->DBGrid, QStringLiteral("Zal. stos.pr")),
              (QStringList{QStringLiteral("153,00"), QStringLiteral("193,00")}));
    EXPECT_EQ(GridColumnTexts(szczegoly->DBGrid, QStringLiteral("Podatek do US")),
              (QStringList{QStringLiteral("238,00"), QStringLiteral("193,00")}));
    delete szczegoly;

    // March's amount is what the register's transfer pays.
    const int marzec = Db().Scalar(QStringLiteral("select ID from KP_DEKLARACJA where MIESIAC_ROK = '2025-03-01'")).toInt();
    Db().Exec(QStringLiteral("update KP_DEKLARACJA set WLASCIWA = 1"));
    Month(2025, 3);
    TFDeklaracjaB* lista = Rejestr(false);
    ASSERT_NE(lista, nullptr);
    if (lista->BRokFiltruj->isChecked())
        lista->BRokFiltruj->click();
    ASSERT_TRUE(lista->DBGrid->LocateKey(marzec));
    double kwotaPrzelewu = -1;
    QString tytul;
    Ui->QueueForm<TFDokumentFinansowy>([&](TFDokumentFinansowy& form) {
        kwotaPrzelewu = form.KwotaEdit->GetKwotaWWalucieBazowej();
        tytul = form.ETytulem->text();
        form.BAnuluj->click();
    });
    // A paper declaration is never sent: the user goes on.
    Ui->QueueAnswer(QStringLiteral("nie została wysłana"), IDOK);
    lista->BPrzelew->click();
    EXPECT_DOUBLE_EQ(kwotaPrzelewu, 238.0);
    EXPECT_EQ(tytul, QStringLiteral("Zaliczka od dokonanych wypłat wynagrodzeń za miesiąc 03/2025, NIP: 5250000003"));
}

TEST_F(PayrollDeclaration, TheMainWindowsPit8AOpensTheMonthsFlatRateTaxSplitByResidence)
{
    Month(2025, 3);
    Wartosci w;
    ZapiszFormularz(w);
    RunCommand(QStringLiteral("mPit8A"));
    const int id = Ostatnia();
    ASSERT_GT(id, 0);
    EXPECT_EQ(Wartosc(QStringLiteral("select ID_WZORCA || '|' || MIESIAC_ROK from KP_DEKLARACJA where ID = :id"), id)
                  .toString(),
              QStringLiteral("1101|2025-03-01"));
    EXPECT_EQ(kwota(w, "P_Art30"), 24);
    EXPECT_EQ(kwota(w, "P_Art29"), 600);
    EXPECT_EQ(kwota(w, "P_DoZaplaty"), 624);
    // A month without flat-rate bills: nothing to pay.
    Month(2025, 4);
    Wartosci kwiecien;
    ZapiszFormularz(kwiecien);
    RunCommand(QStringLiteral("mPit8A"));
    EXPECT_EQ(kwota(kwiecien, "P_DoZaplaty"), 0);
}

TEST_F(PayrollDeclaration, ThePit8arListsEachMonthAndItsXmlIsValid)
{
    Month(2025, 12);
    const Wartosci w = Nowa(QStringLiteral(" PIT-8AR"));
    const int id = Ostatnia();
    ASSERT_GT(id, 0);
    EXPECT_EQ(Wartosc(QStringLiteral("select ID_WZORCA from KP_DEKLARACJA where ID = :id"), id).toInt(), 1103);
    for (int m = 1; m <= 12; ++m) {
        const QString wiersz = QStringLiteral("[%1]").arg(m);
        EXPECT_EQ(w.value(QStringLiteral("P_A30") + wiersz).toDouble(), m == 3 ? 24 : 0) << m;
        EXPECT_EQ(w.value(QStringLiteral("P_A29") + wiersz).toDouble(), m == 3 ? 600 : 0) << m;
    }
    EXPECT_EQ(kwota(w, "P_Suma"), 624);
    EXPECT_EQ(Sprawdz(id, QStringLiteral("PIT8AR_1.xsd")), QStringList());
    EXPECT_EQ(Komunikaty(id, QStringLiteral("EV")), QString());
}

// The PIT-4R of 2025 is the published variant: each month's advances in the rows of the published
// positions, its XML checked against the published schema.
TEST_F(PayrollDeclaration, ThePit4rListsEachMonthInThePublishedPositionsAndMeetsThePublishedSchema)
{
    Month(2025, 12);
    const Wartosci w = Nowa(QStringLiteral(" PIT-4R"));
    const int id = Ostatnia();
    ASSERT_GT(id, 0);
    EXPECT_EQ(Wartosc(QStringLiteral("select ID_WZORCA from KP_DEKLARACJA where ID = :id"), id).toInt(), 1107);
    const auto poz = [&w](int p) { return w.value(QStringLiteral("P_%1").arg(p)).toDouble(); };
    for (int m = 1; m <= 12; ++m) {
        const double praca = 153, umowy = m == 3 ? 85 : 0;
        EXPECT_EQ(poz(m <= 6 ? 15 + m : 21 + m), praca) << "row 1, month " << m;
        EXPECT_EQ(poz(45 + m), umowy) << "row 3, month " << m;
        EXPECT_EQ(poz(69 + m), praca + umowy) << "row 5, month " << m;
        EXPECT_EQ(poz(121 + m), praca + umowy) << "row 10, month " << m;
        EXPECT_EQ(poz(145 + m), praca + umowy) << "row 12, month " << m;
    }
    EXPECT_EQ(kwota(w, "P_Suma"), 12 * 153 + 85);
    EXPECT_EQ(w.value(QStringLiteral("NIP")), QStringLiteral("5250000003"));
    EXPECT_EQ(Sprawdz(id, QStringLiteral("crd.gov.pl/wzor/2023/11/07/12978/schemat.xsd")), QStringList());
    EXPECT_EQ(Komunikaty(id, QStringLiteral("EV")), QString());
}

// The PIT-11 of 2025 is the published variant: the amounts in the published positions (the
// contracts of mandate in row 6, a contract for specific work in row 5), its XML checked against
// the published schema.
TEST_F(PayrollDeclaration, EachPersonsPit11ShowsItsEmploymentContractsExemptRevenueAndContributions)
{
    Month(2025, 12);
    // Nowak's contract for specific work of March.
    Umowa(204, Nowak, false, 0, 12);
    Db().Exec(QStringLiteral("update KP_UMOWA set RODZAJ_UMOWY = 2 where ID = 204"));
    Rachunek(2004, 204, Nowak, QDate(2025, 3, 28), 500.00, 100.00, 48, 0, 0);
    struct Przypadek
    {
        Osoba osoba;
        Wartosci oczekiwane; // amounts; a position missing here is 0
        QStringList xml;     // elements the XML holds
    };
    const auto k = [](std::initializer_list<std::pair<const char*, const char*>> l) {
        Wartosci w;
        for (const auto& [a, b] : l)
            w.insert(QString::fromLatin1(a), QString::fromLatin1(b));
        return w;
    };
    const QStringList pola{QStringLiteral("P_PracaPrzychod"), QStringLiteral("P_PracaKoszty"),
                           QStringLiteral("P_PracaDochod"),   QStringLiteral("P_PracaZaliczka"),
                           QStringLiteral("P_ZwolnionyPrzychod"), QStringLiteral("P_SpoleczneZwolnione"),
                           QStringLiteral("P_UmowyPrzychod"), QStringLiteral("P_UmowyKoszty"),
                           QStringLiteral("P_UmowyDochod"),   QStringLiteral("P_UmowyZaliczka"),
                           QStringLiteral("P_DzieloPrzychod"), QStringLiteral("P_DzieloKoszty"),
                           QStringLiteral("P_DzieloDochod"),  QStringLiteral("P_DzieloZaliczka"),
                           QStringLiteral("P_ZwolnionyPraca"), QStringLiteral("P_ZwolnionyUmowy"),
                           QStringLiteral("P_Spoleczne"),     QStringLiteral("P_Zdrowotne")};
    for (const Przypadek& c : {
             Przypadek{Kowalska,
                       k({{"P_PracaPrzychod", "55992"}, {"P_PracaKoszty", "3000"}, {"P_PracaDochod", "52992"},
                          {"P_PracaZaliczka", "1836"}, {"P_Spoleczne", "7676.52"}, {"P_Zdrowotne", "4348.44"}}),
                       {QStringLiteral("<PESEL>80020312345</PESEL>"), QStringLiteral("<P_29>55992.00</P_29>"),
                        QStringLiteral("<P_30>3000.00</P_30>"), QStringLiteral("<P_31>52992.00</P_31>"),
                        QStringLiteral("<P_33>1836</P_33>"), QStringLiteral("<P_95>7676.52</P_95>"),
                        QStringLiteral("<P_122>4348.44</P_122>")}},
             Przypadek{Nowak,
                       k({{"P_UmowyPrzychod", "1000"}, {"P_UmowyKoszty", "177.48"}, {"P_UmowyDochod", "822.52"},
                          {"P_UmowyZaliczka", "85"}, {"P_DzieloPrzychod", "500"}, {"P_DzieloKoszty", "100"},
                          {"P_DzieloDochod", "400"}, {"P_DzieloZaliczka", "48"}, {"P_Spoleczne", "112.6"},
                          {"P_Zdrowotne", "79.87"}}),
                       {QStringLiteral("<P_54>500.00</P_54>"), QStringLiteral("<P_56>400.00</P_56>"),
                        QStringLiteral("<P_57>48</P_57>"), QStringLiteral("<P_58>1000.00</P_58>"),
                        QStringLiteral("<P_59>177.48</P_59>"), QStringLiteral("<P_60>822.52</P_60>"),
                        QStringLiteral("<P_61>85</P_61>")}},
             Przypadek{Wisniewski, {}, {QStringLiteral("<PESEL>04211012347</PESEL>")}},
             Przypadek{Zielinska,
                       k({{"P_ZwolnionyPrzychod", "5000"}, {"P_ZwolnionyPraca", "5000"}, {"P_SpoleczneZwolnione", "685.5"},
                          {"P_Zdrowotne", "388.31"}}),
                       {QStringLiteral("<P_97>685.50</P_97>"), QStringLiteral("<P_109>5000.00</P_109>"),
                        QStringLiteral("<P_110>5000.00</P_110>")}},
         }) {
        const Wartosci w = Nowa(QStringLiteral(" PIT-11"), c.osoba);
        const int id = Ostatnia();
        ASSERT_GT(id, 0) << c.osoba;
        for (const QString& pole : pola)
            EXPECT_DOUBLE_EQ(w.value(pole).toDouble(), c.oczekiwane.value(pole).toDouble())
                << c.osoba << " " << pole.toStdString();
        EXPECT_EQ(Wartosc(QStringLiteral("select ID_WZORCA || '|' || ID_PRACOWNIKA || '|' || MIESIAC_ROK || '|' || "
                                         "Data_Do from KP_DEKLARACJA where ID = :id"),
                          id)
                      .toString(),
                  QStringLiteral("1108|%1|2025-01-01|2025-12-31").arg(int(c.osoba)));
        EXPECT_EQ(w.value(QStringLiteral("KodUrzedu")), QStringLiteral("1435")) << "the employee's own office";
        EXPECT_EQ(Komunikaty(id, QStringLiteral("EWV")), QString()) << c.osoba;
        EXPECT_EQ(Sprawdz(id, QStringLiteral("crd.gov.pl/wzor/2024/10/15/13535/schemat.xsd")), QStringList()) << c.osoba;
        const QString xml = Wartosc(QStringLiteral("select E_Deklaracja from KP_DEKLARACJA where ID = :id"), id).toString();
        for (const QString& element : c.xml)
            EXPECT_TRUE(xml.contains(element)) << c.osoba << " " << element.toStdString() << "\n" << xml.toStdString();
        EXPECT_TRUE(xml.contains(QStringLiteral("<KodUrzedu>1435</KodUrzedu>"))) << c.osoba;

        // Opened again from the register's row: the same values, nothing new stored.
        const Wartosci zapisane = Zapisane(id);
        Wartosci ponownie;
        ZapiszFormularz(ponownie);
        TFDeklaracjaB* lista = Rejestr(true);
        ASSERT_NE(lista, nullptr);
        if (lista->BRokFiltruj->isChecked())
            lista->BRokFiltruj->click();
        ASSERT_TRUE(lista->DBGrid->LocateKey(id));
        lista->BUpdate->click();
        EXPECT_EQ(Zapisane(id), zapisane) << c.osoba;
        for (const QString& pole : pola)
            EXPECT_EQ(ponownie.value(pole), w.value(pole)) << c.osoba << " " << pole.toStdString();
        EXPECT_EQ(Ostatnia(), id);

        // Printed from the register through the form's printout.
        int strony = 0;
        QueuePrintoutChoice(*Ui, QStringLiteral("Drukuj deklarację"));
        Ui->QueueForm<TFPodgladDeklaracji>([&strony](TFPodgladDeklaracji& p) {
            strony = p.pvPodglad->pageCount();
            p.BAnuluj->click();
        });
        lista->BDrukuj->click();
        EXPECT_GE(strony, 1) << c.osoba;
        delete lista;
    }
}

// One person's May: half the list's pay exempt as the young's (its contributions split in the same
// proportion, whole złoty as they are often stored), a bill of a contract of mandate taxed by the
// scale and a flat-rate bill. Each goes
// to its own rows: the PIT-4R's advances of employment and of contracts, the PIT-8AR's flat-rate
// tax, and the person's PIT-11 without the flat-rate bill.
TEST_F(PayrollDeclaration, APersonsListAndBillsOfEachKindGoToTheirOwnRowsOfEachDeclaration)
{
    Pracownik(Lewandowski, QStringLiteral("Lewandowski"), QStringLiteral("Marek"), QStringLiteral("2002-05-10"),
              QStringLiteral("02251012344"));
    for (const char* typ : {"7", "44", "51"})
        Db().Exec(QStringLiteral("insert into KP_USTAWIENIA_SYSTEMOWE (NazwaOpcji, Wartosc, IDFirmyUdzialowca, "
                                 "UdzialowiecProgramFirma) values ('UzywajEDeklaracji', :t, :p, 2)"),
                  {{QStringLiteral("t"), QString::fromLatin1(typ)}, {QStringLiteral("p"), int(Lewandowski)}});
    Pozycja(1200, Lewandowski, 105, 5000.00, 250.00, 200, 685.00, 388.31, 2500.00);
    Umowa(205, Lewandowski, false, 0, 12);
    Rachunek(2005, 205, Lewandowski, QDate(2025, 5, 10), 800.00, 160.00, 61, 0, 0);
    Umowa(206, Lewandowski, true, 0, 12);
    Rachunek(2006, 206, Lewandowski, QDate(2025, 5, 12), 150.00, 0, 18, 0, 0);
    Month(2025, 12);

    const Wartosci pit4r = Nowa(QStringLiteral(" PIT-4R"));
    const int id4r = Ostatnia();
    ASSERT_GT(id4r, 0);
    const auto poz = [&pit4r](int p) { return pit4r.value(QStringLiteral("P_%1").arg(p)).toDouble(); };
    for (int m = 1; m <= 12; ++m) {
        EXPECT_EQ(poz(m <= 6 ? 15 + m : 21 + m), m == 5 ? 353 : 153) << "row 1, month " << m;
        EXPECT_EQ(poz(45 + m), m == 3 ? 85 : m == 5 ? 61 : 0) << "row 3, month " << m;
    }
    EXPECT_EQ(kwota(pit4r, "P_Suma"), 12 * 153 + 200 + 85 + 61);
    EXPECT_EQ(Sprawdz(id4r, QStringLiteral("crd.gov.pl/wzor/2023/11/07/12978/schemat.xsd")), QStringList());
    EXPECT_EQ(Komunikaty(id4r, QStringLiteral("EV")), QString());

    const Wartosci pit8ar = Nowa(QStringLiteral(" PIT-8AR"));
    for (int m = 1; m <= 12; ++m) {
        const QString wiersz = QStringLiteral("[%1]").arg(m);
        EXPECT_EQ(pit8ar.value(QStringLiteral("P_A30") + wiersz).toDouble(), m == 3 ? 24 : m == 5 ? 18 : 0) << m;
        EXPECT_EQ(pit8ar.value(QStringLiteral("P_A29") + wiersz).toDouble(), m == 3 ? 600 : 0) << m;
    }
    EXPECT_EQ(Komunikaty(Ostatnia(), QStringLiteral("EV")), QString());

    const Wartosci pit11 = Nowa(QStringLiteral(" PIT-11"), Lewandowski);
    const int id11 = Ostatnia();
    ASSERT_GT(id11, 0);
    for (const auto& [pole, oczekiwana] :
         {std::pair{"P_PracaPrzychod", 2500.0}, std::pair{"P_PracaKoszty", 250.0}, std::pair{"P_PracaDochod", 2250.0},
          std::pair{"P_PracaZaliczka", 200.0}, std::pair{"P_ZwolnionyPrzychod", 2500.0},
          std::pair{"P_ZwolnionyPraca", 2500.0}, std::pair{"P_ZwolnionyUmowy", 0.0},
          std::pair{"P_SpoleczneZwolnione", 342.5}, std::pair{"P_UmowyPrzychod", 800.0},
          std::pair{"P_UmowyKoszty", 160.0}, std::pair{"P_UmowyDochod", 640.0}, std::pair{"P_UmowyZaliczka", 61.0},
          std::pair{"P_DzieloPrzychod", 0.0}, std::pair{"P_DzieloZaliczka", 0.0}, std::pair{"P_Spoleczne", 342.5},
          std::pair{"P_Zdrowotne", 388.31}})
        EXPECT_DOUBLE_EQ(kwota(pit11, pole), oczekiwana) << pole;
    EXPECT_EQ(Komunikaty(id11, QStringLiteral("EWV")), QString());
    EXPECT_EQ(Sprawdz(id11, QStringLiteral("crd.gov.pl/wzor/2024/10/15/13535/schemat.xsd")), QStringList());
}

// One person's year with each way a position meets the exemption of the young: a list wholly exempt
// without an amount stored (its gross is), one whose stored amount exceeds its gross (the gross is),
// one partly exempt, one with an amount stored but not marked exempt (nothing is), one marked exempt
// with no gross (nothing is, and its contributions are not divided by 0), an exempt bill of a
// contract of mandate and a bill for specific work. A taxable revenue of 0 brings no costs; the
// contributions are split in each position's proportion. Two lists of half a grosz each count a
// grosz each, as each row is rounded to the grosz first: the figure PostgreSQL gives, which stores
// the grosz itself.
TEST_F(PayrollDeclaration, APersonsPit11SplitsEachPositionsExemptAndTaxableRevenueByItsOwnMark)
{
    constexpr int Mazur = 807;
    Pracownik(Mazur, QStringLiteral("Mazur"), QStringLiteral("Ola"), QStringLiteral("2003-04-04"),
              QStringLiteral("03240412341"));
    for (const char* typ : {"7", "44", "51"})
        Db().Exec(QStringLiteral("insert into KP_USTAWIENIA_SYSTEMOWE (NazwaOpcji, Wartosc, IDFirmyUdzialowca, "
                                 "UdzialowiecProgramFirma) values ('UzywajEDeklaracji', :t, :p, 2)"),
                  {{QStringLiteral("t"), QString::fromLatin1(typ)}, {QStringLiteral("p"), Mazur}});
    Pozycja(1301, Mazur, 101, 3000.00, 250.00, 100, 411.30, 232.94, 1);
    Pozycja(1302, Mazur, 102, 2000.00, 250.00, 80, 274.20, 155.29, 2500.00);
    Pozycja(1303, Mazur, 103, 4000.00, 250.00, 200, 548.40, 310.71, 1000.00);
    Pozycja(1304, Mazur, 104, 0.005, 0, 0, 0.005, 0.005);
    Pozycja(1305, Mazur, 105, 0.005, 0, 0, 0.005, 0.005);
    Pozycja(1306, Mazur, 106, 1000.00, 250.00, 50, 137.10, 77.68);
    Pozycja(1307, Mazur, 107, 0, 0, 0, 10.00, 0, 1);
    Db().Exec(QStringLiteral("update KP_POZYCJA_LISTY_PLAC set Wartosc_0PITDM = null where ID in (1301, 1307)"));
    Db().Exec(QStringLiteral("update KP_POZYCJA_LISTY_PLAC set Wartosc_0PITDM = 500 where ID = 1306"));
    Umowa(301, Mazur, false, 0, 12);
    Wiersz(2301, Mazur, 301, 2, QStringLiteral("2025-04-15"), 800.00, 160.00, 61, 109.68, 62.12, 300.00);
    Umowa(302, Mazur, false, 0, 12);
    Db().Exec(QStringLiteral("update KP_UMOWA set RODZAJ_UMOWY = 2 where ID = 302"));
    Rachunek(2302, 302, Mazur, QDate(2025, 6, 20), 500.00, 100.00, 48, 0, 0);
    Month(2025, 12);

    const Wartosci pit11 = Nowa(QStringLiteral(" PIT-11"), Mazur);
    const int id = Ostatnia();
    ASSERT_GT(id, 0);
    for (const auto& [pole, oczekiwana] :
         {std::pair{"P_PracaPrzychod", 4000.02}, std::pair{"P_PracaKoszty", 500.0}, std::pair{"P_PracaDochod", 3500.02},
          std::pair{"P_PracaZaliczka", 430.0}, std::pair{"P_ZwolnionyPrzychod", 6300.0},
          std::pair{"P_ZwolnionyPraca", 6000.0}, std::pair{"P_ZwolnionyUmowy", 300.0},
          std::pair{"P_SpoleczneZwolnione", 863.73}, std::pair{"P_UmowyPrzychod", 500.0},
          std::pair{"P_UmowyKoszty", 160.0}, std::pair{"P_UmowyDochod", 340.0}, std::pair{"P_UmowyZaliczka", 61.0},
          std::pair{"P_DzieloPrzychod", 500.0}, std::pair{"P_DzieloKoszty", 100.0}, std::pair{"P_DzieloDochod", 400.0},
          std::pair{"P_DzieloZaliczka", 48.0}, std::pair{"P_Spoleczne", 626.97}, std::pair{"P_Zdrowotne", 838.76}})
        EXPECT_DOUBLE_EQ(kwota(pit11, pole), oczekiwana) << pole;
    EXPECT_EQ(Komunikaty(id, QStringLiteral("EWV")), QString());
}

// Each declaration asks for its own right: the month's command for the payroll's PIT right, the
// registers for the right to compute the type, the employees' forms too.
TEST_F(PayrollDeclaration, EachWayInAsksForTheRightOfItsDeclaration)
{
    Month(2025, 12);
    struct Przypadek
    {
        const char* odmowione;
        const char* polecenie; // a main window command, or the register's chooser row
        Osoba osoba;
    };
    for (const Przypadek& c : {
             Przypadek{"KP.Fm.Op.Plac.PIT", "mZaliczkaNaPodatekOdDokonanychWyplat", Osoba{}},
             Przypadek{"KP.Fm.Op.Plac.PIT", "mPit8A", Osoba{}},
             Przypadek{"KP.Fm.Op.Plac.PIT.Oblicz", " PIT-4R", Osoba{}},
             Przypadek{"KP.Fm.Op.Plac.PIT.Oblicz", " PIT-8AR", Osoba{}},
             Przypadek{"KP.Fm.Op.Plac.Prac.Rozl.DeklPIT8B.OblZListPlac", " PIT-11", Kowalska},
             Przypadek{"KP.Fm.Op.Plac.PIT.Oblicz", " IFT-1R", Muller},
         }) {
        ClerkWithout urzednik(Db(), {QString::fromLatin1(c.odmowione)});
        Ui->ExpectMessage(QStringLiteral("Brak uprawnień do wykonania"));
        const QString polecenie = QString::fromLatin1(c.polecenie);
        if (polecenie.startsWith(u'm')) {
            RunCommand(polecenie);
        } else {
            TFDeklaracjaB* lista = Rejestr(c.osoba != 0);
            ASSERT_NE(lista, nullptr) << c.polecenie;
            if (c.osoba != 0)
                Ui->QueueForm<TFPracownikB>([&c](TFPracownikB& pracownicy) {
                    ASSERT_TRUE(pracownicy.DBGrid->LocateKey(c.osoba));
                    pracownicy.BSelect->click();
                });
            QueuePrintoutChoice(*Ui, polecenie);
            lista->BInsert->click();
            delete lista;
        }
        EXPECT_EQ(Ostatnia(), 0) << c.polecenie;
    }
}

TEST_F(PayrollDeclaration, ANonResidentsIftListsItsBillsAndTheSchemaAsksForTheForeignNumber)
{
    Month(2025, 12);
    struct Przypadek
    {
        const char* pozycja;
        int wzorzec;
        const char* schemat;
    };
    for (const Przypadek& c : {Przypadek{" IFT-1R", 1105, "IFT1R_1.xsd"}, Przypadek{" IFT-1", 1106, "IFT1_1.xsd"}}) {
        // Without the foreign number: saved, with the schema's objection.
        const Wartosci w = Nowa(QString::fromLatin1(c.pozycja), Muller);
        const int id = Ostatnia();
        ASSERT_GT(id, 0) << c.pozycja;
        EXPECT_EQ(Wartosc(QStringLiteral("select ID_WZORCA || '|' || ID_PRACOWNIKA from KP_DEKLARACJA where ID = :id"), id)
                      .toString(),
                  QStringLiteral("%1|%2").arg(c.wzorzec).arg(int(Muller)));
        EXPECT_EQ(w.value(QStringLiteral("P_Kod[1]")), QStringLiteral("21")) << c.pozycja;
        EXPECT_DOUBLE_EQ(w.value(QStringLiteral("P_Przychod[1]")).toDouble(), 3000.0);
        EXPECT_EQ(w.value(QStringLiteral("P_Stawka[1]")), QStringLiteral("20"));
        EXPECT_DOUBLE_EQ(w.value(QStringLiteral("P_Podatek[1]")).toDouble(), 600.0);
        EXPECT_FALSE(w.contains(QStringLiteral("P_Kod[2]")));
        EXPECT_TRUE(Komunikaty(id, QStringLiteral("V")).contains(QStringLiteral("NrIdPodatkowy")))
            << Komunikaty(id, QStringLiteral("V")).toStdString();

        // The residence data typed: the XML is valid.
        Nowa(QString::fromLatin1(c.pozycja), Muller, [](TFFormularzDeklaracji& f) {
            for (const auto& [pole, tekst] : {std::pair{"P_NrIdPodatkowy", "DE123456789"}, std::pair{"P_KrajWydania", "DE"},
                                              std::pair{"P_KodKraju", "DE"}, std::pair{"P_Miejscowosc", "Berlin"}}) {
                QLineEdit* e = f.Pole(0, QString::fromLatin1(pole));
                ASSERT_NE(e, nullptr) << pole;
                e->setText(QString::fromLatin1(tekst));
                Q_EMIT e->textEdited(e->text());
            }
        });
        const int druga = Ostatnia();
        ASSERT_NE(druga, id);
        EXPECT_EQ(Komunikaty(druga, QStringLiteral("EV")), QString()) << c.pozycja;
        EXPECT_EQ(Sprawdz(druga, QString::fromLatin1(c.schemat)), QStringList()) << c.pozycja;
    }
    // A person without such bills: nothing listed, said so.
    Nowa(QStringLiteral(" IFT-1R"), Nowak);
    EXPECT_EQ(Komunikaty(Ostatnia(), QStringLiteral("I")).contains(QStringLiteral("nie ma w tym okresie rachunków")), true);
}

} // namespace

// The month's VAT declaration from the VAT registers, as the main window's "VAT-7 za aktualny
// miesiąc" makes it: the output VAT by rate, the input VAT by register, the surplus carried from
// the previous proper declaration, whole złoty; saved, opened again with the same values, its XML
// the declaration part of the JPK_V7 file of the period's version (monthly or quarterly); the
// activities whose VAT the company files counted in its declaration.
#include <QDir>
#include <QPushButton>
#include <QTreeWidget>
#include <QMap>

#include <gtest/gtest.h>

#include "dormo/core/Globals.h"
#include "dormo/declarations/Declarations.h"
#include "dormo/declarations/FormularzDeklaracji.h"
#include "dormo/declarations/WyborDeklaracji.h"
#include "dormo/vatverification/WeryfikacjaStatusowVAT.h"
#include "platform/base/Folders.h"
#include "platform/db/ADOConnection.h"
#include "platform/forms/FormDefinition.h"
#include "platform/forms/FormXml.h"
#include "platform/forms/SilnikFormularzy.h"
#include "support/EntryBuilder.h"
#include "support/SignedInCompany.h"

namespace {

using Pozycje = QMap<QString, double>;

class Vat7Declaration : public SignedInCompany
{
protected:
    void SetUp() override
    {
        SignedInCompany::SetUp();
        RegisterDeclarations();
        CzyJestPolaczenieZInternetem = [] { return true; };
        SetUpDone();
    }

    int Ile(const QString& sql, const QVariantMap& p = {}) { return Db().Scalar(sql, p).toInt(); }

    // The company's register of the link with the declaration, made when it has none.
    int Rejestr(int wariant, int firma = 0)
    {
        const QVariantMap p{{QStringLiteral("f"), firma ? firma : Current.Company}, {QStringLiteral("w"), wariant}};
        const QString jaki = QStringLiteral("select min(ID) from KP_REJESTR_VAT where ID_FIRMY = :f and WARIANT_VAT7 = "
                                            ":w and coalesce(WARIANT_WSTO, 0) = 0");
        if (Ile(jaki, p) == 0)
            Db().Exec(QStringLiteral("insert into KP_REJESTR_VAT (ID_FIRMY, NAZWA, WARIANT_VAT7, RODZAJ_DOKUMENTU) "
                                     "values (:f, 'Rejestr ' || :w, :w, 3)"),
                      p);
        return Ile(jaki, p);
    }

    void Sprzedaz(int id, const QDate& dzien, double netto23, double netto8 = 0, int firma = 0, bool bufor = false)
    {
        const int f = firma ? firma : Current.Company;
        (bufor ? EntryBuilder::Buffered(id, f, dzien) : EntryBuilder::Main(id, f, dzien))
            .InRegister(Rejestr(1, f), id, dzien)
            .Set(QStringLiteral("typ_vat"), 1)
            .Set(QStringLiteral("N23"), netto23)
            .Set(QStringLiteral("V23"), netto23 * 0.23)
            .Set(QStringLiteral("N8"), netto8)
            .Set(QStringLiteral("V8"), netto8 == 200.5 ? 16.04 : netto8 * 0.08)
            .Write(Db());
    }

    // A purchase at 23 % deducted in the month of its date, in the register of the link.
    void Zakup(int id, const QDate& dzien, double netto, int wariant)
    {
        EntryBuilder::Main(id, Current.Company, dzien)
            .InRegister(Rejestr(wariant), id, dzien, QDate(dzien.year(), dzien.month(), 1))
            .Set(QStringLiteral("KIERUNEK"), 2)
            .Set(QStringLiteral("N23"), netto)
            .Set(QStringLiteral("V23"), netto * 0.23)
            .Write(Db());
    }

    // A stored VAT-7 of a month with its P_62.
    void Zapisana(int id, const QString& miesiac, int wlasciwa, const QString& p62)
    {
        const QVariantMap p{{QStringLiteral("id"), id},
                            {QStringLiteral("f"), Current.Company},
                            {QStringLiteral("m"), miesiac},
                            {QStringLiteral("w"), wlasciwa},
                            {QStringLiteral("p62"), p62}};
        Db().Exec(QStringLiteral("insert into KP_DEKLARACJA (ID, ID_WZORCA, ID_UDZIALOWCA, UdzialowiecFirma, "
                                 "MIESIAC_ROK, WLASCIWA, Data, Wzorzec) values (:id, 1001, :f, 1, :m, :w, :m, 'VAT-7')"),
                  p);
        Db().Exec(QStringLiteral("insert into KP_ZAPIS_DEKLARACJI (ID_DEKLARACJI, ID_POLA, WARTOSC, POLE_ODNOSNIKA) "
                                 "values (:id, 'P_62', :p62, '010')"),
                  p);
    }

    // The command, the verification declined, the stored declaration chosen when one is offered,
    // the form saved; the values the form held when it was saved.
    Pozycje Polecenie(bool zapisana = false)
    {
        Ui->QueueAnswer(QStringLiteral("Czy przeprowadzić weryfikację statusu VAT kontrahentów przed "
                                       "utworzeniem/otwarciem deklaracji?"),
                        IDNO);
        if (zapisana)
            Ui->QueueForm<TFWyborDeklaracji>([](TFWyborDeklaracji& wybor) {
                EXPECT_EQ(wybor.ftWyborDeklaracji->topLevelItemCount(), 1);
                wybor.BOK->click();
            });
        Pozycje formularz;
        Ui->QueueForm<TFFormularzDeklaracji>([&formularz](TFFormularzDeklaracji& f) {
            for (const auto& [nazwa, wartosc] : dormo::forms::SilnikFormularzy().Modules().front().values)
                if (nazwa.startsWith(u"P_"))
                    formularz.insert(nazwa, wartosc.toDouble());
            f.BOK->click();
        });
        RunCommand(QStringLiteral("mVAT7"));
        return formularz;
    }

    int Ostatnia() { return Ile(QStringLiteral("select max(ID) from KP_DEKLARACJA")); }

    Pozycje Zapisane(int id)
    {
        Pozycje p;
        for (auto r = Db().Query(QStringLiteral("select ID_POLA, WARTOSC from KP_ZAPIS_DEKLARACJI where "
                                                "ID_DEKLARACJI = :id and ID_POLA like 'P!_%' escape '!'"),
                                 {{QStringLiteral("id"), id}});
             r && !r->AtEnd(); r->Next())
            p.insert(r->Value(0).toString(), r->Value(1).toString().toDouble());
        return p;
    }

    static void Oczekiwane(const Pozycje& jest, const Pozycje& ma)
    {
        for (auto it = ma.constBegin(); it != ma.constEnd(); ++it)
            EXPECT_EQ(jest.value(it.key()), it.value()) << it.key().toStdString();
    }

    // The stored XML checked against the schema of the variant; the schema's objections.
    QStringList Sprawdz(int id, const QString& schemat, const QString& kodSystemowy)
    {
        const QString xml = Db().Scalar(QStringLiteral("select E_Deklaracja from KP_DEKLARACJA where ID = :id"),
                                        {{QStringLiteral("id"), id}})
                                .toString();
        EXPECT_TRUE(xml.contains(QStringLiteral("kodSystemowy=\"%1\"").arg(kodSystemowy))) << xml.toStdString();
        QStringList bledy;
        for (const auto& e : dormo::forms::ValidateAgainstSchema(
                 xml.toUtf8(), TFolders().GetAplikacji() + QStringLiteral("/Formularze/XSD/") + schemat))
            bledy << e.text;
        return bledy;
    }
};

TEST_F(Vat7Declaration, TheMonthIsComputedFromTheRegistersSavedAndOpenedAgainWithAFixedAssetAdded)
{
    Month(2026, 3);
    const QDate marzec(2026, 3, 10);
    Sprzedaz(101, marzec, 1000.0, 200.5);
    Zakup(102, QDate(2026, 3, 5), 500.0, 2);
    // A sale still in the buffer, and one of April: neither is March's.
    Sprzedaz(103, marzec, 9000.0, 0, 0, true);
    Sprzedaz(104, QDate(2026, 4, 1), 700.0);
    // February's proper declaration carries 50 on; a working copy of it says otherwise.
    Zapisana(500, QStringLiteral("2026-02-01"), 1, QStringLiteral("50"));
    Zapisana(501, QStringLiteral("2026-02-01"), 0, QStringLiteral("999"));

    const Pozycje pierwsza = Polecenie();
    const int id = Ostatnia();
    const Pozycje miesiac{{QStringLiteral("P_19"), 1000}, {QStringLiteral("P_20"), 230}, {QStringLiteral("P_17"), 201},
                          {QStringLiteral("P_18"), 16},   {QStringLiteral("P_37"), 1201}, {QStringLiteral("P_38"), 246},
                          {QStringLiteral("P_39"), 50},   {QStringLiteral("P_42"), 500},  {QStringLiteral("P_43"), 115},
                          {QStringLiteral("P_48"), 165},  {QStringLiteral("P_51"), 81},   {QStringLiteral("P_62"), 0}};
    Oczekiwane(pierwsza, miesiac);
    Oczekiwane(Zapisane(id), miesiac);
    EXPECT_EQ(Db().Scalar(QStringLiteral("select ID_WZORCA || '|' || MIESIAC_ROK from KP_DEKLARACJA where ID = :id"),
                          {{QStringLiteral("id"), id}})
                  .toString(),
              QStringLiteral("1001|2026-03-01"));
    // The amounts the declaration lists compare.
    EXPECT_EQ(Db().Scalar(QStringLiteral("select cast(PodatekNalezny as integer) || '|' || cast(DoZaplaty as integer) "
                                         "|| '|' || cast(NadwyzkaZPoprzedniej as integer) || '|' || "
                                         "cast(VATDoOdliczenia as integer) from KP_D_KWOTY where ID_DEKLARACJI = :id"),
                          {{QStringLiteral("id"), id}})
                  .toString(),
              QStringLiteral("246|81|50|165"));
    EXPECT_EQ(Sprawdz(id, QStringLiteral("VAT7_23.xsd"), QStringLiteral("VAT-7 (23)")), QStringList());
    EXPECT_EQ(Ile(QStringLiteral("select count(*) from KP_D_KOMUNIKATY where IDDeklaracji = :id and Typ in ('E', 'V')"),
                  {{QStringLiteral("id"), id}}),
              0);

    // Opened again: the chooser offers it, the same values, still one declaration.
    EXPECT_EQ(Polecenie(true), pierwsza);
    EXPECT_EQ(Ile(QStringLiteral("select count(*) from KP_DEKLARACJA where MIESIAC_ROK = '2026-03-01'")), 1);

    // A fixed asset of 2 000,00 bought in March turns the month into a surplus carried on.
    Zakup(105, QDate(2026, 3, 20), 2000.0, 3);
    const Pozycje zeSrodkiem{{QStringLiteral("P_40"), 2000}, {QStringLiteral("P_41"), 460}, {QStringLiteral("P_48"), 625},
                             {QStringLiteral("P_51"), 0},    {QStringLiteral("P_53"), 379}, {QStringLiteral("P_62"), 379}};
    Oczekiwane(Polecenie(true), zeSrodkiem);
    Oczekiwane(Zapisane(id), zeSrodkiem);
    EXPECT_EQ(Sprawdz(id, QStringLiteral("VAT7_23.xsd"), QStringLiteral("VAT-7 (23)")), QStringList());
}

TEST_F(Vat7Declaration, JanuaryWritesTheEarlierVersionAndAQuarterTheQuarterlyVariant)
{
    // January 2026 is the last month of VAT-7 (22).
    Month(2026, 1);
    Sprzedaz(201, QDate(2026, 1, 15), 100.0);
    Oczekiwane(Polecenie(), {{QStringLiteral("P_19"), 100}, {QStringLiteral("P_20"), 23}, {QStringLiteral("P_51"), 23}});
    const int styczen = Ostatnia();
    EXPECT_EQ(Ile(QStringLiteral("select ID_WZORCA from KP_DEKLARACJA where ID = :id"), {{QStringLiteral("id"), styczen}}),
              1000);
    EXPECT_EQ(Sprawdz(styczen, QStringLiteral("VAT7_22.xsd"), QStringLiteral("VAT-7 (22)")), QStringList());

    // A quarterly company's first quarter: every month of it, template of 31 March, VAT-7K (17).
    Db().Exec(QStringLiteral("delete from KP_DEKLARACJA"));
    VatSettlement(true);
    Month(2026, 3);
    Sprzedaz(202, QDate(2026, 2, 15), 50.0);
    Sprzedaz(203, QDate(2026, 3, 31), 30.0);
    Sprzedaz(204, QDate(2026, 4, 1), 1000.0);
    Oczekiwane(Polecenie(), {{QStringLiteral("P_19"), 180}, {QStringLiteral("P_20"), 41}});
    const int kwartal = Ostatnia();
    EXPECT_EQ(Db().Scalar(QStringLiteral("select ID_WZORCA || '|' || MIESIAC_ROK || '|' || Data_Do from KP_DEKLARACJA "
                                         "where ID = :id"),
                          {{QStringLiteral("id"), kwartal}})
                  .toString(),
              QStringLiteral("1001|2026-01-01|2026-03-31"));
    EXPECT_EQ(Sprawdz(kwartal, QStringLiteral("VAT7K_17.xsd"), QStringLiteral("VAT-7K (17)")), QStringList());
}

TEST_F(Vat7Declaration, TheMastersDeclarationTakesInItsActivityTheArt89aCorrectionsAndNamesARateWithoutPosition)
{
    Month(2026, 3);
    const TestCompany druga = MakeCompany(QStringLiteral("Druga działalność"));
    Db().Exec(QStringLiteral("insert into KP_FIRMY_JEDNOOSOBOWE (ID_FIRMY, ID_FIRMA_MASTER) values (:d, :m)"),
              {{QStringLiteral("d"), druga.Company}, {QStringLiteral("m"), Current.Company}});
    Sprzedaz(301, QDate(2026, 3, 3), 1000.0);
    Sprzedaz(302, QDate(2026, 3, 4), 300.0, 0, druga.Company);
    // A company of nobody's: not counted.
    const TestCompany obca = MakeCompany(QStringLiteral("Obca"));
    Sprzedaz(303, QDate(2026, 3, 4), 5000.0, 0, obca.Company);
    // A sale at a rate the declaration has no position for is left out and said so.
    EntryBuilder::Main(304, Current.Company, QDate(2026, 3, 5))
        .InRegister(Rejestr(1), 304, QDate(2026, 3, 5))
        .Set(QStringLiteral("N12"), 100.0)
        .Set(QStringLiteral("V12"), 12.0)
        .Write(Db());
    // The correction of an unpaid invoice (art. 89a) lowers the rate's amounts and is stated apart.
    EntryBuilder::Main(305, Current.Company, QDate(2026, 3, 6))
        .InRegister(Rejestr(1), 305, QDate(2026, 3, 6))
        .Set(QStringLiteral("IDVAT150"), 301)
        .Set(QStringLiteral("N23"), -100.0)
        .Set(QStringLiteral("V23"), -23.0)
        .Write(Db());
    Oczekiwane(Polecenie(), {{QStringLiteral("P_19"), 1200}, {QStringLiteral("P_20"), 276}, {QStringLiteral("P_68"), -100},
                             {QStringLiteral("P_69"), -23}, {QStringLiteral("P_51"), 276}});
    EXPECT_EQ(Sprawdz(Ostatnia(), QStringLiteral("VAT7_23.xsd"), QStringLiteral("VAT-7 (23)")), QStringList());
    EXPECT_EQ(Db().Scalar(QStringLiteral("select Typ || '|' || Tekst from KP_D_KOMUNIKATY where IDDeklaracji = :id and "
                                         "Nazwa = 'StawkaBezPozycji'"),
                          {{QStringLiteral("id"), Ostatnia()}})
                  .toString(),
              QStringLiteral("W|Sprzedaż w stawce 12 % nie ma pozycji w deklaracji i nie została w niej ujęta."));
}

// The versions as published: the declaration part of JPK_V7M(2)/JPK_V7K(2) for the periods of
// 2022 to January 2026, of JPK_V7M(3)/JPK_V7K(3) from February 2026; each form file writes the
// namespace of its file's variant.
TEST_F(Vat7Declaration, TheTemplatesAndFormsAreThoseOfThePublishedVersions)
{
    struct Wersja
    {
        int id;
        const char* wzorzec;
        const char* okres;
        const char* miesieczny;
        const char* kwartalny;
    };
    for (const Wersja& w : std::initializer_list<Wersja>{
             {1000, "VAT7_22|VAT7|2022-01-01|2026-01-31|22|P_51|0|3", "VAT-7 (22)|22|VAT-7K (16)|16",
              "http://crd.gov.pl/wzor/2021/12/27/11148/", "http://crd.gov.pl/wzor/2021/12/27/11149/"},
             {1001, "VAT7_23|VAT7|2026-02-01|NULL|23|P_51|0|3", "VAT-7 (23)|23|VAT-7K (17)|17",
              "http://crd.gov.pl/wzor/2025/12/19/14090/", "http://crd.gov.pl/wzor/2025/12/19/14089/"}}) {
        const QString wiersz =
            Db().Scalar(QStringLiteral("select NazwaWzorca || '|' || NazwaProcedury || '|' || DataOd || '|' || "
                                       "coalesce(DataDo, 'NULL') || '|' || NumerWersji || '|' || PolePrzelewu || '|' || "
                                       "CzyEDeklaracja || '|' || TYP from KP_WZORZEC_DEKLARACJI where ID = :id"),
                        {{QStringLiteral("id"), w.id}})
                .toString();
        EXPECT_EQ(wiersz, QString::fromLatin1(w.wzorzec));
        const auto formularz = dormo::forms::LoadFormDefinition(TFolders().GetAplikacji() + QStringLiteral("/Formularze/") +
                                                                wiersz.section(u'|', 0, 0) + QStringLiteral(".wpform"));
        const dormo::forms::FormHeader m = formularz->Header({});
        const dormo::forms::FormHeader k = formularz->Header({{QStringLiteral("kwartalny"), QStringLiteral("1")}});
        EXPECT_EQ(QStringList({m.systemCode, m.variant, k.systemCode, k.variant}).join(u'|'), QString::fromLatin1(w.okres));
        EXPECT_EQ(m.xmlNamespace, QString::fromLatin1(w.miesieczny));
        EXPECT_EQ(k.xmlNamespace, QString::fromLatin1(w.kwartalny));
        EXPECT_EQ(formularz->schemaVersion, QStringLiteral("1-0E"));
    }
}

} // namespace

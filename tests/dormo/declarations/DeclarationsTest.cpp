// The declaration records on a fresh database (the types, the counter, what a deleted declaration
// takes with it, the views, the date functions, the heads of the tax offices), the lists of
// declaration types and of tax offices by code, the declaration configuration reached from the
// main window, and the offices' list printing the documents of a tax office.
#include <QCheckBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include "dormo/addresses/AddressBrowsers.h"
#include "dormo/addresses/Addresses.h"
#include "dormo/core/Data.h"
#include "dormo/core/Globals.h"
#include "dormo/declarations/Declarations.h"
#include "dormo/declarations/KonfiguracjaDeklaracji.h"
#include "dormo/declarations/ListaTypowDeklaracji.h"
#include "dormo/declarations/TypDeklaracjiB.h"
#include "dormo/declarations/Urzad_SkarbowyKodB.h"
#include "dormo/framework/Drukowanie.h"
#include "platform/base/UiService.h"
#include "platform/db/ADOConnection.h"
#include "platform/grid/WFDBGrid.h"
#include "platform/tools/ListaParametrow.h"
#include "support/ClerkRights.h"
#include "support/GridTexts.h"
#include "support/MenuCommands.h"
#include "support/OpenedList.h"
#include "support/PdfText.h"
#include "support/QtPrinters.h"
#include "support/SignedInCompany.h"

namespace {

QString DeclarationRows(TADOConnection& db, const QString& sql, const QVariantMap& params = {})
{
    QStringList rows;
    auto r = db.Query(sql, params);
    for (; r && !r->AtEnd(); r->Next()) {
        QStringList cells;
        for (int c = 0; c < r->ColumnCount(); ++c)
            cells << r->Value(c).toString();
        rows << cells.join(u'|');
    }
    return rows.join(u'\n');
}

class Declarations : public SignedInCompany
{
protected:
    void SetUp() override
    {
        SignedInCompany::SetUp();
        // The fixture's own templates alone: the program's VAT-7 versions would stand beside them.
        Db().Exec(QStringLiteral("delete from KP_WZORZEC_DEKLARACJI"));
        RegisterAddresses();
        RegisterDeclarations();
    }

    // A template of the program's block and a stored declaration of it for the owner.
    void Template(int id, int type, const QString& name, int owner = 1)
    {
        Db().Exec(QStringLiteral("insert into KP_WZORZEC_DEKLARACJI (ID, TYP, NAZWA_TYPU, Nazwa, NazwaWzorca, "
                                 "UdzialowiecProgramFirma) values (:id, :typ, :n, :n, :w, :o)"),
                  {{QStringLiteral("id"), id},
                   {QStringLiteral("typ"), type},
                   {QStringLiteral("n"), name},
                   {QStringLiteral("w"), QStringLiteral("T%1").arg(id)},
                   {QStringLiteral("o"), owner}});
    }
    int Declaration(int templateId, int owner, const QString& month, const QString& taxpayer, int side = 1)
    {
        const int id = DataM->NextMaxID(DeclarationKinds::Licznik) + 1;
        Db().Exec(QStringLiteral("insert into KP_DEKLARACJA (ID, ID_WZORCA, ID_UDZIALOWCA, UdzialowiecFirma, "
                                 "MIESIAC_ROK, Nazwa, Podatnik, Status_KOD, Status) values (:id, :w, :o, :s, :m, "
                                 "'Deklaracja', :p, 0, 'Nie dotyczy')"),
                  {{QStringLiteral("id"), id},
                   {QStringLiteral("w"), templateId},
                   {QStringLiteral("o"), owner},
                   {QStringLiteral("s"), side},
                   {QStringLiteral("m"), month},
                   {QStringLiteral("p"), taxpayer}});
        return id;
    }
};

// ---- the records ------------------------------------------------------------------------------

TEST_F(Declarations, TheTypesTableHoldsEveryTypeOfTheFormsWithItsOwner)
{
    // The owner of each type as the forms give it: C a company's (2), P a partner's (1), E an
    // employee's (3); ZAP-3 (41), the company's and its employees', stands with the employees.
    const QString owners = QStringLiteral(
        "1P 3C 4C 5C 6C 7E 8E 9P 10C 13C 15C 16C 17C 18C 19P 20E 21C 22P 23P 24P 25C 36C 37C 38P 39C 40C 41E 42P "
        "43C 44E 45C 46C 48C 50C 51E 52C 53C 54C 55C 56C 57C 58C 59P 501C 503C 504C 505P 506C 507C 508P");
    QStringList expected;
    for (const QString& t : owners.split(u' ')) {
        const QChar o = t.back();
        expected << t.chopped(1) + u'|' + (o == u'P' ? u'1' : o == u'C' ? u'2' : u'3');
    }
    EXPECT_EQ(DeclarationRows(Db(), QStringLiteral("select typ, dotyczy from KP_TYP_DEKLARACJI order by typ")),
              expected.join(u'\n'));
    EXPECT_EQ(DeclarationRows(Db(), QStringLiteral("select typ, nazwa from KP_TYP_DEKLARACJI where typ in (3, 18, 46, 503) "
                                        "order by typ")),
              QStringLiteral("3|VAT-7\n18|NIP-3 (Firmy)\n46|VAT-27 korekta\n503|VAT-7 JPK"));
    // Handled are exactly the types whose templates the program ships.
    EXPECT_EQ(DeclarationRows(Db(), QStringLiteral("select typ from KP_TYP_DEKLARACJI where obslugiwana = 1 order by typ"))
                  .split(u'\n')
                  .join(u' '),
              QStringLiteral("1 3 4 7 9 10 13 21 22 23 24 25 37 44 51 57 501 503 504 505 506 507 508"));
}

TEST_F(Declarations, ANewDeclarationTakesTheCounterPlusOneAndADeleteTakesItsRowsWithIt)
{
    Template(1000, 3, QStringLiteral("VAT-7"));
    // A row written by someone else is never handed out again.
    Db().Exec(QStringLiteral("insert into KP_DEKLARACJA (ID, ID_WZORCA) values (500, 1000)"));
    const int first = Declaration(1000, Current.Company, QStringLiteral("2024-04-01"), QStringLiteral("Pierwsza"));
    const int second = Declaration(1000, Current.Company, QStringLiteral("2024-05-01"), QStringLiteral("Pierwsza"));
    EXPECT_EQ(first, 501);
    EXPECT_EQ(second, 502);
    for (int id : {first, second}) {
        const QVariantMap p{{QStringLiteral("id"), id}};
        Db().Exec(QStringLiteral("insert into KP_ZAPIS_DEKLARACJI (ID_DEKLARACJI, ID_POLA, WARTOSC) values "
                                 "(:id, 'P_10', '100'), (:id, 'P_11', '23')"),
                  p);
        Db().Exec(QStringLiteral("insert into KP_D_KOMUNIKATY (IDDeklaracji, Typ, Nazwa) values (:id, 'I', "
                                 "'DeklaracjaOdczytana')"),
                  p);
        Db().Exec(QStringLiteral("insert into KP_D_KWOTY (ID_DEKLARACJI, VATDoPrzeniesienia) values (:id, 12.5)"), p);
        Db().Exec(QStringLiteral("insert into KP_D_PITRCV (ID_DEKLARACJI, ZWERYFIKOWANA) values (:id, 0)"), p);
    }
    Ui->QueueAnswer(QStringLiteral("Czy potwierdzasz usunięcie wybranej deklaracji?"), IDYES);
    DataM->DeleteRecord(DeclarationKinds::Deklaracja, nullptr, nullptr, false, QString::number(first));
    const QString left = QStringLiteral(
        "select (select count(*) from KP_DEKLARACJA where ID = :id) || ' ' || "
        "(select count(*) from KP_ZAPIS_DEKLARACJI where ID_DEKLARACJI = :id) || ' ' || "
        "(select count(*) from KP_D_KOMUNIKATY where IDDeklaracji = :id) || ' ' || "
        "(select count(*) from KP_D_KWOTY where ID_DEKLARACJI = :id) || ' ' || "
        "(select count(*) from KP_D_PITRCV where ID_DEKLARACJI = :id)");
    EXPECT_EQ(Db().Scalar(left, {{QStringLiteral("id"), first}}).toString(), QStringLiteral("0 0 0 0 0"));
    EXPECT_EQ(Db().Scalar(left, {{QStringLiteral("id"), second}}).toString(), QStringLiteral("1 2 1 1 1"));
}

TEST_F(Declarations, TheViewsNameTheRegistersPositionsAndCarryTheAmounts)
{
    Template(1000, 3, QStringLiteral("VAT-7"));
    Db().Exec(QStringLiteral("update KP_WZORZEC_DEKLARACJI set CzyEDeklaracja = 1 where ID = 1000"));
    Db().Exec(QStringLiteral("insert into PRACOWNIK (ID_PRACOWNIKA, ID_FIRMY, NAZWISKO, IMIE_1) values (77, :f, "
                             "'Żak', 'Ewa')"),
              {{QStringLiteral("f"), Current.Company}});
    const int id = Declaration(1000, Current.Company, QStringLiteral("2024-04-01"), QStringLiteral("Pierwsza"));
    Db().Exec(QStringLiteral("update KP_DEKLARACJA set ID_PRACOWNIKA = 77, Status_KOD = 900, Status = 'Robocza', "
                             "Liczona = 0, ID_Podpisujacego = :u where ID = :id"),
              {{QStringLiteral("id"), id}, {QStringLiteral("u"), TAktualnyUzytkownik::ID}});
    Db().Exec(QStringLiteral("insert into KP_D_KWOTY (ID_DEKLARACJI, VATDoPrzeniesienia, DoZaplaty) values (:id, "
                             "12.5, 40)"),
              {{QStringLiteral("id"), id}});
    auto row = Db().Query(QStringLiteral("select * from KP_V_DEKLARACJE where ID = :id"), {{QStringLiteral("id"), id}});
    ASSERT_FALSE(row->AtEnd());
    ASSERT_EQ(row->ColumnCount(), 39);
    // The positions the register reads, with what they hold for this declaration.
    const struct
    {
        int position;
        const char* name;
        QString value;
    } positions[] = {
        {0, "ID", QString::number(id)},
        {1, "MIESIAC_ROK", QStringLiteral("2024-04-01")},
        {2, "NAZWA_D", QStringLiteral("VAT-7")},
        {3, "TYP", QStringLiteral("3")},
        {4, "ID_WZORCA", QStringLiteral("1000")},
        {6, "NAZWA_P", QStringLiteral("Deklaracja")},
        {17, "STATUS_KOD", QStringLiteral("900")},
        {25, "PRACOWNIK", QStringLiteral("Żak Ewa")},
        {27, "PODPISUJACY", QStringLiteral("Administrator")},
        {28, "LICZONA", QStringLiteral("0")},
        {29, "STATUS_EX", QStringLiteral("E: Robocza")},
        {37, "RODZAJPODPISU", QStringLiteral("-")},
    };
    for (const auto& p : positions) {
        EXPECT_EQ(row->ColumnNames().at(p.position).toUpper(), QString::fromLatin1(p.name)) << p.position;
        EXPECT_EQ(row->Value(p.position).toString(), p.value) << p.name;
    }
    EXPECT_EQ(DeclarationRows(Db(), QStringLiteral("select Typ, IDWlasciciela, Miesiac_Rok, VATDoPrzeniesienia, DoZaplaty, "
                                        "Przychod from KP_D_PRZEGLADARKA where ID = :id"),
                   {{QStringLiteral("id"), id}}),
              QStringLiteral("3|%1|2024-04-01|12.5|40|").arg(Current.Company));
}

TEST_F(Declarations, MonthEndsAndQuarterBoundsOfTheDateFunctions)
{
    const struct
    {
        const char* date;
        const char* monthEnd;
        const char* quarterStart;
        const char* quarterEnd;
    } cases[] = {
        {"2024-02-10", "2024-02-29", "2024-01-01", "2024-03-31"},
        {"2023-02-28", "2023-02-28", "2023-01-01", "2023-03-31"},
        {"2024-06-30", "2024-06-30", "2024-04-01", "2024-06-30"},
        {"2024-11-05 13:45:00", "2024-11-30", "2024-10-01", "2024-12-31"},
    };
    for (const auto& c : cases) {
        const QVariantMap p{{QStringLiteral("d"), QString::fromLatin1(c.date)}};
        EXPECT_EQ(DeclarationRows(Db(), QStringLiteral("select KP_EndOfMonth(:d), KP_D_KwartalStartStop(:d, 0), "
                                            "KP_D_KwartalStartStop(:d, 1)"),
                       p),
                  QStringLiteral("%1|%2|%3").arg(QString::fromLatin1(c.monthEnd), QString::fromLatin1(c.quarterStart),
                                                 QString::fromLatin1(c.quarterEnd)))
            << c.date;
    }
    EXPECT_TRUE(Db().Scalar(QStringLiteral("select KP_EndOfMonth(MIESIAC_ROK) from KP_DEKLARACJA where 1 = 0 "
                                           "union all select KP_EndOfMonth(null)"))
                    .isNull());
}

TEST(DeclarationFields, GroupsOfModulesStoredValuesAndPaperStates)
{
    TPolaDeklaracji pola{{QStringLiteral("Przed"), QStringLiteral("x"), {}},
                         {QStringLiteral("Formularz"), QStringLiteral("VAT7"), {}},
                         {QStringLiteral("P_10"), QStringLiteral("1"), {}},
                         {QStringLiteral("Formularz"), QStringLiteral("ZD"), {}},
                         {QStringLiteral("P_1"), QStringLiteral("2"), {}},
                         {QStringLiteral("Formularz"), QStringLiteral("ORD"), {}},
                         {QStringLiteral("P_1"), QStringLiteral("3"), {}}};
    NadajGrupyPol(pola);
    QStringList groups;
    for (const TPoleDeklaracji& p : pola)
        groups << p.Grupa;
    EXPECT_EQ(groups.join(u','), QStringLiteral(",000,010,019,020,029,030"));

    const TPoleDeklaracji longValue{QStringLiteral("P_99"), QString(5200, u'a'), {}};
    EXPECT_EQ(longValue.WartoscDoZapisu().size(), 4999);
    EXPECT_FALSE((TPoleDeklaracji{QStringLiteral("P_1"), QStringLiteral("   "), {}}).DoZapisu());
    EXPECT_TRUE((TPoleDeklaracji{QStringLiteral("P_1"), QStringLiteral(" 0 "), {}}).DoZapisu());

    const struct
    {
        int option;
        int code;
        const char* text;
    } states[] = {{0, 0, "Nie dotyczy"},  {1, 800, "Robocza"},  {2, 801, "Gotowa do zatwierdzenia"},
                  {3, 803, "Zatwierdzona"}, {4, 899, "Wysłana"}, {7, 0, "Nie dotyczy"}};
    for (const auto& s : states) {
        const TStatusDeklaracji status = StatusPapierowejDeklaracji(s.option);
        EXPECT_EQ(status.Kod, s.code) << s.option;
        EXPECT_EQ(status.Tekst, QString::fromUtf8(s.text)) << s.option;
    }
}

// The heads of the offices of the official code list (the Ministry of Finance's
// KodyUrzedowSkarbowych as of 13 December 2023): "Naczelnik" and the office in the genitive.
TEST_F(Declarations, EveryOfficeOfTheOfficialListHasItsHead)
{
    const struct
    {
        const char* code;
        const char* head;
    } cases[] = {
        {"0202", "Naczelnik Urzędu Skarbowego w Bolesławcu"},
        {"0224", "Naczelnik Urzędu Skarbowego Wrocław-Fabryczna"},
        {"1471", "Naczelnik Pierwszego Mazowieckiego Urzędu Skarbowego w Warszawie"},
        {"3215", "Naczelnik Pierwszego Urzędu Skarbowego w Szczecinie"},
        {"3217", "Naczelnik Trzeciego Urzędu Skarbowego w Szczecinie"},
        {"3271", "Naczelnik Zachodniopomorskiego Urzędu Skarbowego w Szczecinie"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Db().Scalar(QStringLiteral("select Naczelnik from KODY_US where ID = :id"),
                              {{QStringLiteral("id"), QString::fromLatin1(c.code)}})
                      .toString(),
                  QString::fromUtf8(c.head));
    // No office is left without its head, nor with a word before the office that kept its
    // nominative.
    EXPECT_EQ(DeclarationRows(Db(), QStringLiteral("select ID, Naczelnik from KODY_US where Naczelnik is null or Naczelnik not "
                                        "like 'Naczelnik %Urzędu Skarbowego%' or Naczelnik like '%y Urzędu%' or "
                                        "Naczelnik like '%i Urzędu%'")),
              QString());
}

// ---- the code lists --------------------------------------------------------------------------

TEST_F(Declarations, TheOfficeCodeListHandsBackTheCodeAndAnEmptyListOffersNothing)
{
    QString title;
    QStringList captions;
    Ui->QueueForm<TFUrzad_SkarbowyKodB>([&](TFUrzad_SkarbowyKodB& list) {
        title = list.windowTitle();
        for (const auto& column : list.DBGrid->Columns())
            captions << column.Title;
        EXPECT_FALSE(list.BInsert->isVisible());
        EXPECT_EQ(list.BDrukuj->text(), QStringLiteral("&Drukuj listę dokumentów"));
        ASSERT_TRUE(list.DBGrid->LocateKey(QStringLiteral("0202")));
        EXPECT_TRUE(list.BSelect->isEnabled());
        list.BSelect->click();
    });
    EXPECT_EQ(DataM->SelectFromBrowser(DeclarationKinds::UrzadSkarbowyKod, QStringLiteral("0")), QStringLiteral("0202"));
    EXPECT_EQ(title, QStringLiteral("Urzędy skarbowe"));
    EXPECT_EQ(captions, (QStringList{QStringLiteral("Nazwa"), QStringLiteral("Kod")}));

    Db().Exec(QStringLiteral("delete from KODY_US"));
    Ui->QueueForm<TFUrzad_SkarbowyKodB>([](TFUrzad_SkarbowyKodB& list) {
        EXPECT_FALSE(list.BSelect->isEnabled());
        EXPECT_FALSE(list.BDrukuj->isEnabled());
        list.reject();
    });
    EXPECT_EQ(DataM->SelectFromBrowser(DeclarationKinds::UrzadSkarbowyKod, QStringLiteral("0")), QStringLiteral("0"));
}

TEST_F(Declarations, TheTypeListOffersTheMainHandledTypesOfTheContextsSide)
{
    const auto shown = [this] {
        QStringList names;
        Ui->QueueForm<TFTypDeklaracjiB>([&names](TFTypDeklaracjiB& list) {
            EXPECT_EQ(list.windowTitle(), QStringLiteral("Typ deklaracji"));
            names = GridColumnTexts(list.DBGrid, QStringLiteral("Nazwa"));
            list.reject();
        });
        DataM->SelectFromBrowser(DeclarationKinds::TypDeklaracji, QStringLiteral("0"));
        return names.join(u',');
    };
    // The employees' register asks for its employees' types.
    TFTypDeklaracjiB::Dotyczy = QStringLiteral("3");
    EXPECT_EQ(shown(), QStringLiteral("IFT-1,IFT-1R,PIT-11"));
    TFTypDeklaracjiB::Dotyczy = QStringLiteral("2");
    EXPECT_EQ(shown(), QStringLiteral("PIT-4R,PIT-8AR,VAT-26,VAT-7,VAT-UE,ZPIT-4,ZPIT-8A"));
    GivePartnerRow(9001, QStringLiteral("Nowak"));
    EnterPartner(9001);
    EXPECT_EQ(shown(), QStringLiteral("PIT-28,PIT-36,PIT-36L,ZPIT-5,ZPIT-5L"));
}

// ---- the configuration -----------------------------------------------------------------------

class DeclarationConfiguration : public Declarations
{
protected:
    template <class Frame> static Frame* FrameOf(const QList<Frame*>& frames, const QString& name)
    {
        for (Frame* f : frames)
            if (f->LNazwa->text() == name)
                return f;
        return nullptr;
    }
    template <class Frame> static QString Names(const QList<Frame*>& frames)
    {
        QStringList names;
        for (Frame* f : frames)
            names << f->LNazwa->text();
        return names.join(u',');
    }
    void Open(std::function<void(TFKonfiguracjaDeklaracji&)> step)
    {
        Ui->QueueForm<TFKonfiguracjaDeklaracji>([step = std::move(step)](TFKonfiguracjaDeklaracji& window) {
            EXPECT_EQ(window.windowTitle(), QStringLiteral("Konfiguracje deklaracji"));
            step(window);
            window.BAnuluj->click();
        });
        RunCommand(QStringLiteral("mKonfiguracjeDeklaracji"));
    }
    QString Authors(int type)
    {
        return DeclarationRows(Db(), QStringLiteral("select id_naglowka, Nazwisko, Imie, Telefon, Stanowisko from "
                                         "kp_autor_deklaracji where id_typu_deklaracji = :t order by id_naglowka"),
                    {{QStringLiteral("t"), type}});
    }
    QString Offices()
    {
        return DeclarationRows(Db(), QStringLiteral("select id_naglowka, id_typu_deklaracji, id_urzedu from kp_urzad_deklaracji"));
    }
};

TEST_F(DeclarationConfiguration, WithoutItsRightTheCommandIsRefused)
{
    ClerkWithout clerk(Db(), {QStringLiteral("KP.Konf.KonfDekl")});
    Ui->ExpectMessage(QStringLiteral("Brak uprawnień do wykonania operacji"));
    RunCommand(QStringLiteral("mKonfiguracjeDeklaracji"));
}

TEST_F(DeclarationConfiguration, TheCompanysSignerIsWrittenAsTypedReadBackAndOnlyDeletedWhenTheUserSigns)
{
    // Handled or not, the types whose forms ask for their signer never show.
    Db().Exec(QStringLiteral("update KP_TYP_DEKLARACJI set obslugiwana = 1 where typ in (8, 16, 39)"));
    const QString position = QStringLiteral("Specjalista ds. podatków i ZUS"); // 30 characters
    ASSERT_EQ(position.size(), 30);
    Open([&](TFKonfiguracjaDeklaracji& window) {
        EXPECT_EQ(Names(window.Autorzy()), QStringLiteral("IFT-1,IFT-1R,PIT-11,PIT-4R,PIT-8AR,SUM-RC,SUM-RC (metoda "
                                                          "kasowa),SUM-XR,SUM-XR (metoda kasowa),VAT-26,VAT-7,VAT-7 "
                                                          "JPK,VAT-UE,VAT-UEK,ZPIT-4,ZPIT-8A"));
        TFrAutorDeklaracji* vat7 = FrameOf(window.Autorzy(), QStringLiteral("VAT-7"));
        ASSERT_NE(vat7, nullptr);
        EXPECT_TRUE(vat7->CZalogowany->isChecked());
        for (QLineEdit* e : {vat7->ENazwisko, vat7->EImie, vat7->ETelefon, vat7->EStanowisko}) {
            EXPECT_TRUE(e->text().isEmpty());
            EXPECT_FALSE(e->isEnabled());
        }
        vat7->CZalogowany->click();
        EXPECT_TRUE(vat7->ENazwisko->isEnabled());
        vat7->ENazwisko->setText(QStringLiteral("O'Brien"));
        vat7->EImie->setText(QStringLiteral("Anna"));
        vat7->ETelefon->setText(QStringLiteral("+48 600 100 200"));
        vat7->EStanowisko->setText(position + QStringLiteral("xyz"));
        EXPECT_EQ(vat7->EStanowisko->text(), position);
        Ui->QueueAnswer(QStringLiteral("Przypisano firmie"), IDOK);
        vat7->BPrzypisz->click();
    });
    EXPECT_EQ(Authors(3), QStringLiteral("%1|O'Brien|Anna|+48 600 100 200|%2").arg(Current.Company).arg(position));

    Open([&](TFKonfiguracjaDeklaracji& window) {
        TFrAutorDeklaracji* vat7 = FrameOf(window.Autorzy(), QStringLiteral("VAT-7"));
        ASSERT_NE(vat7, nullptr);
        EXPECT_FALSE(vat7->CZalogowany->isChecked());
        EXPECT_EQ(vat7->ENazwisko->text(), QStringLiteral("O'Brien"));
        EXPECT_EQ(vat7->EStanowisko->text(), position);
        vat7->CZalogowany->click();
        EXPECT_TRUE(vat7->ENazwisko->text().isEmpty());
        Ui->QueueAnswer(QStringLiteral("Przypisano firmie"), IDOK);
        vat7->BPrzypisz->click();
    });
    EXPECT_EQ(Authors(3), QString());
}

TEST_F(DeclarationConfiguration, ForAllCompaniesTheSignerGoesToEveryCompanyOfTheProgramAfterTheQuestion)
{
    const int second = MakeCompany(QStringLiteral("Druga")).Company;
    AddCompanyRow(9100, QStringLiteral("Cudza"));
    Db().Exec(QStringLiteral("update FIRMA set DORMO = 0 where ID_FIRMY = 9100"));
    Db().Exec(QStringLiteral("insert into kp_autor_deklaracji (id_naglowka, id_typu_deklaracji, Nazwisko) values "
                             "(9100, 4, 'Dawny')"));
    Open([&](TFKonfiguracjaDeklaracji& window) {
        TFrAutorDeklaracji* zpit4 = FrameOf(window.Autorzy(), QStringLiteral("ZPIT-4"));
        ASSERT_NE(zpit4, nullptr);
        zpit4->CZalogowany->click();
        zpit4->ENazwisko->setText(QStringLiteral("Kowalska"));
        const QString question = QStringLiteral("Czy na pewno chcesz przypisać tę konfigurację do wszystkich firm?");
        Ui->QueueAnswer(question, IDNO);
        zpit4->BPrzypiszWszystkim->click();
        EXPECT_EQ(Authors(4), QStringLiteral("9100|Dawny|||"));
        Ui->QueueAnswer(question, IDYES);
        Ui->QueueAnswer(QStringLiteral("Przypisano do wszystkich firm"), IDOK);
        zpit4->BPrzypiszWszystkim->click();
    });
    EXPECT_EQ(Authors(4), QStringLiteral("%1|Kowalska|||\n%2|Kowalska|||")
                              .arg(std::min(Current.Company, second))
                              .arg(std::max(Current.Company, second)));
}

TEST_F(DeclarationConfiguration, TheOfficeOfAMainTypeIsChosenFromTheTaxOfficesAndAFailedWriteKeepsTheOldOne)
{
    const auto choose = [this](TFrUrzadDeklaracji* frame, int office) {
        Ui->QueueForm<TFUrzad_SkarbowyB>([office](TFUrzad_SkarbowyB& list) {
            EXPECT_EQ(list.windowTitle(), QStringLiteral("Wybierz Urząd Skarbowy"));
            if (office == 0) {
                list.reject();
                return;
            }
            ASSERT_TRUE(list.DBGrid->LocateKey(office));
            list.BSelect->click();
        });
        frame->BUrzad->click();
    };
    Db().Exec(QStringLiteral("insert into URZEDY (ID_URZEDU, NAZWA, TYP_URZEDU) values (777, 'Urząd Skarbowy "
                             "Testowy', 'US')"));
    Open([&](TFKonfiguracjaDeklaracji& window) {
        EXPECT_EQ(Names(window.Urzedy()),
                  QStringLiteral("PIT-4R,PIT-8AR,VAT-26,VAT-7,VAT-UE,ZPIT-4,ZPIT-8A"));
        TFrUrzadDeklaracji* vat7 = FrameOf(window.Urzedy(), QStringLiteral("VAT-7"));
        ASSERT_NE(vat7, nullptr);
        EXPECT_TRUE(vat7->CDomyslny->isChecked());
        EXPECT_FALSE(vat7->BUrzad->isEnabled());
        vat7->CDomyslny->click();
        Ui->QueueAnswer(QStringLiteral("Proszę wybrać urząd skarbowy!"), IDOK);
        vat7->BPrzypisz->click();
        EXPECT_EQ(Offices(), QString());

        choose(vat7, 10202);
        EXPECT_EQ(vat7->ENazwa->text(), QStringLiteral("Urząd Skarbowy w Bolesławcu"));
        // Cancelling the list keeps the office chosen.
        choose(vat7, 0);
        EXPECT_EQ(vat7->ENazwa->text(), QStringLiteral("Urząd Skarbowy w Bolesławcu"));
        Ui->QueueAnswer(QStringLiteral("Przypisano firmie"), IDOK);
        vat7->BPrzypisz->click();
        EXPECT_EQ(Offices(), QStringLiteral("%1|3|10202").arg(Current.Company));

        // The office chosen next is removed from the list meanwhile: the write fails, says so,
        // and the type keeps its office.
        choose(vat7, 777);
        Db().Exec(QStringLiteral("delete from URZEDY where ID_URZEDU = 777"));
        Ui->ExpectMessage(QStringLiteral("Nie zapisano konfiguracji deklaracji"));
        vat7->BPrzypisz->click();
        EXPECT_EQ(Offices(), QStringLiteral("%1|3|10202").arg(Current.Company));
    });
    // The message names the cause: the office the row would point at is not there.
    const QStringList messages = TestMessages();
    ASSERT_FALSE(messages.isEmpty());
    EXPECT_TRUE(messages.last().contains(QStringLiteral("FOREIGN KEY"), Qt::CaseInsensitive) ||
                messages.last().contains(QStringLiteral("FK_kp_urzad_deklaracji_urzad")))
        << messages.last().toStdString();

    // Reopened, the office shows; back to the address's office only deletes.
    Open([&](TFKonfiguracjaDeklaracji& window) {
        TFrUrzadDeklaracji* vat7 = FrameOf(window.Urzedy(), QStringLiteral("VAT-7"));
        ASSERT_NE(vat7, nullptr);
        EXPECT_FALSE(vat7->CDomyslny->isChecked());
        EXPECT_EQ(vat7->ENazwa->text(), QStringLiteral("Urząd Skarbowy w Bolesławcu"));
        vat7->CDomyslny->click();
        EXPECT_TRUE(vat7->ENazwa->text().isEmpty());
        Ui->QueueAnswer(QStringLiteral("Przypisano firmie"), IDOK);
        vat7->BPrzypisz->click();
    });
    EXPECT_EQ(Offices(), QString());
}

TEST_F(DeclarationConfiguration, APartnersConfigurationHoldsThePartnersTypesAndSaysSo)
{
    GivePartnerRow(9001, QStringLiteral("Nowak"));
    GivePartnerRow(9002, QStringLiteral("Zając"));
    EnterPartner(9001);
    Open([&](TFKonfiguracjaDeklaracji& window) {
        EXPECT_EQ(Names(window.Autorzy()),
                  QStringLiteral("PIT-28,PIT-36,PIT-36L,PIT-RC,PIT-RCN,ZPIT-5,ZPIT-5L"));
        EXPECT_EQ(Names(window.Urzedy()), QStringLiteral("PIT-28,PIT-36,PIT-36L,ZPIT-5,ZPIT-5L"));
        TFrAutorDeklaracji* pit36 = FrameOf(window.Autorzy(), QStringLiteral("PIT-36"));
        ASSERT_NE(pit36, nullptr);
        EXPECT_EQ(pit36->BPrzypisz->text(), QStringLiteral("Przypisz tej firmie"));
        EXPECT_EQ(window.Urzedy().front()->BPrzypisz->text(), QStringLiteral("Przypisz firmie"));
        pit36->CZalogowany->click();
        pit36->ENazwisko->setText(QStringLiteral("Nowak"));
        Ui->QueueAnswer(QStringLiteral("Przypisano udziałowcowi"), IDOK);
        pit36->BPrzypisz->click();
        Ui->QueueAnswer(QStringLiteral("Czy na pewno chcesz przypisać tę konfigurację do wszystkich firm?"), IDYES);
        Ui->QueueAnswer(QStringLiteral("Przypisano do wszystkich udziałowców"), IDOK);
        pit36->BPrzypiszWszystkim->click();
    });
    const QString partners = DeclarationRows(Db(), QStringLiteral("select ID from KP_UDZIALOWIEC order by ID"));
    EXPECT_EQ(DeclarationRows(Db(), QStringLiteral("select id_naglowka from kp_autor_deklaracji where id_typu_deklaracji = 23 "
                                        "order by id_naglowka")),
              partners);
    EXPECT_TRUE(partners.contains(QStringLiteral("9002")));
}

// ---- the documents of an office --------------------------------------------------------------

TEST_F(Declarations, TheOfficesListPrintsTheDocumentsOfTheChosenTypesAndMonthGoingToTheOffice)
{
    RegisterPrintDialog();
    Month(2024, 4);
    Template(1000, 3, QStringLiteral("VAT-7"));
    Template(1001, 3, QStringLiteral("VAT-7K"));
    Template(1002, 10, QStringLiteral("VAT-UE"));
    Template(1003, 4, QStringLiteral("PIT-4"));
    Template(1004, 21, QStringLiteral("PIT-4"));
    const int office = 10202;
    Db().Exec(QStringLiteral("update URZEDY set KOD_POCZTOWY = '59-700', MIEJSCOWOSC = 'Bolesławiec', ULICA_LOKAL = "
                             "'ul. Teatralna 1' where ID_URZEDU = :u"),
              {{QStringLiteral("u"), office}});
    // VAT-7 goes to the office configured for it; VAT-UE to the office of the company's seat.
    Db().Exec(QStringLiteral("insert into kp_urzad_deklaracji (id_naglowka, id_typu_deklaracji, id_urzedu) values "
                             "(:f, 3, :u)"),
              {{QStringLiteral("f"), Current.Company}, {QStringLiteral("u"), office}});
    Db().Exec(QStringLiteral("update ADRESY_FIRMY set ID_URZEDU_SKARBOWEGO = :u where ID_FIRMY = :f and "
                             "TYP_ADRESU = 'S'"),
              {{QStringLiteral("f"), Current.Company}, {QStringLiteral("u"), office}});
    Declaration(1000, Current.Company, QStringLiteral("2024-04-01"), QStringLiteral("Alfa VAT"));
    Declaration(1002, Current.Company, QStringLiteral("2024-04-01"), QStringLiteral("Beta VAT-UE"));
    Declaration(1003, Current.Company, QStringLiteral("2024-04-01"), QStringLiteral("Gamma PIT"));
    Declaration(1000, Current.Company, QStringLiteral("2024-03-01"), QStringLiteral("Marcowa"));
    Db().Exec(QStringLiteral("insert into kp_urzad_deklaracji (id_naglowka, id_typu_deklaracji, id_urzedu) values "
                             "(:f, 4, 10203)"),
              {{QStringLiteral("f"), Current.Company}});

    RunCommand(QStringLiteral("mUrzedy"));
    auto* offices = OpenedList<TFUrzad_SkarbowyB>(TFUrzad_SkarbowyB::OfficesKind);
    ASSERT_NE(offices, nullptr);
    ASSERT_TRUE(offices->DBGrid->LocateKey(office));
    const QString pdf = TempPath() + QStringLiteral("/dokumenty");
    QString list;
    Ui->QueueForm<TFListaTypowDeklaracji>([&](TFListaTypowDeklaracji& dialog) {
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Wybór typów deklaracji"));
        EXPECT_EQ(dialog.IdUrzedu, office);
        EXPECT_EQ(dialog.OpisUrzedu, QStringLiteral("Urząd Skarbowy w Bolesławcu, 59-700 Bolesławiec ul. Teatralna 1"));
        EXPECT_EQ(dialog.LName->text(), dialog.OpisUrzedu);
        // The company's accounting month.
        EXPECT_EQ(dialog.dtMiesiacDokumentow->date(), QDate(2024, 4, 1));
        QStringList rows;
        for (int i = 0; i < dialog.ftListaDeklaracji->topLevelItemCount(); ++i) {
            const QTreeWidgetItem* item = dialog.ftListaDeklaracji->topLevelItem(i);
            EXPECT_EQ(item->checkState(0), Qt::Checked);
            rows << item->text(0) + u'=' + item->data(0, Qt::UserRole).toString();
        }
        EXPECT_EQ(rows.join(u','), QStringLiteral("PIT-4=4,PIT-4=21,VAT-7, VAT-7K=3,VAT-7, VAT-7K=3,VAT-UE=10"));
        // Space unticks the current row (the first PIT-4).
        dialog.ftListaDeklaracji->setCurrentItem(dialog.ftListaDeklaracji->topLevelItem(0));
        QKeyEvent space(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
        QCoreApplication::sendEvent(dialog.ftListaDeklaracji, &space);
        EXPECT_EQ(dialog.ftListaDeklaracji->topLevelItem(0)->checkState(0), Qt::Unchecked);
        Ui->QueueForm<TFDrukowanie>([](TFDrukowanie& d) {
            d.CPDF->setChecked(true);
            d.BDoPliku->click();
        });
        Ui->QueueFile(pdf);
        dialog.BOK->click();
        list = dialog.ListaTypow;
    });
    offices->BDrukuj->click();
    EXPECT_EQ(list, QStringLiteral("(0,21,3,3,10)"));
    const PdfText text = PdfText::Read(pdf + QStringLiteral(".pdf"));
    ASSERT_FALSE(text.Pages.isEmpty()) << text.Error.toStdString();
    const QString all = text.All();
    EXPECT_TRUE(all.contains(QStringLiteral("Dokumenty dla urzędu skarbowego za 04.2024"))) << all.toStdString();
    EXPECT_TRUE(all.contains(QStringLiteral("Alfa VAT"))) << all.toStdString();
    EXPECT_TRUE(all.contains(QStringLiteral("Beta VAT-UE"))) << all.toStdString();
    EXPECT_FALSE(all.contains(QStringLiteral("Gamma"))) << all.toStdString();
    EXPECT_FALSE(all.contains(QStringLiteral("Marcowa"))) << all.toStdString();

    // Nothing ticked: the list is "(0)" and nothing is printed for it.
    Ui->QueueForm<TFListaTypowDeklaracji>([&](TFListaTypowDeklaracji& dialog) {
        for (int i = 0; i < dialog.ftListaDeklaracji->topLevelItemCount(); ++i)
            dialog.ftListaDeklaracji->topLevelItem(i)->setCheckState(0, Qt::Unchecked);
        Ui->QueueForm<TFDrukowanie>([](TFDrukowanie& d) {
            d.CPDF->setChecked(true);
            d.BDoPliku->click();
        });
        Ui->QueueFile(pdf + QStringLiteral("2"));
        dialog.BOK->click();
        list = dialog.ListaTypow;
    });
    offices->BDrukuj->click();
    EXPECT_EQ(list, QStringLiteral("(0)"));
    const QString none = PdfText::Read(pdf + QStringLiteral("2.pdf")).All();
    EXPECT_FALSE(none.contains(QStringLiteral("Alfa VAT"))) << none.toStdString();
}

// Without a company or partner the documents are those of the calendar month; Enter prints them.
TEST_F(Declarations, OutsideAContextTheDocumentsAreOfTheCalendarMonthAndEnterPrintsThem)
{
    LeaveContext();
    RegisterPrintDialog();
    TFListaTypowDeklaracji dialog(Window.get());
    const QDate today = QDate::currentDate();
    EXPECT_EQ(dialog.dtMiesiacDokumentow->date(), QDate(today.year(), today.month(), 1));
    Ui->QueueForm<TFDrukowanie>([](TFDrukowanie& d) { d.BAnuluj->click(); });
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QCoreApplication::sendEvent(&dialog, &enter);
    EXPECT_EQ(dialog.ListaTypow, QStringLiteral("(0)"));
}

TEST_F(Declarations, TheDocumentsOfAnOfficeNeedTheirRight)
{
    ClerkWithout clerk(Db(), {QStringLiteral("KP.KartotOg.US.DrDokUS")});
    RunCommand(QStringLiteral("mUrzedy"));
    auto* offices = OpenedList<TFUrzad_SkarbowyB>(TFUrzad_SkarbowyB::OfficesKind);
    ASSERT_NE(offices, nullptr);
    Ui->ExpectMessage(QStringLiteral("Druk dokumentów dla urzędu skarbowego"));
    offices->BDrukuj->click();
}

} // namespace

// Signing e-declarations as a user does it from the "E-deklaracje" list: the signature kind of
// the marked rows, the batch with the tree of declarations that cannot be signed, the qualified
// signature with a certificate of a PKCS#12 file, the authorisation data of a partner's
// declaration, and the store of the signed XML with its state.
#include <QAction>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include "dormo/core/Configuration.h"
#include "dormo/core/Data.h"
#include "dormo/core/Globals.h"
#include "dormo/declarations/EDeklaracjaB.h"
#include "dormo/edocuments/EDokumentyTools.h"
#include "dormo/efiling/DeklaracjeTreeInfo.h"
#include "dormo/efiling/PodpisDeklaracji.h"
#include "dormo/efiling/SoftToken.h"
#include "dormo/efiling/TestPki.h"
#include "dormo/efiling/WyborCertyfikatu.h"
#include "dormo/efiling/XadesSigner.h"
#include "dormo/mainwindow/Main.h"
#include "platform/base/Context.h"
#include "platform/db/ADOConnection.h"
#include "platform/grid/WFDBGrid.h"
#include "support/OpenedList.h"
#include "support/SignedInCompany.h"

namespace {

const QByteArray kHaslo = "haslo-do-testow";
const QString kXml = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Deklaracja "
                                    "xmlns=\"http://crd.gov.pl/wzor/2023/12/13/13064/\"><Naglowek><Rok>2025</Rok>"
                                    "</Naglowek><Pozycje><P_1>1</P_1></Pozycje></Deklaracja>");
constexpr int kFirmowy = 2000;
constexpr int kPapierowy = 2001;
constexpr int kUdzialowca = 2002;
constexpr int kPartner = 7700;

struct Row
{
    int Id = 0;
    int Kod = 901;
    QString Podpis = QStringLiteral("K");
    int Wzorzec = kFirmowy;
    QVariant XML = kXml;
    int Wlasciciel = 0; // the company or partner; 0: the fixture's company or partner
};

class PodpisDeklaracjiTest : public SignedInCompany
{
protected:
    void SetUp() override
    {
        SignedInCompany::SetUp();
        RegisterEDeclarationList();
        RegisterEDeclarationSigning();
        m_uzywaj = ProgramOptions::UzywajEDeklaracji;
        ProgramOptions::UzywajEDeklaracji = 1;
        Window->UpdateMenusForContext();
        Db().Exec(QStringLiteral("insert into KP_WZORZEC_DEKLARACJI (ID, TYP, NAZWA_TYPU, Nazwa, NazwaWzorca, "
                                 "CzyEDeklaracja, UdzialowiecProgramFirma) values (2000, 3, 'VAT-7', 'VAT-7', 'VAT7_E', 1, 1), "
                                 "(2001, 40, 'ZPIT-5', 'ZPIT-5', 'ZPIT5_P', 0, -1), (2002, 36, 'PIT-36', 'PIT-36', "
                                 "'PIT36_E', 1, -1)"));
        AddPartnerRow(kPartner, QStringLiteral("Nowak"));
        Db().Exec(QStringLiteral("update KP_UDZIALOWIEC set IMIE_1 = 'Anna', PESEL = '80010112345', NIP = '5261040828', "
                                 "DATA_URODZENIA = '1980-01-01' where ID = :id"),
                  {{QStringLiteral("id"), kPartner}});
        const TestPki::Algorithm algorithm = TestPki::Algorithm::Ec;
        m_pki = std::make_unique<TestPki>(algorithm);
        m_certyfikat = m_dir.filePath(QStringLiteral("podpis.p12"));
        QFile file(m_certyfikat);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(m_pki->Pkcs12(kHaslo));
    }
    void TearDown() override
    {
        for (QWidget* w : OpenChildWindows())
            delete w;
        EDeklaracjeBatches() = {};
        EDokumentyFiling() = {};
        ProgramOptions::UzywajEDeklaracji = m_uzywaj;
        SignedInCompany::TearDown();
    }

    void Add(const Row& row)
    {
        const bool partnera = row.Wzorzec != kFirmowy;
        Db().Exec(QStringLiteral("insert into KP_DEKLARACJA (ID, ID_WZORCA, ID_UDZIALOWCA, UdzialowiecFirma, MIESIAC_ROK, "
                                 "Nazwa, Podatnik, Wzorzec, Status_KOD, Status, RodzajPodpisu, E_Deklaracja, WLASCIWA, "
                                 "ID_Podpisujacego) values (:id, :w, :wlasciciel, :uf, '2024-03-01', 'Deklaracja', :podatnik, "
                                 ":wzorzec, :kod, '', :podpis, :xml, 1, :podpisujacy)"),
                  {{QStringLiteral("id"), row.Id},
                   {QStringLiteral("w"), row.Wzorzec},
                   {QStringLiteral("wlasciciel"), row.Wlasciciel ? row.Wlasciciel : partnera ? kPartner : Current.Company},
                   {QStringLiteral("uf"), partnera ? -1 : 1},
                   {QStringLiteral("podatnik"), partnera ? QStringLiteral("Nowak Anna") : QStringLiteral("Pierwsza")},
                   {QStringLiteral("wzorzec"), partnera ? QStringLiteral("PIT-36") : QStringLiteral("VAT-7")},
                   {QStringLiteral("kod"), row.Kod},
                   {QStringLiteral("podpis"), row.Podpis},
                   {QStringLiteral("xml"), row.XML},
                   {QStringLiteral("podpisujacy"), TAktualnyUzytkownik::ID}});
    }
    TFEDeklaracjaB* Open(const QStringList& marked)
    {
        RunCommand(QStringLiteral("mEdeklaracje"));
        auto* list = OpenedList<TFEDeklaracjaB>(TFEDeklaracjaB::Kind);
        EXPECT_NE(list, nullptr);
        if (!list) return nullptr;
        if (list->BRokFiltruj->isChecked()) list->BRokFiltruj->click();
        list->DBGrid->SetMarkedKeys(marked);
        return list;
    }
    // The user picks the PKCS#12 file and types its password.
    void ChooseCertificate()
    {
        Ui->QueueForm<TFWyborCertyfikatu>([this](TFWyborCertyfikatu& form) {
            form.rbPlik->setChecked(true);
            form.ePlik->setText(m_certyfikat);
            form.eHaslo->setText(QString::fromUtf8(kHaslo));
            form.BOK->click();
        });
    }
    int Kod(int id)
    {
        return Db().Scalar(QStringLiteral("select Status_KOD from KP_DEKLARACJA where ID = :id"), {{QStringLiteral("id"), id}})
            .toInt();
    }
    QByteArray Podpisana(int id)
    {
        return Db().Scalar(QStringLiteral("select E_DEKLARACJA_SGN from KP_DEKLARACJA where ID = :id"),
                           {{QStringLiteral("id"), id}})
            .toString()
            .toUtf8();
    }
    QStringList TymczasowePliki() const
    {
        return QDir(Ctx->Folders().GetTymczasowyUzytkownika()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    }

    std::unique_ptr<TestPki> m_pki;
    QTemporaryDir m_dir;
    QString m_certyfikat;

private:
    int m_uzywaj = 0;
};

TEST_F(PodpisDeklaracjiTest, TwoMarkedDeclarationsAreSignedWithTheChosenCertificateAndKeptSignedWithNoFileLeft)
{
    Add({.Id = 31});
    Add({.Id = 32});
    const QStringList przed = TymczasowePliki();
    TFEDeklaracjaB* list = Open({QStringLiteral("31"), QStringLiteral("32")});
    ASSERT_NE(list, nullptr);
    ChooseCertificate();
    list->BPodpiszDeklaracje->click();

    for (int id : {31, 32}) {
        EXPECT_EQ(Kod(id), 903);
        EXPECT_EQ(Db().Scalar(QStringLiteral("select Status || '/' || cast(ID_Wysylajacego as varchar(12)) from "
                                             "KP_DEKLARACJA where ID = :id"),
                              {{QStringLiteral("id"), id}})
                      .toString(),
                  QStringLiteral("Podpisana, gotowa do wysłania/%1").arg(TAktualnyUzytkownik::ID));
        const QByteArray podpisana = Podpisana(id);
        QString reason;
        EXPECT_TRUE(dormo::efiling::VerifyXades(podpisana, m_pki->CaPem(), &reason)) << reason.toStdString();
        QByteArray zmieniona = podpisana;
        zmieniona.replace("<P_1>1</P_1>", "<P_1>2</P_1>");
        ASSERT_NE(zmieniona, podpisana);
        EXPECT_FALSE(dormo::efiling::VerifyXades(zmieniona, m_pki->CaPem()));
    }
    // The list shows the new state, the run left no file, the password is nowhere.
    EXPECT_EQ(list->DBGrid->Model()->rowCount(), 2);
    EXPECT_EQ(TymczasowePliki(), przed);
    EXPECT_EQ(Db().Scalar(QStringLiteral("select count(*) from KP_USTAWIENIA_SYSTEMOWE where Wartosc like :h"),
                          {{QStringLiteral("h"), QStringLiteral("%") + QString::fromUtf8(kHaslo) + u'%'}})
                  .toInt(),
              0);
    EXPECT_EQ(Db().Scalar(QStringLiteral("select Wartosc from KP_USTAWIENIA_SYSTEMOWE where NazwaOpcji = "
                                         "'PlikCertyfikatuPKCS12'"))
                  .toString(),
              m_certyfikat);
}

TEST_F(PodpisDeklaracjiTest, ADeclarationIsSignedWithTheKeyOfACardWhoseLibraryIsKeptButNeverItsPin)
{
    if (!QFile::exists(QString::fromLatin1(SoftToken::Module))) GTEST_SKIP() << "SoftHSM2 is not installed";
    const TestPki pki(TestPki::Algorithm::Rsa, QStringLiteral("Anna Kartowa"));
    SoftToken token;
    ASSERT_NO_FATAL_FAILURE(token.Make(pki));
    Add({.Id = 34});
    TFEDeklaracjaB* list = Open({QStringLiteral("34")});
    ASSERT_NE(list, nullptr);
    Ui->QueueForm<TFWyborCertyfikatu>([](TFWyborCertyfikatu& form) {
        form.rbKarta->setChecked(true);
        form.eModul->setText(QString::fromLatin1(SoftToken::Module));
        form.ePIN->setText(QStringLiteral("1234"));
        form.BOK->click();
    });
    list->BPodpiszDeklaracje->click();
    EXPECT_EQ(Kod(34), 903);
    QString reason;
    EXPECT_TRUE(dormo::efiling::VerifyXades(Podpisana(34), pki.CaPem(), &reason)) << reason.toStdString();

    // The next run offers the card's library and asks for the PIN again.
    Add({.Id = 35});
    list->DBGrid->SetMarkedKeys({QStringLiteral("35")});
    QString modul;
    QString pin;
    bool karta = false;
    Ui->QueueForm<TFWyborCertyfikatu>([&](TFWyborCertyfikatu& form) {
        modul = form.eModul->text();
        pin = form.ePIN->text();
        karta = form.rbKarta->isChecked();
        form.BAnuluj->click();
    });
    list->BPodpiszDeklaracje->click();
    EXPECT_EQ(modul, QString::fromLatin1(SoftToken::Module));
    EXPECT_TRUE(karta);
    EXPECT_EQ(pin, QString());
    EXPECT_EQ(Kod(35), 901);
    EXPECT_EQ(Db().Scalar(QStringLiteral("select count(*) from KP_USTAWIENIA_SYSTEMOWE where Wartosc = '1234'")).toInt(), 0);
}

TEST_F(PodpisDeklaracjiTest, AWrongPasswordKeepsTheChoiceOpenAndCancellingItSignsNothing)
{
    Add({.Id = 33});
    const QStringList przed = TymczasowePliki();
    TFEDeklaracjaB* list = Open({QStringLiteral("33")});
    ASSERT_NE(list, nullptr);
    QString pozostalo;
    Ui->QueueForm<TFWyborCertyfikatu>([this](TFWyborCertyfikatu& form) {
        form.ePlik->setText(m_certyfikat);
        form.eHaslo->setText(QStringLiteral("zle"));
        form.BOK->click();
    });
    Ui->ExpectMessage(QStringLiteral("Niepoprawne hasło pliku PKCS#12"));
    Ui->QueueForm<TFWyborCertyfikatu>([&pozostalo](TFWyborCertyfikatu& form) {
        // The refused password is not kept in the field.
        pozostalo = form.eHaslo->text();
        form.BAnuluj->click();
    });
    list->BPodpiszDeklaracje->click();
    EXPECT_EQ(pozostalo, QString());
    EXPECT_EQ(Kod(33), 901);
    EXPECT_TRUE(Podpisana(33).isEmpty());
    // The declaration's file written for the signer went with the run.
    EXPECT_EQ(TymczasowePliki(), przed);
}

TEST_F(PodpisDeklaracjiTest, AuthorisationDataCarryTheIncomeOfTheYearBeforeLastOrTellWhyTheyCannot)
{
    const int rok = QDate::currentDate().year() - 2;
    struct Case
    {
        const char* Name;
        int Wzorzec;
        QVariant Przychod; // invalid: no row of the year; null: a row without an amount
        const char* Kwota;  // the amount of the data, or none when the declaration is refused
        QString Blad;
        int Wlasciciel = 0;
    };
    // A company with no partner's shares has no natural person behind it.
    constexpr int kSpolka = 7800;
    AddCompanyRow(kSpolka, QStringLiteral("Spółka"));
    const Case cases[] = {
        {"income", kUdzialowca, 48000.0, "48000.00", {}},
        {"zero", kUdzialowca, 0.0, "0.00", {}},
        {"no amount", kUdzialowca, QVariant(QMetaType::fromType<double>()), "0.00", {}},
        {"no row", kUdzialowca, QVariant(), nullptr,
         QStringLiteral("Brak danych o przychodzie za rok %1 dla udziałowca Nowak Anna").arg(rok)},
        // A sole trader's company: its owner's revenue, here of another partner and year.
        {"company's person", kFirmowy, 1000.0, nullptr,
         QStringLiteral("Brak danych o przychodzie za rok %1 dla udziałowca Pierwszaowski Jan").arg(rok)},
        {"company", kFirmowy, 1000.0, nullptr,
         QStringLiteral("Firma nie jest osobą fizyczną i podpisywanie deklaracji przychodem jest niedozwolone"), kSpolka},
    };
    int id = 40;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        ++id;
        Db().Exec(QStringLiteral("delete from KP_D_PrzychodyZaPoprzednieLata"));
        if (c.Przychod.isValid())
            Db().Exec(QStringLiteral("insert into KP_D_PrzychodyZaPoprzednieLata (ID, ID_Udzialowca, Rok, Kwota) values "
                                     "(:id, :u, :rok, :kwota), (:id2, :u, :rok2, 99)"),
                      {{QStringLiteral("id"), id}, {QStringLiteral("id2"), id + 100}, {QStringLiteral("u"), kPartner},
                       {QStringLiteral("rok"), rok}, {QStringLiteral("rok2"), rok + 1}, {QStringLiteral("kwota"), c.Przychod}});
        Add({.Id = id, .Podpis = QStringLiteral("P"), .Wzorzec = c.Wzorzec, .Wlasciciel = c.Wlasciciel});
        TFEDeklaracjaB* list = Open({QString::number(id)});
        ASSERT_NE(list, nullptr);
        if (!c.Kwota)
            Ui->ExpectMessage(QStringLiteral("Podczas próby uwierzytelniania deklaracji przychodem wystąpiły błędy:\n") + c.Blad);
        list->BPodpiszDeklaracje->click();
        if (!c.Kwota) {
            EXPECT_EQ(Kod(id), 901);
            EXPECT_TRUE(Podpisana(id).isEmpty());
            continue;
        }
        EXPECT_EQ(Kod(id), 903);
        const QString podpisana = QString::fromUtf8(Podpisana(id));
        EXPECT_TRUE(podpisana.startsWith(kXml.left(kXml.indexOf(QStringLiteral("</Deklaracja>")))));
        EXPECT_TRUE(podpisana.endsWith(
            QStringLiteral("<podp:DaneAutoryzujace xmlns:podp=\"http://e-deklaracje.mf.gov.pl/Repozytorium/Definicje/Podpis/\">"
                           "<podp:PESEL>80010112345</podp:PESEL><podp:ImiePierwsze>Anna</podp:ImiePierwsze>"
                           "<podp:Nazwisko>Nowak</podp:Nazwisko><podp:DataUrodzenia>1980-01-01</podp:DataUrodzenia>"
                           "<podp:Kwota>%1</podp:Kwota></podp:DaneAutoryzujace></Deklaracja>")
                .arg(QString::fromLatin1(c.Kwota))))
            << podpisana.toStdString();
    }
}

TEST_F(PodpisDeklaracjiTest, TheTreeShowsWhatCannotBeSignedExplainsItsGroupsAndAnulujSignsNothing)
{
    Add({.Id = 51});
    Add({.Id = 52, .Kod = 900});
    Add({.Id = 53, .Wzorzec = kPapierowy});
    TFEDeklaracjaB* list = Open({QStringLiteral("51"), QStringLiteral("52"), QStringLiteral("53")});
    ASSERT_NE(list, nullptr);

    QStringList grupy;
    QString komunikat;
    QStringList kolumny;
    Ui->QueueForm<TFDeklaracjeTreeInfo>([&](TFDeklaracjeTreeInfo& form) {
        komunikat = form.lbKomunikat->text();
        for (int i = 0; i < form.Drzewo->topLevelItemCount(); ++i) {
            QTreeWidgetItem* grupa = form.Drzewo->topLevelItem(i);
            QStringList dzieci;
            for (int j = 0; j < grupa->childCount(); ++j)
                dzieci << grupa->child(j)->text(0);
            grupy << grupa->text(0) + u':' + dzieci.join(u',');
        }
        for (int c = 0; c < form.Drzewo->columnCount(); ++c)
            kolumny << form.Drzewo->headerItem()->text(c);
        // "Info" of group 08 explains it; another cell of the group says nothing.
        QTreeWidgetItem* osma = form.Drzewo->findItems(QStringLiteral("08"), Qt::MatchExactly, 0).value(0);
        ASSERT_NE(osma, nullptr);
        Q_EMIT form.Drzewo->itemClicked(osma, int(kolumny.indexOf(QStringLiteral("Info"))));
        Q_EMIT form.Drzewo->itemClicked(osma, int(kolumny.indexOf(QStringLiteral("Grupa / Podatnik"))));
        form.BAnuluj->click();
    });
    list->BPodpiszDeklaracje->click();
    EXPECT_EQ(grupy, (QStringList{QStringLiteral("01:00000051"), QStringLiteral("02:00000053"),
                                  QStringLiteral("08:00000052")}));
    EXPECT_FALSE(komunikat.isEmpty());
    for (const QString& ukryta : TFDeklaracjeTreeInfo::UkryteKolumny())
        EXPECT_FALSE(kolumny.contains(ukryta, Qt::CaseInsensitive)) << ukryta.toStdString();
    EXPECT_EQ(TestMessages(), QStringList{TFDeklaracjeTreeInfo::Wyjasnienie(0, QStringLiteral("08"))});
    EXPECT_TRUE(TestMessages().value(0).startsWith(
        QStringLiteral("Wyszczególnione deklaracje nie mogą być podpisane, gdyż nie mają statusu 'Gotowe do podpisania'.")));
    for (int id : {51, 52})
        EXPECT_NE(Kod(id), 903);

    // "OK" signs the declarations of group 01 only.
    Ui->QueueForm<TFDeklaracjeTreeInfo>([](TFDeklaracjeTreeInfo& form) { form.BOK->click(); });
    ChooseCertificate();
    list->BPodpiszDeklaracje->click();
    EXPECT_EQ(Kod(51), 903);
    EXPECT_EQ(Kod(52), 900);
    EXPECT_EQ(Kod(53), 901);

    // None left in group 01.
    Ui->QueueForm<TFDeklaracjeTreeInfo>([](TFDeklaracjeTreeInfo& form) { form.BOK->click(); });
    list->BPodpiszDeklaracje->click();
    EXPECT_EQ(TestMessages().last(), QStringLiteral("Brak deklaracji do podpisania"));
}

TEST_F(PodpisDeklaracjiTest, TheInfoOfAGroupExplainsItByTheBatchsModeWithBlanksAroundItsCodeIgnored)
{
    struct Case
    {
        int Tryb;
        QString Kod;
        QString Poczatek; // the explanation's start; empty: nothing is shown
    };
    const Case cases[] = {
        {1, QStringLiteral(" 3 "), QStringLiteral("Deklaracje, dla których nie określono, na który serwer")},
        {2, QStringLiteral("5"), QStringLiteral("Deklaracje, dla których UPO zostało już pobrane.")},
        {0, QStringLiteral("09"), QStringLiteral("Wyszczególnione deklaracje są już podpisane")},
        // A code of another mode, and a declaration's row, have none.
        {2, QStringLiteral("08"), QString()},
        {0, QStringLiteral("00000007"), QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Kod.toStdString());
        dormo::db::RowSet rows;
        rows.columns = {QStringLiteral("ID"), QStringLiteral("ParentID"), QStringLiteral("Grupa / Podatnik"),
                        QStringLiteral("Info"), QStringLiteral("OriginID")};
        rows.AddRow({c.Kod, QStringLiteral("0"), QStringLiteral("Grupa"), QStringLiteral("Info"), 0});
        TFDeklaracjeTreeInfo form;
        form.Tryb = c.Tryb;
        form.UstawDane(rows);
        ASSERT_EQ(form.Drzewo->topLevelItemCount(), 1);
        EXPECT_EQ(form.Drzewo->columnCount(), 3) << "OriginID and ParentID are not shown";
        const qsizetype przed = TestMessages().size();
        Q_EMIT form.Drzewo->itemClicked(form.Drzewo->topLevelItem(0), 2);
        const QStringList shown = TestMessages().mid(przed);
        if (c.Poczatek.isEmpty()) {
            EXPECT_TRUE(shown.isEmpty());
        } else {
            ASSERT_EQ(shown.size(), 1);
            EXPECT_TRUE(shown.first().startsWith(c.Poczatek)) << shown.first().toStdString();
        }
    }
}

TEST_F(PodpisDeklaracjiTest, OneDeclarationTellsWhyItCannotBeSignedAndOneWithoutXmlIsMarkedSo)
{
    Add({.Id = 61, .Kod = 900});
    Add({.Id = 62, .XML = QVariant()});
    Add({.Id = 63, .Podpis = QStringLiteral("-")});
    struct Case
    {
        int Id;
        QString Komunikat;
        int Kod;
    };
    const Case cases[] = {
        {61, QStringLiteral("Deklaracja nie ma statusu 'Gotowe do podpisania'."), 900},
        {63, QStringLiteral("Deklaracja nie ma wskazanego rodzaju podpisu."), 901},
        // No certificate is asked: nothing is left to sign.
        {62, QString(), 902},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Id);
        const qsizetype przed = TestMessages().size();
        PodpiszDeklaracjeJedna(c.Id);
        EXPECT_EQ(TestMessages().mid(przed), c.Komunikat.isEmpty() ? QStringList() : QStringList{c.Komunikat});
        EXPECT_EQ(Kod(c.Id), c.Kod);
    }
    EXPECT_EQ(Db().Scalar(QStringLiteral("select Status from KP_DEKLARACJA where ID = 62")).toString(),
              QStringLiteral("Nie utworzono e-deklaracji"));
}

TEST_F(PodpisDeklaracjiTest, TheSignatureKindChangesOnlyWhereTheDeclarationsTypeAllowsIt)
{
    Add({.Id = 71, .Podpis = QStringLiteral("-"), .Wzorzec = kUdzialowca});
    Add({.Id = 72, .Podpis = QStringLiteral("-"), .Wzorzec = kUdzialowca});
    Add({.Id = 73, .Podpis = QStringLiteral("-")});
    TFEDeklaracjaB* list = Open({});
    ASSERT_NE(list, nullptr);
    const auto kinds = [this] {
        QStringList letters;
        for (int id : {71, 72, 73})
            letters << Db().Scalar(QStringLiteral("select RodzajPodpisu from KP_DEKLARACJA where ID = :id"),
                                   {{QStringLiteral("id"), id}})
                           .toString();
        return letters.join(u',');
    };

    Ui->ExpectMessage(QStringLiteral("Nie zaznaczono żadnej deklaracji"));
    list->mAutoryzacjaPrzychodem->trigger();
    EXPECT_EQ(kinds(), QStringLiteral("-,-,-"));

    struct Case
    {
        QAction* Item;
        QString Message;
        QString Kinds;
    };
    const QString reszta = QStringLiteral("\nPodpis dla pozostałych deklaracji nie może zostać zmieniony,\nponieważ ich typ "
                                          "nie dopuszcza stosowania tego rodzaju podpisu");
    const Case cases[] = {
        {list->mAutoryzacjaPrzychodem, QStringLiteral("Liczba zmienionych typów podpisów : 2") + reszta, QStringLiteral("P,P,-")},
        {list->mPodpisKwalifikowany, QStringLiteral("Liczba zmienionych typów podpisów : 3"), QStringLiteral("K,K,K")},
        {list->mBezPodpisu, QStringLiteral("Liczba zmienionych typów podpisów : 3"), QStringLiteral("-,-,-")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Item->text().toStdString());
        list->DBGrid->SetMarkedKeys({QStringLiteral("71"), QStringLiteral("72"), QStringLiteral("73")});
        c.Item->trigger();
        EXPECT_EQ(TestMessages().last(), c.Message);
        EXPECT_EQ(kinds(), c.Kinds);
    }
}

TEST_F(PodpisDeklaracjiTest, ASignedFileIsStoredOnlyForADeclarationStillReadyAndAFailedStoreIsTold)
{
    Add({.Id = 81});
    Add({.Id = 82, .Kod = 902});
    Add({.Id = 83});
    QTemporaryDir folder;
    for (const char* name : {"00000081.xml", "00000081.xml.signed", "00000082.xml", "00000082.xml.signed", "00000083.xml",
                             "00000083.xml.signed"}) {
        QFile file(folder.filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("<Podpisana id=\"" + QByteArray(name).left(8) + "\"/>");
    }
    // 81 signed, 82 signed but no longer ready (another workstation moved it on), 83 not signed.
    Ui->ExpectMessage(QStringLiteral("Nie zapisano podpisanych deklaracji:\nDeklaracja nr 82: "));
    ZapiszPodpisaneDeklaracje(folder.path(), QStringLiteral("00000081.xml:1?00000082.xml:1?00000083.xml:0"));
    EXPECT_EQ(Kod(81), 903);
    EXPECT_EQ(Podpisana(81), QByteArray("<Podpisana id=\"00000081\"/>"));
    EXPECT_EQ(Kod(82), 902);
    EXPECT_EQ(Kod(83), 901);
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), (QStringList{QStringLiteral("00000083.xml"),
                                                                       QStringLiteral("00000083.xml.signed")}));
}

} // namespace

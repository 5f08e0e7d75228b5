// GDPR as a user meets it: the consents of a contractor, a contact person and an employee
// recorded, changed and withdrawn in their forms, the register of exports written by the rights
// check when a list of persons is printed, and "Velmo RODO" started from the main menu.
#include <memory>

#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>

#include <gtest/gtest.h>

#include "dormo/access/GlobalSpecific.h"
#include "dormo/addresses/Addresses.h"
#include "dormo/bankaccounts/RachunkiBankowe.h"
#include "dormo/companyperiods/CompanyPeriods.h"
#include "dormo/contractors/Kontakt.h"
#include "dormo/contractors/Kontrahent.h"
#include "dormo/contractors/KontrahentB.h"
#include "dormo/core/Browsers.h"
#include "dormo/core/Data.h"
#include "dormo/core/Globals.h"
#include "dormo/framework/Drukowanie.h"
#include "dormo/framework/FrBrowser.h"
#include "dormo/framework/FrPoleWskazania.h"
#include "dormo/framework/WindowSnapshot.h"
#include "dormo/integrations/CompanionLibrary.h"
#include "dormo/integrations/RODOSlowniki.h"
#include "dormo/integrations/RODOZgoda.h"
#include "dormo/integrations/RODOZgody.h"
#include "dormo/integrations/VelmoRODO.h"
#include "dormo/staff/Pracownik.h"
#include "dormo/staff/PracownikB.h"
#include "dormo/staff/Staff.h"
#include "platform/db/ADOConnection.h"
#include "platform/db/ConnectionString.h"
#include "platform/grid/WFADODataSet.h"
#include "platform/grid/WFDBGrid.h"
#include "platform/tools/DataCzas.h"
#include "support/ClerkRights.h"
#include "support/FlexiblePreview.h"
#include "support/GridTexts.h"
#include "support/SignedInCompany.h"

namespace {

const QDate kConsentDay(2025, 3, 1);
const QString kNoConsent = QStringLiteral("Wybierz źródło zgody na przetwarzanie danych.");
const QString kNoSource = QStringLiteral("W przypadku wybrania źródła zgody na przetwarzanie danych \r\nnależy "
                                         "wskazać również źródło pozyskania tej zgody.");

class GdprTest : public SignedInCompany
{
protected:
    void SetUp() override
    {
        RegisterAddresses();
        RegisterBankAccounts();
        RegisterContractors();
        RegisterCompanyPeriods();
        RegisterStaff();
        RegisterPrintDialog();
        SignedInCompany::SetUp();
        Month(2025, 3);
        // Last: the export rights are read at the first check after it, so a test's own rights
        // made before its first check are among them.
        RegisterGdpr();
    }
    void TearDown() override
    {
        for (QWidget* w : OpenChildWindows())
            delete w;
        SignedInCompany::TearDown();
    }

    template <class List> List* Open(const QString& command)
    {
        RunCommand(command);
        for (QWidget* w : OpenChildWindows())
            if (auto* list = qobject_cast<List*>(w)) return list;
        ADD_FAILURE() << "the list of " << command.toStdString() << " did not open";
        return nullptr;
    }

    int Contractor(const QString& name)
    {
        const int id = Db().Scalar(QStringLiteral("select coalesce(max(ID_KONTRAHENTA), 0) + 1 from KONTRAHENT")).toInt();
        Db().Exec(QStringLiteral("insert into KONTRAHENT (ID_KONTRAHENTA, ID_FIRMY, NAZWA, NAZWA_PELNA, SYM_KRAJU, "
                                 "ODBIORCA) values (:id, :firma, :nazwa, :nazwa, 'PL', 1)"),
                  {{QStringLiteral("id"), id}, {QStringLiteral("firma"), Current.Company}, {QStringLiteral("nazwa"), name}});
        return id;
    }

    // The consent form's fields as a user fills them: the consent, the source and the day.
    static void FillConsent(TFRODOZgoda& form, const QString& consent, const QString& source, const QDate& day)
    {
        form.pwRODOZgoda->SetId(consent);
        form.pwZrodloPozyskania->SetId(source);
        form.dtDataZgody->setDate(day);
    }

    // "&Dodaj" of the frame with the consent form filled and saved.
    void AddConsent(TfrRODO_Zgody& frame, const QString& consent, const QString& source, const QDate& day)
    {
        Ui->QueueForm<TFRODOZgoda>([&](TFRODOZgoda& form) {
            EXPECT_EQ(form.windowTitle(), QStringLiteral("Dodawanie nowej zgody"));
            FillConsent(form, consent, source, day);
            form.BOK->click();
        });
        frame.btDodajZgode->click();
    }

    // The contractor's form from the list's "Popraw", handed to the step.
    void EditContractor(TFKontrahentB& list, int id, const std::function<void(TFKontrahent&)>& step)
    {
        ASSERT_TRUE(list.DBGrid->LocateKey(id));
        Ui->QueueForm<TFKontrahent>([&](TFKontrahent& form) {
            form.PageControl->setCurrentWidget(form.TabRODO);
            step(form);
        });
        list.BUpdate->click();
    }

    QVariantList ConsentRow(const QString& columns, const QString& where = QStringLiteral("1 = 1"))
    {
        const auto rows = Db().Query(QStringLiteral("select ") + columns + QStringLiteral(" from RODO_REJESTR_ZGOD where ") +
                                     where + QStringLiteral(" order by ID"));
        QVariantList values;
        if (rows && !rows->AtEnd())
            for (int i = 0; i < rows->ColumnCount(); ++i)
                values << (rows->Value(i).isNull() ? QVariant() : rows->Value(i));
        return values;
    }
    int Consents() { return Db().Scalar(QStringLiteral("select count(*) from RODO_REJESTR_ZGOD")).toInt(); }
    int Exports() { return Db().Scalar(QStringLiteral("select count(*) from RODO_HISTORIA_EKSPORTOW")).toInt(); }
};

TEST_F(GdprTest, ConsentOfANewContractorIsListedAndKeptUnderItsGuid)
{
    auto* list = Open<TFKontrahentB>(QStringLiteral("mKontrahenci"));
    ASSERT_NE(list, nullptr);
    QString guid;
    Ui->QueueForm<TFKontrahent>([&](TFKontrahent& form) {
        form.ENazwaKrotka->setText(QStringLiteral("Nowak"));
        form.ENazwaPelna->setPlainText(QStringLiteral("Jan Nowak"));
        form.COdbiorca->setChecked(true);
        form.PageControl->setCurrentWidget(form.TabRODO);
        TfrRODO_Zgody& frame = *form.frRODO_Zgody;
        EXPECT_TRUE(frame.IsNewGUID());
        EXPECT_EQ(frame.GUID().size(), 36);
        EXPECT_FALSE(frame.dbgZgodyRODO->HasRows());
        EXPECT_FALSE(frame.btPoprawZgode->isEnabled());
        AddConsent(frame, QStringLiteral("1"), QStringLiteral("1"), kConsentDay);
        EXPECT_EQ(GridColumnTexts(frame.dbgZgodyRODO, QStringLiteral("Zgoda")),
                  QStringList{QStringLiteral("Przetwarzanie danych w celu realizacji umowy")});
        EXPECT_EQ(GridColumnTexts(frame.dbgZgodyRODO, QStringLiteral("Data zgody")),
                  QStringList{QStringLiteral("01.03.2025")});
        EXPECT_EQ(GridColumnTexts(frame.dbgZgodyRODO, QStringLiteral("Źródło pozyskania")),
                  QStringList{QStringLiteral("Osobiście")});
        EXPECT_EQ(GridColumnTexts(frame.dbgZgodyRODO, QStringLiteral("Data wycofania")), QStringList{QString()});
        EXPECT_TRUE(frame.btPoprawZgode->isEnabled());
        guid = frame.GUID();
        form.BOK->click();
    });
    list->BInsert->click();
    const int id = list->LastEditResult.toInt();
    ASSERT_GT(id, 0);
    EXPECT_EQ(Db().Scalar(QStringLiteral("select GUID_RODO_KONTRAHENT from KONTRAHENT where ID_KONTRAHENTA = :id"),
                          {{QStringLiteral("id"), id}})
                  .toString(),
              guid);
    EXPECT_EQ(ConsentRow(QStringLiteral("GUID_PODMIOTU, RODZAJ_PODMIOTU, DATA_ZGODY, KTO_UDZIELIL, KTO_WPROWADZIL, "
                                        "DATA_WYCOFANIA, ID_ZRODLA_WYCOFANIA")),
              (QVariantList{guid, 1, TDataCzas::SQLToClarionDate(TDateTime(kConsentDay)), QString(),
                            TAktualnyUzytkownik::ID, QVariant(), QVariant()}));

    // Opened again, the contractor shows its consent.
    EditContractor(*list, id, [&](TFKontrahent& form) {
        EXPECT_FALSE(form.frRODO_Zgody->IsNewGUID());
        EXPECT_EQ(form.frRODO_Zgody->GUID(), guid);
        EXPECT_EQ(GridColumnTexts(form.frRODO_Zgody->dbgZgodyRODO, QStringLiteral("Zgoda")).size(), 1);
        form.reject();
    });
}

TEST_F(GdprTest, CancellingANewContractorLeavesNoConsent)
{
    auto* list = Open<TFKontrahentB>(QStringLiteral("mKontrahenci"));
    ASSERT_NE(list, nullptr);
    Ui->QueueForm<TFKontrahent>([&](TFKontrahent& form) {
        form.ENazwaKrotka->setText(QStringLiteral("Kowalski"));
        form.PageControl->setCurrentWidget(form.TabRODO);
        AddConsent(*form.frRODO_Zgody, QStringLiteral("2"), QStringLiteral("3"), kConsentDay);
        EXPECT_EQ(GridColumnTexts(form.frRODO_Zgody->dbgZgodyRODO, QStringLiteral("Zgoda")).size(), 1);
        Ui->QueueAnswer(QStringLiteral("Czy chcesz zapisać zmiany ?"), IDNO);
        form.reject();
    });
    list->BInsert->click();
    EXPECT_EQ(Consents(), 0);
    EXPECT_EQ(Db().Scalar(QStringLiteral("select count(*) from KONTRAHENT where NAZWA = 'Kowalski'")).toInt(), 0);
}

TEST_F(GdprTest, ConsentFormRefusesWithoutTheConsentOrItsSource)
{
    const struct
    {
        const char* consent;
        const char* source;
        QString message;
    } cases[] = {
        {"-1", "-1", kNoConsent},
        {"-1", "2", kNoConsent},
        {"1", "-1", kNoSource},
    };
    const int id = Contractor(QStringLiteral("Alfa"));
    auto* list = Open<TFKontrahentB>(QStringLiteral("mKontrahenci"));
    ASSERT_NE(list, nullptr);
    for (const auto& c : cases) {
        EditContractor(*list, id, [&](TFKontrahent& form) {
            Ui->QueueForm<TFRODOZgoda>([&](TFRODOZgoda& consent) {
                FillConsent(consent, QString::fromLatin1(c.consent), QString::fromLatin1(c.source), kConsentDay);
                Ui->ExpectMessage(c.message);
                consent.BOK->click();
                EXPECT_TRUE(consent.isVisible()) << c.consent << " " << c.source;
                Ui->QueueAnswer(QStringLiteral("Czy chcesz zapisać zmiany ?"), IDNO);
                consent.reject();
            });
            form.frRODO_Zgody->btDodajZgode->click();
            form.reject();
        });
    }
    EXPECT_EQ(Consents(), 0);
}

TEST_F(GdprTest, WithdrawalIsStoredNeverBeforeTheConsentAndClearedWithItsSource)
{
    const int id = Contractor(QStringLiteral("Beta"));
    auto* list = Open<TFKontrahentB>(QStringLiteral("mKontrahenci"));
    ASSERT_NE(list, nullptr);
    const int withdrawn = TDataCzas::SQLToClarionDate(TDateTime(QDate(2025, 3, 15)));
    EditContractor(*list, id, [&](TFKontrahent& form) {
        TfrRODO_Zgody& frame = *form.frRODO_Zgody;
        AddConsent(frame, QStringLiteral("2"), QStringLiteral("3"), kConsentDay);
        // Changed: withdrawn by telephone on 15 March with its reason.
        Ui->QueueForm<TFRODOZgoda>([&](TFRODOZgoda& consent) {
            EXPECT_EQ(consent.windowTitle(), QStringLiteral("Zmiana danych nt zgody"));
            EXPECT_EQ(consent.pwRODOZgoda->Id(), QStringLiteral("2"));
            EXPECT_TRUE(consent.mTrescZgody->toPlainText().contains(QStringLiteral("informacji handlowych")));
            EXPECT_EQ(consent.dtDataZgody->date(), kConsentDay);
            consent.dtDataWycofania->setDate(QDate(2025, 2, 1));
            EXPECT_EQ(consent.dtDataWycofania->date(), kConsentDay);
            consent.pwZrodloWycofania->SetId(QStringLiteral("2"));
            consent.dtDataWycofania->setDate(QDate(2025, 3, 15));
            consent.mPrzyczynaWycofania->setPlainText(QStringLiteral("Rezygnacja z newslettera"));
            consent.BOK->click();
        });
        frame.btPoprawZgode->click();
        EXPECT_EQ(GridColumnTexts(frame.dbgZgodyRODO, QStringLiteral("Data wycofania")),
                  QStringList{QStringLiteral("15.03.2025")});
        EXPECT_EQ(GridColumnTexts(frame.dbgZgodyRODO, QStringLiteral("Źródło wycofania")),
                  QStringList{QStringLiteral("Telefonicznie")});
        EXPECT_EQ(ConsentRow(QStringLiteral("DATA_WYCOFANIA, ID_ZRODLA_WYCOFANIA, PRZYCZYNA_WYCOFANIA, KTO_ZMIENIL")),
                  (QVariantList{withdrawn, 2, QStringLiteral("Rezygnacja z newslettera"), TAktualnyUzytkownik::ID}));
        // The withdrawal source cleared: the withdrawal goes, its day and reason with it.
        Ui->QueueForm<TFRODOZgoda>([&](TFRODOZgoda& consent) {
            EXPECT_EQ(consent.dtDataWycofania->date(), QDate(2025, 3, 15));
            EXPECT_EQ(consent.pwZrodloWycofania->Id(), QStringLiteral("2"));
            consent.pwZrodloWycofania->ClearId();
            consent.BOK->click();
        });
        frame.btPoprawZgode->click();
        EXPECT_EQ(ConsentRow(QStringLiteral("DATA_WYCOFANIA, ID_ZRODLA_WYCOFANIA, PRZYCZYNA_WYCOFANIA, ID_TRESCI_ZGODY")),
                  (QVariantList{QVariant(), QVariant(), QVariant(), 2}));
        form.BOK->click();
    });
    EXPECT_EQ(Consents(), 1);
}

TEST_F(GdprTest, DeletingAConsentAsksFirstAndTakesItOffTheList)
{
    const int id = Contractor(QStringLiteral("Zeta"));
    auto* list = Open<TFKontrahentB>(QStringLiteral("mKontrahenci"));
    ASSERT_NE(list, nullptr);
    EditContractor(*list, id, [&](TFKontrahent& form) {
        TfrRODO_Zgody& frame = *form.frRODO_Zgody;
        AddConsent(frame, QStringLiteral("1"), QStringLiteral("1"), kConsentDay);
        Ui->QueueAnswer(QStringLiteral("Czy potwierdzasz usunięcie"), IDNO);
        frame.btUsunZgode->click();
        EXPECT_TRUE(frame.dbgZgodyRODO->HasRows());
        Ui->QueueAnswer(QStringLiteral("Czy potwierdzasz usunięcie"), IDYES);
        frame.btUsunZgode->click();
        EXPECT_FALSE(frame.dbgZgodyRODO->HasRows());
        EXPECT_FALSE(frame.btUsunZgode->isEnabled());
        form.BOK->click();
    });
    EXPECT_EQ(Consents(), 0);
}

TEST_F(GdprTest, AnInactiveConsentTextIsNotOffered)
{
    Db().Exec(QStringLiteral("update RODO_TRESCI_ZGOD set NIEAKTYWNA = 1 where ID = 3"));
    TBrowserProtocol* created = CreateBrowser(nullptr, TFRODOTresciZgodB::Kind);
    ASSERT_NE(created, nullptr);
    const std::unique_ptr<QWidget> window(created->Window());
    auto* browser = qobject_cast<TFRODOTresciZgodB*>(window.get());
    ASSERT_NE(browser, nullptr);
    const auto page = browser->BrowseDataSet->FetchPage(nullptr, false, 50);
    EXPECT_EQ(page.RowCount(), 2);

    const int id = Contractor(QStringLiteral("Gamma"));
    auto* list = Open<TFKontrahentB>(QStringLiteral("mKontrahenci"));
    ASSERT_NE(list, nullptr);
    EditContractor(*list, id, [&](TFKontrahent& form) {
        Ui->QueueForm<TFRODOZgoda>([&](TFRODOZgoda& consent) {
            consent.pwRODOZgoda->SetId(QStringLiteral("3"));
            EXPECT_TRUE(consent.pwRODOZgoda->GetText().isEmpty());
            consent.pwRODOZgoda->SetId(QStringLiteral("1"));
            EXPECT_FALSE(consent.pwRODOZgoda->GetText().isEmpty());
            Ui->QueueAnswer(QStringLiteral("Czy chcesz zapisać zmiany ?"), IDNO);
            consent.reject();
        });
        form.frRODO_Zgody->btDodajZgode->click();
        form.reject();
    });
}

TEST_F(GdprTest, ContactAndEmployeeConsentsAreListedUnderTheirOwnKind)
{
    const int contractor = Contractor(QStringLiteral("Delta"));
    Db().Exec(QStringLiteral("insert into KONTAKT (ID_KONTRAHENTA, NAZWISKO, DOMYSLNY) values (:id, 'Zielińska', 1)"),
              {{QStringLiteral("id"), contractor}});
    auto* list = Open<TFKontrahentB>(QStringLiteral("mKontrahenci"));
    ASSERT_NE(list, nullptr);
    EditContractor(*list, contractor, [&](TFKontrahent& form) {
        form.PageControl->setCurrentWidget(form.TabKontakty);
        Ui->QueueForm<TFKontakt>([&](TFKontakt& contact) {
            TfrRODO_Zgody& frame = *contact.frRODO_ZgodyKontaktu;
            EXPECT_EQ(frame.KindText(), QStringLiteral("KONTAKT"));
            // Prepared again (as a move to another record does), it keeps its first person.
            const QString guid = frame.GUID();
            frame.Init(4, contractor, contact.TargetCommand);
            EXPECT_EQ(frame.KindText(), QStringLiteral("KONTAKT"));
            EXPECT_EQ(frame.GUID(), guid);
            AddConsent(frame, QStringLiteral("3"), QStringLiteral("4"), kConsentDay);
            contact.BOK->click();
        });
        form.Kontakty->BUpdate->click();
        form.BOK->click();
    });
    const QString contactGuid =
        Db().Scalar(QStringLiteral("select GUID_RODO_Kontakt from KONTAKT where ID_KONTRAHENTA = :id"),
                    {{QStringLiteral("id"), contractor}})
            .toString();
    EXPECT_EQ(contactGuid.size(), 36);
    EXPECT_EQ(Db().Scalar(QStringLiteral("select RODZAJ_PODMIOTU_OPIS from RODO_REJESTR_ZGOD_V_ where GUID_Podmiotu = :g"),
                          {{QStringLiteral("g"), contactGuid}})
                  .toString(),
              QStringLiteral("KONTAKT"));

    auto* employees = Open<TFPracownikB>(QStringLiteral("mPracownicy"));
    ASSERT_NE(employees, nullptr);
    QString employeeGuid;
    Ui->QueueForm<TFPracownik>([&](TFPracownik& card) {
        card.ENazwisko->setText(QStringLiteral("Wójcik"));
        card.EImie1->setText(QStringLiteral("Anna"));
        TfrRODO_Zgody& frame = *card.frRODO_Zgody;
        EXPECT_EQ(frame.KindText(), QStringLiteral("PRACOWNIK"));
        AddConsent(frame, QStringLiteral("1"), QStringLiteral("2"), kConsentDay);
        frame.cbZanonimizowany->setChecked(true);
        employeeGuid = frame.GUID();
        card.BOK->click();
    });
    employees->BInsert->click();
    EXPECT_EQ(Db().Scalar(QStringLiteral("select count(*) from PRACOWNIK where GUID_RODO_pracownik = :g and "
                                         "RODO_ZANONIMIZOWANY = 1"),
                          {{QStringLiteral("g"), employeeGuid}})
                  .toInt(),
              1);
    EXPECT_EQ(Db().Scalar(QStringLiteral("select RODZAJ_PODMIOTU_OPIS from RODO_REJESTR_ZGOD_V_ where GUID_Podmiotu = :g"),
                          {{QStringLiteral("g"), employeeGuid}})
                  .toString(),
              QStringLiteral("PRACOWNIK"));
}

TEST_F(GdprTest, EveryUserHasAGuidOfItsOwn)
{
    const int added = AddUser(QStringLiteral("kasia"), QStringLiteral("Tajne-Haslo-2025"), {});
    const auto rows = Db().Query(QStringLiteral("select ID, GUID_RODO_KP_UZYTKOWNIK from KP_UZYTKOWNIK order by ID"));
    QStringList guids;
    for (; rows && !rows->AtEnd(); rows->Next()) {
        EXPECT_EQ(rows->Value(1).toString().size(), 36) << rows->Value(0).toInt();
        guids << rows->Value(1).toString();
    }
    EXPECT_GE(guids.size(), 2) << added;
    guids.removeDuplicates();
    EXPECT_EQ(guids.size(), Db().Scalar(QStringLiteral("select count(*) from KP_UZYTKOWNIK")).toInt());
}

TEST_F(GdprTest, InformationButtonTellsWhereAnonymisationIsDone)
{
    const int id = Contractor(QStringLiteral("Epsilon"));
    auto* list = Open<TFKontrahentB>(QStringLiteral("mKontrahenci"));
    ASSERT_NE(list, nullptr);
    EditContractor(*list, id, [&](TFKontrahent& form) {
        form.frRODO_Zgody->sbNettoNieodliczone->click();
        form.reject();
    });
    const QList<ScriptedUi::Shown> shown = TestRequests();
    ASSERT_FALSE(shown.isEmpty());
    bool found = false;
    for (const ScriptedUi::Shown& s : shown)
        if (s.text == QStringLiteral("Pole opcji jest polem wyłącznie informacyjnym.\r\nWłaściwej anonimizacji "
                                     "dokonuje się w module Velmo RODO dostępnym z menu Inne") &&
            s.caption == QStringLiteral("Informacja"))
            found = true;
    EXPECT_TRUE(found);
}

TEST_F(GdprTest, PrintingTheContractorsListWritesOneExportRow)
{
    Contractor(QStringLiteral("O'Brien"));
    auto* list = Open<TFKontrahentB>(QStringLiteral("mKontrahenci"));
    ASSERT_NE(list, nullptr);
    const int before = Exports();
    const QString shown = FlexiblePreviewOf(*Ui, [list] { list->BDrukuj->click(); });
    EXPECT_TRUE(shown.contains(QStringLiteral("O'Brien")));
    ASSERT_EQ(Exports(), before + 1);
    const auto rows = Db().Query(QStringLiteral("select PRG_KOD, ID_FIRMY, NAZWA_EKSPORTU, OPIS_EKSPORTU, "
                                                "ID_UZYTKOWNIKA, UZYTKOWNIK from RODO_HISTORIA_EKSPORTOW order by ID desc"));
    ASSERT_TRUE(rows && !rows->AtEnd());
    EXPECT_EQ(rows->Value(0).toInt(), 2);
    EXPECT_EQ(rows->Value(1).toInt(), Current.Company);
    EXPECT_EQ(rows->Value(2).toString(), QStringLiteral("Raporty / Inne / Lista kontrahentów"));
    EXPECT_EQ(rows->Value(3).toString(), QStringLiteral("Raporty / Inne / Lista kontrahentów"));
    EXPECT_EQ(rows->Value(4).toInt(), TAktualnyUzytkownik::ID);
    EXPECT_EQ(rows->Value(5).toString(), TAktualnyUzytkownik::Nazwa);
}

TEST_F(GdprTest, OnlyGrantedExportRightsAreRegistered)
{
    // Rights made for the test before the register first reads them: an export right outside the
    // tree, one with an apostrophe in its text, and one that exports nothing.
    Db().Exec(QStringLiteral(
        "insert into KP_UPRAWNIENIE (KOD, OPIS, RODZAJ, KODTREE, POZIOMTREE, TEKST, RODO, RODO_Eksport) values "
        "('KP.Test.Eksport', '', '', '990', 1, 'Eksport ''VIP''', 1, 1), "
        "('KP.Test.Zwykle', 'Zwykłe', '', '991', 1, 'Zwykłe', 0, 0)"));
    Db().Exec(QStringLiteral("insert into KP_DOSTEP (KOD, ID_GRUPY, ID_FIRMY, ID2, RODZAJ_DOSTEPU) values "
                             "('KP.Test.Eksport', 1, 0, 0, 1), ('KP.Test.Zwykle', 1, 0, 0, 1)"));
    const struct
    {
        const char* code;
        bool registered;
    } cases[] = {
        {"KP.Test.Eksport", true},
        {"KP.Test.Zwykle", false},
        {"KP.Test.Brak", false},
    };
    for (const auto& c : cases) {
        const int before = Exports();
        CheckAccess(QString::fromLatin1(c.code), false, 0);
        EXPECT_EQ(Exports(), before + (c.registered ? 1 : 0)) << c.code;
    }
    EXPECT_EQ(Db().Scalar(QStringLiteral("select NAZWA_EKSPORTU from RODO_HISTORIA_EKSPORTOW")).toString(),
              QStringLiteral("Eksport 'VIP'"));
    EXPECT_EQ(Db().Scalar(QStringLiteral("select OPIS_EKSPORTU from RODO_HISTORIA_EKSPORTOW")).toString(),
              QStringLiteral("Uprawnienie:KP.Test.Eksport"));

    // A refused export right is no export.
    const ClerkWithout clerk(Db(), {QStringLiteral("KP.Test.Eksport")});
    const int before = Exports();
    EXPECT_FALSE(CheckAccess(QStringLiteral("KP.Test.Eksport"), false, 0));
    EXPECT_EQ(Exports(), before);
}

TEST_F(GdprTest, APictureOfTheContractorsListIsRegisteredAsAnExport)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    SetSnapshotFolder(folder.path());
    auto* list = Open<TFKontrahentB>(QStringLiteral("mKontrahenci"));
    ASSERT_NE(list, nullptr);
    const int before = Exports();
    list->mZdjecieClick();
    const QStringList files = QDir(folder.path()).entryList({QStringLiteral("*.jpg")});
    ASSERT_EQ(files.size(), 1);
    const QString path = QDir(folder.path()).filePath(files[0]);
    EXPECT_EQ(Ui->Messages().last(), QStringLiteral("Sporządzono obraz w pliku ") + path);
    ASSERT_EQ(Exports(), before + 1);
    const auto rows = Db().Query(
        QStringLiteral("select NAZWA_EKSPORTU, OPIS_EKSPORTU, ID_FIRMY from RODO_HISTORIA_EKSPORTOW order by ID desc"));
    ASSERT_TRUE(rows && !rows->AtEnd());
    EXPECT_EQ(rows->Value(0).toString(), QStringLiteral("Fotografia przeglądarki: Kontrahent"));
    EXPECT_EQ(rows->Value(1).toString(), QStringLiteral("Do pliku ") + path);
    EXPECT_EQ(rows->Value(2).toInt(), Current.Company);
    SetSnapshotFolder(QString());
}

class VelmoRODOTest : public GdprTest
{
protected:
    void SetUp() override
    {
        GdprTest::SetUp();
        ASSERT_TRUE(m_common.isValid());
        qputenv("DORMO_MAKER_COMMON_DIR", m_common.path().toUtf8());
        m_previous = TRunFile::SetStarter(
            [this](const QString& program, const QStringList& arguments, const QString& folder, bool wait) {
                Started << program;
                Arguments = arguments;
                Folder = folder;
                Waited = wait;
                return QString();
            });
    }
    void TearDown() override
    {
        TRunFile::SetStarter(m_previous);
        qunsetenv("DORMO_MAKER_COMMON_DIR");
        GdprTest::TearDown();
    }
    void Install()
    {
        ASSERT_TRUE(QDir(m_common.path()).mkpath(QStringLiteral("Velmo RODO")));
        QFile program(m_common.path() + QStringLiteral("/Velmo RODO/Solvane.exe"));
        ASSERT_TRUE(program.open(QIODevice::WriteOnly));
        program.write("#!/bin/sh\nexit 0\n");
        program.close();
        program.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }

    QStringList Started;
    QStringList Arguments;
    QString Folder;
    bool Waited = true;
    QTemporaryDir m_common;

private:
    TRunFile::Starter m_previous;
};

TEST_F(VelmoRODOTest, WithoutTheRightNothingStarts)
{
    Install();
    const ClerkWithout clerk(Db(), {QStringLiteral("KP.Inne.VelmoRODO")});
    Ui->ExpectMessage(QStringLiteral("Brak uprawnień do wykonania operacji:\n\"Inne / Velmo RODO\""));
    RunCommand(QStringLiteral("mVelmoRODO"));
    EXPECT_TRUE(Started.isEmpty());
}

TEST_F(VelmoRODOTest, NotInstalledIsRefusedWithItsMessage)
{
    Ui->ExpectMessage(QStringLiteral("Brak zainstalowanego programu Velmo RODO.\nProszę zainstalować aktualną wersję "
                                     "programu Velmo RODO na tym komputerze."));
    RunCommand(QStringLiteral("mVelmoRODO"));
    EXPECT_TRUE(Started.isEmpty());
}

TEST_F(VelmoRODOTest, InstalledStartsWithOneArgumentAndNoPassword)
{
    Install();
    // A double quote in the server's and the database's names.
    const dormo::db::ConnectionSettings saved = TConnectionString::Settings();
    dormo::db::ConnectionSettings quoted = saved;
    quoted.host = QStringLiteral("ser\"wer");
    quoted.database = saved.database + QStringLiteral("\"b");
    TConnectionString::Set(quoted);
    const QString server = TConnectionString::ServerName();
    const QString database = TConnectionString::DatabaseName();
    RunCommand(QStringLiteral("mVelmoRODO"));
    TConnectionString::Set(saved);

    ASSERT_EQ(Started, QStringList{m_common.path() + QStringLiteral("/Velmo RODO/Solvane.exe")});
    EXPECT_FALSE(Waited);
    ASSERT_EQ(Arguments.size(), 1);
    const QString argument = Arguments.first();
    QString expectedNames = u'"' + QString(server).replace(u'"', QStringLiteral("\"\"")) + QStringLiteral("\",\"") +
                            QString(database).replace(u'"', QStringLiteral("\"\"")) + QStringLiteral("\",");
    EXPECT_TRUE(argument.startsWith(expectedNames)) << argument.toStdString();
    EXPECT_TRUE(argument.contains(QStringLiteral("\"\"b\","))) << argument.toStdString();
    const QStringList tail = argument.mid(expectedNames.size()).split(u',');
    ASSERT_EQ(tail.size(), 8) << argument.toStdString();
    EXPECT_EQ(tail[0], QStringLiteral("2"));
    EXPECT_EQ(tail[1].toInt(), Current.Company);
    EXPECT_EQ(tail[2].toInt(), TDataCzas::SQLToClarionDate(TDateTime::Now()));
    EXPECT_GE(tail[3].toInt(), 1);
    EXPECT_LE(tail[3].toInt(), 8640001);
    EXPECT_EQ(tail[4], saved.user);
    EXPECT_EQ(tail[5], QString());
    EXPECT_EQ(tail[6], QStringLiteral("0"));
    EXPECT_EQ(tail[7], QStringLiteral("0"));
}

} // namespace

// The financial documents as a clerk keeps them: "Dokumenty finansowe" from the company's menu,
// the document's editor behind "Dodaj" and "Popraw" with its refusals, parties, currencies and
// tax-transfer page, the delete that respects locked months and reopens what a document paid,
// and the filters of the list.
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include "database/procedures/Settlements.h"
#include "dormo/addresses/Addresses.h"
#include "dormo/bankaccounts/Rachunek.h"
#include "dormo/bankaccounts/RachunekB.h"
#include "dormo/bankaccounts/RachunkiBankowe.h"
#include "dormo/contractors/KontrahentB.h"
#include "dormo/core/Browsers.h"
#include "dormo/core/Data.h"
#include "dormo/core/Globals.h"
#include "dormo/currencies/KursWalutyEdycja.h"
#include "dormo/currencies/KwotaWWalucie.h"
#include "dormo/currencies/Waluta.h"
#include "dormo/currencies/WyborWaluty.h"
#include "dormo/finance/DokumentFinansowy.h"
#include "dormo/finance/DokumentFinansowyB.h"
#include "dormo/finance/Finance.h"
#include "dormo/filters/FinancialDocumentFilters.h"
#include "dormo/filters/WlasciwosciObiektu.h"
#include "dormo/whitelist/StatusIkony.h"
#include "platform/db/ADOConnection.h"
#include "platform/editpack/PBNumEdit.h"
#include "platform/grid/WFDBGrid.h"
#include "support/AutoFilter.h"
#include "support/EntryBuilder.h"
#include "support/Marking.h"
#include "support/QtPrinters.h"
#include "platform/base/Walidator.h"
#include "support/SignedInCompany.h"

namespace {

using findocs::TransferRequest;

constexpr int kContractor = 501;
constexpr int kContractorAccount = 601;
constexpr int kCompanyAccount = 701;
const QString kContractorNumber = QStringLiteral("61109010140000071219812874");
const QString kCompanyNumber = QStringLiteral("27114020040000300201355387");

class FinancialDocumentsTest : public SignedInCompany
{
protected:
    void SetUp() override
    {
        SignedInCompany::SetUp();
        RegisterFinance();
        RegisterContractors();
        RegisterCurrencies();
        RegisterBankAccounts();
        RegisterAddresses();
        Current = MakeCompany(QStringLiteral("Dokumenty"));
        Db().Exec(QStringLiteral("insert into KONTRAHENT (ID_KONTRAHENTA, ID_FIRMY, NAZWA, NAZWA_PELNA, NIPL, "
                                 "KOD_POCZTOWY, MIEJSCOWOSC, ULICA_LOKAL) values (:id, :firma, 'Hurt', 'Hurtownia A & B', "
                                 "'1234563218', '00-950', 'Warszawa', 'Prosta 1')"),
                  {{QStringLiteral("id"), kContractor}, {QStringLiteral("firma"), Current.Company}});
        Db().Exec(QStringLiteral("insert into RACHUNEK_KONTRAHENTA (ID_RACHUNKU, ID_KONTRAHENTA, NUMER_RACHUNKU, LK, NRB) "
                                 "values (:id, :k, :numer, :lk, 1)"),
                  {{QStringLiteral("id"), kContractorAccount},
                   {QStringLiteral("k"), kContractor},
                   {QStringLiteral("numer"), kContractorNumber.mid(2)},
                   {QStringLiteral("lk"), kContractorNumber.left(2)}});
        EnterCompany(Current.Company);
        OpenList();
    }

    void OpenList()
    {
        List = nullptr;
        RunCommand(QStringLiteral("mPrzelewy"));
        for (QWidget* window : OpenChildWindows())
            if (TBrowserProtocol* list = AsBrowser(window); list && list->Kind() == TFDokumentFinansowyB::Kind)
                List = qobject_cast<TFDokumentFinansowyB*>(window);
        ASSERT_NE(List, nullptr);
    }

    // The company's default account, as its form would set it; read again on entering.
    void GiveCompanyDefaultAccount()
    {
        Db().Exec(QStringLiteral("insert into RACHUNEK_FIRMY (ID_RACHUNKU, ID_FIRMY, NUMER_RACHUNKU, LK, NRB, "
                                 "RODZAJ_RACHUNKU) values (:id, :firma, :numer, :lk, 1, 1)"),
                  {{QStringLiteral("id"), kCompanyAccount},
                   {QStringLiteral("firma"), Current.Company},
                   {QStringLiteral("numer"), kCompanyNumber.mid(2)},
                   {QStringLiteral("lk"), kCompanyNumber.left(2)}});
        Db().Exec(QStringLiteral("update FIRMA set ID_Rachunku = :id where ID_FIRMY = :firma"),
                  {{QStringLiteral("id"), kCompanyAccount}, {QStringLiteral("firma"), Current.Company}});
        // Entering the company again closes its windows.
        EnterCompany(Current.Company);
        OpenList();
    }

    QVariant Value(const QString& sql, const QVariantMap& params = {}) { return Db().Scalar(sql, params); }
    QStringList Rows(const QString& sql)
    {
        QStringList rows;
        for (auto r = Db().Query(sql); r && !r->AtEnd(); r->Next())
            rows << r->Value(0).toString();
        return rows;
    }
    QStringList ListedKeys()
    {
        List->RefreshGrid();
        QStringList keys;
        for (int row = 0; List->DBGrid->Model() && row < List->DBGrid->Model()->rowCount(); ++row)
            keys << List->DBGrid->Model()->Value(row, QStringLiteral("ID_DOKUMENTU_FINANSOWEGO")).toString();
        keys.sort();
        return keys;
    }
    void InsertDocument(int id, int type, double amount, const QString& currency, double remaining, double share,
                        int company = 0, int hidden = 0, const QString& date = QStringLiteral("2025-03-10"))
    {
        Db().Exec(QStringLiteral("insert into KP_DOKUMENT_FINANSOWY (ID_Dokumentu_Finansowego, ID_Firmy, Typ_Platnika, "
                                 "ID_Platnika, Nazwa_Platnika, Data, Kwota, SYM_WALUTY, ID_TYPU, Tytulem, Ukryty, "
                                 "Pozostalo, PozostaloPr) values (:id, :firma, 'K', :k, 'Hurtownia', :data, :kwota, "
                                 ":waluta, :typ, 'T', :ukryty, :pozostalo, :pr)"),
                  {{QStringLiteral("id"), id},
                   {QStringLiteral("firma"), company != 0 ? company : Current.Company},
                   {QStringLiteral("k"), kContractor},
                   {QStringLiteral("data"), date},
                   {QStringLiteral("kwota"), amount},
                   {QStringLiteral("waluta"), currency},
                   {QStringLiteral("typ"), type},
                   {QStringLiteral("ukryty"), hidden},
                   {QStringLiteral("pozostalo"), remaining},
                   {QStringLiteral("pr"), share}});
    }

    // The type chosen in the form's list, as a user picks it.
    static void Choose(TFDokumentFinansowy& form, int type)
    {
        form.ETypOperacji->setCurrentIndex(findocs::IndexOfType(form.Kierunek(), type));
    }

    TFDokumentFinansowyB* List = nullptr;
};

TEST(FinancialDocumentRules, TheTaxTransferTextIsFortyNineFixedCharacters)
{
    findocs::TaxTransfer fields;
    fields.Nip = QStringLiteral("1234563218");
    fields.Typ = QStringLiteral("N");
    fields.Okres1 = QStringLiteral("24");
    fields.Okres2 = QStringLiteral("M");
    fields.Okres3 = QStringLiteral("03");
    fields.Okres4.clear();
    fields.Symbol = QStringLiteral("VAT7");
    const QString text = findocs::BuildTaxText(fields);
    EXPECT_EQ(text, QStringLiteral("1234563218") + QString(4, u' ') + QStringLiteral("N24M03") + QString(2, u' ') +
                        QStringLiteral("VAT7") + QString(2, u' ') + QString(21, u' '));
    EXPECT_EQ(text.size(), 49);
    EXPECT_EQ(findocs::ParseTaxText(text), fields);
    // Any other length reads as the defaults.
    const findocs::TaxTransfer defaults;
    for (const QString& other : {text.left(48), text + u' ', QString()}) {
        const findocs::TaxTransfer read = findocs::ParseTaxText(other);
        EXPECT_EQ(read, defaults) << other.size();
        EXPECT_EQ(read.Typ + read.Okres1 + read.Okres2 + read.Okres3 + read.Symbol, QStringLiteral("N01M01VAT7"));
    }
}

TEST(FinancialDocumentRules, TheTypeListKeepsOrMirrorsItsSelectionWhenTheDirectionChanges)
{
    struct Case
    {
        int fromDirection;
        int type;
        int toDirection;
        int expected; // -1: nothing selected
    };
    const Case cases[] = {
        {0, 103, 1, 103}, // "KP" survives narrowing to incoming
        {0, 3, 1, -1},    // "KW" does not
        {1, 103, 2, 3},   // incoming to outgoing: "KP" becomes "KW"
        {2, 1, 1, 101},
        {1, 105, 0, 105}, // back to both keeps it
        {0, 3, 2, 3},
        {0, 101, 2, -1},
    };
    for (const Case& c : cases) {
        const int index = findocs::IndexOfType(c.fromDirection, c.type);
        ASSERT_GE(index, 0);
        const int moved = findocs::MovedIndex(index, c.fromDirection, c.toDirection);
        EXPECT_EQ(findocs::TypeAt(c.toDirection, moved), c.expected) << c.type << " " << c.toDirection;
    }
    EXPECT_EQ(findocs::TypeText(103), QStringLiteral("KP"));
    EXPECT_EQ(findocs::TypeText(3), QStringLiteral("KW"));
    EXPECT_EQ(findocs::TypeTexts(0).size(), 10);
    // Types 5 and 101 share a picture.
    EXPECT_EQ(TFDokumentFinansowyB::TypeImageIndex(5), TFDokumentFinansowyB::TypeImageIndex(101));
    EXPECT_EQ(TFDokumentFinansowyB::TypeImageIndex(105), 8);
}

TEST_F(FinancialDocumentsTest, ANewDocumentStartsEmptyAndACancelLeavesNeitherItsRowNorItsSettlements)
{
    EntryBuilder::Main(9001, Current.Company, QDate(2025, 3, 1))
        .Set(QStringLiteral("Wartosc"), 500.0)
        .Set(QStringLiteral("KIERUNEK"), 2)
        .Write(Db());
    dormo::database::RecomputeEntries(Db(), {9001});
    int id = 0;
    Ui->QueueForm<TFDokumentFinansowy>([&](TFDokumentFinansowy& form) {
        id = form.GetObjectID();
        EXPECT_EQ(form.windowTitle(), QStringLiteral("Nowy dokument finansowy"));
        EXPECT_EQ(form.EData->date(), QDate::currentDate());
        EXPECT_TRUE(form.BKontrahent->isChecked());
        EXPECT_EQ(form.KwotaEdit->GetKwotaWWalucieBazowej(), 0.0);
        EXPECT_EQ(form.KwotaEdit->GetKwotaWWalucieObcej(), 0.0);
        EXPECT_EQ(form.ETypOperacji->count(), 10);
        EXPECT_EQ(form.ETypOperacji->currentIndex(), -1);
        const QDate month = DataMiesiacaAktualnego.Date();
        EXPECT_EQ(form.EOkres1->text(), month.toString(QStringLiteral("yy")));
        EXPECT_EQ(form.EOkres2->currentText(), QStringLiteral("M"));
        EXPECT_EQ(form.EOkres3->text(), month.toString(QStringLiteral("MM")));
        // The hidden row is there for the open form, and never in the list.
        EXPECT_EQ(form.Connection()
                      ->Scalar(QStringLiteral("select Ukryty from KP_DOKUMENT_FINANSOWY where ID_Dokumentu_Finansowego = :id"),
                               {{QStringLiteral("id"), id}})
                      .toInt(),
                  1);
        EXPECT_EQ(ListedKeys(), QStringList{});
        // A settlement made while the form is open belongs to the add.
        dormo::database::AddSettlement(*form.Connection(), {.entryId = 9001, .documentId = id, .amount = 200.0});
        form.BAnuluj->click();
    });
    List->BInsert->click();
    ASSERT_GT(id, 0);
    EXPECT_EQ(Value(QStringLiteral("select count(*) from KP_DOKUMENT_FINANSOWY")).toInt(), 0);
    EXPECT_EQ(Value(QStringLiteral("select count(*) from KP_ROZRACHUNEK")).toInt(), 0);
    EXPECT_DOUBLE_EQ(Value(QStringLiteral("select Pozostalo from KP_ZAPIS where ID = 9001")).toDouble(), 500.0);
}

TEST_F(FinancialDocumentsTest, OkRefusesAnIncompleteDocumentInOrderAndNamesWhatIsMissing)
{
    Ui->QueueForm<TFDokumentFinansowy>([&](TFDokumentFinansowy& form) {
        // Whatever account the new company has, this document starts without one.
        form.Zlecajacy()->SetIDRachunku(0);
        const auto refuses = [&](const QString& message) {
            Ui->ExpectMessage(message);
            form.BOK->click();
            EXPECT_NE(form.ModalResult(), mrOk) << message.toStdString();
        };
        // A locked month comes first, for a user who may not lift the locks.
        Db().Exec(QStringLiteral("insert into KP_BLOKOWANIE_OKRESOW (IDFirmy, CzyFirma, Data) values (:f, 1, :d)"),
                  {{QStringLiteral("f"), Current.Company},
                   {QStringLiteral("d"), QDate::currentDate().toString(QStringLiteral("yyyy-MM-01"))}});
        TAktualnyUzytkownik::ID = 2001;
        refuses(QStringLiteral("okresu zablokowanego"));
        TAktualnyUzytkownik::ID = kAdministrator;
        Db().Exec(QStringLiteral("delete from KP_BLOKOWANIE_OKRESOW"));

        refuses(QStringLiteral("Musisz wpisać Kwotę!"));
        form.KwotaEdit->SetKwotaWWalucieBazowej(1230);
        refuses(QStringLiteral("Musisz wybrać Odbiorcę!"));
        form.Odbiorca()->SetID(kContractor);
        refuses(QStringLiteral("Musisz wpisać jakiś tekst w tytułem!"));
        form.ETytulem->setText(QStringLiteral("FV 12/2025"));
        refuses(QStringLiteral("Musisz wybrać typ operacji!"));
        form.ETypOperacji->setCurrentIndex(0);
        refuses(QStringLiteral("Musisz wybrać rachunek firmy!"));
        // An incoming payment needs the company's account too, though its button is off.
        Choose(form, 102);
        EXPECT_FALSE(form.BRachunek->isEnabled());
        refuses(QStringLiteral("Musisz wybrać rachunek firmy!"));
        Choose(form, 2);
        refuses(QStringLiteral("Musisz wybrać rachunek odbiorcy!"));
        form.Odbiorca()->SetIDRachunku(kContractorAccount);
        form.KursWaluty->SetCurrency(QStringLiteral("EUR"));
        form.KursWaluty->Kurs->SetRate(0);
        refuses(QStringLiteral("Wartość kursu waluty jest zerowa!"));
        form.KursWaluty->SetCurrency(QStringLiteral("PLN"));
        form.KwotaEdit->SetKwotaWWalucieBazowej(1230);
        form.BOK->click();
    });
    List->BInsert->click();
    EXPECT_EQ(Value(QStringLiteral("select ID_TYPU || '/' || Kwota || '/' || Ukryty from KP_DOKUMENT_FINANSOWY"))
                  .toString()
                  .replace(QStringLiteral(".00"), QString()),
              QStringLiteral("2/1230/0"));
}

TEST_F(FinancialDocumentsTest, APaymentWithoutARecipientSavesOnlyForTheTypesThatNeedNone)
{
    struct Case
    {
        int type;
        QString refusal; // empty: saved
    };
    const Case cases[] = {{104, {}}, {4, {}}, {3, QStringLiteral("Musisz wybrać Odbiorcę!")},
                          {103, QStringLiteral("Musisz wybrać Odbiorcę!")}};
    for (const Case& c : cases) {
        Ui->QueueForm<TFDokumentFinansowy>([&](TFDokumentFinansowy& form) {
            form.KwotaEdit->SetKwotaWWalucieBazowej(50);
            form.ETytulem->setText(QStringLiteral("Gotówka"));
            Choose(form, c.type);
            if (!c.refusal.isEmpty()) {
                Ui->ExpectMessage(c.refusal);
                form.BOK->click();
                Ui->QueueAnswer(QStringLiteral("Czy chcesz zapisać zmiany ?"), IDNO);
                form.BAnuluj->click();
            } else {
                form.BOK->click();
            }
        });
        List->BInsert->click();
        EXPECT_EQ(Value(QStringLiteral("select count(*) from KP_DOKUMENT_FINANSOWY where ID_TYPU = :t"),
                        {{QStringLiteral("t"), c.type}})
                      .toInt(),
                  c.refusal.isEmpty() ? 1 : 0)
            << c.type;
    }
    // Saved without a recipient, a payment still belongs to the company and is listed.
    EXPECT_EQ(ListedKeys().size(), 2);
    EXPECT_EQ(Rows(QStringLiteral("select distinct ID_Firmy from KP_DOKUMENT_FINANSOWY")),
              QStringList{QString::number(Current.Company)});
}

TEST_F(FinancialDocumentsTest, AnOutgoingTransferSavesFromTheDefaultAccountAndKeepsTheRecipientsAddressOfItsDay)
{
    GiveCompanyDefaultAccount();
    Ui->QueueForm<TFDokumentFinansowy>([&](TFDokumentFinansowy& form) {
        EXPECT_EQ(form.Zlecajacy()->IDRachunku, kCompanyAccount);
        EXPECT_EQ(form.ERachunek->text().remove(u' '), kCompanyNumber);
        form.BPlatnik->click();
        EXPECT_EQ(form.EPlatnik->text(), QStringLiteral("Hurtownia A & B"));
        EXPECT_EQ(form.EAdresPlatnika->toPlainText(), QStringLiteral("00-950 Warszawa, Prosta 1"));
        EXPECT_TRUE(form.RachunekBankowyIkona->isVisibleTo(&form));
        EXPECT_FALSE(form.PageControl->isTabVisible(form.PageControl->indexOf(form.TabPodatkowy)));
        // The number chosen by its digits, written any way.
        form.Odbiorca()->SetNRB(QStringLiteral("61 1090-1014 0000 0712 1981 2874"));
        EXPECT_EQ(form.Odbiorca()->IDRachunku, kContractorAccount);
        form.Odbiorca()->SetIDRachunku(0);
        EXPECT_EQ(form.ERachunekPlatnika->text(), QStringLiteral("[Wybierz]"));
        // The recipient's account from the chooser of the contractor's accounts; the company's from
        // the company's, which a transfer offers.
        form.BRachunekPlatnika->click();
        EXPECT_EQ(form.Odbiorca()->IDRachunku, kContractorAccount);
        Choose(form, 1);
        ASSERT_TRUE(form.BRachunek->isEnabled());
        form.BRachunek->click();
        EXPECT_EQ(form.Zlecajacy()->IDRachunku, kCompanyAccount);
        form.KwotaEdit->SetKwotaWWalucieBazowej(1230);
        form.ETytulem->setText(QStringLiteral("FV 12/2025"));
        form.BOK->click();
    });
    Ui->QueueForm<TFKontrahentB>([](TFKontrahentB& chooser) {
        ASSERT_TRUE(chooser.DBGrid->LocateKey(kContractor));
        chooser.BSelect->click();
    });
    Ui->QueueForm<TFRachunekB>([](TFRachunekB& chooser) {
        EXPECT_EQ(chooser.GetBrowserKind(), bankaccounts::KindContractor);
        ASSERT_TRUE(chooser.DBGrid->LocateKey(kContractorAccount));
        chooser.BSelect->click();
    });
    Ui->QueueForm<TFRachunekB>([](TFRachunekB& chooser) {
        EXPECT_EQ(chooser.GetBrowserKind(), bankaccounts::KindCompany);
        ASSERT_TRUE(chooser.DBGrid->LocateKey(kCompanyAccount));
        chooser.BSelect->click();
    });
    List->BInsert->click();
    const auto row = Db().Query(QStringLiteral(
        "select ID_Dokumentu_Finansowego, ID_Firmy, ID_Rachunku, Typ_Platnika, ID_Platnika, Nazwa_Platnika, "
        "Adres_Platnika, Nr_Rachunku_Platnika, Kwota, Kwota_Wal, KURS, PRZELICZNIK_KURSU, SYM_WALUTY, Tytulem, "
        "Ukryty, Pozostalo, PozostaloPr, Ciag_Podatkowy, ID_TYPU from KP_DOKUMENT_FINANSOWY"));
    ASSERT_TRUE(row && !row->AtEnd());
    const int id = row->Value(0).toInt();
    EXPECT_EQ(row->Value(1).toInt(), Current.Company);
    EXPECT_EQ(row->Value(2).toInt(), kCompanyAccount);
    EXPECT_EQ(row->Value(3).toString(), QStringLiteral("K"));
    EXPECT_EQ(row->Value(4).toInt(), kContractor);
    EXPECT_EQ(row->Value(5).toString(), QStringLiteral("Hurtownia A & B"));
    EXPECT_EQ(row->Value(6).toString(), QStringLiteral("00-950 Warszawa, Prosta 1"));
    EXPECT_EQ(row->Value(7).toString(), kContractorNumber);
    EXPECT_DOUBLE_EQ(row->Value(8).toDouble(), 1230.0);
    for (int column : {9, 10, 11, 17})
        EXPECT_TRUE(row->Value(column).isNull()) << column;
    EXPECT_EQ(row->Value(12).toString(), QStringLiteral("PLN"));
    EXPECT_EQ(row->Value(13).toString(), QStringLiteral("FV 12/2025"));
    EXPECT_EQ(row->Value(14).toInt(), 0);
    EXPECT_DOUBLE_EQ(row->Value(15).toDouble(), 1230.0);
    EXPECT_DOUBLE_EQ(row->Value(16).toDouble(), 100.0);
    EXPECT_EQ(row->Value(18).toInt(), 1);

    // Listed, with nothing settled the remaining cells stay empty.
    ASSERT_TRUE(List->DBGrid->LocateKey(id));
    const int listed = List->DBGrid->CurrentRow();
    EXPECT_EQ(List->DBGrid->Model()->DisplayHook(listed, QStringLiteral("POZOSTALO")), QString());
    EXPECT_EQ(List->DBGrid->Model()->DisplayHook(listed, QStringLiteral("POZOSTALOPR")), QString());
    EXPECT_EQ(List->DBGrid->Model()->DisplayHook(listed, QStringLiteral("KWOTA")), std::nullopt);

    // The contractor moves; the document keeps the address it was paid to.
    Db().Exec(QStringLiteral("update KONTRAHENT set ULICA_LOKAL = 'Kręta 9' where ID_KONTRAHENTA = :k"),
              {{QStringLiteral("k"), kContractor}});
    Ui->QueueForm<TFDokumentFinansowy>([&](TFDokumentFinansowy& form) {
        EXPECT_EQ(form.windowTitle(), QStringLiteral("Zmiana danych na dokumencie finansowym"));
        EXPECT_EQ(form.EAdresPlatnika->toPlainText(), QStringLiteral("00-950 Warszawa, Prosta 1"));
        EXPECT_EQ(form.Typ(), 1);
        EXPECT_EQ(form.Zlecajacy()->IDRachunku, kCompanyAccount);
        EXPECT_EQ(form.Odbiorca()->IDRachunku, kContractorAccount);
        EXPECT_FALSE(form.KursWaluty->GetCurrencyEnabled());
        form.BAnuluj->click();
    });
    List->BUpdate->click();
    EXPECT_EQ(Value(QStringLiteral("select count(*) from KP_DOKUMENT_FINANSOWY")).toInt(), 1);
}

TEST_F(FinancialDocumentsTest, TheRecipientsAccountChooserAddsAnAccountToTheContractorAndPicksIt)
{
    // A contractor without an account: the transfer to him goes on, his account is added where it
    // is chosen.
    static constexpr int kNewContractor = 502;
    Db().Exec(QStringLiteral("insert into KONTRAHENT (ID_KONTRAHENTA, ID_FIRMY, NAZWA, NAZWA_PELNA, NIPL, KOD_POCZTOWY, "
                             "MIEJSCOWOSC, ULICA_LOKAL) values (:id, :firma, 'Nowy', 'Nowy Dostawca', '5260250274', "
                             "'00-950', 'Warszawa', 'Długa 2')"),
              {{QStringLiteral("id"), kNewContractor}, {QStringLiteral("firma"), Current.Company}});
    GiveCompanyDefaultAccount();
    int added = 0;
    Ui->QueueForm<TFDokumentFinansowy>([&](TFDokumentFinansowy& form) {
        Choose(form, 1);
        form.BPlatnik->click();
        ASSERT_EQ(form.Odbiorca()->ID, kNewContractor);
        EXPECT_EQ(form.Odbiorca()->IDRachunku, 0);
        form.BRachunekPlatnika->click();
        added = form.Odbiorca()->IDRachunku;
        EXPECT_EQ(form.ERachunekPlatnika->text().remove(u' '), kContractorNumber);
        form.KwotaEdit->SetKwotaWWalucieBazowej(300);
        form.ETytulem->setText(QStringLiteral("FV 3/2025"));
        form.BOK->click();
    });
    Ui->QueueForm<TFKontrahentB>([](TFKontrahentB& chooser) {
        ASSERT_TRUE(chooser.DBGrid->LocateKey(kNewContractor));
        chooser.BSelect->click();
    });
    Ui->QueueForm<TFRachunekB>([&](TFRachunekB& chooser) {
        EXPECT_EQ(chooser.GetBrowserKind(), bankaccounts::KindContractor);
        ASSERT_TRUE(chooser.BInsert->isVisibleTo(&chooser));
        Ui->QueueForm<TFRachunek>([](TFRachunek& account) {
            EXPECT_EQ(account.ContextType, bankaccounts::KindContractor);
            EXPECT_EQ(account.ContextID, kNewContractor);
            account.UstawNumer(kContractorNumber);
            account.BOK->click();
        });
        chooser.BInsert->click();
    });
    List->BInsert->click();
    ASSERT_NE(added, 0);
    EXPECT_EQ(Value(QStringLiteral("select ID_KONTRAHENTA from RACHUNEK_KONTRAHENTA where ID_RACHUNKU = :id"),
                    {{QStringLiteral("id"), added}})
                  .toInt(),
              kNewContractor);
    EXPECT_EQ(Value(QStringLiteral("select Nr_Rachunku_Platnika from KP_DOKUMENT_FINANSOWY where ID_Platnika = :k"),
                    {{QStringLiteral("k"), kNewContractor}})
                  .toString(),
              kContractorNumber);

    // The company's own account is chosen, not added, from a transfer.
    Ui->QueueForm<TFDokumentFinansowy>([](TFDokumentFinansowy& form) {
        Choose(form, 1);
        form.BRachunek->click();
        form.BAnuluj->click();
    });
    Ui->QueueForm<TFRachunekB>([](TFRachunekB& chooser) {
        EXPECT_EQ(chooser.GetBrowserKind(), bankaccounts::KindCompany);
        EXPECT_FALSE(chooser.BInsert->isVisibleTo(&chooser));
        chooser.BClose->click();
    });
    List->BInsert->click();
}

TEST_F(FinancialDocumentsTest, TheDocumentsAreMarkedAsInEveryList)
{
    InsertDocument(801, 1, 100.0, QStringLiteral("PLN"), 100.0, 100.0);
    InsertDocument(802, 1, 200.0, QStringLiteral("PLN"), 200.0, 100.0);
    ASSERT_EQ(ListedKeys(), (QStringList{QStringLiteral("801"), QStringLiteral("802")}));
    ExpectListMarksItsRows(*List, {QStringLiteral("801"), QStringLiteral("802")});
}

TEST_F(FinancialDocumentsTest, TheListOpensAsWideAsItsColumnsOrTheWorkAreaLets)
{
    // On the smallest screen the program is made for the columns are wider than the work area:
    // the list opens across all of it.
    Window->resize(1366, 768);
    Window->show();
    InsertDocument(801, 1, 100.0, QStringLiteral("PLN"), 100.0, 100.0);
    InsertDocument(802, 1, 200.0, QStringLiteral("PLN"), 200.0, 100.0);
    // Entering the company again closes its windows.
    EnterCompany(Current.Company);
    OpenList();
    QCoreApplication::processEvents();
    QWidget* frame = List->parentWidget();
    ASSERT_NE(frame, nullptr);
    auto* area = qobject_cast<QMdiArea*>(frame->parentWidget() ? frame->parentWidget()->parentWidget() : nullptr);
    ASSERT_NE(area, nullptr) << "the list is not in the work area";
    EXPECT_GE(frame->width(), area->viewport()->width() * 9 / 10);
    EXPECT_TRUE(area->viewport()->rect().contains(frame->geometry())) << "the list reaches out of the work area";
}

TEST_F(FinancialDocumentsTest, AForeignDocumentStoresItsAmountRateAndMultiplierAndAZlotyOneNone)
{
    for (const bool backToZloty : {false, true}) {
        Ui->QueueForm<TFDokumentFinansowy>([&](TFDokumentFinansowy& form) {
            Choose(form, 104);
            form.ETytulem->setText(backToZloty ? QStringLiteral("PLN") : QStringLiteral("EUR"));
            form.KursWaluty->SetCurrency(QStringLiteral("EUR"));
            form.KursWaluty->Kurs->SetRate(4.3);
            form.KursWaluty->Kurs->SetMultiplier(1);
            // Typed as a user types it: the base amount follows the rate.
            TPBNumEdit* typed = form.KwotaEdit->KwotaWWalucieObcejEdit;
            typed->setFocus();
            typed->selectAll();
            typed->setText(QStringLiteral("1000"));
            Q_EMIT typed->editingFinished();
            form.ETytulem->setFocus();
            EXPECT_DOUBLE_EQ(form.KwotaEdit->GetKwotaWWalucieBazowej(), 4300.0);
            EXPECT_DOUBLE_EQ(form.KwotaDokumentu(), 1000.0);
            if (backToZloty) form.KursWaluty->SetCurrency(QStringLiteral("PLN"));
            form.BOK->click();
        });
        List->BInsert->click();
    }
    const auto foreign = Db().Query(QStringLiteral(
        "select Kwota, Kwota_Wal, KURS, PRZELICZNIK_KURSU, SYM_WALUTY from KP_DOKUMENT_FINANSOWY where Tytulem = 'EUR'"));
    ASSERT_TRUE(foreign && !foreign->AtEnd());
    EXPECT_DOUBLE_EQ(foreign->Value(0).toDouble(), 4300.0);
    EXPECT_DOUBLE_EQ(foreign->Value(1).toDouble(), 1000.0);
    EXPECT_DOUBLE_EQ(foreign->Value(2).toDouble(), 4.3);
    EXPECT_EQ(foreign->Value(3).toInt(), 1);
    EXPECT_EQ(foreign->Value(4).toString(), QStringLiteral("EUR"));
    const auto zloty = Db().Query(QStringLiteral(
        "select Kwota_Wal, KURS, PRZELICZNIK_KURSU, SYM_WALUTY from KP_DOKUMENT_FINANSOWY where Tytulem = 'PLN'"));
    ASSERT_TRUE(zloty && !zloty->AtEnd());
    for (int column : {0, 1, 2})
        EXPECT_TRUE(zloty->Value(column).isNull()) << column;
    EXPECT_EQ(zloty->Value(3).toString(), QStringLiteral("PLN"));
}

TEST_F(FinancialDocumentsTest, ATaxOfficeRecipientCarriesTheTaxTransferTextAndItsMicroAccount)
{
    const int office = Value(QStringLiteral("select min(ID_URZEDU) from URZEDY")).toInt();
    ASSERT_GT(office, 0);
    Db().Exec(QStringLiteral("update ADRESY_FIRMY set ID_URZEDU_SKARBOWEGO = :u where ID_FIRMY = :f"),
              {{QStringLiteral("u"), office}, {QStringLiteral("f"), Current.Company}});
    Db().Exec(QStringLiteral("insert into RACHUNEK_URZEDU (ID_RACHUNKU, ID_URZEDU, NUMER_RACHUNKU, LK, NRB, "
                             "RODZAJ_RACHUNKU, MIKRORACHUNEK_ID_FIRMY) values (801, :u, '10100071222012345678901234', "
                             "'45', 1, 2, :f), (802, :u, '10100071222000000000000001', '11', 1, 1, null)"),
              {{QStringLiteral("u"), office}, {QStringLiteral("f"), Current.Company}});
    Db().Exec(QStringLiteral("update KP_UDZIALOWIEC set NIP = '526-025-02-74' where ID = :p"),
              {{QStringLiteral("p"), Current.Partner}});

    GiveCompanyDefaultAccount();
    // A caller paying VAT asks for the office of the company's seat and its micro-account.
    TransferRequest::BrowserText = QStringLiteral("VAT");
    TransferRequest::TypOdbiorcy = QStringLiteral("U");
    TransferRequest::PrzelewTyp = 1;
    Ui->QueueForm<TFDokumentFinansowy>([&](TFDokumentFinansowy& form) {
        EXPECT_TRUE(form.BUrzad->isChecked());
        ASSERT_NE(form.Odbiorca(), nullptr);
        EXPECT_EQ(form.Odbiorca()->ID, office);
        EXPECT_EQ(form.Odbiorca()->IDRachunku, 801);
        EXPECT_EQ(form.Kierunek(), 2);
        EXPECT_TRUE(form.PageControl->isTabVisible(form.PageControl->indexOf(form.TabPodatkowy)));
        form.ESymbol->setCurrentText(QStringLiteral("PIT5L"));
        EXPECT_EQ(form.ENIP->text(), QStringLiteral("5260250274"));
        form.ESymbol->setCurrentText(QStringLiteral("VAT7"));
        EXPECT_EQ(form.ENIP->text(), TWalidator::DigitOnly(TAktualnaFirma::NIP));
        form.ENIP->setText(QStringLiteral("1234563218"));
        form.ETyp->setText(QStringLiteral("N"));
        form.EOkres1->setText(QStringLiteral("24"));
        form.EOkres2->setCurrentText(QStringLiteral("M"));
        form.EOkres3->setText(QStringLiteral("03"));
        form.EOkres4->clear();
        form.EIdentyfikacja->clear();
        form.KwotaEdit->SetKwotaWWalucieBazowej(100);
        form.ETytulem->setText(QStringLiteral("VAT-7 03/2024"));
        form.BOK->click();
    });
    ASSERT_FALSE(DataM->InsertRecordInTransaction(TFDokumentFinansowy::Kind, nullptr, DataM->EditCommand, true, 0, true)
                     .isEmpty());
    EXPECT_EQ(Value(QStringLiteral("select Ciag_Podatkowy from KP_DOKUMENT_FINANSOWY")).toString(),
              QStringLiteral("1234563218    N24M03  VAT7                       "));
    EXPECT_EQ(Value(QStringLiteral("select Typ_Platnika || ID_Rachunku from KP_DOKUMENT_FINANSOWY")).toString(),
              QStringLiteral("U") + QString::number(kCompanyAccount));

    // Edited with a date before 2020 the office's accounts leave micro-accounts out; from 2020 on
    // they offer them.
    List->RefreshGrid();
    ASSERT_TRUE(List->DBGrid->HasRows());
    Ui->QueueForm<TFDokumentFinansowy>([&](TFDokumentFinansowy& form) {
        const auto accounts = [&] {
            QStringList ids;
            for (auto r = form.Connection()->Query(form.Odbiorca()->SQLRachunkow()); r && !r->AtEnd(); r->Next())
                ids << r->Value(0).toString();
            ids.sort();
            return ids;
        };
        form.EData->setDate(QDate(2019, 12, 31));
        EXPECT_EQ(form.FiltrMikrorachunkow(), 2);
        EXPECT_EQ(accounts(), QStringList{QStringLiteral("802")});
        form.EData->setDate(QDate(2020, 1, 1));
        EXPECT_EQ(form.FiltrMikrorachunkow(), 0);
        EXPECT_EQ(accounts(), (QStringList{QStringLiteral("801"), QStringLiteral("802")}));
        // A stored text of 48 characters reads as the defaults.
        form.UstawCiagPodatkowy(QString(48, u'1'));
        EXPECT_EQ(form.CiagPodatkowy(), findocs::BuildTaxText({}));
        form.BAnuluj->click();
    });
    Ui->QueueAnswer(QStringLiteral("Czy chcesz zapisać zmiany ?"), IDNO);
    List->BUpdate->click();
}

TEST_F(FinancialDocumentsTest, DeletingRefusesALockedMonthAndOtherwiseReopensWhatTheDocumentPaid)
{
    EntryBuilder::Main(9001, Current.Company, QDate(2025, 3, 1))
        .Set(QStringLiteral("Wartosc"), 800.0)
        .Set(QStringLiteral("KIERUNEK"), 2)
        .Write(Db());
    InsertDocument(77, 1, 800, QStringLiteral("PLN"), 800, 100);
    dormo::database::AddSettlement(Db(), {.entryId = 9001, .documentId = 77, .amount = 800.0});
    EXPECT_DOUBLE_EQ(Value(QStringLiteral("select Pozostalo from KP_ZAPIS where ID = 9001")).toDouble(), 0.0);
    List->RefreshGrid();
    ASSERT_TRUE(List->DBGrid->LocateKey(77));

    Db().Exec(QStringLiteral("insert into KP_BLOKOWANIE_OKRESOW (IDFirmy, CzyFirma, Data) values (:f, 1, '2025-03-01')"),
              {{QStringLiteral("f"), Current.Company}});
    TAktualnyUzytkownik::ID = 2001;
    Ui->ExpectMessage(QStringLiteral("w okresie zablokowanym"));
    List->BDel->click();
    TAktualnyUzytkownik::ID = kAdministrator;
    EXPECT_EQ(Value(QStringLiteral("select count(*) from KP_ROZRACHUNEK")).toInt(), 1);

    Db().Exec(QStringLiteral("delete from KP_BLOKOWANIE_OKRESOW"));
    Ui->QueueAnswer(QStringLiteral("Czy potwierdzasz usunięcie"), IDYES);
    Ui->QueueAnswer(QStringLiteral("powiązane z rozrachunkami"), IDYES);
    List->BDel->click();
    EXPECT_TRUE(Ui->Messages().last().contains(QStringLiteral("Usunięcie spowoduje rozłączenie rozrachunków")));
    EXPECT_EQ(Value(QStringLiteral("select count(*) from KP_DOKUMENT_FINANSOWY")).toInt(), 0);
    EXPECT_EQ(Value(QStringLiteral("select count(*) from KP_ROZRACHUNEK")).toInt(), 0);
    EXPECT_DOUBLE_EQ(Value(QStringLiteral("select Pozostalo from KP_ZAPIS where ID = 9001")).toDouble(), 800.0);
}

TEST_F(FinancialDocumentsTest, TheFiltersSelectTheCompanysVisibleDocumentsByTypeDirectionSettlementAndCurrency)
{
    InsertDocument(1, 3, 100, QStringLiteral("PLN"), 100, 100);
    InsertDocument(2, 103, 100, QStringLiteral("PLN"), 40, 40);
    InsertDocument(3, 1, 100, QStringLiteral("PLN"), 0, 0);
    InsertDocument(4, 101, 430, QStringLiteral("EUR"), 215, 50);
    InsertDocument(5, 2, 430, QStringLiteral("EUR"), 430, 100);
    InsertDocument(6, 3, 100, QStringLiteral("PLN"), 100, 100, 0, 1);             // being added
    InsertDocument(7, 3, 100, QStringLiteral("PLN"), 100, 100, Current.Company + 1); // another company
    InsertDocument(8, 103, 100, QStringLiteral("PLN"), 100, 100, -Current.Company);
    Db().Exec(QStringLiteral("update KP_DOKUMENT_FINANSOWY set Typ_Platnika = 'u' where ID_Dokumentu_Finansowego = 3"));
    EXPECT_EQ(ListedKeys(), (QStringList{"1", "2", "3", "4", "5", "8"}));

    struct Case
    {
        QString component;
        QString value;
        QStringList expected;
    };
    const Case cases[] = {
        {QStringLiteral("Typ dokumentu"), QStringLiteral("Kasa"), {"1", "2", "8"}},
        {QStringLiteral("Typ dokumentu"), QStringLiteral("Przelew"), {"3", "4"}},
        {QStringLiteral("Kierunek płatności"), QStringLiteral("Płatność przychodząca <"), {"2", "4", "8"}},
        {QStringLiteral("Kierunek płatności"), QStringLiteral("Płatność wychodząca >"), {"1", "3", "5"}},
        {QStringLiteral("Stan rozliczenia"), QStringLiteral("Nie rozlicza"), {"1", "5", "8"}},
        {QStringLiteral("Stan rozliczenia"), QStringLiteral("Rozlicza częścią"), {"2", "4"}},
        {QStringLiteral("Stan rozliczenia"), QStringLiteral("Rozlicza całością"), {"3"}},
        {QStringLiteral("Waluta"), QStringLiteral("EUR"), {"4", "5"}},
        {QStringLiteral("Typ odbiorcy"), QStringLiteral("Urząd"), {"3"}},
    };
    for (const Case& c : cases) {
        ChooseAutoFilterValue(*List, c.component, c.value);
        EXPECT_EQ(ListedKeys(), c.expected) << c.component.toStdString() << " " << c.value.toStdString();
    }
    // The contractor's documents, by the party columns of the list.
    SQLInfo info;
    TFCZapisKontrahent contractor(List, TFDokumentFinansowyB::Kind);
    contractor.BuildCondition(nullptr, kContractor, info);
    EXPECT_EQ(Value(QStringLiteral("select count(*) from KP_DOKUMENT_FINANSOWY where ") + info.Condition, info.Params)
                  .toInt(),
              7);
}

TEST_F(FinancialDocumentsTest, TheListTellsTheLatestWhiteListCheckOfAContractorsAccount)
{
    EXPECT_TRUE(Value(QStringLiteral("select KP_RemoveNonNumericsFromString(null)")).isNull());
    EXPECT_EQ(Value(QStringLiteral("select KP_RemoveNonNumericsFromString('PL 61-1090 ab')")).toString(),
              QStringLiteral("611090"));
    InsertDocument(1, 1, 100, QStringLiteral("PLN"), 100, 100);
    InsertDocument(2, 1, 100, QStringLiteral("PLN"), 100, 100);
    InsertDocument(3, 1, 100, QStringLiteral("PLN"), 100, 100);
    Db().Exec(QStringLiteral("update KP_DOKUMENT_FINANSOWY set Nr_Rachunku_Platnika = :n"),
              {{QStringLiteral("n"), QStringLiteral("61 1090 1014 0000 0712 1981 2874")}});
    Db().Exec(QStringLiteral("update KP_DOKUMENT_FINANSOWY set Typ_Platnika = 'U' where ID_Dokumentu_Finansowego = 3"));
    // Two checks: the later one says the account is on the list.
    for (const auto& [day, status] : {std::pair{QStringLiteral("2025-01-02"), 0}, std::pair{QStringLiteral("2025-02-03"), 1}})
        Db().Exec(QStringLiteral("insert into WPVAT_WERYFIKACJA (ID, RODZAJ, NIP, NUMER, NA_DZIEN, STATUS, "
                                 "CZAS_ZAPYTANIA) values (:id, 1, '1234563218', :numer, :dzien, :status, :dzien)"),
                  {{QStringLiteral("id"), status + 1},
                   {QStringLiteral("numer"), kContractorNumber},
                   {QStringLiteral("dzien"), day},
                   {QStringLiteral("status"), status}});
    Db().Exec(QStringLiteral("update KP_DOKUMENT_FINANSOWY set Nr_Rachunku_Platnika = '11' where "
                             "ID_Dokumentu_Finansowego = 2"));
    EXPECT_EQ(Rows(QStringLiteral("select coalesce(cast(WartoscStatusuRach as varchar(5)), 'null') from "
                                  "KP_V_DOKUMENT_FINANSOWY order by ID_Dokumentu_Finansowego")),
              (QStringList{"1", "null", "2"}));
    EXPECT_EQ(TFDokumentFinansowyB::StatusText(QStringLiteral("1")), QStringLiteral("Nr rachunku jest w wykazie MF"));
    EXPECT_EQ(TFDokumentFinansowyB::StatusText(QStringLiteral("2")), QStringLiteral("niedotyczy"));
}

TEST_F(FinancialDocumentsTest, ThePropertiesPanelShowsTheCurrentDocumentOnceAndRemembersItsState)
{
    InsertDocument(41, 1, 4300, QStringLiteral("EUR"), 4300, 100);
    Db().Exec(QStringLiteral("update KP_DOKUMENT_FINANSOWY set Kwota_Wal = 1000, VAT_PP = 0 where ID_Dokumentu_Finansowego = 41"));
    InsertDocument(42, 5, 100, QStringLiteral("PLN"), 100, 100);
    List->RefreshGrid();
    ASSERT_TRUE(List->DBGrid->LocateKey(41));
    TFrWlasciwosciObiektu& panel = *List->FrWlasciwosciObiektu;
    EXPECT_TRUE(panel.isHidden());
    List->BWlasciwosciObiektu->click();
    EXPECT_FALSE(panel.isHidden());
    panel.SetCategoryState(QStringLiteral("1"));
    EXPECT_TRUE(panel.Timer->isActive());
    panel.TimerTimer();
    const auto value = [&](const QString& caption) {
        for (QTreeWidgetItem* row : panel.Rows)
            if (row->text(0) == caption) return row->text(1).replace(QChar(0xA0), u' ');
        return QStringLiteral("(brak)");
    };
    ASSERT_EQ(panel.pgTabela->topLevelItemCount(), 1);
    EXPECT_EQ(panel.pgTabela->topLevelItem(0)->text(0), QStringLiteral("DOKUMENT FINANSOWY"));
    EXPECT_EQ(value(QStringLiteral("Kwota")), QStringLiteral("1 000,00  EUR"));
    EXPECT_EQ(value(QStringLiteral("w tym VAT PP")), QStringLiteral("0,00  EUR"));
    EXPECT_EQ(value(QStringLiteral("Typ płatności")), QStringLiteral("przelew wychodzący"));
    EXPECT_EQ(value(QStringLiteral("Nazwa płatnika")), QStringLiteral("Hurtownia"));
    // After a load the entry categories are open, and only they changed.
    EXPECT_EQ(panel.GetCategoryState(), QStringLiteral("1") + QString(8, u'0') + u'1' + QString(16, u'0') + u'1');

    // The same document again loads nothing; another one, once.
    panel.ShowObject(36, 41, false);
    EXPECT_FALSE(panel.Timer->isActive());
    ASSERT_TRUE(List->DBGrid->LocateKey(42));
    EXPECT_TRUE(panel.Timer->isActive());
    panel.TimerTimer();
    EXPECT_EQ(value(QStringLiteral("Kwota")), QStringLiteral("100,00 "));
    EXPECT_EQ(value(QStringLiteral("Typ płatności")), QString());

    const QString section = List->PositionSection();
    List->close();
    EXPECT_EQ(DataM->ReadIni(section, QStringLiteral("BWlasciwosciObiektu"), QString()), QStringLiteral("1"));
    EXPECT_EQ(DataM->ReadIni(section, QStringLiteral("ExpandedState"), QString()).size(), 27);
}

} // namespace

// An office as a user keeps it from the main window's list of offices: a tax office, a ZUS
// branch or a statistical office, its official code chosen from the lists, and its accounts.
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>

#include "AddressFixture.h"
#include "dormo/addresses/UrzadSkarbowy.h"
#include "dormo/addresses/WyborKodu.h"
#include "dormo/bankaccounts/RachunekFr.h"
#include "dormo/bankaccounts/RachunkiBankowe.h"
#include "dormo/core/Browsers.h"
#include "platform/base/UiService.h"
#include "support/MenuCommands.h"
#include "support/QtPrinters.h"

namespace {

class OfficesTest : public AddressFixture
{
protected:
    void SetUp() override
    {
        AddressFixture::SetUp();
        RegisterBankAccounts();
    }

    TFUrzad_SkarbowyB* OpenOffices()
    {
        RunOfferedCommand(*Window, QStringLiteral("mUrzedy"));
        for (QWidget* window : OpenChildWindows())
            if (auto* list = qobject_cast<TFUrzad_SkarbowyB*>(window))
                return list;
        return nullptr;
    }

    // Chooses the code in the code chooser the form's button opens.
    void Choose(TFUrzad_Skarbowy& form, const QString& code)
    {
        Ui->QueueForm<TFWyborKodu>([code](TFWyborKodu& picker) {
            QTreeWidgetItem* node = FindCode(picker.ftvUrzedy, code);
            ASSERT_NE(node, nullptr) << code.toStdString();
            picker.ftvUrzedy->setCurrentItem(node);
            picker.BOK->click();
        });
        form.BRachunek->click();
    }

    // "name | postcode | town | street | phone | e-mail | code | type" of the office.
    QString Office(int id)
    {
        auto r = Db().Query(QStringLiteral("select NAZWA, KOD_POCZTOWY, MIEJSCOWOSC, ULICA_LOKAL, TELEFON, E_MAIL, KOD_US, "
                                           "TYP_URZEDU from URZEDY where ID_URZEDU = :id"),
                            {{QStringLiteral("id"), id}});
        if (!r || r->AtEnd())
            return QStringLiteral("(none)");
        QStringList cells;
        for (int i = 0; i < 8; ++i)
            cells << r->Value(i).toString();
        return cells.join(QStringLiteral(" | "));
    }

    static QString Shown(const TFUrzad_Skarbowy& form)
    {
        return QStringList{form.ENazwa->toPlainText(), form.EKod->text(),    form.EMiasto->text(), form.EAdres->text(),
                           form.ETelefon->text(),      form.EMail->text(),   form.EKodUS->text()}
            .join(QStringLiteral(" | "));
    }
};

TEST_F(OfficesTest, ANewOfficeStartsAsTheTypeOfItsListAndItsTypeDecidesTheCodeListAndACancelLeavesNoRow)
{
    const int before = Db().Scalar(QStringLiteral("select count(*) from URZEDY")).toInt();
    struct Start
    {
        const char* list;
        const char* name;
        QRadioButton* TFUrzad_Skarbowy::*checked;
        int codeList;
    };
    const Start starts[] = {
        {"", "Urząd Skarbowy ", &TFUrzad_Skarbowy::rbUS, TFWyborKodu::TaxOffices},
        {"ZUS", "Oddział ZUS ", &TFUrzad_Skarbowy::rbZUS, TFWyborKodu::ZusBranches},
        {"GUS", "Oddział GUS ", &TFUrzad_Skarbowy::rbGUS, -1},
    };
    for (const Start& s : starts) {
        SCOPED_TRACE(s.list);
        int placeholder = 0;
        Ui->QueueForm<TFUrzad_SkarbowyB>([&](TFUrzad_SkarbowyB& list) {
            Ui->QueueForm<TFUrzad_Skarbowy>([&](TFUrzad_Skarbowy& form) {
                placeholder = form.GetObjectID();
                EXPECT_EQ(form.windowTitle(), QStringLiteral("Dodawanie nowej pozycji"));
                EXPECT_EQ(form.ENazwa->toPlainText(), QString::fromUtf8(s.name));
                EXPECT_EQ(form.EAdres->text(), QStringLiteral("ul. "));
                EXPECT_TRUE((form.*s.checked)->isChecked());
                EXPECT_EQ(form.RodzajListyKodow, s.codeList);
                EXPECT_EQ(form.EKodUS->isEnabled(), s.codeList > 0);
                EXPECT_EQ(form.BRachunek->isEnabled(), s.codeList > 0);
                EXPECT_EQ(Db().Scalar(QStringLiteral("select count(*) from URZEDY where ID_URZEDU = :id"),
                                      {{QStringLiteral("id"), placeholder}})
                              .toInt(),
                          1);
                // "GUS" takes the code and its button away; "US" gives them back, empty.
                form.EKodUS->setText(QStringLiteral("1234"));
                form.rbGUS->click();
                EXPECT_FALSE(form.EKodUS->isEnabled());
                EXPECT_FALSE(form.BRachunek->isEnabled());
                EXPECT_EQ(form.EKodUS->text(), QString());
                EXPECT_EQ(form.ENazwa->toPlainText(), QStringLiteral("Oddział GUS "));
                form.rbUS->click();
                EXPECT_TRUE(form.EKodUS->isEnabled());
                EXPECT_TRUE(form.BRachunek->isEnabled());
                EXPECT_EQ(form.RodzajListyKodow, int(TFWyborKodu::TaxOffices));
                EXPECT_EQ(form.ENazwa->toPlainText(), QStringLiteral("Urząd Skarbowy "));
                form.ResetTouched();
                form.BAnuluj->click();
            });
            list.BInsert->click();
            list.reject();
        });
        ListaParametrow.AddParametr(QStringLiteral("CoWybrac"), QString::fromLatin1(s.list));
        DataM->SelectFromBrowser(TFUrzad_SkarbowyB::OfficesKind, QStringLiteral("0"));
        ASSERT_GT(placeholder, 0);
        EXPECT_EQ(Office(placeholder), QStringLiteral("(none)"));
    }
    EXPECT_EQ(Db().Scalar(QStringLiteral("select count(*) from URZEDY")).toInt(), before);
    EXPECT_EQ(Db().Scalar(QStringLiteral("select count(*) from KP_NOWY_REKORD")).toInt(), 0);
}

TEST_F(OfficesTest, AChosenCodeRenamesTheOfficeOnlyWhenTheUserAgreesAndOnlyATaxOfficeBringsItsAddress)
{
    Db().Exec(QStringLiteral("update KODY_US set Miasto = 'Bolesławiec', KodPocztowy = '59-700', Ulica = 'ul. "
                             "Teatralna 1', Telefon = '75 000 00 00', EMail = 'us.boleslawiec@example.pl' where ID = "
                             "'0202'"));
    Db().Exec(QStringLiteral("delete from KODY_ZUS where KodZUS = '990000'"));
    Db().Exec(QStringLiteral("insert into KODY_ZUS (KodZUS, NazwaZUS) values ('990000', 'Oddział ZUS w "
                             "Testowie')"));
    TFUrzad_SkarbowyB* list = OpenOffices();
    ASSERT_NE(list, nullptr);
    const QString bolesławiec = QStringLiteral("Urząd Skarbowy w Bolesławcu");

    Ui->QueueForm<TFUrzad_Skarbowy>([&](TFUrzad_Skarbowy& form) {
        // "Nie": only the code changes.
        Ui->QueueAnswer(QStringLiteral("Czy skorygować nazwę na \"") + bolesławiec + QStringLiteral("\"?"), IDNO);
        Choose(form, QStringLiteral("0202"));
        EXPECT_EQ(Shown(form), QStringLiteral("Urząd Skarbowy  |  |  | ul.  |  |  | 0202"));
        // "Tak": the name and the office's address and contacts with it.
        Ui->QueueAnswer(QStringLiteral("Czy skorygować nazwę na \"") + bolesławiec + QStringLiteral("\"?"), IDYES);
        Choose(form, QStringLiteral("0202"));
        EXPECT_EQ(Shown(form), QStringLiteral("Urząd Skarbowy w Bolesławcu | 59-700 | Bolesławiec | ul. Teatralna 1 | "
                                              "75 000 00 00 | us.boleslawiec@example.pl | 0202"));
        // The same name again: no question, the code only.
        form.EKodUS->clear();
        Choose(form, QStringLiteral("0202"));
        EXPECT_EQ(form.EKodUS->text(), QStringLiteral("0202"));

        // A ZUS code brings the branch's name and code and leaves the address as typed: the ZUS
        // list holds no addresses, and a tax office's must not land in a branch.
        form.rbZUS->click();
        form.EMiasto->setText(QStringLiteral("Testowo"));
        Ui->QueueAnswer(QStringLiteral("Czy skorygować nazwę na \"Oddział ZUS w Testowie\"?"), IDYES);
        Choose(form, QStringLiteral("990000"));
        EXPECT_EQ(Shown(form), QStringLiteral("Oddział ZUS w Testowie | 59-700 | Testowo | ul. Teatralna 1 | 75 000 00 "
                                              "00 | us.boleslawiec@example.pl | 990000"));

        // A pasted name of two lines is kept on one; a text that is no e-mail address is refused.
        form.ENazwa->setPlainText(QStringLiteral("Oddział ZUS\nw Testowie"));
        form.EMail->setText(QStringLiteral("nie adres"));
        Ui->ExpectMessage(QStringLiteral("Niepoprawny adres e-mail!"));
        form.BOK->click();
        EXPECT_TRUE(form.isVisible());
        form.EMail->setText(QStringLiteral("zus@example.pl"));
        form.BOK->click();
    });
    list->BInsert->click();
    const int id = list->LastEditResult.toInt();
    ASSERT_GT(id, 0);
    EXPECT_EQ(Office(id), QStringLiteral("Oddział ZUS w Testowie | 59-700 | Testowo | ul. Teatralna 1 | 75 000 00 00 | "
                                         "zus@example.pl | 990000 | ZUS"));

    // Edited, a branch shows its code and the chooser offers the ZUS list.
    ASSERT_TRUE(list->DBGrid->LocateKey(id));
    Ui->QueueForm<TFUrzad_Skarbowy>([&](TFUrzad_Skarbowy& form) {
        EXPECT_EQ(form.windowTitle(), QStringLiteral("Edycja danych "));
        EXPECT_TRUE(form.rbZUS->isChecked());
        EXPECT_EQ(form.EKodUS->text(), QStringLiteral("990000"));
        EXPECT_EQ(form.RodzajListyKodow, int(TFWyborKodu::ZusBranches));
        form.BAnuluj->click();
    });
    list->BUpdate->click();
}

TEST_F(OfficesTest, TheAccountsPageShowsInACompanyOnlyTheCompanysMicroAccountBesideTheStandardOnes)
{
    const int office = 10202; // Urząd Skarbowy w Bolesławcu
    const int other = Company(QStringLiteral("Inna"));
    const auto account = [&](int id, const char* number, int kind, const QVariant& company) {
        Db().Exec(QStringLiteral("insert into RACHUNEK_URZEDU (ID_RACHUNKU, ID_URZEDU, NUMER_RACHUNKU, LK, NRB, "
                                 "RODZAJ_RACHUNKU, MIKRORACHUNEK_ID_FIRMY) values (:id, :urzad, :numer, '12', 1, :rodzaj, "
                                 ":firma)"),
                  {{QStringLiteral("id"), id},
                   {QStringLiteral("urzad"), office},
                   {QStringLiteral("numer"), QString::fromLatin1(number)},
                   {QStringLiteral("rodzaj"), kind},
                   {QStringLiteral("firma"), company}});
    };
    account(1, "101000712223000000000001", 1, QVariant());
    account(2, "101000712223000000000002", 2, Firma);
    account(3, "101000712223000000000003", 2, other);
    const auto listed = [&] {
        QStringList ids;
        Ui->QueueForm<TFUrzad_Skarbowy>([&](TFUrzad_Skarbowy& form) {
            EXPECT_EQ(form.Pages->tabText(1), QStringLiteral("&2) Konta"));
            TWFDBGrid* grid = form.RachunekFr1->DBGrid;
            for (int row = 0; row < grid->Model()->rowCount(); ++row)
                ids << grid->Model()->Key(row).toString();
            form.BAnuluj->click();
        });
        DataM->UpdateRecordById(TFUrzad_SkarbowyB::OfficesKind, QString::number(office));
        ids.sort();
        return ids;
    };
    // Without a company every account of the office; in a company its own micro-account only.
    EXPECT_EQ(listed(), (QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}));
    Ui->QueueForm<TFFirmaB>([this](TFFirmaB& list) {
        ASSERT_TRUE(list.DBGrid->LocateKey(Firma));
        list.BSelect->click();
    });
    RunOfferedCommand(*Window, QStringLiteral("mWyborFirmy"));
    ASSERT_EQ(TAktualnaFirma::ID, Firma);
    EXPECT_EQ(listed(), (QStringList{QStringLiteral("1"), QStringLiteral("2")}));
}

// The list shows the offices' whole names, the longest of the seeded tax offices included, without
// the user widening the column first.
TEST_F(OfficesTest, TheListShowsTheOfficesWholeNames)
{
    TFUrzad_SkarbowyB* list = OpenOffices();
    ASSERT_NE(list, nullptr);
    const QString longest =
        Db().Scalar(QStringLiteral("select NAZWA from URZEDY where TYP_URZEDU = 'US' order by length(NAZWA) desc, NAZWA limit 1"))
            .toString();
    ASSERT_GT(longest.size(), 30);
    int column = -1;
    for (int i = 0; i < list->DBGrid->Columns().size(); ++i)
        if (list->DBGrid->Columns()[i].FieldName == QStringLiteral("nazwa")) column = list->DBGrid->Model()->ModelColumn(i);
    ASSERT_GE(column, 0);
    // The cell's text margins come on top of the text itself.
    EXPECT_GE(list->DBGrid->columnWidth(column), list->DBGrid->fontMetrics().horizontalAdvance(longest) + 8)
        << longest.toStdString();
}

TEST_F(OfficesTest, AnEditedStatisticalOfficeCannotTakeACode)
{
    const int gus =
        Db().Scalar(QStringLiteral("select min(ID_URZEDU) from URZEDY where TYP_URZEDU = 'GUS'")).toInt();
    ASSERT_GT(gus, 0);
    TFUrzad_SkarbowyB* list = OpenOffices();
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(list->DBGrid->LocateKey(gus));
    Ui->QueueForm<TFUrzad_Skarbowy>([&](TFUrzad_Skarbowy& form) {
        EXPECT_TRUE(form.rbGUS->isChecked());
        EXPECT_FALSE(form.EKodUS->isEnabled());
        EXPECT_FALSE(form.BRachunek->isEnabled());
        form.BAnuluj->click();
    });
    list->BUpdate->click();
}

} // namespace

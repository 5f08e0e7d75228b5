// The accounting office's data from the main window's "Dane biura rachunkowego", and its
// addresses copied into client companies as their documentation place.
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>

#include "CompanyPeriodsFixture.h"
#include "dormo/addresses/Addresses.h"
#include "dormo/addresses/Adres.h"
#include "dormo/companies/FirmaB.h"
#include "dormo/companyperiods/DaneBiura.h"
#include "platform/base/MsgBox.h"
#include "platform/grid/WFDBGrid.h"
#include "platform/tools/DayNumbers.h"

namespace {

class DaneBiuraTest : public CompanyPeriodsFixture
{
protected:
    void SetUp() override
    {
        CompanyPeriodsFixture::SetUp();
        RegisterCompanies();
        for (int id : {31, 32, 33, 34})
            AddCompany(id, QStringLiteral("Klient %1").arg(id));
        // A company's own seat, which no office address touches.
        Db().Exec(QStringLiteral("insert into ADRESY_FIRMY (ID_FIRMY, TYP_ADRESU, KP_DATA_OD, MIEJSCOWOSC) "
                                 "values (31, 'S', '2020-01-01', 'Siedziba')"));
        Office(5, QStringLiteral("2024-01-01"), QStringLiteral("Biurowo"), QStringLiteral("Rachunkowa"));
        Office(6, QStringLiteral("2025-01-01"), QStringLiteral("Inne"), QStringLiteral("Boczna"));
    }

    void Office(int id, const QString& from, const QString& city, const QString& street)
    {
        Db().Exec(QStringLiteral("insert into KP_ADRES_BIURA (ID, DATA_OD, MIASTO, ULICA, NR_DOMU, KOD_POCZTOWY, FAX, EMAIL, "
                                 "SYM_KRAJU) values (:id, :od, :m, :u, '7', '00-950', '22 111', 'biuro@example.pl', 'PL')"),
                  {{QStringLiteral("id"), id},
                   {QStringLiteral("od"), from},
                   {QStringLiteral("m"), city},
                   {QStringLiteral("u"), street}});
    }

    // The documentation places copied from the office: company, office address, start (date and
    // day number), city, street, fax, e-mail.
    QStringList Copies()
    {
        return Rows(QStringLiteral("select ID_FIRMY, ID_URZEDU_SKARBOWEGO, substr(KP_DATA_OD, 1, 10), DATA_OD, MIEJSCOWOSC, "
                                   "ULICA, FAKS, E_MAIL from ADRESY_FIRMY where TYP_ADRESU = 'R' order by ID_FIRMY"));
    }

    // Opens the office form from the main window and runs the step in it.
    void InOfficeForm(std::function<void(TFDaneBiura&)> step)
    {
        Ui->QueueForm<TFDaneBiura>(std::move(step));
        Run(QStringLiteral("mBiuroRachunkowe"));
    }

    // "Dodaj do firm" on the office address: the companies chooser marks the given companies
    // and confirms (or is cancelled).
    void CopyInto(TFDaneBiura& form, int address, QStringList companies, bool confirm = true)
    {
        ASSERT_TRUE(form.DBGrid->LocateKey(address));
        Ui->QueueForm<TFFirmaB>([companies, confirm](TFFirmaB& chooser) {
            if (!confirm) {
                chooser.reject();
                return;
            }
            ASSERT_TRUE(chooser.DBGrid->LocateKey(34));
            chooser.DBGrid->SetMarkedKeys(companies);
            chooser.BSelect->click();
        });
        form.BUstaw->click();
    }

    // The copies the open form's transaction holds.
    static int HeldCopies(TFDaneBiura& form)
    {
        return form.Connection()->Scalar(QStringLiteral("select count(*) from ADRESY_FIRMY where TYP_ADRESU = 'R'")).toInt();
    }

    QString Clarion(const QDate& date) { return QString::number(DayNumber(TDateTime(date), DayCount::Clarion)); }
};

TEST_F(DaneBiuraTest, TheOfficeDataAreSavedFromTheMainWindow)
{
    InOfficeForm([](TFDaneBiura& form) {
        EXPECT_EQ(form.windowTitle(), QStringLiteral("Edycja danych biura rachunkowego"));
        EXPECT_EQ(form.DBGrid->Model()->rowCount(), 2);
        EXPECT_TRUE(form.BUUpdate->isEnabled());
        form.eNIP->setText(QStringLiteral("525-000-00-00"));
        form.eNazwa->setText(QStringLiteral("Biuro Rachunkowe Lipa"));
        form.EImie->setText(QStringLiteral("Żaneta"));
        form.ENazwisko->setText(QStringLiteral("Lipińska"));
        form.BOK->click();
    });
    EXPECT_EQ(Rows(QStringLiteral("select ID, NIP, Nazwa, ImieWlasciciela, NazwiskoWlasciciela from KP_BIURO")),
              QStringList{QStringLiteral("1|525-000-00-00|Biuro Rachunkowe Lipa|Żaneta|Lipińska")});
    // Opened again, it shows what was saved.
    InOfficeForm([](TFDaneBiura& form) {
        EXPECT_EQ(form.eNazwa->text(), QStringLiteral("Biuro Rachunkowe Lipa"));
        EXPECT_EQ(form.ENazwisko->text(), QStringLiteral("Lipińska"));
        form.BAnuluj->click();
    });
}

TEST_F(DaneBiuraTest, AnOfficeAddressCopiedIntoMarkedCompaniesFollowsTheOfficeAddress)
{
    InOfficeForm([this](TFDaneBiura& form) {
        CopyInto(form, 5, {QStringLiteral("31"), QStringLiteral("32"), QStringLiteral("33")});
        CopyInto(form, 6, {QStringLiteral("34")});
        form.BOK->click();
    });
    const QString start = Clarion(QDate(2024, 1, 1));
    EXPECT_EQ(start, QStringLiteral("81453")); // days from 28 December 1800
    QStringList copies;
    for (int company : {31, 32, 33})
        copies << QStringLiteral("%1|5|2024-01-01|%2|Biurowo|Rachunkowa|22 111|biuro@example.pl").arg(company).arg(start);
    copies << QStringLiteral("34|6|2025-01-01|%1|Inne|Boczna|22 111|biuro@example.pl").arg(Clarion(QDate(2025, 1, 1)));
    EXPECT_EQ(Copies(), copies);

    // The office address changed (as its form saves it): the three copies follow, no other row.
    Db().Exec(QStringLiteral("update KP_ADRES_BIURA set MIASTO = 'Nowe Biurowo', DATA_OD = '2024-02-01' where ID = 5"));
    Dormos::AktualizujAdresyFirm(Db(), 5);
    EXPECT_EQ(Rows(QStringLiteral("select ID_FIRMY, MIEJSCOWOSC, substr(KP_DATA_OD, 1, 10), DATA_OD from ADRESY_FIRMY "
                                  "order by ID_FIRMY, TYP_ADRESU")),
              (QStringList{QStringLiteral("31|Nowe Biurowo|2024-02-01|%1").arg(Clarion(QDate(2024, 2, 1))),
                           QStringLiteral("31|Siedziba|2020-01-01|0"),
                           QStringLiteral("32|Nowe Biurowo|2024-02-01|%1").arg(Clarion(QDate(2024, 2, 1))),
                           QStringLiteral("33|Nowe Biurowo|2024-02-01|%1").arg(Clarion(QDate(2024, 2, 1))),
                           QStringLiteral("34|Inne|2025-01-01|%1").arg(Clarion(QDate(2025, 1, 1)))}));

    // Deleting the office address in the form removes its copies and keeps the other rows.
    InOfficeForm([this](TFDaneBiura& form) {
        ASSERT_TRUE(form.DBGrid->LocateKey(5));
        Ui->QueueAnswer(QStringLiteral("Czy potwierdzasz usunięcie wybranego rekordu?"), IDYES);
        form.BUDel->click();
        EXPECT_EQ(form.DBGrid->Model()->rowCount(), 1);
        form.BOK->click();
    });
    EXPECT_EQ(Rows(QStringLiteral("select ID_FIRMY, TYP_ADRESU from ADRESY_FIRMY order by ID_FIRMY")),
              (QStringList{QStringLiteral("31|S"), QStringLiteral("34|R")}));
    EXPECT_EQ(Rows(QStringLiteral("select ID from KP_ADRES_BIURA")), QStringList{QStringLiteral("6")});
}

TEST_F(DaneBiuraTest, AnOfficeAddressAddedAndEditedThroughTheAddressFormCarriesItsCopies)
{
    RegisterAddresses();
    InOfficeForm([this](TFDaneBiura& form) {
        Ui->QueueForm<TFAdres>([](TFAdres& address) {
            address.dtDataOd->setDate(QDate(2026, 1, 1));
            address.EMiejscowosc->setText(QStringLiteral("Wrocław"));
            address.EUlica->setText(QStringLiteral("Rynek"));
            address.ENrDomu->setText(QStringLiteral("1"));
            address.EKodPocztowy->setText(QStringLiteral("50-101"));
            address.EPoczta->setText(QStringLiteral("Wrocław"));
            address.BOK->click();
        });
        form.BUInsert->click();
        ASSERT_EQ(form.DBGrid->Model()->rowCount(), 3);
        const int id = form.Connection()->Scalar(QStringLiteral("select ID from KP_ADRES_BIURA where MIASTO = 'Wrocław'")).toInt();
        CopyInto(form, id, {QStringLiteral("32")});
        ASSERT_TRUE(form.DBGrid->LocateKey(id));
        Ui->QueueForm<TFAdres>([](TFAdres& address) {
            EXPECT_EQ(address.EMiejscowosc->text(), QStringLiteral("Wrocław"));
            address.EMiejscowosc->setText(QStringLiteral("Opole"));
            address.BOK->click();
        });
        form.BUUpdate->click();
        form.BOK->click();
    });
    EXPECT_EQ(Rows(QStringLiteral("select ID_FIRMY, MIEJSCOWOSC, substr(KP_DATA_OD, 1, 10), DATA_OD from ADRESY_FIRMY "
                                  "where TYP_ADRESU = 'R'")),
              QStringList{QStringLiteral("32|Opole|2026-01-01|%1").arg(Clarion(QDate(2026, 1, 1)))});
}

TEST_F(DaneBiuraTest, DeletingMarkedOfficeAddressesRemovesTheCopiesOfEach)
{
    InOfficeForm([this](TFDaneBiura& form) {
        CopyInto(form, 5, {QStringLiteral("31"), QStringLiteral("32")});
        CopyInto(form, 6, {QStringLiteral("33")});
        form.DBGrid->SetMarkedKeys({QStringLiteral("5"), QStringLiteral("6")});
        Ui->QueueAnswer(QStringLiteral("Czy potwierdzasz usunięcie (2) ZAZNACZONYCH rekordów?"), IDYES);
        form.BUDel->click();
        EXPECT_FALSE(form.BUDel->isEnabled());
        form.BOK->click();
    });
    EXPECT_EQ(Copies(), QStringList{});
    EXPECT_EQ(Rows(QStringLiteral("select ID_FIRMY, TYP_ADRESU from ADRESY_FIRMY")), QStringList{QStringLiteral("31|S")});
}

TEST_F(DaneBiuraTest, NothingIsCopiedWithoutMarksOrWhenTheFormIsCancelled)
{
    InOfficeForm([this](TFDaneBiura& form) {
        CopyInto(form, 5, {}, false);         // the chooser cancelled
        CopyInto(form, 5, {});                // confirmed on the cursor's company without marks
        EXPECT_EQ(HeldCopies(form), 0);
        // Copies made and then the whole edit cancelled: they go with it.
        CopyInto(form, 5, {QStringLiteral("31"), QStringLiteral("32")});
        EXPECT_EQ(HeldCopies(form), 2);
        form.BAnuluj->click();
    });
    EXPECT_EQ(Copies(), QStringList{});
}

} // namespace

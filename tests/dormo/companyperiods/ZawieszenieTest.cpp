// Suspension periods of a company, added and edited as the company's list does it (the data
// module's record operations of kind 193 with the named parameter "IDFirmy").
#include <optional>

#include <QCheckBox>
#include <QDateEdit>
#include <QPushButton>

#include "CompanyPeriodsFixture.h"
#include "platform/base/MsgBox.h"
#include "dormo/companyperiods/ZawieszenieDzialalnosci.h"
#include "platform/tools/ListaParametrow.h"

namespace {

const QString kTooShort = QStringLiteral("Data 'Do' musi być co najmniej 30 dni późniejsza od daty 'Od' (wyjątkiem jest "
                                         "zawieszenie obejmujące cały luty)!");
const QString kOverlap = QStringLiteral("Wybrany okres zawieszenia pokrywa się z innym okresem już zapisanym dla tej firmy!");

class ZawieszenieTest : public CompanyPeriodsFixture
{
protected:
    static constexpr int Company = 20;

    void SetUp() override
    {
        CompanyPeriodsFixture::SetUp();
        AddCompany(Company, QStringLiteral("Uśpiona"));
        AddCompany(Company + 1, QStringLiteral("Inna"));
    }

    static void Fill(TFZawieszenieDzialalnosci& form, const QDate& od, const std::optional<QDate>& doDnia)
    {
        form.EDataOd->setDate(od);
        form.CDataDo->setChecked(doDnia.has_value());
        if (doDnia)
            form.EDataDo->setDate(*doDnia);
    }

    // Saves the period through the form; a refusal (its message expected) cancels the form.
    QString Add(const QDate& od, const std::optional<QDate>& doDnia, const QString& refusal = {})
    {
        ListaParametrow.AddParametr(QStringLiteral("IDFirmy"), Company);
        Ui->QueueForm<TFZawieszenieDzialalnosci>([od, doDnia](TFZawieszenieDzialalnosci& form) {
            Fill(form, od, doDnia);
            form.BOK->click();
        });
        if (!refusal.isEmpty()) {
            Ui->ExpectMessage(refusal);
            Ui->QueueForm<TFZawieszenieDzialalnosci>([this](TFZawieszenieDzialalnosci& form) {
                Ui->QueueAnswer(QStringLiteral("Czy chcesz zapisać zmiany ?"), IDNO); // "Czy chcesz zapisać zmiany ?"
                form.BAnuluj->click();
            });
        }
        return DataM->InsertRecord(193, nullptr, DataM->EditCommand, true, false);
    }

    QStringList Periods(int company = Company)
    {
        return Rows(QStringLiteral("select substr(DataOd, 1, 10), coalesce(substr(DataDo, 1, 10), '-'), "
                                   "coalesce(IloscDni, -1) from KP_ZAWIESZ where ID_FIRMY = :f order by DataOd"),
                    {{QStringLiteral("f"), company}});
    }
};

TEST_F(ZawieszenieTest, APeriodWithAnEndLastsThirtyDaysUnlessItIsTheWholeFebruary)
{
    const struct
    {
        QDate od;
        QDate doDnia;
        bool accepted;
    } cases[] = {
        {QDate(2023, 2, 1), QDate(2023, 2, 28), true},   // the whole February of a common year
        {QDate(2024, 2, 1), QDate(2024, 2, 29), true},   // ... and of a leap year
        {QDate(2024, 2, 1), QDate(2024, 2, 28), false},  // not the whole leap February
        {QDate(2023, 2, 2), QDate(2023, 2, 28), false},  // not from the 1st, shorter than 30 days
        {QDate(2023, 5, 1), QDate(2023, 5, 30), true},   // exactly 30 days
        {QDate(2023, 9, 1), QDate(2023, 9, 29), false},  // 29 days
    };
    for (const auto& c : cases) {
        Db().Exec(QStringLiteral("delete from KP_ZAWIESZ"));
        const QString id = Add(c.od, c.doDnia, c.accepted ? QString() : kTooShort);
        EXPECT_EQ(id.isEmpty(), !c.accepted) << c.od.toString(Qt::ISODate).toStdString();
        const QStringList expected =
            c.accepted ? QStringList{c.od.toString(Qt::ISODate) + u'|' + c.doDnia.toString(Qt::ISODate) + u'|' +
                                     QString::number(c.od.daysTo(c.doDnia) + 1)}
                       : QStringList{};
        EXPECT_EQ(Periods(), expected) << c.od.toString(Qt::ISODate).toStdString();
    }
}

TEST_F(ZawieszenieTest, PeriodsOfOneCompanyNeverOverlap)
{
    // Another company's period is no obstacle; an open period has no minimum length.
    Db().Exec(QStringLiteral("insert into KP_ZAWIESZ (ID_FIRMY, DataOd) values (:f, '2020-01-01')"),
              {{QStringLiteral("f"), Company + 1}});
    EXPECT_FALSE(Add(QDate(2024, 3, 1), std::nullopt).isEmpty());
    // An open period after an open one overlaps it.
    EXPECT_TRUE(Add(QDate(2025, 1, 1), std::nullopt, kOverlap).isEmpty());
    // So does a closed one running into it, and one before it does not.
    EXPECT_TRUE(Add(QDate(2024, 1, 1), QDate(2024, 3, 1), kOverlap).isEmpty());
    EXPECT_FALSE(Add(QDate(2024, 1, 1), QDate(2024, 2, 29)).isEmpty());
    EXPECT_EQ(Periods(), (QStringList{QStringLiteral("2024-01-01|2024-02-29|60"), QStringLiteral("2024-03-01|-|-1")}));
}

TEST_F(ZawieszenieTest, AnEditIsNotComparedWithItselfAndMayCloseThePeriod)
{
    ASSERT_FALSE(Add(QDate(2024, 3, 1), std::nullopt).isEmpty());
    const int id = Db().Scalar(QStringLiteral("select ID from KP_ZAWIESZ where ID_FIRMY = :f"), {{QStringLiteral("f"), Company}})
                       .toInt();
    Ui->QueueForm<TFZawieszenieDzialalnosci>([](TFZawieszenieDzialalnosci& form) {
        EXPECT_EQ(form.windowTitle(), QStringLiteral("Aktualizacja okresu zawieszenia dzialalnosci"));
        EXPECT_EQ(form.EDataOd->date(), QDate(2024, 3, 1));
        EXPECT_FALSE(form.CDataDo->isChecked());
        EXPECT_FALSE(form.EDataDo->isEnabled());
        // Ticking the end brings it 29 days after the start when it was nearer.
        form.EDataDo->setDate(QDate(2024, 3, 5));
        form.CDataDo->click();
        EXPECT_TRUE(form.EDataDo->isEnabled());
        EXPECT_EQ(form.EDataDo->date(), QDate(2024, 3, 30));
        form.EDataDo->setDate(QDate(2024, 6, 30));
        form.BOK->click();
    });
    EXPECT_EQ(DataM->UpdateRecord(193, nullptr, DataM->EditCommand, true, QString::number(id), false, 0), 1);
    EXPECT_EQ(Periods(), QStringList{QStringLiteral("2024-03-01|2024-06-30|122")});
}

} // namespace

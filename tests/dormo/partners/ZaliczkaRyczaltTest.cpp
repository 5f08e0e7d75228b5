// A flat-rate partner's income-tax advances: the names, numbers and dates of the periods, the list
// from the partner menu, the form's period types and the locked months on save and delete.
#include <QComboBox>
#include <QLabel>
#include <QRadioButton>
#include <QSpinBox>

#include <gtest/gtest.h>

#include "PartnerFixture.h"
#include "dormo/partners/ZaliczkaRyczalt.h"
#include "platform/editpack/PBNumEdit.h"
#include "platform/grid/WFDBGrid.h"

namespace {

QString Range(QChar type, int year, int month, bool byNumber)
{
    TDateTime first = TDateTime::FromDate(1999, 1, 1);
    TDateTime last = first;
    if (byNumber)
        Dormos::ZakresDatOkresuWgNumeru(type, year, month, first, last);
    else
        Dormos::ZakresDatOkresu(type, year, month, first, last);
    return first.Date().toString(Qt::ISODate) + u'/' + last.Date().toString(Qt::ISODate);
}

TEST(FlatRatePeriods, NumbersLastMonthsAndNamesOfEachType)
{
    const struct
    {
        char type;
        int month, number, lastMonth;
    } cases[] = {
        {'K', 7, 3, 9},  {'P', 7, 2, 12}, {'M', 7, 7, 7},    {'R', 7, 0, 12}, {'K', 1, 1, 3},
        {'K', 12, 4, 12}, {'P', 6, 1, 6}, {'P', 12, 2, 12}, {'M', 12, 12, 12}, {'R', 1, 0, 12},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(1, c.type) + " " + std::to_string(c.month));
        EXPECT_EQ(Dormos::NumerOkresu(QChar::fromLatin1(c.type), c.month), c.number);
        EXPECT_EQ(Dormos::OstatniMiesiacOkresu(QChar::fromLatin1(c.type), c.month), c.lastMonth);
    }
    const struct
    {
        char type;
        int index;
        const char* name;
    } names[] = {
        {'M', 0, "styczeń"},          {'M', 3, "kwiecień "},       {'M', 11, "grudzień"}, {'K', 1, "Drugi kwartał"},
        {'K', 3, "Czwarty kwartał"},  {'K', 4, ""},                {'P', 0, "Pierwsze półrocze"},
        {'P', 1, "Drugie półrocze"},  {'P', 2, ""},                {'R', 5, "Rok"},       {'R', -1, "Rok"},
        {'X', 0, ""},
    };
    for (const auto& n : names)
        EXPECT_EQ(Dormos::NazwaOkresu(QChar::fromLatin1(n.type), n.index), QString::fromUtf8(n.name))
            << n.type << n.index;
}

TEST(FlatRatePeriods, DateRangesByMonthAndByNumber)
{
    const struct
    {
        char type;
        int year, monthOrNumber;
        bool byNumber;
        const char* range;
    } cases[] = {
        {'P', 2024, 8, false, "2024-07-01/2024-12-31"}, {'M', 2024, 2, false, "2024-02-01/2024-02-29"},
        {'M', 2023, 2, false, "2023-02-01/2023-02-28"}, {'K', 2024, 5, false, "2024-04-01/2024-06-30"},
        {'K', 2024, 12, false, "2024-10-01/2024-12-31"}, {'R', 2025, 7, false, "2025-01-01/2025-12-31"},
        {'K', 2024, 2, true, "2024-04-01/2024-06-30"},  {'K', 2024, 4, true, "2024-10-01/2024-12-31"},
        {'P', 2024, 2, true, "2024-07-01/2024-12-31"},  {'M', 2024, 4, true, "2024-04-01/2024-04-30"},
        {'R', 2024, 0, true, "2024-01-01/2024-12-31"},
        // An unknown type leaves the days as they were.
        {'X', 2024, 3, false, "1999-01-01/1999-01-01"}, {'X', 2024, 1, true, "1999-01-01/1999-01-01"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Range(QChar::fromLatin1(c.type), c.year, c.monthOrNumber, c.byNumber), QString::fromLatin1(c.range))
            << c.type << " " << c.year << " " << c.monthOrNumber << " " << c.byNumber;
}

class FlatRateAdvances : public PartnerWindows
{
protected:
    void SetUp() override
    {
        PartnerWindows::SetUp();
        if (HasFatalFailure())
            return;
        // The advances of the flat rate are offered to a partner taxed by it.
        Db().Exec(QStringLiteral("update KP_HISTORIA_UDZIALOWCA set Sposob_rozliczania_podatku = 2 "
                                 "where IDUdzialowca = :id"),
                  {{QStringLiteral("id"), Partner}});
        Window->SwitchContext(1, Partner, true);
        Month(2024, 3);
    }
    TFZaliczkaRyczaltB* OpenList() { return OpenOfferedList<TFZaliczkaRyczaltB>("mZaliczkiNaPodatekZryczaltowany"); }
    // Partner/first day/last day/year/type/number/name/amount/paid, row by row.
    QString Rows()
    {
        const auto rows = Db().Query(QStringLiteral("select ID_UDZIALOWCA, OKRES_OD, OKRES_DO, ROK, TYP_OKRESU, "
                                                    "ID_OKRESU, NAZWA_OKRESU, KWOTA, WPLATA from KP_ZALICZKA_RYCZALT "
                                                    "order by ID"));
        QStringList lines;
        for (; !rows->AtEnd(); rows->Next()) {
            QStringList fields{rows->Value(0).toString(), rows->Value(1).toString().left(10),
                               rows->Value(2).toString().left(10)};
            for (int i = 3; i < 7; ++i)
                fields << rows->Value(i).toString();
            fields << QString::number(rows->Value(7).toDouble(), 'f', 2)
                   << QString::number(rows->Value(8).toDouble(), 'f', 2);
            lines << fields.join(u'/');
        }
        return lines.join(u'|');
    }
    static QStringList Items(const QComboBox* box)
    {
        QStringList items;
        for (int i = 0; i < box->count(); ++i)
            items << box->itemText(i);
        return items;
    }

private:
};

TEST_F(FlatRateAdvances, TheFormStoresEachPeriodTypeWithItsDaysNumberAndName)
{
    TFZaliczkaRyczaltB* list = OpenList();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->windowTitle(), QStringLiteral("Zaliczki na podatek dochodowy"));
    EXPECT_FALSE(list->BRokFiltruj->isHidden());

    // April, through a year and back: the months come back with the earlier choice.
    Ui->QueueForm<TFZaliczkaRyczalt>([](TFZaliczkaRyczalt& form) {
        EXPECT_EQ(form.windowTitle(), QStringLiteral("Dodawanie zaliczki na podatek dochodowy"));
        EXPECT_EQ(form.LName->text(), QStringLiteral("Kowalski Jan"));
        EXPECT_EQ(form.ERok->value(), 2024);
        EXPECT_TRUE(form.BMiesiac->isChecked());
        ASSERT_EQ(form.EOkres->count(), 12);
        EXPECT_EQ(form.EOkres->currentIndex(), 0);
        form.EOkres->setCurrentIndex(3);
        form.BRok->click();
        EXPECT_TRUE(form.EOkres->isHidden());
        EXPECT_TRUE(form.LOkres->isHidden());
        form.BMiesiac->click();
        EXPECT_FALSE(form.EOkres->isHidden());
        EXPECT_EQ(form.EOkres->count(), 12);
        EXPECT_EQ(form.EOkres->currentText(), QStringLiteral("kwiecień "));
        form.EKwota->SetValue(1234.56);
        form.EWplata->SetValue(1200.00);
        form.BOK->click();
        EXPECT_FALSE(form.isVisible());
    });
    list->BInsert->click();
    // The second quarter: switching from months puts the quarters in and chooses the first.
    Ui->QueueForm<TFZaliczkaRyczalt>([](TFZaliczkaRyczalt& form) {
        form.BKwartal->click();
        EXPECT_EQ(Items(form.EOkres), (QStringList{QStringLiteral("Pierwszy kwartał"), QStringLiteral("Drugi kwartał"),
                                                   QStringLiteral("Trzeci kwartał"), QStringLiteral("Czwarty kwartał")}));
        EXPECT_EQ(form.EOkres->currentIndex(), 0);
        form.EOkres->setCurrentIndex(1);
        form.EKwota->SetValue(300.00);
        form.BOK->click();
        EXPECT_FALSE(form.isVisible());
    });
    list->BInsert->click();
    // The second half of 2025 and the whole year 2024.
    Ui->QueueForm<TFZaliczkaRyczalt>([](TFZaliczkaRyczalt& form) {
        form.ERok->setValue(2025);
        form.BPolRoku->click();
        EXPECT_EQ(form.EOkres->count(), 2);
        form.EOkres->setCurrentIndex(1);
        form.BOK->click();
        EXPECT_FALSE(form.isVisible());
    });
    list->BInsert->click();
    Ui->QueueForm<TFZaliczkaRyczalt>([](TFZaliczkaRyczalt& form) {
        form.EOkres->setCurrentIndex(5);
        form.BRok->click();
        form.EWplata->SetValue(99.99);
        form.BOK->click();
        EXPECT_FALSE(form.isVisible());
    });
    list->BInsert->click();
    const QString p = QString::number(Partner);
    EXPECT_EQ(Rows(), QStringList({p + QStringLiteral("/2024-04-01/2024-04-30/2024/M/4/kwiecień /1234.56/1200.00"),
                                   p + QStringLiteral("/2024-04-01/2024-06-30/2024/K/2/Drugi kwartał/300.00/0.00"),
                                   p + QStringLiteral("/2025-07-01/2025-12-31/2025/P/2/Drugie półrocze/0.00/0.00"),
                                   p + QStringLiteral("/2024-01-01/2024-12-31/2024/R/0/Rok/0.00/99.99")})
                          .join(u'|'));
    EXPECT_EQ(GridColumnTexts(list->DBGrid, QStringLiteral("Okres")).size(), 4);

    // A stored fourth quarter opens on it, and editing keeps the row's own year.
    const int fourth = Db().Scalar(QStringLiteral("select ID from KP_ZALICZKA_RYCZALT where TYP_OKRESU = 'K'")).toInt();
    Db().Exec(QStringLiteral("update KP_ZALICZKA_RYCZALT set ID_OKRESU = 4, NAZWA_OKRESU = 'Czwarty kwartał', "
                             "OKRES_OD = '2024-10-01', OKRES_DO = '2024-12-31' where ID = :id"),
              {{QStringLiteral("id"), fourth}});
    list->RefreshBrowser();
    list->DBGrid->LocateKey(fourth);
    Ui->QueueForm<TFZaliczkaRyczalt>([](TFZaliczkaRyczalt& form) {
        EXPECT_EQ(form.windowTitle(), QStringLiteral("Edycja zaliczki na podatek dochodowy"));
        EXPECT_TRUE(form.BKwartal->isChecked());
        EXPECT_EQ(form.EOkres->currentText(), QStringLiteral("Czwarty kwartał"));
        EXPECT_EQ(form.EKwota->Value(), 300.00);
        form.EOkres->setCurrentIndex(2);
        form.BOK->click();
        EXPECT_FALSE(form.isVisible());
    });
    list->BUpdate->click();
    EXPECT_EQ(Rows().split(u'|').value(1), p + QStringLiteral("/2024-07-01/2024-09-30/2024/K/3/Trzeci kwartał/300.00/0.00"));
}

TEST_F(FlatRateAdvances, LockedMonthsRefuseSaveAndDeleteAndAPeriodMustBeChosen)
{
    for (int month = 1; month <= 6; ++month)
        Db().Exec(QStringLiteral("insert into KP_BLOKOWANIE_OKRESOW (IDFirmy, CzyFirma, Data) values (:p, 0, :d)"),
                  {{QStringLiteral("p"), Partner}, {QStringLiteral("d"), QDate(2024, month, 1).toString(Qt::ISODate)}});
    Db().Exec(QStringLiteral("delete from KP_DOSTEP where KOD = 'KP.Narz.EdyOkrZablok'"));
    TFZaliczkaRyczaltB* list = OpenList();
    ASSERT_NE(list, nullptr);
    Ui->QueueForm<TFZaliczkaRyczalt>([this](TFZaliczkaRyczalt& form) {
        form.EOkres->setCurrentIndex(-1);
        Ui->ExpectMessage(QStringLiteral("Wybierz okres, za który jest zaliczka"));
        form.BOK->click();
        EXPECT_TRUE(form.isVisible());
        form.EOkres->setCurrentIndex(4);
        form.EKwota->SetValue(-1.00);
        Ui->ExpectMessage(QStringLiteral("Kwota musi mieścić się w granicach od 0 do 10 000 000"));
        form.BOK->click();
        EXPECT_TRUE(form.isVisible());
        form.EKwota->SetValue(500.00);
        Ui->ExpectMessage(QStringLiteral("Nie można zmieniać lub przesuwać danych z okresu zablokowanego"));
        form.BOK->click();
        EXPECT_TRUE(form.isVisible());
        // A half-year reaching into July still touches the locked months.
        form.BPolRoku->click();
        form.EOkres->setCurrentIndex(0);
        Ui->ExpectMessage(QStringLiteral("Nie można zmieniać lub przesuwać danych z okresu zablokowanego"));
        form.BOK->click();
        EXPECT_TRUE(form.isVisible());
        form.BMiesiac->click();
        form.EOkres->setCurrentIndex(6);
        form.BOK->click();
        EXPECT_FALSE(form.isVisible());
    });
    list->BInsert->click();
    const QString p = QString::number(Partner);
    EXPECT_EQ(Rows(), p + QStringLiteral("/2024-07-01/2024-07-31/2024/M/7/lipiec/500.00/0.00"));

    // July may not move back into June.
    Ui->QueueForm<TFZaliczkaRyczalt>([this](TFZaliczkaRyczalt& form) {
        form.EOkres->setCurrentIndex(5);
        Ui->ExpectMessage(QStringLiteral("Nie można zmieniać lub przesuwać danych z okresu zablokowanego"));
        form.BOK->click();
        EXPECT_TRUE(form.isVisible());
        form.ResetTouched();
        form.BAnuluj->click();
    });
    list->BUpdate->click();

    // A row of a locked month is not deleted.
    Db().Exec(QStringLiteral("insert into KP_ZALICZKA_RYCZALT (ID_UDZIALOWCA, OKRES_OD, OKRES_DO, ROK, TYP_OKRESU, "
                             "ID_OKRESU, NAZWA_OKRESU) values (:p, '2024-05-01', '2024-05-31', 2024, 'M', 5, 'maj')"),
              {{QStringLiteral("p"), Partner}});
    list->RefreshBrowser();
    list->DBGrid->LocateKey(Db().Scalar(QStringLiteral("select max(ID) from KP_ZALICZKA_RYCZALT")).toInt());
    Ui->ExpectMessage(QStringLiteral("Nie można usuwać danych z okresu zablokowanego"));
    list->BDel->click();
    EXPECT_EQ(Db().Scalar(QStringLiteral("select count(*) from KP_ZALICZKA_RYCZALT")).toInt(), 2);
}

} // namespace

// The partner card's dated statuses: research and development centre periods and the days from
// which art. 26i applies, each reached from the card opened from the main window, checked on OK,
// written with the card and gone with a cancelled new card.
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QPushButton>

#include <gtest/gtest.h>

#include "PartnerFixture.h"
#include "dormo/framework/FrBrowser.h"
#include "dormo/partners/PracownikOkresZwolnienia.h"
#include "dormo/partners/StatusyUdzialowca.h"
#include "dormo/partners/UdzialowiecB.h"
#include "platform/base/MsgBox.h"
#include "platform/grid/WFDBGrid.h"
#include "support/MenuCommands.h"

namespace {

void SelectRow(TWFDBGrid* grid, int row)
{
    grid->setCurrentIndex(grid->Model()->index(row, grid->Model()->ModelColumn(0)));
}

class PartnerStatuses : public PartnerWindows
{
protected:
    // Opens the current partner's card from the main window, runs the body and saves the card.
    template <typename Body>
    void OnCard(Body body)
    {
        bool opened = false;
        Ui->QueueForm<TFUdzialowiec>([&](TFUdzialowiec& card) {
            opened = true;
            body(card);
            card.BOK->click();
        });
        RunOfferedCommand(*Window, QStringLiteral("mDaneOsobowe"));
        EXPECT_TRUE(opened);
    }

    // OK on the form: saved when no refusal is expected; otherwise the refusal is read, the form
    // stays open and is left without saving.
    void Confirm(TFFormatkaEdit& form, const QString& refusal)
    {
        if (refusal.isEmpty()) {
            form.BOK->click();
            return;
        }
        Ui->ExpectMessage(refusal);
        form.BOK->click();
        EXPECT_TRUE(form.isVisible());
        Ui->QueueAnswer(QStringLiteral("Czy chcesz zapisać zmiany ?"), IDNO);
        form.BAnuluj->click();
    }
};

TEST_F(PartnerStatuses, CentrePeriodsMayStayOpenOrOverlapButNeverEndBeforeTheyStart)
{
    OnCard([&](TFUdzialowiec& card) {
        card.OtworzSekcje(u'C');
        ASSERT_TRUE(card.frCentrumBR->isVisible());
        EXPECT_FALSE(card.frCentrumBR->BUpdate->isEnabled());
        // Open-ended: the end box starts unticked and its picker hidden.
        Ui->QueueForm<TFCentrumBadawczoRozwojowe>([&](TFCentrumBadawczoRozwojowe& form) {
            EXPECT_EQ(form.windowTitle(), QStringLiteral("Dodawanie statusu Centrum Badawczo-Rozwojowego"));
            EXPECT_EQ(form.dtDataOd->date(), QDate::currentDate());
            EXPECT_FALSE(form.cbDataDo->isChecked());
            EXPECT_FALSE(form.dtDataDo->isVisible());
            form.dtDataOd->setDate(QDate(2023, 1, 1));
            form.BOK->click();
        });
        card.frCentrumBR->BInsert->click();
        // Ticking the end proposes today; an end before the start is refused and the form stays.
        Ui->QueueForm<TFCentrumBadawczoRozwojowe>([&](TFCentrumBadawczoRozwojowe& form) {
            form.cbDataDo->click();
            EXPECT_TRUE(form.dtDataDo->isVisible());
            EXPECT_EQ(form.dtDataDo->date(), QDate::currentDate());
            form.dtDataOd->setDate(QDate(2024, 5, 10));
            form.dtDataDo->setDate(QDate(2024, 5, 9));
            Ui->ExpectMessage(TFCentrumBadawczoRozwojowe::KoniecPrzedPoczatkiem);
            form.BOK->click();
            ASSERT_TRUE(form.isVisible());
            form.dtDataDo->setDate(QDate(2024, 5, 10));
            form.BOK->click();
        });
        card.frCentrumBR->BInsert->click();
        // Overlapping the open period is accepted.
        Ui->QueueForm<TFCentrumBadawczoRozwojowe>([&](TFCentrumBadawczoRozwojowe& form) {
            form.dtDataOd->setDate(QDate(2024, 5, 1));
            form.cbDataDo->click();
            form.dtDataDo->setDate(QDate(2024, 5, 31));
            form.BOK->click();
        });
        card.frCentrumBR->BInsert->click();
        EXPECT_EQ(GridColumnTexts(card.frCentrumBR->DBGrid, QStringLiteral("Od Dnia")),
                  (QStringList{QStringLiteral("01.01.2023"), QStringLiteral("01.05.2024"), QStringLiteral("10.05.2024")}));
        EXPECT_EQ(GridColumnTexts(card.frCentrumBR->DBGrid, QStringLiteral("Do Dnia")),
                  (QStringList{QString(), QStringLiteral("31.05.2024"), QStringLiteral("10.05.2024")}));
    });
    EXPECT_EQ(Db().Scalar(QStringLiteral("select count(*) from KP_CENTRUM_BADAWCZO_ROZWOJOWE where DATA_DO is null and "
                                         "ID_UDZIALOWCA = :p"),
                          {{QStringLiteral("p"), Partner}})
                  .toInt(),
              1);
    // Reopened: the open period shows its end box unticked; unticking a stored end stores none.
    OnCard([&](TFUdzialowiec& card) {
        card.OtworzSekcje(u'C');
        SelectRow(card.frCentrumBR->DBGrid, 0);
        Ui->QueueForm<TFCentrumBadawczoRozwojowe>([&](TFCentrumBadawczoRozwojowe& form) {
            EXPECT_EQ(form.windowTitle(), QStringLiteral("Aktualizacja statusu Centrum Badawczo-Rozwojowego"));
            EXPECT_EQ(form.dtDataOd->date(), QDate(2023, 1, 1));
            EXPECT_FALSE(form.cbDataDo->isChecked());
            EXPECT_FALSE(form.dtDataDo->isVisible());
            form.BOK->click();
        });
        card.frCentrumBR->BUpdate->click();
        SelectRow(card.frCentrumBR->DBGrid, 1);
        Ui->QueueForm<TFCentrumBadawczoRozwojowe>([&](TFCentrumBadawczoRozwojowe& form) {
            EXPECT_TRUE(form.cbDataDo->isChecked());
            EXPECT_EQ(form.dtDataDo->date(), QDate(2024, 5, 31));
            form.cbDataDo->click();
            EXPECT_FALSE(form.dtDataDo->isVisible());
            form.BOK->click();
        });
        card.frCentrumBR->BUpdate->click();
        EXPECT_EQ(GridColumnTexts(card.frCentrumBR->DBGrid, QStringLiteral("Do Dnia")),
                  (QStringList{QString(), QString(), QStringLiteral("10.05.2024")}));
    });
    EXPECT_EQ(Db().Scalar(QStringLiteral("select count(*) from KP_CENTRUM_BADAWCZO_ROZWOJOWE where DATA_DO is null"))
                  .toInt(),
              2);
}

TEST_F(PartnerStatuses, Art26iDaysStartIn2020AreOnePerDayAndTheFirstDayIsNeverDeleted)
{
    OnCard([&](TFUdzialowiec& card) {
        card.OtworzSekcje(u'e');
        ASSERT_TRUE(card.frStatus26i->isVisible());
        struct Case
        {
            QDate day;
            bool purchases;
            QString refusal; // empty: saved
        };
        const Case cases[] = {
            {QDate(2019, 12, 31), false, TFStatus_26I::ZaWczesnie},
            {QDate(2020, 1, 1), false, QString()},
            // The row above is not saved yet: the check reads it on the card's own connection.
            {QDate(2020, 1, 1), true, TFStatus_26I::DataIstnieje},
            {QDate(2024, 3, 1), true, QString()},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.day.toString(Qt::ISODate).toStdString());
            Ui->QueueForm<TFStatus_26I>([&](TFStatus_26I& form) {
                EXPECT_EQ(form.windowTitle(), QStringLiteral("Dodawanie okresu stosowania/wyłączenia art 26i"));
                EXPECT_TRUE(form.cbSprzedaz->isChecked());
                EXPECT_FALSE(form.cbZakup->isChecked());
                form.dtDataOd->setDate(c.day);
                form.cbZakup->setChecked(c.purchases);
                Confirm(form, c.refusal);
            });
            card.frStatus26i->BInsert->click();
        }
        EXPECT_EQ(GridColumnTexts(card.frStatus26i->DBGrid, QStringLiteral("Od dnia")),
                  (QStringList{QStringLiteral("01.01.2020"), QStringLiteral("01.03.2024")}));
        // The first day's row stays; another is deleted after the confirmation.
        SelectRow(card.frStatus26i->DBGrid, 0);
        Ui->ExpectMessage(TFStatus_26I::WpisBazowy);
        card.frStatus26i->BDel->click();
        SelectRow(card.frStatus26i->DBGrid, 1);
        Ui->QueueAnswer(QStringLiteral("Czy potwierdzasz usunięcie"), IDYES);
        card.frStatus26i->BDel->click();
        EXPECT_EQ(GridColumnTexts(card.frStatus26i->DBGrid, QStringLiteral("Od dnia")), QStringList{QStringLiteral("01.01.2020")});
        // Editing keeps the date check but not the one-per-day check.
        SelectRow(card.frStatus26i->DBGrid, 0);
        Ui->QueueForm<TFStatus_26I>([&](TFStatus_26I& form) {
            EXPECT_EQ(form.windowTitle(), QStringLiteral("Aktualizacja okresu stosowania/wyłączenia art 26i"));
            EXPECT_EQ(form.dtDataOd->date(), QDate(2020, 1, 1));
            EXPECT_TRUE(form.cbSprzedaz->isChecked());
            form.cbZakup->setChecked(true);
            form.BOK->click();
        });
        card.frStatus26i->BUpdate->click();
    });
    EXPECT_EQ(Db().Scalar(QStringLiteral("select count(*) from KP_26I_STATUS where ID_UDZIALOWCA = :p and "
                                         "Sprzedaz26i = 1 and Zakup26i = 1"),
                          {{QStringLiteral("p"), Partner}})
                  .toInt(),
              1);
    EXPECT_EQ(Db().Scalar(QStringLiteral("select count(*) from KP_26I_STATUS")).toInt(), 1);
}

TEST_F(PartnerStatuses, ANewPartnerSeesNoOtherPartnersStatusesAndACancelledOneLeavesNoneOfHis)
{
    EXPECT_GT(Db().Scalar(QStringLiteral("insert into KP_CENTRUM_BADAWCZO_ROZWOJOWE (ID_UDZIALOWCA, DATA_OD) values (:p, :d) "
                               "returning ID"),
                 {{QStringLiteral("p"), Partner}, {QStringLiteral("d"), QDate(2022, 1, 1)}}).toInt(), 0);
    EXPECT_GT(Db().Scalar(QStringLiteral("insert into KP_26I_STATUS (ID_UDZIALOWCA, DataOd, Sprzedaz26i) values (:p, :d, 1) "
                               "returning ID"),
                 {{QStringLiteral("p"), Partner}, {QStringLiteral("d"), QDate(2020, 1, 1)}}).toInt(), 0);
    int added = 0;
    Ui->QueueForm<TFUdzialowiecB>([&](TFUdzialowiecB& list) {
        Ui->QueueForm<TFUdzialowiec>([&](TFUdzialowiec& card) {
            added = card.GetObjectID();
            card.ENazwisko->setText(QStringLiteral("Nowak"));
            card.EImie1->setText(QStringLiteral("Piotr"));
            card.OtworzSekcje(u'C');
            EXPECT_EQ(card.frCentrumBR->DBGrid->Model()->rowCount(), 0);
            Ui->QueueForm<TFCentrumBadawczoRozwojowe>([](TFCentrumBadawczoRozwojowe& form) { form.BOK->click(); });
            card.frCentrumBR->BInsert->click();
            EXPECT_EQ(card.frCentrumBR->DBGrid->Model()->rowCount(), 1);
            card.OtworzSekcje(u'e');
            EXPECT_EQ(card.frStatus26i->DBGrid->Model()->rowCount(), 0);
            // The other partner's first day is no obstacle to this one's.
            Ui->QueueForm<TFStatus_26I>([](TFStatus_26I& form) {
                form.dtDataOd->setDate(QDate(2020, 1, 1));
                form.BOK->click();
            });
            card.frStatus26i->BInsert->click();
            EXPECT_EQ(card.frStatus26i->DBGrid->Model()->rowCount(), 1);
            card.OtworzSekcje(u'O');
            Ui->QueueForm<TFPracownikOkresZwolnienia>([](TFPracownikOkresZwolnienia& form) {
                form.ERodzaj->setCurrentIndex(0);
                form.BOK->click();
            });
            card.frOkresZwolnienia->BInsert->click();
            EXPECT_EQ(card.frOkresZwolnienia->DBGrid->Model()->rowCount(), 1);
            card.ResetTouched();
            card.BAnuluj->click();
        });
        list.BInsert->click();
        list.reject();
    });
    RunOfferedCommand(*Window, QStringLiteral("mWyborUdzialowca"));
    ASSERT_GT(added, 0);
    EXPECT_EQ(Db().Scalar(QStringLiteral("select count(*) from KP_CENTRUM_BADAWCZO_ROZWOJOWE where ID_UDZIALOWCA <> :p"),
                          {{QStringLiteral("p"), Partner}})
                  .toInt(),
              0);
    EXPECT_EQ(Db().Scalar(QStringLiteral("select count(*) from KP_26I_STATUS where ID_UDZIALOWCA <> :p"),
                          {{QStringLiteral("p"), Partner}})
                  .toInt(),
              0);
    EXPECT_EQ(Db().Scalar(QStringLiteral("select count(*) from KP_UDZIALOWIEC_OKRES_ZWOLNIENIA")).toInt(), 0);
}

TEST_F(PartnerStatuses, ExemptionPeriodsOfOneKindNeverOverlapAndStayWithTheirPartner)
{
    // Another partner's period of the same kind: neither listed nor in the way.
    const int other = Db().Scalar(QStringLiteral("insert into KP_UDZIALOWIEC (NAZWISKO, IMIE_1) values ('Nowak', 'Anna') "
                                                 "returning ID"))
                          .toInt();
    EXPECT_GT(Db().Scalar(QStringLiteral("insert into KP_UDZIALOWIEC_OKRES_ZWOLNIENIA (ID_UDZIALOWCA, IDRodzaju, OdDnia, "
                                         "DoDnia) values (:p, 1, :od, :do) returning ID"),
                          {{QStringLiteral("p"), other},
                           {QStringLiteral("od"), QDate(2024, 1, 1)},
                           {QStringLiteral("do"), QDate(2024, 12, 31)}})
                  .toInt(),
              0);
    OnCard([&](TFUdzialowiec& card) {
        card.OtworzSekcje(u'O');
        ASSERT_TRUE(card.frOkresZwolnienia->isVisible());
        EXPECT_EQ(card.frOkresZwolnienia->DBGrid->Model()->rowCount(), 0);
        // A new period: the request filed on the first of the month, valid to the end of the year.
        Ui->QueueForm<TFPracownikOkresZwolnienia>([&](TFPracownikOkresZwolnienia& form) {
            const QDate today = QDate::currentDate();
            EXPECT_EQ(form.windowTitle(), QStringLiteral("Dodawanie okresu"));
            EXPECT_EQ(form.EDataWniosku->date(), QDate(today.year(), today.month(), 1));
            EXPECT_EQ(form.EOdDnia->date(), QDate(today.year(), today.month(), 1));
            EXPECT_EQ(form.EDoDnia->date(), QDate(today.year(), 12, 31));
            EXPECT_TRUE(form.cbDataWniosku->isChecked());
            EXPECT_FALSE(form.cbDataRezygnacji->isChecked());
            // Only the kinds a partner can claim are offered.
            QStringList kinds;
            for (int i = 0; i < form.ERodzaj->count(); ++i)
                kinds << form.ERodzaj->itemText(i);
            EXPECT_EQ(kinds, (QStringList{QStringLiteral("PIT-0 dla osób powracających z zagranicy"),
                                          QStringLiteral("PIT-0 dla pracujących emerytów"),
                                          QStringLiteral("PIT-0 dla osób mających 4 i więcej dzieci")}));
            Ui->ExpectMessage(TFPracownikOkresZwolnienia::BrakRodzaju);
            form.BOK->click();
            ASSERT_TRUE(form.isVisible());
            form.ERodzaj->setCurrentIndex(form.ERodzaj->findData(1));
            // Clearing the request date clears and disables both request dates.
            form.cbDataWniosku->click();
            EXPECT_FALSE(form.EDataWniosku->isEnabled());
            EXPECT_FALSE(form.cbDataRezygnacji->isEnabled());
            // Moving the start into another year moves the end to that year's last day.
            form.EOdDnia->setDate(QDate(2024, 4, 1));
            EXPECT_EQ(form.EDoDnia->date(), QDate(2024, 12, 31));
            form.BOK->click();
        });
        card.frOkresZwolnienia->BInsert->click();
        struct Case
        {
            int kind;
            QDate from, to;
            QString refusal; // empty: saved
        };
        const Case cases[] = {
            {1, QDate(2024, 3, 1), QDate(2024, 4, 1),
             QStringLiteral("Istnieje już zapis od 01.04.2024 do 31.12.2024 który pokrywa lub zawiera się z podanym od "
                            "01.03.2024 do 01.04.2024!")},
            {1, QDate(2024, 5, 1), QDate(2024, 5, 31),
             QStringLiteral("Istnieje już zapis od 01.04.2024 do 31.12.2024 który pokrywa lub zawiera się z podanym od "
                            "01.05.2024 do 31.05.2024!")},
            {1, QDate(2024, 3, 1), QDate(2024, 3, 31), QString()},
            {2, QDate(2024, 1, 1), QDate(2024, 12, 31), QString()},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.from.toString(Qt::ISODate).toStdString());
            Ui->QueueForm<TFPracownikOkresZwolnienia>([&](TFPracownikOkresZwolnienia& form) {
                form.ERodzaj->setCurrentIndex(form.ERodzaj->findData(c.kind));
                form.cbDataWniosku->setChecked(false);
                form.cbDataWniosku->click();
                form.EDataWniosku->setDate(QDate(2024, 1, 1));
                form.EOdDnia->setDate(c.from);
                form.EDoDnia->setDate(c.to);
                Confirm(form, c.refusal);
            });
            card.frOkresZwolnienia->BInsert->click();
        }
        EXPECT_EQ(GridColumnTexts(card.frOkresZwolnienia->DBGrid, QStringLiteral("Obowiązuje od")),
                  (QStringList{QStringLiteral("01.01.2024"), QStringLiteral("01.03.2024"), QStringLiteral("01.04.2024")}));
        EXPECT_EQ(GridColumnTexts(card.frOkresZwolnienia->DBGrid, QStringLiteral("Rodzaj")),
                  (QStringList{QStringLiteral("PIT-0 dla pracujących emerytów"),
                               QStringLiteral("PIT-0 dla osób powracających z zagranicy"),
                               QStringLiteral("PIT-0 dla osób powracających z zagranicy")}));
        EXPECT_EQ(GridColumnTexts(card.frOkresZwolnienia->DBGrid, QStringLiteral("Data złożenia")),
                  (QStringList{QStringLiteral("01.01.2024"), QStringLiteral("01.01.2024"), QString()}));
        // Editing a period does not collide with itself.
        SelectRow(card.frOkresZwolnienia->DBGrid, 2);
        Ui->QueueForm<TFPracownikOkresZwolnienia>([&](TFPracownikOkresZwolnienia& form) {
            EXPECT_EQ(form.windowTitle(), QStringLiteral("Edycja okresu"));
            EXPECT_EQ(form.ERodzaj->currentData().toInt(), 1);
            EXPECT_FALSE(form.cbDataWniosku->isChecked());
            EXPECT_EQ(form.EOdDnia->date(), QDate(2024, 4, 1));
            EXPECT_EQ(form.EDoDnia->date(), QDate(2024, 12, 31));
            form.EDoDnia->setDate(QDate(2024, 11, 30));
            form.BOK->click();
        });
        card.frOkresZwolnienia->BUpdate->click();
    });
    EXPECT_EQ(Db().Scalar(QStringLiteral("select count(*) from KP_UDZIALOWIEC_OKRES_ZWOLNIENIA where ID_UDZIALOWCA = :p "
                                         "and DataWniosku is null and DataRezygnacji is null and DoDnia = :do"),
                          {{QStringLiteral("p"), Partner}, {QStringLiteral("do"), QDate(2024, 11, 30)}})
                  .toInt(),
              1);
    EXPECT_EQ(Db().Scalar(QStringLiteral("select count(*) from KP_UDZIALOWIEC_OKRES_ZWOLNIENIA where ID_UDZIALOWCA = :p"),
                          {{QStringLiteral("p"), Partner}})
                  .toInt(),
              3);
}

} // namespace

// A partner's revenue of previous years through "Przychody w latach" of the partner's menu: a new
// entry proposes the year before last, takes the amount of the proper yearly return of that year,
// keeps one entry a year, and an amount taken from a return opens read-only.
#include <QDate>
#include <QLabel>
#include <QSpinBox>

#include "dormo/declarations/PrzychodWLatach.h"
#include "platform/editpack/PBNumEdit.h"
#include "platform/grid/WFDBGrid.h"
#include "support/OpenedList.h"
#include "support/PartnerDeclarations.h"

namespace {

class RevenueOfPreviousYears : public advance::PartnerDeclarations
{
protected:
    TFPrzychodWLatachB* Open()
    {
        RunOfferedCommand(*Window, QStringLiteral("mPrzychodyWLatachPoprzednich"));
        auto* list = OpenedList<TFPrzychodWLatachB>(TFPrzychodWLatachB::Kind);
        EXPECT_NE(list, nullptr);
        return list;
    }
    // A proper (or working) yearly return of the partner with its revenue.
    void Return(int id, int templateId, const QString& year, double revenue, int proper = 1)
    {
        const QVariantMap p{{QStringLiteral("id"), id},
                            {QStringLiteral("w"), templateId},
                            {QStringLiteral("u"), Partner},
                            {QStringLiteral("m"), year + QStringLiteral("-01-01")},
                            {QStringLiteral("wl"), proper},
                            {QStringLiteral("r"), revenue}};
        Db().Exec(QStringLiteral("insert into KP_DEKLARACJA (ID, ID_WZORCA, ID_UDZIALOWCA, UdzialowiecFirma, MIESIAC_ROK, "
                                 "WLASCIWA, Data, Wzorzec) values (:id, :w, :u, -1, :m, :wl, :m, 'PIT-36 (33)')"),
                  p);
        Db().Exec(QStringLiteral("insert into KP_D_KWOTY (ID_DEKLARACJI, Przychod) values (:id, :r)"), p);
    }
    QString Rows()
    {
        QStringList rows;
        for (auto r = Db().Query(QStringLiteral("select Rok, Kwota, IDDeklaracji from KP_D_PrzychodyZaPoprzednieLata "
                                                "order by Rok"));
             r && !r->AtEnd(); r->Next())
            rows << QStringLiteral("%1:%2:%3").arg(r->Value(0).toInt()).arg(r->Value(1).toDouble(), 0, 'f', 2).arg(r->Value(2).toInt());
        return rows.join(u' ');
    }
};

TEST_F(RevenueOfPreviousYears, AnEntryTakesTheYearsReturnAndKeepsOneEntryAYear)
{
    EnterPartnerOf(1, 2025, 5);
    TFPrzychodWLatachB* list = Open();
    ASSERT_NE(list, nullptr);

    // No return of 2023 yet; then the working copy does not count, the proper return does.
    Ui->QueueForm<TFPrzychodWLatach>([this](TFPrzychodWLatach& e) {
        EXPECT_EQ(e.windowTitle(), QStringLiteral("Dodawanie przychodów w latach"));
        EXPECT_EQ(e.ERok->value(), 2023);
        EXPECT_FALSE(e.pnPowiazanieZDeklaracja->isVisible());
        Ui->QueueAnswer(QStringLiteral("Brak deklaracji za rok 2023"), IDOK);
        e.btPobierz->click();
        EXPECT_EQ(e.EKwota->Value(), 0);
        Return(900, 1040, QStringLiteral("2023"), 999, 0);
        Return(901, 1041, QStringLiteral("2023"), 123456.78);
        // Another year's return is not 2023's.
        Return(902, 1040, QStringLiteral("2024"), 555);
        Ui->QueueAnswer(QStringLiteral("Kwota przychodu za rok 2023 została pobrana."), IDOK);
        e.btPobierz->click();
        EXPECT_EQ(e.EKwota->Value(), 123456.78);
        EXPECT_EQ(e.IDDeklaracji, 901);
        e.BOK->click();
    });
    list->BInsert->click();
    EXPECT_EQ(Rows(), QStringLiteral("2023:123456.78:901"));
    EXPECT_EQ(Db().Scalar(QStringLiteral("select Nazwa_D from KP_V_PrzychodyZaPoprzednieLata")).toString(),
              QStringLiteral("PIT-36 (33)"));

    // A second entry of 2023 is refused and the editor stays; moved to 2022 and typed it saves.
    Ui->QueueForm<TFPrzychodWLatach>([this](TFPrzychodWLatach& e) {
        e.EKwota->SetValue(50000);
        Ui->QueueAnswer(QStringLiteral("Istnieje już wpis w tym roku!"), IDOK);
        e.BOK->click();
    });
    Ui->QueueForm<TFPrzychodWLatach>([](TFPrzychodWLatach& e) {
        EXPECT_EQ(e.EKwota->Value(), 50000);
        e.ERok->setValue(2022);
        e.BOK->click();
    });
    list->BInsert->click();
    EXPECT_EQ(Rows(), QStringLiteral("2022:50000.00:0 2023:123456.78:901"));

    // The amount taken from the return opens read-only with the return's name; the typed one not.
    const int linked = Db().Scalar(QStringLiteral("select ID from KP_D_PrzychodyZaPoprzednieLata where Rok = 2023")).toInt();
    const int typed = Db().Scalar(QStringLiteral("select ID from KP_D_PrzychodyZaPoprzednieLata where Rok = 2022")).toInt();
    list->DBGrid->RefreshIt();
    ASSERT_TRUE(list->DBGrid->LocateKey(linked));
    Ui->QueueForm<TFPrzychodWLatach>([](TFPrzychodWLatach& e) {
        EXPECT_EQ(e.windowTitle(), QStringLiteral("Edycja przychodów w latach"));
        EXPECT_TRUE(e.ERok->isReadOnly());
        EXPECT_TRUE(e.EKwota->isReadOnly());
        EXPECT_TRUE(e.btPobierz->isHidden());
        EXPECT_FALSE(e.pnPowiazanieZDeklaracja->isHidden());
        EXPECT_EQ(e.Label2->text(), QStringLiteral("Kwota przychodu pobrana z deklaracji podatkowej PIT-36 (33) i nie "
                                                   "można jej zmieniać."));
        e.BAnuluj->click();
    });
    list->BUpdate->click();
    ASSERT_TRUE(list->DBGrid->LocateKey(typed));
    // Editing keeps the row's own year, and may not move it onto a year already kept.
    Ui->QueueForm<TFPrzychodWLatach>([this](TFPrzychodWLatach& e) {
        EXPECT_FALSE(e.EKwota->isReadOnly());
        EXPECT_FALSE(e.btPobierz->isHidden());
        EXPECT_TRUE(e.pnPowiazanieZDeklaracja->isHidden());
        e.ERok->setValue(2023);
        Ui->QueueAnswer(QStringLiteral("Istnieje już wpis w tym roku!"), IDOK);
        e.BOK->click();
    });
    Ui->QueueForm<TFPrzychodWLatach>([](TFPrzychodWLatach& e) {
        e.ERok->setValue(2022);
        e.EKwota->SetValue(60000);
        e.BOK->click();
    });
    list->BUpdate->click();
    EXPECT_EQ(Rows(), QStringLiteral("2022:60000.00:0 2023:123456.78:901"));
    list->close();
}

} // namespace

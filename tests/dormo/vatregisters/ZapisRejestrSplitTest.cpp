// "Zaawansowane" of a VAT register entry for a car's expense, outside the fixed-asset wizard: in a
// flat-rate company a purchase for a mixed-use car keeps the deductible share and a second row of
// the document takes the rest, both with the car; a split without a register number is refused
// and leaves the form as the user typed it.
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

#include <gtest/gtest.h>

#include "VatRegisterMenu.h"
#include "database/procedures/VatRegisters.h"
#include "dormo/cars/Cars.h"
#include "dormo/cars/KsiegowaniaRozszerzone.h"
#include "dormo/contractors/FrKontrahent.h"
#include "dormo/contractors/KontrahentB.h"
#include "dormo/core/Globals.h"
#include "dormo/framework/MonthYearCombo.h"
#include "dormo/vatentry/LinieVAT.h"
#include "dormo/vatentry/WyborKwotGlownych.h"
#include "dormo/vatregisters/LiniaVATPelna.h"
#include "dormo/vatregisters/VatRegisterWindows.h"
#include "dormo/vatregisters/ZapisRejestr.h"
#include "dormo/vatregisters/ZapisRejestrB.h"
#include "platform/db/ADOConnection.h"
#include "platform/editpack/PBNumEdit.h"
#include "support/Keyboard.h"
#include "support/SignedInCompany.h"
#include "support/VatPurchase.h"

namespace {

constexpr int kCar = 21;

class ZapisRejestrSplitTest : public SignedInCompany
{
protected:
    void SetUp() override
    {
        RegisterVatRegisterWindows();
        RegisterContractors();
        RegisterCars();
        dormo::database::RegisterVatRegisterProcedures();
        SignedInCompany::SetUp();
        Current = MakeCompany(QStringLiteral("Ryczałtowa"), 3);
        EnterCompany(Current.Company);
        Month(2025, 3);
        // A passenger car in mixed use: half of its VAT is deducted.
        Db().Exec(QStringLiteral("insert into KP_SAMOCHOD (ID, ID_FIRMY, MARKA, NR_REJESTRACYJNY) values (:id, :f, "
                                 "'Toyota Corolla', 'WX 12345')"),
                  {{QStringLiteral("id"), kCar}, {QStringLiteral("f"), Current.Company}});
        Db().Exec(QStringLiteral("insert into KP_POJAZD_HISTORIA (ID_KP_POJAZD_HISTORIA, ID_SAMOCHODU, DATA_OD, "
                                 "PRZEZNACZENIE) values (1, :id, '2024-01-01', 1)"),
                  {{QStringLiteral("id"), kCar}});
    }
    void TearDown() override
    {
        for (QWidget* w : OpenChildWindows())
            delete w;
        SignedInCompany::TearDown();
    }
    static void Purchase(TFZapisRejestr& form)
    {
        TypeVatPurchase(form, QStringLiteral("FP 5/2025"), QStringLiteral("1000"), QStringLiteral("Stacja Paliw"));
    }
    static void HalfForTheCar(TFKsiegowaniaRozszerzone& dialog)
    {
        EXPECT_EQ(dialog.Strony->currentWidget(), dialog.tsKosztySamochodu);
        const int car = dialog.WybierzSamochodKoszty->findText(QStringLiteral("Toyota Corolla WX 12345"));
        ASSERT_GE(car, 0);
        dialog.WybierzSamochodKoszty->setCurrentIndex(car);
        dialog.edVATDoOdliczeniaKoszty->SetValue(50);
        dialog.BOK->click();
    }
};

TEST_F(ZapisRejestrSplitTest, AMixedUseCarsPurchaseKeepsItsShareAndTheRestBecomesARowWithTheCar)
{
    TFZapisRejestrB* list = OpenRegisterFromMenu(*Window, QStringLiteral("Zakupy"));
    ASSERT_NE(list, nullptr);
    bool closed = false;
    Ui->QueueForm<TFZapisRejestr>([&](TFZapisRejestr& form) {
        Purchase(form);
        ASSERT_TRUE(form.KwotaGlowna->ZaawansowaneButton->isVisibleTo(&form));
        Ui->QueueForm<TFKsiegowaniaRozszerzone>(HalfForTheCar);
        Ui->QueueAnswer(QStringLiteral("Czy chcesz zapisać zmiany ?"), IDYES);
        form.KwotaGlowna->ZaawansowaneButton->click();
        closed = !form.isVisible();
        EXPECT_DOUBLE_EQ(form.LinieVAT->Stawka23->GetNettoWWalucieBazowej(), 500.00);
        EXPECT_DOUBLE_EQ(form.LinieVAT->Stawka23->GetVATWWalucieBazowej(), 115.00);
    });
    list->BInsert->click();
    ASSERT_TRUE(closed) << "the form did not close with its save";
    const auto rows = Db().Query(QStringLiteral("select N23, V23, KodOdliczeniaVAT, ID_Samochodu, nie_rozliczaj, "
                                                "NR_ZAPISU_REJESTRU from KP_ZAPIS where NR_DOKUMENTU = 'FP 5/2025' order by "
                                                "KodOdliczeniaVAT, ID"));
    QList<QVariantList> got;
    for (; rows && !rows->AtEnd(); rows->Next())
        got.append({rows->Value(0).toDouble(), rows->Value(1).toDouble(), rows->Value(2).toInt(), rows->Value(3).toInt(),
                    rows->Value(4).toInt(), rows->Value(5).toInt()});
    ASSERT_EQ(got.size(), 2);
    const QVariantList& kept = got[0][2].toInt() == 402 ? got[1] : got[0];
    const QVariantList& rest = got[0][2].toInt() == 402 ? got[0] : got[1];
    EXPECT_EQ(kept.mid(0, 2), (QVariantList{500.00, 115.00}));
    EXPECT_EQ(rest.mid(0, 5), (QVariantList{500.00, 115.00, 402, kCar, 1}));
    EXPECT_EQ(kept[3].toInt(), kCar);
    EXPECT_GT(rest[5].toInt(), 0) << "the row takes a register number of its own";
    EXPECT_GT(kept[5].toInt(), 0);
    EXPECT_NE(kept[5].toInt(), rest[5].toInt()) << "the entry and its split row share one number of the car's rows";
}

TEST_F(ZapisRejestrSplitTest, ASplitWithoutARegisterNumberIsRefusedAndTheLinesStayAsTyped)
{
    TFZapisRejestrB* list = OpenRegisterFromMenu(*Window, QStringLiteral("Zakupy"));
    ASSERT_NE(list, nullptr);
    // Another workstation removed the register while the form was open: the numbering finds no
    // register, so the row would have no number.
    Ui->QueueForm<TFZapisRejestr>([&](TFZapisRejestr& form) {
        Purchase(form);
        Db().Exec(QStringLiteral("delete from KP_REJESTR_VAT where ID = :id"), {{QStringLiteral("id"), AktualnyRejestrVAT.Id}});
        Ui->QueueForm<TFKsiegowaniaRozszerzone>(HalfForTheCar);
        Ui->ExpectMessage(QStringLiteral("Nie udało się ustalić numeru w rejestrze VAT dla wydzielonej części dokumentu"));
        form.KwotaGlowna->ZaawansowaneButton->click();
        EXPECT_TRUE(form.isVisible());
        EXPECT_DOUBLE_EQ(form.LinieVAT->Stawka23->GetNettoWWalucieBazowej(), 1000.00);
        EXPECT_DOUBLE_EQ(form.LinieVAT->Stawka23->GetVATWWalucieBazowej(), 230.00);
        EXPECT_DOUBLE_EQ(form.KwotaGlowna->VAT->GetNettoWWalucieBazowej(), 1000.00);
        EXPECT_FALSE(form.FRecalcOnAnyChange);
        Ui->QueueAnswer(QStringLiteral("Czy chcesz zapisać zmiany ?"), IDNO);
        form.BAnuluj->click();
    });
    list->BInsert->click();
    EXPECT_EQ(Db().Scalar(QStringLiteral("select count(*) from KP_ZAPIS where NR_DOKUMENTU = 'FP 5/2025'")).toInt(), 0);
}

} // namespace

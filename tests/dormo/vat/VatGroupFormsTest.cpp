// The company form's "&Grupa VAT" page as a user keeps it: the box enables the group line, its
// button lists the company's memberships, the membership form checks what it is given, and a
// company saved with the box cleared leaves every group.
#include <QCheckBox>
#include <QDateEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

#include <gtest/gtest.h>

#include "database/procedures/VatGroups.h"
#include "dormo/companies/Firma.h"
#include "dormo/contractors/Kontrahent.h"
#include "dormo/contractors/KontrahentB.h"
#include "dormo/taxidentity/KontrahentTozsamosc.h"
#include "dormo/taxidentity/TaxIdentity.h"
#include "dormo/core/Data.h"
#include "dormo/core/Globals.h"
#include "dormo/vat/FirmaGrupaVAT.h"
#include "dormo/vat/GrupaVAT.h"
#include "dormo/vat/GrupaVATB.h"
#include "dormo/vat/WyborGrupyVAT.h"
#include "platform/base/MsgBox.h"
#include "platform/db/ADOConnection.h"
#include "platform/grid/WFDBGrid.h"
#include "support/QtPrinters.h"
#include "support/SignedInCompany.h"

namespace {

class VatGroupFormsTest : public SignedInCompany
{
protected:
    void SetUp() override
    {
        SignedInCompany::SetUp();
        RegisterContractors();
        RegisterTaxIdentity();
        RegisterVatGroups();
        RegisterVatGroupFormSteps();
        for (const auto& [id, name, group] : {std::tuple{701, "Grupa Alfa", 1}, std::tuple{702, "Xenon", 0},
                                             std::tuple{704, "Grupa Beta", 1}})
            Db().Exec(QStringLiteral("insert into KONTRAHENT (ID_KONTRAHENTA, ID_FIRMY, NAZWA, NAZWA_PELNA, GRUPA_VAT, "
                                     "ODBIORCA) values (:id, :firma, :nazwa, :nazwa, :grupa, 1)"),
                      {{QStringLiteral("id"), id},
                       {QStringLiteral("firma"), Current.Company},
                       {QStringLiteral("nazwa"), QString::fromUtf8(name)},
                       {QStringLiteral("grupa"), group}});
    }
    void ChooseContractor(int id)
    {
        Ui->QueueForm<TFKontrahentB>([id](TFKontrahentB& list) {
            ASSERT_TRUE(list.DBGrid->LocateKey(id));
            list.BSelect->click();
        });
    }
};

TEST_F(VatGroupFormsTest, TheCompanyJoinsAGroupFromItsFormAndLeavesItWhenTheBoxIsCleared)
{
    Ui->QueueForm<TFFirma>([this](TFFirma& form) {
        TFirmaGrupaVAT* step = TFirmaGrupaVAT::Of(&form);
        ASSERT_NE(step, nullptr);
        EXPECT_FALSE(form.CheckBoxUczestnikGrupyVAT->isChecked());
        EXPECT_FALSE(step->WyborGrupyVAT->ButtonWybor->isEnabled());
        form.CheckBoxUczestnikGrupyVAT->setChecked(true);
        EXPECT_TRUE(step->WyborGrupyVAT->ButtonWybor->isEnabled());

        Ui->QueueForm<TFGrupaVATB>([this](TFGrupaVATB& list) {
            EXPECT_FALSE(list.BSelect->isVisible());
            EXPECT_EQ(list.windowTitle(), QStringLiteral("Lista grup VAT z którymi firma była lub jest powiązana"));
            EXPECT_EQ(list.LBig->text(),
                      Db().Scalar(QStringLiteral("select NAZWA from FIRMA where ID_FIRMY = :id"),
                                  {{QStringLiteral("id"), TAktualnaFirma::ID}})
                          .toString());
            // Each refusal keeps the form open for the next step, queued just before it.
            const auto fourth = [](TFGrupaVAT& membership) {
                membership.EditOdDnia->setDate(QDate(2023, 1, 1));
                membership.EditDoDnia->setDate(QDate(2023, 1, 1));
                membership.CheckBoxPrzedstawiciel->setChecked(true);
                membership.BOK->click();
            };
            const auto third = [this, fourth](TFGrupaVAT& membership) {
                // Before 2023 the user is asked.
                membership.EditOdDnia->setDate(QDate(2022, 12, 31));
                membership.EditDoDnia->setDate(QDate(2022, 12, 31));
                Ui->QueueAnswer(QStringLiteral("Grupy VAT obowiązują od 2023 roku, a podany został okres wcześniejszy."),
                                IDNO);
                Ui->QueueForm<TFGrupaVAT>(fourth);
                membership.BOK->click();
            };
            const auto second = [this, third](TFGrupaVAT& membership) {
                // A contractor without the group mark is no group.
                ChooseContractor(702);
                Ui->ExpectMessage(QStringLiteral("Wybrany kontrahent nie jest grupą VAT!"));
                membership.WyborGrupyVAT->ButtonWybor->click();
                EXPECT_EQ(membership.WyborGrupyVAT->Group(), 0);
                ChooseContractor(701);
                membership.WyborGrupyVAT->ButtonWybor->click();
                EXPECT_EQ(membership.WyborGrupyVAT->EditGrupa->text(), QStringLiteral("Grupa Alfa"));
                EXPECT_TRUE(membership.RadioGrupaNadalIstnieje->isChecked());
                // An end before the start is refused, an equal one passes.
                membership.RadioGrupaZamknieta->click();
                membership.EditOdDnia->setDate(QDate(2023, 1, 1));
                membership.EditDoDnia->setDate(QDate(2022, 12, 31));
                Ui->ExpectMessage(QStringLiteral("Podaj prawidłowe daty!"));
                Ui->QueueForm<TFGrupaVAT>(third);
                membership.BOK->click();
            };
            Ui->QueueForm<TFGrupaVAT>([this, second](TFGrupaVAT& membership) {
                EXPECT_EQ(membership.windowTitle(), QStringLiteral("Oznaczenie członkostwa firmy w grupie VAT / Dodaj"));
                Ui->ExpectMessage(QStringLiteral("Podaj grupę VAT!"));
                Ui->QueueForm<TFGrupaVAT>(second);
                membership.BOK->click();
            });
            list.BInsert->click();
            EXPECT_EQ(list.DBGrid->Model()->rowCount(), 1);
            list.reject();
        });
        step->WyborGrupyVAT->ButtonWybor->click();
        EXPECT_EQ(step->WyborGrupyVAT->Group(), 701);
        form.BOK->click();
    });
    RunCommand(QStringLiteral("mDaneFirmy"));
    EXPECT_EQ(Joined(Db(), QStringLiteral("select TYP_POWIAZANIA || ':' || ID_KONTRAHENTA || ':' || DATA_OD || ':' || "
                                          "DATA_DO || ':' || ROLA from KONTRAHENT_GRUPAVAT where ID_POWIAZANIA = %1")
                                .arg(Current.Company)),
              QStringLiteral("f:701:2023-01-01:2023-01-01:1"));

    // Opened again the box is ticked; cleared and saved, the company leaves the group.
    Ui->QueueForm<TFFirma>([](TFFirma& form) {
        EXPECT_TRUE(form.CheckBoxUczestnikGrupyVAT->isChecked());
        form.CheckBoxUczestnikGrupyVAT->setChecked(false);
        form.BOK->click();
    });
    RunCommand(QStringLiteral("mDaneFirmy"));
    EXPECT_EQ(Db().Scalar(QStringLiteral("select count(*) from KONTRAHENT_GRUPAVAT")).toInt(), 0);
}

TEST_F(VatGroupFormsTest, AnotherRepresentativeIsAskedAboutAndAnOverlappingGroupIsRefused)
{
    const auto member = [](QChar type, int id, int group, const QDate& start, const QDate& end, int role) {
        dormo::database::VatGroupMembership m;
        m.type = type;
        m.member = id;
        m.group = group;
        m.start = start;
        m.end = end;
        m.role = role;
        return m;
    };
    dormo::database::KP_DodajLubZmienWGrupieVAT(
        Db(), member(u'k', 702, 701, QDate(2024, 1, 1), dormo::database::OpenGroupEnd(), 1));
    dormo::database::KP_DodajLubZmienWGrupieVAT(
        Db(), member(u'f', Current.Company, 704, QDate(2023, 1, 1), QDate(2023, 12, 31), 0));
    Ui->QueueForm<TFFirma>([this](TFFirma& form) {
        TFirmaGrupaVAT* step = TFirmaGrupaVAT::Of(&form);
        ASSERT_NE(step, nullptr);
        EXPECT_TRUE(form.CheckBoxUczestnikGrupyVAT->isChecked());
        EXPECT_EQ(step->WyborGrupyVAT->EditGrupa->text(), QStringLiteral("Grupa Beta"));
        Ui->QueueForm<TFGrupaVATB>([this](TFGrupaVATB& list) {
            EXPECT_EQ(list.DBGrid->Model()->rowCount(), 1);
            const auto overlapping = [this](TFGrupaVAT& membership) {
                // Moved into 2023 the group would overlap the company's other group.
                membership.EditOdDnia->setDate(QDate(2023, 6, 1));
                Ui->ExpectMessage(QStringLiteral("Grupa Beta.\nPodaj prawidłowe dane!"));
                Ui->QueueForm<TFGrupaVAT>([this](TFGrupaVAT& again) {
                    Ui->QueueAnswer(QStringLiteral("Czy chcesz zapisać zmiany"), IDNO);
                    again.reject();
                });
                membership.BOK->click();
            };
            Ui->QueueForm<TFGrupaVAT>([this, overlapping](TFGrupaVAT& membership) {
                ChooseContractor(701);
                membership.WyborGrupyVAT->ButtonWybor->click();
                // The group's period is taken over from its members.
                EXPECT_EQ(membership.EditOdDnia->date(), QDate(2024, 1, 1));
                EXPECT_TRUE(membership.RadioGrupaNadalIstnieje->isChecked());
                membership.CheckBoxPrzedstawiciel->setChecked(true);
                Ui->QueueAnswer(QStringLiteral("Obecnym przedstawicielem grupy jest Xenon.\nCzy napewno chcesz to zmienić?"),
                                IDNO);
                Ui->QueueForm<TFGrupaVAT>(overlapping);
                membership.BOK->click();
            });
            list.BInsert->click();
            EXPECT_EQ(list.DBGrid->Model()->rowCount(), 1);
            list.reject();
        });
        step->WyborGrupyVAT->ButtonWybor->click();
        form.ResetTouched();
        form.BAnuluj->click();
    });
    RunCommand(QStringLiteral("mDaneFirmy"));
    EXPECT_EQ(Joined(Db(), QStringLiteral("select ID_KONTRAHENTA || ':' || DATA_OD from KONTRAHENT_GRUPAVAT order by ID")),
              QStringLiteral("701:2024-01-01,704:2023-01-01"));
}

TEST_F(VatGroupFormsTest, AGroupWithMembersKeepsItsMarkAndItsMembersAreOnlyListed)
{
    dormo::database::VatGroupMembership m;
    m.type = u'k';
    m.member = 702;
    m.group = 701;
    m.start = QDate(2023, 1, 1);
    m.end = dormo::database::OpenGroupEnd();
    dormo::database::KP_DodajLubZmienWGrupieVAT(Db(), m);
    RunCommand(QStringLiteral("mKontrahenci"));
    TFKontrahentB* list = nullptr;
    for (QWidget* w : OpenChildWindows())
        if (auto* l = qobject_cast<TFKontrahentB*>(w)) list = l;
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(list->DBGrid->LocateKey(701));
    Ui->QueueForm<TFKontrahent>([this](TFKontrahent& form) {
        TKontrahentTozsamosc* checks = TKontrahentTozsamosc::Of(&form);
        ASSERT_NE(checks, nullptr);
        ASSERT_TRUE(form.CheckBoxGrupaVAT->isChecked());
        Ui->ExpectMessage(QStringLiteral("Nie można usunąć oznaczenia \"Kontrahent będący podatnikiem podatku VAT jako "
                                         "grupa VAT\".\nKontrahent jest związany z innym kontrahentem jako grupa VAT."));
        form.CheckBoxGrupaVAT->click();
        EXPECT_TRUE(form.CheckBoxGrupaVAT->isChecked());
        Ui->QueueForm<TFGrupaVATB>([](TFGrupaVATB& members) {
            EXPECT_EQ(members.Mode, 2);
            EXPECT_EQ(members.windowTitle(), QStringLiteral("Lista uczestników grupy VAT"));
            EXPECT_EQ(members.LBig->text(), QStringLiteral("Grupa Alfa"));
            EXPECT_FALSE(members.BInsert->isVisibleTo(&members));
            EXPECT_FALSE(members.BUpdate->isVisibleTo(&members));
            EXPECT_FALSE(members.BDel->isVisibleTo(&members));
            EXPECT_EQ(members.DBGrid->Model()->rowCount(), 1);
            EXPECT_EQ(members.DBGrid->CurrentValue(QStringLiteral("NAZWA")).toString(), QStringLiteral("Xenon"));
            members.reject();
        });
        checks->ButtonUczestnicyGrupyVAT->click();
        form.ResetTouched();
        form.BAnuluj->click();
    });
    list->BUpdate->click();
    for (QWidget* w : OpenChildWindows())
        delete w;
}

// The memberships hang on the stored contractor: a new one is asked to be saved first; a stored
// one opens the list of its memberships.
TEST_F(VatGroupFormsTest, AContractorsGroupsOpenOnlyOnceItIsSaved)
{
    RunCommand(QStringLiteral("mKontrahenci"));
    TFKontrahentB* list = nullptr;
    for (QWidget* w : OpenChildWindows())
        if (auto* l = qobject_cast<TFKontrahentB*>(w)) list = l;
    ASSERT_NE(list, nullptr);
    Ui->QueueForm<TFKontrahent>([this](TFKontrahent& form) {
        TKontrahentTozsamosc* checks = TKontrahentTozsamosc::Of(&form);
        ASSERT_NE(checks, nullptr);
        checks->CheckBoxUczestnikGrupyVAT->click();
        ASSERT_TRUE(checks->WyborGrupyVAT->isEnabled());
        Ui->ExpectMessage(QStringLiteral("Aby skorzystać z tej opcji należy najpierw zapisać dane kontrahenta!"));
        checks->WyborGrupyVAT->click();
        form.ResetTouched();
        form.BAnuluj->click();
    });
    list->BInsert->click();
    EXPECT_TRUE(Ui->Messages().contains(QStringLiteral("Aby skorzystać z tej opcji należy najpierw zapisać dane kontrahenta!")));

    ASSERT_TRUE(list->DBGrid->LocateKey(702));
    bool opened = false;
    Ui->QueueForm<TFKontrahent>([this, &opened](TFKontrahent& form) {
        TKontrahentTozsamosc* checks = TKontrahentTozsamosc::Of(&form);
        ASSERT_NE(checks, nullptr);
        checks->CheckBoxUczestnikGrupyVAT->click();
        Ui->QueueForm<TFGrupaVATB>([&opened](TFGrupaVATB& memberships) {
            opened = true;
            EXPECT_EQ(memberships.windowTitle(), QStringLiteral("Lista grup VAT z którymi kontrahent był lub jest powiązany"));
            EXPECT_EQ(memberships.LBig->text(), QStringLiteral("Xenon"));
            memberships.reject();
        });
        checks->WyborGrupyVAT->click();
        form.ResetTouched();
        form.BAnuluj->click();
    });
    list->BUpdate->click();
    EXPECT_TRUE(opened);
    for (QWidget* w : OpenChildWindows())
        delete w;
}

} // namespace

// The VAT type and options of an entry, in an entry form as the ledger and VAT-register entry
// forms hold them: which types a form offers, the direction and VAT variant they imply, the
// options each type allows, and what the frame refuses.

#include <functional>
#include <memory>
#include <vector>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QToolButton>

#include <gtest/gtest.h>

#include "EntryFramesHost.h"
#include "dormo/vatentry/WyborTypuVATIOpcji.h"
#include "platform/tools/ListaParametrow.h"
#include "platform/vcl/Exception.h"
#include "support/QtPrinters.h"
#include "support/SignedInCompany.h"

namespace vat_type_frame_test {

namespace {

QStringList Items(const QComboBox* list)
{
    QStringList items;
    for (int i = 0; i < list->count(); ++i)
        items << list->itemText(i);
    return items;
}

QString Raised(const std::function<void()>& action)
{
    try {
        action();
    } catch (const Exception& e) {
        return e.Message;
    }
    return QStringLiteral("(nothing raised)");
}

QStringList Names(std::initializer_list<int> types)
{
    QStringList names;
    for (const int type : types)
        names << dormo::vatentry::NazwaTypuVAT(type);
    return names;
}

} // namespace

class VatTypeFrameTest : public SignedInCompany
{
protected:
    void SetUp() override
    {
        SignedInCompany::SetUp();
        Form = std::make_unique<TFTestZapisVAT>();
        Frame = Form->TypVAT;
        Frame->OnChange = [this](QObject* sender) { Senders.push_back(sender); };
    }
    void TearDown() override
    {
        Form.reset();
        SignedInCompany::TearDown();
    }

    std::unique_ptr<TFTestZapisVAT> Form;
    TWyborTypuVATIOpcji* Frame = nullptr;
    std::vector<QObject*> Senders;
};

TEST_F(VatTypeFrameTest, ValuesOutOfRangeOrNotOfferedAreRefusedWithTheirNames)
{
    Form->NowyZapis(TWyborTypuVATIOpcji::FormLedger);
    Frame->SetDirection(2);
    struct Case
    {
        const char* what;
        std::function<void()> action;
        QString message;
    };
    const std::vector<Case> cases = {
        {"type 12", [&] { Frame->SetVatType(12); }, QStringLiteral("Zła wartość 12 typu VAT!")},
        {"type -2", [&] { Frame->SetVatType(-2); }, QStringLiteral("Zła wartość -2 typu VAT!")},
        {"variant 6", [&] { Frame->SetVatVariant(6); }, QStringLiteral("Zła wartość 6 wariantu VAT!")},
        {"OSS type 5", [&] { Frame->SetOssType(5); }, QStringLiteral("Zła wartość 5 typu OSS!")},
        {"WSTO variant 3", [&] { Frame->SetWstoVariant(3); }, QStringLiteral("Zła wartość 3 wariantu WSTO!")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Raised(c.action), c.message) << c.what;

    // Every type the ledger knows is accepted, each direction's types turning the direction.
    for (int type = -1; type <= 11; ++type)
        EXPECT_EQ(Raised([&] { Frame->SetVatType(type); }), QStringLiteral("(nothing raised)")) << type;

    // The business event offers no "many VAT positions".
    Frame->Init(TWyborTypuVATIOpcji::FormEvent, -1);
    Frame->SetDirection(1);
    EXPECT_EQ(Raised([&] { Frame->SetVatType(10); }),
              QStringLiteral("Typ VAT 'Wiele pozycji VAT' jest teraz niedostępny!"));

    // A register of reverse-charge fixed assets offers no domestic purchase.
    Frame->Init(TWyborTypuVATIOpcji::FormVatRegister, 0);
    Frame->SetVatVariant(4);
    EXPECT_EQ(Items(Frame->TypVATComboBox), Names({5, 7, 11}));
    EXPECT_EQ(Frame->GetVatType(), 5);
    EXPECT_EQ(Raised([&] { Frame->SetVatType(4); }), QStringLiteral("Typ VAT 'Zakup krajowy' jest teraz niedostępny!"));
    EXPECT_EQ(Frame->GetVatType(), 5);
}

TEST_F(VatTypeFrameTest, TheTypeAndTheFixedAssetFlagDecideTheVatVariant)
{
    struct Case
    {
        int type;
        bool fixedAsset;
        int variant;
        int direction;
    };
    const std::vector<Case> cases = {
        {4, false, 2, 2}, {4, true, 3, 2},  {5, false, 5, 2},  {5, true, 4, 2}, {6, false, 5, 2},
        {7, true, 4, 2},  {9, false, 5, 2}, {11, true, 4, 2},  {0, false, 0, 2}, {10, true, 0, 2},
        {1, true, 1, 1},  {8, false, 1, 1}, {2, true, 1, 1},
    };
    for (const Case& c : cases) {
        Form->NowyZapis(TWyborTypuVATIOpcji::FormLedger);
        Frame->SetDirection(2);
        Frame->SetFixedAssetPurchase(c.fixedAsset);
        Frame->SetVatType(c.type);
        EXPECT_EQ(Frame->VatVariant, c.variant) << "type " << c.type << " fixed asset " << c.fixedAsset;
        EXPECT_EQ(Frame->Direction, c.direction) << "type " << c.type;
        // A sale is never a fixed-asset purchase.
        if (c.direction == 1) {
            EXPECT_FALSE(Frame->FixedAssetPurchase) << "type " << c.type;
        }
    }

    // A variant set by the form switches the derivation off until the form switches it on.
    Form->NowyZapis(TWyborTypuVATIOpcji::FormLedger);
    Frame->SetDirection(2);
    Frame->SetVatType(4);
    Frame->SetVatVariant(5);
    EXPECT_FALSE(Frame->AutoVariant);
    Frame->SetVatType(0);
    EXPECT_EQ(Frame->VatVariant, 5);
    Frame->SetAutoVariant(true);
    EXPECT_EQ(Frame->VatVariant, 0);
}

TEST_F(VatTypeFrameTest, EachFormOffersTheTypesOfItsDirectionOrRegister)
{
    struct Case
    {
        const char* what;
        int formKind;
        int direction;   // set with SetDirection when not 0
        int variant;     // set with SetVatVariant when not -1
        bool subordinate;
        QStringList offered;
        int selected;
    };
    const std::vector<Case> cases = {
        {"ledger sale", 1, 1, -1, false, Names({0, 1, 2, 3, 8, 10}), 1},
        {"ledger purchase", 1, 2, -1, false, Names({0, 4, 5, 6, 7, 11, 9, 10}), 4},
        {"register of no VAT", 2, 0, 0, false, Names({0}), 0},
        {"register of sales", 2, 0, 1, false, Names({0, 1, 2, 3, 8}), 1},
        {"register of fixed assets", 2, 0, 3, false, Names({4}), 4},
        {"register of reverse charge", 2, 0, 5, false, Names({5, 6, 7, 11, 9}), 5},
        {"position under a purchase", 2, 0, 2, true, Names({4, 7, 11, 5, 6, 9}), 4},
        {"position under a sale", 2, 0, 1, true, Names({0, 1, 2, 3, 8}), 1},
        {"sales statement purchase", 3, 2, -1, false, Names({4, 7, 11}), 4},
        {"event sale", 4, 1, -1, false, Names({0, 1, 2, 3, 8}), 1},
        {"event purchase", 4, 2, -1, false, Names({0, 4, 5, 6, 7, 11, 9}), 4},
    };
    for (const Case& c : cases) {
        Form->NowyZapis(c.formKind);
        if (c.subordinate)
            Frame->SetSubordinate(true);
        if (c.variant != -1)
            Frame->SetVatVariant(c.variant);
        if (c.direction != 0)
            Frame->SetDirection(c.direction);
        EXPECT_EQ(Items(Frame->TypVATComboBox), c.offered) << c.what;
        EXPECT_EQ(Frame->GetVatType(), c.selected) << c.what;
        Frame->SetSubordinate(false);
    }

    // A sale type chosen on a purchase turns the entry into a sale.
    Form->NowyZapis(TWyborTypuVATIOpcji::FormLedger);
    Frame->SetDirection(2);
    Frame->SetVatType(4);
    Frame->SetVatType(1);
    EXPECT_EQ(Frame->Direction, 1);
    EXPECT_EQ(Items(Frame->TypVATComboBox), Names({0, 1, 2, 3, 8, 10}));
    EXPECT_EQ(Frame->GetVatType(), 1);

    // A register form deriving its variant from the type keeps the list the type was chosen from.
    Form->NowyZapis(TWyborTypuVATIOpcji::FormVatRegister);
    Frame->SetVatVariant(1);
    Frame->SetAutoVariant(true);
    Frame->TypVATComboBox->setCurrentIndex(Frame->TypVATComboBox->findData(0));
    Q_EMIT Frame->TypVATComboBox->activated(Frame->TypVATComboBox->currentIndex());
    EXPECT_EQ(Frame->VatVariant, 0);
    EXPECT_EQ(Items(Frame->TypVATComboBox), Names({0, 1, 2, 3, 8}));
    EXPECT_EQ(Frame->GetVatType(), 0);

    // The next position under one parent starts with the type of the previous one.
    ListaParametrow.AddParametr(QStringLiteral("PoprzedniTypVATPodrzednego"), 6);
    Form->NowyZapis(TWyborTypuVATIOpcji::FormVatRegister);
    Frame->SetSubordinate(true);
    Frame->SetVatVariant(5);
    EXPECT_EQ(Frame->GetVatType(), 6);
}

TEST_F(VatTypeFrameTest, TheOptionsFollowTheTypeTheDateAndTheRegister)
{
    Form->NowyZapis(TWyborTypuVATIOpcji::FormLedger);
    Frame->SetDirection(1);
    Frame->SetDate(TDateTime::FromDate(2009, 12, 31));
    Frame->SetVatType(8);
    EXPECT_TRUE(Frame->Artykul100Ust1Pkt4CheckBox->isHidden());
    EXPECT_TRUE(Frame->UslugiCheckBox->isHidden());
    Frame->SetDate(TDateTime::FromDate(2010, 1, 1));
    EXPECT_FALSE(Frame->Artykul100Ust1Pkt4CheckBox->isHidden());
    EXPECT_FALSE(Frame->UslugiCheckBox->isHidden());
    Frame->SetServices(true);
    Frame->SetArt28Art100(true);
    // A day earlier hides them and takes their ticks away.
    Frame->SetDate(TDateTime::FromDate(2009, 12, 31));
    EXPECT_FALSE(Frame->GetServices());
    EXPECT_FALSE(Frame->GetArt28Art100());

    // Art. 28b belongs to the import of services: only its box stays ticked, one value for both.
    Form->NowyZapis(TWyborTypuVATIOpcji::FormLedger);
    Frame->SetDate(TDateTime::FromDate(2024, 5, 6));
    Frame->SetDirection(2);
    Frame->SetVatType(6);
    Senders.clear();
    Frame->SetArt28Art100(true);
    EXPECT_TRUE(Frame->Artykul28bCheckBox->isChecked());
    EXPECT_FALSE(Frame->Artykul100Ust1Pkt4CheckBox->isChecked());
    EXPECT_TRUE(Frame->GetArt28Art100());
    ASSERT_FALSE(Senders.empty());
    for (QObject* sender : Senders)
        EXPECT_EQ(sender, Frame->Artykul100Ust1Pkt4CheckBox);

    // The triangular transaction goes with an intra-community supply, not a domestic sale.
    Form->NowyZapis(TWyborTypuVATIOpcji::FormLedger);
    Frame->SetVatType(2);
    Frame->SetTriangular(true);
    EXPECT_TRUE(Frame->GetTriangular());
    Frame->SetVatType(1);
    EXPECT_FALSE(Frame->GetTriangular());
    EXPECT_FALSE(Frame->TransakcjaTrojstronnaCheckBox->isEnabled());

    // An OSS register with no VAT type: the OSS procedure alone, and the OSS transaction types.
    Form->NowyZapis(TWyborTypuVATIOpcji::FormVatRegister, 2);
    Frame->SetVatVariant(1);
    Frame->SetVatType(0);
    EXPECT_EQ(Items(Frame->WariantWSTOComboBox), QStringList{QStringLiteral("Procedura unijna OSS")});
    EXPECT_EQ(Frame->GetWstoVariant(), 2);
    EXPECT_FALSE(Frame->TypOSSComboBox->isHidden());
    EXPECT_EQ(Items(Frame->TypOSSComboBox), (QStringList{QStringLiteral("Brak"), QStringLiteral("2a"), QStringLiteral("2b"),
                                                         QStringLiteral("2c"), QStringLiteral("2d")}));
    EXPECT_EQ(Frame->TypOSSComboBox->currentText(), QStringLiteral("Brak"));
    EXPECT_EQ(Frame->GetOssType(), 0);
    EXPECT_FALSE(Frame->InfoSkrotyOSS->isHidden());
    Frame->SetOssType(3);
    EXPECT_EQ(Frame->GetOssType(), 3);
    const auto shownBefore = Ui->Requests().size();
    Frame->InfoSkrotyOSS->click();
    ASSERT_EQ(Ui->Requests().size(), shownBefore + 1);
    EXPECT_EQ(Ui->Requests().last().mainInstruction,
              QStringLiteral("Informacja o skrótach użytych dla określenia transakcji OSS"));
    const QStringList lines = Ui->Requests().last().text.split(QStringLiteral("\r\n"));
    ASSERT_EQ(lines.size(), 5);
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral(" Skróty użyte na liście wyboru (2a do 2d)")));
    EXPECT_TRUE(lines[0].contains(QStringLiteral("\"Przewodnik dotyczący punktu kompleksowej obsługi w zakresie VAT\"")));
    EXPECT_EQ(lines[1], QStringLiteral("2a - Świadczenie usług z państwa członkowskiego identyfikacji oraz stałego "
                                       "miejsca prowadzenia działalności gospodarczej poza Unią "));
    EXPECT_TRUE(lines[4].startsWith(QStringLiteral("2d - Dostawy towarów")));

    // A sales register without a procedure of its own offers both procedures, not "Brak".
    Form->NowyZapis(TWyborTypuVATIOpcji::FormVatRegister, 0);
    Frame->SetVatVariant(1);
    Frame->SetVatType(0);
    EXPECT_EQ(Items(Frame->WariantWSTOComboBox),
              (QStringList{QStringLiteral("Procedura importu IOSS"), QStringLiteral("Procedura unijna OSS")}));
    EXPECT_EQ(Frame->GetWstoVariant(), 1);
    EXPECT_TRUE(Frame->TypOSSComboBox->isHidden());
    EXPECT_EQ(Frame->GetOssType(), -1);

    // A form that allows no procedure hides the choice and stores none.
    Frame->SetWstoAllowed(false);
    EXPECT_TRUE(Frame->WariantWSTOComboBox->isHidden());
    EXPECT_EQ(Frame->GetWstoVariant(), -1);
}

TEST_F(VatTypeFrameTest, TheOwnerHearsEveryChangeOnceAndTheBlockedTypeSaysWhy)
{
    Form->NowyZapis(TWyborTypuVATIOpcji::FormLedger);
    Frame->SetDirection(2);
    Frame->SetVatType(4);
    Senders.clear();
    Frame->SetVatType(4);
    EXPECT_TRUE(Senders.empty()) << "the type already chosen is no change";
    Frame->TypVATComboBox->showPopup();
    Frame->TypVATComboBox->hidePopup();
    ASSERT_EQ(Senders.size(), 1u) << "opening the list tells the owner";
    EXPECT_EQ(Senders[0], Frame->TypVATComboBox);

    Frame->SetVatTypeEnabled(false);
    EXPECT_FALSE(Frame->IsVatTypeEnabled());
    EXPECT_FALSE(Frame->InfoODostepnosci->isHidden());
    EXPECT_EQ(Frame->TypVATComboBox->toolTip(),
              QStringLiteral("Zmiana typu VAT jest możliwa tylko przed wprowadzeniem pozycji VAT"));
    EXPECT_FALSE(Frame->WariantWSTOComboBox->isEnabled());
    EXPECT_FALSE(Frame->TypOSSComboBox->isEnabled());
    EXPECT_EQ(Frame->FocusableControl(), nullptr);
    const auto shownBefore = Ui->Requests().size();
    Frame->InfoODostepnosci->click();
    ASSERT_EQ(Ui->Requests().size(), shownBefore + 1);
    EXPECT_EQ(Ui->Requests().last().mainInstruction, QStringLiteral("Zmiana typu VAT jest zablokowana"));
    EXPECT_EQ(Ui->Requests().last().text,
              QStringLiteral("Aby móc zmienić typ VAT należy najpierw usunąć wszystkie pozycje z zakładki Pozycje VAT"));
    Frame->SetVatTypeEnabled(true);
    EXPECT_TRUE(Frame->InfoODostepnosci->isHidden());
    EXPECT_EQ(Frame->TypVATComboBox->toolTip(), QString());
    EXPECT_EQ(Frame->FocusableControl(), Frame->TypVATComboBox);
}

} // namespace vat_type_frame_test

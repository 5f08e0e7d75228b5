// The reduction of VAT paid early by split payment: the payment days and amounts the database
// offers, the reference rate in force on a day, and the window as the VAT transfer of
// "Dokumenty finansowe" opens it and takes the chosen row back.
#include <QDateEdit>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include "support/Keyboard.h"

#include <gtest/gtest.h>

#include "database/procedures/SplitPaymentRelief.h"
#include "dormo/core/Browsers.h"
#include "dormo/core/Data.h"
#include "dormo/currencies/KwotaWWalucie.h"
#include "dormo/finance/DokumentFinansowy.h"
#include "dormo/finance/DokumentFinansowyB.h"
#include "dormo/finance/Finance.h"
#include "dormo/framework/TaskDialog.h"
#include "dormo/vatperiod/VAT_PPUlga.h"
#include "platform/db/ADOConnection.h"
#include "platform/editpack/PBNumEdit.h"
#include "support/SignedInCompany.h"

namespace {

using findocs::TransferRequest;

class VatPPReliefTest : public SignedInCompany
{
protected:
    void SetUp() override
    {
        SignedInCompany::SetUp();
        RegisterFinance();
        RegisterVatPPRelief();
        Current = MakeCompany(QStringLiteral("Podzielona"));
        EnterCompany(Current.Company);
    }
    void TearDown() override
    {
        TransferRequest::Reset();
        SignedInCompany::TearDown();
    }

    struct Row
    {
        QString debit;
        QString credit;
        qint64 reduction;
        double payment;
    };
    std::vector<Row> Offered(const QVariant& periodEnd, const QVariant& rate, const QVariant& vat, const QVariant& from)
    {
        std::vector<Row> rows;
        for (auto r = Db().ExecProc(QStringLiteral("KP_PP_Ulga"), {periodEnd, rate, vat, from}); r && !r->AtEnd(); r->Next())
            rows.push_back({r->Value(0).toDate().toString(Qt::ISODate), r->Value(1).toDate().toString(Qt::ISODate),
                            r->Value(2).toLongLong(), r->Value(3).toDouble()});
        return rows;
    }

    // "Dokumenty finansowe" from the company's menu, then a new transfer as a caller paying the
    // VAT of January 2025 by split payment prepares it; the step runs in the transfer form.
    void OnVatTransfer(const std::function<void(TFDokumentFinansowy&)>& step)
    {
        RunCommand(QStringLiteral("mPrzelewy"));
        TFDokumentFinansowyB* list = nullptr;
        for (QWidget* window : OpenChildWindows())
            if (TBrowserProtocol* browser = AsBrowser(window); browser && browser->Kind() == TFDokumentFinansowyB::Kind)
                list = qobject_cast<TFDokumentFinansowyB*>(window);
        ASSERT_NE(list, nullptr);
        TransferRequest::BrowserText = QStringLiteral("VAT");
        TransferRequest::PrzelewTyp = 1;
        TransferRequest::PrzelewPodzielonaPlatnosc = true;
        TransferRequest::PrzelewKoniecOkresuVAT = QDate(2025, 1, 31);
        Ui->QueueForm<TFDokumentFinansowy>([&](TFDokumentFinansowy& form) {
            ASSERT_FALSE(form.pnVAT_PP->isHidden());
            ASSERT_FALSE(form.wfSprawdzMozliwoscObnizeniaVAT->isHidden());
            step(form);
            Ui->QueueAnswer(QStringLiteral("Czy chcesz zapisać zmiany"), IDNO);
            form.BAnuluj->click();
        });
        // The list's own "Dodaj" adds no tax transfer: the tax-payment caller adds through the
        // data module, as here.
        DataM->InsertRecordInTransaction(TFDokumentFinansowy::Kind, nullptr, DataM->EditCommand, true, 0, true);
    }

    static void PayEarly(TFDokumentFinansowy& form, const QDate& day, double vat)
    {
        form.EData->setDate(day);
        form.KwotaEdit->SetKwotaWWalucieBazowej(vat);
        form.EVAT_PP->SetValue(vat);
        ASSERT_TRUE(form.wfSprawdzMozliwoscObnizeniaVAT->isEnabled());
    }

    TestCompany Current;
};

TEST_F(VatPPReliefTest, TheReductionIsTheRateForTheDaysLeftInWholeZloty)
{
    // Pure arithmetic of the act: tax × rate × days / 365, half a złoty and more up.
    struct Case
    {
        qint64 vatGrosze;
        int rate;
        int days;
        qint64 reduction;
    };
    for (const Case& c : {Case{1000000, 575, 15, 24}, // 23.63
                          Case{1000000, 575, 1, 2},   // 1.58
                          Case{100000, 575, 1, 0},    // 0.16
                          Case{1825000, 100, 1, 1},   // 0.50 exactly goes up
                          Case{1824999, 100, 1, 0},   // 0.4999...
                          Case{1000000, 0, 15, 0},
                          Case{1000000, 575, 0, 0}})
        EXPECT_EQ(dormo::database::ObnizenieVAT(c.vatGrosze, c.rate, c.days), c.reduction)
            << c.vatGrosze << " " << c.rate << " " << c.days;
}

TEST_F(VatPPReliefTest, TheDatabaseOffersEachDayBeforeTheDueDateWithAReduction)
{
    // January 2025 is due on 25 February; paid on 10 February, 15 days early.
    const auto rows = Offered(QDate(2025, 1, 31), 5.75, 10000.00, QDate(2025, 2, 10));
    ASSERT_EQ(rows.size(), 15u);
    EXPECT_EQ(rows.front().debit, QStringLiteral("2025-02-10"));
    EXPECT_EQ(rows.front().credit, QStringLiteral("2025-02-10"));
    EXPECT_EQ(rows.front().reduction, 24);
    EXPECT_DOUBLE_EQ(rows.front().payment, 9976.00);
    EXPECT_EQ(rows.back().debit, QStringLiteral("2025-02-24"));
    EXPECT_EQ(rows.back().reduction, 2);
    EXPECT_DOUBLE_EQ(rows.back().payment, 9998.00);

    // Without a first day every day after the period counts; one before the period does too.
    for (const QVariant& from : {QVariant(), QVariant(QDate(2025, 1, 20))}) {
        const auto all = Offered(QDate(2025, 1, 31), 5.75, 10000.00, from);
        ASSERT_EQ(all.size(), 24u);
        EXPECT_EQ(all.front().debit, QStringLiteral("2025-02-01"));
        EXPECT_EQ(all.front().reduction, 38); // 24 days: 37.81
    }
    // December is due on 25 January of the next year; days whose reduction is below half a
    // złoty are not offered.
    const auto december = Offered(QDate(2025, 12, 31), 4.00, 1000.00, QVariant());
    ASSERT_FALSE(december.empty());
    EXPECT_EQ(december.front().debit, QStringLiteral("2026-01-01"));
    EXPECT_EQ(december.front().reduction, 3); // 24 days: 2.63
    EXPECT_EQ(december.back().debit, QStringLiteral("2026-01-20")); // 5 days: 0.55

    // Nothing to offer: a small tax, paid on or after the due date, no rate, no period.
    EXPECT_TRUE(Offered(QDate(2025, 1, 31), 5.75, 10.00, QVariant()).empty());
    EXPECT_TRUE(Offered(QDate(2025, 1, 31), 5.75, 10000.00, QDate(2025, 2, 25)).empty());
    EXPECT_TRUE(Offered(QDate(2025, 1, 31), 0, 10000.00, QVariant()).empty());
    EXPECT_TRUE(Offered(QVariant(), 5.75, 10000.00, QVariant()).empty());
}

TEST_F(VatPPReliefTest, TheReferenceRateIsTheOneInForceOnTheDay)
{
    const std::vector<std::pair<QDate, int>> cases = {
        {QDate(2018, 7, 1), 150},  {QDate(2020, 3, 17), 150}, {QDate(2020, 3, 18), 100}, {QDate(2023, 10, 4), 600},
        {QDate(2025, 2, 10), 575}, {QDate(2025, 5, 7), 575},  {QDate(2025, 5, 8), 525},  {QDate(2026, 3, 5), 375},
        {QDate(2015, 3, 4), -1}};
    for (const auto& [day, rate] : cases)
        EXPECT_EQ(dormo::database::StopaReferencyjnaNBP(Db(), day), rate) << day.toString(Qt::ISODate).toStdString();
}

TEST_F(VatPPReliefTest, ADoubleClickTakesTheRowIntoTheTransferAfterTheNotice)
{
    OnVatTransfer([&](TFDokumentFinansowy& form) {
        PayEarly(form, QDate(2025, 2, 10), 10000.00);
        Ui->QueueForm<TFVAT_PPUlga>([&](TFVAT_PPUlga& relief) {
            EXPECT_EQ(relief.windowTitle(), QStringLiteral("Obniżenie należności VAT z tytułu podzielonej płatności"));
            // The rate keeps both its decimals: 5.75 is not shown as 5.8.
            EXPECT_EQ(relief.neStopaNBP->text(), QStringLiteral("5,75"));
            EXPECT_DOUBLE_EQ(relief.neStopaNBP->Value(), 5.75);
            EXPECT_DOUBLE_EQ(relief.neKwotaVAT->Value(), 10000.00);
            ASSERT_FALSE(relief.dbgVAT_PPUlga->isHidden());
            EXPECT_TRUE(relief.pnBrakMozliwosci->isHidden());
            EXPECT_TRUE(relief.BWybierzKwote->isEnabled());
            EXPECT_EQ(relief.BWybierzKwote->text(), QStringLiteral("Wstaw do przelewu podświetloną datę i kwotę przelewu"));
            const QTableWidget& grid = *relief.dbgVAT_PPUlga;
            QStringList titles;
            for (int column = 0; column < grid.columnCount(); ++column)
                titles << grid.horizontalHeaderItem(column)->text();
            EXPECT_EQ(titles, (QStringList{QStringLiteral("Data obciążenia"), QStringLiteral("Data uznania"),
                                           QStringLiteral("Obniżenie"), QStringLiteral("Kwota wpłaty")}));
            EXPECT_EQ(grid.item(0, 0)->text(), QStringLiteral("2025-02-10"));
            EXPECT_EQ(grid.item(0, 2)->text(), QStringLiteral("24,00"));
            EXPECT_EQ(grid.item(0, 3)->text(), QStringLiteral("9\u00a0976,00"));

            // A cancelled notice takes nothing and leaves the list open.
            Ui->QueueAnswer(QStringLiteral("Kwota wpłaty i data nadania zostaną przepisane"), TDCBF_CANCEL_BUTTON);
            Q_EMIT relief.dbgVAT_PPUlga->cellDoubleClicked(1, 0);
            EXPECT_TRUE(relief.isVisible());

            relief.dbgVAT_PPUlga->setCurrentCell(1, 0);
            Ui->QueueAnswer(QStringLiteral("Kwota wpłaty i data nadania zostaną przepisane"), TDCBF_OK_BUTTON);
            Q_EMIT relief.dbgVAT_PPUlga->cellDoubleClicked(1, 0);
        });
        form.wfSprawdzMozliwoscObnizeniaVAT->click();
        // 2025-02-11, 14 days: 22.05 gives 22.
        EXPECT_DOUBLE_EQ(form.EVAT_PP->Value(), 9978.00);
        EXPECT_DOUBLE_EQ(form.KwotaEdit->GetKwotaWWalucieBazowej(), 9978.00);
        EXPECT_EQ(form.EData->date(), QDate(2025, 2, 11));
    });
}

TEST_F(VatPPReliefTest, NoPossibleReductionOffersNoChoice)
{
    OnVatTransfer([&](TFDokumentFinansowy& form) {
        // Paid on the due date itself: no day is left.
        PayEarly(form, QDate(2025, 2, 25), 10000.00);
        Ui->QueueForm<TFVAT_PPUlga>([&](TFVAT_PPUlga& relief) {
            EXPECT_FALSE(relief.pnBrakMozliwosci->isHidden());
            EXPECT_EQ(relief.pnBrakMozliwosci->text(), QStringLiteral("Brak możliwości obniżenia wpłacanego podatku"));
            EXPECT_TRUE(relief.dbgVAT_PPUlga->isHidden());
            EXPECT_FALSE(relief.BWybierzKwote->isEnabled());
            EXPECT_FALSE(relief.lbWstaw->isEnabled());
            PressKey(&relief, Qt::Key_Return);
            EXPECT_TRUE(relief.isVisible());
            relief.BAnuluj->click();
        });
        form.wfSprawdzMozliwoscObnizeniaVAT->click();
        EXPECT_DOUBLE_EQ(form.EVAT_PP->Value(), 10000.00);
        EXPECT_EQ(form.EData->date(), QDate(2025, 2, 25));
    });
}

} // namespace

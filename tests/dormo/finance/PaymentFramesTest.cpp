// The payment frames as an entry form embeds them: the term that keeps days and date together
// from the base date, the list of settling documents with what is left to settle, and the
// payment terms of the entry with their editors reached through the rights check.
#include <QCheckBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

#include "../ledger/LedgerFixture.h"
#include "EntryFormHost.h"
#include "database/procedures/Settlements.h"
#include "dormo/finance/Finance.h"
#include "dormo/finance/ZapisTerminPlatnosci.h"
#include "dormo/framework/FrBrowser.h"
#include "platform/editpack/PBNumEdit.h"
#include "platform/grid/WFDBGrid.h"
#include "support/QtPrinters.h"

namespace {

class PaymentFramesTest : public LedgerInCompany
{
protected:
    void SetUp() override
    {
        LedgerInCompany::SetUp();
        RegisterFinance();
        EnterLedgerCompany(7);
        Form = std::make_unique<TFTestZapisZPlatnosciami>();
        Form->NowyZapis();
        Form->show();
        Term = Form->Termin;
        Term->OnTerminChange = [this](QObject* sender) { Changes << sender; };
    }
    void TearDown() override
    {
        Form.reset();
        LedgerInCompany::TearDown();
    }

    void AddDocument(int id, const QString& currency, const QString& date, double rate = 0, int multiplier = 1)
    {
        Db().Exec(QStringLiteral("insert into KP_DOKUMENT_FINANSOWY (ID_Dokumentu_Finansowego, ID_Firmy, Data, Kwota, "
                                 "SYM_WALUTY, KURS, PRZELICZNIK_KURSU, Numer, Opis, ID_TYPU) values (:id, 7, :data, 1000, "
                                 ":waluta, :kurs, :mn, :numer, 'opis', 101)"),
                  {{QStringLiteral("id"), id},
                   {QStringLiteral("data"), date},
                   {QStringLiteral("waluta"), currency},
                   {QStringLiteral("kurs"), rate == 0 ? QVariant() : QVariant(rate)},
                   {QStringLiteral("mn"), multiplier},
                   {QStringLiteral("numer"), QStringLiteral("DF/%1").arg(id)}});
    }
    QStringList ListedColumn(TWFDBGrid* grid, const QString& field)
    {
        QStringList values;
        for (int row = 0; row < grid->Model()->rowCount(); ++row)
            values << grid->Model()->Value(row, field).toString();
        return values;
    }

    std::unique_ptr<TFTestZapisZPlatnosciami> Form;
    TWyborTerminuPlatnosci* Term = nullptr;
    QList<QObject*> Changes;
};

TEST_F(PaymentFramesTest, DaysAndTheDateFollowEachOtherFromTheBaseDate)
{
    const TDateTime march1(QDate(2024, 3, 1));
    // Nothing to count from yet: 0 days leave the date alone, and a term of 0 days is paid on receipt.
    const QDate before = Term->DataPlatnosciEdit->date();
    Term->SetDaysToPay(0);
    EXPECT_EQ(Term->DataPlatnosciEdit->date(), before);
    EXPECT_TRUE(Term->DataPlatnosciEdit->isHidden());
    EXPECT_TRUE(Term->UplywaDniaLabel->isHidden());
    EXPECT_FALSE(Term->ZaplaconoPanel->isHidden());
    EXPECT_EQ(Term->ZaplaconoPanel->text(), QStringLiteral("Zapłacono przy odbiorze"));
    EXPECT_EQ(Term->DniOdLabel->text(), QStringLiteral("dni od 99.99.9999"));

    Term->SetBaseDate(march1);
    EXPECT_EQ(Term->GetPaymentDate().Date(), QDate(2024, 3, 1));
    EXPECT_EQ(Term->DniOdLabel->text(), QStringLiteral("dni od 01.03.2024"));

    struct Step
    {
        const char* what;
        std::function<void()> act;
        int days;
        QDate date;
    };
    const QList<Step> steps = {
        {"14 days", [&] { Term->SetDaysToPay(14); }, 14, QDate(2024, 3, 15)},
        {"the base date moves", [&] { Term->SetBaseDate(TDateTime(QDate(2024, 3, 10))); }, 14, QDate(2024, 3, 24)},
        {"a date picked", [&] { Term->DataPlatnosciEdit->setDate(QDate(2024, 4, 9)); }, 30, QDate(2024, 4, 9)},
        {"a date before the base", [&] { Term->SetPaymentDate(TDateTime(QDate(2024, 3, 8))); }, -2, QDate(2024, 3, 8)},
        {"days typed", [&] { Term->DniDoZaplatyEdit->setText(QStringLiteral("7")); Q_EMIT Term->DniDoZaplatyEdit->editingFinished(); },
         7, QDate(2024, 3, 17)},
        {"past the longest term", [&] { Term->SetDaysToPay(5000); }, 1000, QDate(2026, 12, 5)},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.act();
        EXPECT_EQ(Term->GetDaysToPay(), step.days);
        EXPECT_EQ(Term->GetPaymentDate().Date(), step.date);
        EXPECT_EQ(Term->DataPlatnosciEdit->isHidden(), step.days <= 0);
        EXPECT_EQ(Term->ZaplaconoPanel->isHidden(), step.days > 0);
    }
    EXPECT_EQ(Term->DniOdLabel->text(), QStringLiteral("dni od 10.03.2024"));

    // The same values again change nothing and tell nobody.
    Changes.clear();
    Term->SetDaysToPay(1000);
    Term->SetPaymentDate(Term->GetPaymentDate());
    Term->SetBaseDate(TDateTime(QDate(2024, 3, 10)));
    EXPECT_TRUE(Changes.isEmpty());
    // One move of the base date that moves the date tells twice: for the date, then for the base.
    Term->SetBaseDate(TDateTime(QDate(2024, 3, 11)));
    EXPECT_EQ(Changes, (QList<QObject*>{Term->DataPlatnosciEdit, Term}));

    // A form that only shows a term keeps days and date apart.
    Term->AutoRecompute = false;
    Term->SetDaysToPay(3);
    Term->SetBaseDate(TDateTime(QDate(2024, 5, 1)));
    EXPECT_EQ(Term->GetPaymentDate().Date(), QDate(2026, 12, 6));
    EXPECT_EQ(Term->DniOdLabel->text(), QStringLiteral("dni od 01.05.2024"));
    Term->AutoRecompute = true;

    // A new record starts paid on receipt; a disabled frame takes no days.
    Term->Reset();
    EXPECT_EQ(Term->GetDaysToPay(), 0);
    Term->setEnabled(false);
    EXPECT_FALSE(Term->DniDoZaplatyEdit->isEnabled());
    EXPECT_EQ(Term->FocusableControl(), nullptr);
    Term->setEnabled(true);
    EXPECT_EQ(Term->FocusableControl(), Term->DniDoZaplatyEdit);
}

TEST_F(PaymentFramesTest, TheSettlingDocumentsListShowsWhatPaysTheEntryAndWhatIsLeft)
{
    EntryBuilder::Main(1, 7, QDate(2024, 3, 1)).Set(QStringLiteral("Wartosc"), 1000.0).Write(Db());
    TListaDokumentowRozliczajacych* list = Form->Dokumenty;

    // A new entry: nothing settles it, the whole amount is left.
    list->SetAmount(1000);
    list->SetEntryId(1);
    EXPECT_EQ(list->GetCount(), 0);
    EXPECT_EQ(list->GetRemaining(), 1000.0);
    EXPECT_EQ(list->GetEarliestSettlementDate().Date(), QDate(2050, 1, 1));

    AddDocument(10, QStringLiteral("PLN"), QStringLiteral("2024-04-02"));
    AddDocument(11, QStringLiteral("PLN"), QStringLiteral("2024-03-20"));
    AddDocument(12, QStringLiteral("PLN"), QStringLiteral("2024-03-05"));
    dormo::database::AddSettlement(Db(), {1, 10, 400.0, {}});
    dormo::database::AddSettlement(Db(), {1, 11, 600.0, {}});
    // A row with MP90 set is neither listed nor subtracted.
    Db().Exec(QStringLiteral("insert into KP_ROZRACHUNEK (ID_ZAPISU, ID_DOKUMENTU_FINANSOWEGO, KWOTA, MP90, DATA) "
                             "values (1, 12, 50, 1, '2024-03-05')"));
    // The same id again reads nothing; Refresh does.
    list->SetEntryId(1);
    EXPECT_EQ(list->GetCount(), 0);
    list->Refresh();
    EXPECT_EQ(list->GetCount(), 2);
    EXPECT_EQ(ListedColumn(list->DokumentyGrid, QStringLiteral("Numer")),
              (QStringList{QStringLiteral("DF/11"), QStringLiteral("DF/10")}));
    EXPECT_EQ(list->GetRemaining(), 0.0);
    EXPECT_EQ(list->GetEarliestSettlementDate().Date(), QDate(2024, 3, 20));
    EXPECT_EQ(list->GetFinancialDocId(), 11);
    EXPECT_EQ(list->GetSettlementId(),
              Db().Scalar(QStringLiteral("select ID from KP_ROZRACHUNEK where ID_DOKUMENTU_FINANSOWEGO = 11")).toInt());
    // A changed amount recomputes only what is left.
    list->SetAmount(1230);
    EXPECT_EQ(list->GetRemaining(), 230.0);

    // In the base currency the rate columns stay hidden; the reversal date shows once set.
    const auto shown = [list](const QString& field) {
        for (const TWFColumn& column : list->DokumentyGrid->Columns())
            if (column.FieldName == field) return column.Width >= 0;
        return false;
    };
    list->SetCurrency(QStringLiteral("PLN"));
    EXPECT_FALSE(shown(QStringLiteral("Kurs")));
    EXPECT_FALSE(shown(QStringLiteral("KwotaWalutaBazowa")));
    EXPECT_TRUE(list->TerminWyksiegowaniaLabel->isHidden());
    list->SetReversalDate(TDateTime(QDate(2024, 6, 30)));
    EXPECT_FALSE(list->TerminWyksiegowaniaLabel->isHidden());
    EXPECT_EQ(list->DataWyksiegowaniaPanel->text(), QStringLiteral("2024-06-30"));
    list->SetReversalDate(TDateTime());
    EXPECT_TRUE(list->DataWyksiegowaniaPanel->isHidden());

    // Foreign documents: their amount in the base currency at their own rate and multiplier.
    EntryBuilder::Main(2, 7, QDate(2024, 3, 1)).Set(QStringLiteral("SYM_WALUTY"), QStringLiteral("EUR")).Write(Db());
    struct Case
    {
        const char* currency;
        double rate;
        int multiplier;
        double inCurrency;
        double inBase;
    };
    const Case cases[] = {
        {"EUR", 4.30, 1, 100.00, 430.00},
        {"HUF", 1.20, 100, 1000.00, 12.00},
        {"EUR", 4.30, 0, 10.00, 43.00}, // a missing multiplier counts as 1
    };
    int document = 20;
    for (const Case& c : cases) {
        ++document;
        AddDocument(document, QString::fromLatin1(c.currency), QStringLiteral("2024-03-%1").arg(document), c.rate,
                    c.multiplier);
        dormo::database::AddSettlement(Db(), {2, document, c.inBase, c.inCurrency});
    }
    list->SetCurrency(QStringLiteral("EUR"));
    list->SetAmount(5000);
    list->SetEntryId(2);
    EXPECT_TRUE(shown(QStringLiteral("Kurs")));
    EXPECT_TRUE(shown(QStringLiteral("KwotaWalutaBazowa")));
    EXPECT_EQ(list->SymbolWalutyLabel->text(), QStringLiteral("EUR"));
    QStringList inBase;
    for (const QString& value : ListedColumn(list->DokumentyGrid, QStringLiteral("KwotaWalutaBazowa")))
        inBase << QString::number(value.toDouble(), 'f', 2);
    EXPECT_EQ(inBase, (QStringList{QStringLiteral("430.00"), QStringLiteral("12.00"), QStringLiteral("43.00")}));
    EXPECT_EQ(list->GetRemaining(), 3890.0);

    // A new record closes the list.
    list->Reset();
    EXPECT_EQ(list->GetCount(), 0);
    EXPECT_EQ(list->GetRemaining(), 0.0);
}

TEST_F(PaymentFramesTest, TermsAndTheirDescriptionsAreKeptThroughTheirEditors)
{
    TListaTerminPlatnosci* terms = Form->ListaTerminPlatnosci;
    // No entry yet: no terms, nothing to add to.
    EXPECT_FALSE(terms->Terminy->BInsert->isEnabled());
    EXPECT_FALSE(terms->Opisy->BInsert->isEnabled());
    terms->SetEntryId(0);
    EXPECT_FALSE(terms->Terminy->BInsert->isEnabled());

    EntryBuilder::Main(1, 7, QDate(2024, 3, 1)).Write(Db());
    terms->SetEntryId(1);
    ASSERT_TRUE(terms->Terminy->BInsert->isEnabled());
    EXPECT_FALSE(terms->Opisy->BInsert->isEnabled());

    // A term without a date, then one with a date.
    Ui->QueueForm<TFZapisTerminPlatnosci>([](TFZapisTerminPlatnosci& form) {
        EXPECT_EQ(form.windowTitle(), QStringLiteral("Termin płatności"));
        EXPECT_TRUE(form.BezTerminuCheckBox->isChecked());
        form.BezTerminuCheckBox->setChecked(false);
        EXPECT_FALSE(form.TerminEdit->isEnabled());
        form.BOK->click();
    });
    terms->Terminy->BInsert->click();
    Ui->QueueForm<TFZapisTerminPlatnosci>([](TFZapisTerminPlatnosci& form) {
        form.TerminEdit->setDate(QDate(2024, 4, 30));
        form.BOK->click();
    });
    terms->Terminy->BInsert->click();
    EXPECT_EQ(Joined(Db(), QStringLiteral("select coalesce(TERMIN, '-') from KP_ZAPIS_TERMIN_PLAT where ID_KP_ZAPIS = 1 "
                                          "order by ID_KP_ZAPIS_TERMIN_PLAT")),
              QStringLiteral("-,2024-04-30"));
    EXPECT_EQ(terms->TerminGrid->Model()->rowCount(), 2);

    // The term without a date is edited with its box cleared.
    ASSERT_TRUE(terms->TerminGrid->LocateKey(
        Db().Scalar(QStringLiteral("select min(ID_KP_ZAPIS_TERMIN_PLAT) from KP_ZAPIS_TERMIN_PLAT"))));
    const int firstTerm = terms->TermId();
    EXPECT_GT(firstTerm, 0);
    ASSERT_TRUE(terms->Opisy->BInsert->isEnabled());
    Ui->QueueForm<TFZapisTerminPlatnosci>([](TFZapisTerminPlatnosci& form) {
        EXPECT_FALSE(form.BezTerminuCheckBox->isChecked());
        form.BAnuluj->click();
    });
    terms->Terminy->BUpdate->click();

    // A description is refused until each part is given, in this order; a quantity of 0 is fine.
    Ui->ExpectMessage(QStringLiteral("Proszę wpisać ilość większą lub równą zero!"));
    Ui->ExpectMessage(QStringLiteral("Proszę wpisać jednostkę!"));
    Ui->ExpectMessage(QStringLiteral("Proszę wpisać zdarzenie początkowe!"));
    Ui->QueueForm<TFZapisTerminPlatnosciOpis>([](TFZapisTerminPlatnosciOpis& form) {
        EXPECT_EQ(form.IloscEdit->Value(), 0.0);
        EXPECT_TRUE(form.JednostkaEdit->text().isEmpty());
        form.IloscEdit->SetValue(-1);
        form.BOK->click();
    });
    Ui->QueueForm<TFZapisTerminPlatnosciOpis>([](TFZapisTerminPlatnosciOpis& form) {
        form.IloscEdit->SetValue(0);
        form.BOK->click();
    });
    Ui->QueueForm<TFZapisTerminPlatnosciOpis>([](TFZapisTerminPlatnosciOpis& form) {
        form.JednostkaEdit->setText(QStringLiteral("dni"));
        form.BOK->click();
    });
    Ui->QueueForm<TFZapisTerminPlatnosciOpis>([](TFZapisTerminPlatnosciOpis& form) {
        form.ZdarzenieEdit->setText(QStringLiteral("od dostawy"));
        form.BOK->click();
    });
    terms->Opisy->BInsert->click();
    EXPECT_EQ(Ui->Messages(),
              (QStringList{QStringLiteral("Proszę wpisać ilość większą lub równą zero!"),
                           QStringLiteral("Proszę wpisać jednostkę!"), QStringLiteral("Proszę wpisać zdarzenie początkowe!")}));
    EXPECT_EQ(Joined(Db(), QStringLiteral("select JEDNOSTKA || '/' || ZDARZENIE_POCZATKOWE from KP_ZAPIS_TERMIN_PLAT_OPIS")),
              QStringLiteral("dni/od dostawy"));
    EXPECT_EQ(terms->OpisGrid->Model()->rowCount(), 1);

    // Another term shows its own descriptions; deleting the terms empties both lists.
    terms->TerminGrid->LocateKey(Db().Scalar(QStringLiteral("select max(ID_KP_ZAPIS_TERMIN_PLAT) from KP_ZAPIS_TERMIN_PLAT")));
    EXPECT_NE(terms->TermId(), firstTerm);
    EXPECT_EQ(terms->OpisGrid->Model()->rowCount(), 0);
    for (int i = 0; i < 2; ++i) {
        Ui->QueueAnswer(QStringLiteral("Czy potwierdzasz usunięcie"), 6);
        terms->Terminy->BDel->click();
    }
    EXPECT_EQ(Db().Scalar(QStringLiteral("select count(*) from KP_ZAPIS_TERMIN_PLAT")).toInt(), 0);
    EXPECT_EQ(Db().Scalar(QStringLiteral("select count(*) from KP_ZAPIS_TERMIN_PLAT_OPIS")).toInt(), 0);
    EXPECT_EQ(terms->TermId(), -1);
    EXPECT_FALSE(terms->Opisy->BInsert->isEnabled());
}

} // namespace

// The operations and expenditures of an asset as a user records them on the card reached from
// "Ewidencja środków trwałych": the operation form's kinds, signs and refusals, the acceptance
// that stays, the summary and the rows outside the asset's life, the expenditures with their
// dates and purchase entries, their move into a modernisation above the year's threshold, the
// rights, the plan's printout and "Anuluj" of the card.
#include <functional>

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

#include <gtest/gtest.h>

#include "dormo/assets/AssetFunctions.h"
#include "dormo/assets/Assets.h"
#include "dormo/assets/DotacjeST.h"
#include "dormo/assets/FrSTOperacjaB.h"
#include "dormo/assets/FrZapisST.h"
#include "dormo/assets/STOperacja.h"
#include "dormo/assets/SrodekTrwaly.h"
#include "dormo/assets/SrodekTrwalyB.h"
#include "dormo/assets/WydatkiST.h"
#include "dormo/core/Data.h"
#include "dormo/finance/ZapisRozliczeniaB.h"
#include "dormo/framework/Drukowanie.h"
#include "dormo/framework/TaskDialog.h"
#include "dormo/periods/Informacja.h"
#include "platform/db/ADOConnection.h"
#include "platform/editpack/PBNumEdit.h"
#include "platform/grid/WFDBGrid.h"
#include "platform/reports/Printer.h"
#include "support/ClerkRights.h"
#include "support/OpenedList.h"
#include "support/PdfText.h"
#include "support/SignedInCompany.h"

namespace {

const QString kSaveChanges = QStringLiteral("Czy chcesz zapisać zmiany ?");
const QString kUnsettledModernisation = QStringLiteral("Nie powinno się wprowadzać modernizacji");

class AssetOperationsTest : public SignedInCompany
{
public:
    void SetUp() override
    {
        SignedInCompany::SetUp();
        RegisterAssets();
        RegisterSettlementsBrowser();
        RegisterPrintDialog();
        Db().Exec(QStringLiteral("insert into kp_st_miejsce (id, id_firmy, nazwa_miejsca) values (1, :f, 'Hala')"),
                  {{QStringLiteral("f"), Current.Company}});
        Month(2024, 6);
    }

    TFSrodekTrwalyB* OpenAssets()
    {
        RunCommand(QStringLiteral("mSrodkiTrwale"));
        return OpenedList<TFSrodekTrwalyB>(AssetKinds::SrodekTrwaly);
    }
    // An asset in use accepted on 2024-03-15 at 24 000,00 with its acceptance operation; kind 2
    // is an intangible; a strike-off date makes it struck off.
    int Asset(int kind = 1, const QString& strikeOff = {})
    {
        const int id = ++m_next;
        Db().Exec(QStringLiteral("insert into KP_SRODEK_TRWALY (ID, ID_FIRMY, NAZWA, NR_INWENTARZOWY, KOD_KST, "
                                 "LICZBA_PORZADKOWA, RODZAJ, STATUS, DATA_NABYCIA, DATA_PRZYJECIA, DATA_AKTUALIZACJI, "
                                 "DATA_WYKRESLENIA, PRZYCZYNA_WYKRESLENIA, NR_DOKUMENTU_WYKRESLENIA, ID_MIEJSCA, "
                                 "SPOSOB_AMORTYZACJI, WARTOSC_PRZYJECIA) values (:id, :f, 'Koparka', 'INW/7', '491', :id, "
                                 ":k, :s, '2024-03-15', '2024-03-15', '2024-03-15', :w, :p, :n, 1, 1, 24000)"),
                  {{QStringLiteral("id"), id}, {QStringLiteral("f"), Current.Company}, {QStringLiteral("k"), kind},
                   {QStringLiteral("s"), strikeOff.isEmpty() ? 1 : 3},
                   {QStringLiteral("w"), strikeOff.isEmpty() ? QStringLiteral("1899-12-30") : strikeOff},
                   {QStringLiteral("p"), strikeOff.isEmpty() ? QVariant() : QVariant(QStringLiteral("S"))},
                   {QStringLiteral("n"), strikeOff.isEmpty() ? QString() : QStringLiteral("LT/1")}});
        Operation(id, 1, QStringLiteral("2024-03-15"), 24000);
        Db().Exec(QStringLiteral("insert into KP_stawka_amortyzacyjna (id_srodka, od_dnia, stawka, mnoznik) values (:id, "
                                 "'2024-03-15', 20, 1)"),
                  {{QStringLiteral("id"), id}});
        return id;
    }
    int Operation(int asset, int kind, const QString& date, double value, int group = 0)
    {
        return Db()
            .Scalar(QStringLiteral("insert into KP_ST_OPERACJA (ID_SRODKA, RODZAJ, DATA_OPERACJI, WARTOSC_OPERACJI, "
                                   "ID_GRUPY_OPERACJI) values (:a, :k, :d, :v, :g) returning ID"),
                    {{QStringLiteral("a"), asset}, {QStringLiteral("k"), kind}, {QStringLiteral("d"), date},
                     {QStringLiteral("v"), value}, {QStringLiteral("g"), group}})
            .toInt();
    }
    // A purchase of a VAT register with a contractor, in the ledger's buffer.
    void Purchase(int id, const QString& date, double net, const QString& number)
    {
        Db().Exec(QStringLiteral("insert into KP_ZAPIS (ID, ID_FIRMY, DATA_ZAPISU, DATA_WYSTAWIENIA_FAKTURY, NR_DOKUMENTU, "
                                 "KWOTA_ZAPISU, WARTOSC_NETTO, WARTOSC, POZOSTALO, KOLUMNA, KIERUNEK, ID_REJESTRU_VAT, "
                                 "ID_KONTRAHENTA, TYP_KONTRAHENTA, OPIS_ZDARZENIA) values (:id, :f, :d, :d, :n, :v, :v, "
                                 ":v, :v, 0, 2, 5, 1, 'K', 'Remont')"),
                  {{QStringLiteral("id"), id}, {QStringLiteral("f"), Current.Company}, {QStringLiteral("d"), date},
                   {QStringLiteral("n"), number}, {QStringLiteral("v"), net}});
    }
    int Count(const QString& sql, int asset)
    {
        return Db().Scalar(sql, {{QStringLiteral("a"), asset}}).toInt();
    }
    // Opens the asset's card from the list and runs the step; the card is then saved or cancelled.
    void OnCard(TFSrodekTrwalyB* list, int asset, const std::function<void(TFSrodekTrwaly&)>& step, bool save = false)
    {
        list->RefreshBrowser();
        ASSERT_TRUE(list->DBGrid->LocateKey(asset));
        bool ran = false;
        Ui->QueueForm<TFSrodekTrwaly>([&](TFSrodekTrwaly& form) {
            ran = true;
            step(form);
            if (save) {
                form.BOK->click();
            } else {
                if (form.IsTouched()) Ui->QueueAnswer(kSaveChanges, IDNO);
                form.BAnuluj->click();
            }
        });
        list->BUpdate->click();
        EXPECT_TRUE(ran);
    }
    // "&Dodaj" of the operations page, the form filled by the step and saved with OK.
    void AddOperation(TFSrodekTrwaly& card, const std::function<void(TFSTOperacja&)>& fill)
    {
        card.pcSrodekTrwaly->setCurrentWidget(card.TSOperacje);
        Ui->QueueForm<TFSTOperacja>([&](TFSTOperacja& form) {
            fill(form);
            form.BOK->click();
        });
        card.FrSTOperacjaB->BInsert->click();
    }
    static void Kind(TFSTOperacja& form, int kind)
    {
        form.ERodzaj->setCurrentIndex(form.ERodzaj->findData(kind));
    }
    // A refused OK: the message, then the form left with "Anuluj".
    void Refused(TFFormatkaEdit& form, const QString& message)
    {
        Ui->ExpectMessage(message);
        form.BOK->click();
        if (form.IsTouched()) Ui->QueueAnswer(kSaveChanges, IDNO);
        form.BAnuluj->click();
    }

    int m_next = 7000;
};

TEST_F(AssetOperationsTest, ANewOperationIsStoredWithTheSignAndDwPartOfItsKind)
{
    struct Case
    {
        int kind;
        const char* date;
        double typed;
        double typedDW;
        double stored;
        double storedDW;
    };
    const std::vector<Case> cases = {
        {2, "2024-05-10", -5000, 0, 5000, 0},      {4, "2024-05-31", 400, 0, -400, 0},
        {3, "2024-06-30", 400, -150, -400, 150},   {9, "2024-07-01", 100, 0, -100, 0},
        {10, "2024-08-01", 700, 0, 0, 0},          {11, "2024-09-01", 700, 0, 0, 0},
        {12, "2024-06-01", 300, 300, -300, 300},   {13, "2024-10-31", 500, -500, -500, 500},
    };
    TFSrodekTrwalyB* list = OpenAssets();
    ASSERT_NE(list, nullptr);
    const int asset = Asset();
    OnCard(
        list, asset,
        [&](TFSrodekTrwaly& card) {
            // A new operation: a planned instalment dated today with nothing typed.
            card.pcSrodekTrwaly->setCurrentWidget(card.TSOperacje);
            Ui->QueueForm<TFSTOperacja>([&](TFSTOperacja& form) {
                EXPECT_EQ(form.windowTitle(), QStringLiteral("Operacja na ŚT"));
                EXPECT_EQ(form.SelectedKind(), 4);
                EXPECT_EQ(form.EData->date(), QDate::currentDate());
                EXPECT_EQ(form.EKwota->Value(), 0.0);
                EXPECT_EQ(form.EKwotaDW->Value(), 0.0);
                EXPECT_TRUE(form.ENrDowodu->text().isEmpty());
                // Only a modernisation offers the purchase pages.
                EXPECT_FALSE(form.pcOperacja->isTabVisible(1));
                Kind(form, 2);
                EXPECT_TRUE(form.pcOperacja->isTabVisible(1) && form.pcOperacja->isTabVisible(3));
                if (form.IsTouched()) Ui->QueueAnswer(kSaveChanges, IDNO);
                form.BAnuluj->click();
            });
            card.FrSTOperacjaB->BInsert->click();
            for (const Case& c : cases) {
                SCOPED_TRACE(c.kind);
                AddOperation(card, [&](TFSTOperacja& form) {
                    form.EKwota->SetValue(c.typed);
                    Kind(form, c.kind);
                    form.EData->setDate(QDate::fromString(QString::fromLatin1(c.date), Qt::ISODate));
                    form.EKwotaDW->SetValue(c.typedDW);
                    // A suspension and a resumption lock the amount at zero.
                    EXPECT_EQ(form.EKwota->isEnabled(), c.kind != 10 && c.kind != 11);
                    EXPECT_EQ(form.EKwota->Value(), c.kind == 10 || c.kind == 11 ? 0.0 : c.typed);
                    if (c.kind == 2) Ui->QueueAnswer(kUnsettledModernisation, TDCBF_YES_BUTTON);
                });
                const auto row = Db().Query(QStringLiteral("select WARTOSC_OPERACJI, KWOTA_DW from KP_ST_OPERACJA where "
                                                           "ID_SRODKA = :a and RODZAJ = :k and DATA_OPERACJI = :d"),
                                            {{QStringLiteral("a"), asset}, {QStringLiteral("k"), c.kind},
                                             {QStringLiteral("d"), QString::fromLatin1(c.date)}});
                ASSERT_TRUE(row && !row->AtEnd());
                EXPECT_DOUBLE_EQ(row->Value(0).toDouble(), c.stored);
                EXPECT_DOUBLE_EQ(row->Value(1).toDouble(), c.storedDW);
            }
            // The values and the summary follow every change: 24 000 + 5 000 - 100.
            EXPECT_EQ(card.LWartosc->text(), QString::fromUtf8("28\u00a0900,00"));
        },
        true);
    // A second code of the planned instalment opened for editing is saved as the first.
    const int second = Operation(asset, 6, QStringLiteral("2024-11-30"), -400);
    OnCard(
        list, asset,
        [&](TFSrodekTrwaly& card) {
            card.pcSrodekTrwaly->setCurrentWidget(card.TSOperacje);
            ASSERT_TRUE(card.FrSTOperacjaB->DBGrid->LocateKey(second));
            Ui->QueueForm<TFSTOperacja>([&](TFSTOperacja& form) {
                EXPECT_EQ(form.windowTitle(), QStringLiteral("Edycja operacji na ŚT"));
                EXPECT_EQ(form.SelectedKind(), 4);
                form.BOK->click();
            });
            card.FrSTOperacjaB->BUpdate->click();
        },
        true);
    EXPECT_EQ(Db().Scalar(QStringLiteral("select RODZAJ from KP_ST_OPERACJA where ID = :id"), {{QStringLiteral("id"), second}})
                  .toInt(),
              4);
}

TEST_F(AssetOperationsTest, TheOperationFormRefusesWhatTheAssetsLifeDoesNotAllow)
{
    struct Case
    {
        const char* name;
        int assetKind;
        int kind;
        const char* date;
        const char* message;
    };
    const std::vector<Case> cases = {
        {"second acceptance", 1, 1, "2024-03-15", "Nie można dodać kolejnej operacji przyjęcia środka trwałego."},
        {"a day before acceptance", 1, 4, "2024-03-14",
         "Data operacji nie może być wcześniejsza od daty przyjęcia do użytkowania (15 marca 2024)"},
        {"preferential next year", 1, 13, "2025-01-01", "Odpis preferencyjny musi być dokonany w roku przyjęcia do użytkowania"},
        {"modernised intangible", 2, 2, "2024-05-01", "Nie można modernizować wartości niematerialnych lub prawnych"},
    };
    TFSrodekTrwalyB* list = OpenAssets();
    ASSERT_NE(list, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int asset = Asset(c.assetKind);
        OnCard(list, asset, [&](TFSrodekTrwaly& card) {
            card.pcSrodekTrwaly->setCurrentWidget(card.TSOperacje);
            Ui->QueueForm<TFSTOperacja>([&](TFSTOperacja& form) {
                Kind(form, c.kind);
                form.EData->setDate(QDate::fromString(QString::fromLatin1(c.date), Qt::ISODate));
                form.EKwota->SetValue(100);
                Refused(form,
                        QString::fromUtf8(c.message));
            });
            card.FrSTOperacjaB->BInsert->click();
        });
        EXPECT_EQ(Count(QStringLiteral("select count(*) from KP_ST_OPERACJA where ID_SRODKA = :a"), asset), 1);
    }

    // A planned instalment turned into an instalment asks first; "Nie" saves nothing.
    const int asset = Asset();
    const int planned = Operation(asset, 4, QStringLiteral("2024-04-30"), -400);
    for (const int answer : {IDNO, IDYES}) {
        OnCard(
            list, asset,
            [&](TFSrodekTrwaly& card) {
                card.pcSrodekTrwaly->setCurrentWidget(card.TSOperacje);
                ASSERT_TRUE(card.FrSTOperacjaB->DBGrid->LocateKey(planned));
                Ui->QueueForm<TFSTOperacja>([&](TFSTOperacja& form) {
                    Kind(form, 3);
                    Ui->QueueAnswer(QStringLiteral("Zmiana raty planowanej na ratę amortyzacji"), answer);
                    form.BOK->click();
                    if (answer == IDNO) {
                        if (form.IsTouched()) Ui->QueueAnswer(kSaveChanges, IDNO);
                        form.BAnuluj->click();
                    }
                });
                card.FrSTOperacjaB->BUpdate->click();
            },
            true);
        EXPECT_EQ(Db().Scalar(QStringLiteral("select RODZAJ from KP_ST_OPERACJA where ID = :id"),
                              {{QStringLiteral("id"), planned}})
                      .toInt(),
                  answer == IDNO ? 4 : 3);
    }
}

TEST_F(AssetOperationsTest, TheAcceptanceStaysAndTheCardMarksRowsOutsideTheAssetsLife)
{
    TFSrodekTrwalyB* list = OpenAssets();
    ASSERT_NE(list, nullptr);
    const int asset = Asset();
    const int acceptance = IdOperacjiPrzyjeciaST(asset);
    const int planned = Operation(asset, 4, QStringLiteral("2024-04-30"), -400);
    OnCard(list, asset, [&](TFSrodekTrwaly& card) {
        card.pcSrodekTrwaly->setCurrentWidget(card.TSOperacje);
        EXPECT_EQ(card.LKoniecAmortyzacji->text(), QStringLiteral("Koniec amortyzacji - kwiecień 2024"));
        TWFDBGrid* grid = card.FrSTOperacjaB->DBGrid;
        // The acceptance keeps its kind.
        ASSERT_TRUE(grid->LocateKey(acceptance));
        Ui->QueueForm<TFSTOperacja>([&](TFSTOperacja& form) {
            EXPECT_FALSE(form.ERodzaj->isEnabled());
            EXPECT_EQ(form.SelectedKind(), 1);
            form.BAnuluj->click();
        });
        card.FrSTOperacjaB->BUpdate->click();
        // Neither alone nor among marked rows, even with another row current.
        Ui->ExpectMessage(QStringLiteral("Nie możesz usunąć operacji przyjęcia środka trwałego"));
        card.FrSTOperacjaB->BDel->click();
        grid->SetMarkedKeys({QString::number(acceptance), QString::number(planned)});
        ASSERT_TRUE(grid->LocateKey(planned));
        Ui->ExpectMessage(QStringLiteral("Wśród zaznaczonych operacji jest operacja przyjęcia"));
        card.FrSTOperacjaB->BDel->click();
        EXPECT_EQ(Count(QStringLiteral("select count(*) from KP_ST_OPERACJA where ID_SRODKA = :a"), asset), 2);
        // The planned row alone goes, and the summary follows.
        grid->SetMarkedKeys({});
        ASSERT_TRUE(grid->LocateKey(planned));
        Ui->QueueAnswer(QStringLiteral("Czy potwierdzasz usunięcie"), IDYES);
        card.FrSTOperacjaB->BDel->click();
        EXPECT_EQ(Count(QStringLiteral("select count(*) from KP_ST_OPERACJA where ID_SRODKA = :a"), asset), 1);
        EXPECT_EQ(card.LKoniecAmortyzacji->text(), QStringLiteral("Brak planu amortyzacyjnego"));
        EXPECT_TRUE(card.LRata->isHidden());
    });

    // A suspended plan, and an operation dated before the acceptance.
    const int suspended = Asset();
    Operation(suspended, 10, QStringLiteral("2024-03-31"), 0);
    Operation(suspended, 4, QStringLiteral("2024-06-30"), -400);
    Operation(suspended, 9, QStringLiteral("2024-03-01"), -10);
    OnCard(list, suspended, [&](TFSrodekTrwaly& card) {
        card.pcSrodekTrwaly->setCurrentWidget(card.TSOperacje);
        EXPECT_EQ(card.LKoniecAmortyzacji->text(), QStringLiteral("Zawieszenie amortyzacji - marzec 2024"));
        EXPECT_FALSE(card.lbOperacjePRZED->isHidden());
        EXPECT_TRUE(card.lbOperacjePO->isHidden());
    });

    // A struck-off asset: a row after the strike-off's month is marked, and no operation is added.
    const int struck = Asset(1, QStringLiteral("2024-05-20"));
    Operation(struck, 4, QStringLiteral("2024-06-30"), -400);
    OnCard(list, struck, [&](TFSrodekTrwaly& card) {
        card.pcSrodekTrwaly->setCurrentWidget(card.TSOperacje);
        EXPECT_FALSE(card.lbOperacjePO->isHidden());
        EXPECT_TRUE(card.lbOperacjePRZED->isHidden());
        Ui->QueueAnswer(QStringLiteral("Środek został wykreślony.\nNie możesz wykonać na nim żadnych nowych operacji."), IDOK);
        card.FrSTOperacjaB->BInsert->click();
    });
}

TEST_F(AssetOperationsTest, ExpendituresAboveTheYearsThresholdMoveIntoOneModernisation)
{
    TFSrodekTrwalyB* list = OpenAssets();
    ASSERT_NE(list, nullptr);
    const int asset = Asset();
    const auto addExpenditure = [&](TFSrodekTrwaly& card, const char* date, double amount, const char* number) {
        Ui->QueueForm<TFWydatkiST>([&](TFWydatkiST& form) {
            EXPECT_EQ(form.windowTitle(), QStringLiteral("Wprowadzanie wydatku"));
            EXPECT_EQ(form.LName->text(), QStringLiteral("Koparka"));
            form.EData->setDate(QDate::fromString(QString::fromLatin1(date), Qt::ISODate));
            form.ENumerDokumentu->setText(QString::fromLatin1(number));
            form.EKwota->SetValue(amount);
            form.BOK->click();
        });
        card.BWydatkiInsert->click();
    };
    const QString offer = QStringLiteral("Suma wydatków na środek trwały (11\u00a0000,00zł) przekroczyła w bieżącym roku "
                                         "kwotę 10\u00a0000,00\nCzy wprowadzić tę kwotę do Operacji jako modernizację "
                                         "środka trwałego?");
    OnCard(
        list, asset,
        [&](TFSrodekTrwaly& card) {
            card.pcSrodekTrwaly->setCurrentWidget(card.TabWydatki);
            EXPECT_TRUE(card.lbWydatki->text().contains(QStringLiteral("10\u00a0000,00 PLN")));
            addExpenditure(card, "2024-05-10", 4000, "R/1");
            EXPECT_FALSE(card.BWydatkiDoOperacji->isEnabled());
            addExpenditure(card, "2024-06-10", 7000, "R/2");
            EXPECT_TRUE(card.BWydatkiDoOperacji->isEnabled());
            // Leaving the page offers once; "Nie" leaves the expenditures as they are.
            Ui->QueueAnswer(offer, IDNO);
            card.pcSrodekTrwaly->setCurrentWidget(card.TSOperacje);
            card.pcSrodekTrwaly->setCurrentWidget(card.TabWydatki);
            card.pcSrodekTrwaly->setCurrentWidget(card.TSOperacje);
            // OK offers again: "Tak" writes one modernisation of both, then the plan question.
            Ui->QueueAnswer(offer, IDYES);
            Ui->QueueAnswer(QStringLiteral("Czy utworzyć nowy plan amortyzacyjny?"), IDNO);
        },
        true);
    const auto row = Db().Query(QStringLiteral("select ID, WARTOSC_OPERACJI, DATA_OPERACJI, ID_GRUPY_OPERACJI from "
                                               "KP_ST_OPERACJA where ID_SRODKA = :a and RODZAJ = 2"),
                                {{QStringLiteral("a"), asset}});
    ASSERT_TRUE(row && !row->AtEnd());
    const int modernisation = row->Value(0).toInt();
    EXPECT_DOUBLE_EQ(row->Value(1).toDouble(), 11000.0);
    EXPECT_EQ(row->Value(2).toString().left(10), QStringLiteral("2024-06-10"));
    EXPECT_EQ(row->Value(3).toInt(), modernisation);
    row->Next();
    EXPECT_TRUE(row->AtEnd());
    EXPECT_EQ(Count(QStringLiteral("select count(*) from KP_ST_WYDATEK where ID_SRODKA = :a and ID_GRUPY_OPERACJI <> 0"),
                    asset),
              2);

    // The group's modernisation shows its first page only and keeps its amount and kind.
    OnCard(
        list, asset,
        [&](TFSrodekTrwaly& card) {
            card.pcSrodekTrwaly->setCurrentWidget(card.TSOperacje);
            ASSERT_TRUE(card.FrSTOperacjaB->DBGrid->LocateKey(modernisation));
            Ui->QueueForm<TFSTOperacja>([&](TFSTOperacja& form) {
                EXPECT_FALSE(form.pcOperacja->isTabVisible(1));
                EXPECT_FALSE(form.pcOperacja->isTabVisible(3));
                EXPECT_FALSE(form.EKwota->isEnabled());
                EXPECT_FALSE(form.ERodzaj->isEnabled());
                form.EOpis->setText(QStringLiteral("Ulepszenie"));
                form.BOK->click();
            });
            card.FrSTOperacjaB->BUpdate->click();
        },
        true);
    EXPECT_EQ(Db().Scalar(QStringLiteral("select WARTOSC_OPERACJI from KP_ST_OPERACJA where ID = :id"),
                          {{QStringLiteral("id"), modernisation}})
                  .toDouble(),
              11000.0);

    // The sum is compared in grosze: three expenditures of exactly 10 000,00, whose sum in binary
    // fractions is a little above it, are not above the threshold; one grosz more is.
    const int exact = Asset();
    for (const auto& [date, amount] : {std::pair{"2024-04-01", 9390.79}, {"2024-04-02", 472.84}, {"2024-04-03", 136.37}})
        Db().Exec(QStringLiteral("insert into KP_ST_WYDATEK (ID_SRODKA, DATA_WYDATKU, NR_DOKUMENTU, KWOTA) values (:a, :d, "
                                 "'R/8', :k)"),
                  {{QStringLiteral("a"), exact}, {QStringLiteral("d"), QString::fromLatin1(date)}, {QStringLiteral("k"), amount}});
    OnCard(list, exact, [&](TFSrodekTrwaly& card) {
        card.pcSrodekTrwaly->setCurrentWidget(card.TabWydatki);
        EXPECT_FALSE(card.BWydatkiDoOperacji->isEnabled());
        addExpenditure(card, "2024-04-04", 0.01, "R/4");
        EXPECT_TRUE(card.BWydatkiDoOperacji->isEnabled());
        Ui->QueueAnswer(QStringLiteral("(10\u00a0000,01zł)"), IDNO);
        card.pcSrodekTrwaly->setCurrentWidget(card.TSOperacje);
    });

    // Without a threshold for the year the label warns and nothing can be moved.
    Db().Exec(QStringLiteral("delete from KP_ST_WARTOSC"));
    const int other = Asset();
    Db().Exec(QStringLiteral("insert into KP_ST_WYDATEK (ID_SRODKA, DATA_WYDATKU, NR_DOKUMENTU, KWOTA) values (:a, "
                             "'2024-05-05', 'R/9', 20000)"),
              {{QStringLiteral("a"), other}});
    const QString none = QStringLiteral("Dla bieżącego roku nie zdefiniowano progu wydatków");
    Ui->QueueAnswer(none, IDOK);
    OnCard(list, other, [&](TFSrodekTrwaly& card) {
        card.pcSrodekTrwaly->setCurrentWidget(card.TabWydatki);
        EXPECT_TRUE(card.lbWydatki->text().startsWith(none));
        EXPECT_FALSE(card.BWydatkiDoOperacji->isEnabled());
        card.pcSrodekTrwaly->setCurrentWidget(card.TSOperacje);
    });
}

TEST_F(AssetOperationsTest, ExpenditureDatesAndPurchaseEntriesKeepToTheAssetsLife)
{
    TFSrodekTrwalyB* list = OpenAssets();
    ASSERT_NE(list, nullptr);
    struct Case
    {
        const char* name;
        const char* strikeOff;
        const char* date;
        const char* message;
    };
    const std::vector<Case> cases = {
        {"on the acceptance day", "", "2024-03-15", ""},
        {"a day before", "", "2024-03-14",
         "Data wydatku nie może być wcześniejsza niż data przyjęcia do użytkowania ( 15 marca 2024 )"},
        {"on the strike-off day", "2024-05-20", "2024-05-20", ""},
        {"a day after the strike-off", "2024-05-20", "2024-05-21",
         "Data wydatku nie może być późniejsza niż data likwidacji ( 20 maja 2024 )"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int asset = Asset(1, QString::fromLatin1(c.strikeOff));
        OnCard(
            list, asset,
            [&](TFSrodekTrwaly& card) {
                card.pcSrodekTrwaly->setCurrentWidget(card.TabWydatki);
                Ui->QueueForm<TFWydatkiST>([&](TFWydatkiST& form) {
                    form.EData->setDate(QDate::fromString(QString::fromLatin1(c.date), Qt::ISODate));
                    form.ENumerDokumentu->setText(QStringLiteral("R/5"));
                    form.EKwota->SetValue(100);
                    if (*c.message)
                        Refused(form, QString::fromUtf8(c.message));
                    else
                        form.BOK->click();
                });
                card.BWydatkiInsert->click();
                card.pcSrodekTrwaly->setCurrentWidget(card.TSOperacje);
            },
            true);
        EXPECT_EQ(Count(QStringLiteral("select count(*) from KP_ST_WYDATEK where ID_SRODKA = :a"), asset), *c.message ? 0 : 1);
    }

    // The picker offers purchases not linked to any operation or expenditure and issued in the
    // asset's life; the chosen entry bounds the amount; "Anuluj" keeps the previous link.
    const int asset = Asset();
    Purchase(501, QStringLiteral("2024-04-02"), 1500, QStringLiteral("FV/501"));
    Purchase(502, QStringLiteral("2024-04-03"), 900, QStringLiteral("FV/502"));
    Purchase(503, QStringLiteral("2024-03-01"), 700, QStringLiteral("FV/503"));
    const int linked = Asset();
    Db().Exec(QStringLiteral("update KP_ST_OPERACJA set ID_ZAPISU = 502 where ID_SRODKA = :a"), {{QStringLiteral("a"), linked}});
    QStringList offered;
    OnCard(
        list, asset,
        [&](TFSrodekTrwaly& card) {
            card.pcSrodekTrwaly->setCurrentWidget(card.TabWydatki);
            Ui->QueueForm<TFWydatkiST>([&](TFWydatkiST& form) {
                Ui->QueueForm<TFZapisRozliczeniaB>([&](TFZapisRozliczeniaB& chooser) {
                    for (const int entry : {501, 502, 503})
                        if (chooser.DBGrid->LocateKey(entry)) offered << QString::number(entry);
                    ASSERT_TRUE(chooser.DBGrid->LocateKey(501));
                    chooser.BSelect->click();
                });
                form.BZapis->click();
                EXPECT_EQ(form.ENumerDokumentu->text(), QStringLiteral("FV/501"));
                EXPECT_EQ(form.EData->date(), QDate(2024, 4, 2));
                EXPECT_DOUBLE_EQ(form.EKwota->Value(), 1500.0);
                form.EKwota->SetValue(1800);
                EXPECT_DOUBLE_EQ(form.EKwota->Value(), 1500.0);
                form.EKwota->SetValue(1200);
                Ui->QueueForm<TFZapisRozliczeniaB>([](TFZapisRozliczeniaB& chooser) { chooser.reject(); });
                form.BZapis->click();
                EXPECT_EQ(form.ENumerDokumentu->text(), QStringLiteral("FV/501"));
                EXPECT_DOUBLE_EQ(form.EKwota->Value(), 1200.0);
                form.BOK->click();
            });
            card.BWydatkiInsert->click();
            card.pcSrodekTrwaly->setCurrentWidget(card.TSOperacje);
        },
        true);
    EXPECT_EQ(offered, QStringList{QStringLiteral("501")});
    EXPECT_EQ(Db().Scalar(QStringLiteral("select ID_ZAPISU from KP_ST_WYDATEK where ID_SRODKA = :a"),
                          {{QStringLiteral("a"), asset}})
                  .toInt(),
              501);

    // An expenditure whose entry is being settled is not deleted.
    Db().Exec(QStringLiteral("insert into KP_ROZRACHUNEK (ID_ZAPISU, ID_DOKUMENTU_FINANSOWEGO, KWOTA, MP90) values (501, "
                             "1, 100, 0)"));
    // The card itself warns first that the asset's purchases are being settled.
    Ui->QueueAnswer(QStringLiteral("Ten środek jest w trakcie rozliczania."), TDCBF_YES_BUTTON);
    OnCard(list, asset, [&](TFSrodekTrwaly& card) {
        card.pcSrodekTrwaly->setCurrentWidget(card.TabWydatki);
        Ui->ExpectMessage(QStringLiteral("Ten wydatek jest w trakcie rozliczania i nie można go usunąć."));
        card.BWydatkiUsun->click();
        card.pcSrodekTrwaly->setCurrentWidget(card.TSOperacje);
    });
    EXPECT_EQ(Count(QStringLiteral("select count(*) from KP_ST_WYDATEK where ID_SRODKA = :a"), asset), 1);
}

TEST_F(AssetOperationsTest, RightsRefuseTheMoveTheOperationsAndTheExpendituresEachOnTheirOwn)
{
    TFSrodekTrwalyB* list = OpenAssets();
    ASSERT_NE(list, nullptr);
    const int asset = Asset();
    Db().Exec(QStringLiteral("insert into KP_ST_WYDATEK (ID_SRODKA, DATA_WYDATKU, NR_DOKUMENTU, KWOTA) values (:a, "
                             "'2024-05-05', 'R/9', 12000)"),
              {{QStringLiteral("a"), asset}});
    {
        ClerkWithout clerk(Db(), {QStringLiteral("KP.Fm.Op.EwST.WydUlepsz.PrzenWydDoOper")});
        OnCard(
            list, asset,
            [&](TFSrodekTrwaly& card) {
                card.pcSrodekTrwaly->setCurrentWidget(card.TabWydatki);
                Ui->ExpectMessage(QStringLiteral("Przeniesienie wydatków do operacji"));
                card.BWydatkiDoOperacji->click();
                // Leaving the page offers nothing without the right; OK tells why nothing moves.
                card.pcSrodekTrwaly->setCurrentWidget(card.TSOperacje);
                Ui->ExpectMessage(QStringLiteral("ale nie zostanie wprowadzona do Operacji jako modernizacja"));
            },
            true);
    }
    EXPECT_EQ(Count(QStringLiteral("select count(*) from KP_ST_OPERACJA where ID_SRODKA = :a and RODZAJ = 2"), asset), 0);
    const struct
    {
        const char* right;
        std::function<void(TFSrodekTrwaly&)> press;
    } refused[] = {
        {"KP.Fm.Op.EwST.Oper.Dod",
         [](TFSrodekTrwaly& card) {
             card.pcSrodekTrwaly->setCurrentWidget(card.TSOperacje);
             card.FrSTOperacjaB->BInsert->click();
         }},
        {"KP.Fm.Op.EwST.WydUlepsz.Dod",
         [](TFSrodekTrwaly& card) {
             card.pcSrodekTrwaly->setCurrentWidget(card.TabWydatki);
             card.BWydatkiInsert->click();
             card.pcSrodekTrwaly->setCurrentWidget(card.TSOperacje);
         }},
        {"KP.Rap.ST.PA",
         [](TFSrodekTrwaly& card) {
             card.pcSrodekTrwaly->setCurrentWidget(card.TSOperacje);
             card.FrSTOperacjaB->WFButton1->click();
         }},
    };
    for (const auto& r : refused) {
        SCOPED_TRACE(r.right);
        ClerkWithout clerk(Db(), {QString::fromLatin1(r.right), QStringLiteral("KP.Fm.Op.EwST.WydUlepsz.PrzenWydDoOper")});
        OnCard(list, asset, [&](TFSrodekTrwaly& card) {
            Ui->ExpectMessage(QStringLiteral("Brak uprawnień"));
            r.press(card);
        });
    }
    EXPECT_EQ(Count(QStringLiteral("select count(*) from KP_ST_OPERACJA where ID_SRODKA = :a"), asset), 1);
    EXPECT_EQ(Count(QStringLiteral("select count(*) from KP_ST_WYDATEK where ID_SRODKA = :a"), asset), 1);
}

TEST_F(AssetOperationsTest, ThePlanPrintsAsAPdfWithTheAssetsRowsAndCancellingTheCardLeavesNothing)
{
    TFSrodekTrwalyB* list = OpenAssets();
    ASSERT_NE(list, nullptr);
    const int asset = Asset();
    Operation(asset, 4, QStringLiteral("2024-04-30"), -400);
    Operation(asset, 4, QStringLiteral("2025-01-31"), -400);
    const int other = Asset();
    Operation(other, 4, QStringLiteral("2024-04-30"), -777);
    const QString pdf = TempPath() + QStringLiteral("/plan");
    Printer().Printers = {QStringLiteral("Testowa")};
    Printer().PrinterIndex = 0;
    OnCard(list, asset, [&](TFSrodekTrwaly& card) {
        card.pcSrodekTrwaly->setCurrentWidget(card.TSOperacje);
        card.WFPlan->click();
        Ui->QueueForm<TFInformacja>([](TFInformacja& dialog) {
            EXPECT_EQ(dialog.Label2->text(), QStringLiteral("Wybierz okres, który ma być drukowany"));
            dialog.B2->click();
        });
        Ui->QueueForm<TFDrukowanie>([](TFDrukowanie& d) {
            d.CElastyczny->setChecked(true);
            d.CPDF->setChecked(true);
            d.BDoPliku->click();
        });
        Ui->QueueFile(pdf);
        Ui->ExpectMessage(QStringLiteral("Dokonano zapisu do pliku"));
        card.FrSTOperacjaB->WFButton1->click();
        // Added on the card and cancelled with it: an operation and an expenditure.
        AddOperation(card, [](TFSTOperacja& form) {
            form.EData->setDate(QDate(2024, 5, 31));
            form.EKwota->SetValue(400);
        });
        card.pcSrodekTrwaly->setCurrentWidget(card.TabWydatki);
        Ui->QueueForm<TFWydatkiST>([](TFWydatkiST& form) {
            form.EData->setDate(QDate(2024, 5, 5));
            form.ENumerDokumentu->setText(QStringLiteral("R/3"));
            form.EKwota->SetValue(300);
            form.BOK->click();
        });
        card.BWydatkiInsert->click();
        card.pcSrodekTrwaly->setCurrentWidget(card.TSOperacje);
    });
    const PdfText text = PdfText::Read(pdf + QStringLiteral(".pdf"));
    ASSERT_TRUE(text.Error.isEmpty()) << text.Error.toStdString();
    const QString all = text.All();
    for (const QString& part : {QStringLiteral("Plan amortyzacyjny środka trwałego (pozycje za rok 2024)."),
                                QStringLiteral("Koparka"), QStringLiteral("INW/7"), QStringLiteral("30.04.2024"),
                                QStringLiteral("planowana rata amortyzacji")})
        EXPECT_TRUE(all.contains(part)) << part.toStdString() << '\n' << all.toStdString();
    // Only the plan of the year, only this asset.
    for (const QString& part : {QStringLiteral("31.01.2025"), QStringLiteral("777"), QStringLiteral("przyjęcie")})
        EXPECT_FALSE(all.contains(part)) << part.toStdString();
    EXPECT_EQ(Count(QStringLiteral("select count(*) from KP_ST_OPERACJA where ID_SRODKA = :a"), asset), 3);
    EXPECT_EQ(Count(QStringLiteral("select count(*) from KP_ST_WYDATEK where ID_SRODKA = :a"), asset), 0);
}

TEST_F(AssetOperationsTest, AmountsNotCountedAsCostsKeepToTheAssetsLifeAndItsValue)
{
    struct Case
    {
        const char* name;
        const char* strikeOff;
        const char* date;
        double amount;
        bool subsidy;
        const char* message;
        double left; // what the amount field holds after a refusal
    };
    const std::vector<Case> cases = {
        {"zero", "", "2024-04-01", 0, false, "", 0},
        {"below zero", "", "2024-04-01", -0.01, false, "Wpisz kwotę równą zero lub większą", -0.01},
        {"a day before acceptance", "", "2024-03-14", 10, false,
         "Data kwoty nie może być wcześniejsza niż data przyjęcia do użytkowania ( 15 marca 2024 )", 10},
        {"on the strike-off day", "2024-05-20", "2024-05-20", 10, false, "", 0},
        {"a day after the strike-off", "2024-05-20", "2024-05-21", 10, false,
         "Data kwoty nie może być późniejsza niż data likwidacji ( 20 maja 2024 )", 10},
        {"subsidies up to the value", "", "2024-04-01", 20000, true, "", 0},
        {"a grosz above the value", "", "2024-04-01", 20000.01, true,
         "Ta kwota dotacji, wraz z sumą kwot dotacji dotychczas wprowadzonych, spowoduje przekroczenie wartości nabycia "
         "środka trwałego.\r\nMaksymalna kwota dotacji wynosi 20\u00a0000,00 zł",
         20000},
        {"a limit is never compared with the value", "", "2024-04-01", 50000, false, "", 0},
    };
    TFSrodekTrwalyB* list = OpenAssets();
    ASSERT_NE(list, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int asset = Asset(1, QString::fromLatin1(c.strikeOff));
        // Another subsidy of 4 000,00 of the 24 000,00 the asset is worth.
        Db().Exec(QStringLiteral("insert into KP_ST_DOTACJE (ID_Srodka, DataDotacji, Kwota, Dotacja) values (:a, "
                                 "'2024-03-20', 4000, 1)"),
                  {{QStringLiteral("a"), asset}});
        OnCard(
            list, asset,
            [&](TFSrodekTrwaly& card) {
                card.pcSrodekTrwaly->setCurrentWidget(card.tsKwotyNiepodlegajace);
                Ui->QueueForm<TFDotacjeST>([&](TFDotacjeST& form) {
                    EXPECT_EQ(form.windowTitle(), QStringLiteral("Wprowadzanie kwoty"));
                    form.EData->setDate(QDate::fromString(QString::fromLatin1(c.date), Qt::ISODate));
                    form.EKwota->SetValue(c.amount);
                    form.EDotacja->setChecked(c.subsidy);
                    if (!*c.message) {
                        form.BOK->click();
                        // A limit without a passenger car: the card's OK asks before it saves.
                        if (!c.subsidy)
                            Ui->QueueAnswer(QStringLiteral("Limity powinny być zdefiniowane gdy do środka trwałego "
                                                           "przypisany jest samochód osobowy!"),
                                            IDYES);
                        return;
                    }
                    Ui->ExpectMessage(QString::fromUtf8(c.message));
                    form.BOK->click();
                    EXPECT_DOUBLE_EQ(form.EKwota->Value(), c.left);
                    if (form.IsTouched()) Ui->QueueAnswer(kSaveChanges, IDNO);
                    form.BAnuluj->click();
                });
                card.BDotacjeInsert->click();
                card.pcSrodekTrwaly->setCurrentWidget(card.TSOperacje);
            },
            true);
        EXPECT_EQ(Count(QStringLiteral("select count(*) from KP_ST_DOTACJE where ID_Srodka = :a"), asset), *c.message ? 1 : 2);
    }

    // Editing a subsidy leaves its own amount out; a row dated before a booked instalment asks
    // first, and "Nie" opens nothing.
    const int asset = Asset();
    Db().Exec(QStringLiteral("insert into KP_ST_DOTACJE (ID_Srodka, DataDotacji, Kwota, Dotacja) values (:a, '2024-03-20', "
                             "24000, 1)"),
              {{QStringLiteral("a"), asset}});
    OnCard(
        list, asset,
        [&](TFSrodekTrwaly& card) {
            card.pcSrodekTrwaly->setCurrentWidget(card.tsKwotyNiepodlegajace);
            Ui->QueueForm<TFDotacjeST>([&](TFDotacjeST& form) {
                EXPECT_EQ(form.windowTitle(), QStringLiteral("Edycja kwoty"));
                EXPECT_TRUE(form.EDotacja->isChecked());
                form.EOpis->setText(QStringLiteral("Dotacja UE"));
                form.BOK->click();
            });
            card.BDotacjeUpdate->click();
            card.pcSrodekTrwaly->setCurrentWidget(card.TSOperacje);
        },
        true);
    EXPECT_EQ(Db().Scalar(QStringLiteral("select Opis from KP_ST_DOTACJE where ID_Srodka = :a"), {{QStringLiteral("a"), asset}})
                  .toString(),
              QStringLiteral("Dotacja UE"));
    Operation(asset, 3, QStringLiteral("2024-04-30"), -400);
    OnCard(list, asset, [&](TFSrodekTrwaly& card) {
        card.pcSrodekTrwaly->setCurrentWidget(card.tsKwotyNiepodlegajace);
        Ui->QueueAnswer(QStringLiteral("Edycja pozycji z datą wcześniejszą, niż ostatnia zaksięgowana rata amortyzacji"), IDNO);
        card.BDotacjeUpdate->click();
        Ui->QueueAnswer(QStringLiteral("Usunięcie pozycji z datą wcześniejszą"), IDNO);
        card.BDotacjeDelete->click();
        card.pcSrodekTrwaly->setCurrentWidget(card.TSOperacje);
    });
    EXPECT_EQ(Count(QStringLiteral("select count(*) from KP_ST_DOTACJE where ID_Srodka = :a"), asset), 1);
}

} // namespace

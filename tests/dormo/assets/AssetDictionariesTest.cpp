// The dictionaries of the fixed-asset register as a user keeps them: the yearly thresholds from
// "Parametry amortyzacji środków trwałych", the classification of fixed assets and the
// company's storage places, each list behind its right.
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

#include <gtest/gtest.h>

#include "dormo/assets/AssetFunctions.h"
#include "dormo/assets/Assets.h"
#include "dormo/assets/KRST.h"
#include "dormo/assets/KRSTB.h"
#include "dormo/assets/STMiejsce.h"
#include "dormo/assets/STMiejsceB.h"
#include "dormo/assets/WartoscMinST.h"
#include "dormo/assets/WartoscMinSTB.h"
#include "dormo/core/Browsers.h"
#include "dormo/core/Data.h"
#include "platform/db/ADOConnection.h"
#include "platform/editpack/PBNumEdit.h"
#include "platform/grid/WFDBGrid.h"
#include "platform/quenta/EQuenta.h"
#include "platform/vcl/Exception.h"
#include "support/OpenedList.h"
#include "support/QtPrinters.h"
#include "support/SignedInCompany.h"

namespace {

class AssetDictionariesTest : public SignedInCompany
{
protected:
    void SetUp() override
    {
        SignedInCompany::SetUp();
        RegisterAssets();
    }

    template <class List> List* OpenList(int kind)
    {
        return qobject_cast<List*>(DataM->OpenBrowser(kind));
    }
    void Refuse(const QString& code)
    {
        Db().Exec(QStringLiteral("delete from KP_DOSTEP where KOD = :kod"), {{QStringLiteral("kod"), code}});
    }
    QString Krst(const QString& where)
    {
        const auto rows = Db().Query(QStringLiteral("select kod, nazwa_krst, stawka from kp_krst where ") + where);
        if (!rows || rows->AtEnd()) return QStringLiteral("(brak)");
        return rows->Value(0).toString() + u'/' + rows->Value(1).toString() + u'/' +
               QString::number(rows->Value(2).toDouble());
    }
};

TEST_F(AssetDictionariesTest, TheYearlyParametersListTheYearsAndTheLimitFollowsTheYearAndTheRate)
{
    RunCommand(QStringLiteral("mParametryAmortyzacjiST"));
    auto* list = OpenedList<TFWartoscMinSTB>(AssetKinds::WartoscMinST);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->windowTitle(), QStringLiteral("Parametry amortyzacji ŚT"));
    const QVariant row2009 = Db().Scalar(QStringLiteral("select ID from KP_ST_WARTOSC where ROK = 2009"));
    ASSERT_TRUE(list->DBGrid->LocateKey(row2009));

    Ui->QueueForm<TFWartoscMinST>([](TFWartoscMinST& form) {
        EXPECT_EQ(form.windowTitle(), QStringLiteral("Edycja parametrów amortyzacji środków trwałych"));
        EXPECT_EQ(form.ERok->value(), 2009);
        EXPECT_EQ(form.GroupBox1->title(), QStringLiteral("Amortyzacja 100 000 €"));
        form.eKursEUR->SetValue(4.1724);
        EXPECT_EQ(form.eWPLN->Value(), 417000.0);
        // Another year halves the euro amount at once.
        form.ERok->setValue(2011);
        EXPECT_EQ(form.GroupBox1->title(), QStringLiteral("Amortyzacja 50 000 €"));
        EXPECT_EQ(form.eWPLN->Value(), 209000.0);
        form.BOK->click();
    });
    // 2011 has its row already: the save is refused and the form comes back for a correction.
    Ui->ExpectMessage(QStringLiteral("Istnieje już wpis dotyczący tego roku"));
    Ui->QueueForm<TFWartoscMinST>([](TFWartoscMinST& form) {
        form.ERok->setValue(2009);
        EXPECT_EQ(form.eWPLN->Value(), 417000.0);
        // The user may write her own amount over the computed one.
        form.eWPLN->SetValue(416000);
        form.BOK->click();
    });
    list->BUpdate->click();
    const auto saved =
        Db().Query(QStringLiteral("select ROK, KURS_EUR, AMORTYZACJA50KE from KP_ST_WARTOSC where ID = :id"),
                   {{QStringLiteral("id"), row2009}});
    ASSERT_TRUE(saved && !saved->AtEnd());
    EXPECT_EQ(saved->Value(0).toInt(), 2009);
    EXPECT_EQ(saved->Value(1).toDouble(), 4.1724);
    EXPECT_EQ(saved->Value(2).toDouble(), 416000.0);
    EXPECT_EQ(Db().Scalar(QStringLiteral("select count(*) from KP_ST_WARTOSC where ROK = 2011")).toInt(), 1);

    // A new row opens on the current month's year; a second row of a year is refused.
    Ui->QueueForm<TFWartoscMinST>([](TFWartoscMinST& form) {
        EXPECT_EQ(form.windowTitle(), QStringLiteral("Dodawanie parametrów amortyzacji środków trwałych"));
        EXPECT_EQ(form.ERok->value(), int(MiesiacAktualny.Rok));
        form.EKwota->SetValue(10000);
        form.BOK->click();
    });
    Ui->ExpectMessage(QStringLiteral("Istnieje już wpis dotyczący tego roku"));
    Ui->QueueForm<TFWartoscMinST>([](TFWartoscMinST& form) { form.BAnuluj->click(); });
    list->BInsert->click();
    EXPECT_EQ(Db().Scalar(QStringLiteral("select count(*) from KP_ST_WARTOSC where ROK = :r"),
                          {{QStringLiteral("r"), int(MiesiacAktualny.Rok)}})
                  .toInt(),
              1);
    // A year of its own is kept, with the limit the year and rate give.
    Ui->QueueForm<TFWartoscMinST>([](TFWartoscMinST& form) {
        form.ERok->setValue(2999);
        form.EKwota->SetValue(12000);
        form.eKursEUR->SetValue(4.5);
        form.BOK->click();
    });
    list->BInsert->click();
    EXPECT_EQ(Db().Scalar(QStringLiteral("select AMORTYZACJA50KE from KP_ST_WARTOSC where ROK = 2999")).toDouble(),
              225000.0);
    EXPECT_TRUE(list->DBGrid->LocateKey(Db().Scalar(QStringLiteral("select ID from KP_ST_WARTOSC where ROK = 2999"))));
}

TEST_F(AssetDictionariesTest, EachListRefusesWithoutItsRight)
{
    Refuse(QStringLiteral("KP.KartotOg.ParAmST"));
    Ui->ExpectMessage(QStringLiteral("Brak uprawnień do wykonania operacji:\n\"Kartoteki ogólne / Parametry amortyzacji "
                                     "środków trwałych\""));
    RunCommand(QStringLiteral("mParametryAmortyzacjiST"));
    EXPECT_EQ(OpenedList<TFWartoscMinSTB>(AssetKinds::WartoscMinST), nullptr);

    // The classification and the places stand under the register's own right.
    Refuse(QStringLiteral("KP.Fm.Op.EwST"));
    for (int kind : {AssetKinds::KRST, AssetKinds::Miejsce}) {
        SCOPED_TRACE(kind);
        try {
            DataM->OpenBrowser(kind);
            ADD_FAILURE() << "the list opened";
        } catch (const EQuenta& refused) {
            EXPECT_EQ(refused.Message, QStringLiteral("Brak uprawnień do wykonania operacji:\n\"Firma / Operacje / "
                                                      "Ewidencja środków trwałych\""));
        }
        EXPECT_THROW(DataM->SelectFromBrowser(kind, QStringLiteral("0")), EQuenta);
    }
    EXPECT_TRUE(OpenChildWindows().isEmpty());
}

TEST_F(AssetDictionariesTest, AClassIsRefusedAboveOneHundredPercentOrWithASymbolAnotherClassHas)
{
    auto* list = OpenList<TFKRSTB>(AssetKinds::KRST);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->windowTitle(), QStringLiteral("Klasyfikacje środków trwałych"));
    EXPECT_EQ(list->LBig->text(), QStringLiteral("Klasyfikacje ŚT"));

    Ui->QueueForm<TFKRST>([](TFKRST& form) {
        EXPECT_EQ(form.windowTitle(), QStringLiteral("Nowa klasyfikacja ŚT"));
        form.EKod->setText(QStringLiteral("X1"));
        form.ENazwa->setText(QStringLiteral("Nowa klasa"));
        EXPECT_EQ(form.LName->text(), QStringLiteral("Nowa klasa"));
        form.EStawka->SetValue(100.001);
        form.BOK->click();
    });
    Ui->ExpectMessage(QStringLiteral("Stawka nie może być większa niż 100%"));
    Ui->QueueForm<TFKRST>([](TFKRST& form) {
        form.EStawka->SetValue(100);
        form.BOK->click();
    });
    list->BInsert->click();
    EXPECT_EQ(Krst(QStringLiteral("kod = 'X1'")), QStringLiteral("X1/Nowa klasa/100"));

    // A symbol taken, under another name or with blanks after it, is refused; a symbol with an
    // apostrophe is a symbol like any other.
    Ui->QueueForm<TFKRST>([](TFKRST& form) {
        form.EKod->setText(QStringLiteral("X1 "));
        form.ENazwa->setText(QStringLiteral("Inna nazwa"));
        form.BOK->click();
    });
    Ui->ExpectMessage(QStringLiteral("Wprowadzona klasyfikacja juz istnieje.\nPopraw ją lub wpisz nową."));
    Ui->QueueForm<TFKRST>([](TFKRST& form) {
        form.EKod->setText(QStringLiteral("X'2 "));
        form.EStawka->SetValue(20);
        form.BOK->click();
    });
    list->BInsert->click();
    EXPECT_EQ(Krst(QStringLiteral("kod = 'X''2'")), QStringLiteral("X'2/Inna nazwa/20"));
    EXPECT_EQ(Krst(QStringLiteral("kod = 'X1'")), QStringLiteral("X1/Nowa klasa/100"));
    // Whoever writes, the table keeps one class of a symbol.
    EXPECT_THROW(Db().Exec(QStringLiteral("insert into kp_krst (kod, nazwa_krst) values ('X1  ', 'druga')")),
                 Exception);
}

TEST_F(AssetDictionariesTest, EditingAClassChangesThatClassOnlyAndWritesItsSymbolTrimmed)
{
    Db().Exec(QStringLiteral("insert into kp_krst (kod, nazwa_krst, stawka) values ('ZZ  ', 'Stara nazwa  ', 7), "
                             "('ZY', 'Sąsiednia', 10)"));
    auto* list = OpenList<TFKRSTB>(AssetKinds::KRST);
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(list->DBGrid->LocateKey(Db().Scalar(QStringLiteral("select id from kp_krst where kod = 'ZZ  '"))));
    Ui->QueueForm<TFKRST>([](TFKRST& form) {
        EXPECT_EQ(form.windowTitle(), QStringLiteral("Edycja klasyfikacji ŚT"));
        EXPECT_EQ(form.EKod->text(), QStringLiteral("ZZ"));
        EXPECT_EQ(form.ENazwa->text(), QStringLiteral("Stara nazwa"));
        EXPECT_EQ(form.EStawka->Value(), 7.0);
        // Taking a neighbour's symbol is refused on editing too.
        form.EKod->setText(QStringLiteral("ZY"));
        form.BOK->click();
    });
    Ui->ExpectMessage(QStringLiteral("Wprowadzona klasyfikacja juz istnieje."));
    Ui->QueueForm<TFKRST>([](TFKRST& form) {
        form.EKod->setText(QStringLiteral("ZX "));
        form.EStawka->SetValue(14);
        form.BOK->click();
    });
    list->BUpdate->click();
    EXPECT_EQ(Krst(QStringLiteral("kod = 'ZX'")), QStringLiteral("ZX/Stara nazwa/14"));
    EXPECT_EQ(Krst(QStringLiteral("kod = 'ZY'")), QStringLiteral("ZY/Sąsiednia/10"));
    EXPECT_EQ(Krst(QStringLiteral("kod like 'ZZ%'")), QStringLiteral("(brak)"));

    // A long name of the classification survives an edit whole.
    const QString longName = QString(QStringLiteral("Długa nazwa ")).repeated(20).trimmed();
    Db().Exec(QStringLiteral("update kp_krst set nazwa_krst = :n where kod = 'ZX'"), {{QStringLiteral("n"), longName}});
    list->RefreshGrid();
    ASSERT_TRUE(list->DBGrid->LocateKey(Db().Scalar(QStringLiteral("select id from kp_krst where kod = 'ZX'"))));
    Ui->QueueForm<TFKRST>([](TFKRST& form) {
        form.EStawka->SetValue(15);
        form.BOK->click();
    });
    list->BUpdate->click();
    EXPECT_EQ(Db().Scalar(QStringLiteral("select nazwa_krst from kp_krst where kod = 'ZX'")).toString(), longName);
}

TEST_F(AssetDictionariesTest, EachCompanySeesItsOwnPlacesAndEditingWritesTheCurrentCompany)
{
    const TestCompany second = MakeCompany(QStringLiteral("Druga"));
    Db().Exec(QStringLiteral("insert into kp_st_miejsce (id_firmy, nazwa_miejsca) values (:f, 'Hala obcej firmy')"),
              {{QStringLiteral("f"), second.Company}});
    auto* list = OpenList<TFSTMiejsceB>(AssetKinds::Miejsce);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->windowTitle(), QStringLiteral("Miejsca przechowania ŚT"));
    const QVariant foreign = Db().Scalar(QStringLiteral("select id from kp_st_miejsce where nazwa_miejsca = 'Hala "
                                                        "obcej firmy'"));
    EXPECT_FALSE(list->DBGrid->LocateKey(foreign));

    Ui->QueueForm<TFSTMiejsce>([](TFSTMiejsce& form) {
        EXPECT_EQ(form.windowTitle(), QStringLiteral("Miejsce przechowywania ŚT"));
        form.EMiejsce->setText(QStringLiteral("Magazyn  "));
        EXPECT_EQ(form.LName->text(), QStringLiteral("Magazyn  "));
        form.BOK->click();
    });
    list->BInsert->click();
    const QVariant own = Db().Scalar(QStringLiteral("select id from kp_st_miejsce where id_firmy = :f"),
                                     {{QStringLiteral("f"), Current.Company}});
    ASSERT_TRUE(list->DBGrid->LocateKey(own));
    Ui->QueueForm<TFSTMiejsce>([](TFSTMiejsce& form) {
        EXPECT_EQ(form.windowTitle(), QStringLiteral("Edycja miejsca przechowywania ŚT"));
        EXPECT_EQ(form.EMiejsce->text(), QStringLiteral("Magazyn"));
        form.EMiejsce->setText(QStringLiteral("Magazyn główny"));
        form.BOK->click();
    });
    list->BUpdate->click();
    const auto row = Db().Query(QStringLiteral("select id_firmy, nazwa_miejsca from kp_st_miejsce where id = :id"),
                                {{QStringLiteral("id"), own}});
    ASSERT_TRUE(row && !row->AtEnd());
    EXPECT_EQ(row->Value(0).toInt(), Current.Company);
    EXPECT_EQ(row->Value(1).toString(), QStringLiteral("Magazyn główny"));

    // In the other company the chooser offers its place and not this one's.
    EnterCompany(second.Company);
    Ui->QueueForm<TFSTMiejsceB>([&](TFSTMiejsceB& chooser) {
        EXPECT_FALSE(chooser.DBGrid->LocateKey(own));
        ASSERT_TRUE(chooser.DBGrid->LocateKey(foreign));
        chooser.BSelect->click();
    });
    EXPECT_EQ(DataM->SelectFromBrowser(AssetKinds::Miejsce, QStringLiteral("0")), foreign.toString());
}

} // namespace

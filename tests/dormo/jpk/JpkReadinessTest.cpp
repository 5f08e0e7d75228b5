// The JPK readiness records as a user keeps them: the list of "Informacje JPK", a record added and
// changed in its form with the form's refusals, the list of another company from the companies
// list, the opener's filters, the delete, and the findings with the way to the entry they concern.
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

#include <gtest/gtest.h>

#include "dormo/companies/FirmaB.h"
#include "dormo/framework/TaskDialog.h"
#include "dormo/framework/FrSpinEdit.h"
#include "dormo/jpk/InformacjaSchematJPK02.h"
#include "dormo/jpk/JpkSchemas.h"
#include "dormo/jpk/JPKBledyB.h"
#include "dormo/vatregisters/ZapisRejestrB.h"
#include "platform/grid/WFDBGrid.h"
#include "platform/tools/ListaParametrow.h"
#include "support/ClerkRights.h"
#include "support/GridTexts.h"
#include "support/QtPrinters.h"
#include "JpkFixture.h"

namespace {

const QString kReadyQuestion = QStringLiteral("Czy na pewno oznaczyć schemat JPK jako gotowy?");
const QString kNoContractor = QStringLiteral("W ewidencjach deklaracji VAT tej firmy (lub powiązanych) znaleziono wpisy");

QStringList offered(const QComboBox* box)
{
    QStringList items;
    for (int i = 0; i < box->count(); ++i)
        items << box->itemText(i);
    return items;
}

class JpkReadinessTest : public JpkFixture
{
};

TEST_F(JpkReadinessTest, AddingARecordProposesTheWorkingMonthAndRefusesWhatItMustBeforeSaving)
{
    Month(2024, 3);
    TFInformacjaJPKB* list = OpenReadinessList();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->windowTitle(), QStringLiteral("Informacje o przygotowaniu dla JPK"));
    EXPECT_EQ(list->LBig->text(), QStringLiteral("Informacje o stanie przygotowania danych firmy dla Velmo JPK"));

    // The steps run in order, each queued by the one before as the form stays open.
    const auto confirmed = [this](TFInformacjaSchematJPK02& form) {
        EXPECT_TRUE(form.cbStan->isChecked()) << "a refused question keeps the form as it was";
        Ui->QueueAnswer(kReadyQuestion, TDCBF_YES_BUTTON);
        form.BOK->click();
    };
    const auto declined = [this, confirmed](TFInformacjaSchematJPK02& form) {
        form.dtOkresDo->setDate(QDate(2020, 9, 30));
        form.cbStan->setChecked(true);
        Ui->QueueAnswer(kReadyQuestion, TDCBF_NO_BUTTON);
        Ui->QueueForm<TFInformacjaSchematJPK02>(confirmed);
        form.BOK->click();
    };
    const auto vatAfterOctober2020 = [this, declined](TFInformacjaSchematJPK02& form) {
        form.UstawSchemat(ksJPK_VAT);
        form.dtOkresOd->setDate(QDate(2020, 9, 1));
        form.dtOkresDo->setDate(QDate(2020, 10, 1));
        Ui->ExpectMessage(QStringLiteral("Po 1 października 2020 nie można wybierać schematu JPK_VAT.\nZamiast tego wybierz "
                                         "JPK_V7"));
        Ui->QueueForm<TFInformacjaSchematJPK02>(declined);
        form.BOK->click();
    };
    Ui->QueueForm<TFInformacjaSchematJPK02>([this, vatAfterOctober2020](TFInformacjaSchematJPK02& form) {
        EXPECT_EQ(form.windowTitle(), QStringLiteral("Dodawanie nowej pozycji"));
        EXPECT_EQ(form.cbSchemat->currentText(), QStringLiteral("JPK_V7"));
        EXPECT_EQ(offered(form.cbSchemat), (QStringList{QStringLiteral("JPK_VAT"), QStringLiteral("JPK_V7")}));
        EXPECT_EQ(form.dtOkresOd->date(), QDate(2024, 3, 1));
        EXPECT_EQ(form.dtOkresDo->date(), QDate(2024, 3, 31));
        EXPECT_FALSE(form.cbStan->isChecked());
        EXPECT_FALSE(form.cbRodzajKorektyV7->isChecked());
        EXPECT_TRUE(form.cbRodzajKorektyV7->isVisibleTo(&form));
        EXPECT_FALSE(form.cbKorekta->isVisibleTo(&form));
        EXPECT_FALSE(form.rbKorekta1->isEnabled());
        form.cbSchemat->setCurrentIndex(-1);
        Ui->ExpectMessage(QStringLiteral("Wybierz właściwy schemat!"));
        Ui->QueueForm<TFInformacjaSchematJPK02>(vatAfterOctober2020);
        form.BOK->click();
    });
    list->BInsert->click();

    const int id = Db().Scalar(QStringLiteral("select max(ID_INFORMACJE_SCHEMAT_JPK) from INFORMACJE_SCHEMAT_JPK")).toInt();
    EXPECT_EQ(RecordText(id, QStringLiteral("ID_FIRMY || ':' || KOD_SCHEMATU || ':' || DATA_OD || ':' || DATA_DO || ':' "
                                            "|| STAN || ':' || TYP_KOREKTY || ':' || ID_UZYTK_DODANIA")),
              QStringLiteral("%1:5:2020-09-01:2020-09-30:1:0:%2").arg(Current.Company).arg(TAktualnyUzytkownik::ID));
    EXPECT_EQ(GridColumnTexts(list->DBGrid, QStringLiteral("Schemat JPK")), QStringList{QStringLiteral("JPK_VAT")});
    EXPECT_EQ(GridColumnTexts(list->DBGrid, QStringLiteral("Stan")), QStringList{QStringLiteral("Gotowy do wysłania")});
    EXPECT_EQ(GridColumnTexts(list->DBGrid, QStringLiteral("Za okres")),
              QStringList{QStringLiteral("01.09.2020 - 30.09.2020")});
}

TEST_F(JpkReadinessTest, CorrectionsFollowTheSchemaAndAThreePartCorrectionAlwaysNamesItsPart)
{
    Month(2026, 1);
    TFInformacjaJPKB* list = OpenReadinessList();
    ASSERT_NE(list, nullptr);
    Ui->QueueForm<TFInformacjaSchematJPK02>([](TFInformacjaSchematJPK02& form) {
        EXPECT_EQ(offered(form.cbSchemat),
                  (QStringList{QStringLiteral("JPK_VAT"), QStringLiteral("JPK_V7"), QStringLiteral("JPK_EWP"),
                               QStringLiteral("JPK_PKPIR"), QStringLiteral("JPK_ST")}));
        // Ticking the three-part box chooses its first part; another schema clears it.
        form.cbRodzajKorektyV7->click();
        EXPECT_TRUE(form.rbKorekta1->isChecked());
        EXPECT_TRUE(form.rbKorekta2->isEnabled());
        EXPECT_EQ(form.TypKorekty(), 1);
        form.UstawSchemat(ksJPK_ST);
        EXPECT_FALSE(form.cbRodzajKorektyV7->isChecked());
        EXPECT_FALSE(form.rbKorekta1->isChecked());
        EXPECT_FALSE(form.rbKorekta1->isVisibleTo(&form));
        EXPECT_TRUE(form.cbKorekta->isVisibleTo(&form));
        form.UstawSchemat(ksJPK_PKPIR);
        form.cbKorekta->setChecked(true);
        form.edUwagi->setText(QStringLiteral("korekta ewidencji"));
        form.BOK->click();
    });
    list->BInsert->click();
    const int pkpir = Db().Scalar(QStringLiteral("select max(ID_INFORMACJE_SCHEMAT_JPK) from INFORMACJE_SCHEMAT_JPK")).toInt();
    EXPECT_EQ(RecordText(pkpir, QStringLiteral("KOD_SCHEMATU || ':' || TYP_KOREKTY || ':' || OPIS")),
              QStringLiteral("4:3:korekta ewidencji"));

    // A JPK_V7 record of the second part: its box, its part, and the schema and period fixed.
    const int v7 = Record(Current.Company, ksJPK_V7, QStringLiteral("2025-12-01"), QStringLiteral("2025-12-31"), 0, 2);
    list->DBGrid->RefreshIt();
    ASSERT_TRUE(list->DBGrid->LocateKey(v7));
    Ui->QueueForm<TFInformacjaSchematJPK02>([](TFInformacjaSchematJPK02& form) {
        EXPECT_EQ(form.windowTitle(), QStringLiteral("Zmiana stanu gotowości"));
        EXPECT_TRUE(form.cbRodzajKorektyV7->isChecked());
        EXPECT_TRUE(form.rbKorekta2->isChecked());
        EXPECT_TRUE(form.rbKorekta2->isEnabled());
        EXPECT_FALSE(form.rbKorekta1->isChecked());
        for (QWidget* fixed : std::initializer_list<QWidget*>{form.cbSchemat, form.dtOkresOd, form.dtOkresDo,
                                                             form.BWyborOkresu})
            EXPECT_FALSE(fixed->isEnabled()) << fixed->objectName().toStdString();
        form.rbKorekta3->setChecked(true);
        form.BOK->click();
    });
    list->BUpdate->click();
    EXPECT_EQ(RecordText(v7, QStringLiteral("TYP_KOREKTY || ':' || KOD_SCHEMATU || ':' || DATA_OD")),
              QStringLiteral("3:8:2025-12-01"));

    // The JPK_PKPIR record shows its single box ticked.
    ASSERT_TRUE(list->DBGrid->LocateKey(pkpir));
    Ui->QueueForm<TFInformacjaSchematJPK02>([](TFInformacjaSchematJPK02& form) {
        EXPECT_TRUE(form.cbKorekta->isChecked());
        EXPECT_TRUE(form.cbKorekta->isVisibleTo(&form));
        EXPECT_FALSE(form.cbRodzajKorektyV7->isVisibleTo(&form));
        form.BAnuluj->click();
    });
    list->BUpdate->click();
}

TEST_F(JpkReadinessTest, ARecordOfASchemaNoLongerOfferedCannotBeSaved)
{
    Month(2025, 6);
    const int pkpir = Record(Current.Company, ksJPK_PKPIR, QStringLiteral("2026-01-01"), QStringLiteral("2026-12-31"));
    TFInformacjaJPKB* list = OpenReadinessList();
    ASSERT_NE(list, nullptr);
    // A record of 2026 while the working month lies in 2025: the list shows every year.
    if (list->BRokFiltruj->isChecked()) list->BRokFiltruj->click();
    ASSERT_TRUE(list->DBGrid->LocateKey(pkpir));
    Ui->QueueForm<TFInformacjaSchematJPK02>([this](TFInformacjaSchematJPK02& form) {
        EXPECT_EQ(form.WybranySchemat(), -1);
        EXPECT_FALSE(form.cbSchemat->isEnabled());
        Ui->ExpectMessage(QStringLiteral("Wybierz właściwy schemat!"));
        Ui->QueueForm<TFInformacjaSchematJPK02>([](TFInformacjaSchematJPK02& again) { again.BAnuluj->click(); });
        form.BOK->click();
    });
    list->BUpdate->click();
}

TEST_F(JpkReadinessTest, TheReadyMarkChecksTheRecordsOwnCompanyOpenedFromTheCompaniesList)
{
    Month(2024, 3);
    // The other company has a VAT entry without a contractor in March; the current one has none.
    const int other = MakeCompany(QStringLiteral("Druga")).Company;
    VatEntry(9101, other, QDate(2024, 3, 10));
    VatEntry(9102, Current.Company, QDate(2024, 3, 11), QStringLiteral("Hurtownia Sp. z o.o."));

    auto* companies = qobject_cast<TFFirmaB*>(DataM->OpenBrowser(TFFirmaB::CompaniesKind));
    ASSERT_NE(companies, nullptr);
    ASSERT_TRUE(companies->DBGrid->LocateKey(other));
    Record(other, ksJPK_V7, QStringLiteral("2024-02-01"), QStringLiteral("2024-02-29"), 0, 0, 11);
    Record(Current.Company, ksJPK_V7, QStringLiteral("2024-02-01"), QStringLiteral("2024-02-29"));
    Ui->QueueForm<TFInformacjaJPKB>([this, other](TFInformacjaJPKB& list) {
        EXPECT_EQ(list.IdFirmy, other);
        EXPECT_FALSE(list.CzyBiezacaFirma);
        list.DBGrid->RefreshIt();
        EXPECT_EQ(GridColumnTexts(list.DBGrid, QStringLiteral("Stan")), QStringList{QStringLiteral("Odebrane UPO")});
        Ui->QueueForm<TFInformacjaSchematJPK02>([this, other](TFInformacjaSchematJPK02& form) {
            EXPECT_EQ(form.LName->text(), QStringLiteral("Druga"));
            // The period proposed is the listed company's working month, not the current one's.
            EXPECT_EQ(form.dtOkresOd->date().toString(Qt::ISODate),
                      Db().Scalar(QStringLiteral("select KP_MIESIAC_AKTUALNY from FIRMA where ID_FIRMY = :f"),
                                  {{QStringLiteral("f"), other}})
                          .toString()
                          .left(10));
            form.dtOkresOd->setDate(QDate(2024, 3, 1));
            form.dtOkresDo->setDate(QDate(2024, 3, 31));
            form.cbStan->setChecked(true);
            Ui->QueueAnswer(kReadyQuestion, TDCBF_YES_BUTTON);
            Ui->ExpectMessage(kNoContractor);
            form.BOK->click();
        });
        list.BInsert->click();
        list.reject();
    });
    companies->btGotowoscJPK->click();
    EXPECT_EQ(Db().Scalar(QStringLiteral("select ID_FIRMY || ':' || STAN || ':' || DATA_OD from INFORMACJE_SCHEMAT_JPK "
                                         "where ID_FIRMY = :f and KOD_SCHEMATU = 8 and DATA_OD = '2024-03-01'"),
                          {{QStringLiteral("f"), other}})
                  .toString(),
              QStringLiteral("%1:0:2024-03-01").arg(other));

    // The current company's own registers name their contractors: its March is marked ready.
    TFInformacjaJPKB* own = OpenReadinessList();
    ASSERT_NE(own, nullptr);
    Ui->QueueForm<TFInformacjaSchematJPK02>([this](TFInformacjaSchematJPK02& form) {
        form.cbStan->setChecked(true);
        Ui->QueueAnswer(kReadyQuestion, TDCBF_YES_BUTTON);
        form.BOK->click();
    });
    own->BInsert->click();
    EXPECT_EQ(Db().Scalar(QStringLiteral("select STAN from INFORMACJE_SCHEMAT_JPK where ID_FIRMY = :f and DATA_OD = "
                                         "'2024-03-01'"),
                          {{QStringLiteral("f"), Current.Company}})
                  .toInt(),
              1);
}

TEST_F(JpkReadinessTest, TheOpenersFiltersListOnlyTheirRecordsOfEveryYear)
{
    Month(2024, 3);
    const int company = Current.Company;
    Record(company, ksJPK_V7, QStringLiteral("2023-05-01"), QStringLiteral("2023-05-31"), 0, 0, 11);
    Record(company, ksJPK_V7, QStringLiteral("2024-01-01"), QStringLiteral("2024-01-31"), 0, 0, 11);
    Record(company, ksJPK_V7, QStringLiteral("2024-02-01"), QStringLiteral("2024-02-29"), 1, 0, 11);
    Record(company, ksJPK_V7, QStringLiteral("2024-03-01"), QStringLiteral("2024-03-31"), 0, 0, 4);
    Record(company, ksJPK_VAT, QStringLiteral("2019-05-01"), QStringLiteral("2019-05-31"), 0, 0, 11);

    struct Case
    {
        QList<std::pair<const char*, QVariant>> parameters;
        QStringList periods;
    };
    const QList<Case> cases = {
        {{{"FiltrInformacjaJPKDlaKodSchematu", 8}, {"FiltrInformacjaJPKDlaStan", 0}, {"FiltrInformacjaJPKDlaStanJPK", 11}},
         {QStringLiteral("01.01.2024 - 31.01.2024"), QStringLiteral("01.05.2023 - 31.05.2023")}},
        {{{"FiltrInformacjaJPKDlaKodSchematu", 8},
          {"FiltrInformacjaJPKDlaOkresOd", QDate(2024, 2, 1)},
          {"FiltrInformacjaJPKDlaOkresDo", QDate(2024, 2, 29)}},
         {QStringLiteral("01.02.2024 - 29.02.2024")}},
    };
    for (const Case& c : cases) {
        for (const auto& [name, value] : c.parameters)
            ListaParametrow.AddParametr(QString::fromLatin1(name), value);
        ListaParametrow.AddParametr(QStringLiteral("IDFirmyJPK"), company);
        Ui->QueueForm<TFInformacjaJPKB>([&c](TFInformacjaJPKB& list) {
            // Opened for one schema, the list does not start limited to a year.
            EXPECT_FALSE(list.BRokFiltruj->isChecked());
            EXPECT_FALSE(list.seRokFiltracji->isEnabled());
            EXPECT_EQ(GridColumnTexts(list.DBGrid, QStringLiteral("Za okres")), c.periods);
            list.reject();
        });
        DataM->SelectFromBrowser(TFInformacjaJPKB::Kind, QStringLiteral("0"));
    }
}

TEST_F(JpkReadinessTest, DeletingAsksAndNeedsItsRight)
{
    Month(2024, 3);
    const int kept = Record(Current.Company, ksJPK_V7, QStringLiteral("2024-01-01"), QStringLiteral("2024-01-31"));
    const int gone = Record(Current.Company, ksJPK_V7, QStringLiteral("2024-02-01"), QStringLiteral("2024-02-29"));
    const auto count = [this] { return Db().Scalar(QStringLiteral("select count(*) from INFORMACJE_SCHEMAT_JPK")).toInt(); };
    TFInformacjaJPKB* list = OpenReadinessList();
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(list->DBGrid->LocateKey(gone));
    Ui->QueueAnswer(QStringLiteral("Czy potwierdzasz usunięcie zaznaczonych wpisów?"), IDNO);
    list->BDel->click();
    EXPECT_EQ(count(), 2);
    {
        ClerkWithout clerk(Db(), {QStringLiteral("KP.Fm.Op.JPK.Usu")});
        Ui->ExpectMessage(QStringLiteral("Brak uprawnień"));
        list->BDel->click();
        EXPECT_EQ(count(), 2);
    }
    Ui->QueueAnswer(QStringLiteral("Czy potwierdzasz usunięcie zaznaczonych wpisów?"), IDYES);
    list->BDel->click();
    EXPECT_EQ(Db().Scalar(QStringLiteral("select ID_INFORMACJE_SCHEMAT_JPK from INFORMACJE_SCHEMAT_JPK")).toInt(), kept);
    EXPECT_EQ(GridColumnTexts(list->DBGrid, QStringLiteral("Za okres")), QStringList{QStringLiteral("01.01.2024 - 31.01.2024")});
}

TEST_F(JpkReadinessTest, FindingsShowTheirKindAsAPictureAndLeadToTheEntryTheyConcern)
{
    Month(2024, 4);
    const int record = Record(Current.Company, ksJPK_V7, QStringLiteral("2024-03-01"), QStringLiteral("2024-03-31"));
    // The other company's VAT entry of March, as its register's position of the period.
    const int other = MakeCompany(QStringLiteral("Druga")).Company;
    VatEntry(9201, other, QDate(2024, 3, 12), QStringLiteral("Odbiorca"));
    const auto position = [this](int id, int company, int entry) {
        Db().Exec(QStringLiteral("insert into KP_VAT_REJESTR_POZYCJE (ID, ID_Firmy, ID_Rejestru, TrybRejestru, "
                                 "DataObowiazkuVAT, Nr_Zapisu_rejestru, IDZapisu, IDOryginalu) values (:id, :f, :r, 1, "
                                 "'2024-03-12', 1, :z, :z2)"),
                  {{QStringLiteral("id"), id},
                   {QStringLiteral("f"), company},
                   {QStringLiteral("r"), FirstRegister(company)},
                   {QStringLiteral("z"), entry},
                   {QStringLiteral("z2"), entry}});
    };
    position(7001, other, 9201);
    position(7002, other, 9299); // its entry has been deleted since
    const auto finding = [this, record](int kind, const QString& message, const QString& table, int id) {
        Db().Exec(QStringLiteral("insert into INFORMACJE_JPK_BLEDY_WALIDACJI (ID_INFORMACJE_SCHEMAT_JPK, RODZAJ, ZRODLO, "
                                 "KOMUNIKAT, TABELA, ID_TABELI) values (:r, :k, 'JPK_V7', :m, :t, :id)"),
                  {{QStringLiteral("r"), record},
                   {QStringLiteral("k"), kind},
                   {QStringLiteral("m"), message},
                   {QStringLiteral("t"), table},
                   {QStringLiteral("id"), id}});
    };
    finding(0, QStringLiteral("ostrzeżenie"), QStringLiteral("KONTRAHENT"), 1);
    finding(2, QStringLiteral("błąd pozycji"), QStringLiteral("KP_VAT_REJESTR_POZYCJE"), 7001);
    finding(2, QStringLiteral("pozycja usunięta"), QStringLiteral("KP_VAT_REJESTR_POZYCJE"), 7002);

    TFInformacjaJPKB* list = OpenReadinessList();
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(list->DBGrid->LocateKey(record));
    list->UpdateFindingsButton();
    ASSERT_TRUE(list->brBledyWeryfikacji->isVisibleTo(list));
    list->brBledyWeryfikacji->click();
    auto* findings = OpenedList<TFJPKBledyB>(TFJPKBledyB::Kind);
    ASSERT_NE(findings, nullptr);
    EXPECT_EQ(findings->windowTitle(), QStringLiteral(" Wyniki weryfikacji plików JPK"));
    EXPECT_EQ(findings->BUpdate->text(), QStringLiteral("&Pokaż dokument w przegladarce"));
    EXPECT_EQ(GridColumnTexts(findings->DBGrid, QStringLiteral("Komunikat")),
              (QStringList{QStringLiteral("ostrzeżenie"), QStringLiteral("błąd pozycji"), QStringLiteral("pozycja usunięta")}));

    // The kind's cell shows the picture of its kind and no text.
    struct Picture
    {
        QString text;
        int picture;
    };
    for (const Picture& p : {Picture{QStringLiteral("0"), 23}, Picture{QStringLiteral("2"), 24}, Picture{QString(), 23}}) {
        QImage drawn(40, 20, QImage::Format_ARGB32);
        drawn.fill(Qt::white);
        QImage expected = drawn;
        QString text = p.text;
        {
            QPainter painter(&drawn);
            findings->DBGrid->OnDrawCell(*findings->DBGrid, 0, text, QRect(0, 0, 40, 20), painter);
            QPainter reference(&expected);
            reference.drawPixmap(QPoint(12, 2), DataM->GridIcons.List().at(p.picture));
        }
        EXPECT_TRUE(text.isEmpty()) << p.text.toStdString();
        EXPECT_EQ(drawn, expected) << p.text.toStdString();
    }

    // Another table, and an entry deleted since: the same message, nothing opens.
    for (const int row : {0, 2}) {
        findings->DBGrid->selectRow(row);
        Ui->ExpectMessage(QStringLiteral("Ten zapis został usunięty z bazy"));
        findings->BUpdate->click();
    }
    // The other company's entry: the user agrees to switch the company and the month.
    findings->DBGrid->selectRow(1);
    Ui->QueueAnswer(QStringLiteral("Nastąpi przeniesienie do firmy Druga"), IDYES);
    Ui->QueueAnswer(QStringLiteral("Uwaga, aktualna data w firmie zostanie zmieniona na marzec 2024"), IDYES);
    findings->BUpdate->click();
    EXPECT_EQ(TAktualnaFirma::ID, other);
    EXPECT_EQ(MiesiacAktualny.Miesiac, 3);
    auto* register_ = OpenedList<TFZapisRejestrB>(102);
    ASSERT_NE(register_, nullptr);
    EXPECT_EQ(register_->DBGrid->CurrentKey().toInt(), 9201);
}

} // namespace

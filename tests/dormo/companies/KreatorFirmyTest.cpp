// The company wizard on its own: the checks of each step, the sample data, the VAT lists, the
// NIP of the advanced mode, and a creation that is cancelled or fails leaving nothing behind.
#include <QAction>
#include <QComboBox>
#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTimer>

#include <gtest/gtest.h>

#include "dormo/companies/CompanyData.h"
#include "dormo/companies/FirmaB.h"
#include "dormo/companies/KreatorFirmy.h"
#include "platform/base/Walidator.h"
#include "platform/db/ADOConnection.h"
#include "support/FreshDatabase.h"
#include "support/QtPrinters.h"

namespace {

class KreatorFirmyTest : public FreshDatabase
{
protected:
    void SetUp() override
    {
        FreshDatabase::SetUp();
        RegisterCompanies();
        NIPZKreatora.clear();
        PrzekazanoNIPZKreatora = false;
    }

    // Mode 2 with the year given, on the partner page.
    void ToPartnerPage(TFKreatorFirmy& k)
    {
        k.TrybManualny->setChecked(true);
        k.Dalej->trigger();
        ASSERT_EQ(k.StronaBiezaca(), k.StronaDaneUdzialowca);
    }
    // sex: 1 man, 2 woman, 0 neither.
    static void FillPartner(TFKreatorFirmy& k, const QString& pesel, int sex)
    {
        k.UdzialowiecImie->setText(QStringLiteral(" Anna "));
        k.UdzialowiecNazwisko->setText(QStringLiteral("Nowak"));
        k.UdzialowiecPESEL->setText(pesel);
        if (sex != 0)
            (sex == 1 ? k.rbMezczyzna : k.rbKobieta)->setChecked(true);
        k.UdzialowiecKodPocztowy->setText(QStringLiteral("00-950"));
        k.UdzialowiecMiejscowosc->setText(QStringLiteral("Warszawa"));
    }
    static void FillCompany(TFKreatorFirmy& k, const QString& name)
    {
        k.FirmaNazwa->setText(name);
        k.FirmaNazwaPelna->setText(name + QStringLiteral(" sp. z o.o."));
        k.FirmaNIP->setText(QStringLiteral("526-025-02-74"));
        k.KopiujZAdresuUdzialowca->click();
    }
    int Companies() { return Db().Scalar(QStringLiteral("select count(*) from FIRMA where ID_FIRMY <> 0")).toInt(); }
    int Partners() { return Db().Scalar(QStringLiteral("select count(*) from KP_UDZIALOWIEC")).toInt(); }
};

TEST_F(KreatorFirmyTest, StepChecksKeepThePageAndSayWhy)
{
    const int year = QDate::currentDate().year();
    const QString yearMessage = QStringLiteral("Proszę podać prawidłowy rok, z zakresu od 2005 do %1").arg(year);
    Db().Exec(QStringLiteral("insert into FIRMA (ID_FIRMY, NAZWA) values (7, 'Kowalski')"));
    struct Case
    {
        const char* what;
        std::function<void(TFKreatorFirmy&)> prepare;
        QString message;
        std::function<void(TFKreatorFirmy&)> then;
    };
    const Case cases[] = {
        {"a year before 2005", [](TFKreatorFirmy& k) { k.TrybManualny->setChecked(true); k.TrybRok->setText(QStringLiteral("2004")); },
         yearMessage, [](TFKreatorFirmy& k) { EXPECT_EQ(k.StronaBiezaca(), k.StronaTryb); }},
        {"next year", [year](TFKreatorFirmy& k) { k.TrybManualny->setChecked(true); k.TrybRok->setText(QString::number(year + 1)); },
         yearMessage, [](TFKreatorFirmy& k) { EXPECT_EQ(k.StronaBiezaca(), k.StronaTryb); }},
        {"a woman's PESEL with Mężczyzna",
         [this](TFKreatorFirmy& k) { ToPartnerPage(k); FillPartner(k, QStringLiteral("02070803628"), 1); },
         QStringLiteral("Proszę podać prawidłową płeć udziałowca"),
         [](TFKreatorFirmy& k) { EXPECT_EQ(k.StronaBiezaca(), k.StronaDaneUdzialowca); }},
        {"no sex chosen",
         [this](TFKreatorFirmy& k) {
             ToPartnerPage(k);
             FillPartner(k, QStringLiteral("02070803628"), 0);
             k.UdzialowiecNIP->setText(QStringLiteral("5260250275"));
         },
         QStringLiteral("Proszę wybrać płeć udziałowca"), [](TFKreatorFirmy&) {}},
        {"a bad partner NIP",
         [this](TFKreatorFirmy& k) {
             ToPartnerPage(k);
             FillPartner(k, QString(), 2);
             k.UdzialowiecNIP->setText(QStringLiteral("5260250275"));
         },
         QStringLiteral("Proszę podać prawidłowy NIP udziałowca"), [](TFKreatorFirmy&) {}},
        {"an existing short name",
         [this](TFKreatorFirmy& k) {
             ToPartnerPage(k);
             FillPartner(k, QStringLiteral("02070803628"), 2);
             k.Dalej->trigger();
             ASSERT_EQ(k.StronaBiezaca(), k.StronaDaneFirmy);
             FillCompany(k, QStringLiteral("Kowalski"));
         },
         QStringLiteral("Firma o podanej nazwie już istnieje w kartotece, jej nazwa została zmieniona!"),
         [](TFKreatorFirmy& k) {
             EXPECT_EQ(k.StronaBiezaca(), k.StronaDaneFirmy);
             EXPECT_EQ(k.FirmaNazwa->text(), QStringLiteral("Kowalski 2"));
         }},
        {"a bad REGON",
         [this](TFKreatorFirmy& k) {
             ToPartnerPage(k);
             FillPartner(k, QStringLiteral("02070803628"), 2);
             k.Dalej->trigger();
             FillCompany(k, QStringLiteral("Nowa"));
             k.FirmaREGON->setText(QStringLiteral("123456786"));
         },
         QStringLiteral("Proszę podać prawidłowy REGON"), [](TFKreatorFirmy&) {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TFKreatorFirmy k;
        c.prepare(k);
        const qsizetype before = Ui->Messages().size();
        Ui->ExpectMessage(c.message);
        k.Dalej->trigger();
        ASSERT_GT(Ui->Messages().size(), before);
        EXPECT_EQ(Ui->Messages().last(), c.message);
        c.then(k);
    }
    EXPECT_EQ(Companies(), 1);
}

TEST_F(KreatorFirmyTest, ModeTwoCreatesTheCompanyWithTheChosenPeriods)
{
    TFKreatorFirmy k;
    ToPartnerPage(k);
    // Leaving the PESEL field with a valid number chooses its sex.
    FillPartner(k, QStringLiteral("44051401359"), 0);
    Q_EMIT k.UdzialowiecPESEL->editingFinished();
    EXPECT_TRUE(k.rbMezczyzna->isChecked());
    k.Dalej->trigger();
    ASSERT_EQ(k.StronaBiezaca(), k.StronaDaneFirmy);
    EXPECT_EQ(k.UdzialowiecImie->text(), QStringLiteral("Anna")); // trimmed
    FillCompany(k, QStringLiteral("Nowak i syn"));
    EXPECT_EQ(k.FirmaMiejscowosc->text(), QStringLiteral("Warszawa"));
    // No VAT leaves no VAT-UE.
    k.FirmaVATUERozliczanie->setCurrentIndex(2);
    k.FirmaVATRozliczanie->setCurrentIndex(0);
    EXPECT_EQ(k.FirmaVATUERozliczanie->currentIndex(), 0);
    EXPECT_FALSE(k.FirmaVATUERozliczanie->isEnabled());
    k.FirmaVATRozliczanie->setCurrentIndex(2);
    EXPECT_TRUE(k.FirmaVATUERozliczanie->isEnabled());
    k.FirmaVATUERozliczanie->setCurrentIndex(1);
    k.FirmaRodzajEwidencji->setCurrentIndex(2);
    k.Dalej->trigger();
    ASSERT_EQ(k.StronaBiezaca(), k.StronaTworzenieZapisow);
    EXPECT_EQ(k.TworzenieZapisowTytul->text(), QStringLiteral("Tworzenie zapisów zakończone pomyślnie."))
        << k.TworzenieZapisowRezultat->toPlainText().toStdString();
    EXPECT_FALSE(k.Anuluj->isEnabled());
    const int id = k.NowaFirmaId();
    ASSERT_GT(id, 0);
    const QVariantMap p{{QStringLiteral("id"), id}};
    const int year = QDate::currentDate().year();
    EXPECT_EQ(Db().Scalar(QStringLiteral("select NAZWA || '/' || NIP || '/' || DORMO || '/' || Platnik_VAT || '/' || "
                                         "KP_VATUE from FIRMA where ID_FIRMY = :id"),
                          p)
                  .toString(),
              QStringLiteral("Nowak i syn/526-025-02-74/1/1/1"));
    EXPECT_EQ(Db().Scalar(QStringLiteral("select kwartalny_vat || '/' || kp_data_od from HistoriaMP where id_firmy = :id"), p)
                  .toString(),
              QStringLiteral("1/%1-01-01").arg(year));
    EXPECT_EQ(Db().Scalar(QStringLiteral("select KwartalMiesiac from KP_D_VATUE where IDFirmy = :id"), p).toInt(), 1);
    EXPECT_EQ(Db().Scalar(QStringLiteral("select KP_ID_Rodzaju from KP_HISTORIA_DZIALALNOSCI where IDFirmy = :id"), p)
                  .toInt(),
              3);
    EXPECT_EQ(KP_ID_RODZAJU(Db(), id, year, QStringLiteral("D")), 3);
    EXPECT_EQ(KP_TRYB_NUMERACJI(Db(), id, year), 1);
    EXPECT_EQ(Db().Scalar(QStringLiteral("select U.PLEC || '/' || U.IMIE_1 from KP_UDZIALOWIEC U join KP_UDZIALY S on "
                                         "S.ID_UDZIALOWCA = U.ID join KP_REMANENT R on R.ID = S.ID_REMANENTU where "
                                         "R.ID_FIRMY = :id"),
                          p)
                  .toString(),
              QStringLiteral("1/Anna"));
    // The partner's birth date is the one the PESEL 44051401359 encodes.
    EXPECT_EQ(Db().Scalar(QStringLiteral("select substr(U.DATA_URODZENIA, 1, 10) from KP_UDZIALOWIEC U join KP_UDZIALY S on "
                                         "S.ID_UDZIALOWCA = U.ID join KP_REMANENT R on R.ID = S.ID_REMANENTU where "
                                         "R.ID_FIRMY = :id"),
                          p)
                  .toString(),
              QStringLiteral("1944-05-14"));
    // Beside the VAT-7 registers of its kind of records the company keeps an OSS and an IOSS
    // register, linked to no VAT-7 and taking no ledger entries over.
    QStringList procedures;
    for (auto r = Db().Query(QStringLiteral("select NAZWA, WARIANT_WSTO, WARIANT_VAT7, PRZENIESIENIE_ZAPISU, RODZAJ_DOKUMENTU "
                                            "from KP_REJESTR_VAT where ID_FIRMY = :id and WARIANT_WSTO <> 0 order by WARIANT_WSTO"),
                             p);
         r && !r->AtEnd(); r->Next())
        procedures << QStringLiteral("%1 %2/%3/%4/%5")
                          .arg(r->Value(0).toString())
                          .arg(r->Value(1).toInt())
                          .arg(r->Value(2).toInt())
                          .arg(r->Value(3).toInt())
                          .arg(r->Value(4).toInt());
    EXPECT_EQ(procedures, (QStringList{QStringLiteral("Sprzedaż IOSS 1/0/0/3"), QStringLiteral("Sprzedaż OSS 2/0/0/3")}));
    EXPECT_GT(Db().Scalar(QStringLiteral("select count(*) from KP_REJESTR_VAT where ID_FIRMY = :id and WARIANT_WSTO = 0 "
                                         "and WARIANT_VAT7 = 1"),
                          p)
                  .toInt(),
              0);
    // The summary page shows the procedure's summary.
    k.Dalej->trigger();
    ASSERT_EQ(k.StronaBiezaca(), k.StronaPodsumowanie);
    EXPECT_TRUE(k.PodsumowanieRezultat->toPlainText().contains(QStringLiteral("Nowak i syn")));
    EXPECT_TRUE(k.PodsumowanieRezultat->toPlainText().contains(QStringLiteral("Rozliczanie VAT: kwartalnie, VAT-UE: miesięcznie")));
}

TEST_F(KreatorFirmyTest, CancelledOrFailedCreationLeavesNothingAndLetsTheUserGoBack)
{
    // Cancelled by "Anuluj" while the creation runs.
    {
        TFKreatorFirmy k;
        k.TrybAutomatyczny->setChecked(true);
        QTimer::singleShot(0, &k, [&k] { k.Anuluj->trigger(); });
        k.Dalej->trigger();
        ASSERT_EQ(k.StronaBiezaca(), k.StronaTworzenieZapisow);
        EXPECT_EQ(k.TworzenieZapisowTytul->text(), QStringLiteral("Przerwano tworzenie zapisów!"));
        EXPECT_FALSE(k.Zakonczony());
        EXPECT_TRUE(k.Wroc->isEnabled());
        EXPECT_FALSE(k.Dalej->isEnabled());
        k.Wroc->trigger();
        EXPECT_EQ(k.StronaBiezaca(), k.StronaTryb);
    }
    // Failing half-way, after the company row was written.
    RefuseWrites(Db(), QStringLiteral("KP_HISTORIA_DZIALALNOSCI"), QStringLiteral("insert"));
    {
        TFKreatorFirmy k;
        k.TrybAutomatyczny->setChecked(true);
        k.Dalej->trigger();
        EXPECT_EQ(k.TworzenieZapisowTytul->text(), QStringLiteral("Przerwano tworzenie zapisów!"));
        EXPECT_FALSE(k.TworzenieZapisowRezultat->toPlainText().isEmpty());
        EXPECT_EQ(k.NowaFirmaId(), -1);
    }
    EXPECT_EQ(Companies(), 0);
    EXPECT_EQ(Partners(), 0);
    EXPECT_EQ(Db().Scalar(QStringLiteral("select count(*) from ADRESY_FIRMY")).toInt(), 0);
    EXPECT_FALSE(Db().InTransaction());
}

TEST_F(KreatorFirmyTest, AdvancedModeRefusesABadNipAndHandsItOverWithoutDashes)
{
    TFKreatorFirmy k;
    EXPECT_EQ(k.Tryb(), 3);
    EXPECT_FALSE(k.edNIP->isHidden());
    EXPECT_TRUE(k.TrybRok->isHidden());
    k.edNIP->setText(QStringLiteral("526-025-02-75"));
    Ui->ExpectMessage(QStringLiteral("Numer NIP jest nieprawidłowy"));
    k.Dalej->trigger();
    EXPECT_EQ(k.StronaBiezaca(), k.StronaTryb);
    EXPECT_EQ(Ui->Messages().last(), QStringLiteral("Numer NIP jest nieprawidłowy"));
    k.edNIP->setText(QStringLiteral("526-025-02-74"));
    k.Dalej->trigger();
    ASSERT_EQ(k.StronaBiezaca(), k.StronaBezKreatora);
    EXPECT_EQ(k.edNIP->text(), QStringLiteral("5260250274"));
    EXPECT_TRUE(k.StronaKoncowa());
    k.Zakoncz->trigger();
    EXPECT_TRUE(k.Zakonczony());
    EXPECT_EQ(NIPZKreatora, QStringLiteral("5260250274"));
    EXPECT_TRUE(PrzekazanoNIPZKreatora);
    EXPECT_EQ(Companies(), 0);
}

TEST_F(KreatorFirmyTest, SampleDataAreValidAndNamesAreMadeUnique)
{
    Db().Exec(QStringLiteral("insert into KP_UDZIALOWIEC (ID, NAZWISKO, IMIE_1) values (5, 'RZETELNY', 'jan')"));
    Db().Exec(QStringLiteral("insert into FIRMA (ID_FIRMY, NAZWA) values (5, 'Solidna Firma Rzetelny2 Jan')"));
    TFKreatorFirmy k;
    k.TrybRodzajEwidencji->setCurrentIndex(1);
    k.UstawDane(1);
    EXPECT_EQ(k.UdzialowiecNazwisko->text(), QStringLiteral("Rzetelny2"));
    EXPECT_EQ(k.FirmaNazwa->text(), QStringLiteral("Solidna Firma Rzetelny2 Jan 2"));
    EXPECT_EQ(k.FirmaNazwaPelna->text(), k.FirmaNazwa->text());
    EXPECT_TRUE(TWalidator::NIP::IsValid(k.UdzialowiecNIP->text()));
    EXPECT_TRUE(TWalidator::NIP::IsValid(k.FirmaNIP->text()));
    EXPECT_TRUE(TWalidator::REGON::IsValid(k.FirmaREGON->text()));
    const int sex = TWalidator::PESEL::GetSex(k.UdzialowiecPESEL->text());
    EXPECT_EQ(sex == 1 ? k.rbMezczyzna->isChecked() : k.rbKobieta->isChecked(), true);
    EXPECT_EQ(k.FirmaRodzajEwidencji->currentIndex(), 1);
    EXPECT_EQ(k.FirmaVATRozliczanie->currentIndex(), 1);
    EXPECT_TRUE(k.KopiujZAdresuFirmy->isEnabled());
    EXPECT_EQ(k.KopiujZAdresuFirmy->toolTip(), QStringLiteral("Adres firmy\nPL Polska\r00-002 Demomiasto\rKrótka 345 12"));
    k.UstawDane(0);
    EXPECT_TRUE(k.FirmaNazwa->text().isEmpty());
    EXPECT_FALSE(k.rbKobieta->isChecked() || k.rbMezczyzna->isChecked());
    EXPECT_FALSE(k.KopiujZAdresuFirmy->isEnabled());
}

} // namespace

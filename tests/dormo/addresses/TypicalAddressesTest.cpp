// Countries edited from their list, the typical addresses with their list and form, and the hint
// that offers a typical address while an address is typed in the address form.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTableWidget>
#include <QToolButton>

#include "AddressFixture.h"
#include "dormo/addresses/AdresTypowy.h"
#include "dormo/addresses/AdresTypowyB.h"
#include "dormo/addresses/AdresTypowyPopup.h"
#include "dormo/addresses/Adres.h"
#include "dormo/addresses/Kraj.h"
#include "dormo/addresses/Kraje.h"
#include "dormo/addresses/WyborKodu.h"
#include "dormo/core/Browsers.h"
#include "platform/base/UiService.h"
#include "support/HelperProcess.h"
#include "support/Keyboard.h"
#include "support/MenuCommands.h"
#include "support/QtPrinters.h"

namespace {

constexpr int kTypicalOffice = 1; // the first seeded tax office

class TypicalAddressesTest : public AddressFixture
{
protected:
    void TearDown() override
    {
        ProgramOptions::PodpowiedzAdresu = 0;
        ProgramOptions::UzywajEDeklaracji = 0;
        for (QWidget* w : OpenChildWindows())
            delete w;
        AddressFixture::TearDown();
    }
    template <class List> List* Open(const char* item, int kind)
    {
        RunOfferedCommand(*Window, QString::fromLatin1(item));
        for (QWidget* window : OpenChildWindows())
            if (TBrowserProtocol* list = AsBrowser(window); list && list->Kind() == kind)
                return qobject_cast<List*>(window);
        ADD_FAILURE() << "list " << kind << " did not open";
        return nullptr;
    }
    void EnterCompany()
    {
        QueueChoice<TFFirmaB>(Firma);
        RunOfferedCommand(*Window, QStringLiteral("mWyborFirmy"));
        ASSERT_EQ(TAktualnaFirma::ID, Firma);
    }
    QString Country(const QString& symbol)
    {
        return Joined(Db(), QStringLiteral("select NAZWA || '/' || KRAJUE from KRAJE where SYM_KRAJU = '%1'").arg(symbol));
    }
    int Typical(const QString& code, const QString& city, const QString& voivodeship = QStringLiteral("mazowieckie"),
                int active = 1, int office = 0)
    {
        Db().Exec(QStringLiteral("insert into KP_ADRES_TYPOWY (SYM_KRAJU, WOJEWODZTWO, POWIAT, GMINA, MIEJSCOWOSC, "
                                 "KOD_POCZTOWY, POCZTA, DoFiltra, IDUrzeduSkarbowego) values ('PL', :w, 'Warszawa', "
                                 "'Śródmieście', :m, :k, :m, :a, :u)"),
                  {{QStringLiteral("w"), voivodeship}, {QStringLiteral("m"), city}, {QStringLiteral("k"), code},
                   {QStringLiteral("a"), active}, {QStringLiteral("u"), office}});
        return Db().Scalar(QStringLiteral("select max(ID) from KP_ADRES_TYPOWY")).toInt();
    }
    static QStringList Shown(TFAdresTypowyPopup* popup)
    {
        QStringList rows;
        for (int r = 0; r < popup->DBGrid->rowCount(); ++r)
            rows << popup->DBGrid->item(r, 5)->text() + u' ' + popup->DBGrid->item(r, 4)->text();
        return rows;
    }
    static void Close(QDialog& form, QPushButton* cancel)
    {
        static_cast<TFFormatka&>(form).ResetTouched();
        cancel->click();
    }
};

TEST_F(TypicalAddressesTest, ANewCountryIsCheckedInOrderAndTakesItsNameFromTheOfficialList)
{
    Db().Exec(QStringLiteral("delete from KRAJE where SYM_KRAJU = 'NO'"));
    EnterCompany();
    ASSERT_EQ(Kraje.ZnajdzKraj(QStringLiteral("NO")), nullptr);
    auto* list = Open<TFKrajB>("mKraj", TFKrajB::CountriesKind);
    ASSERT_NE(list, nullptr);
    EXPECT_FALSE(list->DBGrid->HasCheckColumn());

    Ui->QueueForm<TFKraj>([](TFKraj& form) {
        EXPECT_EQ(form.windowTitle(), QStringLiteral("Dodawanie kraju"));
        EXPECT_TRUE(form.lbUwaga->text().startsWith(QStringLiteral("Uwaga\nPoprawne brzmienie nazw krajów")));
        form.BOK->click();
    });
    Ui->ExpectMessage(QStringLiteral("Podaj symbol kraju"));
    Ui->QueueForm<TFKraj>([](TFKraj& form) {
        // Blanks around the symbol do not make another one.
        form.ESym->setText(QStringLiteral(" PL "));
        form.ENazwa->setText(QStringLiteral("Polska bis"));
        form.BOK->click();
    });
    Ui->ExpectMessage(QStringLiteral("Kraj o takim symbolu został już wpisany"));
    Ui->QueueForm<TFKraj>([this](TFKraj& form) {
        Ui->QueueForm<TFWyborKodu>([](TFWyborKodu& picker) {
            picker.ftvUrzedy->setCurrentItem(FindCode(picker.ftvUrzedy, QStringLiteral("NO")));
            picker.BOK->click();
        });
        form.BKraj->click();
        EXPECT_EQ(form.ESym->text(), QStringLiteral("NO"));
        EXPECT_EQ(form.ENazwa->text(), QStringLiteral("Norwegia"));
        EXPECT_EQ(form.LName->text(), QStringLiteral("NO"));
        EXPECT_FALSE(form.EKrajUE->isChecked());
        form.BOK->click();
    });
    list->BInsert->click();
    EXPECT_EQ(Country(QStringLiteral("NO")), QStringLiteral("Norwegia/0"));

    // The symbol is only ever compared: an apostrophe and a percent sign are a symbol like others.
    Ui->QueueForm<TFKraj>([](TFKraj& form) {
        form.ESym->setText(QStringLiteral("Q'%"));
        form.ENazwa->setText(QStringLiteral("Próbny"));
        form.EKrajUE->setChecked(true);
        form.BOK->click();
    });
    list->BInsert->click();
    EXPECT_EQ(Country(QStringLiteral("Q''%")), QStringLiteral("Próbny/1"));

    // The next context switch sees the new countries.
    EnterCompany();
    ASSERT_NE(Kraje.ZnajdzKraj(QStringLiteral("NO")), nullptr);
    EXPECT_EQ(Kraje.ZnajdzKraj(QStringLiteral("NO"))->Nazwa, QStringLiteral("Norwegia"));
    // The switch closed the list.
    list = Open<TFKrajB>("mKraj", TFKrajB::CountriesKind);
    ASSERT_NE(list, nullptr);

    // With every country of the official list present the list closes at once and the form keeps
    // what it had.
    Db().Exec(QStringLiteral("insert into KRAJE (SYM_KRAJU, NAZWA, KRAJUE) select SYM_KRAJU, NAZWA || ' (kopia)', "
                             "KRAJUE from KP_KRAJE where SYM_KRAJU not in (select SYM_KRAJU from KRAJE)"));
    Ui->QueueForm<TFKraj>([this](TFKraj& form) {
        form.ESym->setText(QStringLiteral("ZZ"));
        Ui->QueueForm<TFWyborKodu>([](TFWyborKodu& picker) { picker.reject(); });
        form.BKraj->click();
        EXPECT_EQ(form.ESym->text(), QStringLiteral("ZZ"));
        EXPECT_EQ(form.ENazwa->text(), QString());
        Close(form, form.BAnuluj);
    });
    list->BInsert->click();
}

TEST_F(TypicalAddressesTest, AnEditedCountryMeetsWhatAnotherProgramDidMeanwhile)
{
    const QString database = DatabasePath();
    auto* list = Open<TFKrajB>("mKraj", TFKrajB::CountriesKind);
    ASSERT_NE(list, nullptr);

    // Renamed meanwhile: "Tak" shows the stored name and saves nothing; the next OK saves.
    ASSERT_TRUE(list->DBGrid->LocateKey(QStringLiteral("CL")));
    Ui->QueueForm<TFKraj>([&](TFKraj& form) {
        EXPECT_EQ(form.windowTitle(), QStringLiteral("Edycja kraju"));
        EXPECT_EQ(form.ESym->text(), QStringLiteral("CL"));
        form.ESym->setText(QStringLiteral("DE"));
        Ui->ExpectMessage(QStringLiteral("Kraj o takim symbolu został już wpisany"));
        form.BOK->click();
    });
    Ui->QueueForm<TFKraj>([&](TFKraj& form) {
        form.ESym->setText(QStringLiteral("CL"));
        form.ENazwa->setText(QStringLiteral("Chile (moje)"));
        RunStatementsInAnotherProgram(database,
                                      {QStringLiteral("update KRAJE set NAZWA = 'Republika Chile' where SYM_KRAJU = 'CL'")});
        Ui->QueueAnswer(QStringLiteral("Dane kraju zostały zmienione!\nCzy chcesz załadować nowe dane?"), IDYES);
        form.BOK->click();
    });
    Ui->QueueForm<TFKraj>([this](TFKraj& form) {
        EXPECT_EQ(form.ENazwa->text(), QStringLiteral("Republika Chile"));
        EXPECT_EQ(Country(QStringLiteral("CL")), QStringLiteral("Republika Chile/0"));
        form.ENazwa->setText(QStringLiteral("Chile"));
        form.BOK->click();
    });
    list->BUpdate->click();
    EXPECT_EQ(Country(QStringLiteral("CL")), QStringLiteral("Chile/0"));

    // Deleted meanwhile: every OK is refused.
    ASSERT_TRUE(list->DBGrid->LocateKey(QStringLiteral("ZW")));
    Ui->QueueForm<TFKraj>([&](TFKraj& form) {
        RunStatementsInAnotherProgram(database, {QStringLiteral("delete from KRAJE where SYM_KRAJU = 'ZW'")});
        Ui->ExpectMessage(QStringLiteral("Ten kraj został usunięty lub zmieniono jego symbol!"));
        form.BOK->click();
    });
    Ui->QueueForm<TFKraj>([](TFKraj& form) { Close(form, form.BAnuluj); });
    list->BUpdate->click();
    EXPECT_EQ(Country(QStringLiteral("ZW")), QString());
}

TEST_F(TypicalAddressesTest, TheCitizenshipChooserMarksCountriesWithSpaceAndReturnsTheirSymbols)
{
    QStringList marked;
    Ui->QueueForm<TFKrajB>([](TFKrajB& chooser) {
        EXPECT_EQ(chooser.windowTitle(), QStringLiteral("Wybierz kraje używając spacji"));
        EXPECT_TRUE(chooser.DBGrid->HasCheckColumn());
        for (const char* symbol : {"UA", "DE"}) {
            ASSERT_TRUE(chooser.DBGrid->LocateKey(QString::fromLatin1(symbol)));
            QKeyEvent space(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
            QApplication::sendEvent(chooser.DBGrid, &space);
        }
        chooser.BSelect->click();
    });
    ListaParametrow.AddParametr(QStringLiteral("Kontekst"), QStringLiteral("Obywatelstwo"));
    DataM->SelectFromBrowser(TFKrajB::CountriesKind, QStringLiteral("PL"), nullptr, false, 0, &marked);
    marked.sort();
    EXPECT_EQ(marked, (QStringList{QStringLiteral("DE"), QStringLiteral("UA")}));
}

TEST_F(TypicalAddressesTest, TheLookUpMatchesTypedPrefixesLiterallyAndOffersOnlyActiveRows)
{
    Typical(QStringLiteral("50%"), QStringLiteral("O'Brien"));
    Typical(QStringLiteral("50-100"), QStringLiteral("Obrzycko"));
    Typical(QStringLiteral("5_1"), QStringLiteral("Warszawa"));
    Typical(QStringLiteral("501"), QStringLiteral("Wawer"));
    Typical(QStringLiteral("50-200"), QStringLiteral("Ożarów"), QStringLiteral("mazowieckie"), 0);
    const struct
    {
        const char* code;
        const char* city;
        QStringList shown;
    } cases[] = {
        {"50%", "", {QStringLiteral("50% O'Brien")}},
        {"", "O'B", {QStringLiteral("50% O'Brien")}},
        {"", "o'b", {QStringLiteral("50% O'Brien")}},
        {"5_", "", {QStringLiteral("5_1 Warszawa")}},
        {"50", "O", {QStringLiteral("50% O'Brien"), QStringLiteral("50-100 Obrzycko")}},
        {"50-2", "", {}},
        {"9", "", {}},
    };
    TFAdresTypowyPopup* popup = FAdresTypowyPopup();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code + std::string(" ") + c.city);
        TTypedAddress typed;
        typed.Kraj = QStringLiteral("PL");
        typed.KodPocztowy = QString::fromUtf8(c.code);
        typed.Miejscowosc = QString::fromUtf8(c.city);
        if (c.shown.size() == 1) Ui->QueueAnswer(QStringLiteral("Czy wstawić znaleziony adres:"), IDNO);
        popup->Wyszukaj(typed, [](int, QObject*) { ADD_FAILURE() << "nothing was chosen"; }, nullptr);
        EXPECT_EQ(Shown(popup), c.shown);
        EXPECT_EQ(popup->isVisible(), !c.shown.isEmpty());
    }
    popup->hide();
}

TEST_F(TypicalAddressesTest, TheListMergesCaseCopiesAddsAndSwitchesRowsAndTheFormKeepsCountryAndOffice)
{
    Typical(QStringLiteral(" 00-001 "), QStringLiteral("WARSZAWA"), QStringLiteral("mazowieckie"), 0);
    const int office = Typical(QStringLiteral("00-001"), QStringLiteral("Warszawa "));
    Db().Exec(QStringLiteral("update KP_ADRES_TYPOWY set IDUrzeduSkarbowego = 1 where ID = :id"),
              {{QStringLiteral("id"), office}});
    auto* list = Open<TFAdresTypowyB>("mAdresytypowe", TFAdresTypowyB::TypicalAddressesKind);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->windowTitle(), QStringLiteral("Adresy typowe"));
    // The two rows are one now: the oldest, trimmed, active, with the office of the other.
    EXPECT_EQ(Joined(Db(), QStringLiteral("select KOD_POCZTOWY || '/' || MIEJSCOWOSC || '/' || DoFiltra || '/' || "
                                          "IDUrzeduSkarbowego from KP_ADRES_TYPOWY")),
              QStringLiteral("00-001/WARSZAWA/1/1"));

    // Rows are added by the button only: Insert and a double click open no form.
    PressKey(list, Qt::Key_Insert);
    Q_EMIT list->DBGrid->doubleClicked(list->DBGrid->currentIndex());

    // A contractor in Warszawa: "Uzupełnij" adds its address once.
    Db().Exec(QStringLiteral("insert into KONTRAHENT (ID_KONTRAHENTA, ID_FIRMY, NAZWA, SYM_KRAJU, KOD_POCZTOWY, "
                             "MIEJSCOWOSC, Wojewodztwo) values (900, :f, 'Odbiorca', 'PL', '00-950', 'Warszawa', "
                             "'mazowieckie')"),
              {{QStringLiteral("f"), Firma}});
    const QString warsaw = QStringLiteral("select count(*) from KP_ADRES_TYPOWY where KOD_POCZTOWY = '00-950' and "
                                          "MIEJSCOWOSC = 'Warszawa' and WOJEWODZTWO = 'mazowieckie' and DoFiltra = 1");
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        Ui->QueueAnswer(QStringLiteral("Czy uzupełnić listę kodów i miejscowości?"), IDYES);
        Ui->ExpectMessage(QStringLiteral("Lista kodów i miejscowości uzupełniona"));
        const int before = Db().Scalar(QStringLiteral("select count(*) from KP_ADRES_TYPOWY")).toInt();
        list->BUzupelnij->click();
        EXPECT_EQ(Db().Scalar(warsaw).toInt(), 1);
        // The company's seat in Demomiasto came with it the first time; nothing the second.
        if (run == 1) {
            EXPECT_EQ(Db().Scalar(QStringLiteral("select count(*) from KP_ADRES_TYPOWY")).toInt(), before);
        }
    }
    EXPECT_EQ(Db().Scalar(QStringLiteral("select count(*) from KP_ADRES_TYPOWY where MIEJSCOWOSC = 'Demomiasto'")).toInt(),
              1);
    ASSERT_TRUE(list->DBGrid->LocateKey(Db().Scalar(QStringLiteral(
        "select ID from KP_ADRES_TYPOWY where KOD_POCZTOWY = '00-950' and MIEJSCOWOSC = 'Warszawa'"))));

    // "Zdezaktywuj" and "Uaktywnij" switch the marked rows.
    list->DBGrid->SetMarkedKeys({list->DBGrid->CurrentKey().toString()});
    list->BDezaktywuj->click();
    EXPECT_EQ(Db().Scalar(warsaw).toInt(), 0);
    list->BAktywuj->click();
    EXPECT_EQ(Db().Scalar(warsaw).toInt(), 1);

    // A new typical address starts in Poland and offered; another country empties the
    // voivodeship; with e-declarations an office without a code says so.
    ProgramOptions::UzywajEDeklaracji = 1;
    Db().Exec(QStringLiteral("insert into URZEDY (ID_URZEDU, NAZWA, TYP_URZEDU) values (990, 'Urząd bez kodu', 'US')"));
    Ui->QueueForm<TFAdresTypowy>([this](TFAdresTypowy& form) {
        EXPECT_EQ(form.windowTitle(), QStringLiteral("Dodawanie adresu typowego"));
        EXPECT_EQ(form.EKraj->text(), QStringLiteral("Polska"));
        EXPECT_EQ(form.SymKrajuAdresu, QStringLiteral("PL"));
        EXPECT_TRUE(form.EFiltruj->isChecked());
        EXPECT_EQ(form.EUrzad->text(), QStringLiteral("[Wybierz]"));
        form.EWojewodztwo->setEditText(QStringLiteral("mazowieckie"));
        QueueChoice<TFKrajB>(QStringLiteral("DE"));
        form.BKraj->click();
        EXPECT_EQ(form.EKraj->text(), QStringLiteral("Niemcy"));
        EXPECT_EQ(form.EWojewodztwo->currentText(), QString());
        QueueChoice<TFUrzad_SkarbowyB>(990);
        form.BUrzad->click();
        EXPECT_EQ(form.EUrzad->text(), QStringLiteral("Urząd bez kodu (brak kodu)"));
        form.EMiejscowosc->setText(QStringLiteral("Berlin"));
        form.EKod->setText(QStringLiteral("10115"));
        form.BOK->click();
    });
    list->BInsert->click();
    EXPECT_EQ(Joined(Db(), QStringLiteral("select SYM_KRAJU || '/' || WOJEWODZTWO || '/' || MIEJSCOWOSC || '/' || "
                                          "DoFiltra || '/' || IDUrzeduSkarbowego from KP_ADRES_TYPOWY where "
                                          "KOD_POCZTOWY = '10115'")),
              QStringLiteral("DE//Berlin/1/990"));
    ASSERT_TRUE(list->DBGrid->LocateKey(Db().Scalar(QStringLiteral("select ID from KP_ADRES_TYPOWY where KOD_POCZTOWY = '10115'"))));
    EXPECT_EQ(list->DBGrid->CurrentValue(QStringLiteral("Nazwa")).toString(), QStringLiteral("Urząd bez kodu"));

    // A copy written after the list opened is merged when it opens again.
    list->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    Typical(QStringLiteral("10115"), QStringLiteral("BERLIN"));
    Db().Exec(QStringLiteral("update KP_ADRES_TYPOWY set SYM_KRAJU = 'DE', WOJEWODZTWO = '', POWIAT = '', GMINA = '', "
                             "POCZTA = '' where MIEJSCOWOSC = 'BERLIN'"));
    ASSERT_NE(Open<TFAdresTypowyB>("mAdresytypowe", TFAdresTypowyB::TypicalAddressesKind), nullptr);
    EXPECT_EQ(Db().Scalar(QStringLiteral("select count(*) from KP_ADRES_TYPOWY where KOD_POCZTOWY = '10115'")).toInt(), 1);
}

TEST_F(TypicalAddressesTest, TheAddressFormTakesTheWholeTypicalAddressWhileItIsTyped)
{
    Typical(QStringLiteral("00-950"), QStringLiteral("Warszawa"), QStringLiteral("mazowieckie"), 1, kTypicalOffice);
    Typical(QStringLiteral("00-951"), QStringLiteral("Wawer"), QStringLiteral("mazowieckie"), 0);
    ProgramOptions::PodpowiedzAdresu = 1;
    InForm(Firma, [&](TFFirma& company) {
        Ui->QueueForm<TFAdres>([this](TFAdres& form) {
            Ui->QueueAnswer(QStringLiteral("Czy wstawić znaleziony adres:\n00-950 Warszawa mazowieckie?"), IDYES);
            form.EKodPocztowy->setText(QStringLiteral("00-95"));
            EXPECT_EQ(form.EKodPocztowy->text(), QStringLiteral("00-950"));
            EXPECT_EQ(form.EMiejscowosc->text(), QStringLiteral("Warszawa"));
            EXPECT_EQ(form.EWojewodztwo->currentText(), QStringLiteral("mazowieckie"));
            EXPECT_EQ(form.EPowiat->text(), QStringLiteral("Warszawa"));
            EXPECT_EQ(form.EGmina->text(), QStringLiteral("Śródmieście"));
            EXPECT_EQ(form.EPoczta->text(), QStringLiteral("Warszawa"));
            EXPECT_EQ(form.SymKraju, QStringLiteral("PL"));
            EXPECT_EQ(form.pnKraj->text(), QStringLiteral("Polska"));
            EXPECT_EQ(form.IDUrzedu, kTypicalOffice);
            EXPECT_NE(form.pnUrzad->text(), QStringLiteral("[Wybierz]"));
            EXPECT_EQ(form.focusWidget(), form.EUlica);
            EXPECT_FALSE(FAdresTypowyPopup()->isVisible());
            // "Anuluj" ends the hint until the form closes.
            Ui->QueueAnswer(QStringLiteral("Czy wstawić znaleziony adres:"), IDCANCEL);
            form.EKodPocztowy->setText(QStringLiteral("00-9"));
            form.EKodPocztowy->setText(QStringLiteral("00-95"));
            form.EMiejscowosc->setText(QStringLiteral("W"));
            Close(form, form.BAnuluj);
        });
        company.frAdresy->BInsert->click();
        // A new form searches again.
        Ui->QueueForm<TFAdres>([this](TFAdres& form) {
            EXPECT_FALSE(FAdresTypowyPopup()->BezSzukania);
            Ui->QueueAnswer(QStringLiteral("Czy wstawić znaleziony adres:"), IDNO);
            form.EKodPocztowy->setText(QStringLiteral("00-95"));
            EXPECT_EQ(form.EMiejscowosc->text(), QString());
            TFAdresTypowyPopup* popup = FAdresTypowyPopup();
            EXPECT_TRUE(popup->isVisible());
            // Under the form, or where the form reaches the screen's bottom, still on the screen.
            const QRect area = form.screen()->availableGeometry();
            EXPECT_GE(popup->geometry().top(), area.top());
            EXPECT_LE(popup->geometry().bottom(), area.bottom());
            EXPECT_EQ(popup->width(), form.frameGeometry().width());
            Close(form, form.BAnuluj);
        });
        company.frAdresy->BInsert->click();
        EXPECT_FALSE(FAdresTypowyPopup()->isVisible());
        // Without the option nothing is offered.
        ProgramOptions::PodpowiedzAdresu = 0;
        Ui->QueueForm<TFAdres>([](TFAdres& form) {
            form.EKodPocztowy->setText(QStringLiteral("00-95"));
            EXPECT_FALSE(FAdresTypowyPopup()->isVisible());
            Close(form, form.BAnuluj);
        });
        company.frAdresy->BInsert->click();
        Cancel(company);
    });
}

} // namespace

// The counterparty picker as a user meets it in an entry form: typing a NIP or a name with the
// drop-down list of the company's contractors, the question when nothing is found and the add
// it leads to, the prefix put before a NIP on leaving it, the country button, showing a stored
// counterparty, finding a contractor by a document's VAT number, owners and employees; and the
// picker as the contractor form's superior unit with the form's other tabs.
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QToolButton>

#include <gtest/gtest.h>

#include "dormo/access/RightsModel.h"
#include "dormo/companies/FirmaB.h"
#include "dormo/contractors/ContractorData.h"
#include "dormo/contractors/FrKontrahent.h"
#include "dormo/contractors/Kontrahent.h"
#include "dormo/contractors/KontrahentB.h"
#include "dormo/contractors/KontrahentBPopup.h"
#include "dormo/contractors/KontrahentZakladki.h"
#include "dormo/core/Data.h"
#include "dormo/core/Globals.h"
#include "dormo/framework/FrBrowser.h"
#include "dormo/framework/FrHistoriaDokumentu.h"
#include "dormo/mainwindow/ContextPartners.h"
#include "dormo/mainwindow/Main.h"
#include "platform/base/Context.h"
#include "platform/base/UiService.h"
#include "platform/db/ADOConnection.h"
#include "platform/grid/WFDBGrid.h"
#include "platform/tools/OpcjeSystemowe.h"
#include "platform/tools/SysTools.h"
#include "platform/vcl/Exception.h"
#include "support/FreshDatabase.h"
#include "support/QtPrinters.h"
#include "support/RamkaKontrahentaHost.h"
#include "support/SignedInCompany.h"

namespace {

struct PickerContractor
{
    int company = 0;
    QString name;
    QString nip;
    int vatPayer = 1;
    QString country = QStringLiteral("PL");
    int eu = 0;
    QString codes;
    int id = 0; // 0: the next free key
};

class PickerTest : public SignedInCompany
{
protected:
    void SetUp() override
    {
        RegisterContractors();
        SignedInCompany::SetUp();
        Druga = MakeCompany(QStringLiteral("Druga")).Company;
        Month(2024, 4);
        Host = std::make_unique<TFTestRamkaKontrahenta>();
        Host->Pokaz();
    }
    void TearDown() override
    {
        Host.reset();
        for (QWidget* w : OpenChildWindows())
            delete w;
        SignedInCompany::TearDown();
    }

    int Insert(const PickerContractor& c)
    {
        const int id = c.id != 0 ? c.id
                                 : Db().Scalar(QStringLiteral("select coalesce(max(ID_KONTRAHENTA), 0) + 1 from KONTRAHENT"))
                                       .toInt();
        Db().Exec(QStringLiteral("insert into KONTRAHENT (ID_KONTRAHENTA, ID_FIRMY, NAZWA, NAZWA_PELNA, NIP, NIPL, "
                                 "SYM_KRAJU, KOD_POCZTOWY, MIEJSCOWOSC, ULICA_LOKAL, PLATNIK_VAT, KontrahentUE, "
                                 "kp_id_zdarzenia, RODZAJ_TRANSAKCJI_HANDLOWEJ, TERMIN_NALEZNOSCI, ODBIORCA) values "
                                 "(:id, :firma, :nazwa, :pelna, :nip, :nipl, :kraj, '30-001', 'Kraków', 'ul. Długa 1', "
                                 ":vat, :ue, 7, :kody, 14, 1)"),
                  {{QStringLiteral("id"), id},
                   {QStringLiteral("firma"), c.company},
                   {QStringLiteral("nazwa"), c.name.left(50)},
                   {QStringLiteral("pelna"), c.name},
                   {QStringLiteral("nip"), c.nip},
                   {QStringLiteral("nipl"), KontrahentNipL(c.nip)},
                   {QStringLiteral("kraj"), c.country},
                   {QStringLiteral("vat"), c.vatPayer},
                   {QStringLiteral("ue"), c.eu},
                   {QStringLiteral("kody"), c.codes}});
        return id;
    }

    TFrKontrahent& Frame() { return *Host->Ramka; }
    TFKontrahentBPopup& List() { return FKontrahentBPopup(); }
    QString ListValue(int column) const
    {
        TFKontrahentBPopup& list = FKontrahentBPopup();
        return list.Model->Row(list.CurrentRow()).at(column).toString();
    }

    int Druga = 0;
    std::unique_ptr<TFTestRamkaKontrahenta> Host;
};

TEST_F(PickerTest, TypingANipLocatesItWithoutDashesOneReadPerKeyAndDeletingNeverSearches)
{
    Insert({Current.Company, QStringLiteral("Alfa"), QStringLiteral("111-111-11-11")});
    const int wanted = Insert({Current.Company, QStringLiteral("Beta"), QStringLiteral("123-45-67-890")});
    Insert({Current.Company, QStringLiteral("Gamma"), QStringLiteral("123-46-00-000")});
    // Another company's contractor comes before it in the order and is never listed.
    Insert({Druga, QStringLiteral("Obca"), QStringLiteral("123-45-00-000")});

    Host->Wpisz(Frame().ENip, QStringLiteral("12"));
    ASSERT_TRUE(List().isVisible());
    EXPECT_EQ(List().ServedFrame, &Frame());
    // Placed by the form's values: 20 pixels under the edit, down to the form's bottom.
    const int top = Frame().y() + Frame().PopupTopOffset + Frame().GroupBox2->y() + Frame().ENip->y() +
                    Frame().ENip->height() + 20;
    EXPECT_EQ(List().geometry().left(), Frame().PopupLeft);
    EXPECT_EQ(List().geometry().top(), top);
    EXPECT_EQ(List().height(), std::max(Frame().PopupTopOffset + Frame().PopupBottom - top, 100));
    EXPECT_TRUE(List().Model->ByNip());
    const qint64 before = List().Model->StatementsRun();
    Host->Wpisz(Frame().ENip, QStringLiteral("3-45"));
    EXPECT_EQ(List().Model->StatementsRun() - before, 4);
    EXPECT_EQ(List().Model->Row(List().CurrentRow()).at(TKontrahentBPopupModel::ColId).toInt(), wanted);
    EXPECT_EQ(ListValue(TKontrahentBPopupModel::ColNipL), QStringLiteral("1234567890"));
    for (int row = 0; row < List().Model->rowCount(); ++row)
        EXPECT_NE(List().Model->Row(row).at(TKontrahentBPopupModel::ColNazwaPelna).toString(), QStringLiteral("Obca"));

    // Deleting reads nothing and asks nothing, even where the shorter text would find nothing.
    const qint64 typed = List().Model->StatementsRun();
    Host->Usun(Frame().ENip, 3);
    EXPECT_EQ(List().Model->StatementsRun(), typed);
    EXPECT_EQ(Frame().PreviousNipText, QStringLiteral("123"));
    // One more character searches again; "1239" begins no NIP of the company: the question.
    const qsizetype asked = Ui->Requests().size();
    Ui->QueueAnswer(QStringLiteral("Nie znaleziono kotrahenta"), IDNO);
    Host->Wpisz(Frame().ENip, QStringLiteral("9"));
    ASSERT_EQ(Ui->Requests().size(), asked + 1);
    EXPECT_EQ(Ui->Requests().back().caption, QStringLiteral("Uwaga!"));
    EXPECT_EQ(Ui->Requests().back().text,
              QStringLiteral("Nie znaleziono kotrahenta\n- naciśnij TAK, aby dodać nowego\n- naciśnij NIE, aby "
                             "kontynuować przeszukiwanie\n- naciśnij ANULUJ, aby nie szukać kontrahenta na liście"));
    EXPECT_EQ(BoxDefaultAnswer(Ui->Requests().back().flags), IDNO);
    EXPECT_EQ(BoxAnswers(Ui->Requests().back().flags), (QList<int>{IDYES, IDNO, IDCANCEL}));
    EXPECT_FALSE(Frame().SearchDeclined);

    // Up at the first row brings the rows before it.
    Host->Usun(Frame().ENip, 4);
    Host->Wpisz(Frame().ENip, QStringLiteral("1234"));
    ASSERT_TRUE(List().isVisible());
    EXPECT_EQ(ListValue(TKontrahentBPopupModel::ColNipL), QStringLiteral("1234567890"));
    QKeyEvent up(QEvent::KeyPress, Qt::Key_Up, Qt::NoModifier);
    QApplication::sendEvent(Frame().ENip, &up);
    EXPECT_EQ(ListValue(TKontrahentBPopupModel::ColNipL), QStringLiteral("1111111111"));
    EXPECT_EQ(Frame().ENip->text(), QStringLiteral("1234"));

    // With the company switched, the next opening lists that company's contractors.
    List().BCloseClick();
    EnterCompany(Druga);
    Host->Usun(Frame().ENip, 4);
    Host->Wpisz(Frame().ENip, QStringLiteral("123"));
    ASSERT_TRUE(List().isVisible());
    ASSERT_EQ(List().Model->rowCount(), 1);
    EXPECT_EQ(ListValue(TKontrahentBPopupModel::ColNazwaPelna), QStringLiteral("Obca"));
}

TEST_F(PickerTest, AListWhoseFrameIsGoneHidesAndIgnoresAChoiceAndTheNextFrameIsServed)
{
    const int id = Insert({Current.Company, QStringLiteral("Alfa"), QStringLiteral("111-111-11-11")});
    auto other = std::make_unique<TFTestRamkaKontrahenta>();
    other->Pokaz();
    other->Wpisz(other->Ramka->ENip, QStringLiteral("11"));
    ASSERT_TRUE(List().isVisible());
    EXPECT_EQ(List().ServedFrame, other->Ramka);
    other.reset();
    EXPECT_EQ(List().ServedFrame, nullptr);
    EXPECT_FALSE(List().isVisible());
    List().BSelectClick();
    EXPECT_FALSE(List().isVisible());
    EXPECT_FALSE(List().SuppressSearch);
    // Another frame opens the list for itself and gets the row.
    Host->Pokaz();
    Host->Wpisz(Frame().ENip, QStringLiteral("1"));
    ASSERT_TRUE(List().isVisible());
    List().BSelectClick();
    EXPECT_EQ(Frame().PartyId, id);
    EXPECT_EQ(Frame().ENip->text(), QStringLiteral("N:1111111111"));
}

TEST_F(PickerTest, TypingANameOrdersByFullNameAndEnterHandsTheRowBack)
{
    // Typing and going elsewhere hides the list and leaves the frame as it was.
    const int payer = Insert({Current.Company, QStringLiteral("Kowalski i Syn"), QStringLiteral("526-025-02-74")});
    Host->Wpisz(Frame().ENazwa, QStringLiteral("kowalski"));
    ASSERT_TRUE(List().isVisible());
    EXPECT_FALSE(List().Model->ByNip());
    EXPECT_EQ(List().Model->Row(List().CurrentRow()).at(TKontrahentBPopupModel::ColId).toInt(), payer);
    Host->Opusc();
    EXPECT_FALSE(List().isVisible());
    EXPECT_EQ(Frame().PartyId, 0);
    Frame().ClearParty(false);

    struct Case
    {
        PickerContractor row;
        const char* typed;
        bool countryDown;
        const char* nip;
        const char* countryCode;
    };
    const Case cases[] = {
        // A VAT payer gets "N:", a non-payer "P:", one without a NIP the bare prefix.
        {{Current.Company, QStringLiteral("Marek Nowicki"), QStringLiteral("7770001111"), 0}, "Marek", false, "P:7770001111", ""},
        {{Current.Company, QStringLiteral("Bez Numeru"), QString(), 1}, "Bez", false, "N:", ""},
        // A foreign contractor outside the Union leaves the country code empty with the button down;
        // one of the Union gets its symbol.
        {{Current.Company, QStringLiteral("Yankee Trading"), QStringLiteral("99-123"), 1, QStringLiteral("US"), 0}, "Yankee", true,
         "N:99123", ""},
        {{Current.Company, QStringLiteral("Deutsche Handel"), QStringLiteral("811111111"), 1, QStringLiteral("DE"), 1}, "Deutsche",
         true, "N:811111111", "DE"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        const int id = Insert(c.row);
        Frame().ClearParty(false);
        if (c.countryDown) Frame().sbKodKraju->click();
        Host->Wpisz(Frame().ENazwa, QString::fromUtf8(c.typed));
        ASSERT_TRUE(List().isVisible());
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(Frame().ENazwa, &enter);
        EXPECT_FALSE(List().isVisible());
        EXPECT_EQ(Frame().PartyId, id);
        EXPECT_EQ(Frame().PartyKind, 'K');
        EXPECT_EQ(Frame().ENip->text(), QString::fromUtf8(c.nip));
        EXPECT_EQ(Frame().ENazwa->text(), c.row.name);
        EXPECT_EQ(Frame().EAdres->text(), QStringLiteral("30-001 Kraków, ul. Długa 1"));
        EXPECT_EQ(Frame().DefaultEventId, 7);
        EXPECT_EQ(Frame().EuContractor, c.row.eu != 0);
        EXPECT_EQ(Frame().EKodKraju->text(), QString::fromUtf8(c.countryCode));
        EXPECT_FALSE(Frame().SelectingFromList);
        EXPECT_FALSE(List().SuppressSearch);
    }
}

TEST_F(PickerTest, NothingFoundAsksAndCancelKeepsQuietUntilTheEditIsEmptiedWhileYesAddsTheContractor)
{
    // The contractors' history is kept: the add records it in its own transaction.
    TOpcjeSystemowe::ZapiszOpcje(TSysTools::Monit(4), 1, TOpcjeSystemowe::KindNumber, 0, 0, 0);
    Ui->QueueAnswer(QStringLiteral("Nie znaleziono kotrahenta"), IDCANCEL);
    Host->Wpisz(Frame().ENip, QStringLiteral("9"));
    EXPECT_TRUE(Frame().SearchDeclined);
    EXPECT_FALSE(List().isVisible());
    // Further keys neither open the list nor ask (an unexpected box would fail the test).
    Host->Wpisz(Frame().ENip, QStringLiteral("51"));
    EXPECT_FALSE(List().isVisible());
    Host->Usun(Frame().ENip, 3);
    EXPECT_FALSE(Frame().SearchDeclined);

    // Yes opens the contractor form with the typed NIP; the saved contractor is the frame's.
    Ui->QueueAnswer(QStringLiteral("Nie znaleziono kotrahenta"), IDYES);
    Ui->QueueForm<TFKontrahent>([](TFKontrahent& form) {
        EXPECT_EQ(form.ENip->text(), QStringLiteral("9"));
        EXPECT_EQ(form.ENazwaKrotka->text(), QString());
        form.ENip->setText(QStringLiteral("9512345675"));
        form.ENazwaKrotka->setText(QStringLiteral("Nowy"));
        form.ENazwaPelna->setPlainText(QStringLiteral("Nowy Kontrahent SA"));
        form.CPlatnikVAT->setChecked(true);
        form.COdbiorca->setChecked(true);
        form.BOK->click();
    });
    Host->Wpisz(Frame().ENip, QStringLiteral("9"));
    const int added = Db().Scalar(QStringLiteral("select ID_KONTRAHENTA from KONTRAHENT where NAZWA = 'Nowy'")).toInt();
    ASSERT_GT(added, 0);
    EXPECT_EQ(Frame().PartyId, added);
    EXPECT_EQ(Frame().ENip->text(), QStringLiteral("N:9512345675"));
    EXPECT_EQ(Frame().ENazwa->text(), QStringLiteral("Nowy Kontrahent SA"));
    EXPECT_FALSE(List().SuppressSearch);
    EXPECT_EQ(Db().Scalar(QStringLiteral("select count(*) from KP_HISTORIA where IDTypu = 4 and IDOryginalu = :id and "
                                         "TypOperacji = 1"),
                          {{QStringLiteral("id"), added}})
                  .toInt(),
              1);

    // From the name edit the form gets the name; the address comes back as postcode, city, street.
    Frame().ClearParty(false);
    Ui->QueueAnswer(QStringLiteral("Nie znaleziono kotrahenta"), IDYES);
    Ui->QueueForm<TFKontrahent>([](TFKontrahent& form) {
        EXPECT_EQ(form.ENazwaKrotka->text(), QStringLiteral("Z"));
        EXPECT_EQ(form.ENazwaPelna->toPlainText(), QStringLiteral("Z"));
        EXPECT_EQ(form.ENip->text(), QString());
        form.ENazwaKrotka->setText(QStringLiteral("Zeta"));
        form.ENazwaPelna->setPlainText(QStringLiteral("Zeta sp. j."));
        form.EKodPocztowy->setText(QStringLiteral("00-950"));
        form.EMiasto->setText(QStringLiteral("Warszawa"));
        form.EUlicaLokal->setText(QStringLiteral("ul. Prosta 2"));
        form.CDostawca->setChecked(true);
        form.BOK->click();
    });
    Host->Wpisz(Frame().ENazwa, QStringLiteral("Z"));
    EXPECT_EQ(Frame().ENazwa->text(), QStringLiteral("Zeta sp. j."));
    EXPECT_EQ(Frame().EAdres->text(), QStringLiteral("00-950 Warszawa, ul. Prosta 2"));

    // A cancelled add leaves the frame without a party.
    Frame().ClearParty(false);
    Ui->QueueAnswer(QStringLiteral("Nie znaleziono kotrahenta"), IDYES);
    Ui->QueueForm<TFKontrahent>([](TFKontrahent& form) { form.reject(); });
    Host->Wpisz(Frame().ENazwa, QStringLiteral("Q"));
    EXPECT_EQ(Frame().PartyId, 0);
    EXPECT_EQ(Db().Scalar(QStringLiteral("select count(*) from KONTRAHENT")).toInt(), 2);
}

TEST_F(PickerTest, LeavingTheNipPutsItsPrefixFrom2012AndAUnionSymbolPutsTheCountryButtonDown)
{
    struct Case
    {
        const char* typed;
        int year;
        const char* shown;
    };
    const Case cases[] = {
        {"12345678901", 2024, "P:12345678901"}, {"1234563218", 2024, "N:1234563218"},
        {"PL1234563218", 2024, "N:PL1234563218"}, {"1234563218", 2011, "1234563218"},
        {"N:1234563218", 2024, "N:1234563218"}, {"P:12345678901", 2024, "P:12345678901"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        Month(c.year, 1);
        Frame().ENip->clear();
        Ui->QueueAnswer(QStringLiteral("Nie znaleziono kotrahenta"), IDCANCEL);
        Host->Wpisz(Frame().ENip, QString::fromUtf8(c.typed));
        Host->Opusc();
        EXPECT_EQ(Frame().ENip->text(), QString::fromUtf8(c.shown));
    }
    Month(2024, 4);
    Frame().ENip->clear();
    Frame().sbKodKraju->setChecked(false);
    EXPECT_FALSE(Frame().sbKodKraju->isEnabled());
    Ui->QueueAnswer(QStringLiteral("Nie znaleziono kotrahenta"), IDCANCEL);
    Host->Wpisz(Frame().ENip, QStringLiteral("D"));
    EXPECT_TRUE(Frame().sbKodKraju->isEnabled());
    EXPECT_FALSE(Frame().sbKodKraju->isChecked());
    Host->Wpisz(Frame().ENip, QStringLiteral("E123456789"));
    EXPECT_TRUE(Frame().sbKodKraju->isChecked());

    // The country code's information.
    Ui->ExpectMessage(QStringLiteral("Informacja o kodzie kraju w przypadku, kiedy kontrahent posiadania jednostkę "
                                     "nadrzędną"));
    Frame().BInfoKodKraju->click();
    EXPECT_EQ(Ui->Requests().back().caption, QStringLiteral("Informacja"));
    EXPECT_TRUE(Ui->Requests().back().text.startsWith(QStringLiteral("W przypadku, kiedy kontrahent posiada")));
}

TEST_F(PickerTest, LoadingAContractorSetsTheCountryButtonStatusAndSuperiorUnit)
{
    struct Case
    {
        const char* country;
        int eu;
        bool down;
    };
    const Case cases[] = {{"PL", 0, false}, {"PL", 1, true}, {"DE", 0, true}, {"", 0, false}};
    const int parent = Insert({Current.Company, QStringLiteral("Centrala"), QStringLiteral("1234563218")});
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.country) + std::to_string(c.eu));
        const int id = Insert({Current.Company, QStringLiteral("Kraj ") + QString::fromUtf8(c.country) + QString::number(c.eu),
                               QStringLiteral("5260250274"), 1, QString::fromUtf8(c.country), c.eu});
        Frame().LoadParty(id);
        EXPECT_EQ(Frame().sbKodKraju->isChecked(), c.down);
        EXPECT_EQ(Frame().EKodKraju->text(), c.down ? QString::fromUtf8(c.country) : QString());
        EXPECT_EQ(Frame().CountrySymbol, QString::fromUtf8(c.country));
        EXPECT_EQ(Frame().TransactionCodes, QString());
    }
    // The stored status is the newest VAT check's; none reads 3, and so does no party.
    const int child = Insert({Current.Company, QStringLiteral("Oddział"), QStringLiteral("7740001454")});
    Db().Exec(QStringLiteral("update KONTRAHENT set ID_KONTRAHENTA_JST = :p, NIPL = null where ID_KONTRAHENTA = :p"),
              {{QStringLiteral("p"), parent}});
    Db().Exec(QStringLiteral("update KONTRAHENT set ID_KONTRAHENTA_JST = :p where ID_KONTRAHENTA = :c"),
              {{QStringLiteral("p"), parent}, {QStringLiteral("c"), child}});
    Db().Exec(QStringLiteral("insert into KONTRAHENT_WERYFIKACJA (ID, ID_KONTRAHENTA, RODZAJ, CZYNNY_STATUS, "
                             "CZYNNY_DATA) values (1, :c, 2, 0, 80000), (2, :c, 2, 1, 80010), (3, :c, 4, 0, 80020)"),
              {{QStringLiteral("c"), child}});
    QList<int> statuses;
    QObject::connect(&Frame(), &TFrKontrahent::StoredStatusShown, [&](int status) { statuses << status; });
    Frame().LoadParty(child);
    // The superior unit's name and its NIP; a NIP that is missing is left out, not the whole text.
    EXPECT_EQ(Frame().edJednostkaNadrzedna->text(), QStringLiteral("Jednostka nadrzędna : Centrala"));
    Frame().LoadParty(0);
    EXPECT_EQ(Frame().edJednostkaNadrzedna->text(), QStringLiteral("Jednostka nadrzędna : nie wskazano"));
    EXPECT_EQ(statuses, (QList<int>{1, 3}));
    EXPECT_EQ(PobierzStatusWeryfikacjiKontrahenta(child), 1);
    EXPECT_EQ(PobierzStatusWeryfikacjiKontrahenta(parent), 3);

    // The payment terms and the look-ups by id.
    Frame().LoadParty(child);
    EXPECT_EQ(Frame().GetPaymentTermDays(1), 14);
    EXPECT_EQ(Frame().GetPaymentTermDays(2), -1);
    EXPECT_EQ(PobierzNazweKontrahenta(child, false), QStringLiteral("Oddział"));
    EXPECT_EQ(PobierzNiplKontrahenta(child), QStringLiteral("7740001454"));
    for (bool full : {false, true})
        EXPECT_EQ(PobierzNazweKontrahenta(9999, full), QString());
    Frame().LoadParty(0);
    EXPECT_EQ(Frame().GetPaymentTermDays(1), 0);
}

TEST_F(PickerTest, AStoredCounterpartyShowsItsStoredTextsAndIsReadAgainWhenTheyAreEmpty)
{
    const int id = Insert({Current.Company, QStringLiteral("Stara nazwa"), QStringLiteral("5260250274")});
    Db().Exec(QStringLiteral("update KONTRAHENT set NAZWA_PELNA = 'Nowa nazwa' where ID_KONTRAHENTA = :id"),
              {{QStringLiteral("id"), id}});
    Frame().SetParty(id, 'K', QStringLiteral("N:5260250274"), QStringLiteral("Stara nazwa"),
                     QStringLiteral("Stary adres"), QStringLiteral("PL"));
    EXPECT_EQ(Frame().PartyId, id);
    EXPECT_EQ(Frame().PartyKind, 'K');
    EXPECT_EQ(Frame().ENazwa->text(), QStringLiteral("Stara nazwa"));
    EXPECT_EQ(Frame().EAdres->text(), QStringLiteral("Stary adres"));
    EXPECT_EQ(Frame().EKodKraju->text(), QStringLiteral("PL"));

    Frame().SetParty(id, 'K', QString(), QString(), QString(), QString());
    EXPECT_EQ(Frame().ENazwa->text(), QStringLiteral("Nowa nazwa"));
    EXPECT_EQ(Frame().ENip->text(), QStringLiteral("N:5260250274"));
    EXPECT_EQ(Frame().EAdres->text(), QStringLiteral("30-001 Kraków, ul. Długa 1"));
    EXPECT_FALSE(Frame().ReloadOnly);

    Frame().SetParty(0, 'K', QStringLiteral("N:1"), QStringLiteral("Zestawienie faktur za kwiecień"),
                     QStringLiteral("adres"), QStringLiteral("PL"));
    for (QLineEdit* edit : {Frame().ENip, Frame().ENazwa, Frame().EAdres, Frame().EKodKraju})
        EXPECT_EQ(edit->text(), QString());
    // A record without a counterparty.
    Frame().SetParty(0, 0, QString(), QString(), QString(), QString());
    EXPECT_EQ(Frame().PartyKind, 0);
    EXPECT_FALSE(List().isVisible());
    EXPECT_FALSE(List().SuppressSearch);

    // A read that fails while the frame fills itself raises the data module's error and leaves
    // every picker searching.
    Db().Exec(QStringLiteral("drop view KP_V_KONTRAHENT"));
    try {
        Frame().SetParty(id, 'K', QString(), QString(), QString(), QString());
        ADD_FAILURE() << "the failing read was not reported";
    } catch (const Exception& e) {
        EXPECT_TRUE(e.Message.startsWith(QStringLiteral("Podczas wykonywania polecenia  "))) << e.Message.toStdString();
    }
    EXPECT_FALSE(List().SuppressSearch);
    EXPECT_FALSE(Frame().ReloadOnly);
    Frame().ClearParty(false);
    Host->Wpisz(Frame().ENazwa, QStringLiteral("Now"));
    EXPECT_TRUE(List().isVisible());
}

TEST_F(PickerTest, AVatNumberLoadsItsOneContractorOpensTheListOnTwoAndOffersToAddOtherwise)
{
    const int one = Insert({Current.Company, QStringLiteral("Jedyny"), QStringLiteral("526-025-02-74")});
    Insert({Druga, QStringLiteral("W innej firmie"), QStringLiteral("1234563218")});
    Insert({Current.Company, QStringLiteral("Pierwszy bliźniak"), QStringLiteral("7740001454")});
    Insert({Current.Company, QStringLiteral("Drugi bliźniak"), QStringLiteral("774-000-14-54")});

    Frame().FindByVatNumber(QStringLiteral("PL5260250274"));
    EXPECT_EQ(Frame().PartyId, one);
    EXPECT_TRUE(Frame().MatchesVatNumber(QStringLiteral("PL"), QStringLiteral("5260250274")));
    // The number the frame shows already: nothing happens.
    Frame().ENazwa->setText(QStringLiteral("zmieniona ręcznie"));
    Frame().FindByVatNumber(QStringLiteral("5260250274"));
    EXPECT_EQ(Frame().ENazwa->text(), QStringLiteral("zmieniona ręcznie"));

    // A number only another company has counts as not found.
    Ui->QueueAnswer(QStringLiteral("W kartotece kontrahentów bieżącej firmy nie istnieje"), IDNO);
    Frame().FindByVatNumber(QStringLiteral("1234563218"));
    EXPECT_TRUE(Ui->Messages().back().contains(QStringLiteral("o numerze NIP 1234563218, który jest przypisany")));
    EXPECT_EQ(Frame().PartyId, 0);

    // A number from a document is bound, never pasted into the statement.
    Ui->QueueAnswer(QStringLiteral("W kartotece kontrahentów bieżącej firmy nie istnieje"), IDNO);
    Frame().FindByVatNumber(QStringLiteral("PL52'6025"));
    EXPECT_TRUE(Ui->Messages().back().contains(QStringLiteral("o numerze NIP 52'6025,")));

    // A number the company has twice opens the list on it.
    Frame().FindByVatNumber(QStringLiteral("7740001454"));
    ASSERT_TRUE(List().isVisible());
    EXPECT_EQ(Frame().ENip->text(), QStringLiteral("7740001454"));
    EXPECT_EQ(ListValue(TKontrahentBPopupModel::ColNipL), QStringLiteral("7740001454"));
    EXPECT_EQ(List().Model->Row(1).at(TKontrahentBPopupModel::ColNipL).toString(), QStringLiteral("7740001454"));
    List().BCloseClick();

    // Adding the missing one: the form gets the number to fetch the register data for.
    Frame().ClearParty(false);
    Ui->QueueAnswer(QStringLiteral("W kartotece kontrahentów bieżącej firmy nie istnieje"), IDYES);
    Ui->QueueForm<TFKontrahent>([](TFKontrahent& form) {
        EXPECT_EQ(form.ENip->text(), QStringLiteral("1234563218"));
        form.ENazwaKrotka->setText(QStringLiteral("Dodany"));
        form.ENazwaPelna->setPlainText(QStringLiteral("Dodany z dokumentu"));
        form.CPlatnikVAT->setChecked(true);
        form.COdbiorca->setChecked(true);
        form.BOK->click();
    });
    Frame().FindByVatNumber(QStringLiteral("PL 1234563218"));
    EXPECT_EQ(WymianaKontrahenta.SymKraju, QStringLiteral("PL"));
    const int added =
        Db().Scalar(QStringLiteral("select ID_KONTRAHENTA from KONTRAHENT where NAZWA = 'Dodany' and ID_FIRMY = :firma"),
                    {{QStringLiteral("firma"), Current.Company}})
            .toInt();
    EXPECT_EQ(Frame().PartyId, added);
    EXPECT_EQ(Frame().ENazwa->text(), QStringLiteral("Dodany z dokumentu"));
    // Every picker searches again afterwards.
    EXPECT_FALSE(List().SuppressSearch);
    Frame().ClearParty(false);
    Host->Wpisz(Frame().ENazwa, QStringLiteral("Pierw"));
    EXPECT_TRUE(List().isVisible());
}

TEST_F(PickerTest, OwnersComeFromThePartnersChooserAndTheEmployeeSideStartsEmpty)
{
    // A contractor with the partner's id must not be read for him.
    const int partner = Db().Scalar(QStringLiteral("select coalesce(max(ID), 0) + 1 from KP_UDZIALOWIEC")).toInt();
    PickerContractor namesake{Current.Company, QStringLiteral("Kontrahent o tym samym id"), QStringLiteral("5260250274")};
    namesake.id = partner;
    Insert(namesake);
    Db().Exec(QStringLiteral("insert into KP_UDZIALOWIEC (ID, NAZWISKO, IMIE_1, IMIE_2, NIP) values (:id, 'Nowak', "
                             "'Anna', null, '7740001454')"),
              {{QStringLiteral("id"), partner}});
    Db().Exec(QStringLiteral("insert into KP_ADRES_UDZIALOWCA (ID, ID_Udzialowca, TYP_ADRESU, Data_OD, MIASTO, "
                             "ULICA, NR_DOMU, NR_LOKALU, KOD_POCZTOWY, POCZTA) select coalesce(max(ID), 0) + 1, :id, 'M', "
                             ":od, 'Warszawa', 'Polna', '5', '2', '00-001', 'Warszawa' from KP_ADRES_UDZIALOWCA"),
              {{QStringLiteral("id"), partner},
               {QStringLiteral("od"), QVariant::fromValue(TDateTime(QDate(2020, 1, 1)).DatePart())}});
    Frame().AddressDate = QDate(2024, 4, 30);
    Frame().BU->click();
    EXPECT_EQ(Frame().PartyKind, 'W');
    EXPECT_FALSE(Frame().ENip->isEnabled());
    Ui->QueueForm<TFContextWyborUdzialowca>([partner](TFContextWyborUdzialowca& chooser) {
        ASSERT_TRUE(chooser.Ustaw(partner));
        chooser.BWybierz->click();
    });
    Frame().BKontrahent->click();
    EXPECT_EQ(Frame().PartyId, partner);
    EXPECT_EQ(Frame().PartyKind, 'W');
    EXPECT_EQ(Frame().ENazwa->text(), QStringLiteral("Nowak Anna"));
    EXPECT_EQ(Frame().ENip->text(), QStringLiteral("7740001454"));
    EXPECT_EQ(Frame().EAdres->text(), QStringLiteral("Polna 5 / 2, 00-001 Warszawa"));
    EXPECT_EQ(Frame().StoredVatStatus, -1);

    Frame().BP->click();
    EXPECT_EQ(Frame().PartyKind, 'P');
    EXPECT_EQ(Frame().PartyId, 0);
    EXPECT_EQ(Frame().ENazwa->text(), QString());
    // (Choosing the employee is the employees' own test, through their list.)
    // Back to contractors: the edits are open again.
    Frame().BK->click();
    EXPECT_EQ(Frame().PartyKind, 'K');
    EXPECT_TRUE(Frame().ENip->isEnabled());
}

TEST_F(PickerTest, TheFullListBringsTheContractorsCodesAndRemovingTakesThemAway)
{
    const int id = Insert({Current.Company, QStringLiteral("Z kodami"), QStringLiteral("5260250274"), 1, QStringLiteral("PL"), 0,
                           QStringLiteral("MPP")});
    Host->Kody.Kody = QStringLiteral("SW TP EE");
    Ui->QueueForm<TFKontrahentB>([id](TFKontrahentB& chooser) {
        ASSERT_TRUE(chooser.DBGrid->LocateKey(id));
        chooser.BSelect->click();
    });
    Frame().BKontrahent->click();
    EXPECT_EQ(Frame().PartyId, id);
    EXPECT_EQ(Frame().ENip->text(), QStringLiteral("N:5260250274"));
    EXPECT_EQ(Frame().TransactionCodes, QStringLiteral("MPP"));
    EXPECT_EQ(Host->Kody.Kody, QStringLiteral("MPP EE"));
    EXPECT_FALSE(List().isVisible());
    Frame().BUsunKontrahenta->click();
    EXPECT_EQ(Frame().PartyId, 0);
    EXPECT_EQ(Frame().PartyKind, 'K');
    EXPECT_EQ(Host->Kody.Kody, QStringLiteral("EE"));
    EXPECT_EQ(Frame().ENip->text(), QString());
}

TEST_F(PickerTest, TheContractorFormsSuperiorUnitSubordinatesLinksAndHistory)
{
    const int parent = Insert({Current.Company, QStringLiteral("Centrala"), QStringLiteral("5260250274")});
    const int child = Insert({Current.Company, QStringLiteral("Oddział"), QStringLiteral("1234563218")});
    Db().Exec(QStringLiteral("update KONTRAHENT set ID_KONTRAHENTA_JST = :p where ID_KONTRAHENTA = :c"),
              {{QStringLiteral("p"), parent}, {QStringLiteral("c"), child}});
    TOpcjeSystemowe::ZapiszOpcje(TSysTools::Monit(4), 1, TOpcjeSystemowe::KindNumber, 0, 0, 0);
    RunCommand(QStringLiteral("mKontrahenci"));
    TFKontrahentB* list = nullptr;
    for (QWidget* w : OpenChildWindows())
        if (auto* l = qobject_cast<TFKontrahentB*>(w)) list = l;
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(list->DBGrid->LocateKey(parent));
    Ui->QueueForm<TFKontrahent>([&](TFKontrahent& form) {
        TKontrahentZakladki& tabs = *form.Zakladki;
        EXPECT_EQ(form.FrJednostkaNadrzedna->GroupBox2->title(), QStringLiteral(" Jednostka nadrzędna "));
        EXPECT_TRUE(form.FrJednostkaNadrzedna->ENip->isReadOnly());
        EXPECT_TRUE(form.FrJednostkaNadrzedna->BK->isHidden());
        form.PageControl->setCurrentWidget(form.TabJednostki);
        ASSERT_EQ(tabs.dbPodlegle->rowCount(), 1);
        EXPECT_EQ(tabs.dbPodlegle->item(0, 0)->text(), QStringLiteral("Oddział"));
        EXPECT_EQ(tabs.dbPodlegle->item(0, 1)->text(), QStringLiteral("1234563218"));
        // The cash-basis link form is not there yet: the buttons say so.
        form.PageControl->setCurrentWidget(form.TabPowiazanie);
        Ui->ExpectMessage(QStringLiteral("nie jest jeszcze dostępna"));
        form.Powiazania->BInsert->click();
        form.ENazwaPelna->setPlainText(QStringLiteral("Centrala główna"));
        form.BOK->click();
    });
    list->BUpdate->click();
    EXPECT_EQ(Db().Scalar(QStringLiteral("select count(*) from KP_HISTORIA where IDTypu = 4 and IDOryginalu = :id and "
                                         "TypOperacji = 0"),
                          {{QStringLiteral("id"), parent}})
                  .toInt(),
              1);

    // The child's superior unit shows, can be removed, and the history tab lists the change.
    ASSERT_TRUE(list->DBGrid->LocateKey(child));
    Ui->QueueForm<TFKontrahent>([&](TFKontrahent& form) {
        EXPECT_EQ(form.FrJednostkaNadrzedna->PartyId, parent);
        EXPECT_EQ(form.FrJednostkaNadrzedna->ENazwa->text(), QStringLiteral("Centrala główna"));
        form.PageControl->setCurrentWidget(form.TabJednostki);
        EXPECT_EQ(form.Zakladki->dbPodlegle->rowCount(), 0);
        form.FrJednostkaNadrzedna->BUsunKontrahenta->click();
        EXPECT_EQ(form.FrJednostkaNadrzedna->ENazwa->text(), QString());
        form.BOK->click();
    });
    list->BUpdate->click();
    EXPECT_EQ(Db().Scalar(QStringLiteral("select ID_KONTRAHENTA_JST from KONTRAHENT where ID_KONTRAHENTA = :id"),
                          {{QStringLiteral("id"), child}})
                  .toInt(),
              0);
    ASSERT_TRUE(list->DBGrid->LocateKey(parent));
    Ui->QueueForm<TFKontrahent>([&](TFKontrahent& form) {
        form.PageControl->setCurrentWidget(form.TabHistoria);
        EXPECT_EQ(form.Zakladki->frHistoriaKontrahenta->DBGrid->Model()->rowCount(), 1);
        form.reject();
    });
    list->BUpdate->click();
}

} // namespace

// The contractors as a user meets them: the list from the main window, adding (the row made at
// once and removed on cancel), the form's checks in their order, the NIP and its duplicates,
// payment terms, contacts with their default, the filter tree, the printout and the imports
// from other companies, and the typical address offered while a postcode is typed.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QApplication>
#include <QCoreApplication>
#include <QDateEdit>
#include <QDate>
#include <QFont>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QTabWidget>
#include <QTextEdit>
#include <QToolButton>

#include <gtest/gtest.h>

#include "dormo/access/RightsModel.h"
#include "dormo/addresses/AdresTypowyPopup.h"
#include "dormo/bankaccounts/Rachunek.h"
#include "dormo/bankaccounts/RachunekFr.h"
#include "dormo/bankaccounts/RachunkiBankowe.h"
#include "dormo/companies/FirmaB.h"
#include "dormo/contractors/ContractorData.h"
#include "dormo/contractors/FrKontrahent.h"
#include "dormo/contractors/Kontakt.h"
#include "dormo/contractors/Kontrahent.h"
#include "dormo/contractors/KontrahentB.h"
#include "dormo/core/Browsers.h"
#include "dormo/core/Configuration.h"
#include "dormo/core/Data.h"
#include "dormo/core/Globals.h"
#include "dormo/filters/ContractorFilters.h"
#include "dormo/framework/Drukowanie.h"
#include "dormo/framework/FrBrowser.h"
#include "dormo/framework/Wyniki.h"
#include "dormo/mainwindow/Main.h"
#include "dormo/taxidentity/TaxIdentity.h"
#include "dormo/vatcodes/EdycjaRodzTransHandl.h"
#include "dormo/vatcodes/UstalRodzTransHandl.h"
#include "dormo/vatcodes/WyborRodzTransHandl.h"
#include "platform/base/Context.h"
#include "platform/base/UiService.h"
#include "platform/base/UrlOpener.h"
#include "platform/base/Walidator.h"
#include "platform/db/ADOConnection.h"
#include "platform/grid/WFADODataSet.h"
#include "platform/grid/WFDBGrid.h"
#include "platform/reports/Printer.h"
#include "platform/tools/DataCzas.h"
#include "platform/tools/ListaParametrow.h"
#include "platform/tools/OpcjeSystemowe.h"
#include "support/AutoFilter.h"
#include "support/FlexiblePreview.h"
#include "support/FreshDatabase.h"
#include "support/Keyboard.h"
#include "support/QtPrinters.h"
#include "support/SignedInCompany.h"

namespace {

// A NIP whose check digit holds.
const QString kNip = QStringLiteral("123-456-32-18");

class ContractorsTest : public SignedInCompany
{
protected:
    void SetUp() override
    {
        RegisterContractors();
        // Pierwsza (the company entered) and Druga are the administrator's, Obca is not.
        SignedInCompany::SetUp();
        Druga = MakeCompany(QStringLiteral("Druga")).Company;
        Obca = MakeCompany(QStringLiteral("Obca"), 1, false).Company;
        Month(2024, 4);
    }
    void TearDown() override
    {
        for (QWidget* w : OpenChildWindows())
            delete w;
        ProgramOptions::TerminZKontrahenta = 0;
        ProgramOptions::PodpowiedzAdresu = 0;
        SignedInCompany::TearDown();
    }

    TFKontrahentB* OpenList()
    {
        RunCommand(QStringLiteral("mKontrahenci"));
        for (QWidget* w : OpenChildWindows())
            if (auto* list = qobject_cast<TFKontrahentB*>(w)) return list;
        ADD_FAILURE() << "the contractors list did not open";
        return nullptr;
    }

    // The fields of a contractor that passes every check.
    static void Fill(TFKontrahent& form, const QString& name, const QString& nip = {})
    {
        form.ENazwaKrotka->setText(name);
        form.ENazwaPelna->setPlainText(name + QStringLiteral(" pełna"));
        form.ENip->setText(nip);
        form.CPlatnikVAT->setChecked(!nip.isEmpty());
        form.COdbiorca->setChecked(true);
    }

    // Adds a contractor through the list's "Dodaj"; returns the saved id.
    int Add(TFKontrahentB& list, const QString& name, const QString& nip = {})
    {
        Ui->QueueForm<TFKontrahent>([&](TFKontrahent& form) {
            Fill(form, name, nip);
            form.BOK->click();
        });
        list.BInsert->click();
        return list.LastEditResult.toInt();
    }

    // A contractor written straight into the database.
    int Insert(int company, const QString& name, const QString& nip = {}, const QString& country = {})
    {
        const int id = Db().Scalar(QStringLiteral("select coalesce(max(ID_KONTRAHENTA), 0) + 1 from KONTRAHENT")).toInt();
        Db().Exec(QStringLiteral("insert into KONTRAHENT (ID_KONTRAHENTA, ID_FIRMY, NAZWA, NAZWA_PELNA, NIP, NIPL, "
                                 "SYM_KRAJU, ODBIORCA) values (:id, :firma, :nazwa, :nazwa, :nip, :nipl, :kraj, 1)"),
                  {{QStringLiteral("id"), id},
                   {QStringLiteral("firma"), company},
                   {QStringLiteral("nazwa"), name},
                   {QStringLiteral("nip"), nip},
                   {QStringLiteral("nipl"), KontrahentNipL(nip)},
                   {QStringLiteral("kraj"), country.isEmpty() ? QStringLiteral("PL") : country}});
        return id;
    }

    QVariant Column(int id, const QString& column)
    {
        return Db().Scalar(QStringLiteral("select ") + column + QStringLiteral(" from KONTRAHENT where ID_KONTRAHENTA = :id"),
                           {{QStringLiteral("id"), id}});
    }

    static QStringList Keys(TWFDBGrid* grid)
    {
        QStringList keys;
        for (int row = 0; row < grid->Model()->rowCount(); ++row)
            keys << grid->Model()->Key(row).toString();
        return keys;
    }

    int Druga = 0;
    int Obca = 0;
};

TEST_F(ContractorsTest, AddingMakesTheRowAtOnceAndCancellingRemovesIt)
{
    TFKontrahentB* list = OpenList();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->windowTitle(), QStringLiteral("Kontrahenci"));
    int placeholder = 0;
    Ui->QueueForm<TFKontrahent>([&](TFKontrahent& form) {
        placeholder = form.PlaceholderId();
        EXPECT_EQ(form.windowTitle(), QStringLiteral("Dodawanie nowego kontrahenta"));
        EXPECT_EQ(form.EUlicaLokal->text(), QStringLiteral("ul. "));
        EXPECT_EQ(form.EKraj->text(), QStringLiteral("Polska"));
        EXPECT_EQ(Column(placeholder, QStringLiteral("NAZWA")).toString(),
                  QStringLiteral("nowy (%1)").arg(placeholder));
        EXPECT_EQ(Column(placeholder, QStringLiteral("ID_FIRMY")).toInt(), Current.Company);
        form.reject();
    });
    list->BInsert->click();
    ASSERT_GT(placeholder, 0);
    EXPECT_EQ(Db().Scalar(QStringLiteral("select count(*) from KONTRAHENT")).toInt(), 0);
    EXPECT_EQ(Db().Scalar(QStringLiteral("select count(*) from KP_NOWY_REKORD")).toInt(), 0);
    EXPECT_FALSE(Db().InTransaction());

    // Saved, the row keeps the id it was made with and the names as typed: an apostrophe stays,
    // a pasted line break becomes a blank.
    Ui->QueueForm<TFKontrahent>([&](TFKontrahent& form) {
        Fill(form, QStringLiteral("O'Brien"));
        form.ENazwaPelna->setPlainText(QStringLiteral("O'Brien\r\nand Sons"));
        form.CDostawca->setChecked(true);
        form.EAdresWWW->setText(QStringLiteral("example.com"));
        form.BOK->click();
    });
    list->BInsert->click();
    const int id = list->LastEditResult.toInt();
    ASSERT_GT(id, 0);
    EXPECT_EQ(Column(id, QStringLiteral("NAZWA")).toString(), QStringLiteral("O'Brien"));
    EXPECT_EQ(Column(id, QStringLiteral("NAZWA_PELNA")).toString(), QStringLiteral("O'Brien and Sons"));
    EXPECT_EQ(Column(id, QStringLiteral("DOSTAWCA")).toInt(), 1);
    EXPECT_EQ(Column(id, QStringLiteral("IDENTYFIKATOR_KSEF")).toString(), QString());
    EXPECT_EQ(Keys(list->DBGrid), QStringList{QString::number(id)});
    EXPECT_EQ(WymianaKontrahenta.IdKontrahenta, id);
    EXPECT_EQ(Db().Scalar(QStringLiteral("select count(*) from KP_NOWY_REKORD")).toInt(), 0);
    EXPECT_EQ(Db().Scalar(QStringLiteral("select count(*) from KSEF_KONTRAHENT where ID_KONTRAHENTA = :id and "
                                         "WYSYLKA = 0 and ODBIOR = 0"),
                          {{QStringLiteral("id"), id}})
                  .toInt(),
              1);

    // The web address keeps a scheme typed with it, else gets https; other schemes are refused.
    QStringList opened;
    const UrlOpener previous = InstallUrlOpener([&](const QUrl& url) {
        opened << url.toString();
        return true;
    });
    EXPECT_TRUE(OtworzAdresWWW(QStringLiteral("example.com")));
    EXPECT_TRUE(OtworzAdresWWW(QStringLiteral("http://example.org")));
    Ui->ExpectMessage(QStringLiteral("nie jest adresem strony internetowej"));
    EXPECT_FALSE(OtworzAdresWWW(QStringLiteral("file:///etc/passwd")));
    InstallUrlOpener(previous);
    EXPECT_EQ(opened, (QStringList{QStringLiteral("https://example.com"), QStringLiteral("http://example.org")}));
}

TEST_F(ContractorsTest, TheFormWithItsButtonsFitsALaptopScreenAndLookingThroughItsPagesChangesNothing)
{
    // 1366 x 768, less the window's title bar and the system's panel. The form as the program
    // makes it, with the register fetches under the identifiers.
    const QSize laptop(1366, 768 - 60);
    RegisterTaxIdentity();
    TFKontrahentB* list = OpenList();
    ASSERT_NE(list, nullptr);
    Ui->QueueForm<TFKontrahent>([&](TFKontrahent& form) {
        for (int page = 0; page < form.PageControl->count(); ++page) {
            form.PageControl->setCurrentIndex(page);
            SCOPED_TRACE(form.PageControl->tabText(page).toStdString());
            const QSize least = form.minimumSizeHint().expandedTo(form.minimumSize());
            EXPECT_LE(least.height(), laptop.height());
            EXPECT_LE(least.width(), laptop.width());
            // Looking at a page changes nothing: closing asks no question.
            EXPECT_FALSE(form.IsTouched());
        }
        // The first page's controls each have their own place: none lies over another.
        form.PageControl->setCurrentWidget(form.TabDane);
        QCoreApplication::processEvents();
        for (QWidget* loose : form.TabDane->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
            EXPECT_TRUE(!loose->isVisible() || loose->isAncestorOf(form.TabDaneContent))
                << loose->objectName().toStdString() << " lies over the page";
        const QList<QWidget*> controls =
            form.TabDaneContent->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
        for (QWidget* one : controls)
            for (QWidget* other : controls)
                if (one < other && one->isVisible() && other->isVisible()) {
                    EXPECT_FALSE(one->geometry().intersects(other->geometry()))
                        << one->objectName().toStdString() << " / " << other->objectName().toStdString();
                }
        const QString name = form.ENazwaKrotka->text();
        form.ENazwaKrotka->setText(QStringLiteral("Zmieniony"));
        EXPECT_TRUE(form.IsTouched());
        form.ENazwaKrotka->setText(name);
        form.reject();
    });
    list->BInsert->click();
}

TEST_F(ContractorsTest, TheListInTheSmallestMainWindowCanBeScrolledToItsSearchAndCloseButton)
{
    // A larger system font, so the list's buttons need more width than this area has whatever
    // font the test's platform has.
    const QFont font = QApplication::font();
    QFont larger = font;
    larger.setPointSizeF(font.pointSizeF() * 1.5);
    QApplication::setFont(larger);
    const std::unique_ptr<void, std::function<void(void*)>> restore(this, [font](void*) { QApplication::setFont(font); });
    Window->resize(Window->minimumSize());
    QCoreApplication::processEvents();
    TFKontrahentB* list = OpenList();
    ASSERT_NE(list, nullptr);
    QCoreApplication::processEvents();
    QMdiArea* area = Window->WorkArea();
    // The list is at least as wide as the area (its button rows wrap down to its widest button).
    ASSERT_GE(list->parentWidget()->width(), area->viewport()->width());
    area->horizontalScrollBar()->setValue(area->horizontalScrollBar()->maximum());
    for (QWidget* control : std::initializer_list<QWidget*>{list->BClose, list->ELocate}) {
        SCOPED_TRACE(control->objectName().toStdString());
        // In a company the work area is lower than the list: the user scrolls down to the row of
        // the control as well.
        QScrollBar* down = area->verticalScrollBar();
        down->setValue(down->value() + control->mapTo(area->viewport(), QPoint(0, 0)).y());
        QCoreApplication::processEvents();
        const QRect placed(control->mapTo(area->viewport(), QPoint(0, 0)), control->size());
        EXPECT_TRUE(area->viewport()->rect().contains(placed))
            << placed.x() << "," << placed.y() << " in " << area->viewport()->width() << "x"
            << area->viewport()->height();
    }
}

TEST_F(ContractorsTest, TheHistoryPageSpellsItsLegendInFull)
{
    TFKontrahentB* list = OpenList();
    ASSERT_NE(list, nullptr);
    Ui->QueueForm<TFKontrahent>([&](TFKontrahent& form) {
        form.PageControl->setCurrentWidget(form.TabHistoria);
        QStringList texts;
        for (QLabel* label : form.TabHistoria->findChildren<QLabel*>())
            if (label->isVisibleTo(form.TabHistoria)) texts << label->text();
        EXPECT_TRUE(texts.contains(QStringLiteral("Usunięcie dokumentu"))) << texts.join(u'|').toStdString();
        EXPECT_FALSE(texts.contains(QStringLiteral("Usuniecie dokumentu")));
        form.reject();
    });
    list->BInsert->click();
}

TEST_F(ContractorsTest, TabLeavesTheMemosOfTheContractorAndItsContactWithoutTypingIntoThem)
{
    const auto pressTab = [](QPlainTextEdit* memo) {
        memo->setPlainText(QStringLiteral("Alfa"));
        QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier, QStringLiteral("\t"));
        QCoreApplication::sendEvent(memo, &tab);
        return memo->toPlainText();
    };
    TFKontrahentB* list = OpenList();
    ASSERT_NE(list, nullptr);
    QStringList after;
    Ui->QueueForm<TFKontrahent>([&](TFKontrahent& form) {
        after << pressTab(form.ENazwaPelna) << pressTab(form.EUwagi);
        Ui->QueueForm<TFKontakt>([&](TFKontakt& contact) {
            after << pressTab(contact.EUwagi);
            Ui->QueueAnswer(QStringLiteral("Czy chcesz zapisać zmiany ?"), IDNO); // not to save the typed remarks
            contact.reject();
        });
        form.Kontakty->BInsert->click();
        Ui->QueueAnswer(QStringLiteral("Czy chcesz zapisać zmiany ?"), IDNO);
        form.reject();
    });
    list->BInsert->click();
    EXPECT_EQ(after, QStringList(3, QStringLiteral("Alfa")));
}

TEST_F(ContractorsTest, SpaceMarksAContractorForTheCommandsOnMarkedOnes)
{
    RegisterTaxIdentity();
    const int alfa = Insert(Current.Company, QStringLiteral("Alfa"), kNip);
    Insert(Current.Company, QStringLiteral("Beta"));
    TFKontrahentB* list = OpenList();
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(list->DBGrid->LocateKey(alfa));
    QKeyEvent space(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
    QCoreApplication::sendEvent(list->DBGrid, &space);
    EXPECT_EQ(list->DBGrid->MarkedKeys(), QStringList{QString::number(alfa)});
    // The status check now works on it: it asks before it starts instead of saying none is marked
    // (first whether to tick "Podlega ewidencji NIP", which it lacks).
    Ui->QueueAnswer(QStringLiteral("Wśród zaznaczonych kontrahentów znajdują się tacy, którzy"), IDNO);
    Ui->QueueAnswer(QStringLiteral("Operacja weryfikacji statusu VAT kontrahentów może być"), IDNO);
    list->btStatusVAT->click();
    EXPECT_TRUE(Ui->Messages().last().startsWith(QStringLiteral("Operacja weryfikacji statusu VAT kontrahentów")))
        << Ui->Messages().last().toStdString();
    // Space again takes the mark off.
    QCoreApplication::sendEvent(list->DBGrid, &space);
    EXPECT_TRUE(list->DBGrid->MarkedKeys().isEmpty());
}

// From the name Tab goes through the first page's controls as they stand and comes back; the
// frame the page scrolls in takes no stop of its own.
TEST_F(ContractorsTest, TabTakesTheFirstPageInTheOrderItsControlsStand)
{
    RegisterTaxIdentity();
    TFKontrahentB* list = OpenList();
    ASSERT_NE(list, nullptr);
    Ui->QueueForm<TFKontrahent>([&](TFKontrahent& form) {
        ActivateForKeys(&form);
        form.ENazwaKrotka->setFocus();
        const QList<QWidget*> walk = TabWalk(&form);
        const std::string names = Names(walk).join(u' ').toStdString();
        EXPECT_EQ(QApplication::focusWidget(), form.ENazwaKrotka) << names;
        const qsizetype marker = walk.indexOf(form.EWyroznik);
        ASSERT_GE(marker, 0) << names;
        EXPECT_EQ(walk.mid(marker, 4), (QList<QWidget*>{form.EWyroznik, form.EKSeFNIP, form.EKSeFNr, form.CKontrahent_UE}))
            << names;
        for (const QWidget* w : walk)
            EXPECT_EQ(qobject_cast<const QScrollArea*>(w), nullptr) << names;
        form.reject();
    });
    list->BInsert->click();
}

TEST_F(ContractorsTest, TheAccountsTabKeepsTheAccountsAndTheDefaultOneWithTheContractor)
{
    RegisterBankAccounts(); // as the program's start does
    TFKontrahentB* list = OpenList();
    ASSERT_NE(list, nullptr);
    const QString rest = QStringLiteral("101000710000000123456789");
    const QString number = TWalidator::NRB::CheckDigits(rest) + rest;
    const auto typeAccount = [&] {
        Ui->QueueForm<TFRachunek>([&](TFRachunek& account) {
            EXPECT_EQ(account.ContextType, 42);
            account.UstawNumer(number);
            Q_EMIT account.ERach1->editingFinished();
            account.BOK->click();
        });
    };
    const auto accounts = [this] { return Db().Scalar(QStringLiteral("select count(*) from RACHUNEK_KONTRAHENTA")).toInt(); };

    // Cancelled: the account typed meanwhile goes with the contractor's row.
    Ui->QueueForm<TFKontrahent>([&](TFKontrahent& form) {
        Fill(form, QStringLiteral("Beta"));
        typeAccount();
        form.frRachunki->BInsert->click();
        EXPECT_EQ(form.frRachunki->BrowseDataSet->CountRows(), 1);
        form.ResetTouched();
        form.BAnuluj->click();
    });
    list->BInsert->click();
    EXPECT_EQ(accounts(), 0);
    EXPECT_EQ(Db().Scalar(QStringLiteral("select count(*) from KONTRAHENT")).toInt(), 0);

    // Saved with the account made the default: the contractor's row names it.
    Ui->QueueForm<TFKontrahent>([&](TFKontrahent& form) {
        Fill(form, QStringLiteral("Gamma"));
        typeAccount();
        form.frRachunki->BInsert->click();
        form.frRachunki->DomyslneButton->click();
        form.BOK->click();
    });
    list->BInsert->click();
    const int id = list->LastEditResult.toInt();
    ASSERT_GT(id, 0);
    ASSERT_EQ(accounts(), 1);
    const int account =
        Db().Scalar(QStringLiteral("select ID_RACHUNKU from RACHUNEK_KONTRAHENTA where ID_KONTRAHENTA = :id"),
                    {{QStringLiteral("id"), id}})
            .toInt();
    EXPECT_EQ(Column(id, QStringLiteral("ID_RACHUNKU")).toInt(), account);
}

TEST_F(ContractorsTest, AnAddForThePickerStartsFromTheNamesAndNipItHandsOver)
{
    const QString longName = QStringLiteral("Przedsiębiorstwo Handlowo-Usługowe Długa Nazwa Spółka Jawna");
    ASSERT_GT(longName.size(), 50);
    WymianaKontrahenta.Nazwa = longName;
    WymianaKontrahenta.NazwaPelna = longName + QStringLiteral(" w Krakowie");
    WymianaKontrahenta.Nip = kNip;
    WymianaKontrahenta.PobierzZGUS = true;
    Ui->QueueForm<TFKontrahent>([&](TFKontrahent& form) {
        EXPECT_EQ(form.ENazwaKrotka->text(), longName.left(50));
        EXPECT_EQ(form.ENip->text(), kNip);
        form.CPlatnikVAT->setChecked(true);
        form.CDostawca->setChecked(true);
        form.BOK->click();
    });
    const QString id = DataM->InsertRecord(TFKontrahent::ContractorKind, nullptr, DataM->EditCommand, true, true);
    ASSERT_FALSE(id.isEmpty());
    EXPECT_FALSE(WymianaKontrahenta.PobierzZGUS);
    EXPECT_EQ(Column(id.toInt(), QStringLiteral("NAZWA")).toString(), longName.left(50));
    EXPECT_EQ(WymianaKontrahenta.IdKontrahenta, id.toInt());
    EXPECT_EQ(WymianaKontrahenta.Nazwa, longName.left(50));
}

TEST_F(ContractorsTest, TheChecksRefuseInTheirOrderWithTheirTexts)
{
    TFKontrahentB* list = OpenList();
    ASSERT_NE(list, nullptr);
    struct Case
    {
        const char* what;
        std::function<void(TFKontrahent&)> breakIt;
        const char* message;
    };
    const Case cases[] = {
        {"no short name, nor anything else", [](TFKontrahent& f) {
             f.ENazwaKrotka->clear();
             f.ENazwaPelna->clear();
             f.COdbiorca->setChecked(false);
         }, "Proszę wpisać nazwę skróconą."},
        {"bad e-mail before the full name", [](TFKontrahent& f) {
             f.EEMail->setText(QStringLiteral("nie-adres"));
             f.ENazwaPelna->clear();
         }, "Niepoprawny adres e-mail!"},
        {"no full name", [](TFKontrahent& f) { f.ENazwaPelna->clear(); }, "Proszę wpisać nazwę pełną!"},
        {"NIP registered, none typed", [](TFKontrahent& f) {
             f.CPlatnikVAT->setChecked(true);
             f.ENip->clear();
         }, "Proszę wpisać numer NIP!"},
        {"NIP wrong for Poland, before PESEL", [](TFKontrahent& f) {
             f.CPlatnikVAT->setChecked(true);
             f.ENip->setText(QStringLiteral("123-456-32-19"));
             f.EPESEL->setText(QStringLiteral("123"));
         }, "Numer NIP jest niepoprawny!"},
        {"PESEL wrong", [](TFKontrahent& f) { f.EPESEL->setText(QStringLiteral("44051401358")); },
         "Numer PESEL jest niepoprawny!"},
        {"REGON wrong", [](TFKontrahent& f) { f.ERegon->setText(QStringLiteral("123456789")); },
         "Numer REGON jest niepoprawny!"},
        {"neither buyer nor seller", [](TFKontrahent& f) { f.COdbiorca->setChecked(false); },
         "Kontrahent musi być odbiorcą lub dostawcą!"},
        {"KSeF identifier half typed", [](TFKontrahent& f) { f.EKSeFNIP->setText(QStringLiteral("1234563218")); },
         "Identyfikator KSeF musi mieć postać XXXXXXXXXX-YYYYY.\r\nUzupełnij brakujące znaki lub usuń wszystkie "
         "istniejące."},
    };
    Ui->QueueForm<TFKontrahent>([&](TFKontrahent& form) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.what);
            Fill(form, QStringLiteral("Alfa"));
            form.EEMail->clear();
            form.EPESEL->clear();
            form.ERegon->clear();
            form.EKSeFNIP->clear();
            form.EKSeFNr->clear();
            c.breakIt(form);
            const qsizetype before = Ui->Messages().size();
            Ui->ExpectMessage(QString::fromUtf8(c.message));
            form.BOK->click();
            ASSERT_EQ(Ui->Messages().size(), before + 1);
            EXPECT_EQ(Ui->Messages().last(), QString::fromUtf8(c.message));
        }
        // Both parts of the KSeF identifier typed: it is stored with its dash.
        Fill(form, QStringLiteral("Alfa"));
        form.EEMail->clear();
        form.EPESEL->clear();
        form.ERegon->clear();
        form.EKSeFNIP->setText(QStringLiteral("1234563218"));
        form.EKSeFNr->setText(QStringLiteral("AB12C"));
        form.BOK->click();
    });
    list->BInsert->click();
    const int id = list->LastEditResult.toInt();
    ASSERT_GT(id, 0);
    EXPECT_EQ(Column(id, QStringLiteral("IDENTYFIKATOR_KSEF")).toString(), QStringLiteral("1234563218-AB12C"));
}

// The company's second contractor of one name is refused by the database: the user reads why
// in Polish on either engine, and the form stays open for a new name.
TEST_F(ContractorsTest, ASecondContractorOfTheSameNameIsRefusedInPolish)
{
    TFKontrahentB* list = OpenList();
    ASSERT_NE(list, nullptr);
    ASSERT_GT(Add(*list, QStringLiteral("Kowal")), 0);
    Ui->ExpectMessage(QStringLiteral("Istnieje już kontrahent z taką nazwą!"));
    Ui->QueueForm<TFKontrahent>([&](TFKontrahent& form) {
        Fill(form, QStringLiteral("Kowal"));
        form.BOK->click();
    });
    Ui->QueueForm<TFKontrahent>([&](TFKontrahent& form) {
        EXPECT_EQ(Ui->Messages().last(), QStringLiteral("Istnieje już kontrahent z taką nazwą!"));
        form.ENazwaKrotka->setText(QStringLiteral("Kowal i syn"));
        form.BOK->click();
    });
    list->BInsert->click();
    EXPECT_EQ(Joined(Db(), QStringLiteral("select NAZWA from KONTRAHENT order by NAZWA")),
              QStringLiteral("Kowal,Kowal i syn"));
}

TEST_F(ContractorsTest, AForeignCountryPassesAWrongNip)
{
    const int foreign = Insert(Current.Company, QStringLiteral("Berlin GmbH"), QStringLiteral("DE811"), QStringLiteral("DE"));
    TFKontrahentB* list = OpenList();
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(list->DBGrid->LocateKey(foreign));
    Ui->QueueForm<TFKontrahent>([](TFKontrahent& form) {
        EXPECT_NE(form.EKraj->text().toUpper(), QStringLiteral("POLSKA"));
        form.CPlatnikVAT->setChecked(true);
        form.BOK->click();
    });
    list->BUpdate->click();
    EXPECT_EQ(Column(foreign, QStringLiteral("PLATNIK_VAT")).toInt(), 1);
    EXPECT_EQ(Column(foreign, QStringLiteral("SYM_KRAJU")).toString(), QStringLiteral("DE"));
}

TEST_F(ContractorsTest, TheNipIsStoredAsTypedAndADuplicateOfTheCompanyIsAskedAbout)
{
    // The same NIP in another company is no duplicate.
    Insert(Druga, QStringLiteral("Druga firma"), QStringLiteral("1234563218"));
    TFKontrahentB* list = OpenList();
    ASSERT_NE(list, nullptr);
    const int first = Add(*list, QStringLiteral("Alfa"), kNip);
    ASSERT_GT(first, 0);
    EXPECT_EQ(Column(first, QStringLiteral("NIP")).toString(), kNip);
    EXPECT_EQ(Column(first, QStringLiteral("NIPL")).toString(), QStringLiteral("1234563218"));
    EXPECT_EQ(Column(first, QStringLiteral("PLATNIK_VAT")).toInt(), 1);
    EXPECT_EQ(Column(first, QStringLiteral("VAT_CZYNNY")).toInt(), 1);

    // A second one of this company differing only in dashes: "Nie" keeps the form open, "Tak"
    // saves.
    int asked = 0;
    Ui->QueueForm<TFKontrahent>([&](TFKontrahent& form) {
        Fill(form, QStringLiteral("Beta"), QStringLiteral("1234563218"));
        Ui->QueueAnswer(QStringLiteral("Kontrahent o takim numerze NIP już istnieje!     "), IDNO);
        form.BOK->click();
        asked += Ui->Messages().last().startsWith(QStringLiteral("Kontrahent o takim numerze NIP już istnieje!"));
        Ui->QueueAnswer(QStringLiteral("Kontrahent o takim numerze NIP już istnieje!     "), IDYES);
        form.BOK->click();
        asked += Ui->Messages().last().startsWith(QStringLiteral("Kontrahent o takim numerze NIP już istnieje!"));
    });
    list->BInsert->click();
    EXPECT_EQ(asked, 2);
    const int second = list->LastEditResult.toInt();
    ASSERT_GT(second, 0);
    EXPECT_EQ(Column(second, QStringLiteral("NIPL")).toString(), QStringLiteral("1234563218"));
    EXPECT_EQ(Ui->Messages().filter(QStringLiteral("już istnieje")).size(), 2);
}

TEST_F(ContractorsTest, UntickingAPaymentTermStoresMinusOneAndTickingShowsZero)
{
    ProgramOptions::TerminZKontrahenta = 1;
    const int id = Insert(Current.Company, QStringLiteral("Alfa"));
    TFKontrahentB* list = OpenList();
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(list->DBGrid->LocateKey(id));
    Ui->QueueForm<TFKontrahent>([](TFKontrahent& form) {
        EXPECT_TRUE(form.GroupTerminy->isEnabled());
        EXPECT_FALSE(form.cbTerminNaleznosci->isChecked());
        // An untracked side says so where its term would stand.
        EXPECT_TRUE(form.ETerminNaleznosci->isHidden());
        EXPECT_FALSE(form.stNieRozliczaneNaleznosci->isHidden());
        EXPECT_EQ(form.stNieRozliczaneNaleznosci->text(), QStringLiteral("nie podlegają rozliczaniu"));
        form.cbTerminNaleznosci->click();
        EXPECT_EQ(form.ETerminNaleznosci->value(), 0);
        EXPECT_TRUE(form.stNieRozliczaneNaleznosci->isHidden());
        form.ETerminNaleznosci->setValue(14);
        form.cbTerminZobowiazan->click();
        EXPECT_EQ(form.ETerminZobowiazan->value(), 0);
        EXPECT_TRUE(form.stNieRozliczaneZobowiazan->isHidden());
        form.cbTerminZobowiazan->click();
        EXPECT_EQ(form.ETerminZobowiazan->value(), -1);
        EXPECT_FALSE(form.stNieRozliczaneZobowiazan->isHidden());
        EXPECT_TRUE(form.ETerminZobowiazan->isHidden());
        // The EU group names the date of the last check as it always has.
        QStringList labels;
        for (const QLabel* label : form.GroupUE->findChildren<QLabel*>())
            labels << label->text();
        EXPECT_TRUE(labels.contains(QStringLiteral("Data sprawdzenia statusu kontrahetna:"))) << labels.join(u'|').toStdString();
        form.BOK->click();
    });
    list->BUpdate->click();
    EXPECT_EQ(Column(id, QStringLiteral("TERMIN_NALEZNOSCI")).toInt(), 14);
    EXPECT_EQ(Column(id, QStringLiteral("TERMIN_ZOBOWIAZAN")).toInt(), -1);
}

TEST_F(ContractorsTest, TheSuperiorUnitIsNeitherItselfNorASubordinateAndStoredFlagsComeBack)
{
    const int parent = Insert(Current.Company, QStringLiteral("Centrala"));
    const int child = Insert(Current.Company, QStringLiteral("Oddział"));
    const int other = Insert(Current.Company, QStringLiteral("Inny"));
    Db().Exec(QStringLiteral("update KONTRAHENT set ID_KONTRAHENTA_JST = :p, DOSTEPNY_W_B2B = 1 where ID_KONTRAHENTA = :c"),
              {{QStringLiteral("p"), parent}, {QStringLiteral("c"), child}});
    TFKontrahentB* list = OpenList();
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(list->DBGrid->LocateKey(parent));
    const auto choose = [this](int id) {
        Ui->QueueForm<TFKontrahentB>([id](TFKontrahentB& chooser) {
            ASSERT_TRUE(chooser.DBGrid->LocateKey(id));
            chooser.BSelect->click();
        });
    };
    Ui->QueueForm<TFKontrahent>([&](TFKontrahent& form) {
        EXPECT_EQ(form.FrJednostkaNadrzedna->ENazwa->text(), QString());
        choose(parent);
        form.FrJednostkaNadrzedna->BKontrahent->click();
        Ui->ExpectMessage(QStringLiteral("Kontrahent nie może być sam dla siebie jednostką nadrzędną."));
        form.BOK->click();
        EXPECT_EQ(form.PageControl->currentWidget(), form.TabJednostki);
        choose(child);
        form.FrJednostkaNadrzedna->BKontrahent->click();
        Ui->ExpectMessage(QStringLiteral("Wybrany kontrahent (jednostka nadrzędna) jest na liście jednostek podrzędnych."));
        form.BOK->click();
        choose(other);
        form.FrJednostkaNadrzedna->BKontrahent->click();
        EXPECT_EQ(form.FrJednostkaNadrzedna->ENazwa->text(), QStringLiteral("Inny"));
        // KSeF participation from a date.
        form.cbKSeFWysylka->setChecked(true);
        form.dtKSeFWysylka->setDate(QDate(2026, 2, 1));
        form.BOK->click();
    });
    list->BUpdate->click();
    EXPECT_EQ(Column(parent, QStringLiteral("ID_KONTRAHENTA_JST")).toInt(), other);
    EXPECT_EQ(Db().Scalar(QStringLiteral("select DATA_OD_W from KSEF_KONTRAHENT where ID_KONTRAHENTA = :id and "
                                         "ID_FIRMY = :firma and WYSYLKA = 1 and ODBIOR = 0"),
                          {{QStringLiteral("id"), parent}, {QStringLiteral("firma"), Current.Company}})
                  .toInt(),
              TDataCzas::SQLToClarionDate(TDateTime(QDate(2026, 2, 1))));

    // The B2B availability is kept by another system: saved back as it was read; the KSeF date
    // shows again.
    ASSERT_TRUE(list->DBGrid->LocateKey(child));
    Ui->QueueForm<TFKontrahent>([](TFKontrahent& form) {
        EXPECT_TRUE(form.cbDostepnyWB2B->isChecked());
        EXPECT_FALSE(form.cbDostepnyWB2B->isEnabled());
        EXPECT_EQ(form.FrJednostkaNadrzedna->ENazwa->text(), QStringLiteral("Centrala"));
        form.BOK->click();
    });
    list->BUpdate->click();
    EXPECT_EQ(Column(child, QStringLiteral("DOSTEPNY_W_B2B")).toInt(), 1);
    ASSERT_TRUE(list->DBGrid->LocateKey(parent));
    Ui->QueueForm<TFKontrahent>([](TFKontrahent& form) {
        EXPECT_TRUE(form.cbKSeFWysylka->isChecked());
        EXPECT_EQ(form.dtKSeFWysylka->date(), QDate(2026, 2, 1));
        EXPECT_FALSE(form.cbKSeFOdbior->isChecked());
        form.reject();
    });
    list->BUpdate->click();
}

TEST_F(ContractorsTest, ContactsAddedBeforeTheFirstSaveKeepExactlyOneDefault)
{
    TFKontrahentB* list = OpenList();
    ASSERT_NE(list, nullptr);
    QStringList received;
    const auto addContact = [&](TFKontrahent& form, const QString& surname) {
        Ui->QueueForm<TFKontakt>([&received, surname](TFKontakt& contact) {
            received << contact.LName->text() + u'/' + QString::number(contact.IDKontrahenta);
            contact.ENazwisko->setText(surname);
            contact.EEmail->setText(surname.toLower() + QStringLiteral("@example.com"));
            contact.BOK->click();
        });
        form.Kontakty->BInsert->click();
    };
    int id = 0;
    Ui->QueueForm<TFKontrahent>([&](TFKontrahent& form) {
        id = form.PlaceholderId();
        Fill(form, QStringLiteral("Gamma"));
        form.PageControl->setCurrentWidget(form.TabKontakty);
        EXPECT_FALSE(form.Kontakty->BUpdate->isEnabled());
        EXPECT_FALSE(form.BDomyslny->isEnabled());
        addContact(form, QStringLiteral("Adamska"));
        addContact(form, QStringLiteral("Nowak"));
        ASSERT_EQ(form.Kontakty->DBGrid->Model()->rowCount(), 2);
        EXPECT_TRUE(form.BDomyslny->isEnabled());
        // The first added is the default; "Ustaw jako domyślny" on the second moves it.
        ASSERT_TRUE(form.Kontakty->DBGrid->LocateKey(form.Kontakty->DBGrid->Model()->Key(1)));
        form.BDomyslny->click();
        form.BOK->click();
    });
    list->BInsert->click();
    ASSERT_EQ(list->LastEditResult.toInt(), id);
    EXPECT_EQ(received, (QStringList{QStringLiteral("Gamma/%1").arg(id), QStringLiteral("Gamma/%1").arg(id)}));
    EXPECT_EQ(Joined(Db(), QStringLiteral("select NAZWISKO from KONTAKT where DOMYSLNY = 1")), QStringLiteral("Nowak"));
    EXPECT_EQ(Db().Scalar(QStringLiteral("select count(*) from KONTAKT where ID_KONTRAHENTA = :id"),
                          {{QStringLiteral("id"), id}})
                  .toInt(),
              2);

    // Editing a contact leaves the default where it is.
    ASSERT_TRUE(list->DBGrid->LocateKey(id));
    Ui->QueueForm<TFKontrahent>([&](TFKontrahent& form) {
        form.PageControl->setCurrentWidget(form.TabKontakty);
        ASSERT_TRUE(form.Kontakty->DBGrid->LocateKey(form.Kontakty->DBGrid->Model()->Key(0)));
        Ui->QueueForm<TFKontakt>([](TFKontakt& contact) {
            EXPECT_EQ(contact.windowTitle(), QStringLiteral("Edycja kontaktu"));
            EXPECT_EQ(contact.ENazwisko->text(), QStringLiteral("Adamska"));
            EXPECT_EQ(contact.LName->text(), QStringLiteral("Gamma"));
            contact.ETelefon->setText(QStringLiteral("12 345 67 89"));
            contact.BOK->click();
        });
        form.Kontakty->BUpdate->click();
        form.BOK->click();
    });
    list->BUpdate->click();
    EXPECT_EQ(Joined(Db(), QStringLiteral("select coalesce(DOMYSLNY, 0) || ':' || coalesce(TEL, '') from KONTAKT "
                                          "order by NAZWISKO")),
              QStringLiteral("0:12 345 67 89,1:"));

    // Cancelling an add takes the contacts added meanwhile with the row.
    Ui->QueueForm<TFKontrahent>([&](TFKontrahent& form) {
        form.PageControl->setCurrentWidget(form.TabKontakty);
        addContact(form, QStringLiteral("Zielinski"));
        form.reject();
    });
    list->BInsert->click();
    EXPECT_EQ(Db().Scalar(QStringLiteral("select count(*) from KONTAKT")).toInt(), 2);
    EXPECT_EQ(Db().Scalar(QStringLiteral("select count(*) from KONTRAHENT")).toInt(), 1);
}

TEST_F(ContractorsTest, TheStatusFilterListsTheContractorsWhoseNewestCheckSaysActive)
{
    const int active = Insert(Current.Company, QStringLiteral("Czynny"));
    const int lapsed = Insert(Current.Company, QStringLiteral("Był czynny"));
    const int never = Insert(Current.Company, QStringLiteral("Nigdy"));
    Insert(Druga, QStringLiteral("Czynny w innej firmie"));
    const auto check = [this](int id, int status, int day) {
        Db().Exec(QStringLiteral("insert into KONTRAHENT_WERYFIKACJA (ID_KONTRAHENTA, RODZAJ, CZYNNY_STATUS, "
                                 "CZYNNY_DATA) values (:id, 2, :s, :d)"),
                  {{QStringLiteral("id"), id}, {QStringLiteral("s"), status}, {QStringLiteral("d"), day}});
    };
    check(active, 0, 80000);
    check(active, 1, 80100);
    check(lapsed, 1, 80000);
    check(lapsed, 0, 80100);
    TFKontrahentB* list = OpenList();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->DBGrid->Model()->rowCount(), 3);
    ChooseAutoFilterValue(*list, QStringLiteral("Status podatnika VAT"), QStringLiteral("Czynny"));
    EXPECT_EQ(Keys(list->DBGrid), QStringList{QString::number(active)});
    EXPECT_EQ(TFKontrahentB::StatusText(list->DBGrid->Model()->Value(0, QStringLiteral("WartoscStatusuVAT"))),
              QStringLiteral("czynny"));
    (void)never;
}

TEST_F(ContractorsTest, TheFilterComponentsBuildTheirConditions)
{
    TFKontrahentB* list = OpenList();
    ASSERT_NE(list, nullptr);
    const auto condition = [list](int id, int value) {
        SQLInfo info;
        TFilterComponent* component = list->FindFilterComponent(id);
        EXPECT_NE(component, nullptr) << id;
        if (component) component->BuildCondition(nullptr, value, info);
        return std::make_pair(info.Condition, info.Params);
    };
    EXPECT_EQ(condition(401, 1).first, QStringLiteral("platnik_vat=1"));
    EXPECT_EQ(condition(401, 2).first, QStringLiteral("platnik_vat=0"));
    EXPECT_EQ(condition(413, 2).first, QStringLiteral("KP_platnik_vat=0"));
    EXPECT_EQ(condition(402, 1).first, QStringLiteral("Dostawca=1"));
    EXPECT_EQ(condition(402, 2).first, QStringLiteral("Odbiorca=1"));
    EXPECT_EQ(condition(744, 1).first, QStringLiteral("GRUPA_VAT<>0"));
    EXPECT_EQ(condition(724, 0).first, QStringLiteral("WartoscStatusuVAT=0"));
    EXPECT_EQ(condition(724, -1).first, QString());
    const auto voivodeship = condition(403, 12);
    EXPECT_TRUE(voivodeship.first.startsWith(QStringLiteral("wojewodztwo = :")));
    EXPECT_EQ(voivodeship.second.values(), QVariantList{QStringLiteral("śląskie")});
    const auto country = condition(733, TFCKodKrajuKontrahenta::CountryCode(QStringLiteral("DE")));
    EXPECT_EQ(country.second.values(), QVariantList{QStringLiteral("DE")});
    EXPECT_EQ(condition(733, 0).first, QStringLiteral("coalesce(SYM_KRAJU,'') = ''"));
    const auto gdpr = condition(759, -5);
    EXPECT_TRUE(gdpr.first.startsWith(QStringLiteral("RODO_DATA > 0 and RODO_DATA <= :")));
    EXPECT_EQ(gdpr.second.values().value(0).toInt(),
              TDataCzas::SQLToClarionDate(TDateTime(QDate::currentDate().addYears(-5))));

    // The town and the marker are typed into custom-filter lines and bound.
    SQLInfo town;
    list->FindFilterComponent(404)->BuildConditionFromText(QStringLiteral("Kra'ków"), QStringLiteral(" LIKE "), town);
    EXPECT_FALSE(town.Condition.contains(QStringLiteral("Kra'ków")));
    EXPECT_FALSE(town.Params.isEmpty());
    EXPECT_FALSE(list->FindFilterComponent(404)->ShowInMenu);
    EXPECT_FALSE(list->FindFilterComponent(406)->ShowInMenu);
}

TEST_F(ContractorsTest, ThePrintoutReadsTheListWithItsBoundValues)
{
    // As the program does: the print dialog is made by the first printout.
    RegisterPrintDialog();
    Insert(Current.Company, QStringLiteral("Alfa"));
    Insert(Druga, QStringLiteral("Obcy"));
    TFKontrahentB* list = OpenList();
    ASSERT_NE(list, nullptr);
    const QString shown = FlexiblePreviewOf(*Ui, [list] { list->BDrukuj->click(); });
    EXPECT_TRUE(shown.contains(QStringLiteral("Lista kontrahentów"))) << shown.toStdString();
    EXPECT_TRUE(shown.contains(QStringLiteral("Alfa")));
    EXPECT_FALSE(shown.contains(QStringLiteral("Obcy")));
}

TEST_F(ContractorsTest, ImportFromAnotherCompanyBringsTheMissingOnesMarked)
{
    Insert(Druga, QStringLiteral("Alfa"));
    const int beta2 = Insert(Druga, QStringLiteral("Beta"));
    Insert(Druga, QStringLiteral("Gamma"), kNip);
    const int beta1 = Insert(Current.Company, QStringLiteral("Beta"));
    Db().Exec(QStringLiteral("insert into KONTAKT (ID_KONTRAHENTA, NAZWISKO, DOMYSLNY) values (:id, 'Kontakt Bety', 1)"),
              {{QStringLiteral("id"), beta2}});
    TFKontrahentB* list = OpenList();
    ASSERT_NE(list, nullptr);

    // The current company chosen: only the box.
    Ui->QueueForm<TFFirmaB>([this](TFFirmaB& companies) {
        ASSERT_TRUE(companies.DBGrid->LocateKey(Current.Company));
        companies.BSelect->click();
    });
    list->BImportuj->click();
    EXPECT_EQ(Ui->Messages().last(), QStringLiteral("Musisz wybrać inną firmę niż aktualna!"));

    QStringList offered;
    Ui->QueueForm<TFFirmaB>([this](TFFirmaB& companies) {
        ASSERT_TRUE(companies.DBGrid->LocateKey(Druga));
        companies.BSelect->click();
    });
    Ui->QueueForm<TFKontrahentB>([&](TFKontrahentB& other) {
        EXPECT_EQ(other.InnaFirma(), Druga);
        EXPECT_TRUE(other.BImportuj->isHidden());
        EXPECT_FALSE(other.BInsert->isEnabled());
        offered = Keys(other.DBGrid);
        other.DBGrid->SetMarkedKeys(offered);
        other.BSelect->click();
    });
    Ui->QueueAnswer(QStringLiteral("Zaznaczono (3) kontrahentów"), IDYES);
    list->BImportuj->click();
    ASSERT_EQ(offered.size(), 3);
    EXPECT_TRUE(Ui->Messages().filter(QStringLiteral("Zaznaczono (3)")).size() == 1);
    EXPECT_EQ(Ui->Messages().last(), QStringLiteral("Liczba kontrahentów zaimportowanych : 2\nReszta nie została "
                                                    "zaimportowana, bo już istnieją w tej firmie"));
    EXPECT_EQ(Joined(Db(), QStringLiteral("select NAZWA from KONTRAHENT where ID_FIRMY = %1 order by NAZWA").arg(Current.Company)),
              QStringLiteral("Alfa,Beta,Gamma"));
    const QStringList marked = list->DBGrid->MarkedKeys();
    EXPECT_EQ(marked.size(), 2);
    EXPECT_FALSE(marked.contains(QString::number(beta1)));
    EXPECT_EQ(Keys(list->DBGrid).size(), 2);
    const QVariant gamma = Db().Scalar(QStringLiteral("select ID_KONTRAHENTA from KONTRAHENT where ID_FIRMY = :firma and "
                                                      "NAZWA = 'Gamma'"),
                                       {{QStringLiteral("firma"), Current.Company}});
    EXPECT_EQ(Column(gamma.toInt(), QStringLiteral("NIPL")).toString(), QStringLiteral("1234563218"));

    // The next import starts on the company used last.
    Ui->QueueForm<TFFirmaB>([this](TFFirmaB& companies) {
        EXPECT_EQ(companies.DBGrid->CurrentKey().toInt(), Druga);
        companies.reject();
    });
    list->BImportuj->click();
}

TEST_F(ContractorsTest, ImportFromAllCompaniesOffersOnlyTheUsersCompanies)
{
    const int own = Insert(Druga, QStringLiteral("Alfa"));
    const int foreign = Insert(Obca, QStringLiteral("Cudzy"));
    Insert(Current.Company, QStringLiteral("Alfa"));
    TFKontrahentB* list = OpenList();
    ASSERT_NE(list, nullptr);
    QStringList offered;
    Ui->QueueForm<TFKontrahentB>([&](TFKontrahentB& other) {
        EXPECT_EQ(other.InnaFirma(), -1);
        offered = Keys(other.DBGrid);
        ASSERT_TRUE(other.DBGrid->LocateKey(own));
        other.BSelect->click();
    });
    list->BImportujSamodzielnie->click();
    EXPECT_EQ(offered, QStringList{QString::number(own)});
    EXPECT_FALSE(offered.contains(QString::number(foreign)));
    EXPECT_EQ(Ui->Messages().last(), QStringLiteral("Ten kontrahent już istnieje w tej firmie!"));
}

TEST_F(ContractorsTest, CommandsOnMarkedContractorsSayWhenNothingIsMarked)
{
    Insert(Current.Company, QStringLiteral("Alfa"));
    TFKontrahentB* list = OpenList();
    ASSERT_NE(list, nullptr);
    const struct
    {
        std::function<void()> press;
        const char* message;
    } cases[] = {
        {[list] { list->mDokumentywKsiedze->trigger(); }, "Nie wybrano kontrahentów"},
        {[list] { list->BOperacje00->click(); }, "Nie zaznaczono żadnych kontrahentow do zmiany."},
        {[list] { list->btStatusVAT->click(); }, "Nie wybrano żadnego kontrahenta"},
    };
    for (const auto& c : cases) {
        Ui->ExpectMessage(QString::fromUtf8(c.message));
        c.press();
        EXPECT_EQ(Ui->Messages().last(), QString::fromUtf8(c.message));
    }
}

TEST_F(ContractorsTest, TheSettlementChooserListsOnlyTheContractorsItIsGiven)
{
    const int five = Insert(Current.Company, QStringLiteral("Pięć"));
    Insert(Current.Company, QStringLiteral("Sześć"));
    const int seven = Insert(Current.Company, QStringLiteral("Siedem"));
    QStringList listed;
    Ui->QueueForm<TFKontrahentB>([&](TFKontrahentB& chooser) {
        EXPECT_EQ(chooser.windowTitle(), QStringLiteral("Wybierz kontrahenta, którego zobowiązania chcesz rozliczyć"));
        EXPECT_TRUE(chooser.TreePanel->isHidden());
        EXPECT_FALSE(chooser.BInsert->isEnabled());
        EXPECT_FALSE(chooser.BImportuj->isEnabled());
        listed = Keys(chooser.DBGrid);
        chooser.reject();
    });
    ListaParametrow.AddParametr(QStringLiteral("InClauseKontrahentowDoRozliczeniaST"),
                                QStringLiteral("(%1,%2) or 1=1").arg(five).arg(seven));
    DataM->SelectFromBrowser(TFKontrahentB::ContractorKind, QStringLiteral("0"));
    listed.sort();
    QStringList expected{QString::number(five), QString::number(seven)};
    expected.sort();
    EXPECT_EQ(listed, expected);
}

TEST_F(ContractorsTest, DeletingAContractorTakesItsContacts)
{
    const int id = Insert(Current.Company, QStringLiteral("Alfa"));
    Db().Exec(QStringLiteral("insert into KONTAKT (ID_KONTRAHENTA, NAZWISKO) values (:id, 'Nowak')"),
              {{QStringLiteral("id"), id}});
    TFKontrahentB* list = OpenList();
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(list->DBGrid->LocateKey(id));
    Ui->QueueAnswer(QStringLiteral("Czy potwierdzasz usunięcie wybranego kontrahenta?"), IDYES);
    list->BDel->click();
    EXPECT_EQ(Db().Scalar(QStringLiteral("select count(*) from KONTRAHENT")).toInt(), 0);
    EXPECT_EQ(Db().Scalar(QStringLiteral("select count(*) from KONTAKT")).toInt(), 0);
    EXPECT_EQ(list->DBGrid->Model()->rowCount(), 0);
}

// A contractor whose row cannot be made: the user is told so, and nothing else: the lists of
// the form that never opened do not count rows of a statement they were never given.
TEST_F(ContractorsTest, AContractorThatCannotBeMadeIsReportedAndNothingElse)
{
    TFKontrahentB* list = OpenList();
    ASSERT_NE(list, nullptr);
    RefuseWrites(Db(), QStringLiteral("KONTRAHENT"), QStringLiteral("insert"));
    Ui->ExpectMessage(QStringLiteral("Nie można dodać kontrahenta"));
    list->BInsert->click();
    // What the program does next while the user reads the message, and once he has.
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(Ui->Messages().join(u'|'), QStringLiteral("Nie można dodać kontrahenta"));
    // The form that never opened is gone, not kept as the contractors' editor.
    int forms = 0;
    for (QWidget* w : QApplication::allWidgets())
        forms += qobject_cast<TFKontrahent*>(w) ? 1 : 0;
    EXPECT_EQ(forms, 0);
    EXPECT_EQ(Db().Scalar(QStringLiteral("select count(*) from KONTRAHENT")).toInt(), 0);
}

TEST_F(ContractorsTest, AContractorKeepsTheTransactionCodesChosenAmongContractorCodes)
{
    const int id = Insert(Current.Company, QStringLiteral("Powiązany"), kNip);
    TFKontrahentB* list = OpenList();
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(list->DBGrid->LocateKey(id));
    QStringList offered;
    Ui->QueueForm<TFKontrahent>([&](TFKontrahent& form) {
        // The codes valid at the end of the accounting month, April 2024.
        EXPECT_EQ(form.UstalRodzTransHandl->Data.Date(), QDate(2024, 4, 30));
        EXPECT_TRUE(form.UstalRodzTransHandl->CzyTrybKontrahenta());
        form.UstalRodzTransHandl->ButtonWybor->click();
        form.BOK->click();
    });
    Ui->QueueForm<TFEdycjaRodzTransHandl>([&](TFEdycjaRodzTransHandl& dialog) {
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Rodzaje transakcji handlowych"));
        TWyborRodzTransHandl* chooser = dialog.WyborRodzTransHandl;
        EXPECT_FALSE(chooser->cbPokazWszystkieKody->isVisibleTo(&dialog));
        EXPECT_FALSE(chooser->OpcjaZweryfikowano->isVisibleTo(&dialog));
        int tp = -1;
        for (int row = 0; row < chooser->LiczbaWierszy(); ++row) {
            if (chooser->Wiersz(row)->Kod.isEmpty()) continue;
            offered << chooser->Wiersz(row)->Kod;
            if (chooser->Wiersz(row)->Kod == u"TP") tp = row;
        }
        ASSERT_GE(tp, 0);
        chooser->Zaznacz(tp, true);
        dialog.BOK->click();
    });
    list->BUpdate->click();
    EXPECT_EQ(offered, QStringList{QStringLiteral("TP")});
    EXPECT_EQ(Column(id, QStringLiteral("RODZAJ_TRANSAKCJI_HANDLOWEJ")).toString(), QStringLiteral("TP"));

    // Reopened, the contractor shows its code; the chooser opens with it ticked.
    ASSERT_TRUE(list->DBGrid->LocateKey(id));
    Ui->QueueForm<TFKontrahent>([&](TFKontrahent& form) {
        EXPECT_EQ(form.UstalRodzTransHandl->GetKody(), QStringLiteral("TP"));
        EXPECT_EQ(form.UstalRodzTransHandl->LabelKody->text(), QStringLiteral("TP"));
        form.UstalRodzTransHandl->ButtonWybor->click();
        form.reject();
    });
    Ui->QueueForm<TFEdycjaRodzTransHandl>([&](TFEdycjaRodzTransHandl& dialog) {
        EXPECT_EQ(dialog.WyborRodzTransHandl->GetKody(), QStringLiteral("TP"));
        dialog.reject();
    });
    list->BUpdate->click();
}

TEST_F(ContractorsTest, APostcodeTypedFillsTheAddressOfThePageShownUntilTheUserSaysNoMore)
{
    // Two typical addresses of Warszawa, the second not offered, and the hint on.
    for (const auto& [code, city, active] : {std::tuple{"00-950", "Warszawa", 1}, std::tuple{"00-951", "Wawer", 0}})
        Db().Exec(QStringLiteral("insert into KP_ADRES_TYPOWY (SYM_KRAJU, WOJEWODZTWO, MIEJSCOWOSC, KOD_POCZTOWY, "
                                 "DoFiltra) values ('PL', 'mazowieckie', :m, :k, :a)"),
                  {{QStringLiteral("m"), QString::fromUtf8(city)},
                   {QStringLiteral("k"), QString::fromLatin1(code)},
                   {QStringLiteral("a"), active}});
    ProgramOptions::PodpowiedzAdresu = 1;
    TFKontrahentB* list = OpenList();
    ASSERT_NE(list, nullptr);
    Ui->QueueForm<TFKontrahent>([this](TFKontrahent& form) {
        // The main address: "Tak" fills it and the street comes next.
        form.EMiasto->clear();
        Ui->QueueAnswer(QStringLiteral("Czy wstawić znaleziony adres:\n00-950 Warszawa mazowieckie?\n- naciśnij TAK"),
                        IDYES);
        form.EKodPocztowy->setText(QStringLiteral("00-95"));
        EXPECT_EQ(form.EKodPocztowy->text(), QStringLiteral("00-950"));
        EXPECT_EQ(form.EMiasto->text(), QStringLiteral("Warszawa"));
        EXPECT_EQ(form.EWojewodztwo->currentText(), QStringLiteral("mazowieckie"));
        EXPECT_EQ(form.SymKraju, QStringLiteral("PL"));
        EXPECT_EQ(form.EKraj->text(), QStringLiteral("Polska"));
        EXPECT_EQ(form.focusWidget(), form.EUlicaLokal);
        EXPECT_FALSE(FAdresTypowyPopup()->isVisible());

        // The correspondence page fills the correspondence address; the voivodeship is the
        // first part of it the user is sent to when empty.
        form.PageAdresy->setCurrentIndex(1);
        Ui->QueueAnswer(QStringLiteral("Czy wstawić znaleziony adres:\n00-950 Warszawa mazowieckie?"), IDYES);
        form.EKodPocztowy_Kor->setText(QStringLiteral("00-9"));
        EXPECT_EQ(form.EMiasto_Kor->text(), QStringLiteral("Warszawa"));
        EXPECT_EQ(form.EKodPocztowy_Kor->text(), QStringLiteral("00-950"));
        EXPECT_EQ(form.EWojewodztwo_Kor->currentText(), QStringLiteral("mazowieckie"));
        EXPECT_EQ(form.SymKrajuKor, QStringLiteral("PL"));
        EXPECT_EQ(form.EKraj_Kor->text(), QStringLiteral("Polska"));
        EXPECT_EQ(form.focusWidget(), form.EUlicaLokal_Kor);
        EXPECT_EQ(form.EMiasto->text(), QStringLiteral("Warszawa"));

        // "Anuluj" stops the hint until the form closes.
        Ui->QueueAnswer(QStringLiteral("Czy wstawić znaleziony adres:"), IDCANCEL);
        form.EMiasto_Kor->setText(QStringLiteral("Warsz"));
        form.EKodPocztowy_Kor->setText(QStringLiteral("00-95"));
        form.EMiasto_Kor->setText(QStringLiteral("W"));
        form.ResetTouched();
        form.BAnuluj->click();
    });
    list->BInsert->click();

    // A new form offers again; the deactivated address never.
    Ui->QueueForm<TFKontrahent>([this](TFKontrahent& form) {
        form.EMiasto->clear();
        form.EKodPocztowy->setText(QStringLiteral("00-951"));
        EXPECT_FALSE(FAdresTypowyPopup()->isVisible());
        Ui->QueueAnswer(QStringLiteral("Czy wstawić znaleziony adres:"), IDNO);
        form.EKodPocztowy->setText(QStringLiteral("00"));
        EXPECT_TRUE(FAdresTypowyPopup()->isVisible());
        EXPECT_EQ(form.EMiasto->text(), QString());
        form.ResetTouched();
        form.BAnuluj->click();
    });
    list->BInsert->click();
    EXPECT_FALSE(FAdresTypowyPopup()->isVisible());

    // Without the option there is no hint.
    ProgramOptions::PodpowiedzAdresu = 0;
    Ui->QueueForm<TFKontrahent>([](TFKontrahent& form) {
        form.EKodPocztowy->setText(QStringLiteral("00-95"));
        EXPECT_FALSE(FAdresTypowyPopup()->isVisible());
        form.ResetTouched();
        form.BAnuluj->click();
    });
    list->BInsert->click();
}

} // namespace

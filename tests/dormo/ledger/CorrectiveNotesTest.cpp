// Corrective notes as users reach them: the list of an entry from the ledger entry form's title
// bar, the note form with the numbering of notes, the confirmation date, the company-wide
// "Noty korygujące" with its filters and printout, and the notes going with their entry.
#include <QCheckBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QRadioButton>

#include <gtest/gtest.h>

#include "LedgerBrowserFixture.h"
#include "dormo/finance/ListaNotKorygujacych.h"
#include "dormo/finance/NotaKorygujaca.h"
#include "dormo/finance/NotyKorygujaceB.h"
#include "dormo/framework/Drukowanie.h"
#include "dormo/framework/FrBrowser.h"
#include "dormo/framework/TaskDialog.h"
#include "dormo/ledger/ZapisKPVat.h"
#include "platform/base/MsgBox.h"
#include "support/AutoFilter.h"
#include "support/PdfText.h"

namespace {

const QString kTaken = QStringLiteral("W systemie już istnieje nota korygująca o tym numerze.\nCzy chcesz zapisać mimo to?");

struct NoteInput
{
    QDate issued;
    QString number;      // typed; empty leaves the form's own ("<Auto>" or nothing)
    QString was;
    QString shouldBe;
    QDate confirmed;     // invalid: not confirmed
};

class CorrectiveNotesTest : public LedgerBrowserFixture
{
protected:
    void SetUp() override
    {
        RegisterEntryForm();
        RegisterCorrectiveNotes();
        RegisterPrintDialog(); // as the program does: the first printout makes the dialog
        LedgerBrowserFixture::SetUp();
        Month(2025, 3);
    }

    // A purchase (direction 2) or sale (1) of the current company with its contractor.
    void Entry(int id, int direction, const QString& number, int company = 0)
    {
        EntryBuilder::Main(id, company ? company : Current.Company, QDate(2025, 3, 10))
            .Set(QStringLiteral("KIERUNEK"), direction)
            .Set(QStringLiteral("KOLUMNA"), direction == 1 ? 7 : 10)
            .Set(QStringLiteral("NR_DOKUMENTU"), number)
            .Set(QStringLiteral("KONTRAHENT_NAZWA"), QStringLiteral("Hurtownia Żółw"))
            .Set(QStringLiteral("KONTRAHENT_ADRES"), QStringLiteral("Kwiatowa 1, 00-001 Warszawa"))
            .Set(QStringLiteral("KONTRAHENT_NIP"), QStringLiteral("5260250995"))
            .Write(Db());
    }
    void AutomaticNumbers(bool on)
    {
        Db().Exec(QStringLiteral("insert into KP_DANE_FIRMY (ID) select :f where not exists (select 1 from KP_DANE_FIRMY "
                                 "where ID = :g)"),
                  {{QStringLiteral("f"), Current.Company}, {QStringLiteral("g"), Current.Company}});
        Db().Exec(QStringLiteral("update KP_DANE_FIRMY set NK_AUTO = :a, NK_SZABLON = 'NK #/$$$$' where ID = :f"),
                  {{QStringLiteral("a"), on ? 1 : 0}, {QStringLiteral("f"), Current.Company}});
    }

    // The entry's form from the ledger, its note button, the list; the entry is saved after.
    void WithNotesOf(int entry, const std::function<void(TFListaNotKorygujacych&)>& step)
    {
        TFZapisKPVatB* ledger = OpenLedger();
        ASSERT_NE(ledger, nullptr);
        ledger->RefreshGrid();
        ASSERT_TRUE(ledger->DBGrid->LocateKey(entry));
        const bool purchase = Db().Scalar(QStringLiteral("select KIERUNEK from KP_ZAPIS where ID = :id"),
                                          {{QStringLiteral("id"), entry}})
                                  .toInt() == 2;
        bool listed = false;
        Ui->QueueForm<TFZapisKPVat>([&](TFZapisKPVat& form) {
            EXPECT_FALSE(form.BNotaKorygujaca->isHidden()) << "a saved entry offers its notes";
            Ui->QueueForm<TFListaNotKorygujacych>([&](TFListaNotKorygujacych& list) {
                listed = true;
                step(list);
                if (list.isVisible()) list.BAnuluj->click();
            });
            form.BNotaKorygujaca->click();
            // The test's entries name their contractor without a card: a purchase asks.
            if (purchase)
                Ui->QueueAnswer(QStringLiteral("Nie wybrano kontrahenta z kartoteki kontrahentów!"), TDCBF_YES_BUTTON);
            form.BOK->click();
        });
        ledger->BUpdate->click();
        EXPECT_TRUE(listed);
    }
    // "&Dodaj" of the list; the step sees the new note's form before the input goes in.
    void AddNote(TFListaNotKorygujacych& list, const NoteInput& in,
                 const std::function<void(TFNotaKorygujaca&)>& look = {})
    {
        Ui->QueueForm<TFNotaKorygujaca>([&](TFNotaKorygujaca& form) {
            if (look) look(form);
            Fill(form, in);
            form.BOK->click();
        });
        list.Lista->BInsert->click();
    }
    static void Fill(TFNotaKorygujaca& form, const NoteInput& in)
    {
        if (in.issued.isValid()) form.eData->setDate(in.issued);
        if (!in.number.isNull()) form.eNumer->setText(in.number);
        form.mBylo->setPlainText(in.was);
        form.mMaByc->setPlainText(in.shouldBe);
        if (in.confirmed.isValid() != form.cbPotwierdzona->isChecked()) form.cbPotwierdzona->click();
        if (in.confirmed.isValid()) form.dtDataPotwierdzenia->setDate(in.confirmed);
    }
    // The columns of the notes, "|" between columns and a line a note.
    QString Notes(const QString& columns, const QString& where = QStringLiteral("1 = 1"))
    {
        QStringList lines;
        for (auto rows = Db().Query(QStringLiteral("select ") + columns + QStringLiteral(" from KP_NOTY_KORYGUJACE where ") +
                                    where + QStringLiteral(" order by ID"));
             rows && !rows->AtEnd(); rows->Next()) {
            QStringList values;
            for (int i = 0; i < rows->ColumnCount(); ++i)
                values << rows->Value(i).toString();
            lines << values.join(u'|');
        }
        return lines.join(u'\n');
    }
    TFNotyKorygujaceB* OpenBrowser()
    {
        RunCommand(QStringLiteral("mNotyKorygujce"));
        for (QWidget* w : OpenChildWindows())
            if (auto* list = qobject_cast<TFNotyKorygujaceB*>(w)) return list;
        ADD_FAILURE() << "\"Noty korygujące\" opened no list";
        return nullptr;
    }
    static QStringList Column(TWFDBGrid* grid, const QString& field)
    {
        QStringList values;
        for (int row = 0; row < grid->Model()->rowCount(); ++row)
            values << grid->Model()->Value(row, field).toString();
        return values;
    }
};

TEST_F(CorrectiveNotesTest, APurchaseNoteIsNumberedOnOkAndATypedNumberIsTestedInTheCompanyAndYear)
{
    AutomaticNumbers(true);
    Entry(1, 2, QStringLiteral("FZ 1/03"));
    Entry(2, 2, QStringLiteral("FZ 2/03"));
    // 500 characters of Polish letters and apostrophes.
    const QString longText = QStringLiteral("Zażółć gęślą jaźń 'O''Brien' ").repeated(18).left(TFNotaKorygujaca::MaxText);
    ASSERT_EQ(longText.size(), 500);
    WithNotesOf(1, [&](TFListaNotKorygujacych& list) {
        EXPECT_EQ(list.windowTitle(), QStringLiteral("Lista not korygujących"));
        EXPECT_EQ(list.BAnuluj->text(), QStringLiteral("Zamknij"));
        EXPECT_TRUE(list.BOK->isHidden());
        EXPECT_EQ(list.Direction(), 2);
        EXPECT_FALSE(list.Lista->BUpdate->isEnabled()) << "no note to change yet";
        AddNote(list, {QDate(2025, 3, 20), {}, longText, QStringLiteral("Nabywca: Firma ABC")},
                [](TFNotaKorygujaca& form) {
                    EXPECT_EQ(form.windowTitle(), QStringLiteral("Dodawanie nowej noty korygującej "));
                    EXPECT_EQ(form.eNumer->text(), QStringLiteral("<Auto>"));
                    EXPECT_FALSE(form.eNumer->isEnabled());
                    EXPECT_EQ(form.eData->date(), QDate::currentDate());
                    EXPECT_FALSE(form.cbPotwierdzona->isChecked());
                    EXPECT_TRUE(form.dtDataPotwierdzenia->isHidden());
                    for (const QString& caption : {QStringLiteral("Numer"), QStringLiteral("Data"),
                                                   QStringLiteral("Treść korygowana"),
                                                   QStringLiteral("Treść prawidłowa"), QStringLiteral("Uwagi")})
                        EXPECT_TRUE(form.findChildren<QLabel*>().end() !=
                                    std::find_if(form.findChildren<QLabel*>().begin(),
                                                 form.findChildren<QLabel*>().end(),
                                                 [&](QLabel* l) { return l->text() == caption; }))
                            << caption.toStdString();
                });
        AddNote(list, {QDate(2025, 3, 21), {}, QStringLiteral("b"), QStringLiteral("c")});
        EXPECT_EQ(Column(list.Lista->DBGrid, QStringLiteral("NUMER")),
                  (QStringList{QStringLiteral("NK 1/2025"), QStringLiteral("NK 2/2025")}));
        EXPECT_TRUE(list.Lista->BUpdate->isEnabled());
        // "Drukuj" prints the current note with what the entry form handed over, then closes.
        ASSERT_TRUE(list.Lista->DBGrid->LocateKey(
            Db().Scalar(QStringLiteral("select ID from KP_NOTY_KORYGUJACE where NUMER = 'NK 2/2025'")).toString()));
        const QString pdf = TempPath() + QStringLiteral("/lista");
        Ui->QueueForm<TFDrukowanie>([](TFDrukowanie& d) {
            d.CPDF->setChecked(true);
            d.BDoPliku->click();
        });
        Ui->QueueFile(pdf);
        list.BDrukuj->click();
        EXPECT_EQ(list.ModalResult(), mrOk) << "the list closes after the print";
        const PdfText read = PdfText::Read(pdf + QStringLiteral(".pdf"));
        ASSERT_TRUE(read.Error.isEmpty()) << read.Error.toStdString();
        for (const QString& part : {QStringLiteral("NK 2/2025"), QStringLiteral("FZ 1/03"),
                                    QStringLiteral("Hurtownia Żółw")})
            EXPECT_TRUE(read.All().contains(part)) << part.toStdString() << "\n" << read.All().toStdString();
    });
    EXPECT_EQ(Notes(QStringLiteral("NUMER, DATA_WYSTAWIENIA, POTWIERDZONA, coalesce(DATAPOTWIERDZENIA, 'NULL')")),
              QStringLiteral("NK 1/2025|2025-03-20|0|NULL\nNK 2/2025|2025-03-21|0|NULL"));
    EXPECT_EQ(Notes(QStringLiteral("BYLO"), QStringLiteral("NUMER = 'NK 1/2025'")), longText) << "read back whole";
    EXPECT_EQ(Db().Scalar(QStringLiteral("select CzyNota from KP_ZAPIS where ID = 1")).toInt(), 1)
        << "the ledger marks the entry";

    // Typed numbers: taken in the company's year asks; "Nie" keeps the form on the number.
    AutomaticNumbers(false);
    WithNotesOf(2, [&](TFListaNotKorygujacych& list) {
        Ui->QueueForm<TFNotaKorygujaca>([&](TFNotaKorygujaca& form) {
            EXPECT_TRUE(form.eNumer->isEnabled());
            EXPECT_EQ(form.eNumer->text(), QString());
            Fill(form, {QDate(2025, 5, 1), QStringLiteral("NK 1/2025"), QStringLiteral("x"), QStringLiteral("y")});
            Ui->QueueAnswer(kTaken, IDNO);
            form.BOK->click();
            EXPECT_TRUE(form.isVisible()) << "\"Nie\" keeps the form";
            EXPECT_EQ(form.focusWidget(), form.eNumer);
            // Another year: free.
            form.eData->setDate(QDate(2024, 12, 30));
            form.BOK->click();
        });
        list.Lista->BInsert->click();
        // "Tak" saves the duplicate.
        Ui->QueueAnswer(kTaken, IDYES);
        AddNote(list, {QDate(2025, 6, 1), QStringLiteral("NK 2/2025"), QStringLiteral("x"), QStringLiteral("y")});
        // Changing a note does not count the note itself.
        ASSERT_TRUE(list.Lista->DBGrid->LocateKey(
            Db().Scalar(QStringLiteral("select ID from KP_NOTY_KORYGUJACE where DATA_WYSTAWIENIA = '2025-06-01'")).toString()));
        Ui->QueueForm<TFNotaKorygujaca>([](TFNotaKorygujaca& form) {
            EXPECT_EQ(form.windowTitle(), QStringLiteral("Zmiana danych noty korygującej"));
            form.eNumer->setText(QStringLiteral("NK 7/2025"));
            form.BOK->click();
        });
        list.Lista->BUpdate->click();
    });
    EXPECT_EQ(Notes(QStringLiteral("NUMER, DATA_WYSTAWIENIA"), QStringLiteral("ID_ZAPISU = 2")),
              QStringLiteral("NK 1/2025|2024-12-30\nNK 7/2025|2025-06-01"));
}

TEST_F(CorrectiveNotesTest, ASaleNoteKeepsItsNumberAndTheConfirmationDateGoesWithTheTick)
{
    AutomaticNumbers(true);
    Entry(1, 2, QStringLiteral("FZ 1/03"));
    Entry(3, 1, QStringLiteral("FS 1/03"));
    Db().Exec(QStringLiteral("insert into KP_NOTY_KORYGUJACE (ID_ZAPISU, NUMER, DATA_WYSTAWIENIA) values (1, 'N 5', "
                             "'2025-03-15')"));
    WithNotesOf(3, [&](TFListaNotKorygujacych& list) {
        EXPECT_EQ(list.Direction(), 1);
        // A number in use, and no number at all, are taken as typed.
        AddNote(list, {QDate(2025, 3, 20), QStringLiteral("N 5"), QStringLiteral("a"), QStringLiteral("b"),
                       QDate(2025, 4, 2)},
                [](TFNotaKorygujaca& form) {
                    EXPECT_TRUE(form.eNumer->isEnabled()) << "no <Auto> for a sale";
                    EXPECT_EQ(form.eNumer->text(), QString());
                });
        AddNote(list, {QDate(2025, 3, 21), QString(""), QStringLiteral("c"), QStringLiteral("d")});
        // The stored confirmation shows; clearing the tick stores none.
        ASSERT_TRUE(list.Lista->DBGrid->LocateKey(
            Db().Scalar(QStringLiteral("select ID from KP_NOTY_KORYGUJACE where ID_ZAPISU = 3 and NUMER = 'N 5'")).toString()));
        Ui->QueueForm<TFNotaKorygujaca>([](TFNotaKorygujaca& form) {
            EXPECT_TRUE(form.cbPotwierdzona->isChecked());
            EXPECT_FALSE(form.dtDataPotwierdzenia->isHidden());
            EXPECT_EQ(form.dtDataPotwierdzenia->date(), QDate(2025, 4, 2));
            form.cbPotwierdzona->click();
            EXPECT_TRUE(form.dtDataPotwierdzenia->isHidden());
            form.BOK->click();
        });
        list.Lista->BUpdate->click();
    });
    EXPECT_EQ(Notes(QStringLiteral("NUMER, POTWIERDZONA, coalesce(DATAPOTWIERDZENIA, 'NULL')"), QStringLiteral("ID_ZAPISU = 3")),
              QStringLiteral("N 5|0|NULL\n|0|NULL"));
    // Ticking sets today's date.
    WithNotesOf(3, [&](TFListaNotKorygujacych& list) {
        Ui->QueueForm<TFNotaKorygujaca>([](TFNotaKorygujaca& form) {
            form.cbPotwierdzona->click();
            EXPECT_FALSE(form.dtDataPotwierdzenia->isHidden());
            EXPECT_EQ(form.dtDataPotwierdzenia->date(), QDate::currentDate());
            form.BOK->click();
        });
        list.Lista->BUpdate->click();
    });
    EXPECT_EQ(Notes(QStringLiteral("POTWIERDZONA, DATAPOTWIERDZENIA"), QStringLiteral("ID_ZAPISU = 3 and NUMER = 'N 5'")),
              QStringLiteral("1|") + QDate::currentDate().toString(Qt::ISODate));
}

TEST_F(CorrectiveNotesTest, TheCompanysNotesAreFilteredChangedAsTheirOwnEntryWantsAndPrinted)
{
    AutomaticNumbers(true);
    Entry(1, 2, QStringLiteral("FZ 1/03"));
    Entry(3, 1, QStringLiteral("FS 1/03"));
    const int other = Current.Company + 100;
    Db().Exec(QStringLiteral("insert into FIRMA (ID_FIRMY, NAZWA, DORMO) values (:id, 'Inna', 1)"),
              {{QStringLiteral("id"), other}});
    Entry(9, 2, QStringLiteral("FZ 9/03"), other);
    const auto note = [&](int id, int entry, const QString& number, const QString& confirmed) {
        Db().Exec(QStringLiteral("insert into KP_NOTY_KORYGUJACE (ID, ID_ZAPISU, NUMER, DATA_WYSTAWIENIA, BYLO, MA_BYC, "
                                 "POTWIERDZONA, DATAPOTWIERDZENIA) values (:id, :e, :n, '2025-03-20', 'Było: Kowalsky', "
                                 "'Ma być: Kowalski', :p, :d)"),
                  {{QStringLiteral("id"), id},
                   {QStringLiteral("e"), entry},
                   {QStringLiteral("n"), number},
                   {QStringLiteral("p"), confirmed.isEmpty() ? 0 : 1},
                   {QStringLiteral("d"), confirmed.isEmpty() ? QVariant() : QVariant(confirmed)}});
    };
    note(11, 1, QStringLiteral("NK 1/2025"), QStringLiteral("2025-03-25"));
    note(12, 3, QStringLiteral("NK 1/2025"), {});
    note(13, 9, QStringLiteral("NK 1/2025"), {});
    TFNotyKorygujaceB* browser = OpenBrowser();
    ASSERT_NE(browser, nullptr);
    QStringList titles;
    for (const TWFColumn& c : browser->DBGrid->Columns())
        titles << c.Title;
    EXPECT_EQ(titles, (QStringList{"Nr noty", "Data noty", "Data zapisu", "Było", "Ma być", "Uwagi",
                                   "Nr zapisu w księdze", "Kontrahent", "NIP", "Data potwierdzenia", "Kod kraju"}));
    EXPECT_TRUE(browser->BInsert->isHidden());
    EXPECT_TRUE(browser->BDel->isHidden());
    EXPECT_TRUE(browser->BDrukuj->isVisibleTo(browser));
    EXPECT_EQ(ListedKeys(*browser), (QList<int>{11, 12})) << "the other company's note stays out";
    EXPECT_EQ(Column(browser->DBGrid, QStringLiteral("NR_DOKUMENTU")), (QStringList{"FZ 1/03", "FS 1/03"}));

    // The sale's note is changed without renumbering or a question, whatever form ran last;
    // the purchase's typed duplicate asks.
    ASSERT_TRUE(browser->DBGrid->LocateKey(12));
    Ui->QueueForm<TFNotaKorygujaca>([](TFNotaKorygujaca& form) {
        EXPECT_EQ(form.windowTitle(), QStringLiteral("Zmiana danych noty korygującej"));
        EXPECT_EQ(form.Direction(), 1);
        EXPECT_EQ(form.eNumer->text(), QStringLiteral("NK 1/2025"));
        form.mUwagi->setPlainText(QStringLiteral("od nabywcy"));
        form.BOK->click();
    });
    browser->BUpdate->click();
    EXPECT_EQ(Notes(QStringLiteral("NUMER, UWAGI"), QStringLiteral("ID = 12")), QStringLiteral("NK 1/2025|od nabywcy"));
    note(14, 1, QStringLiteral("NK 2/2025"), {});
    browser->RefreshGrid();
    ASSERT_TRUE(browser->DBGrid->LocateKey(14));
    Ui->QueueForm<TFNotaKorygujaca>([this](TFNotaKorygujaca& form) {
        EXPECT_EQ(form.Direction(), 2);
        form.eNumer->setText(QStringLiteral("NK 1/2025"));
        Ui->QueueAnswer(kTaken, IDNO);
        form.BOK->click();
        form.BAnuluj->click();
    });
    browser->BUpdate->click();
    EXPECT_EQ(Notes(QStringLiteral("NUMER"), QStringLiteral("ID = 14")), QStringLiteral("NK 2/2025"));

    // "&Drukuj" writes the note with its contractor, the invoice and both texts.
    ASSERT_TRUE(browser->DBGrid->LocateKey(11));
    const QString pdf = TempPath() + QStringLiteral("/nota");
    Ui->QueueForm<TFDrukowanie>([](TFDrukowanie& d) {
        d.CPDF->setChecked(true);
        d.BDoPliku->click();
    });
    Ui->QueueFile(pdf);
    browser->BDrukuj->click();
    const PdfText read = PdfText::Read(pdf + QStringLiteral(".pdf"));
    ASSERT_TRUE(read.Error.isEmpty()) << read.Error.toStdString();
    const QString text = read.All();
    for (const QString& part : {QStringLiteral("NOTA KORYGUJĄCA nr NK 1/2025"), QStringLiteral("Hurtownia Żółw"),
                                QStringLiteral("FZ 1/03"), QStringLiteral("Było: Kowalsky"),
                                QStringLiteral("Ma być: Kowalski"), QStringLiteral("5260250995")})
        EXPECT_TRUE(text.contains(part)) << part.toStdString() << "\n" << text.toStdString();

    // "Nota potwierdzona" splits the confirmed from the others.
    struct Case
    {
        const char* value;
        QList<int> keys;
    };
    for (const Case& c : {Case{"Tak", {11}}, Case{"Nie", {12, 14}}}) {
        SCOPED_TRACE(c.value);
        ChooseAutoFilterValue(*browser, QStringLiteral("Nota potwierdzona"), QString::fromUtf8(c.value));
        EXPECT_EQ(ListedKeys(*browser), c.keys);
    }

    // "Pokaż" / "Zapis korygowany" opens the ledger on the corrected entry alone.
    ASSERT_TRUE(browser->DBGrid->LocateKey(12));
    browser->mZapisKorygowany->trigger();
    TFZapisKPVatB* ledger = nullptr;
    for (QWidget* w : OpenChildWindows())
        if (auto* list = qobject_cast<TFZapisKPVatB*>(w)) ledger = list;
    ASSERT_NE(ledger, nullptr);
    EXPECT_EQ(ListedKeys(*ledger), QList<int>{3});
}

TEST_F(CorrectiveNotesTest, DeletingAnEntryDeletesItsNotes)
{
    Entry(1, 2, QStringLiteral("FZ 1/03"));
    Entry(2, 2, QStringLiteral("FZ 2/03"));
    for (int entry : {1, 1, 2})
        Db().Exec(QStringLiteral("insert into KP_NOTY_KORYGUJACE (ID_ZAPISU, NUMER, DATA_WYSTAWIENIA) values (:e, 'N', "
                                 "'2025-03-15')"),
                  {{QStringLiteral("e"), entry}});
    TFZapisKPVatB* ledger = OpenLedger();
    ASSERT_NE(ledger, nullptr);
    ledger->RefreshGrid();
    ASSERT_TRUE(ledger->DBGrid->LocateKey(1));
    Ui->QueueAnswer(QStringLiteral("Czy potwierdzasz usunięcie"), IDYES);
    ledger->BDel->click();
    EXPECT_EQ(Notes(QStringLiteral("ID_ZAPISU")), QStringLiteral("2"));
}

} // namespace

namespace {

TEST_F(CorrectiveNotesTest, LeavingTheEntryFormAfterItsNotesChangedAsksWhetherToSave)
{
    Entry(3, 1, QStringLiteral("FS 1/03"));
    struct Case
    {
        int answer;
        QString kept;
    };
    for (const Case& c : {Case{IDNO, QString()}, Case{IDYES, QStringLiteral("N 1")}}) {
        SCOPED_TRACE(c.answer);
        TFZapisKPVatB* ledger = OpenLedger();
        ASSERT_NE(ledger, nullptr);
        ledger->RefreshGrid();
        ASSERT_TRUE(ledger->DBGrid->LocateKey(3));
        Ui->QueueForm<TFZapisKPVat>([&](TFZapisKPVat& form) {
            Ui->QueueForm<TFListaNotKorygujacych>([&](TFListaNotKorygujacych& list) {
                AddNote(list, {QDate(2025, 3, 20), QStringLiteral("N 1"), QStringLiteral("a"), QStringLiteral("b")});
                list.BAnuluj->click();
            });
            form.BNotaKorygujaca->click();
            // The note is in the entry's transaction: "Nie" takes it back with the entry's changes.
            Ui->QueueAnswer(QStringLiteral("Czy chcesz zapisać zmiany ?"), c.answer);
            form.BAnuluj->click();
        });
        ledger->BUpdate->click();
        EXPECT_EQ(Notes(QStringLiteral("NUMER")), c.kept);
    }
}

} // namespace

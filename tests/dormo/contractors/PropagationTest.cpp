// Carrying a contractor's changes to its rows in other companies, as a user does it: the contractor
// form from the contractors list, its box and configuration button, the window with its values
// and company tree, the name check at OK and the save that carries the change in its transaction;
// on PostgreSQL also a row held open on another workstation.
#include <iostream>
#include <optional>
#include <string>

#include <QAction>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QTextEdit>
#include <QTreeWidget>
#include <QCoreApplication>

#include <gtest/gtest.h>

#include "dormo/access/RightsModel.h"
#include "dormo/contractors/ContractorData.h"
#include "dormo/contractors/ContractorPropagation.h"
#include "dormo/contractors/Kontrahent.h"
#include "dormo/contractors/KontrahentB.h"
#include "dormo/contractors/ZmianaDanychKontrahenta.h"
#include "dormo/companies/FirmaB.h"
#include "dormo/core/Data.h"
#include "dormo/core/Globals.h"
#include "dormo/framework/Wyniki.h"
#include "dormo/mainwindow/Main.h"
#include "platform/base/Context.h"
#include "platform/db/ADOConnection.h"
#include "platform/db/Dialect.h"
#include "platform/db/Session.h"
#include "platform/grid/WFDBGrid.h"
#include "platform/tools/OpcjeSystemowe.h"
#include "platform/vcl/Exception.h"
#include "support/FreshDatabase.h"
#include "support/HelperProcess.h"
#include "support/SignedInCompany.h"

namespace {

const QString kPropagationNip = QStringLiteral("123-456-32-18");
const QString kPropagationNipDigits = QStringLiteral("1234563218");
const char* const kPropagationLockHelper = "PropagationWorkstation.DISABLED_HoldsAContractorOpen";

class PropagationTest : public SignedInCompany
{
protected:
    void SetUp() override
    {
        RegisterContractors();
        // Alfa (the company entered), Beta and Gamma are the administrator's, Obca is not.
        FirstCompanyName = QStringLiteral("Alfa");
        SignedInCompany::SetUp();
        Beta = MakeCompany(QStringLiteral("Beta")).Company;
        Gamma = MakeCompany(QStringLiteral("Gamma")).Company;
        Obca = MakeCompany(QStringLiteral("Obca"), 1, false).Company;
        // The same contractor in every company, twice in Gamma; Beta and Gamma's first alike.
        Own = Insert(Current.Company, QStringLiteral("Kowal"), QStringLiteral("ul. Długa 1"));
        InBeta = Insert(Beta, QStringLiteral("Kowal"), QStringLiteral("ul. Krótka 2"));
        InGamma = Insert(Gamma, QStringLiteral("Kowal"), QStringLiteral("ul. Krótka 2"));
        InGamma2 = Insert(Gamma, QStringLiteral("Kowal filia"), QStringLiteral("ul. Długa 1"));
        Foreign = Insert(Obca, QStringLiteral("Kowal"), QStringLiteral("ul. Długa 1"));
        Stranger = Insert(Beta, QStringLiteral("Inny"), QStringLiteral("ul. Długa 1"), QStringLiteral("987-654-32-10"));
    }
    void TearDown() override
    {
        for (QWidget* w : OpenChildWindows())
            delete w;
        SignedInCompany::TearDown();
    }

    int Insert(int company, const QString& name, const QString& street, const QString& nip = kPropagationNip)
    {
        const int id = Db().Scalar(QStringLiteral("select coalesce(max(ID_KONTRAHENTA), 0) + 1 from KONTRAHENT")).toInt();
        Db().Exec(QStringLiteral("insert into KONTRAHENT (ID_KONTRAHENTA, ID_FIRMY, NAZWA, NAZWA_PELNA, NIP, NIPL, "
                                 "SYM_KRAJU, MIEJSCOWOSC, ULICA_LOKAL, ODBIORCA, DOSTAWCA, PLATNIK_VAT, ADRES_WWW) "
                                 "values (:id, :firma, :nazwa, 'Kowal sp. z o.o.', :nip, :nipl, 'PL', 'Kraków', "
                                 ":ulica, 1, 0, 1, 'kowal.pl')"),
                  {{QStringLiteral("id"), id},
                   {QStringLiteral("firma"), company},
                   {QStringLiteral("nazwa"), name},
                   {QStringLiteral("nip"), nip},
                   {QStringLiteral("nipl"), KontrahentNipL(nip)},
                   {QStringLiteral("ulica"), street}});
        return id;
    }

    QString Column(int id, const QString& column)
    {
        return Db().Scalar(QStringLiteral("select ") + column + QStringLiteral(" from KONTRAHENT where ID_KONTRAHENTA = :id"),
                           {{QStringLiteral("id"), id}})
            .toString();
    }

    // column of every contractor row, in key order: "id=value;…".
    QString Snapshot(const QString& column)
    {
        QStringList values;
        for (auto rows = Db().Query(QStringLiteral("select ID_KONTRAHENTA, ") + column +
                                    QStringLiteral(" from KONTRAHENT order by ID_KONTRAHENTA"));
             rows && !rows->AtEnd(); rows->Next())
            values << rows->Value(0).toString() + u'=' + rows->Value(1).toString();
        return values.join(u';');
    }

    TFKontrahentB* OpenList()
    {
        RunCommand(QStringLiteral("mKontrahenci"));
        for (QWidget* w : OpenChildWindows())
            if (auto* list = qobject_cast<TFKontrahentB*>(w)) return list;
        ADD_FAILURE() << "the contractors list did not open";
        return nullptr;
    }

    // Opens the edit form of the contractor from the list and runs the step in it.
    void Edit(int id, std::function<void(TFKontrahent&)> step)
    {
        TFKontrahentB* list = OpenList();
        ASSERT_NE(list, nullptr);
        ASSERT_TRUE(list->DBGrid->LocateKey(id));
        Ui->QueueForm<TFKontrahent>(std::move(step));
        list->BUpdate->click();
    }

    // The record nodes of the tree: "company name:contractor id:state", in the tree's order.
    static QStringList Records(const TFZmianaDanychKontrahenta& window)
    {
        QStringList records;
        for (int g = 0; g < window.FT->topLevelItemCount(); ++g) {
            const QTreeWidgetItem* group = window.FT->topLevelItem(g);
            for (int r = 0; r < group->childCount(); ++r) {
                const QTreeWidgetItem* node = group->child(r);
                records << node->text(0) + u':' + node->data(0, TFZmianaDanychKontrahenta::RolaKontrahenta).toString() +
                               u':' + QString::number(TFZmianaDanychKontrahenta::Stan(node));
            }
        }
        return records;
    }

    // Ticks exactly the record nodes of the given contractors.
    static void TickOnly(TFZmianaDanychKontrahenta& window, const QList<int>& ids)
    {
        for (int g = 0; g < window.FT->topLevelItemCount(); ++g) {
            QTreeWidgetItem* group = window.FT->topLevelItem(g);
            for (int r = 0; r < group->childCount(); ++r) {
                QTreeWidgetItem* node = group->child(r);
                const bool on = ids.contains(node->data(0, TFZmianaDanychKontrahenta::RolaKontrahenta).toInt());
                node->setCheckState(0, on ? Qt::Checked : Qt::Unchecked);
            }
        }
    }

    static void PressSpace(QTreeWidget* tree)
    {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
        QCoreApplication::sendEvent(tree, &press);
    }

    // Configures the form's change: the named boxes of the window and the rows of the given
    // contractors ticked, then OK.
    void Configure(TFKontrahent& form, const QStringList& boxes, const QList<int>& rows)
    {
        Ui->QueueForm<TFZmianaDanychKontrahenta>([&](TFZmianaDanychKontrahenta& window) {
            window.btnUsunZaznaczone->click();
            for (const QString& name : boxes) {
                auto* box = window.findChild<QCheckBox*>(name);
                ASSERT_NE(box, nullptr) << name.toStdString();
                box->click();
            }
            TickOnly(window, rows);
            window.BOK->click();
        });
        form.BWprowadzZmiany->click();
    }

    int Beta = 0;
    int Gamma = 0;
    int Obca = 0;
    int Own = 0;
    int InBeta = 0;
    int InGamma = 0;
    int InGamma2 = 0;
    int Foreign = 0;
    int Stranger = 0;
};

TEST_F(PropagationTest, TheWindowListsTheContractorsRowsOfTheUsersCompaniesGroupedByTheirData)
{
    Edit(Own, [&](TFKontrahent& form) {
        // The box and the button are there only with a NIP.
        EXPECT_TRUE(form.cbWprowadzZmiany->isEnabled());
        EXPECT_TRUE(form.BWprowadzZmiany->isEnabled());
        form.ENip->clear();
        EXPECT_FALSE(form.cbWprowadzZmiany->isEnabled());
        EXPECT_FALSE(form.BWprowadzZmiany->isEnabled());
        form.ENip->setText(kPropagationNip);
        EXPECT_TRUE(form.BWprowadzZmiany->isEnabled());

        Ui->QueueForm<TFZmianaDanychKontrahenta>([&](TFZmianaDanychKontrahenta& window) {
            EXPECT_EQ(window.windowTitle(), QStringLiteral("Grupowa zmiana danych kontrahenta o numerze NIP ") + kPropagationNip);
            EXPECT_EQ(window.NIPCyfry, kPropagationNipDigits);
            EXPECT_EQ(window.ENIP->text(), kPropagationNip);
            EXPECT_EQ(window.ENazwaSkrocona->text(), QStringLiteral("Kowal"));
            EXPECT_EQ(window.EOdbiorca->text(), QStringLiteral("TAK"));
            EXPECT_EQ(window.EDostawca->text(), QStringLiteral("NIE"));
            // One group per variant of the data; the foreign company and the other NIP are not
            // listed. The variants equal to the form's values but for the street are ticked.
            EXPECT_EQ(window.FT->topLevelItemCount(), 3);
            EXPECT_EQ(Records(window), (QStringList{QStringLiteral("Alfa:%1:2").arg(Own),
                                                    QStringLiteral("Beta:%1:2").arg(InBeta),
                                                    QStringLiteral("Gamma:%1:2").arg(InGamma),
                                                    QStringLiteral("Gamma:%1:1").arg(InGamma2)}));
            EXPECT_EQ(window.FT->topLevelItem(1)->text(8), QStringLiteral("ul. Krótka 2"));
            EXPECT_EQ(window.FT->topLevelItem(1)->text(15), QStringLiteral("TAK"));
            // Space on a group ticks or clears all its records and moves to the next group; on
            // the last record of a group with mixed records the group becomes partly ticked.
            QTreeWidgetItem* beta = window.FT->topLevelItem(1);
            ASSERT_EQ(beta->childCount(), 2);
            window.FT->setCurrentItem(beta);
            PressSpace(window.FT);
            EXPECT_EQ(TFZmianaDanychKontrahenta::Stan(beta), TFZmianaDanychKontrahenta::StanNiezaznaczony);
            EXPECT_EQ(TFZmianaDanychKontrahenta::Stan(beta->child(0)), TFZmianaDanychKontrahenta::StanNiezaznaczony);
            EXPECT_EQ(TFZmianaDanychKontrahenta::Stan(beta->child(1)), TFZmianaDanychKontrahenta::StanNiezaznaczony);
            EXPECT_EQ(window.FT->currentItem(), window.FT->topLevelItem(2));
            window.FT->setCurrentItem(beta->child(1));
            PressSpace(window.FT);
            EXPECT_EQ(TFZmianaDanychKontrahenta::Stan(beta), TFZmianaDanychKontrahenta::StanCzesciowy);
            EXPECT_EQ(window.FT->currentItem(), nullptr);
            // A click on the partly ticked group's box ticks it whole.
            beta->setCheckState(0, Qt::Checked);
            EXPECT_EQ(TFZmianaDanychKontrahenta::Stan(beta->child(0)), TFZmianaDanychKontrahenta::StanZaznaczony);
            // OK only while a value is ticked.
            EXPECT_FALSE(window.BOK->isEnabled());
            window.cbWWW->click();
            EXPECT_TRUE(window.BOK->isEnabled());
            window.cbWWW->click();
            EXPECT_FALSE(window.BOK->isEnabled());
            window.btnZaznaczWszystko->click();
            EXPECT_TRUE(window.BOK->isEnabled());
            window.btnUsunZaznaczone->click();
            EXPECT_FALSE(window.BOK->isEnabled());
            window.BAnuluj->click();
        });
        form.BWprowadzZmiany->click();
        EXPECT_FALSE(form.cbWprowadzZmiany->isChecked());
        EXPECT_TRUE(form.Propagacja->PolecenieZmian().Pusty());
        // The NIP is back as it was and nothing else changed: closing asks nothing.
        form.reject();
    });
}

TEST_F(PropagationTest, TheSaveCarriesOnlyTheTickedValuesToTheTickedRows)
{
    struct Case
    {
        const char* name;
        QStringList boxes;
        QList<int> rows;
        bool untick; // the box unticked again after the configuration
        const char* column;
        const char* carried; // the value the ticked rows get
    };
    const QString othersColumns = QStringLiteral("NAZWA || '|' || ODBIORCA || '|' || DOSTAWCA || '|' || MIEJSCOWOSC");
    const QList<Case> cases{
        {"buyer and web address", {QStringLiteral("cbOdbiorca"), QStringLiteral("cbWWW")}, {InBeta}, false,
         "ADRES_WWW", "nowy.kowal.pl"},
        {"no company ticked", {QStringLiteral("cbWWW")}, {}, false, "ADRES_WWW", ""},
        {"box unticked after the configuration", {QStringLiteral("cbWWW")}, {InBeta}, true, "ADRES_WWW", ""},
        {"full name with an apostrophe", {QStringLiteral("cbNazwaPelna")}, {InBeta, InGamma}, false, "NAZWA_PELNA",
         "Kowal O'Neil sp. z o.o."},
        {"NIP as typed", {QStringLiteral("cbNIP")}, {InGamma}, false, "NIP || '/' || NIPL",
         "526-025-09-95/5260250995"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString column = QString::fromLatin1(c.column);
        Db().Exec(QStringLiteral("update KONTRAHENT set ADRES_WWW = 'kowal.pl', NAZWA_PELNA = 'Kowal sp. z o.o.', "
                                 "NIP = :nip, NIPL = :nipl, DOSTAWCA = 0 where ID_KONTRAHENTA <> :stranger"),
                  {{QStringLiteral("nip"), kPropagationNip}, {QStringLiteral("nipl"), kPropagationNipDigits}, {QStringLiteral("stranger"), Stranger}});
        const QString before = Snapshot(column);
        const QString othersBefore = Snapshot(othersColumns);
        Edit(Own, [&](TFKontrahent& form) {
            Configure(form, c.boxes, c.rows);
            EXPECT_TRUE(form.cbWprowadzZmiany->isChecked());
            if (c.untick) {
                form.cbWprowadzZmiany->click();
                EXPECT_FALSE(form.cbWprowadzZmiany->isChecked());
                EXPECT_TRUE(form.Propagacja->PolecenieZmian().Pusty());
            }
            // Changed after the configuration: the save carries what it writes.
            form.EAdresWWW->setText(QStringLiteral("nowy.kowal.pl"));
            form.CDostawca->setChecked(true);
            form.EMiasto->setText(QStringLiteral("Tarnów"));
            form.ENazwaPelna->setPlainText(QStringLiteral("Kowal O'Neil\r\nsp. z o.o."));
            if (c.boxes.contains(QStringLiteral("cbNIP"))) form.ENip->setText(QStringLiteral("526-025-09-95"));
            form.BOK->click();
        });
        // The ticked rows get the value exactly as the contractor's own row holds it; every other
        // row keeps its value.
        QStringList expected = before.split(u';');
        for (QString& entry : expected) {
            const int id = entry.section(u'=', 0, 0).toInt();
            if (id == Own || (c.rows.contains(id) && !c.untick))
                entry = QString::number(id) + u'=' + QString::fromUtf8(c.carried);
        }
        if (QByteArray(c.carried).isEmpty()) {
            expected = before.split(u';');
            expected[0] = QString::number(Own) + u'=' + Column(Own, column);
        }
        EXPECT_EQ(Snapshot(column), expected.join(u';'));
        // Values not ticked never move: the form's own supplier flag and town stay its own.
        QStringList othersExpected = othersBefore.split(u';');
        othersExpected[0] = QString::number(Own) + QStringLiteral("=Kowal|1|1|Tarnów");
        EXPECT_EQ(Snapshot(othersColumns), othersExpected.join(u';'));
    }
}

TEST_F(PropagationTest, CarryingTheShortNameWhereTwoTickedRowsShareTheNipIsRefusedWithTheList)
{
    Edit(Own, [&](TFKontrahent& form) {
        form.ENazwaKrotka->setText(QStringLiteral("Kowal Nowy"));
        Configure(form, {QStringLiteral("cbNazwa")}, {InBeta, InGamma, InGamma2});
        Ui->QueueAnswer(QStringLiteral("Operacja nie może być wykonana ze względu na możliwość"), IDYES);
        QString listed;
        Ui->QueueForm<TFWyniki>([&](TFWyniki& results) {
            EXPECT_EQ(results.windowTitle(), QStringLiteral("Ostrzeżenie"));
            listed = results.Memo->toPlainText();
            results.reject();
        });
        form.BOK->click();
        EXPECT_TRUE(Ui->Messages().contains(
                  QStringLiteral("Operacja nie może być wykonana ze względu na możliwość zdublowania nazwy kontrahenta "
                                 "w obrębie niektórych firm.\nCzy chcesz zobaczyć listę tych firm i kontrahentów?")));
        EXPECT_EQ(listed, QStringLiteral("Lista firm, w których zmiana nazwy nie jest możliwa do przeprowadzenia \n"
                                         "ze względu na możliwość zdublowania nazwy kontrahenta w obrębie firmy: \n") +
                              QString(72, u'=') +
                              QStringLiteral("\n\nFirma Gamma\n1. Kowal\n2. Kowal filia"));
        // The form stays open; with one row of Gamma the save goes through.
        ASSERT_TRUE(form.isVisible());
        Configure(form, {QStringLiteral("cbNazwa")}, {InBeta, InGamma});
        form.BOK->click();
    });
    EXPECT_EQ(Column(Own, QStringLiteral("NAZWA")), QStringLiteral("Kowal Nowy"));
    EXPECT_EQ(Column(InBeta, QStringLiteral("NAZWA")), QStringLiteral("Kowal Nowy"));
    EXPECT_EQ(Column(InGamma, QStringLiteral("NAZWA")), QStringLiteral("Kowal Nowy"));
    EXPECT_EQ(Column(InGamma2, QStringLiteral("NAZWA")), QStringLiteral("Kowal filia"));
}

TEST_F(PropagationTest, ACompanyWithoutTheContractorEditRightIsNeitherListedNorChanged)
{
    // The administrator's group may edit contractors in Alfa and Beta only.
    const int group = Db().Scalar(QStringLiteral("select ID_GRUPY from KP_DOSTEP where KOD = :k and ID2 = 0"),
                                  {{QStringLiteral("k"), QString::fromLatin1(kKontrahentPrawoEdycji)}})
                          .toInt();
    Db().Exec(QStringLiteral("update KP_DOSTEP set RODZAJ_DOSTEPU = 2 where KOD = :k and ID2 = 0"),
              {{QStringLiteral("k"), QString::fromLatin1(kKontrahentPrawoEdycji)}});
    for (int company : {Current.Company, Beta})
        Db().Exec(QStringLiteral("insert into KP_DOSTEP (KOD, ID_GRUPY, ID2, RODZAJ_DOSTEPU) values (:k, :g, :o, 2)"),
                  {{QStringLiteral("k"), QString::fromLatin1(kKontrahentPrawoEdycji)},
                   {QStringLiteral("g"), group},
                   {QStringLiteral("o"), company}});
    Edit(Own, [&](TFKontrahent& form) {
        Ui->QueueForm<TFZmianaDanychKontrahenta>([&](TFZmianaDanychKontrahenta& window) {
            EXPECT_EQ(Records(window), (QStringList{QStringLiteral("Alfa:%1:2").arg(Own),
                                                    QStringLiteral("Beta:%1:2").arg(InBeta)}));
            window.cbWWW->click();
            window.BOK->click();
        });
        form.BWprowadzZmiany->click();
        form.EAdresWWW->setText(QStringLiteral("nowy.pl"));
        form.BOK->click();
    });
    EXPECT_EQ(Snapshot(QStringLiteral("ADRES_WWW")),
              QStringLiteral("%1=nowy.pl;%2=nowy.pl;%3=kowal.pl;%4=kowal.pl;%5=kowal.pl;%6=kowal.pl")
                  .arg(Own)
                  .arg(InBeta)
                  .arg(InGamma)
                  .arg(InGamma2)
                  .arg(Foreign)
                  .arg(Stranger));

    // A row that slipped into the change (the rights taken away meanwhile) refuses it whole.
    TPolecenieZmian change;
    change.Pola = {pzWWW};
    change.Kontrahenci = {InBeta, InGamma, Foreign};
    Db().BeginTrans();
    try {
        WprowadzZmianyDanych(Db(), change, Own, kAdministrator);
        ADD_FAILURE() << "the change went through";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message, QStringLiteral("Brak uprawnień do zmiany danych kontrahentów w firmach: Gamma, Obca.\nNic "
                                            "nie zostało zapisane."));
    }
    Db().RollbackTrans();
}

TEST_F(PropagationTest, AFailingCarryFailsTheSaveAndLeavesEveryRowAsItWas)
{
    // Rows of Gamma refuse any change.
    if (TestsRunOnServer()) {
        Db().Exec(QStringLiteral("create or replace function odmowa_gamma() returns trigger language plpgsql as $$ "
                                 "begin raise exception 'odmowa'; end $$"));
        Db().Exec(QStringLiteral("create trigger odmowa_gamma before update on KONTRAHENT for each row when "
                                 "(old.ID_FIRMY = %1) execute function odmowa_gamma()")
                      .arg(Gamma));
    } else {
        Db().Exec(QStringLiteral("create trigger odmowa_gamma before update on KONTRAHENT when old.ID_FIRMY = %1 "
                                 "begin select raise(abort, 'odmowa'); end")
                      .arg(Gamma));
    }
    const QString before = Snapshot(QStringLiteral("NAZWA || '|' || ADRES_WWW"));
    Ui->ExpectMessage(QStringLiteral("Nie można wprowadzić zmian danych kontrahenta w innych firmach"));
    Edit(Own, [&](TFKontrahent& form) {
        Configure(form, {QStringLiteral("cbWWW")}, {InBeta, InGamma});
        form.ENazwaKrotka->setText(QStringLiteral("Kowal Nowy"));
        form.EAdresWWW->setText(QStringLiteral("nowy.pl"));
        form.BOK->click();
    });
    EXPECT_EQ(Snapshot(QStringLiteral("NAZWA || '|' || ADRES_WWW")), before);
    EXPECT_FALSE(Db().InTransaction());
    EXPECT_TRUE(Ui->Messages().last().contains(QStringLiteral("odmowa")));
}

TEST_F(PropagationTest, AChangeConfiguredInOneFormIsNotRunByTheSaveOfTheNext)
{
    Edit(Own, [&](TFKontrahent& form) {
        Configure(form, {QStringLiteral("cbWWW")}, {InBeta});
        form.EAdresWWW->setText(QStringLiteral("pierwszy.pl"));
        form.BOK->click();
    });
    EXPECT_EQ(Column(InBeta, QStringLiteral("ADRES_WWW")), QStringLiteral("pierwszy.pl"));
    Edit(Own, [&](TFKontrahent& form) {
        EXPECT_FALSE(form.cbWprowadzZmiany->isChecked());
        form.EAdresWWW->setText(QStringLiteral("drugi.pl"));
        form.BOK->click();
    });
    EXPECT_EQ(Column(Own, QStringLiteral("ADRES_WWW")), QStringLiteral("drugi.pl"));
    EXPECT_EQ(Column(InBeta, QStringLiteral("ADRES_WWW")), QStringLiteral("pierwszy.pl"));
}

// The other workstation: a second program process on the same database.
class LockingWorkstation
{
public:
    explicit LockingWorkstation(const QString& database)
    {
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_ready = StartHelperTest(m_process, kPropagationLockHelper, {{QStringLiteral("DORMO_WORKSTATION_DB"), database}}) &&
                  ReadHelperOutputUntil(m_process, m_buffer, "DORMO-READY");
        m_buffer.clear();
    }
    ~LockingWorkstation()
    {
        if (m_process.state() == QProcess::Running) {
            m_process.write("quit\n");
            m_process.waitForFinished(-1);
        }
    }
    bool Ready() const { return m_ready; }
    // Sends one command and waits for its answer line.
    QString Ask(const QString& command)
    {
        m_process.write((command + u'\n').toUtf8());
        m_process.waitForBytesWritten(-1);
        for (;;) {
            const qsizetype at = m_buffer.indexOf("DORMO-ANSWER");
            const qsizetype end = at < 0 ? -1 : m_buffer.indexOf('\n', at);
            if (end >= 0) {
                const QString answer = QString::fromUtf8(m_buffer.mid(at + 12, end - at - 12).trimmed());
                m_buffer.remove(0, end + 1);
                return answer;
            }
            if (!m_process.waitForReadyRead(-1)) return QStringLiteral("(no answer)");
            m_buffer += m_process.readAllStandardOutput();
        }
    }

private:
    QProcess m_process;
    QByteArray m_buffer;
    bool m_ready = false;
};

TEST_F(PropagationTest, ARowHeldOpenOnAnotherWorkstationFailsTheSave)
{
    LockingWorkstation other(DatabasePath());
    ASSERT_TRUE(other.Ready());
    // The other workstation has Gamma's row open in its contractor form.
    ASSERT_EQ(other.Ask(QStringLiteral("lock %1").arg(InGamma)), QStringLiteral("taken"));
    // Should the lock not be asked first, the server's wait would end the write: shortened for the test.
    if (TestsRunOnServer()) DataM->EditConnection->Exec(QStringLiteral("set lock_timeout = 1500"));
    const QString before = Snapshot(QStringLiteral("NAZWA || '|' || ADRES_WWW"));
    Ui->ExpectMessage(QStringLiteral("są właśnie edytowane na innym stanowisku"));
    Edit(Own, [&](TFKontrahent& form) {
        Configure(form, {QStringLiteral("cbWWW")}, {InBeta, InGamma});
        form.ENazwaKrotka->setText(QStringLiteral("Kowal Nowy"));
        form.EAdresWWW->setText(QStringLiteral("nowy.pl"));
        form.BOK->click();
    });
    EXPECT_EQ(Snapshot(QStringLiteral("NAZWA || '|' || ADRES_WWW")), before);
    EXPECT_EQ(other.Ask(QStringLiteral("release")), QStringLiteral("released"));
    // Once the other form is closed the same change goes through.
    Edit(Own, [&](TFKontrahent& form) {
        Configure(form, {QStringLiteral("cbWWW")}, {InBeta, InGamma});
        form.EAdresWWW->setText(QStringLiteral("nowy.pl"));
        form.BOK->click();
    });
    EXPECT_EQ(Column(InGamma, QStringLiteral("ADRES_WWW")), QStringLiteral("nowy.pl"));
}

// The other workstation of the test above: holds a contractor row as its open form does.
TEST(PropagationWorkstation, DISABLED_HoldsAContractorOpen)
{
    const QString database = qEnvironmentVariable("DORMO_WORKSTATION_DB");
    if (database.isEmpty())
        GTEST_SKIP() << "run by ARowHeldOpenOnAnotherWorkstationFailsTheSave";
    ScriptedUi ui;
    ASSERT_TRUE(OpenTestProgram(database));
    TADOConnection& edit = *DataM->EditConnection;
    std::vector<dormo::db::RowLockTarget> held;
    std::cout << "DORMO-READY" << std::endl;
    std::string line;
    while (std::getline(std::cin, line)) {
        const QStringList words = QString::fromStdString(line).split(u' ', Qt::SkipEmptyParts);
        if (words.isEmpty() || words[0] == u"quit") break;
        QString answer;
        try {
            if (words[0] == u"lock") {
                if (!edit.InTransaction()) edit.BeginTrans();
                const dormo::db::RowLockTarget row{QStringLiteral("KONTRAHENT"), QStringLiteral("ID_KONTRAHENTA"),
                                                   words.value(1).toInt()};
                const bool taken = edit.dialect().LockRowForEdit(*edit.session(), row);
                if (taken) held.push_back(row);
                answer = taken ? QStringLiteral("taken") : QStringLiteral("refused");
            } else if (words[0] == u"release") {
                // The form's end: its locks given back and its transaction ended.
                for (const dormo::db::RowLockTarget& row : held)
                    edit.dialect().UnlockRowForEdit(*edit.session(), row);
                held.clear();
                while (edit.InTransaction())
                    edit.RollbackTrans();
                answer = QStringLiteral("released");
            }
        } catch (const Exception& e) {
            answer = QStringLiteral("error ") + e.Message;
        }
        std::cout << "DORMO-ANSWER " << answer.toStdString() << std::endl;
    }
    StopTestProgram();
}

} // namespace

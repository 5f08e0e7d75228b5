// The notices window as an office uses it: "Powiadomienia" from the main menu through the rights
// check, the liabilities of March 2026 of two partners and their company, the ticked rows sent to
// a fake SMS provider by the worker, the statuses asked after the wait, a failing or cancelled
// sending, the filter, the period controls, the account's state and an unusable channel; and the
// page "Mail": the ticked rows as e-mails to a fake SMTP server, a declaration's PDF attached.
#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QPushButton>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QRegularExpression>
#include <QSemaphore>
#include <QSpinBox>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

#include <functional>
#include <memory>
#include <mutex>

#include <gtest/gtest.h>

#include "app/ProgramMain.h"
#include "database/procedures/Sms.h"
#include "dormo/core/Data.h"
#include "dormo/core/Globals.h"
#include "dormo/declarations/DeclarationLookups.h"
#include "dormo/mail/KlientEPoczty.h"
#include "dormo/mail/Outbox.h"
#include "dormo/mainwindow/Main.h"
#include "dormo/notices/Powiadomienia.h"
#include "dormo/notices/PowiadomieniaModul.h"
#include "dormo/notices/ZobowiazaniaViaSMS.h"
#include "dormo/sms/Wysylanie.h"
#include "dormo/sms/WysylanieSMS.h"
#include "platform/db/ADOCommand.h"
#include "platform/db/ADOConnection.h"
#include "platform/db/Parameters.h"
#include "platform/tools/AlgoTools.h"
#include "platform/tools/OpcjeSystemowe.h"
#include "support/ClerkRights.h"
#include "support/LocalHttpServer.h"
#include "support/LocalSmtpServer.h"
#include "support/MailAccount.h"
#include "support/SignedInCompany.h"

namespace notices {

using dormo::database::SmsOutgoing;
using dormo::database::SmsReport;
using dormo::database::SmsSendResult;

// The provider as the notices reach it from the sending worker: it takes the texts (or refuses
// the one it is told to), reports them delivered once told, and tells the balance.
class FakeProvider final : public dormo::database::SmsGateway
{
public:
    QString Sender() const override { return QStringLiteral("Biuro"); }
    bool ReportsSinceLastCheck() const override { return false; }
    SmsSendResult Send(const SmsOutgoing& message) override
    {
        std::function<void(int)> hook;
        SmsSendResult result;
        int call = 0;
        {
            const std::lock_guard lock(m_lock);
            call = ++m_calls;
            if (call == FailingCall) {
                result.Outcome = SmsSendResult::TOutcome::NotSent;
                result.Text = QStringLiteral("Numer zablokowany");
                return result;
            }
            Sent.append(message);
            hook = AfterSend;
        }
        result.Outcome = SmsSendResult::TOutcome::Accepted;
        result.ProviderId = QStringLiteral("p-") + message.MessageId;
        if (hook) hook(call);
        return result;
    }
    QList<SmsReport> NewReports() override { return {}; }
    QList<SmsReport> ReportsOf(const QString& messageId) override
    {
        const std::lock_guard lock(m_lock);
        ++StatusQueries;
        if (!Delivered) return {};
        return {SmsReport{messageId, QStringLiteral("DELIVERED"), QStringLiteral("Doręczona"), {}}};
    }
    QString Balance() override { return QStringLiteral("123,45 PLN"); }

    QStringList Texts() const
    {
        const std::lock_guard lock(m_lock);
        QStringList texts;
        for (const SmsOutgoing& m : Sent)
            texts << m.Phone + u' ' + m.Text;
        return texts;
    }

    int FailingCall = 0;
    bool Delivered = false;
    int StatusQueries = 0;
    // Runs on the worker after a message was taken, with the number of the call.
    std::function<void(int)> AfterSend;
    QList<SmsOutgoing> Sent;

private:
    mutable std::mutex m_lock;
    int m_calls = 0;
};

constexpr int kBakery = 8001;
constexpr int kBaker = 7001;
constexpr int kNoPhone = 7002;
constexpr int kPartnerTemplate = 9101;
const QString kVatText =
    QStringLiteral("+48600100200 Zobowiazanie: VAT-7, dokument FV 12 na kwote 1 234,50PLN(do zaplaty).");
const QString kPitText = QStringLiteral("+48600100200 Zobowiazanie: PIT-5L, dokument PIT-5L 03/2026 na kwote "
                                        "200,00PLN(nadplata).");

// The page's tree against the XML text its list procedure gives any other caller for March 2026:
// the same nodes in the same order, each row's columns and record as the text states them (a
// column or a slot whose attribute the node lacks stays unset).
void ExpectPageIsTheListedText(const TFPowiadomienia& window, const QTreeWidget& tree,
                               const QString& procedure, const QString& contact)
{
    QObject owner;
    TADOCommand* command = DataM->CreateIndependentConnection(&owner, 0);
    command->CommandType = cmdStoredProc;
    command->SetCommandText(procedure);
    command->Parameters()->CreateParameter(QStringLiteral("@Okres"), ftDateTime, pdInput, 0,
                                           QDate(2026, 3, 1));
    command->Parameters()->CreateParameter(QStringLiteral("@IDUzytkownika"), ftInteger, pdInput, 0,
                                           TAktualnyUzytkownik::ID);
    const dormo::db::Recordset result = command->Execute();
    ASSERT_TRUE(result && !result->AtEnd());
    QDomDocument document;
    ASSERT_TRUE(document.setContent(result->Value(0).toString()));
    const std::pair<int, QString> columns[] = {{0, QStringLiteral("Nazwa")},
                                               {1, QStringLiteral("Firma")},
                                               {2, QStringLiteral("Dokument")},
                                               {3, QStringLiteral("Status_Dokumentu")},
                                               {6, QStringLiteral("Wyslano")},
                                               {7, QStringLiteral("Status_Wiadomosci")},
                                               {8, QStringLiteral("Status_Doreczenia")}};
    const auto amount = [](const QDomElement& e, const QString& name) {
        return e.hasAttribute(name) ? QVariant(e.attribute(name).toDouble()) : QVariant();
    };
    const auto number = [](const QDomElement& e, const QString& name) {
        return e.hasAttribute(name) ? e.attribute(name).toInt() : -1;
    };
    int compared = 0;
    const std::function<void(const QDomElement&, const QList<const QTreeWidgetItem*>&)> compare =
        [&](const QDomElement& parent, const QList<const QTreeWidgetItem*>& rows) {
            qsizetype i = 0;
            for (QDomElement e = parent.firstChildElement(); !e.isNull(); e = e.nextSiblingElement(), ++i) {
                ASSERT_LT(i, rows.size())
                    << e.tagName().toStdString() << " " << e.attribute("Nazwa").toStdString();
                const QTreeWidgetItem* row = rows[i];
                const std::string where =
                    e.tagName().toStdString() + " " + e.attribute("Nazwa").toStdString();
                for (const auto& [column, attribute] : columns)
                    EXPECT_EQ(row->data(column, Qt::DisplayRole),
                              e.hasAttribute(attribute) ? QVariant(e.attribute(attribute)) : QVariant())
                        << where << " " << attribute.toStdString();
                const TZobowiazanieDane* dane = DaneWezla(row);
                ASSERT_NE(dane, nullptr) << where;
                EXPECT_EQ(dane->Kwota_Aktualna, amount(e, QStringLiteral("Kwota_Aktualna"))) << where;
                EXPECT_EQ(dane->Kwota_Doreczona, amount(e, QStringLiteral("Kwota_Doreczona"))) << where;
                EXPECT_EQ(dane->Kontakt(), e.attribute(contact)) << where;
                EXPECT_EQ(dane->ID_Udzialowca, number(e, QStringLiteral("ID_Udzialowca"))) << where;
                EXPECT_EQ(dane->Zrodlo_Tabela, e.attribute(QStringLiteral("Zrodlo_Tabela"))) << where;
                EXPECT_EQ(dane->Zrodlo_ID, number(e, QStringLiteral("Zrodlo_ID"))) << where;
                EXPECT_EQ(dane->ID_Wysylki, number(e, QStringLiteral("ID_Wysylki"))) << where;
                EXPECT_EQ(dane->Ikona, number(e, QStringLiteral("Ikona"))) << where;
                // Its image, the amounts to the right and the date sent centred.
                EXPECT_EQ(row->icon(0).cacheKey(), window.Ikona(&tree, dane->Ikona).cacheKey()) << where;
                EXPECT_FALSE(row->icon(0).isNull()) << where;
                EXPECT_EQ(row->data(4, Qt::TextAlignmentRole),
                          QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter));
                EXPECT_EQ(row->data(5, Qt::TextAlignmentRole),
                          QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter));
                EXPECT_EQ(row->data(6, Qt::TextAlignmentRole),
                          QVariant::fromValue(Qt::Alignment(Qt::AlignCenter)));
                EXPECT_FALSE(row->data(3, Qt::TextAlignmentRole).isValid()) << where;
                ++compared;
                QList<const QTreeWidgetItem*> children;
                for (int c = 0; c < row->childCount(); ++c)
                    children << row->child(c);
                compare(e, children);
            }
            EXPECT_EQ(i, rows.size()) << parent.tagName().toStdString();
        };
    QList<const QTreeWidgetItem*> tops;
    for (int i = 0; i < tree.topLevelItemCount(); ++i)
        tops << tree.topLevelItem(i);
    compare(document.documentElement(), tops);
    EXPECT_GT(compared, 0);
}

class LiabilityNoticesTest : public SignedInCompany
{
protected:
    // A ticked row in a collapsed branch, or under a row the filter hides, is not sent: "Wyślij"
    // finds nothing to send. The filter is left on "Nowak".
    void ExpectHiddenTickedRowNotSent(TFPowiadomienia& window, QTreeWidgetItem* row)
    {
        row->parent()->setExpanded(false);
        Ui->ExpectMessage(QStringLiteral("Zaznacz proszę pozycje do wysłania"));
        window.acWyslij->trigger();
        row->parent()->setExpanded(true);
        window.Lokator->setText(QStringLiteral("Nowak"));
        Ui->ExpectMessage(QStringLiteral("Zaznacz proszę pozycje do wysłania"));
        window.acWyslij->trigger();
    }
    void SetUp() override
    {
        RegisterProgramWindows();
        SignedInCompany::SetUp();
        Provider = std::make_shared<FakeProvider>();
        m_previous = dormo::database::SetSmsGateway(Provider);
        ProgramOptions::SMSLogin = QStringLiteral("biuro-sms");
        ProgramOptions::SMSHaslo = QStringLiteral("tajne");
        ProgramOptions::SMSSender = QStringLiteral("Biuro");

        GiveCompanyRow(kBakery, QStringLiteral("Zielona sp.c."));
        GivePartnerRow(kBaker, QStringLiteral("Piekarnia Zielona"));
        GivePartnerRow(kNoPhone, QStringLiteral("Nowak"));
        Db().Exec(QStringLiteral("insert into KP_UDZIALY (ID_REMANENTU, ID_UDZIALOWCA, PROCENT) select ID, :p, 100 "
                                 "from KP_REMANENT where ID_FIRMY = :f"),
                  {{QStringLiteral("p"), kBaker}, {QStringLiteral("f"), kBakery}});
        Db().Exec(QStringLiteral("insert into KP_ADRES_UDZIALOWCA (ID_Udzialowca, TYP_ADRESU, Data_OD, MIASTO, "
                                 "TELEFON) values (:p, 'M', '2020-01-01', 'Demomiasto', '600 100 200')"),
                  {{QStringLiteral("p"), kBaker}});
        Db().Exec(QStringLiteral("insert into KP_WZORZEC_DEKLARACJI (ID, TYP, NAZWA_TYPU, Nazwa, NazwaWzorca, "
                                 "UdzialowiecProgramFirma) values (:id, :id, 'PIT-5L', 'PIT-5L', 'PIT5L', -1)"),
                  {{QStringLiteral("id"), kPartnerTemplate}});
        Vat = Declaration(1000, kBakery, 1, QStringLiteral("FV 12"), 1234.50, {});
        Declaration(kPartnerTemplate, kBaker, -1, QStringLiteral("PIT-5L 03/2026"), {}, 200.0);
        Declaration(kPartnerTemplate, kNoPhone, -1, QStringLiteral("PIT-5L 03/2026"), 50.0, {});
        // A declaration that is not the final one of its month is no liability.
        Db().Exec(QStringLiteral("update KP_DEKLARACJA set WLASCIWA = 0 where ID = :id"),
                  {{QStringLiteral("id"), Declaration(1000, kBakery, 1, QStringLiteral("FV 11"), 99.0, {})}});
        SetUpDone();
    }
    void TearDown() override
    {
        dormo::database::SetSmsGateway(m_previous);
        SignedInCompany::TearDown();
    }

    // A final declaration of March 2026 with what it states to pay or overpaid.
    int Declaration(int templateId, int owner, int side, const QString& name, const QVariant& toPay,
                    const QVariant& overpaid)
    {
        const int id = 9500 + ++m_declarations;
        const QVariantMap p{{QStringLiteral("id"), id},          {QStringLiteral("w"), templateId},
                            {QStringLiteral("o"), owner},         {QStringLiteral("s"), side},
                            {QStringLiteral("n"), name},          {QStringLiteral("z"), toPay},
                            {QStringLiteral("v"), overpaid}};
        Db().Exec(QStringLiteral("insert into KP_DEKLARACJA (ID, ID_WZORCA, ID_UDZIALOWCA, UdzialowiecFirma, "
                                 "MIESIAC_ROK, Nazwa, WLASCIWA, Status_KOD, Status) values (:id, :w, :o, :s, "
                                 "'2026-03-01', :n, 1, 0, 'Nie dotyczy')"),
                  p);
        Db().Exec(QStringLiteral("insert into KP_D_KWOTY (ID_DEKLARACJI, DoZaplaty, Nadplata) values (:id, :z, :v)"), p);
        return id;
    }

    // Opens "Powiadomienia" from the main menu and runs the step in the window, moved to March 2026.
    void Open(const std::function<void(TFPowiadomienia&)>& step, bool march = true)
    {
        bool ran = false;
        Ui->QueueForm<TFPowiadomienia>([&](TFPowiadomienia& window) {
            ran = true;
            if (march) window.UstawOkres(QDate(2026, 3, 1));
            step(window);
            if (window.isVisible()) window.acZamknij->trigger();
        });
        RunCommand(QStringLiteral("mPowiadomienia"));
        EXPECT_TRUE(ran) << "The window did not open";
    }

    // The row whose first columns read so (column 0, and column 2 when given).
    static QTreeWidgetItem* Row(const TFPowiadomienia& window, const QString& name, const QString& document = {})
    {
        QTreeWidgetItem* found = nullptr;
        const std::function<void(QTreeWidgetItem*)> walk = [&](QTreeWidgetItem* node) {
            if (node->text(0) == name && (document.isEmpty() || node->text(2) == document)) found = node;
            for (int i = 0; i < node->childCount(); ++i)
                walk(node->child(i));
        };
        for (int i = 0; i < window.treeZobowiazaniaViaSMS->topLevelItemCount(); ++i)
            walk(window.treeZobowiazaniaViaSMS->topLevelItem(i));
        EXPECT_NE(found, nullptr) << name.toStdString() << " " << document.toStdString();
        return found;
    }
    static QStringList ShownTops(const TFPowiadomienia& window)
    {
        QStringList shown;
        for (int i = 0; i < window.treeZobowiazaniaViaSMS->topLevelItemCount(); ++i)
            if (!window.treeZobowiazaniaViaSMS->topLevelItem(i)->isHidden())
                shown << window.treeZobowiazaniaViaSMS->topLevelItem(i)->text(0);
        return shown;
    }

    std::shared_ptr<FakeProvider> Provider;
    int Vat = 0;

private:
    std::shared_ptr<dormo::database::SmsGateway> m_previous;
    int m_declarations = 0;
};

TEST(LiabilityNoticeText, EachRowGivesItsTextByteForByte)
{
    struct Case
    {
        QString name, document;
        QVariant current, delivered;
        QString text;
    };
    const Case cases[] = {
        {QStringLiteral("VAT-7"), QStringLiteral("FV 12"), -1234.5, -1000.0,
         QStringLiteral("Zobowiazanie: VAT-7, dokument FV 12 na kwote 1 234,50PLN(do zaplaty), zmiana kwoty, "
                        "poprzednio bylo 1 000,00PLN(do zaplaty).")},
        {QStringLiteral("VAT-7"), {}, 0.0, {}, QStringLiteral("Zobowiazanie: VAT-7 na kwote 0,00PLN.")},
        {QStringLiteral("PIT-5L"), QStringLiteral("D 1"), 1234567.891, 1234567.89,
         QStringLiteral("Zobowiazanie: PIT-5L, dokument D 1 na kwote 1 234 567,89PLN(nadplata).")},
        {QStringLiteral("ZUS"), {}, {}, 300.0,
         QStringLiteral("Zobowiazanie: ZUS, zmiana kwoty, poprzednio bylo 300,00PLN(nadplata).")},
        {QStringLiteral("CIT-8"), QStringLiteral("X"), {}, {}, QStringLiteral("Zobowiazanie: CIT-8, dokument X.")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TekstZobowiazania(c.name, c.document, c.current, c.delivered), c.text) << c.text.toStdString();
    // A plain blank groups the thousands, never the locale's no-break space.
    EXPECT_FALSE(TekstZobowiazania(QStringLiteral("A"), {}, -1234.5, {}).contains(QChar(0x00A0)));
}

TEST_F(LiabilityNoticesTest, WithoutTheRightTheCommandShowsTheRefusalAndOpensNothing)
{
    ClerkWithout clerk(Db(), {QStringLiteral("KP.Koresp.WyslijSMS")});
    Ui->ExpectMessage(QStringLiteral("Korespondencja / Wysyłanie SMS"));
    RunCommand(QStringLiteral("mPowiadomienia"));
    EXPECT_EQ(Provider->Texts(), QStringList{});
}

TEST_F(LiabilityNoticesTest, TheWindowOpensOnTheAccountingMonthOrOnTodaysMonth)
{
    const QDate today = QDate::currentDate();
    const QDate thisMonth(today.year(), today.month(), 1);
    struct Case
    {
        int year, month;
        QDate expected;
    };
    const Case cases[] = {
        {2025, 12, QDate(2025, 12, 1)},
        {2007, 5, thisMonth},
        {today.year() + 1, 1, thisMonth},
    };
    // The company's books reach back to 2007; each month is chosen as the status bar's panel does.
    BooksFrom(2007);
    for (const Case& c : cases) {
        ASSERT_TRUE(Window->CanChangeYear(c.year, c.month)) << c.year;
        Month(c.year, c.month);
        ASSERT_EQ(MiesiacAktualny.Rok, c.year);
        Open([&](TFPowiadomienia& window) { EXPECT_EQ(window.Okres(), c.expected) << c.year; }, false);
    }
}

TEST_F(LiabilityNoticesTest, MarchShowsTheLiabilitiesWithTheirAmountsColoursAndTickBoxes)
{
    Open([&](TFPowiadomienia& window) {
        EXPECT_EQ(window.windowTitle(), QStringLiteral("Powiadomienia"));
        // The title bar's caption in sight: the snapshot button stands at the bar's right end.
        EXPECT_EQ(window.LName->text(), QStringLiteral("Powiadomienia"));
        EXPECT_TRUE(window.sbPhoto->isVisible());
        EXPECT_EQ(window.sbPhoto->geometry().right(), window.Belka->width() - 1);
        EXPECT_GT(window.sbPhoto->x(), window.LName->x() + window.LName->fontMetrics().horizontalAdvance(window.LName->text()));
        EXPECT_EQ(ShownTops(window), (QStringList{QStringLiteral("Nowak Jan"), QStringLiteral("Piekarnia Zielona Jan")}));
        QTreeWidgetItem* vat = Row(window, QStringLiteral("VAT-7"), QStringLiteral("FV 12"));
        QTreeWidgetItem* pit = Row(window, QStringLiteral("PIT-5L"), QStringLiteral("PIT-5L 03/2026"));
        QTreeWidgetItem* company = Row(window, QStringLiteral("Zielona sp.c."));
        ASSERT_TRUE(vat && pit && company);
        EXPECT_EQ(vat->parent(), company);
        EXPECT_EQ(company->parent()->text(0), QStringLiteral("Piekarnia Zielona Jan"));
        EXPECT_EQ(vat->text(1), QStringLiteral("Zielona sp.c."));
        EXPECT_EQ(vat->text(4), QStringLiteral("-1 234,50"));
        EXPECT_TRUE(vat->font(4).bold());
        EXPECT_EQ(vat->foreground(4).color(), QColor(255, 0, 0));
        EXPECT_EQ(vat->foreground(0).color(), QColor(255, 0, 0)); // a row two levels down
        EXPECT_EQ(pit->text(4), QStringLiteral("200,00"));
        EXPECT_EQ(pit->foreground(4).color(), QColor(0, 0, 255));
        EXPECT_EQ(pit->foreground(0).color(), QColor(0, 128, 0));
        EXPECT_EQ(company->parent()->background(0).color(), QColor(160, 160, 164));
        EXPECT_EQ(StateIndex(vat), 1);
        EXPECT_EQ(StateIndex(pit), 1);
        EXPECT_EQ(StateIndex(company), 0); // a group row: no amount, no document
        // Nowak has no phone: his liability has no tick box.
        const QTreeWidgetItem* noPhone = window.treeZobowiazaniaViaSMS->topLevelItem(0)->child(0);
        EXPECT_EQ(noPhone->text(4), QStringLiteral("-50,00"));
        EXPECT_EQ(StateIndex(noPhone), 0);
        EXPECT_TRUE(window.acWyslij->isEnabled());
    });
}

TEST_F(LiabilityNoticesTest, TickedRowsGoToTheProviderAndTheirStatusesComeAfterTheWait)
{
    Open([&](TFPowiadomienia& window) {
        // Nothing ticked: nothing goes.
        Ui->ExpectMessage(QStringLiteral("Zaznacz proszę pozycje do wysłania"));
        window.acWyslij->trigger();
        EXPECT_EQ(Provider->Texts(), QStringList{});

        SetStateIndex(Row(window, QStringLiteral("VAT-7"), QStringLiteral("FV 12")), 2);
        SetStateIndex(Row(window, QStringLiteral("PIT-5L"), QStringLiteral("PIT-5L 03/2026")), 2);
        // Ticked by code without a phone: never sent.
        SetStateIndex(window.treeZobowiazaniaViaSMS->topLevelItem(0)->child(0), 2);
        const int loads = window.Wczytania();
        window.BOK->click(); // "Wyślij"
        EXPECT_EQ(Provider->Texts(), (QStringList{kPitText, kVatText}));
        // The wait before the statuses: a timer with its progress, every action off but the payments.
        ASSERT_TRUE(window.tmCzekaj->isActive());
        EXPECT_EQ(window.tmCzekaj->interval(), 12000);
        EXPECT_EQ(window.TytulPostepu(), QStringLiteral("Oczekiwanie na pobranie statusów ..."));
        for (QAction* a : {window.acZaznaczWszystko, window.acOdznaczWszystko, window.acPobierzStatusy,
                           window.acStanKonta, window.acWyslij, window.acZamknij, window.acOdswiez,
                           window.acMiesiacNastepny, window.acMiesiacPoprzedni, window.acRokNastepny,
                           window.acRokPoprzedni, window.acFiltrTylkoZaznaczone, window.acFiltrWyszukiwanieIntuicyjne,
                           window.acRozwinDrzewo, window.acZwinDrzewo, window.acRozwinGalaz, window.acZwinGalaz,
                           window.acZarejestrujSieWInfoBIP, window.acZalogujSieDoInfoBIP})
            EXPECT_FALSE(a->isEnabled()) << a->objectName().toStdString();
        EXPECT_TRUE(window.acPlatnosci->isEnabled());
        EXPECT_FALSE(window.BAnuluj->isEnabled());
        EXPECT_EQ(window.Wczytania(), loads);

        Provider->Delivered = true;
        window.CzekajKoniec();
        EXPECT_FALSE(window.PostepTrwa());
        EXPECT_EQ(window.Wczytania(), loads + 2); // the new sendings' rows, then their statuses
        QTreeWidgetItem* vat = Row(window, QStringLiteral("VAT-7"), QStringLiteral("FV 12"));
        EXPECT_EQ(vat->text(7), QStringLiteral("Wysłana"));
        EXPECT_EQ(vat->text(8), QStringLiteral("Doręczona"));
        EXPECT_EQ(vat->text(5), QStringLiteral("-1 234,50"));
        EXPECT_FALSE(vat->text(6).isEmpty());
        EXPECT_EQ(StateIndex(vat), 1); // ticks do not survive the reload

        // The amount changes: the next text tells what was delivered before.
        Db().Exec(QStringLiteral("update KP_D_KWOTY set DoZaplaty = 1500 where ID_DEKLARACJI = :id"),
                  {{QStringLiteral("id"), Vat}});
        window.acOdswiez->trigger();
        vat = Row(window, QStringLiteral("VAT-7"), QStringLiteral("FV 12"));
        EXPECT_TRUE(vat->font(5).bold());
        SetStateIndex(vat, 2);
        window.acWyslij->trigger();
        EXPECT_EQ(Provider->Texts().value(2),
                  QStringLiteral("+48600100200 Zobowiazanie: VAT-7, dokument FV 12 na kwote 1 500,00PLN(do zaplaty), "
                                 "zmiana kwoty, poprzednio bylo 1 234,50PLN(do zaplaty)."));
        window.CzekajKoniec();
    });
    EXPECT_EQ(Db().Scalar(QStringLiteral("select count(*) from KP_POWIADOMIENIE_ZRODLO where Kanal = 'SMS' and "
                                         "Zrodlo_Tabela = 'KP_D_PRZEGLADARKA' and Zrodlo_ID = :id"),
                          {{QStringLiteral("id"), Vat}})
                  .toInt(),
              2);
}

TEST_F(LiabilityNoticesTest, BothPagesShowTheRowsTheirListProceduresGiveOtherCallers)
{
    // Nowak owns a share of the bakery too: its liabilities are listed under both partners, each
    // with the notices sent to that partner.
    Db().Exec(QStringLiteral("insert into KP_UDZIALY (ID_REMANENTU, ID_UDZIALOWCA, PROCENT) select ID, :p, 50 "
                             "from KP_REMANENT where ID_FIRMY = :f"),
              {{QStringLiteral("p"), kNoPhone}, {QStringLiteral("f"), kBakery}});
    Db().Exec(QStringLiteral("update KP_UDZIALOWIEC set E_MAIL = 'piekarnia@klient.pl' where ID = :p"),
              {{QStringLiteral("p"), kBaker}});
    // An e-mail of the PIT-5L sent by the outbox, one of the VAT-7 still waiting.
    const auto mail = [&](int declaration, int state, const QVariant& sent, double amount) {
        Db().Exec(QStringLiteral("insert into ZD_WIADOMOSC (IdSesji, IdKonta, IdUzytkownika, RodzajKonta, Temat, "
                                 "Tresc, AdresyDo, AdresyDW, AdresyUDW, Stan, Proby, Utworzona, Wyslana) values "
                                 "('{s}', 1, :u, 1, 'T', 'B', 'piekarnia@klient.pl', '', '', :stan, 0, "
                                 "'2026-04-02 10:00:00', :w)"),
                  {{QStringLiteral("u"), TAktualnyUzytkownik::ID}, {QStringLiteral("stan"), state},
                   {QStringLiteral("w"), sent}});
        Db().Exec(QStringLiteral("insert into KP_POWIADOMIENIE_ZRODLO (Kanal, ID_Wysylki, Zrodlo_Tabela, Zrodlo_ID, "
                                 "Zrodlo_Pole, Zrodlo_Wartosc) select 'MAIL', max(ID), 'KP_D_PRZEGLADARKA', :d, "
                                 "'KWOTA', :a from ZD_WIADOMOSC"),
                  {{QStringLiteral("d"), declaration}, {QStringLiteral("a"), amount}});
    };
    mail(Vat, 0, QVariant(), -1234.5);
    mail(Vat + 1, 1, QStringLiteral("2026-04-02 10:05:00"), 199.999);
    Open([&](TFPowiadomienia& window) {
        // The baker's two liabilities sent and delivered, then the VAT-7's amount changed.
        SetStateIndex(Row(window, QStringLiteral("VAT-7"), QStringLiteral("FV 12")), 2);
        SetStateIndex(Row(window, QStringLiteral("PIT-5L"), QStringLiteral("PIT-5L 03/2026")), 2);
        window.BOK->click();
        Provider->Delivered = true;
        window.CzekajKoniec();
        Db().Exec(QStringLiteral("update KP_D_KWOTY set DoZaplaty = 1500.125 where ID_DEKLARACJI = :id"),
                  {{QStringLiteral("id"), Vat}});
        window.acOdswiez->trigger();
        QTreeWidgetItem* vat = Row(window, QStringLiteral("VAT-7"), QStringLiteral("FV 12"));
        ASSERT_NE(vat, nullptr);
        EXPECT_EQ(vat->text(8), QStringLiteral("Doręczona"));
        ExpectPageIsTheListedText(window, *window.treeZobowiazaniaViaSMS, QStringLiteral("KP_SMS_PobierzListeZobowiazan"),
                                  QStringLiteral("Telefon"));
        window.Strony->setCurrentWidget(window.tabZobowiazaniaViaMail);
        ExpectPageIsTheListedText(window, *window.treeZobowiazaniaViaMail, QStringLiteral("KP_Mail_PobierzListeZobowiazan"),
                                  QStringLiteral("eMail"));
    });
}

TEST_F(LiabilityNoticesTest, AFailingOrCancelledSendingStopsBeforeTheNextMessage)
{
    for (int i = 0; i < 3; ++i)
        Declaration(1000, kBakery, 1, QStringLiteral("FV 2%1").arg(i), 10.0 + i, {});
    struct Case
    {
        const char* name;
        int failing;
        bool cancel;
        int sent;
    };
    const Case cases[] = {{"the third fails", 3, false, 2}, {"cancelled after the second", 0, true, 2}};
    for (const Case& c : cases) {
        Provider = std::make_shared<FakeProvider>();
        dormo::database::SetSmsGateway(Provider);
        Provider->FailingCall = c.failing;
        QSemaphore cancelled;
        if (c.cancel)
            Provider->AfterSend = [&](int call) {
                if (call != 2) return;
                // The user's "Anuluj" on the status bar, while the worker waits for it.
                QMetaObject::invokeMethod(
                    Window.get(),
                    [&] {
                        auto* anuluj = Window->findChild<QToolButton*>(QStringLiteral("BAnulujPostep"));
                        EXPECT_NE(anuluj, nullptr);
                        if (anuluj) anuluj->click();
                        cancelled.release();
                    },
                    Qt::QueuedConnection);
                cancelled.acquire();
            };
        Open([&](TFPowiadomienia& window) {
            ASSERT_EQ(window.ModulSMS->Filtr->Tekst, QString());
            window.acZaznaczWszystko->trigger();
            const int loads = window.Wczytania();
            if (c.failing)
                Ui->ExpectMessage(QStringLiteral("Podczas wysyłania wystąpił błąd:\nWiadomość do Piekarnia Zielona "
                                                 "Jan nie została wysłana: Numer zablokowany"));
            window.acWyslij->trigger();
            EXPECT_EQ(Provider->Texts().size(), c.sent) << c.name;
            EXPECT_FALSE(window.tmCzekaj->isActive()) << c.name;
            EXPECT_EQ(window.Wczytania(), loads) << c.name;
            EXPECT_FALSE(window.PostepTrwa());
        });
    }
}

TEST_F(LiabilityNoticesTest, TheFilterShowsMatchingAndTickedTopRowsAndHiddenRowsAreNotSent)
{
    Open([&](TFPowiadomienia& window) {
        const QStringList both{QStringLiteral("Nowak Jan"), QStringLiteral("Piekarnia Zielona Jan")};
        const QStringList bakery{QStringLiteral("Piekarnia Zielona Jan")};
        struct Case
        {
            const char* text;
            bool contains;
            QStringList shown;
        };
        const Case cases[] = {
            {"zie", true, bakery}, {"ZIE", true, bakery}, {"zie", false, {}},   {"pie", true, bakery},
            {"pie", false, bakery}, {"   ", false, both},  {"", true, both},
        };
        for (const Case& c : cases) {
            if (window.acFiltrWyszukiwanieIntuicyjne->isChecked() != c.contains)
                window.acFiltrWyszukiwanieIntuicyjne->trigger();
            window.Lokator->setText(QString::fromUtf8(c.text));
            EXPECT_EQ(ShownTops(window), c.shown) << c.text << " " << c.contains;
        }
        QTreeWidgetItem* bakeryRow = window.treeZobowiazaniaViaSMS->topLevelItem(1);
        QTreeWidgetItem* vat = Row(window, QStringLiteral("VAT-7"), QStringLiteral("FV 12"));
        SetStateIndex(window.treeZobowiazaniaViaSMS->topLevelItem(0), 2); // itself ticked, nothing below
        SetStateIndex(vat, 2);                                            // a ticked grandchild
        window.acFiltrTylkoZaznaczone->trigger();
        EXPECT_EQ(ShownTops(window), bakery);
        EXPECT_FALSE(window.ModulSMS->Filtruj()); // the same filter again changes nothing
        window.acFiltrTylkoZaznaczone->trigger();

        ExpectHiddenTickedRowNotSent(window, vat);
        EXPECT_TRUE(bakeryRow->isHidden());
    });
    EXPECT_EQ(Provider->Texts(), QStringList{});
}

TEST_F(LiabilityNoticesTest, ThePeriodMovesWithinItsLimitsAndTheAccountStateIsShown)
{
    Open([&](TFPowiadomienia& window) {
        window.UstawOkres(QDate(2025, 12, 1));
        int loads = window.Wczytania();
        window.acMiesiacNastepny->trigger();
        EXPECT_EQ(window.Okres(), QDate(2026, 1, 1));
        EXPECT_EQ(window.Wczytania(), loads + 2); // the year, then the month

        window.UstawOkres(QDate(2008, 1, 1));
        loads = window.Wczytania();
        window.acMiesiacPoprzedni->trigger();
        window.udMiesiacPoprzedni->click();
        EXPECT_EQ(window.Okres(), QDate(2008, 1, 1));
        EXPECT_EQ(window.Wczytania(), loads);
        window.UstawOkres(QDate(QDate::currentDate().year(), 2, 1));
        loads = window.Wczytania();
        window.acRokNastepny->trigger();
        EXPECT_EQ(window.Okres(), QDate(QDate::currentDate().year(), 2, 1));
        EXPECT_EQ(window.Wczytania(), loads);

        EXPECT_EQ(window.acStanKonta->shortcut(), QKeySequence(Qt::Key_F8));
        window.acStanKonta->trigger();
        EXPECT_TRUE(window.DymekStanKonta->Aktywny);
        EXPECT_FALSE(window.DymekProblem->Aktywny);
        EXPECT_TRUE(QRegularExpression(QStringLiteral("^123,45 PLN\\nSprawdzano \\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d$"))
                        .match(window.DymekStanKonta->Tekst)
                        .hasMatch())
            << window.DymekStanKonta->Tekst.toStdString();
    });
}

TEST_F(LiabilityNoticesTest, WithoutTheSendersNameThePageLoadsAndTellsHowToSend)
{
    ProgramOptions::SMSSender.clear();
    Open([&](TFPowiadomienia& window) {
        EXPECT_EQ(window.treeZobowiazaniaViaSMS->topLevelItemCount(), 2);
        EXPECT_FALSE(window.acWyslij->isEnabled());
        EXPECT_FALSE(window.acPobierzStatusy->isEnabled());
        EXPECT_FALSE(window.acStanKonta->isEnabled());
        EXPECT_FALSE(window.BOK->isEnabled());
        EXPECT_TRUE(window.acOdswiez->isEnabled());
        EXPECT_TRUE(window.Popup->isVisible());
        EXPECT_EQ(window.PopupTytul->text(), QStringLiteral("Usługa wysyłania SMS-ów"));
        EXPECT_TRUE(window.PopupTekst->text().startsWith(QStringLiteral("Aby móc korzystać z funkcji wysyłania SMS-ów")));
    });
}

// ---------------------------------------------------------------------------------- e-mail page

class MailNoticesTest : public LiabilityNoticesTest
{
protected:
    void SetUp() override
    {
        LiabilityNoticesTest::SetUp();
        TLocalHttpServer::TrustTestAuthority(); // the SMTP server's certificate
        TOutbox::SetRetryPause(0);
        Db().Exec(QStringLiteral("update KP_UDZIALOWIEC set E_MAIL = 'piekarnia@klient.pl' where ID = :p"),
                  {{QStringLiteral("p"), kBaker}});
    }
    void TearDown() override
    {
        TOutbox::Instance().Finish();
        LiabilityNoticesTest::TearDown();
    }

    // The company account as a user configures it: "e-Poczta", "Konfiguracja konta".
    void ConfigureAccount(quint16 port)
    {
        ConfigureMailAccount(*Ui, [this](const QString& item) { RunCommand(item); }, port,
                             {.Name = QStringLiteral("Biuro"),
                              .Address = QStringLiteral("biuro@firma.pl"),
                              .Login = QStringLiteral("biuro"),
                              .Password = QStringLiteral("Tajne-hasło-7")});
    }

    static QTreeWidgetItem* MailRow(const TFPowiadomienia& window, const QString& name, const QString& document)
    {
        QTreeWidgetItem* found = nullptr;
        const std::function<void(QTreeWidgetItem*)> walk = [&](QTreeWidgetItem* node) {
            if (node->text(0) == name && node->text(2) == document) found = node;
            for (int i = 0; i < node->childCount(); ++i)
                walk(node->child(i));
        };
        for (int i = 0; i < window.treeZobowiazaniaViaMail->topLevelItemCount(); ++i)
            walk(window.treeZobowiazaniaViaMail->topLevelItem(i));
        EXPECT_NE(found, nullptr) << name.toStdString() << " " << document.toStdString();
        return found;
    }
    // Every row of the mail page ticked, then "Wyślij" as send presses it: no mail goes, the outbox
    // and the sources stay empty, and every PDF made for the messages is gone.
    void SendAllExpectingNothingLeft(const std::function<void(TFPowiadomienia&)>& send)
    {
        TLocalSmtpServer server;
        ASSERT_TRUE(server.Begin());
        ConfigureAccount(server.Port());
        const QDir folder(FolderZalacznikowPowiadomien());
        const QStringList before = folder.entryList(QDir::Files);
        Open([&](TFPowiadomienia& window) {
            window.Strony->setCurrentWidget(window.tabZobowiazaniaViaMail);
            window.acZaznaczWszystko->trigger();
            send(window);
            EXPECT_FALSE(window.PostepTrwa());
        });
        TOutbox::Instance().Finish();
        EXPECT_EQ(server.Messages().size(), 0);
        EXPECT_EQ(Db().Scalar(QStringLiteral("select count(*) from ZD_WIADOMOSC")).toInt(), 0);
        EXPECT_EQ(RecordedAmounts(), QList<double>{});
        EXPECT_EQ(folder.entryList(QDir::Files), before);
    }
    // Each recorded source as "subject of its mail | channel | table | document | field | amount".
    QStringList RecordedSources()
    {
        QStringList sources;
        auto r = Db().Query(QStringLiteral("select M.Temat, Z.Kanal, Z.Zrodlo_Tabela, D.Nazwa, Z.Zrodlo_Pole, "
                                           "Z.Zrodlo_Wartosc from KP_POWIADOMIENIE_ZRODLO Z join ZD_WIADOMOSC M on "
                                           "M.ID = Z.ID_Wysylki left join KP_DEKLARACJA D on D.ID = Z.Zrodlo_ID "
                                           "order by Z.ID"));
        for (; r && !r->AtEnd(); r->Next()) {
            QStringList row;
            for (int i = 0; i < 5; ++i) row << r->Value(i).toString();
            row << QString::number(r->Value(5).toDouble());
            sources << row.join(QStringLiteral(" | "));
        }
        return sources;
    }
    QList<double> RecordedAmounts()
    {
        QList<double> amounts;
        auto r = Db().Query(QStringLiteral("select Z.Zrodlo_Wartosc from KP_POWIADOMIENIE_ZRODLO Z join ZD_WIADOMOSC M on "
                                           "M.ID = Z.ID_Wysylki where Z.Kanal = 'MAIL' order by Z.ID"));
        for (; r && !r->AtEnd(); r->Next())
            amounts << r->Value(0).toDouble();
        return amounts;
    }
};

TEST_F(MailNoticesTest, TickedRowsLeaveFromTheCompanyAccountWithTheDeclarationAsAPdf)
{
    TLocalSmtpServer server;
    ASSERT_TRUE(server.Begin());
    ConfigureAccount(server.Port());
    // The declaration's file name is taken already: the next free one is used, the other kept.
    const QString folder = FolderZalacznikowPowiadomien();
    const QString name = TAlgoTools::CreateValidFileName(OpisDeklaracji(Vat));
    ASSERT_FALSE(name.isEmpty());
    const QString taken = QDir(folder).filePath(name + QStringLiteral(".pdf"));
    {
        QFile file(taken);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("zajety");
    }
    Open([&](TFPowiadomienia& window) {
        window.Strony->setCurrentWidget(window.tabZobowiazaniaViaMail);
        EXPECT_FALSE(window.acPobierzStatusy->isEnabled());
        EXPECT_TRUE(window.acWyslij->isEnabled());
        QTreeWidgetItem* vat = MailRow(window, QStringLiteral("VAT-7"), QStringLiteral("FV 12"));
        QTreeWidgetItem* pit = MailRow(window, QStringLiteral("PIT-5L"), QStringLiteral("PIT-5L 03/2026"));
        ASSERT_TRUE(vat && pit);
        // Nowak has no e-mail address: no tick box, never sent.
        EXPECT_EQ(StateIndex(window.treeZobowiazaniaViaMail->topLevelItem(0)->child(0)), 0);
        SetStateIndex(window.treeZobowiazaniaViaMail->topLevelItem(0)->child(0), 2);
        SetStateIndex(vat, 2);
        SetStateIndex(pit, 2);
        const int loads = window.Wczytania();
        window.acWyslij->trigger();
        EXPECT_FALSE(window.tmCzekaj->isActive()); // no statuses to wait for: reloaded at once
        EXPECT_EQ(window.Wczytania(), loads + 1);
    });
    TOutbox::Instance().Finish();
    // Every file made for the messages is gone; the one that was there stays.
    EXPECT_TRUE(QFile::exists(taken));
    EXPECT_FALSE(QFile::exists(QDir(folder).filePath(name + QStringLiteral("(1).pdf"))));
    QFile::remove(taken);

    const QList<QByteArray> mails = server.Messages();
    ASSERT_EQ(mails.size(), 2);
    EXPECT_TRUE(mails[0].contains("\r\nSubject: Zobowiazanie dokument PIT-5L 03/2026\r\n")) << mails[0].left(600).toStdString();
    EXPECT_TRUE(mails[1].contains("\r\nSubject: Zobowiazanie dokument FV 12\r\n"));
    EXPECT_TRUE(mails[1].contains("To: piekarnia@klient.pl") || mails[1].contains("<piekarnia@klient.pl>"));
    EXPECT_TRUE(mails[1].contains("Zobowiazanie: VAT-7, dokument FV 12 na kwote 1 234,50PLN(do zaplaty)."));
    EXPECT_TRUE(mails[1].contains(("filename=\"" + name + QStringLiteral("(1).pdf\"")).toUtf8())) << name.toStdString();
    EXPECT_TRUE(mails[1].contains("Content-Type: application/pdf"));
    EXPECT_TRUE(mails[1].contains("JVBERi0")); // "%PDF-" in Base64
    EXPECT_EQ(RecordedAmounts(), (QList<double>{200.0, -1234.5}));
    // Each mail's source names the declaration it announced.
    EXPECT_EQ(RecordedSources(),
              (QStringList{QStringLiteral("Zobowiazanie dokument PIT-5L 03/2026 | MAIL | KP_D_PRZEGLADARKA | "
                                          "PIT-5L 03/2026 | KWOTA | 200"),
                           QStringLiteral("Zobowiazanie dokument FV 12 | MAIL | KP_D_PRZEGLADARKA | FV 12 | KWOTA | "
                                          "-1234.5")}));
}

// KP_Mail_ZapiszZrodlo, for a caller other than the page: what it is given, the source's id and
// amount read as numbers, either left empty.
TEST_F(MailNoticesTest, TheSourceProcedureRecordsWhatAnyCallerGivesIt)
{
    Db().Exec(QStringLiteral("insert into ZD_WIADOMOSC (IdSesji, IdKonta, IdUzytkownika, RodzajKonta, Temat, Tresc, "
                             "AdresyDo, AdresyDW, AdresyUDW, Stan, Proby, Utworzona) values ('{z}', 1, :u, 1, 'Wezwanie', "
                             "'B', 'piekarnia@klient.pl', '', '', 1, 1, '2026-04-02 10:00:00')"),
              {{QStringLiteral("u"), TAktualnyUzytkownik::ID}});
    const int mail = Db().Scalar(QStringLiteral("select max(ID) from ZD_WIADOMOSC")).toInt();
    struct Case
    {
        QVariant Source, Amount;
        QString Recorded;
    };
    const Case cases[] = {
        {Vat, -1234.5, QStringLiteral("Wezwanie | MAIL | KP_D_PRZEGLADARKA | FV 12 | KWOTA | -1234.5")},
        {QString::number(Vat), QStringLiteral("12.25"),
         QStringLiteral("Wezwanie | MAIL | KP_D_PRZEGLADARKA | FV 12 | KWOTA | 12.25")},
        {QVariant(), QVariant(), QStringLiteral("Wezwanie | MAIL | KP_D_PRZEGLADARKA |  | KWOTA | 0")},
    };
    QStringList expected;
    for (const Case& c : cases) {
        Db().ExecProc(QStringLiteral("KP_Mail_ZapiszZrodlo"),
                      {mail, QStringLiteral("KP_D_PRZEGLADARKA"), c.Source, QStringLiteral("KWOTA"), c.Amount});
        expected << c.Recorded;
    }
    EXPECT_EQ(RecordedSources(), expected);
    // Left empty, the id and the amount are null, not zero.
    EXPECT_EQ(Db().Scalar(QStringLiteral("select count(*) from KP_POWIADOMIENIE_ZRODLO where Zrodlo_ID is null and "
                                         "Zrodlo_Wartosc is null")).toInt(),
              1);
}

TEST_F(MailNoticesTest, OnlyTheRowsStillTickedAndShownAreSent)
{
    TLocalSmtpServer server;
    ASSERT_TRUE(server.Begin());
    ConfigureAccount(server.Port());
    Open([&](TFPowiadomienia& window) {
        window.Strony->setCurrentWidget(window.tabZobowiazaniaViaMail);
        QTreeWidgetItem* vat = MailRow(window, QStringLiteral("VAT-7"), QStringLiteral("FV 12"));
        ASSERT_NE(vat, nullptr);
        SetStateIndex(vat, 2);
        ExpectHiddenTickedRowNotSent(window, vat);
        window.Lokator->setText(QString());
        // Everything ticked, then one row's tick cleared: the other goes alone.
        window.acZaznaczWszystko->trigger();
        SetStateIndex(MailRow(window, QStringLiteral("PIT-5L"), QStringLiteral("PIT-5L 03/2026")), 1);
        window.acWyslij->trigger();
    });
    TOutbox::Instance().Finish();
    const QList<QByteArray> mails = server.Messages();
    ASSERT_EQ(mails.size(), 1);
    EXPECT_TRUE(mails[0].contains("\r\nSubject: Zobowiazanie dokument FV 12\r\n"));
    EXPECT_EQ(RecordedAmounts(), QList<double>{-1234.5});
}

TEST_F(MailNoticesTest, AWrongAddressStopsTheSendingAfterTheRowsBeforeIt)
{
    constexpr int kWrong = 7003;
    GivePartnerRow(kWrong, QStringLiteral("Zając"));
    Db().Exec(QStringLiteral("update KP_UDZIALOWIEC set E_MAIL = 'jan@' where ID = :p"), {{QStringLiteral("p"), kWrong}});
    Declaration(kPartnerTemplate, kWrong, -1, QStringLiteral("PIT-5L Z"), 75.0, {});
    TLocalSmtpServer server;
    ASSERT_TRUE(server.Begin());
    ConfigureAccount(server.Port());
    Open([&](TFPowiadomienia& window) {
        window.Strony->setCurrentWidget(window.tabZobowiazaniaViaMail);
        window.acZaznaczWszystko->trigger();
        const int loads = window.Wczytania();
        Ui->ExpectMessage(QStringLiteral("Podczas wysyłania wystąpił błąd:\nKtóryś z adresów w polu \"Do\" jest niepoprawny"));
        window.acWyslij->trigger();
        EXPECT_EQ(window.Wczytania(), loads);
    });
    TOutbox::Instance().Finish();
    EXPECT_EQ(server.Messages().size(), 2);
    EXPECT_EQ(RecordedAmounts(), (QList<double>{200.0, -1234.5}));
}

TEST_F(MailNoticesTest, WithoutTheCompanyAccountThePageLoadsAndTellsHowToConfigureIt)
{
    Open([&](TFPowiadomienia& window) {
        window.Strony->setCurrentWidget(window.tabZobowiazaniaViaMail);
        EXPECT_EQ(window.treeZobowiazaniaViaMail->topLevelItemCount(), 2);
        EXPECT_FALSE(window.acWyslij->isEnabled());
        EXPECT_FALSE(window.acPobierzStatusy->isEnabled());
        EXPECT_TRUE(window.Popup->isVisible());
        EXPECT_EQ(window.PopupTytul->text(), QStringLiteral("e-Poczta usługa wysyłania wiadomości e-mail"));
        EXPECT_TRUE(window.PopupTekst->text().startsWith(QStringLiteral("Aby móc korzystać z funkcji wysyłania wiadomości")));
    });
}

TEST_F(MailNoticesTest, AnulujWhileTheDeclarationsPrintSendsNothingAndLeavesNoFile)
{
    SendAllExpectingNothingLeft([&](TFPowiadomienia& window) {
        // The user's "Anuluj" on the status bar, answered while the first row is being built.
        QMetaObject::invokeMethod(
            &window,
            [&] {
                auto* anuluj = Window->findChild<QToolButton*>(QStringLiteral("BAnulujPostep"));
                ASSERT_NE(anuluj, nullptr);
                anuluj->click();
            },
            Qt::QueuedConnection);
        const int loads = window.Wczytania();
        window.acWyslij->trigger();
        EXPECT_EQ(window.Wczytania(), loads);
        EXPECT_EQ(Window->findChild<QToolButton*>(QStringLiteral("BAnulujPostep")), nullptr);
    });
}

TEST_F(MailNoticesTest, ADeclarationThatCannotBePrintedStopsTheSendingBeforeTheFirstMail)
{
    SendAllExpectingNothingLeft([&](TFPowiadomienia& window) {
        // Gone since the page was loaded: the row of the partner's own declaration is made first.
        Db().Exec(QStringLiteral("delete from KP_DEKLARACJA where ID = :id"), {{QStringLiteral("id"), Vat}});
        Ui->ExpectMessage(QStringLiteral("Deklaracja ID:%1").arg(Vat));
        window.acWyslij->trigger();
    });
}

} // namespace notices

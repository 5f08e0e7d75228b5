// The chooser of a bank account that a form opens with the "Rachunek." named parameters: which
// accounts it lists for the owners, the date and the micro-account filter, what it offers, what
// it hands back, and its white-list commands; the condition on the owner of a tax office's
// micro-account; the readers of named parameters.
#include <QAction>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPushButton>

#include <gtest/gtest.h>

#include "dormo/bankaccounts/RachunekB.h"
#include "dormo/bankaccounts/RachunkiBankowe.h"
#include "dormo/core/Data.h"
#include "dormo/core/Globals.h"
#include "dormo/mainwindow/Main.h"
#include "dormo/whitelist/HistoriaWeryfikacji.h"
#include "dormo/whitelist/WhiteListServer.h"
#include "platform/base/Context.h"
#include "platform/base/Walidator.h"
#include "platform/db/ADOConnection.h"
#include "platform/grid/WFADODataSet.h"
#include "platform/grid/WFDBGrid.h"
#include "platform/tools/ListaParametrow.h"
#include "platform/tools/OpcjeSystemowe.h"
#include "platform/vcl/Exception.h"
#include "support/FreshDatabase.h"
#include "support/LocalHttpServer.h"
#include "support/QtPrinters.h"
#include "support/SignedInCompany.h"

namespace {

const QString kChooserNip = QStringLiteral("5260250274");

QString chooserAccount(const QString& rest24)
{
    return TWalidator::NRB::CheckDigits(rest24) + rest24;
}

class AccountChooserTest : public SignedInCompany
{
protected:
    void SetUp() override
    {
        // Signed in with no company: the companies below are entered where a test needs them.
        FirstCompanyName.clear();
        SignedInCompany::SetUp();
        RegisterBankAccounts();
        AddCompanyRow(5, QStringLiteral("Alfa"));
        AddCompanyRow(6, QStringLiteral("Beta"));
        AddCompanyRow(7, QStringLiteral("Gamma"));
        Db().Exec(QStringLiteral("update FIRMA set NIP = case ID_FIRMY when 5 then :nip when 6 then '1234567890' else '' "
                                 "end where ID_FIRMY in (5, 6, 7)"),
                  {{QStringLiteral("nip"), kChooserNip}});
        // Company 5: open, ended on the day before, starting on the day, ending on the day,
        // starting the day after, and its micro-account; company 6 one account; a text that
        // is no account number.
        const char* rows[][6] = {
            {"11", "5", "109025900000000000000011", nullptr, nullptr, "1"},
            {"12", "5", "109025900000000000000012", "2024-01-01", "2024-05-30", "1"},
            {"13", "5", "109025900000000000000013", "2024-05-31", nullptr, "1"},
            {"14", "5", "109025900000000000000014", nullptr, "2024-05-31", "1"},
            {"15", "5", "109025900000000000000015", "2024-06-01", nullptr, "1"},
            {"16", "5", "109025900000000000000016", nullptr, nullptr, "2"},
            {"21", "6", "109025900000000000000021", nullptr, nullptr, "1"},
        };
        for (const auto& r : rows) {
            const QString rest = QString::fromLatin1(r[2]);
            const QString lk = TWalidator::NRB::CheckDigits(rest);
            Db().Exec(QStringLiteral("insert into RACHUNEK_FIRMY (ID_RACHUNKU, ID_FIRMY, LK, NUMER_RACHUNKU, NRB, "
                                     "KP_DATA_OD, KP_DATA_DO, RODZAJ_RACHUNKU) values (:id, :firma, :lk, :numer, 1, :od, "
                                     ":do, :rodzaj)"),
                      {{QStringLiteral("id"), QString::fromLatin1(r[0]).toInt()},
                       {QStringLiteral("firma"), QString::fromLatin1(r[1]).toInt()},
                       {QStringLiteral("lk"), lk},
                       {QStringLiteral("numer"), rest},
                       {QStringLiteral("od"), r[3] ? QVariant(QString::fromLatin1(r[3])) : QVariant()},
                       {QStringLiteral("do"), r[4] ? QVariant(QString::fromLatin1(r[4])) : QVariant()},
                       {QStringLiteral("rodzaj"), QString::fromLatin1(r[5]).toInt()}});
        }
        Db().Exec(QStringLiteral("insert into RACHUNEK_FIRMY (ID_RACHUNKU, ID_FIRMY, LK, NUMER_RACHUNKU, NRB, "
                                 "RODZAJ_RACHUNKU) values (71, 7, '', 'konto w kasie', 0, 1)"));
        Db().Exec(QStringLiteral("insert into KONTRAHENT (ID_KONTRAHENTA, ID_FIRMY, NAZWA) values (9, 5, 'Kontra')"));
        Db().Exec(QStringLiteral("insert into RACHUNEK_KONTRAHENTA (ID_RACHUNKU, ID_KONTRAHENTA, LK, NUMER_RACHUNKU, "
                                 "NRB) values (31, 9, '00', '109025900000000000000031', 1)"));
    }
    // What an opener does: the named parameters, then the selection of the kind.
    struct Opening
    {
        int kind = 41;
        int contextId = 5;
        QVariantList contextIds;
        QString idPodmiotu = kChooserNip;
        QDate naDzien;
        int filtr = 0;
        bool dlaPITu = false;
        int idDomyslnego = 0;
    };
    QString Choose(const Opening& o, const std::function<void(TFRachunekB&)>& step)
    {
        ListaParametrow.AddParametr(QStringLiteral("Rachunek.ContextType"), o.kind);
        ListaParametrow.AddParametr(QStringLiteral("Rachunek.ContextID"), o.contextId);
        if (!o.contextIds.isEmpty())
            ListaParametrow.AddParametr(QStringLiteral("Rachunek.ContextIDs"), o.contextIds);
        ListaParametrow.AddParametr(QStringLiteral("Rachunek.IDPodmiotu"), o.idPodmiotu);
        ListaParametrow.AddParametr(QStringLiteral("Rachunek.NazwaPodmiotu"), QStringLiteral("Alfa"));
        if (o.naDzien.isValid())
            ListaParametrow.AddParametr(QStringLiteral("Rachunek.NaDzien"), o.naDzien);
        ListaParametrow.AddParametr(QStringLiteral("Rachunek.FiltrMikrorachunkow"), o.filtr);
        ListaParametrow.AddParametr(QStringLiteral("Rachunek.DlaPITu"), o.dlaPITu);
        ListaParametrow.AddParametr(QStringLiteral("Rachunek.IDDomyslnego"), o.idDomyslnego);
        bool shown = false;
        Ui->QueueForm<TFRachunekB>([&](TFRachunekB& form) {
            shown = true;
            step(form);
        });
        const QString chosen = DataM->SelectFromBrowser(o.kind, QStringLiteral("0"));
        EXPECT_TRUE(shown);
        return chosen;
    }
    static QStringList Listed(TFRachunekB& form)
    {
        QStringList ids;
        for (int row = 0; row < form.DBGrid->Model()->rowCount(); ++row)
            ids << form.DBGrid->Model()->Key(row).toString();
        ids.sort();
        return ids;
    }
    static QStringList Titles(TFRachunekB& form)
    {
        QStringList titles;
        for (const auto& c : form.DBGrid->Columns())
            titles << c.Title;
        return titles;
    }

    // Enters the company or the partner, given to the signed-in user, through the context switch in
    // June 2024.
    void EnterInJune(TContext::TState state, int id)
    {
        Db().Exec(QStringLiteral("insert into KP_TB_DOSTEPU (IDUzytkownika, IDObiektu, TypObiektu) select :u, :id, :typ "
                                 "where not exists (select 1 from KP_TB_DOSTEPU where IDUzytkownika = :uJest and "
                                 "IDObiektu = :idJest and TypObiektu = :typJest)"),
                  {{QStringLiteral("u"), TAktualnyUzytkownik::ID},
                   {QStringLiteral("id"), id},
                   {QStringLiteral("typ"), state == TContext::Company ? 3 : 1},
                   {QStringLiteral("uJest"), TAktualnyUzytkownik::ID},
                   {QStringLiteral("idJest"), id},
                   {QStringLiteral("typJest"), state == TContext::Company ? 3 : 1}});
        if (state == TContext::Company) {
            Db().Exec(QStringLiteral("update FIRMA set KP_Miesiac_Aktualny = '2024-06-01' where ID_FIRMY = :id"),
                      {{QStringLiteral("id"), id}});
            EnterCompany(id);
        } else {
            Db().Exec(QStringLiteral("update KP_UDZIALOWIEC set MIESIAC_AKTUALNY = '2024-06-01' where ID = :id"),
                      {{QStringLiteral("id"), id}});
            EnterPartner(id);
        }
    }
};

TEST_F(AccountChooserTest, TheOwnersTheDateAndTheMicroFilterDecideTheRowsAndTheChosenIdComesBack)
{
    const QDate lastOfMay(2024, 5, 31);
    const struct
    {
        const char* what;
        Opening opening;
        QStringList ids;
        QString title;
    } cases[] = {
        {"one company", {.contextId = 5}, {"11", "12", "13", "14", "15", "16"}, "Wybierz rachunek bankowy"},
        {"the list replaces the one owner", {.contextId = 7, .contextIds = {5, 6}},
         {"11", "12", "13", "14", "15", "16", "21"}, "Wybierz rachunek bankowy"},
        {"valid on the last of May", {.naDzien = lastOfMay}, {"11", "13", "14", "16"}, "Wybierz rachunek bankowy"},
        {"micro-accounts only", {.filtr = 1}, {"16"}, "Wybierz rachunek bankowy (tylko mikrorachunki)"},
        {"standard accounts only", {.naDzien = lastOfMay, .filtr = 2}, {"11", "13", "14"},
         "Wybierz rachunek bankowy (tylko standardowe)"},
        {"a contractor has no dates and no micro-accounts",
         {.kind = 42, .contextId = 9, .naDzien = lastOfMay, .filtr = 1}, {"31"},
         "Wybierz rachunek bankowy (tylko mikrorachunki)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString chosen = Choose(c.opening, [&](TFRachunekB& form) {
            EXPECT_EQ(Listed(form), c.ids);
            EXPECT_EQ(form.windowTitle(), c.title);
            EXPECT_TRUE(form.BSelect->isEnabled());
            // Only selection: no add, edit or delete outside the income-tax list.
            EXPECT_FALSE(form.BInsert->isVisibleTo(&form));
            EXPECT_FALSE(form.BUpdate->isVisibleTo(&form));
            EXPECT_FALSE(form.BDel->isVisibleTo(&form));
            EXPECT_FALSE(form.mPopraw->isVisible());
            form.DBGrid->LocateKey(c.ids.last());
            form.BSelect->click();
        });
        EXPECT_EQ(chosen, c.ids.last());
    }
    // Cancelled: a zero.
    EXPECT_EQ(Choose({}, [](TFRachunekB& form) { form.BClose->click(); }), QStringLiteral("0"));
    // No account: nothing to select.
    Choose({.contextId = 8}, [](TFRachunekB& form) {
        EXPECT_EQ(form.DBGrid->Model()->rowCount(), 0);
        EXPECT_FALSE(form.BSelect->isEnabled());
        form.BClose->click();
    });
}

TEST_F(AccountChooserTest, SeveralOwnersAreBoundAndAnythingButIdsIsRefused)
{
    QString select, where;
    QVariantMap params;
    SQLRachunkowPodmiotu(41, 0, select, where, TDateTime(), QVariantList{5, 6}, &params);
    EXPECT_EQ(where, QStringLiteral("IDFirmy In (:RachunekPodmiot0, :RachunekPodmiot1) "));
    EXPECT_EQ(params.value(QStringLiteral("RachunekPodmiot1")).toInt(), 6);
    SQLRachunkowPodmiotu(42, 1, select, where, TDateTime(QDate(2024, 5, 31)), 9);
    EXPECT_EQ(where, QStringLiteral("IDKontrahenta = 9"));
    const QVariant refused[] = {QVariantList{5, QStringLiteral("6) or (1=1")},
                                QVariant(QStringLiteral("(5, 6) or 1=1")), QVariant()};
    for (const QVariant& owners : refused) {
        params.clear();
        EXPECT_THROW(SQLRachunkowPodmiotu(41, 0, select, where, TDateTime(), owners, &params), Exception);
    }
    // A list has to be bound somewhere.
    EXPECT_THROW(SQLRachunkowPodmiotu(41, 0, select, where, TDateTime(), QVariantList{5}), Exception);
    EXPECT_THROW(SQLRachunkowPodmiotu(45, 0, select, where, TDateTime(), 5), Exception);
}

TEST_F(AccountChooserTest, TheIncomeTaxListNamesTheCompaniesAndOffersAddingOnlyForOneOwner)
{
    Choose({.contextId = 0, .contextIds = {6, 5}, .filtr = 2, .dlaPITu = true, .idDomyslnego = 13},
           [&](TFRachunekB& form) {
               EXPECT_EQ(Titles(form).mid(0, 3), (QStringList{QStringLiteral("Firma"), QStringLiteral("Bank"),
                                                              QStringLiteral("Numer rachunku")}));
               EXPECT_EQ(form.DBGrid->Model()->Value(0, QStringLiteral("NazwaFirmy")).toString(), QStringLiteral("Alfa"));
               EXPECT_EQ(form.DBGrid->Model()->Value(form.DBGrid->Model()->rowCount() - 1, QStringLiteral("NazwaFirmy"))
                             .toString(),
                         QStringLiteral("Beta"));
               EXPECT_FALSE(form.BInsert->isVisibleTo(&form));
               EXPECT_FALSE(form.mDodaj->isVisible());
               EXPECT_TRUE(form.BUpdate->isVisibleTo(&form));
               EXPECT_TRUE(form.BDel->isVisibleTo(&form));
               EXPECT_TRUE(form.WFShortcutDel->isVisibleTo(&form));

               // The default account is emphasised in the bank column of its row only.
               const int bank = 1;
               const auto drawn = [&](int row, int column) {
                   QString text = form.DBGrid->Model()->ValueAt(row, column).toString();
                   QImage image(200, 40, QImage::Format_ARGB32);
                   QPainter painter(&image);
                   form.DBGrid->OnDrawCell(*form.DBGrid, column, text,
                                           form.DBGrid->visualRect(form.DBGrid->Model()->index(row, column)), painter);
                   return text;
               };
               for (int row = 0; row < form.DBGrid->Model()->rowCount(); ++row) {
                   const bool isDefault = form.DBGrid->Model()->Key(row).toInt() == 13;
                   EXPECT_EQ(drawn(row, bank).startsWith(QStringLiteral("★")), isDefault) << row;
                   EXPECT_FALSE(drawn(row, bank + 1).startsWith(QStringLiteral("★"))) << row;
               }
               form.BClose->click();
           });
    Choose({.contextId = 5, .dlaPITu = true}, [](TFRachunekB& form) {
        EXPECT_TRUE(form.BInsert->isVisibleTo(&form));
        EXPECT_TRUE(form.WFShortcutIns->isVisibleTo(&form));
        form.BClose->click();
    });
}

TEST_F(AccountChooserTest, TheWhiteListCommandsNeedAValidNipAndAnAccountNumberAndStoreTheCheck)
{
    const auto enabled = [](TFRachunekB& form) {
        Q_EMIT form.BrowserMenu()->aboutToShow();
        EXPECT_EQ(form.HistoriaMenuItem->isEnabled(), form.WeryfikujMenuItem->isEnabled());
        return form.WeryfikujMenuItem->isEnabled();
    };
    const struct
    {
        const char* what;
        Opening opening;
        bool verifiable;
    } cases[] = {
        {"a valid NIP and number", {}, true},
        {"an owner known by PESEL", {.idPodmiotu = QStringLiteral("44051401458")}, false},
        {"an invalid NIP", {.idPodmiotu = QStringLiteral("5260250275")}, false},
        {"a number that is no NRB", {.contextId = 7}, false},
        {"an empty list", {.contextId = 8}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Choose(c.opening, [&](TFRachunekB& form) {
            EXPECT_EQ(enabled(form), c.verifiable);
            form.BClose->click();
        });
    }

    TLocalHttpServer server;
    ASSERT_TRUE(server.Start());
    whitelisttest::UseServer(server);
    const QString account = chooserAccount(QStringLiteral("109025900000000000000013"));
    server.AnswerJson("GET", "/api/check/nip/5260250274/bank-account/" + account.toLatin1(), 200,
                      whitelisttest::AccountAnswer("TAK", "Acc-13"));
    const QString chosen = Choose({}, [&](TFRachunekB& form) {
        ASSERT_TRUE(form.DBGrid->LocateKey(13));
        ASSERT_TRUE(enabled(form));
        form.WeryfikujMenuItem->trigger();
        // The list shows the stored check and stays on the row.
        const int row = form.DBGrid->CurrentRow();
        EXPECT_EQ(form.DBGrid->CurrentKey().toInt(), 13);
        EXPECT_EQ(form.DBGrid->Model()->Value(row, QStringLiteral("WPVATStatus")).toInt(), 1);
        EXPECT_EQ(form.DBGrid->Model()->Value(row, QStringLiteral("WPVATRequestID")).toString(), QStringLiteral("Acc-13"));
        bool listed = false;
        Ui->QueueForm<TFHistoriaWeryfikacjiPodatnika>([&](TFHistoriaWeryfikacjiPodatnika& h) {
            listed = true;
            EXPECT_EQ(h.TitleLabel->text(), QStringLiteral("NIP 5260250274 NRB ") + TWalidator::NRB::ToFormatted(account));
            h.DBGrid->Init();
            EXPECT_EQ(h.DBGrid->Model()->rowCount(), 1);
            h.CloseButton->click();
        });
        form.HistoriaMenuItem->trigger();
        EXPECT_TRUE(listed);
        form.BSelect->click();
    });
    EXPECT_EQ(chosen, QStringLiteral("13"));
}

TEST_F(AccountChooserTest, ATaxOfficesMicroAccountsAreThoseOfTheContextItsPartnersOrItsCompanies)
{
    // Company 5's shares on 1 June 2024: partners 5 and 9 (partner 7 comes in on 2 June);
    // partner 5 also holds a share in company 6. Company 5 started on 15 January, company 6 on
    // 1 June, each with its opening stock-taking; company 9 has no partners.
    AddPartnerRow(5, QStringLiteral("Pierwszy"));
    Db().Exec(QStringLiteral("insert into KP_UDZIALOWIEC (ID, NAZWISKO, IMIE_1) values (7, 'Siódmy', 'Ewa'), (9, "
                             "'Dziewiąty', 'Ola')"));
    AddCompanyRow(9, QStringLiteral("Delta"));
    Db().Exec(QStringLiteral("update FIRMA set KP_DATA_ROZP_DZIAL = case ID_FIRMY when 5 then '2024-01-15' else "
                             "'2024-06-01' end where ID_FIRMY in (5, 6)"));
    Db().Exec(QStringLiteral("insert into KP_REMANENT (ID, ID_FIRMY, Numer, DATA) values (1, 5, '1', '2024-01-15'), (2, 5, "
                             "'2', '2024-06-02'), (3, 6, '1', '2024-06-01'), (4, 7, '1', '2024-01-01'), (5, 9, '1', "
                             "'2024-01-01')"));
    Db().Exec(QStringLiteral("insert into KP_UDZIALY (ID, ID_REMANENTU, ID_UDZIALOWCA, PROCENT) values (1, 1, 5, 50), (2, "
                             "1, 9, 50), (3, 2, 7, 100), (4, 3, 5, 100), (5, 4, 7, 100)"));
    Month(2024, 6);
    EXPECT_TRUE(WarunekWlascicielaMikrorachunku(QStringLiteral("And")).isEmpty());
    const struct
    {
        TContext::TState state;
        int id;
        QString condition;
    } cases[] = {
        {TContext::Company, 5,
         " And ((MikrorachunekIDUdzialowca Is Null And MikrorachunekIDFirmy Is Null) Or MikrorachunekIDFirmy = 5 Or "
         "MikrorachunekIDUdzialowca In (5, 9))"},
        {TContext::Company, 6,
         " And ((MikrorachunekIDUdzialowca Is Null And MikrorachunekIDFirmy Is Null) Or MikrorachunekIDFirmy = 6 Or "
         "MikrorachunekIDUdzialowca In (5))"},
        {TContext::Company, 9,
         " And ((MikrorachunekIDUdzialowca Is Null And MikrorachunekIDFirmy Is Null) Or MikrorachunekIDFirmy = 9 Or "
         "MikrorachunekIDUdzialowca Is Null)"},
        {TContext::Partner, 5,
         " And ((MikrorachunekIDUdzialowca Is Null And MikrorachunekIDFirmy Is Null) Or MikrorachunekIDUdzialowca = 5 Or "
         "MikrorachunekIDFirmy In (5, 6))"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        EnterInJune(c.state, c.id);
        EXPECT_EQ(WarunekWlascicielaMikrorachunku(QStringLiteral("And")), c.condition);
    }
    EXPECT_EQ(KP_FirmyUdzialowca(Db(), 7, QDate(2024, 6, 2)), (QList<int>{5, 7}));

    // The chooser of an office's accounts in company 5: its standard accounts and the company's
    // own micro-account.
    Db().Exec(QStringLiteral("insert into RACHUNEK_URZEDU (ID_RACHUNKU, ID_URZEDU, LK, NUMER_RACHUNKU, NRB, "
                             "RODZAJ_RACHUNKU, MIKRORACHUNEK_ID_FIRMY) values (41, 3, '00', '1', 1, 1, null), (42, 3, "
                             "'00', '2', 1, 2, 5), (43, 3, '00', '3', 1, 2, 6)"));
    EnterInJune(TContext::Company, 5);
    Choose({.kind = 44, .contextId = 3, .naDzien = QDate(1999, 1, 1)}, [&](TFRachunekB& form) {
        EXPECT_EQ(Listed(form), (QStringList{QStringLiteral("41"), QStringLiteral("42")}));
        EXPECT_EQ(form.KolumnaStatusu, -1);
        form.BClose->click();
    });
    LeaveContext();
    Choose({.kind = 44, .contextId = 3}, [&](TFRachunekB& form) {
        EXPECT_EQ(Listed(form), (QStringList{QStringLiteral("41"), QStringLiteral("42"), QStringLiteral("43")}));
        form.BClose->click();
    });
}

TEST(NamedParameterReaders, AnAbsentNullOrEmptyValueGivesTheDefault)
{
    ListaParametrow.Reset();
    ListaParametrow.AddParametr(QStringLiteral("Liczba"), QStringLiteral(" 42 "));
    ListaParametrow.AddParametr(QStringLiteral("Pusta"), QString());
    ListaParametrow.AddParametr(QStringLiteral("Zero"), QVariant(QMetaType(QMetaType::Int)));
    ListaParametrow.AddParametr(QStringLiteral("Dzien"), QDate(2024, 5, 31));
    ListaParametrow.AddParametr(QStringLiteral("DzienTekst"), QStringLiteral("31.05.2024"));
    ListaParametrow.AddParametr(QStringLiteral("Tak"), true);
    ListaParametrow.AddParametr(QStringLiteral("Tekst"), QStringLiteral("abc"));
    const TListaParametrow& l = ListaParametrow;
    EXPECT_EQ(GetParametrInt(l, QStringLiteral("liczba"), 7), 42);
    EXPECT_EQ(GetParametrInt(l, QStringLiteral("Pusta"), 7), 7);
    EXPECT_EQ(GetParametrInt(l, QStringLiteral("Zero"), 7), 7);
    EXPECT_EQ(GetParametrInt(l, QStringLiteral("Tekst"), 7), 7);
    EXPECT_EQ(GetParametrInt(l, QStringLiteral("Brak"), 7), 7);
    EXPECT_EQ(GetParametrText(l, QStringLiteral("Pusta"), QStringLiteral("d")), QStringLiteral("d"));
    EXPECT_EQ(GetParametrText(l, QStringLiteral("Tekst"), QStringLiteral("d")), QStringLiteral("abc"));
    EXPECT_EQ(GetParametrDate(l, QStringLiteral("Dzien"), TDateTime()).Date(), QDate(2024, 5, 31));
    EXPECT_EQ(GetParametrDate(l, QStringLiteral("DzienTekst"), TDateTime()).Date(), QDate(2024, 5, 31));
    EXPECT_TRUE(GetParametrDate(l, QStringLiteral("Tekst"), TDateTime()).IsEmpty());
    EXPECT_TRUE(GetParametrBool(l, QStringLiteral("Tak"), false));
    EXPECT_TRUE(GetParametrBool(l, QStringLiteral("Pusta"), true));
    EXPECT_FALSE(GetParametrBool(l, QStringLiteral("Brak"), false));
    ListaParametrow.Reset();
}

} // namespace

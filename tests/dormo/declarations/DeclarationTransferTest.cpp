// "Przelew" of the declaration register, from the main window's command to the saved transfer: the
// amount, tax-transfer text and title of a company's VAT-7, its link and the second use that offers
// to reload it, the questions before, a partner's advance with its account tests, doubling and
// IV quarter, the flat-rate tax computation, the rights, and the texts by type and period.
#include <QComboBox>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTextEdit>
#include <QToolButton>

#include <gtest/gtest.h>

#include "database/procedures/DeclarationTransfer.h"
#include "dormo/core/Configuration.h"
#include "dormo/core/Data.h"
#include "dormo/core/Globals.h"
#include "dormo/currencies/KwotaWWalucie.h"
#include "dormo/declarations/Declarations.h"
#include "dormo/declarations/DeklaracjaB.h"
#include "dormo/finance/DokumentFinansowy.h"
#include "dormo/finance/DrukDokumentowFinansowych.h"
#include "dormo/finance/Finance.h"
#include "dormo/framework/Drukowanie.h"
#include "dormo/periods/Informacja.h"
#include "dormo/staff/Staff.h"
#include "platform/db/ADOConnection.h"
#include "platform/grid/WFDBGrid.h"
#include "platform/editpack/PBNumEdit.h"
#include "support/ClerkRights.h"
#include "support/OpenedList.h"
#include "support/PdfText.h"
#include "support/SignedInCompany.h"

namespace {

const QString kNotProper = QStringLiteral("nie jest deklaracją właściwą. Czy kontynuować?");
const QString kNoUpo = QStringLiteral("nie posiada UPO. Czy kontynuować?");
const QString kNotSent = QStringLiteral("nie została wysłana");
const QString kNotForSending = QStringLiteral("nie została zaznaczona jako deklaracja do wysłania");
const QString kReload = QStringLiteral("Czy chcesz załadować nową wartość deklaracji?");
const QString kNoTransfer = QStringLiteral("Dla deklaracji tego typu nie przewidziano przelewów.");

class DeclarationTransfer : public SignedInCompany
{
protected:
    void SetUp() override
    {
        SignedInCompany::SetUp();
        RegisterDeclarations();
        RegisterStaff();
        RegisterFinance();
        RegisterFinancialDocumentReports();
        RegisterPrintDialog();
        ProgramOptions::UzywajEDeklaracji = 0;
        findocs::TransferRequest::Reset();
        Db().Exec(QStringLiteral("update FIRMA set NIP = '123-456-32-18' where ID_FIRMY = :f"),
                  {{QStringLiteral("f"), Current.Company}});
        // The company pays from its default account; the office of its seat has the company's
        // micro-account for taxes.
        Db().Exec(QStringLiteral("insert into RACHUNEK_FIRMY (ID_RACHUNKU, ID_FIRMY, NUMER_RACHUNKU, LK, NRB, "
                                 "RODZAJ_RACHUNKU) values (950, :f, '114020040000300201355387', '27', 1, 1)"),
                  {{QStringLiteral("f"), Current.Company}});
        Db().Exec(QStringLiteral("update FIRMA set ID_Rachunku = 950 where ID_FIRMY = :f"),
                  {{QStringLiteral("f"), Current.Company}});
        Db().Exec(QStringLiteral("update ADRESY_FIRMY set ID_URZEDU_SKARBOWEGO = (select min(ID_URZEDU) from URZEDY) "
                                 "where ID_FIRMY = :f"),
                  {{QStringLiteral("f"), Current.Company}});
        Db().Exec(QStringLiteral("update KP_ADRES_UDZIALOWCA set ID_URZEDU_SKARBOWEGO = (select min(ID_URZEDU) from "
                                 "URZEDY) where ID_UDZIALOWCA = :p"),
                  {{QStringLiteral("p"), Current.Partner}});
        Db().Exec(QStringLiteral("insert into RACHUNEK_URZEDU (ID_RACHUNKU, ID_URZEDU, NUMER_RACHUNKU, LK, NRB, "
                                 "RODZAJ_RACHUNKU, MIKRORACHUNEK_ID_FIRMY) select 951, min(ID_URZEDU), "
                                 "'10100071222012345678901234', '45', 1, 2, :f from URZEDY"),
                  {{QStringLiteral("f"), Current.Company}});
        Db().Exec(QStringLiteral("update KP_UDZIALOWIEC set NIP = '526-025-02-74', NAZWISKO = 'Nowak', IMIE_1 = 'Anna', "
                                 "TYP_EWIDENCJI = 0 where ID = :p"),
                  {{QStringLiteral("p"), Current.Partner}});
        EnterCompany(Current.Company);
        SetUpDone();
    }

    void TearDown() override
    {
        for (QWidget* w : OpenChildWindows())
            delete w;
        findocs::TransferRequest::Reset();
        SignedInCompany::TearDown();
    }

    struct Declaration
    {
        int Id = 0;
        int Template = 1001;
        QString From = QStringLiteral("2026-03-01");
        QVariant To = {};
        int Proper = 1;
        QVariant Upo = QStringLiteral("<UPO/>");
        QString Server = QStringLiteral("P");
        QString Field = QStringLiteral("P_51");
        QString Value = QStringLiteral("81");
        bool Partner = false;
    };

    void Store(const Declaration& d)
    {
        Db().Exec(QStringLiteral("insert into KP_DEKLARACJA (ID, ID_WZORCA, ID_UDZIALOWCA, UdzialowiecFirma, MIESIAC_ROK, "
                                 "Data_Do, WLASCIWA, Data, Wzorzec, Nazwa, UPO, SERWER_ED) values (:id, :w, :o, :uf, :m, "
                                 ":e, :wl, :m, 'X', 'D', :upo, :s)"),
                  {{QStringLiteral("id"), d.Id},
                   {QStringLiteral("w"), d.Template},
                   {QStringLiteral("o"), d.Partner ? Current.Partner : Current.Company},
                   {QStringLiteral("uf"), d.Partner ? -1 : 1},
                   {QStringLiteral("m"), d.From},
                   {QStringLiteral("e"), d.To},
                   {QStringLiteral("wl"), d.Proper},
                   {QStringLiteral("upo"), d.Upo},
                   {QStringLiteral("s"), d.Server}});
        Db().Exec(QStringLiteral("insert into KP_ZAPIS_DEKLARACJI (ID_DEKLARACJI, ID_POLA, WARTOSC, POLE_ODNOSNIKA, LP) "
                                 "values (:id, :pole, :wartosc, '000', 1)"),
                  {{QStringLiteral("id"), d.Id}, {QStringLiteral("pole"), d.Field}, {QStringLiteral("wartosc"), d.Value}});
    }

    void Template(int id, int type, const QVariant& field, int whose = 1)
    {
        Db().Exec(QStringLiteral("insert into KP_WZORZEC_DEKLARACJI (ID, TYP, NAZWA_TYPU, Nazwa, NazwaWzorca, "
                                 "UdzialowiecProgramFirma, PolePrzelewu) values (:id, :t, 'T', 'T', :n, :u, :p)"),
                  {{QStringLiteral("id"), id},
                   {QStringLiteral("t"), type},
                   {QStringLiteral("n"), QStringLiteral("TEST%1").arg(id)},
                   {QStringLiteral("u"), whose},
                   {QStringLiteral("p"), field}});
    }

    // The register of the context from the main menu, every year shown, the declaration current.
    TFDeklaracjaB* Open(int id, bool partner = false)
    {
        RunCommand(partner ? QStringLiteral("mDeklaracjeUdzialowca") : QStringLiteral("mDeklaracjaB2"));
        auto* list = OpenedList<TFDeklaracjaB>(DeclarationKinds::Deklaracja);
        if (!list)
            return nullptr;
        if (list->BRokFiltruj->isChecked())
            list->BRokFiltruj->click();
        EXPECT_TRUE(list->DBGrid->LocateKey(id)) << id;
        return list;
    }

    QVariant Value(const QString& sql, int id = 0) { return Db().Scalar(sql, {{QStringLiteral("id"), id}}); }
    int Documents() { return Value(QStringLiteral("select count(*) from KP_DOKUMENT_FINANSOWY")).toInt(); }
    int Link(int id, bool fourth = false)
    {
        return Value(fourth ? QStringLiteral("select coalesce(ID_Dokumentu_Finansowego4KW, 0) from KP_DEKLARACJA where ID = :id")
                            : QStringLiteral("select coalesce(ID_Dokumentu_Finansowego, 0) from KP_DEKLARACJA where ID = :id"),
                     id)
            .toInt();
    }

    void PartnerAccount(int value)
    {
        Db().Exec(QStringLiteral("update KP_UDZIALOWIEC set id_konta_firmy_dla_pit5 = :v where ID = :p"),
                  {{QStringLiteral("v"), value}, {QStringLiteral("p"), Current.Partner}});
    }
};

// The transfer form's fields and the amount as the command filled them, then the form cancelled.
struct Filled
{
    QString Title;
    QString TaxText;
    double Amount = -1;
    QString Description;
};

void ReadAndCancel(ScriptedUi& ui, Filled& filled)
{
    ui.QueueForm<TFDokumentFinansowy>([&filled](TFDokumentFinansowy& form) {
        filled.Title = form.ETytulem->text();
        filled.TaxText = form.CiagPodatkowy();
        filled.Amount = form.KwotaEdit->GetKwotaWWalucieBazowej();
        filled.Description = form.EOpis->text();
        form.BAnuluj->click();
    });
}

TEST_F(DeclarationTransfer, AVat7IsPaidByALinkedTransferAndASecondUseOffersToReloadIt)
{
    Store({.Id = 701});
    Month(2026, 4);
    TFDeklaracjaB* list = Open(701);
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(list->BPrzelew->isEnabled());

    const QString taxText = QStringLiteral("1234563218") + QString(4, u' ') + QStringLiteral("N26M03") + QString(2, u' ') +
                            QStringLiteral("VAT7") + QString(2, u' ') + QString(21, u' ');
    ASSERT_EQ(taxText.size(), 49);
    const QString pdf = TempPath() + QStringLiteral("/przelew");
    Ui->QueueForm<TFDokumentFinansowy>([&](TFDokumentFinansowy& form) {
        EXPECT_EQ(form.windowTitle(), QStringLiteral("Nowy dokument finansowy"));
        EXPECT_EQ(form.Typ(), 1);
        EXPECT_EQ(form.ETypOperacji->currentText(), QStringLiteral("Przelew wychodzący"));
        EXPECT_TRUE(form.BUrzad->isChecked());
        EXPECT_FALSE(form.BKontrahent->isEnabled());
        EXPECT_DOUBLE_EQ(form.KwotaEdit->GetKwotaWWalucieBazowej(), 81.0);
        EXPECT_EQ(form.ETytulem->text(), QStringLiteral("VAT7 za miesiąc  03/2026, NIP: 1234563218"));
        EXPECT_EQ(form.CiagPodatkowy(), taxText);
        EXPECT_EQ(form.EOpis->text(), QString());
        EXPECT_EQ(form.lbOpisNrIP->text(), QStringLiteral("Nr NIP zobowiązanego ( bez kresek)"));
        // The split payment is offered with the whole amount as its VAT.
        EXPECT_TRUE(form.pnVAT_PP->isVisibleTo(&form));
        EXPECT_TRUE(form.wfSprawdzMozliwoscObnizeniaVAT->isVisibleTo(&form));
        form.spVAT_PPCalosc->click();
        EXPECT_DOUBLE_EQ(form.EVAT_PP->Value(), 81.0);
        form.CDrukuj->setChecked(true);
        Ui->QueueForm<TFDrukowanie>([](TFDrukowanie& d) {
            d.CPDF->setChecked(true);
            d.BDoPliku->click();
        });
        Ui->QueueFile(pdf);
        form.BOK->click();
        EXPECT_FALSE(form.isVisible());
    });
    list->BPrzelew->click();
    const int transfer = Link(701);
    ASSERT_GT(transfer, 0);
    EXPECT_EQ(Value(QStringLiteral("select KWOTA || '/' || VAT_PP || '/' || Typ_Platnika || '/' || ID_TYPU || '/' || "
                                   "Ciag_Podatkowy from KP_DOKUMENT_FINANSOWY where ID_Dokumentu_Finansowego = :id"),
                    transfer)
                  .toString()
                  .replace(QStringLiteral(".00/"), QStringLiteral("/"))
                  .replace(QStringLiteral(".0/"), QStringLiteral("/")),
              QStringLiteral("81/81/U/1/") + taxText);
    const PdfText printed = PdfText::Read(pdf + QStringLiteral(".pdf"));
    EXPECT_TRUE(printed.Error.isEmpty()) << printed.Error.toStdString();
    EXPECT_TRUE(printed.All().contains(QStringLiteral("1234563218"))) << printed.All().toStdString();

    // Second use: the row is read again in all three answers; "Tak" opens the transfer with the
    // amount computed anew, "Nie" as stored, "Anuluj" nothing.
    Db().Exec(QStringLiteral("update KP_ZAPIS_DEKLARACJI set WARTOSC = '95' where ID_DEKLARACJI = 701"));
    struct Case
    {
        int answer;
        bool opens;
        double shown;
        double stored;
    };
    int n = 0;
    for (const Case& c : {Case{IDCANCEL, false, 0, 81}, Case{IDNO, true, 81, 81}, Case{IDYES, true, 95, 95}}) {
        SCOPED_TRACE(c.answer);
        const QString comment = QStringLiteral("odczyt %1").arg(++n);
        Db().Exec(QStringLiteral("update KP_DEKLARACJA set Komentarz = :k where ID = 701"), {{QStringLiteral("k"), comment}});
        Ui->QueueAnswer(kReload, c.answer);
        bool opened = false;
        if (c.opens)
            Ui->QueueForm<TFDokumentFinansowy>([&](TFDokumentFinansowy& form) {
                opened = true;
                EXPECT_EQ(form.windowTitle(), QStringLiteral("Zmiana danych na dokumencie finansowym"));
                EXPECT_DOUBLE_EQ(form.KwotaEdit->GetKwotaWWalucieBazowej(), c.shown);
                EXPECT_EQ(form.CiagPodatkowy(), taxText);
                form.CDrukuj->setChecked(false);
                form.BOK->click();
            });
        list->BPrzelew->click();
        EXPECT_EQ(opened, c.opens);
        EXPECT_DOUBLE_EQ(Value(QStringLiteral("select KWOTA from KP_DOKUMENT_FINANSOWY where ID_Dokumentu_Finansowego = "
                                              ":id"),
                               transfer)
                             .toDouble(),
                         c.stored);
        EXPECT_EQ(list->DBGrid->CurrentValue(QStringLiteral("Komentarz")).toString(), comment);
        EXPECT_EQ(Link(701), transfer);
    }

    // A deleted transfer does not count: a new one is made and the link overwritten; a cancelled
    // one leaves nothing and links nothing.
    Db().Exec(QStringLiteral("delete from KP_DOKUMENT_FINANSOWY where ID_Dokumentu_Finansowego = :id"),
              {{QStringLiteral("id"), transfer}});
    Filled cancelled;
    ReadAndCancel(*Ui, cancelled);
    list->BPrzelew->click();
    EXPECT_DOUBLE_EQ(cancelled.Amount, 95.0);
    EXPECT_EQ(Documents(), 0);
    EXPECT_EQ(Link(701), transfer);
    Ui->QueueForm<TFDokumentFinansowy>([](TFDokumentFinansowy& form) {
        EXPECT_EQ(form.windowTitle(), QStringLiteral("Nowy dokument finansowy"));
        form.CDrukuj->setChecked(false);
        form.BOK->click();
    });
    list->BPrzelew->click();
    EXPECT_NE(Link(701), transfer);
    EXPECT_EQ(Value(QStringLiteral("select count(*) from KP_DOKUMENT_FINANSOWY where ID_Dokumentu_Finansowego = :id"),
                    Link(701))
                  .toInt(),
              1);
}

TEST_F(DeclarationTransfer, TheQuestionsComeInTheirOrderAndCancelToAnyOpensNothing)
{
    Template(3300, 3, QVariant()); // a template without a transfer field
    struct Case
    {
        const char* what;
        Declaration declaration;
        QList<std::pair<QString, int>> answers;
        bool opens;
    };
    const QList<Case> cases{
        {"no transfer field", {.Id = 801, .Template = 3300}, {}, false},
        {"not proper, cancelled", {.Id = 802, .Proper = 0}, {{kNotProper, IDCANCEL}}, false},
        {"proper without receipt, cancelled", {.Id = 803, .Upo = QVariant()}, {{kNoUpo, IDCANCEL}}, false},
        {"no receipt, not sent, cancelled",
         {.Id = 804, .Upo = QVariant(), .Server = QStringLiteral("T")},
         {{kNoUpo, IDOK}, {kNotSent, IDCANCEL}},
         false},
        {"not proper: asked twice, No ends",
         {.Id = 805, .Proper = 0},
         {{kNotProper, IDOK}, {kNotForSending, IDNO}},
         false},
        {"not proper, not sent: every question, then the form",
         {.Id = 806, .Proper = 0, .Server = QStringLiteral("T")},
         {{kNotProper, IDOK}, {kNotSent, IDOK}, {kNotForSending, IDYES}},
         true},
    };
    for (const Case& c : cases)
        Store(c.declaration);
    Month(2026, 4);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TFDeklaracjaB* list = Open(c.declaration.Id);
        ASSERT_NE(list, nullptr);
        for (const auto& [text, answer] : c.answers)
            Ui->QueueAnswer(text, answer);
        if (c.declaration.Template == 3300)
            Ui->ExpectMessage(kNoTransfer);
        Filled filled;
        if (c.opens)
            ReadAndCancel(*Ui, filled);
        const qsizetype before = Ui->Messages().size();
        list->BPrzelew->click();
        const QStringList shown = Ui->Messages().mid(before);
        ASSERT_EQ(shown.size(), c.declaration.Template == 3300 ? 1 : c.answers.size()) << shown.join(u'|').toStdString();
        for (int i = 0; i < c.answers.size(); ++i)
            EXPECT_TRUE(shown[i].contains(c.answers[i].first)) << shown[i].toStdString();
        EXPECT_EQ(filled.Amount, c.opens ? 81.0 : -1.0);
        EXPECT_EQ(Documents(), 0);
        delete list;
    }
}

TEST_F(DeclarationTransfer, APartnersAdvanceChecksTheAccountDoublesOldNovembersAndOffersTheFourthQuarter)
{
    EnterPartner(Current.Partner);
    Month(2026, 5);
    Store({.Id = 901, .Template = 1020, .From = QStringLiteral("2026-04-01"), .Field = QStringLiteral("P_DoZaplaty"),
           .Value = QStringLiteral("1200"), .Partner = true});
    TFDeklaracjaB* list = Open(901, true);
    ASSERT_NE(list, nullptr);

    // No account: nothing opens.
    PartnerAccount(0);
    Ui->ExpectMessage(QStringLiteral("Nie wybrano numeru rachunku firmy dla przelewów do deklaracji PIT-5."));
    list->BPrzelew->click();
    // The company's account, its latest shares up to the end of May without the partner: out of date.
    PartnerAccount(950);
    const auto shares = [this](int id, const char* day, bool withPartner) {
        Db().Exec(QStringLiteral("insert into KP_REMANENT (ID, ID_FIRMY, Numer, DATA) values (:id, :f, 'U', :d)"),
                  {{QStringLiteral("id"), id}, {QStringLiteral("f"), Current.Company}, {QStringLiteral("d"), QString::fromLatin1(day)}});
        if (withPartner)
            Db().Exec(QStringLiteral("insert into KP_UDZIALY (ID_REMANENTU, ID_UDZIALOWCA, PROCENT) values (:r, :p, 100)"),
                      {{QStringLiteral("r"), id}, {QStringLiteral("p"), Current.Partner}});
    };
    shares(990, "2026-02-01", false);
    Ui->ExpectMessage(QStringLiteral("Wskazany w danych udziałowca rachunek bankowy jest nieaktualny."));
    list->BPrzelew->click();
    EXPECT_EQ(Documents(), 0);
    // A later snapshot with the partner makes it current; one after the month's end is not read.
    shares(991, "2026-03-01", true);
    shares(992, "2026-06-01", false);
    Filled april;
    ReadAndCancel(*Ui, april);
    list->BPrzelew->click();
    EXPECT_DOUBLE_EQ(april.Amount, 1200.0);
    EXPECT_EQ(april.Description, QStringLiteral("Płaci : Nowak Anna"));
    EXPECT_EQ(april.Title, QStringLiteral("Zaliczka na podatek dochodowy za miesiąc 04/2026, NIP: 5260250274"));
    EXPECT_EQ(april.TaxText.left(28), QStringLiteral("5260250274    N26M04  PIT5  "));

    // A negative account is a company's: no share test. November before 2012 doubles the amount;
    // the partner identified by PESEL pays under it.
    PartnerAccount(-Current.Company);
    shares(993, "2026-04-01", false);
    Db().Exec(QStringLiteral("update KP_UDZIALOWIEC set TYP_EWIDENCJI = 1, PESEL = '85010112345' where ID = :p"),
              {{QStringLiteral("p"), Current.Partner}});
    struct Advance
    {
        int id;
        const char* from;
        double amount;
    };
    for (const Advance& m : {Advance{902, "2011-11-01", 200}, Advance{903, "2011-10-01", 100}, Advance{904, "2012-11-01", 100}}) {
        SCOPED_TRACE(m.from);
        Store({.Id = m.id, .Template = 1020, .From = QString::fromLatin1(m.from), .Field = QStringLiteral("P_DoZaplaty"),
               .Value = QStringLiteral("100"), .Partner = true});
        list->DBGrid->RefreshIt();
        ASSERT_TRUE(list->DBGrid->LocateKey(m.id));
        Filled filled;
        ReadAndCancel(*Ui, filled);
        list->BPrzelew->click();
        EXPECT_DOUBLE_EQ(filled.Amount, m.amount);
        EXPECT_TRUE(filled.Title.endsWith(QStringLiteral(", PESEL: 85010112345"))) << filled.Title.toStdString();
        EXPECT_EQ(filled.TaxText.mid(0, 15), QStringLiteral("85010112345   P"));
    }

    // A quarterly partner's July: "Za IV kwartał" makes a transfer of month 10 linked as the IV
    // quarter's; "Za III kwartał " keeps the III quarter's link.
    Db().Exec(QStringLiteral("insert into KP_HISTORIA_UDZIALOWCA (ID, IDUdzialowca, Rok, PIT_kwartalny) select "
                             "coalesce(max(ID), 0) + 1, :p, 2026, 1 from KP_HISTORIA_UDZIALOWCA"),
              {{QStringLiteral("p"), Current.Partner}});
    Store({.Id = 905, .Template = 1020, .From = QStringLiteral("2026-07-01"), .To = QStringLiteral("2026-09-30"),
           .Field = QStringLiteral("P_DoZaplaty"), .Value = QStringLiteral("300"), .Partner = true});
    list->DBGrid->RefreshIt();
    ASSERT_TRUE(list->DBGrid->LocateKey(905));
    Ui->QueueForm<TFInformacja>([](TFInformacja& d) {
        EXPECT_EQ(d.Label2->text(), QStringLiteral("Za który kwartał ma być sporządzony przelew?"));
        EXPECT_EQ(d.B1->text(), QStringLiteral("Za III kwartał "));
        d.B2->click();
    });
    Ui->QueueForm<TFDokumentFinansowy>([](TFDokumentFinansowy& form) {
        EXPECT_EQ(form.ETytulem->text(), QStringLiteral("Zaliczka na podatek dochodowy za miesiąc 10/2026, PESEL: 85010112345"));
        EXPECT_EQ(form.CiagPodatkowy().mid(14, 6), QStringLiteral("P26M10"));
        form.Odbiorca()->SetIDRachunku(951);
        form.BOK->click();
        EXPECT_FALSE(form.isVisible());
    });
    list->BPrzelew->click();
    EXPECT_GT(Link(905, true), 0);
    EXPECT_EQ(Link(905), 0);
    // The IV quarter's transfer is offered again for the IV quarter.
    Ui->QueueForm<TFInformacja>([](TFInformacja& d) { d.B2->click(); });
    Ui->QueueAnswer(kReload, IDCANCEL);
    list->BPrzelew->click();
}

TEST_F(DeclarationTransfer, AFlatRateComputationNamesItsOwnPeriodWhateverTheAccountingMonth)
{
    EnterPartner(Current.Partner);
    Month(2026, 5);
    PartnerAccount(-Current.Company);
    struct Case
    {
        int id;
        const char* from;
        const char* to;
        const char* period;
        const char* kindAndNumber;
    };
    const Case cases[] = {
        {921, "2026-04-01", "2026-04-30", "04/2026", "M04"},
        {922, "2026-01-01", "2026-03-31", "pierwszy kwartał roku 2026", "K01"},
        {923, "2026-01-01", "2026-12-31", "rok 2026", "R  "},
        {924, "2026-01-01", "2026-06-30", "pierwsze półrocze roku 2026", "P01"},
        {925, "2026-07-01", "2026-11-30", "drugie półrocze roku 2026", "P02"},
    };
    for (const Case& c : cases) {
        Store({.Id = c.id, .Template = 1022, .From = QString::fromLatin1(c.from), .To = QString::fromLatin1(c.to),
               .Field = QStringLiteral("P_DoZaplaty"), .Value = QStringLiteral("0"), .Partner = true});
        Db().Exec(QStringLiteral("insert into KP_D_KWOTY (ID_DEKLARACJI, DoZaplaty) values (:id, :k)"),
                  {{QStringLiteral("id"), c.id}, {QStringLiteral("k"), c.id - 900}});
    }
    TFDeklaracjaB* list = Open(921, true);
    ASSERT_NE(list, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.period);
        ASSERT_TRUE(list->DBGrid->LocateKey(c.id));
        Filled filled;
        ReadAndCancel(*Ui, filled);
        list->BPrzelew->click();
        EXPECT_DOUBLE_EQ(filled.Amount, c.id - 900);
        EXPECT_EQ(filled.Title, QStringLiteral("Opłata podatku ryczałtowego za ") + QString::fromUtf8(c.period) +
                                    QStringLiteral(", NIP: 526-025-02-74"));
        EXPECT_EQ(filled.TaxText, QStringLiteral("5260250274    N26") + QString::fromLatin1(c.kindAndNumber) +
                                      QStringLiteral("  PPE   ") + QString(21, u' '));
        EXPECT_EQ(filled.Description, QStringLiteral("Płaci : Nowak Anna"));
    }
    // Saved, the transfer stays unlinked.
    ASSERT_TRUE(list->DBGrid->LocateKey(921));
    Ui->QueueForm<TFDokumentFinansowy>([](TFDokumentFinansowy& form) {
        form.Odbiorca()->SetIDRachunku(951);
        form.BOK->click();
        EXPECT_FALSE(form.isVisible());
    });
    list->BPrzelew->click();
    EXPECT_EQ(Documents(), 1);
    EXPECT_EQ(Link(921), 0);
}

TEST_F(DeclarationTransfer, EachContextNeedsItsOwnRight)
{
    Store({.Id = 931});
    Store({.Id = 932, .Template = 1022, .From = QStringLiteral("2026-04-01"), .Field = QStringLiteral("P_DoZaplaty"),
           .Partner = true});
    Month(2026, 4);
    PartnerAccount(-Current.Company);
    struct Case
    {
        const char* right;
        bool partner;
        int id;
    };
    // The last clerk lacks nothing the command asks for: the transfer opens.
    for (const Case& c : {Case{"KP.Fm.Op.PrzeglDekl.TworzPrzel", false, 931}, Case{"KP.Ud.Op.PrzeglDekl.Przel", true, 932},
                          Case{"KP.Ud.Op.ObliczPodZrycz.Przel", true, 932}, Case{"KP.Ud.Op.ObliczPodZrycz.ZapZal", true, 932}}) {
        SCOPED_TRACE(c.right);
        if (c.partner)
            EnterPartner(Current.Partner);
        else
            EnterCompany(Current.Company);
        TFDeklaracjaB* list = Open(c.id, c.partner);
        ASSERT_NE(list, nullptr);
        {
            const ClerkWithout clerk(Db(), {QString::fromLatin1(c.right)});
            const bool refused = !QString::fromLatin1(c.right).endsWith(QLatin1String("ZapZal"));
            Filled filled;
            if (refused)
                Ui->ExpectMessage(QStringLiteral("Brak uprawnień"));
            else
                ReadAndCancel(*Ui, filled);
            list->BPrzelew->click();
            EXPECT_EQ(filled.Amount, refused ? -1.0 : 0.0);
        }
        EXPECT_EQ(Documents(), 0);
        delete list;
    }
}

TEST_F(DeclarationTransfer, AVIIDOIdentificationThatDoesNotFitIsLeftForTheUserToFill)
{
    Template(3400, 53, QStringLiteral("P_Kwota"));
    Store({.Id = 941, .Template = 3400, .From = QStringLiteral("2024-07-01"), .Field = QStringLiteral("P_Kwota"),
           .Value = QStringLiteral("10.50")});
    Db().Exec(QStringLiteral("update KP_DANE_FIRMY set NIP_IOSS = 'IM1234567890' where ID = :f"),
              {{QStringLiteral("f"), Current.Company}});
    if (Value(QStringLiteral("select count(*) from KP_DANE_FIRMY where ID = :id"), Current.Company).toInt() == 0)
        Db().Exec(QStringLiteral("insert into KP_DANE_FIRMY (ID, NIP_IOSS) values (:f, 'IM1234567890')"),
                  {{QStringLiteral("f"), Current.Company}});
    Month(2026, 4);
    TFDeklaracjaB* list = Open(941);
    ASSERT_NE(list, nullptr);
    Ui->ExpectMessage(QStringLiteral("nie mieści się w polu formularza podatkowego"));
    Filled filled;
    ReadAndCancel(*Ui, filled);
    list->BPrzelew->click();
    EXPECT_DOUBLE_EQ(filled.Amount, 10.5);
    EXPECT_EQ(filled.TaxText, QStringLiteral("1234563218    N24M07  VIIDO ") + QString(21, u' '));
    EXPECT_EQ(filled.Title, QString());
}

TEST(DeclarationTransferTexts, TheTaxTextAndTitleFollowTypeYearAndPeriod)
{
    struct Case
    {
        const char* what;
        int type;
        QDate date;
        bool quarter;
        const char* kind;
        const char* digits;
        const char* ioss;
        QString text;
        QString title;
    };
    const QString tail21(21, u' ');
    const Case cases[] = {
        {"VAT-7 of March 2024", 3, {2024, 3, 1}, false, "NIP", "1234563218", "",
         QStringLiteral("1234563218    N24M03  VAT7  ") + tail21, QStringLiteral("VAT7 za miesiąc  03/2024, NIP: 1234563218")},
        {"VAT-7 of Q2 2024", 3, {2024, 4, 1}, true, "NIP", "1234563218", "",
         QStringLiteral("1234563218    N24K2   VAT7K ") + tail21, QStringLiteral("VAT7K za kwartał 2/2024, NIP: 1234563218")},
        {"PIT-36 for 2023", 23, {2023, 1, 1}, false, "NIP", "5260250274", "",
         QStringLiteral("5260250274    N23R    PIT36 ") + tail21,
         QStringLiteral("Podatek dochodowy za rok  2023, NIP: 5260250274")},
        {"PIT-28 of a partner by PESEL", 22, {2024, 1, 1}, false, "PESEL", "85010112345", "",
         QStringLiteral("85010112345   P24R    PIT28 ") + tail21,
         QStringLiteral("Ryczałt od przychodów ewidencjonowanych za rok  2024, PESEL: 85010112345")},
        {"VAT-7 of a 2005 quarter", 3, {2005, 7, 1}, true, "NIP", "1234563218", "",
         QStringLiteral("1234563218    N05K3   VAT7K ") + tail21,
         QStringLiteral("Opłata VAT7K za kwartał 3/2005, NIP: 1234563218")},
        {"PIT-5 of 2005", 1, {2005, 2, 1}, false, "NIP", "5260250274", "",
         QStringLiteral("5260250274    N05M02  PIT5  ") + tail21, QStringLiteral("Opłata PIT5 za miesiąc 02/2005, NIP: 5260250274")},
        {"ZPIT-5 of a quarter", 1, {2024, 10, 1}, true, "NIP", "5260250274", "",
         QStringLiteral("5260250274    N24K4   PIT5  ") + tail21,
         QStringLiteral("Zaliczka na podatek dochodowy za kwartał 4/2024, NIP: 5260250274")},
        {"PIT-4 of 2024", 4, {2024, 5, 1}, false, "NIP", "1234563218", "",
         QStringLiteral("1234563218    N24M05  PIT4  ") + tail21,
         QStringLiteral("Zaliczka od dokonanych wypłat wynagrodzeń za miesiąc 05/2024, NIP: 1234563218")},
        {"PIT-8A of 2006", 37, {2006, 5, 1}, false, "NIP", "1234563218", "",
         QStringLiteral("1234563218    N06M05        ") + tail21, QStringLiteral("Opłata ")},
        {"VII-DO of July 2024", 53, {2024, 7, 1}, false, "NIP", "1234563218", "1234567890",
         QStringLiteral("1234563218    N24M07  VIIDO PL/1234567890/07.2024"), QString()},
        {"a type outside the table", 77, {2024, 7, 1}, false, "NIP", "1234563218", "",
         QStringLiteral("1234563218    N24M07        ") + tail21, QString()},
        {"a type outside the table, 2006", 77, {2006, 7, 1}, false, "NIP", "1234563218", "",
         QStringLiteral("1234563218    N06M07        ") + tail21, QStringLiteral("Opłata ")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString text = TFDeklaracjaB::FormularzPodatkowy(c.type, c.date.year(), c.date, QString::fromLatin1(c.digits),
                                                               c.quarter, QString::fromLatin1(c.kind), QString::fromLatin1(c.ioss));
        EXPECT_EQ(text, c.text);
        EXPECT_EQ(text.size(), 49);
        EXPECT_EQ(TFDeklaracjaB::TytulPrzelewu(c.type, c.date.year(), c.date, QString::fromLatin1(c.digits), c.quarter,
                                               QString::fromLatin1(c.kind)),
                  c.title);
    }
}

TEST_F(DeclarationTransfer, TheAmountIsTheStoredFieldReadAsMoney)
{
    Db().Exec(QStringLiteral("insert into KP_ZAPIS_DEKLARACJI (ID_DEKLARACJI, ID_POLA, WARTOSC, POLE_ODNOSNIKA, LP) values "
                             "(951, 'P_51', '81', '000', 1), (951, 'P_Kwota', '1234.56', '000', 2), "
                             "(951, '63', '17', '000', 3), (951, 'P_Pusty', '', '000', 4), (951, 'P_Zly', 'abc', '000', 5)"));
    struct Case
    {
        const char* field;
        double amount;
    };
    for (const Case& c : {Case{"P_51", 81}, Case{"P_Kwota", 1234.56}, Case{"63", 17}, Case{"P_Pusty", 0},
                          Case{"P_Brak", 0}, Case{"", 0}}) {
        SCOPED_TRACE(c.field);
        EXPECT_DOUBLE_EQ(TFDeklaracjaB::KwotaPrzelewu(951, QString::fromLatin1(c.field), 1001), c.amount);
    }
    // A stored text that is no amount is an error, never a silent 0.
    EXPECT_THROW(dormo::database::KwotaPrzelewuDeklaracji(Db(), 951, QStringLiteral("P_Zly")), std::exception);
}

} // namespace

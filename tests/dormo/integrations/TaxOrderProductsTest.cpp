// The products of a tax-order case prepared from the case form: the context a case must fit, a
// file chosen on disk, the period's register or the documents report filed as the product, an
// e-declaration led to its receipt and filed, a JPK file of the period linked, and a product
// detached again. Every file lands in the e-document store and the product row keeps its id.
#include <tuple>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "database/procedures/DeclarationCompute.h"
#include "dormo/core/Data.h"
#include "dormo/core/Globals.h"
#include "dormo/declarations/DeklaracjaB.h"
#include "dormo/declarations/Declarations.h"
#include "dormo/declarations/FormularzDeklaracji.h"
#include "dormo/edocuments/EDokumenty.h"
#include "dormo/edocuments/EDokumentyTools.h"
#include "dormo/efiling/ObslugaDeklaracji.h"
#include "dormo/integrations/FXProduktBuilder.h"
#include "dormo/integrations/FXSprawa.h"
#include "dormo/integrations/FXSprawaB.h"
#include "dormo/integrations/TaxOrders.h"
#include "dormo/jpk/InformacjaJPKB.h"
#include "dormo/ledger/KsiegaDruk.h"
#include "dormo/mainwindow/Main.h"
#include "platform/base/Folders.h"
#include "platform/base/HandleException.h"
#include "platform/base/MsgBox.h"
#include "platform/grid/WFDBGrid.h"
#include "platform/reports/ReportRegistry.h"
#include "platform/tools/OpcjeSystemowe.h"
#include "support/ClerkRights.h"
#include "support/FormFiles.h"
#include "support/GridTexts.h"
#include "support/OpenedList.h"
#include "support/PdfText.h"
#include "support/QueryRows.h"
#include "CompanionFixture.h"

namespace {

constexpr int kCase = 1;
// Product kinds of the dictionary as the program ships it.
constexpr int kPlik = 1;
constexpr int kKpir = 2;
constexpr int kEwidPrzych = 3;
constexpr int kRapDok = 4;
constexpr int kPit4R = 11;
// Kinds the tests add.
constexpr int kJpkAsReport = 40;
constexpr int kUnknownDeclaration = 41;
constexpr int kTwoTemplates = 42;
constexpr int kWithoutFormat = 43;
constexpr int kOtherJpk = 44;
constexpr int kPit4RAsPdf = 45;

class TaxOrderProductsTest : public CompanionFixture
{
protected:
    void SetUp() override
    {
        CompanionFixture::SetUp();
        RegisterTaxOrders([this]() -> TVelmoFiscalo* { return Window ? Window->GetVelmoFiscalo() : nullptr; });
        RegisterTaxOrderProducts();
        RegisterEDocuments();
        RegisterJpkReadiness();
        RegisterDeclarations();
        Dormos::RegisterLedgerPrintouts();
        StartTaxOrderService();
        Db().Exec(QStringLiteral("insert into FX_SprawaSlownik (Id, Kod, Opis) values (1, 'Deklaracje', 'Deklaracje')"));
        Db().Exec(QStringLiteral("insert into FX_SprawaTypSlownik (Id, Kod, Nazwa) values (1, 'Miesięczna', "
                                 "'Miesięczna')"));
        Db().Exec(QStringLiteral("insert into FX_ProduktSlownik (Id, Nazwa, Opis, Typ, FormatDeklaracji, WymaganeUPO) "
                                 "values (40, 'JPK-V7M', 'JPK jako raport', 3, null, 0), "
                                 "(41, 'NIEZNANA', 'Bez typu deklaracji', 2, '1', 1), "
                                 "(42, 'dwa-wzory', 'Dwa typy deklaracji', 2, '1', 0), "
                                 "(43, 'PIT-4R', 'Bez formatu', 2, null, 1), "
                                 "(44, 'JPK-INNY', 'Inny JPK', 4, null, 0), "
                                 "(45, 'pit-4r', 'PIT-4R jako wydruk', 2, '2', 0)"));
        Db().Exec(QStringLiteral("insert into KP_TYP_DEKLARACJI (typ, nazwa, obslugiwana) values (9001, 'DWA-WZORY', 1), "
                                 "(9002, 'DWA-WZORY', 1)"));
        Month(2024, 5);
        AddCase(kCase, QStringLiteral("2024-02-01"), QStringLiteral("2024-02-29"));
        SetUpDone();
    }
    void TearDown() override
    {
        // No product file outlives its command.
        EXPECT_EQ(QDir(TFolders().GetTymczasowyUzytkownika())
                      .entryList({QStringLiteral("produkt-*")}, QDir::AllEntries | QDir::NoDotAndDotDot),
                  QStringList());
        CompanionFixture::TearDown();
    }

    void AddCase(int id, const QString& from, const QString& to)
    {
        Db().Exec(QStringLiteral("insert into FX_Sprawa (Id, PrgKod, Id_Firma, Rok, Miesiac, Id_FX_SprawaSlownik, "
                                 "Id_FX_SprawaTypSlownik, Id_FX_SprawaStatusSlownik, Numer, Nazwa, OkresOd, OkresDo, "
                                 "StatusSynchronizacji) values (:id, 2, :firma, 2024, 2, 1, 1, 2, :numer, 'Sprawa', "
                                 ":od, :do, 0)"),
                  {{QStringLiteral("id"), id},
                   {QStringLiteral("firma"), Current.Company},
                   {QStringLiteral("numer"), QStringLiteral("S-%1").arg(id)},
                   {QStringLiteral("od"), from},
                   {QStringLiteral("do"), to}});
    }
    void AddProduct(int id, int kind, int caseId = kCase)
    {
        Db().Exec(QStringLiteral("insert into FX_SprawaProdukt (Id, Id_FX_Sprawa, Id_FX_ProduktSlownik) values (:id, "
                                 ":sprawa, :kind)"),
                  {{QStringLiteral("id"), id}, {QStringLiteral("sprawa"), caseId}, {QStringLiteral("kind"), kind}});
    }
    // The product's two links and the status the case form shows.
    QString Product(int id)
    {
        return Rows(Db(), QStringLiteral("select coalesce(P.ID_DOKUMENTU_PODSTAWOWEGO, -1), coalesce(P.DeklaracjaId, "
                                         "-1), V.Status from FX_SprawaProdukt P join FX_SprawaProdukt_V V on V.Id = "
                                         "P.Id where P.Id = :id"),
                    {{QStringLiteral("id"), id}});
    }
    // The store's documents attached to the record: "name|kind|attached kind" each, oldest first.
    QString Documents(const QString& table, int record)
    {
        return Rows(Db(), QStringLiteral("select D.NAZWA, D.RODZAJ, O.RODZAJ from KP_EDOKUMENT D join "
                                         "KP_EDOKUMENT_OBIEKT O on O.ID_DOKUMENTU = D.ID where upper(O.TABELA) = upper(:t) and "
                                         "O.ID_REKORDU = :r order by D.ID"),
                    {{QStringLiteral("t"), table}, {QStringLiteral("r"), record}});
    }
    int NewestDocument()
    {
        return Db().Scalar(QStringLiteral("select coalesce(max(ID), -1) from KP_EDOKUMENT")).toInt();
    }
    QStringList LogSince(qsizetype from)
    {
        QStringList lines;
        const QList<TEventLogEntry> log = THandleException::ReadEventLog();
        for (qsizetype i = from; i < log.size(); ++i)
            lines << log[i].text;
        return lines;
    }
    static qsizetype LogSize() { return THandleException::ReadEventLog().size(); }
    // Opens the case form through the main window's command and the list, on the product, and
    // runs the step in it.
    void InCaseForm(int product, const std::function<void(TFFXSprawa&)>& step)
    {
        Window->UpdateMenusForContext();
        RunCommand(QStringLiteral("mSprawyFiscaloF"));
        // The step may leave the context, which closes the list.
        QPointer<TFFXSprawaB> list = OpenedList<TFFXSprawaB>(TFFXSprawaB::Kind);
        ASSERT_NE(list, nullptr);
        ASSERT_TRUE(list->DBGrid->LocateKey(kCase));
        bool ran = false;
        Ui->QueueForm<TFFXSprawa>([&](TFFXSprawa& form) {
            ran = true;
            EXPECT_TRUE(form.ProduktyDBGrid->LocateKey(product));
            step(form);
            if (form.isVisible())
                form.BAnuluj->click();
        });
        list->BUpdate->click();
        EXPECT_TRUE(ran);
        if (list)
            list->close();
    }
    QString WriteFile(const QString& name, const QByteArray& bytes)
    {
        const QString path = Folder(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }
    // The text of the PDF's pages.
    QString PdfOf(const QByteArray& pdf)
    {
        return PdfText::Read(WriteFile(QStringLiteral("wydruk.pdf"), pdf)).All();
    }
    void Declaration(int id, const QString& xml, bool finished)
    {
        Db().Exec(QStringLiteral("insert into KP_DEKLARACJA (ID, ID_WZORCA, E_Deklaracja, Status_KOD) values (:id, 1, "
                                 ":xml, 0)"),
                  {{QStringLiteral("id"), id},
                   {QStringLiteral("xml"), xml.isNull() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(xml)}});
        if (finished)
            Finish(id);
    }
    // Signed, sent, accepted and with its receipt, as the gateway's answers leave it.
    void Finish(int id)
    {
        Db().Exec(QStringLiteral("update KP_DEKLARACJA set E_DEKLARACJA_SGN = '<podpisana/>', DataWyslania = "
                                 "'2024-03-10 10:00:00', DataPrzyjecia = '2024-03-10', GodzinaPrzyjecia = '10:05:00', "
                                 "Przyjeto = 'TAK', UPO = '<upo/>', Status_KOD = 200 where ID = :id"),
                  {{QStringLiteral("id"), id}});
    }
    void LinkDeclaration(int product, int declaration)
    {
        Db().Exec(QStringLiteral("update FX_SprawaProdukt set DeklaracjaId = :d where Id = :id"),
                  {{QStringLiteral("d"), declaration}, {QStringLiteral("id"), product}});
    }
};

// What "&Przygotuj" refuses, in the order the checks run: each row changes the case (or the
// context) under the open form and names the first check that fails.
TEST_F(TaxOrderProductsTest, PreparingRefusesACaseThatDoesNotFitTheContextInTheChecksOrder)
{
    const TestCompany alfa = MakeCompany(QStringLiteral("Alfa Sp. z o.o."));
    EnterCompany(Current.Company);
    const QString alfaName = Db().Scalar(QStringLiteral("select NAZWA_PELNA from KP_V_FIRMA where ID_FIRMY = :id"),
                                         {{QStringLiteral("id"), alfa.Company}})
                                 .toString();
    const QString current = Db().Scalar(QStringLiteral("select NAZWA from FIRMA where ID_FIRMY = :id"),
                                        {{QStringLiteral("id"), Current.Company}})
                                .toString();
    const QString partner = Db().Scalar(QStringLiteral("select NAZWISKO || ' ' || IMIE_1 from KP_UDZIALOWIEC where "
                                                       "ID = :id"),
                                        {{QStringLiteral("id"), Current.Partner}})
                                .toString();
    AddProduct(11, kPlik);
    AddProduct(12, kWithoutFormat);
    struct Row
    {
        const char* change; // of FX_Sprawa; :firma the current company, :alfa the other, :partner
        int product;
        QString message;
    };
    const Row rows[] = {
        {"PrgKod = 5", 11, QStringLiteral("Nie można kontynuować, sprawa nie dotyczy Velmo Dormo!")},
        {"Id_Firma = null", 11,
         QStringLiteral("Nie można kontynuować, w sprawie nie określono kontekstu firmy lub udziałowca!")},
        {"Id_Udzialowiec = :partner", 11,
         QStringLiteral("Nie można kontynuować, w sprawie określono jednocześnie kontekst firmy i udziałowca!")},
        {"Id_Firma = null, Id_Udzialowiec = :partner", 11,
         QStringLiteral("Nie można kontynuować, sprawa dotyczy udzialowca '%1'[%2], aktualnie wybrana jest firma "
                        "'%3'[%4]!")
             .arg(partner)
             .arg(Current.Partner)
             .arg(current)
             .arg(Current.Company)},
        {"Id_Firma = :alfa", 11,
         QStringLiteral("Nie można kontynuować, sprawa dotyczy firmy '%1'[%2], aktualnie wybrana jest inna "
                        "'%3'[%4]!")
             .arg(alfaName)
             .arg(alfa.Company)
             .arg(current)
             .arg(Current.Company)},
        {"OkresOd = null", 11,
         QStringLiteral("Nie można kontynuować, nie określono daty początku okresu którego sprawa dotyczy!")},
        {"OkresDo = null", 11,
         QStringLiteral("Nie można kontynuować, nie określono daty końca okresu którego sprawa dotyczy!")},
        {"PrgKod = 2", 12,
         QStringLiteral("Nie można kontynuować, produkt sprawy jest e-Deklaracją a nie określono jej formatu!")},
    };
    InCaseForm(11, [&](TFFXSprawa& form) {
        for (const Row& row : rows) {
            SCOPED_TRACE(row.change);
            Db().Exec(QStringLiteral("update FX_Sprawa set PrgKod = 2, Id_Firma = :firma, Id_Udzialowiec = null, "
                                     "OkresOd = '2024-02-01', OkresDo = '2024-02-29' where Id = 1"),
                      {{QStringLiteral("firma"), Current.Company}});
            QVariantMap params;
            const QString change = QString::fromLatin1(row.change);
            for (const auto& [name, value] : {std::pair{"firma", Current.Company}, std::pair{"alfa", alfa.Company},
                                              std::pair{"partner", Current.Partner}})
                if (change.contains(u':' + QString::fromLatin1(name)))
                    params.insert(QString::fromLatin1(name), value);
            Db().Exec(QStringLiteral("update FX_Sprawa set ") + change + QStringLiteral(" where Id = 1"), params);
            ASSERT_TRUE(form.ProduktyDBGrid->LocateKey(row.product));
            Ui->ExpectMessage(row.message);
            form.ProduktPrzygotujButton->click();
            EXPECT_EQ(MiesiacAktualny.Miesiac, 5);
        }
        // A case of another program can still get its file, and be detached again.
        Db().Exec(QStringLiteral("update FX_Sprawa set PrgKod = 5 where Id = 1"));
        ASSERT_TRUE(form.ProduktyDBGrid->LocateKey(11));
        Ui->QueueFile(WriteFile(QStringLiteral("faktura.pdf"), "%PDF-1.4 faktura"));
        form.ProduktZPlikuButton->click();
        EXPECT_EQ(Product(11), QStringLiteral("%1|-1|2").arg(NewestDocument()));
        ASSERT_TRUE(form.ProduktyDBGrid->LocateKey(11));
        Ui->QueueAnswer(QStringLiteral("Czy chcesz odłączyć od niego e-Dokument?"), IDYES);
        form.ProduktOdlaczButton->click();
        EXPECT_EQ(Product(11), QStringLiteral("-1|-1|0"));
    });
}

TEST_F(TaxOrderProductsTest, PreparingMovesTheMonthToTheCasesPeriodUnlessTheYearIsRefused)
{
    AddProduct(11, kPlik);
    InCaseForm(11, [&](TFFXSprawa& form) {
        Ui->QueueFile(QString());
        form.ProduktPrzygotujButton->click();
        EXPECT_EQ(MiesiacAktualny.Rok, 2024);
        EXPECT_EQ(MiesiacAktualny.Miesiac, 2);

        // A year the company keeps no records in: the main window's box, then the stop.
        Db().Exec(QStringLiteral("update FX_Sprawa set OkresOd = '2019-07-01', OkresDo = '2019-07-31' where Id = 1"));
        Ui->ExpectMessage(QStringLiteral("Nie określono rodzaju działalności dla tej firmy na rok 2019"));
        Ui->ExpectMessage(QStringLiteral("Przerwano!"));
        form.ProduktPrzygotujButton->click();
        EXPECT_EQ(MiesiacAktualny.Miesiac, 2);
    });
    EXPECT_EQ(Product(11), QStringLiteral("-1|-1|0"));
}

TEST_F(TaxOrderProductsTest, AChosenFileBecomesTheProductsDocumentAndDetachingRemovesOnlyTheBuildersRecord)
{
    AddProduct(11, kPlik);
    Declaration(501, QStringLiteral("<deklaracja/>"), false);
    const QString faktura = WriteFile(QStringLiteral("faktura.pdf"), "%PDF-1.4 faktura");
    const QString korekta = WriteFile(QStringLiteral("korekta.xml"), "<korekta/>");
    const qsizetype log = LogSize();
    InCaseForm(11, [&](TFFXSprawa& form) {
        Ui->QueueFile(faktura);
        form.ProduktZPlikuButton->click();
        const int first = NewestDocument();
        EXPECT_EQ(Product(11), QStringLiteral("%1|-1|2").arg(first));
        EXPECT_EQ(Documents(QStringLiteral("FX_SprawaProdukt"), 11), QStringLiteral("faktura.pdf|27|27"));
        EXPECT_EQ(form.Status(), 2);
        const QList<ScriptedUi::Shown> shown = Ui->Requests();
        ASSERT_FALSE(shown.isEmpty());
        EXPECT_EQ(shown.last().caption, QStringLiteral("Wyberz plik"));
        EXPECT_TRUE(shown.last().filter.startsWith(QStringLiteral("Pliki PDF i XML (*.pdf *.xml)")));

        // Cancelled: nothing changes.
        Ui->QueueAnswer(QStringLiteral("Czy chcesz go na nowo podłączyć z pliku?"), IDYES);
        Ui->QueueFile(QString());
        form.ProduktZPlikuButton->click();
        EXPECT_EQ(Product(11), QStringLiteral("%1|-1|2").arg(first));

        // Chosen again: a second record, the link moves to it, the first stays in the store.
        Ui->QueueAnswer(QStringLiteral("Czy chcesz go na nowo podłączyć z pliku?"), IDYES);
        Ui->QueueFile(korekta);
        form.ProduktZPlikuButton->click();
        const int second = NewestDocument();
        EXPECT_GT(second, first);
        EXPECT_EQ(Product(11), QStringLiteral("%1|-1|2").arg(second));

        // Detached: both links go, the store loses the record the builder made last, the
        // declaration stays.
        LinkDeclaration(11, 501);
        ASSERT_TRUE(form.ProduktyDBGrid->LocateKey(11));
        Ui->QueueAnswer(QStringLiteral("Czy chcesz odłączyć od niego e-Dokument?"), IDYES);
        form.ProduktOdlaczButton->click();
        EXPECT_EQ(Product(11), QStringLiteral("-1|-1|0"));
        EXPECT_EQ(Documents(QStringLiteral("FX_SprawaProdukt"), 11), QStringLiteral("faktura.pdf|27|27"));
        EXPECT_EQ(Db().Scalar(QStringLiteral("select count(*) from KP_DEKLARACJA where ID = 501")).toInt(), 1);
    });
    const QStringList lines = LogSince(log);
    const QString name = QDir::toNativeSeparators(faktura);
    for (const QString& line :
         {QStringLiteral("Start budowania produktu sprawy ID:11"),
          QStringLiteral("Start łączenia produktu sprawy PLIK(11) ze wskazanym plikiem"),
          QStringLiteral("Dla produktu sprawy PLIK(11) wskazano plik %1").arg(name),
          QStringLiteral("Wstawiono plik '%1' dla produktu sprawy PLIK(11) do e-Dokumentów ID:").arg(name),
          QStringLiteral("Przypisano produktowi sprawy ID:11 e-Dokument ID:"),
          QStringLiteral("Dla produktu sprawy PLIK(11) nie wskazano pliku"),
          QStringLiteral("Stop łączenia produktu sprawy PLIK(11) ze wskazanym plikiem"),
          QStringLiteral("Przypisano produktowi sprawy ID:11 e-Deklarację ID:-1"),
          QStringLiteral("Stop odłączania e-Dokumentu (-1) od produktu sprawy PLIK")})
        EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [&](const QString& l) { return l.startsWith(line); }))
            << line.toStdString();
}

TEST_F(TaxOrderProductsTest, TheDocumentStoreOpensForTheProductOnlyWithItsRight)
{
    AddProduct(11, kPlik);
    InCaseForm(11, [&](TFFXSprawa& form) {
        bool shown = false;
        Ui->QueueForm<TFEDokumenty>([&](TFEDokumenty& store) {
            shown = true;
            store.reject();
        });
        form.ProduktZeDokumentowButton->click();
        EXPECT_TRUE(shown);
        {
            ClerkWithout clerk(Db(), {QStringLiteral("KP.Ud.DokPow")});
            Ui->ExpectMessage(QStringLiteral("Brak uprawnień"));
            form.ProduktZeDokumentowButton->click();
        }
    });
    EXPECT_EQ(Product(11), QStringLiteral("-1|-1|0"));
}

// The register of the company's record kind whichever of the two names the product has, the
// documents report, and what stops a report.
TEST_F(TaxOrderProductsTest, AReportProductFilesThePeriodsRegisterOfTheCompanysKindAsAPdf)
{
    // The ledger's renderer as the program has it, watched for the parameters it is given.
    const ReportPlugin* ledger = FindReportPlugin(QStringLiteral("Ksiega"));
    ASSERT_NE(ledger, nullptr);
    ReportPlugin watched = *ledger;
    QVariantList given;
    watched.PrintReport = [real = ledger->PrintReport, &given](int call, TADOConnection* connection, int kind, int mode,
                                                               int output, ReportRecord& record, TPrinter& printer,
                                                               QString& file) {
        given = record;
        // The report is written into a folder of the user alone.
        EXPECT_EQ(QFile::permissions(QFileInfo(file).absolutePath()) &
                      (QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup |
                       QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther),
                  QFileDevice::Permissions());
        real(call, connection, kind, mode, output, record, printer, file);
    };
    RegisterReportPlugin(QStringLiteral("Ksiega"), watched);

    AddProduct(11, kEwidPrzych);
    AddProduct(12, kRapDok);
    AddProduct(13, kJpkAsReport);
    AddProduct(14, kKpir);
    InCaseForm(11, [&](TFFXSprawa& form) {
        form.ProduktPrzygotujButton->click();
        EXPECT_EQ(Product(11), QStringLiteral("%1|-1|2").arg(NewestDocument()));
        ASSERT_EQ(given.size(), 82);
        EXPECT_EQ(given[0].toInt(), Current.Company);
        EXPECT_EQ(given[4].toInt(), 2);
        EXPECT_EQ(given[5].toInt(), 2024);
        EXPECT_EQ(given[6].toInt(), TAktualnyUzytkownik::ID);
        EXPECT_EQ(given[63].toDate(), QDate(2024, 2, 1));
        EXPECT_EQ(given[64].toDate(), QDate(2024, 2, 29));
        for (int slot : {44, 45, 65})
            EXPECT_EQ(given[slot].metaType().id(), QMetaType::Bool) << slot;
        const QByteArray pdf = Db().Scalar(QStringLiteral("select DANE from KP_EDOKUMENT where ID = :id"),
                                           {{QStringLiteral("id"), NewestDocument()}})
                                   .toByteArray();
        EXPECT_TRUE(pdf.startsWith("%PDF"));
        EXPECT_TRUE(PdfOf(pdf).contains(
            QStringLiteral("Podatkowa księga przychodów i rozchodów")));
        EXPECT_TRUE(Documents(QStringLiteral("FX_SprawaProdukt"), 11).startsWith(QStringLiteral("EWID-PRZYCH_")));

        struct Stop
        {
            int product;
            QString message;
        };
        for (const Stop& stop : {Stop{12, QStringLiteral("Raport 'RAP-DOK' nie zwrócił danych!")},
                                 Stop{13, QStringLiteral("Nie odnaleziono raportu 'JPK-V7M'!")}}) {
            ASSERT_TRUE(form.ProduktyDBGrid->LocateKey(stop.product));
            Ui->ExpectMessage(stop.message);
            form.ProduktPrzygotujButton->click();
            EXPECT_EQ(Product(stop.product), QStringLiteral("-1|-1|0"));
        }

        // The ledger's right, and a year without a record kind.
        ASSERT_TRUE(form.ProduktyDBGrid->LocateKey(14));
        {
            ClerkWithout clerk(Db(), {QStringLiteral("KP.Rap.Ksieg.KPiR")});
            Ui->ExpectMessage(QStringLiteral("Brak uprawnień"));
            form.ProduktPrzygotujButton->click();
        }
        // A kind the registers do not know.
        Db().Exec(QStringLiteral("insert into KP_RODZAJ_DZIALALNOSCI (ID, NAZWA_DZIALALNOSCI, SYMBOL) values (0, "
                                 "'Nieokreślony', '-')"));
        Db().Exec(QStringLiteral("update KP_HISTORIA_DZIALALNOSCI set KP_ID_Rodzaju = 0 where IDFirmy = :id"),
                  {{QStringLiteral("id"), Current.Company}});
        Ui->ExpectMessage(QStringLiteral("Nieznany rodziaj działalności 0 raportu 'KPIR'!"));
        form.ProduktPrzygotujButton->click();
        EXPECT_EQ(Product(14), QStringLiteral("-1|-1|0"));
    });
}

TEST_F(TaxOrderProductsTest, AFlatRateCompanysLedgerProductIsItsRevenueRegister)
{
    const TestCompany flat = MakeCompany(QStringLiteral("Ryczałtowa"), 3);
    EnterCompany(flat.Company);
    SynchroniseTaxOrders(flat.Company);
    Db().Exec(QStringLiteral("update FX_Sprawa set Id_Firma = :f where Id = 1"), {{QStringLiteral("f"), flat.Company}});
    AddProduct(11, kKpir);
    InCaseForm(11, [&](TFFXSprawa& form) {
        form.ProduktPrzygotujButton->click();
        EXPECT_EQ(Product(11), QStringLiteral("%1|-1|2").arg(NewestDocument()));
    });
    const QByteArray pdf = Db().Scalar(QStringLiteral("select DANE from KP_EDOKUMENT where ID = :id"),
                                       {{QStringLiteral("id"), NewestDocument()}})
                               .toByteArray();
    EXPECT_TRUE(PdfOf(pdf).contains(QStringLiteral("Ewidencja przychodów")));
    EXPECT_TRUE(Documents(QStringLiteral("FX_SprawaProdukt"), 11).startsWith(QStringLiteral("KPIR_")));
}

TEST_F(TaxOrderProductsTest, AnEDeclarationProductIsFiledOnceItsReceiptIsThere)
{
    AddProduct(11, kPit4R);
    AddProduct(12, kUnknownDeclaration);
    AddProduct(13, kTwoTemplates);
    AddProduct(14, kPit4R);
    AddProduct(15, kPit4R);
    Declaration(501, QStringLiteral("<Deklaracja>PIT-4R</Deklaracja>"), false);
    Declaration(502, QString(), true);
    Declaration(503, QStringLiteral("<Deklaracja/>"), true);
    LinkDeclaration(11, 501);
    LinkDeclaration(14, 502);
    LinkDeclaration(15, 503);
    // The declaration 503 has its record in the store already.
    const QString kept = WriteFile(QStringLiteral("pit4r.xml"), "<Deklaracja/>");
    int keptId = -1;
    ASSERT_EQ(EDokumentyImportFile(98, 503, kept, keptId, 1), 1);

    InCaseForm(11, [&](TFFXSprawa& form) {
        // Left unfinished: the handling window, closed before the receipt.
        int windows = 0;
        auto handle = [&](bool receive) {
            Ui->QueueForm<TFObslugaDeklaracji>([&, receive](TFObslugaDeklaracji& window) {
                ++windows;
                EXPECT_EQ(window.IdDeklaracji(), 501);
                if (receive) {
                    Finish(501);
                    window.Odswiez();
                } else
                    Ui->QueueAnswer(QStringLiteral("Czy napewno chcesz przerwać i wyjść?"), IDYES);
                window.reject();
            });
        };
        Ui->QueueAnswer(QStringLiteral("Dla tego produktu istnieje już e-Deklaracja ale nie odebrano jeszcze UPO!\n"
                                       "Czy chcesz ją edytować?"),
                        IDNO);
        handle(false);
        form.ProduktPrzygotujButton->click();
        EXPECT_EQ(windows, 1);
        EXPECT_EQ(Product(11), QStringLiteral("-1|501|1"));

        // Prepared again, the receipt arrives in the window: the XML filed on the declaration.
        Ui->QueueAnswer(QStringLiteral("nie odebrano jeszcze UPO!"), IDNO);
        handle(true);
        form.ProduktPrzygotujButton->click();
        EXPECT_EQ(windows, 2);
        EXPECT_EQ(Product(11), QStringLiteral("%1|501|2").arg(NewestDocument()));
        const QString filed = Documents(QStringLiteral("KP_DEKLARACJA"), 501);
        EXPECT_TRUE(filed.startsWith(QStringLiteral("PIT-4R_"))) << filed.toStdString();
        EXPECT_TRUE(filed.endsWith(QStringLiteral(".xml|1|1"))) << filed.toStdString();
        EXPECT_EQ(Db().Scalar(QStringLiteral("select DANE from KP_EDOKUMENT where ID = :id"),
                              {{QStringLiteral("id"), NewestDocument()}})
                      .toByteArray(),
                  QByteArray("<Deklaracja>PIT-4R</Deklaracja>"));

        struct Stop
        {
            int product;
            QPushButton* button;
            QString message;
        };
        const int before = NewestDocument();
        for (const Stop& stop :
             {Stop{12, form.ProduktPrzygotujButton,
                   QStringLiteral("e-Deklaracja tego typu 'NIEZNANA' nie jest obsługiwana!")},
              Stop{13, form.ProduktZeDeklaracjiButton,
                   QStringLiteral("Jest więcej niż jeden wzorzec dla e-Deklaracji 'DWA-WZORY'!")}}) {
            ASSERT_TRUE(form.ProduktyDBGrid->LocateKey(stop.product));
            Ui->ExpectMessage(stop.message);
            stop.button->click();
            EXPECT_EQ(Product(stop.product), QStringLiteral("-1|-1|0"));
        }

        // Finished but without its XML: nothing is filed.
        ASSERT_TRUE(form.ProduktyDBGrid->LocateKey(14));
        Ui->QueueAnswer(QStringLiteral("Dla tego produktu istnieje już e-Deklaracja z odebranym UPO!"), IDNO);
        Ui->ExpectMessage(QStringLiteral("Nie znaleziono e-Deklaracji 'PIT-4R' w bazie danych!"));
        form.ProduktPrzygotujButton->click();
        EXPECT_EQ(Product(14), QStringLiteral("-1|502|0"));

        // A declaration with its record in the store is linked to it; no file is made.
        ASSERT_TRUE(form.ProduktyDBGrid->LocateKey(15));
        Ui->QueueAnswer(QStringLiteral("Dla tego produktu istnieje już e-Deklaracja z odebranym UPO!"), IDNO);
        form.ProduktPrzygotujButton->click();
        EXPECT_EQ(Product(15), QStringLiteral("%1|503|2").arg(keptId));
        EXPECT_EQ(NewestDocument(), before);
    });
}

// A product without its declaration opens a new one of its type for the case's period: left
// unsaved it stops, saved it becomes the product's declaration and goes on to its receipt.
TEST_F(TaxOrderProductsTest, ANewDeclarationIsMadeForTheProductInTheFormsEngine)
{
    ASSERT_TRUE(formfiles::WriteTestForms(Folder(QStringLiteral("program/Formularze"))));
    ASSERT_TRUE(QFile::copy(Folder(QStringLiteral("program/Formularze/TEST-1.wpform")),
                            Folder(QStringLiteral("program/Formularze/T9201.wpform"))));
    dormo::database::RegisterDeclarationFamily(QStringLiteral("PRODUKT_TEST"),
                                               [](dormo::database::DeclarationFamilyCall&) {});
    Db().Exec(QStringLiteral("insert into KP_WZORZEC_DEKLARACJI (ID, TYP, NAZWA_TYPU, Nazwa, NazwaWzorca, "
                             "NazwaProcedury, DataOd, NumerWersji, CzyEDeklaracja, UdzialowiecProgramFirma) values "
                             "(9201, 21, 'PIT-4R', 'PIT-4R', 'T9201', 'PRODUKT_TEST', '2000-01-01', 1, 0, 1)"));
    AddProduct(11, kPit4R);
    AddProduct(12, kPit4RAsPdf);
    InCaseForm(11, [&](TFFXSprawa& form) {
        Ui->QueueForm<TFFormularzDeklaracji>([](TFFormularzDeklaracji& f) { f.BAnuluj->click(); });
        Ui->ExpectMessage(QStringLiteral("Przerwano tworzenie e-Deklaracji dla produktu sprawy 'PIT-4R'!"));
        form.ProduktPrzygotujButton->click();
        EXPECT_EQ(Product(11), QStringLiteral("-1|-1|0"));

        Ui->QueueForm<TFFormularzDeklaracji>([](TFFormularzDeklaracji& f) { f.BOK->click(); });
        int shown = 0;
        Ui->QueueForm<TFObslugaDeklaracji>([&](TFObslugaDeklaracji& window) {
            shown = window.IdDeklaracji();
            Ui->QueueAnswer(QStringLiteral("Czy napewno chcesz przerwać i wyjść?"), IDYES);
            window.reject();
        });
        form.ProduktPrzygotujButton->click();
        const int made = Db().Scalar(QStringLiteral("select max(ID) from KP_DEKLARACJA")).toInt();
        EXPECT_GT(made, 0);
        EXPECT_EQ(shown, made);
        EXPECT_EQ(Product(11), QStringLiteral("-1|%1|1").arg(made));
        // The company's declaration of the case's year (a yearly type keeps its own period).
        EXPECT_EQ(Rows(Db(), QStringLiteral("select ID_UDZIALOWCA, substr(MIESIAC_ROK, 1, 4) from KP_DEKLARACJA "
                                            "where ID = :id"),
                       {{QStringLiteral("id"), made}}),
                  QStringLiteral("%1|2024").arg(Current.Company));

        // Delivered as its printout: the forms engine prints it into the file filed on the product.
        LinkDeclaration(12, made);
        ASSERT_TRUE(form.ProduktyDBGrid->LocateKey(12));
        Ui->QueueAnswer(QStringLiteral("Dla tego produktu istnieje już e-Deklaracja!\nCzy napewno ją edytować?"), IDNO);
        form.ProduktPrzygotujButton->click();
        EXPECT_EQ(Product(12), QStringLiteral("%1|%2|2").arg(NewestDocument()).arg(made));
        const QString filed = Documents(QStringLiteral("FX_SprawaProdukt"), 12);
        EXPECT_TRUE(filed.startsWith(QStringLiteral("PIT-4R_")) && filed.endsWith(QStringLiteral(".pdf|27|27")))
            << filed.toStdString();
        EXPECT_TRUE(Db().Scalar(QStringLiteral("select DANE from KP_EDOKUMENT where ID = :id"),
                                {{QStringLiteral("id"), NewestDocument()}})
                        .toByteArray()
                        .startsWith("%PDF"));
    });
    dormo::database::UnregisterDeclarationFamily(QStringLiteral("PRODUKT_TEST"));
}

TEST_F(TaxOrderProductsTest, ADeclarationChosenFromTheListOfItsTypeAndPeriodIsLinkedAndFiled)
{
    // Two PIT-4R declarations of the company: the case's period and another month.
    Db().Exec(QStringLiteral("insert into KP_WZORZEC_DEKLARACJI (ID, TYP, NAZWA_TYPU, NazwaWzorca, "
                             "UdzialowiecProgramFirma) values (9101, 21, 'PIT-4R', 'PIT-4R test', 1)"));
    for (const auto& [id, from, to] : {std::tuple{601, "2024-02-01", "2024-02-29"},
                                        std::tuple{602, "2024-03-01", "2024-03-31"}})
        Db().Exec(QStringLiteral("insert into KP_DEKLARACJA (ID, ID_WZORCA, ID_UDZIALOWCA, MIESIAC_ROK, Data_Do, "
                                 "E_Deklaracja) values (:id, 9101, :firma, :od, :do, '<PIT4R/>')"),
                  {{QStringLiteral("id"), id},
                   {QStringLiteral("firma"), Current.Company},
                   {QStringLiteral("od"), QString::fromLatin1(from)},
                   {QStringLiteral("do"), QString::fromLatin1(to)}});
    Finish(601);
    AddProduct(11, kPit4R);
    InCaseForm(11, [&](TFFXSprawa& form) {
        // Cancelled: nothing is linked.
        QStringList offered;
        Ui->QueueForm<TFDeklaracjaB>([&](TFDeklaracjaB& list) {
            offered = GridColumnTexts(list.DBGrid, QStringLiteral("Okres od"));
            list.reject();
        });
        form.ProduktZeDeklaracjiButton->click();
        EXPECT_EQ(offered.size(), 1);
        EXPECT_EQ(Product(11), QStringLiteral("-1|-1|0"));

        Ui->QueueForm<TFDeklaracjaB>([&](TFDeklaracjaB& list) {
            ASSERT_TRUE(list.DBGrid->LocateKey(601));
            list.BSelect->click();
        });
        form.ProduktZeDeklaracjiButton->click();
        EXPECT_EQ(Product(11), QStringLiteral("%1|601|2").arg(NewestDocument()));
        EXPECT_EQ(Db().Scalar(QStringLiteral("select DANE from KP_EDOKUMENT where ID = :id"),
                              {{QStringLiteral("id"), NewestDocument()}})
                      .toByteArray(),
                  QByteArray("<PIT4R/>"));
    });
}

TEST_F(TaxOrderProductsTest, TheDeclarationsListNeedsACompanyOrPartnerContext)
{
    AddProduct(11, kPit4R);
    InCaseForm(11, [&](TFFXSprawa& form) {
        LeaveContext();
        Ui->ExpectMessage(
            QStringLiteral("Przeglądarka e-Deklaracji może pracować tylko w kontekście firmy lub udziałowca!"));
        form.ProduktZeDeklaracjiButton->click();
    });
    EXPECT_EQ(Product(11), QStringLiteral("-1|-1|0"));
}

TEST_F(TaxOrderProductsTest, AJpkProductTakesTheSentFileOfThePeriodChosenFromTheReadinessList)
{
    // Records of JPK_V7: the period's with its receipt, one without it and one of another month.
    Db().Exec(QStringLiteral("insert into INFORMACJE_SCHEMAT_JPK (ID_INFORMACJE_SCHEMAT_JPK, ID_FIRMY, KOD_SCHEMATU, "
                             "DATA_OD, DATA_DO, STAN, STAN_JPK) values (71, :f, 8, '2024-02-01', '2024-02-29', 0, 11), "
                             "(72, :f, 8, '2024-02-01', '2024-02-29', 0, 10), (73, :f, 8, '2024-03-01', '2024-03-31', "
                             "0, 11)"),
              {{QStringLiteral("f"), Current.Company}});
    Db().Exec(QStringLiteral("insert into KP_JPK_WYSYLKA (ID, ID_FIRMY, ID_INFORMACJE_SCHEMAT_JPK, KOD_SYSTEMOWY, "
                             "NAZWA_PLIKU, PLIK, SERWER, KOD, UPO) values (1, :f, 71, 'JPK_V7M (2)', "
                             "'JPK_V7M_2024_02.xml', '<JPK>luty</JPK>', 'T', 200, '<upo/>')"),
              {{QStringLiteral("f"), Current.Company}});
    const int kinds[] = {5, 6, 7, 8};
    for (int i = 0; i < 4; ++i)
        AddProduct(11 + i, kinds[i]);
    AddProduct(15, kOtherJpk);
    InCaseForm(11, [&](TFFXSprawa& form) {
        for (int i = 0; i < 4; ++i) {
            ASSERT_TRUE(form.ProduktyDBGrid->LocateKey(11 + i));
            QStringList offered;
            Ui->QueueForm<TFInformacjaJPKB>([&](TFInformacjaJPKB& list) {
                offered = GridColumnTexts(list.DBGrid, QStringLiteral("Stan"));
                offered << QString::number(list.DBGrid->CurrentKey().toInt());
                list.reject();
            });
            form.ProduktPrzygotujButton->click();
            EXPECT_EQ(offered, (QStringList{QStringLiteral("Odebrane UPO"), QStringLiteral("71")})) << i;
            EXPECT_EQ(Product(11 + i), QStringLiteral("-1|-1|0"));
        }
        ASSERT_TRUE(form.ProduktyDBGrid->LocateKey(15));
        Ui->ExpectMessage(QStringLiteral("Nie odnaleziono e-Deklaracji 'JPK-INNY'!"));
        form.ProduktPrzygotujButton->click();

        ASSERT_TRUE(form.ProduktyDBGrid->LocateKey(11));
        Ui->QueueForm<TFInformacjaJPKB>([&](TFInformacjaJPKB& list) {
            ASSERT_TRUE(list.DBGrid->LocateKey(71));
            list.BSelect->click();
        });
        form.ProduktPrzygotujButton->click();
        EXPECT_EQ(Product(11), QStringLiteral("%1|-1|2").arg(NewestDocument()));
        EXPECT_EQ(Db().Scalar(QStringLiteral("select DANE from KP_EDOKUMENT where ID = :id"),
                              {{QStringLiteral("id"), NewestDocument()}})
                      .toByteArray(),
                  QByteArray("<JPK>luty</JPK>"));
    });
}

} // namespace

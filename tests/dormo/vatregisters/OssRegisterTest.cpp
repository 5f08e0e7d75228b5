// The OSS and IOSS registers of the current period as a seller of distance sales uses them to file
// the returns: "VAT OSS" (the VAT quarter) and "VAT IOSS" (the month) of the main window, and
// "Rejestr za bieżący okres" of an OSS or IOSS register's list, rebuild the period's positions and
// list them in the transaction's currency and in euro at the ECB rate of the period's end; a
// missing ECB day is downloaded, and without it nothing is drawn up.
#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>
#include <QToolButton>
#include <QTreeWidgetItem>
#include <QRadioButton>

#include <gtest/gtest.h>

#include "database/procedures/EntryRates.h"
#include "database/procedures/EuVatRegisterPositions.h"
#include "database/procedures/ExchangeRates.h"
#include "database/procedures/VatRegisterPositions.h"
#include "database/procedures/VatRegisters.h"
#include "dormo/access/GlobalSpecific.h"
#include "dormo/core/Browsers.h"
#include "dormo/core/Globals.h"
#include "dormo/currencies/PobierzKursyWalut.h"
#include "dormo/framework/Drukowanie.h"
#include "dormo/filters/ContractorFilters.h"
#include "dormo/filters/FinancialDocumentFilters.h"
#include "dormo/framework/Filter.h"
#include "dormo/framework/FilterComponent.h"
#include "dormo/vatrates/FrPodsumowaniaStawek.h"
#include "dormo/vatregisters/VatRegisterWindows.h"
#include "dormo/vatregisters/ZapisKasowyB.h"
#include "dormo/vatregisters/ZapisRejestrB.h"
#include "platform/base/UiService.h"
#include "platform/grid/WFADODataSet.h"
#include "platform/grid/WFDBGrid.h"
#include "platform/tools/OpcjeSystemowe.h"
#include "support/AutoFilter.h"
#include "support/EntryBuilder.h"
#include "support/LocalHttpServer.h"
#include "support/MenuCommands.h"
#include "support/PdfPrintout.h"
#include "support/PdfText.h"
#include "support/PrintoutChoice.h"
#include "VatRegisterMenu.h"
#include "../ledger/LedgerBrowserFixture.h"

namespace {

const QString kUpdatedEu = QStringLiteral("Operacja aktualizacji rejestrów VAT UE zakończona poprawnie ");

class OssRegisterTest : public LedgerBrowserFixture
{
protected:
    void SetUp() override
    {
        RegisterVatRegisterWindows();
        RegisterPrintDialog();
        dormo::database::RegisterVatRegisterProcedures();
        dormo::database::RegisterEntryRateProcedures();
        dormo::database::RegisterVatRegisterPositionProcedures();
        dormo::database::RegisterEuVatRegisterPositionProcedures();
        dormo::database::RegisterExchangeRateProcedures();
        dormo::currencies::RegisterRateDownloads();
        LedgerBrowserFixture::SetUp();
        ASSERT_TRUE(Ecb.Start());
        TOpcjeSystemowe::ZapiszOpcje(dormo::currencies::EcbAddressOption, Ecb.BaseUrl().toString() + QStringLiteral("/ecb/"),
                                     TOpcjeSystemowe::KindText, TOpcjeSystemowe::ScopeProgram, 0, 0);
        for (const auto& [name, kind] : {std::pair{"IOSS", 1}, std::pair{"OSS", 2}})
            Db().Exec(QStringLiteral("insert into KP_REJESTR_VAT (ID_FIRMY, NAZWA, SkrotNazwy, WARIANT_VAT7, WARIANT_WSTO, "
                                     "RODZAJ_DOKUMENTU) values (:f, :n, :n2, 0, :w, 3)"),
                      {{QStringLiteral("f"), TAktualnaFirma::ID},
                       {QStringLiteral("n"), QString::fromLatin1(name)},
                       {QStringLiteral("n2"), QString::fromLatin1(name)},
                       {QStringLiteral("w"), kind}});
        Window->RebuildCompanyMenus();
    }
    void TearDown() override
    {
        for (QWidget* w : OpenChildWindows())
            delete w;
        LedgerBrowserFixture::TearDown();
    }
    int RegisterId(const QString& name)
    {
        return Db().Scalar(QStringLiteral("select ID from KP_REJESTR_VAT where ID_FIRMY = :f and NAZWA = :n"),
                           {{QStringLiteral("f"), TAktualnaFirma::ID}, {QStringLiteral("n"), name}})
            .toInt();
    }
    int EuRate(const char* country, double rate)
    {
        return Db().Scalar(QStringLiteral("select ID_VATUE from STAWKA_VAT_UE where SYM_KRAJU = :k and STAWKA = :s and AKTYWNY = 1"),
                           {{QStringLiteral("k"), QString::fromLatin1(country)}, {QStringLiteral("s"), rate}})
            .toInt();
    }
    // A distance sale of the register (kind 1 IOSS, 2 OSS) taxed at the member state's rate.
    void Sale(int id, const char* registerName, const QDate& vatDate, const char* currency, double net, double vat,
              const char* country, double rate, int ossType = 0, bool buffered = false)
    {
        const int kind = QString::fromLatin1(registerName) == QStringLiteral("OSS") ? 2 : 1;
        EntryBuilder e = buffered ? EntryBuilder::Buffered(id, TAktualnaFirma::ID, vatDate)
                                  : EntryBuilder::Main(id, TAktualnaFirma::ID, vatDate);
        e.InRegister(RegisterId(QString::fromLatin1(registerName)), id, vatDate);
        e.Set(QStringLiteral("NR_DOKUMENTU"), QStringLiteral("WS %1").arg(id))
            .Set(QStringLiteral("KONTRAHENT_NAZWA"), QStringLiteral("Konsument %1").arg(id))
            .Set(QStringLiteral("WARIANT_WSTO"), kind)
            .Set(QStringLiteral("TYP_OSS"), ossType)
            .Set(QStringLiteral("SYM_WALUTY"), QString::fromLatin1(currency))
            .Set(QStringLiteral("WARTOSC_NETTO_WAL"), net)
            .Set(QStringLiteral("WARTOSC_VAT_WAL"), vat)
            .Set(QStringLiteral("ID_STAWKI_VAT_UE"), EuRate(country, rate))
            .Set(QStringLiteral("KRAJ_ROZP_WYS"), QStringLiteral("PL"))
            .Write(Db());
    }
    // The ECB's table against złoty of the day: złoty per euro.
    void EcbDay(const QDate& day, double zlotyPerEuro)
    {
        const int table = dormo::database::AddRateTable(Db(), false, -1, QDateTime(day, QTime(16, 0)));
        Db().Exec(QStringLiteral("insert into V_KURS_WALUTY (ID_DATY_KURSU, SYMBOL_ZRODLOWEJ, SYMBOL_DOCELOWEJ, KURS_SREDNI, "
                                 "PRZELICZNIK) values (:t, 'PLN', 'EUR', :k, 1)"),
                  {{QStringLiteral("t"), table}, {QStringLiteral("k"), zlotyPerEuro}});
    }
    // The ECB's file answers with one day's PLN rate, or with nothing at all.
    void ServeEcb(const QDate& day, const char* pln)
    {
        Ecb.Answer("GET", "/ecb/eurofxref-hist.xml",
                   {200, {{"Content-Type", "text/xml"}},
                    "<?xml version=\"1.0\" encoding=\"UTF-8\"?><gesmes:Envelope xmlns:gesmes=\"http://www.gesmes.org/xml/"
                    "2002-08-01\" xmlns=\"http://www.ecb.int/vocabulary/2002-08-01/eurofxref\"><gesmes:subject>Reference "
                    "rates</gesmes:subject><Cube><Cube time=\"" +
                        day.toString(Qt::ISODate).toLatin1() + "\"><Cube currency=\"PLN\" rate=\"" + pln +
                        "\"/></Cube></Cube></gesmes:Envelope>"});
    }
    void ServeNothing() { Ecb.Answer("GET", "/ecb/eurofxref-hist.xml", {404, {}, {}}); }
    static TFZapisKasowyB* Current()
    {
        TFZapisKasowyB* found = nullptr;
        for (QWidget* w : OpenChildWindows())
            if (auto* list = qobject_cast<TFZapisKasowyB*>(w))
                found = list;
        return found;
    }
    static int Views()
    {
        int views = 0;
        for (QWidget* w : OpenChildWindows())
            views += qobject_cast<TFZapisKasowyB*>(w) ? 1 : 0;
        return views;
    }
    TFZapisKasowyB* OpenCollective(const char* item)
    {
        Ui->QueueAnswer(kUpdatedEu, IDOK);
        RunOfferedCommand(*Window, QString::fromLatin1(item));
        return Current();
    }
    // Each row: document, currency net/VAT, euro net/VAT €, consumption country, OSS type.
    static QStringList Rows(TFZapisKasowyB& list)
    {
        QStringList rows;
        TWFGridModel* model = list.DBGrid->Model();
        const auto money = [&](int r, const char* column) {
            return QString::number(model->Value(r, QString::fromLatin1(column)).toDouble(), 'f', 2);
        };
        for (int r = 0; r < model->rowCount(); ++r) {
            QString row = model->Value(r, QStringLiteral("nr_dokumentu")).toString() + u' ' +
                          model->Value(r, QStringLiteral("sym_waluty")).toString() + u' ' + money(r, "wartosc_netto_wal") +
                          u'/' + money(r, "wartosc_vat_wal") + u' ' + money(r, "wartosc_netto_EUR") + u'/' +
                          money(r, "wartosc_VAT_EUR") + QStringLiteral(" € ") +
                          model->Value(r, QStringLiteral("KRAJ_KONSUMPCJI")).toString();
            if (list.WariantWSTO == 2)
                row += u' ' + model->Value(r, QStringLiteral("TYP_OSS_TXT")).toString();
            rows << row.trimmed();
        }
        return rows;
    }
    static QStringList Titles(TFZapisKasowyB& list)
    {
        QStringList titles;
        for (const TWFColumn& c : list.DBGrid->Columns())
            titles << c.Title;
        return titles;
    }
    // The list narrowed by one of its filter components, as the filter tree applies it.
    static QStringList Narrowed(TFZapisKasowyB& list, int component, int value, const QString& text = {})
    {
        SQLInfo info;
        TFilterComponent* filter = list.FindFilterComponent(component);
        EXPECT_NE(filter, nullptr) << component;
        if (!filter) return {};
        if (text.isEmpty())
            filter->BuildCondition(nullptr, value, info);
        else
            filter->BuildConditionFromText(text, QStringLiteral("="), info);
        list.BrowseDataSet->SqlFilter = info.Condition;
        for (auto it = info.Params.cbegin(); it != info.Params.cend(); ++it)
            list.BrowseDataSet->SetParam(it.key(), it.value());
        list.DBGrid->RefreshIt();
        QStringList rows = Rows(list);
        list.BrowseDataSet->SqlFilter.clear();
        list.DBGrid->RefreshIt();
        return rows;
    }
    QStringList Stored()
    {
        QStringList rows;
        for (auto r = Db().Query(QStringLiteral("select nr_dokumentu, ID_FIRMY, WARIANT_WSTO from KP_VAT_UE_REJESTR_POZYCJE "
                                                "order by nr_dokumentu"));
             !r->AtEnd(); r->Next())
            rows << QStringLiteral("%1 %2 %3").arg(r->Value(0).toString(),
                                                   r->Value(1).toInt() < 0 ? QStringLiteral("bufor") : QStringLiteral("firma"),
                                                   r->Value(2).toString());
        return rows;
    }

    // "Rejestr za bieżący okres" (Ctrl+Y) of the register's list of the VAT menu; the view it
    // opened, or null.
    TFZapisKasowyB* OpenFromRegister(const QString& name)
    {
        TFZapisRejestrB* list = OpenRegisterFromMenu(*Window, name);
        if (!list) return nullptr;
        QKeyEvent ctrlY(QEvent::KeyPress, Qt::Key_Y, Qt::ControlModifier);
        QCoreApplication::sendEvent(list, &ctrlY);
        for (QWidget* w : OpenChildWindows())
            if (auto* view = qobject_cast<TFZapisKasowyB*>(w); view && view->IDRejestru == list->IDRejestru) return view;
        return nullptr;
    }
    void CloseViews()
    {
        for (QWidget* w : OpenChildWindows())
            if (qobject_cast<TFZapisKasowyB*>(w)) delete w;
    }
    // The print dialog sending the printout to a PDF file.
    QString QueuePdf(const QString& name) { return QueueStandardPdf(*Ui, TempPath(), name); }
    static QStringList Documents(const PdfText& text)
    {
        QStringList found;
        for (const PdfText::Page& page : text.Pages)
            for (const PdfText::Piece& piece : page.Pieces)
                if (piece.Text.startsWith(QLatin1String("WS ")))
                    found << piece.Text;
        return found;
    }
    void ForgetEcbRates() { Db().Exec(QStringLiteral("delete from V_DATA_KURSU where ID_BANKU = -1")); }

    // Four OSS sales of the third quarter of 2025 whose entries differ in what the filters read:
    // 1 DE 19 % in euro, sold to "Hurtownia A", not settled at all, document of 10 July;
    // 2 FR 20 % in złoty, classified "Alfa", still to be paid, document of 30 July;
    // 3 FR 5.5 % in euro, in the buffer, paid, dispatched from Germany;
    // 4 in euro taxed at no EU rate, not settled at all.
    void FilteredSales()
    {
        Month(2025, 8);
        Sale(1, "OSS", QDate(2025, 7, 15), "EUR", 100.00, 19.00, "DE", 19, 2);
        Sale(2, "OSS", QDate(2025, 8, 15), "PLN", 50.00, 10.00, "FR", 20, 3);
        Sale(3, "OSS", QDate(2025, 9, 15), "EUR", 20.00, 4.00, "FR", 5.5, 0, true);
        Sale(4, "OSS", QDate(2025, 8, 25), "EUR", 10.00, 2.00, "XX", 0, 2);
        EcbDay(QDate(2025, 9, 30), 4.30);
        Db().Exec(QStringLiteral("insert into KONTRAHENT (ID_KONTRAHENTA, ID_FIRMY, NAZWA, NAZWA_PELNA) values "
                                 "(501, :f, 'Hurt', 'Hurtownia A'), (502, :f, 'Sklep', 'Sklep B')"),
                  {{QStringLiteral("f"), TAktualnaFirma::ID}});
        const auto entry = [this](int id, const char* assignments) {
            Db().Exec(QStringLiteral("update KP_ZAPIS set ") + QString::fromLatin1(assignments) + QStringLiteral(" where ID = :id"),
                      {{QStringLiteral("id"), id}});
        };
        entry(1, "TYP_KONTRAHENTA = 'K', ID_KONTRAHENTA = 501, NIE_ROZLICZAJ = 1, POZOSTALO = 0, POZOSTALO_WAL = 100, "
                 "DATA_WYSTAWIENIA_FAKTURY = '2025-07-10'");
        entry(2, "TYP_KONTRAHENTA = 'K', ID_KONTRAHENTA = 502, NIE_ROZLICZAJ = 0, POZOSTALO = 60, POZOSTALO_WAL = 0, "
                 "DATA_WYSTAWIENIA_FAKTURY = '2025-07-30'");
        entry(3, "NIE_ROZLICZAJ = 0, POZOSTALO = 24, POZOSTALO_WAL = 0, DATA_WYSTAWIENIA_FAKTURY = '2025-09-10', "
                 "KRAJ_ROZP_WYS = 'DE'");
        entry(4, "NIE_ROZLICZAJ = 1, DATA_WYSTAWIENIA_FAKTURY = '2025-08-25'");
        Db().Exec(QStringLiteral("insert into KP_GRUPA_KLASYFIKACJI (ID, NAZWA, ID_FIRMY, AKTYWNA) values (3, 'Projekty', :f, 1)"),
                  {{QStringLiteral("f"), TAktualnaFirma::ID}});
        Db().Exec(QStringLiteral("insert into KP_klasyfikacja (ID, ID_KORZENIA, ID_GRUPY_KLASYFIKACJI, NAZWA) values "
                                 "(10, 0, 3, 'Alfa'), (11, 0, 3, 'Beta')"));
        Db().Exec(QStringLiteral("insert into KP_Klasyfikacja_Zapisu (ID, ID_KLASYFIKACJI) values (2, 10), (3, 11)"));
    }
    // A filter value chosen in the list's tree as a user does: an automatic filter's value by its
    // caption (or its value when one is given), the category "Projekty" from its submenu, and the
    // contractor in a tree as a saved one names it (the menu does not offer it).
    struct Choice
    {
        QString component;
        QString value;
        int number = -1;
    };
    static void Choose(TFBrowserTree& list, const Choice& c)
    {
        QTreeWidgetItem* head = nullptr;
        if (c.component == QStringLiteral("Kategoria")) {
            QAction* item = nullptr;
            for (QAction* action : list.AutoFilterMenu->actions())
                if (action->text() == c.component) item = action;
            ASSERT_TRUE(item && item->menu() && !item->menu()->actions().isEmpty());
            list.ProTree->clearSelection();
            list.ProTree->setCurrentItem(list.AllNode());
            list.AutoFilterItemClick(item->menu()->actions().first());
            head = list.AllNode()->child(list.AllNode()->childCount() - 1);
        } else if (c.component == QStringLiteral("Kontrahent")) {
            TFilterComponent* contractor = list.FindFilterComponent(103);
            ASSERT_NE(contractor, nullptr);
            list.ProTree->setCurrentItem(list.AllNode());
            head = contractor->AddFlaggedValueNode(list.AllNode(), contractor->Caption, 0);
            contractor->FillSavedTree(&list, head, 0, {501, 502}); // the tree keeps both contractors
        } else if (c.number >= 0) {
            ChooseAutoFilterValue(list, c.component, c.number);
            return;
        } else {
            ChooseAutoFilterValue(list, c.component, c.value);
            return;
        }
        ASSERT_NE(head, nullptr);
        if (head->text(0) == c.value) {
            // The component's own node is a choice of its own (every entry of the category).
            list.ProTree->clearSelection();
            list.ProTree->setCurrentItem(head);
            list.ProTreeChange();
            return;
        }
        ASSERT_TRUE(SelectAutoFilterValue(list, head, [&](QTreeWidgetItem* node) { return node->text(0) == c.value; }))
            << c.value.toStdString();
    }
    static QStringList Captions(QTreeWidgetItem* node)
    {
        QStringList captions;
        for (int i = 0; node && i < node->childCount(); ++i)
            captions << node->child(i)->text(0);
        return captions;
    }
    // The strip of the list's marked rows: each column's caption, net, VAT and gross.
    static QStringList Strip(TFrPodsumowaniaWStawkach& strip)
    {
        strip.sbZaznaczone->setChecked(true);
        strip.Odswiez();
        QStringList columns;
        for (int c = 1; c < strip.FTV->columnCount(); ++c)
            if (!strip.FTV->isColumnHidden(c))
                columns << strip.FTV->item(0, c)->text() + u' ' + strip.FTV->item(1, c)->text().trimmed() + u'/' +
                               strip.FTV->item(2, c)->text().trimmed() + u'/' + strip.FTV->item(3, c)->text().trimmed();
        return columns;
    }

    TLocalHttpServer Ecb;
};

TEST_F(OssRegisterTest, TheQuartersOssSalesAndTheMonthsIossSalesAreListedInTheirCurrencyAndInEuro)
{
    Month(2025, 8);
    Sale(1, "OSS", QDate(2025, 7, 15), "EUR", 100.00, 19.00, "DE", 19, 2);
    Sale(2, "OSS", QDate(2025, 9, 30), "PLN", 430.00, 86.00, "FR", 20, 2);
    Sale(3, "OSS", QDate(2025, 8, 20), "PLN", 100.00, 21.00, "ES", 21, 3);
    Sale(4, "OSS", QDate(2025, 10, 1), "EUR", 50.00, 10.00, "FR", 20, 2);
    Sale(5, "OSS", QDate(2025, 8, 5), "EUR", 10.00, 2.10, "BE", 21, 0, true);
    Sale(6, "IOSS", QDate(2025, 8, 3), "PLN", 21.50, 4.30, "IT", 22);
    Sale(7, "IOSS", QDate(2025, 7, 31), "EUR", 40.00, 8.80, "IT", 22);
    // 30 September 2025 was a Tuesday: its own rate converts the quarter. 100,00 / 4,3000 and
    // 21,00 / 4,3000 = 4,8837… round to the cent.
    EcbDay(QDate(2025, 9, 30), 4.3);
    EcbDay(QDate(2025, 10, 1), 5.0);
    // August ends on a Sunday: the rate of Monday 1 September converts it, not Friday's.
    EcbDay(QDate(2025, 8, 29), 4.5);
    EcbDay(QDate(2025, 9, 1), 4.0);

    TFZapisKasowyB* oss = OpenCollective("mVATOSS");
    ASSERT_NE(oss, nullptr);
    EXPECT_EQ(oss->TytulRejestru(), QStringLiteral("VAT OSS za III kw. '25"));
    EXPECT_EQ(Titles(*oss),
              (QStringList{QStringLiteral("Numer zapisu"), QStringLiteral("Nr dokumentu"),
                           QStringLiteral("Data powstania obowiązku"), QStringLiteral("Data dokumentu"),
                           QStringLiteral("Data płatności"), QStringLiteral("Kontrahent"),
                           QStringLiteral("Kraj rozp. dostawy"), QStringLiteral("Kraj konsumpcji"),
                           QStringLiteral("Kod waluty"), QStringLiteral("Netto"), QStringLiteral("VAT"),
                           QStringLiteral("Brutto"), QStringLiteral("Data kursu"), QStringLiteral("Kurs € x Mnożnik"),
                           QStringLiteral("Netto €"), QStringLiteral("VAT €"), QStringLiteral("Typ OSS"),
                           QStringLiteral("Uwagi")}));
    // The buffer's sale is the register's but not the company's booked view.
    EXPECT_EQ(Rows(*oss), (QStringList{QStringLiteral("WS 1 EUR 100.00/19.00 100.00/19.00 € DE 2b"),
                                       QStringLiteral("WS 3 PLN 100.00/21.00 23.26/4.88 € ES 2c"),
                                       QStringLiteral("WS 2 PLN 430.00/86.00 100.00/20.00 € FR 2b")}));
    TWFGridModel* model = oss->DBGrid->Model();
    // The booked sales are numbered without gaps, whatever the buffer holds.
    QStringList numbers;
    for (int r = 0; r < model->rowCount(); ++r)
        numbers << model->Value(r, QStringLiteral("nr_zapisu_rejestru")).toString();
    EXPECT_EQ(numbers, (QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}));
    EXPECT_NEAR(model->Value(2, QStringLiteral("KURS")).toDouble(), 4.3, 1e-9);
    EXPECT_EQ(model->Value(2, QStringLiteral("data_kursu_EUR")).toString().left(10), QStringLiteral("2025-09-30"));
    EXPECT_EQ(Stored(), (QStringList{QStringLiteral("WS 1 firma 2"), QStringLiteral("WS 2 firma 2"),
                                     QStringLiteral("WS 3 firma 2"), QStringLiteral("WS 5 bufor 2")}));
    // These views neither sum nor verify statuses.
    for (const char* hidden : {"BSumowanie", "btWeryfikacjaNIP"}) {
        EXPECT_TRUE(oss->findChild<QPushButton*>(QString::fromLatin1(hidden))->isHidden()) << hidden;
        EXPECT_TRUE(oss->findChild<QLabel*>(QString::fromLatin1(hidden) + QStringLiteral("Shortcut"))->isHidden());
    }

    TFZapisKasowyB* ioss = OpenCollective("mVATIOSS");
    ASSERT_NE(ioss, nullptr);
    ASSERT_NE(ioss, oss);
    EXPECT_EQ(ioss->TytulRejestru(), QStringLiteral("VAT IOSS za 08 '25"));
    EXPECT_FALSE(Titles(*ioss).contains(QStringLiteral("Typ OSS")));
    // August's IOSS only; 5,375 and 1,075 € go up to the next cent.
    EXPECT_EQ(Rows(*ioss), (QStringList{QStringLiteral("WS 6 PLN 21.50/4.30 5.38/1.08 € IT")}));
    EXPECT_EQ(Views(), 2);
}

TEST_F(OssRegisterTest, AMissingEcbDayIsDownloadedAndWithoutItTheViewKeepsWhatItShowed)
{
    Month(2025, 8);
    Sale(2, "OSS", QDate(2025, 9, 30), "PLN", 430.00, 86.00, "FR", 20, 2);
    ServeEcb(QDate(2025, 9, 30), "4.3000");
    Ui->QueueAnswer(QStringLiteral("Pobrano kursy walut banku ECB na dzień 2025-09-30."), IDOK);
    TFZapisKasowyB* oss = OpenCollective("mVATOSS");
    ASSERT_NE(oss, nullptr);
    const QStringList shown{QStringLiteral("WS 2 PLN 430.00/86.00 100.00/20.00 € FR 2b")};
    EXPECT_EQ(Rows(*oss), shown);

    // The rates are gone and the ECB answers nothing: "Odśwież" says so and rebuilds nothing.
    ForgetEcbRates();
    ServeNothing();
    Sale(3, "OSS", QDate(2025, 8, 20), "PLN", 100.00, 21.00, "ES", 21, 3);
    const QString missing = QStringLiteral("Brak kursów walut ECB na dzień 2025-09-30!\nNie można sporządzić rejestrów OSS/IOSS ");
    Ui->QueueAnswer(missing, IDOK);
    oss->BGeneruj->click();
    EXPECT_EQ(Rows(*oss), shown);
    EXPECT_EQ(Stored(), QStringList{QStringLiteral("WS 2 firma 2")});
    // Opened anew, the view does not open at all.
    CloseViews();
    Ui->QueueAnswer(missing, IDOK);
    RunOfferedCommand(*Window, QStringLiteral("mVATOSS"));
    EXPECT_EQ(Views(), 0);
    // Sales kept in euro need no rates.
    Db().Exec(QStringLiteral("update KP_ZAPIS set SYM_WALUTY = 'EUR'"));
    EXPECT_NE(OpenCollective("mVATOSS"), nullptr);
}

TEST_F(OssRegisterTest, ARegistersViewChecksTheRatesOfItsQuarterFirstAndRefusesAPeriodNotYetEnded)
{
    Window->SetCurrentMonth(2024, 5);
    // Only euro sales in the quarter: it opens at once, with no question about rates.
    Sale(1, "OSS", QDate(2024, 4, 2), "EUR", 100.00, 19.00, "DE", 19, 2);
    TFZapisKasowyB* view = OpenFromRegister(QStringLiteral("OSS"));
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->TytulRejestru(), QStringLiteral("Rejestr OSS za II kw. '24"));
    EXPECT_EQ(Rows(*view), QStringList{QStringLiteral("WS 1 EUR 100.00/19.00 100.00/19.00 € DE 2b")});
    CloseViews();

    // A złoty sale in June: 30 June 2024 is a Sunday, so Monday's rates are downloaded.
    Sale(2, "OSS", QDate(2024, 6, 10), "PLN", 431.00, 86.20, "FR", 20, 2);
    ServeEcb(QDate(2024, 7, 1), "4.3100");
    Ui->QueueAnswer(QStringLiteral("Pobrano kursy walut banku ECB na dzień 2024-07-01."), IDOK);
    view = OpenFromRegister(QStringLiteral("OSS"));
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(Rows(*view), (QStringList{QStringLiteral("WS 1 EUR 100.00/19.00 100.00/19.00 € DE 2b"),
                                        QStringLiteral("WS 2 PLN 431.00/86.20 100.00/20.00 € FR 2b")}));
    CloseViews();

    // The rates cannot be had: nothing opens.
    ForgetEcbRates();
    ServeNothing();
    Ui->QueueAnswer(QStringLiteral("Brak kursów walut ECB na dzień 2024-07-01!\nNie można sporządzić rejestru OSS."), IDOK);
    EXPECT_EQ(OpenFromRegister(QStringLiteral("OSS")), nullptr);

    // A quarter that has not ended has no rates yet.
    const QDate later = QDate::currentDate().addMonths(3);
    Month(later.year(), later.month());
    Sale(3, "OSS", later, "PLN", 10.00, 2.00, "FR", 20, 2);
    Ui->QueueAnswer(QStringLiteral("Okres, za który chcesz sporządzić rejestr OSS, jeszcze się nie zakończył, wobec czego "
                                   "nie można pobrać kursów walut niezbędnych do jego sporządzenia.\nNie można sporządzić "
                                   "rejestru VAT"),
                    IDOK);
    EXPECT_EQ(OpenFromRegister(QStringLiteral("OSS")), nullptr);
    EXPECT_EQ(Views(), 0);
}

TEST_F(OssRegisterTest, ALockedMonthOfTheQuarterKeepsThePositions)
{
    Month(2025, 8);
    Sale(1, "OSS", QDate(2025, 7, 15), "EUR", 100.00, 19.00, "DE", 19, 2);
    TFZapisKasowyB* oss = OpenCollective("mVATOSS");
    ASSERT_NE(oss, nullptr);
    Db().Exec(QStringLiteral("insert into KP_BLOKOWANIE_OKRESOW (IDFirmy, CzyFirma, Data) values (:f, 1, '2025-07-01')"),
              {{QStringLiteral("f"), TAktualnaFirma::ID}});
    Sale(2, "OSS", QDate(2025, 9, 1), "EUR", 50.00, 10.00, "FR", 20, 1);
    Ui->QueueAnswer(QStringLiteral("Nie zaktualizowano zawartości rejestru VAT\nOkres, za który chcesz sporządzić wydruk "
                                   "zawiera miesiące zablokowane\ni nie można zmieniać jego zawartości - wyświetlone "
                                   "zostaną pozycje,\nktóre znajdowały się w nim przed zablokowaniem"),
                    IDOK);
    oss->BGeneruj->click();
    EXPECT_EQ(Rows(*oss), QStringList{QStringLiteral("WS 1 EUR 100.00/19.00 100.00/19.00 € DE 2b")});
}

TEST_F(OssRegisterTest, TheFiltersNarrowARegistersViewAndInTheRegisterReadsItsPositions)
{
    Month(2025, 8);
    Sale(1, "OSS", QDate(2025, 7, 15), "EUR", 100.00, 19.00, "DE", 19, 2);
    Sale(2, "OSS", QDate(2025, 8, 15), "PLN", 50.00, 10.00, "FR", 20, 3);
    Sale(3, "OSS", QDate(2025, 9, 15), "EUR", 20.00, 4.00, "FR", 20, 0, true);
    EcbDay(QDate(2025, 9, 30), 4.30);
    for (const auto& [document, country] : {std::pair{"WS 1", "DE"}, std::pair{"WS 2", "FR"}})
        Db().Exec(QStringLiteral("update KP_ZAPIS set KONTRAHENT_KOD_KRAJU = :k where NR_DOKUMENTU = :d"),
                  {{QStringLiteral("k"), QString::fromLatin1(country)}, {QStringLiteral("d"), QString::fromLatin1(document)}});
    TFZapisKasowyB* view = OpenFromRegister(QStringLiteral("OSS"));
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(Rows(*view).size(), 3);
    // The position without an OSS type shows an empty cell.
    EXPECT_TRUE(Rows(*view).contains(QStringLiteral("WS 3 EUR 20.00/4.00 20.00/4.00 € FR")));
    struct Case
    {
        const char* name;
        int component;
        int value;
        QString text;
        QStringList documents;
    };
    const Case cases[] = {
        {"in the buffer", 704, 1, {}, {QStringLiteral("WS 3")}},
        {"booked", 704, 2, {}, {QStringLiteral("WS 1"), QStringLiteral("WS 2")}},
        {"consumed in France", 741, TFCKodKrajuKontrahenta::CountryCode(QStringLiteral("FR")), {},
         {QStringLiteral("WS 2"), QStringLiteral("WS 3")}},
        {"OSS type 2c", 742, 3, {}, {QStringLiteral("WS 2")}},
        {"no OSS type", 742, 0, {}, {QStringLiteral("WS 3")}},
        {"in złoty", 720, TFCWaluta::CurrencyCode(QStringLiteral("PLN")), {}, {QStringLiteral("WS 2")}},
        {"in euro", 720, TFCWaluta::CurrencyCode(QStringLiteral("EUR")), {}, {QStringLiteral("WS 1"), QStringLiteral("WS 3")}},
        {"contractor from Germany", 733, TFCKodKrajuKontrahenta::CountryCode(QStringLiteral("DE")), {}, {QStringLiteral("WS 1")}},
        {"contractor without a country", 733, 0, {}, {QStringLiteral("WS 3")}},
    };
    // The entries' "Typ VAT" keeps its id to itself.
    EXPECT_EQ(view->FindFilterComponent(113), nullptr);
    for (const Case& c : cases) {
        QStringList documents;
        for (const QString& row : Narrowed(*view, c.component, c.value, c.text))
            documents << row.section(u' ', 0, 1);
        documents.sort();
        EXPECT_EQ(documents, c.documents) << c.name;
    }
    // "W rejestrze VAT" opens the register's entries behind the positions.
    QStringList marked;
    for (auto r = Db().Query(QStringLiteral("select ID from KP_VAT_UE_REJESTR_POZYCJE where nr_dokumentu in ('WS 1', 'WS 2')"));
         !r->AtEnd(); r->Next())
        marked << r->Value(0).toString();
    view->DBGrid->SetMarkedKeys(marked);
    view->mWRejestrze->trigger();
    QList<QStringList> shown;
    for (QWidget* w : OpenChildWindows())
        if (auto* entries = qobject_cast<TFZapisRejestrB*>(w); entries && entries->NazwaRejestru == QStringLiteral("OSS")) {
            QStringList keys;
            for (int r = 0; r < entries->DBGrid->Model()->rowCount(); ++r)
                keys << entries->DBGrid->Model()->Key(r).toString();
            keys.sort();
            shown << keys;
        }
    EXPECT_TRUE(shown.contains(QStringList{QStringLiteral("1"), QStringLiteral("2")})) << shown.size();
}

TEST_F(OssRegisterTest, DrukujPrintsTheViewsOssOrIossRegisterOfThePeriodFromItsPositions)
{
    Month(2025, 8);
    EcbDay(QDate(2025, 9, 30), 4.30);
    Sale(1, "OSS", QDate(2025, 7, 15), "EUR", 100.00, 19.00, "DE", 19, 2);
    Sale(2, "OSS", QDate(2025, 9, 30), "PLN", 430.00, 86.00, "FR", 20, 2);
    Sale(3, "OSS", QDate(2025, 8, 20), "EUR", 50.00, 10.00, "FR", 20, 3);
    Sale(4, "OSS", QDate(2025, 10, 1), "EUR", 70.00, 14.00, "FR", 20, 2);
    Sale(5, "IOSS", QDate(2025, 8, 5), "EUR", 30.00, 6.30, "ES", 21);
    Sale(6, "IOSS", QDate(2025, 7, 5), "EUR", 40.00, 8.40, "ES", 21);
    Sale(7, "OSS", QDate(2025, 8, 21), "EUR", 20.00, 4.00, "FR", 20, 2, true);

    // Columns: 9 net, 10 VAT, 11 gross in the currency, 12 and 13 net and VAT in euro.
    using Totals = QMap<QString, QMap<QString, QString>>;
    struct Case
    {
        const char* name;
        const char* choice;
        QString title;
        QString period;
        QString filter; // consumption country the list is narrowed to
        QStringList printed;
        Totals totals;
    };
    const Case cases[] = {
        {"mVATOSS", "Rejestr OSS za bieżący okres za kwartał", QStringLiteral("Rejestr OSS: zbiorczy OSS"),
         QStringLiteral("Okres od 2025.07.01 do 2025.09.30"), {}, {"WS 1", "WS 3", "WS 2"},
         {{"Razem DE 19% EUR", {{"9", "100,00"}, {"10", "19,00"}, {"11", "119,00"}, {"12", "100,00"}, {"13", "19,00"}}},
          {"Razem FR 20% EUR", {{"9", "50,00"}, {"10", "10,00"}, {"12", "50,00"}, {"13", "10,00"}}},
          {"Razem FR 20% PLN", {{"9", "430,00"}, {"10", "86,00"}, {"12", "100,00"}, {"13", "20,00"}}}}},
        // The list's filter narrows the printout too.
        {"mVATOSS", "Rejestr OSS za bieżący okres za kwartał", QStringLiteral("Rejestr OSS: zbiorczy OSS"),
         QStringLiteral("Okres od 2025.07.01 do 2025.09.30"), QStringLiteral("DE"), {"WS 1"},
         {{"Razem DE 19% EUR", {{"9", "100,00"}, {"12", "100,00"}}}}},
        {"mVATIOSS", "Rejestr IOSS za bieżący okres za miesiąc", QStringLiteral("Rejestr IOSS: zbiorczy IOSS"),
         QStringLiteral("Okres od 2025.08.01 do 2025.08.31"), {}, {"WS 5"},
         {{"Razem ES 21% EUR", {{"9", "30,00"}, {"10", "6,30"}, {"13", "6,30"}}}}},
        // One register's view prints under its name, its buffered sale included as listed.
        {"OSS", "Rejestr OSS za bieżący okres za kwartał", QStringLiteral("Rejestr OSS: OSS"),
         QStringLiteral("Okres od 2025.07.01 do 2025.09.30"), {}, {"WS 1", "WS 3", "WS 7", "WS 2"},
         {{"Razem FR 20% EUR", {{"9", "70,00"}, {"10", "14,00"}}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CloseViews();
        const QString name = QString::fromLatin1(c.name);
        TFZapisKasowyB* view = name.startsWith(u'm') ? OpenCollective(c.name) : OpenFromRegister(name);
        ASSERT_NE(view, nullptr);
        if (!c.filter.isEmpty()) {
            SQLInfo info;
            view->FindFilterComponent(741)->BuildConditionFromText(
                QString::number(TFCKodKrajuKontrahenta::CountryCode(c.filter)), QStringLiteral("="), info);
            view->BrowseDataSet->SqlFilter = info.Condition;
            for (auto it = info.Params.cbegin(); it != info.Params.cend(); ++it)
                view->BrowseDataSet->SetParam(it.key(), it.value());
            view->DBGrid->RefreshIt();
        }

        // The chooser is shown even with its one printout; "Anuluj" prints nothing.
        const auto cancelled = QueuePrintoutChoice(*Ui, QString());
        view->BDrukuj->click();
        EXPECT_EQ(*cancelled, (QStringList{QStringLiteral("Wydruki rejestru."), QString::fromUtf8(c.choice)}));

        QueuePrintoutChoice(*Ui, QString::fromUtf8(c.choice));
        const QString pdf = QueuePdf(name + QString::number(&c - cases));
        view->BDrukuj->click();
        const PdfText text = PdfText::Read(pdf);
        ASSERT_FALSE(text.Pages.isEmpty()) << text.Error.toStdString();
        const QString all = text.All();
        for (const QString& expected : {c.title, c.period, QStringLiteral("NIP: ") + TAktualnaFirma::NIP})
            EXPECT_TRUE(all.contains(expected)) << expected.toStdString() << "\n" << all.toStdString();
        // Grouped by country, rate and currency, each group by tax point.
        EXPECT_EQ(Documents(text), c.printed);
        for (auto line = c.totals.cbegin(); line != c.totals.cend(); ++line) {
            QMap<QString, QString> found;
            for (const PdfText::Page& page : text.Pages)
                found.insert(page.AmountsByColumn(line.key()));
            for (auto cell = line.value().cbegin(); cell != line.value().cend(); ++cell)
                EXPECT_EQ(found.value(cell.key()), cell.value())
                    << line.key().toStdString() << " column " << cell.key().toStdString();
        }
    }

    // A locked month of the quarter: the printout says the positions are those stored before.
    TFZapisKasowyB* oss = OpenCollective("mVATOSS");
    ASSERT_NE(oss, nullptr);
    Db().Exec(QStringLiteral("insert into KP_BLOKOWANIE_OKRESOW (IDFirmy, CzyFirma, Data) values (:f, 1, '2025-07-01')"),
              {{QStringLiteral("f"), TAktualnaFirma::ID}});
    Ui->QueueAnswer(QStringLiteral("Nie zaktualizowano zawartości rejestru VAT\nOkres, za który chcesz sporządzić wydruk "
                                   "zawiera miesiące zablokowane"),
                    IDOK);
    QueuePrintoutChoice(*Ui, QStringLiteral("Rejestr OSS za bieżący okres za kwartał"));
    const QString pdf = QueuePdf(QStringLiteral("zablokowany"));
    oss->BDrukuj->click();
    EXPECT_EQ(Documents(PdfText::Read(pdf)), (QStringList{QStringLiteral("WS 1"), QStringLiteral("WS 3"), QStringLiteral("WS 2")}));
}

TEST_F(OssRegisterTest, ThePositionsAreNarrowedByTheirEntrysContractorCategoryAndSettlementAndByTheirOwnDatesRatesAndCountries)
{
    FilteredSales();
    TFZapisKasowyB* view = OpenFromRegister(QStringLiteral("OSS"));
    ASSERT_NE(view, nullptr);
    const auto documents = [&] {
        QStringList found;
        for (const QString& row : Rows(*view))
            found << row.section(u' ', 0, 1);
        found.sort();
        return found;
    };
    ASSERT_EQ(documents(), (QStringList{"WS 1", "WS 2", "WS 3", "WS 4"}));

    // The rates the company's sales were taxed at, by member state, each state's highest first.
    QTreeWidgetItem* used = AddAutoFilter(*view, QStringLiteral("Stawki VAT transakcji IOSS/OSS (użyte)"));
    ASSERT_NE(used, nullptr);
    EXPECT_EQ(Captions(used), (QStringList{"Francja", "Niemcy"}));
    EXPECT_EQ(Captions(used->child(0)), (QStringList{"20 [P]", "5.5 [O]"}));

    struct Case
    {
        Choice choice;
        QStringList expected;
    };
    const Case cases[] = {
        {{QStringLiteral("Kontrahent"), QStringLiteral("Hurtownia A")}, {"WS 1"}},
        {{QStringLiteral("Kategoria"), QStringLiteral("Alfa")}, {"WS 2"}},
        {{QStringLiteral("Kategoria"), QStringLiteral("Kategoria Projekty")}, {"WS 2", "WS 3"}},
        {{QStringLiteral("Stan Rozliczenia"), QStringLiteral("Nie podlegające")}, {"WS 1", "WS 4"}},
        {{QStringLiteral("Stan Rozliczenia"), QStringLiteral("Rozliczone")}, {"WS 3"}},
        {{QStringLiteral("Stan Rozliczenia"), QStringLiteral("Nie rozliczone")}, {"WS 2"}},
        {{QStringLiteral("Okresy (Data pow. ob. podatkowego)"), QStringLiteral("Sierpień")}, {"WS 2", "WS 4"}},
        {{QStringLiteral("Okresy (Data dokumentu)"), QStringLiteral("Lipiec")}, {"WS 1", "WS 2"}},
        {{QStringLiteral("Moment naliczenia VAT"), QStringLiteral("Nieokreślony")}, {}},
        // A member state selects its own rates only, never a sale taxed at none.
        {{QStringLiteral("Stawki VAT transakcji IOSS/OSS (użyte)"), QStringLiteral("Francja")}, {"WS 2", "WS 3"}},
        {{QStringLiteral("Stawki VAT transakcji IOSS/OSS (użyte)"), QStringLiteral("19 [P]")}, {"WS 1"}},
        {{QStringLiteral("Stawki VAT transakcji IOSS/OSS (wszystkie)"), {}, EuRate("FR", 5.5)}, {"WS 3"}},
        {{QStringLiteral("Kraj konsumpcji"), QStringLiteral("DE: Niemcy")}, {"WS 1"}},
        {{QStringLiteral("Kraj konsumpcji"), QStringLiteral("--: Brak")}, {"WS 4"}},
        {{QStringLiteral("Kraj rozp. wysyłki"), QStringLiteral("DE: Niemcy")}, {"WS 3"}},
        {{QStringLiteral("Waluta"), QStringLiteral("PLN")}, {"WS 2"}},
    };
    for (const Case& c : cases) {
        Choose(*view, c.choice);
        EXPECT_EQ(documents(), c.expected) << c.choice.component.toStdString() << ": " << c.choice.value.toStdString();
    }

    // A custom line reaches the entry the same way: every position whose entry is not still to be paid.
    view->ProTree->clearSelection();
    view->ProTree->setCurrentItem(view->AllNode());
    Ui->QueueForm<TFFilter>([](TFFilter& form) {
        form.ColumnBox(0)->setCurrentText(QStringLiteral("Stan Rozliczenia"));
        form.ColumnBox(0)->activated(form.ColumnBox(0)->currentIndex());
        form.OperatorBox(0)->setCurrentText(QStringLiteral("<>"));
        auto* choice = qobject_cast<QComboBox*>(form.ValueControl(0));
        ASSERT_NE(choice, nullptr);
        choice->setCurrentText(QStringLiteral("Nie rozliczone"));
        form.BOK->click();
    });
    view->BTreeIns->click();
    view->ProTree->clearSelection();
    view->ProTree->setCurrentItem(view->AllNode()->child(view->AllNode()->childCount() - 1));
    view->ProTreeChange();
    EXPECT_EQ(documents(), (QStringList{"WS 1", "WS 3", "WS 4"}));
}

TEST_F(OssRegisterTest, AnOssRegistersEntriesAreNarrowedByPeriodContractorSettlementCurrencyCountryAndEuRate)
{
    FilteredSales();
    TFZapisRejestrB* list = OpenRegisterFromMenu(*Window, QStringLiteral("OSS"));
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(ListedKeys(*list), (QList<int>{1, 2, 3, 4}));
    // The dispatch country is one component, a list of countries.
    ASSERT_NE(list->FindFilterComponent(740), nullptr);
    EXPECT_EQ(list->FindFilterComponent(740)->Caption, QStringLiteral("Kraj rozp. wysyłki"));
    struct Case
    {
        Choice choice;
        QList<int> expected;
    };
    const Case cases[] = {
        {{QStringLiteral("Okresy (Data pow. ob. podatkowego)"), QStringLiteral("Lipiec")}, {1}},
        {{QStringLiteral("Okresy (Data dokumentu)"), QStringLiteral("Wrzesień")}, {3}},
        {{QStringLiteral("Kontrahent"), QStringLiteral("Sklep B")}, {2}},
        {{QStringLiteral("Kategoria"), QStringLiteral("Beta")}, {3}},
        {{QStringLiteral("Stan Rozliczenia"), QStringLiteral("Nie rozliczone")}, {2}},
        {{QStringLiteral("Waluta"), QStringLiteral("EUR")}, {1, 3, 4}},
        {{QStringLiteral("Kraj konsumpcji"), QStringLiteral("FR: Francja")}, {2, 3}},
        {{QStringLiteral("Kraj rozp. wysyłki"), QStringLiteral("PL: Polska")}, {1, 2, 4}},
        {{QStringLiteral("Stawki VAT transakcji IOSS/OSS (użyte)"), QStringLiteral("Niemcy")}, {1}},
        {{QStringLiteral("Stawki VAT transakcji IOSS/OSS (wszystkie)"), {}, EuRate("FR", 20)}, {2}},
        {{QStringLiteral("Typ OSS"), QStringLiteral("2c")}, {2}},
        {{QStringLiteral("W buforze"), QStringLiteral("Tak")}, {3}},
    };
    for (const Case& c : cases) {
        Choose(*list, c.choice);
        EXPECT_EQ(ListedKeys(*list), c.expected) << c.choice.component.toStdString() << ": " << c.choice.value.toStdString();
    }
}

TEST_F(OssRegisterTest, TheRatesStripSumsPositionsInEuroAndEntriesInTheirCurrencyByMemberStateAndRate)
{
    FilteredSales();
    Sale(5, "OSS", QDate(2025, 9, 1), "PLN", 86.00, 17.20, "FR", 20, 2);
    TFZapisKasowyB* view = OpenFromRegister(QStringLiteral("OSS"));
    ASSERT_NE(view, nullptr);
    QStringList positions;
    for (int r = 0; r < view->DBGrid->Model()->rowCount(); ++r)
        positions << view->DBGrid->Model()->Key(r).toString();
    view->DBGrid->SetMarkedKeys(positions);
    ASSERT_NE(view->BPeep, nullptr);
    view->BPeep->click();
    // 50.00 and 86.00 zł at 4.30 are 11.63 and 20.00 €; the VAT 2.33 and 4.00 €.
    EXPECT_EQ(Strip(*view->PPeep), (QStringList{"Razem € 161,63/31,33/192,96", "Brak stawki UE € 10,00/2,00/12,00",
                                                "DE 19% € 100,00/19,00/119,00", "FR 20% € 31,63/6,33/37,96",
                                                "FR 5.5% € 20,00/4,00/24,00"}));

    TFZapisRejestrB* list = OpenRegisterFromMenu(*Window, QStringLiteral("OSS"));
    ASSERT_NE(list, nullptr);
    QStringList entries;
    for (const int key : ListedKeys(*list))
        entries << QString::number(key);
    list->DBGrid->SetMarkedKeys(entries);
    list->BPeep->click();
    EXPECT_EQ(Strip(*list->PPeep),
              (QStringList{"Razem EUR 130,00/25,00/155,00", "Brak stawki UE EUR 10,00/2,00/12,00", "DE 19% EUR 100,00/19,00/119,00",
                           "FR 5.5% EUR 20,00/4,00/24,00", "Razem PLN 136,00/27,20/163,20", "FR 20% PLN 136,00/27,20/163,20"}));
}

} // namespace

// Sending signed e-declarations to a local fake gateway and fetching their receipts, as a user
// does it from the "E-deklaracje" list: what the gateway receives, what each kind of reply stores,
// the receipt's fields, the attempts, and the closing messages.
#include <tuple>

#include <QDir>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTextEdit>
#include <QTreeWidget>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <gtest/gtest.h>

#include "dormo/core/Configuration.h"
#include "dormo/core/Data.h"
#include "dormo/core/Globals.h"
#include "dormo/declarations/Declarations.h"
#include "dormo/declarations/DeklaracjaB.h"
#include "dormo/declarations/EDeklaracjaB.h"
#include "dormo/edocuments/EDokumentyTools.h"
#include "dormo/efiling/BramkaEDeklaracji.h"
#include "dormo/efiling/ObslugaDeklaracji.h"
#include "dormo/efiling/WysylanieDeklaracji.h"
#include "dormo/framework/Wyniki.h"
#include "dormo/mainwindow/Main.h"
#include "platform/base/Context.h"
#include "platform/db/ADOConnection.h"
#include "platform/grid/WFDBGrid.h"
#include "platform/tools/OpcjeSystemowe.h"
#include "support/LocalHttpServer.h"
#include "support/OpenedList.h"
#include "support/SignedInCompany.h"

namespace {

using TAnswer = TLocalHttpServer::TAnswer;
using THold = TLocalHttpServer::THold;

constexpr int kSendingFirmowy = 2000;
constexpr int kSendingUdzialowca = 2002;
constexpr int kSendingPartner = 7700;
const QString kSoapNs = QStringLiteral("http://schemas.xmlsoap.org/soap/envelope/");

// The gateway's answer of an operation with its fields in order.
QByteArray soap(const QString& odpowiedz, const QList<QPair<QString, QString>>& pola)
{
    QByteArray body;
    QXmlStreamWriter w(&body);
    w.writeStartDocument();
    w.writeStartElement(kSoapNs, QStringLiteral("Envelope"));
    w.writeStartElement(kSoapNs, QStringLiteral("Body"));
    w.writeStartElement(dormo::efiling::KNamespaceBramki, odpowiedz);
    for (const auto& [n, v] : pola)
        w.writeTextElement(dormo::efiling::KNamespaceBramki, n, v);
    w.writeEndDocument();
    return body;
}

TAnswer wyslano(const QString& ref, const QString& status, const QString& opis)
{
    return {200,
            {{"Content-Type", "text/xml; charset=utf-8"}},
            soap(QStringLiteral("sendDocumentResponse"), {{QStringLiteral("refId"), ref},
                                                          {QStringLiteral("status"), status},
                                                          {QStringLiteral("statusOpis"), opis}})};
}

// The text of the first element of that local name in a request's body.
QString czesc(const QByteArray& body, const QString& nazwa)
{
    QXmlStreamReader r(body);
    while (!r.atEnd()) {
        r.readNext();
        if (r.isStartElement() && r.name() == nazwa) return r.readElementText();
    }
    return {};
}

// A receipt as the gateway issues it; fields left out when their value is null.
QString upo(const QString& wplyniecie, const QString& przyjeto, const char* podpisPrefiks,
            const QString& stempel)
{
    return QStringLiteral(
               "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<pot:Potwierdzenie "
               "xmlns:pot=\"http://e-deklaracje.mf.gov.pl/Repozytorium/Definicje/Potwierdzenie/\">"
               "<pot:NazwaPodmiotuPrzyjmujacego>Ministerstwo Finans&#xF3;w </pot:NazwaPodmiotuPrzyjmujacego>"
               "<pot:NumerReferencyjny>REF-1</pot:NumerReferencyjny>"
               "<pot:SkrotDokumentu> abc= "
               "</pot:SkrotDokumentu><pot:SkrotZlozonejStruktury>def=</pot:SkrotZlozonejStruktury>"
               "<pot:NazwaStrukturyLogicznej>VAT7.xsd</pot:NazwaStrukturyLogicznej>"
               "<pot:DataWplyniecia>") +
           wplyniecie + QStringLiteral("</pot:DataWplyniecia><pot:StempelCzasu>") + stempel +
           QStringLiteral(
               "</pot:StempelCzasu><pot:KodUrzedu>1471</pot:KodUrzedu><pot:KodFormularza>VAT-7</"
               "pot:KodFormularza>"
               "<pot:NIP1>5261040828</pot:NIP1><pot:NIP2></pot:NIP2><pot:PESEL1>80010112345</pot:PESEL1>"
               "<pot:Przyjeto>") +
           przyjeto +
           QStringLiteral("</pot:Przyjeto><pot:NumerIdentyfikacyjnyVAP>VAP'1</pot:NumerIdentyfikacyjnyVAP>"
                          "<ds:Signature xmlns:ds=\"http://www.w3.org/2000/09/xmldsig#\"><ds:Object>") +
           QStringLiteral(
               "<%1:SigningTime "
               "xmlns:%1=\"http://uri.etsi.org/01903/v1.3.2#\">2025-04-25T10:11:12.345Z</%1:SigningTime>")
               .arg(QString::fromLatin1(podpisPrefiks)) +
           QStringLiteral("</ds:Object></ds:Signature></pot:Potwierdzenie>");
}

class WysylanieDeklaracjiTest : public SignedInCompany
{
protected:
    void SetUp() override
    {
        SignedInCompany::SetUp();
        RegisterEDeclarationList();
        RegisterEDeclarationSending();
        m_opcje = {ProgramOptions::UzywajEDeklaracji, ProgramOptions::IleProb,
                   ProgramOptions::RaportEDeklaracji, ProgramOptions::TimeOutEDeklaracji};
        ProgramOptions::UzywajEDeklaracji = 1;
        ProgramOptions::IleProb = 1;
        ProgramOptions::RaportEDeklaracji = 0;
        ProgramOptions::TimeOutEDeklaracji = 7;
        Window->UpdateMenusForContext();
        ASSERT_TRUE(Server.Start());
        TOpcjeSystemowe::ZapiszOpcje(dormo::efiling::KOpcjaAdresBramkiTestowej,
                                     Server.BaseUrl().toString() + QStringLiteral("/test/uslugi/dokumenty"),
                                     TOpcjeSystemowe::KindText, TOpcjeSystemowe::ScopeProgram, 0, 0);
        TOpcjeSystemowe::ZapiszOpcje(dormo::efiling::KOpcjaAdresBramki,
                                     Server.BaseUrl().toString() + QStringLiteral("/mf/uslugi/dokumenty"),
                                     TOpcjeSystemowe::KindText, TOpcjeSystemowe::ScopeProgram, 0, 0);
        for (const QByteArray& path :
             {QByteArray("/test/uslugi/dokumenty"), QByteArray("/mf/uslugi/dokumenty")})
            Server.Handle("POST", path, [this](const TLocalHttpServer::TRequest& request) {
                if (Odpowiedzi.isEmpty()) return TAnswer{500, {}, "no answer scripted"};
                // The gateway answers each sending operation with its own response element.
                TAnswer answer = Odpowiedzi.takeFirst();
                if (request.Header("SOAPAction") == "urn:sendUnsignDocument")
                    answer.Body.replace("sendDocumentResponse", "sendUnsignDocumentResponse");
                return answer;
            });
        CzyPolaczenieZInternetem() = [this] { return Polaczenie; };
        Db().Exec(QStringLiteral(
            "insert into KP_WZORZEC_DEKLARACJI (ID, TYP, NAZWA_TYPU, Nazwa, NazwaWzorca, "
            "CzyEDeklaracja, UdzialowiecProgramFirma) values (2000, 3, 'VAT-7', 'VAT-7', 'VAT7_E', 1, 1), "
            "(2002, 36, 'PIT-36', 'PIT-36', 'PIT36_E', 1, -1)"));
        AddPartnerRow(kSendingPartner, QStringLiteral("Nowak"));
        m_pliki = TymczasowePliki();
    }
    void TearDown() override
    {
        EXPECT_EQ(TymczasowePliki(), m_pliki);
        for (QWidget* w : OpenChildWindows())
            delete w;
        CzyPolaczenieZInternetem() = [] { return true; };
        EDeklaracjeBatches() = {};
        EDokumentyFiling() = {};
        std::tie(ProgramOptions::UzywajEDeklaracji, ProgramOptions::IleProb,
                 ProgramOptions::RaportEDeklaracji, ProgramOptions::TimeOutEDeklaracji) = m_opcje;
        SignedInCompany::TearDown();
    }

    // A signed declaration of the company (kind "K") or of the partner (kind "P").
    void Add(int id, const QString& podpis = QStringLiteral("K"), const QString& serwer = QStringLiteral("T"),
             int kod = 903, const QString& uid = {})
    {
        const bool partnera = podpis == QLatin1String("P");
        Db().Exec(
            QStringLiteral(
                "insert into KP_DEKLARACJA (ID, ID_WZORCA, ID_UDZIALOWCA, UdzialowiecFirma, MIESIAC_ROK, "
                "Nazwa, Podatnik, Wzorzec, Status_KOD, Status, RodzajPodpisu, E_Deklaracja, "
                "E_DEKLARACJA_SGN, WLASCIWA, Serwer_ED, UID) values (:id, :w, :wlasciciel, :uf, "
                "'2024-03-01', 'Deklaracja', :podatnik, :wzorzec, :kod, '', :podpis, '<a/>', :sgn, 1, "
                ":serwer, :uid)"),
            {{QStringLiteral("id"), id},
             {QStringLiteral("w"), partnera ? kSendingUdzialowca : kSendingFirmowy},
             {QStringLiteral("wlasciciel"), partnera ? kSendingPartner : Current.Company},
             {QStringLiteral("uf"), partnera ? -1 : 1},
             {QStringLiteral("podatnik"),
              partnera ? QStringLiteral("Nowak Anna") : QStringLiteral("Pierwsza")},
             {QStringLiteral("wzorzec"), partnera ? QStringLiteral("PIT-36") : QStringLiteral("VAT-7")},
             {QStringLiteral("kod"), kod},
             {QStringLiteral("podpis"), podpis},
             {QStringLiteral("sgn"), Podpisana(id)},
             {QStringLiteral("serwer"), serwer},
             {QStringLiteral("uid"), uid}});
    }
    static QString Podpisana(int id)
    {
        return QStringLiteral(
                   "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Deklaracja><Nr>%1</Nr><Nazwa>Zażółć 'gęślą'"
                   "</Nazwa>\r\n<ds:Signature xmlns:ds=\"x\">AbC+/=</ds:Signature></Deklaracja>")
            .arg(id);
    }
    TFEDeklaracjaB* Open(const QStringList& marked)
    {
        RunCommand(QStringLiteral("mEdeklaracje"));
        auto* list = OpenedList<TFEDeklaracjaB>(TFEDeklaracjaB::Kind);
        EXPECT_NE(list, nullptr);
        if (!list) return nullptr;
        if (list->BRokFiltruj->isChecked()) list->BRokFiltruj->click();
        list->DBGrid->SetMarkedKeys(marked);
        return list;
    }
    QStringList Stan(int id, const char* kolumny)
    {
        auto r = Db().Query(QStringLiteral("select ") + QString::fromLatin1(kolumny) +
                                QStringLiteral(" from KP_DEKLARACJA where ID = :id"),
                            {{QStringLiteral("id"), id}});
        QStringList wynik;
        if (r && !r->AtEnd())
            for (int i = 0; i < int(QString::fromLatin1(kolumny).count(u',')) + 1; ++i)
                wynik << r->Value(i).toString();
        return wynik;
    }
    QStringList TymczasowePliki() const
    {
        return QDir(Ctx->Folders().GetTymczasowyUzytkownika())
            .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    }
    // The user clicks the list's button and the run closes with its box.
    void Kliknij(QPushButton* button, const QString& koniec)
    {
        const qsizetype przed = Ui->Messages().size();
        button->click();
        const QStringList boxy = Ui->Messages().mid(przed);
        ASSERT_FALSE(boxy.isEmpty());
        EXPECT_EQ(boxy.last(), koniec);
    }

    TLocalHttpServer Server;
    QList<TAnswer> Odpowiedzi;
    bool Polaczenie = true;

private:
    std::tuple<int, int, int, int> m_opcje;
    QStringList m_pliki;
};

const QString kKoniecWysylania = QStringLiteral("Wysyłanie deklaracji na serwery zakończone.");
const QString kKoniecOdbioru = QStringLiteral("Odbieranie Urzędowych Poświadczeń Odbioru zakończone");

TEST_F(WysylanieDeklaracjiTest, TwoSignedDeclarationsReachTheTestGatewayAndKeepItsReplyAndTheReport)
{
    ProgramOptions::RaportEDeklaracji = 1;
    Add(61);
    Add(62, QStringLiteral("P"));
    // The batch goes by taxpayer: the partner's declaration first.
    Odpowiedzi = {wyslano(QStringLiteral("REF-62"), QStringLiteral("301"), QStringLiteral("Dokument w trakcie weryfikacji")),
                  wyslano(QStringLiteral("REF-61"), QStringLiteral("301"), QStringLiteral("Dokument w trakcie weryfikacji"))};
    TFEDeklaracjaB* list = Open({QStringLiteral("61"), QStringLiteral("62")});
    ASSERT_NE(list, nullptr);
    QString raport;
    Ui->QueueForm<TFWyniki>([&](TFWyniki& w) {
        raport = w.Memo->toPlainText();
        w.done(1);
    });
    Kliknij(list->BWyslijMozliwe, kKoniecWysylania);

    EXPECT_TRUE(raport.startsWith(QStringLiteral("RAPORT Z WYSYŁANIA E-DEKLARACJI"))) << raport.toStdString();
    EXPECT_TRUE(raport.contains(QStringLiteral("Serwer : T, kod 301: Dokument w trakcie weryfikacji")))
        << raport.toStdString();
    ASSERT_EQ(Server.Requests().size(), 2);
    const struct
    {
        int Id;
        QByteArray Akcja;
        QString Podpis;
    } oczekiwane[] = {{62, "urn:sendUnsignDocument", QStringLiteral("PIT")}, {61, "urn:sendDocument", QString()}};
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(oczekiwane[i].Id);
        const auto& request = Server.Requests()[i];
        EXPECT_EQ(request.Path(), "/test/uslugi/dokumenty");
        EXPECT_EQ(request.Header("SOAPAction"), oczekiwane[i].Akcja);
        EXPECT_EQ(QByteArray::fromBase64(czesc(request.Body, QStringLiteral("document")).toLatin1()),
                  Podpisana(oczekiwane[i].Id).toUtf8());
        EXPECT_EQ(czesc(request.Body, QStringLiteral("signatureType")), oczekiwane[i].Podpis);
        const QStringList stan = Stan(oczekiwane[i].Id, "Status_KOD, Status, UID, DataWyslania");
        ASSERT_EQ(stan.size(), 4);
        EXPECT_EQ(stan.mid(0, 3),
                  (QStringList{QStringLiteral("301"), QStringLiteral("Dokument w trakcie weryfikacji"),
                               QStringLiteral("REF-%1").arg(oczekiwane[i].Id)}));
        EXPECT_FALSE(stan[3].isEmpty());
    }
}

TEST_F(WysylanieDeklaracjiTest, TheRegistersSendingCommandReportsThreeDeclarationsAcceptedOnTheMinistrysGateway)
{
    RegisterDeclarations();
    ProgramOptions::RaportEDeklaracji = 1;
    TAktualnyUzytkownik::Imie = QStringLiteral("Anna");
    TAktualnyUzytkownik::Nazwisko = QStringLiteral("Kowalska");
    QStringList marked;
    for (int id = 91; id <= 93; ++id) {
        Add(id, QStringLiteral("K"), QStringLiteral("P"));
        marked << QString::number(id);
        Odpowiedzi << wyslano(QStringLiteral("REF-%1").arg(id), QStringLiteral("200"),
                              QStringLiteral("Przetwarzanie zakończone"));
    }
    RunCommand(QStringLiteral("mDeklaracjaB2"));
    auto* list = OpenedList<TFDeklaracjaB>(DeclarationKinds::Deklaracja);
    ASSERT_NE(list, nullptr);
    list->DBGrid->SetMarkedKeys(marked);
    QString raport;
    QString tytul;
    Ui->QueueForm<TFWyniki>([&](TFWyniki& w) {
        raport = w.Memo->toPlainText();
        tytul = w.windowTitle();
        w.done(1);
    });
    // "Operacje deklaracji" opened under its right, then its sending item.
    const qsizetype przed = Ui->Messages().size();
    list->BEDeklaracje->click();
    auto* wyslij = list->findChild<QAction*>(QStringLiteral("mWyslijDeklaracje"));
    ASSERT_NE(wyslij, nullptr);
    wyslij->trigger();
    list->OperacjeMenu->hide();
    ASSERT_FALSE(Ui->Messages().mid(przed).isEmpty());
    EXPECT_EQ(Ui->Messages().last(), kKoniecWysylania);

    ASSERT_EQ(Server.Requests().size(), 3);
    for (const auto& request : Server.Requests())
        EXPECT_EQ(request.Path(), "/mf/uslugi/dokumenty");
    EXPECT_EQ(tytul, QStringLiteral("Raport"));
    const QStringList linie = raport.split(u'\n');
    EXPECT_EQ(linie.value(0), QStringLiteral("RAPORT Z WYSYŁANIA E-DEKLARACJI"));
    EXPECT_TRUE(linie.contains(QStringLiteral("Osoba wysyłająca deklaracje: Anna Kowalska"))) << raport.toStdString();
    EXPECT_TRUE(linie.contains(QStringLiteral("Serwer : F, kod 200: Przetwarzanie zakonczone").leftJustified(100) +
                               QStringLiteral("3").rightJustified(20)))
        << raport.toStdString();
    EXPECT_TRUE(linie.contains(QStringLiteral("Łączna ilość dokumentów : ").leftJustified(60) +
                               QStringLiteral("3").rightJustified(20)));
    EXPECT_TRUE(linie.contains(QStringLiteral(" w tym: ")));
    EXPECT_TRUE(linie.contains(QStringLiteral("ilość dokumentów poprawnych :").leftJustified(60) +
                               QStringLiteral("3").rightJustified(20)));
}

TEST_F(WysylanieDeklaracjiTest, EachKindOfGatewayReplyIsStoredAsItsCode)
{
    const QByteArray fault =
        "<soapenv:Envelope xmlns:soapenv=\"http://schemas.xmlsoap.org/soap/envelope/\"><soapenv:Body>"
        "<soapenv:Fault><faultcode>soapenv:Server</faultcode><faultstring>Blad bramki</faultstring>"
        "</soapenv:Fault></soapenv:Body></soapenv:Envelope>";
    const struct
    {
        const char* Name;
        TAnswer Answer;
        const char* Serwer;
        QString Kod, Opis, Uid;
        bool OpisPoczatek = false; // the description only starts so
    } cases[] = {
        {"accepted on production",
         wyslano(QStringLiteral("R1"), QStringLiteral("300"), QStringLiteral("Nowy")), "P",
         QStringLiteral("300"), QStringLiteral("Nowy"), QStringLiteral("R1")},
        {"time-out",
         {200, {}, {}, THold::PastTimeLimit},
         "T",
         QStringLiteral("951"),
         dormo::efiling::KLimitCzasu,
         QString()},
        {"SOAP fault",
         {500, {{"Content-Type", "text/xml"}}, fault},
         "T",
         QStringLiteral("950"),
         QStringLiteral("Bramka zgłosiła błąd: soapenv:Server: Blad bramki"),
         QString()},
        {"HTML 500",
         {500, {{"Content-Type", "text/html"}}, "<html><body>Internal error</body></html>"},
         "T",
         QStringLiteral("950"),
         QStringLiteral("Bramka odpowiedziała kodem HTTP 500: <html><body>Internal error"),
         QString(),
         true},
        {"no status", wyslano(QStringLiteral("R2"), QString(), QStringLiteral("Cos poszlo nie tak")), "T",
         QStringLiteral("950"), QStringLiteral("Odpowiedź bramki bez statusu: Cos poszlo nie tak"),
         QString()},
        {"pobierz UPO",
         wyslano(QStringLiteral("R3"), QStringLiteral("200"),
                 QStringLiteral("Przetwarzanie zakończone, pobierz UPO")),
         "T", QStringLiteral("200"), QStringLiteral("Przetwarzanie zakończone, UPO zostało pobrane"),
         QStringLiteral("R3")},
        {"apostrophes",
         wyslano(QStringLiteral("R'4"), QStringLiteral("301"), QStringLiteral("Opis 'z' cudzyslowem")), "T",
         QStringLiteral("301"), QStringLiteral("Opis 'z' cudzyslowem"), QStringLiteral("R'4")},
    };
    int id = 70;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        ++id;
        Add(id, QStringLiteral("K"), QString::fromLatin1(c.Serwer));
        Server.ClearRequests();
        Odpowiedzi = {c.Answer};
        TFEDeklaracjaB* list = Open({QString::number(id)});
        ASSERT_NE(list, nullptr);
        Kliknij(list->BWyslijMozliwe, kKoniecWysylania);
        ASSERT_EQ(Server.Requests().size(), 1);
        EXPECT_EQ(Server.Requests()[0].Path(), c.Serwer[0] == 'P' ? QByteArray("/mf/uslugi/dokumenty")
                                                                  : QByteArray("/test/uslugi/dokumenty"));
        const QStringList stan = Stan(id, "Status_KOD, Status, UID");
        ASSERT_EQ(stan.size(), 3);
        EXPECT_EQ(stan[0], c.Kod);
        if (c.OpisPoczatek)
            EXPECT_TRUE(stan[1].startsWith(c.Opis)) << stan[1].toStdString();
        else
            EXPECT_EQ(stan[1], c.Opis);
        EXPECT_EQ(stan[2], c.Uid);
    }
}

TEST_F(WysylanieDeklaracjiTest, ALaterAttemptSendsAgainOnlyWhatDidNotReachTheGateway)
{
    ProgramOptions::IleProb = 2;
    Add(81);
    Add(82);
    Odpowiedzi = {{200, {}, {}, THold::PastTimeLimit},
                  wyslano(QStringLiteral("R82"), QStringLiteral("301"), QStringLiteral("W trakcie")),
                  wyslano(QStringLiteral("R81"), QStringLiteral("302"), QStringLiteral("Drugie"))};
    TFEDeklaracjaB* list = Open({QStringLiteral("81"), QStringLiteral("82")});
    ASSERT_NE(list, nullptr);
    Kliknij(list->BWyslijMozliwe, kKoniecWysylania);
    EXPECT_EQ(Server.Requests().size(), 3);
    EXPECT_EQ(Stan(81, "Status_KOD, UID"), (QStringList{QStringLiteral("302"), QStringLiteral("R81")}));
    EXPECT_EQ(Stan(82, "Status_KOD, UID"), (QStringList{QStringLiteral("301"), QStringLiteral("R82")}));
}

TEST_F(WysylanieDeklaracjiTest, NothingSignedToSendIsToldAfterTheTreeOfExcludedDeclarations)
{
    Add(91, QStringLiteral("K"), QStringLiteral("T"), 901);
    TFEDeklaracjaB* list = Open({QStringLiteral("91")});
    ASSERT_NE(list, nullptr);
    Ui->QueueForm([](QDialog& tree) { tree.accept(); });
    Kliknij(list->BWyslijMozliwe, QStringLiteral("Brak deklaracji do wysłania"));
    EXPECT_TRUE(Server.Requests().isEmpty());
    EXPECT_EQ(Stan(91, "Status_KOD"), QStringList{QStringLiteral("901")});
}

TEST_F(WysylanieDeklaracjiTest, AReceiptIsStoredWholeWithItsFields)
{
    const QString stempel = QString::fromLatin1(QByteArray("\x01(ab'\x00\xff", 7).toBase64());
    const struct
    {
        const char* Name;
        QString Wplyniecie, Przyjeto;
        const char* Prefiks;
        QString Data, Godzina, Wynik;
    } cases[] = {
        {"accepted, etsi", QStringLiteral("2025-04-25T09:08:07.123"), QStringLiteral("1"), "etsi",
         QStringLiteral("2025-04-25"), QStringLiteral("09:08:07.12"), QStringLiteral("TAK")},
        {"refused, xades", QStringLiteral("2025-04-25T09:08:07.123"), QStringLiteral("0"), "xades",
         QStringLiteral("2025-04-25"), QStringLiteral("09:08:07.12"), QStringLiteral("NIE")},
        {"no arrival", QString(), QStringLiteral("1"), "etsi", QString(), QString(), QString()},
    };
    int id = 100;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        ++id;
        Add(id, QStringLiteral("K"), QStringLiteral("T"), 301, QStringLiteral("REF-%1").arg(id));
        const QString potwierdzenie = upo(c.Wplyniecie, c.Przyjeto, c.Prefiks, stempel);
        Server.ClearRequests();
        Odpowiedzi = {
            {200,
             {},
             soap(QStringLiteral("requestUPOResponse"),
                  {{QStringLiteral("upo"), potwierdzenie},
                   {QStringLiteral("status"), QStringLiteral("200")},
                   {QStringLiteral("statusOpis"),
                    QStringLiteral("Przetwarzanie dokumentu zakończone poprawnie, pobierz UPO")}})}};
        TFEDeklaracjaB* list = Open({QString::number(id)});
        ASSERT_NE(list, nullptr);
        Kliknij(list->BPobierzUPO, kKoniecOdbioru);
        ASSERT_EQ(Server.Requests().size(), 1);
        EXPECT_EQ(Server.Requests()[0].Header("SOAPAction"), "urn:requestUPO");
        EXPECT_EQ(czesc(Server.Requests()[0].Body, QStringLiteral("refId")),
                  QStringLiteral("REF-%1").arg(id));
        EXPECT_EQ(
            Stan(id, "Status_KOD, Status, UPO"),
            (QStringList{QStringLiteral("200"),
                         QStringLiteral("Przetwarzanie dokumentu zakończone poprawnie, UPO zostało pobrane"),
                         potwierdzenie}));
        EXPECT_EQ(
            Stan(id,
                 "NazwaPodmiotu, SkrotDokumentu, SkrotStruktury, NIP, NIP2, PESEL1, PESEL2, "
                 "NazwaStrukturyLogicznej, StempelCzasowy, DataPrzyjecia, GodzinaPrzyjecia, DataWystawienia, "
                 "GodzinaWystawienia, Przyjeto, KodUrzedu, KodFormularza, NrIdentyfikacyjnyVAP"),
            (QStringList{QStringLiteral("Ministerstwo Finansów"), QStringLiteral("abc="),
                         QStringLiteral("def="), QStringLiteral("5261040828"), QString(),
                         QStringLiteral("80010112345"), QString(), QStringLiteral("VAT7.xsd"), stempel,
                         c.Data, c.Godzina, QStringLiteral("2025-04-25"), QStringLiteral("10:11:12.34"),
                         c.Wynik, QStringLiteral("1471"), QStringLiteral("VAT-7"), QStringLiteral("VAP'1")}));
        EXPECT_EQ(
            Db().Scalar(QStringLiteral("select StempelCzasowyZdekodowany from KP_DEKLARACJA where ID = :id"),
                        {{QStringLiteral("id"), id}})
                .toByteArray(),
            QByteArray("\x01"
                       "ab'\x00\xff",
                       6));
    }
}

// A VAT-7 whose JPK file carried it has the JPK gateway's reference: the e-declaration gateway is
// never asked for its receipt, and its status stays as the JPK gateway gave it.
TEST_F(WysylanieDeklaracjiTest, ADeclarationSentInAJpkFileIsNotAskedForItsReceiptHere)
{
    Add(121, QStringLiteral("K"), QStringLiteral("P"), 301, QStringLiteral("REF-121"));
    Add(122, QStringLiteral("K"), QStringLiteral("P"), 301, QStringLiteral("JPK-REF-122"));
    Db().Exec(QStringLiteral("update KP_DEKLARACJA set BRAMKA = 'JPK' where ID = 122"));
    Odpowiedzi = {{200,
                   {},
                   soap(QStringLiteral("requestUPOResponse"),
                        {{QStringLiteral("upo"), upo(QStringLiteral("2025-04-25T09:08:07.123"), QStringLiteral("1"),
                                                     "etsi", QString())},
                         {QStringLiteral("status"), QStringLiteral("200")},
                         {QStringLiteral("statusOpis"), QStringLiteral("Przetwarzanie dokumentu zakończone")}})}};
    TFEDeklaracjaB* list = Open({QStringLiteral("121"), QStringLiteral("122")});
    ASSERT_NE(list, nullptr);
    QStringList excluded;
    Ui->QueueForm([&](QDialog& dialog) {
        auto* tree = dialog.findChild<QTreeWidget*>(QStringLiteral("Drzewo"));
        if (tree)
            for (int i = 0; i < tree->topLevelItemCount(); ++i)
                for (int j = 0; j < tree->topLevelItem(i)->childCount(); ++j)
                    excluded << QStringLiteral("%1:%2").arg(tree->topLevelItem(i)->text(0).trimmed(),
                                                            QString::number(tree->topLevelItem(i)->child(j)->text(0).toInt()));
        dialog.accept();
    });
    Kliknij(list->BPobierzUPO, kKoniecOdbioru);
    EXPECT_EQ(excluded, (QStringList{QStringLiteral("2:121"), QStringLiteral("3:122")}));
    ASSERT_EQ(Server.Requests().size(), 1);
    EXPECT_EQ(czesc(Server.Requests()[0].Body, QStringLiteral("refId")), QStringLiteral("REF-121"));
    EXPECT_EQ(Stan(121, "Status_KOD"), QStringList{QStringLiteral("200")});
    EXPECT_EQ(Stan(122, "Status_KOD, UID"), (QStringList{QStringLiteral("301"), QStringLiteral("JPK-REF-122")}));
}

TEST_F(WysylanieDeklaracjiTest, ReceiptTimeOutsNoNetworkAndNoAttemptsEachEndAsTheUserIsTold)
{
    Add(111, QStringLiteral("K"), QStringLiteral("T"), 301, QStringLiteral("REF-111"));
    TFEDeklaracjaB* list = Open({QStringLiteral("111")});
    ASSERT_NE(list, nullptr);

    Odpowiedzi = {{200, {}, {}, THold::PastTimeLimit}};
    Kliknij(list->BPobierzUPO, kKoniecOdbioru);
    EXPECT_EQ(Stan(111, "Status_KOD, Status"),
              (QStringList{QStringLiteral("198"), dormo::efiling::KLimitCzasu}));

    // A second attempt asks again after a time-out; a rejection is not asked again.
    ProgramOptions::IleProb = 3;
    Server.ClearRequests();
    Odpowiedzi = {{200, {}, {}, THold::PastTimeLimit},
                  {200,
                   {},
                   soap(QStringLiteral("requestUPOResponse"),
                        {{QStringLiteral("status"), QStringLiteral("408")},
                         {QStringLiteral("statusOpis"), QStringLiteral("Odrzucony")}})}};
    Kliknij(list->BPobierzUPO, kKoniecOdbioru);
    EXPECT_EQ(Server.Requests().size(), 2);
    EXPECT_EQ(Stan(111, "Status_KOD, Status"),
              (QStringList{QStringLiteral("408"), QStringLiteral("Odrzucony")}));

    Db().Exec(QStringLiteral("update KP_DEKLARACJA set Status_KOD = 302 where ID = 111"));
    Server.ClearRequests();
    Polaczenie = false;
    Ui->ExpectMessage(QStringLiteral(
        "Brak połączenia z Internetem, pobranie Urzędowych Poświadczeń Odbioru nie jest możliwe."));
    list->BPobierzUPO->click();
    EXPECT_TRUE(Server.Requests().isEmpty());

    Polaczenie = true;
    ProgramOptions::IleProb = 0;
    Kliknij(list->BPobierzUPO, kKoniecOdbioru);
    EXPECT_TRUE(Server.Requests().isEmpty());
    EXPECT_EQ(Stan(111, "Status_KOD"), QStringList{QStringLiteral("302")});
}

TEST_F(WysylanieDeklaracjiTest, TheHandlingWindowOffersTheNextStepSendsAndRefusesToCloseWhileBusy)
{
    Add(121);
    TFObslugaDeklaracji okno;
    okno.SetIdDeklaracji(121);
    EXPECT_FALSE(okno.PodpiszButton->isEnabled());
    EXPECT_TRUE(okno.WyslijButton->isEnabled());
    EXPECT_FALSE(okno.OdbierzUPOButton->isEnabled());
    EXPECT_EQ(okno.WyslijButton->shortcut(), QKeySequence(Qt::Key_F3));
    EXPECT_EQ(okno.WyslijLabel->text(),
              QStringLiteral("e-Deklaracja oczekuje na wysłanie.\nZostanie wysłana na serwer testowy."));
    EXPECT_EQ(TFObslugaDeklaracji::Obrazek(okno.WyslijImage), 12);

    // Closing while the step waits for the gateway is refused without a question.
    const qsizetype boxy = Ui->Messages().size();
    bool zamknieteWTrakcie = true;
    Server.Handle("POST", "/test/uslugi/dokumenty", [&](const TLocalHttpServer::TRequest&) {
        okno.reject();
        zamknieteWTrakcie = okno.result() != 0;
        return wyslano(QStringLiteral("R121"), QStringLiteral("301"), QStringLiteral("W trakcie"));
    });
    okno.WyslijButton->click();
    EXPECT_FALSE(zamknieteWTrakcie);
    EXPECT_EQ(Ui->Messages().size(), boxy);
    EXPECT_EQ(Stan(121, "Status_KOD, UID"), (QStringList{QStringLiteral("301"), QStringLiteral("R121")}));
    EXPECT_TRUE(okno.WyslijLabel->text().contains(QStringLiteral("\nWysłano ją na serwer testowy.")))
        << okno.WyslijLabel->text().toStdString();
    EXPECT_FALSE(okno.WyslijButton->isEnabled());
    EXPECT_TRUE(okno.OdbierzUPOButton->isEnabled());
    EXPECT_TRUE(okno.CloseButton->isEnabled());
    EXPECT_EQ(TFObslugaDeklaracji::Obrazek(okno.StatusImage), 12);

    // An unfinished declaration asks before the window closes.
    Ui->QueueAnswer(QStringLiteral("Obsługa tej e-Deklaracji powinna zakończyć się na odebraniu UPO.\nCzy napewno "
                                   "chcesz przerwać i wyjść?"),
                    IDNO);
    okno.reject();
    EXPECT_EQ(okno.result(), 0);

    // The JPK gateway's codes by their meaning there; the program's states alike for both.
    const struct
    {
        int Kod, Obrazek;
        const char* Bramka = "";
    } obrazki[] = {{411, 15},        {200, 11},        {904, 12},        {500, 14},        {950, 15},
                   {101, 15},        {300, 15},        {120, 14},        {101, 12, "JPK"}, {120, 12, "JPK"},
                   {303, 12, "JPK"}, {110, 15, "JPK"}, {300, 15, "JPK"}, {401, 15, "JPK"}, {200, 11, "JPK"},
                   {150, 14, "JPK"}, {904, 12, "JPK"}};
    for (const auto& c : obrazki) {
        TStatus status;
        status.Kod = c.Kod;
        status.Bramka = QString::fromLatin1(c.Bramka);
        EXPECT_EQ(status.ObrazekStatusu(), c.Obrazek) << c.Kod << c.Bramka;
    }
}

} // namespace

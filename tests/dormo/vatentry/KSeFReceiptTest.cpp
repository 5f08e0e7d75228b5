// The receipt button of the "KSeF" group: a receipt of a system that hands receipts out is fetched
// and shown in the program's XML viewer; what the service says instead is shown; anything else
// opens the address in the browser (https only). Also the code sets the group and the lists share.

#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

#include <gtest/gtest.h>

#include "dormo/framework/XMLViewer.h"
#include "dormo/ksef/KSeF.h"
#include "dormo/vatentry/KSeFEdycja.h"
#include "platform/base/HandleException.h"
#include "platform/base/MsgBox.h"
#include "platform/base/UrlOpener.h"
#include "platform/base/Walidator.h"
#include "support/LocalHttpServer.h"
#include "support/ScriptedUi.h"

namespace ksef_receipt_test {

using dormo::vatentry::TKSeFEdycja;

const QString kRef = QStringLiteral("20250310-SE-0123456789-ABCDEF0123-4F");
const QByteArray kReceipt = "<Potwierdzenie><NumerReferencyjny>20250310-SE-0123456789-ABCDEF0123-4F"
                            "</NumerReferencyjny></Potwierdzenie>";

class KSeFReceiptTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TLocalHttpServer::TrustTestAuthority();
        ASSERT_TRUE(Service.StartTls());
        // The service hands out receipts at its own addresses (system 4, fetched by the program).
        TWalidator::KSeF::UPO::SetSystems(
            {TWalidator::KSeF::UPO::DefaultSystem(),
             {4, QStringLiteral("Usługa UPO"), Service.BaseUrl().toString() + QStringLiteral("/upo/{ref}"), true}});
        m_previous = InstallUrlOpener([this](const QUrl& url) {
            Opened.append(url.toString());
            return true;
        });
        Frame.Init();
        m_logged = THandleException::ReadEventLog().size();
    }
    void TearDown() override
    {
        InstallUrlOpener(m_previous);
        TWalidator::KSeF::UPO::SetSystems({TWalidator::KSeF::UPO::DefaultSystem()});
    }
    QString ServiceUrl() const { return Service.BaseUrl().toString() + QStringLiteral("/upo/") + kRef; }
    // The event log's lines written since the test began.
    QStringList Logged() const
    {
        QStringList lines;
        const QList<TEventLogEntry> log = THandleException::ReadEventLog();
        for (qsizetype i = m_logged; i < log.size(); ++i)
            lines << log.at(i).text;
        return lines;
    }
    bool LoggedLine(const QString& part) const
    {
        for (const QString& line : Logged())
            if (line.contains(part))
                return true;
        return false;
    }
    void Press(const QString& url)
    {
        Frame.UPOURLEdit->setText(url);
        Q_EMIT Frame.UPOURLEdit->editingFinished();
        ASSERT_TRUE(Frame.UPOURLButton->isEnabled());
        Frame.UPOURLButton->click();
    }

    TLocalHttpServer Service;
    ScriptedUi Ui;
    TKSeFEdycja Frame;
    QStringList Opened;

private:
    UrlOpener m_previous;
    qsizetype m_logged = 0;
};

TEST_F(KSeFReceiptTest, AReceiptOfTheServiceIsShownInTheViewerAndTheAddressIsNotOpened)
{
    Service.AnswerJson("GET", "/upo/" + kRef.toLatin1(), 200, "{\"upo\": \"" + kReceipt.toBase64() + "\"}");
    QString shown;
    Ui.QueueForm<TFXMLViewer>([&](TFXMLViewer& viewer) {
        shown = viewer.CppWebBrowser1->toPlainText();
        viewer.reject();
    });
    Press(ServiceUrl());
    EXPECT_TRUE(shown.contains(QStringLiteral("<NumerReferencyjny>") + kRef)) << shown.toStdString();
    EXPECT_TRUE(Opened.isEmpty());
    ASSERT_EQ(Service.Requests().size(), 1);
    EXPECT_EQ(Service.Requests().at(0).Method, QByteArray("GET"));
    // The reference came from the address: the opening line names it.
    EXPECT_EQ(Frame.GetUPOReference(), kRef);
    EXPECT_TRUE(LoggedLine(QStringLiteral("Otwieranie UPO o numerze referencyjnym ") + kRef + QStringLiteral("...")));
    EXPECT_TRUE(LoggedLine(QStringLiteral("UPO pokazane w oknie dokumentu.")));
}

// What the service answers instead of a receipt, what the user reads, and whether the address then
// opens in the browser.
TEST_F(KSeFReceiptTest, AnAnswerWithoutAReceiptIsExplainedAndOnlyAFailedOneOpensTheAddress)
{
    const QString failed = QStringLiteral("Nie udało się pobrać UPO spod wskazanego adresu.");
    const QString browserNote = QStringLiteral("\nAdres zostanie otwarty w przeglądarce.");
    QString longDescription;
    for (int i = 0; i < 60; ++i)
        longDescription += QStringLiteral("Wiersz %1\r\n").arg(i % 10);
    ASSERT_EQ(longDescription.size(), 600);
    QString normalised = longDescription;
    normalised.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    normalised = normalised.trimmed().left(500) + QStringLiteral("...");
    struct Case
    {
        const char* what;
        int status;
        QByteArray body;
        QByteArray contentType;
        QString message;
        bool opened;
    };
    const Case cases[] = {
        {"a refusal with a title and details", 200,
         R"({"upo": "to nie jest base64!", "title": "Brak UPO", "details": "Faktura w przetwarzaniu"})", "application/json",
         failed + QStringLiteral("\nBrak UPO Faktura w przetwarzaniu"), false},
        {"a long processing description", 400,
         QJsonDocument(QJsonObject{{QStringLiteral("processingDescription"), longDescription}}).toJson(),
         "application/json",
         failed + u'\n' + normalised, false},
        {"a page of HTML", 404, "<html><body>Nie ma</body></html>", "text/html",
         failed + QStringLiteral("\nUsługa zwróciła status HTTP 404.") + browserNote, true},
        {"a member of another kind", 200, R"({"upo": 12})", "application/json",
         failed + QStringLiteral("\nUsługa zwróciła status HTTP 200.") + browserNote, true},
        {"nothing said", 200, "{}", "application/json",
         failed + QStringLiteral("\nUsługa zwróciła status HTTP 200.") + browserNote, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Service.Clear();
        Service.ClearRequests();
        Opened.clear();
        Service.Answer("GET", "/upo/" + kRef.toLatin1(),
                       {c.status, {{"Content-Type", c.contentType}}, c.body, TLocalHttpServer::THold::No, {}});
        Ui.QueueAnswer(QStringLiteral("Nie udało się pobrać UPO"), IDOK);
        Press(ServiceUrl());
        ASSERT_FALSE(Ui.Messages().isEmpty());
        EXPECT_EQ(Ui.Messages().last(), c.message);
        EXPECT_EQ(Service.Requests().size(), 1);
        EXPECT_EQ(Opened, c.opened ? QStringList{ServiceUrl()} : QStringList{});
    }
    EXPECT_TRUE(LoggedLine(QStringLiteral("Usługa nie wydała UPO: Brak UPO Faktura w przetwarzaniu Adres nie był "
                                          "otwierany w przeglądarce.")));
    EXPECT_TRUE(LoggedLine(QStringLiteral("Pobieranie UPO z PonTivo: odpowiedź nie jest poprawnym dokumentem JSON. "
                                          "Numer referencyjny: ") +
                           kRef + QStringLiteral(". Status HTTP: 404.")));
    EXPECT_TRUE(LoggedLine(QStringLiteral("Pobieranie UPO z PonTivo: pole odpowiedzi ma nieoczekiwany rodzaj.")));
    EXPECT_TRUE(LoggedLine(QStringLiteral("Adres UPO otwarty w przeglądarce.")));
}

TEST_F(KSeFReceiptTest, AnAddressOfAnotherSystemOpensInTheBrowserWithoutARequest)
{
    const QString publicUrl = QStringLiteral("https://ksef.mf.gov.pl/upo/") + kRef;
    Press(publicUrl);
    EXPECT_EQ(Opened, QStringList{publicUrl});
    EXPECT_TRUE(Service.Requests().isEmpty());
    EXPECT_TRUE(Ui.Messages().isEmpty());
    EXPECT_TRUE(LoggedLine(QStringLiteral("Adres UPO otwarty w przeglądarce.")));
}

TEST(KSeFCodeSetsTest, TextsPicturesAndChoiceLists)
{
    struct StatusCase
    {
        int status, key;
        const char* text;
        int picture;
    };
    for (const StatusCase& c : {StatusCase{0, 2, "Nieznany/Nie dotyczy", 12},
                                StatusCase{1, 0, "Niepotwierdzony (nieznany/nie dotyczy)", 8},
                                StatusCase{1, 2, "Niepotwierdzony (klucz niezgodny)", 15},
                                StatusCase{1, 9, "Niepotwierdzony ()", 8}, StatusCase{2, 0, "Potwierdzony", 13},
                                StatusCase{3, 1, "Zweryfikowany", 11}, StatusCase{7, 0, "", 8},
                                StatusCase{-1, 0, "", 8}}) {
        SCOPED_TRACE(testing::Message() << c.status << "/" << c.key);
        EXPECT_EQ(KSeFStatusTekst(c.status, c.key), QString::fromUtf8(c.text));
        EXPECT_EQ(KSeFStatusIkona(c.status, c.key), c.picture);
    }
    struct ModeCase
    {
        const char* stored;
        int mode;
        const char* name;
        int picture;
    };
    for (const ModeCase& c : {ModeCase{"", 0, "<Brak>", 12}, ModeCase{" online ", 1, "KSeF Online", 2},
                              ModeCase{"\tOffline24\n", 2, "KSeF Offline24", 1},
                              ModeCase{"critical failure", 6, "KSeF Awaria całkowita", 3},
                              ModeCase{"Offline 24", -1, "", 12}}) {
        SCOPED_TRACE(c.stored);
        const int mode = KSeFTrybZKodu(QString::fromUtf8(c.stored));
        EXPECT_EQ(mode, c.mode);
        EXPECT_EQ(KSeFTrybNazwa(mode), QString::fromUtf8(c.name));
        EXPECT_EQ(KSeFTrybIkona(mode), c.picture);
    }
    EXPECT_EQ(KSeFTrybKod(6), QStringLiteral("CRITICAL FAILURE"));
    EXPECT_EQ(KSeFTrybKod(7), QString());
    EXPECT_EQ(KSeFZrodloDanychNazwa(4), QStringLiteral("OCR"));
    EXPECT_EQ(KSeFZrodloDanychNazwa(5), QString());

    TKSeFLista statuses;
    KSeFStatusyLista(statuses);
    const TKSeFLista expectedStatuses{{QStringLiteral("Nieznany/Nie dotyczy"), 0},
                                      {QStringLiteral("Niepotwierdzony (nieznany/nie dotyczy)"), 65536},
                                      {QStringLiteral("Niepotwierdzony (brak klucza)"), 65537},
                                      {QStringLiteral("Niepotwierdzony (klucz niezgodny)"), 65538},
                                      {QStringLiteral("Niepotwierdzony (klucz nieodkodowalny)"), 65539},
                                      {QStringLiteral("Potwierdzony"), 131072},
                                      {QStringLiteral("Zweryfikowany"), 196608}};
    EXPECT_EQ(statuses, expectedStatuses);
    TKSeFLista modes;
    KSeFTrybyLista(modes);
    ASSERT_EQ(modes.size(), 6u);
    EXPECT_EQ(modes.front(), std::make_pair(QStringLiteral("KSeF Online"), 1));
    EXPECT_EQ(modes.back(), std::make_pair(QStringLiteral("KSeF Awaria całkowita"), 6));
    TKSeFLista sources;
    KSeFZrodlaDanychLista(sources);
    ASSERT_EQ(sources.size(), 5u);
    EXPECT_EQ(sources.at(2), std::make_pair(QStringLiteral("Pontivo"), 2));
}

} // namespace ksef_receipt_test

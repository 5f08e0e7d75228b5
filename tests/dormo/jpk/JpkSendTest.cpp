// "Wyślij plik JPK" with no other JPK program named: March's checked file signed by the user's
// certificate, sent to a gateway on 127.0.0.1 that decrypts it with its own key, unzips it and
// checks both hashes and the signature before it takes it; the receipt stored and linked; the
// gateway's refusals, a time-out and a cancelled certificate dialog answered as the program's
// result codes with nothing marked sent.
#include <algorithm>
#include <functional>

#include <QCryptographicHash>
#include <QFile>
#include <QJsonArray>
#include <QLabel>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <openssl/evp.h>
#include <openssl/rsa.h>
#include <openssl/x509v3.h>
#include <zip.h>

#include "dormo/core/Configuration.h"
#include "dormo/core/DatabaseSetup.h"
#include "dormo/declarations/Declarations.h"
#include "dormo/declarations/DeklaracjaB.h"
#include "dormo/declarations/EDeklaracjaB.h"
#include "dormo/declarations/EDeklaracje.h"
#include "dormo/declarations/FormularzDeklaracji.h"
#include "dormo/edocuments/EDokumentyStore.h"
#include "dormo/edocuments/EDokumentyTools.h"
#include "dormo/efiling/TestPki.h"
#include "dormo/efiling/WyborCertyfikatu.h"
#include "dormo/efiling/XadesSigner.h"
#include "dormo/jpk/JPK.h"
#include "dormo/mainwindow/Main.h"
#include "dormo/jpk/VelmoJPK.h"
#include "dormo/vatverification/WeryfikacjaStatusowVAT.h"
#include "platform/grid/WFDBGrid.h"
#include "platform/tools/OpcjeSystemowe.h"
#include "platform/vcl/IniFile.h"
#include "support/AutoFilter.h"
#include "support/LocalHttpServer.h"
#include "JpkFixture.h"

namespace {

const char* const kHaslo = "tajne-haslo";
const char* const kSendStartNow = "Czy chcesz teraz uruchomić Velmo JPK?";
const char* const kUpo = "<Potwierdzenie><NumerReferencyjny>ref-42</NumerReferencyjny></Potwierdzenie>";

// The gateway of the tests: takes an upload only when its signature verifies through the tests'
// authority, the key decrypts with its own private key, the part's MD5 and the file's SHA-256
// agree with the signed document.
class FakeGateway
{
public:
    FakeGateway(TLocalHttpServer& server, const TestPki& gateway, const TestPki& signer)
        : m_server(server), m_gateway(gateway), m_signer(signer)
    {
    }

    // What the gateway found wrong, empty when all agreed.
    QString Problem;
    // The file as the gateway unpacked it.
    QByteArray Xml;
    // Status codes the status asks get, in order (the last repeats).
    QList<int> Statuses{120, 200};
    // Whether the status answers carry a description; without one the lists show the code's label.
    bool Descriptions = true;
    int Asks = 0;
    int Uploads = 0;

    void Install()
    {
        m_server.Handle("POST", "/api/Storage/InitUploadSigned", [this](const TLocalHttpServer::TRequest& r) {
            return init(r);
        });
        m_server.Handle("PUT", "/blob/1", [this](const TLocalHttpServer::TRequest& r) {
            m_part = r.Body;
            if (r.Header("x-ms-blob-type") != "BlockBlob")
                Problem += QStringLiteral("brak nagłówka części; ");
            return TLocalHttpServer::TAnswer{201, {}, {}};
        });
        m_server.Handle("POST", "/api/Storage/FinishUpload", [this](const TLocalHttpServer::TRequest& r) {
            return finish(r);
        });
        m_server.Handle("GET", "/api/Storage/Status/ref-42", [this](const TLocalHttpServer::TRequest&) {
            const int code = Statuses.at(qMin(Asks++, int(Statuses.size()) - 1));
            QJsonObject o{{QStringLiteral("Code"), code}};
            if (Descriptions)
                o.insert(QStringLiteral("Description"), QStringLiteral("Opis %1").arg(code));
            if (code == 200)
                o.insert(QStringLiteral("Upo"), QString::fromLatin1(kUpo));
            return json(200, o);
        });
    }

private:
    static TLocalHttpServer::TAnswer json(int status, const QJsonObject& o)
    {
        return {status, {{"Content-Type", "application/json"}}, QJsonDocument(o).toJson(QJsonDocument::Compact)};
    }

    TLocalHttpServer::TAnswer init(const TLocalHttpServer::TRequest& r)
    {
        ++Uploads;
        QString reason;
        if (!dormo::efiling::VerifyXades(r.Body, m_signer.CaPem(), &reason))
            Problem += QStringLiteral("podpis: ") + reason + QStringLiteral("; ");
        QXmlStreamReader x(r.Body);
        QStringList hashes;
        while (!x.atEnd()) {
            if (x.readNext() != QXmlStreamReader::StartElement)
                continue;
            if (x.name() == u"EncryptionKey")
                m_key = rsaDecrypt(QByteArray::fromBase64(x.readElementText().toLatin1()));
            else if (x.name() == u"IV")
                m_iv = QByteArray::fromBase64(x.readElementText().toLatin1());
            else if (x.name() == u"HashValue")
                hashes << x.readElementText();
            else if (x.name() == u"FileName")
                m_partName = x.readElementText();
        }
        if (hashes.size() != 2)
            Problem += QStringLiteral("skróty: %1; ").arg(hashes.size());
        else {
            m_sha256 = QByteArray::fromBase64(hashes[0].toLatin1());
            m_md5 = QByteArray::fromBase64(hashes[1].toLatin1());
        }
        const QByteArray base = m_server.BaseUrl().toString().toLatin1();
        return json(200, QJsonObject{
                             {QStringLiteral("ReferenceNumber"), QStringLiteral("ref-42")},
                             {QStringLiteral("TimeoutInSec"), 900},
                             {QStringLiteral("RequestToUploadFileList"),
                              QJsonArray{QJsonObject{
                                  {QStringLiteral("BlobName"), QStringLiteral("blob-1")},
                                  {QStringLiteral("FileName"), m_partName},
                                  {QStringLiteral("Url"), QString::fromLatin1(base + "/blob/1")},
                                  {QStringLiteral("Method"), QStringLiteral("PUT")},
                                  {QStringLiteral("HeaderList"),
                                   QJsonArray{QJsonObject{{QStringLiteral("Key"), QStringLiteral("x-ms-blob-type")},
                                                          {QStringLiteral("Value"), QStringLiteral("BlockBlob")}}}}}}}});
    }

    TLocalHttpServer::TAnswer finish(const TLocalHttpServer::TRequest& r)
    {
        const QJsonObject o = QJsonDocument::fromJson(r.Body).object();
        if (o.value(QStringLiteral("ReferenceNumber")).toString() != u"ref-42" ||
            o.value(QStringLiteral("AzureBlobNameList")).toArray() != QJsonArray{QStringLiteral("blob-1")})
            Problem += QStringLiteral("zakończenie: ") + QString::fromUtf8(r.Body) + QStringLiteral("; ");
        if (QCryptographicHash::hash(m_part, QCryptographicHash::Md5) != m_md5)
            Problem += QStringLiteral("MD5 części; ");
        const QByteArray zip = aesDecrypt(m_part);
        Xml = unzip(zip);
        if (QCryptographicHash::hash(Xml, QCryptographicHash::Sha256) != m_sha256)
            Problem += QStringLiteral("SHA-256 pliku; ");
        return json(Problem.isEmpty() ? 200 : 400, QJsonObject{{QStringLiteral("Message"), Problem}});
    }

    QByteArray rsaDecrypt(const QByteArray& in)
    {
        EVP_PKEY_CTX* ctx = EVP_PKEY_CTX_new(m_gateway.Key, nullptr);
        size_t n = 0;
        QByteArray out;
        if (ctx && EVP_PKEY_decrypt_init(ctx) == 1 && EVP_PKEY_CTX_set_rsa_padding(ctx, RSA_PKCS1_PADDING) == 1 &&
            EVP_PKEY_decrypt(ctx, nullptr, &n, reinterpret_cast<const unsigned char*>(in.constData()), in.size()) == 1) {
            out.resize(qsizetype(n));
            if (EVP_PKEY_decrypt(ctx, reinterpret_cast<unsigned char*>(out.data()), &n,
                                 reinterpret_cast<const unsigned char*>(in.constData()), in.size()) == 1)
                out.resize(qsizetype(n));
            else
                out.clear();
        }
        EVP_PKEY_CTX_free(ctx);
        if (out.size() != 32)
            Problem += QStringLiteral("klucz; ");
        return out;
    }

    QByteArray aesDecrypt(const QByteArray& in)
    {
        if (m_key.size() != 32 || m_iv.size() != 16)
            return {};
        EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
        QByteArray out(in.size() + 16, Qt::Uninitialized);
        int n = 0;
        int end = 0;
        const bool ok =
            EVP_DecryptInit_ex(ctx, EVP_aes_256_cbc(), nullptr, reinterpret_cast<const unsigned char*>(m_key.constData()),
                               reinterpret_cast<const unsigned char*>(m_iv.constData())) == 1 &&
            EVP_DecryptUpdate(ctx, reinterpret_cast<unsigned char*>(out.data()), &n,
                              reinterpret_cast<const unsigned char*>(in.constData()), int(in.size())) == 1 &&
            EVP_DecryptFinal_ex(ctx, reinterpret_cast<unsigned char*>(out.data()) + n, &end) == 1;
        EVP_CIPHER_CTX_free(ctx);
        if (!ok)
            Problem += QStringLiteral("AES; ");
        out.resize(ok ? n + end : 0);
        return out;
    }

    QByteArray unzip(const QByteArray& zip)
    {
        zip_error_t error;
        zip_error_init(&error);
        zip_source_t* source = zip_source_buffer_create(zip.constData(), zip_uint64_t(zip.size()), 0, &error);
        zip_t* archive = source ? zip_open_from_source(source, ZIP_RDONLY, &error) : nullptr;
        QByteArray out;
        zip_stat_t st;
        if (archive && zip_get_num_entries(archive, 0) == 1 && zip_stat_index(archive, 0, 0, &st) == 0 &&
            st.comp_method == ZIP_CM_DEFLATE) {
            zip_file_t* f = zip_fopen_index(archive, 0, 0);
            out.resize(qsizetype(st.size));
            if (!f || zip_fread(f, out.data(), st.size) != zip_int64_t(st.size))
                out.clear();
            if (f)
                zip_fclose(f);
        } else {
            Problem += QStringLiteral("ZIP; ");
        }
        if (archive)
            zip_discard(archive);
        else if (source)
            zip_source_free(source);
        zip_error_fini(&error);
        return out;
    }

    TLocalHttpServer& m_server;
    const TestPki& m_gateway;
    const TestPki& m_signer;
    QByteArray m_key;
    QByteArray m_iv;
    QByteArray m_sha256;
    QByteArray m_md5;
    QString m_partName;
    QByteArray m_part;
};

class JpkSendTest : public JpkFixture
{
protected:
    void SetUp() override
    {
        JpkFixture::SetUp();
        RegisterJpkProgram();
        JpkTaxpayer();

        // The company sends to the test environment: the local gateway, its certificate.
        ASSERT_TRUE(m_dir.isValid());
        ASSERT_TRUE(m_server.Start());
        TOpcjeSystemowe::ZapiszOpcje(QStringLiteral("DokadEDeklaracje"), QStringLiteral("0"), TOpcjeSystemowe::KindNumber,
                                     TOpcjeSystemowe::ScopeCompany, Current.Company, 0);
        const QString cert = m_dir.filePath(QStringLiteral("bramka.pem"));
        {
            QFile f(cert);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            BIO* bio = BIO_new(BIO_s_mem());
            PEM_write_bio_X509(bio, m_gatewayPki.Certificate);
            char* data = nullptr;
            const long size = BIO_get_mem_data(bio, &data);
            f.write(data, size);
            BIO_free(bio);
        }
        m_signature = m_dir.filePath(QStringLiteral("podpis.p12"));
        {
            QFile f(m_signature);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(m_signerPki.Pkcs12(kHaslo));
        }
        Setting(QStringLiteral("BramkaTestowa"), m_server.BaseUrl().toString());
        Setting(QStringLiteral("CertyfikatBramkiTestowej"), cert);
        Setting(QStringLiteral("LiczbaZapytanOStatus"), QStringLiteral("3"));
        Setting(QStringLiteral("OdstepZapytanOStatus"), QStringLiteral("0"));
        m_gateway.Install();

        // March's book and its proper VAT-7.
        Month(2026, 3);
        const int rejestr = Db().Scalar(QStringLiteral("select min(ID) from KP_REJESTR_VAT where ID_FIRMY = :f"),
                                        {{QStringLiteral("f"), Current.Company}})
                                .toInt();
        Db().Exec(QStringLiteral("update KP_REJESTR_VAT set WARIANT_VAT7 = 1 where ID = :r"), {{QStringLiteral("r"), rejestr}});
        EntryBuilder::Main(101, Current.Company, QDate(2026, 3, 10))
            .InRegister(rejestr, 1, QDate(2026, 3, 10))
            .Set(QStringLiteral("typ_vat"), 1)
            .Set(QStringLiteral("KONTRAHENT_NAZWA"), QStringLiteral("Odbiorca"))
            .Set(QStringLiteral("KONTRAHENT_NIP"), QStringLiteral("7680002466"))
            .Set(QStringLiteral("N23"), 1000.0)
            .Set(QStringLiteral("V23"), 230.0)
            .Write(Db());
        Ui->QueueAnswer(QStringLiteral("Czy przeprowadzić weryfikację statusu VAT kontrahentów przed "
                                       "utworzeniem/otwarciem deklaracji?"),
                        IDNO);
        Ui->QueueForm<TFFormularzDeklaracji>([](TFFormularzDeklaracji& f) { f.BOK->click(); });
        RunCommand(QStringLiteral("mVAT7"));
        m_vat7 = Db().Scalar(QStringLiteral("select max(ID) from KP_DEKLARACJA")).toInt();
        Db().Exec(QStringLiteral("update KP_DEKLARACJA set WLASCIWA = 1 where ID = :id"), {{QStringLiteral("id"), m_vat7}});
        SetUpDone();
    }
    void TearDown() override
    {
        QFile::remove(dormo::LoginIniPath());
        JpkFixture::TearDown();
    }

    void Setting(const QString& key, const QString& value)
    {
        TIniFile(dormo::LoginIniPath()).WriteString(QStringLiteral("Velmo JPK"), key, value);
    }

    // The certificate dialog answered with the signer's file.
    void Certyfikat()
    {
        Ui->QueueForm<TFWyborCertyfikatu>([this](TFWyborCertyfikatu& form) {
            form.rbPlik->setChecked(true);
            form.ePlik->setText(m_signature);
            form.eHaslo->setText(QString::fromLatin1(kHaslo));
            form.BOK->click();
        });
    }

    QString Stan()
    {
        return Db()
            .Scalar(QStringLiteral("select STAN_JPK from INFORMACJE_SCHEMAT_JPK where ID_FIRMY = :f and KOD_SCHEMATU = 8 "
                                   "and DATA_OD = '2026-03-01'"),
                    {{QStringLiteral("f"), Current.Company}})
            .toString();
    }
    QString Deklaracja()
    {
        return Db()
            .Scalar(QStringLiteral("select coalesce(UID, '') || '|' || Status_KOD || '|' || coalesce(UPO, '') from "
                                   "KP_DEKLARACJA where ID = :id"),
                    {{QStringLiteral("id"), m_vat7}})
            .toString();
    }

    QTemporaryDir m_dir;
    TLocalHttpServer m_server;
    TLocalHttpServer m_obcy;
    TestPki m_signerPki;
    TestPki m_gatewayPki{TestPki::Algorithm::Rsa, QStringLiteral("Bramka testowa")};
    FakeGateway m_gateway{m_server, m_gatewayPki, m_signerPki};
    QString m_signature;
    int m_vat7 = 0;
};

TEST_F(JpkSendTest, TheGatewayTakesTheSignedEncryptedFileAndItsReceiptIsStoredAndLinked)
{
    Certyfikat();
    Ui->QueueAnswer(QString::fromUtf8(kSendStartNow), IDNO);
    RunCommand(QStringLiteral("mWyslijCyklicznyJPK_VAT"));
    EXPECT_EQ(m_gateway.Problem, QString());
    EXPECT_TRUE(m_gateway.Xml.contains("kodSystemowy=\"JPK_V7M (3)\"")) << m_gateway.Xml.toStdString();
    EXPECT_EQ(m_gateway.Asks, 2);
    EXPECT_EQ(Stan(), QStringLiteral("11"));
    EXPECT_EQ(Deklaracja(), QStringLiteral("ref-42|200|") + QString::fromLatin1(kUpo));
    EXPECT_EQ(Db().Scalar(QStringLiteral("select REFERENCJA || '|' || KOD || '|' || UPO || '|' || SERWER from KP_JPK_WYSYLKA"))
                  .toString(),
              QStringLiteral("ref-42|200|") + QString::fromLatin1(kUpo) + QStringLiteral("|T"));
    // The window of the month shows the receipt.
    QString upo;
    Ui->QueueForm<TFJPK>([&upo](TFJPK& okno) {
        upo = okno.reUPO->toPlainText();
        okno.BAnuluj->click();
    });
    RunCommand(QStringLiteral("mVelmoJPK"));
    EXPECT_EQ(upo, QString::fromLatin1(kUpo));
}

TEST_F(JpkSendTest, AFileStillProcessedIsSentAndAskingAgainPollsWithoutResending)
{
    m_gateway.Statuses = {120};
    Certyfikat();
    Ui->QueueAnswer(QString::fromUtf8(kSendStartNow), IDNO);
    RunCommand(QStringLiteral("mWyslijCyklicznyJPK_VAT"));
    EXPECT_EQ(m_gateway.Asks, 3);
    EXPECT_EQ(Stan(), QStringLiteral("10"));
    EXPECT_EQ(Deklaracja(), QStringLiteral("ref-42|120|"));

    m_gateway.Statuses = {200};
    m_gateway.Asks = 0;
    Ui->QueueForm<TFJPK>([](TFJPK& okno) {
        okno.btStatus->click();
        EXPECT_EQ(okno.reUPO->toPlainText(), QString::fromLatin1(kUpo));
        okno.BAnuluj->click();
    });
    RunCommand(QStringLiteral("mVelmoJPK"));
    EXPECT_EQ(m_gateway.Uploads, 1);
    EXPECT_EQ(Stan(), QStringLiteral("11"));
}

TEST_F(JpkSendTest, TheVat7SentThroughTheJpkGatewayShowsThatGatewaysLabelAndGroupBesideAnEDeclarationOfTheSameCode)
{
    RegisterEDeclarationList();
    struct Przywroc
    {
        int uzywaj = ProgramOptions::UzywajEDeklaracji;
        ~Przywroc() { ProgramOptions::UzywajEDeklaracji = uzywaj; }
    } przywroc;
    ProgramOptions::UzywajEDeklaracji = 1;
    Window->UpdateMenusForContext();
    m_gateway.Descriptions = false;
    struct Przypadek
    {
        int kod;
        QStringList komunikaty; // besides the question about starting the program
        const char* etykietaJpk;
        const char* grupaJpk;
        const char* etykietaED; // an e-declaration with the same code and no text of its own
        const char* grupaED;
    };
    const Przypadek przypadki[] = {
        {120,
         {},
         "Sesja została poprawnie zakończona. Dane zostały poprawnie zapisane. Trwa weryfikacja dokumentu.",
         "W trakcie przetwarzania",
         "",
         "Błędy serwera"},
        {301,
         {},
         "Dokument w trakcie przetwarzania, sprawdź wynik następnej weryfikacji dokumentu.",
         "W trakcie przetwarzania",
         "Przetwarzane",
         "W trakcie przetwarzania"},
        {300,
         {QStringLiteral("Bramka JPK odrzuciła plik (300): "), QStringLiteral("Aplikacja Velmo JPK zwróciła błąd (300)!")},
         "Nieprawidłowy numer referencyjny.",
         "Błędy serwera",
         "Brak dokumentu",
         "W trakcie przetwarzania"},
    };
    for (const Przypadek& p : przypadki) {
        SCOPED_TRACE(p.kod);
        Db().Exec(QStringLiteral("delete from KP_JPK_WYSYLKA"));
        Db().Exec(QStringLiteral("delete from KP_DEKLARACJA where ID <> :id"), {{QStringLiteral("id"), m_vat7}});
        Db().Exec(QStringLiteral("update KP_DEKLARACJA set UID = null, Status_KOD = 901, Status = '', UPO = null, "
                                 "BRAMKA = null"));
        m_gateway.Statuses = {p.kod};
        m_gateway.Asks = 0;
        Certyfikat();
        if (p.komunikaty.isEmpty())
            Ui->QueueAnswer(QString::fromUtf8(kSendStartNow), IDNO);
        for (const QString& k : p.komunikaty)
            Ui->ExpectMessage(k);
        RunCommand(QStringLiteral("mWyslijCyklicznyJPK_VAT"));
        EXPECT_EQ(Deklaracja(), QStringLiteral("ref-42|%1|").arg(p.kod));
        EXPECT_EQ(Db().Scalar(QStringLiteral("select BRAMKA from KP_DEKLARACJA where ID = :id"),
                              {{QStringLiteral("id"), m_vat7}})
                      .toString(),
                  QStringLiteral("JPK"));
        // An e-declaration of the same company and code, sent to the e-declaration gateway.
        const int ed = m_vat7 + 1000;
        Db().Exec(QStringLiteral("insert into KP_DEKLARACJA (ID, ID_WZORCA, ID_UDZIALOWCA, UdzialowiecFirma, "
                                 "MIESIAC_ROK, Data_Do, Data, Wzorzec, Nazwa, Podatnik, WLASCIWA, Status_KOD, Status, UID) select "
                                 ":ed, ID_WZORCA, ID_UDZIALOWCA, UdzialowiecFirma, MIESIAC_ROK, Data_Do, Data, Wzorzec, "
                                 "'E-deklaracja', Podatnik, 0, :kod, '', 'ref-ed' from KP_DEKLARACJA where ID = :id"),
                  {{QStringLiteral("ed"), ed}, {QStringLiteral("kod"), p.kod}, {QStringLiteral("id"), m_vat7}});

        RunCommand(QStringLiteral("mEdeklaracje"));
        auto* lista = OpenedList<TFEDeklaracjaB>(TFEDeklaracjaB::Kind);
        ASSERT_NE(lista, nullptr);
        if (!lista->BRokFiltruj->isHidden() && lista->BRokFiltruj->isChecked())
            lista->BRokFiltruj->click();
        QList<int> wszystkie = ListedKeys(*lista);
        std::sort(wszystkie.begin(), wszystkie.end());
        EXPECT_EQ(wszystkie, (QList<int>{m_vat7, ed}));
        TWFGridModel* model = lista->DBGrid->Model();
        QHash<int, QString> etykiety;
        for (int r = 0; r < model->rowCount(); ++r)
            etykiety.insert(model->Key(r).toInt(), model->Value(r, QStringLiteral("StatusEDeklaracji")).toString());
        EXPECT_EQ(etykiety.value(m_vat7), QString::fromUtf8(p.etykietaJpk));
        EXPECT_EQ(etykiety.value(ed), QString::fromUtf8(p.etykietaED));
        // Each falls into its own gateway's group of the status filter.
        const auto grupa = [&](const char* nazwa) {
            ChooseAutoFilterValue(*lista, QStringLiteral("Status e-deklaracji"), QString::fromUtf8(nazwa));
            QList<int> keys = ListedKeys(*lista);
            std::sort(keys.begin(), keys.end());
            return keys;
        };
        for (const char* g : {"Błędy serwera", "W trakcie przetwarzania", "Poprawne i przyjęte", "Odrzucone"}) {
            SCOPED_TRACE(g);
            QList<int> oczekiwane;
            if (QString::fromUtf8(g) == QString::fromUtf8(p.grupaJpk))
                oczekiwane << m_vat7;
            if (QString::fromUtf8(g) == QString::fromUtf8(p.grupaED))
                oczekiwane << ed;
            EXPECT_EQ(grupa(g), oczekiwane);
        }
        delete lista;
        // Sent, for the questions before a sent declaration is changed, by its gateway's meaning.
        EXPECT_EQ(CzyDeklaracjaWyslana(m_vat7), p.kod != 300);
        EXPECT_EQ(CzyDeklaracjaWyslana(ed), p.kod != 120);
    }
}

TEST_F(JpkSendTest, RefusalsTimeOutsAndACancelledCertificateLeaveNothingMarkedSent)
{
    struct Przypadek
    {
        const char* nazwa;
        std::function<void()> przygotuj;
        QStringList komunikaty;
        const char* stan;
        // A part of the gateway's reply kept with the period's documents; empty: no reply kept.
        const char* odpowiedz = "";
    };
    const QList<Przypadek> przypadki{
        {"status 401",
         [this] {
             Certyfikat();
             m_gateway.Statuses = {401};
         },
         {QStringLiteral("Bramka JPK odrzuciła plik (401): Opis 401"),
          QStringLiteral("Aplikacja Velmo JPK zwróciła błąd (401)!")},
         "4",
         "\"Code\":401"},
        {"HTTP 400 przy otwarciu",
         [this] {
             Certyfikat();
             m_server.AnswerJson("POST", "/api/Storage/InitUploadSigned", 400,
                                 R"({"Message":"Nieprawidłowy podpis dokumentu","Code":120,"Errors":[]})");
         },
         {QStringLiteral("Nieprawidłowy podpis dokumentu"), QStringLiteral("Aplikacja Velmo JPK zwróciła błąd (120)!")},
         "4",
         "Nieprawidłowy podpis dokumentu"},
        {"brak odpowiedzi",
         [this] {
             Certyfikat();
             m_server.Answer("POST", "/api/Storage/InitUploadSigned",
                             {200, {}, {}, TLocalHttpServer::THold::PastTimeLimit});
         },
         {QStringLiteral("Nie udało się połączyć z bramką JPK"), QStringLiteral("Aplikacja Velmo JPK zwróciła błąd (3)!")},
         "4"},
        {"certyfikat bramki, któremu program nie ufa",
         [this] {
             Certyfikat();
             ASSERT_TRUE(m_obcy.StartTls(TLocalHttpServer::TCertificate::Stranger));
             Setting(QStringLiteral("BramkaTestowa"), m_obcy.BaseUrl().toString());
         },
         {QStringLiteral("Nie udało się połączyć z bramką JPK"), QStringLiteral("Aplikacja Velmo JPK zwróciła błąd (3)!")},
         "4"},
        {"Anuluj w oknie postępu",
         [this] {
             Setting(QStringLiteral("BramkaTestowa"), m_server.BaseUrl().toString());
             Certyfikat();
             Ui->QueueCancel();
             m_server.Answer("POST", "/api/Storage/InitUploadSigned",
                             {200, {}, {}, TLocalHttpServer::THold::AfterProgressDelay});
         },
         {QStringLiteral("Przerwano pracę kreatora!")},
         "4"},
        {"anulowany certyfikat",
         [this] { Ui->QueueForm<TFWyborCertyfikatu>([](TFWyborCertyfikatu& form) { form.BAnuluj->click(); }); },
         {QStringLiteral("Przerwano pracę kreatora!")},
         "4"},
    };
    for (const Przypadek& p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        m_server.Clear();
        m_gateway.Install();
        m_gateway.Asks = 0;
        Db().Exec(QStringLiteral("delete from KP_JPK_WYSYLKA"));
        Db().Exec(QStringLiteral("update KP_DEKLARACJA set UID = null, Status_KOD = 0, UPO = null"));
        const int dotad = Db().Scalar(QStringLiteral("select coalesce(max(ID), 0) from KP_EDOKUMENT")).toInt();
        p.przygotuj();
        for (const QString& k : p.komunikaty)
            Ui->ExpectMessage(k);
        RunCommand(QStringLiteral("mWyslijCyklicznyJPK_VAT"));
        EXPECT_EQ(Stan(), QString::fromLatin1(p.stan));
        EXPECT_EQ(Db().Scalar(QStringLiteral("select count(*) from KP_JPK_WYSYLKA where UPO is not null")).toInt(), 0);
        QStringList odpowiedzi;
        for (const TEDokumentWiersz& d : TEDokumentyStore::OfCompany(Current.Company))
            if (d.Id > dotad && d.Nazwa.endsWith(QStringLiteral(".json")))
                odpowiedzi << QString::fromUtf8(TEDokumentyStore::Bytes(d.Id));
        if (*p.odpowiedz)
            EXPECT_TRUE(odpowiedzi.filter(QString::fromUtf8(p.odpowiedz)).size() == 1) << odpowiedzi.join(u'\n').toStdString();
        else
            EXPECT_EQ(odpowiedzi, QStringList());
    }
}

TEST_F(JpkSendTest, TheRegistersCyclicFileSendsTheDeclarationsMonthAndACorrectionOfTheRecordsAlone)
{
    // April is current; the register's command sends the month of the chosen March VAT-7, a
    // correction of the records only: purpose 2, no declaration part.
    Record(Current.Company, 8, QStringLiteral("2026-03-01"), QStringLiteral("2026-03-31"), 0, 3);
    Month(2026, 4);
    RunCommand(QStringLiteral("mDeklaracjaB2"));
    TFDeklaracjaB* list = OpenedList<TFDeklaracjaB>(DeclarationKinds::Deklaracja);
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(list->DBGrid->LocateKey(m_vat7));
    const QString przed = Deklaracja();
    Certyfikat();
    Ui->QueueAnswer(QString::fromUtf8(kSendStartNow), IDNO);
    list->WyslijCyklicznyJPK_VAT->trigger();
    EXPECT_EQ(m_gateway.Problem, QString());
    EXPECT_TRUE(m_gateway.Xml.contains("<Miesiac>3</Miesiac>")) << m_gateway.Xml.toStdString();
    EXPECT_TRUE(m_gateway.Xml.contains("<CelZlozenia poz=\"P_7\">2</CelZlozenia>"));
    EXPECT_FALSE(m_gateway.Xml.contains("Deklaracja"));
    EXPECT_TRUE(m_gateway.Xml.contains("<K_19>1000.00</K_19>"));
    // Records alone carry no declaration to link.
    EXPECT_EQ(Deklaracja(), przed);
    EXPECT_TRUE(przed.startsWith(u'|')) << przed.toStdString();
    EXPECT_EQ(Stan(), QStringLiteral("11"));
}

TEST_F(JpkSendTest, TheWindowsSendKeepsTheFileTheRepliesAndTheReceiptWithThePeriodsRecord)
{
    Ui->ExpectMessage(QStringLiteral("Plik został wysłany i przyjęty; UPO zostało zapisane."));
    QString upo;
    QString stan;
    Ui->QueueForm<TFJPK>([&](TFJPK& okno) {
        Certyfikat();
        okno.btUtworz->click();
        okno.btWyslij->click();
        upo = okno.reUPO->toPlainText();
        stan = okno.lbStan->text();
        okno.BAnuluj->click();
    });
    RunCommand(QStringLiteral("mVelmoJPK"));
    EXPECT_EQ(m_gateway.Problem, QString());
    EXPECT_EQ(upo, QString::fromLatin1(kUpo));
    EXPECT_EQ(stan, QStringLiteral("Stan: odebrane UPO"));
    EXPECT_EQ(Stan(), QStringLiteral("11"));
    EXPECT_EQ(Deklaracja(), QStringLiteral("ref-42|200|") + QString::fromLatin1(kUpo));

    // The file as the gateway unpacked it and the receipt are the send's documents, and with the
    // signed InitUpload and the gateway's settling replies they are the readiness record's.
    auto wysylka = Db().Query(QStringLiteral("select ID_INFORMACJE_SCHEMAT_JPK, ID_DOKUMENTU, ID_DOKUMENTU_UPO from "
                                             "KP_JPK_WYSYLKA"));
    ASSERT_TRUE(wysylka && !wysylka->AtEnd());
    const int informacja = wysylka->Value(0).toInt();
    EXPECT_EQ(TEDokumentyStore::Bytes(wysylka->Value(1).toInt()), m_gateway.Xml);
    EXPECT_EQ(TEDokumentyStore::Bytes(wysylka->Value(2).toInt()), QByteArray(kUpo));
    QString tabela;
    QString klucz;
    int rodzaj = -1;
    ASSERT_TRUE(EDokumentyObjectTable(146, tabela, klucz, rodzaj));
    QStringList nazwy;
    for (const TEDokumentWiersz& d : TEDokumentyStore::OfRecord(tabela, informacja))
        nazwy << d.Nazwa;
    EXPECT_EQ(nazwy, QStringList({QStringLiteral("JPK_V7M_3_2026-03.xml"), QStringLiteral("JPK_V7M_3_2026-03.xml.InitUpload.xml"),
                                  QStringLiteral("JPK_V7M_3_2026-03.xml.InitUploadSigned.json"),
                                  QStringLiteral("JPK_V7M_3_2026-03.xml.Status.json"), QStringLiteral("UPO_ref-42.xml")}));
}

TEST_F(JpkSendTest, TheSignersCertificateIsCheckedBeforeAnythingIsSent)
{
    struct Przypadek
    {
        const char* nazwa;
        std::function<void(X509*)> zmien;
        const char* komunikat;
    };
    const QList<Przypadek> przypadki{
        {"wygasły", [](X509* c) { X509_gmtime_adj(X509_getm_notAfter(c), -60); }, "wygasł"},
        {"jeszcze nieważny", [](X509* c) { X509_gmtime_adj(X509_getm_notBefore(c), 3600L * 24); }, "jest ważny dopiero od"},
        {"klucz do szyfrowania",
         [](X509* c) {
             X509_EXTENSION_free(X509_delete_ext(c, X509_get_ext_by_NID(c, NID_key_usage, -1)));
             X509_EXTENSION* uzycie = X509V3_EXT_conf_nid(nullptr, nullptr, NID_key_usage, "critical,keyEncipherment");
             X509_add_ext(c, uzycie, -1);
             X509_EXTENSION_free(uzycie);
         },
         "nie służy do składania podpisu"},
    };
    for (const Przypadek& p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        TestPki inny;
        p.zmien(inny.Certificate);
        X509_sign(inny.Certificate, inny.CaKey, EVP_sha256());
        const QString plik = m_dir.filePath(QStringLiteral("inny.p12"));
        {
            QFile f(plik);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(inny.Pkcs12(kHaslo));
        }
        Ui->QueueForm<TFWyborCertyfikatu>([&plik](TFWyborCertyfikatu& form) {
            form.rbPlik->setChecked(true);
            form.ePlik->setText(plik);
            form.eHaslo->setText(QString::fromLatin1(kHaslo));
            form.BOK->click();
        });
        Ui->ExpectMessage(QString::fromUtf8(p.komunikat));
        RunCommand(QStringLiteral("mWyslijCyklicznyJPK_VAT"));
        EXPECT_TRUE(Ui->Messages().last().contains(QStringLiteral("Plik nie został wysłany."))) << Ui->Messages().last().toStdString();
        EXPECT_EQ(m_gateway.Uploads, 0);
        EXPECT_EQ(Db().Scalar(QStringLiteral("select count(*) from KP_JPK_WYSYLKA")).toInt(), 0);
        EXPECT_EQ(TEDokumentyStore::OfCompany(Current.Company).size(), 0);
        EXPECT_EQ(Stan(), QStringLiteral("4"));
    }
}

} // namespace

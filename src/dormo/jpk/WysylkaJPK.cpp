#include "dormo/jpk/WysylkaJPK.h"

#include <ctime>
#include <memory>

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTimeZone>
#include <QTimer>
#include <QXmlStreamWriter>

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rand.h>
#include <openssl/rsa.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>
#include <zip.h>

#include "dormo/core/Data.h"
#include "dormo/core/Globals.h"
#include "dormo/efiling/WyborCertyfikatu.h"
#include "dormo/efiling/XadesSigner.h"
#include "dormo/edocuments/EDokumentyStore.h"
#include "dormo/edocuments/EDokumentyTools.h"
#include "dormo/jpk/PlikJPK.h"
#include "dormo/jpk/VelmoJPK.h"
#include "platform/base/Folders.h"
#include "platform/base/HandleException.h"
#include "platform/base/MsgBox.h"
#include "platform/db/ADOConnection.h"
#include "platform/net/HttpClient.h"
#include "platform/quenta/EQuenta.h"
#include "platform/tools/OpcjeSystemowe.h"
#include "platform/vcl/Exception.h"

namespace {

const QString kTytul = QStringLiteral("Wysyłanie pliku JPK");

bool testowa(int company)
{
    return TOpcjeSystemowe::OdczytajOpcje(QStringLiteral("DokadEDeklaracje"), 1, TOpcjeSystemowe::KindNumber,
                                          TOpcjeSystemowe::ScopeCompany, company, 0)
               .toInt() == 0;
}

QString teraz()
{
    return QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

QString base64(const QByteArray& bytes)
{
    return QString::fromLatin1(bytes.toBase64());
}

// The key and IV of one send; wiped when the send ends.
struct KluczAes
{
    unsigned char klucz[32];
    unsigned char iv[16];
    KluczAes()
    {
        if (RAND_bytes(klucz, sizeof klucz) != 1 || RAND_bytes(iv, sizeof iv) != 1)
            throw Exception(QStringLiteral("Nie udało się wylosować klucza szyfrowania pliku JPK."));
    }
    ~KluczAes()
    {
        OPENSSL_cleanse(klucz, sizeof klucz);
        OPENSSL_cleanse(iv, sizeof iv);
    }
    KluczAes(const KluczAes&) = delete;
    KluczAes& operator=(const KluczAes&) = delete;
};

QByteArray szyfrujAes(const QByteArray& dane, const KluczAes& k)
{
    std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> ctx(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    QByteArray out(dane.size() + 16, Qt::Uninitialized);
    int n = 0;
    int koniec = 0;
    if (!ctx || EVP_EncryptInit_ex(ctx.get(), EVP_aes_256_cbc(), nullptr, k.klucz, k.iv) != 1 ||
        EVP_EncryptUpdate(ctx.get(), reinterpret_cast<unsigned char*>(out.data()), &n,
                          reinterpret_cast<const unsigned char*>(dane.constData()), int(dane.size())) != 1 ||
        EVP_EncryptFinal_ex(ctx.get(), reinterpret_cast<unsigned char*>(out.data()) + n, &koniec) != 1)
        throw Exception(QStringLiteral("Nie udało się zaszyfrować pliku JPK."));
    out.resize(n + koniec);
    return out;
}

// The AES key encrypted with the public key of the gateway's certificate (RSA, PKCS#1 v1.5).
QByteArray szyfrujKlucz(const QString& certyfikat, const KluczAes& k)
{
    QFile plik(certyfikat);
    if (!plik.open(QIODevice::ReadOnly))
        throw Exception(QStringLiteral("Nie można odczytać certyfikatu bramki JPK ") + certyfikat +
                        QStringLiteral(": ") + plik.errorString());
    const QByteArray pem = plik.readAll();
    std::unique_ptr<BIO, decltype(&BIO_free)> bio(BIO_new_mem_buf(pem.constData(), int(pem.size())), &BIO_free);
    std::unique_ptr<X509, decltype(&X509_free)> x509(PEM_read_bio_X509(bio.get(), nullptr, nullptr, nullptr),
                                                     &X509_free);
    if (!x509)
        throw Exception(QStringLiteral("Plik ") + certyfikat + QStringLiteral(" nie jest certyfikatem (PEM)."));
    std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> pub(X509_get_pubkey(x509.get()), &EVP_PKEY_free);
    std::unique_ptr<EVP_PKEY_CTX, decltype(&EVP_PKEY_CTX_free)> ctx(
        pub ? EVP_PKEY_CTX_new(pub.get(), nullptr) : nullptr, &EVP_PKEY_CTX_free);
    size_t n = 0;
    if (!ctx || EVP_PKEY_encrypt_init(ctx.get()) != 1 ||
        EVP_PKEY_CTX_set_rsa_padding(ctx.get(), RSA_PKCS1_PADDING) != 1 ||
        EVP_PKEY_encrypt(ctx.get(), nullptr, &n, k.klucz, sizeof k.klucz) != 1)
        throw Exception(QStringLiteral("Certyfikat bramki JPK ") + certyfikat +
                        QStringLiteral(" nie ma klucza RSA, którym można zaszyfrować klucz pliku."));
    QByteArray out(qsizetype(n), Qt::Uninitialized);
    if (EVP_PKEY_encrypt(ctx.get(), reinterpret_cast<unsigned char*>(out.data()), &n, k.klucz, sizeof k.klucz) != 1)
        throw Exception(QStringLiteral("Nie udało się zaszyfrować klucza pliku JPK."));
    out.resize(qsizetype(n));
    return out;
}

// The file zipped (deflate) into the folder; the zip's content.
QByteArray spakuj(const QString& folder, const QString& nazwa, const QByteArray& xml)
{
    const QString sciezka = folder + u'/' + nazwa + QStringLiteral(".zip");
    int blad = 0;
    zip_t* zip = zip_open(QFile::encodeName(sciezka).constData(), ZIP_CREATE | ZIP_TRUNCATE, &blad);
    if (!zip)
        throw Exception(QStringLiteral("Nie można utworzyć archiwum ZIP pliku JPK (%1).").arg(blad));
    zip_source_t* zrodlo = zip_source_buffer(zip, xml.constData(), zip_uint64_t(xml.size()), 0);
    const zip_int64_t pozycja = zrodlo ? zip_file_add(zip, nazwa.toUtf8().constData(), zrodlo, ZIP_FL_ENC_UTF_8) : -1;
    if (pozycja < 0 || zip_set_file_compression(zip, zip_uint64_t(pozycja), ZIP_CM_DEFLATE, 0) != 0 ||
        zip_close(zip) != 0) {
        const QString opis = QString::fromUtf8(zip_strerror(zip));
        if (pozycja < 0 && zrodlo)
            zip_source_free(zrodlo);
        zip_discard(zip);
        throw Exception(QStringLiteral("Nie udało się spakować pliku JPK: ") + opis);
    }
    QFile plik(sciezka);
    if (!plik.open(QIODevice::ReadOnly))
        throw Exception(QStringLiteral("Nie można odczytać archiwum pliku JPK: ") + plik.errorString());
    return plik.readAll();
}

struct Czesc
{
    QString nazwa;
    QByteArray dane; // encrypted
};

QByteArray initUpload(const TPlikJPK& plik, const QByteArray& xml, const QByteArray& kluczRsa, const KluczAes& k,
                      const QList<Czesc>& czesci)
{
    QByteArray out;
    QXmlStreamWriter w(&out);
    const QString ns = QStringLiteral("http://e-dokumenty.mf.gov.pl");
    w.writeStartDocument();
    w.writeDefaultNamespace(ns);
    w.writeStartElement(ns, QStringLiteral("InitUpload"));
    w.writeTextElement(QStringLiteral("DocumentType"), QStringLiteral("JPK"));
    w.writeTextElement(QStringLiteral("Version"), QStringLiteral("01.02.01.20160617"));
    w.writeStartElement(QStringLiteral("EncryptionKey"));
    w.writeAttribute(QStringLiteral("algorithm"), QStringLiteral("RSA"));
    w.writeAttribute(QStringLiteral("mode"), QStringLiteral("ECB"));
    w.writeAttribute(QStringLiteral("padding"), QStringLiteral("PKCS#1"));
    w.writeAttribute(QStringLiteral("encoding"), QStringLiteral("Base64"));
    w.writeCharacters(base64(kluczRsa));
    w.writeEndElement();
    w.writeStartElement(QStringLiteral("DocumentList"));
    w.writeStartElement(QStringLiteral("Document"));
    w.writeStartElement(QStringLiteral("FormCode"));
    w.writeAttribute(QStringLiteral("systemCode"), plik.Wariant().KodSystemowy);
    w.writeAttribute(QStringLiteral("schemaVersion"), QStringLiteral("1-0E"));
    w.writeCharacters(QStringLiteral("JPK_VAT"));
    w.writeEndElement();
    w.writeTextElement(QStringLiteral("FileName"), plik.NazwaPliku());
    w.writeTextElement(QStringLiteral("ContentLength"), QString::number(xml.size()));
    w.writeStartElement(QStringLiteral("HashValue"));
    w.writeAttribute(QStringLiteral("algorithm"), QStringLiteral("SHA-256"));
    w.writeAttribute(QStringLiteral("encoding"), QStringLiteral("Base64"));
    w.writeCharacters(base64(QCryptographicHash::hash(xml, QCryptographicHash::Sha256)));
    w.writeEndElement();
    w.writeStartElement(QStringLiteral("FileSignatureList"));
    w.writeAttribute(QStringLiteral("filesNumber"), QString::number(czesci.size()));
    w.writeStartElement(QStringLiteral("Packaging"));
    w.writeEmptyElement(QStringLiteral("SplitZip"));
    w.writeAttribute(QStringLiteral("type"), QStringLiteral("split"));
    w.writeAttribute(QStringLiteral("mode"), QStringLiteral("zip"));
    w.writeEndElement();
    w.writeStartElement(QStringLiteral("Encryption"));
    w.writeStartElement(QStringLiteral("AES"));
    w.writeAttribute(QStringLiteral("size"), QStringLiteral("256"));
    w.writeAttribute(QStringLiteral("block"), QStringLiteral("16"));
    w.writeAttribute(QStringLiteral("mode"), QStringLiteral("CBC"));
    w.writeAttribute(QStringLiteral("padding"), QStringLiteral("PKCS#7"));
    w.writeStartElement(QStringLiteral("IV"));
    w.writeAttribute(QStringLiteral("bytes"), QStringLiteral("16"));
    w.writeAttribute(QStringLiteral("encoding"), QStringLiteral("Base64"));
    w.writeCharacters(base64(QByteArray(reinterpret_cast<const char*>(k.iv), sizeof k.iv)));
    w.writeEndElement();
    w.writeEndElement();
    w.writeEndElement();
    for (int i = 0; i < czesci.size(); ++i) {
        w.writeStartElement(QStringLiteral("FileSignature"));
        w.writeTextElement(QStringLiteral("OrdinalNumber"), QString::number(i + 1));
        w.writeTextElement(QStringLiteral("FileName"), czesci[i].nazwa);
        w.writeTextElement(QStringLiteral("ContentLength"), QString::number(czesci[i].dane.size()));
        w.writeStartElement(QStringLiteral("HashValue"));
        w.writeAttribute(QStringLiteral("algorithm"), QStringLiteral("MD5"));
        w.writeAttribute(QStringLiteral("encoding"), QStringLiteral("Base64"));
        w.writeCharacters(base64(QCryptographicHash::hash(czesci[i].dane, QCryptographicHash::Md5)));
        w.writeEndElement();
        w.writeEndElement();
    }
    w.writeEndElement();
    w.writeEndElement();
    w.writeEndElement();
    w.writeEndElement();
    w.writeEndDocument();
    return out;
}

QString czasCertyfikatu(const ASN1_TIME* t)
{
    std::tm tm{};
    if (!t || ASN1_TIME_to_tm(t, &tm) != 1)
        return QStringLiteral("?");
    return QDateTime(QDate(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday), QTime(tm.tm_hour, tm.tm_min, tm.tm_sec),
                     QTimeZone::utc())
        .toLocalTime()
        .toString(QStringLiteral("dd.MM.yyyy HH:mm"));
}

// Why the chosen certificate cannot sign the upload now: outside its validity, or its key is not
// one for signatures. Empty when it can.
QString problemPodpisujacego(const dormo::efiling::SigningKey& podpis)
{
    X509* c = podpis.Certificate();
    if (!c || !podpis.Key())
        return QStringLiteral("Wybrany podpis nie ma certyfikatu z kluczem prywatnym.");
    const QString kto = podpis.SubjectName();
    if (X509_cmp_current_time(X509_get0_notBefore(c)) >= 0)
        return QStringLiteral("Certyfikat \"%1\" jest ważny dopiero od %2.").arg(kto, czasCertyfikatu(X509_get0_notBefore(c)));
    if (X509_cmp_current_time(X509_get0_notAfter(c)) <= 0)
        return QStringLiteral("Certyfikat \"%1\" wygasł %2.").arg(kto, czasCertyfikatu(X509_get0_notAfter(c)));
    const uint32_t uzycie = X509_get_key_usage(c);
    if (uzycie != UINT32_MAX && (uzycie & (KU_DIGITAL_SIGNATURE | KU_NON_REPUDIATION)) == 0)
        return QStringLiteral("Certyfikat \"%1\" nie służy do składania podpisu (jego klucz ma inne przeznaczenie).").arg(kto);
    return {};
}

// A call that brought no answer: the user cancelled, or the gateway could not be reached. -1
// when an answer came.
int bezOdpowiedzi(const THttpResponse& r)
{
    if (r.Cancelled())
        return TWysylkaJPK::WynikPrzerwany;
    if (r.Failure != THttpFailure::None && r.Failure != THttpFailure::HttpStatus) {
        MsgBoxAlert(QStringLiteral("Nie udało się połączyć z bramką JPK: ") + r.Error +
                    QStringLiteral("\nPlik nie został wysłany."));
        return TWysylkaJPK::WynikBrakPolaczenia;
    }
    return -1;
}

QJsonObject json(const THttpResponse& r)
{
    return QJsonDocument::fromJson(r.Body).object();
}

TADOConnection& polaczenie()
{
    return *DataM->EditConnection;
}

// The object type of the JPK readiness records.
constexpr int kTypInformacjiJPK = 146;

// A document of a send (the file, the signed InitUpload, a reply of the gateway, the receipt) kept
// in the e-document store, attached to the period's readiness record. Returns its id.
int doMagazynu(int firma, int informacja, const QByteArray& bytes, const QString& nazwa, const QString& opis)
{
    QString tabela;
    QString klucz;
    int rodzaj = -1;
    if (!EDokumentyObjectTable(kTypInformacjiJPK, tabela, klucz, rodzaj))
        throw Exception(QStringLiteral("Magazyn e-dokumentów nie zna informacji JPK (typ obiektu %1).").arg(kTypInformacjiJPK));
    const TEDokumentObiekt obiekt{tabela, klucz, informacja, rodzaj};
    return TEDokumentyStore::Add(bytes, nazwa, rodzaj, firma, TAktualnyUzytkownik::ID, &obiekt, opis);
}

// The gateway's reply to a call of the send, kept with the send's documents.
void odpowiedzDoMagazynu(int wysylka, const QString& wywolanie, const THttpResponse& r)
{
    auto row = polaczenie().Query(QStringLiteral("select ID_FIRMY, ID_INFORMACJE_SCHEMAT_JPK, NAZWA_PLIKU, "
                                                 "coalesce(REFERENCJA, '') from KP_JPK_WYSYLKA where ID = :id"),
                                  {{QStringLiteral("id"), wysylka}});
    if (!row || row->AtEnd())
        throw Exception(QStringLiteral("Wysyłka pliku JPK ID:%1 nie istnieje").arg(wysylka));
    doMagazynu(row->Value(0).toInt(), row->Value(1).toInt(), r.Body,
               row->Value(2).toString() + u'.' + wywolanie + QStringLiteral(".json"),
               QStringLiteral("Odpowiedź bramki JPK (%1, HTTP %2)").arg(wywolanie).arg(r.Status) +
                   (row->Value(3).toString().isEmpty() ? QString()
                                                       : QStringLiteral(", numer referencyjny ") + row->Value(3).toString()));
}

void dopiszOdpowiedz(int wysylka, int kod, const QString& opis, const QByteArray& odpowiedz)
{
    const QString dotad = polaczenie()
                              .Scalar(QStringLiteral("select ODPOWIEDZI from KP_JPK_WYSYLKA where ID = :id"),
                                      {{QStringLiteral("id"), wysylka}})
                              .toString();
    polaczenie().Exec(QStringLiteral("update KP_JPK_WYSYLKA set KOD = :kod, OPIS = :opis, ODPOWIEDZI = :odp where ID = :id"),
                      {{QStringLiteral("kod"), kod},
                       {QStringLiteral("opis"), opis.left(1000)},
                       {QStringLiteral("odp"), (dotad.isEmpty() ? QString() : dotad + u'\n') + teraz() + u' ' +
                                                   QString::fromUtf8(odpowiedz)},
                       {QStringLiteral("id"), wysylka}});
}

// The status of a send asked until it settles or the number of asks runs out; the result.
int pytajOStatus(int wysylka)
{
    auto row = polaczenie().Query(
        QStringLiteral("select ID_FIRMY, REFERENCJA, ID_INFORMACJE_SCHEMAT_JPK, ID_DEKLARACJI, SERWER from "
                       "KP_JPK_WYSYLKA where ID = :id"),
        {{QStringLiteral("id"), wysylka}});
    if (!row || row->AtEnd())
        throw Exception(QStringLiteral("Wysyłka pliku JPK ID:%1 nie istnieje").arg(wysylka));
    const int firma = row->Value(0).toInt();
    const QString referencja = row->Value(1).toString();
    const int informacja = row->Value(2).toInt();
    const int deklaracja = row->Value(3).toInt();
    const QUrl adres = TWysylkaJPK::AdresBramki(firma);
    const int proby = qMax(1, TVelmoJPK::Ustawienie(QStringLiteral("LiczbaZapytanOStatus"), QStringLiteral("10")).toInt());
    const int odstepMs = qMax(0, TVelmoJPK::Ustawienie(QStringLiteral("OdstepZapytanOStatus"), QStringLiteral("30")).toInt()) * 1000;
    THttpClient client;
    client.SetProgress(kTytul, QStringLiteral("Sprawdzanie stanu pliku JPK…"));
    int kod = 0;
    QString opis;
    for (int proba = 0; proba < proby; ++proba) {
        if (proba > 0 && odstepMs > 0) {
            // The gateway is given time; the window keeps painting meanwhile.
            QEventLoop czekaj;
            QTimer::singleShot(odstepMs, &czekaj, &QEventLoop::quit);
            czekaj.exec(QEventLoop::ExcludeUserInputEvents);
        }
        QUrl url = adres;
        url.setPath(QStringLiteral("/api/Storage/Status/") + referencja);
        const THttpResponse r = client.Get(url);
        if (const int w = bezOdpowiedzi(r); w >= 0 || w == TWysylkaJPK::WynikPrzerwany)
            return w;
        const QJsonObject o = json(r);
        kod = r.Status == 200 ? o.value(QStringLiteral("Code")).toInt() : r.Status;
        opis = o.value(QStringLiteral("Description")).toString();
        dopiszOdpowiedz(wysylka, kod, opis, r.Body);
        const bool rozstrzygnieta = kod == 200 || kod == 110 || kod == 300 || (kod >= 400 && kod < 500);
        if (rozstrzygnieta || proba + 1 == proby)
            odpowiedzDoMagazynu(wysylka, QStringLiteral("Status"), r);
        if (kod == 200) {
            const QString upo = o.value(QStringLiteral("Upo")).toString();
            const int dokumentUpo = doMagazynu(firma, informacja, upo.toUtf8(),
                                               QStringLiteral("UPO_") + referencja + QStringLiteral(".xml"),
                                               QStringLiteral("Urzędowe poświadczenie odbioru pliku JPK, numer referencyjny ") +
                                                   referencja);
            polaczenie().RunInTransaction([&](TADOConnection& c) {
                c.Exec(QStringLiteral("update KP_JPK_WYSYLKA set UPO = :upo, ID_DOKUMENTU_UPO = :dok where ID = :id"),
                       {{QStringLiteral("upo"), upo}, {QStringLiteral("dok"), dokumentUpo}, {QStringLiteral("id"), wysylka}});
                c.Exec(QStringLiteral("update INFORMACJE_SCHEMAT_JPK set STAN_JPK = 11 where ID_INFORMACJE_SCHEMAT_JPK = "
                                      ":id"),
                       {{QStringLiteral("id"), informacja}});
                if (deklaracja)
                    c.Exec(QStringLiteral("update KP_DEKLARACJA set BRAMKA = 'JPK', Status_KOD = 200, Status = :opis, UPO = :upo where "
                                          "ID = :id"),
                           {{QStringLiteral("opis"), opis}, {QStringLiteral("upo"), upo}, {QStringLiteral("id"), deklaracja}});
                return true;
            });
            return TWysylkaJPK::WynikWyslany;
        }
        if (kod == 110 || kod == 300 || (kod >= 400 && kod < 500)) {
            // Refused: the period's file is verified but not sent.
            polaczenie().RunInTransaction([&](TADOConnection& c) {
                c.Exec(QStringLiteral("update INFORMACJE_SCHEMAT_JPK set STAN_JPK = 4 where ID_INFORMACJE_SCHEMAT_JPK = "
                                      ":id"),
                       {{QStringLiteral("id"), informacja}});
                if (deklaracja)
                    c.Exec(QStringLiteral("update KP_DEKLARACJA set BRAMKA = 'JPK', Status_KOD = :kod, Status = :opis where ID = :id"),
                           {{QStringLiteral("kod"), kod}, {QStringLiteral("opis"), opis}, {QStringLiteral("id"), deklaracja}});
                return true;
            });
            MsgBoxAlert(QStringLiteral("Bramka JPK odrzuciła plik (%1): %2").arg(kod).arg(opis));
            return kod;
        }
    }
    // Still being processed: sent; the receipt comes with a later ask.
    polaczenie().RunInTransaction([&](TADOConnection& c) {
        c.Exec(QStringLiteral("update INFORMACJE_SCHEMAT_JPK set STAN_JPK = 10 where ID_INFORMACJE_SCHEMAT_JPK = :id"),
               {{QStringLiteral("id"), informacja}});
        if (deklaracja)
            c.Exec(QStringLiteral("update KP_DEKLARACJA set BRAMKA = 'JPK', Status_KOD = :kod, Status = :opis where ID = :id"),
                   {{QStringLiteral("kod"), kod}, {QStringLiteral("opis"), opis}, {QStringLiteral("id"), deklaracja}});
        return true;
    });
    return TWysylkaJPK::WynikWyslany;
}

} // namespace

QUrl TWysylkaJPK::AdresBramki(int company)
{
    return QUrl(testowa(company) ? TVelmoJPK::Ustawienie(QStringLiteral("BramkaTestowa"),
                                              QStringLiteral("https://test-e-dokumenty.mf.gov.pl"))
                                 : TVelmoJPK::Ustawienie(QStringLiteral("BramkaProdukcyjna"),
                                              QStringLiteral("https://e-dokumenty.mf.gov.pl")));
}

QString TWysylkaJPK::CertyfikatBramki(int company)
{
    const QString folder = TFolders().GetAplikacji() + QStringLiteral("/JPK/");
    return testowa(company) ? TVelmoJPK::Ustawienie(QStringLiteral("CertyfikatBramkiTestowej"),
                                         folder + QStringLiteral("test-e-dokumenty.mf.gov.pl.pem"))
                            : TVelmoJPK::Ustawienie(QStringLiteral("CertyfikatBramkiProdukcyjnej"),
                                         folder + QStringLiteral("e-dokumenty.mf.gov.pl.pem"));
}

int TWysylkaJPK::Wyslij(TPlikJPK& plik, const QByteArray& xml)
{
    const int firma = TAktualnaFirma::ID;
    const QUrl adres = AdresBramki(firma);
    if (const QString problem = THttpClient::AddressProblem(adres); !problem.isEmpty())
        throw Exception(QStringLiteral("Adres bramki JPK ") + adres.toString() + QStringLiteral(": ") + problem);
    const QString certyfikat = CertyfikatBramki(firma);

    std::unique_ptr<dormo::efiling::SigningKey> podpis = WybierzCertyfikat();
    if (!podpis)
        return WynikPrzerwany;
    // The signer is checked before anything is made or sent.
    if (const QString problem = problemPodpisujacego(*podpis); !problem.isEmpty())
        throw EQuenta(problem + QStringLiteral("\nPlik nie został wysłany."));

    // The package in a folder of this user alone, removed with everything in it when the send ends.
    QTemporaryDir folder(QDir::tempPath() + QStringLiteral("/dormo-jpk-XXXXXX"));
    if (!folder.isValid() ||
        !QFile::setPermissions(folder.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner))
        throw Exception(QStringLiteral("Nie można utworzyć folderu roboczego wysyłki pliku JPK: ") + folder.errorString());
    const QByteArray zip = spakuj(folder.path(), plik.NazwaPliku(), xml);
    const KluczAes klucz;
    QList<Czesc> czesci;
    for (qint64 od = 0, nr = 1; od < zip.size(); od += RozmiarCzesci, ++nr) {
        Czesc c;
        c.nazwa = plik.NazwaPliku() + QStringLiteral(".zip.%1.aes").arg(nr, 3, 10, QLatin1Char('0'));
        c.dane = szyfrujAes(zip.mid(od, RozmiarCzesci), klucz);
        QFile zapis(folder.filePath(c.nazwa));
        if (!zapis.open(QIODevice::WriteOnly) || zapis.write(c.dane) != c.dane.size())
            throw Exception(QStringLiteral("Nie można zapisać części pliku JPK: ") + zapis.errorString());
        czesci << c;
    }
    const QByteArray podpisany =
        dormo::efiling::SignXades(initUpload(plik, xml, szyfrujKlucz(certyfikat, klucz), klucz, czesci), *podpis,
                                  QDateTime::currentDateTimeUtc());

    // The send is recorded before anything leaves, so its answers have a place; the file and the
    // signed document that announces it are kept in the e-document store with the period's record.
    const int dokument = doMagazynu(firma, plik.IdInformacji(), xml, plik.NazwaPliku(),
                                    QStringLiteral("Plik ") + plik.Wariant().KodSystemowy +
                                        QStringLiteral(" przekazany do wysłania do bramki JPK"));
    doMagazynu(firma, plik.IdInformacji(), podpisany, plik.NazwaPliku() + QStringLiteral(".InitUpload.xml"),
               QStringLiteral("Podpisane dane wysyłki pliku ") + plik.NazwaPliku());
    const int wysylka =
        polaczenie()
            .Scalar(QStringLiteral("insert into KP_JPK_WYSYLKA (ID_FIRMY, ID_INFORMACJE_SCHEMAT_JPK, ID_DEKLARACJI, "
                                   "KOD_SYSTEMOWY, NAZWA_PLIKU, PLIK, ID_DOKUMENTU, SERWER, DATA_WYSLANIA, ID_UZYTKOWNIKA) "
                                   "values (:f, :inf, :dekl, :kod, :nazwa, '', :dok, :serwer, :teraz, :uzytk) returning ID"),
                    {{QStringLiteral("f"), firma},
                     {QStringLiteral("inf"), plik.IdInformacji()},
                     {QStringLiteral("dekl"), plik.IdDeklaracji() ? QVariant(plik.IdDeklaracji()) : QVariant()},
                     {QStringLiteral("kod"), plik.Wariant().KodSystemowy},
                     {QStringLiteral("nazwa"), plik.NazwaPliku()},
                     {QStringLiteral("dok"), dokument},
                     {QStringLiteral("serwer"), testowa(firma) ? QStringLiteral("T") : QStringLiteral("P")},
                     {QStringLiteral("teraz"), teraz()},
                     {QStringLiteral("uzytk"), TAktualnyUzytkownik::ID}})
            .toInt();

    THttpClient client;
    client.SetProgress(kTytul, QStringLiteral("Wysyłanie pliku ") + plik.NazwaPliku() + QStringLiteral("…"));
    QUrl init = adres;
    init.setPath(QStringLiteral("/api/Storage/InitUploadSigned"));
    const THttpResponse r = client.Post(init, podpisany, {{"Content-Type", "application/xml"}});
    if (const int w = bezOdpowiedzi(r); w >= 0 || w == WynikPrzerwany)
        return w;
    const QJsonObject odp = json(r);
    if (r.Status == 200)
        polaczenie().Exec(QStringLiteral("update KP_JPK_WYSYLKA set REFERENCJA = :ref where ID = :id"),
                          {{QStringLiteral("ref"), odp.value(QStringLiteral("ReferenceNumber")).toString()},
                           {QStringLiteral("id"), wysylka}});
    odpowiedzDoMagazynu(wysylka, QStringLiteral("InitUploadSigned"), r);
    if (r.Status != 200) {
        const int kod = r.Status == 400 && odp.value(QStringLiteral("Code")).toInt() != 0
                            ? odp.value(QStringLiteral("Code")).toInt()
                            : r.Status;
        const QString komunikat = odp.value(QStringLiteral("Message")).toString();
        dopiszOdpowiedz(wysylka, kod, komunikat, r.Body);
        MsgBoxAlert(QStringLiteral("Bramka JPK nie przyjęła pliku (%1): %2")
                        .arg(kod)
                        .arg(komunikat.isEmpty() ? r.Error : komunikat));
        return kod;
    }
    const QString referencja = odp.value(QStringLiteral("ReferenceNumber")).toString();
    dopiszOdpowiedz(wysylka, 0, QString(), r.Body);

    QJsonArray nazwyBlobow;
    for (const Czesc& c : std::as_const(czesci)) {
        QJsonObject cel;
        for (const QJsonValue v : odp.value(QStringLiteral("RequestToUploadFileList")).toArray())
            if (v.toObject().value(QStringLiteral("FileName")).toString() == c.nazwa)
                cel = v.toObject();
        if (cel.isEmpty())
            throw Exception(QStringLiteral("Bramka JPK nie podała adresu części ") + c.nazwa);
        THttpRequest put;
        put.Method = cel.value(QStringLiteral("Method")).toString(QStringLiteral("PUT")).toLatin1();
        put.Url = QUrl(cel.value(QStringLiteral("Url")).toString());
        if (const QString problem = THttpClient::AddressProblem(put.Url); !problem.isEmpty())
            throw Exception(QStringLiteral("Bramka JPK podała dla części ") + c.nazwa +
                            QStringLiteral(" adres, pod który program nie wysyła danych: ") + problem);
        for (const QJsonValue h : cel.value(QStringLiteral("HeaderList")).toArray())
            put.Headers.append({h.toObject().value(QStringLiteral("Key")).toString().toLatin1(),
                                h.toObject().value(QStringLiteral("Value")).toString().toUtf8()});
        put.Body = c.dane;
        const THttpResponse wyslana = client.Send(put);
        if (const int w = bezOdpowiedzi(wyslana); w >= 0 || w == WynikPrzerwany)
            return w;
        if (wyslana.Status >= 300) {
            dopiszOdpowiedz(wysylka, wyslana.Status, wyslana.Error, wyslana.Body);
            MsgBoxAlert(QStringLiteral("Nie udało się przesłać części pliku JPK (%1): %2").arg(wyslana.Status).arg(wyslana.Error));
            return wyslana.Status;
        }
        nazwyBlobow.append(cel.value(QStringLiteral("BlobName")));
    }

    QUrl finish = adres;
    finish.setPath(QStringLiteral("/api/Storage/FinishUpload"));
    const THttpResponse f = client.Post(
        finish,
        QJsonDocument(QJsonObject{{QStringLiteral("ReferenceNumber"), referencja},
                                  {QStringLiteral("AzureBlobNameList"), nazwyBlobow}})
            .toJson(QJsonDocument::Compact),
        {{"Content-Type", "application/json"}});
    if (const int w = bezOdpowiedzi(f); w >= 0 || w == WynikPrzerwany)
        return w;
    if (f.Status != 200) {
        const QString komunikat = json(f).value(QStringLiteral("Message")).toString();
        dopiszOdpowiedz(wysylka, f.Status, komunikat, f.Body);
        odpowiedzDoMagazynu(wysylka, QStringLiteral("FinishUpload"), f);
        MsgBoxAlert(QStringLiteral("Bramka JPK nie zakończyła przyjmowania pliku (%1): %2").arg(f.Status).arg(komunikat));
        return f.Status;
    }
    if (plik.IdDeklaracji())
        polaczenie().Exec(QStringLiteral("update KP_DEKLARACJA set BRAMKA = 'JPK', UID = :ref, DataWyslania = :teraz where ID = :id"),
                          {{QStringLiteral("ref"), referencja},
                           {QStringLiteral("teraz"), teraz()},
                           {QStringLiteral("id"), plik.IdDeklaracji()}});
    plik.UstawStanJPK(10);
    return pytajOStatus(wysylka);
}

int TWysylkaJPK::SprawdzStatus(int company, int idInformacji)
{
    const int wysylka = polaczenie()
                            .Scalar(QStringLiteral("select max(ID) from KP_JPK_WYSYLKA where ID_FIRMY = :f and "
                                                   "ID_INFORMACJE_SCHEMAT_JPK = :inf and REFERENCJA is not null"),
                                    {{QStringLiteral("f"), company}, {QStringLiteral("inf"), idInformacji}})
                            .toInt();
    if (!wysylka) {
        MsgBoxAlert(QStringLiteral("Plik JPK tego okresu nie został jeszcze wysłany."));
        return 1;
    }
    return pytajOStatus(wysylka);
}

QString TWysylkaJPK::Upo(int idInformacji)
{
    return polaczenie()
        .Scalar(QStringLiteral("select UPO from KP_JPK_WYSYLKA where ID_INFORMACJE_SCHEMAT_JPK = :inf and UPO is not "
                               "null order by ID desc limit 1"),
                {{QStringLiteral("inf"), idInformacji}})
        .toString();
}

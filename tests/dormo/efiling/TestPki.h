#pragma once
// A throw-away certificate authority and a signer's key and certificate made in the test by
// OpenSSL: the CA's certificate (PEM), the signer's key and certificate, and a PKCS#12 file of
// them under a password. Nothing here is a real certificate.

#include <QByteArray>
#include <QString>

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/pkcs12.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

struct TestPki
{
    enum class Algorithm { Rsa, Ec };

    explicit TestPki(Algorithm algorithm = Algorithm::Rsa, const QString& commonName = QStringLiteral("Jan Testowy"))
    {
        CaKey = EVP_EC_gen("P-256");
        CaCertificate = certificate(CaKey, CaKey, nullptr, "Testowe CA", 1, true);
        Key = algorithm == Algorithm::Rsa ? EVP_RSA_gen(2048) : EVP_EC_gen("P-256");
        Certificate = certificate(Key, CaKey, CaCertificate, commonName.toUtf8().constData(), 4242, false);
    }
    ~TestPki()
    {
        X509_free(Certificate);
        X509_free(CaCertificate);
        EVP_PKEY_free(Key);
        EVP_PKEY_free(CaKey);
    }
    TestPki(const TestPki&) = delete;
    TestPki& operator=(const TestPki&) = delete;

    QByteArray CaPem() const
    {
        BIO* bio = BIO_new(BIO_s_mem());
        PEM_write_bio_X509(bio, CaCertificate);
        return take(bio);
    }
    // The signer's key and certificate as a PKCS#12 file under the password.
    QByteArray Pkcs12(const QByteArray& password) const
    {
        PKCS12* p12 = PKCS12_create(password.constData(), "podpis", Key, Certificate, nullptr, 0, 0, 0, 0, 0);
        BIO* bio = BIO_new(BIO_s_mem());
        i2d_PKCS12_bio(bio, p12);
        PKCS12_free(p12);
        return take(bio);
    }

    EVP_PKEY* CaKey = nullptr;
    X509* CaCertificate = nullptr;
    EVP_PKEY* Key = nullptr;
    X509* Certificate = nullptr;

private:
    static QByteArray take(BIO* bio)
    {
        char* data = nullptr;
        const long size = BIO_get_mem_data(bio, &data);
        QByteArray bytes(data, int(size));
        BIO_free(bio);
        return bytes;
    }
    static X509* certificate(EVP_PKEY* key, EVP_PKEY* issuerKey, X509* issuer, const char* commonName, long serial, bool ca)
    {
        X509* cert = X509_new();
        X509_set_version(cert, 2);
        ASN1_INTEGER_set(X509_get_serialNumber(cert), serial);
        X509_gmtime_adj(X509_getm_notBefore(cert), -3600);
        X509_gmtime_adj(X509_getm_notAfter(cert), 3600L * 24 * 30);
        X509_set_pubkey(cert, key);
        X509_NAME* name = X509_get_subject_name(cert);
        X509_NAME_add_entry_by_txt(name, "C", MBSTRING_UTF8, reinterpret_cast<const unsigned char*>("PL"), -1, -1, 0);
        X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_UTF8, reinterpret_cast<const unsigned char*>(commonName), -1, -1, 0);
        X509_set_issuer_name(cert, issuer ? X509_get_subject_name(issuer) : name);
        X509V3_CTX ctx;
        X509V3_set_ctx_nodb(&ctx);
        X509V3_set_ctx(&ctx, issuer ? issuer : cert, cert, nullptr, nullptr, 0);
        const auto add = [&](int nid, const char* value) {
            X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
            X509_add_ext(cert, ext, -1);
            X509_EXTENSION_free(ext);
        };
        add(NID_basic_constraints, ca ? "critical,CA:TRUE" : "critical,CA:FALSE");
        add(NID_key_usage, ca ? "critical,keyCertSign,cRLSign" : "critical,digitalSignature,nonRepudiation");
        X509_sign(cert, issuerKey, EVP_sha256());
        return cert;
    }
};

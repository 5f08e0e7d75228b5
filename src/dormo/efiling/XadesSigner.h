#pragma once
// Qualified signatures of e-declarations: XAdES-BES (ETSI TS 101 903 v1.3.2) over W3C XML
// Signature, enveloping: the declaration travels inside the signature's ds:Object, the signed
// properties carry the signing time and the signer's certificate (its SHA-256, issuer and
// serial), both references are canonicalised by exclusive C14N and signed with RSA- or
// ECDSA-SHA256. The key comes from a PKCS#12 file or from a PKCS#11 token, where it stays and
// signs; passwords and PINs pass through here only and are never kept.

#include <memory>

#include <QByteArray>
#include <QDateTime>
#include <QString>

typedef struct evp_pkey_st EVP_PKEY;
typedef struct x509_st X509;

namespace dormo::efiling {

// A private key with its certificate.
class SigningKey
{
public:
    ~SigningKey();
    SigningKey(const SigningKey&) = delete;
    SigningKey& operator=(const SigningKey&) = delete;

    // The key and certificate of a PKCS#12 file's content; a file without a password is refused.
    // Raises with a message the user can act on (wrong password, no key in the file).
    static std::unique_ptr<SigningKey> FromPkcs12(const QByteArray& data, QByteArray password);
    // The first certificate of the token in the module's first slot with a token that has its
    // private key, after login with the PIN. Raises when the module, the token, the PIN or the
    // key fail.
    static std::unique_ptr<SigningKey> FromPkcs11(const QString& module, QByteArray pin);

    // The certificate's subject, as the user recognises it.
    QString SubjectName() const;
    EVP_PKEY* Key() const { return m_key; }
    // Whether the key lives on a token (and signs there).
    bool OnToken() const { return m_token != nullptr; }
    X509* Certificate() const { return m_certificate; }

private:
    struct Token;
    SigningKey() = default;

    std::shared_ptr<Token> m_token; // the module and session the key of a token lives in
    EVP_PKEY* m_key = nullptr;
    X509* m_certificate = nullptr;
};

// The declaration signed: the whole signature document (UTF-8). Raises when the declaration is
// no well-formed XML or the key cannot sign.
QByteArray SignXades(const QByteArray& declaration, const SigningKey& key, const QDateTime& signingTime);

// Whether the signature document verifies: the signature value and both references, the
// certificate of its key info trusted through the CA certificates (PEM), and the signed
// properties naming that certificate. False with the reason otherwise.
bool VerifyXades(const QByteArray& signature, const QByteArray& trustedCaPem, QString* reason = nullptr);

} // namespace dormo::efiling

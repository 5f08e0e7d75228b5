#include "dormo/efiling/XadesSigner.h"

#include <mutex>

#include <QCryptographicHash>
#include <QXmlStreamWriter>

#include <libp11.h>
#include <libxml/c14n.h>
#include <libxml/parser.h>
#include <libxml/valid.h>
#include <libxml/tree.h>
#include <openssl/bio.h>
#include <openssl/crypto.h>
#include <openssl/ec.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pkcs12.h>
#include <openssl/x509.h>
#include <xmlsec/crypto.h>
#include <xmlsec/keysmngr.h>
#include <xmlsec/openssl/evp.h>
#include <xmlsec/xmldsig.h>
#include <xmlsec/xmlsec.h>
#include <xmlsec/xmltree.h>

#include "platform/vcl/Exception.h"

namespace dormo::efiling {

namespace {

const char* const kDsNs = "http://www.w3.org/2000/09/xmldsig#";
const char* const kXadesNs = "http://uri.etsi.org/01903/v1.3.2#";
const char* const kExcC14n = "http://www.w3.org/2001/10/xml-exc-c14n#";
const char* const kSha256 = "http://www.w3.org/2001/04/xmlenc#sha256";
const char* const kRsaSha256 = "http://www.w3.org/2001/04/xmldsig-more#rsa-sha256";
const char* const kEcdsaSha256 = "http://www.w3.org/2001/04/xmldsig-more#ecdsa-sha256";
const char* const kSignedPropertiesType = "http://uri.etsi.org/01903#SignedProperties";

void initialise()
{
    static std::once_flag once;
    std::call_once(once, [] {
        xmlInitParser();
        if (xmlSecInit() < 0 || xmlSecCheckVersion() != 1 || xmlSecCryptoAppInit(nullptr) < 0 || xmlSecCryptoInit() < 0)
            throw Exception(QStringLiteral("Nie udało się uruchomić biblioteki podpisu XML."));
    });
}

// The last OpenSSL error as text, the queue emptied.
QString sslError()
{
    const unsigned long code = ERR_get_error();
    ERR_clear_error();
    if (code == 0) return {};
    char text[256];
    ERR_error_string_n(code, text, sizeof text);
    return QString::fromLatin1(text);
}

struct DocFree
{
    void operator()(xmlDoc* doc) const { xmlFreeDoc(doc); }
};
using Doc = std::unique_ptr<xmlDoc, DocFree>;

Doc parse(const QByteArray& xml)
{
    // No network, no entities expanded from outside the text.
    return Doc(xmlReadMemory(xml.constData(), int(xml.size()), nullptr, nullptr, XML_PARSE_NONET));
}

QByteArray certificateDer(X509* certificate)
{
    const int size = i2d_X509(certificate, nullptr);
    if (size <= 0) return {};
    QByteArray der(size, Qt::Uninitialized);
    auto* out = reinterpret_cast<unsigned char*>(der.data());
    i2d_X509(certificate, &out);
    return der;
}

QString nameText(const X509_NAME* name)
{
    BIO* bio = BIO_new(BIO_s_mem());
    X509_NAME_print_ex(bio, name, 0, XN_FLAG_RFC2253 & ~ASN1_STRFLGS_ESC_MSB);
    char* data = nullptr;
    const long size = BIO_get_mem_data(bio, &data);
    const QString text = QString::fromUtf8(data, size);
    BIO_free(bio);
    return text;
}

QString serialText(X509* certificate)
{
    BIGNUM* number = ASN1_INTEGER_to_BN(X509_get_serialNumber(certificate), nullptr);
    char* decimal = BN_bn2dec(number);
    const QString text = QString::fromLatin1(decimal);
    OPENSSL_free(decimal);
    BN_free(number);
    return text;
}

// The signature around an empty ds:Object that takes the declaration.
QByteArray signatureTemplate(const SigningKey& key, const QDateTime& signingTime, const QString& algorithm)
{
    const QByteArray der = certificateDer(key.Certificate());
    const QString ds = QString::fromLatin1(kDsNs);
    QByteArray out;
    QXmlStreamWriter w(&out);
    w.writeNamespace(ds, QStringLiteral("ds"));
    w.writeStartElement(ds, QStringLiteral("Signature"));
    w.writeAttribute(QStringLiteral("Id"), QStringLiteral("Signature-1"));
    w.writeStartElement(ds, QStringLiteral("SignedInfo"));
    w.writeEmptyElement(ds, QStringLiteral("CanonicalizationMethod"));
    w.writeAttribute(QStringLiteral("Algorithm"), QString::fromLatin1(kExcC14n));
    w.writeEmptyElement(ds, QStringLiteral("SignatureMethod"));
    w.writeAttribute(QStringLiteral("Algorithm"), algorithm);
    const auto reference = [&](const QString& uri, const QString& type) {
        w.writeStartElement(ds, QStringLiteral("Reference"));
        if (!type.isEmpty()) w.writeAttribute(QStringLiteral("Type"), type);
        w.writeAttribute(QStringLiteral("URI"), uri);
        w.writeStartElement(ds, QStringLiteral("Transforms"));
        w.writeEmptyElement(ds, QStringLiteral("Transform"));
        w.writeAttribute(QStringLiteral("Algorithm"), QString::fromLatin1(kExcC14n));
        w.writeEndElement();
        w.writeEmptyElement(ds, QStringLiteral("DigestMethod"));
        w.writeAttribute(QStringLiteral("Algorithm"), QString::fromLatin1(kSha256));
        w.writeTextElement(ds, QStringLiteral("DigestValue"), QString());
        w.writeEndElement();
    };
    reference(QStringLiteral("#Object-1"), QString());
    reference(QStringLiteral("#SignedProperties-1"), QString::fromLatin1(kSignedPropertiesType));
    w.writeEndElement(); // SignedInfo
    w.writeStartElement(ds, QStringLiteral("SignatureValue"));
    w.writeAttribute(QStringLiteral("Id"), QStringLiteral("SignatureValue-1"));
    w.writeCharacters(QString());
    w.writeEndElement();
    w.writeStartElement(ds, QStringLiteral("KeyInfo"));
    w.writeStartElement(ds, QStringLiteral("X509Data"));
    w.writeTextElement(ds, QStringLiteral("X509Certificate"), QString::fromLatin1(der.toBase64()));
    w.writeEndElement();
    w.writeEndElement();
    w.writeStartElement(ds, QStringLiteral("Object"));
    w.writeAttribute(QStringLiteral("Id"), QStringLiteral("Object-1"));
    w.writeCharacters(QString());
    w.writeEndElement();
    const QString xades = QString::fromLatin1(kXadesNs);
    w.writeStartElement(ds, QStringLiteral("Object"));
    w.writeNamespace(xades, QStringLiteral("xades"));
    w.writeStartElement(xades, QStringLiteral("QualifyingProperties"));
    w.writeAttribute(QStringLiteral("Target"), QStringLiteral("#Signature-1"));
    w.writeStartElement(xades, QStringLiteral("SignedProperties"));
    w.writeAttribute(QStringLiteral("Id"), QStringLiteral("SignedProperties-1"));
    w.writeStartElement(xades, QStringLiteral("SignedSignatureProperties"));
    w.writeTextElement(xades, QStringLiteral("SigningTime"),
                       signingTime.toUTC().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ssZ")));
    w.writeStartElement(xades, QStringLiteral("SigningCertificate"));
    w.writeStartElement(xades, QStringLiteral("Cert"));
    w.writeStartElement(xades, QStringLiteral("CertDigest"));
    w.writeEmptyElement(ds, QStringLiteral("DigestMethod"));
    w.writeAttribute(QStringLiteral("Algorithm"), QString::fromLatin1(kSha256));
    w.writeTextElement(ds, QStringLiteral("DigestValue"),
                       QString::fromLatin1(QCryptographicHash::hash(der, QCryptographicHash::Sha256).toBase64()));
    w.writeEndElement(); // CertDigest
    w.writeStartElement(xades, QStringLiteral("IssuerSerial"));
    w.writeTextElement(ds, QStringLiteral("X509IssuerName"), nameText(X509_get_issuer_name(key.Certificate())));
    w.writeTextElement(ds, QStringLiteral("X509SerialNumber"), serialText(key.Certificate()));
    w.writeEndElement(); // IssuerSerial
    w.writeEndElement(); // Cert
    w.writeEndElement(); // SigningCertificate
    w.writeEndElement(); // SignedSignatureProperties
    w.writeEndElement(); // SignedProperties
    w.writeEndElement(); // QualifyingProperties
    w.writeEndElement(); // Object
    w.writeEndElement(); // Signature
    return out;
}

// Makes the Id attributes of the document targets of "#…" references.
void registerIds(xmlDoc* doc)
{
    static const xmlChar* ids[] = {BAD_CAST "Id", nullptr};
    xmlSecAddIDs(doc, xmlDocGetRootElement(doc), ids);
}

xmlNode* findChild(xmlNode* parent, const char* name, const char* ns)
{
    return parent ? xmlSecFindChild(parent, BAD_CAST name, BAD_CAST ns) : nullptr;
}

QString nodeText(xmlNode* node)
{
    if (!node) return {};
    xmlChar* content = xmlNodeGetContent(node);
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(content)).simplified();
    xmlFree(content);
    return text;
}

// Exclusive C14N (without comments) of the node's subtree, as a same-document reference with
// the exclusive canonicalisation transform digests it.
QByteArray canonical(xmlDoc* doc, xmlNode* subtree)
{
    const auto visible = [](void* root, xmlNode* node, xmlNode* parent) -> int {
        // A namespace declaration comes with its element as the parent.
        for (xmlNode* n = node->type == XML_NAMESPACE_DECL ? parent : node; n; n = n->parent)
            if (n == root) return 1;
        return 0;
    };
    xmlOutputBuffer* buffer = xmlAllocOutputBuffer(nullptr);
    const int run = xmlC14NExecute(doc, visible, subtree, XML_C14N_EXCLUSIVE_1_0, nullptr, 0, buffer);
    const QByteArray text = run < 0 ? QByteArray()
                                    : QByteArray(reinterpret_cast<const char*>(xmlOutputBufferGetContent(buffer)),
                                                 int(xmlOutputBufferGetSize(buffer)));
    xmlOutputBufferClose(buffer);
    if (run < 0) throw Exception(QStringLiteral("Nie udało się przygotować podpisu deklaracji."));
    return text;
}

// The signature of a key on a token. The XML signature library tells a private key by the
// private number it holds, which a token never gives away, so it would not sign with it: the
// references' digests and the signature over the canonical signed info are made here, where the
// token signs through OpenSSL, and checked by the library as every signature is.
void signWithToken(xmlDoc* doc, xmlNode* signature, const SigningKey& key)
{
    xmlNode* signedInfo = findChild(signature, "SignedInfo", kDsNs);
    for (xmlNode* reference = findChild(signedInfo, "Reference", kDsNs); reference;
         reference = xmlSecGetNextElementNode(reference->next)) {
        if (!xmlSecCheckNodeName(reference, BAD_CAST "Reference", BAD_CAST kDsNs)) continue;
        xmlChar* uri = xmlGetProp(reference, BAD_CAST "URI");
        const QByteArray id = uri && uri[0] == '#' ? QByteArray(reinterpret_cast<const char*>(uri) + 1) : QByteArray();
        xmlFree(uri);
        xmlAttr* target = id.isEmpty() ? nullptr : xmlGetID(doc, BAD_CAST id.constData());
        if (!target || !target->parent) throw Exception(QStringLiteral("Nie udało się przygotować podpisu deklaracji."));
        const QByteArray digest =
            QCryptographicHash::hash(canonical(doc, target->parent), QCryptographicHash::Sha256).toBase64();
        xmlNodeSetContent(findChild(reference, "DigestValue", kDsNs), BAD_CAST digest.constData());
    }
    const QByteArray info = canonical(doc, signedInfo);
    EVP_MD_CTX* md = EVP_MD_CTX_new();
    size_t size = 0;
    QByteArray value;
    bool ok = EVP_DigestSignInit(md, nullptr, EVP_sha256(), nullptr, key.Key()) == 1 &&
              EVP_DigestSign(md, nullptr, &size, reinterpret_cast<const unsigned char*>(info.constData()),
                             size_t(info.size())) == 1;
    if (ok) {
        value.resize(qsizetype(size));
        ok = EVP_DigestSign(md, reinterpret_cast<unsigned char*>(value.data()), &size,
                            reinterpret_cast<const unsigned char*>(info.constData()), size_t(info.size())) == 1;
        value.resize(qsizetype(size));
    }
    EVP_MD_CTX_free(md);
    if (!ok) throw Exception(QStringLiteral("Karta nie podpisała deklaracji: ") + sslError());
    if (EVP_PKEY_base_id(key.Key()) == EVP_PKEY_EC) {
        // XML signatures carry ECDSA as r and s of the curve's length, not DER.
        const auto* der = reinterpret_cast<const unsigned char*>(value.constData());
        ECDSA_SIG* pair = d2i_ECDSA_SIG(nullptr, &der, long(value.size()));
        if (!pair) throw Exception(QStringLiteral("Karta zwróciła niepoprawny podpis."));
        const int half = (EVP_PKEY_get_bits(key.Key()) + 7) / 8;
        QByteArray raw(2 * half, '\0');
        BN_bn2binpad(ECDSA_SIG_get0_r(pair), reinterpret_cast<unsigned char*>(raw.data()), half);
        BN_bn2binpad(ECDSA_SIG_get0_s(pair), reinterpret_cast<unsigned char*>(raw.data()) + half, half);
        ECDSA_SIG_free(pair);
        value = raw;
    }
    xmlNodeSetContent(findChild(signature, "SignatureValue", kDsNs), BAD_CAST value.toBase64().constData());
}

// The signature made by the XML signature library with a key it holds.
void signWithLibrary(xmlNode* signature, const SigningKey& key);

} // namespace

struct SigningKey::Token
{
    PKCS11_CTX* Context = nullptr;
    PKCS11_SLOT* Slots = nullptr;
    unsigned int SlotCount = 0;
    ~Token()
    {
        if (Slots) PKCS11_release_all_slots(Context, Slots, SlotCount);
        if (Context) {
            PKCS11_CTX_unload(Context);
            PKCS11_CTX_free(Context);
        }
    }
};

SigningKey::~SigningKey()
{
    EVP_PKEY_free(m_key);
    X509_free(m_certificate);
}

std::unique_ptr<SigningKey> SigningKey::FromPkcs12(const QByteArray& data, QByteArray password)
{
    // The password lives only as long as the parse needs it.
    struct Wipe
    {
        QByteArray& text;
        ~Wipe() { OPENSSL_cleanse(text.data(), size_t(text.size())); }
    } wipe{password};
    if (password.isEmpty())
        throw Exception(QStringLiteral("Plik PKCS#12 bez hasła nie może służyć do podpisywania deklaracji."));
    BIO* bio = BIO_new_mem_buf(data.constData(), int(data.size()));
    PKCS12* p12 = d2i_PKCS12_bio(bio, nullptr);
    BIO_free(bio);
    if (!p12) {
        ERR_clear_error();
        throw Exception(QStringLiteral("Wybrany plik nie jest plikiem PKCS#12 z kluczem i certyfikatem."));
    }
    std::unique_ptr<SigningKey> key(new SigningKey);
    STACK_OF(X509)* chain = nullptr;
    const int parsed = PKCS12_parse(p12, password.constData(), &key->m_key, &key->m_certificate, &chain);
    PKCS12_free(p12);
    sk_X509_pop_free(chain, X509_free);
    if (!parsed) {
        ERR_clear_error();
        throw Exception(QStringLiteral("Niepoprawne hasło pliku PKCS#12 albo plik jest uszkodzony."));
    }
    if (!key->m_key || !key->m_certificate)
        throw Exception(QStringLiteral("Plik PKCS#12 nie zawiera klucza prywatnego z certyfikatem."));
    return key;
}

std::unique_ptr<SigningKey> SigningKey::FromPkcs11(const QString& module, QByteArray pin)
{
    struct Wipe
    {
        QByteArray& text;
        ~Wipe() { OPENSSL_cleanse(text.data(), size_t(text.size())); }
    } wipe{pin};
    if (module.trimmed().isEmpty())
        throw Exception(QStringLiteral("Nie wskazano biblioteki PKCS#11 karty (opcja ModulPKCS11)."));
    auto token = std::make_shared<Token>();
    token->Context = PKCS11_CTX_new();
    if (PKCS11_CTX_load(token->Context, module.toLocal8Bit().constData()) < 0) {
        PKCS11_CTX_free(token->Context);
        token->Context = nullptr;
        ERR_clear_error();
        throw Exception(QStringLiteral("Nie udało się wczytać biblioteki PKCS#11: ") + module);
    }
    if (PKCS11_enumerate_slots(token->Context, &token->Slots, &token->SlotCount) < 0)
        throw Exception(QStringLiteral("Nie udało się odczytać czytników kart: ") + sslError());
    PKCS11_SLOT* slot = PKCS11_find_token(token->Context, token->Slots, token->SlotCount);
    if (!slot || !slot->token || !slot->token->initialized)
        throw Exception(QStringLiteral("Nie znaleziono karty z certyfikatem."));
    if (PKCS11_login(slot, 0, pin.constData()) < 0) {
        ERR_clear_error();
        throw Exception(QStringLiteral("Niepoprawny PIN karty."));
    }
    PKCS11_CERT* certificates = nullptr;
    unsigned int count = 0;
    if (PKCS11_enumerate_certs(slot->token, &certificates, &count) < 0)
        throw Exception(QStringLiteral("Nie udało się odczytać certyfikatów karty: ") + sslError());
    for (unsigned int i = 0; i < count; ++i) {
        PKCS11_KEY* privateKey = PKCS11_find_key(&certificates[i]);
        if (!privateKey || !certificates[i].x509) continue;
        EVP_PKEY* handle = PKCS11_get_private_key(privateKey);
        if (!handle) continue;
        std::unique_ptr<SigningKey> key(new SigningKey);
        key->m_token = token;
        key->m_key = handle;
        key->m_certificate = X509_dup(certificates[i].x509);
        return key;
    }
    ERR_clear_error();
    throw Exception(QStringLiteral("Karta nie zawiera certyfikatu z kluczem prywatnym."));
}

QString SigningKey::SubjectName() const
{
    return m_certificate ? nameText(X509_get_subject_name(m_certificate)) : QString();
}

QByteArray SignXades(const QByteArray& declaration, const SigningKey& key, const QDateTime& signingTime)
{
    initialise();
    const int type = EVP_PKEY_base_id(key.Key());
    if (type != EVP_PKEY_RSA && type != EVP_PKEY_EC)
        throw Exception(QStringLiteral("Klucz certyfikatu nie jest kluczem RSA ani EC."));
    const Doc source = parse(declaration);
    if (!source || !xmlDocGetRootElement(source.get()))
        throw Exception(QStringLiteral("Deklaracja nie jest poprawnym dokumentem XML."));
    const QByteArray text = signatureTemplate(key, signingTime,
                                              QString::fromLatin1(type == EVP_PKEY_RSA ? kRsaSha256 : kEcdsaSha256));
    const Doc doc = parse(text);
    if (!doc) throw Exception(QStringLiteral("Nie udało się przygotować podpisu deklaracji."));
    xmlNode* signature = xmlDocGetRootElement(doc.get());
    xmlNode* object = findChild(signature, "Object", kDsNs);
    xmlNode* copy = xmlDocCopyNode(xmlDocGetRootElement(source.get()), doc.get(), 1);
    if (!object || !copy || !xmlAddChild(object, copy))
        throw Exception(QStringLiteral("Nie udało się przygotować podpisu deklaracji."));
    xmlReconciliateNs(doc.get(), copy);
    registerIds(doc.get());

    if (key.OnToken()) {
        signWithToken(doc.get(), signature, key);
    } else {
        signWithLibrary(signature, key);
    }
    xmlChar* buffer = nullptr;
    int size = 0;
    xmlDocDumpMemoryEnc(doc.get(), &buffer, &size, "UTF-8");
    const QByteArray result(reinterpret_cast<const char*>(buffer), size);
    xmlFree(buffer);
    return result;
}

namespace {

void signWithLibrary(xmlNode* signature, const SigningKey& key)
{
    xmlSecDSigCtxPtr context = xmlSecDSigCtxCreate(nullptr);
    const auto release = [&context] { xmlSecDSigCtxDestroy(context); };
    EVP_PKEY_up_ref(key.Key());
    xmlSecKeyDataPtr value = xmlSecOpenSSLEvpKeyAdopt(key.Key());
    xmlSecKeyPtr signKey = value ? xmlSecKeyCreate() : nullptr;
    if (!value || !signKey || xmlSecKeySetValue(signKey, value) < 0) {
        if (signKey) xmlSecKeyDestroy(signKey);
        else if (value) xmlSecKeyDataDestroy(value);
        release();
        throw Exception(QStringLiteral("Nie udało się użyć klucza certyfikatu: ") + sslError());
    }
    context->signKey = signKey;
    context->enabledReferenceUris = xmlSecTransformUriTypeSameDocument;
    const int signedOk = xmlSecDSigCtxSign(context, signature);
    release();
    if (signedOk < 0)
        throw Exception(QStringLiteral("Nie udało się podpisać deklaracji: ") + sslError());
}

} // namespace

bool VerifyXades(const QByteArray& signatureText, const QByteArray& trustedCaPem, QString* reason)
{
    initialise();
    const auto fail = [reason](const QString& text) {
        if (reason) *reason = text;
        return false;
    };
    const Doc doc = parse(signatureText);
    if (!doc) return fail(QStringLiteral("not well-formed XML"));
    xmlNode* signature = xmlDocGetRootElement(doc.get());
    if (!signature || !xmlSecCheckNodeName(signature, BAD_CAST "Signature", BAD_CAST kDsNs))
        return fail(QStringLiteral("no ds:Signature at the root"));
    registerIds(doc.get());

    xmlSecKeysMngrPtr manager = xmlSecKeysMngrCreate();
    if (!manager || xmlSecCryptoAppDefaultKeysMngrInit(manager) < 0 ||
        xmlSecCryptoAppKeysMngrCertLoadMemory(manager, reinterpret_cast<const xmlSecByte*>(trustedCaPem.constData()),
                                              static_cast<xmlSecSize>(trustedCaPem.size()), xmlSecKeyDataFormatPem,
                                              xmlSecKeyDataTypeTrusted) < 0) {
        if (manager) xmlSecKeysMngrDestroy(manager);
        return fail(QStringLiteral("the trusted certificates cannot be loaded"));
    }
    xmlSecDSigCtxPtr context = xmlSecDSigCtxCreate(manager);
    context->enabledReferenceUris = xmlSecTransformUriTypeSameDocument;
    const int run = xmlSecDSigCtxVerify(context, signature);
    const bool valid = run >= 0 && context->status == xmlSecDSigStatusSucceeded;
    const xmlSecSize references = xmlSecPtrListGetSize(&context->signedInfoReferences);
    xmlSecDSigCtxDestroy(context);
    xmlSecKeysMngrDestroy(manager);
    ERR_clear_error();
    if (!valid) return fail(QStringLiteral("the signature does not verify"));
    if (references != 2) return fail(QStringLiteral("the signature does not cover the object and its properties"));

    // The signed properties must name the certificate the signature was checked with.
    const QString certificate =
        nodeText(findChild(findChild(findChild(signature, "KeyInfo", kDsNs), "X509Data", kDsNs), "X509Certificate", kDsNs));
    xmlNode* properties = nullptr;
    for (xmlNode* object = findChild(signature, "Object", kDsNs); object && !properties; object = xmlSecGetNextElementNode(object->next))
        properties = findChild(findChild(object, "QualifyingProperties", kXadesNs), "SignedProperties", kXadesNs);
    xmlNode* cert = findChild(
        findChild(findChild(properties, "SignedSignatureProperties", kXadesNs), "SigningCertificate", kXadesNs), "Cert",
        kXadesNs);
    const QString digest = nodeText(findChild(findChild(cert, "CertDigest", kXadesNs), "DigestValue", kDsNs));
    const QByteArray der = QByteArray::fromBase64(certificate.toLatin1());
    if (der.isEmpty() || digest != QString::fromLatin1(QCryptographicHash::hash(der, QCryptographicHash::Sha256).toBase64()))
        return fail(QStringLiteral("the signing certificate of the signed properties is not the key info's"));
    return true;
}

} // namespace dormo::efiling

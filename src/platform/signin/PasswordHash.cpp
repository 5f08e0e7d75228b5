#include "platform/signin/PasswordHash.h"

#include <sodium.h>

#include <QByteArray>

#include "platform/vcl/Exception.h"

namespace dormo::signin {

namespace {

void initialise()
{
    static const bool ready = sodium_init() >= 0;
    if (!ready) throw Exception(QStringLiteral("Nie można zainicjować biblioteki kryptograficznej"));
}

// Wipes the UTF-8 copy of a password once it is no longer needed.
struct Secret
{
    explicit Secret(const QString& text) : bytes(text.toUtf8()) {}
    ~Secret() { sodium_memzero(bytes.data(), static_cast<size_t>(bytes.size())); }
    Secret(const Secret&) = delete;
    Secret& operator=(const Secret&) = delete;
    QByteArray bytes;
};

THashCost g_hashCost = THashCost::Interactive;

} // namespace

void SetHashCostForTests(THashCost cost)
{
    g_hashCost = cost;
}

QString HashPassword(const QString& password)
{
    initialise();
    const Secret secret(password);
    char hash[crypto_pwhash_STRBYTES];
    const bool cheapest = g_hashCost == THashCost::Cheapest;
    if (crypto_pwhash_str(hash, secret.bytes.constData(), static_cast<unsigned long long>(secret.bytes.size()),
                          cheapest ? crypto_pwhash_OPSLIMIT_MIN : crypto_pwhash_OPSLIMIT_INTERACTIVE,
                          cheapest ? crypto_pwhash_MEMLIMIT_MIN : crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
        throw Exception(QStringLiteral("Brak pamięci do wyliczenia skrótu hasła"));
    return QString::fromLatin1(hash);
}

bool VerifyPassword(const QString& hash, const QString& password)
{
    if (hash.isEmpty()) return false;
    initialise();
    const QByteArray stored = hash.toLatin1();
    if (stored.size() >= static_cast<qsizetype>(crypto_pwhash_STRBYTES)) return false;
    const Secret secret(password);
    return crypto_pwhash_str_verify(stored.constData(), secret.bytes.constData(),
                                    static_cast<unsigned long long>(secret.bytes.size())) == 0;
}

const QString& DecoyHash()
{
    static const QString hash = QStringLiteral(
        "$argon2id$v=19$m=65536,t=2,p=1$bLtvnVihuH1VuIZd0jubVw$GQ0rGhsMJpIdYbZNxLXBp9B8dttomVu+/6vaZYdULQo");
    return hash;
}

} // namespace dormo::signin

#pragma once
// Secrets at rest. A secret the program stores (a password, a login of an outside service) is
// sealed with libsodium's secret box (XSalsa20-Poly1305) under the installation's key and kept
// only in that sealed form. The key never goes into the database: it is a file of 32 random
// bytes readable by the owner only (0600), "secrets.key" in the installation's configuration
// folder, made on first use. Workstations that share one database need the same key file.

#include <QString>

#include "platform/vcl/Exception.h"

namespace dormo {

// A sealed secret that this installation's key cannot open (sealed with another key, or changed).
class ESecretUnreadable : public Exception
{
public:
    using Exception::Exception;
};

class SecretBox
{
public:
    // "<configuration folder>/secrets.key".
    static QString KeyFilePath();

    // The sealed form of the text: "sb1:" and the Base64 of nonce and cipher text. An empty
    // text stays empty (nothing to hide). Raises Exception when the key cannot be made or read.
    static QString Seal(const QString& plain);
    // The text a sealed form holds; raises ESecretUnreadable when the form was sealed with
    // another key or was changed (Exception when the key file cannot be read). The message never contains the secret.
    static QString Open(const QString& sealed);
    // Whether the text is in the sealed form.
    static bool IsSealed(const QString& text);
};

} // namespace dormo

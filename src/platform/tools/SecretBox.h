#pragma once
// Secrets at rest. A secret the program stores (a password, a login of an outside service) is
// sealed with libsodium's secret box (XSalsa20-Poly1305) under the installation's key and kept
// only in that sealed form. The key never goes into the database: it is a file of 32 random
// bytes readable by the owner only (0600), "secrets.key" in the installation's configuration
// folder (or the file login.ini names), made on first seal. Workstations that share one
// database need the same key file: an administrator exports it where it is and imports it on
// the other workstation. Opening never makes a key.

#include <QString>

#include "platform/vcl/Exception.h"

namespace dormo {

// A sealed secret that this installation's key cannot open (sealed with another key, or changed).
class ESecretUnreadable : public Exception
{
public:
    using Exception::Exception;
};

// This workstation has no key file, so a sealed secret can be neither opened nor sealed anew.
class ESecretKeyMissing : public ESecretUnreadable
{
public:
    using ESecretUnreadable::ESecretUnreadable;
};

class SecretBox
{
public:
    // Where the key lies when not in the configuration folder (login.ini names it); empty
    // gives the default again.
    static void SetKeyFilePath(const QString& path);
    // "<configuration folder>/secrets.key", or the path set above.
    static QString KeyFilePath();
    static bool KeyPresent();
    // A check value of the key (hex), never the key itself: equal on two workstations exactly
    // when their keys are equal. Raises ESecretKeyMissing without a key file.
    static QString KeyFingerprint();
    // Copies the key file to path, readable by its owner only. Raises ESecretKeyMissing
    // without a key, Exception when the copy cannot be written.
    static void ExportKey(const QString& path);
    // Takes the key from an exported file. A different key already here is kept beside it as
    // "<key file>.old" (its path is returned then, otherwise an empty text). Raises Exception
    // for a file that is not a key.
    static QString ImportKey(const QString& path);

    // The sealed form of the text: "sb1:" and the Base64 of nonce and cipher text. An empty
    // text stays empty (nothing to hide). Raises Exception when the key cannot be made or read.
    static QString Seal(const QString& plain);
    // The text a sealed form holds; raises ESecretUnreadable when the form was sealed with
    // another key or was changed, ESecretKeyMissing without a key file (Exception when the key
    // file cannot be read). The message never contains the secret.
    static QString Open(const QString& sealed);
    // Whether the text is in the sealed form.
    static bool IsSealed(const QString& text);
};

} // namespace dormo

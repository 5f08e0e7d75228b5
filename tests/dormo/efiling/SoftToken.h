#pragma once
// A SoftHSM2 token in a folder of the test, initialised with a PIN and holding the test signer's
// key and certificate: a card as the PKCS#11 library of a reader presents it.

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <libp11.h>

#include "dormo/efiling/TestPki.h"

class SoftToken
{
public:
    static constexpr const char* Module = "/usr/lib/softhsm/libsofthsm2.so";

    // Fails the test (fatally) when the token cannot be made.
    void Make(const TestPki& pki)
    {
        QDir(m_dir.path()).mkpath(QStringLiteral("tokens"));
        QFile conf(m_dir.filePath(QStringLiteral("softhsm2.conf")));
        EXPECT_TRUE(conf.open(QIODevice::WriteOnly));
        conf.write("directories.tokendir = " + m_dir.filePath(QStringLiteral("tokens")).toUtf8() +
                   "\nobjectstore.backend = file\nlog.level = ERROR\n");
        conf.close();
        qputenv("SOFTHSM2_CONF", conf.fileName().toUtf8());

        PKCS11_CTX* ctx = PKCS11_CTX_new();
        ASSERT_EQ(PKCS11_CTX_load(ctx, Module), 0);
        PKCS11_SLOT* slots = nullptr;
        unsigned int count = 0;
        ASSERT_EQ(PKCS11_enumerate_slots(ctx, &slots, &count), 0);
        PKCS11_SLOT* slot = PKCS11_find_token(ctx, slots, count);
        ASSERT_NE(slot, nullptr);
        ASSERT_EQ(PKCS11_init_token(slot->token, "87654321", "dormo-test"), 0);
        PKCS11_release_all_slots(ctx, slots, count);
        ASSERT_EQ(PKCS11_enumerate_slots(ctx, &slots, &count), 0);
        slot = nullptr;
        for (unsigned int i = 0; i < count; ++i)
            if (slots[i].token && slots[i].token->initialized) slot = &slots[i];
        ASSERT_NE(slot, nullptr);
        ASSERT_EQ(PKCS11_open_session(slot, 1), 0);
        ASSERT_EQ(PKCS11_login(slot, 1, "87654321"), 0);
        ASSERT_EQ(PKCS11_init_pin(slot->token, "1234"), 0);
        PKCS11_logout(slot);
        ASSERT_EQ(PKCS11_login(slot, 0, "1234"), 0);
        unsigned char id[] = {0x42};
        char label[] = "podpis";
        ASSERT_EQ(PKCS11_store_private_key(slot->token, pki.Key, label, id, sizeof id), 0);
        ASSERT_EQ(PKCS11_store_certificate(slot->token, pki.Certificate, label, id, sizeof id, nullptr), 0);
        PKCS11_release_all_slots(ctx, slots, count);
        PKCS11_CTX_unload(ctx);
        PKCS11_CTX_free(ctx);
        m_ready = true;
    }
    ~SoftToken() { qunsetenv("SOFTHSM2_CONF"); }
    bool Ready() const { return m_ready; }

private:
    QTemporaryDir m_dir;
    bool m_ready = false;
};


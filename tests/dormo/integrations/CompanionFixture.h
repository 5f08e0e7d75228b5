#pragma once
// A program signed in to a company with the stand-in of the companion libraries at hand: the
// folders where the program looks for them, the journal of the calls the libraries received.

#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QList>
#include <QStringDecoder>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "dormo/core/Data.h"
#include "dormo/mainwindow/Main.h"
#include "platform/tools/OpcjeSystemowe.h"
#include "support/SignedInCompany.h"

// One call a library's entry received.
struct Call
{
    QString Entry;
    quintptr Owner = 0;
    QString Context;
    QString Element(const QString& name) const
    {
        const qsizetype start = Context.indexOf(u'<' + name + u'>');
        const qsizetype end = Context.indexOf(QStringLiteral("</") + name + u'>');
        return start < 0 || end < 0 ? QString() : Context.mid(start + name.size() + 2, end - start - name.size() - 2);
    }
};

// The additional parameters of a call's context document, "Name=Value" each, in order.
inline QStringList Parameters(const Call& call)
{
    QDomDocument document;
    EXPECT_TRUE(bool(document.setContent(call.Context)));
    QStringList parameters;
    const QDomNodeList found = document.elementsByTagName(QStringLiteral("Parameter"));
    for (int i = 0; i < found.size(); ++i) {
        const QDomElement parameter = found.at(i).toElement();
        parameters << parameter.firstChildElement(QStringLiteral("Name")).text() + u'=' +
                          parameter.firstChildElement(QStringLiteral("Value")).text();
    }
    return parameters;
}

class CompanionFixture : public SignedInCompany
{
protected:
    void SetUp() override
    {
        SignedInCompany::SetUp();
        ASSERT_TRUE(m_folders.isValid());
        qputenv("DORMO_DATA_DIR", m_folders.filePath(QStringLiteral("program")).toUtf8());
        qputenv("DORMO_MAKER_COMMON_DIR", m_folders.filePath(QStringLiteral("maker")).toUtf8());
        qputenv("DORMO_STUB_JOURNAL", m_folders.filePath(QStringLiteral("journal.txt")).toUtf8());
        TOpcjeSystemowe::SetConnection(DataM->EditConnection);
        SetUpDone();
    }
    void TearDown() override
    {
        Window.reset();
        for (const char* name : {"DORMO_DATA_DIR", "DORMO_MAKER_COMMON_DIR", "DORMO_STUB_JOURNAL",
                                 "DORMO_STUB_IMPORT_ENTRIES", "DORMO_STUB_MAIL_REPORT", "DORMO_STUB_OBLIGATIONS_FILE",
                                 "DORMO_STUB_OBLIGATIONS_PARTNER"})
            qunsetenv(name);
        SignedInCompany::TearDown();
    }

    // Copies a stand-in library where the program looks for the exchange (or the common) library.
    void Install(const char* stub, bool common = false)
    {
        if (common)
            InstallAs(stub, QStringLiteral("maker/Common"), QStringLiteral("Qnt.Velmo.Common.ExportedAPI.dll"));
        else
            InstallAs(stub, QStringLiteral("program/Dormo .NET"), QStringLiteral("Qnt.Velmo.Dormo.ExportedAPI.dll"));
    }
    // Copies a stand-in library into a folder of the test (relative) under a file name.
    void InstallAs(const char* stub, const QString& relativeFolder, const QString& fileName)
    {
        const QString folder = m_folders.filePath(relativeFolder);
        ASSERT_TRUE(QDir().mkpath(folder));
        const QString target = folder + u'/' + fileName;
        QFile::remove(target);
        ASSERT_TRUE(QFile::copy(QString::fromUtf8(stub), target));
        ASSERT_TRUE(QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                                      QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther |
                                                      QFile::ExeOther));
    }
    // The tax-order service set up as an office uses it: the common library's stand-in, the
    // option "Fiscalo" on, the current company standing for the office and synchronised, so the
    // menu offers the cases.
    void StartTaxOrderService()
    {
        Install(COMPANION_STUB_FULL, true);
        TOpcjeSystemowe::ZapiszOpcje(QStringLiteral("Fiscalo"), 1, TOpcjeSystemowe::KindNumber,
                                     TOpcjeSystemowe::ScopeProgram, 0, 0);
        Db().Exec(QStringLiteral("update KP_BIURO set NIP = '5250001234' where ID = 1"));
        Db().Exec(QStringLiteral("update FIRMA set NIP = '5250001234' where ID_FIRMY = :id"),
                  {{QStringLiteral("id"), Current.Company}});
        SynchroniseTaxOrders(Current.Company);
    }
    // The integration started and the company synchronised with the tax-order service.
    void SynchroniseTaxOrders(int company)
    {
        Db().Exec(QStringLiteral("insert into VELMOERP_USLUGI_STAN (ID_FIRMY, ID_UDZIALOWCA, PRG_KOD, USLUGA, "
                                 "URUCHOMIONA, ZSYNCHRONIZOWANA) values (:f, 0, 2, 'FX', 1, 1)"),
                  {{QStringLiteral("f"), company}});
    }

    QList<Call> Journal() const
    {
        QList<Call> calls;
        QFile file(m_folders.filePath(QStringLiteral("journal.txt")));
        if (!file.open(QIODevice::ReadOnly))
            return calls;
        for (const QByteArray& line : file.readAll().split('\n')) {
            const QList<QByteArray> parts = line.split('|');
            if (parts.size() == 3)
                calls << Call{QString::fromLatin1(parts[0]), parts[1].toULongLong(),
                              QStringDecoder("windows-1250").decode(QByteArray::fromBase64(parts[2]))};
        }
        return calls;
    }
    QStringList Entries() const
    {
        QStringList entries;
        for (const Call& call : Journal())
            entries << call.Entry;
        return entries;
    }
    QString Folder(const QString& name) const { return m_folders.filePath(name); }

private:
    QTemporaryDir m_folders;
};

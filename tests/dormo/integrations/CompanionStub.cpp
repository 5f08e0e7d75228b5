// A stand-in for the companion libraries of the maker's services, built by the tests. Every
// entry writes one line to the journal the test names (DORMO_STUB_JOURNAL): the entry, the owner
// and the context text in base64. Its data-source window imports the entries the test names
// (DORMO_STUB_IMPORT_ENTRIES, comma-separated ids) as one document import of the context's company.
// Its inbox, given the program's host, announces itself shown to the main window, journals what it
// receives ("Message", the code, the payload) and announces itself hidden when its windows close.
// The entries of the e-office and tax-order services and the document buffer only journal their
// call. The liabilities
// statement's entry journals its arguments (the partner as the owner; the first day and the user
// as the text) and calls back what the test names: DORMO_STUB_MAIL_REPORT (the report's name, its
// text "{\\rtf1 raport}"), DORMO_STUB_OBLIGATIONS_FILE with DORMO_STUB_OBLIGATIONS_PARTNER.
// Built once with every entry, once without ShowInBox (COMPANION_STUB_WITHOUT_INBOX) and once
// without RunFiscaloPortal (COMPANION_STUB_WITHOUT_FISCALO_PORTAL).

#include <QByteArray>
#include <QDateTime>
#include <QFile>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>
#include <QStringList>

#include "platform/companion/CompanionApi.h"

namespace {

void journal(const char* entry, quintptr owner, const char* context)
{
    QFile file(qEnvironmentVariable("DORMO_STUB_JOURNAL"));
    if (!file.open(QIODevice::Append))
        return;
    file.write(QByteArray(entry) + '|' + QByteArray::number(owner) + '|' +
               (context ? QByteArray(context).toBase64() : QByteArray()) + '\n');
}

QString element(const QString& document, const QString& name)
{
    const QRegularExpression pattern(QStringLiteral("<%1>([^<]*)</%1>").arg(name));
    return pattern.match(document).captured(1);
}

// The import of the data-source window: one row of imports, its id stamped on the named entries.
void importEntries(const char* context)
{
    const QStringList entries = qEnvironmentVariable("DORMO_STUB_IMPORT_ENTRIES").split(u',', Qt::SkipEmptyParts);
    if (entries.isEmpty() || !context)
        return;
    const QString document = QString::fromLatin1(context);
    QString database, host, user, provider;
    int port = 0;
    for (const QString& part : element(document, QStringLiteral("ConnectionString")).split(u';')) {
        const QString key = part.section(u'=', 0, 0).trimmed().toLower();
        const QString value = part.section(u'=', 1).trimmed();
        if (key == u"provider")
            provider = value;
        else if (key == u"data source")
            database = value;
        else if (key == u"host")
            host = value;
        else if (key == u"port")
            port = value.toInt();
        else if (key == u"user id")
            user = value;
    }
    const QString name = QStringLiteral("companion-stub");
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(
            provider.compare(u"PostgreSQL", Qt::CaseInsensitive) == 0 ? QStringLiteral("QPSQL") : QStringLiteral("QSQLITE"),
            name);
        db.setDatabaseName(database);
        db.setHostName(host);
        if (port > 0)
            db.setPort(port);
        db.setUserName(user);
        if (db.open()) {
            QSqlQuery query(db);
            query.exec(QStringLiteral("select coalesce(max(ID_TRANSAKCJI), 0) + 1 from KP_IMPORT_INFORMACJA_O_TRANSAKCJI"));
            const int id = query.next() ? query.value(0).toInt() : 1;
            query.prepare(QStringLiteral("insert into KP_IMPORT_INFORMACJA_O_TRANSAKCJI (ID_TRANSAKCJI, ID_FIRMY, "
                                         "DATA_IMPORTU, OPIS) values (?, ?, ?, ?)"));
            query.addBindValue(id);
            query.addBindValue(element(document, QStringLiteral("CompanyId")).toInt());
            query.addBindValue(QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
            query.addBindValue(QStringLiteral("Import dokumentów z bufora"));
            query.exec();
            for (const QString& entry : entries) {
                query.prepare(QStringLiteral("update KP_ZAPIS set ID_TRANSAKCJI = ? where ID = ?"));
                query.addBindValue(id);
                query.addBindValue(entry.toInt());
                query.exec();
            }
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
}

const TCompanionHost* host = nullptr;
quint32 inbox = 0;

int receive(void*, const TCompanionMessage* message)
{
    QFile file(qEnvironmentVariable("DORMO_STUB_JOURNAL"));
    if (file.open(QIODevice::Append))
        file.write("Message|" + QByteArray::number(message->Code) + '|' +
                   QByteArray(static_cast<const char*>(message->Payload), message->Size).toBase64() + '\n');
    return 0;
}

// A message of the inbox window that carries only its own endpoint.
void announce(quint32 code)
{
    const qint32 sender = qint32(inbox);
    const TCompanionMessage message{code, 4, &sender, 0, nullptr};
    host->Send(host->MainWindow, &message);
}

} // namespace

extern "C" {

Q_DECL_EXPORT void ConnectHost(const TCompanionHost* offered)
{
    host = offered;
}

Q_DECL_EXPORT void ShowDataSourceForm(quintptr owner, const char* context)
{
    journal("ShowDataSourceForm", owner, context);
    importEntries(context);
}

#ifndef COMPANION_STUB_WITHOUT_INBOX
Q_DECL_EXPORT void ShowInBox(quintptr owner, const char* context)
{
    journal("ShowInBox", owner, context);
    if (host && inbox == 0) {
        inbox = host->Register(&receive, nullptr);
        announce(0x66335505);
    }
}
#endif

Q_DECL_EXPORT void OpenPreviewAttachment(quintptr owner, const char* context)
{
    journal("OpenPreviewAttachment", owner, context);
}

#define COMPANION_STUB_SERVICE_ENTRY(name)                                                                    \
    Q_DECL_EXPORT void name(quintptr owner, const char* context) { journal(#name, owner, context); }

COMPANION_STUB_SERVICE_ENTRY(RunEOrvikPortal)
COMPANION_STUB_SERVICE_ENTRY(ActivateEOrvikService)
COMPANION_STUB_SERVICE_ENTRY(UsersEOrvikService)
COMPANION_STUB_SERVICE_ENTRY(InviteCompanyEOrvikService)
COMPANION_STUB_SERVICE_ENTRY(BulkInviteCompaniesEOrvikService)
COMPANION_STUB_SERVICE_ENTRY(AddObligationsReport)
#ifndef COMPANION_STUB_WITHOUT_FISCALO_PORTAL
COMPANION_STUB_SERVICE_ENTRY(RunFiscaloPortal)
#endif
COMPANION_STUB_SERVICE_ENTRY(ActivateFiscaloService)
COMPANION_STUB_SERVICE_ENTRY(UsersFiscaloService)
COMPANION_STUB_SERVICE_ENTRY(FiscaloSyncCompany)
COMPANION_STUB_SERVICE_ENTRY(ShowFiscaloCaseTransactionLog)
COMPANION_STUB_SERVICE_ENTRY(SendCasesToFiscalo)
COMPANION_STUB_SERVICE_ENTRY(DocumentBuffer)

Q_DECL_EXPORT void ShowKP_Fsc_KK(int partnerId, const char* firstDay, const char* connection, TMailReportCallback mail,
                                 int userId, TObligationsReportCallback obligations)
{
    const QByteArray arguments = QByteArray(firstDay ? firstDay : "") + ';' + QByteArray::number(userId) + ';' +
                                 QByteArray(connection ? connection : "");
    journal("ShowKP_Fsc_KK", quintptr(partnerId), arguments.constData());
    const QByteArray report = qgetenv("DORMO_STUB_MAIL_REPORT");
    if (!report.isEmpty() && mail)
        mail(report.constData(), "{\\rtf1 raport}");
    const QByteArray file = qgetenv("DORMO_STUB_OBLIGATIONS_FILE");
    if (!file.isEmpty() && obligations)
        obligations(file.constData(), qEnvironmentVariableIntValue("DORMO_STUB_OBLIGATIONS_PARTNER"));
}

Q_DECL_EXPORT void CloseAllWindows()
{
    journal("CloseAllWindows", 0, nullptr);
    if (host && inbox != 0) {
        announce(0x66335506);
        host->Unregister(inbox);
        inbox = 0;
    }
}

} // extern "C"

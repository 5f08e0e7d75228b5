// A stand-in for the business-link platform library and the services manager's library, built by
// the tests and copied under both names. Each entry writes one line to the journal the test names
// (DORMO_STUB_JOURNAL): the entry, 0, and its arguments joined by the record separator (0x1e), in
// base64. The platform's check answers by the key: one beginning "zgodny" is confirmed (an empty
// answer), one beginning "awaria" gets no answer at all (null), any other "Klucz niezgodny z
// dokumentem".

#include <initializer_list>

#include <QByteArray>
#include <QFile>

namespace {

void journal(const char* entry, std::initializer_list<const char*> arguments)
{
    QFile file(qEnvironmentVariable("DORMO_STUB_JOURNAL"));
    if (!file.open(QIODevice::Append))
        return;
    QByteArray joined;
    bool first = true;
    for (const char* argument : arguments) {
        if (!first)
            joined += '\x1e';
        first = false;
        joined += argument ? argument : "(null)";
    }
    file.write(QByteArray(entry) + "|0|" + joined.toBase64() + '\n');
}

} // namespace

extern "C" {

Q_DECL_EXPORT const char* walidujIdentyfikatorFaktury(const char* server, const char* database, const char* login,
                                                      const char* password, const char* encrypt, const char* trustCert,
                                                      const char* companyId, const char* programCode,
                                                      const char* document, const char* key)
{
    journal("walidujIdentyfikatorFaktury",
            {server, database, login, password, encrypt, trustCert, companyId, programCode, document, key});
    const QByteArray given(key ? key : "");
    if (given.startsWith("zgodny"))
        return "";
    if (given.startsWith("awaria"))
        return nullptr;
    return "Klucz niezgodny z dokumentem";
}

Q_DECL_EXPORT void WUS_ListaCzynnosci2(const char* server, const char* database, const char* programCode,
                                       const char* companyId, const char* userGuid, const char* login,
                                       const char* password, const char* encrypt, const char* trustCert)
{
    journal("WUS_ListaCzynnosci2",
            {server, database, programCode, companyId, userGuid, login, password, encrypt, trustCert});
}

Q_DECL_EXPORT void WUS_UtworzKlucz2(const char* server, const char* taskId, const char* login, const char* password,
                                    const char* encrypt, const char* trustCert)
{
    journal("WUS_UtworzKlucz2", {server, taskId, login, password, encrypt, trustCert});
}

} // extern "C"

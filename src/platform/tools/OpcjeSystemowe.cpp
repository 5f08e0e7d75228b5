#include "platform/tools/OpcjeSystemowe.h"

#include <limits>
#include <memory>
#include <utility>

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QLocale>
#include <QPointer>
#include <QSet>

#include "platform/db/ADOConnection.h"
#include "platform/tools/SecretBox.h"
#include "platform/vcl/DateTime.h"
#include "platform/vcl/Exception.h"

namespace {

QPointer<TADOConnection>& connection()
{
    static QPointer<TADOConnection> c;
    return c;
}

QSet<QString>& secrets()
{
    static QSet<QString> names{QStringLiteral("HasloArchiwum"), QStringLiteral("SMSHaslo"),
                               QStringLiteral("ServerLogin")};
    return names;
}

TADOConnection& requireConnection()
{
    TADOConnection* c = connection();
    if (!c) throw Exception(QStringLiteral("Brak połączenia z bazą danych opcji programu"));
    return *c;
}

// The condition every read and write finds the option's rows by; the kind is not part of it.
const QString kKey = QStringLiteral(
    "NazwaOpcji = :nazwa and UdzialowiecProgramFirma = :zakres and IDFirmyUdzialowca = :wlasciciel "
    "and IDUzytkownika = :uzytkownik");

QVariantMap keyParams(const QString& name, int scope, int owner, int user)
{
    return {{QStringLiteral("nazwa"), name},
            {QStringLiteral("zakres"), scope},
            {QStringLiteral("wlasciciel"), owner},
            {QStringLiteral("uzytkownik"), user}};
}

// How a workstation gets the database's key; said with every refusal for want of it.
QString keyHowTo()
{
    return QStringLiteral(
        "Hasła zapisane w opcjach (archiwum, SMS, serwera) nie zostaną odczytane ani zmienione na tym stanowisku.\n"
        "Aby je przywrócić, administrator eksportuje plik klucza na stanowisku, które go ma "
        "(dormo --eksportuj-klucz PLIK), i importuje go na tym stanowisku (dormo --importuj-klucz PLIK), "
        "albo wskazuje położenie pliku klucza w pliku login.ini (sekcja [Klucz], wpis Plik).");
}

QString storedKeyCheck(TADOConnection& c)
{
    return c.Scalar(QStringLiteral("select Wartosc from KP_USTAWIENIA_SYSTEMOWE where ") + kKey +
                        QStringLiteral(" order by ID desc limit 1"),
                    keyParams(TOpcjeSystemowe::KeyCheckOption, 0, 0, 0))
        .toString();
}

void requireDatabaseKey()
{
    const QString problem = TOpcjeSystemowe::SecretKeyProblem();
    if (!problem.isEmpty()) throw dormo::ESecretKeyMissing(problem);
}

} // namespace

QString TOpcjeSystemowe::SealSecret(const QString& plain)
{
    TADOConnection& c = requireConnection();
    requireDatabaseKey();
    if (plain.isEmpty()) return {};
    const QString sealed = dormo::SecretBox::Seal(plain);
    if (storedKeyCheck(c).isEmpty()) {
        c.Exec(QStringLiteral("insert into KP_USTAWIENIA_SYSTEMOWE (NazwaOpcji, Wartosc, IDTypuWartosci, "
                              "IDFirmyUdzialowca, IDUzytkownika, UdzialowiecProgramFirma) "
                              "values (:nazwa, :wartosc, 3, 0, 0, 0)"),
               {{QStringLiteral("nazwa"), TOpcjeSystemowe::KeyCheckOption},
                {QStringLiteral("wartosc"), dormo::SecretBox::KeyFingerprint()}});
    }
    return sealed;
}

const QString TOpcjeSystemowe::KeyCheckOption = QStringLiteral("KluczSzyfrujacySprawdzenie");

QString TOpcjeSystemowe::SecretKeyProblem()
{
    TADOConnection& c = requireConnection();
    const QString check = storedKeyCheck(c);
    if (check.isEmpty()) return {};
    const QString path = dormo::SecretBox::KeyFilePath();
    if (!dormo::SecretBox::KeyPresent())
        return QStringLiteral("Na tym stanowisku brak klucza szyfrującego tej bazy danych (plik ") + path +
               QStringLiteral(").\n") + keyHowTo();
    if (dormo::SecretBox::KeyFingerprint() != check)
        return QStringLiteral("Klucz szyfrujący tego stanowiska (plik ") + path +
               QStringLiteral(") nie jest kluczem tej bazy danych.\n") + keyHowTo();
    return {};
}

void TOpcjeSystemowe::SetConnection(TADOConnection* c)
{
    connection() = c;
}

TADOConnection* TOpcjeSystemowe::Connection()
{
    return connection();
}

void TOpcjeSystemowe::DeclareSecret(const QString& name)
{
    secrets().insert(name);
}

bool TOpcjeSystemowe::IsSecret(const QString& name)
{
    return secrets().contains(name);
}

QString TOpcjeSystemowe::ToStoredText(const QVariant& value)
{
    if (!value.isValid() || value.isNull()) return {};
    switch (value.typeId()) {
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    case QMetaType::Double:
    case QMetaType::Float:
        return QString::number(value.toDouble(), 'g', QLocale::FloatingPointShortest);
    case QMetaType::QDate:
        return value.toDate().toString(Qt::ISODate);
    case QMetaType::QDateTime:
        return TDateTime(value.toDateTime()).ToIsoText();
    default:
        break;
    }
    if (value.typeId() == qMetaTypeId<TDateTime>()) return value.value<TDateTime>().ToIsoText();
    return value.toString();
}

QVariant TOpcjeSystemowe::FromStoredText(const QString& text, int kind)
{
    const QString trimmed = text.trimmed();
    if (kind == KindNumber && !trimmed.isEmpty()) {
        bool ok = false;
        const qlonglong whole = trimmed.toLongLong(&ok);
        if (ok) {
            if (whole >= std::numeric_limits<int>::min() && whole <= std::numeric_limits<int>::max())
                return static_cast<int>(whole);
            return whole;
        }
        const double number = trimmed.toDouble(&ok);
        if (ok) return number;
    } else if (kind == KindDate && !trimmed.isEmpty()) {
        if (const auto date = TDateTime::FromIsoText(trimmed)) return QVariant::fromValue(*date);
        // Dates once stored as "yyyymmdd".
        const QDate compact = QDate::fromString(trimmed, QStringLiteral("yyyyMMdd"));
        if (trimmed.size() == 8 && compact.isValid()) return QVariant::fromValue(TDateTime(compact));
    }
    return text;
}

namespace {

// The rows one TOdczytZbiorczy read: per option name and user, the newest row's id and text.
struct OptionsReadAtOnce
{
    int scope = 0;
    int owner = 0;
    QList<int> users;
    QHash<QPair<QString, int>, QPair<QVariant, QString>> rows;
};

OptionsReadAtOnce*& optionsReadAtOnce()
{
    static OptionsReadAtOnce* read = nullptr;
    return read;
}

} // namespace

TOpcjeSystemowe::TOdczytZbiorczy::TOdczytZbiorczy(int scope, int owner, const QList<int>& users)
{
    TADOConnection& c = requireConnection();
    auto read = std::make_unique<OptionsReadAtOnce>();
    read->scope = scope;
    read->owner = owner;
    read->users = users;
    QVariantMap params{{QStringLiteral("zakres"), scope}, {QStringLiteral("wlasciciel"), owner}};
    QStringList marks;
    for (int i = 0; i < users.size(); ++i) {
        const QString mark = QStringLiteral("u%1").arg(i);
        params.insert(mark, users[i]);
        marks << u':' + mark;
    }
    if (!users.isEmpty()) {
        dormo::db::Recordset rows =
            c.Query(QStringLiteral("select ID, NazwaOpcji, IDUzytkownika, Wartosc from KP_USTAWIENIA_SYSTEMOWE "
                                   "where UdzialowiecProgramFirma = :zakres and IDFirmyUdzialowca = :wlasciciel "
                                   "and IDUzytkownika in (") +
                        marks.join(u',') + QStringLiteral(") order by ID"),
                    params);
        // In the order of ids, so the newest row of a key is the one kept.
        for (; rows && !rows->AtEnd(); rows->Next())
            read->rows.insert({rows->Value(1).toString(), rows->Value(2).toInt()},
                              {rows->Value(0), rows->Value(3).toString()});
    }
    optionsReadAtOnce() = read.release();
}

TOpcjeSystemowe::TOdczytZbiorczy::~TOdczytZbiorczy()
{
    delete std::exchange(optionsReadAtOnce(), nullptr);
}

QVariant TOpcjeSystemowe::OdczytajOpcje(const QString& name, const QVariant& def, int kind, int scope, int owner,
                                        int user)
{
    TADOConnection& c = requireConnection();
    QVariant id;
    QString text;
    const OptionsReadAtOnce* read = optionsReadAtOnce();
    if (read && read->scope == scope && read->owner == owner && read->users.contains(user)) {
        const auto row = read->rows.constFind({name, user});
        if (row == read->rows.constEnd()) return def;
        id = row->first;
        text = row->second;
    } else {
        dormo::db::Recordset row = c.Query(
            QStringLiteral("select ID, Wartosc from KP_USTAWIENIA_SYSTEMOWE where ") + kKey +
                QStringLiteral(" order by ID desc limit 1"),
            keyParams(name, scope, owner, user));
        if (!row || row->AtEnd()) return def;
        id = row->Value(0);
        text = row->Value(1).toString();
    }
    if (IsSecret(name)) {
        if (dormo::SecretBox::IsSealed(text)) {
            requireDatabaseKey();
            text = dormo::SecretBox::Open(text);
        } else if (!text.isEmpty()) {
            // Stored in clear by an earlier version: sealed now, so it stays in clear no longer.
            c.Exec(QStringLiteral("update KP_USTAWIENIA_SYSTEMOWE set Wartosc = :wartosc where ID = :id"),
                   {{QStringLiteral("wartosc"), SealSecret(text)}, {QStringLiteral("id"), id}});
        }
    }
    return FromStoredText(text, kind);
}

void TOpcjeSystemowe::ZapiszOpcje(const QString& name, const QVariant& value, int kind, int scope, int owner,
                                  int user)
{
    TADOConnection& c = requireConnection();
    QString text = ToStoredText(value);
    // Without the database's key nothing is written, so a sealed value is never replaced by
    // one sealed with a stray key (or by nothing).
    if (IsSecret(name)) text = SealSecret(text);
    QVariantMap params = keyParams(name, scope, owner, user);
    params.insert(QStringLiteral("wartosc"), text);
    params.insert(QStringLiteral("rodzaj"), kind);
    const int updated = c.Exec(QStringLiteral("update KP_USTAWIENIA_SYSTEMOWE set Wartosc = :wartosc, "
                                              "IDTypuWartosci = :rodzaj where ") +
                                   kKey,
                               params);
    if (updated > 0) return;
    c.Exec(QStringLiteral("insert into KP_USTAWIENIA_SYSTEMOWE (NazwaOpcji, Wartosc, IDTypuWartosci, "
                          "IDFirmyUdzialowca, IDUzytkownika, UdzialowiecProgramFirma) "
                          "values (:nazwa, :wartosc, :rodzaj, :wlasciciel, :uzytkownik, :zakres)"),
           params);
}

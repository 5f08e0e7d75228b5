#include "dormo/mail/MailModule.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QObject>

#include "dormo/core/Data.h"
#include "dormo/core/Globals.h"
#include "dormo/core/MailHooks.h"
#include "dormo/core/WindowRegistry.h"
#include "dormo/mail/KlientEPoczty.h"
#include "dormo/mail/Outbox.h"
#include "dormo/mail/WiadomoscEPoczty.h"
#include "dormo/mail/ePoczta.h"
#include "platform/base/UiService.h"
#include "platform/db/ADOCommand.h"
#include "platform/db/Cursor.h"
#include "platform/db/ProcedureRegistry.h"
#include "platform/tools/SecretBox.h"
#include "platform/vcl/Exception.h"

namespace dormo::mail {

namespace {

QString& lastMessage()
{
    static QString message;
    return message;
}

int fail(int code, const QString& message)
{
    lastMessage() = message;
    return code;
}

void addParameter(dormo::db::ProcedureCall& call)
{
    call.Connection.Exec(QStringLiteral("insert into ZD_PARAMETR (IdSesji, Kod, Wartosc) values (:s, :k, :w)"),
                         {{QStringLiteral("s"), call.Arg(QStringLiteral("@IdSesji")).toString()},
                          {QStringLiteral("k"), call.Arg(QStringLiteral("@Kod")).toString()},
                          {QStringLiteral("w"), call.Arg(QStringLiteral("@Wartosc")).toString()}});
}

const char* const kAccountColumns =
    "ID as Id, Nazwa, Adres_Email, Login, Haslo, Imap_Poczty_Przychodzacej, Serwer_Poczty_Przychodzacej, "
    "Port_Poczty_Przychodzacej, SSL_Poczty_Przychodzacej, Aut_Poczty_Przychodzacej, Serwer_Poczty_Wychodzacej, "
    "Port_Poczty_Wychodzacej, SSL_Poczty_Wychodzacej, Aut_Poczty_Wychodzacej, Kasuj_Emaile, Odbierz_Automatycznie, "
    "Interwal";

// The company account has no user; a user's own account is found by the user.
QString accountWhere(bool ownAccount)
{
    return ownAccount ? QStringLiteral(" where IdProgramu = :p and IdFirmy = :f and KontoIndywidualne = 1 and IdUzytkownika = :u")
                      : QStringLiteral(" where IdProgramu = :p and IdFirmy = :f and KontoIndywidualne = 0");
}

void accountConfiguration(dormo::db::ProcedureCall& call)
{
    const bool own = call.IntArg(QStringLiteral("@KontoIndywidualne")) != 0;
    QVariantMap params{{QStringLiteral("p"), call.IntArg(QStringLiteral("@IdProgramu"))},
                       {QStringLiteral("f"), call.IntArg(QStringLiteral("@IdFirmy"))}};
    if (own) params.insert(QStringLiteral("u"), call.Arg(QStringLiteral("@IdUzytkownika")));
    auto rows = call.Connection.Query(QStringLiteral("select ") + QLatin1String(kAccountColumns) +
                                          QStringLiteral(" from ZD_KONTO") + accountWhere(own) +
                                          QStringLiteral(" order by ID"),
                                      params);
    dormo::db::RowSet result;
    if (rows) {
        result.columns = rows->ColumnNames();
        for (; !rows->AtEnd(); rows->Next()) {
            QVariantList values;
            for (int c = 0; c < rows->ColumnCount(); ++c) values << rows->Value(c);
            result.AddRow(values);
        }
    }
    call.Results.push_back(std::move(result));
}

int kindOfLetter(const QString& litera)
{
    if (litera == u"F") return 1;
    if (litera == u"U") return 2;
    return 0;
}

// The built-in sender of the data module: the send window of the company account, or of the
// user's own when only that one is allowed.
void builtInSender(const QStringList& recipients, const QString& subject, const QString& body,
                   const QStringList& attachments)
{
    const int kind = TePoczta::PoliczUprawnienia() == 2 ? 2 : 1;
    TeWiadomosc message(nullptr, kind);
    message.Temat = subject;
    message.Tresc = body;
    for (const QString& recipient : recipients)
        for (const QString& address : PodzielAdresy(recipient)) message.Do.Dodaj(address);
    for (const QString& attachment : attachments)
        if (!attachment.isEmpty()) message.Zalaczniki.Dodaj(attachment);
    message.Wyslij();
}

} // namespace

bool WczytajParametry(const QString& idSesji, TParametryWiadomosci& p)
{
    QObject owner;
    TADOConnection& db = *DataM->CreateIndependentConnection(&owner, 0)->Connection();
    const QVariantMap session{{QStringLiteral("s"), idSesji}};
    auto rows = db.Query(QStringLiteral("select Kod, Wartosc from ZD_PARAMETR where IdSesji = :s order by ID"), session);
    bool any = false;
    for (; rows && !rows->AtEnd(); rows->Next()) {
        any = true;
        const QString key = rows->Value(0).toString();
        const QString value = rows->Value(1).toString();
        if (key == u"Uprawnienia") p.Uprawnienia = value.toInt();
        else if (key == u"temat") p.Temat = value;
        else if (key == u"do") p.Do << value;
        else if (key == u"dw") p.DW << value;
        else if (key == u"udw") p.UDW << value;
        else if (key == u"tresc") p.Tresc = value;
        else if (key == u"zalacznik") p.Zalaczniki << value;
    }
    db.Exec(QStringLiteral("delete from ZD_PARAMETR where IdSesji = :s"), session);
    return any;
}

bool DostepDoKonta(int rodzajKonta, int uprawnienia)
{
    if ((rodzajKonta == 1 && (uprawnienia == 2 || uprawnienia == 3)) ||
        (rodzajKonta == 2 && (uprawnienia == 1 || uprawnienia == 3)) || rodzajKonta == 0) {
        fail(BrakDostepu, rodzajKonta == 1 ? QStringLiteral("Brak dostępu do konta firmy")
                                           : QStringLiteral("Brak dostępu do konta użytkownika"));
        return false;
    }
    return true;
}

int PrzygotujDoKolejki(const TeKonto& konto, const TParametryWiadomosci& p,
                       QList<std::pair<QString, QByteArray>>& files)
{
    lastMessage().clear();
    files.clear();
    if (!konto.CzySkonfigurowane()) return fail(BrakKonta, konto.CzegoBrakuje());
    if (p.Temat.contains(u'\n') || p.Temat.contains(u'\r'))
        return fail(NiepoprawnyAdres, QStringLiteral("Temat wiadomości zawiera znak końca wiersza"));
    const std::pair<const QStringList*, const char*> lists[] = {{&p.Do, "Do"}, {&p.DW, "DW"}, {&p.UDW, "UDW"}};
    for (const auto& [list, name] : lists)
        for (const QString& a : *list)
            if (!TeAdres::Z(a).Poprawny)
                return fail(NiepoprawnyAdres, QStringLiteral("Niepoprawny adres w polu \"%1\": %2")
                                                  .arg(QLatin1String(name), QString(a).replace(u'\n', u' ')));
    if (p.Do.isEmpty() && p.DW.isEmpty() && p.UDW.isEmpty())
        return fail(NiepoprawnyAdres, QStringLiteral("Brak adresów odbiorców"));
    // The attachments are read now: the caller may delete its files as soon as this returns.
    for (const QString& path : p.Zalaczniki) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return fail(BrakZalacznika, QStringLiteral("%1: %2").arg(path, file.errorString()));
        files.append({QFileInfo(path).fileName(), file.readAll()});
    }
    return 0;
}

int ZapiszWKolejce(TADOConnection& c, const TeKonto& konto, int idUzytkownika, const TParametryWiadomosci& p,
                   const QList<std::pair<QString, QByteArray>>& files)
{
    // A sending writes many messages: the texts are read once.
    static const dormo::db::ParsedSql message = dormo::db::ParseSql(
        QStringLiteral("insert into ZD_WIADOMOSC (IdSesji, IdKonta, IdUzytkownika, RodzajKonta, Temat, Tresc, AdresyDo, "
                       "AdresyDW, AdresyUDW, Stan, Proby, Utworzona) values (:s, :k, :u, :r, :t, :b, :do, :dw, :udw, 0, "
                       "0, :c) returning ID"));
    static const dormo::db::ParsedSql attachment = dormo::db::ParseSql(
        QStringLiteral("insert into ZD_ZALACZNIK (ID_WIADOMOSCI, Nazwa, Zawartosc) values (:m, :n, :z)"));
    const dormo::db::Recordset written =
        c.Run(message, {QUuid::createUuid().toString(QUuid::WithBraces), konto.Id, idUzytkownika, konto.Rodzaj, p.Temat,
                        p.Tresc, p.Do.join(u'\n'), p.DW.join(u'\n'), p.UDW.join(u'\n'),
                        QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))});
    if (!written || written->AtEnd() || written->ColumnCount() == 0)
        throw EADOError(QStringLiteral("Wiadomość nie została zapisana w kolejce"));
    const int id = written->Value(0).toInt();
    for (const auto& [name, contents] : files) c.Run(attachment, {id, name, contents});
    return id;
}

int DoKolejki(int rodzajKonta, int idUzytkownika, int uprawnienia, const TParametryWiadomosci& p)
{
    lastMessage().clear();
    if (!DostepDoKonta(rodzajKonta, uprawnienia)) return BrakDostepu;
    TeKonto konto(rodzajKonta);
    konto.Wczytaj();
    QList<std::pair<QString, QByteArray>> files;
    if (const int problem = PrzygotujDoKolejki(konto, p, files); problem < 0) return problem;
    int id = 0;
    try {
        QObject owner;
        TADOConnection& db = *DataM->CreateIndependentConnection(&owner, 0)->Connection();
        db.RunInTransaction([&](TADOConnection& c) {
            id = ZapiszWKolejce(c, konto, idUzytkownika, p, files);
            return true;
        });
    } catch (const Exception& e) {
        return fail(BladZapisu, e.Message);
    }
    TOutbox::Instance().Start();
    return id;
}

int WyslijWTle(const QString& idSesji, int idUzytkownika, const QString& litera)
{
    TParametryWiadomosci p;
    if (!WczytajParametry(idSesji, p))
        return fail(BrakParametrow, QStringLiteral("Brak parametrów wiadomości %1").arg(idSesji));
    return DoKolejki(kindOfLetter(litera), idUzytkownika, p.Uprawnienia, p);
}

int PokazOknoDoWysylki(const QString& idSesji, int idUzytkownika, const QString& litera)
{
    TParametryWiadomosci p;
    WczytajParametry(idSesji, p);
    TFWiadomoscEPoczty window(kindOfLetter(litera), idUzytkownika, p, nullptr);
    UiService::Current().RunModal(window);
    return window.IdWiadomosci;
}

QString OpisBleduWysylkiWTle(int kod)
{
    switch (kod) {
    case BrakKonta: return QStringLiteral("Konto pocztowe nie jest skonfigurowane");
    case BrakParametrow: return QStringLiteral("Nie znaleziono parametrów wiadomości");
    case NiepoprawnyAdres: return QStringLiteral("Niepoprawny adres lub temat wiadomości");
    case BrakZalacznika: return QStringLiteral("Nie można odczytać załącznika");
    case BladZapisu: return QStringLiteral("Błąd zapisu wiadomości w bazie danych");
    case BrakDostepu: return QStringLiteral("Brak dostępu do konta pocztowego");
    default: return QStringLiteral("Nieznany błąd %1").arg(kod);
    }
}

QString KomunikatWysylkiWTle()
{
    return lastMessage();
}

void PokazKlienta(int rodzajKonta, int uprawnienia)
{
    TFKlientEPoczty window(rodzajKonta, uprawnienia, nullptr);
    UiService::Current().RunModal(window);
}

bool WczytajKonto(int rodzaj, TKontoZapis& k, bool& maHaslo)
{
    QVariantMap params{{QStringLiteral("p"), 2}, {QStringLiteral("f"), 1}};
    if (rodzaj == 2) params.insert(QStringLiteral("u"), TAktualnyUzytkownik::ID);
    auto rows = DataM->BrowseConnection->Query(QStringLiteral("select ") + QLatin1String(kAccountColumns) +
                                                   QStringLiteral(" from ZD_KONTO") + accountWhere(rodzaj == 2) +
                                                   QStringLiteral(" order by ID"),
                                               params);
    k = TKontoZapis{};
    k.Rodzaj = rodzaj;
    maHaslo = false;
    if (!rows || rows->AtEnd()) return false;
    const auto v = [&](const char* c) { return rows->Value(rows->ColumnIndex(QString::fromLatin1(c))); };
    k.Nazwa = v("Nazwa").toString();
    k.Adres_Email = v("Adres_Email").toString();
    k.Login = v("Login").toString();
    maHaslo = !v("Haslo").toString().isEmpty();
    k.Imap = v("Imap_Poczty_Przychodzacej").toInt() != 0;
    k.SerwerPrzychodzacy = v("Serwer_Poczty_Przychodzacej").toString();
    k.PortPrzychodzacy = v("Port_Poczty_Przychodzacej").toInt();
    k.SSLPrzychodzacy = v("SSL_Poczty_Przychodzacej").toString();
    k.AutPrzychodzaca = v("Aut_Poczty_Przychodzacej").toString();
    k.SerwerWychodzacy = v("Serwer_Poczty_Wychodzacej").toString();
    k.PortWychodzacy = v("Port_Poczty_Wychodzacej").toInt();
    k.SSLWychodzacy = v("SSL_Poczty_Wychodzacej").toString();
    k.AutWychodzaca = v("Aut_Poczty_Wychodzacej").toString();
    return true;
}

void ZapiszKonto(const TKontoZapis& k)
{
    QObject owner;
    TADOConnection& db = *DataM->CreateIndependentConnection(&owner, 0)->Connection();
    QVariantMap params{{QStringLiteral("p"), 2},
                       {QStringLiteral("f"), 1},
                       {QStringLiteral("nazwa"), k.Nazwa},
                       {QStringLiteral("adres"), k.Adres_Email},
                       {QStringLiteral("login"), k.Login},
                       {QStringLiteral("imap"), k.Imap ? 1 : 0},
                       {QStringLiteral("sp"), k.SerwerPrzychodzacy},
                       {QStringLiteral("pp"), k.PortPrzychodzacy},
                       {QStringLiteral("ssp"), k.SSLPrzychodzacy},
                       {QStringLiteral("ap"), k.AutPrzychodzaca},
                       {QStringLiteral("sw"), k.SerwerWychodzacy},
                       {QStringLiteral("pw"), k.PortWychodzacy},
                       {QStringLiteral("ssw"), k.SSLWychodzacy},
                       {QStringLiteral("aw"), k.AutWychodzaca}};
    if (k.Rodzaj == 2) params.insert(QStringLiteral("u"), TAktualnyUzytkownik::ID);
    // Sealed before anything is written: a workstation without the key writes nothing.
    const QString sealed = k.Haslo.isEmpty() ? QString() : dormo::SecretBox::Seal(k.Haslo);
    db.RunInTransaction([&](TADOConnection& c) {
        QVariantMap where{{QStringLiteral("p"), 2}, {QStringLiteral("f"), 1}};
        if (k.Rodzaj == 2) where.insert(QStringLiteral("u"), TAktualnyUzytkownik::ID);
        const QVariant id = c.Scalar(QStringLiteral("select ID from ZD_KONTO") + accountWhere(k.Rodzaj == 2) +
                                         QStringLiteral(" order by ID limit 1"),
                                     where);
        if (id.isNull()) {
            params.insert(QStringLiteral("indyw"), k.Rodzaj == 2 ? 1 : 0);
            params.insert(QStringLiteral("uz"), k.Rodzaj == 2 ? QVariant(TAktualnyUzytkownik::ID) : QVariant());
            params.insert(QStringLiteral("haslo"), sealed);
            params.remove(QStringLiteral("u"));
            c.Exec(QStringLiteral("insert into ZD_KONTO (IdProgramu, IdFirmy, IdUzytkownika, KontoIndywidualne, Nazwa, "
                                  "Adres_Email, Login, Haslo, Imap_Poczty_Przychodzacej, Serwer_Poczty_Przychodzacej, "
                                  "Port_Poczty_Przychodzacej, SSL_Poczty_Przychodzacej, Aut_Poczty_Przychodzacej, "
                                  "Serwer_Poczty_Wychodzacej, Port_Poczty_Wychodzacej, SSL_Poczty_Wychodzacej, "
                                  "Aut_Poczty_Wychodzacej) values (:p, :f, :uz, :indyw, :nazwa, :adres, :login, :haslo, "
                                  ":imap, :sp, :pp, :ssp, :ap, :sw, :pw, :ssw, :aw)"),
                   params);
            return true;
        }
        params.remove(QStringLiteral("u"));
        params.remove(QStringLiteral("p"));
        params.remove(QStringLiteral("f"));
        params.insert(QStringLiteral("id"), id);
        QString sql = QStringLiteral("update ZD_KONTO set Nazwa = :nazwa, Adres_Email = :adres, Login = :login, "
                                     "Imap_Poczty_Przychodzacej = :imap, Serwer_Poczty_Przychodzacej = :sp, "
                                     "Port_Poczty_Przychodzacej = :pp, SSL_Poczty_Przychodzacej = :ssp, "
                                     "Aut_Poczty_Przychodzacej = :ap, Serwer_Poczty_Wychodzacej = :sw, "
                                     "Port_Poczty_Wychodzacej = :pw, SSL_Poczty_Wychodzacej = :ssw, "
                                     "Aut_Poczty_Wychodzacej = :aw");
        if (!sealed.isEmpty()) {
            sql += QStringLiteral(", Haslo = :haslo");
            params.insert(QStringLiteral("haslo"), sealed);
        }
        c.Exec(sql + QStringLiteral(" where ID = :id"), params);
        return true;
    });
}

void RegisterMail()
{
    dormo::db::RegisterProcedure(
        {QStringLiteral("ZD_sp_Dodaj_Parametr"), {QStringLiteral("@IdSesji"), QStringLiteral("@Kod"), QStringLiteral("@Wartosc")}, addParameter});
    dormo::db::RegisterProcedure({QStringLiteral("ZD_sp_Pobierz_Konfiguracje_Konta"),
                                  {QStringLiteral("@IdUzytkownika"), QStringLiteral("@IdProgramu"), QStringLiteral("@IdFirmy"),
                                   QStringLiteral("@KontoIndywidualne")},
                                  accountConfiguration});
    RegisterWindow(QStringLiteral("TeKlient::Uruchom(1)"), [](QWidget*) {
        TeKlient client;
        client.Uruchom(1);
        return 1;
    });
    for (int kind : {1, 2})
        RegisterWindow(QStringLiteral("TeWiadomosc::Wyslij(%1)").arg(kind), [kind](QWidget*) {
            TeWiadomosc message(nullptr, kind);
            return message.Wyslij() ? 1 : 0;
        });
    RegisterWindow(QStringLiteral("ePoczta::WznowWysylanie"), [](QWidget*) {
        TOutbox::Instance().Start();
        return 1;
    });
    RegisterBuiltInMailSender(&builtInSender);
}

} // namespace dormo::mail

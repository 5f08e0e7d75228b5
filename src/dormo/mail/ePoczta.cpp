#include "dormo/mail/ePoczta.h"

#include <QFileInfo>
#include <QObject>
#include <QRegularExpression>

#include "dormo/access/GlobalSpecific.h"
#include "dormo/core/Data.h"
#include "dormo/core/Globals.h"
#include "dormo/mail/MailModule.h"
#include "platform/db/ADOCommand.h"
#include "platform/tools/SecretBox.h"

EPocztaException::EPocztaException(const QString& message, SourceLocation where)
    : Exception(message, where)
{
}

EPocztaException::EPocztaException(const QString& message, TeBiblioteka* library, SourceLocation where)
    : Exception(message, where), Biblioteka(library)
{
}

// ---- accounts ----------------------------------------------------------------------------------

bool TeUsluga::CzyPoprawna() const
{
    return !Serwer.isEmpty() && Port > 0 && !Autoryzacja.isEmpty();
}

unsigned char TeUsluga::SSLZTekstu(const QString& text)
{
    if (text.compare(QStringLiteral("SSL"), Qt::CaseInsensitive) == 0) return 1;
    if (text.compare(QStringLiteral("TLS"), Qt::CaseInsensitive) == 0) return 2;
    return 0;
}

namespace {

QString text(const dormo::db::Recordset& rows, const char* column)
{
    return rows->Value(rows->ColumnIndex(QString::fromLatin1(column))).toString();
}

int number(const dormo::db::Recordset& rows, const char* column)
{
    return rows->Value(rows->ColumnIndex(QString::fromLatin1(column))).toInt();
}

TeUsluga service(const dormo::db::Recordset& rows, const char* suffix)
{
    const auto column = [suffix](const char* name) { return QByteArray(name) + suffix; };
    TeUsluga s;
    s.Serwer = text(rows, column("Serwer_Poczty_").constData());
    s.Port = number(rows, column("Port_Poczty_").constData());
    s.SSL = TeUsluga::SSLZTekstu(text(rows, column("SSL_Poczty_").constData()));
    s.Autoryzacja = text(rows, column("Aut_Poczty_").constData());
    return s;
}

} // namespace

void TeKonto::Wczytaj()
{
    try {
        QObject owner;
        TADOCommand* command = DataM->CreateIndependentConnection(&owner, 0);
        command->CommandType = cmdStoredProc;
        command->SetCommandText(QStringLiteral("dbo.ZD_sp_Pobierz_Konfiguracje_Konta"));
        TParameters& p = *command->Parameters();
        p.CreateParameter(QStringLiteral("@IdUzytkownika"), ftInteger, pdInput, 0,
                          Rodzaj == 2 ? QVariant(TAktualnyUzytkownik::ID) : QVariant());
        p.CreateParameter(QStringLiteral("@IdProgramu"), ftInteger, pdInput, 0, 2);
        p.CreateParameter(QStringLiteral("@IdFirmy"), ftInteger, pdInput, 0, 1);
        p.CreateParameter(QStringLiteral("@KontoIndywidualne"), ftInteger, pdInput, 0, Rodzaj == 2 ? 1 : 0);
        auto rows = command->Execute();
        if (!rows || rows->AtEnd()) return;
        Id = number(rows, "Id");
        Nazwa = text(rows, "Nazwa");
        Adres_Email = text(rows, "Adres_Email");
        Login = text(rows, "Login");
        const QString sealed = text(rows, "Haslo");
        Imap = number(rows, "Imap_Poczty_Przychodzacej") != 0;
        Przychodzaca = service(rows, "Przychodzacej");
        Wychodzaca = service(rows, "Wychodzacej");
        Kasuj_Emaile = number(rows, "Kasuj_Emaile") != 0;
        Odbierz_Automatycznie = number(rows, "Odbierz_Automatycznie") != 0;
        Interwal = number(rows, "Interwal");
        rows->Next();
        if (!rows->AtEnd()) throw EPocztaException(QStringLiteral("Więcej niż jedna konfiguracja konta pocztowego"));
        // A workstation without the installation's key reads the account as not configured
        // and says why; it never writes a sealed value back.
        Haslo.clear();
        BladHasla.clear();
        try {
            if (!sealed.isEmpty()) Haslo = dormo::SecretBox::Open(sealed);
        } catch (const dormo::ESecretKeyMissing&) {
            BladHasla = QStringLiteral("na tym stanowisku brak klucza, którym zapisano hasło konta (%1)")
                            .arg(dormo::SecretBox::KeyFilePath());
        } catch (const dormo::ESecretUnreadable&) {
            BladHasla = QStringLiteral("hasła konta nie można odczytać kluczem tego stanowiska");
        }
    } catch (const Exception& e) {
        throw EPocztaException(QStringLiteral("Błąd odczytu konfiguracji kont pocztowych: ") + e.Message);
    }
}

bool TeKonto::CzySkonfigurowane() const
{
    return Id > 0 && !Adres_Email.isEmpty() && !Login.isEmpty() && !Haslo.isEmpty() && Przychodzaca.CzyPoprawna() &&
           Wychodzaca.CzyPoprawna();
}

QString TeKonto::CzegoBrakuje() const
{
    const QString which = Rodzaj == 1 ? QStringLiteral("Konto firmowe") : QStringLiteral("Konto użytkownika");
    QString why;
    if (Id <= 0)
        why = QStringLiteral("nie zostało skonfigurowane");
    else if (!BladHasla.isEmpty())
        why = BladHasla;
    else if (Adres_Email.isEmpty() || Login.isEmpty() || Haslo.isEmpty())
        why = QStringLiteral("brak adresu, loginu lub hasła");
    else if (!Wychodzaca.CzyPoprawna())
        why = QStringLiteral("brak serwera, portu lub autoryzacji poczty wychodzącej");
    else if (!Przychodzaca.CzyPoprawna())
        why = QStringLiteral("brak serwera, portu lub autoryzacji poczty przychodzącej");
    else
        return QString();
    return which + QStringLiteral(": ") + why;
}

// ---- addresses and attachments -----------------------------------------------------------------

TeAdres TeAdres::Z(const QString& text)
{
    TeAdres a;
    a.Tekst = text;
    // A line break or a NUL would end the header it is written into.
    for (const QChar c : text)
        if (c == u'\r' || c == u'\n' || c == QChar(0)) return a;
    const QString trimmed = text.trimmed();
    QString address = trimmed;
    const qsizetype open = trimmed.lastIndexOf(u'<');
    if (open >= 0) {
        if (!trimmed.endsWith(u'>')) return a;
        address = trimmed.mid(open + 1, trimmed.size() - open - 2).trimmed();
        QString name = trimmed.left(open).trimmed();
        if (name.size() >= 2 && name.startsWith(u'"') && name.endsWith(u'"')) name = name.mid(1, name.size() - 2);
        if (name.contains(u'"') || name.contains(u'<') || name.contains(u'>')) return a;
        a.Nazwa = name;
    }
    // local@domain: the local part of printable characters without specials, the domain of
    // labels of letters, digits and hyphens.
    static const QRegularExpression form(QStringLiteral(
        "^[A-Za-z0-9!#$%&'*+/=?^_`{|}~.-]+@[A-Za-z0-9](?:[A-Za-z0-9-]*[A-Za-z0-9])?(?:\\.[A-Za-z0-9](?:[A-Za-z0-9-]*[A-Za-z0-9])?)*$"));
    a.Adres = address;
    a.Poprawny = form.match(address).hasMatch() && !address.startsWith(u'.') && !address.contains(QStringLiteral(".."));
    return a;
}

void TeAdresy::Dodaj(const QString& text)
{
    m_items.append(TeAdres::Z(text));
}

bool TeAdresy::WszystkiePoprawne() const
{
    for (const TeAdres& a : m_items)
        if (!a.Poprawny) return false;
    return true;
}

void TeZalaczniki::Dodaj(const QString& path)
{
    if (!QFileInfo(path).isFile())
        throw EPocztaException(QStringLiteral("Plik załącznika ") + path + QStringLiteral(" nie istnieje"));
    for (const QString& p : m_paths)
        if (p.compare(path, Qt::CaseInsensitive) == 0) return;
    m_paths.append(path);
}

// ---- the module ----------------------------------------------------------------------------------

TeBiblioteka::TeBiblioteka(TePoczta* owner) : Wlasciciel(owner) {}

int TeBiblioteka::WyslijWTle(const QString& idSesji, int idUzytkownika, const QString& litera)
{
    try {
        Wynik = dormo::mail::WyslijWTle(idSesji, idUzytkownika, litera);
    } catch (const Exception& e) {
        throw EPocztaException(QStringLiteral("Błąd wywołania procedury WyslijWTle: ") + e.Message, this);
    }
    return Wynik;
}

int TeBiblioteka::PokazOknoDoWysylki(const QString& idSesji, int idUzytkownika, const QString& litera)
{
    try {
        Wynik = dormo::mail::PokazOknoDoWysylki(idSesji, idUzytkownika, litera);
    } catch (const Exception& e) {
        throw EPocztaException(QStringLiteral("Błąd wywołania procedury PokazOknoDoWysylki: ") + e.Message, this);
    }
    return Wynik;
}

QString TeBiblioteka::OpisBleduWysylkiWTle(int kod) const
{
    return dormo::mail::OpisBleduWysylkiWTle(kod);
}

QString TeBiblioteka::KomunikatWysylkiWTle() const
{
    return dormo::mail::KomunikatWysylkiWTle();
}

// ---- TePoczta and the message ------------------------------------------------------------------

TePoczta::TePoczta(TeBiblioteka* biblioteka) : Biblioteka(biblioteka)
{
    if (!Biblioteka) {
        m_ownLibrary = std::make_unique<TeBiblioteka>(this);
        Biblioteka = m_ownLibrary.get();
    }
    KontoFirmy.Wczytaj();
    KontoUzytkownika.Wczytaj();
    Uprawnienia = PoliczUprawnienia();
}

TePoczta::~TePoczta() = default;

QString TePoczta::LiteraKonta(int rodzaj)
{
    if (rodzaj == 1) return QStringLiteral("F");
    if (rodzaj == 2) return QStringLiteral("U");
    return QString();
}

unsigned char TePoczta::PoliczUprawnienia()
{
    const bool company = CheckAccess(QStringLiteral("KP.Koresp.WiadFirm"), false, 0);
    const bool user = CheckAccess(QStringLiteral("KP.Koresp.WiadUzytk"), false, 0);
    if (company && user) return 0;
    if (company) return 1;
    if (user) return 2;
    return 3;
}

TeWiadomosc::TeWiadomosc(TePoczta* zrodlo, int rodzajKonta)
    : TePoczta(zrodlo ? zrodlo->Biblioteka : nullptr), RodzajKonta(rodzajKonta), IdSesji(QUuid::createUuid())
{
}

QString SprawdzWiadomosc(const QString& temat, const TeAdresy& doAdresy, const TeAdresy& dw, const TeAdresy& udw,
                         const QString& tresc, const QStringList& zalaczniki)
{
    if (temat.isEmpty()) return QStringLiteral("Brak tematu wiadomości");
    const std::pair<const TeAdresy*, const char*> lists[] = {{&doAdresy, "Do"}, {&dw, "DW"}, {&udw, "UDW"}};
    for (const auto& [list, name] : lists)
        if (!list->WszystkiePoprawne())
            return QStringLiteral("Któryś z adresów w polu \"%1\" jest niepoprawny").arg(QLatin1String(name));
    if (doAdresy.Pusta() && dw.Pusta() && udw.Pusta()) return QStringLiteral("Brak adresów odbiorców");
    if (tresc.isEmpty()) return QStringLiteral("Brak treści wiadomości");
    for (const QString& path : zalaczniki)
        if (!QFileInfo(path).isFile()) return QStringLiteral("Któryś z załączników jest niepoprawny");
    return QString();
}

QStringList PodzielAdresy(const QString& text)
{
    QStringList parts;
    QString current;
    bool quoted = false;
    bool angle = false;
    for (QChar c : text) {
        if (c == u'"' && !angle) quoted = !quoted;
        else if (c == u'<' && !quoted) angle = true;
        else if (c == u'>' && !quoted) angle = false;
        if ((c == u';' || (c == u',' && !quoted && !angle))) {
            if (!current.trimmed().isEmpty()) parts << current.trimmed();
            current.clear();
            continue;
        }
        current += c;
    }
    if (!current.trimmed().isEmpty()) parts << current.trimmed();
    return parts;
}

QString TeWiadomosc::Sprawdz() const
{
    return SprawdzWiadomosc(Temat, Do, DW, UDW, Tresc, Zalaczniki.Items());
}

void TeWiadomosc::SprawdzKonto() const
{
    if (RodzajKonta == 1 && (Uprawnienia == 2 || Uprawnienia == 3))
        throw EPocztaException(QStringLiteral("Brak dostępu do konta firmy"));
    if (RodzajKonta == 2 && (Uprawnienia == 1 || Uprawnienia == 3))
        throw EPocztaException(QStringLiteral("Brak dostępu do konta użytkownika"));
}

QList<std::pair<QString, QString>> TeWiadomosc::Parametry() const
{
    QList<std::pair<QString, QString>> p;
    p.append({QStringLiteral("Uprawnienia"), QString::number(Uprawnienia)});
    p.append({QStringLiteral("temat"), Temat});
    for (const TeAdres& a : Do.Items()) p.append({QStringLiteral("do"), a.Tekst});
    for (const TeAdres& a : DW.Items()) p.append({QStringLiteral("dw"), a.Tekst});
    for (const TeAdres& a : UDW.Items()) p.append({QStringLiteral("udw"), a.Tekst});
    p.append({QStringLiteral("tresc"), Tresc});
    for (const QString& path : Zalaczniki.Items()) p.append({QStringLiteral("zalacznik"), path});
    return p;
}

void TeWiadomosc::ZapiszParametry()
{
    if (Zapisana) throw EPocztaException(QStringLiteral("Wiadomość została już zapisana"));
    QObject owner;
    TADOCommand* command = DataM->CreateIndependentConnection(&owner, 0);
    TADOConnection& connection = *command->Connection();
    command->CommandType = cmdStoredProc;
    command->SetCommandText(QStringLiteral("dbo.ZD_sp_Dodaj_Parametr"));
    connection.RunInTransaction([&](TADOConnection&) {
        for (const auto& [key, value] : Parametry()) {
            TParameters& p = *command->Parameters();
            p.Clear();
            p.CreateParameter(QStringLiteral("@IdSesji"), ftString, pdInput, 40, IdSesjiTekst());
            p.CreateParameter(QStringLiteral("@Kod"), ftString, pdInput, 30, key);
            p.CreateParameter(QStringLiteral("@Wartosc"), ftString, pdInput, -1, value);
            command->Execute();
        }
        return true;
    });
    Zapisana = true;
}

bool TeWiadomosc::Wyslij()
{
    SprawdzKonto();
    if (!Zapisana) ZapiszParametry();
    const int wynik = Biblioteka->PokazOknoDoWysylki(IdSesjiTekst(), TAktualnyUzytkownik::ID, LiteraKonta(RodzajKonta));
    if (wynik > 0) {
        IdWiadomosci = wynik;
        Wyslana = true;
    }
    return Wyslana;
}

bool TeWiadomosc::WyslijWTle()
{
    SprawdzKonto();
    if (!Zapisana) ZapiszParametry();
    if (Wyslana) throw EPocztaException(QStringLiteral("Wiadomość została już wysłana"));
    const int wynik = Biblioteka->WyslijWTle(IdSesjiTekst(), TAktualnyUzytkownik::ID, LiteraKonta(RodzajKonta));
    if (wynik < 0)
        throw EPocztaException(QStringLiteral("Moduł e-Poczty zgłosił błąd ") + Biblioteka->OpisBleduWysylkiWTle(wynik) +
                                   QStringLiteral(" [") + Biblioteka->KomunikatWysylkiWTle() + QStringLiteral("]"),
                               Biblioteka);
    IdWiadomosci = wynik;
    Wyslana = true;
    return Wyslana;
}

TeKlient::TeKlient(TePoczta* zrodlo) : TePoczta(zrodlo ? zrodlo->Biblioteka : nullptr) {}

void TeKlient::Uruchom(int rodzajKonta)
{
    dormo::mail::PokazKlienta(rodzajKonta, Uprawnienia);
}

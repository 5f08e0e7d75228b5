#include "dormo/taxidentity/DaneGUS.h"

#include <QLineEdit>

#include "dormo/core/Scoped.h"
#include "dormo/integrations/VelmoUtilVX.h"
#include "dormo/taxidentity/RegonClient.h"
#include "dormo/taxidentity/UslugiRejestrow.h"
#include "dormo/taxidentity/WyborJednostkiGUS.h"
#include "dormo/whitelist/NIPDataProvider.h"
#include "platform/base/MsgBox.h"
#include "platform/base/UiService.h"
#include "platform/base/Walidator.h"
#include "platform/db/ADOConnection.h"
#include "platform/db/ConnectionString.h"
#include "platform/net/HttpClient.h"
#include "platform/tools/OpcjeSystemowe.h"
#include "platform/tools/SecretBox.h"

int TWyszukiwarkaGUS::CzasOdpowiedziMs = TRegonClient::DomyslnyCzasMs;
QString TWyszukiwarkaGUS::KluczWprowadzony;

namespace {

const QString kGusExit = QStringLiteral("EXIT");

QString gusTag(const QString& tag, const QString& value)
{
    return u'<' + tag + u'>' + value + QStringLiteral("</") + tag + u'>';
}

// The key to log in with: the stored one, or one the user enters now (stored sealed). Empty when
// the user declined.
QString gusUserKey()
{
    const QString stored = TUslugiRejestrow::KluczGUS();
    if (!stored.isEmpty()) return stored;
    if (!TWyszukiwarkaGUS::KluczWprowadzony.isEmpty()) return TWyszukiwarkaGUS::KluczWprowadzony;
    if (!MsgBoxYesNo(QStringLiteral("Nie ustawiono klucza użytkownika usługi REGON (GUS), bez którego nie można "
                                    "pobrać danych z bazy GUS.\nCzy wprowadzić go teraz?")))
        return {};
    TFPoleGUS form(QStringLiteral("Klucz użytkownika usługi REGON"),
                   QStringLiteral("Klucz użytkownika nadany przez Główny Urząd Statystyczny.\nW trakcie edycji "
                                  "danych klucz zostaje zapisany w ustawieniach programu razem z ich zapisem."),
                   QString(), true);
    if (UiService::Current().RunModal(form) != QDialog::Accepted) return {};
    const QString key = form.EWartosc->text().trimmed();
    if (key.isEmpty()) return {};
    // The key is a setting of the program: it is written on a connection of its own, which is
    // outside the edit's transaction where the engine gives each connection its own session (where
    // all connections share one, it is kept with the edit's save).
    TWyszukiwarkaGUS::KluczWprowadzony = key;
    TADOConnection own;
    own.SetConnectionString(TConnectionString::GetConnectionString());
    own.LoginPrompt = false;
    own.Open();
    TADOConnection* const before = TOpcjeSystemowe::Connection();
    TOpcjeSystemowe::SetConnection(&own);
    try {
        TUslugiRejestrow::ZapiszKluczGUS(key);
    } catch (...) {
        TOpcjeSystemowe::SetConnection(before);
        throw;
    }
    TOpcjeSystemowe::SetConnection(before);
    return key;
}

// The register search is the utility library's look-up of this program.
[[maybe_unused]] const bool kGusInstalled = [] {
    TVelmoUtilVX::ZainstalujPobierzDaneGUS(&TWyszukiwarkaGUS::Szukaj);
    return true;
}();

} // namespace

QString TWyszukiwarkaGUS::Komunikat(const QString& text)
{
    return gusTag(QStringLiteral("KOMUNIKAT"), text);
}

QString TWyszukiwarkaGUS::Szukaj(const QString& nip)
{
    QString number = nip.trimmed();
    if (!TWalidator::NIP::IsValid(number)) {
        // The search asks for a number it can look for; the user may correct it here.
        TFPoleGUS form(QStringLiteral("Wyszukiwanie w bazie GUS"), QStringLiteral("Numer NIP podmiotu:"), number,
                       false);
        if (UiService::Current().RunModal(form) != QDialog::Accepted) return Komunikat(kGusExit);
        number = form.EWartosc->text().trimmed();
        if (!TWalidator::NIP::IsValid(number))
            return Komunikat(QStringLiteral("Numer NIP ") + number + QStringLiteral(" jest nieprawidłowy."));
    }
    QList<TJednostkaGUS> units;
    try {
        const QString key = gusUserKey();
        if (key.isEmpty()) return Komunikat(kGusExit);
        TRegonClient client(TUslugiRejestrow::AdresGUS(), key, CzasOdpowiedziMs);
        TWaitCursor wait;
        units = client.SzukajPoNip(number);
        client.Wyloguj();
    } catch (const EHttpCancelled&) {
        // The user cancelled the question: the search ends without a word.
        return Komunikat(kGusExit);
    } catch (const ERegonUsluga& e) {
        return Komunikat(e.Message);
    } catch (const dormo::ESecretUnreadable& e) {
        return Komunikat(QStringLiteral("Nie można odczytać klucza użytkownika usługi REGON (GUS): ") + e.Message);
    }
    if (units.isEmpty())
        return Komunikat(QStringLiteral("W bazie GUS nie znaleziono podmiotu o numerze NIP ") + number + u'.');
    int chosen = 0;
    if (units.size() > 1) {
        TFWyborJednostkiGUS form(units);
        if (UiService::Current().RunModal(form) != QDialog::Accepted || form.Wybrana() < 0)
            return Komunikat(kGusExit);
        chosen = form.Wybrana();
    }
    const TJednostkaGUS& unit = units.at(chosen);
    return gusTag(QStringLiteral("REGON"), unit.Regon) + gusTag(QStringLiteral("NIP"), unit.Nip) +
           gusTag(QStringLiteral("NAZWA"), unit.Nazwa) + gusTag(QStringLiteral("WOJEWODZTWO"), unit.Wojewodztwo.toLower()) +
           gusTag(QStringLiteral("MIASTO"), unit.Miejscowosc) + gusTag(QStringLiteral("ULICA"), unit.UlicaZNumerami()) +
           gusTag(QStringLiteral("KOD_POCZTOWY"), unit.KodPocztowy) +
           gusTag(QStringLiteral("DATA_SKRESLENIA_Z_REGON"), unit.DataZakonczeniaDzialalnosci);
}

QString TNIPDataProvider::WartoscZnacznika(const QString& text, const QString& tag)
{
    const QString open = u'<' + tag + u'>';
    const QString close = QStringLiteral("</") + tag + u'>';
    const qsizetype p = text.indexOf(open);
    const qsizetype q = text.indexOf(close);
    if (p < 0 || q < 0) return {};
    const qsizetype from = p + open.size();
    if (q - from <= 0) return {};
    return text.mid(from, q - from);
}

bool TNIPDataProvider::PobierzDaneGUS(const QString& nip, TDaneGUS& dane, QString& komunikat)
{
    komunikat.clear();
    const QString answer = TVelmoUtilVX().PobierzDaneGUS(nip);
    if (answer.contains(QStringLiteral("<REGON>"))) {
        dane.DataSkreslenia = WartoscZnacznika(answer, QStringLiteral("DATA_SKRESLENIA_Z_REGON"));
        dane.REGON = WartoscZnacznika(answer, QStringLiteral("REGON"));
        dane.NIP = WartoscZnacznika(answer, QStringLiteral("NIP"));
        dane.Nazwa = WartoscZnacznika(answer, QStringLiteral("NAZWA"));
        dane.Wojewodztwo = WartoscZnacznika(answer, QStringLiteral("WOJEWODZTWO"));
        dane.Miasto = WartoscZnacznika(answer, QStringLiteral("MIASTO"));
        dane.Ulica = WartoscZnacznika(answer, QStringLiteral("ULICA"));
        dane.KodPocztowy = WartoscZnacznika(answer, QStringLiteral("KOD_POCZTOWY"));
        return true;
    }
    const QString message = WartoscZnacznika(answer, QStringLiteral("KOMUNIKAT"));
    if (message.compare(kGusExit, Qt::CaseInsensitive) != 0) komunikat = message;
    return false;
}

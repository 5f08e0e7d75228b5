#include "dormo/whitelist/NIPDataProvider.h"

#include <QRegularExpression>

#include "dormo/core/Scoped.h"
#include "dormo/whitelist/WPVAT.h"
#include "platform/base/Walidator.h"
#include "platform/db/ADOConnection.h"
#include "platform/quenta/EQuenta.h"

void TNIPDataProvider::PobierzDaneWPVAT(const QString& nip, const QDate& date, bool wantStatus, bool wantData,
                                        bool wantAccounts, TDaneWPVAT& result)
{
    if (!wantStatus && !wantData && !wantAccounts)
        return;
    if (!TWalidator::NIP::IsValid(nip))
        throw EQuenta(QStringLiteral("Proszę podać prawidłowy numer NIP!"));
    TVelmoWPVAT bridge(m_connection, true);
    TWaitCursor wait;
    const auto answer = bridge.EntityData(nip, true, date);
    bridge.Synchronize(true);
    const TVelmoWPVAT::TPodmiot& entity = *answer->Podmiot;
    if (wantStatus)
        result.Status = entity.StatusVAT;
    if ((wantData || wantAccounts) &&
        (entity.StatusVAT == wpvat::Niezarejestrowany || entity.StatusVAT == wpvat::BrakWRejestrze))
        throw EQuenta(ActiveVatPayerStatusMessage(entity.StatusVAT, nip, date));
    if (wantData) {
        result.NazwaKrotka = entity.Nazwa;
        result.NazwaPelna = entity.Nazwa;
        result.NIP = nip;
        result.REGON = entity.REGON;
        result.PESEL = entity.PESEL;
        // A legal person has its seat address only; the place of business is taken when there is one.
        const TVelmoWPVAT::TAdres& address =
            entity.AdresDzialalnosci.Tekst.isEmpty() ? entity.AdresSiedziby : entity.AdresDzialalnosci;
        result.Ulica = address.Ulica;
        result.Miasto = address.Miejscowosc;
        result.KodPocztowy = address.KodPocztowy;
    }
    if (wantAccounts) {
        for (const TVelmoWPVAT::TRachunekBankowy& account : entity.RachunkiBankowe)
            result.Rachunki << account.IBAN;
    }
}

int DodajRachunkiZWykazu(TADOConnection& connection, const QString& procedure, int ownerId, const QStringList& accounts)
{
    int added = 0;
    for (const QString& account : accounts) {
        const auto rows = connection.ExecProc(procedure, {ownerId, account});
        if (rows && !rows->AtEnd() && rows->Value(0).toInt() != 0)
            ++added;
    }
    return added;
}

QString KomunikatDodanychRachunkow(int added)
{
    if (added <= 0)
        return QStringLiteral("Nie dodano żadnego nowego numeru rachunku bankowego.");
    const int tens = added % 100;
    const int units = added % 10;
    QString phrase;
    if (added == 1)
        phrase = QStringLiteral("nowy numer rachunku bankowego");
    else if (units >= 2 && units <= 4 && (tens < 12 || tens > 14))
        phrase = QStringLiteral("nowe numery rachunków bankowych");
    else
        phrase = QStringLiteral("nowych numerów rachunków bankowych");
    return QStringLiteral("Dodano %1 %2.").arg(added).arg(phrase);
}

void RozdzielAdres(const QString& text, QString& street, QString& house, QString& flat)
{
    static const QRegularExpression pattern(
        QStringLiteral("^(.*?)\\s+(\\d+[\\p{L}]?(?:-\\d+[\\p{L}]?)?)(?:\\s*(?:/|m\\.|lok\\.)\\s*(\\S+))?\\s*$"));
    const QRegularExpressionMatch match = pattern.match(text.trimmed());
    if (!match.hasMatch()) {
        street = text.trimmed();
        house.clear();
        flat.clear();
        return;
    }
    street = match.captured(1).trimmed();
    house = match.captured(2);
    flat = match.captured(3);
}

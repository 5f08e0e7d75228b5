#include "database/procedures/Sms.h"

#include <QRegularExpression>
#include <QUuid>

#include "platform/db/ADOConnection.h"
#include "platform/db/Cursor.h"
#include "platform/db/ProcedureRegistry.h"
#include "platform/vcl/DisplayFormat.h"
#include "platform/vcl/Exception.h"

namespace dormo::database {

namespace {

// Stan of KP_SMS_WYSYLKA.
enum SmsState
{
    SmsRecorded = 0,
    SmsAccepted = 1,
    SmsNotSent = 2,
    SmsUnknown = 3,
    SmsDelivered = 4,
    SmsNotDelivered = 5,
};

const QString kSmsNotAvailable = QStringLiteral("Usługa SMS nie jest dostępna w tej instalacji programu.");

std::shared_ptr<SmsGateway>& smsGatewaySlot()
{
    static std::shared_ptr<SmsGateway> gateway;
    return gateway;
}

// The gateway for one call (kept alive for the call even if another is registered meanwhile).
std::shared_ptr<SmsGateway> requireSmsGateway()
{
    std::shared_ptr<SmsGateway> gateway = smsGatewaySlot();
    if (!gateway) throw EADOError(kSmsNotAvailable);
    return gateway;
}

QVariant smsNow()
{
    return QDateTime::currentDateTime();
}

struct SmsRecipient
{
    QString Name;
    QString Phone;
};

// The partner and the phone of the address in force today, checked before anything is recorded.
SmsRecipient smsPartner(TADOConnection& c, const QString& kind, qint64 id)
{
    if (kind.trimmed().compare(QLatin1String("U"), Qt::CaseInsensitive) != 0)
        throw EADOError(QStringLiteral("Nieobsługiwany rodzaj kontaktu wiadomości SMS: \"%1\".").arg(kind));
    const QVariantMap byId{{QStringLiteral("id"), id}};
    const db::Recordset partner =
        c.Query(QStringLiteral("select NAZWISKO, IMIE_1, NAZWA from KP_UDZIALOWIEC where ID = :id"), byId);
    if (!partner || partner->AtEnd())
        throw EADOError(QStringLiteral("Nie znaleziono udziałowca o identyfikatorze %1.").arg(id));
    SmsRecipient r;
    r.Name =
        (partner->Value(0).toString().trimmed() + u' ' + partner->Value(1).toString().trimmed()).trimmed();
    if (r.Name.isEmpty()) r.Name = partner->Value(2).toString().trimmed();
    const QVariant phone = c.Scalar(
        QStringLiteral("select TELEFON from KP_ADRES_UDZIALOWCA where ID_Udzialowca = :id and Data_OD <= :d "
                       "and (Data_DO is null or Data_DO >= :d) and COALESCE(TELEFON, '') <> '' "
                       "order by Data_OD desc, ID desc limit 1"),
        {{QStringLiteral("id"), id}, {QStringLiteral("d"), QDate::currentDate()}});
    const QString raw = phone.toString().trimmed();
    if (raw.isEmpty())
        throw EADOError(
            QStringLiteral("Udziałowiec %1 nie ma numeru telefonu w aktualnym adresie.").arg(r.Name));
    r.Phone = NormalizedSmsPhone(raw);
    if (r.Phone.isEmpty())
        throw EADOError(
            QStringLiteral("Numer telefonu udziałowca %1 (\"%2\") nie jest poprawnym numerem telefonu.")
                .arg(r.Name, raw));
    return r;
}

void smsSaveAndSend(db::ProcedureCall& call)
{
    const std::shared_ptr<SmsGateway> gateway = requireSmsGateway();
    const QString text = call.Arg(QStringLiteral("@Tresc")).toString();
    if (text.trimmed().isEmpty()) throw EADOError(QStringLiteral("Brak treści wiadomości SMS."));
    if (text.size() > 1120)
        throw EADOError(
            QStringLiteral("Treść wiadomości SMS ma %1 znaków, a może mieć najwyżej 1120.").arg(text.size()));
    const QString sender = gateway->Sender().trimmed();
    if (sender.isEmpty())
        throw EADOError(
            QStringLiteral("Nie ustawiono nazwy nadawcy SMS (konfiguracja programu, \"Wysyłka SMS\")."));
    const QString kind = call.Arg(QStringLiteral("@Rodzaj_Kontaktu")).toString();
    const qint64 contact = call.IntArg(QStringLiteral("@ID_Kontaktu"));
    const SmsRecipient recipient = smsPartner(call.Connection, kind, contact);

    TADOConnection& c = call.Connection;
    const QString messageId = QUuid::createUuid().toString(QUuid::WithoutBraces);
    const QVariant period = call.Arg(QStringLiteral("@Dotyczy_Okresu"));
    int id = 0;
    // The sending and its source are written together, before the provider is asked: one commit
    // (one flush of the log) a message instead of two.
    c.RunInTransaction([&](TADOConnection&) {
        id = c.Scalar(
                 QStringLiteral(
                     "insert into KP_SMS_WYSYLKA (ID_Firmy, Kontekst, Nazwa, Rodzaj_Kontaktu, ID_Kontaktu, "
                     "Telefon, "
                     "Tresc, Dotyczy_Okresu, ID_Szablonu, ID_Uzytkownika, Spersonalizowana, ID_Wiadomosci, Stan, "
                     "Utworzono) values (:firma, :kontekst, :nazwa, :rodzaj, :kontakt, :telefon, :tresc, :okres, "
                     ":szablon, :uzytkownik, :spers, :wiadomosc, 0, :teraz) returning ID_Wysylki"),
                 {{QStringLiteral("firma"), call.IntArg(QStringLiteral("@ID_Firmy"))},
                  {QStringLiteral("kontekst"), call.Arg(QStringLiteral("@Kontekst"))},
                  {QStringLiteral("nazwa"), call.Arg(QStringLiteral("@Nazwa"))},
                  {QStringLiteral("rodzaj"), kind.trimmed().toUpper()},
                  {QStringLiteral("kontakt"), contact},
                  {QStringLiteral("telefon"), recipient.Phone},
                  {QStringLiteral("tresc"), text},
                  {QStringLiteral("okres"),
                   period.isNull() ? QVariant()
                                   : QVariant::fromValue(call.DateArg(QStringLiteral("@Dotyczy_Okresu")))},
                  {QStringLiteral("szablon"), call.Arg(QStringLiteral("@ID_Szablonu")).toInt()},
                  {QStringLiteral("uzytkownik"), call.IntArg(QStringLiteral("@ID_Uzytkownika"))},
                  {QStringLiteral("spers"), call.Arg(QStringLiteral("@Spersonalizowana")).toInt()},
                  {QStringLiteral("wiadomosc"), messageId},
                  {QStringLiteral("teraz"), smsNow()}})
                .toInt();
        const QVariant sourceId = call.Arg(QStringLiteral("@Zrodlo_ID"));
        const QVariant amount = call.Arg(QStringLiteral("@Zrodlo_Wartosc"));
        c.Exec(
            QStringLiteral(
                "insert into KP_POWIADOMIENIE_ZRODLO (Kanal, ID_Wysylki, Zrodlo_Tabela, Zrodlo_ID, Zrodlo_Pole, "
                "Zrodlo_Wartosc) values ('SMS', :id, :tabela, :zrodlo, :pole, :wartosc)"),
            {{QStringLiteral("id"), id},
             {QStringLiteral("tabela"), call.Arg(QStringLiteral("@Zrodlo_Tabela"))},
             {QStringLiteral("zrodlo"),
              sourceId.isNull() ? QVariant() : QVariant(call.IntArg(QStringLiteral("@Zrodlo_ID")))},
             {QStringLiteral("pole"), call.Arg(QStringLiteral("@Zrodlo_Pole"))},
             {QStringLiteral("wartosc"), amount.isNull() ? QVariant() : QVariant(amount.toDouble())}});
        return true;
    });
    call.SetOutput(QStringLiteral("@ID_Wysylki"), id);

    const SmsSendResult result = gateway->Send({sender, recipient.Phone, text, messageId});
    const QVariant providerId = result.ProviderId.isEmpty() ? QVariant() : QVariant(result.ProviderId);
    switch (result.Outcome) {
    case SmsSendResult::TOutcome::Accepted:
        c.Exec(QStringLiteral("update KP_SMS_WYSYLKA set Stan = 1, ID_Wiadomosci_Dostawcy = :dostawca, "
                              "Status_Wiadomosci = 'Wysłana', Status_Doreczenia = 'Oczekuje na doręczenie', "
                              "Wyslano = :teraz, Blad = null where ID_Wysylki = :id"),
               {{QStringLiteral("id"), id},
                {QStringLiteral("dostawca"), providerId},
                {QStringLiteral("teraz"), smsNow()}});
        return;
    case SmsSendResult::TOutcome::NotSent:
        c.Exec(QStringLiteral("update KP_SMS_WYSYLKA set Stan = 2, ID_Wiadomosci_Dostawcy = :dostawca, "
                              "Status_Wiadomosci = 'Niewysłana', Blad = :blad where ID_Wysylki = :id"),
               {{QStringLiteral("id"), id},
                {QStringLiteral("dostawca"), providerId},
                {QStringLiteral("blad"), result.Text.left(1000)}});
        throw EADOError(
            QStringLiteral("Wiadomość do %1 nie została wysłana: %2").arg(recipient.Name, result.Text));
    case SmsSendResult::TOutcome::Unknown:
        // The provider may have it: sending it again could deliver it twice. The status check
        // asks for it by our message id.
        c.Exec(QStringLiteral("update KP_SMS_WYSYLKA set Stan = 3, Status_Wiadomosci = 'Stan nieznany', "
                              "Blad = :blad where ID_Wysylki = :id"),
               {{QStringLiteral("id"), id}, {QStringLiteral("blad"), result.Text.left(1000)}});
        throw EADOError(
            QStringLiteral("Nie wiadomo, czy wiadomość do %1 została wysłana: %2\nWiadomość nie zostanie "
                           "wysłana ponownie; jej stan ustali sprawdzenie statusu doręczenia.")
                .arg(recipient.Name, result.Text));
    }
}

// Puts a report on the message it is about (a report of a message this database does not hold,
// or of one already settled, changes nothing).
void applySmsReport(TADOConnection& c, const SmsReport& report)
{
    const QString group = report.Group.toUpper();
    int state = SmsAccepted;
    QString message = QStringLiteral("Wysłana");
    QString delivery;
    if (group == QLatin1String("DELIVERED")) {
        state = SmsDelivered;
        delivery = QStringLiteral("Doręczona");
    } else if (group == QLatin1String("UNDELIVERABLE")) {
        state = SmsNotDelivered;
        delivery = QStringLiteral("Niedoręczona");
    } else if (group == QLatin1String("EXPIRED")) {
        state = SmsNotDelivered;
        delivery = QStringLiteral("Wygasła");
    } else if (group == QLatin1String("REJECTED")) {
        state = SmsNotSent;
        message = QStringLiteral("Odrzucona");
        delivery = QStringLiteral("Niedoręczona");
    } else {
        delivery = QStringLiteral("Oczekuje na doręczenie");
    }
    const QVariant doneAt = state == SmsDelivered
                                ? (report.DoneAt.isValid() ? QVariant(report.DoneAt.toLocalTime()) : smsNow())
                                : QVariant();
    const bool failed = state == SmsNotSent || state == SmsNotDelivered;
    c.Exec(QStringLiteral("update KP_SMS_WYSYLKA set Stan = :stan, Status_Wiadomosci = :wiadomosc, "
                          "Status_Doreczenia = :doreczenie, Doreczono = :doreczono, "
                          "Wyslano = COALESCE(Wyslano, Utworzono), Blad = :blad "
                          "where ID_Wiadomosci = :id and Stan in (0, 1, 3)"),
           {{QStringLiteral("stan"), state},
            {QStringLiteral("wiadomosc"), message},
            {QStringLiteral("doreczenie"), delivery},
            {QStringLiteral("doreczono"), doneAt},
            {QStringLiteral("blad"), failed ? QVariant(report.Description.left(1000)) : QVariant()},
            {QStringLiteral("id"), report.MessageId}});
}

// Whether the last request for all new reports answers for a message sent at sentAt: it came
// after the sending (a second's margin, as stored times keep whole seconds) and within the fresh
// time (a clock set back counts as stale).
bool smsReportsFresh(TADOConnection& c, const QDateTime& sentAt)
{
    const QDateTime last = QDateTime::fromString(
        c.Scalar(QStringLiteral("select Ostatnia from KP_SMS_WERYFIKACJA where ID = 1")).toString(),
        Qt::ISODateWithMs);
    if (!last.isValid() || !sentAt.isValid() || last < sentAt.toUTC().addSecs(1)) return false;
    const qint64 age = last.secsTo(QDateTime::currentDateTimeUtc());
    return age >= 0 && age < kSmsReportFreshSeconds;
}

void smsCheckDelivery(db::ProcedureCall& call)
{
    TADOConnection& c = call.Connection;
    const db::Recordset row =
        c.Query(QStringLiteral("select Stan, ID_Wiadomosci, COALESCE(Wyslano, Utworzono) from KP_SMS_WYSYLKA "
                               "where ID_Wysylki = :id"),
                {{QStringLiteral("id"), call.IntArg(QStringLiteral("@ID_Wysylki"))}});
    if (!row || row->AtEnd()) return;
    const int state = row->Value(0).toInt();
    const QString messageId = row->Value(1).toString();
    if (state != SmsRecorded && state != SmsAccepted && state != SmsUnknown) return;
    const std::shared_ptr<SmsGateway> gateway = requireSmsGateway();
    // A message whose sending has no known outcome is asked for by its id whatever the mode:
    // only a report of that id can tell whether the provider has it.
    if (state == SmsAccepted && gateway->ReportsSinceLastCheck()) {
        if (smsReportsFresh(c, ReadStoredMoment(row->Value(2)))) return;
        const QList<SmsReport> reports = gateway->NewReports();
        const QVariantMap stamp{
            {QStringLiteral("t"), QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs)}};
        c.Exec(QStringLiteral("update KP_SMS_WERYFIKACJA set Ostatnia = :t where ID = 1"), stamp);
        for (const SmsReport& report : reports)
            applySmsReport(c, report);
        return;
    }
    for (const SmsReport& report : gateway->ReportsOf(messageId))
        if (report.MessageId == messageId) applySmsReport(c, report);
}

void smsAccountState(db::ProcedureCall& call)
{
    db::RowSet rows;
    rows.columns = {QStringLiteral("Stan_Konta")};
    rows.AddRow({requireSmsGateway()->Balance()});
    call.Results.push_back(std::move(rows));
}

} // namespace

std::shared_ptr<SmsGateway> SetSmsGateway(std::shared_ptr<SmsGateway> gateway)
{
    std::swap(smsGatewaySlot(), gateway);
    return gateway;
}

QString NormalizedSmsPhone(const QString& text)
{
    static const QRegularExpression separators(QStringLiteral("[\\s\\-./()]"));
    static const QRegularExpression international(QStringLiteral("^\\+[1-9][0-9]{7,14}$"));
    QString phone = text;
    phone.remove(separators);
    if (phone.startsWith(QLatin1String("00"))) phone = u'+' + phone.mid(2);
    if (phone.size() == 9 && !phone.startsWith(u'+') && !phone.startsWith(u'0'))
        phone.prepend(QStringLiteral("+48"));
    return international.match(phone).hasMatch() ? phone : QString();
}

void RegisterSmsProcedures()
{
    db::RegisterProcedure(
        {QStringLiteral("KP_SMS_ZapiszWyslij"),
         {QStringLiteral("@ID_Firmy"), QStringLiteral("@Kontekst"), QStringLiteral("@Nazwa"),
          QStringLiteral("@Tresc"), QStringLiteral("@Dotyczy_Okresu"), QStringLiteral("@Rodzaj_Kontaktu"),
          QStringLiteral("@ID_Kontaktu"), QStringLiteral("@ID_Szablonu"), QStringLiteral("@ID_Uzytkownika"),
          QStringLiteral("@Spersonalizowana"), QStringLiteral("@Zrodlo_Tabela"), QStringLiteral("@Zrodlo_ID"),
          QStringLiteral("@Zrodlo_Pole"), QStringLiteral("@Zrodlo_Wartosc")},
         smsSaveAndSend});
    db::RegisterProcedure({QStringLiteral("KP_SMS_Sprawdz_Status_Doreczenia"),
                           {QStringLiteral("@ID_Wysylki")},
                           smsCheckDelivery});
    db::RegisterProcedure({QStringLiteral("KP_SMS_Sprawdz_Stan_Konta"), {}, smsAccountState});
}

} // namespace dormo::database

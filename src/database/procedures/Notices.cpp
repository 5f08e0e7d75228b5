#include "database/procedures/Notices.h"

#include <charconv>
#include <map>
#include <optional>
#include <vector>

#include <QDate>
#include <QDateTime>
#include <QTime>
#include <QXmlStreamWriter>

#include "platform/db/ADOConnection.h"
#include "platform/db/Cursor.h"
#include "platform/db/ProcedureRegistry.h"
#include "platform/vcl/DisplayFormat.h"

namespace dormo::database {

namespace {

// Images of the rows (the tree's image list): a person, a company, a liability to pay, an
// overpayment, nothing to pay; then a liability whose notice was sent, delivered, not delivered.
enum Ikona
{
    IkonaOsoba = 0,
    IkonaFirma = 1,
    IkonaDoZaplaty = 2,
    IkonaNadplata = 3,
    IkonaZero = 4,
    IkonaWyslana = 5,
    IkonaDoreczona = 6,
    IkonaNiedoreczona = 7,
};

const QString kZrodlo = QStringLiteral("KP_D_PRZEGLADARKA");

QString amountText(double value)
{
    return QString::number(value, 'f', 2); // '.' whatever the locale
}

// What the declaration asks: a sum to pay as a negative, an overpayment as a positive amount,
// nothing when it states neither.
std::optional<double> currentAmount(const QVariant& toPay, const QVariant& overpaid)
{
    if (!toPay.isNull() && toPay.toDouble() != 0) return -toPay.toDouble();
    if (!overpaid.isNull() && overpaid.toDouble() != 0) return overpaid.toDouble();
    if (!toPay.isNull() || !overpaid.isNull()) return 0.0;
    return std::nullopt;
}

} // namespace

double NoticeStatedAmount(double value)
{
    // The text is plain ASCII ("-1234.50"): read as QString::toDouble reads it, the nearest double.
    const QByteArray text = amountText(value).toLatin1();
    double stated = 0;
    const auto [end, error] = std::from_chars(text.constData(), text.constData() + text.size(), stated);
    if (error != std::errc() || end != text.constData() + text.size())
        return amountText(value).toDouble(); // not a plain number (an infinity, say): as the text reads
    return stated;
}

QString NoticeSourceTable()
{
    return kZrodlo;
}

int NoticePartnerIcon()
{
    return IkonaOsoba;
}

int NoticeCompanyIcon()
{
    return IkonaFirma;
}

std::vector<NoticePartner> ListLiabilities(TADOConnection& c, const QDate& month, qint64 user, NoticeChannel channel)
{
    const QDate first(month.year(), month.month(), 1);
    const QDate last = first.addMonths(1).addDays(-1);
    const QVariantMap byUser{{QStringLiteral("u"), user}};

    // The final declarations of the month, of companies (UdzialowiecFirma 1) and of partners (-1).
    const QVariantMap byMonth{{QStringLiteral("okres"), first.toString(Qt::ISODate)}};
    std::map<qint64, std::vector<NoticeLiability>> ofCompany;
    std::map<qint64, std::vector<NoticeLiability>> ofPartner;
    {
        auto r = c.Query(
            QStringLiteral(
                "select D.ID, D.ID_UDZIALOWCA, D.UdzialowiecFirma, COALESCE(W.NAZWA_TYPU, W.NazwaWzorca), "
                "COALESCE(D.Nazwa, ''), COALESCE(D.Status, ''), K.DoZaplaty, K.Nadplata from KP_DEKLARACJA D "
                "join KP_WZORZEC_DEKLARACJI W on W.ID = D.ID_WZORCA left join KP_D_KWOTY K on K.ID_DEKLARACJI = D.ID "
                "where D.WLASCIWA = 1 and D.MIESIAC_ROK = :okres order by D.ID"),
            byMonth);
        for (; r && !r->AtEnd(); r->Next()) {
            NoticeLiability l;
            l.Id = r->Value(0).toLongLong();
            l.Type = r->Value(3).toString().trimmed();
            l.Document = r->Value(4).toString().trimmed();
            l.Status = r->Value(5).toString().trimmed();
            l.Amount = currentAmount(r->Value(6), r->Value(7));
            (r->Value(2).toInt() == -1 ? ofPartner : ofCompany)[r->Value(1).toLongLong()].push_back(l);
        }
    }

    // The last notice of each liability to each partner, and the amount of the last delivered one
    // (of an e-mail: the last one the outbox sent; an e-mail names no partner, so it counts for
    // every partner of the source).
    std::map<std::pair<qint64, qint64>, NoticeSending> sendings;
    {
        const QString sql =
            channel == NoticeChannel::Sms
                ? QStringLiteral("select Z.Zrodlo_ID, W.ID_Kontaktu, W.ID_Wysylki, W.Wyslano, COALESCE(W.Status_Wiadomosci, ''), "
                                 "COALESCE(W.Status_Doreczenia, ''), W.Stan, Z.Zrodlo_Wartosc from KP_POWIADOMIENIE_ZRODLO Z "
                                 "join KP_SMS_WYSYLKA W on W.ID_Wysylki = Z.ID_Wysylki where Z.Kanal = 'SMS' and "
                                 "Z.Zrodlo_Tabela = :tabela and Z.Zrodlo_ID in (select ID from KP_DEKLARACJA where "
                                 "WLASCIWA = 1 and MIESIAC_ROK = :okres) order by W.ID_Wysylki")
                : QStringLiteral("select Z.Zrodlo_ID, 0, M.ID, M.Wyslana, case M.Stan when 1 then 'Wysłana' when 2 then "
                                 "'Niewysłana' else 'Oczekuje na wysłanie' end, '', case M.Stan when 1 then 4 when 2 then 2 "
                                 "else 1 end, Z.Zrodlo_Wartosc from KP_POWIADOMIENIE_ZRODLO Z join ZD_WIADOMOSC M on "
                                 "M.ID = Z.ID_Wysylki where Z.Kanal = 'MAIL' and Z.Zrodlo_Tabela = :tabela and Z.Zrodlo_ID "
                                 "in (select ID from KP_DEKLARACJA where WLASCIWA = 1 and MIESIAC_ROK = :okres) order by M.ID");
        auto r = c.Query(sql, {{QStringLiteral("tabela"), kZrodlo}, {QStringLiteral("okres"), first.toString(Qt::ISODate)}});
        for (; r && !r->AtEnd(); r->Next()) {
            NoticeSending& s = sendings[{r->Value(0).toLongLong(), r->Value(1).toLongLong()}];
            s.Id = r->Value(2).toLongLong();
            const QDateTime sent = ReadStoredMoment(r->Value(3));
            s.Sent = sent.isValid() ? sent.toString(QStringLiteral("yyyy-MM-dd hh:mm")) : QString();
            s.MessageStatus = r->Value(4).toString();
            s.DeliveryStatus = r->Value(5).toString();
            s.State = r->Value(6).toInt();
            if (s.State == 4) // delivered (an e-mail: sent)
                s.Delivered = r->Value(7).isNull() ? std::optional<double>(0.0) : r->Value(7).toDouble();
        }
    }

    // The contact of each partner: the phone of the address in force today; for e-mail the
    // partner's own address, else that of the address in force.
    std::map<qint64, QString> contacts;
    {
        const QString column = channel == NoticeChannel::Sms ? QStringLiteral("TELEFON") : QStringLiteral("EMAIL");
        if (channel == NoticeChannel::Mail) {
            auto own = c.Query(QStringLiteral("select ID, E_MAIL from KP_UDZIALOWIEC where COALESCE(E_MAIL, '') <> ''"));
            for (; own && !own->AtEnd(); own->Next())
                contacts.try_emplace(own->Value(0).toLongLong(), own->Value(1).toString().trimmed());
        }
        auto r = c.Query(QStringLiteral("select ID_Udzialowca, ") + column +
                             QStringLiteral(" from KP_ADRES_UDZIALOWCA where Data_OD <= :d and (Data_DO is null or "
                                            "Data_DO >= :d) and COALESCE(") +
                             column + QStringLiteral(", '') <> '' order by ID_Udzialowca, Data_OD desc, ID desc"),
                         {{QStringLiteral("d"), QDate::currentDate()}});
        for (; r && !r->AtEnd(); r->Next())
            contacts.try_emplace(r->Value(0).toLongLong(), r->Value(1).toString().trimmed());
    }

    // The companies the user may see that each partner owns a share of by the end of the month.
    std::map<qint64, std::vector<std::pair<qint64, QString>>> companiesOf;
    {
        auto r = c.Query(
            QStringLiteral("select distinct U.ID_UDZIALOWCA, F.ID_FIRMY, F.NAZWA from KP_UDZIALY U join KP_REMANENT R on "
                           "R.ID = U.ID_REMANENTU join FIRMA F on F.ID_FIRMY = R.ID_FIRMY where F.ID_FIRMY <> 0 and "
                           "(R.DATA is null or R.DATA <= :koniec) and F.ID_FIRMY in (select IDObiektu from "
                           "KP_TB_DOSTEPU where TypObiektu = 3 and IDUzytkownika = :u) order by F.NAZWA, F.ID_FIRMY"),
            {{QStringLiteral("u"), user}, {QStringLiteral("koniec"), QDateTime(last, QTime(23, 59, 59))}});
        for (; r && !r->AtEnd(); r->Next())
            companiesOf[r->Value(0).toLongLong()].emplace_back(r->Value(1).toLongLong(), r->Value(2).toString());
    }

    // A liability as told to one partner: its last notice to that partner, its image.
    const auto toldTo = [&](const NoticeLiability& l, qint64 partner) {
        NoticeLiability told = l;
        told.Icon = !l.Amount || *l.Amount == 0 ? IkonaZero : *l.Amount < 0 ? IkonaDoZaplaty : IkonaNadplata;
        const auto found = sendings.find({l.Id, channel == NoticeChannel::Sms ? partner : 0});
        if (found != sendings.end()) {
            told.Sending = found->second;
            const int state = found->second.State;
            told.Icon = state == 4 ? IkonaDoreczona : (state == 2 || state == 5) ? IkonaNiedoreczona : IkonaWyslana;
        }
        return told;
    };

    std::vector<NoticePartner> list;
    auto partners = c.Query(QStringLiteral("select ID, COALESCE(NAZWISKO, ''), COALESCE(IMIE_1, ''), COALESCE(NAZWA, '') "
                                           "from KP_UDZIALOWIEC where ID in (select IDObiektu from KP_TB_DOSTEPU where "
                                           "TypObiektu = 1 and IDUzytkownika = :u) order by NAZWISKO, IMIE_1, ID"),
                            byUser);
    for (; partners && !partners->AtEnd(); partners->Next()) {
        const qint64 partner = partners->Value(0).toLongLong();
        const auto own = ofPartner.find(partner);
        const auto companies = companiesOf.find(partner);
        bool any = own != ofPartner.end();
        if (companies != companiesOf.end())
            for (const auto& company : companies->second)
                any = any || ofCompany.count(company.first);
        if (!any) continue; // nothing to tell this partner of
        NoticePartner& p = list.emplace_back();
        p.Id = partner;
        p.Name = (partners->Value(1).toString().trimmed() + u' ' + partners->Value(2).toString().trimmed()).trimmed();
        if (p.Name.isEmpty()) p.Name = partners->Value(3).toString().trimmed();
        if (const auto contact = contacts.find(partner); contact != contacts.end()) p.Contact = contact->second;
        if (own != ofPartner.end())
            for (const NoticeLiability& l : own->second)
                p.Own.push_back(toldTo(l, partner));
        if (companies != companiesOf.end())
            for (const auto& [id, companyName] : companies->second) {
                const auto liabilities = ofCompany.find(id);
                if (liabilities == ofCompany.end()) continue;
                NoticeCompany& company = p.Companies.emplace_back();
                company.Id = id;
                company.Name = companyName;
                company.Liabilities.reserve(liabilities->second.size());
                for (const NoticeLiability& l : liabilities->second)
                    company.Liabilities.push_back(toldTo(l, partner));
            }
    }
    return list;
}

namespace {

void listLiabilities(db::ProcedureCall& call, NoticeChannel channel)
{
    const std::vector<NoticePartner> list =
        ListLiabilities(call.Connection, call.DateArg(QStringLiteral("@Okres")).Date(),
                        call.IntArg(QStringLiteral("@IDUzytkownika")), channel);
    const QString contactAttribute = channel == NoticeChannel::Sms ? QStringLiteral("Telefon") : QStringLiteral("eMail");

    QString xml;
    QXmlStreamWriter w(&xml);
    w.writeStartElement(QStringLiteral("Zobowiazania"));
    const auto writeLiability = [&](const NoticeLiability& l, qint64 partner, const QString& company,
                                    const QString& phone) {
        w.writeStartElement(QStringLiteral("Zobowiazanie"));
        w.writeAttribute(QStringLiteral("Nazwa"), l.Type);
        w.writeAttribute(QStringLiteral("Firma"), company);
        w.writeAttribute(QStringLiteral("Dokument"), l.Document);
        w.writeAttribute(QStringLiteral("Status_Dokumentu"), l.Status);
        if (l.Amount) w.writeAttribute(QStringLiteral("Kwota_Aktualna"), amountText(*l.Amount));
        w.writeAttribute(contactAttribute, phone);
        w.writeAttribute(QStringLiteral("ID_Udzialowca"), QString::number(partner));
        w.writeAttribute(QStringLiteral("Zrodlo_Tabela"), kZrodlo);
        w.writeAttribute(QStringLiteral("Zrodlo_ID"), QString::number(l.Id));
        if (l.Sending) {
            const NoticeSending& s = *l.Sending;
            if (s.Delivered) w.writeAttribute(QStringLiteral("Kwota_Doreczona"), amountText(*s.Delivered));
            w.writeAttribute(QStringLiteral("ID_Wysylki"), QString::number(s.Id));
            w.writeAttribute(QStringLiteral("Wyslano"), s.Sent);
            w.writeAttribute(QStringLiteral("Status_Wiadomosci"), s.MessageStatus);
            w.writeAttribute(QStringLiteral("Status_Doreczenia"), s.DeliveryStatus);
        }
        w.writeAttribute(QStringLiteral("Ikona"), QString::number(l.Icon));
        w.writeEndElement();
    };
    for (const NoticePartner& p : list) {
        w.writeStartElement(QStringLiteral("Osoba"));
        w.writeAttribute(QStringLiteral("Nazwa"), p.Name);
        w.writeAttribute(contactAttribute, p.Contact);
        w.writeAttribute(QStringLiteral("ID_Udzialowca"), QString::number(p.Id));
        w.writeAttribute(QStringLiteral("Ikona"), QString::number(IkonaOsoba));
        for (const NoticeLiability& l : p.Own)
            writeLiability(l, p.Id, QString(), p.Contact);
        for (const NoticeCompany& company : p.Companies) {
            w.writeStartElement(QStringLiteral("Firma"));
            w.writeAttribute(QStringLiteral("Nazwa"), company.Name);
            w.writeAttribute(QStringLiteral("Firma"), company.Name);
            w.writeAttribute(QStringLiteral("ID_Udzialowca"), QString::number(p.Id));
            w.writeAttribute(QStringLiteral("Ikona"), QString::number(IkonaFirma));
            for (const NoticeLiability& l : company.Liabilities)
                writeLiability(l, p.Id, company.Name, p.Contact);
            w.writeEndElement();
        }
        w.writeEndElement();
    }
    w.writeEndElement();

    db::RowSet rows;
    rows.columns = {QStringLiteral("XML")};
    rows.AddRow({xml});
    call.Results.push_back(std::move(rows));
}

// Which liability an e-mail of the outbox announced.
void recordMailSource(db::ProcedureCall& call)
{
    const QVariant sourceId = call.Arg(QStringLiteral("@Zrodlo_ID"));
    RecordMailSource(call.Connection, call.IntArg(QStringLiteral("@ID_eMail")), call.Arg(QStringLiteral("@Zrodlo_Tabela")),
                     sourceId.isNull() ? std::nullopt : std::optional(call.IntArg(QStringLiteral("@Zrodlo_ID"))),
                     call.Arg(QStringLiteral("@Zrodlo_Pole")), call.Arg(QStringLiteral("@Zrodlo_Wartosc")));
}

} // namespace

void RecordMailSource(TADOConnection& connection, qint64 mailId, const QVariant& table,
                      std::optional<qint64> sourceId, const QVariant& field, const QVariant& amount)
{
    // Run once for each mail of a sending: its text is read once.
    static const db::ParsedSql insert = db::ParseSql(
        QStringLiteral("insert into KP_POWIADOMIENIE_ZRODLO (Kanal, ID_Wysylki, Zrodlo_Tabela, Zrodlo_ID, Zrodlo_Pole, "
                       "Zrodlo_Wartosc) values ('MAIL', :id, :tabela, :zrodlo, :pole, :wartosc)"));
    connection.Run(insert, {mailId, table, sourceId ? QVariant(*sourceId) : QVariant(), field,
                            amount.isNull() ? QVariant() : QVariant(amount.toDouble())});
}

void RegisterNoticeProcedures()
{
    db::RegisterProcedure({QStringLiteral("KP_SMS_PobierzListeZobowiazan"),
                           {QStringLiteral("@Okres"), QStringLiteral("@IDUzytkownika")},
                           [](db::ProcedureCall& call) { listLiabilities(call, NoticeChannel::Sms); }});
    db::RegisterProcedure({QStringLiteral("KP_Mail_PobierzListeZobowiazan"),
                           {QStringLiteral("@Okres"), QStringLiteral("@IDUzytkownika")},
                           [](db::ProcedureCall& call) { listLiabilities(call, NoticeChannel::Mail); }});
    db::RegisterProcedure({QStringLiteral("KP_Mail_ZapiszZrodlo"),
                           {QStringLiteral("@ID_eMail"), QStringLiteral("@Zrodlo_Tabela"), QStringLiteral("@Zrodlo_ID"),
                            QStringLiteral("@Zrodlo_Pole"), QStringLiteral("@Zrodlo_Wartosc")},
                           recordMailSource});
}

} // namespace dormo::database

#include "database/procedures/EDeclarationSigning.h"

#include <array>

#include <QDate>
#include <QRegularExpression>
#include <QVariantMap>

#include "database/procedures/BoundLists.h"
#include "database/procedures/Contracts.h"
#include "platform/db/ADOConnection.h"
#include "platform/db/ProcedureRegistry.h"
#include "platform/vcl/Exception.h"

namespace dormo::database {

namespace {

// The groups of a signing batch: code, name shown in the tree, and the reason told when a single
// declaration falls into it ("01" is signed and has none).
struct SigningGroup
{
    const char* Code;
    const char16_t* Name;
    const char16_t* Reason;
};
constexpr std::array<SigningGroup, 10> kGroups{{
    {"01", u"Deklaracje do podpisania", u""},
    {"02", u"Deklaracje, które nie istnieją w wersji elektronicznej",
     u"Deklaracja nie istnieje w wersji elektronicznej i nie może zostać podpisana."},
    {"03", u"Deklaracje bez wskazanego rodzaju podpisu", u"Deklaracja nie ma wskazanego rodzaju podpisu."},
    {"04", u"Deklaracje nieoznaczone jako właściwe", u"Deklaracja nie jest oznaczona jako właściwa."},
    {"05", u"Deklaracje bez osoby upoważnionej do podpisu",
     u"Deklaracja nie ma przypisanej osoby upoważnionej do jej podpisania."},
    {"06", u"Deklaracje innej osoby upoważnionej do podpisu",
     u"Deklaracja nie może zostać podpisana przez zalogowanego użytkownika."},
    {"07", u"Deklaracje już wysłane", u"Deklaracja została już wysłana i nie może zostać podpisana."},
    {"08", u"Deklaracje o statusie innym niż 'Gotowe do podpisania'",
     u"Deklaracja nie ma statusu 'Gotowe do podpisania'."},
    {"09", u"Deklaracje już podpisane", u"Deklaracja jest już podpisana."},
    {"10", u"Deklaracje zaimportowane przez program Velmo JPK",
     u"Deklaracja została zaimportowana przez program Velmo JPK i może zostać podpisana wyłącznie w tym programie."},
}};

constexpr int kPodpisana = 903;
constexpr int kWTrakcieWysylania = 904;
constexpr int kGotowaDoPodpisania = 901;

bool sent(int code) { return code == 200 || (code >= 300 && code <= 303) || code == kWTrakcieWysylania; }

// The group of one declaration, in the order the reasons are tested.
int groupOf(bool electronic, int status, bool proper, const QString& kind, int signer, int user)
{
    if (!electronic) return 1;
    if (sent(status)) return 6;
    if (status == kPodpisana) return 8;
    if (status != kGotowaDoPodpisania) return 7;
    if (!proper) return 3;
    if (kind != QLatin1String("K") && kind != QLatin1String("P")) return 2;
    if (signer == 0) return 4;
    if (signer != user) return 5;
    return 0;
}

void setSignatureKind(db::ProcedureCall& call)
{
    const QList<int> ids = DeclarationIdList(call.Arg(QStringLiteral("@IDs")).toString());
    const int kind = int(call.IntArg(QStringLiteral("@Rodzaj")));
    if (kind < 0 || kind > 2) throw EADOError(QStringLiteral("Nieznany rodzaj podpisu: %1").arg(kind));
    int changed = 0;
    if (!ids.isEmpty()) {
        QVariantMap params{{QStringLiteral("rodzaj"), QString::fromLatin1(kind == 1 ? "K" : kind == 2 ? "P" : "-")}};
        QString sql = QStringLiteral("update KP_DEKLARACJA set RodzajPodpisu = :rodzaj where ") +
                      BoundIntArray(call.Connection, QStringLiteral("ID"), ids, QStringLiteral("ids"), params, 50);
        if (kind != 0)
            sql += QStringLiteral(" and ID_WZORCA in (select ID from KP_WZORZEC_DEKLARACJI where CzyEDeklaracja = 1") +
                   (kind == 2 ? QStringLiteral(" and UdzialowiecProgramFirma = -1)") : QStringLiteral(")"));
        changed = call.Connection.Exec(sql, params);
    }
    db::RowSet result;
    result.columns = {QStringLiteral("ILE")};
    result.AddRow({changed});
    call.Results.push_back(std::move(result));
}

void signingBatch(db::ProcedureCall& call)
{
    const QList<int> ids = DeclarationIdList(call.Arg(QStringLiteral("@IDs")).toString());
    const int user = int(call.IntArg(QStringLiteral("@IDUzytkownika")));
    const bool single = call.IntArg(QStringLiteral("@Tryb")) == 1;
    struct Row
    {
        int Id;
        QString Podatnik, Wzorzec, Okres, Rodzaj, Podpisujacy;
        int Status, Signer, UdzialowiecFirma;
        bool Wlasciwa;
        QVariant Xml;
    };
    std::array<QList<Row>, kGroups.size()> grouped;
    if (!ids.isEmpty()) {
        QVariantMap params;
        const QString where = BoundIntArray(call.Connection, QStringLiteral("D.ID"), ids, QStringLiteral("ids"), params, 50);
        auto r = call.Connection.Query(
            QStringLiteral("select D.ID, coalesce(D.Podatnik, ''), coalesce(D.Wzorzec, W.NAZWA_TYPU, ''), "
                           "coalesce(D.MIESIAC_ROK, ''), coalesce(D.RodzajPodpisu, '-'), D.Status_KOD, "
                           "coalesce(D.ID_Podpisujacego, 0), D.UdzialowiecFirma, D.WLASCIWA, W.CzyEDeklaracja, "
                           "D.E_Deklaracja, case when D.ID_Podpisujacego is null or D.ID_Podpisujacego = 0 then '' "
                           "when U.ID is null then 'brak użytkownika o ID=' || cast(D.ID_Podpisujacego as varchar(12)) "
                           "else U.NAZWA end "
                           "from KP_DEKLARACJA D join KP_WZORZEC_DEKLARACJI W on W.ID = D.ID_WZORCA "
                           "left join KP_UZYTKOWNIK U on U.ID = D.ID_Podpisujacego where ") +
                where + QStringLiteral(" order by D.Podatnik, D.Wzorzec, D.ID"),
            params);
        for (; r && !r->AtEnd(); r->Next()) {
            Row row{r->Value(0).toInt(), r->Value(1).toString(), r->Value(2).toString(), r->Value(3).toString(),
                    r->Value(4).toString().trimmed(), r->Value(11).toString(), r->Value(5).toInt(),
                    r->Value(6).toInt(), r->Value(7).toInt(), r->Value(8).toInt() == 1, r->Value(10)};
            const int group = groupOf(r->Value(9).toInt() == 1, row.Status, row.Wlasciwa, row.Rodzaj, row.Signer, user);
            grouped[size_t(group)].append(row);
        }
    }
    db::RowSet tree;
    tree.columns = {QStringLiteral("ID"),          QStringLiteral("ParentID"),   QStringLiteral("Grupa / Podatnik"),
                    QStringLiteral("Info"),        QStringLiteral("Deklaracja"), QStringLiteral("Okres"),
                    QStringLiteral("Podpisujący"), QStringLiteral("Status_KOD"), QStringLiteral("Wlasciwa"),
                    QStringLiteral("ID_PODPISUJACEGO"), QStringLiteral("OriginID"), QStringLiteral("UdzialowiecFirma"),
                    QStringLiteral("E_DEKLARACJA"), QStringLiteral("Wzorzec"),   QStringLiteral("RodzajPodpisu"),
                    QStringLiteral("Komunikat")};
    bool excluded = false;
    for (size_t g = 0; g < kGroups.size(); ++g) {
        if (grouped[g].isEmpty()) continue;
        const QString code = QString::fromLatin1(kGroups[g].Code);
        const QString reason = QString::fromUtf16(kGroups[g].Reason);
        excluded = excluded || g > 0;
        tree.AddRow({code, QStringLiteral("0"), QString::fromUtf16(kGroups[g].Name), QStringLiteral("Info"), QString(),
                     QString(), QString(), QVariant(), QVariant(), QVariant(), 0, QVariant(), QVariant(), QString(),
                     QString(), reason});
        for (const Row& row : grouped[g]) {
            const QDate month = QDate::fromString(row.Okres.left(10), Qt::ISODate);
            tree.AddRow({QStringLiteral("%1").arg(row.Id, 8, 10, QChar(u'0')), code, row.Podatnik, QString(), row.Wzorzec,
                         month.isValid() ? month.toString(QStringLiteral("MM.yyyy")) : row.Okres, row.Podpisujacy,
                         row.Status, row.Wlasciwa ? 1 : 0, row.Signer, row.Id, row.UdzialowiecFirma, row.Xml,
                         row.Wzorzec, row.Rodzaj, reason});
        }
    }
    db::RowSet message;
    message.columns = {QStringLiteral("Komunikat")};
    if (excluded && !single)
        message.AddRow({QStringLiteral("Nie wszystkie zaznaczone deklaracje mogą zostać podpisane. Przyczyny podaje "
                                       "kolumna 'Info' każdej grupy. 'OK' podpisze deklaracje z grupy 01, 'Anuluj' "
                                       "przerwie podpisywanie.")});
    call.Results.push_back(std::move(tree));
    call.Results.push_back(std::move(message));
}


// The groups of the sending and receipt batches: code, name, reason.
constexpr std::array<SigningGroup, 5> kSendingGroups{{
    {"1", u"Deklaracje do wysłania na serwer testowy", u""},
    {"2", u"Deklaracje do wysłania na serwer Ministerstwa Finansów", u""},
    {"3", u"Deklaracje bez wskazanego serwera docelowego",
     u"Deklaracja nie ma wskazanego serwera, na który ma zostać wysłana."},
    {"4", u"Deklaracje niepodpisane lub już wysłane",
     u"Deklaracja nie jest podpisana albo została już wysłana i nie może zostać wysłana."},
    {"5", u"Deklaracje, które nie są e-deklaracjami",
     u"Deklaracja nie istnieje w wersji elektronicznej i nie może zostać wysłana."},
}};
constexpr std::array<SigningGroup, 5> kReceiptGroups{{
    {"1", u"Deklaracje, dla których pobrane zostanie UPO z serwera testowego", u""},
    {"2", u"Deklaracje, dla których pobrane zostanie UPO z serwera Ministerstwa Finansów", u""},
    {"3", u"Deklaracje niewysłane", u"Deklaracja nie została wysłana, nie ma dla niej UPO do pobrania."},
    {"4", u"Deklaracje odrzucone przez bramkę", u"Deklaracja została odrzucona przez bramkę, UPO nie zostanie wydane."},
    {"5", u"Deklaracje z pobranym UPO", u"UPO tej deklaracji zostało już pobrane."},
}};

// Signed and not yet taken by the gateway: signed, or a sending that did not reach it.
bool sendable(int status) { return status == kPodpisana || status == 950 || status == 951; }

// Gateway 1 (test) or 2 (Ministry of Finance) of a declaration's letter, 3 without one.
int gatewayGroup(const QString& letter)
{
    if (letter == QLatin1String("T")) return 0;
    if (letter == QLatin1String("P")) return 1;
    return 2;
}

int sendingGroup(bool electronic, int status, const QString& letter, const QString&)
{
    if (!electronic) return 4;
    if (!sendable(status)) return 3;
    return gatewayGroup(letter);
}

int receiptGroup(bool electronic, int status, const QString& letter, const QString& reference)
{
    if (!electronic || reference.isEmpty()) return 2;
    if (status == 200) return 4;
    if (status >= 400 && status <= 499) return 3;
    // Still processed, asked again, a receipt time-out or a connection problem of an earlier ask.
    if (status == 101 || status == 102 || status == 198 || (status >= 300 && status <= 303) || status == 950 ||
        status == 952)
        return gatewayGroup(letter) == 2 ? 2 : gatewayGroup(letter);
    return 2;
}

using FilingGroupOf = int (*)(bool electronic, int status, const QString& letter, const QString& reference);

template <size_t N>
void filingBatch(db::ProcedureCall& call, const std::array<SigningGroup, N>& groups, FilingGroupOf groupOfRow,
                 size_t jpkGroup, const QString& extraColumn, const QString& excludedMessage)
{
    const QList<int> ids = DeclarationIdList(call.Arg(QStringLiteral("@IDs")).toString());
    struct Row
    {
        int Id;
        QString Podatnik, Wzorzec, Okres, Rodzaj, Serwer, Uid;
        int Status, UdzialowiecFirma;
        // Sent in a JPK file: its receipt comes from the JPK gateway, never from this batch.
        bool Jpk;
    };
    std::array<QList<Row>, N> grouped;
    if (!ids.isEmpty()) {
        QVariantMap params;
        const QString where = BoundIntArray(call.Connection, QStringLiteral("D.ID"), ids, QStringLiteral("ids"), params, 50);
        auto r = call.Connection.Query(
            QStringLiteral("select D.ID, coalesce(D.Podatnik, ''), coalesce(D.Wzorzec, W.NAZWA_TYPU, ''), "
                           "coalesce(D.MIESIAC_ROK, ''), coalesce(D.RodzajPodpisu, '-'), coalesce(D.Serwer_ED, ''), "
                           "coalesce(D.UID, ''), D.Status_KOD, D.UdzialowiecFirma, W.CzyEDeklaracja, coalesce(D.BRAMKA, '') "
                           "from KP_DEKLARACJA D join KP_WZORZEC_DEKLARACJI W on W.ID = D.ID_WZORCA where ") +
                where + QStringLiteral(" order by D.Podatnik, D.Wzorzec, D.ID"),
            params);
        for (; r && !r->AtEnd(); r->Next()) {
            Row row{r->Value(0).toInt(), r->Value(1).toString(), r->Value(2).toString(), r->Value(3).toString(),
                    r->Value(4).toString().trimmed(), r->Value(5).toString().trimmed(), r->Value(6).toString().trimmed(),
                    r->Value(7).toInt(), r->Value(8).toInt(), r->Value(10).toString() == QLatin1String("JPK")};
            // The JPK gateway's reference means nothing to the e-declaration gateway: such a row is
            // neither sent again nor asked for its receipt here (the JPK window asks for its status);
            // it stands among those already sent, or not sent to this gateway.
            const size_t group =
                row.Jpk ? jpkGroup : size_t(groupOfRow(r->Value(9).toInt() == 1, row.Status, row.Serwer, row.Uid));
            grouped[group].append(row);
        }
    }
    db::RowSet tree;
    tree.columns = {QStringLiteral("ID"),         QStringLiteral("ParentID"),     QStringLiteral("Grupa / Podatnik"),
                    QStringLiteral("Info"),       QStringLiteral("Deklaracja"),   QStringLiteral("Okres"),
                    QStringLiteral("Status_KOD"), QStringLiteral("OriginID"),     QStringLiteral("UdzialowiecFirma"),
                    QStringLiteral("Wzorzec"),    QStringLiteral("RodzajPodpisu"), extraColumn,
                    QStringLiteral("Komunikat")};
    bool excluded = false;
    for (size_t g = 0; g < N; ++g) {
        if (grouped[g].isEmpty()) continue;
        const QString code = QString::fromLatin1(groups[g].Code);
        const QString reason = QString::fromUtf16(groups[g].Reason);
        excluded = excluded || g > 1;
        tree.AddRow({code, QStringLiteral("0"), QString::fromUtf16(groups[g].Name), QStringLiteral("Info"), QString(),
                     QString(), QVariant(), 0, QVariant(), QString(), QString(), QString(), reason});
        for (const Row& row : grouped[g]) {
            const QDate month = QDate::fromString(row.Okres.left(10), Qt::ISODate);
            tree.AddRow({QStringLiteral("%1").arg(row.Id, 8, 10, QChar(u'0')), code, row.Podatnik, QString(), row.Wzorzec,
                         month.isValid() ? month.toString(QStringLiteral("MM.yyyy")) : row.Okres, row.Status, row.Id,
                         row.UdzialowiecFirma, row.Wzorzec, row.Rodzaj,
                         extraColumn == QLatin1String("UID") ? row.Uid : row.Serwer, reason});
        }
    }
    db::RowSet message;
    message.columns = {QStringLiteral("Komunikat")};
    if (excluded) message.AddRow({excludedMessage});
    call.Results.push_back(std::move(tree));
    call.Results.push_back(std::move(message));
}

} // namespace

QList<int> DeclarationIdList(const QString& text)
{
    QList<int> ids;
    static const QRegularExpression separators(QStringLiteral("[,\\s]+"));
    for (const QString& item : text.split(separators, Qt::SkipEmptyParts)) {
        bool number = false;
        const int id = item.toInt(&number);
        if (!number) throw EADOError(QStringLiteral("Niepoprawny identyfikator deklaracji: ") + item);
        ids << id;
    }
    return ids;
}

int DeclarationPerson(TADOConnection& connection, int declarationId)
{
    auto r = connection.Query(QStringLiteral("select D.ID_UDZIALOWCA, D.MIESIAC_ROK, W.UdzialowiecProgramFirma from "
                                             "KP_DEKLARACJA D join KP_WZORZEC_DEKLARACJI W on W.ID = D.ID_WZORCA "
                                             "where D.ID = :id"),
                              {{QStringLiteral("id"), declarationId}});
    if (!r || r->AtEnd()) return 0;
    const int owner = r->Value(0).toInt();
    if (r->Value(2).toInt() <= 0) return owner;
    return CompanyPersonAt(connection, owner, QDate::fromString(r->Value(1).toString().left(10), Qt::ISODate));
}

double AuthorisationAmount(TADOConnection& connection, int declarationId, int year)
{
    const int person = DeclarationPerson(connection, declarationId);
    if (person == 0) return -1;
    auto r = connection.Query(QStringLiteral("select Kwota from KP_D_PrzychodyZaPoprzednieLata where ID_Udzialowca = "
                                             ":osoba and Rok = :rok order by ID limit 1"),
                              {{QStringLiteral("osoba"), person}, {QStringLiteral("rok"), year}});
    if (!r || r->AtEnd()) return -1;
    return r->Value(0).isNull() ? 0.0 : r->Value(0).toDouble();
}

void RegisterEDeclarationSigningProcedures()
{
    db::RegisterProcedure({QStringLiteral("KP_DN_UstawPodpis"), {QStringLiteral("@IDs"), QStringLiteral("@Rodzaj")},
                           setSignatureKind});
    db::RegisterProcedure({QStringLiteral("KP_DN_Podpisywanie"),
                           {QStringLiteral("@IDs"), QStringLiteral("@IDUzytkownika"), QStringLiteral("@Tryb")},
                           signingBatch});
    db::RegisterProcedure({QStringLiteral("KP_DN_Wysylanie"), {QStringLiteral("@IDs"), QStringLiteral("@IDUzytkownika")},
                           [](db::ProcedureCall& call) {
                               filingBatch(call, kSendingGroups, sendingGroup, 3, QStringLiteral("SERWER_ED"),
                                           QStringLiteral("Nie wszystkie zaznaczone deklaracje mogą zostać wysłane. "
                                                          "Przyczyny podaje kolumna 'Info' każdej grupy. 'OK' wyśle "
                                                          "deklaracje z grup 1 i 2, 'Anuluj' przerwie wysyłanie."));
                           }});
    db::RegisterProcedure({QStringLiteral("KP_DN_Odbieranie"), {QStringLiteral("@IDs"), QStringLiteral("@IDUzytkownika")},
                           [](db::ProcedureCall& call) {
                               filingBatch(call, kReceiptGroups, receiptGroup, 2, QStringLiteral("UID"),
                                           QStringLiteral("Nie dla wszystkich zaznaczonych deklaracji można pobrać "
                                                          "UPO. Przyczyny podaje kolumna 'Info' każdej grupy. 'OK' "
                                                          "pobierze UPO deklaracji z grup 1 i 2, 'Anuluj' przerwie "
                                                          "pobieranie."));
                           }});
    db::RegisterProcedure({QStringLiteral("KP_DN_GetKwotaDoAutoryzacji"), {QStringLiteral("@ID")},
                           [](db::ProcedureCall& call) {
                               db::RowSet result;
                               result.columns = {QStringLiteral("PRZYCHOD")};
                               result.AddRow({AuthorisationAmount(call.Connection, int(call.IntArg(QStringLiteral("@ID"))),
                                                                  QDate::currentDate().year() - 2)});
                               call.Results.push_back(std::move(result));
                           }});
}

} // namespace dormo::database

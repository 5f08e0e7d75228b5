#include "database/procedures/DocumentCounts.h"

#include <QVariantMap>

#include "database/procedures/BoundLists.h"
#include "platform/db/ADOConnection.h"
#include "platform/db/ProcedureRegistry.h"
#include "platform/vcl/Exception.h"

namespace dormo::database {

namespace {

// The kinds of document the history records for entries: a VAT register's and the ledger's.
constexpr int kRegisterEntry = 6;
constexpr int kLedgerEntry = 8;
constexpr int kAdded = 1;
constexpr int kInternalDocument = 23;

const QStringList kClasses{QStringLiteral("X"), QStringLiteral("XD"), QStringLiteral("XR"), QStringLiteral("RV")};

void countDocumentsProc(db::ProcedureCall& call)
{
    CompanySelection companies;
    if (call.IntArg(QStringLiteral("@WSZYSTKIE")) == 1) {
        companies = CompanySelection::Everything();
    } else {
        const QVariant ids = call.Arg(QStringLiteral("@FIRMY"));
        QList<int> chosen;
        for (const QVariant& id : ids.toList()) {
            bool ok = false;
            chosen << id.toInt(&ok);
            if (!ok)
                throw Exception(QStringLiteral("KP_XF_IleDok2: identyfikator firmy nie jest liczbą: ") + id.toString());
        }
        if (!chosen.isEmpty())
            companies = CompanySelection::Of(chosen);
    }
    DocumentCounts counts = CountDocuments(call.Connection, call.DateArg(QStringLiteral("@OD")).Date(),
                                           call.DateArg(QStringLiteral("@DO")).Date(), companies);
    call.Results.push_back(std::move(counts.companies));
    call.Results.push_back(std::move(counts.summary));
}

} // namespace

CompanySelection CompanySelection::FromText(const QString& text)
{
    const QString trimmed = text.trimmed();
    if (trimmed == u"-1")
        return Nothing();
    if (trimmed == u"*")
        return Everything();
    QList<int> ids;
    for (const QString& part : trimmed.split(u',')) {
        bool ok = false;
        const int id = part.trimmed().toInt(&ok);
        if (!ok || id < 0)
            throw Exception(QStringLiteral("Niepoprawny wybór firm: ") + text);
        ids << id;
    }
    return Of(ids);
}

QString CompanySelection::Text() const
{
    switch (kind) {
    case Kind::None:
        return QStringLiteral("-1");
    case Kind::All:
        return QStringLiteral("*");
    case Kind::Chosen:
        break;
    }
    QStringList texts;
    for (int id : ids)
        texts << QString::number(id);
    return texts.isEmpty() ? QStringLiteral("-1") : texts.join(u',');
}

DocumentCounts CountDocuments(TADOConnection& connection, const QDate& from, const QDate& to,
                              const CompanySelection& companies)
{
    DocumentCounts result;
    result.companies.columns = {QStringLiteral("Pole"), QStringLiteral("NAZWA"), QStringLiteral("NIP")};
    result.companies.columns += kClasses;
    result.companies.columns << QStringLiteral("TOTAL");
    result.summary.columns = {QStringLiteral("X"),  QStringLiteral("XD"),    QStringLiteral("RV"),
                              QStringLiteral("XR"), QStringLiteral("TOTAL"), QStringLiteral("ILOSC")};
    QVariantMap values{{QStringLiteral("od"), from.toString(Qt::ISODate)},
                       {QStringLiteral("do"), to.addDays(1).toString(Qt::ISODate)},
                       {QStringLiteral("dodanie"), kAdded},
                       {QStringLiteral("rejestr"), kRegisterEntry},
                       {QStringLiteral("ksiega"), kLedgerEntry},
                       {QStringLiteral("dw"), kInternalDocument}};
    QString which;
    switch (companies.kind) {
    case CompanySelection::Kind::None:
        break;
    case CompanySelection::Kind::All:
        which = QStringLiteral("F.DORMO = 1");
        break;
    case CompanySelection::Kind::Chosen:
        if (!companies.ids.isEmpty())
            which = BoundIntArray(connection, QStringLiteral("F.ID_FIRMY"), companies.ids, QStringLiteral("firmy"),
                                  values, 50);
        break;
    }
    int totals[4] = {};
    int companyCount = 0;
    if (!which.isEmpty()) {
        // Each entry once, by its first addition in the range; the class by its columns while it
        // exists, by the list it was added in once deleted.
        const QString added = QStringLiteral(
            "select H.IDWlasciciela as FIRMA, H.IDOryginalu as ZAPIS, min(H.IDTypu) as TYP from KP_HISTORIA H "
            "where H.TypOperacji = :dodanie and H.IDTypu in (:rejestr, :ksiega) and H.TypWlasciciela = 1 and "
            "H.DataModyfikacji >= :od and H.DataModyfikacji < :do group by H.IDWlasciciela, H.IDOryginalu");
        const QString classed = QStringLiteral(
            "select A.FIRMA, case "
            "when Z.ID is null then case when A.TYP = :rejestr then 'RV' else 'X' end "
            "when coalesce(Z.KOLUMNA, 0) <> 0 and coalesce(Z.ID_REJESTRU_VAT, 0) <> 0 then 'XR' "
            "when coalesce(Z.ID_REJESTRU_VAT, 0) <> 0 then 'RV' "
            "when coalesce(Z.KOLUMNA, 0) = 0 and A.TYP = :rejestr then 'RV' "
            "when Z.Typ_Obiektu_Powiazanego = :dw then 'XD' else 'X' end as KLASA "
            "from (%1) A left join KP_ZAPIS Z on Z.ID = A.ZAPIS")
                                    .arg(added);
        QString sums;
        for (const QString& c : kClasses)
            sums += QStringLiteral(", coalesce(sum(case when K.KLASA = '%1' then 1 else 0 end), 0) as %1").arg(c);
        const db::Recordset rows = connection.Query(
            QStringLiteral("select F.ID_FIRMY, F.NAZWA, F.NIP") + sums +
                QStringLiteral(" from FIRMA F left join (%1) K on K.FIRMA = F.ID_FIRMY where %2 "
                               "group by F.ID_FIRMY, F.NAZWA, F.NIP order by F.NAZWA, F.ID_FIRMY")
                    .arg(classed, which),
            values);
        for (; rows && !rows->AtEnd(); rows->Next()) {
            QVariantList row{rows->Value(0).toString(), rows->Value(1).toString(), rows->Value(2).toString()};
            int total = 0;
            for (int c = 0; c < 4; ++c) {
                const int count = rows->Value(3 + c).toInt();
                row << count;
                totals[c] += count;
                total += count;
            }
            row << total;
            result.companies.AddRow(row);
            ++companyCount;
        }
    }
    // X, XD, XR, RV are kept in the order of the company rows; the summary names them X, XD, RV, XR.
    result.summary.AddRow({totals[0], totals[1], totals[3], totals[2], totals[0] + totals[1] + totals[2] + totals[3],
                           companyCount});
    return result;
}

void RegisterDocumentCountProcedures()
{
    db::RegisterProcedure({QStringLiteral("KP_XF_IleDok2"),
                           {QStringLiteral("@OD"), QStringLiteral("@DO"), QStringLiteral("@WSZYSTKIE"),
                            QStringLiteral("@FIRMY")},
                           countDocumentsProc});
}

} // namespace dormo::database

#include "database/procedures/DeclarationRecords.h"

#include <QDir>
#include <QDate>
#include <QHash>
#include <QMap>
#include <QSet>

#include "platform/db/ADOConnection.h"
#include "platform/db/Cursor.h"
#include "platform/db/ProcedureRegistry.h"
#include "platform/forms/FormDefinition.h"
#include "platform/forms/SilnikFormularzy.h"
#include "platform/vcl/Exception.h"

namespace dormo::database {

namespace {

using dormo::db::ProcedureCall;
using dormo::db::RowSet;

const QString kModuleMarker = QStringLiteral("Formularz");

// The declaration's stored values, with their groups, in their saved order.
void readValues(ProcedureCall& call, int id)
{
    RowSet values{{QStringLiteral("NazwaPola"), QStringLiteral("WartoscPola")}, {}};
    auto header = call.Connection.Query(
        QStringLiteral("select coalesce(Nazwa, ''), coalesce(Komentarz, ''), WLASCIWA, coalesce(Extra, '') from "
                       "KP_DEKLARACJA where ID = :id"),
        {{QStringLiteral("id"), id}});
    const bool stored = header && !header->AtEnd();
    bool headerGiven = false;
    auto rows = call.Connection.Query(
        QStringLiteral("select ID_POLA, WARTOSC from KP_ZAPIS_DEKLARACJI where ID_DEKLARACJI = :id "
                       "order by coalesce(POLE_ODNOSNIKA, ''), coalesce(LP, 0)"),
        {{QStringLiteral("id"), id}});
    for (; rows && !rows->AtEnd(); rows->Next()) {
        const QString name = rows->Value(0).toString();
        values.AddRow({name, rows->Value(1).toString()});
        // The declaration's own texts belong to its main form, which the first marker opens.
        if (name == kModuleMarker && stored && !headerGiven) {
            headerGiven = true;
            values.AddRow({QStringLiteral("PNazwa"), header->Value(0).toString()});
            values.AddRow({QStringLiteral("POpis"), header->Value(1).toString()});
            values.AddRow({QStringLiteral("PWlasciwa"), QString::number(header->Value(2).toInt())});
            values.AddRow({QStringLiteral("PExtra"), header->Value(3).toString()});
        }
    }
    call.Results.push_back(std::move(values));
}

void readMessages(ProcedureCall& call, int id)
{
    RowSet messages{{QStringLiteral("Zrodlo"), QStringLiteral("Typ"), QStringLiteral("Nazwa"), QStringLiteral("Tekst"),
                     QStringLiteral("Opis"), QStringLiteral("Pole"), QStringLiteral("Przycisk"),
                     QStringLiteral("Procedura")},
                    {}};
    auto rows = call.Connection.Query(
        QStringLiteral("select coalesce(Zrodlo, ''), Typ, coalesce(Nazwa, ''), coalesce(Tekst, ''), coalesce(Opis, ''), "
                       "coalesce(Pole, ''), coalesce(Przycisk, ''), coalesce(Procedura, '') from KP_D_KOMUNIKATY "
                       "where IDDeklaracji = :id order by coalesce(LP, 0)"),
        {{QStringLiteral("id"), id}});
    for (; rows && !rows->AtEnd(); rows->Next()) {
        QVariantList row;
        for (int c = 0; c < 8; ++c)
            row.append(rows->Value(c).toString());
        messages.AddRow(std::move(row));
    }
    call.Results.push_back(std::move(messages));
}

// The columns of KP_D_KWOTY, by the case-blind name a form file may give, as the table spells them.
QHash<QString, QString> amountColumns(TADOConnection& connection)
{
    QHash<QString, QString> columns;
    auto rows = connection.Query(QStringLiteral("select * from KP_D_KWOTY where 1 = 0"));
    for (const QString& name : rows->ColumnNames())
        if (name.compare(QStringLiteral("ID_DEKLARACJI"), Qt::CaseInsensitive) != 0)
            columns.insert(name.toUpper(), name);
    return columns;
}

void transformOne(TADOConnection& c, int id)
{
    const QVariantMap key{{QStringLiteral("id"), id}};
    c.Exec(QStringLiteral("delete from KP_D_KWOTY where ID_DEKLARACJI = :id"), key);
    const QString formName =
        c.Scalar(QStringLiteral("select W.NazwaWzorca from KP_DEKLARACJA D join KP_WZORZEC_DEKLARACJI W on W.ID = "
                                "D.ID_WZORCA where D.ID = :id"),
                 key)
            .toString();
    if (formName.isEmpty())
        return;
    const auto form = dormo::forms::LoadFormDefinition(
        QDir(dormo::forms::SilnikFormularzy().ProjectsPath()).filePath(formName + QStringLiteral(".wpform")));
    // Position of a module → the column it fills.
    QHash<QString, QString> map;
    for (const auto& module : form->modules)
        for (const auto& field : module.fields)
            if (!field.amountColumn.isEmpty())
                map.insert(module.name + u'\n' + field.name, field.amountColumn);
    if (map.isEmpty())
        return;
    const QHash<QString, QString> known = amountColumns(c);
    QMap<QString, double> amounts;
    QString module;
    auto rows = c.Query(QStringLiteral("select ID_POLA, WARTOSC from KP_ZAPIS_DEKLARACJI where ID_DEKLARACJI = :id "
                                       "order by coalesce(POLE_ODNOSNIKA, ''), coalesce(LP, 0)"),
                        key);
    for (; rows && !rows->AtEnd(); rows->Next()) {
        const QString name = rows->Value(0).toString();
        if (name == kModuleMarker) {
            module = rows->Value(1).toString().trimmed();
            continue;
        }
        const auto it = map.constFind(module + u'\n' + name);
        if (it == map.constEnd())
            continue;
        // The column's name comes from the form file: only a column of the table is written.
        const QString column = known.value(it->toUpper());
        if (column.isEmpty())
            throw EADOError(QStringLiteral("Formularz %1: pole %2 wskazuje kolumnę kwot %3, której nie ma")
                                .arg(formName, name, *it));
        amounts[column] += rows->Value(1).toString().trimmed().toDouble();
    }
    QString columns = QStringLiteral("ID_DEKLARACJI");
    QString placeholders = QStringLiteral(":id");
    QVariantMap params = key;
    int n = 0;
    for (auto it = amounts.constBegin(); it != amounts.constEnd(); ++it, ++n) {
        columns += u',' + it.key();
        placeholders += QStringLiteral(",:k%1").arg(n);
        params.insert(QStringLiteral("k%1").arg(n), it.value());
    }
    c.Exec(QStringLiteral("insert into KP_D_KWOTY (") + columns + QStringLiteral(") values (") + placeholders +
               QStringLiteral(")"),
           params);
}

void transform(ProcedureCall& call)
{
    transformOne(call.Connection, int(call.IntArg(QStringLiteral("@IdDeklaracji"))));
}

// Every declaration of the type and owner made again; those of the old libraries' templates
// (below 49) keep no amounts of their own.
void transformAll(ProcedureCall& call)
{
    TADOConnection& c = call.Connection;
    QList<int> ids;
    for (auto rows = c.Query(QStringLiteral("select D.ID from KP_DEKLARACJA D join KP_WZORZEC_DEKLARACJI W on W.ID = "
                                            "D.ID_WZORCA where W.TYP = :typ and D.ID_UDZIALOWCA = :wlasciciel and "
                                            "D.ID_WZORCA >= 49 order by D.ID"),
                             {{QStringLiteral("typ"), call.IntArg(QStringLiteral("@Typ"))},
                              {QStringLiteral("wlasciciel"), call.IntArg(QStringLiteral("@IdWlasciciela"))}});
         rows && !rows->AtEnd(); rows->Next())
        ids.append(rows->Value(0).toInt());
    for (int id : ids)
        transformOne(c, id);
}

QVariant metric(TADOConnection& c, int id)
{
    auto r = c.Query(QStringLiteral("select coalesce(D.Wzorzec, W.NAZWA_TYPU), D.MIESIAC_ROK, D.Data_Do, "
                                    "coalesce(D.Nazwa, ''), coalesce(D.Podatnik, ''), D.Data from KP_DEKLARACJA D join "
                                    "KP_WZORZEC_DEKLARACJI W on W.ID = D.ID_WZORCA where D.ID = :id"),
                     {{QStringLiteral("id"), id}});
    if (!r || r->AtEnd())
        return {};
    auto day = [](const QVariant& v) {
        const QDate d = QDate::fromString(v.toString().left(10), Qt::ISODate);
        return d.isValid() ? d.toString(QStringLiteral("dd.MM.yyyy")) : QString();
    };
    QString text = r->Value(0).toString() + QStringLiteral(" za ") + day(r->Value(1));
    if (!day(r->Value(2)).isEmpty())
        text += QStringLiteral(" - ") + day(r->Value(2));
    if (!r->Value(3).toString().isEmpty())
        text += QStringLiteral(", ") + r->Value(3).toString();
    text += QStringLiteral(", podatnik: ") + r->Value(4).toString() + QStringLiteral(", zapisana ") + day(r->Value(5));
    return text;
}

} // namespace

void RegisterDeclarationRecordProcedures()
{
    using dormo::db::RegisterProcedure;
    RegisterProcedure({QStringLiteral("KP_D_DeklaracjaOdczyt"),
                       {QStringLiteral("@IdDeklaracji"), QStringLiteral("@IdUzytkownika"), QStringLiteral("@UPO"),
                        QStringLiteral("@Drukuj")},
                       [](ProcedureCall& call) {
                           const int id = int(call.IntArg(QStringLiteral("@IdDeklaracji")));
                           readValues(call, id);
                           readMessages(call, id);
                       }});
    RegisterProcedure({QStringLiteral("KP_D_Transformuj"), {QStringLiteral("@IdDeklaracji")}, transform});
    RegisterProcedure({QStringLiteral("KP_D_TransformAll"), {QStringLiteral("@Typ"), QStringLiteral("@IdWlasciciela")},
                       transformAll});
    RegisterProcedure({QStringLiteral("KP_D_MetrykaDeklaracji"), {QStringLiteral("@IdDeklaracji")}, [](ProcedureCall& call) {
                           RowSet row{{QStringLiteral("M")}, {}};
                           row.AddRow({metric(call.Connection, int(call.IntArg(QStringLiteral("@IdDeklaracji"))))});
                           call.Results.push_back(std::move(row));
                       }});
    RegisterProcedure({QStringLiteral("KP_D_GetUPO"), {QStringLiteral("@IdDeklaracji")}, [](ProcedureCall&) {}});
    RegisterProcedure({QStringLiteral("KP_JP_ZmienObiektKontekstuDokumentuPodstawowego"),
                       {QStringLiteral("@IdFirmy"), QStringLiteral("@DataOd"), QStringLiteral("@DataDo"),
                        QStringLiteral("@IdUzytkownika"), QStringLiteral("@IdDeklaracji")},
                       [](ProcedureCall&) {}});
}

} // namespace dormo::database

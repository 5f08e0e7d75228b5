#include "dormo/ledger/EntryRow.h"

#include <cstdlib>
#include <optional>

#include <QDate>
#include <QDateTime>

#include <QLineEdit>

#include "database/procedures/LedgerNumbering.h"
#include "dormo/contractors/FrKontrahent.h"
#include "dormo/ledger/EntryColumns.h"
#include "dormo/vatentry/StrukturaZapisuVAT.h"
#include "dormo/vatentry/WyborTypuVATIOpcji.h"
#include "platform/db/ADOConnection.h"
#include "platform/db/Parameters.h"
#include "platform/db/SqlText.h"
#include "platform/tools/AlgoTools.h"
#include "platform/vcl/DateTime.h"
#include "platform/vcl/Exception.h"

namespace Dormos {

namespace {

const TKolumnaZapisu& entryColumnOf(const QString& parametr)
{
    const TKolumnaZapisu* column = KolumnaZapisuPoParametrze(parametr);
    if (!column)
        throw Exception(QStringLiteral("Zapis nie ma parametru '%1'").arg(parametr));
    return *column;
}

std::optional<QDate> entryDateOf(const QVariant& value)
{
    if (value.isNull())
        return std::nullopt;
    if (value.metaType() == QMetaType::fromType<TDateTime>()) {
        const TDateTime date = value.value<TDateTime>();
        if (date.Val == 0)
            return std::nullopt;
        return date.Date();
    }
    if (value.typeId() == QMetaType::QDate || value.typeId() == QMetaType::QDateTime)
        return value.toDate();
    if (const auto parsed = TDateTime::FromIsoText(value.toString()))
        return parsed->Date();
    throw Exception(QStringLiteral("Wartość '%1' nie jest datą").arg(value.toString()));
}

// A value as its column keeps it.
QVariant entryBound(const TKolumnaZapisu& column, const QVariant& value)
{
    if (value.isNull())
        return {};
    switch (column.Rodzaj) {
    case TRodzajKolumny::Integer:
        return value.toLongLong();
    case TRodzajKolumny::Bit:
        return value.toBool() ? 1 : 0;
    case TRodzajKolumny::Amount:
        return TAlgoTools::Round(value.toDouble(), 0.01);
    case TRodzajKolumny::Rate:
        return TAlgoTools::Round(value.toDouble(), 0.000001);
    case TRodzajKolumny::Text: {
        const QString text = value.toString();
        return column.Przycinana && column.Dlugosc > 0 ? text.left(column.Dlugosc) : text;
    }
    case TRodzajKolumny::Date: {
        const auto date = entryDateOf(value);
        return date && date->isValid() ? QVariant(date->toString(Qt::ISODate)) : QVariant();
    }
    case TRodzajKolumny::DateTime: {
        if (value.metaType() == QMetaType::fromType<TDateTime>()) {
            const TDateTime stamp = value.value<TDateTime>();
            return stamp.Val == 0 ? QVariant() : QVariant(stamp.ToQDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")));
        }
        if (value.typeId() == QMetaType::QDateTime)
            return value.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
        return value.toString();
    }
    }
    return value;
}

} // namespace

TWierszZapisu& TWierszZapisu::Ustaw(const QString& parametr, const QVariant& wartosc)
{
    const TKolumnaZapisu& column = entryColumnOf(parametr);
    if (column.Pochodna)
        throw Exception(QStringLiteral("Kolumna '%1' jest wyliczana przy zapisie").arg(column.Nazwa));
    m_values.insert(column.Parametr.toLower(), wartosc);
    return *this;
}

QVariant TWierszZapisu::Wartosc(const QString& parametr) const
{
    return m_values.value(entryColumnOf(parametr).Parametr.toLower());
}

bool TWierszZapisu::Ustawiony(const QString& parametr) const
{
    return m_values.contains(entryColumnOf(parametr).Parametr.toLower());
}

void TWierszZapisu::Wyczysc(const QString& parametr)
{
    m_values.remove(entryColumnOf(parametr).Parametr.toLower());
}

void TWierszZapisu::UstawKwotyStawki(const QString& kodKolumny, double netto, double vat, double nettoWal,
                                     double vatWal)
{
    if (TAlgoTools::Round(netto, 0.01) == 0 && TAlgoTools::Round(vat, 0.01) == 0 &&
        TAlgoTools::Round(nettoWal, 0.01) == 0 && TAlgoTools::Round(vatWal, 0.01) == 0)
        return;
    const QString code = kodKolumny.trimmed();
    Ustaw(u'N' + code, netto);
    Ustaw(u'N' + code + QStringLiteral("_WAL"), nettoWal);
    if (KolumnaZapisuPoParametrze(u'V' + code)) {
        Ustaw(u'V' + code, vat);
        Ustaw(u'V' + code + QStringLiteral("_WAL"), vatWal);
    }
}

QVariantMap TWierszZapisu::Parametry(unsigned polecenie) const
{
    QVariantMap values;
    for (const TKolumnaZapisu& column : KolumnyZapisu()) {
        if (!(column.Polecenia & polecenie) || (polecenie == PolecenieInsertVAT && column.StalaWPozycjiVAT >= 0))
            continue;
        const auto set = m_values.constFind(column.Parametr.toLower());
        QVariant value = set == m_values.constEnd() ? QVariant() : entryBound(column, *set);
        if (value.isNull() && column.ZeroGdyPusta)
            value = 0;
        values.insert(column.Parametr, value);
    }
    if (polecenie == PolecenieUpdate)
        values.insert(QStringLiteral("ID"), entryBound(entryColumnOf(QStringLiteral("ID")),
                                                      m_values.value(QStringLiteral("id"))));
    return values;
}

void TWierszZapisu::wykonaj(TADOConnection& connection, unsigned polecenie) const
{
    if (m_values.value(QStringLiteral("id")).toLongLong() <= 0)
        throw Exception(QStringLiteral("Zapis nie ma identyfikatora"));
    QVariantMap values = Parametry(polecenie);
    UzupelnijKolumnyPochodne(connection, values, polecenie);
    const QString sql = polecenie == PolecenieUpdate   ? UpdateCommand()
                        : polecenie == PolecenieInsert ? InsertCommand()
                                                       : InsertCommandVAT();
    const int changed = connection.Exec(sql, values);
    if (polecenie == PolecenieUpdate && changed == 0)
        throw Exception(QStringLiteral("Zapis %1 nie istnieje").arg(values.value(QStringLiteral("ID")).toLongLong()));
}

void TWierszZapisu::Wstaw(TADOConnection& connection) const
{
    wykonaj(connection, PolecenieInsert);
}

void TWierszZapisu::Popraw(TADOConnection& connection) const
{
    wykonaj(connection, PolecenieUpdate);
}

void TWierszZapisu::WstawPozycjeVAT(TADOConnection& connection) const
{
    wykonaj(connection, PolecenieInsertVAT);
}

void TWierszZapisu::WstawKolumny(TADOConnection& connection, const QStringList& parametry) const
{
    wykonajKolumny(connection, PolecenieInsert, parametry);
}

void TWierszZapisu::PoprawKolumny(TADOConnection& connection, const QStringList& parametry) const
{
    wykonajKolumny(connection, PolecenieUpdate, parametry);
}

void TWierszZapisu::wykonajKolumny(TADOConnection& connection, unsigned polecenie, const QStringList& parametry) const
{
    if (m_values.value(QStringLiteral("id")).toLongLong() <= 0)
        throw Exception(QStringLiteral("Zapis nie ma identyfikatora"));
    QVariantMap values;
    QHash<QString, QString> columnOf; // parameter -> column
    for (const QString& parametr : parametry) {
        const TKolumnaZapisu& column = entryColumnOf(parametr);
        const auto set = m_values.constFind(column.Parametr.toLower());
        QVariant value = set == m_values.constEnd() ? QVariant() : entryBound(column, *set);
        if (value.isNull() && column.ZeroGdyPusta)
            value = 0;
        values.insert(column.Parametr, value);
        columnOf.insert(column.Parametr, column.Nazwa);
    }
    const QVariant id = entryBound(entryColumnOf(QStringLiteral("ID")), m_values.value(QStringLiteral("id")));
    if (polecenie == PolecenieInsert) {
        values.insert(QStringLiteral("ID"), id);
        columnOf.insert(QStringLiteral("ID"), QStringLiteral("ID"));
    }
    UzupelnijKolumnyPochodne(connection, values, polecenie);
    QStringList names, placeholders, sets;
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        const QString name = columnOf.value(it.key(), it.key());
        names << name;
        placeholders << u':' + it.key();
        sets << name + QStringLiteral(" = :") + it.key();
    }
    if (polecenie == PolecenieInsert) {
        connection.Exec(QStringLiteral("insert into kp_zapis (%1) values (%2)")
                                      .arg(names.join(QStringLiteral(", ")), placeholders.join(QStringLiteral(", "))),
                                  values);
    } else {
        values.insert(QStringLiteral("ID"), id);
        const int changed = connection.Exec(
            QStringLiteral("update kp_zapis set %1 where ID = :ID").arg(sets.join(QStringLiteral(", "))), values);
        if (changed == 0)
            throw Exception(QStringLiteral("Zapis %1 nie istnieje").arg(id.toLongLong()));
    }
}

bool UstawKwotyStawekTypu(TWierszZapisu& row, int vatType, double otherBase, double otherForeign,
                          const std::function<void(TParameters&)>& writeLines)
{
    if (vatType == 2 || vatType == 3 || vatType == 8) {
        row.Ustaw(QStringLiteral("N0E"), otherBase);
        row.Ustaw(QStringLiteral("N0E_WAL"), otherForeign);
        return false;
    }
    if (vatType == 0 || vatType == 10)
        return false;
    // The lines write the rate amounts, whose parameters all begin with N or V.
    static const QStringList rateParameters = [] {
        QStringList names;
        for (const QString& name : dormo::db::ParameterNames(InsertCommand()))
            if (name.startsWith(u'N', Qt::CaseInsensitive) || name.startsWith(u'V', Qt::CaseInsensitive))
                names << name;
        return names;
    }();
    TParameters lines;
    for (const QString& name : rateParameters)
        lines.CreateParameter(name, ftUnknown, pdInput, 0, QVariant());
    writeLines(lines);
    bool any = false;
    for (int i = 0; i < lines.Count(); ++i) {
        const TParameter* line = lines.Items(i);
        if (!line->Value.isNull() && (line->Name.startsWith(u'N', Qt::CaseInsensitive) ||
                                      line->Name.startsWith(u'V', Qt::CaseInsensitive))) {
            row.Ustaw(line->Name, line->Value);
            any = true;
        }
    }
    return any;
}

void UstawTypVAT(TWierszZapisu& row, const TWyborTypuVATIOpcji& type, const QString& serviceDescription)
{
    row.Ustaw(QStringLiteral("typ_vat"), type.GetVatType());
    row.Ustaw(QStringLiteral("trojstronna"), type.GetTriangular());
    row.Ustaw(QStringLiteral("Art28Art100"), type.GetArt28Art100());
    row.Ustaw(QStringLiteral("Uslugi"), type.GetServices());
    row.Ustaw(QStringLiteral("WARIANT_WSTO"), std::max(0, type.GetWstoVariant()));
    row.Ustaw(QStringLiteral("TYP_OSS"), std::max(0, type.GetOssType()));
    row.Ustaw(QStringLiteral("OpisUslugi"), type.GetServices() ? serviceDescription.left(100) : QString());
}

void UstawKontrahenta(TWierszZapisu& row, const TFrKontrahent& party)
{
    if (party.GetPartyId() != 0)
        row.Ustaw(QStringLiteral("ID_KONTRAHENTA"), party.GetPartyId());
    row.Ustaw(QStringLiteral("Typ_Kontrahenta"), QString(QChar::fromLatin1(party.PartyKind ? party.PartyKind : 'K')));
    row.Ustaw(QStringLiteral("KONTRAHENT_NIP"), party.ENip->text());
    row.Ustaw(QStringLiteral("KONTRAHENT_KOD_KRAJU"), party.EKodKraju->text());
    row.Ustaw(QStringLiteral("KONTRAHENT_NAZWA"), party.ENazwa->text());
    row.Ustaw(QStringLiteral("KONTRAHENT_ADRES"), party.EAdres->text());
}

void UzupelnijKolumnyPochodne(TADOConnection& connection, QVariantMap& values, unsigned polecenie)
{
    const qint64 company = std::abs(values.value(QStringLiteral("ID_FIRMY")).toLongLong());
    values.insert(QStringLiteral("id_firmy_abs"), company);
    QVariant kind;
    if (const auto booked = entryDateOf(values.value(QStringLiteral("DATA_ZAPISU"))); booked && booked->isValid())
        kind = dormo::database::RecordKindOfYear(connection, int(company), booked->year()) * 100;
    values.insert(QStringLiteral("RodzajDzial"), kind);
    if (polecenie != PolecenieUpdate) {
        values.insert(QStringLiteral("DataDodaniaZapisu"),
                      QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")));
        values.insert(QStringLiteral("RENUMERUJ"),
                      HasStatus(values.value(QStringLiteral("STATUS")).toInt(), EntryStatus::CarriedForward) ? 0 : 1);
    }
}

void WstawStrukture(TADOConnection& connection, const TStrukturaZapisuVAT& position)
{
    TParameters parameters;
    parameters.ParseSQL(InsertCommandVAT());
    position.WriteToParameters(parameters);
    TWierszZapisu row;
    for (int i = 0; i < parameters.Count(); ++i) {
        const TParameter* parameter = parameters.Items(i);
        const TKolumnaZapisu* column = KolumnaZapisuPoParametrze(parameter->Name);
        if (column && !column->Pochodna)
            row.Ustaw(column->Parametr, parameter->Value);
    }
    row.WstawPozycjeVAT(connection);
}

} // namespace Dormos

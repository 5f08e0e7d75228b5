#include "dormo/zusexport/ZgloszeniaZUS.h"

#include <QXmlStreamWriter>

#include "platform/db/ADOConnection.h"
#include "platform/db/Cursor.h"
#include "platform/vcl/Exception.h"

namespace zusexport {

namespace {

// One document's rows: its number in the key, its name, its day and which employees it takes.
QString part(int number, const char* document, const char* day, const char* condition, const char* lacks)
{
    return QStringLiteral(
               "select P.ID_PRACOWNIKA * 10 + %1 as ID, P.ID_PRACOWNIKA, %1 as RODZAJ, '%2' as DOKUMENT, %3 as DATA, P.NAZWISKO, "
               "P.IMIE_1, P.IMIE_2, P.NAZWISKO_RODOWE, P.OBYWATELSTWO, P.PLEC, P.PESEL, P.DATA_URODZENIA, "
               "D.TYTUL_UBEZPIECZENIA_KOD as TYTUL, D.OEmerytalne as EMERYTALNE, D.ORentowe as RENTOWE, "
               "D.OChorobowe as CHOROBOWE, D.OWypadkowe as WYPADKOWE, D.OZdrowotne_Data as ZDROWOTNE, "
               "D.KOD_WYREJESTROWANIA, substr("
               "(case when coalesce(trim(P.PESEL), '') = '' then ', PESEL' else '' end) || "
               "(case when length(coalesce(trim(D.TYTUL_UBEZPIECZENIA_KOD), '')) <> 6 then ', kod tytułu ubezpieczenia' "
               "else '' end) || "
               "(case when coalesce(P.DATA_URODZENIA, '') = '' then ', data urodzenia' else '' end)%5, 3) as BRAKI "
               "from PRACOWNIK P join KP_DANE_PRACOWNIKA D on D.ID_PRACOWNIKA = P.ID_PRACOWNIKA "
               "where P.ID_FIRMY = :firma and %3 between :od and :do and %4")
        .arg(number)
        .arg(QLatin1String(document), QLatin1String(day), QLatin1String(condition), QLatin1String(lacks));
}

constexpr char kSocial[] = "(D.OEmerytalne + D.ORentowe + D.OChorobowe + D.OWypadkowe) > 0";

QDate dateOf(const QVariant& value)
{
    return QDate::fromString(value.toString().left(10), Qt::ISODate);
}

QString isoDate(const QDate& date)
{
    return date.toString(QStringLiteral("yyyy-MM-dd"));
}

void writeIfAny(QXmlStreamWriter& xml, const QString& name, const QString& value)
{
    if (!value.trimmed().isEmpty())
        xml.writeTextElement(name, value.trimmed());
}

void writeInsured(QXmlStreamWriter& xml, const TZgloszenieZUS& z)
{
    xml.writeStartElement(QStringLiteral("III"));
    xml.writeTextElement(QStringLiteral("p1"), z.Pesel.trimmed());
    xml.writeTextElement(QStringLiteral("p5"), z.Nazwisko.trimmed());
    xml.writeTextElement(QStringLiteral("p6"), z.Imie.trimmed());
    xml.writeTextElement(QStringLiteral("p7"), isoDate(z.DataUrodzenia));
    xml.writeEndElement();
}

// The insured person's further data: second name, family name, citizenship, sex.
void writeFurther(QXmlStreamWriter& xml, const TZgloszenieZUS& z)
{
    xml.writeStartElement(QStringLiteral("IV"));
    writeIfAny(xml, QStringLiteral("p1"), z.Imie2);
    writeIfAny(xml, QStringLiteral("p2"), z.NazwiskoRodowe);
    writeIfAny(xml, QStringLiteral("p3"), z.Obywatelstwo);
    xml.writeTextElement(QStringLiteral("p4"), z.Plec == 2 ? QStringLiteral("K") : QStringLiteral("M"));
    xml.writeEndElement();
}

void writeStatement(QXmlStreamWriter& xml, const char* block, const QDate& wypelniono)
{
    xml.writeStartElement(QLatin1String(block));
    xml.writeTextElement(QStringLiteral("p1"), isoDate(wypelniono));
    xml.writeEndElement();
}

void writeDocument(QXmlStreamWriter& xml, const TPlatnikZUS& platnik, const TZgloszenieZUS& z, int id,
                   const QDate& wypelniono)
{
    const QString marked = QStringLiteral("1");
    xml.writeStartElement(z.Dokument);
    xml.writeAttribute(QStringLiteral("id_dokumentu"), QString::number(id));
    xml.writeAttribute(QStringLiteral("status_kontroli"), QStringLiteral("0"));
    xml.writeAttribute(QStringLiteral("status_weryfikacji"), QStringLiteral("P"));
    // Block I, position 01 marked (a boolean of the schema): a registration (a deregistration for
    // ZUSZWUA), not a change of data or a correction.
    xml.writeStartElement(QStringLiteral("I"));
    xml.writeTextElement(QStringLiteral("p1"), marked);
    xml.writeEndElement();
    ZapiszPlatnika(xml, platnik);
    writeInsured(xml, z);
    if (z.Dokument == u"ZUSZWUA") {
        // Block IV: the title, the day of deregistration, the reason's code. Block V (how the
        // employment or service ended: its day, mode, legal basis and the side that ended it) is
        // left out, as the program keeps none of it; the statement is block VI.
        xml.writeStartElement(QStringLiteral("IV"));
        ZapiszTytul(xml, z.KodTytulu);
        xml.writeTextElement(QStringLiteral("p2"), isoDate(z.Data));
        xml.writeTextElement(QStringLiteral("p3"), z.KodWyrejestrowania.trimmed());
        xml.writeEndElement();
        writeStatement(xml, "VI", wypelniono);
    } else {
        writeFurther(xml, z);
        xml.writeStartElement(QStringLiteral("V"));
        ZapiszTytul(xml, z.KodTytulu);
        xml.writeEndElement();
        if (z.Dokument == u"ZUSZUA") {
            // Block VI: the day the social insurances start, then the insurances marked.
            xml.writeStartElement(QStringLiteral("VI"));
            xml.writeTextElement(QStringLiteral("p1"), isoDate(z.Data));
            const std::pair<const char*, bool> insured[] = {
                {"p2", z.Emerytalne}, {"p3", z.Rentowe}, {"p4", z.Chorobowe}, {"p5", z.Wypadkowe}};
            for (const auto& [name, on] : insured)
                if (on)
                    xml.writeTextElement(QLatin1String(name), marked);
            xml.writeEndElement();
        }
        if (z.Zdrowotne.isValid()) {
            xml.writeStartElement(QLatin1String(z.Dokument == u"ZUSZUA" ? "VII" : "VI"));
            xml.writeTextElement(QStringLiteral("p1"), isoDate(z.Zdrowotne));
            xml.writeEndElement();
        }
        writeStatement(xml, z.Dokument == u"ZUSZUA" ? "XIV" : "XI", wypelniono);
    }
    xml.writeEndElement();
}

} // namespace

QString Cyfry(const QString& text)
{
    QString out;
    for (QChar c : text)
        if (c.isDigit())
            out += c;
    return out;
}

const QString& ZgloszeniaSql()
{
    static const QString sql =
        QStringLiteral("select Z.* from (") +
        part(1, "ZUSZUA", "D.ZATRUDNIENIE_DATA", kSocial, "") + QStringLiteral(" union all ") +
        part(2, "ZUSZZA", "D.OZdrowotne_Data", "(D.OEmerytalne + D.ORentowe + D.OChorobowe + D.OWypadkowe) = 0", "") +
        QStringLiteral(" union all ") +
        part(3, "ZUSZWUA", "D.ZWOLNIENIE_DATA", "1 = 1",
             " || (case when coalesce(trim(D.KOD_WYREJESTROWANIA), '') = '' then ', kod przyczyny wyrejestrowania' "
             "else '' end)") +
        QStringLiteral(") Z");
    return sql;
}

QString DataSql(const QDate& date)
{
    return date.toString(QStringLiteral("yyyy-MM-dd"));
}

QList<TZgloszenieZUS> Zgloszenia(TADOConnection& connection, int idFirmy, const QDate& od, const QDate& doDnia)
{
    const dormo::db::Recordset rows = connection.Query(
        ZgloszeniaSql() + QStringLiteral(" order by RODZAJ, NAZWISKO, IMIE_1, ID"),
        {{QStringLiteral("firma"), idFirmy}, {QStringLiteral("od"), DataSql(od)}, {QStringLiteral("do"), DataSql(doDnia)}});
    QList<TZgloszenieZUS> list;
    for (; rows && !rows->AtEnd(); rows->Next()) {
        const auto value = [&rows](const char* name) { return rows->Value(rows->ColumnIndex(QLatin1String(name))); };
        TZgloszenieZUS z;
        z.Dokument = value("DOKUMENT").toString();
        z.IdPracownika = value("ID_PRACOWNIKA").toInt();
        z.Data = dateOf(value("DATA"));
        z.Nazwisko = value("NAZWISKO").toString();
        z.Imie = value("IMIE_1").toString();
        z.Imie2 = value("IMIE_2").toString();
        z.NazwiskoRodowe = value("NAZWISKO_RODOWE").toString();
        z.Obywatelstwo = value("OBYWATELSTWO").toString();
        z.Plec = value("PLEC").toInt();
        z.Pesel = value("PESEL").toString();
        z.DataUrodzenia = dateOf(value("DATA_URODZENIA"));
        z.KodTytulu = value("TYTUL").toString().trimmed();
        z.Emerytalne = value("EMERYTALNE").toInt() == 1;
        z.Rentowe = value("RENTOWE").toInt() == 1;
        z.Chorobowe = value("CHOROBOWE").toInt() == 1;
        z.Wypadkowe = value("WYPADKOWE").toInt() == 1;
        z.Zdrowotne = dateOf(value("ZDROWOTNE"));
        z.KodWyrejestrowania = value("KOD_WYREJESTROWANIA").toString();
        z.Braki = value("BRAKI").toString();
        list << z;
    }
    return list;
}

TPlatnikZUS Platnik(TADOConnection& connection, int idFirmy)
{
    const dormo::db::Recordset rows = connection.Query(
        QStringLiteral("select NIP, REGON, NAZWA from FIRMA where ID_FIRMY = :id"), {{QStringLiteral("id"), idFirmy}});
    TPlatnikZUS platnik;
    if (!rows || rows->AtEnd())
        return platnik;
    platnik.Nip = Cyfry(rows->Value(0).toString());
    platnik.Regon = Cyfry(rows->Value(1).toString());
    platnik.Nazwa = rows->Value(2).toString().trimmed();
    return platnik;
}

TWersjaKEDU WersjaKEDU(TADOConnection& connection, const QDate& day)
{
    const dormo::db::Recordset rows = connection.Query(
        QStringLiteral("select PRZESTRZEN_NAZW, WERSJA from KP_KEDU_WERSJA where OBOWIAZUJE_OD <= :dzien "
                       "order by OBOWIAZUJE_OD desc limit 1"),
        {{QStringLiteral("dzien"), DataSql(day)}});
    if (!rows || rows->AtEnd())
        throw Exception(QStringLiteral("Brak wersji schematu KEDU obowiązującej w dniu ") + DataSql(day));
    return {rows->Value(0).toString(), rows->Value(1).toString()};
}

void ZacznijKEDU(QXmlStreamWriter& xml, const TWersjaKEDU& wersja)
{
    xml.setAutoFormatting(true);
    xml.setAutoFormattingIndent(2);
    xml.writeStartDocument();
    xml.writeDefaultNamespace(wersja.PrzestrzenNazw);
    xml.writeStartElement(wersja.PrzestrzenNazw, QStringLiteral("KEDU"));
    xml.writeAttribute(QStringLiteral("wersja_schematu"), QStringLiteral("1"));
    xml.writeStartElement(QStringLiteral("naglowek.KEDU"));
    xml.writeStartElement(QStringLiteral("program"));
    xml.writeTextElement(QStringLiteral("producent"), QString::fromUtf8(ProducentProgramu));
    xml.writeTextElement(QStringLiteral("symbol"), QString::fromUtf8(SymbolProgramu));
    xml.writeTextElement(QStringLiteral("wersja"), QString::fromUtf8(WersjaProgramu));
    xml.writeEndElement();
    xml.writeEndElement();
}

void ZapiszTytul(QXmlStreamWriter& xml, const QString& code)
{
    xml.writeStartElement(QStringLiteral("p1"));
    xml.writeTextElement(QStringLiteral("p1"), code.left(4));
    xml.writeTextElement(QStringLiteral("p2"), code.mid(4, 1));
    xml.writeTextElement(QStringLiteral("p3"), code.mid(5, 1));
    xml.writeEndElement();
}

void ZapiszPlatnika(QXmlStreamWriter& xml, const TPlatnikZUS& platnik)
{
    xml.writeStartElement(QStringLiteral("II"));
    writeIfAny(xml, QStringLiteral("p1"), platnik.Nip);
    writeIfAny(xml, QStringLiteral("p2"), platnik.Regon);
    writeIfAny(xml, QStringLiteral("p3"), platnik.Pesel);
    writeIfAny(xml, QStringLiteral("p6"), platnik.Nazwa);
    writeIfAny(xml, QStringLiteral("p7"), platnik.Nazwisko);
    writeIfAny(xml, QStringLiteral("p8"), platnik.Imie);
    xml.writeEndElement();
}

QByteArray PlikKEDU(const TWersjaKEDU& wersja, const TPlatnikZUS& platnik, const QList<TZgloszenieZUS>& zgloszenia,
                    const QDate& wypelniono)
{
    QByteArray bytes;
    QXmlStreamWriter xml(&bytes);
    ZacznijKEDU(xml, wersja);
    int id = 0;
    for (const TZgloszenieZUS& z : zgloszenia)
        writeDocument(xml, platnik, z, ++id, wypelniono);
    xml.writeEndElement();
    xml.writeEndDocument();
    return bytes;
}

} // namespace zusexport

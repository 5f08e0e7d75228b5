#include "dormo/vatcodes/KodyTransakcji.h"

#include "platform/db/ADOConnection.h"
#include "platform/vcl/DateTime.h"

namespace {

bool isBlank(QChar c)
{
    return c.unicode() >= 1 && c.unicode() <= 32;
}

} // namespace

QStringList ReadCodeText(const QString& text, QChar delimiter)
{
    QStringList codes;
    const qsizetype n = text.size();
    qsizetype p = 0;
    const auto skipBlanks = [&] {
        while (p < n && isBlank(text[p]))
            ++p;
    };
    skipBlanks();
    while (p < n) {
        QString code;
        if (text[p] == u'"') {
            ++p;
            while (p < n) {
                if (text[p] == u'"') {
                    if (p + 1 < n && text[p + 1] == u'"') {
                        code += u'"';
                        p += 2;
                        continue;
                    }
                    ++p;
                    break;
                }
                code += text[p++];
            }
        } else {
            const qsizetype start = p;
            while (p < n && text[p].unicode() > 32 && text[p] != delimiter)
                ++p;
            code = text.mid(start, p - start);
        }
        codes << code;
        skipBlanks();
        if (p < n && text[p] == delimiter) {
            // A delimiter that ends the text stands for one more, empty code.
            if (p + 1 == n)
                codes << QString();
            ++p;
            skipBlanks();
        }
    }
    return codes;
}

QString WriteCodeText(const QStringList& codes, QChar delimiter)
{
    if (codes.size() == 1 && codes.first().isEmpty())
        return QStringLiteral("\"\"");
    QStringList written;
    written.reserve(codes.size());
    for (const QString& code : codes) {
        bool quote = false;
        for (const QChar c : code)
            if (c.unicode() <= 32 || c == u'"' || c == delimiter) {
                quote = true;
                break;
            }
        if (quote)
            written << u'"' + QString(code).replace(u'"', QStringLiteral("\"\"")) + u'"';
        else
            written << code;
    }
    return written.join(delimiter);
}

int IndexOfCode(const QStringList& codes, const QString& code)
{
    for (int i = 0; i < codes.size(); ++i)
        if (codes[i].compare(code, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

QString PobierzKodyObceRTH(TADOConnection& db, int side, const QString& codes, const QDate& date)
{
    if (side != 1 && side != 2)
        return {};
    const QStringList entry = ReadCodeText(codes);
    if (entry.isEmpty())
        return {};
    // The list is short (a few dozen codes): the codes that suit are read once, bound.
    auto rows = db.Query(QStringLiteral("select distinct KOD_JPK from KP_RODZAJ_TRANSAKCJI_HANDLOWEJ "
                                        "where KONTRAHENT = 1 or (KIERUNEK_TRANSAKCJI = :side and "
                                        "DATA_OD <= :date and DATA_DO >= :date)"),
                         {{QStringLiteral("side"), side == 1 ? QStringLiteral("s") : QStringLiteral("z")},
                          {QStringLiteral("date"), TDateTime::IsoDateText(date)}});
    QStringList suiting;
    for (; rows && !rows->AtEnd(); rows->Next())
        suiting << rows->Value(0).toString().trimmed();
    QStringList foreign;
    for (const QString& code : entry)
        if (IndexOfCode(suiting, code) < 0)
            foreign << code;
    return WriteCodeText(foreign);
}

TGrupyKodow ReadExclusiveCodeGroups(TADOConnection& db)
{
    TGrupyKodow groups;
    const auto rows = db.Query(QStringLiteral("select distinct KOD_JPK, TYP_JPK from KP_V_RODZAJ_TRANSAKCJI_HANDLOWEJ "
                                              "where TYP_JPK in ('d', 'e')"));
    for (; rows && !rows->AtEnd(); rows->Next()) {
        const QString type = rows->Value(1).toString();
        if (!type.isEmpty()) groups.insert(rows->Value(0).toString().trimmed().toUpper(), type.at(0));
    }
    for (const char* marker : {"BFK", "DI", "OFF"})
        groups.insert(QLatin1String(marker), u'e');
    return groups;
}

QString MergeCodeText(const QString& existing, const QString& added, const TGrupyKodow& groups)
{
    QStringList codes = ReadCodeText(existing);
    for (const QString& code : ReadCodeText(added)) {
        if (code.trimmed().isEmpty()) continue;
        const auto group = groups.constFind(code.toUpper());
        if (group != groups.constEnd()) {
            // The group's other code leaves; the new one comes in.
            for (qsizetype i = codes.size() - 1; i >= 0; --i) {
                const auto other = groups.constFind(codes[i].toUpper());
                if (other != groups.constEnd() && other.value() == group.value() &&
                    codes[i].compare(code, Qt::CaseInsensitive) != 0)
                    codes.removeAt(i);
            }
        }
        if (IndexOfCode(codes, code) < 0) codes << code;
    }
    return WriteCodeText(codes);
}

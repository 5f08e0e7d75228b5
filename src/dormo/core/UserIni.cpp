#include "dormo/core/UserIni.h"

#include <QFile>

#include "dormo/core/Data.h"
#include "dormo/core/Globals.h"
#include "platform/base/Context.h"
#include "platform/base/Folders.h"
#include "platform/db/Cursor.h"
#include "platform/tools/OpcjeSystemowe.h"
#include "platform/vcl/Exception.h"

namespace {

QString userFolder()
{
    return Ctx ? Ctx->Folders().GetKonfiguracjiInstancjiUzytkownika()
               : TFolders().GetKonfiguracjiInstancjiUzytkownika();
}

// The whole file as text; a missing file reads as empty.
QString readFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(file.readAll());
}

} // namespace

namespace dormo {

QString IniTextToStored(const QString& text)
{
    QString stored = text;
    stored.replace(QLatin1Char('\\'), StoredBackslash);
    return stored;
}

QString StoredToIniText(const QString& stored)
{
    QString text = stored;
    text.replace(StoredBackslash, QLatin1Char('\\'));
    text.replace(QChar(0x87), QLatin1Char('\\'));
    return text;
}

QString ApplyColourReset(const QString& text, const QStringList& resetLines)
{
    QStringList lines = text.split(QLatin1Char('\n'));
    for (const QString& reset : resetLines) {
        const qsizetype eq = reset.indexOf(QLatin1Char('='));
        if (eq < 1) continue;
        const QString name = reset.left(eq);
        for (QString& line : lines) {
            const qsizetype lineEq = line.indexOf(QLatin1Char('='));
            if (lineEq < 0 || line.left(lineEq).compare(name, Qt::CaseInsensitive) != 0) continue;
            // A line ending in "\r" keeps it, so a file with Windows line ends stays one.
            line = line.endsWith(QLatin1Char('\r')) ? reset + QLatin1Char('\r') : reset;
            break;
        }
    }
    return lines.join(QLatin1Char('\n'));
}

int HistoryRetentionMonths(int index)
{
    static constexpr int months[] = {3, 6, 12, 24, 36, 60, 600};
    return index >= 0 && index < 7 ? months[index] : 600;
}

int HistoryRetentionIndex()
{
    bool ok = false;
    const int index =
        TOpcjeSystemowe::OdczytajOpcje(QStringLiteral("IdxPoIluMiesiacachUsunac"), 6, TOpcjeSystemowe::KindNumber, 0, 0, 0)
            .toString()
            .trimmed()
            .toInt(&ok);
    return ok ? index : 6;
}

} // namespace dormo

namespace Dormos {

void ZapiszPlikiINIUzytkownika()
{
    if (!DataM || !DataM->BrowseConnection->Connected() || TAktualnyUzytkownik::ID == 0) return;
    const QString folder = userFolder();
    try {
        // Bound values: any text a file holds, apostrophes included, is stored as it is; one
        // statement, so a failure leaves both earlier copies.
        DataM->EditConnection->Exec(
            QStringLiteral("update KP_UZYTKOWNIK set DORMO_INI = :dormo, SYLVO_INI = :sylvo where ID = :id"),
            {{QStringLiteral("dormo"), dormo::IniTextToStored(readFile(folder + u'/' + DormoIniName))},
             {QStringLiteral("sylvo"), dormo::IniTextToStored(readFile(folder + u'/' + SylvoIniName))},
             {QStringLiteral("id"), TAktualnyUzytkownik::ID}});
    } catch (const Exception& e) {
        DataM->ApplicationException(DataM, e);
    }
}

} // namespace Dormos

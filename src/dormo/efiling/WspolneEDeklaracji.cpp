#include "dormo/efiling/WspolneEDeklaracji.h"

#include <QFile>
#include <QStringList>

#include "dormo/core/Data.h"
#include "dormo/declarations/Declarations.h"
#include "platform/vcl/Exception.h"

namespace dormo::efiling {

QString TekstIdentyfikatorow(const QList<int>& ids)
{
    QStringList texts;
    for (int id : ids)
        texts << QString::number(id);
    return texts.join(u',');
}

QVariant PoleWiersza(const dormo::db::RowSet& rows, const QVariantList& row, const char* name)
{
    return row.value(int(rows.columns.indexOf(QString::fromLatin1(name))));
}

void OdswiezListyDeklaracji()
{
    DataM->RefreshBrowsers(true, {DeclarationKinds::Deklaracja, DeclarationKinds::EDeklaracja,
                                  DeclarationKinds::DeklaracjePracownikow});
}

QByteArray CzytajPlik(const QString& sciezka)
{
    QFile file(sciezka);
    if (!file.open(QIODevice::ReadOnly))
        throw Exception(QStringLiteral("Nie można otworzyć pliku ") + sciezka + QStringLiteral(": ") +
                        file.errorString());
    return file.readAll();
}

} // namespace dormo::efiling

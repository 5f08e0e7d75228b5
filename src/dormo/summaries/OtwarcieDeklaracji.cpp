#include "dormo/summaries/OtwarcieDeklaracji.h"

#include <utility>

#include <QHash>

#include "dormo/core/WindowRegistry.h"

namespace {

QHash<int, TOtwieranieDeklaracji>& openers()
{
    static QHash<int, TOtwieranieDeklaracji> registered;
    return registered;
}

} // namespace

void RegisterEDeclarationForm(int typ, TOtwieranieDeklaracji otworz)
{
    if (otworz)
        openers().insert(typ, std::move(otworz));
    else
        openers().remove(typ);
}

QString NazwaDeklaracji(int typ)
{
    switch (typ) {
    case 501:
    case 506: return QStringLiteral("Sumowanie księgi za wskazany okres");
    case 504:
    case 507: return QStringLiteral("Sumowanie ewidencji przychodów za wskazany okres");
    default: return QStringLiteral("Deklaracja typu %1").arg(typ);
    }
}

int OpenEDeclaration(const TOtwarcieDeklaracji& deklaracja)
{
    const auto found = openers().constFind(deklaracja.Typ);
    if (found == openers().constEnd()) {
        ShowNotYetAvailable(NazwaDeklaracji(deklaracja.Typ));
        return 0;
    }
    return (*found)(deklaracja);
}

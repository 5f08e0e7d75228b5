#include "dormo/taxidentity/UslugiRejestrow.h"

#include "platform/tools/OpcjeSystemowe.h"

const QString TUslugiRejestrow::OpcjaAdresGUS = QStringLiteral("GUSAdresUslugi");
const QString TUslugiRejestrow::OpcjaAdresVIES = QStringLiteral("VIESAdresUslugi");
const QString TUslugiRejestrow::OpcjaKluczGUS = QStringLiteral("GUSKluczUzytkownika");
const QString TUslugiRejestrow::DomyslnyAdresGUS =
    QStringLiteral("https://wyszukiwarkaregon.stat.gov.pl/wsBIR/UslugaBIRzewnPubl.svc");
const QString TUslugiRejestrow::DomyslnyAdresVIES =
    QStringLiteral("https://ec.europa.eu/taxation_customs/vies/rest-api/check-vat-number");

namespace {

QString uslugiRejestrowText(const QString& name, const QString& def)
{
    const QString value = TOpcjeSystemowe::OdczytajOpcje(name, def, TOpcjeSystemowe::KindText,
                                                         TOpcjeSystemowe::ScopeProgram, 0, 0)
                              .toString()
                              .trimmed();
    return value.isEmpty() ? def : value;
}

void uslugiRejestrowWrite(const QString& name, const QString& value)
{
    TOpcjeSystemowe::ZapiszOpcje(name, value, TOpcjeSystemowe::KindText, TOpcjeSystemowe::ScopeProgram, 0, 0);
}

} // namespace

void TUslugiRejestrow::ZadeklarujSekrety()
{
    TOpcjeSystemowe::DeclareSecret(OpcjaKluczGUS);
}

QUrl TUslugiRejestrow::AdresGUS()
{
    return QUrl(uslugiRejestrowText(OpcjaAdresGUS, DomyslnyAdresGUS));
}

QUrl TUslugiRejestrow::AdresVIES()
{
    return QUrl(uslugiRejestrowText(OpcjaAdresVIES, DomyslnyAdresVIES));
}

void TUslugiRejestrow::UstawAdresGUS(const QString& address)
{
    uslugiRejestrowWrite(OpcjaAdresGUS, address);
}

void TUslugiRejestrow::UstawAdresVIES(const QString& address)
{
    uslugiRejestrowWrite(OpcjaAdresVIES, address);
}

QString TUslugiRejestrow::KluczGUS()
{
    ZadeklarujSekrety();
    return TOpcjeSystemowe::OdczytajOpcje(OpcjaKluczGUS, QString(), TOpcjeSystemowe::KindText,
                                          TOpcjeSystemowe::ScopeProgram, 0, 0)
        .toString();
}

bool TUslugiRejestrow::JestKluczGUS()
{
    return !KluczGUS().isEmpty();
}

void TUslugiRejestrow::ZapiszKluczGUS(const QString& key)
{
    ZadeklarujSekrety();
    uslugiRejestrowWrite(OpcjaKluczGUS, key.trimmed());
}

#include "dormo/zusexport/EksportZUS.h"

#include <map>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "dormo/core/Data.h"
#include "dormo/core/Globals.h"
#include "platform/base/HandleException.h"
#include "platform/base/UiService.h"
#include "platform/quenta/EQuenta.h"
#include "platform/tools/OpcjeSystemowe.h"
#include "platform/vcl/Exception.h"

namespace {

std::map<QString, TEksporterZUS>& exporters()
{
    static std::map<QString, TEksporterZUS> known;
    return known;
}

// Writes the export's stop line when the export ends, also through an exception.
class StopLine
{
public:
    explicit StopLine(QString text) : m_text(std::move(text)) {}
    ~StopLine() { THandleException::SaveToEventLog(m_text); }
    StopLine(const StopLine&) = delete;
    StopLine& operator=(const StopLine&) = delete;

private:
    QString m_text;
};

void saveToFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size() || !file.flush())
        throw Exception(QStringLiteral("Nie można zapisać pliku ") + QDir::toNativeSeparators(path) +
                        QStringLiteral(": ") + file.errorString());
}

} // namespace

void RegisterZusExporter(const QString& name, TEksporterZUS exporter)
{
    exporters()[name.trimmed().toUpper()] = std::move(exporter);
}

TEksportZUS::TEksportZUS(QWidget* owner) : m_owner(owner) {}

QString TEksportZUS::NazwaBiblioteki() const
{
    const QString name = TOpcjeSystemowe::OdczytajOpcje(QStringLiteral("EksportZUS"), QStringLiteral("KEDU"),
                                                        TOpcjeSystemowe::KindText, 0, 0, 0)
                             .toString()
                             .trimmed();
    if (name.isEmpty())
        throw EQuenta(QStringLiteral("Nie określono nazwy biblioteki eksportowej!"));
    return name;
}

bool TEksportZUS::BibliotekaIstnieje() const
{
    return exporters().contains(NazwaBiblioteki().toUpper());
}

void TEksportZUS::ZaladujBiblioteke()
{
    const QString name = NazwaBiblioteki();
    const auto it = exporters().find(name.toUpper());
    if (it == exporters().end())
        throw EQuenta(QStringLiteral("Brak biblioteki ") + name);
    m_exporter = &it->second;
}

QString TEksportZUS::Filtr()
{
    return QStringLiteral("Pliki eksportu do aplikacji Płatnik (*.xml)");
}

QString TEksportZUS::NazwaPlikuZgloszen(const QDate& today)
{
    return QStringLiteral("Zgl_") + today.toString(QStringLiteral("yyyyMMdd"));
}

bool TEksportZUS::EksportujZgloszenie(const QDate& od, const QDate& doDnia)
{
    THandleException::SaveToEventLog(QStringLiteral("Eksport ZUS - Zgłoszenie - Start"));
    const StopLine stop(QStringLiteral("Eksport ZUS - Zgłoszenie - Stop"));
    Przygotuj();
    ZaladujBiblioteke();
    if (!m_exporter->ZgloszenieZUS)
        throw EQuenta(QStringLiteral("Biblioteka ") + NazwaBiblioteki() + QStringLiteral(" nie eksportuje zgłoszeń."));
    const QByteArray text =
        m_exporter->ZgloszenieZUS(m_owner, *DataM->EditConnection, TAktualnaFirma::ID, od, doDnia);
    if (text.isEmpty())
        return false;
    const QString folder = DataM->ReadIni(QStringLiteral("EksportyZUS"), QStringLiteral("Zgloszenia_DIR"), QString());
    const QString name = NazwaPlikuZgloszen(QDate::currentDate());
    QString path = UiService::Current().SaveFileName(QStringLiteral("Zapisz jako"),
                                                     folder.isEmpty() ? name : QDir(folder).filePath(name), Filtr());
    if (path.isEmpty())
        return true;
    // The dialog's default extension.
    if (QFileInfo(path).suffix().isEmpty())
        path += QStringLiteral(".xml");
    saveToFile(path, text);
    return true;
}

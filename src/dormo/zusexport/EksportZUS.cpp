#include "dormo/zusexport/EksportZUS.h"

#include <map>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "dormo/core/Data.h"
#include "dormo/core/Globals.h"
#include "platform/base/HandleException.h"
#include "platform/db/ADOConnection.h"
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

template <typename Entry>
const Entry& TEksportZUS::entry(const Entry& e, const char* what) const
{
    if (!e)
        throw EQuenta(QStringLiteral("Biblioteka ") + NazwaBiblioteki() + QStringLiteral(" nie eksportuje ") +
                      QString::fromUtf8(what) + QLatin1Char('.'));
    return e;
}

bool TEksportZUS::save(const QByteArray& text, const QString& folder, const QString& name)
{
    if (text.isEmpty())
        return false;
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

bool TEksportZUS::EksportujZgloszenie(const QDate& od, const QDate& doDnia)
{
    THandleException::SaveToEventLog(QStringLiteral("Eksport ZUS - Zgłoszenie - Start"));
    const StopLine stop(QStringLiteral("Eksport ZUS - Zgłoszenie - Stop"));
    Przygotuj();
    ZaladujBiblioteke();
    const QByteArray text = entry(m_exporter->ZgloszenieZUS, "zgłoszeń")(m_owner, *DataM->EditConnection,
                                                                          TAktualnaFirma::ID, od, doDnia);
    return save(text, DataM->ReadIni(QStringLiteral("EksportyZUS"), QStringLiteral("Zgloszenia_DIR"), QString()),
                NazwaPlikuZgloszen(QDate::currentDate()));
}

QString TEksportZUS::folderOf(bool czyFirma) const
{
    const QVariant folder =
        czyFirma ? DataM->EditConnection->Scalar(QStringLiteral("select KP_KDU_PATH from FIRMA where ID_FIRMY = :id"),
                                                 {{QStringLiteral("id"), TAktualnaFirma::ID}})
                 : DataM->EditConnection->Scalar(QStringLiteral("select KP_KDU_PATH from KP_UDZIALOWIEC where ID = :id"),
                                                 {{QStringLiteral("id"), TAktualnyUdzialowiec::ID}});
    return folder.toString().trimmed();
}

bool TEksportZUS::EksportujRozliczenie(bool czyFirma, TWartosciZUS& wartosci)
{
    THandleException::SaveToEventLog(QStringLiteral("Eksport ZUS - Rozliczenie - Start"));
    const StopLine stop(QStringLiteral("Eksport ZUS - Rozliczenie - Stop"));
    Przygotuj();
    ZaladujBiblioteke();
    const QDate first(MiesiacAktualny.Rok, MiesiacAktualny.Miesiac, 1);
    const QDate last = first.addMonths(1).addDays(-1);
    const QByteArray text = entry(m_exporter->RozliczenieZUS, "rozliczeń")(
        m_owner, *DataM->EditConnection, czyFirma ? TAktualnaFirma::ID : TAktualnyUdzialowiec::ID, czyFirma, first,
        last, wartosci, TAktualnyUzytkownik::ID);
    return save(text, folderOf(czyFirma), NazwaPlikuRozliczenia(first));
}

bool TEksportZUS::EksportujMalyZUSPlus(bool czyFirma)
{
    THandleException::SaveToEventLog(QStringLiteral("Eksport ZUS - Mały ZUS Plus - Start"));
    Przygotuj();
    ZaladujBiblioteke();
    const int year = MiesiacAktualny.Rok;
    const QByteArray text = entry(m_exporter->MalyZUSPlus, "danych Małego ZUS Plus")(
        m_owner, *DataM->EditConnection, czyFirma ? TAktualnaFirma::ID : TAktualnyUdzialowiec::ID, czyFirma,
        QDate(year, 1, 1), QDate(year, 12, 31));
    // The partners' file starts in the current partner's folder; without a current partner
    // (a company's partners) in the company's.
    return save(text, folderOf(czyFirma && TAktualnyUdzialowiec::ID == 0),
                QStringLiteral("MZUSP_") + QDate::currentDate().toString(QStringLiteral("yyyyMMdd")));
}

QString TEksportZUS::NazwaPlikuRozliczenia(const QDate& first)
{
    return QStringLiteral("Rozl_") + first.toString(QStringLiteral("yyyy-MM-dd"));
}

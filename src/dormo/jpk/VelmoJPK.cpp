#include "dormo/jpk/VelmoJPK.h"

#include "dormo/declarations/DeklaracjaB.h"

#include <utility>

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryFile>

#include "dormo/bookkeeping/CompanyTax.h"
#include "dormo/core/Data.h"
#include "dormo/core/DatabaseSetup.h"
#include "dormo/core/Globals.h"
#include "dormo/core/WindowRegistry.h"
#include "dormo/declarations/DeklaracjaB.h"
#include "dormo/jpk/FirmaBazyJPK.h"
#include "dormo/jpk/JPK.h"
#include "dormo/jpk/PlikJPK.h"
#include "dormo/jpk/WysylkaJPK.h"
#include "dormo/jpk/PytanieOJPKVAT.h"
#include "platform/base/Context.h"
#include "platform/base/Folders.h"
#include "platform/base/HandleException.h"
#include "platform/base/MsgBox.h"
#include "platform/db/ConnectionString.h"
#include "platform/quenta/EQuenta.h"
#include "platform/vcl/IniFile.h"
#include "platform/vcl/Exception.h"

namespace {


QString startDetached(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    process.setStandardInputFile(QProcess::nullDevice());
    // The program's own files are found beside this program, as a user's shortcut starts it.
    process.setWorkingDirectory(QCoreApplication::applicationDirPath());
    return process.startDetached() ? QString() : process.errorString();
}

TVelmoJPK::Starter& starter()
{
    static TVelmoJPK::Starter current = &startDetached;
    return current;
}

// The parameters files of plain starts not yet removed.
QStringList& plikiDoUsuniecia()
{
    static QStringList files;
    return files;
}

QString ustawienie(const QString& key)
{
    return TVelmoJPK::Ustawienie(key);
}

QString folders(QString (TFolders::*folder)() const)
{
    return Ctx ? (Ctx->Folders().*folder)() : (TFolders().*folder)();
}

QString xmlEncode(const QString& text)
{
    return text.toHtmlEscaped().replace(u'\'', QStringLiteral("&apos;"));
}

// Characters below a space other than tab, line feed and carriage return have no place in XML.
QString xmlRemoveCtrlChars(QString text)
{
    text.removeIf([](QChar c) {
        return (c.unicode() < 0x20 && c != u'\t' && c != u'\n' && c != u'\r') || c.unicode() == 0x7f;
    });
    return text;
}

QString isoDate(TDateTime day)
{
    return day.Date().toString(QStringLiteral("yyyy-MM-dd"));
}

// The connection uses the identity of the operating system's user: a server named without a
// login (the server then takes the signed-in system user).
bool uwierzytelnianieSystemowe()
{
    const auto& settings = TConnectionString::Settings();
    return !settings.host.isEmpty() && settings.user.isEmpty();
}

QString tekstBledu(int code)
{
    return QStringLiteral("Aplikacja Velmo JPK zwróciła błąd (") + QString::number(code) + QStringLiteral(")!");
}

} // namespace

QString TVelmoJPK::Ustawienie(const QString& key, const QString& def)
{
    const QString value =
        TIniFile(dormo::LoginIniPath()).ReadString(QStringLiteral("Velmo JPK"), key, QString()).trimmed();
    return value.isEmpty() ? def : value;
}

TVelmoJPK::Starter TVelmoJPK::SetStarter(Starter next)
{
    Starter previous = starter();
    starter() = next ? std::move(next) : Starter(&startDetached);
    return previous;
}

QString TVelmoJPK::FolderProgramu()
{
    return folders(&TFolders::GetWspolnyProdcenta) + QStringLiteral("/Velmo JPK");
}

QString TVelmoJPK::SciezkaProgramu()
{
    return ustawienie(QStringLiteral("Program"));
}

bool TVelmoJPK::Wbudowany()
{
    return SciezkaProgramu().isEmpty();
}

QStringList TVelmoJPK::GetDBaseJPKList()
{
    QStringList names;
    for (const QString& name : ustawienie(QStringLiteral("Bazy")).split(u';', Qt::SkipEmptyParts))
        if (!name.trimmed().isEmpty())
            names << name.trimmed();
    return names;
}

bool TVelmoJPK::CzyZainstalowany() const
{
    if (Wbudowany())
        return true;
    const QFileInfo program(SciezkaProgramu());
    return program.isFile() && program.isExecutable();
}

void TVelmoJPK::SprawdzUprawnienia() const
{
    if (!TAktualnyUzytkownik::AllowJPK)
        throw EQuenta(QStringLiteral("Brak uprawnień do uruchomienia aplikacji Velmo JPK!"));
}

void TVelmoJPK::sprawdzInstalacje() const
{
    if (!CzyZainstalowany())
        throw EQuenta(QStringLiteral("Brak zainstalowanego programu Velmo JPK.\nProszę zainstalować aktualną wersję "
                                     "programu Velmo JPK na tym komputerze."));
}

QString TVelmoJPK::ParametryXML(TDateTime dataOd, TDateTime dataDo) const
{
    const QString server = TConnectionString::Settings().host.isEmpty() ? QString() : TConnectionString::ServerName();
    // Texts are escaped; dates and numbers are ours. Built in one pass, so no value is read as a
    // placeholder of another.
    const std::pair<const char*, QString> elements[] = {
        {"JPKDataOd", isoDate(dataOd)},
        {"JPKDataDo", isoDate(dataDo)},
        {"SERWER", xmlEncode(server)},
        {"BAZA_ZRODLO", xmlEncode(TConnectionString::DatabaseName())},
        {"WERSJA_BAZY_ZRODLO", xmlEncode(QString::fromLatin1(WersjaBazy))},
        {"PRGKOD_ZRODLO", QString::number(KodProgramu)},
        {"BAZA_JPK", xmlEncode(TPodatkiFirmy::GetNazwaBazyJPK())},
        {"USER_JPK", xmlEncode(TConnectionString::UserName())},
        {"nLoginType", QString::number(uwierzytelnianieSystemowe() ? 0 : 1)},
        {"NIP_FIRMY", xmlEncode(TAktualnaFirma::NIP)},
        {"ID_FIRMY", QString::number(TAktualnaFirma::ID)},
    };
    QString xml = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n\t<ParametryJPK>\n");
    for (const auto& [name, value] : elements) {
        const QString tag = QString::fromLatin1(name);
        xml += QStringLiteral("\t\t<") + tag + u'>' + value + QStringLiteral("</") + tag + QStringLiteral(">\n");
    }
    return xml + QStringLiteral("\t</ParametryJPK>\n");
}

QString TVelmoJPK::zapiszPlikParametrow(const QString& xml)
{
    const QString folder = folders(&TFolders::GetTymczasowyUzytkownika);
    QDir().mkpath(folder);
    // A temporary file is made readable and writable by its owner alone.
    QTemporaryFile file(folder + QStringLiteral("/VelmoJPK-XXXXXX.xml"));
    file.setAutoRemove(false);
    if (!file.open())
        throw Exception(QStringLiteral("Nie można utworzyć pliku parametrów programu Velmo JPK w folderze ") + folder +
                        QStringLiteral(": ") + file.errorString());
    const QString path = file.fileName();
    const QByteArray bytes = xml.toUtf8();
    const bool written = file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner) &&
                         file.write(bytes) == bytes.size() && file.flush();
    const QString error = file.errorString();
    file.close();
    if (!written) {
        QFile::remove(path);
        throw Exception(QStringLiteral("Nie można zapisać pliku parametrów programu Velmo JPK ") + path +
                        QStringLiteral(": ") + error);
    }
    return path;
}

void TVelmoJPK::UsunPlikiParametrow()
{
    QStringList kept;
    for (const QString& path : std::as_const(plikiDoUsuniecia()))
        if (QFile::exists(path) && !QFile::remove(path)) {
            THandleException::SaveToEventLog(QStringLiteral("VelmoJPK:Nie można usunąć pliku parametrów %1").arg(path),
                                             EVENTLOG_WARNING_TYPE);
            kept << path;
        }
    plikiDoUsuniecia() = kept;
}

void TVelmoJPK::Uruchom(TDateTime dataOd, TDateTime dataDo)
{
    SprawdzUprawnienia();
    sprawdzInstalacje();
    if (Wbudowany()) {
        TFJPK okno;
        okno.DataOd = dataOd.Date();
        okno.DataDo = dataDo.Date();
        okno.ShowModal();
        return;
    }
    // The program read the file of the previous start long ago.
    UsunPlikiParametrow();
    const QString path = zapiszPlikParametrow(xmlRemoveCtrlChars(ParametryXML(dataOd, dataDo)));
    // The file of the last start goes when the program ends.
    static const bool atExit = QCoreApplication::instance() &&
                               QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit,
                                                &TVelmoJPK::UsunPlikiParametrow);
    Q_UNUSED(atExit);
    plikiDoUsuniecia() << path;
    const QString program = SciezkaProgramu();
    THandleException::SaveToEventLog(QStringLiteral("VelmoJPK:Uruchamianie programu %1").arg(program));
    const QString failure = starter()(program, {path});
    if (!failure.isEmpty()) {
        UsunPlikiParametrow();
        throw EQuenta(QStringLiteral("Nie udało się uruchomić programu Velmo JPK (") + program + QStringLiteral("):\n") +
                      failure);
    }
}

void TVelmoJPK::ImportujIWyslij(TDateTime dataOd, TDateTime dataDo)
{
    SprawdzUprawnienia();
    sprawdzInstalacje();
    if (Wbudowany()) {
        ocenWynik(ImportujIWyslijWbudowany(dataOd.Date(), dataDo.Date()), dataOd, dataDo);
        return;
    }
    const QString program = SciezkaProgramu();
    const QString path = zapiszPlikParametrow(ParametryXML(dataOd, dataDo));
    struct Removal
    {
        QString path;
        ~Removal() { QFile::remove(path); }
    } removal{path};
    THandleException::SaveToEventLog(QStringLiteral("VelmoJPK:Import i wysyłka danych programem %1").arg(program));
    QProcess process;
    process.setProgram(program);
    process.setArguments({QString::fromLatin1(OpcjaImportuIWysylki), path});
    process.setStandardInputFile(QProcess::nullDevice());
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    process.setWorkingDirectory(QCoreApplication::applicationDirPath());
    process.start();
    if (!process.waitForStarted(-1))
        throw EQuenta(QStringLiteral("Nie udało się uruchomić programu Velmo JPK (") + program + QStringLiteral("):\n") +
                      process.errorString());
    // The program shows its own wizard meanwhile: this window keeps painting, takes no input.
    while (process.state() != QProcess::NotRunning && !process.waitForFinished(100))
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    if (process.exitStatus() != QProcess::NormalExit)
        throw EQuenta(QStringLiteral("Program Velmo JPK zakończył się nieoczekiwanie (") + program +
                      QStringLiteral("):\n") + process.errorString());
    ocenWynik(process.exitCode() == KodPrzerwania ? WynikPrzerwania : process.exitCode(), dataOd, dataDo);
}

void TVelmoJPK::ocenWynik(int result, TDateTime dataOd, TDateTime dataDo)
{
    if (result == WynikPrzerwania)
        throw EQuenta(QStringLiteral("Przerwano pracę kreatora!"));
    if (result != 0)
        throw EQuenta(tekstBledu(result));
    if (CzyZainstalowany() && MsgBox(QStringLiteral("Czy chcesz teraz uruchomić Velmo JPK?"), QStringLiteral("Pytanie"),
                                     MB_YESNO | MB_ICONQUESTION) == IDYES)
        Uruchom(dataOd, dataDo);
}

int TVelmoJPK::ImportujIWyslijWbudowany(const QDate& dataOd, const QDate& dataDo)
{
    TPlikJPK plik(*DataM->EditConnection, TAktualnaFirma::ID, dataOd, dataDo);
    const QString brak = plik.BrakDeklaracji();
    if (!brak.isEmpty()) {
        MsgBoxAlert(brak);
        return WynikBrakDeklaracji;
    }
    QByteArray xml;
    QBuffer bufor(&xml);
    bufor.open(QIODevice::WriteOnly);
    plik.Zapisz(bufor);
    const int bledy = TPlikJPK::LiczbaBledow(plik.Sprawdz());
    if (bledy) {
        MsgBoxAlert(QStringLiteral("Plik %1 za okres %2 - %3 nie jest zgodny ze schematem (błędów: %4) i nie został "
                                   "wysłany.\nBłędy są na liście błędów weryfikacji w informacjach JPK.")
                        .arg(plik.Wariant().KodSystemowy, plik.DataOd().toString(QStringLiteral("dd.MM.yyyy")),
                             plik.DataDo().toString(QStringLiteral("dd.MM.yyyy")))
                        .arg(bledy));
        return WynikBledySchematu;
    }
    return TWysylkaJPK::Wyslij(plik, xml);
}

void TVelmoJPK::UruchomDlaBiezacegoOkresu()
{
    Uruchom(DataMiesiacaAktualnego, KoniecMiesiacaAktualnego);
}

void TVelmoJPK::ImportujIWyslijBiezacyOkres()
{
    ImportujIWyslij(DataMiesiacaAktualnego, KoniecMiesiacaAktualnego);
}

void RegisterJpkBridge()
{
    RegisterFirmaBazyJPK();
    RegisterPytanieOJPKVAT();
    RegisterWindow(QStringLiteral("TVelmoJPK::UruchomDlaBiezacegoOkresu"), [](QWidget*) {
        TVelmoJPK bridge;
        bridge.UruchomDlaBiezacegoOkresu();
        return 1;
    });
    RegisterWindow(QStringLiteral("TVelmoJPK::ImportujIWyslijBiezacyOkres"), [](QWidget*) {
        TVelmoJPK bridge;
        bridge.ImportujIWyslijBiezacyOkres();
        return 1;
    });
    // The declaration register's "Velmo JPK" and "Wyślij cykliczny plik JPK-VAT" (the declaration's
    // period).
    MostJPK().UruchomDlaBiezacegoOkresu = [] {
        TVelmoJPK bridge;
        bridge.UruchomDlaBiezacegoOkresu();
    };
    MostJPK().ImportujIWyslij = [](const QDate& od, const QDate& doDnia) {
        TVelmoJPK bridge;
        bridge.ImportujIWyslij(od, doDnia);
    };
}

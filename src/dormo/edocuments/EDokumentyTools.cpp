#include "dormo/edocuments/EDokumentyTools.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QTextEdit>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include "dormo/core/Globals.h"
#include "dormo/core/ObjectTypes.h"
#include "dormo/core/Scoped.h"
#include "dormo/core/WindowRegistry.h"
#include "dormo/edocuments/EDokumenty.h"
#include "dormo/edocuments/EDokumentyStore.h"
#include "dormo/framework/Wyniki.h"
#include "platform/base/MsgBox.h"
#include "platform/base/UiService.h"
#include "platform/tools/ListaParametrow.h"
#include "platform/vcl/Exception.h"

namespace {

TEDokumentyContext& context()
{
    static TEDokumentyContext value;
    return value;
}

void resetService()
{
    context() = TEDokumentyContext{};
    EDokumentyFiling() = TEDokumentyFiling{};
}

const bool serviceStateRegistered = [] {
    RegisterStateReset(&resetService);
    return true;
}();

// The registry's kind is taken when the caller gives none of its own (-1, or 255 as a byte).
constexpr int kRegistryKind = 255;

bool setRecordContext(int objectType, int recordId, int kind)
{
    QString table;
    QString key;
    if (!EDokumentyObjectTable(objectType, table, key, kind))
        return false;
    if (!EDokumentySetCompanyContext())
        return false;
    TEDokumentyContext& c = context();
    c.Tabela = table;
    c.Klucz = key;
    c.IdRekordu = recordId;
    c.Rodzaj = kind;
    return true;
}

QByteArray readFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw Exception(QStringLiteral("Nie udało się odczytać pliku ") + path + QStringLiteral(": ") + file.errorString());
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw Exception(QStringLiteral("Nie udało się odczytać pliku ") + path + QStringLiteral(": ") + file.errorString());
    return bytes;
}

int storeFile(const QString& path, int kind, const TEDokumentObiekt* object)
{
    const QByteArray bytes = readFile(path);
    return TEDokumentyStore::Add(bytes, QFileInfo(path).fileName(), kind, context().Firma, context().Uzytkownik, object,
                                 QStringLiteral("Import z ") + path);
}

bool showView(QWidget* owner, int objectType, int recordId, int kind)
{
    TFEDokumenty window(owner, objectType, recordId, kind);
    UiService::Current().RunModal(window);
    return true;
}

// Whether the filter selects the file: the filter is the ending of the names it takes ("XML"),
// without regard to case; "*" or empty takes every file.
bool selects(const QString& filter, const QFileInfo& file)
{
    QString ending = filter.trimmed();
    if (ending.startsWith(QStringLiteral("*.")))
        ending = ending.mid(2);
    if (ending.isEmpty() || ending == QStringLiteral("*"))
        return true;
    return file.suffix().compare(ending, Qt::CaseInsensitive) == 0;
}

QString filingResult(const std::function<QString()>& entry, const QString& caption)
{
    if (!entry) {
        ShowNotYetAvailable(caption);
        return {};
    }
    EDokumentyBind();
    TWaitCursor wait;
    return entry();
}

// The XML indented by two spaces a level; an empty text when it is not XML.
QString indented(const QString& xml, QString* error = nullptr)
{
    QString out;
    QXmlStreamReader reader(xml);
    QXmlStreamWriter writer(&out);
    writer.setAutoFormatting(true);
    writer.setAutoFormattingIndent(2);
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isWhitespace() || reader.isStartDocument() || reader.isEndDocument())
            continue;
        writer.writeCurrentToken(reader);
    }
    if (reader.hasError()) {
        if (error)
            *error = reader.errorString() + QStringLiteral(" (wiersz ") + QString::number(reader.lineNumber()) +
                     QStringLiteral(")");
        return {};
    }
    return out.trimmed();
}

// The receipt's fields: every element that holds text, by its name, in document order.
QList<QPair<QString, QString>> receiptFields(const QString& xml)
{
    QList<QPair<QString, QString>> fields;
    QXmlStreamReader reader(xml);
    QString name;
    QString text;
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement()) {
            name = reader.name().toString();
            text.clear();
        } else if (reader.isCharacters()) {
            text += reader.text();
        } else if (reader.isEndElement()) {
            if (!name.isEmpty() && !text.trimmed().isEmpty())
                fields.append({name, text.trimmed()});
            name.clear();
            text.clear();
        }
    }
    return fields;
}

} // namespace

const TEDokumentyContext& EDokumentyContext() { return context(); }

TEDokumentyFiling& EDokumentyFiling()
{
    static TEDokumentyFiling filing;
    return filing;
}

void EDokumentyBind()
{
    TEDokumentyStore::Connection();
}

bool EDokumentyObjectTable(int objectType, QString& table, QString& key, int& kind)
{
    const bInfo* info = FindBrowserInfo(objectType, true);
    if (!info)
        return false;
    table = info->TableName();
    // The key column without the alias a statement gives it.
    key = info->Klucz.section(u'.', -1);
    if (kind == -1 || kind == kRegistryKind)
        kind = info->RodzajDokumentu;
    return true;
}

bool EDokumentySetCompanyContext()
{
    TEDokumentyContext& c = context();
    c = TEDokumentyContext{};
    c.Uzytkownik = TAktualnyUzytkownik::ID;
    c.Firma = TAktualnaFirma::ID;
    return c.Firma > 0 && c.Uzytkownik > 0;
}

int EDokumentyImportFile(int objectType, int recordId, const QString& path, int& documentId, int kind)
{
    documentId = -1;
    TWaitCursor wait;
    EDokumentyBind();
    if (!setRecordContext(objectType, recordId, kind))
        return 0;
    const TEDokumentyContext& c = context();
    const TEDokumentObiekt object{c.Tabela, c.Klucz, c.IdRekordu, c.Rodzaj};
    documentId = storeFile(path, c.Rodzaj, &object);
    return 1;
}

int EDokumentyImportCompanyFile(const QString& path, int kind)
{
    TWaitCursor wait;
    EDokumentyBind();
    if (!EDokumentySetCompanyContext())
        throw Exception(QStringLiteral("Dokumenty można dodawać tylko w kontekście firmy."));
    return storeFile(path, kind, nullptr);
}

bool EDokumentyShowObjectDocuments(int objectType, int recordId, int kind)
{
    EDokumentyBind();
    if (!setRecordContext(objectType, recordId, kind))
        return false;
    return showView(nullptr, objectType, recordId, context().Rodzaj);
}

bool EDokumentySetContext()
{
    EDokumentyBind();
    if (!EDokumentySetCompanyContext())
        return false;
    return showView(nullptr, 0, 0, 0);
}

bool EDokumentyShowMainViewFor(const QString& /*text*/) { return EDokumentySetContext(); }

int EDokumentyShowMainView()
{
    EDokumentySetContext();
    return 0;
}

QString EDokumentyImportFolder(const QString& folder, const QString& filter)
{
    const QDir dir(folder);
    if (folder.trimmed().isEmpty() || !dir.exists()) {
        MsgBoxAlert(QStringLiteral("Nie znaleziono folderu ") + folder + QStringLiteral(".\nPrzerwano tworzenie deklaracji!"));
        return {};
    }
    TWaitCursor wait;
    EDokumentyBind();
    if (!EDokumentySetCompanyContext())
        throw Exception(QStringLiteral("Dokumenty można importować tylko w kontekście firmy."));
    QList<QFileInfo> files;
    for (const QFileInfo& file : dir.entryInfoList(QDir::Files, QDir::Name))
        if (selects(filter, file))
            files << file;
    bool cancelled = false;
    int stored = 0;
    for (const QFileInfo& file : files) {
        {
            // Each file under its own window: the user sees which one is being stored, and
            // "Anuluj" stops after it, keeping the files stored so far.
            const auto progress = UiService::Current().Progress(
                QStringLiteral("Import dokumentów"),
                QStringLiteral("Trwa importowanie danych z zewnętrznych plików JPK XML\n") + file.fileName() +
                    QStringLiteral(" (%1 z %2)").arg(stored + 1).arg(files.size()),
                [&cancelled] { cancelled = true; });
            storeFile(file.absoluteFilePath(), 0, nullptr);
            ++stored;
            // Outside any transaction: the window paints and its "Anuluj" can be pressed.
            QCoreApplication::processEvents();
        }
        if (cancelled)
            break;
    }
    if (cancelled && stored < files.size())
        return QStringLiteral("Przerwano import. Zaimportowano plików: %1 z %2.").arg(stored).arg(files.size());
    if (files.isEmpty())
        return QStringLiteral("W folderze ") + folder + QStringLiteral(" nie ma plików do zaimportowania.");
    return QStringLiteral("Zaimportowano plików: %1.").arg(stored);
}

bool EDokumentyShowUpoReport(const QString& upo, const QString& declaration)
{
    if (upo.trimmed().isEmpty())
        return false;
    TWaitCursor wait;
    EDokumentyBind();
    EDokumentySetCompanyContext();
    QString error;
    const QString receipt = indented(upo, &error);
    if (receipt.isEmpty())
        throw Exception(QStringLiteral("Urzędowe poświadczenie odbioru nie jest poprawnym dokumentem XML: ") + error);
    TFWyniki& results = ResultsWindow();
    results.Memo->clear();
    results.setWindowTitle(QStringLiteral("Urzędowe Poświadczenie Odbioru"));
    QStringList lines{QStringLiteral("URZĘDOWE POŚWIADCZENIE ODBIORU"), QString()};
    for (const auto& [name, value] : receiptFields(upo)) {
        lines << name + QStringLiteral(": ") + value;
        // The gateway gives the acceptance as one ISO date and time.
        if (name == QStringLiteral("DataWplyniecia") && value.contains(u'T'))
            lines << QStringLiteral("Data przyjęcia: ") + value.section(u'T', 0, 0) +
                         QStringLiteral(", godzina przyjęcia: ") + value.section(u'T', 1).left(8);
    }
    lines << QString() << QStringLiteral("XML poświadczenia:") << receipt;
    const QString document = indented(declaration);
    if (!document.isEmpty())
        lines << QString() << QStringLiteral("XML dokumentu:") << document;
    results.Memo->setPlainText(lines.join(u'\n'));
    results.ShowResults();
    return true;
}

QString EDokumentySignFiles(const QString& folder, const QString& files, const QString& suffix)
{
    const auto& entry = EDokumentyFiling().SignFiles;
    return filingResult(entry ? std::function<QString()>([&] { return entry(folder, files, suffix); }) : nullptr,
                        QStringLiteral("Podpisywanie e-deklaracji"));
}

QString EDokumentySignFilesWithAuthorization(const QString& folder, const QString& items, const QString& suffix)
{
    const auto& entry = EDokumentyFiling().SignFilesWithAuthorization;
    return filingResult(entry ? std::function<QString()>([&] { return entry(folder, items, suffix); }) : nullptr,
                        QStringLiteral("Podpisywanie e-deklaracji danymi autoryzującymi"));
}

QString EDokumentySendFile(const QString& path, bool testGateway, int timeoutMs)
{
    const auto& entry = EDokumentyFiling().SendFile;
    return filingResult(entry ? std::function<QString()>([&] { return entry(path, testGateway, timeoutMs); }) : nullptr,
                        QStringLiteral("Wysyłanie e-deklaracji"));
}

QString EDokumentySendUnsignedFile(const QString& path, bool testGateway, int timeoutMs)
{
    const auto& entry = EDokumentyFiling().SendUnsignedFile;
    return filingResult(entry ? std::function<QString()>([&] { return entry(path, testGateway, timeoutMs); }) : nullptr,
                        QStringLiteral("Wysyłanie e-deklaracji"));
}

QString EDokumentyReceiveUpo(const QString& reference, bool testGateway, int timeoutMs)
{
    const auto& entry = EDokumentyFiling().ReceiveUpo;
    // The gateway is named the other way round: "0" the test gateway, "1" the production one.
    const QString gateway = testGateway ? QStringLiteral("0") : QStringLiteral("1");
    return filingResult(entry ? std::function<QString()>([&] { return entry(reference, gateway, timeoutMs); }) : nullptr,
                        QStringLiteral("Pobieranie UPO"));
}

void RegisterEDocuments()
{
    RegisterWindow(QStringLiteral("EDokumentyShowObjectDocuments"), [](QWidget*) {
        // The opener filed the object under the next window's key.
        const int key = ListaParametrow.TakeNextKey();
        const auto done = qScopeGuard([key] { ListaParametrow.DeleteParametry(key); });
        const QVariant kind = ListaParametrow.GetParametr(QStringLiteral("EDokumentyRodzaj"), key);
        return EDokumentyShowObjectDocuments(ListaParametrow.GetParametr(QStringLiteral("EDokumentyTypObiektu"), key).toInt(),
                                             ListaParametrow.GetParametr(QStringLiteral("EDokumentyKlucz"), key).toInt(),
                                             kind.isValid() ? kind.toInt() : -1)
                   ? 1
                   : 0;
    });
    RegisterWindow(QStringLiteral("EDokumentySetContext"), [](QWidget*) { return EDokumentySetContext() ? 1 : 0; });
}

#include "dormo/core/Helpers.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFileInfo>
#include <QHeaderView>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProcess>
#include <QSet>
#include <QStandardPaths>
#include <QTableView>
#include <QTreeView>
#include <QWidget>

#include "dormo/core/Data.h"
#include "dormo/core/FileAssociations.h"
#include "dormo/core/Scoped.h"
#include "platform/base/Context.h"
#include "platform/db/ADOCommand.h"
#include "platform/db/ADODataSet.h"
#include "platform/db/Session.h"
#include "platform/grid/WFDBGrid.h"
#include "platform/tools/DataCzas.h"
#include "platform/vcl/DateTime.h"
#include "platform/vcl/Exception.h"
#include "platform/vcl/FormatSettings.h"

namespace {

// Windows error codes of a refused start, as RunFile reports them.
constexpr int errorFileNotFound = 2;
constexpr int errorPathNotFound = 3;
constexpr int errorAccessDenied = 5;
constexpr int errorNoAssociation = 1155;
constexpr int errorOther = -1;

struct Launch
{
    QString program;
    QStringList arguments;
    int error = 0;
};

// What starting the file means: the program itself, or the document in its associated program.
Launch ResolveLaunch(const QString& file, const QString& parameters, const QString& workingDir)
{
    QFileInfo info(file);
    if (info.isRelative()) info.setFile(workingDir + u'/' + file);
    if (!info.exists()) {
        // A bare program name is looked up on the path, as the shell does.
        if (!file.contains(u'/')) {
            const QString found = QStandardPaths::findExecutable(file);
            if (!found.isEmpty()) return {found, QProcess::splitCommand(parameters)};
        }
        return {.error = QFileInfo::exists(info.absolutePath()) ? errorFileNotFound : errorPathNotFound};
    }
    if (!info.isReadable()) return {.error = errorAccessDenied};
    if (info.isFile() && info.isExecutable())
        return {info.absoluteFilePath(), QProcess::splitCommand(parameters)};
    const DocumentLauncher launcher = LauncherForDocument(info.absoluteFilePath());
    if (launcher.program.isEmpty()) return {.error = errorNoAssociation};
    return {launcher.program, launcher.arguments + QProcess::splitCommand(parameters)};
}

// Disables the main window while a started program runs; enabled again on every way out.
class DisabledMainWindow
{
public:
    DisabledMainWindow() : m_window(Ctx ? Ctx->GetParentForm() : QApplication::activeWindow())
    {
        if (m_window) m_window->setEnabled(false);
    }
    ~DisabledMainWindow()
    {
        if (m_window) m_window->setEnabled(true);
    }
    DisabledMainWindow(const DisabledMainWindow&) = delete;
    DisabledMainWindow& operator=(const DisabledMainWindow&) = delete;

private:
    QPointer<QWidget> m_window;
};

// Waits for the process in slices, as long as it runs; the text of a failed wait, or empty.
QString WaitFor(QProcess& process, const QString& file)
{
    DisabledMainWindow disabled;
    while (!process.waitForFinished(100)) {
        if (process.state() == QProcess::NotRunning) break;
        if (process.error() != QProcess::Timedout)
            return QStringLiteral("Wystąpił błąd w trakcie oczekiwania na  ") + file + QStringLiteral(" (") +
                   QString::number(int(process.error())) + u')';
    }
    QCoreApplication::processEvents();
    return {};
}

std::optional<QDateTime> CellDateTime(const QVariant& value)
{
    if (value.isNull() || !value.isValid()) return std::nullopt;
    if (value.metaType() == QMetaType::fromType<TDateTime>()) return value.value<TDateTime>().ToQDateTime();
    switch (value.typeId()) {
    case QMetaType::QDate:
        return value.toDate().startOfDay();
    case QMetaType::QDateTime:
        return value.toDateTime();
    case QMetaType::QTime:
        return QDateTime(TDateTime().Date(), value.toTime());
    case QMetaType::QString:
        if (const auto parsed = TDateTime::FromIsoText(value.toString())) return parsed->ToQDateTime();
        return std::nullopt;
    default:
        return std::nullopt;
    }
}

} // namespace

QString RunFileErrorText(int errorCode, const QString& file)
{
    switch (errorCode) {
    case errorFileNotFound:
        return QStringLiteral("Plik który próbowano uruchomić nie istnieje: ") + file;
    case errorPathNotFound:
        return QStringLiteral("Nie znaleziono ścieżki do pliku: ") + file +
               QStringLiteral(". Brak takiego folderu.");
    case errorAccessDenied:
        return QStringLiteral("Brak dostępu(uprawnień) do uruchomienia pliku: ") + file;
    case 8:
        return QStringLiteral("Zbyt mało pamięci lub zasobów aby uruchomić aplikację");
    case 32:
        return QStringLiteral("Wystąpił błąd współdzielenia");
    case errorNoAssociation: {
        const QString suffix = QFileInfo(file).suffix();
        return QStringLiteral("Nie można odnaleźć aplikacji do otwarcia pliku typu ") +
               (suffix.isEmpty() ? QString() : u'.' + suffix) + QStringLiteral(", ") +
               QStringLiteral("lub powiązanie aplikacji z tym typem pliku jest niepoprawne");
    }
    case 1156:
        return QStringLiteral("Wykonanie czynności przerwano, transakcja DDE nie powiodła się");
    case 1157:
        return QStringLiteral("Brakuje biblioteki, uruchomienie aplikacji: ") + file +
               QStringLiteral(" nie powiodło się");
    case 1223:
        return QStringLiteral("Przerwano");
    default:
        return QStringLiteral("Wystąpił błąd podczas uruchamiania ") + file;
    }
}

bool RunFile(const QString& file, const QString& parameters, bool wait, bool inProgramFolder)
{
    TWaitCursor cursor;
    const QString workingDir =
        inProgramFolder ? QCoreApplication::applicationDirPath() : QFileInfo(file).absolutePath();
    const Launch launch = ResolveLaunch(file, parameters, workingDir);
    if (launch.error != 0) throw Exception(RunFileErrorText(launch.error, file));

    if (!wait) {
        if (!QProcess::startDetached(launch.program, launch.arguments, workingDir))
            throw Exception(RunFileErrorText(errorOther, file));
        return true;
    }
    QProcess process;
    process.setProgram(launch.program);
    process.setArguments(launch.arguments);
    process.setWorkingDirectory(workingDir);
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    process.start();
    if (!process.waitForStarted(-1)) throw Exception(RunFileErrorText(errorOther, file));
    const QString failure = WaitFor(process, file);
    if (!failure.isEmpty()) throw Exception(failure);
    return true;
}

QString FillNewGuid(QWidget* control)
{
    auto* edit = qobject_cast<QLineEdit*>(control);
    auto* memo = qobject_cast<QPlainTextEdit*>(control);
    const QString text = edit ? edit->text() : memo ? memo->toPlainText() : QString();
    if (text != QStringLiteral("+++")) return {};
    TADODataSet dataSet;
    dataSet.SetConnection(DataM->BrowseConnection);
    dataSet.SetCommandText(QStringLiteral("select NEWID() ID"));
    dataSet.Open();
    const QString guid = dataSet.Eof() ? QString() : dataSet.FieldByName(QStringLiteral("ID"))->AsString();
    dataSet.Close();
    if (edit)
        edit->setText(guid);
    else
        memo->setPlainText(guid);
    return guid;
}

QString ReplaceQuotes(const QString& text, QChar character)
{
    return QString(text).replace(u'\'', character);
}

QString QuoteWith(const QString& text, QChar character)
{
    return character + QString(text).replace(character, QString(2, character)) + character;
}

QString EncloseWith(const QString& text, const QString& prefix, const QString& suffix)
{
    return prefix + text + suffix;
}

namespace {

QSet<QString>& secretParameters()
{
    static QSet<QString> names;
    return names;
}

QString secretKey(const QString& name)
{
    return (name.startsWith(u'@') ? name.mid(1) : name).toLower();
}

QString parameterValueText(const TParameter& parameter)
{
    if (!parameter.Value.isValid())
        return QStringLiteral(" BRAK ");
    if (parameter.Value.isNull())
        return QStringLiteral(" - ");
    if (IsSecretParameter(parameter.Name))
        return kSecretMask;
    return dormo::db::ToEngineValue(parameter.Value).toString();
}

} // namespace

void DeclareSecretParameter(const QString& name)
{
    secretParameters().insert(secretKey(name));
}

bool IsSecretParameter(const QString& name)
{
    return secretParameters().contains(secretKey(name));
}

QString& CommandParametersText(const QString& sql, TParameters& parameters, int format, QString& text)
{
    text.clear();
    if (format != 1)
        return text;
    text = sql + QStringLiteral("\r\n");
    for (int i = 0; i < parameters.Count(); ++i) {
        const TParameter& parameter = *parameters.Items(i);
        text += parameter.Name + QStringLiteral(" : ") + parameterValueText(parameter) + QStringLiteral("\r\n");
    }
    return text;
}

QString& CommandParametersText(TADOCommand* command, int format, QString& text)
{
    return CommandParametersText(command->CommandText(), *command->Parameters(), format, text);
}

void ReplaceOrAddMemoLine(QPlainTextEdit* memo, const QString& fragment, const QString& line)
{
    QStringList lines = memo->toPlainText().split(u'\n');
    if (memo->toPlainText().isEmpty()) lines.clear();
    bool replaced = false;
    for (QString& each : lines) {
        if (each.contains(fragment)) {
            each = line;
            replaced = true;
        }
    }
    if (!replaced) lines.append(line);
    memo->setPlainText(lines.join(u'\n'));
}

namespace {

// The section of a dialog's table or tree: the window's name and the view's; a view without a
// name has none, so two unnamed views never share one layout.
QString helpersViewSection(const QAbstractItemView& view)
{
    const QWidget* window = view.window();
    if (view.objectName().isEmpty() || !window || window->objectName().isEmpty()) return {};
    return window->objectName() + u'.' + view.objectName();
}

QHeaderView* helpersColumnsHeader(QObject* object)
{
    if (auto* table = qobject_cast<QTableView*>(object)) return table->horizontalHeader();
    if (auto* tree = qobject_cast<QTreeView*>(object)) return tree->isHeaderHidden() ? nullptr : tree->header();
    return nullptr;
}

} // namespace

namespace {

// Calls onGrid for each list grid under owner and onView for each table and tree with a column
// header (with its header), looking into every other widget: the views whose layouts a window
// keeps, neither of them looked into.
template <class OnGrid, class OnView>
void forEachLaidOutView(QObject* owner, const OnGrid& onGrid, const OnView& onView)
{
    for (QObject* child : owner->children()) {
        // A view is a widget, and so is everything a widget holds: an object that is none (a
        // layout, an action, a model) has no view under it.
        if (!child->isWidgetType())
            continue;
        // A widget with nothing under it is no view either (a view always holds its viewport and
        // scroll bars): most of a form's controls are passed by without asking their class.
        if (child->children().isEmpty())
            continue;
        auto* view = qobject_cast<QAbstractItemView*>(child);
        if (!view) {
            forEachLaidOutView(child, onGrid, onView);
        } else if (auto* grid = qobject_cast<TWFDBGrid*>(view)) {
            onGrid(*grid);
        } else if (QHeaderView* header = helpersColumnsHeader(view)) {
            onView(*view, *header);
        } else {
            forEachLaidOutView(child, onGrid, onView);
        }
    }
}

} // namespace

void SaveGridLayouts(QObject* owner)
{
    // One wait cursor for the whole walk (each of a form's thousand objects is visited).
    TWaitCursor cursor;
    forEachLaidOutView(
        owner,
        [](TWFDBGrid& grid) {
            // A grid that never read its layout keeps the one stored.
            if (grid.Initialized()) grid.Save();
        },
        [](const QAbstractItemView& view, const QHeaderView& header) {
            SaveViewLayout(header, helpersViewSection(view));
        });
}

void LoadGridLayouts(QObject* owner)
{
    forEachLaidOutView(
        owner, [](TWFDBGrid&) {}, // it reads its own when it starts
        [](const QAbstractItemView& view, QHeaderView& header) { LoadViewLayout(header, helpersViewSection(view)); });
}

void GetDateFieldText(TFieldType dataType, const QString& displayFormat, const QVariant& value, QString& text)
{
    QString format = displayFormat;
    switch (dataType) {
    case ftDate:
        if (format.isEmpty()) format = ShortDateFormat;
        break;
    case ftTime:
        if (format.isEmpty()) format = LongTimeFormat;
        break;
    case ftDateTime:
        if (format.isEmpty()) format = ShortDateFormat + u' ' + LongTimeFormat;
        break;
    default:
        return;
    }
    const std::optional<QDateTime> moment = CellDateTime(value);
    text = moment ? QLocale(QLocale::Polish).toString(*moment, format) : QString();
}

TDateTime MonthYearToDate(const TMiesiacAktualny& month)
{
    return TDateTime(QDate(month.Rok, month.Miesiac, 1));
}

QString MonthYearToSqlDate(const TMiesiacAktualny& month)
{
    return TDataCzas::SQL(MonthYearToDate(month), true);
}

QString MonthYearEndToSqlDate(const TMiesiacAktualny& month)
{
    return TDataCzas::SQL(TDataCzas::KoniecMiesiaca(MonthYearToDate(month)), true);
}

QString MonthYearToShortYearText(const TMiesiacAktualny& month)
{
    return u'\'' + MonthYearToDate(month).Date().toString(QStringLiteral("yy"));
}

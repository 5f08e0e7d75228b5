#include "dormo/core/HelpWeb.h"

#include <QApplication>
#include <QKeyEvent>
#include <QUrl>
#include <QVariant>
#include <QWidget>

#include <utility>

#include "dormo/core/Application.h"
#include "dormo/core/Data.h"
#include "dormo/core/Globals.h"
#include "dormo/core/HelpPages.h"
#include "dormo/core/Tex.h"
#include "platform/base/UrlOpener.h"
#include "platform/db/Field.h"
#include "platform/vcl/Exception.h"

THelpWebSystem* WebHelpSystem = new THelpWebSystem();

namespace {

const char* const kHelpContextProperty = "HelpContext";

// Addresses may carry the program version, written without dots ("9.20.0" is 9200).
const QString kVersionPlaceholder = QStringLiteral("{wersja_velmo}");

// Cuts blanks and control characters (every character up to U+0020) from both ends.
QString trimBlanks(const QString& text)
{
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && text[first].unicode() <= 0x20)
        ++first;
    while (last > first && text[last - 1].unicode() <= 0x20)
        --last;
    return text.mid(first, last - first);
}

// The page goes to the desktop's browser, so only web addresses are opened: a file or other
// scheme from the table would make the desktop run whatever the address names.
THelpPageOpener& helpPageOpener()
{
    static THelpPageOpener opener;
    return opener;
}

TWebPageOpener& webPageOpener()
{
    static TWebPageOpener opener;
    return opener;
}

void showPage(const QString& address)
{
    const QString withVersion = ZamienWersje(address);
    const QUrl url(withVersion, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty() || (scheme != u"http" && scheme != u"https"))
        throw Exception(QStringLiteral("Nieprawidłowy adres strony pomocy: ") + withVersion);
    if (helpPageOpener()) {
        helpPageOpener()(withVersion);
        return;
    }
    if (!OpenUrl(url))
        throw Exception(QStringLiteral("Nie udało się otworzyć strony pomocy ") + withVersion +
                        QStringLiteral(" w przeglądarce."));
}

// A freshly started program has no resolver until start-up installs it.
void resetHelp()
{
    WebHelpSystem->SetResolver(nullptr);
}

} // namespace

THelpWebViewer::THelpWebViewer(THelpWebSystem* system) : m_system(system) {}

void THelpWebViewer::DisplayHelpByContext(int contextId, const QString& /*helpFile*/)
{
    const THelpUrlResolver resolver = m_system->Resolver();
    if (!resolver)
        return;
    QString url;
    resolver(m_system, contextId, url);
    if (url.isEmpty())
        throw Exception(QStringLiteral("Nie znaleziono treści pomocy dla identyfikatora ") +
                        QString::number(contextId) + u'!');
    showPage(url);
}

bool THelpWebViewer::HasPage(int contextId) const
{
    const THelpUrlResolver resolver = m_system->Resolver();
    if (!resolver)
        return false;
    QString url;
    resolver(m_system, contextId, url);
    return !url.isEmpty();
}

bool THelpWebViewer::WinHelp(int command, int data, const QString& helpFile)
{
    switch (command) {
    case 5:
    case 9: // force file
        DisplayHelpByContext(data, helpFile);
        break;
    case 8: // context pop-up
        DisplayHelpByContext(data, QString());
        break;
    default:
        // Quit, contents, finder and keywords: the browser shows no contents and cannot be
        // closed from here.
        break;
    }
    return true;
}

void THelpWebViewer::Register()
{
    if (m_registered || !qApp)
        return;
    qApp->installEventFilter(this);
    m_registered = true;
}

bool THelpWebViewer::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if ((type != QEvent::KeyPress && type != QEvent::ShortcutOverride) || !watched->isWidgetType())
        return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() != Qt::Key_F1 || key->modifiers() != Qt::NoModifier)
        return false;
    const int context = HelpContext(static_cast<QWidget*>(watched));
    if (context == 0)
        return false;
    // Accepting the override keeps F1 from the window's shortcuts: the key press comes here.
    event->accept();
    if (type == QEvent::KeyPress && !key->isAutoRepeat()) {
        try {
            DisplayHelpByContext(context);
        } catch (...) {
            HandleApplicationException(watched, std::current_exception());
        }
    }
    return true;
}

THelpWebSystem::THelpWebSystem() : m_viewer(this)
{
    RegisterStateReset(&resetHelp);
}

void ResolveHelpUrl(THelpWebSystem* /*system*/, int contextId, QString& url)
{
    url.clear();
    if (!DataM)
        return;
    Tex q(QStringLiteral("Select URL From KP_POMOC With(NoLock) Where ID = ") + QString::number(contextId));
    if (!q.Eof())
        url = trimBlanks(q.FieldByName(QStringLiteral("URL"))->AsString());
}

int GetBrowserHelpContext(int kind)
{
    struct KindContext
    {
        int kind;
        int context;
    };
    static constexpr KindContext contexts[] = {
        {1, 1207},   {2, 1312},   {3, 1208},   {4, 1304},   {5, 1311},   {97, 1311},  {6, 1601},
        {10, 1301},  {11, 1301},  {12, 1302},  {134, 1302}, {18, 2506},  {19, 1306},  {20, 1307},
        {21, 1316},  {22, 1316},  {30, 1500},  {31, 1801},  {36, 2101},  {39, 1313},  {40, 1314},
        {141, 1314}, {142, 1314}, {45, 1317},  {47, 2003},  {123, 2003}, {49, 2004},  {53, 1309},
        {54, 1308},  {55, 1303},  {65, 1310},  {70, 1315},  {79, 2601},  {80, 2602},  {86, 1319},
        {102, 1604}, {115, 1320}, {130, 1321}, {156, 2009}, {182, 2800},
    };
    // Ledger entries: the register the current company keeps.
    if (kind == 8) {
        switch (TAktualnaFirma::IdRodzaju) {
        case 1:
            return 1401;
        case 2:
            return 2301;
        case 3:
            return 2201;
        default:
            return 1300;
        }
    }
    for (const auto& entry : contexts) {
        if (entry.kind == kind)
            return entry.context;
    }
    return 1300;
}

void SetHelpContext(QWidget* widget, int context)
{
    widget->setProperty(kHelpContextProperty, context);
    WebHelpSystem->Viewer().Register();
}

int HelpContext(const QWidget* widget)
{
    for (; widget; widget = widget->parentWidget()) {
        const int context = widget->property(kHelpContextProperty).toInt();
        if (context != 0)
            return context;
    }
    return 0;
}

#include "moc_HelpWeb.cpp"

QString ProgramVersionText()
{
    return QStringLiteral(DORMO_VERSION);
}

QString ZamienWersje(const QString& address)
{
    return QString(address).replace(kVersionPlaceholder, ProgramVersionText().remove(u'.'), Qt::CaseInsensitive);
}

THelpPageOpener SetHelpPageOpener(THelpPageOpener opener)
{
    return std::exchange(helpPageOpener(), std::move(opener));
}

TWebPageOpener SetWebPageOpener(TWebPageOpener opener)
{
    return std::exchange(webPageOpener(), std::move(opener));
}

bool OpenWebPage(const QUrl& url)
{
    return webPageOpener() ? webPageOpener()(url) : OpenUrl(url);
}

// The program options and the data module's load and save of them (option store
// KP_USTAWIENIA_SYSTEMOWE through TOpcjeSystemowe).
#include "dormo/core/Configuration.h"

#include <algorithm>

#include <QDateTime>
#include <QDate>
#include <QSet>
#include <QWidget>

#include "dormo/core/Data.h"
#include "dormo/core/Globals.h"
#include "dormo/core/MailHooks.h"
#include "dormo/core/MainFormHooks.h"
#include "dormo/core/Scoped.h"
#include "dormo/core/Tex.h"
#include "platform/base/Context.h"
#include "platform/base/Folders.h"
#include "platform/base/HandleException.h"
#include "platform/base/MsgBox.h"
#include "platform/db/ADODataSet.h"
#include "platform/db/Field.h"
#include "platform/db/Session.h"
#include "platform/tools/OpcjeSystemowe.h"
#include "platform/tools/SecretBox.h"
#include "platform/tools/SysTools.h"
#include "platform/vcl/Exception.h"
#include "platform/vcl/FormatDateTime.h"

namespace {

using Target = std::variant<int*, bool*, QString*, TDateTime*>;

ConfigurationOption option(const QString& name, Target target, QVariant def, int kind = 1)
{
    ConfigurationOption o;
    o.Name = name;
    o.Kind = kind;
    o.Default = std::move(def);
    o.Target = target;
    return o;
}

ConfigurationOption number(const char* name, int* target, int def)
{
    return option(QString::fromLatin1(name), target, def);
}

ConfigurationOption ranged(const char* name, int* target, int def, int min, int max)
{
    ConfigurationOption o = number(name, target, def);
    o.Min = min;
    o.Max = max;
    return o;
}

ConfigurationOption text(const char* name, QString* target, const QString& def)
{
    return option(QString::fromLatin1(name), target, def, TOpcjeSystemowe::KindText);
}

ConfigurationOption flag(const char* name, bool* target, bool def)
{
    return option(QString::fromLatin1(name), target, def ? 1 : 0);
}

ConfigurationOption perUser(ConfigurationOption o)
{
    o.PerUser = true;
    return o;
}

ConfigurationOption loadedOnly(ConfigurationOption o)
{
    o.Saved = false;
    return o;
}

// The history switches' order when written (the load takes HistoryTypes' order).
constexpr std::array<int, 14> kHistorySaveOrder{102, 30, 36, 23, 3, 28, 121, 31, 1, 49, 8, 4, 45, 142};

std::vector<ConfigurationOption> buildOptions()
{
    using P = ProgramOptions;
    std::vector<ConfigurationOption> t{
        number("Akronimy", &P::Akronimy, 0),
        number("AutoArchiwum", &P::AutoArchiwum, 0),
        number("AutoUsuwaj", &P::AutoUsuwaj, 0),
        number("BrowserMinSzer", &P::BrowserMinSzer, 500),
        number("BrowserMinWys", &P::BrowserMinWys, 350),
        perUser(number("BrowserCzcionka", &P::BrowserCzcionka, 8)),
        text("CzescStalaArchiwum", &P::CzescStalaArchiwum, QString()),
        number("DataICzasWNazwieArchiwum", &P::DataICzasWNazwieArchiwum, 1),
        option(QStringLiteral("DataOstatniejArchiwizacji"), &P::DataOstatniejArchiwizacji, QVariant(),
               TOpcjeSystemowe::KindDate),
        number("DokladnoscUdzialow", &P::DokladnoscUdzialow, 10),
        number("DrukujWartoscZakupu", &P::DrukujWartoscZakupu, 0),
        number("FiltrPoDacieDo", &P::FiltrPoDacieDo, 0),
        text("HasloArchiwum", &P::HasloArchiwum, QString()),
        number("IleProb", &P::IleProb, 1),
        number("InformujOKontekscie", &P::InformujOKontekscie, 0),
        number("InterwalArchiwizacji", &P::InterwalArchiwizacji, 7),
        number("InterwalArchiwizacjiN", &P::InterwalArchiwizacjiN, 100),
        perUser(number("InterwalOnIdle", &P::InterwalOnIdle, 0)),
        perUser(number("InterwalOnIdleN", &P::InterwalOnIdleN, 5)),
        option(QStringLiteral("KatalogArchiwum"), &P::KatalogArchiwum, QVariant(), TOpcjeSystemowe::KindText),
        option(QStringLiteral("KatalogZrzutow"), &P::KatalogZrzutow, QVariant(), TOpcjeSystemowe::KindText),
        number("Kompresja", &P::Kompresja, 7),
        number("KopiujKodyRTH", &P::KopiujKodyRTH, 0),
    };
    for (std::size_t i = 0; i < P::HistoryTypes.size(); ++i)
        t.push_back(option(TSysTools::Monit(P::HistoryTypes[i]), &P::HistoryFlags[i], 0));
    const std::vector<ConfigurationOption> rest{
        number("NazwaBazyWArchiwum", &P::NazwaBazyWArchiwum, 1),
        number("NieUzywajMarzy", &P::NieUzywajMarzy, 0),
        number("NiewaznyKontrahent", &P::NiewaznyKontrahent, 10),
        text("NIPFirmy", &P::NIPFirmy, QString()),
        number("NIPWNazwieArchiwum", &P::NIPWNazwieArchiwum, 1),
        perUser(ranged("NoweIkony", &P::NoweIkony, 2, 0, 2)),
        perUser(number("MinimalizujWstazke", &P::MinimalizujWstazke, 0)),
        number("OpoznienieStawek", &P::OpoznienieStawek, 0),
        number("OstrzegajOEDeklaracjach", &P::OstrzegajOEDeklaracjach, 1),
        number("PodpowiedzAdresu", &P::PodpowiedzAdresu, 0),
        ranged("IdxPoIluMiesiacachUsunac", &P::IdxPoIluMiesiacachUsunac, 6, 0, 6),
        number("PokazTapete", &P::PokazTapete, 1),
        number("RaportEDeklaracji", &P::RaportEDeklaracji, 1),
        loadedOnly(option(QStringLiteral("RokFiltraEDeklaracji"), &P::RokFiltraEDeklaracji, QVariant())),
        number("Separator", &P::Separator, 0),
        text("ServerLogin", &P::ServerLogin, QString()),
        ranged("StatusPapierowych", &P::StatusPapierowych, 0, 0, 4),
        number("TimeOutEDeklaracji", &P::TimeOutEDeklaracji, 10),
        number("TerminZKontrahenta", &P::TerminZKontrahenta, 0),
        loadedOnly(perUser(flag("UruchomPulpitInformacyjnyRaz", &P::UruchomPulpitInformacyjnyRaz, true))),
        perUser(flag("UruchomPulpitInformacyjnyNaStarcie", &P::UruchomPulpitInformacyjnyNaStarcie, true)),
        number("UruchomArchiwizator", &P::UruchomArchiwizator, 1),
        number("UsuwajArchiwa", &P::UsuwajArchiwa, 1),
        number("UsuwajArchiwaN", &P::UsuwajArchiwaN, 30),
        number("UsuwajZadaniaZatwierdzonePoNDniach", &P::UsuwajZadaniaZatwierdzonePoNDniach, 365),
        number("UwierzytelnianieNaSerwerze", &P::UwierzytelnianieNaSerwerze, 1),
        number("UzupelniajWojewodztwo", &P::UzupelniajWojewodztwo, 0),
        number("VATzKsiegowymi", &P::VATzKsiegowymi, 0),
        number("UzywajEDeklaracji", &P::UzywajEDeklaracji, 0),
        // 0 off, 1 on; the 2 of earlier versions reads as 1, as does anything else out of range.
        ranged("Waliduj", &P::Waliduj, 1, 0, 1),
        number("WyborDeklaracji", &P::WyborDeklaracji, 1),
        number("WylaczSprawdzanieIZatwierdzanie", &P::WylaczSprawdzanieIZatwierdzanie, 0),
        number("ZostawKopie", &P::ZostawKopie, 5),
        text("SMSLogin", &P::SMSLogin, QString()),
        text("SMSHaslo", &P::SMSHaslo, QString()),
        text("SMSSender", &P::SMSSender, QStringLiteral("Velmo Dormo")),
        number("SMSTimeout", &P::SMSTimeout, 10),
        text("SMSCheckStatus", &P::SMSCheckStatus, QStringLiteral("Od ostatniej weryfikacji")),
        flag("KlientPocztyWbudowany", &KlientPocztyWbudowany, false),
        flag("PobierajKursyWalutZNBPAutomatycznie", &P::PobierajKursyWalutZNBPAutomatycznie, false),
        flag("KompresujArchiwum", &P::KompresujArchiwum, true),
    };
    t.insert(t.end(), rest.begin(), rest.end());
    return t;
}

bool isHistoryFlag(const ConfigurationOption& o)
{
    auto* const* i = std::get_if<int*>(&o.Target);
    const auto& flags = ProgramOptions::HistoryFlags;
    return i && *i >= flags.data() && *i < flags.data() + flags.size();
}

TFolders& configurationFolders()
{
    static TFolders standalone;
    return Ctx ? Ctx->Folders() : standalone;
}

// The default of an option whose default depends on the day and the user.
QVariant runtimeDefault(const ConfigurationOption& o)
{
    if (!o.Default.isNull()) return o.Default;
    if (o.Name == QLatin1String("KatalogArchiwum") || o.Name == QLatin1String("KatalogZrzutow"))
        return configurationFolders().GetDokumentowUzytkownika();
    if (o.Name == QLatin1String("DataOstatniejArchiwizacji"))
        return FormatDateTime(QStringLiteral("yyyymmdd"), QDateTime::currentDateTime());
    if (o.Name == QLatin1String("RokFiltraEDeklaracji")) return QDate::currentDate().year();
    return {};
}

int userOf(const ConfigurationOption& o)
{
    return o.PerUser ? TAktualnyUzytkownik::ID : 0;
}

// An integer from the store's answer; a value that is not a number gives the default.
int toInt(const QVariant& value, int def)
{
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Bool:
        return value.toInt();
    case QMetaType::Double:
        return qRound(value.toDouble());
    default:
        break;
    }
    bool ok = false;
    const int result = value.toString().trimmed().toInt(&ok);
    return ok ? result : def;
}

// The secrets the last load could not open: their stored values stay as they are until the
// user enters new ones.
QSet<QString>& unreadSecrets()
{
    static QSet<QString> names;
    return names;
}

// Reads one option. A secret that this workstation cannot open (no key, another key, a
// changed value) gives the default, with a warning that names the option only; every other
// failure propagates.
QVariant readOption(const ConfigurationOption& o)
{
    const QVariant def = runtimeDefault(o);
    try {
        return TOpcjeSystemowe::OdczytajOpcje(o.Name, def, o.Kind, 0, 0, userOf(o));
    } catch (const dormo::ESecretUnreadable& e) {
        THandleException::SaveToEventLog(QStringLiteral("Opcja ") + o.Name + QStringLiteral(": ") + e.Message,
                                         EVENTLOG_WARNING_TYPE);
        unreadSecrets().insert(o.Name);
        return def;
    }
}

void assign(const ConfigurationOption& o, const QVariant& value)
{
    const QVariant def = runtimeDefault(o);
    if (auto* i = std::get_if<int*>(&o.Target)) {
        int v = toInt(value, def.toInt());
        if (o.Max >= o.Min && (v < o.Min || v > o.Max)) v = def.toInt();
        **i = v;
    } else if (auto* b = std::get_if<bool*>(&o.Target)) {
        **b = toInt(value, def.toInt()) != 0;
    } else if (auto* s = std::get_if<QString*>(&o.Target)) {
        **s = value.toString();
    } else if (auto* d = std::get_if<TDateTime*>(&o.Target)) {
        const QVariant date = value.typeId() == qMetaTypeId<TDateTime>()
                                  ? value
                                  : TOpcjeSystemowe::FromStoredText(value.toString(), TOpcjeSystemowe::KindDate);
        **d = date.typeId() == qMetaTypeId<TDateTime>()
                  ? date.value<TDateTime>()
                  : TOpcjeSystemowe::FromStoredText(def.toString(), TOpcjeSystemowe::KindDate).value<TDateTime>();
    }
}

QVariant valueOf(const ConfigurationOption& o)
{
    if (auto* i = std::get_if<int*>(&o.Target)) return **i;
    if (auto* b = std::get_if<bool*>(&o.Target)) return **b;
    if (auto* s = std::get_if<QString*>(&o.Target)) return **s;
    if (auto* d = std::get_if<TDateTime*>(&o.Target)) return QVariant::fromValue(**d);
    return {};
}

// Whether the save leaves a secret's stored value alone: without the database's key nothing
// can be sealed, and a value that could not be opened is not replaced by the empty text the
// load put in its place.
bool keepStoredSecret(const ConfigurationOption& o, bool keyMissing)
{
    if (!TOpcjeSystemowe::IsSecret(o.Name)) return false;
    return keyMissing || (unreadSecrets().contains(o.Name) && valueOf(o).toString().isEmpty());
}

void writeOption(const ConfigurationOption& o, bool keyMissing)
{
    if (keepStoredSecret(o, keyMissing)) return;
    TOpcjeSystemowe::ZapiszOpcje(o.Name, valueOf(o), 1, 0, 0, userOf(o));
}

const ConfigurationOption& find(const QString& name)
{
    const auto& all = ConfigurationOptions();
    return *std::find_if(all.begin(), all.end(), [&](const ConfigurationOption& o) { return o.Name == name; });
}

// With checking and approving switched off, every executed task that nobody checked counts as
// checked by its executor at its execution date, and likewise for approving. Tasks already
// checked or approved by someone keep who did it. The task schedule belongs to a later part of
// the program: without its table there is nothing to do.
void approveExecutedTasks(TADOConnection& c)
{
    if (!c.HasTable(QStringLiteral("KP_HARMONOGRAM"))) return;
    c.BeginTrans();
    try {
        c.Exec(QStringLiteral("update KP_HARMONOGRAM set DataSprawdzenia = DataWykonania, IDSprawdzenia = IDWykonania "
                              "where IDWykonania > 0 and COALESCE(IDSprawdzenia, 0) = 0"));
        c.Exec(QStringLiteral("update KP_HARMONOGRAM set DataZatwierdzenia = DataWykonania, "
                              "IDZatwierdzenia = IDWykonania where IDWykonania > 0 and COALESCE(IDZatwierdzenia, 0) = 0"));
        c.CommitTrans();
    } catch (...) {
        c.RollbackTrans();
        throw;
    }
}

// The stored SMS login or password differs from the one about to be saved (a password this
// installation cannot open counts as different).
bool smsAccountChanged()
{
    const QString login = TOpcjeSystemowe::OdczytajOpcje(QStringLiteral("SMSLogin"), QString(), 3, 0, 0, 0).toString();
    QString password;
    try {
        password = TOpcjeSystemowe::OdczytajOpcje(QStringLiteral("SMSHaslo"), QString(), 3, 0, 0, 0).toString();
    } catch (const dormo::ESecretUnreadable&) {
        return true;
    }
    return login != ProgramOptions::SMSLogin || password != ProgramOptions::SMSHaslo;
}

void resetProgramOptions()
{
    ProgramOptions::Reset();
}

[[maybe_unused]] const bool optionsResetRegistered = (RegisterStateReset(&resetProgramOptions), true);

} // namespace

const std::vector<ConfigurationOption>& ConfigurationOptions()
{
    static const std::vector<ConfigurationOption> options = buildOptions();
    return options;
}

int ProgramOptions::HistoryFlag(int objectType)
{
    for (std::size_t i = 0; i < HistoryTypes.size(); ++i)
        if (HistoryTypes[i] == objectType) return HistoryFlags[i];
    return 0;
}

void ProgramOptions::SetHistoryFlag(int objectType, int value)
{
    for (std::size_t i = 0; i < HistoryTypes.size(); ++i)
        if (HistoryTypes[i] == objectType) HistoryFlags[i] = value;
}

void ProgramOptions::Reset()
{
    for (const ConfigurationOption& o : ConfigurationOptions()) {
        if (o.Default.isNull()) continue;
        assign(o, o.Default);
    }
    KatalogArchiwum.clear();
    KatalogZrzutow.clear();
    DataOstatniejArchiwizacji = TDateTime();
    RokFiltraEDeklaracji = 0;
}

void TDataM::LoadConfiguration()
{
    TWaitCursor wait;
    THandleException::SaveToEventLog(QStringLiteral("Ładowanie konfiguracji..."), EVENTLOG_INFORMATION_TYPE);
    unreadSecrets().clear();
    {
        const TOpcjeSystemowe::TOdczytZbiorczy atOnce(TOpcjeSystemowe::ScopeProgram, 0,
                                                      {0, TAktualnyUzytkownik::ID});
        for (const ConfigurationOption& o : ConfigurationOptions())
            assign(o, readOption(o));
    }
    // A workstation without the database's key says so once, with how to bring it.
    if (!unreadSecrets().isEmpty()) {
        const QString problem = TOpcjeSystemowe::SecretKeyProblem();
        if (!problem.isEmpty()) MsgBoxAlert(problem);
    }
    if (MainFormHooks) {
        int width = MainFormHooks->ClientWidth();
        if (width <= 0 && MainFormHooks->MainWindowWidget()) width = MainFormHooks->MainWindowWidget()->width();
        const int height = MainFormHooks->WorkAreaHeight();
        if (width > 0) ProgramOptions::BrowserMinSzer = std::min(ProgramOptions::BrowserMinSzer, width);
        if (height > 0) ProgramOptions::BrowserMinWys = std::min(ProgramOptions::BrowserMinWys, height);
    }
}

void TDataM::SaveConfiguration()
{
    TWaitCursor wait;
    THandleException::SaveToEventLog(QStringLiteral("Zapis konfiguracji..."), EVENTLOG_INFORMATION_TYPE);
    if (ProgramOptions::WylaczSprawdzanieIZatwierdzanie) approveExecutedTasks(*EditCommand->Connection());

    const QString keyProblem = TOpcjeSystemowe::SecretKeyProblem();
    const bool keyMissing = !keyProblem.isEmpty();
    const auto& all = ConfigurationOptions();
    const auto smsBlock = std::find_if(all.begin(), all.end(),
                                       [](const ConfigurationOption& o) { return o.Name == QLatin1String("SMSLogin"); });
    for (auto it = all.begin(); it != smsBlock; ++it)
        if (it->Saved && !isHistoryFlag(*it)) writeOption(*it, keyMissing);
    for (int type : kHistorySaveOrder)
        writeOption(find(TSysTools::Monit(type)), keyMissing);

    if (!keyMissing && !ProgramOptions::SMSLogin.isEmpty() && !ProgramOptions::SMSHaslo.isEmpty() &&
        smsAccountChanged()) {
        Tex check(EditCommand->Connection(), QStringLiteral("select QN_Func_CheckSum()"));
        if (!check.Eof())
            TOpcjeSystemowe::ZapiszOpcje(QStringLiteral("SMSCheckSum"), check[0]->AsString(), 1, 0, 0, 0);
    }
    for (auto it = smsBlock; it != all.end(); ++it)
        writeOption(*it, keyMissing);
    if (keyMissing) {
        THandleException::SaveToEventLog(QStringLiteral("Zapis konfiguracji bez haseł: ") + keyProblem,
                                         EVENTLOG_WARNING_TYPE);
        MsgBoxAlert(keyProblem);
    }
}

void TDataM::InsertSetting(const QString& name, const QString& value, int kind, int scope, int owner)
{
    // The name and value are bound, whatever they hold.
    const QString sql = QStringLiteral(
        " insert into KP_USTAWIENIA_SYSTEMOWE (NazwaOpcji,Wartosc,IDTypuWartosci,IDFirmyUdzialowca,IDUzytkownika,"
        "UdzialowiecProgramFirma) values (:nazwa, :wartosc, :rodzaj, :wlasciciel, :uzytkownik, :zakres)");
    TWaitCursor wait;
    if (!BrowseConnection->Connected()) BrowseConnection->Open();
    const QString stored = TOpcjeSystemowe::IsSecret(name) ? TOpcjeSystemowe::SealSecret(value) : value;
    try {
        BrowseConnection->Exec(sql, {{QStringLiteral("nazwa"), name},
                                     {QStringLiteral("wartosc"), stored},
                                     {QStringLiteral("rodzaj"), kind},
                                     {QStringLiteral("wlasciciel"), owner},
                                     {QStringLiteral("uzytkownik"), TAktualnyUzytkownik::ID},
                                     {QStringLiteral("zakres"), scope}});
    } catch (const Exception& e) {
        throw Exception(QStringLiteral("Podczas wykonywania polecenia  ") + sql + QStringLiteral(" wystąpił błąd : ") +
                        e.Message);
    }
}

// The user's display and behaviour preferences and the data module's load and save of them in
// the user's settings file.
#include "dormo/core/UserPreferences.h"

#include <variant>

#include <QApplication>

#include "dormo/core/Data.h"
#include "dormo/core/Globals.h"
#include "dormo/core/MainFormHooks.h"
#include "dormo/core/PrintOptions.h"
#include "platform/base/ControlColours.h"
#include "platform/grid/WFDBGrid.h"
#include "platform/vcl/FormatSettings.h"
#include "platform/vcl/IniFile.h"

namespace {

const QString kKolory = QStringLiteral("Kolory");
const QString kPreferencesInne = QStringLiteral("Inne");

// One key of section "Kolory": integers (colours too) and booleans with their defaults, and the
// separators, whose default is the separator FormatSettings.h holds at that moment.
struct Preference
{
    QString Key;
    std::variant<int*, bool*, QChar*> Holder;
    int Default = 0;                    // integers and booleans
    const QChar* SeparatorDefault = nullptr;
    const bool* DefaultFrom = nullptr;  // a boolean whose value just read is the default
};

const std::vector<Preference>& preferences()
{
    using U = UserPreferences;
    static const std::vector<Preference> table{
        {QStringLiteral("Skroty"), &U::Skroty, 32768},
        {QStringLiteral("AktywneTlo"), &U::AktywneTlo, 16711679},
        {QStringLiteral("BrowserLiniaNieparzysta"), &U::BrowserLiniaNieparzysta, 13828073},
        {QStringLiteral("BrowserLiniaParzysta"), &U::BrowserLiniaParzysta, 16317178},
        {QStringLiteral("BrowserLiniaNieparzysta2"), &U::BrowserLiniaNieparzysta2, 16773864},
        {QStringLiteral("BrowserLiniaParzysta2"), &U::BrowserLiniaParzysta2, 14286847},
        {QStringLiteral("BrowserTlo"), &U::BrowserTlo, 16711679},
        {QStringLiteral("BrowserAktywneZaznaczenie"), &U::BrowserAktywneZaznaczenie, 0},
        {QStringLiteral("BrowserNieaktywneZaznaczenie"), &U::BrowserNieaktywneZaznaczenie, 8421504},
        {QStringLiteral("BrowserZnacznik"), &U::BrowserZnacznik, 10},
        {QStringLiteral("BrowserSortowanie"), &U::BrowserSortowanie, 0},
        {QStringLiteral("Belka"), &U::Belka, 13164957},
        {QStringLiteral("DrzewkoTlo"), &U::DrzewkoTlo, 16711679},
        {QStringLiteral("PasekNarzedziWzorek"), &U::PasekNarzedziWzorek, 0},
        {QStringLiteral("DodanieKopiuje"), &U::DodanieKopiuje, 1},
        {QStringLiteral("DodanieKopiujeDaty"), &U::DodanieKopiujeDaty, 0},
        {QStringLiteral("DodanieKopiujeNrDokSprzedazy"), &U::DodanieKopiujeNrDokSprzedazy, 1, nullptr,
         &U::DodanieKopiuje},
        {QStringLiteral("DodanieKopiujeNrDokZakupu"), &U::DodanieKopiujeNrDokZakupu, 0},
        {QStringLiteral("KorelacjaDatWZapisie"), &U::KorelacjaDatWZapisie, 0},
        {QStringLiteral("AdresSiedzibyNaPIT5"), &U::AdresSiedzibyNaPIT5, 0},
        {QStringLiteral("KontoFirmyWgDaty"), &U::KontoFirmyWgDaty, 0},
        {QStringLiteral("CSVListSeparator"), &U::CSVListSeparator, 0, &ListSeparator},
        {QStringLiteral("CSVDecimalSeparator"), &U::CSVDecimalSeparator, 0, &DecimalSeparator},
        {QStringLiteral("CSVDateSeparator"), &U::CSVDateSeparator, 0, &DateSeparator},
        {QStringLiteral("CSVOtworz"), &U::CSVOtworz, 1},
        {QStringLiteral("NumerujRecznie"), &U::NumerujRecznie, 0},
        // Stored as an integer; not 0 reads as true, written back as 1 or 0.
        {QStringLiteral("TylkoWlasneFirmy"), &U::TylkoWlasneFirmy, 0},
        {QStringLiteral("OpcjeUruchamianiaAlertu"), &U::OpcjeUruchamianiaAlertu, 2},
        {QStringLiteral("Wheel"), &U::Wheel, 1},
    };
    return table;
}

// An empty text or one that begins with a blank gives the current separator; otherwise
// the first character (the rest is ignored).
QChar readSeparator(const TIniFile& ini, const QString& key, QChar current)
{
    const QString text = ini.ReadString(kKolory, key, QString(current));
    if (text.isEmpty() || text.at(0) == QLatin1Char(' ')) return current;
    return text.at(0);
}

void resetPreferences()
{
    UserPreferences::Reset();
    PrintOptions::Reset();
}

[[maybe_unused]] const bool preferencesResetRegistered = (RegisterStateReset(&resetPreferences), true);

} // namespace

QColor UserPreferences::ToColor(int colourValue)
{
    return QColor(colourValue & 0xFF, (colourValue >> 8) & 0xFF, (colourValue >> 16) & 0xFF);
}

int UserPreferences::FromColor(const QColor& colour)
{
    return colour.red() | (colour.green() << 8) | (colour.blue() << 16);
}

void UserPreferences::Apply()
{
    BrowserSortowanieWGore = BrowserSortowanie + 1;
    // The grid package's settings: every list made from now on looks and scrolls this way.
    TWFDBGrid::Appearance = {ToColor(BrowserLiniaNieparzysta),
                             ToColor(BrowserLiniaParzysta),
                             ToColor(BrowserTlo),
                             ToColor(BrowserAktywneZaznaczenie),
                             ToColor(BrowserNieaktywneZaznaczenie),
                             Wheel,
                             BrowserZnacznik,
                             BrowserSortowanie,
                             BrowserSortowanieWGore};
    // The control package's settings: shortcut labels made from now on, and the focused control.
    TWFShortcutLabel::MyColor = ToColor(Skroty);
    WFControlsActiveColor = ToColor(AktywneTlo);
    InstallActiveControlColour();
    for (QWidget* w : QApplication::allWidgets())
        if (auto* grid = qobject_cast<TWFDBGrid*>(w)) grid->ApplyAppearance();
}

void UserPreferences::Reset()
{
    for (const Preference& p : preferences()) {
        if (auto* i = std::get_if<int*>(&p.Holder))
            **i = p.Default;
        else if (auto* b = std::get_if<bool*>(&p.Holder))
            **b = p.Default != 0;
        else if (auto* c = std::get_if<QChar*>(&p.Holder))
            **c = QChar();
    }
    BrowserSortowanieWGore = BrowserSortowanie + 1;
}

void TDataM::LoadUserPreferences()
{
    TIniFile& ini = *m_ini;
    for (const Preference& p : preferences()) {
        if (auto* i = std::get_if<int*>(&p.Holder)) {
            **i = ini.ReadInteger(kKolory, p.Key, p.Default);
        } else if (auto* b = std::get_if<bool*>(&p.Holder)) {
            const bool def = p.DefaultFrom ? *p.DefaultFrom : p.Default != 0;
            **b = ini.ReadBool(kKolory, p.Key, def);
        } else if (auto* c = std::get_if<QChar*>(&p.Holder)) {
            **c = readSeparator(ini, p.Key, *p.SeparatorDefault);
        }
    }
    UserPreferences::Apply();
    if (MainFormHooks) MainFormHooks->LoadToolbars(ini);
    SingleWindowPerKind = ini.ReadBool(kPreferencesInne, QStringLiteral("JednoOknoWatku"), SingleWindowPerKind);
    LoadPrintOptions(ini);
}

void TDataM::SaveUserPreferences()
{
    TIniFile& ini = *m_ini;
    for (const Preference& p : preferences()) {
        if (auto* i = std::get_if<int*>(&p.Holder))
            ini.WriteInteger(kKolory, p.Key, **i);
        else if (auto* b = std::get_if<bool*>(&p.Holder))
            ini.WriteBool(kKolory, p.Key, **b);
        else if (auto* c = std::get_if<QChar*>(&p.Holder))
            ini.WriteString(kKolory, p.Key, (*c)->isNull() ? QString(*p.SeparatorDefault) : QString(**c));
    }
    if (MainFormHooks) MainFormHooks->SaveToolbars(ini);
    ini.WriteBool(kPreferencesInne, QStringLiteral("JednoOknoWatku"), SingleWindowPerKind);
    SavePrintOptions(ini);
}

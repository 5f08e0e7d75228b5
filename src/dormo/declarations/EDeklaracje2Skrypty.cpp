#include "dormo/declarations/EDeklaracje2Skrypty.h"

#include <QDate>
#include <QLocale>
#include <QRegularExpression>

#include <climits>
#include <cmath>
#include <QStringList>
#include <QUrl>

#include "dormo/bookkeeping/IncomeTax.h"
#include "dormo/core/Data.h"
#include "dormo/core/Globals.h"
#include "dormo/declarations/Declarations.h"
#include "dormo/declarations/EDeklaracje1.h"
#include "dormo/framework/Formatka.h"
#include "dormo/framework/ListaWyboru.h"
#include "dormo/addresses/WyborKodu.h"
#include "platform/base/Context.h"
#include "platform/base/Folders.h"
#include "platform/base/MsgBox.h"
#include "platform/base/UrlOpener.h"
#include "platform/db/ADOConnection.h"
#include "dormo/vatverification/WeryfikacjaStatusowVAT.h"
#include "platform/tools/ListaParametrow.h"
#include "platform/tools/OpcjeSystemowe.h"
#include "platform/vcl/Exception.h"

namespace {

// The lists the calls choose from (browser kinds).
constexpr int kUrzedy = 5;
constexpr int kKraje = 39;

TADOConnection& baza() { return *DataM->EditConnection; }

qint64 groszeZ(const QVariant& value)
{
    return std::llround(value.toString().trimmed().replace(u',', u'.').toDouble() * 100.0);
}

int liczba(const QString& text, const char* co)
{
    bool ok = false;
    const qint64 n = text.trimmed().toLongLong(&ok);
    if (!ok || n < INT_MIN || n > INT_MAX)
        throw Exception(QStringLiteral("%1 nie jest liczbą: %2").arg(QString::fromLatin1(co), text));
    return int(n);
}

qint64 sumaEwidencji(TADOConnection& connection, int idUdzialowca, const QString& kod, const QDate& od,
                     const QDate& doDnia, const QString& warunek, const QVariant& dodatkowy)
{
    QVariantMap p{{QStringLiteral("p"), idUdzialowca},
                  {QStringLiteral("e"), liczba(kod, "Kod ewidencji")},
                  {QStringLiteral("od"), od.toString(Qt::ISODate)},
                  {QStringLiteral("przed"), doDnia.addDays(1).toString(Qt::ISODate)}};
    if (!warunek.isEmpty())
        p.insert(QStringLiteral("x"), dodatkowy);
    return groszeZ(connection.Scalar(
        QStringLiteral("select coalesce(sum(KWOTA), 0) from KP_POZYCJA_EWIDENCJI where ID_UDZIALOWCA = :p and "
                       "ID_EWIDENCJI = :e and DATA_ODLICZENIA >= :od and DATA_ODLICZENIA < :przed") +
            warunek,
        p));
}

// The current year's days (the year of the accounting month).
QDate poczatekRoku() { return QDate(MiesiacAktualny.Rok, 1, 1); }
QDate koniecRoku() { return QDate(MiesiacAktualny.Rok, 12, 31); }

QString kwotaEwidencji(const QString& kod, const QString& dodatkowy)
{
    const qint64 suma = dodatkowy.isEmpty()
                            ? KP_D_SumaEwidencji(baza(), TAktualnyUdzialowiec::ID, kod, poczatekRoku(), koniecRoku())
                            : KP_D_SumaEwidencjiExt(baza(), TAktualnyUdzialowiec::ID, kod, poczatekRoku(),
                                                    koniecRoku(), dodatkowy);
    return QString::number(suma);
}

QString kwotaEwidencjiPitO(const QString& kod, const QString& pozycja)
{
    const qint64 suma =
        KP_D_SumaEwidencjiPIT_O(baza(), TAktualnyUdzialowiec::ID, kod, poczatekRoku(), koniecRoku(), pozycja);
    // The health contributions of 2022 on are no deduction of PIT/O.
    if (MiesiacAktualny.Rok >= 2022 && kod == QLatin1String("2022010101"))
        return QStringLiteral("0");
    return QString::number(suma);
}

QString pierwszaKolumna(const QString& sql, const QVariantMap& params)
{
    auto rows = baza().Query(sql, params);
    if (!rows || rows->AtEnd())
        return QString();
    return rows->Value(0).toString();
}

QString opracujBledy(const QString& tekst)
{
    QString wynik;
    for (const QString& linia : tekst.split(QRegularExpression(QStringLiteral("\r\n|\n|\r"))))
        wynik += OpracujBlad(linia) + QStringLiteral("\r\n");
    MsgBox(wynik, QStringLiteral("Informacja"), MB_ICONINFORMATION | MB_OK);
    return QString();
}

QString listaWyboru(int rodzaj)
{
    TFListaWyboru lista;
    lista.ListKind = rodzaj;
    return lista.ShowModal() == mrOk ? lista.ChosenText : QString();
}

QString wyborKodu(int rodzaj)
{
    QString kod;
    QString tekst;
    if (!TFWyborKodu::Wybierz(nullptr, rodzaj, kod, tekst))
        return QString();
    return kod + u'|' + tekst;
}

QString oop()
{
    const QString adres = TOpcjeSystemowe::OdczytajOpcje(QString::fromLatin1(kOpcjaAdresOOP),
                                                         QString::fromLatin1(kDomyslnyAdresOOP),
                                                         TOpcjeSystemowe::KindText, TOpcjeSystemowe::ScopeProgram, 0, 0)
                              .toString()
                              .trimmed();
    // Only a web page: the address is never handed to the system to start a program.
    const QUrl url(adres, QUrl::StrictMode);
    if (!url.isValid() || url.scheme() != QLatin1String("https") || url.host().isEmpty()) {
        MsgBoxAlert(QStringLiteral("Adres bazy organizacji pożytku publicznego w ustawieniach nie jest adresem "
                                   "https: ") +
                    adres);
        return QString();
    }
    if (!OpenUrl(url))
        MsgBoxAlert(QStringLiteral("Nie udało się otworzyć strony ") + adres);
    return QString();
}

QString folder(QString path)
{
    if (!path.endsWith(u'/'))
        path += u'/';
    return path;
}

} // namespace

qint64 KP_D_SumaEwidencji(TADOConnection& connection, int idUdzialowca, const QString& kod, const QDate& od,
                          const QDate& doDnia)
{
    return sumaEwidencji(connection, idUdzialowca, kod, od, doDnia, QString(), QVariant());
}

qint64 KP_D_SumaEwidencjiExt(TADOConnection& connection, int idUdzialowca, const QString& kod, const QDate& od,
                             const QDate& doDnia, const QString& dodatkowy)
{
    return sumaEwidencji(connection, idUdzialowca, kod, od, doDnia, QStringLiteral(" and InneWyrozniki = :x"),
                         liczba(dodatkowy, "Wyróżnik pozycji ewidencji"));
}

qint64 KP_D_SumaEwidencjiPIT_O(TADOConnection& connection, int idUdzialowca, const QString& kod, const QDate& od,
                               const QDate& doDnia, const QString& pozycja)
{
    return sumaEwidencji(connection, idUdzialowca, kod, od, doDnia, QStringLiteral(" and POZYCJA_W_PITO = :x"),
                         liczba(pozycja, "Pozycja PIT/O"));
}

QString OpracujBlad(const QString& linia)
{
    if (!linia.contains(QStringLiteral("jest nieprawidłowy")))
        return linia;
    QString s = linia;
    const qsizetype marker = s.indexOf(QStringLiteral("\\:"));
    if (marker >= 0)
        s.remove(0, marker + 2);
    s.replace(QStringLiteral("' jest nieprawidłowy. Wartość"), QStringLiteral(": wartość "));
    s.prepend(QStringLiteral("Pole "));
    const qsizetype cut = s.indexOf(QStringLiteral("przy uwzględnieniu jego"));
    if (cut >= 0)
        s.truncate(cut);
    return s + u'.';
}

QString ProceduraZewnetrzna(const QString& nazwa, const QString& argument1, const QString& argument2)
{
    if (nazwa == QLatin1String("WywolajEwidencje")) {
        if (!DeklaracjaPokazEwidencje(liczba(argument1, "Kod ewidencji")))
            return QStringLiteral("N");
        return kwotaEwidencji(argument1, argument2);
    }
    if (nazwa == QLatin1String("KwotaEwidencji"))
        return kwotaEwidencji(argument1, argument2);
    if (nazwa == QLatin1String("KwotaEwidencjiPIT_O"))
        return kwotaEwidencjiPitO(argument1, argument2);
    if (nazwa == QLatin1String("OpracujBledy"))
        return opracujBledy(argument1);
    if (nazwa == QLatin1String("OOP"))
        return oop();
    if (nazwa == QLatin1String("WywolajListeUS")) {
        ListaParametrow.AddParametr(QStringLiteral("CoWybrac"), QStringLiteral("US"));
        const int urzad = DataM->SelectFromBrowser(kUrzedy, QStringLiteral("0")).toInt();
        if (urzad == 0)
            return QString();
        return pierwszaKolumna(QStringLiteral("select Nazwa || '|' || KOD_US from URZEDY where ID_URZEDU = :id"),
                               {{QStringLiteral("id"), urzad}});
    }
    if (nazwa == QLatin1String("WywolajListeNaczelnikow")) {
        const int urzad = DataM->SelectFromBrowser(kUrzedy, QStringLiteral("0")).toInt();
        if (urzad == 0)
            return QString();
        return pierwszaKolumna(QStringLiteral("select KODY_US.ID || '|' || Naczelnik from URZEDY join KODY_US on "
                                              "KODY_US.ID = URZEDY.KOD_US where ID_URZEDU = :id"),
                               {{QStringLiteral("id"), urzad}});
    }
    if (nazwa == QLatin1String("WywolajListeNaczelnikowZKodami")) {
        const QString kod = DataM->SelectFromBrowser(DeclarationKinds::UrzadSkarbowyKod, QStringLiteral("0"));
        if (kod.isEmpty())
            return QString();
        // The head in capitals by the Polish rules (the engines' upper() may know no Polish letters).
        auto rows = baza().Query(QStringLiteral("select ID, Naczelnik from KODY_US where ID = :kod"),
                                 {{QStringLiteral("kod"), kod}});
        if (!rows || rows->AtEnd())
            return QString();
        return rows->Value(0).toString() + QStringLiteral(" - ") +
               QLocale(QLocale::Polish).toUpper(rows->Value(1).toString());
    }
    if (nazwa == QLatin1String("ToUpperCase"))
        return QLocale(QLocale::Polish).toUpper(argument1);
    if (nazwa == QLatin1String("WywolajListeKrajow")) {
        const QString symbol = DataM->SelectFromBrowser(kKraje, QStringLiteral("0"));
        if (symbol.isEmpty())
            return QString();
        return pierwszaKolumna(QStringLiteral("select Nazwa || '|' || SYM_KRAJU from KRAJE where SYM_KRAJU = :s"),
                               {{QStringLiteral("s"), symbol}});
    }
    if (nazwa == QLatin1String("WywolajListeKodowDSPR"))
        return wyborKodu(TFWyborKodu::SpecialAgriculturalSections);
    if (nazwa == QLatin1String("WywolajListeOPP"))
        return wyborKodu(TFWyborKodu::PublicBenefitOrganisations);
    if (nazwa == QLatin1String("SprawdzPolaczenieZInternetem"))
        return CzyJestPolaczenieZInternetem() ? QStringLiteral("1") : QStringLiteral("0");
    if (nazwa == QLatin1String("UsunZnakZLancucha")) {
        QString tekst = argument1;
        return argument2.isEmpty() ? tekst : tekst.remove(argument2);
    }
    if (nazwa == QLatin1String("GetAppPath"))
        return folder((Ctx ? Ctx->Folders().GetAplikacji() : TFolders().GetAplikacji())) + QStringLiteral("Formularze/XSD/");
    if (nazwa == QLatin1String("GetWzorcePath"))
        return folder((Ctx ? Ctx->Folders().GetAplikacji() : TFolders().GetAplikacji())) + QStringLiteral("Formularze/");
    if (nazwa == QLatin1String("GetTempPath"))
        return folder((Ctx ? Ctx->Folders().GetTymczasowyUzytkownika() : TFolders().GetTymczasowyUzytkownika()));
    if (nazwa == QLatin1String("DecimalString")) {
        QString tekst = argument1;
        return tekst.replace(u',', u'.');
    }
    if (const std::optional<QString> podatek = Dormos::ObliczeniePodatkuFormularza(nazwa, argument1, argument2))
        return *podatek;
    if (nazwa == QLatin1String("TypDokumentuTozsamosci"))
        return listaWyboru(1001);
    if (nazwa == QLatin1String("RodzajNumeruIP"))
        return listaWyboru(1002);
    return QString();
}

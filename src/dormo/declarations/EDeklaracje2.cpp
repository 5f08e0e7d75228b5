#include "dormo/declarations/EDeklaracje2.h"

#include <array>

#include <QDateTime>

#include "database/procedures/BoundLists.h"
#include "dormo/core/Data.h"
#include "dormo/core/Globals.h"
#include "dormo/declarations/Declarations.h"
#include "dormo/declarations/EDeklaracje.h"
#include "dormo/framework/TextStatement.h"
#include "dormo/framework/Wyniki.h"
#include "platform/base/MsgBox.h"
#include "platform/db/ADOConnection.h"
#include "platform/db/Cursor.h"
#include "platform/grid/WFDBGrid.h"
#include "platform/vcl/Exception.h"
#include "platform/vcl/FormatDateTime.h"

using dormo::database::BoundIntList;

const QList<TZmianaStatusuTradycyjnego> ZmianyStatusowTradycyjnych{
    {"mZmienStatusNaRobocze", {0, 902}, StatusDeklaracji::Robocza},
    {"mZmienRoboczeNaGotowe", {800}, StatusDeklaracji::GotowaDoZatwierdzenia},
    {"mZmienGotoweNaZatwierdzone", {801}, StatusDeklaracji::Zatwierdzona},
    {"mZmienZatwierdzoneNaWyslane", {803}, StatusDeklaracji::Wyslana},
    {"mZmienStatusNaNieDotyczy", {800, 801, 803, 902}, StatusDeklaracji::NieDotyczy},
};

namespace {

TADOConnection& bazaDeklaracji() { return *DataM->EditConnection; }

const QString kInformacja = QStringLiteral("Informacja");

// The marked ids, or none after telling the user that nothing is marked.
QList<int> zaznaczone(TWFDBGrid* grid)
{
    const QList<int> ids = ZaznaczoneDeklaracje(grid);
    if (ids.isEmpty())
        MsgBoxAlert(QStringLiteral("Nie zaznaczono żadnej deklaracji"));
    return ids;
}

// The marked ids once the user has agreed to the question; none when nothing is marked or the
// answer is no.
QList<int> zaznaczonePoPytaniu(TWFDBGrid* grid, const QString& pytanie)
{
    const QList<int> ids = zaznaczone(grid);
    return ids.isEmpty() || !MsgBoxYesNo(pytanie) ? QList<int>() : ids;
}

// Runs the change with the history of every marked declaration in one transaction (a failure
// leaves every row as it was and goes on to the caller), then has the open declaration lists read
// their rows again. Returns the number of rows the change touched.
int zmien(const QList<int>& ids, const QString& sql, QVariantMap params)
{
    int zmienione = 0;
    bazaDeklaracji().RunInTransaction([&](TADOConnection& c) {
        zmienione = c.Exec(sql + QStringLiteral(" and ID") + BoundIntList(QStringLiteral("d"), ids, params), params);
        for (int id : ids)
            RejestrujZmianeDeklaracji(id);
        return true;
    });
    DataM->RefreshBrowsers(true, {DeclarationKinds::Deklaracja, DeclarationKinds::EDeklaracja,
                                  DeclarationKinds::DeklaracjePracownikow});
    return zmienione;
}

// What every return to an earlier state clears: the receipt, its reference, the sending date and
// the signed version.
const QString kCzyscWysylke =
    QStringLiteral("UPO = '', DataWyslania = NULL, E_DEKLARACJA_SGN = '', UID = '', BRAMKA = NULL");

// The classes of the batch report, in the report's order.
struct TKlasaRaportu
{
    const char16_t* Tekst;
    bool (*Nalezy)(int kod);
};
constexpr std::array<TKlasaRaportu, 5> kKlasy{{
    {u"ilość dokumentów poprawnych :", [](int kod) { return kod == 200; }},
    {u"ilość dokumentów odebranych i przetwarzanych  : ", [](int kod) { return kod >= 301 && kod <= 303; }},
    // Every rejection of the gateway (400 to 467) is an error, whether or not it has a label.
    {u"ilość dokumentów błędnych : ", [](int kod) { return kod == 300 || (kod >= 400 && kod <= 467); }},
    {u"ilość dokumentów, przy których wystąpiły błędy połączenia : ",
     [](int kod) { return (kod >= 100 && kod <= 102) || kod == 198 || (kod >= 950 && kod <= 952); }},
    {u"ilość dokumentów o nierozpoznanym kodzie : ", [](int) { return true; }},
}};

} // namespace

void PokazRaportEDeklaracji(bool odbior, const QStringList& ids)
{
    struct TWiersz
    {
        QString Tekst;
        int Ilosc;
    };
    QList<TWiersz> wiersze;
    std::array<int, kKlasy.size()> liczniki{};
    if (!ids.isEmpty()) {
        QVariantMap params;
        auto r = bazaDeklaracji().Query(
            QStringLiteral("select STATUS_KOD, STATUS, coalesce(Serwer_ED, '') Serwer_ED, count(*) ILOSC from "
                           "KP_DEKLARACJA where ID") +
                BoundIntList(QStringLiteral("d"), IdentyfikatoryDeklaracji(ids), params) +
                QStringLiteral(" group by STATUS_KOD, STATUS, coalesce(Serwer_ED, '') order by 3, 1"),
            params);
        for (; r && !r->AtEnd(); r->Next()) {
            bool liczba = false;
            int kod = r->Value(0).toString().toInt(&liczba);
            if (!liczba)
                kod = 0;
            const int ilosc = r->Value(3).toInt();
            for (std::size_t k = 0; k < kKlasy.size(); ++k)
                if (kKlasy[k].Nalezy(kod)) {
                    liczniki[k] += ilosc;
                    break;
                }
            wiersze.append({QStringLiteral("Serwer : ") + r->Value(2).toString().replace(u'P', u'F') +
                                QStringLiteral(", kod ") + QString::number(kod) + QStringLiteral(": ") +
                                r->Value(1).toString().replace(u'ń', u'n'),
                            ilosc});
        }
    }

    TTextStatement raport(ResultsWindow(), QStringLiteral("Raport"));
    raport.Title(odbior ? QStringLiteral("RAPORT Z POBIERANIA URZĘDOWEGO POŚWIADCZENIA ODBIORU ")
                        : QStringLiteral("RAPORT Z WYSYŁANIA E-DEKLARACJI"));
    raport.Line(QString(80, u' '));
    const QDateTime teraz = QDateTime::currentDateTime();
    raport.Title(QStringLiteral("Data operacji: ") + FormatDateTime(QStringLiteral("dd mmmm yyyy"), teraz) +
                 QStringLiteral(" godz.: ") + FormatDateTime(QStringLiteral("hh:nn"), teraz));
    raport.Title((odbior ? QStringLiteral("Osoba odbierająca UPO: ") : QStringLiteral("Osoba wysyłająca deklaracje: ")) +
                 TAktualnyUzytkownik::Imie + u' ' + TAktualnyUzytkownik::Nazwisko);
    raport.Line(QString(120, u' '));
    int razem = 0;
    if (!ids.isEmpty()) {
        raport.Line(QStringLiteral("Serwer, kod i opis").leftJustified(100) +
                    QStringLiteral("Ilość dokumentów").rightJustified(20));
        raport.Rule(u'=', 120);
        for (const TWiersz& w : wiersze) {
            raport.Line(w.Tekst.leftJustified(100) + QString::number(w.Ilosc).rightJustified(20));
            razem += w.Ilosc;
        }
        raport.Rule(u'=', 120);
        raport.Line(QStringLiteral("F - serwer Ministerstwa Finansów, T - serwer testowy"));
        raport.Line(QString(120, u' '));
    }
    raport.Title(QStringLiteral("Łączna ilość dokumentów : ").leftJustified(60) + QString::number(razem).rightJustified(20));
    if (razem != 0)
        raport.Line(QStringLiteral(" w tym: "));
    for (std::size_t k = 0; k < kKlasy.size(); ++k)
        if (liczniki[k] != 0)
            raport.Line(QString::fromUtf16(kKlasy[k].Tekst).leftJustified(60) +
                        QString::number(liczniki[k]).rightJustified(20));
    raport.Show();
}

void ZmienSerwerDocelowy(TWFDBGrid* grid, const QString& litera)
{
    const QList<int> ids = zaznaczone(grid);
    if (ids.isEmpty())
        return;
    // Only the two gateways exist; the letter is the register's own, never typed.
    if (litera != u"T" && litera != u"P")
        throw Exception(QStringLiteral("Nieznany serwer docelowy: ") + litera);
    if (IleDeklaracjiWStatusie(ids, KodyStatusow::ZmiennySerwer, true) > 0)
        MsgBox(QStringLiteral("Wśród zaznaczonych deklaracji są takie, które nie mają statusu gotowych do podpisania "
                              "lub podpisanych.\nSerwer docelowy nie zostanie dla nich zmieniony."),
               kInformacja, MB_OK | MB_ICONINFORMATION);
    QVariantMap params{{QStringLiteral("litera"), litera}};
    const QString sql = QStringLiteral("update KP_DEKLARACJA set Serwer_ED = :litera where STATUS_KOD") +
                        BoundIntList(QStringLiteral("s"), KodyStatusow::ZmiennySerwer, params) +
                        QStringLiteral(" and Serwer_ED in ('T','P')");
    zmien(ids, sql, params);
}

void UsunWersjeElektroniczna(TWFDBGrid* grid)
{
    const QList<int> ids = zaznaczonePoPytaniu(
        grid, QStringLiteral("Z zaznaczonych deklaracji zostanie usunięta ich wersja elektroniczna wraz z podpisem (o ile "
                             "go posiadają).\nOperacji nie będzie można cofnąć!\nCzy kontynuować?"));
    if (ids.isEmpty())
        return;
    zmien(ids,
          QStringLiteral("update KP_DEKLARACJA set STATUS_KOD = 0, Status = 'Nie dotyczy', ") + kCzyscWysylke +
              QStringLiteral(", E_DEKLARACJA = '' where 1 = 1"),
          {});
}

void UsunUPO(TWFDBGrid* grid)
{
    const QList<int> ids = zaznaczonePoPytaniu(
        grid, QStringLiteral("Z zaznaczonych elektronicznych deklaracji zostanie usunięte Urzędowe Poświadczenie Odbioru "
                             "oraz ich identyfikator (o ile posiadają)!\nCzy kontynuować?"));
    if (ids.isEmpty())
        return;
    if (IleDeklaracjiWStatusie(ids, {StatusDeklaracji::NieDotyczy, StatusDeklaracji::EWylaczona}, false) > 0)
        MsgBox(QStringLiteral("Wśród zaznaczonych deklaracji są takie, które nie są objęte systemem e-deklaracji, \n"
                              "dotyczą okresu sprzed października 2009 bądź nie mają utworzonej deklaracji w formie "
                              "elektronicznej.\nStatus tych deklaracji nie zostanie zmieniony."),
               kInformacja, MB_OK | MB_ICONINFORMATION);
    zmien(ids,
          QStringLiteral("update KP_DEKLARACJA set STATUS_KOD = 901, Status = 'Gotowa do podpisania', ") + kCzyscWysylke +
              QStringLiteral(" where STATUS_KOD not in (0, 902) and STATUS_KOD not between 800 and 899"),
          {});
}

void ZmienStatusDeklaracjiTradycyjnej(TWFDBGrid* grid, const QList<int>& biezace, int nowy)
{
    const QList<int> ids = zaznaczone(grid);
    if (ids.isEmpty())
        return;
    QVariantMap params{{QStringLiteral("kod"), nowy}, {QStringLiteral("tekst"), TekstStatusuTradycyjnego(nowy)}};
    QString sql = QStringLiteral("update KP_DEKLARACJA set STATUS_KOD = :kod, Status = :tekst, ") + kCzyscWysylke +
                  QStringLiteral(" where STATUS_KOD") + BoundIntList(QStringLiteral("s"), biezace, params);
    // Only the proper declaration of its period goes on to approval.
    if (nowy == StatusDeklaracji::GotowaDoZatwierdzenia)
        sql += QStringLiteral(" and coalesce(WLASCIWA, 0) = 1");
    const int ile = zmien(ids, sql, params);
    MsgBox(QStringLiteral("Ilość deklaracji o zmienionych statusach : ") + QString::number(ile), kInformacja,
           MB_OK | MB_ICONINFORMATION);
    if (grid)
        grid->RefreshIt();
}

#include "dormo/efiling/WysylanieDeklaracji.h"

#include <optional>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "dormo/core/Configuration.h"
#include "dormo/core/Data.h"
#include "dormo/core/Globals.h"
#include "dormo/core/ProgressHooks.h"
#include "dormo/core/Scoped.h"
#include "dormo/declarations/Declarations.h"
#include "dormo/declarations/EDeklaracjaB.h"
#include "dormo/declarations/EDeklaracje.h"
#include "dormo/declarations/EDeklaracje2.h"
#include "dormo/edocuments/EDokumentyTools.h"
#include "dormo/efiling/BramkaEDeklaracji.h"
#include "dormo/efiling/DeklaracjeTreeInfo.h"
#include "dormo/efiling/WspolneEDeklaracji.h"
#include "platform/base/Context.h"
#include "platform/base/MsgBox.h"
#include "platform/db/ADOConnection.h"
#include "platform/db/ProcedureSets.h"
#include "platform/grid/WFDBGrid.h"
#include "platform/net/HttpClient.h"
#include "platform/net/NetworkState.h"
#include "platform/vcl/Exception.h"

namespace {

using dormo::efiling::CzytajPlik;
using dormo::efiling::OdswiezListyDeklaracji;
using dormo::efiling::PoleWiersza;
using dormo::efiling::TekstIdentyfikatorow;

const QString kTytulInformacja = QStringLiteral("Informacja");

TADOConnection& bazaWysylki()
{
    return *DataM->EditConnection;
}

int kodDeklaracji(int id)
{
    return bazaWysylki()
        .Scalar(QStringLiteral("select Status_KOD from KP_DEKLARACJA where ID = :id"),
                {{QStringLiteral("id"), id}})
        .toInt();
}

// The first line of the progress window for one row of a batch.
QString liniaPostepu(const dormo::db::RowSet& drzewo, const QVariantList& row, int n, int ile)
{
    const int id = PoleWiersza(drzewo, row, "OriginID").toInt();
    const int pracownik =
        bazaWysylki()
            .Scalar(QStringLiteral("select coalesce(ID_PRACOWNIKA, 0) from KP_DEKLARACJA where ID = :id"),
                    {{QStringLiteral("id"), id}})
            .toInt();
    QString linia = QStringLiteral("%1 z %2").arg(n, 6).arg(ile);
    linia += pracownik != 0                                              ? QStringLiteral(". Pracownik: ")
             : PoleWiersza(drzewo, row, "UdzialowiecFirma").toInt() == 1 ? QStringLiteral(". Firma: ")
                                                                         : QStringLiteral(". Udziałowiec: ");
    return linia + PoleWiersza(drzewo, row, "Grupa / Podatnik").toString() + QStringLiteral(", deklaracja ") +
           PoleWiersza(drzewo, row, "Wzorzec").toString();
}

// The procedure's sorting of the declarations, shown for confirmation when some are left out;
// the rows to process, or nothing when the user cancelled.
std::optional<std::pair<dormo::db::RowSet, QList<QVariantList>>>
rozdzial(const QString& procedura, const QList<int>& ids, int tryb, bool pokazDrzewo)
{
    std::vector<dormo::db::RowSet> wynik =
        dormo::db::ExecProcSets(bazaWysylki(), procedura, {TekstIdentyfikatorow(ids), TAktualnyUzytkownik::ID});
    if (wynik.empty())
        throw Exception(QStringLiteral("Procedura ") + procedura +
                        QStringLiteral(" nie zwróciła deklaracji."));
    dormo::db::RowSet drzewo = wynik[0];
    QList<QVariantList> wiersze;
    bool wykluczone = false;
    for (const QVariantList& row : drzewo.rows) {
        const int grupa = PoleWiersza(drzewo, row, "ParentID").toInt();
        if (grupa == 1 || grupa == 2)
            wiersze << row;
        else if (grupa > 2)
            wykluczone = true;
    }
    if (wykluczone && pokazDrzewo) {
        TFDeklaracjeTreeInfo okno;
        okno.Tryb = tryb;
        okno.lbKomunikat->setText(wynik.size() > 1 && !wynik[1].rows.empty()
                                      ? PoleWiersza(wynik[1], wynik[1].rows.front(), "Komunikat").toString()
                                      : QString());
        okno.UstawDane(drzewo);
        if (okno.ShowModal() != mrOk) return std::nullopt;
    }
    return std::make_pair(std::move(drzewo), std::move(wiersze));
}

void pokazRaport(bool odbior, const QStringList& ids)
{
    if (ProgramOptions::RaportEDeklaracji == 0) return;
    try {
        PokazRaportEDeklaracji(odbior, ids);
    } catch (const Exception& e) {
        // The batch is done and stored; the report only tells of it.
        MsgBoxStop(QStringLiteral("Nie można pokazać raportu: ") + e.Message);
    }
}

// Codes of a sending that did not reach the gateway, sent again by a later attempt; codes of a
// receipt still to come, asked again.
bool doPonownegoWyslania(int kod)
{
    return kod == 950 || kod == 951;
}
bool doPonownegoOdbioru(int kod)
{
    return kod == 101 || kod == 102 || kod == 198 || (kod >= 300 && kod <= 303) || kod == 950;
}

// The attempts of a batch over its rows. Each attempt, after its check (false stops the run and
// answers false), shows its progress, runs the step of each row, refreshes the lists and keeps
// for the next attempt only the rows whose new code the predicate names. A row whose reply could
// not be stored is named at the end; cancelling a call ends the run. ids gets every row's id.
bool proby(const dormo::db::RowSet& drzewo, QList<QVariantList> wiersze, int ileProb, const QString& tytul,
           const QString& linia, const std::function<bool()>& sprawdz,
           const std::function<void(const QVariantList&, int)>& krok, bool (*ponowic)(int), QStringList& ids)
{
    QStringList bledy;
    for (int k = 1; k <= ileProb && !wiersze.isEmpty(); ++k) {
        if (!sprawdz()) return false;
        {
            TProgressWindow postep(true, tytul, int(wiersze.size()));
            int n = 0;
            for (const QVariantList& row : wiersze) {
                postep.SetLines(liniaPostepu(drzewo, row, ++n, int(wiersze.size())), linia.arg(k).arg(ileProb));
                postep.Step();
                const int id = PoleWiersza(drzewo, row, "OriginID").toInt();
                try {
                    krok(row, id);
                } catch (const EHttpCancelled&) {
                    throw;
                } catch (const Exception& e) {
                    bledy << QStringLiteral("Deklaracja nr %1: ").arg(id) + e.Message;
                }
                if (!ids.contains(QString::number(id))) ids << QString::number(id);
            }
        }
        OdswiezListyDeklaracji();
        QList<QVariantList> ponownie;
        for (const QVariantList& row : wiersze)
            if (ponowic(kodDeklaracji(PoleWiersza(drzewo, row, "OriginID").toInt()))) ponownie << row;
        wiersze = ponownie;
    }
    if (!bledy.isEmpty()) MsgBoxStop(QStringLiteral("Nie zapisano odpowiedzi bramki:\n") + bledy.join(u'\n'));
    return true;
}

} // namespace

TOdpowiedzBramki TOdpowiedzBramki::Czytaj(const QString& tekst)
{
    // Pairs are split only where "|" starts a known name; the receipt comes last and is taken whole.
    static const QRegularExpression nazwa(QStringLiteral("(?:^|\\|)(refID|status|statusOpis|upo)="));
    TOdpowiedzBramki wynik;
    QRegularExpressionMatchIterator it = nazwa.globalMatch(tekst);
    QList<QRegularExpressionMatch> trafienia;
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        trafienia << m;
        if (m.captured(1) == QLatin1String("upo")) break;
    }
    for (qsizetype i = 0; i < trafienia.size(); ++i) {
        const QRegularExpressionMatch& m = trafienia[i];
        const qsizetype od = m.capturedEnd(0);
        const qsizetype doK = i + 1 < trafienia.size() ? trafienia[i + 1].capturedStart(0) : tekst.size();
        const QString nazwaPola = m.captured(1);
        QString wartosc = tekst.mid(od, doK - od);
        if (nazwaPola == QLatin1String("upo")) {
            wynik.Upo = wartosc;
            continue;
        }
        wartosc.replace(u'\n', u' ').replace(u'\r', u' ');
        if (nazwaPola == QLatin1String("refID"))
            wynik.RefID = wartosc;
        else if (nazwaPola == QLatin1String("status"))
            wynik.Status = wartosc.trimmed();
        else
            wynik.StatusOpis = wartosc;
    }
    return wynik;
}

QString ElementXML(const QString& xml, const QString& nazwa)
{
    const QString prefiks = nazwa.contains(u':') ? QString() : QStringLiteral("(?:[\\w.-]+:)?");
    const QRegularExpression re(QStringLiteral("<") + prefiks + QRegularExpression::escape(nazwa) +
                                    QStringLiteral("(?:\\s[^>]*)?>(.*?)</"),
                                QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch m = re.match(xml);
    return m.hasMatch() ? m.captured(1) : QString();
}

TPolaUPO TPolaUPO::Czytaj(const QString& upo)
{
    TPolaUPO p;
    auto el = [&](const char* nazwa) { return ElementXML(upo, QString::fromLatin1(nazwa)).trimmed(); };
    p.NazwaPodmiotu = ElementXML(upo, QStringLiteral("NazwaPodmiotuPrzyjmujacego"))
                          .replace(QStringLiteral("&#xF3;"), QStringLiteral("ó"))
                          .trimmed();
    p.SkrotDokumentu = el("SkrotDokumentu");
    p.SkrotStruktury = el("SkrotZlozonejStruktury");
    p.NIP = el("NIP1");
    p.NIP2 = el("NIP2");
    p.PESEL1 = el("PESEL1");
    p.PESEL2 = el("PESEL2");
    p.NazwaStrukturyLogicznej = el("NazwaStrukturyLogicznej");
    p.StempelCzasowy = el("StempelCzasu");
    p.StempelCzasowyZdekodowany = QByteArray::fromBase64(p.StempelCzasowy.toLatin1()).replace("(", "");
    const QString wplyniecie = ElementXML(upo, QStringLiteral("DataWplyniecia"));
    p.DataPrzyjecia = wplyniecie.left(10);
    p.GodzinaPrzyjecia = wplyniecie.mid(11, 11);
    QString podpis = ElementXML(upo, QStringLiteral("etsi:SigningTime"));
    if (podpis.left(10).isEmpty()) podpis = ElementXML(upo, QStringLiteral("xades:SigningTime"));
    p.DataWystawienia = podpis.left(10);
    p.GodzinaWystawienia = podpis.mid(11, 11);
    p.Przyjeto = p.GodzinaPrzyjecia.isEmpty()                                        ? QString()
                 : ElementXML(upo, QStringLiteral("Przyjeto")) == QLatin1String("0") ? QStringLiteral("NIE")
                                                                                     : QStringLiteral("TAK");
    p.KodUrzedu = el("KodUrzedu");
    p.KodFormularza = el("KodFormularza");
    p.NrIdentyfikacyjnyVAP = el("NumerIdentyfikacyjnyVAP");
    return p;
}

QString KodStatusuOdpowiedzi(const QString& opis, const QString& status, int tryb)
{
    if (status != QLatin1String("950")) return status;
    if (opis != dormo::efiling::KLimitCzasu) return status;
    if (tryb == TrybOdpowiedzi::Wysylanie) return QStringLiteral("951");
    if (tryb == TrybOdpowiedzi::OdbiorUPO) return QStringLiteral("198");
    return status;
}

bool ZapiszOdpowiedzBramki(int idDeklaracji, const QString& odpowiedz, int tryb)
{
    TOdpowiedzBramki r = TOdpowiedzBramki::Czytaj(odpowiedz);
    r.StatusOpis.replace(QStringLiteral("pobierz UPO"), QStringLiteral("UPO zostało pobrane"));
    // A reply without a status (or with one that is not a code) is kept as a connection problem
    // with what the gateway said.
    bool liczba = false;
    r.Status.toInt(&liczba);
    if (!liczba) {
        r.StatusOpis = QStringLiteral("Odpowiedź bramki bez statusu: ") +
                       QString(odpowiedz).replace(u'\n', u' ').left(1000);
        r.Status = QStringLiteral("950");
    }
    const QString kod = KodStatusuOdpowiedzi(r.StatusOpis, r.Status, tryb);
    QString sql;
    QVariantMap params{{QStringLiteral("kod"), kod.toInt()},
                       {QStringLiteral("opis"), r.StatusOpis},
                       {QStringLiteral("id"), idDeklaracji}};
    if (tryb == TrybOdpowiedzi::Wysylanie) {
        sql = QStringLiteral(
            "update KP_DEKLARACJA set BRAMKA = NULL, DataWyslania = :data, Status_kod = :kod, Status = :opis, UID = :uid "
            "where ID = :id");
        params.insert(QStringLiteral("data"),
                      QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")));
        params.insert(QStringLiteral("uid"), r.RefID);
    } else if (tryb == TrybOdpowiedzi::OdbiorUPO) {
        const TPolaUPO p = TPolaUPO::Czytaj(r.Upo);
        sql = QStringLiteral(
            "update KP_DEKLARACJA set Status_kod = :kod, Status = :opis, UPO = :upo, NazwaPodmiotu = :nazwa, "
            "SkrotDokumentu = :skrot, SkrotStruktury = :struktura, NIP = :nip, NIP2 = :nip2, PESEL1 = "
            ":pesel1, "
            "PESEL2 = :pesel2, NazwaStrukturyLogicznej = :logiczna, StempelCzasowy = :stempel, "
            "StempelCzasowyZdekodowany = :zdekodowany, DataPrzyjecia = :dp, GodzinaPrzyjecia = :gp, "
            "DataWystawienia = :dw, GodzinaWystawienia = :gw, Przyjeto = :przyjeto, KodUrzedu = :urzad, "
            "KodFormularza = :formularz, NrIdentyfikacyjnyVAP = :vap where ID = :id");
        const QVariantMap pola{{QStringLiteral("upo"), r.Upo},
                               {QStringLiteral("nazwa"), p.NazwaPodmiotu},
                               {QStringLiteral("skrot"), p.SkrotDokumentu},
                               {QStringLiteral("struktura"), p.SkrotStruktury},
                               {QStringLiteral("nip"), p.NIP},
                               {QStringLiteral("nip2"), p.NIP2},
                               {QStringLiteral("pesel1"), p.PESEL1},
                               {QStringLiteral("pesel2"), p.PESEL2},
                               {QStringLiteral("logiczna"), p.NazwaStrukturyLogicznej},
                               {QStringLiteral("stempel"), p.StempelCzasowy},
                               {QStringLiteral("zdekodowany"), p.StempelCzasowyZdekodowany},
                               {QStringLiteral("dp"), p.DataPrzyjecia},
                               {QStringLiteral("gp"), p.GodzinaPrzyjecia},
                               {QStringLiteral("dw"), p.DataWystawienia},
                               {QStringLiteral("gw"), p.GodzinaWystawienia},
                               {QStringLiteral("przyjeto"), p.Przyjeto},
                               {QStringLiteral("urzad"), p.KodUrzedu},
                               {QStringLiteral("formularz"), p.KodFormularza},
                               {QStringLiteral("vap"), p.NrIdentyfikacyjnyVAP}};
        params.insert(pola);
    } else {
        return kod != QLatin1String("950") && kod != QLatin1String("951");
    }
    bazaWysylki().RunInTransaction([&](TADOConnection& c) {
        const bool zmieniona = c.Exec(sql, params) == 1;
        if (zmieniona) RejestrujZmianeDeklaracji(idDeklaracji);
        return zmieniona;
    });
    return kod != QLatin1String("950") && kod != QLatin1String("951");
}

void WyslijDeklaracje(int idDeklaracji, bool testowa, int timeoutMs)
{
    auto r = bazaWysylki().Query(
        QStringLiteral("select E_DEKLARACJA_SGN, RodzajPodpisu from KP_DEKLARACJA where ID = :id"),
        {{QStringLiteral("id"), idDeklaracji}});
    const QString podpisana = r && !r->AtEnd() ? r->Value(0).toString() : QString();
    const QString rodzaj = r && !r->AtEnd() ? r->Value(1).toString().trimmed() : QString();
    // The signed file lies only in a folder of this send that no other user can read, and goes
    // with it whatever the reply.
    QTemporaryDir folder(Ctx->Folders().GetTymczasowyUzytkownika() + QStringLiteral("/wysylka-XXXXXX"));
    if (!folder.isValid())
        throw Exception(QStringLiteral("Nie można utworzyć folderu tymczasowego wysyłki: ") +
                        folder.errorString());
    QFile::setPermissions(folder.path(),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    const QString plik =
        folder.filePath(QStringLiteral("%1.xml.signed").arg(idDeklaracji, 8, 10, QChar(u'0')));
    bool zapisany = false;
    if (!podpisana.isEmpty()) {
        QFile file(plik);
        const QByteArray dane = podpisana.toUtf8();
        zapisany = file.open(QIODevice::WriteOnly) && file.write(dane) == dane.size() && file.flush();
    }
    if (!zapisany) {
        ZapiszOdpowiedzBramki(idDeklaracji,
                              QStringLiteral("statusOpis=Brak deklaracji, utwórz raz jeszcze|status=902"),
                              TrybOdpowiedzi::Wysylanie);
        return;
    }
    // Kind "P": the authorisation with income data, sent as an unsigned document.
    const QString odpowiedz = rodzaj == QLatin1String("P")
                                  ? EDokumentySendUnsignedFile(plik, testowa, timeoutMs)
                                  : EDokumentySendFile(plik, testowa, timeoutMs);
    ZapiszOdpowiedzBramki(idDeklaracji, odpowiedz, TrybOdpowiedzi::Wysylanie);
}

void WyslijDeklaracjeJedna(int idDeklaracji)
{
    const QString serwer = bazaWysylki()
                               .Scalar(QStringLiteral("select Serwer_ED from KP_DEKLARACJA where ID = :id"),
                                       {{QStringLiteral("id"), idDeklaracji}})
                               .toString()
                               .trimmed();
    WyslijDeklaracje(idDeklaracji, serwer == QLatin1String("T"), ProgramOptions::TimeOutEDeklaracji * 1000);
}

void WyslijZaznaczoneDeklaracje(TWFDBGrid* grid, bool flaga)
{
    WyslijDeklaracjePakiet(flaga, ProgramOptions::TimeOutEDeklaracji * 1000, ProgramOptions::IleProb, grid);
}

void WyslijDeklaracjePakiet(bool, int timeoutMs, int ileProb, TWFDBGrid* grid)
{
    const QList<int> ids = ZaznaczoneDeklaracje(grid);
    if (ids.isEmpty()) {
        MsgBox(QStringLiteral("Nie zaznaczono żadnej deklaracji"), kTytulInformacja, MB_ICONINFORMATION);
        return;
    }
    auto podzial = rozdzial(QStringLiteral("KP_DN_Wysylanie"), ids, 1, true);
    if (!podzial) return;
    const dormo::db::RowSet& drzewo = podzial->first;
    QList<QVariantList> wiersze = podzial->second;
    if (wiersze.isEmpty()) {
        MsgBox(QStringLiteral("Brak deklaracji do wysłania"), kTytulInformacja, MB_ICONINFORMATION);
        return;
    }
    QStringList wyslane;
    proby(
        drzewo, wiersze, ileProb, QStringLiteral("Wysyłanie deklaracji"),
        QStringLiteral("Trwa wysyłanie deklaracji na serwery  Próba %1 z %2."), [] { return true; },
        [&](const QVariantList& row, int id) {
            WyslijDeklaracje(id, PoleWiersza(drzewo, row, "SERWER_ED").toString().trimmed() == QLatin1String("T"),
                             timeoutMs);
        },
        doPonownegoWyslania, wyslane);
    pokazRaport(false, wyslane);
    MsgBox(QStringLiteral("Wysyłanie deklaracji na serwery zakończone."), kTytulInformacja, MB_ICONINFORMATION);
}

int PobierzUPOZaznaczonych(TWFDBGrid* grid, bool)
{
    return PobierzUPO(grid, ProgramOptions::IleProb, 0);
}

int PobierzUPOJednej(int idDeklaracji)
{
    return PobierzUPO(nullptr, 1, idDeklaracji);
}

int PobierzUPO(TWFDBGrid* grid, int ileProb, int idDeklaracji)
{
    const QList<int> ids =
        grid ? ZaznaczoneDeklaracje(grid) : (idDeklaracji > 0 ? QList<int>{idDeklaracji} : QList<int>());
    if (ids.isEmpty()) {
        MsgBox(QStringLiteral("Nie zaznaczono żadnej deklaracji"), kTytulInformacja, MB_ICONINFORMATION);
        return 0;
    }
    auto podzial = rozdzial(QStringLiteral("KP_DN_Odbieranie"), ids, 2, true);
    if (!podzial) return 0;
    const dormo::db::RowSet& drzewo = podzial->first;
    QList<QVariantList> wiersze = podzial->second;
    if (wiersze.isEmpty()) {
        MsgBox(QStringLiteral("Brak UPO do odebrania"), kTytulInformacja, MB_ICONINFORMATION);
        return 0;
    }
    const int timeoutMs = ProgramOptions::TimeOutEDeklaracji * 1000;
    QStringList odebrane;
    const bool polaczono = proby(
        drzewo, wiersze, ileProb, QStringLiteral("Odbieranie UPO"),
        QStringLiteral("Trwa pobieranie Urzędowego Poświadczenia Odbioru. Próba %1 z %2"),
        [] {
            if (CzyPolaczenieZInternetem()()) return true;
            MsgBoxStop(QStringLiteral("Brak połączenia z Internetem, pobranie Urzędowych Poświadczeń Odbioru nie "
                                      "jest możliwe."));
            return false;
        },
        [&](const QVariantList& row, int id) {
            ZapiszOdpowiedzBramki(id,
                                  EDokumentyReceiveUpo(PoleWiersza(drzewo, row, "UID").toString(),
                                                       PoleWiersza(drzewo, row, "ParentID").toInt() == 1, timeoutMs),
                                  TrybOdpowiedzi::OdbiorUPO);
        },
        doPonownegoOdbioru, odebrane);
    if (!polaczono) return 1;
    OdswiezListyDeklaracji();
    pokazRaport(true, odebrane);
    MsgBox(QStringLiteral("Odbieranie Urzędowych Poświadczeń Odbioru zakończone"), kTytulInformacja,
           MB_ICONINFORMATION);
    return 1;
}

std::function<bool()>& CzyPolaczenieZInternetem()
{
    static std::function<bool()> test = [] { return IsInternetConnected(); };
    return test;
}

void RegisterEDeclarationSending()
{
    EDeklaracjeBatches().Wyslij = [](TWFDBGrid* grid) { WyslijZaznaczoneDeklaracje(grid, true); };
    EDeklaracjeBatches().PobierzUPO = [](TWFDBGrid* grid) { PobierzUPOZaznaczonych(grid, true); };
    EDokumentyFiling().SendFile = [](const QString& path, bool testowa, int timeoutMs) {
        return dormo::efiling::WyslijDokument(CzytajPlik(path), testowa, timeoutMs);
    };
    EDokumentyFiling().SendUnsignedFile = [](const QString& path, bool testowa, int timeoutMs) {
        return dormo::efiling::WyslijDokumentNiepodpisany(CzytajPlik(path), testowa, timeoutMs);
    };
    EDokumentyFiling().ReceiveUpo = [](const QString& reference, const QString& gateway, int timeoutMs) {
        return dormo::efiling::PobierzUPOBramki(reference, gateway == QLatin1String("0"), timeoutMs);
    };
}

#include "dormo/efiling/PodpisDeklaracji.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QXmlStreamWriter>

#include "database/procedures/EDeclarationSigning.h"
#include "dormo/core/Data.h"
#include "dormo/core/Globals.h"
#include "dormo/core/ProgressHooks.h"
#include "dormo/core/Scoped.h"
#include "dormo/declarations/Declarations.h"
#include "dormo/declarations/EDeklaracjaB.h"
#include "dormo/declarations/EDeklaracje.h"
#include "dormo/edocuments/EDokumentyTools.h"
#include "dormo/efiling/DeklaracjeTreeInfo.h"
#include "dormo/efiling/WyborCertyfikatu.h"
#include "dormo/efiling/XadesSigner.h"
#include "platform/base/Context.h"
#include "platform/base/MsgBox.h"
#include "platform/db/ADOConnection.h"
#include "platform/db/ProcedureSets.h"
#include "platform/grid/WFDBGrid.h"
#include "platform/vcl/Exception.h"

namespace {

const QString kInformacja = QStringLiteral("Informacja");
const QString kNieZaznaczono = QStringLiteral("Nie zaznaczono żadnej deklaracji");
const QString kPodpisNs = QStringLiteral("http://e-deklaracje.mf.gov.pl/Repozytorium/Definicje/Podpis/");

TADOConnection& baza() { return *DataM->EditConnection; }

QString idsText(const QList<int>& ids)
{
    QStringList texts;
    for (int id : ids)
        texts << QString::number(id);
    return texts.join(u',');
}

QString nazwaPliku(int id) { return QStringLiteral("%1.xml").arg(id, 8, 10, QChar(u'0')); }

// The value of a row's column by name.
QVariant pole(const dormo::db::RowSet& rows, const QVariantList& row, const char* name)
{
    return row.value(int(rows.columns.indexOf(QString::fromLatin1(name))));
}

void odswiezListy()
{
    DataM->RefreshBrowsers(true, {DeclarationKinds::Deklaracja, DeclarationKinds::EDeklaracja,
                                  DeclarationKinds::DeklaracjePracownikow});
}

// A state change of one declaration with its history, in one transaction.
void zmienStan(const QString& sql, QVariantMap params, int id)
{
    int zmienione = 0;
    baza().RunInTransaction([&](TADOConnection& c) {
        zmienione = c.Exec(sql, params);
        if (zmienione == 1) RejestrujZmianeDeklaracji(id);
        return zmienione == 1;
    });
    if (zmienione != 1)
        throw Exception(QStringLiteral("Deklaracja nr %1 nie jest już gotowa do podpisania.").arg(id));
}

void zapiszPlik(const QString& sciezka, const QByteArray& dane)
{
    QFile file(sciezka);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(dane) != dane.size() || !file.flush())
        throw Exception(QStringLiteral("Nie można zapisać pliku ") + sciezka + QStringLiteral(": ") + file.errorString());
}

QByteArray czytajPlik(const QString& sciezka)
{
    QFile file(sciezka);
    if (!file.open(QIODevice::ReadOnly))
        throw Exception(QStringLiteral("Nie można otworzyć pliku ") + sciezka + QStringLiteral(": ") + file.errorString());
    return file.readAll();
}

// The error of an authorisation without income data: the year and the person, or the company
// that has no natural person behind it.
QString bladPrzychodu(int id, int rok)
{
    const int osoba = dormo::database::DeclarationPerson(baza(), id);
    auto r = baza().Query(QStringLiteral("select NAZWISKO, IMIE_1 from KP_UDZIALOWIEC where ID = :id"),
                          {{QStringLiteral("id"), osoba}});
    if (osoba == 0 || !r || r->AtEnd())
        return QStringLiteral("Firma nie jest osobą fizyczną i podpisywanie deklaracji przychodem jest niedozwolone");
    return QStringLiteral("Brak danych o przychodzie za rok %1 dla udziałowca ").arg(rok) + r->Value(0).toString() +
           u' ' + r->Value(1).toString();
}

} // namespace

void UstawRodzajPodpisu(TWFDBGrid* grid, int rodzaj)
{
    const QList<int> ids = ZaznaczoneDeklaracje(grid);
    if (ids.isEmpty()) {
        MsgBoxAlert(kNieZaznaczono);
        return;
    }
    UstawRodzajPodpisuDeklaracji(ids, rodzaj, int(ids.size()));
    grid->RefreshIt();
}

void UstawRodzajPodpisuDeklaracji(const QList<int>& ids, int rodzaj, int zaznaczonych)
{
    if (ids.isEmpty()) return;
    int ile = 0;
    try {
        auto r = baza().ExecProc(QStringLiteral("KP_DN_UstawPodpis"), {idsText(ids), rodzaj});
        ile = r && !r->AtEnd() ? r->Value(0).toInt() : 0;
    } catch (const Exception& e) {
        throw Exception(QStringLiteral("Wystąpił błąd podczas zmiany typu podpisu.\n") + e.Message);
    }
    QString tekst = QStringLiteral("Liczba zmienionych typów podpisów : %1").arg(ile);
    if (ile < zaznaczonych)
        tekst += QStringLiteral("\nPodpis dla pozostałych deklaracji nie może zostać zmieniony,\nponieważ ich typ nie "
                                "dopuszcza stosowania tego rodzaju podpisu");
    MsgBox(tekst, kInformacja, MB_ICONINFORMATION);
    odswiezListy();
}

void PodpiszDeklaracjeJedna(int idDeklaracji) { PodpiszDeklaracje(nullptr, true, idDeklaracji); }

void PodpiszDeklaracje(TWFDBGrid* grid, bool pokazPodatnika, int idDeklaracji)
{
    const QList<int> ids = grid ? ZaznaczoneDeklaracje(grid) : (idDeklaracji > 0 ? QList<int>{idDeklaracji} : QList<int>());
    if (ids.isEmpty()) {
        MsgBox(kNieZaznaczono, kInformacja, MB_ICONINFORMATION);
        return;
    }
    const std::vector<dormo::db::RowSet> wynik = dormo::db::ExecProcSets(
        baza(), QStringLiteral("KP_DN_Podpisywanie"), {idsText(ids), TAktualnyUzytkownik::ID, grid ? 0 : 1});
    if (wynik.empty()) throw Exception(QStringLiteral("Procedura podpisywania nie zwróciła deklaracji."));
    const dormo::db::RowSet& drzewo = wynik[0];
    QList<QVariantList> doPodpisu;
    bool wykluczone = false;
    for (const QVariantList& row : drzewo.rows) {
        const QString grupa = pole(drzewo, row, "ParentID").toString();
        if (grupa > QLatin1String("01")) wykluczone = true;
        else if (grupa == QLatin1String("01")) doPodpisu << row;
    }
    if (wykluczone) {
        if (grid) {
            TFDeklaracjeTreeInfo okno;
            okno.Tryb = 0;
            okno.lbKomunikat->setText(wynik.size() > 1 && !wynik[1].rows.empty()
                                          ? pole(wynik[1], wynik[1].rows.front(), "Komunikat").toString()
                                          : QString());
            okno.UstawDane(drzewo);
            if (okno.ShowModal() != mrOk) return;
        } else {
            const QString komunikat =
                drzewo.rows.empty() ? QString() : pole(drzewo, drzewo.rows.front(), "Komunikat").toString();
            if (!komunikat.isEmpty()) {
                MsgBox(komunikat, kInformacja, MB_ICONINFORMATION);
                return;
            }
        }
    }
    if (doPodpisu.isEmpty()) {
        MsgBox(QStringLiteral("Brak deklaracji do podpisania"), kInformacja, MB_ICONINFORMATION);
        return;
    }

    // The declarations' XML lies only in a folder of this run that no other user can read; the
    // folder goes with everything in it whatever ends the run.
    QTemporaryDir folder(Ctx->Folders().GetTymczasowyUzytkownika() + QStringLiteral("/podpis-XXXXXX"));
    if (!folder.isValid())
        throw Exception(QStringLiteral("Nie można utworzyć folderu tymczasowego podpisu: ") + folder.errorString());
    QFile::setPermissions(folder.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);

    QStringList kwalifikowane;
    QStringList przychodowe;
    QStringList bledy;
    {
        TWaitCursor wait;
        TProgressWindow postep(true, QStringLiteral("Podpisywanie deklaracji"), int(doPodpisu.size()));
        try {
            const int rok = QDate::currentDate().year() - 2;
            int n = 0;
            for (const QVariantList& row : doPodpisu) {
                ++n;
                QString linia = QStringLiteral("%1 z %2").arg(n).arg(doPodpisu.size());
                if (pokazPodatnika)
                    linia += (pole(drzewo, row, "UdzialowiecFirma").toInt() == 1 ? QStringLiteral(". Firma: ")
                                                                                 : QStringLiteral(". Udziałowiec: ")) +
                             pole(drzewo, row, "Grupa / Podatnik").toString();
                linia += QStringLiteral(", deklaracja ") + pole(drzewo, row, "Wzorzec").toString();
                postep.SetLines(linia, QStringLiteral("Trwa dodawanie deklaracji do kolejki podpisów..."));
                postep.Step();
                const int id = pole(drzewo, row, "OriginID").toInt();
                const QString plik = nazwaPliku(id);
                if (pole(drzewo, row, "Status_KOD").toInt() != 901) continue;
                const QString xml = pole(drzewo, row, "E_DEKLARACJA").toString();
                if (xml.trimmed().isEmpty()) {
                    zmienStan(QStringLiteral("update KP_DEKLARACJA set Status = 'Nie utworzono e-deklaracji', STATUS_KOD = "
                                             "902, ID_Wysylajacego = :uzytkownik where ID = :id and STATUS_KOD = 901"),
                              {{QStringLiteral("uzytkownik"), TAktualnyUzytkownik::ID}, {QStringLiteral("id"), id}}, id);
                    continue;
                }
                const QString rodzaj = pole(drzewo, row, "RodzajPodpisu").toString().trimmed();
                if (rodzaj == QLatin1String("K")) {
                    zapiszPlik(folder.filePath(plik), xml.toUtf8());
                    kwalifikowane << plik;
                } else if (rodzaj == QLatin1String("P")) {
                    zapiszPlik(folder.filePath(plik), xml.toUtf8());
                    auto r = baza().ExecProc(QStringLiteral("KP_DN_GetKwotaDoAutoryzacji"), {id});
                    const QVariant przychod = r && !r->AtEnd() ? r->Value(0) : QVariant(-1);
                    if (!przychod.isNull() && przychod.toDouble() < 0) bledy << bladPrzychodu(id, rok);
                    else przychodowe << plik + u':' + QString::number(przychod.toDouble(), 'f', 2);
                }
            }
        } catch (const Exception& e) {
            kwalifikowane.clear();
            przychodowe.clear();
            MsgBoxStop(QStringLiteral("Wystąpił błąd podczas podpisywania deklaracji: ") + e.Message);
        }
    }
    try {
        const QString sciezka = folder.path() + u'/';
        if (!kwalifikowane.isEmpty())
            ZapiszPodpisaneDeklaracje(folder.path(),
                                      EDokumentySignFiles(sciezka, kwalifikowane.join(u'?'), QStringLiteral("signed")));
        if (!przychodowe.isEmpty())
            ZapiszPodpisaneDeklaracje(folder.path(), EDokumentySignFilesWithAuthorization(
                                                         sciezka, przychodowe.join(u'?'), QStringLiteral("signed")));
    } catch (const Exception& e) {
        MsgBoxStop(QStringLiteral("Wystąpił błąd podczas podpisywania deklaracji: ") + e.Message);
    }
    if (!bledy.isEmpty())
        MsgBoxStop(QStringLiteral("Podczas próby uwierzytelniania deklaracji przychodem wystąpiły błędy:\n") +
                   bledy.join(u'\n'));
    odswiezListy();
}

void ZapiszPodpisaneDeklaracje(const QString& folder, const QString& wynik)
{
    TWaitCursor wait;
    QStringList nieudane;
    for (const QString& pozycja : QString(wynik).remove(QStringLiteral(".xml")).split(u'?', Qt::SkipEmptyParts)) {
        bool liczba = false;
        int id = pozycja.left(8).toInt(&liczba);
        if (!liczba) id = 0;
        const QChar znak = pozycja.size() > 9 ? pozycja.at(9) : QChar();
        if (!znak.isDigit() || znak.digitValue() == 0) continue;
        const QByteArray podpisana = PobierzPlikPodpisany(folder, pozycja);
        if (podpisana.isEmpty()) continue;
        // A failed store is told; the declaration stays ready for signing.
        try {
            zmienStan(QStringLiteral("update KP_DEKLARACJA set Status = 'Podpisana, gotowa do wysłania', STATUS_KOD = "
                                     "903, E_DEKLARACJA_SGN = :podpisana, ID_Wysylajacego = :uzytkownik where ID = :id "
                                     "and STATUS_KOD = 901"),
                      {{QStringLiteral("podpisana"), QString::fromUtf8(podpisana)},
                       {QStringLiteral("uzytkownik"), TAktualnyUzytkownik::ID},
                       {QStringLiteral("id"), id}},
                      id);
        } catch (const Exception& e) {
            nieudane << QStringLiteral("Deklaracja nr %1: ").arg(id) + e.Message;
        }
    }
    if (!nieudane.isEmpty())
        MsgBoxStop(QStringLiteral("Nie zapisano podpisanych deklaracji:\n") + nieudane.join(u'\n'));
}

QByteArray PobierzPlikPodpisany(const QString& folder, const QString& pozycja)
{
    const QString baza = QDir(folder).filePath(pozycja.left(8));
    const QByteArray tekst = czytajPlik(baza + QStringLiteral(".xml.signed"));
    QFile::remove(baza + QStringLiteral(".xml.signed"));
    QFile::remove(baza + QStringLiteral(".xml"));
    return tekst;
}

QString PodpiszPlikiKwalifikowanym(const QString& folder, const QString& pliki, const QString& sufiks)
{
    const QStringList lista = pliki.split(u'?', Qt::SkipEmptyParts);
    if (lista.isEmpty()) return {};
    const std::unique_ptr<dormo::efiling::SigningKey> klucz = WybierzCertyfikat();
    if (!klucz) return {};
    QStringList wynik;
    const QDateTime teraz = QDateTime::currentDateTimeUtc();
    for (const QString& plik : lista) {
        const QString sciezka = QDir(folder).filePath(plik);
        zapiszPlik(sciezka + u'.' + sufiks, dormo::efiling::SignXades(czytajPlik(sciezka), *klucz, teraz));
        wynik << plik + QStringLiteral(":1");
    }
    return wynik.join(u'?');
}

QByteArray DodajDaneAutoryzujace(const QByteArray& deklaracja, int idDeklaracji, const QString& kwota)
{
    const int osoba = dormo::database::DeclarationPerson(baza(), idDeklaracji);
    auto r = baza().Query(QStringLiteral("select NIP, PESEL, IMIE_1, NAZWISKO, DATA_URODZENIA from KP_UDZIALOWIEC where "
                                         "ID = :id"),
                          {{QStringLiteral("id"), osoba}});
    if (osoba == 0 || !r || r->AtEnd())
        throw Exception(QStringLiteral("Firma nie jest osobą fizyczną i podpisywanie deklaracji przychodem jest niedozwolone"));
    static const QRegularExpression nieCyfry(QStringLiteral("[^0-9]"));
    const QString nip = r->Value(0).toString().remove(nieCyfry);
    const QString pesel = r->Value(1).toString().remove(nieCyfry);
    const QDate urodzenie = QDate::fromString(r->Value(4).toString().left(10), Qt::ISODate);
    const QString osobaText = r->Value(3).toString() + u' ' + r->Value(2).toString();
    if ((nip.isEmpty() && pesel.isEmpty()) || !urodzenie.isValid())
        throw Exception(QStringLiteral("Brak numeru PESEL lub NIP albo daty urodzenia udziałowca ") + osobaText +
                        QStringLiteral(" do uwierzytelnienia deklaracji nr %1").arg(idDeklaracji));
    bool liczba = false;
    const double wartosc = kwota.toDouble(&liczba);
    if (!liczba || wartosc < 0)
        throw Exception(QStringLiteral("Niepoprawna kwota przychodu deklaracji nr %1: ").arg(idDeklaracji) + kwota);

    QByteArray dane;
    QXmlStreamWriter w(&dane);
    w.writeNamespace(kPodpisNs, QStringLiteral("podp"));
    w.writeStartElement(kPodpisNs, QStringLiteral("DaneAutoryzujace"));
    // A natural person identifies with the PESEL number; the NIP only when there is none.
    if (!pesel.isEmpty()) w.writeTextElement(kPodpisNs, QStringLiteral("PESEL"), pesel);
    else w.writeTextElement(kPodpisNs, QStringLiteral("NIP"), nip);
    w.writeTextElement(kPodpisNs, QStringLiteral("ImiePierwsze"), r->Value(2).toString().trimmed());
    w.writeTextElement(kPodpisNs, QStringLiteral("Nazwisko"), r->Value(3).toString().trimmed());
    w.writeTextElement(kPodpisNs, QStringLiteral("DataUrodzenia"), urodzenie.toString(Qt::ISODate));
    w.writeTextElement(kPodpisNs, QStringLiteral("Kwota"), QString::number(wartosc, 'f', 2));
    w.writeEndElement();

    // The root's end tag is the document's last one: the data go right before it, the rest of
    // the declaration stays byte for byte as it was made.
    const int koniec = int(deklaracja.lastIndexOf("</"));
    if (koniec < 0 || deklaracja.indexOf('>', koniec) < 0)
        throw Exception(QStringLiteral("Deklaracja nr %1 nie jest poprawnym dokumentem XML.").arg(idDeklaracji));
    QByteArray wynik = deklaracja;
    wynik.insert(koniec, dane);
    return wynik;
}

QString PodpiszPlikiDanymiAutoryzujacymi(const QString& folder, const QString& pozycje, const QString& sufiks)
{
    QStringList wynik;
    for (const QString& pozycja : pozycje.split(u'?', Qt::SkipEmptyParts)) {
        const QString plik = pozycja.section(u':', 0, 0);
        const QString sciezka = QDir(folder).filePath(plik);
        zapiszPlik(sciezka + u'.' + sufiks,
                   DodajDaneAutoryzujace(czytajPlik(sciezka), plik.left(8).toInt(), pozycja.section(u':', 1)));
        wynik << plik + QStringLiteral(":1");
    }
    return wynik.join(u'?');
}

void RegisterEDeclarationSigning()
{
    EDeklaracjeBatches().Podpisz = [](TWFDBGrid* grid) { PodpiszDeklaracje(grid, false, 0); };
    EDeklaracjeBatches().UstawRodzajPodpisu = [](TWFDBGrid* grid, int rodzaj) { UstawRodzajPodpisu(grid, rodzaj); };
    EDokumentyFiling().SignFiles = PodpiszPlikiKwalifikowanym;
    EDokumentyFiling().SignFilesWithAuthorization = PodpiszPlikiDanymiAutoryzujacymi;
}

#include "dormo/efiling/VelmoeFormularze.h"

#include <algorithm>

#include <QFileInfo>
#include <QRegularExpression>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include "database/procedures/EForms.h"
#include "dormo/core/Data.h"
#include "dormo/core/Globals.h"
#include "dormo/core/SqlErrors.h"
#include "dormo/declarations/EDeklaracje.h"
#include "dormo/declarations/EDeklaracje2Zapis.h"
#include "dormo/declarations/OtwarcieEDeklaracji.h"
#include "dormo/edocuments/EDokumentyTools.h"
#include "dormo/efiling/SilnikEFormularzy.h"
#include "platform/base/Folders.h"
#include "platform/base/HandleException.h"
#include "platform/base/MsgBox.h"
#include "platform/db/ADOConnection.h"
#include "platform/db/Parameters.h"
#include "platform/db/ProcedureRegistry.h"
#include "platform/quenta/EQuenta.h"
#include "platform/vcl/Exception.h"

namespace {

TADOConnection& polaczenie() { return *DataM->EditConnection; }

bool typZ(int typ, std::initializer_list<int> typy) { return std::find(typy.begin(), typy.end(), typ) != typy.end(); }

// Runs the procedure in a transaction of its own on the editing connection: all of its rows or
// none of them.
void wykonaj(const QString& procedura, TParameters& parametry)
{
    const dormo::db::Procedure& p = dormo::db::RequireProcedure(procedura);
    polaczenie().RunInTransaction([&](TADOConnection& c) {
        dormo::db::CallProcedure(c, p, parametry);
        return true;
    });
}

QString tekstZ(const QVariant& v) { return v.isNull() ? QString() : v.toString(); }

} // namespace

TEFormularzeWejscia& BibliotekaEFormularzy()
{
    static TEFormularzeWejscia wejscia;
    return wejscia;
}

// --- Additional parameters ------------------------------------------------------------------

TParametryDodatkowe::TParametryDodatkowe() = default;

void TParametryDodatkowe::Dodaj(const QString& nazwa, const QString& wartosc) { m_parametry.append({nazwa, wartosc}); }

void TParametryDodatkowe::Dodaj(const QString& nazwa, int wartosc) { Dodaj(nazwa, QString::number(wartosc)); }

void TParametryDodatkowe::Dodaj(const QString& nazwa, TDateTime wartosc)
{
    Dodaj(nazwa, wartosc.Date().toString(QStringLiteral("yyyyMMdd")));
}

QString TParametryDodatkowe::XML() const { return dormo::database::AdditionalParametersXml(m_parametry); }

void DaneZParametrow(TDaneKryterialne& dane, const QList<std::pair<QString, QString>>& parametry)
{
    const bool naKrzyz = typZ(dane.TypDeklaracji, {7, 44});
    const auto data = [](const QString& t) {
        const QDate d = QDate::fromString(t, QStringLiteral("yyyyMMdd"));
        if (!d.isValid())
            throw Exception(QStringLiteral("Parametr deklaracji nie jest datą: \"%1\"").arg(t));
        return TDateTime(d);
    };
    for (const auto& [nazwa, wartosc] : parametry) {
        if (nazwa == u"DataPoczatkowa")
            (naKrzyz ? dane.DataKoncowa : dane.DataPoczatkowa) = data(wartosc);
        else if (nazwa == u"DataKoncowa")
            (naKrzyz ? dane.DataPoczatkowa : dane.DataKoncowa) = data(wartosc);
        else if (nazwa == u"DataKoncaVat")
            dane.DataPoczatkowa = data(wartosc);
        else if (nazwa == u"DaneZewnetrzne")
            dane.DaneZewnetrzne = wartosc.toInt();
        else if (nazwa == u"IdPracownika")
            dane.IdPracownika = wartosc.toInt();
        else if (nazwa == u"IDDeklaracjiVATUEKorygowanej")
            dane.IdKorygowanejVATUE = wartosc.toInt();
        else if (nazwa == u"IdPojazdow")
            dane.IdPojazdow = wartosc;
    }
}

// --- The start document ---------------------------------------------------------------------

TStartEFormularza CzytajStartEFormularza(const QString& xml)
{
    TStartEFormularza s;
    QXmlStreamReader r(xml);
    const auto liczba = [&r](const QString& nazwa) {
        const QString t = r.readElementText();
        bool ok = false;
        const int n = t.toInt(&ok);
        if (!ok)
            throw Exception(QStringLiteral("Dokument startowy e-formularza: %1 nie jest liczbą: \"%2\"").arg(nazwa, t));
        return n;
    };
    if (!r.readNextStartElement() || r.name() != u"ApplicationSettings")
        throw Exception(QStringLiteral("Tekst nie jest dokumentem startowym e-formularza"));
    while (r.readNextStartElement()) {
        if (r.name() == u"AdditionalParameters") {
            while (r.readNextStartElement()) {
                const QString n = r.name().toString();
                if (n == u"VersionId")
                    s.IdWersji = liczba(n);
                else if (n == u"DeclarationId")
                    s.IdEDeklaracji = liczba(n);
                else if (n == u"CompanyId")
                    s.IdFirmy = liczba(n);
                else if (n == u"UserId")
                    s.IdUzytkownika = liczba(n);
                else if (n == u"Mode")
                    s.Tryb = liczba(n);
                else if (n == u"PrintPath")
                    s.SciezkaWydruku = r.readElementText();
                else if (n == u"Podpis1")
                    s.Podpis1 = r.readElementText();
                else if (n == u"UPORefNumber")
                    s.NumerUPO = r.readElementText();
                else
                    r.skipCurrentElement();
            }
        } else if (r.name() == u"StoredProcedureForCalculate") {
            s.Procedura = r.attributes().value(QStringLiteral("Name")).toString();
            while (r.readNextStartElement()) {
                if (r.name() != u"Parameters") {
                    r.skipCurrentElement();
                    continue;
                }
                s.Parametry = dormo::database::ReadNamedValues(r, u"Name", u"Value");
            }
        } else {
            r.skipCurrentElement();
        }
    }
    if (r.hasError())
        throw Exception(QStringLiteral("Błędny dokument startowy e-formularza: %1").arg(r.errorString()));
    return s;
}

// --- The loader -----------------------------------------------------------------------------

TVelmoeFormularze::~TVelmoeFormularze() = default;

QString TVelmoeFormularze::KatalogBiblioteki() { return TFolders().GetAplikacji() + QStringLiteral("/Formularze"); }

QString TVelmoeFormularze::SciezkaBiblioteki(int idWersji)
{
    const QString formularz =
        tekstZ(polaczenie().Scalar(QStringLiteral("select FORMULARZ from EDEK_DEKLARACJA_DEF where ID_WERSJI = :wersja"),
                                   {{QStringLiteral("wersja"), idWersji}}));
    // A definition names a file of the forms folder, never a path out of it.
    static const QRegularExpression nazwa(QStringLiteral("^[A-Za-z0-9_-]+$"));
    if (!nazwa.match(formularz).hasMatch())
        return {};
    return KatalogBiblioteki() + u'/' + formularz + QStringLiteral(".wpform");
}

bool TVelmoeFormularze::CzyZainstalowana(int idWersji)
{
    const QString plik = SciezkaBiblioteki(idWersji);
    return !plik.isEmpty() && QFileInfo(plik).isFile();
}

void TVelmoeFormularze::Zaladuj(int idWersji)
{
    if (!CzyZainstalowana(idWersji))
        throw EQuenta(QStringLiteral("Brak zainstalowanej biblioteki Velmo eFormularze.\nProszę zainstalować aktualną "
                                     "wersję programu Velmo Dormo na tym komputerze."));
    if (m_zaladowane.contains(idWersji))
        return;
    THandleException::SaveToEventLog(
        QStringLiteral("VelmoeFormularze:Ładowanie biblioteki %1").arg(SciezkaBiblioteki(idWersji)));
    m_zaladowane.insert(idWersji);
}

void TVelmoeFormularze::zwiaz(const char* nazwa, bool obecne)
{
    const QString n = QString::fromLatin1(nazwa);
    if (m_zwiazane.contains(n))
        return;
    if (!obecne)
        throw Exception(QStringLiteral("GetProcAddress\nMapowanie funkcji '%1'.").arg(n));
    m_zwiazane.insert(n);
}

int TVelmoeFormularze::zStartem(const char* nazwa, std::function<int(const QString&)> TEFormularzeWejscia::* pole,
                                const QString& startXml)
{
    Zaladuj(CzytajStartEFormularza(startXml).IdWersji);
    const std::function<int(const QString&)>& wejscie = BibliotekaEFormularzy().*pole;
    zwiaz(nazwa, bool(wejscie));
    return wejscie(startXml) & 0xFF;
}

int TVelmoeFormularze::Uruchom(const QString& startXml)
{
    return zStartem("xml_uruchom", &TEFormularzeWejscia::xml_uruchom, startXml);
}

int TVelmoeFormularze::ZapiszPDF(const QString& startXml)
{
    return zStartem("xml_zapisz_pdf", &TEFormularzeWejscia::xml_zapisz_pdf, startXml);
}

int TVelmoeFormularze::SprawdzSkrypt(const QString& startXml)
{
    return zStartem("xml_sprawdz_skrypt", &TEFormularzeWejscia::xml_sprawdz_skrypt, startXml);
}

QString TVelmoeFormularze::PobierzXML()
{
    zwiaz("pobierzXML", bool(BibliotekaEFormularzy().pobierzXML));
    return BibliotekaEFormularzy().pobierzXML();
}

bool TVelmoeFormularze::UsunDeklaracje(int idEDeklaracji)
{
    TParameters p;
    p.CreateParameter(QStringLiteral("@IdEdekDeklaracji"), ftInteger, pdInput, 0, idEDeklaracji);
    wykonaj(QStringLiteral("KP_EDEK_DeklaracjaUsun"), p);
    return true;
}

std::unique_ptr<TVelmoeFormularz> TVelmoeFormularze::UtworzFormularz(const TDaneKryterialne& dane)
{
    auto formularz = std::make_unique<TVelmoeFormularz>(this, dane);
    if (!formularz->Przygotuj(0))
        return nullptr;
    return formularz;
}

// --- The form object ------------------------------------------------------------------------

TVelmoeFormularz::TVelmoeFormularz(TVelmoeFormularze* silnik, const TDaneKryterialne& dane)
    : m_silnik(silnik), m_dane(dane)
{
    if (!m_silnik)
        throw Exception(QStringLiteral("Błędny wskaźnik do klasy eFormularzy!"));
}

bool TVelmoeFormularz::Przygotuj(int tryb)
{
    m_dane.IdWersji = 0;
    const QVariant wersja = polaczenie().Scalar(
        QStringLiteral("select def.ID_WERSJI from KP_WZORZEC_DEKLARACJI wKP join EDEK_DEKLARACJA_DEF def on "
                       "wKP.ID_EDEK_DEKLARACJA_DEF = def.ID where wKP.ID = :id"),
        {{QStringLiteral("id"), m_dane.IdWzorca}});
    m_dane.IdWersji = wersja.isNull() ? 0 : wersja.toInt();
    if (m_dane.IdWersji <= 0)
        return false;
    XMLStartowy.clear();
    return UtworzXMLStartowy(tryb) && m_silnik->SprawdzSkrypt(XMLStartowy) == 0;
}

bool TVelmoeFormularz::DodajIOblicz()
{
    try {
        TParameters p;
        p.CreateParameter(QStringLiteral("@UdzialowiecFirmaPracownik"), ftInteger, pdInput, 0,
                          int(m_dane.RodzajWlasciciela));
        p.CreateParameter(QStringLiteral("@IdKryterialne"), ftInteger, pdInput, 0, m_dane.IdWlasciciela);
        p.CreateParameter(QStringLiteral("@IdPracownika"), ftInteger, pdInput, 0, m_dane.IdPracownika);
        p.CreateParameter(QStringLiteral("@IdUzytkownika"), ftInteger, pdInput, 0, TAktualnyUzytkownik::ID);
        p.CreateParameter(QStringLiteral("@KpIdWzorcaDeklaracji"), ftInteger, pdInput, 0, m_dane.IdWzorca);
        p.CreateParameter(QStringLiteral("@ParametryDodatkowe"), ftString, pdInput, 8000, ParametryDodatkowe());
        p.CreateParameter(QStringLiteral("@IdEdekDeklaracja"), ftInteger, pdOutput, 0, QVariant());
        wykonaj(QStringLiteral("KP_EDEK_DeklaracjaDodajOblicz"), p);
        m_dane.SetIdEDeklaracji(p.ParamByName(QStringLiteral("@IdEdekDeklaracja"))->Value.toInt());
    } catch (Exception& e) {
        TranslateSqlError(e);
        MsgBoxStop(e.Message);
        return false;
    }
    return m_dane.IdEDeklaracji > 0;
}

bool TVelmoeFormularz::ZapiszDeklaracje(int wynikSilnika)
{
    try {
        TParameters p;
        p.CreateParameter(QStringLiteral("@UdzialowiecFirmaPracownik"), ftInteger, pdInput, 0,
                          int(m_dane.RodzajWlasciciela));
        p.CreateParameter(QStringLiteral("@IdKryterialne"), ftInteger, pdInput, 0, m_dane.IdWlasciciela);
        p.CreateParameter(QStringLiteral("@IdPracownika"), ftInteger, pdInput, 0, m_dane.IdPracownika);
        p.CreateParameter(QStringLiteral("@IdEdekDeklaracji"), ftInteger, pdInput, 0, m_dane.IdEDeklaracji);
        p.CreateParameter(QStringLiteral("@WystapilBladWalidacji"), ftBoolean, pdInput, 0, wynikSilnika == 3);
        wykonaj(QStringLiteral("KP_EDEK_ZapiszDeklaracje"), p);
    } catch (Exception& e) {
        TranslateSqlError(e);
        MsgBoxStop(e.Message);
        return false;
    }
    return true;
}

void TVelmoeFormularz::WczytajXML()
{
    XML = tekstZ(polaczenie().Scalar(QStringLiteral("select E_DEKLARACJA from KP_DEKLARACJA where ID = :id"),
                                     {{QStringLiteral("id"), m_dane.IdDeklaracji}}));
}

QString TVelmoeFormularz::OdczytajUPO() const
{
    return tekstZ(polaczenie().Scalar(QStringLiteral("select UPO from KP_DEKLARACJA where ID = :id"),
                                      {{QStringLiteral("id"), m_dane.IdDeklaracji}}));
}

QString TVelmoeFormularz::UID() const
{
    return tekstZ(polaczenie().Scalar(QStringLiteral("select UID from KP_DEKLARACJA where ID = :id"),
                                      {{QStringLiteral("id"), m_dane.IdDeklaracji}}));
}

QString TVelmoeFormularz::Podpis1() const
{
    return tekstZ(polaczenie().Scalar(
        QStringLiteral("select coalesce(u.IMIE, '') || ' ' || coalesce(u.NAZWISKO, '') || case when "
                       "coalesce(u.STANOWISKO, '') = '' then '' else ', ' || u.STANOWISKO end from KP_DEKLARACJA d "
                       "join KP_UZYTKOWNIK u on d.ID_Podpisujacego = u.ID where d.ID = :id"),
        {{QStringLiteral("id"), m_dane.IdDeklaracji}}));
}

QString TVelmoeFormularz::ParametryDodatkowe() const
{
    const TDaneKryterialne& d = m_dane;
    TParametryDodatkowe p;
    const int typ = d.TypDeklaracji;
    const auto okres = [&] {
        p.Dodaj(QStringLiteral("DataPoczatkowa"), d.DataPoczatkowa);
        p.Dodaj(QStringLiteral("DataKoncowa"), d.DataKoncowa);
    };
    if (typZ(typ, {1, 9, 15, 17, 22, 23, 24, 48, 50, 56, 58, 59})) {
        okres();
    } else if (typ == 3) {
        okres();
        p.Dodaj(QStringLiteral("DaneZewnetrzne"), d.DaneZewnetrzne);
    } else if (typZ(typ, {7, 44})) {
        // Crosswise: the period's last day first.
        p.Dodaj(QStringLiteral("DataPoczatkowa"), d.DataKoncowa);
        p.Dodaj(QStringLiteral("DataKoncowa"), d.DataPoczatkowa);
        p.Dodaj(QStringLiteral("IdPracownika"), d.IdPracownika);
    } else if (typZ(typ, {10, 21, 25, 52, 53, 54, 55})) {
        p.Dodaj(QStringLiteral("DataPoczatkowa"), d.DataPoczatkowa);
    } else if (typ == 13) {
        p.Dodaj(QStringLiteral("DataPoczatkowa"), d.DataPoczatkowa);
        p.Dodaj(QStringLiteral("IDDeklaracjiVATUEKorygowanej"), d.IdKorygowanejVATUE);
    } else if (typ == 36) {
        p.Dodaj(QStringLiteral("DataKoncaVat"), d.DataPoczatkowa);
    } else if (typZ(typ, {38, 39, 42, 43})) {
        p.Dodaj(QStringLiteral("DataPoczatkowa"), d.DataPoczatkowa);
        p.Dodaj(QStringLiteral("IdPracownika"), d.IdPracownika);
    } else if (typZ(typ, {41, 51})) {
        okres();
        p.Dodaj(QStringLiteral("IdPracownika"), d.IdPracownika);
    } else if (typ == 57) {
        p.Dodaj(QStringLiteral("DataPoczatkowa"), d.DataPoczatkowa);
        p.Dodaj(QStringLiteral("IdPojazdow"), d.IdPojazdow);
    }
    p.Dodaj(QStringLiteral("AktualnyRok"), int(MiesiacAktualny.Rok));
    p.Dodaj(QStringLiteral("AktualnyMiesiac"), int(MiesiacAktualny.Miesiac));
    return p.XML();
}

bool TVelmoeFormularz::UtworzXMLStartowy(int tryb)
{
    QString xml = QStringLiteral("<?xml version=\"1.0\" encoding=\"Windows-1250\"?>\n");
    QXmlStreamWriter w(&xml);
    w.setAutoFormatting(true);
    w.writeStartElement(QStringLiteral("ApplicationSettings"));
    w.writeStartElement(QStringLiteral("AdditionalParameters"));
    w.writeTextElement(QStringLiteral("VersionId"), QString::number(m_dane.IdWersji));
    w.writeTextElement(QStringLiteral("DeclarationId"), QString::number(m_dane.IdEDeklaracji));
    w.writeTextElement(QStringLiteral("CompanyId"), QString::number(TAktualnaFirma::ID));
    w.writeTextElement(QStringLiteral("UserId"), QString::number(TAktualnyUzytkownik::ID));
    w.writeTextElement(QStringLiteral("ProductCodeId"), QStringLiteral("2"));
    w.writeTextElement(QStringLiteral("UPORefNumber"), UID());
    w.writeTextElement(QStringLiteral("Mode"), QString::number(tryb));
    if (!m_dane.SciezkaWydruku.isEmpty())
        w.writeTextElement(QStringLiteral("PrintPath"), m_dane.SciezkaWydruku);
    w.writeTextElement(QStringLiteral("Podpis1"), Podpis1());
    w.writeEndElement();
    // No Connection element: the engine works on the program's own connection, so no server,
    // login or password ever leaves it.
    w.writeStartElement(QStringLiteral("StoredProcedureForCalculate"));
    w.writeAttribute(QStringLiteral("Name"), ProceduraObliczeniaEFormularza);
    w.writeStartElement(QStringLiteral("Parameters"));
    const auto parametr = [&w](const QString& nazwa, const QString& wartosc, bool cdata) {
        w.writeStartElement(QStringLiteral("Parameter"));
        w.writeTextElement(QStringLiteral("Name"), nazwa);
        w.writeStartElement(QStringLiteral("Value"));
        if (cdata)
            w.writeCDATA(wartosc);
        else
            w.writeCharacters(wartosc);
        w.writeEndElement();
        w.writeEndElement();
    };
    parametr(QStringLiteral("UdzialowiecFirmaPracownik"), QString::number(m_dane.RodzajWlasciciela), false);
    parametr(QStringLiteral("IdKryterialne"), QString::number(m_dane.IdWlasciciela), false);
    parametr(QStringLiteral("IdUzytkownika"), QString::number(TAktualnyUzytkownik::ID), false);
    parametr(QStringLiteral("IdEdekDeklaracji"), QString::number(m_dane.IdEDeklaracji), false);
    parametr(QStringLiteral("ParametryDodatkowe"), ParametryDodatkowe(), true);
    w.writeEndElement();
    w.writeEndElement();
    w.writeEndElement();
    XMLStartowy = xml;
    return true;
}

bool TVelmoeFormularz::uruchomIZapisz()
{
    if (!UtworzXMLStartowy(1))
        return false;
    const int wynik = m_silnik->Uruchom(XMLStartowy);
    if (wynik != 1 && wynik != 3)
        return false;
    XML = m_silnik->PobierzXML();
    return ZapiszDeklaracje(wynik);
}

bool TVelmoeFormularz::UtworzDeklaracje()
{
    XML.clear();
    XMLStartowy.clear();
    if (!DodajIOblicz())
        return false;
    bool wynik = false;
    try {
        wynik = uruchomIZapisz();
    } catch (...) {
        // A new declaration the engine failed on does not stay behind.
        m_silnik->UsunDeklaracje(m_dane.IdEDeklaracji);
        throw;
    }
    if (!wynik)
        m_silnik->UsunDeklaracje(m_dane.IdEDeklaracji);
    return wynik;
}

bool TVelmoeFormularz::EdytujDeklaracje()
{
    XML.clear();
    XMLStartowy.clear();
    if (m_dane.IdEDeklaracji < 1) {
        MsgBoxStop(QStringLiteral("Brak nagłówka deklaracji. Formularz nie zostanie uruchomiony"));
        return false;
    }
    return uruchomIZapisz();
}

bool TVelmoeFormularz::PodgladDeklaracji()
{
    XML.clear();
    return m_dane.IdEDeklaracji > 0 && UtworzXMLStartowy(2) && m_silnik->Uruchom(XMLStartowy) == 1;
}

bool TVelmoeFormularz::DrukujDeklaracje(bool upo)
{
    if (upo)
        return PokazUPO();
    return m_dane.IdEDeklaracji > 0 && UtworzXMLStartowy(2) && m_silnik->ZapiszPDF(XMLStartowy) == 1;
}

bool TVelmoeFormularz::PokazUPO()
{
    WczytajXML();
    const QString upo = OdczytajUPO();
    if (upo.isEmpty())
        return false;
    return EDokumentyShowUpoReport(upo, XML);
}

// --- The declaration opening's entry --------------------------------------------------------

namespace {

int otworzEFormularz(TDaneKryterialne& dane, const TOtwieranaDeklaracja& d)
{
    // A print into a file without a name goes to the declaration's file in the temporary folder.
    if (d.Drukuj && !d.DrukujUPO && d.TrybWydruku == 7 && dane.SciezkaWydruku.isEmpty() && dane.IdDeklaracji > 0)
        dane.SciezkaWydruku = PlikWydrukuDeklaracji(dane.IdDeklaracji);
    TVelmoeFormularze silnik;
    std::unique_ptr<TVelmoeFormularz> formularz = silnik.UtworzFormularz(dane);
    if (!formularz) {
        MsgBoxStop(QStringLiteral("Wzorzec deklaracji nie ma gotowego do użycia formularza elektronicznego.\nDeklaracja "
                                  "nie może być przygotowana."));
        return 0;
    }
    if (d.Drukuj) {
        if (d.DrukujUPO)
            formularz->DrukujDeklaracje(true);
        else if (d.TrybWydruku == 0)
            formularz->PodgladDeklaracji();
        else
            formularz->DrukujDeklaracje(false);
        return -1;
    }
    if (dane.IdDeklaracji == -1) {
        const bool utworzona = formularz->UtworzDeklaracje();
        dane = formularz->Dane();
        if (!utworzona)
            return -1;
        RejestrujOperacjeDeklaracji(1, dane.IdDeklaracji);
        return dane.IdDeklaracji;
    }
    const int id = dane.IdDeklaracji;
    // An accepted declaration (and one the gateway holds as final) is only shown, never edited.
    const int kod = DataM->EditConnection
                        ->Scalar(QStringLiteral("select coalesce(STATUS_KOD, 0) from KP_DEKLARACJA where ID = :id"),
                                 {{QStringLiteral("id"), id}})
                        .toInt();
    if (kod == 200 || kod == 999)
        return formularz->PodgladDeklaracji() ? id : -1;
    const bool edytowana = formularz->EdytujDeklaracje();
    dane = formularz->Dane();
    if (!edytowana && !d.RejestrujZmiane)
        return -1;
    RejestrujZmianeDeklaracji(id);
    return id;
}

} // namespace

void RegisterEForms()
{
    RegisterSilnikEFormularzy();
    OtworzEFormularz = otworzEFormularz;
}

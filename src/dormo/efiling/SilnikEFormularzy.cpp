#include "dormo/efiling/SilnikEFormularzy.h"

#include "database/procedures/EForms.h"
#include "dormo/core/Data.h"
#include "dormo/core/FormsLibrary.h"
#include "dormo/declarations/DaneKryterialne.h"
#include "dormo/declarations/EDeklaracje2Uslugi.h"
#include "dormo/declarations/EDeklaracje2Zapis.h"
#include "dormo/declarations/OtwarcieEDeklaracji.h"
#include "dormo/efiling/VelmoeFormularze.h"
#include "platform/base/HandleException.h"
#include "platform/db/ADOConnection.h"
#include "platform/db/Parameters.h"
#include "platform/db/ProcedureRegistry.h"
#include "platform/forms/FormDefinition.h"
#include "platform/forms/SilnikFormularzy.h"
#include "platform/vcl/Exception.h"

namespace {

// The declaration XML of the last run.
QString& ostatniXML()
{
    static QString xml;
    return xml;
}

struct TDeklaracjaEFormularza
{
    int Typ = 0;
    int IdWzorca = 0;
    QString Procedura;
    QString Formularz;
    bool Zapisana = false;
    TDaneKryterialne Dane;
};

QString parametrStartu(const TStartEFormularza& s, const QString& nazwa)
{
    for (const auto& [n, v] : s.Parametry)
        if (n == nazwa)
            return v;
    throw Exception(QStringLiteral("Dokument startowy e-formularza nie podaje parametru %1").arg(nazwa));
}

// The declaration as the computing procedure gives it.
TDeklaracjaEFormularza wczytaj(const TStartEFormularza& s)
{
    // The document names the procedure; nothing but the e-forms computation is ever run from it.
    if (s.Procedura.compare(ProceduraObliczeniaEFormularza, Qt::CaseInsensitive) != 0)
        throw Exception(QStringLiteral("Procedura obliczeniowa e-formularza \"%1\" nie jest obsługiwana").arg(s.Procedura));
    TParameters p;
    for (const char* nazwa : {"UdzialowiecFirmaPracownik", "IdKryterialne", "IdUzytkownika", "IdEdekDeklaracji"})
        p.CreateParameter(u'@' + QString::fromLatin1(nazwa), ftInteger, pdInput, 0,
                          parametrStartu(s, QString::fromLatin1(nazwa)));
    const QString parametry = parametrStartu(s, QStringLiteral("ParametryDodatkowe"));
    p.CreateParameter(QStringLiteral("@ParametryDodatkowe"), ftString, pdInput, 8000, parametry);
    const auto wyniki = dormo::db::CallProcedure(*DataM->EditConnection,
                                                 dormo::db::RequireProcedure(ProceduraObliczeniaEFormularza), p);
    if (wyniki.empty() || wyniki[0].rows.empty())
        throw Exception(QStringLiteral("Deklaracja e-formularza ID:%1 nie istnieje").arg(s.IdEDeklaracji));
    const QVariantList& w = wyniki[0].rows.front();
    TDeklaracjaEFormularza d{w.value(0).toInt(), w.value(1).toInt(), w.value(2).toString(), w.value(3).toString(),
                             w.value(8).toInt() != 0, TDaneKryterialne(w.value(4).toInt())};
    d.Dane.TypDeklaracji = d.Typ;
    d.Dane.IdWzorca = d.IdWzorca;
    d.Dane.IdWersji = s.IdWersji;
    d.Dane.RodzajWlasciciela = std::int16_t(parametrStartu(s, QStringLiteral("UdzialowiecFirmaPracownik")).toInt());
    d.Dane.IdWlasciciela = parametrStartu(s, QStringLiteral("IdKryterialne")).toInt();
    d.Dane.IdPracownika = w.value(5).toInt();
    d.Dane.SciezkaWydruku = s.SciezkaWydruku;
    DaneZParametrow(d.Dane, dormo::database::ParseAdditionalParameters(parametry));
    return d;
}

// The forms engine holding the declaration: its stored values, or a new form of the definition.
void przygotuj(const TDeklaracjaEFormularza& d, bool drukuj)
{
    PrzygotujSilnikDeklaracji(d.Dane, d.Procedura);
    if (d.Zapisana)
        OdczytajDeklaracje(d.Dane.IdDeklaracji, false, drukuj);
    else
        ZacznijNowaDeklaracje(d.Formularz);
    // What the user chose as the declaration opened goes into its computation.
    if (!d.Dane.IdPojazdow.isEmpty())
        formsAddValue(QStringLiteral("Pojazdy"), d.Dane.IdPojazdow);
    if (d.Typ == 13 && d.Dane.IdKorygowanejVATUE > 0)
        formsAddValue(QStringLiteral("UEKdoUEK"), QString::number(d.Dane.IdKorygowanejVATUE));
}

bool formularzMaBledy()
{
    for (const dormo::forms::FormMessage& m : dormo::forms::SilnikFormularzy().Messages())
        if (m.type == u"E" || m.type == u"V")
            return true;
    return false;
}

int xml_uruchom(const QString& start)
{
    ostatniXML().clear();
    const TStartEFormularza s = CzytajStartEFormularza(start);
    if (s.Tryb != 1 && s.Tryb != 2)
        throw Exception(QStringLiteral("Tryb %1 dokumentu startowego e-formularza nie uruchamia formularza").arg(s.Tryb));
    const TDeklaracjaEFormularza d = wczytaj(s);
    przygotuj(d, s.Tryb == 2);
    if (s.Tryb == 2) {
        formsRunPrint(int(dormo::forms::PrintMode::Preview), QString());
        ostatniXML() = PobierzXMLFormularza();
        return 1;
    }
    const int odpowiedz = formsRunForms();
    if (odpowiedz != 6 && odpowiedz != 7 && odpowiedz != 9 && odpowiedz != 10)
        return 2;
    // The e-forms declaration is the one row: every save keeps it in place.
    // The opening records the creation or the change once the engine has answered.
    ZapiszDeklaracje(d.Typ, d.Dane.IdWlasciciela, d.Dane.IdDeklaracji, d.Dane.DataPoczatkowa, d.IdWzorca,
                     d.Dane.IdPracownika, d.Dane.DataKoncowa, true, false, false);
    ostatniXML() = PobierzXMLFormularza();
    const bool bledy = formularzMaBledy();
    if (odpowiedz == 9 || odpowiedz == 10)
        formsRunPrint(int(dormo::forms::PrintMode::Preview), QString());
    return bledy ? 3 : 1;
}

int xml_zapisz_pdf(const QString& start)
{
    ostatniXML().clear();
    const TStartEFormularza s = CzytajStartEFormularza(start);
    przygotuj(wczytaj(s), true);
    if (s.SciezkaWydruku.isEmpty())
        formsRunPrint(int(dormo::forms::PrintMode::Printer), QString());
    else
        formsRunPrint(int(dormo::forms::PrintMode::PdfFile), s.SciezkaWydruku);
    ostatniXML() = PobierzXMLFormularza();
    return 1;
}

int xml_sprawdz_skrypt(const QString& start)
{
    const QString plik = TVelmoeFormularze::SciezkaBiblioteki(CzytajStartEFormularza(start).IdWersji);
    if (plik.isEmpty())
        return 1;
    try {
        dormo::forms::LoadFormDefinition(plik);
    } catch (const Exception& e) {
        THandleException::SaveToEventLog(e, QStringLiteral("VelmoeFormularze:xml_sprawdz_skrypt"));
        return 1;
    }
    return 0;
}

} // namespace

void RegisterSilnikEFormularzy()
{
    TEFormularzeWejscia& w = BibliotekaEFormularzy();
    w.xml_uruchom = xml_uruchom;
    w.xml_zapisz_pdf = xml_zapisz_pdf;
    w.xml_sprawdz_skrypt = xml_sprawdz_skrypt;
    w.pobierzXML = [] { return ostatniXML(); };
}

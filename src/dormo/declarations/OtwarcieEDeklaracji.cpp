#include "dormo/declarations/OtwarcieEDeklaracji.h"

#include <algorithm>
#include <memory>
#include <optional>

#include <QDir>
#include <QStringList>

#include "database/procedures/IncomeTax.h"
#include "dormo/bookkeeping/PartnerLookups.h"
#include "dormo/bookkeeping/PartnerReliefs.h"
#include "dormo/bookkeeping/VatRegisterUpdate.h"
#include "dormo/core/Browsers.h"
#include "dormo/core/Configuration.h"
#include "dormo/core/Data.h"
#include "dormo/core/FieldLookups.h"
#include "dormo/core/FormsLibrary.h"
#include "dormo/core/Globals.h"
#include "dormo/core/Tex.h"
#include "dormo/core/UserPreferences.h"
#include "dormo/core/WindowRegistry.h"
#include "dormo/declarations/DaneKryterialne.h"
#include "dormo/declarations/DeclarationLookups.h"
#include "dormo/declarations/EDeklaracje.h"
#include "dormo/declarations/EDeklaracje1.h"
#include "dormo/declarations/EDeklaracje2Zapis.h"
#include "dormo/declarations/OkresDeklaracji.h"
#include "dormo/declarations/OpcjeFirmJednoosobowych.h"
#include "dormo/declarations/SumowanieDeklaracji.h"
#include "dormo/declarations/WzorzecDeklaracji.h"
#include "dormo/framework/TaskDialog.h"
#include "dormo/framework/Xaml.h"
#include "dormo/ledger/Links.h"
#include "dormo/periods/OptionalMessages.h"
#include "dormo/summaries/OtwarcieDeklaracji.h"
#include "dormo/vatverification/WeryfikacjaStatusowVAT.h"
#include "platform/base/Folders.h"
#include "platform/base/HandleException.h"
#include "platform/base/MsgBox.h"
#include "platform/db/ADOConnection.h"
#include "platform/db/ADODataSet.h"
#include "platform/db/Field.h"
#include "platform/db/Parameters.h"
#include "platform/db/ProcedureRegistry.h"
#include "platform/forms/SilnikFormularzy.h"
#include "platform/quenta/EQuenta.h"
#include "platform/tools/DataCzas.h"
#include "platform/vcl/Exception.h"

bool WeryfikacjaPITRCWToku = false;
std::function<int(TDaneKryterialne& dane, const TOtwieranaDeklaracja& deklaracja)> OtworzEFormularz;
std::function<bool(int idFirmy, TDateTime dataOd, TDateTime dataDo, const QString& folder, bool& dodajPliki)>
    PytanieOJPKVAT;
std::function<int(int typ, int idDeklaracji, int idWzorca, int klucz)> OtworzDeklaracjeStarymWzorcem;

namespace {

TADOConnection& bazaOtwarcia() { return *DataM->EditConnection; }

QString dzienOtwarcia(TDateTime d) { return d.Date().toString(Qt::ISODate); }

bool typZ(int typ, std::initializer_list<int> typy) { return std::find(typy.begin(), typy.end(), typ) != typy.end(); }

// The first column of the first row; null without a row (a failed read is logged as no row).
QVariant wartoscOtwarcia(const QString& sql, const QVariantMap& wartosci)
{
    std::unique_ptr<Tex> rows = OpenBoundQuery(sql, wartosci);
    return rows->Eof() ? QVariant() : rows->Field(0)->Value();
}

TDateTime dataOtwarcia(const QVariant& v)
{
    return v.isNull() ? TDateTime() : TDateTime::FromIsoText(v.toString()).value_or(TDateTime());
}

// The lists over stored declarations and their details.
const TKindSet kListyPoOtwarciu{30, 89, 90, 91, 92, 98, 99, 180, 185};

// An empty end is the month of the start.
TDateTime koniecOkresuDanych(const TDaneKryterialne& dane)
{
    return dane.DataKoncowa.IsEmpty() ? TDataCzas::KoniecMiesiaca(dane.DataPoczatkowa) : dane.DataKoncowa;
}

// The DSF-1 of the year Y is due only from a partner taxed by the general rules in Y-1 who made
// his PIT-36 or PIT-36L for Y-1.
bool odmowaDSF1()
{
    const int y = MiesiacAktualny.Rok;
    const int p = TAktualnyUdzialowiec::ID;
    if (KP_GetTypDzialalnosciUdzialowca(p, TDateTime::FromDate(y - 1, 1, 1)) != 1) {
        MsgBoxStop(QStringLiteral("Udziałowiec w roku ") + QString::number(y - 1) +
                   QStringLiteral(" nie był opodatkowany wg zasad ogólnych,\r\nwięc danina solidarnościowa w roku ") +
                   QString::number(y) + QStringLiteral(" nie musi być uiszczana."));
        return true;
    }
    const QVariant pit36 = wartoscOtwarcia(
        QStringLiteral("select 1 from KP_D_PRZEGLADARKA where Typ in (23, 24) and IDWlasciciela = :p and Wlasciwa = 1 "
                       "and Miesiac_Rok >= :od and Miesiac_Rok < :do limit 1"),
        {{QStringLiteral("p"), p},
         {QStringLiteral("od"), QStringLiteral("%1-01-01").arg(y - 1)},
         {QStringLiteral("do"), QStringLiteral("%1-01-01").arg(y)}});
    if (pit36.isNull()) {
        MsgBoxStop(QStringLiteral("Przed sporządzeniem deklaracji DSF-1 składanej w roku ") + QString::number(y) +
                   QStringLiteral("\r\nnależy utworzyć deklarację PIT-36 i/lub PIT-36L za rok ") +
                   QString::number(y - 1) + u'.');
        return true;
    }
    return false;
}

// The VAT declarations of an activity whose VAT a master company files.
bool odmowaFirmyPodrzednej(bool nowa)
{
    const QString master = NazwaFirmyMaster();
    if (master.isEmpty())
        return false;
    if (nowa) {
        MsgBoxStop(QStringLiteral("Zgodnie z aktualną konfiguracją dane nowo tworzonych deklaracji VAT z tej "
                                  "działalności\nbędą zawierane na deklaracji z działalności \"") +
                   master +
                   QStringLiteral("\".\nAby rozliczyć podatek VAT przejdź do tej firmy i uruchom generowanie "
                                  "deklaracji VAT"));
        return true;
    }
    MsgBox(QStringLiteral("Zgodnie z aktualną konfiguracją dane nowo tworzonych deklaracji VAT z tej działalności\nsą "
                          "zawierane na deklaracji z działalności \"") +
               master +
               QStringLiteral("\"\nBieżąca deklaracja powinna zostać usunięta celem uniknięcia błędów w "
                              "rozliczeniach podatku VAT!"),
           QStringLiteral("Ostrzeżenie"), MB_ICONWARNING);
    return false;
}

// The contractor VAT-status verification of a VAT-7's period, and of its VAT-ZD attachment; the
// ids of their headers (0 for none). False: the verification stayed incomplete and the user
// chose not to go on.
bool weryfikacjaStatusowVAT(const TDaneKryterialne& dane, int& naglowek, int& naglowekZD)
{
    const int dni = ProgramOptions::NiewaznyKontrahent;
    const TDateTime koniec = koniecOkresuDanych(dane);
    if (!MsgBoxYesNo(QStringLiteral("Czy przeprowadzić weryfikację statusu VAT kontrahentów przed "
                                    "utworzeniem/otwarciem deklaracji?\nWeryfikacja przeprowadzona zostanie dla "
                                    "dokumentów podlegających odliczeniu.")))
        return true;
    TWeryfikacjaVAT run;
    run.IDFirmy = TAktualnaFirma::ID;
    run.IDRejestru = 0;
    run.Kierunek = 2;
    run.TypVAT = 0;
    run.DataOd = dane.DataPoczatkowa.Date();
    run.DataDo = koniec.Date();
    run.IDUzytkownika = TAktualnyUzytkownik::ID;
    run.DniWaznosci = dni;
    run.AktualizujRejestry = true;
    run.TypObiektu = 3;
    run.IDObiektu = dane.IdDeklaracji;
    run.TylkoOdliczalne = true;
    run.BezParagonow = true;
    run.TylkoEwidencjaNIP = true;
    run.TytulPostepu = QStringLiteral("Weryfikacja statusu VAT kontrahentów w deklaracji VAT-7");
    run.CzyVAT150 = false;
    bool przerwano = false;
    naglowek = WeryfikujStatusyVATKontrahentow(run, &przerwano);
    if (!przerwano && CzyVATZD(TAktualnaFirma::ID, dane.DataPoczatkowa, koniec) != 0) {
        run.TypObiektu = 49;
        run.Kierunek = 0;
        run.TypVAT = 1;
        run.TylkoOdliczalne = false;
        run.CzyVAT150 = true;
        naglowekZD = WeryfikujStatusyVATKontrahentow(run, &przerwano);
    }
    return !przerwano;
}

// The art. 24d reversals left undone in the partner's companies: true when the user stops.
bool odmowaArt24(TDateTime dataOd)
{
    TADODataSet firmy;
    firmy.SetConnection(&bazaOtwarcia());
    firmy.SetRecordset(bazaOtwarcia().ExecProc(QStringLiteral("KP_ListaFirm24DUdzialowca"),
                                       {TAktualnyUdzialowiec::ID, dzienOtwarcia(dataOd)}));
    if (firmy.IsEmpty())
        return false;
    return ShowTaskDialog(
               MB_ICONQUESTION, TDCBF_YES_BUTTON | TDCBF_NO_BUTTON,
               QStringLiteral("W firmach, których udziałowiec jest współwłaścicielem, nie przeprowadzono operacji "
                              "wyksięgowywania zapisów związanych z art. 24 PDOF. \r\nNiewykonanie tej operacji może "
                              "spowodować, że kwoty zaliczek na podatek lub podatku będą nieprawidłowo "
                              "naliczone.\r\n\r\nCzy kontynuować przygotowanie deklaracji ?"),
               QStringLiteral("Uwaga"), QStringLiteral("Nie wykonano niezbędnych operacji w firmach!"),
               QStringLiteral("Pokaż firmy wraz z miesiącami."), BuildXamlBorderedTable(firmy)) != IDYES;
}

// The template of a new declaration: its lookup date and version tag by type.
void wybierzWzorzec(int typ, const TDaneKryterialne& dane, int& idWzorca, QString& formularz, QString& procedura)
{
    TDateTime data = dane.DataPoczatkowa;
    QString znacznik;
    if (typZ(typ, {1, 9, 15, 16, 17, 18, 19, 20, 40, 41, 58, 505, 508})) {
        data = dane.DataKoncowa;
    } else if (typ == 3 && CzyVATKwartalny(dane.DataPoczatkowa) != 0) {
        data = dane.DataKoncowa;
        znacznik = QStringLiteral("VAT7K");
    }
    // An empty end is the month of the start: its template is the start's.
    if (data.IsEmpty())
        data = dane.DataPoczatkowa;
    // Both ledger layouts are valid in 2016: unless the user picks one, the company's book of
    // 2016 decides, and the older is the one in force on the last day of 2015.
    if (typZ(typ, {501, 506}) && ProgramOptions::WyborDeklaracji == 0 && data.Date().year() == 2016 &&
        Dormos::WzorSumowaniaKsiegi(2016) == 2008)
        data = TDateTime::FromDate(2015, 12, 31);
    idWzorca = -1;
    WybierzWzorzecDeklaracji(typ, idWzorca, formularz, znacznik, procedura, data);
}

QString proceduraWzorca(int idWzorca)
{
    return wartoscOtwarcia(QStringLiteral("select coalesce(NazwaProcedury, '') from KP_WZORZEC_DEKLARACJI where ID = :id"),
                           {{QStringLiteral("id"), idWzorca}})
        .toString();
}

// The forms engine made ready for this declaration: its computation, context and window.
void przygotujSilnik(const TDaneKryterialne& dane, const QString& procedura)
{
    PrzygotujSilnikFormularzy();
    UstawKontekstFormularza(dane);
    dormo::forms::SilnikFormularzy().SetTemplateProcedure(procedura);
    formsInit(0, 0);
}

// Where a print to a file without a name goes: the declaration's description as the file's name
// in the user's temporary folder (a name never leads out of it).
QString plikOpisu(int idDeklaracji)
{
    QString nazwa = OpisDeklaracji(idDeklaracji);
    nazwa.replace(u'/', u'_').replace(u'\\', u'_');
    if (nazwa.isEmpty() || nazwa == u"." || nazwa == u"..")
        nazwa = QStringLiteral("deklaracja_") + QString::number(idDeklaracji);
    return TFolders().GetTymczasowyUzytkownika() + u'/' + nazwa + QStringLiteral(".pdf");
}

void drukujWSilniku(int typ, int idWzorca, int tryb, const QString& plik)
{
    if (typZ(typ, {1, 9, 501, 504, 505, 506, 507, 508}) && idWzorca >= 197)
        ShowOptionalMessage(16);
    formsRunPrint(tryb, plik);
}

// The forms engine's run of the prepared declaration: printed, or opened and saved by the answer.
int uruchomSilnik(const TOtwieranaDeklaracja& d, int typ, const TDaneKryterialne& dane, int idWzorca)
{
    QString plik = d.Plik;
    if (plik.isEmpty() && d.TrybWydruku != 0)
        plik = plikOpisu(dane.IdDeklaracji);
    if (d.Drukuj) {
        drukujWSilniku(typ, idWzorca, d.TrybWydruku, plik);
        return -1;
    }
    const int odpowiedz = formsRunForms();
    if (odpowiedz != 6 && odpowiedz != 7 && odpowiedz != 9 && odpowiedz != 10)
        return -1;
    const int id = odpowiedz == 7 || odpowiedz == 9 ? -1 : dane.IdDeklaracji;
    const int zapisana = ZapiszDeklaracje(typ, dane.IdWlasciciela, id, dane.DataPoczatkowa, idWzorca, dane.IdPracownika,
                                          dane.DataKoncowa, true, dane.Znacznik != 0);
    // A stored declaration saved again answers 0 from the save: it is still the one opened.
    const int wynik = zapisana == 0 && id > 0 ? id : zapisana;
    if (odpowiedz == 9 || odpowiedz == 10)
        drukujWSilniku(typ, idWzorca, d.TrybWydruku, plik);
    return wynik;
}

// Every type a declaration of the current templates may have.
constexpr int kTypyOtwarcia[] = {1,  3,  4,  5,  7,  8,  9,  10, 13, 15, 16, 17, 18,  19,  20,  21,  22,  23,  24,  25,  36,
                         37, 38, 39, 40, 41, 42, 43, 44, 45, 46, 48, 50, 51,  52,  53,  54,  55,  56,  57,  58,  59,
                         501, 503, 504, 505, 506, 507, 508};

} // namespace

int OpenEDeclaration(const TOtwieranaDeklaracja& d)
{
    int typ = d.Typ;
    // The contracts behind a PIT-11.
    if (SprawdzUmowyODzieloPIT11(typ, d.Klucz))
        return 0;
    // A stored declaration in the current layout.
    if (d.IdDeklaracji != -1) {
        try {
            KonwertujNaEFormularz(d.IdDeklaracji);
        } catch (const Exception& e) {
            MsgBoxStop(e.Message);
            return 0;
        }
    }
    // The criteria data.
    TDaneKryterialne dane(d.IdDeklaracji);
    dane.IdPracownika = d.Klucz;
    if (d.Klucz != 0)
        dane.RodzajWlasciciela = 2;
    dane.DataPoczatkowa = d.DataOd;
    dane.DataKoncowa = d.DataDo;
    dane.TypDeklaracji = typ;
    // The print right.
    if (d.Drukuj)
        SprawdzUprDrukuj(typ);
    // PIT declarations of the old templates for 2007 on.
    if (typZ(typ, {1, 9, 4}) && CzySaNieaktualneDeklaracjePIT(typ)) {
        MsgBox(QStringLiteral("Znaleziono w bazie danych deklaracje PIT, które nie obowiązują od stycznia 2007.\nAby "
                              "obliczyć poprawnie kwotę podatku do zapłaty należy usunąć te deklaracje a w ich miejsce "
                              "dokonać obliczenia należnego podatku przy pomocy formularzy obliczeniowych zaliczek na "
                              "podatek dochodowy od początku roku aż do bieżącego okresu"),
               QStringLiteral("Informacja"), MB_ICONINFORMATION);
        return 0;
    }
    // DSF-1.
    if (typ == 59 && odmowaDSF1())
        return 0;
    // Entries with NDK amounts.
    if (typZ(typ, {3, 48, 50, 503}) && Dormos::CzyDokumentMa(26, 0) != 0 &&
        ShowOptionalMessage(4) == OptionalAnswerCancel)
        return 0;
    // VAT of several activities.
    if (typZ(typ, {3, 10, 13, 45, 46, 48, 50, 503}) && odmowaFirmyPodrzednej(d.IdDeklaracji == -1))
        return 0;
    // Period and owner.
    const int okres = UstalOkresDeklaracji(dane.IdDeklaracji, typ, d.Drukuj, dane);
    if (okres < 1)
        return okres;
    dane.TypDeklaracji = typ;
    // VII-DO.
    if (typ == 53 && Dormos::AktualizujRejestryVAT(bazaOtwarcia(), TAktualnaFirma::ID, 0, dane.DataPoczatkowa.Date(),
                                                   koniecOkresuDanych(dane).Date(), false) == 0)
        return 0;
    // Contractor VAT status.
    int naglowek = 0;
    int naglowekZD = 0;
    if ((typ == 3 || typ == 503) && !d.Drukuj && !weryfikacjaStatusowVAT(dane, naglowek, naglowekZD))
        return 0;
    // Stored declarations of the period.
    if (dane.IdDeklaracji == -1 && !typZ(typ, {7, 44, 51})) {
        const int wybrana = WybierzIstniejacaDeklaracje(typ, dane.IdWlasciciela, dane.IdPracownika,
                                                        dane.DataPoczatkowa, dane.DataKoncowa);
        if (wybrana == 0)
            return 0;
        dane.SetIdDeklaracji(wybrana);
    }
    const bool nowa = dane.IdDeklaracji == -1;
    // JPK amounts.
    if (ZapytajOImportJPK(dane.IdDeklaracji, typ, dane) == 0)
        return 0;
    // Art. 24 reversals in the partner's companies.
    if (typZ(typ, {1, 9, 23, 24}) && odmowaArt24(dane.DataPoczatkowa))
        return 0;
    const int p = TAktualnyUdzialowiec::ID;
    if (nowa && (typ == 1 || typ == 9)) {
        // Simplified advances.
        const int rok = dane.DataPoczatkowa.Date().year();
        if (KP_D_CzyUzupelnicKwoteUpr(p, rok)) {
            MsgBoxStop(QStringLiteral("Nie uzupełniono kwoty zaliczki na podatek dochodowy płaconej w sposób uproszczony "
                                      "w roku ") +
                       QString::number(rok) +
                       QStringLiteral(" .\nNależy uzupełnić tę kwotę lub wprowadzić nowy sposób opodatkowania "
                                      "podatnika, jeśli zrezygnowano z metody uproszczonej.\nDokument nie będzie "
                                      "utworzony."));
            return 0;
        }
        // Reliefs.
        if (rok >= 2022) {
            Dormos::SprawdzUlgiPrzychoduZwolnionego(p, dane.DataPoczatkowa);
            Dormos::SprawdzUlgeKlasySredniej(p, dane.DataPoczatkowa);
        }
    }
    // PIT-RC.
    if (nowa && (typ == 505 || typ == 508)) {
        if (dane.DataPoczatkowa.Date().year() >= 2022)
            Dormos::SprawdzUlgiPrzychoduZwolnionego(p, dane.DataPoczatkowa);
        if (SprawdzNajemPITRC(typ, dane.DataPoczatkowa, p))
            return 0;
    }
    // A stored declaration of an old template.
    if (!nowa) {
        const int stary = IdWzorcaDeklaracji(dane.IdDeklaracji);
        if (stary >= 0 && stary < 49) {
            if (OtworzDeklaracjeStarymWzorcem)
                return OtworzDeklaracjeStarymWzorcem(typ, dane.IdDeklaracji, stary, dane.IdPracownika);
            MsgBoxAlert(QStringLiteral("Brak biblioteki z właściwą dla danego okresu deklaracją."));
            return 0;
        }
    }
    // Template and engine.
    int idWzorca = -1;
    bool eFormularz = false;
    if (nowa) {
        QString formularz;
        QString procedura;
        wybierzWzorzec(typ, dane, idWzorca, formularz, procedura);
        if (idWzorca == -1)
            return 0;
        eFormularz = CzyWzorzecMaEFormularz(idWzorca);
        if (!eFormularz) {
            przygotujSilnik(dane, procedura);
            ZacznijNowaDeklaracje(formularz);
        }
    } else if (CzyDeklaracjaMaEFormularz(dane.IdDeklaracji)) {
        eFormularz = true;
        idWzorca = IdWzorcaDeklaracji(dane.IdDeklaracji);
    } else {
        przygotujSilnik(dane, proceduraWzorca(IdWzorcaDeklaracji(dane.IdDeklaracji)));
        idWzorca = OdczytajDeklaracje(dane.IdDeklaracji, d.DrukujUPO, d.Drukuj, d.Zaznaczone);
    }
    // The correction names the information it corrects, which its computation compares with.
    if (typ == 13 && !eFormularz && dane.IdKorygowanejVATUE > 0)
        formsAddValue(QStringLiteral("UEKdoUEK"), QString::number(dane.IdKorygowanejVATUE));
    // Vehicles of a VAT-26.
    if (typ == 57 && !d.Drukuj) {
        const QString pojazdy = WybierzSamochodyVAT26();
        if (pojazdy == u"0")
            return 0;
        dane.IdPojazdow = pojazdy;
        // The chosen vehicles stay with the declaration, so it is computed again from them.
        if (!eFormularz)
            formsAddValue(QStringLiteral("Pojazdy"), pojazdy);
    }
    // The template's extra message.
    if (!PokazKomunikatDodatkowy(idWzorca))
        return 0;
    int wynik = -1;
    if (eFormularz) {
        // The e-forms engine.
        dane.IdWzorca = idWzorca;
        if (!d.Plik.isEmpty())
            dane.SciezkaWydruku = d.Plik;
        if (!OtworzEFormularz)
            throw EQuenta(QStringLiteral("Formularze elektroniczne tego wzorca nie są obsługiwane w tej wersji "
                                         "programu.\nDeklaracja nie może być przygotowana."));
        wynik = OtworzEFormularz(dane, d);
    } else if (d.Drukuj && d.DrukujUPO) {
        // The forms engine keeps no receipt: the one stored with the declaration is shown.
        PokazUPODeklaracji(dane.IdDeklaracji);
    } else {
        // The forms engine.
        wynik = uruchomSilnik(d, typ, dane, idWzorca);
    }
    // The verifications belong to the declaration (-1 when none was saved).
    for (const int h : {naglowek, naglowekZD})
        if (h >= 1)
            bazaOtwarcia().Exec(QStringLiteral("update KP_VAT_WERYFIKACJE set IDObiektuPowiazanego = :wynik where ID = :id"),
                        {{QStringLiteral("wynik"), wynik}, {QStringLiteral("id"), h}});
    // Refresh.
    DataM->RefreshBrowsers(true, kListyPoOtwarciu);
    return wynik;
}

void PrzygotujSilnikDeklaracji(const TDaneKryterialne& dane, const QString& procedura) { przygotujSilnik(dane, procedura); }

void UstawKontekstFormularza(const TDaneKryterialne& dane)
{
    const int typ = dane.TypDeklaracji;
    const double a = dane.DataPoczatkowa.Val;
    const double b = dane.DataKoncowa.Val;
    int wartosc = 0;
    double dataA = a;
    double dataB = b;
    double dataC = 0;
    const auto dataZ = [](const QString& sql, int id) {
        return dataOtwarcia(wartoscOtwarcia(sql, {{QStringLiteral("id"), id}})).Val;
    };
    const QString koniecDzialalnosci =
        QStringLiteral("select KP_DATA_ZAK_DZIAL from FIRMA where ID_FIRMY = :id and KP_DATA_ZAK_DZIAL is not null");
    if (typZ(typ, {1, 9})) {
        wartosc = UserPreferences::AdresSiedzibyNaPIT5 ? 1 : 0;
        dataA = TDateTime::FromDate(dane.DataPoczatkowa.Date().year(), 1, 1).Val;
        dataB = a;
    } else if (typZ(typ, {3, 503})) {
        wartosc = dane.DaneZewnetrzne;
    } else if (typZ(typ, {4, 5, 21, 25, 37})) {
        dataB = 0;
    } else if (typZ(typ, {7, 44, 51})) {
        // The person's information: the non-resident's one needs its person as much as the others.
        wartosc = dane.IdPracownika;
        dataA = b;
        dataB = a;
    } else if (typZ(typ, {8, 39, 43, 501, 504, 505, 506, 507, 508})) {
        wartosc = dane.IdPracownika;
    } else if (typZ(typ, {10, 15, 22, 23, 24, 36, 45, 46, 48, 50, 57, 59})) {
        // the period as it stands (the vehicles notice: its company's first expenses from it)
    } else if (typ == 13) {
        wartosc = dane.IdKorygowanejVATUE;
    } else if (typZ(typ, {16, 17, 40, 58, 18, 19, 20, 41})) {
        if (typZ(typ, {20, 41}))
            wartosc = dane.IdPracownika;
        dataA = b;
        dataB = a;
        if (typ == 18 || typ == 20 || typ == 41)
            dataC = dataZ(koniecDzialalnosci, TAktualnaFirma::ID);
        else if (typ == 19)
            dataC = dataZ(QStringLiteral("select DATA_WYKRESLENIA from KP_UDZIALOWIEC where ID = :id and "
                                         "DATA_WYKRESLENIA is not null"),
                          TAktualnyUdzialowiec::ID);
    } else if (typZ(typ, {38, 42})) {
        wartosc = -1;
    } else {
        return;
    }
    formsSetContext(dane.IdWlasciciela, TAktualnyUzytkownik::ID, wartosc, dataA, dataB, dataC, 0, 0);
    // A VAT declaration of a quarter is written as the quarterly variant of its form.
    const bool kwartal = typZ(typ, {3, 503}) && !dane.DataKoncowa.IsEmpty() &&
                         dane.DataKoncowa.Date() > TDataCzas::KoniecMiesiaca(dane.DataPoczatkowa).Date();
    dormo::forms::SilnikFormularzy().SetContextValue(QStringLiteral("kwartalny"),
                                                     kwartal ? QStringLiteral("1") : QStringLiteral("0"));
    // What a form shows of its taxpayer.
    dormo::forms::SilnikFormularzy().SetContextValue(
        QStringLiteral("NIP"), dane.RodzajWlasciciela == -1 ? TAktualnyUdzialowiec::NIP : TAktualnaFirma::NIP);
}

bool SprawdzUmowyODzieloPIT11(int typ, int idPracownika)
{
    if (typ != 7)
        return false;
    const int rok = MiesiacAktualny.Rok;
    const QVariant ile = wartoscOtwarcia(
        QStringLiteral("select count(*) ILE from KP_V_RACHUNKI_UMOWY_ZT where ID_PRACOWNIKA = :pracownik and "
                       "RACHUNEK_DATA >= :od and RACHUNEK_DATA < :do and RODZAJ_UMOWY in ('D','A') and (Oblicz_0PITDM = "
                       "1 or Oblicz_PIT04D = 1 or Oblicz_PIT0OP = 1 or Oblicz_PIT0PE = 1)"),
        {{QStringLiteral("pracownik"), idPracownika},
         {QStringLiteral("od"), QStringLiteral("%1-01-01").arg(rok)},
         {QStringLiteral("do"), QStringLiteral("%1-01-01").arg(rok + 1)}});
    if (ile.isNull() || ile.toInt() <= 0)
        return false;
    return !MsgBoxYesNo(QStringLiteral(
        "W bazie danych znaleziono umowy o dzieło z rachunkami w bieżącym roku, które błędnie zaliczono do przychodów "
        "objętych ulgami Polskiego Ładu.\nTo przypisanie może spowodować nieprawidłowe wypełnienie deklaracji PIT-11 i "
        "należy je usunąć.\nCzy kontynuować tworzenie deklaracji PIT-11?"));
}

bool SprawdzNajemPITRC(int typ, TDateTime dataOd, int idUdzialowca)
{
    if (typ != 505)
        return false;
    bool stop = false;
    if (CzyWsrodDzialalnosciNajem(idUdzialowca, dataOd) && !WeryfikacjaPITRCWToku)
        stop = ShowOptionalMessage(17) == OptionalAnswerCancel;
    WeryfikacjaPITRCWToku = false;
    return stop;
}

bool CzyWsrodDzialalnosciNajem(int idUdzialowca, TDateTime data)
{
    try {
        return !dormo::database::KP_D_DzialalnosciZDatami(bazaOtwarcia(), idUdzialowca, 2, data).isEmpty();
    } catch (const Exception& e) {
        THandleException::SaveToEventLog(e, QStringLiteral("CzyWsrodDzialalnosciNajem"));
        return false;
    }
}

int ZapytajOImportJPK(int idDeklaracji, int typ, TDaneKryterialne& dane)
{
    if (idDeklaracji != -1)
        return 1;
    dane.DaneZewnetrzne = 0;
    if (typ != 3 && typ != 503)
        return 1;
    std::unique_ptr<Tex> firma = OpenBoundQuery(
        QStringLiteral("select coalesce(KP_ImportJPKXML, 0) L, coalesce(KP_FolderXML, '') Folder from FIRMA where "
                       "ID_FIRMY = :id"),
        {{QStringLiteral("id"), TAktualnaFirma::ID}});
    // The question is the JPK bridge's; a program started without it goes on without the files.
    if (firma->Eof() || firma->Field(0)->AsInteger() == 0 || !PytanieOJPKVAT)
        return 1;
    bool dodaj = false;
    if (!PytanieOJPKVAT(TAktualnaFirma::ID, dane.DataPoczatkowa, koniecOkresuDanych(dane), firma->Field(1)->AsString(), dodaj))
        return 0;
    dane.DaneZewnetrzne = dodaj ? 1 : 0;
    return 1;
}

QString WybierzSamochodyVAT26()
{
    QStringList zaznaczone;
    const QString wybrany = DataM->SelectFromBrowser(19, QStringLiteral("0"), nullptr, false, 1, &zaznaczone);
    return zaznaczone.isEmpty() ? wybrany : zaznaczone.join(u',');
}

bool KonwertujNaEFormularz(int idDeklaracji)
{
    TParameters parametry;
    parametry.CreateParameter(QStringLiteral("@KpIdDeklaracji"), ftInteger, pdInput, 0, idDeklaracji);
    parametry.CreateParameter(QStringLiteral("@IdUzytkownika"), ftInteger, pdInput, 0, TAktualnyUzytkownik::ID);
    const dormo::db::Procedure& konwersja = dormo::db::RequireProcedure(QStringLiteral("KP_EDEK_KonwersjaWpFormNaEForm"));
    // The e-forms declaration and the row pointing at it come together or not at all.
    bazaOtwarcia().RunInTransaction([&](TADOConnection& c) {
        dormo::db::CallProcedure(c, konwersja, parametry);
        return true;
    });
    return true;
}

int KopiujDeklaracje(int idDeklaracji)
{
    TParameters parametry;
    parametry.CreateParameter(QStringLiteral("newIdKpDeklaracji"), ftInteger, pdReturnValue, 0, -1);
    parametry.CreateParameter(QStringLiteral("@KpIdDeklaracji"), ftInteger, pdInput, 0, idDeklaracji);
    parametry.CreateParameter(QStringLiteral("@IdUzytkownika"), ftInteger, pdInput, 0, TAktualnyUzytkownik::ID);
    const dormo::db::Procedure& kopia = dormo::db::RequireProcedure(QStringLiteral("KP_EDEK_KopiujDeklaracje"));
    // The copy's amounts are made from its form file: the engine must know the forms folder.
    PrzygotujSilnikFormularzy();
    // The row, its values and messages are copied together or not at all.
    bazaOtwarcia().RunInTransaction([&](TADOConnection& c) {
        dormo::db::CallProcedure(c, kopia, parametry);
        return parametry.ParamByName(QStringLiteral("newIdKpDeklaracji"))->Value.toInt() > 0;
    });
    return parametry.ParamByName(QStringLiteral("newIdKpDeklaracji"))->Value.toInt();
}

int KP_GetTypDzialalnosciUdzialowca(int idUdzialowca, TDateTime data)
{
    return Dormos::SposobRozliczaniaPodatkuUdzialowca(idUdzialowca, data.Date());
}

bool KP_D_CzyUzupelnicKwoteUpr(int idUdzialowca, int rok)
{
    std::unique_ptr<Tex> rows = OpenBoundQuery(
        QStringLiteral("select Rok, coalesce(KWOTA_PD_UPR, 0) from KP_HISTORIA_UDZIALOWCA where IDUdzialowca = :id "
                       "and Rok <= :rok order by Rok desc limit 1"),
        {{QStringLiteral("id"), idUdzialowca}, {QStringLiteral("rok"), rok}});
    // The fixed amount is set anew each year: a year taken over from an earlier one lacks it.
    return !rows->Eof() && rows->Field(0)->AsInteger() < rok && rows->Field(1)->AsFloat() > 0;
}

void RegisterDeclarationOpening()
{
    for (const int typ : kTypyOtwarcia)
        RegisterEDeclarationForm(typ, [](const TOtwarcieDeklaracji& o) {
            TOtwieranaDeklaracja d;
            d.Typ = o.Typ;
            d.IdDeklaracji = o.IdDeklaracji;
            d.IdWzorca = o.IdWzorca;
            d.Klucz = o.Osoba;
            d.Drukuj = o.Drukuj;
            d.DrukujUPO = o.DrukujPotwierdzenie;
            d.Zaznaczone = o.Tekst;
            d.TrybWydruku = o.Tryb;
            d.Plik = o.Plik;
            d.DataOd = o.OkresOd.isValid() ? TDateTime(o.OkresOd) : TDateTime();
            d.DataDo = o.OkresDo.isValid() ? TDateTime(o.OkresDo) : TDateTime();
            return OpenEDeclaration(d);
        });
    // The main window's commands enter through the one opening of every declaration.
    RegisterDeclarationRouting();
    RegisterSoleOwnerCompaniesDialog();
}

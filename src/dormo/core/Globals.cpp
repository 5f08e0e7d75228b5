#include "dormo/core/Globals.h"

#include <vector>

#include "database/procedures/Contributions.h"
#include "database/procedures/VatGroups.h"
#include "dormo/core/Data.h"
#include "platform/tools/ListaParametrow.h"
#include "platform/vcl/Exception.h"
#include "platform/vcl/FormatSettings.h"

// Defined here rather than inline in the header, where every unit that included it compiled the
// registration of their destructors.
QString TAktualnaFirma::Nazwa;
QString TAktualnaFirma::NazwaPelna;
QString TAktualnaFirma::Adres;
QString TAktualnaFirma::Miejscowosc;
QString TAktualnaFirma::Ulica;
QString TAktualnaFirma::KodPocztowy;
QString TAktualnaFirma::NazwaBanku;
QString TAktualnaFirma::NumerRachunku;
QString TAktualnaFirma::EMail;
QString TAktualnaFirma::NIP;
QString TAktualnaFirma::KduPath;
QString TAktualnaFirma::KodProceduryMarzy;
QString TAktualnyUdzialowiec::Nazwisko;
QString TAktualnyUdzialowiec::Imie1;
QString TAktualnyUdzialowiec::Imie2;
QString TAktualnyUdzialowiec::NIP;
QString TAktualnyUdzialowiec::KduPath;
QString TAktualnyUdzialowiec::EMail;
QString TAktualnyUzytkownik::Nazwa;
QString TAktualnyUzytkownik::Imie;
QString TAktualnyUzytkownik::Nazwisko;
QString TAktualnyUzytkownik::Telefon;
QString TAktualnyUzytkownik::Stanowisko;
QString TAktualnePolaczenie::HostProcess;
QString TAktualnePolaczenie::Serwer;
QString TAktualnePolaczenie::Host;
std::array<Stawka, 9> TStawkiRyczaltu::Stawki{};

TStawkiZUS StawkiZUS;
TMiesiacAktualny MiesiacAktualny;
TDateTime DataMiesiacaAktualnego;
TDateTime KoniecMiesiacaAktualnego;
int BrowserMode = 0;
QString BrowserModeText;
TNextBrowserSql NextBrowserSql;
int DefaultCommandTimeout = 60;
int LongDeletionTimeout = 60;

const TDateTime Data20061001 = TDateTime::FromDate(2006, 10, 1);
const TDateTime Data20160408 = TDateTime::FromDate(2016, 4, 8);
const TDateTime Data20200101 = TDateTime::FromDate(2020, 1, 1);
const TDateTime PustaData;

const QStringList NazwyWariantuVAT = {
    QStringLiteral("Brak"),
    QStringLiteral("Dostawa towarów/usług"),
    QStringLiteral("Nabycie - pozostałe"),
    QStringLiteral("Nabycie ŚT - krajowy"),
    QStringLiteral("Nabycie ŚT - WNT"),
    QStringLiteral("Nabycie - odwrotne obciążenie"),
};

const QStringList NazwyTypuVAT = {
    QStringLiteral("Brak"),
    QStringLiteral("Sprzedaż krajowa"),
    QStringLiteral("Sprzedaż WDT"),
    QStringLiteral("Eksport poza UE"),
    QStringLiteral("Zakup krajowy"),
    QStringLiteral("Zakup WNT"),
    QStringLiteral("Import Usług"),
    QStringLiteral("Dost.tow. C.14 (do 07.2015 - C2.12)"),
    QStringLiteral("Sprzedaż Poza Terytorium Kraju"),
    QStringLiteral("Import towarów (art.33a)"),
    QStringLiteral("Wiele pozycji VAT"),
    QStringLiteral("Dost.tow. C.15 (tylko od 07.2015)"),
};

const QStringList NazwyWariantuWSTO = {
    QStringLiteral("Brak"),
    QStringLiteral("Procedura importu IOSS"),
    QStringLiteral("Procedura unijna OSS"),
};

const QStringList NazwyTypuOSS = {
    QStringLiteral("Brak"), QStringLiteral("2a"), QStringLiteral("2b"), QStringLiteral("2c"), QStringLiteral("2d"),
};

const QStringList NazwyMiesiecy = {
    QStringLiteral("Rok"),      QStringLiteral("Styczeń"),   QStringLiteral("Luty"),
    QStringLiteral("Marzec"),   QStringLiteral("Kwiecień"),  QStringLiteral("Maj"),
    QStringLiteral("Czerwiec"), QStringLiteral("Lipiec"),    QStringLiteral("Sierpień"),
    QStringLiteral("Wrzesień"), QStringLiteral("Październik"), QStringLiteral("Listopad"),
    QStringLiteral("Grudzień"),
};

const QString ListaMiesiecyIKwartalow = QStringLiteral(
    "styczeń\r\nluty\r\nmarzec\r\nkwiecień\r\nmaj\r\nczerwiec\r\nlipiec\r\nsierpień\r\nwrzesień\r\n"
    "październik\r\nlistopad\r\ngrudzień\r\nI kw\r\nII kw\r\nIII kw\r\nIV kw");

const QString DormoIniName = QStringLiteral("dormo.ini");
const QString SylvoIniName = QStringLiteral("sylvo.ini");
const QString KpMaxProcedure = QStringLiteral("kp_max");

QString TAktualnaFirma::MarginProcedureCode(int idMarzyDomyslnej)
{
    switch (idMarzyDomyslnej) {
    case 0:
        return QStringLiteral("MR_UZ");
    case 1:
        return QStringLiteral("MR_T");
    default:
        return QStringLiteral("----");
    }
}

void TAktualnaFirma::Reset()
{
    ID = 0;
    Nazwa.clear();
    NazwaPelna.clear();
    Adres.clear();
    Miejscowosc.clear();
    Ulica.clear();
    KodPocztowy.clear();
    NazwaBanku.clear();
    NumerRachunku.clear();
    EMail.clear();
    PlatnikVAT = false;
    IdRodzaju = 0;
    IdRachunku = 0;
    NIP.clear();
    MP = 0;
    KwartalnyVAT = 0;
    VATUEKwartalny = 0;
    Rozliczanie = 0;
    OsobaFizyczna = 0;
    KduPath.clear();
    Ksiega2007 = 0;
    Ksiega2016 = 0;
    DataZakonczenia = {};
    SposobKsiegowaniaMarzy = 0;
    VATDrukujMiesiecznie = 0;
    IdOdpowiedzialnego6 = 0;
    IdOdpowiedzialnego1 = 0;
    IdOdpowiedzialnego2 = 0;
    Miesiac24dPDOF = {};
    Auto24D = 0;
    Wczytana = 0;
    KodProceduryMarzy.clear();
}

void TAktualnyUdzialowiec::Reset()
{
    ID = 0;
    Nazwisko.clear();
    Imie1.clear();
    Imie2.clear();
    NIP.clear();
    KduPath.clear();
    EMail.clear();
}

void TAktualnyUzytkownik::Reset()
{
    ID = 0;
    Nazwa.clear();
    Imie.clear();
    Nazwisko.clear();
    Telefon.clear();
    Stanowisko.clear();
    Grupa1 = false;
    GrupaInna = false;
    OperacjeBezposrednie = false;
    AllowJPK = false;
    AllowMojeKonto = false;
    AllowVAV = false;
}

void TAktualnePolaczenie::Reset()
{
    HostProcess.clear();
    Serwer.clear();
    Host.clear();
    Szyfrowane = false;
}

void TStawkiRyczaltu::Reset()
{
    Rok = 0;
    Liczba = 0;
    Stawki = {};
}

namespace {
std::vector<void (*)()>& extraResets()
{
    static std::vector<void (*)()> resets;
    return resets;
}
} // namespace

void RegisterStateReset(void (*reset)())
{
    for (auto known : extraResets()) {
        if (known == reset)
            return;
    }
    extraResets().push_back(reset);
}

void ResetProgramState()
{
    TAktualnaFirma::Reset();
    TAktualnyUdzialowiec::Reset();
    TAktualnyUzytkownik::Reset();
    TAktualnePolaczenie::Reset();
    TStawkiRyczaltu::Reset();
    StawkiZUS = {};
    MiesiacAktualny = {};
    DataMiesiacaAktualnego = {};
    KoniecMiesiacaAktualnego = {};
    BrowserMode = 0;
    BrowserModeText.clear();
    NextBrowserSql = {};
    DefaultCommandTimeout = 60;
    LongDeletionTimeout = 60;
    ListaParametrow.Reset();
    ResetFormatSettings();
    for (auto reset : extraResets())
        reset();
}

int TAktualnaFirma::GetRCA(TDateTime date)
{
    if (!DataM) throw Exception(QStringLiteral("Brak połączenia z bazą danych."));
    const QVariant value = dormo::database::KP_RCA(*DataM->EditConnection, ID, date);
    return value.isNull() ? -1 : value.toInt();
}

bool TAktualnaFirma::GetCzyWGrupieVAT(int contractorId, const QDate& date)
{
    if (!DataM) throw Exception(QStringLiteral("Brak połączenia z bazą danych."));
    return dormo::database::CzyWspolnaGrupaVAT(*DataM->EditConnection, u'f', ID, u'k', contractorId, date);
}

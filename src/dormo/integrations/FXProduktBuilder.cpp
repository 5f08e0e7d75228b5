#include "dormo/integrations/FXProduktBuilder.h"

#include <functional>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "database/procedures/CashBasis.h"
#include "database/procedures/TaxOrderProducts.h"
#include "dormo/access/GlobalSpecific.h"
#include "dormo/bookkeeping/CompanyAddress.h"
#include "dormo/bookkeeping/LedgerTemplate.h"
#include "dormo/companies/CompanyData.h"
#include "dormo/core/Data.h"
#include "dormo/core/Globals.h"
#include "dormo/core/Scoped.h"
#include "dormo/declarations/OtwarcieEDeklaracji.h"
#include "dormo/edocuments/EDokumentyTools.h"
#include "dormo/efiling/ObslugaDeklaracji.h"
#include "dormo/integrations/FXSprawa.h"
#include "dormo/ledger/PrintPreparation.h"
#include "dormo/mainwindow/Main.h"
#include "platform/base/Context.h"
#include "platform/base/Folders.h"
#include "platform/base/HandleException.h"
#include "platform/base/MsgBox.h"
#include "platform/base/UiService.h"
#include "platform/db/ADOCommand.h"
#include "platform/db/ADOConnection.h"
#include "platform/db/TextMatch.h"
#include "platform/tools/ListaParametrow.h"
#include "platform/vcl/Exception.h"

namespace {

constexpr int kPrgKodDormo = 2;
constexpr int kObiektDeklaracja = 98;
constexpr int kObiektProduktSprawy = 183;
constexpr int kRodzajDeklaracjaXml = 1;
constexpr int kRodzajProduktu = 27;
constexpr int kListaDeklaracji = 30;
constexpr int kListaInformacjiJPK = 146;
constexpr int kSchematJPKV7 = 8;
constexpr int kSlotyRaportu = 82;

void log(const QString& text)
{
    THandleException::SaveToEventLog(text);
}

// Writes the stop line of an operation on the way out, also when it raises; the text is built
// then, so it shows the values of that moment.
class StopLine
{
public:
    explicit StopLine(std::function<QString()> text) : m_text(std::move(text)) {}
    ~StopLine() { log(m_text()); }
    StopLine(const StopLine&) = delete;
    StopLine& operator=(const StopLine&) = delete;

private:
    std::function<QString()> m_text;
};

QDate dateOf(const QVariant& value)
{
    if (value.isNull())
        return {};
    if (value.metaType().id() == QMetaType::QDate)
        return value.toDate();
    if (value.metaType().id() == QMetaType::QDateTime)
        return value.toDateTime().date();
    return QDate::fromString(value.toString().left(10), Qt::ISODate);
}

int intOf(const QVariant& value)
{
    return value.isNull() ? 0 : value.toInt();
}

// A chosen key of a list as a number; a text that is not one counts as -1.
int chosenId(const QString& key)
{
    bool ok = false;
    const int id = key.trimmed().toInt(&ok);
    return ok ? id : -1;
}

// The file filter of the file chooser, as the chooser takes it.
const char* const kFiltrPlikow = "Pliki PDF i XML (*.pdf *.xml);;Pliki PDF (*.pdf);;Pliki XML (*.xml);;"
                                 "Dokumenty tekstowe (*.txt);;Wszystkie pliki (*.*)";

bool isJpkName(const QString& name)
{
    return name == QLatin1String("JPK-V7M") || name == QLatin1String("JPK-V7M-BK") ||
           name == QLatin1String("JPK-V7K") || name == QLatin1String("JPK-V7K-BK");
}

} // namespace

QString SanitizeFileName(const QString& name, QChar replacement)
{
    static const QString reserved = QStringLiteral("<>:\"/\\|?*");
    QString result = name;
    for (QChar& c : result)
        if (c.unicode() < 32 || reserved.contains(c))
            c = replacement;
    return result;
}

TFXProduktBuilder::TFXProduktBuilder(QWidget* owner, TADOCommand* command, int produktId)
    : Sprawa(*this), SprawaProdukt(*this, produktId), Produkt(*this), Firma(*this), Udzialowiec(*this),
      m_owner(owner), m_command(command)
{
    log(QStringLiteral("Start budowania produktu sprawy ID:%1").arg(produktId));
    const dormo::db::Recordset r = connection().Query(
        QStringLiteral("select S.PrgKod, S.Id as SprawaId, S.Id_FX_SprawaTypSlownik, S.Id_Firma, S.Rok, S.Miesiac, "
                       "S.OkresOd, S.OkresDo, S.TerminZakonczenia, SP.ID_DOKUMENTU_PODSTAWOWEGO as eDokumentId, "
                       "SP.DeklaracjaId, PS.Id as ProduktId, PS.Nazwa as ProduktNazwa, "
                       "PS.FormatDeklaracji as ProduktFormatDeklaracji, PS.Typ as ProduktTyp, "
                       "PS.WymaganeUPO as ProduktWymaganeUPO, F.NAZWA_PELNA as FirmaNazwaPelna, F.NIP as FirmaNIP, "
                       "F.ID_FIRMY as FirmaId, S.Id_Udzialowiec, U.NAZWISKO as UdzialowiecNazwisko, "
                       "U.IMIE_1 as UdzialowiecImie "
                       "from FX_SprawaProdukt SP with(nolock) "
                       "inner join FX_Sprawa S with(nolock) on S.Id = SP.Id_FX_Sprawa "
                       "inner join FX_ProduktSlownik PS with(nolock) on PS.Id = SP.Id_FX_ProduktSlownik "
                       "left join KP_V_FIRMA F with(nolock) on F.ID_FIRMY = S.Id_Firma "
                       "left join KP_UDZIALOWIEC U with(nolock) on U.ID = S.Id_Udzialowiec "
                       "where SP.Id = :id"),
        {{QStringLiteral("id"), produktId}});
    if (r->AtEnd())
        throw Exception(QStringLiteral("Nie odnaleziono produktu sprawy ID:%1").arg(produktId));
    auto v = [&r](const char* name) {
        const QStringList& names = r->ColumnNames();
        for (int i = 0; i < names.size(); ++i)
            if (names[i].compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
                return r->Value(i);
        throw Exception(QStringLiteral("Brak kolumny %1 produktu sprawy.").arg(QLatin1String(name)));
    };
    Sprawa.PrgKod = intOf(v("PrgKod"));
    Sprawa.Id = intOf(v("SprawaId"));
    Sprawa.TypSprawy = quint8(intOf(v("Id_FX_SprawaTypSlownik")));
    Sprawa.Rok = intOf(v("Rok"));
    Sprawa.Miesiac = intOf(v("Miesiac"));
    Sprawa.OkresOd = dateOf(v("OkresOd"));
    Sprawa.OkresDo = dateOf(v("OkresDo"));
    Sprawa.TerminZakonczenia = dateOf(v("TerminZakonczenia"));
    SprawaProdukt.EDokumentId = v("eDokumentId").isNull() ? -1 : v("eDokumentId").toInt();
    SprawaProdukt.EDeklaracjaId = v("DeklaracjaId").isNull() ? -1 : v("DeklaracjaId").toInt();
    Produkt.Id = intOf(v("ProduktId"));
    Produkt.Typ = quint8(intOf(v("ProduktTyp")));
    Produkt.Nazwa = v("ProduktNazwa").toString().toUpper();
    // The kind's format is a number (1 XML, 2 PDF); anything else is no format.
    bool formatOk = false;
    const int format = v("ProduktFormatDeklaracji").toString().trimmed().toInt(&formatOk);
    Produkt.FormatDeklaracji = quint8(formatOk && format >= 0 && format < 256 ? format : 0);
    Produkt.WymaganeUPO = intOf(v("ProduktWymaganeUPO")) != 0;
    Firma.Id = intOf(v("Id_Firma"));
    Udzialowiec.Id = intOf(v("Id_Udzialowiec"));
    const QString nazwisko = v("UdzialowiecNazwisko").toString();
    if (Udzialowiec.Id != 0 && !v("UdzialowiecNazwisko").isNull())
        Udzialowiec.Nazwa = nazwisko + u' ' + v("UdzialowiecImie").toString();
    if (Firma.Id != 0 && !v("FirmaId").isNull()) {
        Firma.NazwaPelna = v("FirmaNazwaPelna").toString();
        Firma.NIP = v("FirmaNIP").toString();
        if (Sprawa.OkresOd.isValid()) {
            Firma.Adres = Dormos::AdresFirmy(connection(), Firma.Id, Sprawa.OkresOd).Adres;
            Firma.RodzajDzialalnosci =
                KP_ID_RODZAJU(connection(), Firma.Id, Sprawa.OkresOd.year(), QStringLiteral("D")).value_or(0);
            Firma.CzyPITKasowy = dormo::database::CzyPITKasowy(connection(), Firma.Id, Sprawa.OkresOd);
        }
    }
}

TFXProduktBuilder::~TFXProduktBuilder() = default;

TADOConnection& TFXProduktBuilder::connection() const
{
    TADOConnection* db = m_command ? m_command->Connection() : nullptr;
    if (!db && DataM)
        db = DataM->EditConnection;
    if (!db)
        throw Exception(QStringLiteral("Brak połączenia z bazą danych."));
    return *db;
}

QString TFXProduktBuilder::produkt() const
{
    return QStringLiteral("%1(%2)").arg(Produkt.Nazwa).arg(SprawaProdukt.Id);
}

QString TFXProduktBuilder::plikProduktu()
{
    if (!m_folder) {
        auto folder = std::make_unique<QTemporaryDir>(TFolders().GetTymczasowyUzytkownika() +
                                                      QStringLiteral("/produkt-XXXXXX"));
        if (!folder->isValid())
            throw Exception(QStringLiteral("Nie można utworzyć folderu tymczasowego: ") + folder->errorString());
        m_folder = std::move(folder);
    }
    const QString name = Produkt.Nazwa + u'_' + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddHHmmss"));
    return m_folder->path() + u'/' + SanitizeFileName(name, u'_');
}

void TFXProduktBuilder::TSprawaProdukt::UstawDokument(int id)
{
    if (id == EDokumentId)
        return;
    Builder.connection().Exec(
        QStringLiteral("update FX_SprawaProdukt set ID_DOKUMENTU_PODSTAWOWEGO = :doc where Id = :id"),
        {{QStringLiteral("doc"), id == -1 ? QVariant(QMetaType(QMetaType::Int)) : QVariant(id)},
         {QStringLiteral("id"), Id}});
    EDokumentId = id;
    log(QStringLiteral("Przypisano produktowi sprawy ID:%1 e-Dokument ID:%2").arg(Id).arg(id));
}

void TFXProduktBuilder::TSprawaProdukt::UstawDeklaracje(int id)
{
    if (id == EDeklaracjaId)
        return;
    Builder.connection().Exec(QStringLiteral("update FX_SprawaProdukt set DeklaracjaId = :decl where Id = :id"),
                              {{QStringLiteral("decl"), id == -1 ? QVariant(QMetaType(QMetaType::Int)) : QVariant(id)},
                               {QStringLiteral("id"), Id}});
    EDeklaracjaId = id;
    log(QStringLiteral("Przypisano produktowi sprawy ID:%1 e-Deklarację ID:%2").arg(Id).arg(id));
}

void TFXProduktBuilder::WeryfikujKontekst()
{
    log(QStringLiteral("Start weryfikacji kontekstu produktu sprawy %1").arg(produkt()));
    StopLine stop([this] { return QStringLiteral("Stop weryfikacji kontekstu produktu sprawy %1").arg(produkt()); });
    auto stopWith = [](const QString& text) { throw Exception(text); };
    const bool firmy = Firma.Id != 0;
    const bool udzialowca = Udzialowiec.Id != 0;
    const TContext::TState stan = Ctx ? Ctx->GetState() : TContext::Empty;
    if (Sprawa.PrgKod != kPrgKodDormo)
        stopWith(QStringLiteral("Nie można kontynuować, sprawa nie dotyczy Velmo Dormo!"));
    if (!firmy && !udzialowca)
        stopWith(QStringLiteral("Nie można kontynuować, w sprawie nie określono kontekstu firmy lub udziałowca!"));
    if (firmy && udzialowca)
        stopWith(QStringLiteral("Nie można kontynuować, w sprawie określono jednocześnie kontekst firmy i udziałowca!"));
    if (firmy && stan == TContext::Partner)
        stopWith(QStringLiteral("Nie można kontynuować, sprawa dotyczy firmy '%1'[%2], aktualnie wybrany jest "
                                "udzialowiec '%3 %4'[%5]!")
                     .arg(Firma.NazwaPelna)
                     .arg(Firma.Id)
                     .arg(TAktualnyUdzialowiec::Nazwisko, TAktualnyUdzialowiec::Imie1)
                     .arg(TAktualnyUdzialowiec::ID));
    if (udzialowca && stan == TContext::Company)
        stopWith(QStringLiteral("Nie można kontynuować, sprawa dotyczy udzialowca '%1'[%2], aktualnie wybrana jest "
                                "firma '%3'[%4]!")
                     .arg(Udzialowiec.Nazwa)
                     .arg(Udzialowiec.Id)
                     .arg(TAktualnaFirma::Nazwa)
                     .arg(TAktualnaFirma::ID));
    if (firmy && TAktualnaFirma::ID != 0 && TAktualnaFirma::ID != Firma.Id)
        stopWith(QStringLiteral("Nie można kontynuować, sprawa dotyczy firmy '%1'[%2], aktualnie wybrana jest inna "
                                "'%3'[%4]!")
                     .arg(Firma.NazwaPelna)
                     .arg(Firma.Id)
                     .arg(TAktualnaFirma::Nazwa)
                     .arg(TAktualnaFirma::ID));
    if (udzialowca && TAktualnyUdzialowiec::ID != 0 && TAktualnyUdzialowiec::ID != Udzialowiec.Id)
        stopWith(QStringLiteral("Nie można kontynuować, sprawa dotyczy udziałowca '%1'[%2], aktualnie wybrany jest "
                                "inny '%3 %4'[%5]!")
                     .arg(Udzialowiec.Nazwa)
                     .arg(Udzialowiec.Id)
                     .arg(TAktualnyUdzialowiec::Nazwisko, TAktualnyUdzialowiec::Imie1)
                     .arg(TAktualnyUdzialowiec::ID));
    if (!Sprawa.OkresOd.isValid())
        stopWith(QStringLiteral("Nie można kontynuować, nie określono daty początku okresu którego sprawa dotyczy!"));
    if (!Sprawa.OkresDo.isValid())
        stopWith(QStringLiteral("Nie można kontynuować, nie określono daty końca okresu którego sprawa dotyczy!"));
    if ((Sprawa.RokOkresu() != MiesiacAktualny.Rok || Sprawa.MiesiacOkresu() != MiesiacAktualny.Miesiac) &&
        (!FMain || !FMain->CanChangeYear(Sprawa.RokOkresu(), Sprawa.MiesiacOkresu())))
        stopWith(QStringLiteral("Przerwano!"));
    if (Produkt.Typ == 2 && Produkt.FormatDeklaracji == 0)
        stopWith(QStringLiteral("Nie można kontynuować, produkt sprawy jest e-Deklaracją a nie określono jej formatu!"));
}

void TFXProduktBuilder::UstawKontekst()
{
    WeryfikujKontekst();
    log(QStringLiteral("Start ustawiania kontekstu produktu sprawy %1").arg(produkt()));
    if (Sprawa.RokOkresu() != MiesiacAktualny.Rok || Sprawa.MiesiacOkresu() != MiesiacAktualny.Miesiac) {
        if (!FMain)
            throw Exception(QStringLiteral("Brak okna głównego programu."));
        FMain->SetCurrentMonth(Sprawa.RokOkresu(), Sprawa.MiesiacOkresu());
    }
    log(QStringLiteral("Stop ustawiania kontekstu produktu sprawy %1").arg(produkt()));
}

void TFXProduktBuilder::Przygotuj()
{
    UstawKontekst();
    switch (Produkt.Typ) {
    case 1:
        PodlaczPlik();
        break;
    case 2:
        UtworzDeklaracje();
        break;
    case 3:
        UtworzRaport();
        break;
    case 4:
        PodlaczJPK();
        break;
    default:
        break;
    }
}

void TFXProduktBuilder::Odlacz()
{
    log(QStringLiteral("Start odłączania e-Dokumentu (%1) od produktu sprawy %2")
            .arg(SprawaProdukt.EDokumentId)
            .arg(Produkt.Nazwa));
    const int dokument = SprawaProdukt.EDokumentId;
    SprawaProdukt.UstawDeklaracje(-1);
    SprawaProdukt.UstawDokument(-1);
    dormo::database::FX_eDokumentUsunJezeliZFX(connection(), SprawaProdukt.Id, dokument);
    log(QStringLiteral("Stop odłączania e-Dokumentu (%1) od produktu sprawy %2")
            .arg(SprawaProdukt.EDokumentId)
            .arg(Produkt.Nazwa));
}

void TFXProduktBuilder::PodlaczPlik()
{
    log(QStringLiteral("Start łączenia produktu sprawy %1 ze wskazanym plikiem").arg(produkt()));
    StopLine stop(
        [this] { return QStringLiteral("Stop łączenia produktu sprawy %1 ze wskazanym plikiem").arg(produkt()); });
    const QString plik = UiService::Current().OpenFileName(QStringLiteral("Wyberz plik"),
                                                           TFolders().GetDokumentowUzytkownika(),
                                                           QString::fromLatin1(kFiltrPlikow));
    if (plik.isEmpty()) {
        log(QStringLiteral("Dla produktu sprawy %1 nie wskazano pliku").arg(produkt()));
        return;
    }
    const QString pelna = QDir::toNativeSeparators(plik);
    log(QStringLiteral("Dla produktu sprawy %1 wskazano plik %2").arg(produkt(), pelna));
    int nowy = -1;
    // A store that gives no document id has stored nothing the product could link to.
    if (EDokumentyImportFile(kObiektProduktSprawy, SprawaProdukt.Id, plik, nowy, kRodzajProduktu) == 0 || nowy < 1)
        throw Exception(QStringLiteral("Plik '%1' jako produkt sprawy '%2' nie został dodany do e-Dokumentów!")
                            .arg(pelna, Produkt.Nazwa));
    log(QStringLiteral("Wstawiono plik '%1' dla produktu sprawy %2 do e-Dokumentów ID:%3")
            .arg(pelna, produkt())
            .arg(nowy));
    SprawaProdukt.UstawDokument(nowy);
}

void TFXProduktBuilder::PodlaczZeDokumentow()
{
    log(QStringLiteral("Start łączenia produktu sprawy %1 z zapisem w e-Dokumentach").arg(produkt()));
    CheckAccess(QStringLiteral("KP.Ud.DokPow"), true, 0);
    const int dokument = EDokumentyShowMainView();
    if (dokument != 0) {
        SprawaProdukt.UstawDokument(dokument);
        log(QStringLiteral("Połączono produktu sprawy %1 z zapisem w e-Dokumentach ID:%2").arg(produkt()).arg(dokument));
    }
    log(QStringLiteral("Stop łączenia produktu sprawy %1 z zapisem w e-Dokumentach").arg(produkt()));
}

int TFXProduktBuilder::TypDeklaracji()
{
    const dormo::db::Recordset r =
        connection().Query(QStringLiteral("select typ, obslugiwana from KP_TYP_DEKLARACJI with(nolock) where "
                                          "FOLDCASE(nazwa) = :nazwa order by typ"),
                           {{QStringLiteral("nazwa"), dormo::db::FoldCase(Produkt.Nazwa)}});
    if (r->AtEnd())
        throw Exception(QStringLiteral("e-Deklaracja tego typu '%1' nie jest obsługiwana!").arg(Produkt.Nazwa));
    const int typ = r->Value(0).toInt();
    r->Next();
    if (!r->AtEnd())
        throw Exception(QStringLiteral("Jest więcej niż jeden wzorzec dla e-Deklaracji '%1'!").arg(Produkt.Nazwa));
    return typ;
}

int TFXProduktBuilder::IdDokumentuDeklaracji()
{
    return dormo::database::FX_IdDokumentuPodstawowegoDlaDeklaracji_FN(connection(), SprawaProdukt.EDeklaracjaId);
}

void TFXProduktBuilder::UtworzDeklaracje()
{
    log(QStringLiteral("Start tworzenia dla produktu sprawy %1 e-Deklaracji ID:%2")
            .arg(produkt())
            .arg(SprawaProdukt.EDeklaracjaId));
    StopLine stop([this] {
        return QStringLiteral("Stop tworzenia dla produktu sprawy %1 e-Deklaracji ID:%2")
            .arg(produkt())
            .arg(SprawaProdukt.EDeklaracjaId);
    });
    const bool miala = SprawaProdukt.EDeklaracjaId != -1;
    bool edytuj = true;
    if (miala) {
        QString pytanie;
        if (!Produkt.WymaganeUPO)
            pytanie = QStringLiteral("Dla tego produktu istnieje już e-Deklaracja!\nCzy napewno ją edytować?");
        else if (CzyEDeklaracjaNiezakonczona(SprawaProdukt.EDeklaracjaId))
            pytanie = QStringLiteral("Dla tego produktu istnieje już e-Deklaracja ale nie odebrano jeszcze UPO!\nCzy "
                                     "chcesz ją edytować?");
        else
            pytanie = QStringLiteral("Dla tego produktu istnieje już e-Deklaracja z odebranym UPO!\nCzy napewno chcesz "
                                     "ją edytować?");
        edytuj = MsgBoxYesNo(pytanie);
    }
    if (edytuj) {
        TOtwieranaDeklaracja d;
        d.Typ = TypDeklaracji();
        d.IdDeklaracji = SprawaProdukt.EDeklaracjaId;
        d.IdWzorca = -1;
        d.DataOd = TDateTime(Sprawa.OkresOd);
        d.DataDo = TDateTime(Sprawa.OkresDo);
        d.RejestrujZmiane = true;
        const int wynik = OpenEDeclaration(d);
        log(QStringLiteral("Zakończono tworzenie/edycje e-Deklaracji dla produkt sprawy %1 z rezultatem %2")
                .arg(produkt())
                .arg(wynik));
        if (wynik < 0 && !miala)
            throw Exception(
                QStringLiteral("Przerwano tworzenie e-Deklaracji dla produktu sprawy '%1'!").arg(Produkt.Nazwa));
        if (wynik > 0 && wynik != SprawaProdukt.EDeklaracjaId) {
            SprawaProdukt.UstawDeklaracje(wynik);
            log(QStringLiteral("Produkt sprawy %1 połączono z e-Deklaracją ID:%2").arg(produkt()).arg(wynik));
        }
    }
    if (SprawaProdukt.EDeklaracjaId != -1)
        ProcesujDeklaracje();
}

void TFXProduktBuilder::PodlaczDeklaracje()
{
    log(QStringLiteral("Start łączenia produktu sprawy %1 ze wskazaną e-Deklaracją").arg(produkt()));
    StopLine stop([this] {
        return QStringLiteral("Stop łączenia produktu sprawy %1 ze wskazaną e-Deklaracją").arg(produkt());
    });
    const TContext::TState stan = Ctx ? Ctx->GetState() : TContext::Empty;
    if (stan == TContext::Partner)
        CheckAccess(QStringLiteral("KP.Ud.Op.PrzeglDekl"), true, 0);
    else if (stan == TContext::Company)
        CheckAccess(QStringLiteral("KP.Fm.Op.PrzeglDekl"), true, 0);
    else
        throw Exception(
            QStringLiteral("Przeglądarka e-Deklaracji może pracować tylko w kontekście firmy lub udziałowca!"));
    const int typ = TypDeklaracji();
    ListaParametrow.AddParametr(QStringLiteral("FiltrDeklaracjDlaIDTypu"), typ);
    ListaParametrow.AddParametr(QStringLiteral("FiltrDeklaracjDlaOkresOd"), Sprawa.OkresOd);
    ListaParametrow.AddParametr(QStringLiteral("FiltrDeklaracjDlaOkresDo"), Sprawa.OkresDo);
    const int wybrana = chosenId(DataM->SelectFromBrowser(kListaDeklaracji, QStringLiteral("0")));
    if (wybrana <= 0)
        return;
    SprawaProdukt.UstawDeklaracje(wybrana);
    const int dokument = IdDokumentuDeklaracji();
    if (dokument < 1) {
        ProcesujDeklaracje();
        return;
    }
    log(QStringLiteral("Produkt sprawy %1 połączono z istniejącą w e-Dokumentach ID:%2 e-Deklaracją ID:%3")
            .arg(produkt())
            .arg(dokument)
            .arg(SprawaProdukt.EDeklaracjaId));
    SprawaProdukt.UstawDokument(dokument);
}

void TFXProduktBuilder::ProcesujDeklaracje()
{
    log(QStringLiteral("Start procesowania e-Deklaracji %1 dla produktu sprawy %2")
            .arg(SprawaProdukt.EDeklaracjaId)
            .arg(produkt()));
    StopLine stop([this] {
        return QStringLiteral("Stop procesowania e-Deklaracji %1 dla produktu sprawy %2")
            .arg(SprawaProdukt.EDeklaracjaId)
            .arg(produkt());
    });
    if (SprawaProdukt.EDeklaracjaId < 1)
        throw Exception(
            QStringLiteral("Nie istnieje jeszcze e-Deklaracja dla tego produktu sprawy '%1'!").arg(Produkt.Nazwa));
    if (Produkt.WymaganeUPO && CzyEDeklaracjaNiezakonczona(SprawaProdukt.EDeklaracjaId)) {
        {
            TFObslugaDeklaracji okno(m_owner);
            okno.SetIdDeklaracji(SprawaProdukt.EDeklaracjaId);
            okno.ShowModal();
        }
        if (CzyEDeklaracjaNiezakonczona(SprawaProdukt.EDeklaracjaId))
            return;
    }
    ZapiszDeklaracjeWDokumentach();
}

void TFXProduktBuilder::ZapiszDeklaracjeWDokumentach()
{
    log(QStringLiteral("Start zapisu e-Deklaracji dla produktu sprawy %1 e-Dokumentu").arg(produkt()));
    StopLine stop(
        [this] { return QStringLiteral("Stop zapisu e-Deklaracji dla produktu sprawy %1 e-Dokumentu").arg(produkt()); });
    const int deklaracja = SprawaProdukt.EDeklaracjaId;
    if (deklaracja < 1)
        throw Exception(
            QStringLiteral("Nie istnieje jeszcze e-Deklaracja dla tego produktu sprawy '%1'!").arg(Produkt.Nazwa));
    const int istniejacy = IdDokumentuDeklaracji();
    if (istniejacy != -1) {
        SprawaProdukt.UstawDokument(istniejacy);
        log(QStringLiteral("W e-Dokumentach istnieje już zapis e-Deklaracji dla produktu sprawy %1").arg(produkt()));
        return;
    }
    if (Produkt.FormatDeklaracji == 1 && Produkt.WymaganeUPO && CzyEDeklaracjaNiezakonczona(deklaracja)) {
        log(QStringLiteral("Produkt sprawy %1 wymaga wysłania i odebrania UPO, nie zostanie bezpośrednio zapisany do "
                           "e-Dokumentów")
                .arg(produkt()));
        return;
    }
    QString plik = plikProduktu();
    int obiekt = 0;
    int idObiektu = 0;
    int rodzaj = 0;
    if (Produkt.FormatDeklaracji == 1) {
        plik += QStringLiteral(".xml");
        obiekt = kObiektDeklaracja;
        idObiektu = deklaracja;
        rodzaj = kRodzajDeklaracjaXml;
        log(QStringLiteral("Zapis dla produktu sprawy %1 pliku z XML-em %2").arg(produkt(), plik));
        const QString xml =
            connection()
                .Scalar(QStringLiteral("select E_DEKLARACJA from KP_DEKLARACJA with(nolock) where ID = :id"),
                        {{QStringLiteral("id"), deklaracja}})
                .toString();
        if (xml.isEmpty())
            throw Exception(QStringLiteral("Nie znaleziono e-Deklaracji '%1' w bazie danych!").arg(Produkt.Nazwa));
        QFile out(plik);
        if (!out.open(QIODevice::WriteOnly) || out.write(xml.toUtf8()) < 0 || !out.flush())
            throw Exception(QStringLiteral("Nie można zapisać pliku %1: %2").arg(plik, out.errorString()));
    } else if (Produkt.FormatDeklaracji == 2) {
        plik += QStringLiteral(".pdf");
        obiekt = kObiektProduktSprawy;
        idObiektu = SprawaProdukt.Id;
        rodzaj = kRodzajProduktu;
        log(QStringLiteral("Tworzenie dla produktu sprawy %1 pliku z wydrukiem %2").arg(produkt(), plik));
        TOtwieranaDeklaracja d;
        d.Typ = TypDeklaracji();
        d.IdDeklaracji = deklaracja;
        d.IdWzorca = -1;
        d.Drukuj = true;
        d.TrybWydruku = 7;
        d.Plik = plik;
        OpenEDeclaration(d);
    } else {
        throw Exception(QStringLiteral("Nie okreslono formatu dla e-Deklaracji '%1'!").arg(Produkt.Nazwa));
    }
    struct RemoveFile
    {
        QString path;
        ~RemoveFile() { QFile::remove(path); }
    } remove{plik};
    if (!QFile::exists(plik))
        throw Exception(QStringLiteral("Plik z e-Deklaracją '%1' nie powstał!").arg(Produkt.Nazwa));
    log(QStringLiteral("Wstawianie dla produktu sprawy %1 pliku %2 do e-Dokumentów").arg(produkt(), plik));
    int nowy = -1;
    if (EDokumentyImportFile(obiekt, idObiektu, plik, nowy, rodzaj) == 0 || nowy < 1)
        throw Exception(QStringLiteral("Plik e-Deklaracji '%1' nie został dodany do e-Dokumentów!").arg(Produkt.Nazwa));
    log(QStringLiteral("Wstawiono plik '%1' dla produktu sprawy %2 do e-Dokumentów ID:%3")
            .arg(plik, produkt())
            .arg(nowy));
    SprawaProdukt.UstawDokument(nowy);
}

QVariantList TFXProduktBuilder::ParametryRaportu() const
{
    QVariantList p(kSlotyRaportu);
    p[0] = Firma.Id;
    p[1] = Firma.Adres;
    p[2] = Firma.NazwaPelna;
    p[3] = Firma.NIP;
    p[4] = Sprawa.MiesiacOkresu();
    p[5] = Sprawa.RokOkresu();
    p[6] = TAktualnyUzytkownik::ID;
    p[63] = Sprawa.OkresOd;
    p[64] = Sprawa.OkresDo;
    return p;
}

void TFXProduktBuilder::UtworzRaport()
{
    log(QStringLiteral("Start tworzenia dla produktu sprawy %1 raportu").arg(produkt()));
    QString plik;
    struct Cleanup
    {
        TFXProduktBuilder* builder;
        QString* path;
        ~Cleanup()
        {
            if (!path->isEmpty())
                QFile::remove(*path);
            log(QStringLiteral("Stop tworzenia dla produktu sprawy %1 raportu").arg(builder->produkt()));
        }
    } cleanup{this, &plik};
    const QString bazowy = plikProduktu();
    if (Produkt.Nazwa == QLatin1String("KPIR") || Produkt.Nazwa == QLatin1String("EWID-PRZYCH")) {
        QString raport;
        QVariantList parametry = ParametryRaportu();
        switch (Firma.RodzajDzialalnosci) {
        case 1:
            CheckAccess(QStringLiteral("KP.Rap.Ksieg.KPiR"), true, 0);
            parametry[44] = CzyNowyWzorKPiR(Sprawa.RokOkresu());
            parametry[45] = CzyWzorKPiR2017(Sprawa.RokOkresu());
            parametry[65] = Firma.CzyPITKasowy;
            parametry[6] = TAktualnyUzytkownik::ID;
            Dormos::AktualizujIPrzenumerujX(Firma.Id, Sprawa.OkresOd, Sprawa.OkresDo);
            raport = QStringLiteral("Ksiega");
            break;
        case 2:
            CheckAccess(QStringLiteral("KP.Rap.EP"), true, 0);
            raport = QStringLiteral("EwidencjaPiR");
            break;
        case 3:
            CheckAccess(QStringLiteral("KP.Rap.EPiR"), true, 0);
            Dormos::AktualizujIPrzenumerujRC(Firma.Id, Sprawa.OkresOd, Sprawa.OkresDo);
            raport = QStringLiteral("EwidencjaPrzychodow");
            break;
        default:
            throw Exception(QStringLiteral("Nieznany rodziaj działalności %1 raportu '%2'!")
                                .arg(Firma.RodzajDzialalnosci)
                                .arg(Produkt.Nazwa));
        }
        plik = bazowy + QStringLiteral(".pdf");
        DataM->RunReportToFile(raport, 1, parametry, plik);
    } else if (Produkt.Nazwa == QLatin1String("RAP-DOK")) {
        const QByteArray xml =
            dormo::database::KP_FX_RAP_DOK(connection(), Firma.Id, Sprawa.OkresOd, Sprawa.OkresDo);
        if (xml.isEmpty())
            throw Exception(QStringLiteral("Raport '%1' nie zwrócił danych!").arg(Produkt.Nazwa));
        plik = bazowy + QStringLiteral(".xml");
        QFile out(plik);
        if (!out.open(QIODevice::WriteOnly) || out.write(xml) != xml.size() || !out.flush())
            throw Exception(QStringLiteral("Nie można zapisać pliku %1: %2").arg(plik, out.errorString()));
    } else {
        throw Exception(QStringLiteral("Nie odnaleziono raportu '%1'!").arg(Produkt.Nazwa));
    }
    if (!QFile::exists(plik))
        throw Exception(QStringLiteral("Plik z raportem '%1' nie powstał!").arg(Produkt.Nazwa));
    log(QStringLiteral("Wstawianie raportu dla produktu sprawy %1 do e-Dokumentów").arg(produkt()));
    int nowy = -1;
    if (EDokumentyImportFile(kObiektProduktSprawy, SprawaProdukt.Id, plik, nowy, kRodzajProduktu) == 0 || nowy < 1)
        throw Exception(QStringLiteral("Plik raportu '%1' nie został dodany do e-Dokumentów!").arg(Produkt.Nazwa));
    log(QStringLiteral("Wstawiono raport dla produktu sprawy %1 do e-Dokumentów ID:%2").arg(produkt()).arg(nowy));
    SprawaProdukt.UstawDokument(nowy);
}

void TFXProduktBuilder::PodlaczJPK()
{
    log(QStringLiteral("Start łączenia produktu sprawy %1 ze JPK").arg(produkt()));
    StopLine stop([this] { return QStringLiteral("Stop łączenia produktu sprawy %1 ze JPK").arg(produkt()); });
    if (!isJpkName(Produkt.Nazwa))
        throw Exception(QStringLiteral("Nie odnaleziono e-Deklaracji '%1'!").arg(Produkt.Nazwa));
    ListaParametrow.AddParametr(QStringLiteral("IDFirmyJPK"), Firma.Id);
    ListaParametrow.AddParametr(QStringLiteral("FiltrInformacjaJPKDlaKodSchematu"), kSchematJPKV7);
    ListaParametrow.AddParametr(QStringLiteral("FiltrInformacjaJPKDlaOkresOd"), Sprawa.OkresOd);
    ListaParametrow.AddParametr(QStringLiteral("FiltrInformacjaJPKDlaOkresDo"), Sprawa.OkresDo);
    ListaParametrow.AddParametr(QStringLiteral("FiltrInformacjaJPKDlaStan"), 0);
    ListaParametrow.AddParametr(QStringLiteral("FiltrInformacjaJPKDlaStanJPK"), 11);
    const int rekord = chosenId(DataM->SelectFromBrowser(kListaInformacjiJPK, QStringLiteral("0")));
    if (rekord <= 0)
        return;
    {
        TWaitCursor hourglass;
        dormo::database::FX_InformacjeJPKDodajDoProduktu_P(connection(), SprawaProdukt.Id, rekord, kSchematJPKV7, true,
                                                           TAktualnyUzytkownik::ID);
    }
    log(QStringLiteral("Połączono produktu sprawy %1 ze JPK").arg(produkt()));
}

void RegisterTaxOrderProducts()
{
    TFFXSprawa::UstawBudowniczegoProduktu(
        [](TFFXSprawa::TOperacjaProduktu operacja, QWidget* owner, TADOCommand* command, int produktId) {
            TFXProduktBuilder builder(owner, command, produktId);
            switch (operacja) {
            case TFFXSprawa::TOperacjaProduktu::Przygotuj:
                builder.Przygotuj();
                break;
            case TFFXSprawa::TOperacjaProduktu::PodlaczDeklaracje:
                builder.PodlaczDeklaracje();
                break;
            case TFFXSprawa::TOperacjaProduktu::PodlaczPlik:
                builder.PodlaczPlik();
                break;
            case TFFXSprawa::TOperacjaProduktu::PodlaczZeDokumentow:
                builder.PodlaczZeDokumentow();
                break;
            case TFFXSprawa::TOperacjaProduktu::Odlacz:
                builder.Odlacz();
                break;
            }
        });
}

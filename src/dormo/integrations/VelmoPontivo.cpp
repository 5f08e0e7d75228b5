#include "dormo/integrations/VelmoPontivo.h"

#include <QApplication>
#include <QStringDecoder>
#include <QWidget>

#include "dormo/core/Data.h"
#include "dormo/core/Globals.h"
#include "dormo/integrations/KonfiguracjaPontivo.h"
#include "dormo/integrations/VelmoApplicationContext.h"
#include "dormo/integrations/VelmoCzynnosciAutomatyczne.h"
#include "dormo/integrations/VelmoPortal.h"
#include "platform/base/Folders.h"
#include "platform/base/HandleException.h"
#include "platform/base/UiService.h"
#include "platform/companion/CompanionApi.h"
#include "platform/db/ADOCommand.h"
#include "platform/db/ADOConnection.h"
#include "platform/db/ConnectionString.h"
#include "platform/quenta/EQuenta.h"
#include "platform/tools/OpcjeSystemowe.h"

namespace {

const QString kPontivoLogWord = QStringLiteral("VelmoPontivo");
// The counter that numbers the document buffers of the tenants this program registers.
constexpr int kPontivoBufferCounter = 9501;
// The service code under which the office is registered.
const QString kPontivoServiceCode = QStringLiteral("PONTIVO");
// The KSeF parameter of the tenant's context: invoices of the national system are received.
constexpr int kPontivoKSeFReceived = 1;

void pontivoLog(const QString& text, int type = EVENTLOG_INFORMATION_TYPE)
{
    THandleException::SaveToEventLog(kPontivoLogWord + u':' + text, type);
}

TADOConnection& pontivoConnection()
{
    return *DataM->EC->Connection();
}

QString pontivoXmlText(const QString& text)
{
    QString escaped;
    escaped.reserve(text.size());
    for (const QChar c : text) {
        switch (c.unicode()) {
        case '&': escaped += QStringLiteral("&amp;"); break;
        case '<': escaped += QStringLiteral("&lt;"); break;
        case '>': escaped += QStringLiteral("&gt;"); break;
        case '"': escaped += QStringLiteral("&quot;"); break;
        case '\'': escaped += QStringLiteral("&apos;"); break;
        default: escaped += c;
        }
    }
    return escaped;
}

// The class library's zero moment stands for a missing date.
const QDate kPontivoZeroDate(1899, 12, 30);

QString pontivoAmount(double value)
{
    // Fixed notation with a decimal point: never the user's separator.
    return QString::number(value, 'f', 2);
}

QString pontivoFlag(bool on)
{
    return on ? QStringLiteral("1") : QStringLiteral("0");
}

} // namespace

QString OpisFakturyXML(const TDaneWalidacjiFaktury& dane)
{
    const QDate sale = dane.DataSprzedazy.isValid() ? dane.DataSprzedazy : kPontivoZeroDate;
    const QDateTime ksef = dane.KSeFData.isValid() ? dane.KSeFData : QDateTime(kPontivoZeroDate, QTime(0, 0));
    const auto line = [](const char* tag, const QString& value) {
        const QString name = QString::fromLatin1(tag);
        return QStringLiteral("\t<") + name + u'>' + value + QStringLiteral("</") + name + QStringLiteral(">\n");
    };
    return QStringLiteral("<DOKUMENT>\n") + line("NIP_SPRZEDAWCY", pontivoXmlText(dane.NIPSprzedawcy)) +
           line("NIP_ODBIORCY", pontivoXmlText(dane.NIPOdbiorcy)) +
           line("DATA_SPRZEDAZY", sale.toString(QStringLiteral("yyyy-MM-dd"))) +
           line("KWOTA_NETTO", pontivoAmount(dane.KwotaNetto)) + line("KWOTA_BRUTTO", pontivoAmount(dane.KwotaBrutto)) +
           line("NUMER_KSEF", pontivoXmlText(dane.KSeFNumer)) +
           line("DATA_KSEF", ksef.toString(QStringLiteral("yyyy-MM-dd'T'HH:mm:ss"))) +
           line("NUMER_FAKTURY", pontivoXmlText(dane.NumerFaktury)) + line("NUMER_RACHUNKU", pontivoXmlText(dane.NumerRachunku)) +
           QStringLiteral("</DOKUMENT>");
}

QString OpisWalidacji(const TDaneWalidacjiFaktury& dane)
{
    return QStringLiteral("ID Firmy: %1\nKlucz: %2\nParamery:\n%3")
        .arg(QString::number(dane.IDFirmy), dane.Klucz, OpisFakturyXML(dane));
}

bool CzyTenantPontivoSkonfigurowany(int companyId)
{
    if (companyId == 0)
        return false;
    try {
        const dormo::db::Recordset row = pontivoConnection().Query(
            QStringLiteral("select 1 from VELMOERP_Qnt_USLUGI_KONFIGURACJA where ID_FIRMY = :id and PRG_KOD = :prg "
                           "and upper(KOD_USLUGI) like '%PONTIVO%'"),
            {{QStringLiteral("id"), companyId}, {QStringLiteral("prg"), kVelmoProgramCode}});
        return row && !row->AtEnd();
    } catch (const Exception& e) {
        // A failing query reads as "not configured", as the query object's failures do.
        THandleException::SaveToEventLog(e, QStringLiteral("CzyTenantPontivoSkonfigurowany"));
        return false;
    }
}

void TFirmaBiuraPontivo::Wczytaj()
{
    Wczytaj(::FirmaBiura());
}

void TFirmaBiuraPontivo::Wczytaj(int id)
{
    *this = TFirmaBiuraPontivo();
    if (id == 0)
        return;
    const dormo::db::Recordset row =
        pontivoConnection().Query(QStringLiteral("select ID_FIRMY, coalesce(NAZWA, ''), coalesce(NAZWA_PELNA, ''), "
                                          "coalesce(NIP, '') from FIRMA where ID_FIRMY = :id"),
                           {{QStringLiteral("id"), id}});
    if (!row || row->AtEnd())
        return;
    ID = row->Value(0).toInt();
    Nazwa = row->Value(1).toString();
    PelnaNazwa = row->Value(2).toString();
    NIP = row->Value(3).toString();
}

TVelmoPontivo::TVelmoPontivo(quintptr owner)
    : m_owner(owner),
      m_api(TFolders().GetAplikacji() + QStringLiteral("/Dormo .NET"), QStringLiteral("Qnt.Velmo.Dormo.ExportedAPI"),
            kPontivoLogWord, QStringLiteral("Ładowanie biblioteki Qnt.Velmo.Dormo.ExportedAPI.\n")),
      m_platform(TVelmoCzynnosciAutomatyczne::Folder(), QStringLiteral("VelmoPontivo"), kPontivoLogWord,
                 QStringLiteral("Ładowanie biblioteki VelmoPontivo.\n"))
{
    m_office.Wczytaj();
}

TVelmoPontivo::~TVelmoPontivo()
{
    m_api.Release();
    m_platform.Release();
}

bool TVelmoPontivo::CzyUslugaWlaczona()
{
    return TOpcjeSystemowe::OdczytajOpcje(QStringLiteral("Pontivo"), 1, TOpcjeSystemowe::KindNumber,
                                          TOpcjeSystemowe::ScopeProgram, 0, 0)
               .toInt() == 1;
}

bool TVelmoPontivo::warunekWstepny() const
{
    if (!CzyKontekstFirmy() || !CzyUslugaWlaczona())
        return false;
    return TAktualnyUzytkownik::Grupa1 || CzyTenantPontivoSkonfigurowany(m_office.ID);
}

void TVelmoPontivo::UruchomBuforDokumentow()
{
    if (!warunekWstepny())
        return;
    pontivoLog(QStringLiteral("Start uruchomienia bufora"));
    m_api.ZaladujBiblioteke();
    const auto show = m_api.Entry<TCompanionWindowEntry>("DocumentBuffer");
    const QByteArray context =
        TVelmoApplicationContext(int(TApplicationContextOption::acoAccountingPeriod) |
                                 int(TApplicationContextOption::acoConnectionSecurity))
            .GetXML();
    show(m_owner, context.constData());
    pontivoLog(QStringLiteral("Stop uruchomienia bufora"));
}

bool TVelmoPontivo::PokazKonfiguracje()
{
    QWidget* owner = m_owner ? QWidget::find(WId(m_owner)) : nullptr;
    TFKonfiguracjaPontivo form(owner ? owner : QApplication::activeWindow(), m_office);
    return UiService::Current().RunModal(form) == QDialog::Accepted;
}

int TVelmoPontivo::zarejestrujTenanta()
{
    if (m_office.ID == 0)
        return 0;
    TADOConnection& c = pontivoConnection();
    const QVariantMap key{{QStringLiteral("id"), m_office.ID}, {QStringLiteral("prg"), kVelmoProgramCode}};
    const dormo::db::Recordset row = c.Query(
        QStringLiteral("select ID, NUMER_BUFORA from VELMOERP_Qnt_USLUGI_KONFIGURACJA where ID_FIRMY = :id and "
                       "PRG_KOD = :prg and upper(KOD_USLUGI) like '%PONTIVO%' order by ID limit 1"),
        key);
    const bool known = row && !row->AtEnd();
    if (known && row->Value(1).toInt() > 0)
        return row->Value(1).toInt();
    // The counter answers the highest number handed out.
    const int number = DataM->NextMaxID(kPontivoBufferCounter) + 1;
    if (known)
        c.Exec(QStringLiteral("update VELMOERP_Qnt_USLUGI_KONFIGURACJA set NUMER_BUFORA = :n where ID = :row"),
               {{QStringLiteral("n"), number}, {QStringLiteral("row"), row->Value(0)}});
    else
        c.Exec(QStringLiteral("insert into VELMOERP_Qnt_USLUGI_KONFIGURACJA (ID_FIRMY, PRG_KOD, KOD_USLUGI, "
                              "NUMER_BUFORA) values (:id, :prg, :code, :n)"),
               {{QStringLiteral("id"), m_office.ID},
                {QStringLiteral("prg"), kVelmoProgramCode},
                {QStringLiteral("code"), kPontivoServiceCode},
                {QStringLiteral("n"), number}});
    return number;
}

void TVelmoPontivo::KonfigurujTenanta()
{
    if (!warunekWstepny())
        return;
    pontivoLog(QStringLiteral("Start konfiguracji tenanta"));
    if (!PokazKonfiguracje())
        return;
    const int buffer = zarejestrujTenanta();
    if (buffer > 0) {
        TVelmoApplicationContext context{int(TApplicationContextOption::acoConnectionSecurity)};
        TVelmoApplicationContext::TParameters* parameters = context.GetParameters();
        parameters->SetCompanyId(m_office.ID);
        parameters->SetBufferId(buffer);
        parameters->SetPontivo(1);
        parameters->SetKseF(kPontivoKSeFReceived);
        TVelmoCzynnosciAutomatyczne::UruchomKonfiguracjeTenanta(context.GetXML(), m_owner);
        if (CzyTenantPontivoSkonfigurowany(TAktualnaFirma::ID))
            UtworzCzynnosci();
    }
    pontivoLog(QStringLiteral("Stop konfiguracji tenanta"));
}

void TVelmoPontivo::UtworzCzynnosci()
{
    pontivoLog(QStringLiteral("Start tworzenia czynności"));
    try {
        pontivoConnection().ExecProc(QStringLiteral("VELMOERP_Qnt_USLUGI_ZALOZ_CZYNNOSCI_PV"), {m_office.ID, kVelmoProgramCode});
    } catch (const Exception& e) {
        // The services manager creates the actions again on its next run: the failure is only
        // recorded.
        THandleException::SaveToEventLog(e, QStringLiteral("VELMOERP_Qnt_USLUGI_ZALOZ_CZYNNOSCI_PV"));
    }
    pontivoLog(QStringLiteral("Stop tworzenia czynności"));
}

QString TVelmoPontivo::WalidujIdentyfikatorFaktury(const TDaneWalidacjiFaktury& dane)
{
    const QString description = OpisWalidacji(dane);
    pontivoLog(QStringLiteral("Start walidacji faktury\n") + description);
    QString reply;
    try {
        m_platform.ZaladujBiblioteke();
        const auto validate = m_platform.Entry<TPontivoValidateEntry>("walidujIdentyfikatorFaktury");
        const auto text = [](const QString& value) { return TVelmoApplicationContext::ToWindows1250(value); };
        const QByteArray server = text(TConnectionString::ServerName());
        const QByteArray database = text(TConnectionString::DatabaseName());
        const QByteArray login = text(TConnectionString::UserName());
        const QByteArray encrypt = pontivoFlag(TAktualnePolaczenie::Szyfrowane).toLatin1();
        const QByteArray trust = pontivoFlag(TConnectionString::GetTrustServerCertificate()).toLatin1();
        const QByteArray company = QByteArray::number(dane.IDFirmy);
        const QByteArray program = QByteArray::number(kVelmoProgramCode);
        const QByteArray document = text(OpisFakturyXML(dane));
        const QByteArray key = text(dane.Klucz);
        const char* answer = validate(server.constData(), database.constData(), login.constData(), "",
                                      encrypt.constData(), trust.constData(), company.constData(),
                                      program.constData(), document.constData(), key.constData());
        if (!answer)
            throw Exception(QStringLiteral("Biblioteka VelmoPontivo nie udzieliła odpowiedzi."));
        reply = QStringDecoder("windows-1250").decode(QByteArray(answer));
    } catch (const Exception& e) {
        pontivoLog(QStringLiteral("Błąd walidacji faktury\n") + e.Message + u'\n' + description, EVENTLOG_ERROR_TYPE);
        pontivoLog(QStringLiteral("Stop walidacji faktury\n") + description);
        throw;
    }
    pontivoLog(QStringLiteral("Stop walidacji faktury\n") + description);
    return reply;
}

#include "dormo/integrations/VelmoPortal.h"

#include <QVariant>

#include "dormo/core/Data.h"
#include "dormo/core/Globals.h"
#include "platform/base/Context.h"
#include "platform/base/HandleException.h"
#include "platform/db/ADOCommand.h"
#include "platform/db/ADOConnection.h"
#include "platform/tools/OpcjeSystemowe.h"

TVelmoPortal::TVelmoPortal(quintptr owner)
    : m_owner(owner),
      m_library(TCompanionLibrary::CommonFolder() + QStringLiteral("/Common"),
                QStringLiteral("Qnt.Velmo.Common.ExportedAPI"), QStringLiteral("VelmoPortal"),
                QStringLiteral("Ładowanie biblioteki Qnt.Velmo.Common.ExportedAPI.\n")),
      m_context(int(TApplicationContextOption::acoAccountingPeriod))
{
}

TVelmoPortal::~TVelmoPortal() = default;

void TVelmoPortal::OdswiezKontekst()
{
    m_context.Odswiez();
}

TVelmoPortal::TEntry TVelmoPortal::Przygotuj(const char* entry)
{
    m_library.ZaladujBiblioteke();
    return m_library.Entry<TEntry>(entry);
}

void TVelmoPortal::Wywolaj(TEntry entry, const QString& logLine)
{
    THandleException::SaveToEventLog(logLine);
    const QByteArray context = m_context.GetXML();
    entry(m_owner, context.constData());
}

bool CzyKontekstFirmy()
{
    return Ctx && Ctx->GetState() == TContext::Company && TAktualnaFirma::ID != 0;
}

bool CzyKontekstUdzialowca()
{
    return Ctx && Ctx->GetState() == TContext::Partner && TAktualnyUdzialowiec::ID != 0;
}

bool CzyKontekstFirmyLubUdzialowca()
{
    return CzyKontekstFirmy() || CzyKontekstUdzialowca();
}

namespace {

TADOConnection& readingConnection()
{
    return *DataM->EC->Connection();
}

} // namespace

int FirmaBiura()
{
    TADOConnection& c = readingConnection();
    const int named = TOpcjeSystemowe::OdczytajOpcje(QStringLiteral("FirmaBiura"), 0, TOpcjeSystemowe::KindNumber,
                                                     TOpcjeSystemowe::ScopeProgram, 0, 0)
                          .toInt();
    if (named != 0 &&
        c.Scalar(QStringLiteral("select count(*) from FIRMA where ID_FIRMY = :id"), {{QStringLiteral("id"), named}})
                .toInt() > 0)
        return named;
    // The office's tax number compared by its digits: one is written with dashes, the other without.
    const QString nip =
        c.Scalar(QStringLiteral("select KP_RemoveNonNumericsFromString(coalesce(NIP, '')) from KP_BIURO where ID = 1"))
            .toString();
    if (nip.isEmpty())
        return 0;
    const dormo::db::Recordset found = c.Query(QStringLiteral("select ID_FIRMY from FIRMA where ID_FIRMY <> 0 and "
                                                              "KP_RemoveNonNumericsFromString(coalesce(NIP, '')) = :nip "
                                                              "order by ID_FIRMY limit 2"),
                                               {{QStringLiteral("nip"), nip}});
    if (!found || found->AtEnd())
        return 0;
    const int first = found->Value(0).toInt();
    found->Next();
    return found->AtEnd() ? first : 0;
}

bool CzyOpcjaUslugiWlaczona(const QString& option)
{
    return TOpcjeSystemowe::OdczytajOpcje(option, 0, TOpcjeSystemowe::KindNumber, TOpcjeSystemowe::ScopeProgram, 0, 0)
               .toInt() == 1;
}

bool CzyIntegracjaUslugiUruchomiona(const QString& option, const char* function)
{
    if (!CzyKontekstFirmyLubUdzialowca() || !CzyOpcjaUslugiWlaczona(option))
        return false;
    const int office = FirmaBiura();
    return office != 0 && StanUslugi(function, office);
}

bool StanUslugi(const char* function, int id)
{
    try {
        const dormo::db::Recordset answer =
            readingConnection().ExecProc(QString::fromLatin1(function), {id, kVelmoProgramCode});
        return answer && !answer->AtEnd() && answer->Value(0).toInt() != 0;
    } catch (const Exception& e) {
        THandleException::SaveToEventLog(e, QString::fromLatin1(function));
        return false;
    }
}

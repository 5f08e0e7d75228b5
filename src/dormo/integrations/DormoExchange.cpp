#include "dormo/integrations/DormoExchange.h"

#include "dormo/integrations/CompanionHost.h"
#include "platform/base/Folders.h"
#include "platform/companion/CompanionApi.h"

namespace {

const char* const kShowInBox = "ShowInBox";

} // namespace

TDormoExchange::TDormoExchange(quintptr owner, quint32 messages)
    : m_owner(owner), m_messages(messages),
      m_library(TFolders().GetAplikacji() + QStringLiteral("/Dormo .NET"), QStringLiteral("Qnt.Velmo.Dormo.ExportedAPI"),
                QString(), QStringLiteral("Ładowanie biblioteki Qnt.Velmo.Dormo.ExportedAPI.\n")),
      m_context(int(TApplicationContextOption::acoAccountingPeriod))
{
}

TDormoExchange::~TDormoExchange()
{
    m_library.CloseBeforeRelease([this] { CloseAllWindows(); });
}

void TDormoExchange::showWindow(const char* entry)
{
    m_library.ZaladujBiblioteke();
    const auto show = m_library.Entry<TCompanionWindowEntry>(entry);
    // The library's inbox reaches the program's messenger through the host it is offered once.
    if (!m_hostOffered && m_messages != 0) {
        m_hostOffered = true;
        if (const auto connect = reinterpret_cast<TCompanionConnectEntry>(m_library.Optional("ConnectHost")))
            connect(CompanionHost(m_messages));
    }
    const QByteArray context = m_context.GetXML();
    show(m_owner, context.constData());
}

void TDormoExchange::ShowDataSourceForm()
{
    showWindow("ShowDataSourceForm");
}

void TDormoExchange::ShowInBox()
{
    showWindow(kShowInBox);
}

void TDormoExchange::CloseAllWindows()
{
    if (!m_library.IsBound(kShowInBox))
        return;
    m_library.ZaladujBiblioteke();
    m_library.Entry<TCompanionCloseEntry>("CloseAllWindows")();
}

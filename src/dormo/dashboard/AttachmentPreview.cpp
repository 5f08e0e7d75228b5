#include "dormo/dashboard/AttachmentPreview.h"

#include <QTimer>

#include "dormo/core/Globals.h"
#include "platform/base/HandleException.h"
#include "platform/tools/OpcjeSystemowe.h"
#include "platform/vcl/Exception.h"

namespace {

const QString kAutoPreviewOption = QStringLiteral("AutoPodgladZalacznika");

TAttachmentPreview::TPreviewer& attachmentPreviewer()
{
    static TAttachmentPreview::TPreviewer previewer;
    return previewer;
}

} // namespace

TAttachmentPreview::TAttachmentPreview(QTimer* timer, TPreviewer preview) : m_timer(timer), m_preview(std::move(preview))
{
    m_timer->setSingleShot(true);
    QObject::connect(m_timer, &QTimer::timeout, m_timer, [this] { OpenPreviewAttachmentTimerTimer(); });
}

TAttachmentPreview::TPreviewer TAttachmentPreview::SetPreviewer(TPreviewer previewer)
{
    return std::exchange(attachmentPreviewer(), std::move(previewer));
}

bool TAttachmentPreview::GetAutoPreviewAttachment()
{
    if (m_userId != TAktualnyUzytkownik::ID) {
        m_cached = TOpcjeSystemowe::OdczytajOpcje(kAutoPreviewOption, 0, TOpcjeSystemowe::KindNumber,
                                                  TOpcjeSystemowe::ScopeProgram, 0, TAktualnyUzytkownik::ID)
                       .toInt() != 0;
        m_userId = TAktualnyUzytkownik::ID;
    }
    return m_cached;
}

void TAttachmentPreview::SetAutoPreviewAttachment(bool on)
{
    // The choice compared is the signed-in user's, not one read for an earlier user.
    if (on == GetAutoPreviewAttachment())
        return;
    if (!on)
        m_timer->stop();
    m_cached = on;
    TOpcjeSystemowe::ZapiszOpcje(kAutoPreviewOption, on, TOpcjeSystemowe::KindNumber, TOpcjeSystemowe::ScopeProgram,
                                 0, TAktualnyUzytkownik::ID);
}

void TAttachmentPreview::ScheduleAttachmentPreview(int entryId)
{
    m_entryId = entryId;
    m_timer->stop();
    m_timer->start();
}

void TAttachmentPreview::OpenPreviewAttachmentTimerTimer()
{
    m_timer->stop();
    try {
        if (attachmentPreviewer())
            attachmentPreviewer()(m_entryId);
        else if (m_preview)
            m_preview(m_entryId);
    } catch (const Exception& e) {
        // No message: the preview goes off for the user and the cause goes to the event log.
        THandleException::SaveToEventLog(e, QStringLiteral("Automatyczny podgląd załącznika wyłączony"));
        SetAutoPreviewAttachment(false);
    }
}

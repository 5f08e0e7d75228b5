#pragma once
// The automatic preview of a document's attachment: the signed-in user's choice (the option
// "AutoPodgladZalacznika", off when absent) and the delay that lets the selection of a list rest
// before the attachment of the selected entry is shown. A failure of the preview switches it
// off for the user.

#include <functional>

#include <QString>

class QTimer;

class TAttachmentPreview
{
public:
    // The timer is the main window's (400 ms, one shot); its id goes with the entry.
    explicit TAttachmentPreview(QTimer* timer);

    void SetAutoPreviewAttachment(bool on);
    bool GetAutoPreviewAttachment();
    void ScheduleAttachmentPreview(int entryId);
    // The timer's event: the preview of the entry the delay was started for.
    void OpenPreviewAttachmentTimerTimer();
    int ScheduledEntry() const { return m_entryId; }

    // Shows the attachment of an entry; raises when it cannot. Until the attachment service is
    // part of the program the default reports that it is not available. Tests install their own.
    using TPreviewer = std::function<void(int entryId)>;
    static TPreviewer SetPreviewer(TPreviewer previewer);

private:
    QTimer* m_timer;
    bool m_cached = false;
    int m_userId = -1;
    int m_entryId = 0;
};

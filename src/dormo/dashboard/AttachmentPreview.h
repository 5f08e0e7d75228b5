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
    using TPreviewer = std::function<void(int entryId)>;
    // The timer is the main window's (400 ms, one shot); its id goes with the entry. preview
    // shows an entry's attachment (the main window's common service library).
    TAttachmentPreview(QTimer* timer, TPreviewer preview);

    void SetAutoPreviewAttachment(bool on);
    bool GetAutoPreviewAttachment();
    void ScheduleAttachmentPreview(int entryId);
    // The timer's event: the preview of the entry the delay was started for.
    void OpenPreviewAttachmentTimerTimer();
    int ScheduledEntry() const { return m_entryId; }

    // Shows the attachment of an entry in place of the main window's preview; raises when it
    // cannot. Tests install their own; an empty one puts the main window's back.
    static TPreviewer SetPreviewer(TPreviewer previewer);

private:
    QTimer* m_timer;
    TPreviewer m_preview;
    bool m_cached = false;
    int m_userId = -1;
    int m_entryId = 0;
};

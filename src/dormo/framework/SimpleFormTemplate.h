#pragma once
// A plain white window: a title bar with a photo button, a content area between two margins and
// a "Zamknij" button. Simple windows derive from it and fill ContentPanel.

#include <QDialog>

class QAction;
class QFrame;
class QLabel;
class QPushButton;
class QToolBar;
class QToolButton;

class TSimpleFormTemplate : public QDialog
{
    Q_OBJECT
public:
    explicit TSimpleFormTemplate(QWidget* owner = nullptr);

    QFrame* TitlePanel;
    QLabel* TitleLabel;
    QToolBar* TitleToolBar;
    QToolButton* PhotoToolButton;
    // No handler here: it stays unavailable until a descendant connects and enables it.
    QAction* PhotoAction;
    QFrame* ContentPanel;
    QFrame* LeftMarginPanel;
    QFrame* RightMarginPanel;
    // Where descendants put their controls (between the margins).
    QWidget* Content;
    QFrame* ButtonPanel;
    QPushButton* CloseButton;
    QLabel* CloseLabel;

    // Shows the window modally through the UI service.
    int ShowModal();
};

#pragma once
// A form's page that may be taller than a laptop's screen: it scrolls when the form is shorter
// than it, so the form and its buttons always fit, and the form opens as tall as the page where
// the screen has room.

#include <QScrollArea>

class QTabWidget;

class TPageView : public QScrollArea
{
public:
    // Makes the view and its content widget in the host, which the view fills; the page's
    // controls go into Content()'s layout.
    TPageView(QWidget* host, const QString& name);
    QWidget* Content() const { return widget(); }
    // The whole page's height (a plain scroll area asks for a fraction of it).
    QSize sizeHint() const override;
    // As narrow as the page's controls allow (the page scrolls up and down only).
    QSize minimumSizeHint() const override;
};

// The wheel over a drop-down, a date or a number box of a form (a page view's or a TFFormatka's)
// that the user is not in changes nothing: it scrolls the nearest scroll area holding the box, if
// any, and it never puts the user into the box. In the box, the wheel is the box's. One filter of
// the application does it for every form; the forms and page views install it when made.
void KeepWheelOffUnfocusedBoxes();

// The least width that shows the area's content without scrolling sideways: the content's own least
// width and room for the vertical scroll bar and the frame.
int ScrolledContentMinimumWidth(const QScrollArea& area);

// Puts each page of the tabs into a view that scrolls it up and down when the form is shorter than
// the page: the page's layout and controls move into the view's content. A page that is one
// scrolling control already (a list, a tree, a view) is left as it is. The form's least height
// is then that of its tabs' headers and buttons, so it fits a laptop's screen.
void ScrollTabPages(QTabWidget& tabs);

// Gives the form the height it asks for, at least its present height, within the screen's free
// height less a title bar.
void FitHeightToScreen(QWidget& form);

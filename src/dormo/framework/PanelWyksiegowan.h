#pragma once
// The art. 24d operations pane that the ledger, VAT-register and fixed-asset lists show under
// their grid. The pane itself belongs to the flat-rate and art. 24d area, which registers its
// maker here, so the lists do not link it; a list keeps one TPanelWyksiegowanHost that places
// the pane, follows the current row and keeps the pane's settings in the list's section.

#include <functional>

#include <QColor>
#include <QPointer>
#include <QString>
#include <QWidget>

class QBoxLayout;
class QToolButton;
class TFBrowser;

class TPanelWyksiegowan : public QWidget
{
    Q_OBJECT
public:
    using QWidget::QWidget;

    // Height the pane is given (its stored height); 150 until a host sets another.
    int Tag = 150;

    // Asks for the operations of the object (an entry id or, in asset mode, an asset id); the
    // load follows a moment later. False when nothing new is asked.
    virtual bool ShowOperations(const QString& key, bool assetMode, bool afterUpdate, bool force) = 0;
    virtual void SetSortColumn(int value) = 0;
    virtual int GetSortColumn() const = 0;
    virtual void SetGridColors(const QColor& header, const QColor& lines) = 0;
    // The 14-column layout of the VAT-register list and of the operations window.
    virtual void UseShortLayout() = 0;
    // Height of the explanations under the tree while they are shown, else 0.
    virtual int ExplanationHeight() const = 0;

Q_SIGNALS:
    // The explanations were shown or hidden: the host lays the pane out again.
    void ExplanationsToggled();
};

// The maker registered by the area that owns the pane; owner is the list the pane serves (none
// for a window of its own).
using TPanelWyksiegowanMaker = std::function<TPanelWyksiegowan*(QWidget* parent, TFBrowser* owner)>;
void RegisterPanelWyksiegowan(TPanelWyksiegowanMaker maker);
// Null while no maker is registered.
TPanelWyksiegowan* CreatePanelWyksiegowan(QWidget* parent, TFBrowser* owner);

// One list's pane: made on first use, placed at its position in the host's column layout under
// the grid, loaded for the current row while the button is down.
class TPanelWyksiegowanHost
{
public:
    // The pane goes into the layout at the index when shown.
    TPanelWyksiegowanHost(TFBrowser* owner, QToolButton* button, QBoxLayout* column, int index, bool assetMode);

    // Reads the settings of the section for the working year and the company's control start:
    // the button shown for years from 2013 up to lastYear (0: no upper limit), enabled only
    // while the control start is before 2100 (a disabled button is released), pressed as stored.
    void Read(const QString& section, int year, int lastYear, const QDate& controlStart);
    // Writes the settings (years after 2012 only).
    void Write(const QString& section, int year);
    // Shows or hides the pane by the button; loads the row when shown.
    void Layout();
    // The current row changed (or its art. 24d data did): loads it while the pane is shown.
    void ShowRow(int id, bool afterUpdate = false, bool force = false);
    // The pane's colours, and the short layout.
    void SetGridColors(const QColor& header, const QColor& lines);
    void UseShortLayout() { m_short = true; }

    TPanelWyksiegowan* Pane() const { return m_pane; }
    bool Shown() const;
    // The height the pane takes: its stored height plus its explanations while shown.
    int Height() const;

private:
    bool ensurePane();

    TFBrowser* m_owner;
    QToolButton* m_button;
    QBoxLayout* m_column;
    int m_index;
    bool m_assetMode;
    bool m_short = false;
    bool m_read = false;
    int m_sort = 1;
    int m_height = 150;
    QColor m_header = Qt::white;
    QColor m_lines = QColor(192, 192, 192);
    QPointer<TPanelWyksiegowan> m_pane;
    int m_row = 0;
};

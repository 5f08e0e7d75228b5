#pragma once
// The list of the current company's VAT-status verification statements (kind 150): the
// statements on the left, narrowed by the filter tree, the NIPs of the selected one on the
// right, filtered by the status toggles; deleting honours the period locks and the printout
// needs its own right.

#include <QStringList>

#include "dormo/framework/BrowserTree.h"
#include "platform/reports/ReportRegistry.h"

class QFrame;
class QSplitter;
class QToolButton;
class TWFADODataSet;

class TFVATWeryfikacjeB : public TFBrowserTree
{
    Q_OBJECT
public:
    explicit TFVATWeryfikacjeB(QWidget* owner = nullptr);

    static constexpr int Kind = 150;
    static constexpr const char* ReportName = "StatusVATWeryfikacje";

    QSplitter* Splitter;
    QFrame* PanelLista;
    QFrame* PanelPozycje;
    QToolButton* spNieczynny;
    QToolButton* spCzynny;
    QToolButton* spZwolniony;
    QToolButton* spNieweryfikowany;
    TWFADODataSet* BrowseDataSet2;
    TWFDBGrid* DBGrid2;
    QStringList StatusNames;
    QString StatusFilterCaption;

    // The statuses of the pressed toggles (none: every status).
    QList<int> PressedStatuses();
    // Shows the positions of the selected statement.
    void DBGridChangeSelection();
    void BDelWeryfikacjaClick();
    void BDrukujWeryfikacjaClick();

    void ApplyFilter(bool reset) override;

protected:
    void FormShow() override;
    void closeEvent(QCloseEvent* event) override;

private:
    void selectionMoved();
    QList<QToolButton*> toggles() const;
    int m_designedWidth = 0;
};

// The printout of one statement: record 0 the company, 2 its name, 3 its NIP, 1 its address,
// 40 the statement id, 41 the status filter's caption, 42 the title, 43 the statuses shown
// (comma-separated codes; empty: all).
ReportPlugin StatusVATWeryfikacjeReport();

void RegisterVatVerification();

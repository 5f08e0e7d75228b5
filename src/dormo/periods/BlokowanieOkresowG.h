#pragma once
// "Blokowanie okresów": the locked months of the current accounting year, one row per company
// (in a company context) or per partner (in a partner context) the user may see, twelve month
// cells and a year cell, and a summary row that sets a month for everybody. "Zapisz" writes the
// cells the user changed in one transaction; months another program changed meanwhile are kept,
// reported, and the grid is read again.

#include <array>
#include <vector>

#include <QDialog>

class QFrame;
class QKeyEvent;
class QLabel;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

// The payload of a row: the owner, the number of its locked months and the months (1 locked,
// 0 free); in the summary row each month counts the owner rows in which it is locked.
struct DaneWezlaFirmy
{
    int Id = 0;
    int Ilosc = 0;
    std::array<int, 12> Miesiace{};
};

class TFBlokowanieOkresowG : public QDialog
{
    Q_OBJECT
public:
    explicit TFBlokowanieOkresowG(QWidget* owner = nullptr);
    ~TFBlokowanieOkresowG() override;

    // Column 0 the name, 1 the year, 2 to 13 the months. Row 0 of the tree is the summary row.
    QTreeWidget* ft;
    QFrame* PanelDol;
    QPushButton* BOK;     // "Zapisz", F10
    QPushButton* BAnuluj; // "Anuluj", Esc

    // "True", "False" or "Grayed" as the cell's check box shows; empty where there is none.
    QString CellText(int row, int column) const;
    int OwnerRows() const { return int(m_payloads.size()) - 1; }
    const DaneWezlaFirmy& Payload(int row) const { return m_payloads.at(std::size_t(row)); }
    int Year() const { return m_year; }
    bool CompanyContext() const { return m_companies; }

    // Saves and closes with OK; false when the user declined the notice (nothing saved) or when
    // another program changed months meanwhile (the user's changes saved, the others' reported and
    // the grid read again).
    bool BOKClick();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void LoadGrid();
    void ftEdited(QTreeWidgetItem* item, int column);
    void SetMonthForRow(int row, int column, bool locked);
    void SetYearForRow(int row, bool locked);
    void SetMonthForAll(int column, bool locked);
    void RefreshSummaryCells(int row, int column);
    void setCell(int row, int column, const QString& text);
    void colourColumns();

    bool m_companies = true;
    int m_year = 0;
    bool m_updating = false;
    std::vector<DaneWezlaFirmy> m_payloads; // by row
    std::vector<DaneWezlaFirmy> m_read;     // the rows as read from the database
};

// Registers the window, the notices' settings window and the procedure the grid reads.
void RegisterPeriods();

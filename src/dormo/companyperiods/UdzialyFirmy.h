#pragma once
// The company form's pages "Udziały" (the partners' shares with the date from which they apply,
// optionally only those in force in the form's month) and "Remanenty" (the company's
// stock-takings with the shares recorded on the selected one). Stock-takings are added and
// edited through the stock-taking form (kind 9) in transactions of their own; deleting one from
// either page is tested against the locked months first.

#include <QDate>
#include <QObject>

class QCheckBox;
class QPushButton;
class QWidget;
class TADOCommand;
class TADOConnection;
class TWFADODataSet;
class TWFDBGrid;

namespace Dormos {
// The latest stock-taking of the company on or before the day; 0 when there is none.
int RemanentBiezacy(TADOConnection& connection, int firma, const QDate& dzien);
} // namespace Dormos

class TUdzialyFirmy : public QObject
{
    Q_OBJECT
public:
    static constexpr int StockTakingKind = 9;

    // Builds both pages as children of the parent (the company form's page control takes them).
    explicit TUdzialyFirmy(QWidget* parent);

    QWidget* PageUdzialy;
    QCheckBox* CBiezace; // "Pokaż tylko bieżące"
    TWFADODataSet* dsUdzialy;
    TWFDBGrid* DBGrid2;
    QPushButton* BUInsert;
    QPushButton* BUUpdate;
    QPushButton* BUDel;

    QWidget* PageRemanenty;
    TWFADODataSet* dsRemanenty;
    TWFDBGrid* DBGrid3;
    QPushButton* BRInsert;
    QPushButton* BRUpdate;
    QPushButton* BRDel;
    TWFADODataSet* dsUdzialyRemanentu;
    TWFDBGrid* DBGrid3U; // under "Udziałowcy na dzień remanentu"

    // The command of the company form: the lists read on its connection and a stock-taking is
    // deleted on it, inside the form's transaction. Without one, the browse connection and an
    // independent command serve.
    void SetCommand(TADOCommand* command);
    // The company and the form's current month; the lists read again.
    void SetFirma(int firma, int rok, int miesiac);
    int Firma() const { return m_firma; }

public Q_SLOTS:
    void CBiezaceClick();
    void BUInsertClick();
    void BUUpdateClick();
    void BUDelClick();
    void BRInsertClick();
    void BRUpdateClick();
    void BRDelClick();
    // The lower list follows the selected stock-taking.
    void DBGrid3Changed();
    void Refresh();

private:
    void addStockTaking(TWFDBGrid* grid);
    void editStockTaking(TWFDBGrid* grid, int id);
    // Deletes the stock-taking (with every share recorded on it) after the lock test.
    void deleteStockTaking(int id);
    TADOConnection& connection() const;
    TADOCommand* m_command = nullptr;
    int m_firma = 0;
    QDate m_miesiac;
};

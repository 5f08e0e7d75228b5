#pragma once
// "Wyszukiwanie dokumentów" (kind 138): the described documents of the search base, filtered by
// the conditions typed into the box above the list (one alternative per line, see
// WarunkiSzukania.h) 750 ms after the last keystroke. "Pokaż dokument" takes the user to the
// document's company or partner and month and opens its list on it; "A&ktualizacja" rebuilds the
// search base.

#include <QHash>
#include <QLocale>
#include <QString>
#include <QVariantMap>

#include "dormo/framework/BrowserTree.h"
#include "dormo/maintenance/WarunkiSzukania.h"
#include "platform/grid/GridRows.h"
#include "platform/reports/ReportTypes.h"

class QAction;
class QMenu;
class QPlainTextEdit;
class QTimer;
class TFrWlasciwosciObiektu;

namespace dormo::grid {
class FirstPageReader;
}
namespace dormo::db {
class Dialect;
}

namespace Dormos {
// Runs the statement with its values: no row shows "Ten dokument został już usunięty" and answers
// no; otherwise yes without asking when the owner is not a company (ownerType other than 1) or is
// the open company, and else the user's answer to the move into that company.
bool PotwierdzPrzeniesienie(const QString& statement, const QVariantMap& values, int ownerType,
                            const QString& ownerName, int ownerId);
} // namespace Dormos

class TFSzukanieZaginionychB : public TFBrowserTree
{
    Q_OBJECT
public:
    explicit TFSzukanieZaginionychB(QWidget* owner = nullptr);

    static constexpr int Kind = 138;
    // Slots of the printout's record, as the record history's printout reads them.
    static constexpr int ReportSlotStatement = 40;
    static constexpr int ReportSlotFilters = 41;
    static constexpr const char* ListSource =
        "select ID, NazwaWlasciciela as NAZWA  , IDOryginalu, IDTypu, Dotyczy, Uzytkownik, Numer, DataOd as Data_1 , "
        "DataDo as Data_2  , NazwaWlasciciela, IDUzytkownika,IDWlasciciela,TypWlasciciela,KwotaN,KwotaV,KwotaZ  from "
        "KP_HISTORIA_2";

    QPlainTextEdit* mWarunki;
    TFrWlasciwosciObiektu* FrWlasciwosciObiektu;
    QTimer* Timer;
    QMenu* pmSkrotySymboli;
    QPushButton* btOperacje;
    // "Przerwij": stops the search that runs; shown while one runs.
    QPushButton* btPrzerwij;
    QAction* mPokazZaginiony;

    // The text of the last condition built (the language's spelling).
    QString Warunki() const { return m_text; }

    void mWarunkiChange();
    void TimerTimer();
    // Builds the list's filter from the box's lines; only from TimerTimer (otherwise empty and
    // nothing changes). Returns the condition's text.
    QString BudujWarunki();
    void mDeklaracjaClick(int tag);
    void BInsertClick();
    void mPokazZaginionyClick();
    void BDrukujClick();
    // The record of the printout "HistoriaDokumentow": today's date first, the statement of the
    // listed rows with its bound values, the columns and the caption, and the conditions.
    ReportRecord ReportParameters() const;
    void BDelClick();
    void btOperacjeClick();
    void btPrzerwijClick();
    // Whether the rows of the last conditions are still being read.
    bool Searching() const;
    // Waits until they are read and shows them now (a window that closes, a benchmark, a test).
    void WaitForSearch();

protected:
    void FormShow() override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showCurrentObject();
    // Moves to the owner and the document's month as the user agrees; false when the user did not.
    bool moveToOwner(int ownerType, int ownerId, const QString& ownerName, const QDate& date);
    void replaceCaretLine(const QString& text);
    // The condition of the box's text, built once per text.
    const TWarunekSzukania& builtCondition(const QString& text);
    // Puts the condition and its values on the list.
    void applyCondition(const TWarunekSzukania& condition);
    // The rows of the searched conditions came: the list shows them under those conditions.
    void showSearched(const QString& sql, const QVariantMap& params, int limit, dormo::grid::GridPage rows);

    bool m_rebuild = false;
    QString m_text;
    dormo::grid::FirstPageReader* m_reader = nullptr;
    // The condition of the rows the list shows (it scrolls and refreshes under it), and the one
    // whose rows are being read.
    TWarunekSzukania m_shown;
    TWarunekSzukania m_searched;
    // Whether the list's dataset holds m_searched's condition rather than m_shown's.
    bool m_searchedApplied = false;
    // The conditions built, by their text, for the engine and locale they were built for.
    QHash<QString, TWarunekSzukania> m_conditions;
    const dormo::db::Dialect* m_conditionsDialect = nullptr;
    QLocale m_conditionsLocale;
    QString m_trigramMatch;
};

// Registers the list window of kind 138.
void RegisterDocumentSearch();

#pragma once
// What the posting and the transfers of contract bills share: the window listing the bills of
// the current company dated in the current accounting month, the check of the rates the bills
// were calculated with against the rates of the month, and the list of bill numbers a refusal
// names.

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include "dormo/framework/Formatka.h"

class QAction;
class QGridLayout;
class QMenu;
class QPushButton;
class TADOConnection;
class TWFADODataSet;
class TWFDBGrid;
struct TStawkiZUS;

// The bills of the month: the statement's tables, B the bill, U its contract, P the contractor.
// The condition binds :firma, :od and :do (the month as a range of the plain date column).
inline constexpr const char* MonthBillsFrom =
    " from KP_POZYCJA_LISTY_PLAC B join KP_UMOWA U on U.ID = B.ID_NAGLOWKA join PRACOWNIK P on P.ID_PRACOWNIKA = "
    "U.ID_PRACOWNIKA";
inline constexpr const char* MonthBillsWhere =
    " where U.ID_FIRMY = :firma and B.RACHUNEK_DATA >= :od and B.RACHUNEK_DATA < :do and B.TYP_NAGLOWKA = 2";

// The first day of the current accounting month.
QDate AccountingMonthStart();
// The values MonthBillsWhere binds, for the month beginning on first.
QVariantMap MonthBillsParams(const QDate& first);

// The condition keeping the bills whose stored rates differ from the rates given by half a
// hundredth or more (rates are stored with six decimals); binds :st_e … :st_z into params.
QString OutdatedRatesCondition(const TStawkiZUS& stawki, QVariantMap& params);

// "…, …" as a refusal lists bill numbers: ", " between them and a line break after the ", "
// that precedes the 11th, 21st, 31st … number.
QString BillNumbersText(const QStringList& numbers);

// The names a history line of a bill gives: "P:" + surname and first name + " U:" + contract
// number + " R:" + what; on the connection given (the posting's transaction).
QString BillHistoryText(TADOConnection& connection, int employee, int contract, const QString& what);
// Records the history line of a bill (object type 121) on the connection, when that history is
// monitored.
void RecordBillHistory(TADOConnection& connection, int billId, const QString& text, QWidget* form);

// The list of the month's bills with its header and closing button.
class TFMonthBills : public TFFormatka
{
    Q_OBJECT
public:
    // columns: the statement's columns beside the bill's key, number and date and the contractor's
    // names; filter: a further condition on the bills listed.
    TFMonthBills(QWidget* owner, const QString& columns, const QString& filter);

    TWFDBGrid* DBGrid;
    TWFADODataSet* BrowseDataSet;
    QMenu* BrowserMenu;
    QAction* EksportujWidok1;
    QAction* mDrukuj;

    // The month the window lists.
    QDate Month() const { return m_first; }

protected:
    // The columns of the list: number, date, surname and first name, then the amount and the box.
    void addColumns(const QString& amountField, const QString& checkField, const QString& checkTitle);
    // A button of the bottom row with its key label, enabled only while the list has rows.
    QPushButton* addButton(const char* name, const QString& caption, const QString& key);

private:
    QDate m_first;
    QGridLayout* m_buttons = nullptr;
    int m_buttonCount = 0;
};

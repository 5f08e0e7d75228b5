#pragma once
// Before the ledger or the flat-rate register is printed for a range of dates: the range chosen
// in the date-range dialog, then the print data brought up to date and the entries of the range
// renumbered (procedures KP_X_* and KP_RC_*). Also the ledger columns of a year's template and
// the numbers of an entry's VAT lines.

#include <QDate>
#include <QDateEdit>
#include <QDialog>

#include "platform/reports/ReportTypes.h"
#include "platform/vcl/DateTime.h"

class QLabel;
class QPushButton;
class TADOConnection;

namespace Dormos {

// The range a printout covers.
struct TOkresWydruku
{
    QDate Od;
    QDate Do;
};

// "Zakres dat": two dates, OK refused while the start is after the end or outside the year.
class TFZakresDat : public QDialog
{
    Q_OBJECT
public:
    explicit TFZakresDat(QWidget* owner = nullptr);

    // The year the range must lie in and the range shown first.
    void SetDateParams(int owner, int year, const TOkresWydruku& range);
    TOkresWydruku Okres() const;

    QDateEdit* EDataOd;
    QDateEdit* EDataDo;
    QPushButton* BOK;
    QPushButton* BAnuluj;

    void BOKClick();

private:
    int m_year = 0;
};

// Lets the user choose the range of a printout of the year: template 0 offers the whole year
// (yearly summaries), 100 the current month (printouts of a period). True when confirmed; the
// range is then in okres.
bool AskDateRange(int owner, int year, TOkresWydruku& okres, int szablon);

// The ledger printouts' parameters 0 to 5: the company id times tag (negative: the buffer), its
// address at the end of the working month, full name and NIP, the working month and year.
ReportRecord ParametryWydrukuKsiegi(int tag);

// The print preparation of the ledger (update from 1 January of the start's year, renumbering
// from the start) and of the flat-rate register (both from the start), for an owner (a company,
// or minus a company for its buffer, passed on as it is). A failing procedure raises
// "Wystąpił błąd podczas wykonywania procedury" naming it; the update failing stops before the
// renumbering.
bool AktualizujIPrzenumerujX(int owner, const QDate& od, const QDate& doDnia);
bool AktualizujIPrzenumerujRC(int owner, const QDate& od, const QDate& doDnia);

// A ledger column between the base numbering and a year's template of the current company; -1
// when the template has no such column.
int PobierzBaseCol(int column, int year);
int PobierzInYearCol(int column, int year);

// The numbering procedure for the VAT line of a car cost: the ledger number and the register
// number (left as they were when the procedure gives no row). Failures reach the caller. It runs on
// the connection given (an editor's, inside its transaction), else on the edit connection.
void PobierzNrKsiegowania(int companyId, int registerId, int carId, const TDateTime& date1, const TDateTime& date2,
                          const TDateTime& date3, const TDateTime& date4, int& number1, int& number2,
                          TADOConnection* connection = nullptr);

} // namespace Dormos

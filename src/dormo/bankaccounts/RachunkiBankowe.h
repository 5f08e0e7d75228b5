#pragma once
// Bank accounts of the parties: the account kinds (the object types 41 company, 42 contractor,
// 43 partner, 44 tax office, 46 employee), the list set-up shared by every list of accounts, the
// readable number, the bank look-ups, the account of a party at a date, and the database
// procedures that add an account and keep a company's micro-account among its tax office's.

#include <QDate>
#include <QList>
#include <QString>
#include <QVariant>
#include <QVariantMap>

#include "platform/vcl/DateTime.h"

class QPainter;
class QRect;
class TADOConnection;
class TWFDBGrid;
class TWFADODataSet;

namespace bankaccounts {
constexpr int KindCompany = 41;
constexpr int KindContractor = 42;
constexpr int KindPartner = 43;
constexpr int KindOffice = 44;
constexpr int KindEmployee = 46;
constexpr int KindBanks = 2;
} // namespace bankaccounts

// Kinds whose accounts may be tax micro-accounts: every kind but the contractor's.
bool DopuszczaMikrorachunki(int kind);
// " " for mode 0; " <prefix> Mikrorachunek = 1" (mode 1) or " <prefix> Mikrorachunek <> 1" (mode 2).
QString WarunekMikrorachunku(const QString& prefix, int mode);
// The account's number as the lists show it, empty when the account is not found or filtered
// out by the mode. The letter: F, K, P, U or W; another raises "Zły typ płatnika '…'!".
QString CzytelnyNumerRachunku(int id, const QString& letter, int mode);
QString CzytelnyNumerRachunku(TADOConnection& connection, int id, const QString& letter, int mode);

// The list statement of a kind: its select and its where text for the owners, a date (zero:
// any) and the micro-account mode. The owners are one id (an integer) or several (a QVariantList
// of ids, bound as ":RachunekPodmiot0", ":RachunekPodmiot1" … whose values go to params, which
// must then be given). Any other kind or owners raise "Nieprawidłowy kontekst browsera
// rachunków!".
void SQLRachunkowPodmiotu(int kind, int filter, QString& select, QString& where, const TDateTime& date,
                          const QVariant& owners, QVariantMap* params = nullptr);
// Sets the dataset's statement, its bound owners, the order and the grid's columns of the kind;
// answers the caption and the index of the white-list status column (-1 when none).
void PrzygotujListeRachunkow(int kind, TWFDBGrid* grid, TWFADODataSet* dataSet, QString& caption, int& statusColumn,
                             int filter, bool dlaPITu, const TDateTime& date, const QVariant& owners);

// The companies in whose share division in force on the date the partner holds a share, and the
// partners of the company's share division in force on the date.
QList<int> KP_FirmyUdzialowca(TADOConnection& connection, int partnerId, const QDate& date);
QList<int> KP_UdzialowcyFirmy(TADOConnection& connection, int companyId, const QDate& date);
// The condition on a tax office's micro-account in the current context: no owner, the current
// company or partner, or a partner of the company (a company of the partner) on the first day of
// the current month; " <prefix> (…)", empty in the empty context.
QString WarunekWlascicielaMikrorachunku(const QString& prefix);
QString WarunekWlascicielaMikrorachunku(TADOConnection& connection, const QString& prefix);
// Draws a cell of an accounts list: the default account's bank cell is marked; the status
// column shows the white-list status as an icon (its text emptied).
void RysujKomorkeRachunku(TWFDBGrid& grid, int column, QString& text, const QRect& rect, QPainter& canvas,
                          int statusColumn, int defaultId);
// The digits of the number in the current row of a list of accounts when they are a valid NRB,
// else empty (also without rows).
QString NRBBiezacegoWiersza(const TWFDBGrid& grid);
// The icon a status cell holds: 3 for 254, 1 for 0, 2 for 1, 0 otherwise.
int IkonaStatusuRachunku(const QString& cell);

// The bank of a bank number: its id and name. A number no bank row has gives id 0 with the name of
// the bank of its identifier (its first four digits) when that is known, else an empty name.
struct TBankWgNumeru
{
    int Id = 0;
    QString Nazwa;
};
TBankWgNumeru BankWgNumeru(TADOConnection& connection, const QString& numerBanku);
// The id of the bank of a bank number for an account being saved: the bank row of the number, or
// a new one named after the bank of its identifier when that is known; 0 when the bank is unknown.
// Raises on a failed statement.
int ZapiszBankWgNumeru(TADOConnection& connection, const QString& numerBanku);
QString PobierzSymbolBanku(int id);
QString PobierzNazweBanku(int id);

namespace Dormos {
// The account of a party: F company (valid at the date with useDate, of the mode), K
// contractor, P employee, W partner, U tax office (a longer code chooses by the number's end).
// 0 when none.
int PobierzRachunekPodmiotu(int id, const QString& code, int mode, const TDateTime& date, bool useDate);
int PobierzRachunekPodmiotu(TADOConnection& connection, int id, const QString& code, int mode,
                            const TDateTime& date, bool useDate);
int PobierzRachunekFirmy(TADOConnection& connection, int id, bool useDate, int mode, const TDateTime& date);
} // namespace Dormos

// Adds an account to a company, a contractor or a partner unless one with the same digits is there; the
// bank is found by the number. True when it added one.
bool DodajRachunekBankowy(TADOConnection& connection, int kind, int ownerId, const QString& number);
// Puts the company's micro-accounts among the accounts of the tax office (office 0: none) and
// takes them away from any other office.
void MikrorachunkiFirmyDoUrzedu(TADOConnection& connection, int companyId, int officeId);

// The tax office of a company today: the office its micro-account stands with; 0 when none.
int UrzadSkarbowyFirmy(TADOConnection& connection, int companyId);

// Registers the banks chooser, the account form and the database procedures.
void RegisterBankAccounts();

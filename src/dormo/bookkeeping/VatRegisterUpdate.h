#pragma once
// The update of a company's VAT register positions for a period (KP_AktualizujRejestry) as the
// windows and the main menu run it, and the user the listed positions belong to.

#include <functional>

#include <QDate>
#include <QString>
#include <QStringList>

#include "platform/db/Cursor.h"

class TADOConnection;

namespace Dormos {

// Rebuilds the positions of the company's domestic registers (kind 0), or of its IOSS (1) or OSS
// (2) registers, for the period on the connection; with showMessage the success box follows.
// Returns 1 when the update ran, 0 when the euro rates the EU registers need could not be had
// (the user was told). A failure raises with its cause and leaves the stored positions as they
// were.
int AktualizujRejestryVAT(TADOConnection& connection, int companyId, int kind, const QDate& from, const QDate& to,
                          bool showMessage);

// The user whose positions of the register in the period a list or printout shows. Positions
// kept per user by earlier versions are made the common ones (user 0): one user's silently, of
// several users' those the user chooses. Returns 0, or userId when the choice was cancelled
// (nothing is changed then). A failing conversion raises.
int UsunUzytkownikowZRejestruVAT(int registerId, int userId, const QDate& from, const QDate& to);

// The chooser of one row of a list: the caption, the description above the list, the titles and
// the rows (column 0 shown, column 1 the code); true with the chosen row's code on OK. Set by the
// module of the code-list picker.
extern std::function<bool(const QString& caption, const QString& description, const QStringList& titles,
                          dormo::db::Cursor& rows, QString& code)>
    WybierzZListy;

// Before a single OSS or IOSS register of the month's period is drawn up: true when it needs no
// euro rates (all its sales of the period in euro, or none), or when the ECB's rates of the
// conversion day are stored or could be downloaded (the user is told). False, after telling the
// user why, when the period has not ended yet or the rates cannot be had.
bool SprawdzKursyRejestruWSTO(TADOConnection& connection, int registerId, int year, int month);

// The download of the ECB's rates of one day (bank -1); true when they were stored. Set by the
// currency module; raises with the cause of a failed download.
extern std::function<bool(int bank, const QDate& day)> PobierzKursyNaNastepnyDzienEBC;

} // namespace Dormos

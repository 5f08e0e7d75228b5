#pragma once
// The update of a company's VAT register positions for a period (KP_AktualizujRejestry) as the
// windows and the main menu run it, and the user the listed positions belong to.

#include <QDate>

class TADOConnection;

namespace Dormos {

// Rebuilds the positions of the company's domestic registers (kind 0) for the period on the
// connection; with showMessage the success box follows. Returns 1 when the update ran. Another
// kind (the EU registers) raises: their update is not part of this program yet. A failure raises
// with its cause and leaves the stored positions as they were.
int AktualizujRejestryVAT(TADOConnection& connection, int companyId, int kind, const QDate& from, const QDate& to,
                          bool showMessage);

// The user whose positions a list of the register shows. Every position this program builds
// belongs to user 0, so the answer is 0.
int UsunUzytkownikowZRejestruVAT(int registerId, int userId, const QDate& to, const QDate& from);

} // namespace Dormos

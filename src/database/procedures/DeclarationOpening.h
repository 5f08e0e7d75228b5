#pragma once
// The procedures the opening and copying of a declaration and the sole-owner companies' dialog
// call:
//   KP_EDEK_KonwersjaWpFormNaEForm (@KpIdDeklaracji, @IdUzytkownika): brings a stored declaration
//     that the forms engine keeps under a template the e-forms engine now makes into the e-forms
//     layout (see ConvertToEForm); any other declaration is left as it is.
//   KP_EDEK_KopiujDeklaracje (@KpIdDeklaracji, @IdUzytkownika): a copy of the declaration (its
//     row, values and messages, its amounts made again) under a new id, returned as the return
//     value; -1 when there is no such declaration. The copy is not the proper declaration of its
//     period, starts again as a draft ("Robocza": 900 for an e-declaration, 800 on paper) and
//     carries nothing of the copied declaration's filing (signature, receipt, sending, payments).
//   KP_FirmyJednoosobowe (@Data, @IdFirmy): the companies whose VAT declarations the company may
//     take in (ID_FIRMY, Status, Nazwa, NIP), see SoleOwnerCompanies.
//   KP_ListaFirm24DUdzialowca (@IdUdzialowca, @Data): the partner's companies in which an art. 24d
//     reversal is still undone up to the date's month ("Firma", "Miesiąc" yyyy-mm, the first such
//     month).

#include <QDate>
#include <QList>
#include <QString>

class TADOConnection;

namespace dormo::database {

// States of a company in the sole-owner dialog.
namespace SoleOwner {
inline constexpr int Current = -1;      // the company itself, always ticked
inline constexpr int NoLongerFits = 0;  // linked earlier, no longer meets the rule (red)
inline constexpr int Linked = 1;        // linked and meeting the rule
inline constexpr int Linkable = 2;      // may be linked
inline constexpr int NotAPerson = -2;   // the company is not a natural person
inline constexpr int NotSoleOwner = -3; // more than one partner, or no stock-taking at the date
} // namespace SoleOwner

struct SoleOwnerCompany
{
    int Id = 0;
    int Status = 0;
    QString Name;
    QString Nip;
};

// The rule: a company may file its VAT with the current company when, by the latest stock-taking
// of each at the date, both are natural persons whose only partner is one and the same person.
// The current company first (its blocking states -2 and -3 instead when it fails the rule
// itself), then the companies already linked to it and those that could be, by name. A company
// linked to another master is not offered.
QList<SoleOwnerCompany> SoleOwnerCompanies(TADOConnection& connection, const QDate& date, int companyId);

void RegisterDeclarationOpeningProcedures();

} // namespace dormo::database

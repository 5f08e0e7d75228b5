#pragma once
// What the signing of e-declarations asks the database: the signature kind of marked
// declarations, the sorting of a signing batch into the declarations that will be signed and
// those that cannot be (with the reason), and the revenue that authorises a partner's declaration.

#include <QList>
#include <QString>

class TADOConnection;

namespace dormo::database {

// The ids of a list text "1,2,3" (blanks and line breaks between them allowed); raises for an
// item that is no whole number, so nothing but numbers reaches a statement.
QList<int> DeclarationIdList(const QString& text);

// The natural person behind the declaration: its partner for a partner's template, otherwise
// the person who keeps the company in the declaration's month; 0 when there is none.
int DeclarationPerson(TADOConnection& connection, int declarationId);

// The revenue of the declaration's person in the year two before the current one (year): the
// amount of that year's row of the revenue of previous years, a row without an amount read as
// 0; -1 when there is no person or no row for that year.
double AuthorisationAmount(TADOConnection& connection, int declarationId, int year);

// KP_DN_UstawPodpis (@IDs text of ids, @Rodzaj 0 none, 1 qualified, 2 authorisation): one row,
// ILE, the number of declarations whose kind was set. Kinds 1 and 2 need a template filed
// electronically; kind 2 only a partner's template (a natural person).
// KP_DN_Podpisywanie (@IDs, @IDUzytkownika, @Tryb 0 a batch, 1 one declaration): the tree of
// the batch (group rows "01" to "10" under "0", each declaration under its group) and a second
// row set with at most one Komunikat for the tree window.
// KP_DN_GetKwotaDoAutoryzacji (@ID): one row, PRZYCHOD.
void RegisterEDeclarationSigningProcedures();

} // namespace dormo::database

#pragma once
// The template (version of the official form) a new declaration is made from: the versions of
// the type in force at a date, offered in a list when several are and the option
// WyborDeklaracji asks for it (newest first), otherwise the newest taken at once; a forms-engine
// template must have its form file in the program's "Formularze" folder.

#include <QString>

#include "platform/vcl/DateTime.h"

// idWzorca comes in as -1 and stays so when the user closed the list without a choice. The tag
// "VAT7K" lists the quarterly VAT-7 under its own version numbers. Raises Exception with the
// user's message when no version is in force or the form file is missing.
void WybierzWzorzecDeklaracji(int typ, int& idWzorca, QString& nazwaWzorca, const QString& znacznikWersji,
                              QString& nazwaProcedury, TDateTime data);
// The template of a stored declaration; -1 when there is no such declaration.
int IdWzorcaDeklaracji(int idDeklaracji);

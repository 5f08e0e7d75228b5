#pragma once
// The booking columns of each legal template of the revenue and expense ledger, beside the
// regulation that gave the template, and the translation of column numbers between the program's
// base numbering (the template up to 2006, with 17 for research and development) and a year's
// template. Also the bit reader the entry statements use on STATUS.

#include <vector>

#include <QString>

namespace dormo::database {

struct LedgerTemplateColumn
{
    int version;    // the template version (see WersjaWzoruKPiR): 1, 4, 5, 7, 9
    int base;       // the column in the base numbering
    int inYear;     // the same column's number in that template
    const char* description;
};

struct LedgerTemplate
{
    int version;
    const char* regulation; // the act that gave the template
    const char* date;       // ISO date of the act (for 2007, the day the changed template applied)
};

const std::vector<LedgerTemplate>& LedgerTemplates();
const std::vector<LedgerTemplateColumn>& LedgerTemplateColumns();

// The template a year uses when nothing else is known of the company (2007: the template from
// 15 March 2007; 2016: the template with the research column).
int DefaultLedgerTemplateVersion(int year);
// A base column in the template (-1 when the template has no such column) and back.
int InYearColumn(int baseColumn, int version);
int BaseColumn(int inYearColumn, int version);

// SQL functions: KP_GetBit(value, bit) (bits counted from 0), KP_GetBaseCol(column, year) and
// KP_GetInYearCol(column, year) on the year's default template.
void RegisterLedgerTemplateFunctions();

} // namespace dormo::database

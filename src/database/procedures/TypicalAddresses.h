#pragma once
// Upkeep of the typical addresses (KP_ADRES_TYPOWY): the list of codes and places is completed
// from the addresses the database already keeps, and rows that differ only in case or in blanks
// around their parts are merged into one.

class TADOConnection;

namespace dormo::database {

// Trims every part of every typical address and merges the rows whose parts are then equal
// without regard to case: the oldest row stays, active when any of them was, with the tax office
// of the first that names one. Answers the number of rows removed.
int KP_MergeAdresTypowy(TADOConnection& connection);

// Adds, as active typical addresses, the distinct addresses of companies, contractors (both of
// their addresses), partners, tax offices and the accounting office that have a postcode and a
// city and that no typical address holds yet; a company's seat brings its tax office. An address
// without a country is taken as Polish. Answers the number of rows added.
int KP_AdresyTypowe(TADOConnection& connection);

} // namespace dormo::database

#pragma once
// Query parameters of the links to the maker's web pages (news, help articles, the SMS sign-up,
// updates, the shop): which program, version and feature sent the user and, for some pages, the
// company the user works for.

#include <QString>

// Appends name=value to url (and leaves the result in url too). The value is sent as its UTF-8
// bytes in percent form, a blank as %20; an empty name changes nothing.
QString AddQueryParam(QString& url, const QString& name, const QString& value);

// The program parameters: "opr" (the feature, when given), "prg" and "nw" (the version).
QString AddProgramUrlParams(QString url, const QString& operatorCode);

// The current company: its full name always, NIP, city, street and postal code when known.
QString AddCompanyUrlParams(QString url);

#pragma once
// Numbers the program writes for other programs (workbooks, XML, CSV, SQL text, HTTP bodies) go
// through the C library's printf family in places we do not control (libxlsxwriter, drivers).
// The Qt application object switches the C library to the user's locale, so under a Polish locale
// "0.7" would come out as "0,7" and the file would be refused. The numeric category is put back to
// "C" right after the application object is made; everything else (texts, sorting, character
// classes) keeps the user's locale. What the user sees is formatted by our own display formats.
void KeepNumbersInCLocale();

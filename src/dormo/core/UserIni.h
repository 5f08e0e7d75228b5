#pragma once
// The user's settings files dormo.ini and sylvo.ini travel with the user in the user row, so a
// user finds the same settings on any workstation. In the stored text every backslash of a file
// stands as the character '‡' (U+2021, the single byte 0x87 of the Central European code page
// the files once had).

#include <QString>
#include <QStringList>

namespace Dormos {

// Stores both files of the user folder into the signed-in user's row (only while the data
// module is connected and a user is signed in). A failure is shown by the data module's
// handler of exceptions; nothing is raised.
void ZapiszPlikiINIUzytkownika();

} // namespace Dormos

namespace dormo {

inline constexpr QChar StoredBackslash = QChar(0x2021);

// A file's text as it is stored in the user row, and back. Reading also takes U+0087, the code
// of 0x87 when the text was decoded as Latin-1.
QString IniTextToStored(const QString& text);
QString StoredToIniText(const QString& stored);

// Replaces, for each "name=value" of the reset list, the first line of the text with that name
// (letter case ignored) by the reset line; names the text does not have are not added.
QString ApplyColourReset(const QString& text, const QStringList& resetLines);

// The months of history kept for the retention index 0..6 (3, 6, 12, 24, 36, 60, 600); an index
// outside that range keeps the history without limit, as the default.
int HistoryRetentionMonths(int index);
// The retention index the configuration stores in the option "IdxPoIluMiesiacachUsunac"
// (program-wide); 6, without limit, when the option is not stored.
int HistoryRetentionIndex();

} // namespace dormo

#pragma once
// The user's own mail client: its compose window opened with the recipient, subject, body and at
// most one attachment, through the desktop's xdg-email. The user sends the message there; the
// program does not learn whether it was sent.

#include <QString>

// Raises Exception with a Polish message when the client cannot be started or refuses. An
// empty recipient opens the window without one; an empty attachment path attaches nothing.
// The attachment reaches the client under attachmentName (a copy in a private folder that
// stays until the program ends, since the client reads it after this call returns).
void SendMapiMail(const QString& recipient, const QString& subject, const QString& body,
                  const QString& attachmentPath, const QString& attachmentName);

// A new, empty file in the user's private temporary folder, named stem + random characters +
// extension (".pdf"); the caller owns it. Raises Exception when it cannot be created.
QString NewPrivateTempFile(const QString& stem, const QString& extension);

#pragma once
// The main window's own tasks after every sign-in: the updater, the check for 2008 income-tax
// declarations made on a wrong template, two one-off repairs of the database (each runs once per
// database, whoever signs in first) and the version's news page (once per user). Each writes an
// information line to the event log when it starts.

#include <functional>

#include <QString>

class QTextEdit;

namespace PostLogin {

// Logs the start of the update program, runs start (the launcher) and then record (the sign-in
// record for the update service), record also when start raises.
void RunUpdater(const std::function<void()>& start, const std::function<void()>& record);
void CheckDeclarationTemplates2008();
void RepairDeclarationExtra();
void RebuildReceipts();
void ShowNewsPage();

// One line at the end of a rich-text window: left-aligned, without numbering.
void AddResultLine(QTextEdit* memo, const QString& text, const QColor& color, bool bold, bool underline = false);

} // namespace PostLogin

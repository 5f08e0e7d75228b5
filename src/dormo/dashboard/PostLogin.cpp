#include "dormo/dashboard/PostLogin.h"

#include <functional>
#include <memory>

#include <QColor>
#include <QPalette>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextEdit>

#include "dormo/core/Data.h"
#include "dormo/core/HelpWeb.h"
#include "dormo/core/Scoped.h"
#include "dormo/core/SystemSettings.h"
#include "dormo/core/Tex.h"
#include "dormo/framework/Wyniki.h"
#include "platform/base/HandleException.h"
#include "platform/db/ADOConnection.h"
#include "platform/db/ConnectionSettings.h"
#include "platform/db/Field.h"
#include "platform/db/ProcedureRegistry.h"
#include "platform/tools/OpcjeSystemowe.h"
#include "platform/vcl/Exception.h"

namespace {

void postLoginLog(const QString& text)
{
    THandleException::SaveToEventLog(text, EVENTLOG_INFORMATION_TYPE);
}

TADOConnection& postLoginConnection()
{
    if (!DataM || !DataM->EditConnection)
        throw Exception(QStringLiteral("Brak połączenia z bazą danych"));
    return *DataM->EditConnection;
}

int postLoginOption(const QString& name)
{
    return TOpcjeSystemowe::OdczytajOpcje(name, 0, TOpcjeSystemowe::KindNumber, TOpcjeSystemowe::ScopeProgram, 0, 0)
        .toInt();
}

void postLoginMarkDone(const QString& name)
{
    TOpcjeSystemowe::ZapiszOpcje(name, 1, TOpcjeSystemowe::KindNumber, TOpcjeSystemowe::ScopeProgram, 0, 0);
}

struct TemplateBlock
{
    QString sql;
    QStringList lines;
    QString listCaption;
};

// The block of one kind of declaration: the warning, then the people it concerns. False when the
// query gave no row.
bool addTemplateBlock(const std::function<QTextEdit*()>& results, const TemplateBlock& block)
{
    Tex rows(block.sql);
    if (rows.Eof())
        return false;
    QTextEdit* memo = results();
    const QColor text = memo->palette().color(QPalette::WindowText);
    using PostLogin::AddResultLine;
    AddResultLine(memo, QString(), text, true);
    AddResultLine(memo, QStringLiteral("UWAGA!"), Qt::red, true, true);
    AddResultLine(memo, QStringLiteral("PROSZE WYDRUKOWAĆ I ZAPOZNAĆ SIĘ Z PONIŻSZYM TEKSTEM PRZED ZAMKNIĘCIEM OKNA!"),
                  Qt::red, true);
    AddResultLine(memo, QString(), text, true);
    for (const QString& line : block.lines)
        AddResultLine(memo, line, text, true);
    AddResultLine(memo, QString(), text, true);
    AddResultLine(memo, block.listCaption, text, false);
    for (; !rows.Eof(); rows.Next())
        AddResultLine(memo, QStringLiteral("  -  ") + rows[0]->AsString(), text, false);
    AddResultLine(memo, QString(), text, false);
    AddResultLine(memo, QString(), text, false);
    AddResultLine(memo, QString(), text, true);
    return true;
}

} // namespace

namespace PostLogin {

void AddResultLine(QTextEdit* memo, const QString& text, const QColor& color, bool bold, bool underline)
{
    QTextCursor cursor(memo->document());
    cursor.movePosition(QTextCursor::End);
    QTextBlockFormat block;
    block.setAlignment(Qt::AlignLeft);
    QTextCharFormat format;
    format.setForeground(color);
    format.setFontWeight(bold ? QFont::Bold : QFont::Normal);
    format.setFontUnderline(underline);
    // The first line goes into the document's first block; every further one gets its own.
    const int lines = memo->property("LineCount").toInt();
    if (lines > 0) {
        cursor.insertBlock(block, format);
    } else {
        cursor.setBlockFormat(block);
        cursor.setCharFormat(format);
    }
    cursor.insertText(text, format);
    memo->setProperty("LineCount", lines + 1);
}

void RunUpdater(const std::function<void()>& start, const std::function<void()>& record)
{
    postLoginLog(QStringLiteral("Uruchamianie Velmo Update..."));
    // The sign-in is recorded for the update service also when the program could not start.
    try {
        start();
    } catch (...) {
        record();
        throw;
    }
    record();
}

void CheckDeclarationTemplates2008()
{
    postLoginLog(QStringLiteral("Ładowanie SprawdzCzyWzorzecAktualny..."));
    // The results window is made only when a check found something to show.
    TFWyniki* window = nullptr;
    const auto results = [&window] {
        if (!window) {
            window = &ResultsWindow();
            window->Memo->clear();
            window->Memo->setProperty("LineCount", 0);
            window->setWindowTitle(QStringLiteral("UWAGA! "));
        }
        return window->Memo;
    };
    const QString year2008 = QStringLiteral("MIESIAC_ROK >= '2008-01-01' and MIESIAC_ROK < '2009-01-01'");
    addTemplateBlock(
        results,
        {QStringLiteral("select NAZWISKO || ' ' || IMIE_1 as PERSONALIA from KP_UDZIALOWIEC where ID in "
                        "(select ID_UDZIALOWCA from KP_DEKLARACJA where ID_WZORCA in (69,70) and ") +
             year2008 + QStringLiteral(") order by NAZWISKO, IMIE_1"),
         {QStringLiteral("Program wykrył deklaracje podatkowe PIT-36 lub PIT-36L za rok 2008"),
          QStringLiteral("sporządzone na niewłaściwym wzorze deklaracji!"),
          QStringLiteral("Proszę usunąć te deklaracje i sporządzić je ponownie")},
         QStringLiteral("Lista udziałowców, dla których sporządzono deklaracje na niewłaściwym wzorze deklaracji")});
    addTemplateBlock(
        results,
        {QStringLiteral("select 'w firmie ' || FIRMA.NAZWA || ' pracownik ' || PRACOWNIK.NAZWISKO || ' ' || "
                        "PRACOWNIK.IMIE_1 as PERSONALIA from PRACOWNIK, FIRMA where PRACOWNIK.ID_PRACOWNIKA in "
                        "(select ID_UDZIALOWCA from KP_DEKLARACJA where ID_WZORCA in (71) and ") +
             year2008 +
             QStringLiteral(") and FIRMA.ID_FIRMY = PRACOWNIK.ID_FIRMY "
                            "order by FIRMA.NAZWA, PRACOWNIK.NAZWISKO, PRACOWNIK.IMIE_1"),
         {QStringLiteral("Program wykrył deklaracje podatkowe PIT-40 za rok 2008"),
          QStringLiteral("sporządzone na niewłaściwym wzorze deklaracji!"),
          QStringLiteral("Proszę usunąć te deklaracje i sporządzić je ponownie.")},
         QStringLiteral("Lista pracowników, dla których sporządzono deklaracje na niewłaściwym wzorze deklaracji")});
    if (!window)
        return;
    if (window->Memo->property("LineCount").toInt() > 0)
        window->ShowResults();
    window->setWindowTitle(QString());
}

void RepairDeclarationExtra()
{
    postLoginLog(QStringLiteral("Uruchamianie OdpalTriggeraDeklaracji..."));
    TWaitCursor wait;
    if (postLoginOption(QStringLiteral("TriggerDeklaracji")) != 0)
        return;
    QList<qint64> ids;
    for (dormo::db::Recordset rows = postLoginConnection().Query(QStringLiteral(
             "select ID from KP_DEKLARACJA where ID_WZORCA > 49 and coalesce(DATA, '2001-01-01') > '2009-01-01' "
             "and ID_WZORCA in (select ID from KP_WZORZEC_DEKLARACJI where coalesce(CZYEDEKLARACJA, 0) = 1) "
             "and coalesce(STATUS_KOD, 0) <> 0 and ID in (select ID_DEKLARACJI from KP_ZAPIS_DEKLARACJI "
             "where ID_POLA = 'PUID' group by ID_DEKLARACJI having count(ID_POLA) > 1)"));
         rows && !rows->AtEnd(); rows->Next())
        ids.append(rows->Value(0).toLongLong());
    for (qint64 id : ids)
        DataM->ExecuteIndependent(QStringLiteral("update KP_DEKLARACJA set EXTRA = '' where ID = %1").arg(id));
    postLoginMarkDone(QStringLiteral("TriggerDeklaracji"));
}

void RebuildReceipts()
{
    postLoginLog(QStringLiteral("Uruchamianie OdpalRebuiltUPOS..."));
    TWaitCursor wait;
    if (postLoginOption(QStringLiteral("RebuiltUPOS")) != 0)
        return;
    // The receipts come with electronic filing; until its procedure exists the rebuild waits.
    if (!dormo::db::FindProcedure(QStringLiteral("KP_D_RebuiltUPOS"))) {
        postLoginLog(QStringLiteral("OdpalRebuiltUPOS: procedura KP_D_RebuiltUPOS nie jest jeszcze dostępna, "
                                    "zadanie odłożone do następnego logowania"));
        return;
    }
    TADOConnection& connection = postLoginConnection();
    const int timeout = connection.CommandTimeout;
    connection.CommandTimeout = 1200;
    try {
        connection.ExecProc(QStringLiteral("KP_D_RebuiltUPOS"));
    } catch (...) {
        connection.CommandTimeout = timeout;
        throw;
    }
    connection.CommandTimeout = timeout;
    postLoginMarkDone(QStringLiteral("RebuiltUPOS"));
}

void ShowNewsPage()
{
    const QString setting = QStringLiteral("PrzeczytaneCoNowego");
    if (Dormos::SystemSettingExists(setting, 0))
        return;
    // A help without the news page's address has nothing to show yet: the news wait for a
    // sign-in that can show them, and a clean start logs no error for it.
    if (WebHelpSystem && WebHelpSystem->Resolver() && !WebHelpSystem->Viewer().HasPage(1003)) {
        postLoginLog(QStringLiteral("'Co nowego': pomoc nie zawiera jeszcze tej strony, pokaz odłożony do następnego "
                                    "logowania"));
        return;
    }
    postLoginLog(QStringLiteral("Uruchamianie 'Co nowego'..."));
    try {
        if (WebHelpSystem)
            WebHelpSystem->Viewer().DisplayHelpByContext(1003);
    } catch (const Exception& e) {
        // A database without the help's addresses must not stop the sign-in: the page is shown
        // at a later sign-in, once it can be.
        THandleException::SaveToEventLog(e, QStringLiteral("Co nowego"));
        return;
    }
    Dormos::SetSystemSettingFlag(setting, true, 0);
}

} // namespace PostLogin

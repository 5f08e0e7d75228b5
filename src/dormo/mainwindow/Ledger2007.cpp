// Entering a company in 2007: its column-13 expenses with VAT are tied to their VAT register, and
// the user reads what was done and what is left to do in the results window.

#include <QColor>
#include <QPalette>
#include <QTextEdit>

#include "database/procedures/LedgerCorrection.h"
#include "dormo/companies/CompanyFormRules.h"
#include "dormo/core/Data.h"
#include "dormo/core/Globals.h"
#include "dormo/dashboard/PostLogin.h"
#include "dormo/framework/Wyniki.h"
#include "dormo/mainwindow/Main.h"
#include "platform/base/HandleException.h"
#include "platform/db/ADOConnection.h"
#include "platform/vcl/Exception.h"

namespace {

constexpr int kCorrectedYear = 2007;
constexpr int kLedgerRecords = 1;

} // namespace

void TFMain::CheckLedger2007(int year)
{
    if (year != kCorrectedYear || !DataM || !DataM->EditConnection)
        return;
    if (Dormos::IdRodzajuWRoku(*DataM->EditConnection, TAktualnaFirma::ID, kCorrectedYear) == kLedgerRecords &&
        TAktualnaFirma::PlatnikVAT)
        RunLedgerCorrection2007();
}

void TFMain::RunLedgerCorrection2007()
{
    dormo::database::LedgerCorrection correction;
    try {
        correction = dormo::database::CorrectLedger2007(*DataM->EditConnection, TAktualnaFirma::ID);
    } catch (const Exception& e) {
        // Nothing was changed; the company is entered all the same.
        THandleException::Do(e, QStringLiteral("Korekta księgi 2007"), QStringLiteral("KP_KorektaKsiegi"));
        return;
    }
    TFWyniki& results = ResultsWindow();
    results.Memo->clear();
    results.Memo->setProperty("LineCount", 0);
    results.setWindowTitle(QStringLiteral("Uwaga!"));
    QTextEdit* memo = results.Memo;
    const QColor text = memo->palette().color(QPalette::WindowText);
    const QColor red(Qt::red);
    using PostLogin::AddResultLine;
    const auto heading = [&] {
        AddResultLine(memo, QString(), text, true);
        AddResultLine(memo, QStringLiteral("Dotyczy firmy ") + TAktualnaFirma::NazwaPelna, text, true);
        AddResultLine(memo, QString(), text, true);
        AddResultLine(memo, QStringLiteral("UWAGA!"), red, true, true);
        AddResultLine(memo, QStringLiteral("PROSZE WYDRUKOWAĆ I ZAPOZNAĆ SIĘ Z PONIŻSZYM TEKSTEM PRZED ZAMKNIĘCIEM OKNA!"),
                      red, true);
        AddResultLine(memo, QString(), text, true);
    };
    if (!correction.registers.isEmpty()) {
        heading();
        for (const char* line :
             {"Program wykrył brak przypisania niektórych zapisów z kolumny 13", "do właściwego rejestru VAT.",
              "Wpisy te zostały skorygowane poprzez przyporządkowanie do właściwych rejestrów VAT.",
              "Po rozpoczęciu pracy w bieżącej firmie należy dokonać renumeracji",
              "(menu Administracja/Renumeracja) zapisów w niżej wymienionych rejestrach VAT :"})
            AddResultLine(memo, QString::fromUtf8(line), text, true);
        AddResultLine(memo, QString(), text, true);
        for (const QString& name : correction.registers)
            AddResultLine(memo, QStringLiteral("  -  ") + name, text, false);
        AddResultLine(memo, QString(), text, false);
        AddResultLine(memo, QString(), text, false);
        AddResultLine(memo, QString(), text, true);
    }
    if (!correction.unassigned.isEmpty()) {
        heading();
        AddResultLine(memo,
                      QStringLiteral("Program wykrył brak przypisania niektórych zapisów z kolumny 13 do właściwego "
                                     "rejestru VAT."),
                      text, true);
        AddResultLine(memo, QStringLiteral("Wpisów tych nie można było automatycznie przypisać do właściwych rejestrów VAT."),
                      text, false);
        AddResultLine(memo, QString(), text, true);
        for (const char* line :
             {"Po rozpoczęciu pracy w bieżącej firmie należy dokonać edycji i powtórnego zapisu niżej",
              "wymienionych zapisów celem przypisania ich do właściwego rejestru VAT, a następnie ",
              "dokonać renumeracji zapisów w rejestrach (menu Administracja/Renumeracja), do których ",
              "zapisy przypisano."})
            AddResultLine(memo, QString::fromUtf8(line), text, false);
        AddResultLine(memo, QStringLiteral("     "), text, true);
        // Right-aligned in fields of 15, 20 and 25 characters; a longer text is written whole.
        const auto row = [](const QString& date, const QString& number, const QString& ledger) {
            return QStringLiteral("  -  ") + QStringLiteral("%1").arg(date, 15) + QStringLiteral("%1").arg(number, 20) +
                   QStringLiteral("%1").arg(ledger, 25);
        };
        AddResultLine(memo, row(QStringLiteral("DATA ZAPISU"), QStringLiteral("NR DOKUMENTU"),
                                QStringLiteral("NR ZAPISU KSIEGI")),
                      text, false);
        for (const dormo::database::LedgerCorrection::Unassigned& entry : correction.unassigned)
            AddResultLine(memo,
                          row(entry.booked.toString(QStringLiteral("yyyy.MM.dd")), entry.documentNumber,
                              QString::number(entry.ledgerNumber)),
                          text, false);
    }
    if (memo->property("LineCount").toInt() > 0)
        results.ShowResults();
}

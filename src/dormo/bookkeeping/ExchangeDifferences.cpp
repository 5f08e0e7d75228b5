#include "dormo/bookkeeping/ExchangeDifferences.h"

#include <QLocale>
#include <QVariantMap>

#include "database/procedures/ExchangeDifferences.h"
#include "dormo/bookkeeping/EntrySupport.h"
#include "dormo/core/Browsers.h"
#include "dormo/core/Data.h"
#include "dormo/core/EditForms.h"
#include "dormo/core/Globals.h"
#include "dormo/framework/TextStatement.h"
#include "dormo/periods/Numeracja.h"
#include "platform/base/HandleException.h"
#include "platform/base/MsgBox.h"
#include "platform/db/ADOConnection.h"
#include "platform/db/Parameters.h"
#include "platform/db/ProcedureRegistry.h"
#include "platform/tools/AlgoTools.h"
#include "platform/tools/OpcjeSystemowe.h"
#include "platform/vcl/Exception.h"
#include "platform/vcl/FormatSettings.h"

namespace Dormos {

namespace {

constexpr int kInternalDocumentKind = 23;
const QString kProcedure = QStringLiteral("KP_RozniceKursoweDoZaksiegowania");

// The procedure's result sets for the company and the period in the mode.
std::vector<dormo::db::RowSet> differenceSets(TADOConnection& connection, int companyId, const QDate& from,
                                              const QDate& to, int mode)
{
    const dormo::db::Procedure* procedure = dormo::db::FindProcedure(kProcedure);
    if (!procedure)
        throw Exception(QStringLiteral("Brak procedury ") + kProcedure);
    TParameters params;
    const QVariantList values{companyId, from.toString(Qt::ISODate), to.toString(Qt::ISODate), mode};
    for (int i = 0; i < procedure->parameters.size(); ++i)
        params.CreateParameter(procedure->parameters[i], ftVariant, pdInput, 0, values.value(i));
    return dormo::db::CallProcedure(connection, *procedure, params);
}

QString amountText(const QString& picture, double value)
{
    return FormatFloat(picture, value).replace(ThousandSeparator, u' ');
}

// One document of the differences of a sign: its items named after the rows, the preset of its
// source, event, description and date, and the form in add mode.
void postDifferences(const dormo::db::RowSet& rows, double sign, int kind, const QString& description,
                     const QDate& date, TADOCommand* command)
{
    const auto column = [&rows](const char* name) { return int(rows.columns.indexOf(QString::fromLatin1(name))); };
    const int id = column("ID"), document = column("NR_DOKUMENTU"), financial = column("NR_DF"),
              amount = column("KWOTA_WAL"), currency = column("SYM_WALUTY"), documentRate = column("KURS_DF"),
              entryRate = column("KURS_PD"), net = column("WARTOSC_NETTO_WAL"), vat = column("WARTOSC_VAT_WAL"),
              difference = column("ROZNICA_KURSOWA_NETTO");
    QList<TPozycjeOpis*>& items = PozycjeDowoduWewnetrznego();
    qDeleteAll(items);
    items.clear();
    for (const QVariantList& row : rows.rows) {
        const QString text = OpisPozycjiRoznicyKursowej(
            row[document].toString().trimmed(), row[financial].toString().trimmed(), row[amount].toDouble(),
            row[currency].toString().trimmed(), row[documentRate].toDouble(), row[entryRate].toDouble(),
            row[net].toDouble(), row[vat].toDouble());
        items.append(new TPozycjeOpis{text, TAlgoTools::Round(row[difference].toDouble() * sign, 0.01), 0,
                                      dormo::database::kExchangeDifferenceObjectType, row[id].toInt(), 0});
    }
    TDowodWewnetrznyStan& state = DowodWewnetrznyStan();
    state = {};
    state.DWOpis1 = description;
    state.DWIdZrodla = PobierzIdZrodlaDW(kind);
    state.DWIdZdarzenia = PobierzIdZdarzeniaDomyslnego(kind);
    state.DWOpisPozycji = true;
    state.DWZaksieguj = true;
    state.DWData = date;
    DataM->InsertRecordInTransaction(kInternalDocumentKind, nullptr, command, true, 0, true);
}

} // namespace

bool CzySaRozniceKursoweDoZaksiegowania(TADOConnection& connection, int companyId, const QDate& date)
{
    const QDate first(date.year(), date.month(), 1);
    try {
        const auto sets = differenceSets(connection, companyId, first, first.addMonths(1).addDays(-1), 1);
        return !sets.empty() && !sets.front().rows.empty();
    } catch (const Exception& e) {
        THandleException::SaveToEventLog(e, kProcedure);
        return false;
    }
}

QString OpisPozycjiRoznicyKursowej(const QString& document, const QString& financialDocument, double amount,
                                   const QString& currency, double documentRate, double entryRate, double net,
                                   double vat)
{
    QString text = QStringLiteral("DH:") + document + QStringLiteral(", DF:") + financialDocument +
                   QStringLiteral(", ") + amountText(QStringLiteral("#,##0.00"), amount) + u' ' + currency + u'(' +
                   amountText(QStringLiteral("#,##0.0000"), documentRate) + u'-' +
                   amountText(QStringLiteral("#,##0.0000"), entryRate) + QStringLiteral(")* ");
    // The net share of the entry, in double precision, to the hundredth of a percent.
    const double whole = TAlgoTools::Round(net + vat, 0.01);
    if (whole != 0.0)
        text += amountText(QStringLiteral("0.00"), TAlgoTools::Round(net * 100.0 / whole, 0.01)) + u'%';
    return text;
}

void ZaksiegujRozniceKursowe(TADOCommand* command, const QDate& from, const QDate& to)
{
    if (!DataM || !DataM->EditConnection)
        throw Exception(QStringLiteral("Brak połączenia z bazą danych"));
    // Both sets are read before the first document is offered: a failure raises here, before
    // anything is posted, and never reads as "nothing found".
    const std::vector<dormo::db::RowSet> sets = differenceSets(*DataM->EditConnection, TAktualnaFirma::ID, from, to, 0);
    if (sets.size() < 2)
        throw Exception(kProcedure + QStringLiteral(" nie zwróciła różnic dodatnich i ujemnych"));
    const dormo::db::RowSet& positive = sets[0];
    const dormo::db::RowSet& negative = sets[1];
    const QLocale polish(QLocale::Polish, QLocale::Poland);
    const QDate lastOfMonth(to.year(), to.month(), to.daysInMonth());
    if (!positive.rows.empty())
        postDifferences(positive, 1.0, 12,
                        QStringLiteral("Księgowanie dodatnich różnic kursowych od ") +
                            polish.toString(from, QStringLiteral("dd MMMM")) + QStringLiteral(" do ") +
                            polish.toString(to, QStringLiteral("dd MMMM yyyy")),
                        lastOfMonth, command);
    const bool flatRate = TAktualnaFirma::IdRodzaju == 3;
    const bool skipNegative =
        flatRate && TOpcjeSystemowe::OdczytajOpcje(QStringLiteral("PomijajUjemneRK"), 0, TOpcjeSystemowe::KindNumber,
                                                   TOpcjeSystemowe::ScopeCompany, TAktualnaFirma::ID, 0)
                            .toInt() != 0;
    const bool negativePosted = !negative.rows.empty() && !skipNegative;
    if (negativePosted)
        postDifferences(negative, flatRate ? -1.0 : 1.0, 13,
                        QStringLiteral("Księgowanie ujemnych różnic kursowych od ") +
                            from.toString(QStringLiteral("dd.MM.yyyy")) + QStringLiteral(" do ") +
                            to.toString(QStringLiteral("dd.MM.yyyy")),
                        lastOfMonth, command);
    if (positive.rows.empty() && !negativePosted)
        MsgBox(QStringLiteral("Nie znaleziono niezaksięgowanych dodatnich lub ujemnych różnic kursowych"),
               QStringLiteral("Informacja"), MB_OK | MB_ICONINFORMATION);
    DataM->RefreshBrowsers(true, {8, 23, 139});
}

} // namespace Dormos

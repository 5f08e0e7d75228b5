#include "dormo/jpk/JpkChecks.h"

#include <QDateTime>

#include "database/procedures/JpkReadiness.h"
#include "database/procedures/LedgerNumbering.h"
#include "dormo/companies/ContextLookups.h"
#include "dormo/core/Data.h"
#include "dormo/core/Globals.h"
#include "dormo/core/MainFormHooks.h"
#include "dormo/core/Scoped.h"
#include "dormo/core/WindowRegistry.h"
#include "dormo/declarations/DeclarationLookups.h"
#include "dormo/jpk/JPKBledyB.h"
#include "dormo/ledger/PrintPreparation.h"
#include "dormo/vatregisters/ZapisRejestr.h"
#include "platform/base/HandleException.h"
#include "platform/base/MsgBox.h"
#include "platform/base/UiService.h"
#include "platform/db/ADOCommand.h"
#include "platform/db/ADOConnection.h"
#include "platform/tools/DataCzas.h"
#include "platform/tools/ListaParametrow.h"
#include "platform/vcl/Exception.h"

namespace {

constexpr int kFlatRate = 0;
constexpr int kLedger = 4;
constexpr int kVat = 8;
constexpr int kAssets = 9;

QDate firstDayOfCurrentMonth()
{
    return QDate(MiesiacAktualny.Rok, qMax<int>(1, MiesiacAktualny.Miesiac), 1);
}

QString iso(const QDate& date)
{
    return date.toString(Qt::ISODate);
}

QString shown(const QString& isoDate)
{
    return QDate::fromString(isoDate.left(10), Qt::ISODate).toString(QStringLiteral("dd.MM.yyyy"));
}

struct Finding
{
    QString Source;
    QString Message;
    QString Table;
    int Id = 0;
    int ObjectType = 0;
};

// The VAT registers' entries of the period without a contractor.
QList<Finding> vatFindings(TADOConnection& connection, int company, const QDate& from, const QDate& to)
{
    QList<Finding> findings;
    for (const dormo::database::EntryWithoutContractor& e :
         dormo::database::KP_JP_CzyPustyKontrahent(connection, company, from, to)) {
        auto row = connection.Query(QStringLiteral("select Z.NR_DOKUMENTU, Z.DATA_ZAPISU, R.NAZWA from KP_ZAPIS Z left join "
                                                   "KP_REJESTR_VAT R on R.ID = Z.ID_REJESTRU_VAT where Z.ID = :id"),
                                    {{QStringLiteral("id"), e.entry}});
        if (!row || row->AtEnd()) continue;
        findings << Finding{QStringLiteral("Rejestr VAT: ") + row->Value(2).toString().trimmed(),
                            QStringLiteral("Wpis nr dokumentu \"%1\" z dnia %2 nie ma wskazanego kontrahenta lub dane "
                                           "kontrahenta są niepełne.")
                                .arg(row->Value(0).toString().trimmed(), shown(row->Value(1).toString())),
                            QStringLiteral("KP_ZAPIS"), e.entry, 139};
    }
    return findings;
}

// The book's entries of the range, as its renumbering numbers them, without a document number or
// (in the flat-rate register) without the date of the revenue.
QList<Finding> bookFindings(TADOConnection& connection, int company, const QDate& from, const QDate& to, bool flatRate)
{
    const QString column = dormo::database::NumberingDateColumn(flatRate ? 3 : 1);
    const QString missingDate = flatRate ? QStringLiteral(" or Data_Uzyskania_Przychodu is null or "
                                                          "Data_Uzyskania_Przychodu = ''")
                                         : QString();
    auto rows = connection.Query(
        QStringLiteral("select ID, NR_ZAPISU_KSIEGI, DATA_ZAPISU, trim(coalesce(NR_DOKUMENTU, '')) from KP_ZAPIS where ") +
            dormo::database::NumberedEntriesCondition(flatRate) +
            QStringLiteral(" and coalesce(%1, DATA_ZAPISU) >= :od and coalesce(%1, DATA_ZAPISU) <= :do_dnia and "
                           "(trim(coalesce(NR_DOKUMENTU, '')) = ''%2) order by coalesce(%1, DATA_ZAPISU), ID")
                .arg(column, missingDate),
        {{QStringLiteral("firma"), company}, {QStringLiteral("od"), iso(from)}, {QStringLiteral("do_dnia"), iso(to)}});
    QList<Finding> findings;
    const QString source = flatRate ? QStringLiteral("Ewidencja przychodów") : QStringLiteral("Księga przychodów i rozchodów");
    for (; rows && !rows->AtEnd(); rows->Next()) {
        const QString number = rows->Value(1).toString();
        const QString date = shown(rows->Value(2).toString());
        const QString message =
            rows->Value(3).toString().isEmpty()
                ? QStringLiteral("Zapis nr %1 z dnia %2 nie ma numeru dowodu księgowego.").arg(number, date)
                : QStringLiteral("Zapis nr %1 z dnia %2 nie ma daty uzyskania przychodu.").arg(number, date);
        findings << Finding{source, message, QStringLiteral("KP_ZAPIS"), rows->Value(0).toInt(), 8};
    }
    return findings;
}

// The run and its findings, in one transaction; the run's id.
int storeRun(int company, const QString& code, const QString& version, const QDate& from, const QDate& to,
             const QList<Finding>& findings)
{
    int run = 0;
    DataM->EditConnection->RunInTransaction([&](TADOConnection& connection) {
        run = connection
                  .Scalar(QStringLiteral("insert into KP_JPK_KONTROLA (ID_FIRMY, TYP_JPK, WERSJA, DATA_OD, DATA_DO, "
                                         "ID_UZYTKOWNIKA, DATA_KONTROLI) values (:firma, :typ, :wersja, :od, :do_dnia, "
                                         ":uzytkownik, :teraz) returning ID"),
                          {{QStringLiteral("firma"), company},
                           {QStringLiteral("typ"), code},
                           {QStringLiteral("wersja"), version.isEmpty() ? QVariant() : QVariant(version)},
                           {QStringLiteral("od"), iso(from)},
                           {QStringLiteral("do_dnia"), iso(to)},
                           {QStringLiteral("uzytkownik"), TAktualnyUzytkownik::ID},
                           {QStringLiteral("teraz"), QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))}})
                  .toInt();
        for (const Finding& f : findings)
            connection.Exec(QStringLiteral("insert into INFORMACJE_JPK_BLEDY_WALIDACJI (ID_KONTROLI, RODZAJ, ZRODLO, "
                                           "KOMUNIKAT, TABELA, ID_TABELI, TYP_OBIEKTU) values (:kontrola, 2, :zrodlo, "
                                           ":komunikat, :tabela, :id, :typ)"),
                            {{QStringLiteral("kontrola"), run},
                             {QStringLiteral("zrodlo"), f.Source},
                             {QStringLiteral("komunikat"), f.Message},
                             {QStringLiteral("tabela"), f.Table},
                             {QStringLiteral("id"), f.Id},
                             {QStringLiteral("typ"), f.ObjectType}});
        return true;
    });
    return run;
}

// A command's guard, tested again at the click: the refusal's text, empty when the check may run.
QString refusalOf(int kind)
{
    const QDate month = firstDayOfCurrentMonth();
    switch (kind) {
    case kVat:
        return TAktualnaFirma::PlatnikVAT ? QString()
                                          : QStringLiteral("W bieżącym okresie firma nie jest płatnikiem podatku VAT.");
    case kLedger:
        return TAktualnaFirma::IdRodzaju == 1
                   ? QString()
                   : QStringLiteral("W bieżącym roku księgowość firmy nie jest prowadzona w oparciu o podatkową księgę "
                                    "przychodów i rozchodów.");
    case kFlatRate:
        return TAktualnaFirma::IdRodzaju == 3 && !Dormos::IsFlatRateAsRental(TAktualnaFirma::ID, month)
                   ? QString()
                   : QStringLiteral("W bieżącym roku księgowość firmy nie jest prowadzona w oparciu o ewidencję przychodów.");
    default:
        return {};
    }
}

} // namespace

QString JpkStructureCode(int kind)
{
    switch (kind) {
    case kFlatRate: return QStringLiteral("RC");
    case kLedger: return QStringLiteral("KP");
    case kVat: return QStringLiteral("VAT");
    case kAssets: return QStringLiteral("ST");
    default: return {};
    }
}

QString JpkVersion(const QString& code)
{
    try {
        return DataM->BrowseConnection
            ->Scalar(QStringLiteral("select NrWersjiJPK from KP_JPK_Versions where TYP_JPK = :typ and DataOd <= :dzien "
                                    "order by DataOd desc limit 1"),
                     {{QStringLiteral("typ"), code}, {QStringLiteral("dzien"), iso(firstDayOfCurrentMonth())}})
            .toString();
    } catch (const Exception& e) {
        // Without its version the check still runs; the cause is kept in the event log.
        THandleException::SaveToEventLog(e, QStringLiteral("JPK:KP_JPK_Versions"));
        return {};
    }
}

int RunJpkValidation(int kind)
{
    const QString code = JpkStructureCode(kind);
    const int company = TAktualnaFirma::ID;
    const QString version = JpkVersion(code);
    const QDate first = firstDayOfCurrentMonth();
    QDate from(first.year(), 1, 1);
    QDate to(first.year(), 12, 31);
    if (kind == kVat) {
        from = first;
        to = QDate(first.year(), first.month(), first.daysInMonth());
        if (KP_D_CzyVATKwartalny(company, TDateTime(first)) != 0) {
            from = TDataCzas::KwartalVATStart(first.year(), first.month()).Date();
            to = TDataCzas::KwartalVATStop(first.year(), first.month()).Date();
        }
    }

    Dormos::TFZakresDat question(MainFormHooks ? MainFormHooks->MainWindow() : nullptr);
    question.SetDateParams(company, from.year(), {from, to});
    if (UiService::Current().RunModal(question) != QDialog::Accepted) return 0;
    from = question.Okres().Od;
    to = question.Okres().Do;

    // The book's numbers and dates of the range as they will be written to the file.
    TADOConnection& edit = *DataM->EditConnection;
    if (kind == kLedger) {
        edit.ExecProc(QStringLiteral("KP_X_Update"), {company, from, to, 1});
        edit.ExecProc(QStringLiteral("KP_X_Renumeracja"), {company, from, to});
    } else if (kind == kFlatRate) {
        edit.ExecProc(QStringLiteral("KP_RC_Update"), {company, from, to, 3});
        edit.ExecProc(QStringLiteral("KP_RC_Renumeracja"), {company, from, to});
    }

    TWaitCursor wait;
    QList<Finding> findings;
    if (kind == kVat) findings = vatFindings(*DataM->BrowseConnection, company, from, to);
    else if (kind == kLedger || kind == kFlatRate)
        findings = bookFindings(*DataM->BrowseConnection, company, from, to, kind == kFlatRate);
    const int run = storeRun(company, code, version, from, to, findings);
    if (findings.isEmpty()) {
        MsgBox(QStringLiteral("Kontrola danych firmy dla JPK nie wykazała błędów w wybranym okresie."),
               QStringLiteral("Informacja"), MB_ICONINFORMATION);
        return run;
    }
    ListaParametrow.AddParametr(QStringLiteral("IDKontroliJPK"), run);
    DataM->OpenBrowser(TFJPKBledyB::Kind);
    return run;
}

int OpenJpkObjectCallback(int objectType, const QString& id)
{
    if (!DataM) return 0;
    if (objectType == 139) {
        // A register that cannot be read leaves the current register as it was; the entry opens.
        UstawRejestrZapisu(*DataM->BrowseConnection, id.toInt());
        return DataM->UpdateRecordById(102, id);
    }
    if (objectType == 8) return DataM->UpdateRecord(8, nullptr, DataM->EditCommand, true, id, true, 0);
    return DataM->UpdateRecordById(objectType, id);
}

void RegisterJpkChecks()
{
    const std::pair<const char*, int> commands[] = {
        {"mKontrolaJPKRC", kFlatRate}, {"mKontrolaJPKKPiR", kLedger}, {"mKontrolaJPKVAT", kVat}};
    for (const auto& [name, kind] : commands)
        RegisterWindow(QString::fromLatin1(name), [kind = kind](QWidget*) {
            const QString refusal = refusalOf(kind);
            if (!refusal.isEmpty()) {
                MsgBoxAlert(refusal);
                return 0;
            }
            return RunJpkValidation(kind) != 0 ? 1 : 0;
        });
    // The fixed-asset records have no JPK check of their own yet.
    RegisterWindow(QStringLiteral("mKontrolaJPKST"), [](QWidget*) {
        MsgBox(QStringLiteral("Kontrola danych środków trwałych dla JPK_ST nie jest jeszcze dostępna w tej wersji "
                              "programu."),
               QStringLiteral("Informacja"), MB_ICONINFORMATION);
        return 0;
    });
}

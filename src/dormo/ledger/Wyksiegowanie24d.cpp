#include "dormo/ledger/Wyksiegowanie24d.h"

#include <QCoreApplication>
#include <QLocale>
#include <QVariantMap>

#include "database/procedures/Art24d.h"
#include "dormo/access/GlobalSpecific.h"
#include "dormo/bookkeeping/EntrySupport.h"
#include "dormo/core/Data.h"
#include "dormo/core/EditForms.h"
#include "dormo/core/Globals.h"
#include "dormo/core/MonthHook.h"
#include "dormo/framework/TaskDialog.h"
#include "dormo/framework/TextStatement.h"
#include "dormo/framework/Xaml.h"
#include "dormo/ledger/Links.h"
#include "dormo/ledger/OperacjeZapisow.h"
#include "dormo/periods/Numeracja.h"
#include "platform/base/MsgBox.h"
#include "platform/base/UiService.h"
#include "platform/db/ADOCommand.h"
#include "platform/db/ADOConnection.h"
#include "platform/db/ADODataSet.h"
#include "platform/db/Parameters.h"
#include "platform/db/ProcedureRegistry.h"
#include "platform/quenta/EQuenta.h"
#include "platform/tools/AlgoTools.h"
#include "platform/vcl/Exception.h"
#include "platform/vcl/FormatSettings.h"

namespace Dormos {

namespace {

constexpr int kInternalDocumentKind = 23;
constexpr int kLedgerKind = 8;
constexpr int kWriteOffBit = 4;
const QString kArt = QStringLiteral(" art 24d PDOF ");
const QString kQuestions = QStringLiteral("KP_CzySaZapisyDoWyksiegowania");

std::vector<dormo::db::RowSet> callProcedure(TADOConnection& connection, const QString& name, const QVariantList& values)
{
    const dormo::db::Procedure& procedure = dormo::db::RequireProcedure(name);
    TParameters params;
    for (int i = 0; i < procedure.parameters.size(); ++i)
        params.CreateParameter(procedure.parameters[i], ftVariant, pdInput, 0, values.value(i));
    return dormo::db::CallProcedure(connection, procedure, params);
}

dormo::db::RowSet question(TADOConnection& connection, int companyId, const QDate& date, int mode)
{
    auto sets = callProcedure(connection, kQuestions, {companyId, date.toString(Qt::ISODate), mode});
    return sets.empty() ? dormo::db::RowSet{} : std::move(sets.front());
}

QString amountText(double value)
{
    return FormatFloat(QStringLiteral("#,##0.00"), value).replace(ThousandSeparator, u' ');
}

// The write-off entries an earlier run left in the month go, when the user says so,
// through the ledger's delete with its refusals (locked months, rights), in one transaction.
void offerDeletingEarlier(TADOConnection& connection, int companyId, const QDate& date)
{
    const QList<int> earlier = ZapisyWyksiegowujaceMiesiaca(connection, companyId, date);
    if (earlier.isEmpty())
        return;
    TADODataSet shown;
    shown.SetConnection(&connection);
    QVariantMap params;
    QStringList names;
    for (int i = 0; i < earlier.size(); ++i) {
        names << QStringLiteral(":z%1").arg(i);
        params.insert(QStringLiteral("z%1").arg(i), earlier[i]);
    }
    shown.SetRecordset(connection.Query(QStringLiteral("select NR_DOKUMENTU as \"Nr dokumentu\", DATA_ZAPISU as \"Data\", "
                                                       "WARTOSC as \"Kwota\" from KP_ZAPIS where ID in (") +
                                            names.join(u',') + QStringLiteral(") order by DATA_ZAPISU, ID"),
                                        params));
    const QString content =
        QStringLiteral("<TextBlock TextWrapping=\"Wrap\">W bieżącym miesiącu (") + NazwaMiesiaca24d(date) +
        QStringLiteral(") znaleziono zaksięgowane zapisy związane z ") + kArt +
        QStringLiteral(", które prawdopodobnie zostały utworzone podczas poprzedniej operacji usuwania z kosztów "
                       "nierozliczonych zakupów. Można je pozostawić, program uwzględni wtedy ich obecność przy "
                       "tworzeniu nowych zapisów wyksięgujących, ale zasadniczo dokument tego rodzaju powinien być w "
                       "miesiącu tylko jeden (lub dwa, kiedy część usuwanych kosztów trzeba zaksięgować po stronie "
                       "przychodów.<LineBreak/><LineBreak/><Run FontWeight=\"Bold\" Foreground=\"RED\">Ważna uwaga: "
                       "jeśli dokumenty wyksięgowujące zostały wprowadzone (w tym bądź którymkolwiek innym) miesiącu "
                       "ręcznie bez korzystania z mechanizmów programu, użytkownik musi je odnaleźć i samodzielnie "
                       "koniecznie usunąć, gdyż program nie może ich samodzielnie odnaleźć. Ich pozostawienie "
                       "spowoduje, iż kwoty wyksięgowania mogą być ujętę w księdze wielokrotnie!</Run></TextBlock>");
    const int answer = ShowTaskDialog(
        MB_ICONQUESTION, TDCBF_YES_BUTTON | TDCBF_NO_BUTTON, content, QStringLiteral("Pytanie"),
        QStringLiteral("W bieżącym miesiącu znaleziono zaksięgowane zapisy związane z ") + kArt +
            QStringLiteral(".\r\nCzy usunąć je przed utworzeniem nowych? "),
        QStringLiteral("Pokaż usuwane dokumenty"), BuildXamlTable(shown, QString()));
    if (answer != IDYES)
        return;
    SprawdzUsuwanieZapisow(connection, earlier, companyId,
                           CheckAccess(QStringLiteral("KP.Fm.Op.KPiR.ZdejmijBlokady"), false, companyId),
                           CheckAccess(QStringLiteral("KP.Fm.Op.KPiR.OperacjeBezposr"), false, companyId));
    connection.RunInTransaction([&](TADOConnection& db) {
        UsunZapisyZPowiazaniami(db, earlier, companyId);
        return true;
    });
}

} // namespace

QString NazwaMiesiaca24d(const QDate& date)
{
    return QLocale(QLocale::Polish).standaloneMonthName(date.month(), QLocale::LongFormat) + u' ' +
           QString::number(date.year());
}

QDate PobierzDatyZapisu(TADOConnection& connection, int entryId)
{
    const auto row = connection.Query(
        QStringLiteral("select DATA_ZAPISU, Data_Platnosci, DataWyksiegowan from KP_ZAPIS where ID = :id"),
        {{QStringLiteral("id"), entryId}});
    if (!row || row->AtEnd())
        return {};
    const QDate stored = QDate::fromString(row->Value(2).toString().left(10), Qt::ISODate);
    if (stored.isValid())
        return stored;
    const QDate booked = QDate::fromString(row->Value(0).toString().left(10), Qt::ISODate);
    const QDate paid = QDate::fromString(row->Value(1).toString().left(10), Qt::ISODate);
    return dormo::database::TerminKorekty24d(booked, paid.isValid() ? paid : booked);
}

void LiczbyZapisowDoWyksiegowania(TADOConnection& connection, int companyId, int& biezace, int& przeterminowane,
                                  const QDate& date)
{
    const dormo::db::RowSet set = question(connection, companyId, date, 0);
    biezace = przeterminowane = 0;
    if (!set.rows.empty()) {
        biezace = set.rows.front().value(0).toInt();
        przeterminowane = set.rows.front().value(1).toInt();
    }
}

QDate MiesiacZaleglychOperacji24d(TADOConnection& connection, int companyId, const QDate& date)
{
    const dormo::db::RowSet set = question(connection, companyId, date, 1);
    if (set.rows.empty())
        return {};
    return QDate::fromString(set.rows.front().value(0).toString().left(10), Qt::ISODate);
}

double KwotaDoWyksiegowania(TADOConnection& connection, int companyId, const QDate& date)
{
    const dormo::db::RowSet set = question(connection, companyId, date, 3);
    return set.rows.empty() ? 0.0 : set.rows.front().value(0).toDouble();
}

QList<int> ZapisyWyksiegowujaceMiesiaca(TADOConnection& connection, int companyId, const QDate& date)
{
    const QDate first(date.year(), date.month(), 1);
    QList<int> ids;
    for (auto rows = connection.Query(
             QStringLiteral("select ID from KP_ZAPIS where ID_FIRMY = :firma and DATA_ZAPISU >= :od and DATA_ZAPISU <= "
                            ":do and (STATUS & :bit) <> 0 order by ID"),
             {{QStringLiteral("firma"), companyId},
              {QStringLiteral("od"), first.toString(Qt::ISODate)},
              {QStringLiteral("do"), first.addMonths(1).addDays(-1).toString(Qt::ISODate)},
              {QStringLiteral("bit"), 1 << kWriteOffBit}});
         rows && !rows->AtEnd(); rows->Next())
        ids << rows->Value(0).toInt();
    return ids;
}

void ObliczPIT5(TADOConnection& connection, int companyId, double& first, double& second, QDate from, const QDate& to)
{
    if (!from.isValid())
        from = QDate(to.year(), 1, 1);
    const QDate last(to.year(), to.month(), to.daysInMonth());
    const auto sets = callProcedure(connection, QStringLiteral("KP_PIT5Oblicz"),
                                    {companyId, from.toString(Qt::ISODate), last.toString(Qt::ISODate)});
    first = second = 0.0;
    if (!sets.empty() && !sets.front().rows.empty()) {
        first = sets.front().rows.front().value(0).toDouble();
        second = sets.front().rows.front().value(1).toDouble();
    }
}

void UtworzDowodWewnetrzny24d(const dormo::db::RowSet& rows, bool costs, TADOCommand* command, const QDate& date)
{
    const int id = int(rows.columns.indexOf(QStringLiteral("ID_ZAPISU")));
    const int number = int(rows.columns.indexOf(QStringLiteral("NR_DOKUMENTU")));
    const int amount = int(rows.columns.indexOf(QStringLiteral("KorektaBiezaca")));
    QList<TPozycjeOpis*>& items = PozycjeDowoduWewnetrznego();
    qDeleteAll(items);
    items.clear();
    double total = 0.0, absolute = 0.0;
    for (const QVariantList& row : rows.rows) {
        const double value = TAlgoTools::Round(row.value(amount).toDouble(), 0.01);
        total += value;
        absolute += std::abs(value);
        if (value != 0.0)
            items.append(new TPozycjeOpis{QStringLiteral("dok: ") + row.value(number).toString().trimmed(), value,
                                          row.value(id).toInt(), 0, 0, 0});
    }
    if (absolute == 0.0)
        return;
    const QString month = QStringLiteral(" za miesiąc ") + NazwaMiesiaca24d(date);
    TDowodWewnetrznyStan& state = DowodWewnetrznyStan();
    state = {};
    if (costs)
        state.DWOpis1 = (TAlgoTools::Round(total, 0.01) < 0 ? QStringLiteral("Wyksięgowanie z kosztów na podst ")
                                                            : QStringLiteral("Zaksięgowanie w kosztach na podst ")) +
                        kArt + month;
    else
        state.DWOpis1 = QStringLiteral("Zaksięgowanie w przychody na podst") + kArt + month;
    state.DWIdZrodla = PobierzIdZrodlaDW(costs ? 10 : 11);
    state.DWIdZdarzenia = PobierzIdZdarzeniaDomyslnego(costs ? 10 : 11);
    state.DWOpisPozycji = true;
    state.DWZaksieguj = true;
    state.DWData = date;
    DataM->InsertRecordInTransaction(kInternalDocumentKind, nullptr, command, true, 0, true);
}

void WyksiegujZapisy24dPDOF(TADOCommand* command, const QDate& date)
{
    if (!command)
        command = DataM->EditCommand;
    TADOConnection& connection = *command->Connection();
    const int company = TAktualnaFirma::ID;
    // An earlier month left undone is done first.
    const QDate missing = MiesiacZaleglychOperacji24d(connection, company, date);
    const QDate current(MiesiacAktualny.Rok, MiesiacAktualny.Miesiac, 1);
    if (missing.isValid() && QDate(missing.year(), missing.month(), 1) != current) {
        const QString name = NazwaMiesiaca24d(missing);
        if (MsgBox(QStringLiteral("Wykryto brak operacji związanych z ") + kArt +
                       QStringLiteral("w poprzednim okresie.\r\n\r\nNależy zmienić miesiąc na  ") + name +
                       QStringLiteral(" i dokonać w nim operacji księgowania zapisów związanych z art 24d PDOF lub - "
                                      "jeśli w tym miesiącu operacje te wykonywane były ręcznie - ustawić w danych firmy "
                                      "miesiąc, od którego program ma automatycznie kontrolować konieczność "
                                      "wykonywania tych operacji.\r\n\r\nCzy cofnąć miesiąc aktualny na ") +
                       name + QStringLiteral(" teraz?"),
                   QStringLiteral("Informacja"), MB_YESNO | MB_ICONINFORMATION) == IDYES &&
            UstawMiesiacAktualny()) {
            UstawMiesiacAktualny()(missing.year(), missing.month());
            if (QWidget* ledger = DataM->OpenBrowser(kLedgerKind))
                if (QAction* run = ledger->findChild<QAction*>(QStringLiteral("mWyksieguj24dPDOF")))
                    run->trigger();
        }
        return;
    }
    // Nothing to do when no entry of the month or before still awaits its write-off.
    int now = 0, overdue = 0;
    LiczbyZapisowDoWyksiegowania(connection, company, now, overdue, date);
    if (now == 0 && overdue == 0) {
        MsgBox(QStringLiteral("Brak dokumentów do wyksięgowania"), QStringLiteral("Informacja"), MB_ICONINFORMATION);
        return;
    }
    // The write-offs an earlier run made in this month may be deleted first, so none is made twice.
    offerDeletingEarlier(connection, company, date);
    // The month's costs and the amount to reverse.
    double revenue = 0.0, costs = 0.0;
    ObliczPIT5(connection, company, revenue, costs, QDate(date.year(), date.month(), 1), date);
    const double amount = KwotaDoWyksiegowania(connection, company, date);
    if (-amount > costs) {
        // The surplus of the reversal over the costs is revenue (ust. 5).
        MsgBox(QStringLiteral("Ponieważ kwota do wyksięgowania (") + amountText(amount) + QStringLiteral(") ") +
                   QStringLiteral("przewyższa kwotę kosztów (") + amountText(costs) +
                   QStringLiteral(") nadwyżka zostanie zaksięgowana jako przychód"),
               QStringLiteral("Informacja"), MB_ICONINFORMATION);
        const qint64 grosze = qRound64(TAlgoTools::Round(costs, 0.01) * 100.0);
        const auto sets = callProcedure(connection, QStringLiteral("KP_RozlozNaWyksZaks"),
                                        {company, date.toString(Qt::ISODate), grosze});
        if (sets.size() < 2)
            throw Exception(QStringLiteral("KP_RozlozNaWyksZaks nie zwróciła kosztów i przychodów"));
        UtworzDowodWewnetrzny24d(sets[0], true, command, date);
        UtworzDowodWewnetrzny24d(sets[1], false, command, date);
    } else {
        // The costs cover the reversal: one internal document writes it off the costs.
        UtworzDowodWewnetrzny24d(question(connection, company, date, 2), true, command, date);
    }
    DataM->RefreshBrowsers(true, {kLedgerKind});
}

bool AktualizujKwotyDoWyksiegowan(TADOConnection& connection, int companyId)
{
    QList<QPair<int, QString>> entries;
    for (auto rows = connection.Query(
             QStringLiteral("select ID, NR_DOKUMENTU from KP_ZAPIS where id_firmy_abs = :firma and DATA_ZAPISU >= "
                            "'2013-01-01' and IDDokumentuNadrzednego = 0 and KOLUMNA is not null and KOLUMNA <> 0 "
                            "order by DATA_ZAPISU, ID"),
             {{QStringLiteral("firma"), companyId}});
         rows && !rows->AtEnd(); rows->Next())
        entries.append({rows->Value(0).toInt(), rows->Value(1).toString()});
    bool cancelled = false;
    const auto progress = UiService::Current().Progress(QStringLiteral("...aktualizacja"),
                                                        QStringLiteral("Trwa aktualizacja operacji...."),
                                                        [&cancelled] { cancelled = true; });
    for (const auto& [id, number] : std::as_const(entries)) {
        // Each entry is its own short write, so the window may paint and take "Anuluj" between them.
        QCoreApplication::processEvents();
        if (cancelled)
            return false;
        dormo::database::AktualizujZapis24d(connection, id);
    }
    return true;
}

void RegisterArt24dLinks()
{
    RejestrujPowiazanie(9,
                        QStringLiteral("select p.ID from KP_POZYCJA_DOWODU_WEWNETRZNEGO p join KP_DOWOD_WEWNETRZNY d on "
                                       "d.ID = p.ID_Dowodu_Wewnetrznego join KP_ZRODLO_DW s on s.ID = d.ID_Zrodla where "
                                       "s.TYP in (10, 11) and p.ID_ZAPISU = :id limit 1"),
                        QString());
}

} // namespace Dormos

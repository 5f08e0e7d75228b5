#include "dormo/contracts/RachunkiKsiegowanie.h"

#include <memory>
#include <vector>

#include <QDateTime>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "dormo/bookkeeping/Functions.h"
#include "dormo/contractors/FrKontrahent.h"
#include "dormo/core/Data.h"
#include "dormo/core/EditForms.h"
#include "dormo/core/Globals.h"
#include "dormo/core/RecordOperations.h"
#include "dormo/ledger/ZapisKPVat.h"
#include "dormo/periods/Informacja.h"
#include "dormo/periods/Numeracja.h"
#include "platform/base/MsgBox.h"
#include "platform/db/ADOCommand.h"
#include "platform/db/ADOConnection.h"
#include "platform/db/ADODataSet.h"
#include "platform/db/Field.h"
#include "platform/grid/NumberFormat.h"
#include "platform/grid/WFADODataSet.h"
#include "platform/grid/WFDBGrid.h"
#include "platform/tools/AlgoTools.h"
#include "platform/vcl/FormatDateTime.h"

namespace {

constexpr int kPostingBillRowKind = 48;
constexpr int kPostingEntryKind = 8;
constexpr int kPostingInternalDocumentKind = 23;
// The origin of a ledger entry made from a contract bill.
constexpr int kPostingBillOrigin = 8;
// The internal-document source of contract bills.
constexpr int kPostingBillsSource = 2;

const QString kPostingBillTable = QStringLiteral("KP_POZYCJA_LISTY_PLAC");

// The amount a bill is posted with: gross with the equivalent, less the insured's contributions
// with posting kind 2.
double postedAmountPosting(double brutto, double ekwiwalent, double zusu, int rodzaj)
{
    return TAlgoTools::Round(brutto + ekwiwalent - (rodzaj == 2 ? zusu : 0.0), 0.01);
}

} // namespace

TFRachunkiKsiegowanie::TFRachunkiKsiegowanie(QWidget* owner)
    : TFMonthBills(owner,
                   // The NIP, or the PESEL of a person kept by it, travels with the row for exports.
                   QStringLiteral("B.BRUTTO + B.EKWIWALENT as br, B.RACHUNEK_ZAKSIEGOWANY as Rachunek_Zaksiegowany, "
                                  "P.ID_PRACOWNIKA as id_pracownika, case coalesce(P.KP_TYP_EWIDENCJI, 0) when 0 then "
                                  "P.NIP else P.PESEL end as NIP"),
                   QString())
{
    setObjectName(QStringLiteral("FRachunkiKsiegowanie"));
    setWindowTitle(QStringLiteral("Księgowanie rachunków "));
    setMinimumSize(600, 400);
    addColumns(QStringLiteral("br"), QStringLiteral("Rachunek_Zaksiegowany"), QStringLiteral("Zaksięgowany"));

    BKsieguj = addButton("BKsieguj", QStringLiteral("&Księguj"), QStringLiteral("Ctrl+K"));
    BKsiegujWszystkie = addButton("BKsiegujWszystkie", QStringLiteral("Księguj &wszystkie"), QStringLiteral("Ctrl+W"));
    connect(BKsieguj, &QPushButton::clicked, this, [this] { RunHandler([this] { BKsiegujClick(); }); });
    connect(BKsiegujWszystkie, &QPushButton::clicked, this, [this] { RunHandler([this] { BKsiegujWszystkieClick(); }); });

    lbPodsumowanie = new QLabel(Client);
    lbPodsumowanie->setObjectName(QStringLiteral("lbPodsumowanie"));
    lbPodsumowanie->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QFont font = lbPodsumowanie->font();
    font.setBold(true);
    font.setUnderline(true);
    lbPodsumowanie->setFont(font);
    static_cast<QVBoxLayout*>(Client->layout())->addWidget(lbPodsumowanie);

    DBGrid->SetDataSet(BrowseDataSet);
    DBGrid->Init();

    const double posted = SumaRachunkow(Month().year(), Month().month(), true);
    const double unposted = SumaRachunkow(Month().year(), Month().month(), false);
    // Digit groups separated by plain blanks.
    const auto money = [](double value) {
        return FormatNumber(value, QStringLiteral("#,##0.00")).replace(QChar(0x00A0), u' ');
    };
    lbPodsumowanie->setText(QStringLiteral("Wartość rachunków zaksięgowanych + niezaksięgowanych : ") + money(posted) +
                            QStringLiteral(" + ") + money(unposted) + QStringLiteral(" = ") +
                            money(posted + unposted) + QStringLiteral(" zł"));
}

namespace {

// The month's bills counted or summed, posted or not.
QVariant monthBillsValuePosting(const QString& what, int rok, int miesiac, bool zaksiegowane)
{
    return DataM->BrowseConnection->Scalar(
        QStringLiteral("select ") + what + QLatin1String(MonthBillsFrom) + QLatin1String(MonthBillsWhere) +
            QStringLiteral(" and B.RACHUNEK_ZAKSIEGOWANY = :stan"),
        [&] {
            QVariantMap params = MonthBillsParams(QDate(rok, miesiac, 1));
            params.insert(QStringLiteral("stan"), zaksiegowane ? 1 : 0);
            return params;
        }());
}

} // namespace

int TFRachunkiKsiegowanie::IleRachunkow(int rok, int miesiac, bool zaksiegowane)
{
    return monthBillsValuePosting(QStringLiteral("count(*)"), rok, miesiac, zaksiegowane).toInt();
}

double TFRachunkiKsiegowanie::SumaRachunkow(int rok, int miesiac, bool zaksiegowane)
{
    return monthBillsValuePosting(QStringLiteral("coalesce(sum(B.BRUTTO + B.EKWIWALENT), 0)"), rok, miesiac, zaksiegowane)
        .toDouble();
}

void TFRachunkiKsiegowanie::BKsiegujClick()
{
    if (!DBGrid->HasRows()) return;
    Ksieguj(DBGrid->CurrentKey().toInt());
}

void TFRachunkiKsiegowanie::BKsiegujWszystkieClick()
{
    Ksieguj(0);
}

bool TFRachunkiKsiegowanie::Ksieguj(int idRachunku)
{
    TADOConnection& connection = *DataM->EditCommand->Connection();
    // The rates of the month; without them nothing can be compared, so nothing is posted.
    if (Dormos::WczytajStawkiZUS(TDateTime(Month())) == 0) return false;
    int rodzaj = DataM->PayrollPostingKind(false);
    if (rodzaj == 0) rodzaj = 1;

    const auto event = connection.Query(
        QStringLiteral("select D.ID_ZDARZENIA_RACHUNKI, Z.OPIS, Z.KOLUMNA from KP_DANE_FIRMY D join "
                       "KP_ZDARZENIE_GOSPODARCZE Z on Z.ID = D.ID_ZDARZENIA_RACHUNKI where D.ID = :firma"),
        {{QStringLiteral("firma"), TAktualnaFirma::ID}});
    const int zdarzenie = event && !event->AtEnd() ? event->Value(0).toInt() : 0;
    if (zdarzenie == 0) {
        MsgBoxAlert(QStringLiteral("Zdefiniuj zdarzenie dla księgowania rachunków w konfiguracji!"));
        return false;
    }
    const QString opis = event->Value(1).toString();
    const int kolumna = event->Value(2).toInt();
    return idRachunku != 0 ? ksiegujJeden(idRachunku, rodzaj, zdarzenie, opis, kolumna)
                           : ksiegujWszystkie(rodzaj, zdarzenie);
}

bool TFRachunkiKsiegowanie::ksiegujJeden(int idRachunku, int rodzaj, int zdarzenie, const QString& opis, int kolumna)
{
    TADOCommand* command = DataM->EditCommand;
    TADOConnection& connection = *command->Connection();
    // Only an unposted bill is checked: a posted one was right when it was posted.
    QVariantMap params = MonthBillsParams(Month());
    params.insert(QStringLiteral("id"), idRachunku);
    const QString outdated = connection
                                 .Scalar(QStringLiteral("select B.RACHUNEK_NUMER") + QLatin1String(MonthBillsFrom) +
                                             QLatin1String(MonthBillsWhere) +
                                             QStringLiteral(" and B.RACHUNEK_ZAKSIEGOWANY = 0 and B.ID = :id and ") +
                                             OutdatedRatesCondition(StawkiZUS, params),
                                         params)
                                 .toString();
    if (!outdated.isEmpty()) {
        MsgBoxAlert(QStringLiteral("Rachunek o numerze :\n") + outdated +
                    QStringLiteral("\nzostał utworzony dla innych stawek niż obowiązujące obecnie.\nNależy go poprawić "
                                   "przed zaksięgowaniem."));
        return false;
    }

    bool done = false;
    connection.RunInTransaction([&](TADOConnection& db) {
        // The bill stays locked until its entry is saved or given up.
        std::unique_ptr<TADODataSet> row(
            DataM->SelectForUpdate(kPostingBillRowKind, QString::number(idRachunku), true, command));
        if (!row) return false;
        if (row->FieldByName(QStringLiteral("RACHUNEK_ZAKSIEGOWANY"))->AsInteger() == 1 &&
            !MsgBoxYesNo(QStringLiteral("Ten rachunek został już zaksięgowany.\nCzy chcesz go zaksięgować ponownie?")))
            return false;
        const double kwota = postedAmountPosting(row->FieldByName(QStringLiteral("BRUTTO"))->AsFloat(),
                                          row->FieldByName(QStringLiteral("EKWIWALENT"))->AsFloat(),
                                          row->FieldByName(QStringLiteral("ZUSU"))->AsFloat(), rodzaj);
        const int pracownik = row->FieldByName(QStringLiteral("ID_PRACOWNIKA"))->AsInteger();
        const int umowa = row->FieldByName(QStringLiteral("ID_NAGLOWKA"))->AsInteger();
        const QString numer = row->FieldByName(QStringLiteral("RACHUNEK_NUMER"))->AsString();
        const QDate data =
            QDate::fromString(row->FieldByName(QStringLiteral("RACHUNEK_DATA"))->AsString().left(10), Qt::ISODate);
        const QString nazwisko =
            db.Scalar(QStringLiteral("select NAZWISKO || ' ' || IMIE_1 from PRACOWNIK where ID_PRACOWNIKA = :id"),
                      {{QStringLiteral("id"), pracownik}})
                .toString();
        TFZapisKPVat* form = CreatedEntryForm(qobject_cast<QWidget*>(DataM->parent()));
        form->PrefillEntry(zdarzenie, opis, QString(), 0, 0, kPostingBillOrigin, 0, data, numer + QStringLiteral("; ") + nazwisko,
                           kwota, true, kolumna);
        form->FrKontrahent->SetParty(pracownik, 'P', QString(), QString(), QString(), QString());
        done = true;
        const QString saved = DataM->InsertRecord(kPostingEntryKind, nullptr, command, true, true);
        if (saved.isEmpty() || saved == QLatin1String("0")) return true;
        db.Exec(QStringLiteral("update KP_POZYCJA_LISTY_PLAC set RACHUNEK_ZAKSIEGOWANY = 1 where ID = :id"),
                {{QStringLiteral("id"), idRachunku}});
        RecordBillHistory(db, idRachunku, BillHistoryText(db, pracownik, umowa, numer), this);
        return true;
    });
    DBGrid->RefreshIt();
    return done;
}

bool TFRachunkiKsiegowanie::ksiegujWszystkie(int rodzaj, int zdarzenie)
{
    TADOCommand* command = DataM->EditCommand;
    TADOConnection& connection = *command->Connection();
    {
        QVariantMap params = MonthBillsParams(Month());
        QStringList outdated;
        for (auto rows = connection.Query(QStringLiteral("select B.RACHUNEK_NUMER") + QLatin1String(MonthBillsFrom) +
                                              QLatin1String(MonthBillsWhere) +
                                              QStringLiteral(" and B.RACHUNEK_ZAKSIEGOWANY = 0 and ") +
                                              OutdatedRatesCondition(StawkiZUS, params) +
                                              QStringLiteral(" order by B.RACHUNEK_NUMER, B.ID"),
                                          params);
             rows && !rows->AtEnd(); rows->Next())
            outdated << rows->Value(0).toString();
        if (!outdated.isEmpty()) {
            MsgBoxAlert(QStringLiteral("Rachunki o numerach :\n") + BillNumbersText(outdated) +
                        QStringLiteral("\nzostały utworzone dla innych stawek niż obowiązujące obecnie.\nNależy je "
                                       "poprawić przed zaksięgowaniem."));
            return false;
        }
    }

    const int zaksiegowane = IleRachunkow(Month().year(), Month().month(), true);
    const int niezaksiegowane = IleRachunkow(Month().year(), Month().month(), false);
    // Which bills: the unposted ones, unless the month has posted bills and the user says.
    QString stan = QStringLiteral(" and B.RACHUNEK_ZAKSIEGOWANY = 0");
    if (zaksiegowane > 0) {
        const int choice = PokazInformacje(
            QStringLiteral("Decyzja"), QString(),
            QStringLiteral("Ilość rachunków zaksięgowanych w bieżącym miesiącu : %1.\r\nIlość rachunków "
                           "niezaksięgowanych w bieżącym miesiącu : %2.\r\nW tej sytuacji zaksięguj : ")
                .arg(zaksiegowane)
                .arg(niezaksiegowane),
            QString(), QStringLiteral("&Anuluj"), QStringLiteral("&Wszystkie"),
            niezaksiegowane > 0 ? QStringLiteral("Nie&zaksięgowane") : QString(), QStringLiteral("Już za&księgowane"), 1);
        if (choice == 1)
            stan.clear();
        else if (choice == 7)
            stan = QStringLiteral(" and B.RACHUNEK_ZAKSIEGOWANY = 1");
        else if (choice != 6)
            return false;
    }

    struct Bill
    {
        int id;
        QString tekst;
        double kwota;
        int pracownik;
        int umowa;
    };
    std::vector<Bill> bills;
    for (auto rows = connection.Query(
             QStringLiteral("select B.ID, B.RACHUNEK_NUMER || '; ' || P.NAZWISKO || ' ' || P.IMIE_1, B.BRUTTO, "
                            "B.EKWIWALENT, B.ZUSU, B.ID_PRACOWNIKA, B.ID_NAGLOWKA") +
                 QLatin1String(MonthBillsFrom) + QLatin1String(MonthBillsWhere) + stan +
                 QStringLiteral(" order by B.RACHUNEK_NUMER, B.ID"),
             MonthBillsParams(Month()));
         rows && !rows->AtEnd(); rows->Next())
        bills.push_back({rows->Value(0).toInt(), rows->Value(1).toString(),
                         postedAmountPosting(rows->Value(2).toDouble(), rows->Value(3).toDouble(), rows->Value(4).toDouble(),
                                      rodzaj),
                         rows->Value(5).toInt(), rows->Value(6).toInt()});
    if (bills.empty()) return false;

    // The bills stay locked while they are posted: another workstation posting them meanwhile is
    // told so, and afterwards reads them posted.
    TEditLockScope locks;
    for (const Bill& bill : bills) {
        if (!TEditLockScope::Lock(command, kPostingBillTable, bill.id)) {
            MsgBoxAlert(QStringLiteral("Rachunki tego miesiąca są właśnie księgowane na innym stanowisku.\nSpróbuj "
                                       "ponownie, gdy księgowanie zostanie zakończone."));
            return false;
        }
    }

    QList<TPozycjeOpis*>& items = PozycjeDowoduWewnetrznego();
    qDeleteAll(items);
    items.clear();
    for (const Bill& bill : bills) items.append(new TPozycjeOpis{bill.tekst, bill.kwota, 0, 0, 0, 0});
    TDowodWewnetrznyStan& state = DowodWewnetrznyStan();
    state = {};
    state.DWIdZrodla = Dormos::PobierzIdZrodlaDW(kPostingBillsSource);
    state.DWIdZdarzenia = zdarzenie;
    state.DWOpis1 = QStringLiteral("Rachunki do umów cywilnoprawnych, miesiąc: ") +
                    FormatDateTime(QStringLiteral("mmmm yyyy"), QDateTime(Month(), QTime(0, 0)));
    state.DWOpisPozycji = true;
    state.DWZaksieguj = true;

    // The document, its entry, the marks and the history lines are kept or given up together.
    connection.RunInTransaction([&](TADOConnection& db) {
        const QString saved =
            DataM->InsertRecordInTransaction(kPostingInternalDocumentKind, nullptr, command, true, 0, true);
        if (saved.isEmpty() || saved == QLatin1String("0")) return true;
        const bool posted = db.Scalar(QStringLiteral("select ZAKSIEGOWANY from KP_DOWOD_WEWNETRZNY where ID = :id"),
                                      {{QStringLiteral("id"), saved.toInt()}})
                                .toInt() == 1;
        if (!posted) return true;
        for (const Bill& bill : bills) {
            db.Exec(QStringLiteral("update KP_POZYCJA_LISTY_PLAC set RACHUNEK_ZAKSIEGOWANY = 1 where ID = :id"),
                    {{QStringLiteral("id"), bill.id}});
            RecordBillHistory(db, bill.id, BillHistoryText(db, bill.pracownik, bill.umowa, bill.tekst), this);
        }
        return true;
    });
    DBGrid->RefreshIt();
    return true;
}

#include "moc_RachunkiKsiegowanie.cpp"

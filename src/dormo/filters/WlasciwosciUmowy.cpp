// The properties of a civil-law contract and of a bill of one: the contract with its contractor,
// amounts, contributions and every bill; a bill with its own data, then its whole contract.
#include <QColor>
#include <QString>
#include <QTreeWidgetItem>

#include "dormo/core/Data.h"
#include "dormo/core/Scoped.h"
#include "dormo/filters/WlasciwosciObiektu.h"
#include "platform/db/ADOConnection.h"

namespace {

// The contract, its contractor (the employee row) and its company; both joins are outer, so a
// contract whose employee row is gone still shows.
const char* const kContractSql =
    "select U.ID, FIRMA.NAZWA, case U.RODZAJ_UMOWY when 1 then 'zlecenie' when 2 then 'o dzieło' else '\?\?\?' end as "
    "RODZAJ_UMOWY, case U.RODZAJ_DOCHODU when 1 then 'umowa-zlecenie' when 2 then 'działalność artystyczna' when 3 "
    "then 'przekazanie praw' else '\?\?\?' end as RODZAJ_DOCHODU, U.NUMER, U.DATA_UMOWY, U.OKRES_OD, U.OKRES_DO, "
    "U.DATA_STARTOWA, U.TRESC, P.NAZWISKO, P.IMIE_1, P.IMIE_2, U.KWOTA, U.KOSZTY_UZYSKANIA_KWOTA, U.ILOSC_RAT, "
    "coalesce(U.EMERYTALNE,0) as EMERYTALNE, coalesce(U.CHOROBOWE,0) as CHOROBOWE, coalesce(U.RENTOWE,0) as RENTOWE, "
    "coalesce(U.WYPADKOWE,0) as WYPADKOWE, coalesce(U.ZDROWOTNE,0) as ZDROWOTNE, coalesce(U.BRAK_FP,0) as BRAK_FP, "
    "coalesce(U.BRAK_FGSP,0) as BRAK_FGSP from KP_UMOWA U left join FIRMA on U.ID_FIRMY = FIRMA.ID_FIRMY "
    "left join PRACOWNIK P on U.ID_PRACOWNIKA = P.ID_PRACOWNIKA where U.ID = :id";

// The columns of a bill as its block shows them.
#define BILL_COLUMNS                                                                                                  \
    "select ID_NAGLOWKA, RACHUNEK_NUMER, RACHUNEK_DATA, PLACA_ZASADNICZA, KOSZT_UZYSKANIA, EKWIWALENT, POTRACENIA, "  \
    "ZALICZKA_NA_PODATEK, NALEZNOSC, RACHUNEK_ZAKSIEGOWANY, PPK_UczeStPodProc, PPK_UczeStPodWart, "                   \
    "PPK_UczeStDodProc, PPK_UczeStDodWart, PPK_UczeStPodObni, PPK_PracStPodProc, PPK_PracStPodWart, "                 \
    "PPK_PracStDodProc, PPK_PracStDodWart, coalesce(Oblicz_0PITDM,0) as Oblicz_0PITDM, "                              \
    "coalesce(Oblicz_PIT0OP,0) as Oblicz_PIT0OP, coalesce(Oblicz_PIT0PE,0) as Oblicz_PIT0PE, "                        \
    "coalesce(Oblicz_PIT04D,0) as Oblicz_PIT04D, coalesce(Wartosc_0PITDM,0) as Wartosc_0PITDM, "                      \
    "coalesce(Stosuj_WNNZNP,0) as Stosuj_WNNZNP, coalesce(Stosuj_WNNKU,0) as Stosuj_WNNKU, "                          \
    "coalesce(Stosuj_WNNUKS,0) as Stosuj_WNNUKS from KP_POZYCJA_LISTY_PLAC "

// The bills of a contract, posted first, each group by date. The positions of payroll lists share
// the table and number their lists on a counter of their own: only the bills (header kind 2).
const char* const kBillsSql = BILL_COLUMNS
    "where ID_NAGLOWKA = :id and TYP_NAGLOWKA = 2 order by RACHUNEK_ZAKSIEGOWANY desc, RACHUNEK_DATA, ID";
const char* const kPostedSql =
    "select count(*) as ILE from KP_POZYCJA_LISTY_PLAC where ID_NAGLOWKA = :id and TYP_NAGLOWKA = 2 and "
    "RACHUNEK_ZAKSIEGOWANY = 1";
const char* const kBillSql = BILL_COLUMNS "where ID = :id and TYP_NAGLOWKA = 2";

#undef BILL_COLUMNS

bool hasRow(const dormo::db::Recordset& rows)
{
    return rows && !rows->AtEnd();
}

const QColor kRed(255, 0, 0);

// The numbered categories of a bill's block.
const QString kPpkCaption = QStringLiteral("PPK - Kwoty/stawki");
const QString kPit0Caption = QStringLiteral("PIT-0");
const QString kRequestCaption = QStringLiteral("Wniosek");

} // namespace

void TFrWlasciwosciObiektu::ShowCivilContract(int id)
{
    TWaitCursor wait;
    // All three before anything is shown.
    const dormo::db::Recordset contract = TFrWlasciwosciObiektu::PanelRows(kContractSql, id, "TFrWlasciwosciObiektu::ShowCivilContract");
    const dormo::db::Recordset bills = TFrWlasciwosciObiektu::PanelRows(kBillsSql, id, "TFrWlasciwosciObiektu::ShowCivilContract bills");
    const dormo::db::Recordset posted = TFrWlasciwosciObiektu::PanelRows(kPostedSql, id, "TFrWlasciwosciObiektu::ShowCivilContract posted");
    if (!hasRow(contract)) return;
    const dormo::db::Cursor& row = *contract;

    QTreeWidgetItem* top = AddTopCategory(QStringLiteral("Umowa cywilnoprawna"));
    AddFieldRow(top, row, QStringLiteral("Nazwa"), 1, QStringLiteral("Nazwa firmy"));
    AddFieldRow(top, row, QStringLiteral("NUMER"), 1, QStringLiteral("Numer umowy"));
    AddFieldRow(top, row, QStringLiteral("TRESC"), 1, QStringLiteral("Treść"));
    AddFieldRow(top, row, QStringLiteral("Rodzaj_umowy"), 1, QStringLiteral("Rodzaj umowy"));
    AddFieldRow(top, row, QStringLiteral("Rodzaj_dochodu"), 1, QStringLiteral("Rodzaj dochodu"));
    AddFieldRow(top, row, QStringLiteral("DATA_UMOWY"), 3, QStringLiteral("Data umowy"));
    AddFieldRow(top, row, QStringLiteral("OKRES_OD"), 3, QStringLiteral("Od dnia"));
    AddFieldRow(top, row, QStringLiteral("OKRES_DO"), 3, QStringLiteral("Do dnia"));
    AddFieldRow(top, row, QStringLiteral("DATA_STARTOWA"), 3, QStringLiteral("Data startowa"));
    top->setExpanded(true);

    QTreeWidgetItem* contractor = AddCategoryRow(top, QStringLiteral("Zleceniobiorca"), 18);
    AddFieldRow(contractor, row, QStringLiteral("Nazwisko"), 1, QStringLiteral("Nazwisko"));
    AddFieldRow(contractor, row, QStringLiteral("IMIE_1"), 1, QStringLiteral("Pierwsze imię"));
    AddFieldRow(contractor, row, QStringLiteral("IMIE_2"), 1, QStringLiteral("Drugie imię"));

    QTreeWidgetItem* money = AddCategoryRow(top, QStringLiteral("Dane finansowe"), 1);
    AddFieldRow(money, row, QStringLiteral("Kwota"), 8, QStringLiteral("Kwota umowy"));
    AddFieldRow(money, row, QStringLiteral("KOSZTY_UZYSKANIA_KWOTA"), 8, QStringLiteral("Kwota kosztów uzyskania"));
    AddFieldRow(money, row, QStringLiteral("ILOSC_RAT"), 1, QStringLiteral("Ilość rat"));

    QTreeWidgetItem* contributions = AddCategoryRow(top, QStringLiteral("Składki"), 13);
    for (const char* column : {"Emerytalne", "Chorobowe", "Rentowe", "Wypadkowe", "Zdrowotne"})
        AddFieldRow(contributions, row, QString::fromLatin1(column), 12, QString());
    // The flags say the contribution is not paid.
    AddFieldRow(contributions, row, QStringLiteral("BRAK_FP"), 13, QStringLiteral("Składka na FP i FS"));
    AddFieldRow(contributions, row, QStringLiteral("BRAK_FGSP"), 13, QStringLiteral("Składka na FGŚP"));

    if (!hasRow(bills)) return;
    const QString count = hasRow(posted) ? posted->Value(posted->ColumnIndex(QStringLiteral("ILE"))).toString() : QString();
    QTreeWidgetItem* list = AddGroupRow(top, QStringLiteral("Rachunki : "),
                                        QStringLiteral("zaksięgowane ") + count + QStringLiteral(" z ") +
                                            QString::number(bills->RowCount()),
                                        0);
    // A contract may have hundreds of bills of some thirty rows each: they are made when the
    // list opens.
    AddRowsOnOpen(list,
                  {{23, kPpkCaption}, {21, kPit0Caption}, {22, kRequestCaption}},
                  [this, bills](QTreeWidgetItem* parent) {
                      for (bills->First(); !bills->AtEnd(); bills->Next())
                          addBillBlock(parent, *bills, true);
                  });
}

void TFrWlasciwosciObiektu::ShowContractBill(int id)
{
    TWaitCursor wait;
    const dormo::db::Recordset bill = TFrWlasciwosciObiektu::PanelRows(kBillSql, id, "TFrWlasciwosciObiektu::ShowContractBill");
    if (!hasRow(bill)) return;
    QTreeWidgetItem* top = AddTopCategory(QStringLiteral("Rachunek umowy"));
    addBillBlock(top, *bill, false);
    top->setExpanded(true);
    ShowCivilContract(bill->Value(bill->ColumnIndex(QStringLiteral("ID_NAGLOWKA"))).toInt());
}

void TFrWlasciwosciObiektu::addBillBlock(QTreeWidgetItem* parent, const dormo::db::Cursor& bill, bool inContract)
{
    const bool posted = bill.Value(bill.ColumnIndex(QStringLiteral("RACHUNEK_ZAKSIEGOWANY"))).toInt() != 0;
    const QColor postedColour = posted ? kRed : QColor();
    QTreeWidgetItem* number = AddFieldRow(parent, bill, QStringLiteral("RACHUNEK_NUMER"), 1, QStringLiteral("Nr rachunku"),
                                          {}, 0, 0, inContract ? postedColour : QColor());
    QTreeWidgetItem* block = inContract ? number : parent;
    AddFieldRow(block, bill, QStringLiteral("RACHUNEK_DATA"), 3, QStringLiteral("Data rachunku"));
    AddFieldRow(block, bill, QStringLiteral("PLACA_ZASADNICZA"), 8,
                inContract ? QStringLiteral("Brutto") : QStringLiteral("Kwota brutto"));
    AddFieldRow(block, bill, QStringLiteral("KOSZT_UZYSKANIA"), 8, QStringLiteral("Koszt uzyskania"));
    AddFieldRow(block, bill, QStringLiteral("Ekwiwalent"), 8, QString());
    AddFieldRow(block, bill, QStringLiteral("Potracenia"), 8, QStringLiteral("Potrącenia"));
    AddFieldRow(block, bill, QStringLiteral("ZALICZKA_NA_PODATEK"), 8, QStringLiteral("Zaliczka na podatek"));
    AddFieldRow(block, bill, QStringLiteral("NALEZNOSC"), 8, QStringLiteral("Należność"));
    AddFieldRow(block, bill, QStringLiteral("RACHUNEK_ZAKSIEGOWANY"), 12, QStringLiteral("Zaksięgowany"), {}, 0, 0,
                inContract ? QColor() : postedColour);

    // In the contract's list the parties' PPK rows open with the bill; in the bill's own category
    // they follow their categories' stored state.
    QTreeWidgetItem* ppk = AddCategoryRow(block, kPpkCaption, 23);
    QTreeWidgetItem* employer = AddCategoryRow(ppk, QStringLiteral("Pracodawca"), inContract ? 0 : 24);
    AddFieldRow(employer, bill, QStringLiteral("PPK_PracStPodProc"), 9, QStringLiteral("Podstawowa"));
    AddFieldRow(employer, bill, QStringLiteral("PPK_PracStPodWart"), 8, QStringLiteral("Podstawowa"));
    AddFieldRow(employer, bill, QStringLiteral("PPK_PracStDodProc"), 9, QStringLiteral("Dodatkowa"));
    AddFieldRow(employer, bill, QStringLiteral("PPK_PracStDodWart"), 8, QStringLiteral("Dodatkowa"));
    QTreeWidgetItem* participant = AddCategoryRow(ppk, QStringLiteral("Uczestnik"), inContract ? 0 : 25);
    AddFieldRow(participant, bill, QStringLiteral("PPK_UczeStPodProc"), 9, QStringLiteral("Podstawowa"));
    AddFieldRow(participant, bill, QStringLiteral("PPK_UczeStPodWart"), 8, QStringLiteral("Podstawowa"));
    AddFieldRow(participant, bill, QStringLiteral("PPK_UczeStDodProc"), 9, QStringLiteral("Dodatkowa"));
    AddFieldRow(participant, bill, QStringLiteral("PPK_UczeStDodWart"), 8, QStringLiteral("Dodatkowa"));
    AddFieldRow(participant, bill, QStringLiteral("PPK_UczeStPodObni"), 12, QStringLiteral("Zastosowano obniżoną stawkę"));
    if (inContract) {
        employer->setExpanded(true);
        participant->setExpanded(true);
    }

    QTreeWidgetItem* pit0 = AddCategoryRow(block, kPit0Caption, 21);
    AddFieldRow(pit0, bill, QStringLiteral("Oblicz_0PITDM"), 12, QStringLiteral("Dla młodych"));
    AddFieldRow(pit0, bill, QStringLiteral("Oblicz_PIT0OP"), 12, QStringLiteral("Dla osób powracających"));
    AddFieldRow(pit0, bill, QStringLiteral("Oblicz_PIT0PE"), 12, QStringLiteral("Dla pracujących emerytów"));
    AddFieldRow(pit0, bill, QStringLiteral("Oblicz_PIT04D"), 12, QStringLiteral("Dla osób mających 4+ dzieci"));
    AddFieldRow(pit0, bill, QStringLiteral("Wartosc_0PITDM"), 8, QStringLiteral("Kwota zwolniona"));

    QTreeWidgetItem* request = AddCategoryRow(block, kRequestCaption, 22);
    AddFieldRow(request, bill, QStringLiteral("Stosuj_WNNZNP"), 12, QStringLiteral("O niepob.zaliczek na pod."));
    AddFieldRow(request, bill, QStringLiteral("Stosuj_WNNKU"), 12, QStringLiteral("O niestosow.kosztów uzysk."));
    AddFieldRow(request, bill, QStringLiteral("Stosuj_WNNUKS"), 12, QStringLiteral("O niestosow.ulgi dla klasy śr."));
}

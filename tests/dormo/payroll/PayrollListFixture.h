#pragma once
// A company with employees and its payroll lists opened from "Płace" → "Listy płac", as the
// tests of the lists and of their books start.

#include <QDateEdit>
#include <QLineEdit>

#include <gtest/gtest.h>

#include "dormo/payroll/ListaPlac.h"
#include "platform/db/ADOConnection.h"
#include "support/OpenedList.h"
#include "support/SignedInCompany.h"

class PayrollListFixture : public SignedInCompany
{
protected:
    // An insured employee employed from hired to dismissed (empty: still employed).
    int Employee(const QString& surname, const QString& hired, const QString& dismissed = {})
    {
        const int id = ++m_next;
        Db().Exec(QStringLiteral("insert into PRACOWNIK (ID_PRACOWNIKA, ID_FIRMY, NAZWISKO, IMIE_1) values (:id, :f, :n, "
                                 "'Jan')"),
                  {{QStringLiteral("id"), id}, {QStringLiteral("f"), Current.Company}, {QStringLiteral("n"), surname}});
        Db().Exec(QStringLiteral("insert into KP_DANE_PRACOWNIKA (ID_PRACOWNIKA, ZATRUDNIENIE_DATA, ZWOLNIENIE_DATA, "
                                 "TYTUL_UBEZPIECZENIA_KOD, OEmerytalne, ORentowe, OChorobowe, OWypadkowe, OZdrowotne_Data) "
                                 "values (:id, :h, :d, '011000', 1, 1, 1, 1, :h)"),
                  {{QStringLiteral("id"), id},
                   {QStringLiteral("h"), hired},
                   {QStringLiteral("d"), dismissed.isEmpty() ? QVariant() : QVariant(dismissed)}});
        return id;
    }
    // The employee's PIT-2 statement of the year: the tax-reducing amount and increased costs.
    void Statement(int employee, int year)
    {
        Db().Exec(QStringLiteral("insert into KP_PRACOWNIK_PIT2 (ID_PRACOWNIKA, Rok, UP, UCP, KUP_UP) values (:p, :r, 300, "
                                 "0, 250)"),
                  {{QStringLiteral("p"), employee}, {QStringLiteral("r"), year}});
    }
    // The list form's number and dates of the March 2025 list.
    static void MarchHeader(TFListaPlac& form)
    {
        form.ENumer->setText(QStringLiteral("LP 3/2025"));
        form.EData->setDate(QDate(2025, 3, 31));
        form.EOkresOd->setDate(QDate(2025, 3, 1));
        form.EOkresDo->setDate(QDate(2025, 3, 31));
    }
    TFListaPlacB* OpenLists()
    {
        RunCommand(QStringLiteral("mListyPlac"));
        TFListaPlacB* lists = OpenedList<TFListaPlacB>(TFListaPlacB::Kind);
        if (!lists)
            ADD_FAILURE() << "mListyPlac opened no list";
        return lists;
    }

    // The last employee's id.
    int m_next = 700;
};

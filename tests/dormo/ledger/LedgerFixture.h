#pragma once
// A fresh program with ledger companies: the company's record kind and numbering of a year, VAT
// registers, and reading entry rows back. LedgerFixture works on the data alone; LedgerInCompany
// has the main window signed in and enters a company through the context switch, for the units
// that work on the current company.

#include <QDate>
#include <QString>
#include <QVariant>

#include <gtest/gtest.h>

#include "dormo/core/Globals.h"
#include "platform/db/ADOConnection.h"
#include "support/EntryBuilder.h"
#include "support/FreshDatabase.h"
#include "support/SignedInCompany.h"

template <class Program> class LedgerData : public Program
{
protected:
    using Program::Db;

    // A company kept in the program, with its record kind (1 ledger, 3 flat-rate) from the year.
    void AddCompany(int id, int kind = 1, int fromYear = 2020)
    {
        Db().Exec(QStringLiteral("insert into FIRMA (ID_FIRMY, NAZWA, NAZWA_PELNA, DORMO) values (:id, :n, :n, 1)"),
                  {{QStringLiteral("id"), id}, {QStringLiteral("n"), QStringLiteral("Firma %1").arg(id)}});
        Db().Exec(QStringLiteral("insert into KP_HISTORIA_DZIALALNOSCI (IDFirmy, Rok, KP_ID_Rodzaju) values (:f, :r, :k)"),
                  {{QStringLiteral("f"), id}, {QStringLiteral("r"), fromYear}, {QStringLiteral("k"), kind}});
    }
    // The ledger's numbering from the year: monthly, or yearly from the start number.
    void Numbering(int company, int year, bool monthly, int start = 1)
    {
        Db().Exec(QStringLiteral("insert into KP_HISTORIA_NUMERACJI_KSIEGI (IDFirmy, ROK, TRYB_NUMERACJI, NUMER_STARTOWY, "
                                 "IDRejestruVAT) values (:f, :r, :t, :s, 0)"),
                  {{QStringLiteral("f"), company},
                   {QStringLiteral("r"), year},
                   {QStringLiteral("t"), monthly ? 1 : 2},
                   {QStringLiteral("s"), start}});
    }
    // A VAT register of the company: its VAT-7 variant and numbering (1 per VAT period, 2 yearly).
    void AddRegister(int id, int company, int variant, int mode = 1, int start = 1)
    {
        Db().Exec(QStringLiteral("insert into KP_REJESTR_VAT (ID, ID_FIRMY, NAZWA, WARIANT_VAT7, TRYB_NUMERACJI, "
                                 "NR_STARTOWY) values (:id, :f, :n, :w, :t, :s)"),
                  {{QStringLiteral("id"), id},
                   {QStringLiteral("f"), company},
                   {QStringLiteral("n"), QStringLiteral("Rejestr %1").arg(id)},
                   {QStringLiteral("w"), variant},
                   {QStringLiteral("t"), mode},
                   {QStringLiteral("s"), start}});
    }
    // The company settles VAT quarterly from the date.
    void QuarterlyVat(int company, const QString& from)
    {
        Db().Exec(QStringLiteral("insert into HistoriaMP (id_firmy, kp_data_od, mp, kwartalny_vat) values (:f, :d, 0, 1)"),
                  {{QStringLiteral("f"), company}, {QStringLiteral("d"), from}});
    }
    QVariant Column(int id, const QString& column)
    {
        return Db().Scalar(QStringLiteral("select %1 from KP_ZAPIS where ID = :id").arg(column),
                           {{QStringLiteral("id"), id}});
    }
};

using LedgerFixture = LedgerData<FreshDatabase>;

class LedgerInCompany : public LedgerData<SignedInCompany>
{
protected:
    void SetUp() override
    {
        // Signed in with no company: the test's company has the id its rows are written with.
        FirstCompanyName.clear();
        LedgerData<SignedInCompany>::SetUp();
    }
    // A ledger company of the given id, entered through the context switch (April 2024).
    void EnterLedgerCompany(int id) { EnterCompanyRow(id, QStringLiteral("Firma %1").arg(id)); }
};

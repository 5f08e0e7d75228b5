#pragma once
// A company entered by a signed-in user with the windows the contracts need registered: the
// contracts list as "Płace" → "Umowy zlecenia i o dzieło" opens it, and contractors added as
// employees of the company.

#include <QString>

#include <gtest/gtest.h>

#include "dormo/addresses/Addresses.h"
#include "dormo/bankaccounts/RachunkiBankowe.h"
#include "dormo/companyperiods/CompanyPeriods.h"
#include "dormo/contractors/KontrahentB.h"
#include "dormo/contracts/UmowaB.h"
#include "dormo/core/Globals.h"
#include "dormo/staff/Staff.h"
#include "platform/db/ADOConnection.h"
#include "support/OpenedList.h"
#include "support/SignedInCompany.h"

class ContractsFixture : public SignedInCompany
{
protected:
    void SetUp() override
    {
        RegisterAddresses();
        RegisterBankAccounts();
        RegisterContractors();
        RegisterCompanyPeriods();
        RegisterStaff();
        RegisterContracts();
        SignedInCompany::SetUp();
    }

    TFUmowaB* OpenContracts()
    {
        RunCommand(QStringLiteral("mUmowy"));
        auto* list = OpenedList<TFUmowaB>(TFUmowaB::Kind);
        EXPECT_NE(list, nullptr) << "the contracts list did not open";
        return list;
    }
    int Employee(const QString& surname, const QString& name)
    {
        const int id = ++m_next;
        Db().Exec(QStringLiteral("insert into PRACOWNIK (ID_PRACOWNIKA, ID_FIRMY, NAZWISKO, IMIE_1, PESEL) values (:id, :f, "
                                 ":n, :i, '85010112345')"),
                  {{QStringLiteral("id"), id},
                   {QStringLiteral("f"), Current.Company},
                   {QStringLiteral("n"), surname},
                   {QStringLiteral("i"), name}});
        return id;
    }
    void Monitor(int kind)
    {
        Db().Exec(QStringLiteral("insert into KP_USTAWIENIA_SYSTEMOWE (NazwaOpcji, Wartosc) values (:n, '1')"),
                  {{QStringLiteral("n"), QStringLiteral("MonitorujZmiany%1").arg(kind)}});
    }

    int m_next = 800;
};

#pragma once
// The program with its main window, the administrator signed in, the periods' windows registered
// as the program registers them, and helpers that lay out companies, partners, locks and a clerk
// who is not the administrator. A company or partner is entered through the context switch.

#include <memory>

#include <QAction>
#include <QDate>
#include <QVariantMap>

#include <gtest/gtest.h>

#include "dormo/access/GlobalSpecific.h"
#include "dormo/core/Data.h"
#include "dormo/core/Globals.h"
#include "dormo/mainwindow/Main.h"
#include "dormo/periods/BlokowanieOkresowG.h"
#include "platform/base/Context.h"
#include "platform/db/ADOConnection.h"
#include "platform/tools/OpcjeSystemowe.h"
#include "support/FreshDatabase.h"
#include "support/SignedInCompany.h"

class PeriodsFixture : public SignedInCompany
{
protected:
    static constexpr int Clerk = 2001;
    static constexpr int ClerkGroup = 2;

    void SetUp() override
    {
        RegisterPeriods();
        // Each test lays out its own companies and partners and enters one of them.
        FirstCompanyName.clear();
        SignedInCompany::SetUp();
        Db().Exec(QStringLiteral("insert into KP_UZYTKOWNIK (ID, NAZWA, HASLOS, AKTYWNY) values (:id, 'jkowal', '', 1)"),
                  {{QStringLiteral("id"), Clerk}});
        Db().Exec(QStringLiteral("insert into KP_GRUPA (ID, NAZWA) values (2, 'Księgowi')"));
        Db().Exec(QStringLiteral("insert into KP_GRUPA_UZYTKOWNIK (ID_GRUPY, ID_UZYTKOWNIKA) values (2, :u)"),
                  {{QStringLiteral("u"), Clerk}});
    }

    // Signs the clerk in (rights from the clerk's group only).
    void AsClerk()
    {
        TAktualnyUzytkownik::ID = Clerk;
        TAktualnyUzytkownik::Nazwa = QStringLiteral("jkowal");
    }
    void GrantClerk(const QString& code)
    {
        Db().Exec(QStringLiteral("insert into KP_DOSTEP (KOD, ID_GRUPY, ID_FIRMY, ID2, RODZAJ_DOSTEPU) "
                                 "values (:kod, :grupa, 0, 0, 1)"),
                  {{QStringLiteral("kod"), code}, {QStringLiteral("grupa"), ClerkGroup}});
    }

    // A company kept by this program with its opening stock-taking of 2024, visible to the given
    // users.
    void AddCompany(int id, const QString& name, std::initializer_list<int> visibleTo = {kAdministrator},
                    const QString& jpkStart = {})
    {
        AddCompanyRow(id, name, jpkStart);
        Db().Exec(QStringLiteral("insert into KP_REMANENT (ID_FIRMY, Numer, DATA) values (:id, 'BO', '2024-01-01')"),
                  {{QStringLiteral("id"), id}});
        for (int user : visibleTo)
            See(3, id, user);
    }
    void AddPartner(int id, const QString& surname, std::initializer_list<int> visibleTo = {kAdministrator})
    {
        AddPartnerRow(id, surname);
        for (int user : visibleTo)
            See(1, id, user);
    }
    void See(int type, int id, int user)
    {
        Db().Exec(QStringLiteral("insert into KP_TB_DOSTEPU (IDUzytkownika, IDObiektu, TypObiektu) values (:u, :o, :t)"),
                  {{QStringLiteral("u"), user}, {QStringLiteral("o"), id}, {QStringLiteral("t"), type}});
    }
    void Lock(int owner, int isCompany, const QString& month)
    {
        Db().Exec(QStringLiteral("insert into KP_BLOKOWANIE_OKRESOW (IDFirmy, CzyFirma, Data) values (:o, :k, :d)"),
                  {{QStringLiteral("o"), owner}, {QStringLiteral("k"), isCompany}, {QStringLiteral("d"), month}});
    }
    // The owner's locked months, "yyyy-mm-01" joined by commas.
    QString Locks(int owner, int isCompany)
    {
        return Joined(Db(), QStringLiteral("select Data from KP_BLOKOWANIE_OKRESOW where IDFirmy = %1 and CzyFirma = %2 "
                                           "order by Data")
                                .arg(owner)
                                .arg(isCompany));
    }

    // Enters the company or partner in the given month of 2024: the month it was left in.
    void EnterCompany(int id, int month = 4)
    {
        Db().Exec(QStringLiteral("update FIRMA set KP_Miesiac_Aktualny = :m where ID_FIRMY = :id"),
                  {{QStringLiteral("m"), QDate(2024, month, 1)}, {QStringLiteral("id"), id}});
        SignedInCompany::EnterCompany(id);
    }
    void EnterPartner(int id, int month = 4)
    {
        Db().Exec(QStringLiteral("update KP_UDZIALOWIEC set MIESIAC_AKTUALNY = :m where ID = :id"),
                  {{QStringLiteral("m"), QDate(2024, month, 1)}, {QStringLiteral("id"), id}});
        SignedInCompany::EnterPartner(id);
    }

    void Run(const QString& item) { RunCommand(item); }
};

#pragma once
// The program with its main window, the administrator signed in, the periods' windows registered
// as the program registers them, and helpers that lay out companies, partners, locks and a clerk
// who is not the administrator.

#include <memory>

#include <QAction>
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
#include "support/MenuCommands.h"

class PeriodsFixture : public FreshDatabase
{
protected:
    static constexpr int Clerk = 2001;
    static constexpr int ClerkGroup = 2;

    void SetUp() override
    {
        FreshDatabase::SetUp();
        qputenv("DORMO_ADMIN_PASSWORD", QByteArrayLiteral("Haslo-testowe-1"));
        Window = std::make_unique<TFMain>();
        ASSERT_TRUE(Window->BConnectClick());
        TOpcjeSystemowe::SetConnection(DataM->EditConnection);
        RegisterPeriods();
        Db().Exec(QStringLiteral("insert into KP_UZYTKOWNIK (ID, NAZWA, HASLOS, AKTYWNY) values (:id, 'jkowal', '', 1)"),
                  {{QStringLiteral("id"), Clerk}});
        Db().Exec(QStringLiteral("insert into KP_GRUPA (ID, NAZWA) values (2, 'Księgowi')"));
        Db().Exec(QStringLiteral("insert into KP_GRUPA_UZYTKOWNIK (ID_GRUPY, ID_UZYTKOWNIKA) values (2, :u)"),
                  {{QStringLiteral("u"), Clerk}});
    }
    void TearDown() override
    {
        Window.reset();
        qunsetenv("DORMO_ADMIN_PASSWORD");
        FreshDatabase::TearDown();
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

    // A company kept by this program, visible to the given users.
    void AddCompany(int id, const QString& name, std::initializer_list<int> visibleTo = {kAdministrator},
                    const QString& jpkStart = {})
    {
        Db().Exec(QStringLiteral("insert into FIRMA (ID_FIRMY, NAZWA, NAZWA_PELNA, DORMO, KP_Data_JPK) "
                                 "values (:id, :n, :n, 1, :jpk)"),
                  {{QStringLiteral("id"), id},
                   {QStringLiteral("n"), name},
                   {QStringLiteral("jpk"), jpkStart.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(jpkStart)}});
        for (int user : visibleTo)
            See(3, id, user);
    }
    void AddPartner(int id, const QString& surname, std::initializer_list<int> visibleTo = {kAdministrator})
    {
        Db().Exec(QStringLiteral("insert into KP_UDZIALOWIEC (ID, NAZWISKO, IMIE_1) values (:id, :n, 'Jan')"),
                  {{QStringLiteral("id"), id}, {QStringLiteral("n"), surname}});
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

    // The context a command runs in, in the given month of 2024.
    void EnterCompany(int id, int month = 4)
    {
        Ctx->SetState(TContext::Company);
        MiesiacAktualny = {std::uint16_t(month), 2024};
        TAktualnaFirma::ID = id;
        TAktualnyUdzialowiec::ID = 0;
        Window->UpdateMenusForContext();
    }
    void EnterPartner(int id, int month = 4)
    {
        Ctx->SetState(TContext::Partner);
        MiesiacAktualny = {std::uint16_t(month), 2024};
        TAktualnaFirma::ID = 0;
        TAktualnyUdzialowiec::ID = id;
        Window->UpdateMenusForContext();
    }

    void Run(const QString& item) { RunOfferedCommand(*Window, item); }

    std::unique_ptr<TFMain> Window;
};

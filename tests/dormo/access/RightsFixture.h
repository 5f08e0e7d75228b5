#pragma once
// A database with a signed-in user who is not the administrator and two groups of their own, so
// each test grants exactly the rows it means.

#include <initializer_list>

#include <QString>

#include "dormo/core/Globals.h"
#include "platform/db/ADOConnection.h"
#include "support/FreshDatabase.h"

// A base row of the group for the code; kind 2 with objects adds one row per object (-1: all).
inline void GrantRight(TADOConnection& db, int group, const QString& code, int kind, std::initializer_list<int> objects = {})
{
    const auto insertRow = [&](int id2) {
        db.Exec(QStringLiteral("insert into KP_DOSTEP (KOD, ID_GRUPY, ID_FIRMY, ID2, RODZAJ_DOSTEPU) "
                               "values (:kod, :grupa, 0, :id2, :rodzaj)"),
                {{QStringLiteral("kod"), code},
                 {QStringLiteral("grupa"), group},
                 {QStringLiteral("id2"), id2},
                 {QStringLiteral("rodzaj"), kind}});
    };
    insertRow(0);
    for (int object : objects)
        insertRow(object);
}

class RightsFixture : public FreshDatabase
{
protected:
    static constexpr int User = 2001;
    static constexpr int GroupA = 2;
    static constexpr int GroupB = 3;

    void SetUp() override
    {
        FreshDatabase::SetUp();
        Db().Exec(QStringLiteral(
                      "insert into KP_UZYTKOWNIK (ID, NAZWA, HASLOS, AKTYWNY) values (:id, 'jkowal', '', 1)"),
                  {{QStringLiteral("id"), User}});
        Db().Exec(QStringLiteral(
            "insert into KP_GRUPA (ID, NAZWA) values (2, 'Księgowi'), (3, 'Kadry'), (4, 'Obca')"));
        Db().Exec(QStringLiteral(
                      "insert into KP_GRUPA_UZYTKOWNIK (ID_GRUPY, ID_UZYTKOWNIKA) values (2, :u), (3, :u)"),
                  {{QStringLiteral("u"), User}});
        TAktualnyUzytkownik::ID = User;
        TAktualnyUzytkownik::Nazwa = QStringLiteral("jkowal");
    }

    // A base row of the group; kind 2 with objects adds one row per object (-1: all).
    void Grant(int group, const QString& code, int kind, std::initializer_list<int> objects = {})
    {
        GrantRight(Db(), group, code, kind, objects);
    }
};

#pragma once
// The program with its main window, the administrator signed in, this folder's editors
// registered as the program registers them, and helpers that lay out companies and read rows. A
// company is entered through the context switch.

#include <memory>

#include <QAction>
#include <QVariantMap>

#include <gtest/gtest.h>

#include "dormo/companyperiods/CompanyPeriods.h"
#include "dormo/core/Data.h"
#include "dormo/core/Globals.h"
#include "dormo/mainwindow/Main.h"
#include "platform/db/ADOConnection.h"
#include "platform/tools/OpcjeSystemowe.h"
#include "support/FreshDatabase.h"
#include "support/SignedInCompany.h"

class CompanyPeriodsFixture : public SignedInCompany
{
protected:
    void SetUp() override
    {
        RegisterCompanyPeriods();
        // Each test lays out its own companies.
        FirstCompanyName.clear();
        SignedInCompany::SetUp();
    }

    // A company kept by this program, given to the administrator.
    void AddCompany(int id, const QString& name)
    {
        AddCompanyRow(id, name);
        Db().Exec(QStringLiteral("insert into KP_TB_DOSTEPU (IDUzytkownika, IDObiektu, TypObiektu) values (:u, :o, 3)"),
                  {{QStringLiteral("u"), kAdministrator}, {QStringLiteral("o"), id}});
    }

    // The rows of a statement, one text a row with its columns joined by "|".
    QStringList Rows(const QString& sql, const QVariantMap& params = {})
    {
        QStringList rows;
        const dormo::db::Recordset r = Db().Query(sql, params);
        for (; r && !r->AtEnd(); r->Next()) {
            QStringList values;
            for (int c = 0; c < r->ColumnCount(); ++c)
                values << r->Value(c).toString();
            rows << values.join(u'|');
        }
        return rows;
    }

    void Run(const QString& item) { RunCommand(item); }
};

#pragma once
// The program signed in through its main window, working in a company, with the ledger's list
// and the entry pairs registered as the program registers them: "Księga" opens the list as a
// user's click does.

#include <QDate>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include "dormo/core/Browsers.h"
#include "dormo/core/Data.h"
#include "dormo/core/Globals.h"
#include "dormo/events/Zdarzenie.h"
#include "dormo/finance/DowodWewnetrznyB.h"
#include "dormo/ledger/ZapisKPVat.h"
#include "dormo/ledger/ZapisKPVatB.h"
#include "dormo/ledger/ZapisKluczWartosc.h"
#include "dormo/mainwindow/Main.h"
#include "platform/db/ADOConnection.h"
#include "platform/grid/WFADODataSet.h"
#include "platform/grid/WFDBGrid.h"
#include "support/AutoFilter.h"
#include "support/EntryBuilder.h"
#include "support/SignedInCompany.h"

class LedgerBrowserFixture : public SignedInCompany
{
protected:
    void SetUp() override
    {
        RegisterLedgerBrowser();
        RegisterEntryPairs();
        SignedInCompany::SetUp();
    }

    // "Księga" of the main window; the list it opened.
    TFZapisKPVatB* OpenLedger()
    {
        RunCommand(QStringLiteral("mZapisy"));
        for (QWidget* window : OpenChildWindows())
            if (TBrowserProtocol* list = AsBrowser(window); list && list->Kind() == TFZapisKPVatB::Kind)
                return qobject_cast<TFZapisKPVatB*>(window);
        ADD_FAILURE() << "\"Księga\" opened no list of entries";
        return nullptr;
    }

    // The titles of the list's columns in their order.
    static QStringList Titles(TFBrowser& list)
    {
        QStringList titles;
        for (const TWFColumn& c : list.DBGrid->Columns())
            titles << c.Title;
        return titles;
    }
    // The rows' keys in the list's order (every row, however many pages).
    static QList<int> Keys(TFZapisKPVatB& list)
    {
        QList<int> keys = ListedKeys(list);
        return keys;
    }
    // What the list shows in the cell of the entry's row under the column.
    static QString Shown(TFZapisKPVatB& list, int id, const QString& field)
    {
        TWFGridModel* model = list.DBGrid->Model();
        const int row = model->RowOfKey(id);
        EXPECT_GE(row, 0) << "entry " << id << " is not listed";
        int column = -1;
        for (int i = 0; i < list.DBGrid->Columns().size(); ++i)
            if (list.DBGrid->Columns()[i].FieldName.compare(field, Qt::CaseInsensitive) == 0)
                column = i;
        EXPECT_GE(column, 0) << "no column " << field.toStdString();
        return model->index(row, model->ModelColumn(column)).data().toString();
    }
};

// The ledger's list with the forms an automatic posting opens: the internal document it adds,
// the entry form that posts it and the business events it names. The windows left open go
// before the program does.
class InternalDocumentPostingFixture : public LedgerBrowserFixture
{
protected:
    void SetUp() override
    {
        RegisterEntryForm();
        RegisterInternalDocuments();
        RegisterBusinessEvents();
        LedgerBrowserFixture::SetUp();
    }
    void TearDown() override
    {
        for (QWidget* w : OpenChildWindows())
            delete w;
        LedgerBrowserFixture::TearDown();
    }
};

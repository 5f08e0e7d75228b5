#pragma once
// The program with its main window signed in, the history and days-off windows registered as the
// program registers them, and a few history rows to read.

#include <memory>

#include <QAction>

#include <gtest/gtest.h>

#include "dormo/access/DniWolneB.h"
#include "dormo/access/HistoriaZapisowB.h"
#include "dormo/core/Browsers.h"
#include "dormo/core/Data.h"
#include "dormo/core/Globals.h"
#include "dormo/mainwindow/Main.h"
#include "platform/db/ADOConnection.h"
#include "platform/tools/OpcjeSystemowe.h"
#include "support/FreshDatabase.h"
#include "support/MenuCommands.h"

class HistoryFixture : public FreshDatabase
{
protected:
    void SetUp() override
    {
        FreshDatabase::SetUp();
        qputenv("DORMO_ADMIN_PASSWORD", QByteArrayLiteral("Haslo-testowe-1"));
        Window = std::make_unique<TFMain>();
        // Signed in here: showing the window starts no second sign-in once events run.
        TFMain::FirstActivation = false;
        ASSERT_TRUE(Window->BConnectClick());
        TOpcjeSystemowe::SetConnection(DataM->EditConnection);
        RegisterDaysOff();
        RegisterOperationHistory();
        // The sign-in above kept its own history row; each test lays out the history it reads.
        Db().Exec(QStringLiteral("delete from KP_HISTORIA"));
        Db().Exec(QStringLiteral("insert into KP_UZYTKOWNIK (ID, NAZWA, IMIE, NAZWISKO) values "
                                 "(7, 'ANNA', 'Anna', 'Nowak')"));
    }
    void TearDown() override
    {
        Window.reset();
        qunsetenv("DORMO_ADMIN_PASSWORD");
        FreshDatabase::TearDown();
    }

    // Runs the main window's command.
    void Run(const QString& item) { RunOfferedCommand(*Window, item); }
    // The open list window of the kind, or null.
    template <class List> List* OpenList(int kind)
    {
        for (QWidget* window : OpenChildWindows())
            if (TBrowserProtocol* list = AsBrowser(window); list && list->Kind() == kind)
                return qobject_cast<List*>(window);
        return nullptr;
    }

    struct Row
    {
        int id;
        int type;
        int operation;
        int record;
        QString number;
        int owner;      // 0: none
        int ownerKind;  // 1 company, 0 partner
        QString ownerName;
        int buffer;
        int user;
        QString when;
        QVariant company = QVariant(QMetaType::fromType<int>());
        QVariant status = QVariant(QMetaType::fromType<int>());
    };
    void AddHistory(const Row& r)
    {
        Db().Exec(QStringLiteral("insert into KP_HISTORIA (ID, IDTypu, TypOperacji, IDOryginalu, NrDokumentu, "
                                 "IDWlasciciela, TypWlasciciela, NazwaWlasciciela, ZapisDoBufora, IDUzytkownika, "
                                 "DataModyfikacji, IDPrivFirmy, StatusDokumentu) values (:id, :typ, :op, :rek, :nr, "
                                 ":wl, :twl, :nwl, :buf, :uz, :data, :firma, :status)"),
                  {{QStringLiteral("id"), r.id},
                   {QStringLiteral("typ"), r.type},
                   {QStringLiteral("op"), r.operation},
                   {QStringLiteral("rek"), r.record},
                   {QStringLiteral("nr"), r.number},
                   {QStringLiteral("wl"), r.owner == 0 ? QVariant(QMetaType::fromType<int>()) : QVariant(r.owner)},
                   {QStringLiteral("twl"), r.ownerKind},
                   {QStringLiteral("nwl"), r.ownerName},
                   {QStringLiteral("buf"), r.buffer},
                   {QStringLiteral("uz"), r.user},
                   {QStringLiteral("data"), r.when},
                   {QStringLiteral("firma"), r.company},
                   {QStringLiteral("status"), r.status}});
    }

    std::unique_ptr<TFMain> Window;
};

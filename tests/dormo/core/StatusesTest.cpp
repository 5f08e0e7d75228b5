// Status markers of objects: set and removed by type, object id and status; a failure is only
// logged.
#include <gtest/gtest.h>

#include "dormo/core/Data.h"
#include "dormo/core/Statuses.h"
#include "support/FreshDatabase.h"
#include "support/QtPrinters.h"

namespace {

using StatusTest = FreshDatabase;

QStringList markers(TADOConnection& db)
{
    QStringList found;
    auto rows = db.Query(QStringLiteral("select ID_TYPU_OBIEKTU, ID_OBIEKTU, STATUS from KP_STATUS_OBIEKTU "
                                        "order by ID_TYPU_OBIEKTU, ID_OBIEKTU, STATUS"));
    for (; !rows->AtEnd(); rows->Next())
        found.append(QStringLiteral("%1,%2,%3")
                         .arg(rows->Value(0).toInt())
                         .arg(rows->Value(1).toInt())
                         .arg(rows->Value(2).toInt()));
    return found;
}

TEST_F(StatusTest, AMarkerIsSetOnceAndRemovedByTypeObjectAndStatus)
{
    SetObjectStatus(31, 1, 1234);
    SetObjectStatus(31, 1, 1234);
    SetObjectStatus(31, -495, 77);
    SetObjectStatus(8, 7, 1234);
    EXPECT_EQ(markers(Db()), (QStringList{QStringLiteral("8,1234,7"), QStringLiteral("31,77,-495"),
                                          QStringLiteral("31,1234,1")}));

    RemoveObjectStatus(31, -495, 77);
    RemoveObjectStatus(31, 1, 77); // not set: nothing happens
    EXPECT_EQ(markers(Db()), (QStringList{QStringLiteral("8,1234,7"), QStringLiteral("31,1234,1")}));
    EXPECT_TRUE(NewLogLines().filter(QStringLiteral("StatusObiektu")).isEmpty());
}

TEST_F(StatusTest, AFailingMarkerIsLoggedAndTheCallerCarriesOn)
{
    // Gone under its name (views over it follow the rename), so every statement on it fails.
    Db().Exec(QStringLiteral("alter table KP_STATUS_OBIEKTU rename to KP_STATUS_OBIEKTU_STARY"));
    EXPECT_NO_THROW(SetObjectStatus(31, 1, 1234));
    EXPECT_NO_THROW(RemoveObjectStatus(31, 1, 1234));
    const QStringList log = NewLogLines().filter(QStringLiteral("StatusObiektu"));
    ASSERT_EQ(log.size(), 2);
    EXPECT_TRUE(log[0].contains(QStringLiteral("KP_UstawStatusObiektu"))) << log[0].toStdString();
    EXPECT_TRUE(log[1].contains(QStringLiteral("KP_UsunStatusObiektu"))) << log[1].toStdString();
    EXPECT_TRUE(Ui->Requests().isEmpty());
}

} // namespace

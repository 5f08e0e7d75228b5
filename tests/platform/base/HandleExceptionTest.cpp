#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include "platform/base/HandleException.h"
#include "platform/base/UiService.h"
#include "platform/quenta/EQuenta.h"
#include "platform/vcl/Exception.h"
#include "support/QtPrinters.h"
#include "support/ScriptedUi.h"

namespace {

// Each test reads only the entries it wrote: the log of the test program is shared.
class EventLog : public ::testing::Test
{
protected:
    QList<TEventLogEntry> Written() const { return THandleException::ReadEventLog().mid(m_before); }

    qsizetype m_before = THandleException::ReadEventLog().size();
    ScriptedUi ui;
};

struct TypeCase
{
    int type;
    const char* label;
};

void PrintTo(const TypeCase& c, std::ostream* os)
{
    *os << c.label;
}

class EventLogTypes : public EventLog, public ::testing::WithParamInterface<TypeCase>
{
};

TEST_P(EventLogTypes, AnEntryReadsBackWithItsTimeTypeAndText)
{
    const QDateTime from = QDateTime::currentDateTime().addMSecs(-1);
    THandleException::SaveToEventLog(QStringLiteral("KSeF:Start walidacji faktur"), GetParam().type, 7, 3);
    const QDateTime to = QDateTime::currentDateTime().addMSecs(1);

    const QList<TEventLogEntry> entries = Written();
    ASSERT_EQ(entries.size(), 1);
    EXPECT_EQ(entries[0].type, GetParam().type);
    EXPECT_EQ(entries[0].text, QStringLiteral("KSeF:Start walidacji faktur"));
    EXPECT_GE(entries[0].time, from);
    EXPECT_LE(entries[0].time, to);

    QFile file(THandleException::EventLogPath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromUtf8(file.readAll())
                    .contains(QStringLiteral("[") + QString::fromUtf8(GetParam().label) +
                              QStringLiteral("] KSeF:Start walidacji faktur\n")));
}

INSTANTIATE_TEST_SUITE_P(Types, EventLogTypes,
                         ::testing::Values(TypeCase{EVENTLOG_INFORMATION_TYPE, "Informacja"},
                                           TypeCase{EVENTLOG_WARNING_TYPE, "Ostrzeżenie"},
                                           TypeCase{EVENTLOG_ERROR_TYPE, "Błąd"}, TypeCase{8, "8"}),
                         [](const ::testing::TestParamInfo<TypeCase>& param) {
                             return "Type" + std::to_string(param.param.type);
                         });

TEST_F(EventLog, MultiLineTextsStayOneReadableEntry)
{
    THandleException::SaveToEventLog(
        QStringLiteral("Tex.cpp:Tex::Tex\r\nSQL:select 1\n  from KP_ZAPIS\rTimeout:30\n"));
    THandleException::SaveToEventLog(QStringLiteral("Finalize."));

    const QList<TEventLogEntry> entries = Written();
    ASSERT_EQ(entries.size(), 2);
    EXPECT_EQ(entries[0].text,
              QStringLiteral("Tex.cpp:Tex::Tex\nSQL:select 1\n  from KP_ZAPIS\nTimeout:30\n"));
    EXPECT_EQ(entries[1].text, QStringLiteral("Finalize."));

    QFile file(THandleException::EventLogPath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString log = QString::fromUtf8(file.readAll());
    EXPECT_TRUE(log.contains(QStringLiteral("] Tex.cpp:Tex::Tex\n    SQL:select 1\n      from KP_ZAPIS\n"
                                            "    Timeout:30\n    \n")))
        << log.toStdString();
}

TEST_F(EventLog, AnExceptionEntryNamesItsClassPlaceAndMessage)
{
    const int line = __LINE__ + 1;
    const EADOError error(QStringLiteral("Invalid column name 'X'"));
    THandleException::SaveToEventLog(error, QStringLiteral("Tex.cpp:Tex::Tex"));
    THandleException::SaveToEventLog(EQuenta(QStringLiteral("Brak danych")), QString());

    const QList<TEventLogEntry> entries = Written();
    ASSERT_EQ(entries.size(), 2);
    EXPECT_EQ(entries[0].type, EVENTLOG_ERROR_TYPE);
    EXPECT_EQ(entries[0].text, QStringLiteral("Tex.cpp:Tex::Tex\nEADOError (HandleExceptionTest.cpp:") +
                                   QString::number(line) + QStringLiteral("): Invalid column name 'X'"));
    EXPECT_TRUE(entries[1].text.startsWith(QStringLiteral("EQuenta (HandleExceptionTest.cpp:")));
    EXPECT_TRUE(entries[1].text.endsWith(QStringLiteral("): Brak danych")));
}

TEST_F(EventLog, AFailureToWriteNeverThrows)
{
    // A folder where the log file should be makes every write fail.
    THandleException::SaveToEventLog(QStringLiteral("Start"));
    const QString path = THandleException::EventLogPath();
    const QString aside = path + QStringLiteral(".aside");
    QFile::remove(aside);
    ASSERT_TRUE(QFile::rename(path, aside));
    ASSERT_TRUE(QDir().mkpath(path));

    EXPECT_NO_THROW(THandleException::SaveToEventLog(QStringLiteral("Finalize.")));
    EXPECT_NO_THROW(THandleException::SaveToEventLog(Exception(QStringLiteral("x")), QStringLiteral("y")));
    EXPECT_TRUE(THandleException::ReadEventLog().isEmpty());

    ASSERT_TRUE(QDir(path).removeRecursively());
    ASSERT_TRUE(QFile::rename(aside, path));
}

TEST_F(EventLog, DoShowsTheMessageInAnErrorBoxAndLogsIt)
{
    ui.ExpectMessage(QStringLiteral("Brak uprawnień"));
    ui.ExpectMessage(QStringLiteral("Zły typ płatnika 'X'"));
    THandleException::Do(EQuenta(QStringLiteral("Brak uprawnień")),
                         QStringLiteral("Weryfikacja statusów VAT kontrahentów"), QString());
    THandleException::Do(Exception(QStringLiteral("Zły typ płatnika 'X'")), QString(),
                         QStringLiteral("ID = 5"));

    ASSERT_EQ(ui.Requests().size(), 2);
    EXPECT_EQ(ui.Requests()[0].caption, QStringLiteral("Weryfikacja statusów VAT kontrahentów"));
    EXPECT_EQ(ui.Requests()[0].text, QStringLiteral("Brak uprawnień"));
    EXPECT_EQ(ui.Requests()[0].flags, MB_OK | MB_ICONSTOP);
    EXPECT_EQ(ui.Requests()[1].caption, QStringLiteral("Błąd"));
    EXPECT_EQ(ui.Requests()[1].text, QStringLiteral("Zły typ płatnika 'X'\nID = 5"));

    const QList<TEventLogEntry> entries = Written();
    ASSERT_EQ(entries.size(), 2);
    EXPECT_TRUE(
        entries[0].text.startsWith(QStringLiteral("Weryfikacja statusów VAT kontrahentów\nEQuenta (")));
    EXPECT_TRUE(entries[1].text.startsWith(QStringLiteral("ID = 5\nException (")));
}

TEST_F(EventLog, DoGivesAMessagelessExceptionAReadableTextAndLetsAnAbortPass)
{
    ui.ExpectMessage(QStringLiteral("Wystąpił nieoczekiwany błąd."));
    THandleException::Do(ToException(std::make_exception_ptr(42)), QString(), QString());
    THandleException::Do(EAbort(), QString(), QString());

    EXPECT_EQ(ui.Messages(), QStringList{QStringLiteral("Wystąpił nieoczekiwany błąd.")});
    EXPECT_EQ(Written().size(), 1);
}

} // namespace

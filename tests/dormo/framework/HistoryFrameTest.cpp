// The change-history frame: which columns each type shows, what the status cell says, the strip
// of a type whose changes are not tracked, and a frame loaded once until its owner clears it.
#include <QImage>
#include <QLabel>
#include <QPainter>

#include <gtest/gtest.h>

#include "dormo/core/Data.h"
#include "dormo/framework/FrHistoriaDokumentu.h"
#include "platform/db/ADOConnection.h"
#include "platform/grid/WFDBGrid.h"
#include "support/FreshDatabase.h"
#include "support/QtPrinters.h"

namespace {

class HistoryFrameTest : public FreshDatabase
{
protected:
    void Add(int id, int type, int record, const QVariant& company, const QVariant& status = {})
    {
        Db().Exec(QStringLiteral("insert into KP_HISTORIA (ID, IDTypu, TypOperacji, IDOryginalu, NrDokumentu, "
                                 "IDUzytkownika, DataModyfikacji, IDPrivFirmy, StatusDokumentu) values (:id, :typ, 0, "
                                 ":rek, 'D/1', 1000001, :data, :firma, :status)"),
                  {{QStringLiteral("id"), id},
                   {QStringLiteral("typ"), type},
                   {QStringLiteral("rek"), record},
                   {QStringLiteral("data"), QStringLiteral("2024-05-0%1 10:00:00").arg(id)},
                   {QStringLiteral("firma"), company.isValid() ? company : QVariant(QMetaType::fromType<int>())},
                   {QStringLiteral("status"), status.isValid() ? status : QVariant(QMetaType::fromType<int>())}});
    }
    static QList<int> Rows(TFrHistoriaDokumentu& frame)
    {
        QList<int> ids;
        for (int row = 0; row < frame.DBGrid->Model()->rowCount(); ++row)
            ids << frame.DBGrid->Model()->Key(row).toInt();
        return ids;
    }
    static QStringList Shown(TFrHistoriaDokumentu& frame)
    {
        QStringList titles;
        for (const TWFColumn& column : frame.DBGrid->Columns())
            if (column.Width >= 0) titles << column.Title;
        return titles;
    }
    static QString StatusCell(TFrHistoriaDokumentu& frame, const QString& stored)
    {
        QString text = stored;
        QImage image(60, 20, QImage::Format_ARGB32);
        QPainter painter(&image);
        frame.DBGrid->OnDrawCell(*frame.DBGrid, TFrHistoriaDokumentu::ColStatusDokumentu, text, QRect(0, 0, 60, 20),
                                 painter);
        return text;
    }
};

TEST_F(HistoryFrameTest, EachTypeShowsItsOwnColumnsAndStatusTexts)
{
    const QStringList common = {QStringLiteral("Użytkownik"), QStringLiteral("Typ obiektu"), QStringLiteral("Operacja"),
                                QStringLiteral("Data"), QStringLiteral("Godzina")};
    const struct
    {
        int type;
        QStringList extra; // shown besides the common ones, in grid order
    } cases[] = {
        {8, {QStringLiteral("Nr dokum"), QStringLiteral("Bufor")}},
        {102, {QStringLiteral("Nr dokum"), QStringLiteral("Bufor")}},
        {30, {QStringLiteral("Nr dokum"), QStringLiteral("Status e-dekl."), QStringLiteral("R/A")}},
        {121, {QStringLiteral("Nr dokum"), QStringLiteral("Status dokumentu")}},
        {4, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        TFrHistoriaDokumentu frame;
        frame.ShowHistory(1, c.type);
        QStringList expected = common;
        for (const QString& title : c.extra) {
            const int at = title == u"Nr dokum" ? 3 : int(expected.size());
            expected.insert(at, title);
        }
        EXPECT_EQ(Shown(frame), expected);
    }

    // The status of a bill: posted or not; a value below the type's range as it is.
    TFrHistoriaDokumentu bills;
    bills.ShowHistory(1, 121);
    EXPECT_EQ(StatusCell(bills, QStringLiteral("121000")), QStringLiteral("Niezaksięgowany"));
    EXPECT_EQ(StatusCell(bills, QStringLiteral("121005")), QStringLiteral("Zaksięgowany"));
    EXPECT_EQ(StatusCell(bills, QStringLiteral("120999")), QStringLiteral("120999"));
    // A declaration shows the picture of autocalculation, or nothing.
    TFrHistoriaDokumentu declarations;
    declarations.ShowHistory(1, 30);
    EXPECT_EQ(StatusCell(declarations, QStringLiteral("30000")), QString());
    EXPECT_EQ(StatusCell(declarations, QStringLiteral("30001")), QString());
    EXPECT_EQ(StatusCell(declarations, QStringLiteral("29999")), QStringLiteral("29999"));
}

TEST_F(HistoryFrameTest, TheStripShowsWhileTheTypeIsNotTracked)
{
    const struct
    {
        const char* value; // null: no option row
        bool strip;
    } cases[] = {{nullptr, true}, {"0", true}, {"1", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value ? c.value : "none");
        Db().Exec(QStringLiteral("delete from KP_USTAWIENIA_SYSTEMOWE where NazwaOpcji = 'MonitorujZmiany8'"));
        if (c.value)
            Db().Exec(QStringLiteral("insert into KP_USTAWIENIA_SYSTEMOWE (NazwaOpcji, Wartosc) values "
                                     "('MonitorujZmiany8', :w)"),
                      {{QStringLiteral("w"), QString::fromLatin1(c.value)}});
        TFrHistoriaDokumentu frame;
        frame.ShowHistory(1, 8);
        EXPECT_EQ(!frame.pnMonitorowanieNieaktywne->isHidden(), c.strip);
    }
}

TEST_F(HistoryFrameTest, ACompanyIdNarrowsOnlyACompanysHistoryAndTheFrameLoadsOnce)
{
    Add(1, 3, 11, 11);
    Add(2, 3, 11, 12);
    Add(3, 4, 11, 12);
    Add(4, 4, 12, {});

    TFrHistoriaDokumentu company;
    company.ShowHistory(11, 3, 11);
    EXPECT_EQ(Rows(company), QList<int>{1});
    TFrHistoriaDokumentu contractor;
    contractor.ShowHistory(11, 4, 11);
    EXPECT_EQ(Rows(contractor), QList<int>{3});
    EXPECT_TRUE(contractor.stKomunikatOBraku->isHidden());

    // Another record while loaded: nothing changes until the owner clears Loaded.
    contractor.ShowHistory(12, 4);
    EXPECT_EQ(Rows(contractor), QList<int>{3});
    contractor.Loaded = false;
    contractor.ShowHistory(12, 4);
    EXPECT_EQ(Rows(contractor), QList<int>{4});

    TFrHistoriaDokumentu empty;
    empty.ShowHistory(99, 4);
    EXPECT_TRUE(Rows(empty).isEmpty());
    EXPECT_FALSE(empty.stKomunikatOBraku->isHidden());
}

} // namespace

namespace {

// Whether drawing the cell of a column put any picture on an empty canvas; the cell's text is
// what drawing left of it.
bool DrawsPicture(TFrHistoriaDokumentu& frame, int column, QString& text)
{
    QImage image(60, 20, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        frame.DBGrid->OnDrawCell(*frame.DBGrid, column, text, QRect(0, 0, 60, 20), painter);
    }
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) != 0) return true;
    return false;
}

} // namespace

TEST_F(HistoryFrameTest, EveryOperationAndABufferEntryShowsItsPictureAndTheLegendShowsThemToo)
{
    TFrHistoriaDokumentu frame;
    frame.ShowHistory(1, 8);
    const struct
    {
        int column;
        const char* stored;
    } cases[] = {
        {TFrHistoriaDokumentu::ColOperacja, "1"},
        {TFrHistoriaDokumentu::ColOperacja, "0"},
        {TFrHistoriaDokumentu::ColOperacja, "-1"},
        {TFrHistoriaDokumentu::ColBufor, "-1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        QString text = QString::fromLatin1(c.stored);
        EXPECT_TRUE(DrawsPicture(frame, c.column, text));
        EXPECT_EQ(text, QString());
    }

    // Each text of the legend has the picture of its operation beside it.
    QStringList pictured;
    const QList<QLabel*> labels = frame.findChildren<QLabel*>();
    for (int i = 0; i + 1 < labels.size(); ++i)
        if (!labels[i]->pixmap().isNull()) pictured << labels[i + 1]->text();
    EXPECT_EQ(pictured, (QStringList{QStringLiteral("Wprowadzenie dokumentu"), QStringLiteral("Modyfikacja dokumentu"),
                                     QStringLiteral("Usuniecie dokumentu")}));
}

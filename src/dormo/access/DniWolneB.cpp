#include "dormo/access/DniWolneB.h"

#include "dormo/access/DniWolne.h"
#include "dormo/framework/EditFormRunner.h"
#include "platform/grid/WFADODataSet.h"
#include "platform/grid/WFDBGrid.h"
#include "platform/vcl/DateTime.h"
#include "platform/vcl/DisplayFormat.h"

TFDniWolneB::TFDniWolneB(QWidget* owner)
    : TFBrowser(owner)
{
    setObjectName(QStringLiteral("FDniWolneB"));
    setWindowTitle(QStringLiteral("Dni wolne"));
    SetKind(DaysOffKind);
    BrowseDataSet->SqlSource = QString::fromLatin1(ListSource);
    BrowseDataSet->SqlOrder = QStringLiteral("DataWolna");
    BrowseDataSet->SqlMainID = QStringLiteral("ID");
    DBGrid->AddCol(QStringLiteral("DataWolna"), QStringLiteral("Data"), 150, dormo::db::ColumnKind::Date);
    DBGrid->OnDrawCell = [this](TWFDBGrid& grid, int column, QString& text, const QRect& rect, QPainter& canvas) {
        DBGridDrawCell(grid, column, text, rect, canvas);
    };
}

QString TFDniWolneB::DayText(const QString& shown)
{
    // The cell holds the date as the list shows it ("25.12.1980"); a stored text is read too.
    QDate day = QDate::fromString(shown.trimmed(), QStringLiteral("dd.MM.yyyy"));
    if (!day.isValid()) day = ReadStoredMoment(shown.trimmed()).date();
    if (!day.isValid() || day.year() != TFDniWolne::RecurringYear) return shown;
    return QStringLiteral("[wszystkie lata] ") + DisplayDayMonth(day);
}

void TFDniWolneB::DBGridDrawCell(TWFDBGrid& /*grid*/, int column, QString& text, const QRect& /*rect*/,
                                 QPainter& /*canvas*/)
{
    if (column == 0) text = DayText(text);
}

namespace {
QPointer<TFDniWolne> DniWolneEditor;
}

void RegisterDaysOff()
{
    RegisterBrowser({TFDniWolneB::DaysOffKind},
                    [](QWidget* owner, int) -> TBrowserProtocol* { return new TFDniWolneB(owner); });
    RegisterEditorClass<TFDniWolne>(QStringLiteral("TFDniWolne"), DniWolneEditor);
}

#include "moc_DniWolneB.cpp"

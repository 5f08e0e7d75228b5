#include "dormo/access/DniWolneB.h"

#include "dormo/access/DniWolne.h"
#include "dormo/framework/EditFormRunner.h"
#include "platform/grid/WFADODataSet.h"
#include "platform/grid/WFDBGrid.h"
#include "platform/vcl/DateTime.h"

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

QString TFDniWolneB::DayText(const QString& stored)
{
    const std::optional<TDateTime> date = TDateTime::FromIsoText(stored.trimmed());
    if (!date) return stored;
    const QDate day = date->Date();
    if (day.year() != TFDniWolne::RecurringYear) return stored;
    return QStringLiteral("[wszystkie lata] ") + day.toString(QStringLiteral("MM-dd"));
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

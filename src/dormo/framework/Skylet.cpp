#include "dormo/framework/Skylet.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QVBoxLayout>

#include "dormo/core/Data.h"
#include "dormo/core/Globals.h"
#include "dormo/core/Helpers.h"
#include "dormo/core/Tex.h"
#include "platform/base/Context.h"
#include "platform/base/UiService.h"
#include "platform/db/ADOCommand.h"
#include "platform/db/ADODataSet.h"
#include "platform/db/Field.h"

TSkylet::TSkylet(QWidget* parent) : QTableWidget(0, 2, parent)
{
    setObjectName(QStringLiteral("Skylet"));
    setHorizontalHeaderLabels({QStringLiteral("Pole"), QStringLiteral("Wartość")});
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setAlternatingRowColors(true);
    verticalHeader()->hide();
    horizontalHeader()->setStretchLastSection(true);
}

void TSkylet::FillSkylet(TADODataSet* dataSet)
{
    setRowCount(0);
    if (!dataSet || dataSet->Eof())
        return;
    const int count = dataSet->FieldCount();
    setRowCount(count);
    for (int i = 0; i < count; ++i) {
        TField* field = dataSet->Fields(i);
        auto* name = new QTableWidgetItem(field->FieldName());
        auto* value = new QTableWidgetItem(field->IsNull() ? QString() : field->AsString());
        value->setToolTip(value->text());
        setItem(i, 0, name);
        setItem(i, 1, value);
    }
    resizeColumnToContents(0);
}

QString TSkylet::ValueOf(const QString& fieldName) const
{
    for (int i = 0; i < rowCount(); ++i) {
        if (item(i, 0) && item(i, 0)->text().compare(fieldName, Qt::CaseInsensitive) == 0)
            return item(i, 1) ? item(i, 1)->text() : QStringLiteral("");
    }
    return QString();
}

TFmSkylet::TFmSkylet(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("FmSkylet"));
    resize(520, 480);
    auto* layout = new QVBoxLayout(this);
    Skylet = new TSkylet(this);
    layout->addWidget(Skylet);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

namespace {

void showInformation(const QString& procedure, const QString& idParameter, int id, QWidget* owner)
{
    TADOCommand command;
    command.SetConnection(DataM->EC->Connection());
    command.CommandType = cmdStoredProc;
    command.SetCommandText(procedure);
    TParameters& parameters = *command.Parameters();
    parameters.CreateParameter(idParameter, ftInteger, pdInput, 0, id);
    TDataM::SetDateParameter(parameters.CreateParameter(QStringLiteral("@Data"), ftDateTime, pdInput, 0, QVariant()),
                             MonthYearToDate(MiesiacAktualny));
    TFmSkylet window(owner);
    window.setWindowTitle(QStringLiteral("Informacje"));
    {
        // A failing read is logged by the query object and leaves the window empty.
        Tex record(&command);
        window.Skylet->FillSkylet(record.DataSet());
    }
    UiService::Current().RunModal(window);
}

} // namespace

void PokazInfoObiektu(int kind, int id)
{
    if (kind == 1)
        showInformation(QStringLiteral("KP_U_INFO"), QStringLiteral("@IDUdzialowca"), id, nullptr);
    else if (kind == 3)
        showInformation(QStringLiteral("KP_F_INFO"), QStringLiteral("@IDFirmy"), id, nullptr);
}

void PokazInfoAktualnejFirmy(int kind, int contextState, QWidget* owner)
{
    if (contextState != TContext::Company || kind != 3)
        return;
    showInformation(QStringLiteral("KP_F_INFO"), QStringLiteral("@IDFirmy"), TAktualnaFirma::ID, owner);
}

#include "moc_Skylet.cpp"

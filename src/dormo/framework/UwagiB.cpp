#include "dormo/framework/UwagiB.h"

#include <QLineEdit>
#include <QPushButton>

#include "dormo/core/Configuration.h"
#include "dormo/core/Data.h"
#include "dormo/core/EditForms.h"
#include "dormo/core/ObjectTypes.h"
#include "dormo/framework/Uwagi.h"
#include "platform/base/MsgBox.h"
#include "platform/base/UiService.h"
#include "platform/db/ADOCommand.h"
#include "platform/db/ADOConnection.h"
#include "platform/db/ADODataSet.h"
#include "platform/db/Parameters.h"
#include "platform/grid/WFADODataSet.h"
#include "platform/grid/WFDBGrid.h"

TFUwagiB::TFUwagiB(QWidget* owner)
    : TFBrowser(owner)
{
    setObjectName(QStringLiteral("FUwagiB"));
    setWindowTitle(QStringLiteral("Uwagi"));
    SetKind(RemarksKind);
    BrowseDataSet->SqlSource = QString::fromLatin1(ListSource);
    BrowseDataSet->SqlOrder = QString::fromLatin1(ListOrder);
    BrowseDataSet->SqlMainID = QString::fromLatin1(ListKey);
    DBGrid->AddCol(QStringLiteral("Akronim"), QStringLiteral("Akronim"), 120);
    DBGrid->AddCol(QStringLiteral("Tekst"), QStringLiteral("Treść"), 150);
    BDrukuj->setEnabled(false);
}

// ---- registration ------------------------------------------------------------------------------

namespace {

TADOConnection* ConnectionOf(const TRecordRequest& request)
{
    if (request.Command && request.Command->Connection())
        return request.Command->Connection();
    return DataM ? DataM->EditConnection : nullptr;
}

// Runs an editor of the remarks inside a transaction on the request's connection (when the
// list asks for one): committed when it saved, rolled back otherwise.
QString RunRemarkEditor(const TRecordRequest& request, int mode)
{
    TADOConnection* connection = ConnectionOf(request);
    TADOCommand* command = request.Command ? request.Command : DataM->EditCommand;
    const bool transaction = request.InTransaction && connection;
    if (transaction)
        connection->BeginTrans();
    QString saved;
    try {
        int navigation = 0;
        int recall = -1;
        QObject* owner = request.Grid ? request.Grid->window() : nullptr;
        saved = ShowEditForm(owner, TFUwagiB::RemarksKind, mode, command, false, navigation, recall);
    } catch (...) {
        if (transaction)
            connection->RollbackTrans();
        throw;
    }
    if (transaction) {
        if (saved.isEmpty())
            connection->RollbackTrans();
        else
            connection->CommitTrans();
    }
    if (!saved.isEmpty()) {
        if (request.Grid) {
            request.Grid->RefreshIt();
            request.Grid->LocateKey(saved);
        }
        DataM->RefreshBrowsers(false, {TFUwagiB::RemarksKind});
    }
    return saved;
}

QString InsertRemark(const TRecordRequest& request)
{
    CheckObjectOperationText(request.Kind, QStringLiteral(".Dod"), -1);
    return RunRemarkEditor(request, 1);
}

bool UpdateRemark(const TRecordRequest& request)
{
    CheckObjectOperationText(request.Kind, QStringLiteral(".Edy"), -1);
    const QString id = request.RecordId != u"0" ? request.RecordId
                       : request.Grid      ? request.Grid->CurrentKey().toString()
                                           : QString();
    if (id.isEmpty())
        return false;
    TADOConnection* connection = ConnectionOf(request);
    DataM->ActiveRecord->Close();
    DataM->ActiveRecord->SetConnection(connection);
    DataM->ActiveRecord->SetCommandText(QStringLiteral("select ID, Akronim, Tekst from KP_UWAGI where ID = :ID"));
    DataM->ActiveRecord->Parameters()->ParamByName(QStringLiteral("ID"))->Value = id.toLongLong();
    DataM->ActiveRecord->Open();
    if (DataM->ActiveRecord->Eof()) {
        DataM->ActiveRecord->Close();
        MsgBox(QStringLiteral("Ten rekord został skasowany!\nRodzaj: %1, ID: %2").arg(request.Kind).arg(id),
               QStringLiteral("Uwaga!"), MB_ICONWARNING);
        return false;
    }
    return !RunRemarkEditor(request, 2).isEmpty();
}

bool DeleteRemark(const TRecordRequest& request)
{
    CheckObjectOperationText(request.Kind, QStringLiteral(".Usu"), -1);
    if (!request.Grid)
        return false;
    const QStringList marked = request.Grid->MarkedKeys();
    const QString current = request.Grid->CurrentKey().toString();
    if (marked.isEmpty() && current.isEmpty())
        return false;
    QChar gender = u' ';
    const QString singular = GetObjectNoun(request.Kind, u'D', false, gender);
    const bool feminine = gender == QChar(0x017B);
    QString what;
    if (marked.isEmpty())
        what = (feminine ? QStringLiteral("wybranej ") : QStringLiteral("wybranego ")) + singular;
    else if (marked.size() == 1)
        what = (feminine ? QStringLiteral("ZAZNACZONEJ ") : QStringLiteral("ZAZNACZONEGO ")) + singular;
    else
        what = QStringLiteral("(%1) ZAZNACZONYCH ").arg(marked.size()) + GetObjectNoun(request.Kind, u'D', true, gender);
    if (!MsgBoxYesNo(QStringLiteral("Czy potwierdzasz usunięcie ") + what + u'?'))
        return false;

    TADOConnection* connection = ConnectionOf(request);
    const QStringList keys = marked.isEmpty() ? QStringList{current} : marked;
    QStringList names;
    QVariantMap values;
    for (int i = 0; i < keys.size(); ++i) {
        names.append(QStringLiteral(":k%1").arg(i));
        values.insert(QStringLiteral("k%1").arg(i), keys[i].toLongLong());
    }
    const int deleted =
        connection->Exec(QStringLiteral("delete from KP_UWAGI where ID in (") + names.join(u',') + u')', values);
    request.Grid->SetMarkedKeys({});
    request.Grid->RefreshIt();
    DataM->RefreshBrowsers(false, {TFUwagiB::RemarksKind});
    return deleted > 0;
}

} // namespace

void RegisterStandardRemarks()
{
    RegisterBrowser({TFUwagiB::RemarksKind}, [](QWidget* owner, int) -> TBrowserProtocol* { return new TFUwagiB(owner); });
    RegisterEditForm(QStringLiteral("TFUwagi"), [](TEditFormCall& call) {
        auto* form = new TFUwagi(qobject_cast<QWidget*>(call.owner));
        return form->Execute(call.mode, DataM->ActiveRecord, call.command, call.prepare, call.recall, call.navigation);
    });
    RegisterKindRecordOperations(TFUwagiB::RemarksKind, {InsertRemark, UpdateRemark, DeleteRemark});
}

void ExpandRemarkAcronym(TADOConnection& connection, QLineEdit* edit)
{
    if (ProgramOptions::Akronimy == 0)
        return;
    const QString text = edit->text();
    if (text.size() <= 2 || !text.startsWith(u'*') || !text.endsWith(u'*'))
        return;
    const QString acronym = text.mid(1, text.size() - 2);
    const QVariant found = connection.Scalar(QStringLiteral("select Tekst from KP_UWAGI where Akronim = :akronim"),
                                             {{QStringLiteral("akronim"), acronym}});
    if (found.isNull()) {
        MsgBox(QStringLiteral("Brak w kartotece uwagi o akronimie '") + acronym + u'\'', QStringLiteral("Informacja"),
               MB_ICONINFORMATION);
        return;
    }
    edit->setText(found.toString());
}

void PickRemark(TADOConnection& connection, QLineEdit* edit)
{
    const int id = DataM->SelectFromBrowser(TFUwagiB::RemarksKind, QStringLiteral("0")).toInt();
    if (id == 0)
        return;
    const QVariant text =
        connection.Scalar(QStringLiteral("select Tekst from KP_UWAGI where ID = :id"), {{QStringLiteral("id"), id}});
    if (!text.isNull())
        edit->setText(text.toString());
}

#include "moc_UwagiB.cpp"

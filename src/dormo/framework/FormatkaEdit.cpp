#include "dormo/framework/FormatkaEdit.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>

#include "dormo/core/Data.h"
#include "dormo/core/Globals.h"
#include "dormo/core/Helpers.h"
#include "dormo/core/ObjectTypes.h"
#include "dormo/core/Scoped.h"
#include "dormo/core/Tex.h"
#include "dormo/framework/Skylet.h"
#include "platform/base/HandleException.h"
#include "platform/base/MsgBox.h"
#include "platform/base/UiService.h"
#include "platform/db/ADOCommand.h"
#include "platform/db/ADODataSet.h"
#include "platform/editpack/PBNumEdit.h"
#include "platform/tools/DataCzas.h"
#include "platform/tools/ListaParametrow.h"
#include "platform/vcl/Exception.h"

TPageMemory PageMemory;
int TFFormatkaEdit::SaveRetryDepth = 0;
TLinkedDocumentsHooks* LinkedDocumentsHooks = nullptr;

namespace {

void ResetEditFormState()
{
    PageMemory = TPageMemory{};
    TFFormatkaEdit::SaveRetryDepth = 0;
}

const bool editFormHooksRegistered = [] {
    RegisterStateReset(&ResetEditFormState);
    return true;
}();

// Raises the depth of the correction run for its scope.
class RetryScope
{
public:
    RetryScope() { ++TFFormatkaEdit::SaveRetryDepth; }
    ~RetryScope() { --TFFormatkaEdit::SaveRetryDepth; }
    RetryScope(const RetryScope&) = delete;
    RetryScope& operator=(const RetryScope&) = delete;
};

} // namespace

void TPendingDocuments::Add(int documentId)
{
    if (!m_ids.contains(documentId))
        m_ids.append(documentId);
}

void TPendingDocuments::Remove(int documentId)
{
    m_ids.removeAll(documentId);
}

TFFormatkaEdit::TFFormatkaEdit(QWidget* owner) : TFFormatka(owner)
{
    (void)editFormHooksRegistered;
    setObjectName(QStringLiteral("FFormatkaEdit"));
    setWindowTitle(QStringLiteral("FFormatkaEdit"));
    UpdateCommand = new TADOCommand(this);
    UpdateCommand->setObjectName(QStringLiteral("UpdateCommand"));
    UpdateCommand->ExecuteOptions = eoExecuteNoRecords;
    InsertCommand = new TADOCommand(this);
    InsertCommand->setObjectName(QStringLiteral("InsertCommand"));
    BPrzywolajFormatke->show();
    BNastepnyRekord->show();
    BPoprzedniRekord->show();
    BInfoButton->hide();
    BDokumentyPowiazane->setToolTip(QStringLiteral(
        "E-dokumenty\r\nUwaga\r\nKliknięcie z przytrzymanym klawiszem Ctrl uruchamia dostęp do poprzedniej listy "
        "dokumentów powiązanych"));
    ObjectID = 0;
    SetObjectID(-1);
    DocumentKind = ListaParametrow.GetParametr(QStringLiteral("IDRodzajuDokumentu"), 0).toInt();
    lbObjectID->setCursor(Qt::PointingHandCursor);

    connect(BNastepnyRekord, &QToolButton::clicked, this,
            [this] { PressModalButton(ModalResult(), [this] { BNastepnyRekordClick(); }); });
    connect(BPoprzedniRekord, &QToolButton::clicked, this,
            [this] { PressModalButton(ModalResult(), [this] { BPoprzedniRekordClick(); }); });
    connect(BDokumentyPowiazane, &QToolButton::clicked, this,
            [this] { RunHandler([this] { BDokumentyPowiazaneClick(); }); });
}

TFFormatkaEdit::~TFFormatkaEdit()
{
    if (!m_pending.IsEmpty() && LinkedDocumentsHooks)
        LinkedDocumentsHooks->ReleasePending(DocumentKind, m_pending.Ids());
}

TADOConnection* TFFormatkaEdit::Connection() const
{
    return TargetCommand ? TargetCommand->Connection() : nullptr;
}

void TFFormatkaEdit::SetObjectID(int id)
{
    if (id == ObjectID)
        return;
    ObjectID = id;
    lbObjectID->setText(id > 0 ? u'[' + QString::number(id) + u']' : QString());
}

QString TFFormatkaEdit::Execute(int mode, TADODataSet* row, TADOCommand* command, bool prepare, int& recall,
                                int& navigation)
{
    ExecuteOnSave = true;
    RowData = row;
    TargetCommand = command;
    Mode = mode;
    if (recall == -1) {
        // Without a list there is no other record to move to or to add after this one: the
        // buttons stay hidden also when the first show arranges the title bar.
        for (QToolButton* button : {BPrzywolajFormatke, BPoprzedniRekord, BNastepnyRekord}) {
            SetTag(button, 0);
            button->hide();
        }
    } else if (mode == 1) {
        BPrzywolajFormatke->setChecked(recall > 0);
    }
    if (recall > 0) {
        FormKey = recall;
        lbIDFormatki->setText(QString::number(FormKey));
    }
    try {
        PrepareForm(prepare);
    } catch (...) {
        // A form that could not be prepared never shows; it goes as a closed one does, so
        // no half-made form stays behind as the type's current editor.
        if (ReleaseAfterRun)
            deleteLater();
        throw;
    }
    Prepared = true;
    if (navigation != 0)
        RestorePages();
    if (DataM && DataM->ActiveRecord)
        DataM->ActiveRecord->Close();

    recall = 0;
    navigation = 0;
    m_saved = false;
    const int result = ShowModal();
    if (result == mrOk) {
        Save();
        if (!BDokumentyPowiazane->isHidden())
            UpdateLinkedDocuments();
        const bool again = BPrzywolajFormatke->isChecked() && !BPrzywolajFormatke->isHidden();
        const int key = FormKey;
        const QString textKey = TextKey;
        const int id = GetObjectID();
        if (ReleaseAfterRun)
            deleteLater();
        if (again)
            recall = key;
        if (textKey.isEmpty() && id >= 0)
            return QString::number(id);
        if (!textKey.isEmpty() && id == -1)
            return textKey;
        recall = 0;
        return QString();
    }
    if (result == mrYes || result == mrNo) {
        recall = FormKey;
        navigation = result == mrYes ? 1 : 2;
        RememberPages();
    }
    if (ReleaseAfterRun)
        deleteLater();
    return QString();
}

void TFFormatkaEdit::logFailedSave(const Exception& e, const QString& sql, TParameters& parameters) const
{
    // The log names the statement and the values it was given; the user's message stays short.
    QString description;
    CommandParametersText(sql, parameters, 1, description);
    if (description.endsWith(QStringLiteral("\r\n")))
        description.chop(2);
    THandleException::SaveToEventLog(
        e, QStringLiteral("Zapis rekordu w oknie %1 nie powiódł się. Polecenie:\n%2").arg(objectName(), description));
}

bool TFFormatkaEdit::executeStatement()
{
    TADOConnection* connection = Connection();
    std::unique_ptr<TADODataSet> inserted;
    // The save runs under a savepoint of the caller's transaction: a failed statement (which
    // aborts a PostgreSQL transaction) is rolled back to it and the correction starts from it.
    if (connection)
        connection->BeginTrans();
    try {
        if (Mode == 1 && InsertReturnsID) {
            inserted = std::make_unique<TADODataSet>();
            inserted->SetConnection(connection);
            inserted->SetCommandText(InsertCommand->CommandText());
            ApplyChanges(inserted->Parameters());
        } else {
            TargetCommand->SetCommandText(Mode == 2 ? UpdateCommand->CommandText() : InsertCommand->CommandText());
            ApplyChanges(TargetCommand->Parameters());
        }
    } catch (...) {
        if (connection)
            connection->RollbackTrans();
        throw;
    }
    try {
        if (ExecuteOnSave) {
            if (inserted) {
                inserted->Open();
                SetObjectID(inserted->Fields(0)->AsInteger());
                inserted.reset();
            } else {
                TargetCommand->Execute();
            }
        }
    } catch (const Exception& e) {
        logFailedSave(e, inserted ? inserted->CommandText() : TargetCommand->CommandText(),
                      inserted ? *inserted->Parameters() : *TargetCommand->Parameters());
        inserted.reset();
        if (connection)
            connection->RollbackTrans();
        if (DataM)
            DataM->ApplicationException(this, e);
        else
            MsgBox(e.Message, QStringLiteral("Uwaga!"), MB_ICONWARNING);
        return false;
    } catch (...) {
        if (connection)
            connection->RollbackTrans();
        throw;
    }
    if (connection)
        connection->CommitTrans();
    return true;
}

void TFFormatkaEdit::Save()
{
    TWaitCursor wait;
    if (Mode != 1 && Mode != 2)
        return;
    if (executeStatement()) {
        m_saved = true;
        AfterSave();
        return;
    }
    m_saved = false;
    if (SaveRetryDepth == 0 && ShowModal() == mrOk) {
        RetryScope retry;
        Save();
        return;
    }
    TextKey.clear();
    SetObjectID(-1);
}

void TFFormatkaEdit::FormClose(TCloseAction& action)
{
    if (ModalResult() != mrOk && IsTouched() && BOK->isEnabled()) {
        switch (MsgBox(QStringLiteral("Czy chcesz zapisać zmiany ?"), QStringLiteral("Pytanie"), 291)) {
        case IDYES:
            SetModalResult(mrOk);
            if (!RunHandler([this] {
                    TPBNumEdit::CheckValues(this);
                    BOKClick();
                }))
                SetModalResult(mrNone);
            if (ModalResult() != mrOk)
                action = caNone;
            break;
        case IDNO:
            break;
        default:
            action = caNone;
            break;
        }
    }
    lbObjectID->setStyleSheet(QString());
}

void TFFormatkaEdit::BNastepnyRekordClick()
{
    SetModalResult(mrYes);
}

void TFFormatkaEdit::BPoprzedniRekordClick()
{
    SetModalResult(mrNo);
}

void TFFormatkaEdit::BDokumentyPowiazaneClick()
{
    if (!LinkedDocumentsHooks) {
        MsgBox(QStringLiteral("Dokumenty powiązane nie są dostępne w tej wersji programu."), QStringLiteral("Informacja"),
               MB_ICONINFORMATION);
        return;
    }
    // A record being added has no id of its own yet, even when a row was made for it beforehand:
    // its documents stay pending with this form until its save.
    const int recordId = Mode == 1 && !m_saved ? -1 : GetObjectID();
    if (UiService::Current().HeldModifiers() & Qt::ControlModifier)
        LinkedDocumentsHooks->ShowLinkedDocumentsList(DocumentKind, recordId, m_pending);
    else
        LinkedDocumentsHooks->ShowObjectDocuments(DocumentKind, recordId, m_pending);
}

void TFFormatkaEdit::UpdateLinkedDocuments()
{
    // After a failed save the record has no id: the documents stay pending with this form.
    TADOConnection* connection = Connection();
    const int id = GetObjectID();
    if (!m_saved || id < 0 || !connection || !LinkedDocumentsHooks)
        return;
    dormo::db::Recordset kind = connection->Query(
        QStringLiteral("select Tabela, KolumnaDokumentu, KolumnaID, KolumnaDaty from KP_FORMS_BROWS where ID = :kind"),
        {{QStringLiteral("kind"), DocumentKind}});
    if (!kind || kind->AtEnd())
        return;
    const QString table = kind->Value(0).toString();
    const QString numberColumn = kind->Value(1).toString();
    const QString idColumn = kind->Value(2).toString();
    const QVariant dateColumn = kind->Value(3);
    if (table.isEmpty() || numberColumn.isEmpty() || idColumn.isEmpty())
        return;
    const bool withDate = !dateColumn.isNull() && !dateColumn.toString().isEmpty();
    // Table and column names come from the program's own registry table.
    const QString sql = QStringLiteral("select ") + numberColumn + QStringLiteral(" N") +
                        (withDate ? u',' + dateColumn.toString() + QStringLiteral(" D") : QString()) +
                        QStringLiteral(" from ") + table + QStringLiteral(" where ") + idColumn + QStringLiteral(" = :id");
    QString feature;
    QString date;
    dormo::db::Recordset record = connection->Query(sql, {{QStringLiteral("id"), id}});
    if (record && !record->AtEnd()) {
        feature = dormo::db::VariantToString(record->Value(0));
        if (withDate)
            date = TDataCzas::SQL(dormo::db::VariantToDateTime(record->Value(1)), false);
    }
    LinkedDocumentsHooks->AssignDocuments(*connection, DocumentKind, id, m_pending.Ids(), feature, date);
    m_pending.Clear();
}

QString TFFormatkaEdit::GetRecordSelect() const
{
    const bInfo* info = FindBrowserInfo(DocumentKind, false);
    if (!info)
        return QString();
    return QStringLiteral("select * from ") + info->Tabela + QStringLiteral(" where ") + info->Klucz +
           QStringLiteral(" = ") + QString::number(GetObjectID());
}

void TFFormatkaEdit::lbObjectIDClick(Qt::KeyboardModifiers shift)
{
    if (!(shift & Qt::ControlModifier))
        return;
    QApplication::clipboard()->setText(GetRecordSelect());
    lbObjectID->setStyleSheet(QStringLiteral("color: red"));
}

void TFFormatkaEdit::lbObjectIDDblClick(Qt::KeyboardModifiers shift)
{
    // Alt + double click opens nothing: the program has no diagnostic window for it.
    if (!(shift & Qt::ControlModifier) || GetObjectID() <= 0)
        return;
    const QString sql = GetRecordSelect();
    if (sql.isEmpty())
        return;
    TFmSkylet window;
    window.setWindowTitle(QString::fromLatin1(metaObject()->className()) + u':' + QString::number(GetObjectID()));
    {
        Tex record(sql);
        window.Skylet->FillSkylet(record.DataSet());
    }
    UiService::Current().RunModal(window);
}

bool TFFormatkaEdit::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == lbObjectID && event->type() == QEvent::MouseButtonRelease) {
        const Qt::KeyboardModifiers shift = static_cast<QMouseEvent*>(event)->modifiers();
        RunHandler([this, shift] { lbObjectIDClick(shift); });
    } else if (watched == lbObjectID && event->type() == QEvent::MouseButtonDblClick) {
        const Qt::KeyboardModifiers shift = static_cast<QMouseEvent*>(event)->modifiers();
        RunHandler([this, shift] { lbObjectIDDblClick(shift); });
    }
    return TFFormatka::eventFilter(watched, event);
}

void TFFormatkaEdit::AddBinding(const QString& fieldName, char kind, QObject* control, QObject* secondControl)
{
    Bindings.push_back(std::make_unique<TDataField>(fieldName, kind, control, secondControl));
}

void TFFormatkaEdit::AddBinding(const QString& fieldName, char kind, double* variable)
{
    Bindings.push_back(std::make_unique<TDataField>(fieldName, kind, variable));
}

void TFFormatkaEdit::AddBinding(const QString& fieldName, char kind, int* variable)
{
    Bindings.push_back(std::make_unique<TDataField>(fieldName, kind, variable));
}

void TFFormatkaEdit::AddBinding(const QString& fieldName, char kind, QString* variable)
{
    Bindings.push_back(std::make_unique<TDataField>(fieldName, kind, variable));
}

void TFFormatkaEdit::LoadBindings(TADODataSet* row)
{
    for (const auto& binding : Bindings)
        binding->Load(row);
}

void TFFormatkaEdit::StoreBindings(TParameters* parameters)
{
    for (const auto& binding : Bindings)
        binding->Store(parameters);
}

QString TFFormatkaEdit::FormBaseName(const QString& name)
{
    const qsizetype underscore = name.indexOf(u'_');
    return underscore < 0 ? name : name.left(underscore);
}

void TFFormatkaEdit::RememberPages()
{
    size_t slot = 0;
    for (QTabWidget* pages : findChildren<QTabWidget*>()) {
        if (slot >= PageMemory.Pages.size())
            break;
        PageMemory.Pages[slot++] = pages->currentIndex();
    }
    for (; slot < PageMemory.Pages.size(); ++slot)
        PageMemory.Pages[slot] = -1;
    PageMemory.FormName = FormBaseName(objectName());
}

void TFFormatkaEdit::RestorePages()
{
    if (PageMemory.FormName == FormBaseName(objectName()) && PageMemory.Pages[0] != -1) {
        size_t slot = 0;
        for (QTabWidget* pages : findChildren<QTabWidget*>()) {
            if (slot >= PageMemory.Pages.size())
                break;
            const int page = PageMemory.Pages[slot++];
            if (pages->isEnabled() && !pages->isHidden() && pages->currentIndex() != page && page >= 0 &&
                page < pages->count() && pages->isTabVisible(page) && pages->isTabEnabled(page))
                pages->setCurrentIndex(page); // the page control's change handlers run on the signal
        }
    }
    PageMemory.FormName.clear();
}

#include "moc_FormatkaEdit.cpp"

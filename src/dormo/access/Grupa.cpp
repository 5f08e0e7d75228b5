#include "dormo/access/Grupa.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "database/procedures/Identifiers.h"
#include "dormo/access/Uzytkownik.h"
#include "dormo/core/Data.h"
#include "dormo/core/Globals.h"
#include "dormo/core/WindowRegistry.h"
#include "platform/base/MsgBox.h"
#include "platform/db/ADOCommand.h"
#include "platform/db/ADOConnection.h"
#include "platform/db/ADODataSet.h"
#include "platform/db/Cursor.h"
#include "platform/db/Field.h"
#include "platform/db/Parameters.h"
#include "platform/grid/WFDBGrid.h"
#include "platform/tools/ListaParametrow.h"

using namespace dormo::users;

TFGrupa::TFGrupa(QWidget* owner)
    : TFFormatkaEdit(owner)
{
    setObjectName(QStringLiteral("FGrupa"));
    // The heading: "Grupa użytkowników" and, after it, the name as it is typed.
    ShowTitleCaption(QStringLiteral("Grupa użytkowników"));
    LName->clear();
    ENazwa = new QLineEdit(Client);
    ENazwa->setObjectName(QStringLiteral("ENazwa"));
    ENazwa->setMaxLength(60);
    EOpis = new QLineEdit(Client);
    EOpis->setObjectName(QStringLiteral("EOpis"));
    EOpis->setMaxLength(60);
    cbWzorzecGrupy = new QComboBox(Client);
    cbWzorzecGrupy->setObjectName(QStringLiteral("cbWzorzecGrupy"));
    lbWzorzec = new QLabel(QStringLiteral("Wzorzec"), Client);
    lbWzorzec->setObjectName(QStringLiteral("lbWzorzec"));
    auto* layout = new QFormLayout(Client);
    layout->addRow(QStringLiteral("Nazwa"), ENazwa);
    layout->addRow(QStringLiteral("Opis"), EOpis);
    layout->addRow(lbWzorzec, cbWzorzecGrupy);
    InsertCommand->SetCommandText(QString::fromLatin1(InsertSql));
    UpdateCommand->SetCommandText(QString::fromLatin1(UpdateSql));
    InsertReturnsID = true;
    connect(ENazwa, &QLineEdit::textChanged, this, &TFGrupa::ENazwaChange);
}

void TFGrupa::ENazwaChange()
{
    LName->setText(ENazwa->text());
}

void TFGrupa::FillTemplateGroups()
{
    cbWzorzecGrupy->clear();
    cbWzorzecGrupy->addItem(QStringLiteral("Nowa grupa"), 0);
    const dormo::db::Recordset groups = Connection()->Query(QStringLiteral("select ID, NAZWA from KP_GRUPA"));
    for (; groups && !groups->AtEnd(); groups->Next())
        cbWzorzecGrupy->addItem(groups->Value(1).toString(), groups->Value(0).toInt());
    cbWzorzecGrupy->setCurrentIndex(0);
}

void TFGrupa::PrepareForm(bool /*prepare*/)
{
    m_nameBefore.clear();
    m_descriptionBefore.clear();
    if (Mode == 1) {
        setWindowTitle(QStringLiteral("Nowa grupa użytkowników"));
        ENazwa->clear();
        LName->clear();
        EOpis->clear();
        FillTemplateGroups();
    } else if (Mode == 2 && RowData) {
        setWindowTitle(QStringLiteral("Edycja grupy użytkowników"));
        SetObjectID(RowData->Fields(0)->AsInteger());
        m_nameBefore = RowData->FieldByName(QStringLiteral("NAZWA"))->AsString().trimmed();
        m_descriptionBefore = RowData->FieldByName(QStringLiteral("OPIS"))->AsString().trimmed();
        ENazwa->setText(m_nameBefore);
        EOpis->setText(m_descriptionBefore);
        cbWzorzecGrupy->hide();
        lbWzorzec->hide();
    }
    ENazwa->setFocus();
}

void TFGrupa::BOKClick()
{
    if (ENazwa->text().isEmpty()) {
        MsgBoxAlert(QStringLiteral("Podaj nazwę grupy użytkowników."));
        SetModalResult(mrNone);
    }
}

void TFGrupa::ApplyChanges(TParameters* parameters)
{
    RequireAdministrator(*Connection());
    parameters->ParamByName(QStringLiteral("parID"))->Value =
        Mode == 2 ? qint64(GetObjectID()) : dormo::database::TakeIdentifier(*Connection(), GroupKind) + 1;
    parameters->ParamByName(QStringLiteral("parNazwa"))->Value = ENazwa->text();
    parameters->ParamByName(QStringLiteral("parOpis"))->Value = EOpis->text();
}

void TFGrupa::AfterSave()
{
    TADOConnection& connection = *Connection();
    const int id = GetObjectID();
    QList<TLoggedValue> values;
    if (Mode == 1) {
        // The new group starts with the template's rights, row for row.
        const int templateId = cbWzorzecGrupy->currentData().toInt();
        if (templateId != 0)
            connection.Exec(QStringLiteral("insert into KP_DOSTEP (KOD, ID_GRUPY, ID_FIRMY, ID2, ID3, ID4, ID5, "
                                           "RODZAJ_DOSTEPU, FLAGA_STANU, STATUS) "
                                           "select KOD, :nowa, ID_FIRMY, ID2, ID3, ID4, ID5, RODZAJ_DOSTEPU, "
                                           "FLAGA_STANU, STATUS from KP_DOSTEP where ID_GRUPY = :wzorzec"),
                            {{QStringLiteral("nowa"), id}, {QStringLiteral("wzorzec"), templateId}});
        values.append({id, QStringLiteral("Nazwa"), QString(), ENazwa->text()});
        if (!EOpis->text().isEmpty())
            values.append({id, QStringLiteral("Opis"), QString(), EOpis->text()});
        values.append({id, QStringLiteral("Wzorzec"), QString(), cbWzorzecGrupy->currentText()});
    } else {
        if (m_nameBefore != ENazwa->text())
            values.append({id, QStringLiteral("Nazwa"), m_nameBefore, ENazwa->text()});
        if (m_descriptionBefore != EOpis->text())
            values.append({id, QStringLiteral("Opis"), m_descriptionBefore, EOpis->text()});
        if (values.isEmpty())
            return;
    }
    LogRightsChange(connection, Mode == 1 ? 1 : 0, QStringLiteral("Grupa ") + ENazwa->text(), values);
}

TFrGrupyUzytkownikow::TFrGrupyUzytkownikow(QWidget* owner)
    : TFrBrowser(owner, false)
{
    setObjectName(QStringLiteral("FrGrupyUzytkownikow"));
    BKonfigGrup = new QPushButton(QStringLiteral("Konfiguracja grup uprawnień"), PanelDn);
    BKonfigGrup->setObjectName(QStringLiteral("BKonfigGrup"));
    BKonfigGrup->setFocusPolicy(Qt::ClickFocus);
    // The panel's buttons share one width; this caption needs its own.
    BKonfigGrup->setMinimumWidth(BKonfigGrup->sizeHint().width());
    LKonfigGrup = new QLabel(QStringLiteral("Ctrl+K"), PanelDn);
    LKonfigGrup->setObjectName(QStringLiteral("LKonfigGrup"));
    LKonfigGrup->setAlignment(Qt::AlignCenter);
    if (auto* grid = qobject_cast<QGridLayout*>(PanelDn->layout())) {
        grid->addWidget(LKonfigGrup, 0, 5);
        grid->addWidget(BKonfigGrup, 1, 5);
    }
    connect(BUpdate, &QPushButton::clicked, this, &TFrBrowser::BUpdateClick);
    DBGridDontHaveRows();
}

void TFrGrupyUzytkownikow::BKonfigGrupClick()
{
    ListaParametrow.AddParametr(QStringLiteral("NumerGrupy"), DBGrid->CurrentKey().toInt());
    ListaParametrow.AddParametr(QStringLiteral("NazwaGrupy"), DBGrid->CurrentValue(QStringLiteral("nazwa")).toString());
    RunWindowOrTell(QStringLiteral("TFKonfiguracjaUprawnien"), this, QStringLiteral("Konfiguracja grup uprawnień"));
}

void TFrGrupyUzytkownikow::BDelClick()
{
    const int id = DBGrid->CurrentKey().toInt();
    const QString name = DBGrid->CurrentValue(QStringLiteral("nazwa")).toString();
    TADOConnection& connection = *DataM->EditConnection;
    Modified = false;
    connection.BeginTrans();
    try {
        RequireAdministrator(connection);
        const QVariantMap key{{QStringLiteral("id"), id}};
        connection.Exec(QStringLiteral("delete from KP_GRUPA_UZYTKOWNIK where ID_GRUPY = :id"), key);
        connection.Exec(QStringLiteral("delete from KP_DOSTEP where ID_GRUPY = :id"), key);
        Modified = DataM->DeleteRecord(GroupKind, DBGrid, DataM->EditCommand, true) != 0;
        if (Modified) {
            LogRightsChange(connection, -1, QStringLiteral("Grupa ") + name,
                            {{id, QStringLiteral("Nazwa"), name, QString()}});
            connection.CommitTrans();
        } else {
            connection.RollbackTrans();
        }
    } catch (...) {
        connection.RollbackTrans();
        throw;
    }
    Refresh();
}

void TFrGrupyUzytkownikow::DBGridHaveRows()
{
    TFrBrowser::DBGridHaveRows();
    BKonfigGrup->setEnabled(true);
}

void TFrGrupyUzytkownikow::DBGridDontHaveRows()
{
    TFrBrowser::DBGridDontHaveRows();
    BKonfigGrup->setEnabled(false);
}

#include "moc_Grupa.cpp"

#include "dormo/ledger/ListaKluczWartosc.h"

#include <QPushButton>

#include "dormo/core/Data.h"
#include "dormo/ledger/ZapisKluczWartosc.h"
#include "platform/db/ADOCommand.h"
#include "platform/grid/WFADODataSet.h"
#include "platform/grid/WFDBGrid.h"
#include "platform/tools/ListaParametrow.h"

TListaKluczWartosc::TListaKluczWartosc(QWidget* owner)
    : TFrBrowser(owner, false)
{
    setObjectName(QStringLiteral("ListaKluczWartosc"));
    ButtonPanel = PanelDn;
    InsertButton = BInsert;
    UpdateButton = BUpdate;
    DeleteButton = BDel;
    ListaGrid = DBGrid;
    ListaDataSet = BrowseDataSet;
    ButtonPanel->setObjectName(QStringLiteral("ButtonPanel"));
    InsertButton->setObjectName(QStringLiteral("InsertButton"));
    UpdateButton->setObjectName(QStringLiteral("UpdateButton"));
    DeleteButton->setObjectName(QStringLiteral("DeleteButton"));
    ListaGrid->setObjectName(QStringLiteral("ListaGrid"));
    ListaDataSet->setObjectName(QStringLiteral("ListaDataSet"));
    Kind = TFZapisKluczWartosc::Kind;
    // The statement is complete before any entry is set: a count of the list made before then
    // finds no pairs.
    ListaDataSet->SetParam(QStringLiteral("IdZapisuPary"), 0);

    ListaDataSet->SqlSource = QString::fromLatin1(ListSql);
    ListaDataSet->SqlMainID = QStringLiteral("ID_KP_ZAPIS_KLUCZ_WARTOSC");
    ListaDataSet->SqlOrder = QStringLiteral("ID_KP_ZAPIS_KLUCZ_WARTOSC");
    ListaDataSet->SqlMainFilter = QStringLiteral("ID_KP_ZAPIS = :IdZapisuPary");
    ListaGrid->AddCol(QStringLiteral("KLUCZ"), QStringLiteral("Klucz"), 200);
    ListaGrid->AddCol(QStringLiteral("WARTOSC"), QStringLiteral("Wartość"), 600);

    connect(InsertButton, &QPushButton::clicked, this, [this] { InsertButtonClick(); });
    connect(UpdateButton, &QPushButton::clicked, this, [this] { UpdateButtonClick(); });
    connect(DeleteButton, &QPushButton::clicked, this, [this] { DeleteButtonClick(); });
    InsertButton->setEnabled(false);
    DBGridDontHaveRows();
}

void TListaKluczWartosc::Init(TADOCommand* command)
{
    Command = command ? command : (DataM ? DataM->EditCommand : nullptr);
    // Reads go through the same connection as the writes: an editor's own uncommitted pairs show.
    if (Command && Command->Connection())
        ListaDataSet->SetConnection(Command->Connection());
    Reload();
}

void TListaKluczWartosc::SetEntryId(int id)
{
    if (id == m_entryId)
        return;
    m_entryId = id;
    Reload();
    InsertButton->setEnabled(m_entryId > 0);
}

void TListaKluczWartosc::Reload()
{
    ListaDataSet->SetParam(QStringLiteral("IdZapisuPary"), m_entryId);
    if (m_entryId > 0) {
        Refresh();
        return;
    }
    // Nothing to list for an entry not saved yet: no statement runs and no row stays from before.
    ListaDataSet->SetParam(QStringLiteral("IdZapisuPary"), 0);
    if (ListaGrid->Initialized())
        Refresh();
    else
        DBGridDontHaveRows();
}

void TListaKluczWartosc::InsertButtonClick()
{
    if (m_entryId <= 0)
        return;
    ListaParametrow.AddParametr(QStringLiteral("IDZapisu"), m_entryId);
    BInsertClick();
}

void TListaKluczWartosc::UpdateButtonClick()
{
    ListaParametrow.AddParametr(QStringLiteral("IDZapisu"), m_entryId);
    BUpdateClick();
}

void TListaKluczWartosc::DeleteButtonClick()
{
    BDelClick();
}

void TListaKluczWartosc::DBGridHaveRows()
{
    UpdateButton->setEnabled(true);
    DeleteButton->setEnabled(true);
}

void TListaKluczWartosc::DBGridDontHaveRows()
{
    UpdateButton->setEnabled(false);
    DeleteButton->setEnabled(false);
}

#include "moc_ListaKluczWartosc.cpp"

#include "dormo/finance/ListaDokumentowPowiazanych.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

#include "dormo/core/Data.h"
#include "dormo/core/Globals.h"
#include "dormo/finance/DokumentyPowiazane.h"
#include "dormo/framework/FrBrowser.h"
#include "dormo/framework/LinkedDocuments.h"
#include "platform/base/MsgBox.h"
#include "platform/grid/WFADODataSet.h"
#include "platform/grid/WFDBGrid.h"
#include "platform/tools/AlgoTools.h"
#include "platform/vcl/Exception.h"

struct TFListaDokumentowPowiazanych::Saved
{
    TNowePowiazanie Next;
};

TFListaDokumentowPowiazanych::TFListaDokumentowPowiazanych(QWidget* owner, int kind, int recordId,
                                                           TPendingDocuments* pending)
    : TFFormatka(owner), m_kind(kind), m_recordId(recordId), m_pending(pending),
      m_saved(std::make_unique<Saved>(Saved{NowePowiazanie}))
{
    setObjectName(QStringLiteral("FListaDokumentowPowiazanych"));
    setWindowTitle(QStringLiteral("Lista dokumentów powiązanych"));
    LName->setText(QStringLiteral("Lista dokumentów powiązanych"));
    SetSizeable(true);
    // Whose documents: the owner set by the caller (the company form), else the context's.
    if (WlascicielListyPowiazan.Id != 0) {
        m_ownerId = WlascicielListyPowiazan.Id;
        m_ownerIsCompany = WlascicielListyPowiazan.CzyFirma;
    } else {
        OwnerOfContext(m_ownerId, m_ownerIsCompany);
        WlascicielListyPowiazan = {m_ownerId, m_ownerIsCompany};
    }
    NowePowiazanie.IDTabeli = kind;
    NowePowiazanie.IDZapisu = recordId > 0 ? recordId : 0;

    Lista = new TFrBrowser(Client, false);
    Lista->setObjectName(QStringLiteral("Lista"));
    Lista->Kind = DocumentKind;
    Lista->Command = DataM ? DataM->EditCommand : nullptr;
    // The editor's connection: documents added in its transaction are listed before it commits.
    if (DataM)
        Lista->BrowseDataSet->SetConnection(DataM->EditConnection);
    Lista->BrowseDataSet->SqlSource = QStringLiteral(
        "select ID, IDTabeli, IDZapisu, IDFirmyUdzialowca, CzyFirma, Sciezka, KP_DOKUMENT_POWIAZANY.Opis, "
        "DataWprowadzenia from KP_DOKUMENT_POWIAZANY");
    Lista->BrowseDataSet->SqlMainID = QStringLiteral("ID");
    Lista->BrowseDataSet->SqlOrder = QStringLiteral("ID");
    Lista->DBGrid->AddCol(QStringLiteral("Sciezka"), QStringLiteral("Scieżka"), 260);
    Lista->DBGrid->AddCol(QStringLiteral("Opis"), QStringLiteral("Opis"), 200);
    Lista->DBGrid->AddCol(QStringLiteral("DataWprowadzenia"), QStringLiteral("Data "), 80);
    BOtworz = new QPushButton(QStringLiteral("O&twórz"), Lista->PanelDn);
    BOtworz->setObjectName(QStringLiteral("BOtworz"));
    if (auto* grid = qobject_cast<QGridLayout*>(Lista->PanelDn->layout())) {
        auto* key = new QLabel(QStringLiteral("Enter"), Lista->PanelDn);
        key->setAlignment(Qt::AlignCenter);
        grid->addWidget(key, 0, 3);
        grid->addWidget(BOtworz, 1, 3);
    }
    Lista->LEsc->hide();
    (new QVBoxLayout(Client))->addWidget(Lista);
    setSource();

    BOK->hide();
    WFLZapisz->hide();
    BAnuluj->setText(QStringLiteral("Zamknij"));
    BDokumentyPowiazane->hide();
    EnableWithRows(Lista->DBGrid, {Lista->BUpdate, Lista->BDel, BOtworz});

    connect(Lista->BInsert, &QPushButton::clicked, this, [this] { RunHandler([this] { BDodajClick(); }); });
    connect(Lista->BUpdate, &QPushButton::clicked, this, [this] { RunHandler([this] { BPoprawClick(); }); });
    connect(Lista->BDel, &QPushButton::clicked, this, [this] { RunHandler([this] { BUsunClick(); }); });
    connect(BOtworz, &QPushButton::clicked, this, [this] { RunHandler([this] { BOtworzClick(); }); });
    connect(Lista->DBGrid, &QAbstractItemView::doubleClicked, this, [this] {
        if (Lista->BUpdate->isEnabled()) RunHandler([this] { BPoprawClick(); });
    });
    auto* enter = new QShortcut(QKeySequence(Qt::Key_Return), Lista->DBGrid);
    enter->setContext(Qt::WidgetShortcut);
    connect(enter, &QShortcut::activated, BOtworz, [this] {
        if (BOtworz->isEnabled()) BOtworz->click();
    });
    resize(640, 420);
}

TFListaDokumentowPowiazanych::~TFListaDokumentowPowiazanych()
{
    // The next add of another window writes what it wrote before this list.
    NowePowiazanie = m_saved->Next;
    WlascicielListyPowiazan = {};
}

void TFListaDokumentowPowiazanych::setSource()
{
    TWFADODataSet* data = Lista->BrowseDataSet;
    data->RemoveParams(QStringLiteral("lst_"));
    // Numbers of the program's own only: the owner, the kind and the record.
    QString filter = QStringLiteral("IDFirmyUdzialowca = :lst_owner and CzyFirma = :lst_company");
    data->SetParam(QStringLiteral("lst_owner"), m_ownerId);
    data->SetParam(QStringLiteral("lst_company"), m_ownerIsCompany);
    if (m_recordId != 0) {
        filter += QStringLiteral(" and IDTabeli = :lst_kind");
        data->SetParam(QStringLiteral("lst_kind"), m_kind);
        if (m_recordId > 0) {
            filter += QStringLiteral(" and IDZapisu = :lst_record");
            data->SetParam(QStringLiteral("lst_record"), m_recordId);
        } else {
            // A record being added: the documents this editor attached to it.
            const QList<int> ids = m_pending ? m_pending->Ids() : QList<int>{};
            const TInClause pool = TAlgoTools::MakeInClause(QVariantList(ids.cbegin(), ids.cend()), QStringLiteral("lst_p"));
            for (const auto& [name, value] : pool.Params)
                data->SetParam(name, value);
            filter += QStringLiteral(" and IDZapisu = 0 and ID in (") + pool.Sql + u')';
        }
    }
    data->SetSqlMainFilter(filter);
}

void TFListaDokumentowPowiazanych::Show(int kind, int recordId, TPendingDocuments* pending)
{
    TFListaDokumentowPowiazanych list(nullptr, kind, recordId, pending);
    list.Lista->Refresh();
    list.ShowModal();
}

void TFListaDokumentowPowiazanych::BDodajClick()
{
    NowePowiazanie.IDTabeli = m_kind;
    NowePowiazanie.IDZapisu = m_recordId > 0 ? m_recordId : 0;
    NowePowiazanie.IDFirmyUdzialowca = m_ownerId;
    NowePowiazanie.CzyFirma = m_ownerIsCompany;
    const QString id = DataM->InsertRecord(DocumentKind, Lista->DBGrid, Lista->Command, false, true);
    if (!id.isEmpty() && m_recordId < 1 && m_pending) {
        m_pending->Add(id.toInt());
        setSource();
    }
    Lista->Refresh();
    if (!id.isEmpty()) Lista->DBGrid->LocateKey(id);
}

void TFListaDokumentowPowiazanych::BPoprawClick()
{
    DataM->UpdateRecord(DocumentKind, Lista->DBGrid, Lista->Command, false, Lista->DBGrid->CurrentKey().toString(), true, 0);
    Lista->Refresh();
}

void TFListaDokumentowPowiazanych::BUsunClick()
{
    const QString id = Lista->DBGrid->CurrentKey().toString();
    if (DataM->DeleteRecord(DocumentKind, Lista->DBGrid, Lista->Command, false) != 0 && m_pending)
        m_pending->Remove(id.toInt());
    Lista->Refresh();
}

void TFListaDokumentowPowiazanych::BOtworzClick()
{
    try {
        OpenLinkedDocument(Lista->DBGrid->CurrentValue(QStringLiteral("Sciezka")).toString());
    } catch (const Exception& e) {
        MsgBoxStop(e.Message);
    }
}

#include "moc_ListaDokumentowPowiazanych.cpp"

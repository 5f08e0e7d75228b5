#include "dormo/finance/ListaNotKorygujacych.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

#include "dormo/core/Data.h"
#include "dormo/core/Globals.h"
#include "dormo/finance/NotaKorygujaca.h"
#include "dormo/finance/NotaKorygujacaDruk.h"
#include "dormo/framework/FrBrowser.h"
#include "dormo/framework/TaskDialog.h"
#include "platform/base/MsgBox.h"
#include "platform/db/ADOConnection.h"
#include "platform/grid/WFADODataSet.h"
#include "platform/grid/WFDBGrid.h"

TFListaNotKorygujacych::TFListaNotKorygujacych(QWidget* owner) : TFFormatka(owner)
{
    setObjectName(QStringLiteral("FListaNotKorygujacych"));
    setWindowTitle(QStringLiteral("Lista not korygujących"));
    LName->setText(QStringLiteral("Lista not korygujących"));
    SetSizeable(true);
    m_entryId = GetParameter(QStringLiteral("IDDokumentu")).toInt();
    m_contractor = GetParameter(QStringLiteral("Kontrahent")).toString();
    m_address = GetParameter(QStringLiteral("AdresKontrahenta")).toString();
    m_nip = GetParameter(QStringLiteral("NIPKontrahenta")).toString();
    m_invoiceNumber = GetParameter(QStringLiteral("NumerFaktury")).toString();
    m_invoiceDate = GetParameter(QStringLiteral("DataFaktury")).toDate();
    m_direction = GetParameter(QStringLiteral("KierunekFaktury02")).toString() == QLatin1String("1") ? 1 : 2;

    Lista = new TFrBrowser(Client, false);
    Lista->setObjectName(QStringLiteral("Lista"));
    Lista->Kind = NoteKind;
    Lista->Command = DataM ? DataM->EditCommand : nullptr;
    // The entry form's connection: notes added while it is open go with its transaction.
    if (DataM) Lista->BrowseDataSet->SetConnection(DataM->EditConnection);
    Lista->BrowseDataSet->SqlSource = QStringLiteral(
        "select ID, ID_ZAPISU, NUMER, DATA_WYSTAWIENIA, BYLO, MA_BYC, UWAGI, POTWIERDZONA, DATAPOTWIERDZENIA from "
        "KP_NOTY_KORYGUJACE");
    Lista->BrowseDataSet->SqlMainID = QStringLiteral("ID");
    Lista->BrowseDataSet->SqlOrder = QStringLiteral("ID");
    Lista->BrowseDataSet->SetSqlMainFilter(QStringLiteral("ID_ZAPISU = :lst_entry"));
    Lista->BrowseDataSet->SetParam(QStringLiteral("lst_entry"), m_entryId);
    using dormo::db::ColumnKind;
    Lista->DBGrid->AddCol(QStringLiteral("NUMER"), QStringLiteral("Numer"), 160);
    Lista->DBGrid->AddCol(QStringLiteral("DATA_WYSTAWIENIA"), QStringLiteral("Data"), 90, ColumnKind::Date);
    BDrukuj = new QPushButton(QStringLiteral("Drukuj"), Lista->PanelDn);
    BDrukuj->setObjectName(QStringLiteral("BDrukuj"));
    if (auto* grid = qobject_cast<QGridLayout*>(Lista->PanelDn->layout())) {
        auto* key = new QLabel(QStringLiteral("Ctrl+D"), Lista->PanelDn);
        key->setAlignment(Qt::AlignCenter);
        grid->addWidget(key, 0, 3);
        grid->addWidget(BDrukuj, 1, 3);
    }
    auto* print = new QShortcut(QKeySequence(QStringLiteral("Ctrl+D")), this);
    connect(print, &QShortcut::activated, BDrukuj, [this] {
        if (BDrukuj->isEnabled()) BDrukuj->click();
    });
    Lista->LEsc->hide();
    (new QVBoxLayout(Client))->addWidget(Lista);

    BOK->hide();
    WFLZapisz->hide();
    BAnuluj->setText(QStringLiteral("Zamknij"));
    BDokumentyPowiazane->hide();
    EnableWithRows(Lista->DBGrid, {Lista->BUpdate, Lista->BDel, BDrukuj});

    connect(Lista->BInsert, &QPushButton::clicked, this, [this] { RunHandler([this] { BDodajClick(); }); });
    connect(Lista->BUpdate, &QPushButton::clicked, this, [this] { RunHandler([this] { BPoprawClick(); }); });
    connect(Lista->BDel, &QPushButton::clicked, this, [this] { RunHandler([this] { BUsunClick(); }); });
    connect(BDrukuj, &QPushButton::clicked, this, [this] { RunHandler([this] { BDrukujClick(); }); });
    connect(Lista->DBGrid, &QAbstractItemView::doubleClicked, this, [this] {
        if (Lista->BUpdate->isEnabled()) Lista->BUpdate->click();
    });
    auto* enter = new QShortcut(QKeySequence(Qt::Key_Return), Lista->DBGrid);
    enter->setContext(Qt::WidgetShortcut);
    connect(enter, &QShortcut::activated, Lista->BUpdate, [this] {
        if (Lista->BUpdate->isEnabled()) Lista->BUpdate->click();
    });
    resize(420, 360);
}

void TFListaNotKorygujacych::Show(QWidget* owner)
{
    TFListaNotKorygujacych list(owner);
    list.Lista->Refresh();
    list.ShowModal();
}

bool TFListaNotKorygujacych::ConfirmDocumentDate(const QDate& issued)
{
    if (issued <= QDate(2026, 1, 31)) return true;
    return ShowMessageDialog(
               48, TDCBF_YES_BUTTON | TDCBF_NO_BUTTON,
               QStringLiteral("Noty korygującej nie można wystawiać do dokumentów po 31 stycznia 2026.\r\nCzy na "
                              "pewno chcesz kontynuować ?"),
               QStringLiteral("Uwaga"),
               QStringLiteral(
                   "Od 1 lutego 2026 r., wraz z wejściem w życie Krajowego Systemu e-Faktur (KSeF), uchylony "
                   "został art. 106k ustawy o VAT, który regulował zasady wystawiania not korygujących przez "
                   "nabywcę towaru lub usługi. \r\nTo oznacza, że noty korygujące, za pomocą których nabywca mógł "
                   "samodzielnie poprawiać niektóre pomyłki na otrzymanych fakturach, przestały istnieć w obrocie "
                   "prawnym.\r\nObecnie wszelkie błędy na fakturach - niezależnie od tego, czy dotyczą danych "
                   "formalnych, czy merytorycznych - muszą być korygowane wyłącznie poprzez wystawienie przez "
                   "sprzedawcę faktury korygującej.")) == IDYES;
}

void TFListaNotKorygujacych::changed()
{
    // The notes went into the transaction of the entry form that opened the list: leaving that
    // form without saving would take them back, so it asks first.
    auto* entryForm = qobject_cast<TFFormatka*>(parentWidget());
    if (entryForm && DataM->EditConnection->InTransaction()) entryForm->MarkTouched();
}

void TFListaNotKorygujacych::BDodajClick()
{
    IDZapisuNowejNoty() = m_entryId;
    const QString id = DataM->InsertRecord(NoteKind, Lista->DBGrid, Lista->Command, false, true);
    if (!id.isEmpty()) changed();
    Lista->Refresh();
    if (!id.isEmpty()) Lista->DBGrid->LocateKey(id);
}

void TFListaNotKorygujacych::BPoprawClick()
{
    IDZapisuNowejNoty() = Lista->DBGrid->CurrentValue(QStringLiteral("ID_ZAPISU")).toInt();
    if (DataM->UpdateRecord(NoteKind, Lista->DBGrid, Lista->Command, false, Lista->DBGrid->CurrentKey().toString(),
                            true, 0) != 0)
        changed();
    Lista->Refresh();
}

void TFListaNotKorygujacych::BUsunClick()
{
    if (DataM->DeleteRecord(NoteKind, Lista->DBGrid, Lista->Command, false) != 0) changed();
    Lista->Refresh();
}

void TFListaNotKorygujacych::BDrukujClick()
{
    if (!Lista->DBGrid->HasRows()) return;
    ReportRecord record = NewReportRecord();
    record[0] = Lista->DBGrid->CurrentKey().toInt();
    record[1] = TAktualnaFirma::ID;
    record[2] = m_contractor;
    record[3] = m_address;
    record[4] = m_nip;
    record[5] = m_invoiceNumber;
    record[6] = m_invoiceDate;
    record[7] = m_direction;
    PrintCorrectiveNote(record, DataM->EditConnection);
    SetModalResult(mrOk);
}

#include "moc_ListaNotKorygujacych.cpp"

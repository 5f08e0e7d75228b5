#include "dormo/finance/ZapisRozrachunekB.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

#include "database/procedures/Settlements.h"
#include "dormo/core/Browsers.h"
#include "dormo/core/Data.h"
#include "dormo/core/Globals.h"
#include "platform/db/ADOCommand.h"
#include "platform/db/ADOConnection.h"
#include "platform/editpack/PBNumEdit.h"
#include "platform/grid/WFADODataSet.h"
#include "platform/grid/WFDBGrid.h"
#include "platform/tools/AlgoTools.h"
#include "platform/vcl/Exception.h"

namespace {

TPBNumEdit* amountPanel(QWidget* parent, const char* name)
{
    auto* edit = new TPBNumEdit(parent);
    edit->setObjectName(QLatin1String(name));
    edit->SetDecimals(2);
    edit->setReadOnly(true);
    edit->setMinimumWidth(110);
    return edit;
}

} // namespace

QString TFZapisRozrachunekB::DirectionCondition(int direction, int recordsKind)
{
    const QString registers = QStringLiteral("id_rejestru_vat in (select id from kp_rejestr_vat where struktura <> 1 and "
                                             "wariant_vat7 %1 1)");
    const QString received = registers.arg(QStringLiteral("="));
    const QString paid = registers.arg(QStringLiteral("<>"));
    if (direction == 1) {
        switch (recordsKind) {
        case 1: return QStringLiteral(" and (kolumna>0 and kolumna<10 or %1)").arg(received);
        case 2: return QStringLiteral(" and (kolumna=1 or %1)").arg(received);
        case 3: return QStringLiteral(" and (kolumna>0 or %1)").arg(received);
        default: return {};
        }
    }
    switch (recordsKind) {
    case 1: return QStringLiteral(" and (kolumna>=10 or %1 or KP_GetBit(STATUS, 6) = 1)").arg(paid);
    case 2: return QStringLiteral(" and (kolumna=2 or %1)").arg(paid);
    case 3: return QStringLiteral(" and (%1)").arg(paid);
    default: return {};
    }
}

TFZapisRozrachunekB::TFZapisRozrachunekB(QWidget* owner) : TFBrowser(owner)
{
    setObjectName(QStringLiteral("FZapisRozrachunekB"));
    setWindowTitle(QStringLiteral("Wybierz rozliczane dokumenty"));
    LBig->setText(QStringLiteral("Wybierz dokumenty"));
    SetKind(Kind);
    setMinimumSize(800, 300);

    const QString symbol = Currency.trimmed().isEmpty() ? QStringLiteral("PLN") : Currency.trimmed();
    m_foreign = !dormo::database::IsBaseCurrency(symbol);
    const QString s = m_foreign ? QStringLiteral("_WAL") : QString();
    BrowseDataSet->SqlSource = QStringLiteral("select id, nr_dokumentu, data_wystawienia_faktury, kwota_zapisu%1 as "
                                              "kwota_zapisu, wartosc_netto%1 as wartosc_netto, wartosc_vat%1 as "
                                              "wartosc_vat, wartosc%1 as wartosc, pozostalo%1 as pozostalo, "
                                              "data_platnosci from kp_zapis z")
                                   .arg(s);
    BrowseDataSet->SqlMainID = QStringLiteral("id");
    // Only the current company's posted entries: contractors and tax offices are shared, and an
    // entry still in the buffer (a negative company) is not booked yet.
    BrowseDataSet->SqlMainFilter =
        QStringLiteral("nie_rozliczaj = 0 and pozostalo > 0 and ID_FIRMY = :firma and id_kontrahenta = :kontrahent and "
                       "Typ_Kontrahenta = :typ and %1")
            .arg(m_foreign ? QStringLiteral("SYM_WALUTY = :waluta")
                           : dormo::database::BaseCurrencySql(QStringLiteral("SYM_WALUTY"))) +
        DirectionCondition(Direction, TAktualnaFirma::IdRodzaju);
    BrowseDataSet->SetParam(QStringLiteral("firma"), TAktualnaFirma::ID);
    BrowseDataSet->SetParam(QStringLiteral("kontrahent"), PartyId);
    BrowseDataSet->SetParam(QStringLiteral("typ"), PartyType.left(1));
    if (m_foreign) BrowseDataSet->SetParam(QStringLiteral("waluta"), symbol);
    BrowseDataSet->SqlOrder = QStringLiteral("data_wystawienia_faktury, id");

    DBGrid->SetCheckColumn(true);
    const QString suffix = m_foreign ? u' ' + symbol : QString();
    DBGrid->AddCol(QStringLiteral("nr_dokumentu"), QStringLiteral("Dokument"), 160);
    DBGrid->AddCol(QStringLiteral("data_wystawienia_faktury"), QStringLiteral("Data wystawienia"), 100);
    DBGrid->AddCol(QStringLiteral("data_platnosci"), QStringLiteral("Data płatności"), 100);
    DBGrid->AddCol(QStringLiteral("wartosc"), QStringLiteral("Wartość") + suffix, 110);
    DBGrid->SetColumnFormat(QStringLiteral("wartosc"), QStringLiteral("#,##0.00"));
    DBGrid->AddCol(QStringLiteral("pozostalo"), QStringLiteral("Pozostało") + suffix, 110);
    DBGrid->SetColumnFormat(QStringLiteral("pozostalo"), QStringLiteral("#,##0.00"));

    // A chooser: no add, edit or delete.
    for (QPushButton* button : {BInsert, BUpdate, BDel}) {
        button->hide();
        button->setEnabled(false);
    }
    for (QLabel* label : {WFShortcutIns, WFShortcutUpd, WFShortcutDel})
        label->hide();
    for (QAction* action : {mDodaj, mPopraw, mUsun})
        action->setEnabled(false);

    // The white panel of the bottom bar: the amount to settle and what remains of it.
    auto* panel = new QFrame(PanelDn);
    panel->setObjectName(QStringLiteral("PanelPozostalo"));
    panel->setAutoFillBackground(true);
    QPalette white = panel->palette();
    white.setColor(QPalette::Window, Qt::white);
    panel->setPalette(white);
    auto* amounts = new QHBoxLayout(panel);
    LDoRozliczenia = new QLabel(QStringLiteral("Do rozliczenia:"), panel);
    EDoRozliczenia = amountPanel(panel, "EDoRozliczenia");
    LPozostalo = new QLabel(QStringLiteral("Pozostało:"), panel);
    EPozostalo = amountPanel(panel, "EPozostalo");
    amounts->addWidget(LDoRozliczenia);
    amounts->addWidget(EDoRozliczenia);
    amounts->addWidget(LPozostalo);
    amounts->addWidget(EPozostalo);
    if (auto* bottom = qobject_cast<QBoxLayout*>(PanelDn->layout())) bottom->insertWidget(bottom->count() - 1, panel);
    EDoRozliczenia->SetValue(AmountToSettle);
    EPozostalo->SetValue(AmountToSettle);

    connect(DBGrid, &TWFDBGrid::ChangeCheckState, this,
            [this] { RunHandler([this] { DBGridChangeCheckStateRozrachunki(); }); });
}

QString TFZapisRozrachunekB::SelectRecord(const QString& initialKey, TADOCommand* command, QStringList* marked,
                                          bool inTransaction)
{
    // The form's open transaction: its settlements and entries show as the form sees them.
    if (command && command->Connection()) BrowseDataSet->SetConnection(command->Connection());
    return TFBrowser::SelectRecord(initialKey, command, marked, inTransaction);
}

void TFZapisRozrachunekB::SetCaption(const QString& caption)
{
    Q_UNUSED(caption);
    TFBrowser::SetCaption(QStringLiteral("Wybierz rozliczane dokumenty"));
}

void TFZapisRozrachunekB::DBGridChangeCheckStateRozrachunki()
{
    const QStringList keys = DBGrid->MarkedKeys();
    if (keys.isEmpty()) {
        EPozostalo->SetValue(AmountToSettle);
        return;
    }
    QList<int> ids;
    for (const QString& key : keys)
        ids << key.toInt();
    TADOConnection* connection = BrowseDataSet->Connection();
    if (!connection) throw Exception(QStringLiteral("Lista zapisów nie ma połączenia z bazą danych."));
    // In the document's currency: a foreign document subtracts what the entries have left in it.
    const double marked = dormo::database::RemainingOfEntries(*connection, ids, m_foreign);
    EPozostalo->SetValue(TAlgoTools::Round(AmountToSettle - marked, 0.01));
}

void RegisterSettlementChooser()
{
    RegisterBrowser({TFZapisRozrachunekB::Kind},
                    [](QWidget* owner, int) -> TBrowserProtocol* { return new TFZapisRozrachunekB(owner); });
}

#include "moc_ZapisRozrachunekB.cpp"

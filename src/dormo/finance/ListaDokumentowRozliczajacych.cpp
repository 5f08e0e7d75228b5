#include "dormo/finance/ListaDokumentowRozliczajacych.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "database/procedures/Settlements.h"
#include "dormo/core/Data.h"
#include "dormo/core/Globals.h"
#include "platform/db/ADOConnection.h"
#include "platform/editpack/PBNumEdit.h"
#include "platform/grid/WFADODataSet.h"
#include "platform/grid/WFDBGrid.h"
#include "platform/tools/AlgoTools.h"
#include "platform/vcl/Exception.h"

namespace {

// The settled amount in the base currency: the row's base amount for a document in the base
// currency, else its foreign amount at the document's rate (a missing or 0 multiplier counts as 1).
QString listSource()
{
    return QStringLiteral(
               "select f.ID_DOKUMENTU_FINANSOWEGO, r.ID as ID_ROZRACHUNKU, f.NUMER as Numer, f.DATA as Data, "
               "coalesce(r.KWOTA_WAL, r.KWOTA) as Kwota_WAL, f.KURS as Kurs, f.PRZELICZNIK_KURSU as Przelicznik, "
               "case when %1 then r.KWOTA else KP_RoundedShare(r.KWOTA_WAL, f.KURS, case when "
               "coalesce(f.PRZELICZNIK_KURSU, 0) = 0 then 1 else f.PRZELICZNIK_KURSU end) end as KwotaWalutaBazowa, "
               "f.OPIS as Opis, f.TYTULEM as Tytulem from KP_ROZRACHUNEK r join KP_DOKUMENT_FINANSOWY f on "
               "r.ID_DOKUMENTU_FINANSOWEGO = f.ID_DOKUMENTU_FINANSOWEGO")
        .arg(dormo::database::BaseCurrencySql(QStringLiteral("f.SYM_WALUTY")));
}

} // namespace

TListaDokumentowRozliczajacych::TListaDokumentowRozliczajacych(QWidget* owner)
    : QWidget(owner)
{
    setObjectName(QStringLiteral("ListaDokumentowRozliczajacych"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    Grupa = new QGroupBox(QStringLiteral(" Dokumenty rozliczające "), this);
    Grupa->setObjectName(QStringLiteral("Grupa"));
    outer->addWidget(Grupa);
    auto* inner = new QVBoxLayout(Grupa);

    Dokumenty = new TWFADODataSet(this);
    Dokumenty->setObjectName(QStringLiteral("Dokumenty"));
    DokumentyGrid = new TWFDBGrid(Grupa);
    DokumentyGrid->setObjectName(QStringLiteral("DokumentyGrid"));
    DokumentyGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    DokumentyGrid->setFocusPolicy(Qt::ClickFocus);
    DokumentyGrid->AddCol(QStringLiteral("Numer"), QStringLiteral("Numer"), 129);
    DokumentyGrid->AddCol(QStringLiteral("Data"), QStringLiteral("Data"), 88, dormo::db::ColumnKind::Date);
    DokumentyGrid->AddCol(QStringLiteral("Kwota_WAL"), QStringLiteral("Kwota"), 77);
    DokumentyGrid->SetColumnFormat(QStringLiteral("Kwota_WAL"), QStringLiteral("#,##0.00"));
    DokumentyGrid->AddCol(QStringLiteral("Kurs"), QStringLiteral("Kurs"), 70);
    DokumentyGrid->SetColumnFormat(QStringLiteral("Kurs"), QStringLiteral("#,##0.0000"));
    DokumentyGrid->AddCol(QStringLiteral("Przelicznik"), QStringLiteral("Przelicznik"), 70);
    DokumentyGrid->SetColumnFormat(QStringLiteral("Przelicznik"), QStringLiteral("#,##0.00"));
    DokumentyGrid->AddCol(QStringLiteral("KwotaWalutaBazowa"), QStringLiteral("Kwota PLN"), 90);
    DokumentyGrid->SetColumnFormat(QStringLiteral("KwotaWalutaBazowa"), QStringLiteral("#,##0.00"));
    DokumentyGrid->AddCol(QStringLiteral("Opis"), QStringLiteral("Opis"), 147);
    DokumentyGrid->AddCol(QStringLiteral("Tytulem"), QStringLiteral("Tytułem"), 180);
    inner->addWidget(DokumentyGrid, 1);

    Podsumowanie = new QWidget(Grupa);
    Podsumowanie->setObjectName(QStringLiteral("Podsumowanie"));
    auto* footer = new QHBoxLayout(Podsumowanie);
    footer->setContentsMargins(0, 0, 0, 0);
    TerminWyksiegowaniaLabel = new QLabel(QStringLiteral("Termin wyksięgowania"), Podsumowanie);
    TerminWyksiegowaniaLabel->setObjectName(QStringLiteral("TerminWyksiegowaniaLabel"));
    DataWyksiegowaniaPanel = new QLabel(Podsumowanie);
    DataWyksiegowaniaPanel->setObjectName(QStringLiteral("DataWyksiegowaniaPanel"));
    DataWyksiegowaniaPanel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    TerminWyksiegowaniaLabel->setVisible(false);
    DataWyksiegowaniaPanel->setVisible(false);
    PozostaloLabel = new QLabel(QStringLiteral("Pozostało do rozliczenia"), Podsumowanie);
    PozostaloLabel->setObjectName(QStringLiteral("PozostaloLabel"));
    PozostaloEdit = new TPBNumEdit(Podsumowanie);
    PozostaloEdit->setObjectName(QStringLiteral("PozostaloEdit"));
    PozostaloEdit->setReadOnly(true);
    PozostaloEdit->SetDecimals(2);
    PozostaloEdit->setFocusPolicy(Qt::ClickFocus);
    PozostaloEdit->setMaximumWidth(110);
    SymbolWalutyLabel = new QLabel(Podsumowanie);
    SymbolWalutyLabel->setObjectName(QStringLiteral("SymbolWalutyLabel"));
    footer->addWidget(TerminWyksiegowaniaLabel);
    footer->addWidget(DataWyksiegowaniaPanel);
    footer->addStretch();
    footer->addWidget(PozostaloLabel);
    footer->addWidget(PozostaloEdit);
    footer->addWidget(SymbolWalutyLabel);
    inner->addWidget(Podsumowanie);
    SetCurrency(QStringLiteral("PLN"));
    Reset();
}

TADOConnection* TListaDokumentowRozliczajacych::connection() const
{
    if (!DataM)
        throw Exception(QStringLiteral("Brak połączenia z bazą danych"));
    return DataM->EditConnection;
}

void TListaDokumentowRozliczajacych::Reset()
{
    Dokumenty->SqlSource = listSource();
    Dokumenty->SqlMainFilter = QStringLiteral("r.ID_ZAPISU = :IDZapisu and (r.MP90 = 0 or r.MP90 is null)");
    Dokumenty->SqlMainID = QStringLiteral("ID_ROZRACHUNKU");
    Dokumenty->SqlOrder = QStringLiteral("Data");
    m_open = false;
    if (DokumentyGrid->DataSet())
        DokumentyGrid->SetDataSet(nullptr);
    PozostaloEdit->SetValue(0);
    m_earliest = TDateTime(NoSettlementDate());
}

void TListaDokumentowRozliczajacych::SetEntryId(int id)
{
    if (id == m_entryId)
        return;
    m_entryId = id;
    Refresh();
}

void TListaDokumentowRozliczajacych::Refresh()
{
    Reload();
    RefreshRemaining();
}

void TListaDokumentowRozliczajacych::Reload()
{
    Dokumenty->SetConnection(connection());
    Dokumenty->SetParam(QStringLiteral("IDZapisu"), m_entryId);
    if (DokumentyGrid->DataSet() != Dokumenty)
        DokumentyGrid->SetDataSet(Dokumenty);
    if (DokumentyGrid->Initialized())
        DokumentyGrid->RefreshIt();
    else
        DokumentyGrid->Init();
    m_open = true;
}

void TListaDokumentowRozliczajacych::RefreshRemaining()
{
    const dormo::db::Recordset totals = connection()->Query(
        QStringLiteral("select sum(coalesce(r.KWOTA_WAL, r.KWOTA)), min(r.DATA) from KP_ROZRACHUNEK r join "
                       "KP_DOKUMENT_FINANSOWY f on r.ID_DOKUMENTU_FINANSOWEGO = f.ID_DOKUMENTU_FINANSOWEGO "
                       "where r.ID_ZAPISU = :id and (r.MP90 = 0 or r.MP90 is null)"),
        {{QStringLiteral("id"), m_entryId}});
    double settled = 0;
    m_earliest = TDateTime(NoSettlementDate());
    if (totals && !totals->AtEnd()) {
        settled = totals->Value(0).isNull() ? 0.0 : totals->Value(0).toDouble();
        const QDate earliest = QDate::fromString(totals->Value(1).toString().left(10), Qt::ISODate);
        if (earliest.isValid())
            m_earliest = TDateTime(earliest);
    }
    PozostaloEdit->SetValue(TAlgoTools::Round(m_amount - settled, 0.01));
}

void TListaDokumentowRozliczajacych::SetAmount(double amount)
{
    if (amount == m_amount)
        return;
    m_amount = amount;
    RefreshRemaining();
}

double TListaDokumentowRozliczajacych::GetRemaining() const
{
    return PozostaloEdit->Value();
}

int TListaDokumentowRozliczajacych::GetCount() const
{
    if (!m_open)
        return 0;
    // The rows as the list read them, all pages of them.
    TWFGridModel* model = DokumentyGrid->Model();
    while (model->canFetchMore({}))
        model->fetchMore({});
    return model->rowCount();
}

int TListaDokumentowRozliczajacych::GetFinancialDocId() const
{
    return DokumentyGrid->HasRows() ? DokumentyGrid->CurrentValue(QStringLiteral("ID_DOKUMENTU_FINANSOWEGO")).toInt() : 0;
}

int TListaDokumentowRozliczajacych::GetSettlementId() const
{
    return DokumentyGrid->HasRows() ? DokumentyGrid->CurrentValue(QStringLiteral("ID_ROZRACHUNKU")).toInt() : 0;
}

void TListaDokumentowRozliczajacych::SetCurrency(const QString& symbol)
{
    m_currency = symbol;
    const bool foreign = !dormo::database::IsBaseCurrency(symbol);
    for (TWFColumn& column : DokumentyGrid->Columns()) {
        if (column.FieldName == u"Kurs" || column.FieldName == u"Przelicznik" || column.FieldName == u"KwotaWalutaBazowa") {
            if (foreign && column.Width < 0)
                column.Width = column.StoredWidth;
            else if (!foreign && column.Width >= 0) {
                column.StoredWidth = column.Width;
                column.Width = -1;
            }
            if (column.FieldName == u"KwotaWalutaBazowa")
                column.Title = QStringLiteral("Kwota PLN");
        }
    }
    DokumentyGrid->ColumnsChanged();
    // The remaining amount is in the entry's own currency, so the label names it.
    SymbolWalutyLabel->setText(dormo::database::IsBaseCurrency(symbol) ? QStringLiteral("PLN") : symbol.trimmed());
}

void TListaDokumentowRozliczajacych::SetReversalDate(const TDateTime& date)
{
    if (date == m_reversalDate)
        return;
    m_reversalDate = date;
    const bool shown = date != TDateTime();
    TerminWyksiegowaniaLabel->setVisible(shown);
    DataWyksiegowaniaPanel->setVisible(shown);
    DataWyksiegowaniaPanel->setText(shown ? date.Date().toString(QStringLiteral("yyyy-MM-dd")) : QString());
}

#include "moc_ListaDokumentowRozliczajacych.cpp"

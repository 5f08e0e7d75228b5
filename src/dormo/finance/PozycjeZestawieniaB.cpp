#include "dormo/finance/PozycjeZestawieniaB.h"

#include <QAction>
#include <QMenu>
#include <QPushButton>

#include "dormo/core/Browsers.h"
#include "dormo/core/Data.h"
#include "dormo/core/Globals.h"
#include "dormo/filters/ContractorFilters.h"
#include "dormo/filters/GenericFilters.h"
#include "dormo/framework/TaxNumberText.h"
#include "platform/db/ADOConnection.h"
#include "platform/grid/WFADODataSet.h"
#include "platform/grid/WFDBGrid.h"

TFPozycjeZestawieniaB::TFPozycjeZestawieniaB(QWidget* owner)
    : TFBrowserTree(owner)
{
    setObjectName(QStringLiteral("FPozycjeZestawieniaB"));
    setWindowTitle(QStringLiteral("Pozycje zestawień f-r"));
    LBig->setText(QStringLiteral("Pozycje zestawień f-r"));
    SetKind(Kind);
    YearColumn = QStringLiteral("data_zapisu");
    BRokFiltruj->show();

    BrowseDataSet->SqlSource = QStringLiteral(
        "select ID, DATA_ZAPISU, NR_DOKUMENTU, NR_ZAPISU_KSIEGI, ID_ZAPISU, NR_POZYCJI_ZESTAWIENIA, KONTRAHENT_NIP, "
        "N22, V22, N12, V12, N7, V7, N65, V65, N5, V5, N3, V3, N0, N0E, NZW, NNP, WARTOSC_NETTO, WARTOSC_BRUTTO, "
        "WARTOSC_VAT, POCZATEK_KONIEC, ID_FIRMY, FISKALNY, N23, V23, N8, V8, N5n, V5n from KP_V_POZYCJE_ZESTAWIENIA");
    // Items of statements in the buffer too (their company is negative there).
    BrowseDataSet->SqlMainFilter = QStringLiteral("abs(ID_FIRMY) = :firma");
    BrowseDataSet->SqlMainID = QStringLiteral("ID");
    BrowseDataSet->SqlOrder = QStringLiteral("data_zapisu");

    using dormo::db::ColumnKind;
    DBGrid->AddCol(QStringLiteral("DATA_ZAPISU"), QStringLiteral("Data"), 85, ColumnKind::Date);
    DBGrid->AddCol(QStringLiteral("NR_DOKUMENTU"), QStringLiteral("Nr zestawienia"), 120);
    DBGrid->AddCol(QStringLiteral("KONTRAHENT_NIP"), QStringLiteral("Nr IP kontrahenta"), 110);
    ShowBareTaxNumbers(DBGrid, QStringLiteral("KONTRAHENT_NIP"));
    DBGrid->AddCol(QStringLiteral("NR_POZYCJI_ZESTAWIENIA"), QStringLiteral("Nr dokumentu"), 120);
    DBGrid->AddCol(QStringLiteral("ID_FIRMY"), QStringLiteral("Bufor"), 40);
    const std::pair<const char*, const char*> amounts[] = {
        {"V22", "V 22%"}, {"N22", "N 22%"}, {"V12", "V 12%"}, {"N12", "N 12%"}, {"N7", "N 7%"},
        {"V7", "V 7%"},   {"N65", "N 6.5%"}, {"V65", "V 6.5%"}, {"N3", "N 3%"}, {"V3", "V 3%"},
        {"N0", "N 0%"},   {"N0E", "0 Exp"}, {"NZW", "ZW"}, {"NNP", "NP"}, {"WARTOSC_NETTO", "Netto"},
        {"WARTOSC_VAT", "VAT"}, {"WARTOSC_BRUTTO", "Brutto"}, {"N23", "N 23%"}, {"V23", "V 23%"},
        {"N8", "N 8%"},   {"V8", "V 8%"},   {"N5n", "N 5%"},  {"V5n", "V 5%"},
    };
    for (const auto& [column, title] : amounts) {
        DBGrid->AddCol(QLatin1String(column), QString::fromUtf8(title), 80, ColumnKind::Number);
        DBGrid->SetColumnFormat(QLatin1String(column), QStringLiteral("#,##0.00"));
    }
    DBGrid->OnDrawCell = [](TWFDBGrid& grid, int column, QString& text, const QRect& rect, QPainter& canvas) {
        if (!DataM || column < 0 || column >= grid.Columns().size()) return;
        if (grid.Columns()[column].FieldName == QLatin1String("ID_FIRMY"))
            DataM->DrawGridIcon(grid, column, text, rect, canvas, column, 30,
                                QStringLiteral("-") + QString::number(TAktualnaFirma::ID), true);
    };

    // The items come and go with their statements.
    for (QWidget* gone : std::initializer_list<QWidget*>{BInsert, WFShortcutIns, BUpdate, WFShortcutUpd, BDel,
                                                         WFShortcutDel, BSelect, WFShortcutSel})
        gone->hide();
    mDodaj->setEnabled(false);
    mPopraw->setEnabled(false);
    mUsun->setEnabled(false);
    mPokaz()->menuAction()->setVisible(true);
    mPokazZestawienie = mPokaz()->addAction(QStringLiteral("Zestawienie sprzedaży "));
    mPokazZestawienie->setObjectName(QStringLiteral("mPokazZestawienie"));
    connect(mPokazZestawienie, &QAction::triggered, this, [this] { RunHandler([this] { mPokazClick(); }); });

    auto* periods = new TFCOkresy(this, QStringLiteral("data_zapisu"), QStringLiteral("Okresy"), 105);
    periods->ListKind = Kind;
    FilterComponents.append(periods);
    FilterComponents.append(new TFCText(this, QStringLiteral("nr_dokumentu"), QStringLiteral("Numer dokumentu"), 107));
    FilterComponents.append(new TFCData(this, QStringLiteral("data_zapisu"), QStringLiteral("Data zapisu"), 108));
}

void TFPozycjeZestawieniaB::ApplyFilter(bool reset)
{
    BrowseDataSet->SetParam(QStringLiteral("firma"), TAktualnaFirma::ID);
    TFBrowserTree::ApplyFilter(reset);
}

void TFPozycjeZestawieniaB::mPokazClick()
{
    if (!DBGrid->HasRows()) return;
    const QVariant entry = BrowseDataSet->Connection()->Scalar(QStringLiteral("select ID_ZAPISU from KP_FAKTURY where ID = :id"),
                                                               {{QStringLiteral("id"), DBGrid->CurrentKey().toInt()}});
    // An invoice whose statement is gone leads nowhere: the list says there is no such record.
    OpenBrowserForIds(8, 0, {QString::number(entry.toInt())});
}

void RegisterSalesStatementItems()
{
    RegisterBrowser({TFPozycjeZestawieniaB::Kind},
                    [](QWidget* owner, int) -> TBrowserProtocol* { return new TFPozycjeZestawieniaB(owner); });
}

#include "moc_PozycjeZestawieniaB.cpp"

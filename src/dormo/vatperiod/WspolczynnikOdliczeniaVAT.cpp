#include "dormo/vatperiod/WspolczynnikOdliczeniaVAT.h"

#include <QGridLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "database/procedures/DeductionProportion.h"
#include "dormo/core/Globals.h"
#include "dormo/framework/EditFormRunner.h"
#include "dormo/summaries/ZapisyKonfiguracjaSum.h"
#include "platform/base/MsgBox.h"
#include "platform/db/ADOCommand.h"
#include "platform/db/ADOConnection.h"
#include "platform/db/ADODataSet.h"
#include "platform/db/Field.h"
#include "platform/db/Parameters.h"
#include "platform/grid/WFADODataSet.h"
#include "platform/grid/WFDBGrid.h"
#include "platform/vcl/Exception.h"

namespace {

QSpinBox* spinBox(QWidget* parent, const char* name, int minimum, int maximum)
{
    auto* edit = new QSpinBox(parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setRange(minimum, maximum);
    edit->setAlignment(Qt::AlignRight);
    return edit;
}

} // namespace

TFWspolczynnikOdliczeniaVAT::TFWspolczynnikOdliczeniaVAT(QWidget* owner)
    : TFFormatkaEdit(owner)
{
    setObjectName(QStringLiteral("FWspolczynnikOdliczeniaVAT"));
    setWindowTitle(QStringLiteral("Współczynnik odliczenia VAT"));
    LName->setText(QStringLiteral("Podaj lub oblicz współczynniki odliczenia VAT dla VAT-7"));
    LName->adjustSize();
    auto* layout = new QVBoxLayout(Client);
    auto* year = new QHBoxLayout;
    year->addWidget(new QLabel(QStringLiteral("Rok obowiązywania"), Client));
    ERok = spinBox(Client, "ERok", 2004, 2050);
    year->addWidget(ERok);
    year->addStretch();
    layout->addLayout(year);

    // The row labels stand once, to the left of both columns: the company's and the VAT group's.
    auto* grid = new QGridLayout;
    auto* company = new QLabel(QStringLiteral(" Firmy "), Client);
    auto* group = new QLabel(QStringLiteral(" Grupy VAT "), Client);
    for (QLabel* heading : {company, group}) {
        QFont font = heading->font();
        font.setBold(true);
        heading->setFont(font);
    }
    grid->addWidget(company, 0, 1, Qt::AlignHCenter);
    grid->addWidget(group, 0, 2, Qt::AlignHCenter);
    const QStringList labels = {QStringLiteral("Odliczenie zakupów środków trwałych (%)"),
                                QStringLiteral("Odliczenie zakupów pozostałych (%)"),
                                QStringLiteral("Współczynnik preproporcji (%)")};
    EStawka_ST = spinBox(Client, "EStawka_ST", 0, 100);
    EStawka_POZ = spinBox(Client, "EStawka_POZ", 0, 100);
    EPreproporcja = spinBox(Client, "EPreproporcja", 0, 100);
    EStawka_ST_GV = spinBox(Client, "EStawka_ST_GV", 0, 100);
    EStawka_POZ_GV = spinBox(Client, "EStawka_POZ_GV", 0, 100);
    EPreproporcja_GV = spinBox(Client, "EPreproporcja_GV", 0, 100);
    QSpinBox* const companyEdits[] = {EStawka_ST, EStawka_POZ, EPreproporcja};
    QSpinBox* const groupEdits[] = {EStawka_ST_GV, EStawka_POZ_GV, EPreproporcja_GV};
    for (int row = 0; row < 3; ++row) {
        grid->addWidget(new QLabel(labels[row], Client), row + 1, 0);
        grid->addWidget(companyEdits[row], row + 1, 1);
        grid->addWidget(groupEdits[row], row + 1, 2);
    }
    BOblicz = new QPushButton(QStringLiteral("Oblicz"), Client);
    BOblicz->setObjectName(QStringLiteral("BOblicz"));
    BOblicz->setToolTip(QStringLiteral("Oblicz z poprzedniego okresu"));
    grid->addWidget(BOblicz, 4, 1);
    layout->addLayout(grid);
    layout->addStretch();

    InsertCommand->SetCommandText(QString::fromLatin1(InsertSql));
    UpdateCommand->SetCommandText(QString::fromLatin1(UpdateSql));
    InsertReturnsID = true;
    connect(BOblicz, &QPushButton::clicked, this, [this] { RunHandler([this] { BObliczClick(); }); });
}

QList<std::pair<const char*, QSpinBox*>> TFWspolczynnikOdliczeniaVAT::percentages() const
{
    return {{"STAWKA_ST", EStawka_ST},         {"STAWKA_POZ", EStawka_POZ},       {"PREPROPORCJA", EPreproporcja},
            {"STAWKA_ST_GV", EStawka_ST_GV}, {"STAWKA_POZ_GV", EStawka_POZ_GV}, {"PREPROPORCJA_GV", EPreproporcja_GV}};
}

void TFWspolczynnikOdliczeniaVAT::PrepareForm(bool /*prepare*/)
{
    ExecuteOnSave = true;
    if (Mode == 1) {
        m_company = TAktualnaFirma::ID;
        setWindowTitle(QStringLiteral("Dodawanie współczynników odliczenia VAT"));
        for (const auto& [column, edit] : percentages())
            edit->setValue(0);
        ERok->setValue(MiesiacAktualny.Rok);
    } else if (RowData) {
        SetObjectID(RowData->FieldByName(QStringLiteral("ID"))->AsInteger());
        m_company = TAktualnaFirma::ID;
        setWindowTitle(QStringLiteral("Aktualizacja współczynników odliczenia VAT"));
        ERok->setValue(RowData->FieldByName(QStringLiteral("ROK"))->AsInteger());
        for (const auto& [column, edit] : percentages())
            edit->setValue(qRound(RowData->FieldByName(QString::fromLatin1(column))->AsFloat()));
    }
    ERok->setFocus();
}

void TFWspolczynnikOdliczeniaVAT::BOKClick()
{
    // One row per company and year: which one counted would otherwise be undefined.
    const QVariant held = Connection()->Scalar(
        QStringLiteral("select ID from KP_WSPOLCZYNNIK_ODLICZENIA_VAT where ID_FIRMY = :firma and ROK = :rok and ID <> :id"),
        {{QStringLiteral("firma"), m_company},
         {QStringLiteral("rok"), ERok->value()},
         {QStringLiteral("id"), Mode == 2 ? GetObjectID() : 0}});
    if (!held.isNull()) {
        MsgBoxAlert(QStringLiteral("Współczynniki odliczenia VAT na rok %1 są już wprowadzone.").arg(ERok->value()));
        ERok->setFocus();
        SetModalResult(mrNone);
    }
}

void TFWspolczynnikOdliczeniaVAT::BObliczClick()
{
    if (!MsgBoxYesNo(QStringLiteral("Prawidłowe obliczenie współczynnika wymaga, aby aktualne były rejestry sprzedaży w "
                                    "okresie, za który ma być dokonane obliczenie.\nCzy kontynuować?")))
        return;
    const int year = ERok->value() - 1;
    // Any range may be chosen; the previous year is only proposed.
    QDate od(year, 1, 1);
    QDate doDnia(year, 12, 31);
    TFZapisyKonfiguracjaSum dialog(this);
    if (dialog.WybierzZakresDat(QStringLiteral("Wybierz zakres dat do obliczenia współczynników"), od, doDnia) != mrOk)
        return;
    const auto rows = Connection()->ExecProc(QStringLiteral("KP_ObliczWspOdliczenia"),
                                             QVariantList{TAktualnaFirma::ID, od, doDnia});
    if (!rows || rows->AtEnd() || rows->Value(0).toInt() < 0) {
        MsgBox(QStringLiteral("W roku %1 aktualna firma nie posiadała sprzedaży VAT!\nNie można wyliczyć proporcji.").arg(year),
               QStringLiteral("Informacja"), MB_ICONINFORMATION);
        return;
    }
    int percent = rows->Value(0).toInt();
    if (percent > 0 && percent <= dormo::database::ProporcjaUznawanaZaZero &&
        MsgBoxYesNo(QStringLiteral("Proporcja wyliczona ze sprzedaży wynosi %1%, czyli nie przekracza %2%: podatnik ma "
                                   "prawo uznać, że wynosi ona 0% (art. 90 ust. 10 pkt 2 ustawy o VAT).\nCzy przyjąć 0%?")
                        .arg(percent)
                        .arg(dormo::database::ProporcjaUznawanaZaZero)))
        percent = 0;
    EStawka_ST->setValue(percent);
    EStawka_POZ->setValue(percent);
}

void TFWspolczynnikOdliczeniaVAT::ApplyChanges(TParameters* parameters)
{
    if (Mode == 1)
        parameters->ParamByName(QStringLiteral("ID_FIRMY"))->Value = m_company;
    else
        parameters->ParamByName(QStringLiteral("ID"))->Value = GetObjectID();
    parameters->ParamByName(QStringLiteral("ROK"))->Value = ERok->value();
    for (const auto& [column, edit] : percentages())
        parameters->ParamByName(QString::fromLatin1(column))->Value = double(edit->value());
}

TFWspolczynnikOdliczeniaVATB::TFWspolczynnikOdliczeniaVATB(QWidget* owner)
    : TFBrowser(owner)
{
    setObjectName(QStringLiteral("FWspolczynnikOdliczeniaVATB"));
    setWindowTitle(QStringLiteral("Współczynniki częściowego odliczenia VAT"));
    LBig->setText(QStringLiteral("Współczyniki odliczenia VAT firmy i grupy VAT"));
    SetKind(Kind);
    BrowseDataSet->SqlSource = QStringLiteral("select ID, ROK, STAWKA_ST, STAWKA_POZ, PREPROPORCJA, STAWKA_ST_GV, "
                                              "STAWKA_POZ_GV, PREPROPORCJA_GV from KP_WSPOLCZYNNIK_ODLICZENIA_VAT");
    BrowseDataSet->SqlMainID = QStringLiteral("ID");
    BrowseDataSet->SetParam(QStringLiteral("firma"), TAktualnaFirma::ID);
    BrowseDataSet->SqlMainFilter = QStringLiteral("ID_FIRMY = :firma");
    BrowseDataSet->SqlOrder = QStringLiteral("ROK");
    DBGrid->AddCol(QStringLiteral("ROK"), QStringLiteral("Rok"), 60);
    const std::pair<const char*, std::pair<QString, QString>> columns[] = {
        {"STAWKA_ST", {QStringLiteral("Środki Trwałe"), QStringLiteral("Współczynnik procentowy odliczenia środków trwałych firmy")}},
        {"STAWKA_POZ",
         {QStringLiteral("Zakupy Pozostałe"), QStringLiteral("Współczynnik procentowy odliczenia zakupów pozostałych firmy")}},
        {"PREPROPORCJA", {QStringLiteral("Wsp. preproporcji"), QStringLiteral("Współczynnik preproporcji firmy")}},
        {"STAWKA_ST_GV",
         {QStringLiteral("Środki Trwałe (GV)"), QStringLiteral("Współczynnik procentowy odliczenia środków trwałych grupy VAT")}},
        {"STAWKA_POZ_GV",
         {QStringLiteral("Zakupy Pozostałe (GV)"),
          QStringLiteral("Współczynnik procentowy odliczenia zakupów pozostałych grupy VAT")}},
        {"PREPROPORCJA_GV", {QStringLiteral("Wsp. preproporcji (GV)"), QStringLiteral("Współczynnik preproporcji grupy VAT")}},
    };
    for (const auto& [field, texts] : columns) {
        const QString name = QString::fromLatin1(field);
        DBGrid->AddCol(name, texts.first, 120, dormo::db::ColumnKind::Number);
        DBGrid->SetColumnFormat(name, QStringLiteral("#,##0"));
        DBGrid->SetColumnHint(name, texts.second);
    }
}

namespace {
QPointer<TFWspolczynnikOdliczeniaVAT> FWspolczynnikOdliczeniaVAT;
}

void RegisterDeductionProportion()
{
    RegisterBrowser({TFWspolczynnikOdliczeniaVATB::Kind},
                    [](QWidget* owner, int) -> TBrowserProtocol* { return new TFWspolczynnikOdliczeniaVATB(owner); });
    RegisterEditorClass<TFWspolczynnikOdliczeniaVAT>(QStringLiteral("TFWspolczynnikOdliczeniaVAT"),
                                                     FWspolczynnikOdliczeniaVAT);
}

#include "moc_WspolczynnikOdliczeniaVAT.cpp"

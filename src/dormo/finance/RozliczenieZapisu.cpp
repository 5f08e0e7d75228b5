#include "dormo/finance/RozliczenieZapisu.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QVBoxLayout>

#include "database/procedures/Settlements.h"
#include "dormo/core/Data.h"
#include "dormo/currencies/KursWalutyEdycja.h"
#include "dormo/finance/RozliczZaznaczone.h"
#include "dormo/finance/WyborRozliczenia.h"
#include "dormo/framework/EditFormRunner.h"
#include "platform/base/MsgBox.h"
#include "platform/base/UiService.h"
#include "platform/db/ADOCommand.h"
#include "platform/db/ADOConnection.h"
#include "platform/db/ADODataSet.h"
#include "platform/db/Field.h"
#include "platform/db/Parameters.h"
#include "platform/editpack/PBNumEdit.h"
#include "platform/vcl/Exception.h"

namespace {

QPointer<TFRozliczenieZapisu> FRozliczenieZapisu;

bool isBaseCurrency(const QString& symbol)
{
    return dormo::database::IsBaseCurrency(symbol);
}

} // namespace

TFRozliczenieZapisu::TFRozliczenieZapisu(QWidget* owner)
    : TFFormatkaEdit(owner)
{
    setObjectName(QStringLiteral("FRozliczenieZapisu"));
    setWindowTitle(QStringLiteral("Rozliczanie dokumentu"));
    LabelName->hide();
    LName->hide();
    auto* layout = new QVBoxLayout(Client);
    auto* fields = new QFormLayout;
    ENumerDowodu = new QLineEdit(Client);
    ENumerDowodu->setObjectName(QStringLiteral("ENumerDowodu"));
    ENumerDowodu->setReadOnly(true);
    ENumerDowodu->setMaxLength(20);
    fields->addRow(QStringLiteral("Numer dowodu księgowego"), ENumerDowodu);
    EWartosc = new TPBNumEdit(Client);
    EWartosc->setObjectName(QStringLiteral("EWartosc"));
    EWartosc->SetDecimals(2);
    EWartosc->setReadOnly(true);
    SymbolWalutyLabel = new QLabel(Client);
    SymbolWalutyLabel->setObjectName(QStringLiteral("SymbolWalutyLabel"));
    auto* value = new QHBoxLayout;
    value->addWidget(EWartosc);
    value->addWidget(SymbolWalutyLabel);
    value->addStretch(1);
    fields->addRow(QStringLiteral("Wartość"), value);
    DataWystawieniaEdit = new QLineEdit(Client);
    DataWystawieniaEdit->setObjectName(QStringLiteral("DataWystawieniaEdit"));
    DataWystawieniaEdit->setReadOnly(true);
    fields->addRow(QStringLiteral("Data wystawienia"), DataWystawieniaEdit);
    layout->addLayout(fields);
    Rozliczenie = new TWyborRozliczenia(Client);
    Rozliczenie->setObjectName(QStringLiteral("Rozliczenie"));
    layout->addWidget(Rozliczenie);
    Rozliczenie->Reset();
    Rozliczenie->NieRozliczanyCheckbox->hide();
    Rozliczenie->SetSettled(true);
    UpdateCommand->SetCommandText(QString::fromLatin1(UpdateSql));
}

void TFRozliczenieZapisu::PrepareForm(bool /*prepare*/)
{
    if (Mode == 2 && RowData) {
        const auto field = [this](const char* name) { return RowData->FieldByName(QLatin1String(name)); };
        SetObjectID(field("ID")->AsInteger());
        setWindowTitle(QStringLiteral("Rozliczanie dokumentu"));
        ENumerDowodu->setText(field("Nr_Dokumentu")->AsString().trimmed());
        const QString currency = field("SYM_WALUTY")->AsString().trimmed();
        Rozliczenie->SetCurrency(isBaseCurrency(currency) ? QStringLiteral("PLN") : currency);
        const bool base = Rozliczenie->Currency() == QLatin1String("PLN");
        EWartosc->SetValue(base ? field("Wartosc")->AsFloat() : field("Wartosc_WAL")->AsFloat());
        SymbolWalutyLabel->setText(base ? QString() : Rozliczenie->Currency());
        const QDate issued = QDate::fromString(field("DATA_WYSTAWIENIA_FAKTURY")->AsString().left(10), Qt::ISODate);
        Rozliczenie->SetBaseDate(TDateTime(issued));
        DataWystawieniaEdit->setText(issued.toString(QStringLiteral("yyyy-MM-dd")));
    }
    Rozliczenie->SetPaymentDate(TDateTime(QDate::currentDate()));
    Dormos::TRozliczanieZaznaczonych::RozliczonoJednorazowo = false;
    // The update, the settlement and the recompute run together in ApplyChanges.
    ExecuteOnSave = false;
}

void TFRozliczenieZapisu::BOKClick()
{
    if (Rozliczenie->IsSettled() && Rozliczenie->GetDaysToPay() == 0 && Rozliczenie->Currency() != QLatin1String("PLN") &&
        Rozliczenie->Kurs->IsRateMissing()) {
        MsgBox(QStringLiteral("Wartość kursu rozliczenia jest zerowa!"), QStringLiteral("Uwaga"), MB_ICONWARNING);
        SetModalResult(mrNone);
    }
}

void TFRozliczenieZapisu::ApplyChanges(TParameters* parameters)
{
    const int id = GetObjectID();
    parameters->ParamByName(QStringLiteral("ID"))->Value = id;
    TDataM::SetDateParameter(parameters->ParamByName(QStringLiteral("Data_Platnosci")), Rozliczenie->GetPaymentDate());
    parameters->ParamByName(QStringLiteral("Kurs_Rozliczenia"))->Value = Rozliczenie->Kurs->GetRate();
    parameters->ParamByName(QStringLiteral("Przelicznik_Kursu_Rozliczenia"))->Value = Rozliczenie->Kurs->GetMultiplier();
    TargetCommand->Execute();
    TADOConnection& connection = *Connection();
    if (Rozliczenie->GetDaysToPay() == 0) {
        dormo::database::SettleEntryAtOnce(connection, id);
        Dormos::TRozliczanieZaznaczonych::RozliczonoJednorazowo = true;
    }
    dormo::database::RecomputeEntries(connection, {id});
}

void RegisterEntrySettlementForm()
{
    RegisterEditorClass<TFRozliczenieZapisu>(QStringLiteral("TFRozliczenieZapisu"), FRozliczenieZapisu);
}

#include "moc_RozliczenieZapisu.cpp"

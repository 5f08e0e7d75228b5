#include "dormo/payroll/PracownikPIT2.h"

#include <cmath>

#include <QFormLayout>
#include <QLabel>
#include <QPointer>

#include "dormo/core/Data.h"
#include "dormo/framework/EditFormRunner.h"
#include "platform/db/ADOCommand.h"
#include "platform/db/ADOConnection.h"
#include "platform/db/ADODataSet.h"
#include "platform/db/Field.h"
#include "platform/db/Parameters.h"
#include "platform/editpack/PBNumEdit.h"
#include "platform/quenta/EQuenta.h"

namespace {

const QString kInsert = QStringLiteral(
    "insert into KP_PRACOWNIK_PIT2 (ID_Pracownika, Rok, UP, UCP, KUP_UP) values (:ID_Pracownika, :Rok, :UP, :UCP, "
    ":KUP_UP) returning ID");
const QString kUpdate = QStringLiteral(
    "update KP_PRACOWNIK_PIT2 set ID_Pracownika = :ID_Pracownika, Rok = :Rok, UP = :UP, UCP = :UCP, KUP_UP = :KUP_UP "
    "where ID = :ID");
const QString kSameYear = QStringLiteral(
    "select 1 from KP_PRACOWNIK_PIT2 where ID_Pracownika = :pracownik and Rok = :rok and ID <> :id limit 1");

TPBNumEdit* numEdit(QWidget* parent, const char* name, int decimals)
{
    auto* edit = new TPBNumEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->SetDecimals(decimals);
    return edit;
}

bool sameAmount(double a, double b)
{
    return std::abs(a - b) < 0.005;
}

QString amountText(double amount)
{
    return amount == std::floor(amount) ? QString::number(amount, 'f', 0)
                                        : QString::number(amount, 'f', 2).replace(u'.', u',');
}

QPointer<TFPracownikPIT2> FPracownikPIT2;

} // namespace

TFPracownikPIT2::Amounts TFPracownikPIT2::AllowedAmounts(int year)
{
    // Art. 32 ust. 3 of the income-tax act. From 2023 the statement may share the monthly amount
    // (1/12 of 3 600 zł = 300 zł) among up to three payers: 100, 150 or 300 zł (act of 7 października
    // 2022 r., Dz.U. 2022 poz. 2180), together at most 300 zł.
    if (year >= 2023)
        return {{0.0, 100.0, 150.0, 300.0}, true};
    // Before, the payer took the one monthly amount of the year, or none:
    // 2022: 1/12 of 3 600 zł (act of 29 października 2021 r., Dz.U. 2021 poz. 2105, as amended by
    //       the act of 9 czerwca 2022 r., Dz.U. 2022 poz. 1265; the payroll reads 425 zł for
    //       January to June);
    // 2020-2021: 1/12 of 525,12 zł = 43,76 zł (act of 30 sierpnia 2019 r., Dz.U. 2019 poz. 1835);
    // up to 2019: 1/12 of 556,02 zł = 46,33 zł (art. 32 ust. 3 as in force from 2009).
    if (year == 2022)
        return {{0.0, 300.0}, false};
    if (year >= 2020)
        return {{0.0, 43.76}, false};
    return {{0.0, 46.33}, false};
}

TFPracownikPIT2::TFPracownikPIT2(QWidget* owner) : TFFormatkaEdit(owner)
{
    setObjectName(QStringLiteral("FPracownikPIT2"));
    setWindowTitle(QStringLiteral("Odliczenie PIT-2"));
    m_employeeId = GetParameter(QStringLiteral("IDPracownika")).toInt();
    auto* form = new QFormLayout(Client);
    ERok = numEdit(Client, "ERok", 0);
    EUP = numEdit(Client, "EUP", 2);
    EUCP = numEdit(Client, "EUCP", 2);
    EKUP_UP = numEdit(Client, "EKUP_UP", 2);
    form->addRow(QStringLiteral("Rok"), ERok);
    form->addRow(QStringLiteral("Miesięczne odliczenie - umowa o pracę"), EUP);
    form->addRow(QStringLiteral("Miesięczne odliczenie -  umowy cywilno-prawne"), EUCP);
    form->addRow(QStringLiteral("Koszty uzyskania przychodu (UP)"), EKUP_UP);
    InsertCommand->SetCommandText(kInsert);
    UpdateCommand->SetCommandText(kUpdate);
    InsertReturnsID = true;
    AddBinding(QStringLiteral("Rok"), 'f', ERok);
    AddBinding(QStringLiteral("UP"), 'f', EUP);
    AddBinding(QStringLiteral("UCP"), 'f', EUCP);
    AddBinding(QStringLiteral("KUP_UP"), 'f', EKUP_UP);
}

int TFPracownikPIT2::year() const
{
    return int(std::lround(ERok->Value()));
}

void TFPracownikPIT2::PrepareForm(bool /*prepare*/)
{
    if (Mode == 1) {
        setWindowTitle(QStringLiteral("Dodawanie odliczenia PIT-2"));
        LoadBindings(nullptr);
        ERok->SetValue(QDate::currentDate().year());
    } else {
        SetObjectID(RowData->FieldByName(QStringLiteral("ID"))->AsInteger());
        setWindowTitle(QStringLiteral("Edycja odliczenia PIT-2"));
        LoadBindings(RowData);
    }
    LName->setText(QString::number(year()));
    ERok->setFocus();
}

void TFPracownikPIT2::BOKClick()
{
    TPBNumEdit::CheckValues(Client);
    const Amounts amounts = AllowedAmounts(year());
    const auto allowed = [&amounts](double value) {
        for (double amount : amounts.allowed)
            if (sameAmount(value, amount))
                return true;
        return false;
    };
    QString message = QStringLiteral("Kwota odliczenia musi wynosić 0, 100, 150 lub 300 zł!");
    if (!amounts.sumCapped)
        message = QStringLiteral("Kwota odliczenia musi wynosić 0 lub ") + amountText(amounts.allowed.last()) +
                  QStringLiteral(" zł!");
    if (!allowed(EUP->Value()))
        throw EQuenta(EUP, nullptr, message);
    if (!allowed(EUCP->Value()))
        throw EQuenta(EUCP, nullptr, message);
    if (amounts.sumCapped && EUP->Value() + EUCP->Value() > 300.0 + 0.005)
        throw EQuenta(EUP, nullptr, QStringLiteral("Suma kwot odliczenia UP i UCP nie może przekraczać 300 zł!"));
    // Read on the card's connection, so statements typed on the open card count; a failing read
    // raises and keeps the form open rather than let a second statement of the year in.
    const dormo::db::Recordset rows =
        Connection()->Query(kSameYear, {{QStringLiteral("pracownik"), m_employeeId},
                                        {QStringLiteral("rok"), year()},
                                        {QStringLiteral("id"), Mode == 2 ? GetObjectID() : -1}});
    if (rows && !rows->AtEnd())
        throw EQuenta(ERok, nullptr, QStringLiteral("Dla podanego roku już istnieje wiersz odliczenia od podatku!"));
}

void TFPracownikPIT2::ApplyChanges(TParameters* parameters)
{
    StoreBindings(parameters);
    if (Mode == 2)
        parameters->ParamByName(QStringLiteral("ID"))->Value = GetObjectID();
    parameters->ParamByName(QStringLiteral("ID_Pracownika"))->Value = m_employeeId;
    parameters->ParamByName(QStringLiteral("Rok"))->Value = year();
    DataM->RefreshBrowsers(false, {Kind});
}

void RegisterPIT2Form()
{
    RegisterEditorClass<TFPracownikPIT2>(QStringLiteral("TFPracownikPIT2"), FPracownikPIT2);
}

#include "moc_PracownikPIT2.cpp"

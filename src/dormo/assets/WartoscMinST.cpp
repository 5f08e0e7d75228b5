#include "dormo/assets/WartoscMinST.h"

#include <QDate>
#include <QFormLayout>
#include <QGroupBox>
#include <QSpinBox>
#include <QVBoxLayout>

#include "dormo/core/Globals.h"
#include "platform/db/ADOCommand.h"
#include "platform/db/ADODataSet.h"
#include "platform/db/Field.h"
#include "platform/db/Parameters.h"
#include "platform/editpack/PBNumEdit.h"
#include "platform/tools/AlgoTools.h"

namespace {

bool hundredThousandYear(int year)
{
    return year == 2009 || year == 2010;
}

} // namespace

TFWartoscMinST::TFWartoscMinST(QWidget* owner)
    : TFFormatkaEdit(owner)
{
    setObjectName(QStringLiteral("FWartoscMinST"));
    setWindowTitle(QStringLiteral("Parametry amortyzacji środków trwałych"));
    LabelName->hide();
    LName->hide();
    auto* column = new QVBoxLayout(Client);
    auto* top = new QFormLayout;
    ERok = new QSpinBox(Client);
    ERok->setObjectName(QStringLiteral("ERok"));
    ERok->setRange(1899, 3000);
    EKwota = new TPBNumEdit(Client);
    EKwota->setObjectName(QStringLiteral("EKwota"));
    EKwota->SetDecimals(2);
    top->addRow(QStringLiteral("Obowiązuje w roku"), ERok);
    top->addRow(QStringLiteral("Wartość minimalna środka trwałego (PLN)"), EKwota);
    column->addLayout(top);
    GroupBox1 = new QGroupBox(QStringLiteral("Amortyzacja 50 000 €"), Client);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    auto* group = new QFormLayout(GroupBox1);
    eKursEUR = new TPBNumEdit(GroupBox1);
    eKursEUR->setObjectName(QStringLiteral("eKursEUR"));
    eKursEUR->SetDecimals(4);
    eWPLN = new TPBNumEdit(GroupBox1);
    eWPLN->setObjectName(QStringLiteral("eWPLN"));
    eWPLN->SetDecimals(0);
    group->addRow(QStringLiteral("Kurs EUR w NBP wg Art.22k pkt 12 Ustawy"), eKursEUR);
    group->addRow(QStringLiteral("Kwota w PLN"), eWPLN);
    column->addWidget(GroupBox1);
    column->addStretch(1);
    connect(ERok, &QSpinBox::valueChanged, this, &TFWartoscMinST::ERokChange);
    connect(eKursEUR, &TPBNumEdit::ValueChanged, this, &TFWartoscMinST::eKursEURChange);

    InsertCommand->SetCommandText(QString::fromLatin1(InsertSql));
    UpdateCommand->SetCommandText(QString::fromLatin1(UpdateSql));
    InsertReturnsID = true;
    // The limit is bound last: loading the rate recomputes it, the stored value then wins.
    AddBinding(QStringLiteral("WARTOSC"), 'f', EKwota);
    AddBinding(QStringLiteral("KURS_EUR"), 'f', eKursEUR);
    AddBinding(QStringLiteral("AMORTYZACJA50KE"), 'f', eWPLN);
}

double TFWartoscMinST::LimitWPLN(int year, double rate)
{
    const int factor = hundredThousandYear(year) ? 100 : 50;
    return TAlgoTools::Round(rate * factor, 1) * 1000;
}

void TFWartoscMinST::PrepareForm(bool /*prepare*/)
{
    if (Mode == 1) {
        SetObjectID(-1);
        setWindowTitle(QStringLiteral("Dodawanie parametrów amortyzacji środków trwałych"));
        // Outside a company the current month has no year yet: the calendar's stands for it.
        ERok->setValue(MiesiacAktualny.Rok != 0 ? int(MiesiacAktualny.Rok) : QDate::currentDate().year());
        recomputeLimit();
    } else if (Mode == 2 && RowData) {
        SetObjectID(RowData->Fields(0)->AsInteger());
        setWindowTitle(QStringLiteral("Edycja parametrów amortyzacji środków trwałych"));
        ERok->setValue(RowData->FieldByName(QStringLiteral("ROK"))->AsInteger());
        recomputeLimit();
        LoadBindings(RowData);
    }
    EKwota->setFocus();
}

void TFWartoscMinST::ERokChange()
{
    recomputeLimit();
}

void TFWartoscMinST::eKursEURChange()
{
    recomputeLimit();
}

void TFWartoscMinST::recomputeLimit()
{
    const int year = ERok->value();
    GroupBox1->setTitle(hundredThousandYear(year) ? QStringLiteral("Amortyzacja 100 000 €")
                                                  : QStringLiteral("Amortyzacja 50 000 €"));
    eWPLN->SetValue(LimitWPLN(year, eKursEUR->Value()));
}

void TFWartoscMinST::ApplyChanges(TParameters* parameters)
{
    if (Mode == 2) parameters->ParamByName(QStringLiteral("ID"))->Value = GetObjectID();
    parameters->ParamByName(QStringLiteral("ROK"))->Value = ERok->value();
    StoreBindings(parameters);
}

#include "moc_WartoscMinST.cpp"

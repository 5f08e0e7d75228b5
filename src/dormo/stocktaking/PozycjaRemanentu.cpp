#include "dormo/stocktaking/PozycjaRemanentu.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "dormo/core/Data.h"
#include "dormo/core/Globals.h"
#include "dormo/stocktaking/JednostkaMiary.h"
#include "dormo/stocktaking/JednostkaMiaryB.h"
#include "platform/db/ADOCommand.h"
#include "platform/db/ADOConnection.h"
#include "platform/db/ADODataSet.h"
#include "platform/db/Field.h"
#include "platform/db/Parameters.h"
#include "platform/editpack/PBNumEdit.h"
#include "platform/tools/AlgoTools.h"

namespace {

TPBNumEdit* itemNumber(QWidget* parent, const char* name, bool readOnly)
{
    auto* edit = new TPBNumEdit(parent);
    edit->setObjectName(QLatin1String(name));
    edit->SetDecimals(2);
    edit->setReadOnly(readOnly);
    if (readOnly)
        edit->setFocusPolicy(Qt::NoFocus);
    return edit;
}

} // namespace

TFPozycjaRemanentu::TFPozycjaRemanentu(QWidget* owner)
    : TFFormatkaEdit(owner)
{
    setObjectName(QStringLiteral("FPozycjaRemanentu"));
    setWindowTitle(QStringLiteral("Dodawanie nowej pozycji remanentu"));
    auto* layout = new QFormLayout(Client);
    EArtykul = new QLineEdit(Client);
    EArtykul->setObjectName(QStringLiteral("EArtykul"));
    EArtykul->setMaxLength(30);
    layout->addRow(QStringLiteral("Artykuł"), EArtykul);
    EJednostkaMiary = new QLineEdit(Client);
    EJednostkaMiary->setObjectName(QStringLiteral("EJednostkaMiary"));
    EJednostkaMiary->setMaxLength(TFJednostkaMiary::NameLength);
    BWybierz = new QPushButton(QStringLiteral("Wybierz"), Client);
    BWybierz->setObjectName(QStringLiteral("BWybierz"));
    BWybierz->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_J));
    auto* unit = new QHBoxLayout;
    unit->addWidget(EJednostkaMiary);
    unit->addWidget(BWybierz);
    layout->addRow(QStringLiteral("JM"), unit);
    EIlosc = itemNumber(Client, "EIlosc", false);
    layout->addRow(QStringLiteral("Ilość"), EIlosc);
    ECena = itemNumber(Client, "ECena", false);
    layout->addRow(QStringLiteral("Cena zakupu"), ECena);
    EWartosc = itemNumber(Client, "EWartosc", true);
    layout->addRow(QStringLiteral("Wartość zakupu"), EWartosc);
    ECenaNabycia = itemNumber(Client, "ECenaNabycia", false);
    layout->addRow(QStringLiteral("Cena nabycia"), ECenaNabycia);
    EWartoscNabycia = itemNumber(Client, "EWartoscNabycia", true);
    layout->addRow(QStringLiteral("Wartość nabycia"), EWartoscNabycia);
    EUwagi = new QLineEdit(Client);
    EUwagi->setObjectName(QStringLiteral("EUwagi"));
    EUwagi->setMaxLength(50);
    layout->addRow(QStringLiteral("Uwagi"), EUwagi);

    for (TPBNumEdit* edit : {EIlosc, ECena, ECenaNabycia})
        connect(edit, &TPBNumEdit::ValueChanged, this, [this] { ECenaChange(); });
    connect(EArtykul, &QLineEdit::textChanged, this, [this] { EArtykulChange(); });
    connect(EUwagi, &QLineEdit::textChanged, this, [this] { EArtykulChange(); });
    connect(BWybierz, &QPushButton::clicked, this, [this] { RunHandler([this] { BWybierzClick(); }); });

    InsertCommand->SetCommandText(QString::fromLatin1(InsertSql));
    UpdateCommand->SetCommandText(QString::fromLatin1(UpdateSql));
    InsertReturnsID = true;
}

void TFPozycjaRemanentu::PrepareForm(bool /*prepare*/)
{
    m_remanent = GetParameter(QStringLiteral("NrRemanentu")).toInt();
    if (Mode == 2 && RowData) {
        setWindowTitle(QStringLiteral("Zmiana pozycji remanentu"));
        SetObjectID(RowData->FieldByName(QStringLiteral("ID"))->AsInteger());
        EArtykul->setText(RowData->FieldByName(QStringLiteral("ARTYKUL"))->AsString().trimmed());
        EJednostkaMiary->setText(RowData->FieldByName(QStringLiteral("JEDNOSTKA_MIARY"))->AsString().trimmed());
        EIlosc->SetValue(RowData->FieldByName(QStringLiteral("ILOSC"))->AsFloat());
        ECena->SetValue(RowData->FieldByName(QStringLiteral("CENA"))->AsFloat());
        ECenaNabycia->SetValue(RowData->FieldByName(QStringLiteral("CENANABYCIA"))->AsFloat());
        EUwagi->setText(RowData->FieldByName(QStringLiteral("UWAGI"))->AsString());
    } else {
        setWindowTitle(QStringLiteral("Dodawanie nowej pozycji remanentu"));
        EArtykul->clear();
        EJednostkaMiary->clear();
        EIlosc->SetValue(0);
        ECena->SetValue(0);
        ECenaNabycia->SetValue(0);
    }
    ECenaChange();
    EArtykulChange();
    EArtykul->setFocus();
}

void TFPozycjaRemanentu::ECenaChange()
{
    // Quantities and prices have two decimals; the values are kept to the grosz they are
    // stored with, so the list's totals add up what the items show.
    for (TPBNumEdit* edit : {EIlosc, ECena, ECenaNabycia}) {
        if (edit->Value() > MaxValue)
            edit->SetValue(MaxValue);
        else if (edit->Value() < -MaxValue)
            edit->SetValue(-MaxValue);
    }
    EWartosc->SetValue(TAlgoTools::Round(ECena->Value() * EIlosc->Value(), 0.01));
    EWartoscNabycia->SetValue(TAlgoTools::Round(ECenaNabycia->Value() * EIlosc->Value(), 0.01));
}

void TFPozycjaRemanentu::EArtykulChange()
{
    LName->setText(EArtykul->text());
}

void TFPozycjaRemanentu::BWybierzClick()
{
    const QString key = DataM->SelectFromBrowser(TFJednostkaMiaryB::UnitsKind, QStringLiteral("0"), TargetCommand);
    if (key.toInt() > 0) {
        EJednostkaMiary->setText(Connection()
                                     ->Scalar(QStringLiteral("select nazwa from KP_jednostka_miary where id = :id"),
                                              {{QStringLiteral("id"), key.toInt()}})
                                     .toString());
    }
    EJednostkaMiary->setFocus();
}

void TFPozycjaRemanentu::ApplyChanges(TParameters* parameters)
{
    if (Mode == 1) {
        // Read on the stock-taking's connection, so the items not yet committed count.
        const int last = Connection()
                             ->Scalar(QStringLiteral("select max(nr_pozycji) from KP_pozycja_remanentu "
                                                     "where ID_Remanentu = :id"),
                                      {{QStringLiteral("id"), m_remanent}})
                             .toInt();
        parameters->ParamByName(QStringLiteral("parID_Remanentu"))->Value = m_remanent;
        parameters->ParamByName(QStringLiteral("parNr_Pozycji"))->Value = last + 1;
    } else {
        parameters->ParamByName(QStringLiteral("parID"))->Value = GetObjectID();
    }
    parameters->ParamByName(QStringLiteral("parArtykul"))->Value = EArtykul->text();
    parameters->ParamByName(QStringLiteral("parJednostka_Miary"))->Value = EJednostkaMiary->text();
    parameters->ParamByName(QStringLiteral("parIlosc"))->Value = EIlosc->Value();
    parameters->ParamByName(QStringLiteral("parCena"))->Value = ECena->Value();
    parameters->ParamByName(QStringLiteral("parCenaNabycia"))->Value = ECenaNabycia->Value();
    parameters->ParamByName(QStringLiteral("parWartoscZakupu"))->Value = EWartosc->Value();
    parameters->ParamByName(QStringLiteral("parWartoscNabycia"))->Value = EWartoscNabycia->Value();
    parameters->ParamByName(QStringLiteral("parUwagi"))->Value = EUwagi->text();
}

#include "moc_PozycjaRemanentu.cpp"

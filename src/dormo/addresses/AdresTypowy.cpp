#include "dormo/addresses/AdresTypowy.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

#include "dormo/addresses/AddressTools.h"
#include "dormo/core/Configuration.h"
#include "dormo/core/Data.h"
#include "dormo/filters/ContractorFilters.h"
#include "dormo/framework/Formatka.h"
#include "platform/db/ADODataSet.h"
#include "platform/db/Field.h"
#include "platform/db/Parameters.h"

namespace {

constexpr int kTypicalCountryKind = 39;
constexpr int kTypicalOfficeKind = 5;

QLabel* typicalPanel(QWidget* parent, const char* name)
{
    auto* p = new QLabel(QStringLiteral("[Wybierz]"), parent);
    p->setObjectName(QString::fromLatin1(name));
    p->setFrameShape(QFrame::StyledPanel);
    return p;
}

QToolButton* typicalChooser(QWidget* parent, const char* name)
{
    auto* b = new QToolButton(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setText(QStringLiteral("…"));
    b->setToolTip(QStringLiteral("Wciśnij spację żeby wybrać"));
    return b;
}

} // namespace

TFAdresTypowy::TFAdresTypowy(QWidget* owner)
    : TFFormatkaEdit(owner)
{
    setObjectName(QStringLiteral("FAdresTypowy"));
    setWindowTitle(QStringLiteral("Adres typowy"));
    LabelName->setText(QStringLiteral("Adres typowy"));
    LName->hide();
    auto* grid = new QGridLayout(Client);
    EKraj = typicalPanel(Client, "EKraj");
    BKraj = typicalChooser(Client, "BKraj");
    EWojewodztwo = new QComboBox(Client);
    EWojewodztwo->setObjectName(QStringLiteral("EWojewodztwo"));
    EWojewodztwo->setEditable(true);
    EWojewodztwo->addItems(TFCKontrahentWojewodztwo::Names());
    EWojewodztwo->lineEdit()->setMaxLength(20);
    EPowiat = FormLineEdit(Client, "EPowiat", 40);
    EGmina = FormLineEdit(Client, "EGmina", 60);
    EMiejscowosc = FormLineEdit(Client, "EMiejscowosc", 60);
    EKod = FormLineEdit(Client, "EKod", 60);
    EPoczta = FormLineEdit(Client, "EPoczta", 60);
    EUrzad = typicalPanel(Client, "EUrzad");
    BUrzad = typicalChooser(Client, "BUrzad");
    EFiltruj = new QCheckBox(QStringLiteral("Używaj do filtrowania"), Client);
    EFiltruj->setObjectName(QStringLiteral("EFiltruj"));
    int row = 0;
    const auto put = [&](const QString& caption, QWidget* field, QWidget* button = nullptr) {
        grid->addWidget(new QLabel(caption, Client), row, 0);
        grid->addWidget(field, row, 1);
        if (button) grid->addWidget(button, row, 2);
        ++row;
    };
    put(QStringLiteral("Kraj"), EKraj, BKraj);
    put(QStringLiteral("Województwo"), EWojewodztwo);
    put(QStringLiteral("Powiat"), EPowiat);
    put(QStringLiteral("Gmina"), EGmina);
    put(QStringLiteral("Miejscowość"), EMiejscowosc);
    put(QStringLiteral("Kod pocztowy"), EKod);
    put(QStringLiteral("Poczta"), EPoczta);
    put(QStringLiteral("Urząd Skarbowy"), EUrzad, BUrzad);
    grid->addWidget(EFiltruj, row++, 1, 1, 2);
    grid->setRowStretch(row, 1);
    grid->setColumnStretch(1, 1);
    connect(BKraj, &QToolButton::clicked, this, [this] { RunHandler([this] { BKrajClick(); }); });
    connect(BUrzad, &QToolButton::clicked, this, [this] { RunHandler([this] { BUrzadClick(); }); });

    InsertCommand->SetCommandText(QString::fromLatin1(InsertSql));
    UpdateCommand->SetCommandText(QString::fromLatin1(UpdateSql));
    InsertReturnsID = true;
}

void TFAdresTypowy::PrepareForm(bool /*prepare*/)
{
    if (Mode == 1) {
        setWindowTitle(QStringLiteral("Dodawanie adresu typowego"));
        SymKrajuAdresu = QStringLiteral("PL");
        EKraj->setText(QStringLiteral("Polska"));
        for (QLineEdit* e : {EPowiat, EGmina, EMiejscowosc, EKod, EPoczta})
            e->clear();
        EWojewodztwo->setCurrentIndex(-1);
        EWojewodztwo->setEditText(QString());
        EFiltruj->setChecked(true);
        IdUrzedu = 0;
        EUrzad->setText(QStringLiteral("[Wybierz]"));
    } else if (Mode == 2 && RowData) {
        SetObjectID(RowData->Fields(0)->AsInteger());
        setWindowTitle(QStringLiteral("Edycja adresu typowego"));
        const auto text = [this](const char* name) {
            return RowData->FieldByName(QString::fromLatin1(name))->AsString().trimmed();
        };
        SymKrajuAdresu = text("SYM_KRAJU");
        TADOConnection* connection = Connection();
        IdUrzedu = connection->Scalar(QStringLiteral("select IDUrzeduSkarbowego from KP_ADRES_TYPOWY where ID = :id"),
                                      {{QStringLiteral("id"), GetObjectID()}})
                       .toInt();
        EKraj->setText(Adresy::CountryName(*connection, SymKrajuAdresu));
        EUrzad->setText(IdUrzedu != 0 ? Adresy::OfficeName(*connection, IdUrzedu, false) : QStringLiteral("[Wybierz]"));
        EWojewodztwo->setEditText(text("WOJEWODZTWO"));
        EPowiat->setText(text("POWIAT"));
        EGmina->setText(text("GMINA"));
        EMiejscowosc->setText(text("MIEJSCOWOSC"));
        EKod->setText(text("KOD_POCZTOWY"));
        EPoczta->setText(text("POCZTA"));
        EFiltruj->setChecked(RowData->FieldByName(QStringLiteral("DoFiltra"))->AsInteger() != 0);
    }
    EWojewodztwo->setFocus();
}

void TFAdresTypowy::BKrajClick()
{
    const QString chosen = DataM->SelectFromBrowser(kTypicalCountryKind, SymKrajuAdresu, TargetCommand).trimmed();
    if (chosen.isEmpty() || chosen == u"0") return;
    SymKrajuAdresu = chosen;
    const QString name = Adresy::CountryName(*Connection(), chosen);
    if (!name.isEmpty()) EKraj->setText(name);
    // Voivodeships are Polish.
    if (chosen != u"PL") EWojewodztwo->setEditText(QString());
}

void TFAdresTypowy::BUrzadClick()
{
    const int chosen = DataM->SelectFromBrowser(kTypicalOfficeKind, QString::number(IdUrzedu), TargetCommand).toInt();
    if (chosen == 0) return;
    IdUrzedu = chosen;
    EUrzad->setText(Adresy::OfficeName(*Connection(), chosen, ProgramOptions::UzywajEDeklaracji != 0));
}

void TFAdresTypowy::ApplyChanges(TParameters* parameters)
{
    if (Mode == 2) parameters->ParamByName(QStringLiteral("parID"))->Value = GetObjectID();
    parameters->ParamByName(QStringLiteral("parSYM_KRAJU"))->Value = SymKrajuAdresu;
    parameters->ParamByName(QStringLiteral("parIDUrzeduSkarbowego"))->Value = IdUrzedu;
    parameters->ParamByName(QStringLiteral("parPOWIAT"))->Value = EPowiat->text();
    parameters->ParamByName(QStringLiteral("parWOJEWODZTWO"))->Value = EWojewodztwo->currentText();
    parameters->ParamByName(QStringLiteral("parGMINA"))->Value = EGmina->text();
    parameters->ParamByName(QStringLiteral("parMIEJSCOWOSC"))->Value = EMiejscowosc->text();
    parameters->ParamByName(QStringLiteral("parKOD_POCZTOWY"))->Value = EKod->text();
    parameters->ParamByName(QStringLiteral("parPOCZTA"))->Value = EPoczta->text();
    parameters->ParamByName(QStringLiteral("parDoFiltra"))->Value = EFiltruj->isChecked() ? 1 : 0;
}

#include "moc_AdresTypowy.cpp"

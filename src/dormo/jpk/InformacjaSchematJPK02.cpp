#include "dormo/jpk/InformacjaSchematJPK02.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "database/procedures/JpkReadiness.h"
#include "dormo/core/Data.h"
#include "dormo/core/Globals.h"
#include "dormo/framework/EditFormRunner.h"
#include "dormo/framework/FormDateEdit.h"
#include "dormo/jpk/JpkSchemas.h"
#include "dormo/ledger/PrintPreparation.h"
#include "dormo/periods/OptionalMessages.h"
#include "platform/base/MsgBox.h"
#include "platform/base/UiService.h"
#include "platform/db/ADOConnection.h"
#include "platform/db/ADODataSet.h"
#include "platform/db/Field.h"
#include "platform/db/Parameters.h"
#include "platform/db/ProcedureRegistry.h"
#include "platform/vcl/Exception.h"

namespace {

// The message asked before a period is marked ready (its text is kept in KP_DSA_OPCJE).
constexpr int kReadyQuestion = 19;
// This program's code among the programs sharing the readiness records.
constexpr int kProgramCode = 2;

const QString kNoContractor = QStringLiteral(
    "W ewidencjach deklaracji VAT tej firmy (lub powiązanych) znaleziono wpisy, które nie posiadają wskazanego "
    "kontrahenta, bądź dane kontrahenta są niepełne.\nWpisy te muszą zostać usunięte bądź uzupełnione o brakujące "
    "dane aby można było sporządzać plik JPK.");

QDate storedDate(TADODataSet* row, const char* column)
{
    return QDate::fromString(row->FieldByName(QString::fromLatin1(column))->AsString().left(10), Qt::ISODate);
}

void setParameter(TParameters* parameters, const QString& name, const QVariant& value)
{
    TParameter* p = parameters->FindParam(name);
    if (!p) p = parameters->CreateParameter(name, ftUnknown, pdInput, 0, QVariant());
    p->Value = value;
}

} // namespace

TFInformacjaSchematJPK02::TFInformacjaSchematJPK02(QWidget* owner) : TFFormatkaEdit(owner)
{
    setObjectName(QStringLiteral("FInformacjaSchematJPK02"));
    auto* layout = new QGridLayout(Client);
    const auto label = [this](const QString& text) { return new QLabel(text, Client); };

    cbSchemat = new QComboBox(Client);
    cbSchemat->setObjectName(QStringLiteral("cbSchemat"));
    for (int code : OferowaneSchematyJPK(MiesiacAktualny.Rok))
        cbSchemat->addItem(NazwaSchematuJPK(code), code);
    layout->addWidget(label(QStringLiteral("Schemat")), 0, 0);
    layout->addWidget(cbSchemat, 0, 1, 1, 4);

    dtOkresOd = FormDateEdit(Client, "dtOkresOd");
    dtOkresDo = FormDateEdit(Client, "dtOkresDo");
    BWyborOkresu = new QPushButton(QStringLiteral("..."), Client);
    BWyborOkresu->setObjectName(QStringLiteral("BWyborOkresu"));
    layout->addWidget(label(QStringLiteral("Za okres")), 1, 0);
    layout->addWidget(dtOkresOd, 1, 1);
    layout->addWidget(label(QStringLiteral("do")), 1, 2);
    layout->addWidget(dtOkresDo, 1, 3);
    layout->addWidget(BWyborOkresu, 1, 4);

    cbStan = new QCheckBox(
        QStringLiteral("Dane firmy za wybrany okres są gotowe do przetwarzania przez program Velmo JPK"), Client);
    cbStan->setObjectName(QStringLiteral("cbStan"));
    layout->addWidget(label(QStringLiteral("Stan")), 2, 0);
    layout->addWidget(cbStan, 2, 1, 1, 4);

    edUwagi = new QLineEdit(Client);
    edUwagi->setObjectName(QStringLiteral("edUwagi"));
    layout->addWidget(label(QStringLiteral("Uwagi")), 3, 0);
    layout->addWidget(edUwagi, 3, 1, 1, 4);

    cbRodzajKorektyV7 = new QCheckBox(
        QStringLiteral("Oznacz plik jako korektę za dany okres, która będzie dotyczyć:"), Client);
    cbRodzajKorektyV7->setObjectName(QStringLiteral("cbRodzajKorektyV7"));
    rbKorekta1 = new QRadioButton(QStringLiteral("części deklaracyjnej i ewidencyjnej  pliku"), Client);
    rbKorekta1->setObjectName(QStringLiteral("rbKorekta1"));
    rbKorekta2 = new QRadioButton(QStringLiteral("wyłącznie części deklaracyjnej pliku"), Client);
    rbKorekta2->setObjectName(QStringLiteral("rbKorekta2"));
    rbKorekta3 = new QRadioButton(QStringLiteral("wyłącznie części ewidencyjnej  pliku"), Client);
    rbKorekta3->setObjectName(QStringLiteral("rbKorekta3"));
    // The three parts are unticked together when the box is cleared.
    auto* parts = new QButtonGroup(this);
    parts->setExclusive(false);
    for (QRadioButton* part : {rbKorekta1, rbKorekta2, rbKorekta3}) {
        parts->addButton(part);
        connect(part, &QRadioButton::toggled, this, [this, part](bool on) {
            if (!on) return;
            for (QRadioButton* other : {rbKorekta1, rbKorekta2, rbKorekta3})
                if (other != part) other->setChecked(false);
        });
    }
    cbKorekta = new QCheckBox(QStringLiteral("Oznacz jako korektę za dany okres"), Client);
    cbKorekta->setObjectName(QStringLiteral("cbKorekta"));
    layout->addWidget(cbRodzajKorektyV7, 4, 1, 1, 4);
    layout->addWidget(rbKorekta1, 5, 1, 1, 4);
    layout->addWidget(rbKorekta2, 6, 1, 1, 4);
    layout->addWidget(rbKorekta3, 7, 1, 1, 4);
    layout->addWidget(cbKorekta, 8, 1, 1, 4);
    layout->setRowStretch(9, 1);

    IdFirmy = GetParameter(QStringLiteral("IDFirmyJPK")).toInt();

    connect(cbSchemat, &QComboBox::currentIndexChanged, this, [this] { RunHandler([this] { cbSchematChange(); }); });
    connect(BWyborOkresu, &QPushButton::clicked, this, [this] { RunHandler([this] { BWyborOkresuClick(); }); });
    connect(cbRodzajKorektyV7, &QCheckBox::clicked, this, [this] { RunHandler([this] { cbRodzajKorektyV7Click(); }); });
}

void TFInformacjaSchematJPK02::UstawSchemat(int code)
{
    cbSchemat->setCurrentIndex(cbSchemat->findData(code));
}

int TFInformacjaSchematJPK02::WybranySchemat() const
{
    return cbSchemat->currentIndex() < 0 ? -1 : cbSchemat->currentData().toInt();
}

void TFInformacjaSchematJPK02::UstawWidocznoscKorekty()
{
    const bool v7 = CzySchematV7(WybranySchemat());
    cbRodzajKorektyV7->setVisible(v7);
    for (QRadioButton* part : {rbKorekta1, rbKorekta2, rbKorekta3})
        part->setVisible(v7);
    cbKorekta->setVisible(!v7);
    if (v7) {
        cbKorekta->setChecked(false);
    } else {
        cbRodzajKorektyV7->setChecked(false);
        for (QRadioButton* part : {rbKorekta1, rbKorekta2, rbKorekta3}) {
            part->setChecked(false);
            part->setEnabled(false);
        }
    }
}

void TFInformacjaSchematJPK02::cbSchematChange()
{
    UstawWidocznoscKorekty();
}

void TFInformacjaSchematJPK02::cbRodzajKorektyV7Click()
{
    const bool on = cbRodzajKorektyV7->isChecked();
    for (QRadioButton* part : {rbKorekta1, rbKorekta2, rbKorekta3})
        part->setEnabled(on);
    // A correction always says which part it corrects: the first until another is chosen.
    if (on && !rbKorekta1->isChecked() && !rbKorekta2->isChecked() && !rbKorekta3->isChecked())
        rbKorekta1->setChecked(true);
    if (!on)
        for (QRadioButton* part : {rbKorekta1, rbKorekta2, rbKorekta3})
            part->setChecked(false);
}

int TFInformacjaSchematJPK02::TypKorekty() const
{
    if (!CzySchematV7(WybranySchemat())) return cbKorekta->isChecked() ? 3 : 0;
    if (!cbRodzajKorektyV7->isChecked()) return 0;
    if (rbKorekta2->isChecked()) return 2;
    if (rbKorekta3->isChecked()) return 3;
    return 1;
}

void TFInformacjaSchematJPK02::PrepareForm(bool /*prepare*/)
{
    // The record is written by its procedure when OK passes its checks (see BOKClick).
    ExecuteOnSave = false;
    m_recordCompany = IdFirmy;
    if (Mode == 1) {
        UstawSchemat(ksJPK_V7);
        cbStan->setChecked(false);
        setWindowTitle(QStringLiteral("Dodawanie nowej pozycji"));
        // The period starts as the company's working month.
        const QString month = Connection()
                                  ->Scalar(QStringLiteral("select KP_MIESIAC_AKTUALNY from FIRMA where ID_FIRMY = :pIDFirmy"),
                                           {{QStringLiteral("pIDFirmy"), IdFirmy}})
                                  .toString();
        QDate start = QDate::fromString(month.left(10), Qt::ISODate);
        if (!start.isValid()) start = QDate(1899, 12, 30);
        dtOkresOd->setDate(start);
        dtOkresDo->setDate(QDate(start.year(), start.month(), start.daysInMonth()));
        edUwagi->clear();
        cbKorekta->setChecked(false);
        cbRodzajKorektyV7->setChecked(false);
        for (QRadioButton* part : {rbKorekta1, rbKorekta2, rbKorekta3}) {
            part->setChecked(false);
            part->setEnabled(false);
        }
    } else if (RowData) {
        SetObjectID(RowData->FieldByName(QStringLiteral("ID_INFORMACJE_SCHEMAT_JPK"))->AsInteger());
        m_recordCompany = RowData->FieldByName(QStringLiteral("ID_FIRMY"))->AsInteger();
        const int code = RowData->FieldByName(QStringLiteral("KOD_SCHEMATU"))->AsInteger();
        UstawSchemat(code);
        dtOkresOd->setDate(storedDate(RowData, "DATA_OD"));
        dtOkresDo->setDate(storedDate(RowData, "DATA_DO"));
        cbStan->setChecked(RowData->FieldByName(QStringLiteral("STAN"))->AsInteger() != 0);
        setWindowTitle(QStringLiteral("Zmiana stanu gotowości"));
        const int correction = RowData->FieldByName(QStringLiteral("TYP_KOREKTY"))->AsInteger();
        cbKorekta->setChecked(false);
        const bool v7 = CzySchematV7(code);
        const bool threePart = v7 && correction >= 1 && correction <= 3;
        cbRodzajKorektyV7->setChecked(threePart);
        rbKorekta1->setChecked(threePart && correction == 1);
        rbKorekta2->setChecked(threePart && correction == 2);
        rbKorekta3->setChecked(threePart && correction == 3);
        for (QRadioButton* part : {rbKorekta1, rbKorekta2, rbKorekta3})
            part->setEnabled(threePart);
        if (!v7) cbKorekta->setChecked(correction == 3);
        // The schema and the period of a record stay as it was added.
        for (QWidget* fixed : std::initializer_list<QWidget*>{cbSchemat, dtOkresOd, dtOkresDo, BWyborOkresu})
            fixed->setEnabled(false);
        edUwagi->setText(RowData->FieldByName(QStringLiteral("OPIS"))->AsString());
    }
    UstawWidocznoscKorekty();
    // The title bar names the company the record is kept for.
    LName->setText(Connection()
                       ->Scalar(QStringLiteral("select NAZWA from FIRMA where ID_FIRMY = :id"),
                                {{QStringLiteral("id"), m_recordCompany}})
                       .toString()
                       .trimmed());
}

void TFInformacjaSchematJPK02::BWyborOkresuClick()
{
    Dormos::TFZakresDat dialog(this);
    dialog.SetDateParams(IdFirmy, dtOkresOd->date().year(), {dtOkresOd->date(), dtOkresDo->date()});
    if (UiService::Current().RunModal(dialog) != QDialog::Accepted) return;
    const Dormos::TOkresWydruku range = dialog.Okres();
    dtOkresOd->setDate(range.Od);
    dtOkresDo->setDate(range.Do);
}

void TFInformacjaSchematJPK02::BOKClick()
{
    if (WybranySchemat() < 0) {
        MsgBoxAlert(QStringLiteral("Wybierz właściwy schemat!"));
        SetModalResult(mrNone);
        return;
    }
    if (WybranySchemat() == ksJPK_VAT && dtOkresDo->date() >= QDate(2020, 10, 1)) {
        MsgBoxAlert(QStringLiteral("Po 1 października 2020 nie można wybierać schematu JPK_VAT.\nZamiast tego wybierz JPK_V7"));
        SetModalResult(mrNone);
        return;
    }
    if (cbStan->isChecked()) {
        if (ShowOptionalMessageEx(kReadyQuestion, true) == OptionalAnswerNo) {
            SetModalResult(mrNone);
            return;
        }
        // The registers of the record's own company, also when the list shows another one than
        // the company the user works in.
        if (!dormo::database::KP_JP_CzyPustyKontrahent(*Connection(), m_recordCompany, dtOkresOd->date(),
                                                       dtOkresDo->date())
                 .isEmpty()) {
            MsgBoxAlert(kNoContractor);
            cbStan->setChecked(false);
        }
    }
    TParameters parameters;
    ApplyChanges(&parameters);
    // Under a savepoint of the caller's transaction: a failed write leaves it usable for another OK.
    std::vector<dormo::db::RowSet> rows;
    Connection()->RunInTransaction([&](TADOConnection& connection) {
        rows = dormo::db::CallProcedure(
            connection, dormo::db::RequireProcedure(QStringLiteral("KP_MODYFIKUJ_INFORMACJE_JPK")), parameters);
        return true;
    });
    if (Mode == 1) {
        if (rows.empty() || rows.front().rows.empty())
            throw Exception(QStringLiteral("Procedura KP_MODYFIKUJ_INFORMACJE_JPK nie zwróciła identyfikatora wpisu."));
        SetObjectID(rows.front().rows.front().value(0).toInt());
    }
}

void TFInformacjaSchematJPK02::ApplyChanges(TParameters* parameters)
{
    if (!parameters) return;
    setParameter(parameters, QStringLiteral("KONTEKST"), Mode == 1 ? 0 : 1);
    setParameter(parameters, QStringLiteral("PRG_KOD"), kProgramCode);
    setParameter(parameters, QStringLiteral("ID_Uzytkownika"), TAktualnyUzytkownik::ID);
    setParameter(parameters, QStringLiteral("ID_INFORMACJE_SCHEMAT_JPK"), Mode == 1 ? 0 : GetObjectID());
    setParameter(parameters, QStringLiteral("ID_FIRMY"), m_recordCompany);
    setParameter(parameters, QStringLiteral("STAN"), cbStan->isChecked() ? 1 : 0);
    setParameter(parameters, QStringLiteral("UWAGI"), edUwagi->text());
    setParameter(parameters, QStringLiteral("KOD_SCHEMATU"), WybranySchemat());
    setParameter(parameters, QStringLiteral("DATA_OD"), dtOkresOd->date());
    setParameter(parameters, QStringLiteral("DATA_DO"), dtOkresDo->date());
    setParameter(parameters, QStringLiteral("Typ_korekty"), TypKorekty());
}

namespace {
QPointer<TFInformacjaSchematJPK02> FInformacjaSchematJPK02;
}

void RegisterJpkReadinessForm()
{
    RegisterEditorClass<TFInformacjaSchematJPK02>(QStringLiteral("TFInformacjaSchematJPK02"), FInformacjaSchematJPK02);
}

#include "moc_InformacjaSchematJPK02.cpp"

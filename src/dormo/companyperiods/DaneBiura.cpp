#include "dormo/companyperiods/DaneBiura.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

#include "dormo/core/Data.h"
#include "dormo/core/EditForms.h"
#include "dormo/core/WindowRegistry.h"
#include "platform/db/ADOCommand.h"
#include "platform/db/ADOConnection.h"
#include "platform/db/ADODataSet.h"
#include "platform/db/Cursor.h"
#include "platform/db/Field.h"
#include "platform/db/Parameters.h"
#include "platform/grid/WFADODataSet.h"
#include "platform/grid/WFDBGrid.h"
#include "platform/quenta/EQuenta.h"
#include "platform/tools/DayNumbers.h"
#include "platform/tools/ListaParametrow.h"

namespace {

// The columns of a copy, from the office address: the copy's column and the office's.
constexpr std::pair<const char*, const char*> daneBiuraKolumny[] = {
    {"SYM_KRAJU", "SYM_KRAJU"},       {"WOJEWODZTWO", "WOJEWODZTWO"}, {"POWIAT", "POWIAT"},
    {"GMINA", "GMINA"},               {"MIEJSCOWOSC", "MIASTO"},      {"KOD_POCZTOWY", "KOD_POCZTOWY"},
    {"POCZTA", "POCZTA"},             {"ULICA", "ULICA"},             {"NR_DOMU", "NR_DOMU"},
    {"NR_LOKALU", "NR_LOKALU"},       {"TELEFON", "TELEFON"},         {"FAKS", "FAX"},
    {"E_MAIL", "EMAIL"},              {"KP_DATA_DO", "DATA_DO"},
};

// The copy's values of the office address: its columns by the copy's names, with the start both
// as the date (KP_DATA_OD) and as the Clarion day number (DATA_OD). Raises when it is gone.
QVariantMap daneBiuraWartosci(TADOConnection& connection, int idAdresu)
{
    const dormo::db::Recordset row = connection.Query(
        QStringLiteral("select * from KP_ADRES_BIURA where ID = :id"), {{QStringLiteral("id"), idAdresu}});
    if (!row || row->AtEnd())
        throw EQuenta(QStringLiteral("Nie znaleziono adresu biura rachunkowego (id %1).").arg(idAdresu));
    QVariantMap values;
    for (const auto& [copy, office] : daneBiuraKolumny)
        values.insert(QLatin1String(copy), row->Value(row->ColumnIndex(QLatin1String(office))));
    const QDate date =
        dormo::db::VariantToDateTime(row->Value(row->ColumnIndex(QStringLiteral("DATA_OD")))).Date();
    values.insert(QStringLiteral("KP_DATA_OD"), date.toString(Qt::ISODate));
    values.insert(QStringLiteral("DATA_OD"), DayNumber(TDateTime(date), DayCount::Clarion));
    values.insert(QStringLiteral("ID_ADRESU"), idAdresu);
    return values;
}

} // namespace

namespace Dormos {

void DodajAdresBiuraDoFirm(TADOConnection& connection, int idAdresu, const QStringList& firmy)
{
    QVariantMap values = daneBiuraWartosci(connection, idAdresu);
    QStringList columns;
    QStringList params;
    for (const auto& [copy, office] : daneBiuraKolumny) {
        columns << QLatin1String(copy);
        params << QLatin1Char(':') + QLatin1String(copy);
    }
    const QString sql = QStringLiteral("insert into ADRESY_FIRMY (ID_FIRMY, TYP_ADRESU, KP_DATA_OD, DATA_OD, ID_URZEDU_SKARBOWEGO, ") + columns.join(u", ") +
                        QStringLiteral(") values (:ID_FIRMY, 'R', :KP_DATA_OD, :DATA_OD, :ID_ADRESU, ") +
                        params.join(u", ") + QStringLiteral(")");
    for (const QString& firma : firmy) {
        values.insert(QStringLiteral("ID_FIRMY"), firma.toInt());
        connection.Exec(sql, values);
    }
}

void AktualizujAdresyFirm(TADOConnection& connection, int idAdresu)
{
    const QVariantMap values = daneBiuraWartosci(connection, idAdresu);
    QStringList sets{QStringLiteral("KP_DATA_OD = :KP_DATA_OD"), QStringLiteral("DATA_OD = :DATA_OD")};
    for (const auto& [copy, office] : daneBiuraKolumny)
        sets << QLatin1String(copy) + QStringLiteral(" = :") + QLatin1String(copy);
    connection.Exec(QStringLiteral("update ADRESY_FIRMY set ") + sets.join(u", ") +
                        QStringLiteral(" where ID_URZEDU_SKARBOWEGO = :ID_ADRESU and TYP_ADRESU = 'R'"),
                    values);
}

void UsunAdresyFirm(TADOConnection& connection, int idAdresu)
{
    connection.Exec(QStringLiteral("delete from ADRESY_FIRMY where ID_URZEDU_SKARBOWEGO = :id and TYP_ADRESU = 'R'"),
                    {{QStringLiteral("id"), idAdresu}});
}

} // namespace Dormos

TFDaneBiura::TFDaneBiura(QWidget* owner)
    : TFFormatkaEdit(owner)
{
    setObjectName(QStringLiteral("FDaneBiura"));
    setWindowTitle(QStringLiteral("Dane biura rachunkowego"));
    LabelName->setText(QStringLiteral("Dane biura rachunkowego"));
    LName->setText(LabelName->text());
    LName->adjustSize();
    auto* layout = new QVBoxLayout(Client);
    auto* fields = new QFormLayout;
    auto edit = [this, fields](const char* name, const QString& label, int length) {
        auto* e = new QLineEdit(Client);
        e->setObjectName(QLatin1String(name));
        e->setMaxLength(length);
        fields->addRow(label, e);
        return e;
    };
    eNIP = edit("eNIP", QStringLiteral("NIP"), 20);
    eNazwa = edit("eNazwa", QStringLiteral("Nazwa"), 200);
    EImie = edit("EImie", QStringLiteral("Imię"), 200);
    ENazwisko = edit("ENazwisko", QStringLiteral("Nazwisko"), 200);
    layout->addLayout(fields);

    dsAdresy = new TWFADODataSet(this);
    dsAdresy->setObjectName(QStringLiteral("dsAdresy"));
    dsAdresy->SqlSource = QStringLiteral("select  ID,DATA_OD,DATA_DO,MIASTO,ULICA,NR_DOMU,NR_LOKALU,SYM_KRAJU,"
                                         "WOJEWODZTWO,POWIAT,GMINA from KP_ADRES_BIURA with (nolock) ");
    dsAdresy->SqlMainID = QStringLiteral("ID");
    dsAdresy->SqlOrder = QStringLiteral("DATA_OD");
    DBGrid = new TWFDBGrid(Client);
    DBGrid->setObjectName(QStringLiteral("DBGrid"));
    DBGrid->IniSection = QStringLiteral("FDaneBiura");
    DBGrid->SetDataSet(dsAdresy);
    DBGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid->AddCol(QStringLiteral("DATA_OD"), QStringLiteral("Od dnia"), 80, dormo::db::ColumnKind::Date);
    DBGrid->AddCol(QStringLiteral("DATA_DO"), QStringLiteral("Do dnia"), 80, dormo::db::ColumnKind::Date);
    DBGrid->AddCol(QStringLiteral("MIASTO"), QStringLiteral("Miasto"), 200);
    DBGrid->AddCol(QStringLiteral("ULICA"), QStringLiteral("Ulica"), 150);
    DBGrid->AddCol(QStringLiteral("NR_DOMU"), QStringLiteral("Nr domu"), 60);
    DBGrid->AddCol(QStringLiteral("NR_LOKALU"), QStringLiteral("Nr mieszkania"), 80);
    layout->addWidget(DBGrid, 1);

    auto* buttons = new QHBoxLayout;
    auto button = [this, buttons](const char* name, const QString& caption, const QKeySequence& key) {
        auto* b = new QPushButton(caption, Client);
        b->setObjectName(QLatin1String(name));
        b->setFocusPolicy(Qt::ClickFocus);
        buttons->addWidget(b);
        auto* shortcut = new QShortcut(key, this);
        connect(shortcut, &QShortcut::activated, b, [b] {
            if (b->isEnabled())
                b->click();
        });
        return b;
    };
    BUInsert = button("BUInsert", QStringLiteral("&Dodaj"), QKeySequence(Qt::Key_Insert));
    BUUpdate = button("BUUpdate", QStringLiteral("&Popraw"), QKeySequence(Qt::Key_F2));
    BUDel = button("BUDel", QStringLiteral("&Usuń"), QKeySequence(Qt::Key_Delete));
    BUstaw = button("BUstaw", QStringLiteral("Dodaj do firm"), QKeySequence(Qt::CTRL | Qt::Key_F));
    buttons->addStretch();
    layout->addLayout(buttons);

    UpdateCommand->SetCommandText(QString::fromLatin1(UpdateSql));
    connect(BUInsert, &QPushButton::clicked, this, [this] { RunHandler([this] { BUInsertClick(); }); });
    connect(BUUpdate, &QPushButton::clicked, this, [this] { RunHandler([this] { BUUpdateClick(); }); });
    connect(BUDel, &QPushButton::clicked, this, [this] { RunHandler([this] { BUDelClick(); }); });
    connect(BUstaw, &QPushButton::clicked, this, [this] { RunHandler([this] { BUstawClick(); }); });
    connect(DBGrid, &QAbstractItemView::doubleClicked, this, [this] { RunHandler([this] { BUUpdateClick(); }); });
    connect(DBGrid, &TWFDBGrid::HaveRows, this, &TFDaneBiura::DBGridHaveRows);
    connect(DBGrid, &TWFDBGrid::DontHaveRows, this, &TFDaneBiura::DBGridDontHaveRows);
    DBGridDontHaveRows();
}

void TFDaneBiura::PrepareForm(bool /*prepare*/)
{
    if (Mode == 2 && RowData && !RowData->Eof()) {
        eNazwa->setText(RowData->FieldByName(QStringLiteral("Nazwa"))->AsString());
        eNIP->setText(RowData->FieldByName(QStringLiteral("NIP"))->AsString());
        EImie->setText(RowData->FieldByName(QStringLiteral("ImieWlasciciela"))->AsString());
        ENazwisko->setText(RowData->FieldByName(QStringLiteral("NazwiskoWlasciciela"))->AsString());
        setWindowTitle(QStringLiteral("Edycja danych biura rachunkowego"));
        SetObjectID(1);
    }
    openAddresses();
}

void TFDaneBiura::openAddresses()
{
    // The list reads on the form's connection, so it shows the addresses this edit has written.
    dsAdresy->SetConnection(Connection() ? Connection() : DataM->BrowseConnection);
    if (DBGrid->Initialized())
        DBGrid->RefreshIt();
    else
        DBGrid->Init();
    if (DBGrid->HasRows())
        DBGridHaveRows();
    else
        DBGridDontHaveRows();
}

void TFDaneBiura::ApplyChanges(TParameters* parameters)
{
    parameters->ParamByName(QStringLiteral("NIP"))->Value = eNIP->text();
    parameters->ParamByName(QStringLiteral("Nazwa"))->Value = eNazwa->text();
    parameters->ParamByName(QStringLiteral("ImieWlasciciela"))->Value = EImie->text();
    parameters->ParamByName(QStringLiteral("NazwiskoWlasciciela"))->Value = ENazwisko->text();
}

bool TFDaneBiura::addressFormReady()
{
    if (IsEditFormRegistered(EditFormClassOf(OfficeAddressKind))) {
        // The address form learns whose address it edits: the office.
        ListaParametrow.AddParametr(QStringLiteral("TypWlascicielaAdresu"), OfficeAddressKind);
        ListaParametrow.AddParametr(QStringLiteral("IDWlascicielaAdresu"), GetObjectID());
        ListaParametrow.AddParametr(QStringLiteral("NazwaWlascicielaAdresu"), LName->text());
        return true;
    }
    ShowNotYetAvailable(QStringLiteral("Adres biura rachunkowego"));
    return false;
}

void TFDaneBiura::BUInsertClick()
{
    if (!addressFormReady())
        return;
    DataM->InsertRecord(OfficeAddressKind, DBGrid, TargetCommand, false, false);
    openAddresses();
    DBGrid->setFocus();
}

void TFDaneBiura::BUUpdateClick()
{
    if (!BUUpdate->isEnabled() || !addressFormReady())
        return;
    const int id = DBGrid->CurrentKey().toInt();
    if (DataM->UpdateRecord(OfficeAddressKind, DBGrid, TargetCommand, false, QStringLiteral("0"), false, 0) != 0)
        Dormos::AktualizujAdresyFirm(*Connection(), id);
    openAddresses();
    DBGrid->setFocus();
}

void TFDaneBiura::BUDelClick()
{
    if (!BUDel->isEnabled())
        return;
    // The marked addresses, or the one under the cursor; the copies of each one deleted go too.
    QStringList ids = DBGrid->MarkedKeys();
    if (ids.isEmpty())
        ids << DBGrid->CurrentKey().toString();
    if (DataM->DeleteRecord(OfficeAddressKind, DBGrid, TargetCommand, false) != 0) {
        for (const QString& id : ids)
            if (Connection()->Scalar(QStringLiteral("select count(*) from KP_ADRES_BIURA where ID = :id"),
                                     {{QStringLiteral("id"), id.toInt()}})
                    .toInt() == 0)
                Dormos::UsunAdresyFirm(*Connection(), id.toInt());
    }
    openAddresses();
}

void TFDaneBiura::BUstawClick()
{
    if (!DBGrid->HasRows())
        return;
    const int id = DBGrid->CurrentKey().toInt();
    ListaParametrow.AddParametr(QStringLiteral("Kontekst"), QStringLiteral("AdresBiura"));
    QStringList firmy;
    DataM->SelectFromBrowser(CompaniesKind, QStringLiteral("0"), nullptr, false, 0, &firmy);
    if (!firmy.isEmpty())
        Dormos::DodajAdresBiuraDoFirm(*Connection(), id, firmy);
}

void TFDaneBiura::DBGridHaveRows()
{
    BUUpdate->setEnabled(true);
    BUDel->setEnabled(true);
}

void TFDaneBiura::DBGridDontHaveRows()
{
    BUUpdate->setEnabled(false);
    BUDel->setEnabled(false);
}

#include "moc_DaneBiura.cpp"

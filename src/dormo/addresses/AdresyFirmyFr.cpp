#include "dormo/addresses/AdresyFirmyFr.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "dormo/addresses/AddressOwner.h"
#include "dormo/core/Data.h"
#include "platform/base/MsgBox.h"
#include "platform/base/UiService.h"
#include "platform/db/ADOCommand.h"
#include "platform/db/ADOConnection.h"
#include "platform/grid/WFADODataSet.h"
#include "platform/grid/WFDBGrid.h"
#include "platform/vcl/Exception.h"

namespace {

constexpr int kAdresyFirmyKind = 15;

QPushButton* adresyFirmyButton(QWidget* parent, const char* name, const QString& caption, const QString& key)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QLatin1String(name));
    button->setToolTip(key);
    button->setAutoDefault(false);
    return button;
}

// A list of the company's address rows of the kinds the condition names.
TWFDBGrid* adresyFirmyGrid(QWidget* parent, const char* name, TWFADODataSet*& dataSet, const QString& kinds,
                           bool documentation)
{
    dataSet = new TWFADODataSet(parent);
    dataSet->SqlSource = QStringLiteral(
        "select ID_ADRESY_FIRMY, case when TYP_ADRESU = 'D' and KP_ZNACZNIK = 1 then 'DG' else TYP_ADRESU end "
        "RODZAJ, KP_DATA_OD, KP_DATA_DO, MIEJSCOWOSC, ULICA, NR_DOMU, NR_LOKALU, KOD_POCZTOWY, POCZTA, "
        "case KP_ZNACZNIK when 0 then 'Biuro rachunkowe' when 1 then 'Siedziba firmy' else 'Inny' end "
        "DOKUMENTACJA, ID_FIRMY, TYP_ADRESU from ADRESY_FIRMY");
    dataSet->SqlMainID = QStringLiteral("ID_ADRESY_FIRMY");
    dataSet->SqlMainFilter = QStringLiteral("ID_FIRMY = :firma and TYP_ADRESU in (") + kinds + u')';
    dataSet->SqlOrder = QStringLiteral("TYP_ADRESU, KP_DATA_OD");
    auto* grid = new TWFDBGrid(parent);
    grid->setObjectName(QLatin1String(name));
    grid->SetDataSet(dataSet);
    if (documentation)
        grid->AddCol(QStringLiteral("DOKUMENTACJA"), QStringLiteral("Rodzaj"), 110);
    else
        grid->AddCol(QStringLiteral("RODZAJ"), QStringLiteral("Typ"), 40);
    grid->AddCol(QStringLiteral("KP_DATA_OD"), QStringLiteral("Od dnia"), 80, dormo::db::ColumnKind::Date);
    grid->AddCol(QStringLiteral("KP_DATA_DO"), QStringLiteral("Do dnia"), 80, dormo::db::ColumnKind::Date);
    grid->AddCol(QStringLiteral("MIEJSCOWOSC"), QStringLiteral("Miejscowość"), 120);
    grid->AddCol(QStringLiteral("ULICA"), QStringLiteral("Ulica"), 120);
    grid->AddCol(QStringLiteral("NR_DOMU"), QStringLiteral("Nr domu"), 60);
    grid->AddCol(QStringLiteral("NR_LOKALU"), QStringLiteral("Nr lokalu"), 60);
    grid->AddCol(QStringLiteral("KOD_POCZTOWY"), QStringLiteral("Kod pocztowy"), 70);
    grid->AddCol(QStringLiteral("POCZTA"), QStringLiteral("Poczta"), 100);
    return grid;
}

} // namespace

TFrAdresyFirmy::TFrAdresyFirmy(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("FrAdresyFirmy"));
    auto* layout = new QVBoxLayout(this);
    auto* addresses = new QGroupBox(QStringLiteral("Adresy firmy"), this);
    auto* a = new QVBoxLayout(addresses);
    dbgAdresy = adresyFirmyGrid(addresses, "dbgAdresy", dsAdresy, QStringLiteral("'S','D','K'"), false);
    a->addWidget(dbgAdresy);
    auto* aButtons = new QHBoxLayout;
    BAdresDodaj = adresyFirmyButton(addresses, "BAdresDodaj", QStringLiteral("&Dodaj"), QStringLiteral("Ins"));
    BAdresPopraw = adresyFirmyButton(addresses, "BAdresPopraw", QStringLiteral("&Popraw"), QStringLiteral("F2"));
    BAdresUsun = adresyFirmyButton(addresses, "BAdresUsun", QStringLiteral("&Usuń"), QStringLiteral("Del"));
    for (QPushButton* b : {BAdresDodaj, BAdresPopraw, BAdresUsun})
        aButtons->addWidget(b);
    aButtons->addStretch();
    a->addLayout(aButtons);
    layout->addWidget(addresses);

    auto* docs = new QGroupBox(QStringLiteral("Przechowywanie dokumentacji"), this);
    auto* d = new QVBoxLayout(docs);
    dbgDokumentacja = adresyFirmyGrid(docs, "dbgDokumentacja", dsDokumentacja, QStringLiteral("'R'"), true);
    d->addWidget(dbgDokumentacja);
    auto* dButtons = new QHBoxLayout;
    BDokDodaj = adresyFirmyButton(docs, "BDokDodaj", QStringLiteral("D&odaj"), QStringLiteral("Ins"));
    BDokPopraw = adresyFirmyButton(docs, "BDokPopraw", QStringLiteral("Po&praw"), QStringLiteral("F2"));
    BDokUsun = adresyFirmyButton(docs, "BDokUsun", QStringLiteral("U&suń"), QStringLiteral("Del"));
    for (QPushButton* b : {BDokDodaj, BDokPopraw, BDokUsun})
        dButtons->addWidget(b);
    dButtons->addStretch();
    d->addLayout(dButtons);
    layout->addWidget(docs);

    const auto guarded = [this](void (TFrAdresyFirmy::*handler)()) {
        return [this, handler] {
            try {
                (this->*handler)();
            } catch (const Exception& e) {
                DataM->ApplicationException(this, e);
            }
        };
    };
    connect(BAdresDodaj, &QPushButton::clicked, this, guarded(&TFrAdresyFirmy::BAdresDodajClick));
    connect(BAdresPopraw, &QPushButton::clicked, this, guarded(&TFrAdresyFirmy::BAdresPoprawClick));
    connect(BAdresUsun, &QPushButton::clicked, this, guarded(&TFrAdresyFirmy::BAdresUsunClick));
    connect(BDokDodaj, &QPushButton::clicked, this, guarded(&TFrAdresyFirmy::BDokDodajClick));
    connect(BDokPopraw, &QPushButton::clicked, this, guarded(&TFrAdresyFirmy::BDokPoprawClick));
    connect(BDokUsun, &QPushButton::clicked, this, guarded(&TFrAdresyFirmy::BDokUsunClick));
    for (auto [grid, edit, remove] : {std::tuple{dbgAdresy, BAdresPopraw, BAdresUsun},
                                      std::tuple{dbgDokumentacja, BDokPopraw, BDokUsun}}) {
        connect(grid, &TWFDBGrid::HaveRows, this, [edit, remove] {
            edit->setEnabled(true);
            remove->setEnabled(true);
        });
        connect(grid, &TWFDBGrid::DontHaveRows, this, [edit, remove] {
            edit->setEnabled(false);
            remove->setEnabled(false);
        });
    }
}

void TFrAdresyFirmy::Init(int companyId, const QString& companyName, TADOCommand* command)
{
    m_company = companyId;
    m_name = companyName;
    m_command = command;
    // The lists read on the company form's connection: rows it wrote are seen before it commits.
    TADOConnection* connection = command && command->Connection() ? command->Connection() : DataM->BrowseConnection;
    for (TWFADODataSet* ds : {dsAdresy, dsDokumentacja}) {
        ds->SetConnection(connection);
        ds->SetParam(QStringLiteral("firma"), companyId);
    }
    refresh(dbgAdresy);
    refresh(dbgDokumentacja);
}

void TFrAdresyFirmy::refresh(TWFDBGrid* grid)
{
    if (grid->Initialized())
        grid->RefreshIt();
    else
        grid->Init();
}

void TFrAdresyFirmy::handOver(int ownerKind)
{
    TypWlascicielaAdresu = ownerKind;
    IDWlascicielaAdresu = m_company;
    NazwaWlascicielaAdresu = m_name;
}

void TFrAdresyFirmy::BAdresDodajClick()
{
    handOver(AddressOwner::Company);
    DataM->InsertRecord(kAdresyFirmyKind, dbgAdresy, m_command, false, false);
    dbgAdresy->setFocus();
}

void TFrAdresyFirmy::BAdresPoprawClick()
{
    if (!dbgAdresy->HasRows())
        return;
    const int id = dbgAdresy->CurrentKey().toInt();
    const bool seat = dbgAdresy->CurrentValue(QStringLiteral("TYP_ADRESU")).toString().trimmed() == u"S";
    handOver(AddressOwner::Company);
    TADOConnection* connection = m_command ? m_command->Connection() : nullptr;
    // The edit and the copy of a seat into the documentation places stand or fall together.
    if (connection)
        connection->BeginTrans();
    try {
        const bool saved = DataM->UpdateRecord(kAdresyFirmyKind, dbgAdresy, m_command, false, QStringLiteral("0"),
                                               false, 0) != 0;
        if (saved && seat)
            KopiujAdresSiedziby(m_command, m_company, id);
    } catch (...) {
        if (connection)
            connection->RollbackTrans();
        refresh(dbgAdresy);
        throw;
    }
    if (connection)
        connection->CommitTrans();
    if (seat)
        refresh(dbgDokumentacja);
    dbgAdresy->setFocus();
}

void TFrAdresyFirmy::BAdresUsunClick()
{
    DataM->DeleteRecord(kAdresyFirmyKind, dbgAdresy, m_command, false);
    dbgAdresy->setFocus();
}

void TFrAdresyFirmy::BDokDodajClick()
{
    handOver(AddressOwner::Documentation);
    DataM->InsertRecord(kAdresyFirmyKind, dbgDokumentacja, m_command, false, false);
    dbgDokumentacja->setFocus();
}

void TFrAdresyFirmy::BDokPoprawClick()
{
    handOver(AddressOwner::Documentation);
    DataM->UpdateRecord(kAdresyFirmyKind, dbgDokumentacja, m_command, false, QStringLiteral("0"), false, 0);
    dbgDokumentacja->setFocus();
}

void TFrAdresyFirmy::BDokUsunClick()
{
    DataM->DeleteRecord(kAdresyFirmyKind, dbgDokumentacja, m_command, false);
    dbgDokumentacja->setFocus();
}

void TFrAdresyFirmy::KopiujAdresSiedziby(TADOCommand* command, int companyId, int seatId)
{
    TADOConnection* connection = command && command->Connection() ? command->Connection() : DataM->EditConnection;
    const QString columns[] = {QStringLiteral("SYM_KRAJU"),    QStringLiteral("WOJEWODZTWO"), QStringLiteral("POWIAT"),
                               QStringLiteral("GMINA"),        QStringLiteral("MIEJSCOWOSC"),
                               QStringLiteral("KOD_POCZTOWY"), QStringLiteral("POCZTA"),      QStringLiteral("ULICA"),
                               QStringLiteral("NR_DOMU"),      QStringLiteral("NR_LOKALU"),   QStringLiteral("TELEFON"),
                               QStringLiteral("FAKS"),         QStringLiteral("E_MAIL")};
    QStringList sets;
    for (const QString& c : columns)
        sets << c + QStringLiteral(" = (select TB.") + c +
                    QStringLiteral(" from ADRESY_FIRMY TB where TB.ID_ADRESY_FIRMY = :seat)");
    connection->Exec(QStringLiteral("update ADRESY_FIRMY set ") + sets.join(QStringLiteral(", ")) +
                         QStringLiteral(" where TYP_ADRESU = 'R' and ID_URZEDU_SKARBOWEGO = :link and ID_FIRMY = :firma"),
                     {{QStringLiteral("seat"), seatId},
                      {QStringLiteral("link"), -seatId},
                      {QStringLiteral("firma"), companyId}});
}

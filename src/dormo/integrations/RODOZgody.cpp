#include "dormo/integrations/RODOZgody.h"

#include <functional>

#include <QCheckBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "dormo/core/Data.h"
#include "dormo/core/ObjectTypes.h"
#include "dormo/framework/FrBrowser.h"
#include "dormo/framework/TaskDialog.h"
#include "platform/base/MsgBox.h"
#include "platform/db/ADOCommand.h"
#include "platform/db/ADOConnection.h"
#include "platform/grid/WFADODataSet.h"
#include "platform/grid/WFDBGrid.h"
#include "platform/quenta/EQuenta.h"
#include "platform/tools/DataCzas.h"
#include "platform/tools/ListaParametrow.h"
#include "platform/vcl/Exception.h"

namespace {

const QString kConsentsSource = QStringLiteral(
    "select ID, ID_TRESCI_ZGODY, NAZWA_ZGODY, TRESC, OKRES_OBOWIAZYWANIA, CEL, OPIS_CELU, ID_ZRODLA_POZYSKANIA, "
    "ZRODLO_POZYSKANIA, RODZAJ_PODMIOTU, RODZAJ_PODMIOTU_OPIS, GUID_Podmiotu, KTO_UDZIELIL, DATA_ZGODY, UWAGI, "
    "DATA_WYCOFANIA, PRZYCZYNA_WYCOFANIA, ID_ZRODLA_WYCOFANIA, ZRODLO_WYCOFANIA, KTO_WPROWADZIL, DATA_WPROWADZENIA, "
    "GODZINA_WPROWADZENIA, KTO_ZMIENIL, DATA_ZMIANY, GODZINA_ZMIANY from RODO_REJESTR_ZGOD_V_");

// The key column of a registry row without the table's alias.
QString bareColumn(const QString& column)
{
    const qsizetype dot = column.lastIndexOf(u'.');
    return dot < 0 ? column : column.mid(dot + 1);
}

// A button's handler: what it raises is shown by the data module's handler, as for a form's.
void guarded(QObject* sender, const std::function<void()>& handler)
{
    try {
        handler();
    } catch (const Exception& e) {
        if (!DataM) throw;
        DataM->ApplicationException(sender, e);
    }
}

} // namespace

TfrRODO_Zgody::TfrRODO_Zgody(QWidget* owner) : QWidget(owner)
{
    setObjectName(QStringLiteral("frRODO_Zgody"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);

    auto* top = new QWidget(this);
    top->setObjectName(QStringLiteral("pnGora"));
    auto* topLayout = new QHBoxLayout(top);
    topLayout->setContentsMargins(0, 0, 0, 0);
    sbNettoNieodliczone = new QToolButton(top);
    sbNettoNieodliczone->setObjectName(QStringLiteral("sbNettoNieodliczone"));
    sbNettoNieodliczone->setText(QStringLiteral("i"));
    sbNettoNieodliczone->setToolTip(QStringLiteral("Informacja"));
    dtDataRodo = new QDateEdit(top);
    dtDataRodo->setObjectName(QStringLiteral("dtDataRodo"));
    dtDataRodo->setCalendarPopup(true);
    dtDataRodo->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    dtDataRodo->setMinimumDate(TDataCzas::ClarionDateToSQL(0).Date());
    dtDataRodo->setSpecialValueText(QStringLiteral(" "));
    dtDataRodo->setDate(TDateTime::Now().Date());
    cbZanonimizowany = new QCheckBox(QStringLiteral("Zanonimizowany na podstawie art.17  RODO"), top);
    cbZanonimizowany->setObjectName(QStringLiteral("cbZanonimizowany"));
    topLayout->addWidget(sbNettoNieodliczone);
    topLayout->addWidget(new QLabel(QStringLiteral("Dzień, do którego powinny być przetwarzane dane osobowe"), top));
    topLayout->addWidget(dtDataRodo);
    topLayout->addWidget(cbZanonimizowany);
    topLayout->addStretch();
    layout->addWidget(top);

    gbZgody = new QGroupBox(QStringLiteral("Rejestr zgód RODO"), this);
    gbZgody->setObjectName(QStringLiteral("gbZgody"));
    frZgody = new TFrBrowser(gbZgody, false);
    frZgody->setObjectName(QStringLiteral("frZgody"));
    frZgody->Kind = ConsentKind;
    frZgody->LEsc->hide();
    dbgZgodyRODO = frZgody->DBGrid;
    dbgZgodyRODO->setObjectName(QStringLiteral("dbgZgodyRODO"));
    btDodajZgode = frZgody->BInsert;
    btDodajZgode->setObjectName(QStringLiteral("btDodajZgode"));
    btPoprawZgode = frZgody->BUpdate;
    btPoprawZgode->setObjectName(QStringLiteral("btPoprawZgode"));
    btUsunZgode = frZgody->BDel;
    btUsunZgode->setObjectName(QStringLiteral("btUsunZgode"));
    (new QVBoxLayout(gbZgody))->addWidget(frZgody);
    layout->addWidget(gbZgody, 1);

    connect(btDodajZgode, &QPushButton::clicked, this, [this] {
        guarded(this, [this] {
            if (OnDodaj)
                OnDodaj();
            else
                btDodajZgodeClick();
        });
    });
    connect(btPoprawZgode, &QPushButton::clicked, this, [this] { guarded(this, [this] { btPoprawZgodeClick(); }); });
    connect(btUsunZgode, &QPushButton::clicked, this, [this] { guarded(this, [this] { btUsunZgodeClick(); }); });
    connect(sbNettoNieodliczone, &QToolButton::clicked, this,
            [this] { guarded(this, [this] { sbNettoNieodliczoneClick(); }); });
    connect(dbgZgodyRODO, &TWFDBGrid::HaveRows, this, &TfrRODO_Zgody::dbgZgodyRODOHaveRows);
    connect(dbgZgodyRODO, &TWFDBGrid::DontHaveRows, this, &TfrRODO_Zgody::dbgZgodyRODODontHaveRows);
    dbgZgodyRODODontHaveRows();
}

QString TfrRODO_Zgody::KindTextOf(int subjectKind)
{
    switch (subjectKind) {
    case 4:
        return QStringLiteral("KONTRAHENT");
    case 45:
        return QStringLiteral("PRACOWNIK");
    case 78:
        return QStringLiteral("KONTAKT");
    default:
        return QStringLiteral("NIEZNANY");
    }
}

TADOConnection* TfrRODO_Zgody::connection() const
{
    if (m_command && m_command->Connection()) return m_command->Connection();
    return DataM ? DataM->EditConnection : nullptr;
}

void TfrRODO_Zgody::Init(int subjectKind, int subjectId, TADOCommand* command)
{
    if (m_initialized) return;
    m_subjectKind = subjectKind;
    m_command = command;
    const bInfo* info = FindBrowserInfo(subjectKind, true);
    if (!info) throw EQuenta(QStringLiteral("Nieznany rodzaj obiektu %1.").arg(subjectKind));
    m_table = info->TableName();
    m_keyColumn = bareColumn(info->Klucz);
    m_guidColumn = QStringLiteral("GUID_RODO_") + m_table;
    TADOConnection* db = connection();
    if (!db) throw EQuenta(QStringLiteral("Brak połączenia z bazą danych."));
    // The table and column names are the registry's own constants; the id is bound.
    if (subjectId > 0)
        m_guid = db->Scalar(QStringLiteral("select ") + m_guidColumn + QStringLiteral(" from ") + m_table +
                                QStringLiteral(" where ") + m_keyColumn + QStringLiteral(" = :id"),
                            {{QStringLiteral("id"), subjectId}})
                     .toString()
                     .trimmed();
    m_newGuid = m_guid.isEmpty();
    if (m_newGuid) m_guid = db->Scalar(QStringLiteral("select RODO_NowyGUID() GUID")).toString();
    m_kindText = KindTextOf(subjectKind);

    TWFADODataSet* data = frZgody->BrowseDataSet;
    data->SetConnection(db);
    data->SqlSource = kConsentsSource;
    data->SqlMainID = QStringLiteral("ID");
    data->SqlMainFilter = QStringLiteral("RODZAJ_PODMIOTU_OPIS = :rodo_rodzaj and GUID_Podmiotu = :rodo_guid");
    data->SetParam(QStringLiteral("rodo_rodzaj"), m_kindText);
    data->SetParam(QStringLiteral("rodo_guid"), m_guid);
    data->SqlOrder = QStringLiteral("NAZWA_ZGODY");
    using dormo::db::ColumnKind;
    dbgZgodyRODO->AddCol(QStringLiteral("NAZWA_ZGODY"), QStringLiteral("Zgoda"), 160);
    dbgZgodyRODO->AddCol(QStringLiteral("DATA_ZGODY"), QStringLiteral("Data zgody"), 80, ColumnKind::Date);
    dbgZgodyRODO->AddCol(QStringLiteral("ZRODLO_POZYSKANIA"), QStringLiteral("Źródło pozyskania"), 120);
    dbgZgodyRODO->AddCol(QStringLiteral("CEL"), QStringLiteral("Cel"), 120);
    dbgZgodyRODO->AddCol(QStringLiteral("OPIS_CELU"), QStringLiteral("Opis celu"), 160);
    dbgZgodyRODO->AddCol(QStringLiteral("OKRES_OBOWIAZYWANIA"), QStringLiteral("Okres obowiązywania"), 120);
    dbgZgodyRODO->AddCol(QStringLiteral("DATA_WYCOFANIA"), QStringLiteral("Data wycofania"), 80, ColumnKind::Date);
    dbgZgodyRODO->AddCol(QStringLiteral("ZRODLO_WYCOFANIA"), QStringLiteral("Źródło wycofania"), 120);
    frZgody->Command = command;
    frZgody->TransactionFlag = false;
    frZgody->Refresh();
    m_initialized = true;
}

void TfrRODO_Zgody::SetDataRodo(int clarionDay)
{
    dtDataRodo->setDate(clarionDay > 0 ? TDataCzas::ClarionDateToSQL(clarionDay).Date() : dtDataRodo->minimumDate());
}

int TfrRODO_Zgody::DataRodo() const
{
    return dtDataRodo->date() <= dtDataRodo->minimumDate() ? 0 : TDataCzas::SQLToClarionDate(TDateTime(dtDataRodo->date()));
}

void TfrRODO_Zgody::ZapiszGUID(int subjectId)
{
    if (!m_initialized || !m_newGuid) return;
    TADOConnection* db = connection();
    if (!db) throw EQuenta(QStringLiteral("Brak połączenia z bazą danych."));
    db->Exec(QStringLiteral("update ") + m_table + QStringLiteral(" set ") + m_guidColumn +
                 QStringLiteral(" = :guid where ") + m_keyColumn + QStringLiteral(" = :id"),
             {{QStringLiteral("guid"), m_guid}, {QStringLiteral("id"), subjectId}});
    m_newGuid = false;
}

void TfrRODO_Zgody::btDodajZgodeClick()
{
    if (!m_initialized) return;
    ListaParametrow.AddParametr(QStringLiteral("RODO_GUID"), m_guid);
    ListaParametrow.AddParametr(QStringLiteral("TabelaRodzajuPodmiotu"), m_table);
    frZgody->BInsertClick();
}

void TfrRODO_Zgody::btPoprawZgodeClick()
{
    if (!m_initialized || !dbgZgodyRODO->HasRows()) return;
    frZgody->BUpdateClick();
}

void TfrRODO_Zgody::btUsunZgodeClick()
{
    if (!m_initialized || !dbgZgodyRODO->HasRows()) return;
    frZgody->BDelClick();
    dbgZgodyRODO->setFocus();
}

void TfrRODO_Zgody::sbNettoNieodliczoneClick()
{
    ShowTaskDialog(MB_ICONINFORMATION, TDCBF_OK_BUTTON,
                   QStringLiteral("Pole opcji jest polem wyłącznie informacyjnym.\r\nWłaściwej anonimizacji dokonuje "
                                  "się w module Velmo RODO dostępnym z menu Inne"),
                   QStringLiteral("Informacja"), QString());
}

void TfrRODO_Zgody::dbgZgodyRODOHaveRows()
{
    btPoprawZgode->setEnabled(true);
    btUsunZgode->setEnabled(true);
}

void TfrRODO_Zgody::dbgZgodyRODODontHaveRows()
{
    btPoprawZgode->setEnabled(false);
    btUsunZgode->setEnabled(false);
}

#include "moc_RODOZgody.cpp"

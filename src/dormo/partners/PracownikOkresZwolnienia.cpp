#include "dormo/partners/PracownikOkresZwolnienia.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QScopedValueRollback>
#include <QVBoxLayout>

#include "dormo/core/ObjectTypes.h"
#include "dormo/framework/EditFormRunner.h"
#include "dormo/partners/DzieckoOkresy.h"
#include "dormo/framework/RowFields.h"
#include "platform/db/ADOCommand.h"
#include "platform/db/ADOConnection.h"
#include "platform/db/ADODataSet.h"
#include "platform/db/Field.h"
#include "platform/db/Parameters.h"
#include "platform/grid/WFDBGrid.h"
#include "platform/quenta/EQuenta.h"

namespace {

QDate yearEnd(const QDate& day)
{
    return QDate(day.year(), 12, 31);
}

QString shortDate(const QDate& day)
{
    return day.toString(QStringLiteral("dd.MM.yyyy"));
}

} // namespace

const QString TFPracownikOkresZwolnienia::BrakRodzaju = QStringLiteral("Nie wybrano rodzaju!");

QString TFPracownikOkresZwolnienia::OwnerColumn(int kind)
{
    return kind == KindPartner ? QStringLiteral("ID_UDZIALOWCA") : QStringLiteral("ID_PRACOWNIKA");
}

void TFPracownikOkresZwolnienia::AddListColumns(TWFDBGrid* grid)
{
    grid->setObjectName(QStringLiteral("dbgOkresZwolnienia"));
    grid->AddCol(QStringLiteral("NazwaRodzaju"), QStringLiteral("Rodzaj"), 250);
    const std::pair<const char*, const char*> dates[] = {{"OdDnia", "Obowiązuje od"},
                                                         {"DoDnia", "Obowiązuje do"},
                                                         {"DataWniosku", "Data złożenia"},
                                                         {"DataRezygnacji", "Data rezygnacji"}};
    for (const auto& [column, title] : dates)
        grid->AddCol(QString::fromLatin1(column), QString::fromUtf8(title), 90, dormo::db::ColumnKind::Date);
}

TFPracownikOkresZwolnienia::TFPracownikOkresZwolnienia(QWidget* owner) : TFFormatkaEdit(owner)
{
    setObjectName(QStringLiteral("FPracownikOkresZwolnienia"));
    setWindowTitle(QStringLiteral("Okres"));
    m_kind = DocumentKind;
    m_ownerId = GetParameter(QStringLiteral("IDNadrzednego")).toInt();
    const bInfo* info = m_kind == KindEmployee || m_kind == KindPartner ? FindBrowserInfo(m_kind, false) : nullptr;
    if (!info)
        throw EQuenta(QStringLiteral("Błędny rodzaj dokumentu!"));
    m_table = info->TableName();
    m_ownerColumn = OwnerColumn(m_kind);
    InsertReturnsID = true;
    UpdateCommand->SetCommandText(QStringLiteral("update ") + m_table + QStringLiteral(" set ") + m_ownerColumn +
                                  QStringLiteral("=:IDNadrzednego, IDRodzaju=:IDRodzaju, OdDnia=:OdDnia, DoDnia=:DoDnia, "
                                                 "DataWniosku=:DataWniosku, DataRezygnacji=:DataRezygnacji where ID = :ID"));
    InsertCommand->SetCommandText(QStringLiteral("insert into ") + m_table + QStringLiteral(" (") + m_ownerColumn +
                                  QStringLiteral(", IDRodzaju, OdDnia, DoDnia, DataWniosku, DataRezygnacji) values "
                                                 "(:IDNadrzednego, :IDRodzaju, :OdDnia, :DoDnia, :DataWniosku, "
                                                 ":DataRezygnacji) returning ID"));

    auto* layout = new QVBoxLayout(Client);
    auto* kindBox = new QGroupBox(QStringLiteral(" Rodzaj "), Client);
    new QVBoxLayout(kindBox);
    ERodzaj = new QComboBox(kindBox);
    ERodzaj->setObjectName(QStringLiteral("ERodzaj"));
    kindBox->layout()->addWidget(ERodzaj);
    layout->addWidget(kindBox);

    auto* request = new QGroupBox(QStringLiteral(" Wniosek "), Client);
    auto* requestForm = new QFormLayout(request);
    cbDataWniosku = new QCheckBox(QStringLiteral("Data złożenia"), request);
    cbDataWniosku->setObjectName(QStringLiteral("cbDataWniosku"));
    EDataWniosku = PeriodDateEdit(request, "EDataWniosku");
    cbDataRezygnacji = new QCheckBox(QStringLiteral("Data rezygnacji"), request);
    cbDataRezygnacji->setObjectName(QStringLiteral("cbDataRezygnacji"));
    EDataRezygnacji = PeriodDateEdit(request, "EDataRezygnacji");
    requestForm->addRow(cbDataWniosku, EDataWniosku);
    requestForm->addRow(cbDataRezygnacji, EDataRezygnacji);
    layout->addWidget(request);

    auto* validity = new QGroupBox(QStringLiteral(" Okres obowiązywania  "), Client);
    auto* validityForm = new QFormLayout(validity);
    EOdDnia = PeriodDateEdit(validity, "EOdDnia");
    EDoDnia = PeriodDateEdit(validity, "EDoDnia");
    validityForm->addRow(QStringLiteral("Obowiązuje od"), EOdDnia);
    validityForm->addRow(QStringLiteral("Obowiązuje do"), EDoDnia);
    layout->addWidget(validity);
    layout->addStretch();

    AddBinding(QStringLiteral("DataWniosku"), 'd', EDataWniosku, cbDataWniosku);
    AddBinding(QStringLiteral("DataRezygnacji"), 'd', EDataRezygnacji, cbDataRezygnacji);
    AddBinding(QStringLiteral("OdDnia"), 'd', EOdDnia);
    AddBinding(QStringLiteral("DoDnia"), 'd', EDoDnia);

    const auto refresh = [this] {
        if (!m_loading)
            RefreshDates();
    };
    connect(cbDataWniosku, &QCheckBox::clicked, this, refresh);
    connect(cbDataRezygnacji, &QCheckBox::clicked, this, refresh);
    connect(EDataWniosku, &QDateEdit::dateChanged, this, refresh);
    connect(EDataRezygnacji, &QDateEdit::dateChanged, this, refresh);
    connect(EDoDnia, &QDateEdit::dateChanged, this, refresh);
    connect(EOdDnia, &QDateEdit::dateChanged, this, [this] {
        if (!m_loading)
            EOdDniaChange();
    });
}

void TFPracownikOkresZwolnienia::LoadKinds(int extraKind)
{
    ERodzaj->clear();
    const QString owners = m_kind == KindPartner ? QStringLiteral("DlaUdzialowca = 1") : QStringLiteral("DlaPracownika = 1");
    QString sql = QStringLiteral("select ID, Nazwa from KP_OKRES_ZWOLNIENIA_RODZAJ where ") + owners;
    QVariantMap params;
    if (extraKind >= 0) {
        sql += QStringLiteral(" or ID = :dodatkowy");
        params.insert(QStringLiteral("dodatkowy"), extraKind);
    }
    sql += QStringLiteral(" order by ID");
    const auto rows = Connection()->Query(sql, params);
    for (; rows && !rows->AtEnd(); rows->Next())
        ERodzaj->addItem(rows->Value(1).toString(), rows->Value(0).toInt());
    ERodzaj->setCurrentIndex(extraKind >= 0 ? ERodzaj->findData(extraKind) : -1);
}

void TFPracownikOkresZwolnienia::PrepareForm(bool /*prepare*/)
{
    {
        QScopedValueRollback loading(m_loading, true);
        if (Mode == 1) {
            setWindowTitle(QStringLiteral("Dodawanie okresu"));
            LoadBindings(nullptr);
            LoadKinds(-1);
            const QDate today = QDate::currentDate();
            EDataWniosku->setDate(QDate(today.year(), today.month(), 1));
            EDataRezygnacji->setDate(yearEnd(today));
            EOdDnia->setDate(EDataWniosku->date());
            EDoDnia->setDate(EDataRezygnacji->date());
            cbDataWniosku->setChecked(true);
            cbDataRezygnacji->setChecked(false);
        } else {
            setWindowTitle(QStringLiteral("Edycja okresu"));
            SetObjectID(RowData->FieldByName(QStringLiteral("ID"))->AsInteger());
            LoadKinds(RowData->FieldByName(QStringLiteral("IDRodzaju"))->AsInteger());
            LoadBindings(RowData);
        }
        LName->clear();
    }
    RefreshDates();
    ERodzaj->setFocus();
}

void TFPracownikOkresZwolnienia::RefreshDates()
{
    QScopedValueRollback loading(m_loading, true);
    if (!cbDataWniosku->isEnabled() && cbDataWniosku->isChecked())
        cbDataWniosku->setChecked(false);
    EDataWniosku->setEnabled(cbDataWniosku->isChecked());
    cbDataRezygnacji->setEnabled(EDataWniosku->isEnabled());
    if (!cbDataRezygnacji->isEnabled() && cbDataRezygnacji->isChecked())
        cbDataRezygnacji->setChecked(false);
    EDataRezygnacji->setEnabled(cbDataRezygnacji->isChecked());
    if (EDataWniosku->isEnabled()) {
        if (EDataRezygnacji->isEnabled() && EDataRezygnacji->date() < EDataWniosku->date())
            EDataRezygnacji->setDate(yearEnd(EDataWniosku->date()));
        if (EDataWniosku->date() > EOdDnia->date())
            EOdDnia->setDate(EDataWniosku->date());
    }
    if (EOdDnia->date() > EDoDnia->date())
        EDoDnia->setDate(yearEnd(EOdDnia->date()));
}

void TFPracownikOkresZwolnienia::EOdDniaChange()
{
    RefreshDates();
    if (EOdDnia->date().year() != EDoDnia->date().year()) {
        QScopedValueRollback loading(m_loading, true);
        EDoDnia->setDate(yearEnd(EOdDnia->date()));
    }
}

int TFPracownikOkresZwolnienia::selectedKind() const
{
    return ERodzaj->currentIndex() < 0 ? -1 : ERodzaj->currentData().toInt();
}

void TFPracownikOkresZwolnienia::BOKClick()
{
    const int kind = selectedKind();
    if (kind < 0)
        throw EQuenta(ERodzaj, nullptr, BrakRodzaju);
    if (cbDataWniosku->isChecked() && cbDataRezygnacji->isChecked() &&
        EDataWniosku->date() > EDataRezygnacji->date())
        throw EQuenta(EDataRezygnacji, nullptr,
                      QStringLiteral("Data \"Data rezygnacji\" musi być większa od daty \"Data złożenia\"!"));
    const QDate from = EOdDnia->date();
    const QDate to = EDoDnia->date();
    if (from > to)
        throw EQuenta(EDoDnia, nullptr, QStringLiteral("Data \"Obowiązuje do\" musi być większa od daty \"Obowiązuje od\"!"));
    // Read on the caller's connection, so periods typed on the open card count; a failing read
    // raises and the form stays open rather than let an overlap through.
    const auto rows = Connection()->Query(
        QStringLiteral("select OdDnia, DoDnia from ") + m_table + QStringLiteral(" where ID <> :id and ") + m_ownerColumn +
            QStringLiteral(" = :wlasciciel and IDRodzaju = :rodzaj and (:od between OdDnia and DoDnia or :do between "
                           "OdDnia and DoDnia or OdDnia between :od and :do or DoDnia between :od and :do) order by OdDnia "
                           "limit 1"),
        {{QStringLiteral("id"), Mode == 2 ? GetObjectID() : -1},
         {QStringLiteral("wlasciciel"), m_ownerId},
         {QStringLiteral("rodzaj"), kind},
         {QStringLiteral("od"), from},
         {QStringLiteral("do"), to}});
    if (rows && !rows->AtEnd())
        throw EQuenta(EOdDnia, nullptr,
                      QStringLiteral("Istnieje już zapis od ") + shortDate(RowIsoDate(rows->Value(0))) +
                          QStringLiteral(" do ") + shortDate(RowIsoDate(rows->Value(1))) +
                          QStringLiteral(" który pokrywa lub zawiera się z podanym od ") + shortDate(from) +
                          QStringLiteral(" do ") + shortDate(to) + QStringLiteral("!"));
}

void TFPracownikOkresZwolnienia::ApplyChanges(TParameters* parameters)
{
    if (Mode == 2)
        parameters->ParamByName(QStringLiteral("ID"))->Value = GetObjectID();
    parameters->ParamByName(QStringLiteral("IDNadrzednego"))->Value = m_ownerId;
    const int kind = selectedKind();
    if (kind < 0)
        throw EQuenta(ERodzaj, nullptr, BrakRodzaju);
    parameters->ParamByName(QStringLiteral("IDRodzaju"))->Value = kind;
    StoreBindings(parameters);
}

namespace {
QPointer<TFPracownikOkresZwolnienia> FPracownikOkresZwolnienia;
} // namespace

void RegisterExemptionPeriodForm()
{
    RegisterEditorClass<TFPracownikOkresZwolnienia>(QStringLiteral("TFPracownikOkresZwolnienia"),
                                                    FPracownikOkresZwolnienia);
}

#include "moc_PracownikOkresZwolnienia.cpp"

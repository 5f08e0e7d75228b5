#include "dormo/assets/FrZapisST.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "dormo/assets/AssetFunctions.h"
#include "dormo/core/Data.h"
#include "dormo/core/Globals.h"
#include "dormo/finance/ZapisRozliczeniaB.h"
#include "dormo/framework/WybierzWydruk.h"
#include "dormo/vatregisters/ZapisRejestr.h"
#include "platform/base/MsgBox.h"
#include "platform/tools/ListaParametrow.h"
#include "platform/db/ADOCommand.h"
#include "platform/db/ADOConnection.h"
#include "platform/editpack/PBNumEdit.h"
#include "platform/grid/NumberFormat.h"
#include "platform/tools/AlgoTools.h"
#include "platform/vcl/Exception.h"

int ChooseAssetPurchaseEntry(int asset, int initialEntry, bool withContractor, TADOCommand* command)
{
    TADOConnection* connection = command && command->Connection() ? command->Connection() : DataM->EditConnection;
    const dormo::db::Recordset row =
        connection->Query(QStringLiteral("select DATA_PRZYJECIA, DATA_WYKRESLENIA, STATUS from KP_SRODEK_TRWALY where "
                                         "ID = :id"),
                          {{QStringLiteral("id"), asset}});
    if (!row || row->AtEnd())
        throw Exception(QStringLiteral("Nie znaleziono środka trwałego o identyfikatorze %1.").arg(asset));
    QVariantMap values{{QStringLiteral("stPrzyjecie"), row->Value(0).toString().left(10)}};
    // The list's own company condition closes the text, as the list adds it to every filter.
    QString condition = QStringLiteral(
        "KIERUNEK = 2 and DATA_WYSTAWIENIA_FAKTURY >= :stPrzyjecie and coalesce(ID_REJESTRU_VAT, 0) > 0 and exists "
        "(select 1 from KP_ZAPIS K where K.ID = Z.ID and K.NR_ZAPISU_KSIEGI = 0) and not exists (select 1 from "
        "KP_ST_OPERACJA O where O.ID_ZAPISU = Z.ID) and not exists (select 1 from KP_ST_WYDATEK W where W.ID_ZAPISU = "
        "Z.ID) and ");
    if (withContractor)
        condition += QStringLiteral("coalesce(ID_KONTRAHENTA, 0) > 0 and ");
    const QDate strikeOff = QDate::fromString(row->Value(1).toString().left(10), Qt::ISODate);
    if (row->Value(2).toInt() == 3 && strikeOff.isValid() && strikeOff > QDate(1900, 1, 1)) {
        condition += QStringLiteral("DATA_WYSTAWIENIA_FAKTURY <= :stWykreslenie and ");
        values.insert(QStringLiteral("stWykreslenie"), strikeOff.toString(Qt::ISODate));
    }
    condition += QString::fromLatin1(TFZapisRozliczeniaB::CompanyCondition);
    NextBrowserSql.SetMainFilter(condition, values);
    return DataM->SelectFromBrowser(TFZapisRozliczeniaB::Kind, QString::number(initialEntry), command).toInt();
}

TAssetPurchaseEntry ReadAssetPurchaseEntry(int entry, TADOConnection* connection)
{
    TAssetPurchaseEntry read;
    const dormo::db::Recordset row = connection->Query(
        QStringLiteral("select DATA_WYSTAWIENIA_FAKTURY, NR_DOKUMENTU, case KOLUMNA when 0 then WARTOSC_NETTO else "
                       "KWOTA_ZAPISU end, OPIS_ZDARZENIA from KP_ZAPIS where ID = :id"),
        {{QStringLiteral("id"), entry}});
    if (!row || row->AtEnd())
        return read;
    read.Found = true;
    read.IssueDate = QDate::fromString(row->Value(0).toString().left(10), Qt::ISODate);
    read.Number = row->Value(1).toString();
    read.Amount = TAlgoTools::Round(row->Value(2).toDouble(), 0.01);
    read.Description = row->Value(3).toString();
    return read;
}

dormo::db::Recordset PurchaseSettlements(int entry, TADOConnection* connection)
{
    return connection->Query(QStringLiteral("select f.id_dokumentu_finansowego, r.id, f.numer, f.data, r.kwota from "
                                            "kp_rozrachunek r join kp_dokument_finansowy f on r.id_dokumentu_finansowego = "
                                            "f.id_dokumentu_finansowego where r.id_zapisu = :id and (r.mp90 = 0 or r.mp90 "
                                            "is null) order by f.data"),
                             {{QStringLiteral("id"), entry}});
}

QTableWidget* AssetReadOnlyGrid(QWidget* parent, const char* name, const QStringList& titles)
{
    auto* grid = new QTableWidget(0, int(titles.size()), parent);
    grid->setObjectName(QLatin1String(name));
    grid->setHorizontalHeaderLabels(titles);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->verticalHeader()->hide();
    grid->horizontalHeader()->setStretchLastSection(true);
    return grid;
}

void FillAssetGrid(QTableWidget* grid, const dormo::db::Recordset& rows, const QList<int>& columns, int dateColumn,
                   int amountColumn)
{
    grid->setRowCount(0);
    for (; rows && !rows->AtEnd(); rows->Next()) {
        const int row = grid->rowCount();
        grid->insertRow(row);
        for (int c = 0; c < columns.size(); ++c) {
            const QVariant value = rows->Value(columns[c]);
            QString text = value.toString();
            if (c == amountColumn)
                text = FormatNumber(value.toDouble(), QStringLiteral("#,##0.00"));
            else if (c == dateColumn)
                text = text.left(10);
            grid->setItem(row, c, new QTableWidgetItem(text));
        }
    }
}

void AddPurchaseNumberRow(QFormLayout* form, QWidget* page, const char* name, const QString& label, QLineEdit*& number,
                          QPushButton*& choose, QPushButton*& unlink)
{
    auto* row = new QHBoxLayout;
    number = new QLineEdit(page);
    number->setObjectName(QLatin1String(name));
    number->setMaxLength(40);
    choose = new QPushButton(QStringLiteral("..."), page);
    choose->setObjectName(QStringLiteral("BZapis"));
    choose->setToolTip(QStringLiteral("Wciśnij spację żeby wybrać"));
    unlink = new QPushButton(QStringLiteral("X"), page);
    unlink->setObjectName(QStringLiteral("bbUsun"));
    row->addWidget(number, 1);
    row->addWidget(choose);
    row->addWidget(unlink);
    form->addRow(label, row);
}

QDateEdit* AssetDateEdit(QWidget* parent, const char* name)
{
    auto* date = new QDateEdit(parent);
    date->setObjectName(QLatin1String(name));
    date->setCalendarPopup(true);
    date->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    return date;
}

void TSettlingDocumentsPage::Build(QWidget* page)
{
    auto* column = new QVBoxLayout(page);
    Grid = AssetReadOnlyGrid(page, "DBGRozliczenia", {QStringLiteral("Numer"), QStringLiteral("Data"), QStringLiteral("Kwota")});
    column->addWidget(Grid, 1);
    auto* form = new QFormLayout;
    WriteOffDate = new QLineEdit(page);
    WriteOffDate->setObjectName(QStringLiteral("eDataWyksiegowania"));
    WriteOffDate->setReadOnly(true);
    form->addRow(QStringLiteral("Data wyksięgowania (art 24d PDOF)"), WriteOffDate);
    Remaining = new TPBNumEdit(page);
    Remaining->setObjectName(QStringLiteral("EPozostalo"));
    Remaining->SetDecimals(2);
    Remaining->setReadOnly(true);
    form->addRow(QStringLiteral("Pozostało do rozliczenia"), Remaining);
    column->addLayout(form);
}

void TSettlingDocumentsPage::Load(int entry, double remaining, TADOConnection* connection)
{
    FillAssetGrid(Grid, PurchaseSettlements(entry, connection), {2, 3, 4}, 1, 2);
    Remaining->SetValue(remaining);
}

TFrZapisST::TFrZapisST(QWidget* owner)
    : QWidget(owner)
{
    setObjectName(QStringLiteral("FrZapisST"));
    auto* column = new QVBoxLayout(this);
    rgSposobRozliczania = new QGroupBox(QStringLiteral("Sposób rozliczania"), this);
    rgSposobRozliczania->setObjectName(QStringLiteral("rgSposobRozliczania"));
    auto* methods = new QVBoxLayout(rgSposobRozliczania);
    auto* group = new QButtonGroup(this);
    const char* captions[] = {"W powiązaniu z dokumentem z rejestru VAT", "W powiązaniu z dokumentem spoza rejestru VAT",
                              "Nie podlega rozliczaniu"};
    for (int i = 0; i < 3; ++i) {
        rbSposob[i] = new QRadioButton(QString::fromUtf8(captions[i]), rgSposobRozliczania);
        rbSposob[i]->setObjectName(QStringLiteral("rbSposob%1").arg(i));
        group->addButton(rbSposob[i], i);
        methods->addWidget(rbSposob[i]);
    }
    // A purchase outside the registers writes an entry of its own, which this version does not
    // make yet: the method is shown and cannot be chosen.
    rbSposob[SpozaRejestruVAT]->setEnabled(false);
    column->addWidget(rgSposobRozliczania);

    auto* form = new QFormLayout;
    auto* number = new QHBoxLayout;
    ENrFaktury = new QLineEdit(this);
    ENrFaktury->setObjectName(QStringLiteral("ENrFaktury"));
    ENrFaktury->setMaxLength(40);
    bbWybierz = new QPushButton(QStringLiteral("..."), this);
    bbWybierz->setObjectName(QStringLiteral("bbWybierz"));
    bbWybierz->setToolTip(QStringLiteral("Wciśnij spację żeby wybrać"));
    number->addWidget(ENrFaktury, 1);
    number->addWidget(bbWybierz);
    form->addRow(QStringLiteral("Nr faktury"), number);
    EDataFaktury = AssetDateEdit(this, "EDataFaktury");
    form->addRow(QStringLiteral("Data faktury"), EDataFaktury);
    EWartosc = new TPBNumEdit(this);
    EWartosc->setObjectName(QStringLiteral("EWartosc"));
    EWartosc->SetDecimals(2);
    form->addRow(QStringLiteral("Wartość"), EWartosc);
    EOpis = new QLineEdit(this);
    EOpis->setObjectName(QStringLiteral("EOpis"));
    EOpis->setMaxLength(60);
    form->addRow(QStringLiteral("Opis"), EOpis);
    LKontrahent = new QLabel(this);
    LKontrahent->setObjectName(QStringLiteral("LKontrahent"));
    form->addRow(QStringLiteral("Kontrahent"), LKontrahent);
    column->addLayout(form);
    cbZweryfikowany = new QCheckBox(QStringLiteral("Powiązanie z dokumentem zweryfikowane"), this);
    cbZweryfikowany->setObjectName(QStringLiteral("cbZweryfikowany"));
    column->addWidget(cbZweryfikowany);
    column->addStretch(1);

    connect(group, &QButtonGroup::idClicked, this, [this](int id) {
        const bool linked = id != NiePodlega;
        for (QWidget* w : std::initializer_list<QWidget*>{ENrFaktury, EDataFaktury, EWartosc, EOpis, bbWybierz})
            w->setEnabled(linked);
    });
    connect(bbWybierz, &QPushButton::clicked, this, &TFrZapisST::bbWybierzClick);
    SetItemIndex(NiePodlega);
}

int PrzygotujRejestracjeZakupuST(QWidget* owner, TADOConnection& db)
{
    const auto found = db.Query(QStringLiteral("select ID, NAZWA, WARIANT_VAT7 from KP_REJESTR_VAT where WARIANT_VAT7 in "
                                               "(3, 4) and ID_FIRMY = :firma order by ID"),
                                {{QStringLiteral("firma"), TAktualnaFirma::ID}});
    QList<int> ids;
    QStringList names;
    for (; found && !found->AtEnd(); found->Next()) {
        ids.append(found->Value(0).toInt());
        names.append(found->Value(1).toString().trimmed());
    }
    if (ids.isEmpty()) {
        MsgBoxAlert(QStringLiteral("Nie masz zdefiniowanego żadnego rejestru VAT dla środków trałych.Musisz go najpierw "
                                   "utworzyć, by dodać nowy środek trwały."));
        return -1;
    }
    const int chosen = WybierzRejestrVAT(owner, ids, names, ids.first(), -1);
    if (chosen <= 0)
        return 0;
    // The entry form's register: a purchase of fixed assets, deducted as the register's
    // purchases are, with primary and corrective documents.
    UstawAktualnyRejestrVAT(db, chosen);
    AktualnyRejestrVAT.TrybOdliczenia = 7;
    AktualnyRejestrVAT.RodzajDokumentu = 3;
    ListaParametrow.AddParametr(QStringLiteral("Rejestr_Nazwa"), names.at(ids.indexOf(chosen)));
    return chosen;
}

void UsunZapisyZakupuST(TADOConnection& db, const QList<int>& entries)
{
    // Only what the run registered goes: a financial document that also pays other entries
    // stays, without its settlement of these.
    const QVariantMap ids{{QStringLiteral("a"), entries.value(0)}, {QStringLiteral("b"), entries.value(1)}};
    db.Exec(QStringLiteral("delete from KP_DOKUMENT_FINANSOWY where ID_DOKUMENTU_FINANSOWEGO in (select R.ID_DOKUMENTU_FINANSOWEGO "
                           "from KP_ROZRACHUNEK R where R.ID_ZAPISU in (:a, :b)) and not exists (select 1 from KP_ROZRACHUNEK O "
                           "where O.ID_DOKUMENTU_FINANSOWEGO = KP_DOKUMENT_FINANSOWY.ID_DOKUMENTU_FINANSOWEGO and "
                           "O.ID_ZAPISU not in (:a, :b))"),
            ids);
    db.Exec(QStringLiteral("delete from KP_ROZRACHUNEK where ID_ZAPISU in (:a, :b)"), ids);
    db.Exec(QStringLiteral("delete from KP_ZAPIS where coalesce(ID_REJESTRU_VAT, 0) > 0 and ID in (:a, :b)"), ids);
}

TADOConnection* TFrZapisST::db() const
{
    return m_command && m_command->Connection() ? m_command->Connection() : DataM->EditConnection;
}

int TFrZapisST::ItemIndex() const
{
    for (int i = 0; i < 3; ++i)
        if (rbSposob[i]->isChecked())
            return i;
    return -1;
}

void TFrZapisST::SetItemIndex(int index)
{
    if (index < 0 || index > 2)
        return;
    rbSposob[index]->setChecked(true);
    const bool linked = index != NiePodlega;
    for (QWidget* w : std::initializer_list<QWidget*>{ENrFaktury, EDataFaktury, EWartosc, EOpis, bbWybierz})
        w->setEnabled(linked);
}

void TFrZapisST::Init(int asset, TADOCommand* command, int mode)
{
    m_asset = asset;
    m_command = command;
    m_mode = mode;
    m_entry = 0;
    m_operation = 0;
    m_expenditure = 0;
    m_remaining = 0.0;
}

void TFrZapisST::LoadEntry(int id)
{
    m_entry = id;
    m_remaining = 0.0;
    if (id <= 0) {
        ENrFaktury->clear();
        EOpis->clear();
        EWartosc->SetValue(0.0);
        LKontrahent->clear();
        SetItemIndex(NiePodlega);
        return;
    }
    const dormo::db::Recordset row = db()->Query(
        QStringLiteral("select DATA_WYSTAWIENIA_FAKTURY, NR_DOKUMENTU, WARTOSC, OPIS_ZDARZENIA, POZOSTALO, "
                       "coalesce(ID_REJESTRU_VAT, 0), KONTRAHENT_NAZWA from KP_ZAPIS where ID = :id"),
        {{QStringLiteral("id"), id}});
    if (!row || row->AtEnd())
        throw Exception(QStringLiteral("Nie znaleziono dokumentu zakupu powiązanego ze środkiem trwałym (id %1).").arg(id));
    EDataFaktury->setDate(QDate::fromString(row->Value(0).toString().left(10), Qt::ISODate));
    ENrFaktury->setText(row->Value(1).toString());
    EWartosc->SetValue(row->Value(2).toDouble());
    EOpis->setText(row->Value(3).toString());
    m_remaining = TAlgoTools::Round(row->Value(4).toDouble(), 0.01);
    LKontrahent->setText(row->Value(6).toString());
    SetItemIndex(row->Value(5).toInt() > 0 ? ZRejestruVAT : SpozaRejestruVAT);
}

void TFrZapisST::bbWybierzClick()
{
    const int chosen = ChooseAssetPurchaseEntry(m_asset, m_entry, false, m_command);
    if (chosen > 0)
        LoadEntry(chosen);
}

void TFrZapisST::SaveLink(int owner, int /*mode*/)
{
    const int entry = ItemIndex() == NiePodlega ? 0 : m_entry;
    const QVariantMap values{{QStringLiteral("zapis"), entry},
                             {QStringLiteral("zweryfikowane"), entry > 0 && cbZweryfikowany->isChecked() ? 1 : 0},
                             {QStringLiteral("id"), m_expenditure > 0 ? m_expenditure : m_operation}};
    if (m_expenditure > 0)
        db()->Exec(QStringLiteral("update KP_ST_WYDATEK set ID_ZAPISU = :zapis, ID_ZAPISU_ZWERYFIKOWANE = :zweryfikowane "
                                  "where ID = :id"),
                   values);
    else if (owner > 0 && m_operation > 0)
        db()->Exec(QStringLiteral("update KP_ST_OPERACJA set ID_ZAPISU = :zapis, ID_ZAPISU_ZWERYFIKOWANE = :zweryfikowane "
                                  "where ID = :id"),
                   values);
}

#include "moc_FrZapisST.cpp"

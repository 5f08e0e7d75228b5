#include "dormo/assets/FrZapisST.h"

#include <cstdlib>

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
#include <QToolButton>
#include <QVBoxLayout>

#include "dormo/assets/AssetFunctions.h"
#include "dormo/contractors/FrKontrahent.h"
#include "dormo/finance/Rozliczenia.h"
#include "dormo/finance/WyborTerminuPlatnosci.h"
#include "dormo/framework/TaskDialog.h"
#include "dormo/ledger/EntryRow.h"
#include "dormo/ledger/Links.h"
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

namespace {

const char* const kDetails =
    "Informacje o skutkach zmiany przypisanego dokumentu na inny|Dokument, który próbujesz zmienić na inny, jest w "
    "trakcie rozliczania. Zmiana istniejących powiązań z rejestrem sprzedaży lub z ewidencją rozrachunków spowoduje, że "
    "w konsekwencji operacje wynikające z art 24d PDOF mogą nie być wykonywane poprawnie, a kontynuowanie pracy po "
    "usunięciu tego przypisania spowoduje zmiany, których cofnięcie <Bold><Run Foreground=\"Red\">może nie być "
    "możliwe.</Run></Bold>";
const char* const kDetailsNotBooked =
    "|Zmieniany zapis związany jest ściśle z tym środkiem trwałym, nie występuje w żadnej innej kartotece w programie i "
    "poza tym środkiem trwałym. Zmiana przypisanego do tej operacji dokumentu spowoduje nieodwracalne usunięcie tego "
    "zapisu oraz <Bold>wszelkich związanych z nim rozrachunków</Bold>.";

// The columns of the entry a purchase outside the registers is written as.
const QStringList& GeneratedEntryColumns()
{
    static const QStringList columns{
        QStringLiteral("WARTOSC"),          QStringLiteral("ID_FIRMY"),          QStringLiteral("STATUS"),
        QStringLiteral("TYP_KONTRAHENTA"),  QStringLiteral("NR_DOKUMENTU"),      QStringLiteral("DATA_ZAPISU"),
        QStringLiteral("DATA_PLATNOSCI"),   QStringLiteral("NIE_ROZLICZAJ"),     QStringLiteral("KIERUNEK"),
        QStringLiteral("ID_KONTRAHENTA"),   QStringLiteral("KONTRAHENT_ADRES"),  QStringLiteral("KONTRAHENT_NAZWA"),
        QStringLiteral("KONTRAHENT_NIP"),   QStringLiteral("KONTRAHENT_KOD_KRAJU"), QStringLiteral("NiePodlega24D"),
        QStringLiteral("OPIS_ZDARZENIA"),   QStringLiteral("POZOSTALO"),         QStringLiteral("KSEF_ID")};
    return columns;
}

// Bit 7 of an entry's status: the entry was written by this frame.
constexpr int kGeneratedBit = 128;

} // namespace

TFrZapisST::TFrZapisST(QWidget* owner)
    : QWidget(owner)
{
    setObjectName(QStringLiteral("FrZapisST"));
    auto* column = new QVBoxLayout(this);
    rgSposobRozliczania = new QGroupBox(QStringLiteral("Sposób rozliczania środka trwałego"), this);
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
    // The method beside the payment term and the marks, so the host keeps room below the frame.
    auto* top = new QHBoxLayout;
    top->addWidget(rgSposobRozliczania);
    column->addLayout(top);

    FrKontrahent = new TFrKontrahent(this);
    FrKontrahent->setObjectName(QStringLiteral("FrKontrahent"));
    // A purchase is bought from a contractor: no kind buttons, the texts come from the list.
    for (QToolButton* kind : {FrKontrahent->BK, FrKontrahent->BP, FrKontrahent->BU})
        kind->hide();
    for (QLineEdit* text : {FrKontrahent->ENip, FrKontrahent->ENazwa, FrKontrahent->EAdres}) {
        text->setReadOnly(true);
        text->setFocusPolicy(Qt::ClickFocus);
    }
    column->addWidget(FrKontrahent);

    auto* middle = new QHBoxLayout;
    gbDaneZakupu = new QGroupBox(QStringLiteral("Dane do rozrachunków dotyczące zakupu"), this);
    gbDaneZakupu->setObjectName(QStringLiteral("gbDaneZakupu"));
    auto* purchase = new QFormLayout(gbDaneZakupu);
    EDataZakupu = AssetDateEdit(gbDaneZakupu, "EDataZakupu");
    EDataZakupu->setDate(QDate::currentDate());
    purchase->addRow(QStringLiteral("Data nabycia"), EDataZakupu);
    EWartoscNabycia = new TPBNumEdit(gbDaneZakupu);
    EWartoscNabycia->setObjectName(QStringLiteral("EWartoscNabycia"));
    EWartoscNabycia->SetDecimals(2);
    purchase->addRow(QStringLiteral("Wartość nabycia"), EWartoscNabycia);
    middle->addWidget(gbDaneZakupu);

    gbPowiazanieZDokumentemVAT = new QGroupBox(QStringLiteral("Cechy dokumentu zakupu"), this);
    gbPowiazanieZDokumentemVAT->setObjectName(QStringLiteral("gbPowiazanieZDokumentemVAT"));
    auto* document = new QFormLayout(gbPowiazanieZDokumentemVAT);
    AddPurchaseNumberRow(document, gbPowiazanieZDokumentemVAT, "ENrFakturyZakupu", QStringLiteral("Nr dokumentu"),
                         ENrFakturyZakupu, bbWybierz, bbUsun);
    bbWybierz->setObjectName(QStringLiteral("bbWybierz"));
    ENrKSeF = new QLineEdit(gbPowiazanieZDokumentemVAT);
    ENrKSeF->setObjectName(QStringLiteral("ENrKSeF"));
    ENrKSeF->setMaxLength(60);
    document->addRow(QStringLiteral("Nr KSeF"), ENrKSeF);
    edOpis = new QLineEdit(gbPowiazanieZDokumentemVAT);
    edOpis->setObjectName(QStringLiteral("edOpis"));
    edOpis->setMaxLength(60);
    document->addRow(QStringLiteral("Opis"), edOpis);
    middle->addWidget(gbPowiazanieZDokumentemVAT, 1);
    column->addLayout(middle);

    Panel2 = new QWidget(this);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    auto* bottom = new QVBoxLayout(Panel2);
    bottom->setContentsMargins(0, 0, 0, 0);
    TerminPlatnosci = new TWyborTerminuPlatnosci(Panel2);
    TerminPlatnosci->setObjectName(QStringLiteral("TerminPlatnosci"));
    TerminPlatnosci->SetBaseDate(TDateTime(EDataZakupu->date()));
    bottom->addWidget(TerminPlatnosci);
    cbNiePodlega24d = new QCheckBox(QStringLiteral("Nie podlega art 24d PDOF"), Panel2);
    cbNiePodlega24d->setObjectName(QStringLiteral("cbNiePodlega24d"));
    bottom->addWidget(cbNiePodlega24d);
    cbZweryfikowanoPowiazanie =
        new QCheckBox(QStringLiteral("Zweryfikowano powiązanie (lub jego brak)\noperacji z dokumentem księgowym"), Panel2);
    cbZweryfikowanoPowiazanie->setObjectName(QStringLiteral("cbZweryfikowanoPowiazanie"));
    cbZweryfikowanoPowiazanie->setStyleSheet(QStringLiteral("QCheckBox { font-weight: bold; background: #fff3a0; }"));
    bottom->addWidget(cbZweryfikowanoPowiazanie);
    bottom->addStretch(1);
    top->addWidget(Panel2, 1);

    connect(group, &QButtonGroup::idClicked, this,
            [this](int id) { RunPickerHandler(this, [this, id] { rgSposobRozliczaniaClick(id); }); });
    connect(bbWybierz, &QPushButton::clicked, this, [this] { RunPickerHandler(this, [this] { bbWybierzClick(); }); });
    connect(bbUsun, &QPushButton::clicked, this, [this] { RunPickerHandler(this, [this] { bbUsunClick(); }); });
    connect(EDataZakupu, &QDateEdit::dateChanged, this,
            [this](const QDate& date) { TerminPlatnosci->SetBaseDate(TDateTime(date)); });
    SetItemIndex(NiePodlega);
    setDocumentGroup(false, true);
    FrKontrahent->setEnabled(false);
    setBottomPanel(false);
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
}

void TFrZapisST::setMethodQuietly(int method)
{
    SetItemIndex(method);
}

void TFrZapisST::setDocumentGroup(bool enabled, bool buttons)
{
    for (QWidget* w : std::initializer_list<QWidget*>{ENrFakturyZakupu, ENrKSeF, edOpis})
        w->setEnabled(enabled);
    bbWybierz->setEnabled(buttons);
    bbUsun->setEnabled(buttons);
}

void TFrZapisST::setBottomPanel(bool enabled)
{
    // The art. 24d mark stays at the user's hand whatever the method.
    TerminPlatnosci->setEnabled(enabled);
    cbZweryfikowanoPowiazanie->setEnabled(enabled);
    gbDaneZakupu->setEnabled(enabled);
}

void TFrZapisST::setVerified(bool ticked)
{
    cbZweryfikowanoPowiazanie->setChecked(ticked);
    cbZweryfikowanoPowiazanie->setVisible(!ticked);
}

void TFrZapisST::Init(int asset, TADOCommand* command, int mode)
{
    m_asset = asset;
    m_command = command;
    m_mode = mode;
    m_entry = 0;
    m_operation = 0;
    m_expenditure = 0;
    m_register = 0;
    m_remaining = 0.0;
    m_selected = false;
    PreviousEntryId = 0;
    AutoSettle = false;
    FrKontrahent->Command = command;
}

void TFrZapisST::SetEntryId(int id)
{
    if (id == m_entry)
        return;
    m_entry = id;
    gbPowiazanieZDokumentemVAT->setTitle(QStringLiteral("Cechy dokumentu zakupu [%1]").arg(id));
}

void TFrZapisST::SetPurchaseDate(const QDate& date)
{
    if (date.isValid() && date != EDataZakupu->date())
        EDataZakupu->setDate(date);
}

QDate TFrZapisST::GetPurchaseDate() const
{
    return EDataZakupu->date();
}

void TFrZapisST::LoadEntry(int id)
{
    SetEntryId(id);
    m_remaining = 0.0;
    if (id == 0) {
        ENrFakturyZakupu->clear();
        ENrKSeF->clear();
        edOpis->clear();
        EWartoscNabycia->SetValue(0.0);
        FrKontrahent->ClearParty(true);
        SetItemIndex(NiePodlega);
        rgSposobRozliczaniaClick(NiePodlega);
        return;
    }
    const dormo::db::Recordset row = db()->Query(
        QStringLiteral("select ID_KONTRAHENTA, KONTRAHENT_NAZWA, KONTRAHENT_ADRES, KONTRAHENT_NIP, KONTRAHENT_KOD_KRAJU, "
                       "NR_DOKUMENTU, DATA_ZAPISU, DATA_PLATNOSCI, POZOSTALO, NiePodlega24D, coalesce(ID_REJESTRU_VAT, 0), "
                       "WARTOSC, OPIS_ZDARZENIA, KSEF_ID from KP_ZAPIS where ID = :id"),
        {{QStringLiteral("id"), std::abs(id)}});
    if (!row || row->AtEnd()) {
        SetEntryId(0);
        PreviousEntryId = 0;
        SetItemIndex(NiePodlega);
        rgSposobRozliczaniaClick(NiePodlega);
        ENrFakturyZakupu->setText(QStringLiteral("[brak powiązania]"));
        return;
    }
    // The entry the owner was loaded with is the one a save takes back when the link leaves it,
    // whichever owner hosts the frame.
    if (PreviousEntryId == 0)
        PreviousEntryId = m_entry;
    FrKontrahent->SetParty(row->Value(0).toInt(), 'K', row->Value(3).toString(), row->Value(1).toString(),
                           row->Value(2).toString(), row->Value(4).toString());
    ENrFakturyZakupu->setText(row->Value(5).toString());
    ENrKSeF->setText(row->Value(13).toString());
    cbNiePodlega24d->setChecked(row->Value(9).toInt() != 0);
    m_register = row->Value(10).toInt();
    EWartoscNabycia->SetValue(row->Value(11).toDouble());
    m_remaining = TAlgoTools::Round(row->Value(8).toDouble(), 0.01);
    edOpis->setText(row->Value(12).toString());
    SetPurchaseDate(QDate::fromString(row->Value(6).toString().left(10), Qt::ISODate));
    const QDate payment = QDate::fromString(row->Value(7).toString().left(10), Qt::ISODate);
    if (payment.isValid())
        TerminPlatnosci->SetPaymentDate(TDateTime(payment));

    // An entry of a VAT register stays linked also when it is not settled: dropping it would lose
    // the purchase document the register holds.
    const int method = m_register > 0                  ? ZRejestruVAT
                       : m_entry < 1                   ? NiePodlega
                       : IsSubjectToSettlement(m_entry) ? SpozaRejestruVAT
                                                       : NiePodlega;
    setMethodQuietly(method);
    // The controls of the method, without what its click does (choosing, asking for a party).
    const bool own = method == SpozaRejestruVAT;
    FrKontrahent->setEnabled(own);
    FrKontrahent->EnableEdits(own);
    setDocumentGroup(own, !own);
    setBottomPanel(own);
    rgSposobRozliczania->setEnabled(true);

    bool verified = true;
    if (m_mode == 2) {
        const QVariant stored =
            m_expenditure != 0
                ? db()->Scalar(QStringLiteral("select coalesce(ID_ZAPISU_ZWERYFIKOWANE, 0) from KP_ST_WYDATEK where ID = :id"),
                               {{QStringLiteral("id"), m_expenditure}})
                : db()->Scalar(QStringLiteral("select coalesce(ID_ZAPISU_ZWERYFIKOWANE, 0) from KP_ST_OPERACJA where ID = :id"),
                               {{QStringLiteral("id"), m_operation}});
        verified = !stored.isNull() && stored.toInt() != 0;
    }
    // An entry of a VAT register is the document itself: nothing is left to verify.
    setVerified(verified || m_register != 0);

    if (ConfirmEntryChange(m_entry, true)) {
        FrKontrahent->setEnabled(false);
        setDocumentGroup(false, true);
        setBottomPanel(false);
        rgSposobRozliczania->setEnabled(false);
    }
    m_lastChoice = method;
}

void TFrZapisST::rgSposobRozliczaniaClick(int method)
{
    switch (method) {
    case ZRejestruVAT:
        bbWybierzClick();
        if (m_selected) {
            FrKontrahent->setEnabled(false);
            setDocumentGroup(false, true);
            ENrKSeF->setEnabled(true);
            setBottomPanel(false);
            m_selected = false;
        }
        break;
    case SpozaRejestruVAT:
        // A second click on the method keeps the document being written.
        if (m_lastChoice == SpozaRejestruVAT && ItemIndex() == SpozaRejestruVAT)
            return;
        if (ENrFakturyZakupu->text().isEmpty())
            ENrFakturyZakupu->setText(DanePrzyjeciaST.NrDokumentu.isEmpty() ? QStringLiteral("[bez przypisania do faktury VAT]")
                                                                            : DanePrzyjeciaST.NrDokumentu);
        SetEntryId(0);
        m_register = 0;
        FrKontrahent->setEnabled(true);
        FrKontrahent->EnableEdits(true);
        setDocumentGroup(true, false);
        setBottomPanel(true);
        if (FrKontrahent->GetPartyId() == 0)
            FrKontrahent->BKontrahentClick();
        break;
    case NiePodlega:
        SetEntryId(0);
        m_register = 0;
        FrKontrahent->setEnabled(false);
        setDocumentGroup(false, true);
        setBottomPanel(false);
        setVerified(true);
        break;
    default:
        break;
    }
    m_lastChoice = ItemIndex();
}

int TFrZapisST::chooseEntry()
{
    QDate reference = ReferenceDate.Val != 0 ? ReferenceDate.Date() : QDate();
    QDate strikeOff;
    if (!reference.isValid() && m_asset >= 0) {
        // On the owner's connection: a strike-off the open card wrote counts.
        const dormo::db::Recordset asset = db()->Query(
            QStringLiteral("select DATA_PRZYJECIA, DATA_WYKRESLENIA, STATUS from KP_SRODEK_TRWALY where ID = :id"),
            {{QStringLiteral("id"), m_asset}});
        if (asset && !asset->AtEnd()) {
            reference = QDate::fromString(asset->Value(0).toString().left(10), Qt::ISODate);
            const QDate date = QDate::fromString(asset->Value(1).toString().left(10), Qt::ISODate);
            if (asset->Value(2).toInt() == 3 && date.isValid() && date > QDate(1900, 1, 1))
                strikeOff = date;
        }
    }
    // Purchases of a VAT register outside the ledger, subject to settlement, with a contractor
    // and linked to no operation or expenditure; the list adds its company condition last.
    QString condition = QStringLiteral(
        "KIERUNEK = 2 and coalesce(ID_REJESTRU_VAT, 0) > 0 and coalesce(ID_KONTRAHENTA, 0) > 0 and exists (select 1 "
        "from KP_ZAPIS K where K.ID = Z.ID and coalesce(K.NR_ZAPISU_KSIEGI, 0) = 0 and coalesce(K.NIE_ROZLICZAJ, 0) = 0) "
        "and not exists (select 1 from KP_ST_OPERACJA O where coalesce(O.ID_ZAPISU, 0) = Z.ID) and not exists (select 1 "
        "from KP_ST_WYDATEK W where coalesce(W.ID_ZAPISU, 0) = Z.ID) and ");
    QVariantMap values;
    if (m_asset >= 0 && reference.isValid()) {
        condition += QStringLiteral("DATA_WYSTAWIENIA_FAKTURY <= :stOdniesienie and ");
        values.insert(QStringLiteral("stOdniesienie"), reference.toString(Qt::ISODate));
    }
    if (strikeOff.isValid()) {
        condition += QStringLiteral("DATA_WYSTAWIENIA_FAKTURY <= :stWykreslenie and ");
        values.insert(QStringLiteral("stWykreslenie"), strikeOff.toString(Qt::ISODate));
    }
    condition += QString::fromLatin1(TFZapisRozliczeniaB::CompanyCondition);
    NextBrowserSql.SetMainFilter(condition, values);
    return DataM->SelectFromBrowser(TFZapisRozliczeniaB::Kind, QString::number(m_entry), m_command).toInt();
}

void TFrZapisST::bbWybierzClick()
{
    if (ConfirmEntryChange(m_entry, false))
        return;
    const int chosen = chooseEntry();
    if (chosen > 0) {
        LoadEntry(chosen);
        m_selected = true;
    } else {
        setMethodQuietly(m_lastChoice);
        m_selected = false;
    }
}

void TFrZapisST::bbUsunClick()
{
    if (ConfirmEntryChange(m_entry, false))
        return;
    // The entry loaded stays the one a save takes back, also when the method already let it go.
    if (m_entry != 0)
        PreviousEntryId = m_entry;
    SetItemIndex(NiePodlega);
    rgSposobRozliczaniaClick(NiePodlega);
    ENrFakturyZakupu->clear();
    ENrKSeF->clear();
    edOpis->clear();
    SetEntryId(0);
    EWartoscNabycia->SetValue(0.0);
    TerminPlatnosci->SetDaysToPay(0);
    FrKontrahent->ClearParty(true);
    FrKontrahent->setEnabled(true);
    setDocumentGroup(true, true);
    rgSposobRozliczania->setEnabled(true);
    setBottomPanel(true);
}

bool TFrZapisST::ConfirmEntryChange(int entry, bool silent)
{
    if (entry == 0)
        return false;
    const QList<int> answers = Dormos::CzyDokumentMa(QList<int>{2, 10}, entry, db());
    const bool settled = answers.value(0) != 0;
    const bool notBooked = answers.value(1) == 0;
    if (silent || !settled)
        return settled;
    QString details = QString::fromUtf8(kDetails);
    if (notBooked)
        details += QString::fromUtf8(kDetailsNotBooked);
    return ShowTaskDialog(MB_ICONWARNING, TDCBF_YES_BUTTON | TDCBF_NO_BUTTON, QString(), QStringLiteral("Uwaga"),
                          QStringLiteral("Ten dokument jest w trakcie rozliczania.<LineBreak/>Czy na pewno chcesz "
                                         "kontynuować?"),
                          QStringLiteral("Powiedz mi więcej"), details) != IDYES;
}

double TFrZapisST::RemainingAmount() const
{
    const double settled =
        m_entry > 0 ? db()->Scalar(QStringLiteral("select coalesce(sum(r.KWOTA), 0) from KP_ROZRACHUNEK r join "
                                                  "KP_DOKUMENT_FINANSOWY d on d.ID_DOKUMENTU_FINANSOWEGO = "
                                                  "r.ID_DOKUMENTU_FINANSOWEGO where r.ID_ZAPISU = :id and "
                                                  "coalesce(r.MP90, 0) = 0"),
                                   {{QStringLiteral("id"), m_entry}})
                          .toDouble()
                    : 0.0;
    return TAlgoTools::Round(EWartoscNabycia->Value() - settled, 0.01);
}

bool TFrZapisST::IsSubjectToSettlement(int entry) const
{
    return Dormos::CzyDokumentMa(16, entry, db()) != 0;
}

void TFrZapisST::SaveLink(int owner, int mode)
{
    // An operation's link needs its asset; an expenditure names its row itself.
    if (owner == 0 && m_expenditure <= 0)
        return;
    TADOConnection& connection = *db();
    m_asset = owner;
    int method = ItemIndex();
    if (m_operation == 0 && mode == 1)
        m_operation = IdOperacjiPrzyjeciaST(owner, &connection);
    if (mode != 1 && mode != 2)
        method = NiePodlega;

    if (PreviousEntryId > 0 && PreviousEntryId != m_entry) {
        // Only an entry this frame wrote, never registered, goes; its settlement with it.
        const QVariantMap previous{{QStringLiteral("id"), PreviousEntryId}};
        const bool generated =
            !connection
                 .Scalar(QStringLiteral("select ID from KP_ZAPIS where ID = :id and coalesce(NR_ZAPISU_REJESTRU, 0) = 0 and "
                                        "KP_GetBit(STATUS, 7) = 1"),
                         previous)
                 .isNull();
        if (generated) {
            Dormos::RozliczZapisUsun(m_command, PreviousEntryId);
            connection.Exec(QStringLiteral("delete from KP_ROZRACHUNEK where ID_ZAPISU = :id"), previous);
            connection.Exec(QStringLiteral("delete from KP_ZAPIS where ID = :id and KP_GetBit(STATUS, 7) = 1"), previous);
        }
    }

    if (method == SpozaRejestruVAT) {
        const bool update = m_entry != 0 && m_entry != -1;
        if (!update)
            SetEntryId(DataM->NextMaxID(8) + 1);
        m_remaining = RemainingAmount();
        Dormos::TWierszZapisu row;
        row.Ustaw(QStringLiteral("ID"), m_entry);
        Dormos::UstawKontrahenta(row, *FrKontrahent);
        row.Ustaw(QStringLiteral("WARTOSC"), EWartoscNabycia->Value())
            .Ustaw(QStringLiteral("POZOSTALO"), m_remaining)
            .Ustaw(QStringLiteral("ID_FIRMY"), TAktualnaFirma::ID)
            .Ustaw(QStringLiteral("STATUS"), kGeneratedBit)
            .Ustaw(QStringLiteral("TYP_KONTRAHENTA"), QStringLiteral("K"))
            .Ustaw(QStringLiteral("NIE_ROZLICZAJ"), 0)
            .Ustaw(QStringLiteral("KIERUNEK"), 2)
            .Ustaw(QStringLiteral("NR_DOKUMENTU"), ENrFakturyZakupu->text())
            .Ustaw(QStringLiteral("NiePodlega24D"), cbNiePodlega24d->isChecked() ? 1 : 0)
            .Ustaw(QStringLiteral("OPIS_ZDARZENIA"), edOpis->text())
            .Ustaw(QStringLiteral("DATA_ZAPISU"), EDataZakupu->date())
            .Ustaw(QStringLiteral("DATA_PLATNOSCI"), TerminPlatnosci->GetPaymentDate().Date())
            .Ustaw(QStringLiteral("KSEF_ID"), ENrKSeF->text());
        if (update)
            row.PoprawKolumny(connection, GeneratedEntryColumns());
        else
            row.WstawKolumny(connection, GeneratedEntryColumns());
        Dormos::AktualizujPozostalo(m_command, m_entry);
    } else if (method == NiePodlega) {
        SetEntryId(0);
        m_register = 0;
    }

    if (method >= 0) {
        const QVariantMap values{{QStringLiteral("zapis"), method == NiePodlega ? 0 : m_entry},
                                 {QStringLiteral("zweryfikowane"), cbZweryfikowanoPowiazanie->isChecked() ? 1 : 0},
                                 {QStringLiteral("nodl"), NonDeductibleEntryId},
                                 {QStringLiteral("id"), m_expenditure > 0 ? m_expenditure : m_operation}};
        if (m_expenditure > 0)
            connection.Exec(QStringLiteral("update KP_ST_WYDATEK set ID_ZAPISU = :zapis, ID_ZAPISU_ZWERYFIKOWANE = "
                                           ":zweryfikowane where ID = :id"),
                            values);
        else if (m_operation > 0)
            // An operation keeps its entry of the non-deductible part unless the owner names one.
            connection.Exec(QStringLiteral("update KP_ST_OPERACJA set ID_ZAPISU = :zapis, ID_ZAPISU_ZWERYFIKOWANE = "
                                           ":zweryfikowane, ID_ZAPISU_NODL = case when :nodl <> 0 then :nodl else "
                                           "ID_ZAPISU_NODL end where ID = :id"),
                            values);
    }

    if ((AutoSettle || TerminPlatnosci->GetDaysToPay() == 0) && method == SpozaRejestruVAT &&
        Dormos::CzyDokumentMa(2, m_entry, &connection) == 0) {
        Dormos::RozliczZapisAuto(m_command, m_entry);
        m_remaining = TAlgoTools::Round(
            connection.Scalar(QStringLiteral("select POZOSTALO from KP_ZAPIS where ID = :id"), {{QStringLiteral("id"), m_entry}})
                .toDouble(),
            0.01);
    }
}


#include "moc_FrZapisST.cpp"

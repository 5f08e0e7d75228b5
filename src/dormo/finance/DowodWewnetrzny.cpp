#include "dormo/finance/DowodWewnetrzny.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTabWidget>
#include <QVBoxLayout>

#include "dormo/bookkeeping/LedgerTemplate.h"
#include "dormo/contractors/FrKontrahent.h"
#include "dormo/core/Data.h"
#include "dormo/core/DocumentSaves.h"
#include "dormo/core/EditForms.h"
#include "dormo/core/Globals.h"
#include "dormo/core/ObjectTypes.h"
#include "dormo/core/RecordOperations.h"
#include "dormo/core/UserPreferences.h"
#include "dormo/filters/WlasciwosciObiektuOkno.h"
#include "dormo/finance/DowodWewnetrznyKsiegowanie.h"
#include "dormo/finance/PozycjaDowoduWewnetrznego.h"
#include "dormo/framework/FrHistoriaDokumentu.h"
#include "dormo/ledger/PrintPreparation.h"
#include "dormo/ledger/UsuwanieZapisow.h"
#include "dormo/periods/Numeracja.h"
#include "dormo/periods/PeriodLocks.h"
#include "platform/base/MsgBox.h"
#include "platform/base/UiService.h"
#include "platform/db/ADOCommand.h"
#include "platform/db/ADOConnection.h"
#include "platform/db/ADODataSet.h"
#include "platform/db/Field.h"
#include "platform/db/Parameters.h"
#include "platform/editpack/PBNumEdit.h"
#include "platform/grid/WFADODataSet.h"
#include "platform/grid/WFDBGrid.h"
#include "platform/quenta/EQuenta.h"
#include "platform/tools/AlgoTools.h"
#include "platform/tools/ListaParametrow.h"

namespace {

constexpr int kItemKind = TFPozycjaDowoduWewnetrznego::Kind;
constexpr int kEventsKind = 12;
constexpr int kEntryKind = 8;
const QString kDefaultTitle = QStringLiteral("Dowód wewnętrzny");

// Abandons the OK: the form stays open with its data and nothing is shown.
[[noreturn]] void abandon()
{
    throw EQuenta(QString());
}

QPushButton* itemButton(QWidget* parent, QBoxLayout* row, const char* name, const QString& caption,
                        const QKeySequence& key)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QLatin1String(name));
    button->setShortcut(key);
    row->addWidget(button);
    return button;
}

QDate lastDayOfAccountingMonth()
{
    if (MiesiacAktualny.Rok == 0 || MiesiacAktualny.Miesiac == 0) return QDate::currentDate();
    return QDate(MiesiacAktualny.Rok, MiesiacAktualny.Miesiac, 1).addMonths(1).addDays(-1);
}

} // namespace

TFDowodWewnetrzny::TFDowodWewnetrzny(QWidget* owner)
    : TFFormatkaEdit(owner)
{
    setObjectName(QStringLiteral("FDowodWewnetrzny"));
    setWindowTitle(QStringLiteral("Dodawanie Dowodu Wewnętrznego"));
    LabelName->setText(QStringLiteral("Numer"));
    auto* layout = new QVBoxLayout(Client);
    PageControl = new QTabWidget(Client);
    PageControl->setObjectName(QStringLiteral("PageControl"));
    layout->addWidget(PageControl, 1);

    // Page 1: the header.
    auto* header = new QWidget(PageControl);
    header->setObjectName(QStringLiteral("tsNaglowek"));
    auto* headerLayout = new QVBoxLayout(header);
    auto* fields = new QGridLayout;
    EData = new QDateEdit(header);
    EData->setObjectName(QStringLiteral("EData"));
    EData->setCalendarPopup(true);
    EData->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    ENazwa = new QLineEdit(header);
    ENazwa->setObjectName(QStringLiteral("ENazwa"));
    ENazwa->setMaxLength(20);
    CZrodlo = new QComboBox(header);
    CZrodlo->setObjectName(QStringLiteral("CZrodlo"));
    ENumer = new QLineEdit(header);
    ENumer->setObjectName(QStringLiteral("ENumer"));
    ENumer->setMaxLength(20);
    fields->addWidget(new QLabel(QStringLiteral("Data"), header), 0, 0);
    fields->addWidget(EData, 0, 1);
    fields->addWidget(new QLabel(QStringLiteral("Nazwa"), header), 0, 2);
    fields->addWidget(ENazwa, 0, 3);
    fields->addWidget(new QLabel(QStringLiteral("Źródlo"), header), 1, 0);
    fields->addWidget(CZrodlo, 1, 1);
    fields->addWidget(new QLabel(QStringLiteral("Numer"), header), 1, 2);
    fields->addWidget(ENumer, 1, 3);
    headerLayout->addLayout(fields);
    FrKontrahent = new TFrKontrahent(header);
    FrKontrahent->setObjectName(QStringLiteral("FrKontrahent"));
    headerLayout->addWidget(FrKontrahent);
    auto* texts = new QFormLayout;
    EOpis1 = new QLineEdit(header);
    EOpis1->setObjectName(QStringLiteral("EOpis1"));
    EOpis1->setMaxLength(120);
    texts->addRow(QStringLiteral("Opis 1"), EOpis1);
    headerLayout->addLayout(texts);

    auto* groups = new QHBoxLayout;
    gbRodzaj = new QGroupBox(QStringLiteral(" Rodzaj dokumentu "), header);
    gbRodzaj->setObjectName(QStringLiteral("gbRodzaj"));
    auto* kinds = new QVBoxLayout(gbRodzaj);
    BIloscCena = new QRadioButton(QStringLiteral("Ilość x Cena"), gbRodzaj);
    BIloscCena->setObjectName(QStringLiteral("BIloscCena"));
    BOpisPozycji = new QRadioButton(QStringLiteral("Opis pozycji"), gbRodzaj);
    BOpisPozycji->setObjectName(QStringLiteral("BOpisPozycji"));
    kinds->addWidget(BIloscCena);
    kinds->addWidget(BOpisPozycji);
    groups->addWidget(gbRodzaj);
    gbZdarzenie = new QGroupBox(QStringLiteral("  Zdarzenie  "), header);
    gbZdarzenie->setObjectName(QStringLiteral("gbZdarzenie"));
    auto* event = new QGridLayout(gbZdarzenie);
    EKolumna = new QLineEdit(gbZdarzenie);
    EKolumna->setObjectName(QStringLiteral("EKolumna"));
    EKolumna->setReadOnly(true);
    EKolumna->setMaximumWidth(50);
    ETresc = new QLineEdit(gbZdarzenie);
    ETresc->setObjectName(QStringLiteral("ETresc"));
    ETresc->setReadOnly(true);
    ETresc->setMaxLength(60);
    BZdarzenie = new QPushButton(QStringLiteral("Wybierz"), gbZdarzenie);
    BZdarzenie->setObjectName(QStringLiteral("BZdarzenie"));
    BZdarzenie->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    event->addWidget(new QLabel(QStringLiteral("Kolumna"), gbZdarzenie), 0, 0);
    event->addWidget(EKolumna, 0, 1);
    event->addWidget(BZdarzenie, 0, 2);
    event->addWidget(new QLabel(QStringLiteral("Treść"), gbZdarzenie), 1, 0);
    event->addWidget(ETresc, 1, 1, 1, 2);
    groups->addWidget(gbZdarzenie, 1);
    headerLayout->addLayout(groups);

    auto* amount = new QHBoxLayout;
    amount->addWidget(new QLabel(QStringLiteral("Kwota"), header));
    EKwota = new TPBNumEdit(header);
    EKwota->setObjectName(QStringLiteral("EKwota"));
    EKwota->SetDecimals(2);
    EKwota->setReadOnly(true);
    EKwota->setFocusPolicy(Qt::NoFocus);
    amount->addWidget(EKwota);
    cbKwotaSlownie = new QCheckBox(QStringLiteral("Kwota słownie"), header);
    cbKwotaSlownie->setObjectName(QStringLiteral("cbKwotaSlownie"));
    amount->addWidget(cbKwotaSlownie);
    amount->addStretch();
    headerLayout->addLayout(amount);
    auto* texts2 = new QFormLayout;
    EOpis2 = new QLineEdit(header);
    EOpis2->setObjectName(QStringLiteral("EOpis2"));
    EOpis2->setMaxLength(180);
    texts2->addRow(QStringLiteral("Opis 2"), EOpis2);
    headerLayout->addLayout(texts2);
    headerLayout->addStretch();
    PageControl->addTab(header, QStringLiteral("&1) Nagłówek"));

    // Page 2: the items.
    auto* items = new QWidget(PageControl);
    items->setObjectName(QStringLiteral("tsPozycje"));
    auto* itemsLayout = new QVBoxLayout(items);
    dsPozycje = new TWFADODataSet(this);
    dsPozycje->SqlMainID = QStringLiteral("ID");
    dsPozycje->SqlOrder = QStringLiteral("Tekst");
    dsPozycje->SqlMainFilter = QStringLiteral("ID_DW = :dw");
    DBGrid = new TWFDBGrid(items);
    DBGrid->setObjectName(QStringLiteral("DBGrid"));
    DBGrid->IniSection = QStringLiteral("FDowodWewnetrznyDBGrid");
    DBGrid->SetDataSet(dsPozycje);
    DBGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    itemsLayout->addWidget(DBGrid, 1);
    auto* buttons = new QHBoxLayout;
    BInsert = itemButton(items, buttons, "BInsert", QStringLiteral("&Dodaj"), QKeySequence(Qt::Key_Insert));
    BUpdate = itemButton(items, buttons, "BUpdate", QStringLiteral("&Popraw"), QKeySequence(Qt::Key_F2));
    BDel = itemButton(items, buttons, "BDel", QStringLiteral("&Usun"), QKeySequence(Qt::Key_Delete));
    BUsunPozycje = itemButton(items, buttons, "BUsunPozycje", QStringLiteral("U&sun pozycje"),
                              QKeySequence(Qt::CTRL | Qt::Key_P));
    buttons->addStretch();
    itemsLayout->addLayout(buttons);
    PageControl->addTab(items, QStringLiteral("&2) Pozycje"));
    pmWlasciwosciObiektu = new QMenu(DBGrid);
    pmWlasciwosciObiektu->setObjectName(QStringLiteral("pmWlasciwosciObiektu"));
    miPokazWlasciwosciDokumentu = pmWlasciwosciObiektu->addAction(QStringLiteral("Pokaz wlasciwosci zapisu"));
    miPokazWlasciwosciDokumentu->setObjectName(QStringLiteral("miPokazWlasciwosciDokumentu"));
    DBGrid->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(DBGrid, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { pmWlasciwosciObiektu->popup(DBGrid->viewport()->mapToGlobal(at)); });
    connect(pmWlasciwosciObiektu, &QMenu::aboutToShow, this, [this] { RunHandler([this] { pmWlasciwosciObiektuPopup(); }); });
    connect(miPokazWlasciwosciDokumentu, &QAction::triggered, this,
            [this] { RunHandler([this] { miPokazWlasciwosciDokumentuClick(); }); });

    // Page 3: the history.
    auto* history = new QWidget(PageControl);
    history->setObjectName(QStringLiteral("tsHistoria"));
    auto* historyLayout = new QVBoxLayout(history);
    FrHistoria = new TFrHistoriaDokumentu(history);
    historyLayout->addWidget(FrHistoria);
    PageControl->addTab(history, QStringLiteral("&3) Historia dokumentu"));

    cbZaksieguj = new QCheckBox(QStringLiteral("Zaksięguj"), Client);
    cbZaksieguj->setObjectName(QStringLiteral("cbZaksieguj"));
    layout->addWidget(cbZaksieguj);

    const auto handle = [this](QPushButton* button, void (TFDowodWewnetrzny::*slot)()) {
        connect(button, &QPushButton::clicked, this, [this, slot] { RunHandler([this, slot] { (this->*slot)(); }); });
    };
    handle(BZdarzenie, &TFDowodWewnetrzny::BZdarzenieClick);
    handle(BInsert, &TFDowodWewnetrzny::BInsertClick);
    handle(BUpdate, &TFDowodWewnetrzny::BUpdateClick);
    handle(BDel, &TFDowodWewnetrzny::BDelClick);
    handle(BUsunPozycje, &TFDowodWewnetrzny::BUsunPozycjeClick);
    connect(CZrodlo, &QComboBox::currentIndexChanged, this, [this] {
        if (!m_preparing) RunHandler([this] { CZrodloExit(); });
    });
    for (QRadioButton* kind : {BIloscCena, BOpisPozycji})
        connect(kind, &QRadioButton::clicked, this, [this] {
            if (!m_preparing) RunHandler([this] { BIloscCenaClick(); });
        });
    connect(ENumer, &QLineEdit::textChanged, this, [this](const QString& text) { LName->setText(text); });
    connect(EData, &QDateEdit::dateChanged, this, [this](const QDate& date) { FrKontrahent->AddressDate = date; });
    connect(PageControl, &QTabWidget::currentChanged, this, [this](int index) {
        if (PageControl->widget(index) && PageControl->widget(index)->objectName() == QLatin1String("tsHistoria"))
            RunHandler([this] { FrHistoria->ShowHistory(GetObjectID(), Kind); });
    });
    connect(DBGrid, &TWFDBGrid::HaveRows, this, [this] {
        BUpdate->setEnabled(true);
        BDel->setEnabled(true);
    });
    connect(DBGrid, &TWFDBGrid::DontHaveRows, this, [this] {
        BUpdate->setEnabled(false);
        BDel->setEnabled(false);
    });
    connect(DBGrid, &QAbstractItemView::doubleClicked, this, [this] {
        if (BUpdate->isEnabled()) RunHandler([this] { BUpdateClick(); });
    });

    InsertCommand->SetCommandText(QString::fromLatin1(SaveSql));
    UpdateCommand->SetCommandText(QString::fromLatin1(SaveSql));
    resize(760, 600);
}

int TFDowodWewnetrzny::SelectedSource() const
{
    return CZrodlo->currentIndex() < 0 ? 0 : CZrodlo->currentData().toInt();
}

void TFDowodWewnetrzny::fillSources()
{
    const QSignalBlocker block(CZrodlo);
    CZrodlo->clear();
    m_sourceTypes.clear();
    auto rows = Connection()->Query(
        QStringLiteral("select ID, Nazwa, Typ from KP_ZRODLO_DW where ID_Firmy = 0 or ID_Firmy = :firma order by Nazwa"),
        {{QStringLiteral("firma"), TAktualnaFirma::ID}});
    for (; rows && !rows->AtEnd(); rows->Next()) {
        CZrodlo->addItem(rows->Value(1).toString(), rows->Value(0).toInt());
        m_sourceTypes.append(rows->Value(2).toInt());
    }
    CZrodlo->setCurrentIndex(CZrodlo->findData(DowodWewnetrznyStan().DWIdZrodla));
    m_sourceRead = CZrodlo->currentIndex();
}

QString TFDowodWewnetrzny::SourceHeaderText(int sourceId)
{
    auto rows = Connection()->Query(QStringLiteral("select EkstraOpis from KP_ZRODLO_DW where ID = :id"),
                                    {{QStringLiteral("id"), sourceId}});
    if (!rows || rows->AtEnd()) return kDefaultTitle;
    return rows->Value(0).toString();
}

int TFDowodWewnetrzny::StatusOfSource(int sourceId)
{
    const int type = Connection()
                         ->Scalar(QStringLiteral("select coalesce(Typ, 0) from KP_ZRODLO_DW where ID = :id"),
                                  {{QStringLiteral("id"), sourceId}})
                         .toInt();
    if (type == 3) return TAlgoTools::SetBit(0, 2);
    if (type == 10 || type == 11) return TAlgoTools::SetBit(0, 1);
    return 0;
}

double TFDowodWewnetrzny::RecalcTotal()
{
    // Each item's value is kept to the grosz as the item form computed it, so both engines sum
    // the same amounts.
    const QString sql = BIloscCena->isChecked()
                            ? QStringLiteral("select coalesce(sum(Wartosc), 0) from KP_POZYCJA_DOWODU_WEWNETRZNEGO "
                                             "where ID_Dowodu_Wewnetrznego = :id")
                            : QStringLiteral("select coalesce(sum(Kwota), 0) from KP_POZYCJA_DOWODU_WEWNETRZNEGO "
                                             "where ID_Dowodu_Wewnetrznego = :id");
    const double total =
        TAlgoTools::Round(Connection()->Scalar(sql, {{QStringLiteral("id"), GetObjectID()}}).toDouble(), 0.01);
    EKwota->SetValue(total);
    return total;
}

QString TFDowodWewnetrzny::ItemsWithMissingEntries()
{
    QStringList texts;
    auto rows = Connection()->Query(
        QStringLiteral("select Tekst from KP_V_PDW where ID_DW = :id and ZAPIS_ISTNIEJE = 1 order by ID"),
        {{QStringLiteral("id"), GetObjectID()}});
    for (; rows && !rows->AtEnd(); rows->Next())
        texts << rows->Value(0).toString().trimmed();
    return texts.join(QStringLiteral(", "));
}

void TFDowodWewnetrzny::ShowEvent()
{
    TDowodWewnetrznyStan& state = DowodWewnetrznyStan();
    auto rows = Connection()->Query(QStringLiteral("select Opis, Kolumna from KP_ZDARZENIE_GOSPODARCZE where ID = :id"),
                                    {{QStringLiteral("id"), state.DWIdZdarzenia}});
    if (!rows || rows->AtEnd()) {
        ETresc->clear();
        EKolumna->clear();
        state.DWIdZdarzenia = 0;
        return;
    }
    const QString text = rows->Value(0).toString();
    const int column = rows->Value(1).toInt();
    rows.reset();
    ETresc->setText(text);
    const int year = MiesiacAktualny.Rok;
    const int shown = Dormos::PobierzInYearCol(column, year);
    EKolumna->setText(shown > 0 ? QString::number(shown) : QString());
    if ((CzyNowyWzorKPiR(year) || CzyWzorKPiR2017(year)) && column == 12)
        MsgBoxAlert(QStringLiteral("Wybrane zdarzenie gospodarcze przypisane jest do kolumny, która już nie istnieje w "
                                   "nowym wzorze KPiR!"));
}

void TFDowodWewnetrzny::layOutGrid()
{
    DBGrid->ClearCols();
    using dormo::db::ColumnKind;
    if (BIloscCena->isChecked()) {
        dsPozycje->SqlSource = QStringLiteral("select ID, ID_DW, Tekst, Jednostka_Miary, Ilosc, Kwota, Wartosc from KP_V_PDW");
        DBGrid->AddCol(QStringLiteral("Tekst"), QStringLiteral("Nazwa"), 220);
        DBGrid->AddCol(QStringLiteral("Jednostka_Miary"), QStringLiteral("JM"), 50);
        DBGrid->SetColumnHint(QStringLiteral("Jednostka_Miary"), QStringLiteral("Jednostka miary"));
        DBGrid->AddCol(QStringLiteral("Ilosc"), QStringLiteral("Ilość"), 90, ColumnKind::Number);
        DBGrid->SetColumnFormat(QStringLiteral("Ilosc"), QStringLiteral("#,##0.0000"));
        DBGrid->AddCol(QStringLiteral("Kwota"), QStringLiteral("Cena"), 90, ColumnKind::Number);
        DBGrid->SetColumnFormat(QStringLiteral("Kwota"), QStringLiteral("#,##0.00"));
        DBGrid->AddCol(QStringLiteral("Wartosc"), QStringLiteral("Wartość"), 90, ColumnKind::Number);
        DBGrid->SetColumnFormat(QStringLiteral("Wartosc"), QStringLiteral("#,##0.00"));
    } else {
        dsPozycje->SqlSource =
            QStringLiteral("select ID, ID_DW, Nr_Pozycji, Tekst, Kwota, ID_ZAPISU, ZAPIS_ISTNIEJE from KP_V_PDW");
        DBGrid->AddCol(QStringLiteral("Tekst"), QStringLiteral("Treść"), 300);
        DBGrid->AddCol(QStringLiteral("Kwota"), QStringLiteral("Kwota"), 100, ColumnKind::Number);
        DBGrid->SetColumnFormat(QStringLiteral("Kwota"), QStringLiteral("#,##0.00"));
        if (m_sourceType == 10 || m_sourceType == 11)
            DBGrid->AddCol(QStringLiteral("ZAPIS_ISTNIEJE"), QStringLiteral("Brak zapisu"), 80, ColumnKind::Integer);
    }
    DBGrid->AddCol(QStringLiteral("ID"), QStringLiteral("Kolejność wprowadzania"), 80, ColumnKind::Integer);
    refreshItems();
}

void TFDowodWewnetrzny::refreshItems()
{
    if (DBGrid->Initialized())
        DBGrid->RefreshIt();
    else
        DBGrid->Init();
    Q_EMIT(DBGrid->HasRows() ? DBGrid->HaveRows() : DBGrid->DontHaveRows());
}

void TFDowodWewnetrzny::insertPreparedItems()
{
    QList<TPozycjeOpis*>& pending = PozycjeDowoduWewnetrznego();
    const auto clear = qScopeGuard([&pending] {
        qDeleteAll(pending);
        pending.clear();
    });
    double total = EKwota->Value();
    for (const TPozycjeOpis* item : std::as_const(pending)) {
        const double amount = TAlgoTools::Round(item->Kwota, 0.01);
        // The item's values are bound as they are: a text with an apostrophe stays as written.
        Connection()->Exec(
            QStringLiteral("insert into KP_POZYCJA_DOWODU_WEWNETRZNEGO (ID_Dowodu_Wewnetrznego, Nr_Pozycji, Tekst, "
                           "Jednostka_miary, Ilosc, Kwota, Wartosc, ID_ZAPISU, TYP_OBIEKTU_POWIAZANEGO, "
                           "ID_OBIEKTU_POWIAZANEGO, Dodatkowe) values (:dw, 0, :tekst, '', 0, :kwota, :wartosc, "
                           ":zapis, :typ, :obiekt, :dodatkowe)"),
            {{QStringLiteral("dw"), GetObjectID()},
             {QStringLiteral("tekst"), item->Opis.left(99)},
             {QStringLiteral("kwota"), amount},
             {QStringLiteral("wartosc"), amount},
             {QStringLiteral("zapis"), item->IdZapisu},
             {QStringLiteral("typ"), item->TypObiektuPowiazanego},
             {QStringLiteral("obiekt"), item->IdObiektuPowiazanego},
             {QStringLiteral("dodatkowe"), item->Dodatkowe}});
        total += amount;
    }
    EKwota->SetValue(TAlgoTools::Round(total, 0.01));
}

void TFDowodWewnetrzny::copyItems(int fromId)
{
    // The copy keeps text, unit, quantity, price and linked object, not the entry link nor the
    // extra kind; all bound, on the form's connection.
    Connection()->Exec(
        QStringLiteral("insert into KP_POZYCJA_DOWODU_WEWNETRZNEGO (ID_Dowodu_Wewnetrznego, Nr_Pozycji, Tekst, "
                       "Jednostka_miary, Ilosc, Kwota, Wartosc, TYP_OBIEKTU_POWIAZANEGO, ID_OBIEKTU_POWIAZANEGO) "
                       "select :dw, 0, Tekst, Jednostka_miary, Ilosc, Kwota, Wartosc, TYP_OBIEKTU_POWIAZANEGO, "
                       "ID_OBIEKTU_POWIAZANEGO from KP_POZYCJA_DOWODU_WEWNETRZNEGO where ID_Dowodu_Wewnetrznego = :z "
                       "order by ID"),
        {{QStringLiteral("dw"), GetObjectID()}, {QStringLiteral("z"), fromId}});
}

void TFDowodWewnetrzny::applyNumbering()
{
    if (Mode != 1 || CZrodlo->currentIndex() < 0) return;
    const int source = SelectedSource();
    const int type = m_sourceTypes.value(CZrodlo->currentIndex());
    m_template.clear();
    if (Dormos::PobierzUstawieniaNumeracji(type, m_template, source)) {
        ENumer->setText(QString::fromLatin1(AutoNumber));
        ENumer->setEnabled(false);
    } else {
        if (ENumer->text() == QLatin1String(AutoNumber)) ENumer->clear();
        ENumer->setEnabled(true);
    }
}

void TFDowodWewnetrzny::PrepareForm(bool prepare)
{
    m_preparing = true;
    const auto done = qScopeGuard([this] { m_preparing = false; });
    TDowodWewnetrznyStan& state = DowodWewnetrznyStan();
    dsPozycje->SetConnection(Connection());
    FrKontrahent->Command = TargetCommand;
    m_proposedNumber = GetParameter(QStringLiteral("NumerDW")).toString();
    const QString reason = GetParameter(QStringLiteral("PrzyczynaLikwidacji")).toString();
    const bool copying = Mode == 1 && RowData && RowData->Active() && !RowData->IsEmpty();
    FrKontrahent->ClearParty(false);
    gbZdarzenie->setVisible(TAktualnaFirma::IdRodzaju != 3);
    m_posted = false;
    m_storedDate = QDate();
    m_sourceType = -1;
    PostingRequested() = 0;
    ENumer->setEnabled(true);
    int copiedFrom = 0;
    if (Mode == 1) {
        SetObjectID(NewRecordHandOver(Kind).Id);
        BAnuluj->show();
        setWindowTitle(QStringLiteral("Dodawanie Dowodu Wewnętrznego"));
        ENumer->setText(m_proposedNumber);
        EKwota->SetValue(0);
        ENazwa->setText(kDefaultTitle);
        EData->setDate(state.DWData.isValid() ? state.DWData : lastDayOfAccountingMonth());
        if (!prepare) {
            EOpis1->clear();
            state.DWIdZdarzenia = 0;
            BIloscCena->setChecked(true);
            state.DWIdZrodla = 1;
        }
        ETresc->clear();
        EKolumna->clear();
        EOpis2->setText(reason);
        cbKwotaSlownie->setChecked(true);
        ENazwa->setText(SourceHeaderText(state.DWIdZrodla));
        cbZaksieguj->setChecked(false);
    }
    if (Mode == 2 || copying) {
        const auto field = [this](const char* name) { return RowData->FieldByName(QLatin1String(name)); };
        if (Mode == 2) {
            SetObjectID(field("ID")->AsInteger());
            setWindowTitle(QStringLiteral("Edycja Dowodu Wewnętrznego"));
            m_posted = field("Zaksiegowany")->AsInteger() != 0;
            cbZaksieguj->setChecked(false);
        } else {
            copiedFrom = field("ID")->AsInteger();
        }
        const QDate stored = QDate::fromString(field("Data")->AsString().left(10), Qt::ISODate);
        if (Mode == 2 || UserPreferences::DodanieKopiujeDaty) EData->setDate(stored);
        if (Mode == 2) m_storedDate = stored;
        state.DWIdZrodla = field("ID_Zrodla")->AsInteger();
        ENumer->setText(field("Numer")->AsString().trimmed());
        EKwota->SetValue(field("Kwota")->AsFloat());
        ENazwa->setText(field("Nazwa")->AsString().trimmed());
        QString kind = field("Typ_Kontrahenta")->AsString().trimmed();
        const char letter = kind.isEmpty() ? 'K' : kind.at(0).toLatin1();
        FrKontrahent->SetParty(field("ID_Kontrahenta")->AsInteger(), letter, field("Kontrahent_Nip")->AsString().trimmed(),
                               field("Kontrahent_Nazwa")->AsString(), field("Kontrahent_Adres")->AsString(),
                               field("Kontrahent_KOD_KRAJU")->AsString());
        EOpis1->setText(field("Opis1")->AsString().trimmed());
        EOpis2->setText(field("Opis2")->AsString().trimmed());
        (field("Rodzaj")->AsInteger() == 1 ? BIloscCena : BOpisPozycji)->setChecked(true);
        cbKwotaSlownie->setChecked(field("Kwota_Slownie")->AsInteger() == 1);
        state.DWIdZdarzenia = field("ID_Zdarzenia")->AsInteger();
        if (state.DWIdZdarzenia != 0) {
            ShowEvent();
        } else {
            ETresc->clear();
            EKolumna->clear();
        }
    }
    fillSources();
    dsPozycje->SetParam(QStringLiteral("dw"), GetObjectID());
    LName->setText(ENumer->text());
    if (Mode == 1 && prepare) {
        BOpisPozycji->setChecked(state.DWOpisPozycji);
        BIloscCena->setChecked(!state.DWOpisPozycji);
        cbZaksieguj->setChecked(state.DWZaksieguj);
        EOpis1->setText(state.DWOpis1);
        insertPreparedItems();
        if (state.DWIdZdarzenia != 0) ShowEvent();
    } else {
        // Items a creator left behind belong to no document opened by hand.
        qDeleteAll(PozycjeDowoduWewnetrznego());
        PozycjeDowoduWewnetrznego().clear();
    }
    if (copiedFrom > 0) copyItems(copiedFrom);
    applyNumbering();
    layOutGrid();
    if (copiedFrom > 0) RecalcTotal();
    FrKontrahent->AddressDate = EData->date();
    PageControl->setCurrentIndex(0);
    FrHistoria->Loaded = false;
    EData->setFocus();
}

void TFDowodWewnetrzny::CZrodloExit()
{
    if (CZrodlo->currentIndex() < 0) return;
    applyNumbering();
    TDowodWewnetrznyStan& state = DowodWewnetrznyStan();
    state.DWIdZrodla = SelectedSource();
    m_sourceType = Dormos::PobierzTypZrodlaDW(state.DWIdZrodla);
    if (m_sourceType == 10 || m_sourceType == 11) {
        BOpisPozycji->setChecked(true);
        layOutGrid();
    }
    ENazwa->setText(SourceHeaderText(state.DWIdZrodla));
}

void TFDowodWewnetrzny::BIloscCenaClick()
{
    if (BIloscCena->isChecked() && (m_sourceType == 10 || m_sourceType == 11) && CZrodlo->count() > 0)
        CZrodlo->setCurrentIndex(0);
    layOutGrid();
}

void TFDowodWewnetrzny::BZdarzenieClick()
{
    TDowodWewnetrznyStan& state = DowodWewnetrznyStan();
    const QString key = DataM->SelectFromBrowser(kEventsKind, QString::number(state.DWIdZdarzenia), TargetCommand);
    if (key.toInt() != 0) {
        state.DWIdZdarzenia = key.toInt();
        ShowEvent();
    }
}

void TFDowodWewnetrzny::itemCommand(const std::function<void()>& command)
{
    TDowodWewnetrznyStan& state = DowodWewnetrznyStan();
    state.DWRodzajDokumentu = BIloscCena->isChecked() ? 1 : 2;
    state.DWIdDokumentu = GetObjectID();
    // Handed over for this opening only.
    const auto handBack = qScopeGuard([&state] {
        state.DWRodzajDokumentu = 0;
        state.DWIdDokumentu = 0;
    });
    command();
    refreshItems();
    RecalcTotal();
}

void TFDowodWewnetrzny::BInsertClick()
{
    CheckObjectOperationText(kItemKind, QStringLiteral(".Dod"), -1);
    itemCommand([this] {
        // Shift held: the item starts empty instead of as a copy.
        DBGrid->setProperty(kGridCopyFlag, (UiService::Current().HeldModifiers() & Qt::ShiftModifier) ? 0 : 1);
        ListaParametrow.AddParametr(QStringLiteral("IDDokumentu"), GetObjectID());
        DataM->InsertRecord(kItemKind, DBGrid, TargetCommand, false, false);
    });
}

void TFDowodWewnetrzny::BUpdateClick()
{
    if (!DBGrid->HasRows()) return;
    itemCommand([this] { DataM->UpdateRecord(kItemKind, DBGrid, TargetCommand, false, QStringLiteral("0"), false, 0); });
}

void TFDowodWewnetrzny::BDelClick()
{
    if (!DBGrid->HasRows()) return;
    itemCommand([this] { DataM->DeleteRecord(kItemKind, DBGrid, TargetCommand, false); });
}

void TFDowodWewnetrzny::BUsunPozycjeClick()
{
    Connection()->Exec(QStringLiteral("delete from KP_POZYCJA_DOWODU_WEWNETRZNEGO where ID_Dowodu_Wewnetrznego = :id"),
                       {{QStringLiteral("id"), GetObjectID()}});
    // The amount shown follows at the next item command or on save.
    refreshItems();
}

void TFDowodWewnetrzny::pmWlasciwosciObiektuPopup()
{
    // Only an item of "Opis pozycji" may come from a ledger entry.
    m_entryOfItem = BOpisPozycji->isChecked() && DBGrid->HasRows()
                        ? DBGrid->CurrentValue(QStringLiteral("ID_ZAPISU")).toInt()
                        : 0;
    miPokazWlasciwosciDokumentu->setEnabled(m_entryOfItem != 0);
}

void TFDowodWewnetrzny::miPokazWlasciwosciDokumentuClick()
{
    if (m_entryOfItem != 0) TFWlasciwosciObiektuOkno::ShowModalFor(this, kEntryKind, m_entryOfItem);
}

void TFDowodWewnetrzny::BOKClick()
{
    TDowodWewnetrznyStan& state = DowodWewnetrznyStan();
    // Posting writes a ledger entry with the document: a user who may not add one is told now,
    // while the form still holds what was typed, not after the document's save.
    if (cbZaksieguj->isChecked()) Dormos::SprawdzPrawoKsiegowaniaDW();
    // A locked month, the new one or the stored one, refuses an edit.
    if (Mode == 2)
        CheckMonthsNotLocked(TAktualnaFirma::ID, 2, TDateTime(EData->date()),
                             m_storedDate.isValid() ? TDateTime(m_storedDate) : TDateTime());
    // Items pointing at ledger entries that no longer exist; reported with a typed number below.
    const QString missing = ItemsWithMissingEntries();
    // Posting needs an event.
    if (TAktualnaFirma::IdRodzaju == 1 && state.DWIdZdarzenia == 0 && cbZaksieguj->isChecked()) {
        MsgBoxAlert(QStringLiteral("Jeśli dokument ma być zaksięgowany przed zapisaniem musisz wybrać zdarzenie "
                                   "gospodarcze z listy"));
        BZdarzenieClick();
        abandon();
    }
    if (ENumer->isEnabled()) {
        // A number typed by hand needs a source and is checked against the source's other documents.
        if (CZrodlo->currentIndex() < 0) {
            MsgBoxAlert(QStringLiteral("Wybierz źródło dowodu wewnętrznego!"));
            PageControl->setCurrentIndex(0);
            CZrodlo->setFocus();
            abandon();
        }
        if (!Dormos::CzyNumerWolny(GetObjectID(), SelectedSource(), ENumer->text(), TDateTime(EData->date()))) {
            if (MsgBox(QStringLiteral("W systemie już istnieje dowód wewnętrzny o tym numerze.\nCzy chcesz zapisać mimo to?"),
                       QStringLiteral("Pytanie"), MB_YESNO | MB_ICONQUESTION) != IDYES) {
                PageControl->setCurrentIndex(0);
                ENumer->setFocus();
                abandon();
            }
        } else if (!missing.isEmpty()) {
            MsgBoxAlert(QStringLiteral("Wśród pozycji dowodu wewnętrznego są takie, które odnoszą się do nieistniejących "
                                       "zapisów w księdze.\n(") +
                        missing + QStringLiteral(").\nPozycje te należy usunąć przed zapisaniem dokumentu"));
            PageControl->setCurrentIndex(1);
            abandon();
        }
    } else {
        // The number drawn from the source's counter.
        QString number;
        if (!Dormos::NadajNumerDokumentu(GetObjectID(), SelectedSource(), m_template, number, TDateTime(EData->date())))
            abandon();
        ENumer->setText(number);
        ENumer->setEnabled(true);
    }
    // A changed source of a stored document may be taken back: assets and art. 24d write-offs rely on it.
    if (Mode == 2 && m_sourceRead >= 0 && SelectedSource() != CZrodlo->itemData(m_sourceRead).toInt()) {
        if (MsgBox(QStringLiteral("Zmieniono źródło odczytanego dowodu wewnętrznego.\nOperacja ta, jeśli dotyczy środków "
                                  "trwałych lub operacji wynikających z art. 24d ustawy PDOF, może skutkować w przyszłości "
                                  "poważnymi błędami.\nCzy przywrócić poprzednie źródło dowodu wewnętrznego?"),
                   QStringLiteral("Pytanie"), MB_YESNO | MB_ICONQUESTION) == IDYES) {
            const QSignalBlocker block(CZrodlo);
            CZrodlo->setCurrentIndex(m_sourceRead);
            state.DWIdZrodla = SelectedSource();
        }
    }
    // Posting again.
    if (m_posted && cbZaksieguj->isChecked()) {
        const QList<int> settled = [this] {
            QList<int> ids;
            for (auto rows = Connection()->Query(QStringLiteral("select ID from KP_ZAPIS where IDDWRozliczajacego = :id"),
                                                 {{QStringLiteral("id"), GetObjectID()}});
                 rows && !rows->AtEnd(); rows->Next())
                ids << rows->Value(0).toInt();
            return ids;
        }();
        if (settled.isEmpty()) {
            if (MsgBox(QStringLiteral("Ten dowód wewnętrzny został już zaksięgowany. \r\nCzy zaksięgować ponownie?"),
                       QStringLiteral("Pytanie"), MB_YESNO | MB_ICONQUESTION) != IDYES)
                cbZaksieguj->setChecked(false);
        } else if (MsgBox(QStringLiteral(
                              "Ten dowód wewnętrzny został już zaksięgowany i jest częścią dokumentów, wynikających z "
                              "przepisów art. 24d PDOF.\r\nJego powtórne zaksięgowanie przy obecnym stanie zapisów księgi "
                              "spowoduje powstanie w niej błędów, które mogą skutkować błędami przy rozliczaniu podatku "
                              "dochodowego udziałowców tej firmy. Aby tego uniknąć zapis w księdze związany poprzednio z "
                              "tym dowodem musi zostać usunięty.\r\nCzy usunąć poprzedni zapis w księdze związany z tym "
                              "dowodem wewnętrznym i zaksięgować ponownie ten dowód wewnętrzny?"),
                          QStringLiteral("Pytanie"), MB_YESNO | MB_ICONQUESTION) == IDYES) {
            // In the document's transaction: the old entries go only with this save.
            Dormos::UsunZapisyKsiegi(*Connection(), settled);
            if (DataM) DataM->RefreshBrowsers(false, {8});
        } else {
            cbZaksieguj->setChecked(false);
        }
    }
}

void TFDowodWewnetrzny::ApplyChanges(TParameters* parameters)
{
    const auto param = [parameters](const char* name) { return parameters->ParamByName(QLatin1String(name)); };
    const double total = RecalcTotal();
    const int source = SelectedSource();
    param("ParID")->Value = GetObjectID();
    param("ParNumer")->Value = ENumer->text();
    param("ParNazwa")->Value = ENazwa->text();
    TDataM::SetDateParameter(param("ParData"), TDateTime(EData->date()));
    param("ParKwota")->Value = total;
    param("parID_Kontrahenta")->Value = FrKontrahent->GetPartyId() != 0 ? QVariant(FrKontrahent->GetPartyId()) : QVariant();
    param("parTyp_Kontrahenta")->Value =
        QString(QChar::fromLatin1(FrKontrahent->PartyKind ? FrKontrahent->PartyKind : 'K'));
    param("parKontrahent_NIP")->Value = FrKontrahent->ENip->text();
    param("parKontrahent_Nazwa")->Value = FrKontrahent->ENazwa->text();
    param("parKontrahent_Adres")->Value = FrKontrahent->EAdres->text().left(60);
    param("parKontrahent_KOD_KRAJU")->Value = FrKontrahent->EKodKraju->text();
    param("parRodzaj")->Value = BIloscCena->isChecked() ? 1 : 2;
    param("parKwota_Slownie")->Value = cbKwotaSlownie->isChecked() ? 1 : 0;
    param("parOpis1")->Value = EOpis1->text();
    param("parOpis2")->Value = EOpis2->text();
    param("parID_Zdarzenia")->Value = DowodWewnetrznyStan().DWIdZdarzenia;
    param("parID_Zrodla")->Value = source;
    param("parStatus")->Value = StatusOfSource(source);
    PostingRequested() = cbZaksieguj->isChecked() ? GetObjectID() : 0;
}

int& TFDowodWewnetrzny::PostingRequested()
{
    static int id = 0;
    return id;
}

void TFDowodWewnetrzny::AfterSave()
{
    if (DataM) DataM->RefreshBrowsers(false, {83, 93});
    if (DataM)
        RecordDocumentSave(*Connection(), TFrHistoriaDokumentu::IsHistoryMonitored(Kind), Kind, Mode,
                           GetObjectID(), ENumer->text(), TAktualnaFirma::ID, 0, TAktualnaFirma::Nazwa, this);
    DowodWewnetrznyStan().DWData = QDate();
}

void TFDowodWewnetrzny::FormClose(TCloseAction& action)
{
    TFFormatkaEdit::FormClose(action);
    if (action == caNone || ModalResult() == mrOk) return;
    // Closed without saving: the caller's transaction takes back the new row and its items, or
    // the changes of the edited one; the reservation of an edited document is given back by
    // the caller.
    PostingRequested() = 0;
}

#include "moc_DowodWewnetrzny.cpp"

#include "dormo/staff/Pracownik.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "dormo/addresses/AddressOwner.h"
#include "dormo/bankaccounts/RachunekFr.h"
#include "dormo/bankaccounts/RachunkiBankowe.h"
#include "dormo/bookkeeping/Functions.h"
#include "dormo/bookkeeping/TytulUbezpieczenia.h"
#include "dormo/core/Data.h"
#include "dormo/core/RecordOperations.h"
#include "dormo/framework/EditFormRunner.h"
#include "dormo/framework/FrBrowser.h"
#include "dormo/framework/OptionalDate.h"
#include "dormo/integrations/RODOZgody.h"
#include "dormo/partners/PracownikOkresZwolnienia.h"
#include "dormo/payroll/PPKPracownika.h"
#include "dormo/payroll/PracownikPIT2.h"
#include "platform/db/ADOCommand.h"
#include "platform/db/ADOConnection.h"
#include "platform/db/ADODataSet.h"
#include "platform/db/Field.h"
#include "platform/db/Parameters.h"
#include "platform/grid/WFADODataSet.h"
#include "platform/grid/WFDBGrid.h"
#include "platform/quenta/EQuenta.h"
#include "platform/tools/ListaParametrow.h"

namespace {

// The card's save: a new card fills the row it made when it opened, so add and edit are one
// update.
const QString kUpdate = QStringLiteral(
    "update PRACOWNIK set NAZWISKO = :NAZWISKO, IMIE_1 = :IMIE_1, IMIE_2 = :IMIE_2, NAZWISKO_RODOWE = "
    ":NAZWISKO_RODOWE, IMIE_OJCA = :IMIE_OJCA, IMIE_MATKI = :IMIE_MATKI, MIEJSCE_URODZENIA = :MIEJSCE_URODZENIA, "
    "DATA_URODZENIA = :DATA_URODZENIA, PLEC = :PLEC, PESEL = :PESEL, NIP = :NIP, KP_TYP_EWIDENCJI = "
    ":KP_TYP_EWIDENCJI, DOWOD = :DOWOD, OBYWATELSTWO = :OBYWATELSTWO, ID_URZEDU = :ID_URZEDU, ID_RACHUNKU = "
    ":ID_RACHUNKU, UWAGI = :UWAGI, RODO_DATA = :RODO_DATA, RODO_ZANONIMIZOWANY = :RODO_ZANONIMIZOWANY where "
    "ID_PRACOWNIKA = :ID_PRACOWNIKA");

// The employment and insurance row, made or replaced in the save's transaction.
const QString kEmployment = QStringLiteral(
    "insert into KP_DANE_PRACOWNIKA (ID_PRACOWNIKA, ZATRUDNIENIE_DATA, ZWOLNIENIE_DATA, TYTUL_UBEZPIECZENIA_KOD, "
    "OEmerytalne, ORentowe, OChorobowe, OWypadkowe, OZdrowotne_Data, KOD_WYREJESTROWANIA) values (:id, :zatrudnienie, "
    ":zwolnienie, :tytul, :emerytalne, :rentowe, :chorobowe, :wypadkowe, :zdrowotne, :wyrejestrowanie) on conflict "
    "(ID_PRACOWNIKA) do update set "
    "ZATRUDNIENIE_DATA = excluded.ZATRUDNIENIE_DATA, ZWOLNIENIE_DATA = excluded.ZWOLNIENIE_DATA, "
    "TYTUL_UBEZPIECZENIA_KOD = excluded.TYTUL_UBEZPIECZENIA_KOD, OEmerytalne = excluded.OEmerytalne, ORentowe = "
    "excluded.ORentowe, OChorobowe = excluded.OChorobowe, OWypadkowe = excluded.OWypadkowe, OZdrowotne_Data = "
    "excluded.OZdrowotne_Data, KOD_WYREJESTROWANIA = excluded.KOD_WYREJESTROWANIA");

template <class W> W* named(W* widget, const char* name)
{
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

QLineEdit* lineEdit(QWidget* parent, const char* name, int length)
{
    auto* edit = named(new QLineEdit(parent), name);
    edit->setMaxLength(length);
    return edit;
}

QVariant textValue(const QString& text)
{
    const QString trimmed = text.trimmed();
    return trimmed.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(trimmed);
}

QPointer<TFPracownik> FPracownik;

} // namespace

TFPracownik::TFPracownik(QWidget* owner) : TFFormatkaEdit(owner)
{
    setObjectName(QStringLiteral("FPracownik"));
    setWindowTitle(QStringLiteral("Pracownik"));
    LabelName->setText(QStringLiteral("Nazwisko i imię"));
    SetSizeable(true);
    resize(800, 640);
    auto* layout = new QVBoxLayout(Client);
    PageControl = named(new QTabWidget(Client), "PageControl");
    layout->addWidget(PageControl);

    // Dane osobowe.
    QWidget* page = addPage(QStringLiteral("Dane &osobowe"), "tsDaneOsobowe");
    auto* form = new QFormLayout(page);
    ENazwisko = lineEdit(page, "ENazwisko", 50);
    EImie1 = lineEdit(page, "EImie1", 30);
    EImie2 = lineEdit(page, "EImie2", 30);
    ENazwiskoRodowe = lineEdit(page, "ENazwiskoRodowe", 50);
    EImieOjca = lineEdit(page, "EImieOjca", 30);
    EImieMatki = lineEdit(page, "EImieMatki", 30);
    EMiejsceUrodzenia = lineEdit(page, "EMiejsceUrodzenia", 40);
    CDataUrodzenia = named(new QCheckBox(QStringLiteral("znana"), page), "CDataUrodzenia");
    EDataUrodzenia = NewDateEdit(page, "EDataUrodzenia");
    BMezczyzna = named(new QRadioButton(QStringLiteral("Mężczyzna"), page), "BMezczyzna");
    BKobieta = named(new QRadioButton(QStringLiteral("Kobieta"), page), "BKobieta");
    auto* sex = new QWidget(page);
    auto* sexLayout = new QHBoxLayout(sex);
    sexLayout->setContentsMargins(0, 0, 0, 0);
    sexLayout->addWidget(BMezczyzna);
    sexLayout->addWidget(BKobieta);
    sexLayout->addStretch();
    auto* sexGroup = new QButtonGroup(this);
    sexGroup->addButton(BMezczyzna);
    sexGroup->addButton(BKobieta);
    rbPesel = named(new QRadioButton(QStringLiteral("PESEL"), page), "rbPesel");
    rbNip = named(new QRadioButton(QStringLiteral("NIP"), page), "rbNip");
    auto* registry = new QWidget(page);
    auto* registryLayout = new QHBoxLayout(registry);
    registryLayout->setContentsMargins(0, 0, 0, 0);
    registryLayout->addWidget(rbPesel);
    registryLayout->addWidget(rbNip);
    registryLayout->addStretch();
    auto* registryGroup = new QButtonGroup(this);
    registryGroup->addButton(rbPesel);
    registryGroup->addButton(rbNip);
    EPesel = lineEdit(page, "EPesel", 11);
    ENip = lineEdit(page, "ENip", 20);
    EDowod = lineEdit(page, "EDowod", 20);
    EObywatelstwo = lineEdit(page, "EObywatelstwo", 40);
    EUwagi = named(new QPlainTextEdit(page), "EUwagi");
    EUwagi->setMaximumHeight(70);
    form->addRow(QStringLiteral("Nazwisko"), ENazwisko);
    form->addRow(QStringLiteral("Imię"), EImie1);
    form->addRow(QStringLiteral("Drugie imię"), EImie2);
    form->addRow(QStringLiteral("Nazwisko rodowe"), ENazwiskoRodowe);
    form->addRow(QStringLiteral("Imię ojca"), EImieOjca);
    form->addRow(QStringLiteral("Imię matki"), EImieMatki);
    form->addRow(QStringLiteral("PESEL"), EPesel);
    form->addRow(QStringLiteral("Data urodzenia"), OptionalDateRow(page, CDataUrodzenia, EDataUrodzenia));
    form->addRow(QStringLiteral("Miejsce urodzenia"), EMiejsceUrodzenia);
    form->addRow(QStringLiteral("Płeć"), sex);
    form->addRow(QStringLiteral("NIP"), ENip);
    form->addRow(QStringLiteral("Identyfikator podatkowy"), registry);
    form->addRow(QStringLiteral("Dowód osobisty"), EDowod);
    form->addRow(QStringLiteral("Obywatelstwo"), EObywatelstwo);
    form->addRow(QStringLiteral("Uwagi"), EUwagi);

    // Adresy: the address form with the employee as the owner; the type comes from the row.
    page = addPage(QStringLiteral("&Adresy"), "tsAdresy");
    auto* pageLayout = new QVBoxLayout(page);
    frAdresy = named(new TFrBrowser(page), "frAdresy");
    frAdresy->Kind = 50;
    frAdresy->BrowseDataSet->SqlSource = QStringLiteral(
        "select ID_ADRESY_PRAC, TYP_ADRESU, KP_DATA_OD, KP_DATA_DO, MIEJSCOWOSC, KOD_POCZTOWY, ULICA, NR_DOMU, "
        "NR_LOKALU from ADRESY_PRACOWNIKA");
    frAdresy->BrowseDataSet->SqlMainID = QStringLiteral("ID_ADRESY_PRAC");
    frAdresy->BrowseDataSet->SqlOrder = QStringLiteral("KP_DATA_OD");
    frAdresy->BrowseDataSet->SqlMainFilter = QStringLiteral("ID_PRACOWNIKA = :pracownik");
    using dormo::db::ColumnKind;
    frAdresy->DBGrid->AddCol(QStringLiteral("TYP_ADRESU"), QStringLiteral("Typ"), 40);
    frAdresy->DBGrid->AddCol(QStringLiteral("KP_DATA_OD"), QStringLiteral("Od dnia"), 80, ColumnKind::Date);
    frAdresy->DBGrid->AddCol(QStringLiteral("KP_DATA_DO"), QStringLiteral("Do dnia"), 80, ColumnKind::Date);
    frAdresy->DBGrid->AddCol(QStringLiteral("MIEJSCOWOSC"), QStringLiteral("Miejscowość"), 150);
    frAdresy->DBGrid->AddCol(QStringLiteral("KOD_POCZTOWY"), QStringLiteral("Kod pocztowy"), 80);
    frAdresy->DBGrid->AddCol(QStringLiteral("ULICA"), QStringLiteral("Ulica"), 150);
    frAdresy->DBGrid->AddCol(QStringLiteral("NR_DOMU"), QStringLiteral("Nr domu"), 60);
    frAdresy->DBGrid->AddCol(QStringLiteral("NR_LOKALU"), QStringLiteral("Nr lokalu"), 60);
    pageLayout->addWidget(frAdresy);
    for (QPushButton* button : {frAdresy->BInsert, frAdresy->BUpdate})
        connect(button, &QPushButton::pressed, this, [this, button] {
            QString letter = QStringLiteral("M");
            if (button == frAdresy->BUpdate) {
                const QVariant type = frAdresy->DBGrid->CurrentValue(QStringLiteral("TYP_ADRESU"));
                if (!type.toString().trimmed().isEmpty())
                    letter = type.toString().trimmed();
            }
            ListaParametrow.AddParametr(QStringLiteral("TypWlascicielaAdresu"), AddressOwner::Employee);
            ListaParametrow.AddParametr(QStringLiteral("IDWlascicielaAdresu"), GetObjectID());
            ListaParametrow.AddParametr(QStringLiteral("NazwaWlascicielaAdresu"), LName->text());
            ListaParametrow.AddParametr(QStringLiteral("LiteraAdresuPracownika"), letter);
        });
    EnableWithRows(frAdresy->DBGrid, {frAdresy->BUpdate, frAdresy->BDel});

    // Ubezpieczenia.
    page = addPage(QStringLiteral("&Ubezpieczenia"), "tsUbezpieczenia");
    form = new QFormLayout(page);
    ETytulUbezpieczenia = named(new TTytulUbezpieczenia(page), "ETytulUbezpieczenia");
    COEmerytalne = named(new QCheckBox(QStringLiteral("Emerytalne"), page), "COEmerytalne");
    CORentowe = named(new QCheckBox(QStringLiteral("Rentowe"), page), "CORentowe");
    COChorobowe = named(new QCheckBox(QStringLiteral("Chorobowe"), page), "COChorobowe");
    COWypadkowe = named(new QCheckBox(QStringLiteral("Wypadkowe"), page), "COWypadkowe");
    auto* social = named(new QGroupBox(QStringLiteral("Ubezpieczenia społeczne"), page), "gbUbezpieczenia");
    auto* socialLayout = new QHBoxLayout(social);
    for (QCheckBox* box : {COEmerytalne, CORentowe, COChorobowe, COWypadkowe})
        socialLayout->addWidget(box);
    COZdrowotne = named(new QCheckBox(QStringLiteral("od dnia"), page), "COZdrowotne");
    EZdrowotneOd = NewDateEdit(page, "EZdrowotneOd");
    CZatrudnienie = named(new QCheckBox(QStringLiteral("znana"), page), "CZatrudnienie");
    EZatrudnienie = NewDateEdit(page, "EZatrudnienie");
    CZwolnienie = named(new QCheckBox(QStringLiteral("znana"), page), "CZwolnienie");
    EZwolnienie = NewDateEdit(page, "EZwolnienie");
    form->addRow(QStringLiteral("Kod tytułu ubezpieczenia"), ETytulUbezpieczenia);
    form->addRow(social);
    form->addRow(QStringLiteral("Ubezpieczenie zdrowotne"), OptionalDateRow(page, COZdrowotne, EZdrowotneOd));
    form->addRow(QStringLiteral("Data zatrudnienia"), OptionalDateRow(page, CZatrudnienie, EZatrudnienie));
    CKodWyrejestrowania = named(new QComboBox(page), "CKodWyrejestrowania");
    auto* dismissal = new QWidget(page);
    auto* dismissalLayout = new QHBoxLayout(dismissal);
    dismissalLayout->setContentsMargins(0, 0, 0, 0);
    dismissalLayout->addWidget(OptionalDateRow(dismissal, CZwolnienie, EZwolnienie));
    dismissalLayout->addWidget(new QLabel(QStringLiteral("Przyczyna wyrejestrowania"), dismissal));
    dismissalLayout->addWidget(CKodWyrejestrowania, 1);
    form->addRow(QStringLiteral("Data zwolnienia"), dismissal);

    // Urząd skarbowy.
    page = addPage(QStringLiteral("Urząd &skarbowy"), "tsUrzad");
    auto* officeLayout = new QHBoxLayout(page);
    EUrzad = named(new QLabel(page), "EUrzad");
    EUrzad->setFrameShape(QFrame::StyledPanel);
    BUrzad = named(new QToolButton(page), "BUrzad");
    BUrzad->setText(QStringLiteral("..."));
    BUrzad->setToolTip(QStringLiteral("Wybierz urząd skarbowy"));
    officeLayout->addWidget(new QLabel(QStringLiteral("Urząd skarbowy"), page));
    officeLayout->addWidget(EUrzad, 1);
    officeLayout->addWidget(BUrzad);
    officeLayout->setAlignment(Qt::AlignTop);

    // Rachunki bankowe.
    page = addPage(QStringLiteral("Rachunki &bankowe"), "tsRachunki");
    pageLayout = new QVBoxLayout(page);
    frRachunki = named(new TRachunekFr(page), "frRachunki");
    pageLayout->addWidget(frRachunki);

    // PPK.
    page = addPage(QStringLiteral("&PPK"), "tsPPK");
    pageLayout = new QVBoxLayout(page);
    frPPK = new TFrPPKPracownika(page);
    pageLayout->addWidget(frPPK);

    // Okresy zwolnień: what the payroll's exemption rules read; the form knows the kinds.
    page = addPage(QStringLiteral("Okresy &zwolnień"), "tsOkresZwolnienia");
    frOkresZwolnienia = addChildList(page, "frOkresZwolnienia", TFPracownikOkresZwolnienia::KindEmployee,
                                     QStringLiteral("select ID, ID_PRACOWNIKA, IDRodzaju, NazwaRodzaju, OdDnia, DoDnia, "
                                                    "DataWniosku, DataRezygnacji from KP_V_PRACOWNIK_OKRES_ZWOLNIENIA"),
                                     QStringLiteral("OdDnia"), QStringLiteral("IDNadrzednego"));
    TFPracownikOkresZwolnienia::AddListColumns(frOkresZwolnienia->DBGrid);

    // PIT-2: one statement a year; the payroll takes the latest of its year or before.
    page = addPage(QStringLiteral("&8. PIT-2"), "tsPIT2");
    frPIT2 = addChildList(page, "frPIT2", TFPracownikPIT2::Kind,
                          QStringLiteral("select ID, ID_PRACOWNIKA, Rok, UP, UCP, KUP_UP from KP_PRACOWNIK_PIT2"),
                          QStringLiteral("Rok"), QStringLiteral("IDPracownika"));
    frPIT2->DBGrid->setObjectName(QStringLiteral("dbgPIT2"));
    frPIT2->BInsert->setObjectName(QStringLiteral("btPIT2Dodaj"));
    frPIT2->BUpdate->setObjectName(QStringLiteral("btPIT2Popraw"));
    frPIT2->BDel->hide();
    frPIT2->DBGrid->AddCol(QStringLiteral("Rok"), QStringLiteral("Rok"), 60);
    frPIT2->DBGrid->AddCol(QStringLiteral("UP"), QStringLiteral("Odliczenie UP"), 100, ColumnKind::Number);
    frPIT2->DBGrid->AddCol(QStringLiteral("UCP"), QStringLiteral("Odliczenie UCP"), 100, ColumnKind::Number);
    frPIT2->DBGrid->AddCol(QStringLiteral("KUP_UP"), QStringLiteral("Koszty uzyskania (UP)"), 120, ColumnKind::Number);

    page = addPage(QStringLiteral("&9. RODO"), "tsRODO");
    frRODO_Zgody = new TfrRODO_Zgody(page);
    (new QVBoxLayout(page))->addWidget(frRODO_Zgody);

    InsertCommand->SetCommandText(kUpdate);
    UpdateCommand->SetCommandText(kUpdate);
    ExecuteOnSave = true;

    connect(EPesel, &QLineEdit::textChanged, this, [this] { RunHandler([this] { EPeselChange(); }); });
    connect(ENazwisko, &QLineEdit::textChanged, this, &TFPracownik::nameChanged);
    connect(EImie1, &QLineEdit::textChanged, this, &TFPracownik::nameChanged);
    connect(ENip, &QLineEdit::textChanged, this, [this] { frRachunki->IDPodmiotu.SetID(ENip->text()); });
    connect(BUrzad, &QToolButton::clicked, this, [this] { RunHandler([this] { BUrzadClick(); }); });
}

TFrBrowser* TFPracownik::addChildList(QWidget* page, const char* name, int kind, const QString& source,
                                      const QString& order, const QString& ownerParameter)
{
    auto* list = named(new TFrBrowser(page), name);
    list->Kind = kind;
    list->BrowseDataSet->SqlSource = source;
    list->BrowseDataSet->SqlMainID = QStringLiteral("ID");
    list->BrowseDataSet->SqlOrder = order;
    list->BrowseDataSet->SqlMainFilter = QStringLiteral("ID_PRACOWNIKA = :pracownik");
    (new QVBoxLayout(page))->addWidget(list);
    for (QPushButton* button : {list->BInsert, list->BUpdate, list->BDel})
        connect(button, &QPushButton::pressed, this,
                [this, ownerParameter] { ListaParametrow.AddParametr(ownerParameter, GetObjectID()); });
    EnableWithRows(list->DBGrid, {list->BUpdate, list->BDel});
    return list;
}

QWidget* TFPracownik::addPage(const QString& caption, const char* name)
{
    auto* page = named(new QWidget(PageControl), name);
    PageControl->addTab(page, caption);
    return page;
}

void TFPracownik::PrepareForm(bool /*prepare*/)
{
    m_placeholder = 0;
    m_office = 0;
    m_defaultAccount = 0;
    const QSignalBlocker pesel(EPesel);
    QVariantList employment(9);
    if (Mode == 1) {
        m_placeholder = InsertPlaceholderRecord(TargetCommand, Kind);
        SetObjectID(m_placeholder);
        setWindowTitle(QStringLiteral("Dodawanie nowego pracownika"));
        for (QLineEdit* edit : {ENazwisko, EImie1, EImie2, ENazwiskoRodowe, EImieOjca, EImieMatki, EMiejsceUrodzenia,
                                EPesel, ENip, EDowod, EObywatelstwo})
            edit->clear();
        EUwagi->clear();
        BMezczyzna->setChecked(true);
        rbPesel->setChecked(true);
        ShowOptionalDate(CDataUrodzenia, EDataUrodzenia, {});
        frRODO_Zgody->SetDataRodo(0);
        frRODO_Zgody->cbZanonimizowany->setChecked(false);
    } else if (RowData) {
        setWindowTitle(QStringLiteral("Edycja danych pracownika"));
        SetObjectID(RowData->FieldByName(QStringLiteral("ID_PRACOWNIKA"))->AsInteger());
        const auto text = [this](const char* column) {
            return RowData->FieldByName(QString::fromLatin1(column))->AsString().trimmed();
        };
        ENazwisko->setText(text("NAZWISKO"));
        EImie1->setText(text("IMIE_1"));
        EImie2->setText(text("IMIE_2"));
        ENazwiskoRodowe->setText(text("NAZWISKO_RODOWE"));
        EImieOjca->setText(text("IMIE_OJCA"));
        EImieMatki->setText(text("IMIE_MATKI"));
        EMiejsceUrodzenia->setText(text("MIEJSCE_URODZENIA"));
        EPesel->setText(text("PESEL"));
        ENip->setText(text("NIP"));
        EDowod->setText(text("DOWOD"));
        EObywatelstwo->setText(text("OBYWATELSTWO"));
        EUwagi->setPlainText(text("UWAGI"));
        (RowData->FieldByName(QStringLiteral("PLEC"))->AsInteger() == 2 ? BKobieta : BMezczyzna)->setChecked(true);
        (RowData->FieldByName(QStringLiteral("KP_TYP_EWIDENCJI"))->AsInteger() == 0 ? rbNip : rbPesel)->setChecked(true);
        ShowOptionalDate(CDataUrodzenia, EDataUrodzenia, RowData->FieldByName(QStringLiteral("DATA_URODZENIA"))->Value());
        frRODO_Zgody->SetDataRodo(RowData->FieldByName(QStringLiteral("RODO_DATA"))->AsInteger());
        frRODO_Zgody->cbZanonimizowany->setChecked(
            RowData->FieldByName(QStringLiteral("RODO_ZANONIMIZOWANY"))->AsInteger() != 0);
        m_office = RowData->FieldByName(QStringLiteral("ID_URZEDU"))->AsInteger();
        m_defaultAccount = RowData->FieldByName(QStringLiteral("ID_RACHUNKU"))->AsInteger();
        const dormo::db::Recordset rows = Connection()->Query(
            QStringLiteral("select ZATRUDNIENIE_DATA, ZWOLNIENIE_DATA, TYTUL_UBEZPIECZENIA_KOD, OEmerytalne, ORentowe, "
                           "OChorobowe, OWypadkowe, OZdrowotne_Data, KOD_WYREJESTROWANIA from KP_DANE_PRACOWNIKA where "
                           "ID_PRACOWNIKA = :id"),
            {{QStringLiteral("id"), GetObjectID()}});
        if (rows && !rows->AtEnd())
            for (int i = 0; i < 9; ++i)
                employment[i] = rows->Value(i);
    }
    ShowOptionalDate(CZatrudnienie, EZatrudnienie, employment[0]);
    ShowOptionalDate(CZwolnienie, EZwolnienie, employment[1]);
    ETytulUbezpieczenia->KodEdit->setText(employment[2].toString().trimmed());
    COEmerytalne->setChecked(employment[3].toInt() == 1);
    CORentowe->setChecked(employment[4].toInt() == 1);
    COChorobowe->setChecked(employment[5].toInt() == 1);
    COWypadkowe->setChecked(employment[6].toInt() == 1);
    ShowOptionalDate(COZdrowotne, EZdrowotneOd, employment[7]);
    fillDeregistrationCodes(employment[8].toString().trimmed());
    showOffice();
    frPPK->Load(*Connection(), GetObjectID());
    // The card's lists are written on the card's command, inside its transaction, and read back
    // on its connection.
    for (TFrBrowser* list : {frAdresy, frOkresZwolnienia, frPIT2}) {
        list->Command = TargetCommand;
        list->TransactionFlag = false;
        if (Connection())
            list->BrowseDataSet->SetConnection(Connection());
        list->BrowseDataSet->SetParam(QStringLiteral("pracownik"), GetObjectID());
        list->Refresh();
    }
    frRachunki->Init(bankaccounts::KindEmployee, GetObjectID(), m_defaultAccount, TargetCommand, ENip->text(),
                     EImie1->text() + u' ' + ENazwisko->text());
    frRODO_Zgody->Init(Kind, GetObjectID(), TargetCommand);
    nameChanged();
    PageControl->setCurrentIndex(0);
    ENazwisko->setFocus();
}

void TFPracownik::nameChanged()
{
    LName->setText(ENazwisko->text() + u' ' + EImie1->text());
    frRachunki->NazwaPodmiotu = EImie1->text() + u' ' + ENazwisko->text();
}

void TFPracownik::EPeselChange()
{
    // A whole number gives the birth date; a number the check refuses gives none and is still
    // kept, since a foreigner's number may not follow the rules.
    if (EPesel->text().size() != 11)
        return;
    const TDateTime born = Dormos::DataUrodzeniaZPESEL(EPesel->text());
    if (born > TDateTime()) {
        CDataUrodzenia->setChecked(true);
        EDataUrodzenia->setDate(born.Date());
    } else {
        CDataUrodzenia->setChecked(false);
    }
}

void TFPracownik::BUrzadClick()
{
    ListaParametrow.AddParametr(QStringLiteral("CoWybrac"), QStringLiteral("US"));
    const int chosen = DataM->SelectFromBrowser(5, QString::number(m_office)).toInt();
    if (chosen == 0)
        return;
    m_office = chosen;
    showOffice();
}

void TFPracownik::fillDeregistrationCodes(const QString& current)
{
    CKodWyrejestrowania->clear();
    CKodWyrejestrowania->addItem(QString(), QString());
    const dormo::db::Recordset rows =
        Connection()->Query(QStringLiteral("select KOD, OPIS from KP_KOD_WYREJESTROWANIA order by KOD"));
    for (; rows && !rows->AtEnd(); rows->Next())
        CKodWyrejestrowania->addItem(rows->Value(0).toString() + QStringLiteral(" - ") + rows->Value(1).toString(),
                                     rows->Value(0).toString());
    CKodWyrejestrowania->setCurrentIndex(std::max(0, CKodWyrejestrowania->findData(current)));
}

void TFPracownik::showOffice()
{
    EUrzad->setText(m_office == 0 ? QStringLiteral("[Wybierz]")
                                  : Connection()
                                        ->Scalar(QStringLiteral("select NAZWA from URZEDY where ID_URZEDU = :id"),
                                                 {{QStringLiteral("id"), m_office}})
                                        .toString());
}

void TFPracownik::BOKClick()
{
    const auto refuse = [this](QWidget* control, const QString& text) {
        SetModalResult(mrNone);
        throw EQuenta(control, PageControl->widget(0), text);
    };
    if (ENazwisko->text().trimmed().isEmpty())
        refuse(ENazwisko, QStringLiteral("Proszę wpisać nazwisko"));
    if (EImie1->text().trimmed().isEmpty())
        refuse(EImie1, QStringLiteral("Proszę wpisać imię"));
    if (CZatrudnienie->isChecked() && CZwolnienie->isChecked() && EZwolnienie->date() < EZatrudnienie->date()) {
        SetModalResult(mrNone);
        throw EQuenta(EZwolnienie, PageControl->widget(2),
                      QStringLiteral("Data zwolnienia nie może być wcześniejsza od daty zatrudnienia!"));
    }
    try {
        frPPK->Validate();
    } catch (...) {
        SetModalResult(mrNone);
        throw;
    }
}

void TFPracownik::ApplyChanges(TParameters* parameters)
{
    const auto set = [parameters](const char* name, const QVariant& value) {
        parameters->ParamByName(QLatin1String(name))->Value = value;
    };
    set("ID_PRACOWNIKA", GetObjectID());
    set("NAZWISKO", ENazwisko->text().trimmed());
    set("IMIE_1", EImie1->text().trimmed());
    set("IMIE_2", textValue(EImie2->text()));
    set("NAZWISKO_RODOWE", textValue(ENazwiskoRodowe->text()));
    set("IMIE_OJCA", textValue(EImieOjca->text()));
    set("IMIE_MATKI", textValue(EImieMatki->text()));
    set("MIEJSCE_URODZENIA", textValue(EMiejsceUrodzenia->text()));
    set("DATA_URODZENIA", OptionalDateValue(CDataUrodzenia, EDataUrodzenia));
    set("PLEC", BKobieta->isChecked() ? 2 : 1);
    set("PESEL", textValue(EPesel->text()));
    set("NIP", textValue(ENip->text()));
    set("KP_TYP_EWIDENCJI", rbNip->isChecked() ? 0 : 1);
    set("DOWOD", textValue(EDowod->text()));
    set("OBYWATELSTWO", textValue(EObywatelstwo->text()));
    set("ID_URZEDU", m_office);
    set("ID_RACHUNKU", frRachunki->IDRachunkuDomyslnego > 0 ? QVariant(frRachunki->IDRachunkuDomyslnego)
                                                            : QVariant(QMetaType(QMetaType::Int)));
    set("UWAGI", textValue(EUwagi->toPlainText()));
    set("RODO_DATA", frRODO_Zgody->DataRodo());
    set("RODO_ZANONIMIZOWANY", frRODO_Zgody->cbZanonimizowany->isChecked() ? 1 : 0);
}

void TFPracownik::AfterSave()
{
    TADOConnection& connection = *Connection();
    connection.Exec(kEmployment,
                    {{QStringLiteral("id"), GetObjectID()},
                     {QStringLiteral("zatrudnienie"), OptionalDateValue(CZatrudnienie, EZatrudnienie)},
                     {QStringLiteral("zwolnienie"), OptionalDateValue(CZwolnienie, EZwolnienie)},
                     {QStringLiteral("tytul"), textValue(ETytulUbezpieczenia->KodEdit->text())},
                     {QStringLiteral("emerytalne"), COEmerytalne->isChecked() ? 1 : 0},
                     {QStringLiteral("rentowe"), CORentowe->isChecked() ? 1 : 0},
                     {QStringLiteral("chorobowe"), COChorobowe->isChecked() ? 1 : 0},
                     {QStringLiteral("wypadkowe"), COWypadkowe->isChecked() ? 1 : 0},
                     {QStringLiteral("zdrowotne"), OptionalDateValue(COZdrowotne, EZdrowotneOd)},
                     {QStringLiteral("wyrejestrowanie"), textValue(CKodWyrejestrowania->currentData().toString())}});
    frPPK->Save(connection, GetObjectID());
    frRODO_Zgody->ZapiszGUID(GetObjectID());
    // The number the new row was made with is no number of the employee's.
    if (Mode == 1)
        connection.Exec(QStringLiteral("update PRACOWNIK set NR_EWIDENCYJNY = null where ID_PRACOWNIKA = :id and "
                                       "NR_EWIDENCYJNY = :numer"),
                        {{QStringLiteral("id"), GetObjectID()},
                         {QStringLiteral("numer"), QStringLiteral("nowy(%1)").arg(GetObjectID())}});
}

void TFPracownik::FormClose(TCloseAction& action)
{
    TFFormatkaEdit::FormClose(action);
    if (action == caNone || ModalResult() == mrOk || Mode != 1 || m_placeholder == 0)
        return;
    // A new card closed without saving leaves nothing: its row goes, and with the transaction
    // rolled back the addresses and accounts added for it go too.
    DiscardPlaceholderRecord(TargetCommand, Kind, m_placeholder);
    m_placeholder = 0;
}

void RegisterEmployeeCard()
{
    RegisterEditorClass<TFPracownik>(QStringLiteral("TFPracownik"), FPracownik);
}

#include "moc_Pracownik.cpp"

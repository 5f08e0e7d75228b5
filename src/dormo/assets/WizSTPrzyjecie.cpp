#include "dormo/assets/WizSTPrzyjecie.h"

#include <cmath>

#include <QCheckBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "database/procedures/DepreciationPlan.h"
#include "dormo/assets/AssetFunctions.h"
#include "dormo/assets/AssetWizards.h"
#include "dormo/assets/FrZapisST.h"
#include "dormo/core/Application.h"
#include "dormo/core/Data.h"
#include "dormo/core/Globals.h"
#include "dormo/framework/FormDateEdit.h"
#include "dormo/framework/TaskDialog.h"
#include "dormo/framework/WybierzWydruk.h"
#include "dormo/framework/Xaml.h"
#include "dormo/vatregisters/ZapisRejestr.h"
#include "platform/base/MsgBox.h"
#include "platform/base/UiService.h"
#include "platform/db/ADOCommand.h"
#include "platform/db/ADOConnection.h"
#include "platform/editpack/PBNumEdit.h"
#include "platform/tools/AlgoTools.h"
#include "platform/tools/ListaParametrow.h"

int IdSrodkaPrzyjetegoST = -1;
int IdZapisuNODL = 0;

namespace {

using AssetWizards::Guarded;
using AssetWizards::Text;
using AssetWizards::VatEntryKind;

QDate EndOfYear(const QDate& d) { return QDate(d.year(), 12, 31); }
QDate EndOfMonth(const QDate& d) { return QDate(d.year(), d.month(), d.daysInMonth()); }

TPBNumEdit* Amount(QWidget* parent, const char* name, int decimals)
{
    auto* edit = new TPBNumEdit(parent);
    edit->setObjectName(QLatin1String(name));
    edit->SetDecimals(decimals);
    return edit;
}

QString KindCaption(int kind, const QDate& accepted)
{
    switch (kind) {
    case 3: return QStringLiteral("suma odpisów bieżącego roku");
    case 12: return QStringLiteral("umorzenie z przeniesienia");
    case 13:
        return accepted >= QDate(2007, 1, 1) ? QStringLiteral("odpis z limitu 50 000 EUR")
                                             : QStringLiteral("odpis preferencyjny");
    default: return QString();
    }
}

} // namespace

std::array<TPriorDepreciationRow, 3> PriorDepreciationRows(const QDate& E, const QDate& L, int M)
{
    std::array<TPriorDepreciationRow, 3> rows;
    if (M < 1 || M > 5 || !E.isValid() || !L.isValid())
        return rows;
    const QDate endE = EndOfYear(E);
    const QDate nextE = endE.addDays(1);
    const QDate startL(L.year(), 1, 1);
    const int Y = L.year() - E.year();
    const auto row = [](int kind, const QDate& date, const QDate& from, const QDate& to, int method) {
        return TPriorDepreciationRow{kind, date, from, to, method};
    };
    if (Y <= 0) {
        rows[0] = row(M == 3 || M == 4 ? 13 : 3, L, E, L, M == 4 ? 3 : M);
    } else if (Y == 1) {
        switch (M) {
        case 1: rows[0] = row(12, L, E, L, 1); break;
        case 2:
            rows[0] = row(12, endE, E, endE, 2);
            rows[1] = row(3, L, nextE, L, 2);
            break;
        case 3:
        case 4:
            rows[0] = row(13, endE, E, endE, 3);
            rows[1] = row(3, L, nextE, L, M - 2);
            break;
        default: rows[0] = row(3, L, E, L, 5); break;
        }
    } else {
        const QDate beforeStartL = startL.addDays(-1);
        switch (M) {
        case 1: rows[0] = row(12, L, E, L, 1); break;
        case 2:
            rows[0] = row(12, endE, E, beforeStartL, 2);
            rows[1] = row(3, L, startL, L, 2);
            break;
        case 3:
            rows[0] = row(13, endE, E, endE, 3);
            rows[1] = row(12, L, startL, L, 1);
            break;
        case 4:
            rows[0] = row(13, endE, E, endE, 3);
            rows[1] = row(12, beforeStartL, nextE, beforeStartL, 2);
            rows[2] = row(3, L, startL, L, 2);
            break;
        default: rows[0] = row(12, L, E, L, 5); break;
        }
    }
    return rows;
}

TFWizSTPrzyjecie::TFWizSTPrzyjecie(QWidget* owner)
    : TFWizard(owner)
{
    setObjectName(QStringLiteral("FWizSTPrzyjecie"));
    setWindowTitle(QStringLiteral("Asystent przyjęcia środka trwałego"));
    LName->setText(QStringLiteral("Przyjęcie środka trwałego"));
    resize(760, 560);
    buildPages();

    IdSrodkaPrzyjetegoST = -1;
    DanePrzyjeciaST.IdZapisuPrzyjecia = -1;
    IdZapisuNODL = 0;
    m_registrationShown = false;
    const bool payer = TAktualnaFirma::PlatnikVAT;
    BNieKsieguj->setChecked(!payer);
    BNieKsieguj->setVisible(payer);
    BRejVATAgain->setEnabled(payer);
    FrZapisST->Init(-1, Command, 1);
    BNieKsiegujClick();
    const QDate today = QDate::currentDate();
    EData->setDate(today);
    FrZapisST->EDataZakupu->setDate(today);
    EDTDataAmortyzacji->setDate(EndOfMonth(today));

    OnChanging = [this](QWidget* page) { leavingPage(page); };
    // "Dalej" checks the page first; a check or step that fails leaves the wizard open.
    disconnect(BNext, &QPushButton::clicked, this, nullptr);
    connect(BNext, &QPushButton::clicked, this, [this] { Guarded(this, [this] { nextClicked(); }); });
}

TFWizSTPrzyjecie::~TFWizSTPrzyjecie() = default;

TADOConnection& TFWizSTPrzyjecie::db() const
{
    return *Command->Connection();
}

int TFWizSTPrzyjecie::EntryId() const
{
    return DanePrzyjeciaST.IdZapisuPrzyjecia;
}

void TFWizSTPrzyjecie::buildPages()
{
    TSTStart = AddPage(QStringLiteral("TSTStart"));
    TSTWartosc = AddPage(QStringLiteral("TSTWartosc"));
    TSTRozliczanie = AddPage(QStringLiteral("TSTRozliczanie"));
    TSTEwidencja = AddPage(QStringLiteral("TSTEwidencja"));
    TSTAmortyzacja = AddPage(QStringLiteral("TSTAmortyzacja"));
    TSTStop = AddPage(QStringLiteral("TSTStop"));
    const char* names[] = {"TSTStart", "TSTWartosc", "TSTRozliczanie", "TSTEwidencja", "TSTAmortyzacja", "TSTStop"};
    for (int i = 0; i < WizPageControl->count(); ++i)
        WizPageControl->widget(i)->setObjectName(QLatin1String(names[i]));
    AddStep(0, QStringLiteral("Wstęp"));
    AddStep(1, QStringLiteral("Księgowanie środka do rejestru VAT"));
    AddStep(2, QStringLiteral("Rozliczanie przyjęcia ŚT"));
    AddStep(3, QStringLiteral("Wprowadzenie środka do ewidencji"));
    AddStep(4, QStringLiteral("Generowanie nowego planu amortyzacyjnego"));
    AddStep(5, QStringLiteral("Zakończenie"));
    LabelB = StepLabels().at(1);
    LabelB->setObjectName(QStringLiteral("LabelB"));

    auto* start = new QVBoxLayout(TSTStart);
    start->addWidget(Text(TSTStart, QStringLiteral("Asystent przeprowadzi Cię przez wszystkie czynności związane z "
                                                   "przyjęciem nowego środka trwałego")));
    start->addStretch(1);

    buildValuePage();

    auto* settle = new QVBoxLayout(TSTRozliczanie);
    FrZapisST = new TFrZapisST(TSTRozliczanie);
    FrZapisST->cbZweryfikowanoPowiazanie->hide();
    settle->addWidget(FrZapisST);
    for (QRadioButton* method : FrZapisST->rbSposob)
        connect(method, &QRadioButton::clicked, this, [this] {
            // With no purchase registered the frame's number stays as typed here.
            if (FrZapisST->ItemIndex() == TFrZapisST::SpozaRejestruVAT && ENrDokumentu->text().isEmpty())
                FrZapisST->ENrFakturyZakupu->clear();
        });

    buildRegisterPage();

    auto* plan = new QVBoxLayout(TSTAmortyzacja);
    plan->addWidget(Text(TSTAmortyzacja, QStringLiteral("Powinieneś wygenerować plan amortyzacyjny dla nowego środka trwałego")));
    CBPlan = AssetWizards::PlanBox(TSTAmortyzacja, plan);
    plan->addStretch(1);

    auto* stop = new QVBoxLayout(TSTStop);
    LStop = AssetWizards::StopText(TSTStop, stop);
    EWartoscNabycia = Amount(TSTStop, "EWartoscNabycia", 2);
    EDotacja = Amount(TSTStop, "EDotacja", 2);
    rbProcentowo = new QRadioButton(QStringLiteral("Procentowo"), TSTStop);
    rbProcentowo->setObjectName(QStringLiteral("rbProcentowo"));
    rbProcentowo->setChecked(true);
    rbKwotowo = new QRadioButton(QStringLiteral("Kwotowo"), TSTStop);
    rbKwotowo->setObjectName(QStringLiteral("rbKwotowo"));
    for (QWidget* hidden : std::initializer_list<QWidget*>{EWartoscNabycia, EDotacja, rbProcentowo, rbKwotowo}) {
        stop->addWidget(hidden);
        hidden->hide();
    }
    stop->addStretch(1);
}

void TFWizSTPrzyjecie::buildValuePage()
{
    auto* column = new QVBoxLayout(TSTWartosc);
    LWartoscOpis = Text(TSTWartosc, QString());
    LWartoscOpis->setObjectName(QStringLiteral("LWartoscOpis"));
    column->addWidget(LWartoscOpis);
    BNieKsieguj = new QCheckBox(QStringLiteral("Nie rejestruj przyjęcia środka trwałego"), TSTWartosc);
    BNieKsieguj->setObjectName(QStringLiteral("BNieKsieguj"));
    column->addWidget(BNieKsieguj);
    auto* percent = new QHBoxLayout;
    Label6 = Text(TSTWartosc, QStringLiteral("Stopień odliczenia podatku VAT w procentach"));
    EStopienOdliczenia = Amount(TSTWartosc, "EStopienOdliczenia", 2);
    EStopienOdliczenia->SetValue(100.0);
    percent->addWidget(Label6, 1);
    percent->addWidget(EStopienOdliczenia);
    column->addLayout(percent);

    GroupBox2 = new QGroupBox(QStringLiteral("Zapisy w rejestrach VAT związane z przyjęciem środka trwałego"), TSTWartosc);
    GroupBox2->setObjectName(QStringLiteral("GroupBox2"));
    auto* entries = new QHBoxLayout(GroupBox2);
    dbgPozycjeVAT = AssetReadOnlyGrid(GroupBox2, "dbgPozycjeVAT",
                                      {QStringLiteral("Odliczenie"), QStringLiteral("Nr w rej.VAT"), QStringLiteral("Data VAT"),
                                       QStringLiteral("Typ VAT"), QStringLiteral("Netto"), QStringLiteral("VAT"),
                                       QStringLiteral("Rej VAT")});
    dbgPozycjeVAT->setMaximumHeight(90);
    entries->addWidget(dbgPozycjeVAT, 1);
    auto* buttons = new QVBoxLayout;
    btPoprawVAT = new QPushButton(QStringLiteral("&Popraw"), GroupBox2);
    btPoprawVAT->setObjectName(QStringLiteral("btPoprawVAT"));
    btPoprawVAT->setShortcut(QKeySequence(Qt::Key_F2));
    btPoprawVAT->setEnabled(false);
    buttons->addWidget(btPoprawVAT);
    buttons->addStretch(1);
    entries->addLayout(buttons);
    column->addWidget(GroupBox2);

    auto* form = new QFormLayout;
    EData = FormDateEdit(TSTWartosc, "EData");
    form->addRow(QStringLiteral("Data wprowadzenia do ewidencji środków trwałych "), EData);
    ENrDokumentu = new QLineEdit(TSTWartosc);
    ENrDokumentu->setObjectName(QStringLiteral("ENrDokumentu"));
    form->addRow(QStringLiteral("Numer dokumentu wprowadzenia do ewidencji środków trwałych"), ENrDokumentu);
    EWartosc = Amount(TSTWartosc, "EWartosc", 2);
    form->addRow(QStringLiteral("Wartość początkowa środka trwałego (dla potrzeb amortyzacji)"), EWartosc);
    column->addLayout(form);

    GroupBox1 = new QGroupBox(QStringLiteral("Dotychczasowa amortyzacja"), TSTWartosc);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    auto* prior = new QHBoxLayout(GroupBox1);
    CBBrakRat = new QCheckBox(QStringLiteral("Brak rat amortyzacyjnych"), GroupBox1);
    CBBrakRat->setObjectName(QStringLiteral("CBBrakRat"));
    CBBrakRat->setChecked(true);
    prior->addWidget(CBBrakRat);
    prior->addWidget(new QLabel(QStringLiteral("Data ostatniej amortyzacji"), GroupBox1));
    EDTDataAmortyzacji = FormDateEdit(GroupBox1, "EDTDataAmortyzacji");
    EDTDataAmortyzacji->setEnabled(false);
    prior->addWidget(EDTDataAmortyzacji);
    column->addWidget(GroupBox1);
    BRejVATAgain = new QPushButton(QStringLiteral("&Powtórz"), TSTWartosc);
    BRejVATAgain->setObjectName(QStringLiteral("BRejVATAgain"));
    BRejVATAgain->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    column->addWidget(BRejVATAgain, 0, Qt::AlignRight);
    column->addStretch(1);

    connect(BNieKsieguj, &QCheckBox::clicked, this, [this] { Guarded(this, [this] { BNieKsiegujClick(); }); });
    connect(CBBrakRat, &QCheckBox::clicked, this, [this] { CBBrakRatClick(); });
    connect(BRejVATAgain, &QPushButton::clicked, this, [this] { Guarded(this, [this] { BAgainClick(); }); });
    connect(btPoprawVAT, &QPushButton::clicked, this, [this] { Guarded(this, [this] { btPoprawVATClick(); }); });
    connect(EData, &QDateEdit::dateChanged, this, [this](const QDate& date) {
        if (date > EDTDataAmortyzacji->date())
            EDTDataAmortyzacji->setDate(date);
    });
    connect(EWartosc, &TPBNumEdit::ValueChanged, this, [this](double value) {
        DanePrzyjeciaST.WartoscPrzyjecia = value;
        Guarded(this, [this] {
            const double gross = EntryId() > 0 ? grossValueFromEntries() : EWartosc->Value();
            EWartoscNabycia->SetValue(gross);
            FrZapisST->EWartoscNabycia->SetValue(gross);
        });
    });
    connect(ENrDokumentu, &QLineEdit::textChanged, this, [this](const QString& text) { FrZapisST->ENrFakturyZakupu->setText(text); });
}

void TFWizSTPrzyjecie::buildRegisterPage()
{
    auto* column = new QVBoxLayout(TSTEwidencja);
    column->addWidget(Text(TSTEwidencja, QStringLiteral("Wprowadzanie środka trwałego do ewidencji")));
    auto* form = new QFormLayout;
    const auto readOnly = [this, form](const char* name, const QString& caption, int length) {
        auto* edit = new QLineEdit(TSTEwidencja);
        edit->setObjectName(QLatin1String(name));
        edit->setReadOnly(true);
        if (length > 0)
            edit->setMaxLength(length);
        form->addRow(caption, edit);
        return edit;
    };
    ENazwa = readOnly("ENazwa", QStringLiteral("Nazwa"), 120);
    ENrInwentarzowy = readOnly("ENrInwentarzowy", QStringLiteral("Nr inwentarzowy"), 20);
    EKRST = readOnly("EKRST", QStringLiteral("Kod KŚT"), 0);
    EStawka = Amount(TSTEwidencja, "EStawka", 3);
    EStawka->setReadOnly(true);
    form->addRow(QStringLiteral("Stawka amortyzacyjna"), EStawka);
    EMnoznik = Amount(TSTEwidencja, "EMnoznik", 3);
    EMnoznik->SetValue(1.0);
    EMnoznik->hide();
    EDokNabycia = readOnly("EDokNabycia", QStringLiteral("Określenie dokumentu stwierdzającego nabycie"), 0);
    column->addLayout(form);

    auto* grid = new QGridLayout;
    LBOdpisNaglowek = new QLabel(QStringLiteral("Dotychczasowe odpisy amortyzacyjne:"), TSTEwidencja);
    LBOdpisNaglowek->setObjectName(QStringLiteral("LBOdpisNaglowek"));
    Label7 = new QLabel(QStringLiteral("Sumy dow. wewn."), TSTEwidencja);
    Label7->setObjectName(QStringLiteral("Label7"));
    grid->addWidget(LBOdpisNaglowek, 0, 0, 1, 2);
    grid->addWidget(Label7, 0, 2);
    const char* ranges[] = {"LBPierwszyOkres", "LBDrugiOkres", "LBTrzeciOkres"};
    const char* amounts[] = {"EPierwszyOkres", "EDrugiOkres", "ETrzeciOkres"};
    const char* internal[] = {"EPierwszyOkresDW", "EDrugiOkresDW", "ETrzeciOkresDW"};
    const char* kinds[] = {"LBRodzaj1", "LBRodzaj2", "LBRodzaj3"};
    for (int i = 0; i < 3; ++i) {
        TPriorRowControls& r = PriorControls[size_t(i)];
        r.Range = new QLabel(TSTEwidencja);
        r.Range->setObjectName(QLatin1String(ranges[i]));
        r.Amount = Amount(TSTEwidencja, amounts[i], 3);
        r.AmountDW = Amount(TSTEwidencja, internal[i], 3);
        r.KindLabel = new QLabel(TSTEwidencja);
        r.KindLabel->setObjectName(QLatin1String(kinds[i]));
        grid->addWidget(r.Range, i + 1, 0);
        grid->addWidget(r.Amount, i + 1, 1);
        grid->addWidget(r.AmountDW, i + 1, 2);
        grid->addWidget(r.KindLabel, i + 1, 3);
        // The amount booked through internal documents follows the row's amount until changed.
        connect(r.Amount, &TPBNumEdit::ValueChanged, this, [dw = r.AmountDW](double value) { dw->SetValue(value); });
    }
    column->addLayout(grid);
    BEwidencjaAgain = new QPushButton(QStringLiteral("&Powtórz"), TSTEwidencja);
    BEwidencjaAgain->setObjectName(QStringLiteral("BEwidencjaAgain"));
    BEwidencjaAgain->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    column->addWidget(BEwidencjaAgain, 0, Qt::AlignRight);
    column->addStretch(1);
    connect(BEwidencjaAgain, &QPushButton::clicked, this, [this] { Guarded(this, [this] { BAgainClick(); }); });
}

QWidget* TFWizSTPrzyjecie::NextPage(QWidget* current)
{
    const QList<QWidget*> order{TSTStart, TSTWartosc, TSTRozliczanie, TSTEwidencja, TSTAmortyzacja, TSTStop};
    return AssetWizards::PageFrom(order, current, 1);
}

QWidget* TFWizSTPrzyjecie::PreviousPage(QWidget* current)
{
    const QList<QWidget*> order{TSTStart, TSTWartosc, TSTRozliczanie, TSTEwidencja, TSTAmortyzacja, TSTStop};
    return AssetWizards::PageFrom(order, current, -1);
}

void TFWizSTPrzyjecie::BNieKsiegujClick()
{
    const bool off = BNieKsieguj->isChecked();
    BRejVATAgain->setEnabled(!off);
    EWartosc->setEnabled(off);
    ENrDokumentu->setEnabled(off);
    FrZapisST->setEnabled(true);
    FrZapisST->SetItemIndex(TFrZapisST::NiePodlega);
    if (off) {
        LWartoscOpis->setText(QStringLiteral("Podaj wartość środka, dokument i datę przyjęcia"));
        LabelB->setText(QStringLiteral("Wprowadzanie wartości środka trwałego"));
        FrZapisST->rgSposobRozliczania->setEnabled(true);
        FrZapisST->bbWybierz->setEnabled(true);
    } else {
        LWartoscOpis->setText(QStringLiteral("Księgowanie środka trwałego do rejestru VAT"));
        LabelB->setText(QStringLiteral("Księgowanie środka do rejestru VAT"));
        const bool again = m_registrationShown;
        m_registrationShown = true;
        FrZapisST->rgSposobRozliczania->setEnabled(false);
        FrZapisST->bbWybierz->setEnabled(false);
        if (again)
            BAgainClick();
    }
    Label6->setVisible(!off);
    EStopienOdliczenia->setVisible(!off);
}

void TFWizSTPrzyjecie::CBBrakRatClick()
{
    const bool none = CBBrakRat->isChecked();
    EDTDataAmortyzacji->setEnabled(!none);
    if (none) {
        EDTDataAmortyzacji->setDate(EData->date());
        EDotacja->setEnabled(true);
        rbProcentowo->setEnabled(true);
        rbKwotowo->setEnabled(true);
    } else {
        EDotacja->SetValue(0.0);
        EDotacja->setEnabled(false);
        rbProcentowo->setEnabled(false);
        rbKwotowo->setEnabled(false);
    }
}

void TFWizSTPrzyjecie::BAgainClick()
{
    EnterPage(WizPageControl->currentWidget(), true);
}

void TFWizSTPrzyjecie::btPoprawVATClick()
{
    const int row = dbgPozycjeVAT->currentRow() >= 0 ? dbgPozycjeVAT->currentRow() : 0;
    QTableWidgetItem* item = dbgPozycjeVAT->item(row, 0);
    if (!item)
        return;
    const int id = item->data(Qt::UserRole).toInt();
    UstawRejestrZapisu(db(), id);
    ListaParametrow.AddParametr(QStringLiteral("NieSprawdzajDubli"), 1);
    DataM->UpdateRecord(VatEntryKind, nullptr, Command, false, QString::number(id), true, 0);
    EWartosc->SetValue(initialValueFromEntries());
    refreshVatEntries();
}

void TFWizSTPrzyjecie::leavingPage(QWidget* page)
{
    if (page != TSTWartosc)
        return;
    DanePrzyjeciaST.NrDokumentu = ENrDokumentu->text();
    // The card may already exist when the user comes back: it follows the acceptance date.
    if (IdSrodkaPrzyjetegoST > 0)
        db().Exec(QStringLiteral("update KP_SRODEK_TRWALY set DATA_PRZYJECIA = :data where ID = :id"),
                  {{QStringLiteral("data"), EData->date().toString(Qt::ISODate)}, {QStringLiteral("id"), IdSrodkaPrzyjetegoST}});
}

void TFWizSTPrzyjecie::nextClicked()
{
    QWidget* page = WizPageControl->currentWidget();
    if (page == TSTWartosc && EDTDataAmortyzacji->date() < EData->date()) {
        MsgBoxAlert(QStringLiteral("Data ostatniej amortyzacji nie może poprzedzać daty wprowadzenia"));
        return;
    }
    if (page == TSTRozliczanie) {
        const int method = FrZapisST->ItemIndex();
        if (method == TFrZapisST::ZRejestruVAT && FrZapisST->GetEntryId() <= 0) {
            MsgBoxAlert(QStringLiteral("Jeśli przyjęcie środka trwałego odbywa się w oparciu o fakturę VAT, należy ją wskazać z "
                                       "kartoteki. Jeśli faktury tej nie ma jeszcze w rejestrze, należy cofnąć się do zakładki "
                                       "\"Wprowadzanie wartości środka trwałego \" oraz usunąć zaznaczenie z pola \"Nie księguj "
                                       "przyjęcia środka trwałego do rejestru VAT\""));
            FrZapisST->bbWybierzClick();
            return;
        }
        if (method != TFrZapisST::NiePodlega && FrZapisST->EWartoscNabycia->Value() <= 0) {
            MsgBoxAlert(QStringLiteral("Jeśli przyjęcie środka trwałego ma być rozliczane, wartość nabycia musi być większa od zera"));
            FrZapisST->EWartoscNabycia->setFocus();
            return;
        }
        if (method == TFrZapisST::NiePodlega && EData->date() < QDate(2016, 1, 1)) {
            const QString details = BuildXamlMessage(
                QStringLiteral(
                    "Dlaczego należy unikać nierozliczania środka trwałego|Zaniechanie rozliczania przyjęcia środka trwałego "
                    "powoduje, że późniejsze modernizacje nie będą mogły być rozliczane zgodnie z art 24d ustawy o PDOF. "
                    "Przepis ten nakazuje usuwanie z kosztów uzyskania przychodu tej części kosztów, która odpowiada "
                    "nieuregulowanej należności za środek trwały. Ponieważ koszt nabycia środka trwałego lokowany jest w "
                    "kosztach poprzez raty amortyzacyjne i proces ten rozłożony jest w czasie, w razie modernizacji rata "
                    "amortyzacji zwiększa się stosownie do nakładów poniesionych na modernizację zawierając część "
                    "odpowiadającą kosztowi nabycia i część zawierającą koszty modernizacji. Z uwagi na sposób, w jaki "
                    "ustawa o PDOF nakazuje liczyć wartość raty amortyzacji po modernizacji <Bold> nie ma możliwości "
                    "prawidłowego rozdzielenia obu wspomnianych wcześniej kwot</Bold>. To z kolei powoduje, że "
                    "nierozliczanie kosztów nabycia środka trwałego uniemożliwi w przyszłości prawidłowe księgowanie w "
                    "kosztach uzyskania przychodów rat amortyzacyjnych. Z tego powodu zalecane jest rozliczanie przyjęcia "
                    "środka trwałego w programie - chociażby jednorazową płatnością, jeśli Użytkownik z jakiegoś powodu "
                    "nie chce prowadzić szczegółowych rozrachunków"),
                0);
            const int answer = ShowTaskDialog(
                48, TDCBF_YES_BUTTON | TDCBF_NO_BUTTON,
                QStringLiteral("Jeśli przyjęcie środka trwałego nie będzie rozliczane, nie będzie można prowadzić monitorowania "
                               "rozrachunków i kwot zaliczanych w koszty uzyskania przychodu poprzez amortyzację środka "
                               "trwałego. To z kolei spowoduje, że nie będzie można również uczynić tego samego w "
                               "odniesieniu do modernizacji środka trwałego."),
                QStringLiteral("Uwaga!"),
                QStringLiteral("Zaniechanie rozliczania przyjęcia środka trwałego uniemożliwi w przyszłości prawidłowe "
                               "stosowanie przepisu z art 24d PDOF.<LineBreak/>Czy kontynuować?"),
                QStringLiteral("Powiedz mi więcej"), details);
            if (answer == IDNO)
                return;
        }
    }
    BNextClick();
}

void TFWizSTPrzyjecie::EnterPage(QWidget* page, bool repeat)
{
    HighlightStep(WizPageControl->indexOf(page));
    DanePrzyjeciaST.ZKreatora = true;
    if (page == TSTWartosc)
        enterValuePage(repeat);
    if (m_closed)
        return;
    refreshVatEntries();
    if (page == TSTWartosc && BNieKsieguj->isChecked())
        MarkStepDone(0);
    if (page == TSTRozliczanie) {
        if (EntryId() < 1) {
            FrZapisST->EDataZakupu->setDate(EData->date());
        } else {
            FrZapisST->LoadEntry(EntryId());
            FrZapisST->SetItemIndex(TFrZapisST::ZRejestruVAT);
        }
        MarkStepDone(1);
    }
    if (page == TSTEwidencja)
        enterRegisterPage(repeat);
    if (page == TSTStop) {
        MarkStepDone(4);
        LStop->setText(AllStepsDone() ? QStringLiteral("Gratulacje! Wykonałeś wszystkie przewidziane czynności związane z "
                                                       "przyjęciem nowego środka trwałego")
                                      : QStringLiteral("Nie wykonałeś wszystkich przewidzianych czynności związanych z "
                                                       "przyjęciem nowego środka trwałego"));
    }
}

void TFWizSTPrzyjecie::enterValuePage(bool repeat)
{
    if (BNieKsieguj->isChecked())
        return;
    MarkStepDone(0);
    if (EntryId() < 1) {
        registerPurchase();
        if (m_closed)
            return;
    } else if (repeat) {
        for (int id : {EntryId(), IdZapisuNODL}) {
            if (id == 0)
                continue;
            UstawRejestrZapisu(db(), id);
            ListaParametrow.AddParametr(QStringLiteral("NieSprawdzajDubli"), 1);
            DataM->UpdateRecord(VatEntryKind, nullptr, Command, false, QString::number(id), true, 0);
        }
    }
    if (EntryId() < 1) {
        m_acceptanceDate = QDate::currentDate();
        return;
    }
    takeValuesOfEntries();
    MarkStepDone(1);
}

void TFWizSTPrzyjecie::takeValuesOfEntries()
{
    const auto row = db().Query(QStringLiteral("select WARTOSC_NETTO, DATA_WYSTAWIENIA_FAKTURY, NR_DOKUMENTU from KP_ZAPIS "
                                               "where ID = :id"),
                                {{QStringLiteral("id"), EntryId()}});
    if (row && !row->AtEnd()) {
        m_acceptanceValue = row->Value(0).toDouble();
        m_acceptanceDate = QDate::fromString(row->Value(1).toString().left(10), Qt::ISODate);
        m_documentNumber = row->Value(2).toString();
    }
    EWartosc->SetValue(initialValueFromEntries());
    EStopienOdliczenia->SetValue(deductionPercentFromEntries());
    if (m_acceptanceDate.isValid()) {
        EData->setDate(m_acceptanceDate);
        EDTDataAmortyzacji->setDate(EndOfMonth(m_acceptanceDate));
    }
    ENrDokumentu->setText(m_documentNumber);
}

void TFWizSTPrzyjecie::registerPurchase()
{
    const int chosen = PrzygotujRejestracjeZakupuST(this, db());
    if (chosen < 0) {
        reject();
        return;
    }
    DanePrzyjeciaST.IdZapisuPrzyjecia = -1;
    if (chosen == 0) {
        BNieKsieguj->setChecked(true);
        BNieKsiegujClick();
        ENrDokumentu->setFocus();
        return;
    }
    ListaParametrow.AddParametr(QStringLiteral("PokazZaawansowane"), 1);
    OstatniWydzielonyZapisVAT = 0;
    const QString id = DataM->InsertRecord(VatEntryKind, nullptr, Command, false, true);
    if (id.toInt() > 0) {
        DanePrzyjeciaST.IdZapisuPrzyjecia = id.toInt();
        IdZapisuNODL = OstatniWydzielonyZapisVAT;
        m_registeredEntries = {DanePrzyjeciaST.IdZapisuPrzyjecia};
        if (IdZapisuNODL > 0)
            m_registeredEntries.append(IdZapisuNODL);
        FrZapisST->SetEntryId(DanePrzyjeciaST.IdZapisuPrzyjecia);
        EWartosc->SetValue(initialValueFromEntries());
        EStopienOdliczenia->SetValue(deductionPercentFromEntries());
    } else {
        BNieKsieguj->setChecked(true);
        BNieKsiegujClick();
        IdZapisuNODL = 0;
        ENrDokumentu->setFocus();
    }
}

void TFWizSTPrzyjecie::refreshVatEntries()
{
    dbgPozycjeVAT->setRowCount(0);
    const auto rows = db().Query(
        QStringLiteral("select Z.ID, Z.KodOdliczeniaVAT, Z.NR_ZAPISU_REJESTRU, Z.DATA_NALICZENIA_VAT, Z.typ_vat, "
                       "Z.WARTOSC_NETTO, Z.WARTOSC_VAT, R.NAZWA from KP_ZAPIS Z left join KP_REJESTR_VAT R on R.ID = "
                       "Z.ID_REJESTRU_VAT where Z.ID in (:a, :b) order by Z.ID"),
        {{QStringLiteral("a"), FrZapisST->GetEntryId() > 0 ? FrZapisST->GetEntryId() : EntryId()},
         {QStringLiteral("b"), IdZapisuNODL}});
    for (; rows && !rows->AtEnd(); rows->Next()) {
        const int r = dbgPozycjeVAT->rowCount();
        dbgPozycjeVAT->insertRow(r);
        const QStringList texts{rows->Value(1).toString(),
                                rows->Value(2).toString(),
                                rows->Value(3).toString().left(10),
                                rows->Value(4).toString(),
                                QLocale(QLocale::Polish).toString(rows->Value(5).toDouble(), 'f', 2),
                                QLocale(QLocale::Polish).toString(rows->Value(6).toDouble(), 'f', 2),
                                rows->Value(7).toString().trimmed()};
        for (int c = 0; c < texts.size(); ++c) {
            auto* item = new QTableWidgetItem(texts[c]);
            item->setData(Qt::UserRole, rows->Value(0));
            dbgPozycjeVAT->setItem(r, c, item);
        }
    }
    btPoprawVAT->setEnabled(dbgPozycjeVAT->rowCount() > 0);
}

void TFWizSTPrzyjecie::enterRegisterPage(bool repeat)
{
    MarkStepDone(2);
    m_acceptanceValue = EWartosc->Value();
    m_acceptanceDate = EData->date();
    m_documentNumber = ENrDokumentu->text();
    if (BNieKsieguj->isChecked())
        MarkStepDone(1);
    if (IdSrodkaPrzyjetegoST < 0) {
        DanePrzyjeciaST.NrDokumentu = ENrDokumentu->text();
        DanePrzyjeciaST.DataNabycia = TDateTime(FrZapisST->EDataZakupu->date());
        DanePrzyjeciaST.DataPrzyjecia = TDateTime(EData->date());
        DanePrzyjeciaST.WartoscNabycia = EWartoscNabycia->Value();
        DanePrzyjeciaST.WartoscPrzyjecia = EWartosc->Value();
        DanePrzyjeciaST.NiePodlegaAmortyzacji = EDotacja->Value();
        DanePrzyjeciaST.TrybOdliczenia = rbKwotowo->isChecked() ? 1 : 0;
        DanePrzyjeciaST.StopienOdliczeniaVAT = EStopienOdliczenia->Value();
        DanePrzyjeciaST.KSeFNumer.clear();
        DanePrzyjeciaST.IdSamochodu = 0;
        const auto entry = db().Query(QStringLiteral("select ID_SAMOCHODU, KSEF_ID from KP_ZAPIS where ID = :id"),
                                      {{QStringLiteral("id"), EntryId()}});
        if (entry && !entry->AtEnd()) {
            DanePrzyjeciaST.IdSamochodu = entry->Value(0).toInt();
            DanePrzyjeciaST.KSeFNumer = entry->Value(1).toString();
        }
        const QString id = DataM->InsertRecord(AssetKinds::SrodekTrwaly, nullptr, Command, false, true);
        IdSrodkaPrzyjetegoST = id.toInt() > 0 ? id.toInt() : -1;
    } else if (repeat) {
        DataM->UpdateRecord(AssetKinds::SrodekTrwaly, nullptr, Command, false, QString::number(IdSrodkaPrzyjetegoST),
                            true, 0);
    }
    if (IdSrodkaPrzyjetegoST > 0) {
        const auto asset = db().Query(
            QStringLiteral("select S.NAZWA, S.NR_INWENTARZOWY, coalesce(S.KOD_KST, ''), S.RODZAJ, S.DATA_PRZYJECIA, "
                           "S.NR_DOKUMENTU_NABYCIA from KP_SRODEK_TRWALY S where S.ID = :id"),
            {{QStringLiteral("id"), IdSrodkaPrzyjetegoST}});
        int kind = 0;
        if (asset && !asset->AtEnd()) {
            ENazwa->setText(asset->Value(0).toString());
            ENrInwentarzowy->setText(asset->Value(1).toString());
            EKRST->setText(asset->Value(2).toString().trimmed());
            kind = asset->Value(3).toInt();
            m_acceptanceDate = QDate::fromString(asset->Value(4).toString().left(10), Qt::ISODate);
            EDokNabycia->setText(asset->Value(5).toString());
        }
        const auto rate = db().Query(QStringLiteral("select STAWKA, MNOZNIK from KP_STAWKA_AMORTYZACYJNA where ID_SRODKA = "
                                                    ":id order by OD_DNIA desc"),
                                     {{QStringLiteral("id"), IdSrodkaPrzyjetegoST}});
        const double stawka = rate && !rate->AtEnd() ? rate->Value(0).toDouble() : 0.0;
        EStawka->SetValue(stawka);
        EMnoznik->SetValue(rate && !rate->AtEnd() ? rate->Value(1).toDouble() : 1.0);
        CBPlan->setChecked(stawka != 0.0 && kind != 3);
        CBPlan->setEnabled(stawka != 0.0);
        MarkStepDone(3);
    }
    showPriorDepreciation();
}

void TFWizSTPrzyjecie::showPriorDepreciation()
{
    for (TPriorDepreciationRow& row : m_rows)
        row.Method = 0;
    const bool none = CBBrakRat->isChecked() || ENazwa->text().isEmpty();
    for (QWidget* w : std::initializer_list<QWidget*>{LBOdpisNaglowek, Label7})
        w->setVisible(!none);
    if (none) {
        for (size_t i = 0; i < 3; ++i) {
            m_rows[i].Kind = -1;
            for (QWidget* w : std::initializer_list<QWidget*>{PriorControls[i].Range, PriorControls[i].Amount,
                                                             PriorControls[i].AmountDW, PriorControls[i].KindLabel})
                w->hide();
        }
        return;
    }
    const int method = db().Scalar(QStringLiteral("select SPOSOB_AMORTYZACJI from KP_SRODEK_TRWALY where ID = :id"),
                                   {{QStringLiteral("id"), IdSrodkaPrzyjetegoST}})
                           .toInt();
    // A method the card does not offer leaves the rows as they were.
    if (method < 1 || method > 5)
        return;
    const QDate E = EData->date();
    m_rows = PriorDepreciationRows(E, EDTDataAmortyzacji->date(), method);
    PriorControls[0].Amount->setReadOnly(false);
    for (size_t i = 0; i < 3; ++i) {
        const TPriorDepreciationRow& row = m_rows[i];
        TPriorRowControls& c = PriorControls[i];
        const bool used = row.Kind != -1;
        c.Range->setVisible(used);
        c.Amount->setVisible(used);
        c.AmountDW->setVisible(used);
        c.KindLabel->setVisible(used && !(method == 5 && i > 0));
        if (used)
            c.Range->setText(QStringLiteral("Od ") + row.From.toString(QStringLiteral("dd.MM.yyyy")) + QStringLiteral(" do ") +
                             row.To.toString(QStringLiteral("dd.MM.yyyy")));
        c.KindLabel->setText(KindCaption(row.Kind, E));
    }
    if (method == 3 || method == 4) {
        PriorControls[0].Amount->SetValue(DanePrzyjeciaST.KwotaJednorazowa);
        PriorControls[0].Amount->setReadOnly(true);
    }
}

void TFWizSTPrzyjecie::writePriorDepreciation()
{
    for (size_t i = 0; i < 3; ++i) {
        const TPriorDepreciationRow& row = m_rows[i];
        if (row.Kind == -1 || CBBrakRat->isChecked())
            continue;
        db().Exec(QStringLiteral("insert into KP_ST_OPERACJA (ID_SRODKA, DATA_OPERACJI, RODZAJ, WARTOSC_OPERACJI, "
                                 "ID_METODY_AMORTYZACJI, KWOTA_DW, ID_ZAPISU_ZWERYFIKOWANE) values (:ID, :Data, :Rodzaj, "
                                 ":Wartosc, :Metoda, :KWOTA_DW, 1)"),
                  {{QStringLiteral("ID"), IdSrodkaPrzyjetegoST},
                   {QStringLiteral("Data"), row.Date.toString(Qt::ISODate)},
                   {QStringLiteral("Rodzaj"), row.Kind},
                   {QStringLiteral("Wartosc"), -std::abs(PriorControls[i].Amount->Value())},
                   {QStringLiteral("Metoda"), row.Method},
                   {QStringLiteral("KWOTA_DW"), std::abs(PriorControls[i].AmountDW->Value())}});
    }
}

void TFWizSTPrzyjecie::removeRegistration()
{
    UsunZapisyZakupuST(db(), m_registeredEntries);
}

double TFWizSTPrzyjecie::initialValueFromEntries() const
{
    const QVariantMap ids{{QStringLiteral("a"), EntryId()}, {QStringLiteral("b"), IdZapisuNODL}};
    const double net =
        db().Scalar(QStringLiteral("select coalesce(sum(WARTOSC_NETTO), 0) from KP_ZAPIS where ID in (:a, :b)"), ids).toDouble();
    const double nonDeducted =
        db().Scalar(QStringLiteral("select coalesce(sum(WARTOSC_VAT), 0) from KP_ZAPIS where ID = :b"), ids).toDouble();
    return TAlgoTools::Round(net + nonDeducted, 0.01);
}

double TFWizSTPrzyjecie::grossValueFromEntries() const
{
    return TAlgoTools::Round(
        db().Scalar(QStringLiteral("select coalesce(sum(WARTOSC_NETTO), 0) + coalesce(sum(WARTOSC_VAT), 0) from KP_ZAPIS "
                                   "where ID in (:a, :b)"),
                    {{QStringLiteral("a"), EntryId()}, {QStringLiteral("b"), IdZapisuNODL}})
            .toDouble(),
        0.01);
}

double TFWizSTPrzyjecie::deductionPercentFromEntries() const
{
    const auto vat = [this](int id) {
        return db().Scalar(QStringLiteral("select coalesce(sum(WARTOSC_VAT), 0) from KP_ZAPIS where ID = :id"),
                           {{QStringLiteral("id"), id}})
            .toDouble();
    };
    const double a = vat(EntryId());
    const double b = IdZapisuNODL > 0 ? vat(IdZapisuNODL) : 0.0;
    if (a + b == 0.0)
        return 100.0;
    return TAlgoTools::Round(a * 100.0 / (a + b), 0.01);
}

void TFWizSTPrzyjecie::Finish()
{
    const int entry = std::max(EntryId(), 0);
    const int operation =
        db().Scalar(QStringLiteral("insert into KP_ST_OPERACJA (ID_SRODKA, DATA_OPERACJI, RODZAJ, NR_DOWODU, WARTOSC_OPERACJI, "
                                   "OPIS, ID_ZAPISU_ZWERYFIKOWANE, ID_ZAPISU) values (:srodek, :data, 1, :numer, :wartosc, '', "
                                   "1, :zapis) returning ID"),
                    {{QStringLiteral("srodek"), IdSrodkaPrzyjetegoST},
                     {QStringLiteral("data"), m_acceptanceDate.toString(Qt::ISODate)},
                     {QStringLiteral("numer"), m_documentNumber},
                     {QStringLiteral("wartosc"), m_acceptanceValue},
                     {QStringLiteral("zapis"), entry}})
            .toInt();
    writePriorDepreciation();
    dormo::database::KP_STObliczWartosci(db(), IdSrodkaPrzyjetegoST);
    if (CBPlan->isChecked()) {
        const double oneOff = DanePrzyjeciaST.KwotaJednorazowa;
        const qint64 grosze = oneOff > 0 ? qint64(TAlgoTools::Round(oneOff * 100.0, 1.0)) : 0;
        dormo::database::KP_STGenerujPlanAmortyzacyjny(db(), IdSrodkaPrzyjetegoST, TDateTime(), grosze, grosze > 0);
    }
    if (BNieKsieguj->isChecked() && entry > 0 && FrZapisST->ItemIndex() != TFrZapisST::ZRejestruVAT) {
        removeRegistration();
        FrZapisST->SetEntryId(0);
    }
    FrZapisST->SetSettlementId(operation);
    FrZapisST->cbZweryfikowanoPowiazanie->setChecked(true);
    FrZapisST->SaveLink(IdSrodkaPrzyjetegoST, 1);
    m_finished = true;
    accept();
}

void TFWizSTPrzyjecie::done(int result)
{
    m_closed = true;
    DanePrzyjeciaST.ZKreatora = false;
    DanePrzyjeciaST.KwotaJednorazowa = 0.0;
    DanePrzyjeciaST.IdZapisuPrzyjecia = 0;
    IdZapisuNODL = 0;
    if (result != QDialog::Accepted)
        IdSrodkaPrzyjetegoST = -1;
    TFWizard::done(result);
}

int RunAssetAcceptance(QWidget* owner)
{
    TFWizSTPrzyjecie wizard(owner);
    if (wizard.Execute())
        return -1;
    return IdSrodkaPrzyjetegoST;
}

#include "moc_WizSTPrzyjecie.cpp"

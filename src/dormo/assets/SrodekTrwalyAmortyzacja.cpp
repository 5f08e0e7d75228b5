// The asset card's depreciation page and its operations page: the rate and its dated rows, the
// strategy and its rules, the period and months of the write-offs, the dated coefficients, the
// one-off limit, the plan and its summary.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QShortcut>
#include <QTabWidget>
#include <QVBoxLayout>

#include "database/procedures/DepreciationPlan.h"
#include "dormo/access/GlobalSpecific.h"
#include "dormo/assets/FrSTOperacjaB.h"
#include "dormo/assets/ParametryAmortyzacji.h"
#include "dormo/assets/SrodekTrwaly.h"
#include "dormo/core/Data.h"
#include "dormo/core/Globals.h"
#include "dormo/core/Statuses.h"
#include "platform/base/MsgBox.h"
#include "platform/db/ADOConnection.h"
#include "platform/editpack/PBNumEdit.h"
#include "platform/grid/NumberFormat.h"
#include "platform/grid/WFADODataSet.h"
#include "platform/grid/WFDBGrid.h"
#include "platform/quenta/EQuenta.h"
#include "platform/tools/AlgoTools.h"
#include "platform/tools/ListaParametrow.h"
#include "platform/vcl/DisplayFormat.h"
#include "platform/vcl/Exception.h"

namespace {

constexpr int kAllMonths = 4095;
constexpr int kQuarterEnds = 2340; // March, June, September, December
constexpr int kDecember = 2048;

// Strategy positions of the list.
constexpr int kLinear = 0;
constexpr int kOneOffLinear = 2;
constexpr int kOneOffDegressive = 3;
constexpr int kOneOff = 4;

const char* const kMonthNames[] = {"CStyczen", "CLuty",     "CMarzec",   "CKwiecien", "CMaj",        "CCzerwiec",
                                   "CLipiec",  "CSierpien", "CWrzesien", "CPazdziernik", "CListopad", "CGrudzien"};
const char* const kRoman[] = {"I", "II", "III", "IV", "V", "VI", "VII", "VIII", "IX", "X", "XI", "XII"};

const QDate kLimitsFrom(2007, 1, 1);

bool HundredThousand(const TDateTime& date)
{
    const int year = date.Date().year();
    return year == 2009 || year == 2010;
}

QString Euro(const TDateTime& date)
{
    return HundredThousand(date) ? QStringLiteral("100 000 €") : QStringLiteral("50 000 €");
}

// Amounts as "# ### ##0.00": a space between thousands, a decimal comma.
QString Amount(double value, int decimals = 2)
{
    return FormatNumber(value, decimals == 0 ? QStringLiteral("#,##0") : QStringLiteral("#,##0.00"));
}

void Information(const QString& text)
{
    MsgBox(text, QStringLiteral("Informacja"), MB_OK | MB_ICONINFORMATION);
}

QPushButton* PageButton(QWidget* parent, const char* name, const QString& caption)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QLatin1String(name));
    return button;
}

} // namespace

void TFSrodekTrwaly::buildDepreciationPage()
{
    auto* page = new QVBoxLayout(TSAmortyzacja);
    auto* top = new QGridLayout;
    page->addLayout(top);
    LStawka = new QLabel(QStringLiteral("Sta&wka amortyzacji"), TSAmortyzacja);
    EStawka = new TPBNumEdit(TSAmortyzacja);
    EStawka->setObjectName(QStringLiteral("EStawka"));
    EStawka->SetDecimals(3);
    LStawka->setBuddy(EStawka);
    BStawki = PageButton(TSAmortyzacja, "BStawki", QStringLiteral("..."));
    BStawki->setToolTip(QStringLiteral("Stawki amortyzacyjne ŚT"));
    top->addWidget(LStawka, 0, 0);
    top->addWidget(EStawka, 0, 1);
    top->addWidget(BStawki, 0, 2);
    auto* strategyLabel = new QLabel(QStringLiteral("S&trategia amortyzacji"), TSAmortyzacja);
    EMetodaAmortyzacji = new QComboBox(TSAmortyzacja);
    EMetodaAmortyzacji->setObjectName(QStringLiteral("EMetodaAmortyzacji"));
    strategyLabel->setBuddy(EMetodaAmortyzacji);
    top->addWidget(strategyLabel, 1, 0);
    top->addWidget(EMetodaAmortyzacji, 1, 1, 1, 2);
    top->setColumnStretch(3, 1);

    auto* settings = new QHBoxLayout;
    page->addLayout(settings);
    GBOkresyOdpisow = new QGroupBox(QStringLiteral("O&kresy odpisów "), TSAmortyzacja);
    GBOkresyOdpisow->setObjectName(QStringLiteral("GBOkresyOdpisow"));
    auto* periods = new QVBoxLayout(GBOkresyOdpisow);
    const auto radio = [](QWidget* parent, const char* name, const QString& caption) {
        auto* r = new QRadioButton(caption, parent);
        r->setObjectName(QLatin1String(name));
        return r;
    };
    WFRMiesieczny = radio(GBOkresyOdpisow, "WFRMiesieczny", QStringLiteral("Odpis &miesięczny"));
    WFRKwartalny = radio(GBOkresyOdpisow, "WFRKwartalny", QStringLiteral("Odpis &kwartalny"));
    WFRRoczny = radio(GBOkresyOdpisow, "WFRRoczny", QStringLiteral("Odpis &roczny"));
    for (QRadioButton* r : {WFRMiesieczny, WFRKwartalny, WFRRoczny}) periods->addWidget(r);
    WFRMiesieczny->setChecked(true);
    settings->addWidget(GBOkresyOdpisow);
    GBOdpisSezonowy = new QGroupBox(QStringLiteral("Odpis sezono&wy - zachowaj wartość odpisu "), TSAmortyzacja);
    GBOdpisSezonowy->setObjectName(QStringLiteral("GBOdpisSezonowy"));
    auto* seasonal = new QVBoxLayout(GBOdpisSezonowy);
    WFRKwotaCalkowita = radio(GBOdpisSezonowy, "WFRKwotaCalkowita", QStringLiteral("&rocznego"));
    WFRKwotaCzesciowa = radio(GBOdpisSezonowy, "WFRKwotaCzesciowa", QStringLiteral("&miesięcznego"));
    seasonal->addWidget(WFRKwotaCalkowita);
    seasonal->addWidget(WFRKwotaCzesciowa);
    WFRKwotaCalkowita->setChecked(true);
    settings->addWidget(GBOdpisSezonowy);
    GBMiesiaceOdpisow = new QGroupBox(QStringLiteral("&Miesiące odpisów"), TSAmortyzacja);
    GBMiesiaceOdpisow->setObjectName(QStringLiteral("GBMiesiaceOdpisow"));
    auto* months = new QGridLayout(GBMiesiaceOdpisow);
    for (int i = 0; i < 12; ++i) {
        CMiesiace[i] = new QCheckBox(QString::fromLatin1(kRoman[i]), GBMiesiaceOdpisow);
        CMiesiace[i]->setObjectName(QLatin1String(kMonthNames[i]));
        CMiesiace[i]->setChecked(true);
        months->addWidget(CMiesiace[i], i / 6, i % 6);
        connect(CMiesiace[i], &QCheckBox::clicked, this, [this] { RunHandler([this] { CStyczenClick(); }); });
    }
    WFBZaznaczWszystkie = PageButton(GBMiesiaceOdpisow, "WFBZaznaczWszystkie", QStringLiteral("&Wszystkie"));
    months->addWidget(WFBZaznaczWszystkie, 2, 0, 1, 6);
    settings->addWidget(GBMiesiaceOdpisow, 1);

    GBParametryAmortyzacji = new QGroupBox(QStringLiteral("Parametry amortyzacji"), TSAmortyzacja);
    GBParametryAmortyzacji->setObjectName(QStringLiteral("GBParametryAmortyzacji"));
    auto* parameters = new QVBoxLayout(GBParametryAmortyzacji);
    parameters->addWidget(new QLabel(QStringLiteral("Współczynniki podwyższające i obniżające stawkę amortyzacji oraz w "
                                                    "czasie trwania amortyzacji"),
                                     GBParametryAmortyzacji));
    DSParametryAmortyzacji = new TWFADODataSet(this);
    DSParametryAmortyzacji->SqlSource = QStringLiteral(
        "select ID,ID_SRODKA,DATA_OD,ID_TYPU_AMORTYZACJI,WSPOLCZYNNIK,WSPOLCZYNNIK_POROWNAWCZY  from "
        "KP_ST_PARAMETRY_AMORTYZACJI");
    DSParametryAmortyzacji->SqlOrder = QStringLiteral("DATA_OD");
    DSParametryAmortyzacji->SqlMainID = QStringLiteral("ID");
    DBGParametryAmortyzacji = new TWFDBGrid(GBParametryAmortyzacji);
    DBGParametryAmortyzacji->setObjectName(QStringLiteral("DBGParametryAmortyzacji"));
    DBGParametryAmortyzacji->SetDataSet(DSParametryAmortyzacji);
    DBGParametryAmortyzacji->setSelectionBehavior(QAbstractItemView::SelectRows);
    using dormo::db::ColumnKind;
    DBGParametryAmortyzacji->AddCol(QStringLiteral("DATA_OD"), QStringLiteral("Obowiązuje od"), 100);
    DBGParametryAmortyzacji->AddCol(QStringLiteral("ID_TYPU_AMORTYZACJI"), QStringLiteral("Metoda amortyzacji"), 120);
    DBGParametryAmortyzacji->AddCol(QStringLiteral("WSPOLCZYNNIK"), QStringLiteral("Współczynnik"), 90, ColumnKind::Number);
    DBGParametryAmortyzacji->SetColumnFormat(QStringLiteral("WSPOLCZYNNIK"), QStringLiteral("#,##0.0000"));
    DBGParametryAmortyzacji->AddCol(QStringLiteral("WSPOLCZYNNIK_POROWNAWCZY"), QStringLiteral("Współczynnik porównawczy"),
                                    150, ColumnKind::Number);
    DBGParametryAmortyzacji->SetColumnFormat(QStringLiteral("WSPOLCZYNNIK_POROWNAWCZY"), QStringLiteral("#,##0.0000"));
    // The from-date and the method show as words; a comparative coefficient of 0 shows blank.
    DBGParametryAmortyzacji->OnDrawCell = [](TWFDBGrid&, int column, QString& text, const QRect&, QPainter&) {
        if (column == 0) {
            const QDate from = QDate::fromString(text.trimmed().left(10), Qt::ISODate);
            if (!from.isValid() || from <= QDate(1900, 1, 1))
                text = QStringLiteral("początku");
            else
                text = from.toString(QStringLiteral("dd.MM.yyyy"));
        } else if (column == 1) {
            text = TFParametryAmortyzacji::TypeName(text.trimmed().toInt());
        } else if (column == 3 && QLocale(QLocale::Polish).toDouble(text.trimmed().remove(QChar(0xA0)).remove(u' ')) == 0.0) {
            text.clear();
        }
    };
    parameters->addWidget(DBGParametryAmortyzacji, 1);
    auto* parameterButtons = new QHBoxLayout;
    BInsert = PageButton(GBParametryAmortyzacji, "BInsert", QStringLiteral("&Dodaj"));
    BUpdate = PageButton(GBParametryAmortyzacji, "BUpdate", QStringLiteral("&Popraw"));
    BDel = PageButton(GBParametryAmortyzacji, "BDel", QStringLiteral("&Usuń"));
    BDefault = PageButton(GBParametryAmortyzacji, "BDefault", QStringLiteral("&Wstaw brakujące"));
    BDefault->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_W));
    for (QPushButton* b : {BInsert, BUpdate, BDel, BDefault}) parameterButtons->addWidget(b);
    parameterButtons->addStretch();
    parameters->addLayout(parameterButtons);
    BindListKeys(GBParametryAmortyzacji, {{Qt::Key_Insert, BInsert}, {Qt::Key_F2, BUpdate}, {Qt::Key_Delete, BDel}});
    EnableWithRows(DBGParametryAmortyzacji, {BUpdate, BDel});
    page->addWidget(GBParametryAmortyzacji, 1);

    gbLimitAmortyzacji50kE = new QGroupBox(QStringLiteral("Limit amortyzacji 50 000 EUR"), TSAmortyzacja);
    gbLimitAmortyzacji50kE->setObjectName(QStringLiteral("gbLimitAmortyzacji50kE"));
    auto* limit = new QGridLayout(gbLimitAmortyzacji50kE);
    const auto number = [this](const char* name) {
        auto* edit = new TPBNumEdit(gbLimitAmortyzacji50kE);
        edit->setObjectName(QLatin1String(name));
        edit->SetDecimals(2);
        return edit;
    };
    LLimitRoku = new QLabel(QStringLiteral("Zostało do wykorzystania w  "), gbLimitAmortyzacji50kE);
    neLimitRoku = number("neLimitRoku");
    neLimitRoku->setReadOnly(true);
    neLimitDlaTegoST = number("neLimitDlaTegoST");
    neLimitDlaTegoST->setReadOnly(true);
    LLimitSTDoOdpisu = new QLabel(QStringLiteral("Do odpisu w ramach tego ŚT"), gbLimitAmortyzacji50kE);
    neLimitSTDoOdpisu = number("neLimitSTDoOdpisu");
    bUzyjMaksimum = PageButton(gbLimitAmortyzacji50kE, "bUzyjMaksimum", QStringLiteral("Użyj maksymalnej kwoty do odpisu"));
    limit->addWidget(LLimitRoku, 0, 0);
    limit->addWidget(neLimitRoku, 0, 1);
    limit->addWidget(new QLabel(QStringLiteral("Maksymalny odpis dla tego ŚT"), gbLimitAmortyzacji50kE), 1, 0);
    limit->addWidget(neLimitDlaTegoST, 1, 1);
    limit->addWidget(LLimitSTDoOdpisu, 2, 0);
    limit->addWidget(neLimitSTDoOdpisu, 2, 1);
    limit->addWidget(bUzyjMaksimum, 2, 2);
    gbLimitAmortyzacji50kE->hide();
    page->addWidget(gbLimitAmortyzacji50kE);

    const auto handle = [this](QAbstractButton* b, void (TFSrodekTrwaly::*slot)()) {
        connect(b, &QAbstractButton::clicked, this, [this, slot] { RunHandler([this, slot] { (this->*slot)(); }); });
    };
    handle(WFRMiesieczny, &TFSrodekTrwaly::WFRMiesiecznyClick);
    handle(WFRKwartalny, &TFSrodekTrwaly::WFRKwartalnyClick);
    handle(WFRRoczny, &TFSrodekTrwaly::WFRRocznyClick);
    handle(WFBZaznaczWszystkie, &TFSrodekTrwaly::WFBZaznaczWszystkieClick);
    handle(BInsert, &TFSrodekTrwaly::BInsertClick);
    handle(BUpdate, &TFSrodekTrwaly::BUpdateClick);
    handle(BDel, &TFSrodekTrwaly::BDelClick);
    handle(BDefault, &TFSrodekTrwaly::BDefaultClick);
    handle(bUzyjMaksimum, &TFSrodekTrwaly::bUzyjMaksimumClick);
    handle(BStawki, &TFSrodekTrwaly::BStawkiClick);
    connect(DBGParametryAmortyzacji, &QAbstractItemView::doubleClicked, this, [this] {
        if (BUpdate->isEnabled()) RunHandler([this] { BUpdateClick(); });
    });
    connect(DBGParametryAmortyzacji, &TWFDBGrid::ChangeCheckState, this, [this] {
        if (BUpdate->isEnabled()) RunHandler([this] { BUpdateClick(); });
    });
    connect(neLimitSTDoOdpisu, &TPBNumEdit::ValueChanged, this, [this] { RunHandler([this] { neLimitSTDoOdpisuChange(); }); });

    // Five items from the start: the stored strategy is chosen by its position before the texts
    // follow the acceptance date.
    RebuildStrategies(TDateTime());
}

void TFSrodekTrwaly::buildOperationsPage()
{
    auto* page = new QVBoxLayout(TSOperacje);
    auto* header = new QLabel(QStringLiteral("Operacje na środku trwałym"), TSOperacje);
    QFont bold = header->font();
    bold.setBold(true);
    header->setFont(bold);
    page->addWidget(header);
    auto* summary = new QGridLayout;
    summary->addWidget(new QLabel(QStringLiteral("Wartość początkowa po wszystkich operacjach:"), TSOperacje), 0, 0);
    LWartosc = new QLabel(TSOperacje);
    LWartosc->setObjectName(QStringLiteral("LWartosc"));
    summary->addWidget(LWartosc, 0, 1);
    LRataNapis = new QLabel(QStringLiteral("Kwota następnej raty:"), TSOperacje);
    LRataNapis->setObjectName(QStringLiteral("LRataNapis"));
    LRata = new QLabel(TSOperacje);
    LRata->setObjectName(QStringLiteral("LRata"));
    summary->addWidget(LRataNapis, 1, 0);
    summary->addWidget(LRata, 1, 1);
    LKoniecAmortyzacji = new QLabel(TSOperacje);
    LKoniecAmortyzacji->setObjectName(QStringLiteral("LKoniecAmortyzacji"));
    summary->addWidget(LKoniecAmortyzacji, 2, 0, 1, 2);
    summary->setColumnStretch(2, 1);
    page->addLayout(summary);
    FrSTOperacjaB = new TFrSTOperacjaB(TSOperacje);
    page->addWidget(FrSTOperacjaB, 1);
    // The card's own caption and key for the plan; it works from every page of the card.
    FrSTOperacjaB->BPlan->setText(QStringLiteral("Nowy &plan amortyzacji"));
    FrSTOperacjaB->LPlan->setText(QStringLiteral("Ctrl+P"));
    auto* plan = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_P), this);
    plan->setContext(Qt::WindowShortcut);
    connect(plan, &QShortcut::activated, FrSTOperacjaB->BPlan, [this] {
        if (FrSTOperacjaB->BPlan->isEnabled()) FrSTOperacjaB->BPlan->click();
    });
    connect(FrSTOperacjaB->BPlan, &QPushButton::clicked, this, [this] { RunHandler([this] { FrSTOperacjaBBPlanClick(); }); });
    // Operations of a card are edited in the card's transaction and change its plan's values.
    wireOperations();
}

void TFSrodekTrwaly::prepareDepreciationPage()
{
    {
        const QSignalBlocker a(WFRMiesieczny), b(WFRKwartalny), c(WFRRoczny);
        (m_odpisSezonowy == 2 ? WFRKwartalny : m_odpisSezonowy == 3 ? WFRRoczny : WFRMiesieczny)->setChecked(true);
    }
    (m_odpisSezonowySposob ? WFRKwotaCalkowita : WFRKwotaCzesciowa)->setChecked(true);
    const bool monthly = currentPeriod() == 1;
    setMonths(m_sezony, monthly);
    WFRKwotaCalkowita->setEnabled(monthly && m_sezony != kAllMonths);
    WFRKwotaCzesciowa->setEnabled(monthly && m_sezony != kAllMonths);
    WFBZaznaczWszystkie->setEnabled(monthly && m_sezony != kAllMonths);
    m_limitChanged = false;
    refreshLimit(DanePrzyjeciaST.DataPrzyjecia);
    DSParametryAmortyzacji->SetConnection(db());
    FrSTOperacjaB->BrowseDataSet->SetConnection(db());
    FrSTOperacjaB->Command = TargetCommand;
    EMetodaAmortyzacjiChange();
    FrSTOperacjaB->ShowAsset(GetObjectID());
    PokazPodsumowanie();
}

void TFSrodekTrwaly::attachStrategy(bool on)
{
    if (on == m_strategyAttached) return;
    m_strategyAttached = on;
    if (on)
        connect(EMetodaAmortyzacji, &QComboBox::currentIndexChanged, this,
                [this] { RunHandler([this] { EMetodaAmortyzacjiChange(); }); });
    else
        disconnect(EMetodaAmortyzacji, &QComboBox::currentIndexChanged, this, nullptr);
}

void TFSrodekTrwaly::loadRate()
{
    EStawka->SetValue(db()->Scalar(QStringLiteral("select stawka from KP_stawka_amortyzacyjna where ID = :row"),
                                   {{QStringLiteral("row"), rateRowInForce()}})
                          .toDouble());
}

int TFSrodekTrwaly::currentMask() const
{
    int mask = 0;
    for (int i = 0; i < 12; ++i)
        if (CMiesiace[i]->isChecked()) mask |= 1 << i;
    return mask;
}

int TFSrodekTrwaly::currentPeriod() const
{
    if (WFRMiesieczny->isChecked()) return 1;
    if (WFRKwartalny->isChecked()) return 2;
    if (WFRRoczny->isChecked()) return 3;
    return 0;
}

void TFSrodekTrwaly::setMonths(int mask, bool enabled)
{
    for (int i = 0; i < 12; ++i) {
        CMiesiace[i]->setChecked((mask >> i) & 1);
        CMiesiace[i]->setEnabled(enabled);
    }
}

void TFSrodekTrwaly::enableSeasonal()
{
    const bool partial = currentMask() != kAllMonths;
    WFRKwotaCalkowita->setEnabled(partial);
    WFRKwotaCzesciowa->setEnabled(partial);
    WFBZaznaczWszystkie->setEnabled(partial);
}

void TFSrodekTrwaly::WFRMiesiecznyClick()
{
    setMonths(m_sezony, true);
    WFRKwotaCalkowita->setEnabled(m_sezony != kAllMonths);
    WFRKwotaCzesciowa->setEnabled(m_sezony != kAllMonths);
    WFBZaznaczWszystkie->setEnabled(m_sezony != kAllMonths);
}

void TFSrodekTrwaly::WFRKwartalnyClick()
{
    setMonths(kQuarterEnds, false);
    WFRKwotaCalkowita->setEnabled(false);
    WFRKwotaCzesciowa->setEnabled(false);
    WFBZaznaczWszystkie->setEnabled(false);
    WFRKwotaCalkowita->setChecked(true);
}

void TFSrodekTrwaly::WFRRocznyClick()
{
    setMonths(kDecember, false);
    WFRKwotaCalkowita->setEnabled(false);
    WFRKwotaCzesciowa->setEnabled(false);
    WFBZaznaczWszystkie->setEnabled(false);
    WFRKwotaCalkowita->setChecked(true);
}

void TFSrodekTrwaly::WFBZaznaczWszystkieClick()
{
    setMonths(kAllMonths, true);
    m_sezony = kAllMonths;
    WFRKwotaCalkowita->setEnabled(false);
    WFRKwotaCzesciowa->setEnabled(false);
    WFBZaznaczWszystkie->setEnabled(false);
    WFRKwotaCalkowita->setChecked(true);
}

void TFSrodekTrwaly::CStyczenClick()
{
    // The boxes are enabled only for monthly write-offs, so what they show is the stored mask.
    m_sezony = currentMask();
    enableSeasonal();
    if (m_sezony == kAllMonths) WFRKwotaCalkowita->setChecked(true);
}

void TFSrodekTrwaly::fallBackToLinear()
{
    const bool attached = m_strategyAttached;
    attachStrategy(false);
    EMetodaAmortyzacji->setCurrentIndex(kLinear);
    attachStrategy(attached);
}

void TFSrodekTrwaly::refreshLimit(const TDateTime& acceptance)
{
    if (acceptance.Date() < kLimitsFrom) {
        m_limit = TLimitJednorazowy{};
        neLimitRoku->SetValue(0.0);
        neLimitSTDoOdpisu->SetValue(0.0);
        return;
    }
    LLimitRoku->setText(QStringLiteral("Pozostało do wykorzystania w ") + QString::number(acceptance.Date().year()));
    const bool none = LimitAmortyzacjiJednorazowej(GetObjectID(), acceptance, m_limit, db());
    neLimitSTDoOdpisu->setEnabled(none);
    bUzyjMaksimum->setEnabled(none);
    LLimitSTDoOdpisu->setText(none ? QStringLiteral("Do odpisu w ramach tego ŚT ") : QStringLiteral("Zaksięgowana rata odpisu "));
    neLimitRoku->SetValue(m_limit.Pozostaly);
    neLimitDlaTegoST->SetValue(m_limit.Maksymalny);
    {
        const QSignalBlocker quiet(neLimitSTDoOdpisu);
        neLimitSTDoOdpisu->SetValue(m_limit.TenSrodek);
    }
    neLimitSTDoOdpisu->setReadOnly(m_limit.Maksymalny <= 0.0);
    gbLimitAmortyzacji50kE->setTitle(QStringLiteral("Limit amortyzacji ") + Euro(acceptance) + QStringLiteral(" (") +
                                     Amount(m_limit.Roczny) + QStringLiteral(" zł)"));
}

void TFSrodekTrwaly::EMetodaAmortyzacjiChange()
{
    const int strategy = EMetodaAmortyzacji->currentIndex();
    const double value = DanePrzyjeciaST.WartoscPrzyjecia;
    const TDateTime accepted = DanePrzyjeciaST.DataPrzyjecia;
    const bool fixedAsset = ERodzaj->currentIndex() != 1;
    if (!fixedAsset) {
        if (value <= 10000.0 && strategy != kLinear && strategy != kOneOff) {
            Information(QStringLiteral("Wartości niematerialne i prawne o wartości nie przekraczającej 10 000 zł mogą być "
                                       "amortyzowane wyłącznie jednorazowo lub strategią liniową "));
            fallBackToLinear();
            return;
        }
        if (value > 10000.0 && strategy != kLinear) {
            Information(QStringLiteral("Wartości niematerialne i prawne o wartości przekraczającej 10 000 zł mogą być "
                                       "amortyzowane wyłącznie strategią liniową "));
            fallBackToLinear();
            gbLimitAmortyzacji50kE->hide();
            return;
        }
    }
    const int current = EMetodaAmortyzacji->currentIndex();
    GBParametryAmortyzacji->setVisible(current != kOneOff && current >= 0 && fixedAsset);
    for (QWidget* w : std::initializer_list<QWidget*>{GBMiesiaceOdpisow, GBOkresyOdpisow, GBOdpisSezonowy, LStawka, EStawka, BStawki})
        w->setVisible(current != kOneOff);
    const bool oneOff = current == kOneOffLinear || current == kOneOffDegressive;
    const bool withLimits = accepted.Date() >= kLimitsFrom;
    if (oneOff && withLimits) {
        // The lowest value of a fixed asset is that of the acceptance year, as the register keeps it.
        const double lowest = db()->Scalar(QStringLiteral("select WARTOSC from KP_ST_WARTOSC where ROK <= :rok order by "
                                                          "ROK desc limit 1"),
                                           {{QStringLiteral("rok"), accepted.Date().year()}})
                                  .toDouble();
        if (value <= lowest) {
            Information(QStringLiteral("Amortyzacja ") + Euro(accepted) +
                        QStringLiteral(" dotyczy środków trwałych o wartości przyjęcia przekraczającej ") +
                        Amount(lowest, lowest == std::floor(lowest) ? 0 : 2) +
                        QStringLiteral(" zł. Wybierz inną strategię amortyzacji."));
            fallBackToLinear();
            gbLimitAmortyzacji50kE->hide();
            return;
        }
    }
    gbLimitAmortyzacji50kE->setVisible(oneOff && withLimits);
    if (m_strategyAttached && oneOff && withLimits && m_limit.Pozostaly == 0.0 && m_limit.TenSrodek == 0.0) {
        Information(QStringLiteral("Limit amortyzacji ") + Euro(accepted) +
                    QStringLiteral(" został w tym roku wyczerpany. Wybierz inną strategię amortyzacji"));
        fallBackToLinear();
        gbLimitAmortyzacji50kE->hide();
        return;
    }
    if (DanePrzyjeciaST.ZKreatora && fixedAsset)
        dormo::database::KP_STWstawDomyslneMnozniki(*db(), GetObjectID(), EMetodaAmortyzacji->currentIndex() + 1, 0);
    DBGParametryAmortyzacjiReload();
}

void TFSrodekTrwaly::DBGParametryAmortyzacjiReload()
{
    static const char* const kTypes[] = {" (1)", " (1,2)", " (1,3)", " (1,2,3)", " (-1)"};
    const int strategy = std::clamp(EMetodaAmortyzacji->currentIndex(), 0, 4);
    DSParametryAmortyzacji->SqlMainFilter = QStringLiteral("ID_SRODKA = :srodek and ID_TYPU_AMORTYZACJI IN ") +
                                            QString::fromLatin1(kTypes[strategy]);
    DSParametryAmortyzacji->SetParam(QStringLiteral("srodek"), GetObjectID());
    if (DBGParametryAmortyzacji->Initialized())
        DBGParametryAmortyzacji->RefreshIt();
    else
        DBGParametryAmortyzacji->Init();
    Q_EMIT(DBGParametryAmortyzacji->HasRows() ? DBGParametryAmortyzacji->HaveRows()
                                               : DBGParametryAmortyzacji->DontHaveRows());
    BDefault->setEnabled(missingCoefficients());
}

bool TFSrodekTrwaly::missingCoefficients()
{
    return dormo::database::KP_SprawdzCzySaMnozniki(*db(), GetObjectID(), EMetodaAmortyzacji->currentIndex() + 1) != 0;
}

void TFSrodekTrwaly::BInsertClick()
{
    ListaParametrow.AddParametr(QStringLiteral("ID_SRODKA"), GetObjectID());
    ListaParametrow.AddParametr(QStringLiteral("ID_STRATEGII"), EMetodaAmortyzacji->currentIndex());
    DataM->InsertRecord(AssetKinds::ParametryAmortyzacji, DBGParametryAmortyzacji, TargetCommand, false, false);
    DBGParametryAmortyzacjiReload();
}

void TFSrodekTrwaly::BUpdateClick()
{
    if (!DBGParametryAmortyzacji->HasRows()) return;
    ListaParametrow.AddParametr(QStringLiteral("ID_SRODKA"), GetObjectID());
    ListaParametrow.AddParametr(QStringLiteral("ID_STRATEGII"), EMetodaAmortyzacji->currentIndex());
    DataM->UpdateRecord(AssetKinds::ParametryAmortyzacji, DBGParametryAmortyzacji, TargetCommand, false,
                        DBGParametryAmortyzacji->CurrentKey().toString(), false, 0);
    DBGParametryAmortyzacjiReload();
}

void TFSrodekTrwaly::BDelClick()
{
    if (!DBGParametryAmortyzacji->HasRows()) return;
    DataM->DeleteRecord(AssetKinds::ParametryAmortyzacji, DBGParametryAmortyzacji, TargetCommand, false);
    DBGParametryAmortyzacjiReload();
}

void TFSrodekTrwaly::BDefaultClick()
{
    if (!CheckAccess(QStringLiteral("KP.Fm.Op.EwST.ParAm.WstawBrak"), true, 0)) return;
    dormo::database::KP_STWstawDomyslneMnozniki(*db(), GetObjectID(), EMetodaAmortyzacji->currentIndex() + 1, 0);
    DBGParametryAmortyzacjiReload();
}

void TFSrodekTrwaly::neLimitSTDoOdpisuChange()
{
    if (neLimitSTDoOdpisu->Value() > m_limit.Maksymalny) {
        const QSignalBlocker quiet(neLimitSTDoOdpisu);
        neLimitSTDoOdpisu->SetValue(m_limit.Maksymalny);
    }
    const double amount = neLimitSTDoOdpisu->Value();
    m_limitChanged = true;
    neLimitRoku->SetValue(TAlgoTools::Round(m_limit.Roczny - (amount + m_limit.InneSrodki), 0.01));
    DanePrzyjeciaST.KwotaJednorazowa = amount;
}

void TFSrodekTrwaly::confirmLimitAmount()
{
    const TDateTime accepted = DanePrzyjeciaST.DataPrzyjecia;
    // A one-off strategy within the yearly limit needs an amount to write off.
    if (!gbLimitAmortyzacji50kE->isHidden() && neLimitSTDoOdpisu->Value() == 0.0) {
        if (MsgBox(QStringLiteral("Kwota do odpisu w ramach tego środka trwałego przy wybranej strategii amortyzacji nie "
                                  "może być równa zero.\nCzy użyć kwoty maksymalnej?"),
                   QStringLiteral("Pytanie"), MB_YESNO | MB_ICONQUESTION) != IDYES) {
            showPage(TSAmortyzacja);
            throw EQuenta(neLimitSTDoOdpisu, TSAmortyzacja, QString());
        }
        neLimitSTDoOdpisu->SetValue(m_limit.Maksymalny);
    }
    // A stored asset whose amount the user changed: the plan may be made again with it.
    if (!DanePrzyjeciaST.ZKreatora && Mode == 2 && m_limitChanged &&
        TAlgoTools::Round(neLimitSTDoOdpisu->Value(), 0.01) != TAlgoTools::Round(m_limit.TenSrodek, 0.01) &&
        MsgBox(QStringLiteral("Zmieniono wartość odpisu w ramach limitu ") + Euro(accepted) +
                   QStringLiteral(". Czy chcesz zaktualizować plan amortyzcji?"),
               QStringLiteral("Pytanie"), MB_YESNO | MB_ICONQUESTION) == IDYES)
        FrSTOperacjaBBPlanClick();
}

bool TFSrodekTrwaly::passengerCarStrategyAllowed() const
{
    const int strategy = EMetodaAmortyzacji->currentIndex();
    return strategy == kLinear || strategy == kOneOff;
}

bool TFSrodekTrwaly::oneOffStrategy() const
{
    return EMetodaAmortyzacji->currentIndex() == kOneOff;
}

void TFSrodekTrwaly::bUzyjMaksimumClick()
{
    neLimitSTDoOdpisu->SetValue(m_limit.Maksymalny);
}

void TFSrodekTrwaly::BStawkiClick()
{
    // The list of the card's own rates, in the card's transaction; the rate in force may change.
    TSAmortyzacjaHide();
    DataM->SelectFromBrowser(AssetKinds::StawkaAmortyzacyjna, QStringLiteral("0"), TargetCommand, false, GetObjectID());
    IdSrodkaStawek = GetObjectID();
    loadRate();
}

void TFSrodekTrwaly::TSAmortyzacjaHide()
{
    // The rate shown is that of the row in force; earlier rows keep the rates they had, and each
    // row the multiplier its list gave it.
    const QVariant row = rateRowInForce();
    if (!row.isNull())
        db()->Exec(QStringLiteral("update KP_stawka_amortyzacyjna set stawka = :Stawka where ID = :row"),
                   {{QStringLiteral("Stawka"), EStawka->Value()}, {QStringLiteral("row"), row}});
    db()->Exec(QStringLiteral("update KP_SRODEK_TRWALY set SPOSOB_AMORTYZACJI = :sposob_amortyzacji, ODPIS_SEZONOWY = "
                              ":odpis_sezonowy, ODPIS_SEZONOWY_SPOSOB = :odpis_sezonowy_sposob, SEZONY = :sezony, RODZAJ "
                              "= :rodzaj where ID = :id"),
               {{QStringLiteral("sposob_amortyzacji"), EMetodaAmortyzacji->currentIndex() + 1},
                {QStringLiteral("odpis_sezonowy"), currentPeriod()},
                {QStringLiteral("odpis_sezonowy_sposob"), WFRKwotaCalkowita->isChecked() ? 1 : 0},
                {QStringLiteral("sezony"), currentMask()},
                {QStringLiteral("rodzaj"), ERodzaj->currentIndex() + 1},
                {QStringLiteral("id"), GetObjectID()}});
}

void TFSrodekTrwaly::FrSTOperacjaBBPlanClick()
{
    if (!CheckAccess(QStringLiteral("KP.Fm.Op.EwST.Oper.GenPlAm"), true, 0)) return;
    const TDateTime accepted = DanePrzyjeciaST.DataPrzyjecia;
    if (EStawka->Value() == 0.0 && EMetodaAmortyzacji->currentIndex() != kOneOff) {
        MsgBoxAlert(QStringLiteral("Nie można utworzyć planu amortyzacji przy stawce amortyzacji równej zero!"));
        return;
    }
    const bool limitShown = !gbLimitAmortyzacji50kE->isHidden();
    if (limitShown && neLimitSTDoOdpisu->Value() == 0.0) {
        if (neLimitRoku->Value() == 0.0) {
            MsgBoxAlert(QStringLiteral("Limit ") + Euro(accepted) +
                        QStringLiteral(" został wyczerpany. Przed utworzeniem planu amortyzacji zmień strategię "
                                       "amortyzacji."));
        } else {
            MsgBoxAlert(QStringLiteral("Kwota do odpisu w ramach tego ŚT musi być większa od zera"));
            pcSrodekTrwaly->setCurrentWidget(TSAmortyzacja);
            neLimitSTDoOdpisu->setFocus();
        }
        return;
    }
    // What the plan reads is what the page shows.
    TSAmortyzacjaHide();
    const bool missingBefore = missingCoefficients();
    const int mask = currentMask();
    const QVariantMap asset{{QStringLiteral("id"), GetObjectID()}};
    const int forbidden =
        db()->Scalar(QStringLiteral("select count(*) from KP_ST_OPERACJA O join KP_SRODEK_TRWALY S on O.ID_SRODKA = S.ID "
                                    "where O.ID_SRODKA = :id and O.RODZAJ in (12, 3) and substr(O.DATA_OPERACJI, 1, 4) = "
                                    "(select substr(DATA_OPERACJI, 1, 4) from KP_ST_OPERACJA where ID_SRODKA = :id and "
                                    "RODZAJ = 1 limit 1) and S.SPOSOB_AMORTYZACJI in (3, 4)"),
                     asset)
            .toInt();
    if (mask == 0) {
        MsgBoxAlert(QStringLiteral("Nie wybrano żadnych miesięcy, w których ma być dokonany odpis.\nPlan amortyzacji nie "
                                   "zostanie utworzony"));
        return;
    }
    if (forbidden > 0) {
        MsgBoxAlert(QStringLiteral("W roku przyjęcia do użytkowania znaleziono niedozwolone wpisy typu \"rata "
                                   "amortyzacji\" lub \"umorzenie z przeniesienia\" zamiast wpisu typu \"odpis "
                                   "preferencyjny\".Plan amortyzacyjny nie zostanie utworzony"));
        return;
    }
    const double amount = limitShown ? neLimitSTDoOdpisu->Value() : 0.0;
    const qint64 grosze = amount > 0.0 ? qint64(TAlgoTools::Round(amount * 100.0, 1.0)) : 0;
    int result = 0;
    try {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        const auto restore = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
        result = dormo::database::KP_STGenerujPlanAmortyzacyjny(*db(), GetObjectID(), TDateTime(), grosze, grosze > 0,
                                                                cbAmorWZaw->isChecked());
    } catch (const Exception& e) {
        if (!e.Message.contains(QString::fromLatin1(dormo::database::SmallInstalmentError))) throw;
        MsgBoxAlert(QStringLiteral("Kolejna wyliczona rata amortyzacji jest mniejsza niż 1 grosz.\nTworzenie planu "
                                   "amortyzacyjnego zostało wstrzymane"));
        FrSTOperacjaB->Refresh();
        return;
    }
    PokazPodsumowanie();
    FrSTOperacjaB->Refresh();
    DBGParametryAmortyzacjiReload();
    QString text;
    if (result == -1) {
        text = QStringLiteral("Kolejna wyliczona rata amortyzacji jest mniejsza niż 1 grosz.Tworzenie planu "
                              "amortyzacyjnego zostało wstrzymane.");
    } else {
        text = QStringLiteral("Tworzenie planu amortyzacji zakończono pomyślnie.");
        m_limitChanged = false;
        RemoveObjectStatus(AssetKinds::SrodekTrwaly, AssetStatus::KoniecznyPlan, GetObjectID());
        if (missingBefore && !missingCoefficients())
            text += QStringLiteral("\nPrzed uruchomieniem tworzenia planu amortyzacji uzupełniono brakujące parametry "
                                   "amortyzacji o wartości domyślne.");
    }
    Information(text);
}

void TFSrodekTrwaly::PokazPodsumowanie()
{
    const dormo::database::PlanSummary summary = dormo::database::KP_STPodaj_Dane(*db(), GetObjectID());
    if (EStatus->currentIndex() == 2) {
        LKoniecAmortyzacji->setText(QStringLiteral("Wykreślony ") + DisplayDate(EDataWykreslenia->date()));
    } else if (summary.End == QDate(1900, 1, 1)) {
        LRata->hide();
        LRataNapis->hide();
        LKoniecAmortyzacji->setText(QStringLiteral("Brak planu amortyzacyjnego"));
    } else if (summary.NextInstalment != 0.0) {
        LRata->show();
        LRataNapis->show();
        LRata->setText(Amount(summary.NextInstalment));
        LKoniecAmortyzacji->setText((summary.State == 10 ? QStringLiteral("Zawieszenie amortyzacji - ")
                                                         : QStringLiteral("Koniec amortyzacji - ")) +
                                    DisplayMonthYear(summary.End));
    } else {
        LRata->hide();
        LKoniecAmortyzacji->setText(QStringLiteral("Amortyzacja zakończona"));
    }
    LWartosc->setText(Amount(summary.Value));
}

#include "dormo/assets/WizSTModernizacja.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "database/procedures/DepreciationPlan.h"
#include "dormo/assets/AssetWizards.h"
#include "dormo/assets/FrZapisST.h"
#include "dormo/contractors/FrKontrahent.h"
#include "dormo/core/Application.h"
#include "dormo/core/Data.h"
#include "dormo/core/Globals.h"
#include "dormo/core/Scoped.h"
#include "dormo/framework/FormDateEdit.h"
#include "platform/base/MsgBox.h"
#include "platform/base/UiService.h"
#include "platform/db/ADOCommand.h"
#include "platform/db/ADOConnection.h"
#include "platform/editpack/PBNumEdit.h"
#include "platform/tools/AlgoTools.h"
#include "platform/tools/ListaParametrow.h"

namespace {

using AssetWizards::Guarded;
using AssetWizards::Text;
using AssetWizards::VatEntryKind;

constexpr int ModernisationKind = 2;

const QString kPlanText = QStringLiteral("Modernizacja środka trwałego zmieniła wartość, od której będą naliczane raty "
                                         "amortyzacyjne. Powinieneś teraz na nowo wygenerować plan amortyzacyjny");

TPBNumEdit* Money(QWidget* parent, const char* name, bool readOnly)
{
    auto* edit = new TPBNumEdit(parent);
    edit->setObjectName(QLatin1String(name));
    edit->SetDecimals(2);
    edit->setReadOnly(readOnly);
    return edit;
}

} // namespace

TFWizSTModernizacja::TFWizSTModernizacja(QWidget* owner)
    : TFWizard(owner)
{
    setObjectName(QStringLiteral("FWizSTModernizacja"));
    setWindowTitle(QStringLiteral("Asystent modernizacji środka trwałego"));
    LName->setText(QStringLiteral("Modernizacja środka trwałego"));
    resize(720, 520);
    buildPages();

    EData->setDate(DataMiesiacaAktualnego.Date());
    const bool payer = TAktualnaFirma::PlatnikVAT;
    BNieKsieguj->setVisible(payer);
    BNieKsieguj->setChecked(!payer);
    BRejVATAgain->setEnabled(payer);
    // "Dalej" checks the settlement page first; a check or step that fails leaves the wizard open.
    disconnect(BNext, &QPushButton::clicked, this, nullptr);
    connect(BNext, &QPushButton::clicked, this, [this] { Guarded(this, [this] { nextClicked(); }); });
}

TFWizSTModernizacja::~TFWizSTModernizacja() = default;

TADOConnection& TFWizSTModernizacja::db() const
{
    return *Command->Connection();
}

void TFWizSTModernizacja::buildPages()
{
    TSTStart = AddPage(QStringLiteral("TSTStart"));
    TSTWartosc = AddPage(QStringLiteral("TSTWartosc"));
    TSTRozliczanie = AddPage(QStringLiteral("TSTRozliczanie"));
    TSTAmortyzacja = AddPage(QStringLiteral("TSTAmortyzacja"));
    TSTStop = AddPage(QStringLiteral("TSTStop"));
    const char* names[] = {"TSTStart", "TSTWartosc", "TSTRozliczanie", "TSTAmortyzacja", "TSTStop"};
    for (int i = 0; i < WizPageControl->count(); ++i)
        WizPageControl->widget(i)->setObjectName(QLatin1String(names[i]));
    AddStep(0, QStringLiteral("Wstęp"));
    AddStep(1, QStringLiteral("Księgowanie faktury VAT do rejestru"));
    AddStep(2, QStringLiteral("Rozliczanie modernizacji ŚT"));
    AddStep(3, QStringLiteral("Tworzenie nowego planu amortyzacyjnego"));
    AddStep(4, QStringLiteral("Zakończenie"));

    auto* start = new QVBoxLayout(TSTStart);
    start->addWidget(Text(TSTStart, QStringLiteral("Asystent przeprowadzi Cię przez wszystkie czynności związane z "
                                                   "modernizacją środka trwałego")));
    start->addStretch(1);

    auto* value = new QVBoxLayout(TSTWartosc);
    LWartoscOpis = Text(TSTWartosc, QStringLiteral("Księgowanie modernizacji do rejestru VAT"));
    LWartoscOpis->setObjectName(QStringLiteral("LWartoscOpis"));
    value->addWidget(LWartoscOpis);
    BNieKsieguj = new QCheckBox(QStringLiteral("Nie księguj modernizacji do rejestru VAT"), TSTWartosc);
    BNieKsieguj->setObjectName(QStringLiteral("BNieKsieguj"));
    value->addWidget(BNieKsieguj);
    auto* form = new QFormLayout;
    EWartosc = Money(TSTWartosc, "EWartosc", false);
    form->addRow(QStringLiteral("Wartość (do celów amortyzacji)"), EWartosc);
    ENrDokumentu = new QLineEdit(TSTWartosc);
    ENrDokumentu->setObjectName(QStringLiteral("ENrDokumentu"));
    ENrDokumentu->setMaxLength(40);
    form->addRow(QStringLiteral("Nr dokumentu"), ENrDokumentu);
    EData = FormDateEdit(TSTWartosc, "EData");
    form->addRow(QStringLiteral("Data wprowadzenia"), EData);
    value->addLayout(form);
    for (QWidget* w : std::initializer_list<QWidget*>{EWartosc, ENrDokumentu, EData})
        w->setEnabled(false);
    BRejVATAgain = new QPushButton(QStringLiteral("&Powtórz"), TSTWartosc);
    BRejVATAgain->setObjectName(QStringLiteral("BRejVATAgain"));
    BRejVATAgain->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    value->addWidget(BRejVATAgain, 0, Qt::AlignRight);
    value->addStretch(1);

    auto* settle = new QVBoxLayout(TSTRozliczanie);
    FrZapisST = new TFrZapisST(TSTRozliczanie);
    FrZapisST->cbZweryfikowanoPowiazanie->hide();
    settle->addWidget(FrZapisST);
    for (QRadioButton* method : FrZapisST->rbSposob)
        connect(method, &QRadioButton::clicked, this, [this] {
            if (FrZapisST->ItemIndex() == TFrZapisST::SpozaRejestruVAT && ENrDokumentu->text().isEmpty())
                FrZapisST->ENrFakturyZakupu->clear();
        });

    auto* plan = new QVBoxLayout(TSTAmortyzacja);
    LAmortyzacjaOpis = Text(TSTAmortyzacja, kPlanText);
    LAmortyzacjaOpis->setObjectName(QStringLiteral("LAmortyzacjaOpis"));
    // Room for the text with the limit's note, which comes after the page is laid out.
    LAmortyzacjaOpis->setMinimumHeight(LAmortyzacjaOpis->fontMetrics().lineSpacing() * 4);
    plan->addWidget(LAmortyzacjaOpis);
    gbLimitAmortyzacji50kE = new QGroupBox(QStringLiteral("Limit amortyzacji 50 000 EUR"), TSTAmortyzacja);
    gbLimitAmortyzacji50kE->setObjectName(QStringLiteral("gbLimitAmortyzacji50kE"));
    auto* limit = new QFormLayout(gbLimitAmortyzacji50kE);
    neLimitRoku = Money(gbLimitAmortyzacji50kE, "neLimitRoku", true);
    limit->addRow(QStringLiteral("Zostało do wykorzystania w  "), neLimitRoku);
    neLimitDlaTegoST = Money(gbLimitAmortyzacji50kE, "neLimitDlaTegoST", true);
    limit->addRow(QStringLiteral("Maksymalny odpis dla tego ŚT"), neLimitDlaTegoST);
    neLimitSTDoOdpisu = Money(gbLimitAmortyzacji50kE, "neLimitSTDoOdpisu", false);
    limit->addRow(QStringLiteral("Do odpisu w ramach tego ŚT"), neLimitSTDoOdpisu);
    bUzyjMaksimum = new QPushButton(QStringLiteral("Użyj maksymalnej kwoty do odpisu"), gbLimitAmortyzacji50kE);
    bUzyjMaksimum->setObjectName(QStringLiteral("bUzyjMaksimum"));
    limit->addRow(bUzyjMaksimum);
    gbLimitAmortyzacji50kE->hide();
    plan->addWidget(gbLimitAmortyzacji50kE);
    CBPlan = AssetWizards::PlanBox(TSTAmortyzacja, plan);
    plan->addStretch(1);

    auto* stop = new QVBoxLayout(TSTStop);
    LStop = AssetWizards::StopText(TSTStop, stop);
    stop->addStretch(1);

    connect(BNieKsieguj, &QCheckBox::clicked, this, [this] { Guarded(this, [this] { BNieKsiegujClick(); }); });
    connect(BRejVATAgain, &QPushButton::clicked, this, [this] { Guarded(this, [this] { BAgainClick(); }); });
    connect(bUzyjMaksimum, &QPushButton::clicked, this, &TFWizSTModernizacja::bUzyjMaksimumClick);
    connect(neLimitSTDoOdpisu, &TPBNumEdit::ValueChanged, this, &TFWizSTModernizacja::neLimitSTDoOdpisuChange);
    connect(ENrDokumentu, &QLineEdit::textChanged, this, [this](const QString& text) { FrZapisST->ENrFakturyZakupu->setText(text); });
}

bool TFWizSTModernizacja::Uruchom(int idSrodka)
{
    m_asset = idSrodka;
    FrZapisST->Init(idSrodka, Command, 1);
    FrZapisST->SetItemIndex(TFrZapisST::NiePodlega);
    BNieKsiegujClick();
    return Execute();
}

QWidget* TFWizSTModernizacja::NextPage(QWidget* current)
{
    const QList<QWidget*> order{TSTStart, TSTWartosc, TSTRozliczanie, TSTAmortyzacja, TSTStop};
    return AssetWizards::PageFrom(order, current, 1);
}

QWidget* TFWizSTModernizacja::PreviousPage(QWidget* current)
{
    const QList<QWidget*> order{TSTStart, TSTWartosc, TSTRozliczanie, TSTAmortyzacja, TSTStop};
    return AssetWizards::PageFrom(order, current, -1);
}

void TFWizSTModernizacja::BAgainClick()
{
    EnterPage(WizPageControl->currentWidget(), true);
}

void TFWizSTModernizacja::BNieKsiegujClick()
{
    const bool off = BNieKsieguj->isChecked();
    BRejVATAgain->setEnabled(!off);
    for (QWidget* w : std::initializer_list<QWidget*>{EWartosc, ENrDokumentu, EData})
        w->setEnabled(off);
    if (m_entry > 0)
        UsunZapisyZakupuST(db(), {m_entry});
    m_entry = 0;
    FrZapisST->SetEntryId(0);
    FrZapisST->setEnabled(true);
    FrZapisST->SetItemIndex(TFrZapisST::NiePodlega);
    QLabel* step = StepLabels().at(1);
    if (off) {
        LWartoscOpis->setText(QStringLiteral("Podaj wartość środka, dokument i datę modernizacji"));
        step->setText(QStringLiteral("Wprowadzanie wartości modernizacji"));
        FrZapisST->rgSposobRozliczania->setEnabled(true);
        FrZapisST->bbWybierz->setEnabled(true);
    } else {
        if (!m_firstCall)
            EnterPage(WizPageControl->currentWidget(), true);
        LWartoscOpis->setText(QStringLiteral("Księgowanie modernizacji do rejestru VAT"));
        step->setText(QStringLiteral("Księgowanie faktury VAT do rejestru"));
        FrZapisST->rgSposobRozliczania->setEnabled(false);
        FrZapisST->bbWybierz->setEnabled(false);
    }
    m_firstCall = false;
}

void TFWizSTModernizacja::EnterPage(QWidget* page, bool repeat)
{
    HighlightStep(WizPageControl->indexOf(page));
    if (page == TSTWartosc) {
        if (BNieKsieguj->isChecked())
            MarkStepDone(0);
        else
            enterValuePage(repeat);
    }
    if (m_closed)
        return;
    if (page == TSTRozliczanie) {
        if (m_entry > 0)
            FrZapisST->LoadEntry(m_entry);
        else
            FrZapisST->EDataZakupu->setDate(EData->date());
        MarkStepDone(1);
    }
    if (page == TSTAmortyzacja)
        enterPlanPage();
    if (page == TSTStop) {
        MarkStepDone(3);
        LStop->setText(AllStepsDone() ? QStringLiteral("Gratulacje! Wykonałeś wszystkie przewidziane czynności związane z "
                                                       "modernizacją środka trwałego")
                                      : QStringLiteral("Nie wykonałeś wszystkich przewidzianych czynności związanych z "
                                                       "modernizacją nowego środka trwałego"));
    }
}

void TFWizSTModernizacja::enterValuePage(bool repeat)
{
    MarkStepDone(0);
    if (m_entry < 1) {
        const int chosen = PrzygotujRejestracjeZakupuST(this, db());
        if (chosen < 0) {
            m_closed = true;
            reject();
            return;
        }
        m_entry = -1;
        if (chosen == 0) {
            BNieKsieguj->setChecked(true);
            BNieKsiegujClick();
            EWartosc->setFocus();
            return;
        }
        const QString id = DataM->InsertRecord(VatEntryKind, nullptr, Command, false, true);
        if (id.toInt() <= 0) {
            BNieKsieguj->setChecked(true);
            BNieKsiegujClick();
            ENrDokumentu->setFocus();
            return;
        }
        m_entry = id.toInt();
        FrZapisST->SetEntryId(m_entry);
    } else if (repeat) {
        DataM->UpdateRecord(VatEntryKind, nullptr, Command, false, QString::number(m_entry), true, 0);
    }
    const auto row = db().Query(QStringLiteral("select WARTOSC_NETTO, DATA_WYSTAWIENIA_FAKTURY, NR_DOKUMENTU from KP_ZAPIS "
                                               "where ID = :id"),
                                {{QStringLiteral("id"), m_entry}});
    if (row && !row->AtEnd()) {
        EWartosc->SetValue(row->Value(0).toDouble());
        EData->setDate(QDate::fromString(row->Value(1).toString().left(10), Qt::ISODate));
        ENrDokumentu->setText(row->Value(2).toString());
        MarkStepDone(1);
    }
}

bool TFWizSTModernizacja::CzyLimit50kEUR()
{
    const auto row = db().Query(QStringLiteral("select DATA_PRZYJECIA, SPOSOB_AMORTYZACJI from KP_SRODEK_TRWALY where ID = :id"),
                                {{QStringLiteral("id"), m_asset}});
    if (!row || row->AtEnd())
        return false;
    const QDate accepted = QDate::fromString(row->Value(0).toString().left(10), Qt::ISODate);
    const int method = row->Value(1).toInt();
    if (!accepted.isValid() || accepted < QDate(2007, 1, 1) || (method != 3 && method != 4))
        return false;
    return db().Scalar(QStringLiteral("select count(*) from KP_ST_OPERACJA where ID_SRODKA = :id and RODZAJ = 13"),
                       {{QStringLiteral("id"), m_asset}})
               .toInt() == 0;
}

void TFWizSTModernizacja::enterPlanPage()
{
    m_date = EData->date();
    m_value = EWartosc->Value();
    m_number = ENrDokumentu->text();
    const int method = FrZapisST->ItemIndex();
    const bool posting = !BNieKsieguj->isChecked();
    if (!posting || method == TFrZapisST::NiePodlega ||
        (method == TFrZapisST::SpozaRejestruVAT && FrZapisST->FrKontrahent->GetPartyId() != 0 &&
         FrZapisST->EWartoscNabycia->Value() > 0) ||
        (method == TFrZapisST::ZRejestruVAT && m_entry > 0))
        MarkStepDone(2);
    const bool limit = CzyLimit50kEUR();
    gbLimitAmortyzacji50kE->setVisible(limit);
    if (!limit)
        return;
    if (!m_limitNoteShown) {
        LAmortyzacjaOpis->setText(LAmortyzacjaOpis->text() +
                                  QStringLiteral("\nUzupełnij najpierw parametry amortyzacji limitu 50 000 EUR"));
        m_limitNoteShown = true;
    }
    LimitAmortyzacjiJednorazowej(m_asset, TDateTime(), m_limit, &db());
    neLimitRoku->SetValue(m_limit.Pozostaly);
    neLimitDlaTegoST->SetValue(m_limit.Maksymalny);
    neLimitSTDoOdpisu->SetValue(m_limit.TenSrodek);
}

void TFWizSTModernizacja::neLimitSTDoOdpisuChange()
{
    neLimitRoku->SetValue(TAlgoTools::Round(m_limit.Roczny - (neLimitSTDoOdpisu->Value() + m_limit.InneSrodki), 0.01));
}

void TFWizSTModernizacja::bUzyjMaksimumClick()
{
    neLimitSTDoOdpisu->SetValue(neLimitDlaTegoST->Value());
}

void TFWizSTModernizacja::nextClicked()
{
    if (WizPageControl->currentWidget() == TSTRozliczanie) {
        const int method = FrZapisST->ItemIndex();
        if (method == TFrZapisST::ZRejestruVAT && FrZapisST->GetEntryId() <= 0) {
            MsgBoxAlert(QStringLiteral("Jeśli przyjęcie środka trwałego odbywa się w oparciu o fakturę VAT, należy ją wskazać "
                                       "z kartoteki.\nJeśli faktury tej nie ma jeszcze w rejestrze, należy cofnąć się do "
                                       "zakładki \"Wprowadzanie wartości środka trwałego\" oraz usunąć zaznaczenie z pola "
                                       "\"Nie księguj przyjęcia środka trwałego do rejestru VAT\""));
            FrZapisST->bbWybierzClick();
            return;
        }
        if (method == TFrZapisST::SpozaRejestruVAT && FrZapisST->FrKontrahent->GetPartyId() == 0) {
            MsgBoxAlert(QStringLiteral("Jeśli przyjęcie środka trwałego ma być rozliczane, należy wskazać kontrahenta z "
                                       "kartoteki"));
            return;
        }
        if (method != TFrZapisST::NiePodlega && FrZapisST->EWartoscNabycia->Value() <= 0) {
            MsgBoxAlert(QStringLiteral("Jeśli przyjęcie środka trwałego ma być rozliczane, wartość nabycia musi być większa "
                                       "od zera"));
            FrZapisST->EWartoscNabycia->setFocus();
            return;
        }
    }
    BNextClick();
}

void TFWizSTModernizacja::Finish()
{
    TWaitCursor wait;
    if (!CzyPrzyjetoDoDatyST(m_asset, TDateTime(m_date), &db())) {
        MsgBoxAlert(QStringLiteral("Data wprowadzonej operacji modernizacji jest\nwczesniejsza niz data przyjęcia środka "
                                   "trwałego."));
        return;
    }
    // The finish is one step: a statement that fails takes back what the finish wrote, and the
    // wizard stays on its last page with the rest of the run.
    try {
        db().RunInTransaction([this](TADOConnection&) {
            finishInTransaction();
            return true;
        });
    } catch (...) {
        m_operation = 0;
        FrZapisST->SetSettlementId(0);
        throw;
    }
    accept();
}

void TFWizSTModernizacja::finishInTransaction()
{
    m_operation = db().Scalar(QStringLiteral("insert into KP_ST_OPERACJA (ID_SRODKA, DATA_OPERACJI, RODZAJ, NR_DOWODU, "
                                             "WARTOSC_OPERACJI, OPIS) values (:parid_srodka, :pardata_operacji, :parRodzaj, "
                                             ":parnr_dowodu, :parwartosc_operacji, '') returning ID"),
                              {{QStringLiteral("parid_srodka"), m_asset},
                               {QStringLiteral("pardata_operacji"), m_date.toString(Qt::ISODate)},
                               {QStringLiteral("parRodzaj"), ModernisationKind},
                               {QStringLiteral("parnr_dowodu"), m_number},
                               {QStringLiteral("parwartosc_operacji"), m_value}})
                      .toInt();
    FrZapisST->SetSettlementId(m_operation);
    if (m_entry > 0 && BNieKsieguj->isChecked()) {
        UsunZapisyZakupuST(db(), {m_entry});
        m_entry = 0;
        FrZapisST->SetEntryId(0);
    }
    dormo::database::KP_STObliczWartosci(db(), m_asset);
    FrZapisST->cbZweryfikowanoPowiazanie->setChecked(true);
    FrZapisST->SaveLink(m_asset, 2);
    if (CBPlan->isChecked()) {
        if (!gbLimitAmortyzacji50kE->isHidden()) {
            // The amount in grosze, rounded: truncating would lose a grosz of 0,29 (28.999…).
            const qint64 grosze = qint64(TAlgoTools::Round(neLimitSTDoOdpisu->Value() * 100.0, 1.0));
            dormo::database::KP_STGenerujPlanAmortyzacyjny(db(), m_asset, TDateTime(), grosze, true);
        } else {
            dormo::database::KP_STGenerujPlanAmortyzacyjny(db(), m_asset);
        }
    }
}

bool RunAssetModernisation(QWidget* owner, int idSrodka)
{
    TFWizSTModernizacja wizard(owner);
    return !wizard.Uruchom(idSrodka);
}

#include "moc_WizSTModernizacja.cpp"

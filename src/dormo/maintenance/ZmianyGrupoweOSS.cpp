// Option 7 of the entries page of "Zmiany grupowe": the one-stop-shop data of the marked
// entries (the scheme and the OSS transaction type, the EU rate with the VAT recomputed from it,
// the VAT obligation date, the OSS/IOSS register and the country where dispatch began). Every
// change is one column of the marked entries of the current company, written only where it
// differs, its values bound.
#include "dormo/maintenance/ZmianyGrupowe.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "dormo/bookkeeping/ColumnUpdates.h"
#include "dormo/core/Data.h"
#include "dormo/core/Globals.h"
#include "dormo/periods/OptionalMessages.h"
#include "platform/base/MsgBox.h"
#include "platform/db/ADOConnection.h"
#include "platform/quenta/EQuenta.h"

namespace {

using Dormos::TColumnCondition;
using Dormos::TColumnValue;

constexpr int kTagOss = 6;
constexpr int kOssNotice = 15;

// Sales that may go to a one-stop-shop scheme: direction 1 without a domestic VAT type.
constexpr const char* kOssSale = " and KIERUNEK = 1 and coalesce(TYP_VAT, 0) = 0";
constexpr const char* kInScheme = " and coalesce(WARIANT_WSTO, 0) > 0";

TADOConnection& ossDb()
{
    if (!DataM || !DataM->BrowseConnection) throw EQuenta(QStringLiteral("Brak połączenia z bazą danych"));
    return *DataM->BrowseConnection;
}

QComboBox* comboBox(QWidget* parent, const char* name)
{
    auto* box = new QComboBox(parent);
    box->setObjectName(QLatin1String(name));
    return box;
}

// A caption with its control beside it.
void labelled(QVBoxLayout* page, QWidget* parent, const QString& caption, QWidget* control)
{
    auto* line = new QHBoxLayout;
    auto* label = new QLabel(caption, parent);
    label->setBuddy(control);
    line->addWidget(label);
    line->addWidget(control, 1);
    page->addLayout(line);
}

} // namespace

void TFZmianyGrupowe::buildOssOptions(QVBoxLayout* page)
{
    QWidget* owner = pcZmianyGrupowe;
    pcIOSSOSS = new QTabWidget(owner);
    pcIOSSOSS->setObjectName(QStringLiteral("pcIOSSOSS"));
    auto* basic = new QWidget(pcIOSSOSS);
    basic->setObjectName(QStringLiteral("tsPodstawowe"));
    auto* extra = new QWidget(pcIOSSOSS);
    extra->setObjectName(QStringLiteral("tsDodatkowe"));
    pcIOSSOSS->addTab(basic, QStringLiteral("Podstawowe"));
    pcIOSSOSS->addTab(extra, QStringLiteral("Dodatkowe"));
    page->addWidget(pcIOSSOSS);
    auto* basicLayout = new QVBoxLayout(basic);
    auto* extraLayout = new QVBoxLayout(extra);

    rgTypWSTO = new TRadioGroupZmian(basic, "rgTypWSTO", QStringLiteral(" 1. Typ operacji OSS/IOSS"),
                                     {QStringLiteral("pozostaw bez zmian"), QStringLiteral("brak"),
                                      QStringLiteral("IOSS"), QStringLiteral("OSS")});
    basicLayout->addWidget(rgTypWSTO);
    auto* typeLine = new QHBoxLayout;
    auto* typeLabel = new QLabel(QStringLiteral("Typ transakcji OSS"), basic);
    cbTypOSS = comboBox(basic, "cbTypOSS");
    cbTypOSS->addItems({QStringLiteral("brak"), QStringLiteral("2a"), QStringLiteral("2b"),
                        QStringLiteral("2c"), QStringLiteral("2d")});
    typeLabel->setBuddy(cbTypOSS);
    InfoSkrotyOSS = new QToolButton(basic);
    InfoSkrotyOSS->setObjectName(QStringLiteral("InfoSkrotyOSS"));
    InfoSkrotyOSS->setText(QStringLiteral("i"));
    typeLine->addWidget(typeLabel);
    typeLine->addWidget(cbTypOSS, 1);
    typeLine->addWidget(InfoSkrotyOSS);
    basicLayout->addLayout(typeLine);

    rgWypelnijStawkeVAT = new TRadioGroupZmian(
        basic, "rgWypelnijStawkeVAT", QStringLiteral("  2. Stawka VAT i kraj konsumpcji "),
        {QStringLiteral("pozostaw bez zmian"), QStringLiteral("przypisz wskazaną stawkę"),
         QStringLiteral("usuń przypisanie do wskazanej stawki"),
         QStringLiteral("usuń przypisanie do wszystkich stawek"),
         QStringLiteral("ustaw stawkę podstawową zgodnie z krajem kontrahenta")});
    basicLayout->addWidget(rgWypelnijStawkeVAT);
    cbStawkaVATUE = comboBox(basic, "cbStawkaVATUE");
    labelled(basicLayout, basic, QStringLiteral("Kraj i stawka VAT"), cbStawkaVATUE);
    cbObliczVAT = new QCheckBox(QStringLiteral("Przelicz kwotę VAT używając przypisanej stawki VAT"), basic);
    cbObliczVAT->setObjectName(QStringLiteral("cbObliczVAT"));
    basicLayout->addWidget(cbObliczVAT);

    rgDataObowiazku = new TRadioGroupZmian(
        basic, "rgDataObowiazku", QStringLiteral("3. Data obowiązku podatkowego "),
        {QStringLiteral("pozostaw bez zmian"), QStringLiteral("przypisz "), QStringLiteral("usuń datę ")});
    EDataNaliczeniaVAT = new QDateEdit(QDate::currentDate(), basic);
    EDataNaliczeniaVAT->setObjectName(QStringLiteral("EDataNaliczeniaVAT"));
    EDataNaliczeniaVAT->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    EDataNaliczeniaVAT->setCalendarPopup(true);
    EDataNaliczeniaVAT->setMinimumDate(EarliestDate());
    auto* dateLine = new QHBoxLayout;
    dateLine->addWidget(rgDataObowiazku, 1);
    dateLine->addWidget(EDataNaliczeniaVAT, 1, Qt::AlignBottom);
    basicLayout->addLayout(dateLine);

    rgWypelnijIDRejestruVAT = new TRadioGroupZmian(
        basic, "rgWypelnijIDRejestruVAT", QStringLiteral("  4. Przypisanie do rejestru VAT"),
        {QStringLiteral("pozostaw bez zmian"),
         QStringLiteral("przypisz (tylko rejestry pasujące typem OSS/IOSS)"),
         QStringLiteral("usuń przypisanie do wskazanego rejestru"),
         QStringLiteral("usuń przypisanie do wszystkich rejestrów")});
    basicLayout->addWidget(rgWypelnijIDRejestruVAT);
    cbListaRejestrowWSTO = comboBox(basic, "cbListaRejestrowWSTO");
    labelled(basicLayout, basic, QStringLiteral("Rejestr VAT OSS/IOSS"), cbListaRejestrowWSTO);
    basicLayout->addStretch(1);

    cbListaKrajowWSTO = comboBox(extra, "cbListaKrajowWSTO");
    labelled(extraLayout, extra, QStringLiteral("Kod kraju"), cbListaKrajowWSTO);
    rgWypelnijKrajRozpWys =
        new TRadioGroupZmian(extra, "rgWypelnijKrajRozpWys", QStringLiteral("  5. Kraj rozpoczęcia wysyłki"),
                             {QStringLiteral("pozostaw bez zmian"), QStringLiteral("wstaw"),
                              QStringLiteral("usuń"), QStringLiteral("usuń wszystkie")});
    extraLayout->addWidget(rgWypelnijKrajRozpWys);
    extraLayout->addStretch(1);

    connect(rgTypWSTO->Group(), &QButtonGroup::idClicked, this, [this] { rgTypWSTOClick(); });
    connect(rgWypelnijStawkeVAT->Group(), &QButtonGroup::idClicked, this,
            [this] { rgWypelnijStawkeVATClick(); });
    connect(rgDataObowiazku->Group(), &QButtonGroup::idClicked, this, [this] { rgDataObowiazkuClick(); });
    connect(InfoSkrotyOSS, &QToolButton::clicked, this, [this] { InfoSkrotyOSSClick(); });
    rgTypWSTOClick();
    rgWypelnijStawkeVATClick();
    rgDataObowiazkuClick();
}

void TFZmianyGrupowe::rgTypWSTOClick()
{
    const bool oss = rgTypWSTO->ItemIndex() == 3;
    cbTypOSS->setEnabled(oss);
    InfoSkrotyOSS->setVisible(oss);
}

void TFZmianyGrupowe::rgWypelnijStawkeVATClick()
{
    const int item = rgWypelnijStawkeVAT->ItemIndex();
    cbStawkaVATUE->setEnabled(item == 1 || item == 2);
}

void TFZmianyGrupowe::rgDataObowiazkuClick()
{
    EDataNaliczeniaVAT->setEnabled(rgDataObowiazku->ItemIndex() == 1);
}

void TFZmianyGrupowe::InfoSkrotyOSSClick()
{
    MsgBox(QStringLiteral("Skróty użyte na liście wyboru (2a do 2d) są zgodne z objaśnieniami udostępnionymi "
                          "przez Ministerstwo "
                          "Finansów, dostępnymi na stronach MF jako \"Przewodnik dotyczący punktu "
                          "kompleksowej obsługi w zakresie "
                          "VAT\" w załączniku 3 i oznaczają:\r\n\r\n2a - Świadczenie usług z państwa "
                          "członkowskiego identyfikacji oraz "
                          "stałego miejsca prowadzenia działalności gospodarczej poza Unią \r\n\r\n2b - "
                          "Dostawy towarów wysyłanych "
                          "lub transportowanych z państwa członkowskiego identyfikacji\r\n\r\n2c - Usługi "
                          "świadczone ze stałych "
                          "miejsc prowadzenia działalności gospodarczej w państwach członkowskich innych niż "
                          "państwo członkowskie "
                          "identyfikacji\r\n\r\n2d - Dostawy towarów wysyłanych lub transportowanych z "
                          "państwa członkowskiego "
                          "innego niż państwo członkowskie identyfikacji"),
           QStringLiteral("Informacja"), MB_OK | MB_ICONINFORMATION);
}

void TFZmianyGrupowe::FillEuVatRates()
{
    cbStawkaVATUE->clear();
    const auto rows = ossDb().Query(QStringLiteral(
        "select SVE.ID_VATUE, K.NAZWA || ': ' || SVE.NAZWA as NAZWA from STAWKA_VAT_UE SVE "
        "left join KRAJE K on K.SYM_KRAJU = SVE.SYM_KRAJU order by K.NAZWA, SVE.NAZWA desc, SVE.ID_VATUE"));
    for (; rows && !rows->AtEnd(); rows->Next())
        cbStawkaVATUE->addItem(rows->Value(1).toString(), rows->Value(0));
    cbStawkaVATUE->setCurrentIndex(-1);
}

void TFZmianyGrupowe::FillOssRegisters()
{
    cbListaRejestrowWSTO->clear();
    const auto rows = ossDb().Query(
        QStringLiteral(
            "select ID, NAZWA || ' (' || coalesce(RODZAJ_DOKUMENTU_TEKST, '') || ')' as NAZWA_PELNA "
            "from KP_REJESTR_VAT where coalesce(WARIANT_VAT7, 0) = 0 and coalesce(WARIANT_WSTO, 0) > 0 "
            "and ID_FIRMY = :firma order by NAZWA"),
        {{QStringLiteral("firma"), TAktualnaFirma::ID}});
    for (; rows && !rows->AtEnd(); rows->Next())
        cbListaRejestrowWSTO->addItem(rows->Value(1).toString(), rows->Value(0));
    cbListaRejestrowWSTO->setCurrentIndex(-1);
}

bool TFZmianyGrupowe::RecalculateEuVat()
{
    // The tax of the net amount at the entry's rate, rounded half away from zero on the decimal
    // value (KP_RoundedShare), so 10.50 at 21% gives 2.21 on both engines.
    return UpdateEntries(
               QStringLiteral("WARTOSC_VAT_WAL"),
               TColumnValue::Expression(
                   "select KP_RoundedShare(KP_ZAPIS.WARTOSC_NETTO_WAL, STAWKI.STAWKA, 100) "
                   "from STAWKA_VAT_UE STAWKI where STAWKI.ID_VATUE = KP_ZAPIS.ID_STAWKI_VAT_UE"),
               TColumnCondition(" and ID_STAWKI_VAT_UE is not null and coalesce(WARIANT_WSTO, 0) > 0")) >= 0;
}

void TFZmianyGrupowe::CheckOss()
{
    const int rate = rgWypelnijStawkeVAT->ItemIndex();
    if ((rate == 1 || rate == 2) && cbStawkaVATUE->currentIndex() < 0) {
        MsgBoxStop(QStringLiteral("Nie wybrano żadnej ze stawek VAT"));
        throw EQuenta();
    }
    const int registerItem = rgWypelnijIDRejestruVAT->ItemIndex();
    if ((registerItem == 1 || registerItem == 2) && cbListaRejestrowWSTO->currentIndex() < 0) {
        MsgBoxStop(QStringLiteral("Nie wybrano żadnego z rejestrów VAT"));
        throw EQuenta();
    }
    if (cbObliczVAT->isChecked() &&
        !MsgBoxYesNo(QStringLiteral("Uwaga. Zaznaczono opcję przeliczania wartości podatku VAT dla "
                                    "zaznaczonych zapisów. Istniejące wartości "
                                    "podatku VAT w walucie dokumentu zostaną zastąpione wyliczonymi przez "
                                    "program i nadpisane. Wartość podatku "
                                    "VAT w programie powinna być zgodna z wartością znajdującą się na "
                                    "fakturze, nawet jeśli ta wartość jest "
                                    "błędna.\r\nCzy kontynuować?")))
        throw EQuenta();
    if (ShowOptionalMessage(kOssNotice) == OptionalAnswerCancel) throw EQuenta();
}

bool TFZmianyGrupowe::ChangeOss()
{
    Stage = QStringLiteral("IOSS/OSS");
    // 1. The scheme of the sales that may have one; the OSS type follows it (none outside OSS).
    switch (const int scheme = rgTypWSTO->ItemIndex()) {
    case 1:
    case 2: {
        const TColumnCondition other(" and coalesce(WARIANT_WSTO, 0) <> :wsto",
                                     {{QStringLiteral("wsto"), scheme - 1}});
        if (UpdateEntries(QStringLiteral("WARIANT_WSTO"), TColumnValue::Bound(scheme - 1),
                          TColumnCondition(kOssSale).And(other)) < 0)
            return false;
        if (UpdateEntries(QStringLiteral("TYP_OSS"), TColumnValue::Bound(0)) < 0) return false;
        break;
    }
    case 3: {
        const TColumnCondition other(" and coalesce(WARIANT_WSTO, 0) <> 2");
        if (UpdateEntries(QStringLiteral("WARIANT_WSTO"), TColumnValue::Bound(2),
                          TColumnCondition(kOssSale).And(other)) < 0)
            return false;
        const int type = std::max(0, cbTypOSS->currentIndex());
        if (UpdateEntries(
                QStringLiteral("TYP_OSS"), TColumnValue::Bound(type),
                TColumnCondition(kOssSale).And(TColumnCondition(" and coalesce(WARIANT_WSTO, 0) = 2"))) < 0)
            return false;
        break;
    }
    default:
        break;
    }

    // 2. The EU rate (and with it the country of consumption).
    const QVariant rate = cbStawkaVATUE->currentIndex() >= 0 ? cbStawkaVATUE->currentData() : QVariant(0);
    const QString rateColumn = QStringLiteral("ID_STAWKI_VAT_UE");
    int changed = 0;
    switch (rgWypelnijStawkeVAT->ItemIndex()) {
    case 1:
        changed = UpdateEntries(rateColumn, TColumnValue::Bound(rate));
        break;
    case 2:
        changed = UpdateEntries(rateColumn, TColumnValue::Null(),
                                TColumnCondition(kInScheme).And(TColumnCondition(
                                    " and ID_STAWKI_VAT_UE = :stawka", {{QStringLiteral("stawka"), rate}})));
        break;
    case 3:
        changed = UpdateEntries(rateColumn, TColumnValue::Null(), TColumnCondition(kInScheme));
        break;
    case 4:
        // The basic rate of the contractor's country; a rate still in force before one that is not.
        changed = UpdateEntries(
            rateColumn,
            TColumnValue::Expression("select SVE.ID_VATUE from STAWKA_VAT_UE SVE where SVE.SYM_KRAJU = "
                                     "KP_ZAPIS.KONTRAHENT_KOD_KRAJU and SVE.NAZWA like 'podst%' "
                                     "order by SVE.AKTYWNY desc, SVE.ID_VATUE limit 1"),
            TColumnCondition(kInScheme));
        break;
    default:
        break;
    }
    if (changed < 0) return false;

    // 3. The tax recomputed at the rates now assigned.
    if (cbObliczVAT->isChecked() && !RecalculateEuVat()) return false;

    // 4. The register: only entries of its own scheme go to it. An entry without a register
    // holds 0 (the column takes no NULL).
    const QVariant registerId =
        cbListaRejestrowWSTO->currentIndex() >= 0 ? cbListaRejestrowWSTO->currentData() : QVariant(0);
    const QString registerColumn = QStringLiteral("ID_REJESTRU_VAT");
    switch (rgWypelnijIDRejestruVAT->ItemIndex()) {
    case 1:
        changed = UpdateEntries(
            registerColumn, TColumnValue::Bound(registerId),
            TColumnCondition(" and coalesce(WARIANT_WSTO, 0) = (select coalesce(R.WARIANT_WSTO, 0) from "
                             "KP_REJESTR_VAT R where R.ID = :rejestr and R.ID_FIRMY = :zmiany_firma)",
                             {{QStringLiteral("rejestr"), registerId}}));
        break;
    case 2:
        changed =
            UpdateEntries(registerColumn, TColumnValue::Bound(0),
                          TColumnCondition(kInScheme).And(TColumnCondition(
                              " and ID_REJESTRU_VAT = :rejestr", {{QStringLiteral("rejestr"), registerId}})));
        break;
    case 3:
        changed = UpdateEntries(registerColumn, TColumnValue::Bound(0));
        break;
    default:
        break;
    }
    if (changed < 0) return false;

    // 5. The VAT obligation date of the scheme's entries.
    const QString dateColumn = QStringLiteral("DATA_NALICZENIA_VAT");
    switch (rgDataObowiazku->ItemIndex()) {
    case 1:
        changed =
            UpdateEntries(dateColumn, TColumnValue::Bound(EDataNaliczeniaVAT->date().toString(Qt::ISODate)),
                          TColumnCondition(kInScheme));
        break;
    case 2:
        changed = UpdateEntries(dateColumn, TColumnValue::Null(), TColumnCondition(kInScheme));
        break;
    default:
        break;
    }
    if (changed < 0) return false;

    // 6. The country where dispatch began, whatever the scheme.
    Stage = QStringLiteral("Kraj rozpoczęcia wysyłki");
    const QString code = CountryCode(cbListaKrajowWSTO);
    const QString countryColumn = QStringLiteral("KRAJ_ROZP_WYS");
    switch (rgWypelnijKrajRozpWys->ItemIndex()) {
    case 1:
        changed = UpdateEntries(countryColumn, TColumnValue::Bound(code));
        break;
    case 2:
        changed =
            UpdateEntries(countryColumn, TColumnValue::Bound(QStringLiteral("")),
                          TColumnCondition(" and KRAJ_ROZP_WYS = :kraj", {{QStringLiteral("kraj"), code}}));
        break;
    case 3:
        changed = UpdateEntries(countryColumn, TColumnValue::Bound(QStringLiteral("")));
        break;
    default:
        break;
    }
    return changed >= 0;
}

void RegisterOssGroupChange()
{
    TFZmianyGrupowe::RegisterEntriesChange(kTagOss,
                                           {[](TFZmianyGrupowe& dialog) { dialog.CheckOss(); },
                                            [](TFZmianyGrupowe& dialog) { return dialog.ChangeOss(); }});
}

#include "dormo/currencies/KursWaluty.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>

#include "dormo/filters/GenericFilters.h"
#include "dormo/core/Data.h"
#include "dormo/currencies/RateLookup.h"
#include "dormo/framework/FrPoleWskazania.h"
#include "platform/base/MsgBox.h"
#include "platform/base/UiService.h"
#include "platform/db/ADOConnection.h"
#include "platform/db/ADODataSet.h"
#include "platform/db/Field.h"
#include "platform/db/Parameters.h"
#include "platform/editpack/PBNumEdit.h"
#include "platform/grid/WFADODataSet.h"
#include "platform/grid/WFDBGrid.h"
#include "platform/tools/AlgoTools.h"

namespace {

constexpr int kCurrenciesKind = 40;
const QString kRateFormat = QStringLiteral("#,##0.0000");
const QString kCurrencyDescription =
    QStringLiteral("Select SYM_WALUTY, SYM_WALUTY From WALUTY Where SYM_WALUTY = ");

TPBNumEdit* rateEdit(QWidget* parent, const char* name, int decimals)
{
    auto* edit = new TPBNumEdit(parent);
    edit->setObjectName(QLatin1String(name));
    edit->SetDecimals(decimals);
    return edit;
}

bool sameAtFourDecimals(double a, double b)
{
    return TAlgoTools::Round(a, 0.0001) == TAlgoTools::Round(b, 0.0001);
}

} // namespace

int DomyslnyPrzelicznik(const QString& symbol)
{
    if (!DataM) return -1;
    const auto rows = DataM->BrowseConnection->Query(
        QStringLiteral("select coalesce(MNOZNIK_WALUTY, 1) from WALUTY where SYM_WALUTY = :symbol"),
        {{QStringLiteral("symbol"), symbol.trimmed()}});
    if (!rows || rows->AtEnd()) return -1;
    return rows->Value(0).toInt();
}

TFKursWaluty::TFKursWaluty(QWidget* owner)
    : TFFormatkaEdit(owner)
{
    setObjectName(QStringLiteral("FKursWaluty"));
    setWindowTitle(QStringLiteral("Kurs waluty"));
    LabelName->setText(QStringLiteral("Kurs waluty"));
    LName->clear();
    m_table = GetParameter(QStringLiteral("IDDatyKursow")).toInt();
    m_bank = GetParameter(QStringLiteral("IDBanku")).toInt();
    m_bankType = GetParameter(QStringLiteral("TypBanku")).toInt();

    auto* grid = new QGridLayout(Client);
    WskazWaluteZrodlowa = new TFPoleWskazania(Client);
    WskazWaluteZrodlowa->setObjectName(QStringLiteral("WskazWaluteZrodlowa"));
    WskazWaluteDocelowa = new TFPoleWskazania(Client);
    WskazWaluteDocelowa->setObjectName(QStringLiteral("WskazWaluteDocelowa"));
    for (TFPoleWskazania* picker : {WskazWaluteZrodlowa, WskazWaluteDocelowa})
        picker->Init(kCurrencyDescription, kCurrenciesKind, false, [this](QObject*) { currencyChanged(); }, QString(),
                     QString());
    KursZakupuEdit = rateEdit(Client, "KursZakupuEdit", 4);
    KursSprzedazyEdit = rateEdit(Client, "KursSprzedazyEdit", 4);
    KursSredniEdit = rateEdit(Client, "KursSredniEdit", 4);
    LiczSredniCheckBox = new QCheckBox(QStringLiteral("Licz"), Client);
    LiczSredniCheckBox->setObjectName(QStringLiteral("LiczSredniCheckBox"));
    LiczSredniCheckBox->setToolTip(
        QStringLiteral("Automatyczne wylicza średni kurs jako średnią arytmetyczną z kursów zakupu i sprzedaży"));
    LiczSredniCheckBox->setChecked(true);
    PrzelicznikWalutyEdit = rateEdit(Client, "PrzelicznikWalutyEdit", 0);
    PrzelicznikWalutyEdit->SetValue(1);
    PrzezOdwrotoscCheckBox = new QCheckBox(QStringLiteral("Obliczony z kursu odwrotn.  "), Client);
    PrzezOdwrotoscCheckBox->setObjectName(QStringLiteral("PrzezOdwrotoscCheckBox"));
    PrzezOdwrotoscCheckBox->setToolTip(QStringLiteral("Kurs obliczony z kursu o odwrotnej relacji walut."));
    PrzezOdwrotoscCheckBox->setTristate(true);

    int row = 0;
    grid->addWidget(new QLabel(QStringLiteral("Waluta źródłowa"), Client), row, 0);
    grid->addWidget(WskazWaluteZrodlowa, row++, 1, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Waluta docelowa"), Client), row, 0);
    grid->addWidget(WskazWaluteDocelowa, row++, 1, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Kurs zakupu"), Client), row, 0);
    grid->addWidget(KursZakupuEdit, row++, 1);
    grid->addWidget(new QLabel(QStringLiteral("Kurs sprzedaży"), Client), row, 0);
    grid->addWidget(KursSprzedazyEdit, row++, 1);
    grid->addWidget(new QLabel(QStringLiteral("Kurs średni"), Client), row, 0);
    grid->addWidget(KursSredniEdit, row, 1);
    grid->addWidget(LiczSredniCheckBox, row++, 2);
    grid->addWidget(new QLabel(QStringLiteral("Przelicznik"), Client), row, 0);
    grid->addWidget(PrzelicznikWalutyEdit, row++, 1);
    grid->addWidget(PrzezOdwrotoscCheckBox, row++, 1, 1, 2);
    grid->setRowStretch(row, 1);

    connect(KursZakupuEdit, &TPBNumEdit::ValueChanged, this, [this] { rateChanged(); });
    connect(KursSprzedazyEdit, &TPBNumEdit::ValueChanged, this, [this] { rateChanged(); });
    connect(KursSredniEdit, &TPBNumEdit::ValueChanged, this, [this] { midChanged(); });
    connect(LiczSredniCheckBox, &QCheckBox::clicked, this, [this](bool on) {
        if (on) setMid(LiczKursSredni());
    });

    InsertReturnsID = true;
    InsertCommand->SetCommandText(QString::fromLatin1(InsertSql));
    UpdateCommand->SetCommandText(QString::fromLatin1(UpdateSql));
}

QString TFKursWaluty::source() const
{
    return WskazWaluteZrodlowa->Id().trimmed();
}

QString TFKursWaluty::target() const
{
    return WskazWaluteDocelowa->Id().trimmed();
}

double TFKursWaluty::LiczKursSredni() const
{
    return TAlgoTools::Round((KursZakupuEdit->Value() + KursSprzedazyEdit->Value()) / 2.0, 0.0001);
}

void TFKursWaluty::setMid(double value)
{
    m_settingMid = true;
    KursSredniEdit->SetValue(value);
    m_settingMid = false;
}

void TFKursWaluty::rateChanged()
{
    if (LiczSredniCheckBox->isChecked()) setMid(LiczKursSredni());
}

void TFKursWaluty::midChanged()
{
    // Only a mid rate the user typed decides whether it is still the computed one.
    if (m_settingMid || !LiczSredniCheckBox->isChecked()) return;
    LiczSredniCheckBox->setChecked(sameAtFourDecimals(KursSredniEdit->Value(), LiczKursSredni()));
}

void TFKursWaluty::currencyChanged()
{
    const int multiplier = DomyslnyPrzelicznik(target());
    if (!target().isEmpty() && multiplier != -1) PrzelicznikWalutyEdit->SetValue(multiplier);
}

void TFKursWaluty::enableByBankType()
{
    WskazWaluteZrodlowa->setEnabled(m_bankType == 3);
    if (Mode == 1 && m_bankType != 3 && source() != QLatin1String("PLN")) WskazWaluteZrodlowa->SetId(QStringLiteral("PLN"));
    WskazWaluteDocelowa->setEnabled(m_bankType == 1 || m_bankType == 2);
    if (Mode == 1 && m_bankType == 3 && target() != QLatin1String("EUR")) WskazWaluteDocelowa->SetId(QStringLiteral("EUR"));
    PrzezOdwrotoscCheckBox->setEnabled(m_bankType == 3);
    if (m_bankType != 3) PrzezOdwrotoscCheckBox->setCheckState(Qt::PartiallyChecked);
}

void TFKursWaluty::PrepareForm(bool /*prepare*/)
{
    if (Mode == 1) {
        setWindowTitle(QStringLiteral("Dodawanie kursu waluty"));
        SetObjectID(0);
        for (TPBNumEdit* edit : {KursZakupuEdit, KursSprzedazyEdit}) edit->SetValue(0);
        setMid(0);
        PrzelicznikWalutyEdit->SetValue(1);
        PrzezOdwrotoscCheckBox->setCheckState(Qt::Unchecked);
    } else if (Mode == 2 && RowData) {
        setWindowTitle(QStringLiteral("Edycja kursu waluty"));
        SetObjectID(RowData->FieldByName(QStringLiteral("ID"))->AsInteger());
        WskazWaluteZrodlowa->SetId(RowData->FieldByName(QStringLiteral("SYMBOL_ZRODLOWEJ"))->AsString().trimmed());
        WskazWaluteDocelowa->SetId(RowData->FieldByName(QStringLiteral("SYMBOL_DOCELOWEJ"))->AsString().trimmed());
        // The stored mid rate stays as stored: "Licz" is set from it only after the rates are in.
        LiczSredniCheckBox->setChecked(false);
        KursSprzedazyEdit->SetValue(RowData->FieldByName(QStringLiteral("KURS_SPRZEDAZY"))->AsFloat());
        KursZakupuEdit->SetValue(RowData->FieldByName(QStringLiteral("KURS_ZAKUPU"))->AsFloat());
        const double mid = RowData->FieldByName(QStringLiteral("KURS_SREDNI"))->AsFloat();
        setMid(mid);
        PrzelicznikWalutyEdit->SetValue(RowData->FieldByName(QStringLiteral("PRZELICZNIK"))->AsInteger());
        LiczSredniCheckBox->setChecked(sameAtFourDecimals(mid, LiczKursSredni()));
        const QVariant inverse = RowData->FieldByName(QStringLiteral("PRZEZ_ODWROTNOSC"))->Value();
        PrzezOdwrotoscCheckBox->setCheckState(inverse.isNull()        ? Qt::PartiallyChecked
                                              : inverse.toInt() != 0 ? Qt::Checked
                                                                     : Qt::Unchecked);
    }
    enableByBankType();
    KursZakupuEdit->setFocus();
}

void TFKursWaluty::BOKClick()
{
    const auto refuse = [this] { SetModalResult(mrNone); };
    if (source().isEmpty()) {
        MsgBoxStop(QStringLiteral("Nie wybrano waluty źródłowej!"));
        WskazWaluteZrodlowa->bWybierzClick();
        return refuse();
    }
    if (target().isEmpty()) {
        MsgBoxStop(QStringLiteral("Nie wybrano waluty docelowej!"));
        WskazWaluteDocelowa->bWybierzClick();
        return refuse();
    }
    if (Mode == 1) {
        const auto present = Connection()->Query(
            QStringLiteral("select 1 from V_KURS_WALUTY where ID_DATY_KURSU = :tabela and SYMBOL_ZRODLOWEJ = :zrodlo "
                           "and SYMBOL_DOCELOWEJ = :cel"),
            {{QStringLiteral("tabela"), m_table}, {QStringLiteral("zrodlo"), source()}, {QStringLiteral("cel"), target()}});
        if (present && !present->AtEnd()) {
            MsgBox(QStringLiteral("Kurs waluty ") + source() + QStringLiteral(" -> ") + target() +
                       QStringLiteral(" został już wpisany."),
                   QStringLiteral("Informacja"), MB_ICONINFORMATION);
            return refuse();
        }
    }
    if (source() == target()) {
        MsgBoxStop(QStringLiteral("Waluta docelowa ") + target() + QStringLiteral(" jest identyczna jak waluta źródłowa ") +
                   source() + u'!');
        WskazWaluteDocelowa->bWybierzClick();
        return refuse();
    }
    if (KursZakupuEdit->Value() == 0 || KursSprzedazyEdit->Value() == 0 || KursSredniEdit->Value() == 0) {
        if (MsgBox(QStringLiteral("Kursy waluty nie powinny mieć wartości zerowej!\nKliknij OK, aby mimo wszystko "
                                  "zapisać."),
                   QStringLiteral("Uwaga"), MB_OKCANCEL | MB_ICONWARNING) == IDCANCEL)
            return refuse();
    }
    if (m_bankType == 3 && source() == QLatin1String("PLN")) {
        MsgBoxStop(QStringLiteral("Waluta żródłowa nie może być walutą PLN!"));
        return refuse();
    }
    const int multiplier = int(PrzelicznikWalutyEdit->Value());
    if (multiplier < 1) {
        MsgBoxStop(QStringLiteral("Podaj przelicznik waluty większy lub równy 1"));
        PrzelicznikWalutyEdit->setFocus();
        return refuse();
    }
    const int defaultMultiplier = DomyslnyPrzelicznik(target());
    if (defaultMultiplier != -1 && defaultMultiplier != multiplier) {
        const QString entered = QString::number(multiplier);
        if (MsgBoxYesNo(QStringLiteral("Wprowadzony przelicznik ") + entered + QStringLiteral(" dla waluty ") + target() +
                        QStringLiteral(" jest inny od domyślnego równego ") + QString::number(defaultMultiplier) +
                        QStringLiteral(" w kartotece walut!.\nCzy ustawić domyślny przelicznik dla waluty ") + target() +
                        QStringLiteral(" w kartotece na ") + entered + u'?'))
            // On the form's connection: it is kept or taken back with the rate table.
            Connection()->Exec(QStringLiteral("update WALUTY set MNOZNIK_WALUTY = :przelicznik where SYM_WALUTY = :symbol"),
                               {{QStringLiteral("przelicznik"), multiplier}, {QStringLiteral("symbol"), target()}});
    }
}

void TFKursWaluty::ApplyChanges(TParameters* parameters)
{
    if (Mode == 1)
        parameters->ParamByName(QStringLiteral("ID_DATY_KURSU"))->Value = m_table;
    else
        parameters->ParamByName(QStringLiteral("ID"))->Value = GetObjectID();
    parameters->ParamByName(QStringLiteral("SYMBOL_ZRODLOWEJ"))->Value = source();
    parameters->ParamByName(QStringLiteral("SYMBOL_DOCELOWEJ"))->Value = target();
    parameters->ParamByName(QStringLiteral("KURS_ZAKUPU"))->Value = KursZakupuEdit->Value();
    parameters->ParamByName(QStringLiteral("KURS_SPRZEDAZY"))->Value = KursSprzedazyEdit->Value();
    parameters->ParamByName(QStringLiteral("KURS_SREDNI"))->Value = KursSredniEdit->Value();
    parameters->ParamByName(QStringLiteral("PRZELICZNIK"))->Value = int(PrzelicznikWalutyEdit->Value());
    parameters->ParamByName(QStringLiteral("PRZEZ_ODWROTNOSC"))->Value =
        PrzezOdwrotoscCheckBox->checkState() == Qt::Checked ? 1 : 0;
}

TFKursyWalutB::TFKursyWalutB(QWidget* owner)
    : TFBrowserTree(owner)
{
    setObjectName(QStringLiteral("FKursyWalutB"));
    setWindowTitle(QStringLiteral("Kursy walut"));
    // Its rows stand for their rate tables: add, edit and delete work on those.
    SetKind(dormo::currencies::RateDaysKind);
    YearColumn = QStringLiteral("DATA_KURSU");
    BrowseDataSet->SqlSource =
        QStringLiteral("select ID, ID_DATY_KURSU, SYMBOL_ZRODLOWEJ, SYMBOL_DOCELOWEJ, DATA_KURSU, ID_BANKU, NAZWA_BANKU, "
                       "KURS_ZAKUPU, KURS_SPRZEDAZY, KURS_SREDNI from V_PRZEGLAD_KURSU_WALUTY");
    // The rate's own id after the date keeps the order of rates of one table unique.
    BrowseDataSet->SqlOrder = QStringLiteral("DATA_KURSU, ID");
    BrowseDataSet->SqlMainID = QStringLiteral("ID_DATY_KURSU");
    DBGrid->AddCol(QStringLiteral("SYMBOL_ZRODLOWEJ"), QStringLiteral("Symbol"), 60);
    DBGrid->AddCol(QStringLiteral("DATA_KURSU"), QStringLiteral("Data kursu"), 120);
    DBGrid->AddCol(QStringLiteral("NAZWA_BANKU"), QStringLiteral("Bank"), 100);
    for (const auto& [field, title] : {std::pair{"KURS_ZAKUPU", "Kurs zakupu"}, std::pair{"KURS_SPRZEDAZY", "Kurs sprzedaży"},
                                       std::pair{"KURS_SREDNI", "Kurs średni"}}) {
        DBGrid->AddCol(QLatin1String(field), QString::fromUtf8(title), 100, dormo::db::ColumnKind::Number);
        DBGrid->SetColumnFormat(QLatin1String(field), kRateFormat);
    }
    FilterComponents.append(new TFCOkresy(this, QStringLiteral("DATA_KURSU"), QStringLiteral("Okresy"), 105));
    mDodaj->setVisible(false);
    mPopraw->setVisible(false);
    mUsun->setVisible(false);
}

#include "moc_KursWaluty.cpp"

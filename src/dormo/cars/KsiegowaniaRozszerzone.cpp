#include "dormo/cars/KsiegowaniaRozszerzone.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include "database/procedures/CarCosts.h"
#include "dormo/cars/CarFunctions.h"
#include "dormo/core/Data.h"
#include "dormo/core/Globals.h"
#include "dormo/currencies/KwotaWWalucie.h"
#include "dormo/framework/MonthYearCombo.h"
#include "dormo/vatentry/WyborKwotGlownych.h"
#include "dormo/vatregisters/LiniaVATPelna.h"
#include "platform/db/ADOConnection.h"
#include "platform/db/Cursor.h"
#include "platform/editpack/PBNumEdit.h"
#include "platform/grid/NumberFormat.h"
#include "platform/quenta/EQuenta.h"

namespace {

QDate firstOfMonth(const QDate& date)
{
    return date.isValid() ? QDate(date.year(), date.month(), 1) : QDate();
}

TPBNumEdit* percentEdit(QWidget* parent, const char* name)
{
    auto* edit = new TPBNumEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->SetDecimals(2);
    edit->setMaximumWidth(100);
    return edit;
}

} // namespace

const QString TFKsiegowaniaRozszerzone::Art23Tytul =
    QStringLiteral("Zapis podlega przepisom art. 23 pkt 1 ustawy o PDOF ");

TFKsiegowaniaRozszerzone::TFKsiegowaniaRozszerzone(QWidget* owner)
    : TFFormatka(owner)
{
    setObjectName(QStringLiteral("FKsiegowaniaRozszerzone"));
    setWindowTitle(QStringLiteral("Zaawansowane operacje księgowe"));
    BOK->setText(QStringLiteral("OK"));
    auto* layout = new QVBoxLayout(Client);
    Strony = new QTabWidget(Client);
    Strony->setObjectName(QStringLiteral("Strony"));
    layout->addWidget(Strony);
    tsKosztySamochodu = new QWidget;
    tsKosztySamochodu->setObjectName(QStringLiteral("tsKosztySamochodu"));
    Strony->addTab(tsKosztySamochodu, QStringLiteral("Koszty samochodu"));
    tsZakupVAT = new QWidget;
    tsZakupVAT->setObjectName(QStringLiteral("tsZakupVAT"));
    Strony->addTab(tsZakupVAT, QStringLiteral("Zakup VAT"));
    // One page serves one opening: the caller's Prepare… chooses it.
    HidePageTabs(Strony);
    buildCarCostsPage();
    buildPurchasePage();
    setMinimumWidth(780);
}

void TFKsiegowaniaRozszerzone::buildCarCostsPage()
{
    auto* page = new QVBoxLayout(tsKosztySamochodu);
    auto* form = new QFormLayout;
    page->addLayout(form);
    WybierzSamochodKoszty = new QComboBox(tsKosztySamochodu);
    WybierzSamochodKoszty->setObjectName(QStringLiteral("WybierzSamochodKoszty"));
    form->addRow(QStringLiteral("Samochód"), WybierzSamochodKoszty);
    lbPrzeznaczenie = new QLabel(tsKosztySamochodu);
    lbPrzeznaczenie->setObjectName(QStringLiteral("lbPrzeznaczenie"));
    lbPrzeznaczenie->setWordWrap(true);
    form->addRow(QStringLiteral("Przeznaczenie pojazdu"), lbPrzeznaczenie);
    CRejestrVAT = new QComboBox(tsKosztySamochodu);
    CRejestrVAT->setObjectName(QStringLiteral("CRejestrVAT"));
    form->addRow(QStringLiteral("Rejestr VAT"), CRejestrVAT);
    CMiesiacOdliczenia = new TfrMonthYearCombo(tsKosztySamochodu);
    CMiesiacOdliczenia->setObjectName(QStringLiteral("CMiesiacOdliczenia"));
    form->addRow(QStringLiteral("Miesiąc odliczenia VAT"), CMiesiacOdliczenia);
    edVATDoOdliczeniaKoszty = percentEdit(tsKosztySamochodu, "edVATDoOdliczeniaKoszty");
    form->addRow(QStringLiteral("% VAT do odliczenia"), edVATDoOdliczeniaKoszty);

    rgArt23 = new QGroupBox(Art23Tytul, tsKosztySamochodu);
    rgArt23->setObjectName(QStringLiteral("rgArt23"));
    auto* items = new QVBoxLayout(rgArt23);
    rbArt23Nie = new QRadioButton(QStringLiteral("Nie - zapis zostanie umieszczony bezpośrednio w księdze"), rgArt23);
    rbArt23Nie->setObjectName(QStringLiteral("rbArt23Nie"));
    rbArt23Tak = new QRadioButton(
        QStringLiteral("Tak - kwota zapisu będzie podlegać limitowi określonemu w przepisach"), rgArt23);
    rbArt23Tak->setObjectName(QStringLiteral("rbArt23Tak"));
    items->addWidget(rbArt23Nie);
    items->addWidget(rbArt23Tak);
    page->addWidget(rgArt23);

    dbgWyliczenie = new QTableWidget(0, 7, tsKosztySamochodu);
    dbgWyliczenie->setObjectName(QStringLiteral("dbgWyliczenie"));
    dbgWyliczenie->setHorizontalHeaderLabels({QStringLiteral("Lp"), QStringLiteral("Opis"), QStringLiteral("Netto"),
                                              QStringLiteral("VAT"), QStringLiteral("Brutto"),
                                              QStringLiteral("Koszt uzyskania"), QStringLiteral("Poza kosztami")});
    dbgWyliczenie->setEditTriggers(QAbstractItemView::NoEditTriggers);
    dbgWyliczenie->verticalHeader()->hide();
    dbgWyliczenie->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    dbgWyliczenie->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    dbgWyliczenie->setMinimumHeight(110);
    page->addWidget(dbgWyliczenie, 1);

    connect(WybierzSamochodKoszty, &QComboBox::currentIndexChanged, this, [this] { carChanged(); });
    connect(edVATDoOdliczeniaKoszty, &TPBNumEdit::ValueChanged, this, [this] { recalculate(); });
    connect(rbArt23Nie, &QRadioButton::toggled, this, [this] { recalculate(); });
}

void TFKsiegowaniaRozszerzone::buildPurchasePage()
{
    auto* form = new QFormLayout(tsZakupVAT);
    lbRejestrZakup = new QLabel(tsZakupVAT);
    lbRejestrZakup->setObjectName(QStringLiteral("lbRejestrZakup"));
    form->addRow(QStringLiteral("Rejestr VAT"), lbRejestrZakup);
    WybierzUsunSamochodZakup = new QComboBox(tsZakupVAT);
    WybierzUsunSamochodZakup->setObjectName(QStringLiteral("WybierzUsunSamochodZakup"));
    form->addRow(QStringLiteral("Samochód"), WybierzUsunSamochodZakup);
    edVATDoOdliczeniaZakup = percentEdit(tsZakupVAT, "edVATDoOdliczeniaZakup");
    form->addRow(QStringLiteral("% VAT do odliczenia"), edVATDoOdliczeniaZakup);
    edLimitOdliczenia = new TPBNumEdit(tsZakupVAT);
    edLimitOdliczenia->setObjectName(QStringLiteral("edLimitOdliczenia"));
    edLimitOdliczenia->setMaximumWidth(140);
    form->addRow(QStringLiteral("Limit kwoty odliczenia VAT"), edLimitOdliczenia);
}

TADOConnection& TFKsiegowaniaRozszerzone::db() const
{
    return *DataM->EditConnection;
}

void TFKsiegowaniaRozszerzone::fillCars(QComboBox* combo, int current, bool withNone)
{
    const QSignalBlocker quiet(combo);
    combo->clear();
    if (withNone)
        combo->addItem(QString(), 0);
    // Cars in the archive are offered only as the one already chosen.
    const dormo::db::Recordset rows = db().Query(
        QStringLiteral("select ID, MARKA, NR_REJESTRACYJNY from KP_SAMOCHOD where ID_FIRMY = :firma and (ARCHIWUM = 0 "
                       "or ID = :id) order by MARKA, NR_REJESTRACYJNY, ID"),
        {{QStringLiteral("firma"), m_company}, {QStringLiteral("id"), current}});
    for (; rows && !rows->AtEnd(); rows->Next())
        combo->addItem(rows->Value(1).toString().trimmed() + u' ' + rows->Value(2).toString().trimmed(),
                       rows->Value(0).toInt());
    const int at = combo->findData(current);
    combo->setCurrentIndex(at >= 0 ? at : (combo->count() > 0 ? 0 : -1));
}

int TFKsiegowaniaRozszerzone::carOf(const QComboBox* combo) const
{
    return combo->currentIndex() < 0 ? 0 : combo->currentData().toInt();
}

int TFKsiegowaniaRozszerzone::useOfCar() const
{
    return PrzeznaczeniePojazdu(carOf(WybierzSamochodKoszty), m_useDate, &db());
}

void TFKsiegowaniaRozszerzone::prepareCarCosts(int companyId, TWyborKwotGlownych* amounts, int carId, int registerId,
                                               const QDate& useDate, const QDate& deductionMonth, bool registerFixed)
{
    Strony->setCurrentWidget(tsKosztySamochodu);
    LName->setText(QStringLiteral("Koszty samochodu"));
    m_company = companyId;
    m_useDate = useDate;
    // The expense in złoty: the main VAT line, or the amount without VAT.
    m_net = 0;
    m_vat = 0;
    if (amounts) {
        if (amounts->IsVatGroup()) {
            m_net = amounts->VAT->GetNettoWWalucieBazowej();
            m_vat = amounts->VAT->GetVATWWalucieBazowej();
        } else if (amounts->IsWithoutVatGroup()) {
            m_net = amounts->BezVAT->GetKwotaWWalucieBazowej();
        } else if (amounts->IsOtherGroup()) {
            m_net = amounts->Inna->GetKwotaWWalucieBazowej();
        }
    }
    CRejestrVAT->clear();
    const dormo::db::Recordset registers = db().Query(
        QStringLiteral("select ID, NAZWA from KP_REJESTR_VAT where ID_FIRMY = :firma and (WARIANT_VAT7 = 2 or ID = :id) "
                       "order by NAZWA, ID"),
        {{QStringLiteral("firma"), companyId}, {QStringLiteral("id"), registerId}});
    for (; registers && !registers->AtEnd(); registers->Next())
        CRejestrVAT->addItem(registers->Value(1).toString().trimmed(), registers->Value(0).toInt());
    const int at = CRejestrVAT->findData(registerId);
    CRejestrVAT->setCurrentIndex(at >= 0 ? at : (CRejestrVAT->count() > 0 ? 0 : -1));
    CRejestrVAT->setEnabled(!registerFixed);
    CMiesiacOdliczenia->cbOkreslony->setChecked(deductionMonth.isValid());
    CMiesiacOdliczenia->cbOkreslonyClick();
    CMiesiacOdliczenia->SetDate(deductionMonth.isValid() ? TDateTime(firstOfMonth(deductionMonth)) : TDateTime());
    fillCars(WybierzSamochodKoszty, carId, false);
    carChanged();
}

void TFKsiegowaniaRozszerzone::PrepareCarCostsForLedgerEntry(int companyId, int /*recordsKind*/,
                                                             TWyborKwotGlownych* amounts, int carId, int registerId,
                                                             const QDate& bookingDate, bool /*margin*/,
                                                             int /*column*/, int /*documentKind*/,
                                                             const QString& /*text*/)
{
    prepareCarCosts(companyId, amounts, carId, registerId, bookingDate, firstOfMonth(bookingDate), false);
}

void TFKsiegowaniaRozszerzone::PrepareCarCostsForVatEntry(int companyId, int /*recordsKind*/,
                                                          TWyborKwotGlownych* amounts, const QDate& deductionMonth,
                                                          int carId, int registerId)
{
    const QDate month = deductionMonth.isValid() ? deductionMonth : firstOfMonth(QDate::currentDate());
    prepareCarCosts(companyId, amounts, carId, registerId, month, month, registerId > 0);
}

void TFKsiegowaniaRozszerzone::PrepareVatPurchase(int registerId, const QDate& receiptDate,
                                                  const QDate& deductionMonth)
{
    Strony->setCurrentWidget(tsZakupVAT);
    LName->setText(QStringLiteral("Zakup z odliczeniem VAT"));
    m_company = TAktualnaFirma::ID;
    m_useDate = receiptDate;
    IdRejestruVAT = registerId;
    MiesiacOdliczenia = firstOfMonth(deductionMonth);
    lbRejestrZakup->setText(
        db().Scalar(QStringLiteral("select NAZWA from KP_REJESTR_VAT where ID = :id"), {{QStringLiteral("id"), registerId}})
            .toString()
            .trimmed());
    fillCars(WybierzUsunSamochodZakup, 0, true);
    edVATDoOdliczeniaZakup->SetValue(100);
    edLimitOdliczenia->SetValue(0);
}

void TFKsiegowaniaRozszerzone::carChanged()
{
    const int car = carOf(WybierzSamochodKoszty);
    const int use = useOfCar();
    const QString name = use == 0 ? QString()
                                  : db().Scalar(QStringLiteral("select NAZWA from KP_POJAZD_PRZEZNACZENIE where ID = :id"),
                                                {{QStringLiteral("id"), use}})
                                        .toString()
                                        .trimmed();
    lbPrzeznaczenie->setText(car == 0     ? QString()
                             : use == 0   ? QStringLiteral("nie określono w dniu %1").arg(m_useDate.toString(QStringLiteral("dd.MM.yyyy")))
                                          : name);
    // A car whose cost the acts limit falls under the limit unless the user says otherwise.
    const dormo::database::CarUseShares shares = dormo::database::SharesOfUse(db(), use);
    {
        const QSignalBlocker quietNo(rbArt23Nie);
        const QSignalBlocker quietYes(rbArt23Tak);
        (shares.costPercent < 100 ? rbArt23Tak : rbArt23Nie)->setChecked(true);
    }
    {
        const QSignalBlocker quiet(edVATDoOdliczeniaKoszty);
        edVATDoOdliczeniaKoszty->SetValue(shares.deductiblePercent);
    }
    recalculate();
}

QList<TFKsiegowaniaRozszerzone::TWierszWyliczenia> TFKsiegowaniaRozszerzone::calculate() const
{
    QList<TWierszWyliczenia> rows;
    const dormo::db::Recordset result = db().ExecProc(
        QStringLiteral("KP_POJAZD_EKSP_KUP_OBLICZ"),
        {m_net, m_vat, edVATDoOdliczeniaKoszty->Value(), rbArt23Tak->isChecked() ? 1 : 0, useOfCar()});
    const auto field = [&result](const char* name) {
        return result->Value(result->ColumnIndex(QString::fromLatin1(name)));
    };
    for (; result && !result->AtEnd(); result->Next()) {
        TWierszWyliczenia row;
        row.Lp = field("lp").toInt();
        row.Symbol = field("symbol").toString();
        row.Opis = field("opis").toString();
        row.Netto = field("netto").toDouble();
        row.VAT = field("vat").toDouble();
        row.Brutto = field("brutto").toDouble();
        row.Kup = field("kup").toDouble();
        row.NKup = field("nkup").toDouble();
        rows << row;
    }
    return rows;
}

void TFKsiegowaniaRozszerzone::recalculate()
{
    dbgWyliczenie->setRowCount(0);
    const double percent = edVATDoOdliczeniaKoszty->Value();
    // The table shows what OK would take; a percentage out of range is refused there.
    if (percent < 0 || percent > 100)
        return;
    const QList<TWierszWyliczenia> rows = calculate();
    dbgWyliczenie->setRowCount(int(rows.size()));
    for (int r = 0; r < rows.size(); ++r) {
        const TWierszWyliczenia& row = rows[r];
        const QStringList texts{QString::number(row.Lp), row.Opis,
                                FormatNumber(row.Netto, QStringLiteral("#,##0.00")),
                                FormatNumber(row.VAT, QStringLiteral("#,##0.00")),
                                FormatNumber(row.Brutto, QStringLiteral("#,##0.00")),
                                FormatNumber(row.Kup, QStringLiteral("#,##0.00")),
                                FormatNumber(row.NKup, QStringLiteral("#,##0.00"))};
        for (int c = 0; c < texts.size(); ++c) {
            auto* item = new QTableWidgetItem(texts[c]);
            if (c >= 2)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            dbgWyliczenie->setItem(r, c, item);
        }
    }
}

const TFKsiegowaniaRozszerzone::TWierszWyliczenia* TFKsiegowaniaRozszerzone::WierszWyliczenia(
    const QString& symbol) const
{
    for (const TWierszWyliczenia& row : Wyliczenie)
        if (row.Symbol == symbol)
            return &row;
    return nullptr;
}

QString TFKsiegowaniaRozszerzone::SamochodZakupKey() const
{
    const int car = carOf(WybierzUsunSamochodZakup);
    return car == 0 ? QString() : QString::number(car);
}

void TFKsiegowaniaRozszerzone::BOKClick()
{
    const auto refuse = [](const QString& text, QWidget* control) {
        control->setFocus();
        throw EQuenta(text);
    };
    const auto checkPercent = [&](TPBNumEdit* edit) {
        if (edit->Value() < 0 || edit->Value() > 100)
            refuse(QStringLiteral("Procent VAT do odliczenia musi mieścić się w przedziale od 0 do 100."), edit);
        return edit->Value();
    };
    TPBNumEdit::CheckValues(this);
    if (Strony->currentWidget() == tsZakupVAT) {
        ProcentVATDoOdliczenia = checkPercent(edVATDoOdliczeniaZakup);
        if (edLimitOdliczenia->Value() < 0)
            refuse(QStringLiteral("Limit kwoty odliczenia VAT nie może być ujemny."), edLimitOdliczenia);
        IdSamochodu = carOf(WybierzUsunSamochodZakup);
        LimitOdliczeniaVAT = edLimitOdliczenia->Value();
        return;
    }
    if (carOf(WybierzSamochodKoszty) == 0)
        refuse(QStringLiteral("Wybierz samochód."), WybierzSamochodKoszty);
    if (TAktualnaFirma::PlatnikVAT && CRejestrVAT->currentIndex() < 0)
        refuse(QStringLiteral("Wybierz rejestr VAT, w którym zostanie odliczony podatek."), CRejestrVAT);
    ProcentVATDoOdliczenia = checkPercent(edVATDoOdliczeniaKoszty);
    IdSamochodu = carOf(WybierzSamochodKoszty);
    IdRejestruVAT = CRejestrVAT->currentIndex() < 0 ? 0 : CRejestrVAT->currentData().toInt();
    const TDateTime month = CMiesiacOdliczenia->GetDate();
    MiesiacOdliczenia = month.IsEmpty() ? QDate() : firstOfMonth(month.Date());
    LimitOdliczeniaVAT = 0;
    Art23 = rbArt23Tak->isChecked() ? 1 : 0;
    Wyliczenie = calculate();
}

#include "moc_KsiegowaniaRozszerzone.cpp"

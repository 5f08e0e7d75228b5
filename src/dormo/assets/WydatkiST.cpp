#include "dormo/assets/WydatkiST.h"

#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include "dormo/assets/AssetFunctions.h"
#include "dormo/assets/FrZapisST.h"
#include "dormo/core/Data.h"
#include "dormo/core/Globals.h"
#include "dormo/periods/PeriodLocks.h"
#include "platform/db/ADODataSet.h"
#include "platform/db/Field.h"
#include "platform/db/Parameters.h"
#include "platform/editpack/PBNumEdit.h"
#include "platform/quenta/EQuenta.h"
#include "platform/tools/ListaParametrow.h"

TFWydatkiST::TFWydatkiST(QWidget* owner)
    : TFFormatkaEdit(owner)
{
    setObjectName(QStringLiteral("FWydatkiST"));
    setWindowTitle(QStringLiteral("Wydatek"));
    LabelName->setText(QStringLiteral("Nazwa ŚT:"));
    resize(640, 380);
    auto* outer = new QVBoxLayout(Client);
    pcWydatek = new QTabWidget(Client);
    pcWydatek->setObjectName(QStringLiteral("pcWydatek"));
    outer->addWidget(pcWydatek);
    const auto page = [this](const char* name, const QString& caption) {
        auto* w = new QWidget(pcWydatek);
        w->setObjectName(QLatin1String(name));
        pcWydatek->addTab(w, caption);
        return w;
    };
    tbDaneOperacji = page("tbDaneOperacji", QStringLiteral("&1) Dane operacji do planu amortyzacji"));
    tbDaneRozrachunku = page("tbDaneRozrachunku", QStringLiteral("&2) Dane dokumentu zakupu do rozrachunków"));
    tsRozliczenia = page("tsRozliczenia", QStringLiteral("&3) Dokumenty rozliczające"));

    auto* form = new QFormLayout(tbDaneOperacji);
    AddPurchaseNumberRow(form, tbDaneOperacji, "ENumerDokumentu", QStringLiteral("Nr dokumentu"), ENumerDokumentu, BZapis,
                         bbUsun);
    EData = AssetDateEdit(tbDaneOperacji, "EData");
    form->addRow(QStringLiteral("Data wydatku"), EData);
    EKwota = new TPBNumEdit(tbDaneOperacji);
    EKwota->setObjectName(QStringLiteral("EKwota"));
    EKwota->SetDecimals(2);
    form->addRow(QStringLiteral("Kwota"), EKwota);
    EOpis = new QLineEdit(tbDaneOperacji);
    EOpis->setObjectName(QStringLiteral("EOpis"));
    EOpis->setMaxLength(60);
    form->addRow(QStringLiteral("Opis"), EOpis);

    auto* second = new QVBoxLayout(tbDaneRozrachunku);
    FrZapisST = new TFrZapisST(tbDaneRozrachunku);
    second->addWidget(FrZapisST);

    m_settling.Build(tsRozliczenia);
    DBGRozliczenia = m_settling.Grid;
    eDataWyksiegowania = m_settling.WriteOffDate;
    EPozostalo = m_settling.Remaining;

    InsertCommand->SetCommandText(QString::fromLatin1(InsertSql));
    UpdateCommand->SetCommandText(QString::fromLatin1(UpdateSql));
    InsertReturnsID = true;
    AddBinding(QStringLiteral("NR_DOKUMENTU"), 't', ENumerDokumentu);
    AddBinding(QStringLiteral("KWOTA"), 'f', EKwota);
    AddBinding(QStringLiteral("OPIS"), 't', EOpis);

    connect(BZapis, &QPushButton::clicked, this, [this] { RunHandler([this] { WybierzZapis(); }); });
    connect(bbUsun, &QPushButton::clicked, this, [this] { RunHandler([this] { bbUsunClick(); }); });
    connect(EKwota, &TPBNumEdit::ValueChanged, this, [this] { capAmount(); });
    connect(pcWydatek, &QTabWidget::currentChanged, this, [this] {
        if (pcWydatek->currentWidget() == tsRozliczenia)
            RunHandler([this] { tsRozliczeniaShow(); });
    });
    FrZapisST->bbWybierz->disconnect(FrZapisST);
    connect(FrZapisST->bbWybierz, &QPushButton::clicked, this, [this] { RunHandler([this] { FrZapisST->bbWybierzClick(); }); });
}

TADOConnection* TFWydatkiST::db() const
{
    TADOConnection* connection = Connection();
    return connection ? connection : DataM->EditConnection;
}

void TFWydatkiST::PrepareForm(bool /*prepare*/)
{
    m_asset = ListaParametrow.GetParametr(QStringLiteral("ID_SRODKA"), FormKey).toInt();
    LName->setText(ListaParametrow.GetParametr(QStringLiteral("NazwaSrodka"), FormKey).toString());
    m_acceptance = TDateTime(ListaParametrow.GetParametr(QStringLiteral("DataPrzyjecia"), FormKey).toDate());
    const QVariant strikeOff = ListaParametrow.GetParametr(QStringLiteral("DataSkreslenia"), FormKey);
    m_strikeOff = strikeOff.isValid() && strikeOff.toDate().isValid() ? TDateTime(strikeOff.toDate()) : TDateTime();
    FrZapisST->Init(m_asset, TargetCommand, Mode);
    m_settlementsLoaded = false;
    m_maxAmount = 0.0;
    if (Mode == 1) {
        SetObjectID(-1);
        m_entry = 0;
        setWindowTitle(QStringLiteral("Wprowadzanie wydatku"));
        EData->setDate(QDate::currentDate());
        FrZapisST->LoadEntry(0);
        FrZapisST->cbZweryfikowanoPowiazanie->setChecked(true);
        FrZapisST->cbZweryfikowanoPowiazanie->hide();
        m_oldDate = TDateTime();
        lockLink(false);
    } else if (Mode == 2 && RowData) {
        LoadBindings(RowData);
        SetObjectID(RowData->FieldByName(QStringLiteral("ID"))->AsInteger());
        m_entry = RowData->FieldByName(QStringLiteral("ID_ZAPISU"))->AsInteger();
        EData->setDate(QDate::fromString(RowData->FieldByName(QStringLiteral("DATA_WYDATKU"))->AsString().left(10), Qt::ISODate));
        lockLink(m_entry != 0);
        setWindowTitle(QStringLiteral("Edycja wydatku"));
        FrZapisST->SetEntryId(m_entry);
        FrZapisST->SetExpenditureId(GetObjectID());
        FrZapisST->cbZweryfikowanoPowiazanie->setChecked(RowData->FieldByName(QStringLiteral("ID_ZAPISU_ZWERYFIKOWANE"))->AsInteger() != 0);
        FrZapisST->LoadEntry(m_entry);
        m_oldDate = TDateTime(EData->date());
    }
    pcWydatek->setCurrentWidget(tbDaneOperacji);
}

void TFWydatkiST::lockLink(bool locked)
{
    // A linked expenditure takes its date and number from the entry.
    for (QWidget* w : std::initializer_list<QWidget*>{EData, ENumerDokumentu}) {
        w->setEnabled(!locked);
        w->setFocusPolicy(locked ? Qt::NoFocus : Qt::StrongFocus);
    }
}

void TFWydatkiST::capAmount()
{
    if (m_maxAmount > 0.0 && EKwota->Value() > m_maxAmount)
        EKwota->SetValue(m_maxAmount);
}

void TFWydatkiST::BOKClick()
{
    const QDate date = EData->date();
    CheckMonthsNotLocked(TAktualnaFirma::ID, -1, TDateTime(date), m_oldDate);
    const auto focusDate = [this] { return EData->isEnabled() ? static_cast<QWidget*>(EData) : nullptr; };
    const QString tooEarly = QStringLiteral("Data wydatku nie może być wcześniejsza niż data przyjęcia do użytkowania ( ") +
                             STLongDate(m_acceptance.Date()) + QStringLiteral(" )");
    const bool struckOff = m_strikeOff.Date().isValid() && m_strikeOff.Date() > QDate(1900, 1, 1);
    const QString tooLate = struckOff ? QStringLiteral("Data wydatku nie może być późniejsza niż data likwidacji ( ") +
                                            STLongDate(m_strikeOff.Date()) + QStringLiteral(" )")
                                      : QString();
    if (ENumerDokumentu->isEnabled() && ENumerDokumentu->text().isEmpty())
        throw EQuenta(ENumerDokumentu, tbDaneOperacji, QStringLiteral("Wpisz numer dokumentu"));
    if (EKwota->Value() <= 0.0)
        throw EQuenta(EKwota, tbDaneOperacji, QStringLiteral("Wpisz kwotę wydatku większą od zera"));
    if (date < m_acceptance.Date())
        throw EQuenta(focusDate(), tbDaneOperacji, tooEarly);
    if (struckOff && date > m_strikeOff.Date())
        throw EQuenta(focusDate(), tbDaneOperacji, tooLate);
    if (FrZapisST->ItemIndex() == TFrZapisST::NiePodlega)
        return;
    if (FrZapisST->ENrFakturyZakupu->isEnabled() && FrZapisST->ENrFakturyZakupu->text().isEmpty())
        throw EQuenta(FrZapisST->ENrFakturyZakupu, tbDaneRozrachunku, QStringLiteral("Wpisz numer dokumentu"));
    if (FrZapisST->EWartoscNabycia->Value() <= 0.0)
        throw EQuenta(FrZapisST->EWartoscNabycia, tbDaneRozrachunku, QStringLiteral("Wpisz kwotę wydatku większą od zera"));
    const QDate purchase = FrZapisST->EDataZakupu->date();
    QWidget* purchaseDate = FrZapisST->EDataZakupu->isEnabled() ? FrZapisST->EDataZakupu : nullptr;
    if (purchase < m_acceptance.Date())
        throw EQuenta(purchaseDate, tbDaneRozrachunku, tooEarly);
    if (struckOff && purchase > m_strikeOff.Date())
        throw EQuenta(purchaseDate, tbDaneRozrachunku, tooLate);
}

void TFWydatkiST::ApplyChanges(TParameters* parameters)
{
    if (Mode == 2)
        parameters->ParamByName(QStringLiteral("ID"))->Value = GetObjectID();
    else
        parameters->ParamByName(QStringLiteral("ID_SRODKA"))->Value = m_asset;
    parameters->ParamByName(QStringLiteral("ID_ZAPISU"))->Value = m_entry;
    parameters->ParamByName(QStringLiteral("DATA_WYDATKU"))->Value = EData->date().toString(Qt::ISODate);
    StoreBindings(parameters);
}

void TFWydatkiST::AfterSave()
{
    FrZapisST->SetExpenditureId(GetObjectID());
    if (FrZapisST->ItemIndex() != TFrZapisST::NiePodlega && FrZapisST->GetEntryId() == 0)
        FrZapisST->SetEntryId(m_entry);
    FrZapisST->SaveLink(m_asset, 2);
    TFFormatkaEdit::AfterSave();
}

bool TFWydatkiST::WybierzZapis()
{
    const int chosen = ChooseAssetPurchaseEntry(m_asset, m_entry, true, TargetCommand);
    if (chosen <= 0)
        return false;
    m_entry = chosen;
    const TAssetPurchaseEntry entry = ReadAssetPurchaseEntry(chosen, db());
    if (entry.Found) {
        EData->setDate(entry.IssueDate);
        ENumerDokumentu->setText(entry.Number);
        m_maxAmount = 0.0;
        EKwota->SetValue(entry.Amount);
        m_maxAmount = entry.Amount;
        EOpis->setText(entry.Description);
    }
    if (FrZapisST->GetEntryId() == 0)
        FrZapisST->LoadEntry(chosen);
    return true;
}

void TFWydatkiST::bbUsunClick()
{
    ENumerDokumentu->clear();
    EOpis->clear();
    m_entry = 0;
    m_maxAmount = 0.0;
    EKwota->SetValue(0.0);
    FrZapisST->LoadEntry(0);
    FrZapisST->SetItemIndex(TFrZapisST::NiePodlega);
}

void TFWydatkiST::tsRozliczeniaShow()
{
    if (m_settlementsLoaded)
        return;
    m_settlementsLoaded = true;
    m_settling.Load(m_entry, FrZapisST->Remaining(), db());
}

#include "moc_WydatkiST.cpp"

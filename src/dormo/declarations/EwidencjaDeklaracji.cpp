#include "dormo/declarations/EwidencjaDeklaracji.h"

#include <QAction>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

#include "dormo/addresses/WyborKodu.h"
#include "dormo/contractors/FrKontrahent.h"
#include "dormo/core/Browsers.h"
#include "dormo/core/Data.h"
#include "dormo/core/Globals.h"
#include "dormo/core/UserPreferences.h"
#include "dormo/declarations/DeclarationLookups.h"
#include "dormo/filters/DeclarationFilters.h"
#include "dormo/filters/GenericFilters.h"
#include "dormo/framework/EditFormRunner.h"
#include "dormo/vatcodes/UstalRodzTransHandl.h"
#include "platform/base/Context.h"
#include "platform/base/MsgBox.h"
#include "platform/db/ADOConnection.h"
#include "platform/db/ADODataSet.h"
#include "platform/db/Field.h"
#include "platform/db/Parameters.h"
#include "platform/editpack/PBNumEdit.h"
#include "platform/grid/WFADODataSet.h"
#include "platform/grid/WFDBGrid.h"
#include "platform/tools/DataCzas.h"

namespace {

bool kontekstUdzialowca() { return Ctx && Ctx->GetState() == TContext::Partner; }

QDate storedDay(TADODataSet* row, const char* field)
{
    return QDate::fromString(row->FieldByName(QString::fromLatin1(field))->AsString().left(10), Qt::ISODate);
}

// A text column is never written NULL: an empty text is an empty text.
QString tekst(const QString& text) { return text.isNull() ? QStringLiteral("") : text; }

// The 89b types whose amounts the VAT registers carry from January 2017.
bool typArt89b(int id) { return id == 7 || id == 8; }

} // namespace

TFEwidencjaDeklaracjiB::TFEwidencjaDeklaracjiB(QWidget* owner)
    : TFBrowserTree(owner)
{
    setObjectName(QStringLiteral("FEwidencjaDeklaracjiB"));
    SetKind(Kind);
    const bool partner = kontekstUdzialowca();
    auto* periods = new TFCOkresy(this, QStringLiteral("DATA"), QStringLiteral("Okresy"), 105);
    periods->ListKind = Kind;
    FilterComponents.append(periods);
    FilterComponents << new TFCEwidencjaDeklaracji(this) << new TFCTypEwidencji(this);
    SetCaption(QStringLiteral("Ewidencje deklaracji"));
    BrowseDataSet->SqlSource = QString::fromLatin1(Source);
    BrowseDataSet->SqlMainID = QStringLiteral("ID");
    BrowseDataSet->SqlOrder = QStringLiteral("DATA");
    BrowseDataSet->SetParam(QStringLiteral("strona"), partner ? -1 : 1);
    BrowseDataSet->SetParam(QStringLiteral("wlasciciel"), partner ? TAktualnyUdzialowiec::ID : TAktualnaFirma::ID);
    BrowseDataSet->SqlMainFilter = QStringLiteral("UdzialowiecProgramFirma = :strona and IDWlasciciela = :wlasciciel");
    DBGrid->AddCol(QStringLiteral("DATA"), QStringLiteral("Data"), 80);
    DBGrid->AddCol(QStringLiteral("Kwota"), partner ? QStringLiteral("Kwota") : QStringLiteral("Kwota VAT"), 100);
    DBGrid->SetColumnFormat(QStringLiteral("Kwota"), QStringLiteral("#,##0.00"));
    DBGrid->AddCol(QStringLiteral("Opis"), QStringLiteral("Opis"), 220);
    DBGrid->AddCol(QStringLiteral("Dotyczy_DEKLARACJI"), QStringLiteral("Dotyczy"), 80);
    DBGrid->AddCol(QStringLiteral("UWAGI"), QStringLiteral("Uwagi"), 160);
    if (!partner) {
        DBGrid->AddCol(QStringLiteral("KOntrahent_Nazwa"), QStringLiteral("Kontrahent"), 180);
        DBGrid->AddCol(QStringLiteral("Kontrahent_NIP"), QStringLiteral("NIP Kontr."), 100);
        DBGrid->AddCol(QStringLiteral("NR_DOKUMENTU"), QStringLiteral("Nr dokumentu"), 120);
    }
    // The grid's pop-up menu leaves adding, editing and deleting to the buttons below it.
    for (QAction* action : {mDodaj, mPopraw, mUsun})
        action->setVisible(false);
}

TFEwidencjaDeklaracji::TFEwidencjaDeklaracji(QWidget* owner)
    : TFFormatkaEdit(owner)
{
    setObjectName(QStringLiteral("FEwidencjaDeklaracji"));
    auto* grid = new QGridLayout(Client);
    const auto dateEdit = [this](const char* name) {
        auto* edit = new QDateEdit(Client);
        edit->setObjectName(QString::fromLatin1(name));
        edit->setCalendarPopup(true);
        edit->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
        return edit;
    };
    const auto label = [this](const QString& text, QWidget* buddy) {
        auto* l = new QLabel(text, Client);
        l->setBuddy(buddy);
        return l;
    };
    EData = dateEdit("EData");
    edDataWystawienia = dateEdit("edDataWystawienia");
    eDataSprzedazyZakupu = dateEdit("eDataSprzedazyZakupu");
    LData = label(QStringLiteral("Data korekty"), EData);
    LDataWystawienia = label(QStringLiteral("Data wystawienia"), edDataWystawienia);
    LDataSprzedazyZakupu = label(QStringLiteral("Data zakupu/sprzedaży"), eDataSprzedazyZakupu);
    grid->addWidget(LData, 0, 0);
    grid->addWidget(EData, 1, 0);
    grid->addWidget(LDataWystawienia, 0, 1);
    grid->addWidget(edDataWystawienia, 1, 1);
    grid->addWidget(LDataSprzedazyZakupu, 0, 2);
    grid->addWidget(eDataSprzedazyZakupu, 1, 2);

    edNrDokumentu = new QLineEdit(Client);
    edNrDokumentu->setObjectName(QStringLiteral("edNrDokumentu"));
    edNrDokumentu->setMaxLength(60);
    LNrDokumentu = label(QStringLiteral("Nr dokumentu"), edNrDokumentu);
    grid->addWidget(LNrDokumentu, 2, 0);
    grid->addWidget(edNrDokumentu, 2, 1, 1, 3);

    edTekst = new QLineEdit(Client);
    edTekst->setObjectName(QStringLiteral("edTekst"));
    edTekst->setReadOnly(true);
    bWybierz = new QPushButton(QStringLiteral("..."), Client);
    bWybierz->setObjectName(QStringLiteral("bWybierz"));
    bWybierz->setToolTip(QStringLiteral("Wybierz rodzaj ewidencji"));
    bUsun = new QPushButton(QStringLiteral("X"), Client);
    bUsun->setObjectName(QStringLiteral("bUsun"));
    bUsun->setToolTip(QStringLiteral("Usuń rodzaj ewidencji"));
    bWybierz->setFixedWidth(32);
    bUsun->setFixedWidth(32);
    auto* typeRow = new QHBoxLayout;
    typeRow->addWidget(edTekst, 1);
    typeRow->addWidget(bWybierz);
    typeRow->addWidget(bUsun);
    grid->addWidget(label(QStringLiteral("Typ ewidencji"), edTekst), 3, 0);
    grid->addLayout(typeRow, 3, 1, 1, 3);

    UstalRodzTransHandl = new TFUstalRodzTransHandl(Client);
    UstalRodzTransHandl->setObjectName(QStringLiteral("UstalRodzTransHandl"));
    grid->addWidget(UstalRodzTransHandl, 4, 0, 1, 4);
    FrKontrahent = new TFrKontrahent(Client);
    FrKontrahent->setObjectName(QStringLiteral("FrKontrahent"));
    grid->addWidget(FrKontrahent, 5, 0, 1, 4);

    EKwota = new TPBNumEdit(Client);
    EKwota->setObjectName(QStringLiteral("EKwota"));
    EKwota->SetDecimals(2);
    grid->addWidget(label(QStringLiteral("Kwota"), EKwota), 6, 0);
    grid->addWidget(EKwota, 6, 1);
    EUwagi = new QLineEdit(Client);
    EUwagi->setObjectName(QStringLiteral("EUwagi"));
    EUwagi->setMaxLength(60);
    grid->addWidget(label(QStringLiteral("Uwagi"), EUwagi), 7, 0);
    grid->addWidget(EUwagi, 7, 1, 1, 3);
    grid->setRowStretch(8, 1);

    InsertCommand->SetCommandText(QString::fromLatin1(InsertSql));
    UpdateCommand->SetCommandText(QString::fromLatin1(UpdateSql));
    InsertReturnsID = true;
    ExecuteOnSave = true;
    BDokumentyPowiazane->hide();
    connect(bWybierz, &QPushButton::clicked, this, [this] { RunHandler([this] { FrIDTypuEwidencjibWybierzClick(); }); });
    connect(bUsun, &QPushButton::clicked, this, [this] { RunHandler([this] { bUsunClick(); }); });
}

bool TFEwidencjaDeklaracji::partner() const { return kontekstUdzialowca(); }

void TFEwidencjaDeklaracji::PrepareForm(bool /*prepare*/)
{
    FrKontrahent->Command = TargetCommand;
    FrKontrahent->ClearParty(false);
    UstalRodzTransHandl->PokazWszystkieKody = true;
    IDTypuEwidencji = 0;
    edTekst->clear();
    // The partner keeps the type, the date, the amount and the remarks only.
    const bool side = partner();
    LData->setText(side ? QStringLiteral("Data") : QStringLiteral("Data korekty"));
    for (QWidget* w : std::initializer_list<QWidget*>{LNrDokumentu, edNrDokumentu, LDataWystawienia, edDataWystawienia,
                                                      LDataSprzedazyZakupu, eDataSprzedazyZakupu, UstalRodzTransHandl,
                                                      FrKontrahent})
        w->setVisible(!side);
    const QDate accounting = DataMiesiacaAktualnego.Date();
    const bool copying = Mode == 1 && RowData && RowData->Active() && !RowData->IsEmpty();
    if (Mode == 1) {
        setWindowTitle(QStringLiteral("Dodawanie pozycji pól deklaracji"));
        for (QDateEdit* e : {EData, edDataWystawienia, eDataSprzedazyZakupu})
            e->setDate(accounting);
        EUwagi->clear();
        EKwota->SetValue(0);
        edNrDokumentu->clear();
        UstalRodzTransHandl->SetKody(QString());
        UstalRodzTransHandl->Zweryfikowano = false;
        IDWlasciciela = side ? TAktualnyUdzialowiec::ID : TAktualnaFirma::ID;
    }
    if (Mode == 2 || copying) {
        if (Mode == 2) {
            SetObjectID(RowData->FieldByName(QStringLiteral("ID"))->AsInteger());
            setWindowTitle(QStringLiteral("Edycja pola deklaracji"));
        }
        if (Mode == 2 || UserPreferences::DodanieKopiujeDaty) {
            const QDate day = storedDay(RowData, "Data");
            const QDate issued = storedDay(RowData, "DataWystawienia");
            const QDate sold = storedDay(RowData, "DataSprzedazyZakupu");
            EData->setDate(day);
            edDataWystawienia->setDate(issued.isValid() ? issued : day);
            eDataSprzedazyZakupu->setDate(sold.isValid() ? sold : day);
        }
        EUwagi->setText(RowData->FieldByName(QStringLiteral("Uwagi"))->AsString().trimmed());
        EKwota->SetValue(RowData->FieldByName(QStringLiteral("Kwota"))->AsFloat());
        SetTypEwidencji(RowData->FieldByName(QStringLiteral("IDTypuEwidencji"))->AsInteger());
        IDWlasciciela = RowData->FieldByName(QStringLiteral("IDWlasciciela"))->AsInteger();
        edNrDokumentu->setText(RowData->FieldByName(QStringLiteral("NR_DOKUMENTU"))->AsString().trimmed());
        UstalRodzTransHandl->SetKody(RowData->FieldByName(QStringLiteral("RODZAJ_TRANSAKCJI_HANDLOWEJ"))->AsString());
        UstalRodzTransHandl->Zweryfikowano = RowData->FieldByName(QStringLiteral("ZWERYF_RODZ_TRANS_HAND"))->AsInteger() != 0;
        FrKontrahent->SetParty(RowData->FieldByName(QStringLiteral("ID_Kontrahenta"))->AsInteger(), 'K',
                               RowData->FieldByName(QStringLiteral("Kontrahent_NIP"))->AsString().trimmed(),
                               RowData->FieldByName(QStringLiteral("Kontrahent_Nazwa"))->AsString(),
                               RowData->FieldByName(QStringLiteral("Kontrahent_Adres"))->AsString(),
                               RowData->FieldByName(QStringLiteral("KONTRAHENT_KOD_KRAJU"))->AsString());
    }
    LName->setText(side ? QStringLiteral("Ewidencje deklaracji udziałowca") : QStringLiteral("Ewidencje deklaracji"));
    adjustSize();
    EData->setFocus();
}

void TFEwidencjaDeklaracji::SetTypEwidencji(int id)
{
    if (id == IDTypuEwidencji)
        return;
    IDTypuEwidencji = id;
    const QVariant opis = Connection()->Scalar(QStringLiteral("select OPIS from KP_D_EWIDENCJA_TYPY where ID = :id"),
                                               {{QStringLiteral("id"), id}});
    if (!opis.isNull())
        edTekst->setText(opis.toString());
}

void TFEwidencjaDeklaracji::FrIDTypuEwidencjibWybierzClick()
{
    TFWyborKodu picker(this);
    if (partner()) {
        picker.ListKind = TFWyborKodu::PartnerRegisterTypes;
    } else {
        // The types valid over the whole VAT period of the accounting month.
        picker.ListKind = TFWyborKodu::CompanyRegisterTypes;
        const TDateTime first = DataMiesiacaAktualnego;
        if (CzyVATKwartalny(first) != 0) {
            picker.ValidFrom = TDataCzas::KwartalStart(first).Date();
            picker.ValidTo = TDataCzas::KwartalStop(first).Date();
        } else {
            picker.ValidFrom = QDate(first.Date().year(), first.Date().month(), 1);
            picker.ValidTo = picker.ValidFrom.addDays(picker.ValidFrom.daysInMonth() - 1);
        }
    }
    if (picker.ShowModal() != mrOk)
        return;
    edTekst->setText(picker.SelectedText);
    bool number = false;
    const int id = picker.SelectedCode.toInt(&number);
    SetTypEwidencji(number ? id : 0);
}

void TFEwidencjaDeklaracji::bUsunClick()
{
    IDTypuEwidencji = 0;
    edTekst->clear();
}

void TFEwidencjaDeklaracji::BOKClick()
{
    const bool side = partner();
    if (!side && (FrKontrahent->ENip->text().trimmed().isEmpty() || FrKontrahent->ENazwa->text().trimmed().isEmpty() ||
                  FrKontrahent->EAdres->text().trimmed().isEmpty())) {
        MsgBoxAlert(QStringLiteral("NIP, nazwa i adres kontrahenta nie mogą pozostać puste"));
        SetModalResult(mrNone);
        return;
    }
    if (IDTypuEwidencji == 0) {
        MsgBoxAlert(QStringLiteral("Wybór rodzaju ewidencji jest obowiązkowy"));
        // The chooser at once; whatever is chosen, OK must be pressed again.
        FrIDTypuEwidencjibWybierzClick();
        SetModalResult(mrNone);
        return;
    }
    if (!side && typArt89b(IDTypuEwidencji) && EData->date() >= QDate(2017, 1, 1)) {
        MsgBoxAlert(QStringLiteral("Począwszy od werji 8.308 programu wpisy do ewidencji deklaracji VAT-7 dotyczące "
                                   "artykułu 89b pkt 1 i 4 od stycznia 2017 są ignorowane\n"
                                   "a wartości do pól deklaracji pobierane są z odpowiednich pozycji rejestrów VAT.\n"
                                   "Istniejących wpisów nie trzeba usuwać, należy jedynie dopilnować, aby powstały im "
                                   "odpowiadające wpisy w rejestrach VAT."));
        SetModalResult(mrNone);
    }
}

void TFEwidencjaDeklaracji::ApplyChanges(TParameters* parameters)
{
    const auto param = [parameters](const char* name) { return parameters->ParamByName(QString::fromLatin1(name)); };
    if (Mode == 2)
        param("ID")->Value = GetObjectID();
    TDataM::SetDateParameter(param("Data"), TDateTime(EData->date()));
    TDataM::SetDateParameter(param("DataWystawienia"), TDateTime(edDataWystawienia->date()));
    TDataM::SetDateParameter(param("DataSprzedazyZakupu"), TDateTime(eDataSprzedazyZakupu->date()));
    param("Uwagi")->Value = tekst(EUwagi->text());
    param("Kwota")->Value = EKwota->Value();
    param("IDTypuEwidencji")->Value = IDTypuEwidencji;
    param("IDWlasciciela")->Value = IDWlasciciela;
    param("NR_DOKUMENTU")->Value = tekst(edNrDokumentu->text());
    param("ID_KONTRAHENTA")->Value = FrKontrahent->GetPartyId();
    param("Kontrahent_Nip")->Value = tekst(FrKontrahent->ENip->text());
    param("Kontrahent_Nazwa")->Value = tekst(FrKontrahent->ENazwa->text());
    param("Kontrahent_Adres")->Value = tekst(FrKontrahent->EAdres->text());
    param("Kontrahent_KOD_KRAJU")->Value = tekst(FrKontrahent->EKodKraju->text());
    param("RODZAJ_TRANSAKCJI_HANDLOWEJ")->Value = tekst(UstalRodzTransHandl->GetKody());
    param("ZWERYF_RODZ_TRANS_HAND")->Value = UstalRodzTransHandl->Zweryfikowano ? 1 : 0;
}

namespace {
QPointer<TFEwidencjaDeklaracji> FEwidencjaDeklaracji;
}

void RegisterDeclarationRegisters()
{
    RegisterBrowser({TFEwidencjaDeklaracjiB::Kind},
                    [](QWidget* owner, int) -> TBrowserProtocol* { return new TFEwidencjaDeklaracjiB(owner); });
    RegisterEditorClass<TFEwidencjaDeklaracji>(QStringLiteral("TFEwidencjaDeklaracji"), FEwidencjaDeklaracji);
}

#include "moc_EwidencjaDeklaracji.cpp"

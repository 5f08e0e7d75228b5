#include "dormo/contractors/FrKontrahent.h"

#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QShortcut>
#include <QStyle>
#include <QToolButton>

#include "dormo/addresses/PersonAddress.h"
#include "dormo/contractors/ContextWyborUdzialowca.h"
#include "dormo/contractors/ContractorData.h"
#include "dormo/contractors/KontrahentBPopup.h"
#include "dormo/contractors/KontrahentWPVAT.h"
#include "dormo/core/Browsers.h"
#include "dormo/core/Data.h"
#include "dormo/core/Globals.h"
#include "dormo/core/Scoped.h"
#include "dormo/core/WindowRegistry.h"
#include "dormo/framework/TaskDialog.h"
#include "platform/base/HandleException.h"
#include "platform/base/MsgBox.h"
#include "platform/base/UiService.h"
#include "platform/base/Walidator.h"
#include "platform/db/ADOConnection.h"
#include "platform/db/Cursor.h"
#include "platform/tools/DataCzas.h"
#include "platform/vcl/Exception.h"

namespace {

const QString kFrKontrahentNipHint = QStringLiteral("Numer identyfikacji podatkowej: NIP lub PESEL");
const QString kFrKontrahentNotFound =
    QStringLiteral("Nie znaleziono kotrahenta\n- naciśnij TAK, aby dodać nowego\n- naciśnij NIE, aby kontynuować "
                   "przeszukiwanie\n- naciśnij ANULUJ, aby nie szukać kontrahenta na liście");
const QString kFrKontrahentNoSuperior = QStringLiteral("Jednostka nadrzędna : nie wskazano");

// The symbols of the European Union countries as VAT numbers begin with them (Greece as EL).
const char* const kFrKontrahentEuCountries[] = {"AT", "BE", "BG", "CY", "CZ", "DE", "DK", "EE", "EL",
                                                "ES", "FI", "FR", "HR", "HU", "IE", "IT", "LT", "LU",
                                                "LV", "MT", "NL", "PL", "PT", "RO", "SE", "SI", "SK"};

// One row read for the frame: a failing read raises the data module's error, which ends the
// handler; no row reads as an empty row.
struct FrKontrahentRow
{
    dormo::db::Recordset rows;
    QVariant operator[](int column) const { return rows && !rows->AtEnd() ? rows->Value(column) : QVariant(); }
    QString text(int column) const { return (*this)[column].toString().trimmed(); }
};

FrKontrahentRow frKontrahentRead(const QString& sql, const QVariantMap& params)
{
    if (!DataM) throw Exception(QStringLiteral("Brak modułu danych"));
    TADOConnection& connection = *DataM->BrowseConnection;
    try {
        if (!connection.Connected()) connection.Open();
        return {connection.Query(sql, params)};
    } catch (const Exception& e) {
        throw Exception(QStringLiteral("Podczas wykonywania polecenia  ") + sql + QStringLiteral(" wystąpił błąd : ") +
                        e.Message);
    }
}

// A look-up whose failure is logged and reads as no value.
QVariant frKontrahentLookup(const QString& sql, const QVariantMap& params, const QString& what)
{
    if (!DataM) return {};
    try {
        return DataM->BrowseConnection->Scalar(sql, params);
    } catch (const Exception& e) {
        THandleException::SaveToEventLog(e, QStringLiteral("Ramka kontrahenta: ") + what);
        return {};
    }
}

QString frKontrahentJoin(const QStringList& parts, const QString& separator)
{
    QStringList present;
    for (const QString& part : parts)
        if (!part.trimmed().isEmpty()) present << part.trimmed();
    return present.join(separator);
}

// The one-line address of an employee ('P') or a partner ('W') valid at the date; empty without
// one.
QString frKontrahentPersonAddress(QChar kind, int id, const QDate& date)
{
    if (!DataM) throw Exception(QStringLiteral("Brak modułu danych"));
    QString text;
    Dormos::PobierzAdresOsoby(*DataM->BrowseConnection, id, kind, text, QString(),
                              date.isValid() ? date : QDate::currentDate());
    return text;
}

} // namespace

void ShowPickerException(QObject* sender, const Exception& e)
{
    if (DataM)
        DataM->ApplicationException(sender, e);
    else
        MsgBox(e.Message, QStringLiteral("Uwaga!"), MB_ICONWARNING);
}

void RunPickerHandler(QObject* sender, const std::function<void()>& handler)
{
    try {
        handler();
    } catch (const Exception& e) {
        ShowPickerException(sender, e);
    }
}

int PobierzStatusWeryfikacjiKontrahenta(int contractorId)
{
    if (contractorId == 0) return 3;
    const QVariant status = frKontrahentLookup(
        QStringLiteral("select CZYNNY_STATUS from KONTRAHENT_WERYFIKACJA where ID_KONTRAHENTA = :id and RODZAJ = 2 "
                       "order by CZYNNY_DATA desc, ID desc limit 1"),
        {{QStringLiteral("id"), contractorId}}, QStringLiteral("status weryfikacji"));
    return status.isNull() || !status.isValid() ? 3 : status.toInt();
}

QString TFrKontrahent::TekstAdresu(const QString& postcode, const QString& city, const QString& street)
{
    return Dormos::TekstAdresuLokalu(postcode, city, street);
}

bool TFrKontrahent::CzyNIPZKodemKrajuUE(const QString& text)
{
    const QString head = text.trimmed().left(2).toUpper();
    for (const char* symbol : kFrKontrahentEuCountries)
        if (head == QLatin1String(symbol)) return true;
    return false;
}

TFrKontrahent::TFrKontrahent(QWidget* owner) : QFrame(owner)
{
    setObjectName(QStringLiteral("FrKontrahent"));
    GroupBox2 = new QGroupBox(QStringLiteral(" Kontrahent "), this);
    GroupBox2->setObjectName(QStringLiteral("GroupBox2"));
    const auto label = [this](const char* name, const QString& text) {
        auto* l = new QLabel(text, GroupBox2);
        l->setObjectName(QString::fromLatin1(name));
        return l;
    };
    const auto edit = [this](const char* name, int maxLength) {
        auto* e = new QLineEdit(GroupBox2);
        e->setObjectName(QString::fromLatin1(name));
        e->setMaxLength(maxLength);
        return e;
    };
    const auto button = [this](const char* name, const QString& text, const QString& hint) {
        auto* b = new QToolButton(GroupBox2);
        b->setObjectName(QString::fromLatin1(name));
        b->setText(text);
        b->setToolTip(hint);
        return b;
    };
    Label5 = label("Label5", QStringLiteral("Nr IP"));
    Label5->setToolTip(kFrKontrahentNipHint);
    ENip = edit("ENip", 30);
    ENip->setToolTip(kFrKontrahentNipHint);
    Label6 = label("Label6", QStringLiteral("Nazwa"));
    ENazwa = edit("ENazwa", 200);
    Label1 = label("Label1", QStringLiteral("Adres"));
    EAdres = edit("EAdres", 120);
    BK = button("BK", QStringLiteral("Kontrahent"), QStringLiteral("Kontrahent"));
    BP = button("BP", QStringLiteral("Pracownik"), QStringLiteral("Pracownik"));
    BU = button("BU", QStringLiteral("Właściciel"), QStringLiteral("Udzialowiec"));
    sbKodKraju = button("sbKodKraju", QString(), QString());
    sbKodKraju->setIcon(style()->standardIcon(QStyle::SP_DriveNetIcon));
    for (QToolButton* b : {BK, BP, BU, sbKodKraju})
        b->setCheckable(true);
    BK->setChecked(true);
    sbKodKraju->hide();
    EKodKraju = edit("EKodKraju", 30);
    EKodKraju->setReadOnly(true);
    EKodKraju->setToolTip(kFrKontrahentNipHint);
    EKodKraju->setMaximumWidth(40);
    BInfoKodKraju = button("BInfoKodKraju", QString(),
                           QStringLiteral("Informacja o kodzie kraju w przypadku istnienia jednostki nadrzędnej"));
    BInfoKodKraju->setIcon(style()->standardIcon(QStyle::SP_MessageBoxInformation));
    BInfoKodKraju->hide();
    edJednostkaNadrzedna = label("edJednostkaNadrzedna", kFrKontrahentNoSuperior);
    BKontrahent = button("BKontrahent", QString(), QString());
    BKontrahent->setIcon(style()->standardIcon(QStyle::SP_DirOpenIcon));
    BUsunKontrahenta = button("BUsunKontrahenta", QString(), QString());
    BUsunKontrahenta->setIcon(style()->standardIcon(QStyle::SP_DialogDiscardButton));
    for (QToolButton* b : {BKontrahent, BUsunKontrahenta})
        b->setFixedSize(21, 21);
    LCtrlK = label("LCtrlK", QStringLiteral("Ctrl+K"));
    LF4 = label("LF4", QStringLiteral("F4"));
    LF4->hide();
    auto* shortcut = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_K), this);
    shortcut->setContext(Qt::WidgetWithChildrenShortcut);
    connect(shortcut, &QShortcut::activated, BKontrahent, &QToolButton::click);
    CzynnyPodatnikMiejsce = new QWidget(GroupBox2);
    CzynnyPodatnikMiejsce->setObjectName(QStringLiteral("CzynnyPodatnikMiejsce"));
    (new QHBoxLayout(CzynnyPodatnikMiejsce))->setContentsMargins(0, 0, 0, 0);

    auto* grid = new QGridLayout(GroupBox2);
    auto* nipRow = new QHBoxLayout;
    ENip->setMinimumWidth(160);
    nipRow->addWidget(ENip, 2);
    nipRow->addWidget(CzynnyPodatnikMiejsce);
    for (QWidget* w : std::initializer_list<QWidget*>{BK, BP, BU, sbKodKraju, EKodKraju, BInfoKodKraju})
        nipRow->addWidget(w);
    nipRow->addStretch(1);
    nipRow->addWidget(LCtrlK);
    nipRow->addWidget(LF4);
    nipRow->addWidget(BKontrahent);
    nipRow->addWidget(BUsunKontrahenta);
    grid->addWidget(Label5, 0, 0);
    grid->addLayout(nipRow, 0, 1);
    grid->addWidget(Label6, 1, 0);
    grid->addWidget(ENazwa, 1, 1);
    grid->addWidget(Label1, 2, 0);
    grid->addWidget(EAdres, 2, 1);
    grid->addWidget(edJednostkaNadrzedna, 3, 1);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(GroupBox2);

    connect(ENip, &QLineEdit::textChanged, this, [this] { RunPickerHandler(this, [this] { EChange(ENip); }); });
    connect(ENazwa, &QLineEdit::textChanged, this, [this] { RunPickerHandler(this, [this] { EChange(ENazwa); }); });
    connect(ENip, &QLineEdit::editingFinished, this, [this] { RunPickerHandler(this, [this] { ENipExit(); }); });
    connect(EAdres, &QLineEdit::returnPressed, this, &TFrKontrahent::EAdresEnter);
    for (QToolButton* b : {BK, BP, BU})
        connect(b, &QToolButton::clicked, this, [this, b] {
            RunPickerHandler(this, [this, b] {
                if (b->isChecked())
                    for (QToolButton* other : {BK, BP, BU, sbKodKraju})
                        if (other != b) other->setChecked(false);
                BKClick(b);
            });
        });
    connect(sbKodKraju, &QToolButton::clicked, this, [this] {
        if (sbKodKraju->isChecked())
            for (QToolButton* other : {BK, BP, BU})
                other->setChecked(false);
        sbKodKrajuClick();
    });
    connect(EKodKraju, &QLineEdit::textChanged, this, &TFrKontrahent::EKodKrajuChange);
    connect(BInfoKodKraju, &QToolButton::clicked, this, &TFrKontrahent::BInfoKodKrajuClick);
    connect(BKontrahent, &QToolButton::clicked, this,
            [this] { RunPickerHandler(this, [this] { BKontrahentClick(); }); });
    connect(BUsunKontrahenta, &QToolButton::clicked, this,
            [this] { RunPickerHandler(this, [this] { BUsunKontrahentaClick(); }); });
    DolaczStatusDoWyboru(*this);
}

TFrKontrahent::~TFrKontrahent()
{
    // The list serving this frame goes away with it.
    if (TFKontrahentBPopup* list = FKontrahentBPopupIfMade(); list && list->ServedFrame == this) list->hide();
}

void TFrKontrahent::PutStatusButton(QWidget* button)
{
    button->setParent(CzynnyPodatnikMiejsce);
    CzynnyPodatnikMiejsce->layout()->addWidget(button);
}

void TFrKontrahent::SetNip(const QString& text)
{
    ENip->setText(text);
    Q_EMIT NumberShown(text);
}

QString TFrKontrahent::GetNip() const
{
    return ENip->text();
}

void TFrKontrahent::showStoredStatus(int status)
{
    StoredVatStatus = status;
    Q_EMIT StoredStatusShown(status);
}

void TFrKontrahent::putCountryButton(bool down)
{
    // The country button shares its group with the kind buttons: down, it raises them.
    if (down)
        for (QToolButton* other : {BK, BP, BU})
            other->setChecked(false);
    sbKodKraju->setChecked(down);
}

void TFrKontrahent::clearTexts()
{
    SetNip(QString());
    EKodKraju->clear();
    ENazwa->clear();
    EAdres->clear();
}

bool TFrKontrahent::isActiveEdit(const QLineEdit* edit) const
{
    const QWidget* form = window();
    return form && form->focusWidget() == edit;
}

void TFrKontrahent::LoadParty(int id)
{
    if (id == PartyId) return;
    TFKontrahentBPopup::Cisza quiet(FKontrahentBPopup());
    PartyId = id;
    if (id != 0) {
        const FrKontrahentRow row = frKontrahentRead(
            QStringLiteral("select ID_KONTRAHENTA, coalesce(NIPL, '') as KP_NIPL, NAZWA_PELNA, NIPL, KOD_POCZTOWY, "
                           "MIEJSCOWOSC, ULICA_LOKAL, KP_ID_ZDARZENIA, KONTRAHENTUE, PLATNIK_VAT, SYM_KRAJU, "
                           "RODZAJ_TRANSAKCJI_HANDLOWEJ from KONTRAHENT where ID_KONTRAHENTA = :id"),
            {{QStringLiteral("id"), id}});
        PartyKind = 'K';
        for (QToolButton* other : {BP, BU, sbKodKraju})
            other->setChecked(false);
        BK->setChecked(true);
        CountrySymbol = row.text(10);
        EuContractor = row[8].toInt() != 0;
        const QString prefix = row[9].toInt() != 0 ? QStringLiteral("N:") : QStringLiteral("P:");
        if (CountrySymbol.isEmpty())
            putCountryButton(false);
        else
            putCountryButton(CountrySymbol != u"PL" || EuContractor);
        EKodKraju->setText(!sbKodKraju->isHidden() && sbKodKraju->isChecked() ? CountrySymbol : QString());
        const QString nipl = row.text(1);
        SetNip(nipl.isEmpty() ? QString() : prefix + nipl);
        ENazwa->setText(row[2].toString());
        DefaultEventId = row[7].toInt();
        EAdres->setText(TekstAdresu(row.text(4), row.text(5), row.text(6)));
        TransactionCodes = row[11].toString();
    } else {
        ENazwa->clear();
        EAdres->clear();
        SetNip(QString());
        EKodKraju->clear();
        DefaultEventId = 0;
        EuContractor = false;
    }
    RefreshSuperiorUnit();
    showStoredStatus(PobierzStatusWeryfikacjiKontrahenta(id));
}

void TFrKontrahent::SetParty(int id, char kind, const QString& nip, const QString& name, const QString& address,
                             const QString& countryCode, const QString& /*unused*/)
{
    TFKontrahentBPopup::Cisza quiet(FKontrahentBPopup());
    PartyKind = 0;
    QToolButton* button = kind == 'K' || kind == 0 ? BK : kind == 'P' ? BP : BU;
    for (QToolButton* other : {BK, BP, BU, sbKodKraju})
        other->setChecked(other == button);
    BKClick(button);
    if (kind == 'K' || kind == 0)
        LoadParty(id);
    else
        PartyId = id;
    PartyKind = kind;
    if (kind == 'K' && id == 0 && name.contains(QStringLiteral("Zestawienie faktur"))) {
        clearTexts();
    } else if (id != 0 && nip.isEmpty() && name.isEmpty() && address.isEmpty()) {
        ReloadOnly = true;
        const auto reload = qScopeGuard([this] { ReloadOnly = false; });
        BKontrahentClick();
    } else {
        SetNip(nip);
        ENazwa->setText(name);
        EAdres->setText(address);
        EKodKraju->setText(countryCode);
    }
}

void TFrKontrahent::ClearParty(bool keepButtons)
{
    TFKontrahentBPopup::Cisza quiet(FKontrahentBPopup());
    PartyKind = 'K';
    if (!keepButtons) {
        for (QToolButton* other : {BP, BU, sbKodKraju})
            other->setChecked(false);
        BK->setChecked(true);
        EnableEdits(ContractorEditsEnabled);
    }
    LoadParty(0);
    clearTexts();
}

void TFrKontrahent::EnableEdits(bool enabled)
{
    for (QLineEdit* edit : {ENip, ENazwa, EAdres})
        edit->setEnabled(enabled);
}

void TFrKontrahent::EChange(QLineEdit* edit)
{
    const bool nipEdit = edit == ENip;
    QString& previous = nipEdit ? PreviousNipText : PreviousNameText;
    const QString text = edit->text();
    if (text.isEmpty()) {
        TFKontrahentBPopup::Cisza quiet(FKontrahentBPopup());
        LoadParty(0);
        clearTexts();
        SearchDeclined = false;
    }
    if (isActiveEdit(edit) && text.size() < previous.size()) {
        // Deleting characters never searches.
        previous = text;
        return;
    }
    if (!text.isEmpty() && isActiveEdit(edit) && !FKontrahentBPopup().SuppressSearch) search(edit, text);
    previous = text;
    BareNip = GetNip().remove(QStringLiteral("N:")).remove(QStringLiteral("P:"));
    sbKodKraju->setEnabled(!BareNip.isEmpty());
    if (!GetNip().isEmpty() && CzyNIPZKodemKrajuUE(GetNip())) putCountryButton(true);
}

void TFrKontrahent::search(QLineEdit* edit, const QString& text)
{
    TFKontrahentBPopup& popup = FKontrahentBPopup();
    const bool byNip = edit == ENip;
    // The NIP is looked for as NIPL keeps it; a prefix the frame put before it is not typed.
    const QString wanted =
        byNip ? KontrahentNipL(GetNip().remove(QStringLiteral("N:")).remove(QStringLiteral("P:"))) : text;
    if (wanted.isEmpty()) return;
    bool found = false;
    if (popup.isVisible() && popup.ServedFrame == this && popup.Model->ByNip() == byNip &&
        popup.Model->Company() == TAktualnaFirma::ID) {
        found = popup.Locate(wanted);
    } else {
        popup.Prepare(this, TAktualnaFirma::ID, byNip, edit);
        found = popup.Locate(wanted);
        if (PopupLeft == 0 && PopupTopOffset == 0 && PopupBottom == 0) {
            // A form that gives no placement gets the list right under the edit.
            const QPoint under = edit->mapToGlobal(QPoint(0, edit->height()));
            popup.move(under);
        } else {
            const int top = y() + PopupTopOffset + GroupBox2->y() + edit->y() + edit->height() + 20;
            const int height = PopupTopOffset + PopupBottom - top;
            popup.setGeometry(PopupLeft, top, popup.width(), std::max(height, 100));
        }
        if (!SearchDeclined) {
            popup.show();
            popup.raise();
        }
    }
    if (found || SearchDeclined) return;
    const int answer = MsgBox(kFrKontrahentNotFound, QStringLiteral("Uwaga!"),
                              MB_YESNOCANCEL | MB_ICONQUESTION | MB_DEFBUTTON2);
    if (answer == IDYES) {
        addMissing(byNip, text);
    } else if (answer == IDNO) {
        SearchDeclined = false;
    } else {
        SearchDeclined = true;
        popup.hide();
        ENip->end(false);
    }
}

void TFrKontrahent::addMissing(bool fromNip, const QString& text)
{
    FKontrahentBPopup().hide();
    TADOCommand* command = nullptr;
    TQuickCommand independent(command, 0);
    WymianaKontrahenta.Nazwa = fromNip ? QString() : text;
    WymianaKontrahenta.NazwaPelna = fromNip ? QString() : text;
    WymianaKontrahenta.Nip = fromNip ? text : QString();
    const QString id = DataM->InsertRecord(ContractorKind, nullptr, command, true, true);
    if (id.isEmpty()) return;
    TFKontrahentBPopup::Cisza quiet(FKontrahentBPopup());
    LoadParty(WymianaKontrahenta.IdKontrahenta);
    EAdres->setText(WymianaKontrahenta.KodPocztowy + u' ' + WymianaKontrahenta.Miejscowosc + QStringLiteral(", ") +
                    WymianaKontrahenta.UlicaLokal);
    EuContractor = WymianaKontrahenta.KontrahentUE;
}

void TFrKontrahent::BKontrahentClick()
{
    DefaultEventId = 0;
    switch (PartyKind) {
    case 'K':
        loadContractorFromList();
        break;
    case 'P':
        // Employees are chosen from their list once the payroll brings it.
        if (!ReloadOnly && !HasBrowser(EmployeeKind)) {
            ShowNotYetAvailable(QStringLiteral("Pracownicy"));
            return;
        }
        {
            const int id =
                ReloadOnly ? PartyId : DataM->SelectFromBrowser(EmployeeKind, QString::number(PartyId)).toInt();
            if (id != 0) loadPerson('P', id);
        }
        break;
    case 'W': {
        int id = PartyId;
        if (!ReloadOnly) {
            if (HasBrowser(PartnerKind)) {
                id = DataM->SelectFromBrowser(PartnerKind, QString::number(PartyId)).toInt();
            } else {
                TFContextWyborUdzialowca chooser(window(), PartyId);
                id = UiService::Current().RunModal(chooser) == QDialog::Accepted ? chooser.Wybrany() : 0;
            }
        }
        if (id != 0) loadPerson('W', id);
        break;
    }
    default:
        break;
    }
}

void TFrKontrahent::loadContractorFromList()
{
    const int id = ReloadOnly ? PartyId
                              : DataM->SelectFromBrowser(ContractorKind, QString::number(PartyId), Command).toInt();
    if (id == 0) return;
    const FrKontrahentRow row = frKontrahentRead(
        QStringLiteral("select ID_KONTRAHENTA, coalesce(NIPL, '') as KP_NIPL, NAZWA_PELNA, NIPL, KOD_POCZTOWY, "
                       "MIEJSCOWOSC, ULICA_LOKAL, KP_ID_ZDARZENIA, KONTRAHENTUE, PLATNIK_VAT, WartoscStatusuVAT, "
                       "RODZAJ_TRANSAKCJI_HANDLOWEJ, SYM_KRAJU from KP_V_KONTRAHENT where ID_KONTRAHENTA = :id"),
        {{QStringLiteral("id"), id}});
    {
        TFKontrahentBPopup::Cisza quiet(FKontrahentBPopup());
        const QString prefix = row[9].toInt() != 0 ? QStringLiteral("N:") : QStringLiteral("P:");
        const QString nipl = row.text(1);
        SetNip(nipl.isEmpty() ? QString() : prefix + nipl);
        ENazwa->setText(row[2].toString());
        DefaultEventId = row[7].toInt();
        LoadParty(id);
        TransactionCodes = row[11].toString();
        EAdres->setText(TekstAdresu(row.text(4), row.text(5), row.text(6)));
        EuContractor = row[8].toInt() != 0;
        showStoredStatus(row[10].isNull() ? 3 : row[10].toInt());
        if (sbKodKraju->isChecked()) EKodKraju->setText(row.text(12));
    }
    if (TransactionCodeFrame)
        TransactionCodeFrame->ZmienKody(TransactionCodes, QStringLiteral("SW TP"), QStringLiteral(" "));
}

void TFrKontrahent::loadPerson(char kind, int id)
{
    PartyId = id;
    if (kind == 'P') {
        // An employee registered by his PESEL shows it with its prefix, else his NIP.
        const FrKontrahentRow row = frKontrahentRead(
            QStringLiteral("select ID_PRACOWNIKA, case when KP_TYP_EWIDENCJI = 1 then 'P:' || coalesce(PESEL, '') "
                           "else 'N:' || coalesce(NIP, '') end, NAZWISKO, IMIE_1, IMIE_2 from PRACOWNIK "
                           "where ID_PRACOWNIKA = :id"),
            {{QStringLiteral("id"), id}});
        TFKontrahentBPopup::Cisza quiet(FKontrahentBPopup());
        SetNip(row.text(1).size() > 2 ? row.text(1) : QString());
        ENazwa->setText(frKontrahentJoin({row.text(2), row.text(3), row.text(4)}, QStringLiteral(" ")));
        EAdres->setText(frKontrahentPersonAddress(u'P', id, AddressDate));
        showStoredStatus(-1);
        return;
    }
    if (kind != 'W') return;
    const FrKontrahentRow row =
        frKontrahentRead(QStringLiteral("select ID, NIP, NAZWISKO, IMIE_1, IMIE_2 from KP_UDZIALOWIEC where ID = :id"),
                         {{QStringLiteral("id"), id}});
    TFKontrahentBPopup::Cisza quiet(FKontrahentBPopup());
    SetNip(row.text(1));
    // The name of the parts there are: a second first name is often missing.
    ENazwa->setText(frKontrahentJoin({row.text(2), row.text(3), row.text(4)}, QStringLiteral(" ")));
    EAdres->setText(frKontrahentPersonAddress(u'W', id, AddressDate));
    showStoredStatus(-1);
}

void TFrKontrahent::BKClick(QToolButton* sender)
{
    if (sender == BK && BK->isChecked()) {
        if (PartyKind != 'K') {
            ClearParty(true);
            EnableEdits(ContractorEditsEnabled);
        }
        return;
    }
    const char wanted = BP->isChecked() ? 'P' : BU->isChecked() ? 'W' : 0;
    if (wanted == 0 || PartyKind == wanted) return;
    ClearParty(true);
    PartyKind = wanted;
    // Employees and owners are chosen only from their lists.
    EnableEdits(false);
}

void TFrKontrahent::ENipExit()
{
    const QString text = ENip->text();
    if (text.startsWith(QStringLiteral("P:")) || text.startsWith(QStringLiteral("N:")) || MiesiacAktualny.Rok < 2012 ||
        text.isEmpty())
        return;
    bool number = false;
    text.toLongLong(&number);
    TFKontrahentBPopup::Cisza quiet(FKontrahentBPopup());
    if (number && text.size() == 11)
        SetNip(QStringLiteral("P:") + text);
    else
        SetNip(QStringLiteral("N:") + text);
}

void TFrKontrahent::sbKodKrajuClick()
{
    EKodKraju->setText(sbKodKraju->isChecked() ? CountrySymbol : QString());
}

void TFrKontrahent::EKodKrajuChange()
{
    putCountryButton(!EKodKraju->text().isEmpty());
}

void TFrKontrahent::BInfoKodKrajuClick()
{
    TaskMessageBox(MB_ICONINFORMATION,
                   QStringLiteral("W przypadku, kiedy kontrahent posiada jednostkę nadrzędną, której kod kraju powinien "
                                  "być uwidoczniony w pliku JPK, na formatce wprowadzania zapisu księgowego należy "
                                  "wcisnąć przycisk kodu kraju z ikoną globusa. Jeśli kod kraju kontrahenta i kod "
                                  "kraju jednostki nadrzędnej nie są takie same, do pliku JPK trafi kod kraju "
                                  "jednostki nadrzędnej wraz z jego numerem NIP"),
                   QStringLiteral("Informacja o kodzie kraju w przypadku, kiedy kontrahent posiadania jednostkę "
                                  "nadrzędną"));
}

void TFrKontrahent::BUsunKontrahentaClick()
{
    if (TransactionCodeFrame) TransactionCodeFrame->UsunKody(TransactionCodes, QStringLiteral(" "));
    LoadParty(0);
}

int TFrKontrahent::GetPaymentTermDays(int mode)
{
    const QVariant term = frKontrahentLookup(
        QStringLiteral("select ") +
            (mode == 1 ? QStringLiteral("TERMIN_NALEZNOSCI") : QStringLiteral("TERMIN_ZOBOWIAZAN")) +
            QStringLiteral(" from KONTRAHENT where ID_KONTRAHENTA = :id"),
        {{QStringLiteral("id"), PartyId}}, QStringLiteral("termin płatności"));
    return term.toInt();
}

void TFrKontrahent::RefreshSuperiorUnit(int /*unused*/)
{
    if (edJednostkaNadrzedna->isHidden()) return;
    QString text = kFrKontrahentNoSuperior;
    if (DataM) {
        try {
            dormo::db::Recordset row = DataM->BrowseConnection->Query(
                QStringLiteral("select J.NAZWA, J.NIPL from KONTRAHENT J where J.ID_KONTRAHENTA = (select "
                               "K.ID_KONTRAHENTA_JST from KONTRAHENT K where K.ID_KONTRAHENTA = :id)"),
                {{QStringLiteral("id"), PartyId}});
            if (row && !row->AtEnd())
                text = QStringLiteral("Jednostka nadrzędna : ") +
                       frKontrahentJoin({row->Value(0).toString(), row->Value(1).toString()}, QStringLiteral(" "));
        } catch (const Exception& e) {
            THandleException::SaveToEventLog(e, QStringLiteral("Ramka kontrahenta: jednostka nadrzędna"));
        }
    }
    edJednostkaNadrzedna->setText(text);
}

bool TFrKontrahent::MatchesVatNumber(const QString& countryCode, const QString& nip) const
{
    QString mine = GetNip().trimmed();
    if (mine.startsWith(QStringLiteral("N:"))) mine.remove(0, 2);
    QString country = QStringLiteral("PL");
    const QString shown = EKodKraju->text().trimmed().toUpper();
    if (!sbKodKraju->isHidden() && sbKodKraju->isChecked() && !shown.isEmpty()) country = shown;
    return mine == nip && country == countryCode;
}

void TFrKontrahent::FindByVatNumber(const QString& vatNumber)
{
    if (vatNumber.trimmed().isEmpty()) return;
    // A country prefix of two letters, then the number as NIPL keeps it.
    QString compact = vatNumber.trimmed().toUpper();
    compact.remove(u' ');
    QString prefix;
    if (compact.size() > 2 && compact.at(0).isLetter() && compact.at(1).isLetter()) {
        prefix = compact.left(2);
        compact.remove(0, 2);
    }
    const QString number = KontrahentNipL(compact);
    if (prefix.isEmpty() && TWalidator::NIP::IsValid(number)) prefix = QStringLiteral("PL");
    if (MatchesVatNumber(prefix, number)) return;
    QList<int> ids;
    // A failing read is the caller's to show: it must not read as "not found" and offer to add one.
    if (DataM) {
        dormo::db::Recordset rows = DataM->BrowseConnection->Query(
            QStringLiteral("select ID_KONTRAHENTA from KONTRAHENT where ID_FIRMY = :firma and NIPL = :nip and "
                           "coalesce(SYM_KRAJU, 'PL') = :kraj order by ID_KONTRAHENTA limit 2"),
            {{QStringLiteral("firma"), TAktualnaFirma::ID},
             {QStringLiteral("nip"), number},
             {QStringLiteral("kraj"), prefix}});
        for (; rows && !rows->AtEnd(); rows->Next())
            ids << rows->Value(0).toInt();
    }
    if (ids.size() == 1) {
        LoadParty(ids.front());
        return;
    }
    if (ids.size() > 1) {
        ENip->setFocus();
        {
            TFKontrahentBPopup::Cisza quiet(FKontrahentBPopup());
            SetNip(number);
        }
        PreviousNipText.clear();
        EChange(ENip);
        return;
    }
    WymianaKontrahenta.SymKraju = prefix;
    WymianaKontrahenta.Nip = number;
    if (!MsgBoxYesNo(QStringLiteral("W kartotece kontrahentów bieżącej firmy nie istnieje kontrahent\no numerze NIP "
                                    "%1, który jest przypisany do wybranego dokumentu\nw skrzynce odbiorczej.\nCzy "
                                    "chcesz dodać kontrahenta?")
                         .arg(number))) {
        LoadParty(0);
        return;
    }
    FKontrahentBPopup().hide();
    WymianaKontrahenta.Nazwa.clear();
    WymianaKontrahenta.NazwaPelna.clear();
    WymianaKontrahenta.PobierzZGUS = true;
    TADOCommand* command = nullptr;
    TQuickCommand independent(command, 0);
    bool converted = false;
    int id = DataM->InsertRecord(ContractorKind, nullptr, command, true, true).toInt(&converted);
    if (!converted) id = -1;
    if (id < 0) {
        LoadParty(0);
        return;
    }
    TFKontrahentBPopup::Cisza quiet(FKontrahentBPopup());
    LoadParty(id);
}

#include "moc_FrKontrahent.cpp"

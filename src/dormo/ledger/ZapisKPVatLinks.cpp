// The entry form's links to other entries: an advance and the final invoice that settles it, the
// primary document a correction corrects, the source document of an art. 89a correction, and the
// page of VAT positions of an entry with several VAT positions.
//
// The choices run through the ledger list as a chooser limited by a condition with bound values;
// the advance links are written at once on the form's connection, inside the transaction the
// ledger list opened for the entry, so cancelling the entry undoes them.
#include "dormo/ledger/ZapisKPVat.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>

#include <cstdint>
#include <utility>

#include "dormo/contractors/FrKontrahent.h"
#include "dormo/core/Data.h"
#include "dormo/core/Globals.h"
#include "dormo/core/WindowRegistry.h"
#include "dormo/currencies/KwotaWWalucie.h"
#include "dormo/currencies/WyborWaluty.h"
#include "dormo/finance/ListaNotKorygujacych.h"
#include "dormo/finance/WyborKwotyIJejRodzaju.h"
#include "dormo/finance/WyborRozliczenia.h"
#include "dormo/ledger/EntryColumns.h"
#include "dormo/ledger/EntryRow.h"
#include "dormo/ledger/Links.h"
#include "dormo/ledger/ZapisKPVatB.h"
#include "dormo/ledger/ZapisKPVatBusy.h"
#include "dormo/vatentry/KSeFEdycja.h"
#include "dormo/vatentry/StrukturaZapisuVAT.h"
#include "dormo/vatentry/WyborKwotGlownych.h"
#include "dormo/vatentry/WyborTypuVATIOpcji.h"
#include "dormo/vatentry/WyborMPP.h"
#include "dormo/vatentry/WyborVATMarza.h"
#include "dormo/vatregisters/AktualnyRejestrVAT.h"
#include "dormo/bookkeeping/DeductionKinds.h"
#include "dormo/currencies/KursWalutyZDataEdycja.h"
#include "dormo/vatcodes/UstalRodzTransHandl.h"
#include "platform/base/MsgBox.h"
#include "platform/db/ADOConnection.h"
#include "platform/db/Parameters.h"
#include "platform/grid/NumberFormat.h"
#include "platform/quenta/EQuenta.h"
#include "platform/tools/ListaParametrow.h"
#include "platform/vcl/Exception.h"

const QString TFZapisKPVat::OneRateOnly =
    QStringLiteral("W zaliczkach i dokumentach końcowych zapisy mogą być tylko w pojedynczej stawce.");
const QString TFZapisKPVat::OneColumnOnly =
    QStringLiteral("W zaliczkach i dokumentach końcowych zapisy mogą być tylko w pojedynczej kolumnie");

namespace {

const QString kAdvanceMark = QStringLiteral("Zaliczka :");

// Runs the writes under a savepoint of the entry's transaction: a failed statement is undone (and
// on PostgreSQL leaves the transaction usable) and its cause reaches the user.
template <class Work> void inSavepoint(TADOConnection& connection, Work work)
{
    connection.BeginTrans();
    try {
        work();
    } catch (...) {
        connection.RollbackTrans();
        throw;
    }
    connection.CommitTrans();
}

} // namespace

void TFZapisKPVat::connectLinkHandlers()
{
    auto run = [this](auto handler) { return [this, handler] { RunHandler([this, handler] { (this->*handler)(); }); }; };
    connect(cbKoncowa, &QCheckBox::clicked, this, run(&TFZapisKPVat::cbKoncowaClick));
    connect(BInsert, &QPushButton::clicked, this, run(&TFZapisKPVat::BInsertClick));
    connect(BDel, &QPushButton::clicked, this, run(&TFZapisKPVat::BDelClick));
    connect(BPierwotny, &QRadioButton::clicked, this, run(&TFZapisKPVat::BPierwotnyClick));
    connect(BKorygujacy, &QRadioButton::clicked, this, run(&TFZapisKPVat::BKorygujacyClick));
    for (QRadioButton* choice : {BPierwotnyDoPodrzednych, BKorygujacyDoPodrzednych})
        connect(choice, &QRadioButton::clicked, this,
                [this] { RunHandler([this] { SetCorrection(BKorygujacyDoPodrzednych->isChecked()); }); });
    for (QLineEdit* number : {ENumerPierwotnego, ENumerPierwotnegoDoPodrzednych})
        connect(number, &QLineEdit::textEdited, this, [this](const QString& text) { State.CorrectedDocNumber = text; });
    for (QToolButton* choose : {BDokumentPierwotny, BDokumentPierwotnyDoPodrzednych})
        connect(choose, &QToolButton::clicked, this, run(&TFZapisKPVat::BDokumentPierwotnyClick));
    for (QToolButton* drop : {BDokumentPierwotnyCancel, BDokumentPierwotnyCancelDoPodrzednych})
        connect(drop, &QToolButton::clicked, this, run(&TFZapisKPVat::BDokumentPierwotnyCancelClick));
    connect(cbNieDotyczyArt89, &QCheckBox::clicked, this, run(&TFZapisKPVat::cbNieDotyczyArt89Click));
    connect(btWybierzZrodlowy, &QToolButton::clicked, this, run(&TFZapisKPVat::btWybierzZrodlowyClick));
    connect(btUsunDokZrodlowy, &QToolButton::clicked, this, run(&TFZapisKPVat::btUsunDokZrodlowyClick));
    connect(btDodajVAT, &QPushButton::clicked, this, run(&TFZapisKPVat::btDodajVATClick));
    connect(btPoprawVAT, &QPushButton::clicked, this, run(&TFZapisKPVat::btPoprawVATClick));
    connect(dbgPozycjeVAT, &QTableWidget::cellDoubleClicked, this, run(&TFZapisKPVat::btPoprawVATClick));
    connect(btUsunVAT, &QPushButton::clicked, this, run(&TFZapisKPVat::btUsunVATClick));
    ZaliczkaEdit->OnChange = [this](QObject*) { ZaliczkaEditChange(); };
    connect(BNotaKorygujaca, &QToolButton::clicked, this, run(&TFZapisKPVat::BNotaKorygujacaClick));
}

// ---- corrective notes ---------------------------------------------------------------------------

void TFZapisKPVat::BNotaKorygujacaClick()
{
    if (!TFListaNotKorygujacych::ConfirmDocumentDate(GetIssueDate())) return;
    ListaParametrow.AddParametr(QStringLiteral("IDDokumentu"), GetObjectID());
    ListaParametrow.AddParametr(QStringLiteral("AdresKontrahenta"), FrKontrahent->EAdres->text());
    ListaParametrow.AddParametr(QStringLiteral("NIPKontrahenta"), FrKontrahent->EKodKraju->text().trimmed() +
                                                                      FrKontrahent->GetNip());
    ListaParametrow.AddParametr(QStringLiteral("Kontrahent"), FrKontrahent->ENazwa->text());
    ListaParametrow.AddParametr(QStringLiteral("NumerFaktury"), ENumerDowodu->text());
    ListaParametrow.AddParametr(QStringLiteral("PrzedmiotOpodatkowania"), EPrzedmiotOpodatkowania->text());
    ListaParametrow.AddParametr(QStringLiteral("DataFaktury"), GetIssueDate());
    ListaParametrow.AddParametr(QStringLiteral("KierunekFaktury02"), GetDirection() == 2 ? QStringLiteral("2")
                                                                                         : QStringLiteral("1"));
    TFListaNotKorygujacych::Show(this);
}

// ---- advances and final invoices ----------------------------------------------------------------

QString TFZapisKPVat::AdvanceRemark() const
{
    const bool base = KursyWalut->GetCurrency().isEmpty() || KursyWalut->GetCurrency() == QStringLiteral("PLN");
    const double value = base ? ZaliczkaEdit->GetKwotaWWalucieBazowej() : ZaliczkaEdit->GetKwotaWWalucieObcej();
    // The remark is stored and printed as text: plain blanks between the thousands.
    const QString amount = FormatNumber(value, QStringLiteral("#,##0.00")).replace(QChar(0x00a0), u' ');
    const QString remark = EUwagi->text();
    const qsizetype at = remark.indexOf(kAdvanceMark);
    if (at >= 0) {
        // The text before ". Zaliczka :"; a remark that began with the advance's part keeps
        // nothing, and gets no leading ". ".
        QString before = remark.left(at);
        if (before.endsWith(QStringLiteral(". ")))
            before.chop(2);
        if (!cbZaliczka->isChecked())
            return before;
        return before.isEmpty() ? QStringLiteral("Zaliczka : ") + amount : before + QStringLiteral(". Zaliczka : ") + amount;
    }
    if (remark.isEmpty())
        return QStringLiteral("Zaliczka : ") + amount;
    return remark + QStringLiteral(". Zaliczka : ") + amount;
}

void TFZapisKPVat::CheckSingleColumn() const
{
    if (!cbZaliczka->isChecked() && !cbKoncowa->isChecked())
        return;
    if (!IsMultiColumnItem())
        return;
    throw EQuenta(TAktualnaFirma::IdRodzaju == 3 ? OneRateOnly : OneColumnOnly);
}

void TFZapisKPVat::cbZaliczkaClick(QObject* /*sender*/)
{
    // The two boxes exclude each other without running each other's handler.
    {
        const QSignalBlocker quiet(cbKoncowa);
        cbKoncowa->setChecked(false);
    }
    if (cbZaliczka->isChecked()) {
        // An advance books no ledger amount; it takes the main amount and its remark.
        CPobieraj->setChecked(false);
        KwotaDoKsiegiEdit->Clear();
        EUwagi->setText(AdvanceRemark());
        ZaliczkaEdit->setEnabled(true);
        const int tab = Zakladki->indexOf(tsZaliczka);
        Zakladki->setTabVisible(tab, false);
        Zakladki->setTabEnabled(tab, false);
        State.AdvanceStatus = 2;
        if (KwotaGlowna->IsVatGroup())
            ZaliczkaEdit->CopyFromVatLine(KwotaGlowna->VAT);
        else if (KwotaGlowna->IsWithoutVatGroup())
            ZaliczkaEdit->CopyFromAmount(KwotaGlowna->BezVAT);
        else if (KwotaGlowna->IsOtherGroup())
            ZaliczkaEdit->CopyFromAmount(KwotaGlowna->Inna);
        // The remark names the amount the advance took.
        EUwagi->setText(AdvanceRemark());
    } else {
        // No advance: the ledger amount is taken from the main amount again and the advance's remark goes.
        CPobieraj->setChecked(true);
        if (EUwagi->text().contains(QStringLiteral("Zaliczka")))
            EUwagi->setText(AdvanceRemark());
        ZaliczkaEdit->setEnabled(false);
        ZaliczkaEdit->Clear();
    }
    // An advance must stay in one column.
    LZaliczka->setEnabled(ZaliczkaEdit->isEnabled());
    CheckSingleColumn();
}

void TFZapisKPVat::cbKoncowaClick()
{
    const bool ticked = cbKoncowa->isChecked();
    const int tab = Zakladki->indexOf(tsZaliczka);
    Zakladki->setTabVisible(tab, ticked);
    Zakladki->setTabEnabled(tab, ticked);
    tsZaliczka->setEnabled(ticked);
    State.AdvanceStatus = 1;
    if (ticked) {
        {
            const QSignalBlocker quiet(cbZaliczka);
            cbZaliczka->setChecked(false);
        }
        LZaliczka->setEnabled(false);
        ZaliczkaEdit->setEnabled(false);
        ZaliczkaEdit->Clear();
        LoadLinkedAdvances();
        if (EUwagi->text().contains(QStringLiteral("Zaliczka")))
            EUwagi->setText(AdvanceRemark());
    }
    CPobieraj->setChecked(true);
}

void TFZapisKPVat::ZaliczkaEditChange()
{
    if (cbZaliczka->isChecked())
        EUwagi->setText(AdvanceRemark());
}

std::optional<int> TFZapisKPVat::ChooseEntryOfParty(const QString& refusal, const QString& condition,
                                                   QVariantMap values, const QString& initialKey, QStringList* marked)
{
    const int party = FrKontrahent->GetPartyId();
    if (!refusal.isEmpty() && party == 0) {
        MsgBoxStop(refusal);
        Zakladki->setCurrentWidget(TabPodstawowe);
        FrKontrahent->BKontrahentClick();
        return std::nullopt;
    }
    ListaParametrow.AddParametr(
        QStringLiteral("ParametrWyboruZapisu"),
        TWarunekWyboruZapisu::ZapisyKontrahenta(int(State.Direction), party, GetObjectID(), condition, std::move(values))
            .ToVariant());
    if (!DataM)
        return 0;
    return DataM->SelectFromBrowser(TFZapisKPVatB::Kind, initialKey, TargetCommand, true, 0, marked).toInt();
}

namespace {

QString entryCurrency(const QString& currency)
{
    return currency.isEmpty() ? QStringLiteral("PLN") : currency;
}

} // namespace

void TFZapisKPVat::BInsertClick()
{
    TFormBusy busy(State);
    QStringList marked;
    const std::optional<int> chosen = ChooseEntryOfParty(
        QString(), QStringLiteral("data_zapisu <= :wyborData and STATUS_ZALICZKI = 2 and SYM_WALUTY = :wyborWaluta"),
        {{QStringLiteral("wyborData"), GetBookingDate().toString(Qt::ISODate)},
         {QStringLiteral("wyborWaluta"), entryCurrency(KursyWalut->GetCurrency())}},
        QString::number(State.CorrectedEntryId), &marked);
    // The marked advances, or the one chosen when none is marked.
    QList<int> advances;
    for (const QString& key : marked)
        if (key.toInt() > 0)
            advances << key.toInt();
    if (advances.isEmpty() && chosen.value_or(0) > 0)
        advances << *chosen;
    const int id = GetObjectID();
    inSavepoint(db(), [&] {
        for (int advance : advances)
            db().Exec(QStringLiteral("update KP_ZAPIS set IDFryKoncowej = :koncowa, STATUS_ZALICZKI = 3 "
                                     "where ID = :zaliczka and ID <> :koncowa"),
                      {{QStringLiteral("koncowa"), id}, {QStringLiteral("zaliczka"), advance}});
    });
    QStringList listed;
    for (int advance : advances)
        listed << QString::number(advance);
    State.SelectedEntriesInList = listed.join(u',');
    LoadLinkedAdvances();
    State.SelectedEntries.clear();
    UpdateCurrencyLock();
}

void TFZapisKPVat::BDelClick()
{
    const int row = dbListaZaliczek->currentRow();
    const QTableWidgetItem* item = row >= 0 ? dbListaZaliczek->item(row, 0) : nullptr;
    if (!item)
        return;
    const int advance = item->data(Qt::UserRole).toInt();
    inSavepoint(db(), [&] {
        db().Exec(QStringLiteral("update KP_ZAPIS set STATUS_ZALICZKI = 2, IDFryKoncowej = 0 where ID = :id"),
                  {{QStringLiteral("id"), advance}});
    });
    LoadLinkedAdvances();
    EUwagi->setText(GetFinalInvoiceRemark());
    UpdateCurrencyLock();
}

// ---- primary document and art. 89a source -------------------------------------------------------

void TFZapisKPVat::BPierwotnyClick()
{
    SetCorrection(!BPierwotny->isChecked());
    FilterVatLines();
}

void TFZapisKPVat::BKorygujacyClick()
{
    SetCorrection(BKorygujacy->isChecked());
    FilterVatLines();
}

void TFZapisKPVat::BDokumentPierwotnyClick()
{
    TFormBusy busy(State);
    const std::optional<int> chosen = ChooseEntryOfParty(
        QStringLiteral("Przed wyborem dokumentu pierwotnego należy wybrać kontrahenta!"),
        QStringLiteral("data_zapisu <= :wyborData and SYM_WALUTY = :wyborWaluta"),
        {{QStringLiteral("wyborData"), GetBookingDate().toString(Qt::ISODate)},
         {QStringLiteral("wyborWaluta"), entryCurrency(KursyWalut->GetCurrency())}},
        QString::number(State.CorrectedEntryId), nullptr);
    if (chosen.value_or(0) <= 0)
        return;
    Rozliczenie->SetNotSettled(true);
    const QString number = db().Scalar(QStringLiteral("select NR_DOKUMENTU from KP_ZAPIS where ID = :id"),
                                       {{QStringLiteral("id"), *chosen}})
                               .toString();
    SetCorrectedDocNumber(number);
    SetCorrectedEntryId(*chosen);
    UpdateCurrencyLock();
}

void TFZapisKPVat::BDokumentPierwotnyCancelClick()
{
    SetCorrectedEntryId(0);
    SetCorrectedDocNumber(QString());
}

void TFZapisKPVat::cbNieDotyczyArt89Click()
{
    TFormBusy busy(State);
    if (!cbNieDotyczyArt89->isChecked())
        return;
    if (Dormos::CzyDokumentMa(24, GetObjectID(), &db()) != 0) {
        MsgBox(QStringLiteral("Nie można zmienić tego ustawienia, ponieważ w bazie znajdują się zapisy wyrejestrowujące "
                              "kwoty związane z tym dokumentem zgodnie z art 89A ustawy o VAT.\nUsuń najpierw te zapisy "
                              "a potem spróbuj ponownie."),
               QStringLiteral("Informacja"), MB_ICONINFORMATION);
        cbNieDotyczyArt89->setChecked(false);
        return;
    }
    if (State.Vat150SourceId != 0)
        SetVat150Source(0);
}

void TFZapisKPVat::btWybierzZrodlowyClick()
{
    TFormBusy busy(State);
    const std::optional<int> chosen =
        ChooseEntryOfParty(QStringLiteral("Przed wyborem dokumentu należy wybrać kontrahenta!"),
                           TWarunekWyboruZapisu::BezKorektArt89a(), {}, QStringLiteral("0"), nullptr);
    if (chosen.value_or(0) > 0)
        SetVat150Source(*chosen);
}

void TFZapisKPVat::btUsunDokZrodlowyClick()
{
    SetVat150Source(0);
}

// ---- VAT positions ------------------------------------------------------------------------------

void TFZapisKPVat::btDodajVATClick()
{
    TFormBusy busy(State);
    QString refusal;
    if (TAktualnaFirma::IdRodzaju == 1 && (CKolumna->currentText().isEmpty() || GetLedgerColumn() == 0))
        refusal = QStringLiteral("Nie wybrano kolumny zapisu");
    else if (TAktualnaFirma::IdRodzaju == 2 && CKolumna->currentText().isEmpty())
        refusal = QStringLiteral("Wybierz przychód lub rozchód");
    if (!refusal.isEmpty()) {
        MsgBox(refusal, QStringLiteral("Informacja"), MB_ICONINFORMATION);
        Zakladki->setCurrentWidget(TabPodstawowe);
        CKolumna->setFocus();
        return;
    }
    HandDownToPosition();
    // The position is written on the entry's own command, in its transaction.
    const QString added = DataM->InsertRecord(VatPositionKind, nullptr, TargetCommand, false, false);
    ReloadPositions(added.isEmpty() ? 0 : added.toInt());
}

void TFZapisKPVat::btPoprawVATClick()
{
    TFormBusy busy(State);
    const int position = CurrentPositionId();
    if (position == 0)
        return;
    HandDownToPosition();
    DataM->UpdateRecord(VatPositionKind, nullptr, TargetCommand, false, QString::number(position), false, 0);
    ReloadPositions(position);
    dbgPozycjeVAT->setFocus();
}

void TFZapisKPVat::btUsunVATClick()
{
    TFormBusy busy(State);
    const int position = CurrentPositionId();
    if (position == 0)
        return;
    // The question and the right check are the generic delete's own.
    DataM->DeleteRecord(VatPositionKind, nullptr, TargetCommand, false, QString::number(position));
    // A position kept ("Nie") stays the current one.
    ReloadPositions(position);
}

int TFZapisKPVat::CurrentPositionId() const
{
    const int row = dbgPozycjeVAT->currentRow();
    const QTableWidgetItem* item = row >= 0 ? dbgPozycjeVAT->item(row, 0) : nullptr;
    return item ? item->data(Qt::UserRole).toInt() : 0;
}

void TFZapisKPVat::ReloadPositions(int current)
{
    SetTag(TabPozycjeVAT, 0);
    OpenChildPositions();
    SetTag(TabPozycjeVAT, 1);
    for (int r = 0; r < dbgPozycjeVAT->rowCount(); ++r)
        if (dbgPozycjeVAT->item(r, 0) && dbgPozycjeVAT->item(r, 0)->data(Qt::UserRole).toInt() == current)
            dbgPozycjeVAT->selectRow(r);
    LoadChildTotals();
    LoadChildSettlementTotals();
    UpdateCurrencyLock();
    FilterVatLines();
    KwotaRozrachunku->SetKind(GetChildrenAmountKind());
}

void TFZapisKPVat::RememberChildVatType()
{
    // The type of the position the user stands on, so the position knows what it was.
    State.AsLoaded.ChildVatType = -1;
    if (btDodajVAT->isEnabled()) {
        const int row = dbgPozycjeVAT->currentRow();
        if (const QTableWidgetItem* type = row >= 0 ? dbgPozycjeVAT->item(row, 3) : nullptr)
            State.AsLoaded.ChildVatType = qint8(type->text().toInt());
    }
}

void TFZapisKPVat::PrefillVatPosition(TStrukturaZapisuVAT& position)
{
    RememberChildVatType();
    auto day = [](const QDate& date) { return IsEmptyDate(date) ? TDateTime() : TDateTime(date); };
    position.ID_KONTRAHENTA = FrKontrahent->GetPartyId();
    position.Kontrahent_Kod_Kraju = FrKontrahent->EKodKraju->text();
    position.ID_PIERWOTNEGO = State.CorrectedEntryId;
    position.NR_DOKUMENTU = ENumerDowodu->text();
    position.PrzedmiotOpodatkowania = EPrzedmiotOpodatkowania->text();
    position.IDDokumentuNadrzednego = GetObjectID();
    position.FISKALNY = wfcbParagonRODoPodrzednych->isChecked();
    position.NIEFISKALNY = wfcbNiefiskalnyDoPodrzednych->isChecked();
    position.FakturaDoParagonu = wfcbFakturaDoParagonuDoPodrzednych->isChecked();
    position.KOREKTA = State.Correction ? 1 : 0;
    position.NR_DOKUMENTU_PIERWOTNEGO = State.CorrectedDocNumber;
    position.DATA_WYSTAWIENIA_FAKTURY = day(EDataWystawieniaDoPodrzednych->date());
    position.DATA_ODBIORU_FAKTURY = day(EDataOtrzymaniaDoPodrzednych->date());
    position.DATA_ZAPISU = day(GetBookingDate());
    position.MP = CMP->isChecked();
    position.Marza = VATMarza->IsActive();
    position.typ_vat = std::int8_t(GetVatType());
    position.Typ_OSS = std::int8_t(TypVAT->GetOssType());
    position.Wariant_WSTO = std::int8_t(TypVAT->GetWstoVariant());
    position.ODLICZENIE_VAT = GetDeductionCode();
    position.KodOdliczeniaVAT = PobierzKodOdliczeniaVAT(COdliczenieVAT);
    position.bez_odliczenia_typ = 0;
    position.SetSettlementRate(*Rozliczenie);
    position.SetTaxRates(*KursyWalut);
    position.SetKSeF(*KSeF);
}

void TFZapisKPVat::InsertVatPosition(const TStrukturaZapisuVAT& position)
{
    TADOConnection* connection = Connection();
    if (!connection)
        throw Exception(QStringLiteral("Zapis nie ma połączenia z bazą danych: pozycji VAT nie można dopisać."));
    // On the entry's own connection, so inside the entry's transaction.
    Dormos::WstawStrukture(*connection, position);
}

void TFZapisKPVat::HandDownToPosition()
{
    RememberChildVatType();
    // The position editor takes its direction from the current register's variant.
    AktualnyRejestrVAT = {};
    AktualnyRejestrVAT.WariantVAT7 = GetDirection() == 1 ? 1 : 2;
    auto add = [](const char* name, const QVariant& value) {
        ListaParametrow.AddParametr(QString::fromLatin1(name), value);
    };
    add("OperacjaZPoziomuKsiegi", 1);
    add("IDKontrahentaZKsiegi", FrKontrahent->GetPartyId());
    add("KontrahentKodKraju", FrKontrahent->EKodKraju->text());
    add("IDDokumentuPierwotnego", State.CorrectedEntryId);
    add("NumerDowoduKsiegowego", ENumerDowodu->text());
    add("PrzedmiotOpodatkowania", EPrzedmiotOpodatkowania->text());
    add("IDDokumentuNadrzednego", GetObjectID());
    add("KolumnaDokumentuNadrzednego", GetLedgerColumn());
    add("FiskalnyDoPodrzednych", wfcbParagonRODoPodrzednych->isChecked());
    add("NieFiskalnyDoPodrzednych", wfcbNiefiskalnyDoPodrzednych->isChecked());
    add("FakturaDoParagonuDoPodrzednych", wfcbFakturaDoParagonuDoPodrzednych->isChecked());
    add("PierwotnyDoPodrzednych", !State.Correction);
    add("KorygujacyDoPodrzednych", State.Correction);
    add("NumerPierwotnegoDoPodrzednych", State.CorrectedDocNumber);
    add("DataWystawieniaDoPodrzednych", EDataWystawieniaDoPodrzednych->date());
    add("DataOtrzymaniaDoPodrzednych", EDataOtrzymaniaDoPodrzednych->date());
    add("DataSprzedazyDoPodrzednych", GetBookingDate());
    add("FakturaMPDoPodrzednych", CMP->isChecked());
    add("MarzaDoPodrzednych", VATMarza->IsActive());
    add("PoprzedniTypVATPodrzednego", int(State.AsLoaded.ChildVatType));
    add("NieRozliczaj", Rozliczenie->GetNotSettled());
    add("SymbolWaluty", KursyWalut->GetCurrency());
    add("KursRozliczeniaWartosc", Rozliczenie->Kurs ? Rozliczenie->Kurs->GetRate() : 0.0);
    add("KursRozliczeniaPrzelicznik", Rozliczenie->Kurs ? Rozliczenie->Kurs->GetMultiplier() : 1);
    for (const auto& [rate, prefix] : {std::pair{KursyWalut->KursPIT, "KursPIT"}, std::pair{KursyWalut->KursVAT, "KursVAT"}}) {
        const QByteArray name(prefix);
        add((name + "Wartosc").constData(), rate->GetRate());
        add((name + "Przelicznik").constData(), rate->GetMultiplier());
        const QDateTime day = rate->GetRateDate();
        add((name + "Data").constData(), day.isValid() ? QVariant(day.date()) : QVariant());
        add((name + "Status").constData(), rate->GetCheckMode() & 0xFF);
    }
    add("MPPDostepne", !MPP->isHidden());
    add("MPPRodzaj", std::max(0, MPP->GetKind()));
    add("MPPKwotaVAT", MPP->GetVatAmount());
    add("MPPKwotaDobrowolna", MPP->GetMandatoryVatAmount());
    add("WyborRodzTransHandlKody", UstalRodzTransHandl->GetKody());
    add("WyborRodzTransHandlZweryfikowano", UstalRodzTransHandl->Zweryfikowano);
    add("TypVAT", GetVatType());
    add("Typ_OSS", TypVAT->GetOssType());
    add("WariantWSTO", TypVAT->GetWstoVariant());
    add("OdliczenieVAT", GetDeductionCode());
    add("KodOdliczeniaVAT", PobierzKodOdliczeniaVAT(COdliczenieVAT));
    // The invoice's KSeF data: the position is a part of the same invoice.
    KSeF->SaveToParameterList(ListaParametrow);
}

void TFZapisKPVat::dbgPozycjeVATHaveRows()
{
    if (!Zakladki->isTabVisible(Zakladki->indexOf(TabPozycjeVAT)))
        return;
    TypVAT->SetVatTypeEnabled(false);
    CKolumna->setEnabled(TAktualnaFirma::IdRodzaju == 3);
    if (!CKolumna->isEnabled())
        CKolumna->setToolTip(QStringLiteral("Zmiana kolumny jest możliwa tylko przed wprowadzeniem pozycji VAT"));
    BInfoKsiega->setVisible(!CKolumna->isEnabled());
    BZdarzenie->setEnabled(false);
    BInfoZdarzenie->setVisible(true);
    GDokument2->setEnabled(false);
    btPoprawVAT->setEnabled(true);
    btUsunVAT->setEnabled(true);
}

void TFZapisKPVat::dbgPozycjeVATDontHaveRows()
{
    TypVAT->SetVatTypeEnabled(TAktualnaFirma::PlatnikVAT);
    BInfoKsiega->setVisible(false);
    CKolumna->setEnabled(true);
    CKolumna->setToolTip(QString());
    BZdarzenie->setEnabled(true);
    BInfoZdarzenie->setVisible(false);
    GDokument2->setEnabled(true);
    btPoprawVAT->setEnabled(false);
    btUsunVAT->setEnabled(false);
}

// The VAT entry form's commands and options: remarks from the dictionary, the receipt boxes with
// their JPK codes and KSeF marker, "+ 90 dni", the counterparty's payment term and the default of
// "Nie podlega rozliczaniu", the art. 89a and 17b options, the VAT date box and the deduction kind.
#include "dormo/bookkeeping/ColumnUpdates.h"
#include "dormo/framework/InboxLink.h"
#include "dormo/vatentry/KSeFEdycja.h"
#include "dormo/vatregisters/ZapisRejestr.h"

#include "dormo/framework/InboxLink.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include "dormo/bookkeeping/DeductionKinds.h"
#include "dormo/contractors/FrKontrahent.h"
#include "dormo/core/Configuration.h"
#include "dormo/core/Globals.h"
#include "dormo/events/KlasyfikacjeFr.h"
#include "dormo/finance/WyborKwotyIJejRodzaju.h"
#include "dormo/finance/WyborRozliczenia.h"
#include "dormo/framework/MonthYearCombo.h"
#include "dormo/framework/TaskDialog.h"
#include "dormo/framework/UwagiB.h"
#include "dormo/periods/OptionalMessages.h"
#include "dormo/vatcodes/ReceiptOptions.h"
#include "dormo/vatcodes/UstalRodzTransHandl.h"
#include "dormo/vatentry/VatDatePicker.h"
#include "dormo/vatentry/WyborTypuVATIOpcji.h"
#include "platform/base/MsgBox.h"
#include "platform/db/ADOConnection.h"

namespace {
// Sale dates before this year get 90 days, later ones 180.
constexpr int kLongerTermYear = 2013;
} // namespace

// ---- remarks ---------------------------------------------------------------------------------

void TFZapisRejestr::EUwagiChange()
{
    TInboxLink::TBusy busy(Inbox);
    // The stored text is loaded as it was saved; only what the user types is expanded.
    if (!FLoaded)
        return;
    ExpandRemarkAcronym(db(), EUwagi);
}

void TFZapisRejestr::EPrzedmiotOpodatkowaniaChange()
{
    TInboxLink::TBusy busy(Inbox);
    if (!FLoaded)
        return;
    ExpandRemarkAcronym(db(), EPrzedmiotOpodatkowania);
}

void TFZapisRejestr::btUwagiClick(QLineEdit* target)
{
    TInboxLink::TBusy busy(Inbox);
    PickRemark(db(), target);
}

// ---- receipt boxes, codes and the KSeF marker ------------------------------------------------

ReceiptOptions::Boxes TFZapisRejestr::receiptBoxes() const
{
    return {wfcbFakturaDoParagonu, wfcbParagonRO, wfcbNiefiskalny};
}

void TFZapisRejestr::UpdateKSeFMarker(bool always)
{
    const unsigned char marker =
        ReceiptOptions::KSeFMarker(GetDataWystawienia(), GetDataNaliczeniaVAT(), TAktualnaFirma::PlatnikVAT,
                                   TypVAT->GetOssType(), GetVatType(), wfcbParagonRO->isChecked());
    ReceiptOptions::ShowKSeFMarker(*UstalRodzTransHandl, marker, !KSeF->GetKSeFID().isEmpty(), always);
}

void TFZapisRejestr::KSeFIDEditChange() { UpdateKSeFMarker(true); }

bool TFZapisRejestr::HasLedgerNumber()
{
    if (Mode != 2)
        return false;
    const QVariant number = db().Scalar(QStringLiteral("select NR_ZAPISU_KSIEGI from KP_ZAPIS where ID = :id"),
                                        {{QStringLiteral("id"), GetObjectID()}});
    return number.toInt() > 0;
}

void TFZapisRejestr::wfcbFakturaDoParagonuClick()
{
    TInboxLink::TBusy busy(Inbox);
    if (wfcbFakturaDoParagonu->isChecked()) {
        const bool booked = HasLedgerNumber();
        if (booked && ShowOptionalMessage(13) == OptionalAnswerCancel) {
            ReceiptOptions::SetQuietly(wfcbFakturaDoParagonu, false);
            return;
        }
        // The ledger amounts go with the save, inside its transaction: Cancel keeps the stored entry.
        FZeroLedgerOnSave = booked;
    } else {
        FZeroLedgerOnSave = false;
    }
    ReceiptOptions::InvoiceToReceiptClicked(receiptBoxes(), *UstalRodzTransHandl, FDirection == 1);
    sbNiefiskalnyInfo->setVisible(!wfcbNiefiskalny->isHidden());
    UpdateKSeFMarker();
}

void TFZapisRejestr::wfcbParagonROClick()
{
    ReceiptOptions::ReceiptClicked(receiptBoxes(), *UstalRodzTransHandl, FDirection == 1);
    sbNiefiskalnyInfo->setVisible(!wfcbNiefiskalny->isHidden());
    UpdateKSeFMarker();
}

void TFZapisRejestr::wfcbNiefiskalnyClick()
{
    ReceiptOptions::NonFiscalClicked(receiptBoxes(), *UstalRodzTransHandl, FDirection == 1);
}

void TFZapisRejestr::UstalRodzTransHandlAfterSelect()
{
    ReceiptOptions::AfterCodesChosen(receiptBoxes(), *UstalRodzTransHandl);
    // A margin sale holding both margin codes keeps the company's own margin code.
    const QString margin = TAktualnaFirma::KodProceduryMarzy.trimmed();
    if (FDirection == 1 && AktualnyRejestrVAT.Marza && !margin.isEmpty() &&
        UstalRodzTransHandl->IndeksKodu(QStringLiteral("MR_UZ")) >= 0 &&
        UstalRodzTransHandl->IndeksKodu(QStringLiteral("MR_T")) >= 0)
        UstalRodzTransHandl->ZmienKody(margin, QString());
    wfcbNiefiskalny->setVisible(FDirection == 1 && wfcbParagonRO->isChecked());
    sbNiefiskalnyInfo->setVisible(!wfcbNiefiskalny->isHidden());
}

void TFZapisRejestr::UstalRodzTransHandlButtonWyborClick()
{
    TInboxLink::TBusy busy(Inbox);
    UstalRodzTransHandl->Data = TDateTime(std::max(GetDataWystawienia(), GetDataNaliczeniaVAT()));
    UstalRodzTransHandl->TypVAT = static_cast<signed char>(GetVatType());
    UstalRodzTransHandl->Kierunek = FDirection;
    UstalRodzTransHandl->ButtonWyborClick();
    UstalRodzTransHandlAfterSelect();
}

void TFZapisRejestr::UstalRodzTransHandlButtonUsunClick()
{
    ReceiptOptions::BeforeCodesCleared(receiptBoxes(), *UstalRodzTransHandl);
    wfcbNiefiskalny->setVisible(FDirection == 1 && wfcbParagonRO->isChecked());
    sbNiefiskalnyInfo->setVisible(!wfcbNiefiskalny->isHidden());
    UstalRodzTransHandl->ButtonUsunClick();
}

void TFZapisRejestr::ZeroLedgerAmounts()
{
    if (!std::exchange(FZeroLedgerOnSave, false) || Mode != 2)
        return;
    // The ledger amounts of an invoice issued for a receipt are 0; empty columns stay empty.
    Dormos::WyzerujZapis(GetObjectID(), &db());
}

// ---- art. 89a and 17b ------------------------------------------------------------------------

void TFZapisRejestr::cbNieDotyczyArt89Click()
{
    TInboxLink::TBusy busy(Inbox);
    if (!cbNieDotyczyArt89->isChecked())
        return;
    const QVariant referring =
        db().Scalar(QStringLiteral("select ID from KP_ZAPIS where IDVAT150 = :id and ID <> :id order by ID"),
                    {{QStringLiteral("id"), GetObjectID()}});
    if (!referring.isNull()) {
        MsgBox(QStringLiteral("Nie można zmienić tego ustawienia, ponieważ w bazie znajdują się zapisy "
                              "wyrejestrowujące kwoty związane z tym dokumentem zgodnie z art 89A ustawy o VAT.\r\n"
                              "Usuń najpierw te zapisy a potem spróbuj ponownie."),
               QStringLiteral("Informacja"), MB_ICONINFORMATION);
        cbNieDotyczyArt89->setChecked(false);
        return;
    }
    if (FIDVAT150 != 0)
        SetIDVAT150(0);
}

void TFZapisRejestr::sbArt17bClick()
{
    TInboxLink::TBusy busy(Inbox);
    TaskMessageBox(64,
                   QStringLiteral("Zaznaczenie tego pola oznacza, że zapis jest niezwróconą kaucją pobraną za produkty "
                                  "w opakowaniach objętych systemem kaucyjnym ."),
                   QString());
}

// ---- dates and deduction ---------------------------------------------------------------------

void TFZapisRejestr::cbDataNaliczeniaVATClick()
{
    // Unticked, the picker shows "nie określono" and keeps its date.
    static_cast<TVatDatePicker*>(EDataNaliczeniaVAT)->SetUndetermined(!cbDataNaliczeniaVAT->isChecked());
    if (cbDataNaliczeniaVAT->isChecked())
        SetDataNaliczeniaVAT(GetDataWystawienia());
}

void TFZapisRejestr::COdliczenieVATChange()
{
    RefreshDeductionControls();
    if (!FLoaded)
        return;
    const int toLedger = PobierzKwotaDoKsiegi(COdliczenieVAT);
    if (toLedger == 0)
        KwotaDoDochodowego->SetAmountKind(0);
    else if (toLedger > 0)
        KwotaDoDochodowego->SetAmountKind(1);
    const int code = PobierzKodOdliczeniaVAT(COdliczenieVAT);
    if (code >= 400 && code <= 402)
        CMiesiacOdliczeniaFr->cbOkreslony->setChecked(false);
}

void TFZapisRejestr::SelectDeductionByVariant(int variant)
{
    int index = 0;
    switch (variant) {
    case 2: index = 1; break;
    case 4: index = 2; break;
    case 5: index = 3; break;
    case 6: index = 4; break;
    default: index = 0; break;
    }
    if (index < COdliczenieVAT->count())
        COdliczenieVAT->setCurrentIndex(index);
}

void TFZapisRejestr::SetB90Caption(const QDate& saleDate)
{
    B90->setText(saleDate.year() < kLongerTermYear ? QStringLiteral("+ 90 dni") : QStringLiteral("+ 180 dni"));
}

void TFZapisRejestr::B90Click()
{
    const QDate sale = GetDataSprzedazy();
    SetDataOtrzymania(sale.addDays(sale.year() < kLongerTermYear ? 90 : 180));
}

// ---- counterparty and the default of "Nie podlega rozliczaniu" ------------------------------

void TFZapisRejestr::FrKontrahentBKontrahentClick()
{
    TInboxLink::TBusy busy(Inbox);
    // The frame's own handler has already copied the chosen party in.
    FTermFromContractorPending = ProgramOptions::TerminZKontrahenta != 0;
    ApplyNotSettledDefault(FrKontrahent->BKontrahent);
    if (FrKontrahent->BKontrahent->hasFocus())
        focusNextChild();
    if (FrKontrahent->GetPartyId() != 0 && FTermFromContractorPending) {
        // Only contractors keep a payment term; employees and owners keep the default above.
        if (FrKontrahent->PartyKind != 'K')
            return;
        const int days = FrKontrahent->GetPaymentTermDays(FDirection == 1 ? 1 : 2);
        if (days == -1) {
            RozliczenieZLista->SetDaysToPay(0);
            RozliczenieZLista->SetNotSettled(true);
        } else {
            RozliczenieZLista->SetDaysToPay(days);
            RozliczenieZLista->SetNotSettled(false);
        }
        FTermFromContractorPending = false;
    } else {
        RozliczenieZLista->SetNotSettled(true);
        RozliczenieZLista->SetDaysToPay(0);
    }
}

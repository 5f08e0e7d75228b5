// "Zaawansowane" of the entry form's main amounts: the advanced booking of a car's expense. The
// dialog chooses the car, the register and the deductible share; the entry then either books the
// cost part in column 14 itself or becomes the parent of two VAT positions, one with the VAT
// deducted and one with the rest, both written in the entry's transaction.
#include "dormo/ledger/ZapisKPVat.h"

#include <memory>

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

#include "dormo/bookkeeping/DeductionKinds.h"
#include "dormo/cars/CarFunctions.h"
#include "dormo/cars/KsiegowaniaRozszerzone.h"
#include "dormo/contractors/FrKontrahent.h"
#include "dormo/core/Globals.h"
#include "dormo/currencies/KwotaWWalucie.h"
#include "dormo/finance/WyborKwotyIJejRodzaju.h"
#include "dormo/framework/MonthYearCombo.h"
#include "dormo/ledger/CarExpenseSplit.h"
#include "dormo/ledger/Links.h"
#include "dormo/ledger/PrintPreparation.h"
#include "dormo/ledger/ZapisKPVatBusy.h"
#include "dormo/vatentry/KSeFEdycja.h"
#include "dormo/vatentry/LinieVAT.h"
#include "dormo/vatentry/StrukturaZapisuVAT.h"
#include "dormo/vatentry/WyborKwotGlownych.h"
#include "dormo/vatentry/WyborTypuVATIOpcji.h"
#include "dormo/vatrates/StawkiVATPL.h"
#include "dormo/vatregisters/LiniaVATNetto.h"
#include "dormo/vatregisters/LiniaVATPelna.h"
#include "platform/base/MsgBox.h"
#include "platform/base/UiService.h"
#include "platform/db/ADOConnection.h"
#include "platform/quenta/EQuenta.h"


void TFZapisKPVat::KwotaGlownaZaawansowaneClick(QObject* /*sender*/)
{
    TFormBusy busy(State);
    if (CKolumna->currentText().isEmpty()) {
        MsgBox(QStringLiteral("Nie wybrano kolumny zapisu"), QStringLiteral("Informacja"), MB_ICONINFORMATION);
        Zakladki->setCurrentWidget(TabPodstawowe);
        CKolumna->setFocus();
        return;
    }
    TLiniaVATPelna* main = KwotaGlowna->VAT;
    const bool mainEmpty = main->GetNettoWWalucieBazowej() == 0 && main->GetVATWWalucieBazowej() == 0 &&
                           main->GetBruttoWWalucieBazowej() == 0 && main->GetNettoWWalucieObcej() == 0 &&
                           main->GetVATWWalucieObcej() == 0 && main->GetBruttoWWalucieObcej() == 0;
    if (mainEmpty && KwotaGlowna->BezVAT->GetKwotaWWalucieBazowej() == 0) {
        MsgBox(QStringLiteral("Proszę wpisać kwotę."), QStringLiteral("Informacja"), MB_ICONINFORMATION);
        Zakladki->setCurrentWidget(TabPodstawowe);
        KwotaGlowna->setFocus();
        return;
    }
    if (GetMainRate().isEmpty())
        if (const TStawkaVATPL* rate = StawkiVATPL.ZnajdzPoIndeksie(2))
            SetMainRate(rate->Nazwa);

    auto dialog = std::make_unique<TFKsiegowaniaRozszerzone>(this);
    const QDate booking = GetBookingDate();
    dialog->PrepareCarCostsForLedgerEntry(TAktualnaFirma::ID, TAktualnaFirma::IdRodzaju, KwotaGlowna, State.CarId, 0,
                                          booking, VATMarza->IsActive(), GetXRCol(), State.Correction ? 2 : 1,
                                          QStringLiteral("2"));
    if (dialog->ShowModal() != mrOk)
        return;

    KwotaGlowna->SetAdvancedButtonEnabled(false);
    State.CarId = dialog->IdSamochodu;
    const QDate deductionMonth = dialog->MiesiacOdliczenia;
    const int art23 = dialog->Art23;
    const int registerId = dialog->IdRejestruVAT;
    const double percent = dialog->ProcentVATDoOdliczenia;
    const double limit = dialog->LimitOdliczeniaVAT;
    // The entry deducts its own VAT by the dialog's month and register unless the split moves
    // the VAT to its positions.
    if (deductionMonth.isValid()) {
        CMiesiacOdliczeniaFr->cbOkreslony->setChecked(true);
        CMiesiacOdliczeniaFr->cbOkreslonyClick();
        CMiesiacOdliczeniaFr->SetDate(TDateTime(deductionMonth));
    }
    if (registerId > 0)
        State.VatRegisterId = registerId;
    const auto* deducted = dialog->WierszWyliczenia(QStringLiteral("VATODL"));
    const auto* notDeducted = dialog->WierszWyliczenia(QStringLiteral("VATNODL"));

    if (TAktualnaFirma::PlatnikVAT && GetVatType() != 0 && !dialog->Wyliczenie.isEmpty()) {
        if (dialog->Wyliczenie.size() < 2) {
            // Deducted whole: the entry books the cost part itself.
            SetColumn(14);
            CPobieraj->setChecked(false);
            KwotaDoKsiegiEdit->SetKwotaWWalucieBazowej(deducted ? deducted->Kup : 0.0);
        } else {
            splitIntoCarPositions(registerId, deductionMonth, percent, limit, deducted ? deducted->Kup : 0.0,
                                  notDeducted ? notDeducted->Kup : 0.0);
            // Under the limit the positions' cost amounts already hold only the share the act
            // allows, so the entry stays in the ledger with them (there is no separate register
            // of car costs to move it to).
            if (art23 != 1) {
                // Outside the limit the entry is booked as any other: the positions keep the car.
                State.CarId = 0;
                State.CopiedCarId = 0;
            }
        }
    }
    if (cbZaliczka->isChecked())
        cbZaliczkaClick(nullptr);
}

void TFZapisKPVat::splitIntoCarPositions(int registerId, const QDate& deductionMonth, double percent, double limit,
                                         double deductedCost, double otherCost)
{
    LoadChildTotals();
    LoadChildSettlementTotals();

    // D keeps the deductible share, N the rest.
    TStrukturaZapisuVAT D;
    TStrukturaZapisuVAT N;
    const QDate booking = GetBookingDate();
    for (TStrukturaZapisuVAT* position : {&D, &N}) {
        PrefillVatPosition(*position);
        position->ID_REJESTRU_VAT = registerId;
        position->MIESIAC_ODLICZENIA_VAT = deductionMonth.isValid() ? TDateTime(deductionMonth) : TDateTime();
        position->NR_DOKUMENTU = ENumerDowodu->text();
        position->ID_KONTRAHENTA = FrKontrahent->GetPartyId();
        position->Kontrahent_Nip = FrKontrahent->ENip->text();
        position->Kontrahent_Kod_Kraju = FrKontrahent->EKodKraju->text();
        position->Kontrahent_Nazwa = FrKontrahent->ENazwa->text();
        position->Kontrahent_Adres = FrKontrahent->EAdres->text();
        position->TYP_KONTRAHENTA = QStringLiteral("K");
        position->PrzedmiotOpodatkowania = EPrzedmiotOpodatkowania->text();
        position->SetSettlementRate(*Rozliczenie);
        position->SetTaxRates(*KursyWalut);
    }
    // The rates' lines in złoty; "oo" takes no part.
    std::vector<Dormos::TKwotyStawkiVAT> rates;
    const std::pair<TLiniaVATPelna*, const char*> full[] = {
        {LinieVAT->Stawka23, "23"}, {LinieVAT->Stawka22, "22"}, {LinieVAT->Stawka12, "12"}, {LinieVAT->Stawka8, "8"},
        {LinieVAT->Stawka7, "7"},   {LinieVAT->Stawka65, "65"}, {LinieVAT->Stawka6, "5"},   {LinieVAT->Stawka5, "5n"},
        {LinieVAT->Stawka4, "4"},   {LinieVAT->Stawka3, "3"}};
    for (const auto& [line, suffix] : full)
        rates.push_back({QString::fromLatin1(suffix), line->GetNettoWWalucieBazowej(), line->GetVATWWalucieBazowej()});
    const std::pair<TLiniaVATNetto*, const char*> netOnly[] = {
        {LinieVAT->Stawka0, "0"}, {LinieVAT->StawkaNP, "np"}, {LinieVAT->StawkaZW, "zw"}};
    for (const auto& [line, suffix] : netOnly)
        rates.push_back({QString::fromLatin1(suffix), line->GetNettoWWalucieBazowej(), 0.0});
    const Dormos::TPodzialWydatkuSamochodu split =
        Dormos::PodzielWydatekSamochodu(rates, KwotaGlowna->VAT->GetVATWWalucieBazowej(), percent, limit);
    for (const Dormos::TKwotyStawkiVAT& amounts : split.Odliczany)
        D.UstawKwoty(amounts.Sufiks, amounts.Netto, amounts.VAT);
    for (const Dormos::TKwotyStawkiVAT& amounts : split.Nieodliczany)
        N.UstawKwoty(amounts.Sufiks, amounts.Netto, amounts.VAT);

    QString rateCode = GetMainRate();
    rateCode.remove(u'%').remove(u' ');
    for (TStrukturaZapisuVAT* position : {&D, &N}) {
        position->KOD_STAWKI = rateCode;
        position->typ_vat = 4;
        position->RodzajKwotyDoNadrzednego = 2;
        position->RodzajKwotyRozrach = 1;
        position->ID_Samochodu = State.CarId;
        position->Kierunek = GetDirection();
        position->SetKSeF(*KSeF);
    }
    N.ODLICZENIE_VAT = 4;
    N.KodOdliczeniaVAT = 402;
    N.bez_odliczenia_typ = 2;
    D.ODLICZENIE_VAT = GetDeductionCode();
    D.KodOdliczeniaVAT = PobierzKodOdliczeniaVAT(COdliczenieVAT);
    D.bez_odliczenia_typ = 0;
    D.KwotaDoNadrzednego = deductedCost;
    D.KwotaDoNadrzednego_Wal = D.GetNettoWWalucieObcej();
    N.KwotaDoNadrzednego = otherCost;
    N.KwotaDoNadrzednego_Wal = N.GetNettoWWalucieObcej() + N.GetVATWWalucieObcej();

    // Both positions or neither: a failure takes back what was written and reaches the user with
    // the entry as it was, so it is never saved half split.
    TADOConnection* connection = Connection();
    if (!connection)
        throw Exception(QStringLiteral("Zapis nie ma połączenia z bazą danych: pozycji VAT nie można dopisać."));
    connection->RunInTransaction([&](TADOConnection& db) {
        for (TStrukturaZapisuVAT* position : {&D, &N}) {
            // Each is numbered after the one before it was written, so the two never share one.
            int ledgerNumber = 0;
            int registerNumber = 0;
            Dormos::PobierzNrKsiegowania(TAktualnaFirma::ID, registerId, State.CarId, TDateTime(booking), TDateTime(),
                                         TDateTime(), position->MIESIAC_ODLICZENIA_VAT, ledgerNumber, registerNumber,
                                         &db);
            if (registerNumber <= 0)
                throw EQuenta(QStringLiteral("Nie udało się ustalić numeru zapisu w rejestrze VAT dla pozycji z "
                                             "kosztami samochodu; zapis nie został podzielony."));
            position->NR_ZAPISU_REJESTRU = registerNumber;
            InsertVatPosition(*position);
        }
        return true;
    });

    SetColumn(14);
    TypVAT->SetVatType(10);
    TypVAT->SetVatTypeEnabled(false);
    CMP->setEnabled(true);
    KwotaGlowna->BezVAT->Clear();
    KwotaGlowna->BezVAT->setEnabled(false);
    // The positions' list and totals, and the settlement kind they share.
    ReloadPositions(0);
    const bool carShown = Dormos::PowiazanieZarejestrowane(23) && Dormos::CzyDokumentMa(23, State.CarId, connection) != 0;
    lbOpisSamochodu->setText(carShown ? OpisSamochodu(State.CarId, connection) : QString());
    lbOpisSamochodu->setVisible(carShown);
    gbKosztySamochodu->setVisible(carShown);
}

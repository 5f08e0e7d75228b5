// "Zaawansowane" of the entry's main amounts: the advanced booking dialog chooses the deductible
// share p, the entry keeps p % of every VAT amount, and a second row of the same document with the
// rest (deduction kind 402, its own register number, not settled) is written on the entry's
// connection, so it stays or goes with the entry's save. A purchase for a fixed asset's acceptance
// always splits; a car's expense splits when the dialog's calculation gives two rows or more.
#include "dormo/vatregisters/ZapisRejestr.h"

#include <cstdlib>
#include <memory>
#include <utility>
#include <vector>

#include <QCheckBox>
#include <QLineEdit>
#include <QTabWidget>

#include "dormo/bookkeeping/EntrySupport.h"
#include "dormo/cars/KsiegowaniaRozszerzone.h"
#include "dormo/contractors/FrKontrahent.h"
#include "dormo/core/Globals.h"
#include "dormo/currencies/KwotaWWalucie.h"
#include "dormo/finance/WyborKwotyIJejRodzaju.h"
#include "dormo/framework/InboxLink.h"
#include "dormo/framework/MonthYearCombo.h"
#include "dormo/ledger/EntryRow.h"
#include "dormo/vatcodes/UstalRodzTransHandl.h"
#include "dormo/vatentry/KSeFEdycja.h"
#include "dormo/vatentry/LinieVAT.h"
#include "dormo/vatentry/StrukturaZapisuVAT.h"
#include "dormo/vatentry/WyborKwotGlownych.h"
#include "dormo/vatentry/WyborTypuVATIOpcji.h"
#include "dormo/vatregisters/LiniaVATNetto.h"
#include "dormo/vatregisters/LiniaVATPelna.h"
#include "platform/base/MsgBox.h"
#include "platform/db/ADOConnection.h"
#include "platform/editpack/PBNumEdit.h"
#include "platform/quenta/EQuenta.h"

void TFZapisRejestr::KwotaGlownaZaawansowaneClick()
{
    TInboxLink::TBusy busy(Inbox);
    FAdvancedUsed = true;
    if (FPokazZaawansowane)
        SplitForVatPurchase();
    else
        SplitForCarCosts();
}

void TFZapisRejestr::SplitForCarCosts()
{
    TLiniaVATPelna* main = KwotaGlowna->VAT;
    if (main->GetNettoWWalucieBazowej() == 0 && main->GetVATWWalucieBazowej() == 0 &&
        main->GetBruttoWWalucieBazowej() == 0 && main->GetNettoWWalucieObcej() == 0 && main->GetVATWWalucieObcej() == 0 &&
        main->GetBruttoWWalucieObcej() == 0) {
        MsgBox(QStringLiteral("Proszę wpisać kwotę."), QStringLiteral("Informacja"), MB_ICONINFORMATION);
        Zakladki->setCurrentWidget(TabPodstawowe);
        KwotaGlowna->setFocus();
        return;
    }
    auto dialog = std::make_unique<TFKsiegowaniaRozszerzone>(this);
    dialog->PrepareCarCostsForVatEntry(TAktualnaFirma::ID, TAktualnaFirma::IdRodzaju, KwotaGlowna,
                                       CMiesiacOdliczeniaFr->GetDate().Date(), FIDSamochodu, AktualnyRejestrVAT.Id);
    if (dialog->ShowModal() != mrOk)
        return;
    KwotaGlowna->SetAdvancedButtonEnabled(false);
    FIDSamochodu = dialog->IdSamochodu;
    if (dialog->MiesiacOdliczenia.isValid()) {
        if (!CMiesiacOdliczeniaFr->cbOkreslony->isChecked()) {
            CMiesiacOdliczeniaFr->cbOkreslony->setChecked(true);
            CMiesiacOdliczeniaFr->cbOkreslonyClick();
        }
        CMiesiacOdliczeniaFr->SetDate(TDateTime(dialog->MiesiacOdliczenia));
    }
    if (dialog->Wyliczenie.size() >= 2)
        splitAmounts(dialog->ProcentVATDoOdliczenia, true);
    dialog.reset();
    close();
}

void TFZapisRejestr::SplitForVatPurchase()
{
    auto dialog = std::make_unique<TFKsiegowaniaRozszerzone>(this);
    dialog->PrepareVatPurchase(AktualnyRejestrVAT.Id, GetDataOtrzymania(), CMiesiacOdliczeniaFr->GetDate().Date());
    if (dialog->ShowModal() != mrOk)
        return;
    FIDSamochodu = dialog->SamochodZakupKey().toInt();
    const double percent = dialog->edVATDoOdliczeniaZakup->Value();
    KwotaGlowna->SetAdvancedButtonEnabled(false);
    dialog.reset();
    splitAmounts(percent, false);
    OstatniWydzielonyZapisVAT = FSplitRowID;
    close();
}

void TFZapisRejestr::splitAmounts(double percent, bool carCosts)
{
    TStrukturaZapisuVAT row;
    row.DATA_ODBIORU_FAKTURY = TDateTime(GetDataOtrzymania());
    row.DATA_WYSTAWIENIA_FAKTURY = TDateTime(GetDataWystawienia());
    row.Data_Platnosci = TDateTime(GetDataWystawienia());
    row.DATA_ZAPISU = TDateTime(GetDataSprzedazy());
    row.ID_FIRMY = std::abs(TAktualnaFirma::ID);
    row.ID_KONTRAHENTA = FrKontrahent->GetPartyId();
    row.Kontrahent_Nip = FrKontrahent->ENip->text();
    row.Kontrahent_Kod_Kraju = FrKontrahent->EKodKraju->text();
    row.Kontrahent_Nazwa = FrKontrahent->ENazwa->text();
    row.Kontrahent_Adres = FrKontrahent->EAdres->text();
    row.TYP_KONTRAHENTA = QStringLiteral("K");
    row.NR_DOKUMENTU = ENumerDowodu->text();
    row.ID_REJESTRU_VAT = AktualnyRejestrVAT.Id;
    row.ID_Samochodu = FIDSamochodu;
    row.Kierunek = FDirection;
    row.MIESIAC_ODLICZENIA_VAT = CMiesiacOdliczeniaFr->GetDate();
    row.MP = CMP->isChecked();
    row.PrzedmiotOpodatkowania = EPrzedmiotOpodatkowania->text();
    if (carCosts) {
        row.RODZAJ_TRANSAKCJI_HANDLOWEJ = UstalRodzTransHandl->GetKody();
        row.SetKSeF(*KSeF);
    }
    row.SetTaxRates(*KursyWalut);

    // The lines in the order of their rates; "oo" takes no part. Each line's amounts as they
    // were, so a failure part way puts the form back as the user left it.
    const std::vector<std::pair<TLiniaVATPelna*, QString>> full{
        {LinieVAT->Stawka23, QStringLiteral("23")}, {LinieVAT->Stawka22, QStringLiteral("22")},
        {LinieVAT->Stawka12, QStringLiteral("12")}, {LinieVAT->Stawka8, QStringLiteral("8")},
        {LinieVAT->Stawka7, QStringLiteral("7")},   {LinieVAT->Stawka65, QStringLiteral("65")},
        {LinieVAT->Stawka6, QStringLiteral("5")},   {LinieVAT->Stawka5, QStringLiteral("5n")},
        {LinieVAT->Stawka4, QStringLiteral("4")},   {LinieVAT->Stawka3, QStringLiteral("3")}};
    const std::vector<std::pair<TLiniaVATNetto*, QString>> netOnly{{LinieVAT->Stawka0, QStringLiteral("0")},
                                                                   {LinieVAT->StawkaNP, QStringLiteral("np")},
                                                                   {LinieVAT->StawkaZW, QStringLiteral("zw")}};
    std::vector<std::pair<double, double>> before;
    for (const auto& [line, suffix] : full)
        before.emplace_back(line->GetNettoWWalucieBazowej(), line->GetVATWWalucieBazowej());
    for (const auto& [line, suffix] : netOnly)
        before.emplace_back(line->GetNettoWWalucieBazowej(), 0.0);
    const bool recalc = FRecalcOnAnyChange;
    try {
        SetRecalcOnAnyChange(true);
        for (const auto& [line, suffix] : full) {
            double restNet = 0, keptNet = 0, restVat = 0, keptVat = 0;
            Dormos::PodzielKwoteWgProcentu(line->GetNettoWWalucieBazowej(), line->GetVATWWalucieBazowej(), percent, restNet,
                                           keptNet, &restVat, &keptVat);
            row.UstawKwoty(suffix, restNet, restVat);
            line->SetNettoWWalucieBazowej(keptNet);
            line->SetVATWWalucieBazowej(keptVat);
        }
        for (const auto& [line, suffix] : netOnly) {
            double restNet = 0, keptNet = 0;
            Dormos::PodzielKwoteWgProcentu(line->GetNettoWWalucieBazowej(), 0.0, percent, restNet, keptNet);
            row.UstawKwoty(suffix, restNet, 0.0);
            line->SetNettoWWalucieBazowej(keptNet);
        }

        // The second row's own number in the register; without one it is not written at all. The
        // register numbers each car's rows apart, so the row is numbered among the rows of its car.
        const QDate issued = GetDataWystawienia();
        const auto dateOrNull = [](const QDate& d) { return d.isValid() ? QVariant(d.toString(Qt::ISODate)) : QVariant(); };
        const auto numbers = db().ExecProc(QStringLiteral("KP_NrKsiegowaniaPobierz"),
                                           {std::abs(TAktualnaFirma::ID), AktualnyRejestrVAT.Id, FIDSamochodu, dateOrNull(issued),
                                            dateOrNull(GetDataNaliczeniaVAT()), dateOrNull(issued),
                                            dateOrNull(CMiesiacOdliczeniaFr->GetDate().Date())});
        if (!numbers || numbers->AtEnd() || numbers->Value(1).toInt() <= 0)
            throw EQuenta(QStringLiteral("Nie udało się ustalić numeru w rejestrze VAT dla wydzielonej części dokumentu; "
                                         "kwoty nie zostały podzielone."));
        row.NR_ZAPISU_REJESTRU = numbers->Value(1).toInt();

        row.KodOdliczeniaVAT = 402;
        row.Tax_Free = KwotaGlowna->GetTaxFree();
        row.trojstronna = TypVAT->GetTriangular();
        row.typ_vat = std::int8_t(GetVatType());
        row.Wariant_WSTO = std::int8_t(TypVAT->GetWstoVariant());
        row.Typ_OSS = std::int8_t(TypVAT->GetOssType());
        row.nie_rozliczaj = true;
        row.RodzajKwotyRozrach = 2;
        if (carCosts)
            row.RODZAJ_TRANSAKCJI_HANDLOWEJ = UstalRodzTransHandl->GetKody();

        // The entry's settlement still covers the whole document.
        KwotaRozrachunku->SetKind(TWyborKwotyIJejRodzajuNBI::Inna);
        CopyLinesToMainLine();
        const bool guard = std::exchange(FAmountGuard, true);
        KwotaRozrachunku->Kwota->SetKwotaWWalucieBazowej(KwotaGlowna->VAT->GetBruttoWWalucieBazowej() +
                                                         row.GetNettoWWalucieBazowej() + row.GetVATWWalucieBazowej());
        KwotaRozrachunku->Kwota->SetKwotaWWalucieObcej(KwotaGlowna->VAT->GetBruttoWWalucieObcej() +
                                                       row.GetNettoWWalucieObcej() + row.GetVATWWalucieObcej());
        FAmountGuard = guard;

        InsertSplitRow(row);
    } catch (...) {
        size_t i = 0;
        for (const auto& [line, suffix] : full) {
            line->SetNettoWWalucieBazowej(before[i].first);
            line->SetVATWWalucieBazowej(before[i].second);
            ++i;
        }
        for (const auto& [line, suffix] : netOnly)
            line->SetNettoWWalucieBazowej(before[i++].first);
        SetRecalcOnAnyChange(recalc);
        CopyLinesToMainLine();
        KwotaGlowna->SetAdvancedButtonEnabled(true);
        throw;
    }
    SetRecalcOnAnyChange(recalc);
    FSplitDone = true;
}

void TFZapisRejestr::InsertSplitRow(const TStrukturaZapisuVAT& row)
{
    Dormos::WstawStrukture(db(), row);
    FSplitRowID = row.ID;
}

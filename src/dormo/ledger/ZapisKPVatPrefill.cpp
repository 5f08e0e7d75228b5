// Entries that other documents post: the entry form loaded as a new entry and filled with what
// the posting document gives, for the user to check and save as any other entry.
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QToolButton>

#include "dormo/core/Data.h"
#include "dormo/core/Globals.h"
#include "dormo/currencies/KwotaWWalucie.h"
#include "dormo/finance/WyborKwotyIJejRodzaju.h"
#include "dormo/ledger/Links.h"
#include "dormo/ledger/ZapisKPVat.h"
#include "dormo/vatentry/WyborKwotGlownych.h"
#include "dormo/vatentry/WyborTypuVATIOpcji.h"
#include "dormo/vatregisters/LiniaVATPelna.h"
#include "platform/base/HandleException.h"
#include "platform/db/ADODataSet.h"
#include "platform/editpack/PBNumEdit.h"
#include "platform/tools/AlgoTools.h"
#include "platform/vcl/Exception.h"

void TFZapisKPVat::PrepareNew()
{
    Mode = 1;
    RowData = DataM->ActiveRecord;
    // A new entry, never a copy of whatever row the data module held last.
    if (RowData) RowData->Close();
    TargetCommand = DataM->EditCommand;
    PrepareForm(false);
}

void TFZapisKPVat::PrefillEntry(int eventId, const QString& description, const QString& taxationSubject,
                                int sourceObjectId, int sourceObjectType, int statusBit, int settlingInternalDocId,
                                const QDate& date, const QString& documentNumber, double amount, bool netOnly,
                                int column)
{
    PrepareNew();
    SetBookingDate(date);
    State.PrefillEventId = eventId;
    State.Status |= TAlgoTools::SetBit(0, statusBit);
    EOpis->setText(description);
    ENumerDowodu->setText(documentNumber);
    EPrzedmiotOpodatkowania->setText(taxationSubject);
    State.SettlingInternalDocId = settlingInternalDocId;
    try {
        SetColumn(column);
    } catch (const Exception& e) {
        // A column the year's list lacks leaves the choice to the user, who sees it empty; the
        // cause goes to the log.
        THandleException::SaveToEventLog(e, QStringLiteral("TFZapisKPVat::PrefillEntry: kolumna %1").arg(column));
    }
    State.HasPositions = Dormos::CzyDokumentMa(19, GetObjectID(), &db()) != 0;
    TypVAT->SetVatTypeEnabled(TAktualnaFirma::PlatnikVAT && !State.HasPositions);
    CKolumna->setEnabled(!(State.HasPositions && TAktualnaFirma::IdRodzaju != 3));
    BInfoKsiega->setVisible(!CKolumna->isEnabled());
    BZdarzenie->setEnabled(!State.HasPositions);
    if (statusBit == 6) cbPITKasowy->setChecked(false);
    GDokument2->setEnabled(!State.HasPositions);
    if (netOnly) {
        TypVAT->SetVatType(0);
        KwotaGlowna->ShowVatGroup(false);
        KwotaGlowna->ShowWithoutVatGroup(true);
        KwotaGlowna->BezVAT->SetKwotaWWalucieBazowej(amount);
    } else {
        TypVAT->SetVatType(1);
        KwotaGlowna->ShowVatGroup(true);
        KwotaGlowna->ShowWithoutVatGroup(false);
        KwotaGlowna->VAT->SetNettoWWalucieBazowej(amount);
    }
    KwotaDoKsiegiEdit->SetKwotaWWalucieBazowej(amount);
    KwotaRozrachunku->Kwota->SetKwotaWWalucieBazowej(amount);
    KwotaRozrachunku->SetKind(TWyborKwotyIJejRodzajuNBI::Netto);
    State.SourceObjectType = sourceObjectType;
    State.SourceObjectId = sourceObjectId;
    ClearColumnAmounts();
    // A write-off document spreads its amount over the ledger columns of the entries it reverses.
    if (settlingInternalDocId != 0 && statusBit == 4) {
        const std::array<double, 7> k = LoadWriteOffColumns(settlingInternalDocId);
        const std::array<TPBNumEdit*, 7> edits{EK7, EK8, EK10, EK11, EK12, EK13, EK14};
        for (std::size_t i = 0; i < edits.size(); ++i)
            edits[i]->SetValue(k[i]);
    }
    BInfoZdarzenie->setVisible(!BZdarzenie->isEnabled());
}

std::array<double, 7> TFZapisKPVat::LoadWriteOffColumns(int internalDocId)
{
    std::array<double, 7> k{};
    const auto row = db().ExecProc(QStringLiteral("KP_KolumnyWyksiegowujacego"), {internalDocId, 0});
    if (row && !row->AtEnd())
        for (std::size_t i = 0; i < k.size(); ++i)
            k[i] = row->Value(int(i)).toDouble();
    return k;
}

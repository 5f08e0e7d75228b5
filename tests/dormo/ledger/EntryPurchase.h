#pragma once
// A domestic purchase of goods at 23 % typed into the entry form, after the caller has set the
// booking date and the counterparty.

#include <QComboBox>
#include <QDate>
#include <QLineEdit>
#include <QString>

#include "dormo/framework/MonthYearCombo.h"
#include "dormo/ledger/ZapisKPVat.h"
#include "dormo/vatentry/WyborKwotGlownych.h"
#include "dormo/vatentry/WyborTypuVATIOpcji.h"
#include "dormo/vatregisters/LiniaVATPelna.h"

inline void FillPurchase(TFZapisKPVat& form, const QString& number, double net)
{
    form.ENumerDowodu->setText(number);
    form.SetColumn(10);
    // As the user's choice of the column does: the entry becomes a purchase.
    Q_EMIT form.CKolumna->activated(form.CKolumna->currentIndex());
    form.TypVAT->SetVatType(4);
    form.SetMainRate(QStringLiteral("23 %"));
    // The net amount as the line takes it from the user: with its VAT worked out.
    form.KwotaGlowna->VAT->SetNettoWWalucieBazowej(net);
    form.KwotaGlowna->VAT->Recalculate(true);
    // What the amount's handler does after the user's typing: the gross is to be settled.
    form.CopySettlementAmount();
    // VAT deducted in the month of the purchase.
    form.CMiesiacOdliczeniaFr->cbOkreslony->setChecked(true);
    form.CMiesiacOdliczeniaFr->SetDate(TDateTime(QDate(2025, 3, 1)));
}

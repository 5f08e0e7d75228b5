#pragma once
// A purchase typed into the VAT register entry form as a user types it: 23 % chosen from the main
// amounts' rate list, the net typed into its edit, the document number, the seller's name and
// address typed by hand, deducted in a month that is set.

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>

#include <gtest/gtest.h>

#include "dormo/contractors/FrKontrahent.h"
#include "dormo/framework/MonthYearCombo.h"
#include "dormo/vatentry/WyborKwotGlownych.h"
#include "dormo/vatregisters/LiniaVATPelna.h"
#include "dormo/vatregisters/ZapisRejestr.h"
#include "support/Keyboard.h"

// issued: the issue and receipt date, left as the form proposes them when not valid.
inline void TypeVatPurchase(TFZapisRejestr& form, const QString& number, const QString& net, const QString& seller,
                            const QDate& issued = {})
{
    ActivateForKeys(&form);
    QComboBox* rates = form.KwotaGlowna->StawkaVATComboBox;
    const int rate = rates->findText(QStringLiteral("23"), Qt::MatchStartsWith);
    ASSERT_GE(rate, 0);
    rates->setCurrentIndex(rate);
    Q_EMIT rates->activated(rate);
    TypeNumber(&form, form.KwotaGlowna->VAT->NettoWWalucieBazowejEdit, net);
    form.ENumerDowodu->setText(number);
    if (issued.isValid()) {
        form.EDataWystawienia->setDate(issued);
        form.EDataOtrzymania->setDate(issued);
    }
    form.FrKontrahent->ENazwa->setText(seller);
    form.FrKontrahent->EAdres->setText(QStringLiteral("Polna 1, Kraków"));
    if (form.COdliczenieVAT->currentIndex() < 0)
        form.COdliczenieVAT->setCurrentIndex(0);
    if (!form.CMiesiacOdliczeniaFr->cbOkreslony->isChecked())
        form.CMiesiacOdliczeniaFr->cbOkreslony->click();
}

#include "dormo/vat/FirmaGrupaVAT.h"

#include <QCheckBox>
#include <QLayout>
#include <QWidget>

#include "database/procedures/VatGroups.h"
#include "dormo/companies/Firma.h"
#include "dormo/core/Data.h"
#include "dormo/core/WindowRegistry.h"
#include "dormo/framework/FormatkaEdit.h"
#include "dormo/vat/GrupaVATB.h"
#include "platform/tools/ListaParametrow.h"
#include "dormo/vat/WyborGrupyVAT.h"
#include "platform/db/ADOConnection.h"

TFirmaGrupaVAT::TFirmaGrupaVAT(TFFirma* form)
    : QObject(form), m_form(form)
{
    setObjectName(QStringLiteral("FirmaGrupaVAT"));
    QWidget* page = form->findChild<QWidget*>(QStringLiteral("tsGrupaVAT"));
    WyborGrupyVAT = new TWyborGrupyVAT(page ? page : form);
    WyborGrupyVAT->Mode = 2;
    if (page && page->layout()) {
        // Under the box, above the page's closing stretch.
        if (auto* box = qobject_cast<QBoxLayout*>(page->layout()))
            box->insertWidget(1, WyborGrupyVAT);
        else
            page->layout()->addWidget(WyborGrupyVAT);
    }
    WyborGrupyVAT->SetEnabled(false);
    connect(form->CheckBoxUczestnikGrupyVAT, &QCheckBox::toggled, this, &TFirmaGrupaVAT::enable);
}

TFirmaGrupaVAT* TFirmaGrupaVAT::Of(TFFirma* form)
{
    return form ? form->findChild<TFirmaGrupaVAT*>(QStringLiteral("FirmaGrupaVAT"), Qt::FindDirectChildrenOnly) : nullptr;
}

void TFirmaGrupaVAT::enable()
{
    WyborGrupyVAT->SetEnabled(m_form->CheckBoxUczestnikGrupyVAT->isChecked());
}

void TFirmaGrupaVAT::Wczytaj()
{
    TADOConnection& connection = *m_form->Connection();
    WyborGrupyVAT->Connection = &connection;
    m_form->CheckBoxUczestnikGrupyVAT->setChecked(
        dormo::database::CzyNalezyDoGrupyVAT(connection, u'f', m_form->GetObjectID()));
    WyborGrupyVAT->SetMemberType(u'f');
    WyborGrupyVAT->SetMemberId(m_form->GetObjectID());
    enable();
}

void TFirmaGrupaVAT::Zapisz()
{
    if (!m_form->CheckBoxUczestnikGrupyVAT->isChecked())
        dormo::database::UsunCzlonkostwaGrupyVAT(*m_form->Connection(), u'f', m_form->GetObjectID());
}

void RegisterVatGroupFormSteps()
{
    RegisterWindow(QStringLiteral("TFFirma::GrupaVAT"), [](QWidget* owner) {
        auto* form = qobject_cast<TFFirma*>(owner);
        if (form && !TFirmaGrupaVAT::Of(form)) new TFirmaGrupaVAT(form);
        return 1;
    });
    RegisterWindow(QStringLiteral("TFFirma::GrupaVATWczytaj"), [](QWidget* owner) {
        TFirmaGrupaVAT* step = TFirmaGrupaVAT::Of(qobject_cast<TFFirma*>(owner));
        if (!step) return 0;
        step->Wczytaj();
        return 1;
    });
    // The contractor form: the members of the group it is, and its own memberships.
    const auto memberships = [](int mode, QWidget* owner) {
        auto* form = qobject_cast<TFFormatkaEdit*>(owner);
        if (!form) return 0;
        ListaParametrow.AddParametr(QStringLiteral("TypPowiazania"), int(u'k'));
        ListaParametrow.AddParametr(QStringLiteral("IDPowiazania"), form->GetObjectID());
        ListaParametrow.AddParametr(QStringLiteral("Tryb"), mode);
        DataM->SelectFromBrowser(TFGrupaVATB::Kind, QStringLiteral("0"));
        return 1;
    };
    RegisterWindow(QStringLiteral("TFKontrahent::UczestnicyGrupyVAT"),
                   [memberships](QWidget* owner) { return memberships(2, owner); });
    RegisterWindow(QStringLiteral("TFKontrahent::GrupyVAT"), [memberships](QWidget* owner) { return memberships(1, owner); });
    // In the save: a failure fails the save.
    RegisterWindow(QStringLiteral("TFFirma::GrupaVATZapisz"), [](QWidget* owner) {
        TFirmaGrupaVAT* step = TFirmaGrupaVAT::Of(qobject_cast<TFFirma*>(owner));
        if (!step) return 0;
        step->Zapisz();
        return 1;
    });
}

#include "moc_FirmaGrupaVAT.cpp"

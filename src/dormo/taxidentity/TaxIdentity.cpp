#include "dormo/taxidentity/TaxIdentity.h"

#include <QEvent>

#include "dormo/companies/Firma.h"
#include "dormo/contractors/Kontrahent.h"
#include "dormo/contractors/KontrahentB.h"
#include "dormo/core/Application.h"
#include "dormo/core/WindowRegistry.h"
#include "dormo/taxidentity/FirmaGUS.h"
#include "dormo/taxidentity/KontrahentTozsamosc.h"
#include "dormo/taxidentity/StatusVATKontrahentow.h"
#include "dormo/taxidentity/UslugiRejestrow.h"

namespace {

// Runs the register fetch of a new contractor once, when its form is shown.
class TaxIdentityFetchOnShow : public QObject
{
public:
    explicit TaxIdentityFetchOnShow(TFKontrahent* form) : QObject(form), m_form(form)
    {
        form->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_form && event->type() == QEvent::Show) {
            m_form->removeEventFilter(this);
            deleteLater();
            if (TKontrahentTozsamosc* checks = TKontrahentTozsamosc::Of(m_form))
                UruchomObsluge(m_form, [checks] { checks->wfPobierzDaneZGUSClick(); });
        }
        return QObject::eventFilter(watched, event);
    }

private:
    TFKontrahent* m_form;
};

} // namespace

bool UruchomObsluge(QWidget* form, const std::function<void()>& handler)
{
    try {
        handler();
        return true;
    } catch (...) {
        HandleApplicationException(form, std::current_exception());
        return false;
    }
}

void RegisterTaxIdentity()
{
    TUslugiRejestrow::ZadeklarujSekrety();
    RegisterWindow(QStringLiteral("TFFirma::wfPobierzDaneZGUS"), [](QWidget* owner) {
        auto* form = qobject_cast<TFFirma*>(owner);
        if (form && !TFirmaGUS::Of(form)) new TFirmaGUS(form);
        return 1;
    });
    RegisterWindow(QStringLiteral("TFFirma::wfPobierzDaneZGUSClick"), [](QWidget* owner) {
        TFirmaGUS* fetch = TFirmaGUS::Of(qobject_cast<TFFirma*>(owner));
        if (!fetch) return 0;
        return UruchomObsluge(owner, [fetch] { fetch->wfPobierzDaneZGUSClick(); }) ? 1 : 0;
    });
    RegisterWindow(QStringLiteral("TFKontrahent::TozsamoscPodatkowa"), [](QWidget* owner) {
        auto* form = qobject_cast<TFKontrahent*>(owner);
        if (form && !TKontrahentTozsamosc::Of(form)) new TKontrahentTozsamosc(form);
        return 1;
    });
    RegisterWindow(QStringLiteral("TFKontrahent::PobierzZGUSPrzyPokazaniu"), [](QWidget* owner) {
        auto* form = qobject_cast<TFKontrahent*>(owner);
        if (!form) return 0;
        new TaxIdentityFetchOnShow(form);
        return 1;
    });
    // In the save: a failure fails the save.
    RegisterWindow(QStringLiteral("TFKontrahent::ZapiszStatusy"), [](QWidget* owner) {
        TKontrahentTozsamosc* checks = TKontrahentTozsamosc::Of(qobject_cast<TFKontrahent*>(owner));
        if (!checks) return 0;
        checks->ZapiszStatusy();
        return 1;
    });
    RegisterWindow(QStringLiteral("TFKontrahentB::btStatusVATClick"), [](QWidget* owner) {
        auto* list = qobject_cast<TFKontrahentB*>(owner);
        if (!list) return 0;
        TStatusVATKontrahentow::Sprawdz(*list);
        return 1;
    });
    RegisterWindow(QStringLiteral("TFKontrahent::OdswiezDostepnosc"), [](QWidget* owner) {
        TKontrahentTozsamosc* checks = TKontrahentTozsamosc::Of(qobject_cast<TFKontrahent*>(owner));
        if (!checks) return 0;
        checks->OdswiezDostepnosc();
        return 1;
    });
}

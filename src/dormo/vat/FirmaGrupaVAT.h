#pragma once
// The company form's "&Grupa VAT" page: the box "Firma należąca do grupy VAT" enables the group
// line, whose button lists the company's memberships; a company saved with the box cleared
// leaves every group.

#include <QObject>

class TFFirma;
class TWyborGrupyVAT;

class TFirmaGrupaVAT : public QObject
{
    Q_OBJECT
public:
    explicit TFirmaGrupaVAT(TFFirma* form);
    static TFirmaGrupaVAT* Of(TFFirma* form);

    TWyborGrupyVAT* WyborGrupyVAT;

    // After the form loaded its company.
    void Wczytaj();
    // In the save's transaction.
    void Zapisz();

private:
    void enable();
    TFFirma* m_form;
};

// Registers the company form's and the contractor form's VAT-group steps.
void RegisterVatGroupFormSteps();

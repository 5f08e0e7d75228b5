#pragma once
// The company form's fetch of its identity from the REGON register: the button beside the
// REGON, run by itself when the company wizard handed a NIP over. Names, NIP and REGON go to the
// form's edits, the four address texts of the form's white-list part (TFirmaWPVAT) are set and a
// seat address valid from today is written through it; the VAT status and the bank accounts may
// then be fetched from the white list.

#include <QObject>

class QPushButton;
class TFFirma;

class TFirmaGUS : public QObject
{
    Q_OBJECT
public:
    explicit TFirmaGUS(TFFirma* form);

    static TFirmaGUS* Of(const TFFirma* form);

    QPushButton* wfPobierzDaneZGUS;

    void wfPobierzDaneZGUSClick();

private:
    TFFirma* m_form;
};

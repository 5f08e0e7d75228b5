#pragma once
// The company form's fetch of its identity from the REGON register: the button beside the
// REGON, run by itself when the company wizard handed a NIP over. Names, NIP and REGON go to the
// form's edits, a seat address valid from now to the company's address history (one written
// earlier today is replaced), and the VAT status and bank accounts may then be fetched from the
// white list.

#include <QObject>
#include <QString>

class QPushButton;
class TFFirma;

class TFirmaGUS : public QObject
{
    Q_OBJECT
public:
    explicit TFirmaGUS(TFFirma* form);

    static TFirmaGUS* Of(const TFFirma* form);

    QPushButton* wfPobierzDaneZGUS;

    // The address texts kept between the fetch and the writing of the address.
    QString Ulica;
    QString Wojewodztwo;
    QString Miasto;
    QString KodPocztowy;

    void wfPobierzDaneZGUSClick();
    // Writes the address of the kind valid from now on the form's connection: an address of the
    // kind written earlier today is replaced. The street text is split into street, house and
    // flat number.
    void ZapiszAdresSiedziby(const QString& street, const QString& city, const QString& kind,
                             const QString& voivodeship, const QString& postcode);

    // "ul. Długa 5/3" -> {"ul. Długa", "5", "3"}: the last word that begins with a digit is the
    // house number, a part after "/" in it the flat number.
    struct TAdresRozdzielony
    {
        QString Ulica;
        QString NrDomu;
        QString NrLokalu;
    };
    static TAdresRozdzielony RozdzielAdres(const QString& street);

private:
    TFFirma* m_form;
};

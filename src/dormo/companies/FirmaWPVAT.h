#pragma once
// The white-list part of the company form: the VAT-status button beside the NIP, the button
// "Pobierz dane z wykazu podatników VAT", the address texts the register's fetches fill, the
// seat address written from them and what a change of the NIP does.

#include <QDateTime>
#include <QObject>
#include <QString>

class QFormLayout;
class QPushButton;
class TCzynnyPodatnikIkona;
class TFFirma;

class TFirmaWPVAT : public QObject
{
    Q_OBJECT
public:
    // Made by the form once its NIP row is laid out: the button and the status go beside the NIP.
    TFirmaWPVAT(TFFirma& form, QFormLayout* nipRow);
    static TFirmaWPVAT* Of(const TFFirma& form);

    TCzynnyPodatnikIkona* CzynnyPodatnikIkona;
    QPushButton* PobierzZWPVATButton;

    // What the last fetch gave, until the seat address is written.
    QString Ulica;
    QString Wojewodztwo;
    QString Miasto;
    QString KodPocztowy;

    void PobierzZWPVATButtonClick();
    // The fetch: status, accounts and data as asked, for the moment when.
    void PobierzDaneZWPVAT(const QString& nip, bool status, bool accounts, bool data, const QDateTime& when);
    // Writes the seat (or other kind of) address of the company valid from today, replacing one
    // written today, on the form's connection.
    void ZapiszAdresSiedziby(const QString& street, const QString& city, const QString& kind,
                             const QString& voivodeship, const QString& postcode);
    void ENipChange(const QString& text);

private:
    TFFirma& m_form;
};

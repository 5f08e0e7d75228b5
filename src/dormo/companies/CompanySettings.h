#pragma once
// The company settings the company form shows but that live outside the company row: the
// persons responsible for the company's records, the company's IOSS number and PPK month in its
// booking-parameter row, the per-company options, the e-declarations the company uses and its
// choice of VAT rates. Built onto the form's pages; read while the form is prepared and written
// inside its save, on the form's connection, so a cancelled add leaves none of them behind.

#include <array>

#include <QObject>
#include <QString>

class QButtonGroup;
class QCheckBox;
class QLineEdit;
class QListWidget;
class QToolButton;
class QTreeWidget;
class TADOConnection;
class TFFirma;

class TUstawieniaFirmy : public QObject
{
    Q_OBJECT
public:
    explicit TUstawieniaFirmy(TFFirma* form);

    // Responsible persons by scope 1 to 6: the edit (its tag, the property "tag", holds the
    // user's id), the choose and the clear button.
    std::array<QLineEdit*, 6> Odpowiedzialni{};
    std::array<QToolButton*, 6> Wybierz{};
    std::array<QToolButton*, 6> Wyczysc{};
    QLineEdit* ENIPIOSS;
    QButtonGroup* rgMiesiacWplatyPPK;
    // Options.
    QCheckBox* cbDrukujUID;
    QCheckBox* cbDrukujNaglowekUPO;
    QCheckBox* cbDrukujUPO;
    QCheckBox* cbZapisaneJakoGotowe;
    QCheckBox* cbPodpisujacySporzadzajacym;
    QButtonGroup* rgDokadEDeklaracje;
    QButtonGroup* cbPomijajUjemneRK;
    QButtonGroup* rgKsiegowanieReczne;
    QButtonGroup* rgVAT7NettoZakupProp;
    QButtonGroup* rgKorektaDoFVDoParag;
    // Beside the two groups above: both tell when the option counts.
    QToolButton* sbNettoNieodliczone;
    QToolButton* sbKorektaDoFVDoParag;
    QCheckBox* cbUEKdoUEK; // hidden
    QCheckBox* cbDrukujFGPFGS;
    QButtonGroup* cbUCPNipCzyPesel;
    QCheckBox* cbZgodaNaREGON;
    QListWidget* clKonfiguracjaEDeklaracji;
    // Columns: the rate's name, primary documents, corrections (check states); the rate's
    // number in the item's data (Qt::UserRole of column 0).
    QTreeWidget* FTVStawkiVAT;

    // Reads every setting of the company (mode 1: a new company, from the defaults).
    void Wczytaj(int mode, int companyId);
    // The persons and the booking-parameter values; then, after the company's own parameters,
    // the e-declarations, the VAT rates and the options. A failure raises and fails the save.
    void ZapiszOdpowiedzialnychIParametry(int companyId);
    void ZapiszPozostale(int companyId);
    // After a save that succeeded: the rate table takes the company's availability.
    void PoZapisie(int companyId);

    // True for a company that is no VAT payer, or when some rate is ticked for primary documents
    // and some rate for corrections.
    bool StawkiVATWybrane() const;
    // Whether the 6.5 % rate is ticked for either kind of document.
    bool Stawka65Wybrana() const;

    // The user's shown name: surname, first name and login in brackets.
    static QString Personalia(TADOConnection& connection, int userId);

    void WybierzOdpowiedzialnego(int scope);
    void WyczyscOdpowiedzialnego(int scope);

private:
    TADOConnection& connection() const;
    void wczytajOdpowiedzialnego(int scope, int companyId);
    void wczytajParametry(int companyId);
    void wczytajOpcje(bool all, int companyId);
    void wczytajMiesiac24d(int companyId);
    void wczytajEDeklaracje(int mode, int companyId);
    void wczytajStawkiVAT(int mode, int companyId);
    void zapiszOpcje(int companyId);

    TFFirma* m_form;
};

#pragma once
// The one edit form of every dated postal address: a company's (its seat, places of business,
// correspondence and documentation places), a partner's, an employee's and the accounting
// office's. The opener sets the owner (AddressOwner.h) just before it adds or edits through the
// data module. Adding a company address stores one row per ticked kind (seat, correspondence,
// place of business, in this order) and answers the last row's id; the PKD codes entered
// meanwhile go to that row in the same save.

#include <QString>

#include "dormo/framework/FormatkaEdit.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QToolButton;
class QWidget;
class TWFADODataSet;
class TWFDBGrid;

class TFAdres : public TFFormatkaEdit
{
    Q_OBJECT
public:
    explicit TFAdres(QWidget* owner = nullptr);

    static constexpr int PkdKind = 135;

    // The documentation choice of a documentation place.
    QGroupBox* rgAdresyDokumentacji;
    QRadioButton* rbDokBiuro;
    QRadioButton* rbDokSiedziba;
    QRadioButton* rbDokInny;
    // The kind of an edited address.
    QGroupBox* gbRodzajAdresu;
    QRadioButton* rbRodzaj[3];
    // The kinds of a new address.
    QGroupBox* gbRodzajAdresuAll;
    QCheckBox* wfcbSiedziba;
    QCheckBox* wfcbDzialalnosc;
    QCheckBox* wfcbKorespondencja;

    QDateEdit* dtDataOd;
    QPushButton* BPoczatekRoku;
    QCheckBox* cbDataDo;
    QDateEdit* dtDataDo;

    QTabWidget* pcAdres;
    QWidget* tsDaneGlowne;
    QWidget* tbsPKD;

    QGroupBox* gbDodDzialalnosci;
    QCheckBox* cbAdresGlowny;
    QLineEdit* eOpisAdresu;
    QLineEdit* eSubREGON;
    QLineEdit* eNazwaLokalna;

    QGroupBox* pnUrzedy;
    QLabel* lbZUS;
    QLabel* lbGUS;
    QLabel* pnUrzad;
    QLabel* pnZUS;
    QLabel* pnGUS;
    QToolButton* BUrzad;
    QToolButton* BZUS;
    QToolButton* BGUS;

    QComboBox* EWojewodztwo;
    QLineEdit* EPowiat;
    QLineEdit* EGmina;
    QLineEdit* EMiejscowosc;
    QLabel* pnKraj;
    QToolButton* BKraj;
    QLineEdit* EKodPocztowy;
    QLineEdit* EPoczta;
    QLineEdit* ENrDomu;
    QLineEdit* ENrLokalu;
    QLineEdit* EUlica;
    QLineEdit* ETelefon;
    QLineEdit* EFax;
    QLineEdit* EEmail;
    QToolButton* BMail;
    QLineEdit* ESkrytka;
    QLabel* lbEPuap;
    QLineEdit* EPuap;

    TWFADODataSet* dsPKD;
    TWFDBGrid* dbgPKD;
    QPushButton* bDodajPKD;
    QPushButton* bPoprawPKD;
    QPushButton* bUsunPKD;

    // The owner this run serves: its kind, id and caption, read when the form is prepared.
    int Owner = 0;
    int OwnerId = 0;
    QString OwnerName;
    int IDUrzedu = 0; // the tax office, or for a documentation place the link
    int IDZUS = 0;
    int IDGUS = 0;
    QString SymKraju;

    void BOKClick() override;
    void BUrzadClick(int tag);
    void BKrajClick();
    void BPoczatekClick();
    void cbDataDoClick();
    void BMailClick();
    void gbRodzajAdresuClick();
    void wfcbDzialalnoscClick();
    void wfcbKorespondencjaClick();
    void rgAdresyDokumentacjiClick();
    void EnableControls(bool on);
    void UstawZUSiGUS(bool on);
    void WczytajAdresDokumentacji(int link);
    void bDodajPKDClick();
    void bPoprawPKDClick();
    void bUsunPKDClick();
    // The typical-address hint: every change of an address part (and a chosen country) offers
    // the matching typical addresses when the option "PodpowiedzAdresu" is on.
    void EKodPocztowyChange();
    void PodpowiedzAdres(const QString& kraj, const QString& wojewodztwo, const QString& powiat,
                         const QString& gmina, const QString& miejscowosc, const QString& kod,
                         const QString& poczta);
    // Fills the address from the chosen typical address; only for an address form.
    static void WstawAdresTypowy(int id, QObject* form);

    // The selected item of the kind selector (0 seat or residence, 1 place of business or
    // registered residence, 2 correspondence; -1 none).
    int SelectedKind() const;
    // The documentation choice (0 office, 1 seat, 2 other).
    int DocumentationChoice() const;
    // The PKD codes of a company address being added wait under minus the signed-in user's id.
    static int ParkedAddressId();

protected:
    void PrepareForm(bool prepare) override;
    void ApplyChanges(TParameters* parameters) override;
    void AfterSave() override;
    void FormClose(TCloseAction& action) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void PrzygotujListePKD();
    void showOfficeName(int which, int id);
    void setCountry(const QString& symbol);
    void fillParameters(TParameters* parameters, const QString& kindLetter);
    // The statement of one new company row of the kind.
    static QString companyInsert(QChar kind);
    // The letters of the rows an add stores, in their order.
    QString kindsToInsert() const;
    void runInsert(const QString& sql, const QString& kindLetter);

    bool m_firstStreetEntry = false;
    bool m_loading = false;
    bool m_insertingTypical = false;
    QString m_lastKinds; // the rows a company add stores, set by OK
};

// Registers the address and PKD edit forms.
void RegisterAddressForms();

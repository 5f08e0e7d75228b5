#pragma once
// The counterparty picker: the frame through which a record names its counterparty, a contractor
// of the current company, an employee or an owner (partner). It shows the party's tax number
// with its prefix ("N:" NIP, "P:" PESEL), name, one-line address and the country code for JPK
// files; it offers type-ahead on the NIP and the name with the shared drop-down list, the full
// list of the kind, adding a contractor the company does not have yet and loading a party by id
// or from the texts a record stored. The frame writes no table: a contractor is added through
// the contractor form.

#include <functional>

#include <QDate>
#include <QFrame>
#include <QString>

class QGroupBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QToolButton;
class Exception;
class TADOCommand;

// What the frame asks of the record's transaction-code frame when a contractor comes or goes.
class TKodyTransakcjiOdbiorca
{
public:
    virtual ~TKodyTransakcjiOdbiorca() = default;
    // Removes the codes to remove, then puts the codes to add in front (delimited texts).
    virtual void ZmienKody(const QString& doDodania, const QString& doUsuniecia, const QString& separator) = 0;
    // Removes the codes from the record's codes.
    virtual void UsunKody(const QString& kody, const QString& separator) = 0;
};

class TFrKontrahent : public QFrame
{
    Q_OBJECT
public:
    explicit TFrKontrahent(QWidget* owner = nullptr);
    ~TFrKontrahent() override;

    static constexpr int ContractorKind = 4;
    static constexpr int EmployeeKind = 45;
    static constexpr int PartnerKind = 1;

    QGroupBox* GroupBox2;
    QLabel* Label5;
    QLineEdit* ENip;
    QLabel* Label6;
    QLineEdit* ENazwa;
    QLabel* Label1;
    QLineEdit* EAdres;
    QToolButton* BK;
    QToolButton* BP;
    QToolButton* BU;
    QToolButton* sbKodKraju;
    QLineEdit* EKodKraju;
    QToolButton* BInfoKodKraju;
    QLabel* edJednostkaNadrzedna;
    QToolButton* BKontrahent;
    QLabel* LCtrlK;
    QLabel* LF4;
    QToolButton* BUsunKontrahenta;
    // The place of the active-VAT-payer status button: an empty widget with a box layout, into
    // which the status button is put (PutStatusButton). The frame tells it the NIP through
    // NumberShown and the stored status through StoredStatusShown.
    QWidget* CzynnyPodatnikMiejsce;

    // State read and written by the forms that embed the frame.
    int PartyId = 0;
    char PartyKind = 'K';
    bool EuContractor = false;
    QString TransactionCodes;
    TKodyTransakcjiOdbiorca* TransactionCodeFrame = nullptr;
    int DefaultEventId = 0;
    QDate AddressDate;
    int PopupLeft = 0;
    int PopupTopOffset = 0;
    int PopupBottom = 0;
    bool SelectingFromList = false;
    bool ContractorEditsEnabled = true;
    bool SearchDeclined = false;
    QString CountrySymbol;
    QString BareNip;
    QString PreviousNipText;
    QString PreviousNameText;
    bool ReloadOnly = false;
    // The stored active-VAT-payer status shown (0 to 4; 3 not verified).
    int StoredVatStatus = 3;
    // The command the full list of contractors works on (the embedding form's), null for none.
    TADOCommand* Command = nullptr;

    void SetNip(const QString& text);
    QString GetNip() const;
    int GetPartyId() const { return PartyId; }
    void LoadParty(int id);
    void SetParty(int id, char kind, const QString& nip, const QString& name, const QString& address,
                  const QString& countryCode, const QString& unused = {});
    void ClearParty(bool keepButtons);
    void EnableEdits(bool enabled);
    int GetPaymentTermDays(int mode);
    void FindByVatNumber(const QString& vatNumber);
    bool MatchesVatNumber(const QString& countryCode, const QString& nip) const;
    void RefreshSuperiorUnit(int unused = 0);
    // Puts the active-VAT-payer status button into its place in the frame.
    void PutStatusButton(QWidget* button);

    // The one-line address: postcode, a space and city, then ", " and the street when there is one.
    static QString TekstAdresu(const QString& postcode, const QString& city, const QString& street);
    // Whether the text begins with the symbol of a European Union country.
    static bool CzyNIPZKodemKrajuUE(const QString& text);

Q_SIGNALS:
    // The NIP the frame shows now (for the status button).
    void NumberShown(const QString& nip);
    // The stored status of the party (0 to 4), or -1 when the status is hidden (employees, owners).
    void StoredStatusShown(int status);

public Q_SLOTS:
    void EChange(QLineEdit* edit);
    void BKontrahentClick();
    void BKClick(QToolButton* sender);
    void ENipExit();
    void sbKodKrajuClick();
    void EKodKrajuChange();
    void BInfoKodKrajuClick();
    void BUsunKontrahentaClick();
    void EAdresEnter() {}

private:
    void search(QLineEdit* edit, const QString& text);
    void addMissing(bool fromNip, const QString& text);
    void loadContractorFromList();
    void loadPerson(char kind, int id);
    void putCountryButton(bool down);
    void clearTexts();
    void showStoredStatus(int status);
    bool isActiveEdit(const QLineEdit* edit) const;
};

// The stored active-VAT-payer status of a contractor (0 to 4): the newest stored check, or 3
// ("Nieweryfikowany") when there is none or for id 0. A failing read is logged and reads as 3.
int PobierzStatusWeryfikacjiKontrahenta(int contractorId);

// Shows an exception that ended a handler of the picker or of its list through the program's
// handler of exceptions; RunPickerHandler runs a handler so.
void ShowPickerException(QObject* sender, const Exception& e);
void RunPickerHandler(QObject* sender, const std::function<void()>& handler);

#pragma once
// The contractor form's checks of the contractor's tax identity: the effects of a change of the
// NIP, the REGON fetch, the VIES check of an EU VAT number and its printout, the white-list
// fetch, the VAT-group marks and the KSeF identifier's key filter. The object lives with the
// form and keeps what the save stores: whether register data were fetched and the VIES answer.

#include <functional>

#include <QDate>
#include <QObject>
#include <QString>

class QCheckBox;
class QPushButton;
class QToolButton;
class TFKontrahent;

class TKontrahentTozsamosc : public QObject
{
    Q_OBJECT
public:
    explicit TKontrahentTozsamosc(TFKontrahent* form);

    static TKontrahentTozsamosc* Of(const TFKontrahent* form);

    // Today's date as the KSeF rule reads it (tests set another day).
    static std::function<QDate()> Dzisiaj;

    QPushButton* wfPobierzDaneZGUS;
    QPushButton* PobierzZWPVATButton;
    QPushButton* btSprawdzCzyUE;
    QPushButton* btDrukujOdpowiedzVIES;
    QCheckBox* CheckBoxUczestnikGrupyVAT;
    QToolButton* WyborGrupyVAT;
    QPushButton* ButtonUczestnicyGrupyVAT;

    // For one opening of the form; stored by the save.
    bool PobranoZGUS = false;
    bool SprawdzonoVIES = false;
    int StatusVIES = 0;

    void ENipChange();
    void wfPobierzDaneZGUSClick();
    bool CzyNadpisacDane();
    void btSprawdzCzyUEClick();
    void btDrukujOdpowiedzVIESClick();
    void PobierzZWPVATButtonClick();
    void PobierzDaneZWPVAT(const QString& nip, const QDateTime& date, bool status, bool data, bool accounts);
    void CheckBoxGrupaVATClick();
    // Whether the contractor is stored with the group mark the form shows.
    bool ZapisanyJakWFormatce() const;
    void CheckBoxUczestnikGrupyVATClick();
    void OdswiezDostepnosc();
    // The save's step: the register fetch and the VIES answer become the contractor's stored
    // statuses, on the form's connection inside the save.
    void ZapiszStatusy();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void zapiszStatus(int kind, int status);

    TFKontrahent* m_form;
    // The contractor whose VAT-group membership the box shows (read once per record).
    int m_memberShown = 0;
};

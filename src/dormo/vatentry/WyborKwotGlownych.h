#pragma once
// The main amount of an entry in one of four shapes, shown one at a time as the entry's VAT type
// decides: a VAT line with a Polish rate, an amount without VAT, another amount (the 0 % amount of
// an export or an intra-community supply, with "Tax free"), or a VAT line with another member
// state's rate for an OSS/IOSS sale. When the shown shape changes, the amount already entered
// moves into the new one instead of being lost. The owning forms reach into the holders directly.

#include <array>
#include <functional>

#include <QFrame>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class TKwotaWWalucie;
class TLiniaVATPelna;
class TStawkaVATPL;
class TStawkaVATUE;
class TWyborStawkiVATUE;
struct TKraj;

class TWyborKwotGlownych : public QFrame
{
    Q_OBJECT
public:
    explicit TWyborKwotGlownych(QWidget* parent = nullptr);

    enum class Group
    {
        None = -1,
        Vat = 0,
        WithoutVat = 1,
        Other = 2,
        Wsto = 3,
    };

    QGroupBox* VATGroupBox;
    QComboBox* StawkaVATComboBox;
    QLabel* StawkaVATPanel;
    TLiniaVATPelna* VAT;
    QLabel* VATNettoStaticText;
    QLabel* VATVATStaticText;
    QLabel* VATBruttoStaticText;

    QGroupBox* BezVATGroupBox;
    QLabel* BezVATOpisLabel;
    TKwotaWWalucie* BezVAT;

    QGroupBox* InnaGroupBox;
    QLabel* InnaOpisLabel;
    TKwotaWWalucie* Inna;
    QCheckBox* TaxFreeCheckBox;

    QGroupBox* WSTOGroupBox;
    TWyborStawkiVATUE* WyborStawkiVATUE;
    QLabel* KrajRozpWysLabel;
    QComboBox* KrajRozpWysComboBox;
    TLiniaVATPelna* WSTO;
    QLabel* WSTONettoStaticText;
    QLabel* WSTOVATStaticText;
    QLabel* WSTOBruttoStaticText;

    QGroupBox* Art17Ust1GroupBox;
    QRadioButton* TowarRadioButton;
    QRadioButton* UslugaRadioButton;
    QPushButton* ZaawansowaneButton;

    // The group hidden by the last change of visibility: where the next shown group takes its
    // amount from.
    Group PreviousGroup = Group::None;

    std::function<void(QObject* sender)> OnAdvanced;
    std::function<void(QObject* sender)> OnArt17Change;
    std::function<void(QObject* sender)> OnRateChange;

    void Init();
    QWidget* FocusableControl();

    void ShowVatGroup(bool show);
    void ShowWithoutVatGroup(bool show);
    void ShowOtherGroup(bool show);
    void ShowWstoGroup(bool show);
    bool IsVatGroup() const;
    bool IsWithoutVatGroup() const;
    bool IsOtherGroup() const;
    bool IsWstoGroup() const;
    bool IsAnyGroup() const;
    void MoveAmountsToShownGroup();

    // The rate list holds the rates by their number (Indeks); the asterisk rate (1) stands for
    // all rates and shows "Wszystkie" in place of the list.
    void SetVatRate(TStawkaVATPL* rate);
    TStawkaVATPL* GetVatRate() const;
    // Whether the main line stands for several rates: the amounts are then in the rate lines.
    bool HasSeveralRates() const;
    void SetWstoRate(TStawkaVATUE* rate);
    TStawkaVATUE* GetWstoRate() const;

    void SetTaxFree(bool taxFree);
    bool GetTaxFree() const;
    void SetTaxFreeEnabled(bool enabled);
    void ShowArt17Group(bool show);
    void SetArt17Services(bool services);
    bool IsArt17Services() const;
    void SetArt17Goods(bool goods);
    void ShowAdvancedButton(bool show);
    void SetAdvancedButtonEnabled(bool enabled);
    void SetGroupDescription(const QString& text);
    // Selects the first country of the list with the same symbol; false (selection kept) when
    // there is none.
    bool SetDispatchCountry(const TKraj* country);
    TKraj* GetDispatchCountry() const;

public Q_SLOTS:
    void ZaawansowaneButtonClick();
    void Art17Ust1Change(QObject* sender);
    void StawkaVATComboBoxSelect(QObject* sender);
    void VATStawkaVATChange(QObject* sender);
    void WSTOStawkaVATSelect(QObject* sender);
    void WSTOStawkaVATChange(QObject* sender);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QGroupBox* box(Group group) const;
    void showGroup(Group group, bool show);
    void moveAmount(Group from, Group to);
    void layOut();
    void setRadio(QRadioButton* button, bool checked);
    QLabel* captionOf(QObject* edit) const;
};

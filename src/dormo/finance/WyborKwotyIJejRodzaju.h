#pragma once
// Which amount of an entry a further use takes, and that amount: "Netto", "Brutto" or "Inna" (an
// amount typed in), and in the four-kind variant also "Nabycie Środka Trwałego". The kind is the
// state of the radio buttons, the amount the embedded amount frame; selecting a kind from code
// runs the click handler as a click would, clearing the buttons does not.

#include <functional>

#include <QWidget>

class QGridLayout;
class QGroupBox;
class QRadioButton;
class TKwotaWWalucie;

class TWyborKwotyIJejRodzajuNBI : public QWidget
{
    Q_OBJECT
public:
    explicit TWyborKwotyIJejRodzajuNBI(QWidget* owner = nullptr);

    QGroupBox* Grupa;
    QRadioButton* NettoRadioButton;
    QRadioButton* BruttoRadioButton;
    QRadioButton* InnaRadioButton;
    TKwotaWWalucie* Kwota;

    // Kind codes; None when no button is selected.
    enum Kind
    {
        None = -1,
        Netto = 0,
        Brutto = 1,
        Inna = 2,
        NabycieST = 3
    };
    using KindClick = std::function<void(QObject* sender)>;

    virtual QWidget* FocusableControl();
    virtual void SetKindEnabled(bool enabled);
    virtual bool GetKindEnabled() const;
    virtual void SetKind(int kind);
    virtual int GetKind() const;
    virtual void SetOnKindClick(KindClick handler);
    virtual KindClick GetOnKindClick() const { return m_onKindClick; }
    virtual void Reset();

protected:
    // The buttons in kind order.
    virtual QList<QRadioButton*> KindButtons() const;
    // Clears the given buttons without a click.
    static void clear(const QList<QRadioButton*>& buttons);
    void connectKind(QRadioButton* button);

    QGridLayout* m_grid = nullptr;

private:
    KindClick m_onKindClick;
};

class TWyborKwotyIJejRodzajuNBIN : public TWyborKwotyIJejRodzajuNBI
{
    Q_OBJECT
public:
    explicit TWyborKwotyIJejRodzajuNBIN(QWidget* owner = nullptr);

    QRadioButton* NabycieSTRadioButton;

    QWidget* FocusableControl() override;
    void SetKindEnabled(bool enabled) override;

    // 0 to 3 select that kind, 255 clears all four, any other value does nothing.
    void SetAmountKind(quint8 kind);
    int GetAmountKind() const;
    void SetAssetPurchaseEnabled(bool enabled);

protected:
    QList<QRadioButton*> KindButtons() const override;
};

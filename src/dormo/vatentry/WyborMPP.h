#pragma once
// The split-payment marking of an entry: the kind (none, mandatory, voluntary), the document's
// total VAT and, for the mandatory kind, the VAT that falls under mandatory split payment. It
// shows, enables and hides its controls by the kind and reports every change; it computes and
// validates nothing. Only a flat-rate company types the total VAT itself: elsewhere the entry
// form keeps it equal to the entry's own VAT.

#include <functional>

#include <QFrame>

class QButtonGroup;
class QGroupBox;
class QLabel;
class QRadioButton;
class TPBNumEdit;

class TWyborMPP : public QFrame
{
    Q_OBJECT
public:
    explicit TWyborMPP(QWidget* parent = nullptr);

    // Kinds, stored in MPP_Rodzaj.
    static constexpr int Brak = 0;
    static constexpr int Obowiazkowy = 1;
    static constexpr int Dobrowolny = 2;

    QGroupBox* RodzajRadioGroup;
    QButtonGroup* RodzajButtons;
    QLabel* KwotaVATLabel;
    TPBNumEdit* KwotaVATEdit;
    QLabel* KwotaDobrowolnaLabel;
    TPBNumEdit* KwotaDobrowolnaEdit;
    QLabel* Label1;
    QLabel* Label2;

    // Fixed when the frame is made: the current company keeps the flat-rate register.
    const bool KwotaVATWpisywana;
    bool PowiadamiajOZmianach = true;
    std::function<void(QObject* control, TWyborMPP* frame)> OnZmiana;

    void Init();
    void SetKind(int kind);
    // The selected kind; -1 when none is.
    int GetKind() const;
    void SetVatAmount(double amount);
    double GetVatAmount() const;
    void SetMandatoryVatAmount(double amount);
    double GetMandatoryVatAmount() const;
    bool Focused() const;

public Q_SLOTS:
    void RodzajRadioGroupClick();
    void KwotaVATEditChange();
    void KwotaDobrowolnaEditChange();

protected:
    void changeEvent(QEvent* event) override;

private:
    void refresh();
    void changed(QObject* control);
};

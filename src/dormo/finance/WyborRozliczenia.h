#pragma once
// The payment term with the settlement choice of an entry: "Nie podlega rozliczaniu" (the entry
// never takes part in settlements) and, for an entry paid on receipt in a foreign currency, the
// rate of that immediate settlement ("Kurs rozliczenia"). The variant with a list adds the
// documents that settle the entry below the term.

#include <functional>

#include <QString>

#include "dormo/finance/WyborTerminuPlatnosci.h"

class QCheckBox;
class TKursWalutyEdycja;
class TListaDokumentowRozliczajacych;

class TWyborRozliczenia : public TWyborTerminuPlatnosci
{
    Q_OBJECT
public:
    explicit TWyborRozliczenia(QWidget* owner = nullptr);

    QCheckBox* NieRozliczanyCheckbox = nullptr;
    TKursWalutyEdycja* Kurs = nullptr;

    std::function<void(QObject* sender)> OnRozliczanyChange;

    void SetNotSettled(bool notSettled);
    bool GetNotSettled() const;
    void SetSettled(bool settled) { SetNotSettled(!settled); }
    bool IsSettled() const { return !GetNotSettled(); }
    // Subject to settlement, 0 days and a currency other than "PLN" (none counts as another).
    bool IsImmediateForeignSettlement() const;
    QString Currency() const { return m_currency; }
    // Disabling a frame whose entry is subject to settlement first takes the entry out of it.
    void SetEnabled(bool enabled);

    virtual void SetCurrency(const QString& symbol);
    void UpdateControls() override;
    QWidget* FocusableControl() override;
    void Reset() override;
    bool Focused() const override;

    void NieRozliczanyCheckboxClick(QObject* sender);

private:
    QString m_currency;
};

class TWyborRozliczeniaZLista : public TWyborRozliczenia
{
    Q_OBJECT
public:
    explicit TWyborRozliczeniaZLista(QWidget* owner = nullptr);

    TListaDokumentowRozliczajacych* Dokumenty;

    void SetCurrency(const QString& symbol) override;
    void Reset() override;
};

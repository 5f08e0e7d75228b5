#pragma once
// The editor of one currency of the currency file: its symbol, name, country and multiplier.
// OK refuses an empty symbol, a missing country, a multiplier below 1, a symbol another row
// has, and a symbol in use elsewhere being renamed; a row another user changed meanwhile is
// saved only after the user agreed, and one deleted meanwhile never.

#include "dormo/framework/FormatkaEdit.h"

class QLineEdit;
class QToolButton;
class TPBNumEdit;

class TFWaluta : public TFFormatkaEdit
{
    Q_OBJECT
public:
    explicit TFWaluta(QWidget* owner = nullptr);

    QLineEdit* SymbolWalutyEdit;
    QLineEdit* NazwaWalutyEdit;
    QLineEdit* SymbolKrajuEdit;
    QToolButton* WyborKrajuButton;
    TPBNumEdit* PrzelicznikWalutyEdit;

    static constexpr const char* InsertSql =
        "Insert Into waluty (Sym_Waluty, Sym_Kraju, Nazwa, Mnoznik_Waluty, Numer)\r\n"
        "\tValues (:SymbolWaluty, :SymbolKraju, :NazwaWaluty, :PrzelicznikWaluty, 0)";
    static constexpr const char* UpdateSql = "Update Waluty Set\r\n\t\tSym_Waluty = :SymbolWaluty,  \r\n"
                                             "\t\tSym_Kraju = :SymbolKraju,  \r\n\t\tNazwa = :NazwaWaluty,\r\n"
                                             "\t\tMnoznik_Waluty = :PrzelicznikWaluty\r\n"
                                             "\tWhere Sym_Waluty = :OldSymbolWaluty";

    void BOKClick() override;

public Q_SLOTS:
    void SymbolWalutyEditChange();
    void WyborKrajuButtonClick();

protected:
    void PrepareForm(bool prepare) override;
    void ApplyChanges(TParameters* parameters) override;
    void AfterSave() override;

private:
    bool symbolExists(const QString& symbol);
    int multiplier() const;

    QString m_oldSymbol;
    QString m_name;
    QString m_country;
    int m_multiplier = 1;
};

// Registers the currency list (kind 40) and the currency editor.
void RegisterCurrencies();

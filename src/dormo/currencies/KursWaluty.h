#pragma once
// One rate of a rate table (kind 141): its source and target currency, the buying, selling and
// mid rate, the multiplier and the inverse-relation mark. Opened only by the rate-table form,
// which names the table, its bank and the bank's type in the named parameters "IDDatyKursow",
// "IDBanku" and "TypBanku". And the list of all rates with their table's date and bank, whose
// rows open their rate tables.

#include "dormo/framework/BrowserTree.h"
#include "dormo/framework/FormatkaEdit.h"

class QCheckBox;
class TFPoleWskazania;
class TPBNumEdit;

// The default multiplier of a currency in the currency file (NULL counts as 1); -1 when the file
// has no such currency.
int DomyslnyPrzelicznik(const QString& symbol);

class TFKursWaluty : public TFFormatkaEdit
{
    Q_OBJECT
public:
    explicit TFKursWaluty(QWidget* owner = nullptr);

    TFPoleWskazania* WskazWaluteZrodlowa;
    TFPoleWskazania* WskazWaluteDocelowa;
    TPBNumEdit* KursZakupuEdit;
    TPBNumEdit* KursSprzedazyEdit;
    TPBNumEdit* KursSredniEdit;
    QCheckBox* LiczSredniCheckBox;
    TPBNumEdit* PrzelicznikWalutyEdit;
    QCheckBox* PrzezOdwrotoscCheckBox;

    static constexpr const char* InsertSql =
        "Insert Into V_KURS_WALUTY(ID_DATY_KURSU, SYMBOL_ZRODLOWEJ, SYMBOL_DOCELOWEJ, KURS_ZAKUPU, KURS_SREDNI, "
        "KURS_SPRZEDAZY, PRZELICZNIK, PRZEZ_ODWROTNOSC)\r\n\tValues (:ID_DATY_KURSU, :SYMBOL_ZRODLOWEJ, "
        ":SYMBOL_DOCELOWEJ, :KURS_ZAKUPU, :KURS_SREDNI, :KURS_SPRZEDAZY, :PRZELICZNIK, :PRZEZ_ODWROTNOSC)\r\n"
        "returning ID";
    static constexpr const char* UpdateSql =
        "Update V_KURS_WALUTY  Set\r\n\tSYMBOL_ZRODLOWEJ = :SYMBOL_ZRODLOWEJ,\r\n\tSYMBOL_DOCELOWEJ = "
        ":SYMBOL_DOCELOWEJ,\r\n\tKURS_ZAKUPU = :KURS_ZAKUPU,\r\n\tKURS_SPRZEDAZY = :KURS_SPRZEDAZY,\r\n\tKURS_SREDNI "
        "= :KURS_SREDNI,\r\n\tPRZELICZNIK = :PRZELICZNIK,\r\n\tPRZEZ_ODWROTNOSC = :PRZEZ_ODWROTNOSC\r\n\tWhere ID = "
        ":ID\r\n";

    // The mean of the buying and the selling rate to 0.0001.
    double LiczKursSredni() const;

    void BOKClick() override;

protected:
    void PrepareForm(bool prepare) override;
    void ApplyChanges(TParameters* parameters) override;

private:
    void rateChanged();
    void midChanged();
    void currencyChanged();
    void enableByBankType();
    void setMid(double value);
    QString source() const;
    QString target() const;

    int m_table = 0;
    int m_bank = 0;
    int m_bankType = 0;
    bool m_settingMid = false;
};

// The list of every rate; it acts on the rate tables of its rows (kind 142).
class TFKursyWalutB : public TFBrowserTree
{
    Q_OBJECT
public:
    explicit TFKursyWalutB(QWidget* owner = nullptr);
};

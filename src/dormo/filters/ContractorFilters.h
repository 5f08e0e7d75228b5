#pragma once
// The filter components of the contractors list: the contractor's flags, kind, town,
// voivodeship, VAT-payer status, country and GDPR date, and the free-text component any list
// uses on a column of its own; and the kind of an office in the offices list.

#include <functional>
#include <utility>
#include <vector>

#include "dormo/framework/FilterComponent.h"

// A free-text condition on a column, for custom-filter lines only: "zawiera", "zaczyna się" and
// the comparisons, the typed value bound.
class TFCText : public TFilterComponent
{
public:
    TFCText(TFilterHost* browser, const QString& column, const QString& caption, int id);

    void BuildConditionFromText(const QString& valueText, const QString& operatorSql, SQLInfo& info) override;

private:
    QString m_column;
};

// A component with a fixed list of value nodes, each giving its own condition; the custom-filter
// dialog offers the same values.
class TFCKontrahentWartosci : public TFilterComponent
{
public:
    using Condition = std::function<QString(int value, SQLInfo& info)>;
    TFCKontrahentWartosci(TFilterHost* browser, const QString& caption, int id,
                          std::vector<std::pair<QString, int>> values, Condition condition);

    QTreeWidgetItem* BuildCondition(QTreeWidgetItem* node, int value, SQLInfo& info) override;
    void FillTree(TFilterHost* browser, QTreeWidgetItem* headerNode, int tag) override;
    void FillCustomFilterValues(TFFilter& dialog, int lineIndex) override;

protected:
    // The value nodes; a descendant whose list comes from the database reads it here.
    virtual std::vector<std::pair<QString, int>> Values();

private:
    std::vector<std::pair<QString, int>> m_values;
    Condition m_condition;
};

// "Podlega ewidencji NIP" (401): "Tak" platnik_vat=1, "Nie" platnik_vat=0.
class TFCKontrahentPlatnikVAT : public TFCKontrahentWartosci
{
public:
    explicit TFCKontrahentPlatnikVAT(TFilterHost* browser);
};

// "Płatnik VAT" (413): the same on KP_platnik_vat.
class TFCKontrahentKP_PlatnikVAT : public TFCKontrahentWartosci
{
public:
    explicit TFCKontrahentKP_PlatnikVAT(TFilterHost* browser);
};

// "Typ" (402): "Dostawca" and "Odbiorca".
class TFCKontrahentTyp : public TFCKontrahentWartosci
{
public:
    explicit TFCKontrahentTyp(TFilterHost* browser);
};

// "Grupa VAT" (744).
class TFCKontrahentGrupaVAT : public TFCKontrahentWartosci
{
public:
    explicit TFCKontrahentGrupaVAT(TFilterHost* browser);
};

// "Status podatnika VAT" (724): the newest stored VAT-payer status, 0 to 4.
class TFCStatusPodatnikaVAT : public TFCKontrahentWartosci
{
public:
    explicit TFCStatusPodatnikaVAT(TFilterHost* browser);
};

// "Województwo" (403): the sixteen voivodeships, valued 1 to 16 in their order.
class TFCKontrahentWojewodztwo : public TFCKontrahentWartosci
{
public:
    explicit TFCKontrahentWojewodztwo(TFilterHost* browser);
    static const QStringList& Names();
};

// "Data RODO" (759): GDPR dates 5, 10 or 50 years old and older; no date never matches.
class TFCRODOData : public TFCKontrahentWartosci
{
public:
    explicit TFCRODOData(TFilterHost* browser);
};

// "Kod kraju" (733): every country and "--: Brak"; a node's value is the code of its two-letter
// symbol (first letter * 100 + second letter), 0 for no country.
class TFCKodKrajuKontrahenta : public TFCKontrahentWartosci
{
public:
    explicit TFCKodKrajuKontrahenta(TFilterHost* browser);
    static int CountryCode(const QString& symbol);
    static QString CountrySymbol(int code);

protected:
    std::vector<std::pair<QString, int>> Values() override;
};

// "Miejscowość" (404): the town as typed in a custom-filter line; not offered in the menu.
class TFCKontrahentMiasto : public TFCText
{
public:
    explicit TFCKontrahentMiasto(TFilterHost* browser);
};

// "Typ urzędu" (703): the kind of an office, "Urząd Skarbowy" (1), "ZUS" (2) or "GUS" (3).
class TFCTypUrzedu : public TFCKontrahentWartosci
{
public:
    explicit TFCTypUrzedu(TFilterHost* browser);
};

// "Obiekty powiązane" (725) of the VAT-status statements: what a statement was made for, the
// VAT-7 declaration (3), the VAT-ZD attachment (49) or a VAT register (6), with the current
// company's registers below "Rejestr VAT" as minus their ids. A register node is told from
// "Wszystkie" (-1) by its place under "Rejestr VAT", so the register of id 1 is not "every one".
class TFCObiektPowiazanyZWeryfVAT : public TFilterComponent
{
public:
    explicit TFCObiektPowiazanyZWeryfVAT(TFilterHost* browser);

    QTreeWidgetItem* BuildCondition(QTreeWidgetItem* node, int value, SQLInfo& info) override;
    void FillTree(TFilterHost* browser, QTreeWidgetItem* headerNode, int tag) override;
    void FillCustomFilterValues(TFFilter& dialog, int lineIndex) override;

private:
    // The current company's VAT registers: name and minus id.
    std::vector<std::pair<QString, int>> Registers();
};

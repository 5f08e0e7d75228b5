#pragma once
// The filter components of the financial documents list (and of the lists that keep the same
// columns): the date of a custom-filter line, the recipient's kind, the document type and
// direction, the state of settlement, the contractor of a document or an entry, and the
// currency.

#include <QStringList>

#include "dormo/filters/ContractorFilters.h"
#include "dormo/filters/GenericFilters.h"

// "Data" (301): custom-filter lines only; "data", the operator and the line's date (bound).
class TFCDFData : public TFCData
{
public:
    explicit TFCDFData(TFilterHost* browser);
};

// "Typ odbiorcy" (302): "Kontrahent" K, "Pracownik" P, "Urząd" U, "Właściciel" W.
class TFCDFTypOdbiorcy : public TFCKontrahentWartosci
{
public:
    explicit TFCDFTypOdbiorcy(TFilterHost* browser);
};

// "Typ dokumentu" (303): "Przelew" 1, "Zapłata" 2, "Kasa" 3, "Płatność" 4; each selects the
// outgoing type and its incoming twin (n and 100 + n).
class TFCDFTypDokumentu : public TFCKontrahentWartosci
{
public:
    explicit TFCDFTypDokumentu(TFilterHost* browser);
};

// "Kierunek płatności" (304): 1 outgoing (types below 100), any other value incoming.
class TFCDFKierunek : public TFCKontrahentWartosci
{
public:
    explicit TFCDFKierunek(TFilterHost* browser);
};

// "Stan rozliczenia" (305): "Nie rozlicza" 1, "Rozlicza częścią" 2, "Rozlicza całością" 3.
// The state is read from the remaining share (PozostaloPr, the same in every currency), so a
// foreign document compares like a document in złoty.
class TFCRozliczanie : public TFCKontrahentWartosci
{
public:
    explicit TFCRozliczanie(TFilterHost* browser);
};

// "Kontrahent" (103): a contractor of the current company, chosen in the tree or through the
// contractors list in a custom-filter line. The financial documents list (kind 36) keeps the
// party in typ_platnika/id_platnika, the entry lists in typ_kontrahenta/id_kontrahenta.
// A company may have tens of thousands of contractors: the tree lists those the user picked
// into it through the contractors list (kept with the saved tree), not all of them.
class TFCZapisKontrahent : public TFilterComponent
{
public:
    TFCZapisKontrahent(TFilterHost* browser, int browserKind);

    QTreeWidgetItem* BuildCondition(QTreeWidgetItem* node, int value, SQLInfo& info) override;
    // "Wszyscy" alone: a new node lists no contractor until one is picked into it.
    void FillTree(TFilterHost* browser, QTreeWidgetItem* headerNode, int tag) override;
    // "Wszyscy" and the kept contractors still of the company, by name, read in one statement.
    void FillSavedTree(TFilterHost* browser, QTreeWidgetItem* headerNode, int tag, const QList<int>& kept) override;
    bool KeepsValueNode(int value) const override;
    // The contractors list as a selection dialog; the chosen contractor's node, added in name
    // order when it is not listed yet.
    QTreeWidgetItem* PickIntoTree(QTreeWidgetItem* headerNode, int current) override;
    int SelectValue(int currentId, QString& text) override;

private:
    int m_browserKind;
};

// "Waluta" (720): the currencies of the currency file, read when the list is made; a currency's
// value is a number made of its symbol's letters, so stored filters keep naming the same
// currency when others are added.
class TFCWaluta : public TFilterComponent
{
public:
    TFCWaluta(TFilterHost* browser, const QString& column);

    QTreeWidgetItem* BuildCondition(QTreeWidgetItem* node, int value, SQLInfo& info) override;
    void FillTree(TFilterHost* browser, QTreeWidgetItem* headerNode, int tag) override;
    void FillCustomFilterValues(TFFilter& dialog, int lineIndex) override;

    static int CurrencyCode(const QString& symbol);
    static QString CurrencySymbol(int code);

private:
    QString m_column;
    QStringList m_symbols;
};

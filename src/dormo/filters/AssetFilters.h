#pragma once
// The filter components of the fixed-asset and equipment lists: the asset's status, kind,
// acquisition document, strike-off reason, classification and storage place, and the equipment
// in use in a period.

#include <vector>

#include <QDate>
#include <QHash>
#include <QDateTime>
#include <QString>

#include "dormo/filters/ContractorFilters.h"

// A fixed list of value nodes headed by "Wszystkie" (-1, no condition); the custom-filter dialog
// offers the values without "Wszystkie".
class TFCWartosciZWszystkimi : public TFCKontrahentWartosci
{
public:
    TFCWartosciZWszystkimi(TFilterHost* browser, const QString& caption, int id,
                           std::vector<std::pair<QString, int>> values, Condition condition);
    void FillCustomFilterValues(TFFilter& dialog, int lineIndex) override;
};

// "Status" (101): "Aktywny" 1, "Nieaktywny" 2, "Wykreślony" 3.
class TFCSTStatus : public TFCWartosciZWszystkimi
{
public:
    explicit TFCSTStatus(TFilterHost* browser);
};

// "Rodzaj" (102): "Środki trwałe" 1, "Wartości niematerialne lub prawne" 2.
class TFCSTRodzaj : public TFCWartosciZWszystkimi
{
public:
    explicit TFCSTRodzaj(TFilterHost* browser);
};

// "Dok. nabycia" (796): the letter of the acquisition document; a node's value is the letter's
// character code.
class TFCSTRodzajDokNabycia : public TFCWartosciZWszystkimi
{
public:
    explicit TFCSTRodzajDokNabycia(TFilterHost* browser);
};

// "Przyczyna wykreślenia" (797): the letter of the strike-off reason, of struck-off assets only.
class TFCSTPrzyczynaWykreslenia : public TFCWartosciZWszystkimi
{
public:
    explicit TFCSTPrzyczynaWykreslenia(TFilterHost* browser);
};

// A classification the component has shown or looked up: its id and its code, and the caption
// its node was last made with ("kod. nazwa"; empty while none was).
struct TKRSTStruct
{
    int Id = 0;
    QString Kod;
    QString Caption;
};

// "Klasyfikacje ŚT" (104): the classifications by code as text; the condition compares the
// asset's code, so the component remembers the code of every id it has shown or looked up. An id
// it never met (a saved custom filter read after a restart) has its code read once.
class TFCSTKRST : public TFilterComponent
{
public:
    explicit TFCSTKRST(TFilterHost* browser);

    QTreeWidgetItem* BuildCondition(QTreeWidgetItem* node, int value, SQLInfo& info) override;
    void FillTree(TFilterHost* browser, QTreeWidgetItem* headerNode, int tag) override;
    int SelectValue(int currentId, QString& text) override;

    // Every id met once, with the code it had when last read.
    const std::vector<TKRSTStruct>& Recorded() const { return m_recorded; }

private:
    // Records the id's code, or gives an id met before its new code. hint: where the id is likely
    // recorded (a fill meets the classifications in the order of the fill before).
    TKRSTStruct& record(int id, const QString& code, size_t hint = size_t(-1));
    const TKRSTStruct* recorded(int id) const;

    std::vector<TKRSTStruct> m_recorded;
    QHash<int, size_t> m_positions; // the place of each id in m_recorded
};

// "Miejsce" (103): the storage places of the current company, read at every fill; the look-up
// opens the places list.
class TFCSTMiejsce : public TFilterComponent
{
public:
    explicit TFCSTMiejsce(TFilterHost* browser);

    QTreeWidgetItem* BuildCondition(QTreeWidgetItem* node, int value, SQLInfo& info) override;
    void FillTree(TFilterHost* browser, QTreeWidgetItem* headerNode, int tag) override;
    int SelectValue(int currentId, QString& text) override;
};

// Equipment in use in a period: acquired by its end and not liquidated before its start. An item
// without an acquisition date counts as acquired long ago.
class TFCWUzyciu : public TFilterComponent
{
public:
    TFCWUzyciu(TFilterHost* browser, const QString& caption, int id);

    QTreeWidgetItem* BuildCondition(QTreeWidgetItem* node, int value, SQLInfo& info) override;
    void FillTree(TFilterHost* browser, QTreeWidgetItem* headerNode, int tag) override;
    void FillCustomFilterValues(TFFilter& dialog, int lineIndex) override;

    // The condition of value at the moment now with the accounting month given by its first day;
    // empty for a value that gives none.
    static QString Condition(int value, const QDateTime& now, const QDate& accountingMonth, SQLInfo& info);
};

// The Sunday on or before now's day at now's time of day, and seven days later: a period from the
// Monday after the first to the second, both as ISO text.
std::pair<QString, QString> CurrentWeekBounds(const QDateTime& now);

#pragma once
// Every file linked to a record of the current company, or of the current partner in a
// partner's context (kind 83, "Dokumenty powiązane"): filtered by the kind of record, opened
// with the desktop's program, and leading to the record it belongs to.

#include <utility>
#include <vector>

#include "dormo/filters/ContractorFilters.h"
#include "dormo/framework/BrowserTree.h"

class QPushButton;

// "Rodzaj dokumentu" (121): the kinds of record that carry linked documents, read once.
class TFCRodzajDokumentu : public TFCKontrahentWartosci
{
public:
    explicit TFCRodzajDokumentu(TFilterHost* browser);
};

class TFDokumentyPowiazaneB : public TFBrowserTree
{
    Q_OBJECT
public:
    explicit TFDokumentyPowiazaneB(QWidget* owner = nullptr);

    static constexpr int Kind = 83;

    QPushButton* BOtworz; // "O&twórz"

    // "select <key> from <table> where <key> = " of a kind's record, empty for a kind without one.
    static QString SQLPozycji(int kind);

public Q_SLOTS:
    void BOtworzClick();
    void mBlank1Click();
};

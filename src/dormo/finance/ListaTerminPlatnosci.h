#pragma once
// The payment terms of one entry beside the descriptions of the chosen term. Terms and
// descriptions are added, edited and deleted through their editors (kinds 188 and 189) on the
// data module's edit command, so while an entry form holds its transaction open they are saved
// or dropped with the entry.

#include <QWidget>

class QGroupBox;
class QSplitter;
class TFrBrowser;
class TWFDBGrid;

class TListaTerminPlatnosci : public QWidget
{
    Q_OBJECT
public:
    explicit TListaTerminPlatnosci(QWidget* owner = nullptr);

    QGroupBox* TerminGrupa;
    QGroupBox* OpisGrupa;
    QSplitter* Splitter;
    TFrBrowser* Terminy; // the terms list with its "&Dodaj", "&Popraw", "&Usuń"
    TFrBrowser* Opisy;   // the descriptions of the current term
    TWFDBGrid* TerminGrid;
    TWFDBGrid* OpisGrid;

    void Init();
    void SetEntryId(int id);
    int EntryId() const { return m_entryId; }
    void ReloadTerms();
    void SetTermId(int id);
    int TermId() const { return m_termId; }
    void ReloadDescriptions();

private:
    void termSelectionChanged();
    void updateButtons();

    int m_entryId = -1;
    int m_termId = -1;
};

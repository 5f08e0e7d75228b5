#pragma once
// The key and value pairs of one entry, embedded in the entry forms: the list with add, edit and
// delete through the pair editor (kind 187). The host form sets the entry it shows; a new entry
// (id 0 or less) lists nothing and offers no add. The pairs are written on the host form's
// command, so a pair added inside an entry form that is then cancelled is rolled back with it.

#include "dormo/framework/FrBrowser.h"

class TADOCommand;

class TListaKluczWartosc : public TFrBrowser
{
    Q_OBJECT
public:
    explicit TListaKluczWartosc(QWidget* owner = nullptr);

    // The names the entry forms know the controls by.
    QWidget* ButtonPanel;
    QPushButton* InsertButton; // "&Dodaj"
    QPushButton* UpdateButton; // "&Popraw"
    QPushButton* DeleteButton; // "&Usuń"
    TWFDBGrid* ListaGrid;
    TWFADODataSet* ListaDataSet;

    static constexpr const char* ListSql =
        "Select ID_KP_ZAPIS_KLUCZ_WARTOSC, ID_KP_ZAPIS, KLUCZ, WARTOSC From KP_ZAPIS_KLUCZ_WARTOSC With(NoLock)";

    // Resets the list and reads it again; the host form's command (null: the data module's edit
    // command) carries the pairs' statements and the list's reads.
    void Init(TADOCommand* command = nullptr);
    // Shows the pairs of another entry; the entry shown already is not read again.
    void SetEntryId(int id);
    int EntryId() const { return m_entryId; }
    void Reload();

    void InsertButtonClick();
    void UpdateButtonClick();
    void DeleteButtonClick();

    void DBGridHaveRows() override;
    void DBGridDontHaveRows() override;

private:
    int m_entryId = -1;
};

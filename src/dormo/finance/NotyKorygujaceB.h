#pragma once
// Every corrective note of the current company ("Noty korygujące", kind 96) with the number,
// date and contractor of the entry it corrects: changed through the note form, printed, and
// leading to the corrected entry. Notes are added and deleted from their entry's list.

#include "dormo/framework/BrowserTree.h"

class QAction;

class TFNotyKorygujaceB : public TFBrowserTree
{
    Q_OBJECT
public:
    explicit TFNotyKorygujaceB(QWidget* owner = nullptr);

    static constexpr int Kind = 96;

    QAction* mZapisKorygowany; // "Pokaż" / "Zapis korygowany"

    void ApplyFilter(bool reset) override;

public Q_SLOTS:
    void BDrukujNotaClick();
    void mZapisKorygowanyClick();
};

// The browser, the note form, the printout and the program-wide state of notes.
void RegisterCorrectiveNotes();

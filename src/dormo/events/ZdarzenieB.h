#pragma once
// The business events of the current company (kind 12): add, copy, edit and delete through the
// event form, import from another company, and the choice of one event for other forms. For the
// import the same list shows another company's events and only chooses.

#include <QList>

#include "dormo/framework/BrowserTree.h"

class TADOConnection;

namespace dormo::events {

// Creates the source event in the company unless the company has an event with the same
// description; answers the event's id there and whether it was created. Bound, on the caller's
// connection; a failure raises.
struct ImportResult
{
    int Id = 0;
    bool Created = false;
};
ImportResult ResolveImportZdarzenie(TADOConnection& connection, int sourceId, int companyId);
// Copies every column of the event but its id, its shortcut and (when a rate is given) its rate
// into a new event of the company; returns the new id.
int KopiujZdarzenie(TADOConnection& connection, int sourceId, int companyId, const QString* rate = nullptr);

} // namespace dormo::events

class QAction;

class TFZdarzenieB : public TFBrowserTree
{
    Q_OBJECT
public:
    explicit TFZdarzenieB(QWidget* owner = nullptr);

    static constexpr int Kind = 12;

    QPushButton* BImportuj = nullptr;
    int RecordKind = 1;
    // The source company of the last import (for the program run).
    static int ImportCompany;

public Q_SLOTS:
    void BImportujClick();
    void BOperacje00Click();
    // "Zapisy w księdze": the ledger list of the entries made from the marked events.
    void mZapisywksiedzeClick();

private:
    QAction* mZapisywksiedze = nullptr;
    TADOConnection& listConnection() const;
};

// The events a list shows.
int EventCompany(const TFBrowser& list);

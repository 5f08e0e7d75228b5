#pragma once
// The list of the tax-order cases of the current company or partner (kind 182): the cases the
// service handed over for this program, by due date. From it the user opens a case for work on its
// products and notes, changes the status of the marked cases, sends them back to the service and
// shows a case's transaction log (both through the main window's tax-order bridge).

#include <functional>

#include <QList>
#include <QString>
#include <QStringList>

#include "dormo/framework/BrowserTree.h"

class QAction;
class QMenu;
class QPainter;
class QRect;
class TVelmoFiscalo;
class TWFDBGrid;

// The main window's tax-order bridge, as the cases list reaches it: the main window's getter,
// installed by the program at its start (the list is a window of a lower layer).
using TFiscaloBridgeGetter = std::function<TVelmoFiscalo*()>;
void SetFiscaloBridgeGetter(TFiscaloBridgeGetter getter);

class TFFXSprawaB : public TFBrowserTree
{
    Q_OBJECT
public:
    static constexpr int Kind = 182;
    static const char* const ListSource;

    // Raises "Wymagany jest kontekst firmy lub udziałowca!" outside a company or partner.
    explicit TFFXSprawaB(QWidget* owner = nullptr);

    QMenu* mZmienStatusZaznaczonychSpraw;
    QAction* mWyslijZaznaczoneSprawy;
    QAction* mPokazLogTransakcji;

    // Declared numbers of the columns the cell drawing recognises; -1 until added.
    int ColStatusSprawy = -1;
    int ColPozostaloDni = -1;
    int ColNotatki = -1;
    int ColStatusWysylki = -1;

    // A cell's text taken apart at semicolons: a part in double quotation marks stays whole
    // (a doubled mark inside stands for one), blanks before a part are skipped, empty parts
    // dropped. Quoted parts keep their marks.
    static QStringList PodzielTekst(const QString& text);

    void ZmienStatusClick(QAction* item);
    void mWyslijZaznaczoneSprawyClick();
    void mPokazLogTransakcjiClick();
    void DBGridDrawCell(TWFDBGrid& grid, int column, QString& text, const QRect& rect, QPainter& canvas);

private:
    // The marked cases of this list, in the list's order.
    QList<int> markedInListOrder();
    TVelmoFiscalo* bridge() const;

    QString m_contextColumn;
    int m_contextId = 0;
};

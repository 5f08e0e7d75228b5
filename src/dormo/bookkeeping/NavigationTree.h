#pragma once
// Long edit forms pair a navigation tree with a page control whose tabs are the form's sections.
// A node and a tab belong together through one letter: the node's caption puts "<u>" right
// before it, the tab's caption puts "&" right before it (the node "Dane <u>o</u>gólne" and the
// tab "Dane &ogólne").

#include <QChar>

class QObject;
class QTabWidget;
class QTreeWidget;

// Keeps the tree and the pages in step; the form calls it from the tree's selection change and
// the page control's change, passing the control that fired. From the tree: the first tab of
// the selected node's letter becomes active (a node without a letter goes to a tab captioned
// "Pusta", when there is one). From the pages: every node of the active tab's letter is
// selected, from the tree's top visible node on, and the others are unselected.
void SyncNavigationTreeWithPages(QTreeWidget* tree, QTabWidget* pages, QObject* sender);

// Shows or hides a section: the first node of the letter and every tab of it.
void SetNavigationSectionVisible(QChar letter, QTreeWidget* tree, QTabWidget* pages, bool visible);

// Draws the nodes' captions with their underline tags and lets several nodes be selected.
void PrepareNavigationTree(QTreeWidget* tree);

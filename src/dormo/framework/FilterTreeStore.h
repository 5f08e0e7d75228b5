#pragma once
// The nodes of a saved filter tree (KP_filtr) and the lines of its custom filters
// (KP_pozycja_filtra): written from a browser's tree, read back into it.

#include <functional>

class QTreeWidgetItem;
class TFilterHost;
class TFilterTree;

// Writes the nodes of the tree, from its third node on in tree order, under the tree row.
// Value nodes are not written: their components make them again when the tree is read. Those a
// component keeps (TFilterComponent::KeepsValueNode) are, and are handed to its fill when read.
void WriteFilterNodes(const TFilterTree& tree, int treeId);

// Reads the stored nodes of the tree row under allNode (whose children go first). Returns false
// when it stopped at a row of a component the host does not have; what was read stays.
bool ReadFilterNodes(TFilterHost* host, TFilterTree& tree, QTreeWidgetItem* allNode, int treeId);

// Saves the tree as a named tree (mode 1, through the dialog) or as the automatic tree (mode 2)
// in one transaction: the old tree of that name is replaced only when the whole new one is
// written. Returns the new tree's id, -1 when the user cancelled. An automatic save is skipped
// (the stored tree kept) while the view holds only part of it (TFilterTree::LoadIncomplete).
int SaveFilterTreeRows(TFilterTree& tree, int browserTreeNumber, int mode, int position);

// Loads a named tree chosen by the user (mode 0) or the automatic tree (mode 3) under allNode.
// Returns the tree's id (the position of an automatic tree in position), -1 when there is none
// or the user cancelled, leaving the view as it was.
// beforeRead runs once the tree to read is known, before allNode loses its children.
int LoadFilterTreeRows(TFilterHost* host, TFilterTree& tree, QTreeWidgetItem* allNode, int browserTreeNumber, int mode,
                       int& position, const std::function<void()>& beforeRead = {});

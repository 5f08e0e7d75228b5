#pragma once
// The stored model of rights: the tree of right codes with one group's access loaded into a tree
// view, and the companies and partners each user may see (KP_TB_DOSTEPU).

#include <QString>
#include <QIcon>
#include <QStringList>
#include <QTreeWidgetItem>

class QTreeWidget;
class TADOConnection;

// The payload of one node of the rights tree: the code's catalogue row and the group's base row.
struct DaneWezla
{
    QString KOD;
    QString OPIS;
    QString RODZAJ;
    QString KODTREE;
    int POZIOMTREE = 0;
    QString TEKST;
    int ID_GRUPY = 0;
    int ID_FIRMY = 0;
    int ID2 = 0;
    int ID3 = 0;
    int ID4 = 0;
    int ID5 = 0;
    int RODZAJ_DOSTEPU = 0;
    QString FLAGA_STANU;
    bool RODO = false;
    bool RODO_Eksport = false;
    // The ID2 values of the group's conditional rows of the code, as text ("-1": all objects).
    QStringList ObjectIds;
};

// A node of the rights tree owns its payload. Image: 0 full access, 5 none, 6 conditional.
class TRightNode : public QTreeWidgetItem
{
public:
    static constexpr int NodeType = QTreeWidgetItem::UserType + 1;
    TRightNode() : QTreeWidgetItem(NodeType) {}

    DaneWezla Dane;
    int ImageIndex = 5;
};

// The node's payload; null for an item that is not a rights node.
TRightNode* RightNode(QTreeWidgetItem* item);

// Fills an empty tree with every right code and the group's access to it.
void LoadRightsTree(QTreeWidget* tree, int groupId);
// The group's conditional object ids of the payload's code.
void LoadRightObjectIds(DaneWezla& dane);
// The picture of an access kind's image: 0 full access, 5 none, 6 conditional.
QIcon RightAccessIcon(int imageIndex);
void SetRightNodeImage(TRightNode* node, int imageIndex);
// Writes group, ID_FIRMY and access kind into the node, its descendants and every later sibling
// with their descendants, and sets their images.
void SetSubtreeAccess(TRightNode* node, int groupId, int idFirmy, int accessKind, int imageIndex);

// Makes the object (type 1 partner, 3 company) visible to the user, and to the administrator too
// when asked. Raises the data module's execution error.
void GrantObjectAccess(int objectType, int objectId, int userId, bool alsoAdministrator);
// Makes every partner holding shares in the company's stock-takings visible to the signed-in
// user and the administrator.
void GrantAccessToCompanyPartners(int companyId);
// The same two on the given connection, in whatever transaction it holds (a company saved by
// its form is given to its maker in the save's transaction).
void GrantObjectAccess(TADOConnection& connection, int objectType, int objectId, int userId, bool alsoAdministrator);
void GrantAccessToCompanyPartners(TADOConnection& connection, int companyId);
// Empty when the signed-in user may see the object, otherwise the refusal text.
QString CheckObjectAccess(int objectType, int objectId);

// The administrator's user id: given every object created through the browsers.
inline constexpr int AdministratorUserId = 1000001;

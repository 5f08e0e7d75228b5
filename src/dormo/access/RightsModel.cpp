#include "dormo/access/RightsModel.h"

#include <memory>
#include <vector>

#include <QHash>
#include <QPainter>
#include <QPen>
#include <QPixmap>
#include <QTreeWidget>
#include <QVariant>

#include "dormo/core/Data.h"
#include "dormo/core/ProgressHooks.h"
#include "dormo/core/FieldLookups.h"
#include "dormo/core/Globals.h"
#include "dormo/core/Tex.h"
#include "platform/base/HandleException.h"
#include "platform/db/ADOConnection.h"
#include "platform/db/Field.h"
#include "platform/vcl/Exception.h"

namespace {

const QString kTreeSql = QStringLiteral(
    "select distinct KP_UPRAWNIENIE.KOD,OPIS,RODZAJ,KODTREE,POZIOMTREE,TEKST, "
    "ID_GRUPY,ID_FIRMY,ID2,ID3,ID4,ID5,RODZAJ_DOSTEPU,FLAGA_STANU,KP_UPRAWNIENIE.RODO,KP_UPRAWNIENIE.RODO_"
    "Eksport "
    "from KP_UPRAWNIENIE left outer join KP_DOSTEP on KP_DOSTEP.KOD = KP_UPRAWNIENIE.KOD "
    "where ID_GRUPY = :grupa and ID2 = 0 union all "
    "select distinct "
    "KOD,OPIS,RODZAJ,KODTREE,POZIOMTREE,TEKST,cast(NULL as integer),cast(NULL as integer),cast(NULL as integer),"
    "cast(NULL as integer),cast(NULL as integer),cast(NULL as integer),cast(NULL as integer),"
    "cast(NULL as varchar(10)),RODO,RODO_Eksport "
    "from KP_UPRAWNIENIE "
    "where KOD not in (select KP_UPRAWNIENIE.KOD from KP_UPRAWNIENIE "
    "left outer join KP_DOSTEP on KP_DOSTEP.KOD = KP_UPRAWNIENIE.KOD "
    "where ID_GRUPY = :grupa and ID2 = 0) order by KODTREE");

int imageOfAccess(int accessKind)
{
    switch (accessKind) {
    case 1:
        return 0;
    case 2:
        return 6;
    default:
        return 5;
    }
}

void setSubtree(QTreeWidgetItem* item, int groupId, int idFirmy, int accessKind, int imageIndex)
{
    if (TRightNode* node = RightNode(item)) {
        node->Dane.ID_GRUPY = groupId;
        node->Dane.ID_FIRMY = idFirmy;
        node->Dane.RODZAJ_DOSTEPU = accessKind;
        SetRightNodeImage(node, imageIndex);
    }
    for (int i = 0; i < item->childCount(); ++i)
        setSubtree(item->child(i), groupId, idFirmy, accessKind, imageIndex);
}

} // namespace

TRightNode* RightNode(QTreeWidgetItem* item)
{
    return item && item->type() == TRightNode::NodeType ? static_cast<TRightNode*>(item) : nullptr;
}

QIcon RightAccessIcon(int imageIndex)
{
    // Drawn once per kind: a green disc for full access, red for none, amber for conditional.
    static QHash<int, QIcon> icons;
    const auto it = icons.constFind(imageIndex);
    if (it != icons.constEnd()) return it.value();
    QPixmap picture(16, 16);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor colour = imageIndex == 0 ? QColor(0x2e, 0x9d, 0x3a)
                          : imageIndex == 6 ? QColor(0xe8, 0xa3, 0x17)
                                            : QColor(0xc6, 0x28, 0x28);
    painter.setPen(colour.darker(140));
    painter.setBrush(colour);
    painter.drawEllipse(QRectF(2.5, 2.5, 11, 11));
    painter.setPen(QPen(Qt::white, 2));
    if (imageIndex == 0) {
        painter.drawLine(QPointF(5, 8), QPointF(7, 10.5));
        painter.drawLine(QPointF(7, 10.5), QPointF(11, 5.5));
    } else if (imageIndex == 6) {
        painter.drawLine(QPointF(5, 8), QPointF(11, 8));
    } else {
        painter.drawLine(QPointF(5.5, 5.5), QPointF(10.5, 10.5));
        painter.drawLine(QPointF(10.5, 5.5), QPointF(5.5, 10.5));
    }
    painter.end();
    return icons.insert(imageIndex, QIcon(picture)).value();
}

void SetRightNodeImage(TRightNode* node, int imageIndex)
{
    if (!node) return;
    node->ImageIndex = imageIndex;
    node->setIcon(0, RightAccessIcon(imageIndex));
}

void LoadRightObjectIds(DaneWezla& dane)
{
    if (!DataM) return;
    try {
        dormo::db::Recordset rows = DataM->EditConnection->Query(
            QStringLiteral(
                "select distinct ID2 from KP_DOSTEP where KOD = :kod and ID2 <> 0 and ID_GRUPY = :grupa"),
            {{QStringLiteral("kod"), dane.KOD}, {QStringLiteral("grupa"), dane.ID_GRUPY}});
        for (; rows && !rows->AtEnd(); rows->Next())
            dane.ObjectIds.append(QString::number(rows->Value(0).toInt()));
    } catch (const Exception& e) {
        THandleException::SaveToEventLog(e, QStringLiteral("Data:LoadRightObjectIds"));
    }
}

void LoadRightsTree(QTreeWidget* tree, int groupId)
{
    if (!tree || !DataM) return;
    dormo::db::Recordset rows;
    try {
        rows = DataM->EditConnection->Query(kTreeSql, {{QStringLiteral("grupa"), groupId}});
    } catch (const Exception& e) {
        THandleException::SaveToEventLog(e, QStringLiteral("Data:LoadRightsTree\nSQL:%1").arg(kTreeSql));
        return;
    }
    // The shared window counts the codes while the tree fills, and goes at the end also when
    // loading fails.
    TProgressWindow progress(false, QStringLiteral("Ładowanie struktur uprawnień"), rows ? rows->RowCount() : 0);
    // The rows come in KODTREE order, so a parent is always there before its children; the first
    // node of a position is the one children go under.
    QHash<QString, TRightNode*> byPosition;
    for (; rows && !rows->AtEnd(); rows->Next(), progress.Step()) {
        auto node = std::make_unique<TRightNode>();
        DaneWezla& d = node->Dane;
        d.KOD = rows->Value(0).toString();
        d.OPIS = rows->Value(1).toString();
        d.RODZAJ = rows->Value(2).toString();
        d.KODTREE = rows->Value(3).toString();
        d.POZIOMTREE = rows->Value(4).toInt();
        d.TEKST = rows->Value(5).toString();
        d.ID_GRUPY = rows->Value(6).toInt();
        d.ID_FIRMY = rows->Value(7).toInt();
        d.ID2 = rows->Value(8).toInt();
        d.ID3 = rows->Value(9).toInt();
        d.ID4 = rows->Value(10).toInt();
        d.ID5 = rows->Value(11).toInt();
        d.RODZAJ_DOSTEPU = rows->Value(12).toInt();
        d.FLAGA_STANU = rows->Value(13).toString();
        d.RODO = rows->Value(14).toInt() != 0;
        d.RODO_Eksport = rows->Value(15).toInt() != 0;
        if (d.RODZAJ.contains(QLatin1Char('W'))) LoadRightObjectIds(d);

        QString caption = d.OPIS;
        if (d.RODO) caption += QLatin1Char('*');
        if (d.RODO_Eksport) caption += QLatin1Char('*');
        node->setText(0, caption);
        SetRightNodeImage(node.get(), imageOfAccess(d.RODZAJ_DOSTEPU));

        TRightNode* added = node.get();
        if (d.POZIOMTREE <= 1) {
            tree->addTopLevelItem(node.release());
        } else {
            TRightNode* parent = byPosition.value(d.KODTREE.left(3 * (d.POZIOMTREE - 1)));
            if (!parent) continue; // an orphan is not shown
            parent->addChild(node.release());
        }
        if (!byPosition.contains(added->Dane.KODTREE)) byPosition.insert(added->Dane.KODTREE, added);
    }
}

void SetSubtreeAccess(TRightNode* node, int groupId, int idFirmy, int accessKind, int imageIndex)
{
    if (!node) return;
    QTreeWidgetItem* parent = node->parent();
    const int count =
        parent ? parent->childCount() : (node->treeWidget() ? node->treeWidget()->topLevelItemCount() : 1);
    const int from = parent ? parent->indexOfChild(node)
                            : (node->treeWidget() ? node->treeWidget()->indexOfTopLevelItem(node) : 0);
    for (int i = from; i < count; ++i) {
        QTreeWidgetItem* sibling =
            parent ? parent->child(i) : (node->treeWidget() ? node->treeWidget()->topLevelItem(i) : node);
        setSubtree(sibling, groupId, idFirmy, accessKind, imageIndex);
    }
}

void GrantObjectAccess(int objectType, int objectId, int userId, bool alsoAdministrator)
{
    if (!DataM) return;
    GrantObjectAccess(*DataM->BrowseConnection, objectType, objectId, userId, alsoAdministrator);
}

void GrantObjectAccess(TADOConnection& connection, int objectType, int objectId, int userId, bool alsoAdministrator)
{
    QList<int> users{userId};
    if (alsoAdministrator && userId != AdministratorUserId) users << AdministratorUserId;
    for (const int user : users) {
        const QVariantMap row{{QStringLiteral("u"), user}, {QStringLiteral("o"), objectId}, {QStringLiteral("t"), objectType}};
        connection.Exec(QStringLiteral("delete from KP_TB_DOSTEPU where IDUzytkownika = :u and IDObiektu = :o and "
                                       "TypObiektu = :t"),
                        row);
        connection.Exec(QStringLiteral("insert into KP_TB_DOSTEPU (IDUzytkownika, IDObiektu, TypObiektu) values "
                                       "(:u, :o, :t)"),
                        row);
    }
}

void GrantAccessToCompanyPartners(int companyId)
{
    if (!DataM) return;
    GrantAccessToCompanyPartners(*DataM->EditConnection, companyId);
}

void GrantAccessToCompanyPartners(TADOConnection& connection, int companyId)
{
    std::vector<int> partners;
    {
        auto rows = connection.Query(QStringLiteral("select distinct U.ID_UDZIALOWCA from KP_REMANENT R join KP_UDZIALY U "
                                                    "on R.ID = U.ID_REMANENTU where R.ID_FIRMY = :id"),
                                     {{QStringLiteral("id"), companyId}});
        for (; rows && !rows->AtEnd(); rows->Next())
            partners.push_back(rows->Value(0).toInt());
    }
    for (int partner : partners)
        GrantObjectAccess(connection, 1, partner, TAktualnyUzytkownik::ID, true);
}

QString CheckObjectAccess(int objectType, int objectId)
{
    {
        Tex q(QStringLiteral("select IDObiektu  from KP_TB_DOSTEPU where TypObiektu = ") +
              QString::number(objectType) + QStringLiteral(" and IDObiektu = ") + QString::number(objectId) +
              QStringLiteral(" and IDUzytkownika = ") + TAktualnyUzytkownik::IdText());
        if (!q.Eof()) return {};
    }
    QString text = QStringLiteral("Zalogowany użytkownik ") + TAktualnyUzytkownik::Nazwa +
                   QStringLiteral(" nie ma praw dostępu do ");
    if (objectType == 3)
        text += QStringLiteral("firmy ") +
                GetObjectFieldValue(QStringLiteral("NAZWA"), 3, objectId, false, QString()).toString();
    else if (objectType == 1)
        text +=
            QStringLiteral("udziałowca ") +
            GetObjectFieldValue(QStringLiteral("NAZWISKO || ' ' || IMIE_1"), 1, objectId, false, QString())
                .toString();
    return text;
}

#include "dormo/periods/DSAOpcjeUzytkownikow.h"

#include <QHeaderView>
#include <QLabel>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "platform/db/ADOConnection.h"

namespace {

constexpr int dsaUserRole = Qt::UserRole;
constexpr int dsaOptionRole = Qt::UserRole + 1;

} // namespace

TFDSA_OpcjeUzytkownikow::TFDSA_OpcjeUzytkownikow(QWidget* owner) : TFFormatka(owner)
{
    setObjectName(QStringLiteral("FDSA_OpcjeUzytkownikow"));
    setWindowTitle(QStringLiteral("Konfiguracja komunikatów fakultatywnych"));
    SetSizeable(true);
    LName->setText(QStringLiteral("Komunikaty fakultatywne"));
    auto* layout = new QVBoxLayout(Client);
    auto* hint = new QLabel(QStringLiteral("Wyłączone komunikaty. Odznacz komunikat, który ma być znów pokazywany, "
                                           "i zapisz."),
                            Client);
    hint->setWordWrap(true);
    layout->addWidget(hint);
    Lista = new QTreeWidget(Client);
    Lista->setObjectName(QStringLiteral("Lista"));
    Lista->setRootIsDecorated(false);
    Lista->setColumnCount(3);
    Lista->setHeaderLabels({QStringLiteral("Użytkownik"), QStringLiteral("Nr"), QStringLiteral("Komunikat")});
    Lista->setColumnWidth(0, 160);
    Lista->setColumnWidth(1, 40);
    Lista->setWordWrap(true);
    Lista->header()->setStretchLastSection(true);
    layout->addWidget(Lista, 1);
    resize(720, 420);
}

void TFDSA_OpcjeUzytkownikow::LoadData(TADOConnection* connection, int userFilter)
{
    m_connection = connection;
    Lista->clear();
    QString sql = QStringLiteral(
        "select S.IDUzytkownika, S.IDOpcji, U.NAZWA, O.TekstOpcji from KP_DSA_STATUS S "
        "join KP_UZYTKOWNIK U on U.ID = S.IDUzytkownika left join KP_DSA_OPCJE O on O.ID = S.IDOpcji");
    QVariantMap values;
    if (userFilter != -1) {
        sql += QStringLiteral(" where S.IDUzytkownika = :u");
        values.insert(QStringLiteral("u"), userFilter);
    }
    sql += QStringLiteral(" order by U.NAZWA, S.IDOpcji");
    auto rows = connection->Query(sql, values);
    for (; rows && !rows->AtEnd(); rows->Next()) {
        auto* item = new QTreeWidgetItem(Lista);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        item->setData(0, dsaUserRole, rows->Value(0));
        item->setData(0, dsaOptionRole, rows->Value(1));
        item->setText(0, rows->Value(2).toString());
        item->setText(1, rows->Value(1).toString());
        item->setText(2, rows->Value(3).toString());
        // A notice runs to several sentences and a row shows one line of it: the whole text is
        // offered where the pointer rests on the row.
        item->setToolTip(2, item->text(2));
        item->setCheckState(0, Qt::Checked);
    }
}

void TFDSA_OpcjeUzytkownikow::BOKClick()
{
    if (!m_connection) return;
    m_connection->BeginTrans();
    try {
        for (int row = 0; row < Lista->topLevelItemCount(); ++row) {
            const QTreeWidgetItem* item = Lista->topLevelItem(row);
            if (item->checkState(0) == Qt::Checked) continue;
            m_connection->Exec(QStringLiteral("delete from KP_DSA_STATUS where IDUzytkownika = :u and IDOpcji = :o"),
                               {{QStringLiteral("u"), item->data(0, dsaUserRole)},
                                {QStringLiteral("o"), item->data(0, dsaOptionRole)}});
        }
        m_connection->CommitTrans();
    } catch (...) {
        m_connection->RollbackTrans();
        throw;
    }
}

#include "moc_DSAOpcjeUzytkownikow.cpp"

#pragma once
// The access matrix: which users may see which companies, or which partners, as a grid of check
// cells. One column per user and one row per object, plus an all-users column and an all-objects
// row; the changes since the pairs were read come back as the SQL script that the host runs.
//
// Positions are the grid's as the user sees it: column 0 the object names, 1 the all-users
// column, 2 and up one per user; row 0 the captions, 1 the all-objects row, 2 and up one per
// object. The matrix is indexed the same way, first the user, then the object: index 0 holds the
// ids, index 1 the totals, 2 and up one pair each (1 granted, 0 not).

#include <map>
#include <unordered_map>
#include <vector>

#include <QFrame>
#include <QString>

#include "platform/db/Cursor.h"

class QProgressBar;
class QTableView;
class TSzachownicaModel;

class TFSzachownicaFr : public QFrame
{
    Q_OBJECT
public:
    explicit TFSzachownicaFr(QWidget* owner = nullptr);
    ~TFSzachownicaFr() override;

    QTableView* FTV;
    QProgressBar* xpBar;

    static constexpr int MinimumColumnWidth = 30;
    static constexpr int MaximumColumnWidth = 150;

    void Inicjuj();
    // Column 1 the id, column 2 the name.
    void WczytajUzytkownikow(const dormo::db::Recordset& rows);
    void WczytajObiekty(const dormo::db::Recordset& rows);
    // The name, an equals sign and the value make one entry; an entry already listed is dropped.
    void DodajUzytkownika(const QString& name, const QString& value, int id);
    void DodajObiekt(const QString& name, const QString& value, int id);
    void Zbuduj(const QString& caption);
    // Column 1 the user id, column 2 the object id; the pairs read become the state the save
    // script is measured against.
    void WczytajDostepy(const dormo::db::Recordset& rows);
    void Przelicz();
    // Deletes of the revoked and inserts of the newly granted pairs, per user; empty when nothing
    // changed.
    QString PodajSkryptZapisu(int objectType) const;
    int LiczbaUzytkownikow() const;
    int LiczbaObiektow() const;
    void UstawDostep(int userId, int objectId, bool granted);
    void Zwolnij();

    // The cell at a grid position: a name or caption, or the check state "True", "False" or
    // "Grayed".
    QString CellText(int column, int row) const;
    // A cell edited to the text ("True" ticks, anything else clears).
    void ZmianaKomorki(int column, int row, const QString& text);
    QString Caption() const { return m_caption; }
    // The width the column gets when built.
    int ColumnWidth(int column) const;

private:
    friend class TSzachownicaModel;

    struct TSortedList
    {
        // Entry text ("name=value") in the Polish order, to its id.
        std::map<QString, int, bool (*)(const QString&, const QString&)> entries;
        TSortedList();
        void Add(const QString& name, const QString& value, int id);
    };
    struct TEntry
    {
        QString name;
        int id;
    };
    static std::vector<TEntry> entriesOf(const TSortedList& list);

    int& cell(int user, int object) { return m_matrix[size_t(user) * m_stride + size_t(object)]; }
    int cell(int user, int object) const { return m_matrix[size_t(user) * m_stride + size_t(object)]; }
    int userIndex(int userId) const;
    int objectIndex(int objectId) const;
    QString stateText(int count, int of) const;
    void refreshView();

    TSortedList* m_userList = nullptr;
    TSortedList* m_objectList = nullptr;
    std::vector<TEntry> m_users;
    std::vector<TEntry> m_objects;
    // Id to matrix index (2 and up).
    std::unordered_map<int, int> m_userById;
    std::unordered_map<int, int> m_objectById;
    std::vector<int> m_matrix;
    std::vector<int> m_snapshot;
    size_t m_stride = 0;
    bool m_built = false;
    QString m_caption;
    TSzachownicaModel* m_model;
};

#pragma once
// "Defragmentacja i kompresja bazy danych": rewrites the database compactly and refreshes the
// planner's statistics (SQLite VACUUM and ANALYZE, PostgreSQL VACUUM ANALYZE), showing its size
// before and after. Refused while another program holds the database, whose work would stall or
// keep the old pages alive.

#include <QDialog>

class QLabel;
class QPushButton;
class TADOConnection;

struct TRozmiarBazy
{
    qint64 Przed = 0;
    qint64 Po = 0;
};

// Another program (not this process) that has the database open: a short description for the
// refusal, empty when there is none.
QString InnyProgramUzywaBazy(TADOConnection& connection);
// The database's size in bytes: the file with its write-ahead log, or the server's database.
qint64 RozmiarBazy(TADOConnection& connection);
// Compacts the database; raises on failure (the engine's message) and when another program holds it.
TRozmiarBazy KompresujBaze(TADOConnection& connection);
// The size as the window shows it ("12,5 MB").
QString OpisRozmiaru(qint64 bytes);

class TFKompresjaBazy : public QDialog
{
    Q_OBJECT
public:
    explicit TFKompresjaBazy(TADOConnection& connection, QWidget* parent = nullptr);

    // "Rozpocznij": compacts and shows the sizes; a refusal or failure is shown and changes nothing.
    void Rozpocznij();

    QLabel* LBaza;
    QLabel* LRozmiar;
    QLabel* LWynik;
    QPushButton* BRozpocznij;

private:
    TADOConnection& m_connection;
};

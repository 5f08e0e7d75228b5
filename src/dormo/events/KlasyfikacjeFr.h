#pragma once
// The classifications tab of a record's form: the company's active categories on the left, the
// record's classifications on the right, "Wybierz" to choose them within a category. The host
// binds it to its record and its own edit command; every read and write goes through that
// command, so the links join the host's transaction and show before it is saved.

#include <QFrame>
#include <QString>

class QGroupBox;
class QLabel;
class QPushButton;
class TADOCommand;
class TFrKlasyfikacjeTree;
class TWFADODataSet;
class TWFDBGrid;

class TFrKlasyfikacje : public QFrame
{
    Q_OBJECT
public:
    explicit TFrKlasyfikacje(QWidget* owner = nullptr);

    QGroupBox* gbKategorie;
    QGroupBox* gbWybrane;
    TWFDBGrid* DBGrid;
    TWFADODataSet* BrowseDataSet;
    TFrKlasyfikacjeTree* FrKlasyfikacjeTree;
    QPushButton* BKlasyfikacje;
    QLabel* lbKlasyfikacje;
    QPushButton* BKWybierz;
    QLabel* lbKWybierz;
    QPushButton* BPobierzZNadrzednego;
    QLabel* lbPobierzZNadrzednego;

    static constexpr const char* ListSource = "select ID, NAZWA from KP_GRUPA_KLASYFIKACJI";

    void BindToRecord(TADOCommand* command, const QString& linkTable, int parentId, int recordId);
    void Reload();
    void SetCompanyFilter(int company);
    void ShowCopyFromParent(bool show);
    void CopyFromParent(int parentId);

    int ParentId = 0;
    int RecordId() const { return m_recordId; }
    TADOCommand* Command() const { return m_command; }

public Q_SLOTS:
    void BKlasyfikacjeClick();
    void BKWybierzClick();
    void BPobierzZNadrzednegoClick();
    void DBGridChangeSelection();
    void DBGridHaveRows();
    void DBGridDontHaveRows();

private:
    void run(void (TFrKlasyfikacje::*handler)());

    TADOCommand* m_command = nullptr;
    QString m_linkTable;
    int m_recordId = 0;
    int m_company = 0;
    bool m_rebind = true;
    bool m_copyShown = false;
    bool m_opened = false;
};

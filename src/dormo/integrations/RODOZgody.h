#pragma once
// The GDPR consents of one person inside the person's own form (contractor, contact person,
// employee): the day until which the data are processed, the anonymisation mark and the register
// of consents. Consents belong to the person through the GUID of the person's row, not its id. A
// person without a GUID yet (a new row, or one made by a path that gives none) gets a new one
// here; the host form stores it in its own save (ZapiszGUID), in the same transaction as the
// consents added meanwhile, so a cancelled form leaves neither.

#include <functional>

#include <QString>
#include <QWidget>

class QCheckBox;
class QDateEdit;
class QGroupBox;
class QPushButton;
class QToolButton;
class TADOCommand;
class TADOConnection;
class TFrBrowser;
class TWFDBGrid;

class TfrRODO_Zgody : public QWidget
{
    Q_OBJECT
public:
    static constexpr int ConsentKind = 154;

    explicit TfrRODO_Zgody(QWidget* owner = nullptr);

    QToolButton* sbNettoNieodliczone;
    QDateEdit* dtDataRodo;
    QCheckBox* cbZanonimizowany;
    QGroupBox* gbZgody;
    TFrBrowser* frZgody;
    TWFDBGrid* dbgZgodyRODO;
    QPushButton* btDodajZgode;
    QPushButton* btPoprawZgode;
    QPushButton* btUsunZgode;

    // The host's own handler of "&Dodaj" in place of btDodajZgodeClick (which it calls when it
    // lets the add go on).
    std::function<void()> OnDodaj;

    // The subject's object type (4, 45, 78), its id (0 or less: not saved yet) and the host
    // form's edit command. Only the first call counts.
    void Init(int subjectKind, int subjectId, TADOCommand* command);
    bool Initialized() const { return m_initialized; }

    // The day and mark the host keeps in its row (Clarion day number, 0 or 1).
    void SetDataRodo(int clarionDay);
    int DataRodo() const;

    QString GUID() const { return m_guid; }
    QString KindText() const { return m_kindText; }
    // Whether the GUID was made here and is not in the person's row yet.
    bool IsNewGUID() const { return m_newGuid; }
    // Writes a GUID made here into the person's row (its id now known) on the host's connection.
    void ZapiszGUID(int subjectId);

    // "Zgoda" and the other columns of the consents listed, as the grid shows them.
    static QString KindTextOf(int subjectKind);

public Q_SLOTS:
    void btDodajZgodeClick();
    void btPoprawZgodeClick();
    void btUsunZgodeClick();
    void sbNettoNieodliczoneClick();
    void dbgZgodyRODOHaveRows();
    void dbgZgodyRODODontHaveRows();

private:
    TADOConnection* connection() const;

    bool m_initialized = false;
    int m_subjectKind = 0;
    QString m_table;
    QString m_keyColumn;
    QString m_guidColumn;
    QString m_guid;
    QString m_kindText;
    bool m_newGuid = false;
    TADOCommand* m_command = nullptr;
};

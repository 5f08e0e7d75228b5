#pragma once
// Saved filter trees: the tree rows (KP_drzewo_filtrow), the automatic tree "Auto" of a user,
// browser and company, and the dialog through which a user saves a tree under a name or loads
// one back, renames and deletes named trees.

#include <QString>

#include "dormo/framework/Formatka.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

// Modes of FindAutoFilterTree and of the browser's tree load and save.
enum TFilterTreeMode
{
    ftLoadNamed = 0,
    ftSaveNamed = 1,
    ftSaveAuto = 2,
    ftLoadAuto = 3,
};

// The id of the tree row to load from or save into, or -1 for none. Modes 0 and 1 ask the user
// through TFFilterTreeLoadSave; 2 replaces the automatic tree with a new row, 3 finds it.
// position receives the stored position when loading and gives it when saving the automatic tree.
int FindAutoFilterTree(int browserTreeNumber, int currentTreeId, int mode, int& position);

// Inserts a tree row and returns its id.
int SaveTreeRow(int userId, int browserTreeNumber, int companyId, int position, int type, const QString& name);

// The browser number whose trees are the same in every company (the companies list).
inline constexpr int CompaniesTreeNumber = 3;

class TFFilterTreeLoadSave : public TFFormatka
{
    Q_OBJECT
public:
    explicit TFFilterTreeLoadSave(QWidget* owner = nullptr);
    ~TFFilterTreeLoadSave() override;

    QGroupBox* GroupData;
    QLineEdit* EName;
    QCheckBox* CAllUsers;
    QCheckBox* CAllCompanies;
    QGroupBox* GroupTrees;
    QTableWidget* DBGrid;
    QPushButton* BPopraw;
    QPushButton* BUsun;

    // Runs the dialog for the mode and returns the tree's id, or -1 (see FindAutoFilterTree).
    // Saving replaces a tree of the same user, browser, name and company with a new row.
    int Execute(int browserTreeNumber, int currentTreeId, int& position, int mode);

    // The two halves of Execute: the dialog (false when the user did not confirm), and the
    // lookup and, for saving, the new row. A save runs the second half in its transaction.
    bool Ask(int browserTreeNumber, int currentTreeId, int mode);
    int Resolve(int& position);

public Q_SLOTS:
    void BOKClick() override;
    void BPoprawClick();
    void BUsunClick();

private:
    void LoadGrid(int currentTreeId);
    void RowChanged();
    void UpdateButtons();
    int CurrentRowId() const;

    int m_number = 0;
    int m_mode = 0;
};

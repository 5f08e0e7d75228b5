#pragma once
// The categories of the current company (kind 11): the list on the left, the current category's
// classification tree on the right. The same list chooses a category (minus its id) or one of its
// classifications (its id); for the import it lists another company's categories and only
// chooses.

#include "dormo/framework/Browser.h"
#include "platform/db/ADOConnection.h"

class QAction;
class QGroupBox;
class QMenu;
class TFrKlasyfikacjeTree;

class TFGrupaKlasyfikacjiB : public TFBrowser
{
    Q_OBJECT
public:
    explicit TFGrupaKlasyfikacjiB(QWidget* owner = nullptr);

    static constexpr int Kind = 11;
    static constexpr const char* ListSource = "select ID, NAZWA, AKTYWNA from KP_GRUPA_KLASYFIKACJI";

    QGroupBox* gbKategoria;
    QGroupBox* gbPodglad;
    TFrKlasyfikacjeTree* FrKlasyfikacjeTree;
    QMenu* mZmienAktywnosc;
    QAction* mNaAktywn;
    QAction* mNaNieaktywn;
    QPushButton* BImportuj = nullptr;

    QString SelectRecord(const QString& initialKey, TADOCommand* command, QStringList* marked,
                         bool inTransaction) override;

    // The company whose categories are listed.
    int Company() const;
    // The other company last chosen for an import (for the program run).
    static int ImportCompany;

public Q_SLOTS:
    void DBGridChangeSelection();
    void BDelClickKategorii();
    void BImportujClick();
    void ZmienAktywnosc(bool on);

protected:
    void FormShow() override;

private:
    // The connection of the list's own writes.
    TADOConnection& listConnection() const;
    // The marked categories, or the current one.
    QList<int> chosenCategories() const;

    QString m_initialKey = QStringLiteral("0");
    bool m_onlyActive = false;
};

// Registers the categories list, the category form and the classification procedures' users.
void RegisterClassifications();

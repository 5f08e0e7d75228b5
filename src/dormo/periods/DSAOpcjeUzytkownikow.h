#pragma once
// The optional notices users have silenced, with the box to show them again: every user's or one
// user's. Unticking a notice and saving lets it be shown to that user again.

#include "dormo/framework/Formatka.h"

class QTreeWidget;
class TADOConnection;

class TFDSA_OpcjeUzytkownikow : public TFFormatka
{
    Q_OBJECT
public:
    explicit TFDSA_OpcjeUzytkownikow(QWidget* owner = nullptr);

    // A row per silenced notice: the user, the notice's number and text; ticked while silenced.
    QTreeWidget* Lista;

    // userFilter -1: every user; otherwise that user's notices only.
    void LoadData(TADOConnection* connection, int userFilter);

public Q_SLOTS:
    void BOKClick() override;

private:
    TADOConnection* m_connection = nullptr;
};

#pragma once
// The rename form of a saved filter tree: the edit form of object type 25.

#include "dormo/framework/FormatkaEdit.h"

class QLineEdit;

class TFFilterTreeUpdate : public TFFormatkaEdit
{
    Q_OBJECT
public:
    explicit TFFilterTreeUpdate(QWidget* owner = nullptr);
    ~TFFilterTreeUpdate() override;

    QLineEdit* EName;

public Q_SLOTS:
    void BOKClick() override;

protected:
    void PrepareForm(bool prepare) override;
    void ApplyChanges(TParameters* parameters) override;
};

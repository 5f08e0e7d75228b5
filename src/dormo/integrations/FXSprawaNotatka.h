#pragma once
// One note of a tax-order case (kind 184): its title and content. The case comes as the named
// parameter "SprawaId", which the case form adds before every add and edit.

#include "dormo/framework/FormatkaEdit.h"

class QLineEdit;
class QPlainTextEdit;

class TFFXSprawaNotatka : public TFFormatkaEdit
{
    Q_OBJECT
public:
    static constexpr int Kind = 184;
    static const char* const InsertSql;
    static const char* const UpdateSql;

    explicit TFFXSprawaNotatka(QWidget* owner = nullptr);

    QLineEdit* ETytul;
    QPlainTextEdit* ETresc;
    int SprawaId = 0;

public Q_SLOTS:
    void BOKClick() override;
    void ETytulChange();

protected:
    void PrepareForm(bool prepare) override;
    void ApplyChanges(TParameters* parameters) override;
};

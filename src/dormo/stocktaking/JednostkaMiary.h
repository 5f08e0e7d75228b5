#pragma once
// A unit of measure (kind 17): a short name the item forms copy into their items as text, so
// renaming or deleting a unit never changes an item.

#include "dormo/framework/FormatkaEdit.h"

class QLineEdit;

class TFJednostkaMiary : public TFFormatkaEdit
{
    Q_OBJECT
public:
    explicit TFJednostkaMiary(QWidget* owner = nullptr);

    QLineEdit* ENazwa;

    static constexpr int NameLength = 10;
    static constexpr const char* InsertSql = "insert into kp_jednostka_miary (nazwa) values (:parNazwa) returning id";
    static constexpr const char* UpdateSql = "update kp_jednostka_miary set nazwa = :parNazwa where id = :parID";

protected:
    void PrepareForm(bool prepare) override;
    void ApplyChanges(TParameters* parameters) override;
};

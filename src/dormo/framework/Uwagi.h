#pragma once
// The editor of a standard remark: its acronym and text.

#include <QString>

#include "dormo/framework/FormatkaEdit.h"

class QLineEdit;

class TFUwagi : public TFFormatkaEdit
{
    Q_OBJECT
public:
    explicit TFUwagi(QWidget* owner = nullptr);

    QLineEdit* EAkronim;
    QLineEdit* ETekst;
    // The acronym the record had when the editor opened (empty for a new remark).
    QString AcronymAtOpen;

    static constexpr const char* InsertSql = "insert into KP_UWAGI ( Akronim, Tekst)\r\nvalues (:Akronim, :Tekst)\r\n"
                                             "returning ID";
    static constexpr const char* UpdateSql = "update KP_UWAGI set\r\nAkronim = :Akronim,\r\nTekst = :Tekst\r\n"
                                             "where ID = :parID";
    // Acronyms that differ only in letter case ("gotów", "GOTÓW") are one acronym on every engine.
    static constexpr const char* DuplicateSql = "select Akronim from KP_UWAGI where FOLDCASE(Akronim) = FOLDCASE(:Akronim)";

public Q_SLOTS:
    void BOKClick() override;
    void EAkronimChange();

protected:
    void PrepareForm(bool prepare) override;
    void ApplyChanges(TParameters* parameters) override;
};

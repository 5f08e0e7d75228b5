#pragma once
// The editor of one key and value pair of an entry (kind 187): a key of at most 50 characters
// and a value of at most 256, both required.

#include "dormo/framework/FormatkaEdit.h"

class QLineEdit;

class TFZapisKluczWartosc : public TFFormatkaEdit
{
    Q_OBJECT
public:
    explicit TFZapisKluczWartosc(QWidget* owner = nullptr);

    static constexpr int Kind = 187;

    QLineEdit* KluczEdit;
    QLineEdit* WartoscEdit;

    static constexpr const char* InsertSql =
        "Insert Into KP_ZAPIS_KLUCZ_WARTOSC(ID_KP_ZAPIS, KLUCZ, WARTOSC)\r\n\tValues(:ID_KP_ZAPIS, :KLUCZ, :WARTOSC)\r\n"
        "returning ID_KP_ZAPIS_KLUCZ_WARTOSC";
    static constexpr const char* UpdateSql =
        "Update KP_ZAPIS_KLUCZ_WARTOSC\r\n\tSet KLUCZ = :KLUCZ, \r\n\t      WARTOSC = :WARTOSC\r\n\tWhere "
        "ID_KP_ZAPIS_KLUCZ_WARTOSC =:ID_KP_ZAPIS_KLUCZ_WARTOSC";

    int IdZapisu() const { return m_entryId; }

public Q_SLOTS:
    void BOKClick() override;

protected:
    void PrepareForm(bool prepare) override;
    void ApplyChanges(TParameters* parameters) override;

private:
    int m_entryId = 0;
};

// Registers the editor of kind 187 with the edit-form factory.
void RegisterEntryPairs();

#pragma once
// One JPK database of a company (kind 116), edited from the company form's "Bazy JPK" list: the
// database's name, chosen from those this workstation knows, and whether it is the company's
// default one for this program.

#include <QPointer>

#include "dormo/framework/FormatkaEdit.h"

class QCheckBox;
class QComboBox;

class TFFirmaBazyJPK : public TFFormatkaEdit
{
    Q_OBJECT
public:
    explicit TFFirmaBazyJPK(QWidget* owner = nullptr);

    static constexpr int Kind = 116;

    QComboBox* cbNazwaBazy;
    QCheckBox* chbDomyslna;

    static constexpr const char* InsertSql =
        "insert into FIRMA_BAZY_JPK (ID_FIRMY,PRGKOD,NAZWA_BAZY,DOMYSLNA)\r\n"
        "values (:ID_FIRMY,:PRGKOD,:NAZWA_BAZY,:DOMYSLNA)\r\nreturning ID_FIRMA_BAZY_JPK";
    static constexpr const char* UpdateSql =
        "update FIRMA_BAZY_JPK\r\nset \r\nNAZWA_BAZY = :NAZWA_BAZY,\r\nDOMYSLNA =:DOMYSLNA \r\n"
        "where ID_FIRMA_BAZY_JPK = :ID_FIRMA_BAZY_JPK\r\n";

protected:
    void PrepareForm(bool prepare) override;
    void ApplyChanges(TParameters* parameters) override;

private:
    // The company the company form edits (the owner of the record operation).
    int m_companyId = 0;
};

extern QPointer<TFFirmaBazyJPK> FFirmaBazyJPK;

// Registers the editor of kind 116.
void RegisterFirmaBazyJPK();

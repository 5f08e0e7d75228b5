#pragma once
// An internal-document source (kind 55): its name and the header text new documents of it take
// as their title. A company's own source belongs to it, has no type and starts numbered by hand
// with the template "#/$$$$"; a shared source keeps its name (only its header text changes, for
// every company).

#include "dormo/framework/FormatkaEdit.h"

class QLineEdit;

class TFZrodloDW : public TFFormatkaEdit
{
    Q_OBJECT
public:
    static constexpr int Kind = 55;
    explicit TFZrodloDW(QWidget* owner = nullptr);

    QLineEdit* ENazwa;
    QLineEdit* EEkstraOpis;

    static constexpr const char* InsertSql =
        "insert into kp_zrodlo_dw (id, id_firmy, nazwa, szablon, EkstraOpis) values (:id, :id_firmy, :nazwa, "
        "'#/$$$$', :EkstraOpis) returning ID";
    static constexpr const char* UpdateSql =
        "update kp_zrodlo_dw set nazwa = :nazwa, EkstraOpis = :EkstraOpis where id = :id";

protected:
    void PrepareForm(bool prepare) override;
    void ApplyChanges(TParameters* parameters) override;
};

#pragma once
// The editor of one class of the fixed-asset classification (KŚT): its symbol, name and yearly
// rate. OK refuses a rate above 100 % and a symbol another class has (blanks around a symbol do
// not make it another one); the symbol is written trimmed and the row is found by its id.

#include "dormo/framework/FormatkaEdit.h"

class QLineEdit;
class TPBNumEdit;

class TFKRST : public TFFormatkaEdit
{
    Q_OBJECT
public:
    explicit TFKRST(QWidget* owner = nullptr);

    QLineEdit* EKod;
    QLineEdit* ENazwa;
    TPBNumEdit* EStawka;

    static constexpr const char* InsertSql = "insert into kp_krst (kod, nazwa_krst, stawka)\r\n"
                                             "values (:parkod, :parnazwa_krst, :parstawka)\r\n"
                                             "returning id";
    static constexpr const char* UpdateSql = "update kp_krst set \r\nkod = :parkod,\r\nnazwa_krst = :parnazwa_krst,\r\n"
                                             "stawka = :parstawka\r\nwhere id = :parid";
    // Another class with the symbol, compared without the blanks around it.
    static constexpr const char* DuplicateSql = "select id from kp_krst where trim(kod) = :kod and id <> :id";

public Q_SLOTS:
    void BOKClick() override;
    void ENazwaChange();

protected:
    void PrepareForm(bool prepare) override;
    void ApplyChanges(TParameters* parameters) override;
};

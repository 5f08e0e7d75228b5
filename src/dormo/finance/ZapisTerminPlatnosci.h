#pragma once
// The editors of an entry's payment terms: a term (kind 188), with a date or without one, and a
// description of a term (kind 189): a quantity of units counted from a starting event.

#include "dormo/framework/FormatkaEdit.h"

class QCheckBox;
class QDateEdit;
class QLineEdit;
class TPBNumEdit;

class TFZapisTerminPlatnosci : public TFFormatkaEdit
{
    Q_OBJECT
public:
    explicit TFZapisTerminPlatnosci(QWidget* owner = nullptr);

    static constexpr int Kind = 188;

    QCheckBox* BezTerminuCheckBox; // ticked: the term has the date of the picker
    QDateEdit* TerminEdit;

    static constexpr const char* InsertSql = "Insert Into KP_ZAPIS_TERMIN_PLAT(ID_KP_ZAPIS, TERMIN)\n"
                                             "Values(:ID_KP_ZAPIS, :TERMIN)\n"
                                             "returning ID_KP_ZAPIS_TERMIN_PLAT";
    static constexpr const char* UpdateSql = "Update KP_ZAPIS_TERMIN_PLAT\n"
                                             "Set TERMIN = :TERMIN\n"
                                             "Where ID_KP_ZAPIS_TERMIN_PLAT = :ID_KP_ZAPIS_TERMIN_PLAT";

    int EntryId() const { return m_entryId; }
    void BezTerminuCheckBoxClick();

protected:
    void PrepareForm(bool prepare) override;
    void ApplyChanges(TParameters* parameters) override;

private:
    int m_entryId = 0;
};

class TFZapisTerminPlatnosciOpis : public TFFormatkaEdit
{
    Q_OBJECT
public:
    explicit TFZapisTerminPlatnosciOpis(QWidget* owner = nullptr);

    static constexpr int Kind = 189;

    TPBNumEdit* IloscEdit;
    QLineEdit* JednostkaEdit;
    QLineEdit* ZdarzenieEdit;

    static constexpr const char* InsertSql =
        "Insert Into KP_ZAPIS_TERMIN_PLAT_OPIS(ID_KP_ZAPIS_TERMIN_PLAT, ILOSC, JEDNOSTKA, ZDARZENIE_POCZATKOWE)\n"
        "Values(:ID_KP_ZAPIS_TERMIN_PLAT, :ILOSC, :JEDNOSTKA, :ZDARZENIE_POCZATKOWE)\n"
        "returning ID_KP_ZAPIS_TERMIN_PLAT_OPIS";
    static constexpr const char* UpdateSql = "Update KP_ZAPIS_TERMIN_PLAT_OPIS\n"
                                             "Set ILOSC = :ILOSC,\n"
                                             "JEDNOSTKA = :JEDNOSTKA,\n"
                                             "ZDARZENIE_POCZATKOWE = :ZDARZENIE_POCZATKOWE\n"
                                             "Where ID_KP_ZAPIS_TERMIN_PLAT_OPIS = :ID_KP_ZAPIS_TERMIN_PLAT_OPIS";

    int TermId() const { return m_termId; }

public Q_SLOTS:
    void BOKClick() override;

protected:
    void PrepareForm(bool prepare) override;
    void ApplyChanges(TParameters* parameters) override;

private:
    int m_termId = 0;
};

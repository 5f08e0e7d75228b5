#pragma once
// "Renumeracja" (kind 60): the company's choice of how entries of one day follow each other when
// its records are renumbered (KP_DANE_FIRMY.TYP_NUMERACJI_*), and the renumbering itself of the
// book and, for years before 2014, of the ticked VAT registers. The orderings are saved and every
// step runs in the save's one transaction: a failing step undoes them all and saves nothing.
// After each step the numbers are checked for duplicates (months locked keep their numbers).

#include <QList>
#include <QString>

#include "dormo/framework/FormatkaEdit.h"

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QScrollArea;
class QVBoxLayout;

class TFRenumeracja : public TFFormatkaEdit
{
    Q_OBJECT
public:
    explicit TFRenumeracja(QWidget* owner = nullptr);

    static constexpr int Kind = 60;
    static const QString InsertSql;
    static const QString UpdateSql;

    // The radio groups; a button's id is its ordering less one.
    QButtonGroup* GKsiega;
    QButtonGroup* GRejestryZakupu;
    QButtonGroup* GRejestrySprzedazy;
    QGroupBox* gbKsiega;
    QGroupBox* gbRejestryZakupu;
    QGroupBox* gbRejestrySprzedazy;
    QLabel* LUwaga2025;
    QCheckBox* CKsiega;
    QPushButton* BZaznacz;
    QGroupBox* gbRejestry;
    QScrollArea* SRejestry;
    QLabel* LUwaga2014; // shown in the scroll box from 2014 on

    // One box per VAT register of the company (before 2014), by name.
    struct Rejestr
    {
        QCheckBox* Box = nullptr;
        int Id = 0;
        int WariantVAT7 = 0;
    };
    const QList<Rejestr>& Rejestry() const { return m_rejestry; }

    int TypNumeracjiKsiega() const;
    int TypNumeracjiZakupy() const;
    int TypNumeracjiSprzedaz() const;

public Q_SLOTS:
    void BZaznaczClick();

protected:
    void PrepareForm(bool prepare) override;
    void ApplyChanges(TParameters* parameters) override;
    void BOKClick() override;
    void FormClose(TCloseAction& action) override;

private:
    void showOrderings(int ksiega, int zakupy, int sprzedaz);
    void rebuildRegisterBoxes();
    void renumber();

    int m_loaded[3] = {1, 1, 1};
    QList<Rejestr> m_rejestry;
    QVBoxLayout* m_registerLayout = nullptr;
};

void RegisterRenumbering();

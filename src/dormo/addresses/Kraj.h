#pragma once
// The editor of one country: its symbol, name and EU membership, typed or taken from the
// official list of countries missing from the program's list. OK refuses an empty symbol, a
// symbol another country has, and a country deleted or re-keyed meanwhile; a name another user
// changed meanwhile is offered for reloading before anything is saved.

#include "dormo/framework/FormatkaEdit.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QToolButton;

class TFKraj : public TFFormatkaEdit
{
    Q_OBJECT
public:
    explicit TFKraj(QWidget* owner = nullptr);

    QLineEdit* ESym;
    QLineEdit* ENazwa;
    QCheckBox* EKrajUE;
    QToolButton* BKraj;
    QLabel* lbUwaga;

    QString StarySymbol;
    QString StaraNazwa;

    static constexpr const char* UpdateSql =
        "update kraje set\r\nsym_kraju = :parSymKraju,\r\nnazwa = :parNazwa,\r\nkrajue = :parKrajUE \r\n"
        "where sym_kraju = :parOldSymKraju";
    static constexpr const char* InsertSql =
        "insert into kraje ( sym_kraju, nazwa, krajue)\r\nvalues (:parSymKraju, :parNazwa, :parKrajUE)";

    void BOKClick() override;

public Q_SLOTS:
    void BKrajClick();
    void ESymChange();

protected:
    void PrepareForm(bool prepare) override;
    void ApplyChanges(TParameters* parameters) override;
};

// Registers the country editor (kind 39).
void RegisterCountryForm();

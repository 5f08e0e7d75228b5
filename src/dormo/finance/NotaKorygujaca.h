#pragma once
// One corrective note of a booked invoice (kinds 88 and 96): what the invoice said and what it
// should have said, remarks, the number and issue date, and the day the other party confirmed
// it. A note of a purchase is issued by the company itself: its number comes from the numbering
// of corrective notes or, typed, must be unique in the company and year. A note of a sale comes
// from the buyer and keeps the number it bears.

#include <QString>

#include "dormo/framework/FormatkaEdit.h"

class QCheckBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;

// The entry the next note added from a list belongs to.
int& IDZapisuNowejNoty();

class TFNotaKorygujaca : public TFFormatkaEdit
{
    Q_OBJECT
public:
    explicit TFNotaKorygujaca(QWidget* owner = nullptr);

    static constexpr int Kind = 88;
    static constexpr int BrowserKind = 96;
    static constexpr int NumberingKind = -9;
    static constexpr int MaxText = 500;

    QLabel* LNumer;  // "Numer"
    QLineEdit* eNumer;
    QLabel* LData;   // "Data"
    QDateEdit* eData;
    QCheckBox* cbPotwierdzona; // "Nota potwierdzona dnia"
    QDateEdit* dtDataPotwierdzenia;
    QLabel* LBylo;   // "Treść korygowana"
    QPlainTextEdit* mBylo;
    QLabel* LMaByc;  // "Treść prawidłowa"
    QPlainTextEdit* mMaByc;
    QLabel* LUwagi;  // "Uwagi"
    QPlainTextEdit* mUwagi;

    // The direction of the corrected entry (1 sale, 2 purchase) as the form read it.
    int Direction() const { return m_direction; }

    static constexpr const char* InsertSql =
        "insert into KP_NOTY_KORYGUJACE (ID_Zapisu, Numer, Data_Wystawienia, Bylo, Ma_Byc, Uwagi, Potwierdzona, "
        "DataPotwierdzenia) values (:ID_Zapisu, :Numer, :DATA_WYSTAWIENIA, :Bylo, :Ma_Byc, :Uwagi, :Potwierdzona, "
        ":DataPotwierdzenia) returning ID";
    static constexpr const char* UpdateSql =
        "update KP_NOTY_KORYGUJACE set Numer = :Numer, Data_Wystawienia = :DATA_WYSTAWIENIA, Bylo = :Bylo, "
        "Ma_Byc = :Ma_Byc, Uwagi = :Uwagi, Potwierdzona = :Potwierdzona, DataPotwierdzenia = :DataPotwierdzenia "
        "where ID = :ID";

public Q_SLOTS:
    void cbPotwierdzonaClick();
    void BOKClick() override;

protected:
    void PrepareForm(bool prepare) override;
    void ApplyChanges(TParameters* parameters) override;
    void FormClose(TCloseAction& action) override;

private:
    // KIERUNEK of the entry: 1 a sale, anything else a purchase.
    int readDirection(int entryId);

    int m_entryId = 0;
    int m_direction = 2;
    QString m_template;
};

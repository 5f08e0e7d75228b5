#pragma once
// "Rozliczanie dokumentu" (object type 140): an entry kept out of settlement is made subject to it
// again with its payment date and settlement rate; paid on the day its term counts from (0 days),
// it is settled at once by a document of its own.

#include "dormo/framework/FormatkaEdit.h"

class QLabel;
class QLineEdit;
class TPBNumEdit;
class TWyborRozliczenia;

class TFRozliczenieZapisu : public TFFormatkaEdit
{
    Q_OBJECT
public:
    static constexpr int Kind = 140;
    explicit TFRozliczenieZapisu(QWidget* owner = nullptr);

    QLineEdit* ENumerDowodu;
    TPBNumEdit* EWartosc;
    QLabel* SymbolWalutyLabel;
    QLineEdit* DataWystawieniaEdit;
    TWyborRozliczenia* Rozliczenie;

    static constexpr const char* UpdateSql = "update kp_zapis set \r\n"
                                             "Data_Platnosci = :Data_Platnosci,\r\n"
                                             "Kurs_Rozliczenia = :Kurs_Rozliczenia,\r\n"
                                             "Przelicznik_Kursu_Rozliczenia = :Przelicznik_Kursu_Rozliczenia,\r\n"
                                             "Nie_Rozliczaj = 0\r\n"
                                             "where ID=:ID\r\n";

    void BOKClick() override;

protected:
    void PrepareForm(bool prepare) override;
    void ApplyChanges(TParameters* parameters) override;
};

void RegisterEntrySettlementForm();

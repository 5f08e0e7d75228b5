#pragma once
// One linked document: the path of the file and a description (kinds 83 and 84). The file is
// never copied or read; only its path is kept.

#include "dormo/framework/FormatkaEdit.h"

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QToolButton;

class TFDokumentPowiazany : public TFFormatkaEdit
{
    Q_OBJECT
public:
    explicit TFDokumentPowiazany(QWidget* owner = nullptr);

    QLabel* LSciezka; // "Scieżka"
    QLineEdit* eSciezka;
    QToolButton* BSciezka;
    QLabel* LOpis;    // "Opis"
    QPlainTextEdit* mOpis;

    static constexpr int MaxDescription = 499;
    static constexpr const char* InsertSql =
        "insert into KP_DOKUMENT_POWIAZANY (IDTabeli, IDZapisu, IDFirmyUdzialowca, Sciezka, Opis, CzyFirma, "
        "DataWprowadzenia) values (:IDTabeli, :IDZapisu, :IDFirmyUdzialowca, :Sciezka, :Opis, :CzyFirma, "
        ":DataWprowadzenia) returning ID";
    static constexpr const char* UpdateSql =
        "update KP_DOKUMENT_POWIAZANY set Sciezka = :Sciezka, Opis = :Opis, DataWprowadzenia = :DataWprowadzenia "
        "where ID = :ID";

public Q_SLOTS:
    void BSciezkaClick();
    void BOKClick() override;

protected:
    void PrepareForm(bool prepare) override;
    void ApplyChanges(TParameters* parameters) override;
    void FormClose(TCloseAction& action) override;
};

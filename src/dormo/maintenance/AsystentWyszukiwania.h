#pragma once
// "Asystent wyszukiwania": composes one line of the search language from ordinary fields (a
// document kind, three amounts, a date, a number, a user and free words), rebuilt on every
// change; the document search puts the line into its conditions box on OK.

#include "dormo/framework/Formatka.h"

class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class TPBNumEdit;

class TFAsystenWyszukiwania : public TFFormatka
{
    Q_OBJECT
public:
    explicit TFAsystenWyszukiwania(QWidget* owner = nullptr);

    QComboBox* lcRodzajeZapisow;
    TPBNumEdit* neNetto;
    TPBNumEdit* neVAT;
    TPBNumEdit* neZapis;
    QLineEdit* edData;
    QLineEdit* edNrDokumentu;
    QLineEdit* neUzytkownik;
    QPlainTextEdit* mInneCechy;
    QLineEdit* edParametry;

    // The kind symbol of each item, in item order.
    static const QStringList& Symbole();

    void lcRodzajeZapisowSelect();
    void ZbudujParametry();

private:
    QString m_parametry;
};

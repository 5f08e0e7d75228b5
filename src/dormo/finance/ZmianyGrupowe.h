#pragma once
// "Zmiany grupowe": one change applied to every marked row of a list, in one transaction. Each
// start page serves one kind of rows; page 4 sets the additional marker ("Dodatkowy wyróżnik")
// of internal-document items, or leaves it as it is.

#include <QStringList>

#include "dormo/framework/Formatka.h"

class QComboBox;
class QRadioButton;
class QStackedWidget;
class TADOConnection;

class TFZmianyGrupowe : public TFFormatka
{
    Q_OBJECT
public:
    static constexpr int PagePozycjeDW = 4;

    // ids: the marked rows' keys; the changes run on the list's connection.
    TFZmianyGrupowe(QWidget* owner, TADOConnection& connection, const QStringList& ids, int startPage);

    QStackedWidget* Pages;
    QRadioButton* rbDodatkoweBezZmian;
    QRadioButton* rbDodatkoweZListy;
    QComboBox* CDodatkowe;

    void BOKClick() override;

private:
    TADOConnection& m_connection;
    QStringList m_ids;
    int m_page;
};

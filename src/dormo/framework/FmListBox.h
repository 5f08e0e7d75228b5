#pragma once
// A report list of verified tax numbers ("NIP", "Data weryfikacji", "Status") under a title,
// with a message below and only an "OK" button.

#include <QDate>

#include "dormo/framework/Formatka.h"

class QTreeWidget;

class TFFmListBox : public TFFormatka
{
    Q_OBJECT
public:
    explicit TFFmListBox(QWidget* owner = nullptr);

    QLabel* lbTytul;
    QTreeWidget* lbLista;
    QFrame* shKomunikat;
    QLabel* lbKomunikat;

    // One row per verified party; the date is shown as "yyyy-mm-dd".
    void AddRow(const QString& nip, const QDate& verified, const QString& status);
};

#pragma once
// The contribution-code picker: one of the official code lists of the social-insurance documents
// (kept in KP_KOD_ZUS by list number), grouped, with a search box; the current code is selected
// when the list opens. "Wybierz" or a double click on a code takes it.

#include <QString>

#include "dormo/framework/Formatka.h"

class QLineEdit;
class QTreeWidget;
class QTreeWidgetItem;

class TFWyborKoduZUS : public TFFormatka
{
    Q_OBJECT
public:
    // Reads the list on the editing connection; a failing read raises.
    TFWyborKoduZUS(QWidget* owner, int lista, const QString& kod);
    ~TFWyborKoduZUS() override;

    QLineEdit* ESzukaj;
    QTreeWidget* Kody;

    int Lista() const { return m_lista; }
    // The number of codes on the list.
    int LiczbaKodow() const { return m_count; }
    // The chosen code and its description, once the form closed with OK.
    QString Kod() const { return m_kod; }
    QString Opis() const { return m_opis; }

    // Shows only the codes that begin with the text or whose description holds it.
    void Szukaj(const QString& text);

    // The caption of a list in the picker.
    static QString NazwaListy(int lista);

    void BOKClick() override;

private:
    void load(const QString& current);
    void filter(const QString& text);
    QTreeWidgetItem* chosenCode() const;

    int m_lista = 0;
    int m_count = 0;
    QString m_kod;
    QString m_opis;
};

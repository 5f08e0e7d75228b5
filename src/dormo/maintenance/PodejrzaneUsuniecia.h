#pragma once
// "Lista zapisów, których wartości prawdopodobnie uległy niepożądanej zmianie": the documents of
// the current company the database flags for verification (mode 5: entries of sales VAT
// registers tied to land assets), printed as a fixed-width report into the results window.

#include "dormo/framework/Formatka.h"

class QPushButton;
class QTreeWidget;

class TFPodejrzaneUsuniecia : public TFFormatka
{
    Q_OBJECT
public:
    explicit TFPodejrzaneUsuniecia(QWidget* owner = nullptr);

    QTreeWidget* Lista;
    QPushButton* btDrukuj;

    // Fills the list for the company and mode; returns the number of rows.
    int Wczytaj(int companyId, int mode);
    // The list as a report in the results window, shown modally.
    void Drukuj();

    void BOKClick() override;

private:
    int m_mode = 0;
};

// "Diagnostyka zapisów": the list when it has rows, otherwise the information that none were found.
void DiagnostykaZapisow(QWidget* owner);

#pragma once
// The list of employee registrations (kind 110), reached from "Płace": the current company's
// employees whose insurance starts or ends within the dates EOd and EDo, with the document each
// gives the payer program of ZUS and what it lacks; "Eksportuj" writes them as one KEDU file.

#include "dormo/framework/Browser.h"

class QDateEdit;

class TFPracownikZgloszenieB : public TFBrowser
{
    Q_OBJECT
public:
    explicit TFPracownikZgloszenieB(QWidget* owner = nullptr);

    static constexpr int Kind = 110;

    QDateEdit* EOd;
    QDateEdit* EDo;

public Q_SLOTS:
    // Exports the registrations of the dates (the start date first).
    void BUpdateClick();
    void EDatyChange();
};

void RegisterRegistrationsBrowser();

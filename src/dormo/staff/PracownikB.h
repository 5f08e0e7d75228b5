#pragma once
// The employees list (kind 45): the current company's employees in Polish order of surnames, as
// the list window of "Płace" → "Pracownicy" and as the chooser of an employee.

#include "dormo/framework/BrowserTree.h"

class TFPracownikB : public TFBrowserTree
{
    Q_OBJECT
public:
    explicit TFPracownikB(QWidget* owner = nullptr);

    static constexpr int Kind = 45;
    // The list's statement, its join and its order: the benchmark reads the same.
    static const QString& Source();
    static const QString& Join();
    static QString CompanyFilter();
};

void RegisterEmployeesBrowser();

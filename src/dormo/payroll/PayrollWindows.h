#pragma once
// Registers the windows of the payroll rate tables with the program's list and editor
// factories.

void RegisterPayrollRates();

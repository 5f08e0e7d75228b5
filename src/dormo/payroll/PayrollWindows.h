#pragma once
// Registers the windows of the payroll rate tables, the payroll lists and the positions browser
// with the program's list and editor factories, and the PPK program's launcher and the employer's
// PPK booking with the main window's commands.

void RegisterPayrollRates();

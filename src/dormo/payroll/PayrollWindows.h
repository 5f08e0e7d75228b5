#pragma once
// Registers the windows of the payroll rate tables with the program's list and editor
// factories, and the PPK program's launcher with the main window's command.

void RegisterPayrollRates();

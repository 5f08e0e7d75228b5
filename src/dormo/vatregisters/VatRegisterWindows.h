#pragma once
// Registers the VAT register definitions: their list (kind 6), their form and the rules of their
// delete (refused while entries name the register; its numbering rows go with it); and the list
// of a register's entries (kind 102).
void RegisterVatRegisterWindows();

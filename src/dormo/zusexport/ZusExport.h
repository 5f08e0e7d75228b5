#pragma once
// Registers the list of employee registrations and the program's own exporter for the payer
// program of ZUS ("KEDU").

void RegisterZusExport();

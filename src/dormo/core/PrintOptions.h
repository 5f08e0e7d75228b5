#pragma once
// Printing a financial document after it is saved, remembered per user separately for adding
// and for editing, with one further switch; kept in section "Inne" of the user's settings file
// and loaded and saved with the user's preferences.

class TIniFile;

struct PrintOptions
{
    static inline bool DF_DrukujPoDodaniu = false;
    static inline bool DF_DrukujPoAktualizacji = false;
    static inline bool OLAPOtworz = true;

    static void Reset();
};

// Reads the three options from section "Inne"; a missing key keeps the option's current value
// (OLAPOtworz: true).
void LoadPrintOptions(TIniFile& ini);
// Writes the three options as booleans.
void SavePrintOptions(TIniFile& ini);

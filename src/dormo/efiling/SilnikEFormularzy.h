#pragma once
// The e-forms engine: the program's forms engine driven by a start document. It reads the
// declaration through the computing procedure the document names (only the e-forms one is run),
// prepares the forms engine with the template's computation, the declaration's stored values or
// a new form of the version's definition, and then, by the entry:
//   xml_uruchom: mode 1 opens the form's window; "Zapisz" (and its kin) saves the declaration in
//     place and answers 1, or 3 when the saved form has errors (of its rules or of the official
//     schema); closing it without saving answers 2. Mode 2 shows the printout's preview and
//     answers 1.
//   xml_zapisz_pdf: prints the declaration into the PrintPath file as PDF, or on the printer
//     when the document names none; answers 1.
//   xml_sprawdz_skrypt: 0 when the version's definition file can be used, 1 otherwise (the
//     cause goes to the event log).
//   pobierzXML: the declaration's official XML of the last run.

// Binds the engine's entries for the loaders (BibliotekaEFormularzy).
void RegisterSilnikEFormularzy();

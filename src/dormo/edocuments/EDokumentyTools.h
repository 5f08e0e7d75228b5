#pragma once
// The e-document service as the rest of the program calls it: files attached to records of any
// type, the documents view of one record and of the whole company, the import of a folder of
// files, the report of an official receipt, and the filing entries (signing, sending, receipts),
// which the signer and the gateway client fill in through TEDokumentyFiling.
//
// One service serves the whole process. Every operation first binds it (opens the store) and
// sets its context: the signed-in user and the current company, and for the operations of one
// record that record. The context stays until the next operation sets it again.

#include <functional>

#include <QString>

class QWidget;

// The context the service works in.
struct TEDokumentyContext
{
    int Uzytkownik = 0;
    int Firma = 0;
    // The record's table, key column, id and document kind; empty and 0 without a record.
    QString Tabela;
    QString Klucz;
    int IdRekordu = 0;
    int Rodzaj = 0;
};
const TEDokumentyContext& EDokumentyContext();

// Opens the store; raises when the database cannot be reached.
void EDokumentyBind();
// The registry's table name, key column and document kind of the object type (kind -1 or 255:
// the registry's own). False, after the stop box "Brak browsera ID = " and the type, when the
// registry does not hold the type.
bool EDokumentyObjectTable(int objectType, QString& table, QString& key, int& kind);
// The context of the current company and user without a record; false without a company.
bool EDokumentySetCompanyContext();
// Attaches the file to the record: 1 when it was stored and attached, 0 when the type is unknown
// or there is no company. documentId is -1 until the document was created. A file that cannot be
// read or stored raises with its cause and stores nothing.
int EDokumentyImportFile(int objectType, int recordId, const QString& path, int& documentId, int kind);
// Stores the file as a document of the current company attached to no record; its id. Raises
// with the cause when the file cannot be read or stored.
int EDokumentyImportCompanyFile(const QString& path, int kind);
// The documents window of one record; false when the type or the context was refused.
bool EDokumentyShowObjectDocuments(int objectType, int recordId, int kind);
// The documents window of the whole company; false without a company.
bool EDokumentySetContext();
// The same; the text (the caller's product) is not needed by the view.
bool EDokumentyShowMainViewFor(const QString& text);
int EDokumentyShowMainView();
// Stores every file of the folder whose name the filter selects ("XML": files ending in .xml,
// without regard to case; empty: every file) as a document of the company. A missing folder is
// told and gives an empty text. A progress window names each file; "Anuluj" stops after the
// file being stored and keeps what was stored. The result is a message for the user (how many
// files were stored), empty when there is none to give.
QString EDokumentyImportFolder(const QString& folder, const QString& filter);
// The report of an official receipt (its XML first, the declaration's XML second) in the results
// window; false, and nothing shown, for an empty receipt.
bool EDokumentyShowUpoReport(const QString& upo, const QString& declaration);

// The filing entries, filled by the signer and the gateway client. Until one is filled its
// operation tells the user that the function is not available and answers an empty text.
struct TEDokumentyFiling
{
    // Folder, file names joined by "?", suffix of the signed files -> the signing result list.
    std::function<QString(const QString& folder, const QString& files, const QString& suffix)> SignFiles;
    // Folder, items of a file name, ":" and an amount joined by "?", suffix -> the result list.
    std::function<QString(const QString& folder, const QString& items, const QString& suffix)>
        SignFilesWithAuthorization;
    // Path, test gateway, time-out in ms -> the gateway's reply.
    std::function<QString(const QString& path, bool testGateway, int timeoutMs)> SendFile;
    std::function<QString(const QString& path, bool testGateway, int timeoutMs)> SendUnsignedFile;
    // Reference number, "0" for the test gateway or "1" for the production one, time-out in ms.
    std::function<QString(const QString& reference, const QString& gateway, int timeoutMs)> ReceiveUpo;
};
TEDokumentyFiling& EDokumentyFiling();

QString EDokumentySignFiles(const QString& folder, const QString& files, const QString& suffix);
QString EDokumentySignFilesWithAuthorization(const QString& folder, const QString& items, const QString& suffix);
QString EDokumentySendFile(const QString& path, bool testGateway, int timeoutMs);
QString EDokumentySendUnsignedFile(const QString& path, bool testGateway, int timeoutMs);
QString EDokumentyReceiveUpo(const QString& reference, bool testGateway, int timeoutMs);

// Registers the service's windows under the names the browsers, the edit forms and the main
// window call ("EDokumentyShowObjectDocuments" with the named parameters EDokumentyTypObiektu,
// EDokumentyKlucz and EDokumentyRodzaj; "EDokumentySetContext").
void RegisterEDocuments();

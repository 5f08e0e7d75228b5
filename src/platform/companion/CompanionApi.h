#pragma once
// The entries of the companion libraries as this program calls them. A library is an ELF shared
// object (its file may keep the name ending ".dll" that the program looks for) exporting plain C
// functions. The owner window comes as an integer (the main window's native id); the application
// context as a zero-terminated Windows-1250 text that is valid only during the call. A text an
// entry returns belongs to the library and is copied by the caller at once.

#include <QtGlobal>

extern "C" {

// ShowDataSourceForm, ShowInBox, OpenPreviewAttachment, and the entries of the e-office and
// tax-order services (RunEOrvikPortal, ActivateEOrvikService, UsersEOrvikService,
// InviteCompanyEOrvikService, BulkInviteCompaniesEOrvikService, AddObligationsReport,
// RunFiscaloPortal, ActivateFiscaloService, UsersFiscaloService, FiscaloSyncCompany,
// ShowFiscaloCaseTransactionLog, SendCasesToFiscalo): open a window of the library or hand it
// the work the context document describes.
using TCompanionWindowEntry = void (*)(quintptr owner, const char* context);
// CloseAllWindows: closes every window the library opened.
using TCompanionCloseEntry = void (*)();

} // extern "C"

// The business-link platform library (VelmoPontivo.dll) and the services manager's library
// (Wendora.dll). Every argument is a zero-terminated Windows-1250 text; flags are "1" or "0",
// numbers decimal. The password argument stays empty: the program holds no database password.
extern "C" {

// walidujIdentyfikatorFaktury: server, database, login, password, encryption flag, trust flag,
// company id, program code, invoice document, key. The reply belongs to the library: empty when
// the KSeF number is confirmed, else why not; null when the library could not check it.
using TPontivoValidateEntry = const char* (*)(const char* server, const char* database, const char* login,
                                              const char* password, const char* encrypt, const char* trustCert,
                                              const char* companyId, const char* programCode,
                                              const char* document, const char* key);
// WUS_ListaCzynnosci2: shows the list of automatic actions.
using TAutoActionsListEntry = void (*)(const char* server, const char* database, const char* programCode,
                                       const char* companyId, const char* userGuid, const char* login,
                                       const char* password, const char* encrypt, const char* trustCert);
// WUS_UtworzKlucz2: creates the key of one task.
using TAutoActionsKeyEntry = void (*)(const char* server, const char* taskId, const char* login,
                                      const char* password, const char* encrypt, const char* trustCert);

} // extern "C"

// The program's side offered to a library that exports the optional entry "ConnectHost": the
// in-process message registry through which the document-inbox window and the program talk in
// place of window messages. A message is a code, its payload (little-endian fields, the first the
// sender's endpoint) and its texts (UTF-8, zero-terminated), which a payload's text field names by
// index; the receiver copies what it keeps. An answer of 0 means the message was taken.
extern "C" {

struct TCompanionMessage
{
    quint32 Code;
    quint32 Size;
    const void* Payload;
    quint32 TextCount;
    const char* const* Texts;
};

using TCompanionReceiver = int (*)(void* context, const TCompanionMessage* message);

struct TCompanionHost
{
    quint32 Version; // 1
    // The main window's endpoint, where the inbox's messages go.
    quint32 MainWindow;
    // A new endpoint for a window of the library; 0 when none could be made.
    quint32 (*Register)(TCompanionReceiver receiver, void* context);
    void (*Unregister)(quint32 endpoint);
    // Delivers at once; refused (non-zero) unless the payload's sender is a registered endpoint.
    int (*Send)(quint32 target, const TCompanionMessage* message);
};

// ConnectHost: called once after the library is loaded, when the library exports it.
using TCompanionConnectEntry = void (*)(const TCompanionHost* host);

} // extern "C"

// The partner's liabilities statement (library KP_Fsc_KK, entry ShowKP_Fsc_KK). Texts are UTF-8
// and valid only during the call. The library may call back, while its entry runs, to mail a
// report (its name and its text, mailed as name + ".rtf") or to add a report file to the e-office
// service for a partner (0: none given).
extern "C" {

using TMailReportCallback = void (*)(const char* name, const char* text);
using TObligationsReportCallback = void (*)(const char* file, int partnerId);
// The partner, the first day of the current month ("yyyymmdd"), the database connection's
// description (never its password), the mail callback, the signed-in user, the e-office callback.
using TLiabilitiesStatementEntry = void (*)(int partnerId, const char* firstDay, const char* connection,
                                            TMailReportCallback mail, int userId,
                                            TObligationsReportCallback obligations);

} // extern "C"

#pragma once
// The entries of the companion libraries as this program calls them. A library is an ELF shared
// object (its file may keep the name ending ".dll" that the program looks for) exporting plain C
// functions. The owner window comes as an integer (the main window's native id); the application
// context as a zero-terminated Windows-1250 text that is valid only during the call. A text an
// entry returns belongs to the library and is copied by the caller at once.

#include <QtGlobal>

extern "C" {

// ShowDataSourceForm, ShowInBox, OpenPreviewAttachment: open a window of the library.
using TCompanionWindowEntry = void (*)(quintptr owner, const char* context);
// CloseAllWindows: closes every window the library opened.
using TCompanionCloseEntry = void (*)();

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

#pragma once
// Sending a checked JPK file to the Ministry of Finance's JPK gateway and asking for its receipt.
//
// The file is zipped (deflate), the zip split into parts of at most 60 MB, each part encrypted
// with AES-256-CBC (PKCS#7 padding) under one random key and IV; the key, encrypted with the
// public key of the gateway environment's certificate, travels in the InitUpload document with the
// SHA-256 of the file and the MD5 and length of each part. The document is signed by the user's
// qualified certificate and posted to InitUploadSigned; each part goes to the address the answer
// gives (https only, certificates checked), FinishUpload closes the upload, and Status is asked a
// bounded number of times. The key lives in memory only; the zip and the parts are written to a
// private folder (owner only) that is always removed.
//
// Every send is a row of KP_JPK_WYSYLKA with the reference number, the gateway's answers and the
// receipt, linked to the readiness record and the proper declaration. The file, the signed
// InitUpload, the gateway's replies and the receipt are kept in the e-document store, attached to
// the readiness record (the row names the file's and the receipt's documents). The readiness
// record's JPK state becomes 10 (sent) or 11 (receipt collected), the declaration keeps the
// reference, sending date, status and receipt.

#include <QByteArray>
#include <QString>
#include <QUrl>

class TPlikJPK;

class TWysylkaJPK
{
public:
    // Results besides the gateway's status codes: sent (receipt collected or still processed), the
    // user broke off (certificate dialog, progress "Anuluj"), the gateway could not be reached
    // (time-out, certificate, network).
    static constexpr int WynikWyslany = 0;
    static constexpr int WynikPrzerwany = -100;
    static constexpr int WynikBrakPolaczenia = 3;
    static constexpr qint64 RozmiarCzesci = 60LL * 1024 * 1024;

    // The gateway of the company's setting "DokadEDeklaracje" (0 the test environment).
    static QUrl AdresBramki(int company);
    // The PEM certificate of that environment's public key.
    static QString CertyfikatBramki(int company);

    // Sends the checked file; tells the user what went wrong and returns the result.
    static int Wyslij(TPlikJPK& plik, const QByteArray& xml);
    // Asks the status of the last send of the file's period again (no new upload); the result as
    // Wyslij's. A period never sent is told and gives 1.
    static int SprawdzStatus(int company, int idInformacji);
    // The receipt of the last send of the readiness record, empty without one.
    static QString Upo(int idInformacji);
};

#pragma once
// The header of a JPK VAT file (the older JPK_VAT and the monthly or quarterly JPK_V7M and
// JPK_V7K): which form it is, the period it covers and the taxpayer it is about. Read from the
// file's bytes when the file is stored, so the VAT-7 question can count the files of a period
// without opening every stored document again.

#include <optional>

#include <QByteArray>
#include <QDate>
#include <QString>

struct TNaglowekJPKVAT
{
    QString KodFormularza; // "JPK_V7M", "JPK_V7K", "JPK_VAT"
    QString Wariant;
    QDate DataOd;
    QDate DataDo;
    QString Nazwa;
    QString NIP;
    bool Korekta = false;

    // "JPK_V7M (3) za okres 01.03.2024 - 31.03.2024", with ", korekta" for a correction.
    QString Opis() const;
};

// The header of the file; nothing when the bytes are not a JPK VAT file or its header gives no
// period.
std::optional<TNaglowekJPKVAT> CzytajNaglowekJPKVAT(const QByteArray& bytes);

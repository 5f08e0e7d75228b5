#include "dormo/finance/DrukPrzelewu.h"

#include <QStringEncoder>

#include "dormo/bookkeeping/CompanyAddress.h"
#include "dormo/core/Data.h"
#include "dormo/core/Globals.h"
#include "platform/base/Context.h"
#include "platform/base/MsgBox.h"
#include "platform/base/UiService.h"
#include "platform/base/Walidator.h"
#include "platform/db/ADOConnection.h"
#include "platform/vcl/Exception.h"

namespace findocs {

namespace {

constexpr int kReportSlotFolder = 36;

QString digitsOf(const QString& text)
{
    QString digits;
    for (const QChar c : text)
        if (c.isDigit()) digits += c;
    return digits;
}

QVariant field(const QVariantMap& row, const char* name)
{
    const QString wanted = QString::fromLatin1(name);
    for (auto it = row.begin(); it != row.end(); ++it)
        if (it.key().compare(wanted, Qt::CaseInsensitive) == 0) return it.value();
    return {};
}

bool hasField(const QVariantMap& row, const char* name)
{
    const QString wanted = QString::fromLatin1(name);
    for (auto it = row.begin(); it != row.end(); ++it)
        if (it.key().compare(wanted, Qt::CaseInsensitive) == 0) return true;
    return false;
}

QDate dateOf(const QVariant& value)
{
    if (value.typeId() == QMetaType::QDate) return value.toDate();
    if (value.typeId() == QMetaType::QDateTime) return value.toDateTime().date();
    return QDate::fromString(value.toString().left(10), Qt::ISODate);
}

int companyOf(const QVariantMap& row)
{
    // A document being added is kept under the negative id of its company.
    return hasField(row, "id_firmy") ? qAbs(field(row, "id_firmy").toInt()) : TAktualnaFirma::ID;
}

QString companyName(TADOConnection& connection, int companyId)
{
    return connection
        .Scalar(QStringLiteral("select NAZWA_PELNA from FIRMA where ID_FIRMY = :id"), {{QStringLiteral("id"), companyId}})
        .toString();
}

// The company's account as printed: the country letters, a space and the number, or the number.
QString companyAccount(TADOConnection& connection, int accountId)
{
    auto row = connection.Query(QStringLiteral("select NUMER_RACHUNKU, LK from RACHUNEK_FIRMY where ID_RACHUNKU = :id"),
                                {{QStringLiteral("id"), accountId}});
    if (!row || row->AtEnd()) return {};
    const QString number = row->Value(0).toString();
    const QString letters = row->Value(1).toString();
    return letters.isEmpty() ? number : letters + u' ' + number;
}

QString folder()
{
    return Ctx ? Ctx->Folders().GetKonfiguracjiInstancjiUzytkownika() : QString();
}

void putAccount(ReportRecord& record, int first, const QString& number)
{
    const AccountParts parts = PodzielRachunekDoWydruku(number);
    record[first] = parts.CheckDigits;
    record[first + 1] = parts.Bank;
    record[first + 2] = parts.Account;
}

// A text field of the record: a double quote would end it early, so it becomes an apostrophe.
QString quoted(const QString& text)
{
    QString value = text;
    value.replace(u'"', u'\'');
    value.replace(u'\r', u' ');
    value.replace(u'\n', u' ');
    return u'"' + value + u'"';
}

void chunks35(const QString& text, QStringList& lines)
{
    QString rest = text.simplified();
    while (!rest.isEmpty()) {
        lines << rest.left(35).trimmed();
        rest = rest.mid(35).trimmed();
    }
}

} // namespace

AccountParts PodzielRachunekDoWydruku(const QString& number)
{
    const QString digits = digitsOf(number);
    AccountParts parts;
    if (TWalidator::NRB::IsValid(digits)) {
        parts.CheckDigits = digits.left(2);
        parts.Bank = digits.mid(2, 4) + u' ' + digits.mid(6, 4);
        QStringList groups;
        for (int i = 10; i < 26; i += 4)
            groups << digits.mid(i, 4);
        parts.Account = groups.join(u' ');
        return parts;
    }
    parts.CheckDigits = digits.left(2);
    parts.Bank = digits.mid(2, 8);
    parts.Account = digits.mid(10);
    return parts;
}

QPair<QString, QString> TitleLinesForPrint(const QString& title)
{
    QString text = title;
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    const QStringList lines = text.split(u'\n');
    if (lines.size() >= 2) return {lines.at(0), lines.at(1)};
    return {title + u'\n', QString()};
}

int PrintoutOfType(int type)
{
    switch (type) {
    case 1:
    case 2:
    case 101:
    case 102:
        return 1;
    case 3:
    case 103:
        return 2;
    default:
        return 0;
    }
}

ReportRecord TransferRecord(TADOConnection& connection, const QVariantMap& row)
{
    const int type = field(row, "id_typu").toInt();
    const QDate date = dateOf(field(row, "data"));
    const int company = companyOf(row);
    const QString name = companyName(connection, company);
    const QString address = Dormos::AdresFirmy(connection, company, date).Adres;
    const QString account = companyAccount(connection, field(row, "id_rachunku").toInt());
    const QString partyName = field(row, "nazwa_platnika").toString();
    const QString partyAddress = field(row, "adres_platnika").toString();
    const QString partyAccount = field(row, "nr_rachunku_platnika").toString();
    const bool incoming = type > 100;

    ReportRecord record = NewReportRecord();
    record[0] = incoming ? name : partyName;
    record[1] = incoming ? address : partyAddress;
    putAccount(record, 2, incoming ? account : partyAccount);
    record[5] = QStringLiteral("X");
    // The amount of the document's own currency, under that currency's symbol.
    const QString currency = field(row, "sym_waluty").toString();
    const QVariant foreign = field(row, "kwota_wal");
    const bool inForeign = !currency.isEmpty() && currency != QLatin1String("PLN") && !foreign.isNull();
    record[6] = inForeign ? foreign.toDouble() : field(row, "kwota").toDouble();
    putAccount(record, 7, incoming ? partyAccount : account);
    record[10] = incoming ? partyName : name;
    record[11] = incoming ? partyAddress : address;
    const auto [first, second] = TitleLinesForPrint(field(row, "tytulem").toString());
    record[12] = first;
    record[13] = second;
    record[14] = field(row, "typ_platnika").toString();
    record[15] = field(row, "ciag_podatkowy").toString() + QString(50, u' ');
    record[16] = currency;
    record[17] = QString::number(type);
    record[kReportSlotFolder] = folder();
    return record;
}

ReportRecord CashRecord(TADOConnection& connection, const QVariantMap& row)
{
    const QDate date = dateOf(field(row, "data"));
    const int company = companyOf(row);
    ReportRecord record = NewReportRecord();
    record[0] = field(row, "id_typu").toInt();
    record[1] = field(row, "nazwa_platnika").toString();
    record[2] = field(row, "adres_platnika").toString();
    record[3] = date;
    record[4] = field(row, "numer").toString();
    record[5] = field(row, "tytulem").toString();
    const QString currency = field(row, "sym_waluty").toString();
    const QVariant foreign = field(row, "kwota_wal");
    const bool inForeign = !currency.isEmpty() && currency != QLatin1String("PLN") && !foreign.isNull();
    record[6] = inForeign ? foreign.toDouble() : field(row, "kwota").toDouble();
    record[7] = companyName(connection, company);
    record[8] = Dormos::AdresFirmy(connection, company, date).Adres;
    record[9] = currency;
    record[kReportSlotFolder] = folder();
    return record;
}

QVariantMap DocumentRow(TADOConnection& connection, int documentId)
{
    static const QStringList columns{
        QStringLiteral("id_firmy"),       QStringLiteral("id_dokumentu_finansowego"), QStringLiteral("data"),
        QStringLiteral("id_platnika"),    QStringLiteral("typ_platnika"),             QStringLiteral("kwota"),
        QStringLiteral("kwota_wal"),      QStringLiteral("id_rachunku"),              QStringLiteral("nr_rachunku_platnika"),
        QStringLiteral("nazwa_platnika"), QStringLiteral("tytulem"),                  QStringLiteral("adres_platnika"),
        QStringLiteral("id_typu"),        QStringLiteral("ciag_podatkowy"),           QStringLiteral("numer"),
        QStringLiteral("pozostalo"),      QStringLiteral("pozostalopr"),              QStringLiteral("sym_waluty")};
    auto row = connection.Query(QStringLiteral("select ") + columns.join(QStringLiteral(", ")) +
                                    QStringLiteral(" from KP_DOKUMENT_FINANSOWY where ID_DOKUMENTU_FINANSOWEGO = :id"),
                                {{QStringLiteral("id"), documentId}});
    QVariantMap result;
    if (!row || row->AtEnd()) return result;
    for (int i = 0; i < columns.size(); ++i)
        result.insert(columns.at(i), row->Value(i));
    return result;
}

qint64 Grosze(const QVariant& amount)
{
    if (amount.isNull()) return 0;
    QString text = amount.typeId() == QMetaType::Double || amount.typeId() == QMetaType::Float
                       ? QString::number(amount.toDouble(), 'f', 2)
                       : amount.toString().trimmed();
    text.replace(u',', u'.');
    const bool negative = text.startsWith(u'-');
    if (negative) text.remove(0, 1);
    const QString whole = text.section(u'.', 0, 0);
    QString fraction = text.section(u'.', 1, 1);
    if (fraction.size() > 2) {
        // More than two places: rounded half away from zero on the decimal digits.
        const bool up = fraction.at(2) >= u'5';
        fraction = fraction.left(2);
        const qint64 value = whole.toLongLong() * 100 + fraction.toLongLong() + (up ? 1 : 0);
        return negative ? -value : value;
    }
    const qint64 value = whole.toLongLong() * 100 + fraction.leftJustified(2, u'0').toLongLong();
    return negative ? -value : value;
}

QString ElixirLines(const QStringList& parts)
{
    QStringList lines;
    for (const QString& part : parts)
        chunks35(part, lines);
    return lines.mid(0, 4).join(u'|');
}

QString ElixirRecord(const ElixirTransfer& t)
{
    const QString payer = digitsOf(t.PayerAccount);
    const QString payee = digitsOf(t.PayeeAccount);
    const QStringList fields{
        QStringLiteral("110"),
        t.Date.toString(QStringLiteral("yyyyMMdd")),
        QString::number(Grosze(t.Amount)),
        payer.mid(2, 8),
        QStringLiteral("0"),
        quoted(payer),
        quoted(payee),
        quoted(ElixirLines({t.PayerName, t.PayerAddress})),
        quoted(ElixirLines({t.PayeeName, t.PayeeAddress})),
        QStringLiteral("0"),
        payee.mid(2, 8),
        quoted(ElixirLines({t.Title})),
        quoted(QString()),
        quoted(QString()),
        quoted(QStringLiteral("51")),
        quoted(QString()),
    };
    return fields.join(u',') + QStringLiteral("\r\n");
}

QString ElixirRecords(TADOConnection& connection, const QList<int>& documentIds)
{
    QString text;
    for (const int id : documentIds) {
        const QVariantMap row = DocumentRow(connection, id);
        if (row.isEmpty()) continue;
        const int company = companyOf(row);
        const QDate date = dateOf(field(row, "data"));
        ElixirTransfer t;
        t.Date = date;
        t.Amount = field(row, "kwota");
        // The account form keeps the check digits apart (LK): the record carries the whole number.
        t.PayerAccount = companyAccount(connection, field(row, "id_rachunku").toInt());
        t.PayerName = companyName(connection, company);
        t.PayerAddress = Dormos::AdresFirmy(connection, company, date).Adres;
        t.PayeeAccount = field(row, "nr_rachunku_platnika").toString();
        t.PayeeName = field(row, "nazwa_platnika").toString();
        t.PayeeAddress = field(row, "adres_platnika").toString();
        t.Title = field(row, "tytulem").toString();
        text += ElixirRecord(t);
    }
    return text;
}

QByteArray ElixirFileBytes(const QString& text)
{
    QStringEncoder encoder(QByteArrayLiteral("windows-1250"), QStringConverter::Flag::Stateless);
    if (!encoder.isValid())
        throw Exception(QStringLiteral("Nie można zapisać pliku przelewów: brak kodowania Windows-1250."));
    QByteArray bytes = encoder.encode(text);
    if (encoder.hasError())
        throw Exception(QStringLiteral("Niektórych znaków przelewów nie można zapisać w kodowaniu Windows-1250."));
    return bytes;
}

} // namespace findocs

void DrukujDokumentFinansowy(const QVariantMap& row, TADOConnection* connection)
{
    if (!DataM) throw Exception(QStringLiteral("Brak modułu danych."));
    TADOConnection* reading = connection ? connection : DataM->BrowseConnection;
    if (!reading) throw Exception(QStringLiteral("Brak połączenia z bazą danych."));
    int type = 0;
    for (auto it = row.begin(); it != row.end(); ++it)
        if (it.key().compare(QLatin1String("id_typu"), Qt::CaseInsensitive) == 0) type = it.value().toInt();
    switch (findocs::PrintoutOfType(type)) {
    case 1:
        DataM->RunReport(QStringLiteral("Przelew"), 1, findocs::TransferRecord(*reading, row), true, reading);
        return;
    case 2:
        DataM->RunReport(QStringLiteral("Przelew"), 2, findocs::CashRecord(*reading, row), true, reading);
        return;
    default:
        break;
    }
    if (type == 5 || type == 105)
        MsgBox(QStringLiteral("Wydruk dla dokumentu kompensaty pojawi się w następnej wersji programu."),
               QStringLiteral("Informacja"), MB_ICONINFORMATION);
    else
        MsgBox(QStringLiteral("Dla tego typu dokumentu nie przewidziano wydruku"), QStringLiteral("Uwaga"),
               MB_ICONWARNING);
}

void DrukujPrzelew(int documentId, TADOConnection* connection)
{
    if (!DataM) throw Exception(QStringLiteral("Brak modułu danych."));
    TADOConnection* reading = connection ? connection : DataM->BrowseConnection;
    if (!reading) throw Exception(QStringLiteral("Brak połączenia z bazą danych."));
    DrukujDokumentFinansowy(findocs::DocumentRow(*reading, documentId), reading);
}

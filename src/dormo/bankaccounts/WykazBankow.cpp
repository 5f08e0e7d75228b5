#include "dormo/bankaccounts/WykazBankow.h"

#include <array>

#include <QHash>
#include <QSet>
#include <QStringConverter>
#include <QStringList>

#include "database/procedures/Identifiers.h"
#include "platform/base/Walidator.h"
#include "platform/db/ADOConnection.h"
#include "platform/net/HttpClient.h"
#include "platform/tools/OpcjeSystemowe.h"
#include "platform/vcl/Exception.h"

const QString TWykazBankow::OpcjaAdres = QStringLiteral("EWIBAdresWykazu");
const QString TWykazBankow::DomyslnyAdres = QStringLiteral("https://ewib.nbp.pl/plewibnra?dokNazwa=plewibnra.txt");

namespace {

// Kind of the banks list: its identifier counter hands out the keys of new banks.
constexpr int kBanksKind = 2;

enum Column
{
    ColNumer,
    ColNazwa,
    ColJednostka,
    ColKod,
    ColMiejscowosc,
    ColUlica,
    ColSwift,
    ColCount
};

// A header name in lower case without diacritics and spacing, so "Miejscowość", "MIEJSCOWOSC"
// and "miejscowosc " read alike.
QString plainHeader(const QString& text)
{
    QString folded = text.normalized(QString::NormalizationForm_D).toLower();
    QString out;
    for (const QChar c : folded) {
        if (c == u'ł')
            out += u'l';
        else if (c.isLetterOrNumber())
            out += c;
    }
    return out;
}

int columnOf(const QString& header)
{
    const QString h = plainHeader(header);
    if (h.contains(QLatin1String("numerrozliczeniowy")))
        return ColNumer;
    if (h.contains(QLatin1String("nazwabanku")))
        return ColNazwa;
    if (h.contains(QLatin1String("nazwajednostki")) || h.contains(QLatin1String("nazwaplacowki")))
        return ColJednostka;
    if (h.contains(QLatin1String("kodpocztowy")))
        return ColKod;
    if (h.contains(QLatin1String("miejscowosc")))
        return ColMiejscowosc;
    if (h.contains(QLatin1String("ulica")) || h == u"adres")
        return ColUlica;
    if (h.contains(QLatin1String("bic")) || h.contains(QLatin1String("swift")))
        return ColSwift;
    return -1;
}

QString decode(const QByteArray& data)
{
    if (data.startsWith("\xEF\xBB\xBF"))
        return QString::fromUtf8(data.mid(3));
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8(data);
    if (!utf8.hasError())
        return text;
    QStringDecoder windows(QByteArrayLiteral("windows-1250"));
    if (!windows.isValid())
        throw Exception(QStringLiteral("Nie można odczytać wykazu banków: brak kodowania Windows-1250."));
    return windows(data);
}

QString broken(const QString& why)
{
    return QStringLiteral("Plik wykazu banków jest uszkodzony lub ma nieznany układ: ") + why;
}

} // namespace

QUrl TWykazBankow::Adres()
{
    const QString value = TOpcjeSystemowe::OdczytajOpcje(OpcjaAdres, DomyslnyAdres, TOpcjeSystemowe::KindText,
                                                         TOpcjeSystemowe::ScopeProgram, 0, 0)
                              .toString()
                              .trimmed();
    return QUrl(value.isEmpty() ? DomyslnyAdres : value);
}

void TWykazBankow::UstawAdres(const QString& address)
{
    TOpcjeSystemowe::ZapiszOpcje(OpcjaAdres, address, TOpcjeSystemowe::KindText, TOpcjeSystemowe::ScopeProgram, 0, 0);
}

QList<TBankWykazu> TWykazBankow::Parsuj(const QByteArray& data)
{
    const QString text = decode(data);
    QStringList lines = text.split(u'\n');
    int at = 0;
    while (at < lines.size() && lines.at(at).trimmed().isEmpty())
        ++at;
    if (at == lines.size())
        throw Exception(broken(QStringLiteral("plik jest pusty.")));
    const QString header = lines.at(at).trimmed();
    const QChar separator = header.contains(u'\t') ? u'\t' : u';';
    std::array<int, ColCount> position;
    position.fill(-1);
    const QStringList names = header.split(separator);
    for (int i = 0; i < names.size(); ++i) {
        const int column = columnOf(names.at(i));
        if (column >= 0 && position[column] < 0)
            position[column] = i;
    }
    if (position[ColNumer] < 0 || position[ColNazwa] < 0)
        throw Exception(broken(QStringLiteral("brak kolumn \"Numer rozliczeniowy\" i \"Nazwa banku\".")));

    QList<TBankWykazu> rows;
    for (int i = at + 1; i < lines.size(); ++i) {
        QString line = lines.at(i);
        if (line.endsWith(u'\r'))
            line.chop(1);
        if (line.trimmed().isEmpty())
            continue;
        const QStringList fields = line.split(separator);
        const auto field = [&](int column) {
            const int p = position[column];
            if (p < 0 || p >= fields.size())
                return QString();
            QString value = fields.at(p).trimmed();
            if (value.size() >= 2 && value.startsWith(u'"') && value.endsWith(u'"'))
                value = value.mid(1, value.size() - 2).replace(QLatin1String("\"\""), QLatin1String("\"")).trimmed();
            return value;
        };
        TBankWykazu row;
        row.Numer = field(ColNumer);
        if (row.Numer.size() != 8 || TWalidator::DigitOnly(row.Numer) != row.Numer)
            throw Exception(broken(QStringLiteral("w wierszu %1 numer rozliczeniowy \"%2\" nie ma ośmiu cyfr.")
                                       .arg(i + 1)
                                       .arg(row.Numer)));
        row.Nazwa = field(ColNazwa);
        if (row.Nazwa.isEmpty())
            throw Exception(broken(QStringLiteral("w wierszu %1 brak nazwy banku.").arg(i + 1)));
        row.Jednostka = field(ColJednostka);
        row.KodPocztowy = field(ColKod);
        row.Miejscowosc = field(ColMiejscowosc);
        row.Ulica = field(ColUlica);
        row.Swift = field(ColSwift).remove(u' ');
        rows.append(row);
    }
    if (rows.isEmpty())
        throw Exception(broken(QStringLiteral("plik nie zawiera żadnego banku.")));
    return rows;
}

QByteArray TWykazBankow::Pobierz(const QUrl& address, int timeoutMs)
{
    THttpClient client(timeoutMs);
    client.SetProgress(QStringLiteral("Import banków"), QStringLiteral("Pobieranie wykazu banków..."));
    const THttpResponse answer = client.Get(address);
    if (answer.Cancelled())
        throw EHttpCancelled();
    if (!answer.Ok())
        throw Exception(QStringLiteral("Nie udało się pobrać wykazu banków: ") + answer.Error);
    return answer.Body;
}

TWynikImportuBankow TWykazBankow::Zapisz(TADOConnection& connection, const QList<TBankWykazu>& rows)
{
    // What a bank row carries: the unit of a bank after its name, every text at its column's
    // length.
    const auto nameOf = [](const TBankWykazu& row) {
        QString name = row.Nazwa;
        if (!row.Jednostka.isEmpty() && row.Jednostka.compare(row.Nazwa, Qt::CaseInsensitive) != 0)
            name += QStringLiteral(", ") + row.Jednostka;
        return name.left(100);
    };
    const auto values = [&](const TBankWykazu& row) {
        return QVariantMap{{QStringLiteral("numer"), row.Numer},
                           {QStringLiteral("nazwa"), nameOf(row)},
                           {QStringLiteral("symbol"), row.Nazwa.left(100)},
                           {QStringLiteral("miejscowosc"), row.Miejscowosc.left(50)},
                           {QStringLiteral("ulica"), row.Ulica.left(50)},
                           {QStringLiteral("kod"), row.KodPocztowy.left(10)},
                           {QStringLiteral("swift"), row.Swift.left(11)}};
    };
    // A known bank keeps the short name its user gave it; the list's data replace the rest.
    const QString update = QStringLiteral(
        "update BANKI set NAZWA = :nazwa, SYMBOL = case when SYMBOL is null or SYMBOL = '' then :symbol else SYMBOL "
        "end, MIEJSCOWOSC = :miejscowosc, ULICA_LOKAL = :ulica, KOD_POCZTOWY = :kod, SWIFT = :swift where "
        "NUMER_BANKU = :numer");
    const QString insert = QStringLiteral(
        "insert into BANKI (ID_BANKU, SYMBOL, NAZWA, NUMER_BANKU, MIEJSCOWOSC, ULICA_LOKAL, KOD_POCZTOWY, SWIFT) "
        "values (:id, :symbol, :nazwa, :numer, :miejscowosc, :ulica, :kod, :swift)");

    TWynikImportuBankow result;
    connection.BeginTrans();
    try {
        QSet<QString> known;
        for (auto r = connection.Query(QStringLiteral("select NUMER_BANKU from BANKI")); r && !r->AtEnd(); r->Next())
            known.insert(r->Value(0).toString().trimmed());
        for (const TBankWykazu& row : rows) {
            QVariantMap params = values(row);
            if (known.contains(row.Numer)) {
                connection.Exec(update, params);
                ++result.Zaktualizowane;
                continue;
            }
            params.insert(QStringLiteral("id"),
                          dormo::database::TakeIdentifier(connection, kBanksKind,
                                                          {{QStringLiteral("BANKI"), QStringLiteral("ID_BANKU")}}) +
                              1);
            connection.Exec(insert, params);
            known.insert(row.Numer);
            ++result.Dodane;
        }
        connection.CommitTrans();
    } catch (...) {
        connection.RollbackTrans();
        throw;
    }
    return result;
}

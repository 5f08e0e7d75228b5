#include "dormo/jpk/PlikJPK.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <exception>
#include <iterator>
#include <mutex>
#include <thread>

#include <QBuffer>
#include <QDateTime>
#include <QIODevice>
#include <QVarLengthArray>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include "database/procedures/BoundLists.h"
#include "database/procedures/Contracts.h"
#include "database/procedures/Vat7Declaration.h"
#include "database/procedures/VatRegisterPositions.h"
#include "dormo/bookkeeping/VatSettlement.h"
#include "dormo/core/Globals.h"
#include "dormo/vatcodes/KodyTransakcji.h"
#include "platform/base/Folders.h"
#include "platform/base/Walidator.h"
#include "platform/db/ADOConnection.h"
#include "platform/forms/FormXml.h"
#include "platform/quenta/EQuenta.h"
#include "platform/vcl/Exception.h"

namespace {

constexpr int kSchematV7 = 8;

// "2026-03-01". Written digit by digit for the four-digit years every record has (a file has
// several dates a row); Qt's own format for any other.
QString naIso(const QDate& d)
{
    int y = 0, m = 0, day = 0;
    d.getDate(&y, &m, &day);
    if (!d.isValid() || y < 1000 || y > 9999)
        return d.toString(Qt::ISODate);
    const char16_t text[10] = {char16_t(u'0' + y / 1000),     char16_t(u'0' + y / 100 % 10), char16_t(u'0' + y / 10 % 10),
                               char16_t(u'0' + y % 10),       u'-',
                               char16_t(u'0' + m / 10),       char16_t(u'0' + m % 10),       u'-',
                               char16_t(u'0' + day / 10),     char16_t(u'0' + day % 10)};
    return QString(reinterpret_cast<const QChar*>(text), 10);
}

QString naTekst(const QDate& d)
{
    return d.toString(QStringLiteral("dd.MM.yyyy"));
}

// The date at the start of a stored value ("2026-03-01" or "2026-03-01 00:00:00"). The plain
// "yyyy-mm-dd" of digits is read directly (a date that does not exist is invalid, as Qt reads it);
// anything else goes through Qt's reading.
QDate dzien(const QVariant& v)
{
    const QString text = v.toString();
    if (text.size() >= 10 && text.at(4) == u'-' && text.at(7) == u'-') {
        const auto cyfra = [&text](int i) {
            const char16_t c = text.at(i).unicode();
            return c >= u'0' && c <= u'9' ? int(c - u'0') : -1;
        };
        const int c[8] = {cyfra(0), cyfra(1), cyfra(2), cyfra(3), cyfra(5), cyfra(6), cyfra(8), cyfra(9)};
        if (std::all_of(std::begin(c), std::end(c), [](int x) { return x >= 0; }))
            return QDate(c[0] * 1000 + c[1] * 100 + c[2] * 10 + c[3], c[4] * 10 + c[5], c[6] * 10 + c[7]);
    }
    return QDate::fromString(text.left(10), Qt::ISODate);
}

// "-1234.05": the złoty, the point and the two digits of the grosze, written from the end.
QString kwota(qint64 grosze)
{
    quint64 a = grosze < 0 ? 0 - quint64(grosze) : quint64(grosze);
    char16_t text[24];
    char16_t* p = std::end(text);
    *--p = char16_t(u'0' + a % 10);
    *--p = char16_t(u'0' + a / 10 % 10);
    *--p = u'.';
    a /= 100;
    do {
        *--p = char16_t(u'0' + a % 10);
        a /= 10;
    } while (a != 0);
    if (grosze < 0)
        *--p = u'-';
    return QString(reinterpret_cast<const QChar*>(p), std::end(text) - p);
}

QDate poczatekKwartalu(const QDate& d)
{
    return QDate(d.year(), (d.month() - 1) / 3 * 3 + 1, 1);
}

// Codes of a record in the order the structure lists them.
const char* const kKodySprzedazy[] = {"GTU_01", "GTU_02", "GTU_03", "GTU_04", "GTU_05", "GTU_06", "GTU_07",
                                      "GTU_08", "GTU_09", "GTU_10", "GTU_11", "GTU_12", "GTU_13", "WSTO_EE",
                                      "IED",    "TP",     "TT_WNT", "TT_D",   "MR_T",   "MR_UZ",  "I_42",
                                      "I_63",   "B_SPV",  "B_SPV_DOSTAWA", "B_MPV_PROWIZJA"};
// Taxes of the control rows: the output tax fields less those the buyer's corrections lower.
const int kPodatekNalezny[] = {16, 18, 20, 24, 26, 28, 30, 32, 33, 34};
const int kPodatekNaliczony[] = {41, 43, 44, 45, 46, 47};

struct Kontrahent
{
    QString kraj; // written only for a country other than Poland
    QString numer;
    bool zlyNumer = false;
};

Kontrahent kontrahent(const QString& kodKraju, const QString& nip)
{
    Kontrahent k;
    QString numer = nip;
    numer.remove(u' ').remove(u'-');
    QString kraj = kodKraju.trimmed().toUpper();
    // A number written with its country's prefix ("PL 526-104-08-28") names the country when the
    // record does not.
    const bool prefiks = numer.size() > 2 && numer.at(0).isLetter() && numer.at(1).isLetter();
    if (prefiks && kraj.isEmpty())
        kraj = numer.left(2).toUpper();
    if (prefiks && numer.startsWith(kraj, Qt::CaseInsensitive))
        numer = numer.mid(2);
    const bool polski = kraj.isEmpty() || kraj == u"PL";
    if (!polski && kraj.size() == 2)
        k.kraj = kraj;
    if (numer.isEmpty()) {
        k.numer = QStringLiteral("brak");
        return k;
    }
    k.numer = numer;
    k.zlyNumer = polski && !TWalidator::NIP::IsValid(numer);
    return k;
}

// The file on its way to the caller's device, checked against the schema as it goes. The writer
// writes into a text gathered here (no device call and no encoding per piece); at a row's end a
// piece of 256 K characters or more becomes UTF-8, goes out to the caller's device and on to the
// schema's check, which reads the pieces on a thread of its own, in the order they were written,
// while the next rows are written; so the findings and their lines are those of one reading of the
// whole file, and no more than a few pieces are ever held.
class ZapisZeSprawdzeniem
{
public:
    ZapisZeSprawdzeniem(QIODevice& out, const QString& xsd) : m_out(out), m_sprawdzenie(xsd)
    {
        m_tekst.reserve(kKawalek + 16 * 1024);
        m_watek = std::thread([this] { sprawdzaj(); });
    }
    ~ZapisZeSprawdzeniem()
    {
        // Left before the end (the file failed): the check's thread stops without reading the rest.
        if (m_watek.joinable()) {
            {
                const std::lock_guard lock(m_mutex);
                m_koniec = true;
                m_porzuc = true;
            }
            m_zmiana.notify_all();
            m_watek.join();
        }
    }
    ZapisZeSprawdzeniem(const ZapisZeSprawdzeniem&) = delete;
    ZapisZeSprawdzeniem& operator=(const ZapisZeSprawdzeniem&) = delete;

    // What the writer writes into.
    QString* tekst() { return &m_tekst; }
    // Sends out what is gathered once it makes a piece (always with wszystko).
    void oproznij(bool wszystko = false)
    {
        if (m_tekst.isEmpty() || (!wszystko && m_tekst.size() < kKawalek))
            return;
        const QByteArray kawalek = m_tekst.toUtf8();
        m_tekst.resize(0); // keeps the room reserved
        if (m_ok && m_out.write(kawalek) != kawalek.size())
            m_ok = false;
        std::unique_lock lock(m_mutex);
        // The check is at most a few pieces behind; it never stops short of the end but by a failure
        // of its own, which the end reports.
        m_zmiana.wait(lock, [this] { return m_kolejka.size() < kKolejka || m_bladSprawdzania; });
        if (!m_bladSprawdzania)
            m_kolejka.push_back(kawalek);
        lock.unlock();
        m_zmiana.notify_all();
    }
    // Sends out the rest and waits for the check to read it; the schema's findings. A failure of the
    // check itself (out of memory) is raised here.
    QList<dormo::forms::SchemaError> bledy()
    {
        oproznij(true);
        {
            const std::lock_guard lock(m_mutex);
            m_koniec = true;
        }
        m_zmiana.notify_all();
        m_watek.join();
        if (m_bladSprawdzania)
            std::rethrow_exception(m_bladSprawdzania);
        return m_sprawdzenie.Finish();
    }
    bool ok() const { return m_ok; }

private:
    void sprawdzaj()
    {
        try {
            for (;;) {
                QByteArray kawalek;
                {
                    std::unique_lock lock(m_mutex);
                    m_zmiana.wait(lock, [this] { return !m_kolejka.empty() || m_koniec; });
                    if (m_porzuc || m_kolejka.empty())
                        return;
                    kawalek = std::move(m_kolejka.front());
                    m_kolejka.pop_front();
                }
                m_zmiana.notify_all();
                m_sprawdzenie.Feed(kawalek.constData(), kawalek.size());
            }
        } catch (...) {
            // Handed to the writing thread, which raises it at the end.
            {
                const std::lock_guard lock(m_mutex);
                m_bladSprawdzania = std::current_exception();
                m_kolejka.clear();
            }
            m_zmiana.notify_all();
        }
    }

    static constexpr qsizetype kKawalek = 256 * 1024;
    static constexpr size_t kKolejka = 4;
    QIODevice& m_out;
    dormo::forms::SchemaStreamValidator m_sprawdzenie;
    QString m_tekst;
    bool m_ok = true;
    std::mutex m_mutex;
    std::condition_variable m_zmiana;
    std::deque<QByteArray> m_kolejka;
    bool m_koniec = false;
    bool m_porzuc = false;
    std::exception_ptr m_bladSprawdzania;
    std::thread m_watek;
};

// One record's row: its elements, then written whole. A row whose every name and text is made of
// characters the writer writes as they are (no markup, quote, control or surrogate character, and
// no empty text) is written straight into the file's text, as the writer itself would write it;
// any other goes through the writer.
class WierszJPK
{
public:
    void dodaj(const QString& nazwa, const QString& tekst)
    {
        m_zwykly = m_zwykly && zwykly(nazwa) && zwykly(tekst);
        m_pola.append({nazwa, tekst});
    }
    // The row's element (and the line's end) after the writer's last complete element.
    void zapisz(QXmlStreamWriter& w, QString& tekst, const QString& element) const
    {
        if (!m_zwykly || !zwykly(element)) {
            w.writeStartElement(element);
            for (const auto& [nazwa, wartosc] : m_pola)
                w.writeTextElement(nazwa, wartosc);
            w.writeEndElement();
            w.writeCharacters(QStringLiteral("\n"));
            return;
        }
        // The row's length first, so that the text grows once and the row is copied into it.
        qsizetype dlugosc = 2 * element.size() + 6;
        for (const auto& [nazwa, wartosc] : m_pola)
            dlugosc += 2 * nazwa.size() + wartosc.size() + 5;
        const qsizetype od = tekst.size();
        tekst.resize(od + dlugosc);
        QChar* out = tekst.data() + od;
        const auto kopiuj = [&out](QStringView s) { out = std::copy(s.begin(), s.end(), out); };
        const auto znak = [&out](char16_t c) { *out++ = QChar(c); };
        znak(u'<');
        kopiuj(element);
        znak(u'>');
        for (const auto& [nazwa, wartosc] : m_pola) {
            znak(u'<');
            kopiuj(nazwa);
            znak(u'>');
            kopiuj(wartosc);
            znak(u'<');
            znak(u'/');
            kopiuj(nazwa);
            znak(u'>');
        }
        znak(u'<');
        znak(u'/');
        kopiuj(element);
        znak(u'>');
        znak(u'\n');
        Q_ASSERT(out == tekst.constData() + tekst.size());
    }

private:
    static bool zwykly(QStringView s)
    {
        return !s.isEmpty() && std::all_of(s.begin(), s.end(), [](QChar c) {
            const char16_t u = c.unicode();
            return u >= 0x20 && u < 0xD800 && u != u'<' && u != u'>' && u != u'&' && u != u'"' && u != u'\'';
        });
    }

    QVarLengthArray<std::pair<QString, QString>, 16> m_pola;
    bool m_zwykly = true;
};

// "K_10" … "K_99", made once.
const QString& nazwaPola(int nr)
{
    static const QList<QString> nazwy = [] {
        QList<QString> n;
        for (int i = 0; i < 100; ++i)
            n << QStringLiteral("K_") + QString::number(i);
        return n;
    }();
    return nazwy.at(nr);
}

} // namespace

TWariantJPK TWariantJPK::DlaMiesiaca(const QDate& month, bool kwartalny)
{
    TWariantJPK w;
    w.Kwartalny = kwartalny;
    if (month >= QDate(2026, 2, 1))
        w.Wersja = 3;
    else if (month >= QDate(2022, 1, 1))
        w.Wersja = 2;
    else
        return w;
    w.KodSystemowy = (kwartalny ? QStringLiteral("JPK_V7K (") : QStringLiteral("JPK_V7M (")) +
                     QString::number(w.Wersja) + u')';
    // The namespaces of the structures as published.
    if (w.Wersja == 2)
        w.Namespace = kwartalny ? QStringLiteral("http://crd.gov.pl/wzor/2021/12/27/11149/")
                                : QStringLiteral("http://crd.gov.pl/wzor/2021/12/27/11148/");
    else
        w.Namespace = kwartalny ? QStringLiteral("http://crd.gov.pl/wzor/2025/12/19/14089/")
                                : QStringLiteral("http://crd.gov.pl/wzor/2025/12/19/14090/");
    w.Xsd = (kwartalny ? QStringLiteral("JPK_V7K_") : QStringLiteral("JPK_V7M_")) + QString::number(w.Wersja) +
            QStringLiteral(".xsd");
    return w;
}

QString TWariantJPK::SciezkaXsd() const
{
    return TFolders().GetAplikacji() + QStringLiteral("/Formularze/XSD/") + Xsd;
}

TPlikJPK::TPlikJPK(TADOConnection& connection, int company, const QDate& dataOd, const QDate& dataDo)
    : m_connection(connection), m_firma(company), m_od(dataOd), m_do(dataDo)
{
    // A quarter's declaration goes in the file of the quarter's last month.
    if (m_od.isValid() && m_do.isValid() && m_od < m_do && m_do == QDate(m_do.year(), m_do.month(), m_do.daysInMonth()) &&
        (m_od.year() != m_do.year() || m_od.month() != m_do.month()) && m_od.day() == 1)
        m_od = QDate(m_do.year(), m_do.month(), 1);
    if (!m_od.isValid() || !m_do.isValid() || m_do < m_od || m_od.year() != m_do.year() ||
        m_od.month() != m_do.month())
        throw EQuenta(QStringLiteral("Plik JPK_V7 obejmuje jeden miesiąc; wskazany okres ") + naTekst(m_od) +
                      QStringLiteral(" - ") + naTekst(m_do) + QStringLiteral(" nim nie jest."));
    const QDate miesiac(m_od.year(), m_od.month(), 1);
    m_wariant = TWariantJPK::DlaMiesiaca(miesiac, Dormos::OkresVAT(m_connection, m_firma, miesiac).Kwartalny);
    if (m_wariant.Wersja == 0)
        throw EQuenta(QStringLiteral("Dla okresu ") + naTekst(m_od) + QStringLiteral(" - ") + naTekst(m_do) +
                      QStringLiteral(" nie ma struktury JPK_V7 (obowiązuje od 01.01.2022)."));

    // The readiness record of the period: the latest, made when there is none.
    const QVariantMap okres{{QStringLiteral("f"), m_firma},
                            {QStringLiteral("s"), kSchematV7},
                            {QStringLiteral("od"), naIso(m_od)},
                            {QStringLiteral("do_dnia"), naIso(m_do)}};
    auto record = m_connection.Query(
        QStringLiteral("select ID_INFORMACJE_SCHEMAT_JPK, TYP_KOREKTY from INFORMACJE_SCHEMAT_JPK where ID_FIRMY = :f "
                       "and KOD_SCHEMATU = :s and DATA_OD = :od and DATA_DO = :do_dnia "
                       "order by ID_INFORMACJE_SCHEMAT_JPK desc limit 1"),
        okres);
    if (record && !record->AtEnd()) {
        m_idInformacji = record->Value(0).toInt();
        m_typKorekty = record->Value(1).toInt();
    } else {
        auto added = m_connection.ExecProc(QStringLiteral("KP_MODYFIKUJ_INFORMACJE_JPK"),
                                           {0, 2, TAktualnyUzytkownik::ID, 0, m_firma, 0, QString(), kSchematV7, m_od,
                                            m_do, 0});
        if (!added || added->AtEnd())
            throw Exception(QStringLiteral("Nie utworzono informacji JPK za okres ") + naTekst(m_od) +
                            QStringLiteral(" - ") + naTekst(m_do));
        m_idInformacji = added->Value(0).toInt();
    }

    // The declaration part: in every monthly file, in a quarterly file of the quarter's last
    // month (the declaration of the whole quarter); never in a correction of the records only.
    m_czescDeklaracyjna = m_typKorekty != 3 && (!m_wariant.Kwartalny || m_od.month() % 3 == 0);
    if (!m_czescDeklaracyjna)
        return;
    const QDate start = m_wariant.Kwartalny ? poczatekKwartalu(m_od) : miesiac;
    auto deklaracja = m_connection.Query(
        QStringLiteral("select D.ID, D.E_Deklaracja from KP_DEKLARACJA D join KP_WZORZEC_DEKLARACJI W on W.ID = "
                       "D.ID_WZORCA where W.TYP = 3 and D.ID_UDZIALOWCA = :f and D.UdzialowiecFirma = 1 and "
                       "D.WLASCIWA = 1 and substr(D.MIESIAC_ROK, 1, 10) = :od order by D.Data desc, D.ID desc limit 1"),
        {{QStringLiteral("f"), m_firma}, {QStringLiteral("od"), naIso(start)}});
    if (deklaracja && !deklaracja->AtEnd()) {
        m_idDeklaracji = deklaracja->Value(0).toInt();
        m_xmlDeklaracji = deklaracja->Value(1).toString();
    }
}

QString TPlikJPK::BrakDeklaracji() const
{
    if (!m_czescDeklaracyjna || (m_idDeklaracji != 0 && !m_xmlDeklaracji.trimmed().isEmpty()))
        return {};
    const QDate start = m_wariant.Kwartalny ? poczatekKwartalu(m_od) : m_od;
    return QStringLiteral("Plik ") + m_wariant.KodSystemowy + QStringLiteral(" za okres ") + naTekst(m_od) +
           QStringLiteral(" - ") + naTekst(m_do) + QStringLiteral(" wymaga części deklaracyjnej, a za okres ") +
           naTekst(start) + QStringLiteral(" - ") + naTekst(m_do) +
           (m_wariant.Kwartalny ? QStringLiteral(" nie ma właściwej deklaracji VAT-7K") :
                                  QStringLiteral(" nie ma właściwej deklaracji VAT-7")) +
           QStringLiteral(".\nUtwórz i zapisz deklarację, a następnie utwórz plik JPK ponownie.");
}

QString TPlikJPK::NazwaPliku() const
{
    return (m_wariant.Kwartalny ? QStringLiteral("JPK_V7K_") : QStringLiteral("JPK_V7M_")) +
           QString::number(m_wariant.Wersja) + u'_' + m_od.toString(QStringLiteral("yyyy-MM")) + QStringLiteral(".xml");
}

void TPlikJPK::Zapisz(QIODevice& out)
{
    const QString brak = BrakDeklaracji();
    if (!brak.isEmpty())
        throw EQuenta(brak);
    m_ostrzezenia.clear();
    m_bledySchematu.clear();
    m_zapisany = false;
    m_wierszeSprzedazy = 0;
    m_wierszeZakupu = 0;

    // The positions as they stand after a rebuild of the period.
    const QList<int> firmy = dormo::database::Vat7Companies(m_connection, m_firma);
    for (const int firma : firmy)
        dormo::database::OdbudujPozycjeRejestruVAT(m_connection, firma, 0, 0, m_od, m_do);

    // A line of its own for each part and each row, so the schema's findings name a row's line.
    ZapisZeSprawdzeniem sprawdzany(out, m_wariant.SciezkaXsd());
    QXmlStreamWriter w(sprawdzany.tekst());
    const QString nowaLinia(u'\n');
    // The declaration a writer into a device writes (one into a text names no encoding).
    sprawdzany.tekst()->append(QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"));
    w.writeDefaultNamespace(m_wariant.Namespace);
    w.writeStartElement(m_wariant.Namespace, QStringLiteral("JPK"));
    w.writeCharacters(nowaLinia);

    w.writeStartElement(QStringLiteral("Naglowek"));
    w.writeStartElement(QStringLiteral("KodFormularza"));
    w.writeAttribute(QStringLiteral("kodSystemowy"), m_wariant.KodSystemowy);
    w.writeAttribute(QStringLiteral("wersjaSchemy"), QStringLiteral("1-0E"));
    w.writeCharacters(QStringLiteral("JPK_VAT"));
    w.writeEndElement();
    w.writeTextElement(QStringLiteral("WariantFormularza"), QString::number(m_wariant.Wersja));
    w.writeTextElement(QStringLiteral("DataWytworzeniaJPK"),
                       QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ssZ")));
    w.writeTextElement(QStringLiteral("NazwaSystemu"), QStringLiteral("Velmo Dormo"));
    w.writeStartElement(QStringLiteral("CelZlozenia"));
    w.writeAttribute(QStringLiteral("poz"), QStringLiteral("P_7"));
    w.writeCharacters(QString::number(CelZlozenia()));
    w.writeEndElement();
    const QVariantMap firma{{QStringLiteral("f"), m_firma}, {QStringLiteral("od"), naIso(m_od)}};
    const QString urzad =
        m_connection
            .Scalar(QStringLiteral("select U.KOD_US from ADRESY_FIRMY A join URZEDY U on U.ID_URZEDU = "
                                   "A.ID_URZEDU_SKARBOWEGO where A.ID_FIRMY = :f and A.TYP_ADRESU = 'S' and "
                                   "substr(A.KP_DATA_OD, 1, 10) <= :od order by A.KP_DATA_OD desc limit 1"),
                    firma)
            .toString()
            .trimmed();
    w.writeTextElement(QStringLiteral("KodUrzedu"), urzad);
    w.writeTextElement(QStringLiteral("Rok"), QString::number(m_od.year()));
    w.writeTextElement(QStringLiteral("Miesiac"), QString::number(m_od.month()));
    w.writeEndElement();
    w.writeCharacters(nowaLinia);

    w.writeStartElement(QStringLiteral("Podmiot1"));
    w.writeAttribute(QStringLiteral("rola"), QStringLiteral("Podatnik"));
    auto podmiot = m_connection.Query(
        QStringLiteral("select F.NIP, coalesce(nullif(trim(F.NAZWA_PELNA), ''), F.NAZWA), (select A.E_MAIL from "
                       "ADRESY_FIRMY A where A.ID_FIRMY = F.ID_FIRMY and A.TYP_ADRESU = 'S' and substr(A.KP_DATA_OD, 1, "
                       "10) <= :od order by A.KP_DATA_OD desc limit 1), coalesce(F.KP_Osoba_Fizyczna, 0) from FIRMA F "
                       "where F.ID_FIRMY = :f"),
        firma);
    if (!podmiot || podmiot->AtEnd())
        throw Exception(QStringLiteral("Firma ID:%1 nie istnieje").arg(m_firma));
    const QString nip = podmiot->Value(0).toString().remove(u'-').remove(u' ');
    if (podmiot->Value(3).toInt() != 0) {
        // A natural person: the owner of the business on the period's last day.
        w.writeStartElement(QStringLiteral("OsobaFizyczna"));
        w.writeTextElement(QStringLiteral("NIP"), nip);
        const int osoba = dormo::database::CompanyPersonAt(m_connection, m_firma, m_do);
        auto dane = m_connection.Query(
            QStringLiteral("select IMIE_1, NAZWISKO, DATA_URODZENIA from KP_UDZIALOWIEC where ID = :id"),
            {{QStringLiteral("id"), osoba}});
        const bool jest = osoba != 0 && dane && !dane->AtEnd();
        const QString imie = jest ? dane->Value(0).toString().trimmed() : QString();
        const QString nazwisko = jest ? dane->Value(1).toString().trimmed() : QString();
        const QDate urodzenie = jest ? dzien(dane->Value(2)) : QDate();
        if (imie.isEmpty() || nazwisko.isEmpty() || !urodzenie.isValid())
            m_ostrzezenia << TUwagaJPK{2, m_wariant.KodSystemowy,
                                       QStringLiteral("Firma jest osobą fizyczną, a jej właściciel na dzień ") +
                                           naTekst(m_do) +
                                           (jest ? QStringLiteral(" nie ma imienia, nazwiska lub daty urodzenia.")
                                                 : QStringLiteral(" nie jest wskazany (udziałowiec firmy).")),
                                       jest ? QStringLiteral("KP_UDZIALOWIEC") : QString(), jest ? osoba : 0, 0};
        w.writeTextElement(QStringLiteral("ImiePierwsze"), imie);
        w.writeTextElement(QStringLiteral("Nazwisko"), nazwisko);
        w.writeTextElement(QStringLiteral("DataUrodzenia"), urodzenie.isValid() ? naIso(urodzenie) : QString());
    } else {
        w.writeStartElement(QStringLiteral("OsobaNiefizyczna"));
        w.writeTextElement(QStringLiteral("NIP"), nip);
        w.writeTextElement(QStringLiteral("PelnaNazwa"), podmiot->Value(1).toString().trimmed());
    }
    w.writeTextElement(QStringLiteral("Email"), podmiot->Value(2).toString().trimmed());
    w.writeEndElement();
    w.writeEndElement();
    w.writeCharacters(nowaLinia);

    if (m_czescDeklaracyjna) {
        // The declaration's own element, as the declaration wrote it.
        QXmlStreamReader r(m_xmlDeklaracji);
        int glebokosc = 0;
        while (!r.atEnd()) {
            r.readNext();
            if (r.isStartElement() && (glebokosc > 0 || r.name() == u"Deklaracja")) {
                ++glebokosc;
                w.writeCurrentToken(r);
            } else if (glebokosc > 0) {
                if (r.isEndElement())
                    --glebokosc;
                w.writeCurrentToken(r);
                if (glebokosc == 0)
                    break;
            }
        }
        if (r.hasError())
            throw EQuenta(QStringLiteral("Deklaracja ID:%1 ma niepoprawny XML: ").arg(m_idDeklaracji) + r.errorString());
        w.writeCharacters(nowaLinia);
    }

    w.writeStartElement(QStringLiteral("Ewidencja"));
    w.writeCharacters(nowaLinia);
    // The positions' columns the rows read, each position with its amounts placed by rate.
    const QStringList kolumny{QStringLiteral("p.ID"),
                              QStringLiteral("p.IDZapisu"),
                              QStringLiteral("p.Kontrahent_nazwa"),
                              QStringLiteral("p.Kontrahent_kod_kraju"),
                              QStringLiteral("p.NIP_VAT"),
                              QStringLiteral("p.NR_DOKUMENTU"),
                              QStringLiteral("p.DATA_WYSTAWIENIA_FAKTURY"),
                              QStringLiteral("p.DataObowiazkuVAT"),
                              QStringLiteral("p.data_odbioru_faktury"),
                              QStringLiteral("p.RODZAJ_TRANSAKCJI_HANDLOWEJ"),
                              QStringLiteral("p.KSEF_ID")};
    for (const int strona : {1, 2}) {
        const bool sprzedaz = strona == 1;
        qint64 podatek = 0;
        int lp = 0;
        dormo::database::Vat7PositionRows rows(m_connection, firmy, m_od, m_do, strona, kolumny,
                                               QStringLiteral("p.DataObowiazkuVAT, p.Nr_Zapisu_rejestru, p.ID"));
        for (; !rows.AtEnd(); rows.Next()) {
            const dormo::database::Vat7Fields* pola = &rows.Fields();
            if (pola->isEmpty())
                continue;
            ++lp;
            const int zapis = rows.Value(1).toInt();
            const QString dokument = rows.Value(5).toString().trimmed();
            const Kontrahent k = kontrahent(rows.Value(3).toString(), rows.Value(4).toString());
            if (k.zlyNumer)
                m_ostrzezenia << TUwagaJPK{0, m_wariant.KodSystemowy,
                                           (sprzedaz ? QStringLiteral("Wiersz sprzedaży ") : QStringLiteral("Wiersz zakupu ")) +
                                               QString::number(lp) + QStringLiteral(" (dokument ") + dokument +
                                               QStringLiteral("): nieprawidłowy numer NIP kontrahenta ") + k.numer +
                                               u'.',
                                           QStringLiteral("KP_ZAPIS"), zapis, 139};
            const QDate dataFaktury = dzien(rows.Value(6));
            const QDate wystawienie = dataFaktury.isValid() ? dataFaktury : dzien(rows.Value(7));
            const QStringList kody = ReadCodeText(rows.Value(9).toString());
            // Most records carry no code at all.
            const auto ma = [&kody](const char* kod) {
                return !kody.isEmpty() && IndexOfCode(kody, QString::fromLatin1(kod)) >= 0;
            };
            const QString ksef = rows.Value(10).toString().trimmed();
            const QString nazwa = rows.Value(2).toString().trimmed();

            WierszJPK wiersz;
            wiersz.dodaj(sprzedaz ? QStringLiteral("LpSprzedazy") : QStringLiteral("LpZakupu"), QString::number(lp));
            if (!k.kraj.isEmpty())
                wiersz.dodaj(QStringLiteral("KodKrajuNadaniaTIN"), k.kraj);
            wiersz.dodaj(sprzedaz ? QStringLiteral("NrKontrahenta") : QStringLiteral("NrDostawcy"), k.numer);
            wiersz.dodaj(sprzedaz ? QStringLiteral("NazwaKontrahenta") : QStringLiteral("NazwaDostawcy"),
                               nazwa.isEmpty() ? QStringLiteral("brak") : nazwa);
            wiersz.dodaj(sprzedaz ? QStringLiteral("DowodSprzedazy") : QStringLiteral("DowodZakupu"), dokument);
            wiersz.dodaj(sprzedaz ? QStringLiteral("DataWystawienia") : QStringLiteral("DataZakupu"),
                               naIso(wystawienie));
            const QDate druga = sprzedaz ? dzien(rows.Value(7)) : dzien(rows.Value(8));
            if (druga.isValid() && druga != wystawienie)
                wiersz.dodaj(sprzedaz ? QStringLiteral("DataSprzedazy") : QStringLiteral("DataWplywu"), naIso(druga));
            const QString typ = sprzedaz ? (ma("RO") ? QStringLiteral("RO") : ma("WEW") ? QStringLiteral("WEW")
                                                                          : ma("FP")    ? QStringLiteral("FP")
                                                                                        : QString())
                                         : (ma("MK") ? QStringLiteral("MK") : ma("VAT_RR") ? QStringLiteral("VAT_RR")
                                                                          : ma("WEW")      ? QStringLiteral("WEW")
                                                                                           : QString());
            if (m_wariant.Wersja >= 3) {
                // The invoice's KSeF number, or why it has none: issued in the emergency mode and
                // not numbered yet, not an invoice at all, an invoice outside KSeF.
                if (!ksef.isEmpty())
                    wiersz.dodaj(QStringLiteral("NrKSeF"), ksef);
                else if (ma("OFF"))
                    wiersz.dodaj(QStringLiteral("OFF"), QStringLiteral("1"));
                else if (ma("DI") || typ == u"RO" || typ == u"WEW")
                    wiersz.dodaj(QStringLiteral("DI"), QStringLiteral("1"));
                else
                    wiersz.dodaj(QStringLiteral("BFK"), QStringLiteral("1"));
            }
            if (!typ.isEmpty())
                wiersz.dodaj(sprzedaz ? QStringLiteral("TypDokumentu") : QStringLiteral("DokumentZakupu"), typ);
            if (sprzedaz) {
                for (const char* kod : kKodySprzedazy)
                    if (ma(kod))
                        wiersz.dodaj(QString::fromLatin1(kod), QStringLiteral("1"));
            } else if (ma("IMP")) {
                wiersz.dodaj(QStringLiteral("IMP"), QStringLiteral("1"));
            }
            // The position's fields ("P_19") as the record's ("K_19") within the side's range, in
            // the order of their numbers.
            const int pierwsze = sprzedaz ? 10 : 40;
            const int ostatnie = sprzedaz ? 36 : 47;
            for (const auto& [nr, a] : *pola) {
                if (nr < pierwsze || nr > ostatnie || a == 0)
                    continue;
                wiersz.dodaj(nazwaPola(nr), kwota(a));
                if (sprzedaz ? std::find(std::begin(kPodatekNalezny), std::end(kPodatekNalezny), nr) !=
                                   std::end(kPodatekNalezny)
                             : std::find(std::begin(kPodatekNaliczony), std::end(kPodatekNaliczony), nr) !=
                                   std::end(kPodatekNaliczony))
                    podatek += a;
                else if (sprzedaz && (nr == 35 || nr == 36))
                    podatek -= a;
            }
            wiersz.zapisz(w, *sprawdzany.tekst(), sprzedaz ? QStringLiteral("SprzedazWiersz") : QStringLiteral("ZakupWiersz"));
            sprawdzany.oproznij();
        }
        w.writeStartElement(sprzedaz ? QStringLiteral("SprzedazCtrl") : QStringLiteral("ZakupCtrl"));
        w.writeTextElement(sprzedaz ? QStringLiteral("LiczbaWierszySprzedazy") : QStringLiteral("LiczbaWierszyZakupow"),
                           QString::number(lp));
        w.writeTextElement(sprzedaz ? QStringLiteral("PodatekNalezny") : QStringLiteral("PodatekNaliczony"),
                           kwota(podatek));
        w.writeEndElement();
        w.writeCharacters(nowaLinia);
        (sprzedaz ? m_wierszeSprzedazy : m_wierszeZakupu) = lp;
    }
    w.writeEndElement();
    w.writeCharacters(nowaLinia);
    w.writeEndElement();
    w.writeEndDocument();
    m_bledySchematu = sprawdzany.bledy();
    if (w.hasError() || !sprawdzany.ok())
        throw Exception(QStringLiteral("Nie udało się zapisać pliku ") + NazwaPliku() + QStringLiteral(": ") +
                        out.errorString());
    m_zapisany = true;
}

QList<TUwagaJPK> TPlikJPK::Sprawdz()
{
    if (!m_zapisany)
        throw Exception(QStringLiteral("Plik ") + NazwaPliku() + QStringLiteral(" nie został jeszcze utworzony."));
    QList<TUwagaJPK> uwagi;
    for (const dormo::forms::SchemaError& e : std::as_const(m_bledySchematu))
        uwagi << TUwagaJPK{2, m_wariant.KodSystemowy,
                           QStringLiteral("Wiersz %1 pliku: ").arg(e.line) + e.text.trimmed(), QString(), 0, 0};
    uwagi << m_ostrzezenia;
    const int bledy = LiczbaBledow(uwagi);
    m_connection.RunInTransaction([&](TADOConnection& c) {
        c.Exec(QStringLiteral("delete from INFORMACJE_JPK_BLEDY_WALIDACJI where ID_INFORMACJE_SCHEMAT_JPK = :id"),
               {{QStringLiteral("id"), m_idInformacji}});
        for (const TUwagaJPK& u : uwagi)
            c.Exec(QStringLiteral("insert into INFORMACJE_JPK_BLEDY_WALIDACJI (ID_INFORMACJE_SCHEMAT_JPK, PRG_KOD, "
                                  "RODZAJ, ZRODLO, KOMUNIKAT, TABELA, ID_TABELI, TYP_OBIEKTU) values (:id, 2, :rodzaj, "
                                  ":zrodlo, :komunikat, :tabela, :id_tabeli, :typ)"),
                   {{QStringLiteral("id"), m_idInformacji},
                    {QStringLiteral("rodzaj"), u.Rodzaj},
                    {QStringLiteral("zrodlo"), u.Zrodlo},
                    {QStringLiteral("komunikat"), u.Komunikat.left(1000)},
                    {QStringLiteral("tabela"), u.Tabela.isEmpty() ? QVariant() : QVariant(u.Tabela)},
                    {QStringLiteral("id_tabeli"), u.IdTabeli ? QVariant(u.IdTabeli) : QVariant()},
                    {QStringLiteral("typ"), u.TypObiektu ? QVariant(u.TypObiektu) : QVariant()}});
        c.Exec(QStringLiteral("update INFORMACJE_SCHEMAT_JPK set STAN_JPK = :stan where ID_INFORMACJE_SCHEMAT_JPK = :id"),
               {{QStringLiteral("stan"), bledy ? 3 : 4}, {QStringLiteral("id"), m_idInformacji}});
        return true;
    });
    return uwagi;
}

int TPlikJPK::LiczbaBledow(const QList<TUwagaJPK>& uwagi)
{
    int n = 0;
    for (const TUwagaJPK& u : uwagi)
        n += u.Rodzaj != 0 ? 1 : 0;
    return n;
}

void TPlikJPK::UstawStanJPK(int stan)
{
    m_connection.Exec(
        QStringLiteral("update INFORMACJE_SCHEMAT_JPK set STAN_JPK = :stan where ID_INFORMACJE_SCHEMAT_JPK = :id"),
        {{QStringLiteral("stan"), stan}, {QStringLiteral("id"), m_idInformacji}});
}

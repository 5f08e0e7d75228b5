#include "dormo/filters/AssetFilters.h"

#include <cstring>
#include <utility>

#include <QStringBuilder>

#include "dormo/core/Data.h"
#include "dormo/core/Globals.h"
#include "dormo/filters/GenericFilters.h"
#include "dormo/framework/Filter.h"
#include "platform/base/HandleException.h"
#include "platform/db/ADOConnection.h"
#include "platform/vcl/Exception.h"

namespace {

// "column=value" with the value bound.
TFCKontrahentWartosci::Condition numberIs(const QString& column)
{
    return [column](int value, SQLInfo& info) -> QString {
        return column + u'=' + info.Bind(value);
    };
}

// prefix followed by the letter whose character code is the value, bound.
TFCKontrahentWartosci::Condition letterIs(const QString& prefix)
{
    return [prefix](int value, SQLInfo& info) -> QString {
        if (value <= 0 || value > 0xFFFF) return {};
        return prefix + info.Bind(QString(QChar(value)));
    };
}

} // namespace

TFCWartosciZWszystkimi::TFCWartosciZWszystkimi(TFilterHost* browser, const QString& caption, int id,
                                               std::vector<std::pair<QString, int>> values, Condition condition)
    : TFCKontrahentWartosci(browser, caption, id,
                            [&values] {
                                std::vector<std::pair<QString, int>> all{{QStringLiteral("Wszystkie"), -1}};
                                all.insert(all.end(), values.begin(), values.end());
                                return all;
                            }(),
                            std::move(condition))
{
}

void TFCWartosciZWszystkimi::FillCustomFilterValues(TFFilter& dialog, int lineIndex)
{
    for (const auto& [caption, value] : Values())
        if (value != -1) dialog.AddValueChoice(lineIndex, caption, value);
}

TFCSTStatus::TFCSTStatus(TFilterHost* browser)
    : TFCWartosciZWszystkimi(browser, QStringLiteral("Status"), 101,
                             {{QStringLiteral("Aktywny"), 1},
                              {QStringLiteral("Nieaktywny"), 2},
                              {QStringLiteral("Wykreślony"), 3}},
                             numberIs(QStringLiteral("status")))
{
}

TFCSTRodzaj::TFCSTRodzaj(TFilterHost* browser)
    : TFCWartosciZWszystkimi(browser, QStringLiteral("Rodzaj"), 102,
                             {{QStringLiteral("Środki trwałe"), 1},
                              {QStringLiteral("Wartości niematerialne lub prawne"), 2}},
                             numberIs(QStringLiteral("rodzaj")))
{
}

TFCSTRodzajDokNabycia::TFCSTRodzajDokNabycia(TFilterHost* browser)
    : TFCWartosciZWszystkimi(browser, QStringLiteral("Dok. nabycia"), 796,
                             {{QStringLiteral("Faktura VAT"), 'F'},
                              {QStringLiteral("Umowa darowizny"), 'D'},
                              {QStringLiteral("Umowa sprzedaży"), 'S'},
                              {QStringLiteral("Wkład niepieniężny"), 'N'},
                              {QStringLiteral("Wytworzenie"), 'W'},
                              {QStringLiteral("Inne"), 'I'}},
                             letterIs(QStringLiteral("RodzajDokNabycia=")))
{
}

TFCSTPrzyczynaWykreslenia::TFCSTPrzyczynaWykreslenia(TFilterHost* browser)
    : TFCWartosciZWszystkimi(browser, QStringLiteral("Przyczyna wykreślenia"), 797,
                             {{QStringLiteral("Darowizna"), 'D'},
                              {QStringLiteral("Kradzież"), 'K'},
                              {QStringLiteral("Sprzedaż"), 'S'},
                              {QStringLiteral("Stwierdzenie niedoboru"), 'X'},
                              {QStringLiteral("Wkład niepieniężny"), 'N'},
                              {QStringLiteral("Inne"), 'I'}},
                             letterIs(QStringLiteral("status=3 and PRZYCZYNA_WYKRESLENIA=")))
{
}

// ---- classification ------------------------------------------------------------------------

namespace {
// Whether caption reads "code. name" (compared as they are stored: this runs once a row).
bool isCaptionOf(const QString& caption, const QString& code, const QString& name)
{
    const qsizetype n = code.size();
    if (caption.size() != n + 2 + name.size()) return false;
    const QChar* text = caption.constData();
    return std::memcmp(text, code.constData(), size_t(n) * sizeof(QChar)) == 0 && text[n] == u'.' &&
           text[n + 1] == u' ' && std::memcmp(text + n + 2, name.constData(), size_t(name.size()) * sizeof(QChar)) == 0;
}

// The text a value as the engine gave it holds: taken as it is when it is one (no conversion), an
// empty text for a NULL of any type, else converted.
QString textOf(const QVariant& value)
{
    if (value.typeId() == QMetaType::QString) return *static_cast<const QString*>(value.constData());
    return value.isNull() ? QString() : value.toString();
}
} // namespace

TFCSTKRST::TFCSTKRST(TFilterHost* browser) : TFilterComponent(browser)
{
    Caption = QStringLiteral("Klasyfikacje ŚT");
    Id = 104;
    ValueKind = 2;
    LookupKind = 33;
}

void TFCSTKRST::FillTree(TFilterHost*, QTreeWidgetItem* headerNode, int)
{
    AddValueNode(headerNode, QStringLiteral("Wszystkie"), -1);
    TADOConnection* connection = FilterConnection();
    if (!connection) return;
    // The nodes are made as the rows are read and put in the tree at once: a table of thousands of
    // classifications fills the node with no list of captions between.
    QList<QTreeWidgetItem*> nodes;
    // As many as the classifications met so far, which a fill's list reaches at once.
    nodes.reserve(qsizetype(m_recorded.size()));
    try {
        auto rows = connection->Query(QStringLiteral("select id, kod, nazwa_krst from KP_krst order by kod"));
        for (size_t row = 0; rows && !rows->AtEnd(); rows->Next(), ++row) {
            // The values as the engine gave them, the id as its 64-bit integer: neither needs a
            // conversion.
            const int id = int(rows->RawValue(0).toLongLong());
            const QString code = textOf(rows->RawValue(1));
            const QString name = textOf(rows->RawValue(2));
            // A classification unchanged since the last fill shares the caption made then.
            TKRSTStruct& known = record(id, code, row);
            if (!isCaptionOf(known.Caption, code, name)) known.Caption = code % u". " % name;
            nodes.append(NewValueNode(known.Caption, id));
        }
    } catch (const Exception& e) {
        THandleException::SaveToEventLog(e, QStringLiteral("TFCSTKRST::FillTree"));
    }
    InsertValueNodes(headerNode, nodes);
}

QTreeWidgetItem* TFCSTKRST::BuildCondition(QTreeWidgetItem* node, int value, SQLInfo& info)
{
    if (value != -1) {
        const TKRSTStruct* found = recorded(value);
        // An id the component never met (a saved custom filter): its code is read once.
        if (!found) {
            if (TADOConnection* connection = FilterConnection()) {
                try {
                    const QVariant code = connection->Scalar(QStringLiteral("select kod from KP_krst where ID = :id"),
                                                             {{QStringLiteral("id"), value}});
                    if (code.isValid() && !code.isNull()) found = &record(value, code.toString());
                } catch (const Exception& e) {
                    THandleException::SaveToEventLog(e, QStringLiteral("TFCSTKRST::BuildCondition"));
                }
            }
        }
        if (found) info.Condition = QStringLiteral("kod_kst=") + info.Bind(found->Kod);
    }
    return NodeAboveComponent(node);
}

TKRSTStruct& TFCSTKRST::record(int id, const QString& code, size_t hint)
{
    if (hint < m_recorded.size() && m_recorded[hint].Id == id) {
        m_recorded[hint].Kod = code;
        return m_recorded[hint];
    }
    const auto at = m_positions.constFind(id);
    if (at != m_positions.constEnd()) {
        TKRSTStruct& known = m_recorded[*at];
        known.Kod = code;
        return known;
    }
    m_positions.insert(id, m_recorded.size());
    m_recorded.push_back({id, code});
    return m_recorded.back();
}

const TKRSTStruct* TFCSTKRST::recorded(int id) const
{
    const auto at = m_positions.constFind(id);
    return at == m_positions.constEnd() ? nullptr : &m_recorded[*at];
}

int TFCSTKRST::SelectValue(int currentId, QString& text)
{
    if (!DataM) return currentId;
    // Records edited in the selection list are saved at once, outside any transaction.
    const int chosen = DataM->SelectFromBrowser(LookupKind, QString::number(currentId), nullptr, false).toInt();
    const int id = chosen != 0 ? chosen : currentId;
    TADOConnection* connection = FilterConnection();
    if (!connection) return id;
    try {
        auto row = connection->Query(QStringLiteral("select kod, nazwa_krst from KP_krst where ID = :id"),
                                     {{QStringLiteral("id"), id}});
        if (row && !row->AtEnd()) {
            const QString code = row->Value(0).toString();
            record(id, code);
            text = code + QStringLiteral(". ") + row->Value(1).toString();
        }
    } catch (const Exception& e) {
        THandleException::SaveToEventLog(e, QStringLiteral("TFCSTKRST::SelectValue"));
    }
    return id;
}

// ---- storage place -------------------------------------------------------------------------

TFCSTMiejsce::TFCSTMiejsce(TFilterHost* browser) : TFilterComponent(browser)
{
    Caption = QStringLiteral("Miejsce");
    Id = 103;
    ValueKind = 2;
    LookupKind = 35;
}

void TFCSTMiejsce::FillTree(TFilterHost*, QTreeWidgetItem* headerNode, int)
{
    AddValueNode(headerNode, QStringLiteral("Wszystkie"), -1);
    TADOConnection* connection = FilterConnection();
    if (!connection) return;
    std::vector<std::pair<QString, int>> nodes;
    try {
        auto rows = connection->Query(
            QStringLiteral("select id, nazwa_miejsca from KP_st_miejsce where id_firmy = :firma order by nazwa_miejsca"),
            {{QStringLiteral("firma"), TAktualnaFirma::ID}});
        for (; rows && !rows->AtEnd(); rows->Next())
            nodes.emplace_back(rows->Value(1).toString(), rows->Value(0).toInt());
    } catch (const Exception& e) {
        THandleException::SaveToEventLog(e, QStringLiteral("TFCSTMiejsce::FillTree"));
    }
    AddValueNodes(headerNode, nodes);
}

QTreeWidgetItem* TFCSTMiejsce::BuildCondition(QTreeWidgetItem* node, int value, SQLInfo& info)
{
    if (value != -1) info.Condition = QStringLiteral("id_miejsca=") + info.Bind(value);
    return NodeTwoUp(node);
}

int TFCSTMiejsce::SelectValue(int currentId, QString& text)
{
    return SelectKeyWithName(LookupKind, currentId,
                             QStringLiteral("select nazwa_miejsca from KP_st_miejsce where ID = :id"), text);
}

// ---- equipment in use ----------------------------------------------------------------------

std::pair<QString, QString> CurrentWeekBounds(const QDateTime& now)
{
    const int dayOfWeek = now.date().dayOfWeek() % 7; // 0 Sunday … 6 Saturday
    const QDateTime weekStart = now.addDays(-dayOfWeek);
    const QString format = QStringLiteral("yyyy-MM-dd HH:mm:ss");
    return {weekStart.toString(format), weekStart.addDays(7).toString(format)};
}

TFCWUzyciu::TFCWUzyciu(TFilterHost* browser, const QString& caption, int id) : TFilterComponent(browser)
{
    Caption = caption;
    Id = id;
    ValueKind = 3;
}

void TFCWUzyciu::FillTree(TFilterHost*, QTreeWidgetItem* headerNode, int)
{
    AddValueNode(headerNode, QStringLiteral("bez względu na datę"), 0);
    AddValueNodes(headerNode, {{QStringLiteral("bieżącego dnia"), 5},
                               {QStringLiteral("w bieżącym tygodniu"), 10},
                               {QStringLiteral("w bieżącym miesiącu"), 20},
                               {QStringLiteral("w aktualnym miesiącu"), 30},
                               {QStringLiteral("w aktualnym roku"), 200}});
}

void TFCWUzyciu::FillCustomFilterValues(TFFilter& dialog, int lineIndex)
{
    dialog.AddValueChoice(lineIndex, QStringLiteral("bieżącego dnia"), 5);
    dialog.AddValueChoice(lineIndex, QStringLiteral("w bieżącym tygodniu"), 10);
    dialog.AddValueChoice(lineIndex, QStringLiteral("w bieżącym miesiącu"), 20);
    dialog.AddValueChoice(lineIndex, QStringLiteral("w aktualnym miesiącu"), 30);
    dialog.AddValueChoice(lineIndex, QStringLiteral("w aktualnym roku"), 200);
}

QString TFCWUzyciu::Condition(int value, const QDateTime& now, const QDate& accountingMonth, SQLInfo& info)
{
    // The dates are ISO text: an item is in use in a period when it was acquired before the
    // period's end (no date: long ago) and not liquidated before its start. The plain columns are
    // compared, so the company's index on the acquisition date serves.
    const auto inUse = [&info](const QString& acquiredBefore, const QString& liquidatedAfter, bool acquiredAtOrBefore,
                               bool liquidatedAtOrAfter) {
        return QStringLiteral("(data_nabycia is null or data_nabycia ") +
               (acquiredAtOrBefore ? QStringLiteral("<= ") : QStringLiteral("< ")) + info.Bind(acquiredBefore) +
               QStringLiteral(") and (data_likwidacji is null or data_likwidacji ") +
               (liquidatedAtOrAfter ? QStringLiteral(">= ") : QStringLiteral("> ")) + info.Bind(liquidatedAfter) +
               u')';
    };
    const QString stamp = now.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    const auto month = [&](const QDate& first) {
        return inUse(first.addMonths(1).toString(Qt::ISODate), first.toString(Qt::ISODate), false, true);
    };
    switch (value) {
    case 5:
        return inUse(stamp, stamp, true, false);
    case 10: {
        const auto [start, end] = CurrentWeekBounds(now);
        return inUse(end, start, true, false);
    }
    case 20:
        return month(QDate(now.date().year(), now.date().month(), 1));
    case 30:
        return month(QDate(accountingMonth.year(), accountingMonth.month(), 1));
    case 200: {
        // The year of an item without an acquisition date is unknown: it is not counted.
        const int year = accountingMonth.year();
        return QStringLiteral("data_nabycia < ") + info.Bind(QDate(year + 1, 1, 1).toString(Qt::ISODate)) +
               QStringLiteral(" and (data_likwidacji is null or data_likwidacji >= ") +
               info.Bind(QDate(year, 1, 1).toString(Qt::ISODate)) + u')';
    }
    default:
        return {};
    }
}

QTreeWidgetItem* TFCWUzyciu::BuildCondition(QTreeWidgetItem* node, int value, SQLInfo& info)
{
    const QString condition = Condition(value, QDateTime::currentDateTime(),
                                        QDate(MiesiacAktualny.Rok, MiesiacAktualny.Miesiac, 1), info);
    if (condition.isEmpty()) return node ? node->parent() : nullptr;
    info.Condition = condition;
    return NodeTwoUp(node);
}

#include "dormo/finance/WlasciwosciZapisu.h"

#include <cmath>
#include <cstdlib>

#include <QDate>
#include <QDateTime>
#include <QSet>
#include <QTreeWidgetItem>

#include "database/procedures/EntryRates.h"
#include "database/procedures/LedgerTemplates.h"
#include "database/procedures/Settlements.h"
#include "dormo/bookkeeping/LedgerTemplate.h"
#include "dormo/core/Data.h"
#include "dormo/filters/WlasciwosciObiektu.h"
#include "dormo/ksef/KSeF.h"
#include "platform/base/HandleException.h"
#include "platform/db/ADOConnection.h"
#include "platform/grid/NumberFormat.h"
#include "platform/tools/AlgoTools.h"
#include "platform/vcl/FormatDateTime.h"
#include "platform/vcl/Exception.h"

namespace Dormos {

namespace {

QString money(double value)
{
    return FormatNumber(value, QStringLiteral("#,##0.00")) + u' ';
}

QTreeWidgetItem* textRow(QTreeWidgetItem* parent, const QString& caption, const QString& value)
{
    return new QTreeWidgetItem(parent, {caption, value});
}

void showSettlements(TFrWlasciwosciObiektu& panel, TADOConnection& connection, QTreeWidgetItem* parent, int entryId)
{
    auto rows = connection.Query(
        QStringLiteral("select f.Numer, r.NUMER, f.Data, coalesce(f.Kwota_WAL, f.Kwota), f.SYM_WALUTY, f.VAT_PP, f.KURS, "
                       "f.PRZELICZNIK_KURSU, r.ID_DOKUMENTU_FINANSOWEGO from KP_ROZRACHUNEK r join KP_DOKUMENT_FINANSOWY f "
                       "on r.ID_DOKUMENTU_FINANSOWEGO = f.ID_Dokumentu_Finansowego where r.ID_ZAPISU = :id and "
                       "coalesce(r.MP90, 0) = 0 order by f.Data, r.ID"),
        {{QStringLiteral("id"), entryId}});
    for (; rows && !rows->AtEnd(); rows->Next()) {
        auto* settlement = panel.AddCategoryRow(parent, QStringLiteral("Rozrachunek"), 0);
        textRow(settlement, QStringLiteral("Nr dok. fin."), rows->Value(0).toString());
        textRow(settlement, QStringLiteral("Nr rozr."), rows->Value(1).toString());
        textRow(settlement, QStringLiteral("Data rozr."), rows->Value(2).toString().left(10));
        const QString currency = rows->Value(4).toString().trimmed();
        QTreeWidgetItem* amount =
            textRow(settlement, QStringLiteral("Kwota dok. fin."),
                    money(rows->Value(3).toDouble()) + (dormo::database::IsBaseCurrency(currency) ? QString() : u' ' + currency));
        textRow(amount, QStringLiteral("w tym VAT PP"), money(rows->Value(5).toDouble()));
        settlement->setText(1, amount->text(1));
        if (const double rate = rows->Value(6).toDouble(); rate != 0) {
            textRow(settlement, QStringLiteral("Kurs"), FormatNumber(rate, QStringLiteral("#,##0.0000")) + u' ');
            if (const double per = rows->Value(7).toDouble(); per != 1)
                textRow(settlement, QStringLiteral("Przelicznik"), money(per));
        }
        if (const int document = rows->Value(8).toInt(); document != 0) panel.ShowFinancialDocument(document, settlement);
    }
}

// A stored moment in the short date and long time, empty when there is none.
QString momentText(const QVariant& value)
{
    if (value.isNull() || value.toString().trimmed().isEmpty()) return {};
    const QString text = value.toString();
    QDateTime moment = QDateTime::fromString(text.left(19), Qt::ISODate);
    if (!moment.isValid()) moment = QDate::fromString(text.left(10), Qt::ISODate).startOfDay();
    return moment.isValid() ? FormatDateTime(QStringLiteral("c"), moment) : text;
}

// The VAT register of one entry and its amounts per rate, read as the per-rate strip reads them.
void showEntryVat(TFrWlasciwosciObiektu& panel, TADOConnection& connection, int entryId, QTreeWidgetItem* parent)
{
    if (entryId == 0) return;
    const std::vector<dormo::db::RowSet> sets = dormo::database::StawkiZapisu(connection, {entryId}, 0);
    if (sets.size() < 2) return;
    QTreeWidgetItem* vat = panel.AddCategoryRow(parent, QStringLiteral("Ewidencja VAT"), 3);
    if (!sets[1].rows.empty()) {
        const QVariantList& facts = sets[1].rows.front();
        const auto fact = [&](const char* column) {
            const int i = int(sets[1].columns.indexOf(QLatin1String(column)));
            return i < 0 ? QVariant() : facts.value(i);
        };
        textRow(vat, QStringLiteral("Rejestr VAT"), fact("Nazwa").toString());
        if (const QVariant date = fact("DATA_NALICZENIA_VAT"); !date.isNull() && !date.toString().isEmpty())
            textRow(vat, QStringLiteral("Data nalicz. VAT"), date.toString().left(10));
        if (const QVariant month = fact("MIESIAC_ODLICZENIA_VAT"); !month.isNull() && !month.toString().isEmpty())
            textRow(vat, QStringLiteral("M-c odl. VAT"),
                    FormatDateTime(QStringLiteral("mmmm yyyy"),
                                   QDate::fromString(month.toString().left(10), Qt::ISODate).startOfDay()));
        if (const int code = fact("KodOdliczeniaVAT").toInt(); code != 0)
            textRow(vat, QStringLiteral("Odliczenie VAT"),
                    connection.Scalar(QStringLiteral("select NazwaOdliczenia from KP_TYPY_ODLICZEN where KodOdlVAT = :k"),
                                      {{QStringLiteral("k"), code}})
                        .toString());
    }
    const dormo::db::RowSet& rates = sets[0];
    if (rates.rows.empty()) return;
    const auto column = [&](const char* name) { return int(rates.columns.indexOf(QLatin1String(name))); };
    const int caption = column("Opis"), net = column("Netto"), tax = column("Vat"), gross = column("Brutto"),
              hasVat = column("MaVAT");
    QTreeWidgetItem* amounts = panel.AddCategoryRow(vat, QStringLiteral("Kwoty VAT"), 10);
    const QVariantList& total = rates.rows.front();
    textRow(amounts, QStringLiteral("Brutto"), money(total.value(gross).toDouble()));
    QTreeWidgetItem* netRow = textRow(amounts, QStringLiteral("Netto"), money(total.value(net).toDouble()));
    QTreeWidgetItem* vatRow = textRow(amounts, QStringLiteral("VAT"), money(total.value(tax).toDouble()));
    for (std::size_t i = 1; i < rates.rows.size(); ++i) {
        const QVariantList& rate = rates.rows[i];
        textRow(netRow, rate.value(caption).toString(), money(rate.value(net).toDouble()));
        if (rate.value(hasVat).toInt() != 0) textRow(vatRow, rate.value(caption).toString(), money(rate.value(tax).toDouble()));
    }
}

// The ledger columns of an entry of a revenue and expense ledger, numbered as the ledger template
// of the entry's year numbers them: a group row with all of them, below it one row a column until
// the first column without a number.
void showLedgerColumns(QTreeWidgetItem* own, const dormo::db::Cursor& entry, const QString& suffix)
{
    const auto value = [&](const QString& column) { return entry.Value(entry.ColumnIndex(column)); };
    const int kind = value(QStringLiteral("RodzajDzial")).toInt();
    QString caption;
    if (kind <= 199)
        caption = QStringLiteral("Kolumny");
    else if (kind <= 299)
        caption = QStringLiteral("Przychód/rozchód");
    else if (kind <= 399)
        caption = QStringLiteral("Stawki ryczałtu");
    else
        return;
    const int year = QDate::fromString(value(QStringLiteral("DATA_ZAPISU")).toString().left(10), Qt::ISODate).year();
    const int version = WersjaWzoruKPiRWydruku(year);
    const auto columnName = [](int l) { return l == 1 ? QStringLiteral("KOLUMNA") : QStringLiteral("kolumna%1").arg(l); };
    QStringList all;
    for (int l = 1; l <= 9; ++l)
        if (const int stored = value(columnName(l)).toInt(); stored != 0)
            all << QString::number(dormo::database::InYearColumn(stored, version));
    auto* group = new QTreeWidgetItem(own, {caption, all.join(QStringLiteral(", "))});
    if (kind < 100) return;
    for (int l = 1; l <= 9; ++l) {
        const int stored = value(columnName(l)).toInt();
        if (stored == 0) break;
        textRow(group, QString::number(dormo::database::InYearColumn(stored, version)),
                money(value(QStringLiteral("WARTOSC_KOLUMNY%1").arg(l)).toDouble()) + suffix);
    }
}

void showEntry(TFrWlasciwosciObiektu& panel, TADOConnection& connection, int entryId, QTreeWidgetItem* parent,
               int vatItemId, QSet<int>& shown)
{
    shown.insert(entryId);
    auto entry = connection.Query(QStringLiteral("select * from KP_ZAPIS where ID = :id"), {{QStringLiteral("id"), entryId}});
    if (!entry || entry->AtEnd()) {
        // Its Ę written as a capital: a heading at the top raises only a to z.
        QTreeWidgetItem* gone = panel.AddCategoryRow(parent, QStringLiteral("Zapis ksiĘgowy"), 0);
        textRow(gone, QStringLiteral("Zapis"), QStringLiteral("USUNIĘTY"));
        return;
    }
    const auto value = [&](const char* column) { return entry->Value(entry->ColumnIndex(QLatin1String(column))); };
    const QString currency = value("SYM_WALUTY").toString().trimmed();
    const bool foreign = !dormo::database::IsBaseCurrency(currency);
    const QString suffix = foreign ? u' ' + currency : QString();
    const bool correction = value("KOREKTA").toInt() != 0;
    QTreeWidgetItem* own = panel.AddCategoryRow(
        parent,
        correction ? QStringLiteral("Zapis korygujący [%1] do ").arg(entryId) + value("NR_DOKUMENTU_PIERWOTNEGO").toString()
                   : QStringLiteral("Zapis pierwotny [%1]").arg(entryId),
        9);
    textRow(own, QStringLiteral("Dokument"), value("KIERUNEK").toInt() == 1 ? QStringLiteral("SPRZEDAŻY") : QStringLiteral("ZAKUPU"));
    textRow(own, QStringLiteral("Nr dok."), value("NR_DOKUMENTU").toString());
    if (correction) textRow(own, QStringLiteral("Nr dok. pierw."), value("NR_DOKUMENTU_PIERWOTNEGO").toString());
    if (value("NR_ZAPISU_KSIEGI").toInt() != 0) {
        textRow(own, QStringLiteral("Nr w księdze"), value("NR_ZAPISU_KSIEGI").toString());
        textRow(own, QStringLiteral("Data księgowania"), value("DATA_ZAPISU").toString().left(10));
        if (foreign) {
            textRow(own, QStringLiteral("Waluta"), currency);
            textRow(own, QStringLiteral("Kwota zapisu"), money(value("KWOTA_ZAPISU_WAL").toDouble()) + suffix);
        }
        textRow(own, QStringLiteral("Kwota zapisu"), money(value("KWOTA_ZAPISU").toDouble()));
        showLedgerColumns(own, *entry, suffix);
    }
    if (value("ID_REJESTRU_VAT").toInt() != 0) {
        textRow(own, QStringLiteral("Nr w rejestrze"),
                vatItemId != 0 ? value("NR_ZAPISU_REJESTRU").toString() + QStringLiteral(" [%1]").arg(vatItemId)
                               : value("NR_ZAPISU_REJESTRU").toString());
        if (const QVariant tp = value("NR_ZAPISU_REJESTRU_TP"); !tp.isNull() && tp.toString() != u"0" && !tp.toString().isEmpty())
            textRow(own, QStringLiteral("Nr w rejestrze (TP)"), tp.toString());
        if (!value("RODZAJ_TRANSAKCJI_HANDLOWEJ").toString().isEmpty())
            textRow(own, QStringLiteral("Kod transakcji VAT"), value("RODZAJ_TRANSAKCJI_HANDLOWEJ").toString());
    }
    textRow(own, QStringLiteral("Zest. sprzed."), value("ZEST_SPRZED").toInt() != 0 ? QStringLiteral("TAK") : QStringLiteral("NIE"));
    const QVariant company = connection.Scalar(QStringLiteral("select NAZWA_PELNA from FIRMA where ID_FIRMY = :id"),
                                               {{QStringLiteral("id"), std::abs(value("ID_FIRMY").toInt())}});
    textRow(own, QStringLiteral("Firma"), company.isValid() && !company.isNull() ? company.toString() : QStringLiteral(" USUNIĘTA "));
    textRow(own, QStringLiteral("Uwagi"), value("UWAGI").toString());
    textRow(own, QStringLiteral("Opis"), value("OPIS_ZDARZENIA").toString());
    panel.AddGroupRow(own, QStringLiteral("Marża"), value("Marza").toInt() != 0 ? QStringLiteral("TAK") : QStringLiteral("NIE"), 0);
    if (value("ZALICZKA").toDouble() != 0)
        textRow(own, QStringLiteral("Zaliczka"),
                money((foreign ? value("ZALICZKA_WAL") : value("ZALICZKA")).toDouble()) + suffix);
    QList<int> children;
    for (auto rows = connection.Query(QStringLiteral("select ID from KP_ZAPIS where IDDokumentuNadrzednego = :id order by ID"),
                                      {{QStringLiteral("id"), entryId}});
         rows && !rows->AtEnd(); rows->Next())
        children << rows->Value(0).toInt();
    textRow(own, QStringLiteral("Dokument VAT"),
            value("ID_REJESTRU_VAT").toInt() != 0 || !children.isEmpty() ? QStringLiteral("TAK") : QStringLiteral("NIE"));
    textRow(own, QStringLiteral("Dokument zależny"),
            value("IDDokumentuNadrzednego").toInt() != 0 ? QStringLiteral("TAK") : QStringLiteral("NIE"));
    textRow(own, QStringLiteral("Data dodania"), momentText(value("DataDodaniaZapisu")));

    QTreeWidgetItem* ksef = panel.AddCategoryRow(own, QStringLiteral("KSeF"), 26);
    ksef->setExpanded(true);
    textRow(ksef, QStringLiteral("Źródło dokumentu"), KSeFZrodloDanychNazwa(value("KSeF_Zrodlo_Danych").toInt()));
    textRow(ksef, QStringLiteral("Numer"), value("KSeF_ID").toString());
    textRow(ksef, QStringLiteral("Data wysł."), momentText(value("KSeF_Data_Wyslania")));
    textRow(ksef, QStringLiteral("Data potw."), momentText(value("KSeF_Data_Potwierdzenia")));
    // The status is kept with its key state packed in (status x 65536 + key state); an entry
    // stored with the bare status keeps its key state beside it.
    const int status = value("KSeF_Status").toInt();
    textRow(ksef, QStringLiteral("Status"),
            status >= 65536 ? KSeFStatusTekst(status / 65536, status % 65536)
                            : KSeFStatusTekst(status, value("KSeF_Status_Blad").toInt()));
    textRow(ksef, QStringLiteral("Adres UPO"), value("KSeF_UPO_URL").toString());
    textRow(ksef, QStringLiteral("Referencja UPO"), value("KSeF_UPO_Reference").toString());
    textRow(ksef, QStringLiteral("Tryb"), KSeFTrybNazwa(KSeFTrybZKodu(value("KSeF_Tryb").toString())));
    textRow(ksef, QStringLiteral("Modyfikowano"), value("KSeF_Modyfikowany").toInt() != 0 ? QStringLiteral("Tak") : QStringLiteral("Nie"));

    QTreeWidgetItem* other = panel.AddCategoryRow(own, QStringLiteral("Pozostałe"), 0);
    const int bits = value("STATUS").toInt();
    if (TAlgoTools::GetBit(bits, 1)) textRow(other, QStringLiteral("Zapis importowany"), QStringLiteral("z BROL DOS"));
    if (TAlgoTools::GetBit(bits, 2)) textRow(other, QStringLiteral("Zapis importowany"), QStringLiteral("z BROL WIN"));
    if (TAlgoTools::GetBit(bits, 3)) textRow(other, QStringLiteral("Zapis importowany"), QStringLiteral("z pliku tekst."));
    if (TAlgoTools::GetBit(bits, 4)) textRow(other, QStringLiteral("Zapis wynika z "), QStringLiteral(" art 24d PDOF "));
    if (value("NiePodlega24D").toInt() != 0) textRow(other, QStringLiteral("Rozliczenie wg 24d PDOF"), QStringLiteral("NIE"));
    if (value("ID_REJESTRU_VAT").toInt() != 0) showEntryVat(panel, connection, entryId, other);
    for (const int child : children) showEntryVat(panel, connection, child, other);
    QTreeWidgetItem* party = panel.AddCategoryRow(other, QStringLiteral("Kontrahent"), 0);
    textRow(party, QStringLiteral("Nazwa"), value("KONTRAHENT_NAZWA").toString());
    textRow(party, QStringLiteral("Nr IP"), value("KONTRAHENT_NIP").toString());
    textRow(party, QStringLiteral("Kod kraju"), value("KONTRAHENT_KOD_KRAJU").toString());
    textRow(party, QStringLiteral("Adres"), value("KONTRAHENT_ADRES").toString());

    QTreeWidgetItem* settlement = panel.AddCategoryRow(other, QStringLiteral("Rozliczenie"), 17);
    if (value("nie_rozliczaj").toInt() != 0) {
        const int main = value("IDDokumentuNadrzednego").toInt();
        if (main != 0 && connection.Scalar(QStringLiteral("select count(*) from KP_ROZRACHUNEK where ID_ZAPISU = :id "
                                                          "and coalesce(MP90, 0) = 0"),
                                           {{QStringLiteral("id"), main}})
                                 .toInt() > 0) {
            settlement->setText(1, QStringLiteral("Z dokumentem nadrzędnym w księdze"));
            showSettlements(panel, connection, settlement, main);
        } else {
            settlement->setText(1, QStringLiteral("Nie podlega"));
        }
    } else if (const double whole = (foreign ? value("WARTOSC_WAL") : value("Wartosc")).toDouble(); whole != 0) {
        const double left = (foreign ? value("Pozostalo_WAL") : value("Pozostalo")).toDouble();
        settlement->setText(1, money(left) + QStringLiteral("z") + money(whole) + suffix);
        const long percent = std::lround(std::abs(left) / whole * 100.0);
        settlement->setText(0, (left >= 0 ? QStringLiteral("Do rozliczenia ") : QStringLiteral("Nadpłata ")) +
                                   (percent == 0 ? QString() : QString::number(percent)) + u'%');
        textRow(settlement, QStringLiteral("Całość kwoty"), money(whole) + suffix);
        if (left >= 0)
            textRow(settlement, QStringLiteral("Pozostała kwota"), money(left) + suffix);
        else
            textRow(settlement, QStringLiteral("Nadpłacono"), money(-left) + suffix);
        const QDate due = QDate::fromString(value("Data_Platnosci").toString().left(10), Qt::ISODate);
        QTreeWidgetItem* dueRow = textRow(settlement, QStringLiteral("Data płatności"), value("Data_Platnosci").toString().left(10));
        if (value("KIERUNEK").toInt() == 2) {
            const QDate reversed = QDate::fromString(value("DataWyksiegowan").toString().left(10), Qt::ISODate);
            textRow(settlement, QStringLiteral("Data wyksięgow. (24d PDOF)"),
                    !reversed.isValid() || reversed <= QDate(1900, 1, 1) ? QStringLiteral("--") : reversed.toString(Qt::ISODate));
        }
        if (left > 0 && due.isValid()) {
            const QDate today = QDate::currentDate();
            if (due <= today)
                panel.HighlightRow(dueRow, 2, true);
            else if (due.year() == today.year() && due.month() == today.month())
                panel.HighlightRow(dueRow, 1, true);
            const qint64 days = today.daysTo(due);
            if (days < 0)
                textRow(settlement, QStringLiteral("Dni po terminie"), QString::number(-days));
            else
                textRow(settlement, QStringLiteral("Dni na zapłatę"), QString::number(days));
        }
        showSettlements(panel, connection, settlement, entryId);
    }
    // The entry a correction corrects follows; a chain that comes back to a shown entry stops.
    const int original = std::abs(value("ID_PIERWOTNEGO").toInt());
    if (original != 0 && !shown.contains(original)) showEntry(panel, connection, original, nullptr, 0, shown);
}

} // namespace

void ShowEntryProperties(TFrWlasciwosciObiektu& panel, int entryId, QTreeWidgetItem* parent, int vatItemId)
{
    TADOConnection* connection = DataM ? DataM->BrowseConnection : nullptr;
    if (!connection) return;
    QSet<int> shown;
    try {
        showEntry(panel, *connection, entryId, parent, vatItemId, shown);
    } catch (const Exception& e) {
        // An entry that cannot be read shows what was read; the cause is in the event log.
        THandleException::SaveToEventLog(e, QStringLiteral("ShowEntryProperties"));
    }
}

void ShowVatRegisterItemProperties(TFrWlasciwosciObiektu& panel, int itemId, QTreeWidgetItem* parent)
{
    TADOConnection* connection = DataM ? DataM->BrowseConnection : nullptr;
    if (!connection) return;
    int entryId = 0;
    try {
        entryId = connection->Scalar(QStringLiteral("select IDZapisu from KP_VAT_REJESTR_POZYCJE where ID = :id"),
                                     {{QStringLiteral("id"), itemId}})
                      .toInt();
    } catch (const Exception& e) {
        THandleException::SaveToEventLog(e, QStringLiteral("ShowVatRegisterItemProperties"));
    }
    if (entryId != 0) ShowEntryProperties(panel, entryId, parent, itemId);
}

void RegisterEntryProperties()
{
    // The ledger and the VAT lists name their entries by two types; both show the same entry.
    for (const int type : {6, 8})
        TFrWlasciwosciObiektu::RegisterFilling(type, [](TFrWlasciwosciObiektu& panel, int id) {
            ShowEntryProperties(panel, id, nullptr);
        });
    TFrWlasciwosciObiektu::RegisterFilling(139, [](TFrWlasciwosciObiektu& panel, int id) {
        ShowVatRegisterItemProperties(panel, id, nullptr);
    });
}

} // namespace Dormos

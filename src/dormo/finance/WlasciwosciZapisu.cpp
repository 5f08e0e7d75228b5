#include "dormo/finance/WlasciwosciZapisu.h"

#include <cmath>
#include <cstdlib>

#include <QDate>
#include <QSet>
#include <QTreeWidgetItem>

#include "database/procedures/Settlements.h"
#include "dormo/core/Data.h"
#include "dormo/filters/WlasciwosciObiektu.h"
#include "platform/base/HandleException.h"
#include "platform/db/ADOConnection.h"
#include "platform/grid/NumberFormat.h"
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

void showSettlements(TADOConnection& connection, QTreeWidgetItem* parent, int entryId)
{
    auto rows = connection.Query(
        QStringLiteral("select f.Numer, r.NUMER, f.Data, coalesce(f.Kwota_WAL, f.Kwota), f.SYM_WALUTY, f.VAT_PP "
                       "from KP_ROZRACHUNEK r join KP_DOKUMENT_FINANSOWY f on r.ID_DOKUMENTU_FINANSOWEGO = "
                       "f.ID_Dokumentu_Finansowego where r.ID_ZAPISU = :id order by r.ID"),
        {{QStringLiteral("id"), entryId}});
    for (; rows && !rows->AtEnd(); rows->Next()) {
        auto* settlement = new QTreeWidgetItem(parent, {QStringLiteral("Rozrachunek")});
        textRow(settlement, QStringLiteral("Nr dok. fin."), rows->Value(0).toString());
        textRow(settlement, QStringLiteral("Nr rozr."), rows->Value(1).toString());
        textRow(settlement, QStringLiteral("Data rozr."), rows->Value(2).toString().left(10));
        const QString currency = rows->Value(4).toString().trimmed();
        QTreeWidgetItem* amount =
            textRow(settlement, QStringLiteral("Kwota dok. fin."),
                    money(rows->Value(3).toDouble()) + (dormo::database::IsBaseCurrency(currency) ? QString() : currency));
        textRow(amount, QStringLiteral("w tym VAT PP"), money(rows->Value(5).toDouble()));
    }
}

void showEntry(TFrWlasciwosciObiektu& panel, TADOConnection& connection, int entryId, QTreeWidgetItem* parent,
               QSet<int>& shown)
{
    shown.insert(entryId);
    auto entry = connection.Query(QStringLiteral("select * from KP_ZAPIS where ID = :id"), {{QStringLiteral("id"), entryId}});
    if (!entry || entry->AtEnd()) {
        QTreeWidgetItem* gone = panel.AddCategoryRow(parent, QStringLiteral("Zapis księgowy"), 0);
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
    }
    if (value("ID_REJESTRU_VAT").toInt() != 0) {
        textRow(own, QStringLiteral("Nr w rejestrze"), value("NR_ZAPISU_REJESTRU").toString());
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
    const bool children = connection.Scalar(QStringLiteral("select count(*) from KP_ZAPIS where IDDokumentuNadrzednego = :id and "
                                                           "IDDokumentuNadrzednego <> 0"),
                                            {{QStringLiteral("id"), entryId}})
                              .toInt() > 0;
    textRow(own, QStringLiteral("Dokument VAT"),
            value("ID_REJESTRU_VAT").toInt() != 0 || children ? QStringLiteral("TAK") : QStringLiteral("NIE"));
    textRow(own, QStringLiteral("Dokument zależny"),
            value("IDDokumentuNadrzednego").toInt() != 0 ? QStringLiteral("TAK") : QStringLiteral("NIE"));

    QTreeWidgetItem* other = panel.AddCategoryRow(own, QStringLiteral("Pozostałe"), 0);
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
            showSettlements(connection, settlement, main);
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
        showSettlements(connection, settlement, entryId);
    }
    // The entry a correction corrects follows; a chain that comes back to a shown entry stops.
    const int original = std::abs(value("ID_PIERWOTNEGO").toInt());
    if (original != 0 && !shown.contains(original)) showEntry(panel, connection, original, nullptr, shown);
}

} // namespace

void ShowEntryProperties(TFrWlasciwosciObiektu& panel, int entryId, QTreeWidgetItem* parent)
{
    TADOConnection* connection = DataM ? DataM->BrowseConnection : nullptr;
    if (!connection) return;
    QSet<int> shown;
    try {
        showEntry(panel, *connection, entryId, parent, shown);
    } catch (const Exception& e) {
        // An entry that cannot be read shows what was read; the cause is in the event log.
        THandleException::SaveToEventLog(e, QStringLiteral("ShowEntryProperties"));
    }
}

void RegisterEntryProperties()
{
    TFrWlasciwosciObiektu::RegisterFilling(8, [](TFrWlasciwosciObiektu& panel, int id) {
        ShowEntryProperties(panel, id, nullptr);
    });
}

} // namespace Dormos

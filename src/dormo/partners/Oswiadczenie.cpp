// The partner card's taxation-choice declaration: a pre-filled text for the next year, about the
// company of the selected share row, which the user completes in the results window and then
// prints, saves or sends as his rights allow.
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

#include "database/procedures/LedgerNumbering.h"
#include "dormo/access/GlobalSpecific.h"
#include "dormo/addresses/PersonAddress.h"
#include "dormo/bankaccounts/RachunkiBankowe.h"
#include "dormo/companies/CompanyFormRules.h"
#include "dormo/core/Scoped.h"
#include "dormo/core/UserPreferences.h"
#include "dormo/framework/FrBrowser.h"
#include "dormo/framework/TextStatement.h"
#include "dormo/framework/Wyniki.h"
#include "dormo/partners/Udzialowiec.h"
#include "platform/db/ADOConnection.h"
#include "platform/grid/WFDBGrid.h"
#include "platform/vcl/Exception.h"
#include "platform/vcl/FormatDateTime.h"

namespace {

QString iso(const QDate& date) { return date.toString(Qt::ISODate); }

QString columnText(const dormo::db::Cursor& row, const QString& column)
{
    const int index = row.ColumnIndex(column);
    return index < 0 ? QString() : row.Value(index).toString();
}

// The company's revenue of the year from its ledger entries, written as amounts are; empty when
// the year's record kind has no revenue columns.
QString PrzychodFirmyWRoku(TADOConnection& connection, int company, int year)
{
    const QString columns = dormo::database::RevenueColumns(Dormos::IdRodzajuWRoku(connection, company, year));
    if (columns.isEmpty())
        return QString();
    // Posted entries only: those still in the company's buffer carry minus the company.
    const QVariant sum = connection.Scalar(
        QStringLiteral("select sum(KWOTA_ZAPISU) from KP_ZAPIS where ID_FIRMY = :firma and DATA_ZAPISU >= :od and "
                       "DATA_ZAPISU < :do and KOLUMNA in (") +
            columns + u')',
        {{QStringLiteral("firma"), company},
         {QStringLiteral("od"), iso(QDate(year, 1, 1))},
         {QStringLiteral("do"), iso(QDate(year + 1, 1, 1))}});
    return FormatFloat(QStringLiteral("#,##0.00"), sum.isNull() ? 0.0 : sum.toDouble());
}

} // namespace

void TFUdzialowiec::BOswiadczenieClick()
{
    CheckAccess(QStringLiteral("KP.Ud.Edy.OswiadczOUdzial"), true, 0);
    TWFDBGrid* grid = frUdzialy->DBGrid;
    if (grid->CurrentRow() < 0)
        throw Exception(QStringLiteral("Wybierz firmę z listy udziałów."));
    TADOConnection* connectionPtr = Connection();
    if (!connectionPtr)
        throw Exception(QStringLiteral("Karta udziałowca nie ma połączenia z bazą danych."));
    TADOConnection& connection = *connectionPtr;
    const TWaitCursor wait;

    const int company = grid->CurrentValue(QStringLiteral("ID_FIRMY")).toInt();
    const int partner = GetObjectID();
    const int year = ERokAktualny->value();
    const QDate endOfYear(year, 12, 31);
    const QString nextYear = iso(QDate(year + 1, 1, 1));

    QString residence, residencePhone;
    if (const auto rows = Dormos::PobierzAdresOsoby(connection, partner, u'W', residence, QStringLiteral("M"),
                                                    endOfYear);
        rows && !rows->AtEnd()) {
        residence = Dormos::TekstAdresu(*rows);
        residencePhone = columnText(*rows, QStringLiteral("TELEFON"));
    } else {
        residence.clear();
    }

    QString seat, seatPhone;
    if (const auto rows = connection.Query(
            QStringLiteral("select * from ADRESY_FIRMY where upper(TYP_ADRESU) = 'S' and ID_FIRMY = :firma and "
                           "KP_DATA_OD < :do order by KP_DATA_OD desc limit 1"),
            {{QStringLiteral("firma"), company}, {QStringLiteral("do"), nextYear}});
        rows && !rows->AtEnd()) {
        seat = Dormos::TekstAdresu(*rows);
        seatPhone = columnText(*rows, QStringLiteral("TELEFON"));
    }

    const int accountId = Dormos::PobierzRachunekPodmiotu(connection, company, QStringLiteral("F"), 0, endOfYear,
                                                          UserPreferences::KontoFirmyWgDaty != 0);
    const QString account =
        accountId > 0 ? CzytelnyNumerRachunku(connection, accountId, QStringLiteral("F"), 0) : QString();

    // The co-owners of the company's latest stock-taking up to the end of the year, each with the
    // address he had on its last day.
    QString coOwners;
    const QVariant stockTaking = connection.Scalar(
        QStringLiteral("select ID from KP_REMANENT where ID_FIRMY = :firma and DATA < :do order by DATA desc limit 1"),
        {{QStringLiteral("firma"), company}, {QStringLiteral("do"), nextYear}});
    if (!stockTaking.isNull()) {
        const auto owners = connection.Query(
            QStringLiteral("select W.ID, W.IMIE_1, W.NAZWISKO, W.NIP from KP_UDZIALY U join KP_UDZIALOWIEC W on W.ID = "
                           "U.ID_UDZIALOWCA where U.ID_UDZIALOWCA <> :udzialowiec and U.ID_REMANENTU = :remanent "
                           "order by U.ID"),
            {{QStringLiteral("udzialowiec"), partner}, {QStringLiteral("remanent"), stockTaking}});
        for (; owners && !owners->AtEnd(); owners->Next()) {
            QString address;
            const auto rows = Dormos::PobierzAdresOsoby(connection, owners->Value(0).toInt(), u'W', address, QString(),
                                                        endOfYear);
            if (!rows || rows->AtEnd())
                address.clear();
            coOwners += QStringLiteral("  ") + owners->Value(1).toString() + u' ' + owners->Value(2).toString() +
                        QStringLiteral(" zam. ") + address + QStringLiteral(" NIP : ") + owners->Value(3).toString() +
                        QStringLiteral("\r\n");
        }
    }

    const QString revenue = PrzychodFirmyWRoku(connection, company, year);

    TFWyniki& window = ResultsWindow();
    TTextStatement text(window, QStringLiteral("Oświadczenie"));
    text.SetEditable(true);
    text.SetBold(true);
    text.SetPointSize(12);
    text.Line(QStringLiteral("\t\t\t\t  OŚWIADCZENIE"));
    text.SetPointSize(10);
    text.Line();
    text.Line(QStringLiteral("\t     o wyborze formy opodatkowania i rodzaju prowadzonych ksiąg na ") +
              QString::number(year + 1) + QStringLiteral(" r."));
    text.SetBold(false);
    text.Line();
    text.Line();
    text.Line(QStringLiteral(" Wybieram formę opodatkowania\t : ................................ "));
    text.Line();
    text.Line(QStringLiteral(" Wybieram rodzaj prowadzonych ksiąg : ................................ "));
    text.Line();
    const auto heading = [&](const QString& title) {
        text.SetBold(true);
        text.Line(title);
        text.SetBold(false);
        text.Line();
    };
    heading(QStringLiteral("I. Dane identyfikacyjne podatnika"));
    text.Line(QStringLiteral(" Imię i nazwisko      : ") + EImie1->text() + u' ' + ENazwisko->text());
    text.Line(QStringLiteral(" Nr PESEL\t       : ") + EPesel->text() + QStringLiteral("  NIP : ") + ENip->text());
    text.Line(QStringLiteral(" Imiona rodziców      : ") + EImieOjca->text() + QStringLiteral(", ") + EImieMatki->text());
    text.Line(QStringLiteral(" Data urodzenia       : ") + EDataUrodzenia->date().toString(QStringLiteral("yyyy-MM-dd")));
    text.Line(QStringLiteral(" Miejsce urodzenia    : ") + EMiejsceUrodzenia->text());
    text.Line(QStringLiteral(" Miejsce zamieszkania : ") + residence);
    text.Line(QStringLiteral(" Nr telefonu\t       : ") + residencePhone);
    text.Line();
    heading(QStringLiteral("II. Dane identyfikacyjne firmy"));
    text.Line(QStringLiteral(" Nazwa firmy\t      : ") + grid->CurrentValue(QStringLiteral("NAZWA_PELNA")).toString());
    text.Line(QStringLiteral(" NIP\t\t : ") + grid->CurrentValue(QStringLiteral("NIP")).toString() +
              QStringLiteral("  REGON : ") + grid->CurrentValue(QStringLiteral("REGON")).toString());
    text.Line(QStringLiteral(" Forma prawna\t : ") +
              (grid->CurrentValue(QStringLiteral("KP_OSOBA_FIZYCZNA")).toInt() == 1
                   ? QStringLiteral("Osoba Fizyczna")
                   : QStringLiteral("Płatnik nie będący Osobą Fizyczną")));
    text.Line(QStringLiteral(" Rodzaj działalności : "));
    text.Line();
    text.Line();
    text.Line(QStringLiteral(" Adres siedziby      : ") + seat);
    text.Line(QStringLiteral(" Telefon\t      : ") + seatPhone);
    text.Line(QStringLiteral(" Wspólnicy\t      : "));
    text.Line(coOwners);
    text.Line();
    text.Line(QStringLiteral(" Miejsce przechowywania dokumentów podatkowych : "));
    text.Line();
    text.Line();
    text.Line();
    text.Line(QStringLiteral(" Przychód w ") + QString::number(year) + QStringLiteral(" roku\t\t  : ") + revenue);
    text.Line(QStringLiteral(" Stan zatrudnienia na 31.12.") + QString::number(year) + QStringLiteral(" : "));
    text.Line(QStringLiteral(" Nr konta bankowego firmy\t  : ") + account);
    text.Line();
    text.Line();
    text.Line(QStringLiteral(" Data : ") + QDate::currentDate().toString(QStringLiteral("yyyy.MM.dd")));
    text.Line();
    text.Line(QStringLiteral(" Podpis podatnika : ........................................."));
    window.Panel1->show();
    text.ShowWithRights(QStringLiteral("KP.Ud.Edy.OswiadczOUdzial.Wyslij"),
                        QStringLiteral("KP.Ud.Edy.OswiadczOUdzial.DoPliku"),
                        QStringLiteral("KP.Ud.Edy.OswiadczOUdzial.Drukuj"));
}

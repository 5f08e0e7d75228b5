// Payroll, contribution and personal-data operations of the payroll, contract and partner windows.
#include "dormo/bookkeeping/Functions.h"

#include <cmath>

#include <QDate>
#include <QStringList>

#include "database/procedures/Contributions.h"
#include "dormo/core/Data.h"
#include "platform/base/MsgBox.h"
#include "platform/base/UiService.h"
#include "platform/db/ADOConnection.h"
#include "platform/tools/AlgoTools.h"
#include "platform/tools/Lumira.h"
#include "platform/vcl/Exception.h"

namespace Dormos {

namespace {

// The employer's PPK contributions of the positions of one kind of header paid on the date.
// Only our own table names reach the text; the company and the date are bound.
const QString kPpkSql = QStringLiteral(
    "select PLP.ID, coalesce(PLP.PPK_PracStPodWart, 0) as PPK_PracStPodWart, "
    "coalesce(PLP.PPK_PracStDodWart, 0) as PPK_PracStDodWart from KP_POZYCJA_LISTY_PLAC PLP "
    "join %1 LP on LP.ID = PLP.ID_NAGLOWKA "
    "where PLP.TYP_NAGLOWKA = %2 and PLP.DATA_PPK = :data and LP.ID_FIRMY = :firma order by PLP.ID");

void sumPpk(const QString& headerTable, int headerKind, int idFirmy, TDateTime data, double& podstawowa,
            double& dodatkowa, QStringList* ids)
{
    dormo::db::Recordset rows = DataM->EditConnection->Query(
        kPpkSql.arg(headerTable).arg(headerKind),
        {{QStringLiteral("data"), QVariant::fromValue(data.DatePart())}, {QStringLiteral("firma"), idFirmy}});
    for (; rows && !rows->AtEnd(); rows->Next()) {
        podstawowa += rows->Value(1).toDouble();
        dodatkowa += rows->Value(2).toDouble();
        if (ids) ids->append(rows->Value(0).toString());
    }
    podstawowa = TAlgoTools::Round(podstawowa, 0.01);
    dodatkowa = TAlgoTools::Round(dodatkowa, 0.01);
}

const QString kNoAveragePayText = QStringLiteral(
    "Nie można kontynuować obliczeń, ponieważ nie wpisano do kartoteki stawek wspólnych wynagrodzenia "
    "przeciętnego za IV kwartał poprzedniego roku!");
const QString kNoHealthRateText = QStringLiteral(
    "Nie można kontynuować obliczeń, ponieważ nie wpisano do kartoteki stawek wspólnych stawki ubezpieczenia "
    "zdrowotnego pobranego na bieżący rok.");

// The share of the average pay that is the monthly health base of a flat-rate taxpayer, by the
// yearly revenue less social contributions (art. 81 ust. 2h of the health-care benefits act:
// 60 % when it did not exceed 60 000 zł, 100 % when it did not exceed 300 000 zł, else 180 %).
double flatRateHealthFactor(double dochod)
{
    const double cents = TAlgoTools::Round(dochod, 0.01);
    if (cents <= 60000.0) return 0.6;
    if (cents <= 300000.0) return 1.0;
    return 1.8;
}

bool sameTaxRate(double a, double b)
{
    return std::abs(a - b) < 0.005;
}

// A PESEL's check digit: weights 1 3 7 9 repeated over the first ten digits.
bool peselCheckDigitValid(const QString& pesel)
{
    static const int weights[10] = {1, 3, 7, 9, 1, 3, 7, 9, 1, 3};
    int sum = 0;
    for (int i = 0; i < 10; ++i)
        sum += weights[i] * pesel.at(i).digitValue();
    return (10 - sum % 10) % 10 == pesel.at(10).digitValue();
}

bool peselAllDigits(QStringView text)
{
    for (QChar c : text)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
    return true;
}

// The date of a PESEL's first six digits; an invalid date when they hold none.
QDate peselDate(const QString& pesel)
{
    if (!peselAllDigits(QStringView(pesel).left(6))) return {};
    const int yy = pesel.mid(0, 2).toInt();
    const int mm = pesel.mid(2, 2).toInt();
    const int dd = pesel.mid(4, 2).toInt();
    // The month carries the century: +0 1900s, +20 2000s, +40 2100s, +60 2200s, +80 1800s.
    static const int centuries[5] = {1900, 2000, 2100, 2200, 1800};
    return QDate(centuries[mm / 20] + yy, mm % 20, dd);
}

} // namespace

QString PobierzSkladkiPPK(int idFirmy, double& listaPodstawowa, double& listaDodatkowa, TDateTime data,
                          double& umowaPodstawowa, double& umowaDodatkowa, QString& idText)
{
    listaPodstawowa = listaDodatkowa = umowaPodstawowa = umowaDodatkowa = 0.0;
    QStringList ids{QStringLiteral("0")};
    sumPpk(QStringLiteral("KP_LISTA_PLAC"), 1, idFirmy, data, listaPodstawowa, listaDodatkowa, &ids);
    sumPpk(QStringLiteral("KP_UMOWA"), 2, idFirmy, data, umowaPodstawowa, umowaDodatkowa, nullptr);
    idText = QLatin1Char('(') + ids.join(QLatin1Char(',')) + QLatin1Char(')');
    return idText;
}

double ObliczPodstaweZdrowotnej(bool skladka, TDateTime data, double przychod, double skladkiSpoleczne)
{
    // The method applies from 2022; earlier dates need no figures at all.
    if (data.DatePart() < TDateTime::FromDate(2022, 1, 1)) return 0.0;
    TADOConnection& db = *DataM->EditConnection;
    const double przecietne = dormo::database::KP_ZUS_Wynagrodzenie_Za_IV_Kw(db, data);
    if (std::trunc(przecietne) == 0.0) {
        MsgBoxAlert(kNoAveragePayText);
        return 0.0;
    }
    const double stawka =
        dormo::database::KP_ZUS_StawkiWspolne(db, data, int(dormo::database::CommonRate::Zdrowotne_P)) * 0.01;
    if (std::trunc(stawka * 10000.0) == 0.0) {
        MsgBoxAlert(kNoHealthRateText);
        return 0.0;
    }
    const double podstawa = przecietne * flatRateHealthFactor(przychod - skladkiSpoleczne);
    return skladka ? podstawa * stawka : podstawa;
}

double StawkaPITWgDaty(double stawka, TDateTime data)
{
    const bool lowered = data.DatePart() >= TLumira::DataPL20();
    if (!lowered && sameTaxRate(stawka, 12.0)) return 17.0;
    if (lowered && sameTaxRate(stawka, 17.0)) return 12.0;
    return stawka;
}

TDateTime DataUrodzeniaZPESEL(const QString& pesel)
{
    if (pesel.size() < 6) return {};
    const QDate born = peselDate(pesel);
    // A full number must be eleven digits with a matching check digit.
    const bool complete = pesel.size() < 11 || (pesel.size() == 11 && peselAllDigits(pesel) && peselCheckDigitValid(pesel));
    if (!born.isValid() || !complete) {
        MsgBox(QStringLiteral("Uwaga! Prawdopodobnie numer PESEL ") + pesel + QStringLiteral(" \r\n jest błędny !"),
               QStringLiteral("Informacja"), MB_OK | MB_ICONINFORMATION);
        return {};
    }
    return TDateTime(born);
}

int PoliczUzycieSkladnikowDodatkowych(int idFirmy, int idListy, int idPozycji, TDateTime data)
{
    try {
        dormo::db::Recordset rows = DataM->EditConnection->ExecProc(
            QStringLiteral("KP_SD_DrzewoUzycia"),
            {idFirmy, QVariant::fromValue(data.DatePart()), QString(), idListy, idPozycji, 1});
        if (!rows || rows->AtEnd()) return 0;
        const int column = rows->ColumnIndex(QStringLiteral("ILE"));
        if (column < 0) throw EADOError(QStringLiteral("KP_SD_DrzewoUzycia returned no column ILE"));
        return rows->Value(column).toInt();
    } catch (const Exception& e) {
        MsgBox(QStringLiteral("Błąd podczas zliczania ilości składników dodatkowych list płac w firmie.\r\n") + e.Message,
               QStringLiteral("Informacja"), MB_OK | MB_ICONINFORMATION);
        return 0;
    }
}

int PobierzUlgiPracownika(int idPracownika, TDateTime data)
{
    // Kinds in the order they are asked: 0 ML, 1 PW, 2 EM, 3 DZ.
    for (int kind = 0; kind <= 3; ++kind) {
        dormo::db::Recordset rows = DataM->EditConnection->ExecProc(
            QStringLiteral("KP_P_CzyUlga"), {idPracownika, QVariant::fromValue(data.DatePart()), kind});
        if (rows && !rows->AtEnd() && rows->Value(0).toBool()) return kind;
    }
    return -1;
}

} // namespace Dormos

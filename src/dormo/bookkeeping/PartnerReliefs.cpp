#include "dormo/bookkeeping/PartnerReliefs.h"

#include <cmath>

#include <QDate>

#include "database/procedures/IncomeTax.h"
#include "dormo/bookkeeping/PartnerLookups.h"
#include "dormo/bookkeeping/PartnerTax.h"
#include "dormo/core/Data.h"
#include "dormo/core/WindowRegistry.h"
#include "platform/base/MsgBox.h"
#include "platform/db/ADOConnection.h"
#include "platform/vcl/Exception.h"
#include "platform/vcl/FormatSettings.h"

namespace Dormos {

namespace {

// Middle-class relief is computed for advances dated before this day.
const QDate kReliefsMiddleClassUntil(2022, 6, 1);
constexpr int kReliefsFirstYear = 2022;
constexpr int kReliefsMiddleClassCode = 3;

struct ReliefsPeriod
{
    QString od;
    QString przed; // the first day after the period
};

ReliefsPeriod reliefsYear(const QDate& date)
{
    return {QDate(date.year(), 1, 1).toString(Qt::ISODate), QDate(date.year() + 1, 1, 1).toString(Qt::ISODate)};
}

ReliefsPeriod reliefsMonth(const QDate& date)
{
    const QDate start(date.year(), date.month(), 1);
    return {start.toString(Qt::ISODate), start.addMonths(1).toString(Qt::ISODate)};
}

// The items of the partner's register in the period: exemption items (codes 4, 5, 6) or the
// middle-class relief (code 3). DATA_ODLICZENIA may carry a time: the period ends before the
// next one's first day.
QString reliefsItems(bool exemption)
{
    return QStringLiteral(" from KP_POZYCJA_EWIDENCJI where ID_UDZIALOWCA = :udzialowiec and DATA_ODLICZENIA >= :od "
                          "and DATA_ODLICZENIA < :przed and ID_EWIDENCJI = :ewidencja and ") +
           (exemption ? QStringLiteral("InneWyrozniki in (4, 5, 6)") : QStringLiteral("InneWyrozniki = 3"));
}

QVariantMap reliefsParams(int idUdzialowca, const ReliefsPeriod& period, bool exemption)
{
    return {{QStringLiteral("udzialowiec"), idUdzialowca},
            {QStringLiteral("od"), period.od},
            {QStringLiteral("przed"), period.przed},
            {QStringLiteral("ewidencja"), exemption ? kEwidencjaSkladnikowZaliczki : kEwidencjaUlgiKlasySredniej}};
}

struct ReliefsSum
{
    double suma = 0.0;
    int ile = 0;
};

ReliefsSum reliefsSum(int idUdzialowca, const ReliefsPeriod& period, bool exemption)
{
    const auto row = DataM->EditConnection->Query(QStringLiteral("select coalesce(sum(KWOTA), 0), count(*)") +
                                                      reliefsItems(exemption),
                                                  reliefsParams(idUdzialowca, period, exemption));
    if (!row || row->AtEnd())
        return {};
    return {row->Value(0).toDouble(), row->Value(1).toInt()};
}

void reliefsDelete(int idUdzialowca, const ReliefsPeriod& period, bool exemption)
{
    DataM->EditConnection->Exec(QStringLiteral("delete") + reliefsItems(exemption),
                                reliefsParams(idUdzialowca, period, exemption));
}

// The partner's reliefs in force in the year: abroad, pensioner, four children, middle class.
struct ReliefsFlags
{
    bool powrot = false;
    bool emeryt = false;
    bool czworka = false;
    bool klasaSrednia = false;
};

ReliefsFlags reliefsFlags(int idUdzialowca, int rok)
{
    const auto row = DataM->EditConnection->Query(
        QStringLiteral("select coalesce(PIT0OP, 0), coalesce(PIT0PE, 0), coalesce(PIT04D, 0), coalesce(UKS, 0) from "
                       "KP_HISTORIA_UDZIALOWCA where IDUdzialowca = :id and Rok <= :rok order by Rok desc limit 1"),
        {{QStringLiteral("id"), idUdzialowca}, {QStringLiteral("rok"), rok}});
    if (!row || row->AtEnd())
        return {};
    return {row->Value(0).toInt() != 0, row->Value(1).toInt() != 0, row->Value(2).toInt() != 0,
            row->Value(3).toInt() != 0};
}

const QString kReliefsKeepOrCompute =
    QStringLiteral(".\r\n\r\nKliknij\t'TAK'\tjeśli chcesz użyć tej wartości do obliczeń,\r\n\r\nkliknij\t'NIE'\tjeśli "
                   "chcesz ponownie obliczyć wartość tej ulgi");
const QString kReliefsShouldNotBeThere =
    QStringLiteral(".\r\nKwota ta nie powinna znajdować się w ewidencji składników formularza zaliczki na podatek."
                   "\r\nCzy usunąć te wpisy?");
const QString kReliefsExemptionText = QStringLiteral(
    "W ewidencji składników formularza zaliczki znajduje się już kwota ulg (przychód wyłączony z opodatkowania) w "
    "wysokości ");
const QString kReliefsMiddleClassText =
    QStringLiteral("W ewidencji składników formularza zaliczki znajduje się już kwota ulgi dla klasy średniej w "
                   "wysokości ");

// Deletes the period's items and, when asked, writes or computes them again, all or nothing.
template <class Again> void reliefsReplace(int idUdzialowca, const ReliefsPeriod& period, bool exemption, Again again)
{
    TADOConnection& db = *DataM->EditConnection;
    db.BeginTrans();
    try {
        reliefsDelete(idUdzialowca, period, exemption);
        again();
        db.CommitTrans();
    } catch (...) {
        db.RollbackTrans();
        throw;
    }
}

} // namespace

QString KwotaUlgiTekst(double kwota)
{
    const QString digits = QString::number(std::abs(kwota), 'f', 2);
    const qsizetype point = digits.indexOf(u'.');
    QString whole = digits.left(point);
    for (qsizetype i = whole.size() - 3; i > 0; i -= 3)
        whole.insert(i, u' ');
    return (kwota < 0 && digits != QLatin1String("0.00") ? QStringLiteral("-") : QString()) + whole +
           DecimalSeparator + digits.mid(point + 1) + QStringLiteral(" zł");
}

bool CzyMaUlgePrzychoduZwolnionego(int rok, int idUdzialowca)
{
    if (rok < kReliefsFirstYear)
        return false;
    const ReliefsFlags flags = reliefsFlags(idUdzialowca, rok);
    return flags.powrot || flags.emeryt || flags.czworka;
}

bool CzyMaUlgeKlasySredniej(int rok, int idUdzialowca)
{
    if (rok < kReliefsFirstYear)
        return false;
    if (dormo::database::CzyPodatekLiniowy(*DataM->EditConnection, idUdzialowca, rok))
        return false;
    if (SposobRozliczaniaPodatkuUdzialowca(idUdzialowca, QDate(rok, 1, 1)) == 2)
        return false;
    return reliefsFlags(idUdzialowca, rok).klasaSrednia;
}

void DopiszUlgePrzychoduZwolnionego(int idUdzialowca, TDateTime data)
{
    const ReliefsFlags flags = reliefsFlags(idUdzialowca, data.Date().year());
    int kod = 0;
    QString opis;
    if (flags.powrot) {
        kod = 5;
        opis = QStringLiteral("Ulga dla powracających z zagranicy");
    } else if (flags.emeryt) {
        kod = 4;
        opis = QStringLiteral("Ulga dla pracujących emerytów");
    } else if (flags.czworka) {
        kod = 6;
        opis = QStringLiteral("Ulga dla posiadających czwórkę dzieci");
    } else {
        return;
    }
    DataM->EditConnection->Exec(
        QStringLiteral("insert into KP_POZYCJA_EWIDENCJI (ID_EWIDENCJI, ID_UDZIALOWCA, DATA, DATA_ODLICZENIA, OPIS, "
                       "KWOTA, InneWyrozniki) values (:ewidencja, :udzialowiec, :dzis, :data, :opis, :kwota, :kod)"),
        {{QStringLiteral("ewidencja"), kEwidencjaSkladnikowZaliczki},
         {QStringLiteral("udzialowiec"), idUdzialowca},
         {QStringLiteral("dzis"), TDateTime::CurrentDate().ToIsoText()},
         {QStringLiteral("data"), data.DatePart().ToIsoText()},
         {QStringLiteral("opis"), opis},
         {QStringLiteral("kwota"), kLimitPrzychoduZwolnionego},
         {QStringLiteral("kod"), kod}});
}

double ObliczUlgeKlasySredniej(int idUdzialowca, TDateTime data)
{
    const auto row = DataM->EditConnection->ExecProc(QStringLiteral("KP_PD_UKS"),
                                                     {idUdzialowca, data.DatePart().ToIsoText()});
    if (!row || row->AtEnd())
        return 0.0;
    return row->Value(row->ColumnIndex(QStringLiteral("Wartosc"))).toDouble();
}

void SprawdzUlgiPrzychoduZwolnionego(int idUdzialowca, TDateTime data)
{
    const ReliefsPeriod period = reliefsYear(data.Date());
    const ReliefsSum items = reliefsSum(idUdzialowca, period, true);
    if (CzyMaUlgePrzychoduZwolnionego(data.Date().year(), idUdzialowca)) {
        if (items.ile == 0)
            DopiszUlgePrzychoduZwolnionego(idUdzialowca, data);
        else if (!MsgBoxYesNo(kReliefsExemptionText + KwotaUlgiTekst(items.suma) + kReliefsKeepOrCompute))
            reliefsReplace(idUdzialowca, period, true, [&] { DopiszUlgePrzychoduZwolnionego(idUdzialowca, data); });
    } else if (items.ile > 0) {
        if (MsgBoxYesNo(kReliefsExemptionText + KwotaUlgiTekst(items.suma) + kReliefsShouldNotBeThere))
            reliefsDelete(idUdzialowca, period, true);
    }
}

void SprawdzUlgeKlasySredniej(int idUdzialowca, TDateTime data)
{
    const ReliefsPeriod period = reliefsMonth(data.Date());
    const ReliefsSum items = reliefsSum(idUdzialowca, period, false);
    if (CzyMaUlgeKlasySredniej(data.Date().year(), idUdzialowca) && data.Date() < kReliefsMiddleClassUntil) {
        if (items.ile < 1)
            ObliczUlgeKlasySredniej(idUdzialowca, data);
        else if (!MsgBoxYesNo(kReliefsMiddleClassText + KwotaUlgiTekst(items.suma) + kReliefsKeepOrCompute))
            reliefsReplace(idUdzialowca, period, false, [&] { ObliczUlgeKlasySredniej(idUdzialowca, data); });
    } else if (items.suma > 0) {
        if (MsgBoxYesNo(kReliefsMiddleClassText + KwotaUlgiTekst(items.suma) + kReliefsShouldNotBeThere))
            reliefsDelete(idUdzialowca, period, false);
    }
}

bool CzyJestUlgaPrzychoduZwolnionego(int rok, int idUdzialowca, int idPozycji)
{
    const QVariantMap params{{QStringLiteral("udzialowiec"), idUdzialowca},
                             {QStringLiteral("od"), QDate(rok, 1, 1).toString(Qt::ISODate)},
                             {QStringLiteral("przed"), QDate(rok + 1, 1, 1).toString(Qt::ISODate)},
                             {QStringLiteral("ewidencja"), kEwidencjaSkladnikowZaliczki},
                             {QStringLiteral("pozycja"), idPozycji}};
    return !DataM->EditConnection
                ->Scalar(QStringLiteral("select 1") + reliefsItems(true) +
                             QStringLiteral(" and ID <> :pozycja limit 1"),
                         params)
                .isNull();
}

bool CzyDzialalnoscAktywnaWMiesiacu(const QString& idUdzialowca, TMiesiacAktualny miesiac)
{
    bool ok = false;
    const int partner = idUdzialowca.trimmed().toInt(&ok);
    if (!ok || !QDate::isValid(miesiac.Rok, miesiac.Miesiac, 1))
        return false;
    const QDate start(miesiac.Rok, miesiac.Miesiac, 1);
    TADOConnection& db = *DataM->EditConnection;
    QList<int> companies = dormo::database::KP_D_DzialalnosciZDatami(db, partner, 1, start);
    companies += dormo::database::KP_D_DzialalnosciZDatami(db, partner, 3, start);
    for (int company : companies) {
        // Dates may carry a time: only their day is compared.
        const QVariant suspended = db.Scalar(
            QStringLiteral("select 1 from KP_ZAWIESZ where ID_FIRMY = :firma and substr(DataOd, 1, 10) <= :poczatek "
                           "and coalesce(substr(DataDo, 1, 10), '9999-12-31') >= :koniec limit 1"),
            {{QStringLiteral("firma"), company},
             {QStringLiteral("poczatek"), start.toString(Qt::ISODate)},
             {QStringLiteral("koniec"),
              QDate(start.year(), start.month(), start.daysInMonth()).toString(Qt::ISODate)}});
        if (suspended.isNull())
            return true;
    }
    return false;
}

void RegisterPartnerReliefServices()
{
    RegisterWindow(QStringLiteral("Dormos::CzyDzialalnoscAktywnaWMiesiacu"), [](QWidget*) {
        return CzyDzialalnoscAktywnaWMiesiacu(TAktualnyUdzialowiec::IdText(), MiesiacAktualny) ? 1 : 0;
    });
    // What the same commands ask next: which advance form and which flat-rate calculation.
    RegisterWindow(QStringLiteral("TAktualnyUdzialowiec::GetCzyLiniowy"),
                   [](QWidget*) { return TPodatkiUdzialowca::GetCzyLiniowy(); });
    RegisterWindow(QStringLiteral("TAktualnyUdzialowiec::GetCzyPITKwartalny"),
                   [](QWidget*) { return TPodatkiUdzialowca::GetCzyPITKwartalny() ? 1 : 0; });
}

} // namespace Dormos

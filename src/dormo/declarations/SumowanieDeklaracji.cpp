#include "dormo/declarations/SumowanieDeklaracji.h"

#include <cmath>

#include <QJsonObject>
#include <QStringList>

#include "database/procedures/CashBasis.h"
#include "database/procedures/DeclarationCompute.h"
#include "dormo/bookkeeping/LedgerTemplate.h"
#include "dormo/declarations/ZaliczkaPIT.h"
#include "platform/db/ADOConnection.h"
#include "platform/tools/AlgoTools.h"
#include "platform/vcl/DisplayFormat.h"
#include "platform/vcl/Exception.h"

namespace Dormos {

namespace {

using dormo::database::DeclarationFamilyCall;
using dormo::database::TSumyZakresu;

const QString kZaksiegowane = QStringLiteral("zaksięgowane");
const QString kWBuforze = QStringLiteral("niezaksięgowane (w buforze)");

QDate dzienSumowania(const QString& text) { return QDate::fromString(text.left(10), Qt::ISODate); }

QString kwota(qint64 grosze) { return TekstKwoty(grosze, false); }

// The range's amount and its year to date under the field and the field + "R".
void para(DeclarationFamilyCall& call, const QString& pole, qint64 zakres, qint64 rok)
{
    call.SetValue(pole, kwota(zakres));
    call.SetValue(pole + u'R', kwota(rok));
}

QString opisWzoru(int wzor)
{
    switch (wzor) {
    case 2008: return QStringLiteral("wzór księgi do 2016 roku");
    case 2017: return QStringLiteral("wzór księgi 2016-2025");
    default: return QStringLiteral("wzór księgi od 2026 roku");
    }
}

void sumyKsiegi(DeclarationFamilyCall& call, const TUkladSumowania& uklad, const TSumyZakresu& sumy, const QDate& od,
                const QDate& doDnia)
{
    const auto& z = sumy.Zakres.Kwoty;
    const auto& r = sumy.Rok.Kwoty;
    QList<int> kolumny{7, 8, 10, 11, 13, 14, 16};
    kolumny << (uklad.Wzor == 2008 ? 12 : 17);
    for (const int k : kolumny)
        para(call, QStringLiteral("K%1").arg(k), z.value(k), r.value(k));
    call.SetValue(QStringLiteral("Liczba"), QString::number(sumy.Zakres.Zapisy));
    call.SetValue(QStringLiteral("LiczbaR"), QString::number(sumy.Rok.Zapisy));

    QString wzor = opisWzoru(uklad.Wzor);
    if (uklad.Wzor == 2008) {
        const int wersja = WersjaWzoruKPiRWydruku(od.year());
        if (wersja == 5)
            wzor += QStringLiteral(", obowiązujący od 15 marca 2007: bez kolumny 12, kolumny 13-16 to kolumny 12-15");
        // The limit of advertising and representation costs: 0.25 % of the revenue, for ranges
        // wholly before 2007 only.
        const QDate limitDo(2007, 1, 1);
        const bool zLimitem = od < limitDo && doDnia < limitDo;
        for (const bool narastajaco : {false, true}) {
            const auto& s = narastajaco ? r : z;
            const QString sufiks = narastajaco ? QStringLiteral("R") : QString();
            if (!zLimitem) {
                for (const char* pole : {"Limit", "Przekroczenie", "Niewykorzystanie"})
                    call.SetValue(QString::fromLatin1(pole) + sufiks, QString());
                continue;
            }
            const qint64 przychody = s.value(7) + s.value(8);
            const qint64 limit = std::llround(TAlgoTools::Round(double(przychody) * 0.0025 / 100.0, 0.01) * 100.0);
            const qint64 roznica = s.value(12) - limit;
            call.SetValue(QStringLiteral("Limit") + sufiks, kwota(limit));
            call.SetValue(QStringLiteral("Przekroczenie") + sufiks, kwota(roznica > 0 ? roznica : 0));
            call.SetValue(QStringLiteral("Niewykorzystanie") + sufiks, kwota(roznica < 0 ? -roznica : 0));
        }
    }
    call.SetValue(QStringLiteral("Wzor"), wzor);

    // A range of 2016 may be summed in either layout; the company's own is the one its book has.
    const int firmy = WzorSumowaniaKsiegi(od.year());
    if (firmy != 0 && firmy != uklad.Wzor)
        call.AddMessage(QStringLiteral("W"), QStringLiteral("WzorKsiegi"),
                        QStringLiteral("Wybrany wzór sumowania (%1) nie odpowiada wzorowi księgi firmy w roku %2 (%3).")
                            .arg(opisWzoru(uklad.Wzor))
                            .arg(od.year())
                            .arg(opisWzoru(firmy)),
                        QStringLiteral("Wzor"));
}

void sumyRyczaltu(DeclarationFamilyCall& call, const TSumyZakresu& sumy, int rok)
{
    QStringList kolumny;
    for (int n = 1; n <= 9; ++n)
        kolumny << QStringLiteral("Stawka%1").arg(n);
    for (int n = 1; n <= 9; ++n)
        kolumny << QStringLiteral("ST%1_TXT").arg(n);
    // The rates of the range's year, not of the working year.
    auto stawki = call.connection.Query(QStringLiteral("select ") + kolumny.join(QStringLiteral(", ")) +
                                            QStringLiteral(" from KP_Stawka_Ryczaltu where Rok <= :rok order by Rok "
                                                           "desc limit 1"),
                                        {{QStringLiteral("rok"), rok}});
    if (!stawki || stawki->AtEnd())
        throw EADOError(QStringLiteral("Nie zdefiniowano stawek ryczałtu dla roku %1!").arg(rok));
    for (int n = 1; n <= 9; ++n) {
        const QVariant stawka = stawki->Value(n - 1);
        const double procent = stawka.isNull() ? 0.0 : stawka.toDouble();
        const QString numer = QString::number(n);
        const qint64 zakres = sumy.Zakres.Kwoty.value(n);
        const qint64 narastajaco = sumy.Rok.Kwoty.value(n);
        call.SetValue(QStringLiteral("Stawka") + numer,
                      stawka.isNull() ? QString()
                                      : QString::number(procent, 'g', 6).replace(u'.', u',') + QStringLiteral(" % ") +
                                            stawki->Value(9 + n - 1).toString());
        para(call, QStringLiteral("P") + numer, zakres, narastajaco);
        para(call, QStringLiteral("Podatek") + numer, PodatekRyczaltu(zakres, procent),
             PodatekRyczaltu(narastajaco, procent));
        if (stawka.isNull() && (zakres != 0 || narastajaco != 0))
            call.AddMessage(QStringLiteral("W"), QStringLiteral("Stawka") + numer,
                            QStringLiteral("Przychód w pozycji %1, dla której w roku %2 nie ma stawki ryczałtu.")
                                .arg(n)
                                .arg(rok),
                            QStringLiteral("P") + numer);
    }
}

void sumyFamily(DeclarationFamilyCall& call)
{
    const QString modul = call.values.keys().value(0);
    TUkladSumowania uklad;
    if (!UkladSumowania(modul, uklad))
        throw EADOError(QStringLiteral("Formularz %1 nie jest formularzem sumowania").arg(modul));
    const QDate od = dzienSumowania(call.from);
    const QDate doDnia = dzienSumowania(call.to);
    if (!od.isValid() || !doDnia.isValid() || doDnia < od)
        throw EADOError(QStringLiteral("Sumowanie: nieprawidłowy zakres dat"));
    // The choice on the form, or the one the summing was opened with.
    const QJsonObject wartosci = call.values.value(modul).toObject();
    QString jakie = wartosci.value(QStringLiteral("SumujDokumenty")).toString();
    if (jakie != kZaksiegowane && jakie != kWBuforze)
        jakie = wartosci.value(QStringLiteral("SumujKontekst")).toString() == u"1" ? kWBuforze : kZaksiegowane;
    const bool bufor = jakie == kWBuforze;

    const bool ryczalt = !uklad.Ksiega;
    const QDate poczatekRoku(od.year(), 1, 1);
    // The cash-basis positions are made anew from the entries and their payments first.
    if (uklad.Kasowe)
        dormo::database::PrzebudujEwidencjeKasowa(call.connection, call.ownerId, poczatekRoku, doDnia, ryczalt);
    const int wlasciciel = bufor ? -call.ownerId : call.ownerId;
    const TSumyZakresu sumy =
        dormo::database::SumyZakresuIRoku(call.connection, wlasciciel, od, doDnia.addDays(1), ryczalt, uklad.Kasowe);

    call.SetValue(QStringLiteral("Firma"),
                  call.connection
                      .Scalar(QStringLiteral("select NAZWA_PELNA from FIRMA where ID_FIRMY = :id"),
                              {{QStringLiteral("id"), call.ownerId}})
                      .toString());
    call.SetValue(QStringLiteral("Rok"), QStringLiteral(" Rok ") + QString::number(od.year()));
    call.SetValue(QStringLiteral("SumujDokumenty"), jakie);
    call.SetValue(QStringLiteral("Dokumenty"), QStringLiteral("Dokumenty ") + jakie);
    call.SetValue(QStringLiteral("Okres"), DisplayDate(od) + QStringLiteral(" - ") + DisplayDate(doDnia));
    call.SetValue(QStringLiteral("OkresRoku"), DisplayDate(poczatekRoku) + QStringLiteral(" - ") + DisplayDate(doDnia));
    if (uklad.Ksiega)
        sumyKsiegi(call, uklad, sumy, od, doDnia);
    else
        sumyRyczaltu(call, sumy, od.year());
}

} // namespace

bool UkladSumowania(const QString& modul, TUkladSumowania& uklad)
{
    const QString m = modul.toUpper();
    uklad = {};
    if (m.startsWith(QStringLiteral("SUMRC"))) {
        uklad.Kasowe = m == u"SUMRCK";
        return m == u"SUMRC" || uklad.Kasowe;
    }
    if (!m.startsWith(QStringLiteral("SUMXR")))
        return false;
    QString reszta = m.mid(5);
    uklad.Ksiega = true;
    uklad.Kasowe = reszta.startsWith(u'K');
    if (uklad.Kasowe)
        reszta.remove(0, 1);
    uklad.Wzor = reszta.toInt();
    return uklad.Wzor == 2008 || uklad.Wzor == 2017 || uklad.Wzor == 2026;
}

int WzorSumowaniaKsiegi(int year)
{
    if (WersjaWzoruKPiR(year) == 0)
        return 0;
    if (CzyWzorKPiR2017(year))
        return 2017;
    return year >= 2026 ? 2026 : 2008;
}

qint64 PodatekRyczaltu(qint64 grosze, double stawka)
{
    return std::llround(TAlgoTools::Round(double(grosze) / 100.0 * stawka * 0.01, 0.01) * 100.0);
}

void RegisterSummingDeclarationFamily()
{
    dormo::database::RegisterDeclarationFamily(QStringLiteral("SUMY"), sumyFamily);
}

} // namespace Dormos

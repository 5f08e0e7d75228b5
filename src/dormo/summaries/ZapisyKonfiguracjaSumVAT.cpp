// The monthly summing of a VAT register: its sums by rate for the dialog's range as the purchase
// report (by deduction kind), the sales report, and the VAT due of a two-sided register by VAT
// type. The sums and their order come from the register's summing procedures; the reports format
// each row by its print kind.

#include <algorithm>
#include <array>

#include <QColor>
#include <QDateEdit>
#include <QPalette>
#include <QTextEdit>

#include "dormo/core/Data.h"
#include "dormo/core/Globals.h"
#include "dormo/framework/FormTools.h"
#include "dormo/framework/TextStatement.h"
#include "dormo/framework/Wyniki.h"
#include "dormo/summaries/ZapisyKonfiguracjaSum.h"
#include "platform/db/ADOConnection.h"
#include "platform/db/ProcedureSets.h"
#include "platform/vcl/Exception.h"
#include "platform/vcl/FormatDateTime.h"

namespace {

// Ranges from this day sum the purchases through KP_VAT_RejestrRaport, earlier ones through
// KP_RP_RejestrZakupu.
const QDate kRaportOd2014{2014, 1, 1};
// From this day the VAT due shows the import of goods under art. 33a as a group of its own.
const QDate kArt33aOd{2008, 12, 1};

TADOConnection& vatConnection()
{
    if (!DataM || !DataM->EditConnection)
        throw Exception(QStringLiteral("Brak połączenia z bazą danych"));
    return *DataM->EditConnection;
}

QColor memoColour(QTextEdit* memo)
{
    return memo->palette().color(QPalette::WindowText);
}

void linePlain(QTextEdit* memo, const QString& text)
{
    TFormTools::REAddLine(memo, text, memoColour(memo));
}

void lineBold(QTextEdit* memo, const QString& text)
{
    TFormTools::REAddLine(memo, text, memoColour(memo), TFormTools::fsBold);
}

void lineFilled(QTextEdit* memo, const QString& text)
{
    TFormTools::REFillLine(memo, text, 1, memoColour(memo), TFormTools::fsBold);
}

// An amount right-aligned in the width, two decimals with the thousands grouped.
QString amountIn(double value, int width)
{
    return Format(QStringLiteral("%") + QString::number(width) + QStringLiteral(".2n"), {value});
}

QString textIn(const QString& value, int width)
{
    return value.rightJustified(width, u' ');
}

QString blanks(int width)
{
    return QString(width, u' ');
}

QString dotsOf(int count)
{
    return QString(std::max(count, 0), u'.');
}

QString isoDay(const QDate& date)
{
    return date.toString(Qt::ISODate);
}

// The report rows: the fourth row set of the statement, its columns read by name.
const dormo::db::RowSet& reportRowSet(const std::vector<dormo::db::RowSet>& sets)
{
    if (sets.size() < 4)
        throw Exception(QStringLiteral("Procedura sumowania rejestru VAT nie zwróciła zestawienia stawek"));
    return sets[3];
}

int columnOf(const dormo::db::RowSet& rows, const char* name)
{
    const int index = int(rows.columns.indexOf(QString::fromLatin1(name), 0));
    if (index < 0) {
        for (int i = 0; i < rows.columns.size(); ++i)
            if (rows.columns[i].compare(QString::fromLatin1(name), Qt::CaseInsensitive) == 0)
                return i;
        throw Exception(QStringLiteral("%1: Field not found").arg(QString::fromLatin1(name)));
    }
    return index;
}

// The rows of the sums as print rows; sales rows carry their pair Netto, VAT in place of C.
QList<TPozycjaSumy> printRowsOf(const dormo::db::RowSet& rows, bool sales)
{
    const int stawka = columnOf(rows, "Stawka"), lp = columnOf(rows, "LPStawki"), korekta = columnOf(rows, "CzyKorekta"),
              typ = columnOf(rows, "TypOdlicz"), maVat = columnOf(rows, "MaVAT"), kind = columnOf(rows, "JakDrukowac");
    columnOf(rows, "Sumuj");
    const int nettoC = columnOf(rows, sales ? "Netto" : "NettoC"), vatC = columnOf(rows, sales ? "VAT" : "VATC");
    const int nettoP = sales ? -1 : columnOf(rows, "NettoP"), vatP = sales ? -1 : columnOf(rows, "VATP");
    const int nettoB = sales ? -1 : columnOf(rows, "NettoB"), vatB = sales ? -1 : columnOf(rows, "VATB");
    const auto value = [](const QVariantList& row, int index) { return index < 0 ? 0.0 : row.value(index).toDouble(); };
    QList<TPozycjaSumy> result;
    for (const QVariantList& row : rows.rows)
        result.append({row.value(stawka).toString(), row.value(lp).toInt(), value(row, nettoC), value(row, vatC),
                       value(row, nettoP), value(row, vatP), value(row, nettoB), value(row, vatB),
                       row.value(korekta).toInt(), row.value(typ).toInt(), row.value(maVat).toInt(),
                       row.value(kind).toInt()});
    return result;
}

// The results window emptied under the register reports' caption, with the company, the range and
// the register: the first lines of both reports.
QTextEdit* vatHeading(const QDate& od, const QDate& doDnia, const QString& name)
{
    TFWyniki& results = ResultsWindow();
    results.setWindowTitle(QStringLiteral("Sumowanie rejestru VAT"));
    QTextEdit* memo = results.Memo;
    memo->clear();
    const QString format = QStringLiteral("dd/mm/yyyy");
    lineBold(memo, QStringLiteral(" ") + TAktualnaFirma::NazwaPelna);
    lineBold(memo, QStringLiteral(" zakres dat od ") + FormatDateTime(format, od.startOfDay()) + QStringLiteral(" do ") +
                   FormatDateTime(format, doDnia.startOfDay()));
    lineBold(memo, QStringLiteral(" Rejestr VAT: ") + name);
    return memo;
}

void vatClosingLines(QTextEdit* memo)
{
    linePlain(memo, QString());
    lineBold(memo, QStringLiteral("Uwaga:\traport nie zawiera stawek podatku VAT,"));
    lineBold(memo, QStringLiteral("\tdla których kwota netto i podatku jest równa zero"));
}

// The report's rows in their order, each by its print kind, and the closing note.
void printVatRows(QTextEdit* memo, const std::vector<dormo::db::RowSet>& sets, bool sales)
{
    for (const TPozycjaSumy& row : printRowsOf(reportRowSet(sets), sales))
        TFZapisyKonfiguracjaSum::DrukujPozycje(memo, row);
    vatClosingLines(memo);
}

} // namespace

void TFZapisyKonfiguracjaSum::DrukujPozycje(QTextEdit* memo, const TPozycjaSumy& p)
{
    const int length = int(p.Stawka.size());
    const auto subtotal = [&] {
        lineBold(memo, textIn(p.Stawka + dotsOf(30 - length), 40) + amountIn(p.NettoC, 15) + amountIn(p.VATC, 15));
    };
    const QString purchaseLabel = textIn(p.Stawka, 26) + dotsOf(10);
    switch (p.JakDrukowac) {
    case 1:
        if (p.NettoC != 0 || p.VATC != 0)
            linePlain(memo, blanks(5) + textIn(p.Stawka, 15) + blanks(5) + dotsOf(15) + amountIn(p.NettoC, 15) +
                            (p.MaVAT != 0 ? amountIn(p.VATC, 15) : QString()));
        break;
    case 2:
    case 102: lineBold(memo, (blanks(5) + p.Stawka).leftJustified(45, u' ')); break;
    case 3:
        lineBold(memo, textIn(blanks(5) + p.Stawka + dotsOf(25 - length), 40) + amountIn(p.NettoC, 15) + amountIn(p.VATC, 15));
        linePlain(memo, QString());
        break;
    case 4:
    case 5: subtotal(); break;
    case 6:
        linePlain(memo, p.Stawka.leftJustified(65, u' '));
        linePlain(memo, blanks(25) + dotsOf(15) + amountIn(p.NettoC, 15));
        break;
    case 7:
        linePlain(memo, QString(60, u'='));
        subtotal();
        break;
    case 8:
        linePlain(memo, blanks(5) + textIn(QStringLiteral("w tym ") + p.Stawka, 25) + blanks(5) + dotsOf(5) + amountIn(p.NettoC, 15));
        break;
    case 101:
        if (p.NettoC == 0 && p.VATC == 0 && p.NettoP == 0 && p.VATP == 0 && p.NettoB == 0 && p.VATB == 0)
            break;
        linePlain(memo, purchaseLabel + (p.MaVAT != 0 ? amountIn(p.NettoC, 10) + amountIn(p.VATC, 10) + amountIn(p.NettoP, 10) +
                                                        amountIn(p.VATP, 10) + amountIn(p.NettoB, 10) + amountIn(p.VATB, 10)
                                                  : amountIn(p.NettoC, 10) + amountIn(p.NettoP, 20) + amountIn(p.NettoB, 20)));
        break;
    case 103:
        lineBold(memo, purchaseLabel + amountIn(p.NettoC, 10) + amountIn(p.VATC, 10) + amountIn(p.NettoP, 10) +
                       amountIn(p.VATP, 10) + amountIn(p.NettoB, 10) + amountIn(p.VATB, 10));
        linePlain(memo, QString());
        break;
    case 105:
        lineFilled(memo, purchaseLabel + amountIn(p.NettoC, 10) + blanks(10) + amountIn(p.NettoP, 10) + blanks(10) +
                         amountIn(p.NettoB, 10) + blanks(10));
        linePlain(memo, QString());
        break;
    case 108:
        lineFilled(memo, purchaseLabel + amountIn(p.NettoC, 10) + amountIn(p.NettoP, 20) + amountIn(p.NettoB, 20));
        linePlain(memo, QString());
        break;
    case 110:
        linePlain(memo, QString());
        lineFilled(memo, purchaseLabel + amountIn(p.NettoC, 10));
        linePlain(memo, QString());
        break;
    default: break;
    }
}

void TFZapisyKonfiguracjaSum::SumujRejestrZakupu()
{
    const QDate od = EDataOd->date();
    const QDate doDnia = EDataDo->date();
    QTextEdit* memo = vatHeading(od, doDnia, NazwaRejestru);
    lineBold(memo, QStringLiteral(" ") + QString(98, u'=') + QStringLiteral(" "));
    lineBold(memo, Format(QStringLiteral("%-36s%20s%20s%20s"),
                      {QStringLiteral("    ZAKUPY W STAWKACH Z ODLICZENIEM"), QStringLiteral("CAŁKOWITYM"),
                       QStringLiteral("PROPORCJONALNYM"), QStringLiteral("BEZ ODLICZENIA")}));
    lineBold(memo, Format(QStringLiteral("%36s%10s%10s%10s%10s%10s%10s"),
                      {QString(), QStringLiteral("NETTO"), QStringLiteral("VAT"), QStringLiteral("NETTO"),
                       QStringLiteral("VAT"), QStringLiteral("NETTO"), QStringLiteral("VAT")}));
    lineBold(memo, QStringLiteral(" ") + QString(99, u'=') + QStringLiteral(" "));

    // The buffer's entries carry the company's id with a minus sign.
    const int owner = JakieSumowac() == 1 ? -TAktualnaFirma::ID : TAktualnaFirma::ID;
    const std::vector<dormo::db::RowSet> sets =
        od < kRaportOd2014
            ? dormo::db::ExecProcSets(vatConnection(), QStringLiteral("KP_RP_RejestrZakupu"),
                                        {owner, isoDay(od), isoDay(doDnia), IdRejestru})
            : dormo::db::ExecProcSets(vatConnection(), QStringLiteral("KP_VAT_RejestrRaport"),
                                        {IdRejestru, QVariant(), isoDay(od), isoDay(doDnia), 2,
                                         TAktualnyUzytkownik::ID, QVariant()});
    printVatRows(memo, sets, false);
}

void TFZapisyKonfiguracjaSum::SumujRejestrSprzedazy()
{
    const QDate od = EDataOd->date();
    const QDate doDnia = EDataDo->date();
    QTextEdit* memo = vatHeading(od, doDnia, NazwaRejestru);
    lineBold(memo, QStringLiteral(" ") + QString(61, u'=') + QStringLiteral(" "));
    linePlain(memo, QString());
    lineBold(memo, QStringLiteral(" SPRZEDAŻ W STAWKACH                    WARTOŚĆ SPRZED.  PODATEK NALEŻNY"));
    lineBold(memo, QStringLiteral(" ") + QString(71, u'-') + QStringLiteral(" "));

    const int owner = JakieSumowac() == 1 ? -TAktualnaFirma::ID : TAktualnaFirma::ID;
    const std::vector<dormo::db::RowSet> sets = dormo::db::ExecProcSets(vatConnection(), 
        QStringLiteral("KP_RP_RejestrSprzedazy"), {owner, isoDay(od), isoDay(doDnia), IdRejestru, TAktualnaFirma::MP});
    printVatRows(memo, sets, true);
}

void TFZapisyKonfiguracjaSum::SumujVATNalezny()
{
    QTextEdit* memo = ResultsWindow().Memo;
    memo->clear();
    const QDate od = EDataOd->date();
    const QDate doDnia = EDataDo->date();
    const QString rule = QStringLiteral(" ") + QString(56, u'=');
    lineBold(memo, QStringLiteral(" ") + TAktualnaFirma::NazwaPelna);
    lineBold(memo, QStringLiteral(" Zakres od :  ") + od.toString(QStringLiteral("dd.MM")) + QStringLiteral(" do ") +
                   doDnia.toString(QStringLiteral("dd.MM")));
    lineBold(memo, QStringLiteral(" Rejestr VAT: ") + NazwaRejestru + QStringLiteral(" VAT należny"));
    lineBold(memo, rule);
    linePlain(memo, QString());

    const int owner = JakieSumowac() == 1 ? -TAktualnaFirma::ID : TAktualnaFirma::ID;
    const std::vector<dormo::db::RowSet> sets = dormo::db::ExecProcSets(vatConnection(), 
        QStringLiteral("KP_RP_RejestrVATNalezny"), {owner, isoDay(od), isoDay(doDnia), IdRejestru});
    // The eight sums in the order nwnt, vwnt, nimp, vimp, nc210, vc210, nitp, vitp; none counts as 0.
    std::array<double, 8> sums{};
    if (!sets.empty() && !sets.front().rows.empty())
        for (int i = 0; i < 8; ++i)
            sums[size_t(i)] = sets.front().rows.front().value(i).toDouble();
    const auto amounts = [memo](double net, double vat) {
        linePlain(memo, Format(QStringLiteral("   Wartość netto   %13.2n"), {net}));
        linePlain(memo, Format(QStringLiteral("   Wartość VAT     %13.2n"), {vat}));
        linePlain(memo, Format(QStringLiteral("   Wartość brutto  %13.2n"), {net + vat}));
    };
    const auto group = [&](const QString& heading, double net, double vat) {
        lineBold(memo, heading);
        amounts(net, vat);
        linePlain(memo, QString());
    };
    group(QStringLiteral(" Wewnątrzwspólnotowe nabycie towarów "), sums[0], sums[1]);
    if (WariantVAT7 == 5) {
        group(QStringLiteral(" Import usług "), sums[2], sums[3]);
        if (doDnia >= kArt33aOd)
            group(QStringLiteral(" Import towarów podlegający rozliczeniu wg art.33a "), sums[6], sums[7]);
        group(QStringLiteral(" Dostawa towarów dla której płatnikiem jest nabywca "), sums[4], sums[5]);
        linePlain(memo, QString());
        // The import under art. 33a counts in the total also where its group is not shown.
        const double net = sums[0] + sums[2] + sums[4] + sums[6];
        const double vat = sums[1] + sums[3] + sums[5] + sums[7];
        lineBold(memo, QStringLiteral(" RAZEM "));
        amounts(net, vat);
    }
    lineBold(memo, rule);
}

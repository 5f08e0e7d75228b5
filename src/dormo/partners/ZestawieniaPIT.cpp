#include "dormo/partners/ZestawieniaPIT.h"

#include <QHash>
#include <QSpinBox>

#include "dormo/access/GlobalSpecific.h"
#include "dormo/bookkeeping/FlatRates.h"
#include "dormo/bookkeeping/PartnerTax.h"
#include "dormo/core/Configuration.h"
#include "dormo/core/Data.h"
#include "dormo/core/Globals.h"
#include "dormo/core/Scoped.h"
#include "dormo/core/WindowRegistry.h"
#include "dormo/framework/TextStatement.h"
#include "dormo/framework/Wyniki.h"
#include "dormo/partners/PrzychodyUdzialowca.h"
#include "platform/base/MsgBox.h"
#include "platform/db/ADOCommand.h"
#include "platform/db/ADOConnection.h"
#include "platform/db/ProcedureRegistry.h"
#include "platform/vcl/Exception.h"

namespace Dormos {

namespace {

const QString kRight = QStringLiteral("KP.Ud.Op.RoczStrPrzych");
// Each statement names itself: both once showed the monthly income statement's caption, so the
// window told the user it held something it did not.
const QString kCaptionPitB = QStringLiteral("Zestawienie przychodów dla załącznika PIT/B");
const QString kCaptionPit28B = QStringLiteral("Zestawienie przychodów dla deklaracji PIT28/B");

QString iso(const QDate& date) { return date.toString(Qt::ISODate); }
double zloty(qint64 grosze) { return double(grosze) / 100.0; }

// ---- the procedures ----------------------------------------------------------------------------

struct StatementCall
{
    int partner = 0;
    QDate od, doDnia;
    bool skipEmpty = true;
};

StatementCall statementArguments(dormo::db::ProcedureCall& call)
{
    StatementCall args;
    args.partner = int(call.IntArg(QStringLiteral("@IDUdzialowca")));
    args.od = call.DateArg(QStringLiteral("@DataOd")).Date();
    args.doDnia = call.DateArg(QStringLiteral("@DataDo")).Date();
    args.skipEmpty = call.IntArg(QStringLiteral("@Tryb")) == 1;
    if (!args.od.isValid() || !args.doDnia.isValid() || args.od > args.doDnia)
        throw Exception(QStringLiteral("Nieprawidłowy okres zestawienia przychodów."));
    return args;
}

// The companies' names and whether each records rental taxed at the flat rate in the year.
struct CompanyNames
{
    QHash<int, QString> nazwa, nazwaPelna;
    QHash<int, bool> najem;
};

CompanyNames companyNames(TADOConnection& connection, int partner, int year)
{
    CompanyNames names;
    for (auto r = connection.Query(
             QStringLiteral("select F.ID_FIRMY, F.NAZWA, F.NAZWA_PELNA, coalesce((select H.KP_RYCZALT_JAKO_NAJEM from "
                            "KP_HISTORIA_DZIALALNOSCI H where H.IDFirmy = F.ID_FIRMY and H.Rok <= :rok order by H.Rok "
                            "desc limit 1), F.KP_RYCZALT_JAKO_NAJEM, 0) from FIRMA F where F.ID_FIRMY in (select "
                            "R.ID_FIRMY from KP_REMANENT R join KP_UDZIALY U on U.ID_REMANENTU = R.ID where "
                            "U.ID_UDZIALOWCA = :p)"),
             {{QStringLiteral("p"), partner}, {QStringLiteral("rok"), year}});
         r && !r->AtEnd(); r->Next()) {
        const int id = r->Value(0).toInt();
        names.nazwa[id] = r->Value(1).toString();
        names.nazwaPelna[id] = r->Value(2).toString();
        names.najem[id] = r->Value(3).toInt() == 1;
    }
    return names;
}

// What both statements start from: the call's arguments, the partner's revenue of the period at
// the share precision of the options, and his companies.
struct StatementData
{
    StatementCall args;
    TPrzychodyUdzialowca data;
    CompanyNames names;
};

StatementData statementData(dormo::db::ProcedureCall& call, TRodzajEwidencji kind)
{
    StatementData d;
    d.args = statementArguments(call);
    d.data = PrzychodyUdzialowca(call.Connection, d.args.partner, d.args.od, d.args.doDnia, kind,
                                 ProgramOptions::DokladnoscUdzialow);
    d.names = companyNames(call.Connection, d.args.partner, d.args.doDnia.year());
    return d;
}

bool emptyPeriod(const TPrzychodOkresu& p) { return p.Przychod() == 0 && p.KosztyF == 0; }

// Per company in the order the companies first come: the sums of its periods and the share of
// the last one.
struct CompanyTotals
{
    int firma = 0;
    double udzial = 0;
    TPrzychodOkresu sums;
};

std::vector<CompanyTotals> companyTotals(const TPrzychodyUdzialowca& data, bool skipEmpty)
{
    std::vector<CompanyTotals> totals;
    for (const TPrzychodOkresu& p : data.Okresy) {
        if (skipEmpty && emptyPeriod(p))
            continue;
        if (totals.empty() || totals.back().firma != p.Okres.Firma)
            totals.push_back({p.Okres.Firma, 0, {}});
        CompanyTotals& t = totals.back();
        t.udzial = p.Okres.Udzial;
        for (int b = 0; b <= kKoszykiRyczaltu; ++b) {
            t.sums.PrzychodF[b] += p.PrzychodF[b];
            t.sums.PrzychodU[b] += p.PrzychodU[b];
            t.sums.Zwolnione[b] += p.Zwolnione[b];
        }
        t.sums.KosztyF += p.KosztyF;
        t.sums.KosztyU += p.KosztyU;
        t.sums.KosztyUOp += p.KosztyUOp;
    }
    return totals;
}

void pitBProcedure(dormo::db::ProcedureCall& call)
{
    const auto [args, data, names] = statementData(call, TRodzajEwidencji::Ksiega);

    dormo::db::RowSet periods;
    periods.columns = {QStringLiteral("DataOd"),     QStringLiteral("DataDo"),      QStringLiteral("Firma"),
                       QStringLiteral("Typ"),        QStringLiteral("Swiadczenia"), QStringLiteral("PrzychodyF"),
                       QStringLiteral("KosztyF"),    QStringLiteral("udzial"),      QStringLiteral("PrzychodyU"),
                       QStringLiteral("PrzychodyNOp"), QStringLiteral("PrzychodyOp")};
    qint64 exemptBusiness = 0, exemptMaternity = 0, taxedBusiness = 0, taxedMaternity = 0, taxedOther = 0;
    for (const TPrzychodOkresu& p : data.Okresy) {
        if (args.skipEmpty && emptyPeriod(p))
            continue;
        const qint64 exempt = p.ZwolnioneRazem();
        const qint64 taxed = p.PrzychodUdzialowca() - exempt;
        periods.AddRow({iso(p.Okres.Od), iso(p.Okres.Do), p.Okres.Firma, QStringLiteral("X"), 0.0, zloty(p.Przychod()),
                        zloty(p.KosztyF), p.Okres.Udzial, zloty(p.PrzychodUdzialowca()), zloty(exempt), zloty(taxed)});
        exemptBusiness += exempt;
        taxedBusiness += taxed;
    }
    for (const TSwiadczenieUdzialowca& b : data.Swiadczenia) {
        const qint64 taxed = b.Kwota - b.Zwolnione;
        periods.AddRow({iso(std::max(b.Od, args.od)), iso(std::min(b.Do, args.doDnia)), 0,
                        b.Macierzynski ? QStringLiteral("ZM") : QStringLiteral("ZnM"), zloty(b.Kwota), 0.0, 0.0, 100.0,
                        zloty(b.Kwota), zloty(b.Zwolnione), zloty(taxed)});
        if (b.Macierzynski) {
            exemptMaternity += b.Zwolnione;
            taxedMaternity += taxed;
        } else {
            taxedOther += taxed;
        }
    }

    dormo::db::RowSet companies, sectionB, sectionC;
    companies.columns = {QStringLiteral("IDFirmy"), QStringLiteral("NAZWA")};
    sectionB.columns = {QStringLiteral("FIRMA"), QStringLiteral("PrzychodyUOp"), QStringLiteral("KosztyUOp")};
    sectionC.columns = {QStringLiteral("FIRMA"),   QStringLiteral("Udzial"),       QStringLiteral("PrzychodyF"),
                        QStringLiteral("KosztyF"), QStringLiteral("PrzychodyUOp"), QStringLiteral("KosztyUOp")};
    for (const CompanyTotals& t : companyTotals(data, args.skipEmpty)) {
        const QString name = names.nazwa.value(t.firma);
        const qint64 taxed = t.sums.PrzychodUdzialowca() - t.sums.ZwolnioneRazem();
        companies.AddRow({t.firma, name});
        sectionB.AddRow({name, zloty(taxed), zloty(t.sums.KosztyUOp)});
        sectionC.AddRow({name, t.udzial, zloty(t.sums.Przychod()), zloty(t.sums.KosztyF), zloty(taxed),
                         zloty(t.sums.KosztyUOp)});
    }

    dormo::db::RowSet exempt, taxed;
    exempt.columns = {QStringLiteral("Dzialalnosc"), QStringLiteral("Zasilek")};
    taxed.columns = {QStringLiteral("PrzychOpX"), QStringLiteral("PrzychOpZM"), QStringLiteral("PrzychOpZnM")};
    if (!periods.rows.empty()) {
        exempt.AddRow({zloty(exemptBusiness), zloty(exemptMaternity)});
        taxed.AddRow({zloty(taxedBusiness), zloty(taxedMaternity), zloty(taxedOther)});
    }
    call.Results = {periods, companies, sectionB, sectionC, exempt, taxed};
}

QStringList rateColumns(const QString& prefix)
{
    QStringList columns;
    for (int rate = 1; rate <= kKoszykiRyczaltu; ++rate)
        columns << QStringLiteral("ST%1%2").arg(rate).arg(prefix);
    return columns;
}

void pit28BProcedure(dormo::db::ProcedureCall& call)
{
    const auto [args, data, names] = statementData(call, TRodzajEwidencji::Ryczalt);
    const std::vector<CompanyTotals> totals = companyTotals(data, args.skipEmpty);

    dormo::db::RowSet presence, companies, names3, reliefs, sources, benefits;
    presence.columns = {QStringLiteral("JestDanych")};
    companies.columns = QStringList{QStringLiteral("ID_Firmy"), QStringLiteral("Udzial"), QStringLiteral("PrzychodF")} +
                        rateColumns(QStringLiteral("Op"));
    names3.columns = {QStringLiteral("ID_Firmy"), QStringLiteral("NAZWA_PELNA")};
    reliefs.columns = {QStringLiteral("RodzajUlgi"), QStringLiteral("PrzychodyNOp")};
    sources.columns = QStringList{QStringLiteral("RN")} + rateColumns(QStringLiteral("Op"));
    benefits.columns = {QStringLiteral("ZnMOp"), QStringLiteral("ZMOp"), QStringLiteral("ZMNOp")};

    // The partner's taxed revenue by rate, per source: a sole proprietorship and rental.
    std::array<std::array<qint64, kKoszykiRyczaltu + 1>, 2> bySource{};
    std::array<bool, 2> sourceSeen{};
    for (const CompanyTotals& t : totals) {
        QVariantList row{t.firma, t.udzial, zloty(t.sums.Przychod())};
        const int source = names.najem.value(t.firma) ? 1 : 0;
        sourceSeen[source] = true;
        for (int rate = 1; rate <= kKoszykiRyczaltu; ++rate) {
            const qint64 taxed = t.sums.PrzychodU[rate] - t.sums.Zwolnione[rate];
            row << zloty(taxed);
            bySource[source][rate] += taxed;
        }
        companies.AddRow(row);
        names3.AddRow({t.firma, names.nazwaPelna.value(t.firma)});
    }
    for (auto it = data.ZwolnioneWgUlgi.cbegin(); it != data.ZwolnioneWgUlgi.cend(); ++it)
        reliefs.AddRow({it.key(), zloty(it.value())});
    for (int source = 0; source < 2; ++source) {
        if (!sourceSeen[source])
            continue;
        QVariantList row{source == 1};
        for (int rate = 1; rate <= kKoszykiRyczaltu; ++rate)
            row << zloty(bySource[source][rate]);
        sources.AddRow(row);
    }
    qint64 other = 0, maternityTaxed = 0, maternityExempt = 0;
    for (const TSwiadczenieUdzialowca& b : data.Swiadczenia) {
        if (b.Macierzynski) {
            maternityTaxed += b.Kwota - b.Zwolnione;
            maternityExempt += b.Zwolnione;
        } else {
            other += b.Kwota;
        }
    }
    if (!totals.empty() || !data.Swiadczenia.empty()) {
        presence.AddRow({1});
        benefits.AddRow({zloty(other), zloty(maternityTaxed), zloty(maternityExempt)});
    }
    call.Results = {presence, companies, names3, reliefs, sources, benefits};
}

// ---- the statements ----------------------------------------------------------------------------

// The six row sets of a statement procedure, bound to the partner and the period.
class StatementSets
{
public:
    StatementSets(const QString& procedure, int partner, const QDate& od, const QDate& doDnia)
    {
        m_command.SetConnection(DataM->EditConnection);
        m_command.CommandType = cmdStoredProc;
        m_command.SetCommandText(procedure);
        m_command.Parameters()->CreateParameter(QStringLiteral("@IDUdzialowca"), ftInteger, pdInput, 0, partner);
        m_command.Parameters()->CreateParameter(QStringLiteral("@DataOd"), ftDate, pdInput, 0, iso(od));
        m_command.Parameters()->CreateParameter(QStringLiteral("@DataDo"), ftDate, pdInput, 0, iso(doDnia));
        m_command.Parameters()->CreateParameter(QStringLiteral("@Tryb"), ftInteger, pdInput, 0, 1);
        m_first = m_command.Execute();
        if (!m_first)
            throw Exception(QStringLiteral("Procedura %1 nie zwróciła danych zestawienia.").arg(procedure));
    }

    dormo::db::Cursor& First() { return *m_first; }
    // The next row set; a procedure that returns fewer sets than the statement reads fails it.
    dormo::db::Recordset Next()
    {
        dormo::db::Recordset next = m_command.NextRecordset();
        if (!next)
            throw Exception(QStringLiteral("Procedura %1 zwróciła za mało zestawów danych.").arg(m_command.CommandText()));
        return next;
    }

private:
    TADOCommand m_command;
    dormo::db::Recordset m_first;
};

QVariant value(const dormo::db::Cursor& row, const QString& column)
{
    const int index = row.ColumnIndex(column);
    if (index < 0)
        throw Exception(QStringLiteral("Brak kolumny %1 w danych zestawienia.").arg(column));
    return row.Value(index);
}

QString amount(const QString& picture, const dormo::db::Cursor& row, const QString& column)
{
    return FormatFloat(picture, value(row, column).toDouble());
}

QString share(const dormo::db::Cursor& row, const QString& column)
{
    return FormatFloat(QStringLiteral("#0.0000"), value(row, column).toDouble());
}

QString dayMonth(const dormo::db::Cursor& row, const QString& column)
{
    return QDate::fromString(value(row, column).toString().left(10), Qt::ISODate).toString(QStringLiteral("dd.MM"));
}

QString partnerLine(int year)
{
    return QStringLiteral("Udziałowiec ") + TAktualnyUdzialowiec::Nazwisko + u' ' + TAktualnyUdzialowiec::Imie1 +
           QStringLiteral(". Za rok : ") + QString::number(year);
}

// The first day of the current month.
QDate currentMonth() { return QDate(MiesiacAktualny.Rok, MiesiacAktualny.Miesiac, 1); }

// The percentage headers of the year's nine flat rates; blank where the year has no such rate.
QStringList rateHeaders(int year)
{
    QStringList headers;
    const bool loaded = TStawkiRyczaltu::Rok == year || WczytajStawkiRyczaltu(*DataM->EditConnection, year);
    for (const Stawka& rate : TStawkiRyczaltu::Stawki)
        headers << (loaded && rate.Zdefiniowana ? Format(QStringLiteral("%8.2f%%"), {rate.Wartosc}) : QString());
    return headers;
}

int pit28BStatement(QWidget*)
{
    CheckAccess(kRight, true, 0);
    const TWaitCursor wait;
    const QDate month = currentMonth();
    const int year = month.year();
    const QDate od(year, 1, 1);
    // A partner who left the flat rate in the middle of 2022 was taxed by it up to 30 June.
    const QDate doDnia = year == 2022 && TPodatkiUdzialowca::GetRC_XS() ? QDate(2022, 6, 30) : QDate(year, 12, 31);
    StatementSets sets(QStringLiteral("KP_ED_PIT28B202301"), TAktualnyUdzialowiec::ID, od, doDnia);
    if (sets.First().AtEnd()) {
        MsgBox(QStringLiteral("Brak danych do sporządzenia zestawienia"), QStringLiteral("Informacja"), 64);
        return 0;
    }
    const QStringList rates = rateHeaders(year);
    const QString p12 = QStringLiteral("%6s%10s%13s%11s%11s%11s%11s%11s%11s%11s%11s%11s");
    const QString p10 = QStringLiteral("%-28s%11s%11s%11s%11s%11s%11s%11s%11s%11s");
    const QString a = QStringLiteral("### ##0.00");
    constexpr int width = 127;
    const auto rateAmounts = [&](const dormo::db::Cursor& row) {
        QVariantList values;
        for (int rate = 1; rate <= kKoszykiRyczaltu; ++rate)
            values << amount(a, row, QStringLiteral("ST%1Op").arg(rate));
        return values;
    };

    dormo::db::Recordset companies = sets.Next();
    TFWyniki& window = ResultsWindow();
    TTextStatement text(window, kCaptionPit28B);
    text.Title(QStringLiteral("ZESTAWIENIE PRZYCHODÓW DLA POTRZEB ZAŁĄCZNIKA PIT28/B"));
    text.Line(partnerLine(year));
    text.Line();
    text.Rule(u'=', width);
    text.Title(QStringLiteral("1.DANE DO WYPEŁNIENIA SEKCJI C1 ZAŁĄCZNIKA PIT28/B"));
    text.Line();
    text.Line(Format(QStringLiteral("%6s%10s%13s%90s"),
                     {QStringLiteral("Firma"), QStringLiteral("Udział"), QStringLiteral("Przychody"),
                      QStringLiteral("    Przychody udziałowca podlegające opodatkowaniu w poszczególnych stawkach "
                                     "ryczałtu")}));
    QVariantList header{QString(), QStringLiteral("w %"), QStringLiteral("firmy")};
    for (const QString& rate : rates)
        header << rate;
    text.Line(Format(p12, header));
    text.Rule(u'-', width);
    for (; !companies->AtEnd(); companies->Next())
        text.Line(Format(p12, QVariantList{value(*companies, QStringLiteral("ID_Firmy")).toInt(),
                                           share(*companies, QStringLiteral("Udzial")),
                                           amount(a, *companies, QStringLiteral("PrzychodF"))} +
                                  rateAmounts(*companies)));
    text.Line();
    text.Title(QStringLiteral("OBJAŚNIENIA SKRÓTÓW I KOLUMN"));
    text.Title(Format(QStringLiteral("%-5s  %-30s"), {QStringLiteral("Firma"), QStringLiteral("Nazwa firmy")}));
    for (auto names = sets.Next(); !names->AtEnd(); names->Next())
        text.Line(Format(QStringLiteral("%5d  %-30s"), {value(*names, QStringLiteral("ID_Firmy")).toInt(),
                                                        value(*names, QStringLiteral("NAZWA_PELNA")).toString()}));
    dormo::db::Recordset reliefs = sets.Next();
    text.Line();
    text.Rule(u'=', width);
    text.Title(QStringLiteral("2.DANE DO WYPEŁNIENIA SEKCJI C DEKLARACJI PIT-28"));
    text.Line(Format(QStringLiteral("%-40s%10s"), {QStringLiteral("Rodzaj ulgi"), QStringLiteral("Kwota")}));
    text.Rule(u'-', width);
    for (; !reliefs->AtEnd(); reliefs->Next())
        text.Line(Format(QStringLiteral("%-40s%10s"), {value(*reliefs, QStringLiteral("RodzajUlgi")).toString(),
                                                       amount(a, *reliefs, QStringLiteral("PrzychodyNOp"))}));
    dormo::db::Recordset sources = sets.Next();
    text.Line();
    text.Rule(u'=', width);
    text.Title(QStringLiteral("3.DANE DO WYPEŁNIENIA SEKCJI D WIERSZ 1 i 3 DEKLARACJI PIT-28"));
    text.Line(Format(p10, QVariantList{QStringLiteral("Źródło")} + QVariantList(rates.begin(), rates.end())));
    text.Rule(u'-', width);
    for (; !sources->AtEnd(); sources->Next())
        text.Line(Format(p10, QVariantList{value(*sources, QStringLiteral("RN")).toBool()
                                               ? QStringLiteral("Najem opod. ryczałtem")
                                               : QStringLiteral("Jednoosobowa działalność")} +
                                  rateAmounts(*sources)));
    dormo::db::Recordset benefits = sets.Next();
    text.Line();
    text.Rule(u'=', width);
    text.Title(QStringLiteral("4.DANE DO WYPEŁNIENIA DEKLARACJI PIT-37 W ZAKRESIE ŚWIADCZEŃ"));
    const QString p40 = QStringLiteral("%40s%40s%40s");
    text.Line(Format(p40, {QStringLiteral("Świadczenia niemacierz. opod."), QStringLiteral("Świadczenia macierz. opod."),
                           QStringLiteral("Świadczenia macierz. nieopod.")}));
    text.Rule(u'-', width);
    for (; !benefits->AtEnd(); benefits->Next())
        text.Line(Format(p40, {amount(a, *benefits, QStringLiteral("ZnMOp")), amount(a, *benefits, QStringLiteral("ZMOp")),
                               amount(a, *benefits, QStringLiteral("ZMNOp"))}));
    window.HeightSpin->setValue(8);
    return text.Show();
}

int pitBStatement(QWidget* owner)
{
    const QDate month = currentMonth();
    const int year = month.year();
    if (year < 2022) {
        MsgBox(QStringLiteral("Zestawienie można sporządzić tylko począwszy od rozliczenia za rok 2022"),
               QStringLiteral("Informacja"), 64);
        return 0;
    }
    if (TPodatkiUdzialowca::GetSposobRozliczaniaPodatku() == 2)
        return pit28BStatement(owner);
    CheckAccess(kRight, true, 0);
    const TWaitCursor wait;
    // A partner who left the flat rate in the middle of 2022 is taxed by the general rules from 1 July.
    const bool leftFlatRate = year == 2022 && TPodatkiUdzialowca::GetRC_XS();
    const QDate od = leftFlatRate ? QDate(2022, 7, 1) : QDate(year, 1, 1);
    StatementSets sets(QStringLiteral("KP_ED_PITB_X"), TAktualnyUdzialowiec::ID, od, QDate(year, 12, 31));
    dormo::db::Cursor& periods = sets.First();
    if (periods.AtEnd()) {
        QString message = QStringLiteral("Brak danych do sporządzenia zestawienia w okresie od ") + iso(od) +
                          QStringLiteral(" do ") + iso(month.addMonths(1).addDays(-1));
        if (leftFlatRate)
            message += QStringLiteral("\r\nSprawdź, czy wszystkie firmy udziałowca mają wprowadzony remanent na dzień 1 "
                                      "lipca 2022");
        MsgBox(message, QStringLiteral("Informacja"), 64);
        return 0;
    }
    const QString a = QStringLiteral("### ### ##0.00");
    const QString p11 = QStringLiteral("%6s%6s%6s%4s%13s%13s%13s%12s%13s%13s%13s");
    const QString p3 = QStringLiteral("%-30s%13s%13s");
    const QString p6 = QStringLiteral("%-30s%14s%13s%13s%13s%13s");
    const QString e30 = QStringLiteral("%10s  %-30s");
    const QString e50 = QStringLiteral("%10s  %-50s");
    constexpr int width = 116;

    TFWyniki& window = ResultsWindow();
    TTextStatement text(window, kCaptionPitB);
    text.Title(QStringLiteral("ZESTAWIENIE PRZYCHODÓW DLA POTRZEB ZAŁĄCZNIKA PIT/B"));
    text.Line(partnerLine(year));
    text.Line();
    text.Rule(u'=', width);
    text.Title(QStringLiteral("1.PRZYCHODY W ROZBICIU NA ŹRÓDŁA"));
    text.Line(Format(p11, {QStringLiteral("Od dn."), QStringLiteral("Do dn."), QStringLiteral("Firma"),
                           QStringLiteral("Typ"), QStringLiteral("Świadcz."), QStringLiteral("Przych. F"),
                           QStringLiteral("KUP F"), QStringLiteral("Udz.%"), QStringLiteral("Przych U"),
                           QStringLiteral("Przych Zw"), QStringLiteral("Przych Op")}));
    text.Rule(u'-', width);
    for (; !periods.AtEnd(); periods.Next())
        text.Line(Format(p11, {dayMonth(periods, QStringLiteral("DataOd")), dayMonth(periods, QStringLiteral("DataDo")),
                               value(periods, QStringLiteral("Firma")).toInt(),
                               value(periods, QStringLiteral("Typ")).toString(),
                               amount(a, periods, QStringLiteral("Swiadczenia")),
                               amount(a, periods, QStringLiteral("PrzychodyF")),
                               amount(a, periods, QStringLiteral("KosztyF")), share(periods, QStringLiteral("udzial")),
                               amount(a, periods, QStringLiteral("PrzychodyU")),
                               amount(a, periods, QStringLiteral("PrzychodyNOp")),
                               amount(a, periods, QStringLiteral("PrzychodyOp"))}));
    text.Rule(u'-', width);
    text.Line(QStringLiteral(" W zestawieniu pominięto okresy, w których przychody i koszty są jednocześnie równe zero!"));
    text.Line();
    text.Title(QStringLiteral("OBJAŚNIENIA SKRÓTÓW I KOLUMN"));
    text.Title(Format(e30, {QStringLiteral("FIRMA"), QStringLiteral("NAZWA FIRMY")}));
    for (auto companies = sets.Next(); !companies->AtEnd(); companies->Next())
        text.Line(Format(QStringLiteral("%10d  %-30s"), {value(*companies, QStringLiteral("IDFirmy")).toInt(),
                                                         value(*companies, QStringLiteral("NAZWA")).toString()}));
    text.Line();
    text.Title(Format(e30, {QStringLiteral("TYP"), QStringLiteral("TYP PRZYCHODU")}));
    text.Line(Format(e30, {QStringLiteral("X"), QStringLiteral("Przychody z działalności gospodarczej")}));
    text.Line(Format(e30, {QStringLiteral("ZM"), QStringLiteral("Zasiłek macierzyński")}));
    text.Line(Format(e30, {QStringLiteral("ZnM"), QStringLiteral("Inne świadczenia udziałowca")}));
    text.Line();
    text.Title(Format(e30, {QStringLiteral("KOLUMNA"), QStringLiteral("OPIS")}));
    text.Line(Format(e50, {QStringLiteral("Świadcz."), QStringLiteral("Świadczenia udziałowca")}));
    text.Line(Format(e50, {QStringLiteral("Przych. F"), QStringLiteral("Przychody firmy")}));
    text.Line(Format(e50, {QStringLiteral("KUP F"), QStringLiteral("Koszty uzyskania przychodów firmy")}));
    text.Line(Format(e50, {QStringLiteral("Udz.%"),
                           QStringLiteral("Procent udziałów w firmie. Do obliczeń udziały brane z dokładnością do ") +
                               QString::number(ProgramOptions::DokladnoscUdzialow) +
                               QStringLiteral(" cyfr znaczących.")}));
    text.Line(Format(e50, {QStringLiteral("Przych U"), QStringLiteral("Przychody udziałowca")}));
    text.Line(Format(e50, {QStringLiteral("Przych Zw"), QStringLiteral("Przychody udziałowca zwolnione")}));
    text.Line(Format(e50, {QStringLiteral("Przych Op"), QStringLiteral("Przychody udziałowca opodatkowane")}));
    dormo::db::Recordset sectionB = sets.Next();
    text.Line();
    text.Rule(u'=', width);
    text.Title(QStringLiteral("2.DANE DO WYPEŁNIENIA SEKCJI B ZAŁĄCZNIKA PIT/B"));
    text.Line(Format(p3, {QStringLiteral(" "), QStringLiteral("Przych. Op"), QStringLiteral("KUP U")}));
    text.Rule(u'-', width);
    for (; !sectionB->AtEnd(); sectionB->Next())
        text.Line(Format(p3, {value(*sectionB, QStringLiteral("FIRMA")).toString(),
                              amount(a, *sectionB, QStringLiteral("PrzychodyUOp")),
                              amount(a, *sectionB, QStringLiteral("KosztyUOp"))}));
    dormo::db::Recordset sectionC = sets.Next();
    text.Line();
    text.Rule(u'=', width);
    text.Title(QStringLiteral("3.DANE DO WYPEŁNIENIA SEKCJI C ZAŁĄCZNIKA PIT/B"));
    text.Line(Format(p6, {QStringLiteral("FIRMA"), QStringLiteral("Udział %"), QStringLiteral("Przych. F"),
                          QStringLiteral("KUP F"), QStringLiteral("Przych. Op"), QStringLiteral("KUP U")}));
    text.Rule(u'-', width);
    for (; !sectionC->AtEnd(); sectionC->Next())
        text.Line(Format(p6, {value(*sectionC, QStringLiteral("FIRMA")).toString(), share(*sectionC, QStringLiteral("Udzial")),
                              amount(a, *sectionC, QStringLiteral("PrzychodyF")),
                              amount(a, *sectionC, QStringLiteral("KosztyF")),
                              amount(a, *sectionC, QStringLiteral("PrzychodyUOp")),
                              amount(a, *sectionC, QStringLiteral("KosztyUOp"))}));
    dormo::db::Recordset exempt = sets.Next();
    const QString p2 = QStringLiteral("%32s%32s");
    text.Line();
    text.Rule(u'=', width);
    text.Title(QStringLiteral("4.DANE O PRZYCHODACH DO WYPEŁNIENIA PÓL W SEKCJI \"PRZYCHODY ZWOLNIONE OD PODATKU NA "
                              "PODSTAWIE ART. 21\""));
    text.Line(Format(p2, {QStringLiteral("Działalność gospodarcza"), QStringLiteral("Zasiłek macierzyński")}));
    text.Rule(u'-', width);
    for (; !exempt->AtEnd(); exempt->Next())
        text.Line(Format(p2, {amount(a, *exempt, QStringLiteral("Dzialalnosc")), amount(a, *exempt, QStringLiteral("Zasilek"))}));
    dormo::db::Recordset taxed = sets.Next();
    const QString p32 = QStringLiteral("%32s%32s%32s");
    text.Line();
    text.Rule(u'=', width);
    text.Title(QStringLiteral("5.DANE O PRZYCHODACH DO WYPEŁNIENIA PÓL W SEKCJI \"DOCHODY/STRATY ZE ŹRÓDEŁ PRZYCHODÓW\""));
    text.Line(Format(p32, {QStringLiteral("Działalność gospodarcza"), QStringLiteral("Zasiłek macierzyński"),
                           QStringLiteral("Inne świadczenia")}));
    text.Rule(u'-', width);
    for (; !taxed->AtEnd(); taxed->Next())
        text.Line(Format(p32, {amount(a, *taxed, QStringLiteral("PrzychOpX")), amount(a, *taxed, QStringLiteral("PrzychOpZM")),
                               amount(a, *taxed, QStringLiteral("PrzychOpZnM"))}));
    if (TPodatkiUdzialowca::GetCzyLiniowy() != 0) {
        text.Line();
        text.Line();
        text.Title(QStringLiteral("UWAGA: dane z punktu 4 i 5 dotyczące świadczeń i zasiłków wykazuje się w zeznaniu PIT-37."));
    }
    window.HeightSpin->setValue(8);
    return text.Show();
}

} // namespace

void RegisterPitStatements()
{
    const QStringList arguments{QStringLiteral("@IDUdzialowca"), QStringLiteral("@DataOd"), QStringLiteral("@DataDo"),
                                QStringLiteral("@Tryb")};
    dormo::db::RegisterProcedure({QStringLiteral("KP_ED_PITB_X"), arguments, &pitBProcedure});
    dormo::db::RegisterProcedure({QStringLiteral("KP_ED_PIT28B202301"), arguments, &pit28BProcedure});
    RegisterWindow(QStringLiteral("mDlaDeklaracjiPITB"), &pitBStatement);
    RegisterWindow(QStringLiteral("mZestawieniePIT28B"), &pit28BStatement);
}

} // namespace Dormos

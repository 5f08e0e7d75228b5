#include "database/procedures/VatRegisterReports.h"

#include <algorithm>
#include <array>
#include <cmath>

#include <QStringList>
#include <QVariantMap>

#include "database/procedures/DeductionMonth.h"
#include "database/procedures/EntryRates.h"
#include "platform/db/ADOConnection.h"
#include "platform/db/ProcedureRegistry.h"
#include "platform/vcl/Exception.h"

namespace dormo::database {

namespace {

using dormo::db::ProcedureCall;
using dormo::db::RowSet;

// The print kinds of the report rows: a sales rate line, heading and total, and the purchase ones.
enum : int
{
    kStawkaSprzedazy = 1,
    kNaglowekSprzedazy = 2,
    kRazemSprzedazy = 3,
    kStawkaZakupu = 101,
    kNaglowekZakupu = 102,
    kRazemZakupu = 103,
};

// The deduction kinds of input VAT in the order of their columns: full, proportional, none.
constexpr int kRodzaje = 3;

double groszeKwoty(double value)
{
    return std::round(value * 100.0) / 100.0;
}

QString reportDay(const QDate& date)
{
    return date.toString(Qt::ISODate);
}

// The rows that take part, from KP_ZAPIS z with its parent p (left joined on a child's
// IDDokumentuNadrzednego): the entries of their own, and the VAT positions of an entry (in place of
// the entry, which then counts through them).
const QString kBiorUdzial = QStringLiteral(
    " and ((z.IDDokumentuNadrzednego = 0 and not exists (select 1 from KP_ZAPIS c where c.IDDokumentuNadrzednego = "
    "z.ID and c.IDDokumentuNadrzednego <> 0)) or (z.IDDokumentuNadrzednego <> 0 and p.ID is not null))");

const QString kZRodzicem = QStringLiteral(
    " from KP_ZAPIS z left join KP_ZAPIS p on p.ID = z.IDDokumentuNadrzednego and z.IDDokumentuNadrzednego <> 0");

// The owner's entries of the scope's register (or of its registers keeping the side), in the range
// by the side's date; binds its values into params.
QString scopeCondition(const ZakresSumowania& scope, QVariantMap& params)
{
    params.insert(QStringLiteral("firma"), scope.owner);
    params.insert(QStringLiteral("od"), reportDay(scope.from));
    params.insert(QStringLiteral("do"), reportDay(scope.to));
    QString where = QStringLiteral(" where z.ID_FIRMY = :firma");
    if (scope.registerId != 0) {
        where += QStringLiteral(" and z.ID_REJESTRU_VAT = :rejestr");
        params.insert(QStringLiteral("rejestr"), scope.registerId);
    } else {
        // The domestic registers of the company (the buffer's owner is the company with a minus).
        where += scope.side == StronaRejestru::Nalezny
                     ? QStringLiteral(" and z.ID_REJESTRU_VAT in (select ID from KP_REJESTR_VAT where ID_FIRMY = "
                                      ":firmaRejestrow and coalesce(WARIANT_WSTO, 0) = 0 and WARIANT_VAT7 in (1, 4, 5))")
                     : QStringLiteral(" and z.ID_REJESTRU_VAT in (select ID from KP_REJESTR_VAT where ID_FIRMY = "
                                      ":firmaRejestrow and coalesce(WARIANT_WSTO, 0) = 0 and WARIANT_VAT7 between 2 and "
                                      "5)");
        params.insert(QStringLiteral("firmaRejestrow"), std::abs(scope.owner));
    }
    where += scope.side == StronaRejestru::Nalezny
                 ? QStringLiteral(" and z.DATA_NALICZENIA_VAT between :od and :do")
                 : QStringLiteral(" and ") + DeductionBetween(QStringLiteral("z"), QStringLiteral("od"), QStringLiteral("do"));
    return where + kBiorUdzial;
}

// The amounts of one group of rows (the documents, or the corrections): per rate block and
// deduction kind.
struct Kwoty
{
    std::vector<std::array<double, kRodzaje>> netto;
    std::vector<std::array<double, kRodzaje>> vat;
    bool any = false;

    Kwoty() : netto(EntryRateBlocks().size()), vat(EntryRateBlocks().size()) {}

    double Netto(size_t block) const { return netto[block][0] + netto[block][1] + netto[block][2]; }
    double Vat(size_t block) const { return vat[block][0] + vat[block][1] + vat[block][2]; }
    bool Empty(size_t block) const
    {
        for (int k = 0; k < kRodzaje; ++k)
            if (groszeKwoty(netto[block][size_t(k)]) != 0 || groszeKwoty(vat[block][size_t(k)]) != 0) return false;
        return true;
    }
};

struct SumyGrup
{
    Kwoty dokumenty;
    Kwoty korekty;
};

SumyGrup readSums(TADOConnection& connection, const ZakresSumowania& scope)
{
    QVariantMap params;
    const QString where = scopeCondition(scope, params);
    // Input VAT splits by the deduction kind of the row: proportional (2) and none (4) apart, any
    // other kind (or none given) counts as full.
    const QString rodzaj = scope.side == StronaRejestru::Naliczony
                               ? QStringLiteral("case coalesce(t.Odliczenie_VAT, 1) when 2 then 1 when 4 then 2 else 0 end")
                               : QStringLiteral("0");
    QStringList columns;
    for (const EntryRateBlock& block : EntryRateBlocks()) {
        const QString c = QString::fromLatin1(block.column);
        columns << QStringLiteral("sum(coalesce(z.n%1, 0))").arg(c);
        columns << (block.hasVat ? QStringLiteral("sum(coalesce(z.v%1, 0))").arg(c) : QStringLiteral("0"));
    }
    const QString sql =
        QStringLiteral("select ") + rodzaj +
        QStringLiteral(" as Rodzaj, case when coalesce(case when z.IDDokumentuNadrzednego <> 0 then p.KOREKTA else "
                       "z.KOREKTA end, 0) <> 0 then 1 else 0 end as Kor, ") +
        columns.join(QStringLiteral(", ")) + kZRodzicem +
        (scope.side == StronaRejestru::Naliczony
             ? QStringLiteral(" left join KP_TYPY_ODLICZEN t on t.KodOdlVAT = z.KodOdliczeniaVAT")
             : QString()) +
        where + QStringLiteral(" group by 1, 2");
    SumyGrup sums;
    for (auto rows = connection.Query(sql, params); rows && !rows->AtEnd(); rows->Next()) {
        const size_t kind = size_t(std::clamp(rows->Value(0).toInt(), 0, kRodzaje - 1));
        Kwoty& group = rows->Value(1).toInt() != 0 ? sums.korekty : sums.dokumenty;
        group.any = true;
        for (size_t b = 0; b < EntryRateBlocks().size(); ++b) {
            group.netto[b][kind] += rows->Value(int(2 + 2 * b)).toDouble();
            group.vat[b][kind] += rows->Value(int(3 + 2 * b)).toDouble();
        }
    }
    return sums;
}

const QStringList kKolumnyRaportu = {
    QStringLiteral("ID"),     QStringLiteral("ParentID"),   QStringLiteral("Stawka"),    QStringLiteral("LPStawki"),
    QStringLiteral("Sumuj"),  QStringLiteral("NettoC"),     QStringLiteral("VATC"),      QStringLiteral("NettoP"),
    QStringLiteral("VATP"),   QStringLiteral("NettoB"),     QStringLiteral("VATB"),      QStringLiteral("Netto"),
    QStringLiteral("VAT"),    QStringLiteral("CzyKorekta"), QStringLiteral("TypOdlicz"), QStringLiteral("MaVAT"),
    QStringLiteral("JakDrukowac")};

const QStringList kKolumnyKategorii = {QStringLiteral("ID"), QStringLiteral("ID_Korzenia"), QStringLiteral("Nazwa"),
                                       QStringLiteral("JakDrukowac")};

// One report row: the three pairs of deduction kinds (the output side has its amounts in the first).
void addReportRow(RowSet& set, int id, int parent, const QString& label, int lp,
                  const std::array<double, kRodzaje>& netto, const std::array<double, kRodzaje>& vat, int korekta,
                  int maVat, int kind)
{
    set.AddRow({id, parent, label, lp, 1, groszeKwoty(netto[0]), groszeKwoty(vat[0]), groszeKwoty(netto[1]), groszeKwoty(vat[1]),
                groszeKwoty(netto[2]), groszeKwoty(vat[2]), groszeKwoty(netto[0] + netto[1] + netto[2]),
                groszeKwoty(vat[0] + vat[1] + vat[2]), korekta, 0, maVat, kind});
}

// The rate rows of one group under the parent, ids from branch * 100.
void addRateRows(RowSet& set, const Kwoty& group, int branch, int parent, int korekta, int kind,
                 std::array<double, kRodzaje>& netto, std::array<double, kRodzaje>& vat)
{
    const auto& blocks = EntryRateBlocks();
    for (size_t b = 0; b < blocks.size(); ++b) {
        if (group.Empty(b)) continue;
        addReportRow(set, branch * 100 + int(b) + 1, parent, QString::fromUtf8(blocks[b].caption), int(b) + 1,
                     group.netto[b], group.vat[b], korekta, blocks[b].hasVat ? 1 : 0, kind);
        for (int k = 0; k < kRodzaje; ++k) {
            netto[size_t(k)] += group.netto[b][size_t(k)];
            vat[size_t(k)] += group.vat[b][size_t(k)];
        }
    }
}

// The horizontal set's columns: one net (and VAT) column per rate, as the summary window names them.
QStringList horizontalColumns()
{
    QStringList columns{QStringLiteral("ID"), QStringLiteral("ParentID"), QStringLiteral("Stawka"),
                        QStringLiteral("JakDrukowac")};
    for (const EntryRateBlock& block : EntryRateBlocks()) {
        columns << QStringLiteral("N") + QString::fromLatin1(block.column);
        if (block.hasVat) columns << QStringLiteral("V") + QString::fromLatin1(block.column);
    }
    return columns;
}

void addHorizontalRow(RowSet& set, int id, const QString& label, int kind, const std::vector<const Kwoty*>& groups)
{
    QVariantList row{id, 0, label, kind};
    const auto& blocks = EntryRateBlocks();
    for (size_t b = 0; b < blocks.size(); ++b) {
        double netto = 0, vat = 0;
        for (const Kwoty* group : groups) {
            netto += group->Netto(b);
            vat += group->Vat(b);
        }
        row << groszeKwoty(netto);
        if (blocks[b].hasVat) row << groszeKwoty(vat);
    }
    set.AddRow(std::move(row));
}

std::vector<RowSet> emptyFirstSets()
{
    return {RowSet{}, RowSet{}, RowSet{}};
}

void addCategorySets(std::vector<RowSet>& sets)
{
    for (int i = 0; i < 2; ++i) {
        RowSet categories;
        categories.columns = kKolumnyKategorii;
        sets.push_back(std::move(categories));
    }
}

QDate reportDayArg(ProcedureCall& call, const QString& name)
{
    return call.DateArg(name).Date();
}

int registerVariant(TADOConnection& connection, int registerId, int& company)
{
    const auto row = connection.Query(QStringLiteral("select ID_FIRMY, WARIANT_VAT7 from KP_REJESTR_VAT where ID = :id"),
                                      {{QStringLiteral("id"), registerId}});
    if (!row || row->AtEnd())
        throw EADOError(QStringLiteral("Nie ma rejestru VAT o identyfikatorze %1").arg(registerId));
    company = row->Value(0).toInt();
    return row->Value(1).toInt();
}

void returnSets(ProcedureCall& call, std::vector<RowSet> sets)
{
    for (RowSet& set : sets)
        call.Results.push_back(std::move(set));
}

// The arguments of KP_RP_RejestrZakupu and KP_RP_RejestrSprzedazy: the signed company, the range
// and the register.
ZakresSumowania reportScope(ProcedureCall& call, StronaRejestru side)
{
    ZakresSumowania scope;
    scope.owner = int(call.IntArg(QStringLiteral("@IDFirmy")));
    scope.registerId = int(call.IntArg(QStringLiteral("@IDRejestru")));
    scope.side = side;
    scope.from = reportDayArg(call, QStringLiteral("@DataOd"));
    scope.to = reportDayArg(call, QStringLiteral("@DataDo"));
    return scope;
}

} // namespace

std::vector<RowSet> SumyRejestruWgStawek(TADOConnection& connection, const ZakresSumowania& scope)
{
    const SumyGrup sums = readSums(connection, scope);
    const bool input = scope.side == StronaRejestru::Naliczony;
    std::vector<RowSet> sets = emptyFirstSets();

    RowSet report;
    report.columns = kKolumnyRaportu;
    std::array<double, kRodzaje> netto{}, vat{};
    addRateRows(report, sums.dokumenty, 11, 0, 0, input ? kStawkaZakupu : kStawkaSprzedazy, netto, vat);
    if (sums.korekty.any) {
        addReportRow(report, 12, 0, QStringLiteral("KOREKTY"), 0, {}, {}, 1, 1,
                     input ? kNaglowekZakupu : kNaglowekSprzedazy);
        addRateRows(report, sums.korekty, 12, 12, 1, input ? kStawkaZakupu : kStawkaSprzedazy, netto, vat);
    }
    addReportRow(report, 1, 0, QStringLiteral("RAZEM"), 0, netto, vat, 0, 1, input ? kRazemZakupu : kRazemSprzedazy);
    sets.push_back(std::move(report));

    RowSet horizontal;
    horizontal.columns = horizontalColumns();
    addHorizontalRow(horizontal, 11, input ? QStringLiteral("Zakupy") : QStringLiteral("Sprzedaż"), 0,
                     {&sums.dokumenty});
    if (sums.korekty.any) addHorizontalRow(horizontal, 12, QStringLiteral("KOREKTY"), 0, {&sums.korekty});
    addHorizontalRow(horizontal, 1, QStringLiteral("RAZEM"), 3, {&sums.dokumenty, &sums.korekty});
    sets.push_back(std::move(horizontal));
    addCategorySets(sets);
    return sets;
}

std::vector<RowSet> SumyVATNaleznego(TADOConnection& connection, int owner, int registerId, const QDate& from,
                                     const QDate& to)
{
    ZakresSumowania scope{owner, registerId, StronaRejestru::Nalezny, from, to};
    QVariantMap params;
    const QString where = scopeCondition(scope, params);
    // The VAT types of the return's VAT due: 5 intra-Community acquisition, 6 import of services,
    // 7 supply for which the buyer accounts, 9 import of goods under art. 33a.
    static constexpr std::array<std::pair<const char*, int>, 4> types{
        {{"wnt", 5}, {"imp", 6}, {"c210", 7}, {"itp", 9}}};
    QStringList columns;
    for (const auto& [name, type] : types) {
        columns << QStringLiteral("sum(case when z.typ_vat = %1 then coalesce(z.WARTOSC_NETTO, 0) else 0 end) as n%2")
                       .arg(type)
                       .arg(QString::fromLatin1(name));
        columns << QStringLiteral("sum(case when z.typ_vat = %1 then coalesce(z.WARTOSC_VAT, 0) else 0 end) as v%2")
                       .arg(type)
                       .arg(QString::fromLatin1(name));
    }
    RowSet totals;
    std::array<double, 8> values{};
    {
        const auto row = connection.Query(QStringLiteral("select ") + columns.join(QStringLiteral(", ")) + kZRodzicem + where,
                                          params);
        for (int i = 0; i < 8; ++i) {
            totals.columns << QStringLiteral("%1%2").arg(i % 2 == 0 ? u'n' : u'v').arg(QString::fromLatin1(types[size_t(i / 2)].first));
            if (row && !row->AtEnd()) values[size_t(i)] = groszeKwoty(row->Value(i).toDouble());
        }
        totals.AddRow({values[0], values[1], values[2], values[3], values[4], values[5], values[6], values[7]});
    }
    std::vector<RowSet> sets{std::move(totals), RowSet{}, RowSet{}};

    RowSet report;
    report.columns = kKolumnyRaportu;
    static const QString labels[] = {QStringLiteral("Wewnątrzwspólnotowe nabycie towarów"), QStringLiteral("Import usług"),
                                     QStringLiteral("Dostawa towarów dla której płatnikiem jest nabywca"),
                                     QStringLiteral("Import towarów podlegający rozliczeniu wg art.33a")};
    double netto = 0, vat = 0;
    for (int g = 0; g < 4; ++g) {
        const double n = values[size_t(2 * g)], v = values[size_t(2 * g + 1)];
        addReportRow(report, 1100 + g + 1, 0, labels[g], g + 1, {n, 0, 0}, {v, 0, 0}, 0, 1, kStawkaSprzedazy);
        netto += n;
        vat += v;
    }
    addReportRow(report, 1, 0, QStringLiteral("RAZEM"), 0, {netto, 0, 0}, {vat, 0, 0}, 0, 1, kRazemSprzedazy);
    sets.push_back(std::move(report));

    RowSet horizontal;
    horizontal.columns = {QStringLiteral("ID"),        QStringLiteral("ParentID"),  QStringLiteral("Stawka"),
                          QStringLiteral("JakDrukowac"), QStringLiteral("NettoWNT"), QStringLiteral("VATWNT"),
                          QStringLiteral("NettoIU"),   QStringLiteral("VATIU"),     QStringLiteral("NettoC210"),
                          QStringLiteral("VATC210"),   QStringLiteral("NettoIT"),   QStringLiteral("VATIT")};
    horizontal.AddRow({1, 0, QStringLiteral("RAZEM"), 3, values[0], values[1], values[2], values[3], values[4], values[5],
                       values[6], values[7]});
    sets.push_back(std::move(horizontal));
    addCategorySets(sets);
    return sets;
}

std::vector<RowSet> RejestrRaportSumy(ProcedureCall& call, int mode)
{
    const int first = int(call.IntArg(QStringLiteral("@IDRejestru")));
    const QVariant sideArg = call.Arg(QStringLiteral("@TrybRejestru"));
    ZakresSumowania scope;
    scope.from = reportDayArg(call, QStringLiteral("@DataOd"));
    scope.to = reportDayArg(call, QStringLiteral("@DataDo"));
    if (mode == 6) {
        const int side = int(call.IntArg(QStringLiteral("@TrybRejestru")));
        if (side != 1 && side != 2)
            throw EADOError(QStringLiteral("Nieprawidłowa strona rejestru VAT: %1").arg(side));
        scope.owner = first;
        scope.side = StronaRejestru(side);
    } else {
        int company = 0;
        const int variant = registerVariant(call.Connection, std::abs(first), company);
        scope.owner = first < 0 ? -company : company;
        scope.registerId = std::abs(first);
        const int side = sideArg.isNull() ? 0 : int(call.IntArg(QStringLiteral("@TrybRejestru")));
        scope.side = side == 1 || side == 2 ? StronaRejestru(side)
                     : variant == 1         ? StronaRejestru::Nalezny
                                            : StronaRejestru::Naliczony;
    }
    return SumyRejestruWgStawek(call.Connection, scope);
}

void RegisterVatRegisterReportProcedures()
{
    const QStringList reportArgs{QStringLiteral("@IDFirmy"), QStringLiteral("@DataOd"), QStringLiteral("@DataDo"),
                                 QStringLiteral("@IDRejestru")};
    // KP_RP_RejestrZakupu signed company, from, to, register: the purchase sums of ranges before 2014.
    dormo::db::RegisterProcedure({QStringLiteral("KP_RP_RejestrZakupu"), reportArgs, [](ProcedureCall& call) {
                                      returnSets(call, SumyRejestruWgStawek(
                                                           call.Connection,
                                                           reportScope(call, StronaRejestru::Naliczony)));
                                  }});
    // KP_RP_RejestrSprzedazy signed company, from, to, register, small taxpayer: the sales sums. The
    // small taxpayer's flag changes nothing: a cash-method sale is in the register by its VAT date.
    dormo::db::RegisterProcedure(
        {QStringLiteral("KP_RP_RejestrSprzedazy"), reportArgs + QStringList{QStringLiteral("@MalyPodatnik")},
         [](ProcedureCall& call) {
             returnSets(call, SumyRejestruWgStawek(call.Connection, reportScope(call, StronaRejestru::Nalezny)));
         }});
    // KP_RP_RejestrVATNalezny signed company, from, to, register: the VAT due by VAT type.
    dormo::db::RegisterProcedure({QStringLiteral("KP_RP_RejestrVATNalezny"), reportArgs, [](ProcedureCall& call) {
                                      const ZakresSumowania scope = reportScope(call, StronaRejestru::Nalezny);
                                      returnSets(call, SumyVATNaleznego(call.Connection, scope.owner, scope.registerId,
                                                                        scope.from, scope.to));
                                  }});
    // KP_VAT_UsunUzytkownikazRV register, user, from, to: the user's positions of the register in
    // the period become the common ones (user 0) in place of any other user's.
    dormo::db::RegisterProcedure(
        {QStringLiteral("KP_VAT_UsunUzytkownikazRV"),
         {QStringLiteral("@IDRejestru"), QStringLiteral("@IDUzytkownika"), QStringLiteral("@DataOd"),
          QStringLiteral("@DataDo")},
         [](ProcedureCall& call) {
             const QVariantMap params{{QStringLiteral("rejestr"), call.IntArg(QStringLiteral("@IDRejestru"))},
                                      {QStringLiteral("uzytkownik"), call.IntArg(QStringLiteral("@IDUzytkownika"))},
                                      {QStringLiteral("od"), reportDay(reportDayArg(call, QStringLiteral("@DataOd")))},
                                      {QStringLiteral("do"), reportDay(reportDayArg(call, QStringLiteral("@DataDo")))}};
             call.Connection.RunInTransaction([&](TADOConnection& db) {
                 db.Exec(QStringLiteral("delete from KP_VAT_REJESTR_POZYCJE where ID_Rejestru = :rejestr and "
                                        "DataObowiazkuVAT between :od and :do and IDUzytkownika <> :uzytkownik"),
                         params);
                 db.Exec(QStringLiteral("update KP_VAT_REJESTR_POZYCJE set IDUzytkownika = 0 where ID_Rejestru = "
                                        ":rejestr and DataObowiazkuVAT between :od and :do and IDUzytkownika = "
                                        ":uzytkownik"),
                         params);
                 return true;
             });
         }});
}

} // namespace dormo::database

#include "database/procedures/VatRegisterReports.h"

#include <algorithm>
#include <array>
#include <cmath>

#include <QHash>
#include <QStringList>
#include <QVarLengthArray>
#include <QVariantMap>

#include "database/procedures/DeductionMonth.h"
#include "database/procedures/EntryRates.h"
#include "database/procedures/LedgerCategorySums.h"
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

// From this day the VAT due shows the import of services under art. 28b and the supply of section
// C.15 apart.
const QDate kOd2015{2015, 7, 1};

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

// The documents and their corrections, each apart for the invoices issued to receipts (on the
// output side only), whose sales the receipts have already counted.
struct SumyGrup
{
    Kwoty dokumenty;
    Kwoty korekty;
    Kwoty fvDoPar;
    Kwoty korFvDoPar;

    Kwoty& Grupa(bool korekta, bool fv)
    {
        if (fv)
            return korekta ? korFvDoPar : fvDoPar;
        return korekta ? korekty : dokumenty;
    }
};

// The correction flag and the invoice-to-receipts flag of a row: a VAT position takes its
// entry's.
const QString kKorekta = QStringLiteral(
    "case when coalesce(case when z.IDDokumentuNadrzednego <> 0 then p.KOREKTA else z.KOREKTA end, 0) <> 0 then 1 "
    "else 0 end");
const QString kFvDoPar = QStringLiteral(
    "case when coalesce(case when z.IDDokumentuNadrzednego <> 0 then p.CZY_FV_DO_PAR else z.CZY_FV_DO_PAR end, 0) "
    "<> 0 then 1 else 0 end");

// Input VAT splits by the deduction kind of the row: proportional (2) and none (4) apart, any
// other kind (or none given) counts as full.
const QString kRodzajOdliczenia =
    QStringLiteral("case coalesce(t.Odliczenie_VAT, 1) when 2 then 1 when 4 then 2 else 0 end");
const QString kTypyOdliczen = QStringLiteral(" left join KP_TYPY_ODLICZEN t on t.KodOdlVAT = z.KodOdliczeniaVAT");

SumyGrup readSums(TADOConnection& connection, const ZakresSumowania& scope)
{
    QVariantMap params;
    const QString where = scopeCondition(scope, params);
    const bool input = scope.side == StronaRejestru::Naliczony;
    QStringList columns;
    for (const EntryRateBlock& block : EntryRateBlocks()) {
        const QString c = QString::fromLatin1(block.column);
        columns << QStringLiteral("sum(coalesce(z.n%1, 0))").arg(c);
        columns << (block.hasVat ? QStringLiteral("sum(coalesce(z.v%1, 0))").arg(c) : QStringLiteral("0"));
    }
    const QString sql = QStringLiteral("select ") + (input ? kRodzajOdliczenia : QStringLiteral("0")) +
                        QStringLiteral(" as Rodzaj, ") + kKorekta + QStringLiteral(" as Kor, ") +
                        (input ? QStringLiteral("0") : kFvDoPar) + QStringLiteral(" as Fv, ") +
                        columns.join(QStringLiteral(", ")) + kZRodzicem + (input ? kTypyOdliczen : QString()) + where +
                        QStringLiteral(" group by 1, 2, 3");
    SumyGrup sums;
    for (auto rows = connection.Query(sql, params); rows && !rows->AtEnd(); rows->Next()) {
        const size_t kind = size_t(std::clamp(rows->Value(0).toInt(), 0, kRodzaje - 1));
        Kwoty& group = sums.Grupa(rows->Value(1).toInt() != 0, rows->Value(2).toInt() != 0);
        group.any = true;
        for (size_t b = 0; b < EntryRateBlocks().size(); ++b) {
            group.netto[b][kind] += rows->Value(int(3 + 2 * b)).toDouble();
            group.vat[b][kind] += rows->Value(int(4 + 2 * b)).toDouble();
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


// One report row: the three pairs of deduction kinds (the output side has its amounts in the first).
void addReportRow(RowSet& set, int id, int parent, const QString& label, int lp,
                  const std::array<double, kRodzaje>& netto, const std::array<double, kRodzaje>& vat, int korekta,
                  int maVat, int kind)
{
    set.AddRow({id, parent, label, lp, 1, groszeKwoty(netto[0]), groszeKwoty(vat[0]), groszeKwoty(netto[1]), groszeKwoty(vat[1]),
                groszeKwoty(netto[2]), groszeKwoty(vat[2]), groszeKwoty(netto[0] + netto[1] + netto[2]),
                groszeKwoty(vat[0] + vat[1] + vat[2]), korekta, 0, maVat, kind});
}

// The rate index of each rate block in the report's ids (branch * 100 + index): the summary
// window hangs the categories of a rate under these ids. Indexes 12, 14, 15, 18 and 19 belong to
// rates the entries here do not keep; the buyer-accounted supply has none.
constexpr std::array<int, 15> kIndeksStawki{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 13, 16, 17, 20};

struct Sumy3
{
    std::array<double, kRodzaje> netto{};
    std::array<double, kRodzaje> vat{};

    void Dodaj(const Sumy3& other)
    {
        for (size_t k = 0; k < size_t(kRodzaje); ++k) {
            netto[k] += other.netto[k];
            vat[k] += other.vat[k];
        }
    }
};

Sumy3 sumyGrupy(const Kwoty& group)
{
    Sumy3 sums;
    for (size_t b = 0; b < EntryRateBlocks().size(); ++b)
        for (size_t k = 0; k < size_t(kRodzaje); ++k) {
            sums.netto[k] += group.netto[b][k];
            sums.vat[k] += group.vat[b][k];
        }
    return sums;
}

// The rate rows of one group under the parent, ids from branch * 100.
void addRateRows(RowSet& set, const Kwoty& group, int branch, int parent, int korekta, int kind)
{
    const auto& blocks = EntryRateBlocks();
    for (size_t b = 0; b < blocks.size(); ++b) {
        if (group.Empty(b)) continue;
        addReportRow(set, branch * 100 + kIndeksStawki[b], parent, QString::fromUtf8(blocks[b].caption),
                     kIndeksStawki[b], group.netto[b], group.vat[b], korekta, blocks[b].hasVat ? 1 : 0, kind);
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

// One horizontal row: the groups' amounts of the deduction kinds given (all three when none).
void addHorizontalRow(RowSet& set, int id, const QString& label, int kind, const std::vector<const Kwoty*>& groups,
                      int deduction = -1)
{
    QVariantList row{id, 0, label, kind};
    const auto& blocks = EntryRateBlocks();
    for (size_t b = 0; b < blocks.size(); ++b) {
        double netto = 0, vat = 0;
        for (const Kwoty* group : groups) {
            netto += deduction < 0 ? group->Netto(b) : group->netto[b][size_t(deduction)];
            vat += deduction < 0 ? group->Vat(b) : group->vat[b][size_t(deduction)];
        }
        row << groszeKwoty(netto);
        if (blocks[b].hasVat) row << groszeKwoty(vat);
    }
    set.AddRow(std::move(row));
}

bool anyOfKind(const Kwoty& group, int deduction)
{
    for (size_t b = 0; b < EntryRateBlocks().size(); ++b)
        if (groszeKwoty(group.netto[b][size_t(deduction)]) != 0 || groszeKwoty(group.vat[b][size_t(deduction)]) != 0)
            return true;
    return false;
}

std::vector<RowSet> emptyFirstSets()
{
    return {RowSet{}, RowSet{}, RowSet{}};
}

QString kwotaBloku(const EntryRateBlock& block, bool vat)
{
    return (vat ? QStringLiteral("coalesce(z.v") : QStringLiteral("coalesce(z.n")) + QString::fromLatin1(block.column) +
           QStringLiteral(", 0)");
}

// The value columns of the categories by rate: N23, V23 … NDK on the output side; on the input side
// each with the deduction kind's letter (N23C, V23P, N0B …).
QList<KolumnaKategorii> rateCategoryColumns(bool input)
{
    QList<KolumnaKategorii> values;
    static const char* const kLitery[kRodzaje] = {"C", "P", "B"};
    for (const EntryRateBlock& block : EntryRateBlocks()) {
        const QString c = QString::fromLatin1(block.column);
        for (int k = 0; k < (input ? kRodzaje : 1); ++k) {
            const QString suffix = input ? QString::fromLatin1(kLitery[k]) : QString();
            const auto of = [&](bool vat) {
                return input ? QStringLiteral("case when ") + kRodzajOdliczenia + QStringLiteral(" = %1 then ").arg(k) +
                                   kwotaBloku(block, vat) + QStringLiteral(" else 0 end")
                             : kwotaBloku(block, vat);
            };
            values.append({QStringLiteral("N") + c + suffix, of(false)});
            if (block.hasVat)
                values.append({QStringLiteral("V") + c + suffix, of(true)});
        }
    }
    return values;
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

// The groups of the VAT due by VAT type; from July 2015 the import of services under art. 28b and
// the supply of goods of section C.15 stand apart.
struct GrupaNaleznego
{
    const char* klucz;
    const char* opis;
    const char* warunek;
};

std::vector<GrupaNaleznego> grupyNaleznego(const QDate& from)
{
    if (from < kOd2015)
        return {{"WNT", "Wewnątrzwspólnotowe nabycie towarów", "z.typ_vat = 5"},
                {"IU", "Import usług", "z.typ_vat = 6"},
                {"C210", "Dostawa towarów dla której płatnikiem jest nabywca", "z.typ_vat = 7"},
                {"IT", "Import towarów podlegający rozliczeniu wg art.33a", "z.typ_vat = 9"}};
    return {{"WNT", "Wewnątrzwspólnotowe nabycie towarów", "z.typ_vat = 5"},
            {"IU", "Import usług", "z.typ_vat = 6 and coalesce(z.Art28Art100, 0) = 0"},
            {"IUArt28", "Import usług art. 28b", "z.typ_vat = 6 and coalesce(z.Art28Art100, 0) <> 0"},
            {"C210", "Dostawa RC", "z.typ_vat = 7"},
            {"C215", "OO", "z.typ_vat = 11"},
            {"IT", "Import towarów podlegający rozliczeniu wg art.33a", "z.typ_vat = 9"}};
}

QString kwotaNaleznego(const GrupaNaleznego& group, bool vat)
{
    return QStringLiteral("case when %1 then coalesce(z.%2, 0) else 0 end")
        .arg(QString::fromLatin1(group.warunek), vat ? QStringLiteral("WARTOSC_VAT") : QStringLiteral("WARTOSC_NETTO"));
}

} // namespace

// Sets 6 and 7: the category rows of the documents and of the corrections. One row per category
// (minus its id, under no parent) and classification (under the classification above it, or minus
// its category) that the links of the entries lead to, for each value of the invoice-to-receipts
// flag; an entry counts once in each row however many of its links lead there. Entries without
// a link count in no row.
void DodajZbioryKategorii(std::vector<RowSet>& sets, TADOConnection& connection, const ZakresSumowania& scope,
                     const QString& joins, const QString& fv, const QList<KolumnaKategorii>& values)
{
    QStringList columns{QStringLiteral("ID"), QStringLiteral("ID_Korzenia"), QStringLiteral("Nazwa"),
                        QStringLiteral("JakDrukowac"), QStringLiteral("CZY_FV_DO_PAR")};
    for (const KolumnaKategorii& value : values)
        columns << value.nazwa;
    const TKategorieFirmy tree = KategorieFirmy(connection, std::abs(scope.owner));
    // A company without categories has no category rows: its entries are not read again.
    if (tree.Kategorie.isEmpty()) {
        for (int korekta = 0; korekta < 2; ++korekta) {
            RowSet categories;
            categories.columns = columns;
            sets.push_back(std::move(categories));
        }
        return;
    }
    QVariantMap params;
    const QString where = scopeCondition(scope, params);
    QStringList expressions;
    for (const KolumnaKategorii& value : values)
        expressions << value.wyrazenie;
    const QString sql =
        QStringLiteral("select z.ID, ") + kKorekta + QStringLiteral(", ") + fv +
        QStringLiteral(", KZ.ID_KLASYFIKACJI, ") + expressions.join(QStringLiteral(", ")) + kZRodzicem +
        QStringLiteral(" join KP_Klasyfikacja_Zapisu KZ on KZ.ID = case when z.IDDokumentuNadrzednego <> 0 then "
                       "z.IDDokumentuNadrzednego else z.ID end") +
        joins + where + QStringLiteral(" order by z.ID");

    // (correction, invoice to receipts) → target row → amounts.
    std::array<QHash<int, std::vector<double>>, 4> sums;
    std::vector<double> amounts(size_t(values.size()));
    QVarLengthArray<int, 16> targets;
    int group = 0;
    qint64 current = 0;
    bool any = false;
    const auto flush = [&] {
        if (!any)
            return;
        for (int id : targets) {
            std::vector<double>& row = sums[size_t(group)][id];
            if (row.empty())
                row.resize(amounts.size());
            for (size_t i = 0; i < amounts.size(); ++i)
                row[i] += amounts[i];
        }
    };
    for (auto rows = connection.Query(sql, params); rows && !rows->AtEnd(); rows->Next()) {
        const qint64 id = rows->Value(0).toLongLong();
        if (!any || id != current) {
            flush();
            any = true;
            current = id;
            group = (rows->Value(1).toInt() != 0 ? 2 : 0) + (rows->Value(2).toInt() != 0 ? 1 : 0);
            for (size_t i = 0; i < amounts.size(); ++i)
                amounts[i] = rows->Value(int(4 + i)).toDouble();
            targets.clear();
        }
        tree.Cele(rows->Value(3).toInt(), targets);
    }
    flush();

    for (int korekta = 0; korekta < 2; ++korekta) {
        RowSet categories;
        categories.columns = columns;
        for (int fvDoPar = 0; fvDoPar < 2; ++fvDoPar) {
            const auto& rows = sums[size_t(korekta * 2 + fvDoPar)];
            QList<int> ids = rows.keys();
            std::sort(ids.begin(), ids.end());
            for (int id : ids) {
                QVariantList row;
                if (id < 0) {
                    row = {id, 0, tree.Kategorie.value(-id), 0, fvDoPar};
                } else {
                    const TKategorieFirmy::TKlasyfikacja k = tree.Klasyfikacje.value(id);
                    row = {id, k.Korzen != 0 ? k.Korzen : -k.Kategoria, k.Nazwa, 0, fvDoPar};
                }
                for (double value : rows[id])
                    row << groszeKwoty(value);
                categories.AddRow(std::move(row));
            }
        }
        sets.push_back(std::move(categories));
    }
}

QString WpisyRejestru(const ZakresSumowania& scope, QVariantMap& params, const QString& joins)
{
    return kZRodzicem + joins + scopeCondition(scope, params);
}

QString KorektaWpisu()
{
    return kKorekta;
}

QString RodzajOdliczeniaWpisu()
{
    return QStringLiteral("case coalesce(t.Odliczenie_VAT, 1) when 2 then 2 when 4 then 4 else 1 end");
}

QString ZlaczenieTypowOdliczen()
{
    return kTypyOdliczen;
}

std::vector<RowSet> SumyRejestruWgStawek(TADOConnection& connection, const ZakresSumowania& scope)
{
    const SumyGrup sums = readSums(connection, scope);
    const bool input = scope.side == StronaRejestru::Naliczony;
    const int rate = input ? kStawkaZakupu : kStawkaSprzedazy;
    const int heading = input ? kNaglowekZakupu : kNaglowekSprzedazy;
    std::vector<RowSet> sets = emptyFirstSets();

    // The rates of the documents and of the invoices to receipts under the side's heading, the
    // corrections likewise under theirs, and the total of the documents and their corrections:
    // the invoices to receipts are shown apart and never counted in it. Headings of print kind 0
    // only give the tree its levels.
    RowSet report;
    report.columns = kKolumnyRaportu;
    const Sumy3 documents = sumyGrupy(sums.dokumenty), receipts = sumyGrupy(sums.fvDoPar);
    Sumy3 side = documents;
    side.Dodaj(receipts);
    addReportRow(report, 10, 0, input ? QStringLiteral("Zakupy") : QStringLiteral("Sprzedaż"), 0, side.netto, side.vat,
                 0, 1, 0);
    addReportRow(report, 11, 10, QStringLiteral("Dokumenty"), 0, documents.netto, documents.vat, 0, 1, 0);
    addRateRows(report, sums.dokumenty, 11, 11, 0, rate);
    if (sums.fvDoPar.any) {
        addReportRow(report, 13, 10, QStringLiteral("Faktury do paragonów"), 0, receipts.netto, receipts.vat, 0, 1,
                     heading);
        addRateRows(report, sums.fvDoPar, 13, 13, 0, rate);
    }
    const Sumy3 corrections = sumyGrupy(sums.korekty), receiptCorrections = sumyGrupy(sums.korFvDoPar);
    if (sums.korekty.any || sums.korFvDoPar.any) {
        Sumy3 all = corrections;
        all.Dodaj(receiptCorrections);
        addReportRow(report, 20, 0, QStringLiteral("KOREKTY"), 0, all.netto, all.vat, 1, 1, heading);
        addReportRow(report, 21, 20, QStringLiteral("Korekty dokumentów"), 0, corrections.netto, corrections.vat, 1, 1,
                     0);
        addRateRows(report, sums.korekty, 21, 21, 1, rate);
        if (sums.korFvDoPar.any) {
            addReportRow(report, 23, 20, QStringLiteral("Kor. f-r do parag."), 0, receiptCorrections.netto,
                         receiptCorrections.vat, 1, 1, heading);
            addRateRows(report, sums.korFvDoPar, 23, 23, 1, rate);
        }
    }
    Sumy3 total = documents;
    total.Dodaj(corrections);
    addReportRow(report, 1, 0, QStringLiteral("RAZEM"), 0, total.netto, total.vat, 0, 1,
                 input ? kRazemZakupu : kRazemSprzedazy);
    sets.push_back(std::move(report));

    // One column per rate: the documents (1000) and the corrections (2000), on the input side
    // by deduction kind (11000/12000 full, 21000/22000 proportional, 41000/42000 none); the
    // invoices to receipts are left out.
    RowSet horizontal;
    horizontal.columns = horizontalColumns();
    if (input) {
        static const std::array<std::pair<int, const char*>, kRodzaje> kinds{
            {{1, "odliczenie całkowite"}, {2, "odliczenie proporcjonalne"}, {4, "bez odliczenia"}}};
        for (int k = 0; k < kRodzaje; ++k) {
            const auto& [branch, name] = kinds[size_t(k)];
            if (k == 0 || anyOfKind(sums.dokumenty, k))
                addHorizontalRow(horizontal, branch * 10000 + 1000,
                                 QStringLiteral("Zakupy - ") + QString::fromUtf8(name), 0, {&sums.dokumenty}, k);
            if (anyOfKind(sums.korekty, k))
                addHorizontalRow(horizontal, branch * 10000 + 2000,
                                 QStringLiteral("Korekty - ") + QString::fromUtf8(name), 0, {&sums.korekty}, k);
        }
    } else {
        addHorizontalRow(horizontal, 1000, QStringLiteral("Sprzedaż"), 0, {&sums.dokumenty});
        if (sums.korekty.any) addHorizontalRow(horizontal, 2000, QStringLiteral("KOREKTY"), 0, {&sums.korekty});
    }
    addHorizontalRow(horizontal, 1, QStringLiteral("RAZEM"), 3, {&sums.dokumenty, &sums.korekty});
    sets.push_back(std::move(horizontal));
    DodajZbioryKategorii(sets, connection, scope, input ? kTypyOdliczen : QString(), input ? QStringLiteral("0") : kFvDoPar,
                    rateCategoryColumns(input));
    return sets;
}

std::vector<RowSet> SumyVATNaleznego(TADOConnection& connection, int owner, int registerId, const QDate& from,
                                     const QDate& to)
{
    ZakresSumowania scope{owner, registerId, StronaRejestru::Nalezny, from, to};
    QVariantMap params;
    const QString where = scopeCondition(scope, params);
    // Set 1, the VAT types of the return's VAT due: 5 intra-Community acquisition, 6 import of
    // services, 7 supply for which the buyer accounts, 9 import of goods under art. 33a.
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

    // The summary's rows by the groups of the range's first day, the documents and the
    // corrections apart.
    const std::vector<GrupaNaleznego> groups = grupyNaleznego(from);
    QList<KolumnaKategorii> groupColumns;
    QStringList sumColumns;
    for (const GrupaNaleznego& group : groups)
        for (bool vat : {false, true}) {
            const QString name = (vat ? QStringLiteral("VAT") : QStringLiteral("Netto")) + QString::fromLatin1(group.klucz);
            groupColumns.append({name, kwotaNaleznego(group, vat)});
            sumColumns << QStringLiteral("sum(") + kwotaNaleznego(group, vat) + QStringLiteral(")");
        }
    std::array<std::vector<double>, 2> byCorrection{std::vector<double>(size_t(groupColumns.size())),
                                                    std::vector<double>(size_t(groupColumns.size()))};
    std::array<bool, 2> anyRows{false, false};
    for (auto rows = connection.Query(QStringLiteral("select ") + kKorekta + QStringLiteral(", ") +
                                          sumColumns.join(QStringLiteral(", ")) + kZRodzicem + where +
                                          QStringLiteral(" group by 1"),
                                      params);
         rows && !rows->AtEnd(); rows->Next()) {
        const size_t korekta = rows->Value(0).toInt() != 0 ? 1 : 0;
        anyRows[korekta] = true;
        for (size_t i = 0; i < byCorrection[korekta].size(); ++i)
            byCorrection[korekta][i] += rows->Value(int(i + 1)).toDouble();
    }

    RowSet report;
    report.columns = kKolumnyRaportu;
    const auto sumOf = [&](size_t korekta, bool vat) {
        double sum = 0;
        for (size_t g = 0; g < groups.size(); ++g)
            sum += byCorrection[korekta][2 * g + (vat ? 1 : 0)];
        return sum;
    };
    const auto addGroups = [&](size_t korekta, int branch) {
        for (size_t g = 0; g < groups.size(); ++g)
            addReportRow(report, branch * 100 + int(g) + 1, branch, QString::fromUtf8(groups[g].opis), int(g) + 1,
                         {byCorrection[korekta][2 * g], 0, 0}, {byCorrection[korekta][2 * g + 1], 0, 0}, int(korekta),
                         1, kStawkaSprzedazy);
    };
    addReportRow(report, 10, 0, QStringLiteral("VAT należny"), 0, {sumOf(0, false), 0, 0}, {sumOf(0, true), 0, 0}, 0, 1,
                 0);
    addReportRow(report, 11, 10, QStringLiteral("Dokumenty"), 0, {sumOf(0, false), 0, 0}, {sumOf(0, true), 0, 0}, 0, 1,
                 0);
    addGroups(0, 11);
    if (anyRows[1]) {
        addReportRow(report, 20, 0, QStringLiteral("KOREKTY"), 0, {sumOf(1, false), 0, 0}, {sumOf(1, true), 0, 0}, 1, 1,
                     kNaglowekSprzedazy);
        addReportRow(report, 21, 20, QStringLiteral("Korekty dokumentów"), 0, {sumOf(1, false), 0, 0},
                     {sumOf(1, true), 0, 0}, 1, 1, 0);
        addGroups(1, 21);
    }
    addReportRow(report, 1, 0, QStringLiteral("RAZEM"), 0, {sumOf(0, false) + sumOf(1, false), 0, 0},
                 {sumOf(0, true) + sumOf(1, true), 0, 0}, 0, 1, kRazemSprzedazy);
    sets.push_back(std::move(report));

    // One column per group: the documents (1000), the corrections (2100) and the total.
    RowSet horizontal;
    horizontal.columns = {QStringLiteral("ID"), QStringLiteral("ParentID"), QStringLiteral("Stawka"),
                          QStringLiteral("JakDrukowac")};
    for (const KolumnaKategorii& column : groupColumns)
        horizontal.columns << column.nazwa;
    const auto horizontalRow = [&](int id, const QString& label, int kind, bool documents, bool corrections) {
        QVariantList row{id, 0, label, kind};
        for (size_t i = 0; i < size_t(groupColumns.size()); ++i)
            row << groszeKwoty((documents ? byCorrection[0][i] : 0) + (corrections ? byCorrection[1][i] : 0));
        horizontal.AddRow(std::move(row));
    };
    horizontalRow(1000, QStringLiteral("VAT należny"), 0, true, false);
    if (anyRows[1])
        horizontalRow(2100, QStringLiteral("KOREKTY"), 0, false, true);
    horizontalRow(1, QStringLiteral("RAZEM"), 3, true, true);
    sets.push_back(std::move(horizontal));
    DodajZbioryKategorii(sets, connection, scope, QString(), QStringLiteral("0"), groupColumns);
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

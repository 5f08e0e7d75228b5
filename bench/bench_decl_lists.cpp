// The declaration lists narrowed from their filter trees, over 100,000 declarations of 500
// companies (12 months, 16 forms): the first page of the e-declarations under a company's
// "Status e-deklaracji" › "Odrzucone", and of a company's register under "Typ deklaracji lub
// dokumentu" › "VAT-7", each against plain SQL reading the same rows of the same view in the same
// order. And one declaration with 200 attachment rows and 2 MB of XML loaded into the properties
// panel, against its statements run plainly without the XML.
#include <algorithm>

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QToolButton>
#include <QTreeWidget>

#include "BenchCases.h"
#include "BenchProgram.h"
#include "dormo/core/Configuration.h"
#include "dormo/core/Globals.h"
#include "dormo/declarations/Declarations.h"
#include "dormo/declarations/DeklaracjaB.h"
#include "dormo/declarations/EDeklaracjaB.h"
#include "dormo/declarations/WlasciwosciDeklaracji.h"
#include "dormo/filters/WlasciwosciObiektu.h"
#include "platform/base/Context.h"
#include "platform/db/ADOConnection.h"
#include "platform/grid/WFDBGrid.h"

namespace bench_decl_lists {
namespace {

constexpr int kDeclarations = 100000;
constexpr int kCompanies = 500;
// A company with declarations of every status (its declarations' numbers are 8 + 500k).
constexpr int kCompany = 108;
constexpr int kForms = 16;
// The declaration the panel shows.
constexpr int kShown = 1000001;
constexpr int kAttachments = 200;
constexpr int kXmlSize = 2 * 1024 * 1024;

BenchProgram& program()
{
    static BenchProgram p([](TADOConnection& c) {
        c.Exec(QStringLiteral(
                   "with recursive n(x) as (select 1 union all select x + 1 from n where x < :n) "
                   "insert into FIRMA (ID_FIRMY, NAZWA, NAZWA_PELNA, DORMO, KP_Aktywna) select 100 + x, "
                   "'Firma ' || x, 'Firma ' || x, 1, 1 from n"),
               {{QStringLiteral("n"), kCompanies}});
        // Sixteen forms of the companies, the VAT-7 first (types 3, then 40 on).
        c.Exec(
            QStringLiteral(
                "with recursive n(x) as (select 0 union all select x + 1 from n where x < :n - 1) "
                "insert into KP_WZORZEC_DEKLARACJI (ID, TYP, NAZWA_TYPU, Nazwa, NazwaWzorca, CzyEDeklaracja, "
                "UdzialowiecProgramFirma) select 6000 + x, case when x = 0 then 3 else 60 + x end, 'F' || x, "
                "'F' || x, 'FORM_F' || x, 1, 1 from n"),
            {{QStringLiteral("n"), kForms}});
        // Statuses spread over drafts, sent, accepted, rejected and connection problems.
        c.Exec(
            QStringLiteral(
                "with recursive n(x) as (select 1 union all select x + 1 from n where x < :n) "
                "insert into KP_DEKLARACJA (ID, ID_WZORCA, ID_UDZIALOWCA, UdzialowiecFirma, MIESIAC_ROK, "
                "Nazwa, "
                "Podatnik, Wzorzec, Status_KOD, Status, Data) select x, 6000 + x % :forms, 101 + x % :f, 1, "
                "'2025-' || substr('0' || (1 + x / :f % 12), -2) || '-01', 'Deklaracja ' || x, 'Firma ' || "
                "(1 + x % "
                ":f), 'F' || (x % :forms), case x % 6 when 0 then 200 when 1 then 401 + x % 60 when 2 then "
                "900 when 3 "
                "then 903 when 4 then 951 else 0 end, '', '2026-01-15' from n"),
            {{QStringLiteral("n"), BenchEntries(kDeclarations)},
             {QStringLiteral("f"), kCompanies},
             {QStringLiteral("forms"), kForms}});
        // A filed declaration of the company: 200 attachment forms of ten kinds and 2 MB of XML.
        c.Exec(
            QStringLiteral(
                "insert into KP_DEKLARACJA (ID, ID_WZORCA, ID_UDZIALOWCA, UdzialowiecFirma, MIESIAC_ROK, "
                "Nazwa, Podatnik, Wzorzec, Status_KOD, Status, Data, UID, UPO, Flagi, E_DEKLARACJA) values "
                "(:id, 6000, :f, 1, '2025-03-01', 'Pokazana', 'Firma 8', 'F0', 200, 'Przyjęta', "
                "'2026-01-15', 'UID-1', '<UPO/>', 6, :xml)"),
            {{QStringLiteral("id"), kShown},
             {QStringLiteral("f"), kCompany},
             {QStringLiteral("xml"), QStringLiteral("<?xml version=\"1.0\"?>\n") + QString(kXmlSize, u'x')}});
        c.Exec(QStringLiteral(
                   "with recursive n(x) as (select 1 union all select x + 1 from n where x < :n) "
                   "insert into KP_ZAPIS_DEKLARACJI (ID_DEKLARACJI, ID_POLA, WARTOSC, POLE_ODNOSNIKA, LP) "
                   "select :id, 'Formularz', 'FORM_F' || (x % 10), substr('00' || x, -3), x from n"),
               {{QStringLiteral("n"), kAttachments}, {QStringLiteral("id"), kShown}});
        c.Exec(
            QStringLiteral(
                "insert into KP_D_KWOTY (ID_DEKLARACJI, DoZaplaty, PodatekNalezny) values (:id, 1234, 1500)"),
            {{QStringLiteral("id"), kShown}});
        c.Exec(QStringLiteral("analyze"));
        RegisterDeclarationProperties();
        ProgramOptions::UzywajEDeklaracji = 1;
        Ctx->SetState(TContext::Company);
        TAktualnaFirma::ID = kCompany;
        MiesiacAktualny = {3, 2025};
    });
    return p;
}

// Selects the node as a click does and reads the list again.
void choose(TFBrowserTree& list, QTreeWidgetItem* node)
{
    if (!node) return;
    list.ProTree->clearSelection();
    list.ProTree->setCurrentItem(node);
    list.ProTreeChange();
}

// The automatic filter of the caption added under node, as the filter menu adds it.
QTreeWidgetItem* addFilter(TFBrowserTree& list, QTreeWidgetItem* node, const QString& caption)
{
    if (!node) return nullptr;
    for (QAction* action : list.AutoFilterMenu->actions())
        if (action->text() == caption) {
            list.ProTree->setCurrentItem(node);
            list.AutoFilterItemClick(action);
            return node->child(node->childCount() - 1);
        }
    return nullptr;
}

QTreeWidgetItem* childOf(QTreeWidgetItem* node, const QString& caption)
{
    for (int i = 0; node && i < node->childCount(); ++i)
        if (node->child(i)->text(0) == caption) return node->child(i);
    return nullptr;
}

// A list shown as its command shows it (its filter menu built), every year shown.
template <class List> List* opened()
{
    auto* w = new List();
    w->resize(1000, 600);
    w->show();
    w->BRokFiltruj->setChecked(false);
    w->RefreshBrowser();
    w->DBGrid->Init();
    return w;
}

// The e-declarations of the company "Firma 8" rejected by the gateway.
TFEDeklaracjaB* rejected()
{
    program();
    static TFEDeklaracjaB* window = [] {
        auto* w = opened<TFEDeklaracjaB>();
        if (!w) return w;
        QTreeWidgetItem* company =
            childOf(addFilter(*w, w->AllNode(), QStringLiteral("Firmy")), QStringLiteral("Firma 8"));
        QTreeWidgetItem* status = addFilter(*w, company, QStringLiteral("Status e-deklaracji"));
        choose(*w,
               childOf(childOf(childOf(status, QStringLiteral("E-deklaracje")), QStringLiteral("Wysłane")),
                       QStringLiteral("Odrzucone")));
        return w;
    }();
    return window;
}

// The register of the company under its VAT-7s.
TFDeklaracjaB* vat7()
{
    program();
    static TFDeklaracjaB* window = [] {
        auto* w = opened<TFDeklaracjaB>();
        if (!w) return w;
        choose(*w, childOf(addFilter(*w, w->AllNode(), QStringLiteral("Typ deklaracji lub dokumentu")),
                           QStringLiteral("VAT-7")));
        return w;
    }();
    return window;
}

int listedRows(TFBrowserTree* list)
{
    if (!list) return TWFGridModel::DefaultPageSize;
    list->DBGrid->RefreshIt();
    return std::max(1, list->DBGrid->Model()->rowCount());
}

void Rejected_Plain(benchmark::State& state)
{
    QSqlDatabase db = PlainDatabase(program());
    // As many rows as the list reads for its first page.
    const int rows = listedRows(rejected());
    QSqlQuery& page = PlainStatement(
        db,
        QString::fromLatin1(TFEDeklaracjaB::ListSource) +
            QStringLiteral(
                " where UdzialowiecFirma = 1 and ID_Udzialowca = %1 and coalesce(Status_KOD,0) between 400 "
                "and 499 order by Podatnik, Wzorzec, id limit %2")
                .arg(kCompany)
                .arg(rows));
    for (auto _ : state)
        if (PlainRows(page) == 0) state.SkipWithError("no rows");
}

void Rejected_Program(benchmark::State& state)
{
    TFEDeklaracjaB* list = rejected();
    if (!list) {
        state.SkipWithError("the list did not open");
        return;
    }
    TFEDeklaracjaB& l = *list;
    if (!l.ProTree->currentItem() || l.ProTree->currentItem()->text(0) != QStringLiteral("Odrzucone"))
        state.SkipWithError("the filter was not chosen");
    for (auto _ : state) {
        l.DBGrid->RefreshIt();
        if (l.DBGrid->Model()->rowCount() == 0) state.SkipWithError("no rows");
    }
}

void Vat7_Plain(benchmark::State& state)
{
    QSqlDatabase db = PlainDatabase(program());
    const int rows = listedRows(vat7());
    QSqlQuery& page = PlainStatement(
        db,
        QStringLiteral(
            "select * from KP_V_DEKLARACJE where ID_UDZIALOWCA = %1 and ID_WZORCA in (select ID from "
            "KP_WZORZEC_DEKLARACJI where UdzialowiecProgramFirma = 1 and TYP = 3) order by MIESIAC_ROK, ID "
            "limit %2")
            .arg(kCompany)
            .arg(rows));
    for (auto _ : state)
        if (PlainRows(page) == 0) state.SkipWithError("no rows");
}

void Vat7_Program(benchmark::State& state)
{
    TFDeklaracjaB* list = vat7();
    if (!list) {
        state.SkipWithError("the list did not open");
        return;
    }
    TFDeklaracjaB& l = *list;
    if (!l.ProTree->currentItem() || l.ProTree->currentItem()->text(0) != QStringLiteral("VAT-7"))
        state.SkipWithError("the filter was not chosen");
    for (auto _ : state) {
        l.DBGrid->RefreshIt();
        if (l.DBGrid->Model()->rowCount() == 0) state.SkipWithError("no rows");
    }
}

TFrWlasciwosciObiektu& panel()
{
    program();
    static TFrWlasciwosciObiektu* frame = [] {
        auto* f = new TFrWlasciwosciObiektu();
        f->ObjectType = DeclarationKinds::Deklaracja;
        f->ObjectId = kShown;
        return f;
    }();
    return *frame;
}

// The panel's statements as they read the declaration, the XML left out of the main one.
void Properties_Plain(benchmark::State& state)
{
    QSqlDatabase db = PlainDatabase(program());
    panel();
    const QString id = QString::number(kShown);
    QSqlQuery& main = PlainStatement(
        db,
        QStringLiteral(
            "select D.*, W.NAZWA_TYPU, W.TYP, W.KOMUNIKAT_DODATKOWY, S.NAZWA, S.NAZWISKO, S.IMIE, "
            "F.NAZWA_PELNA from (select ID, Komentarz, MIESIAC_ROK, Data_Do, ID_PRACOWNIKA, ID_UDZIALOWCA, "
            "ID_WZORCA, ID_DOKUMENTU_FINANSOWEGO, ID_DOKUMENTU_FINANSOWEGO4KW, PODATNIK, Wlasciwa, Liczona, "
            "Flagi, DataWyslania, Serwer_ED, STATUS, STATUS_KOD, UID, DataPrzyjecia, GodzinaPrzyjecia, "
            "PRZYJETO, UPO, DataWystawienia, GodzinaWystawienia, ID_Podpisujacego from KP_DEKLARACJA) D "
            "left join KP_UZYTKOWNIK S on S.ID = D.ID_Podpisujacego left join KP_WZORZEC_DEKLARACJI W on "
            "W.ID = D.ID_WZORCA left join FIRMA F on F.ID_FIRMY = D.ID_UDZIALOWCA where D.ID = ") +
            id);
    QSqlQuery& attachments = PlainStatement(
        db,
        QStringLiteral("select WARTOSC, count(*) from KP_ZAPIS_DEKLARACJI where ID_DEKLARACJI = ") + id +
            QStringLiteral(
                " and ID_POLA = 'Formularz' and POLE_ODNOSNIKA <> '000' group by WARTOSC order by WARTOSC"));
    QSqlQuery& details = PlainStatement(
        db, QStringLiteral(
                "select PodstawaOpodatkowania, PodatekNalezny, NadwyzkaZPoprzedniej, VATNabyciaST, "
                "VATNabyciaPozostale, VATDoOdliczenia, VATDoPrzeniesienia, NadwyzkaNaliczonegoNadNaleznym, "
                "DoZaplaty from KP_D_PRZEGLADARKA where ID = ") +
                id);
    for (auto _ : state)
        if (PlainRows(main) + PlainRows(attachments) + PlainRows(details) == 0)
            state.SkipWithError("no rows");
}

void Properties_Program(benchmark::State& state)
{
    TFrWlasciwosciObiektu& p = panel();
    for (auto _ : state) {
        p.LoadProperties();
        if (p.Rows.isEmpty()) state.SkipWithError("nothing shown");
    }
}

} // namespace
} // namespace bench_decl_lists

int RunDeclListsBenchmarks(int argc, char** argv)
{
    using namespace bench_decl_lists;
    RegisterPair("RejectedOfACompany", Rejected_Plain, Rejected_Program, 1.5, benchmark::kMicrosecond, 1.0);
    RegisterPair("RegisterVat7", Vat7_Plain, Vat7_Program, 1.5, benchmark::kMicrosecond, 1.0);
    RegisterPair("PropertiesOfADeclaration", Properties_Plain, Properties_Program, 1.5,
                 benchmark::kMicrosecond, 1.0);
    return RunBenchmarks(argc, argv);
}

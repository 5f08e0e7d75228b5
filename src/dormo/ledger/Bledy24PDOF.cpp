#include "dormo/ledger/Bledy24PDOF.h"

#include <iterator>
#include <memory>

#include <QHash>
#include <QSet>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QScopeGuard>
#include <QTextDocument>
#include <QTextEdit>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "database/procedures/Art24d.h"
#include "database/procedures/Settlements.h"
#include "dormo/access/GlobalSpecific.h"
#include "dormo/core/Data.h"
#include "dormo/core/Globals.h"
#include "dormo/core/WindowRegistry.h"
#include "dormo/framework/THT.h"
#include "dormo/ledger/UsuwanieZapisow.h"
#include "dormo/periods/PeriodLocks.h"
#include "platform/base/MsgBox.h"
#include "platform/db/ADOCommand.h"
#include "platform/db/ADOConnection.h"
#include "platform/quenta/EQuenta.h"

namespace {

constexpr int kColumnAccept = 5;
constexpr int kRoleId = Qt::UserRole;
constexpr int kRoleAction = Qt::UserRole + 1;
constexpr int kRoleCompany = Qt::UserRole + 2;
constexpr int kEntryKind = 8;
constexpr int kDocumentKind = 23;
constexpr int kEditOperation = 2;
constexpr int kDeleteOperation = 3;

const QString kRecommendation = QStringLiteral("<b><color=clRed>rekomendacja</b> - ");

// A history row of the change, written on the repair's connection so it goes with it.
void history(TADOConnection& connection, int kind, int operation, int id, const QString& number, int company)
{
    if (!DataM)
        return;
    TADOCommand* command = DataM->HistoryCommand;
    TADOConnection* before = command->Connection();
    command->SetConnection(&connection);
    const auto restore = qScopeGuard([command, before] { command->SetConnection(before); });
    DataM->UpdateHistory(kind, operation, id, number, company, 1, QString(), nullptr);
}

// A row of the check: a company's (its name), a kind's (its description) or a document's (its
// number and day, the repair's ids and the acceptance box, unticked until the user ticks it). It
// answers them from its own fields instead of values stored in its cells: the check makes some
// seven hundred rows at each run, and a value stored in a cell is made, kept and freed again at
// the next run. A value set on the row itself (the ticked box, its "True") comes first.
class CheckRow : public THT::TWierszZWygladem
{
public:
    using THT::TWierszZWygladem::TWierszZWygladem;

    QString texts[4];
    bool document = false;
    int id = 0, action = 0, company = 0;

    // Whether the user ticked (or ticked and unticked) the row's box.
    bool Ticked() const { return QTreeWidgetItem::data(kColumnAccept, Qt::CheckStateRole).isValid(); }

    QVariant data(int column, int role) const override
    {
        QVariant own = THT::TWierszZWygladem::data(column, role);
        if (own.isValid())
            return own;
        switch (role) {
        case Qt::DisplayRole:
        case Qt::EditRole:
            if (column >= 0 && column < int(std::size(texts)) && !texts[column].isNull())
                return texts[column];
            return own;
        case Qt::CheckStateRole: return document && column == kColumnAccept ? QVariant(Qt::Unchecked) : own;
        case kRoleId: return document && column == 0 ? QVariant(id) : own;
        case kRoleAction: return document && column == 0 ? QVariant(action) : own;
        case kRoleCompany: return document && column == 0 ? QVariant(company) : own;
        default: return own;
        }
    }
};

} // namespace

TFBledy24PDOF::TFBledy24PDOF(QWidget* owner) : TFFormatka(owner)
{
    setObjectName(QStringLiteral("FBledy24PDOF"));
    setWindowTitle(QStringLiteral("Rozbieżności w zapisach związane z art 24d PDOF"));
    BOK->hide();
    WFLZapisz->hide();
    BAnuluj->setText(QStringLiteral("Zamknij"));
    auto* layout = new QVBoxLayout(Client);
    FT2 = new QTreeWidget(Client);
    FT2->setObjectName(QStringLiteral("FT2"));
    FT2->setHeaderLabels({QStringLiteral("Firma"), QStringLiteral("Rodzaj błędu"), QStringLiteral("Nr Dokumentu"),
                          QStringLiteral("Data"), QStringLiteral("Rekomendacja"), QStringLiteral("Akceptuj rekomendację")});
    FT2->setColumnHidden(4, true);
    FT2->setWordWrap(true);
    layout->addWidget(FT2, 1);
    reLegenda = new QTextEdit(Client);
    reLegenda->setObjectName(QStringLiteral("reLegenda"));
    reLegenda->setReadOnly(true);
    reLegenda->setFixedHeight(89);
    layout->addWidget(reLegenda);
    btUruchom = new QPushButton(QStringLiteral("Uruchom"), Panel1);
    btUruchom->setObjectName(QStringLiteral("btUruchom"));
    btUruchom->setToolTip(QStringLiteral("Ctrl+U"));
    if (auto* panel = qobject_cast<QBoxLayout*>(Panel1->layout()))
        panel->insertWidget(0, btUruchom);
    connect(btUruchom, &QPushButton::clicked, this, [this] {
        try {
            btUruchomClick();
        } catch (const Exception& e) {
            DataM->ApplicationException(this, e);
        }
    });
    // A ticked document row reads "True" in its acceptance column.
    connect(FT2, &QTreeWidget::itemChanged, this, [](QTreeWidgetItem* item, int column) {
        if (column == kColumnAccept && item->data(0, kRoleAction).isValid()) {
            const QString text = item->checkState(kColumnAccept) == Qt::Checked ? QStringLiteral("True") : QString();
            if (item->text(kColumnAccept) != text)
                item->setText(kColumnAccept, text);
        }
    });
    resize(900, 600);
}

QString TFBledy24PDOF::KindDescription(int punkt)
{
    const QString entry = kRecommendation + QStringLiteral("usunięcie zapisu</color>");
    switch (punkt) {
    case 1: return QStringLiteral("zapisy wyksięgowujące powiązane z nieistniejącymi DW; \n") + entry;
    case 2: return QStringLiteral("zapisy wyksięgowujące powiązane z niezaksięgowanymi DW; \n") + entry;
    case 3: return QStringLiteral("zapisy wyksięgowujące niepowiązane z żadnym DW; \n") + entry;
    case 4:
        return QStringLiteral("zapisy wyksięgowujące powiązane z DW zawierającym kwoty \ndotyczące nieistniejących "
                              "zapisów wyksięgowywanych; \n") +
               kRecommendation + QStringLiteral("usunięcie zapisów wyksięgowujących</color>");
    case 5: return QStringLiteral("zapisy wyksięgowujące w buforze; \n") + entry;
    case 6:
        return QStringLiteral("DW niezaksięgowane zawierające kwoty dotyczące istniejących zapisów wyksięgowywanych; \n") +
               kRecommendation + QStringLiteral("usunięcie DW</color>");
    case 7:
        return QStringLiteral("DW zaksięgowane zawierające pozycje dotyczące nieistniejących zapisów wyksięgowywanych; "
                              "\n") +
               kRecommendation + QStringLiteral("usunięcie pozycji DW</color>");
    case 9:
        return QStringLiteral("Kwota DW niezgodna z kwotą zaksięgowanego zapisu wyksięgowującego; \n") + kRecommendation +
               QStringLiteral("zmiana kwoty zapisu</color>");
    default: return QString();
    }
}

int TFBledy24PDOF::RepairAction(int punkt)
{
    switch (punkt) {
    case 1:
    case 2:
    case 3:
    case 4:
    case 5: return 1;
    case 6: return 3;
    case 7: return 2;
    case 9: return 4;
    default: return 0;
    }
}

namespace {

bool sameRow(const dormo::database::TBlad24d& a, const dormo::database::TBlad24d& b)
{
    return a.Id == b.Id && a.Punkt == b.Punkt && a.TypPozycji == b.TypPozycji && a.Data == b.Data &&
           a.Numer == b.Numer && a.Nazwa == b.Nazwa;
}

// Whether the user ticked (or ticked and unticked) the box of the row or of a row under it.
bool ticked(const QTreeWidgetItem* row)
{
    if (static_cast<const CheckRow*>(row)->Ticked())
        return true;
    for (int c = 0; c < row->childCount(); ++c)
        if (ticked(row->child(c)))
            return true;
    return false;
}

} // namespace

void TFBledy24PDOF::RunCheck()
{
    // A failed check leaves the tree empty, and the legend shows beside a list only.
    auto emptied = qScopeGuard([this] {
        qDeleteAll(FT2->invisibleRootItem()->takeChildren());
        m_shown.clear();
        reLegenda->clear();
    });
    const std::vector<dormo::database::TBlad24d> rows =
        dormo::database::Bledy24d(*DataM->EditConnection, CompanyId, Date, TAktualnyUzytkownik::ID);
    if (rows.empty()) {
        qDeleteAll(FT2->invisibleRootItem()->takeChildren());
        m_shown.clear();
        MsgBox(QStringLiteral("Nie znaleziono żadnych zapisów ani dowodów wewnętrznych wymagających skorygowania na "
                              "dzień ") +
                   QLocale(QLocale::Polish).toString(Date, QStringLiteral("dd MMMM yyyy")),
               QStringLiteral("Informacja"), MB_ICONINFORMATION);
        NothingFound = true;
        setResult(QDialog::Rejected);
        if (isVisible())
            reject();
        return;
    }
    // Each company's rows: its own and its documents'. Rows before a first company's (none
    // are: every document comes after its company's row) make a part of their own.
    struct Part
    {
        size_t begin, end;
    };
    std::vector<Part> parts;
    for (size_t i = 0; i < rows.size(); ++i)
        if (i == 0 || rows[i].Punkt == 0)
            parts.push_back({i, i + 1});
        else
            parts.back().end = i + 1;
    // A company whose rows are the same as the tree shows keeps its row of the tree (the check
    // run again after repairs: the companies not repaired stay as they were), unless the user
    // ticked a box under it; the companies stay in the order of their names, so the rows kept
    // are found in the tree's order. The others' rows go and new ones are made.
    const QSignalBlocker block(FT2);
    std::vector<QTreeWidgetItem*> kept(parts.size(), nullptr);
    bool anyKept = false;
    if (rows.front().Punkt == 0 && size_t(FT2->topLevelItemCount()) == m_shown.size()) {
        size_t old = 0;
        for (size_t p = 0; p < parts.size(); ++p) {
            size_t k = old;
            while (k < m_shown.size() && m_shown[k].front().Id != rows[parts[p].begin].Id)
                ++k;
            if (k == m_shown.size())
                continue;
            old = k + 1;
            const std::vector<dormo::database::TBlad24d>& shown = m_shown[k];
            QTreeWidgetItem* item = FT2->topLevelItem(int(k));
            if (shown.size() == parts[p].end - parts[p].begin &&
                std::equal(shown.begin(), shown.end(), rows.begin() + qsizetype(parts[p].begin), sameRow) &&
                !ticked(item)) {
                kept[p] = item;
                anyKept = true;
            }
        }
    }
    if (anyKept) {
        QSet<QTreeWidgetItem*> keep(kept.begin(), kept.end());
        for (int k = FT2->topLevelItemCount() - 1; k >= 0; --k)
            if (!keep.contains(FT2->topLevelItem(k)))
                delete FT2->topLevelItem(k);
    } else {
        // The rows go without resetting the model, so the header keeps the size it measured.
        qDeleteAll(FT2->invisibleRootItem()->takeChildren());
    }
    // The new rows are made outside the tree and given to it at once: a row made in the tree
    // makes the view lay out and repaint at every change of it. The columns' widths are
    // gathered from every row, kept or made.
    const int columns = FT2->columnCount();
    THT::TDopasowanieKolumn fit(FT2, {1});
    // Rows of a kind share their look; a company's name is bold.
    auto companyLook = std::make_shared<THT::TWygladWiersza>();
    companyLook->columns = columns;
    companyLook->background = QBrush(QColor(237, 231, 235));
    QFont bold;
    bold.setBold(true);
    companyLook->font = bold;
    companyLook->fontColumn = 0;
    auto kindLook = std::make_shared<THT::TWygladWiersza>();
    kindLook->columns = columns;
    kindLook->background = QBrush(QColor(242, 242, 242));
    // A kind's description, made and measured once for the kind's rows of every company; a day's
    // text once for its rows.
    struct Text
    {
        QString text;
        int width = 0;
    };
    QHash<int, Text> descriptions;
    QHash<qint64, Text> days;
    QList<QTreeWidgetItem*> topLevel;
    std::vector<std::vector<dormo::database::TBlad24d>> shown;
    shown.reserve(parts.size());
    for (size_t p = 0; p < parts.size(); ++p) {
        const bool make = !kept[p];
        QList<QTreeWidgetItem*> made;
        CheckRow* company = nullptr;
        CheckRow* kind = nullptr;
        int companyId = 0;
        int previous = 0;
        bool inCompany = false;
        for (size_t i = parts[p].begin; i < parts[p].end; ++i) {
            const dormo::database::TBlad24d& row = rows[i];
            if (row.Punkt == 0) {
                if (make) {
                    company = new CheckRow(companyLook);
                    company->texts[0] = row.Nazwa;
                    made.append(company);
                }
                fit.Wiersz(0);
                fit.Komorka(0, 0, fit.Szerokosc(0, row.Nazwa, companyLook->font));
                inCompany = true;
                companyId = row.Id;
                previous = 0;
                continue;
            }
            const int kindDepth = inCompany ? 1 : 0;
            if (row.Punkt != previous) {
                if (make) {
                    kind = new CheckRow(kindLook);
                    if (company)
                        company->addChild(kind);
                    else
                        made.append(kind);
                }
                auto description = descriptions.constFind(row.Punkt);
                if (description == descriptions.constEnd()) {
                    const QString text = KindDescription(row.Punkt);
                    description = descriptions.insert(row.Punkt, {text, fit.Szerokosc(1, text)});
                }
                if (make)
                    kind->texts[1] = description->text;
                fit.Wiersz(kindDepth);
                fit.Komorka(1, kindDepth, description->width);
            }
            auto day = days.constFind(row.Data.toJulianDay());
            if (day == days.constEnd()) {
                const QString text = row.Data.toString(QStringLiteral("yyyy-MM-dd"));
                day = days.insert(row.Data.toJulianDay(), {text, fit.Szerokosc(3, text)});
            }
            if (make) {
                auto* document = new CheckRow;
                kind->addChild(document);
                document->texts[2] = row.Numer;
                document->texts[3] = day->text;
                document->document = true;
                document->id = row.Id;
                document->action = RepairAction(row.Punkt);
                document->company = companyId;
            }
            const int depth = kindDepth + 1;
            fit.Wiersz(depth);
            fit.Komorka(2, depth, fit.Szerokosc(2, row.Numer));
            fit.Komorka(3, depth, day->width);
            fit.Komorka(kColumnAccept, depth, 0, true);
            previous = row.Punkt;
        }
        shown.emplace_back(rows.begin() + qsizetype(parts[p].begin), rows.begin() + qsizetype(parts[p].end));
        if (!anyKept) {
            topLevel.append(made);
            continue;
        }
        // Among rows kept, each company's goes to its place and is opened there; a kept one is
        // opened again where the user closed it.
        if (make) {
            for (int m = 0; m < made.size(); ++m)
                FT2->insertTopLevelItem(int(p) + m, made[m]);
        }
        for (QTreeWidgetItem* top : make ? made : QList<QTreeWidgetItem*>{kept[p]}) {
            if (top->childCount() > 0 && !top->isExpanded())
                top->setExpanded(true);
            for (int c = 0; c < top->childCount(); ++c)
                if (!top->child(c)->isExpanded())
                    top->child(c)->setExpanded(true);
        }
    }
    if (anyKept) {
        // As the tree made again shows them: nothing chosen, from its first row.
        FT2->selectionModel()->clear();
        FT2->scrollToTop();
    } else {
        FT2->addTopLevelItems(topLevel);
        FT2->expandAll();
    }
    m_shown = std::move(shown);
    fit.Ustaw();
    emptied.dismiss();
    if (reLegenda->document()->isEmpty())
        reLegenda->setHtml(QStringLiteral("<ul><li><b><font color=\"red\">Oznaczenie skrótów</font></b></li></ul>"
                                          "<p>DW - dowód wewnętrzny</p>"));
}

void TFBledy24PDOF::repair(int id, int action, int company)
{
    TADOConnection& db = *DataM->EditConnection;
    const auto refuse = [](const QString& text) { throw EQuenta(text); };
    switch (action) {
    case 1: { // the write-off entry goes
        if (!CheckAccess(QStringLiteral("KP.Fm.Op.KPiR.Usu"), false, company))
            refuse(QStringLiteral("Brak uprawnień do usuwania zapisów księgowych"));
        const auto row = db.Query(QStringLiteral("select DATA_ZAPISU from KP_ZAPIS where ID = :id"), {{QStringLiteral("id"), id}});
        if (!row || row->AtEnd())
            return;
        const QDate day = QDate::fromString(row->Value(0).toString().left(10), Qt::ISODate);
        CheckRecordDeleteNotLocked(company, TDateTime(day));
        Dormos::UsunZapisyKsiegi(db, {id});
        return;
    }
    case 2: { // the item goes, its document's amount follows
        const auto row = db.Query(QStringLiteral("select d.ID, d.Numer, d.Data from KP_POZYCJA_DOWODU_WEWNETRZNEGO p join "
                                                 "KP_DOWOD_WEWNETRZNY d on d.ID = p.ID_Dowodu_Wewnetrznego where p.ID = :id"),
                                  {{QStringLiteral("id"), id}});
        if (!row || row->AtEnd())
            return;
        const int document = row->Value(0).toInt();
        const QString number = row->Value(1).toString();
        const QDate day = QDate::fromString(row->Value(2).toString().left(10), Qt::ISODate);
        if (!CheckAccess(QStringLiteral("KP.Fm.Op.DowWewn.Edy"), false, company))
            refuse(QStringLiteral("Brak uprawnień do poprawiania dowodów wewnętrznych"));
        CheckMonthsNotLocked(company, 2, TDateTime(day), TDateTime(day));
        db.Exec(QStringLiteral("delete from KP_POZYCJA_DOWODU_WEWNETRZNEGO where ID = :id"), {{QStringLiteral("id"), id}});
        db.Exec(QStringLiteral("update KP_DOWOD_WEWNETRZNY set Kwota = coalesce((select sum(Kwota) from "
                               "KP_POZYCJA_DOWODU_WEWNETRZNEGO where ID_Dowodu_Wewnetrznego = :id), 0) where ID = :id"),
                {{QStringLiteral("id"), document}});
        history(db, kDocumentKind, kEditOperation, document, number, company);
        return;
    }
    case 3: { // the unposted document goes with its items
        const auto row = db.Query(QStringLiteral("select Numer, Data from KP_DOWOD_WEWNETRZNY where ID = :id"),
                                  {{QStringLiteral("id"), id}});
        if (!row || row->AtEnd())
            return;
        const QString number = row->Value(0).toString();
        const QDate day = QDate::fromString(row->Value(1).toString().left(10), Qt::ISODate);
        if (!CheckAccess(QStringLiteral("KP.Fm.Op.DowWewn.Usu"), false, company))
            refuse(QStringLiteral("Brak uprawnień do usuwania dowodów wewnętrznych"));
        CheckRecordDeleteNotLocked(company, TDateTime(day));
        history(db, kDocumentKind, kDeleteOperation, id, number, company);
        db.Exec(QStringLiteral("delete from KP_DOWOD_WEWNETRZNY where ID = :id"), {{QStringLiteral("id"), id}});
        return;
    }
    case 4: { // the entry takes its document's amount
        const auto row = db.Query(QStringLiteral("select z.NR_DOKUMENTU, z.DATA_ZAPISU, d.Kwota from KP_ZAPIS z join "
                                                 "KP_DOWOD_WEWNETRZNY d on d.ID = z.IDDWRozliczajacego where z.ID = :id"),
                                  {{QStringLiteral("id"), id}});
        if (!row || row->AtEnd())
            return;
        const QString number = row->Value(0).toString();
        const QDate day = QDate::fromString(row->Value(1).toString().left(10), Qt::ISODate);
        const double amount = row->Value(2).toDouble();
        if (!CheckAccess(QStringLiteral("KP.Fm.Op.KPiR.Edy"), false, company))
            refuse(QStringLiteral("Brak uprawnień do poprawiania zapisów księgowych"));
        CheckMonthsNotLocked(company, 2, TDateTime(day), TDateTime(day));
        db.Exec(QStringLiteral("update KP_ZAPIS set WARTOSC = :k, KWOTA_ZAPISU = :k, wartosc_kolumny1 = :k where ID = :id"),
                {{QStringLiteral("k"), amount}, {QStringLiteral("id"), id}});
        dormo::database::RecomputeEntries(db, {id});
        history(db, kEntryKind, kEditOperation, id, number, company);
        return;
    }
    default: return;
    }
}

void TFBledy24PDOF::btUruchomClick()
{
    struct Accepted
    {
        int id, action, company;
    };
    QList<Accepted> accepted;
    for (QTreeWidgetItemIterator it(FT2); *it; ++it)
        if ((*it)->data(0, kRoleAction).isValid() && (*it)->text(kColumnAccept) == QStringLiteral("True"))
            accepted.append({(*it)->data(0, kRoleId).toInt(), (*it)->data(0, kRoleAction).toInt(),
                             (*it)->data(0, kRoleCompany).toInt()});
    if (accepted.isEmpty())
        return;
    // All or nothing: a refusal or a failure of one repair takes the others back.
    DataM->EditConnection->RunInTransaction([&](TADOConnection&) {
        for (const Accepted& a : accepted)
            repair(a.id, a.action, a.company);
        return true;
    });
    RunCheck();
    DataM->RefreshBrowsers(true, {8, 102});
}

bool TFBledy24PDOF::FormKeyDown(QKeyEvent* event)
{
    if (event->key() == Qt::Key_U && event->modifiers() == Qt::ControlModifier) {
        btUruchom->click();
        return true;
    }
    if (event->key() == Qt::Key_F10 || event->key() == Qt::Key_Escape) {
        accept();
        return true;
    }
    return TFFormatka::FormKeyDown(event);
}

namespace Dormos {

void SkontrolujZapisy24d(QWidget* owner, int companyId, const QDate& date)
{
    TFBledy24PDOF window(owner);
    window.CompanyId = companyId;
    window.Date = date;
    window.RunCheck();
    if (!window.NothingFound)
        window.ShowModal();
}

void RegisterArt24dCheckWindow()
{
    RegisterWindow(QStringLiteral("mKontrola24dPDOF"), [](QWidget* owner) {
        if (!CheckAccess(QStringLiteral("KP.Fm.Op.KPiR.Operacje24D"), true, 0))
            return 0;
        SkontrolujZapisy24d(owner, 0, QDate::currentDate());
        return 1;
    });
}

} // namespace Dormos

#include "moc_Bledy24PDOF.cpp"

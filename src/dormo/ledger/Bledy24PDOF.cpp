#include "dormo/ledger/Bledy24PDOF.h"

#include <iterator>
#include <memory>

#include <QHash>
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

void TFBledy24PDOF::RunCheck()
{
    // The rows go without resetting the model, so the header keeps the size it measured.
    qDeleteAll(FT2->invisibleRootItem()->takeChildren());
    // The legend shows beside a list only; it stays from the last list found.
    auto noLegend = qScopeGuard([this] { reLegenda->clear(); });
    const std::vector<dormo::database::TBlad24d> rows =
        dormo::database::Bledy24d(*DataM->EditConnection, CompanyId, Date, TAktualnyUzytkownik::ID);
    if (rows.empty()) {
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
    // The rows are made outside the tree and given to it at once: a row made in the tree makes
    // the view lay out and repaint at every change of it. The columns' widths are gathered as
    // the rows are made.
    const QSignalBlocker block(FT2);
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
    CheckRow* company = nullptr;
    CheckRow* kind = nullptr;
    int companyId = 0;
    int previous = 0;
    for (const dormo::database::TBlad24d& row : rows) {
        if (row.Punkt == 0) {
            company = new CheckRow(companyLook);
            company->texts[0] = row.Nazwa;
            fit.Wiersz(0);
            fit.Komorka(0, 0, fit.Szerokosc(0, row.Nazwa, companyLook->font));
            topLevel.append(company);
            companyId = row.Id;
            kind = nullptr;
            previous = 0;
            continue;
        }
        const int kindDepth = company ? 1 : 0;
        if (row.Punkt != previous || !kind) {
            kind = new CheckRow(kindLook);
            if (company)
                company->addChild(kind);
            else
                topLevel.append(kind);
            auto description = descriptions.constFind(row.Punkt);
            if (description == descriptions.constEnd()) {
                const QString text = KindDescription(row.Punkt);
                description = descriptions.insert(row.Punkt, {text, fit.Szerokosc(1, text)});
            }
            kind->texts[1] = description->text;
            fit.Wiersz(kindDepth);
            fit.Komorka(1, kindDepth, description->width);
        }
        auto* document = new CheckRow;
        kind->addChild(document);
        document->texts[2] = row.Numer;
        auto day = days.constFind(row.Data.toJulianDay());
        if (day == days.constEnd()) {
            const QString text = row.Data.toString(QStringLiteral("yyyy-MM-dd"));
            day = days.insert(row.Data.toJulianDay(), {text, fit.Szerokosc(3, text)});
        }
        document->texts[3] = day->text;
        document->document = true;
        document->id = row.Id;
        document->action = RepairAction(row.Punkt);
        document->company = companyId;
        const int depth = kindDepth + 1;
        fit.Wiersz(depth);
        fit.Komorka(2, depth, fit.Szerokosc(2, row.Numer));
        fit.Komorka(3, depth, day->width);
        fit.Komorka(kColumnAccept, depth, 0, true);
        previous = row.Punkt;
    }
    FT2->addTopLevelItems(topLevel);
    FT2->expandAll();
    fit.Ustaw();
    noLegend.dismiss();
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

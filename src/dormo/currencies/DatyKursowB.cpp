#include "dormo/currencies/DatyKursowB.h"

#include <QHBoxLayout>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>

#include "dormo/filters/GenericFilters.h"
#include "dormo/core/Data.h"
#include "dormo/core/Globals.h"
#include "dormo/currencies/RateLookup.h"
#include "dormo/filters/BankFilter.h"
#include "platform/base/MsgBox.h"
#include "platform/db/ADOConnection.h"
#include "platform/grid/WFADODataSet.h"
#include "platform/grid/WFDBGrid.h"

namespace {

const QString kPivotRateFormat = QStringLiteral("#,##0.0000");

struct PivotKind
{
    const char* alias;
    const char* caption;
    const char* column;
};
constexpr PivotKind kBuying{"KZA", "K.zak.", "KURS_ZAKUPU"};
constexpr PivotKind kMid{"KSR", "K.śr.", "KURS_SREDNI"};
constexpr PivotKind kSelling{"KSP", "K.sprz.", "KURS_SPRZEDAZY"};

QList<PivotKind> kinds(bool buying, bool mid, bool selling)
{
    QList<PivotKind> shown;
    if (buying) shown << kBuying;
    if (mid) shown << kMid;
    if (selling) shown << kSelling;
    return shown;
}

} // namespace

TFDatyKursowB::Downloads& TFDatyKursowB::DownloadOperations()
{
    static Downloads operations;
    return operations;
}

QList<TFDatyKursowB::RateColumn> TFDatyKursowB::RateColumns(const QList<Relation>& relations, bool buying, bool mid,
                                                            bool selling)
{
    QList<RateColumn> columns;
    for (int i = 0; i < relations.size(); ++i) {
        const Relation& r = relations[i];
        const QString label = QString::number(r.multiplier) + u' ' + r.target.trimmed() + u'/' + r.source.trimmed();
        for (const PivotKind& kind : kinds(buying, mid, selling))
            columns.append({QLatin1String(kind.alias) + QString::number(i + 1), QString::fromUtf8(kind.caption) + label});
    }
    return columns;
}

QString TFDatyKursowB::ListSql(const QList<Relation>& relations, bool buying, bool mid, bool selling, QVariantMap& params)
{
    // The rates of a relation are joined to each table by the relation's bound symbols and
    // multiplier through the unique index of a table's pairs: a page costs its rows' look-ups
    // and never a grouping of all tables. The outer statement of the list pages it by
    // DATA_KURSU. A statement joins at most 64 tables on SQLite: relations past kJoined are
    // looked up one column at a time.
    constexpr int kJoined = 60;
    QString columns = QStringLiteral(
        "select D.ID, D.DATA_KURSU, substr(D.DATA_KURSU, 12, 8) GODZ_KURSU, "
        "(select B.NAZWA from V_BANK B where B.ID_BANKU = D.ID_BANKU) NAZWA_BANKU, "
        "D.DATA_KURSU_CL, D.GODZ_KURSU_CL, D.ID_BANKU, D.NOWA_TABELA");
    QString joins;
    for (int i = 0; i < relations.size(); ++i) {
        const QString n = QString::number(i + 1);
        params.insert(QStringLiteral("rz") + n, relations[i].source.trimmed());
        params.insert(QStringLiteral("rd") + n, relations[i].target.trimmed());
        params.insert(QStringLiteral("rp") + n, relations[i].multiplier);
        const QString pair = QStringLiteral(".ID_DATY_KURSU = D.ID and K") + n + QStringLiteral(".SYMBOL_DOCELOWEJ = :rd") +
                             n + QStringLiteral(" and K") + n + QStringLiteral(".SYMBOL_ZRODLOWEJ = :rz") + n +
                             QStringLiteral(" and K") + n + QStringLiteral(".PRZELICZNIK = :rp") + n;
        if (i < kJoined)
            joins += QStringLiteral(" left join V_KURS_WALUTY K") + n + QStringLiteral(" on K") + n + pair;
        for (const PivotKind& kind : kinds(buying, mid, selling)) {
            const QString alias = QLatin1String(kind.alias) + n;
            if (i < kJoined)
                columns += QStringLiteral(", K") + n + u'.' + QLatin1String(kind.column) + u' ' + alias;
            else
                columns += QStringLiteral(", (select K") + n + u'.' + QLatin1String(kind.column) +
                           QStringLiteral(" from V_KURS_WALUTY K") + n + QStringLiteral(" where K") + n + pair +
                           QStringLiteral(") ") + alias;
        }
    }
    // Wrapped, so the list's conditions name the columns of the table alone.
    return QStringLiteral("select * from (") + columns + QStringLiteral(" from V_DATA_KURSU D") + joins +
           QStringLiteral(") V_DATA_KURSU");
}

QList<TFDatyKursowB::Relation> TFDatyKursowB::ReadRelations(TADOConnection& connection)
{
    QList<Relation> relations;
    // NBP's relations (from złoty) first, then the others, each by target and source.
    const auto rows = connection.Query(
        QStringLiteral("select SYMBOL_ZRODLOWEJ, SYMBOL_DOCELOWEJ, PRZELICZNIK from V_RELACJA_WALUT order by case when "
                       "SYMBOL_ZRODLOWEJ = 'PLN' then 0 else 1 end, SYMBOL_DOCELOWEJ, SYMBOL_ZRODLOWEJ, PRZELICZNIK"));
    for (; rows && !rows->AtEnd(); rows->Next())
        relations.append({rows->Value(0).toString().trimmed(), rows->Value(1).toString().trimmed(), rows->Value(2).toInt()});
    return relations;
}

TFDatyKursowB::TFDatyKursowB(QWidget* owner)
    : TFBrowserTree(owner)
{
    setObjectName(QStringLiteral("FDatyKursowB"));
    setWindowTitle(QStringLiteral("Kursy walut"));
    LBig->setText(QStringLiteral("Daty kursów walut"));
    SetKind(dormo::currencies::RateDaysKind);
    YearColumn = QStringLiteral("DATA_KURSU");
    BrowseDataSet->SqlMainID = QStringLiteral("ID");
    BrowseDataSet->SqlOrder = QStringLiteral("DATA_KURSU");
    FilterComponents.append(new TFCOkresy(this, QStringLiteral("DATA_KURSU"), QStringLiteral("Okresy"), 105));
    FilterComponents.append(new TFCBank(this, QStringLiteral("ID_BANKU")));

    const auto kindButton = [this](const char* name, const QString& caption, const QString& hint, bool down) {
        auto* button = new QToolButton(PanelUp);
        button->setObjectName(QLatin1String(name));
        button->setText(caption);
        button->setToolTip(hint);
        button->setCheckable(true);
        button->setChecked(down);
        button->setAutoRaise(true);
        connect(button, &QToolButton::clicked, this, [this, button] { RunHandler([this, button] { kindClicked(button); }); });
        return button;
    };
    BZakupu = kindButton("BZakupu", QStringLiteral("Zakupu"), QStringLiteral("Pokaż kursy zakupu"), false);
    BSrednie = kindButton("BSrednie", QStringLiteral("Średnie"), QStringLiteral("Pokaż kursy średnie"), true);
    BSprzedazy = kindButton("BSprzedazy", QStringLiteral("Sprzedaży"), QStringLiteral("Pokaż kursy sprzedaży"), false);
    if (auto* up = qobject_cast<QHBoxLayout*>(PanelUp->layout())) {
        up->insertWidget(1, BSprzedazy);
        up->insertWidget(1, BSrednie);
        up->insertWidget(1, BZakupu);
    }

    BPobierzKursy = addLowerButton("BPobierzKursy", QStringLiteral("&Pobierz kursy"), QStringLiteral("Ctrl+P"));
    BPobierzKursy->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    PobierzKursyMenu = new QMenu(this);
    PobierzKursyMenu->setObjectName(QStringLiteral("PobierzKursyMenu"));
    const auto item = [this](const char* name, const QString& caption, int bank, int command) {
        QAction* action = PobierzKursyMenu->addAction(caption);
        action->setObjectName(QLatin1String(name));
        connect(action, &QAction::triggered, this,
                [this, bank, command] { RunHandler([this, bank, command] { download(bank, command); }); });
        return action;
    };
    mPobierzNBPPoprzedni = item("mPobierzNBPPoprzedni", QStringLiteral("&Pobierz kursy walut NBP za poprzedni dzień roboczy"), 0, 1);
    mPobierzECBPoprzedni = item("mPobierzECBPoprzedni", QStringLiteral("&Pobierz kursy walut ECB za poprzedni dzień roboczy"), -1, 1);
    PobierzKursyMenu->addSeparator();
    mPobierzNBPDzisiaj = item("mPobierzNBPDzisiaj", QStringLiteral("Pobierz &dzisiejsze kursy walut NBP"), 0, 0);
    mPobierzECBDzisiaj = item("mPobierzECBDzisiaj", QStringLiteral("Pobierz &dzisiejsze kursy walut ECB"), -1, 0);
    PobierzKursyMenu->addSeparator();
    mPobierzNBPOkres = item("mPobierzNBPOkres", QStringLiteral("Pobierz kursy &walut NBP za wskazany okres"), 0, 2);
    mPobierzECBOkres = item("mPobierzECBOkres", QStringLiteral("Pobierz kursy &walut ECB za wskazany okres"), -1, 2);
    connect(BPobierzKursy, &QPushButton::clicked, this, [this] {
        PobierzKursyMenu->popup(BPobierzKursy->mapToGlobal(QPoint(0, BPobierzKursy->height())));
    });

    // Adding, editing or deleting a table refreshes every list of tables, and a new relation
    // becomes a column.
    for (QPushButton* button : {BInsert, BUpdate, BDel})
        connect(button, &QPushButton::clicked, this,
                [this] { RunHandler([] { DataM->RefreshBrowsers(true, {dormo::currencies::RateDaysKind}); }); });
    mDodaj->setVisible(false);
    mDodaj->setEnabled(false);
    mPopraw->setVisible(false);
    mUsun->setVisible(false);
    Edokumenty->setVisible(false);
    mBlank1->setVisible(false);

    PrzebudujWidok();
}

int TFDatyKursowB::ListFilterYear() const
{
    // A company or a partner has its current month; without either the calendar year counts.
    if (TAktualnaFirma::Wczytana != 0 || TAktualnyUdzialowiec::ID != 0) return MiesiacAktualny.Rok;
    return QDate::currentDate().year();
}

void TFDatyKursowB::PrzebudujWidok()
{
    if (m_busy || !DataM) return;
    m_busy = true;
    try {
        const QList<Relation> relations = ReadRelations(*DataM->BrowseConnection);
        QVariantMap params;
        const QString sql = ListSql(relations, m_buying, m_mid, m_selling, params);
        if (sql != BrowseDataSet->SqlSource) {
            BrowseDataSet->RemoveParams(QStringLiteral("rz"));
            BrowseDataSet->RemoveParams(QStringLiteral("rd"));
            BrowseDataSet->RemoveParams(QStringLiteral("rp"));
            for (auto it = params.cbegin(); it != params.cend(); ++it) BrowseDataSet->SetParam(it.key(), it.value());
            BrowseDataSet->SqlSource = sql;
            m_columns = RateColumns(relations, m_buying, m_mid, m_selling);
            DBGrid->ClearCols();
            DBGrid->AddCol(QStringLiteral("DATA_KURSU"), QStringLiteral("Data kursu"), 80, dormo::db::ColumnKind::Date);
            DBGrid->AddCol(QStringLiteral("GODZ_KURSU"), QStringLiteral("Godz kursu"), 56);
            DBGrid->AddCol(QStringLiteral("NAZWA_BANKU"), QStringLiteral("Bank"), 210);
            for (const RateColumn& column : m_columns) {
                DBGrid->AddCol(column.alias, column.caption, 100, dormo::db::ColumnKind::Number);
                DBGrid->SetColumnFormat(column.alias, kPivotRateFormat);
            }
            if (DBGrid->Initialized()) DBGrid->Load(false);
        } else {
            // The same columns: only the values of the relations may need binding again.
            for (auto it = params.cbegin(); it != params.cend(); ++it) BrowseDataSet->SetParam(it.key(), it.value());
        }
    } catch (...) {
        m_busy = false;
        throw;
    }
    m_busy = false;
}

void TFDatyKursowB::RefreshGrid()
{
    PrzebudujWidok();
    TFBrowserTree::RefreshGrid();
}

void TFDatyKursowB::kindClicked(QToolButton* button)
{
    if (!BZakupu->isChecked() && !BSrednie->isChecked() && !BSprzedazy->isChecked()) {
        // One kind stays shown.
        button->setChecked(true);
        return;
    }
    const bool before[] = {m_buying, m_mid, m_selling};
    m_buying = BZakupu->isChecked();
    m_mid = BSrednie->isChecked();
    m_selling = BSprzedazy->isChecked();
    if (before[0] != m_buying || before[1] != m_mid || before[2] != m_selling) RefreshGrid();
}

void TFDatyKursowB::download(int bank, int command)
{
    const Downloads& operations = DownloadOperations();
    const auto& operation = command == 0 ? operations.today : command == 1 ? operations.previousWorkingDay : operations.period;
    if (!operation) {
        MsgBoxAlert(QStringLiteral("Pobieranie kursów walut nie jest jeszcze dostępne w tej wersji programu."));
        return;
    }
    operation(*this, bank);
}

#include "moc_DatyKursowB.cpp"

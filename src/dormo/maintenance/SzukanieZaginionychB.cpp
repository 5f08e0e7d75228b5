#include "dormo/maintenance/SzukanieZaginionychB.h"

#include <QAction>
#include <QBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QItemSelectionModel>
#include <QPushButton>
#include <QSplitter>
#include <QTextBlock>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "database/procedures/SearchBase.h"
#include "dormo/access/GlobalSpecific.h"
#include "dormo/core/Browsers.h"
#include "dormo/core/Data.h"
#include "dormo/core/Globals.h"
#include "dormo/core/MainFormHooks.h"
#include "dormo/core/MonthHook.h"
#include "dormo/filters/WlasciwosciObiektu.h"
#include "dormo/maintenance/AktualizacjaBazyWyszukiwania.h"
#include "dormo/maintenance/AsystentWyszukiwania.h"
#include "platform/base/Context.h"
#include "platform/base/HandleException.h"
#include "platform/base/MsgBox.h"
#include "platform/db/ADOConnection.h"
#include "platform/db/Dialect.h"
#include "platform/db/TrigramIndex.h"
#include "platform/grid/FirstPageReader.h"
#include "platform/grid/WFADODataSet.h"
#include "platform/grid/WFDBGrid.h"
#include "platform/vcl/FormatDateTime.h"
#include "platform/vcl/Exception.h"

namespace {

struct SearchSymbolItem
{
    const char* caption;
    const char* symbol;
};

// The symbol menu, items tagged 1 to 8.
constexpr SearchSymbolItem kSearchSymbolItems[] = {
    {"&1. DE : deklaracja", "(DE) "},           {"&2. DF : dokument finansowy", "(DF) "},
    {"&3. DW: dowód wewnętrzny", "(DW) "},      {"&4. PE : pozycja ewidencji PIT", "(PE) "},
    {"&5. RU : rachunek do umowy ", "(RU) "},   {"&6. ST : środek trwały", "(ST) "},
    {"&7. UM : umowa cywilnoprawna", "(UM) "}, {"&8. XR : księga, rejestr VAT", "(XR) "},
};

// How "Pokaż dokument" finds a document of a kind in its own table (the id bound), the list it
// opens and the message of a document that is gone (empty: the list's own message).
struct SearchDocumentKind
{
    int type;
    const char* statement;
    int list;
    const char* gone;
};

constexpr SearchDocumentKind kSearchDocumentKinds[] = {
    {6, "select distinct ID_REJESTRU_VAT from KP_ZAPIS where ID = :id", 102, "Ten zapis został usunięty z bazy"},
    {8, "select distinct ID from KP_ZAPIS where coalesce(KOLUMNA, 0) > 0 and ID = :id", 8,
     "Ten zapis został usunięty z bazy"},
    {23, "select ID from KP_DOWOD_WEWNETRZNY where ID = :id", 23, "Ten dowód wewnętrzny został usunięty z bazy"},
    {28, "select ID_EWIDENCJI from KP_POZYCJA_EWIDENCJI where ID = :id", 28, ""},
    {30, "select ID from KP_DEKLARACJA where ID = :id", 30, ""},
    {31, "select ID from KP_SRODEK_TRWALY where ID = :id", 31, ""},
    {36, "select ID_Dokumentu_Finansowego from KP_DOKUMENT_FINANSOWY where ID_Dokumentu_Finansowego = :id", 36, ""},
    {49, "select ID from KP_UMOWA where ID = :id", 49, ""},
    {121, "select ID from KP_POZYCJA_LISTY_PLAC where TYP_NAGLOWKA = 2 and ID = :id", 121, ""},
};

const SearchDocumentKind* searchDocumentKind(int type)
{
    for (const SearchDocumentKind& kind : kSearchDocumentKinds)
        if (kind.type == type) return &kind;
    return nullptr;
}

TADOConnection& searchConnection()
{
    if (!DataM || !DataM->BrowseConnection) throw Exception(QStringLiteral("Brak połączenia z bazą danych."));
    return *DataM->BrowseConnection;
}

QStringList documentIds(const QString& statement, const QVariantMap& values)
{
    QStringList ids;
    auto rows = searchConnection().Query(statement, values);
    for (; rows && !rows->AtEnd(); rows->Next())
        ids << rows->Value(0).toString();
    return ids;
}

void searchInformation(const QString& text)
{
    MsgBox(text, QStringLiteral("Informacja"), MB_ICONINFORMATION);
}

} // namespace

bool Dormos::PotwierdzPrzeniesienie(const QString& statement, const QVariantMap& values, int ownerType,
                                    const QString& ownerName, int ownerId)
{
    if (documentIds(statement, values).isEmpty()) {
        searchInformation(QStringLiteral("Ten dokument został już usunięty"));
        return false;
    }
    if (ownerType != 1 || (Ctx && Ctx->GetState() == TContext::Company && TAktualnaFirma::ID == ownerId)) return true;
    return MsgBoxYesNo(QStringLiteral("Nastąpi przeniesienie do firmy ") + ownerName + QStringLiteral(". Czy kontynuować?"));
}

TFSzukanieZaginionychB::TFSzukanieZaginionychB(QWidget* owner)
    : TFBrowserTree(owner)
{
    setObjectName(QStringLiteral("FSzukanieZaginionychB"));
    setWindowTitle(QStringLiteral("Wyszukiwanie dokumentów"));
    LBig->setText(windowTitle());
    SetKind(Kind);
    BrowseDataSet->SqlSource = QString::fromLatin1(ListSource);
    BrowseDataSet->SqlMainID = QStringLiteral("ID");
    BrowseDataSet->SqlOrder = QStringLiteral("ID desc");
    BrowseDataSet->SetSqlMainFilter(QStringLiteral("1=1"));
    YearColumn = QStringLiteral("DataModyfikacji");
    BRokFiltruj->show();
    BRokFiltruj->setToolTip(QStringLiteral("Pokaż tylko zapisy z aktualnego roku   <F9>"));

    DBGrid->AddCol(QStringLiteral("Dotyczy"), QStringLiteral("Rodzaj obiektu"), 150);
    DBGrid->AddCol(QStringLiteral("Uzytkownik"), QStringLiteral("Użytkownik"), 150);
    DBGrid->AddCol(QStringLiteral("Numer"), QStringLiteral("Numer"), 150);
    DBGrid->AddCol(QStringLiteral("NazwaWlasciciela"), QStringLiteral("Właściciel"), 150);
    for (const char* amount : {"KwotaN", "KwotaV", "KwotaZ"}) {
        const QString field = QString::fromLatin1(amount);
        const QString title = field == u"KwotaN" ? QStringLiteral("Netto")
                              : field == u"KwotaV" ? QStringLiteral("VAT")
                                                   : QStringLiteral("Kwota");
        DBGrid->AddCol(field, title, 100, dormo::db::ColumnKind::Number);
        DBGrid->SetColumnFormat(field, QStringLiteral("#,##0.00"));
    }
    DBGrid->AddCol(QStringLiteral("Data_1"), QStringLiteral("Data"), 90, dormo::db::ColumnKind::Date);
    // A search often matches few rows of a large base: the first page is read until it is full,
    // so a page of 50 rows (more than the grid shows) answers a keystroke sooner than the usual 200.
    DBGrid->Model()->PageSize = 50;
    OpenToShowColumns();

    // The filter tree stays hidden; the properties panel is always shown, at the left.
    TreePanel->hide();
    auto* left = new QFrame(Splitter1);
    left->setObjectName(QStringLiteral("pnWlasciwosci"));
    auto* leftLayout = new QVBoxLayout(left);
    leftLayout->setContentsMargins(0, 0, 0, 0);
    leftLayout->addWidget(new QLabel(QStringLiteral("     Właściwości obiektu"), left));
    FrWlasciwosciObiektu = new TFrWlasciwosciObiektu(left);
    FrWlasciwosciObiektu->setObjectName(QStringLiteral("FrWlasciwosciObiektu"));
    leftLayout->addWidget(FrWlasciwosciObiektu, 1);
    Splitter1->insertWidget(0, left);
    BWlasciwosciObiektu->setCheckable(true);
    BWlasciwosciObiektu->setChecked(true);
    BWlasciwosciObiektu->setEnabled(false);

    // The conditions box above the list.
    auto* box = new QFrame(Panel2);
    box->setObjectName(QStringLiteral("pnWarunki"));
    auto* boxLayout = new QVBoxLayout(box);
    boxLayout->setContentsMargins(0, 0, 0, 0);
    boxLayout->addWidget(new QLabel(QStringLiteral("      Warunki wyszukiwania"), box));
    mWarunki = new QPlainTextEdit(box);
    mWarunki->setObjectName(QStringLiteral("mWarunki"));
    mWarunki->setLineWrapMode(QPlainTextEdit::NoWrap);
    mWarunki->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    mWarunki->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    mWarunki->setMaximumHeight(110);
    mWarunki->setContextMenuPolicy(Qt::CustomContextMenu);
    mWarunki->installEventFilter(this);
    DBGrid->installEventFilter(this);
    boxLayout->addWidget(mWarunki);
    if (auto* panel = qobject_cast<QBoxLayout*>(Panel2->layout())) panel->insertWidget(0, box);

    pmSkrotySymboli = new QMenu(this);
    pmSkrotySymboli->setObjectName(QStringLiteral("pmSkrotySymboli"));
    for (int tag = 1; tag <= 8; ++tag) {
        QAction* item = pmSkrotySymboli->addAction(QString::fromUtf8(kSearchSymbolItems[tag - 1].caption));
        item->setData(tag);
        connect(item, &QAction::triggered, this, [this, tag] { RunHandler([this, tag] { mDeklaracjaClick(tag); }); });
    }
    connect(mWarunki, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { pmSkrotySymboli->popup(mWarunki->mapToGlobal(at)); });

    Timer = new QTimer(this);
    Timer->setObjectName(QStringLiteral("Timer"));
    Timer->setInterval(750);
    Timer->setSingleShot(true);
    connect(Timer, &QTimer::timeout, this, [this] { RunHandler([this] { TimerTimer(); }); });
    connect(mWarunki, &QPlainTextEdit::textChanged, this, [this] { mWarunkiChange(); });

    // The bottom bar: "Dodaj linię", "A&ktualizacja", print and close.
    BInsert->setText(QStringLiteral("Dodaj linię"));
    BUpdate->hide();
    WFShortcutUpd->hide();
    BDel->hide();
    WFShortcutDel->hide();
    BSelect->hide();
    WFShortcutSel->hide();
    mDodaj->setVisible(false);
    mPopraw->setVisible(false);
    mUsun->setVisible(false);
    for (QAction* marking : {Zaznaczwszystkie1, Odznaczwszystkie1, Odwrzaznaczenie1})
        if (marking) marking->setVisible(false);
    btOperacje = addLowerButton("btOperacje", QStringLiteral("A&ktualizacja"), QStringLiteral("Ctrl+K"));
    btOperacje->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_K));
    btPrzerwij = addLowerButton("btPrzerwij", QStringLiteral("Przerwij"), QString());
    btPrzerwij->hide();
    BDrukuj->show();
    LDrukujShortcut->show();

    mPokazZaginiony = new QAction(QStringLiteral("Pokaż dokument"), this);
    mPokazZaginiony->setObjectName(QStringLiteral("mPokazZaginiony"));
    mPokazZaginiony->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Return));
    mPokazZaginiony->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    DBGrid->addAction(mPokazZaginiony);
    BrowserMenu()->insertAction(BrowserMenu()->actions().value(0), mPokazZaginiony);
    connect(mPokazZaginiony, &QAction::triggered, this, [this] { RunHandler([this] { mPokazZaginionyClick(); }); });

    const auto rewire = [this](QObject* sender, void (TFSzukanieZaginionychB::*slot)()) {
        disconnect(sender, nullptr, this, nullptr);
        const auto run = [this, slot] { RunHandler([this, slot] { (this->*slot)(); }); };
        if (auto* button = qobject_cast<QPushButton*>(sender)) connect(button, &QPushButton::clicked, this, run);
        else if (auto* action = qobject_cast<QAction*>(sender)) connect(action, &QAction::triggered, this, run);
    };
    rewire(BInsert, &TFSzukanieZaginionychB::BInsertClick);
    rewire(BDel, &TFSzukanieZaginionychB::BDelClick);
    rewire(mUsun, &TFSzukanieZaginionychB::BDelClick);
    rewire(BDrukuj, &TFSzukanieZaginionychB::BDrukujClick);
    rewire(mDrukuj, &TFSzukanieZaginionychB::BDrukujClick);
    rewire(btOperacje, &TFSzukanieZaginionychB::btOperacjeClick);
    rewire(btPrzerwij, &TFSzukanieZaginionychB::btPrzerwijClick);

    m_shown.Sql = BrowseDataSet->SqlMainFilter;
    m_reader = new dormo::grid::FirstPageReader(this);
    connect(m_reader, &dormo::grid::FirstPageReader::Read, this,
            [this](const QString& sql, const QVariantMap& params, int limit, const dormo::grid::GridPage& rows) {
                RunHandler([&] { showSearched(sql, params, limit, rows); });
            });
    connect(m_reader, &dormo::grid::FirstPageReader::Stopped, this, [this] { btPrzerwij->hide(); });
    connect(m_reader, &dormo::grid::FirstPageReader::Failed, this,
            [this](const QString&, const QVariantMap&, int, const QString& message) {
                btPrzerwij->hide();
                // The previous rows stay until the next rebuild; the cause goes to the event log.
                THandleException::SaveToEventLog(Exception(message), QStringLiteral("SzukanieZaginionychB:BudujWarunki"));
            });
    // The edit button and the double click do nothing here.
    disconnect(BUpdate, nullptr, this, nullptr);
    disconnect(DBGrid, &QAbstractItemView::doubleClicked, this, nullptr);
    connect(DBGrid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] { RunHandler([this] { showCurrentObject(); }); });
}

bool TFSzukanieZaginionychB::eventFilter(QObject* watched, QEvent* event)
{
    // A typed apostrophe or double quote is discarded; pasted ones are only bound values.
    if (watched == mWarunki && event->type() == QEvent::KeyPress) {
        const QString text = static_cast<QKeyEvent*>(event)->text();
        if (text == QStringLiteral("'") || text == QStringLiteral("\"")) return true;
    }
    // The delete button is hidden; the Delete key of the list still deletes its row.
    if (watched == DBGrid && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Delete && key->modifiers() == Qt::NoModifier) {
            RunHandler([this] { BDelClick(); });
            return true;
        }
    }
    return TFBrowserTree::eventFilter(watched, event);
}

void TFSzukanieZaginionychB::mWarunkiChange()
{
    Timer->stop();
    Timer->start();
}

void TFSzukanieZaginionychB::TimerTimer()
{
    m_rebuild = true;
    BudujWarunki();
    Timer->stop();
}

QString TFSzukanieZaginionychB::BudujWarunki()
{
    if (!m_rebuild) return {};
    m_searched = builtCondition(mWarunki->toPlainText());
    m_text = m_searched.Text;
    m_rebuild = false;
    try {
        // Documents saved since the index last took its batch are found too: the index takes
        // them here, before the search's own connection reads it. A condition that matches no
        // word through the index reads the table's own columns, which hold every saved row.
        if (m_searched.ReadsSubstringIndex)
            dormo::database::CatchUpSearchIndex(*DataM->EditConnection);
    } catch (const Exception& e) {
        // The previous rows stay until the next rebuild (a search of earlier conditions still
        // running is out of date); the cause goes to the event log.
        m_reader->Stop();
        THandleException::SaveToEventLog(e, QStringLiteral("SzukanieZaginionychB:BudujWarunki"));
        return m_text;
    }
    // The statement of the new first page, made under the new condition.
    applyCondition(m_searched);
    m_searchedApplied = true;
    QVariantMap values = BrowseDataSet->Params();
    const int limit = DBGrid->Model()->PageSize;
    const QString sql = BrowseDataSet->PageSql(nullptr, true, limit, false, values);
    // A page found at once is shown before this returns; "Przerwij" is offered while one is read.
    m_reader->Start(*BrowseDataSet->Connection(), sql, values, limit);
    // Until the rows of the new condition are shown (a page still being read, a read stopped or
    // failed), the list keeps the condition of the rows it shows, so it scrolls as before.
    if (m_searchedApplied) {
        applyCondition(m_shown);
        m_searchedApplied = false;
    }
    btPrzerwij->setVisible(m_reader->Running());
    return m_text;
}

const TWarunekSzukania& TFSzukanieZaginionychB::builtCondition(const QString& text)
{
    // The condition is a function of the text, the locale and the engine's substring match: a
    // text typed again (or the other of two being switched between) is not parsed again.
    const dormo::db::Dialect* dialect = &BrowseDataSet->Connection()->dialect();
    const QLocale locale;
    if (dialect != m_conditionsDialect || locale != m_conditionsLocale) {
        m_conditions.clear();
        m_conditionsDialect = dialect;
        m_conditionsLocale = locale;
        m_trigramMatch = dormo::db::TrigramMatchSql(*dialect, QStringLiteral("IX_Metryka"), QStringLiteral("MetrykaNorm"),
                                                    QStringLiteral("ID"), QStringLiteral("%1"));
    }
    if (const auto known = m_conditions.constFind(text); known != m_conditions.cend())
        return *known;
    // A bounded memory of the texts searched: forgotten all at once when it is full.
    constexpr qsizetype kConditionsKept = 64;
    if (m_conditions.size() >= kConditionsKept)
        m_conditions.clear();
    return *m_conditions.insert(text, ::BudujWarunki(text.split(u'\n'), locale, m_trigramMatch));
}

void TFSzukanieZaginionychB::applyCondition(const TWarunekSzukania& condition)
{
    BrowseDataSet->RemoveParams(QStringLiteral("sw"));
    BrowseDataSet->SetSqlMainFilter(condition.Sql);
    for (auto it = condition.Values.cbegin(); it != condition.Values.cend(); ++it)
        BrowseDataSet->SetParam(it.key(), it.value());
}

void TFSzukanieZaginionychB::showSearched(const QString& sql, const QVariantMap& params, int limit,
                                          dormo::grid::GridPage rows)
{
    btPrzerwij->hide();
    m_shown = m_searched;
    if (!m_searchedApplied) applyCondition(m_shown);
    m_searchedApplied = false;
    // The grid stays on its row when the new rows hold it; otherwise it starts at the top rather
    // than reading on under the new conditions in search of the row.
    const QVariant current = DBGrid->CurrentKey();
    int key = -1;
    for (int column = 0; column < rows.ColumnCount() && key < 0; ++column)
        if (rows.ColumnNames().at(column).compare(BrowseDataSet->KeyColumn(), Qt::CaseInsensitive) == 0) key = column;
    bool held = false;
    for (int row = 0; current.isValid() && key >= 0 && row < rows.RowCount() && !held; ++row)
        held = rows.Value(row, key) == current;
    if (!held && DBGrid->currentIndex().isValid()) DBGrid->setCurrentIndex(QModelIndex());
    BrowseDataSet->OfferPage(sql, params, limit, std::move(rows));
    try {
        RefreshGrid();
    } catch (const Exception& e) {
        // The previous rows stay until the next rebuild; the cause goes to the event log.
        THandleException::SaveToEventLog(e, QStringLiteral("SzukanieZaginionychB:BudujWarunki"));
    }
    showCurrentObject();
}

void TFSzukanieZaginionychB::btPrzerwijClick()
{
    m_reader->Stop();
}

bool TFSzukanieZaginionychB::Searching() const
{
    return m_reader->Running();
}

void TFSzukanieZaginionychB::WaitForSearch()
{
    m_reader->Finish();
}

void TFSzukanieZaginionychB::showCurrentObject()
{
    if (DBGrid->CurrentRow() < 0) return;
    FrWlasciwosciObiektu->ShowObject(DBGrid->CurrentValue(QStringLiteral("IDTypu")).toInt(),
                                     DBGrid->CurrentValue(QStringLiteral("IDOryginalu")).toInt(), false);
}

void TFSzukanieZaginionychB::replaceCaretLine(const QString& text)
{
    QTextCursor cursor = mWarunki->textCursor();
    cursor.movePosition(QTextCursor::StartOfBlock);
    cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    cursor.insertText(text);
    mWarunki->setTextCursor(cursor);
}

void TFSzukanieZaginionychB::mDeklaracjaClick(int tag)
{
    if (tag < 1 || tag > 8) return;
    const QString line = mWarunki->textCursor().block().text();
    replaceCaretLine(QString::fromLatin1(kSearchSymbolItems[tag - 1].symbol) + line);
}

void TFSzukanieZaginionychB::BInsertClick()
{
    // Owned by the main window: the list itself is disabled, as every child window is, while a
    // dialog is shown.
    TFAsystenWyszukiwania assistant(window());
    if (assistant.ShowModal() == mrOk) replaceCaretLine(assistant.edParametry->text());
}

void TFSzukanieZaginionychB::btOperacjeClick()
{
    CheckAccess(QStringLiteral("KP.Admin.Wyszuk.Aktualizacja.AktBazyWysz"), true, 0);
    TFAktualizacjaBazyWyszukiwania update(window());
    update.ShowModal();
}

void TFSzukanieZaginionychB::BDrukujClick()
{
    CheckAccess(QStringLiteral("KP.Admin.HistZapis.DrZestOper"), true, 0);
    DataM->RunReport(QStringLiteral("HistoriaDokumentow"), Kind, ReportParameters(), true);
}

ReportRecord TFSzukanieZaginionychB::ReportParameters() const
{
    ReportRecord record = NewReportRecord();
    record[0] = QVariant::fromValue(TDateTime::CurrentDate());
    // The rows the list shows (the current-year button included), with the values they bind,
    // printed in the list's columns.
    QVariantMap params = BrowseDataSet->Params();
    QVariantMap statement;
    statement.insert(QStringLiteral("sql"), QString(BrowseDataSet->ViewSql(params) + QStringLiteral(" order by q.ID desc")));
    statement.insert(QStringLiteral("params"), params);
    QVariantList columns;
    for (const TWFColumn& column : DBGrid->Columns())
        if (column.Width >= 0)
            columns << QVariantMap{{QStringLiteral("field"), column.FieldName},
                                   {QStringLiteral("title"), column.Title},
                                   {QStringLiteral("kind"), int(column.Kind)}};
    statement.insert(QStringLiteral("columns"), columns);
    statement.insert(QStringLiteral("title"), windowTitle());
    record[ReportSlotStatement] = statement;
    // The conditions of the rows listed (a stopped search leaves the earlier ones).
    record[ReportSlotFilters] = m_shown.Text.trimmed();
    return record;
}

void TFSzukanieZaginionychB::BDelClick()
{
    CheckAccess(QStringLiteral("KP.Admin.HistZapis.Usu"), true, 0);
    // The framework's delete itself: the base's button handler refuses while the button is hidden.
    DeleteRecords();
}

bool TFSzukanieZaginionychB::moveToOwner(int ownerType, int ownerId, const QString& ownerName, const QDate& date)
{
    const bool company = ownerType == 1;
    const auto state = company ? TContext::Company : TContext::Partner;
    const int current = company ? TAktualnaFirma::ID : TAktualnyUdzialowiec::ID;
    if (Ctx && Ctx->GetState() == state && current == ownerId) {
        if (date.year() == MiesiacAktualny.Rok && date.month() == MiesiacAktualny.Miesiac) return true;
        if (!MsgBoxYesNo(QStringLiteral("Uwaga, aktualna data w firmie zostanie zmieniona na ") +
                         FormatDateTime(QStringLiteral("mmmm yyyy"), QDateTime(date, QTime())) +
                         QStringLiteral(".\nCzy kontynuować?")))
            return false;
        if (UstawMiesiacAktualny()) UstawMiesiacAktualny()(date.year(), date.month());
        return true;
    }
    if (!MsgBoxYesNo((company ? QStringLiteral("Nastąpi przeniesienie do firmy ")
                              : QStringLiteral("Nastąpi przeniesienie do udziałowca ")) +
                     ownerName + QStringLiteral(".\nCzy kontynuować?")))
        return false;
    const QVariantMap values{{QStringLiteral("miesiac"), QDate(date.year(), date.month(), 1).toString(Qt::ISODate)},
                             {QStringLiteral("id"), ownerId}};
    DataM->EditConnection->Exec(company ? QStringLiteral("update FIRMA set KP_MIESIAC_AKTUALNY = :miesiac where ID_FIRMY = :id")
                                        : QStringLiteral("update KP_UDZIALOWIEC set MIESIAC_AKTUALNY = :miesiac where ID = :id"),
                                values);
    if (MainFormHooks) MainFormHooks->SwitchContext(company ? 2 : 1, ownerId, true);
    return true;
}

void TFSzukanieZaginionychB::mPokazZaginionyClick()
{
    if (DBGrid->CurrentRow() < 0) return;
    const int ownerId = DBGrid->CurrentValue(QStringLiteral("IDWlasciciela")).toInt();
    const int ownerType = DBGrid->CurrentValue(QStringLiteral("TypWlasciciela")).toInt();
    const QString ownerName = DBGrid->CurrentValue(QStringLiteral("NazwaWlasciciela")).toString();
    const int type = DBGrid->CurrentValue(QStringLiteral("IDTypu")).toInt();
    const int id = DBGrid->CurrentValue(QStringLiteral("IDOryginalu")).toInt();
    const QDate date = QDate::fromString(DBGrid->CurrentValue(QStringLiteral("Data_1")).toString().left(10), Qt::ISODate);
    if (ownerType != 1 && ownerType != -1) return;
    if (!moveToOwner(ownerType, ownerId, ownerName, date)) return;
    // A partner owns declarations and items of its deduction registers; a company every other kind.
    const bool partnerKind = type == 28 || type == 30;
    if (ownerType == -1 && !partnerKind) return;
    if (ownerType == 1 && type == 28) return;
    const SearchDocumentKind* kind = searchDocumentKind(type);
    if (!kind) return;
    const QString statement = QString::fromLatin1(kind->statement);
    const QVariantMap values{{QStringLiteral("id"), id}};
    const QString gone = QString::fromUtf8(kind->gone);
    if (!gone.isEmpty()) {
        if (!Dormos::PotwierdzPrzeniesienie(statement, values, ownerType, ownerName, ownerId)) {
            searchInformation(gone);
            return;
        }
    }
    const QStringList found = documentIds(statement, values);
    // A VAT entry opens in its register's list, a partner's register item in its register: the
    // statement gave the register, the list marks the document alone.
    if (type == 6 || type == 28) {
        const QStringList document{QString::number(id)};
        if (found.isEmpty()) {
            if (type == 28) TFBrowser::OpenBrowserForIds(kind->list, 0, {});
            return;
        }
        DataM->OpenBrowser(kind->list, found.first().toInt(), type == 6 ? 6 : 0, &document);
        return;
    }
    TFBrowser::OpenBrowserForIds(kind->list, 0, found);
}

void TFSzukanieZaginionychB::FormShow()
{
    TFBrowserTree::FormShow();
    mWarunki->setFocus();
    FrWlasciwosciObiektu->ReadState(PositionSection());
    showCurrentObject();
}

void TFSzukanieZaginionychB::closeEvent(QCloseEvent* event)
{
    TFBrowserTree::closeEvent(event);
    if (event->isAccepted()) FrWlasciwosciObiektu->WriteState(PositionSection(), true);
}

void RegisterDocumentSearch()
{
    RegisterBrowser({TFSzukanieZaginionychB::Kind},
                    [](QWidget* owner, int) -> TBrowserProtocol* { return new TFSzukanieZaginionychB(owner); });
}

#include "moc_SzukanieZaginionychB.cpp"

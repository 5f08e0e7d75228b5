#include "dormo/periods/BlokowanieOkresowG.h"

#include <map>
#include <memory>

#include <QDate>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "dormo/core/Data.h"
#include "dormo/core/Globals.h"
#include "dormo/core/ProgressHooks.h"
#include "dormo/core/Scoped.h"
#include "dormo/core/WindowRegistry.h"
#include "dormo/periods/DSAOpcjeUzytkownikow.h"
#include "dormo/periods/OptionalMessages.h"
#include "dormo/periods/PeriodLocks.h"
#include "platform/base/Context.h"
#include "platform/base/MsgBox.h"
#include "platform/base/UiService.h"
#include "platform/db/ADOConnection.h"
#include "platform/db/ProcedureRegistry.h"
#include "platform/quenta/EQuenta.h"
#include "platform/vcl/Exception.h"

namespace {

const QString blokadyTrue = QStringLiteral("True");
const QString blokadyFalse = QStringLiteral("False");
const QString blokadyGrayed = QStringLiteral("Grayed");

const char* const blokadyMonthCaptions[] = {"I", "II", "III", "IV", "V", "VI", "VII", "VIII", "IX", "X", "XI", "XII"};

// Every owner's locked months (1 to 12) of the year, in month order.
std::map<qint64, std::vector<int>> blokadyLockedMonths(TADOConnection& connection, bool companies, int year)
{
    std::map<qint64, std::vector<int>> locked;
    auto rows = connection.Query(QStringLiteral("select IDFirmy, Data from KP_BLOKOWANIE_OKRESOW where CzyFirma = :rodzaj and "
                                                "Data >= :od and Data < :do order by IDFirmy, Data"),
                                 {{QStringLiteral("rodzaj"), companies ? 1 : 0},
                                  {QStringLiteral("od"), QDate(year, 1, 1).toString(Qt::ISODate)},
                                  {QStringLiteral("do"), QDate(year + 1, 1, 1).toString(Qt::ISODate)}});
    for (; rows && !rows->AtEnd(); rows->Next())
        locked[rows->Value(0).toLongLong()].push_back(rows->Value(1).toString().mid(5, 2).toInt());
    return locked;
}

// The owners of the kind the user may see, each with its locked months of the year: the summary
// row first (id 0, no month), then per owner a row with minus its number of locked months and a
// row per locked month.
void blokadyProcedure(dormo::db::ProcedureCall& call)
{
    const bool companies = call.IntArg(QStringLiteral("@CzyFirma")) == 1;
    const qint64 year = call.IntArg(QStringLiteral("@Rok"));
    const qint64 user = call.IntArg(QStringLiteral("@IDUzytkownika"));
    const std::map<qint64, std::vector<int>> locked = blokadyLockedMonths(call.Connection, companies, int(year));
    const QString owners =
        companies ? QStringLiteral("select ID_FIRMY, NAZWA from FIRMA where ID_FIRMY <> 0 and DORMO = 1 and ID_FIRMY in "
                                   "(select IDObiektu from KP_TB_DOSTEPU where TypObiektu = 3 and IDUzytkownika = :u) "
                                   "order by NAZWA, ID_FIRMY")
                  : QStringLiteral("select ID, NAZWISKO || ' ' || IMIE_1 from KP_UDZIALOWIEC where ID in "
                                   "(select IDObiektu from KP_TB_DOSTEPU where TypObiektu = 1 and IDUzytkownika = :u) "
                                   "order by NAZWISKO, IMIE_1, ID");
    dormo::db::RowSet result;
    result.columns = {QStringLiteral("ID_FIRMY"), QStringLiteral("Nazwa"), QStringLiteral("MIESIAC")};
    result.AddRow({0, companies ? QStringLiteral("Wszystkie firmy") : QStringLiteral("Wszyscy udziałowcy"), 0});
    auto rows = call.Connection.Query(owners, {{QStringLiteral("u"), user}});
    for (; rows && !rows->AtEnd(); rows->Next()) {
        const qint64 id = rows->Value(0).toLongLong();
        const QString name = rows->Value(1).toString();
        const auto found = locked.find(id);
        const std::vector<int> months = found == locked.end() ? std::vector<int>{} : found->second;
        result.AddRow({id, name, -int(months.size())});
        for (int month : months)
            result.AddRow({id, name, month});
    }
    call.Results.push_back(std::move(result));
}

// The red lines that part the summary row and the year column from the month cells.
class BlokadyDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QStyledItemDelegate::paint(painter, option, index);
        painter->save();
        painter->setPen(QPen(QColor(Qt::red), 3));
        const QRect r = option.rect;
        if (index.column() == 1)
            painter->drawLine(r.topRight() - QPoint(1, 0), r.bottomRight() - QPoint(1, 0));
        if (index.row() == 0 && index.column() > 0)
            painter->drawLine(r.bottomLeft() - QPoint(0, 1), r.bottomRight() - QPoint(0, 1));
        painter->restore();
    }
};

Qt::CheckState blokadyState(const QString& text)
{
    if (text == blokadyTrue) return Qt::Checked;
    if (text == blokadyGrayed) return Qt::PartiallyChecked;
    return Qt::Unchecked;
}

QString blokadyCountText(int count, int all)
{
    return count == 0 ? blokadyFalse : (count == all ? blokadyTrue : blokadyGrayed);
}

} // namespace

TFBlokowanieOkresowG::TFBlokowanieOkresowG(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("FBlokowanieOkresowG"));
    setWindowTitle(QStringLiteral("Blokowanie okresów"));
    auto* layout = new QVBoxLayout(this);
    ft = new QTreeWidget(this);
    ft->setObjectName(QStringLiteral("ft"));
    ft->setRootIsDecorated(false);
    ft->setUniformRowHeights(true);
    ft->setColumnCount(14);
    QStringList headers{QStringLiteral("Firma"), QStringLiteral("Rok")};
    for (const char* caption : blokadyMonthCaptions)
        headers << QString::fromLatin1(caption);
    ft->setHeaderLabels(headers);
    ft->header()->setStretchLastSection(false);
    ft->setColumnWidth(0, 260);
    for (int column = 1; column < 14; ++column)
        ft->setColumnWidth(column, 44);
    ft->setItemDelegate(new BlokadyDelegate(ft));
    layout->addWidget(ft, 1);

    PanelDol = new QFrame(this);
    PanelDol->setObjectName(QStringLiteral("PanelDol"));
    auto* bottom = new QHBoxLayout(PanelDol);
    bottom->addStretch(1);
    auto column = [this, bottom](QPushButton* button, const QString& key) {
        auto* box = new QVBoxLayout;
        box->addWidget(button);
        auto* label = new QLabel(key, PanelDol);
        label->setAlignment(Qt::AlignCenter);
        box->addWidget(label);
        bottom->addLayout(box);
    };
    BOK = new QPushButton(QStringLiteral("Zapisz"), PanelDol);
    BOK->setObjectName(QStringLiteral("BOK"));
    BOK->setAutoDefault(false);
    column(BOK, QStringLiteral("F10"));
    BAnuluj = new QPushButton(QStringLiteral("Anuluj"), PanelDol);
    BAnuluj->setObjectName(QStringLiteral("BAnuluj"));
    BAnuluj->setAutoDefault(false);
    column(BAnuluj, QStringLiteral("Esc"));
    layout->addWidget(PanelDol);
    resize(880, 480);

    connect(BOK, &QPushButton::clicked, this, [this] {
        // A failed save is shown and keeps the window open with the user's changes.
        try {
            if (BOKClick()) accept();
        } catch (const Exception& e) {
            if (DataM)
                DataM->ApplicationException(this, e);
            else
                MsgBox(e.Message, QStringLiteral("Uwaga!"), MB_ICONWARNING);
        }
    });
    connect(BAnuluj, &QPushButton::clicked, this, &QDialog::reject);
    connect(ft, &QTreeWidget::itemChanged, this, &TFBlokowanieOkresowG::ftEdited);

    TWaitCursor wait;
    LoadGrid();
}

TFBlokowanieOkresowG::~TFBlokowanieOkresowG() = default;

QString TFBlokowanieOkresowG::CellText(int row, int column) const
{
    const QTreeWidgetItem* item = ft->topLevelItem(row);
    if (!item || column < 1 || !item->data(column, Qt::CheckStateRole).isValid()) return {};
    switch (item->checkState(column)) {
    case Qt::Checked: return blokadyTrue;
    case Qt::PartiallyChecked: return blokadyGrayed;
    default: return blokadyFalse;
    }
}

void TFBlokowanieOkresowG::setCell(int row, int column, const QString& text)
{
    if (QTreeWidgetItem* item = ft->topLevelItem(row)) item->setCheckState(column, blokadyState(text));
}

void TFBlokowanieOkresowG::LoadGrid()
{
    m_companies = !(Ctx && Ctx->GetState() == TContext::Partner);
    m_year = MiesiacAktualny.Rok;
    const int currentOwner = m_companies ? TAktualnaFirma::ID : TAktualnyUdzialowiec::ID;
    if (!m_companies) ft->headerItem()->setText(0, QStringLiteral("Udziałowiec"));
    m_updating = true;
    ft->clear();
    m_payloads.clear();
    auto rows = DataM->EditConnection->ExecProc(QStringLiteral("KP_BlokowanieOkresow"),
                                                {m_companies ? 1 : 0, m_year, TAktualnyUzytkownik::ID});
    QTreeWidgetItem* current = nullptr;
    bool first = true;
    qint64 previous = 0;
    for (; rows && !rows->AtEnd(); rows->Next()) {
        const qint64 id = rows->Value(0).toLongLong();
        const int month = rows->Value(2).toInt();
        if (first || id != previous) {
            auto* item = new QTreeWidgetItem(ft);
            item->setText(0, rows->Value(1).toString());
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
            DaneWezlaFirmy payload;
            payload.Id = int(id);
            payload.Ilosc = -month;
            m_payloads.push_back(payload);
            const int row = int(m_payloads.size()) - 1;
            for (int column = 2; column < 14; ++column)
                item->setCheckState(column, Qt::Unchecked);
            // The summary row's year cell has no meaning: no check box there.
            if (row > 0) item->setCheckState(1, Qt::Unchecked);
            if (row > 0) m_payloads[0].Ilosc += payload.Ilosc;
            if (row > 0 && !current && id == currentOwner) current = item;
            first = false;
            previous = id;
        }
        if (month > 0 && month <= 12) {
            const int row = int(m_payloads.size()) - 1;
            setCell(row, month + 1, blokadyTrue);
            m_payloads[std::size_t(row)].Miesiace[std::size_t(month - 1)] = 1;
            if (row > 0) ++m_payloads[0].Miesiace[std::size_t(month - 1)];
        }
    }
    for (int row = 1; row < int(m_payloads.size()); ++row)
        setCell(row, 1, blokadyCountText(m_payloads[std::size_t(row)].Ilosc, 12));
    for (int month = 0; month < 12 && !m_payloads.empty(); ++month)
        setCell(0, month + 2, blokadyCountText(m_payloads[0].Miesiace[std::size_t(month)], OwnerRows()));
    colourColumns();
    m_read = m_payloads;
    m_updating = false;
    if (current) ft->setCurrentItem(current, MiesiacAktualny.Miesiac + 1);
}

void TFBlokowanieOkresowG::colourColumns()
{
    // The first and third quarters on light grey, the second and fourth on white.
    const QColor grey(228, 229, 229);
    for (int column = 2; column < 14; ++column) {
        const bool shaded = (column >= 2 && column <= 4) || (column >= 8 && column <= 10);
        const QBrush brush(shaded ? grey : QColor(Qt::white));
        ft->headerItem()->setBackground(column, brush);
        for (int row = 0; row < ft->topLevelItemCount(); ++row)
            ft->topLevelItem(row)->setBackground(column, brush);
    }
}

void TFBlokowanieOkresowG::ftEdited(QTreeWidgetItem* item, int column)
{
    if (m_updating) return;
    const int row = ft->indexOfTopLevelItem(item);
    if (row < 0 || column < 1) return;
    const bool locked = item->checkState(column) == Qt::Checked;
    m_updating = true;
    if (column >= 2 && row >= 1)
        SetMonthForRow(row, column, locked);
    else if (column == 1 && row >= 1)
        SetYearForRow(row, locked);
    else if (column >= 2 && row == 0)
        SetMonthForAll(column, locked);
    m_updating = false;
}

void TFBlokowanieOkresowG::SetMonthForRow(int row, int column, bool locked)
{
    const int step = locked ? 1 : -1;
    DaneWezlaFirmy& payload = m_payloads[std::size_t(row)];
    const std::size_t month = std::size_t(column - 2);
    if (payload.Miesiace[month] == (locked ? 1 : 0)) return;
    payload.Ilosc += step;
    payload.Miesiace[month] = locked ? 1 : 0;
    m_payloads[0].Miesiace[month] += step;
    RefreshSummaryCells(row, column);
}

void TFBlokowanieOkresowG::RefreshSummaryCells(int row, int column)
{
    setCell(0, column, blokadyCountText(m_payloads[0].Miesiace[std::size_t(column - 2)], OwnerRows()));
    setCell(row, 1, blokadyCountText(m_payloads[std::size_t(row)].Ilosc, 12));
}

void TFBlokowanieOkresowG::SetYearForRow(int row, bool locked)
{
    const int step = locked ? 1 : -1;
    const QString text = locked ? blokadyTrue : blokadyFalse;
    DaneWezlaFirmy& payload = m_payloads[std::size_t(row)];
    for (std::size_t month = 0; month < 12; ++month) {
        if (payload.Miesiace[month] != (locked ? 1 : 0)) {
            payload.Miesiace[month] = locked ? 1 : 0;
            payload.Ilosc += step;
            m_payloads[0].Miesiace[month] += step;
        }
        setCell(row, int(month) + 2, text);
        setCell(0, int(month) + 2, blokadyCountText(m_payloads[0].Miesiace[month], OwnerRows()));
    }
    setCell(row, 1, text);
}

void TFBlokowanieOkresowG::SetMonthForAll(int column, bool locked)
{
    const int step = locked ? 1 : -1;
    const QString text = locked ? blokadyTrue : blokadyFalse;
    const std::size_t month = std::size_t(column - 2);
    for (int row = 1; row < int(m_payloads.size()); ++row) {
        DaneWezlaFirmy& payload = m_payloads[std::size_t(row)];
        if (payload.Miesiace[month] != (locked ? 1 : 0)) {
            payload.Miesiace[month] = locked ? 1 : 0;
            payload.Ilosc += step;
        }
        setCell(row, column, text);
        setCell(row, 1, blokadyCountText(payload.Ilosc, 12));
    }
    m_payloads[0].Miesiace[month] = locked ? OwnerRows() : 0;
    setCell(0, column, text);
}

bool TFBlokowanieOkresowG::BOKClick()
{
    // The JPK start date is the company's: a partner context has none to ask about.
    if (m_companies) {
        const QString start =
            DataM->EditConnection
                ->Scalar(QStringLiteral("select coalesce(KP_Data_JPK, '1899-12-31') from FIRMA where ID_FIRMY = :id"),
                         {{QStringLiteral("id"), TAktualnaFirma::ID}})
                .toString();
        const QDate date = QDate::fromString(start.left(10), Qt::ISODate);
        if (date.isValid() && date >= QDate::currentDate() && ShowOptionalMessage(6) == OptionalAnswerCancel)
            return false;
    }
    TWaitCursor wait;
    TADOConnection& connection = *DataM->EditConnection;
    auto progress = std::make_unique<TProgressWindow>(false, QStringLiteral("Trwa zapisywanie okresów blokowanych..."),
                                                      OwnerRows());
    // Only the months the user changed are written, all or none: a month another program locked
    // or unlocked since the grid was read keeps its new state and is reported. Only the listed
    // owners (those the user may see) are touched.
    QStringList changedElsewhere;
    connection.RunInTransaction([&](TADOConnection&) {
        const std::map<qint64, std::vector<int>> now = blokadyLockedMonths(connection, m_companies, m_year);
        for (int row = 1; row < int(m_payloads.size()); ++row) {
            const DaneWezlaFirmy& payload = m_payloads[std::size_t(row)];
            const DaneWezlaFirmy& read = m_read[std::size_t(row)];
            std::array<int, 12> stored{};
            if (const auto found = now.find(payload.Id); found != now.end())
                for (int month : found->second)
                    if (month >= 1 && month <= 12) stored[std::size_t(month - 1)] = 1;
            QStringList months;
            for (int month = 1; month <= 12; ++month) {
                const std::size_t m = std::size_t(month - 1);
                const QVariantMap cell{{QStringLiteral("rodzaj"), m_companies ? 1 : 0},
                                       {QStringLiteral("wlasciciel"), payload.Id},
                                       {QStringLiteral("od"), QDate(m_year, month, 1).toString(Qt::ISODate)},
                                       {QStringLiteral("do"), QDate(m_year, month, 1).addMonths(1).toString(Qt::ISODate)}};
                if (payload.Miesiace[m] == read.Miesiace[m]) {
                    if (stored[m] != read.Miesiace[m]) months << QString::fromLatin1(blokadyMonthCaptions[m]);
                } else if (stored[m] != payload.Miesiace[m]) {
                    if (payload.Miesiace[m] == 1)
                        connection.Exec(QStringLiteral("insert into KP_BLOKOWANIE_OKRESOW (CzyFirma, IDFirmy, Data) "
                                                       "values (:rodzaj, :wlasciciel, :od)"),
                                        cell);
                    else
                        connection.Exec(QStringLiteral("delete from KP_BLOKOWANIE_OKRESOW where IDFirmy = :wlasciciel and "
                                                       "CzyFirma = :rodzaj and Data >= :od and Data < :do"),
                                        cell);
                }
            }
            if (!months.isEmpty())
                changedElsewhere << ft->topLevelItem(row)->text(0) + QStringLiteral(": ") +
                                        months.join(QStringLiteral(", "));
            progress->Step();
        }
        return true;
    });
    if (changedElsewhere.isEmpty()) return true;
    progress.reset();
    MsgBox(QStringLiteral("Inny użytkownik zmienił w tym czasie blokady tych okresów:\n%1\n\n"
                          "Zapisano zmiany wprowadzone w tym oknie, a okresy odczytano ponownie.")
               .arg(changedElsewhere.join(u'\n')),
           QStringLiteral("Uwaga!"), MB_ICONWARNING);
    LoadGrid();
    return false;
}

void TFBlokowanieOkresowG::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_F10) {
        BOK->click();
        return;
    }
    if (event->key() == Qt::Key_Escape) {
        reject();
        return;
    }
    QDialog::keyPressEvent(event);
}

void RegisterPeriods()
{
    dormo::db::RegisterProcedure({QStringLiteral("KP_BlokowanieOkresow"),
                                  {QStringLiteral("@CzyFirma"), QStringLiteral("@Rok"), QStringLiteral("@IDUzytkownika")},
                                  blokadyProcedure});
    RegisterWindow(QStringLiteral("TFBlokowanieOkresowG"), [](QWidget* owner) {
        TFBlokowanieOkresowG window(owner);
        return UiService::Current().RunModal(window);
    });
    RegisterWindow(QStringLiteral("TFDSA_OpcjeUzytkownikow(-1)"), [](QWidget* owner) {
        TFDSA_OpcjeUzytkownikow window(owner);
        window.LoadData(DataM->BrowseConnection, -1);
        return window.ShowModal();
    });
    RegisterWindow(QStringLiteral("TFDSA_OpcjeUzytkownikow"), [](QWidget* owner) {
        TFDSA_OpcjeUzytkownikow window(owner);
        window.LoadData(DataM->BrowseConnection, TAktualnyUzytkownik::ID);
        return window.ShowModal();
    });
}

#include "moc_BlokowanieOkresowG.cpp"

#include "dormo/addresses/AdresTypowyPopup.h"

#include <algorithm>

#include <QHeaderView>
#include <QKeyEvent>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTableWidget>
#include <QVBoxLayout>

#include "dormo/core/Data.h"
#include "dormo/core/MainFormHooks.h"
#include "platform/base/MsgBox.h"
#include "platform/base/UiService.h"
#include "platform/db/ADOConnection.h"
#include "platform/db/TextMatch.h"

namespace {

QPointer<TFAdresTypowyPopup> TypicalPopup;

struct PopupColumn
{
    const char* title;
    int width;
};
// PopupColumn 0 of a row is its ID, kept with the row; these are columns 1 to 7.
const PopupColumn kPopupColumns[] = {{"Kraj", 55},        {"Województwo", 80}, {"Powiat", 120}, {"Gmina", 100},
                           {"Miejscowość", 100}, {"Kod", 30},         {"Poczta", 70}};

constexpr Qt::WindowFlags kPopupFlags = Qt::Tool | Qt::WindowStaysOnTopHint | Qt::WindowTitleHint |
                                   Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint;

} // namespace

TFAdresTypowyPopup* FAdresTypowyPopup()
{
    if (!TypicalPopup)
        TypicalPopup = new TFAdresTypowyPopup(MainFormHooks ? MainFormHooks->MainWindow() : nullptr);
    return TypicalPopup;
}

TFAdresTypowyPopup::TFAdresTypowyPopup(QWidget* owner)
    : QWidget(owner, kPopupFlags)
{
    setObjectName(QStringLiteral("FAdresTypowyPopup"));
    setWindowTitle(QStringLiteral("Wyszukiwanie adresu"));
    // The user goes on typing in the caller: showing the window must not take the focus.
    setAttribute(Qt::WA_ShowWithoutActivating);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    DBGrid = new QTableWidget(this);
    DBGrid->setObjectName(QStringLiteral("DBGrid"));
    DBGrid->setColumnCount(int(std::size(kPopupColumns)));
    QStringList titles;
    for (const PopupColumn& c : kPopupColumns)
        titles << QString::fromUtf8(c.title);
    DBGrid->setHorizontalHeaderLabels(titles);
    for (int i = 0; i < int(std::size(kPopupColumns)); ++i)
        DBGrid->setColumnWidth(i, kPopupColumns[i].width);
    DBGrid->horizontalHeader()->setStretchLastSection(true);
    DBGrid->verticalHeader()->hide();
    DBGrid->verticalHeader()->setDefaultSectionSize(18);
    DBGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    layout->addWidget(DBGrid);
    BSelect = new QPushButton(QStringLiteral("Enter"), this);
    BSelect->setObjectName(QStringLiteral("BSelect"));
    BClose = new QPushButton(QStringLiteral("Zamknij"), this);
    BClose->setObjectName(QStringLiteral("BClose"));
    // The buttons only carry the keys.
    BSelect->hide();
    BClose->hide();
    BSelect->setEnabled(false);
    connect(BSelect, &QPushButton::clicked, this, &TFAdresTypowyPopup::BSelectClick);
    connect(BClose, &QPushButton::clicked, this, &TFAdresTypowyPopup::BCloseClick);
    connect(DBGrid, &QTableWidget::cellDoubleClicked, this, [this] {
        if (BSelect->isEnabled()) BSelectClick();
    });
    resize(600, 200);
}

void TFAdresTypowyPopup::PlaceUnder(QWidget* form)
{
    if (!form) return;
    // Kept with the caller's window: its modal run lets the window take the mouse, and the
    // window manager keeps it beside the caller.
    if (parentWidget() != form) {
        const bool shown = isVisible();
        setParent(form, kPopupFlags);
        if (shown) show();
    }
    const QRect frame = form->frameGeometry();
    int top = frame.top() + frame.height() + 20;
    // A form reaching the bottom of the screen would hide the window under it: then it goes above
    // the form, or where there is no room there either, along the screen's bottom edge.
    const QRect area = form->screen() ? form->screen()->availableGeometry() : QRect();
    if (area.isValid() && top + 200 > area.top() + area.height()) {
        const int above = frame.top() - 20 - 200;
        top = above >= area.top() ? above : area.top() + area.height() - 200;
    }
    setGeometry(frame.left(), top, frame.width(), 200);
}

void TFAdresTypowyPopup::Release(QWidget* form)
{
    hide();
    BezSzukania = false;
    if (form && parentWidget() == form) {
        setParent(MainFormHooks ? MainFormHooks->MainWindow() : nullptr, kPopupFlags);
        FunkcjaWyboru = nullptr;
        KontekstWyboru = nullptr;
    }
}

QString TFAdresTypowyPopup::LookupSql(const TTypedAddress& typed, QVariantMap& values)
{
    // The order of the index that serves the look-up, so the first rows come straight from it.
    const bool byCode = !typed.KodPocztowy.isEmpty() || typed.Miejscowosc.isEmpty();
    const std::pair<const char*, const QString*> first = byCode ? std::pair{"KOD_POCZTOWY", &typed.KodPocztowy}
                                                                : std::pair{"MIEJSCOWOSC", &typed.Miejscowosc};
    const std::pair<const char*, const QString*> parts[] = {
        first,
        {"SYM_KRAJU", &typed.Kraj},
        {"WOJEWODZTWO", &typed.Wojewodztwo},
        {"POWIAT", &typed.Powiat},
        {"GMINA", &typed.Gmina},
        {"MIEJSCOWOSC", byCode ? &typed.Miejscowosc : nullptr},
        {"KOD_POCZTOWY", byCode ? nullptr : &typed.KodPocztowy},
        {"POCZTA", &typed.Poczta}};
    QString sql = QStringLiteral("select ID, SYM_KRAJU, WOJEWODZTWO, POWIAT, GMINA, MIEJSCOWOSC, KOD_POCZTOWY, POCZTA "
                                 "from KP_ADRES_TYPOWY where ");
    // An empty text matches every row, so it adds no condition. The typed texts are bound, their
    // "%" and "_" matching themselves. The index's own column is tested first: most rows the
    // index passes over fail there.
    int n = 0;
    for (const auto& [column, text] : parts) {
        if (!text || text->isEmpty()) continue;
        const QString name = QStringLiteral("p") + QString::number(++n);
        sql += QLatin1String(column) + QStringLiteral(" like :") + name + QStringLiteral(" escape '!' and ");
        values.insert(name, dormo::db::LikeLiteral(*text) + u'%');
    }
    sql += QStringLiteral("DoFiltra = 1 order by ") + QLatin1String(first.first) + QStringLiteral(" collate nocase limit ") +
           QString::number(MaxRows);
    return sql;
}

void TFAdresTypowyPopup::Wyszukaj(const TTypedAddress& typed, TFunkcjaWyboru function, QObject* context)
{
    FunkcjaWyboru = std::move(function);
    KontekstWyboru = context;
    QVariantMap values;
    const QString sql = LookupSql(typed, values);
    // One statement per keystroke: its rows tell both whether anything matches and what.
    const auto rows = DataM->BrowseConnection->Query(sql, values);
    DBGrid->setRowCount(0);
    for (; rows && !rows->AtEnd(); rows->Next()) {
        const int row = DBGrid->rowCount();
        DBGrid->insertRow(row);
        for (int c = 0; c < int(std::size(kPopupColumns)); ++c) {
            auto* item = new QTableWidgetItem(rows->Value(c + 1).toString().trimmed());
            if (c == 0) item->setData(Qt::UserRole, rows->Value(0).toInt());
            DBGrid->setItem(row, c, item);
        }
    }
    // The columns' own widths are the least: a postcode or a voivodeship is read whole.
    DBGrid->resizeColumnsToContents();
    for (int c = 0; c < int(std::size(kPopupColumns)); ++c)
        DBGrid->setColumnWidth(c, std::max(DBGrid->columnWidth(c), kPopupColumns[c].width));
    BSelect->setEnabled(DBGrid->rowCount() > 0);
    if (DBGrid->rowCount() == 0) {
        hide();
        return;
    }
    DBGrid->selectRow(0);
    show();
    if (DBGrid->rowCount() != 1) return;
    const QString question = QStringLiteral("Czy wstawić znaleziony adres:\n") + DBGrid->item(0, 5)->text() +
                             u' ' + DBGrid->item(0, 4)->text() + u' ' + DBGrid->item(0, 1)->text() +
                             QStringLiteral("?\n- naciśnij TAK, aby wstawić\n- naciśnij NIE, aby kontynuować "
                                            "przeszukiwanie\n- naciśnij ANULUJ, aby nie szukać więcej adresu na liście");
    const int answer = MsgBox(question, QStringLiteral("Pytanie"), MB_YESNOCANCEL | MB_ICONQUESTION);
    if (answer == IDYES) {
        BSelectClick();
    } else if (answer == IDCANCEL) {
        hide();
        BezSzukania = true;
    }
}

void TFAdresTypowyPopup::BSelectClick()
{
    const int row = DBGrid->currentRow() >= 0 ? DBGrid->currentRow() : 0;
    QTableWidgetItem* item = DBGrid->item(row, 0);
    if (!item) return;
    const int id = item->data(Qt::UserRole).toInt();
    hide();
    if (FunkcjaWyboru) FunkcjaWyboru(id, KontekstWyboru);
}

void TFAdresTypowyPopup::BCloseClick()
{
    hide();
}

void TFAdresTypowyPopup::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        BClose->click();
        return;
    }
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && BSelect->isEnabled()) {
        BSelect->click();
        return;
    }
    QWidget::keyPressEvent(event);
}

#include "moc_AdresTypowyPopup.cpp"

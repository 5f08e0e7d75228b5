#include "dormo/vatrates/FrPodsumowaniaStawek.h"

#include <QColor>
#include <QDate>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "dormo/core/Data.h"
#include "dormo/core/Globals.h"
#include "dormo/vatrates/StawkiVATPL.h"
#include "platform/base/MsgBox.h"
#include "platform/base/UiService.h"
#include "platform/db/ADOConnection.h"
#include "platform/db/Parameters.h"
#include "platform/db/ProcedureRegistry.h"
#include "platform/grid/NumberFormat.h"
#include "platform/vcl/DisplayFormat.h"
#include "platform/vcl/Exception.h"

namespace {

const QString AmountFormat = QStringLiteral("#,##0.00 ");
constexpr int ColumnWidth = 85;

// Thousands are parted by plain blanks, as the strip's columns are read and copied.
QString kwota(double value)
{
    return FormatNumber(value, AmountFormat).replace(QChar(0x00A0), u' ').replace(QChar(0x202F), u' ');
}

QLabel* label(QWidget* parent, const char* name, const QString& text, bool bold = false)
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(QString::fromLatin1(name));
    if (bold) {
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
    }
    return l;
}

QFrame* pane(QWidget* parent, const char* name, QHBoxLayout*& layout)
{
    auto* p = new QFrame(parent);
    p->setObjectName(QString::fromLatin1(name));
    layout = new QHBoxLayout(p);
    layout->setContentsMargins(2, 0, 2, 0);
    layout->setSpacing(2);
    return p;
}

// The current entry's id counts when it is an integer other than 0.
bool waznyZapis(const QString& id)
{
    bool ok = false;
    const qlonglong value = id.trimmed().toLongLong(&ok);
    return ok && value != 0;
}

std::vector<dormo::db::RowSet> wywolaj(const QString& name, const QList<int>& ids, int source)
{
    const dormo::db::Procedure* procedure = dormo::db::FindProcedure(name);
    if (!procedure)
        throw Exception(QStringLiteral("Brak procedury %1.").arg(name));
    TParameters parameters;
    QVariantList list;
    for (int id : ids)
        list << id;
    parameters.CreateParameter(QStringLiteral("@pID_Zapisu"), ftVariant, pdInput, 0, list);
    parameters.CreateParameter(QStringLiteral("@pZrodlo"), ftInteger, pdInput, 0, source);
    return dormo::db::CallProcedure(*DataM->EditConnection, *procedure, parameters);
}

int kolumna(const dormo::db::RowSet& rows, const char* name)
{
    for (int at = 0; at < int(rows.columns.size()); ++at)
        if (rows.columns[at].compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
            return at;
    throw Exception(QStringLiteral("Brak kolumny %1 w podsumowaniu.").arg(QString::fromLatin1(name)));
}

} // namespace

TFrPodsumowaniaWStawkach::TFrPodsumowaniaWStawkach(QWidget* owner)
    : QFrame(owner)
{
    setObjectName(QStringLiteral("FrPodsumowaniaWStawkach"));
    setFrameShape(QFrame::Box);
    setAutoFillBackground(true);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    FTV = new QTableWidget(this);
    FTV->setObjectName(QStringLiteral("FTV"));
    FTV->horizontalHeader()->hide();
    FTV->verticalHeader()->hide();
    FTV->verticalHeader()->setDefaultSectionSize(18);
    FTV->verticalHeader()->setMinimumSectionSize(15);
    FTV->setSelectionBehavior(QAbstractItemView::SelectRows);
    FTV->setEditTriggers(QAbstractItemView::NoEditTriggers);
    layout->addWidget(FTV, 1);

    pnZaznaczone = new QFrame(this);
    pnZaznaczone->setObjectName(QStringLiteral("pnZaznaczone"));
    auto* marked = new QHBoxLayout(pnZaznaczone);
    marked->setContentsMargins(0, 0, 0, 0);
    sbZaznaczone = new QToolButton(pnZaznaczone);
    sbZaznaczone->setObjectName(QStringLiteral("sbZaznaczone"));
    sbZaznaczone->setText(QStringLiteral("Su&muj"));
    sbZaznaczone->setCheckable(true);
    sbZaznaczone->setAutoRaise(true);
    sbZaznaczone->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    marked->addWidget(sbZaznaczone);
    connect(sbZaznaczone, &QToolButton::clicked, this, [this] { sbZaznaczoneClick(); });

    QHBoxLayout* bar = nullptr;
    Panel1 = pane(this, "Panel1", bar);
    Panel1->setFixedHeight(23);
    layout->addWidget(Panel1);

    QHBoxLayout* indicators = nullptr;
    Panel3 = pane(Panel1, "Panel3", indicators);
    static const char* const names[8] = {"Pn1", "Pn2", "Pn3", "Pn4", "Pn5", "Pn6", "Pn7", "Pn8"};
    for (int i = 0; i < 8; ++i) {
        Pn[i] = label(Panel3, names[i], QString());
        Pn[i]->setFrameShape(QFrame::Panel);
        Pn[i]->setFrameShadow(QFrame::Sunken);
        Pn[i]->setFixedWidth(i == 6 ? 21 : 24);
        Pn[i]->setAlignment(Qt::AlignCenter);
    }
    imBuforowana = label(Pn[6], "imBuforowana", QStringLiteral("B"));
    imBuforowana->setToolTip(QStringLiteral("Zapis w buforze"));
    imBuforowana->hide();
    for (int i : {1, 0, 2, 3, 4, 7, 5, 6})
        indicators->addWidget(Pn[i]);
    bar->addWidget(Panel3);

    QHBoxLayout* month = nullptr;
    Panel5 = pane(Panel1, "Panel5", month);
    LMiesiacVATTxt = label(Panel5, "LMiesiacVATTxt", QStringLiteral("Data powst. ob.pod."));
    LMiesiacVAT = label(Panel5, "LMiesiacVAT", QString(), true);
    month->addWidget(LMiesiacVATTxt);
    month->addWidget(LMiesiacVAT);
    bar->addWidget(Panel5);

    QHBoxLayout* deduction = nullptr;
    Panel4 = pane(Panel1, "Panel4", deduction);
    LBOdliczenieVAT = label(Panel4, "LBOdliczenieVAT", QStringLiteral("Odliczenie VAT:"));
    LOdliczenie = label(Panel4, "LOdliczenie", QString(), true);
    deduction->addWidget(LBOdliczenieVAT);
    deduction->addWidget(LOdliczenie);
    bar->addWidget(Panel4);

    QHBoxLayout* reg = nullptr;
    pnRejestrVAT = pane(Panel1, "pnRejestrVAT", reg);
    lbEwidencja = label(pnRejestrVAT, "lbEwidencja", QStringLiteral(" Rejestr :"));
    lbNazwaRejestru = label(pnRejestrVAT, "lbNazwaRejestru", QString(), true);
    reg->addWidget(lbEwidencja);
    reg->addWidget(lbNazwaRejestru);
    bar->addWidget(pnRejestrVAT);

    QHBoxLayout* codes = nullptr;
    pnKodyVAT = pane(Panel1, "pnKodyVAT", codes);
    Label1 = label(pnKodyVAT, "Label1", QStringLiteral("  Kody VAT: "));
    lbKodyVAT = label(pnKodyVAT, "lbKodyVAT", QString(), true);
    codes->addWidget(Label1);
    codes->addWidget(lbKodyVAT);
    bar->addWidget(pnKodyVAT, 1);

    tmStawki = new QTimer(this);
    tmStawki->setObjectName(QStringLiteral("tmStawki"));
    tmStawki->setSingleShot(true);
    tmStawki->setInterval(FirstInterval);
    connect(tmStawki, &QTimer::timeout, this, [this] { tmStawkiTimer(); });
}

void TFrPodsumowaniaWStawkach::UstawZapis(const QList<int>& zaznaczone, const QString& biezacy, bool wymus)
{
    // Empty values are kept as -1, and compared as such.
    const QString current = biezacy.isEmpty() ? QStringLiteral("-1") : biezacy;
    const QList<int> marked = zaznaczone.isEmpty() ? QList<int>{-1} : zaznaczone;
    if (!wymus && marked == Zaznaczone && current == Biezacy)
        return;
    Biezacy = current;
    Zaznaczone = marked;
    tmStawki->start();
}

void TFrPodsumowaniaWStawkach::stop()
{
    tmStawki->stop();
}

void TFrPodsumowaniaWStawkach::tmStawkiTimer()
{
    try {
        Odswiez();
    } catch (const Exception& e) {
        if (DataM)
            DataM->ApplicationException(this, e);
        else
            MsgBox(e.Message, QStringLiteral("Uwaga!"), MB_ICONWARNING);
    }
}

void TFrPodsumowaniaWStawkach::sbZaznaczoneClick()
{
    tmStawkiTimer();
}

void TFrPodsumowaniaWStawkach::Odswiez()
{
    if (!waznyZapis(Biezacy)) {
        // Nothing to show: the strip hides and waits for the next change without ticking.
        stop();
        hide();
        return;
    }
    show();
    try {
        if (TrybUE > 0)
            zaladujUE();
        else
            zaladujStandard();
    } catch (...) {
        stop();
        throw;
    }
    stop();
    tmStawki->setInterval(LaterInterval);
}

void TFrPodsumowaniaWStawkach::zaladujStandard()
{
    FixedCols = 0;
    FixedRows = 0;
    for (QLabel* p : Pn) {
        if (p != Pn[6])
            p->clear();
        p->setToolTip(QString());
    }
    const QList<int> ids = sbZaznaczone->isChecked() ? Zaznaczone : QList<int>{Biezacy.trimmed().toInt()};
    const std::vector<dormo::db::RowSet> sets = wywolaj(QStringLiteral("KP_StawkiZapisu"), ids, Zrodlo);
    if (sets.size() < 3)
        throw Exception(QStringLiteral("Procedura KP_StawkiZapisu nie zwróciła trzech zestawów wierszy."));
    wypelnijKolumny(sets[0]);
    wypelnijPasek(sets[1]);
    FTV->resizeColumnsToContents();
    const dormo::db::RowSet& marks = sets[2];
    const int lp = kolumna(marks, "lp");
    const int symbol = kolumna(marks, "Symbol");
    const int hint = kolumna(marks, "Hint");
    for (const QVariantList& row : marks.rows) {
        const int at = row.value(lp).toInt();
        if (at < 0 || at > 7)
            continue;
        if (at != 6)
            Pn[at]->setText(row.value(symbol).toString());
        Pn[at]->setToolTip(row.value(hint).toString());
    }
}

void TFrPodsumowaniaWStawkach::zaladujUE()
{
    FixedCols = 0;
    FixedRows = 0;
    const QList<int> ids = sbZaznaczone->isChecked() ? Zaznaczone : QList<int>{Biezacy.trimmed().toInt()};
    const std::vector<dormo::db::RowSet> sets = wywolaj(QStringLiteral("KP_StawkiZapisu_UE"), ids, Zrodlo);
    if (sets.empty())
        throw Exception(QStringLiteral("Procedura KP_StawkiZapisu_UE nie zwróciła wierszy."));
    PrzygotujKolumny(int(sets[0].rows.size()));
    wypelnijKolumny(sets[0]);
    Panel1->hide();
}

void TFrPodsumowaniaWStawkach::wypelnijKolumny(const dormo::db::RowSet& rows)
{
    const int opis = kolumna(rows, "Opis");
    const int netto = kolumna(rows, "Netto");
    const int vat = kolumna(rows, "Vat");
    const int brutto = kolumna(rows, "Brutto");
    kolumna(rows, "MaVAT");
    kolumna(rows, "Kolejnosc");
    const int columns = FTV->columnCount();
    for (int c = 1; c < columns; ++c) {
        const std::size_t i = std::size_t(c - 1);
        QTableWidgetItem* caption = FTV->item(0, c);
        if (i < rows.rows.size()) {
            const QVariantList& row = rows.rows[i];
            caption->setText(row.value(opis).toString());
            FTV->setColumnHidden(c, false);
            FTV->item(1, c)->setText(kwota(row.value(netto).toDouble()));
            FTV->item(2, c)->setText(kwota(row.value(vat).toDouble()));
            FTV->item(3, c)->setText(kwota(row.value(brutto).toDouble()));
        } else {
            caption->setText(QString());
            FTV->setColumnHidden(c, true);
        }
    }
    FixedCols = rows.rows.size() < 2 ? 1 : 2;
    FixedRows = 1;
}

void TFrPodsumowaniaWStawkach::wypelnijPasek(const dormo::db::RowSet& rows)
{
    if (rows.rows.empty()) {
        Panel1->hide();
        return;
    }
    if (rows.rows.size() > 1) {
        LMiesiacVAT->hide();
        LMiesiacVATTxt->hide();
        LBOdliczenieVAT->setText(QStringLiteral(" Ilość pozycji VAT :"));
        LOdliczenie->setText(QString::number(rows.rows.size()));
        pnRejestrVAT->hide();
        Panel3->hide();
        return;
    }
    const QVariantList& row = rows.rows.front();
    const auto value = [&](const char* name) { return row.value(kolumna(rows, name)); };
    for (QWidget* w : std::initializer_list<QWidget*>{pnRejestrVAT, LMiesiacVAT, LMiesiacVATTxt, LOdliczenie,
                                                       LBOdliczenieVAT, Panel1, Panel3})
        w->show();
    imBuforowana->setVisible(value("ID_FIRMY").toInt() < 0);
    if (TrybRejestru) {
        switch (TAktualnaFirma::IdRodzaju) {
        case 1: lbEwidencja->setText(QStringLiteral(" Nr w KPiR: ")); break;
        case 2: lbEwidencja->setText(QStringLiteral(" Nr w EPiR: ")); break;
        case 3: lbEwidencja->setText(QStringLiteral(" Nr w EP: ")); break;
        default: break;
        }
        const int number = value("NR_ZAPISU_KSIEGI").toInt();
        lbNazwaRejestru->setText(number == 0 ? QStringLiteral("--") : QString::number(number));
    } else {
        lbEwidencja->setText(QStringLiteral(" Rejestr VAT: "));
        lbNazwaRejestru->setText(value("Nazwa").toString());
        lbKodyVAT->setText(value("RODZAJ_TRANSAKCJI_HANDLOWEJ").toString());
    }
    const int code = value("KodOdliczeniaVAT").toInt();
    if (code > 0) {
        LBOdliczenieVAT->setText(QStringLiteral(" Odliczenie VAT:"));
        const QVariant name = DataM->EditConnection->Scalar(
            QStringLiteral("select NazwaOdliczenia from KP_TYPY_ODLICZEN where KodOdlVAT = :kod"),
            {{QStringLiteral("kod"), code}});
        LOdliczenie->setText(name.isNull() ? QString() : name.toString());
    } else {
        LBOdliczenieVAT->clear();
        LOdliczenie->clear();
    }
    const QVariant typ = value("Typ_VAT");
    const int vatType = typ.isNull() ? 0 : typ.toInt();
    if (vatType == 0) {
        LMiesiacVATTxt->hide();
        LMiesiacVAT->hide();
    } else if (vatType == 4) {
        LMiesiacVATTxt->show();
        LMiesiacVAT->show();
        LMiesiacVATTxt->setText(QStringLiteral(" M-c odliczenia VAT: "));
        const QVariant m = value("MIESIAC_ODLICZENIA_VAT");
        const QDate month = QDate::fromString(m.toString().left(10), Qt::ISODate);
        LMiesiacVAT->setText(m.isNull() || !month.isValid()
                                 ? QStringLiteral(" nieokreślony")
                                 : u' ' + QLocale(QLocale::Polish).toString(month, QStringLiteral("LLLL yyyy")));
    } else if (vatType == 10 || vatType < 0 || vatType > 11) {
        LMiesiacVATTxt->hide();
        LMiesiacVATTxt->clear();
        LMiesiacVAT->hide();
    } else {
        LMiesiacVATTxt->show();
        LMiesiacVAT->show();
        LMiesiacVATTxt->setText(QStringLiteral(" Data powst. obow. pod.: "));
        const QVariant d = value("DATA_NALICZENIA_VAT");
        const QDate date = QDate::fromString(d.toString().left(10), Qt::ISODate);
        LMiesiacVAT->setText(d.isNull() || !date.isValid() ? QStringLiteral(" nieokreślona")
                                                           : u' ' + DisplayDate(date));
    }
}

void TFrPodsumowaniaWStawkach::PrzygotujKolumny(int n)
{
    FTV->clear();
    FTV->setRowCount(4);
    FTV->setColumnCount(n + 1);
    const QStringList captions = {QString(), QStringLiteral("Netto"), QStringLiteral("VAT"), QStringLiteral("Brutto")};
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c <= n; ++c) {
            auto* item = new QTableWidgetItem(c == 0 ? captions[r] : QString());
            item->setTextAlignment(c > 0 && r > 0 ? Qt::AlignRight | Qt::AlignVCenter : Qt::AlignCenter);
            FTV->setItem(r, c, item);
        }
    for (int c = 0; c <= n; ++c)
        FTV->setColumnWidth(c, ColumnWidth);
    pnZaznaczone->setFixedSize(ColumnWidth - 2, FTV->verticalHeader()->defaultSectionSize() - 2);
    FTV->setCellWidget(0, 0, pnZaznaczone);
}

void TFrPodsumowaniaWStawkach::UstawKolory(const QColor& fixed, const QColor& line)
{
    FTV->setStyleSheet(QStringLiteral("QTableWidget { gridline-color: %1; }").arg(line.name()));
    for (QWidget* w : {static_cast<QWidget*>(pnZaznaczone)}) {
        QPalette p = w->palette();
        p.setColor(QPalette::Window, fixed);
        w->setPalette(p);
        w->setAutoFillBackground(true);
    }
    for (int r = 0; r < FTV->rowCount(); ++r)
        for (int c = 0; c < FTV->columnCount(); ++c)
            if ((r == 0 || c == 0) && FTV->item(r, c))
                FTV->item(r, c)->setBackground(fixed);
}

TFrPodsumowaniaWStawkach* TFrPodsumowaniaWStawkach::DolaczDoRejestru(QWidget* panelUp, QWidget* after,
                                                                  QWidget* gridPanel, QToolButton*& button)
{
    button = new QToolButton(panelUp);
    button->setObjectName(QStringLiteral("BPeep"));
    button->setText(QStringLiteral("Stawki"));
    button->setToolTip(QStringLiteral("Podgląd szczegółów dokumentu"));
    button->setCheckable(true);
    button->setAutoRaise(true);
    if (auto* up = qobject_cast<QHBoxLayout*>(panelUp->layout()))
        up->insertWidget(up->indexOf(after) + 1, button);
    auto* strip = new TFrPodsumowaniaWStawkach(gridPanel);
    strip->setObjectName(QStringLiteral("PPeep"));
    strip->UstawKolory(Qt::white, QColor(192, 192, 192));
    strip->PrzygotujKolumny(StawkiVATPL.Count() - 2);
    strip->TrybRejestru = true;
    strip->setFixedHeight(140);
    if (auto* grid = qobject_cast<QVBoxLayout*>(gridPanel->layout()))
        grid->addWidget(strip);
    strip->hide();
    return strip;
}

#include "moc_FrPodsumowaniaStawek.cpp"

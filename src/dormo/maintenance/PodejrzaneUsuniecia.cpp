#include "dormo/maintenance/PodejrzaneUsuniecia.h"

#include <algorithm>

#include <QApplication>
#include <QDate>
#include <QHeaderView>
#include <QLocale>
#include <QPalette>
#include <QPushButton>
#include <QTextEdit>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "dormo/core/Data.h"
#include "dormo/core/Globals.h"
#include "dormo/core/Scoped.h"
#include "dormo/framework/FormTools.h"
#include "dormo/framework/Wyniki.h"
#include "platform/base/MsgBox.h"
#include "platform/base/UiService.h"
#include "platform/db/ADOConnection.h"

namespace {

enum Column
{
    ColNumer,
    ColKontrahent,
    ColData,
    ColRejestr,
    ColNetto,
    ColumnCount
};

} // namespace

TFPodejrzaneUsuniecia::TFPodejrzaneUsuniecia(QWidget* owner) : TFFormatka(owner)
{
    setObjectName(QStringLiteral("FPodejrzaneUsuniecia"));
    setWindowTitle(QStringLiteral("Lista zapisów, których wartości prawdopodobnie uległy niepożądanej zmianie"));
    SetSizeable(true);
    Belka->hide();
    BAnuluj->setText(QStringLiteral("Zamknij"));
    auto* layout = new QVBoxLayout(Client);
    layout->setContentsMargins(0, 0, 0, 0);
    Lista = new QTreeWidget(Client);
    Lista->setObjectName(QStringLiteral("Lista"));
    Lista->setRootIsDecorated(false);
    Lista->setFrameShape(QFrame::NoFrame);
    Lista->setUniformRowHeights(true);
    Lista->setColumnCount(ColumnCount);
    Lista->setHeaderLabels({QStringLiteral("Nr dokumentu"), QStringLiteral("Kontrahent"), QStringLiteral("Data zapisu"),
                            QStringLiteral("Rejestr"), QStringLiteral("Wartość netto")});
    Lista->header()->setSectionsMovable(true);
    layout->addWidget(Lista);
    btDrukuj = new QPushButton(QStringLiteral("Drukuj"), Panel1);
    btDrukuj->setObjectName(QStringLiteral("btDrukuj"));
    btDrukuj->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_D));
    if (auto* buttons = qobject_cast<QBoxLayout*>(Panel1->layout())) {
        // Before "Zapisz" and "Zamknij", with its key below it as theirs.
        auto* box = new QVBoxLayout;
        box->setSpacing(3);
        box->addWidget(btDrukuj);
        box->addWidget(FormKeyLabel(Panel1, "WFLDrukuj", QStringLiteral("Ctrl+D"), btDrukuj));
        buttons->insertLayout(2, box);
    }
    connect(btDrukuj, &QPushButton::clicked, this, [this] { RunHandler([this] { Drukuj(); }); });
    resize(760, 420);
}

int TFPodejrzaneUsuniecia::Wczytaj(int companyId, int mode)
{
    m_mode = mode;
    TWaitCursor wait;
    Lista->clear();
    if (mode != 5)
        return 0;
    dormo::db::Recordset rows =
        DataM->BrowseConnection->ExecProc(QStringLiteral("KP_ListaSTC212WRejestrzeSprzedazy"), {companyId});
    int count = 0;
    for (; rows && !rows->AtEnd(); rows->Next(), ++count) {
        const auto value = [&](const char* name) { return rows->Value(rows->ColumnIndex(QString::fromLatin1(name))); };
        auto* item = new QTreeWidgetItem(Lista);
        item->setData(0, Qt::UserRole, value("ID").toInt());
        item->setText(ColNumer, value("Nr_Dokumentu").toString());
        item->setText(ColKontrahent, value("Kontrahent_Nazwa").toString());
        item->setText(ColData, value("DATA_ZAPISU").toString().left(10));
        item->setText(ColRejestr, value("Nazwa").toString());
        item->setText(ColNetto, QString::number(value("WARTOSC_NETTO").toDouble(), 'f', 2));
        item->setTextAlignment(ColNetto, Qt::AlignRight | Qt::AlignVCenter);
    }
    for (int c = 0; c < ColumnCount; ++c)
        Lista->resizeColumnToContents(c);
    return count;
}

void TFPodejrzaneUsuniecia::Drukuj()
{
    // Each column as wide, in characters, as its longest text or heading; the amounts right-aligned.
    QList<int> widths;
    for (int c = 0; c < ColumnCount; ++c) {
        int width = int(Lista->headerItem()->text(c).size());
        for (int r = 0; r < Lista->topLevelItemCount(); ++r)
            width = std::max(width, int(Lista->topLevelItem(r)->text(c).size()));
        widths << width;
    }
    const auto printLine = [&](const auto& textOf) {
        QStringList cells;
        for (int c = 0; c < ColumnCount; ++c)
            cells << (c == ColNetto ? textOf(c).rightJustified(widths[c]) : textOf(c).leftJustified(widths[c]));
        return cells.join(u' ');
    };
    int reportWidth = int(widths.size()) - 1;
    for (const int width : widths)
        reportWidth += width;

    TFWyniki& results = ResultsWindow();
    results.Memo->clear();
    results.setWindowTitle(QStringLiteral("Zestawienie dokumentów koniecznych do zweryfikowania"));
    QTextEdit* memo = results.Memo;
    const QColor text = QApplication::palette().color(QPalette::WindowText);
    const auto line = [&](const QString& s) { TFormTools::REAddLine(memo, s, text); };
    const QString rule(reportWidth, u'=');
    line(rule);
    line(QStringLiteral("Zestawienie dokumentów koniecznych do zweryfikowania"));
    line(QStringLiteral("Firma : ") + TAktualnaFirma::NazwaPelna);
    line(QStringLiteral("Na dzień    :\t") + QLocale(QLocale::Polish).toString(QDate::currentDate(), QStringLiteral("dd MMMM yyyy")));
    line(rule);
    line({});
    line(printLine([&](int c) { return Lista->headerItem()->text(c); }));
    line(QString(reportWidth, u'-'));
    for (int r = 0; r < Lista->topLevelItemCount(); ++r) {
        const QTreeWidgetItem* item = Lista->topLevelItem(r);
        line(printLine([item](int c) { return item->text(c); }));
    }
    results.EnsureFontSelected(QStringLiteral("Courier New"));
    results.Panel1->show();
    results.ShowResults();
}

void TFPodejrzaneUsuniecia::BOKClick() {}

void DiagnostykaZapisow(QWidget* owner)
{
    TFPodejrzaneUsuniecia window(owner);
    if (window.Wczytaj(TAktualnaFirma::ID, 5) == 0) {
        MsgBox(QStringLiteral("Nie wykryto podejrzanych zapisów w bazie danych"), QStringLiteral("Informacja"),
               MB_ICONINFORMATION);
        return;
    }
    window.ShowModal();
}

#include "moc_PodejrzaneUsuniecia.cpp"

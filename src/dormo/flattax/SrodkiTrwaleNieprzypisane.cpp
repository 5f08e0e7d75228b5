#include "dormo/flattax/SrodkiTrwaleNieprzypisane.h"

#include <QBoxLayout>
#include <QDate>
#include <QFontMetrics>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLocale>
#include <QPushButton>
#include <QTextEdit>
#include <QTreeWidget>

#include "dormo/access/GlobalSpecific.h"
#include "dormo/core/Data.h"
#include "dormo/core/Globals.h"
#include "dormo/core/WindowRegistry.h"
#include "dormo/framework/FormTools.h"
#include "dormo/framework/THT.h"
#include "dormo/framework/Wyniki.h"
#include "platform/db/ADOCommand.h"
#include "platform/db/ADOConnection.h"
#include "platform/db/ADODataSet.h"
#include "platform/db/Parameters.h"

namespace {

constexpr int kRoleCompany = Qt::UserRole;

// A company's row is drawn red and underlined until the list is printed.
void markCompany(QTreeWidgetItem* row, bool marked)
{
    row->setForeground(0, marked ? QBrush(Qt::red) : QBrush());
    QFont font = row->font(0);
    font.setUnderline(marked);
    row->setFont(0, font);
}

QString yesNo(bool value)
{
    return value ? QStringLiteral("Tak") : QStringLiteral("Nie");
}

} // namespace

TFSrodkiTrwaleNieprzypisane::TFSrodkiTrwaleNieprzypisane(QWidget* owner) : TFFormatka(owner)
{
    setObjectName(QStringLiteral("FSrodkiTrwaleNieprzypisane"));
    setWindowTitle(
        QStringLiteral("Środki trwałe wymagające weryfikacji przypisania do dokumentów księgowych"));
    LName->setText(windowTitle());
    LName->adjustSize();
    BOK->hide();
    WFLZapisz->hide();
    BAnuluj->setText(QStringLiteral("Zamknij"));
    auto* layout = new QVBoxLayout(Client);
    layout->setContentsMargins(0, 0, 0, 0);
    FTV = new QTreeWidget(Client);
    FTV->setObjectName(QStringLiteral("FTV"));
    FTV->setWordWrap(true);
    FTV->setStyleSheet(QStringLiteral("QTreeWidget { background: rgb(241, 243, 254); }"));
    layout->addWidget(FTV, 1);
    btDrukuj = new QPushButton(QStringLiteral("Drukuj"), Panel1);
    btDrukuj->setObjectName(QStringLiteral("btDrukuj"));
    btDrukuj->setToolTip(QStringLiteral("Ctrl+D"));
    if (auto* panel = qobject_cast<QBoxLayout*>(Panel1->layout())) panel->insertWidget(0, btDrukuj);
    connect(btDrukuj, &QPushButton::clicked, this, [this] { RunHandler([this] { PrintList(); }); });
    resize(760, 520);
}

void TFSrodkiTrwaleNieprzypisane::LoadList(int companyId)
{
    TADOCommand command;
    command.SetConnection(DataM->BrowseConnection);
    command.CommandType = cmdStoredProc;
    command.SetCommandText(QStringLiteral("KP_24D_PRZYPISANIE_ST_DO_ZAPISOW"));
    command.Parameters()->CreateParameter(QStringLiteral("@IDFirmy"), ftInteger, pdInput, 0, companyId);
    command.Parameters()->CreateParameter(QStringLiteral("@IDUzytkownika"), ftInteger, pdInput, 0,
                                          TAktualnyUzytkownik::ID);
    TADODataSet dsSumowanie;
    dsSumowanie.SetRecordset(command.Execute());

    FTV->clear();
    FTV->setColumnCount(3);
    FTV->setHeaderLabels({QStringLiteral("Nazwa firmy\nNazwa środka trwałego"),
                          QStringLiteral("Zweryfikowane"), QStringLiteral("Dokument\nprzypisany")});
    // The company rows, red and underlined, hold their assets.
    QTreeWidgetItem* company = nullptr;
    int currentCompany = 0;
    for (dsSumowanie.First(); !dsSumowanie.Eof(); dsSumowanie.Next()) {
        const int id = dsSumowanie.FieldByName(QStringLiteral("ID"))->AsInteger();
        const int owner = dsSumowanie.FieldByName(QStringLiteral("ID_FIRMY"))->AsInteger();
        const QString name = dsSumowanie.FieldByName(QStringLiteral("NAZWA_PELNA"))->AsString();
        if (owner == 0) {
            company = new QTreeWidgetItem(FTV, {name});
            company->setData(0, kRoleCompany, id);
            markCompany(company, true);
            currentCompany = id;
            continue;
        }
        auto* asset =
            new QTreeWidgetItem(owner == currentCompany && company ? company : FTV->invisibleRootItem());
        asset->setText(0, name);
        const bool verified = dsSumowanie.FieldByName(QStringLiteral("ZWERYFIKOWANE"))->AsInteger() != 0;
        asset->setText(1, yesNo(verified));
        asset->setCheckState(1, verified ? Qt::Checked : Qt::Unchecked);
        asset->setFlags(asset->flags() & ~Qt::ItemIsUserCheckable);
        asset->setText(
            2, yesNo(dsSumowanie.FieldByName(QStringLiteral("DOKUMENT_PRZYPISANY"))->AsInteger() != 0));
    }
    FTV->expandAll();
    THT::FitColumnsToTexts(FTV);
}

void TFSrodkiTrwaleNieprzypisane::PrintList()
{
    TFWyniki& window = ResultsWindow();
    const QFont font(QStringLiteral("Courier New"),
                     FTV->font().pointSize() > 0 ? FTV->font().pointSize() : 9);
    const QFontMetrics metrics(font);
    // Each column as wide as its longest text.
    QList<QTreeWidgetItem*> rows;
    for (QTreeWidgetItemIterator it(FTV); *it; ++it)
        rows << *it;
    QList<int> widths;
    int total = 0;
    for (int c = 0; c < FTV->columnCount(); ++c) {
        int pixels = 0;
        for (const QString& caption : FTV->headerItem()->text(c).split(u'\n'))
            pixels = std::max(pixels, metrics.horizontalAdvance(caption));
        for (QTreeWidgetItem* row : rows)
            pixels = std::max(pixels, metrics.horizontalAdvance(row->text(c)));
        widths << THT::UstalIloscZnakow(font, pixels + metrics.horizontalAdvance(u'0') - 1);
        total += widths.last() + (c > 0 ? 1 : 0);
    }

    QTextEdit* memo = window.Memo;
    memo->clear();
    const QColor text = memo->palette().color(QPalette::WindowText);
    const auto line = [&](const QString& s) { TFormTools::REAddLine(memo, s, text); };
    line(QString(total, u'='));
    line(QStringLiteral("Na dzień    :\t") +
         QLocale(QLocale::Polish).toString(QDate::currentDate(), QStringLiteral("dd MMMM yyyy")));
    line(QString(total, u'='));
    line(QString());
    for (int captionLine = 0; captionLine < 2; ++captionLine) {
        THT::TLinia captions;
        for (int c = 0; c < FTV->columnCount(); ++c)
            captions.Komorki << qMakePair(FTV->headerItem()->text(c).section(u'\n', captionLine, captionLine),
                                          -widths[c]);
        THT::PrintLine(memo, captions);
    }
    line(QString(total, u'-'));
    // Every row is printed: the unverified assets are what the list is for.
    for (QTreeWidgetItem* row : rows) {
        if (row->data(0, kRoleCompany).isValid()) markCompany(row, false);
        THT::TLinia cells;
        for (int c = 0; c < FTV->columnCount(); ++c)
            cells.Komorki << qMakePair(row->text(c), c <= 2 ? -widths[c] : widths[c]);
        THT::PrintLine(memo, cells);
    }

    const int size = memo->font().pointSize();
    QFont sized = memo->font();
    sized.setPointSize(font.pointSize());
    memo->setFont(sized);
    window.PrintLandscape = true;
    window.Panel1->show();
    window.ShowResults();
    window.PrintLandscape = false;
    sized.setPointSize(size > 0 ? size : 9);
    memo->setFont(sized);
}

bool TFSrodkiTrwaleNieprzypisane::FormKeyDown(QKeyEvent* event)
{
    if (event->key() == Qt::Key_D && event->modifiers() == Qt::ControlModifier) {
        btDrukuj->click();
        return true;
    }
    return TFFormatka::FormKeyDown(event);
}

void RegisterUnassignedAssetsWindow()
{
    RegisterWindow(QStringLiteral("mKontrolaST24dPDOF"), [](QWidget* owner) {
        if (!CheckAccess(QStringLiteral("KP.Fm.Op.KPiR.Operacje24D"), true, 0)) return 0;
        TFSrodkiTrwaleNieprzypisane window(owner);
        window.LoadList(0);
        return window.ShowModal();
    });
}

#include "moc_SrodkiTrwaleNieprzypisane.cpp"

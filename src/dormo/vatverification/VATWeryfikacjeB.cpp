#include "dormo/vatverification/VATWeryfikacjeB.h"

#include <algorithm>

#include <QCloseEvent>
#include <QFile>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPainter>
#include <QPrinter>
#include <QSplitter>
#include <QTextDocument>
#include <QToolButton>
#include <QVBoxLayout>

#include "dormo/access/GlobalSpecific.h"
#include "dormo/filters/GenericFilters.h"
#include "dormo/bookkeeping/CompanyAddress.h"
#include "dormo/core/Browsers.h"
#include "dormo/core/Data.h"
#include "dormo/core/Globals.h"
#include "dormo/core/RecordOperations.h"
#include "dormo/filters/ContractorFilters.h"
#include "dormo/periods/PeriodLocks.h"
#include "dormo/vatverification/WeryfikacjaStatusowVAT.h"
#include "dormo/whitelist/StatusIkony.h"
#include "platform/db/ADOConnection.h"
#include "platform/grid/WFADODataSet.h"
#include "platform/grid/WFDBGrid.h"
#include "platform/reports/Printer.h"
#include "dormo/core/ReportDialogHooks.h"
#include "platform/vcl/IniFile.h"
#include "platform/vcl/Exception.h"

namespace {

constexpr int kDesignedListWidth = 420;

// The picture of a stored status among the white list's status pictures.
int statusPicture(int code)
{
    static const int pictures[] = {1, 2, 5, 0, 3};
    return code >= 0 && code < 5 ? pictures[code] : -1;
}

struct StatementPrint
{
    QString Title;
    QString Company;
    QString Nip;
    QString Address;
    QString Filter;
    struct Row
    {
        QString Nip;
        QString Status;
        QString User;
        QString Date;
    };
    QList<Row> Rows;
};

StatementPrint readStatement(TADOConnection& connection, const ReportRecord& record)
{
    StatementPrint p;
    p.Address = record.value(1).toString();
    p.Company = record.value(2).toString();
    p.Nip = record.value(3).toString();
    p.Filter = record.value(41).toString();
    p.Title = record.value(42).toString();
    QVariantMap params{{QStringLiteral("id"), record.value(40).toInt()}};
    QString condition;
    QStringList names;
    for (const QString& code : record.value(43).toString().split(u',', Qt::SkipEmptyParts)) {
        const QString name = QStringLiteral("s") + QString::number(names.size());
        names << u':' + name;
        params.insert(name, code.toInt());
    }
    if (!names.isEmpty()) condition = QStringLiteral(" and STATUS_VAT in (") + names.join(QStringLiteral(", ")) + u')';
    const auto rows = connection.Query(QStringLiteral("select NIPL, STATUS_VAT_TEXT, PERSONALIA, DataSprawdzenia from "
                                                      "KP_V_VAT_STATUS where IDSprawdzenia = :id") +
                                           condition + QStringLiteral(" order by NIPL, ID"),
                                       params);
    for (; rows && !rows->AtEnd(); rows->Next())
        p.Rows.push_back({rows->Value(0).toString(), rows->Value(1).toString(), rows->Value(2).toString(),
                          rows->Value(3).toString()});
    return p;
}

QString statementText(const StatementPrint& p)
{
    QStringList lines{p.Company, p.Address, QStringLiteral("NIP: ") + p.Nip, QString(), p.Title};
    if (!p.Filter.isEmpty()) lines << p.Filter;
    lines << QString() << QStringLiteral("NIP\tStatus\tSprawdzający\tData weryfikacji");
    for (const StatementPrint::Row& r : p.Rows)
        lines << r.Nip + u'\t' + r.Status + u'\t' + r.User + u'\t' + r.Date;
    return lines.join(u'\n') + u'\n';
}

QString statementHtml(const StatementPrint& p)
{
    QString html = QStringLiteral("<html><body><p>") + p.Company.toHtmlEscaped() + QStringLiteral("<br>") +
                   p.Address.toHtmlEscaped() + QStringLiteral("<br>NIP: ") + p.Nip.toHtmlEscaped() +
                   QStringLiteral("</p><h3>") + p.Title.toHtmlEscaped() + QStringLiteral("</h3>");
    if (!p.Filter.isEmpty()) html += QStringLiteral("<p>") + p.Filter.toHtmlEscaped() + QStringLiteral("</p>");
    html += QStringLiteral("<table border=\"1\" cellspacing=\"0\" cellpadding=\"3\"><tr><th>NIP</th><th>Status</th>"
                           "<th>Sprawdzający</th><th>Data weryfikacji</th></tr>");
    for (const StatementPrint::Row& r : p.Rows)
        html += QStringLiteral("<tr><td>") + r.Nip.toHtmlEscaped() + QStringLiteral("</td><td>") +
                r.Status.toHtmlEscaped() + QStringLiteral("</td><td>") + r.User.toHtmlEscaped() +
                QStringLiteral("</td><td>") + r.Date.toHtmlEscaped() + QStringLiteral("</td></tr>");
    return html + QStringLiteral("</table></body></html>");
}

void printStatement(QPrinter& target, const StatementPrint& p)
{
    QTextDocument document;
    document.setHtml(statementHtml(p));
    document.print(&target);
}

} // namespace

TFVATWeryfikacjeB::TFVATWeryfikacjeB(QWidget* owner) : TFBrowserTree(owner)
{
    setObjectName(QStringLiteral("FVATWeryfikacjeB"));
    setWindowTitle(QStringLiteral("Weryfikacja statusu podatnika w VAT "));
    LBig->setText(QStringLiteral("Weryfikacja statusu podatnika w VAT "));
    SetKind(Kind);
    BrowseDataSet->SqlSource = QStringLiteral(
        "select ID, NAZWA, ID_Firmy, DataSprawdzenia, OkresOd, OkresDo, RodzajSprawdzenia, Numer, "
        "TypObiektuPowiazanegoTxt, PERSONALIA, CzyNiekompletneTxt from KP_V_VAT_WERYFIKACJE");
    BrowseDataSet->SqlMainID = QStringLiteral("ID");
    BrowseDataSet->SqlMainFilter = QStringLiteral("ID_Firmy = :firma");
    BrowseDataSet->SqlOrder = QStringLiteral("DataSprawdzenia desc");
    BrowseDataSet->SetParam(QStringLiteral("firma"), TAktualnaFirma::ID);
    YearColumn = QStringLiteral("DataSprawdzenia");
    DBGrid->AddCol(QStringLiteral("PERSONALIA"), QStringLiteral("Użytkownik"), 120);
    DBGrid->AddCol(QStringLiteral("DataSprawdzenia"), QStringLiteral("Data sprawdzenia"), 90, dormo::db::ColumnKind::Date);
    DBGrid->AddCol(QStringLiteral("OkresOd"), QStringLiteral("Okres od"), 80, dormo::db::ColumnKind::Date);
    DBGrid->AddCol(QStringLiteral("OkresDo"), QStringLiteral("Okres do"), 80, dormo::db::ColumnKind::Date);
    DBGrid->AddCol(QStringLiteral("Numer"), QStringLiteral("Nr zestawienia"), 110);
    DBGrid->AddCol(QStringLiteral("TypObiektuPowiazanegoTxt"), QStringLiteral("Sporządzone dla:"), 160);
    DBGrid->AddCol(QStringLiteral("CzyNiekompletneTxt"), QStringLiteral("Stan"), 90);

    // The list and the positions side by side.
    Splitter = new QSplitter(Qt::Horizontal);
    Splitter->setObjectName(QStringLiteral("Splitter"));
    PanelLista = new QFrame(Splitter);
    PanelLista->setObjectName(QStringLiteral("PanelLista"));
    auto* listLayout = new QVBoxLayout(PanelLista);
    listLayout->setContentsMargins(0, 0, 0, 0);
    listLayout->addWidget(new QLabel(QStringLiteral("Lista zestawień"), PanelLista));
    DBGrid->setParent(PanelLista);
    listLayout->addWidget(DBGrid, 1);
    PanelPozycje = new QFrame(Splitter);
    PanelPozycje->setObjectName(QStringLiteral("PanelPozycje"));
    auto* positionsLayout = new QVBoxLayout(PanelPozycje);
    positionsLayout->setContentsMargins(0, 0, 0, 0);
    auto* header = new QHBoxLayout;
    header->addWidget(new QLabel(QStringLiteral("Pozycje zestawienia"), PanelPozycje));
    const auto toggle = [this, header](const char* name, int tag, const QString& hint) {
        auto* b = new QToolButton(PanelPozycje);
        b->setObjectName(QLatin1String(name));
        b->setCheckable(true);
        b->setAutoRaise(true);
        b->setFixedSize(32, 32);
        b->setToolTip(hint);
        b->setProperty("tag", tag);
        const int picture = statusPicture(tag);
        if (picture >= 0 && picture < WPVATStatusPictures().List().size())
            b->setIcon(QIcon(WPVATStatusPictures().List().at(picture)));
        else
            b->setText(QString::number(tag));
        header->addWidget(b);
        connect(b, &QToolButton::toggled, this, [this] { RunHandler([this] { DBGridChangeSelection(); }); });
        return b;
    };
    spNieczynny = toggle("spNieczynny", 0, QStringLiteral("nieczynni"));
    spCzynny = toggle("spCzynny", 1, QStringLiteral("czynni"));
    spZwolniony = toggle("spZwolniony", 2, QStringLiteral("zwolnieni"));
    spNieweryfikowany = toggle("spNieweryfikowany", 3, QStringLiteral("nieweryfikowani"));
    header->addStretch(1);
    positionsLayout->addLayout(header);
    BrowseDataSet2 = new TWFADODataSet(this);
    BrowseDataSet2->setObjectName(QStringLiteral("BrowseDataSet2"));
    if (DataM) BrowseDataSet2->SetConnection(DataM->BrowseConnection);
    BrowseDataSet2->SqlSource = QStringLiteral(
        "select ID, NIPL, STATUS_VAT, PERSONALIA, DataSprawdzenia,IDSprawdzenia, STATUS_VAT_TEXT from KP_V_VAT_STATUS");
    BrowseDataSet2->SqlMainID = QStringLiteral("ID");
    BrowseDataSet2->SqlOrder = QStringLiteral("NIPL");
    BrowseDataSet2->SqlMainFilter = QStringLiteral("IDSprawdzenia = :naglowek");
    BrowseDataSet2->SetParam(QStringLiteral("naglowek"), 0);
    DBGrid2 = new TWFDBGrid(PanelPozycje);
    DBGrid2->setObjectName(QStringLiteral("DBGrid2"));
    DBGrid2->IniSection = QStringLiteral("FVATWeryfikacjeBDBGrid2");
    DBGrid2->SetDataSet(BrowseDataSet2);
    DBGrid2->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid2->AddCol(QStringLiteral("NIPL"), QStringLiteral("NIP"), 100);
    DBGrid2->AddCol(QStringLiteral("STATUS_VAT"), QStringLiteral("Status"), 130);
    DBGrid2->AddCol(QStringLiteral("PERSONALIA"), QStringLiteral("Sprawdzający"), 130);
    DBGrid2->AddCol(QStringLiteral("DataSprawdzenia"), QStringLiteral("Data weryfikacji"), 90, dormo::db::ColumnKind::Date);
    const auto periods = [this](const QString& column, const QString& caption) {
        auto* component = new TFCOkresy(this, column, caption, 105);
        component->ListKind = Kind;
        FilterComponents.append(component);
    };
    periods(QStringLiteral("DataSprawdzenia"), QStringLiteral("Okresy (data weryfikacji)"));
    periods(QStringLiteral("OkresOd"), QStringLiteral("Początek okresu"));
    periods(QStringLiteral("OkresDo"), QStringLiteral("Koniec okresu"));
    FilterComponents.append(new TFCObiektPowiazanyZWeryfVAT(this));
    StatusNames = QStringLiteral("0=nieczynny\r\n1=czynny\r\n2=zwolniony\r\n3=nieweryfikowany\r\n4=przeterminowany")
                      .split(QStringLiteral("\r\n"));
    DBGrid2->OnDrawCell = [this](TWFDBGrid& grid, int column, QString& text, const QRect& rect, QPainter& canvas) {
        if (column != 1) return;
        bool number = false;
        const int code = text.trimmed().toInt(&number);
        QString cell = number ? QString::number(code) : QStringLiteral("-2");
        const QString shown = cell;
        TDataM::DrawGridIconList(grid, column, cell, rect, canvas, column, statusPicture(number ? code : -2), shown,
                                 WPVATStatusPictures().List(), StatusNames);
        text = cell;
    };
    positionsLayout->addWidget(DBGrid2, 1);
    Splitter->addWidget(PanelLista);
    Splitter->addWidget(PanelPozycje);
    // Right of the filter tree, where the base put the list alone.
    Splitter1->insertWidget(1, Splitter);
    Splitter1->setStretchFactor(1, 1);
    Splitter->setSizes({kDesignedListWidth, kDesignedListWidth});
    Splitter->setChildrenCollapsible(false);
    m_designedWidth = kDesignedListWidth;

    BInsert->hide();
    BUpdate->hide();
    if (WFShortcutIns) WFShortcutIns->hide();
    if (WFShortcutUpd) WFShortcutUpd->hide();
    mDodaj->setVisible(false);
    mPopraw->setVisible(false);
    BDrukuj->show();
    if (LDrukujShortcut) LDrukujShortcut->show();

    disconnect(BDel, &QPushButton::clicked, this, nullptr);
    disconnect(mUsun, &QAction::triggered, this, nullptr);
    connect(BDel, &QPushButton::clicked, this, [this] { RunHandler([this] { BDelWeryfikacjaClick(); }); });
    connect(mUsun, &QAction::triggered, this, [this] { RunHandler([this] { BDelWeryfikacjaClick(); }); });
    disconnect(BDrukuj, &QPushButton::clicked, this, nullptr);
    connect(BDrukuj, &QPushButton::clicked, this, [this] { RunHandler([this] { BDrukujWeryfikacjaClick(); }); });
    // The positions follow the list's current row, also after the list was read again.
    connect(DBGrid, &TWFDBGrid::Reloaded, this, [this] {
        if (DBGrid->selectionModel())
            connect(DBGrid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
                    &TFVATWeryfikacjeB::selectionMoved, Qt::UniqueConnection);
        RunHandler([this] { DBGridChangeSelection(); });
    });
    connect(DBGrid, &TWFDBGrid::DontHaveRows, this, [this] { RunHandler([this] { DBGridChangeSelection(); }); });
}

void TFVATWeryfikacjeB::ApplyFilter(bool reset)
{
    BrowseDataSet->SetParam(QStringLiteral("firma"), TAktualnaFirma::ID);
    TFBrowserTree::ApplyFilter(reset);
}

void TFVATWeryfikacjeB::selectionMoved()
{
    RunHandler([this] { DBGridChangeSelection(); });
}

QList<QToolButton*> TFVATWeryfikacjeB::toggles() const
{
    return {spNieczynny, spCzynny, spZwolniony, spNieweryfikowany};
}

QList<int> TFVATWeryfikacjeB::PressedStatuses()
{
    QList<int> pressed;
    QStringList hints;
    for (QToolButton* b : toggles())
        if (b->isChecked()) {
            pressed << b->property("tag").toInt();
            hints << b->toolTip();
        }
    StatusFilterCaption = hints.isEmpty() ? QString() : QStringLiteral("Podatnicy : ") + hints.join(QStringLiteral(", "));
    return pressed;
}

void TFVATWeryfikacjeB::DBGridChangeSelection()
{
    const int id = DBGrid->HasRows() ? DBGrid->CurrentValue(QStringLiteral("ID")).toInt() : 0;
    const QList<int> pressed = PressedStatuses();
    QString filter = QStringLiteral("IDSprawdzenia = :naglowek");
    BrowseDataSet2->SetParam(QStringLiteral("naglowek"), id);
    if (!pressed.isEmpty()) {
        QStringList names;
        for (int status : pressed) {
            const QString name = QStringLiteral("status") + QString::number(names.size());
            names << u':' + name;
            BrowseDataSet2->SetParam(name, status);
        }
        filter += QStringLiteral(" and STATUS_VAT in (") + names.join(QStringLiteral(", ")) + u')';
    }
    BrowseDataSet2->SqlMainFilter = filter;
    if (DBGrid2->Initialized())
        DBGrid2->RefreshIt();
    else
        DBGrid2->Init();
}

void TFVATWeryfikacjeB::FormShow()
{
    TFBrowserTree::FormShow();
    if (!DataM || !DataM->Ini()) return;
    const QStringList values = DataM->Ini()->ReadSectionValues(PositionSection());
    const QString width = TIniFile::ValueIn(values, QStringLiteral("BrowserWidth"), QString());
    if (width.isEmpty()) return;
    bool number = false;
    const int stored = width.toInt(&number);
    // A width that is not a number keeps the designed one rather than hiding the list, and the
    // positions always keep a part of the window.
    const int total = std::max(Splitter->width(), 2 * m_designedWidth);
    const int shown = std::clamp(number && stored >= 0 ? stored : m_designedWidth, 0, total * 2 / 3);
    Splitter->setSizes({shown, total - shown});
    const QSignalBlocker blockers[] = {QSignalBlocker(spNieczynny), QSignalBlocker(spCzynny),
                                       QSignalBlocker(spZwolniony), QSignalBlocker(spNieweryfikowany)};
    for (QToolButton* b : toggles())
        b->setChecked(TIniFile::ValueIn(values, b->objectName(), QStringLiteral("0")).toInt() != 0);
    DBGridChangeSelection();
}

void TFVATWeryfikacjeB::closeEvent(QCloseEvent* event)
{
    RunHandler([this] {
        if (!DataM) return;
        const QString section = PositionSection();
        DataM->WriteIni(section, QStringLiteral("BrowserWidth"), QString::number(Splitter->sizes().value(0)));
        for (QToolButton* b : toggles())
            DataM->WriteIni(section, b->objectName(), b->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
    });
    TFBrowserTree::closeEvent(event);
}

void TFVATWeryfikacjeB::BDelWeryfikacjaClick()
{
    if (!BDel->isEnabled() || !DBGrid->HasRows()) return;
    CheckGridRowsNotLocked(DBGrid, QStringLiteral("DataSprawdzenia"), QStringLiteral("KP_VAT_WERYFIKACJE"),
                           TAktualnaFirma::ID);
    BDelClick();
    DBGridChangeSelection();
}

void TFVATWeryfikacjeB::BDrukujWeryfikacjaClick()
{
    if (!DBGrid->HasRows()) return;
    const int id = DBGrid->CurrentValue(QStringLiteral("ID")).toInt();
    TADOConnection& connection = *DataM->BrowseConnection;
    const QString title = connection
                              .Scalar(QStringLiteral("select TYTUL_RAPORTU from KP_V_VAT_WERYFIKACJE where ID = :id"),
                                      {{QStringLiteral("id"), id}})
                              .toString();
    CheckAccess(QStringLiteral("KP.Rap.Inne.Wypos"), true, 0);
    ReportRecord record = NewReportRecord();
    const int company = TAktualnaFirma::ID;
    record[0] = company;
    record[1] = Dormos::WczytajAdresFirmy(connection, company, KoniecMiesiacaAktualnego.Date());
    const auto firm = connection.Query(QStringLiteral("select coalesce(NAZWA_PELNA, NAZWA), NIP from FIRMA where "
                                                      "ID_FIRMY = :id"),
                                       {{QStringLiteral("id"), company}});
    if (firm && !firm->AtEnd()) {
        record[2] = firm->Value(0).toString();
        record[3] = firm->Value(1).toString();
    }
    record[4] = int(MiesiacAktualny.Miesiac);
    record[5] = int(MiesiacAktualny.Rok);
    record[40] = id;
    QStringList codes;
    for (int status : PressedStatuses())
        codes << QString::number(status);
    record[41] = StatusFilterCaption;
    record[42] = title;
    record[43] = codes.join(u',');
    DataM->RunReport(QString::fromLatin1(ReportName), 1, record, true, &connection);
}

ReportPlugin StatusVATWeryfikacjeReport()
{
    ReportPlugin plugin;
    plugin.PrintReport2 = [](int, TADOConnection* connection, int, int, bool toPrinter, ReportRecord& record,
                             const PrintParameters&, QString& result, TPrinter& printer) {
        if (!connection) throw Exception(QStringLiteral("Brak połączenia z bazą danych."));
        const StatementPrint p = readStatement(*connection, record);
        if (toPrinter) {
            const std::unique_ptr<QPrinter> target = printer.Open();
            if (!target) throw Exception(QStringLiteral("Nie wybrano drukarki."));
            printStatement(*target, p);
            return;
        }
        result = statementText(p);
    };
    plugin.PrintReport = [](int, TADOConnection* connection, int, int, int outputKind, ReportRecord& record,
                            TPrinter& printer, QString& fileName) {
        if (!connection) throw Exception(QStringLiteral("Brak połączenia z bazą danych."));
        const StatementPrint p = readStatement(*connection, record);
        if (outputKind == OutputText || outputKind == OutputPreview) {
            const QString text = statementText(p);
            if (outputKind == OutputPreview) {
                if (ReportDialogHooks) ReportDialogHooks->ShowReportResult(text);
                return;
            }
            QFile file(fileName);
            if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(text.toUtf8()) < 0)
                throw Exception(QStringLiteral("Nie można zapisać pliku ") + fileName + QStringLiteral(": ") +
                                file.errorString());
            return;
        }
        printStatement(*printer.OpenTarget(outputKind == OutputPrinter, fileName), p);
    };
    return plugin;
}

void RegisterVatVerification()
{
    RegisterVatVerificationDialog();
    RegisterBrowser({TFVATWeryfikacjeB::Kind},
                    [](QWidget* owner, int) -> TBrowserProtocol* { return new TFVATWeryfikacjeB(owner); });
    RegisterReportPlugin(QString::fromLatin1(TFVATWeryfikacjeB::ReportName), StatusVATWeryfikacjeReport());
    RegisterDeleteCascade(TFVATWeryfikacjeB::Kind, [](TADOConnection& connection, const QStringList& keys) {
        QVariantMap params;
        const QString in = BoundKeyList(keys, params);
        connection.Exec(QStringLiteral("delete from KP_VAT_STATUS_VAT where IDSprawdzenia") + in, params);
    });
}

#include "moc_VATWeryfikacjeB.cpp"

#include "dormo/ledger/IloscDokumentow.h"

#include <iterator>
#include <memory>

#include <QAbstractButton>
#include <QButtonGroup>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeySequence>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QVBoxLayout>

#include "dormo/access/GlobalSpecific.h"
#include "dormo/core/Data.h"
#include "dormo/core/Globals.h"
#include "dormo/core/ListReport.h"
#include "dormo/core/Scoped.h"
#include "dormo/core/WindowRegistry.h"
#include "dormo/ledger/PrintPreparation.h"
#include "platform/base/Context.h"
#include "platform/base/MsgBox.h"
#include "platform/base/UiService.h"
#include "platform/db/ADOConnection.h"
#include "platform/reports/ReportRegistry.h"
#include "platform/reports/RowSource.h"
#include "platform/tools/ListaParametrow.h"
#include "platform/vcl/DisplayFormat.h"
#include "platform/vcl/Exception.h"

using dormo::database::CompanySelection;
using dormo::database::DocumentCounts;

namespace {

constexpr int kCompaniesKind = 3;

// The grid's columns: the company row's field, its title and width.
struct GridColumn
{
    const char* field;
    const char* title;
    int width;
};
constexpr GridColumn kGridColumns[] = {{"NAZWA", "NAZWA", 227}, {"NIP", "NIP", 86}, {"X", "X", 61},
                                       {"XD", "XD", 61},       {"XR", "XR", 61},  {"RV", "RV", 61},
                                       {"TOTAL", "Razem", 61}};

bool inCompanyContext()
{
    return Ctx && Ctx->GetState() == TContext::Company;
}

// The summary's lines: the value's name and what it counts.
struct SummaryLine
{
    const char* name;
    const char* meaning;
};
const SummaryLine kSummary[] = {
    {"X", "Zapisy tylko w księdze, bez pochodzących z zaksięgowanych dowodów wewnętrznych"},
    {"XD", "Zapisy tylko w księdze pochodzące z zaksięgowanych dowodów wewnętrznych"},
    {"RV", "Zapisy tylko w rejestrach VAT "},
    {"XR", "Zapisy w księdze i rejestrach VAT"},
    {"TOTAL", "RAZEM ilość dokumentów"},
    {"ILOSC", "Ilość firm"},
};

QLabel* summaryLabel(QWidget* parent, const QString& text, bool bold = false)
{
    auto* label = new QLabel(text, parent);
    if (bold) {
        QFont font = label->font();
        font.setBold(true);
        label->setFont(font);
    }
    return label;
}

} // namespace

TFXFIloscDokumentow::TFXFIloscDokumentow(QWidget* owner) : TFFormatka(owner)
{
    setObjectName(QStringLiteral("FXFIloscDokumentow"));
    setWindowTitle(QStringLiteral("Raport o ilości dokumentów  wprowadzonych do księgi i rejestrów VAT"));
    LName->setText(windowTitle());
    BOK->hide();
    WFLZapisz->hide();
    BAnuluj->setText(QStringLiteral("Zamknij"));
    BDrukuj = new QPushButton(QStringLiteral("&Drukuj"), Panel1);
    BDrukuj->setObjectName(QStringLiteral("BDrukuj"));
    if (auto* bottom = qobject_cast<QHBoxLayout*>(Panel1->layout()))
        bottom->insertWidget(0, BDrukuj);
    auto* printKey = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_D), this);
    connect(printKey, &QShortcut::activated, this, [this] {
        if (BDrukuj->isEnabled())
            BDrukuj->click();
    });

    auto* layout = new QVBoxLayout(Client);
    auto* top = new QHBoxLayout;
    layout->addLayout(top);

    rgWyborFirmy = new QGroupBox(QStringLiteral(" Wybór firm"), Client);
    rgWyborFirmy->setObjectName(QStringLiteral("rgWyborFirmy"));
    auto* choiceLayout = new QGridLayout(rgWyborFirmy);
    m_choices = new QButtonGroup(this);
    rbBiezaca = new QRadioButton(QStringLiteral("Bieżąca firma"), rgWyborFirmy);
    rbWybrane = new QRadioButton(QStringLiteral("Wybrane firmy"), rgWyborFirmy);
    rbWszystkie = new QRadioButton(QStringLiteral("Wszystkie firmy"), rgWyborFirmy);
    m_choices->addButton(rbBiezaca, 0);
    m_choices->addButton(rbWybrane, 1);
    m_choices->addButton(rbWszystkie, 2);
    btWybierze = new QPushButton(QStringLiteral("Wybierz"), rgWyborFirmy);
    btWybierze->setObjectName(QStringLiteral("btWybierze"));
    btClear = new QPushButton(QStringLiteral("Wyczyść listę"), rgWyborFirmy);
    btClear->setObjectName(QStringLiteral("btClear"));
    choiceLayout->addWidget(rbBiezaca, 0, 0);
    choiceLayout->addWidget(rbWybrane, 1, 0);
    choiceLayout->addWidget(btWybierze, 1, 1);
    choiceLayout->addWidget(btClear, 1, 2);
    choiceLayout->addWidget(rbWszystkie, 2, 0);
    top->addWidget(rgWyborFirmy);

    gbZakreDat = new QGroupBox(QStringLiteral("Zakres dat wprowadzenia dokumentu"), Client);
    gbZakreDat->setObjectName(QStringLiteral("gbZakreDat"));
    auto* dates = new QHBoxLayout(gbZakreDat);
    cbDataOd = new QDateEdit(gbZakreDat);
    cbDataOd->setObjectName(QStringLiteral("cbDataOd"));
    cbDataDo = new QDateEdit(gbZakreDat);
    cbDataDo->setObjectName(QStringLiteral("cbDataDo"));
    for (QDateEdit* edit : {cbDataOd, cbDataDo}) {
        edit->setCalendarPopup(true);
        edit->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    }
    btUstaw = new QPushButton(QStringLiteral("Ustaw"), gbZakreDat);
    btUstaw->setObjectName(QStringLiteral("btUstaw"));
    dates->addWidget(new QLabel(QStringLiteral("Od"), gbZakreDat));
    dates->addWidget(cbDataOd);
    dates->addWidget(new QLabel(QStringLiteral("do"), gbZakreDat));
    dates->addWidget(cbDataDo);
    dates->addWidget(btUstaw);
    top->addWidget(gbZakreDat);

    dbListaFirm = new QTableWidget(0, int(std::size(kGridColumns)), Client);
    dbListaFirm->setObjectName(QStringLiteral("dbListaFirm"));
    dbListaFirm->setSelectionBehavior(QAbstractItemView::SelectRows);
    dbListaFirm->setEditTriggers(QAbstractItemView::NoEditTriggers);
    dbListaFirm->verticalHeader()->hide();
    dbListaFirm->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    for (int c = 0; c < int(std::size(kGridColumns)); ++c) {
        dbListaFirm->setHorizontalHeaderItem(c, new QTableWidgetItem(QString::fromUtf8(kGridColumns[c].title)));
        dbListaFirm->setColumnWidth(c, kGridColumns[c].width);
    }
    layout->addWidget(dbListaFirm, 1);

    auto* bottomRow = new QHBoxLayout;
    layout->addLayout(bottomRow);
    auto* summary = new QGroupBox(Client);
    summary->setObjectName(QStringLiteral("gbPodsumowanie"));
    auto* grid = new QGridLayout(summary);
    grid->addWidget(summaryLabel(summary, QStringLiteral("Kolumna "), true), 0, 0);
    grid->addWidget(summaryLabel(summary, QStringLiteral("Ilość"), true), 0, 2);
    int row = 1;
    for (const SummaryLine& line : kSummary) {
        const QString name = QString::fromLatin1(line.name);
        const bool total = name == u"TOTAL" || name == u"ILOSC";
        grid->addWidget(summaryLabel(summary, name, total), row, 0);
        grid->addWidget(summaryLabel(summary, QString::fromUtf8(line.meaning), total), row, 1);
        QLabel* value = summaryLabel(summary, QString(), total);
        value->setObjectName(QStringLiteral("lb") + name);
        value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        grid->addWidget(value, row, 2);
        Podsumowanie.insert(name, value);
        ++row;
    }
    bottomRow->addWidget(summary, 2);
    auto* tip = new QGroupBox(QStringLiteral("Uwaga !!"), Client);
    auto* tipLayout = new QVBoxLayout(tip);
    lbUwaga = new QLabel(tip);
    lbUwaga->setObjectName(QStringLiteral("lbUwaga"));
    lbUwaga->setWordWrap(true);
    tipLayout->addWidget(lbUwaga);
    bottomRow->addWidget(tip, 1);
    resize(820, 560);

    connect(m_choices, &QButtonGroup::idClicked, this, [this] { RunHandler([this] { rgWyborFirmyClick(rgWyborFirmy); }); });
    for (QDateEdit* edit : {cbDataOd, cbDataDo})
        connect(edit, &QDateEdit::dateChanged, this, [this, edit] { RunHandler([this, edit] { rgWyborFirmyClick(edit); }); });
    connect(btUstaw, &QPushButton::clicked, this, [this] { RunHandler([this] { btUstawClick(); }); });
    connect(btWybierze, &QPushButton::clicked, this, [this] { RunHandler([this] { btWybierzeClick(); }); });
    connect(btClear, &QPushButton::clicked, this, [this] { RunHandler([this] { btClearClick(); }); });
    connect(BDrukuj, &QPushButton::clicked, this, [this] { RunHandler([this] { BDrukujClick(); }); });

    // The month worked in: the company's current month, else today's.
    const bool company = inCompanyContext();
    const QDate first = company ? QDate(MiesiacAktualny.Rok, MiesiacAktualny.Miesiac, 1)
                                : QDate(QDate::currentDate().year(), QDate::currentDate().month(), 1);
    {
        const QSignalBlocker blockFrom(cbDataOd);
        const QSignalBlocker blockTo(cbDataDo);
        cbDataOd->setDate(first);
        cbDataDo->setDate(first.addMonths(1).addDays(-1));
    }
    UstawWybor(company ? 0 : -1);
    rgWyborFirmyClick(rgWyborFirmy);
    lbUwaga->setText(QStringLiteral("\n1.\tRaport przedstawia ilość dokumentów wprowadzonych do programu, bez względu "
                                    "na to, czy zostały one potem usunięte, czy też nie. \n\n\n2.\tDo prawidłowego "
                                    "działania raportu niezbędne jest uruchomienie monitorowania dokumentów dostępne "
                                    "na formatce \"Konfiguracja\" na pozycji \"Aktywność użytkowników\""));
}

int TFXFIloscDokumentow::Wybor() const
{
    return m_choices->checkedId();
}

void TFXFIloscDokumentow::UstawWybor(int choice)
{
    if (QAbstractButton* button = m_choices->button(choice)) {
        button->setChecked(true);
        return;
    }
    // No choice: the group lets no button go unchecked while it is exclusive.
    m_choices->setExclusive(false);
    for (QAbstractButton* button : m_choices->buttons())
        button->setChecked(false);
    m_choices->setExclusive(true);
}

QList<int> TFXFIloscDokumentow::chooseCompanies()
{
    ListaParametrow.AddParametr(QStringLiteral("WybierzZaznacz"), 1);
    // The companies chosen before show marked.
    QStringList marked;
    for (int id : m_chosen.ids)
        marked << QString::number(id);
    const QString first = m_chosen.ids.isEmpty() ? QStringLiteral("0") : QString::number(m_chosen.ids.first());
    const QString chosen = DataM->SelectFromBrowser(kCompaniesKind, first, nullptr, false, 0, &marked);
    QList<int> ids;
    if (chosen.isEmpty() || chosen == u"0")
        return ids;
    for (const QString& key : marked) {
        bool ok = false;
        const int id = key.toInt(&ok);
        if (!ok)
            throw Exception(QStringLiteral("Niepoprawny identyfikator firmy: ") + key);
        ids << id;
    }
    return ids;
}

void TFXFIloscDokumentow::rgWyborFirmyClick(QObject* sender)
{
    const int choice = Wybor();
    btWybierze->setEnabled(choice == 1);
    btClear->setEnabled(choice == 1);
    TWaitCursor wait;
    dbListaFirm->setRowCount(0);
    try {
        CompanySelection companies;
        switch (choice) {
        case 0:
            if (!inCompanyContext()) {
                MsgBoxAlert(QStringLiteral("Program nie pracuje w kontekście firmy. Użyj opcji 'Wybrane firmy' żeby "
                                           "uzyskać wyniki"));
                UstawWybor(1);
                btWybierze->setEnabled(true);
                btClear->setEnabled(true);
                return;
            }
            companies = CompanySelection::Of({TAktualnaFirma::ID});
            break;
        case 1:
            if (m_chosen.kind == CompanySelection::Kind::None && sender != btClear) {
                const QList<int> ids = chooseCompanies();
                if (ids.isEmpty())
                    return;
                m_chosen = CompanySelection::Of(ids);
            }
            companies = m_chosen;
            break;
        case 2:
            companies = CompanySelection::Everything();
            break;
        default:
            break;
        }
        showCounts(dormo::database::CountDocuments(*DataM->BrowseConnection, cbDataOd->date(), cbDataDo->date(),
                                                   companies));
        BDrukuj->setEnabled(choice >= 0);
    } catch (const Exception& e) {
        throw Exception(QStringLiteral("Wystąpił błąd podczas wykonywania procedury rgWyborFirmyClick.\n") + e.Message);
    }
}

void TFXFIloscDokumentow::showCounts(const DocumentCounts& counts)
{
    QList<int> fields;
    for (const GridColumn& column : kGridColumns)
        fields << int(counts.companies.columns.indexOf(QString::fromLatin1(column.field)));
    dbListaFirm->setRowCount(int(counts.companies.rows.size()));
    for (int r = 0; r < int(counts.companies.rows.size()); ++r) {
        const QVariantList& values = counts.companies.rows[size_t(r)];
        for (int c = 0; c < fields.size(); ++c) {
            auto* item = new QTableWidgetItem(values.value(fields[c]).toString());
            if (c >= 2)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            dbListaFirm->setItem(r, c, item);
        }
    }
    if (counts.summary.rows.empty())
        return;
    const QVariantList& totals = counts.summary.rows.front();
    for (auto it = Podsumowanie.begin(); it != Podsumowanie.end(); ++it)
        it.value()->setText(totals.value(int(counts.summary.columns.indexOf(it.key()))).toString());
}

void TFXFIloscDokumentow::btUstawClick()
{
    Dormos::TFZakresDat dialog(this);
    dialog.SetDateParams(TAktualnaFirma::ID, cbDataOd->date().year(), {cbDataOd->date(), cbDataDo->date()});
    if (UiService::Current().RunModal(dialog) != QDialog::Accepted)
        return;
    const Dormos::TOkresWydruku range = dialog.Okres();
    {
        const QSignalBlocker blockFrom(cbDataOd);
        const QSignalBlocker blockTo(cbDataDo);
        cbDataOd->setDate(range.Od);
        cbDataDo->setDate(range.Do);
    }
    rgWyborFirmyClick(btUstaw);
}

void TFXFIloscDokumentow::btWybierzeClick()
{
    const QList<int> ids = chooseCompanies();
    if (!ids.isEmpty())
        m_chosen = CompanySelection::Of(ids);
    rgWyborFirmyClick(btWybierze);
}

void TFXFIloscDokumentow::btClearClick()
{
    m_chosen = CompanySelection::Nothing();
    rgWyborFirmyClick(btClear);
}

void TFXFIloscDokumentow::BDrukujClick()
{
    CheckAccess(QStringLiteral("KP.Admin.RapIleDokum.Wydruk"), true, 0);
    ReportRecord record = NewReportRecord();
    record[SlotFrom] = cbDataOd->date();
    record[SlotTo] = cbDataDo->date();
    switch (Wybor()) {
    case 0:
        record[SlotCompanies] = QString::number(TAktualnaFirma::ID);
        break;
    case 1:
        record[SlotCompanies] = m_chosen.Text();
        break;
    case 2:
        record[SlotCompanies] = CompanySelection::Everything().Text();
        break;
    default:
        break;
    }
    DataM->RunReport(QString::fromLatin1(ReportName), 0, record, true);
}

// ---- the printout -------------------------------------------------------------------------------

namespace {

// The company rows of the printout, then the totals.
std::unique_ptr<ReportRowSource> documentCountRows(TADOConnection* connection, const ReportRecord& record)
{
    if (!connection)
        throw Exception(QStringLiteral("Brak połączenia z bazą danych."));
    const QVariant companies = record.value(TFXFIloscDokumentow::SlotCompanies);
    const CompanySelection which =
        companies.isNull() ? CompanySelection::Nothing() : CompanySelection::FromText(companies.toString());
    const DocumentCounts counts =
        dormo::database::CountDocuments(*connection, record.value(TFXFIloscDokumentow::SlotFrom).toDate(),
                                        record.value(TFXFIloscDokumentow::SlotTo).toDate(), which);
    QList<ReportColumn> columns;
    QList<int> fields;
    for (const GridColumn& column : kGridColumns) {
        const QString field = QString::fromLatin1(column.field);
        columns.append({QString::fromUtf8(column.title),
                        field == u"NAZWA" || field == u"NIP" ? ReportColumnType::Text : ReportColumnType::Integer, 0});
        fields << int(counts.companies.columns.indexOf(field));
    }
    QList<QVariantList> rows;
    for (const QVariantList& values : counts.companies.rows) {
        QVariantList row;
        for (int field : fields)
            row << values.value(field);
        rows << row;
    }
    const QVariantList& totals = counts.summary.rows.front();
    const auto total = [&](const char* name) { return totals.value(int(counts.summary.columns.indexOf(QString::fromLatin1(name)))); };
    rows << QVariantList{QStringLiteral("RAZEM (firm: %1)").arg(total("ILOSC").toInt()), QString(), total("X"),
                         total("XD"), total("XR"), total("RV"), total("TOTAL")};
    return std::make_unique<ListRowSource>(columns, rows);
}

QVariantList documentCountTitle(const ReportRecord& record)
{
    return {QStringLiteral("Raport o ilości dokumentów wprowadzonych do księgi i rejestrów VAT od %1 do %2")
        .arg(DisplayDate(record.value(TFXFIloscDokumentow::SlotFrom).toDate()),
             DisplayDate(record.value(TFXFIloscDokumentow::SlotTo).toDate()))};
}

} // namespace

void RegisterDocumentCountReport()
{
    RegisterWindow(QStringLiteral("TFXFIloscDokumentow"), [](QWidget* owner) {
        TFXFIloscDokumentow window(owner);
        return window.ShowModal();
    });
    RegisterReportPlugin(QString::fromLatin1(TFXFIloscDokumentow::ReportName),
                         ListReport(documentCountRows, documentCountTitle));
}

#include "moc_IloscDokumentow.cpp"

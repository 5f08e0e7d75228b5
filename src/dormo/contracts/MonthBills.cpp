#include "dormo/contracts/MonthBills.h"

#include <cmath>

#include <QAction>
#include <QDateTime>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

#include "dormo/core/Data.h"
#include "dormo/core/DocumentSaves.h"
#include "dormo/core/Globals.h"
#include "dormo/framework/FrBrowser.h"
#include "dormo/framework/FrHistoriaDokumentu.h"
#include "platform/db/ADOCommand.h"
#include "platform/db/ADOConnection.h"
#include "platform/grid/WFADODataSet.h"
#include "platform/grid/WFDBGrid.h"
#include "platform/vcl/FormatDateTime.h"

namespace {

constexpr int kMonthBillKind = 121;

} // namespace

QDate AccountingMonthStart()
{
    return QDate(MiesiacAktualny.Rok, MiesiacAktualny.Miesiac, 1);
}

QVariantMap MonthBillsParams(const QDate& first)
{
    return {{QStringLiteral("firma"), TAktualnaFirma::ID},
            {QStringLiteral("od"), first.toString(Qt::ISODate)},
            {QStringLiteral("do"), first.addMonths(1).toString(Qt::ISODate)}};
}

QString OutdatedRatesCondition(const TStawkiZUS& stawki, QVariantMap& params)
{
    const std::pair<const char*, double> rates[] = {
        {"E", stawki.Emerytalne}, {"RP", stawki.Rentowe_Platnik}, {"RU", stawki.Rentowe_Ubezp},
        {"C", stawki.Chorobowe},  {"W", stawki.Wypadkowe},        {"Z", stawki.Zdrowotne_P}};
    QStringList parts;
    for (const auto& [column, rate] : rates) {
        const QString name = QStringLiteral("st_") + QLatin1String(column);
        params.insert(name, rate);
        parts << QStringLiteral("abs(B.RACHUNEK_%1 - :%2) >= 0.005").arg(QLatin1String(column), name);
    }
    return u'(' + parts.join(QStringLiteral(" or ")) + u')';
}

QString BillNumbersText(const QStringList& numbers)
{
    QString text;
    for (int i = 0; i < numbers.size(); ++i) {
        if (i > 0) text += QStringLiteral(", ");
        if (i > 0 && i % 10 == 0) text += QStringLiteral("\r\n");
        text += numbers.at(i);
    }
    return text;
}

QString BillHistoryText(TADOConnection& connection, int employee, int contract, const QString& what)
{
    const QString person =
        connection
            .Scalar(QStringLiteral("select NAZWISKO || ' ' || IMIE_1 from PRACOWNIK where ID_PRACOWNIKA = :id"),
                    {{QStringLiteral("id"), employee}})
            .toString();
    const QString number =
        connection.Scalar(QStringLiteral("select NUMER from KP_UMOWA where ID = :id"), {{QStringLiteral("id"), contract}})
            .toString();
    return QStringLiteral("P:") + person + QStringLiteral(" U:") + number + QStringLiteral(" R:") + what;
}

void RecordBillHistory(TADOConnection& connection, int billId, const QString& text, QWidget* form)
{
    if (!DataM) return;
    // The rows join the posting's transaction: they go on the posting's connection.
    RecordDocumentSave(connection, TFrHistoriaDokumentu::IsHistoryMonitored(kMonthBillKind), kMonthBillKind,
                       0, billId, text.left(50), TAktualnaFirma::ID, 0, TAktualnaFirma::Nazwa, form);
}

TFMonthBills::TFMonthBills(QWidget* owner, const QString& columns, const QString& filter)
    : TFFormatka(owner), m_first(AccountingMonthStart())
{
    SetSizeable(true);
    LabelName->setText(QStringLiteral("Miesiąc wystawienia rachunków :"));
    LName->setText(FormatDateTime(QStringLiteral("mmmm yyyy"), QDateTime(m_first, QTime(0, 0))));
    ShowTitleCaption(LabelName->text());
    BOK->hide();
    WFLZapisz->hide();
    BAnuluj->setText(QStringLiteral("Zamknij"));
    BDokumentyPowiazane->hide();

    BrowseDataSet = new TWFADODataSet(this);
    BrowseDataSet->setObjectName(QStringLiteral("BrowseDataSet"));
    BrowseDataSet->SetConnection(DataM ? DataM->BrowseConnection : nullptr);
    BrowseDataSet->SqlSource = QStringLiteral("select B.ID as id, B.RACHUNEK_NUMER as Rachunek_Numer, B.RACHUNEK_DATA as "
                                              "Rachunek_Data, P.NAZWISKO as Nazwisko, P.IMIE_1 as Imie_1, P.IMIE_2 as "
                                              "Imie_2, ") +
                               columns + QLatin1String(MonthBillsFrom);
    BrowseDataSet->SqlMainFilter = QString::fromLatin1(MonthBillsWhere).mid(7);
    BrowseDataSet->SqlFilter = filter;
    BrowseDataSet->SqlMainID = QStringLiteral("id");
    BrowseDataSet->SqlOrder = QStringLiteral("Rachunek_Numer");
    const QVariantMap params = MonthBillsParams(m_first);
    for (auto it = params.begin(); it != params.end(); ++it)
        BrowseDataSet->SetParam(it.key(), it.value());

    auto* layout = new QVBoxLayout(Client);
    DBGrid = new TWFDBGrid(Client);
    DBGrid->setObjectName(QStringLiteral("DBGrid"));
    DBGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    layout->addWidget(DBGrid, 1);
    m_buttons = new QGridLayout;
    layout->addLayout(m_buttons);

    BrowserMenu = new QMenu(this);
    BrowserMenu->setObjectName(QStringLiteral("BrowserMenu"));
    EksportujWidok1 = BrowserMenu->addAction(QStringLiteral("Eksportuj Widok"));
    EksportujWidok1->setObjectName(QStringLiteral("EksportujWidok1"));
    mDrukuj = BrowserMenu->addAction(QStringLiteral("Drukuj widok"));
    mDrukuj->setObjectName(QStringLiteral("mDrukuj"));
    DBGrid->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(DBGrid, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { BrowserMenu->popup(DBGrid->viewport()->mapToGlobal(at)); });
    connect(EksportujWidok1, &QAction::triggered, this,
            [this] { RunHandler([this] { DataM->ExportBrowser(DBGrid, windowTitle()); }); });
    connect(mDrukuj, &QAction::triggered, this, [this] { RunHandler([this] { DataM->PrintBrowser(DBGrid, windowTitle()); }); });
}

void TFMonthBills::addColumns(const QString& amountField, const QString& checkField, const QString& checkTitle)
{
    using dormo::db::ColumnKind;
    DBGrid->AddCol(QStringLiteral("Rachunek_Numer"), QStringLiteral("Numer"), 110);
    DBGrid->AddCol(QStringLiteral("Rachunek_Data"), QStringLiteral("Data"), 80, ColumnKind::Date);
    DBGrid->AddCol(QStringLiteral("Nazwisko"), QStringLiteral("Nazwisko"), 130);
    DBGrid->AddCol(QStringLiteral("Imie_1"), QStringLiteral("Imię"), 100);
    DBGrid->AddCol(amountField, QStringLiteral("Kwota"), 100, ColumnKind::Number);
    DBGrid->SetColumnFormat(amountField, QStringLiteral("#,##0.00"));
    DBGrid->AddCol(checkField, checkTitle, 80, ColumnKind::Boolean);
}

QPushButton* TFMonthBills::addButton(const char* name, const QString& caption, const QString& key)
{
    const int column = m_buttonCount++;
    auto* label = new QLabel(key, Client);
    label->setAlignment(Qt::AlignCenter);
    auto* button = new QPushButton(caption, Client);
    button->setObjectName(QString::fromLatin1(name));
    m_buttons->addWidget(label, 0, column);
    m_buttons->addWidget(button, 1, column);
    auto* shortcut = new QShortcut(QKeySequence(key), this);
    connect(shortcut, &QShortcut::activated, button, [button] {
        if (button->isEnabled()) button->click();
    });
    // Both commands follow the list: nothing to start on an empty month.
    connect(DBGrid, &TWFDBGrid::HaveRows, button, [button] { button->setEnabled(true); });
    connect(DBGrid, &TWFDBGrid::DontHaveRows, button, [button] { button->setEnabled(false); });
    button->setEnabled(false);
    return button;
}

#include "moc_MonthBills.cpp"

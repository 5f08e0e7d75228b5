#include "dormo/companies/DaneFirmy.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QShortcut>
#include <QTabWidget>
#include <QVBoxLayout>

#include "dormo/bookkeeping/LedgerTemplate.h"
#include "dormo/core/Browsers.h"
#include "dormo/core/Data.h"
#include "dormo/core/EditForms.h"
#include "dormo/core/Globals.h"
#include "dormo/core/WindowRegistry.h"
#include "dormo/framework/EditFormRunner.h"
#include "dormo/framework/FrInfoBox.h"
#include "database/procedures/LedgerTemplates.h"
#include "platform/base/MsgBox.h"
#include "platform/db/ADOConnection.h"
#include "platform/db/ADODataSet.h"
#include "platform/db/Field.h"
#include "platform/db/Parameters.h"
#include "platform/quenta/EQuenta.h"
#include "platform/tools/OpcjeSystemowe.h"

namespace {

// The event columns in slot order.
const char* const kDaneFirmyEventColumns[] = {"ID_ZDARZENIA_LISTA",
                                              "ID_ZDARZENIA_RACHUNKI",
                                              "ID_ZDARZENIA_ZUS",
                                              "ID_ZDARZENIA_AMORTYZACJA",
                                              "ID_ZDARZENIA_SAMOCHOD",
                                              "ID_ZDARZENIA_DETAL",
                                              "ID_ZDARZENIA_REJESTR",
                                              "ID_ZDARZENIA_WKOSZTY",
                                              "ID_ZDARZENIA_WPRZYCHODY",
                                              "ID_ZDARZENIA_ROZNICE_DODATNIE",
                                              "ID_ZDARZENIA_ROZNICE_UJEMNE",
                                              "ID_ZDARZENIA_PPK"};

struct DaneFirmyGroup
{
    const char* caption;
    const char* key; // empty: the group is hidden
};

const DaneFirmyGroup kDaneFirmyGroups[] = {
    {"  Listy płac   ", "Ctrl+1"},
    {"  Rachunki do umów cywilno - prawnych  ", "Ctrl+2"},
    {"  Składki ZUS", "Ctrl+3"},
    {"  Amortyzacja  ", "Ctrl+4"},
    {"  Koszty samochodu  ", "Ctrl+5"},
    {" Detal ", ""},
    {" Sprzedaż zbiorcza z Rejestru VAT ", "Ctrl+6"},
    {"Wyksięgowanie/księgowanie w koszty na podst art.24d PDOF", "Ctrl+7"},
    {"Księgowanie w przychody na podst art.24d PDOF", "Ctrl+8"},
    {"Księgowanie różnic kursowych dodatnich", "Ctrl+9"},
    {"Księgowanie różnic kursowych ujemnych", "Ctrl+0"},
    {"  Składki PPK pracodawcy", "Ctrl+A"},
};

const char* const kDaneFirmySettle[] = {"Rozliczaj  faktury MP",
                                        "Rozliczaj dokumenty VAT",
                                        "Rozliczaj dokumenty bez VAT",
                                        "Rozliczaj dokumenty bez kontrahenta",
                                        "Rozliczaj dokumenty dla właściciela",
                                        "Rozliczaj dokumenty dla pracownika"};

QString daneFirmyStatement(bool insert)
{
    QStringList columns;
    for (const char* column : kDaneFirmyEventColumns)
        columns << QString::fromLatin1(column);
    columns << QStringLiteral("Rozliczanie") << QStringLiteral("typ_ksiegowania_plac");
    if (insert) {
        QStringList values;
        for (const QString& column : columns)
            values << u':' + column;
        return QStringLiteral("insert into KP_DANE_FIRMY (ID, ") + columns.join(QStringLiteral(", ")) +
               QStringLiteral(") values (:ID, ") + values.join(QStringLiteral(", ")) + u')';
    }
    QStringList sets;
    for (const QString& column : columns)
        sets << column + QStringLiteral(" = :") + column;
    return QStringLiteral("update KP_DANE_FIRMY set ") + sets.join(QStringLiteral(", ")) +
           QStringLiteral(" where id = :id");
}

// Whether the business events (kind 12) are there to be chosen and shown.
bool daneFirmyEventsAvailable()
{
    return HasBrowser(12);
}

} // namespace

const QString& TFDaneFirmy::InsertSql()
{
    // Made when the window is first opened, not at the program's start.
    static const QString sql = daneFirmyStatement(true);
    return sql;
}

const QString& TFDaneFirmy::UpdateSql()
{
    static const QString sql = daneFirmyStatement(false);
    return sql;
}

TFDaneFirmy::TFDaneFirmy(QWidget* owner) : TFFormatkaEdit(owner)
{
    setObjectName(QStringLiteral("FDaneFirmy"));
    setWindowTitle(QStringLiteral("Konfiguracje parametrów księgowania."));
    auto* layout = new QVBoxLayout(Client);
    auto* header = new QLabel(QStringLiteral("Konfiguracje parametrów księgowania."), Client);
    layout->addWidget(header);
    PageControl1 = new QTabWidget(Client);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    layout->addWidget(PageControl1);

    // 1) Events.
    tsZdarzenia = new QWidget(PageControl1);
    tsZdarzenia->setObjectName(QStringLiteral("tsZdarzenia"));
    auto* eventsLayout = new QVBoxLayout(tsZdarzenia);
    auto* scroll = new QScrollArea(tsZdarzenia);
    scroll->setWidgetResizable(true);
    auto* events = new QWidget(scroll);
    auto* eventsColumn = new QVBoxLayout(events);
    for (int slot = 0; slot < EventSlots; ++slot) {
        const DaneFirmyGroup& g = kDaneFirmyGroups[slot];
        Grupy[slot] = new QGroupBox(QString::fromUtf8(g.caption), events);
        Grupy[slot]->setObjectName(QStringLiteral("gbZdarzenie%1").arg(slot));
        auto* row = new QHBoxLayout(Grupy[slot]);
        Tresc[slot] = new QLineEdit(Grupy[slot]);
        Tresc[slot]->setObjectName(QStringLiteral("eTresc%1").arg(slot));
        Tresc[slot]->setReadOnly(true);
        Tresc[slot]->setMaxLength(60);
        Kolumna[slot] = new QLineEdit(Grupy[slot]);
        Kolumna[slot]->setObjectName(QStringLiteral("eKolumna%1").arg(slot));
        Kolumna[slot]->setReadOnly(true);
        Kolumna[slot]->setMaximumWidth(60);
        BZdarzenie[slot] = new QPushButton(QStringLiteral("Wybierz"), Grupy[slot]);
        BZdarzenie[slot]->setObjectName(QStringLiteral("BZdarzenie%1").arg(slot));
        BZdarzenie[slot]->setProperty("tag", slot);
        row->addWidget(new QLabel(QStringLiteral("Treść"), Grupy[slot]));
        row->addWidget(Tresc[slot], 1);
        row->addWidget(new QLabel(QStringLiteral("Kolumna"), Grupy[slot]));
        row->addWidget(Kolumna[slot]);
        row->addWidget(BZdarzenie[slot]);
        const QString key = QString::fromLatin1(g.key);
        if (key.isEmpty()) {
            Grupy[slot]->hide();
        } else {
            row->addWidget(new QLabel(key, Grupy[slot]));
            auto* shortcut = new QShortcut(QKeySequence(key), this);
            connect(shortcut, &QShortcut::activated, this, [this, slot] {
                if (tsZdarzenia->isVisible() && BZdarzenie[slot]->isEnabled()) BZdarzenie[slot]->click();
            });
        }
        eventsColumn->addWidget(Grupy[slot]);
        connect(BZdarzenie[slot], &QPushButton::clicked, this,
                [this, slot] { RunHandler([this, slot] { BZdarzenieClick(slot); }); });
    }
    eventsColumn->addStretch();
    scroll->setWidget(events);
    eventsLayout->addWidget(scroll);
    PageControl1->addTab(tsZdarzenia, QStringLiteral("&1)  Zdarzenia gospodarcze "));

    // 2) Settlement.
    tsRozliczanie = new QWidget(PageControl1);
    tsRozliczanie->setObjectName(QStringLiteral("tsRozliczanie"));
    auto* settleLayout = new QVBoxLayout(tsRozliczanie);
    auto* settle = new QGroupBox(
        QStringLiteral(" Domyślne rozliczanie dokumentów w księdze/ewidencji/rejestrze VAT "), tsRozliczanie);
    auto* settleBoxes = new QVBoxLayout(settle);
    for (int bit = 0; bit < 6; ++bit) {
        Rozliczaj[bit] = new QCheckBox(QString::fromUtf8(kDaneFirmySettle[bit]), settle);
        Rozliczaj[bit]->setObjectName(QStringLiteral("cbRozliczaj%1").arg(1 << bit));
        settleBoxes->addWidget(Rozliczaj[bit]);
    }
    settleLayout->addWidget(settle);
    InfoBoxFr1 = new TInfoBoxFr(tsRozliczanie);
    InfoBoxFr1->setObjectName(QStringLiteral("InfoBoxFr1"));
    InfoBoxFr1->setMinimumHeight(110);
    settleLayout->addWidget(InfoBoxFr1);
    settleLayout->addStretch();
    PageControl1->addTab(tsRozliczanie, QStringLiteral("&2) Rozliczanie dokumentów "));

    // 3) Payroll.
    tsPlace = new QWidget(PageControl1);
    tsPlace->setObjectName(QStringLiteral("tsPlace"));
    auto* payrollLayout = new QVBoxLayout(tsPlace);
    rbBrutto = new QRadioButton(
        QStringLiteral("Księgowana jest wartość brutto list płac i umów cywilno-prawnych."), tsPlace);
    rbBrutto->setObjectName(QStringLiteral("rbBrutto"));
    rbBruttoBezSkladek = new QRadioButton(
        QStringLiteral("Księgowana jest wartość brutto pomniejszona o składki ubezpieczenia płacone przez"),
        tsPlace);
    rbBruttoBezSkladek->setObjectName(QStringLiteral("rbBruttoBezSkladek"));
    auto* continued =
        new QLabel(QStringLiteral("pracownika. Składki pracownika są dodawane do dowodu wewnętrznego "
                                  "tworzonego podczas generacji rozliczenia ZUS."),
                   tsPlace);
    continued->setWordWrap(true);
    payrollLayout->addWidget(rbBrutto);
    payrollLayout->addWidget(rbBruttoBezSkladek);
    payrollLayout->addWidget(continued);
    payrollLayout->addStretch();
    PageControl1->addTab(tsPlace, QStringLiteral("&3) Płace"));

    InsertCommand->SetCommandText(InsertSql());
    UpdateCommand->SetCommandText(UpdateSql());
    ExecuteOnSave = true;
    BDokumentyPowiazane->hide();

    // The bindings of the fourteen slots.
    for (int slot = 0; slot < EventSlots; ++slot)
        AddBinding(QString::fromLatin1(kDaneFirmyEventColumns[slot]), 'i', &Wartosci[slot]);
    AddBinding(QStringLiteral("Rozliczanie"), 'i', &Wartosci[12]);
    AddBinding(QStringLiteral("typ_ksiegowania_plac"), 'i', &Wartosci[13]);
    // A flat-rate company books neither events nor payroll here.
    m_flatRate = TAktualnaFirma::IdRodzaju == 3;
    if (m_flatRate) {
        PageControl1->setCurrentWidget(tsRozliczanie);
        PageControl1->setTabVisible(PageControl1->indexOf(tsZdarzenia), false);
        PageControl1->setTabVisible(PageControl1->indexOf(tsPlace), false);
        for (int slot : {0, 1, 2, 4, 5, 7, 8}) {
            Grupy[slot]->setEnabled(false);
            BZdarzenie[slot]->setEnabled(false);
        }
    }
    // Collective sales from the VAT register only for a VAT payer.
    if (!TAktualnaFirma::PlatnikVAT) {
        Grupy[6]->setEnabled(false);
        BZdarzenie[6]->setEnabled(false);
    }
    // The note under the slots: these are defaults that each entry form may change.
    InfoBoxFr1->SetMessage(
        QStringLiteral("Uwaga!"),
        QStringLiteral(
            "Konfiguracja ta ustala jedynie domyślne zachowanie systemu przy dodawaniu zapisów "
            "odpowiadającym "
            "wymienionym wyżej kategoriom. Na formatce zapisu można zmienić ten parametr. \r\nKonfiguracje "
            "odnoszące się do dokumentów VAT nie dotyczą Małego Podatnika. Jeśli podmiot jest Małym "
            "podatnikiem, to rozliczanie dokumentów VAT jest obligatoryjne."));
}

void TFDaneFirmy::PrepareForm(bool /*prepare*/)
{
    setWindowTitle(QStringLiteral("Edycja parametrów księgowania"));
    LName->setText(TAktualnaFirma::Nazwa);
    if (Mode == 1 || !RowData) {
        Wartosci.fill(0);
        for (QCheckBox* box : Rozliczaj)
            box->setChecked(false);
        return;
    }
    LoadBindings(RowData);
    SetObjectID(RowData->Fields(0)->AsInteger());
    for (int slot = 0; slot < EventSlots; ++slot)
        if (Wartosci[slot] != 0) PokazZdarzenie(slot);
    for (int bit = 0; bit < 6; ++bit)
        Rozliczaj[bit]->setChecked((Wartosci[12] & (1 << bit)) != 0);
    if (Wartosci[13] == 1)
        rbBrutto->setChecked(true);
    else if (Wartosci[13] == 2)
        rbBruttoBezSkladek->setChecked(true);
}

void TFDaneFirmy::PokazZdarzenie(int slot)
{
    // Until the business events are there, the stored id stays as it is, shown as nothing.
    if (!daneFirmyEventsAvailable()) return;
    const dormo::db::Recordset row = Connection()->Query(
        QStringLiteral("select Kolumna, Opis from KP_zdarzenie_gospodarcze where ID = :id"),
        {{QStringLiteral("id"), Wartosci[slot]}});
    if (row->AtEnd()) {
        Tresc[slot]->clear();
        Kolumna[slot]->clear();
        Wartosci[slot] = 0;
        return;
    }
    Tresc[slot]->setText(row->Value(1).toString());
    const int column = row->Value(0).toInt();
    // The column as the ledger layout of the working year numbers it (9 for sales in 2026).
    const int inYear = dormo::database::InYearColumn(
        column, dormo::database::DefaultLedgerTemplateVersion(MiesiacAktualny.Rok));
    Kolumna[slot]->setText(QString::number(inYear > 0 ? inYear : column));
    if (column == 12 && (CzyNowyWzorKPiR(MiesiacAktualny.Rok) || CzyWzorKPiR2017(MiesiacAktualny.Rok)))
        MsgBoxAlert(QStringLiteral("Wybrałeś kolumnę, która nie istnieje w nowym wzorze KPiR"));
}

void TFDaneFirmy::BZdarzenieClick(int slot)
{
    if (!daneFirmyEventsAvailable()) {
        ShowNotYetAvailable(QStringLiteral("Zdarzenia gospodarcze"));
        return;
    }
    const int chosen = DataM->SelectFromBrowser(12, QString::number(Wartosci[slot])).toInt();
    if (chosen == 0) return;
    Wartosci[slot] = chosen;
    PokazZdarzenie(slot);
}

int TFDaneFirmy::payrollKind() const
{
    return rbBrutto->isChecked() ? 1 : rbBruttoBezSkladek->isChecked() ? 2 : 0;
}

bool TFDaneFirmy::payrollUsed() const
{
    return (DataM && DataM->PayrollPostingKindAsked) || Wartosci[0] != 0 || Wartosci[1] != 0;
}

void TFDaneFirmy::refuse(QWidget* page, const QString& text)
{
    PageControl1->setCurrentWidget(page);
    throw EQuenta(nullptr, nullptr, text);
}

void TFDaneFirmy::BOKClick()
{
    try {
        if (!m_flatRate && payrollKind() == 0 && payrollUsed())
            refuse(tsPlace, QStringLiteral("Proszę wybrać sposób księgowania płac!"));
        const int company = TAktualnaFirma::ID;
        if (TAktualnaFirma::IdRodzaju == 1) {
            // The option of the company itself: a new row has no id of its own yet.
            const QString month = TOpcjeSystemowe::OdczytajOpcje(
                                      QStringLiteral("Miesiac24dPDOF"),
                                      QDate::currentDate().toString(QStringLiteral("yyyyMM01")),
                                      TOpcjeSystemowe::KindNumber, TOpcjeSystemowe::ScopeCompany, company, 0)
                                      .toString();
            bool ok = false;
            int year = month.left(4).toInt(&ok);
            if (!ok) year = 2013;
            const QVariant since = Connection()->Scalar(
                QStringLiteral("select KP_OD_KIEDY_W_DORMO from FIRMA where ID_FIRMY = :id"),
                {{QStringLiteral("id"), company}});
            const QDate sinceDate = QDate::fromString(since.toString().left(10), Qt::ISODate);
            if (year == 2100 && sinceDate.isValid() && sinceDate < QDate(2016, 1, 1)) {
                const int costs = Kolumna[7]->text().toInt();
                if (costs >= 1 && costs <= 9)
                    refuse(tsZdarzenia,
                           QStringLiteral("Dla wyksięgowania/księgowania w koszty na podst art 24d PDOF "
                                          "wybierz zdarzenie gospodarcze z kolumną przewidzianą dla "
                                          "księgowania kosztów"));
                const int revenue = Kolumna[8]->text().toInt();
                if (revenue > 0 && revenue != 7 && revenue != 8)
                    refuse(tsZdarzenia,
                           QStringLiteral("Dla księgowania w przychody na podst art 24d PDOF wybierz "
                                          "zdarzenie gospodarcze z kolumną 7 lub 8"));
            }
            if (daneFirmyEventsAvailable()) {
                for (int slot : {7, 8, 9, 10}) {
                    const QVariant vat = Connection()->Scalar(
                        QStringLiteral("select typ_vat from KP_zdarzenie_gospodarcze where ID = :id"),
                        {{QStringLiteral("id"), Wartosci[slot]}});
                    if (vat.toInt() > 0)
                        refuse(tsZdarzenia,
                               QStringLiteral(
                                   "Dla księgowania w przychody lub koszty na podst art 24d PDOF "
                                   "(\"Wyksięgowanie/księgowanie w koszty na podst art.24d PDOF\" i "
                                   "\"Księgowanie w przychody na podst art.24d PDOF\") wybierz zdarzenie "
                                   "gospodarcze bez VAT"));
                }
            }
        }
    } catch (const EQuenta& e) {
        e.Show();
        SetModalResult(mrNone);
    }
}

void TFDaneFirmy::ApplyChanges(TParameters* parameters)
{
    int settlement = 0;
    for (int bit = 0; bit < 6; ++bit)
        if (Rozliczaj[bit]->isChecked()) settlement |= 1 << bit;
    Wartosci[12] = settlement;
    if (!m_flatRate) Wartosci[13] = payrollKind();
    TAktualnaFirma::Rozliczanie = settlement;
    StoreBindings(parameters);
    parameters->ParamByName(QStringLiteral("ID"))->Value = TAktualnaFirma::ID;
}

namespace {
QPointer<TFDaneFirmy> FDaneFirmy;
} // namespace

void RegisterBookingParametersForm()
{
    RegisterEditorClass<TFDaneFirmy>(QStringLiteral("TFDaneFirmy"), FDaneFirmy);
}

#include "moc_DaneFirmy.cpp"

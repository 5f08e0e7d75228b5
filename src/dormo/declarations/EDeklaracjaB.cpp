#include "dormo/declarations/EDeklaracjaB.h"

#include <QAction>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>

#include "dormo/access/GlobalSpecific.h"
#include "dormo/core/Browsers.h"
#include "dormo/core/Configuration.h"
#include "dormo/core/Data.h"
#include "dormo/core/Globals.h"
#include "dormo/core/ListReport.h"
#include "dormo/core/QueryRowSource.h"
#include "dormo/core/WindowRegistry.h"
#include "dormo/declarations/Declarations.h"
#include "dormo/declarations/EDeklaracje.h"
#include "dormo/edocuments/EDokumentyTools.h"
#include "dormo/access/HistoriaZapisowFilters.h"
#include "dormo/filters/DeclarationFilters.h"
#include "dormo/filters/GenericFilters.h"
#include "dormo/framework/FrSpinEdit.h"
#include "dormo/framework/WybierzWydruk.h"
#include "dormo/ledger/BufferMoves.h"
#include "platform/base/MsgBox.h"
#include "platform/db/ADOConnection.h"
#include "platform/grid/WFADODataSet.h"
#include "platform/grid/WFDBGrid.h"
#include "platform/reports/ReportRegistry.h"
#include "platform/reports/ReportTypes.h"
#include "platform/tools/OpcjeSystemowe.h"
#include "platform/vcl/Exception.h"

namespace {

// The printout's record: the list's condition with its bound values, the captions of the
// selected filters and the list's order.
constexpr int SlotCondition = 0;
constexpr int SlotFilters = 1;
constexpr int SlotOrder = 2;

const QString kWylaczony = QStringLiteral("Moduł e-deklaracji został wyłączony");
const QString kPytanieOWyslanej =
    QStringLiteral("Ta e-deklaracja została wysłana. Czy na pewno chcesz ją usunąć?\n\nUsunięcie takiej deklaracji "
                   "spowoduje również usunięcie Urzędowego Potwierdzenia Odbioru.\nW konfiguracji interfejsu można "
                   "wyłączyć wyświetlanie tego ostrzeżenia.");

// The grid's columns: view column, caption, width, kind, hint.
struct Kolumna
{
    const char* Pole;
    const char* Tytul;
    int Szerokosc;
    dormo::db::ColumnKind Rodzaj;
    const char* Opis;
};
using K = dormo::db::ColumnKind;
const Kolumna kKolumny[] = {
    {"Podatnik", "Podatnik", 200, K::Text, ""},
    {"Miesiac_rok", "Okres od", 60, K::Date, ""},
    {"Data_do", "Okres do", 60, K::Date, ""},
    {"Wzorzec", "Wzorzec", 45, K::Text, ""},
    {"Opis", "Opis", 200, K::Text, ""},
    {"DataModyfikacji", "Data utw./mod.", 60, K::Date, ""},
    {"WLASCIWA", "US", 15, K::Boolean, ""},
    {"StatusEDeklaracji", "Status E-deklaracji", 250, K::Text, ""},
    {"Informacje", "Inf.", 20, K::Integer, "Informacje odnośnie deklaracji"},
    {"Ostrzezenia", "Ostrz.", 20, K::Integer, "Ostrzeżenia deklaracji"},
    {"Bledy", "Błędy", 20, K::Integer, "Błędy w deklaracji"},
    {"Bledy_ED", "Błędy e-dekl", 20, K::Integer, "Błędy w e-deklaracji"},
    {"Serwer_ED", "S", 5, K::Text,
     "Serwer, na jaki ma być wysłana deklaracja: T-testowy,P-Ministerstwa Finansów (d. \"produkcyjny\")"},
    {"DataPlanowegoWyslania", "Wysłać dn.", 60, K::Date, "Dzień, w którym deklaracja ma zostać wysłana"},
    {"dataWyslania", "Wysłano dn.", 60, K::Date, "Dzień, w którym deklaracja została wysłana"},
    {"LoginPodpisujacego", "Login podpis.", 60, K::Text, "Login podpisującego deklarację"},
    {"Podpisujacy", "Podpisujący", 60, K::Text, "Osoba podpisująca deklarację"},
    {"RodzajPodpisu", "Typ podpisu", 0, K::Text, ""},
    {"NazwaSkrocona", "Nazwa skrócona", 60, K::Text, "Nazwa skrócona"},
};
// A column a width of 0 would hide is as wide as its title needs.
constexpr int kSzerokoscIkony = 24;

// The view's column names, which alone may name the printout's order.
QStringList kolumnyWidoku()
{
    const QString source = QString::fromLatin1(TFEDeklaracjaB::ListSource);
    const QString columns = source.mid(7, source.indexOf(QStringLiteral(" from ")) - 7);
    QStringList names;
    for (const QString& name : columns.split(u','))
        names << name.trimmed().toLower();
    return names;
}

std::unique_ptr<ReportRowSource> zestawienieRows(TADOConnection* connection, const ReportRecord& record)
{
    const QVariantMap condition = record.value(SlotCondition).toMap();
    const QStringList order = record.value(SlotOrder).toStringList();
    const QStringList allowed = kolumnyWidoku();
    QStringList orderBy;
    for (const QString& part : order) {
        const QString column = part.section(u' ', 0, 0);
        if (!allowed.contains(column.toLower()))
            throw Exception(QStringLiteral("Nieznana kolumna porządku zestawienia e-deklaracji: ") + column);
        orderBy << column + (part.section(u' ', 1, 1) == QLatin1String("desc") ? QStringLiteral(" desc")
                                                                               : QStringLiteral(" asc"));
    }
    QString sql = QString::fromLatin1(TFEDeklaracjaB::ListSource) + u' ' + condition.value(QStringLiteral("joins")).toString() +
                  condition.value(QStringLiteral("where")).toString();
    if (!orderBy.isEmpty())
        sql += QStringLiteral(" order by ") + orderBy.join(QStringLiteral(", "));
    QList<QueryColumn> columns;
    for (const Kolumna& k : kKolumny)
        columns.append({QString::fromLatin1(k.Pole), QString::fromUtf8(k.Tytul), k.Rodzaj});
    return std::make_unique<QueryRowSource>(connection, sql, condition.value(QStringLiteral("params")).toMap(), columns);
}

QVariantList zestawienieTitle(const ReportRecord& record)
{
    QString title = QStringLiteral("Zestawienie e-deklaracji");
    const QString filters = record.value(SlotFilters).toString().trimmed();
    if (!filters.isEmpty())
        title += QStringLiteral(" - ") + QString(filters).replace(u'\n', QStringLiteral("; "));
    return {title};
}

} // namespace

TEDeklaracjeBatches& EDeklaracjeBatches()
{
    static TEDeklaracjeBatches batches;
    return batches;
}

QString TFEDeklaracjaB::DateExpression()
{
    return ProgramOptions::FiltrPoDacieDo != 0 ? QStringLiteral(" case when Data_do is null then Miesiac_rok else Data_do end ")
                                               : QStringLiteral("miesiac_rok");
}

int TFEDeklaracjaB::IkonaRodzajuPodpisu(const QString& rodzaj)
{
    if (rodzaj == QLatin1String("K"))
        return 36;
    if (rodzaj == QLatin1String("P"))
        return 35;
    if (rodzaj == QLatin1String("-"))
        return 40;
    return -1;
}

TFEDeklaracjaB::TFEDeklaracjaB(QWidget* owner) : TFBrowserTree(owner)
{
    setObjectName(QStringLiteral("FEDeklaracjaB"));
    SetKind(Kind);
    setWindowTitle(QStringLiteral("E-deklaracje"));
    LBig->setText(QStringLiteral("E-deklaracje"));

    // The date the year filter and the first period filter read, fixed for the window's life.
    YearColumn = DateExpression();
    BrowseDataSet->SqlSource = QString::fromLatin1(ListSource);
    BrowseDataSet->SqlMainID = QStringLiteral("id");
    BrowseDataSet->SqlOrder = QString::fromLatin1(ListOrder);

    for (QWidget* hidden : std::initializer_list<QWidget*>{BInsert, BUpdate, BDel, WFShortcutIns, WFShortcutUpd,
                                                           WFShortcutDel, WFShortcutSel})
        hidden->hide();

    DBGrid->SetCheckColumn(true);
    for (const Kolumna& k : kKolumny) {
        const QString field = QString::fromLatin1(k.Pole);
        DBGrid->AddCol(field, QString::fromUtf8(k.Tytul), k.Szerokosc > 0 ? k.Szerokosc : kSzerokoscIkony, k.Rodzaj);
        if (*k.Opis)
            DBGrid->SetColumnHint(field, QString::fromUtf8(k.Opis));
    }
    OpenToShowColumns();
    // The signature kind is shown by its picture alone.
    DBGrid->OnDrawCell = [](TWFDBGrid& grid, int column, QString& text, const QRect& rect, QPainter& canvas) {
        if (column < 0 || column >= grid.Columns().size() || grid.Columns()[column].FieldName != QLatin1String("RodzajPodpisu"))
            return;
        const QString value = text.trimmed();
        const int picture = IkonaRodzajuPodpisu(value);
        if (picture < 0 || !DataM) {
            text.clear();
            return;
        }
        DataM->DrawGridIcon(grid, column, text, rect, canvas, column, picture, value, true);
    };

    BDrukuj->show();
    LDrukujShortcut->show();
    BDrukuj->disconnect(this);
    connect(BDrukuj, &QPushButton::clicked, this, [this] { RunHandler([this] { BDrukujClick(); }); });
    BPodpiszDeklaracje = addLowerButton("BPodpiszDeklaracje", QStringLiteral("&Podpisz deklaracje"), QStringLiteral("Ctrl+P"));
    BWyslijMozliwe = addLowerButton("BWyslijMozliwe", QStringLiteral("&Wyślij deklaracje"), QStringLiteral("Ctrl+W"));
    BPobierzUPO = addLowerButton("BPobierzUPO", QStringLiteral("Pobierz poświadczenie odbior&u"), QStringLiteral("Ctrl+U"));
    connect(BPodpiszDeklaracje, &QPushButton::clicked, this, [this] { RunHandler([this] { BPodpiszDeklaracjeClick(); }); });
    connect(BWyslijMozliwe, &QPushButton::clicked, this, [this] { RunHandler([this] { BWyslijMozliweClick(); }); });
    connect(BPobierzUPO, &QPushButton::clicked, this, [this] { RunHandler([this] { BPobierzUPOClick(); }); });
    connect(DBGrid, &TWFDBGrid::HaveRows, this, &TFEDeklaracjaB::DBGridHaveRowsED);
    connect(DBGrid, &TWFDBGrid::DontHaveRows, this, &TFEDeklaracjaB::DBGridDontHaveRowsED);

    // The popup: "Usuń" deletes through the list's own rule; "Pokaż" shows the two XML files.
    mUsun->disconnect(this);
    connect(mUsun, &QAction::triggered, this, [this] { RunHandler([this] { mUsunClick(); }); });
    QMenu* menu = BrowserMenu();
    connect(menu, &QMenu::aboutToShow, this, [this] { mUsun->setVisible(true); });
    mBlank1->setText(QStringLiteral("Plik deklaracji w postaci XML"));
    mBlank1->setVisible(true);
    connect(mBlank1, &QAction::triggered, this, [this] { RunHandler([this] { mBlank1Click(); }); });
    PlikUrzdowegoPowiadczeniaOdbioru1 = new QAction(QStringLiteral("Plik Urzędowego Poświadczenia Odbioru w postaci XML"), this);
    PlikUrzdowegoPowiadczeniaOdbioru1->setObjectName(QStringLiteral("PlikUrzdowegoPowiadczeniaOdbioru1"));
    connect(PlikUrzdowegoPowiadczeniaOdbioru1, &QAction::triggered, this,
            [this] { RunHandler([this] { PlikUrzdowegoPowiadczeniaOdbioru1Click(); }); });
    mPokaz()->addAction(PlikUrzdowegoPowiadczeniaOdbioru1);
    mPokaz()->menuAction()->setVisible(true);
    QMenu* rodzaje = menu->addMenu(QStringLiteral("Zmień &rodzaj podpisu"));
    rodzaje->setObjectName(QStringLiteral("mRodzajPodpisu"));
    const auto rodzaj = [this, rodzaje](const char* name, const QString& caption, int kind) {
        QAction* item = rodzaje->addAction(caption);
        item->setObjectName(QString::fromLatin1(name));
        connect(item, &QAction::triggered, this, [this, kind] { RunHandler([this, kind] { UstawRodzajPodpisuClick(kind); }); });
        return item;
    };
    mPodpisKwalifikowany = rodzaj("mPodpisKwalifikowany", QStringLiteral("Podpis kwalifikowany (&K)"), 1);
    mAutoryzacjaPrzychodem = rodzaj("mAutoryzacjaPrzychodem", QStringLiteral("Autoryzacja przychodem (&P)"), 2);
    mBezPodpisu = rodzaj("mBezPodpisu", QStringLiteral("&Bez podpisu"), 0);

    // The year filter: F9 or the button, the year from the spin, which only its arrows change.
    BRokFiltruj->show();
    BRokFiltruj->setToolTip(QStringLiteral("Pokaż tylko rok z filtra  <F9>"));
    BRokFiltruj->disconnect(this);
    connect(BRokFiltruj, &QToolButton::clicked, this, [this] { RunHandler([this] { BRokFiltrujClickED(); }); });
    seRokFiltracji = new TFrSpinEdit(PanelUp);
    seRokFiltracji->setObjectName(QStringLiteral("seRokFiltracji"));
    seRokFiltracji->Init(1990, 2100, 1, ListFilterYear());
    seRokFiltracji->SetCaptions(QStringLiteral("Rok "), QString());
    if (QLayout* up = PanelUp->layout())
        up->addWidget(seRokFiltracji);
    seRokFiltracji->Edit->installEventFilter(this);
    for (QToolButton* arrow : {seRokFiltracji->UpDownUp, seRokFiltracji->UpDownDown})
        connect(arrow, &QToolButton::clicked, this, [this] { RunHandler([this] { seRokFiltracjiEditChange(); }); });
    seRokFiltracji->setEnabled(false);

    auto* okresy = new TFCOkresy(this, DateExpression(), QStringLiteral("Okresy"), 105);
    okresy->ListKind = Kind;
    FilterComponents.append(okresy);
    auto* wyslane = new TFCOkresy(this, QStringLiteral("dataWyslania"), QStringLiteral("Data wysłania e-deklaracji"), 410);
    wyslane->ListKind = Kind;
    FilterComponents.append(wyslane);
    FilterComponents << new TFCStanWzgledemUS(this) << new TFCDEDataDeklaracji(this) << new TFCDEDeklaracja(this)
                     << new TFCDTerminEDeklaracji(this) << new TFCRodzajPodpisu(this) << new TFCPodpisujacy(this)
                     << new TFCDETypEDeklaracji(this) << new TFCDUdzialowiecFirma(this) << new TFCDUdzialowcy(this)
                     << new TFCDFirmy(this, Kind) << new TFCUzytkownicy(this);
}

QLabel* TFEDeklaracjaB::shortcutOf(const QPushButton* button) const
{
    return findChild<QLabel*>(button->objectName() + QStringLiteral("Shortcut"));
}

void TFEDeklaracjaB::disableFiling()
{
    for (QPushButton* button : {BPodpiszDeklaracje, BWyslijMozliwe, BPobierzUPO}) {
        button->setEnabled(false);
        if (QLabel* label = shortcutOf(button))
            label->setEnabled(false);
    }
    for (QAction* item : {mPokaz()->menuAction(), mBlank1, PlikUrzdowegoPowiadczeniaOdbioru1})
        item->setEnabled(false);
    LDrukujShortcut->setEnabled(false);
    BDrukuj->setEnabled(false);
}

bool TFEDeklaracjaB::CzyModulEDeklaracjiWlaczony()
{
    if (ProgramOptions::UzywajEDeklaracji != 0)
        return true;
    m_moduleOff = true;
    disableFiling();
    MsgBoxAlert(kWylaczony);
    return false;
}

void TFEDeklaracjaB::runBatch(const QString& right, const std::function<void(TWFDBGrid*)>& batch, const QString& caption)
{
    CheckAccess(right, true, 0);
    if (!CzyModulEDeklaracjiWlaczony())
        return;
    if (!batch) {
        ShowNotYetAvailable(caption);
        return;
    }
    batch(DBGrid);
    if (DataM)
        DataM->RefreshBrowsers(true, {DeclarationKinds::Deklaracja, DeclarationKinds::EDeklaracja,
                                      DeclarationKinds::DeklaracjePracownikow});
    DBGrid->RefreshIt();
}

void TFEDeklaracjaB::BPodpiszDeklaracjeClick()
{
    runBatch(QStringLiteral("KP.Admin.Edekl.PodpiszDeklaracje"), EDeklaracjeBatches().Podpisz,
             QStringLiteral("Podpisywanie deklaracji"));
}

void TFEDeklaracjaB::UstawRodzajPodpisuClick(int rodzaj)
{
    const auto& batch = EDeklaracjeBatches().UstawRodzajPodpisu;
    if (!batch) {
        ShowNotYetAvailable(QStringLiteral("Zmiana rodzaju podpisu"));
        return;
    }
    batch(DBGrid, rodzaj);
}

void TFEDeklaracjaB::BWyslijMozliweClick()
{
    runBatch(QStringLiteral("KP.Admin.Edekl.WyslijDeklaracje"), EDeklaracjeBatches().Wyslij,
             QStringLiteral("Wysyłanie deklaracji"));
}

void TFEDeklaracjaB::BPobierzUPOClick()
{
    runBatch(QStringLiteral("KP.Admin.Edekl.PobierzUPO"), EDeklaracjeBatches().PobierzUPO,
             QStringLiteral("Pobieranie poświadczeń odbioru"));
}

void TFEDeklaracjaB::BDrukujClick()
{
    if (!BDrukuj->isEnabled())
        return;
    CheckAccess(QStringLiteral("KP.Admin.Edekl.Druk"), true, 0);
    int chosen = -1;
    {
        TFWybierzWydruk chooser(window());
        chooser.LabelName->setText(QString());
        chooser.LName->setText(QStringLiteral("Wybierz wydruk"));
        chooser.AddReport(QStringLiteral("Zestawienie e-deklaracji"), 0);
        chooser.AddReport(QStringLiteral("Urzędowe Poświadczenie Odbioru dla tej deklaracji"), 1);
        if (chooser.ShowModal() != mrOk)
            return;
        chosen = chooser.Tag();
    }
    if (chosen == 0) {
        CheckAccess(QStringLiteral("KP.Admin.Edekl.Druk.ZestawienieED"), true, 0);
        // What the list shows, as our own conditions with their bound values; never SQL text the
        // printout would run as it stands.
        QVariantMap condition;
        condition.insert(QStringLiteral("joins"), QString(BrowseDataSet->SqlMainJoin + u' ' + BrowseDataSet->SqlJoin).trimmed());
        condition.insert(QStringLiteral("where"), BrowseDataSet->WhereSql());
        condition.insert(QStringLiteral("params"), BrowseDataSet->Params());
        QStringList order;
        for (const TWFADODataSet::SortKey& key : BrowseDataSet->SortKeys())
            order << key.column + (key.descending ? QStringLiteral(" desc") : QStringLiteral(" asc"));
        ReportRecord record = NewReportRecord();
        record[SlotCondition] = condition;
        record[SlotFilters] = SelectedNodesText();
        record[SlotOrder] = order;
        DataM->RunReport(QString::fromLatin1(ReportName), 1, record, true);
        return;
    }
    if (chosen != 1)
        return;
    CheckAccess(QStringLiteral("KP.Admin.Edekl.Druk.UPO"), true, 0);
    if (!DBGrid->HasRows())
        return;
    bool number = false;
    const int status = DBGrid->CurrentValue(QStringLiteral("Status_kod")).toString().toInt(&number);
    const auto brak = [] {
        MsgBox(QStringLiteral("Brak Urzędowego Potwierdzenia Odbioru dla tej deklaracji"), QStringLiteral("Informacja"),
               MB_ICONINFORMATION);
    };
    if (!number || status != 200) {
        brak();
        return;
    }
    PokazUPODeklaracji(DBGrid->CurrentKey().toInt());
}

void TFEDeklaracjaB::mBlank1Click()
{
    CheckAccess(QStringLiteral("KP.Admin.Edekl.PokazEDwXML"), true, 0);
    if (!CzyModulEDeklaracjiWlaczony() || !DBGrid->HasRows())
        return;
    Dormos::PokazXMLEDeklaracji(DBGrid->CurrentKey().toInt());
}

void TFEDeklaracjaB::PlikUrzdowegoPowiadczeniaOdbioru1Click()
{
    CheckAccess(QStringLiteral("KP.Admin.Edekl.PokazUPOwXML"), true, 0);
    if (!CzyModulEDeklaracjiWlaczony() || !DBGrid->HasRows())
        return;
    const int id = DBGrid->CurrentKey().toInt();
    const QString upo = BrowseDataSet->Connection()
                            ->Scalar(QStringLiteral("select UPO from KP_DEKLARACJA where ID = :id"), {{QStringLiteral("id"), id}})
                            .toString();
    if (upo.trimmed().isEmpty()) {
        MsgBox(QStringLiteral("Nie uzyskano Urzędowego Poświadczenie Odbioru"), QStringLiteral("Informacja"),
               MB_ICONINFORMATION);
        return;
    }
    // The receipt as stored, surrounding blanks included.
    Dormos::PokazPlikXML(upo.toUtf8(), QStringLiteral("%1.upo").arg(id, 8, 10, QChar(u'0')), this);
}

void TFEDeklaracjaB::mUsunClick()
{
    if (!mUsun->isEnabled() || !DBGrid->HasRows())
        return;
    // The rows the delete takes: the marked ones, or the current one when none is marked.
    if (IleWyslanychDeklaracji(MarkedOrCurrentIds(), true) > 0) {
        CheckAccess(QStringLiteral("KP.Admin.Edekl.OpDeklWysl"), true, 0);
        if (ProgramOptions::OstrzegajOEDeklaracjach != 0 && !MsgBoxYesNo(kPytanieOWyslanej))
            return;
    }
    DeleteRecords();
    DBGrid->setFocus();
}

void TFEDeklaracjaB::BRokFiltrujClickED()
{
    seRokFiltracji->setEnabled(BRokFiltruj->isChecked());
    ProgramOptions::RokFiltraEDeklaracji = seRokFiltracji->GetValue();
    BRokFiltrujClick();
}

void TFEDeklaracjaB::seRokFiltracjiEditChange()
{
    ProgramOptions::RokFiltraEDeklaracji = seRokFiltracji->GetValue();
    BRokFiltrujClickED();
}

void TFEDeklaracjaB::DBGridHaveRowsED()
{
    BWyslijMozliwe->setEnabled(!m_moduleOff);
    BPodpiszDeklaracje->setEnabled(!m_moduleOff);
    if (m_moduleOff)
        disableFiling();
}

void TFEDeklaracjaB::DBGridDontHaveRowsED()
{
    BWyslijMozliwe->setEnabled(false);
    BPodpiszDeklaracje->setEnabled(false);
    if (m_moduleOff)
        disableFiling();
}

void TFEDeklaracjaB::FormShow()
{
    TFBrowserTree::FormShow();
    seRokFiltracji->setEnabled(BRokFiltruj->isChecked());
}

bool TFEDeklaracjaB::FormKeyDown(QKeyEvent* event)
{
    if (event->key() == Qt::Key_F9 && event->modifiers() == Qt::NoModifier) {
        BRokFiltruj->setChecked(!BRokFiltruj->isChecked());
        RunHandler([this] { BRokFiltrujClickED(); });
        return true;
    }
    if (PressKeyButton(event, {{Qt::Key_P, Qt::ControlModifier, BPodpiszDeklaracje},
                               {Qt::Key_W, Qt::ControlModifier, BWyslijMozliwe},
                               {Qt::Key_U, Qt::ControlModifier, BPobierzUPO},
                               {Qt::Key_D, Qt::ControlModifier, BDrukuj}}))
        return true;
    return TFBrowserTree::FormKeyDown(event);
}

bool TFEDeklaracjaB::eventFilter(QObject* watched, QEvent* event)
{
    // The year changes through the spin's arrows only: what is typed into it is dropped.
    if (seRokFiltracji && watched == seRokFiltracji->Edit && event->type() == QEvent::KeyPress &&
        !static_cast<QKeyEvent*>(event)->text().isEmpty())
        return true;
    return TFBrowserTree::eventFilter(watched, event);
}

void TFEDeklaracjaB::closeEvent(QCloseEvent* event)
{
    RunHandler([] {
        TOpcjeSystemowe::ZapiszOpcje(QStringLiteral("RokFiltraEDeklaracji"), ProgramOptions::RokFiltraEDeklaracji,
                                     TOpcjeSystemowe::KindNumber, TOpcjeSystemowe::ScopeProgram, 0, 0);
    });
    TFBrowserTree::closeEvent(event);
}

void RegisterEDeclarationList()
{
    RegisterBrowser({TFEDeklaracjaB::Kind}, [](QWidget* owner, int) -> TBrowserProtocol* { return new TFEDeklaracjaB(owner); });
    RegisterWindow(QStringLiteral("TFEDeklaracjaB"), [](QWidget*) {
        return DataM && DataM->OpenBrowser(TFEDeklaracjaB::Kind) ? 1 : 0;
    });
    RegisterReportPlugin(QString::fromLatin1(TFEDeklaracjaB::ReportName), ListReport(zestawienieRows, zestawienieTitle));
}

#include "moc_EDeklaracjaB.cpp"

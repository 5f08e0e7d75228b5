#include "dormo/summaries/ZapisyKonfiguracjaSumKK.h"

#include <algorithm>

#include <QCheckBox>
#include <QDateEdit>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QTabWidget>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QVBoxLayout>

#include "dormo/bookkeeping/LedgerTemplate.h"
#include "dormo/companies/ContextLookups.h"
#include "dormo/core/Data.h"
#include "dormo/core/Globals.h"
#include "dormo/core/Scoped.h"
#include "dormo/core/WindowRegistry.h"
#include "dormo/framework/TextStatement.h"
#include "dormo/summaries/KontrolkiSumowania.h"
#include "platform/base/MsgBox.h"
#include "platform/db/ADOConnection.h"
#include "platform/tools/DataCzas.h"
#include "platform/vcl/Exception.h"

namespace {

QTreeWidget* summingTree(QWidget* parent, const char* name)
{
    auto* tree = new QTreeWidget(parent);
    tree->setObjectName(QString::fromLatin1(name));
    tree->setSelectionBehavior(QAbstractItemView::SelectRows);
    tree->setAllColumnsShowFocus(true);
    tree->header()->setSectionsMovable(false);
    tree->header()->setSectionResizeMode(QHeaderView::Interactive);
    tree->setStyleSheet(QStringLiteral("QTreeWidget { background: white; }"));
    return tree;
}


} // namespace

TFZapisyKonfiguracjaSumKK::TFZapisyKonfiguracjaSumKK(QWidget* owner) : TFFormatka(owner)
{
    setObjectName(QStringLiteral("FZapisyKonfiguracjaSumKK"));
    Belka->hide();
    SetSizeable(true);
    auto* layout = new QVBoxLayout(Client);

    pcSumowania = new QTabWidget(Client);
    pcSumowania->setObjectName(QStringLiteral("pcSumowania"));
    tsSprzedaz = new QWidget(pcSumowania);
    tsSprzedaz->setObjectName(QStringLiteral("tsSprzedaz"));
    TabSheet2 = new QWidget(pcSumowania);
    TabSheet2->setObjectName(QStringLiteral("TabSheet2"));
    FT = summingTree(tsSprzedaz, "FT");
    FT->setStyleSheet(FT->styleSheet() + QStringLiteral(" QTreeView::item { height: 20px; }"));
    FT1 = summingTree(TabSheet2, "FT1");
    (new QVBoxLayout(tsSprzedaz))->addWidget(FT);
    (new QVBoxLayout(TabSheet2))->addWidget(FT1);
    pcSumowania->addTab(tsSprzedaz, QStringLiteral("Układ &1"));
    pcSumowania->addTab(TabSheet2, QStringLiteral("Układ &2"));
    layout->addWidget(pcSumowania, 1);

    Panel2 = new QFrame(Client);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    auto* bottom = new QHBoxLayout(Panel2);
    bottom->setContentsMargins(0, 0, 0, 0);

    const TKontrolkiSumowania controls = KontrolkiSumowania(Panel2, QStringLiteral("Sumowanie dla "), false);
    GVAT = controls.GVAT;
    BNalezny = controls.BNalezny;
    BNaliczony = controls.BNaliczony;
    GSumowanie = controls.GSumowanie;
    EDataOd = controls.EDataOd;
    EDataDo = controls.EDataDo;
    rgJakieSumowac = controls.rgJakieSumowac;
    rgZaksiegowane = controls.rgZaksiegowane;
    rgNiezaksiegowane = controls.rgNiezaksiegowane;
    bottom->addWidget(GVAT);
    GVAT->hide();
    bottom->addWidget(GSumowanie);
    bottom->addWidget(rgJakieSumowac);

    auto* commands = new QGridLayout;
    cbUzyjKolorow = new QCheckBox(QStringLiteral("Użyj kolorów"), Panel2);
    cbUzyjKolorow->setObjectName(QStringLiteral("cbUzyjKolorow"));
    BSumowanie = new QPushButton(QStringLiteral("Sumuj"), Panel2);
    BSumowanie->setObjectName(QStringLiteral("BSumowanie"));
    BDrukuj = new QPushButton(QStringLiteral("Drukuj"), Panel2);
    BDrukuj->setObjectName(QStringLiteral("BDrukuj"));
    commands->addWidget(cbUzyjKolorow, 0, 0, 1, 2);
    commands->addWidget(BSumowanie, 1, 0);
    commands->addWidget(BDrukuj, 1, 1);
    commands->addWidget(FormKeyLabel(Panel2, "LSumowanie", QStringLiteral("Ctrl+S"), BSumowanie), 2, 0);
    commands->addWidget(FormKeyLabel(Panel2, "LDrukuj", QStringLiteral("Ctrl+D"), BDrukuj), 2, 1);
    bottom->addLayout(commands);
    bottom->addStretch(1);
    layout->addWidget(Panel2);

    BOK->hide();
    WFLZapisz->hide();
    BAnuluj->setText(QStringLiteral("Zamknij"));

    // The ledger's menus; a tree gets its mode's menu as the mode builds its skeleton.
    const auto item = [](QMenu* menu, const char* name, const QString& caption) {
        QAction* action = menu->addAction(caption);
        action->setObjectName(QString::fromLatin1(name));
        return action;
    };
    const auto expandTo = [this](QAction* action, QTreeWidget* tree, int level) {
        connect(action, &QAction::triggered, this, [this, tree, level] { RozwinDoPoziomu(tree, level); });
    };
    pmMenuKsiega = new QMenu(this);
    pmMenuKsiega->setObjectName(QStringLiteral("pmMenuKsiega"));
    expandTo(item(pmMenuKsiega, "Pokawszystko3", QStringLiteral("Pokaż wszystko")), FT, -1);
    expandTo(item(pmMenuKsiega, "Kolumnyikategorie1", QStringLiteral("Kolumny i kategorie")), FT, 1);
    expandTo(item(pmMenuKsiega, "Tylkokolumnyksigi1", QStringLiteral("Tylko kolumny księgi")), FT, 0);
    expandTo(item(pmMenuKsiega, "Ukryjwszystko2", QStringLiteral("Ukryj wszystko")), FT, -2);
    pmMenuKsiega01 = new QMenu(this);
    pmMenuKsiega01->setObjectName(QStringLiteral("pmMenuKsiega01"));
    expandTo(item(pmMenuKsiega01, "Pokawszystko4", QStringLiteral("Pokaż wszystko")), FT1, -1);
    expandTo(item(pmMenuKsiega01, "Kategoriebezklasyfikacji3", QStringLiteral("Kategorie bez klasyfikacji")), FT1, 1);
    expandTo(item(pmMenuKsiega01, "Ukryjwszystko3", QStringLiteral("Ukryj wszystko")), FT1, -2);
    NarastKsiega = item(pmMenuKsiega01, "NarastKsiega", QStringLiteral("Narastająco od początku roku"));
    SetTag(NarastKsiega, 1);
    connect(NarastKsiega, &QAction::triggered, this, [this] { RunHandler([this] { ZmianaZakresu(NarastKsiega); }); });

    pmMenuRejestr = new QMenu(this);
    pmMenuRejestr->setObjectName(QStringLiteral("pmMenuRejestr"));
    expandTo(item(pmMenuRejestr, "Pokawszystko1", QStringLiteral("Pokaż wszystko")), FT, -1);
    expandTo(item(pmMenuRejestr, "Kategoriebezklasyfikacji2", QStringLiteral("Kategorie bez klasyfikacji")), FT, 4);
    connect(item(pmMenuRejestr, "Tylkodostawek1", QStringLiteral("Tylko stawki")), &QAction::triggered, this,
            [this] { Tylkodostawek1Click(); });
    expandTo(item(pmMenuRejestr, "Ukryjwszystko1", QStringLiteral("Ukryj wszystko")), FT, -2);
    pmMenuRejestr01 = new QMenu(this);
    pmMenuRejestr01->setObjectName(QStringLiteral("pmMenuRejestr01"));
    expandTo(item(pmMenuRejestr01, "Pokawszystko2", QStringLiteral("Pokaż wszystko")), FT1, -1);
    expandTo(item(pmMenuRejestr01, "Tylkokategorie1", QStringLiteral("Tylko kategorie")), FT1, 1);
    expandTo(item(pmMenuRejestr01, "Ukrywszystko1", QStringLiteral("Ukryj wszystko")), FT1, -2);

    // The flat-rate, rental and VAT menus.
    const auto newMenu = [this](const char* name) {
        auto* m = new QMenu(this);
        m->setObjectName(QString::fromLatin1(name));
        return m;
    };
    const auto hideAll = QStringLiteral("Ukryj wszystko");
    const auto showAll = QStringLiteral("Pokaż wszystko");
    const auto noCategories = QStringLiteral("Bez kategorii");
    pmMenuRyczalt = newMenu("pmMenuRyczalt");
    expandTo(item(pmMenuRyczalt, "MenuItem6", showAll), FT, -1);
    expandTo(item(pmMenuRyczalt, "Stawkiikategorie1", QStringLiteral("Stawki i kategorie")), FT, 1);
    expandTo(item(pmMenuRyczalt, "MenuItem7", noCategories), FT, 0);
    expandTo(item(pmMenuRyczalt, "Ukryjwszystko4", hideAll), FT, -2);
    pmMenuRyczalt01 = newMenu("pmMenuRyczalt01");
    expandTo(item(pmMenuRyczalt01, "MenuItem8", showAll), FT1, -1);
    expandTo(item(pmMenuRyczalt01, "MenuItem9", QStringLiteral("Bez klasyfikacji")), FT1, 1);
    expandTo(item(pmMenuRyczalt01, "Ukryjwszystko5", hideAll), FT1, -2);
    NarastRyczalt = item(pmMenuRyczalt01, "NarastRyczalt", QStringLiteral("Narastająco od początku roku"));
    SetTag(NarastRyczalt, 1);
    connect(NarastRyczalt, &QAction::triggered, this, [this] { RunHandler([this] { ZmianaZakresu(NarastRyczalt); }); });
    pmMenuNajem = newMenu("pmMenuNajem");
    expandTo(item(pmMenuNajem, "MenuItem10", showAll), FT, -1);
    expandTo(item(pmMenuNajem, "Przychdrozchdikategorie1", QStringLiteral("Przychód,rozchód i kategorie")), FT, 1);
    expandTo(item(pmMenuNajem, "MenuItem11", noCategories), FT, 0);
    pmMenuNajem01 = newMenu("pmMenuNajem01");
    expandTo(item(pmMenuNajem01, "MenuItem12", showAll), FT1, -1);
    expandTo(item(pmMenuNajem01, "MenuItem13", QStringLiteral("Bez klasyfikacji")), FT1, 1);
    expandTo(item(pmMenuNajem01, "Ukryjwszystko8", hideAll), FT1, -2);
    NarastNajem = item(pmMenuNajem01, "NarastNajem", QStringLiteral("Narastająco od początku roku"));
    SetTag(NarastNajem, 1);
    connect(NarastNajem, &QAction::triggered, this, [this] { RunHandler([this] { ZmianaZakresu(NarastNajem); }); });
    pmMenuVatNalezny = newMenu("pmMenuVatNalezny");
    expandTo(item(pmMenuVatNalezny, "MenuItem15", showAll), FT, -1);
    expandTo(item(pmMenuVatNalezny, "Bezklasyfikacji1", QStringLiteral("Kategorie bez klasyfikacji")), FT, 1);
    expandTo(item(pmMenuVatNalezny, "MenuItem16", noCategories), FT, 0);
    expandTo(item(pmMenuVatNalezny, "Ukryjwszystko6", hideAll), FT, -2);
    pmMenuVatNaliczony = newMenu("pmMenuVatNaliczony");
    expandTo(item(pmMenuVatNaliczony, "MenuItem17", showAll), FT, -1);
    expandTo(item(pmMenuVatNaliczony, "Kategoriebezklasyfikacji1", QStringLiteral("Kategorie bez klasyfikacji")), FT, 4);
    expandTo(item(pmMenuVatNaliczony, "MenuItem18", noCategories), FT, 3);
    expandTo(item(pmMenuVatNaliczony, "Ukryjwszystko7", hideAll), FT, -2);

    for (QTreeWidget* tree : {FT, FT1}) {
        tree->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(tree, &QWidget::customContextMenuRequested, this, [tree](const QPoint& at) {
            if (auto* menu = tree->property("dormoMenu").value<QMenu*>())
                menu->popup(tree->viewport()->mapToGlobal(at));
        });
    }

    connect(BSumowanie, &QPushButton::clicked, this, [this] { RunHandler([this] { BSumowanieClick(); }); });
    connect(BDrukuj, &QPushButton::clicked, this, [this] { RunHandler([this] { BDrukujClick(); }); });
    connect(cbUzyjKolorow, &QCheckBox::toggled, this, [this] { ZastosujAtrybuty(); });
    connect(BNalezny, &QRadioButton::clicked, this, [this] {
        TrybSumowania = 4;
        RunHandler([this] { BSumowanieClick(); });
    });
    connect(BNaliczony, &QRadioButton::clicked, this, [this] {
        TrybSumowania = 5;
        RunHandler([this] { BSumowanieClick(); });
    });
    auto* sum = new QShortcut(QKeySequence(QStringLiteral("Ctrl+S")), this);
    connect(sum, &QShortcut::activated, BSumowanie, &QPushButton::click);
    auto* print = new QShortcut(QKeySequence(QStringLiteral("Ctrl+D")), this);
    connect(print, &QShortcut::activated, BDrukuj, &QPushButton::click);

    // The working year's ledger template, as the window opens.
    WzorKPiR2008 = CzyNowyWzorKPiR(MiesiacAktualny.Rok);
    WzorKPiR2017 = CzyWzorKPiR2017(MiesiacAktualny.Rok);
    m_wersjaWzoru = WersjaWzoruKPiRWydruku(MiesiacAktualny.Rok);
    resize(724, 559);
    setFocusProxy(EDataOd);
}

int TFZapisyKonfiguracjaSumKK::ShowMe(const QString& caption, int registerId, int mode)
{
    TrybSumowania = mode;
    setWindowTitle(caption);
    IdRejestru = registerId;
    if (IdRejestru != 0) {
        if (!DataM || !DataM->BrowseConnection)
            throw Exception(QStringLiteral("Brak połączenia z bazą danych"));
        auto rows = DataM->BrowseConnection->Query(
            QStringLiteral("select wariant_vat7, nazwa, rodzaj_dokumentu from KP_rejestr_vat where ID = :id"),
            {{QStringLiteral("id"), IdRejestru}});
        if (rows && !rows->AtEnd()) {
            WariantVAT7 = rows->Value(0).toInt();
            NazwaRejestru = rows->Value(1).toString();
        }
        if (WariantVAT7 == 1)
            TrybSumowania = 1;
        else if (WariantVAT7 == 4 || WariantVAT7 == 5)
            TrybSumowania = BNalezny->isChecked() ? 4 : 5;
        else
            TrybSumowania = 5;
    }
    ShowModal();
    return 0;
}

void TFZapisyKonfiguracjaSumKK::showEvent(QShowEvent* event)
{
    TFFormatka::showEvent(event);
    if (m_shown)
        return;
    m_shown = true;
    FormShow();
}

void TFZapisyKonfiguracjaSumKK::FormShow()
{
    EDataOd->setFocus();
    if (TAktualnaFirma::KwartalnyVAT != 0 && IdRejestru > 0) {
        EDataOd->setDate(TDataCzas::KwartalVATStart(MiesiacAktualny.Rok, MiesiacAktualny.Miesiac).Date());
        EDataDo->setDate(TDataCzas::NextKwartalStart(MiesiacAktualny.Rok, MiesiacAktualny.Miesiac).Date().addDays(-1));
    } else {
        const QDate first(MiesiacAktualny.Rok, MiesiacAktualny.Miesiac, 1);
        EDataOd->setDate(first);
        EDataDo->setDate(first.addMonths(1).addDays(-1));
    }
    GVAT->setVisible(WariantVAT7 == 4 || WariantVAT7 == 5);
    for (QAction* item : {NarastKsiega, NarastRyczalt, NarastNajem})
        item->setText(zakresDo(QDate(EDataOd->date().year(), 1, 1)));
    RunHandler([this] { BSumowanieClick(); });
}

QString TFZapisyKonfiguracjaSumKK::zakresDo(const QDate& od) const
{
    return QStringLiteral("Zakres od :  ") + od.toString(QStringLiteral("dd.MM.yyyy")) + QStringLiteral(" do ") +
           EDataDo->date().toString(QStringLiteral("dd.MM.yyyy"));
}

void TFZapisyKonfiguracjaSumKK::FormClose(TCloseAction& action)
{
    ZwolnijWyniki();
    TFFormatka::FormClose(action);
}

int TFZapisyKonfiguracjaSumKK::IdFirmyZeZnakiem() const
{
    return rgNiezaksiegowane->isChecked() ? -TAktualnaFirma::ID : TAktualnaFirma::ID;
}

void TFZapisyKonfiguracjaSumKK::ZwolnijWyniki()
{
    ListaWezlow.clear();
    WezelSumy = TDaneWezla{};
    MaWezelSumy = false;
    // Nodes keep value copies of the rows; emptying both trees leaves none with the released
    // results, also when the summing is refused before a new skeleton is built.
    m_dzieci.clear();
    m_podrzedne = {};
    m_maPodrzedne = false;
    m_wezlyVAT.clear();
    m_paryVAT.clear();
    for (QTreeWidget* tree : {FT, FT1}) {
        tree->clear();
        THT::ZerujTagi(tree);
    }
}

void TFZapisyKonfiguracjaSumKK::BSumowanieClick()
{
    TWaitCursor wait;
    const QDate od = EDataOd->date();
    const QDate doDnia = EDataDo->date();
    if (od > doDnia) {
        MsgBoxStop(QStringLiteral("Data początkowa musi poprzedzać datę końcową"));
        EDataOd->setFocus();
        return;
    }
    if (TrybSumowania == 2 && !ZakresRyczaltuDozwolony(od, doDnia)) {
        const int year = MiesiacAktualny.Rok;
        MsgBox(QStringLiteral("Ze względu na zmiany stawek podatku zryczałtowanego od 1 stycznia 2021 nie można "
                              "dokonać sumowania w okresie        \r\nz przełomu lat 2020 i 2021 lub w roku innym niż "
                              "aktualnie wybrany (") +
                   QString::number(year) + QStringLiteral(").       "),
               QStringLiteral("Informacja"), 64);
        EDataOd->setDate(TDataCzas::SetRok(od, year).Date());
        EDataDo->setDate(TDataCzas::SetRok(doDnia, year).Date());
        return;
    }
    ZwolnijWyniki();
    if (TrybSumowania == 0 || TrybSumowania == 2 || TrybSumowania == 3) {
        switch (Dormos::CzyZmianaDzialalnosci(TAktualnaFirma::ID, od.year(), doDnia.year())) {
        case 1:
            MsgBoxStop(QStringLiteral("W podanym okresie nastąpiła zmiana charakteru działalności. Nie można dokonać "
                                      "sumowania w takim przedziale dat"));
            return;
        case -1:
            MsgBoxStop(QStringLiteral("Brak jest dokładnych danych odnośnie charakteru działalności w podanym okresie. "
                                      "Przed dokonaniem sumowania należy uzupełnić dane w formatce firmy."));
            return;
        default: break;
        }
    }
    // Only the VAT modes do without layout 2; the others show it again.
    if (TrybSumowania != 4 && TrybSumowania != 5)
        pcSumowania->setTabVisible(1, true);
    m_pogrubione = TrybSumowania == 4 ? 2 : TrybSumowania == 5 ? 3 : 1;
    switch (TrybSumowania) {
    case 0:
        BudujSzkieletKsiegi(doDnia, od);
        SumujKsiegeKK(doDnia, od);
        break;
    case 1:
        if (od < QDate(2005, 9, 1)) {
            BudujSzkieletSprzedazy2005(FT, FT1);
            SumujSprzedazKK2005(FT, IdFirmyZeZnakiem(), doDnia, od, IdRejestru);
        } else {
            BudujSzkieletSprzedazyTaxFree(FT, FT1);
            SumujSprzedazKKTaxFree(FT, IdFirmyZeZnakiem(), IdRejestru, od, doDnia);
        }
        break;
    case 2:
        BudujSzkieletRyczaltu(FT, od, doDnia);
        SumaPrzychodu = SumaPrzychoduNarast = SumaPodatku = SumaPodatkuNarast = 0;
        SumujRyczaltKK(FT, IdFirmyZeZnakiem(), od, doDnia);
        break;
    case 3:
        BudujSzkieletNajmu(FT, od, doDnia);
        SumujNajemKK(FT, IdFirmyZeZnakiem(), od, doDnia);
        break;
    case 4:
        BudujSzkieletVATNaleznego(FT, FT1);
        SumujVATNaleznyKK(FT, IdFirmyZeZnakiem(), IdRejestru, od, doDnia);
        break;
    case 5:
        BudujSzkieletVATNaliczonego(FT, FT1);
        SumujVATNaliczonyKK(FT, IdFirmyZeZnakiem(), IdRejestru, od, doDnia, WariantVAT7);
        break;
    default: break;
    }
    ZastosujAtrybuty();
}


void TFZapisyKonfiguracjaSumKK::ZmianaZakresu(QAction* item)
{
    const int tag = TagOf(item);
    const int p = tag == 1 ? 1 : 0;
    switch (TrybSumowania) {
    case 0: WypelnijUklad2Ksiegi(p, FT1); break;
    case 2: WypelnijUklad2Ryczaltu(p, FT1); break;
    case 3: WypelnijUklad2Najmu(p, FT1); break;
    default: break;
    }
    const QDate od = EDataOd->date();
    const QDate yearStart(od.year(), 1, 1);
    if (tag == 1) {
        SetTag(item, 0);
        item->setText(zakresDo(od));
        FT1->headerItem()->setText(0, QStringLiteral("Opis. Kwoty za okres od ") + yearStart.toString(QStringLiteral("dd.MM.yyyy")) +
                                          QStringLiteral(" do ") + EDataDo->date().toString(QStringLiteral("dd.MM.yyyy")));
    } else {
        SetTag(item, 1);
        item->setText(zakresDo(yearStart));
        FT1->headerItem()->setText(0, QStringLiteral("Opis. Kwoty za okres od ") + od.toString(QStringLiteral("dd.MM.yyyy")) +
                                          QStringLiteral(" do ") + EDataDo->date().toString(QStringLiteral("dd.MM.yyyy")));
    }
    ZastosujAtrybuty(FT1);
}

// ---- nodes

QTreeWidgetItem* TFZapisyKonfiguracjaSumKK::DodajWezel(QTreeWidget* tree, QTreeWidgetItem* parent, const QString& text)
{
    return THT::DodajWezel(tree, parent, text);
}

QTreeWidgetItem* TFZapisyKonfiguracjaSumKK::WezelOTagu(QTreeWidget* tree, int tag)
{
    return THT::WezelOTagu(tree, tag);
}

void TFZapisyKonfiguracjaSumKK::UstawStan(QTreeWidgetItem* node, int state) { node->setData(0, RolaStanu, state); }
int TFZapisyKonfiguracjaSumKK::Stan(const QTreeWidgetItem* node) { return THT::Stan(node); }
int TFZapisyKonfiguracjaSumKK::Tag(const QTreeWidgetItem* node) { return THT::Tag(node); }
bool TFZapisyKonfiguracjaSumKK::MaDane(const QTreeWidgetItem* node)
{
    return node->data(0, RolaDanych).canConvert<TDaneWezla>();
}
TDaneWezla TFZapisyKonfiguracjaSumKK::Dane(const QTreeWidgetItem* node)
{
    return node->data(0, RolaDanych).value<TDaneWezla>();
}
void TFZapisyKonfiguracjaSumKK::UstawDane(QTreeWidgetItem* node, const TDaneWezla& data)
{
    node->setData(0, RolaDanych, QVariant::fromValue(data));
}

int TFZapisyKonfiguracjaSumKK::Poziom(const QTreeWidgetItem* node)
{
    return THT::Poziom(node);
}

bool TFZapisyKonfiguracjaSumKK::WisiPod(const TDaneWezla& row, const TDaneWezla& parent)
{
    if (row.Id <= 0)
        return false;
    if (row.IdKorzenia != 0)
        return row.IdKorzenia == parent.Id;
    return parent.Id < 0 && parent.Id == -row.IdGrupy;
}

QString TFZapisyKonfiguracjaSumKK::Kwota(double value) { return FormatFloat(QStringLiteral("# ### ### ##0.00 "), value); }
QString TFZapisyKonfiguracjaSumKK::Ilosc(double value) { return FormatFloat(QStringLiteral("# ### ### ##0"), value); }

void TFZapisyKonfiguracjaSumKK::UstawMenu(QTreeWidget* tree, QMenu* menu)
{
    tree->setProperty("dormoMenu", QVariant::fromValue(menu));
}

void TFZapisyKonfiguracjaSumKK::WyczyscDrzewo(QTreeWidget* tree, int level, QTreeWidgetItem* node)
{
    if (!node)
        node = tree->topLevelItemCount() > 0 ? tree->topLevelItem(0) : nullptr;
    if (!node)
        return;
    node->setText(1, QString());
    node->setText(2, QString());
    for (int i = node->childCount() - 1; i >= 0; --i) {
        QTreeWidgetItem* child = node->child(i);
        child->setText(1, QString());
        child->setText(2, QString());
        if (Poziom(child) < level || child->data(0, RolaSzkieletu).toBool())
            WyczyscDrzewo(tree, level, child);
        else
            delete child;
    }
}

void TFZapisyKonfiguracjaSumKK::DodajPodkategorie(QTreeWidget* tree, const QList<TDaneWezla>& list, int column,
                                                   QTreeWidgetItem* node)
{
    const TDaneWezla parent = Dane(node);
    for (int place : podrzedne(list, parent, parent.Korekta != 0 ? 1 : 0)) {
        const TDaneWezla& row = list[place];
        if (row.Kwoty[size_t(column)] == 0)
            continue;
        TDaneWezla copy;
        copy.Id = row.Id;
        copy.Korekta = row.Korekta;
        copy.Nazwa = row.Nazwa;
        QTreeWidgetItem* child = DodajWezel(tree, node, row.Nazwa);
        UstawDane(child, copy);
        child->setText(1, Kwota(row.Kwoty[size_t(column)]));
        if (column < 20)
            child->setText(2, Kwota(row.Kwoty[size_t(column) + 1]));
        DodajPodkategorie(tree, list, column, child);
    }
}

void TFZapisyKonfiguracjaSumKK::DodajWezlyUkladu2(QTreeWidget* tree, const QList<TDaneWezla>& list, int correction,
                                                   QTreeWidgetItem* node)
{
    // The VAT trees fill the cells of their rows themselves; here the rows are hung and given
    // their data.
    const TDaneWezla parent = Dane(node);
    for (int place : podrzedne(list, parent, correction == 1 ? 1 : 0)) {
        const TDaneWezla& row = list[place];
        QTreeWidgetItem* child = DodajWezel(tree, node, row.Nazwa);
        UstawDane(child, row);
        DodajWezlyUkladu2(tree, list, correction, child);
    }
}

QList<int> TFZapisyKonfiguracjaSumKK::podrzedne(const QList<TDaneWezla>& list, const TDaneWezla& parent,
                                                int section) const
{
    if (&list == &ListaWezlow && m_maPodrzedne)
        return m_podrzedne[size_t(section)].value(parent.Id);
    QList<int> places;
    for (int i = 0; i < list.size(); ++i) {
        const TDaneWezla& row = list[i];
        if ((section == 1 ? row.Korekta != 0 : row.Korekta != 1) && WisiPod(row, parent))
            places << i;
    }
    return places;
}

void TFZapisyKonfiguracjaSumKK::RozwinDoPoziomu(QTreeWidget* tree, int level, QTreeWidgetItem* node)
{
    THT::RozwinDoPoziomu(tree, level, node);
}

bool TFZapisyKonfiguracjaSumKK::CzyUkryteKategorie(int kind) const
{
    if (kind != 1 && kind != 2)
        return false;
    const int level = kind == 1 ? 4 : 1;
    // The rows the tree shows: every row whose ancestors are all expanded and which is not hidden.
    for (QTreeWidgetItemIterator it(FT); *it; ++it) {
        QTreeWidgetItem* node = *it;
        bool shown = !node->isHidden();
        for (QTreeWidgetItem* p = node->parent(); shown && p; p = p->parent())
            shown = p->isExpanded() && !p->isHidden();
        if (!shown || Poziom(node) != level || Stan(node) != 2)
            continue;
        // The skeleton's own rows on that level (the tax-free sales) are no categories.
        if (kind == 1 && node->data(0, RolaSzkieletu).toBool())
            continue;
        return false;
    }
    return true;
}

void TFZapisyKonfiguracjaSumKK::ZastosujAtrybuty(QTreeWidget* tree)
{
    const bool colours = cbUzyjKolorow->isChecked();
    for (QTreeWidgetItemIterator it(tree); *it; ++it) {
        QTreeWidgetItem* node = *it;
        const int level = Poziom(node);
        QFont font = tree->font();
        if (tree == FT && m_wezlySprzedazy) {
            // The VAT sales tree: the branches, their groups and the rates stand out.
            font.setBold(level <= 3);
            font.setUnderline(level == 2);
        } else {
            font.setBold(level < m_pogrubione);
        }
        for (int c = 0; c < tree->columnCount(); ++c) {
            if (c > 0)
                node->setTextAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
            if (colours)
                node->setBackground(c, QColor(240, std::min(240, 200 + 40 * level), 240));
            else
                node->setData(c, Qt::BackgroundRole, QVariant());
            node->setFont(c, font);
        }
    }
}

void TFZapisyKonfiguracjaSumKK::ZastosujAtrybuty()
{
    ZastosujAtrybuty(FT);
    ZastosujAtrybuty(FT1);
}

#include "moc_ZapisyKonfiguracjaSumKK.cpp"

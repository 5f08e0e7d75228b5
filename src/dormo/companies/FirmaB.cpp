#include "dormo/companies/FirmaB.h"

#include <tuple>
#include <utility>

#include <QAction>
#include <QButtonGroup>
#include <QComboBox>
#include <QDate>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScopeGuard>
#include <QToolButton>
#include <QVBoxLayout>

#include "dormo/access/GlobalSpecific.h"
#include "dormo/access/RightsModel.h"
#include "dormo/bookkeeping/RecordHistory.h"
#include "dormo/companies/CompanyData.h"
#include "dormo/companies/DaneFirmy.h"
#include "dormo/companies/Firma.h"
#include "dormo/companies/KreatorFirmy.h"
#include "dormo/core/Data.h"
#include "dormo/core/FieldLookups.h"
#include "dormo/core/Globals.h"
#include "dormo/core/MainFormHooks.h"
#include "dormo/core/ObjectTypes.h"
#include "dormo/core/Tex.h"
#include "dormo/core/WindowRegistry.h"
#include "dormo/filters/CompanyFilters.h"
#include "dormo/filters/GenericFilters.h"
#include "platform/base/Context.h"
#include "platform/base/MsgBox.h"
#include "platform/base/UiService.h"
#include "platform/db/ADOConnection.h"
#include "platform/grid/WFADODataSet.h"
#include "platform/grid/WFDBGrid.h"
#include "platform/tools/ListaParametrow.h"
#include "platform/vcl/Exception.h"

QString MiesiacAktualnyText(const QString& displayed)
{
    const QString day = displayed.left(10);
    QDate date = QDate::fromString(day, QStringLiteral("dd.MM.yyyy"));
    if (!date.isValid())
        date = QDate::fromString(day, Qt::ISODate);
    return date.isValid() ? date.toString(QStringLiteral("yyyy/MM")) : displayed;
}

namespace {

// The code by which the e-office service knows this program.
constexpr int kEOrvikProgramCode = 2;

const QString firmaBSource = QStringLiteral(
    "select id_firmy, nazwa, nazwa_pelna, nip, platnik_vat, nazwa_dzialalnosci, kp_miesiac_aktualny, dormo, zunda, "
    "brol, NazwaUzytkownika, SymDzial, Fsc, ER, ILU_U, SynchronizacjaER from KP_V_FIRMA");

int firmaBCurrentDormo(TWFDBGrid* grid)
{
    return grid->CurrentValue(QStringLiteral("dormo")).toInt();
}

} // namespace

TFFirmaB::TFFirmaB(QWidget* owner) : TFBrowserTree(owner)
{
    setObjectName(QStringLiteral("FFirmaB"));
    setWindowTitle(QStringLiteral("Działalności"));
    LBig->setText(QStringLiteral("Działalności"));
    if (!DodatkowyFiltrFirm.isEmpty())
        m_extraFilter = DodatkowyFiltrFirm;
    if (!WybraneFirmy.isEmpty()) {
        QStringList names;
        for (int i = 0; i < WybraneFirmy.size(); ++i) {
            names << QStringLiteral(":wybrana%1").arg(i);
            BrowseDataSet->SetParam(names.last().mid(1), WybraneFirmy.at(i));
        }
        m_extraFilter += QStringLiteral(" and id_firmy in (") + names.join(u',') + u')';
    }
    SetKind(CompaniesKind);
    m_mode = GetParameter(QStringLiteral("Kontekst")).toString();
    const bool sibling = m_mode == u"Brol";

    DBGrid->AddCol(QStringLiteral("nazwa"), QStringLiteral("Nazwa skrócona"), 150);
    DBGrid->AddCol(QStringLiteral("nazwa_pelna"), QStringLiteral("Nazwa"), 250);
    DBGrid->AddCol(QStringLiteral("nip"), QStringLiteral("NIP"), 100);
    DBGrid->AddCol(QStringLiteral("platnik_vat"), QStringLiteral("VAT"), 40, dormo::db::ColumnKind::Boolean);
    DBGrid->AddCol(QStringLiteral("kp_miesiac_aktualny"), QStringLiteral("M-c aktualny"), 80);
    if (!sibling) {
        DBGrid->AddCol(QStringLiteral("NazwaUzytkownika"), QStringLiteral("Podpisujący e-deklaracje"), 140);
        DBGrid->AddCol(QStringLiteral("SymDzial"), QStringLiteral("Typ ewidencji"), 80);
        DBGrid->AddCol(QStringLiteral("ILU_U"), QStringLiteral("Liczba udz."), 60);
        DBGrid->AddCol(QStringLiteral("Fsc"), QStringLiteral("Fiscalo"), 50, dormo::db::ColumnKind::Boolean);
        DBGrid->AddCol(QStringLiteral("ER"), QStringLiteral("eOrvik"), 50, dormo::db::ColumnKind::Boolean);
        DBGrid->AddCol(QStringLiteral("SynchronizacjaER"), QStringLiteral("eOrvik - zsynchronizowana"), 80,
                       dormo::db::ColumnKind::Boolean);
        FilterComponents.append(
            new TFCBool(this, QStringLiteral("ER"), QStringLiteral("Synchronizacja z e-Orvik"), 791, 1));
        FilterComponents.append(
            new TFCBool(this, QStringLiteral("Fsc"), QStringLiteral("Synchronizacja z Fiscalo"), 792, 1));
    }
    // Space marks the companies that "Podpisujący" acts on; the keys that mark all, none or the
    // others stay, their items are left out of this list's menu.
    DBGrid->SetCheckColumn(true);
    for (QAction* item : {mSep3, Zaznaczwszystkie1, Odznaczwszystkie1, Odwrzaznaczenie1})
        item->setVisible(false);
    // The M-c aktualny column shows the month as yyyy/mm. The grid hands over the date as displayed
    // (dd.MM.yyyy in the Polish locale); an ISO text is taken as well.
    DBGrid->OnDrawCell = [](TWFDBGrid& grid, int column, QString& text, const QRect&, QPainter&) {
        if (column < grid.Columns().size() && grid.Columns()[column].FieldName == u"kp_miesiac_aktualny")
            text = MiesiacAktualnyText(text);
    };

    EObslugaFirm = new QComboBox(PanelUp);
    EObslugaFirm->setObjectName(QStringLiteral("EObslugaFirm"));
    EObslugaFirm->addItems({QStringLiteral("Obsługiwane przez Velmo Dormo"),
                            QStringLiteral("Nieobsługiwane przez Velmo Dormo"), QStringLiteral("Odłączone"),
                            QStringLiteral("Wszystkie")});
    qobject_cast<QHBoxLayout*>(PanelUp->layout())->insertWidget(1, EObslugaFirm);

    BPrzydziel = addLowerButton("BPrzydziel", QStringLiteral("Przydziel"), QStringLiteral("Ctrl+P"));
    BHistoria = addLowerButton("BHistoria", QStringLiteral("&Historia"), QStringLiteral("Ctrl+H"));
    BPodpisujacy = addLowerButton("BPodpisujacy", QStringLiteral("Podpis&ujący"), QStringLiteral("Ctrl+U"));
    btGotowoscJPK = addLowerButton("btGotowoscJPK", QStringLiteral("Informacja &JPK"), QStringLiteral("Ctrl+J"));
    btSynchronizacjaEOrvik =
        addLowerButton("btSynchronizacjaEOrvik", QStringLiteral("Synchr&onizacja z e-Orvik"), QStringLiteral("Ctrl+R"));
    btEOrvikRozlacz = addLowerButton("btEOrvikRozlacz", QStringLiteral("Rozłącz integrację z e-&Orvik"), QString());
    showLowerButton(btEOrvikRozlacz, false);
    pmEOrvikSynchronizacja = new QMenu(this);
    miWlaczEOrvikSynchronizacja = pmEOrvikSynchronizacja->addAction(QStringLiteral("Włącz"));
    miWylaczEOrvikSynchronizacja = pmEOrvikSynchronizacja->addAction(QStringLiteral("Wyłącz"));

    // Modes.
    int item = 0;
    bool locked = false;
    if (m_mode == u"TylkoDormo") {
        locked = true;
        SetReadOnly();
    } else if (sibling) {
        item = 3;
        EObslugaFirm->setItemText(3, QStringLiteral("Obsługiwane przez Velmo Brol"));
        locked = true;
    } else if (m_mode == u"Udzialowiec") {
        EObslugaFirm->setItemText(0, QStringLiteral("Firmy udziałowca"));
        locked = true;
    } else if (m_mode == u"NoButtons") {
        item = 3;
        locked = true;
        SetReadOnly();
    }
    m_chooser = m_mode == u"Kontekst";

    FilterComponents.append(new TFCFirmaPlatnikVAT(this));
    FilterComponents.append(new TFCFirmaAktywna(this));
    FilterComponents.append(new TFCFirmaTyp(this));
    FilterComponents.append(
        new TFCBool(this, QStringLiteral("KP_HISTORIA"), QStringLiteral("Zweryfikowano historię"), 702, 1));

    BrowseDataSet->SqlSource = firmaBSource;
    BrowseDataSet->SqlMainID = QStringLiteral("id_firmy");
    BrowseDataSet->SqlOrder = QStringLiteral("nazwa");
    // Tested row by row against the access key as the rows are read in name order: a first page
    // looks up only the companies it passes, where a list of every company given to the user
    // would be built first.
    m_accessList = QStringLiteral("exists (select 1 from KP_TB_DOSTEPU D with(nolock) where D.IDUzytkownika = ") +
                   QString::number(TAktualnyUzytkownik::ID) +
                   QStringLiteral(" and D.TypObiektu = 3 and D.IDObiektu = KP_V_FIRMA.id_firmy)");
    EObslugaFirm->setCurrentIndex(item);
    EObslugaFirmChange(false);
    BPrzydziel->setEnabled(item == 1 || item == 2);
    if (sibling) {
        BrowseDataSet->SqlMainFilter = QStringLiteral("Brol = 1 and id_firmy <>0");
        SetReadOnly();
        BPodpisujacy->setEnabled(false);
        BEDokumenty->setEnabled(false);
        BDrukuj->setEnabled(false);
        BPrzydziel->setEnabled(false);
    }
    const QString kind = GetParameter(QStringLiteral("TypDzialalnosci")).toString();
    if (kind == u"TylkoRyczalt" || kind == u"TylkoKsiega" || kind == u"TylkoNajem") {
        locked = true;
        EObslugaFirm->setCurrentIndex(0);
        EObslugaFirmChange(false);
        BrowseDataSet->SqlMainFilter += QStringLiteral(" and KP_ID_RODZAJU = ") +
                                        (kind == u"TylkoKsiega"  ? QStringLiteral("1")
                                         : kind == u"TylkoNajem" ? QStringLiteral("2")
                                                                 : QStringLiteral("3"));
    }
    EObslugaFirm->setEnabled(!locked);
    // Shown as the main window shows its "Informacje JPK".
    QWidget* main = MainFormHooks ? MainFormHooks->MainWindowWidget() : nullptr;
    const QAction* jpk = main ? main->findChild<QAction*>(QStringLiteral("mInformacjaJPK")) : nullptr;
    showLowerButton(btGotowoscJPK, jpk && jpk->isVisible());

    connect(EObslugaFirm, &QComboBox::currentIndexChanged, this,
            [this] { RunHandler([this] { EObslugaFirmChange(true); }); });
    BInsert->disconnect(this);
    mDodaj->disconnect(this);
    BDel->disconnect(this);
    mUsun->disconnect(this);
    BSelect->disconnect(this);
    connect(BInsert, &QPushButton::clicked, this, [this] { RunHandler([this] { BInsertClickFirmy(); }); });
    connect(mDodaj, &QAction::triggered, this, [this] { RunHandler([this] { BInsertClickFirmy(); }); });
    connect(BDel, &QPushButton::clicked, this, [this] { RunHandler([this] { BDelClickFirmy(); }); });
    connect(mUsun, &QAction::triggered, this, [this] { RunHandler([this] { BDelClickFirmy(); }); });
    connect(BSelect, &QPushButton::clicked, this, [this] { RunHandler([this] { BSelectClickFirmy(); }); });
    connect(BPrzydziel, &QPushButton::clicked, this, [this] { RunHandler([this] { BPrzydzielClick(); }); });
    connect(BPodpisujacy, &QPushButton::clicked, this, [this] { RunHandler([this] { BPodpisujacyClick(); }); });
    connect(BHistoria, &QPushButton::clicked, this,
            [this] { RunHandler([this] { Dormos::ShowRecordHistory(DBGrid, 3, -1); }); });
    connect(btSynchronizacjaEOrvik, &QPushButton::clicked, this,
            [this] { pmEOrvikSynchronizacja->popup(btSynchronizacjaEOrvik->mapToGlobal(QPoint(0, 0))); });
    for (const auto& [action, right, on] :
         {std::tuple{miWlaczEOrvikSynchronizacja, QStringLiteral("KP.Fm.Op.SynEOrvik.Wlacz"), true},
          std::tuple{miWylaczEOrvikSynchronizacja, QStringLiteral("KP.Fm.Op.SynEOrvik.Wylacz"), false}})
        connect(action, &QAction::triggered, this, [this, right = right, on = on] {
            RunHandler([this, right, on] {
                CheckAccess(right, true, 0);
                PrzelaczSynchronizacjeEOrvik(on);
            });
        });
    connect(btEOrvikRozlacz, &QPushButton::clicked, this, [this] { RunHandler([this] { btEOrvikRozlaczClick(); }); });
    connect(btGotowoscJPK, &QPushButton::clicked, this, [this] { RunHandler([this] { btGotowoscJPKClick(); }); });
    // The history and the JPK records are of the company under the cursor: with none they wait.
    for (QPushButton* button : {btGotowoscJPK, BHistoria}) {
        connect(DBGrid, &TWFDBGrid::HaveRows, button, [button] { button->setEnabled(true); });
        connect(DBGrid, &TWFDBGrid::DontHaveRows, button, [button] { button->setEnabled(false); });
    }
    connect(DBGrid, &TWFDBGrid::HaveRows, this, [this] { showAccessNote(false); });
    connect(DBGrid, &TWFDBGrid::DontHaveRows, this, [this] { RunHandler([this] { showAccessNote(true); }); });
    connect(DBGrid, &TWFDBGrid::HaveRows, this, &TFFirmaB::DBGridChangeSelection);
    connect(DBGrid, &TWFDBGrid::DontHaveRows, this, &TFFirmaB::DBGridChangeSelection);
    connect(DBGrid->selectionModel(), &QItemSelectionModel::currentRowChanged, this, &TFFirmaB::DBGridChangeSelection);
    for (const auto& [key, button] : {std::pair{QKeySequence(Qt::CTRL | Qt::Key_P), BPrzydziel},
                                      std::pair{QKeySequence(Qt::CTRL | Qt::Key_H), BHistoria},
                                      std::pair{QKeySequence(Qt::CTRL | Qt::Key_U), BPodpisujacy},
                                      std::pair{QKeySequence(Qt::CTRL | Qt::Key_J), btGotowoscJPK},
                                      std::pair{QKeySequence(Qt::CTRL | Qt::Key_R), btSynchronizacjaEOrvik}}) {
        auto* shortcut = new QAction(this);
        shortcut->setShortcut(key);
        shortcut->setShortcutContext(Qt::WindowShortcut);
        addAction(shortcut);
        QPushButton* target = button;
        connect(shortcut, &QAction::triggered, target, [target] {
            if (target->isVisible() && target->isEnabled())
                target->click();
        });
    }
}

TFFirmaB::~TFFirmaB()
{
    DodatkowyFiltrFirm.clear();
}

void TFFirmaB::showLowerButton(QPushButton* button, bool visible)
{
    button->setVisible(visible);
    if (auto* label = PanelDn->findChild<QLabel*>(button->objectName() + QStringLiteral("Shortcut")))
        label->setVisible(visible);
}

void TFFirmaB::EObslugaFirmChange(bool refresh)
{
    const int item = EObslugaFirm->currentIndex();
    QString filter = QStringLiteral("id_firmy <>0 ");
    // A company no product ever flagged has null here: it is not kept by this program either.
    static const char* const conditions[] = {"dormo =1 ", "coalesce(dormo,0) = 0 ", "dormo =2", ""};
    if (item >= 0 && item < 3)
        filter += QStringLiteral(" and ") + QString::fromLatin1(conditions[item]);
    if (!m_extraFilter.isEmpty())
        filter += m_extraFilter;
    // Companies not given to the user are listed only to those who may assign them.
    if (item == 0 || !CheckAccess(QStringLiteral("KP.Fm.Przydz"), false, 0))
        filter += QStringLiteral(" and ") + m_accessList;
    BrowseDataSet->SqlMainFilter = filter;
    if (refresh)
        DBGrid->RefreshIt();
}

void TFFirmaB::showAccessNote(bool empty)
{
    // Only the companies' own conditions count: a list the user filtered is empty by his choice.
    const QString access = QStringLiteral(" and ") + m_accessList;
    bool barred = false;
    if (empty && DataM && BrowseDataSet->SqlMainFilter.contains(access) && BrowseDataSet->SqlFilter.isEmpty() &&
        BrowseDataSet->SearchText().isEmpty()) {
        QString companies = BrowseDataSet->SqlMainFilter;
        companies.remove(access);
        barred = DataM->BrowseConnection
                     ->Scalar(QStringLiteral("select count(*) from KP_V_FIRMA where ") + companies)
                     .toInt() > 0;
    }
    lbInfo->setText(barred ? QStringLiteral("Lista jest pusta, bo nie masz dostępu do żadnej z tych firm. Dostęp "
                                            "do firm nadaje administrator programu w oknie \"Definiowanie grup i "
                                            "użytkowników\".")
                           : QString());
    lbInfo->setVisible(barred);
}

void TFFirmaB::DBGridChangeSelection()
{
    if (DBGrid->CurrentRow() < 0) {
        BPrzydziel->setEnabled(false);
        if (m_chooser)
            BSelect->setEnabled(false);
        return;
    }
    const int dormo = firmaBCurrentDormo(DBGrid);
    BPrzydziel->setEnabled(dormo != 1 && !ReadOnly);
    if (m_chooser)
        BSelect->setEnabled(dormo == 1);
}

void TFFirmaB::BInsertClickFirmy()
{
    if (!BInsert->isEnabled())
        return;
    CheckObjectOperationText(CompaniesKind, QStringLiteral(".Dod"), -1);
    int newId = -1;
    int mode = 0;
    bool finished = false;
    {
        TFKreatorFirmy wizard(this);
        UiService::Current().RunModal(wizard);
        finished = wizard.Zakonczony();
        mode = wizard.Tryb();
        newId = wizard.NowaFirmaId();
    }
    if (!finished)
        return;
    if (mode == 3) {
        // The question about the registers is asked before the save; the company, its
        // registers and rates and the user's access are then written in the save's one
        // transaction: a failure or a stop on the way leaves no company nobody can see.
        bool corrections = false;
        TFFirma::TNewCompanySteps steps;
        steps.BeforeSave = [&corrections](bool vatPayer) {
            corrections = vatPayer &&
                          MsgBoxYesNo(QStringLiteral("Czy utworzyć oddzielne rejestry VAT dla dokumentów pierwotnych i korekt ?"));
        };
        steps.InSave = [&corrections](TADOConnection& connection, int id) {
            PrzydzielFirmeDoProgramu(connection, id, !corrections);
            GrantObjectAccess(connection, 3, id, TAktualnyUzytkownik::ID, true);
            GrantAccessToCompanyPartners(connection, id);
        };
        {
            // The form writes the company's rows in a transaction its save commits, also when
            // this list was opened as a chooser without one of its own.
            const bool held = InTransaction;
            InTransaction = true;
            TFFirma::NewCompanySteps = &steps;
            const auto restore = qScopeGuard([this, held] {
                InTransaction = held;
                TFFirma::NewCompanySteps = nullptr;
            });
            BInsertClick();
        }
        newId = LastEditResult.toInt();
        if (newId > 0) {
            DBGrid->RefreshIt();
            DBGrid->LocateKey(newId);
            DataM->RefreshBrowsers(false, {CompaniesKind});
        }
    } else if (newId > 0) {
        GrantObjectAccess(3, newId, TAktualnyUzytkownik::ID, true);
        GrantAccessToCompanyPartners(newId);
        DBGrid->RefreshIt();
        DBGrid->LocateKey(newId);
        DataM->RefreshBrowsers(false, {CompaniesKind});
    }
    DBGrid->setFocus();
}

void TFFirmaB::BDelClickFirmy()
{
    if (!BDel->isEnabled())
        return;
    if (DBGrid->MarkedCount() > 0) {
        MsgBox(QStringLiteral("Usuwanie firm można przeprowadzać wyłącznie pojedynczo - dla firmy, na której znajduje "
                              "się kursor przeglądarki.      \r\n Usuń zaznaczenie (Ctrl+Shift+A) i ustaw kursor na "
                              "firmie, którą  chcesz usunąć."),
               QStringLiteral("Informacja"), MB_ICONINFORMATION);
        return;
    }
    BDelClick();
}

void TFFirmaB::BSelectClickFirmy()
{
    if (!BSelect->isEnabled() || DBGrid->CurrentRow() < 0)
        return;
    if (GetParameter(QStringLiteral("WybierzZaznacz")).toBool() && DBGrid->MarkedCount() == 0) {
        MsgBoxAlert(QStringLiteral("Nie zaznaczono spacją żadnej firmy."));
        return;
    }
    const int id = DBGrid->CurrentKey().toInt();
    DataM->EditConnection->Exec(QStringLiteral("delete from KP_Ustawienia_Systemowe where NazwaOpcji = "
                                               "'WTrakcieUsuwania' and UdzialowiecProgramFirma = 1 and "
                                               "IDFirmyUdzialowca = :id"),
                                {{QStringLiteral("id"), id}});
    BSelectClick();
}

void TFFirmaB::BPrzydzielClick()
{
    if (!BPrzydziel->isEnabled() || DBGrid->CurrentRow() < 0)
        return;
    CheckAccess(QStringLiteral("KP.Fm.Przydz"), true, 0);
    PrzydzielFirmeDoProgramu(DBGrid);
    DataM->RefreshBrowsers(false, {CompaniesKind, TFFirmaBAdmin::AssignmentKind});
}

void TFFirmaB::BPodpisujacyClick()
{
    const QStringList marked = DBGrid->MarkedKeys();
    if (marked.isEmpty()) {
        MsgBox(QStringLiteral(" Nie zaznaczono żadnej firmy "), QStringLiteral("Informacja"), MB_ICONINFORMATION);
        return;
    }
    // The signer is part of each company's data: the user must be allowed to edit every one.
    QList<int> companies;
    for (const QString& key : marked) {
        companies << key.toInt();
        CheckAccess(QStringLiteral("KP.Fm.Edy"), true, companies.last());
    }
    const QString chosen = DataM->SelectFromBrowser(18, QStringLiteral("0"));
    if (chosen == u"0" || chosen.isEmpty())
        return;
    UstawPodpisujacego(*DataM->EditConnection, companies, chosen.toInt());
    DBGrid->RefreshIt();
}

void TFFirmaB::btGotowoscJPKClick()
{
    if (!Ctx || Ctx->GetState() != TContext::Company) {
        MsgBox(QStringLiteral("Funkcje związane z gotowością do sporządzenia JPK mogą być używane wyłącznie po "
                              "wyborze firmy"),
               QStringLiteral("Informacja"), MB_ICONINFORMATION);
        return;
    }
    // The JPK readiness records come with the JPK area.
    if (!HasBrowser(146)) {
        ShowNotYetAvailable(QStringLiteral("Informacja JPK"));
        return;
    }
    ListaParametrow.AddParametr(QStringLiteral("IDFirmyJPK"), DBGrid->CurrentKey().toInt());
    DataM->SelectFromBrowser(146, QStringLiteral("0"));
}

bool TFFirmaB::FormKeyDown(QKeyEvent* event)
{
    if (event->key() == Qt::Key_S && event->modifiers() == (Qt::ControlModifier | Qt::ShiftModifier)) {
        showLowerButton(btEOrvikRozlacz, true);
        return true;
    }
    return TFBrowserTree::FormKeyDown(event);
}

// ---- assignment ------------------------------------------------------------------------------

TFFirmaBAdmin::TFFirmaBAdmin(QWidget* owner) : TFBrowser(owner)
{
    setObjectName(QStringLiteral("FFirmaBAdmin"));
    setWindowTitle(QStringLiteral("Przydzielanie firm do programu"));
    LBig->setText(QStringLiteral("Przydzielanie firm"));
    SetKind(AssignmentKind);
    BrowseDataSet->SqlSource = QStringLiteral("select id_firmy, nazwa, nazwa_pelna, nip, platnik_vat from firma");
    BrowseDataSet->SqlMainID = QStringLiteral("id_firmy");
    DBGrid->AddCol(QStringLiteral("nazwa"), QStringLiteral("Nazwa skrócona"), 150);
    DBGrid->AddCol(QStringLiteral("nazwa_pelna"), QStringLiteral("Nazwa"), 250);
    DBGrid->AddCol(QStringLiteral("nip"), QStringLiteral("NIP"), 100);
    DBGrid->AddCol(QStringLiteral("platnik_vat"), QStringLiteral("VAT"), 30, dormo::db::ColumnKind::Boolean);

    auto* group = new QButtonGroup(this);
    auto* up = qobject_cast<QHBoxLayout*>(PanelUp->layout());
    int at = 1;
    for (auto [button, name, caption] : {std::tuple{&SPrzydzielone, "SPrzydzielone", "Przydzielone"},
                                         std::tuple{&SNiePrzydzielone, "SNiePrzydzielone", "Nie przydzielone"},
                                         std::tuple{&SSkasowane, "SSkasowane", "Skasowane"}}) {
        *button = new QToolButton(PanelUp);
        (*button)->setObjectName(QString::fromLatin1(name));
        (*button)->setText(QString::fromUtf8(caption));
        (*button)->setCheckable(true);
        group->addButton(*button);
        up->insertWidget(at++, *button);
        connect(*button, &QToolButton::clicked, this, [this] { RunHandler([this] { SPrzydzieloneClick(); }); });
    }
    group->setExclusive(true);
    SNiePrzydzielone->setChecked(true);
    BrowseDataSet->SqlMainFilter = QStringLiteral("coalesce(Dormo,0)=0 and id_firmy<>0");

    for (QWidget* hidden : std::initializer_list<QWidget*>{BInsert, BUpdate, BDel, BSelect, WFShortcutIns,
                                                           WFShortcutUpd, WFShortcutDel, WFShortcutSel})
        hidden->hide();
    for (QAction* item : {mDodaj, mPopraw, mUsun})
        item->setVisible(false);
    BPrzydziel = new QPushButton(QStringLiteral("Przydziel"), PanelDn);
    BPrzydziel->setObjectName(QStringLiteral("BPrzydziel"));
    auto* label = new QLabel(QStringLiteral("Ctrl+P"), PanelDn);
    auto* box = new QVBoxLayout;
    box->setSpacing(0);
    box->addWidget(BPrzydziel);
    box->addWidget(label, 0, Qt::AlignHCenter);
    qobject_cast<QHBoxLayout*>(PanelDn->layout())->insertLayout(0, box);
    BPrzydziel->setEnabled(false);
    connect(BPrzydziel, &QPushButton::clicked, this, [this] { RunHandler([this] { BPrzydzielClick(); }); });
    auto* shortcut = new QAction(this);
    shortcut->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    addAction(shortcut);
    connect(shortcut, &QAction::triggered, this, [this] {
        if (BPrzydziel->isEnabled())
            BPrzydziel->click();
    });
    // A double click does nothing here.
    disconnect(DBGrid, &QAbstractItemView::doubleClicked, this, nullptr);
    connect(DBGrid, &TWFDBGrid::HaveRows, this, [this] { BPrzydziel->setEnabled(!SPrzydzielone->isChecked()); });
    connect(DBGrid, &TWFDBGrid::DontHaveRows, this, [this] { BPrzydziel->setEnabled(false); });
}

void TFFirmaBAdmin::SPrzydzieloneClick()
{
    if (SPrzydzielone->isChecked())
        BrowseDataSet->SqlMainFilter = QStringLiteral("Dormo = 1");
    else if (SSkasowane->isChecked())
        BrowseDataSet->SqlMainFilter = QStringLiteral("Dormo = 2");
    else
        BrowseDataSet->SqlMainFilter = QStringLiteral("coalesce(Dormo,0)=0 and id_firmy<>0");
    DBGrid->RefreshIt();
    BPrzydziel->setEnabled(DBGrid->HasRows() && !SPrzydzielone->isChecked());
}

void TFFirmaBAdmin::BPrzydzielClick()
{
    if (!BPrzydziel->isEnabled() || DBGrid->CurrentRow() < 0)
        return;
    CheckAccess(QStringLiteral("KP.Admin.PrzydzFirm.Przydz"), true, 0);
    PrzydzielFirmeDoProgramu(DBGrid);
    DataM->RefreshBrowsers(false, {TFFirmaB::CompaniesKind});
}

void PrzydzielFirmeDoProgramu(TWFDBGrid* grid)
{
    const int id = grid->CurrentKey().toInt();
    const bool separate =
        MsgBoxYesNo(QStringLiteral("Czy utworzyć oddzielne rejestry VAT dla dokumentów pierwotnych i korekt?"));
    PrzydzielFirmeDoProgramu(id, !separate);
    // The user who took the company over is given it, so that he finds it among his companies.
    GrantObjectAccess(3, id, TAktualnyUzytkownik::ID, true);
    GrantAccessToCompanyPartners(id);
    grid->RefreshIt();
}

// ---- registration ----------------------------------------------------------------------------

void RegisterCompanies()
{
    RegisterCompanyProcedures();
    RegisterCompanyForms();
    RegisterBookingParametersForm();
    RegisterBrowser({TFFirmaB::CompaniesKind},
                    [](QWidget* owner, int) -> TBrowserProtocol* { return new TFFirmaB(owner); });
    RegisterBrowser({TFFirmaBAdmin::AssignmentKind},
                    [](QWidget* owner, int) -> TBrowserProtocol* { return new TFFirmaBAdmin(owner); });
    // "Wybór firmy": the companies chooser; the chosen company becomes the context.
    RegisterWindow(QStringLiteral("mWyborFirmy"), [](QWidget*) {
        ListaParametrow.AddParametr(QStringLiteral("Kontekst"), QStringLiteral("Kontekst"));
        const QString chosen =
            DataM->SelectFromBrowser(TFFirmaB::CompaniesKind, QString::number(TAktualnaFirma::ID));
        if (chosen != u"0" && !chosen.isEmpty() && MainFormHooks)
            MainFormHooks->SwitchContext(2, chosen.toInt(), true);
        return chosen == u"0" ? 0 : 1;
    });
}

// ---- the e-office service ---------------------------------------------------------------------

void TFFirmaB::PrzelaczSynchronizacjeEOrvik(bool on)
{
    const QString prefix = on ? QStringLiteral("Włączanie ") : QStringLiteral("Wyłączanie ");
    TADOConnection& connection = *DataM->EC->Connection();
    QList<std::pair<int, QString>> problems;
    try {
        for (const QString& key : DBGrid->MarkedKeys()) {
            const int company = key.toInt();
            const dormo::db::Recordset answer = connection.ExecProc(
                QStringLiteral("ER_KonfiguracjaWylacz_P"), {company, on ? 1 : 0, kEOrvikProgramCode, QVariant()});
            const QString problem = answer && !answer->AtEnd() ? answer->Value(0).toString() : QString();
            if (!problem.isEmpty())
                problems.append({company, problem});
        }
    } catch (const Exception& e) {
        DataM->RefreshBrowsers(false, {CompaniesKind});
        throw Exception(QStringLiteral("Wystąpił błąd podczas wykonywania procedury ER_KonfiguracjaWylacz_P.\n") +
                        e.Message);
    }
    DataM->RefreshBrowsers(false, {CompaniesKind});
    if (problems.isEmpty()) {
        MsgBox(prefix + QStringLiteral("synchronizacji z e-Orvikiem wykonane bez błędów"), QStringLiteral("Informacja"),
               MB_ICONINFORMATION);
        return;
    }
    QString lines;
    for (const auto& [company, problem] : problems)
        lines += GetObjectFieldValue(QStringLiteral("NAZWA"), CompaniesKind, company, true, QString()).toString() +
                 u':' + problem + u'\n';
    MsgBoxAlert(prefix + QStringLiteral("synchronizacji z e-Orvikiem spowodowało następujące problemy: \n") + lines);
}

void TFFirmaB::btEOrvikRozlaczClick()
{
    if (TAktualnyUzytkownik::ID != AdministratorUserId) {
        MsgBoxStop(QStringLiteral("Operacja może być wykonana tylko przez administratora programu"));
        return;
    }
    try {
        DataM->EC->Connection()->ExecProc(QStringLiteral("ER_IntegracjaUsun_P"),
                                          {TAktualnaFirma::ID, kEOrvikProgramCode});
    } catch (const Exception& e) {
        throw Exception(QStringLiteral("Wystąpił błąd podczas usuwania integracji firmy z Velmo eOrvik.\n") + e.Message);
    }
    DataM->RefreshBrowsers(false, {CompaniesKind});
    MsgBox(QStringLiteral("Usunięto integrację firmy z Velmo eOrvik"), QStringLiteral("Informacja"), MB_ICONINFORMATION);
}

#include "moc_FirmaB.cpp"

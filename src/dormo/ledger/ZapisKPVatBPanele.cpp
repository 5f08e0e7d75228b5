// The panes of the ledger list that follow the current row, how they are laid out and kept per
// user, company and kind of records, the strip's Alt+M and the automatic attachment preview.
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QSignalBlocker>
#include <QSplitter>
#include <QToolButton>
#include <QVBoxLayout>

#include "dormo/core/Data.h"
#include "dormo/core/Globals.h"
#include "dormo/core/MainFormHooks.h"
#include "dormo/events/KlasyfikacjeTreeFr.h"
#include "dormo/filters/WlasciwosciObiektu.h"
#include "dormo/framework/PanelWyksiegowan.h"
#include "dormo/ledger/ZapisKPVatB.h"
#include "dormo/vatrates/FrPodsumowaniaStawek.h"
#include "dormo/vatrates/StawkiVATPL.h"
#include "platform/grid/WFDBGrid.h"
#include "platform/tools/Lumira.h"
#include "platform/vcl/IniFile.h"

namespace {

// The main window's services while there is a main window (null: the list stands alone).
TMainFormHooks* glowneOkno()
{
    return MainFormHooks && MainFormHooks->MainWindow() ? MainFormHooks : nullptr;
}

QString flaga(bool down)
{
    return down ? QStringLiteral("1") : QStringLiteral("0");
}

} // namespace

void TFZapisKPVatB::PodlaczPanele()
{
    auto* up = qobject_cast<QHBoxLayout*>(PanelUp->layout());
    const auto przycisk = [&](QToolButton*& button, const char* name, const QString& caption, const QString& hint) {
        button = new QToolButton(PanelUp);
        button->setObjectName(QString::fromLatin1(name));
        button->setText(caption);
        button->setToolTip(hint);
        button->setCheckable(true);
        button->setAutoRaise(true);
        if (up)
            up->insertWidget(up->indexOf(BShowSum) + 1, button);
    };
    przycisk(BAutoPodgladZalacznika, "BAutoPodgladZalacznika", QStringLiteral("Podgląd"),
             QStringLiteral("Automatyczny podgląd załącznika dla aktualnie wybranego dokumentu na liście."));
    przycisk(BCategory, "BCategory", QStringLiteral("Klasyfikacje"), QStringLiteral("Klasyfikacje zapisu"));
    przycisk(BPeep, "BPeep", QStringLiteral("Stawki"), QStringLiteral("Podgląd szczegółów dokumentu"));
    BWlasciwosciObiektu->setCheckable(true);
    BWlasciwosciObiektu->show();

    // The grid with the details panel under it and the side panel beside them take the grid's
    // place right of the filter tree; both splitters stay, so the side panel can be resized.
    Splitter3 = new QSplitter(Qt::Horizontal);
    Splitter3->setObjectName(QStringLiteral("Splitter3"));
    const int at = Splitter1->indexOf(DBGrid);
    pnGrid = new QWidget;
    pnGrid->setObjectName(QStringLiteral("pnGrid"));
    auto* column = new QVBoxLayout(pnGrid);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    Splitter1->replaceWidget(at, Splitter3);
    column->addWidget(DBGrid, 1);
    pnSzczegoly = new QFrame(pnGrid);
    pnSzczegoly->setObjectName(QStringLiteral("pnSzczegoly"));
    auto* details = new QVBoxLayout(pnSzczegoly);
    details->setContentsMargins(0, 0, 0, 0);
    PPeep = new TFrPodsumowaniaWStawkach(pnSzczegoly);
    PPeep->setObjectName(QStringLiteral("PPeep"));
    PPeep->UstawKolory(Qt::white, QColor(192, 192, 192));
    PPeep->PrzygotujKolumny(StawkiVATPL.Count() - 2);
    details->addWidget(PPeep);
    Wyksiegowania = std::make_unique<TPanelWyksiegowanHost>(this, BWyksiegowania, details, 0, false);
    Wyksiegowania->SetGridColors(Qt::white, QColor(192, 192, 192));
    column->addWidget(pnSzczegoly);
    pnSzczegoly->hide();
    Splitter3->addWidget(pnGrid);

    pnInfos = new QFrame;
    pnInfos->setObjectName(QStringLiteral("pnInfos"));
    auto* infos = new QVBoxLayout(pnInfos);
    infos->setContentsMargins(0, 0, 0, 0);
    Splitter5 = new QSplitter(Qt::Vertical, pnInfos);
    Splitter5->setObjectName(QStringLiteral("Splitter5"));
    infos->addWidget(Splitter5);
    FrKlasyfikacjeTree = new TFrKlasyfikacjeTree;
    FrKlasyfikacjeTree->setObjectName(QStringLiteral("FrKlasyfikacjeTree"));
    FrWlasciwosciObiektu = new TFrWlasciwosciObiektu;
    FrWlasciwosciObiektu->setObjectName(QStringLiteral("FrWlasciwosciObiektu"));
    Splitter5->addWidget(FrKlasyfikacjeTree);
    Splitter5->addWidget(FrWlasciwosciObiektu);
    FrKlasyfikacjeTree->hide();
    FrWlasciwosciObiektu->hide();
    Splitter3->addWidget(pnInfos);
    Splitter3->setStretchFactor(0, 1);
    pnInfos->hide();

    connect(BPeep, &QToolButton::clicked, this, [this] { RunHandler([this] { BPeepClick(); }); });
    BWyksiegowania->setCheckable(true);
    connect(BWyksiegowania, &QToolButton::clicked, this, [this] { RunHandler([this] { BWyksiegowaniaClick(); }); });
    connect(BCategory, &QToolButton::clicked, this, [this] { RunHandler([this] { BCategoryClick(); }); });
    connect(BWlasciwosciObiektu, &QToolButton::clicked, this, [this] { RunHandler([this] { BWlasciwosciObiektuClick(); }); });
    connect(BAutoPodgladZalacznika, &QToolButton::clicked, this,
            [this] { RunHandler([this] { BAutoPodgladZalacznikaClick(); }); });
    connect(DBGrid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] { RunHandler([this] { DBGridChangeSelection(); }); });
    // Marking rows (by hand or by the marking commands) changes what the strip sums.
    connect(DBGrid, &TWFDBGrid::ChangeCheckState, this, [this] { RunHandler([this] { DBGridChangeSelection(); }); });
}

QString TFZapisKPVatB::SekcjaUkladu() const
{
    return PositionSection() + u' ' + QString::number(TAktualnaFirma::ID) + u' ' + QString::number(RodzajEwidencji);
}

void TFZapisKPVatB::FormShow()
{
    TFBrowserTree::FormShow();
    if (m_ukladOdczytany || !DataM)
        return;
    m_ukladOdczytany = true;
    QString section = SekcjaUkladu();
    if (!DataM->Ini() || !DataM->Ini()->SectionExists(section))
        section = PositionSection();
    const auto read = [&](const char* key, const char* fallback) {
        return DataM->ReadIni(section, QString::fromLatin1(key), QString::fromLatin1(fallback));
    };
    FrWlasciwosciObiektu->SetCategoryState(read("ExpandedState", "0"));
    const bool sum = read("SumButton", "0") == u"1";
    BShowSum->setChecked(sum);
    PSum->setVisible(sum);
    BPeep->setChecked(read("PeepButton", "0") == u"1");
    BCategory->setChecked(read("CategoryButton", "0") == u"1");
    BWlasciwosciObiektu->setChecked(read("BWlasciwosciObiektu", "0") == u"1");
    BRokFiltruj->setChecked(read("BRokFiltrujXR", "0").toInt() != 0);
    Wyksiegowania->Read(section, MiesiacAktualny.Rok, TLumira::MaxYear24dPDOF, TAktualnaFirma::Miesiac24dPDOF.Date());
    Wyksiegowania->Layout();
    UlozPanelInfo();
    UlozPanelSzczegolow();
    BRokFiltrujClick();
    if (sum)
        DBGridReload();
    LBigMouseEnter();
    zmianaWiersza(true);
}

void TFZapisKPVatB::closeEvent(QCloseEvent* event)
{
    DBGrid->setProperty("Tag", RodzajEwidencji);
    TFBrowserTree::closeEvent(event);
    if (!event->isAccepted() || !m_ukladOdczytany || !DataM)
        return;
    const QString section = SekcjaUkladu();
    DataM->WriteIni(section, QStringLiteral("SumButton"), flaga(BShowSum->isChecked()));
    DataM->WriteIni(section, QStringLiteral("PeepButton"), flaga(BPeep->isChecked()));
    DataM->WriteIni(section, QStringLiteral("CategoryButton"), flaga(BCategory->isChecked()));
    DataM->WriteIni(section, QStringLiteral("BRokFiltrujXR"), flaga(BRokFiltruj->isChecked()));
    DataM->WriteIni(section, QStringLiteral("BWlasciwosciObiektu"), flaga(BWlasciwosciObiektu->isChecked()));
    DataM->WriteIni(section, QStringLiteral("ExpandedState"), FrWlasciwosciObiektu->GetCategoryState());
    Wyksiegowania->Write(section, MiesiacAktualny.Rok);
}

void TFZapisKPVatB::UlozPanelInfo()
{
    FrKlasyfikacjeTree->setVisible(BCategory->isChecked());
    FrWlasciwosciObiektu->setVisible(BWlasciwosciObiektu->isChecked());
    const bool shown = BCategory->isChecked() || BWlasciwosciObiektu->isChecked();
    if (shown == pnInfos->isVisible())
        return;
    pnInfos->setVisible(shown);
    if (shown) {
        // The side panel opens as wide as the filter tree for each pane it holds.
        const int width = TreePanel->width() * ((BCategory->isChecked() ? 1 : 0) + (BWlasciwosciObiektu->isChecked() ? 1 : 0));
        const int total = Splitter3->width();
        if (total > width)
            Splitter3->setSizes({total - width, width});
    }
}

void TFZapisKPVatB::UlozPanelSzczegolow()
{
    // The art. 24d pane takes its own height (with its explanations), the per-rate strip 105
    // under it.
    Wyksiegowania->Layout();
    const bool art24d = Wyksiegowania->Shown();
    PPeep->setVisible(BPeep->isChecked());
    const bool shown = BPeep->isChecked() || art24d;
    pnSzczegoly->setVisible(shown);
    if (shown)
        pnSzczegoly->setFixedHeight((art24d ? Wyksiegowania->Height() : 0) +
                                    (BPeep->isChecked() ? WysokoscPodgladuStawek : 0));
}

void TFZapisKPVatB::BWyksiegowaniaClick()
{
    UlozPanelSzczegolow();
    Wyksiegowania->ShowRow(DBGrid->CurrentKey().toInt());
}

void TFZapisKPVatB::OdswiezWyksiegowaniaPoZmianie()
{
    if (TAktualnaFirma::Auto24D != 0 && DBGrid->HasRows())
        Wyksiegowania->ShowRow(DBGrid->CurrentKey().toInt(), false, true);
}

void TFZapisKPVatB::DBGridChangeSelection()
{
    zmianaWiersza(false);
    const int row = DBGrid->CurrentRow();
    PodgladZalacznikaWiersza(BAutoPodgladZalacznika, row >= 0 ? DBGrid->Model()->ValueAt(row, 0).toInt() : 0);
}

bool PrzelaczPodgladZalacznika(QToolButton* button)
{
    TMainFormHooks* main = glowneOkno();
    if (!main) {
        button->setChecked(false);
        return false;
    }
    main->SetAutoPreviewAttachment(button->isChecked());
    return main->GetAutoPreviewAttachment();
}

void PodgladZalacznikaWiersza(QToolButton* button, int entryId)
{
    // The preview follows the row only while the user keeps it on.
    TMainFormHooks* main = glowneOkno();
    const bool preview = main && main->GetAutoPreviewAttachment();
    button->setChecked(preview);
    if (preview && entryId != 0)
        main->ScheduleAttachmentPreview(entryId);
}

void TFZapisKPVatB::AfterRefresh()
{
    zmianaWiersza(true);
}

void TFZapisKPVatB::zmianaWiersza(bool wymusWlasciwosci)
{
    // The panes' own loads never come back into this handler.
    if (m_wZmianie)
        return;
    m_wZmianie = true;
    const QSignalBlocker blocker(DBGrid->selectionModel());
    try {
        if (BPeep->isChecked())
            OdswiezPodgladStawek();
        if (BCategory->isChecked())
            OdswiezKlasyfikacje();
        pnInfos->setVisible(BCategory->isChecked() || BWlasciwosciObiektu->isChecked());
        if (BWlasciwosciObiektu->isChecked())
            FrWlasciwosciObiektu->ShowObject(Kind, DBGrid->CurrentKey().toInt(), wymusWlasciwosci);
        Wyksiegowania->ShowRow(DBGrid->CurrentKey().toInt());
    } catch (...) {
        m_wZmianie = false;
        throw;
    }
    m_wZmianie = false;
}

void TFZapisKPVatB::OdswiezPodgladStawek()
{
    QList<int> marked;
    for (const QString& key : DBGrid->MarkedKeys())
        marked << key.toInt();
    const int row = DBGrid->CurrentRow();
    const QString current = row >= 0 ? DBGrid->Model()->ValueAt(row, 0).toString() : QString();
    PPeep->UstawZapis(marked, current, true);
    pnSzczegoly->show();
}

void TFZapisKPVatB::OdswiezKlasyfikacje()
{
    FrKlasyfikacjeTree->LoadForRecord(QStringLiteral("KP_klasyfikacja_zapisu"), DBGrid->CurrentKey().toInt());
}

void TFZapisKPVatB::BPeepClick()
{
    if (BPeep->isChecked())
        OdswiezPodgladStawek();
    UlozPanelSzczegolow();
}

void TFZapisKPVatB::BCategoryClick()
{
    UlozPanelInfo();
    if (BCategory->isChecked())
        zmianaWiersza(false);
}

void TFZapisKPVatB::BWlasciwosciObiektuClick()
{
    UlozPanelInfo();
    if (BWlasciwosciObiektu->isChecked())
        FrWlasciwosciObiektu->ShowObject(Kind, DBGrid->CurrentKey().toInt(), false);
}

void TFZapisKPVatB::BAutoPodgladZalacznikaClick()
{
    if (PrzelaczPodgladZalacznika(BAutoPodgladZalacznika))
        DBGridChangeSelection();
}

void TFZapisKPVatB::changeEvent(QEvent* event)
{
    TFBrowserTree::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        RunHandler([this] {
            TMainFormHooks* main = glowneOkno();
            BAutoPodgladZalacznika->setChecked(main && main->GetAutoPreviewAttachment());
        });
}

bool TFZapisKPVatB::event(QEvent* event)
{
    if (event->type() == QEvent::ShortcutOverride) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_M && key->modifiers() == Qt::AltModifier) {
            event->accept();
            return true;
        }
    }
    return TFBrowserTree::event(event);
}

bool TFZapisKPVatB::FormKeyDown(QKeyEvent* event)
{
    if (event->key() == Qt::Key_M && event->modifiers() == Qt::AltModifier && DBGrid->hasFocus()) {
        PPeep->sbZaznaczone->setChecked(!PPeep->sbZaznaczone->isChecked());
        DBGrid->viewport()->update();
        DBGrid->setFocus();
        OdswiezPodgladStawek();
        return true;
    }
    return TFBrowserTree::FormKeyDown(event);
}

void TFZapisKPVatB::LBigMouseEnter()
{
    LBig->setToolTip(QString::number(RodzajEwidencji));
}

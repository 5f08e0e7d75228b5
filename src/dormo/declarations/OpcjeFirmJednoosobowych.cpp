#include "dormo/declarations/OpcjeFirmJednoosobowych.h"

#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "database/procedures/DeclarationOpening.h"
#include "dormo/access/GlobalSpecific.h"
#include "dormo/core/Data.h"
#include "dormo/core/Globals.h"
#include "dormo/core/WindowRegistry.h"
#include "platform/base/MsgBox.h"
#include "platform/db/ADOConnection.h"

namespace {

namespace SoleOwner = dormo::database::SoleOwner;

constexpr int kRolaStanu = Qt::UserRole;
constexpr int kRolaFirmy = Qt::UserRole + 1;

// The state's picture: a square of its colour (the red one marks what must be unticked).
QIcon obrazekStanu(int status)
{
    QColor kolor;
    switch (status) {
    case SoleOwner::Current: kolor = QColor(0x4a, 0x6f, 0xa5); break;
    case SoleOwner::NoLongerFits: kolor = Qt::red; break;
    case SoleOwner::Linked: kolor = QColor(0x2e, 0x8b, 0x57); break;
    default: kolor = QColor(0xc0, 0xc0, 0xc0); break;
    }
    QPixmap p(14, 14);
    p.fill(Qt::transparent);
    QPainter painter(&p);
    painter.setPen(Qt::black);
    painter.setBrush(kolor);
    painter.drawRect(1, 1, 11, 11);
    return QIcon(p);
}

} // namespace

TFOpcjeFirmJednoosobowych::TFOpcjeFirmJednoosobowych(QWidget* owner) : TFFormatka(owner)
{
    setObjectName(QStringLiteral("FOpcjeFirmJednoosobowych"));
    setWindowTitle(QStringLiteral("Lista działalności"));
    LName->setText(QStringLiteral("Lista działalności"));
    resize(620, 460);

    auto* layout = new QVBoxLayout(Client);
    lbInstrukcja = new QLabel(QStringLiteral("Zaznacz działalności, dla których ma być tworzona jedna deklaracja VAT-7, "
                                             "VAT-UE, VAT-UEK, VAT-27, VAT-27K, PIT-4R, PIT-8AR"),
                              Client);
    lbInstrukcja->setObjectName(QStringLiteral("lbInstrukcja"));
    lbInstrukcja->setWordWrap(true);
    layout->addWidget(lbInstrukcja);

    LV = new QTreeWidget(Client);
    LV->setObjectName(QStringLiteral("LV"));
    LV->setRootIsDecorated(false);
    LV->setSelectionBehavior(QAbstractItemView::SelectRows);
    LV->setHeaderLabels({QStringLiteral("Nazwa firmy"), QStringLiteral("NIP")});
    LV->header()->setStretchLastSection(false);
    LV->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    LV->header()->setSectionResizeMode(1, QHeaderView::Fixed);
    LV->setColumnWidth(1, 120);
    layout->addWidget(LV, 1);

    auto* tytul = new QLabel(QStringLiteral("Objaśnienie kolorów"), Client);
    QFont pogrubiona = tytul->font();
    pogrubiona.setBold(true);
    tytul->setFont(pogrubiona);
    layout->addWidget(tytul);
    lvLegenda = new QTreeWidget(Client);
    lvLegenda->setObjectName(QStringLiteral("lvLegenda"));
    lvLegenda->setRootIsDecorated(false);
    lvLegenda->setHeaderHidden(true);
    lvLegenda->setSelectionMode(QAbstractItemView::NoSelection);
    lvLegenda->setFocusPolicy(Qt::NoFocus);
    const std::pair<int, const char16_t*> legenda[] = {
        {SoleOwner::Current, u"Bieżąca firma - zmiana zaznaczenia nie jest możliwa"},
        {SoleOwner::NoLongerFits, u"Firma poprzednio zaznaczona, której nie można powiązać z bieżącą"},
        {SoleOwner::Linked, u"Firma powiązana w prawidłowy sposób"},
        {SoleOwner::Linkable, u"Firma, którą można powiązać z bieżącą"},
    };
    for (const auto& [status, tekst] : legenda) {
        auto* wiersz = new QTreeWidgetItem(lvLegenda, {QString::fromUtf16(tekst)});
        wiersz->setIcon(0, obrazekStanu(status));
    }
    lvLegenda->setFixedHeight(4 * (lvLegenda->sizeHintForRow(0) + 2) + 6);
    layout->addWidget(lvLegenda);

    BOK->setText(QStringLiteral("OK"));
    BOK->setEnabled(CheckAccess(QStringLiteral("KP.Fm.Op.RejVAT.FmJednoOs.Edy"), false, 0));
}

bool TFOpcjeFirmJednoosobowych::FormShow()
{
    const QDate miesiac(MiesiacAktualny.Rok, MiesiacAktualny.Miesiac, 1);
    const auto rows = DataM->EditConnection->ExecProc(QStringLiteral("KP_FirmyJednoosobowe"),
                                                      {miesiac.toString(Qt::ISODate), TAktualnaFirma::ID});
    QString komunikat;
    QString nieOsoba;
    QString wieluUdzialowcow;
    LV->clear();
    for (; rows && !rows->AtEnd(); rows->Next()) {
        const int status = rows->Value(1).toInt();
        if (status == SoleOwner::NotAPerson) {
            nieOsoba = QStringLiteral("Firma nie jest osobą fizyczną!\n");
            continue;
        }
        if (status == SoleOwner::NotSoleOwner) {
            wieluUdzialowcow =
                QStringLiteral("Firma posiada obecnie więcej niż jednego udziałowca lub brak jest aktualnego remanentu!\n");
            continue;
        }
        auto* wiersz = new QTreeWidgetItem(LV, {rows->Value(2).toString(), rows->Value(3).toString()});
        wiersz->setData(0, kRolaStanu, status);
        wiersz->setData(0, kRolaFirmy, rows->Value(0).toInt());
        wiersz->setIcon(0, obrazekStanu(status));
        wiersz->setCheckState(0, status == SoleOwner::Linkable ? Qt::Unchecked : Qt::Checked);
        if (status == SoleOwner::NoLongerFits) {
            wiersz->setForeground(0, Qt::red);
            wiersz->setForeground(1, Qt::red);
        }
    }
    komunikat = nieOsoba + wieluUdzialowcow;
    if (!komunikat.isEmpty()) {
        BOK->hide();
        WFLZapisz->hide();
        MsgBoxAlert(komunikat + QStringLiteral("Proszę sprawdzić ustawienia firmy."));
        return false;
    }
    connect(LV, &QTreeWidget::itemChanged, this, &TFOpcjeFirmJednoosobowych::LVChange, Qt::UniqueConnection);
    return true;
}

void TFOpcjeFirmJednoosobowych::LVChange(QTreeWidgetItem* row, int column)
{
    if (column != 0 || row->data(0, kRolaStanu).toInt() != SoleOwner::Current || row->checkState(0) == Qt::Checked)
        return;
    {
        const QSignalBlocker cisza(LV);
        row->setCheckState(0, Qt::Checked);
    }
    MsgBoxAlert(QStringLiteral("Aktualna firma musi pozostać zaznaczona"));
}

void TFOpcjeFirmJednoosobowych::BOKClick()
{
    QList<int> powiazane;
    for (int i = 0; i < LV->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* wiersz = LV->topLevelItem(i);
        if (wiersz->checkState(0) != Qt::Checked)
            continue;
        const int status = wiersz->data(0, kRolaStanu).toInt();
        if (status == SoleOwner::NoLongerFits) {
            MsgBoxAlert(QStringLiteral("Na liście zaznaczono firmy,które powinny być wykluczone z listy (zaznaczone "
                                       "kolorem czerwonym)."));
            SetModalResult(mrNone);
            return;
        }
        // The master is never linked to itself.
        if (status != SoleOwner::Current)
            powiazane.append(wiersz->data(0, kRolaFirmy).toInt());
    }
    const int master = TAktualnaFirma::ID;
    // The links are replaced together or not at all; a failure is shown and the window stays open.
    DataM->EditConnection->RunInTransaction([&](TADOConnection& c) {
        c.Exec(QStringLiteral("delete from KP_FIRMY_JEDNOOSOBOWE where ID_FIRMA_MASTER = :master"),
               {{QStringLiteral("master"), master}});
        for (const int firma : powiazane)
            c.Exec(QStringLiteral("insert into KP_FIRMY_JEDNOOSOBOWE (ID_FIRMY, ID_FIRMA_MASTER) values (:firma, :master)"),
                   {{QStringLiteral("firma"), firma}, {QStringLiteral("master"), master}});
        return true;
    });
}

void RegisterSoleOwnerCompaniesDialog()
{
    RegisterWindow(QStringLiteral("TFOpcjeFirmJednoosobowych"), [](QWidget* owner) {
        TFOpcjeFirmJednoosobowych okno(owner);
        if (!okno.FormShow())
            return int(mrCancel);
        return okno.ShowModal();
    });
}

#include "moc_OpcjeFirmJednoosobowych.cpp"

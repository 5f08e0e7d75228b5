// The menus whose items follow the context: the other companies of the current partner, the
// partners of the current company and the company's VAT registers, each in the classic menu and
// in the ribbon's drop-downs. Every generated item enters its company or partner, or opens its
// register; the menus are rebuilt by the context switch and by a change of the month.
#include <QAction>
#include <QDate>
#include <QMenu>

#include "database/procedures/PartnerActivities.h"
#include "dormo/bookkeeping/PartnerTax.h"
#include "dormo/core/Configuration.h"
#include "dormo/core/Data.h"
#include "dormo/core/Globals.h"
#include "dormo/mainwindow/Main.h"
#include "dormo/mainwindow/RibbonMenu.h"
#include "platform/base/Context.h"
#include "platform/db/ADOConnection.h"
#include "platform/tools/Lumira.h"
#include "platform/vcl/Exception.h"

namespace {

constexpr int kContextMenusActivityCommand = 39;
constexpr int kContextMenusVatRegisterCommand = 133;
constexpr int kContextMenusPartnerCommand = 171;
constexpr int kContextMenusVatDropDown = 207;
constexpr int kContextMenusLedgerControl = 64;

TADOConnection& contextMenusConnection()
{
    if (!DataM || !DataM->EditConnection)
        throw Exception(QStringLiteral("Brak połączenia z bazą danych"));
    return *DataM->EditConnection;
}

// The picture of a register in the menus (0 sales, 1 purchases, 2 two-sided, 3 distance selling)
// and in the ribbon.
struct ContextMenusVatImage
{
    int menu;
    int ribbon;
};

ContextMenusVatImage contextMenusVatImage(int vat7, int wsto)
{
    if (vat7 == 1)
        return {0, 401};
    if (vat7 == 4 || vat7 == 5)
        return {2, 403};
    if (vat7 != 0 || wsto < 1)
        return {1, 402};
    return {3, 417};
}

// The key of the i-th register in the ribbon's drop-down: 1-9, then A, B, C ...
QChar contextMenusKey(int i)
{
    return i < 9 ? QChar(u'1' + i) : QChar(u'A' + (i - 9));
}

} // namespace

QPixmap TFMain::SubVatPicture(int index)
{
    static constexpr int kImages[] = {401, 402, 403, 417};
    return RibbonPicture(kImages[index], 16);
}

// ---- the generated items ---------------------------------------------------------------------------

void TFMain::removeContextItems(QMenu* menu, const QString& fixedItem)
{
    if (!menu)
        return;
    const QList<QAction*> items = menu->actions();
    for (QAction* item : items) {
        if (item->objectName() == fixedItem)
            break;
        forgetContextItem(item);
        menu->removeAction(item);
        // The item may be the one whose click rebuilds its menu now: it goes once the click is over.
        item->deleteLater();
    }
}

void TFMain::forgetContextItem(QAction* item)
{
    m_handlers.remove(item);
    for (QAction*& entry : m_menuItems)
        if (entry == item)
            entry = nullptr;
}

QAction* TFMain::makeContextItem(QMenu* menu, const QString& caption, int tag, Handler handler)
{
    auto* item = new QAction(caption, menu);
    item->setData(tag);
    m_handlers.insert(item, std::move(handler));
    connect(item, &QAction::triggered, this, [this, item] { RunMenuItem(item); });
    return item;
}

void TFMain::CompanyMenuItemClick(QAction* item)
{
    SwitchContext(2, item->data().toInt(), true);
}

void TFMain::PartnerMenuItemClick(QAction* item)
{
    SwitchContext(1, item->data().toInt(), true);
}

void TFMain::VatRegisterMenuItemClick(QAction* item)
{
    NazwaOtwieranegoRejestru = item->text();
    openList(item, 102, item->data().toInt(), 6);
}

void TFMain::SetRibbonControlCaption(TRibbonControl* control, const QString& text)
{
    if (control)
        control->SetCaption(text);
}

QString TFMain::GetRibbonControlCaption(TRibbonControl* control)
{
    return control ? control->Caption() : QString();
}

// ---- the partner's other companies -----------------------------------------------------------------

void TFMain::FillPartnerActivitiesMenu()
{
    QMenu* menu = Menu(QStringLiteral("mInneDzialalnosci"));
    removeContextItems(menu, QStringLiteral("fSer"));
    if (m_ribbon)
        m_ribbon->Activities.clear();

    const QDate month = DataMiesiacaAktualnego.Date();
    const auto companies = dormo::database::KP_DzialalnosciPobierz(
        contextMenusConnection(), TAktualnyUdzialowiec::ID, TDateTime(QDate(month.year(), month.month(), 1)), true);
    for (const auto& company : companies) {
        QAction* item =
            makeContextItem(menu, company.nazwa, company.id, [this](QAction* sender) { CompanyMenuItemClick(sender); });
        const QList<QAction*> present = menu->actions();
        menu->insertAction(present.isEmpty() ? nullptr : present.front(), item);
        if (m_ribbon) {
            m_ribbon->Activities.append({company.nazwa, company.id, company.opis});
            SetMenuItemOf(kContextMenusActivityCommand, item);
        }
    }

    // The items of the partner's way of paying income tax in the current year.
    const int method = TPodatkiUdzialowca::GetSposobRozliczaniaPodatku();
    if (method == 1 || method == 2) {
        const bool general = method == 1;
        for (const char* name : {"mSkladnikiFormularzaPIT", "mZaliczkaNaPodatekDochodowy", "N20",
                                 "mZestawienieDochodowWMiesiacach"})
            setItemVisible(QString::fromLatin1(name), general);
        setItemVisible(QStringLiteral("mPrzychodyWLatachPoprzednich"), true);
        for (const char* name : {"mOdliczeniaOdRyczaltu", "mZestawieniePIT28B", "mObliczenieRyczaltu",
                                 "mZaliczkiNaPodatekZryczaltowany"})
            setItemVisible(QString::fromLatin1(name), !general);
        if (QAction* forPitB = Item(QStringLiteral("mDlaDeklaracjiPITB")))
            forPitB->setText(general ? QStringLiteral("Dla załącznika PIT/B")
                                     : QStringLiteral("Dla deklaracji PIT-28 załącznika PIT28/B"));
    }
    // The yearly health-contribution statement from the first year of its yearly settlement, in the
    // partner menu itself and, under the general rules, among the income statements as well.
    const bool yearlyHealth = MiesiacAktualny.Rok >= TLumira::RokStartuRocznegoZUS;
    for (const char* name : {"mZUSZRoczny", "mZUSRocznyRC"})
        setItemVisible(QString::fromLatin1(name), yearlyHealth);
    // BPit5 took the advance of the method with the context's menus; it shows the item's state.
    if (m_toolPerson)
        UpdateToolButton(m_toolPerson, IdxPit5);
    if (m_ribbon)
        m_ribbon->FillPartnerActivities();
}

// ---- the company's partners ------------------------------------------------------------------------

void TFMain::FillCompanyPartnersMenu()
{
    QMenu* menu = Menu(QStringLiteral("mUdzialowcyFirmy"));
    removeContextItems(menu, QStringLiteral("fSep"));
    if (m_ribbon)
        m_ribbon->Partners.clear();

    // The partners of the share division in force in the current month, and of any stock-taking
    // dated within it. Dates are ISO texts, with or without a time.
    const QDate month = DataMiesiacaAktualnego.Date();
    const QDate start(month.year(), month.month(), 1);
    const auto rows = contextMenusConnection().Query(
        QStringLiteral(
            "select distinct P.ID, P.NAZWISKO, P.IMIE_1 from KP_UDZIALY U join KP_UDZIALOWIEC P on P.ID = "
            "U.ID_UDZIALOWCA where U.ID_REMANENTU in (select ID from (select R.ID from KP_REMANENT R where "
            "R.ID_FIRMY = :firma and R.DATA = (select max(R2.DATA) from KP_REMANENT R2 where R2.ID_FIRMY = :firma "
            "and R2.DATA < :nastepny) order by R.ID limit 1) L union select R.ID from KP_REMANENT R where "
            "R.ID_FIRMY = :firma and R.DATA >= :poczatek and R.DATA < :nastepny) "
            "order by P.NAZWISKO, P.IMIE_1, P.ID"),
        {{QStringLiteral("firma"), TAktualnaFirma::ID},
         {QStringLiteral("poczatek"), start.toString(Qt::ISODate)},
         {QStringLiteral("nastepny"), start.addMonths(1).toString(Qt::ISODate)}});
    for (; !rows->AtEnd(); rows->Next()) {
        const int id = rows->Value(0).toInt();
        const QString caption = rows->Value(1).toString().trimmed() + u' ' + rows->Value(2).toString().trimmed();
        QAction* item = makeContextItem(menu, caption, id, [this](QAction* sender) { PartnerMenuItemClick(sender); });
        const QList<QAction*> present = menu->actions();
        menu->insertAction(present.isEmpty() ? nullptr : present.front(), item);
        if (m_ribbon) {
            m_ribbon->Partners.append({caption, id, QString()});
            SetMenuItemOf(kContextMenusPartnerCommand, item);
        }
    }

    RebuildVatRegisterMenu();
    if (m_ribbon)
        m_ribbon->FillCompanyPartners();

    // The ribbon's ledger command is named after the company's record kind.
    if (ProgramOptions::NoweIkony == 2 && m_ribbon) {
        TRibbonControl* ledger = rbControls[kContextMenusLedgerControl];
        const auto name = [ledger](int image, const QString& caption) {
            if (!ledger)
                return;
            ledger->SetImage(image);
            SetRibbonControlCaption(ledger, caption);
            ledger->SetToolTip(GetRibbonControlCaption(ledger));
        };
        switch (TAktualnaFirma::IdRodzaju) {
        case 1:
            name(201, QStringLiteral("Księga przychodów i\u00a0rozchodów"));
            break;
        case 2:
            name(203, QStringLiteral("Ewidencja przychodów i\u00a0rozchodów"));
            break;
        case 3:
            name(202, QStringLiteral("Ewidencja przychodów"));
            break;
        default:
            break;
        }
    }
    setItemVisible(QStringLiteral("mVATIOSS"), true);
    setItemVisible(QStringLiteral("mVATOSS"), true);
}

// ---- the company's VAT registers -------------------------------------------------------------------

void TFMain::RebuildCompanyMenus()
{
    if (!Ctx || Ctx->GetState() != TContext::Company)
        return;
    // No ribbon command runs against half-built drop-downs.
    DetachRibbonExecute();
    FillCompanyPartnersMenu();
    SyncRibbon();
}

void TFMain::RebuildVatRegisterMenu()
{
    QMenu* menu = Menu(QStringLiteral("mZdefiniowaneRejestryVAT"));
    removeContextItems(menu, QStringLiteral("vSep"));
    for (QAction* item : RejestryMenu->actions()) {
        forgetContextItem(item);
        RejestryMenu->removeAction(item);
        item->deleteLater();
    }
    TRibbonControl* dropDown = m_ribbon ? rbControls[kContextMenusVatDropDown] : nullptr;
    if (dropDown)
        m_ribbon->DeletePopupItems(dropDown);

    const auto rows = contextMenusConnection().Query(
        QStringLiteral("select ID, NAZWA, WARIANT_VAT7, WARIANT_WSTO from KP_REJESTR_VAT where ID_FIRMY = :firma "
                       "order by coalesce(WARIANT_WSTO, 0), NAZWA, ID"),
        {{QStringLiteral("firma"), TAktualnaFirma::ID}});
    const Handler open = [this](QAction* sender) { VatRegisterMenuItemClick(sender); };
    int previousWsto = 0;
    for (int i = 0; !rows->AtEnd(); rows->Next(), ++i) {
        const int id = rows->Value(0).toInt();
        const QString name = rows->Value(1).toString();
        const int vat7 = rows->Value(2).toInt();
        const int wsto = rows->Value(3).toInt();
        const ContextMenusVatImage image = contextMenusVatImage(vat7, wsto);
        if (dropDown) {
            bool afterLabel = false;
            if (i == 0) {
                m_ribbon->InsertPopupItem(dropDown, QStringLiteral("REJESTRY KRAJOWE"), 0, true, 0,
                                          TRibbonControl::Label);
                afterLabel = true;
            }
            // The distance-selling registers (sorted last) under their own heading.
            if (wsto >= 1 && previousWsto < 1) {
                m_ribbon->InsertPopupItem(dropDown, QStringLiteral("REJESTRY TRANSAKCJI IOSS/OSS"), 0, true, 0,
                                          TRibbonControl::Label);
                afterLabel = true;
            }
            if (TRibbonControl* button =
                    m_ribbon->InsertPopupItem(dropDown, u'&' + QString(contextMenusKey(i)) + QStringLiteral(". ") + name,
                                              image.ribbon, afterLabel, kContextMenusVatRegisterCommand,
                                              TRibbonControl::Button))
                button->SetParameter(QString::number(i));
        }
        previousWsto = wsto;

        QAction* item = makeContextItem(menu, name, id, open);
        item->setIcon(QIcon(SubVatImages.Picture(image.menu)));
        const QList<QAction*> present = menu->actions();
        menu->insertAction(i < present.size() ? present[i] : nullptr, item);
        if (m_ribbon)
            SetMenuItemOf(kContextMenusVatRegisterCommand, item);

        QAction* second = makeContextItem(RejestryMenu, name, id, open);
        second->setIcon(QIcon(SubVatImages.Picture(vat7 == 1 ? 0 : vat7 == 4 || vat7 == 5 ? 2 : 1)));
        RejestryMenu->addAction(second);
    }

    if (dropDown) {
        m_ribbon->InsertPopupItem(dropDown, QStringLiteral("REJESTRY ZBIORCZE"), 0, true, 0, TRibbonControl::Label);
        const struct
        {
            const char16_t* caption;
            int image;
            int id;
        } collective[] = {{u"&Rejestr VAT należny", 414, 137},
                          {u"&Rejestr VAT naliczony", 415, 138},
                          {u"&Rejestr VAT IOSS", 418, 135},
                          {u"&Rejestr VAT OSS", 419, 136}};
        bool first = true;
        for (const auto& c : collective) {
            m_ribbon->InsertPopupItem(dropDown, QString::fromUtf16(c.caption), c.image, first, c.id,
                                      TRibbonControl::Button);
            first = false;
        }
    }
    setItemVisible(QStringLiteral("mVAT7"), TAktualnaFirma::PlatnikVAT);
    if (m_toolCompany)
        UpdateToolButton(m_toolCompany, IdxRejestry);
    // The collective registers' buttons made above take their items' state.
    for (int id : {135, 136, 137, 138})
        SyncRibbonItem(id);
}

#include "dormo/bankaccounts/RachunekWPVAT.h"

#include <QAction>
#include <QDateTime>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

#include "dormo/bankaccounts/Rachunek.h"
#include "dormo/bankaccounts/RachunekFr.h"
#include "dormo/bankaccounts/RachunkiBankowe.h"
#include "dormo/access/GlobalSpecific.h"
#include "dormo/core/Application.h"
#include "dormo/core/Scoped.h"
#include "dormo/whitelist/HistoriaWeryfikacji.h"
#include "dormo/whitelist/NIPDataProvider.h"
#include "dormo/whitelist/StatusIkony.h"
#include "dormo/whitelist/WPVAT.h"
#include "platform/base/MsgBox.h"
#include "platform/base/UiService.h"
#include "platform/base/Walidator.h"
#include "platform/db/ADOConnection.h"
#include "platform/grid/WFDBGrid.h"
#include "platform/vcl/Exception.h"

TRachunekBankowyIkona* DolaczStatusRachunku(TFRachunek& form, QHBoxLayout* numberRow)
{
    auto* icon = new TRachunekBankowyIkona(form.ERach1->parentWidget());
    numberRow->addWidget(icon);
    const auto follow = [&form, icon] {
        icon->SetNip(form.IDPodmiotu.GetID());
        icon->SetAccountNumber(form.PobierzNumer());
    };
    for (QLineEdit* edit : {form.ELK, form.ERach1, form.ERach2})
        QObject::connect(edit, &QLineEdit::textChanged, icon, follow);
    follow();
    return icon;
}

namespace {

const char* const kRachunekFrWPVATButton = "PobierzRachunkiButton";

QPushButton* rachunekFrFetchButton(const TRachunekFr& frame)
{
    return frame.findChild<QPushButton*>(QString::fromLatin1(kRachunekFrWPVATButton));
}

void rachunekFrGuarded(TRachunekFr& frame, void (*action)(TRachunekFr&))
{
    try {
        action(frame);
    } catch (...) {
        HandleApplicationException(&frame, std::current_exception());
    }
}

struct TRachunekFrRodzaj
{
    const char* right;
    const char* procedure;
};

TRachunekFrRodzaj rachunekFrRodzaj(int kind)
{
    switch (kind) {
    case bankaccounts::KindCompany: return {"KP.Fm.Edy.RachBank.Dod", "KP_DodajRachunekBankowyFirmy"};
    case bankaccounts::KindContractor:
        return {"KP.Fm.KartotFirm.Kontr.RachBank.Dod", "KP_DodajRachunekBankowyKontrahenta"};
    case bankaccounts::KindPartner: return {"KP.Ud.Edy.RachBank.Dod", "KP_DodajRachunekBankowyUdzialowca"};
    case bankaccounts::KindOffice: return {"KP.KartotOg.US.RachBank.Dod", "KP_DodajRachunekBankowyUrzedu"};
    default: return {"KP.Fm.Op.Plac.Prac.Edy.RachBank.Dod", "KP_DodajRachunekBankowyPracownika"};
    }
}

} // namespace

void DolaczWykazDoRamki(TRachunekFr& frame)
{
    auto* button = new QPushButton(QStringLiteral("Pobierz z wykazu podatników VAT "), frame.PanelDn);
    button->setObjectName(QString::fromLatin1(kRachunekFrWPVATButton));
    button->setFocusPolicy(Qt::ClickFocus);
    if (auto* panel = qobject_cast<QGridLayout*>(frame.PanelDn->layout()))
        panel->addWidget(button, 1, 6);
    QObject::connect(button, &QPushButton::clicked, &frame, [&frame] { rachunekFrGuarded(frame, PobierzRachunkiButtonClick); });

    auto* menu = new QMenu(&frame);
    menu->setObjectName(QStringLiteral("PopupMenu"));
    const auto [verify, history] = DodajMenuWeryfikacjiRachunku(menu);
    QObject::connect(verify, &QAction::triggered, &frame, [&frame] { rachunekFrGuarded(frame, WeryfikujRachunekClick); });
    QObject::connect(history, &QAction::triggered, &frame, [&frame] { rachunekFrGuarded(frame, HistoriaRachunkuClick); });
    // The items are available for a selected valid account of an owner with a valid NIP.
    QObject::connect(menu, &QMenu::aboutToShow, &frame, [&frame, verify = verify, history = history] {
        verify->setEnabled(frame.DBGrid->HasRows() && frame.IDPodmiotu.IsValidNip() && !frame.WybranyNRB().isEmpty());
        history->setEnabled(verify->isEnabled());
    });
    frame.DBGrid->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(frame.DBGrid, &QWidget::customContextMenuRequested, menu,
                     [&frame, menu](const QPoint& at) { menu->popup(frame.DBGrid->viewport()->mapToGlobal(at)); });
}

void UstawPrzyciskiWykazu(TRachunekFr& frame)
{
    if (QPushButton* button = rachunekFrFetchButton(frame))
        button->setEnabled(frame.IDPodmiotu.IsValidNip());
}

void PobierzRachunkiButtonClick(TRachunekFr& frame)
{
    const TRachunekFrRodzaj rodzaj = rachunekFrRodzaj(frame.Kind);
    if (!CheckAccess(QString::fromLatin1(rodzaj.right), true, 0))
        return;
    TADOConnection* connection = frame.Polaczenie();
    if (!connection)
        throw Exception(QStringLiteral("Brak połączenia z bazą danych."));
    int added = 0;
    {
        TVelmoWPVAT bridge(connection, true);
        TWaitCursor wait;
        const auto answer = bridge.EntityData(frame.IDPodmiotu.GetID(), true, QDate::currentDate());
        QStringList accounts;
        for (const TVelmoWPVAT::TRachunekBankowy& account : answer->Podmiot->RachunkiBankowe)
            accounts << account.IBAN;
        added = DodajRachunkiZWykazu(*connection, QString::fromLatin1(rodzaj.procedure), frame.OwnerId(), accounts);
        bridge.Synchronize(true);
    }
    frame.Refresh();
    frame.UstawPrzyciski();
    MsgBox(KomunikatDodanychRachunkow(added), QStringLiteral("Informacja"), MB_OK | MB_ICONINFORMATION);
}

void WeryfikujRachunekClick(TRachunekFr& frame)
{
    const QVariant key = frame.DBGrid->CurrentKey();
    const QString account = frame.WybranyNRB();
    if (account.isEmpty() || !frame.IDPodmiotu.IsValidNip())
        return;
    WeryfikujRachunekOnline(frame.Polaczenie(), frame.IDPodmiotu.GetID(), account);
    frame.Refresh();
    frame.DBGrid->LocateKey(key);
    frame.UstawPrzyciski();
}

void HistoriaRachunkuClick(TRachunekFr& frame)
{
    PokazHistorieWeryfikacjiPodatnika(frame.window(), 1, TWalidator::DigitOnly(frame.IDPodmiotu.GetID()),
                                      frame.WybranyNRB());
    frame.UstawPrzyciski();
}

TMenuWeryfikacjiRachunku DodajMenuWeryfikacjiRachunku(QMenu* menu)
{
    TMenuWeryfikacjiRachunku items;
    items.Weryfikuj = menu->addAction(WPVATStatusPictures().value(2), QStringLiteral("Weryfikuj online"));
    items.Weryfikuj->setObjectName(QStringLiteral("WeryfikujMenuItem"));
    items.Historia = menu->addAction(WPVATStatusPictures().value(0), QStringLiteral("Historia weryfikacji"));
    items.Historia->setObjectName(QStringLiteral("HistoriaMenuItem"));
    return items;
}

void WeryfikujRachunekOnline(TADOConnection* connection, const QString& nip, const QString& account)
{
    TVelmoWPVAT bridge(connection, true);
    TWaitCursor wait;
    bridge.BankAccountStatus(nip, account, QDate::currentDate(), true);
    bridge.Synchronize(true);
}

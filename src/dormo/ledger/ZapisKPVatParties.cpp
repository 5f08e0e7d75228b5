// The entry form as the user types: the counterparty brings its payment term and default
// business event, a business event fills the entry (by "Wybierz" or a Ctrl+keypad shortcut),
// remarks come from the dictionary by acronym or by list, and the receipt boxes, the JPK codes
// and the KSeF marker are kept in step with one another.
#include "dormo/vatentry/KSeFEdycja.h"
#include "dormo/ledger/ZapisKPVat.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>

#include "database/procedures/Classifications.h"
#include "dormo/bookkeeping/DeductionKinds.h"
#include "dormo/contractors/FrKontrahent.h"
#include "dormo/core/Configuration.h"
#include "dormo/core/Data.h"
#include "dormo/core/Globals.h"
#include "dormo/currencies/KwotaWWalucie.h"
#include "dormo/currencies/WyborWaluty.h"
#include "dormo/events/KlasyfikacjeFr.h"
#include "dormo/events/PrzypisanieZdarzen.h"
#include "dormo/events/Zdarzenie.h"
#include "dormo/finance/WyborRozliczenia.h"
#include "dormo/framework/TaskDialog.h"
#include "dormo/framework/UwagiB.h"
#include "dormo/ledger/BufferMoves.h"
#include "dormo/ledger/ZapisKPVatBusy.h"
#include "dormo/periods/OptionalMessages.h"
#include "dormo/vatcodes/ReceiptOptions.h"
#include "dormo/vatcodes/UstalRodzTransHandl.h"
#include "dormo/vatregisters/LiniaVATPelna.h"
#include "dormo/vatentry/LinieVAT.h"
#include "dormo/vatentry/WyborTypuVATIOpcji.h"
#include "dormo/vatentry/WyborVATMarza.h"
#include "platform/base/MsgBox.h"
#include "platform/db/ADOConnection.h"
#include "platform/db/Cursor.h"
#include "platform/vcl/Exception.h"

namespace {

const QString kInactiveEventRate =
    QStringLiteral("Wybrane zdarzenie gospodarcze dotyczy stawki VAT, która nie jest w tej firmie aktywna");
const QString kInactiveDefaultEventRate = QStringLiteral(
    "Domyślne zdarzenie gospodarcze tego kontrahenta zawiera stawkę VAT, która nie jest w tej firmie aktywna");

// Sets a box without running its click handler (the handlers that change other boxes call this,
// so no handler runs twice).
template <class W> W* withName(W* widget, const char* name)
{
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

void setQuietly(QCheckBox* box, bool checked)
{
    const QSignalBlocker quiet(box);
    box->setChecked(checked);
}

} // namespace

void KopiujKlasyfikacjeZapisu(TADOConnection& connection, int entryId, bool fromEvent, int sourceId)
{
    // Markers (negative ids) always go along; a classification only while its category is active.
    const QString active = QStringLiteral(
        " and (ID_KLASYFIKACJI < 0 or ID_KLASYFIKACJI in (select ID from KP_KLASYFIKACJA where ID_GRUPY_KLASYFIKACJI in "
        "(select ID from KP_GRUPA_KLASYFIKACJI where AKTYWNA = 1)))");
    const QVariantMap keys{{QStringLiteral("zapis"), entryId}, {QStringLiteral("zrodlo"), sourceId}};
    if (fromEvent) {
        connection.Exec(QStringLiteral("delete from KP_Klasyfikacja_Zapisu where ID = :zapis"),
                        {{QStringLiteral("zapis"), entryId}});
        connection.Exec(QStringLiteral("insert into KP_Klasyfikacja_Zapisu (ID, ID_KLASYFIKACJI) select :zapis, "
                                       "ID_KLASYFIKACJI from KP_klasyfikacja_zdarzenia where ID = :zrodlo") +
                            active,
                        keys);
    } else {
        connection.Exec(QStringLiteral("insert into KP_Klasyfikacja_Zapisu (ID, ID_KLASYFIKACJI) select :zapis, "
                                       "Z.ID_KLASYFIKACJI from KP_Klasyfikacja_Zapisu Z where Z.ID = :zrodlo and not "
                                       "exists (select 1 from KP_Klasyfikacja_Zapisu R where R.ID = :zapis and "
                                       "R.ID_KLASYFIKACJI = Z.ID_KLASYFIKACJI)") +
                            active,
                        keys);
    }
}

void TFZapisKPVat::connectPartyHandlers()
{
    // The event button chooses events now.
    disconnect(BZdarzenie, &QPushButton::clicked, this, nullptr);
    connect(BZdarzenie, &QPushButton::clicked, this, [this] { RunHandler([this] { BZdarzenieClick(); }); });
    connect(BInfoZdarzenie, &QToolButton::clicked, this, [this] { BInfoZdarzenieClick(); });
    // The frame's own handlers were connected first, so these run after them.
    for (QLineEdit* edit : {FrKontrahent->ENip, FrKontrahent->ENazwa})
        connect(edit, &QLineEdit::textChanged, this, [this, edit] { FrKontrahentEChange(edit); });
    connect(FrKontrahent->BKontrahent, &QToolButton::clicked, this,
            [this] { RunHandler([this] { FrKontrahentBKontrahentClick(); }); });
    // The kind of counterparty decides the default of "Nie podlega rozliczaniu".
    for (QToolButton* kind : {FrKontrahent->BK, FrKontrahent->BP, FrKontrahent->BU})
        connect(kind, &QToolButton::clicked, this, [this] { RunHandler([this] { UpdateNotSettledDefault(); }); });
    connect(EOpis, &QLineEdit::textChanged, this, [this] { EOpisChange(); });
    for (QLineEdit* edit : {EUwagi, EUwagiVAT, EOpisUslugi, EPrzedmiotOpodatkowania})
        connect(edit, &QLineEdit::textChanged, this, [this, edit] { RunHandler([this, edit] { EUwagiChange(edit); }); });

    btUwagi = withName(new QPushButton(QStringLiteral("..."), TabInne), "btUwagi");
    btUwagiVAT = withName(new QPushButton(QStringLiteral("..."), TabInne), "btUwagiVAT");
    btUwagiPrzedmiotOpod = withName(new QPushButton(QStringLiteral("..."), TabInne), "btUwagiPrzedmiotOpod");
    btPrzepiszOpis = withName(new QPushButton(QStringLiteral("Przepisz opis zdarzenia gosp."), TabInne), "btPrzepiszOpis");
    if (auto* grid = qobject_cast<QGridLayout*>(TabInne->layout())) {
        grid->addWidget(btUwagi, 1, 3);
        grid->addWidget(btUwagiVAT, 2, 3);
        grid->addWidget(btPrzepiszOpis, 3, 2);
        grid->addWidget(btUwagiPrzedmiotOpod, 4, 3);
    }
    for (auto [button, target] : {std::pair{btUwagi, EUwagi}, std::pair{btUwagiVAT, EUwagiVAT},
                                  std::pair{btUwagiPrzedmiotOpod, EPrzedmiotOpodatkowania}}) {
        QLineEdit* field = target;
        connect(button, &QPushButton::clicked, this, [this, field] { RunHandler([this, field] { btUwagiClick(field); }); });
    }
    connect(btPrzepiszOpis, &QPushButton::clicked, this, [this] { btPrzepiszOpisClick(); });

    // The code frame's chooser and clear buttons run through the form, which keeps the receipt
    // boxes in step.
    disconnect(UstalRodzTransHandl->ButtonWybor, &QToolButton::clicked, UstalRodzTransHandl, nullptr);
    disconnect(UstalRodzTransHandl->ButtonUsun, &QToolButton::clicked, UstalRodzTransHandl, nullptr);
    connect(UstalRodzTransHandl->ButtonWybor, &QToolButton::clicked, this,
            [this] { RunHandler([this] { UstalRodzTransHandlButtonWyborClick(); }); });
    connect(UstalRodzTransHandl->ButtonUsun, &QToolButton::clicked, this,
            [this] { RunHandler([this] { UstalRodzTransHandlButtonUsunClick(); }); });
    sbNiefiskalnyInfo = withName(new QToolButton(GDokument), "sbNiefiskalnyInfo");
    sbNiefiskalnyInfo->setText(QStringLiteral("?"));
    if (auto* grid = qobject_cast<QGridLayout*>(GDokument->layout()))
        grid->addWidget(sbNiefiskalnyInfo, 1, 3);
    connect(sbNiefiskalnyInfo, &QToolButton::clicked, this, [this] { sbNiefiskalnyInfoClick(); });
    connect(wfcbFakturaDoParagonu, &QCheckBox::clicked, this, [this] { RunHandler([this] { wfcbFakturaDoParagonuClick(); }); });
    connect(wfcbParagonRO, &QCheckBox::clicked, this, [this] { wfcbParagonROClick(); });
    connect(KSeF->IDEdit, &QLineEdit::textEdited, this, [this] { KSeFIDEditChange(); });
    connect(wfcbNiefiskalny, &QCheckBox::clicked, this, [this] { wfcbNiefiskalnyClick(); });
    connect(wfcbParagonRODoPodrzednych, &QCheckBox::clicked, this, [this] { wfcbParagonRODoPodrzednychClick(); });
    connect(wfcbNiefiskalnyDoPodrzednych, &QCheckBox::clicked, this, [this] {
        wfcbNiefiskalny->setChecked(wfcbNiefiskalnyDoPodrzednych->isChecked());
        wfcbNiefiskalnyClick();
    });
    connect(wfcbFakturaDoParagonuDoPodrzednych, &QCheckBox::clicked, this, [this] {
        if (wfcbFakturaDoParagonuDoPodrzednych->isChecked())
            setQuietly(wfcbParagonRODoPodrzednych, false);
        wfcbFakturaDoParagonu->setChecked(wfcbFakturaDoParagonuDoPodrzednych->isChecked());
        RunHandler([this] { wfcbFakturaDoParagonuClick(); });
    });
}

// ---- showing, activation, keys -------------------------------------------------------------

bool TFZapisKPVat::event(QEvent* e)
{
    if (e->type() == QEvent::Show) {
        // Texts the loading put into the counterparty frame are no choice of the user's.
        State.SeenPartyId = FrKontrahent->PartyId;
        // The 12 % and 5 % lines were gone by 2007: later years keep them out of the Tab order.
        const bool oldRates = MiesiacAktualny.Rok > 0 && MiesiacAktualny.Rok < 2007;
        for (QWidget* line : {static_cast<QWidget*>(LinieVAT->Stawka12), static_cast<QWidget*>(LinieVAT->Stawka5)})
            for (QWidget* control : line->findChildren<QWidget*>())
                if (control->focusPolicy() & Qt::ClickFocus)
                    control->setFocusPolicy(oldRates ? Qt::StrongFocus : Qt::ClickFocus);
        // "Niefiskalny" belongs to a receipt.
        wfcbNiefiskalny->setVisible(wfcbParagonRO->isChecked());
        wfcbNiefiskalnyDoPodrzednych->setVisible(wfcbParagonRODoPodrzednych->isChecked());
        // The company's own posting events are not settled.
        if (State.PrefillEventId != 0 && (State.PrefillEventId == Dormos::PobierzIdZdarzeniaDomyslnego(10) ||
                                          State.PrefillEventId == Dormos::PobierzIdZdarzeniaDomyslnego(11)))
            Rozliczenie->SetNotSettled(true);
    } else if (e->type() == QEvent::WindowActivate && isVisible()) {
        RunHandler([this] { FormActivate(); });
    }
    return TFFormatkaEdit::event(e);
}

void TFZapisKPVat::FormActivate()
{
    TFormBusy busy(State);
    applyPartyDefaultEvent(QStringLiteral("Błąd!"), kInactiveEventRate);
}

bool TFZapisKPVat::applyPartyDefaultEvent(const QString& caption, const QString& refusal)
{
    const int eventId = FrKontrahent->DefaultEventId;
    if (GZdarzenie->isHidden() || !EOpis->text().isEmpty() || eventId == 0)
        return false;
    if (!dormo::events::CzyStawkaZdarzeniaAktywna(eventId, TAktualnaFirma::ID, &db())) {
        // A refused event is forgotten, so neither the next "Wybierz" nor the next activation
        // brings it back.
        FrKontrahent->DefaultEventId = 0;
        State.PendingEventId = 0;
        MsgBox(refusal, caption, MB_ICONSTOP);
        return false;
    }
    State.PendingEventId = eventId;
    BZdarzenieClick();
    FrKontrahent->DefaultEventId = 0;
    return true;
}

bool TFZapisKPVat::FormKeyDown(QKeyEvent* event)
{
    const Qt::KeyboardModifiers mods = event->modifiers();
    const bool ctrl = mods.testFlag(Qt::ControlModifier);
    const bool alt = mods.testFlag(Qt::AltModifier);
    const int key = event->key();
    if (TAktualnaFirma::IdRodzaju == 1 && ctrl && !alt && mods.testFlag(Qt::KeypadModifier) && key >= Qt::Key_0 &&
        key <= Qt::Key_9) {
        RunHandler([this, key] { EventShortcut(96 + (key - Qt::Key_0)); });
        return TFFormatkaEdit::FormKeyDown(event);
    }
    if (alt && !ctrl) {
        QWidget* page = nullptr;
        switch (key) {
        case Qt::Key_K: page = Zakladki->isTabVisible(Zakladki->indexOf(TabKolumny)) ? TabKolumny : nullptr; break;
        case Qt::Key_L: page = TabKlasyfikacje; break;
        case Qt::Key_R: page = TabRejestrVAT; break;
        case Qt::Key_A: page = TabPlatnosci; break;
        case Qt::Key_V: page = TabVAT; break;
        case Qt::Key_H: page = TabHistoria; break;
        case Qt::Key_Y: page = Zakladki->isTabVisible(Zakladki->indexOf(TabPozycjeVAT)) ? TabPozycjeVAT : nullptr; break;
        default: break;
        }
        if (page) {
            Zakladki->setCurrentWidget(page);
            return true;
        }
    }
    return TFFormatkaEdit::FormKeyDown(event);
}

// ---- business events -----------------------------------------------------------------------

void TFZapisKPVat::BZdarzenieClick()
{
    TFormBusy busy(State);
    int eventId = 0;
    bool fromParty = false;
    if (State.PendingEventId != 0) {
        eventId = std::exchange(State.PendingEventId, 0);
        fromParty = true;
    } else {
        eventId = DataM->SelectFromBrowser(12, QString::number(State.PrefillEventId)).toInt();
    }
    if (eventId != 0)
        ApplyEvent(eventId, BZdarzenie, fromParty);
}

void TFZapisKPVat::BInfoZdarzenieClick()
{
    TFormBusy busy(State);
    TaskMessageBox(64, QStringLiteral("Aby móc wybrać zdarzenie gospodarcze należy najpierw usunąć wszystkie pozycje z "
                                      "zakładki Pozycje VAT"),
                   QStringLiteral("Wybór zdarzenia gospodarczego jest zablokowany"));
}

void TFZapisKPVat::EventShortcut(int keyCode)
{
    TFormBusy busy(State);
    if (keyCode == 96) {
        TFPrzypisanieZdarzen dialog(this);
        dialog.ObjectKind = 12;
        dialog.ShowModal();
        return;
    }
    QVariant found;
    try {
        found = db().Scalar(
            QStringLiteral("select ID from KP_ZDARZENIE_GOSPODARCZE where ID_FIRMY = :firma and ID_SKROTU = :skrot"),
            {{QStringLiteral("firma"), TAktualnaFirma::ID}, {QStringLiteral("skrot"), keyCode + 16384}});
    } catch (const Exception& e) {
        MsgBox(QStringLiteral("Wystąpił błąd podczas wyszukiwania skrótu klawiaturowego.       \r\n") + e.Message,
               QStringLiteral("Uwaga"), MB_ICONWARNING);
        return;
    }
    if (found.isNull() || found.toInt() == 0) {
        MsgBoxAlert(QStringLiteral("Brak przypisanego zdarzenia gospodarczego dla tego skrótu klawiaturowego."));
        return;
    }
    ApplyEvent(found.toInt(), this, false);
}

void TFZapisKPVat::ApplyEvent(int eventId, QObject* /*sender*/, bool keepParty)
{
    TFormBusy busy(State);
    if (!dormo::events::CzyStawkaZdarzeniaAktywna(eventId, TAktualnaFirma::ID, &db())) {
        MsgBox(kInactiveEventRate, QStringLiteral("Błąd!"), MB_ICONSTOP);
        return;
    }
    const dormo::db::Recordset row = db().Query(
        QStringLiteral("select OPIS, PrzedmiotZTresci, PrzedmiotOpodatkowania, STAWKA_VAT, KOLUMNA, typ_VAT, KOREKTA, "
                       "KodOdliczeniaVAT, NETTOBRUTTO, Nie_Rozliczaj, Termin, RODZAJ_TRANSAKCJI_HANDLOWEJ, TROJSTRONNA, "
                       "SYM_WALUTY, id_kontrahenta, typ_kontrahenta from KP_ZDARZENIE_GOSPODARCZE where ID = :id"),
        {{QStringLiteral("id"), eventId}});
    if (!row || row->AtEnd())
        return;
    auto value = [&row](int column) { return row->Value(column); };
    State.PrefillEventId = eventId;
    // Description and subject of taxation.
    const QString description = value(0).toString().trimmed();
    const int subjectFrom = value(1).toInt();
    State.SubjectFollowsDescription = false;
    EOpis->setText(description);
    if (subjectFrom == 0)
        EPrzedmiotOpodatkowania->setText(value(2).toString().trimmed());
    else
        EPrzedmiotOpodatkowania->setText(description);
    State.SubjectFollowsDescription = subjectFrom == 2;
    // Rate and column.
    const QString rate = value(3).toString().trimmed();
    const int vatType = value(5).toInt();
    const bool correction = value(6).toInt() != 0;
    const int deduction = value(7).toInt();
    if (!State.AmountsChanged)
        SetMainRate(rate);
    auto chooseColumn = [&] {
        if (TAktualnaFirma::IdRodzaju == 3)
            return;
        SetColumn(value(4).toInt());
        CKolumnaChange(CKolumna);
    };
    chooseColumn();
    // A new entry takes the event's VAT type, correction and deduction code.
    if (Mode == 1) {
        if (IsVatTypeEnabled()) {
            TypVAT->SetVatType(vatType);
            if (vatType == 0)
                SetMainRate(rate);
        }
        SetCorrection(correction);
        WybierzKodOdliczeniaVAT(COdliczenieVAT, qint16(deduction));
    }
    // The column again, now that the VAT type is set.
    chooseColumn();
    // An edited entry keeps the rate its amounts were loaded with.
    if (vatType > 0) {
        if (!State.AmountsChanged)
            SetMainRate(rate);
        SetCorrection(correction);
        WybierzKodOdliczeniaVAT(COdliczenieVAT, qint16(deduction));
        (value(8).toInt() == 1 ? BBrutto : BNetto)->setChecked(true);
    } else if (IsVatTypeEnabled()) {
        TypVAT->SetVatType(0);
    }
    // Settlement.
    Rozliczenie->SetNotSettled(value(9).toInt() != 0);
    Rozliczenie->SetDaysToPay(value(10).toInt());
    // The counterparty's codes, then the event's.
    UstalRodzTransHandl->PolaczKody(FrKontrahent->TransactionCodes, value(11).toString());
    // Triangular trade and the currency of the event.
    if (IsVatTypeEnabled())
        TypVAT->SetTriangular(value(12).toInt() != 0);
    if (KursyWalut->GetCurrencyEnabled() && !value(13).toString().trimmed().isEmpty())
        KursyWalut->SetCurrency(value(13).toString().trimmed());
    // The event's classifications replace the entry's, on the form's command so a cancelled
    // entry takes them back.
    // A new entry has no row for its links yet: they are copied right after it is saved.
    if (TAktualnaFirma::IdRodzaju != 3) {
        State.ClassificationEventId = eventId;
        State.ClassificationSourceId = 0;
        State.ClassificationId = 0;
        if (Mode != 1) {
            KopiujKlasyfikacjeZapisu(db(), GetObjectID(), true, eventId);
            State.ClassificationEventId = 0;
            if (FrKlasyfikacje->RecordId() == GetObjectID())
                FrKlasyfikacje->Reload();
        }
    }
    // The event's counterparty, unless the entry keeps its own, with its payment term.
    const int party = value(14).toInt();
    const QString partyKind = value(15).toString();
    if (!keepParty && party != 0) {
        const char kind = partyKind.isEmpty() ? 'K' : partyKind.at(0).toLatin1();
        if (kind == 'K')
            FrKontrahent->LoadParty(party);
        else
            FrKontrahent->SetParty(party, kind, QString(), QString(), QString(), QString());
        State.SeenPartyId = FrKontrahent->PartyId;
        FrKontrahent->DefaultEventId = 0;
        ApplyContractorTerm(false);
    }
    // The input focus goes to the counterparty.
    if (FrKontrahent->ENip->isEnabled())
        FrKontrahent->ENip->setFocus();
    else
        FrKontrahent->BKontrahent->setFocus();
}

void TFZapisKPVat::AfterSave()
{
    TFFormatkaEdit::AfterSave();
    // Runs in the list's transaction: a failure here fails the whole save. The event replaces
    // what the entry had; a copy's source and the chosen classification add to it.
    if (State.ClassificationEventId != 0)
        KopiujKlasyfikacjeZapisu(db(), GetObjectID(), true, std::exchange(State.ClassificationEventId, 0));
    if (State.ClassificationSourceId != 0)
        KopiujKlasyfikacjeZapisu(db(), GetObjectID(), false, std::exchange(State.ClassificationSourceId, 0));
    if (const int chosen = std::exchange(State.ClassificationId, 0); chosen != 0)
        db().Exec(QStringLiteral("insert into KP_Klasyfikacja_Zapisu (ID, ID_KLASYFIKACJI) select :zapis, :klasyfikacja "
                                 "where not exists (select 1 from KP_Klasyfikacja_Zapisu where ID = :zapis and "
                                 "ID_KLASYFIKACJI = :klasyfikacja)"),
                  {{QStringLiteral("zapis"), GetObjectID()}, {QStringLiteral("klasyfikacja"), chosen}});
    if (std::exchange(State.ClassificationsStaged, false))
        dormo::database::MoveNewEntryLinks(db(), GetObjectID());
    State.Inbox->NotifyEntrySaved(GetObjectID());
}

void TFZapisKPVat::EOpisChange()
{
    if (State.SubjectFollowsDescription)
        EPrzedmiotOpodatkowania->setText(EOpis->text());
}

// ---- counterparty --------------------------------------------------------------------------

void TFZapisKPVat::ApplyContractorTerm(bool fallback)
{
    if (FrKontrahent->PartyId == 0 || FrKontrahent->PartyKind != 'K' || !State.TermFromContractor) {
        if (fallback)
            UpdateNotSettledDefault();
        return;
    }
    const int days = FrKontrahent->GetPaymentTermDays(State.Direction == 1 ? 1 : 2);
    if (days > 0) {
        Rozliczenie->SetNotSettled(false);
        Rozliczenie->SetDaysToPay(days);
    } else if (fallback) {
        Rozliczenie->SetDaysToPay(0);
        Rozliczenie->SetNotSettled(true);
    }
}

void TFZapisKPVat::FrKontrahentEChange(QLineEdit* /*edit*/)
{
    // The list puts the party's texts in one by one and its default event after them: the
    // reaction waits until the change is complete.
    if (!isVisible() || m_partyCheckQueued)
        return;
    m_partyCheckQueued = true;
    QTimer::singleShot(0, this, [this] {
        m_partyCheckQueued = false;
        RunHandler([this] { partyTyped(); });
    });
}

void TFZapisKPVat::partyTyped()
{
    if (!isVisible())
        return;
    TFormBusy busy(State);
    const int party = FrKontrahent->PartyId;
    const bool newParty = party != 0 && party != State.SeenPartyId;
    State.SeenPartyId = party;
    if (!newParty) {
        if (FrKontrahent->ENip->hasFocus() || FrKontrahent->ENazwa->hasFocus())
            FrKontrahent->DefaultEventId = 0;
        return;
    }
    focusAfterParty();
    applyPartyDefaultEvent(QStringLiteral("Błąd!"), kInactiveEventRate);
}

void TFZapisKPVat::focusAfterParty()
{
    if (Rozliczenie->IsSettled() && Rozliczenie->isEnabled()) {
        Rozliczenie->setFocus();
        return;
    }
    if (KursyWalut->GetCurrencyEnabled() && KursyWalut->isVisible()) {
        KursyWalut->setFocus();
        return;
    }
    if (TypVAT->isEnabled() && TypVAT->isVisible()) {
        TypVAT->setFocus();
        return;
    }
    EUwagi->setFocus();
}

void TFZapisKPVat::FrKontrahentBKontrahentClick()
{
    TFormBusy busy(State);
    State.TermFromContractor = ProgramOptions::TerminZKontrahenta != 0;
    ApplyContractorTerm(true);
    applyPartyDefaultEvent(QStringLiteral("Błąd!"), kInactiveDefaultEventRate);
    State.SeenPartyId = FrKontrahent->PartyId;
    if (FrKontrahent->BKontrahent->isEnabled())
        focusNextChild();
}

// ---- remarks -------------------------------------------------------------------------------

void TFZapisKPVat::EUwagiChange(QLineEdit* edit)
{
    TFormBusy busy(State);
    ExpandRemarkAcronym(db(), edit);
}

void TFZapisKPVat::btUwagiClick(QLineEdit* target)
{
    TFormBusy busy(State);
    PickRemark(db(), target);
}

void TFZapisKPVat::btPrzepiszOpisClick()
{
    EOpisUslugi->setText(EOpis->text());
}

// ---- transaction codes, receipts and KSeF markers -----------------------------------------

void TFZapisKPVat::UstalRodzTransHandlAfterSelect()
{
    const auto has = [this](const char* code) { return UstalRodzTransHandl->IndeksKodu(QString::fromLatin1(code)) >= 0; };
    ReceiptOptions::AfterCodesChosen(receiptBoxes(), *UstalRodzTransHandl);
    if (State.Direction == 1) {
        const QString margin = TAktualnaFirma::KodProceduryMarzy.trimmed();
        if (!margin.isEmpty() && has(margin.toLatin1().constData()))
            VATMarza->SetActive(true);
        else if (has("MR_UZ") && has("MR_T"))
            VATMarza->SetActive(false);
    }
    wfcbNiefiskalny->setVisible(wfcbParagonRO->isChecked());
    setQuietly(wfcbParagonRODoPodrzednych, wfcbParagonRO->isChecked());
    setQuietly(wfcbNiefiskalnyDoPodrzednych, wfcbNiefiskalny->isChecked());
    setQuietly(wfcbFakturaDoParagonuDoPodrzednych, wfcbFakturaDoParagonu->isChecked());
    wfcbNiefiskalnyDoPodrzednych->setVisible(wfcbParagonRODoPodrzednych->isChecked());
}

void TFZapisKPVat::UstalRodzTransHandlButtonWyborClick()
{
    TFormBusy busy(State);
    UstalRodzTransHandl->Data = TDateTime(std::max(GetIssueDate(), GetVatDate()));
    UstalRodzTransHandl->Kierunek = State.Direction;
    UstalRodzTransHandl->ButtonWyborClick();
    UstalRodzTransHandlAfterSelect();
}

void TFZapisKPVat::UstalRodzTransHandlButtonUsunClick()
{
    ReceiptOptions::BeforeCodesCleared(receiptBoxes(), *UstalRodzTransHandl);
    UstalRodzTransHandl->ButtonUsunClick();
}

void TFZapisKPVat::wfcbFakturaDoParagonuClick()
{
    if (wfcbFakturaDoParagonu->isChecked()) {
        if (ShowOptionalMessage(13) == OptionalAnswerCancel) {
            setQuietly(wfcbFakturaDoParagonu, false);
            setQuietly(wfcbFakturaDoParagonuDoPodrzednych, false);
            return;
        }
    }
    ReceiptOptions::InvoiceToReceiptClicked(receiptBoxes(), *UstalRodzTransHandl, State.Direction == 1);
    if (wfcbFakturaDoParagonu->isChecked()) {
        CPobieraj->setChecked(false);
        SetBookAmount(0, 0);
        RodzajKwotyDoKsiegiNettoBruttoChange();
    }
    setQuietly(wfcbFakturaDoParagonuDoPodrzednych, wfcbFakturaDoParagonu->isChecked());
    setQuietly(wfcbParagonRODoPodrzednych, wfcbParagonRO->isChecked());
    setQuietly(wfcbNiefiskalnyDoPodrzednych, wfcbNiefiskalny->isChecked());
}

void TFZapisKPVat::wfcbParagonROClick()
{
    const bool receipt = wfcbParagonRO->isChecked();
    ReceiptOptions::ReceiptClicked(receiptBoxes(), *UstalRodzTransHandl, State.Direction == 1);
    if (receipt)
        setQuietly(wfcbFakturaDoParagonuDoPodrzednych, false);
    UpdateKSeFMarker();
    setQuietly(wfcbParagonRODoPodrzednych, receipt);
    setQuietly(wfcbNiefiskalnyDoPodrzednych, wfcbNiefiskalny->isChecked());
    wfcbNiefiskalnyDoPodrzednych->setVisible(receipt);
}

// The positions' "Paragon" box speaks for the entry: the entry's box follows it with its own rules,
// then the positions' boxes that belong to a receipt or to an invoice follow the choice.
void TFZapisKPVat::wfcbParagonRODoPodrzednychClick()
{
    const bool receipt = wfcbParagonRODoPodrzednych->isChecked();
    wfcbParagonRO->setChecked(receipt);
    wfcbParagonROClick();
    wfcbNiefiskalnyDoPodrzednych->setVisible(receipt);
    setQuietly(receipt ? wfcbFakturaDoParagonuDoPodrzednych : wfcbNiefiskalnyDoPodrzednych, false);
    wfcbParagonRO->setChecked(wfcbParagonRODoPodrzednych->isChecked());
}

void TFZapisKPVat::wfcbNiefiskalnyClick()
{
    ReceiptOptions::NonFiscalClicked(receiptBoxes(), *UstalRodzTransHandl, State.Direction == 1);
    setQuietly(wfcbNiefiskalnyDoPodrzednych, wfcbNiefiskalny->isChecked());
}

void TFZapisKPVat::sbNiefiskalnyInfoClick()
{
    TFormBusy busy(State);
    ReceiptOptions::ShowNonFiscalInfo();
}

void TFZapisKPVat::UpdateKSeFMarker(bool always)
{
    const unsigned char marker = ReceiptOptions::KSeFMarker(GetIssueDate(), GetVatDate(), TAktualnaFirma::PlatnikVAT,
                                                             TypVAT->GetOssType(), GetVatType(),
                                                             wfcbParagonRO->isChecked());
    ReceiptOptions::ShowKSeFMarker(*UstalRodzTransHandl, marker, !KSeF->GetKSeFID().isEmpty(), always);
}

void TFZapisKPVat::KSeFIDEditChange() { UpdateKSeFMarker(true); }

// The entry form's handlers that loading and saving run: the dates with their user-set marks,
// the deduction kind, the document number, the settlement frames, the currency and its rates,
// the tabs, and the form's show and close.
#include "dormo/ledger/ZapisKPVat.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QTabWidget>
#include <QToolButton>

#include "database/procedures/Classifications.h"
#include "dormo/bookkeeping/DeductionKinds.h"
#include "dormo/bookkeeping/EntrySupport.h"
#include "dormo/bookkeeping/VatSettlement.h"
#include "dormo/contractors/FrKontrahent.h"
#include "dormo/core/Data.h"
#include "dormo/core/Globals.h"
#include "dormo/currencies/KursWalutyEdycja.h"
#include "dormo/currencies/KursWalutyZDataEdycja.h"
#include "dormo/currencies/KwotaWWalucie.h"
#include "dormo/currencies/WyborWaluty.h"
#include "dormo/events/KlasyfikacjeFr.h"
#include "dormo/finance/ListaDokumentowRozliczajacych.h"
#include "dormo/finance/WyborKwotyIJejRodzaju.h"
#include "dormo/finance/WyborRozliczenia.h"
#include "dormo/framework/FrHistoriaDokumentu.h"
#include "dormo/framework/TaskDialog.h"
#include "dormo/framework/MonthYearCombo.h"
#include "dormo/vatcodes/UstalRodzTransHandl.h"
#include "dormo/vatentry/LinieVAT.h"
#include "dormo/vatentry/WyborTypuVATIOpcji.h"
#include "platform/editpack/PBNumEdit.h"
#include "dormo/core/EntryFormServices.h"
#include "dormo/core/Messaging.h"
#include "dormo/framework/InboxLink.h"
#include "platform/grid/NumberFormat.h"
#include "platform/tools/ListaParametrow.h"
#include "platform/tools/Lumira.h"

void TFZapisKPVat::connectHandlers()
{
    connect(EDataKsiegowania, &QDateEdit::dateChanged, this, [this] { EDataKsiegowaniaChange(EDataKsiegowania); });
    connect(EDataUzyskaniaPrzychodu, &QDateEdit::dateChanged, this,
            [this] { EDataKsiegowaniaChange(EDataUzyskaniaPrzychodu); });
    connect(EDataKsiegowania, &QDateEdit::editingFinished, this, [this] { EDataKsiegowaniaExit(); });
    connect(EDataWystawienia, &QDateEdit::dateChanged, this, [this] { EDataWystawieniaChange(EDataWystawienia); });
    connect(EDataWystawieniaDoPodrzednych, &QDateEdit::dateChanged, this,
            [this] { EDataWystawieniaChange(EDataWystawieniaDoPodrzednych); });
    connect(EDataOtrzymania, &QDateEdit::dateChanged, this, [this] { EDataOtrzymaniaChange(EDataOtrzymania); });
    connect(EDataNaliczeniaVAT, &QDateEdit::dateChanged, this,
            [this] { EDataNaliczeniaVATChange(EDataNaliczeniaVAT); });
    connect(cbDataNaliczeniaVAT, &QCheckBox::clicked, this, [this] { cbDataNaliczeniaVATClick(); });
    connect(B90, &QPushButton::clicked, this, [this] { B90Click(); });
    connect(COdliczenieVAT, &QComboBox::currentIndexChanged, this, [this] { COdliczenieVATChange(); });
    connect(ENumerDowodu, &QLineEdit::textChanged, this, [this] { ENumerDowoduChange(); });
    connect(Zakladki, &QTabWidget::currentChanged, this, [this](int index) { ZakladkiChange(index); });
    connect(BInfoDataKsiegowania, &QToolButton::clicked, this, &TFZapisKPVat::BInfoDataKsiegowaniaClick);
    connect(BInfoRyczalt, &QToolButton::clicked, this, &TFZapisKPVat::BInfoRyczaltClick);
    connect(BInfoRyczalt2, &QToolButton::clicked, this, &TFZapisKPVat::BInfoRyczaltClick);
    // Buttons of services this program does not have yet say so.
    for (QPushButton* later : {BUpdate, BZdarzenie})
        connect(later, &QPushButton::clicked, this, &TFZapisKPVat::NotAvailableClick);
    State.Inbox = new TInboxLink(this, btSkrzynkaOdbiorcza);
    State.Inbox->OnDocumentChosen = [this](const TInboxMessage& document) {
        ENumerDowodu->setText(document.Number);
        // The document's contractor, found by its tax number (or offered to be added).
        if (EntryFormServices)
            FrKontrahent->FindByVatNumber(EntryFormServices->InboxDocumentVatNumber(document.DocumentId));
    };
    State.Inbox->OnCancelChosen = [this] {
        ENumerDowodu->clear();
        FrKontrahent->LoadParty(0);
    };
    connect(btSkrzynkaOdbiorcza, &QPushButton::clicked, this, [this] {
        RunHandler([this] {
            if (EntryFormServices)
                EntryFormServices->ExchangeInBox(this);
        });
    });
    connect(btOtworzZalacznik, &QPushButton::clicked, this, [this] {
        RunHandler([this] {
            if (EntryFormServices)
                EntryFormServices->OpenBufferAttachments(GetObjectID());
        });
    });
    connect(btPodgladKSeF, &QPushButton::clicked, this, [this] {
        RunHandler([this] {
            if (btPodgladKSeF->isVisible() && EntryFormServices)
                EntryFormServices->PreviewAttachment(GetObjectID());
        });
    });
    connect(btnDoBufora, &QPushButton::clicked, this, &TFZapisKPVat::btnDoBuforaClick);
    connect(BInfor26i, &QToolButton::clicked, this, [this] { BInfor26iClick(); });
    connect(FrKontrahent->EKodKraju, &QLineEdit::textChanged, this, [this] { ShowArt26i(); });
    Rozliczenie->OnRozliczanyChange = [this](QObject* sender) { RozliczenieRozliczanyChange(sender); };
    Rozliczenie->OnTerminChange = [this](QObject* sender) { RozliczenieTerminChange(sender); };
    if (Rozliczenie->Kurs)
        Rozliczenie->Kurs->OnChange = [this](QObject* sender, TKursWalutyEdycja*) {
            RozliczenieKursWartoscChange(sender);
        };
    KursyWalut->OnChange = [this](QObject* sender) { SymbolWalutyChange(sender); };
    KursyWalut->KursVAT->OnChange = [this](QObject* sender, TKursWalutyEdycja*) { KursVATChange(sender); };
    KursyWalut->KursPIT->OnChange = [this](QObject* sender, TKursWalutyEdycja*) { KursPITChange(sender); };
    connectAmountHandlers();
    connectLinkHandlers();
}

Dormos::TOkresVAT TFZapisKPVat::vatPeriodAt(const QDate& date)
{
    const auto known = State.VatPeriods.constFind(date);
    if (known != State.VatPeriods.cend())
        return *known;
    const Dormos::TOkresVAT period = Dormos::OkresVAT(db(), TAktualnaFirma::ID, date);
    State.VatPeriods.insert(date, period);
    return period;
}

void TFZapisKPVat::readSettlementOfDate(const QDate& date)
{
    const Dormos::TOkresVAT period = vatPeriodAt(date);
    State.SmallTaxpayer = period.MalyPodatnik;
    State.QuarterlyVat = period.Kwartalny;
}

void TFZapisKPVat::EDataKsiegowaniaChange(QObject* sender)
{
    const QDate booking = GetBookingDate();
    readSettlementOfDate(GetIssueDate());
    if (State.Prepared) {
        if (!UserSet(EDataWystawienia)) {
            SetIssueDate(booking);
            setPicker(EDataWystawieniaDoPodrzednych, booking);
            if (!UserSet(EDataNaliczeniaVAT))
                SetVatDate(booking);
        }
        if (!UserSet(EDataOtrzymania))
            SetReceiptDate(booking);
    }
    setPicker(EDataWystawieniaDoPodrzednych, booking);
    setPicker(EDataOtrzymaniaDoPodrzednych, booking);
    // A revenue date the user typed stays; otherwise it follows the booking date.
    if (sender != EDataUzyskaniaPrzychodu)
        setPicker(EDataUzyskaniaPrzychodu, booking);
    FrKontrahent->AddressDate = booking;
    Rozliczenie->SetBaseDate(TDateTime(GetVatType() != 0 ? GetIssueDate() : booking));
    const bool boxShown = booking >= QDate(2014, 1, 1) &&
                          (!EDataNaliczeniaVAT->isHidden() || State.SmallTaxpayer || CMP->isChecked());
    cbDataNaliczeniaVAT->setVisible(boxShown);
    if (boxShown)
        EDataNaliczeniaVAT->raise();
    if (State.Direction == 1)
        CMP->setChecked(State.SmallTaxpayer);
    FilterVatLines();
    if (sender == EDataKsiegowania && EDataKsiegowania->hasFocus())
        KursyWalut->SetPreviousWorkingDay(booking);
    if (TAktualnaFirma::IdRodzaju != 3) {
        BInfoRyczalt->hide();
    } else {
        const int working = MiesiacAktualny.Rok;
        const int revenue = EDataUzyskaniaPrzychodu->date().year();
        if ((working <= 2020 && revenue >= 2021) || (working >= 2021 && revenue <= 2020))
            BInfoRyczalt->show();
    }
    BInfoRyczalt2->setVisible(!BInfoRyczalt->isHidden());
    if (TAktualnaFirma::IdRodzaju == 1)
        LabelColumnsForDate(booking);
    cbPITKasowy->setVisible(booking.year() >= TLumira::MinYearPITKasowy);
    cbNiePodlega24d->setVisible(TAktualnaFirma::IdRodzaju == 1 && booking.year() <= TLumira::MaxYear24dPDOF);
}

void TFZapisKPVat::EDataKsiegowaniaExit()
{
    readSettlementOfDate(GetBookingDate());
    ShowArt26i();
}

void TFZapisKPVat::EDataWystawieniaChange(QObject* sender)
{
    if (sender == EDataWystawieniaDoPodrzednych) {
        SetIssueDate(EDataWystawieniaDoPodrzednych->date());
        return;
    }
    const QDate issued = GetIssueDate();
    Rozliczenie->SetBaseDate(TDateTime(issued));
    RozliczenieZLista->SetBaseDate(TDateTime(issued));
    if (sender == EDataWystawienia) {
        setPicker(EDataWystawieniaDoPodrzednych, issued);
        SetTag(EDataWystawienia, 1);
        if (!UserSet(EDataNaliczeniaVAT))
            SetVatDate(issued);
        if (issued < QDate(2014, 1, 1)) {
            SetVatDate(issued);
            cbDataNaliczeniaVAT->hide();
            cbDataNaliczeniaVAT->setChecked(true);
            cbDataNaliczeniaVATClick();
        } else {
            cbDataNaliczeniaVAT->setVisible(State.Direction == 1);
            SetVatDate(issued);
        }
    }
    FilterVatLines();
}

void TFZapisKPVat::EDataOtrzymaniaChange(QObject* sender)
{
    if (sender == EDataOtrzymania)
        SetTag(EDataOtrzymania, 1);
    CMiesiacOdliczeniaFr->SetFirstMonth(TDateTime(GetReceiptDate()));
    FilterVatLines();
    setPicker(EDataOtrzymaniaDoPodrzednych, GetReceiptDate());
}

void TFZapisKPVat::EDataNaliczeniaVATChange(QObject* sender)
{
    if (sender == EDataNaliczeniaVAT)
        SetTag(EDataNaliczeniaVAT, 1);
    TypVAT->SetDate(TDateTime(GetVatDate()));
    FilterVatLines();
}

void TFZapisKPVat::cbDataNaliczeniaVATClick()
{
    if (cbDataNaliczeniaVAT->isChecked()) {
        SetVatDateUndetermined(false);
        if (IsEmptyDate(GetVatDate()))
            SetVatDate(GetIssueDate());
        EDataNaliczeniaVAT->raise();
    } else {
        // The picker shows the text in place of a date until the box is ticked again.
        SetVatDateUndetermined(true);
    }
}

void TFZapisKPVat::B90Click()
{
    SetReceiptDate(GetBookingDate().addDays(90));
}

void TFZapisKPVat::COdliczenieVATChange()
{
    ShowVatDatesAndDeduction();
    switch (PobierzKwotaDoKsiegi(COdliczenieVAT)) {
    case 0:
        BNetto->setChecked(true);
        break;
    case 1:
        BBrutto->setChecked(true);
        break;
    default:
        break;
    }
    const QString explanation = PobierzObjasnienieOdliczeniaVAT(COdliczenieVAT);
    if (explanation.isEmpty()) {
        xlInformacja->hide();
    } else {
        // The first line of an explanation is its heading.
        const QStringList lines = explanation.split(u'|');
        QString html = QStringLiteral("<b>") + lines.first().toHtmlEscaped() + QStringLiteral("</b>");
        for (qsizetype i = 1; i < lines.size(); ++i)
            html += QStringLiteral("<p>") + lines[i].toHtmlEscaped() + QStringLiteral("</p>");
        xlInformacja->setText(html);
        xlInformacja->setVisible(!COdliczenieVAT->isHidden());
    }
}

void TFZapisKPVat::ENumerDowoduChange()
{
    LName->setText(ENumerDowodu->text());
}

void TFZapisKPVat::RozliczenieRozliczanyChange(QObject* sender)
{
    if (sender != this && Rozliczenie->NieRozliczanyCheckbox && Rozliczenie->NieRozliczanyCheckbox->hasFocus())
        State.SettlementLoaded = true;
    RozliczenieZLista->SetNotSettled(Rozliczenie->GetNotSettled());
    KwotaRozrachunku->setVisible(Rozliczenie->IsSettled());
    ShowArt26i();
}

void TFZapisKPVat::RozliczenieTerminChange(QObject* /*sender*/)
{
    RozliczenieZLista->SetPaymentDate(Rozliczenie->GetPaymentDate());
    RozliczenieZLista->SetDaysToPay(Rozliczenie->GetDaysToPay());
    ShowArt26i();
    UpdateWriteOffDate();
}

void TFZapisKPVat::RozliczenieKursWartoscChange(QObject* /*sender*/)
{
    if (!Rozliczenie->Kurs || !RozliczenieZLista->Kurs)
        return;
    RozliczenieZLista->Kurs->SetRate(Rozliczenie->Kurs->GetRate());
    RozliczenieZLista->Kurs->SetMultiplier(Rozliczenie->Kurs->GetMultiplier());
}

void TFZapisKPVat::SymbolWalutyChange(QObject* /*sender*/)
{
    const QString currency = KursyWalut->GetCurrency();
    Rozliczenie->SetCurrency(currency);
    RozliczenieZLista->SetCurrency(currency);
    for (TKwotaWWalucie* amount : {ZaliczkaEdit, EKwotaZalezne, EKwotaRozrachunkow, KwotaDoKsiegiEdit})
        amount->setProperty("currency", currency);
    ShowVatRateLine();
}

void TFZapisKPVat::KursVATChange(QObject* /*sender*/)
{
    ShowVatRateLine();
}

void TFZapisKPVat::KursPITChange(QObject* /*sender*/)
{
    UpdateTotals();
    RodzajKwotyDoKsiegiNettoBruttoChange();
}

void TFZapisKPVat::TabHistoriaShow()
{
    FrHistoriaDokumentu1->ShowHistory(GetObjectID(), Kind);
}

void TFZapisKPVat::ZakladkiChange(int index)
{
    QWidget* page = Zakladki->widget(index);
    if (page == TabHistoria) {
        TabHistoriaShow();
    } else if (page == TabKlasyfikacje) {
        if (FrKlasyfikacje->RecordId() != GetObjectID() || FrKlasyfikacje->Command() != TargetCommand) {
            // A new entry's row does not exist yet: what is chosen here waits for its save.
            State.ClassificationsStaged = Mode == 1;
            FrKlasyfikacje->BindToRecord(TargetCommand,
                                         State.ClassificationsStaged
                                             ? dormo::database::PrepareNewEntryLinks(db(), GetObjectID())
                                             : QStringLiteral("KP_Klasyfikacja_Zapisu"),
                                         0, GetObjectID());
        }
    } else if (page == TabPlatnosci) {
        RozliczenieZLista->Dokumenty->SetEntryId(GetObjectID());
    } else if (page == TabPozycjeVAT) {
        OpenChildPositions();
        SetTag(TabPozycjeVAT, 1);
    } else if (page == TabKolumny) {
        // The amount to spread over the columns is known only when it is taken from the VAT part.
        const bool spread = GetVatType() != 0 && CPobieraj->isChecked();
        for (QWidget* control : {static_cast<QWidget*>(EWartoscZVAT), static_cast<QWidget*>(EPozostalo2),
                                 static_cast<QWidget*>(TabKolumny->findChild<QLabel*>(QStringLiteral("LWartoscZVAT"))),
                                 static_cast<QWidget*>(TabKolumny->findChild<QLabel*>(QStringLiteral("LPozostalo2")))})
            if (control)
                control->setVisible(spread);
        if (spread) {
            EWartoscZVAT->SetValue(GetVatType() == 10 ? EKwotaZalezne->GetKwotaWWalucieBazowej()
                                                      : KwotaDoKsiegiEdit->GetKwotaWWalucieBazowej());
            EKChange();
        }
    }
}

void TFZapisKPVat::showEvent(QShowEvent* event)
{
    // What showing fills in belongs to the loaded entry: it comes before the form takes its
    // controls as unchanged.
    if (!event->spontaneous()) {
        FrKlasyfikacje->SetCompanyFilter(TAktualnaFirma::ID);
        State.SelectedEntries.clear();
        LoadLinkedAdvances();
        if (GetVatType() == 10)
            OpenChildPositions();
    }
    TFFormatkaEdit::showEvent(event);
}

void TFZapisKPVat::FormClose(TCloseAction& action)
{
    TFFormatkaEdit::FormClose(action);
    if (action == caNone)
        return;
    State.SelectedEntries.clear();
    if (ModalResult() != mrOk)
        ListaParametrow.DeleteParametry(FormKey);
    if (cbKoncowa->isChecked())
        State.AdvanceStatus = 1;
    else if (!cbZaliczka->isChecked())
        State.AdvanceStatus = 0;
    Zakladki->setTabVisible(Zakladki->indexOf(tsZaliczka), false);
    tsZaliczka->setEnabled(false);
    State.PrefillEventId = 0;
    State.DeletedRegisterEntryId = 0;
    SetTag(TabPozycjeVAT, 0);
    UstalRodzTransHandl->UstawOznaczenieKSeF(0);
}

bool TFZapisKPVat::ShowVatDates()
{
    // Whether the company settles as a small taxpayer at the issue date.
    const bool mp = vatPeriodAt(GetIssueDate()).MalyPodatnik;
    const int type = GetVatType();
    // A document without VAT shows no VAT dates.
    if (type < 1 || type > 11)
        return false;
    QCheckBox* notSettled = Rozliczenie->NieRozliczanyCheckbox;
    bool receiptShown = false;
    bool vatDateShown = false;
    bool purchase = false;
    if (type == 1 || type == 2 || type == 3 || type == 8 || type == 10) {
        // Sales: a small taxpayer's sale is always settled and has no tax point of its own.
        if (notSettled) {
            if (mp && type == 1)
                Rozliczenie->SetNotSettled(false);
            notSettled->setEnabled(!(mp && type == 1));
        }
        vatDateShown = !(mp && (type == 1 || type == 10));
    } else {
        // Purchases: the receipt date; the domestic purchase (type 4) has no tax point.
        if (notSettled)
            notSettled->setEnabled(true);
        receiptShown = true;
        vatDateShown = type != 4;
        purchase = true;
    }
    EDataOtrzymania->setVisible(receiptShown);
    EDataNaliczeniaVAT->setVisible(vatDateShown);
    LCtrl9->setVisible(type == 4);
    B90->setVisible(type == 4);
    // Under cash VAT the receipt date follows the settlement; before 2014 the tax point is always
    // determined.
    EDataOtrzymania->setEnabled(receiptShown || mp || !CMP->isChecked());
    const bool before2014 = GetIssueDate() < QDate(2014, 1, 1);
    cbDataNaliczeniaVAT->setVisible(vatDateShown && !before2014);
    if (before2014)
        cbDataNaliczeniaVAT->setChecked(true);
    showTaxPointCaption(vatDateShown, mp);
    LDataOtrzymania->setVisible(receiptShown);
    CMP->setEnabled(purchase);
    // The VAT dates are shown.
    return true;
}

void TFZapisKPVat::ShowDeductionControls()
{
    // Whether the company settles as a small taxpayer at the issue date.
    const bool mp = vatPeriodAt(GetIssueDate()).MalyPodatnik;
    const int type = GetVatType();
    bool month = false;
    bool panel = false;
    bool combo = false;
    if (type == 4) {
        // A domestic purchase: a deduction month, or under cash VAT the deduction by settlement.
        month = !mp && !CMP->isChecked();
        panel = !month;
        combo = true;
    } else if (type == 5 || type == 6 || type == 7 || type == 9 || type == 11) {
        // Purchases whose tax the buyer assesses: a deduction month.
        month = true;
        combo = true;
    }
    COdliczenieVAT->setVisible(combo);
    if (QLabel* caption = TabRejestrVAT->findChild<QLabel*>(QStringLiteral("LOdliczenieVAT")))
        caption->setVisible(combo);
    if (!combo)
        xlInformacja->hide();
    if (combo && COdliczenieVAT->currentIndex() < 0 && COdliczenieVAT->count() > 0)
        COdliczenieVAT->setCurrentIndex(0);
    // The deduction codes 400 to 402 have neither month nor settlement.
    const TInfoOdliczeniaVAT chosen = InfoOdliczeniaVATPozycji(COdliczenieVAT, COdliczenieVAT->currentIndex());
    if (chosen.KodOdlVAT >= 400 && chosen.KodOdlVAT <= 402) {
        month = false;
        panel = false;
    }
    // Show what was decided.
    pnOdliczenieWgRozrach->setVisible(panel);
    CMiesiacOdliczeniaFr->setVisible(month);
    LMiesiacOdliczenia->setVisible(month);
    RGOdliczenieVATRodzajWspolczynnika->setVisible(combo && chosen.MaRodzajWspolczynnika);
}

void TFZapisKPVat::ShowVatDatesAndDeduction()
{
    ShowVatDates();
    ShowDeductionControls();
}

void TFZapisKPVat::ShowVatRateLine()
{
    const QString currency = KursyWalut->GetCurrency();
    if (currency.isEmpty() || currency == QStringLiteral("PLN")) {
        LinieVAT->SetInfo(QString());
        return;
    }
    LinieVAT->SetInfo(QStringLiteral(" Kurs dla podatku VAT: ") +
                      FormatNumber(KursyWalut->KursVAT->GetRate(), QStringLiteral("# ##0.0000")) +
                      QStringLiteral(" PLN za ") + QString::number(KursyWalut->KursVAT->GetMultiplier()) +
                      QStringLiteral(" ") + currency);
}

void TFZapisKPVat::ShowArt26i()
{
    const bool shown = TAktualnaFirma::IdRodzaju == 1 &&
                       Dormos::CzyKrajowyOdDaty(Rozliczenie->GetNotSettled(), FrKontrahent->EKodKraju->text().trimmed(),
                                                Rozliczenie->GetPaymentDate().Date());
    cbNiePodlega26i->setVisible(shown);
    BInfor26i->setVisible(shown);
    if (!shown)
        cbNiePodlega26i->setChecked(false);
}

bool TFZapisKPVat::LoadArt26i()
{
    const QVariant stored = db().Scalar(QStringLiteral("select NiePodlega26i from KP_26i_ZAPIS where ID = :id"),
                                        {{QStringLiteral("id"), GetObjectID()}});
    State.Art26iStored = !stored.isNull() && stored.toInt() != 0;
    return State.Art26iStored;
}

void TFZapisKPVat::StoreArt26i(TADOConnection& connection)
{
    const bool ticked = cbNiePodlega26i->isChecked();
    if (ticked == State.Art26iStored)
        return;
    // An entry without a row gets one: a ticked box must not be lost.
    const QVariantMap values{{QStringLiteral("id"), GetObjectID()}, {QStringLiteral("bit"), ticked ? 1 : 0}};
    if (connection.Exec(QStringLiteral("update KP_26i_ZAPIS set NiePodlega26i = :bit where ID = :id"), values) == 0)
        connection.Exec(QStringLiteral("insert into KP_26i_ZAPIS (ID, NiePodlega26i) values (:id, :bit)"), values);
    State.Art26iStored = ticked;
}

void TFZapisKPVat::BInfor26iClick()
{
    TaskMessageBox(64,
                   QStringLiteral("Jeśli dokument spełnia kryteria daty i rodzaju kontrahenta do tego, aby był "
                                  "uwzględniany przy obniżaniu podstawy opodatkowania zgodnie z art 26i ustawy PDOF, "
                                  "ale z jakichś powodów powinien być wyłączony z tych obliczeń należy zaznaczyć to "
                                  "pole."),
                   QStringLiteral("Zaznaczanie pola niepodlegania pod art 26i PDOF"));
}

void TFZapisKPVat::showTaxPointCaption(bool pickerShown, bool smallTaxpayer)
{
    LDataPowstania->setVisible(pickerShown || smallTaxpayer || CMP->isChecked());
    // The row's caption goes with what the row shows.
    if (QLabel* row = TabRejestrVAT->findChild<QLabel*>(QStringLiteral("LDataNaliczeniaVAT")))
        row->setVisible(!LDataPowstania->isHidden());
    LDataPowstania->setText(pickerShown ? QStringLiteral("Powstania obowiązku podatkowego  :")
                                        : QStringLiteral("Powstania obowiązku podatkowego  :       zależna od "
                                                         "rozliczenia dokumentu "));
}

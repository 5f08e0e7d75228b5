#include "dormo/taxidentity/KontrahentTozsamosc.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTextCursor>
#include <QTextEdit>
#include <QToolButton>

#include "database/procedures/VatGroups.h"
#include "dormo/addresses/AddressTools.h"
#include "dormo/companies/CompanyFormRules.h"
#include "dormo/bankaccounts/RachunekFr.h"
#include "dormo/contractors/Kontrahent.h"
#include "dormo/contractors/KontrahentWPVAT.h"
#include "dormo/core/Scoped.h"
#include "dormo/core/WindowRegistry.h"
#include "dormo/framework/Wyniki.h"
#include "dormo/taxidentity/DaneGUS.h"
#include "dormo/taxidentity/TaxIdentity.h"
#include "dormo/taxidentity/UslugiRejestrow.h"
#include "dormo/taxidentity/ViesClient.h"
#include "dormo/whitelist/NIPDataProvider.h"
#include "dormo/whitelist/StatusIkony.h"
#include "dormo/whitelist/WPVAT.h"
#include "platform/base/HandleException.h"
#include "platform/base/MsgBox.h"
#include "platform/base/UiService.h"
#include "platform/base/Walidator.h"
#include "platform/db/ADOConnection.h"
#include "platform/quenta/EQuenta.h"
#include "platform/tools/DataCzas.h"
#include "platform/vcl/DateTime.h"

std::function<QDate()> TKontrahentTozsamosc::Dzisiaj = [] { return QDate::currentDate(); };

namespace {

const QString kTozsamoscNoNip = QStringLiteral("Nie można dokonać sprawdzenia dla kontrahenta,\r\nktóry nie ma "
                                               "podanego numeru identyfikacji podatkowej.");

void tozsamoscInfo(const QString& text)
{
    MsgBox(text, QStringLiteral("Informacja"), MB_OK | MB_ICONINFORMATION);
}

QPushButton* tozsamoscButton(QWidget* parent, const char* name, const QString& caption)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QString::fromLatin1(name));
    return button;
}

} // namespace

TKontrahentTozsamosc::TKontrahentTozsamosc(TFKontrahent* form) : QObject(form), m_form(form)
{
    setObjectName(QStringLiteral("KontrahentTozsamosc"));
    // The register fetches under the identifiers.
    wfPobierzDaneZGUS = tozsamoscButton(form->TabDaneContent, "wfPobierzDaneZGUS",
                                        QStringLiteral("Pobierz dane kontrahenta z bazy GUS na podstawie NIP"));
    PobierzZWPVATButton = tozsamoscButton(form->TabDaneContent, "PobierzZWPVATButton",
                                          QStringLiteral("Pobierz dane kontrahenta z wykazu podatników VAT"));
    if (auto* grid = qobject_cast<QGridLayout*>(form->TabDaneContent->layout())) {
        auto* fetches = new QHBoxLayout;
        fetches->addWidget(wfPobierzDaneZGUS);
        fetches->addWidget(PobierzZWPVATButton);
        fetches->addStretch(1);
        grid->addLayout(fetches, grid->rowCount(), 0, 1, grid->columnCount());
    }
    // The VIES check and its printout in the EU group.
    btSprawdzCzyUE = tozsamoscButton(form->GroupUE, "btSprawdzCzyUE", QStringLiteral("VIES"));
    btSprawdzCzyUE->setToolTip(QStringLiteral("Sprawdź czy kontrahent jest kontrahentem UE"));
    btDrukujOdpowiedzVIES = tozsamoscButton(form->GroupUE, "btDrukujOdpowiedzVIES", QStringLiteral("Drukuj"));
    btDrukujOdpowiedzVIES->setToolTip(QStringLiteral("Drukuj odpowiedź systemu informacji VIES o podatnikach UE"));
    if (auto* row = qobject_cast<QHBoxLayout*>(form->GroupUE->layout())) {
        row->addWidget(btSprawdzCzyUE);
        row->addWidget(btDrukujOdpowiedzVIES);
    }
    // The VAT group on the third tab.
    CheckBoxUczestnikGrupyVAT = new QCheckBox(QStringLiteral("Kontrahent należący do grupy VAT"), form->TabInne);
    CheckBoxUczestnikGrupyVAT->setObjectName(QStringLiteral("CheckBoxUczestnikGrupyVAT"));
    WyborGrupyVAT = new QToolButton(form->TabInne);
    WyborGrupyVAT->setObjectName(QStringLiteral("WyborGrupyVAT"));
    WyborGrupyVAT->setText(QStringLiteral("..."));
    WyborGrupyVAT->setToolTip(QStringLiteral("Wybierz grupę VAT"));
    ButtonUczestnicyGrupyVAT = tozsamoscButton(form->TabInne, "ButtonUczestnicyGrupyVAT",
                                               QStringLiteral("Uczestnicy grupy VAT"));
    ButtonUczestnicyGrupyVAT->setToolTip(QStringLiteral("Wcisnij spacje zeby wybrac"));
    if (auto* grid = qobject_cast<QGridLayout*>(form->TabInne->layout())) {
        const int row = grid->rowCount();
        grid->addWidget(ButtonUczestnicyGrupyVAT, row, 0);
        grid->addWidget(CheckBoxUczestnikGrupyVAT, row + 1, 0, 1, 2);
        grid->addWidget(WyborGrupyVAT, row + 1, 2);
    }

    const auto run = [this](auto member) {
        return [this, member] { UruchomObsluge(m_form, [this, member] { (this->*member)(); }); };
    };
    for (QLineEdit* edit : {form->ENip, form->EPESEL, form->EEORI})
        connect(edit, &QLineEdit::textChanged, this, [this] { ENipChange(); });
    connect(wfPobierzDaneZGUS, &QPushButton::clicked, this, run(&TKontrahentTozsamosc::wfPobierzDaneZGUSClick));
    connect(PobierzZWPVATButton, &QPushButton::clicked, this, run(&TKontrahentTozsamosc::PobierzZWPVATButtonClick));
    connect(btSprawdzCzyUE, &QPushButton::clicked, this, run(&TKontrahentTozsamosc::btSprawdzCzyUEClick));
    connect(btDrukujOdpowiedzVIES, &QPushButton::clicked, this,
            run(&TKontrahentTozsamosc::btDrukujOdpowiedzVIESClick));
    connect(form->CheckBoxGrupaVAT, &QCheckBox::clicked, this, run(&TKontrahentTozsamosc::CheckBoxGrupaVATClick));
    connect(CheckBoxUczestnikGrupyVAT, &QCheckBox::clicked, this,
            run(&TKontrahentTozsamosc::CheckBoxUczestnikGrupyVATClick));
    // The members of a group and the contractor's memberships are lists of the VAT groups.
    connect(ButtonUczestnicyGrupyVAT, &QPushButton::clicked, this, [this] {
        UruchomObsluge(m_form, [this] {
            RunWindowOrTell(QStringLiteral("TFKontrahent::UczestnicyGrupyVAT"), m_form,
                            QStringLiteral("Uczestnicy grupy VAT"));
        });
    });
    connect(WyborGrupyVAT, &QToolButton::clicked, this, [this] {
        UruchomObsluge(m_form, [this] {
            if (!ZapisanyJakWFormatce()) {
                tozsamoscInfo(QStringLiteral("Aby skorzystać z tej opcji należy najpierw zapisać dane kontrahenta!"));
                return;
            }
            RunWindowOrTell(QStringLiteral("TFKontrahent::GrupyVAT"), m_form, QStringLiteral("Grupy VAT"));
        });
    });
    for (QCheckBox* box : {form->cbKSeFWysylka, form->cbKSeFOdbior})
        connect(box, &QCheckBox::clicked, this, [this] { OdswiezDostepnosc(); });
    form->EKSeFNr->installEventFilter(this);
}

TKontrahentTozsamosc* TKontrahentTozsamosc::Of(const TFKontrahent* form)
{
    return form ? form->findChild<TKontrahentTozsamosc*>(QStringLiteral("KontrahentTozsamosc"),
                                                          Qt::FindDirectChildrenOnly)
                : nullptr;
}

bool TKontrahentTozsamosc::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_form->EKSeFNr && event->type() == QEvent::KeyPress) {
        const QString text = static_cast<QKeyEvent*>(event)->text();
        if (!text.isEmpty() && text.at(0).isPrint() && !ZnakNumeruKSeF(text.at(0))) return true;
    }
    return QObject::eventFilter(watched, event);
}

void TKontrahentTozsamosc::ENipChange()
{
    const QString nip = m_form->ENip->text();
    if (m_form->Mode == 1 && TWalidator::NIP::IsValid(nip) && m_form->Connection()) {
        try {
            m_form->Connection()->Exec(
                QStringLiteral("update KONTRAHENT set NIP = :nip where ID_KONTRAHENTA = :id"),
                {{QStringLiteral("nip"), nip}, {QStringLiteral("id"), m_form->GetObjectID()}});
        } catch (const Exception& e) {
            // The form saves the NIP with the rest of the row; this early copy only serves look-ups.
            THandleException::SaveToEventLog(e, QStringLiteral("Kontrahent: NIP nowego kontrahenta"));
        }
    }
    if (nip.size() == 10 && m_form->ESymKraju->text() == u"PL" && Dzisiaj() >= QDate(2024, 7, 1))
        m_form->EKSeFNIP->setText(nip);
}

bool TKontrahentTozsamosc::CzyNadpisacDane()
{
    const QString voivodeship = m_form->EWojewodztwo->currentText();
    const QString street = m_form->EUlicaLokal->text();
    bool empty = m_form->ERegon->text().isEmpty() && m_form->ENazwaKrotka->text().isEmpty() &&
                 m_form->ENazwaPelna->toPlainText().isEmpty() && m_form->EMiasto->text().isEmpty() &&
                 m_form->EKodPocztowy->text().isEmpty() && (street.isEmpty() || street == u"ul. ");
    if (empty && !voivodeship.isEmpty())
        empty = voivodeship.compare(Adresy::DomyslneWojewodztwo(*m_form->Connection()), Qt::CaseInsensitive) == 0;
    if (empty) return true;
    return MsgBoxYesNo(QStringLiteral("Na formularzu istnieją już dane o kontrahencie!\nCzy chcesz je nadpisać?"));
}

void TKontrahentTozsamosc::wfPobierzDaneZGUSClick()
{
    if (!CzyNadpisacDane()) return;
    const QString nip = m_form->ENip->text();
    if (!nip.isEmpty() && !TWalidator::NIP::IsValid(nip))
        tozsamoscInfo(QStringLiteral("Numer NIP ") + nip +
                      QStringLiteral(" jest nieprawidłowy. W następnym okienku wprowadź prawidłowy numer."));
    TDaneGUS dane;
    QString message;
    bool found = false;
    {
        TWaitCursor wait;
        TNIPDataProvider provider(m_form->Connection());
        found = provider.PobierzDaneGUS(nip, dane, message);
    }
    if (!found) {
        if (!message.isEmpty()) MsgBox(message, QStringLiteral("Błąd"), MB_OK);
        return;
    }
    if (!dane.DataSkreslenia.isEmpty() &&
        !MsgBoxYesNo(QStringLiteral("W bazie GUS podmiot o podanym NIP widnieje jako wykreślony z datą ") +
                     dane.DataSkreslenia + QStringLiteral(".\nCzy pobrać dane mimo to?")))
        return;
    m_form->ERegon->setText(dane.REGON);
    m_form->ENip->setText(dane.NIP);
    m_form->ENazwaKrotka->setText(dane.Nazwa.left(50));
    m_form->ENazwaPelna->setPlainText(dane.Nazwa);
    const int voivodeship = m_form->EWojewodztwo->findText(dane.Wojewodztwo, Qt::MatchFixedString);
    m_form->EWojewodztwo->setCurrentIndex(voivodeship < 0 ? 0 : voivodeship);
    m_form->EMiasto->setText(dane.Miasto);
    m_form->EUlicaLokal->setText(dane.Ulica);
    m_form->EKodPocztowy->setText(dane.KodPocztowy);
    PobranoZGUS = true;
    if (!m_form->ENip->text().isEmpty() &&
        MsgBoxYesNo(QStringLiteral("Czy pobrać status czynnego podatnika i listę kont bankowych z wykazu podatników "
                                   "VAT?")))
        PobierzDaneZWPVAT(m_form->ENip->text(), QDateTime::currentDateTime(), true, false, true);
}

void TKontrahentTozsamosc::btSprawdzCzyUEClick()
{
    const QString nip = m_form->ENip->text();
    if (nip.isEmpty()) {
        tozsamoscInfo(kTozsamoscNoNip);
        m_form->ENip->setFocus();
        return;
    }
    const QString symbol = m_form->ESymKraju->text().trimmed();
    if (symbol.isEmpty()) {
        tozsamoscInfo(QStringLiteral("Symbol kraju nie może być pusty."));
        m_form->BKrajClick(false);
        return;
    }
    const QVariant eu = m_form->Connection()->Scalar(
        QStringLiteral("select KRAJUE from KRAJE where SYM_KRAJU = :kraj"), {{QStringLiteral("kraj"), symbol}});
    if (eu.toInt() != 1) {
        tozsamoscInfo(QStringLiteral("Kraju o symbolu ") + symbol + QStringLiteral(" nie jest krajem Unii Europejskiej."));
        m_form->BKrajClick(false);
        return;
    }
    TOdpowiedzVIES answer;
    try {
        TWaitCursor wait;
        answer = TViesClient(TUslugiRejestrow::AdresVIES()).Sprawdz(symbol, nip);
    } catch (const EAbort&) {
        // The user cancelled the question: nothing changes and nothing more is said.
        return;
    } catch (const Exception& e) {
        // The answer did not come: the user reads why, the flags stay as they were.
        MsgBoxStop(QStringLiteral("Błąd sprawdzania kontrahenta w bazie kontrahentów unijnych\n") + e.Message);
        return;
    }
    if (answer.CzyAktywny != 0) {
        m_form->DataWeryfikacjiUE = answer.DataZadania;
        m_form->lbDataWeryfikacjiUE->setText(answer.DataZadania.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")));
        tozsamoscInfo(QStringLiteral("Ten kontrahent jest aktywnym podatnikiem VAT UE"));
        StatusVIES = answer.CzyAktywny;
    } else {
        tozsamoscInfo(QStringLiteral("Ten kontrahent nie jest aktywnym podatnikiem VAT UE"));
        m_form->DataWeryfikacjiUE = QDateTime();
        m_form->CKontrahent_UE->setChecked(false);
        m_form->CKontrahent_UEClick();
        StatusVIES = 0;
    }
    SprawdzonoVIES = true;
}

void TKontrahentTozsamosc::btDrukujOdpowiedzVIESClick()
{
    if (m_form->ENip->text().isEmpty()) {
        tozsamoscInfo(kTozsamoscNoNip);
        m_form->ENip->setFocus();
        return;
    }
    const QString title = QStringLiteral("Odpowiedź systemu wymiany informacji o VAT (VIES) na pytanie o "
                                         "potwierdzenie aktywności numeru VAT");
    TFWyniki& results = ResultsWindow();
    results.setWindowTitle(title);
    results.Memo->clear();
    QTextCursor cursor(results.Memo->document());
    bool first = true;
    const auto line = [&](const QString& text, bool emphasised = false) {
        QTextCharFormat format;
        format.setFontWeight(emphasised ? QFont::Bold : QFont::Normal);
        format.setFontUnderline(emphasised);
        format.setForeground(results.Memo->palette().color(QPalette::WindowText));
        QTextBlockFormat block;
        block.setAlignment(Qt::AlignLeft);
        if (first)
            cursor.setBlockFormat(block);
        else
            cursor.insertBlock(block);
        first = false;
        cursor.insertText(text, format);
    };
    const QString tab = QStringLiteral("\t\t:\t");
    line(QString());
    line(QString());
    line(QStringLiteral("Data wydruku :") +
         QLocale(QLocale::Polish).toString(QDateTime::currentDateTime(), QStringLiteral("dd MMMM yyyy hh:mm:ss")));
    line(QString());
    line(title, true);
    line(QString());
    line(QString());
    line(QStringLiteral("Numer VAT") + tab + m_form->ESymKraju->text() + m_form->ENip->text());
    line(QStringLiteral("Data pytania") + tab + m_form->lbDataWeryfikacjiUE->text());
    if (m_form->DataWeryfikacjiUE.isValid())
        line(QStringLiteral("Odpowiedź") + tab +
             (m_form->CKontrahent_UE->isChecked() ? QStringLiteral("Numer aktywny") : QStringLiteral("Numer nieaktywny")));
    else
        line(QStringLiteral("Odpowiedź") + tab + QStringLiteral("(brak danych)"));
    line(QStringLiteral("Nazwa\t\t\t:\t") + m_form->ENazwaPelna->toPlainText());
    line(QStringLiteral("Adres\t\t\t:\t") + m_form->EKodPocztowy->text() + u' ' + m_form->EMiasto->text() + u' ' +
         m_form->EUlicaLokal->text() + QStringLiteral(", ") + m_form->EKraj->text());
    line(QString());
    line(QString(99, u'-'));
    results.ShowResults();
    results.hide();
}

void TKontrahentTozsamosc::PobierzZWPVATButtonClick()
{
    if (CzyNadpisacDane()) {
        PobierzDaneZWPVAT(m_form->ENip->text(), QDateTime::currentDateTime(), true, true, true);
        return;
    }
    if (!MsgBoxYesNo(QStringLiteral("Czy pobrać tylko status czynnego podatnika i listę kont bankowych?"))) return;
    m_form->PageControl->setCurrentWidget(m_form->TabKonta);
    PobierzDaneZWPVAT(m_form->ENip->text(), QDateTime::currentDateTime(), true, false, true);
}

void TKontrahentTozsamosc::PobierzDaneZWPVAT(const QString& nip, const QDateTime& date, bool status, bool data,
                                             bool accounts)
{
    TDaneWPVAT dane;
    TNIPDataProvider(m_form->Connection()).PobierzDaneWPVAT(nip, date.date(), status, data, accounts, dane);
    if (status) {
        if (TKontrahentWPVAT* whiteList = TKontrahentWPVAT::Of(*m_form)) {
            whiteList->CzynnyPodatnikIkona->SetDate(date.date());
            whiteList->CzynnyPodatnikIkona->SetStatus(dane.Status);
        }
        m_form->cbKP_PlatnikVAT->setChecked(dane.Status == wpvat::Czynny);
        if (dane.Status == wpvat::Czynny) m_form->CPlatnikVAT->setChecked(true);
    }
    if (data) {
        m_form->ENazwaKrotka->setText(dane.NazwaKrotka.left(50));
        m_form->ENazwaPelna->setPlainText(dane.NazwaPelna);
        m_form->ENip->setText(dane.NIP);
        m_form->ERegon->setText(dane.REGON);
        m_form->EPESEL->setText(dane.PESEL);
        m_form->EUlicaLokal->setText(dane.Ulica);
        m_form->EMiasto->setText(dane.Miasto);
        m_form->EKodPocztowy->setText(dane.KodPocztowy);
    }
    if (accounts) {
        // On the form's connection, in its transaction: kept or dropped with the form's changes.
        DodajRachunkiZWykazu(*m_form->Connection(), QStringLiteral("KP_DodajRachunekBankowyKontrahenta"),
                             m_form->GetObjectID(), dane.Rachunki);
        m_form->frRachunki->Refresh();
    }
}

void TKontrahentTozsamosc::CheckBoxGrupaVATClick()
{
    // A group with members keeps its mark.
    if (!m_form->CheckBoxGrupaVAT->isChecked() && m_form->GetObjectID() > 0 && m_form->Connection() &&
        dormo::database::CzyGrupaVATMaCzlonkow(*m_form->Connection(), m_form->GetObjectID())) {
        MsgBoxAlert(QStringLiteral("Nie można usunąć oznaczenia \"Kontrahent będący podatnikiem podatku VAT jako grupa "
                                   "VAT\".\nKontrahent jest związany z innym kontrahentem jako grupa VAT."));
        m_form->CheckBoxGrupaVAT->setChecked(true);
    }
    if (m_form->CheckBoxGrupaVAT->isChecked() && CheckBoxUczestnikGrupyVAT->isChecked())
        CheckBoxUczestnikGrupyVAT->setChecked(false);
    OdswiezDostepnosc();
}

bool TKontrahentTozsamosc::ZapisanyJakWFormatce() const
{
    // The memberships hang on the stored contractor: one never saved (a form adding it keeps its
    // row uncommitted), or saved with another group mark than the form shows, must be saved first.
    if (m_form->Mode == 1 || m_form->GetObjectID() <= 0 || !m_form->Connection()) return false;
    const QVariant stored = m_form->Connection()->Scalar(
        QStringLiteral("select GRUPA_VAT from KONTRAHENT where ID_KONTRAHENTA = :id"), {{QStringLiteral("id"), m_form->GetObjectID()}});
    if (!stored.isValid()) return false;
    return (stored.toInt() != 0) == m_form->CheckBoxGrupaVAT->isChecked();
}

void TKontrahentTozsamosc::CheckBoxUczestnikGrupyVATClick()
{
    if (CheckBoxUczestnikGrupyVAT->isChecked()) m_form->CheckBoxGrupaVAT->setChecked(false);
    OdswiezDostepnosc();
}

void TKontrahentTozsamosc::OdswiezDostepnosc()
{
    // The box shows whether the loaded contractor belongs to a VAT group.
    const int member = m_form->GetObjectID();
    if (member > 0 && member != m_memberShown && m_form->Connection()) {
        m_memberShown = member;
        CheckBoxUczestnikGrupyVAT->setChecked(
            dormo::database::CzyNalezyDoGrupyVAT(*m_form->Connection(), u'k', member));
    }
    ButtonUczestnicyGrupyVAT->setEnabled(m_form->CheckBoxGrupaVAT->isChecked());
    WyborGrupyVAT->setEnabled(CheckBoxUczestnikGrupyVAT->isChecked());
    m_form->dtKSeFWysylka->setEnabled(m_form->cbKSeFWysylka->isChecked());
    m_form->dtKSeFOdbior->setEnabled(m_form->cbKSeFOdbior->isChecked());
}

void TKontrahentTozsamosc::zapiszStatus(int kind, int status)
{
    m_form->Connection()->Exec(
        QStringLiteral("insert into KONTRAHENT_WERYFIKACJA (ID_KONTRAHENTA, RODZAJ, CZYNNY_STATUS, CZYNNY_DATA) "
                       "values (:id, :rodzaj, :status, :dzien)"),
        {{QStringLiteral("id"), m_form->GetObjectID()},
         {QStringLiteral("rodzaj"), kind},
         {QStringLiteral("status"), status},
         {QStringLiteral("dzien"), TDataCzas::SQLToClarionDate(TDateTime(QDate::currentDate()))}});
}

void TKontrahentTozsamosc::ZapiszStatusy()
{
    if (PobranoZGUS) zapiszStatus(1, 1);
    if (SprawdzonoVIES) zapiszStatus(4, StatusVIES);
    // A contractor saved outside any VAT group leaves the groups it was in.
    if (!CheckBoxUczestnikGrupyVAT->isChecked() && m_form->GetObjectID() > 0)
        dormo::database::UsunCzlonkostwaGrupyVAT(*m_form->Connection(), u'k', m_form->GetObjectID());
}

#include "moc_KontrahentTozsamosc.cpp"

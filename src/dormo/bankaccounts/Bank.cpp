#include "dormo/bankaccounts/Bank.h"

#include <QEvent>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>

#include "dormo/bankaccounts/Rachunek.h"
#include "dormo/bankaccounts/RachunkiBankowe.h"
#include "dormo/core/Browsers.h"
#include "dormo/core/RecordOperations.h"
#include "dormo/framework/Formatka.h"
#include "platform/base/Walidator.h"
#include "platform/db/ADOCommand.h"
#include "platform/db/ADOConnection.h"
#include "platform/db/ADODataSet.h"
#include "platform/db/Field.h"
#include "platform/db/Parameters.h"
#include "platform/quenta/EQuenta.h"

TFBank::TFBank(QWidget* owner)
    : TFFormatkaEdit(owner)
{
    setObjectName(QStringLiteral("FBank"));
    setWindowTitle(QStringLiteral("Bank"));
    LabelName->setText(QStringLiteral("Nazwa banku"));
    auto* layout = new QFormLayout(Client);
    ESymbol = FormLineEdit(Client, "ESymbol", 100);
    ENazwa = FormLineEdit(Client, "ENazwa", 100);
    // Typed or pasted with its separators ("10-20 30-40"): the digits are kept on entry and save.
    ENumer = FormLineEdit(Client, "ENumer", 40);
    EMiejscowosc = FormLineEdit(Client, "EMiejscowosc", 50);
    EAdres = FormLineEdit(Client, "EAdres", 50);
    EKod = FormLineEdit(Client, "EKod", 10);
    ESwift = FormLineEdit(Client, "ESwift", 11);
    ETelefon = FormLineEdit(Client, "ETelefon", 50);
    EEmail = FormLineEdit(Client, "EEmail", 50);
    EWWW = FormLineEdit(Client, "EWWW", 50);
    layout->addRow(QStringLiteral("Symbol"), ESymbol);
    layout->addRow(QStringLiteral("Nazwa"), ENazwa);
    layout->addRow(QStringLiteral("Numer banku"), ENumer);
    layout->addRow(QStringLiteral("SWIFT"), ESwift);
    layout->addRow(QStringLiteral("Kod pocztowy"), EKod);
    layout->addRow(QStringLiteral("Miejscowość"), EMiejscowosc);
    layout->addRow(QStringLiteral("Ulica"), EAdres);
    layout->addRow(QStringLiteral("Telefon / Fax"), ETelefon);
    layout->addRow(QStringLiteral("Adres e-mail"), EEmail);
    layout->addRow(QStringLiteral("Adres WWW"), EWWW);

    const auto header = [this] { LName->setText(ENazwa->text()); };
    connect(ENazwa, &QLineEdit::textChanged, this, header);
    connect(ESymbol, &QLineEdit::textChanged, this, header);
    for (QLineEdit* edit : {ENumer, ESwift, EAdres, ETelefon, EEmail, EWWW})
        edit->installEventFilter(this);

    InsertCommand->SetCommandText(QString::fromLatin1(SaveSql));
    UpdateCommand->SetCommandText(QString::fromLatin1(SaveSql));
}

void TFBank::PrepareForm(bool /*prepare*/)
{
    m_placeholder = 0;
    if (Mode == 1) {
        setWindowTitle(QStringLiteral("Dodawanie nowego banku"));
        PierwszeWejscieAdres = true;
        for (QLineEdit* edit : {ESymbol, ENazwa, ENumer, EMiejscowosc, EAdres, EKod, ESwift, ETelefon, EEmail, EWWW})
            edit->clear();
        m_placeholder = InsertPlaceholderRecord(TargetCommand, bankaccounts::KindBanks);
        SetObjectID(m_placeholder);
        EAdres->setText(QStringLiteral("ul. "));
        // A bank added from the account form starts with the number typed there.
        if (const TFRachunek* account = TFRachunek::Otwarty(); account && account->isVisible())
            ENumer->setText(account->ERach1->text());
    } else if (Mode == 2 && RowData) {
        setWindowTitle(QStringLiteral("Edycja danych banku"));
        PierwszeWejscieAdres = false;
        SetObjectID(RowData->FieldByName(QStringLiteral("ID_BANKU"))->AsInteger());
        const auto text = [this](const char* column) {
            return RowData->FieldByName(QLatin1String(column))->AsString();
        };
        ESymbol->setText(text("SYMBOL"));
        ENazwa->setText(text("NAZWA"));
        ENumer->setText(text("NUMER_BANKU"));
        EMiejscowosc->setText(text("MIEJSCOWOSC"));
        EAdres->setText(text("ULICA_LOKAL"));
        EKod->setText(text("KOD_POCZTOWY"));
        ESwift->setText(text("SWIFT"));
        ETelefon->setText(text("TEL"));
        EEmail->setText(text("E_MAIL"));
        EWWW->setText(text("ADRES_WWW"));
    }
    LName->setText(ENazwa->text());
    ESymbol->setFocus();
}

void TFBank::ENumerEnter()
{
    const QString digits = TWalidator::DigitOnly(ENumer->text());
    if (digits != ENumer->text())
        ENumer->setText(digits);
}

void TFBank::EAdresEnter()
{
    if (!PierwszeWejscieAdres)
        return;
    PierwszeWejscieAdres = false;
    if (EAdres->selectedText().size() >= 2)
        EAdres->end(false);
}

bool TFBank::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn) {
        if (watched == ENumer || watched == ESwift) {
            ENumerEnter();
        } else {
            // The edit selects its text once it has the focus: the caret is put after that.
            QTimer::singleShot(0, this, [this] { EAdresEnter(); });
        }
    }
    return TFFormatkaEdit::eventFilter(watched, event);
}

void TFBank::BOKClick()
{
    try {
        if (ENazwa->text().trimmed().isEmpty())
            throw EQuenta(ENazwa, nullptr, QStringLiteral("Podaj nazwę banku"));
        if (ENumer->text().trimmed().isEmpty())
            throw EQuenta(ENumer, nullptr, QStringLiteral("Podaj numer banku"));
    } catch (const EQuenta& e) {
        e.Show();
        SetModalResult(mrNone);
    }
}

void TFBank::ApplyChanges(TParameters* parameters)
{
    const auto set = [parameters](const char* name, const QVariant& value) {
        parameters->ParamByName(QLatin1String(name))->Value = value;
    };
    set("ID_Banku", GetObjectID());
    set("SYMBOL", ESymbol->text());
    set("Nazwa", ENazwa->text());
    set("Numer_banku", TWalidator::DigitOnly(ENumer->text()));
    set("Miejscowosc", EMiejscowosc->text());
    set("Ulica_Lokal", EAdres->text());
    set("Kod_Pocztowy", EKod->text());
    set("SWIFT", ESwift->text());
    set("TEL", ETelefon->text());
    set("E_MAIL", EEmail->text());
    set("ADRES_WWW", EWWW->text());
}

void TFBank::FormClose(TCloseAction& action)
{
    TFFormatkaEdit::FormClose(action);
    if (action == caNone || ModalResult() == mrOk || Mode != 1 || m_placeholder == 0)
        return;
    DiscardPlaceholderRecord(TargetCommand, bankaccounts::KindBanks, m_placeholder);
    m_placeholder = 0;
}

#include "moc_Bank.cpp"

#include "dormo/addresses/UrzadSkarbowy.h"

#include <QButtonGroup>
#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "dormo/addresses/WyborKodu.h"
#include "dormo/bankaccounts/RachunekFr.h"
#include "dormo/bankaccounts/RachunkiBankowe.h"
#include "dormo/core/Data.h"
#include "dormo/core/RecordOperations.h"
#include "dormo/framework/Formatka.h"
#include "platform/base/MsgBox.h"
#include "platform/base/Walidator.h"
#include "platform/db/ADOCommand.h"
#include "platform/db/ADOConnection.h"
#include "platform/db/ADODataSet.h"
#include "platform/db/Field.h"
#include "platform/db/Parameters.h"
#include "platform/grid/WFADODataSet.h"
#include "platform/quenta/EQuenta.h"
#include "platform/tools/ListaParametrow.h"

namespace {

constexpr int kOfficesKind = 5;

struct OfficeType
{
    const char* type;
    const char16_t* defaultName;
    int codeList; // -1: none
};

const OfficeType kTypes[] = {
    {"US", u"Urząd Skarbowy ", TFWyborKodu::TaxOffices},
    {"ZUS", u"Oddział ZUS ", TFWyborKodu::ZusBranches},
    {"GUS", u"Oddział GUS ", -1},
};

const OfficeType& typeOf(const QString& type)
{
    for (const OfficeType& t : kTypes)
        if (type == QLatin1String(t.type))
            return t;
    return kTypes[0];
}

} // namespace

TFUrzad_Skarbowy::TFUrzad_Skarbowy(QWidget* owner)
    : TFFormatkaEdit(owner)
{
    setObjectName(QStringLiteral("FUrzad_Skarbowy"));
    setWindowTitle(QStringLiteral("Urząd"));
    LabelName->setText(QStringLiteral("Nazwa"));
    auto* clientLayout = new QVBoxLayout(Client);
    clientLayout->setContentsMargins(0, 0, 0, 0);
    Pages = new QTabWidget(Client);
    Pages->setObjectName(QStringLiteral("Pages"));
    clientLayout->addWidget(Pages);

    auto* data = new QWidget(Pages);
    data->setObjectName(QStringLiteral("TabDane"));
    auto* form = new QFormLayout(data);
    ENazwa = new QPlainTextEdit(data);
    ENazwa->setObjectName(QStringLiteral("ENazwa"));
    ENazwa->setFixedHeight(ENazwa->fontMetrics().lineSpacing() * 2 + 12);
    ENazwa->setTabChangesFocus(true);
    form->addRow(QStringLiteral("Nazwa"), ENazwa);
    EKod = FormLineEdit(data, "EKod", 10);
    form->addRow(QStringLiteral("Kod pocztowy"), EKod);
    EMiasto = FormLineEdit(data, "EMiasto", 50);
    form->addRow(QStringLiteral("Miasto"), EMiasto);
    EAdres = FormLineEdit(data, "EAdres", 50);
    form->addRow(QStringLiteral("Ulica, Nr domu"), EAdres);
    ETelefon = FormLineEdit(data, "ETelefon", 50);
    form->addRow(QStringLiteral("Telefon"), ETelefon);
    auto* mail = new QHBoxLayout;
    EMail = FormLineEdit(data, "EMail", 50);
    BMail = new QToolButton(data);
    BMail->setObjectName(QStringLiteral("BMail"));
    BMail->setText(QStringLiteral("@"));
    BMail->setToolTip(QStringLiteral("Napisz list"));
    mail->addWidget(EMail);
    mail->addWidget(BMail);
    form->addRow(QStringLiteral("E-mail"), mail);
    auto* code = new QHBoxLayout;
    EKodUS = FormLineEdit(data, "EKodUS", 50);
    BRachunek = new QToolButton(data);
    BRachunek->setObjectName(QStringLiteral("BRachunek"));
    BRachunek->setText(QStringLiteral("..."));
    BRachunek->setToolTip(QStringLiteral("Wciśnij spację żeby wybrać"));
    code->addWidget(EKodUS);
    code->addWidget(BRachunek);
    form->addRow(QStringLiteral("Kod US, ZUS "), code);
    auto* types = new QGroupBox(QStringLiteral("Typ instytucji"), data);
    types->setObjectName(QStringLiteral("rgTypInstytucji"));
    auto* typesLayout = new QHBoxLayout(types);
    rgTypInstytucji = new QButtonGroup(this);
    rbUS = new QRadioButton(QStringLiteral("Urząd Skarbowy"), types);
    rbZUS = new QRadioButton(QStringLiteral("ZUS"), types);
    rbGUS = new QRadioButton(QStringLiteral("GUS"), types);
    int index = 0;
    for (QRadioButton* item : {rbUS, rbZUS, rbGUS}) {
        rgTypInstytucji->addButton(item, index++);
        typesLayout->addWidget(item);
    }
    rbUS->setChecked(true);
    form->addRow(types);
    Pages->addTab(data, QStringLiteral("&1) Dane urzędu"));

    auto* accounts = new QWidget(Pages);
    accounts->setObjectName(QStringLiteral("TabKonta"));
    auto* accountsLayout = new QVBoxLayout(accounts);
    RachunekFr1 = new TRachunekFr(accounts);
    RachunekFr1->setObjectName(QStringLiteral("RachunekFr1"));
    accountsLayout->addWidget(RachunekFr1);
    Pages->addTab(accounts, QStringLiteral("&2) Konta"));

    connect(rgTypInstytucji, &QButtonGroup::idClicked, this, [this] { RunHandler([this] { rgTypInstytucjiClick(); }); });
    connect(BRachunek, &QToolButton::clicked, this, [this] { RunHandler([this] { BRachunekClick(); }); });
    connect(BMail, &QToolButton::clicked, this, [this] { RunHandler([this] { BMailClick(); }); });
    connect(EKod, &QLineEdit::textChanged, this, [this] { LName->setText(ENazwa->toPlainText()); });
    ENazwa->installEventFilter(this);
    EAdres->installEventFilter(this);

    InsertCommand->SetCommandText(QString::fromLatin1(SaveSql));
    UpdateCommand->SetCommandText(QString::fromLatin1(SaveSql));
}

QString TFUrzad_Skarbowy::Typ() const
{
    if (rbZUS->isChecked())
        return QStringLiteral("ZUS");
    if (rbGUS->isChecked())
        return QStringLiteral("GUS");
    return QStringLiteral("US");
}

void TFUrzad_Skarbowy::ustawTyp(const QString& type)
{
    const QString t = type.trimmed();
    (t == u"ZUS" ? rbZUS : t == u"GUS" ? rbGUS : rbUS)->setChecked(true);
}

void TFUrzad_Skarbowy::PrepareForm(bool /*prepare*/)
{
    m_placeholder = 0;
    int defaultAccount = 0;
    QString type;
    if (Mode == 1) {
        m_placeholder = InsertPlaceholderRecord(TargetCommand, kOfficesKind);
        SetObjectID(m_placeholder);
        RodzajListyKodow = TFWyborKodu::TaxOffices;
        PierwszeWejscieNazwa = true;
        PierwszeWejscieAdres = true;
        setWindowTitle(QStringLiteral("Dodawanie nowej pozycji"));
        for (QLineEdit* edit : {EKod, EMiasto, EMail, ETelefon, EKodUS})
            edit->clear();
        ENazwa->setPlainText(QStringLiteral("Urząd Skarbowy "));
        EAdres->setText(QStringLiteral("ul. "));
        type = ListaParametrow.GetParametr(QStringLiteral("CoWybrac")).toString().trimmed();
    } else if (Mode == 2 && RowData) {
        setWindowTitle(QStringLiteral("Edycja danych "));
        PierwszeWejscieNazwa = false;
        PierwszeWejscieAdres = false;
        SetObjectID(RowData->Fields(0)->AsInteger());
        const auto text = [this](const char* column) {
            return RowData->FieldByName(QLatin1String(column))->AsString();
        };
        ENazwa->setPlainText(text("Nazwa"));
        EKod->setText(text("Kod_Pocztowy"));
        EMiasto->setText(text("Miejscowosc"));
        EAdres->setText(text("Ulica_Lokal"));
        ETelefon->setText(text("Telefon"));
        EMail->setText(text("E_Mail"));
        EKodUS->setText(text("Kod_US"));
        type = text("TYP_URZEDU").trimmed();
        const QVariant account =
            Connection()->Scalar(QStringLiteral("select ID_RACHUNKU from URZEDY where ID_URZEDU = :id"),
                                 {{QStringLiteral("id"), GetObjectID()}});
        defaultAccount = account.isNull() ? 0 : account.toInt();
    }
    ustawTyp(type);
    const OfficeType& t = typeOf(Typ());
    RodzajListyKodow = t.codeList;
    if (Mode == 1 && Typ() != u"US") {
        rgTypInstytucjiClick();
    } else {
        // An edited office of a type without a code list starts as a switch to that type leaves
        // it: its code can be neither typed nor chosen.
        EKodUS->setEnabled(RodzajListyKodow > 0);
        BRachunek->setEnabled(RodzajListyKodow > 0);
    }
    RachunekFr1->Init(bankaccounts::KindOffice, GetObjectID(), defaultAccount, TargetCommand, QString(), QString());
    // Micro-accounts of other taxpayers stay out of the list: only those without an owner, of the
    // current company or partner, or of its partners or companies.
    if (TADOConnection* connection = RachunekFr1->Polaczenie()) {
        RachunekFr1->BrowseDataSet->SqlMainFilter += WarunekWlascicielaMikrorachunku(*connection, QStringLiteral("And"));
        RachunekFr1->Refresh();
    }
    // Accounts opened from this page are standard ones: micro-accounts come with the companies.
    ListaParametrow.AddParametr(QStringLiteral("Rachunek.FiltrMikrorachunkow"), 2);
    Pages->setCurrentIndex(0);
    ENazwa->setFocus();
    LName->setText(ENazwa->toPlainText());
}

void TFUrzad_Skarbowy::rgTypInstytucjiClick()
{
    const OfficeType& t = typeOf(Typ());
    RodzajListyKodow = t.codeList;
    if (Mode == 1)
        ENazwa->setPlainText(QString::fromUtf16(t.defaultName));
    EKodUS->clear();
    EKodUS->setEnabled(RodzajListyKodow > 0);
    BRachunek->setEnabled(RodzajListyKodow > 0);
}

void TFUrzad_Skarbowy::BRachunekClick()
{
    if (RodzajListyKodow <= 0)
        return;
    QString code;
    QString name;
    if (!TFWyborKodu::Wybierz(this, RodzajListyKodow, code, name))
        return;
    if (name != ENazwa->toPlainText() &&
        MsgBoxYesNo(QStringLiteral("Czy skorygować nazwę na \"") + name + QStringLiteral("\"?"))) {
        ENazwa->setPlainText(name);
        // A tax office's address comes with its code; the ZUS list holds names only, so a
        // branch keeps the address typed for it.
        if (RodzajListyKodow == TFWyborKodu::TaxOffices) {
            QStringList values(5);
            auto row = DataM->EditConnection->Query(
                QStringLiteral("select Miasto, KodPocztowy, Ulica, Telefon, EMail from KODY_US where ID = :id"),
                {{QStringLiteral("id"), code}});
            if (row && !row->AtEnd())
                for (int i = 0; i < 5; ++i)
                    values[i] = row->Value(i).toString();
            EMiasto->setText(values[0]);
            EKod->setText(values[1]);
            EAdres->setText(values[2]);
            ETelefon->setText(values[3]);
            EMail->setText(values[4]);
        }
    }
    EKodUS->setText(code);
}

void TFUrzad_Skarbowy::BMailClick()
{
    if (!EMail->text().isEmpty())
        DataM->SendMail(EMail->text(), QStringLiteral("Nowa wiadomość"), QString());
}

void TFUrzad_Skarbowy::ENazwaEnter()
{
    if (!PierwszeWejscieNazwa)
        return;
    PierwszeWejscieNazwa = false;
    QTextCursor cursor = ENazwa->textCursor();
    if (cursor.selectedText().size() >= 2 || ENazwa->toPlainText().size() >= 2) {
        cursor.movePosition(QTextCursor::End);
        ENazwa->setTextCursor(cursor);
    }
}

void TFUrzad_Skarbowy::EAdresEnter()
{
    if (!PierwszeWejscieAdres)
        return;
    PierwszeWejscieAdres = false;
    if (EAdres->selectedText().size() >= 2)
        EAdres->end(false);
}

bool TFUrzad_Skarbowy::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn) {
        // The edit selects its text once it has the focus: the caret is put after that.
        if (watched == ENazwa)
            QTimer::singleShot(0, this, [this] { ENazwaEnter(); });
        else if (watched == EAdres)
            QTimer::singleShot(0, this, [this] { EAdresEnter(); });
    }
    return TFFormatkaEdit::eventFilter(watched, event);
}

void TFUrzad_Skarbowy::BOKClick()
{
    try {
        if (!EMail->text().isEmpty() && !TWalidator::EMail::IsValid(EMail->text()))
            throw EQuenta(EMail, Pages->widget(0), QStringLiteral("Niepoprawny adres e-mail!"));
    } catch (const EQuenta& e) {
        e.Show();
        SetModalResult(mrNone);
    }
}

void TFUrzad_Skarbowy::ApplyChanges(TParameters* parameters)
{
    const auto set = [parameters](const char* name, const QVariant& value) {
        parameters->ParamByName(QLatin1String(name))->Value = value;
    };
    // The name is one line: a pasted or chosen line break becomes a blank.
    QString name = ENazwa->toPlainText();
    name.replace(QLatin1String("\r\n"), QLatin1String(" "));
    name.replace(u'\n', u' ');
    name.replace(u'\r', u' ');
    set("ParID", GetObjectID());
    set("ParKod_Pocztowy", EKod->text());
    set("ParNAZWA", name.left(60));
    set("ParMiejscowosc", EMiasto->text());
    set("ParUlica_Lokal", EAdres->text());
    set("ParTelefon", ETelefon->text());
    set("ParE_Mail", EMail->text());
    set("parKod_US", EKodUS->text());
    set("parTyp_Urzedu", Typ());
    set("ID_RACHUNKU", RachunekFr1->IDRachunkuDomyslnego);
}

void TFUrzad_Skarbowy::FormClose(TCloseAction& action)
{
    TFFormatkaEdit::FormClose(action);
    if (action == caNone || ModalResult() == mrOk || Mode != 1 || m_placeholder == 0)
        return;
    DiscardPlaceholderRecord(TargetCommand, kOfficesKind, m_placeholder);
    m_placeholder = 0;
}

#include "moc_UrzadSkarbowy.cpp"

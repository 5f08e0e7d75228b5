#include "dormo/contractors/Kontakt.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "dormo/core/Data.h"
#include "dormo/integrations/RODOZgody.h"
#include "platform/base/MsgBox.h"
#include "platform/base/UiService.h"
#include "platform/db/ADOConnection.h"
#include "platform/db/ADODataSet.h"
#include "platform/db/Field.h"
#include "platform/db/Parameters.h"
#include "platform/tools/DataCzas.h"

const char* const TFKontakt::InsertSql =
    "insert into KONTAKT (ID_KONTRAHENTA, NAZWISKO, IMIE, TYTUL, STANOWISKO, TEL, TEL_KOM, FAX, E_MAIL, UWAGI, "
    "DOMYSLNY, RODO_DATA, RODO_ZANONIMIZOWANY, GUID_RODO_Kontakt) values (:ID_KONTRAHENTA, :NAZWISKO, :IMIE, :TYTUL, "
    ":STANOWISKO, :TEL, :TEL_KOM, :FAX, :E_MAIL, :UWAGI, :DOMYSLNY, :RODO_DATA, :RODO_ZANONIMIZOWANY, "
    ":GUID_RODO_Kontakt) returning ID_KONTAKTU";
const char* const TFKontakt::UpdateSql =
    "update KONTAKT set NAZWISKO = :NAZWISKO, IMIE = :IMIE, TYTUL = :TYTUL, STANOWISKO = :STANOWISKO, TEL = :TEL, "
    "TEL_KOM = :TEL_KOM, FAX = :FAX, E_MAIL = :E_MAIL, UWAGI = :UWAGI, RODO_DATA = :RODO_DATA, "
    "RODO_ZANONIMIZOWANY = :RODO_ZANONIMIZOWANY where ID_KONTAKTU = :ID_KONTAKTU";

namespace {

struct KontaktText
{
    QLineEdit* TFKontakt::*member;
    const char* name;
    const char* caption;
    const char* column;
    int limit;
};

const KontaktText kKontaktTexts[] = {
    {&TFKontakt::ENazwisko, "ENazwisko", "Nazwisko", "NAZWISKO", 50},
    {&TFKontakt::EImie, "EImie", "Imię", "IMIE", 20},
    {&TFKontakt::ETytul, "ETytul", "Tytuł", "TYTUL", 20},
    {&TFKontakt::EStanowisko, "EStanowisko", "Stanowisko", "STANOWISKO", 50},
    {&TFKontakt::ETelefon, "ETelefon", "Telefon", "TEL", 50},
    {&TFKontakt::ETelKom, "ETelKom", "Tel. kom.", "TEL_KOM", 50},
    {&TFKontakt::EFax, "EFax", "Fax", "FAX", 50},
    {&TFKontakt::EEmail, "EEmail", "E-mail", "E_MAIL", 50},
};

} // namespace

TFKontakt::TFKontakt(QWidget* owner) : TFFormatkaEdit(owner)
{
    setObjectName(QStringLiteral("FKontakt"));
    setWindowTitle(QStringLiteral("Kontakt kontrahenta"));
    LabelName->setText(QStringLiteral("Kontakt kontrahenta"));
    pcKontakty = new QTabWidget(Client);
    pcKontakty->setObjectName(QStringLiteral("pcKontakty"));
    (new QVBoxLayout(Client))->addWidget(pcKontakty);
    auto* data = new QWidget(pcKontakty);
    auto* rodo = new QWidget(pcKontakty);
    pcKontakty->addTab(data, QStringLiteral("Dane kontaktu"));
    pcKontakty->addTab(rodo, QStringLiteral("RODO"));
    auto* form = new QFormLayout(data);
    for (const KontaktText& t : kKontaktTexts) {
        auto* edit = new QLineEdit(data);
        edit->setObjectName(QString::fromLatin1(t.name));
        edit->setMaxLength(t.limit);
        this->*t.member = edit;
        form->addRow(QString::fromUtf8(t.caption), edit);
    }
    BEmail = new QToolButton(data);
    BEmail->setObjectName(QStringLiteral("BEmail"));
    BEmail->setText(QStringLiteral("@"));
    BEmail->setToolTip(QStringLiteral("Wyślij wiadomość pocztą elektroniczną"));
    form->addRow(QString(), BEmail);
    EUwagi = new QPlainTextEdit(data);
    EUwagi->setObjectName(QStringLiteral("EUwagi"));
    // Tab goes on to the next field instead of typing a tab character into the remarks.
    EUwagi->setTabChangesFocus(true);
    form->addRow(QStringLiteral("Uwagi"), EUwagi);

    frRODO_ZgodyKontaktu = new TfrRODO_Zgody(rodo);
    (new QVBoxLayout(rodo))->addWidget(frRODO_ZgodyKontaktu);
    dtRODOData = frRODO_ZgodyKontaktu->dtDataRodo;
    cbRODOZanonimizowany = frRODO_ZgodyKontaktu->cbZanonimizowany;
    btDodajZgode = frRODO_ZgodyKontaktu->btDodajZgode;
    frRODO_ZgodyKontaktu->OnDodaj = [this] { frRODO_ZgodyKontaktubtDodajZgodeClick(); };

    connect(BEmail, &QToolButton::clicked, this, [this] { RunHandler([this] { BEmailClick(); }); });

    InsertCommand->SetCommandText(QString::fromLatin1(InsertSql));
    UpdateCommand->SetCommandText(QString::fromLatin1(UpdateSql));
    InsertReturnsID = true;
}

void TFKontakt::PrepareForm(bool)
{
    IDKontrahenta = GetParameter(QStringLiteral("IDKontrahenta")).toInt();
    LName->setText(GetParameter(QStringLiteral("NazwaKontrahenta")).toString());
    if (Mode == 1) {
        setWindowTitle(QStringLiteral("Dodawanie kontaktu"));
        for (const KontaktText& t : kKontaktTexts)
            (this->*t.member)->clear();
        EUwagi->clear();
        frRODO_ZgodyKontaktu->SetDataRodo(0);
        cbRODOZanonimizowany->setChecked(false);
    } else if (RowData) {
        setWindowTitle(QStringLiteral("Edycja kontaktu"));
        SetObjectID(RowData->Fields(0)->AsInteger());
        frRODO_ZgodyKontaktu->SetDataRodo(RowData->FieldByName(QStringLiteral("RODO_DATA"))->AsInteger());
        cbRODOZanonimizowany->setChecked(RowData->FieldByName(QStringLiteral("RODO_ZANONIMIZOWANY"))->AsInteger() != 0);
        for (const KontaktText& t : kKontaktTexts)
            (this->*t.member)->setText(RowData->FieldByName(QString::fromLatin1(t.column))->AsString());
        EUwagi->setPlainText(RowData->FieldByName(QStringLiteral("UWAGI"))->AsString());
    }
    frRODO_ZgodyKontaktu->Init(78, Mode == 1 ? 0 : GetObjectID(), TargetCommand);
    ENazwisko->setFocus();
}

void TFKontakt::ApplyChanges(TParameters* parameters)
{
    if (Mode == 2) {
        parameters->ParamByName(QStringLiteral("ID_KONTAKTU"))->Value = GetObjectID();
    } else {
        parameters->ParamByName(QStringLiteral("ID_KONTRAHENTA"))->Value = IDKontrahenta;
        // The first contact of the contractor is its default one.
        const QVariant current = Connection()->Scalar(
            QStringLiteral("select ID_KONTAKTU from KONTAKT where ID_KONTRAHENTA = :id and DOMYSLNY = 1 limit 1"),
            {{QStringLiteral("id"), IDKontrahenta}});
        parameters->ParamByName(QStringLiteral("DOMYSLNY"))->Value = current.isNull() ? QVariant(1) : QVariant();
        parameters->ParamByName(QStringLiteral("GUID_RODO_Kontakt"))->Value = frRODO_ZgodyKontaktu->GUID();
    }
    parameters->ParamByName(QStringLiteral("RODO_DATA"))->Value = frRODO_ZgodyKontaktu->DataRodo();
    parameters->ParamByName(QStringLiteral("RODO_ZANONIMIZOWANY"))->Value = cbRODOZanonimizowany->isChecked() ? 1 : 0;
    for (const KontaktText& t : kKontaktTexts)
        parameters->ParamByName(QString::fromLatin1(t.column))->Value = (this->*t.member)->text();
    parameters->ParamByName(QStringLiteral("UWAGI"))->Value = EUwagi->toPlainText();
}

void TFKontakt::BEmailClick()
{
    DataM->SendMail(EEmail->text(), QStringLiteral("Nowa wiadomość"), QString());
}

void TFKontakt::frRODO_ZgodyKontaktubtDodajZgodeClick()
{
    if (Mode == 1) {
        MsgBox(QStringLiteral("Dodanie zgód związanych z przetwarzaniem danych osobowych kontaktu wymaga jego "
                              "uprzedniego zapisania"),
               QStringLiteral("Informacja"), MB_ICONINFORMATION);
        return;
    }
    frRODO_ZgodyKontaktu->btDodajZgodeClick();
}

void TFKontakt::AfterSave()
{
    // A contact that had no GUID keeps the one its consents were given under.
    if (Mode == 2) frRODO_ZgodyKontaktu->ZapiszGUID(GetObjectID());
}

#include "moc_Kontakt.cpp"

#include "dormo/access/Uzytkownik.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "database/procedures/Identifiers.h"
#include "dormo/core/Data.h"
#include "dormo/core/Globals.h"
#include "dormo/core/WindowRegistry.h"
#include "dormo/framework/Formatka.h"
#include "dormo/framework/FrHistoriaDokumentu.h"
#include "dormo/framework/TaskDialog.h"
#include "dormo/framework/Xaml.h"
#include "platform/base/MsgBox.h"
#include "platform/base/UiService.h"
#include "platform/base/Walidator.h"
#include "platform/db/ADOConnection.h"
#include "platform/db/ADODataSet.h"
#include "platform/db/Cursor.h"
#include "platform/db/Field.h"
#include "platform/db/Parameters.h"
#include "platform/quenta/EQuenta.h"
#include "platform/signin/PasswordHash.h"
#include "platform/vcl/DateTime.h"

namespace dormo::users {

void LogRightsChange(TADOConnection& connection, int action, const QString& concerns,
                     const QList<TLoggedValue>& values)
{
    const db::Recordset entry = connection.Query(
        QStringLiteral("insert into KP_HISTORIA_UPRAWNIEN (CZAS, AKCJA, DOTYCZY, IDUzytkownika) "
                       "values (:czas, :akcja, :dotyczy, :uzytkownik) returning ID"),
        {{QStringLiteral("czas"), QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"))},
         {QStringLiteral("akcja"), action},
         {QStringLiteral("dotyczy"), concerns.left(100)},
         {QStringLiteral("uzytkownik"), TAktualnyUzytkownik::ID}});
    const int group = entry->Value(0).toInt();
    for (const TLoggedValue& value : values)
        connection.Exec(QStringLiteral("insert into KP_HISTORIA_UPRAWNIEN_WARTOSC (GRUPA, ID_REKORDU, WARTOSC, PRZED, PO) "
                                       "values (:grupa, :rekord, :wartosc, :przed, :po)"),
                        {{QStringLiteral("grupa"), group},
                         {QStringLiteral("rekord"), value.RecordId},
                         {QStringLiteral("wartosc"), value.Name.left(100)},
                         {QStringLiteral("przed"), value.Before.left(255)},
                         {QStringLiteral("po"), value.After.left(255)}});
}

int NextNewUserNumber(const QStringList& names)
{
    static const QRegularExpression numbered(QStringLiteral("^Nowy(\\d{0,9})$"));
    int largest = 0;
    for (const QString& name : names) {
        const QRegularExpressionMatch match = numbered.match(name);
        if (match.hasMatch())
            largest = std::max(largest, match.captured(1).toInt());
    }
    return largest + 1;
}

void SaveUserPassword(TADOConnection& connection, int userId, const QString& passwordValue)
{
    connection.Exec(QStringLiteral("update KP_UZYTKOWNIK set HASLOS = :haslo where ID = :id"),
                    {{QStringLiteral("haslo"), passwordValue}, {QStringLiteral("id"), userId}});
}

bool ChangePassword(int mode, int userId, const QString& login, QString& hash)
{
    const bool own = mode != 3 && userId == TAktualnyUzytkownik::ID;
    TFZmianaHasla form(own, login);
    // A new password left empty or typed differently twice is a slip of the keyboard: the
    // dialog comes back for another try until it is cancelled.
    for (;;) {
        if (UiService::Current().RunModal(form) != QDialog::Accepted)
            return false;
        QString old = form.EStareHaslo->text();
        QString password = form.EHaslo->text();
        QString repeated = form.EHasloPowtorz->text();
        form.EStareHaslo->clear();
        form.EHaslo->clear();
        form.EHasloPowtorz->clear();
        const auto forget = [&] {
            old.fill(QChar(0));
            password.fill(QChar(0));
            repeated.fill(QChar(0));
        };
        if (own) {
            const db::Recordset row =
                DataM->EditConnection->Query(QStringLiteral("select HASLOS from KP_UZYTKOWNIK where ID = :id"),
                                             {{QStringLiteral("id"), userId}});
            const QString stored = row && !row->AtEnd() ? row->Value(0).toString() : QString();
            if (!signin::VerifyPassword(stored.isEmpty() ? signin::DecoyHash() : stored, old) || stored.isEmpty()) {
                forget();
                MsgBoxAlert(QStringLiteral("Podane dotychczasowe hasło jest nieprawidłowe"));
                return false;
            }
        }
        if (password.isEmpty()) {
            forget();
            MsgBoxAlert(QStringLiteral("Hasło nie może być puste"));
            continue;
        }
        if (password != repeated) {
            forget();
            MsgBoxAlert(QStringLiteral("Podane hasła nie są zgodne"));
            continue;
        }
        hash = signin::HashPassword(password);
        forget();
        return true;
    }
}

} // namespace dormo::users

using namespace dormo::users;

namespace {

QLineEdit* uzytkownikPasswordEdit(QWidget* parent, const char* name)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QLatin1String(name));
    edit->setEchoMode(QLineEdit::Password);
    edit->setMaxLength(128);
    return edit;
}

// The columns the form writes, with the names the log gives them.
struct TUserColumn
{
    const char* column;
    const char* label;
};
const TUserColumn kUserColumns[] = {
    {"NAZWA", "Identyfikator"},
    {"NAZWISKO", "Nazwisko"},
    {"IMIE", "Imię"},
    {"STANOWISKO", "Stanowisko"},
    {"TELEFON", "Telefon"},
    {"NIP", "NIP"},
    {"PESEL", "PESEL"},
    {"KOD_POCZTOWY", "Kod pocztowy"},
    {"POCZTA", "Poczta"},
    {"WOJEWODZTWO", "Województwo"},
    {"POWIAT", "Powiat"},
    {"GMINA", "Gmina"},
    {"MIEJSCOWOSC", "Miejscowość"},
    {"ULICA", "Ulica"},
    {"NR_DOMU", "Nr domu"},
    {"NR_LOKALU", "Nr lokalu"},
    {"FAX", "Fax"},
    {"E_MAIL", "E-mail"},
    {"TYP_EWIDENCJI", "Numer identyfikacyjny"},
    {"ALLOWJPK", "Dostęp z Velmo JPK"},
    {"ALLOWKELVAR", "Dostęp do Kelvar"},
    {"ALLOWKORVID", "Dostęp do Korvid"},
    {"CZY_HASLO_ZMIEN", "Wymuszenie zmiany hasła"},
    {"TELEMETRIA_ZGODA", "Zgoda na telemetrię"},
};
// The columns a user who is not an administrator may not change on their own row.
const QStringList kUserAdminColumns = {QStringLiteral("NAZWA"), QStringLiteral("ALLOWJPK"),
                                       QStringLiteral("ALLOWKELVAR"), QStringLiteral("ALLOWKORVID"),
                                       QStringLiteral("CZY_HASLO_ZMIEN")};

QString userSaveSql()
{
    QString sql = QStringLiteral("update KP_UZYTKOWNIK set ");
    for (const TUserColumn& c : kUserColumns)
        sql += QStringLiteral("%1 = :%1, ").arg(QLatin1String(c.column));
    return sql + QStringLiteral("KRAJ_KOD = :KRAJ_KOD, AKTYWNY = :AKTYWNY, HASLOS = coalesce(:HASLOS, HASLOS) "
                                "where ID = :ID");
}

const QString kUserDanePage = QStringLiteral("&2) Dane użytkownika do UPL-1 / OPL-1");

} // namespace

TFZmianaHasla::TFZmianaHasla(bool askOld, const QString& login, QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("FZmianaHasla"));
    setWindowTitle(QStringLiteral("Hasło użytkownika ") + login);
    EStareHaslo = uzytkownikPasswordEdit(this, "EStareHaslo");
    EHaslo = uzytkownikPasswordEdit(this, "EHaslo");
    EHasloPowtorz = uzytkownikPasswordEdit(this, "EHasloPowtorz");
    auto* form = new QFormLayout;
    if (askOld)
        form->addRow(QStringLiteral("Dotychczasowe hasło:"), EStareHaslo);
    else
        EStareHaslo->hide();
    form->addRow(QStringLiteral("Nowe hasło:"), EHaslo);
    form->addRow(QStringLiteral("Powtórz hasło:"), EHasloPowtorz);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("BOK"));
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("BAnuluj"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
}

TFUzytkownik::TFUzytkownik(QWidget* owner)
    : TFFormatkaEdit(owner)
{
    setObjectName(QStringLiteral("FUzytkownik"));
    LabelName->setText(QStringLiteral("Użytkownik"));
    PageControl = new QTabWidget(Client);
    PageControl->setObjectName(QStringLiteral("PageControl"));
    auto* clientLayout = new QVBoxLayout(Client);
    clientLayout->addWidget(PageControl);

    // 1) main data
    tsDaneGlowne = new QWidget(PageControl);
    tsDaneGlowne->setObjectName(QStringLiteral("tsDaneGlowne"));
    ENazwa = FormLineEdit(tsDaneGlowne, "ENazwa", 100);
    BUstawZmienHaslo = new QPushButton(QStringLiteral("Ustaw hasło"), tsDaneGlowne);
    BUstawZmienHaslo->setObjectName(QStringLiteral("BUstawZmienHaslo"));
    cbWymusZmianeHasla =
        new QCheckBox(QStringLiteral("Wymuszenie zmiany hasła przy pierwszym logowaniu"), tsDaneGlowne);
    cbWymusZmianeHasla->setObjectName(QStringLiteral("cbWymusZmianeHasla"));
    gbUprawnienia = new QGroupBox(QStringLiteral(" Uprawnienia użytkownika "), tsDaneGlowne);
    cbJPK = new QCheckBox(QStringLiteral("Dostęp do danych programu z Velmo JPK"), gbUprawnienia);
    cbJPK->setObjectName(QStringLiteral("cbJPK"));
    sbInfoDostepDoJPK = new QToolButton(gbUprawnienia);
    sbInfoDostepDoJPK->setObjectName(QStringLiteral("sbInfoDostepDoJPK"));
    sbInfoDostepDoJPK->setText(QStringLiteral("?"));
    cbKelvar = new QCheckBox(QStringLiteral("Dostęp do modułu Velmo ERP Kelvar"), gbUprawnienia);
    cbKelvar->setObjectName(QStringLiteral("cbKelvar"));
    cbKorvid = new QCheckBox(QStringLiteral("Dostęp do Korvid"), gbUprawnienia);
    cbKorvid->setObjectName(QStringLiteral("cbKorvid"));
    auto* rights = new QGridLayout(gbUprawnienia);
    rights->addWidget(cbJPK, 0, 0);
    rights->addWidget(sbInfoDostepDoJPK, 0, 1);
    rights->addWidget(cbKelvar, 1, 0);
    rights->addWidget(cbKorvid, 2, 0);
    auto* personal = new QGroupBox(QStringLiteral(" Dane personalne "), tsDaneGlowne);
    ENazwisko = FormLineEdit(personal, "ENazwisko", 30);
    EImie = FormLineEdit(personal, "EImie", 30);
    auto* personalLayout = new QFormLayout(personal);
    personalLayout->addRow(QStringLiteral("Nazwisko"), ENazwisko);
    personalLayout->addRow(QStringLiteral("Imię"), EImie);
    auto* extra = new QGroupBox(QStringLiteral(" Dane dodatkowe "), tsDaneGlowne);
    EStanowisko = FormLineEdit(extra, "EStanowisko", 60);
    ETelefon = FormLineEdit(extra, "ETelefon", 60);
    auto* extraLayout = new QFormLayout(extra);
    extraLayout->addRow(QStringLiteral("Stanowisko"), EStanowisko);
    extraLayout->addRow(QStringLiteral("Telefon"), ETelefon);
    auto* main = new QGridLayout(tsDaneGlowne);
    main->addWidget(new QLabel(QStringLiteral("Identyfikator"), tsDaneGlowne), 0, 0);
    main->addWidget(ENazwa, 0, 1);
    main->addWidget(BUstawZmienHaslo, 0, 2);
    main->addWidget(cbWymusZmianeHasla, 1, 1, 1, 2);
    main->addWidget(gbUprawnienia, 2, 0, 1, 3);
    main->addWidget(personal, 3, 0, 1, 3);
    main->addWidget(extra, 4, 0, 1, 3);
    main->setRowStretch(5, 1);
    PageControl->addTab(tsDaneGlowne, QStringLiteral("&1) Dane główne"));

    // 2) data of the UPL-1 / OPL-1 forms
    tsDaneUPL = new QWidget(PageControl);
    tsDaneUPL->setObjectName(QStringLiteral("tsDaneUPL"));
    auto* idGroup = new QGroupBox(QStringLiteral("Numer identyfikacyjny dla celów podatkowych"), tsDaneUPL);
    idGroup->setObjectName(QStringLiteral("rgMNrEwidencyjny"));
    rbNIP = new QRadioButton(QStringLiteral("NIP"), idGroup);
    rbNIP->setObjectName(QStringLiteral("rbNIP"));
    rbPESEL = new QRadioButton(QStringLiteral("PESEL"), idGroup);
    rbPESEL->setObjectName(QStringLiteral("rbPESEL"));
    auto* idLayout = new QHBoxLayout(idGroup);
    idLayout->addWidget(rbNIP);
    idLayout->addWidget(rbPESEL);
    ENIP = FormLineEdit(tsDaneUPL, "ENIP", 30);
    EPESEL = FormLineEdit(tsDaneUPL, "EPESEL", 11);
    auto* address = new QGroupBox(QStringLiteral(" Dane adresowe "), tsDaneUPL);
    EKraj = new QLabel(QStringLiteral("Polska"), address);
    EKraj->setObjectName(QStringLiteral("EKraj"));
    EKodPocztowy = FormLineEdit(address, "EKodPocztowy", 20);
    EPoczta = FormLineEdit(address, "EPoczta", 20);
    EUlica = FormLineEdit(address, "EUlica", 30);
    EWojewodztwo = new QComboBox(address);
    EWojewodztwo->setObjectName(QStringLiteral("EWojewodztwo"));
    EWojewodztwo->setEditable(true);
    EWojewodztwo->setMaxVisibleItems(10);
    EWojewodztwo->addItems({QStringLiteral("dolnośląskie"), QStringLiteral("kujawsko-pomorskie"),
                            QStringLiteral("lubelskie"), QStringLiteral("lubuskie"), QStringLiteral("łódzkie"),
                            QStringLiteral("małopolskie"), QStringLiteral("mazowieckie"), QStringLiteral("opolskie"),
                            QStringLiteral("podkarpackie"), QStringLiteral("podlaskie"), QStringLiteral("pomorskie"),
                            QStringLiteral("śląskie"), QStringLiteral("świętokrzyskie"),
                            QStringLiteral("warmińsko-mazurskie"), QStringLiteral("wielkopolskie"),
                            QStringLiteral("zachodniopomorskie")});
    // The list only offers names: a user without an address has no voivodeship.
    EWojewodztwo->setCurrentIndex(-1);
    ENrDomu = FormLineEdit(address, "ENrDomu", 10);
    EPowiat = FormLineEdit(address, "EPowiat", 20);
    ENrLokalu = FormLineEdit(address, "ENrLokalu", 10);
    EGmina = FormLineEdit(address, "EGmina", 30);
    EFax = FormLineEdit(address, "EFax", 30);
    EMiasto = FormLineEdit(address, "EMiasto", 30);
    EMail = FormLineEdit(address, "EMail", 60);
    auto* addressLayout = new QGridLayout(address);
    const QList<QPair<QString, QWidget*>> cells = {
        {QStringLiteral("Kraj"), EKraj},          {QStringLiteral("Kod pocztowy"), EKodPocztowy},
        {QStringLiteral("Poczta"), EPoczta},      {QStringLiteral("Ulica"), EUlica},
        {QStringLiteral("Województwo"), EWojewodztwo}, {QStringLiteral("Nr domu"), ENrDomu},
        {QStringLiteral("Powiat"), EPowiat},      {QStringLiteral("Nr lokalu"), ENrLokalu},
        {QStringLiteral("Gmina"), EGmina},        {QStringLiteral("Fax"), EFax},
        {QStringLiteral("Miejscowość"), EMiasto}, {QStringLiteral("E-mail"), EMail}};
    for (int i = 0; i < cells.size(); ++i) {
        addressLayout->addWidget(new QLabel(cells[i].first, address), i / 2, (i % 2) * 2);
        addressLayout->addWidget(cells[i].second, i / 2, (i % 2) * 2 + 1);
    }
    auto* upl = new QGridLayout(tsDaneUPL);
    upl->addWidget(idGroup, 0, 0, 1, 4);
    upl->addWidget(new QLabel(QStringLiteral("NIP"), tsDaneUPL), 1, 0);
    upl->addWidget(ENIP, 1, 1);
    upl->addWidget(new QLabel(QStringLiteral("PESEL"), tsDaneUPL), 1, 2);
    upl->addWidget(EPESEL, 1, 3);
    upl->addWidget(address, 2, 0, 1, 4);
    upl->setRowStretch(3, 1);
    PageControl->addTab(tsDaneUPL, kUserDanePage);

    // 3) sign-in history
    tsHistoriaLogowan = new QWidget(PageControl);
    tsHistoriaLogowan->setObjectName(QStringLiteral("tsHistoriaLogowan"));
    FrHistoria = new TFrHistoriaDokumentu(tsHistoriaLogowan);
    auto* historyLayout = new QVBoxLayout(tsHistoriaLogowan);
    historyLayout->addWidget(FrHistoria);
    auto* legend = new QHBoxLayout;
    legend->addWidget(new QLabel(QStringLiteral("Logowanie"), tsHistoriaLogowan));
    legend->addWidget(new QLabel(QStringLiteral("Wylogowanie"), tsHistoriaLogowan));
    legend->addStretch(1);
    historyLayout->addLayout(legend);
    PageControl->addTab(tsHistoriaLogowan, QStringLiteral("&3) Historia logowań"));

    // 4) telemetry
    tsTelemetria = new QWidget(PageControl);
    tsTelemetria->setObjectName(QStringLiteral("tsTelemetria"));
    cbZgodaNaTelemetrie =
        new QCheckBox(QStringLiteral("zgoda na zbieranie  opcjonalnych danych telemetrycznych"), tsTelemetria);
    cbZgodaNaTelemetrie->setObjectName(QStringLiteral("cbZgodaNaTelemetrie"));
    BInformacjaOTelemetrii = new QPushButton(QStringLiteral("Informacja o danych telemetrycznych"), tsTelemetria);
    BInformacjaOTelemetrii->setObjectName(QStringLiteral("BInformacjaOTelemetrii"));
    BWycofaWszystkimjZgodeNaTelemetrie =
        new QPushButton(QStringLiteral("Wycofaj zgodę dla wszystkich użytkowników"), tsTelemetria);
    BWycofaWszystkimjZgodeNaTelemetrie->setObjectName(QStringLiteral("BWycofaWszystkimjZgodeNaTelemetrie"));
    auto* telemetry = new QVBoxLayout(tsTelemetria);
    telemetry->addWidget(cbZgodaNaTelemetrie);
    telemetry->addWidget(BInformacjaOTelemetrii);
    telemetry->addWidget(BWycofaWszystkimjZgodeNaTelemetrie);
    telemetry->addStretch(1);
    PageControl->addTab(tsTelemetria, QStringLiteral("&4) Telemetria"));

    const QString sql = userSaveSql();
    UpdateCommand->SetCommandText(sql);
    InsertCommand->SetCommandText(sql);
    InsertReturnsID = false;
    resize(620, 560);

    connect(ENazwa, &QLineEdit::textChanged, this, &TFUzytkownik::ENazwaChange);
    connect(BUstawZmienHaslo, &QPushButton::clicked, this, [this] { RunHandler([this] { BUstawZmienHasloClick(); }); });
    connect(sbInfoDostepDoJPK, &QToolButton::clicked, this, [this] { RunHandler([this] { BInfoButtonClick(); }); });
    connect(BInformacjaOTelemetrii, &QPushButton::clicked, this,
            [this] { RunHandler([this] { BInformacjaOTelemetriiClick(); }); });
    connect(BWycofaWszystkimjZgodeNaTelemetrie, &QPushButton::clicked, this,
            [this] { RunHandler([this] { BWycofaWszystkimjZgodeNaTelemetrieClick(); }); });
    connect(PageControl, &QTabWidget::currentChanged, this, [this](int index) {
        if (PageControl->widget(index) == tsHistoriaLogowan)
            RunHandler([this] { tsHistoriaLogowanShow(); });
    });
}

void TFUzytkownik::ENazwaChange()
{
    LName->setText(ENazwa->text());
}

void TFUzytkownik::PrepareForm(bool /*prepare*/)
{
    TADOConnection& connection = *Connection();
    const bool administrator = IsAdministrator(connection, TAktualnyUzytkownik::ID);
    m_passwordSet = false;
    m_passwordValue.clear();
    m_countryCode.clear();
    if (Mode == 1) {
        setWindowTitle(QStringLiteral("Dodawanie nowego użytkownika"));
        for (QLineEdit* edit : {ENazwa, ENazwisko, EImie, EStanowisko, ETelefon})
            edit->clear();
        BUstawZmienHaslo->setText(QStringLiteral("Ustaw hasło"));
        cbZgodaNaTelemetrie->setChecked(true);
        rbNIP->setChecked(true);
        RequireAdministrator(connection);
        const qint64 id = dormo::database::TakeIdentifier(connection, UserKind) + 1;
        // The new row is numbered after the identifiers that are "Nowy" followed by a number.
        QStringList names;
        const dormo::db::Recordset existing =
            connection.Query(QStringLiteral("select NAZWA from KP_UZYTKOWNIK where NAZWA like 'Nowy%'"));
        for (; existing && !existing->AtEnd(); existing->Next())
            names << existing->Value(0).toString().trimmed();
        const dormo::db::Recordset created = connection.Query(
            // The user's GDPR GUID is made with the row, as every existing user got one.
            QStringLiteral("insert into KP_UZYTKOWNIK (ID, NAZWA, AKTYWNY, HASLOS, GUID_RODO_KP_UZYTKOWNIK) values "
                           "(:id, :nazwa, 0, '', RODO_NowyGUID()) returning ID, NAZWA"),
            {{QStringLiteral("id"), id}, {QStringLiteral("nazwa"), QStringLiteral("Nowy%1").arg(NextNewUserNumber(names))}});
        if (created && !created->AtEnd()) {
            SetObjectID(created->Value(0).toInt());
            ENazwa->setText(created->Value(1).toString());
            m_rowCreated = true;
        }
    } else if (Mode == 2 && RowData) {
        setWindowTitle(QStringLiteral("Edycja danych użytkownika"));
        const auto text = [this](const char* field) {
            return RowData->FieldByName(QLatin1String(field))->AsString();
        };
        const auto flag = [this](const char* field) {
            return RowData->FieldByName(QLatin1String(field))->AsInteger() == 1;
        };
        SetObjectID(RowData->FieldByName(QStringLiteral("ID"))->AsInteger());
        cbJPK->setChecked(flag("ALLOWJPK"));
        cbKelvar->setChecked(flag("ALLOWKELVAR"));
        cbKorvid->setChecked(flag("ALLOWKORVID"));
        ENazwa->setText(text("NAZWA").trimmed());
        ENazwisko->setText(text("NAZWISKO").trimmed());
        EImie->setText(text("IMIE").trimmed());
        EStanowisko->setText(text("STANOWISKO").trimmed());
        ENIP->setText(text("NIP").trimmed());
        EPESEL->setText(text("PESEL").trimmed());
        m_countryCode = text("KRAJ_KOD").trimmed();
        EKodPocztowy->setText(text("KOD_POCZTOWY"));
        EPoczta->setText(text("POCZTA"));
        EWojewodztwo->setCurrentText(text("WOJEWODZTWO"));
        EPowiat->setText(text("POWIAT"));
        EGmina->setText(text("GMINA"));
        EMiasto->setText(text("MIEJSCOWOSC"));
        EUlica->setText(text("ULICA"));
        ENrDomu->setText(text("NR_DOMU"));
        ENrLokalu->setText(text("NR_LOKALU"));
        ETelefon->setText(text("TELEFON"));
        EFax->setText(text("FAX"));
        EMail->setText(text("E_MAIL"));
        (RowData->FieldByName(QStringLiteral("TYP_EWIDENCJI"))->AsInteger() == 1 ? rbPESEL : rbNIP)->setChecked(true);
        m_passwordValue = text("HASLOS").trimmed();
        cbWymusZmianeHasla->setChecked(flag("CZY_HASLO_ZMIEN"));
        cbWymusZmianeHasla->hide();
        cbZgodaNaTelemetrie->setChecked(flag("TELEMETRIA_ZGODA"));
        BUstawZmienHaslo->setText(QStringLiteral("Zmień hasło"));
    }
    // A user who is not an administrator edits the personal data and the password of their own
    // row only.
    m_ownRowOnly = !administrator;
    if (!administrator && GetObjectID() != TAktualnyUzytkownik::ID)
        throw EQuenta(AdministratorOnlyText());
    for (QWidget* control : {static_cast<QWidget*>(ENazwa), static_cast<QWidget*>(cbJPK),
                             static_cast<QWidget*>(cbKelvar), static_cast<QWidget*>(cbKorvid),
                             static_cast<QWidget*>(cbWymusZmianeHasla)})
        control->setEnabled(administrator);
    m_before = storedValues(connection);
    PageControl->setCurrentWidget(tsDaneGlowne);
    ENazwa->setFocus();
    FrHistoria->Loaded = false;
    BWycofaWszystkimjZgodeNaTelemetrie->setVisible(administrator && GetObjectID() == ProgramAdministrator);
}

QList<QPair<QString, QString>> TFUzytkownik::storedValues(TADOConnection& connection) const
{
    QList<QPair<QString, QString>> values;
    QStringList columns;
    for (const TUserColumn& c : kUserColumns)
        columns << QLatin1String(c.column);
    const dormo::db::Recordset row =
        connection.Query(QStringLiteral("select ") + columns.join(u',') + QStringLiteral(" from KP_UZYTKOWNIK where ID = :id"),
                         {{QStringLiteral("id"), GetObjectID()}});
    for (int i = 0; i < columns.size(); ++i)
        values.append({columns[i], row && !row->AtEnd() ? row->Value(i).toString().trimmed() : QString()});
    return values;
}

QList<QPair<QString, QString>> TFUzytkownik::formValues() const
{
    const auto yes = [](bool on) { return on ? QStringLiteral("1") : QStringLiteral("0"); };
    const QStringList texts = {ENazwa->text().trimmed(),
                               ENazwisko->text(),
                               EImie->text(),
                               EStanowisko->text(),
                               ETelefon->text(),
                               ENIP->text(),
                               EPESEL->text(),
                               EKodPocztowy->text(),
                               EPoczta->text(),
                               EWojewodztwo->currentText(),
                               EPowiat->text(),
                               EGmina->text(),
                               EMiasto->text(),
                               EUlica->text(),
                               ENrDomu->text(),
                               ENrLokalu->text(),
                               EFax->text(),
                               EMail->text(),
                               rbPESEL->isChecked() ? QStringLiteral("1") : QStringLiteral("0"),
                               yes(cbJPK->isChecked()),
                               yes(cbKelvar->isChecked()),
                               yes(cbKorvid->isChecked()),
                               yes(cbWymusZmianeHasla->isChecked()),
                               yes(cbZgodaNaTelemetrie->isChecked())};
    QList<QPair<QString, QString>> values;
    int i = 0;
    for (const TUserColumn& c : kUserColumns) {
        const QString column = QLatin1String(c.column);
        // What the user may not change stays as stored.
        if (m_ownRowOnly && kUserAdminColumns.contains(column))
            values.append(m_before.value(i));
        else
            values.append({column, texts[i]});
        ++i;
    }
    return values;
}

void TFUzytkownik::BOKClick()
{
    try {
        if (ENazwa->text().trimmed().isEmpty())
            throw EQuenta(QStringLiteral("Podaj nazwę nowego użytkownika"));
        const dormo::db::Recordset taken = Connection()->Query(
            QStringLiteral("select ID from KP_UZYTKOWNIK where NAZWA = :nazwa and ID <> :id"),
            {{QStringLiteral("nazwa"), ENazwa->text().trimmed()}, {QStringLiteral("id"), GetObjectID()}});
        if (taken && !taken->AtEnd())
            throw EQuenta(QStringLiteral("Podana nazwa użytkownika już istnieje w systemie"));
        if (Mode == 1 && !m_passwordSet)
            throw EQuenta(QStringLiteral("Ustaw hasło dla nowego użytkownika!"));
        if (!EMiasto->text().isEmpty() || !ENIP->text().isEmpty() || !EPESEL->text().isEmpty()) {
            if (rbNIP->isChecked()) {
                if (ENIP->text().isEmpty())
                    throw EQuenta(ENIP, tsDaneUPL, QStringLiteral("Proszę wpisać numer NIP"));
                if (!TWalidator::NIP::IsValid(ENIP->text()))
                    throw EQuenta(ENIP, tsDaneUPL, QStringLiteral("Numer NIP jest nieprawidłowy"));
            } else {
                if (EPESEL->text().isEmpty())
                    throw EQuenta(EPESEL, tsDaneUPL, QStringLiteral("Proszę wpisać numer PESEL"));
                if (!TWalidator::PESEL::IsValid(EPESEL->text()))
                    throw EQuenta(EPESEL, tsDaneUPL, QStringLiteral("Numer PESEL jest nieprawidłowy"));
            }
        }
    } catch (const EQuenta& e) {
        if (e.Page())
            PageControl->setCurrentWidget(e.Page());
        e.Show();
        SetModalResult(mrNone);
    }
}

void TFUzytkownik::BUstawZmienHasloClick()
{
    QString value;
    const bool set = ChangePassword(Mode == 1 ? 3 : 1, GetObjectID(), ENazwa->text(), value);
    m_passwordSet = set;
    if (set)
        m_passwordValue = value;
}

void TFUzytkownik::ApplyChanges(TParameters* parameters)
{
    TADOConnection& connection = *Connection();
    if (!(m_ownRowOnly && GetObjectID() == TAktualnyUzytkownik::ID))
        RequireAdministrator(connection);
    for (const auto& [column, value] : formValues()) {
        const bool number = column == u"TYP_EWIDENCJI" || column.startsWith(u"ALLOW") || column == u"CZY_HASLO_ZMIEN" ||
                            column == u"TELEMETRIA_ZGODA";
        parameters->ParamByName(column)->Value = number ? QVariant(value.toInt()) : QVariant(value);
    }
    parameters->ParamByName(QStringLiteral("KRAJ_KOD"))->Value = m_countryCode;
    parameters->ParamByName(QStringLiteral("AKTYWNY"))->Value = 1;
    parameters->ParamByName(QStringLiteral("HASLOS"))->Value =
        m_passwordSet ? QVariant(m_passwordValue) : QVariant(QMetaType::fromType<QString>());
    parameters->ParamByName(QStringLiteral("ID"))->Value = GetObjectID();
}

void TFUzytkownik::AfterSave()
{
    TADOConnection& connection = *Connection();
    QList<TLoggedValue> changes;
    const QList<QPair<QString, QString>> after = formValues();
    // The log shows the identifier kind as the form names it, not as the column's code.
    const auto shown = [](const QString& column, const QString& value) {
        if (column != u"TYP_EWIDENCJI" || value.isEmpty())
            return value;
        return value == u"1" ? QStringLiteral("PESEL") : QStringLiteral("NIP");
    };
    for (int i = 0; i < after.size(); ++i) {
        const QString before = Mode == 1 ? QString() : m_before.value(i).second;
        if (before != after[i].second && !(Mode == 1 && after[i].second.isEmpty()))
            changes.append({GetObjectID(), QString::fromUtf8(kUserColumns[i].label), shown(after[i].first, before),
                            shown(after[i].first, after[i].second)});
    }
    if (m_passwordSet)
        changes.append({GetObjectID(), QStringLiteral("Hasło"), QString(), QStringLiteral("zmienione")});
    if (Mode == 1 || !changes.isEmpty())
        LogRightsChange(connection, Mode == 1 ? 1 : 0, QStringLiteral("Użytkownik ") + ENazwa->text().trimmed(),
                        changes);
    if (Mode == 1 && m_passwordSet && m_rowCreated)
        m_rowCreated = false;
    m_passwordValue.clear();
}

void TFUzytkownik::FormClose(TCloseAction& action)
{
    TFFormatkaEdit::FormClose(action);
    if (action != caNone && ModalResult() != mrOk && m_rowCreated) {
        Connection()->Exec(QStringLiteral("delete from KP_UZYTKOWNIK where ID = :id"),
                           {{QStringLiteral("id"), GetObjectID()}});
        SetObjectID(-1);
        m_rowCreated = false;
    }
}

void TFUzytkownik::tsHistoriaLogowanShow()
{
    FrHistoria->ShowHistory(GetObjectID(), UserKind);
}

void TFUzytkownik::BInfoButtonClick()
{
    const QString details = QStringLiteral(
        "Od 1 lipca 2018 r. na podstawie art. 82 § 1b Ordynacji podatkowej podatnicy VAT przesyłają co miesiąc, "
        "w terminie do 25. dnia miesiąca następnego, ewidencję VAT w postaci elektronicznej (Jednolity Plik "
        "Kontrolny).\n"
        "Program Velmo JPK korzysta z danych tego programu za pośrednictwem użytkownika oznaczonego tą opcją. "
        "Zablokowanie okresu oznacza gotowość danych; przedtem należy uaktualnić rejestry VAT i przygotować "
        "deklarację VAT-7 lub VAT-7K przez osobę odpowiedzialną wskazaną w danych firmy.");
    TaskMessageBox(64, QString(),
                   QStringLiteral("\tZaznaczenie tej opcji spowoduje, że wskazany użytkownik będzie mógł zalogować się "
                                  "do bazy danych programu Velmo Dormo z programu Velmo JPK, przygotowującego i "
                                  "wysyłającego do Ministerstwa Finansów tzw. Jednolity Plik Kontroli. "),
                   QStringLiteral("Powiedz mi więcej"), BuildXamlMessage(details, 0));
}

void TFUzytkownik::BInformacjaOTelemetriiClick()
{
    ShowNotYetAvailable(QStringLiteral("Informacja o danych telemetrycznych"));
}

void TFUzytkownik::BWycofaWszystkimjZgodeNaTelemetrieClick()
{
    TADOConnection& connection = *Connection();
    RequireAdministrator(connection);
    // At once for every other user, outside the form's transaction; the edited row, which the
    // form holds, in the form's own.
    const QVariantMap edited{{QStringLiteral("id"), GetObjectID()}};
    DataM->BrowseConnection->Exec(QStringLiteral("update KP_UZYTKOWNIK set TELEMETRIA_ZGODA = 0 where ID <> :id"), edited);
    connection.Exec(QStringLiteral("update KP_UZYTKOWNIK set TELEMETRIA_ZGODA = 0 where ID = :id"), edited);
}

#include "moc_Uzytkownik.cpp"

#include "dormo/mail/KlientEPoczty.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include "dormo/access/GlobalSpecific.h"
#include "dormo/core/Data.h"
#include "dormo/core/Globals.h"
#include "dormo/mail/MailModule.h"
#include "dormo/mail/Outbox.h"
#include "dormo/mail/ePoczta.h"
#include "platform/base/MsgBox.h"
#include "platform/base/UiService.h"

using namespace dormo::mail;

namespace {

QComboBox* encryption(QWidget* parent, const char* name)
{
    auto* c = new QComboBox(parent);
    c->setObjectName(QLatin1String(name));
    c->addItem(QStringLiteral("STARTTLS (wymagane)"), QStringLiteral("TLS"));
    c->addItem(QStringLiteral("SSL/TLS od początku połączenia"), QStringLiteral("SSL"));
    c->addItem(QStringLiteral("Bez szyfrowania (tylko ten komputer)"), QString());
    return c;
}

QComboBox* authentication(QWidget* parent, const char* name)
{
    auto* c = new QComboBox(parent);
    c->setObjectName(QLatin1String(name));
    for (const char* a : {"AUTO", "PLAIN", "LOGIN"}) c->addItem(QLatin1String(a), QLatin1String(a));
    return c;
}

QSpinBox* port(QWidget* parent, const char* name, int value)
{
    auto* s = new QSpinBox(parent);
    s->setObjectName(QLatin1String(name));
    s->setRange(0, 65535);
    s->setValue(value);
    return s;
}

void choose(QComboBox* combo, const QString& value)
{
    const int i = combo->findData(value.toUpper());
    combo->setCurrentIndex(i >= 0 ? i : 0);
}

const char* const kStany[] = {"Oczekuje", "Wysłana", "Niewysłana"};

} // namespace

// ---- the account --------------------------------------------------------------------------------

TFKontoEPoczty::TFKontoEPoczty(int rodzaj, QWidget* owner) : QDialog(owner), m_rodzaj(rodzaj)
{
    setObjectName(QStringLiteral("TFKontoEPoczty"));
    setWindowTitle(rodzaj == 1 ? QStringLiteral("Konfiguracja konta firmowego")
                               : QStringLiteral("Konfiguracja konta użytkownika"));
    TKontoZapis k;
    WczytajKonto(rodzaj, k, m_maHaslo);
    const auto line = [this](const char* name, const QString& text) {
        auto* e = new QLineEdit(text, this);
        e->setObjectName(QLatin1String(name));
        return e;
    };
    ENazwa = line("ENazwa", k.Nazwa);
    EAdres = line("EAdres", k.Adres_Email);
    ELogin = line("ELogin", k.Login);
    // Write-only: the stored password is never read into the window.
    EHaslo = line("EHaslo", QString());
    EHaslo->setEchoMode(QLineEdit::Password);
    EHaslo->setPlaceholderText(m_maHaslo ? QStringLiteral("(zapisane - bez zmian)") : QString());
    ESerwerWychodzacy = line("ESerwerWychodzacy", k.SerwerWychodzacy);
    EPortWychodzacy = port(this, "EPortWychodzacy", k.PortWychodzacy > 0 ? k.PortWychodzacy : 587);
    CBSSLWychodzacy = encryption(this, "CBSSLWychodzacy");
    CBAutWychodzaca = authentication(this, "CBAutWychodzaca");
    ESerwerPrzychodzacy = line("ESerwerPrzychodzacy", k.SerwerPrzychodzacy);
    EPortPrzychodzacy = port(this, "EPortPrzychodzacy", k.PortPrzychodzacy > 0 ? k.PortPrzychodzacy : 993);
    CBSSLPrzychodzacy = encryption(this, "CBSSLPrzychodzacy");
    CBAutPrzychodzaca = authentication(this, "CBAutPrzychodzaca");
    CImap = new QCheckBox(QStringLiteral("Poczta przychodząca przez IMAP"), this);
    CImap->setObjectName(QStringLiteral("CImap"));
    CImap->setChecked(k.Imap);
    if (!k.SSLWychodzacy.isNull() || k.PortWychodzacy > 0) choose(CBSSLWychodzacy, k.SSLWychodzacy);
    if (!k.AutWychodzaca.isEmpty()) choose(CBAutWychodzaca, k.AutWychodzaca);
    if (!k.SSLPrzychodzacy.isNull() || k.PortPrzychodzacy > 0) choose(CBSSLPrzychodzacy, k.SSLPrzychodzacy);
    if (!k.AutPrzychodzaca.isEmpty()) choose(CBAutPrzychodzaca, k.AutPrzychodzaca);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Nazwa nadawcy:"), ENazwa);
    form->addRow(QStringLiteral("Adres e-mail:"), EAdres);
    form->addRow(QStringLiteral("Login:"), ELogin);
    form->addRow(QStringLiteral("Hasło:"), EHaslo);
    form->addRow(QStringLiteral("Serwer poczty wychodzącej (SMTP):"), ESerwerWychodzacy);
    form->addRow(QStringLiteral("Port:"), EPortWychodzacy);
    form->addRow(QStringLiteral("Szyfrowanie:"), CBSSLWychodzacy);
    form->addRow(QStringLiteral("Autoryzacja:"), CBAutWychodzaca);
    form->addRow(QStringLiteral("Serwer poczty przychodzącej:"), ESerwerPrzychodzacy);
    form->addRow(QStringLiteral("Port:"), EPortPrzychodzacy);
    form->addRow(QStringLiteral("Szyfrowanie:"), CBSSLPrzychodzacy);
    form->addRow(QStringLiteral("Autoryzacja:"), CBAutPrzychodzaca);
    form->addRow(QString(), CImap);
    BOK = new QPushButton(QStringLiteral("Zapisz"), this);
    BOK->setObjectName(QStringLiteral("BOK"));
    BAnuluj = new QPushButton(QStringLiteral("Anuluj"), this);
    BAnuluj->setObjectName(QStringLiteral("BAnuluj"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BOK);
    buttons->addWidget(BAnuluj);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);
    connect(BOK, &QPushButton::clicked, this, &TFKontoEPoczty::BOKClick);
    connect(BAnuluj, &QPushButton::clicked, this, &QDialog::reject);
}

void TFKontoEPoczty::BOKClick()
{
    if (!TeAdres::Z(EAdres->text()).Poprawny || EAdres->text().contains(u'<')) {
        MsgBoxAlert(QStringLiteral("Niepoprawny adres e-mail konta"));
        return;
    }
    if (ELogin->text().isEmpty() || (EHaslo->text().isEmpty() && !m_maHaslo)) {
        MsgBoxAlert(QStringLiteral("Podaj login i hasło konta"));
        return;
    }
    if (ESerwerWychodzacy->text().trimmed().isEmpty() || EPortWychodzacy->value() <= 0 ||
        ESerwerPrzychodzacy->text().trimmed().isEmpty() || EPortPrzychodzacy->value() <= 0) {
        MsgBoxAlert(QStringLiteral("Podaj serwery i porty poczty wychodzącej i przychodzącej"));
        return;
    }
    TKontoZapis k;
    k.Rodzaj = m_rodzaj;
    k.Nazwa = ENazwa->text();
    k.Adres_Email = EAdres->text().trimmed();
    k.Login = ELogin->text();
    k.Haslo = EHaslo->text();
    k.SerwerWychodzacy = ESerwerWychodzacy->text().trimmed();
    k.PortWychodzacy = EPortWychodzacy->value();
    k.SSLWychodzacy = CBSSLWychodzacy->currentData().toString();
    k.AutWychodzaca = CBAutWychodzaca->currentData().toString();
    k.SerwerPrzychodzacy = ESerwerPrzychodzacy->text().trimmed();
    k.PortPrzychodzacy = EPortPrzychodzacy->value();
    k.SSLPrzychodzacy = CBSSLPrzychodzacy->currentData().toString();
    k.AutPrzychodzaca = CBAutPrzychodzaca->currentData().toString();
    k.Imap = CImap->isChecked();
    ZapiszKonto(k);
    accept();
}

// ---- the client window ------------------------------------------------------------------------------

TFKlientEPoczty::TFKlientEPoczty(int rodzajKonta, int uprawnienia, QWidget* owner)
    : QDialog(owner), m_uprawnienia(uprawnienia)
{
    setObjectName(QStringLiteral("TFKlientEPoczty"));
    setWindowTitle(QStringLiteral("e-Poczta"));
    Zakladki = new QTabWidget(this);
    Zakladki->setObjectName(QStringLiteral("Zakladki"));
    const auto accountTab = [this](const QString& caption, QLabel*& label, QPushButton*& button, const char* name,
                                   bool allowed) {
        auto* page = new QWidget(Zakladki);
        auto* layout = new QVBoxLayout(page);
        label = new QLabel(page);
        label->setWordWrap(true);
        button = new QPushButton(QStringLiteral("Konfiguracja konta"), page);
        button->setObjectName(QLatin1String(name));
        button->setEnabled(allowed);
        layout->addWidget(label);
        layout->addWidget(button, 0, Qt::AlignLeft);
        layout->addStretch();
        Zakladki->addTab(page, caption);
    };
    accountTab(QStringLiteral("Konto firmowe"), LKontoFirmowe, BKonfiguracjaFirmowego, "BKonfiguracjaFirmowego",
               uprawnienia == 0 || uprawnienia == 1);
    accountTab(QStringLiteral("Konto użytkownika"), LKontoUzytkownika, BKonfiguracjaUzytkownika,
               "BKonfiguracjaUzytkownika", uprawnienia == 0 || uprawnienia == 2);
    LKontoFirmowe->setObjectName(QStringLiteral("LKontoFirmowe"));
    LKontoUzytkownika->setObjectName(QStringLiteral("LKontoUzytkownika"));

    auto* outbox = new QWidget(Zakladki);
    auto* outboxLayout = new QVBoxLayout(outbox);
    GWiadomosci = new QTableWidget(0, 7, outbox);
    GWiadomosci->setObjectName(QStringLiteral("GWiadomosci"));
    GWiadomosci->setHorizontalHeaderLabels({QStringLiteral("Utworzona"), QStringLiteral("Konto"), QStringLiteral("Do"),
                                            QStringLiteral("Temat"), QStringLiteral("Stan"), QStringLiteral("Próby"),
                                            QStringLiteral("Ostatni błąd")});
    GWiadomosci->setSelectionBehavior(QAbstractItemView::SelectRows);
    GWiadomosci->setSelectionMode(QAbstractItemView::SingleSelection);
    GWiadomosci->setEditTriggers(QAbstractItemView::NoEditTriggers);
    GWiadomosci->horizontalHeader()->setStretchLastSection(true);
    GWiadomosci->verticalHeader()->hide();
    BNowaWiadomosc = new QPushButton(QStringLiteral("Nowa wiadomość"), outbox);
    BNowaWiadomosc->setObjectName(QStringLiteral("BNowaWiadomosc"));
    BWyslijPonownie = new QPushButton(QStringLiteral("Wyślij ponownie"), outbox);
    BWyslijPonownie->setObjectName(QStringLiteral("BWyslijPonownie"));
    BUsun = new QPushButton(QStringLiteral("Usuń"), outbox);
    BUsun->setObjectName(QStringLiteral("BUsun"));
    BOdswiez = new QPushButton(QStringLiteral("Odśwież"), outbox);
    BOdswiez->setObjectName(QStringLiteral("BOdswiez"));
    auto* outboxButtons = new QHBoxLayout;
    for (QPushButton* b : {BNowaWiadomosc, BWyslijPonownie, BUsun, BOdswiez}) outboxButtons->addWidget(b);
    outboxButtons->addStretch();
    outboxLayout->addWidget(GWiadomosci);
    outboxLayout->addLayout(outboxButtons);
    Zakladki->addTab(outbox, QStringLiteral("Skrzynka nadawcza"));
    Zakladki->setCurrentIndex(rodzajKonta == 2 ? 1 : 0);

    BZamknij = new QPushButton(QStringLiteral("Zamknij"), this);
    BZamknij->setObjectName(QStringLiteral("BZamknij"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Zakladki);
    layout->addWidget(BZamknij, 0, Qt::AlignRight);
    resize(760, 460);

    connect(BKonfiguracjaFirmowego, &QPushButton::clicked, this, [this] { Konfiguruj(1); });
    connect(BKonfiguracjaUzytkownika, &QPushButton::clicked, this, [this] { Konfiguruj(2); });
    connect(BOdswiez, &QPushButton::clicked, this, &TFKlientEPoczty::Odswiez);
    connect(BZamknij, &QPushButton::clicked, this, &QDialog::accept);
    connect(BNowaWiadomosc, &QPushButton::clicked, this, [this] {
        TeWiadomosc message(nullptr, m_uprawnienia == 2 ? 2 : 1);
        message.Wyslij();
        Odswiez();
    });
    connect(BWyslijPonownie, &QPushButton::clicked, this, [this] {
        if (const int id = currentMessage(); id > 0) TOutbox::Ponow(id);
    });
    connect(BUsun, &QPushButton::clicked, this, [this] {
        const int id = currentMessage();
        if (id > 0 && MsgBoxYesNo(QStringLiteral("Usunąć wiadomość ze skrzynki nadawczej?"))) TOutbox::Usun(id);
    });
    connect(&TOutbox::Instance(), &TOutbox::Changed, this, &TFKlientEPoczty::Odswiez);
    Odswiez();
    // Messages left waiting (the program ended while they were) go out now.
    TOutbox::Instance().Start();
}

void TFKlientEPoczty::Konfiguruj(int rodzaj)
{
    CheckAccess(rodzaj == 1 ? QStringLiteral("KP.Koresp.WiadFirm") : QStringLiteral("KP.Koresp.WiadUzytk"), true, 0);
    TFKontoEPoczty account(rodzaj, this);
    if (UiService::Current().RunModal(account) == QDialog::Accepted) Odswiez();
}

int TFKlientEPoczty::currentMessage() const
{
    const int row = GWiadomosci->currentRow();
    return row < 0 ? 0 : GWiadomosci->item(row, 0)->data(Qt::UserRole).toInt();
}

void TFKlientEPoczty::Odswiez()
{
    for (int kind : {1, 2}) {
        TeKonto konto(kind);
        QString state;
        try {
            konto.Wczytaj();
            state = konto.CzySkonfigurowane()
                        ? QStringLiteral("%1\n%2, serwer %3:%4").arg(konto.Nazwa, konto.Adres_Email, konto.Wychodzaca.Serwer).arg(konto.Wychodzaca.Port)
                        : konto.CzegoBrakuje();
        } catch (const Exception& e) {
            state = e.Message;
        }
        (kind == 1 ? LKontoFirmowe : LKontoUzytkownika)->setText(state);
    }
    // The user's own messages, and those of the company account when the user may use it.
    const bool company = m_uprawnienia == 0 || m_uprawnienia == 1;
    auto rows = DataM->BrowseConnection->Query(
        QStringLiteral("select ID, Utworzona, RodzajKonta, AdresyDo, Temat, Stan, Proby, OstatniBlad from ZD_WIADOMOSC "
                       "where IdUzytkownika = :u or (RodzajKonta = 1 and :firma = 1) order by ID desc limit 500"),
        {{QStringLiteral("u"), TAktualnyUzytkownik::ID}, {QStringLiteral("firma"), company ? 1 : 0}});
    GWiadomosci->setRowCount(0);
    for (int r = 0; rows && !rows->AtEnd(); rows->Next(), ++r) {
        GWiadomosci->insertRow(r);
        const int stan = rows->Value(5).toInt();
        const QStringList texts{rows->Value(1).toString(),
                                rows->Value(2).toInt() == 1 ? QStringLiteral("firmowe") : QStringLiteral("użytkownika"),
                                rows->Value(3).toString().replace(u'\n', QStringLiteral("; ")),
                                rows->Value(4).toString(),
                                stan >= 0 && stan <= 2 ? QString::fromUtf8(kStany[stan]) : QString::number(stan),
                                rows->Value(6).toString(),
                                rows->Value(7).toString()};
        for (int c = 0; c < texts.size(); ++c) GWiadomosci->setItem(r, c, new QTableWidgetItem(texts[c]));
        GWiadomosci->item(r, 0)->setData(Qt::UserRole, rows->Value(0));
    }
    GWiadomosci->resizeColumnsToContents();
}

#include "moc_KlientEPoczty.cpp"

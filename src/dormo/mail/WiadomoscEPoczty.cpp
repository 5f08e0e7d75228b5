#include "dormo/mail/WiadomoscEPoczty.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "dormo/mail/ePoczta.h"
#include "platform/base/MsgBox.h"
#include "platform/base/UiService.h"

using namespace dormo::mail;

TFWiadomoscEPoczty::TFWiadomoscEPoczty(int rodzajKonta, int idUzytkownika, const TParametryWiadomosci& p,
                                       QWidget* owner)
    : QDialog(owner), m_idUzytkownika(idUzytkownika)
{
    setObjectName(QStringLiteral("TFWiadomoscEPoczty"));
    setWindowTitle(QStringLiteral("e-Poczta - nowa wiadomość"));
    auto* form = new QFormLayout;
    CBKonto = new QComboBox(this);
    CBKonto->setObjectName(QStringLiteral("CBKonto"));
    const unsigned char rights = TePoczta::PoliczUprawnienia();
    if (rights == 0 || rights == 1) CBKonto->addItem(QStringLiteral("Konto firmowe"), 1);
    if (rights == 0 || rights == 2) CBKonto->addItem(QStringLiteral("Konto użytkownika"), 2);
    CBKonto->setCurrentIndex(std::max(0, CBKonto->findData(rodzajKonta)));
    const auto line = [this](const char* name, const QString& text) {
        auto* e = new QLineEdit(text, this);
        e->setObjectName(QLatin1String(name));
        return e;
    };
    EDo = line("EDo", p.Do.join(QStringLiteral("; ")));
    EDW = line("EDW", p.DW.join(QStringLiteral("; ")));
    EUDW = line("EUDW", p.UDW.join(QStringLiteral("; ")));
    ETemat = line("ETemat", p.Temat);
    MTresc = new QPlainTextEdit(p.Tresc, this);
    MTresc->setObjectName(QStringLiteral("MTresc"));
    LZalaczniki = new QListWidget(this);
    LZalaczniki->setObjectName(QStringLiteral("LZalaczniki"));
    LZalaczniki->addItems(p.Zalaczniki);
    LZalaczniki->setMaximumHeight(80);
    form->addRow(QStringLiteral("Konto:"), CBKonto);
    form->addRow(QStringLiteral("Do:"), EDo);
    form->addRow(QStringLiteral("DW:"), EDW);
    form->addRow(QStringLiteral("UDW:"), EUDW);
    form->addRow(QStringLiteral("Temat:"), ETemat);
    auto* attachments = new QHBoxLayout;
    attachments->addWidget(LZalaczniki, 1);
    auto* attachmentButtons = new QVBoxLayout;
    BDodajZalacznik = new QPushButton(QStringLiteral("Dodaj..."), this);
    BDodajZalacznik->setObjectName(QStringLiteral("BDodajZalacznik"));
    BUsunZalacznik = new QPushButton(QStringLiteral("Usuń"), this);
    BUsunZalacznik->setObjectName(QStringLiteral("BUsunZalacznik"));
    attachmentButtons->addWidget(BDodajZalacznik);
    attachmentButtons->addWidget(BUsunZalacznik);
    attachmentButtons->addStretch();
    attachments->addLayout(attachmentButtons);
    form->addRow(QStringLiteral("Załączniki:"), attachments);

    BWyslij = new QPushButton(QStringLiteral("Wyślij"), this);
    BWyslij->setObjectName(QStringLiteral("BWyslij"));
    BWyslij->setDefault(true);
    BAnuluj = new QPushButton(QStringLiteral("Anuluj"), this);
    BAnuluj->setObjectName(QStringLiteral("BAnuluj"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BWyslij);
    buttons->addWidget(BAnuluj);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(MTresc, 1);
    layout->addLayout(buttons);
    resize(640, 520);

    connect(BWyslij, &QPushButton::clicked, this, &TFWiadomoscEPoczty::BWyslijClick);
    connect(BAnuluj, &QPushButton::clicked, this, &QDialog::reject);
    connect(BDodajZalacznik, &QPushButton::clicked, this, &TFWiadomoscEPoczty::BDodajZalacznikClick);
    connect(BUsunZalacznik, &QPushButton::clicked, this, [this] { delete LZalaczniki->currentItem(); });
}

void TFWiadomoscEPoczty::BDodajZalacznikClick()
{
    const QString path = UiService::Current().OpenFileName(QStringLiteral("Dodaj załącznik"), QString(),
                                                           QStringLiteral("Wszystkie pliki (*)"));
    if (!path.isEmpty()) LZalaczniki->addItem(path);
}

void TFWiadomoscEPoczty::BWyslijClick()
{
    if (CBKonto->count() == 0) {
        MsgBoxStop(QStringLiteral("Brak dostępu do kont pocztowych"));
        return;
    }
    TParametryWiadomosci p;
    p.Temat = ETemat->text();
    p.Do = PodzielAdresy(EDo->text());
    p.DW = PodzielAdresy(EDW->text());
    p.UDW = PodzielAdresy(EUDW->text());
    p.Tresc = MTresc->toPlainText();
    for (int i = 0; i < LZalaczniki->count(); ++i) p.Zalaczniki << LZalaczniki->item(i)->text();
    TeAdresy to, cc, bcc;
    for (const QString& a : p.Do) to.Dodaj(a);
    for (const QString& a : p.DW) cc.Dodaj(a);
    for (const QString& a : p.UDW) bcc.Dodaj(a);
    if (const QString problem = SprawdzWiadomosc(p.Temat, to, cc, bcc, p.Tresc, p.Zalaczniki); !problem.isEmpty()) {
        MsgBoxAlert(problem);
        return;
    }
    const int kind = CBKonto->currentData().toInt();
    const int id = DoKolejki(kind, m_idUzytkownika, TePoczta::PoliczUprawnienia(), p);
    if (id < 0) {
        MsgBoxStop(QStringLiteral("Nie można wysłać wiadomości: ") + OpisBleduWysylkiWTle(id) + QStringLiteral(" [") +
                   KomunikatWysylkiWTle() + QStringLiteral("]"));
        return;
    }
    IdWiadomosci = id;
    accept();
}

#include "moc_WiadomoscEPoczty.cpp"

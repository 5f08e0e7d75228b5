#include "dormo/efiling/WyborCertyfikatu.h"

#include <QFile>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "dormo/core/Globals.h"
#include "platform/base/UiService.h"
#include "platform/quenta/EQuenta.h"
#include "platform/tools/OpcjeSystemowe.h"
#include "platform/vcl/Exception.h"

namespace {

QString opcja(const char* nazwa)
{
    return TOpcjeSystemowe::OdczytajOpcje(QString::fromLatin1(nazwa), QString(), TOpcjeSystemowe::KindText,
                                          TOpcjeSystemowe::ScopeProgram, 0, TAktualnyUzytkownik::ID)
        .toString();
}

void zapiszOpcje(const char* nazwa, const QString& wartosc)
{
    TOpcjeSystemowe::ZapiszOpcje(QString::fromLatin1(nazwa), wartosc, TOpcjeSystemowe::KindText,
                                 TOpcjeSystemowe::ScopeProgram, 0, TAktualnyUzytkownik::ID);
}

// A secret typed into the field, taken out of it: the field is emptied at once.
QByteArray wezSekret(QLineEdit* pole)
{
    QByteArray tekst = pole->text().toUtf8();
    pole->clear();
    return tekst;
}

} // namespace

TFWyborCertyfikatu::TFWyborCertyfikatu(QWidget* owner) : TFFormatka(owner)
{
    setObjectName(QStringLiteral("FWyborCertyfikatu"));
    setWindowTitle(QStringLiteral("Wybór certyfikatu"));
    LName->setText(QStringLiteral("Certyfikat do podpisania deklaracji"));
    BOK->setText(QStringLiteral("Podpisz"));
    stDataWprowadzenia->hide();

    auto* layout = new QVBoxLayout(Client);
    rbPlik = new QRadioButton(QStringLiteral("Certyfikat z pliku (PKCS#12)"), Client);
    rbPlik->setObjectName(QStringLiteral("rbPlik"));
    layout->addWidget(rbPlik);
    auto* plik = new QFormLayout;
    auto* wiersz = new QHBoxLayout;
    ePlik = new QLineEdit(Client);
    ePlik->setObjectName(QStringLiteral("ePlik"));
    bPlik = new QToolButton(Client);
    bPlik->setObjectName(QStringLiteral("bPlik"));
    bPlik->setText(QStringLiteral("..."));
    wiersz->addWidget(ePlik, 1);
    wiersz->addWidget(bPlik);
    plik->addRow(QStringLiteral("Plik"), wiersz);
    eHaslo = new QLineEdit(Client);
    eHaslo->setObjectName(QStringLiteral("eHaslo"));
    eHaslo->setEchoMode(QLineEdit::Password);
    plik->addRow(QStringLiteral("Hasło"), eHaslo);
    layout->addLayout(plik);

    rbKarta = new QRadioButton(QStringLiteral("Certyfikat na karcie (PKCS#11)"), Client);
    rbKarta->setObjectName(QStringLiteral("rbKarta"));
    layout->addWidget(rbKarta);
    auto* karta = new QFormLayout;
    eModul = new QLineEdit(Client);
    eModul->setObjectName(QStringLiteral("eModul"));
    karta->addRow(QStringLiteral("Biblioteka karty"), eModul);
    ePIN = new QLineEdit(Client);
    ePIN->setObjectName(QStringLiteral("ePIN"));
    ePIN->setEchoMode(QLineEdit::Password);
    karta->addRow(QStringLiteral("PIN"), ePIN);
    layout->addLayout(karta);
    layout->addStretch(1);

    ePlik->setText(opcja(OpcjaPlik));
    eModul->setText(opcja(OpcjaModul));
    (ePlik->text().isEmpty() && !eModul->text().isEmpty() ? rbKarta : rbPlik)->setChecked(true);
    connect(rbPlik, &QRadioButton::toggled, this, [this] { updateEnabled(); });
    connect(bPlik, &QToolButton::clicked, this, [this] { RunHandler([this] { bPlikClick(); }); });
    updateEnabled();
    resize(520, 300);
}

void TFWyborCertyfikatu::updateEnabled()
{
    const bool plik = rbPlik->isChecked();
    for (QWidget* w : {static_cast<QWidget*>(ePlik), static_cast<QWidget*>(bPlik), static_cast<QWidget*>(eHaslo)})
        w->setEnabled(plik);
    eModul->setEnabled(!plik);
    ePIN->setEnabled(!plik);
}

void TFWyborCertyfikatu::bPlikClick()
{
    const QString path = UiService::Current().OpenFileName(QStringLiteral("Plik certyfikatu"), ePlik->text(),
                                                          QStringLiteral("Certyfikaty PKCS#12 (*.p12 *.pfx)"));
    if (!path.isEmpty()) ePlik->setText(path);
}

void TFWyborCertyfikatu::BOKClick()
{
    // A key that cannot be opened keeps the window open with the reason.
    try {
        otworzKlucz();
    } catch (const EQuenta&) {
        throw;
    } catch (const Exception& e) {
        throw EQuenta(e.Message);
    }
}

void TFWyborCertyfikatu::otworzKlucz()
{
    using dormo::efiling::SigningKey;
    if (rbPlik->isChecked()) {
        const QString path = ePlik->text().trimmed();
        if (path.isEmpty()) throw EQuenta(QStringLiteral("Wskaż plik certyfikatu."));
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            throw EQuenta(QStringLiteral("Nie można otworzyć pliku certyfikatu: ") + file.errorString());
        if (eHaslo->text().isEmpty()) throw EQuenta(QStringLiteral("Podaj hasło pliku certyfikatu."));
        m_key = SigningKey::FromPkcs12(file.readAll(), wezSekret(eHaslo));
        zapiszOpcje(OpcjaPlik, path);
    } else {
        const QString module = eModul->text().trimmed();
        if (module.isEmpty()) throw EQuenta(QStringLiteral("Wskaż bibliotekę PKCS#11 karty."));
        if (ePIN->text().isEmpty()) throw EQuenta(QStringLiteral("Podaj PIN karty."));
        m_key = SigningKey::FromPkcs11(module, wezSekret(ePIN));
        zapiszOpcje(OpcjaModul, module);
    }
}

std::unique_ptr<dormo::efiling::SigningKey> WybierzCertyfikat()
{
    TFWyborCertyfikatu form;
    if (form.ShowModal() != mrOk) return nullptr;
    return form.TakeKey();
}

#include "moc_WyborCertyfikatu.cpp"

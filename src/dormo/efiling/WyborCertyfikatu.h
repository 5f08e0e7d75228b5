#pragma once
// The choice of the certificate a run of qualified signatures signs with: a PKCS#12 file with its
// password, or a card (PKCS#11 token) with its PIN. The password and the PIN are asked at every
// run and forgotten once the key is open; only the file's path and the card's library are kept.

#include <memory>

#include "dormo/efiling/XadesSigner.h"
#include "dormo/framework/Formatka.h"

class QLineEdit;
class QRadioButton;
class QToolButton;

class TFWyborCertyfikatu : public TFFormatka
{
    Q_OBJECT
public:
    explicit TFWyborCertyfikatu(QWidget* owner = nullptr);

    QRadioButton* rbPlik;
    QLineEdit* ePlik;
    QToolButton* bPlik;
    QLineEdit* eHaslo;
    QRadioButton* rbKarta;
    QLineEdit* eModul;
    QLineEdit* ePIN;

    // The key opened by "Podpisz"; null until then.
    std::unique_ptr<dormo::efiling::SigningKey> TakeKey() { return std::move(m_key); }

    // The options that keep the last file and the card's library for the signed-in user.
    static constexpr const char* OpcjaPlik = "PlikCertyfikatuPKCS12";
    static constexpr const char* OpcjaModul = "ModulPKCS11";

    void BOKClick() override;
    void bPlikClick();

private:
    void updateEnabled();
    void otworzKlucz();
    std::unique_ptr<dormo::efiling::SigningKey> m_key;
};

// Shows the choice and returns the opened key, or null when the user cancelled.
std::unique_ptr<dormo::efiling::SigningKey> WybierzCertyfikat();

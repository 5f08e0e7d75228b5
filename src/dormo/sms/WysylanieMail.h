#pragma once
// The e-mail channel of one account (1 the company's, 2 the user's own): usable when the user's
// rights allow that account and it is configured. What it says is what the e-mail module read
// when the channel was made; nothing is asked again.

#include <memory>

#include "dormo/sms/Wysylanie.h"

class TePoczta;

class TWysylanieMail final : public TWysylanie
{
public:
    // Reads both accounts and the user's rights to them; raises the e-mail module's errors.
    explicit TWysylanieMail(int rodzajKonta);
    ~TWysylanieMail() override;

    std::unique_ptr<TePoczta> Poczta;
    const int RodzajKonta;

    bool CzyDostepna() override;
    void Opis(QString& tekst, QString& tytul) override;
    void StanKonta(QString& tekst, bool& blad) override;
};

#pragma once
// The SMS channel: usable when the account (login, password, sender's name) is configured and the
// user holds the right to send SMS; its account state is the provider's balance, read through the
// database's "KP_SMS_Sprawdz_Stan_Konta".

#include "dormo/sms/Wysylanie.h"

class TWysylanieSMS final : public TWysylanie
{
public:
    TWysylanieSMS() : TWysylanie(1) {}

    bool CzyDostepna() override;
    void Opis(QString& tekst, QString& tytul) override;
    // Never raises: a failure gives its reason as the text, with blad set.
    void StanKonta(QString& tekst, bool& blad) override;
};

#include "dormo/sms/WysylanieMail.h"

#include "dormo/mail/ePoczta.h"

TWysylanieMail::TWysylanieMail(int rodzajKonta)
    : TWysylanie(0), Poczta(std::make_unique<TePoczta>()), RodzajKonta(rodzajKonta)
{
}

TWysylanieMail::~TWysylanieMail() = default;

bool TWysylanieMail::CzyDostepna()
{
    const unsigned char prawa = Poczta->Uprawnienia;
    if (RodzajKonta == 1) return (prawa == 0 || prawa == 1) && Poczta->KontoFirmy.CzySkonfigurowane();
    if (RodzajKonta == 2) return (prawa == 0 || prawa == 2) && Poczta->KontoUzytkownika.CzySkonfigurowane();
    return false;
}

void TWysylanieMail::Opis(QString& tekst, QString& tytul)
{
    const bool firma = RodzajKonta == 1;
    tytul = QStringLiteral("e-Poczta usługa wysyłania wiadomości e-mail");
    tekst = QStringLiteral("Aby móc korzystać z funkcji wysyłania wiadomości e-mail należy najpierw ") +
            QStringLiteral("skonfigurować konto poczty elektronicznej ") +
            (firma ? QStringLiteral("firmy") : QStringLiteral("użytkownika")) +
            QStringLiteral(" w module e-Poczta.\n\n") +
            QStringLiteral(
                "Aby przejść do konfiguracji, proszę z głównego menu wybrać sekcję \"Korespondencja\" ") +
            QStringLiteral("i następnie \"e-Poczta\". Po otwarciu modułu e-Poczta należy wybrać \"Konto ") +
            (firma ? QStringLiteral("firmowe") : QStringLiteral("użytkownika")) + u'"' +
            QStringLiteral("i następnie wybrać \"Konfiguracja konta\".\n\n") +
            QStringLiteral("Użytkownik korzystający z tej funkcjonalności musi mieć nadane uprawnienia ") +
            QStringLiteral("zarówno do niej jak i do konta pocztowego ") +
            (firma ? QStringLiteral("firmy") : QStringLiteral("użytkownika")) + u'.';
}

void TWysylanieMail::StanKonta(QString& tekst, bool& blad)
{
    blad = false;
    if (RodzajKonta == 1)
        tekst = Poczta->KontoFirmy.CzySkonfigurowane()
                    ? QStringLiteral("Konto firmy jest skonfigurowane")
                    : QStringLiteral("Konto firmy nie jest poprawnie skonfigurowane");
    else if (RodzajKonta == 2)
        tekst = Poczta->KontoUzytkownika.CzySkonfigurowane()
                    ? QStringLiteral("Konto użytkownika jest skonfigurowane")
                    : QStringLiteral("Konto użytkownika nie jest poprawnie skonfigurowane");
}

#pragma once
// The handling window of one e-declaration: its state and one group per filing step (signing,
// sending, receipt) with a text, a done or not-done image and the step's button. The window
// re-reads the declaration every five seconds while no step runs, so what the gateway decides
// later shows without the user's doing.

#include <functional>

#include <QDateTime>
#include <QString>

#include "dormo/framework/SimpleFormTemplate.h"

class QLabel;
class QPushButton;
class QTimer;

// The filing state of one e-declaration as the row holds it.
class TStatus
{
public:
    int Id = 0;
    QString Formularz;
    QString Podatnik;
    bool Podpisana = false;
    bool Wyslana = false;
    bool Przyjeta = false;
    bool OdebraneUPO = false;
    QString Opis;
    int Kod = -1;
    QDateTime CzasPlanowegoWyslania;
    QDateTime CzasWyslania;
    QDateTime CzasPrzyjecia;
    QString SerwerOdbierajacy;
    // The gateway the declaration went to: empty the e-declaration gateway, "JPK" the JPK gateway.
    QString Bramka;

    // Reads the row of a new id.
    void SetId(int id);
    // Reads the row again; a missing row empties the state and raises.
    void Wczytaj();
    void Wyczysc();
    // The image of the state's code: 11 done, 12 waiting, 15 a problem to look at, 14 unknown.
    int ObrazekStatusu() const;
    // The gateway in words, empty without one.
    QString OpisSerwera() const;
};

// False only when the declaration is signed, sent, accepted and has its receipt.
bool CzyEDeklaracjaNiezakonczona(int idDeklaracji);

class TFObslugaDeklaracji : public TSimpleFormTemplate
{
    Q_OBJECT
public:
    explicit TFObslugaDeklaracji(QWidget* owner = nullptr);

    void SetIdDeklaracji(int id);
    int IdDeklaracji() const { return FIdDeklaracji; }
    const TStatus& Status() const { return FStatus; }
    bool Gotowy() const { return FGotowy; }
    void Odswiez();

    QLabel *StatusLabel, *StatusImage;
    QLabel *PodpiszLabel, *PodpiszImage;
    QLabel *WyslijLabel, *WyslijImage;
    QLabel *OdbierzUPOLabel, *OdbierzUPOImage;
    QPushButton *PodpiszButton, *WyslijButton, *OdbierzUPOButton;
    QTimer* RefreshTimer;

    // The image a label shows (its number in the program's image list).
    static int Obrazek(const QLabel* image);

    // Raises when no declaration was set.
    int ShowModal();
    // Closing is refused while a step runs, and asked about while the declaration is unfinished.
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void krok(const QString& start, const std::function<void()>& step);
    bool moznaZamknac();

    int FIdDeklaracji = 0;
    TStatus FStatus;
    bool FGotowy = true;
};

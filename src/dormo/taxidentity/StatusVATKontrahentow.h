#pragma once
// The VAT-payer status check of the marked contractors of the contractors list. The contractors
// subject to NIP registration are asked of the white list in batches of up to 30 NIPs (the
// register limits the questions a day, one per NIP would soon run into it); each batch's answers
// are stored as they come, so a failure or Cancel keeps what was verified. A failure of the
// service stops the run and is reported with the counts so far.

#include <functional>

#include <QDialog>
#include <QStringList>

class QLabel;
class QProgressBar;
class QPushButton;
class TFKontrahentB;

// The window the run shows: two lines, the bar and "Anuluj".
class TFWeryfikacjaKontrahentow : public QDialog
{
    Q_OBJECT
public:
    explicit TFWeryfikacjaKontrahentow(QWidget* parent = nullptr);

    QLabel* P1;
    QLabel* P2;
    QProgressBar* ProgressBar;
    QPushButton* BAnuluj;
    bool Anulowano = false;
};

class TStatusVATKontrahentow
{
public:
    // Asks the statuses of the NIPs (one batch) and stores them; raises with the service's
    // message when it fails.
    using TZapytanie = std::function<void(const QStringList& nips)>;
    // Runs after each batch was asked, with the run's window (tests press Cancel here).
    static std::function<void(TFWeryfikacjaKontrahentow&)> PoPartii;

    // The command of the list: the marked contractors, checked with the white list's batches.
    static void Sprawdz(TFKontrahentB& list);
    // The same run with the batch question given.
    static void Sprawdz(TFKontrahentB& list, const TZapytanie& ask);
};

#pragma once
// The strip of net, VAT and gross per rate of the current entry, or of the marked entries summed,
// with a bar of the single entry's facts and its indicators. Lists move their current row many
// times a second, so the strip never loads at once: each change restarts a short timer, and the
// load runs when the changes stop. The timer runs only while a load is pending.

#include <QFrame>
#include <QList>
#include <QString>

#include "platform/db/Cursor.h"

class QLabel;
class QTableWidget;
class QTimer;
class QToolButton;

class TFrPodsumowaniaWStawkach : public QFrame
{
    Q_OBJECT
public:
    explicit TFrPodsumowaniaWStawkach(QWidget* owner = nullptr);

    // A VAT register list's strip: the checkable "Stawki" button placed after `after` in the list's
    // top panel, and the hidden register-mode strip under the grid of `gridPanel`.
    static TFrPodsumowaniaWStawkach* DolaczDoRejestru(QWidget* panelUp, QWidget* after, QWidget* gridPanel,
                                                      QToolButton*& button);

    static constexpr int FirstInterval = 350;
    static constexpr int LaterInterval = 450;

    QTableWidget* FTV;
    QFrame* pnZaznaczone;
    QToolButton* sbZaznaczone;
    QFrame* Panel1;
    QFrame* Panel3;
    // Pn[0] … Pn[7] are Pn1 … Pn8.
    QLabel* Pn[8];
    QLabel* imBuforowana;
    QFrame* Panel5;
    QLabel* LMiesiacVATTxt;
    QLabel* LMiesiacVAT;
    QFrame* Panel4;
    QLabel* LBOdliczenieVAT;
    QLabel* LOdliczenie;
    QFrame* pnRejestrVAT;
    QLabel* lbEwidencja;
    QLabel* lbNazwaRejestru;
    QFrame* pnKodyVAT;
    QLabel* Label1;
    QLabel* lbKodyVAT;
    QTimer* tmStawki;

    // The current entry's id as the list gives it ("-1" once an empty one was given), and the
    // marked entries' ids.
    QString Biezacy;
    QList<int> Zaznaczone;
    qint16 Zrodlo = 0;
    quint8 TrybUE = 0;
    bool TrybRejestru = false;
    // The columns that stay in place while the others scroll, and the caption rows.
    int FixedCols = 0;
    int FixedRows = 0;

    // Remembers the entries and starts the countdown, unless nothing changed and force is false.
    void UstawZapis(const QList<int>& zaznaczone, const QString& biezacy, bool wymus);
    // Loads now; a failure stops the countdown and raises.
    void Odswiez();
    void PrzygotujKolumny(int n);
    void UstawKolory(const QColor& fixed, const QColor& line);
    // The timer's handler: the load, its failure shown to the user.
    void tmStawkiTimer();
    void sbZaznaczoneClick();

private:
    void zaladujStandard();
    void zaladujUE();
    void wypelnijKolumny(const dormo::db::RowSet& rows);
    void wypelnijPasek(const dormo::db::RowSet& rows);
    void stop();
};

#pragma once
// The buffer counter of an entry list: how many of the company's entries waiting in the buffer
// (negative company id) fall into the period the list shows, and a toggle that limits the list
// to buffer entries. With none in the period the frame hides itself.

#include <QDate>
#include <QFrame>
#include <QPointer>
#include <QString>

class QLabel;
class QToolButton;
class TFBrowser;

class TFIleWBuforzeFr : public QFrame
{
    Q_OBJECT
public:
    explicit TFIleWBuforzeFr(TFBrowser* owner);

    // The date column of KP_ZAPIS a list counts its period by: a fixed set, so nothing but our
    // own column names reaches the statement.
    enum class TKolumnaDaty
    {
        DataZapisu,
        DataUzyskaniaPrzychodu,
        DataNaliczeniaVAT,
        MiesiacOdliczeniaVAT,
    };
    static QString NazwaKolumny(TKolumnaDaty column);

    // The condition the toggle puts on the owning list, under the name kept by its dataset.
    static constexpr const char* WarunekBufora = "ID_FIRMY < 0";
    static constexpr const char* NazwaWarunku = "TFIleWBuforzeFr.Bufor";

    QFrame* Panel1;
    QLabel* Image1;
    QLabel* lbIleZapisow;
    QLabel* lbPrzedzialDat;
    QToolButton* sbBufor;

    // Keeps the arguments and counts: registerId 0 counts the ledger's buffer entries (those
    // posted to a ledger column), another the register's.
    void Odswiez(TKolumnaDaty column, int registerId, const QDate& from, const QDate& to);
    // Puts the buffer condition on the owning list (button down) or takes it off, and reads the
    // list again.
    void sbBuforClick();

    // Puts a new counter and a "Suma" switch (with the list's own hint) into the owning list's top
    // panel, before the year button. The counter's own click handler is taken off: each list
    // runs the toggle through its own handler, so errors are shown the list's way.
    static TFIleWBuforzeFr* WstawDoPaska(TFBrowser* owner, const QString& sumHint, QToolButton*& sumSwitch);

    int Ile() const { return m_count; }
    bool TylkoBufor() const;

private:
    void ustawWarunek(bool on);

    QPointer<TFBrowser> m_owner;
    TKolumnaDaty m_column = TKolumnaDaty::DataZapisu;
    int m_registerId = 0;
    QDate m_from;
    QDate m_to;
    int m_count = 0;
};

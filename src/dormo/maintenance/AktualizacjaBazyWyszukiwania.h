#pragma once
// "Aktualizacja bazy wyszukiwania": rebuilds the search base of the document search per object
// kind. Each of the nine frames removes the rows of its kind's documents dated from its start
// date on and describes those documents again; rows of earlier documents and of deleted ones
// stay. The search indexes are dropped around the work and made again at its end, also when a
// kind fails or the user stops the run between kinds; a completed run stores its time in the
// option "ZaktualizowanoMetryki".

#include <QFrame>
#include <QList>

#include "dormo/framework/Formatka.h"

class QCheckBox;
class QDateEdit;
class QLabel;
class QPushButton;
class TADOConnection;

class TAktualizacjaBazyWyszukiwaniaFr : public QFrame
{
    Q_OBJECT
public:
    TAktualizacjaBazyWyszukiwaniaFr(QWidget* parent, int tag, const QString& caption);

    // The object type the frame rebuilds (0 none).
    int Tag = 0;
    QCheckBox* cbObiekt;
    QCheckBox* cbWszystkie;
    QDateEdit* dtDataOd;
    QLabel* lbStatus;

    void cbObiektClick();
    void cbWszystkieClick();
    // The kind's rebuild in one transaction of the connection; raises on failure, leaving the
    // status at the step that failed.
    void Wykonaj(TADOConnection& connection);

private:
    void setStatus(const QString& text);
};

class TFAktualizacjaBazyWyszukiwania : public TFFormatka
{
    Q_OBJECT
public:
    explicit TFAktualizacjaBazyWyszukiwania(QWidget* owner = nullptr);

    QList<TAktualizacjaBazyWyszukiwaniaFr*> Frames;
    QPushButton* Button1;
    QPushButton* BPrzerwij;
    QLabel* pnProszeCzekac;

    // Ticks all nine kinds and locks the frames: only the full update can be started.
    void WybierzWszystkieObiekty();
    // The update run.
    void Button1Click();
    // Asks the running update to stop after the kind it is working on.
    void Przerwij();
    bool Running() const { return m_running; }

Q_SIGNALS:
    // A frame's kind is done; the run goes on to the next one unless it is asked to stop.
    void KindDone(int tag);

private:
    // Makes the search indexes again; a failure is logged (the search then works without them).
    void restoreIndexes(TADOConnection& connection);

    bool m_running = false;
    bool m_stop = false;
};

#pragma once
// The base of page wizards that collect data over several pages and act only at the end. It
// holds no transaction: the subclass steers it through the current, previous, next and final
// page and through events fired around every step, each of which may refuse the step. An event
// never runs twice at once; "Zakończ" or "Anuluj" used while one runs only asks the running
// handler to stop (PrzerwacOperacje).

#include <functional>

#include <QList>

#include "dormo/framework/Formatka.h"

class QAction;
class QFrame;
class QLabel;
class QTabWidget;
class QToolButton;

enum TKierunek
{
    DoTylu = -1,
    Nic = 0,
    DoPrzodu = 1,
};

class TFKreator : public TFFormatka
{
    Q_OBJECT
public:
    explicit TFKreator(QWidget* owner = nullptr);

    using TNotifyEvent = std::function<void(TFKreator* sender)>;
    using TQueryEvent = std::function<void(TFKreator* sender, bool& JestOk)>;

    QFrame* PanelObrazek;
    QLabel* ObrazekLewy;
    QTabWidget* StronyKreatora;
    QToolButton* BPomoc;
    QToolButton* BWroc;
    QToolButton* BDalej;
    QAction* Pomoc;
    QAction* Wroc;
    QAction* Dalej;
    QAction* Anuluj;
    QAction* Zakoncz;
    QAction* Zapisz;

    TQueryEvent OnProbaKrokuDoTylu;
    TQueryEvent OnProbaKrokuDoPrzodu;
    TNotifyEvent OnWejscieNaStrone;
    TNotifyEvent OnWyjscieZeStrony;
    TQueryEvent OnZakoncz;
    TQueryEvent OnAnuluj;

    // A page in page order; the first page added becomes current.
    QWidget* AddPage(const QString& caption);

    QWidget* StronaBiezaca() const { return m_current; }
    void SetStronaBiezaca(QWidget* page);
    QWidget* StronaPoprzednia() const { return m_previous; }
    void SetStronaPoprzednia(QWidget* page);
    QWidget* StronaNastepna() const { return m_next; }
    void SetStronaNastepna(QWidget* page);
    QWidget* StronaOstatnia() const { return m_last; }
    QWidget* StronaPoprzedniaWKolei() const;
    QWidget* StronaNastepnaWKolei() const;
    bool StronaKoncowa() const { return m_final; }
    void SetStronaKoncowa(bool value);
    TKierunek Kierunek() const;
    bool AnulujDostepne() const { return m_cancelAllowed; }
    void SetAnulujDostepne(bool value);
    bool ZdarzenieWTrakcie() const;
    bool PrzerwacOperacje() const { return m_abort; }

    // The default page order: neighbours in page order, final on the last page.
    void UpdateNeighbours();

public Q_SLOTS:
    void WrocExecute();
    void DalejExecute();
    void ZakonczExecute();
    void AnulujExecute();

    // The window's close request is "Anuluj" (nothing while it is unavailable).
    void reject() override;

protected:
    bool FormKeyDown(QKeyEvent* event) override;

private:
    enum Event
    {
        BackEvent,
        ForwardEvent,
        EnterEvent,
        LeaveEvent,
        FinishEvent,
        CancelEvent,
        EventCount
    };
    void fire(Event event, const TNotifyEvent& handler);
    void ask(Event event, const TQueryEvent& handler, bool& ok);
    void step(Event event, const TQueryEvent& handler, QWidget* target, QToolButton* button);
    void end(Event event, const TQueryEvent& handler, int result);
    void setNeighbour(QAction* action, QWidget* page);
    QString captionOf(QWidget* page) const;

    QWidget* m_current = nullptr;
    QWidget* m_previous = nullptr;
    QWidget* m_next = nullptr;
    QWidget* m_last = nullptr;
    bool m_final = false;
    bool m_cancelAllowed = true;
    bool m_abort = false;
    bool m_running[EventCount] = {};
};

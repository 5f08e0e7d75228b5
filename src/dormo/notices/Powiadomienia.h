#pragma once
// The notices window ("Powiadomienia"): the liabilities of the clients for one month, by SMS on
// the page "SMS" and by e-mail on the page "Mail", ticked and sent, with the delivery statuses,
// the state of the SMS account and the provider's portal pages. Each page is driven by its
// module; the window owns the channels, the modules, the progress entry and the tooltips.

#include <functional>
#include <memory>

#include <QDate>
#include <QIcon>
#include <QList>
#include <QPointer>

#include "dormo/framework/Formatka.h"

class QAction;
class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QSpinBox;
class QTabWidget;
class QThread;
class QTimer;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;
class TADOCommand;
class TProgressEntry;
class TPowiadomieniaModul;
class TWysylanieMail;
class TWysylanieSMS;
class TZobowiazaniaViaMail;
class TZobowiazaniaViaSMS;

// A tooltip kept for buttons: its title, icon type (1 information, 2 warning) and the text shown
// over one button while active.
class TDymek
{
public:
    TDymek(QString tytul, int ikona) : Tytul(std::move(tytul)), Ikona(ikona) {}

    QString Tytul;
    int Ikona;
    QString Tekst;
    QPointer<QWidget> Przycisk;
    bool Aktywny = false;

    void UstawTekst(QWidget* przycisk, const QString& tekst);
    void Aktywuj(bool pokazTeraz = false);
    void Dezaktywuj();
};

class TFPowiadomienia : public TFFormatka
{
    Q_OBJECT
public:
    explicit TFPowiadomienia(QWidget* owner = nullptr);
    ~TFPowiadomienia() override;

    // Controls.
    QTabWidget* Strony;
    QWidget* tabZobowiazaniaViaSMS;
    QWidget* tabZobowiazaniaViaMail;
    QTreeWidget* treeZobowiazaniaViaSMS;
    QTreeWidget* treeZobowiazaniaViaMail;
    QLineEdit* Lokator;
    QSpinBox* seRok;
    QSpinBox* seMiesiac;
    QWidget* udMiesiacZmien;
    QToolButton* udMiesiacNastepny;
    QToolButton* udMiesiacPoprzedni;
    QToolButton* BZaznaczWszystko;
    QToolButton* BOdznaczWszystko;
    QToolButton* BPobierzStatusy;
    QToolButton* BStanKonta;
    QMenu* Menu;
    QFrame* Popup;
    QLabel* PopupTytul;
    QLabel* PopupTekst;
    QTimer* tmCzekaj;      // the 12-second wait before the statuses are asked
    QTimer* tmCzekajKrok;  // advances the wait's progress every second

    // Actions.
    QAction* acZaznaczWszystko;
    QAction* acOdznaczWszystko;
    QAction* acPobierzStatusy;
    QAction* acStanKonta;
    QAction* acWyslij;
    QAction* acZamknij;
    QAction* acOdswiez;
    QAction* acMiesiacNastepny;
    QAction* acMiesiacPoprzedni;
    QAction* acRokNastepny;
    QAction* acRokPoprzedni;
    QAction* acFiltrTylkoZaznaczone;
    QAction* acFiltrWyszukiwanieIntuicyjne;
    QAction* acRozwinDrzewo;
    QAction* acZwinDrzewo;
    QAction* acRozwinGalaz;
    QAction* acZwinGalaz;
    QAction* acZarejestrujSieWInfoBIP;
    QAction* acZalogujSieDoInfoBIP;
    QAction* acPlatnosci;

    bool Gotowe = false;
    int IDFirmy = 0;
    std::unique_ptr<TProgressEntry> AktywnyPostep;
    std::unique_ptr<TWysylanieSMS> KanalSMS;
    std::unique_ptr<TZobowiazaniaViaSMS> ModulSMS;
    std::unique_ptr<TWysylanieMail> KanalMail;
    std::unique_ptr<TZobowiazaniaViaMail> ModulMail;
    TPowiadomieniaModul* AktywnyModul = nullptr;
    std::unique_ptr<TDymek> DymekProblem;
    std::unique_ptr<TDymek> DymekStanKonta;

    // The first day of the chosen month; raises when the fields are out of range.
    QDate Okres() const;
    void UstawOkres(const QDate& data);
    void PokazPostep(bool on, const QString& caption = {}, int maximum = 0);
    // Whether a progress entry runs, and its caption.
    bool PostepTrwa() const { return m_postepTrwa; }
    QString TytulPostepu() const { return m_tytulPostepu; }
    // Advances the running progress entry by one.
    void Krok();
    void UstawAkcje(bool enabled);
    void PokazDymek(const QString& tekst, const QString& tytul);

    void Odswiez();
    void ZaznaczWszystko();
    void OdznaczWszystko();
    // With the wait: starts the 12-second wait whose end asks the statuses and reloads, and
    // answers false (nothing more to do now).
    bool PobierzStatusy(bool zCzekaniem);
    void PokazStanKonta();
    bool WyslijWiadomosci();

    // How many loads ran since the window opened.
    int Wczytania() const { return m_wczytania; }

    // For the modules: the row image, the command of the running status pass (its connection
    // made on first use and released when the pass ends), the cancel of the running work (the
    // status bar's "Anuluj"), and the wait for a worker that keeps the window painting.
    QIcon Ikona(const QTreeWidget* tree, int index) const;
    TADOCommand& KomendaStatusow();
    void UstawAnulowanie(std::function<void()> anuluj);
    void CzekajNaWatek(QThread& watek);

public Q_SLOTS:
    // The status bar's "Anuluj" of the running work.
    void Anuluj();
    // The end of the wait after sending: the statuses are asked and the page reloaded.
    void CzekajKoniec();

protected:
    void FormClose(TCloseAction& action) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void buildActions();
    void buildControls();
    void setUpTree(QTreeWidget* tree);
    void fitColumns(QTreeWidget* tree);
    void stronyChange();
    void acWyslijExecute();
    void czekaj(int seconds, const QString& caption);
    void rozwin(QTreeWidgetItem* node, bool expand);
    QTreeWidget* aktywneDrzewo() const;
    QAction* action(const char* name, const QString& caption, const QString& category, const QKeySequence& key,
                    std::function<void()> run);

    QList<QIcon> m_ikony;
    bool m_postepTrwa = false;
    QString m_tytulPostepu;
    std::function<void()> m_anuluj;
    QPointer<QToolButton> m_anulujPostep;
    std::unique_ptr<QObject> m_polaczenieStatusow;
    TADOCommand* m_komendaStatusow = nullptr;
    int m_wczytania = 0;
};

// A progress entry of the window for one scope.
class TPostepOkna
{
public:
    TPostepOkna(TFPowiadomienia& okno, const QString& caption, int maximum) : m_okno(okno)
    {
        m_okno.PokazPostep(true, caption, maximum);
    }
    ~TPostepOkna() { m_okno.PokazPostep(false); }
    TPostepOkna(const TPostepOkna&) = delete;
    TPostepOkna& operator=(const TPostepOkna&) = delete;

private:
    TFPowiadomienia& m_okno;
};

namespace dormo::notices {
// The main window's "TFPowiadomienia".
void RegisterNotices();
} // namespace dormo::notices

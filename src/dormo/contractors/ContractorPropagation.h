#pragma once
// Carrying a contractor's data to the same contractor in other companies. An accounting office
// keeps one contractor row per client company; the rows of one real contractor share the NIP.
// From the contractor form the user ticks, in the window TFZmianaDanychKontrahenta, the values to
// carry and the rows (in other companies) that receive them. The confirmed choice waits in the
// form (TPolecenieZmian) and runs with the form's save, after the form's own update and in its
// transaction: a failure fails the save and nothing is carried.
//
// Only rows of companies given to the signed-in user (KP_TB_DOSTEPU) in which he holds the
// contractor edit right are listed and changed. The statement names its columns from a fixed
// list and binds every value; the values are those the form's own save has just written.

#include <vector>

#include <QObject>
#include <QString>
#include <QStringList>

class QCheckBox;
class QPushButton;
class TADOConnection;
class TFKontrahent;
class TFZmianaDanychKontrahenta;

// The right a user needs in a company to have its contractors changed from another company.
inline constexpr const char* kKontrahentPrawoEdycji = "KP.Fm.KartotFirm.Kontr.Edy";

// The values the window offers, in its order (and the order of the assignments).
enum TPoleZmiany : int
{
    pzNazwaPelna,
    pzNazwa,
    pzNIP,
    pzREGON,
    pzPESEL,
    pzUwagi,
    pzKraj,
    pzKod,
    pzWojewodztwo,
    pzMiejscowosc,
    pzUlicaLokal,
    pzKrajKor,
    pzKodKor,
    pzWojewodztwoKor,
    pzMiejscowoscKor,
    pzUlicaLokalKor,
    pzOdbiorca,
    pzDostawca,
    pzIncydentalny,
    pzPlatnikVAT,
    pzKontrahentUE,
    pzWWW,
    pzMail,
    pzWyroznik,
    pzLiczbaPol
};

// The columns of KONTRAHENT that one value sets (the NIP sets NIP and NIPL).
QStringList KolumnyPolaZmiany(int pole);

// Only the digits of a NIP, in their order.
QString KontrahentCyfryNIP(const QString& nip);

// A change confirmed in the window and not yet run: the values to carry and the contractor rows
// that receive them (never the edited contractor's, never one of the current company).
struct TPolecenieZmian
{
    std::vector<int> Pola;
    std::vector<int> Kontrahenci;
    bool Pusty() const { return Pola.empty(); }
};

// The change the window's ticks ask for: the ticked values and the ticked rows, leaving out the
// rows of the current company and the edited contractor.
TPolecenieZmian ZbudujPolecenieZmian(const TFZmianaDanychKontrahenta& window, int currentCompany, int contractorId);

// Runs the change on the connection (inside the caller's transaction): the ticked rows get the
// ticked columns of the contractor's own row as it stands now. A row of a company the user may
// not change refuses the whole change; a failure of the database (such as a row held by another
// workstation beyond the lock time-out) raises with the cause. Answers the rows changed.
int WprowadzZmianyDanych(TADOConnection& connection, const TPolecenieZmian& change, int contractorId, int userId);

// The companies in which carrying the short name would give two contractors the same name: two
// or more of the ticked rows of one company share the NIP. One line per row: company, then name.
struct TKonfliktNazwy
{
    QString Firma;
    QString Nazwa;
};
std::vector<TKonfliktNazwy> KonfliktyNazw(TADOConnection& connection, const TPolecenieZmian& change,
                                          const QString& nip, int contractorId);

// The contractor form's side: the box "Wprowadź zmiany danych tego kontrahenta w innych firmach"
// and the button "Konfiguracja zmian danych kontrahenta", the window, and the pending change.
class TKontrahentPropagacja : public QObject
{
    Q_OBJECT
public:
    TKontrahentPropagacja(TFKontrahent* form, QCheckBox* box, QPushButton* button);
    ~TKontrahentPropagacja() override;

    // The window, once the first configuration made it; null before.
    TFZmianaDanychKontrahenta* Okno() const { return m_window; }
    const TPolecenieZmian& PolecenieZmian() const { return m_change; }

    // The configuration: the window filled from the form and shown; OK ticks the box and keeps
    // the change, anything else unticks it and drops the change.
    void BWprowadzZmianyClick();
    // A click of the box: ticking configures, unticking drops the change.
    void cbWprowadzZmianyClick();
    // The OK check of the form while the window exists: with the short name ticked and a name
    // that two ticked rows of a company would share, asks whether to show the list, shows it in
    // the results window when asked and refuses the save silently (EQuenta without text).
    void SprawdzNazwyWFirmach();
    // Runs the pending change in the save's transaction, after the form's own update.
    void WprowadzZmiany();

private:
    void przygotujOkno();

    TFKontrahent* m_form;
    QCheckBox* m_box;
    QPushButton* m_button;
    TFZmianaDanychKontrahenta* m_window = nullptr;
    TPolecenieZmian m_change;
};

// Registers KP_ListaKontrahentow (@NIP: digits of a NIP, @IdUzytkownika): the contractor rows
// with that NIP in the companies the user keeps and may change, grouped by their data. A row of
// TYP 0 stands for one variant of the data; rows of TYP 1 follow it, one per contractor row with
// that variant, carrying ID_KONTRAHENTA, ID_FIRMY and, in NAZWA_PELNA, the company's name.
// Without digits it answers no rows.
void RegisterContractorPropagation();

#pragma once
// The payroll lists of the current company (kind 47, "Płace" → "Listy płac") and the form of one
// list: its number, date and period, and a position for every employee employed in the period,
// each computed by TObliczenieLP. The positions are held by the form and written with the list
// in the list's own transaction, so a failed calculation or save leaves nothing half written.

#include <vector>

#include <QDate>

#include "dormo/framework/Browser.h"
#include "dormo/framework/FormatkaEdit.h"
#include "dormo/payroll/PozycjaListy.h"

class QDateEdit;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTableWidget;

class TFListaPlacB : public TFBrowser
{
    Q_OBJECT
public:
    explicit TFListaPlacB(QWidget* owner = nullptr);

    static constexpr int Kind = 47;

    // Posting the current list to the ledger (a company keeping it) and its transfers.
    QPushButton* BKsieguj;
    QPushButton* BPrzelewy;

public Q_SLOTS:
    void BInsertClick();
    void BUpdateClick();
    void BDelClick();
    void BKsiegujClick();
    void BPrzelewyClick();

protected:
    bool FormKeyDown(QKeyEvent* event) override;
};

class TFListaPlac : public TFFormatkaEdit
{
    Q_OBJECT
public:
    explicit TFListaPlac(QWidget* owner = nullptr);

    static constexpr int Kind = 47;

    QLineEdit* ENumer;
    QDateEdit* EData;
    QDateEdit* EOkresOd;
    QDateEdit* EOkresDo;
    QPushButton* BGeneruj;
    QPushButton* BPrzelicz;
    QPushButton* BPozycja;
    // Posts the stored list as it was saved.
    QPushButton* BKsieguj;
    QTableWidget* Pozycje;
    // The set of additional component types of the list: each position of the list gets a
    // component of every type of the set when the list is saved.
    QListWidget* lbSkladnikiListy;
    QPushButton* BSkladnikDodaj;
    QPushButton* BSkladnikUsun;
    QPushButton* BWykorzystanieSD;

    const std::vector<TPozycjaListy>& Lista() const { return m_pozycje; }

public Q_SLOTS:
    void BOKClick() override;
    // A position for every employee employed in the period who has none yet.
    void BGenerujClick();
    // Every position again with the list's date.
    void BPrzeliczClick();
    // The position form of the current row; OK puts the position back into the list.
    void BPozycjaClick();
    void BKsiegujClick();
    void BSkladnikDodajClick();
    void BSkladnikUsunClick();
    void BWykorzystanieSDClick();

protected:
    void PrepareForm(bool prepare) override;
    void ApplyChanges(TParameters* parameters) override;
    void AfterSave() override;

private:
    // The list as the form shows it, published for the position form.
    const TBiezacaListaPlac& opublikuj();
    void oblicz(TPozycjaListy& pozycja, TKontekstListy* kontekst = nullptr);
    void pokaz();
    void placaZmieniona(int row, int column);

    void pokazSkladniki();
    void zapiszSkladniki();

    // One type of the list's set: its KP_SD_LP row (0 until saved) and its type.
    struct SkladnikListy
    {
        int Id = 0;
        int Typ = 0;
        QString Nazwa;
    };
    std::vector<SkladnikListy> m_skladniki;
    std::vector<int> m_skladnikiUsuniete; // KP_SD_LP rows taken out of the set
    std::vector<TPozycjaListy> m_pozycje;
    bool m_pokazywanie = false;
    QDate m_dataZapisana; // the stored list's date, whose month must be open too
    QString m_szablon;    // the company's template of list numbers
};

void RegisterPayrollLists();

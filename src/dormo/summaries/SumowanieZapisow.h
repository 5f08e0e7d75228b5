#pragma once
// The summary of a VAT register, or of the company's collective registers, for a range of days:
// its sums by rate with the categories of the entries below each rate, in the vertical layout
// (rates as rows) or the horizontal one (a pair of columns per rate), a legend below the tree,
// the depth chosen from the tree's menu, and the shown tree printed into the results window.
//
// The sums come from the register's summing procedures (KP_VAT_RejestrRaport, and
// KP_RP_RejestrVATNalezny for the VAT due of a two-sided register); the window places their row
// sets 4 to 7.
//
// A caller adds "IDRejestruVAT" (and "TrybRejestruZbiorowego" for a collective view) to the
// parameter list and calls PokazSumowanieZapisow.

#include <vector>

#include <QDate>
#include <QPointer>
#include <QString>

#include "dormo/framework/Formatka.h"
#include "dormo/framework/THT.h"
#include "platform/db/Cursor.h"

class QAction;
class QButtonGroup;
class QDateEdit;
class QGroupBox;
class QLabel;
class QMenu;
class QPushButton;
class QRadioButton;
class QSlider;
class QTextEdit;
class QTreeWidget;
class QTreeWidgetItem;

enum class RodzajZestawienia : quint8
{
    Brak = 0,
    Sprzedaz = 2,  // a sales register, or the collective registers of VAT due, IOSS or OSS
    Nalezny = 5,   // the VAT-due side of a two-sided register
    Naliczony = 6, // VAT input: every other register and the collective registers of VAT input
};

// The settings of one run.
struct UstawieniaSumowania
{
    RodzajZestawienia Rodzaj = RodzajZestawienia::Brak;
    quint8 Uklad = 0;
    quint8 Strona = 0;
    quint8 Dokumenty = 0;
    QDate DataOd;
    QDate DataDo;

    bool operator==(const UstawieniaSumowania&) const = default;
};

class TFSumowanieZapisow : public TFFormatka
{
    Q_OBJECT
public:
    explicit TFSumowanieZapisow(QWidget* owner = nullptr);
    ~TFSumowanieZapisow() override;

    RodzajZestawienia Rodzaj = RodzajZestawienia::Brak;
    int IDRejestru = 0;
    int TrybZbiorowy = 0;
    QString NazwaRejestru;
    int WariantVAT7 = 0;
    int Poziom = 2;
    std::vector<dormo::db::RowSet> Zbiory; // the procedure's row sets of the last run
    dormo::db::RowSet dsDrzewoPionowe;
    dormo::db::RowSet dsDrzewoPoziome;
    dormo::db::RowSet dsKategorie1;
    dormo::db::RowSet dsKategorie2;
    // Never equal to a real run's settings until the first run has succeeded.
    UstawieniaSumowania OstatnieUstawienia;

    QGroupBox* GVAT;
    QRadioButton* BNalezny;
    QRadioButton* BNaliczony;
    QGroupBox* GSumowanie;
    QDateEdit* EDataOd;
    QDateEdit* EDataDo;
    QGroupBox* rgUklad;
    QRadioButton* rgUkladPoziomy;
    QRadioButton* rgUkladPionowy;
    QGroupBox* rgJakieSumowac;
    QRadioButton* rgZaksiegowane;
    QRadioButton* rgNiezaksiegowane;
    QSlider* IndentDrzewa;
    QLabel* LIndent;
    QPushButton* BDrukuj;
    QPushButton* BSumowanie;
    QLabel* LSumowanie;
    QTreeWidget* FT;
    QTextEdit* reLegenda;
    QMenu* pmMenuRejestr;
    QAction* mPokazWszystko;
    QAction* mKategorieBezKlasyfikacji;
    QAction* mTylkoStawki;
    QAction* mUkryjWszystko;

    // 1 horizontal, 2 vertical.
    int Uklad() const;
    // 1 VAT due, 2 VAT input, 0 neither chosen.
    int StronaVAT() const;
    // 1 posted, 2 the buffer.
    int JakieSumowac() const;
    QDate DataOd() const;
    QDate DataDo() const;
    UstawieniaSumowania Ustawienia() const;

    QString OpisZestawienia() const;
    void UstawTytul();
    // Runs the summary unless the settings equal those of the last successful run.
    void Sumuj();
    void WykonajZestawienie();
    void PokazWybranyPoziom();
    void PokazPoziom(QAction* item);
    void BDrukujClick();
    void Drukuj();

    // The rate tree, its columns and the legend; the category subtrees of each kind.
    void BudujDrzewoStawek();
    void KategorieSprzedaz();
    void KategorieNalezny();
    void KategorieNaliczony();
    // Hangs the rows of the set that pass the filter under the node with the item id, each value
    // under the tree column of its key.
    void DolaczKategorie(int itemId, const dormo::db::RowSet& rows, const QList<QPair<QString, QString>>& values,
                         int fvDoPar = -1);

    // The node colours and fonts of the levels.
    void UstawAtrybutyWezlow();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FormShow();
    void CzytajRejestr();
    void UstawOkres();
    void ZamknijZbiory();
    void DrukujNaglowek(QTextEdit* memo, int width);
    void DrukujKolumny(QTextEdit* memo, const QList<int>& widths);
    void DrukujStopke(QTextEdit* memo, int width);
    void legend(const QString& text, const QColor& colour, int style, bool bullet = false);
    bool m_shown = false;
};

extern QPointer<TFSumowanieZapisow> FSumowanieZapisow;

// Creates the window from the parameter list, owned by owner, and shows it modally.
void PokazSumowanieZapisow(QWidget* owner);

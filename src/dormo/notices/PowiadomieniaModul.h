#pragma once
// The base of a notices page's module: it binds the window, the page's tree and the page's
// sending channel, owns the page's filter (search text, ticked rows only) and declares what the
// window calls on the active page. Every row of a page's tree owns its data record.

#include <memory>

#include <QColor>
#include <QFont>
#include <QList>
#include <QSet>
#include <QString>
#include <QTreeWidgetItem>
#include <QVariant>

class QTreeWidget;
class TFPowiadomienia;
class TWysylanie;
class TPowiadomieniaModul;

// What a row of either page carries; the contact is the phone or the e-mail address.
class TZobowiazanieDane
{
public:
    virtual ~TZobowiazanieDane() = default;

    QVariant Kwota_Aktualna; // Null or the amount: below zero to pay, above zero overpaid
    QVariant Kwota_Doreczona;
    int ID_Udzialowca = -1;
    QString Zrodlo_Tabela;
    int Zrodlo_ID = -1;
    int ID_Wysylki = -1;
    int Ikona = -1;

    virtual QString Kontakt() const = 0;
};

// A tree row owning its record: deleting the row destroys the record. Once its module is set,
// the look of its cells (font, colour, background) is the module's KolorKomorki, and its image
// and alignments the module's StalaKomorki, worked out when a cell is drawn or read: a page of
// thousands of rows is not painted cell by cell beforehand.
class TPowiadomienieWezel final : public QTreeWidgetItem
{
public:
    ~TPowiadomienieWezel() override;

    std::unique_ptr<TZobowiazanieDane> Dane;
    TPowiadomieniaModul* Modul = nullptr;

    QVariant data(int column, int role) const override;
    // A tick set or cleared on a row of a module is noted in the module's ticked rows.
    void setData(int column, int role, const QVariant& value) override;
};

// The record of a row; null for a row without one.
TZobowiazanieDane* DaneWezla(const QTreeWidgetItem* node);

// The tick state of a row: 0 no tick box, 1 a clear box, 2 ticked.
int StateIndex(const QTreeWidgetItem* node);
void SetStateIndex(QTreeWidgetItem* node, int state);

// The rows a user sees, in tree order: rows hidden by the filter and the rows inside a collapsed
// branch are left out.
QList<QTreeWidgetItem*> PokazaneWezly(const QTreeWidget& tree);

// An amount as "#,##0.00" with a decimal comma and a plain blank between thousands: a text
// message takes it as it stands (a no-break space would force the short parts of a message).
QString KwotaTekst(double value);

// The text of one liability: "Zobowiazanie: <nazwa>[, dokument <d>][ na kwote …PLN(…)][, zmiana
// kwoty, poprzednio bylo …PLN(…)]." (stored without Polish letters, as the messages go out).
QString TekstZobowiazania(const QString& nazwa, const QString& dokument, const QVariant& kwotaAktualna,
                          const QVariant& kwotaDoreczona);

// The look of one cell.
struct TStylKomorki
{
    QFont Czcionka;
    QColor Kolor;
    QColor Tlo;
};

class TPowiadomieniaFiltr
{
public:
    explicit TPowiadomieniaFiltr(TPowiadomieniaModul* modul) : Modul(modul) {}

    TPowiadomieniaModul* Modul;
    QString Tekst;
    bool TylkoZaznaczone = false;
    bool WyszukiwanieIntuicyjne = true;

    void UstawTekst(const QString& tekst);
    void UstawTylkoZaznaczone(bool flaga);
    void UstawWyszukiwanieIntuicyjne(bool flaga);
};

class TPowiadomieniaModul
{
public:
    TPowiadomieniaModul(TFPowiadomienia* okno, QTreeWidget* drzewo, TWysylanie* kanal);
    virtual ~TPowiadomieniaModul();
    TPowiadomieniaModul(const TPowiadomieniaModul&) = delete;
    TPowiadomieniaModul& operator=(const TPowiadomieniaModul&) = delete;

    TFPowiadomienia* Okno;
    QTreeWidget* Drzewo;
    TWysylanie* Kanal;
    std::unique_ptr<TPowiadomieniaFiltr> Filtr;

    virtual bool Wczytaj() = 0;
    virtual bool MoznaWyslac(const QTreeWidgetItem* node) = 0;
    virtual bool SprawdzStatus(QTreeWidgetItem* node) = 0;
    virtual bool Wyslij() = 0;
    virtual void KolorKomorki(const QTreeWidgetItem* node, int column, TStylKomorki& styl) = 0;
    // What a row's record fixes of a cell's image (Qt::DecorationRole) or alignment
    // (Qt::TextAlignmentRole); an invalid value where the row keeps its own.
    virtual QVariant StalaKomorki(const QTreeWidgetItem* node, int column, int role) const;

    // Shows the top-level rows the filter lets through; true when a row changed.
    bool Filtruj();
    bool MaZaznaczonePotomne(const QTreeWidgetItem* node) const;
    void UsunDaneWezla(QTreeWidgetItem* node);
    // The ticked rows with a record that a user sees, in tree order: the ticked ones of
    // PokazaneWezly, taken from the rows the module knows ticked without reading every row.
    QList<QTreeWidgetItem*> ZaznaczonePokazaneWezly() const;
    // Called by a row of the module whose tick changed or which goes.
    void NotujZaznaczenie(TPowiadomienieWezel* node, bool ticked);

private:
    QSet<TPowiadomienieWezel*> m_zaznaczone;

protected:
    // Gives a row made for the tree its number among the tree's rows in tree order (the colours
    // alternate on it), and its cells from now on the look KolorKomorki gives them. Done while the
    // row is still outside the tree, the tree's model hears of nothing.
    void Pokoloruj(TPowiadomienieWezel* node, int index);
};

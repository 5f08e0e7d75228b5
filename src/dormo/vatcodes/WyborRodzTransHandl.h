#pragma once
// The transaction-code chooser: the JPK codes that apply to a record on its date and for its
// direction (sale or purchase), as a check list divided into groups, with the record's own codes
// ticked. In contractor mode it lists the codes a contractor may carry. The record frame opens it
// in its dialog and takes the ticked codes back.

#include <functional>
#include <memory>
#include <vector>

#include <QFrame>
#include <QString>

#include "platform/vcl/DateTime.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QListWidgetItem;

// One row of the list: a group row (empty Kod) or a code row.
class TOznaczenie
{
public:
    TOznaczenie(char grupa, const QString& kod, const QString& opis) : Grupa(grupa), Kod(kod), Opis(opis) {}
    // Group letter: 'g' goods and services, 'e' KSeF, 't' procedures, 'd' document types; 0 the
    // codes the list does not offer.
    char Grupa = 0;
    QString Kod;
    QString Opis;
    QString Tekst() const { return Kod.isEmpty() ? Opis : Kod + QStringLiteral(" - ") + Opis; }
};

class TWyborRodzTransHandl : public QFrame
{
    Q_OBJECT
public:
    explicit TWyborRodzTransHandl(QWidget* owner = nullptr);
    ~TWyborRodzTransHandl() override;

    // The name of a group as its group row shows it.
    static QString NazwaGrupy(char grupa);
    // The direction condition of a record's VAT type and direction: "'s'", "'z'", "'s','z'" or
    // empty (undecided).
    static QString Kierunki(signed char typVAT, unsigned char kierunek);

    void UstawKierunek(unsigned char kierunek);
    void UstawDate(TDateTime data);
    void UstawTypVAT(signed char typVAT);
    void UstawTrybKontrahenta(bool tryb);
    void UstawAktywny(bool aktywny);
    void UstawZweryfikowano(bool zweryfikowano);
    bool CzyZweryfikowano() const;
    signed char TypVAT() const { return m_typVAT; }
    unsigned char Kierunek() const { return m_kierunek; }
    TDateTime Data() const { return m_data; }
    bool TrybKontrahenta() const { return m_trybKontrahenta; }

    // Ticks the codes of a code text, adding those the list does not offer under their own group.
    void SetKody(const QString& kody);
    // Ticks the codes of a code text; codes the list does not offer are added (ticked, under the
    // group of codes not offered) when dodajNieznane is set, dropped otherwise.
    void ZaznaczKody(const QString& kody, bool dodajNieznane);
    // The ticked codes in list order, blank-delimited.
    QString GetKody() const;
    void SetEnabled(bool enabled);

    // Rows of the list: their items, in list order.
    int LiczbaWierszy() const { return int(m_wiersze.size()); }
    const TOznaczenie* Wiersz(int row) const;
    bool CzyZaznaczony(int row) const;
    // Ticks or unticks a code row as the user's click does.
    void Zaznacz(int row, bool checked);

    bool ZmienionoPrzezUzytkownika = false;
    std::function<void(QCheckBox*, TWyborRodzTransHandl*)> OnZweryfikowanoClick;
    std::function<void(QListWidget*, TWyborRodzTransHandl*)> OnKodClick;
    std::function<void(TWyborRodzTransHandl*)> OnPoOdswiezeniu;

    QWidget* PanelOpcji;
    QCheckBox* OpcjaZweryfikowano;
    QWidget* PanelOznaczen;
    QGroupBox* GrupaOznaczen;
    QListWidget* ListaOznaczen;
    QLabel* ListaJestPusta;
    QWidget* pnPokazWszystkieKody;
    QCheckBox* cbPokazWszystkieKody;

public Q_SLOTS:
    void ListaOznaczenClickCheck(QListWidgetItem* item);
    void OpcjaZweryfikowanoClick();
    void cbPokazWszystkieKodyClick();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void Odswiez();
    void OdswiezStan();
    void DodajGrupe(char grupa);
    void DodajKod(char grupa, const QString& kod, const QString& opis, bool checked);
    void PrzeliczWysokosci();
    bool MaKody() const;
    void setChecked(int row, bool checked);

    unsigned char m_kierunek = 0;
    TDateTime m_data;
    signed char m_typVAT = 0;
    bool m_trybKontrahenta = false;
    bool m_aktywny = false;
    // Set while the program itself changes ticks, so only the user's clicks count as clicks.
    bool m_programowo = false;
    std::vector<std::unique_ptr<TOznaczenie>> m_wiersze;
};

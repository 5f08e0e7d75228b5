#pragma once
// The bank account editor of every kind of owner (41 company, 42 contractor, 43 partner,
// 44 tax office, 46 employee): the number as a standard account number in three parts or in a
// free format, its bank, currency, description and the kind's extras (dates, co-owner, refund
// and 1.5% accounts); the tax micro-account of the owner's NIP or PESEL for the kinds that may
// hold one. The owner arrives in the named parameters "Rachunek.ContextType",
// "Rachunek.ContextID", "Rachunek.IDPodmiotu", "Rachunek.NazwaPodmiotu" and the optional
// "Rachunek.FiltrMikrorachunkow" (1 micro-accounts only, 2 standard accounts only).

#include <memory>

#include <QString>

#include "dormo/bankaccounts/IDPodmiotu.h"
#include "dormo/framework/FormatkaEdit.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QToolButton;
class TADOConnection;

class TFRachunek : public TFFormatkaEdit
{
    Q_OBJECT
public:
    explicit TFRachunek(QWidget* owner = nullptr);
    ~TFRachunek() override;

    // The account form while one exists (it is made once and reused), else null.
    static TFRachunek* Otwarty();

    QLineEdit* ELK;
    QLineEdit* ERach1;
    QLineEdit* ERach2;
    QToolButton* BWklejZeSchowka;
    QToolButton* BWklejDoSchowka;
    QRadioButton* rbStandardowy; // "Standardowy (NRB)"
    QRadioButton* rbDowolny;     // "Dowolny (bez sprawdzania poprawności)"
    QLineEdit* EBank;
    QToolButton* BBank;
    QLineEdit* EWaluta;
    QToolButton* BWaluta;
    QLabel* lRodzajRachunku;
    QComboBox* cbRodzajRachunku;
    QLineEdit* EOpis;
    QLabel* lDataOd;
    QDateEdit* dtDataOd;
    QCheckBox* cbDataDo;
    QDateEdit* dtDataDo;
    QLabel* lWspolWlasciciel;
    QLineEdit* EWspolWlasciciel;
    QCheckBox* cbAktywny;
    QCheckBox* cbKontoZwrotu;
    QCheckBox* cbKontoJedenProcent;
    QPushButton* BWstawMikrorachunek;

    int ContextType = 0;
    int ContextID = 0;
    TIDPodmiotu IDPodmiotu;
    QString NazwaPodmiotu;
    int FiltrMikrorachunkow = 0;
    int IDBanku = 0;
    bool PokazDaty = false;
    bool PokazWspolwlasciciela = false;
    bool PokazZwrotPodatku = false;
    bool PokazJedenProcent = false;
    int IDRodzajuMikrorachunku = -1;
    QString WygenerowanyMikrorachunek;
    QString NumerWczytany;
    // The edited row as it was read: an account may be open in two editors, and a save over a
    // row another one changed meanwhile is refused.
    QString StanWczytany;

    void UstawNumer(const QString& text);
    QString PobierzNumer() const;
    bool JestMikrorachunek() const;
    void OdswiezWidok();
    QString BankWgNumeru(const QString& numer);
    bool IsStandardFormat() const;

    void BWklejZeSchowkaClick();
    void BWklejDoSchowkaClick();
    void BWstawMikrorachunekClick();
    void BBankClick();
    void BWalutaClick();
    void ERach1Exit();

protected:
    void PrepareForm(bool prepare) override;
    void ApplyChanges(TParameters* parameters) override;
    void AfterSave() override;
    void BOKClick() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TADOConnection& connection() const;
    // The stored row of the edited account as one text, empty when it is gone; with row, the
    // row itself is left there, open.
    QString zapisanyStan(TADODataSet* row = nullptr) const;
    void wczytajRodzajeRachunkow();
    void pokazBank();
    void ustawKoloryNumeru();
    // Ctrl+C, Ctrl+X, Ctrl+V in the number edits; true when the key was taken.
    bool numerKontaKeyDown(int key, Qt::KeyboardModifiers modifiers);
};

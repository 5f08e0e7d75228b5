#pragma once
// "Konfiguracje deklaracji": who signs the declarations of each type that will be made for the
// current company (or partner), and which tax office they go to. Each frame writes its own type
// at once by its button; the window has no OK.

#include <QFrame>

#include "dormo/framework/Formatka.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QTabWidget;
class QVBoxLayout;

// The author of one declaration type.
class TFrAutorDeklaracji : public QFrame
{
    Q_OBJECT
public:
    explicit TFrAutorDeklaracji(QWidget* parent);

    QLabel* LNazwa; // the type's name; its tag holds the type
    QCheckBox* CZalogowany;
    QLabel* LNazwisko;
    QLabel* LImie;
    QLabel* LTelefon;
    QLabel* LStanowisko;
    QLineEdit* ENazwisko;
    QLineEdit* EImie;
    QLineEdit* ETelefon;
    QLineEdit* EStanowisko;
    QPushButton* BPrzypisz;
    QPushButton* BPrzypiszWszystkim;

    void CZalogowanyClick();
};

// The tax office of one main declaration type.
class TFrUrzadDeklaracji : public QFrame
{
    Q_OBJECT
public:
    explicit TFrUrzadDeklaracji(QWidget* parent);

    QLabel* LNazwa; // the type's name; its tag holds the type
    QCheckBox* CDomyslny;
    QLabel* LUrzad; // "Nazwa"
    QLineEdit* ENazwa;
    QPushButton* BUrzad; // its tag holds the chosen office (0 none)
    QPushButton* BPrzypisz;

    void CDomyslnyClick();
    void BUrzadClick();
};

class TFKonfiguracjaDeklaracji : public TFFormatka
{
    Q_OBJECT
public:
    explicit TFKonfiguracjaDeklaracji(QWidget* owner = nullptr);

    QTabWidget* PageControl;
    QWidget* TabAutorzy;
    QWidget* TabUrzedy;
    QScrollArea* ScrollBox;
    QScrollArea* ScrollUrzedy;

    // The company in a company context, otherwise the partner; fixed when the window is shown.
    int IdNaglowka = 0;

    QList<TFrAutorDeklaracji*> Autorzy() const;
    QList<TFrUrzadDeklaracji*> Urzedy() const;

    void FormShow();
    void PrzypiszAutora(TFrAutorDeklaracji* frame);
    void PrzypiszAutoraWszystkim(TFrAutorDeklaracji* frame);
    void PrzypiszUrzad(TFrUrzadDeklaracji* frame);

protected:
    void DoShow() override;

private:
    void budujAutorow();
    void budujUrzedy();
    bool firma() const;
    // "Przypisano " with "firmie" or "udziałowcowi".
    void przypisano(const QString& company, const QString& partner);

    QVBoxLayout* m_autorzy = nullptr;
    QVBoxLayout* m_urzedy = nullptr;
    int m_numer = 0;
};

void RegisterDeclarationConfiguration();

#pragma once
// The contractor form's tabs of superior and subordinate units, of the cash-basis income-tax
// links and of the change history, and the form's step after a save that succeeded; beside them
// two look-ups of a contractor by id.

#include <QObject>
#include <QString>

class QGroupBox;
class QTableWidget;
class TFKontrahent;
class TFrHistoriaDokumentu;
class TFrKontrahent;

class TKontrahentZakladki : public QObject
{
    Q_OBJECT
public:
    // Builds the tabs into the form's pages "&5)", "&6)" and "&7)".
    explicit TKontrahentZakladki(TFKontrahent& form);

    // "&5) Jednostki podrzędne i nadrzędna"
    TFrKontrahent* FrJednostkaNadrzedna;
    QGroupBox* GroupPodlegle;
    QTableWidget* dbPodlegle;
    // "&6) Powiązanie z aktualną firmą"
    QGroupBox* GroupPITKasowy;
    // "&7) Historia operacji"
    TFrHistoriaDokumentu* frHistoriaKontrahenta;

    static constexpr int CashBasisLinkKind = 176;
    static constexpr int LinkedDocumentsKind = 83;

    // After the form has loaded a record: the superior unit, and the lists read again when shown.
    void Prepare(int superiorUnit);
    // After a save that succeeded: the history row and the linked-documents lists.
    void AfterSave();

public Q_SLOTS:
    void tbNadrzednyShow();
    void tbPITKasowyPowiazanieShow();
    void btPITKasowyPowiazaniaDodajClick();
    void btPITKasowyPowiazaniaPoprawClick();
    void btPITKasowyPowiazaniaUsunClick();
    void tbHistoriaShow();

private:
    // The link form is not built yet: tells the user so; true when it is there.
    bool linkFormAvailable() const;

    TFKontrahent& m_form;
    bool m_podlegleRead = false;
};

// The short name (full: the full name) of a contractor, empty when there is none; a failing
// read is logged and answers an empty text.
QString PobierzNazweKontrahenta(int contractorId, bool fullName);
// The NIP of a contractor without dashes, empty when there is none (a failing read likewise).
QString PobierzNiplKontrahenta(int contractorId);

#pragma once
// The form of one tax-order case (kind 182): the user prepares and connects the case's products,
// adds and removes products, keeps the case's notes, reads the amounts the products carry and
// sets the case's status, the only column of the case the form saves. Product and note changes
// are written at once on the form's command (the case is edited without a row lock or a
// transaction); only the status waits for "Zapisz". A case handed to the service (sending state
// other than 0) is shown read-only.

#include <functional>

#include <QString>

#include "dormo/framework/FormatkaEdit.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPainter;
class QPlainTextEdit;
class QPushButton;
class QRect;
class QTabWidget;
class TADOConnection;
class TWFADODataSet;
class TWFDBGrid;

// The counts of one case: its products (all, not prepared, prepared, from the template), its
// notes and the amounts of its products (all, not filled, filled).
class TLicznikiSprawy
{
public:
    explicit TLicznikiSprawy(int sprawaId = 0) : m_sprawaId(sprawaId) {}

    // Points the counters at another case (read again by Odswiez).
    void UstawSprawe(int sprawaId);
    void Wyczysc();
    // Reads the counts of the case; a case without rows in the counter views counts 0.
    void Odswiez(TADOConnection& db);

    int SprawaId() const { return m_sprawaId; }
    int ProduktyWszystkie = 0;
    int ProduktyNiewykonane = 0;
    int ProduktyWykonane = 0;
    int ProduktyZSzablonu = 0;
    int Notatki = 0;
    int KwotyWszystkie = 0;
    int KwotyNiewypelnione = 0;
    int KwotyWypelnione = 0;

private:
    int m_sprawaId = 0;
};

class TFFXSprawa : public TFFormatkaEdit
{
    Q_OBJECT
public:
    static constexpr int Kind = 182;
    static constexpr int ProduktKind = 183;
    static constexpr int NotatkaKind = 184;
    static constexpr int ProduktSlownikKind = 181;
    static const char* const UpdateSql;

    // The operations of the product builder on the current product, as the four connect commands
    // and "Odłącz" run them.
    enum class TOperacjaProduktu
    {
        Przygotuj,
        PodlaczDeklaracje,
        PodlaczPlik,
        PodlaczZeDokumentow,
        Odlacz,
    };
    // The product builder, installed by the layer that builds products; without it the commands
    // say that the function is not available yet. Its failures raise.
    using TBudowniczyProduktu =
        std::function<void(TOperacjaProduktu operacja, QWidget* owner, TADOCommand* command, int produktId)>;
    static void UstawBudowniczegoProduktu(TBudowniczyProduktu budowniczy);

    explicit TFFXSprawa(QWidget* owner = nullptr);

    QLineEdit* ENumer;
    QLineEdit* ESprawaKod;
    QLineEdit* ENazwa;
    QComboBox* EStatusId;
    QLineEdit* EWersja;
    QPlainTextEdit* EOpis;
    QLineEdit* ETyp;
    QLineEdit* EOkresOd;
    QLineEdit* EOkresDo;
    QLineEdit* ETerminZakonczenia;
    QLineEdit* EDataUtworzenia;
    QLineEdit* EStatusSynchronizacji;
    QLineEdit* EDataWyslania;
    QTabWidget* pcSprawa;
    TWFDBGrid* ProduktyDBGrid;
    TWFDBGrid* NotatkiDBGrid;
    TWFDBGrid* KwotyDBGrid;
    QPushButton* ProduktPrzygotujButton;
    QPushButton* ProduktZeDeklaracjiButton;
    QPushButton* ProduktZPlikuButton;
    QPushButton* ProduktZeDokumentowButton;
    QPushButton* ProduktOdlaczButton;
    QPushButton* ProduktDodajButton;
    QPushButton* ProduktUsunButton;
    QPushButton* NotatkaDodajButton;
    QPushButton* NotatkaPoprawButton;
    QPushButton* NotatkaUsunButton;

    TLicznikiSprawy Liczniki;

    // The selected status's id, or -1 when none is selected.
    int Status() const;
    // Selects the status; false when the list has no such status.
    bool UstawStatus(int statusId);
    void WczytajStatusy();
    void OdswiezStan();
    void UstawStatusPoZmianieProduktow();

    void ProduktPrzygotujButtonClick();
    void ProduktZeDeklaracjiButtonClick();
    void ProduktZPlikuButtonClick();
    void ProduktZeDokumentowButtonClick();
    void ProduktOdlaczButtonClick();
    void ProduktDodajButtonClick();
    void ProduktUsunButtonClick();
    void NotatkaDodajButtonClick();
    void NotatkaPoprawButtonClick();
    void NotatkaUsunButtonClick();
    void ProduktyDBGridChangeSelection();
    void ProduktyDBGridDrawCell(TWFDBGrid& grid, int column, QString& text, const QRect& rect, QPainter& canvas);

public Q_SLOTS:
    void BOKClick() override;

protected:
    void PrepareForm(bool prepare) override;
    void ApplyChanges(TParameters* parameters) override;

private:
    void connectProduct(TOperacjaProduktu operacja, const QString& question, const QString& caption);
    void refreshProducts();
    void refreshNotes();
    bool editable() const { return m_statusSynchronizacji == 0; }

    int m_statusSynchronizacji = 255;
    bool m_maProdukty = true;
    bool m_maNotatki = true;
    bool m_produktZSzablonu = false;
    int m_typProduktu = 0;
    bool m_produktPodlaczony = false;
    int m_kolumnaStatusu = -1;
    QString m_wzorProduktow;
    QString m_wzorNotatek;
    QString m_wzorKwot;
    TWFADODataSet* m_produkty;
    TWFADODataSet* m_notatki;
    TWFADODataSet* m_kwoty;
};

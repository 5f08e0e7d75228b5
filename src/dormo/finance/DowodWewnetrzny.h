#pragma once
// An internal document (kind 23): number, date, source, counterparty, two descriptions, its kind
// ("Ilość x Cena" or "Opis pozycji"), the business event it is posted with, and its items. The
// row exists before the form opens (made for the add, reserved for the edit); the form and its
// items work on the caller's command inside its transaction, so a cancelled add leaves nothing
// and a cancelled edit leaves the items and the amount as they were. After a save with
// "Zaksięguj" ticked the document is posted to the ledger (DowodWewnetrznyKsiegowanie.h).

#include <QDate>
#include <QList>

#include "dormo/framework/FormatkaEdit.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QAction;
class QLineEdit;
class QMenu;
class QPushButton;
class QRadioButton;
class QTabWidget;
class TFrHistoriaDokumentu;
class TFrKontrahent;
class TPBNumEdit;
class TWFADODataSet;
class TWFDBGrid;

class TFDowodWewnetrzny : public TFFormatkaEdit
{
    Q_OBJECT
public:
    static constexpr int Kind = 23;
    explicit TFDowodWewnetrzny(QWidget* owner = nullptr);

    QTabWidget* PageControl;
    // "&1) Nagłówek"
    QDateEdit* EData;
    QLineEdit* ENazwa;
    QComboBox* CZrodlo;
    QLineEdit* ENumer;
    TFrKontrahent* FrKontrahent;
    QLineEdit* EOpis1;
    QGroupBox* gbRodzaj;
    QRadioButton* BIloscCena;
    QRadioButton* BOpisPozycji;
    QGroupBox* gbZdarzenie;
    QLineEdit* EKolumna;
    QLineEdit* ETresc;
    QPushButton* BZdarzenie;
    TPBNumEdit* EKwota;
    QCheckBox* cbKwotaSlownie;
    QLineEdit* EOpis2;
    QCheckBox* cbZaksieguj;
    // "&2) Pozycje"
    TWFADODataSet* dsPozycje;
    TWFDBGrid* DBGrid;
    QPushButton* BInsert;
    QPushButton* BUpdate;
    QPushButton* BDel;
    QPushButton* BUsunPozycje;
    // The items grid's popup: the properties of the entry an item of "Opis pozycji" came from.
    QMenu* pmWlasciwosciObiektu;
    QAction* miPokazWlasciwosciDokumentu;
    // "&3) Historia dokumentu"
    TFrHistoriaDokumentu* FrHistoria;

    // The form's insert and update are one update of the row made for it.
    static constexpr const char* SaveSql =
        "update kp_dowod_wewnetrzny set Numer = :ParNumer, Nazwa = :ParNazwa, Data = :ParData, Kwota = :ParKwota, "
        "ID_Kontrahenta = :parID_Kontrahenta, Typ_Kontrahenta = :parTyp_Kontrahenta, "
        "Kontrahent_Nip = :parKontrahent_NIP, Kontrahent_Nazwa = :parKontrahent_Nazwa, "
        "Kontrahent_Adres = :parKontrahent_Adres, Kontrahent_KOD_KRAJU = :parKontrahent_KOD_KRAJU, "
        "Rodzaj = :parRodzaj, Kwota_Slownie = :parKwota_Slownie, Opis1 = :parOpis1, Opis2 = :parOpis2, "
        "ID_Zdarzenia = :parID_Zdarzenia, ID_Zrodla = :parID_Zrodla, Status = :parStatus, Flaga = 0, "
        "ID_Uzytkownika = 0 where ID = :ParID";
    static constexpr const char* AutoNumber = "<Auto>";

    // The total of the document's items by its kind, on the form's connection.
    double RecalcTotal();
    // The texts of the items that refer to ledger entries that no longer exist, joined by ", ".
    QString ItemsWithMissingEntries();
    // The header text of the source ("Dowód wewnętrzny" when the source cannot be read).
    QString SourceHeaderText(int sourceId);
    // Bit 2 for a depreciation source (type 3), bit 1 for an art. 24d one (10, 11), else 0.
    int StatusOfSource(int sourceId);
    void ShowEvent();
    int SelectedSource() const;
    // The document whose save asked for posting ("Zaksięguj"), 0 none: read once its save is
    // committed.
    static int& PostingRequested();

public Q_SLOTS:
    void BOKClick() override;
    void BZdarzenieClick();
    void BIloscCenaClick();
    void CZrodloExit();
    void BInsertClick();
    void BUpdateClick();
    void BDelClick();
    void BUsunPozycjeClick();
    void pmWlasciwosciObiektuPopup();
    void miPokazWlasciwosciDokumentuClick();

protected:
    void PrepareForm(bool prepare) override;
    void ApplyChanges(TParameters* parameters) override;
    void AfterSave() override;
    void FormClose(TCloseAction& action) override;

private:
    void fillSources();
    void layOutGrid();
    void refreshItems();
    void insertPreparedItems();
    void copyItems(int fromId);
    void applyNumbering();
    void itemCommand(const std::function<void()>& command);
    QString m_template;
    QString m_proposedNumber;
    bool m_posted = false;
    int m_sourceRead = 0;
    int m_sourceType = -1;
    QDate m_storedDate;
    QList<int> m_sourceTypes;
    bool m_preparing = false;
    // The entry of the item the popup was opened on.
    int m_entryOfItem = 0;
};

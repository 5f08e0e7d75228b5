#pragma once
// The declaration registers: amounts the user keeps by hand for fields of declarations, of the
// current company or of the current partner. The list (kind 147) and the row editor.

#include <QDate>

#include "dormo/framework/BrowserTree.h"
#include "dormo/framework/FormatkaEdit.h"

class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class TFrKontrahent;
class TFUstalRodzTransHandl;
class TPBNumEdit;

class TFEwidencjaDeklaracjiB : public TFBrowserTree
{
    Q_OBJECT
public:
    explicit TFEwidencjaDeklaracjiB(QWidget* owner = nullptr);

    static constexpr int Kind = 147;
    static constexpr const char* Source =
        "select ID,IDTypuEwidencji, DATA, Kwota, Dotyczy_DEKLARACJI, UWAGI, Opis, IDWLasciciela, "
        "UdzialowiecProgramFirma, Kontrahent_NIP, KOntrahent_Nazwa, NR_DOKUMENTU from KP_V_EWIDENCJA_KWOTY ";
};

class TFEwidencjaDeklaracji : public TFFormatkaEdit
{
    Q_OBJECT
public:
    explicit TFEwidencjaDeklaracji(QWidget* owner = nullptr);

    static constexpr const char* InsertSql =
        "insert into KP_D_EWIDENCJA_KWOTY (IDTypuEwidencji, Data, Kwota, Uwagi, IDWlasciciela, ID_Kontrahenta, "
        "Kontrahent_NIP, Kontrahent_Nazwa, Kontrahent_Adres, KONTRAHENT_KOD_KRAJU, Nr_Dokumentu, DataWystawienia, "
        "DataSprzedazyZakupu, RODZAJ_TRANSAKCJI_HANDLOWEJ, ZWERYF_RODZ_TRANS_HAND) values (:IDTypuEwidencji, :Data, "
        ":Kwota, :Uwagi, :IDWlasciciela, :ID_KONTRAHENTA, :Kontrahent_Nip, :Kontrahent_Nazwa, :Kontrahent_Adres, "
        ":Kontrahent_KOD_KRAJU, :NR_DOKUMENTU, :DataWystawienia, :DataSprzedazyZakupu, :RODZAJ_TRANSAKCJI_HANDLOWEJ, "
        ":ZWERYF_RODZ_TRANS_HAND) returning ID";
    static constexpr const char* UpdateSql =
        "update KP_D_EWIDENCJA_KWOTY set IDTypuEwidencji = :IDTypuEwidencji, Data = :Data, Kwota = :Kwota, Uwagi = "
        ":Uwagi, IDWlasciciela = :IDWlasciciela, ID_Kontrahenta = :ID_KONTRAHENTA, Kontrahent_NIP = :Kontrahent_Nip, "
        "Kontrahent_Nazwa = :Kontrahent_Nazwa, Kontrahent_Adres = :Kontrahent_Adres, KONTRAHENT_KOD_KRAJU = "
        ":Kontrahent_KOD_KRAJU, Nr_Dokumentu = :NR_DOKUMENTU, DataWystawienia = :DataWystawienia, DataSprzedazyZakupu = "
        ":DataSprzedazyZakupu, RODZAJ_TRANSAKCJI_HANDLOWEJ = :RODZAJ_TRANSAKCJI_HANDLOWEJ, ZWERYF_RODZ_TRANS_HAND = "
        ":ZWERYF_RODZ_TRANS_HAND where ID =:ID";

    QLabel* LData;
    QDateEdit* EData;
    QLabel* LDataWystawienia;
    QDateEdit* edDataWystawienia;
    QLabel* LDataSprzedazyZakupu;
    QDateEdit* eDataSprzedazyZakupu;
    QLabel* LNrDokumentu;
    QLineEdit* edNrDokumentu;
    QLineEdit* edTekst;
    QPushButton* bWybierz;
    QPushButton* bUsun;
    TFUstalRodzTransHandl* UstalRodzTransHandl;
    TFrKontrahent* FrKontrahent;
    TPBNumEdit* EKwota;
    QLineEdit* EUwagi;

    int IDTypuEwidencji = 0;
    int IDWlasciciela = 0;

    // The register type: a value equal to the current one changes nothing; otherwise its
    // description is shown (the text stays when the type has no row).
    void SetTypEwidencji(int id);
    void FrIDTypuEwidencjibWybierzClick();
    void bUsunClick();
    void BOKClick() override;

protected:
    void PrepareForm(bool prepare) override;
    void ApplyChanges(TParameters* parameters) override;

private:
    bool partner() const;
};

void RegisterDeclarationRegisters();

#pragma once
// The editor of one business event of the current company (kind 12): the template a new ledger
// entry is prefilled from. The ledger column decides the direction and with it the rate list; the
// VAT type opens the VAT and OSS tabs; a fuel purchase without deduction in the "other costs"
// column books the gross amount.

#include <utility>
#include <vector>

#include <QString>

#include "dormo/framework/FormatkaEdit.h"

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QToolButton;
class TADOConnection;
class TFrKlasyfikacje;
class TFrKontrahent;
class TFUstalRodzTransHandl;
class TWyborStawkiVATUE;
class TWyborTypuVATIOpcji;

namespace dormo::events {

// The ledger columns an event offers for the record kind in the year, with their stored values
// (empty outside the ledger and the rental register).
std::vector<std::pair<QString, int>> KolumnyZdarzenia(int recordKind, int year);
// The column cell of the event list for a stored column text.
QString TekstKolumnyZdarzenia(int recordKind, int year, const QString& stored);
// " -- " below 16481, else "Ctrl+" and the keypad digit.
QString TekstSkrotu(int idSkrotu);
// The text as one line: every line break becomes one blank.
QString JednaLinia(const QString& text);
// Whether the event's VAT rate may be used in the company for the event's kind of document
// (primary or corrective). An event without VAT, a missing event or a rate the company does not
// set is always usable. Reads on the connection (the data module's edit connection when null); a
// failing read raises, so a broken database never lets a switched-off rate through.
bool CzyStawkaZdarzeniaAktywna(int eventId, int companyId, TADOConnection* connection = nullptr);

} // namespace dormo::events

class TFZdarzenie : public TFFormatkaEdit
{
    Q_OBJECT
public:
    explicit TFZdarzenie(QWidget* owner = nullptr);

    static constexpr int Kind = 12;
    static constexpr const char* InsertSql =
        "insert into kp_zdarzenie_gospodarcze "
        "(ID,ID_FIRMY,OPIS,UWAGI,KOLUMNA,STAWKA_VAT,KOREKTA,ODLICZENIE_VAT,"
        "NETTOBRUTTO,typ_VAT,Nie_Rozliczaj,Termin, id_kontrahenta, typ_kontrahenta,TROJSTRONNA,SYM_WALUTY,"
        "KodOdliczeniaVAT,PrzedmiotOpodatkowania,PrzedmiotZTresci, "
        "RODZAJ_TRANSAKCJI_HANDLOWEJ,WARIANT_WSTO,TYP_OSS,"
        "ID_STAWKI_VAT_UE,KRAJ_ROZP_WYS)  values\r\n"
        "(:ID,:ID_FIRMY,:OPIS,:Uwagi,:KOLUMNA,:STAWKA_VAT,:KOREKTA,:ODLICZENIE_VAT,:NETTOBRUTTO,:typ_VAT,"
        ":Nie_Rozliczaj,:Termin, :id_kontrahenta, "
        ":typ_kontrahenta,:TROJSTRONNA,:SYM_WALUTY,:KodOdliczeniaVAT,"
        ":PrzedmiotOpodatkowania,:PrzedmiotZTresci,:RODZAJ_TRANSAKCJI_HANDLOWEJ,:WARIANT_WSTO,:TYP_OSS,"
        ":ID_STAWKI_VAT_UE,:KRAJ_ROZP_WYS)\r\n";
    static constexpr const char* UpdateSql =
        "update kp_zdarzenie_gospodarcze set\r\nOpis=:OPIS,\r\nUwagi=:UWAGI,\r\nKolumna=:KOLUMNA,\r\n"
        "Stawka_vat=:STAWKA_VAT,\r\nkorekta=:KOREKTA,\r\nodliczenie_vat=:ODLICZENIE_VAT,\r\n"
        "nettobrutto=:NETTOBRUTTO,\r\ntyp_vat=:typ_VAT,\r\nnie_rozliczaj=:nie_rozliczaj,\r\ntermin=:termin,"
        "\r\n"
        "id_kontrahenta=:id_kontrahenta,\r\ntyp_kontrahenta=:typ_kontrahenta,\r\nTROJSTRONNA=:TROJSTRONNA,"
        "\r\n"
        "SYM_WALUTY=:SYM_WALUTY,\r\nPrzedmiotOpodatkowania=:PrzedmiotOpodatkowania,\r\n"
        "KodOdliczeniaVAT=:KodOdliczeniaVAT,\r\nPrzedmiotZTresci=:PrzedmiotZTresci,\r\n"
        "RODZAJ_TRANSAKCJI_HANDLOWEJ=:RODZAJ_TRANSAKCJI_HANDLOWEJ,\r\nWARIANT_WSTO=:WARIANT_WSTO,\r\n"
        "TYP_OSS=:TYP_OSS,\r\nID_STAWKI_VAT_UE=:ID_STAWKI_VAT_UE,\r\nKRAJ_ROZP_WYS=:KRAJ_ROZP_WYS\r\nwhere "
        "id=:ID";

    QTabWidget* PageControl;
    QWidget* tsPodstawowe;
    QWidget* tsVAT;
    QWidget* tsKlasyfikacje;
    QWidget* tsPlatnosci;
    QWidget* tsKontrahent;
    QWidget* tsOSS;
    QPlainTextEdit* EOpis;
    QLabel* LKolumna;
    QComboBox* CKolumna;
    QComboBox* SymbolWalutyComboBox;
    QLabel* KlawiszSkrotu;
    QToolButton* BInfoSkrotZdarzenia;
    QGroupBox* rgTrescPrzedmiotuOpodatkowania;
    QRadioButton* rbPrzedmiot[3];
    QPlainTextEdit* EPrzedmiotOpodatkowania;
    TWyborTypuVATIOpcji* TypVAT;
    QPlainTextEdit* EUwagi;
    QComboBox* CStawkaVAT;
    QRadioButton* BPierwotny;
    QRadioButton* BKorygujacy;
    QComboBox* COdliczenieVAT;
    QLabel* xlInformacja;
    QRadioButton* BNetto;
    QRadioButton* BBrutto;
    TFUstalRodzTransHandl* UstalRodzTransHandl;
    TFrKlasyfikacje* FrKlasyfikacje;
    QCheckBox* CNie_Rozliczaj;
    QCheckBox* CZaplacono;
    QDoubleSpinBox* ETermin;
    TFrKontrahent* FrKontrahent;
    TWyborStawkiVATUE* FrStawkiVATUE;
    QComboBox* lbKrajRozpoczeciaWysylki;

    // The record kind the form was prepared for (1 ledger, 2 rental, 3 flat rate).
    int RecordKind = 1;
    // The VAT-type frame's direction before the last column change (255 after construction).
    int RememberedDirection = 255;

    void BOKClick() override;
    // The shortcut text of an event; a failing read raises.
    QString GetShortCut(int id);

public Q_SLOTS:
    void CKolumnaChange();
    void TypVATChange();
    void BPierwotnyClick();
    void BKorygujacyClick();
    void COdliczenieVATChange();
    void CNie_RozliczajClick();
    void CZaplaconoClick();
    void ETerminChange();
    void rgTrescPrzedmiotuOpodatkowaniaClick();
    void EOpisChange(bool fromLoad);
    void BInfoSkrotZdarzeniaClick();

protected:
    void PrepareForm(bool prepare) override;
    void ApplyChanges(TParameters* parameters) override;

private:
    void refillRates();
    void applyGrossRule();
    int subjectIndex() const;
    void setSubjectIndex(int index);
    bool m_loading = false;
};

// Registers the event list, the event form and the bulk-change list.
void RegisterBusinessEvents();

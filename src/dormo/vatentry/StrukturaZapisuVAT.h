#pragma once
// One new VAT sub-entry row of KP_ZAPIS, made beside the entry being edited (the advanced split of
// its main amount) and never shown in a form of its own. The form copies into it what it shows,
// sets the split amounts per rate and the link to the parent, and writes it through its insert
// command: the record fills the command's parameters by name and totals its amounts. Amounts are
// kept to the grosz and exchange rates to six decimals, so what is written is what was set.

#include <array>
#include <cstdint>

#include <QString>

#include "platform/vcl/DateTime.h"

class TParameters;
class TWyborKursowWalutDlaPodatkow;
class TWyborRozliczenia;

namespace dormo::vatentry {
class KSeFValues;
}

class TStrukturaZapisuVAT
{
public:
    // The amounts of one rate: net and VAT, in złoty and in the document's currency. Net-only
    // rates keep their VAT at 0.
    struct TKwotyStawki
    {
        double Netto = 0;
        double VAT = 0;
        double NettoWal = 0;
        double VATWal = 0;
    };
    // The per-rate suffixes in block order: ten with VAT, then five net-only.
    static constexpr int PelneStawki = 10;
    static constexpr int Stawki = 15;
    static const std::array<QString, Stawki>& Sufiksy();

    // Takes the next identifier of counter 8 and the current company.
    TStrukturaZapisuVAT();

    bool Art17bVAT = false;
    bool Art28Art100 = false;
    int bez_odliczenia_typ = 0;
    bool Bez_VAT = false;
    bool CzyNota = false;
    TDateTime Data_Platnosci;
    TDateTime DATA_NALICZENIA_VAT;
    TDateTime DATA_ODBIORU_FAKTURY;
    TDateTime DATA_WYSTAWIENIA_FAKTURY;
    TDateTime DATA_ZAPISU;
    TDateTime DATA_KURSU_PD;
    TDateTime DATA_KURSU_VAT;
    // Filled by the ledger form from "Faktura do paragonu"; not written.
    bool FakturaDoParagonu = false;
    bool FISKALNY = false;
    int ID = 0;
    int ID_FIRMY = 0;
    int ID_KONTRAHENTA = 0;
    int ID_PIERWOTNEGO = 0;
    int ID_REJESTRU_VAT = 0;
    int ID_Samochodu = 0;
    int ID_STAWKI_VAT_UE = -1;
    int IDDokumentuNadrzednego = 0;
    double KURS_PD = 1.0;
    double KURS_ROZLICZENIA = 1.0;
    double KURS_VAT = 1.0;
    QString Kontrahent_Adres;
    QString Kontrahent_Kod_Kraju;
    QString Kontrahent_Nazwa;
    QString Kontrahent_Nip;
    int KodOdliczeniaVAT = 0;
    bool KSeF_Modyfikowany = false;
    QString KSeF_ID;
    TDateTime KSeF_Data_Potwierdzenia;
    TDateTime KSeF_Data_Wyslania;
    std::int8_t KSeF_Zrodlo_Danych = 0;
    QString KSeF_UPO_Reference;
    QString KSeF_UPO_URL;
    QString KOD_STAWKI;
    int Kierunek = 0;
    int KOREKTA = 0;
    double KwotaDoNadrzednego = 0;
    double KwotaDoNadrzednego_Wal = 0;
    QString KRAJ_ROZP_WYS;
    bool Marza = false;
    double MarzaSprzedaz = 0;
    double MarzaSprzedaz_WAL = 0;
    double MarzaZakup = 0;
    double MarzaZakup_WAL = 0;
    TDateTime MIESIAC_ODLICZENIA_VAT;
    bool MP = false;
    double MPP_KwotaDobrowolna = 0;
    double MPP_KwotaVAT = 0;
    std::int8_t MPP_Rodzaj = 0;
    bool nie_rozliczaj = false;
    QString NR_DOKUMENTU;
    QString NR_DOKUMENTU_PIERWOTNEGO;
    int NR_ZAPISU_KSIEGI = 0;
    int NR_ZAPISU_REJESTRU = 0;
    bool NIEFISKALNY = false;
    int ODLICZENIE_VAT = 0;
    QString OPIS_ZDARZENIA;
    QString OpisUslugi;
    QString PrzedmiotOpodatkowania;
    int PRZELICZNIK_KURSU_PD = 1;
    int PRZELICZNIK_KURSU_ROZLICZENIA = 1;
    int PRZELICZNIK_KURSU_VAT = 1;
    bool Przeliczaj = false;
    QString RODZAJ_TRANSAKCJI_HANDLOWEJ;
    int RodzajKwotyDoNadrzednego = -1;
    int RodzajKwotyRozrach = -1;
    int STATUS_KURSU_PD = 0;
    int STATUS_KURSU_VAT = 0;
    QString SYM_WALUTY;
    std::int8_t Typ_OSS = -1;
    bool Tax_Free = false;
    QString TYP_KONTRAHENTA;
    std::int8_t typ_vat = -1;
    bool trojstronna = false;
    bool Uslugi = false;
    // Written to UWAGIVAT, or to UWAGI where the command has no UWAGIVAT.
    QString Uwagi;
    std::int8_t Wariant_WSTO = -1;
    bool Zakup_Paliwa = false;
    bool ZWERYF_RODZ_TRANS_HAND = false;

    // The amounts of the rate with the suffix ("23", "5n", "zw"; letter case ignored). Raises
    // Exception for a suffix that is not one of Sufiksy().
    TKwotyStawki& Kwoty(const QString& sufiks);
    const TKwotyStawki& Kwoty(const QString& sufiks) const;
    // Sets a rate's amounts, each to the grosz. A net-only rate refuses a VAT amount other than 0.
    void UstawKwoty(const QString& sufiks, double netto, double vat, double nettoWal = 0, double vatWal = 0);

    void SetTaxRates(const TWyborKursowWalutDlaPodatkow& rates);
    void SetSettlementRate(const TWyborRozliczenia& settlement);
    void SetKSeF(const dormo::vatentry::KSeFValues& ksef);

    // Totals of the per-rate amounts, each to the grosz.
    double GetNettoWWalucieBazowej() const;
    double GetNettoWWalucieObcej() const;
    double GetVATWWalucieBazowej() const;
    double GetVATWWalucieObcej() const;
    double GetBruttoWWalucieBazowej() const;
    double GetBruttoWWalucieObcej() const;

    // Fills the insert command's parameters by name (letter case ignored). A parameter the
    // command lacks raises the data layer's parameter-not-found error, except the remarks and
    // Bez_VAT, which are written only where the command has them.
    void WriteToParameters(TParameters& parameters) const;

private:
    int indexOf(const QString& sufiks) const;
    std::array<TKwotyStawki, Stawki> m_kwoty{};
};

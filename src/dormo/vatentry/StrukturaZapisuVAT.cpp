#include "dormo/vatentry/StrukturaZapisuVAT.h"

#include <cmath>

#include "dormo/core/Data.h"
#include "dormo/core/Globals.h"
#include "dormo/currencies/KursWalutyZDataEdycja.h"
#include "dormo/currencies/WyborWaluty.h"
#include "dormo/finance/WyborRozliczenia.h"
#include "dormo/vatentry/KSeFValues.h"
#include "platform/db/Parameters.h"
#include "platform/tools/AlgoTools.h"
#include "platform/vcl/Exception.h"

namespace {

constexpr int EntryCounter = 8;

double grosz(double value)
{
    return TAlgoTools::Round(value, 0.01);
}

double sixDecimals(double value)
{
    return TAlgoTools::Round(value, 0.000001);
}

TDateTime dayOf(const QDateTime& moment)
{
    return moment.isValid() ? TDateTime(moment) : TDateTime();
}

// Writes the parameter the command must have: a missing one raises the data layer's error.
void put(TParameters& parameters, const QString& name, TFieldType type, const QVariant& value)
{
    TParameter* parameter = parameters.ParamByName(name);
    parameter->DataType = type;
    parameter->Value = value;
}

void putInt(TParameters& parameters, const QString& name, int value)
{
    put(parameters, name, ftInteger, value);
}

// Flags go as 0 or 1: the columns are integers on both engines.
void putFlag(TParameters& parameters, const QString& name, bool value)
{
    put(parameters, name, ftBoolean, value ? 1 : 0);
}

void putText(TParameters& parameters, const QString& name, const QString& value)
{
    put(parameters, name, ftString, value);
}

void putAmount(TParameters& parameters, const QString& name, double value)
{
    put(parameters, name, ftFloat, grosz(value));
}

void putRate(TParameters& parameters, const QString& name, double value)
{
    put(parameters, name, ftFloat, sixDecimals(value));
}

// A zero date leaves the parameter without a value; the others go as the day.
void putDate(TParameters& parameters, const QString& name, const TDateTime& date)
{
    TDataM::SetOptionalDateParameter(parameters.ParamByName(name),
                                     date.Val == 0.0 ? date : TDateTime(std::floor(date.Val)));
}

void putDateTime(TParameters& parameters, const QString& name, const TDateTime& moment)
{
    put(parameters, name, ftDateTime, moment.Val == 0.0 ? QVariant() : QVariant::fromValue(moment));
}

} // namespace

const std::array<QString, TStrukturaZapisuVAT::Stawki>& TStrukturaZapisuVAT::Sufiksy()
{
    static const std::array<QString, Stawki> suffixes = {
        QStringLiteral("23"), QStringLiteral("22"), QStringLiteral("12"), QStringLiteral("8"),
        QStringLiteral("7"),  QStringLiteral("65"), QStringLiteral("5"),  QStringLiteral("5n"),
        QStringLiteral("4"),  QStringLiteral("3"),  QStringLiteral("0"),  QStringLiteral("0e"),
        QStringLiteral("zw"), QStringLiteral("np"), QStringLiteral("dk")};
    return suffixes;
}

TStrukturaZapisuVAT::TStrukturaZapisuVAT()
    : ID(DataM->NextMaxID(EntryCounter) + 1), ID_FIRMY(TAktualnaFirma::ID)
{
}

int TStrukturaZapisuVAT::indexOf(const QString& sufiks) const
{
    const QString wanted = sufiks.toLower();
    for (int i = 0; i < Stawki; ++i)
        if (Sufiksy()[std::size_t(i)] == wanted)
            return i;
    throw Exception(QStringLiteral("Nieznana stawka VAT '%1' pozycji VAT").arg(sufiks));
}

TStrukturaZapisuVAT::TKwotyStawki& TStrukturaZapisuVAT::Kwoty(const QString& sufiks)
{
    return m_kwoty[std::size_t(indexOf(sufiks))];
}

const TStrukturaZapisuVAT::TKwotyStawki& TStrukturaZapisuVAT::Kwoty(const QString& sufiks) const
{
    return m_kwoty[std::size_t(indexOf(sufiks))];
}

void TStrukturaZapisuVAT::UstawKwoty(const QString& sufiks, double netto, double vat, double nettoWal, double vatWal)
{
    const int index = indexOf(sufiks);
    if (index >= PelneStawki && (vat != 0 || vatWal != 0))
        throw Exception(QStringLiteral("Stawka VAT '%1' nie ma kwoty VAT").arg(sufiks));
    m_kwoty[std::size_t(index)] = {grosz(netto), grosz(vat), grosz(nettoWal), grosz(vatWal)};
}

void TStrukturaZapisuVAT::SetTaxRates(const TWyborKursowWalutDlaPodatkow& rates)
{
    KURS_PD = rates.KursPIT->GetRate();
    PRZELICZNIK_KURSU_PD = rates.KursPIT->GetMultiplier();
    DATA_KURSU_PD = dayOf(rates.KursPIT->GetRateDate());
    STATUS_KURSU_PD = rates.KursPIT->GetCheckMode();
    KURS_VAT = rates.KursVAT->GetRate();
    PRZELICZNIK_KURSU_VAT = rates.KursVAT->GetMultiplier();
    DATA_KURSU_VAT = dayOf(rates.KursVAT->GetRateDate());
    STATUS_KURSU_VAT = rates.KursVAT->GetCheckMode();
    SYM_WALUTY = rates.GetCurrency();
}

void TStrukturaZapisuVAT::SetSettlementRate(const TWyborRozliczenia& settlement)
{
    KURS_ROZLICZENIA = settlement.Kurs->GetRate();
    PRZELICZNIK_KURSU_ROZLICZENIA = settlement.Kurs->GetMultiplier();
}

void TStrukturaZapisuVAT::SetKSeF(const dormo::vatentry::KSeFValues& ksef)
{
    KSeF_ID = ksef.KSeFId();
    KSeF_Data_Potwierdzenia = ksef.ConfirmationDate();
    KSeF_Data_Wyslania = ksef.SendingDate();
    KSeF_UPO_URL = ksef.UpoUrl();
    KSeF_UPO_Reference = ksef.UpoReference();
    KSeF_Zrodlo_Danych = std::int8_t(ksef.DataSource());
    KSeF_Modyfikowany = ksef.Modified();
}

double TStrukturaZapisuVAT::GetNettoWWalucieBazowej() const
{
    double sum = 0;
    for (const TKwotyStawki& kwoty : m_kwoty)
        sum += kwoty.Netto;
    return grosz(sum);
}

double TStrukturaZapisuVAT::GetNettoWWalucieObcej() const
{
    double sum = 0;
    for (const TKwotyStawki& kwoty : m_kwoty)
        sum += kwoty.NettoWal;
    return grosz(sum);
}

double TStrukturaZapisuVAT::GetVATWWalucieBazowej() const
{
    double sum = 0;
    for (int i = 0; i < PelneStawki; ++i)
        sum += m_kwoty[std::size_t(i)].VAT;
    return grosz(sum);
}

double TStrukturaZapisuVAT::GetVATWWalucieObcej() const
{
    double sum = 0;
    for (int i = 0; i < PelneStawki; ++i)
        sum += m_kwoty[std::size_t(i)].VATWal;
    return grosz(sum);
}

double TStrukturaZapisuVAT::GetBruttoWWalucieBazowej() const
{
    return grosz(GetNettoWWalucieBazowej() + GetVATWWalucieBazowej());
}

double TStrukturaZapisuVAT::GetBruttoWWalucieObcej() const
{
    return grosz(GetNettoWWalucieObcej() + GetVATWWalucieObcej());
}

void TStrukturaZapisuVAT::WriteToParameters(TParameters& p) const
{
    putInt(p, QStringLiteral("ID"), ID);
    putInt(p, QStringLiteral("ID_KONTRAHENTA"), ID_KONTRAHENTA);
    putInt(p, QStringLiteral("ID_FIRMY"), ID_FIRMY);
    putInt(p, QStringLiteral("ID_PIERWOTNEGO"), ID_PIERWOTNEGO);
    putInt(p, QStringLiteral("IDDokumentuNadrzednego"), IDDokumentuNadrzednego);
    putInt(p, QStringLiteral("ID_REJESTRU_VAT"), ID_REJESTRU_VAT);
    putInt(p, QStringLiteral("ID_Samochodu"), ID_Samochodu);

    putDate(p, QStringLiteral("DATA_ZAPISU"), DATA_ZAPISU);
    putDate(p, QStringLiteral("DATA_ODBIORU_FAKTURY"), DATA_ODBIORU_FAKTURY);
    putDate(p, QStringLiteral("DATA_NALICZENIA_VAT"), DATA_NALICZENIA_VAT);
    putDate(p, QStringLiteral("DATA_WYSTAWIENIA_FAKTURY"), DATA_WYSTAWIENIA_FAKTURY);
    putDate(p, QStringLiteral("MIESIAC_ODLICZENIA_VAT"), MIESIAC_ODLICZENIA_VAT);
    putDate(p, QStringLiteral("Data_Platnosci"), Data_Platnosci);

    putText(p, QStringLiteral("OPIS_ZDARZENIA"), OPIS_ZDARZENIA);
    putText(p, QStringLiteral("NR_DOKUMENTU"), NR_DOKUMENTU);
    putText(p, QStringLiteral("PrzedmiotOpodatkowania"), PrzedmiotOpodatkowania);
    putText(p, QStringLiteral("NR_DOKUMENTU_PIERWOTNEGO"), NR_DOKUMENTU_PIERWOTNEGO);
    putInt(p, QStringLiteral("NR_ZAPISU_KSIEGI"), NR_ZAPISU_KSIEGI);
    putInt(p, QStringLiteral("NR_ZAPISU_REJESTRU"), NR_ZAPISU_REJESTRU);
    putInt(p, QStringLiteral("RodzajKwotyDoNadrzednego"), RodzajKwotyDoNadrzednego);
    putInt(p, QStringLiteral("RodzajKwotyRozrach"), RodzajKwotyRozrach);
    putAmount(p, QStringLiteral("KwotaDoNadrzednego"), KwotaDoNadrzednego);
    putAmount(p, QStringLiteral("KwotaDoNadrzednego_Wal"), KwotaDoNadrzednego_Wal);
    putInt(p, QStringLiteral("KOREKTA"), KOREKTA);
    putInt(p, QStringLiteral("ODLICZENIE_VAT"), ODLICZENIE_VAT);
    putInt(p, QStringLiteral("bez_odliczenia_typ"), bez_odliczenia_typ);
    putInt(p, QStringLiteral("KodOdliczeniaVAT"), KodOdliczeniaVAT);

    if (p.FindParam(QStringLiteral("UWAGIVAT")))
        putText(p, QStringLiteral("UWAGIVAT"), Uwagi);
    else if (p.FindParam(QStringLiteral("UWAGI")))
        putText(p, QStringLiteral("UWAGI"), Uwagi);

    putText(p, QStringLiteral("Kontrahent_Nip"), Kontrahent_Nip);
    putText(p, QStringLiteral("Kontrahent_Kod_Kraju"), Kontrahent_Kod_Kraju);
    putText(p, QStringLiteral("Kontrahent_Nazwa"), Kontrahent_Nazwa);
    putText(p, QStringLiteral("Kontrahent_Adres"), Kontrahent_Adres);
    putText(p, QStringLiteral("TYP_KONTRAHENTA"), TYP_KONTRAHENTA);
    putFlag(p, QStringLiteral("Zakup_Paliwa"), Zakup_Paliwa);
    if (p.FindParam(QStringLiteral("Bez_VAT")))
        putFlag(p, QStringLiteral("Bez_VAT"), Bez_VAT);
    putFlag(p, QStringLiteral("Tax_Free"), Tax_Free);
    putInt(p, QStringLiteral("Kierunek"), Kierunek);
    putFlag(p, QStringLiteral("MP"), MP);
    putText(p, QStringLiteral("KOD_STAWKI"), KOD_STAWKI);
    putFlag(p, QStringLiteral("Przeliczaj"), Przeliczaj);

    for (int i = 0; i < Stawki; ++i)
        putAmount(p, u'n' + Sufiksy()[std::size_t(i)], m_kwoty[std::size_t(i)].Netto);
    for (int i = 0; i < PelneStawki; ++i)
        putAmount(p, u'v' + Sufiksy()[std::size_t(i)], m_kwoty[std::size_t(i)].VAT);
    for (int i = 0; i < Stawki; ++i)
        putAmount(p, u'n' + Sufiksy()[std::size_t(i)] + QStringLiteral("_WAL"), m_kwoty[std::size_t(i)].NettoWal);
    for (int i = 0; i < PelneStawki; ++i)
        putAmount(p, u'v' + Sufiksy()[std::size_t(i)] + QStringLiteral("_WAL"), m_kwoty[std::size_t(i)].VATWal);

    putFlag(p, QStringLiteral("nie_rozliczaj"), nie_rozliczaj);
    putInt(p, QStringLiteral("typ_vat"), typ_vat);
    putInt(p, QStringLiteral("Wariant_WSTO"), std::max<int>(Wariant_WSTO, 0));
    putInt(p, QStringLiteral("Typ_OSS"), std::max<int>(Typ_OSS, 0));
    putFlag(p, QStringLiteral("trojstronna"), trojstronna);
    putFlag(p, QStringLiteral("FISKALNY"), FISKALNY);
    putFlag(p, QStringLiteral("NIEFISKALNY"), NIEFISKALNY);
    putFlag(p, QStringLiteral("Marza"), Marza);
    putAmount(p, QStringLiteral("MarzaSprzedaz"), MarzaSprzedaz);
    putAmount(p, QStringLiteral("MarzaSprzedaz_WAL"), MarzaSprzedaz_WAL);
    putAmount(p, QStringLiteral("MarzaZakup"), MarzaZakup);
    putAmount(p, QStringLiteral("MarzaZakup_WAL"), MarzaZakup_WAL);
    putFlag(p, QStringLiteral("CzyNota"), CzyNota);
    putFlag(p, QStringLiteral("Art28Art100"), Art28Art100);
    putFlag(p, QStringLiteral("Uslugi"), Uslugi);
    putText(p, QStringLiteral("OpisUslugi"), OpisUslugi);

    putRate(p, QStringLiteral("KURS_ROZLICZENIA"), KURS_ROZLICZENIA);
    putInt(p, QStringLiteral("PRZELICZNIK_KURSU_ROZLICZENIA"), PRZELICZNIK_KURSU_ROZLICZENIA);
    putRate(p, QStringLiteral("KURS_PD"), KURS_PD);
    putInt(p, QStringLiteral("PRZELICZNIK_KURSU_PD"), PRZELICZNIK_KURSU_PD);
    putDate(p, QStringLiteral("DATA_KURSU_PD"), DATA_KURSU_PD);
    putRate(p, QStringLiteral("KURS_VAT"), KURS_VAT);
    putInt(p, QStringLiteral("PRZELICZNIK_KURSU_VAT"), PRZELICZNIK_KURSU_VAT);
    putDate(p, QStringLiteral("DATA_KURSU_VAT"), DATA_KURSU_VAT);
    putText(p, QStringLiteral("SYM_WALUTY"), SYM_WALUTY);
    putInt(p, QStringLiteral("STATUS_KURSU_PD"), STATUS_KURSU_PD);
    putInt(p, QStringLiteral("STATUS_KURSU_VAT"), STATUS_KURSU_VAT);

    putAmount(p, QStringLiteral("Wartosc"), GetBruttoWWalucieBazowej());
    putAmount(p, QStringLiteral("Wartosc_WAL"), GetBruttoWWalucieObcej());
    putAmount(p, QStringLiteral("WARTOSC_NETTO"), GetNettoWWalucieBazowej());
    putAmount(p, QStringLiteral("WARTOSC_NETTO_WAL"), GetNettoWWalucieObcej());
    putAmount(p, QStringLiteral("WARTOSC_VAT"), GetVATWWalucieBazowej());
    putAmount(p, QStringLiteral("WARTOSC_VAT_WAL"), GetVATWWalucieObcej());

    putInt(p, QStringLiteral("MPP_Rodzaj"), MPP_Rodzaj);
    putAmount(p, QStringLiteral("MPP_KwotaVAT"), MPP_KwotaVAT);
    putAmount(p, QStringLiteral("MPP_KwotaDobrowolna"), MPP_KwotaDobrowolna);
    putText(p, QStringLiteral("RODZAJ_TRANSAKCJI_HANDLOWEJ"), RODZAJ_TRANSAKCJI_HANDLOWEJ);
    putFlag(p, QStringLiteral("ZWERYF_RODZ_TRANS_HAND"), ZWERYF_RODZ_TRANS_HAND);

    put(p, QStringLiteral("ID_STAWKI_VAT_UE"), ftInteger, ID_STAWKI_VAT_UE == -1 ? QVariant() : QVariant(ID_STAWKI_VAT_UE));
    put(p, QStringLiteral("KRAJ_ROZP_WYS"), ftString, KRAJ_ROZP_WYS.isEmpty() ? QVariant() : QVariant(KRAJ_ROZP_WYS));

    putInt(p, QStringLiteral("KSeF_Zrodlo_Danych"), KSeF_Zrodlo_Danych);
    putText(p, QStringLiteral("KSeF_ID"), KSeF_ID);
    putDateTime(p, QStringLiteral("KSeF_Data_Potwierdzenia"), KSeF_Data_Potwierdzenia);
    putDateTime(p, QStringLiteral("KSeF_Data_Wyslania"), KSeF_Data_Wyslania);
    putFlag(p, QStringLiteral("KSeF_Modyfikowany"), KSeF_Modyfikowany);
    putText(p, QStringLiteral("KSeF_UPO_URL"), KSeF_UPO_URL);
    putText(p, QStringLiteral("KSeF_UPO_Reference"), KSeF_UPO_Reference);

    putFlag(p, QStringLiteral("Art17bVAT"), Art17bVAT);
}

#pragma once
// The month's settlement with ZUS as the payer program imports it: one ZUSDRA (the payer's summary)
// with a ZUSRCA per insured person and a ZUSRSA per person with benefits or breaks, read from the
// stored results of payroll lists and contract bills and from the bases of the partners settled
// with the company; and the yearly business data of the partners who use Mały ZUS Plus.

#include <array>

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>

class TADOConnection;
struct TPlatnikZUS;
struct TWersjaKEDU;

// The amounts exchanged with the settlement export: 0-2 the accident, FP and FGŚP rates going in;
// 3-18 the contributions coming back (see TKwotyZUS).
using TWartosciZUS = std::array<double, 20>;

struct TUbezpieczonyZUS
{
    char Zrodlo = 'P'; // 'P' employee or contractor, 'U' partner, 'W' co-worker, 'Z' health only
    int Id = 0;
    QString Nazwisko;
    QString Imie;
    QString Pesel;
    QString Nip;
    QDate DataUrodzenia;
    QString KodTytulu;
    double PodstawaER = 0; // pension and disability base
    double PodstawaCW = 0; // sickness and accident base
    double PodstawaZD = 0; // health base
    // The insured's parts, then the payer's.
    double EU = 0, RU = 0, CU = 0, WU = 0;
    double EP = 0, RP = 0, CP = 0, WP = 0;
    double Zdrowotne = 0;
    double FP = 0;
    double FGSP = 0;
    bool Wlasciciel() const { return Zrodlo != 'P'; }
    double Spoleczne() const { return EU + RU + CU + WU + EP + RP + CP + WP; }
};

struct TSwiadczenieZUS
{
    QString Nazwisko;
    QString Imie;
    QString Pesel;
    QString KodTytulu; // the insured's title code, under which the benefit is reported
    QString Kod;
    QDate Od;
    QDate Do;
    int Dni = 0;
    double Kwota = 0;
};

struct TRozliczenieZUS
{
    QList<TUbezpieczonyZUS> Ubezpieczeni;
    QList<TSwiadczenieZUS> Swiadczenia;
    bool Pusty() const { return Ubezpieczeni.isEmpty() && Swiadczenia.isEmpty(); }
};

struct TDaneMalegoZUS
{
    TUbezpieczonyZUS Osoba;
    int Rok = 0;
    double Przychod = 0;
    double Dochod = 0;
    // The social contributions' base the year's figures give (filled by the caller that decides
    // who the file is for).
    double Podstawa = 0;
};

namespace zusexport {

// The company's settlement of the month (first to last day): employees of the month's payroll
// lists, contract bills dated in the month and the partners settled with the company; a failed
// read raises. rates: the accident rate and the FP rate of the month (partners' accident and FP).
TRozliczenieZUS RozliczenieFirmy(TADOConnection& connection, int idFirmy, const QDate& first, const QDate& last,
                                 double wypadkowe, double fp);
// A partner's own settlement: his contributions from his bases and his benefits of the month.
TRozliczenieZUS RozliczenieUdzialowca(TADOConnection& connection, int idUdzialowca, const QDate& first,
                                      const QDate& last, double wypadkowe, double fp);
// The payer block of a partner settling for himself.
TPlatnikZUS PlatnikUdzialowiec(TADOConnection& connection, int idUdzialowca);

// Fills elements 3-18 of the values from the settlement: employees' payer and insured parts, FP
// and FGŚP; the owners' contributions in 9-13.
void WypelnijWartosci(const TRozliczenieZUS& rozliczenie, TWartosciZUS& wartosci);

// The KEDU file of the settlement of the month.
QByteArray PlikRozliczenia(const TWersjaKEDU& wersja, const TPlatnikZUS& platnik, const TRozliczenieZUS& rozliczenie,
                           const QDate& first, const QDate& wypelniono);

// The yearly Mały ZUS Plus data of one partner (all: of every partner linked to the company)
// for the year; partners without data for the year are left out.
QList<TDaneMalegoZUS> DaneMalegoZUS(TADOConnection& connection, int id, bool czyFirma, int rok);
QByteArray PlikMalegoZUS(const TWersjaKEDU& wersja, const QList<TDaneMalegoZUS>& dane, const QDate& wypelniono);

} // namespace zusexport

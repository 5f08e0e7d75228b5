#pragma once
// Art. 24d of the personal income-tax act (in force 2013–2015): a cost booked from 2013 and not
// paid by its term leaves the costs at the end of the term's month for its unpaid share
// (unpaid × cost / gross); a later payment books its share back in the payment's month; a
// reversal above the month's costs goes to revenue (ust. 5). The act of 9 October 2015 repealing
// art. 24d from 1 January 2016 (Dz.U. 2015 poz. 1932) keeps, for costs reversed before 2016 and
// paid later, their booking back in the month of payment; a term after 2015 reverses nothing.
//
// The state is computed on demand from the entries, their settlements and the items of the
// internal documents that already reversed or booked back (sources of type 10 costs and 11
// revenue), so nothing is stored beside the ledger and nothing can go stale. Entries out of the
// rule: sales, the buffer, child positions, entries not settled, entries marked "Nie podlega
// art 24d PDOF" and the write-off entries themselves (STATUS bit 4). The purchase of a fixed
// asset (its acceptance, a modernisation, an expenditure grouped into one) puts its cost into the
// books through the booked depreciation instalments, which the rule reaches as well: once its
// term has passed, the unpaid share of the instalments booked so far leaves the costs and each
// later instalment follows, as far as the document bought the asset; instalments booked after 2015
// are not reversed. Assets marked "Nie podlega art 24d PDOF", and assets whose links to documents
// the user has not verified, are left out until verified. The company's control start (option
// "Miesiac24dPDOF", first day of a month; 2100 switches the control off) takes everything before
// it as done.

#include <QDate>
#include <QString>
#include <vector>

class TADOConnection;

namespace dormo::database {

// The last day of the month in which an unpaid cost falls due: payment date + 30 days when the
// payment term is at most 60 days from the document date (or before it), else the document date
// + 90 days.
QDate TerminKorekty24d(const QDate& documentDate, const QDate& paymentDate);

// One entry's amount still to reverse (negative) or book back (positive) at a month's end.
struct TKorekta24d
{
    int IdZapisu = 0;
    QString NrDokumentu;
    QDate DataZapisu;
    double KorektaBiezaca = 0.0;
};

// The corrections of the company's entries at the date (the end of its month counts), in the
// order of the entries' dates; entries without a correction are left out.
std::vector<TKorekta24d> Korekty24d(TADOConnection& connection, int companyId, const QDate& date);
// The first month (its first day), from the control start to the date's month, that leaves a
// correction undone; invalid when none does.
QDate MiesiacZaleglych24d(TADOConnection& connection, int companyId, const QDate& date);
// The company's entries for which the rule checks the costs at the end of the date's month (the
// month of their term, or of a payment after it): those whose change there is still to be made
// (needingAction) or those already in order. Empty while the control is off or not yet started.
std::vector<int> ZapisyKontroli24d(TADOConnection& connection, int companyId, const QDate& date, bool needingAction);
// The first day the company's control runs from; 2100-01-01 when it is switched off.
QDate PoczatekKontroli24d(TADOConnection& connection, int companyId);

// Stores the entry's KwotaDoWyksiegowan (what its term takes out of the costs, from the payments
// made by then; 0 when paid in time) and DataWyksiegowan (the term); both null for an entry out of
// the rule. A failure raises.
void AktualizujZapis24d(TADOConnection& connection, int entryId);

// The month's revenue (columns 7, 8) and costs (10 to 14 and 17) of the company's posted main
// entries from `from` to `to`, both inclusive.
void PrzychodyIKoszty(TADOConnection& connection, int companyId, const QDate& from, const QDate& to,
                      double& revenue, double& costs);

// One row of the art. 24d discrepancies: a company (Punkt 0, its name), or a document of a kind
// (1 to 7, 9) with the row the repair works on: an entry (TypPozycji 8), an internal document
// (23) or its item (120).
struct TBlad24d
{
    int Id = 0;
    int Punkt = 0;
    int TypPozycji = 0;
    QDate Data;
    QString Numer;
    QString Nazwa;
};
// The discrepancies up to the date of the company (0: every company given to the user), each
// company's row before its documents, companies by name, kinds in order.
std::vector<TBlad24d> Bledy24d(TADOConnection& connection, int companyId, const QDate& date, int userId);

// One row of an object's art. 24d operations, in the order shown: the booking of the cost (Typ 8),
// its payment term (1000), the payments (36), the month ends at which the rule asks for a change
// of the costs (1001), the internal documents that made it (23), the start of the company's
// control (-100) and, for a fixed asset, its booked instalments (1002).
struct TOperacja24d
{
    QDate Data;
    QString OpisTypu;
    QString NrDokumentu;
    double Kwota = 0.0;
    double Zaplacono = 0.0;
    double ZaplaconoNarast = 0.0;
    double PozostaloDoZapl = 0.0;
    double DoZaksWKoszty = 0.0;
    double Kolumna10 = 0.0;
    double Kolumna8 = 0.0;
    double Kolumna10PoZaks = 0.0;
    double Kolumna8PoZaks = 0.0;
    double NarastajacoZaks = 0.0;
    double PozostaloPoZaks = 0.0;
    double KorektaBiezaca = 0.0;
    QString Uwagi;
    int Typ = 0;
    int IDOperacji = 0;
};
// The operations of an entry; none when the entry does not exist or books no cost.
std::vector<TOperacja24d> OperacjeZapisu24d(TADOConnection& connection, int entryId);
// The operations of a fixed asset: those of the entry its acceptance is linked to, with the
// asset's booked instalments (1002) as far as that entry bought it, which bring its cost into the
// books and which the rule follows; none when the acceptance is linked to no entry.
std::vector<TOperacja24d> OperacjeSrodka24d(TADOConnection& connection, int assetId);

// The links of the assets' acceptance and modernisation operations (not those grouped from
// expenditures) and of their expenditures to purchase documents, as a query of ID_SRODKA,
// ID_ZAPISU (0: no document) and ZWERYFIKOWANE (0: the user has not confirmed the link, or its
// absence).
QString SrodkiPowiazania24d();
// The asset's links without a document that the user has not confirmed, and its links to a
// document that the user has not verified.
int NieprzypisaneDokumentyST(TADOConnection& connection, int assetId);
int NiezweryfikowaneDokumentyST(TADOConnection& connection, int assetId);

// One row of the assets whose links need the user's verification: a company (IdFirmy 0, Id the
// company) or one of its assets (Id the asset) with whether all its links are verified and all
// have a document.
struct TSrodekDoWeryfikacji24d
{
    int Id = 0;
    int IdFirmy = 0;
    QString Nazwa;
    bool Zweryfikowane = true;
    bool DokumentPrzypisany = true;
};
// The assets of the company (0: every company given to the user) with an unverified link, each
// company's row before its assets, companies by name; assets excluded from the rule are left out.
std::vector<TSrodekDoWeryfikacji24d> SrodkiDoWeryfikacji24d(TADOConnection& connection, int companyId, int userId);

// Registers KP_CzySaZapisyDoWyksiegowania (@IDFirmy, @Data, @Tryb: 0 counts Biezace and
// Przeterminowane; 1 MIESIAC; 2 ID_ZAPISU, NR_DOKUMENTU, KorektaBiezaca; 3 DO_WYKSIEGOWANIA;
// 6 one row when any correction waits), KP_RozlozNaWyksZaks (@IDFirmy, @Data, @KosztyGr: the
// rows of mode 2 split into the costs set, which takes no more than the month's costs in grosze,
// and the revenue set with the rest as positive amounts), KP_PIT5Oblicz (@IDFirmy, @DataOd,
// @DataDo: one row Przychod, Koszty), KP_KolumnyWyksiegowujacego (@IDDW, @Tryb: one row K07, K08,
// K10 … K14, the ledger columns a write-off document books), KP_ListaBlednych24dPDOF (@IDFirmy,
// @Data, @Zakres, @IDUzytkownika: the rows of Bledy24d as ID, Punkt, TypPozycji, Data, Numer, Nazwa),
// KP_ListaRozliczenZapisu and KP_ListaRozliczenST (@pIDZapisu, @pDataKoncowa, @pListaZaleglych:
// the rows of OperacjeZapisu24d / OperacjeSrodka24d up to the date, with DataWykonania, the
// moment they were computed), KP_24D_PRZYPISANIE_ST_DO_ZAPISOW (@IDFirmy, @IDUzytkownika: the rows
// of SrodkiDoWeryfikacji24d as ID, ID_FIRMY, NAZWA_PELNA, ZWERYFIKOWANE, DOKUMENT_PRZYPISANY; the
// last two null on a company's row).
void RegisterArt24dProcedures();

} // namespace dormo::database

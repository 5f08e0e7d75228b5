#pragma once
// The summary information on intra-Community transactions computed from the entries, the families
// "VATUE" (the information of a period), "VATUEK" (its correction: the rows whose state differs
// from the corrected information's) and "VAT26" (the notice of the cars used only in the
// business). The entries of the company and of the activities whose VAT it files are read once, in
// one pass over the period: each entry once, an entry split into VAT positions by its positions,
// each by its own VAT type; the buffer (negative company) stays out. Rows are summed exactly in
// grosze per part, country, number and the triangular mark, then rounded to whole złoty.

#include <optional>

#include <QDate>
#include <QList>
#include <QMap>
#include <QSet>
#include <QString>

class TADOConnection;

namespace dormo::database {

// The part of the information a transaction goes to: C supplies (WDT), D acquisitions (WNT),
// E services (art. 100 ust. 1 pkt 4).
enum class VatUeCzesc
{
    C,
    D,
    E,
};

// The country code and VAT number a row is listed under, or why the transaction cannot be listed.
struct VatUeKontrahent
{
    QString kraj;
    QString numer;
    QString blad; // empty when the row can be listed
};

// The contractor's country and VAT number as the information writes them: Greece as EL, Northern
// Ireland (XI) for goods when the number says so, the number without its country prefix. The
// member states are those of `krajeUE`; the document number goes into the messages.
VatUeKontrahent KrajINumerVatUe(VatUeCzesc czesc, const QString& kraj, const QString& numer, const QSet<QString>& krajeUE,
                                const QString& dokument);

struct VatUeWiersz
{
    VatUeCzesc czesc = VatUeCzesc::C;
    QString kraj;
    QString numer;
    bool trojstronna = false;
    qint64 kwota = 0; // whole złoty

    // The key a row is compared by between an information and its correction.
    QString Klucz() const;
    friend bool operator==(const VatUeWiersz&, const VatUeWiersz&) = default;
};

struct VatUeKomunikat
{
    QString typ; // E, W
    QString nazwa;
    QString tekst;
};

struct VatUeWynik
{
    QList<VatUeWiersz> wiersze; // by part, country, number, mark
    QList<VatUeKomunikat> komunikaty;
};

// The rows of the period from the entries of the companies.
VatUeWynik SumVatUeRows(TADOConnection& connection, const QList<int>& companies, const QDate& from, const QDate& to);

// The rows a stored information states: a VAT-UE its own rows, a VAT-UEK the state of the
// information it corrects with its changes made.
QList<VatUeWiersz> StanInformacjiVatUe(TADOConnection& connection, int declarationId);

// The rows of the correction: each key whose amount differs, with the row it had and the one it
// gets (either may be missing).
struct VatUeKorekta
{
    std::optional<VatUeWiersz> bylo;
    std::optional<VatUeWiersz> jest;
};
QList<VatUeKorekta> KorektaVatUe(const QList<VatUeWiersz>& bylo, const QList<VatUeWiersz>& jest);

void RegisterVatUeDeclarationFamilies();

} // namespace dormo::database

#include "database/procedures/VatRegisters.h"

#include <QVariantMap>

#include "platform/db/ADOConnection.h"
#include "platform/db/ProcedureRegistry.h"
#include "platform/vcl/Exception.h"

namespace dormo::database {

namespace {

struct RegisterRow
{
    int company = 0;
    QString name;
    QString symbol;
    int documents = 0;
};

RegisterRow readRegister(TADOConnection& connection, int id)
{
    const auto rows = connection.Query(
        QStringLiteral("select ID_FIRMY, NAZWA, SkrotNazwy, RODZAJ_DOKUMENTU from KP_REJESTR_VAT where ID = :id"),
        {{QStringLiteral("id"), id}});
    if (!rows || rows->AtEnd()) throw EADOError(QStringLiteral("Nie ma rejestru VAT o numerze %1.").arg(id));
    return {rows->Value(0).toInt(), rows->Value(1).toString().trimmed(), rows->Value(2).toString().trimmed(),
            rows->Value(3).toInt()};
}

void setDocuments(TADOConnection& connection, int id, int documents)
{
    connection.Exec(QStringLiteral("update KP_REJESTR_VAT set RODZAJ_DOKUMENTU = :rodzaj, RODZAJ_DOKUMENTU_TEKST = :tekst "
                                   "where ID = :id"),
                    {{QStringLiteral("rodzaj"), documents},
                     {QStringLiteral("tekst"), RodzajDokumentuTekst(documents)},
                     {QStringLiteral("id"), id}});
}

QString joined(const QStringList& words)
{
    return words.join(QStringLiteral(" i "));
}

} // namespace

const QStringList& WariantyVAT7()
{
    static const QStringList texts{QStringLiteral("Brak"),
                                   QStringLiteral("Dostawa towarów/usług"),
                                   QStringLiteral("Nabycie - pozostałe"),
                                   QStringLiteral("Nabycie ŚT - krajowy"),
                                   QStringLiteral("Nabycie ŚT - WNT"),
                                   QStringLiteral("Nabycie - odwrotne obciążenie")};
    return texts;
}

const QStringList& WariantyWSTO()
{
    static const QStringList texts{QStringLiteral("Brak"), QStringLiteral("Procedura importu IOSS"),
                                   QStringLiteral("Procedura unijna OSS")};
    return texts;
}

QString WariantVAT7Tekst(int wariant)
{
    return WariantyVAT7().value(wariant);
}

QString RodzajDokumentuTekst(int rodzaj)
{
    QStringList words;
    if (rodzaj & 1) words << QStringLiteral("pierwotne");
    if (rodzaj & 2) words << QStringLiteral("korygujące");
    return joined(words);
}

QString PrzeniesienieZapisuTekst(int przeniesienie)
{
    QStringList words;
    if (przeniesienie & 1) words << QStringLiteral("sprzedaż");
    if (przeniesienie & 2) words << QStringLiteral("towary");
    if (przeniesienie & 4) words << QStringLiteral("koszty");
    return joined(words);
}

namespace {

// A company's registers copied from the template's rows; the caller adds how the ledger entries
// are taken over, the template's rows and the company.
QString fromTemplate(const char* takenOver)
{
    return QStringLiteral("insert into KP_REJESTR_VAT (ID_FIRMY, NAZWA, SkrotNazwy, WARIANT_VAT7, WARIANT_VAT7_TEKST, "
                          "RODZAJ_DOKUMENTU, RODZAJ_DOKUMENTU_TEKST, PRZENIESIENIE_ZAPISU, PRZENIESIENIE_ZAPISU_TEKST, "
                          "TRYB_ODLICZENIA, WARIANT_WSTO) select F.ID_FIRMY, W.NAZWA, W.SkrotNazwy, W.WARIANT_VAT7, "
                          "W.WARIANT_VAT7_TEKST, W.RODZAJ_DOKUMENTU, W.RODZAJ_DOKUMENTU_TEKST, ") +
           QString::fromLatin1(takenOver) + QStringLiteral(", W.TRYB_ODLICZENIA, W.WARIANT_WSTO ");
}

} // namespace

int DodajRejestryVAT(TADOConnection& connection, int company, bool separateCorrections)
{
    // The kind of records of the company's latest year decides what the entries become.
    return connection.Exec(
        fromTemplate("case K.RODZAJ when 2 then W.PRZENIESIENIE_2 when 3 then W.PRZENIESIENIE_3 else W.PRZENIESIENIE_1 end, "
                     "case K.RODZAJ when 2 then W.PRZENIESIENIE_TEKST_2 when 3 then W.PRZENIESIENIE_TEKST_3 "
                     "else W.PRZENIESIENIE_TEKST_1 end") +
            QStringLiteral(
                "from FIRMA F join KP_REJESTR_VAT_WZOR W on W.ZESTAW = :zestaw and W.WARIANT_WSTO = 0 "
                "cross join (select coalesce((select H.KP_ID_Rodzaju from KP_HISTORIA_DZIALALNOSCI H where H.IDFirmy = "
                ":firmaH order by H.Rok desc limit 1), 1) as RODZAJ) K "
                "where F.ID_FIRMY = :firma and not exists (select 1 from KP_REJESTR_VAT R where R.ID_FIRMY = :firmaR) "
                "order by W.LP"),
        {{QStringLiteral("zestaw"), separateCorrections ? 2 : 1},
         {QStringLiteral("firmaH"), company},
         {QStringLiteral("firma"), company},
         {QStringLiteral("firmaR"), company}});
}

int DodajRejestryIOSS(TADOConnection& connection, int company, bool separateCorrections)
{
    // The registers of a procedure take no ledger entries over, whatever the kind of records.
    return connection.Exec(
        fromTemplate("W.PRZENIESIENIE_1, W.PRZENIESIENIE_TEKST_1") +
            QStringLiteral("from FIRMA F join KP_REJESTR_VAT_WZOR W on W.ZESTAW = :zestaw and W.WARIANT_WSTO > 0 "
                           "where F.ID_FIRMY = :firma and not exists (select 1 from KP_REJESTR_VAT R where "
                           "R.ID_FIRMY = :firmaR and R.WARIANT_WSTO = W.WARIANT_WSTO) "
                           "order by W.LP"),
        {{QStringLiteral("zestaw"), separateCorrections ? 2 : 1},
         {QStringLiteral("firma"), company},
         {QStringLiteral("firmaR"), company}});
}

void ScalRejestryVAT(TADOConnection& connection, int survivor, int merged)
{
    if (survivor == merged) throw EADOError(QStringLiteral("Rejestru VAT nie można scalić z nim samym."));
    const RegisterRow kept = readRegister(connection, survivor);
    const RegisterRow gone = readRegister(connection, merged);
    if (kept.company != gone.company) throw EADOError(QStringLiteral("Scalać można tylko rejestry VAT jednej firmy."));
    const QVariantMap ids{{QStringLiteral("nowy"), survivor}, {QStringLiteral("stary"), merged}};
    setDocuments(connection, survivor, kept.documents | gone.documents);
    connection.Exec(QStringLiteral("update KP_ZAPIS set ID_REJESTRU_VAT = :nowy where ID_REJESTRU_VAT = :stary"), ids);
    // A year numbered in both keeps the survivor's row (the key allows one per register and year).
    connection.Exec(QStringLiteral("delete from KP_HISTORIA_NUMERACJI_KSIEGI where IDRejestruVAT = :stary and ROK in "
                                   "(select N.ROK from KP_HISTORIA_NUMERACJI_KSIEGI N where N.IDRejestruVAT = :nowy)"),
                    ids);
    connection.Exec(QStringLiteral("update KP_HISTORIA_NUMERACJI_KSIEGI set IDRejestruVAT = :nowy where IDRejestruVAT = :stary"),
                    ids);
    connection.Exec(QStringLiteral("delete from KP_REJESTR_VAT where ID = :stary"), {{QStringLiteral("stary"), merged}});
}

int RozdzielRejestrVAT(TADOConnection& connection, int registerId)
{
    const RegisterRow source = readRegister(connection, registerId);
    if (source.documents != 3)
        throw EADOError(QStringLiteral("Tego rejestru nie można rozdzielić na rejestry dokumentów pierwotnych i korekt"));
    static const QString suffix = QStringLiteral(" - korekty");
    const QString name = source.name.left(30 - int(suffix.size())).trimmed() + suffix;
    const QString symbol = source.symbol.isEmpty() ? QString() : source.symbol.left(7) + u'K';
    const QVariant created = connection.Scalar(
        QStringLiteral(
            "insert into KP_REJESTR_VAT (ID_FIRMY, NAZWA, SkrotNazwy, WARIANT_VAT7, WARIANT_VAT7_TEKST, RODZAJ_DOKUMENTU, "
            "RODZAJ_DOKUMENTU_TEKST, PRZENIESIENIE_ZAPISU, PRZENIESIENIE_ZAPISU_TEKST, TRYB_NUMERACJI, NR_STARTOWY, "
            "NR_KONCOWY, TRYB_ODLICZENIA, WYDRUK_KONTRAHENTA, WYDRUK_PUSTYCH_STAWEK_VAT, WYDRUK_NUMERU_ZAPISU, "
            "WYDRUK_SUMY_BRUTTO, WYDRUK_SUMY_NETTO, WYDRUK_SUMY_VAT, Struktura, MARZA, Autorenumeracja, WARIANT_WSTO, "
            "Aktualny) "
            "select ID_FIRMY, :nazwa, :symbol, WARIANT_VAT7, WARIANT_VAT7_TEKST, 2, :tekst, PRZENIESIENIE_ZAPISU, "
            "PRZENIESIENIE_ZAPISU_TEKST, TRYB_NUMERACJI, NR_STARTOWY, NR_KONCOWY, TRYB_ODLICZENIA, WYDRUK_KONTRAHENTA, "
            "WYDRUK_PUSTYCH_STAWEK_VAT, WYDRUK_NUMERU_ZAPISU, WYDRUK_SUMY_BRUTTO, WYDRUK_SUMY_NETTO, WYDRUK_SUMY_VAT, "
            "Struktura, MARZA, Autorenumeracja, WARIANT_WSTO, Aktualny from KP_REJESTR_VAT where ID = :id returning ID"),
        {{QStringLiteral("nazwa"), name},
         {QStringLiteral("symbol"), symbol.isEmpty() ? QVariant() : QVariant(symbol)},
         {QStringLiteral("tekst"), RodzajDokumentuTekst(2)},
         {QStringLiteral("id"), registerId}});
    if (created.isNull()) throw EADOError(QStringLiteral("Nie utworzono rejestru korekt."));
    const int corrections = created.toInt();
    setDocuments(connection, registerId, 1);
    const QVariantMap ids{{QStringLiteral("nowy"), corrections}, {QStringLiteral("stary"), registerId}};
    const int moved = connection.Exec(
        QStringLiteral("update KP_ZAPIS set ID_REJESTRU_VAT = :nowy where ID_REJESTRU_VAT = :stary and KOREKTA <> 0"), ids);
    connection.Exec(QStringLiteral("insert into KP_HISTORIA_NUMERACJI_KSIEGI (IDFirmy, ROK, TRYB_NUMERACJI, NUMER_STARTOWY, "
                                   "IDRejestruVAT) select IDFirmy, ROK, TRYB_NUMERACJI, NUMER_STARTOWY, :nowy "
                                   "from KP_HISTORIA_NUMERACJI_KSIEGI where IDRejestruVAT = :stary"),
                    ids);
    return moved > 0 ? 1 : 0;
}

void RegisterVatRegisterProcedures()
{
    using dormo::db::ProcedureCall;
    dormo::db::RegisterProcedure(
        {QStringLiteral("KP_DodajRejestry"), {QStringLiteral("@IDFirmy"), QStringLiteral("@OddzielneKorekty")},
         [](ProcedureCall& call) {
             // Without the second argument the corrections get registers of their own.
             const QVariant separate = call.Arg(QStringLiteral("@OddzielneKorekty"));
             DodajRejestryVAT(call.Connection, int(call.IntArg(QStringLiteral("@IDFirmy"))),
                              separate.isNull() || separate.toInt() != 0);
         }});
    dormo::db::RegisterProcedure(
        {QStringLiteral("KP_DodajRejestry_IOSS"), {QStringLiteral("@IDFirmy"), QStringLiteral("@OddzielneKorekty")},
         [](ProcedureCall& call) {
             const QVariant separate = call.Arg(QStringLiteral("@OddzielneKorekty"));
             DodajRejestryIOSS(call.Connection, int(call.IntArg(QStringLiteral("@IDFirmy"))),
                               separate.isNull() || separate.toInt() != 0);
         }});
    dormo::db::RegisterProcedure({QStringLiteral("kp_rejestr_vat_scal"), {QStringLiteral("@ID1"), QStringLiteral("@ID2")},
                                  [](ProcedureCall& call) {
                                      ScalRejestryVAT(call.Connection, int(call.IntArg(QStringLiteral("@ID1"))),
                                                      int(call.IntArg(QStringLiteral("@ID2"))));
                                  }});
    dormo::db::RegisterProcedure({QStringLiteral("kp_rejestr_vat_rozdziel"), {QStringLiteral("@ID")},
                                  [](ProcedureCall& call) {
                                      dormo::db::RowSet result;
                                      result.columns = {QStringLiteral("Renumeracja")};
                                      result.AddRow({RozdzielRejestrVAT(call.Connection, int(call.IntArg(QStringLiteral("@ID"))))});
                                      call.Results.push_back(std::move(result));
                                  }});
}

} // namespace dormo::database

// "Przelew" of the declaration register: the outgoing transfer to the tax office that pays the
// declaration under the cursor, prepared in the financial-document editor with the amount, the
// payer's identifier, the title and the tax-transfer text, and linked to the declaration in the
// editor's own transaction. A second use offers the linked transfer again with the amount computed
// anew. A flat-rate tax computation (PIT-RC) gets a transfer of its own, never linked.
#include <algorithm>

#include <QScopeGuard>

#include "dormo/access/GlobalSpecific.h"
#include "dormo/core/Data.h"
#include "dormo/core/Globals.h"
#include "dormo/core/RecordOperations.h"
#include "dormo/declarations/DeclarationLookups.h"
#include "dormo/declarations/DeklaracjaB.h"
#include "dormo/finance/DokumentFinansowy.h"
#include "dormo/finance/DrukPrzelewu.h"
#include "dormo/flattax/RyczaltOblicz.h"
#include "dormo/framework/Formatka.h"
#include "dormo/periods/Informacja.h"
#include "platform/base/Context.h"
#include "platform/base/MsgBox.h"
#include "platform/base/UiService.h"
#include "platform/db/ADOCommand.h"
#include "platform/db/ADOConnection.h"
#include "platform/grid/WFDBGrid.h"
#include "platform/tools/DataCzas.h"
#include "platform/quenta/EQuenta.h"
#include "platform/vcl/DisplayFormat.h"

using findocs::TransferRequest;

namespace {

constexpr int kDokumentFinansowy = 36;
constexpr int kPIT_RC = 505;
constexpr int kPierwszyWzorzecSilnika = 49;

const QString kPytanie = QStringLiteral("Pytanie");
const QString kNieWlasciwa = QStringLiteral(
    "Deklaracja, dla której usiłujesz sporządzić przelew podatkowy nie jest deklaracją właściwą. Czy kontynuować?");
const QString kBezUPO =
    QStringLiteral("Deklaracja, dla której usiłujesz sporządzić przelew podatkowy nie posiada UPO. Czy kontynuować?");
const QString kNieWyslana =
    QStringLiteral("Deklaracja, dla której usiłujesz sporządzić przelew podatkowy nie została wysłana \r\nlub została "
                   "wysłana na serwer testowy. Czy kontynuować?");
const QString kNieDoWyslania = QStringLiteral(
    "Przygotowywany przelew dotyczy deklaracji, która nie została zaznaczona jako deklaracja do wysłania do Urzędu "
    "Skarbowego. Czy kontynuować przygotowanie przelewu?");
const QString kJestPrzelew =
    QStringLiteral("Dla tej deklaracji został już utworzony przelew.\nCzy chcesz załadować nową wartość deklaracji?");
const QString kBrakRachunkuPIT5 = QStringLiteral(
    "Nie wybrano numeru rachunku firmy dla przelewów do deklaracji PIT-5.\nUstawienia tego rachunku dokonuje się w "
    "edycji danych udziałowca.\nWskazanie tego rachunku jest niezbędne nawet w przypadku tworzenia dokumentów innych "
    "niż przelew bankowy");
const QString kBrakRachunkuPIT5L = QStringLiteral(
    "Nie wybrano numeru rachunku firmy dla przelewów podatku dochodowego.\nUstawienia tego rachunku dokonuje się w "
    "edycji danych udziałowca.\nWskazanie tego rachunku jest niezbędne nawet w przypadku tworzenia dokumentów innych "
    "niż przelew bankowy");
const QString kNieaktualnyPIT5 = QStringLiteral(
    "Wskazany w danych udziałowca rachunek bankowy jest nieaktualny.\n\nPrzed sporządzeniem przelewu proszę ponownie "
    "wskazać rachunek bankowy na zakładce Ustawienia danych udziałowca, w przeciwnym razie przelew zawierać będzie "
    "nieaktualne dane.\n\nWskazanie tego rachunku jest niezbędne nawet w przypadku tworzenia dokumentów innych niż "
    "przelew bankowy.");
const QString kNieaktualnyPIT5L = QStringLiteral(
    "Wskazany w danych udziałowca rachunek bankowy jest nieaktualny. \n\nPrzed sporządzeniem przelewu proszę ponownie "
    "wskazać rachunek bankowy na zakładce Ustawienia danych udziałowca, w przeciwnym razie przelew zawierać będzie "
    "nieaktualne dane. \n\nWskazanie tego rachunku jest niezbędne nawet w przypadku tworzenia dokumentów innych niż "
    "przelew bankowy.");
const QString kIdentyfikacjaZaDluga = QStringLiteral(
    "Identyfikacja zobowiązania (%1) nie mieści się w polu formularza podatkowego przelewu (21 znaków).\n"
    "Przelew zostanie otwarty bez identyfikacji zobowiązania - uzupełnij ją na zakładce \"Formularz podatkowy\".");

bool wKontekscie(TContext::TState state)
{
    return Ctx && Ctx->GetState() == state;
}

bool typZaliczkiPIT(int typ)
{
    return typ == 1 || typ == 9;
}

bool typPrzelewuVAT(int typ)
{
    return typ == 3 || typ == 48 || typ == 50;
}

// Yearly returns: the period kind is R whatever their dates.
bool typRoczny(int typ)
{
    return typ == 22 || typ == 23 || typ == 24 || typ == 59;
}

// Types whose amount always comes from the template's transfer field.
bool zawszePolePrzelewu(int typ)
{
    return typ == 22 || typ == 23 || typ == 24 || typ == 48 || typ == 50 || typ == 53 || typ == 59;
}

// The types the command knows; any other gets a transfer of 0 without description or category.
bool typZPrzelewem(int typ)
{
    return typZaliczkiPIT(typ) || typ == 3 || typ == 4 || typ == 5 || typ == 37 || zawszePolePrzelewu(typ);
}

// The amount field of the per-period libraries' templates (ids below 49).
QString poleStaregoWzorca(int typ, int idWzorca)
{
    const auto is = [idWzorca](std::initializer_list<int> ids) { return std::find(ids.begin(), ids.end(), idWzorca) != ids.end(); };
    switch (typ) {
    case 1:
        return idWzorca == 4 ? QStringLiteral("63")
               : is({11, 35, 47}) ? QStringLiteral("62")
               : is({17, 24})     ? QStringLiteral("64")
                                  : QString();
    case 3:
        return idWzorca == 3    ? QStringLiteral("63")
               : idWzorca == 23 ? QStringLiteral("60")
               : idWzorca == 29 ? QStringLiteral("50")
               : is({38, 44})   ? QStringLiteral("53")
                                : QString();
    case 4: return is({27, 37, 45}) ? QStringLiteral("53") : QStringLiteral("69");
    case 5:
    case 37:
        return idWzorca == 7    ? QStringLiteral("43")
               : idWzorca == 14 ? QStringLiteral("51")
               : idWzorca == 20 ? QStringLiteral("53")
                                : QString();
    case 9: return is({25, 36, 48}) ? QStringLiteral("32") : QString();
    default: return {};
    }
}

QString kategoriaPodatku(int typ)
{
    if (typPrzelewuVAT(typ))
        return QStringLiteral("VAT");
    if (typ == 4)
        return QStringLiteral("PIT4");
    if (typ == 5 || typ == 37)
        return QStringLiteral("PIT8A");
    return typZPrzelewem(typ) ? QStringLiteral("PIT") : QString();
}

bool opisPlatnika(int typ)
{
    return typZaliczkiPIT(typ) || typRoczny(typ);
}

QString symbolFormularza(int typ, int rok, bool calyKwartal)
{
    const bool od2007 = rok >= 2007;
    switch (typ) {
    case 1: return QStringLiteral("PIT5");
    case 3: return calyKwartal ? QStringLiteral("VAT7K") : QStringLiteral("VAT7");
    case 4: return QStringLiteral("PIT4");
    case 9: return QStringLiteral("PIT5L");
    case 22: return QStringLiteral("PIT28");
    case 23: return QStringLiteral("PIT36");
    case 24: return QStringLiteral("PIT36L");
    case 37: return od2007 ? QStringLiteral("PIT8A") : QString();
    case 53: return od2007 ? QStringLiteral("VIIDO") : QString();
    case 59: return QStringLiteral("DSF1");
    default: return {};
    }
}

QString cyfry(const QString& text)
{
    QString digits;
    for (const QChar c : text)
        if (c.isDigit())
            digits += c;
    return digits;
}

QDate dataZWiersza(TWFDBGrid* grid, const QString& column)
{
    return ReadStoredMoment(grid->CurrentValue(column)).date();
}

// The payer's identifier: a partner identified by PESEL gives it, any other the NIP of the
// partner or of the company.
struct Identyfikator
{
    QString Rodzaj = QStringLiteral("NIP");
    QString Cyfry;
};

Identyfikator identyfikatorPlatnika(TADOConnection& db)
{
    Identyfikator id;
    if (!wKontekscie(TContext::Partner)) {
        id.Cyfry = cyfry(TAktualnaFirma::NIP);
        return id;
    }
    auto row = db.Query(QStringLiteral("select PESEL, TYP_EWIDENCJI from KP_UDZIALOWIEC where ID = :id"),
                        {{QStringLiteral("id"), TAktualnyUdzialowiec::ID}});
    if (row && !row->AtEnd() && row->Value(1).toInt() != 0) {
        id.Rodzaj = QStringLiteral("PESEL");
        id.Cyfry = cyfry(row->Value(0).toString());
    } else {
        id.Cyfry = cyfry(TAktualnyUdzialowiec::NIP);
    }
    return id;
}

// The id of the transfer the column links to the declaration; 0 without one or when the linked
// document no longer exists.
int powiazanyPrzelew(TADOConnection& db, int id, bool czwartyKwartal)
{
    const QString column = czwartyKwartal ? QStringLiteral("ID_Dokumentu_Finansowego4KW")
                                          : QStringLiteral("ID_Dokumentu_Finansowego");
    return db.Scalar(QStringLiteral("select coalesce(D.") + column +
                         QStringLiteral(", 0) from KP_DEKLARACJA D join KP_DOKUMENT_FINANSOWY F on "
                                        "F.ID_Dokumentu_Finansowego = D.") +
                         column + QStringLiteral(" where D.ID = :id and coalesce(F.Ukryty, 0) = 0"),
                     {{QStringLiteral("id"), id}})
        .toInt();
}

bool jestWiersz(TADOConnection& db, const QString& sql, int id)
{
    return !db.Scalar(sql, {{QStringLiteral("id"), id}}).isNull();
}

bool kontynuowac(const QString& text)
{
    return MsgBox(text, kPytanie, MB_OKCANCEL | MB_ICONQUESTION) == IDOK;
}

} // namespace

double TFDeklaracjaB::KwotaPrzelewu(int idDeklaracji, const QString& pole, int idWzorca)
{
    auto row = DataM->EditConnection->ExecProc(QStringLiteral("KP_FN_Deklaracja_GetKwotaPrzelewu"),
                                                {idDeklaracji, pole, idWzorca});
    return row && !row->AtEnd() ? row->Value(0).toDouble() : 0.0;
}

QString TFDeklaracjaB::FormularzPodatkowy(int typ, int rok, const QDate& data, const QString& cyfryIdentyfikatora,
                                          bool calyKwartal, const QString& rodzajIdentyfikatora, const QString& nipIoss)
{
    QChar okres = u'M';
    QString numer = data.toString(QStringLiteral("MM"));
    if (typRoczny(typ)) {
        okres = u'R';
        numer.clear();
    } else if (calyKwartal) {
        okres = u'K';
        numer = QString::number(TDataCzas::KwartalVATID(TDateTime(data)));
    }
    QString identyfikacja;
    if (typ == 53 && rok >= 2007)
        identyfikacja = QStringLiteral("PL/") + nipIoss + u'/' + data.toString(QStringLiteral("MM.yyyy"));
    // Each piece is padded to its width and never cut: a piece too long shows in the length.
    return cyfryIdentyfikatora.leftJustified(14) + rodzajIdentyfikatora.left(1).leftJustified(1) +
           data.toString(QStringLiteral("yy")) + QString(okres) + numer.leftJustified(2) + QString(2, u' ') +
           symbolFormularza(typ, rok, calyKwartal).leftJustified(6) + identyfikacja.leftJustified(21);
}

QString TFDeklaracjaB::TytulPrzelewu(int typ, int rok, const QDate& data, const QString& cyfryIdentyfikatora,
                                     bool calyKwartal, const QString& rodzajIdentyfikatora)
{
    const QString miesiac = data.toString(QStringLiteral("MM/yyyy"));
    const QString kwartal =
        QString::number(TDataCzas::KwartalVATID(TDateTime(data))) + u'/' + data.toString(QStringLiteral("yyyy"));
    const QString zakonczenie = QStringLiteral(", ") + rodzajIdentyfikatora + QStringLiteral(": ") + cyfryIdentyfikatora;
    const QString oplata = QStringLiteral("Opłata ");
    const QString vat = calyKwartal ? QStringLiteral("VAT7K za kwartał ") + kwartal : QStringLiteral("VAT7 za miesiąc  ") + miesiac;
    if (rok <= 2006) {
        switch (typ) {
        case 1: return oplata + QStringLiteral("PIT5 za miesiąc ") + miesiac + zakonczenie;
        case 9: return oplata + QStringLiteral("PIT5L za miesiąc ") + miesiac + zakonczenie;
        case 3: return oplata + vat + zakonczenie;
        case 4: return oplata + QStringLiteral("PIT4 za miesiąc  ") + miesiac + zakonczenie;
        default: return oplata;
        }
    }
    switch (typ) {
    case 1:
    case 9:
        return (calyKwartal ? QStringLiteral("Zaliczka na podatek dochodowy za kwartał ") + kwartal
                            : QStringLiteral("Zaliczka na podatek dochodowy za miesiąc ") + miesiac) +
               zakonczenie;
    case 3: return vat + zakonczenie;
    case 4: return QStringLiteral("Zaliczka od dokonanych wypłat wynagrodzeń za miesiąc ") + miesiac + zakonczenie;
    case 37:
        return QStringLiteral("Podatek od dokonanych wypłat wynagrodzeń umów zryczałtowanych za miesiąc ") + miesiac +
               zakonczenie;
    case 22:
        return QStringLiteral("Ryczałt od przychodów ewidencjonowanych za rok  ") + data.toString(QStringLiteral("yyyy")) +
               zakonczenie;
    case 23:
    case 24: return QStringLiteral("Podatek dochodowy za rok  ") + data.toString(QStringLiteral("yyyy")) + zakonczenie;
    default: return {};
    }
}

bool TFDeklaracjaB::CzyRachunekPIT5Aktualny()
{
    const QDate koniecMiesiaca =
        TDataCzas::KoniecMiesiaca(TDateTime(QDate(MiesiacAktualny.Rok, MiesiacAktualny.Miesiac, 1))).Date();
    return !DataM->EditConnection
                ->Scalar(QStringLiteral("select 1 from KP_UDZIALY where ID_REMANENTU = (select R.ID from KP_REMANENT R "
                                        "where R.ID_FIRMY = (select ID_FIRMY from RACHUNEK_FIRMY where ID_RACHUNKU = "
                                        "(select ID_KONTA_FIRMY_DLA_PIT5 from KP_UDZIALOWIEC where ID = :udzialowiec)) "
                                        "and R.DATA <= :koniec order by R.DATA desc, R.ID desc limit 1) and "
                                        "ID_UDZIALOWCA = :udzialowiec limit 1"),
                         {{QStringLiteral("udzialowiec"), TAktualnyUdzialowiec::ID},
                          {QStringLiteral("koniec"), koniecMiesiaca}})
                .isNull();
}

void TFDeklaracjaB::BPrzelewClick()
{
    if (wKontekscie(TContext::Partner))
        CheckAccess(QStringLiteral("KP.Ud.Op.PrzeglDekl.Przel"), true, 0);
    else
        CheckAccess(QStringLiteral("KP.Fm.Op.PrzeglDekl.TworzPrzel"), true, 0);
    if (!DBGrid->HasRows())
        return;
    const int typ = DBGrid->CurrentValue(QStringLiteral("TYP")).toInt();
    if (typ == kPIT_RC) {
        PrzelewRyczaltu();
        return;
    }
    TADOConnection& db = *DataM->EditConnection;
    const int id = DBGrid->CurrentKey().toInt();
    const int idWzorca = DBGrid->CurrentValue(QStringLiteral("ID_WZORCA")).toInt();
    const QDate poczatek = dataZWiersza(DBGrid, QStringLiteral("MIESIAC_ROK"));
    const QDate koniec = dataZWiersza(DBGrid, QStringLiteral("Data_Do"));

    const QString polePrzelewu =
        db.Scalar(QStringLiteral("select W.PolePrzelewu from KP_DEKLARACJA D join KP_WZORZEC_DEKLARACJI W on W.ID = "
                                 "D.ID_WZORCA where D.ID = :id and coalesce(W.PolePrzelewu, '') <> ''"),
                  {{QStringLiteral("id"), id}})
            .toString();
    if (polePrzelewu.isEmpty()) {
        MsgBox(QStringLiteral("Dla deklaracji tego typu nie przewidziano przelewów."), QStringLiteral("Informacja"),
               MB_ICONINFORMATION);
        return;
    }
    if (!jestWiersz(db, QStringLiteral("select 1 from KP_DEKLARACJA where coalesce(WLASCIWA, 0) = 1 and ID = :id"), id) &&
        !kontynuowac(kNieWlasciwa))
        return;
    if (jestWiersz(db,
                   QStringLiteral("select 1 from KP_DEKLARACJA where coalesce(length(UPO), 0) = 0 and "
                                  "coalesce(WLASCIWA, 0) = 1 and ID = :id and ID_WZORCA in (select ID from "
                                  "KP_WZORZEC_DEKLARACJI where TYP in (3, 22, 23, 24, 48, 50, 59))"),
                   id) &&
        !kontynuowac(kBezUPO))
        return;
    // Paper declarations too: only a declaration sent to the ministry's gateway passes unasked.
    if (jestWiersz(db, QStringLiteral("select 1 from KP_DEKLARACJA where coalesce(SERWER_ED, '') <> 'P' and ID = :id"), id) &&
        !kontynuowac(kNieWyslana))
        return;

    int powiazany = powiazanyPrzelew(db, id, false);
    const QDate dataKryterialna = ReadStoredMoment(db.Scalar(QStringLiteral("select coalesce(Data_do, Miesiac_Rok) from "
                                                                            "KP_DEKLARACJA where ID = :id"),
                                                             {{QStringLiteral("id"), id}}))
                                      .date();
    const bool czwartyMozliwy = poczatek.isValid() && poczatek.month() == 7 && CzyPITKwartalny(TDateTime(poczatek)) != 0;
    const int powiazany4KW = czwartyMozliwy ? powiazanyPrzelew(db, id, true) : 0;

    // What the command hands to the editor stays for the editor's opening only.
    const auto koniecPrzelewu = qScopeGuard([] {
        TransferRequest::BrowserText.clear();
        TransferRequest::PrzelewKwota = 0;
        TransferRequest::PrzelewKwotaVAT = 0;
        TransferRequest::PrzelewStalyOdbiorca = u' ';
        TransferRequest::PrzelewPodzielonaPlatnosc = false;
    });
    TransferRequest::PrzelewWaluta = QStringLiteral("PLN");
    TransferRequest::PrzelewKurs = 0;
    TransferRequest::PrzelewPrzelicznik = 1;
    TransferRequest::PrzelewKoniecOkresuVAT = dataKryterialna;
    TransferRequest::PrzelewStalyOdbiorca = u' ';
    const Identyfikator platnik = identyfikatorPlatnika(db);
    TransferRequest::PrzelewRodzajIdentyfikatora = platnik.Rodzaj;

    double kwota = 0;
    TransferRequest::BrowserText = kategoriaPodatku(typ);
    TransferRequest::PrzelewPodzielonaPlatnosc = typPrzelewuVAT(typ);
    TransferRequest::PrzelewOpis =
        opisPlatnika(typ) ? QStringLiteral("Płaci : ") + TAktualnyUdzialowiec::Nazwisko + u' ' + TAktualnyUdzialowiec::Imie1
                          : QString();
    if (typZPrzelewem(typ)) {
        const QString pole = zawszePolePrzelewu(typ) || idWzorca >= kPierwszyWzorzecSilnika ? polePrzelewu
                                                                                           : poleStaregoWzorca(typ, idWzorca);
        kwota = KwotaPrzelewu(id, pole, idWzorca);
    }
    if (typZaliczkiPIT(typ)) {
        // Until 2011 the November advance was paid together with December's.
        if (poczatek.month() == 11 && poczatek.year() < 2012)
            kwota *= 2;
        const int rachunek = db.Scalar(QStringLiteral("select coalesce(id_konta_firmy_dla_pit5, 0) from KP_UDZIALOWIEC "
                                                      "where ID = :id"),
                                       {{QStringLiteral("id"), TAktualnyUdzialowiec::ID}})
                                 .toInt();
        if (rachunek == 0) {
            MsgBoxAlert(typ == 1 ? kBrakRachunkuPIT5 : kBrakRachunkuPIT5L);
            return;
        }
        if (rachunek > 0 && !CzyRachunekPIT5Aktualny()) {
            MsgBoxAlert(typ == 1 ? kNieaktualnyPIT5 : kNieaktualnyPIT5L);
            return;
        }
    }
    if (idWzorca >= kPierwszyWzorzecSilnika &&
        db.Scalar(QStringLiteral("select coalesce(WLASCIWA, 0) from KP_DEKLARACJA where ID = :id"), {{QStringLiteral("id"), id}})
                .toInt() == 0 &&
        !MsgBoxYesNo(kNieDoWyslania))
        return;

    bool czwartyKwartal = false;
    if (czwartyMozliwy && typZaliczkiPIT(typ)) {
        czwartyKwartal = PokazInformacje(QStringLiteral("Decyzja"), QString(),
                                         QStringLiteral("Za który kwartał ma być sporządzony przelew?"), QString(),
                                         QStringLiteral("Za III kwartał "), QStringLiteral("Za IV kwartał"), QString(),
                                         QString(), 0) == mrOk;
        if (czwartyKwartal)
            powiazany = powiazany4KW;
    }

    if (powiazany != 0) {
        const int odpowiedz = MsgBox(kJestPrzelew, QStringLiteral("Uwaga!"), MB_YESNOCANCEL | MB_ICONWARNING | MB_DEFBUTTON2);
        if (odpowiedz == IDYES || odpowiedz == IDNO) {
            const bool nowaKwota = odpowiedz == IDYES;
            if (nowaKwota) {
                TransferRequest::PrzelewKwota = kwota;
                TransferRequest::PrzelewKwotaWal = 0;
                TransferRequest::PrzelewKwotaVAT = typPrzelewuVAT(typ) ? kwota : 0;
            }
            const bool zapisany = DataM->UpdateRecord(kDokumentFinansowy, nullptr, Command, true,
                                                      QString::number(powiazany), nowaKwota, 0) == 1;
            if (zapisany && TransferRequest::DrukujPoZapisie)
                DrukujPrzelew(powiazany);
        }
        OdswiezWierszDeklaracji(id);
        return;
    }

    TransferRequest::PrzelewKwota = kwota;
    TransferRequest::PrzelewKwotaVAT = kwota;
    TransferRequest::PrzelewKwotaWal = 0;
    TransferRequest::PrzelewStalyOdbiorca = u'U';
    QDate data = poczatek;
    if (czwartyKwartal)
        data = QDate(poczatek.year(), poczatek.month(), 1).addMonths(3);
    const bool calyKwartal = koniec.isValid() && koniec == TDataCzas::KwartalStop(TDateTime(data)).Date() &&
                             data == TDataCzas::KwartalStart(TDateTime(koniec)).Date();
    QString nipIoss;
    if (typ == 53)
        nipIoss = db.Scalar(QStringLiteral("select NIP_IOSS from KP_DANE_FIRMY where ID = :id"),
                            {{QStringLiteral("id"), TAktualnaFirma::ID}})
                      .toString()
                      .trimmed();
    QString formularz =
        FormularzPodatkowy(typ, data.year(), data, platnik.Cyfry, calyKwartal, platnik.Rodzaj, nipIoss);
    if (formularz.size() != findocs::TaxTextLength) {
        // The editor would take its own defaults for a text of any other length: the user is told
        // and fills the identification in the form.
        MsgBoxAlert(kIdentyfikacjaZaDluga.arg(formularz.mid(28).trimmed()));
        formularz = formularz.left(28);
        formularz = formularz.leftJustified(findocs::TaxTextLength);
    }
    TransferRequest::PrzelewCiagPodatkowy = formularz;
    TransferRequest::PrzelewTytulem = TytulPrzelewu(typ, data.year(), data, platnik.Cyfry, calyKwartal, platnik.Rodzaj);
    TransferRequest::PrzelewTyp = 1;

    QString nowy;
    {
        // The link commits with the transfer: a saved transfer is never left without it.
        const TBeforeCommitScope polacz(kDokumentFinansowy, [id, czwartyKwartal](TADOCommand* command, const QString& saved) {
            const int dokument = saved.toInt();
            if (dokument <= 0)
                return;
            command->Connection()->Exec(
                czwartyKwartal ? QStringLiteral("update KP_DEKLARACJA set ID_Dokumentu_Finansowego4KW = :dokument where ID = :id")
                               : QStringLiteral("update KP_DEKLARACJA set ID_Dokumentu_Finansowego = :dokument where ID = :id"),
                {{QStringLiteral("dokument"), dokument}, {QStringLiteral("id"), id}});
        });
        nowy = DataM->InsertRecordInTransaction(kDokumentFinansowy, nullptr, Command, true, 0, true);
    }
    bool liczba = false;
    const int idNowego = nowy.toInt(&liczba);
    if (liczba && idNowego > 0 && TransferRequest::DrukujPoDodaniu)
        DrukujPrzelew(idNowego);
    OdswiezWierszDeklaracji(id);
}

void TFDeklaracjaB::PrzelewRyczaltu()
{
    CheckAccess(QStringLiteral("KP.Ud.Op.ObliczPodZrycz.Przel"), true, 0);
    if (!DBGrid->HasRows())
        return;
    const QDate poczatek = dataZWiersza(DBGrid, QStringLiteral("Miesiac_Rok"));
    QDate koniec = dataZWiersza(DBGrid, QStringLiteral("Data_Do"));
    if (!poczatek.isValid())
        throw EQuenta(QStringLiteral("Deklaracja nie ma określonego okresu."));
    if (!koniec.isValid())
        koniec = poczatek;
    const double kwota = DataM->EditConnection
                             ->Scalar(QStringLiteral("select coalesce(DoZaplaty, 0) from KP_D_PRZEGLADARKA where ID = :id"),
                                      {{QStringLiteral("id"), DBGrid->CurrentKey().toInt()}})
                             .toDouble();
    // The period's kind by its month numbers; its text, number and year from the declaration's own
    // period, whatever the accounting month the register is opened in.
    const int od = poczatek.month();
    const int doMiesiaca = koniec.month();
    QChar litera = u'P';
    int miesiac = od;
    if (od == doMiesiaca)
        litera = u'M';
    else if (doMiesiaca - od == 2 && doMiesiaca % 3 == 0) {
        litera = u'K';
        miesiac = doMiesiaca;
    } else if (od == 1 && doMiesiaca == 12)
        litera = u'R';
    PrzelewPodatkuRyczaltowego(kwota, litera, poczatek.year(), miesiac);
}

#include "dormo/payroll/ListaPlacKsiegowanie.h"

#include <cmath>
#include <memory>

#include <QDateTime>
#include <QScopeGuard>
#include <QStringList>

#include "dormo/access/GlobalSpecific.h"
#include "dormo/addresses/PersonAddress.h"
#include "dormo/bankaccounts/RachunkiBankowe.h"
#include "dormo/companies/CompanyFormRules.h"
#include "dormo/contractors/FrKontrahent.h"
#include "dormo/core/Data.h"
#include "dormo/core/EditForms.h"
#include "dormo/core/FieldLookups.h"
#include "dormo/core/Globals.h"
#include "dormo/core/ObjectTypes.h"
#include "dormo/core/UserPreferences.h"
#include "dormo/core/WindowRegistry.h"
#include "dormo/bookkeeping/Functions.h"
#include "dormo/finance/DokumentFinansowy.h"
#include "dormo/finance/DrukPrzelewu.h"
#include "dormo/ledger/ZapisKPVat.h"
#include "dormo/periods/Numeracja.h"
#include "platform/base/MsgBox.h"
#include "platform/base/UiService.h"
#include "platform/db/ADOCommand.h"
#include "platform/db/ADOConnection.h"
#include "platform/db/ADODataSet.h"
#include "platform/db/Field.h"
#include "platform/tools/AlgoTools.h"
#include "platform/tools/ListaParametrow.h"
#include "platform/vcl/Exception.h"
#include "platform/vcl/FormatDateTime.h"

namespace {

constexpr int kListKind = 47;
constexpr int kEntryKind = 8;
constexpr int kFinancialDocumentKind = 36;
constexpr int kInternalDocumentKind = 23;
// The origin of an entry posted from payroll, as for the bills of contracts.
constexpr int kPayrollOrigin = 8;
// The internal-document source of the employer's PPK contributions.
constexpr int kPPKSource = 14;

const QString kInfo = QStringLiteral("Informacja");

QString dayText(const QDate& day)
{
    return day.toString(Qt::ISODate);
}

// The list's number and date, only of the current company.
struct TListaNaglowek
{
    QString Numer;
    QDate Data;
};

TListaNaglowek naglowekListy(TADOConnection& connection, int idListy)
{
    const auto row = connection.Query(
        QStringLiteral("select NUMER, DATA_LISTY from KP_LISTA_PLAC where ID = :id and ID_FIRMY = :firma"),
        {{QStringLiteral("id"), idListy}, {QStringLiteral("firma"), TAktualnaFirma::ID}});
    if (!row || row->AtEnd())
        throw EQuenta(QStringLiteral("Ta lista płac została usunięta."));
    return {row->Value(0).toString().trimmed(), QDate::fromString(row->Value(1).toString().left(10), Qt::ISODate)};
}

} // namespace

QString MiesiacSlownie(const QDate& day)
{
    return FormatDateTime(QStringLiteral("mmmm yyyy"), QDateTime(day, QTime(0, 0)));
}

double KwotaListyDoKsiegowania(TADOConnection& connection, int idListy, int rodzajKsiegowania)
{
    const QString amount = rodzajKsiegowania == 2 ? QStringLiteral("BRUTTO + EKWIWALENT - ZUSU")
                                                  : QStringLiteral("BRUTTO + EKWIWALENT");
    return TAlgoTools::Round(connection
                                 .Scalar(QStringLiteral("select coalesce(sum(") + amount +
                                             QStringLiteral("), 0) from KP_POZYCJA_LISTY_PLAC where TYP_NAGLOWKA = 1 "
                                                            "and ID_NAGLOWKA = :id"),
                                         {{QStringLiteral("id"), idListy}})
                                 .toDouble(),
                             0.01);
}

// ---- posting a list ----------------------------------------------------------------------------

bool KsiegujListePlac(int idListy)
{
    CheckAccess(QStringLiteral("KP.Fm.Op.Plac.ListyPlac.Ksieg"), true, 0);
    TADOCommand* command = DataM->EditCommand;
    TADOConnection& connection = *command->Connection();
    const TListaNaglowek lista = naglowekListy(connection, idListy);
    if (Dormos::IdRodzajuWRoku(connection, TAktualnaFirma::ID, lista.Data.year()) != 1) {
        MsgBox(QStringLiteral("Firma nie prowadzi księgi przychodów i rozchodów w roku %1: listy płac nie można "
                              "zaksięgować.")
                   .arg(lista.Data.year()),
               kInfo, MB_ICONINFORMATION);
        return false;
    }
    const int rodzaj = DataM->PayrollPostingKind(true);
    if (rodzaj == 0)
        return false;
    const auto event = connection.Query(
        QStringLiteral("select Z.ID, Z.OPIS, Z.KOLUMNA from KP_DANE_FIRMY D join KP_ZDARZENIE_GOSPODARCZE Z on Z.ID = "
                       "D.ID_ZDARZENIA_LISTA where D.ID = :firma"),
        {{QStringLiteral("firma"), TAktualnaFirma::ID}});
    if (!event || event->AtEnd() || event->Value(0).toInt() == 0) {
        MsgBoxAlert(QStringLiteral("Zdefiniuj zdarzenie księgowania list płac („Listy płac”) w parametrach "
                                   "księgowania firmy!"));
        return false;
    }
    const int eventId = event->Value(0).toInt();
    const QString eventText = event->Value(1).toString();
    const int column = event->Value(2).toInt();

    bool posted = false;
    connection.RunInTransaction([&](TADOConnection& db) {
        // The list stays locked until the entry is saved or given up: a second workstation is
        // refused meanwhile, and afterwards reads the list posted.
        std::unique_ptr<TADODataSet> row(DataM->SelectForUpdate(kListKind, QString::number(idListy), true, command));
        if (!row)
            return false;
        if (row->FieldByName(QStringLiteral("ZAKSIEGOWANA"))->AsInteger() == 1 &&
            !MsgBoxYesNo(QStringLiteral("Ta lista płac została już zaksięgowana.\nCzy chcesz ją zaksięgować ponownie?")))
            return false;
        const double amount = KwotaListyDoKsiegowania(db, idListy, rodzaj);
        TFZapisKPVat* form = CreatedEntryForm(qobject_cast<QWidget*>(DataM->parent()));
        form->PrefillEntry(eventId, eventText, QString(), 0, 0, kPayrollOrigin, 0, lista.Data, lista.Numer, amount, true,
                           column);
        const QString saved = DataM->InsertRecord(kEntryKind, nullptr, command, true, true);
        if (saved.isEmpty() || saved == QLatin1String("0"))
            return true;
        db.Exec(QStringLiteral("update KP_LISTA_PLAC set ZAKSIEGOWANA = 1, ID_ZAPISU = :zapis where ID = :id"),
                {{QStringLiteral("zapis"), saved.toInt()}, {QStringLiteral("id"), idListy}});
        posted = true;
        return true;
    });
    DataM->RefreshBrowsers(true, {kListKind});
    return posted;
}

// ---- transfers ---------------------------------------------------------------------------------

int UtworzPrzelew(int idPodmiotu, const QString& rodzajPodmiotu, const QString& tytul, TADOCommand* command,
                  bool /*drukuj*/, bool formatka, const QString& opis, double kwota, const QDate& data)
{
    if (!command)
        command = DataM->EditCommand;
    TADOConnection& connection = *command->Connection();
    const bool pracownik = rodzajPodmiotu == QLatin1String("P");
    QString nazwa;
    QString adres;
    if (pracownik) {
        nazwa = connection
                    .Scalar(QStringLiteral("select NAZWISKO || ' ' || IMIE_1 || ' ' || coalesce(IMIE_2, '') from "
                                           "PRACOWNIK where ID_PRACOWNIKA = :id"),
                            {{QStringLiteral("id"), idPodmiotu}})
                    .toString()
                    .trimmed();
        Dormos::PobierzAdresOsoby(connection, idPodmiotu, u'P', adres, QString(), data);
    }
    if (formatka) {
        using findocs::TransferRequest;
        TransferRequest::BrowserText = QStringLiteral("Rachunki");
        TransferRequest::TypOdbiorcy = rodzajPodmiotu;
        TransferRequest::PrzelewStalyOdbiorca = rodzajPodmiotu.isEmpty() ? u' ' : rodzajPodmiotu.at(0);
        TransferRequest::PrzelewIDOdbiorcy = idPodmiotu;
        TransferRequest::PrzelewTytulem = tytul;
        TransferRequest::PrzelewOpis = opis;
        TransferRequest::PrzelewWaluta = QStringLiteral("PLN");
        TransferRequest::PrzelewKurs = 0;
        TransferRequest::PrzelewPrzelicznik = 1;
        TransferRequest::PrzelewKwota = kwota;
        TransferRequest::PrzelewKwotaWal = 0;
        TransferRequest::PrzelewData = data;
        TransferRequest::PrzelewTyp = 1;
        TransferRequest::PrzelewZachowajKierunek = true;
        const auto fixedKind = qScopeGuard([] {
            TransferRequest::PrzelewStalyOdbiorca = u' ';
            TransferRequest::BrowserText.clear();
        });
        // To the party's default account.
        ListaParametrow.AddParametr(
            QStringLiteral("IDRachunkuOdbiorcy"),
            Dormos::PobierzRachunekPodmiotu(connection, idPodmiotu, rodzajPodmiotu, 0, TDateTime(), false));
        const QString id =
            DataM->InsertRecordInTransaction(kFinancialDocumentKind, nullptr, command, true, 0, true);
        bool ok = false;
        const int documentId = id.toInt(&ok);
        if (!ok || documentId <= 0)
            return 0;
        if (TransferRequest::DrukujPoDodaniu)
            DrukujPrzelew(documentId);
        return documentId;
    }
    // The company's account: the one valid at the date when the user's preference says so.
    int rachunekFirmy = TAktualnaFirma::IdRachunku;
    if (UserPreferences::KontoFirmyWgDaty != 0)
        rachunekFirmy = Dormos::PobierzRachunekFirmy(connection, TAktualnaFirma::ID, true, 0, TDateTime(data));
    QString numerPodmiotu;
    if (pracownik) {
        const int rachunek = Dormos::PobierzRachunekPodmiotu(connection, idPodmiotu, rodzajPodmiotu, 0, TDateTime(), false);
        if (rachunek != 0)
            numerPodmiotu = CzytelnyNumerRachunku(connection, rachunek, rodzajPodmiotu, 0);
    }
    const auto added = connection.ExecProc(QStringLiteral("KP_DokumentFinansowyDodaj"), {TAktualnaFirma::ID});
    const int documentId = added && !added->AtEnd() ? added->Value(0).toInt() : 0;
    if (documentId <= 0)
        throw Exception(QStringLiteral("Nie udało się utworzyć dokumentu finansowego przelewu."));
    connection.Exec(
        QStringLiteral("update KP_DOKUMENT_FINANSOWY set ID_Platnika = :platnik, Typ_Platnika = :typ, Data = :data, "
                       "ID_Rachunku = :rachunek, Nr_Rachunku_Platnika = :numer, Kwota = :kwota, Opis = :opis, "
                       "Tytulem = :tytul, Adres_Platnika = :adres, Nazwa_Platnika = :nazwa, ID_TYPU = 1, Ukryty = 0, "
                       "Pozostalo = :kwota, PozostaloPr = 100, SYM_WALUTY = 'PLN' where ID_Dokumentu_Finansowego = :id"),
        {{QStringLiteral("platnik"), idPodmiotu},
         {QStringLiteral("typ"), rodzajPodmiotu},
         {QStringLiteral("data"), dayText(data)},
         {QStringLiteral("rachunek"), rachunekFirmy},
         {QStringLiteral("numer"), numerPodmiotu},
         {QStringLiteral("kwota"), kwota},
         {QStringLiteral("opis"), opis},
         {QStringLiteral("tytul"), tytul},
         {QStringLiteral("adres"), adres},
         {QStringLiteral("nazwa"), nazwa},
         {QStringLiteral("id"), documentId}});
    return documentId;
}

void UtworzPrzelewyListyPlac(int idListy)
{
    CheckObjectOperationText(kFinancialDocumentKind, QStringLiteral(".Dod"), -1);
    TADOCommand* command = DataM->EditCommand;
    TADOConnection& connection = *command->Connection();
    const TListaNaglowek lista = naglowekListy(connection, idListy);
    // Held while the transfers are made: the positions are read under it, so a second
    // workstation sees the transfers of the first.
    std::unique_ptr<TADODataSet> lock(DataM->SelectForUpdate(kListKind, QString::number(idListy), true, command));
    if (!lock)
        return;
    struct Pozycja
    {
        int Id;
        int Pracownik;
        QString Nazwisko;
        double Kwota;
        bool Przelew;
    };
    std::vector<Pozycja> pozycje;
    for (auto rows = connection.Query(
             QStringLiteral("select PLP.ID, PLP.ID_PRACOWNIKA, P.NAZWISKO || ' ' || P.IMIE_1, PLP.NA_KONTO_OSOBISTE, "
                            "coalesce(PLP.PRZELEW, 0) from KP_POZYCJA_LISTY_PLAC PLP join PRACOWNIK P on "
                            "P.ID_PRACOWNIKA = PLP.ID_PRACOWNIKA where PLP.TYP_NAGLOWKA = 1 and PLP.ID_NAGLOWKA = :id "
                            "and PLP.NA_KONTO_OSOBISTE > 0 order by P.NAZWISKO, P.IMIE_1, PLP.ID"),
             {{QStringLiteral("id"), idListy}});
         rows && !rows->AtEnd(); rows->Next())
        pozycje.push_back({rows->Value(0).toInt(), rows->Value(1).toInt(), rows->Value(2).toString(),
                           rows->Value(3).toDouble(), rows->Value(4).toInt() == 1});
    if (pozycje.empty()) {
        MsgBoxAlert(QStringLiteral("Na liście płac nie ma pozycji z kwotą do przelania na konto osobiste pracownika."));
        return;
    }
    const int how = MsgBox(QStringLiteral("Czy każdy przelew zatwierdzać na formatce dokumentu finansowego?\n\n„Nie” "
                                          "tworzy wszystkie przelewy od razu."),
                           QStringLiteral("Przelewy do listy płac"), MB_YESNOCANCEL | MB_ICONQUESTION);
    if (how != IDYES && how != IDNO)
        return;
    const bool formatka = how == IDYES;
    const QString tytul = QStringLiteral("Przelew do listy płac nr ") + lista.Numer;
    const QDate today = QDate::currentDate();
    QStringList bezRachunku;
    int utworzone = 0;
    for (const Pozycja& p : pozycje) {
        if (Dormos::PobierzRachunekPodmiotu(connection, p.Pracownik, QStringLiteral("P"), 0, TDateTime(), false) == 0) {
            bezRachunku << p.Nazwisko;
            continue;
        }
        if (p.Przelew && !MsgBoxYesNo(QStringLiteral("Dla pozycji pracownika ") + p.Nazwisko +
                                      QStringLiteral(" został już utworzony przelew.\nCzy chcesz utworzyć następny?")))
            continue;
        const auto mark = [&](TADOConnection& db, int documentId) {
            db.Exec(QStringLiteral("update KP_POZYCJA_LISTY_PLAC set PRZELEW = 1, ID_DOKUMENTU_FINANSOWEGO = :dok "
                                   "where ID = :id"),
                    {{QStringLiteral("dok"), documentId}, {QStringLiteral("id"), p.Id}});
        };
        if (formatka) {
            const int documentId = UtworzPrzelew(p.Pracownik, QStringLiteral("P"), tytul, command, false, true, QString(),
                                                 p.Kwota, today);
            if (documentId > 0) {
                mark(connection, documentId);
                ++utworzone;
            }
        } else {
            // The document and the position's mark are written together.
            connection.RunInTransaction([&](TADOConnection& db) {
                mark(db, UtworzPrzelew(p.Pracownik, QStringLiteral("P"), tytul, command, false, false, QString(),
                                       p.Kwota, today));
                return true;
            });
            ++utworzone;
        }
    }
    lock.reset();
    DataM->RefreshBrowsers(true, {kFinancialDocumentKind, kListKind});
    if (!bezRachunku.isEmpty())
        MsgBox(QStringLiteral("Pracownicy bez rachunku bankowego, dla których nie utworzono przelewu:\n") +
                   bezRachunku.join(QLatin1Char('\n')),
               kInfo, MB_ICONINFORMATION);
    if (!formatka && utworzone > 0)
        MsgBox(utworzone == 1 ? QStringLiteral("Przelew został utworzony") : QStringLiteral("Przelewy zostały utworzone"),
               kInfo, MB_ICONINFORMATION);
}

// ---- the employer's PPK contributions ------------------------------------------------------------

void KsiegowaniePPKPracodawcy()
{
    TADOConnection& connection = *DataM->EditConnection;
    const QDate first(MiesiacAktualny.Rok, MiesiacAktualny.Miesiac, 1);
    const int company = TAktualnaFirma::ID;
    // The ledger entries posted from the PPK documents of the month; a failing read stops here.
    QStringList numbers;
    for (auto rows = connection.Query(
             QStringLiteral("select Z.NR_DOKUMENTU from KP_DOWOD_WEWNETRZNY DW join KP_ZRODLO_DW ZD on ZD.ID = "
                            "DW.ID_ZRODLA join KP_ZAPIS Z on Z.TYP_OBIEKTU_POWIAZANEGO = 23 and "
                            "Z.ID_OBIEKTU_POWIAZANEGO = DW.ID where ZD.TYP = 14 and DW.ID_FIRMY = :firma and DW.DATA "
                            ">= :od and DW.DATA < :do and Z.ID_FIRMY = :firma order by Z.ID"),
             {{QStringLiteral("firma"), company},
              {QStringLiteral("od"), dayText(first)},
              {QStringLiteral("do"), dayText(first.addMonths(1))}});
         rows && !rows->AtEnd(); rows->Next())
        numbers << rows->Value(0).toString().trimmed();
    const QString month = MiesiacSlownie(first);
    if (!numbers.isEmpty() &&
        !MsgBoxYesNo(QStringLiteral("Składki PPK za miesiąc ") + month +
                     QStringLiteral(" zostały już zaksięgowane dokumentem/dokumentami ") + numbers.join(QStringLiteral(", ")) +
                     QStringLiteral("\r\nCzy chcesz wprowadzić kolejny zapis?")))
        return;

    double listaPodstawowa = 0, listaDodatkowa = 0, umowaPodstawowa = 0, umowaDodatkowa = 0;
    QString ids;
    Dormos::PobierzSkladkiPPK(company, listaPodstawowa, listaDodatkowa, TDateTime(first), umowaPodstawowa, umowaDodatkowa,
                              ids);
    if (std::abs(listaPodstawowa) + std::abs(listaDodatkowa) + std::abs(umowaPodstawowa) + std::abs(umowaDodatkowa) <=
        0.0) {
        MsgBox(QStringLiteral("Brak kwot PPK do zaksięgowania w tym miesiącu"), kInfo, MB_ICONINFORMATION);
        return;
    }
    QList<TPozycjeOpis*>& items = PozycjeDowoduWewnetrznego();
    qDeleteAll(items);
    items.clear();
    const std::pair<double, const char*> sums[] = {
        {listaPodstawowa, "Składka podstawowa z list płac"},
        {listaDodatkowa, "Składka dodatkowa z list płac"},
        {umowaPodstawowa, "Składka podstawowa z umów cywilno-prawnych"},
        {umowaDodatkowa, "Składka dodatkowa z umów cywilno-prawnych"},
    };
    for (const auto& [sum, caption] : sums)
        if (sum != 0.0)
            items.append(new TPozycjeOpis{QString::fromUtf8(caption), TAlgoTools::Round(sum, 0.01), 0, 0, 0, 0});
    const int source = Dormos::PobierzIdZrodlaDW(kPPKSource);
    const int event = GetObjectFieldValue(QStringLiteral("ID_ZDARZENIA_PPK"), 58, company, true, QVariant()).toInt();
    if (event == 0) {
        MsgBox(QStringLiteral("Zdefiniuj zdarzenie księgowania składek PPK pracodawcy"), kInfo, MB_ICONINFORMATION);
        return;
    }
    TDowodWewnetrznyStan& state = DowodWewnetrznyStan();
    state = {};
    state.DWIdZrodla = source;
    state.DWIdZdarzenia = event;
    state.DWOpis1 = QStringLiteral("Składki PPK za miesiąc: ") + month;
    state.DWOpisPozycji = true;
    state.DWZaksieguj = true;
    DataM->InsertRecordInTransaction(kInternalDocumentKind, nullptr, DataM->EditCommand, true, 0, true);
    DataM->RefreshBrowsers(true, {kInternalDocumentKind});
}

void RegisterPayrollBooks()
{
    RegisterWindow(QStringLiteral("mKsiegowaniePPKPracodawcy"), [](QWidget*) {
        KsiegowaniePPKPracodawcy();
        return 1;
    });
}

#include "dormo/core/EditForms.h"

#include <array>
#include <map>
#include <optional>

#include "dormo/core/Data.h"
#include "dormo/core/Globals.h"
#include "dormo/core/Registrations.h"
#include "platform/base/MsgBox.h"
#include "platform/tools/ListaParametrow.h"

namespace {

std::map<QString, TEditFormRunner>& runners()
{
    static std::map<QString, TEditFormRunner> registered;
    return registered;
}

std::function<bool(int)>& editCheck()
{
    static std::function<bool(int)> check;
    return check;
}

struct EditorRow
{
    std::array<int, 5> types; // 0 ends a shorter list
    const char* className;
};

// The plain rows: one editor class per type; every row takes modes 1 and 2.
// clang-format off
const EditorRow kEditors[] = {
    {{1}, "TFUdzialowiec"}, {{2}, "TFBank"}, {{3}, "TFFirma"}, {{4}, "TFKontrahent"},
    {{5}, "TFUrzad_Skarbowy"}, {{6}, "TFRejestrVAT"}, {{7}, "TFUdzial"}, {{9}, "TFRemanent"},
    {{11}, "TFGrupaKlasyfikacji"}, {{12}, "TFZdarzenie"}, {{14, 15, 50, 86}, "TFAdres"},
    {{16}, "TFPozycjaRemanentu"}, {{17}, "TFJednostkaMiary"}, {{18}, "TFUzytkownik"},
    {{19}, "TFSamochod"}, {{20}, "TFStawkaZaKilometr"}, {{21}, "TFPrzejazd"}, {{22}, "TFTrasa"},
    {{23}, "TFDowodWewnetrzny"}, {{24}, "TFPozycjaDowoduWewnetrznego"}, {{25}, "TFFilterTreeUpdate"},
    {{28}, "TFEwidencja"}, {{31}, "TFSrodekTrwaly"}, {{32}, "TFSTOperacja"}, {{33}, "TFKRST"},
    {{34}, "TFStawkaAmortyzacyjna"}, {{35}, "TFSTMiejsce"}, {{36}, "TFDokumentFinansowy"},
    {{38}, "TFGrupa"}, {{39}, "TFKraj"}, {{40}, "TFWaluta"}, {{41, 42, 43, 44, 46}, "TFRachunek"},
    {{45}, "TFPracownik"}, {{47}, "TFListaPlac"}, {{48, 123}, "TFPozycjaListy"}, {{49}, "TFUmowa"},
    {{51}, "TFDanePracownika"}, {{52}, "TFSwiadczenie"}, {{53}, "TFStawkaZUS"}, {{54}, "TFStawkaPD"},
    {{55}, "TFZrodloDW"}, {{56}, "TFZasilekChorobowy"}, {{57}, "TFInnyDochod"}, {{58}, "TFDaneFirmy"},
    {{59}, "TFWyposazenie"}, {{60}, "TFRenumeracja"}, {{61}, "TFSzablony"}, {{64}, "TFHistoriaMP"},
    {{65}, "TFStawkaWypadkowego"}, {{66}, "TFPodstawaZUSUdzialowca"}, {{67}, "TFSwiadczenieUdzialowca"},
    {{68}, "TFPlatnikZdrowotnego"}, {{69}, "TFWydatkiST"}, {{70}, "TFWartoscMinST"},
    {{71}, "TFParametryAmortyzacji"}, {{72}, "TFWykreslenieST"}, {{74}, "TFZaliczkaRyczalt"},
    {{75}, "TFWspolczynnikOdliczeniaVAT"}, {{76}, "TFZestawienieSprzedazy"}, {{77}, "TFFakturaSprzedazy"},
    {{78}, "TFKontakt"}, {{79}, "TFDniWolne"}, {{83, 84}, "TFDokumentPowiazany"}, {{85}, "TFDaneBiura"},
    {{88, 96}, "TFNotaKorygujaca"}, {{94}, "TFDotacjeST"}, {{105}, "TFStawkiPD"},
    {{106, 121}, "TFRachunekUmowy"}, {{114}, "TFSkladanieVATUE"}, {{115}, "TFUwagi"},
    {{116}, "TFFirmaBazyJPK"}, {{117}, "TFCentrumBadawczoRozwojowe"}, {{118}, "TFMalyZUSPOkresy"},
    {{119}, "TFMalyZUSPDaneRoczne"}, {{122}, "TFStatus_26I"}, {{130}, "TFAdresTypowy"},
    {{131}, "TFParametryDzialalnosci"}, {{132}, "TFParametryOpodatkowania"}, {{133}, "TFNotatkiPracownika"},
    {{135}, "TFPKD"}, {{140}, "TFRozliczenieZapisu"}, {{141}, "TFKursWaluty"}, {{142}, "TFDatyKursow"},
    {{145}, "TFPrzychodWLatach"}, {{146}, "TFInformacjaSchematJPK02"}, {{147}, "TFEwidencjaDeklaracji"},
    {{154}, "TFRODOZgoda"}, {{155}, "TFSamochodHistoria"}, {{157, 167}, "TFPracownikOkresZwolnienia"},
    {{159}, "TFHistoriaNumeracjiKsiegi"}, {{162}, "TFDziecko"}, {{163}, "TFDzieckoRodzic"},
    {{164}, "TFDzieckoNieuk"}, {{165}, "TFDzieckoMalzonek"}, {{166}, "TFDzieckoRenta"},
    {{168}, "TFRodzajRozliczeniaZUS"}, {{169}, "TFGrupaVAT"}, {{171}, "TFSDTyp"}, {{173}, "TFSDKwota"},
    {{174}, "TFWakacjeZUS"}, {{175}, "TFPITKasowyKryteria"}, {{176}, "TFPITKasowyPowiazania"},
    {{177}, "TFSamochodStawkiOplat"}, {{182}, "TFFXSprawa"}, {{184}, "TFFXSprawaNotatka"},
    {{187}, "TFZapisKluczWartosc"}, {{188}, "TFZapisTerminPlatnosci"}, {{189}, "TFZapisTerminPlatnosciOpis"},
    {{193}, "TFZawieszenieDzialalnosci"}, {{194}, "TFPracownikPIT2"},
    // The entry editors: the long-lived ledger entry editor unless a special case applies.
    {{8, 103, 143}, "FZapisKPVat"}, {{102}, "TFZapisRejestr"},
};
// clang-format on

const QString kSalesSummary = QStringLiteral("TFZestawienieSprzedazy");

// A flag column of the record the editor is about to show; absent reads as absent.
std::optional<bool> activeFlag(const char* column)
{
    TField* field = DataM->ActiveRecord->Active() ? DataM->ActiveRecord->FindField(QString::fromLatin1(column))
                                                  : nullptr;
    if (!field) return std::nullopt;
    return field->AsBoolean();
}

QString run(const QString& className, TEditFormCall& call)
{
    const auto found = runners().find(className);
    if (found == runners().end() || !found->second) {
        // The editor's subsystem is not part of this build yet.
        MsgBoxAlert(QStringLiteral("Rekordów tego rodzaju (%1) nie można jeszcze zmieniać w tej wersji programu.")
                        .arg(call.type));
        return {};
    }
    return found->second(call);
}

} // namespace

void RegisterEditForm(const QString& className, TEditFormRunner runner)
{
    if (runner)
        runners()[className] = std::move(runner);
    else
        runners().erase(className);
}

bool IsEditFormRegistered(const QString& className)
{
    return runners().contains(className);
}

std::map<QString, TEditFormRunner> RegisteredEditFormRunners()
{
    return runners();
}

void RestoreEditFormRunners(std::map<QString, TEditFormRunner> registered)
{
    runners() = std::move(registered);
}

QStringList RegisteredEditForms()
{
    QStringList names;
    for (const auto& entry : runners())
        names.append(entry.first);
    names.sort();
    return names;
}

QString EditFormClassOf(int type)
{
    for (const EditorRow& row : kEditors) {
        for (int listed : row.types) {
            if (listed != 0 && listed == type) return QString::fromLatin1(row.className);
        }
    }
    return {};
}

QString ShowEditForm(QObject* owner, int type, int mode, TADOCommand* command, bool prepare, int& navigation,
                     int& recall)
{
    ListaParametrow.AddParametr(QStringLiteral("IDRodzajuDokumentu"), type);
    QString className = type > 194 ? QString() : EditFormClassOf(type);
    if (className.isEmpty()) return {};
    TEditFormCall call{owner, type, mode, command, prepare, navigation, recall};
    const int recordKind = TAktualnaFirma::IdRodzaju;
    switch (type) {
    case 8:
    case 143:
        if (mode == 2 && (recordKind == 1 || recordKind == 3) && activeFlag("ZEST_SPRZED").value_or(false)) {
            className = kSalesSummary;
        } else if (mode == 2 && !activeFlag("RENUMERUJ").value_or(true)) {
            MsgBox(QStringLiteral("Dokument zawiera sumaryczne kwoty obejmujące okres przed wprowadzeniem firmy do "
                                  "programu.\nZmiana ich wartości możliwa jest jedynie w danych firmy na zakładce "
                                  "dane z przeniesienia"),
                   QStringLiteral("Informacja"), 64);
            return {};
        }
        break;
    case 102:
        if (mode == 2 && recordKind == 1 && activeFlag("ZEST_SPRZED").value_or(false)) className = kSalesSummary;
        break;
    case 103:
        call.car = BrowserMode;
        break;
    default:
        break;
    }
    return run(className, call);
}

void SetObjectEditCheck(std::function<bool(int type)> check)
{
    editCheck() = std::move(check);
}

bool CanEditObjectTypeNow(int type)
{
    return !editCheck() || editCheck()(type);
}

QList<TPozycjeOpis*>& PozycjeDowoduWewnetrznego()
{
    static QList<TPozycjeOpis*> positions;
    return positions;
}

TDowodWewnetrznyStan& DowodWewnetrznyStan()
{
    static TDowodWewnetrznyStan state;
    return state;
}

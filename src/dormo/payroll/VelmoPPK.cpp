#include "dormo/payroll/VelmoPPK.h"

#include <algorithm>

#include <QFileInfo>
#include <QProcess>

#include "database/procedures/Contributions.h"
#include "database/procedures/Payroll.h"
#include "dormo/access/GlobalSpecific.h"
#include "dormo/core/Data.h"
#include "dormo/payroll/PayrollDb.h"
#include "dormo/core/Globals.h"
#include "dormo/core/WindowRegistry.h"
#include "platform/base/Folders.h"
#include "platform/base/HandleException.h"
#include "platform/db/ADOConnection.h"
#include "platform/db/ConnectionString.h"
#include "platform/quenta/EQuenta.h"
#include "platform/tools/AlgoTools.h"

namespace {

using dormo::payroll::BoundDay;
using dormo::payroll::PayrollConnection;

// The employer's contributions of the employee's other rows of one header kind whose PPK month is
// the month: both the PPK month and the settlement month are ranges over the stored first days.
const QString kEmployerSumsSql = QStringLiteral(
    "select coalesce(sum(PPK_PracStDodWart), 0), coalesce(sum(PPK_PracStPodWart), 0) from KP_POZYCJA_LISTY_PLAC "
    "where ID_PRACOWNIKA = :pracownik and TYP_NAGLOWKA = :typ and DATA_PPK >= :od and DATA_PPK < :do and ID <> :id");

// What the employee's other rows of the month (by their list's date or the bill's date) took
// into their taxable revenue.
const QString kTakenSumsSql = QStringLiteral(
    "select coalesce(sum(PPK_POOP_D), 0), coalesce(sum(PPK_POOP_P), 0) from KP_V_POZYCJE_LP "
    "where ID_PRACOWNIKA = :pracownik and TYP_NAGLOWKA = :typ and DATA_LISTY >= :od and DATA_LISTY < :do "
    "and ID <> :id");

QString startDetached(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    process.setStandardInputFile(QProcess::nullDevice());
    return process.startDetached() ? QString() : process.errorString();
}

TVelmoPPK::Starter& starter()
{
    static TVelmoPPK::Starter current = &startDetached;
    return current;
}

} // namespace

void WyczyscSkladkePPK(TSkladkaPPK& skladka)
{
    skladka = TSkladkaPPK();
}

double ObliczSkladkePPK(TSkladkaPPK& skladka, double podstawa)
{
    skladka.Wartosc = TAlgoTools::Round(skladka.Procent * 0.01 * podstawa, 0.01);
    return skladka.Wartosc;
}

void ObliczSkladkiPracodawcyPPK(TDanePPK& dane, double podstawa)
{
    ObliczSkladkePPK(dane.PodstawowaPracodawcy, podstawa);
    ObliczSkladkePPK(dane.DodatkowaPracodawcy, podstawa);
}

void WyczyscSkladkiUczestnikaPPK(TDanePPK& dane)
{
    WyczyscSkladkePPK(dane.PodstawowaUczestnika);
    WyczyscSkladkePPK(dane.DodatkowaUczestnika);
    WyczyscSkladkePPK(dane.ObnizonaUczestnika);
    dane.CzyObnizona = false;
}

void ObliczSkladkiUczestnikaPPK(TDanePPK& dane, double podstawa, TDateTime data)
{
    ObliczSkladkePPK(dane.PodstawowaUczestnika, podstawa);
    ObliczSkladkePPK(dane.DodatkowaUczestnika, podstawa);
    ObliczSkladkePPK(dane.ObnizonaUczestnika, podstawa);
    dane.CzyObnizona = dane.ObnizonaUczestnika.Procent != 0.0 &&
                       TAlgoTools::Round(1.2 * WynagrodzenieMinimalne(data), 0.01) >= TAlgoTools::Round(podstawa, 0.01);
}

void ObliczKwotySkladekPPK(TDanePPK& dane, double podstawa, TDateTime data)
{
    ObliczSkladkiPracodawcyPPK(dane, podstawa);
    ObliczSkladkiUczestnikaPPK(dane, podstawa, data);
}

TDanePPK& WyczyscDanePPK(TDanePPK& dane)
{
    dane = TDanePPK();
    return dane;
}

const TSkladkaPPK& SkladkaPodstawowaUczestnikaPPK(const TDanePPK& dane)
{
    return dane.CzyObnizona ? dane.ObnizonaUczestnika : dane.PodstawowaUczestnika;
}

bool CzyFirmaPodlegaPPK(TDateTime data)
{
    return dormo::database::VELMO_PPK_CZY_FIRMA_PODLEGA(PayrollConnection(), TAktualnaFirma::ID, data);
}

bool CzyUczestnikPodlegaPPK(int idPracownika, TDateTime data)
{
    return dormo::database::VELMO_PPK_CZY_UCZESTNIK_PODLEGA(PayrollConnection(), idPracownika, data);
}

TDateTime MiesiacSkladkiPracodawcyPPK(int idPracownika, TDateTime data)
{
    return dormo::database::KP_PPK_McSklPracodawcy(PayrollConnection(), idPracownika, data).value_or(TDateTime());
}

bool WczytajProcentySkladekPPK(int idPracownika, TDanePPK& dane, TDateTime data)
{
    const auto percents = dormo::database::VELMO_PPK_PROCENTY_SKLADEK(PayrollConnection(), idPracownika, data);
    if (!percents) return false;
    dane.PodstawowaPracodawcy.Procent = percents->podstawowa_pracodawcy;
    dane.DodatkowaPracodawcy.Procent = percents->dodatkowa_pracodawcy;
    dane.PodstawowaUczestnika.Procent = percents->podstawowa_uczestnika;
    dane.DodatkowaUczestnika.Procent = percents->dodatkowa_uczestnika;
    dane.ObnizonaUczestnika.Procent = percents->obnizona_uczestnika;
    return true;
}

double WynagrodzenieMinimalne(TDateTime data)
{
    return dormo::database::KP_ZUS_Wynagrodzenie_Minimalne(PayrollConnection(), data);
}

void ObliczSkladkiPPK(int idPracownika, TDanePPK& dane, double podstawa, TDateTime data)
{
    // The participant's percents are his participation: one read answers both.
    if (!CzyFirmaPodlegaPPK(data) || !WczytajProcentySkladekPPK(idPracownika, dane, data)) return;
    ObliczKwotySkladekPPK(dane, podstawa, data);
}

TDanePPK& PobierzDanePPK(TDanePPK& dane, int idPracownika, double podstawa, TDateTime data)
{
    WyczyscDanePPK(dane);
    ObliczSkladkiPPK(idPracownika, dane, podstawa, data);
    return dane;
}

void SumyPPKPracownikaWMiesiacu(int idPracownika, int typNaglowka, int idBiezacegoWiersza, double& sumaDodatkowa,
                                double& sumaPodstawowa, double podstawaBiezacego, TDateTime dataPPKBiezacego,
                                TDateTime dataRozliczenia)
{
    sumaDodatkowa = sumaPodstawowa = 0.0;
    const TDateTime month = dormo::database::KP_BeginOfMonth(dataRozliczenia);
    const QVariantMap range{{QStringLiteral("pracownik"), idPracownika},
                            {QStringLiteral("typ"), typNaglowka},
                            {QStringLiteral("od"), BoundDay(month)},
                            {QStringLiteral("do"), BoundDay(dormo::database::BeginOfNextMonth(month))},
                            {QStringLiteral("id"), idBiezacegoWiersza}};
    TADOConnection& db = PayrollConnection();
    dormo::db::Recordset rows = db.Query(kEmployerSumsSql, range);
    if (rows && !rows->AtEnd()) {
        sumaDodatkowa += rows->Value(0).toDouble();
        sumaPodstawowa += rows->Value(1).toDouble();
    }
    if (dataPPKBiezacego > TDateTime() && dormo::database::KP_BeginOfMonth(dataPPKBiezacego) == month) {
        TDanePPK own;
        PobierzDanePPK(own, idPracownika, podstawaBiezacego, dataRozliczenia);
        sumaPodstawowa += own.PodstawowaPracodawcy.Wartosc;
        sumaDodatkowa += own.DodatkowaPracodawcy.Wartosc;
    }
    rows = db.Query(kTakenSumsSql, range);
    if (rows && !rows->AtEnd()) {
        sumaDodatkowa -= rows->Value(0).toDouble();
        sumaPodstawowa -= rows->Value(1).toDouble();
    }
    // Sums of amounts of two decimals: rounded, so no binary remainder decides a grosz.
    sumaDodatkowa = std::max(0.0, TAlgoTools::Round(sumaDodatkowa, 0.01));
    sumaPodstawowa = std::max(0.0, TAlgoTools::Round(sumaPodstawowa, 0.01));
}

// ---- the PPK program -----------------------------------------------------------------------------

TVelmoPPK::Starter TVelmoPPK::SetStarter(Starter next)
{
    Starter previous = starter();
    starter() = next ? std::move(next) : Starter(&startDetached);
    return previous;
}

QString TVelmoPPK::FolderPPK() const
{
    return TFolders().GetWspolnyProdcenta() + QStringLiteral("/Velmo PPK");
}

QString TVelmoPPK::SciezkaProgramu() const
{
    const QString configured = qEnvironmentVariable("DORMO_VELMO_PPK");
    return configured.isEmpty() ? FolderPPK() + QStringLiteral("/velmo-ppk") : configured;
}

bool TVelmoPPK::CzyZainstalowany() const
{
    const QFileInfo program(SciezkaProgramu());
    return program.isFile() && program.isExecutable();
}

void TVelmoPPK::SprawdzUprawnienia() const
{
    CheckAccess(QStringLiteral("KP.Inne.VelmoPPK"), true, 0);
}

void TVelmoPPK::Uruchom(int tryb, TDateTime data)
{
    SprawdzUprawnienia();
    if (!CzyZainstalowany())
        throw EQuenta(QStringLiteral("Brak zainstalowanego programu Velmo PPK.\nProszę zainstalować aktualną wersję "
                                     "programu Velmo PPK na tym komputerze."));
    const QString program = SciezkaProgramu();
    THandleException::SaveToEventLog(QStringLiteral("VelmoPPK:Uruchamianie programu %1").arg(program));
    const auto flag = [](bool on) { return on ? QStringLiteral("True") : QStringLiteral("False"); };
    const QStringList arguments{QString::number(tryb),
                                data > TDateTime() ? data.ToIsoText() : QString(),
                                TConnectionString::ServerName(),
                                TConnectionString::DatabaseName(),
                                TConnectionString::UserName(),
                                QStringLiteral("Encrypt=") + flag(TAktualnePolaczenie::Szyfrowane),
                                QStringLiteral("TrustServerCertificate=") +
                                    flag(TConnectionString::GetTrustServerCertificate()),
                                TAktualnaFirma::IdText()};
    const QString failure = starter()(program, arguments);
    if (!failure.isEmpty())
        throw EQuenta(QStringLiteral("Nie udało się uruchomić programu Velmo PPK (") + program + QStringLiteral("):\n") +
                      failure);
}

void RegisterVelmoPPK()
{
    RegisterWindow(QStringLiteral("TVelmoPPK::UruchomPPK"), [](QWidget*) {
        TVelmoPPK bridge;
        bridge.UruchomPPK();
        return 1;
    });
}

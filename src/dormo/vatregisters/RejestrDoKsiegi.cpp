// "Do księgi" of a sales VAT register's list: the month's manual sales become one internal
// document (the turnover "Obrót") that its form opens prefilled and posts to the ledger.
#include "dormo/vatregisters/RejestrDoKsiegi.h"

#include <QPushButton>

#include "dormo/access/GlobalSpecific.h"
#include "dormo/core/Data.h"
#include "dormo/core/EditForms.h"
#include "dormo/core/Globals.h"
#include "dormo/core/ObjectTypes.h"
#include "dormo/finance/DowodWewnetrznyKsiegowanie.h"
#include "dormo/periods/Numeracja.h"
#include "dormo/vatregisters/ZapisRejestrB.h"
#include "platform/base/MsgBox.h"
#include "platform/db/ADOConnection.h"
#include "platform/tools/AlgoTools.h"
#include "platform/tools/OpcjeSystemowe.h"
#include "platform/vcl/Exception.h"
#include "platform/vcl/FormatDateTime.h"

namespace {
constexpr int kInternalDocumentKind = 23;
} // namespace

namespace Dormos {

double SumaRecznychWpisowRejestru(TADOConnection& db, int companyId, int registerId, const QDate& from, const QDate& to,
                                  bool taxPointDate)
{
    // 1.0 * keeps SQLite from dividing whole numbers as integers; the server sums exact decimals.
    const QString dateColumn = taxPointDate ? QStringLiteral("Z.DATA_NALICZENIA_VAT") : QStringLiteral("Z.DATA_WYSTAWIENIA_FAKTURY");
    const QString sql =
        QStringLiteral(
            "select coalesce(sum(coalesce(1.0 * (case when (select F.KP_SPOSOB_KSIEGOWANIA_MARZY from FIRMA F "
            "where F.ID_FIRMY = :firma) = 1 or coalesce(Z.Marza, 0) = 0 then Z.WARTOSC_NETTO "
            "else Z.MarzaSprzedaz - Z.WARTOSC_VAT end) "
            "* (case when coalesce(Z.KURS_PD, 0) = 0 then 1 else Z.KURS_PD end) "
            "/ (case when coalesce(Z.KURS_VAT, 0) = 0 then 1 else Z.KURS_VAT end), 0)), 0) "
            "from KP_ZAPIS Z where Z.ID_REJESTRU_VAT = :rejestr and ") +
        dateColumn +
        QStringLiteral(" between :od and :do and Z.ID_FIRMY > 0 and coalesce(Z.CZY_FV_DO_PAR, 0) = 0 and "
                       "coalesce(Z.KOLUMNA, 0) = 0 and coalesce(Z.IDDokumentuNadrzednego, 0) = 0");
    const QVariant sum = db.Scalar(sql, {{QStringLiteral("firma"), companyId},
                                         {QStringLiteral("rejestr"), registerId},
                                         {QStringLiteral("od"), from.toString(Qt::ISODate)},
                                         {QStringLiteral("do"), to.toString(Qt::ISODate)}});
    return TAlgoTools::Round(sum.toDouble(), 0.01);
}

} // namespace Dormos

void TFZapisRejestrB::BDoKsiegiClick()
{
    const int year = MiesiacAktualny.Rok;
    if (year >= 2026 && !MsgBoxYesNo(QStringLiteral("Od roku 2026 księgowanie sprzedaży zbiorczej z Rejestru VAT nie jest "
                                                    "dozwolone! Czy kontynuować?")))
        return;
    CheckAccess(QStringLiteral("Kp.Fm.Op.RejVAT.DoKsiegi"), true, 0);
    // The document and its ledger entry are written together: every right they need is asked
    // before the first write, so a refusal leaves the database as it was.
    CheckObjectOperationText(kInternalDocumentKind, QStringLiteral(".Dod"), -1);
    Dormos::SprawdzPrawoKsiegowaniaDW();
    if (!DataM || !DataM->EditConnection) throw Exception(QStringLiteral("Brak połączenia z bazą danych"));
    TADOConnection& db = *DataM->EditConnection;
    int eventId = 0;
    if (TAktualnaFirma::IdRodzaju == 1) {
        eventId = db.Scalar(QStringLiteral("select ID_ZDARZENIA_REJESTR from KP_DANE_FIRMY where ID = :firma"),
                            {{QStringLiteral("firma"), TAktualnaFirma::ID}})
                      .toInt();
        if (eventId == 0) {
            MsgBoxAlert(QStringLiteral("Zdefiniuj zdarzenie dla księgowania sprzedaży zbiorczej z Rejestru VAT w konfiguracji!"));
            return;
        }
    }
    const bool taxPointDate =
        TOpcjeSystemowe::OdczytajOpcje(QStringLiteral("KsiegowanieReczne"), 0, TOpcjeSystemowe::KindNumber,
                                       TOpcjeSystemowe::ScopeCompany, TAktualnaFirma::ID, 0)
            .toInt() != 0;
    const QDate first(year, MiesiacAktualny.Miesiac, 1);
    const QDate last = first.addMonths(1).addDays(-1);
    // A failing statement is raised and shown as it is: it never reads as an empty month.
    const double sum = Dormos::SumaRecznychWpisowRejestru(db, TAktualnaFirma::ID, IDRejestru, first, last, taxPointDate);
    if (sum == 0.0 &&
        !MsgBoxYesNo(QStringLiteral("Suma wartości zapisów ręcznych jest zerowa. Czy chcesz kontynuować tworzenie dokumentu?")))
        return;

    QList<TPozycjeOpis*>& items = PozycjeDowoduWewnetrznego();
    qDeleteAll(items);
    items.clear();
    items.append(new TPozycjeOpis{QStringLiteral("Obrót"), sum, 0, 0, 0, 0});
    TDowodWewnetrznyStan& state = DowodWewnetrznyStan();
    state = {};
    state.DWIdZrodla = Dormos::PobierzIdZrodlaDW(5);
    state.DWIdZdarzenia = eventId;
    state.DWOpis1 = QStringLiteral("Obrót na podst. rejestru VAT za miesiąc : ") +
                    FormatDateTime(QStringLiteral("mmmm yyyy"), first.startOfDay());
    state.DWOpisPozycji = true;
    state.DWZaksieguj = true;
    DataM->InsertRecordInTransaction(kInternalDocumentKind, nullptr, DataM->EditCommand, true, 0, true);
}

#include "dormo/declarations/EDeklaracje.h"

#include "database/procedures/BoundLists.h"
#include "dormo/core/Configuration.h"
#include "dormo/core/Data.h"
#include "dormo/core/DocumentSaves.h"
#include "dormo/core/RecordOperations.h"
#include "dormo/declarations/Declarations.h"
#include "dormo/edocuments/EDokumentyTools.h"
#include "platform/base/MsgBox.h"
#include "platform/db/ADOConnection.h"
#include "platform/db/Cursor.h"
#include "platform/vcl/Exception.h"

namespace {

TADOConnection& polaczenie() { return *DataM->EditConnection; }

bool jestWStatusie(const QList<int>& ids, const QList<int>& kody, bool poza)
{
    return !ids.isEmpty() && IleDeklaracjiWStatusie(ids, kody, poza) > 0;
}

} // namespace

QList<int> IdentyfikatoryDeklaracji(const QStringList& teksty)
{
    QList<int> ids;
    for (const QString& tekst : teksty) {
        bool liczba = false;
        const int id = tekst.trimmed().toInt(&liczba);
        // An id is the number of a declaration row; anything else never came from the program.
        if (!liczba)
            throw Exception(QStringLiteral("Niepoprawny identyfikator deklaracji: ") + tekst);
        ids.append(id);
    }
    return ids;
}

QList<int> ZaznaczoneDeklaracje(TWFDBGrid* grid) { return IdentyfikatoryDeklaracji(GridMarkedKeys(grid)); }

int IleDeklaracjiWStatusie(const QList<int>& ids, const QList<int>& kody, bool poza)
{
    QVariantMap params;
    const QString sql = QStringLiteral("select count(*) from KP_DEKLARACJA where STATUS_KOD") +
                        (poza ? QStringLiteral(" not") : QString()) +
                        dormo::database::BoundIntList(QStringLiteral("s"), kody, params) + QStringLiteral(" and ID") +
                        dormo::database::BoundIntList(QStringLiteral("d"), ids, params);
    return polaczenie().Scalar(sql, params).toInt();
}

QString WarunekWyslanejDeklaracji(const QString& prefiks, bool lubPapierowa)
{
    const auto kody = [](const QList<int>& lista) {
        QStringList teksty;
        for (const int kod : lista)
            teksty << QString::number(kod);
        return teksty.join(u',');
    };
    const QString bramka = prefiks + QStringLiteral("BRAMKA");
    const QString status = prefiks + QStringLiteral("STATUS_KOD");
    const QString jpk = QStringLiteral("'") + QString::fromUtf16(BramkaDeklaracji::JPK) + u'\'';
    return QStringLiteral("((coalesce(%1, '') <> %3 and %2 in (%4)) or (%1 = %3 and %2 in (%5))%6)")
        .arg(bramka, status, jpk, kody(KodyStatusow::Wyslane), kody(KodyStatusow::WyslaneJPK),
             lubPapierowa ? QStringLiteral(" or %1 = %2").arg(status).arg(StatusDeklaracji::Wyslana) : QString());
}

int IleWyslanychDeklaracji(const QList<int>& ids, bool lubPapierowe)
{
    if (ids.isEmpty())
        return 0;
    QVariantMap params;
    const QString sql = QStringLiteral("select count(*) from KP_DEKLARACJA where ") +
                        WarunekWyslanejDeklaracji(QString(), lubPapierowe) + QStringLiteral(" and ID") +
                        dormo::database::BoundIntList(QStringLiteral("d"), ids, params);
    return polaczenie().Scalar(sql, params).toInt();
}

bool CzyDeklaracjaWyslana(int id) { return IleWyslanychDeklaracji({id}, false) > 0; }

bool CzyZaznaczoneDeklaracjeWyslane(TWFDBGrid* grid)
{
    return IleWyslanychDeklaracji(ZaznaczoneDeklaracje(grid), true) > 0;
}

bool CzyStatusEDeklaracji(int id) { return jestWStatusie({id}, KodyStatusow::PozaEDeklaracjami, true); }

bool CzyDeklaracjaWTrakcieWysylania(int id)
{
    const QVariant kod = polaczenie().Scalar(QStringLiteral("select STATUS_KOD from KP_DEKLARACJA where ID = :id"),
                                             {{QStringLiteral("id"), id}});
    return !kod.isNull() && kod.toInt() == StatusDeklaracji::EWTrakcieWysylania;
}

void PokazUPODeklaracji(int id)
{
    auto row = polaczenie().Query(QStringLiteral("select UPO, E_DEKLARACJA from KP_DEKLARACJA where ID = :id"),
                                  {{QStringLiteral("id"), id}});
    const bool jest = row && !row->AtEnd();
    if (!jest || !EDokumentyShowUpoReport(row->Value(0).toString(), row->Value(1).toString()))
        MsgBox(QStringLiteral("Brak Urzędowego Potwierdzenia Odbioru dla tej deklaracji"), QStringLiteral("Informacja"),
               MB_ICONINFORMATION);
}

QString TekstStatusuTradycyjnego(int kod)
{
    using namespace StatusDeklaracji;
    switch (kod) {
    case Robocza: return StatusPapierowejDeklaracji(1).Tekst;
    case GotowaDoZatwierdzenia: return StatusPapierowejDeklaracji(2).Tekst;
    case Zatwierdzona: return StatusPapierowejDeklaracji(3).Tekst;
    case Wyslana: return StatusPapierowejDeklaracji(4).Tekst;
    default: return StatusPapierowejDeklaracji(0).Tekst;
    }
}

void StatusTradycyjnyZWyboru(int& kod, QString& tekst)
{
    const TStatusDeklaracji status = StatusPapierowejDeklaracji(ProgramOptions::StatusPapierowych);
    kod = status.Kod;
    tekst = status.Tekst;
}

void RejestrujZmianeDeklaracji(int id) { RejestrujOperacjeDeklaracji(0, id); }

void RejestrujOperacjeDeklaracji(int rodzaj, int id)
{
    auto r = polaczenie().Query(
        QStringLiteral("select KP_WZORZEC_DEKLARACJI.NAZWA NazwaWzorca, KP_DEKLARACJA.NAZWA NazwaDeklaracji, "
                       "KP_DEKLARACJA.Podatnik, KP_DEKLARACJA.ID_UDZIALOWCA ID_UDZIALOWCA from KP_DEKLARACJA, "
                       "KP_WZORZEC_DEKLARACJI where KP_DEKLARACJA.ID_WZORCA = KP_WZORZEC_DEKLARACJI.ID and "
                       "KP_DEKLARACJA.ID = :id"),
        {{QStringLiteral("id"), id}});
    const bool jest = r && !r->AtEnd();
    RejestrujOperacjeDeklaracjiOpis(jest ? r->Value(0).toString() : QString(), jest ? r->Value(1).toString() : QString(),
                                    rodzaj, jest ? r->Value(2).toString() : QString(), jest ? r->Value(3).toInt() : 0,
                                    id);
}

QString OpisDeklaracjiWHistorii(const QString& nazwaWzorca, const QString& nazwaDeklaracji, int id)
{
    QString opis = nazwaWzorca;
    if (!nazwaDeklaracji.isEmpty())
        opis += QStringLiteral(": ") + nazwaDeklaracji;
    auto r = polaczenie().Query(QStringLiteral("select KP_DataString(MIESIAC_ROK,'*') DataOd, KP_DataString(DATA_DO,'*') "
                                               "DataDo from KP_DEKLARACJA where ID = :id"),
                                {{QStringLiteral("id"), id}});
    if (r && !r->AtEnd()) {
        opis += u' ' + r->Value(0).toString();
        if (!r->Value(1).isNull())
            opis += u'-' + r->Value(1).toString();
    }
    return opis;
}

void RejestrujOperacjeDeklaracjiOpis(const QString& nazwaWzorca, const QString& nazwaDeklaracji, int rodzaj,
                                     const QString& podatnik, int idUdzialowca, int id)
{
    const bool monitorowana = ProgramOptions::RecordsHistory(DeclarationKinds::Deklaracja);
    const QString opis = monitorowana ? OpisDeklaracjiWHistorii(nazwaWzorca, nazwaDeklaracji, id) : QString();
    RecordDocumentSave(polaczenie(), monitorowana, DeclarationKinds::Deklaracja, rodzaj, id, opis,
                       idUdzialowca, 0, podatnik, nullptr);
}

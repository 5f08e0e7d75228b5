#include "dormo/jpk/PrzeniesDokumenty.h"

#include <QLocale>

#include "dormo/core/Data.h"
#include "dormo/core/Globals.h"
#include "dormo/core/MainFormHooks.h"
#include "dormo/core/MonthHook.h"
#include "dormo/framework/Browser.h"
#include "dormo/vatregisters/ZapisRejestr.h"
#include "platform/base/Context.h"
#include "platform/base/MsgBox.h"
#include "platform/db/ADOConnection.h"
#include "platform/grid/WFDBGrid.h"
#include "platform/vcl/Exception.h"

namespace Dormos {

namespace {

constexpr int kVatRegisterEntry = 6;
constexpr int kVatRegisterList = 102;

int gone()
{
    MsgBox(QStringLiteral("Ten zapis został usunięty z bazy"), QStringLiteral("Informacja"), MB_ICONINFORMATION);
    return 0;
}

QString monthName(int month)
{
    return QLocale(QLocale::Polish).standaloneMonthName(month, QLocale::LongFormat);
}

} // namespace

int PrzeniesDokumenty(int ownerId, int ownerKind, int objectType, int recordId, const QDate& date)
{
    if (!DataM || !MainFormHooks || !MainFormHooks->MainWindow() || !UstawMiesiacAktualny()) return 0;
    if (objectType != kVatRegisterEntry || ownerKind != 1)
        throw Exception(QStringLiteral("Przejście do dokumentu rodzaju %1 nie jest obsługiwane.").arg(objectType));
    TADOConnection& connection = *DataM->BrowseConnection;
    const QVariant registerId = connection.Scalar(
        QStringLiteral("select ID_REJESTRU_VAT from KP_ZAPIS where ID = :id and ID_REJESTRU_VAT > 0"),
        {{QStringLiteral("id"), recordId}});
    if (registerId.isNull()) return gone();

    // Both questions are asked before anything changes, so that declining either changes nothing.
    const bool otherCompany = !Ctx || Ctx->GetState() != TContext::Company || TAktualnaFirma::ID != ownerId;
    QDate currentMonth(MiesiacAktualny.Rok, qMax<int>(1, MiesiacAktualny.Miesiac), 1);
    if (otherCompany) {
        auto row = connection.Query(QStringLiteral("select NAZWA_PELNA, KP_MIESIAC_AKTUALNY from FIRMA where ID_FIRMY = :id"),
                                    {{QStringLiteral("id"), ownerId}});
        if (!row || row->AtEnd()) return gone();
        const QString name = row->Value(0).toString().trimmed();
        currentMonth = QDate::fromString(row->Value(1).toString().left(10), Qt::ISODate);
        row.reset();
        if (!MsgBoxYesNo(QStringLiteral("Nastąpi przeniesienie do firmy ") + name + QStringLiteral(". Czy kontynuować ?")))
            return 0;
    }
    const bool otherMonth =
        date.isValid() && (!currentMonth.isValid() || currentMonth.year() != date.year() || currentMonth.month() != date.month());
    if (otherMonth && !MsgBoxYesNo(QStringLiteral("Uwaga, aktualna data w firmie zostanie zmieniona na ") +
                                   monthName(date.month()) + u' ' + QString::number(date.year()) +
                                   QStringLiteral(". Kontynuować?")))
        return 0;

    if (otherCompany) {
        MainFormHooks->SwitchContext(2, ownerId, true);
        if (!Ctx || Ctx->GetState() != TContext::Company || TAktualnaFirma::ID != ownerId) return 0;
    }
    if (date.isValid() && (MiesiacAktualny.Rok != date.year() || MiesiacAktualny.Miesiac != date.month())) {
        UstawMiesiacAktualny()(date.year(), date.month());
        if (MiesiacAktualny.Rok != date.year() || MiesiacAktualny.Miesiac != date.month()) return 0;
    }
    UstawAktualnyRejestrVAT(connection, registerId.toInt());
    QWidget* window = DataM->OpenBrowser(kVatRegisterList, registerId.toInt(), 6);
    auto* list = qobject_cast<TFBrowser*>(window);
    if (!list) return 0;
    list->DBGrid->LocateKey(recordId);
    return 1;
}

} // namespace Dormos

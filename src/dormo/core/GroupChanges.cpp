#include "dormo/core/GroupChanges.h"

#include <QAction>
#include <QMenu>

#include "database/procedures/BoundLists.h"
#include "dormo/core/Browsers.h"
#include "dormo/core/Data.h"
#include "dormo/core/Globals.h"
#include "dormo/core/WindowRegistry.h"
#include "platform/base/MsgBox.h"
#include "platform/db/ADOConnection.h"
#include "platform/grid/WFDBGrid.h"

namespace {

TZmianyGrupoweRunner& runner()
{
    static TZmianyGrupoweRunner installed;
    return installed;
}

} // namespace

void SetZmianyGrupoweRunner(TZmianyGrupoweRunner installed)
{
    runner() = std::move(installed);
}

bool RunZmianyGrupowe(QWidget* owner, const TZmianyGrupoweWywolanie& call)
{
    if (!runner()) return false;
    runner()(owner, call);
    return true;
}

void ZmianyGrupoweZaznaczonych(QWidget* owner, TWFDBGrid* grid, int page, int kind,
                               const std::function<QString(const QStringList&)>& selectionOf, const QList<int>& alsoRefreshed)
{
    const QStringList marked = grid->MarkedKeys();
    if (marked.isEmpty()) {
        MsgBox(QStringLiteral("Nie zaznaczono żadnych zapisów do zmiany."), QStringLiteral("Informacja"),
               MB_ICONINFORMATION);
        return;
    }
    TZmianyGrupoweWywolanie call;
    call.Page = page;
    call.Selection = selectionOf ? selectionOf(marked) : marked.join(u',');
    if (!RunZmianyGrupowe(owner, call)) {
        ShowNotYetAvailable(QStringLiteral("Zmiany grupowe"));
        return;
    }
    if (grid->MarkedCount() > 0 && MsgBoxYesNo(QStringLiteral("Czy zlikwidować zaznaczenie wierszy?")))
        grid->SetMarkedKeys({});
    TKindSet kinds{kind};
    for (int other : alsoRefreshed)
        kinds.Include(other);
    if (DataM) DataM->RefreshBrowsers(true, kinds);
}

namespace {

TSzybkaZmianaRunner& quickRunner()
{
    static TSzybkaZmianaRunner installed;
    return installed;
}

// The VAT kinds of entries in classes: 1 sales, 4 purchases, 5 the other registers, 0 none.
constexpr const char* kVatClass =
    "case when TYP_VAT in (1,2,3,8) then 1 when TYP_VAT in (4,7,9,11) then 4 when TYP_VAT in (5,6) then 5 else 0 end";

// The classes of the current company's marked entries, highest first.
QList<int> vatClassesOf(const QList<int>& keys)
{
    QList<int> classes;
    if (!DataM || !DataM->BrowseConnection) return classes;
    TADOConnection& db = *DataM->BrowseConnection;
    QVariantMap params{{QStringLiteral("firma"), TAktualnaFirma::ID}};
    const auto rows = db.Query(QStringLiteral("select distinct ") + QLatin1String(kVatClass) +
                                   QStringLiteral(" as K from KP_ZAPIS where id_firmy_abs = :firma and ") +
                                   dormo::database::BoundIntArray(db, QStringLiteral("ID"), keys, QStringLiteral("klucze"), params) +
                                   QStringLiteral(" order by K desc"),
                               params);
    for (; rows && !rows->AtEnd(); rows->Next())
        classes << rows->Value(0).toInt();
    return classes;
}

} // namespace

void SetSzybkaZmianaRunner(TSzybkaZmianaRunner installed)
{
    quickRunner() = std::move(installed);
}

void SzybkaZmianaZaznaczonych(QWidget* owner, TWFDBGrid* grid, TSzybkaZmiana rodzaj, bool fromVatRegister)
{
    const QStringList marked = grid->MarkedKeys();
    TSzybkaZmianaWywolanie call;
    call.Rodzaj = rodzaj;
    call.Selection = u'(' + marked.join(u',') + u')';
    call.VatRemarks = fromVatRegister;
    if (rodzaj == TSzybkaZmiana::Uwagi && marked.isEmpty()) {
        MsgBox(QStringLiteral("Nie wybrano żadanych zapisów do zmiany treści pola uwag"), QStringLiteral("Informacja"),
               MB_OK | MB_ICONINFORMATION);
        return;
    }
    // Without marks the statement would have no keys to read: both lists say so.
    if (rodzaj == TSzybkaZmiana::KodKraju && marked.isEmpty()) {
        MsgBox(QStringLiteral("Nie wybrano żadanych zapisów do zmiany kodu kraju w numerze NIP "),
               QStringLiteral("Informacja"), MB_OK | MB_ICONINFORMATION);
        return;
    }
    if (rodzaj == TSzybkaZmiana::KodyTransakcji) {
        QList<int> keys;
        for (const QString& key : marked)
            keys << key.toInt();
        const QList<int> classes = vatClassesOf(keys);
        if (!fromVatRegister && classes.size() > 1 &&
            !MsgBoxYesNo(QStringLiteral("UWAGA!\nNie wszystkim zaznaczonym zapisom można przypisać te same kody rodzajów "
                                        "transakcji handlowych!\nZaleca się tę operację wykonać z poziomu rejestrów "
                                        "VAT.\nCzy kontynuować")))
            return;
        call.RodzajDokumentu = classes.isEmpty() ? 0 : classes.first();
        if (call.RodzajDokumentu == 0) {
            MsgBox(QStringLiteral("Brak przypisanego typu VAT, dla którego można przeprowadzić operację."),
                   QStringLiteral("Informacja"), MB_OK | MB_ICONINFORMATION);
            return;
        }
        const QDate first(MiesiacAktualny.Rok, MiesiacAktualny.Miesiac, 1);
        call.DataKodow = first.isValid() ? TDateTime(first.addMonths(1).addDays(-1)) : TDateTime();
    }
    if (!quickRunner()) {
        ShowNotYetAvailable(QStringLiteral("Zmiany grupowe"));
        return;
    }
    quickRunner()(owner, call);
    if (DataM) DataM->RefreshBrowsers(true, TKindSet{8, 102});
}

void DodajSzybkieZmiany(QMenu* menu, QWidget* owner, TWFDBGrid* grid, bool fromVatRegister,
                        const std::function<void(const std::function<void()>&)>& run)
{
    const struct
    {
        const char* Name;
        const char* Text;
        TSzybkaZmiana Rodzaj;
    } items[] = {{"mZmienUwagi", "Zmień wpisy w polu \"Uwagi\"", TSzybkaZmiana::Uwagi},
                 {"mZmienKodyTransakcji", "Zmień przypisane kody transakcji VAT", TSzybkaZmiana::KodyTransakcji},
                 {"mZmienKodKraju", "Zmień kod kraju w numerze NIP", TSzybkaZmiana::KodKraju}};
    for (const auto& item : items) {
        QAction* action = menu->addAction(QString::fromUtf8(item.Text));
        action->setObjectName(QLatin1String(item.Name));
        const TSzybkaZmiana rodzaj = item.Rodzaj;
        QObject::connect(action, &QAction::triggered, owner, [=] {
            run([=] { SzybkaZmianaZaznaczonych(owner->window() != owner ? owner->window() : nullptr, grid, rodzaj,
                                               fromVatRegister); });
        });
    }
}

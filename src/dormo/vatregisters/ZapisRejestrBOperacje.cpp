// The record commands of a VAT register's list: editing (a position of a multi-position ledger
// entry opens its parent), deleting with its refusals and questions, and the moves between the
// buffer and the register. Every id goes to the database bound.
#include "dormo/vatregisters/ZapisRejestrB.h"

#include <QAction>
#include <QMenu>
#include <QPushButton>

#include "dormo/access/GlobalSpecific.h"
#include "dormo/core/Browsers.h"
#include "dormo/core/Data.h"
#include "dormo/core/Globals.h"
#include "dormo/core/GroupChanges.h"
#include "dormo/filters/WlasciwosciObiektu.h"
#include "dormo/framework/RowFields.h"
#include "dormo/framework/TaskDialog.h"
#include "dormo/ledger/BufferMoves.h"
#include "dormo/ledger/Links.h"
#include "dormo/ledger/ZapisKPVat.h"
#include "dormo/periods/Numeracja.h"
#include "dormo/periods/PeriodLocks.h"
#include "platform/base/MsgBox.h"
#include "platform/db/ADOCommand.h"
#include "platform/db/ADOConnection.h"
#include "platform/grid/WFDBGrid.h"
#include "platform/quenta/EQuenta.h"
#include "platform/tools/ListaParametrow.h"

namespace {

const QString kRenumberNotice = QStringLiteral("Przed wydrukiem księgi i rejestrów VAT konieczna może być renumeracja zapisów");

} // namespace

void TFZapisRejestrB::PodlaczOperacje()
{
    OperacjeMenu = new QMenu(this);
    OperacjeMenu->setObjectName(QStringLiteral("OperacjeMenu"));
    PrzeniesDoKsiegi = OperacjeMenu->addAction(QStringLiteral("Przenieś zaznaczone zapisy z bufora do rejestru"));
    PrzeniesDoKsiegi->setObjectName(QStringLiteral("PrzeniesDoKsiegi"));
    PrzeniesDoBufora = OperacjeMenu->addAction(QStringLiteral("Przenieś zaznaczone zapisy z rejestru do bufora"));
    PrzeniesDoBufora->setObjectName(QStringLiteral("PrzeniesDoBufora"));
    Operacjegrupowe1 = OperacjeMenu->addAction(QStringLiteral("Operacje grupowe"));
    Operacjegrupowe1->setObjectName(QStringLiteral("Operacjegrupowe1"));
    connect(Operacjegrupowe1, &QAction::triggered, this, [this] { RunHandler([this] { Operacjegrupowe1Click(); }); });
    DodajSzybkieZmiany(OperacjeMenu, this, DBGrid, true, [this](const std::function<void()>& f) { RunHandler(f); });
    // Only an input-VAT register's entries have a deduction to change.
    mZmienodliczenieVAT = OperacjeMenu->addAction(QStringLiteral("Zmień odliczenie VAT"));
    mZmienodliczenieVAT->setObjectName(QStringLiteral("mZmienodliczenieVAT"));
    mZmienodliczenieVAT->setVisible(WariantVAT7 >= 2 && WariantVAT7 <= 5);
    connect(mZmienodliczenieVAT, &QAction::triggered, this, [this] { RunHandler([this] { mZmienodliczenieVATClick(); }); });
    connect(btOperacje, &QPushButton::clicked, this, [this] {
        RunHandler([this] { OperacjeMenu->popup(btOperacje->mapToGlobal(QPoint(0, 0))); });
    });
    connect(PrzeniesDoKsiegi, &QAction::triggered, this, [this] { RunHandler([this] { PrzeniesDoKsiegiClick(); }); });
    connect(PrzeniesDoBufora, &QAction::triggered, this, [this] { RunHandler([this] { PrzeniesDoBuforaClick(); }); });
    for (QObject* edit : {static_cast<QObject*>(BUpdate), static_cast<QObject*>(mPopraw)})
        disconnect(edit, nullptr, this, nullptr);
    const auto editEntry = [this] { RunHandler([this] { PoprawZapisClick(); }); };
    connect(BUpdate, &QPushButton::clicked, this, editEntry);
    connect(mPopraw, &QAction::triggered, this, editEntry);
    for (QObject* del : {static_cast<QObject*>(BDel), static_cast<QObject*>(mUsun)})
        disconnect(del, nullptr, this, nullptr);
    const auto deleteEntries = [this] { RunHandler([this] { UsunZapisyClick(); }); };
    connect(BDel, &QPushButton::clicked, this, deleteEntries);
    connect(mUsun, &QAction::triggered, this, deleteEntries);
}

QString TFZapisRejestrB::WiazaneId(const QList<int>& ids, const QString& prefix, QVariantMap& values)
{
    QStringList names;
    for (int i = 0; i < ids.size(); ++i) {
        names << QStringLiteral(":%1%2").arg(prefix).arg(i);
        values.insert(QStringLiteral("%1%2").arg(prefix).arg(i), ids[i]);
    }
    return u'(' + names.join(QStringLiteral(", ")) + u')';
}

QList<int> TFZapisRejestrB::Zaznaczone() const
{
    QList<int> ids;
    for (const QString& key : DBGrid->MarkedKeys())
        ids << key.trimmed().toInt();
    return ids;
}

QList<int> TFZapisRejestrB::ZaznaczoneLubBiezacy() const
{
    QList<int> ids = Zaznaczone();
    if (ids.isEmpty() && DBGrid->CurrentRow() >= 0)
        ids << DBGrid->Model()->ValueAt(DBGrid->CurrentRow(), 0).toInt();
    return ids;
}

bool TFZapisRejestrB::PrzekazPowiazanaOperacjeST(int id, TADOConnection& db)
{
    // The purchase of a fixed asset's acceptance, modernisation or expenditure is changed only
    // after a warning; the form then learns which operation it belongs to, so that a changed net
    // can be carried into the asset when the entry is saved.
    if (!Dormos::PowiazanieZarejestrowane(11) || Dormos::CzyDokumentMa(11, id, &db) == 0)
        return true;
    if (ShowMessageDialog(
            MB_ICONWARNING, TDCBF_YES_BUTTON | TDCBF_NO_BUTTON,
            QStringLiteral("Zmiana wartości dokumentu może spowodować powstanie rozbieżności w księdze z uwagi na to, że "
                           "kwota netto tego dokumentu wprowadzana jest do księgi poprzez odpisy amortyzacyjne. Z uwagi "
                           "na konieczność stosowania art 24d ustawy PDOF, operacja ta jest bardzo złożona a "
                           "nieostrożne zmiany w tym dokumencie mogą doprowadzić do rozbieżności w księdze, które mogą "
                           "okazać się niemożliwe do skorygowania"),
            QStringLiteral("Uwaga"),
            QStringLiteral("Ten zapis powiązany jest ze środkiem trwałym.\r\nNie należy zmieniać jego wartości, jeśli "
                           "nie jest to absolutnie konieczne.<LineBreak/>Czy kontynuować?")) != IDYES)
        return false;
    const QVariantMap entry{{QStringLiteral("id"), id}};
    int operation = 0;
    int kind = 0;
    int asset = 0;
    auto rows = db.Query(QStringLiteral("select ID, RODZAJ, ID_SRODKA from KP_ST_OPERACJA where RODZAJ in (1, 2) and "
                                        "ID_ZAPISU = :id order by ID limit 1"),
                         entry);
    if (rows && !rows->AtEnd()) {
        operation = rows->Value(0).toInt();
        kind = rows->Value(1).toInt();
        asset = rows->Value(2).toInt();
    } else {
        rows = db.Query(QStringLiteral("select ID, ID_SRODKA from KP_ST_WYDATEK where ID_ZAPISU = :id order by ID limit 1"),
                        entry);
        if (rows && !rows->AtEnd()) {
            operation = rows->Value(0).toInt();
            kind = 102;
            asset = rows->Value(1).toInt();
        }
    }
    if (operation != 0 && kind != 0) {
        ListaParametrow.AddParametr(QStringLiteral("RodzajOperacjiSTPowiazanego"), QString::number(kind));
        ListaParametrow.AddParametr(QStringLiteral("IDOperacjiSTPowiazanego"), QString::number(operation));
        ListaParametrow.AddParametr(QStringLiteral("IDSTPowiazanego"), QString::number(asset));
    }
    return true;
}

void TFZapisRejestrB::PoprawZapisClick()
{
    if (DBGrid->CurrentRow() < 0)
        return;
    const int id = DBGrid->Model()->ValueAt(DBGrid->CurrentRow(), 0).toInt();
    TADOConnection& db = *DataM->EditConnection;
    if (const int parent = Dormos::CzyDokumentMa(20, id, &db); parent != 0) {
        // A position of a multi-position entry is edited through its parent ledger entry.
        MsgBox(QStringLiteral("Edycji tego dokumentu można dokonać wyłącznie przez edycję dokumentu nadrzędnego"),
               QStringLiteral("Informacja"), MB_OK | MB_ICONINFORMATION);
        ListaParametrow.AddParametr(QStringLiteral("UsuwanieZapisuRejestru"), id);
        DataM->UpdateRecord(8, nullptr, DataM->EditCommand, true, QString::number(parent), false, 0);
        DataM->RefreshBrowsers(true, TKindSet{Kind});
        DBGrid->setFocus();
        return;
    }
    if (!PrzekazPowiazanaOperacjeST(id, db))
        return;
    UstawAktualnyRejestr();
    BUpdateClick();
    // The edited entry's properties are read again.
    if (BWlasciwosciObiektu->isChecked()) FrWlasciwosciObiektu->ShowObject(8, id, true);
}

void TFZapisRejestrB::UsunZapisyClick()
{
    const QList<int> ids = ZaznaczoneLubBiezacy();
    if (ids.isEmpty())
        return;
    TADOConnection& db = *DataM->EditConnection;
    // 1. An entry of a locked month refuses the whole selection, before any question.
    QList<int> locked;
    GetLockedMonths(TAktualnaFirma::ID, locked);
    if (!locked.isEmpty()) {
        QVariantMap values;
        const QString list = WiazaneId(ids, QStringLiteral("i"), values);
        auto rows = db.Query(QStringLiteral("select DATA_ZAPISU, coalesce(BEZ_VAT, 0), KIERUNEK, DATA_NALICZENIA_VAT, "
                                            "MIESIAC_ODLICZENIA_VAT, DATA_ODBIORU_FAKTURY from KP_ZAPIS where ID in ") +
                                 list,
                             values);
        const auto inLocked = [&locked](const QVariant& value) {
            const QDate date = RowIsoDate(value);
            return date.isValid() && IsMonthInList(locked, TDateTime(date));
        };
        for (; rows && !rows->AtEnd(); rows->Next()) {
            const bool withVat = rows->Value(1).toInt() == 0;
            const int direction = rows->Value(2).toInt();
            if (inLocked(rows->Value(0)) ||
                (withVat && ((direction == 1 && inLocked(rows->Value(3))) ||
                             (direction == 2 && (inLocked(rows->Value(4)) || inLocked(rows->Value(5)))))))
                throw EQuenta(QStringLiteral("Nie można usuwać zapisów z zablokowanych okresów."));
        }
    }
    // 2. Fixed-asset operations keep their entries (once the fixed assets name entries).
    if (Dormos::PowiazanieZarejestrowane(11) && Dormos::CzyDokumentMa(11, ids, &db) != 0)
        throw EQuenta(QStringLiteral("Nie można usuwać zapisów, które powiązane są z operacjami przyjęcia lub "
                                     "modernizacji środka trwałego lub też z wydatkami na środek trwały."));
    // 3. Positions of a multi-position entry go only with their parent.
    if (Dormos::CzyDokumentMa(20, ids, &db) != 0)
        throw EQuenta(QStringLiteral("Wśród wybranych do usunięcia dokumentów są takie, które posiadają dokument "
                                     "nadrzędny (należą do faktury o wielu pozycjach VAT).\r\nTakie zapisy można "
                                     "usuwać tylko z poziomu zapisu nadrzędnego w księdze."));
    // 4, 5. Invoices to receipts and their corrections: the user decides.
    if (Dormos::CzyDokumentMa(31, ids, &db) != 0 &&
        MsgBox(QStringLiteral("Wśród wybranych do usunięcia dokumentów są takie, które są korektą faktur do "
                              "paragonów.\nCzy kontynuować?"),
               QStringLiteral("Pytanie"), MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    if (Dormos::CzyDokumentMa(32, ids, &db) != 0 &&
        MsgBox(QStringLiteral("Wśród wybranych do usunięcia dokumentów są takie, które są skorygowaną fakturą do "
                              "paragonów.\nCzy kontynuować?"),
               QStringLiteral("Pytanie"), MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    BDelClick();
}

void TFZapisRejestrB::PrzeniesDoKsiegiClick()
{
    CheckAccess(QStringLiteral("KP.Fm.Op.RejVAT.Edy"), true, 0);
    TADOConnection& db = *DataM->EditConnection;
    QString refused;
    for (const int id : ZaznaczoneLubBiezacy()) {
        // Only a sale's number must be unique in the register.
        QString number;
        QDate issued;
        auto row = db.Query(QStringLiteral("select NR_DOKUMENTU, DATA_WYSTAWIENIA_FAKTURY from KP_ZAPIS where "
                                           "KIERUNEK = 1 and ID = :id"),
                            {{QStringLiteral("id"), id}});
        const bool sale = row && !row->AtEnd();
        if (sale) {
            number = row->Value(0).toString();
            issued = RowIsoDate(row->Value(1));
        }
        row.reset();
        if (sale && Dormos::SprawdzPowtorzonyNumerDokumentu(1, id, TAktualnaFirma::ID, TDateTime(issued), number)) {
            refused += QStringLiteral("\r\n") + number;
            continue;
        }
        Dormos::PrzeniesZapisyDoBufora({id}, true, true);
    }
    if (!refused.isEmpty())
        MsgBoxAlert(QStringLiteral("Dokumenty o numerach : ") + refused +
                    QStringLiteral("\nznajdują się już w rejestrze.\nOperacja przeniesienia nie została dla nich "
                                   "wykonana."));
    PoPrzeniesieniu();
}

void TFZapisRejestrB::PrzeniesDoBuforaClick()
{
    CheckAccess(QStringLiteral("KP.Fm.Op.RejVAT.Edy"), true, 0);
    Dormos::PrzeniesZapisyDoBufora(ZaznaczoneLubBiezacy(), false, true);
    PoPrzeniesieniu();
}

void TFZapisRejestrB::PoPrzeniesieniu()
{
    DataM->RefreshBrowsers(true, TKindSet{8, Kind});
    MsgBox(kRenumberNotice, QStringLiteral("Informacja"), MB_OK | MB_ICONINFORMATION);
}

// "Pokaż" of a VAT register's list: the documents that settle the marked entries, the marked
// entries as the ledger shows them, and the entries that deregister or correct the current one;
// and the e-documents of the current entry. Every id goes to the database bound.
#include "dormo/vatregisters/ZapisRejestrB.h"

#include <QAction>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScopeGuard>

#include "dormo/access/GlobalSpecific.h"
#include "dormo/bookkeeping/CompanyTax.h"
#include "dormo/core/Data.h"
#include "dormo/core/Globals.h"
#include "dormo/core/ObjectTypes.h"
#include "dormo/core/WindowRegistry.h"
#include "dormo/finance/RozliczZaznaczone.h"
#include "dormo/finance/Rozliczenia.h"
#include "dormo/framework/LinkedDocuments.h"
#include "platform/base/MsgBox.h"
#include "platform/db/ADOConnection.h"
#include "platform/grid/WFADODataSet.h"
#include "platform/grid/WFDBGrid.h"
#include "platform/tools/ListaParametrow.h"
#include "platform/tools/Lumira.h"
#include "platform/vcl/Exception.h"

namespace {

constexpr int kLedgerKind = 8;

QStringList firstColumn(TADOConnection& db, const QString& sql, const QVariantMap& values)
{
    QStringList ids;
    for (auto rows = db.Query(sql, values); rows && !rows->AtEnd(); rows->Next())
        ids << rows->Value(0).toString();
    return ids;
}

} // namespace

void TFZapisRejestrB::PodlaczPokaz()
{
    mPokaz()->menuAction()->setVisible(true);
    mPokazDR = mPokaz()->addAction(QStringLiteral("Dokumenty rozliczające"));
    mPokazDR->setObjectName(QStringLiteral("mPokazDR"));
    mPokazWksiedze = mPokaz()->addAction(QStringLiteral("W księdze"));
    mPokazWksiedze->setObjectName(QStringLiteral("mPokazWksiedze"));
    mDokumentyWyrejestrowujace = mPokaz()->addAction(QStringLiteral("Dokumenty wyrejestrowujące na podst art 89a VAT"));
    mDokumentyWyrejestrowujace->setObjectName(QStringLiteral("mDokumentywyrejestrowujcenapodstart89aVAT1"));
    mSkorygowaneFVDoParag = mPokaz()->addAction(QStringLiteral("Faktury do paragonów skorygowane przez te zapisy"));
    mSkorygowaneFVDoParag->setObjectName(QStringLiteral("mSkorygowaneFVDoParag"));
    connect(mPokazDR, &QAction::triggered, this, [this] { RunHandler([this] { PokazClick(mPokazDR); }); });
    connect(mPokazWksiedze, &QAction::triggered, this, [this] { RunHandler([this] { PokazClick(mPokazWksiedze); }); });
    connect(mDokumentyWyrejestrowujace, &QAction::triggered, this,
            [this] { RunHandler([this] { PokazPowiazaneZBiezacym(QStringLiteral("IDVAT150")); }); });
    connect(mSkorygowaneFVDoParag, &QAction::triggered, this,
            [this] { RunHandler([this] { PokazPowiazaneZBiezacym(QStringLiteral("ID_FV_DO_PAR")); }); });
    // The e-documents of an entry are those of a sale or of a purchase.
    for (QObject* source : {static_cast<QObject*>(BEDokumenty), static_cast<QObject*>(Edokumenty)})
        disconnect(source, nullptr, this, nullptr);
    connect(BEDokumenty, &QPushButton::clicked, this, [this] { RunHandler([this] { EDokumentyZapisuClick(); }); });
    connect(Edokumenty, &QAction::triggered, this, [this] { RunHandler([this] { EDokumentyZapisuClick(); }); });
    BEDokumenty->show();
    LEDokumentyShortCut->show();
    // Where "Do Ewidencji" takes Ctrl+E the e-documents keep their button only.
    LEDokumentyShortCut->setVisible(!(TAktualnaFirma::IdRodzaju == 2 || TAktualnaFirma::IdRodzaju == 3));
}

void TFZapisRejestrB::BRozliczClick()
{
    CheckAccess(QStringLiteral("Kp.Fm.Op.RejVAT.Rozlicz"), true, 0);
    // The settlement and the document it adds know they come from a register.
    ListaParametrow.AddParametr(QStringLiteral("RozliczanieZPoziomuRejestru"), 1);
    // Refused before any window took it, it must not reach whatever window opens next.
    const int windows = ListaParametrow.Counter();
    const auto unused = qScopeGuard([windows] {
        if (ListaParametrow.Counter() == windows) ListaParametrow.DeleteParametry(windows + 1);
    });
    // An OSS/IOSS entry's VAT is another country's: its split payment gets no VAT share here.
    Dormos::RozliczZListy(DataM->EditCommand, DBGrid, *BrowseDataSet->Connection(), WariantWSTO != 1 && WariantWSTO != 2,
                          [this] { RefreshGrid(); });
    DBGrid->setFocus();
}

bool TFZapisRejestrB::FormKeyDown(QKeyEvent* event)
{
    if ((event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier)) == Qt::ControlModifier) {
        const bool toRegister = BDoKsiegi->text() == u"Do Ewidencji";
        QPushButton* button = nullptr;
        switch (event->key()) {
        case Qt::Key_K:
            if (!toRegister) button = BDoKsiegi;
            break;
        case Qt::Key_E:
            if (toRegister) button = BDoKsiegi;
            break;
        case Qt::Key_R:
            button = BRozlicz;
            break;
        case Qt::Key_Y:
            button = BKasowy;
            break;
        default:
            break;
        }
        if (button) {
            if (!button->isHidden() && button->isEnabled()) button->click();
            return true;
        }
    }
    return TFBrowserTree::FormKeyDown(event);
}

void TFZapisRejestrB::EDokumentyZapisuClick()
{
    const bInfo* info = FindBrowserInfo(Kind, true);
    if (!info || DBGrid->CurrentRow() < 0) return;
    // Sales documents are filed under kind 3, purchases under 4.
    ShowRecordEDocuments(Kind, DBGrid->CurrentValue(info->Klucz).toInt(),
                         DBGrid->CurrentValue(QStringLiteral("KIERUNEK")).toInt() == 1 ? 3 : 4, this, BEDokumenty->text());
}

void TFZapisRejestrB::PokazClick(QAction* item)
{
    QList<int> marked;
    for (const QString& key : DBGrid->MarkedKeys())
        marked << key.trimmed().toInt();
    if (marked.isEmpty()) {
        MsgBoxAlert(QStringLiteral("Nie wybrano zapisów"));
        return;
    }
    if (item == mPokazDR) {
        CheckAccess(QStringLiteral("Kp.Fm.Op.RejVAT.DokRozl"), true, 0);
        Dormos::PokazRozliczeniaZaznaczonych(DBGrid);
        return;
    }
    if (!DataM || !DataM->EditConnection) throw Exception(QStringLiteral("Brak połączenia z bazą danych"));
    TADOConnection& db = *DataM->EditConnection;
    const QList<int> main = Dormos::ZamienNaZapisyNadrzedne(marked, &db);
    const int year = MiesiacAktualny.Rok;
    if (year == 2022 && (TAktualnaFirma::IdRodzaju == 1 || TAktualnaFirma::IdRodzaju == 3) && TPodatkiFirmy::GetRC_XS()) {
        QVariantMap values;
        const QString list = WiazaneId(main, QStringLiteral("z"), values);
        auto rows = db.Query(QStringLiteral("select coalesce(sum(case when coalesce(DATA_ZAPISU, '1899-12-30') < '2022-07-01' "
                                            "then 0 else 1 end), 0), count(*) from KP_ZAPIS where ID in ") +
                                 list,
                             values);
        const int after = rows && !rows->AtEnd() ? rows->Value(0).toInt() : 0;
        const int count = rows && !rows->AtEnd() ? rows->Value(1).toInt() : 0;
        const int state = count > 0 && after == 0 ? -1 : (count > 0 && after == count ? 1 : 0);
        if (state == 0) {
            MsgBoxAlert(QStringLiteral("Szukane zapisy znajdują się w okresie przed i po 1 lipca 2022 roku, w którym dokonano "
                                       "zmiany ewidencji z ryczałtu na KPiR.\nAby móc pokazać zapisy w ewidencji ryczałtowej "
                                       "lub KPiR należy zaznaczyć zapisy wyłącznie sprzed lub po 1 lipca 2022 roku"));
            return;
        }
        const QDate first(year, MiesiacAktualny.Miesiac, 1);
        const QDate change = TLumira::DataPL20().Date();
        if ((state == -1 && first >= change) || (state == 1 && first < change))
            MsgBox(QStringLiteral("Szukane zapisy znajdują się w okresie, w którym obowiązuje inna forma prowadzenia ewidencji "
                                  "księgowej,\nAby móc pokazać te dokumenty należy zmienić miesiąc aktualny.\n"),
                   QStringLiteral("Informacja"), MB_OK | MB_ICONINFORMATION);
    }
    QVariantMap values;
    const QString list = WiazaneId(main, QStringLiteral("z"), values);
    const QString parents = WiazaneId(main, QStringLiteral("n"), values);
    OpenBrowserForIds(kLedgerKind, 0,
                      firstColumn(db,
                                  QStringLiteral("select distinct ID from KP_ZAPIS where KOLUMNA > 0 and (ID in ") + list +
                                      QStringLiteral(" or ID in (select IDDokumentuNadrzednego from KP_ZAPIS where ID in ") +
                                      parents + QStringLiteral("))"),
                                  values));
}

void TFZapisRejestrB::PokazPowiazaneZBiezacym(const QString& column)
{
    if (DBGrid->CurrentRow() < 0) return;
    if (!DataM || !DataM->EditConnection) throw Exception(QStringLiteral("Brak połączenia z bazą danych"));
    const int current = DBGrid->Model()->ValueAt(DBGrid->CurrentRow(), 0).toInt();
    OpenBrowserForIds(Kind, IDRejestru,
                      firstColumn(*DataM->EditConnection,
                                  QStringLiteral("select ID from KP_ZAPIS where ") + column + QStringLiteral(" = :id"),
                                  {{QStringLiteral("id"), current}}));
}

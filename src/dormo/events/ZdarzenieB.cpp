#include "dormo/events/ZdarzenieB.h"

#include <QAction>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QShortcut>

#include "dormo/access/GlobalSpecific.h"
#include "dormo/core/Data.h"
#include "dormo/core/Globals.h"
#include "dormo/core/ObjectTypes.h"
#include "dormo/core/Scoped.h"
#include "dormo/events/PrzypisanieZdarzen.h"
#include "dormo/events/Zdarzenie.h"
#include "dormo/events/ZdarzenieToolsB.h"
#include "dormo/filters/EntryFilters.h"
#include "dormo/framework/EditFormRunner.h"
#include "dormo/vatentry/WyborTypuVATIOpcji.h"
#include "platform/base/MsgBox.h"
#include "platform/base/UiService.h"
#include "platform/db/ADOCommand.h"
#include "platform/db/ADOConnection.h"
#include "platform/db/Cursor.h"
#include "platform/grid/WFADODataSet.h"
#include "platform/grid/WFDBGrid.h"
#include "platform/tools/ListaParametrow.h"

namespace dormo::events {

namespace {
// Every column an event carries over to a copy; the id, the company, the rate and the shortcut
// are given by the copy.
const char* const kCopiedColumns =
    "OPIS, UWAGI, KOLUMNA, KOREKTA, ODLICZENIE_VAT, NETTOBRUTTO, typ_VAT, Nie_Rozliczaj, Termin, "
    "id_kontrahenta, "
    "typ_kontrahenta, TROJSTRONNA, SYM_WALUTY, KodOdliczeniaVAT, PrzedmiotOpodatkowania, PrzedmiotZTresci, "
    "RODZAJ_TRANSAKCJI_HANDLOWEJ, WARIANT_WSTO, TYP_OSS, ID_STAWKI_VAT_UE, KRAJ_ROZP_WYS";
} // namespace

int KopiujZdarzenie(TADOConnection& connection, int sourceId, int companyId, const QString* rate)
{
    const int id = DataM->NextMaxID(12) + 1;
    const QString columns = QString::fromLatin1(kCopiedColumns);
    connection.Exec(
        QStringLiteral("insert into KP_ZDARZENIE_GOSPODARCZE (ID, ID_FIRMY, STAWKA_VAT, ID_SKROTU, ") +
            columns + QStringLiteral(") select :id, :firma, ") +
            (rate ? QStringLiteral(":stawka") : QStringLiteral("STAWKA_VAT")) + QStringLiteral(", 0, ") +
            columns + QStringLiteral(" from KP_ZDARZENIE_GOSPODARCZE where ID = :zrodlo"),
        rate ? QVariantMap{{QStringLiteral("id"), id},
                           {QStringLiteral("firma"), companyId},
                           {QStringLiteral("stawka"), *rate},
                           {QStringLiteral("zrodlo"), sourceId}}
             : QVariantMap{{QStringLiteral("id"), id},
                           {QStringLiteral("firma"), companyId},
                           {QStringLiteral("zrodlo"), sourceId}});
    return id;
}

ImportResult ResolveImportZdarzenie(TADOConnection& connection, int sourceId, int companyId)
{
    const QVariant existing = connection.Scalar(
        QStringLiteral(
            "select min(e.ID) from KP_ZDARZENIE_GOSPODARCZE e join KP_ZDARZENIE_GOSPODARCZE s "
            "on coalesce(s.OPIS, '') = coalesce(e.OPIS, '') where s.ID = :zrodlo and e.ID_FIRMY = :firma"),
        {{QStringLiteral("zrodlo"), sourceId}, {QStringLiteral("firma"), companyId}});
    if (!existing.isNull()) return {existing.toInt(), false};
    return {KopiujZdarzenie(connection, sourceId, companyId), true};
}

} // namespace dormo::events

using namespace dormo::events;

int TFZdarzenieB::ImportCompany = 0;

TFZdarzenieB::TFZdarzenieB(QWidget* owner) : TFBrowserTree(owner)
{
    setObjectName(QStringLiteral("FZdarzenieB"));
    setWindowTitle(QStringLiteral("Zdarzenia gospodarcze"));
    LBig->setText(QStringLiteral("Zdarzenia gospodarcze"));
    SetKind(Kind);
    InTransaction = true;
    RecordKind =
        TAktualnaFirma::IdRodzaju >= 1 && TAktualnaFirma::IdRodzaju <= 3 ? TAktualnaFirma::IdRodzaju : 1;
    BrowseDataSet->SqlSource = QStringLiteral("select * from kp_V_zdarzenie_gospodarcze");
    BrowseDataSet->SqlOrder = QStringLiteral("Opis");
    BrowseDataSet->SqlMainID = QStringLiteral("ID");
    QString filter = QStringLiteral("ID_FIRMY  = ") +
                     QString::number(OtherCompany != 0 ? OtherCompany : TAktualnaFirma::ID);
    // A flat-rate company's events carry no column: a column condition would hide every one.
    if (RecordKind == 1)
        filter += QStringLiteral(" and Kolumna >=7");
    else if (RecordKind == 2)
        filter += QStringLiteral(" and Kolumna in(1,2)");
    // The choosers' extra condition is our own constant text (" and TYP_VAT_INT = 0" and the like).
    const QString columns = GetParameter(QStringLiteral("FiltrListyKolumn")).toString();
    if (!columns.isEmpty()) {
        filter += columns;
        // A chooser of events of one kind: the tree could only narrow it further.
        TreePanel->hide();
    }
    BrowseDataSet->SqlMainFilter = filter;
    DBGrid->SetCheckColumn(true);
    DBGrid->AddCol(QStringLiteral("Opis"), QStringLiteral("Opis"), 200);
    DBGrid->AddCol(QStringLiteral("Kolumna"),
                   RecordKind == 1 ? QStringLiteral("Kolumna") : QStringLiteral("Rodzaj zapisu"), 60);
    DBGrid->AddCol(QStringLiteral("Uwagi"), QStringLiteral("Uwagi"), 200);
    DBGrid->AddCol(QStringLiteral("TYP_VAT"), QStringLiteral("Typ VAT"), 80);
    DBGrid->AddCol(QStringLiteral("ODLICZENIE"), QStringLiteral("Odliczenie"), 100);
    DBGrid->AddCol(QStringLiteral("NETTO_BRUTTO"), QStringLiteral("Netto/Brutto"), 100);
    DBGrid->AddCol(QStringLiteral("STAWKA_VAT"), QStringLiteral("Stawka VAT"), 100);
    DBGrid->AddCol(QStringLiteral("SYM_WALUTY"), QStringLiteral("Waluta"), 100);
    DBGrid->AddCol(QStringLiteral("PrzedmiotOpodatkowania"), QStringLiteral("Przedmiot opodatkowania"), 100);
    DBGrid->setProperty("tag", RecordKind == 1 ? 0 : 1);
    // A flat-rate company's events are saved without a column, so no column value would find one.
    if (RecordKind != 3) FilterComponents.append(new TFCZapisKolumna(this, Kind));
    DBGrid->OnDrawCell = [this](TWFDBGrid&, int column, QString& text, const QRect&, QPainter&) {
        const int year = MiesiacAktualny.Rok > 0 ? MiesiacAktualny.Rok : QDate::currentDate().year();
        if (column == 1)
            text = TekstKolumnyZdarzenia(RecordKind, year, text);
        else if (column == 3) {
            bool number = false;
            const int type = text.trimmed().toInt(&number);
            text = number ? dormo::vatentry::NazwaTypuVAT(type) : QString();
        } else if (column == 5) {
            const QString value = text.trimmed();
            text = value == u"0"   ? QStringLiteral("Netto")
                   : value == u"1" ? QStringLiteral("Brutto")
                                   : QString();
        }
    };

    BOperacje00->show();
    wfslOperacje00->show();
    connect(BOperacje00, &QPushButton::clicked, this, [this] { RunHandler([this] { BOperacje00Click(); }); });
    if (OtherCompany == 0) {
        BImportuj =
            addLowerButton("BImportuj", QStringLiteral("&Importuj z firmy"), QStringLiteral("Ctrl+I"));
        connect(BImportuj, &QPushButton::clicked, this, [this] { RunHandler([this] { BImportujClick(); }); });
        auto* shortcut = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_I), this);
        connect(shortcut, &QShortcut::activated, this, [this] {
            if (BImportuj->isVisible() && BImportuj->isEnabled()) BImportuj->click();
        });
    } else {
        // Another company's events are only chosen from.
        for (QWidget* w : std::initializer_list<QWidget*>{BInsert, BDel, BDrukuj, BOperacje00})
            w->setEnabled(false);
        // The base list offers printing again whenever rows arrive.
        connect(DBGrid, &TWFDBGrid::HaveRows, this, [this] {
            BDrukuj->setEnabled(false);
            mDrukuj->setEnabled(false);
        });
    }
    mPokaz()->menuAction()->setVisible(true);
    mZapisywksiedze = mPokaz()->addAction(QStringLiteral("Zapisy w księdze"));
    connect(mZapisywksiedze, &QAction::triggered, this, [this] { RunHandler([this] { mZapisywksiedzeClick(); }); });
}

void TFZdarzenieB::mZapisywksiedzeClick()
{
    QStringList events = DBGrid->MarkedKeys();
    if (events.isEmpty() && DBGrid->CurrentKey().isValid() && DBGrid->CurrentKey().toInt() != 0)
        events << DBGrid->CurrentKey().toString();
    if (events.isEmpty()) {
        MsgBoxAlert(QStringLiteral("Nie wybrano zdarzeń gospodarczych"));
        return;
    }
    // The entries made from the events carry their description; the events are named by bound ids.
    QVariantMap keys;
    QStringList names;
    for (const QString& event : std::as_const(events)) {
        const QString name = QStringLiteral("e%1").arg(names.size());
        names << u':' + name;
        keys.insert(name, event.toInt());
    }
    const dormo::db::Recordset rows = listConnection().Query(
        QStringLiteral("select distinct z.ID from KP_ZAPIS z join KP_ZDARZENIE_GOSPODARCZE e on e.OPIS = "
                       "z.OPIS_ZDARZENIA and abs(z.ID_FIRMY) = e.ID_FIRMY where e.ID in (") +
            names.join(QStringLiteral(", ")) + u')',
        keys);
    QStringList entries;
    for (; rows && !rows->AtEnd(); rows->Next())
        entries << rows->Value(0).toString();
    if (!entries.isEmpty()) {
        DataM->OpenBrowser(8, 0, 0, &entries);
        return;
    }
    QChar gender = u' ';
    MsgBoxAlert(QStringLiteral("Brak ") + GetObjectNoun(8, u'D', true, gender) +
                QStringLiteral(" spełniających to kryterium!\nDokument mógł zostać już usunięty!"));
}

int EventCompany(const TFBrowser& list)
{
    return list.OtherCompany != 0 ? list.OtherCompany : TAktualnaFirma::ID;
}

TADOConnection& TFZdarzenieB::listConnection() const
{
    if (Command && Command->Connection()) return *Command->Connection();
    if (BrowseDataSet->Connection()) return *BrowseDataSet->Connection();
    return *DataM->BrowseConnection;
}

void TFZdarzenieB::BOperacje00Click()
{
    // Owned by the main window: the dialog disables the open lists, this one among them.
    TFPrzypisanieZdarzen dialog(window() != this ? window() : nullptr);
    dialog.ObjectKind = 12;
    dialog.ShowModal();
    DBGrid->RefreshIt();
}

void TFZdarzenieB::BImportujClick()
{
    CheckAccess(QStringLiteral("KP.Fm.KartotFirm.ZdGosp.Imp"), true, 0);
    if (ImportCompany == 0) ImportCompany = TAktualnaFirma::ID;
    ListaParametrow.AddParametr(QStringLiteral("Kontekst"), QStringLiteral("TylkoDormo"));
    const int company = DataM->SelectFromBrowser(3, QString::number(ImportCompany)).toInt();
    if (company == TAktualnaFirma::ID) {
        MsgBox(QStringLiteral("Musisz wybrać inną firmę niż aktualna!"), QStringLiteral("Informacja"),
               MB_ICONINFORMATION);
        return;
    }
    if (company == 0) return;
    ImportCompany = company;
    ListaParametrow.AddParametr(QStringLiteral("InnaFirma"), company);
    QStringList marked;
    const QString chosen = DataM->SelectFromBrowser(Kind, QStringLiteral("0"), nullptr, false, 0, &marked);
    if (chosen.isEmpty() || chosen == u"0") return;
    QList<int> sources;
    if (!marked.isEmpty()) {
        QChar gender = u' ';
        if (!MsgBoxYesNo(QStringLiteral("Zaznaczono (") + QString::number(marked.size()) +
                         QStringLiteral(") ") + GetObjectNoun(Kind, u'B', marked.size() > 1, gender) +
                         QStringLiteral("\nCzy dokonać importu?")))
            return;
        for (const QString& key : marked)
            sources << key.toInt();
    } else {
        sources << chosen.toInt();
    }
    TWaitCursor wait;
    QStringList created;
    // All or nothing: an import that fails half-way leaves the company as it was.
    listConnection().RunInTransaction([&](TADOConnection& c) {
        for (int source : sources) {
            const ImportResult result = ResolveImportZdarzenie(c, source, TAktualnaFirma::ID);
            if (result.Created) created << QString::number(result.Id);
        }
        return true;
    });
    if (created.size() < sources.size()) {
        QString text;
        if (!created.isEmpty())
            text = QStringLiteral("Liczba zdarzeń zaimportowanych : ") + QString::number(created.size()) +
                   QStringLiteral("\nReszta nie została zaimportowana, bo już istnieją w tej firmie");
        else if (sources.size() > 1)
            text = QStringLiteral("Takie zdarzenia gospodarcze już istnieją w tej firmie!");
        else
            text = QStringLiteral("Takie Zdarzenie gospodarcze już istnieje w tej firmie!");
        MsgBox(text, QStringLiteral("Informacja"), MB_ICONINFORMATION);
    }
    if (!created.isEmpty()) ApplyIdFilter(created, true);
}

namespace {
QPointer<TFZdarzenie> FZdarzenie;
}

void RegisterBusinessEvents()
{
    RegisterBrowser({TFZdarzenieB::Kind},
                    [](QWidget* owner, int) -> TBrowserProtocol* { return new TFZdarzenieB(owner); });
    RegisterBrowser({TFZdarzenieToolsB::Kind},
                    [](QWidget* owner, int) -> TBrowserProtocol* { return new TFZdarzenieToolsB(owner); });
    RegisterEditorClass<TFZdarzenie>(QStringLiteral("TFZdarzenie"), FZdarzenie);
}

#include "moc_ZdarzenieB.cpp"

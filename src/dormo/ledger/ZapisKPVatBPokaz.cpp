// "Pokaż" of the ledger list: from the marked entries to the documents related to them (the final
// invoice of an advance, the settling documents, their VAT register, their history, internal
// documents, the entries that de-register them), the group changes of the marked entries and
// their attachments. Every id goes to the database bound.
#include <QAction>
#include <QMenu>
#include <QPushButton>
#include <QTreeWidget>

#include "database/procedures/BoundLists.h"
#include "dormo/access/GlobalSpecific.h"
#include "dormo/bookkeeping/RecordHistory.h"
#include "dormo/core/Data.h"
#include "dormo/core/EntryFormServices.h"
#include "dormo/core/Globals.h"
#include "dormo/core/GroupChanges.h"
#include "dormo/core/WindowRegistry.h"
#include "dormo/finance/Rozliczenia.h"
#include "dormo/framework/WybierzWydruk.h"
#include "dormo/ledger/ZapisKPVatB.h"
#include "platform/base/MsgBox.h"
#include "platform/db/ADOConnection.h"
#include "platform/grid/WFADODataSet.h"
#include "platform/grid/WFDBGrid.h"
#include "platform/vcl/Exception.h"

using dormo::database::BoundIntList;

namespace {

constexpr int kLedgerKind = 8;
constexpr int kInternalDocumentKind = 23;
constexpr int kHistoryKind = 93;
constexpr int kVatEntriesKind = 102;

TADOConnection& baza()
{
    if (!DataM || !DataM->EditConnection)
        throw Exception(QStringLiteral("Brak połączenia z bazą danych"));
    return *DataM->EditConnection;
}

QStringList pierwszaKolumna(const QString& sql, const QVariantMap& values)
{
    QStringList ids;
    for (auto rows = baza().Query(sql, values); rows && !rows->AtEnd(); rows->Next())
        ids << rows->Value(0).toString();
    return ids;
}

// The distinct VAT registers of the entries and of their VAT positions, by name.
void rejestryZapisow(const QString& condition, const QVariantMap& values, QList<int>& ids, QStringList& names)
{
    const QString sql = QStringLiteral("select distinct r.ID, r.NAZWA from KP_ZAPIS z join KP_REJESTR_VAT r on r.ID = "
                                       "z.ID_REJESTRU_VAT where coalesce(z.ID_REJESTRU_VAT, 0) > 0 and (") +
                        condition + QStringLiteral(") order by r.NAZWA, r.ID");
    for (auto rows = baza().Query(sql, values); rows && !rows->AtEnd(); rows->Next()) {
        ids << rows->Value(0).toInt();
        names << rows->Value(1).toString().trimmed();
    }
}

} // namespace

void TFZapisKPVatB::PodlaczPokaz()
{
    QMenu* show = mPokaz();
    show->menuAction()->setVisible(true);
    const auto item = [&](QAction*& action, const char* name, const QString& caption) {
        action = show->addAction(caption);
        action->setObjectName(QString::fromLatin1(name));
    };
    item(mDokumentKoncowy, "mDokumentKoncowy", QStringLiteral("Dokument końcowy do tej zaliczki"));
    item(mDokumentyRozliczajace, "mDokumentyRozliczajace", QStringLiteral("Dokumenty rozliczajace"));
    item(mWRejestrzeVAT, "mWRejestrzeVAT", QStringLiteral("W rejestrze VAT"));
    item(mHistorieDokumentu, "mHistorieDokumentu", QStringLiteral("Historie dokumentu"));
    item(mDowodWewnetrzny, "mDowodWewnetrzny", QStringLiteral("Dowód wewnetrzny bedacy podstawa zaksiegowania zapisu"));
    item(mDowodywewnetrzne24PDOF, "mDowodywewnetrzne24PDOF",
         QStringLiteral("Dowody wewnetrzne  z art 24d PDOF za/wyksiegowujace kwote zapisu"));
    item(mDokumentyWyrejestrowujace, "mDokumentywyrejestrowujcenapodstart89aVAT1",
         QStringLiteral("Dokumenty wyrejestrowujące na podst art 89a VAT"));
    item(mDowodZaksiegowany, "mDowdWewnetrznyZaksiegowanyZapismem", QStringLiteral("Dowód wewnętrzny zaksięgowany tym zapisem"));
    for (QAction* a : {mDokumentKoncowy, mDokumentyRozliczajace, mWRejestrzeVAT, mHistorieDokumentu})
        connect(a, &QAction::triggered, this, [this, a] { RunHandler([this, a] { mPokazClick(a); }); });
    for (QAction* a : {mDowodWewnetrzny, mDowodywewnetrzne24PDOF, mDowodZaksiegowany})
        connect(a, &QAction::triggered, this, [this, a] { RunHandler([this, a] { mDowodWewnetrznyClick(a); }); });
    connect(mDokumentyWyrejestrowujace, &QAction::triggered, this,
            [this] { RunHandler([this] { mDokumentyWyrejestrowujaceClick(); }); });
    connect(show, &QMenu::aboutToShow, this, [this] { RunHandler([this] { UstawPokaz(); }); });
    connect(BrowserMenu(), &QMenu::aboutToShow, this, [this] { RunHandler([this] { UstawPokaz(); }); });

    mOpenAttachmentMenu = BrowserMenu()->addAction(QStringLiteral("Otwórz załącznik Pontivo"));
    mOpenAttachmentMenu->setObjectName(QStringLiteral("mOpenAttachment"));
    UstawOperacje24d();
    OperacjeMenu->addSeparator();
    // Owned by the list, so that the month-end notice finds the command in the ledger's window.
    mKsiegowanieRoznicKursowych = new QAction(QStringLiteral("Księgowanie różnic kursowych"), this);
    mKsiegowanieRoznicKursowych->setObjectName(QStringLiteral("mKsiegowanieRoznicKursowych"));
    OperacjeMenu->addAction(mKsiegowanieRoznicKursowych);
    connect(mKsiegowanieRoznicKursowych, &QAction::triggered, this,
            [this] { RunHandler([this] { mKsiegowanieRoznicKursowychClick(); }); });
    Operacjegrupowe1 = OperacjeMenu->addAction(QStringLiteral("Operacje grupowe"));
    Operacjegrupowe1->setObjectName(QStringLiteral("Operacjegrupowe1"));
    mOpenAttachment = OperacjeMenu->addAction(QStringLiteral("Otwórz załącznik Pontivo"));
    mOpenAttachment->setObjectName(QStringLiteral("mOpenAttachmentClick"));
    connect(Operacjegrupowe1, &QAction::triggered, this, [this] { RunHandler([this] { Operacjegrupowe1Click(); }); });
    DodajSzybkieZmiany(OperacjeMenu, this, DBGrid, false, [this](const std::function<void()>& f) { RunHandler(f); });
    for (QAction* a : {mOpenAttachment, mOpenAttachmentMenu})
        connect(a, &QAction::triggered, this, [this] { RunHandler([this] { mOpenAttachmentClick(); }); });

    disconnect(BHistoria, &QPushButton::clicked, nullptr, nullptr);
    connect(BHistoria, &QPushButton::clicked, this, [this] { RunHandler([this] { BHistoriaClick(); }); });
}

void TFZapisKPVatB::UstawPokaz()
{
    const int row = DBGrid->CurrentRow();
    const int current = row >= 0 ? DBGrid->Model()->ValueAt(row, 0).toInt() : 0;
    // The item is there only for an advance whose final invoice exists.
    bool finalInvoice = false;
    if (current != 0)
        finalInvoice = baza()
                           .Scalar(QStringLiteral("select count(*) from KP_ZAPIS where ID = (select IDFryKoncowej from "
                                                  "KP_ZAPIS where ID = :id) and ID <> 0"),
                                   {{QStringLiteral("id"), current}})
                           .toInt() > 0;
    mDokumentKoncowy->setVisible(finalInvoice);
    // Internal documents settle only the ledger's entries.
    const bool ledger = RodzajEwidencji == 1;
    mDowodWewnetrzny->setVisible(ledger);
    mDowodywewnetrzne24PDOF->setVisible(ledger);
    if (ledger) {
        const bool settled = row >= 0 && DBGrid->Model()->Value(row, QStringLiteral("IDDWRozliczajacego")).toInt() != 0;
        mDowodWewnetrzny->setEnabled(settled);
        mDowodywewnetrzne24PDOF->setEnabled(!settled);
    }
}

void TFZapisKPVatB::mPokazClick(QAction* item)
{
    const QList<int> ids = ZaznaczoneLubBiezacy();
    if (ids.isEmpty())
        return;
    QVariantMap values;
    if (item == mDokumentKoncowy) {
        const int current = DBGrid->CurrentKey().toInt();
        OpenBrowserForIds(kLedgerKind, 0,
                          pierwszaKolumna(QStringLiteral("select ID from KP_ZAPIS where ID = (select IDFryKoncowej from "
                                                         "KP_ZAPIS where ID = :id) and ID <> 0"),
                                          {{QStringLiteral("id"), current}}));
        return;
    }
    if (item == mDokumentyRozliczajace) {
        CheckAccess(QStringLiteral("KP.Fm.Op.KPiR.DokRozl"), true, 0);
        Dormos::PokazRozliczeniaZaznaczonych(DBGrid);
        return;
    }
    if (item == mWRejestrzeVAT) {
        const QString own = BoundIntList(QStringLiteral("z"), ids, values);
        const QString parents = BoundIntList(QStringLiteral("n"), ids, values);
        const QString condition = QStringLiteral("z.ID") + own + QStringLiteral(" or z.IDDokumentuNadrzednego") + parents;
        QList<int> registers;
        QStringList names;
        rejestryZapisow(condition, values, registers, names);
        const int chosen = RejestrDoPokazania(registers, names);
        if (chosen == 0)
            return;
        // The entries with their VAT positions.
        OpenBrowserForIds(kVatEntriesKind, chosen,
                          pierwszaKolumna(QStringLiteral("select ID from KP_ZAPIS z where (") + condition +
                                              QStringLiteral(") and coalesce(z.ID_REJESTRU_VAT, 0) > 0"),
                                          values));
        return;
    }
    if (item == mHistorieDokumentu) {
        OpenBrowserForIds(kHistoryKind, 0,
                          pierwszaKolumna(QStringLiteral("select ID from KP_HISTORIA where IDOryginalu") +
                                              BoundIntList(QStringLiteral("z"), ids, values) +
                                              QStringLiteral(" and IDTypu in (6, 8) order by DataModyfikacji desc"),
                                          values));
    }
}

int TFZapisKPVatB::RejestrDoPokazania(const QList<int>& ids, const QStringList& names)
{
    if (ids.isEmpty()) {
        MsgBox(QStringLiteral("Zaznaczone dokumenty nie są przypisane do żadnego rejestru!"), QStringLiteral("Informacja"),
               MB_OK | MB_ICONINFORMATION);
        return 0;
    }
    return WybierzRejestrVAT(window(), ids, names, 0, 0, QStringLiteral("Wybierz rejestr VAT, w którym chcesz zobaczyć zapisy"));
}

void TFZapisKPVatB::mDowodWewnetrznyClick(QAction* item)
{
    const QList<int> ids = ZaznaczoneLubBiezacy();
    if (ids.isEmpty())
        return;
    QVariantMap values;
    const QString in = BoundIntList(QStringLiteral("z"), ids, values);
    QString sql;
    if (item == mDowodWewnetrzny)
        sql = QStringLiteral("select ID from KP_DOWOD_WEWNETRZNY where ID in (select IDDWRozliczajacego from KP_ZAPIS where ID") +
              in + QStringLiteral(") order by Data desc");
    else if (item == mDowodywewnetrzne24PDOF)
        sql = QStringLiteral("select ID from KP_DOWOD_WEWNETRZNY where ID in (select ID_DOWODU_WEWNETRZNEGO from "
                             "KP_POZYCJA_DOWODU_WEWNETRZNEGO where ID_ZAPISU") +
              in + QStringLiteral(") and ZAKSIEGOWANY = 1 order by Data desc");
    else {
        values.insert(QStringLiteral("typ"), kInternalDocumentKind);
        sql = QStringLiteral("select ID from KP_DOWOD_WEWNETRZNY where ID in (select ID_OBIEKTU_POWIAZANEGO from KP_ZAPIS "
                             "where ID") +
              in + QStringLiteral(" and TYP_OBIEKTU_POWIAZANEGO = :typ) order by Data desc");
    }
    OpenBrowserForIds(kInternalDocumentKind, 0, pierwszaKolumna(sql, values));
}

void TFZapisKPVatB::mDokumentyWyrejestrowujaceClick()
{
    const int row = DBGrid->CurrentRow();
    if (row < 0)
        return;
    const QVariantMap values{{QStringLiteral("id"), DBGrid->Model()->ValueAt(row, 0).toInt()}};
    const QStringList ids = pierwszaKolumna(QStringLiteral("select ID from KP_ZAPIS where IDVAT150 = :id"), values);
    if (ids.isEmpty()) {
        OpenBrowserForIds(kVatEntriesKind, 0, ids);
        return;
    }
    // Shown in the register of the entries that de-register this one.
    QList<int> registers;
    QStringList names;
    rejestryZapisow(QStringLiteral("z.IDVAT150 = :id"), values, registers, names);
    const int chosen = RejestrDoPokazania(registers, names);
    if (chosen != 0)
        OpenBrowserForIds(kVatEntriesKind, chosen, ids);
}

void TFZapisKPVatB::BHistoriaClick()
{
    Dormos::ShowRecordHistory(DBGrid, Kind, -1);
}

std::optional<TFZapisKPVatB::TZmianyGrupowe> TFZapisKPVatB::PrzygotujZmianyGrupowe()
{
    TZmianyGrupowe p;
    for (const QString& key : DBGrid->MarkedKeys())
        p.Klucze << key.trimmed().toInt();
    if (p.Klucze.isEmpty()) {
        MsgBox(QStringLiteral("Nie zaznaczono żadnych zapisów do zmiany."), QStringLiteral("Informacja"),
               MB_OK | MB_ICONINFORMATION);
        return std::nullopt;
    }
    QVariantMap values;
    const QString own = BoundIntList(QStringLiteral("z"), p.Klucze, values);
    const QString parents = BoundIntList(QStringLiteral("n"), p.Klucze, values);
    // The VAT types of the entries and their positions fall in groups; two groups are mixed.
    const int groups = baza()
                           .Scalar(QStringLiteral("select count(distinct case when TYP_VAT in (1, 2, 3, 8) then 1 when TYP_VAT "
                                                  "in (4, 7, 9, 11) then 4 when TYP_VAT in (5, 6) then 5 else 0 end) from "
                                                  "KP_ZAPIS where (ID") +
                                       own + QStringLiteral(" or IDDokumentuNadrzednego") + parents +
                                       QStringLiteral(") and coalesce(TYP_VAT, 0) <> 10"),
                                   values)
                           .toInt();
    p.RozneTypyVAT = groups >= 2;
    QVariantMap keys;
    const QString in = BoundIntList(QStringLiteral("z"), p.Klucze, keys);
    p.SaZakupy = baza().Scalar(QStringLiteral("select count(*) from KP_ZAPIS where KIERUNEK = 2 and ID") + in, keys).toInt() > 0;
    const QStringList directions = pierwszaKolumna(QStringLiteral("select distinct KIERUNEK from KP_ZAPIS where ID") + in, keys);
    p.Kierunek = directions.size() == 1 ? directions.first().toInt() : 0;
    const QDate first(MiesiacAktualny.Rok, MiesiacAktualny.Miesiac, 1);
    p.OstatniDzien = first.isValid() ? first.addMonths(1).addDays(-1) : QDate();
    return p;
}

void TFZapisKPVatB::Operacjegrupowe1Click()
{
    const std::optional<TZmianyGrupowe> prepared = PrzygotujZmianyGrupowe();
    if (!prepared)
        return;
    TZmianyGrupoweWywolanie call;
    call.Page = 0;
    QStringList keys;
    for (const int key : prepared->Klucze)
        keys << QString::number(key);
    call.Selection = keys.join(u',');
    call.MixedVatKinds = prepared->RozneTypyVAT;
    call.Kierunek = prepared->Kierunek;
    call.DataKodow = TDateTime(prepared->OstatniDzien);
    if (!RunZmianyGrupowe(window(), call)) {
        ShowNotYetAvailable(Operacjegrupowe1->text());
        return;
    }
    if (DBGrid->MarkedCount() > 0 && MsgBoxYesNo(QStringLiteral("Czy zlikwidować zaznaczenie wierszy?")))
        DBGrid->SetMarkedKeys({});
    if (DataM) DataM->RefreshBrowsers(true, TKindSet{8, 102});
}

void TFZapisKPVatB::mOpenAttachmentClick()
{
    const int marked = DBGrid->MarkedCount();
    if (marked > 10 && MsgBox(QStringLiteral("Zaznaczonych jest ") + QString::number(marked) +
                                  QStringLiteral(" dokumentów.\nCzy na pewno chcesz dla nich wszystkich otworzyć podglądy "
                                                 "załączników?"),
                              QStringLiteral("Pytanie"), MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    if (!EntryFormServices) {
        ShowNotYetAvailable(mOpenAttachment->text());
        return;
    }
    for (const int id : ZaznaczoneLubBiezacy())
        EntryFormServices->OpenBufferAttachments(id);
}

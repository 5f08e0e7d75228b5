// The ledger list's commands that change entries: delete, the moves between the buffer and the
// records, and edit.
#include <QAbstractItemView>
#include <QAction>
#include <QMenu>
#include <QPushButton>
#include <QScopeGuard>

#include "dormo/access/GlobalSpecific.h"
#include "dormo/bookkeeping/ExchangeDifferences.h"
#include "dormo/core/Browsers.h"
#include "dormo/core/Data.h"
#include "dormo/core/Globals.h"
#include "database/procedures/Settlements.h"
#include "dormo/finance/DokumentFinansowy.h"
#include "dormo/finance/RozliczZaznaczone.h"
#include "dormo/framework/TaskDialog.h"
#include "dormo/framework/Xaml.h"
#include "dormo/ledger/OperacjeZapisow.h"
#include "dormo/ledger/ZapisKPVatB.h"
#include "dormo/periods/PeriodLocks.h"
#include "platform/base/MsgBox.h"
#include "platform/db/ADOConnection.h"
#include "platform/grid/WFADODataSet.h"
#include "platform/grid/WFDBGrid.h"
#include "platform/quenta/EQuenta.h"

namespace {

const QString kEditRight = QStringLiteral("KP.Fm.Op.KPiR.Edy");
const QString kDirectRight = QStringLiteral("KP.Fm.Op.KPiR.OperacjeBezposr");

const QString kExchangeExplanation = QStringLiteral(
    " i księguje sumę dodatnich lub ujemnych różnic kursowych w księdze.Poszczególne kwoty różnic kursowych zostały "
    "umieszczone w pozycjach powiązanego dowodu wewnętrznego a odpowiednie kwoty zostały wyliczone na podstawie "
    "kursów walut dla podatku dochodowego i kursów walut dla rozrachunków. |Kwota dowodu wewnętrznego została "
    "przeniesiona do zapisu księgowego. Zmiany w kwotach zapisu księgowego mogą więc skutkować pojawieniem się "
    "nieprawidłowości w księdze a co za tym idzie - niewłaściwym naliczeniem zaliczek na podatek dochodowy "
    "udziałowców tej firmy.|Edycja zapisu <Run FontWeight=\"Bold\">jest możliwa</Run>, użytkownik jednak musi być "
    "pewien, że dobrze rozumie mechanizm powiązań między wartością dowodu wewnętrznego a stanem księgi podatkowej, a "
    "zmiany przez niego wprowadzane powinny wynikać wyłącznie z nietypowych sytuacji, których działanie programu nie "
    "obejmuje");

// Captions of the two moves by the kind of records: ledger, rental register, flat-rate register.
QString intoRecordsCaption(int kind)
{
    switch (kind) {
    case 2: return QStringLiteral("Przenieś zaznaczone zapisy z bufora do ewidencji przychodów i rozchodów");
    case 3: return QStringLiteral("Przenieś zaznaczone zapisy z bufora do ewidencji ryczałtowej");
    default: return QStringLiteral("Przenieś zaznaczone zapisy z bufora do księgi");
    }
}

QString intoBufferCaption(int kind)
{
    switch (kind) {
    case 2: return QStringLiteral("Przenieś zaznaczone zapisy z ewidencji przychodów i rozchodów do bufora");
    case 3: return QStringLiteral("Przenieś zaznaczone zapisy z ewidencji ryczałtowej do bufora");
    default: return QStringLiteral("Przenieś zaznaczone zapisy z księgi do bufora");
    }
}

// The alert naming the entries a move left where they were, and why.
void reportStayed(const QStringList& numbers, const QString& why)
{
    if (numbers.isEmpty()) return;
    MsgBox(QStringLiteral("Dokumenty o numerach : ") + QStringLiteral("\r\n") + numbers.join(QStringLiteral("\r\n")) +
               why + QStringLiteral("\nOperacja przeniesienia nie została dla nich wykonana."),
           QStringLiteral("Uwaga"), MB_ICONWARNING);
}

} // namespace

void TFZapisKPVatB::UstawOperacje()
{
    OperacjeMenu = new QMenu(this);
    OperacjeMenu->setObjectName(QStringLiteral("OperacjeMenu"));
    PrzeniesDoKsiegi = OperacjeMenu->addAction(intoRecordsCaption(RodzajEwidencji));
    PrzeniesDoKsiegi->setObjectName(QStringLiteral("PrzeniesDoKsiegi"));
    PrzeniesDoBufora = OperacjeMenu->addAction(intoBufferCaption(RodzajEwidencji));
    PrzeniesDoBufora->setObjectName(QStringLiteral("PrzeniesDoBufora"));
    connect(PrzeniesDoKsiegi, &QAction::triggered, this, [this] { RunHandler([this] { PrzeniesDoKsiegiClick(); }); });
    connect(PrzeniesDoBufora, &QAction::triggered, this, [this] { RunHandler([this] { PrzeniesDoBuforaClick(); }); });
    btOperacje->setMenu(OperacjeMenu);

    const auto replace = [this](QPushButton* button, QAction* action, void (TFZapisKPVatB::*slot)()) {
        disconnect(button, &QPushButton::clicked, this, nullptr);
        connect(button, &QPushButton::clicked, this, [this, slot] { RunHandler([this, slot] { (this->*slot)(); }); });
        if (action) {
            disconnect(action, &QAction::triggered, this, nullptr);
            connect(action, &QAction::triggered, this, [this, slot] { RunHandler([this, slot] { (this->*slot)(); }); });
        }
    };
    replace(BDel, mUsun, &TFZapisKPVatB::BDelZapisClick);
    replace(BUpdate, mPopraw, &TFZapisKPVatB::BUpdateZapisClick);
    replace(BZestawienieFaktur, nullptr, &TFZapisKPVatB::BZestawienieFakturClick);
    replace(BRozlicz, nullptr, &TFZapisKPVatB::BRozliczClick);
}

QList<int> TFZapisKPVatB::ZaznaczoneLubBiezacy() const
{
    QList<int> ids;
    const QStringList marked = DBGrid->MarkedKeys();
    for (const QString& key : marked)
        ids << key.trimmed().toInt();
    if (ids.isEmpty() && DBGrid->HasRows() && DBGrid->CurrentKey().isValid()) ids << DBGrid->CurrentKey().toInt();
    return ids;
}

void TFZapisKPVatB::BDelZapisClick()
{
    if (!BDel->isEnabled() || BDel->isHidden() || !DBGrid->HasRows()) return;
    const QList<int> ids = ZaznaczoneLubBiezacy();
    if (ids.isEmpty()) return;
    TADOConnection& connection = *BrowseDataSet->Connection();
    const int company = TAktualnaFirma::ID;
    Dormos::SprawdzUsuwanieZapisow(connection, ids, company, CheckAccess(QString::fromLatin1(kLiftLocksRight), false, company),
                                   CheckAccess(kDirectRight, false, company));
    Dormos::PotwierdzKorekte24dPDOF(connection, ids);
    Dormos::PotwierdzUsuniecieDowodowWewnetrznych(connection, ids);
    Dormos::PotwierdzUsuniecieObiektowPowiazanych(connection, ids);
    // The generic delete asks, checks the right and removes the entries with everything that goes
    // with them in one transaction (the kind's delete cascade).
    BDelClick();
}

void TFZapisKPVatB::BUpdateZapisClick()
{
    if (!BUpdate->isEnabled() || BUpdate->isHidden() || !DBGrid->HasRows()) return;
    TADOConnection& connection = *BrowseDataSet->Connection();
    auto row = connection.Query(QStringLiteral("select D.Numer from KP_ZAPIS Z join KP_DOWOD_WEWNETRZNY D on D.ID = "
                                               "Z.ID_Obiektu_Powiazanego where Z.Typ_Obiektu_Powiazanego = 23 and "
                                               "Z.ID_Obiektu_Powiazanego <> 0 and Z.ID = :id"),
                                {{QStringLiteral("id"), DBGrid->CurrentKey().toInt()}});
    if (row && !row->AtEnd()) {
        const QString number = row->Value(0).toString();
        row.reset();
        const QString details = QStringLiteral("Dlaczego nie powinno się zmieniać danych tego dokumentu|Ten zapis "
                                               "księgowy jest powiązany z dowodem wewnętrznym o numerze ") +
                                number + kExchangeExplanation;
        if (ShowTaskDialog(MB_ICONWARNING, TDCBF_YES_BUTTON | TDCBF_NO_BUTTON,
                           QStringLiteral("Ten zapis jest powiązany z dowodem wewnętrznym nr ") + number +
                               QStringLiteral(" . Nieprzemyślane w nim zmiany mogą spowodować poważne rozbieżności w "
                                              "zapisach księgowych, które potem może być trudno odnaleźć i skorygować."),
                           QStringLiteral("Uwaga!"),
                           QStringLiteral("Nie powinno się zmieniać danych w tym zapisie księgowym, jeśli nie jest to "
                                          "absolutnie konieczne.<LineBreak/>Czy kontynuować?"),
                           QStringLiteral("Powiedz mi więcej"), BuildXamlMessage(details, 4)) != IDYES)
            return;
    }
    BUpdateClick();
    OdswiezWyksiegowaniaPoZmianie();
}

void TFZapisKPVatB::PrzeniesDoKsiegiClick()
{
    PrzeniesZaznaczone(true);
}

void TFZapisKPVatB::PrzeniesDoBuforaClick()
{
    PrzeniesZaznaczone(false);
}

void TFZapisKPVatB::PrzeniesZaznaczone(bool doKsiegi)
{
    const int company = TAktualnaFirma::ID;
    if (!CheckAccess(kEditRight, true, company)) return;
    const Dormos::TWynikPrzeniesienia moved =
        Dormos::PrzeniesZapisy(*BrowseDataSet->Connection(), ZaznaczoneLubBiezacy(), company, doKsiegi,
                               CheckAccess(QString::fromLatin1(kLiftLocksRight), false, company));
    reportStayed(moved.Powtorzone, QStringLiteral("\r\nznajdują się już w ewidencji."));
    reportStayed(moved.Zablokowane, QStringLiteral("\r\nnależą do zablokowanych okresów."));
    DataM->RefreshBrowsers(true, {8, 102});
    MsgBox(QStringLiteral("Przed wydrukiem księgi i rejestrów VAT konieczna może być renumeracja zapisów"),
           QStringLiteral("Informacja"), MB_ICONINFORMATION);
    OdswiezWyksiegowaniaPoZmianie();
}

bool TFZapisKPVatB::ZestawienieDozwolone(const QDate& dataJPK, const QDate& miesiac)
{
    return !(dataJPK.isValid() && dataJPK >= QDate(2016, 7, 1) && miesiac >= dataJPK);
}

void TFZapisKPVatB::BZestawienieFakturClick()
{
    const int company = TAktualnaFirma::ID;
    if (!CheckAccess(QStringLiteral("KP.Fm.Op.KPiR.Dod"), true, company)) return;
    const QVariant stored = BrowseDataSet->Connection()->Scalar(
        QStringLiteral("select KP_Data_JPK from FIRMA where ID_FIRMY = :firma"), {{QStringLiteral("firma"), company}});
    // No date (or the empty date the company form may leave) means the company never sent one.
    const QDate jpk = QDate::fromString(stored.toString().left(10), Qt::ISODate);
    if (!ZestawienieDozwolone(jpk, QDate(MiesiacAktualny.Rok, MiesiacAktualny.Miesiac, 1))) {
        MsgBox(QStringLiteral("W okresie, w którym składany jest Jednolity Plik Kontroli VAT\nzamiast zestawienia faktur "
                              "używać należy zapisu księgowego\nz wieloma pozycjami VAT"),
               QStringLiteral("Informacja"), MB_ICONINFORMATION);
        return;
    }
    TRecordRequest request;
    request.Kind = 76;
    request.Grid = DBGrid;
    request.Command = Command;
    request.InTransaction = InTransaction;
    InsertBrowserRecord(request);
    DBGrid->setFocus();
}

void TFZapisKPVatB::BRozliczClick()
{
    if (!BRozlicz->isEnabled() || BRozlicz->isHidden()) return;
    if (!CheckAccess(QStringLiteral("KP.Fm.Op.KPiR.RozlDok"), true, TAktualnaFirma::ID)) return;
    Dormos::RozliczZListy(DataM->EditCommand, DBGrid, *BrowseDataSet->Connection(), true, [this] { RefreshGrid(); });
    OdswiezWyksiegowaniaPoZmianie();
}

void TFZapisKPVatB::mKsiegowanieRoznicKursowychClick()
{
    const QDate first(MiesiacAktualny.Rok, MiesiacAktualny.Miesiac, 1);
    Dormos::ZaksiegujRozniceKursowe(Command ? Command : DataM->EditCommand, first, first.addMonths(1).addDays(-1));
}

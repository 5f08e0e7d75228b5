#include "dormo/contracts/UmowaB.h"

#include <QAction>
#include <QCloseEvent>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QSplitter>
#include <QToolButton>
#include <QTreeWidget>

#include "database/procedures/Contracts.h"
#include "dormo/access/GlobalSpecific.h"
#include "dormo/bookkeeping/CompanyAddress.h"
#include "dormo/bookkeeping/CompanyTax.h"
#include "dormo/bookkeeping/Functions.h"
#include "dormo/bookkeeping/RecordHistory.h"
#include "dormo/contracts/RachunekDruk.h"
#include "dormo/contracts/RachunekUZB.h"
#include "dormo/contracts/RachunekUmowy.h"
#include "dormo/contracts/Umowa.h"
#include "dormo/contracts/UmowaDruk.h"
#include "dormo/core/Browsers.h"
#include "dormo/core/Data.h"
#include "dormo/core/FieldLookups.h"
#include "dormo/core/Globals.h"
#include "dormo/core/RecordOperations.h"
#include "dormo/core/WindowRegistry.h"
#include "dormo/filters/ContractFilters.h"
#include "dormo/filters/FinancialDocumentFilters.h"
#include "dormo/filters/GenericFilters.h"
#include "dormo/filters/WlasciwosciObiektu.h"
#include "dormo/finance/Rozliczenia.h"
#include "dormo/periods/PeriodLocks.h"
#include "dormo/staff/Staff.h"
#include "platform/base/Context.h"
#include "platform/base/MsgBox.h"
#include "platform/db/ADOCommand.h"
#include "platform/db/ADOConnection.h"
#include "platform/grid/WFADODataSet.h"
#include "platform/grid/WFDBGrid.h"
#include "platform/reports/ReportTypes.h"

namespace {

// The bills of the contracts that a delete must keep: posted ones and those a transfer pays.
const QString kBillsInBooks = QStringLiteral(
    "select count(*) from KP_POZYCJA_LISTY_PLAC where TYP_NAGLOWKA = 2 and ID_NAGLOWKA = :id and "
    "(coalesce(RACHUNEK_ZAKSIEGOWANY, 0) = 1 or coalesce(PRZELEW, 0) = 1 or coalesce(ID_DOKUMENTU_FINANSOWEGO, 0) > 0)");

} // namespace

TFUmowaB::TFUmowaB(QWidget* owner) : TFBrowserTree(owner)
{
    setObjectName(QStringLiteral("FUmowaB"));
    setWindowTitle(QStringLiteral("Umowy zlecenia i o dzieło"));
    LBig->setText(QStringLiteral("Umowy zlecenia i o dzieło"));
    SetKind(Kind);
    // The contract and the bills written while its form is open are saved or taken back together.
    InTransaction = true;
    PrintNeedsRows = 1;
    YearColumn = QStringLiteral("data_umowy");
    BRokFiltruj->show();
    BrowseDataSet->SqlSource = QString::fromLatin1(ListSql);
    BrowseDataSet->SqlMainID = QStringLiteral("ID");
    BrowseDataSet->SqlOrder = QStringLiteral("Numer");
    BrowseDataSet->SqlMainFilter = QStringLiteral("ID_FIRMY  = :firma");

    DBGrid->SetCheckColumn(true);
    using dormo::db::ColumnKind;
    DBGrid->AddCol(QStringLiteral("NUMER"), QStringLiteral("Numer"), 90);
    DBGrid->AddCol(QStringLiteral("DATA_UMOWY"), QStringLiteral("Data umowy"), 80, ColumnKind::Date);
    DBGrid->AddCol(QStringLiteral("NAZWISKO"), QStringLiteral("Nazwisko"), 120);
    DBGrid->AddCol(QStringLiteral("IMIE_1"), QStringLiteral("Imie"), 90);
    const auto amount = [this](const char* column, const QString& title) {
        DBGrid->AddCol(QString::fromLatin1(column), title, 90, ColumnKind::Number);
        DBGrid->SetColumnFormat(QString::fromLatin1(column), QStringLiteral("#,##0.00"));
    };
    amount("KWOTA", QStringLiteral("Kwota"));
    amount("ZALICZKA", QStringLiteral("Podatek"));
    amount("NALEZNOSC", QStringLiteral("Do wypłaty"));
    DBGrid->AddCol(QStringLiteral("OKRES_OD"), QStringLiteral("Od dnia"), 80, ColumnKind::Date);
    DBGrid->AddCol(QStringLiteral("OKRES_DO"), QStringLiteral("Do dnia"), 80, ColumnKind::Date);
    DBGrid->AddCol(QStringLiteral("KOD_TYTULU_UBEZPIECZENIA"), QStringLiteral("Kod tytułu ubezpieczenia"), 80);
    amount("UBEZPIECZENIE_ZDROWOTNE_POBRANE", QStringLiteral("Ub. zdrow. pobr"));
    amount("UBEZPIECZENIE_ZDROWOTNE_ODLICZONE", QStringLiteral("Ub. zdrow. odlicz"));
    amount("EMERYTALNE_ZLECENIODAWCY", QStringLiteral("Ub. emer. firmy"));
    amount("EMERYTALNE_ZLECENIOBIORCY", QStringLiteral("Ub. emer. prac."));
    amount("RENTOWE_ZLECENIODAWCY", QStringLiteral("Ub. rent. firmy"));
    amount("RENTOWE_ZLECENIOBIORCY", QStringLiteral("Ub. rent. prac"));
    amount("CHOROBOWE_ZLECENIOBIORCY", QStringLiteral("Ub. chorobowe"));
    amount("WYPADKOWE_PRACODAWCY", QStringLiteral("Ub. wypadkowe"));
    DBGrid->AddCol(QStringLiteral("Oblicz_0PITDM"), QStringLiteral("Zastosuj 0 PIT"), 60, ColumnKind::Boolean);
    amount("Wartosc_0PITDM", QStringLiteral("K.zwolniona 0 PIT"));

    BKsieguj = addLowerButton("BKsieguj", QStringLiteral("&Księguj"), QStringLiteral("Ctrl+K"));
    Button2 = addLowerButton("Button2", QStringLiteral("&Przelewy"), QStringLiteral("Ctrl+P"));
    BHistoria = addLowerButton("BHistoria", QStringLiteral("&Historia"), QStringLiteral("Ctrl+H"));
    const auto handle = [this](QPushButton* button, void (TFUmowaB::*slot)()) {
        connect(button, &QPushButton::clicked, this, [this, slot] { RunHandler([this, slot] { (this->*slot)(); }); });
    };
    handle(BKsieguj, &TFUmowaB::BKsiegujClick);
    handle(Button2, &TFUmowaB::Button2Click);
    handle(BHistoria, &TFUmowaB::BHistoriaClick);
    // Posting reads the ledger: only a company keeping it in its current year posts bills.
    BKsieguj->setEnabled(TAktualnaFirma::IdRodzaju == 1);

    const auto replace = [this](QPushButton* button, QAction* action, void (TFUmowaB::*slot)()) {
        disconnect(button, &QPushButton::clicked, this, nullptr);
        connect(button, &QPushButton::clicked, this, [this, slot] { RunHandler([this, slot] { (this->*slot)(); }); });
        if (action) {
            disconnect(action, &QAction::triggered, this, nullptr);
            connect(action, &QAction::triggered, this, [this, slot] { RunHandler([this, slot] { (this->*slot)(); }); });
        }
    };
    replace(BDel, mUsun, &TFUmowaB::BDelUmowaClick);
    replace(BDrukuj, mDrukuj, &TFUmowaB::BDrukujUmowaClick);

    FrWlasciwosciObiektu = new TFrWlasciwosciObiektu(this);
    Splitter1->addWidget(FrWlasciwosciObiektu);
    FrWlasciwosciObiektu->hide();
    BWlasciwosciObiektu->setToolTip(QStringLiteral("Pokaz wlasciwosci dokumentu"));
    FrWlasciwosciObiektu->FollowList(BWlasciwosciObiektu, DBGrid, Kind);

    mPokaz()->menuAction()->setVisible(true);
    mDokumentFinansowy = mPokaz()->addAction(QStringLiteral("Dokument finansowy"));
    mDokumentFinansowy->setObjectName(QStringLiteral("mDokumentFinansowy"));
    connect(mDokumentFinansowy, &QAction::triggered, this,
            [this] { RunHandler([this] { mDokumentFinansowyClick(); }); });

    auto* periods = new TFCOkresy(this, QStringLiteral("data_umowy"), QStringLiteral("Okresy"), 105);
    periods->ListKind = Kind;
    FilterComponents.append(periods);
    FilterComponents.append(new TFCData(this, QStringLiteral("DATA_UMOWY"), QStringLiteral("Data"), 108));
    FilterComponents.append(new TFCUmowyZRachunkami(this));
    FilterComponents.append(new TFCDRodzajUmowy(this, Kind));
    FilterComponents.append(new TFCDPracownicyUCP(this));
}

void TFUmowaB::ApplyFilter(bool reset)
{
    BrowseDataSet->SetParam(QStringLiteral("firma"), TAktualnaFirma::ID);
    TFBrowserTree::ApplyFilter(reset);
}

void TFUmowaB::BDrukujUmowaClick()
{
    if (!DBGrid->HasRows()) return;
    CheckAccess(QStringLiteral("KP.Rap.Plac.UmZlec"), true, 0);
    TADOConnection& connection = *BrowseDataSet->Connection();
    const int id = DBGrid->CurrentKey().toInt();
    const QDate date =
        QDate::fromString(DBGrid->CurrentValue(QStringLiteral("DATA_UMOWY")).toString().left(10), Qt::ISODate);
    const bool pesel = TPodatkiFirmy::GetNaUCPNipCzyPESEL();
    QString partnerPesel;
    if (pesel) {
        const dormo::db::Recordset person = connection.ExecProc(
            QStringLiteral("KP_DN_GetIDOsFiz"),
            {TAktualnaFirma::ID, QVariant::fromValue(QDate(MiesiacAktualny.Rok, MiesiacAktualny.Miesiac, 1))});
        const int partner = person && !person->AtEnd() ? person->Value(0).toInt() : 0;
        if (partner == 0) {
            MsgBox(QStringLiteral("Nie wskazano udziałowca dla tego okresu"), QStringLiteral("Informacja"),
                   MB_ICONINFORMATION);
            return;
        }
        partnerPesel = GetObjectFieldValue(QStringLiteral("PESEL"), 1, partner, true, QString()).toString();
    }
    const Dormos::TAdresFirmy address = Dormos::AdresFirmy(connection, TAktualnaFirma::ID, date);
    ReportRecord record = NewReportRecord();
    record[1] = address.Adres;
    record[2] = TAktualnaFirma::NazwaPelna.isEmpty() ? TAktualnaFirma::Nazwa : TAktualnaFirma::NazwaPelna;
    record[3] = TAktualnaFirma::NIP;
    record[36] = Ctx ? Ctx->Folders().GetKonfiguracjiInstancjiUzytkownika() : QString();
    record[47] = id;
    record[60] = address.Miejscowosc;
    record[61] = pesel;
    record[62] = partnerPesel;
    record[73] = Dormos::PobierzUlgiPracownika(DBGrid->CurrentValue(QStringLiteral("ID_PRACOWNIKA")).toInt(),
                                               TDateTime(date));
    DataM->RunReport(QString::fromLatin1(ContractReport), 1, std::move(record), true, &connection);
}

void TFUmowaB::BKsiegujClick()
{
    if (!BKsieguj->isEnabled()) return;
    PokazKsiegowanieRachunkow(this);
    RefreshGrid();
}

void TFUmowaB::Button2Click()
{
    PokazPrzelewyRachunkow(this);
}

void TFUmowaB::BDelUmowaClick()
{
    if (!BDel->isEnabled() || BDel->isHidden() || !DBGrid->HasRows()) return;
    CheckGridRowsNotLocked(DBGrid, QStringLiteral("DATA_UMOWY"), QStringLiteral("KP_UMOWA"), TAktualnaFirma::ID);
    BDelClick();
}

void TFUmowaB::BHistoriaClick()
{
    Dormos::ShowRecordHistory(DBGrid, Kind, -1);
}

void TFUmowaB::mDokumentFinansowyClick()
{
    CheckAccess(QStringLiteral("KP.Fm.Op.KPiR.DokRozl"), true, 0);
    Dormos::PokazRozliczeniaZaznaczonych(DBGrid);
}

void TFUmowaB::FormShow()
{
    TFBrowserTree::FormShow();
    if (FrWlasciwosciObiektu->ReadState(PositionSection())) BWlasciwosciObiektu->setChecked(true);
}

void TFUmowaB::closeEvent(QCloseEvent* event)
{
    TFBrowserTree::closeEvent(event);
    if (event->isAccepted()) FrWlasciwosciObiektu->WriteState(PositionSection(), BWlasciwosciObiektu->isChecked());
}

void RegisterContracts()
{
    RegisterBrowser({TFUmowaB::Kind}, [](QWidget* owner, int) -> TBrowserProtocol* { return new TFUmowaB(owner); });
    RegisterContractForm();
    RegisterContractReport();
    RegisterContractBillForm();
    RegisterBillReport();
    RegisterContractBills();
    RegisterEmployeeReference(QStringLiteral("umowach zlecenia i o dzieło"),
                              QStringLiteral("select count(*) from KP_UMOWA where ID_PRACOWNIKA = :id"));
    // A contract whose bill is in the books or paid by a transfer stays: deleting it would leave
    // ledger entries and transfers of a contract that is gone.
    RegisterDeleteCheck(TFUmowaB::Kind, [](TADOCommand* command, const QStringList& keys) {
        TADOConnection& connection = *command->Connection();
        for (const QString& key : keys) {
            if (connection.Scalar(kBillsInBooks, {{QStringLiteral("id"), key.toInt()}}).toInt() == 0) continue;
            MsgBoxStop(QStringLiteral("Nie można usunąć umowy ") +
                       connection.Scalar(QStringLiteral("select NUMER from KP_UMOWA where ID = :id"),
                                         {{QStringLiteral("id"), key.toInt()}})
                           .toString() +
                       QStringLiteral(". Rachunki tej umowy zostały zaksięgowane lub opłacone przelewem."));
            return -1;
        }
        return 1;
    });
    // The bills and their history go with the contract, in the delete's transaction.
    RegisterDeleteCascade(TFUmowaB::Kind, [](TADOConnection& connection, const QStringList& keys) {
        QVariantMap params;
        const QString in = BoundKeyList(keys, params);
        connection.Exec(QStringLiteral("delete from KP_HISTORIA where IDTypu in (106, 121) and IDOryginalu in (select ID "
                                       "from KP_POZYCJA_LISTY_PLAC where TYP_NAGLOWKA = 2 and ID_NAGLOWKA") +
                            in + u')',
                        params);
        connection.Exec(QStringLiteral("delete from KP_POZYCJA_LISTY_PLAC where TYP_NAGLOWKA = 2 and ID_NAGLOWKA") + in,
                        params);
    });
    RegisterStateReset([] {
        BiezacaUmowa() = {};
        PodgladUmowy() = false;
        PodgladRachunku() = false;
    });
}

#include "moc_UmowaB.cpp"

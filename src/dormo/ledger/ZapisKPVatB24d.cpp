// The ledger list's art. 24d operations of the working month: the write-off of overdue unpaid
// costs after the refusals that keep it to months it can judge.
#include <QAction>
#include <QMenu>

#include "database/procedures/Art24d.h"
#include "database/procedures/FixedAssets.h"
#include "dormo/access/GlobalSpecific.h"
#include "dormo/bookkeeping/EntrySupport.h"
#include "dormo/core/Data.h"
#include "dormo/core/Globals.h"
#include "dormo/ledger/Bledy24PDOF.h"
#include "dormo/ledger/Wyksiegowanie24d.h"
#include "dormo/ledger/ZapisKPVatB.h"
#include "platform/base/MsgBox.h"
#include "platform/db/ADOCommand.h"
#include "platform/db/ADOConnection.h"
#include "platform/db/ADODataSet.h"
#include "platform/tools/Lumira.h"

namespace {

const QString kRight24d = QStringLiteral("KP.Fm.Op.KPiR.Operacje24D");
const QString kSettingsPlace = QStringLiteral("\"Ewidencje księgowe\\Ustawienia ewidencji\".");

} // namespace

void TFZapisKPVatB::UstawOperacje24d()
{
    // Owned by the list, so that the month-end notice finds the command in the ledger's window.
    mWyksieguj24dPDOF = new QAction(QStringLiteral("Wyksieguj przeterminowane (art. 24d PDOF)"), this);
    mWyksieguj24dPDOF->setObjectName(QStringLiteral("mWyksieguj24dPDOF"));
    OperacjeMenu->addAction(mWyksieguj24dPDOF);
    connect(mWyksieguj24dPDOF, &QAction::triggered, this, [this] { RunHandler([this] { WyksiegujPrzeterminowane(); }); });
    mSkontrolujZapisy24dPDOF = new QAction(QStringLiteral("Skontroluj zapisy pod katem art.24d PDOF"), this);
    mSkontrolujZapisy24dPDOF->setObjectName(QStringLiteral("mSkontrolujZapisy24dPDOF"));
    OperacjeMenu->addAction(mSkontrolujZapisy24dPDOF);
    connect(mSkontrolujZapisy24dPDOF, &QAction::triggered, this, [this] {
        RunHandler([this] {
            Dormos::SkontrolujZapisy24d(this, TAktualnaFirma::ID,
                                        QDate(MiesiacAktualny.Rok, MiesiacAktualny.Miesiac, 1).addMonths(1).addDays(-1));
        });
    });
    mAktualizuj24D = new QAction(QStringLiteral("Aktualizuj operacje art 24d PDOF"), this);
    mAktualizuj24D->setObjectName(QStringLiteral("mAktualizuj24D"));
    OperacjeMenu->addAction(mAktualizuj24D);
    connect(mAktualizuj24D, &QAction::triggered, this, [this] {
        RunHandler([this] {
            if (!CheckAccess(kRight24d, true, TAktualnaFirma::ID))
                return;
            TADOConnection& connection = *(Command ? Command : DataM->EditCommand)->Connection();
            Dormos::AktualizujKwotyDoWyksiegowan(connection, TAktualnaFirma::ID);
            RefreshGrid();
        });
    });
    connect(OperacjeMenu, &QMenu::aboutToShow, this, [this] { PokazOperacje24d(); });
    // The grid's own item recomputes the current entry alone, while its operations are shown.
    mAktualizujoperacje24D = BrowserMenu()->addAction(QStringLiteral("Aktualizuj operacje zwiazane z art 24d PDOF dla tego zapisu"));
    mAktualizujoperacje24D->setObjectName(QStringLiteral("mAktualizujoperacje24D"));
    connect(mAktualizujoperacje24D, &QAction::triggered, this,
            [this] { RunHandler([this] { mAktualizujoperacje24DClick(); }); });
    connect(BrowserMenu(), &QMenu::aboutToShow, this, [this] { PokazOperacje24d(); });
    PokazOperacje24d();
}

void TFZapisKPVatB::mAktualizujoperacje24DClick()
{
    if (!Wyksiegowania || !Wyksiegowania->Shown() || !DBGrid->HasRows())
        return;
    if (!CheckAccess(kRight24d, true, TAktualnaFirma::ID))
        return;
    const int id = DBGrid->CurrentKey().toInt();
    TADOConnection& connection = *(Command ? Command : DataM->EditCommand)->Connection();
    dormo::database::AktualizujZapis24d(connection, id);
    Wyksiegowania->ShowRow(id, true, true);
}

void TFZapisKPVatB::PokazOperacje24d()
{
    // Art. 24d was repealed from 2016; flat-rate and rental records have no costs to reverse.
    const bool year = MiesiacAktualny.Rok <= TLumira::MaxYear24dPDOF;
    mWyksieguj24dPDOF->setVisible(year && RodzajEwidencji == 1);
    mSkontrolujZapisy24dPDOF->setVisible(year && RodzajEwidencji == 1);
    mAktualizuj24D->setVisible(year);
    mAktualizujoperacje24D->setVisible(Wyksiegowania && Wyksiegowania->Shown());
}

void TFZapisKPVatB::WyksiegujPrzeterminowane()
{
    const int company = TAktualnaFirma::ID;
    // The right to art. 24d operations.
    if (!CheckAccess(kRight24d, true, company))
        return;
    // Art. 24d operations start in 2013.
    if (MiesiacAktualny.Rok <= 2012) {
        MsgBox(QStringLiteral("Operacje związane z art. 24d PDOF możliwe są do wykonania od stycznia 2013 roku."),
               QStringLiteral("Informacja"), MB_ICONINFORMATION);
        return;
    }
    TADOCommand* command = Command ? Command : DataM->EditCommand;
    TADOConnection& connection = *command->Connection();
    const QDate month(MiesiacAktualny.Rok, MiesiacAktualny.Miesiac, 1);
    // The control's first month.
    const QDate start = dormo::database::PoczatekKontroli24d(connection, company);
    if (start >= QDate(2100, 1, 1)) {
        MsgBox(QStringLiteral("Automatyczna kontrola operacji związanych z art. 24d PDOF ustawiony została wyłączona, "
                              "wobec czego stan zapisów i rozliczeń nie jest pod tym kątem kontrolowany i nie można "
                              "automatycznie zaksięgować operacji związanych z tym przepisem.\n\nWłączenia automatycznej "
                              "kontroli wraz z ustawienie początkowego jej miesiąca można zmienić w danych firmy w ") +
                   kSettingsPlace,
               QStringLiteral("Informacja"), MB_ICONINFORMATION);
        return;
    }
    if (start > month) {
        MsgBox(QStringLiteral("Początek automatycznej kontroli operacji związanych z art. 24d PDOF ustawiony został na ") +
                   Dormos::NazwaMiesiaca24d(start) +
                   QStringLiteral(", wobec czego w aktualnym miesiącu stan zapisów i rozliczeń nie jest pod tym kątem "
                                  "kontrolowany i nie można automatycznie zaksięgować operacji związanych z tym "
                                  "przepisem.\n\nUstawienie początkowego miesiąca kontroli można zmienić w danych firmy "
                                  "w ") +
                   kSettingsPlace,
               QStringLiteral("Informacja"), MB_ICONINFORMATION);
        return;
    }
    // The business events the documents post with.
    for (int kind : {10, 11})
        if (Dormos::PobierzIdZdarzeniaDomyslnego(kind) == 0) {
            Dormos::ZglosBrakZdarzeniaKsiegowania(kind);
            return;
        }
    // The month's depreciation comes first: planned instalments of assets in use still waiting.
    const QDate last = month.addMonths(1).addDays(-1);
    if (dormo::database::KP_SumaRatSrodkowWMiesiacu(connection, company, month, false) > 0 &&
        MsgBox(QStringLiteral("W bieżącym miesiącu nie dokonano jeszcze amortyzacji środków trwałych, co jest konieczne "
                              "przed wykonaniem operacji wynikających z art 24d PDOF.\nCzy kontynuować?"),
               QStringLiteral("Pytanie"), MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    // The state is computed from the entries when asked, so there is nothing to bring up to date
    // first and the company's row is left as it is.
    Dormos::WyksiegujZapisy24dPDOF(command, last);
    // The ledger and the VAT register lists show the new entries.
    DataM->RefreshBrowsers(true, {8, 102});
}

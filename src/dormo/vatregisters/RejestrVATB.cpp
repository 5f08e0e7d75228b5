#include "dormo/vatregisters/RejestrVATB.h"

#include <QAction>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>

#include "database/procedures/VatRegisters.h"
#include "dormo/access/GlobalSpecific.h"
#include "dormo/core/Data.h"
#include "dormo/core/Globals.h"
#include "dormo/core/MainFormHooks.h"
#include "dormo/core/ProgressHooks.h"
#include "dormo/core/RecordOperations.h"
#include "dormo/core/WindowRegistry.h"
#include "dormo/framework/TaskDialog.h"
#include "dormo/vatregisters/RejestryTree.h"
#include "platform/base/MsgBox.h"
#include "platform/base/UiService.h"
#include "platform/db/ADOConnection.h"
#include "platform/db/Cursor.h"
#include "platform/grid/WFADODataSet.h"
#include "platform/grid/WFDBGrid.h"
#include "platform/tools/ListaParametrow.h"
#include "platform/vcl/Exception.h"

namespace {

TADOConnection& registersConnection()
{
    if (!DataM || !DataM->EditConnection) throw Exception(QStringLiteral("Brak połączenia z bazą danych"));
    return *DataM->EditConnection;
}

void information(const QString& text)
{
    MsgBox(text, QStringLiteral("Informacja"), MB_OK | MB_ICONINFORMATION);
}

bool question(const QString& text)
{
    return MsgBox(text, QStringLiteral("Pytanie"), MB_YESNO | MB_ICONQUESTION) == IDYES;
}

} // namespace

int TFRejestrVATB::RefuseDeleteWithEntries(TADOConnection& connection, const QStringList& registers)
{
    // Entries of any date count, posted or in the buffer: they would lose their register.
    QVariantMap params;
    const QString in = BoundKeyList(registers, params);
    if (connection.Scalar(QStringLiteral("select count(*) from KP_ZAPIS where ID_REJESTRU_VAT") + in, params).toInt() == 0)
        return 1;
    ShowTaskDialog(MB_ICONSTOP, TDCBF_OK_BUTTON,
                   QStringLiteral("Jeśli chcesz usunąć ten rejestr najpierw usuń wszystkie zapisy, które się w nim "
                                  "znajdują, bez względu na ich datę"),
                   QStringLiteral("Błąd"),
                   QStringLiteral("Rejestr nie może być usunięty, gdyż znajdują się w nim dokumenty"));
    return -1;
}


TFRejestrVATB::TFRejestrVATB(QWidget* owner)
    : TFBrowser(owner)
{
    setObjectName(QStringLiteral("FRejestrVATB"));
    setWindowTitle(QStringLiteral("Rejestry VAT"));
    LBig->setText(QStringLiteral("Rejestry VAT"));
    SetKind(RegistersKind);
    BrowseDataSet->SqlSource = QString::fromLatin1(ListSource);
    BrowseDataSet->SqlOrder = QStringLiteral("nazwa");
    BrowseDataSet->SqlMainID = QStringLiteral("id");
    BrowseDataSet->SqlMainFilter = QStringLiteral("ID_FIRMY = :firma");
    BrowseDataSet->SetParam(QStringLiteral("firma"), TAktualnaFirma::ID);
    // "Sprawdź status w VAT" verifies the contractors of the marked registers.
    DBGrid->SetCheckColumn(true);
    DBGrid->AddCol(QStringLiteral("nazwa"), QStringLiteral("Nazwa rejestru"), 150);
    DBGrid->AddCol(QStringLiteral("Rodzaj_Dokumentu_Tekst"), QStringLiteral("Dokumenty"), 150);
    DBGrid->AddCol(QStringLiteral("Przeniesienie_Zapisu_Tekst"), QStringLiteral("Przenies z KPiR"), 150);
    DBGrid->AddCol(QStringLiteral("Wariant_VAT7_Tekst"), QStringLiteral("Wariant VAT-7"), 150);
    DBGrid->AddCol(QStringLiteral("Marza"), QStringLiteral("Vat marża"), 50, dormo::db::ColumnKind::Boolean);
    DBGrid->AddCol(QStringLiteral("Aktualny"), QStringLiteral("Aktualny"), 50, dormo::db::ColumnKind::Boolean);
    DBGrid->AddCol(QStringLiteral("SkrotNazwy"), QStringLiteral("Symbol"), 150);
    DBGrid->AddCol(QStringLiteral("WARIANT_WSTO_TXT"), QStringLiteral("Wariant OSS/IOSS"), 200);

    BShowTree = addLowerButton("BShowTree", QStringLiteral("Pokaż drzewo"), QStringLiteral("F9"));
    BKombinuj = addLowerButton("BKombinuj", QStringLiteral("Scala&j/Rozdzielaj"), QStringLiteral("Ctrl+J"));
    btWeryfikacjaNIP =
        addLowerButton("btWeryfikacjaNIP", QStringLiteral("Sp&rawdź status w VAT"), QStringLiteral("Shift+Ctrl+P"));
    mPokaz()->menuAction()->setVisible(true);
    mBlank1->setText(QStringLiteral("Dokumenty w rejestrze"));
    mBlank1->setVisible(true);

    // Add, edit and delete go through the framework and then renew what lists the registers.
    disconnect(BInsert, &QPushButton::clicked, this, nullptr);
    disconnect(mDodaj, &QAction::triggered, this, nullptr);
    disconnect(BUpdate, &QPushButton::clicked, this, nullptr);
    disconnect(mPopraw, &QAction::triggered, this, nullptr);
    disconnect(BDel, &QPushButton::clicked, this, nullptr);
    disconnect(mUsun, &QAction::triggered, this, nullptr);
    disconnect(DBGrid, &QAbstractItemView::doubleClicked, this, nullptr);
    const auto run = [this](void (TFRejestrVATB::*handler)()) {
        return [this, handler] { RunHandler([this, handler] { (this->*handler)(); }); };
    };
    connect(BInsert, &QPushButton::clicked, this, run(&TFRejestrVATB::BInsertRejestrClick));
    connect(mDodaj, &QAction::triggered, this, run(&TFRejestrVATB::BInsertRejestrClick));
    connect(BUpdate, &QPushButton::clicked, this, run(&TFRejestrVATB::BUpdateRejestrClick));
    connect(mPopraw, &QAction::triggered, this, run(&TFRejestrVATB::BUpdateRejestrClick));
    connect(DBGrid, &QAbstractItemView::doubleClicked, this, [this] {
        if (BSelect->isEnabled() && ListMode == 3)
            RunHandler([this] { BSelectClick(); });
        else if (!BUpdate->isHidden() && BUpdate->isEnabled())
            RunHandler([this] { BUpdateRejestrClick(); });
    });
    connect(BDel, &QPushButton::clicked, this, run(&TFRejestrVATB::BDelRejestrClick));
    connect(mUsun, &QAction::triggered, this, run(&TFRejestrVATB::BDelRejestrClick));
    connect(BShowTree, &QPushButton::clicked, this, run(&TFRejestrVATB::BShowTreeClick));
    connect(BKombinuj, &QPushButton::clicked, this, run(&TFRejestrVATB::BKombinujClick));
    connect(btWeryfikacjaNIP, &QPushButton::clicked, this, run(&TFRejestrVATB::btWeryfikacjaNIPClick));
    connect(mBlank1, &QAction::triggered, this, run(&TFRejestrVATB::mBlank1Click));
}

void TFRejestrVATB::ApplyFilter(bool reset)
{
    BrowseDataSet->SetParam(QStringLiteral("firma"), TAktualnaFirma::ID);
    TFBrowser::ApplyFilter(reset);
}

void TFRejestrVATB::registersChanged()
{
    if (MainFormHooks)
        MainFormHooks->RebuildCompanyMenus();
    if (Tree)
        Tree->FormShow();
}

void TFRejestrVATB::BInsertRejestrClick()
{
    if (BInsert->isHidden() || !BInsert->isEnabled())
        return;
    // Also after a cancelled form, as a failed save may have left the menus behind.
    const auto renew = qScopeGuard([this] { registersChanged(); });
    BInsertClick();
}

void TFRejestrVATB::BUpdateRejestrClick()
{
    if (BUpdate->isHidden() || !BUpdate->isEnabled())
        return;
    const auto renew = qScopeGuard([this] { registersChanged(); });
    BUpdateClick();
}

void TFRejestrVATB::BDelRejestrClick()
{
    if (BDel->isHidden() || !BDel->isEnabled() || !DBGrid->HasRows())
        return;
    const QStringList marked = GridMarkedKeys(DBGrid);
    const QStringList registers = marked.isEmpty() ? QStringList{GridCurrentKey(DBGrid)} : marked;
    if (registers.value(0).isEmpty() || RefuseDeleteWithEntries(registersConnection(), registers) < 0)
        return;
    BDelClick();
    if (LastDeleteResult)
        registersChanged();
}

void TFRejestrVATB::BShowTreeClick()
{
    CheckAccess(QStringLiteral("KP.Konf.RejVAT.WidDrz"), true, 0);
    if (Tree) {
        Tree->FormShow();
        if (MainFormHooks) MainFormHooks->ActivateInWorkArea(Tree);
        return;
    }
    Tree = new TFRejestryTree(MainFormHooks && MainFormHooks->MainWindow() ? MainFormHooks->MainWindow() : parentWidget());
    Tree->ShowWindow();
}

void TFRejestrVATB::BKombinujClick()
{
    CheckAccess(QStringLiteral("KP.Konf.RejVAT.Scalaj"), true, 0);
    const QStringList marked = GridMarkedKeys(DBGrid);
    if (!marked.isEmpty())
        merge(marked);
    else
        split();
}

void TFRejestrVATB::merge(const QStringList& marked)
{
    if (marked.size() != 2) {
        information(QStringLiteral("Można scalić jednorazowo dwa rejestry VAT!"));
        return;
    }
    QVariantMap params;
    const QString in = BoundKeyList(marked, params);
    const auto rows = registersConnection().Query(
        QStringLiteral("select id, nazwa, wariant_vat7, przeniesienie_zapisu, tryb_odliczenia, rodzaj_dokumentu, "
                       "struktura from kp_rejestr_vat where id") +
            in,
        params);
    QList<QVariantList> registers;
    for (; rows && !rows->AtEnd(); rows->Next())
        registers.append({rows->Value(2), rows->Value(3), rows->Value(4), rows->Value(6)});
    if (registers.size() != 2) throw Exception(QStringLiteral("Nie znaleziono zaznaczonych rejestrów VAT."));
    static const char16_t* const reasons[] = {u"\nróżne warianty VAT-7", u"\nróżne powiązania z Księgą/Ewidencją",
                                              u"\nróżne tryby odliczenia VAT",
                                              u"\ninną konfigrację względem struktury zakupów"};
    QString differences;
    for (int i = 0; i < 4; ++i)
        if (registers[0][i].toInt() != registers[1][i].toInt())
            differences += QString::fromUtf16(reasons[i]);
    if (!differences.isEmpty()) {
        information(QStringLiteral("Wybrane rejestry VAT nie mogą zostać scalone, gdyż posiadają :") + differences);
        return;
    }
    if (!question(QStringLiteral(
            "Wybrane rejestry za chwilę zostaną scalone\nScalenie nastąpi na całej przestrzeni czasowej, więc wcześniejsze "
            "wydruki rejestrów będą już niemożliwe do wydrukowania!\nJeśli chcesz mieć dostęp do starych danych musisz "
            "dokonać archiwizacji tej bazy danych, a następnie odtworzyć ją pod nową nazwą.\n\nCzy wykonać operację?")))
        return;
    {
        TProgressWindow progress(true, QStringLiteral("Trwa scalanie rejestrów"), 0);
        progress.SetLines(QStringLiteral("Trwa scalanie rejestrów"), QStringLiteral("Proszę czekać..."));
        // The first marked register survives; all of it or nothing.
        registersConnection().RunInTransaction([&marked](TADOConnection& c) {
            c.ExecProc(QStringLiteral("kp_rejestr_vat_scal"), {marked[0].toInt(), marked[1].toInt()});
            return true;
        });
    }
    information(QStringLiteral("Scalanie rejestrów zostało zakończone.\nJeśli to konieczne skoryguj nazwę nowego "
                               "rejestru VAT\nDokonaj renumeracji rejestru VAT !\n"));
    registersChanged();
    DBGrid->SetMarkedKeys({});
    GridRefreshOnId(DBGrid, marked[0]);
}

void TFRejestrVATB::split()
{
    bool number = false;
    const int id = GridCurrentKey(DBGrid).toInt(&number);
    if (!number || id == 0)
        return;
    const QVariant both = registersConnection().Scalar(
        QStringLiteral("select 1 from kp_rejestr_vat where id = :id and rodzaj_dokumentu = 3"), {{QStringLiteral("id"), id}});
    if (both.isNull()) {
        information(QStringLiteral("Tego rejestru nie można rozdzielić na rejestry dokumentów pierwotnych i korekt"));
        return;
    }
    if (!question(QStringLiteral(
            "Ten rejestr za chwilę zostanie rozdzielony na rejestry dok. pierwotnych i korekt.\nRozdzielenie nastąpi na "
            "całej przestrzeni czasowej, więc wcześniejsze wydruki rejestru będą już niemożliwe do wydrukowania!\nJeśli "
            "chcesz mieć dostęp do starych danych musisz dokonać archiwizacji tej bazy danych, a następnie odtworzyć ją "
            "pod nową nazwą.\n\nCzy wykonać operację ?")))
        return;
    int renumber = 0;
    {
        TProgressWindow progress(true, QStringLiteral("Trwa rozdzielanie rejestru"), 0);
        progress.SetLines(QStringLiteral("Trwa rozdzielanie rejestru"), QStringLiteral("Proszę czekać..."));
        registersConnection().RunInTransaction([id, &renumber](TADOConnection& c) {
            const auto result = c.ExecProc(QStringLiteral("kp_rejestr_vat_rozdziel"), {id});
            renumber = result && !result->AtEnd() ? result->Value(0).toInt() : 0;
            return true;
        });
    }
    information(renumber != 0 ? QStringLiteral("Rozdzielanie rejestru zostało zakończone.\nDokonaj renumeracji rejestrów VAT!")
                              : QStringLiteral("Rozdzielanie rejestru zostało zakończone."));
    GridRefreshOnId(DBGrid, QString::number(id));
    registersChanged();
}

void TFRejestrVATB::mBlank1Click()
{
    bool number = false;
    const int id = GridCurrentKey(DBGrid).toInt(&number);
    if (!number || id == 0 || !DataM)
        return;
    DataM->OpenBrowser(EntriesKind, id, 6);
}

void TFRejestrVATB::btWeryfikacjaNIPClick()
{
    const QStringList marked = GridMarkedKeys(DBGrid);
    if (marked.isEmpty())
        return;
    ListaParametrow.AddParametr(QStringLiteral("IDRejestruWeryfikowanego"), marked.join(u','));
    ListaParametrow.AddParametr(QStringLiteral("OpisWeryfikacji"),
                                QStringLiteral("Weryfikacja statusu VAT kontrahentów w rejestrze VAT"));
    RunWindowOrTell(QStringLiteral("TFVATWeryfikacje"), this, btWeryfikacjaNIP->text());
}

bool TFRejestrVATB::FormKeyDown(QKeyEvent* event)
{
    if (PressKeyButton(event, {{Qt::Key_F9, Qt::NoModifier, BShowTree},
                               {Qt::Key_J, Qt::ControlModifier, BKombinuj},
                               {Qt::Key_P, Qt::ControlModifier | Qt::ShiftModifier, btWeryfikacjaNIP}}))
        return true;
    return TFBrowser::FormKeyDown(event);
}

#include "moc_RejestrVATB.cpp"

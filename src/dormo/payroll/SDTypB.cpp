#include "dormo/payroll/SDTypB.h"

#include <optional>

#include <QAction>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>

#include "dormo/core/Browsers.h"
#include "dormo/core/Data.h"
#include "dormo/core/Globals.h"
#include "dormo/core/ObjectTypes.h"
#include "dormo/core/ProgressHooks.h"
#include "dormo/core/RecordOperations.h"
#include "dormo/core/Scoped.h"
#include "dormo/filters/ContractFilters.h"
#include "dormo/filters/GenericFilters.h"
#include "dormo/payroll/SDTyp.h"
#include "platform/base/HandleException.h"
#include "platform/base/MsgBox.h"
#include "platform/db/ADOConnection.h"
#include "platform/grid/WFADODataSet.h"
#include "platform/grid/WFDBGrid.h"
#include "platform/tools/ListaParametrow.h"

using namespace dormo::payroll;

namespace {

const QString kSDTypBKindText = QStringLiteral(
    "case Rodzaj  when 10000 then 'WYN'  when 50000 then 'EKW'  when 60000 then 'POT'  when 70000 then 'KUP' end");
const QString kSDTypBSource = QStringLiteral(
    "select ID, NAZWA, CzyPIT, CzyZUS_S, CzyZUS_Z, CzyPPK, CzyU26, Czy3U, CzyKUP50,  CzySwiadczNieodpl, Mnoznik, ") +
                        kSDTypBKindText + QStringLiteral(" as RodzajTxt, CzyRyczaltSanitarny  from KP_SD_TYP");
const QString kSDTypBOtherSource = QStringLiteral(
    "select ID, NAZWA, CzyPIT, CzyZUS_S, CzyZUS_Z, CzyPPK, CzyU26, Czy3U, CzyKUP50,  CzySwiadczNieodpl, Mnoznik, "
    "RodzajTxt, CzyRyczaltSanitarny from KP_V_SD_PLP_2");

const QString kSDTypBSameNameInCompany = QStringLiteral(
    "select NDst.NAZWA from KP_SD_TYP NSrc, KP_SD_TYP NDst where NDst.NAZWA = NSrc.NAZWA and NSrc.ID = :zrodlo "
    "and NDst.ID_FIRMY = :firma limit 1");
const QString kSDTypBImport = QStringLiteral(
    "insert into KP_SD_TYP (ID_FIRMY, NAZWA, CzyPIT, CzyZUS_S, CzyZUS_Z, CzyPPK, CzyU26, Czy3U, CzyKUP50, "
    "CzySwiadczNieodpl, Rodzaj, Mnoznik, CzyRyczaltSanitarny) select :firma, NAZWA, CzyPIT, CzyZUS_S, CzyZUS_Z, "
    "CzyPPK, CzyU26, Czy3U, CzyKUP50, CzySwiadczNieodpl, Rodzaj, Mnoznik, CzyRyczaltSanitarny from KP_SD_TYP "
    "where ID = :zrodlo");

} // namespace

TFSDTypB::TFSDTypB(QWidget* owner) : TFBrowserTree(owner)
{
    setObjectName(QStringLiteral("FSDTypB"));
    setWindowTitle(QStringLiteral("Typy składników dodatkowych list płac"));
    LBig->setText(QStringLiteral("Typy składników dodatkowych list płac"));
    SetKind(Kind);
    BrowseDataSet->SqlMainID = QStringLiteral("id");
    BrowseDataSet->SqlOrder = QStringLiteral("NAZWA");
    if (OtherCompany == -1) {
        // Only the companies the user may open lend their types.
        BrowseDataSet->SqlSource = kSDTypBOtherSource;
        BrowseDataSet->SqlMainFilter =
            QStringLiteral("ID_FIRMY in (select IDObiektu from KP_TB_DOSTEPU where TypObiektu = 3 and IDUzytkownika = ") +
            QString::number(TAktualnyUzytkownik::ID) + u')';
    } else {
        BrowseDataSet->SqlSource = kSDTypBSource;
        BrowseDataSet->SqlMainFilter = QStringLiteral("id_firmy = ") + QString::number(TAktualnaFirma::ID);
    }
    DBGrid->SetCheckColumn(true);
    using dormo::db::ColumnKind;
    struct Column
    {
        const char* field;
        QString title;
        QString hint;
    };
    DBGrid->AddCol(QStringLiteral("NAZWA"), QStringLiteral("Nazwa"), 200);
    DBGrid->SetColumnHint(QStringLiteral("NAZWA"), QStringLiteral("Nazwa"));
    const Column ticks[] = {
        {"CzyPIT", QStringLiteral("Podlega PIT"), QStringLiteral("Podlega opodatkowaniu")},
        {"CzyZUS_S", QStringLiteral("Podlega ZUS S"), QStringLiteral("Podlega ubezpieczeniu społecznemu")},
        {"CzyZUS_Z", QStringLiteral("Podlega ZUS Z"), QStringLiteral("Podlega ubezpieczeniu zdrowotnemu")},
        {"CzyPPK", QStringLiteral("Podlega PPK"), QStringLiteral("Podlega składkom PPK")},
        {"CzyU26", QStringLiteral("Podlega U26"), QStringLiteral("Podlega uldze dla młodych")},
        {"Czy3U", QStringLiteral("Podlega 3U"),
         QStringLiteral("Podlega ulgom dla pracujących emerytów, dla powracającyh zza granicy i dla wielodzietnych")},
        {"CzyKUP50", QStringLiteral("Podlega KUP 50%"),
         QStringLiteral("Podlega kosztom uzyskania przychodu zgodnie z art. 22 ust. 9 pkt 3 ustawy o PIT")},
        {"CzySwiadczNieodpl", QStringLiteral("Podlega art 12. ust. 1"),
         QStringLiteral("Świadczenia nieodpłatne podlegające art 12. ust. 1 ustawy o PIT")},
        {"CzyRyczaltSanitarny", QStringLiteral("Ryczalt sanitarny"),
         QStringLiteral("Ryczałt za korzystanie z urządzeń sanitarnych w trasie")},
    };
    for (const Column& c : ticks) {
        DBGrid->AddCol(QString::fromLatin1(c.field), c.title, 40, ColumnKind::Boolean);
        DBGrid->SetColumnHint(QString::fromLatin1(c.field), c.hint);
    }
    DBGrid->AddCol(QStringLiteral("Mnoznik"), QStringLiteral("Mnożnik"), 70, ColumnKind::Number);
    DBGrid->SetColumnFormat(QStringLiteral("Mnoznik"), QStringLiteral("#,##0.0000"));
    DBGrid->SetColumnHint(QStringLiteral("Mnoznik"), QStringLiteral("Mnożnik brany do obliczeń"));
    DBGrid->AddCol(QStringLiteral("RodzajTxt"), QStringLiteral("Typ"), 40);
    DBGrid->SetColumnHint(QStringLiteral("RodzajTxt"), QStringLiteral("Typ składnika"));

    const struct
    {
        const char* column;
        const char* caption;
        int id;
    } filters[] = {{"CzyPIT", "Podlega PIT", 751},
                   {"CzyZUS_S", "Podlega skł. społ.", 752},
                   {"CzyZUS_Z", "Podlega skł. zdrow.", 753},
                   {"CzyPPK", "Podlega skł. PPK", 754},
                   {"CzyU26", "Podlega uldze dla młodych", 755},
                   {"Czy3U", "Podlega ulgom PŁ", 756},
                   {"CzyKUP50", "Podlega 50% KUP ", 757},
                   {"CzySwiadczNieodpl", "Świadczenie nieodpłatne", 758},
                   {"CzyRyczaltSanitarny", "Ryczalt sanitarny", 759}};
    for (const auto& f : filters)
        FilterComponents.append(new TFCBool(this, QString::fromLatin1(f.column), QString::fromUtf8(f.caption), f.id, 1));
    FilterComponents.append(new TFCTypySDLP(this));

    BImportujSamodzielnie = addLowerButton("BImportujSamodzielnie", QStringLiteral("&Importuj"), QStringLiteral("Ctrl+I"));
    connect(BImportujSamodzielnie, &QPushButton::clicked, this,
            [this] { RunHandler([this] { BImportujSamodzielnieClick(); }); });
    BDel->disconnect(this);
    mUsun->disconnect(this);
    connect(BDel, &QPushButton::clicked, this, [this] { RunHandler([this] { BDelClick(); }); });
    connect(mUsun, &QAction::triggered, this, [this] { RunHandler([this] { BDelClick(); }); });

    if (OtherCompany != 0) {
        // Another company's types are only chosen from.
        SetReadOnly();
        for (QWidget* off : std::initializer_list<QWidget*>{BInsert, WFShortcutIns, BUpdate, WFShortcutUpd, BDrukuj,
                                                            LDrukujShortcut, BEDokumenty, LEDokumentyShortCut,
                                                            BOperacje00, wfslOperacje00, BImportujSamodzielnie})
            off->setEnabled(false);
        if (auto* label = findChild<QLabel*>(QStringLiteral("BImportujSamodzielnieShortcut")))
            label->setEnabled(false);
    }
}

bool TFSDTypB::FormKeyDown(QKeyEvent* event)
{
    if (PressKeyButton(event, {{Qt::Key_I, Qt::ControlModifier, BImportujSamodzielnie}}))
        return true;
    return TFBrowserTree::FormKeyDown(event);
}

void TFSDTypB::BImportujSamodzielnieClick()
{
    if (!BImportujSamodzielnie->isEnabled())
        return;
    ImportFromOtherCompany();
}

void TFSDTypB::ImportFromOtherCompany()
{
    ListaParametrow.AddParametr(QStringLiteral("InnaFirma"), -1);
    QStringList marked;
    const QString chosen = DataM->SelectFromBrowser(Kind, QStringLiteral("0"), nullptr, false, 0, &marked);
    bool number = false;
    const int chosenId = chosen.toInt(&number);
    if (!number || chosenId == 0)
        return;
    QStringList keys;
    if (!marked.isEmpty()) {
        QChar gender = u'M';
        const QString noun = GetObjectNoun(Kind, u'B', marked.size() > 1, gender);
        if (!MsgBoxYesNo(QStringLiteral("Zaznaczono (") + QString::number(marked.size()) + QStringLiteral(") ") + noun +
                         QStringLiteral("\nCzy dokonać importu ?")))
            return;
        keys = marked;
    } else {
        keys << QString::number(chosenId);
    }
    TADOConnection& connection = *DataM->EditConnection;
    const auto finish = qScopeGuard([this] { DBGrid->RefreshIt(); });
    TWaitCursor wait;
    std::optional<TProgressWindow> progress;
    if (keys.size() > 1) {
        progress.emplace(true, QStringLiteral("Trwa import typów dodatkowych składników list płac"), int(keys.size()));
        progress->SetLines(QString(), QStringLiteral("Proszę czekać..."));
    }
    for (int i = 0; i < keys.size(); ++i) {
        const int source = keys[i].toInt();
        const QVariantMap params{{QStringLiteral("zrodlo"), source}, {QStringLiteral("firma"), TAktualnaFirma::ID}};
        // A failing name test counts as no clash: the insert then reports what is wrong.
        QString existing;
        try {
            const dormo::db::Recordset same = connection.Query(kSDTypBSameNameInCompany, params);
            if (same && !same->AtEnd())
                existing = same->Value(0).toString();
        } catch (const Exception& e) {
            THandleException::SaveToEventLog(e, QStringLiteral("SDTypB.cpp:Tex::Tex\nSQL:") + kSDTypBSameNameInCompany);
        }
        if (!existing.isEmpty()) {
            MsgBox(QStringLiteral("Składnik o nazwie ") + existing + QStringLiteral(" już istnieje i nie zostanie zaimportowany. "),
                   QStringLiteral("Informacja"), MB_ICONINFORMATION);
            continue;
        }
        connection.Exec(kSDTypBImport, params);
        if (progress)
            progress->StepText(QStringLiteral("Postęp : ") + QString::number(i + 1) + QStringLiteral(" z ") +
                               QString::number(keys.size()));
    }
}

void TFSDTypB::BDelClick()
{
    if (!DBGrid->HasRows())
        return;
    bool number = false;
    int id = DBGrid->CurrentKey().toInt(&number);
    if (!number)
        id = 0;
    TADOConnection& connection = Command && Command->Connection() ? *Command->Connection() : *DataM->EditConnection;
    if (SDTypUzyty(connection, id, TAktualnaFirma::ID) &&
        !MsgBoxYesNo(QStringLiteral("Ten typ składnika był już użyty w tej firmie. \r\nJego usunięcie może oznaczać "
                                    "konieczność przeliczenia wszystkich list płac, \r\nw których był "
                                    "wykorzystywany.\r\nCzy kontynuować?")))
        return;
    TFBrowser::BDelClick();
}

void RegisterSDTypBrowser()
{
    RegisterBrowser({TFSDTypB::Kind}, [](QWidget* owner, int) -> TBrowserProtocol* { return new TFSDTypB(owner); });
    // A type deleted takes its components and its places in the lists' sets with it.
    RegisterDeleteCascade(TFSDTypB::Kind, [](TADOConnection& connection, const QStringList& keys) {
        QVariantMap params;
        const QString in = BoundKeyList(keys, params);
        for (const char* child : {"delete from KP_SD_PLP_TMP where ID_TYPU", "delete from KP_SD_PLP where ID_TYPU",
                                  "delete from KP_SD_LP where ID_TYPU"})
            connection.Exec(QString::fromLatin1(child) + in, params);
    });
}

#include "moc_SDTypB.cpp"

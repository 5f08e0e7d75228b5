#include "dormo/contractors/KontrahentB.h"

#include <memory>

#include <QAction>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QVBoxLayout>

#include "dormo/access/GlobalSpecific.h"
#include "dormo/contractors/ContractorData.h"
#include "dormo/contractors/ContractorPropagation.h"
#include "dormo/contractors/Kontakt.h"
#include "dormo/contractors/Kontrahent.h"
#include "dormo/core/Data.h"
#include "dormo/core/GroupChanges.h"
#include "dormo/core/Globals.h"
#include "dormo/core/ObjectTypes.h"
#include "dormo/core/ProgressHooks.h"
#include "dormo/core/QueryRowSource.h"
#include "dormo/core/ListReport.h"
#include "dormo/core/ReportDialogHooks.h"
#include "dormo/core/Scoped.h"
#include "dormo/core/WindowRegistry.h"
#include "dormo/filters/ContractorFilters.h"
#include "dormo/filters/GenericFilters.h"
#include "dormo/framework/EditFormRunner.h"
#include "platform/base/HandleException.h"
#include "platform/base/MsgBox.h"
#include "platform/base/UiService.h"
#include "platform/db/ADOConnection.h"
#include "platform/grid/WFADODataSet.h"
#include "platform/grid/WFDBGrid.h"
#include "platform/reports/Gridlow.h"
#include "platform/reports/ReportRegistry.h"
#include "platform/tools/DataCzas.h"
#include "platform/tools/ListaParametrow.h"
#include "platform/vcl/Exception.h"

namespace {

const QString kKontrahentBSource = QStringLiteral(
    "select id_kontrahenta, nazwa, nazwa_pelna, miejscowosc, ulica_lokal, case KP_nipL when '' then '' else case "
    "coalesce(PLATNIK_VAT,0) when 0 then 'P' else 'N' end end Typ, KP_nipL , Adres_email, wyroznik, NIP, "
    " DataStatusuVAT, WartoscStatusuVAT, DataStatusuVIES, WartoscStatusuVIES,DataStatusuGUS from KP_V_KONTRAHENT ");

// The source company of the import from a chosen company, kept for the program run.
int g_kontrahentBImportCompany = 0;

void kontrahentBReset()
{
    g_kontrahentBImportCompany = 0;
}

[[maybe_unused]] const bool g_kontrahentBResetRegistered = (RegisterStateReset(&kontrahentBReset), true);

QPointer<TFKontrahent> g_kontrahentEditor;
QPointer<TFKontakt> g_kontaktEditor;

// The condition of the companies given to the signed-in user.
QString kontrahentBGivenCompanies()
{
    return QStringLiteral(" and ID_FIRMY in (select IDObiektu from KP_TB_DOSTEPU where TypObiektu = 3 and "
                          "IDUzytkownika = ") +
           QString::number(TAktualnyUzytkownik::ID) + u')';
}

// An IN list another window hands over, rebuilt from the numbers it holds: nothing else of the
// text reaches the statement.
QString kontrahentBIdList(const QString& text)
{
    QStringList ids;
    static const QRegularExpression number(QStringLiteral("-?\\d+"));
    for (auto it = number.globalMatch(text); it.hasNext();)
        ids << QString::number(it.next().captured(0).toLongLong());
    return ids.isEmpty() ? QStringLiteral("(0)") : u'(' + ids.join(u',') + u')';
}

QueryRowSource kontrahentBRows(TADOConnection* connection, const ReportRecord& record)
{
    const QVariantMap statement = record.value(TFKontrahentB::ReportSlotStatement).toMap();
    const QString sql = statement.value(QStringLiteral("sql")).toString();
    if (sql.isEmpty()) throw Exception(QStringLiteral("Brak danych do wydruku listy kontrahentów."));
    return QueryRowSource(connection, sql, statement.value(QStringLiteral("params")).toMap(),
                          {{QStringLiteral("nazwa"), QStringLiteral("Nazwa skrócona")},
                           {QStringLiteral("nazwa_pelna"), QStringLiteral("Nazwa")},
                           {QStringLiteral("miejscowosc"), QStringLiteral("Miasto")},
                           {QStringLiteral("ulica_lokal"), QStringLiteral("Adres")},
                           {QStringLiteral("KP_nipL"), QStringLiteral("Nr IP")},
                           {QStringLiteral("Adres_email"), QStringLiteral("E-mail")}});
}

QVariantList kontrahentBTitle(const ReportRecord& record)
{
    QString title = QStringLiteral("Lista kontrahentów - ") + record.value(3).toString();
    const QString nip = record.value(7).toString();
    if (!nip.isEmpty()) title += QStringLiteral(", NIP ") + nip;
    const QString filters = record.value(TFKontrahentB::ReportSlotFilters).toString().trimmed();
    if (!filters.isEmpty()) title += QStringLiteral(" - ") + filters;
    return {title};
}

} // namespace

QString TFKontrahentB::StatusText(const QVariant& code)
{
    static const QStringList texts{QStringLiteral("niezarejestrowany"), QStringLiteral("czynny"),
                                   QStringLiteral("zwolniony"), QStringLiteral("nieweryfikowany"),
                                   QStringLiteral("przeterminowany")};
    bool ok = false;
    const int value = code.toString().toInt(&ok);
    return ok && value >= 0 && value < texts.size() ? texts[value] : QString();
}

TFKontrahentB::TFKontrahentB(QWidget* owner) : TFBrowserTree(owner)
{
    setObjectName(QStringLiteral("FKontrahentB"));
    setWindowTitle(QStringLiteral("Kontrahenci"));
    LBig->setText(QStringLiteral("Kontrahenci"));
    setMinimumWidth(840);
    SetKind(ContractorKind);
    m_innaFirma = GetParameter(QStringLiteral("InnaFirma")).toInt();
    if (m_innaFirma < -1) m_innaFirma = 0;
    // The contractors a settlement offers: a list of ids (an older caller's "(0,1,2)" text is
    // read for its numbers only).
    const QVariant offered = GetParameter(QStringLiteral("InClauseKontrahentowDoRozliczeniaST"));
    QString settlement = offered.toString();
    if (offered.typeId() == QMetaType::QVariantList) {
        settlement = QStringLiteral("0");
        for (const QVariant& id : offered.toList())
            settlement += u',' + QString::number(id.toInt());
    }

    BrowseDataSet->SqlSource = kKontrahentBSource;
    BrowseDataSet->SqlOrder = QStringLiteral("nazwa");
    BrowseDataSet->SqlMainID = QStringLiteral("id_kontrahenta");
    if (m_innaFirma == -1)
        BrowseDataSet->SqlMainFilter =
            QStringLiteral("ID_FIRMY  <> ") + QString::number(TAktualnaFirma::ID) + kontrahentBGivenCompanies();
    else
        BrowseDataSet->SqlMainFilter = QStringLiteral("ID_FIRMY  = ") +
                                       QString::number(m_innaFirma > 0 ? m_innaFirma : TAktualnaFirma::ID);
    if (!settlement.isEmpty())
        BrowseDataSet->SqlMainFilter += QStringLiteral(" and ID_KONTRAHENTA in ") + kontrahentBIdList(settlement);

    // The commands of the list (import, status check, group changes, documents) work on the
    // contractors the user marks, with Space or in the check column.
    DBGrid->SetCheckColumn(true);
    DBGrid->AddCol(QStringLiteral("nazwa"), QStringLiteral("Nazwa skrócona"), 120);
    DBGrid->AddCol(QStringLiteral("nazwa_pelna"), QStringLiteral("Nazwa"), 220);
    DBGrid->AddCol(QStringLiteral("miejscowosc"), QStringLiteral("Miasto"), 100);
    DBGrid->AddCol(QStringLiteral("ulica_lokal"), QStringLiteral("Adres"), 140);
    DBGrid->AddCol(QStringLiteral("Typ"), QStringLiteral("Typ IP"), 40);
    DBGrid->AddCol(QStringLiteral("KP_nipL"), QStringLiteral("Nr IP"), 100);
    DBGrid->AddCol(QStringLiteral("wyroznik"), QStringLiteral("Wyróżnik"), 80);
    DBGrid->AddCol(QStringLiteral("Adres_email"), QStringLiteral("E-mail"), 120);
    DBGrid->AddCol(QStringLiteral("DataStatusuVAT"), QStringLiteral("Data weryf. VAT"), 80);
    DBGrid->AddCol(QStringLiteral("WartoscStatusuVAT"), QStringLiteral("Status VAT"), 110);
    DBGrid->AddCol(QStringLiteral("DataStatusuVIES"), QStringLiteral("Data weryf. UE"), 80);
    DBGrid->AddCol(QStringLiteral("WartoscStatusuVIES"), QStringLiteral("Status UE"), 110);
    DBGrid->AddCol(QStringLiteral("DataStatusuGUS"), QStringLiteral("Data danych z GUS"), 80);
    DBGrid->setToolTip(QStringLiteral("Przeciągnij w celu zmiany kolejności kolumn.\nKliknij by sortować po tej "
                                      "kolumnie. \nWciśnij [F4 lub (Ctrl+Spacja] by posortować po aktywnej kolumnie."));
    // Status codes show as their texts; check dates (day numbers) as dates.
    DBGrid->OnDrawCell = [](TWFDBGrid& grid, int column, QString& text, const QRect&, QPainter&) {
        if (column >= grid.Columns().size() || text.isEmpty()) return;
        const QString field = grid.Columns()[column].FieldName;
        if (field.startsWith(QStringLiteral("Wartosc")))
            text = StatusText(text);
        else if (field.startsWith(QStringLiteral("DataStatusu")))
            text = TDataCzas::ClarionDateToSQL(text.toInt()).Date().toString(Qt::ISODate);
    };

    FilterComponents.append(new TFCKontrahentPlatnikVAT(this));
    FilterComponents.append(new TFCKontrahentKP_PlatnikVAT(this));
    FilterComponents.append(new TFCKontrahentTyp(this));
    FilterComponents.append(new TFCKontrahentMiasto(this));
    FilterComponents.append(new TFCKontrahentWojewodztwo(this));
    FilterComponents.append(new TFCBool(this, QStringLiteral("Incydentalny"), QStringLiteral("Incydentalny"), 405));
    FilterComponents.append(new TFCText(this, QStringLiteral("Wyroznik"), QStringLiteral("Wyróżnik"), 406));
    FilterComponents.append(new TFCStatusPodatnikaVAT(this));
    FilterComponents.append(new TFCKodKrajuKontrahenta(this));
    FilterComponents.append(new TFCKontrahentGrupaVAT(this));
    FilterComponents.append(new TFCRODOData(this));

    BImportuj = addLowerButton("BImportuj", QStringLiteral("Importuj z &firmy"), QStringLiteral("Ctrl+F"));
    BImportujSamodzielnie =
        addLowerButton("BImportujSamodzielnie", QStringLiteral("&Importuj"), QStringLiteral("Ctrl+I"));
    btStatusVAT = addLowerButton("btStatusVAT", QStringLiteral("Sp&rawdź status w VAT"), QStringLiteral("Shift+Ctrl+P"));
    for (QWidget* shown : std::initializer_list<QWidget*>{BDrukuj, LDrukujShortcut, BOperacje00, wfslOperacje00})
        shown->show();
    mPokaz()->menuAction()->setVisible(true);
    mDokumentywKsiedze = mPokaz()->addAction(QStringLiteral("Dokumenty w księdze"));
    mDokumentyFinansowe = mPokaz()->addAction(QStringLiteral("Dokumenty finansowe"));
    mDowodyWew = mPokaz()->addAction(QStringLiteral("Dowody wewnętrzne"));
    for (auto [action, kind] : {std::pair{mDokumentywKsiedze, 8}, std::pair{mDokumentyFinansowe, 36},
                                std::pair{mDowodyWew, 23}})
        connect(action, &QAction::triggered, this, [this, kind = kind] { RunHandler([this, kind] { mPokazDokumenty(kind); }); });

    if (m_innaFirma != 0) {
        for (QWidget* gone : PanelDn->findChildren<QWidget*>()) {
            if (gone->objectName().startsWith(QStringLiteral("BImportuj"))) gone->hide();
        }
        SetReadOnly();
    }
    m_settlement = !settlement.isEmpty();
    if (m_settlement) {
        SetCaption(QString());
        SetReadOnly();
        BImportuj->setEnabled(false);
        BImportujSamodzielnie->setEnabled(false);
        TreePanel->hide();
    }

    BDrukuj->disconnect(this);
    connect(BDrukuj, &QPushButton::clicked, this, [this] { RunHandler([this] { BDrukujClick(); }); });
    BOperacje00->disconnect(this);
    connect(BOperacje00, &QPushButton::clicked, this, [this] { RunHandler([this] { BOperacje00Click(); }); });
    connect(BImportuj, &QPushButton::clicked, this, [this] { RunHandler([this] { BImportujClick(); }); });
    connect(BImportujSamodzielnie, &QPushButton::clicked, this,
            [this] { RunHandler([this] { BImportujSamodzielnieClick(); }); });
    connect(btStatusVAT, &QPushButton::clicked, this, [this] { RunHandler([this] { btStatusVATClick(); }); });
    for (const auto& [key, button] :
         {std::pair{QKeySequence(Qt::CTRL | Qt::Key_F), BImportuj},
          std::pair{QKeySequence(Qt::CTRL | Qt::Key_I), BImportujSamodzielnie},
          std::pair{QKeySequence(Qt::SHIFT | Qt::CTRL | Qt::Key_P), btStatusVAT}}) {
        auto* shortcut = new QAction(this);
        shortcut->setShortcut(key);
        shortcut->setShortcutContext(Qt::WindowShortcut);
        addAction(shortcut);
        QPushButton* target = button;
        connect(shortcut, &QAction::triggered, target, [target] {
            if (target->isVisible() && target->isEnabled()) target->click();
        });
    }
}

void TFKontrahentB::SetCaption(const QString& caption)
{
    TFBrowserTree::SetCaption(
        m_settlement ? QStringLiteral("Wybierz kontrahenta, którego zobowiązania chcesz rozliczyć") : caption);
}

ReportRecord TFKontrahentB::ReportParameters() const
{
    ReportRecord record = NewReportRecord();
    record[0] = TAktualnaFirma::ID;
    record[1] = int(MiesiacAktualny.Rok);
    record[2] = int(MiesiacAktualny.Miesiac);
    record[3] = TAktualnaFirma::NazwaPelna;
    record[4] = TAktualnaFirma::Ulica;
    // The statement of what the list shows with the values it binds, never SQL text alone.
    QVariantMap statement;
    statement.insert(QStringLiteral("sql"),
                     QString(BrowseDataSet->SelectSql() + QStringLiteral(" order by nazwa, id_kontrahenta")));
    statement.insert(QStringLiteral("params"), BrowseDataSet->Params());
    record[ReportSlotStatement] = statement;
    record[ReportSlotFilters] = SelectedNodesText();
    record[7] = TAktualnaFirma::NIP;
    return record;
}

void TFKontrahentB::BDrukujClick()
{
    if (!BDrukuj->isEnabled()) return;
    CheckAccess(QStringLiteral("KP.Rap.Inne.ListaKontr"), true, 0);
    DataM->RunReport(QString::fromLatin1(ReportName), ContractorKind, ReportParameters(), true);
}

void TFKontrahentB::BImportujClick()
{
    CheckAccess(QStringLiteral("KP.Fm.KartotFirm.Kontr.ImportZInnejFmy"), true, 0);
    if (g_kontrahentBImportCompany == 0) g_kontrahentBImportCompany = TAktualnaFirma::ID;
    ListaParametrow.AddParametr(QStringLiteral("Kontekst"), QStringLiteral("NoButtons"));
    const int chosen = DataM->SelectFromBrowser(3, QString::number(g_kontrahentBImportCompany)).toInt();
    if (chosen == TAktualnaFirma::ID) {
        MsgBox(QStringLiteral("Musisz wybrać inną firmę niż aktualna!"), QStringLiteral("Uwaga!"), MB_ICONINFORMATION);
        return;
    }
    if (chosen == 0) return;
    g_kontrahentBImportCompany = chosen;
    importFrom(chosen);
}

void TFKontrahentB::BImportujSamodzielnieClick()
{
    CheckAccess(QStringLiteral("KP.Fm.KartotFirm.Kontr.ImportZInnejFmy"), true, 0);
    importFrom(-1);
}

void TFKontrahentB::importFrom(int company)
{
    ListaParametrow.AddParametr(QStringLiteral("InnaFirma"), company);
    QStringList marked;
    const QString chosen = DataM->SelectFromBrowser(ContractorKind, QStringLiteral("0"), nullptr, false, 0, &marked);
    if (chosen.isEmpty() || chosen == u"0") return;
    QStringList ids = marked;
    if (!marked.isEmpty()) {
        QChar gender = u'M';
        const QString noun = GetObjectNoun(ContractorKind, u'B', marked.size() >= 2, gender);
        if (!MsgBoxYesNo(QStringLiteral("Zaznaczono (") + QString::number(marked.size()) + QStringLiteral(") ") + noun +
                         QStringLiteral("\nCzy dokonać importu ?")))
            return;
    } else {
        ids = {chosen};
    }
    TWaitCursor wait;
    std::unique_ptr<TProgressWindow> progress;
    if (ids.size() >= 2) {
        progress = std::make_unique<TProgressWindow>(true, QStringLiteral("Proszę czekać..."), int(ids.size()));
        progress->SetLines(QStringLiteral("Trwa import kontrahentów"), QString());
    }
    QStringList imported;
    for (int i = 0; i < ids.size(); ++i) {
        try {
            auto row = DataM->BrowseConnection->ExecProc(QStringLiteral("KP_ResolveImportKontrahent"),
                                                         {QString(), ids[i].toLongLong(), TAktualnaFirma::ID});
            if (row && !row->AtEnd() && row->Value(1).toInt() != 0) imported << row->Value(0).toString();
        } catch (const Exception& e) {
            // A contractor that could not be imported counts as one the company has.
            THandleException::SaveToEventLog(e, QStringLiteral("Import kontrahenta ") + ids[i]);
        }
        if (progress)
            progress->StepText(QStringLiteral("Postęp : ") + QString::number(i + 1) + QStringLiteral(" z ") +
                               QString::number(ids.size()));
    }
    progress.reset();
    if (imported.size() < ids.size()) {
        QString text;
        if (!imported.isEmpty())
            text = QStringLiteral("Liczba kontrahentów zaimportowanych : ") + QString::number(imported.size()) +
                   QStringLiteral("\nReszta nie została zaimportowana, bo już istnieją w tej firmie");
        else if (ids.size() == 1)
            text = QStringLiteral("Ten kontrahent już istnieje w tej firmie!");
        else
            text = QStringLiteral("Wszyscy wybrani kontrahenci już istnieją w tej firmie!");
        MsgBox(text, QStringLiteral("Informacja"), MB_ICONINFORMATION);
    }
    if (!imported.isEmpty()) {
        DBGrid->RefreshIt();
        ApplyIdFilter(imported, true);
    }
}

void TFKontrahentB::mPokazDokumenty(int kind)
{
    if (DBGrid->MarkedCount() == 0) {
        MsgBox(QStringLiteral("Nie wybrano kontrahentów"), QStringLiteral("Informacja"), MB_ICONINFORMATION);
        return;
    }
    // The documents' lists come with their areas.
    const QString caption = kind == 8 ? QStringLiteral("Dokumenty w księdze")
                            : kind == 36 ? QStringLiteral("Dokumenty finansowe")
                                         : QStringLiteral("Dowody wewnętrzne");
    ShowNotYetAvailable(caption);
}

void TFKontrahentB::btStatusVATClick()
{
    if (DBGrid->MarkedCount() == 0) {
        MsgBoxAlert(QStringLiteral("Nie wybrano żadnego kontrahenta"));
        return;
    }
    RunWindowOrTell(QStringLiteral("TFKontrahentB::btStatusVATClick"), this, QStringLiteral("Sprawdź status w VAT"));
}

void TFKontrahentB::BOperacje00Click()
{
    if (DBGrid->MarkedCount() == 0) {
        MsgBox(QStringLiteral("Nie zaznaczono żadnych kontrahentow do zmiany."), QStringLiteral("Informacja"),
               MB_ICONINFORMATION);
        return;
    }
    TZmianyGrupoweWywolanie call;
    call.Page = 1;
    call.Selection = DBGrid->MarkedKeys().join(u',');
    // The dialog shows the new values itself; the list is not read again.
    if (!RunZmianyGrupowe(window(), call))
        ShowNotYetAvailable(QStringLiteral("Zmiany grupowe"));
}

void RegisterContractors()
{
    RegisterContractorProcedures();
    RegisterContractorPropagation();
    RegisterBrowser({TFKontrahentB::ContractorKind},
                    [](QWidget* owner, int) -> TBrowserProtocol* { return new TFKontrahentB(owner); });
    RegisterEditorClass<TFKontrahent>(QStringLiteral("TFKontrahent"), g_kontrahentEditor);
    RegisterEditorClass<TFKontakt>(QStringLiteral("TFKontakt"), g_kontaktEditor);
    RegisterReportPlugin(QString::fromLatin1(TFKontrahentB::ReportName),
                         ListReport(
                             [](TADOConnection* connection, const ReportRecord& record) {
                                 return std::make_unique<QueryRowSource>(kontrahentBRows(connection, record));
                             },
                             kontrahentBTitle));
}

#include "moc_KontrahentB.cpp"

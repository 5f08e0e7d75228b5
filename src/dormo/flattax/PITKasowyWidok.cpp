#include "dormo/flattax/PITKasowyWidok.h"

#include <QAction>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>

#include "database/procedures/BoundLists.h"
#include "dormo/access/GlobalSpecific.h"
#include "dormo/core/Browsers.h"
#include "dormo/core/Data.h"
#include "dormo/core/Globals.h"
#include "dormo/core/WindowRegistry.h"
#include "dormo/filters/ContractorFilters.h"
#include "dormo/filters/EntryFilters.h"
#include "dormo/filters/FinancialDocumentFilters.h"
#include "dormo/filters/GenericFilters.h"
#include "dormo/filters/KeyedFilter.h"
#include "dormo/framework/WybierzWydruk.h"
#include "dormo/ledger/PrintPreparation.h"
#include "dormo/summaries/ZapisyKonfiguracjaSum.h"
#include "platform/base/MsgBox.h"
#include "platform/base/UiService.h"
#include "platform/db/ADOConnection.h"
#include "platform/grid/WFADODataSet.h"
#include "platform/grid/WFDBGrid.h"
#include "platform/reports/ReportTypes.h"
#include "platform/tools/ListaParametrow.h"
#include "platform/tools/Lumira.h"
#include "platform/vcl/Exception.h"

namespace {

TADOConnection& viewConnection()
{
    if (!DataM || !DataM->EditConnection)
        throw Exception(QStringLiteral("Brak połączenia z bazą danych."));
    return *DataM->EditConnection;
}

QString iso(const QDate& date)
{
    return date.toString(Qt::ISODate);
}

} // namespace

TFPITKasowyWidokB::TFPITKasowyWidokB(QWidget* owner, bool ryczalt) : TFBrowserTree(owner), m_ryczalt(ryczalt)
{
    setObjectName(ryczalt ? QStringLiteral("FPITKasowyRyczaltB") : QStringLiteral("FPITKasowyKsiegaB"));
    SetKind(ryczalt ? 179 : 178);
    DataOd = GetParameter(QStringLiteral("KsiegaDataOd")).toDate();
    DataDo = GetParameter(QStringLiteral("KsiegaDataDo")).toDate();
    if (!DataOd.isValid() || !DataDo.isValid()) {
        DataOd = QDate(MiesiacAktualny.Rok, MiesiacAktualny.Miesiac, 1);
        DataDo = DataOd.addMonths(1).addDays(-1);
    }
    setWindowTitle(ryczalt ? QStringLiteral("Ryczałt widok kasowy") : QStringLiteral("Księga widok kasowy"));
    LBig->setText(ryczalt ? QStringLiteral("Ryczałt - widok kasowy") : QStringLiteral("Księga - widok kasowy"));

    // Read-only: the positions come from the entries.
    for (QPushButton* hidden : {BInsert, BUpdate, BDel, BSelect})
        hidden->hide();
    for (QWidget* label : {static_cast<QWidget*>(WFShortcutIns), static_cast<QWidget*>(WFShortcutUpd),
                           static_cast<QWidget*>(WFShortcutDel)})
        label->hide();
    for (QAction* item : {mDodaj, mPopraw, mUsun})
        item->setVisible(false);
    // Rows are marked for the printouts and the jumps.
    DBGrid->SetCheckColumn(true);
    BDrukuj->show();
    LDrukujShortcut->show();
    disconnect(BDrukuj, &QPushButton::clicked, nullptr, nullptr);
    connect(BDrukuj, &QPushButton::clicked, this, [this] { RunHandler([this] { BDrukujClick(); }); });
    btAktualizuj = addLowerButton("btAktualizuj", QStringLiteral("Ak&tualizuj i renumeruj"), QStringLiteral("F5"));
    BSumowanie = addLowerButton("BSumowanie", QStringLiteral("Sumowanie"), QStringLiteral("Ctrl+S"));
    connect(btAktualizuj, &QPushButton::clicked, this, [this] { RunHandler([this] { btAktualizujClick(); }); });
    connect(BSumowanie, &QPushButton::clicked, this, [this] { RunHandler([this] { BSumowanieClick(); }); });
    SumowaniaMenu = new QMenu(this);
    SumowaniaMenu->setObjectName(QStringLiteral("SumowaniaMenu"));
    Sumowaniezwyke1 = SumowaniaMenu->addAction(QStringLiteral("Sumowanie zwykłe"));
    Sumowaniezwyke1->setObjectName(QStringLiteral("Sumowaniezwyke1"));
    connect(Sumowaniezwyke1, &QAction::triggered, this, [this] { RunHandler([this] { Sumowaniezwyke1Click(); }); });

    lbInfo = new QLabel(this);
    lbInfo->setObjectName(QStringLiteral("lbInfo"));
    PanelUp->layout()->addWidget(lbInfo);

    mPokaz()->menuAction()->setVisible(true);
    Wewidencjiksigowej1 = mPokaz()->addAction(QStringLiteral("W ewidencji księgowej"));
    Wewidencjiksigowej1->setObjectName(QStringLiteral("Wewidencjiksigowej1"));
    Wdokumentachfinansowych1 = mPokaz()->addAction(QStringLiteral("W dokumentach finansowych"));
    Wdokumentachfinansowych1->setObjectName(QStringLiteral("Wdokumentachfinansowych1"));
    connect(Wewidencjiksigowej1, &QAction::triggered, this, [this] { RunHandler([this] { Wewidencjiksigowej1Click(); }); });
    connect(Wdokumentachfinansowych1, &QAction::triggered, this,
            [this] { RunHandler([this] { Wdokumentachfinansowych1Click(); }); });

    const QString view = ryczalt ? QStringLiteral("KP_V_RC") : QStringLiteral("KP_V_X");
    const QString key = ryczalt ? QStringLiteral("ID_RC") : QStringLiteral("ID_VX");
    BrowseDataSet->SqlSource =
        ryczalt ? QStringLiteral("select ID_RC, ID, ID_DF, NR_DOKUMENTU, Src, DATA_ZAPISU, MIESIAC, ROK, NR_ZAPISU, "
                                 "KONTRAHENT_NAZWA, KONTRAHENT_ADRES, OPIS_ZDARZENIA, ID_FIRMY, ST1, ST2, ST3, ST4, ST6, "
                                 "ST7, ST8, ST9, ST09, Utworzono, uwagi, KIERUNEK, PITKasowy, DATA_UZYSKANIA_PRZYCHODU, "
                                 "KSEF_ID from KP_V_RC")
                : QStringLiteral("select ID_VX, ID, ID_DF, NR_DOKUMENTU, Src, DATA_ZAPISU, MIESIAC, ROK, NR_ZAPISU, "
                                 "KONTRAHENT_NAZWA, KONTRAHENT_ADRES, OPIS_ZDARZENIA, ID_FIRMY, k7, k8, k9, k10, k11, k12, "
                                 "k13, k14, k15, k16, Utworzono, uwagi, KIERUNEK, PITKasowy, KSEF_ID from KP_V_X");
    BrowseDataSet->SqlMainID = key;
    BrowseDataSet->SqlOrder = (ryczalt ? QStringLiteral("DATA_UZYSKANIA_PRZYCHODU") : QStringLiteral("DATA_ZAPISU")) +
                              QStringLiteral(", NR_ZAPISU, ") + key;
    Q_UNUSED(view);
    dodajKolumny();
    dodajFiltry();
    // The positions of the range are made before the window first shows them.
    AktualizujWidokKasowy(false);
}

void TFPITKasowyWidokB::ustawFiltr()
{
    const QString date = m_ryczalt ? QStringLiteral("DATA_UZYSKANIA_PRZYCHODU") : QStringLiteral("DATA_ZAPISU");
    BrowseDataSet->SqlMainFilter = QStringLiteral("ID_FIRMY = :firma and %1 between :od and :do").arg(date);
    BrowseDataSet->SetParam(QStringLiteral("firma"), TAktualnaFirma::ID);
    BrowseDataSet->SetParam(QStringLiteral("od"), iso(DataOd));
    BrowseDataSet->SetParam(QStringLiteral("do"), iso(DataDo));
}

void TFPITKasowyWidokB::dodajKolumny()
{
    using K = dormo::db::ColumnKind;
    const auto amount = [this](const QString& field, const QString& title) {
        DBGrid->AddCol(field, title, 90, K::Number);
        DBGrid->Columns().back().Format = QStringLiteral("#,##0.00");
    };
    DBGrid->AddCol(QStringLiteral("NR_ZAPISU"), QStringLiteral("Lp"), 50, K::Integer);
    DBGrid->AddCol(QStringLiteral("DATA_ZAPISU"), QStringLiteral("Data zapisu"), 80, K::Date);
    if (m_ryczalt)
        DBGrid->AddCol(QStringLiteral("DATA_UZYSKANIA_PRZYCHODU"), QStringLiteral("Data uzyskania przychodu"), 80, K::Date);
    DBGrid->AddCol(QStringLiteral("NR_DOKUMENTU"), QStringLiteral("Nr dowodu"), 120, K::Text);
    DBGrid->AddCol(QStringLiteral("KONTRAHENT_NAZWA"), QStringLiteral("Kontrahent"), 160, K::Text);
    DBGrid->AddCol(QStringLiteral("KONTRAHENT_ADRES"), QStringLiteral("Adres kontrahenta"), 160, K::Text);
    DBGrid->AddCol(QStringLiteral("OPIS_ZDARZENIA"), QStringLiteral("Opis zdarzenia"), 140, K::Text);
    DBGrid->AddCol(QStringLiteral("Src"), QStringLiteral("Źródło"), 80, K::Text);
    if (m_ryczalt) {
        // Captioned with the year's rates; the fifth rate's revenue stands in ST9, the ninth's in ST09.
        const char* const fields[] = {"ST1", "ST2", "ST3", "ST4", "ST9", "ST6", "ST7", "ST8", "ST09"};
        for (int i = 0; i < 9; ++i)
            amount(QString::fromLatin1(fields[i]), TStawkiRyczaltu::Stawki[std::size_t(i)].Etykieta);
    } else {
        // The columns' numbers of the accounting year's template: renumbered from 9 in 2026.
        const bool from2026 = MiesiacAktualny.Rok >= TLumira::MinYearXR2026;
        const std::pair<const char*, int> columns[] = {{"k7", 7},   {"k8", 8},   {"k10", 10}, {"k11", 11},
                                                       {"k12", 12}, {"k13", 13}, {"k15", 15}, {"k16", 16}};
        for (const auto& [field, number] : columns)
            amount(QString::fromLatin1(field), QStringLiteral("Kol. %1").arg(from2026 ? number + 2 : number));
    }
    DBGrid->AddCol(QStringLiteral("Utworzono"), QStringLiteral("Utworzono"), 120, K::Text);
    DBGrid->AddCol(QStringLiteral("PITKasowy"), QStringLiteral("PIT Kasowy"), 60, K::Boolean);
    DBGrid->AddCol(QStringLiteral("KSEF_ID"), QStringLiteral("Nr KSeF"), 120, K::Text);
}

void TFPITKasowyWidokB::dodajFiltry()
{
    // The entry's own columns are reached through its id.
    const QString entry = m_ryczalt ? QStringLiteral("KP_V_RC.ID") : QStringLiteral("KP_V_X.ID");
    const QString entries = QStringLiteral("KP_ZAPIS");
    const auto add = [this](TFilterComponent* component) { FilterComponents.append(component); };
    const auto periods = [this](const char* column, const QString& caption) {
        auto* component = new TFCOkresy(this, QString::fromLatin1(column), caption, 105);
        component->ListKind = Kind();
        FilterComponents.append(component);
    };
    add(new TFCText(this, QStringLiteral("nr_dokumentu"), QStringLiteral("Numer dokumentu"), 107));
    if (m_ryczalt) {
        add(new TFCZapisStawkaRC(this));
        periods("data_zapisu", QStringLiteral("Okresy(data zapisu)"));
        periods("data_uzyskania_przychodu", QStringLiteral("Okresy(data uzyskania przychodu)"));
    } else {
        add(new TFCXKolumna(this));
        periods("data_zapisu", QStringLiteral("Okresy"));
    }
    add(new TFCPrzezKlucz<TFCZapisKwota>(entry, entries, this));
    add(new TFCPrzezKlucz<TFCZapisKlasyfikacja>(entry, entries, this));
    add(new TFCPrzezKlucz<TFCZapisOpis>(entry, entries, this));
    add(new TFCPrzezKlucz<TFCImportTransakcja>(entry, entries, this, QStringLiteral("ID_TRANSAKCJI")));
    add(new TFCBool(this, QStringLiteral("Korekta"), QStringLiteral("Korekta"), 117, 1));
    add(new TFCPrzezKlucz<TFCKodKraju>(entry, entries, this));
    add(new TFCBool(this, QStringLiteral("NiePodlegaZUS"), QStringLiteral("Nie podlega ZUS zdrow."), 743, 1));
    if (!m_ryczalt)
        add(new TFCPrzezKlucz<TFCPR>(entry, entries, this));
    add(new TFCPrzezKlucz<TFCRozliczenie>(entry, entries, this));
    add(new TFCWaluta(this, QStringLiteral("SYM_WALUTY")));
    add(new TFCPrzezKlucz<TFCZaliczka>(entry, entries, this));
    add(new TFCBool(this, QStringLiteral("PITKasowy"), QStringLiteral("Dokument kasowy PIT"), 607, 1));
}

void TFPITKasowyWidokB::AktualizujWidokKasowy(bool withQuestion)
{
    if (withQuestion) {
        // Any range, also across years: payments come after the invoices' year.
        Dormos::TFZakresDat question;
        question.SetDateParams(TAktualnaFirma::ID, 0, {DataOd, DataDo});
        if (UiService::Current().RunModal(question) != QDialog::Accepted)
            return;
        const Dormos::TOkresWydruku range = question.Okres();
        DataOd = range.Od;
        DataDo = range.Do;
    }
    try {
        TADOConnection& db = viewConnection();
        const QString update = m_ryczalt ? QStringLiteral("KP_RC_Update") : QStringLiteral("KP_X_Update");
        const QString renumber = m_ryczalt ? QStringLiteral("KP_RC_Renumeracja") : QStringLiteral("KP_X_Renumeracja");
        db.ExecProc(update, {TAktualnaFirma::ID, DataOd, DataDo, m_ryczalt ? 3 : 1});
        db.ExecProc(renumber, {TAktualnaFirma::ID, DataOd, DataDo});
        ustawFiltr();
        // Shown windows re-read at once; this one, still being made, reads when it first shows.
        DataM->RefreshBrowsers(true, {Kind()});
    } catch (const Exception& e) {
        MsgBox((m_ryczalt ? QStringLiteral("Wystąpił problem podczas wykonywania procedury aktualizacji ewidencji "
                                           "ryczałtowej.\n")
                          : QStringLiteral("Wystąpił problem podczas wykonywania procedury aktualizacji księgi.\n")) +
                   e.Message,
               QStringLiteral("Informacja"), MB_OK | MB_ICONINFORMATION);
        if (BrowseDataSet->SqlMainFilter.isEmpty())
            ustawFiltr();
    }
    lbInfo->setText(QStringLiteral("Zakres dat : ") + iso(DataOd) + QStringLiteral(" do ") + iso(DataDo));
}

void TFPITKasowyWidokB::btAktualizujClick()
{
    AktualizujWidokKasowy(true);
}

void TFPITKasowyWidokB::BDrukujClick()
{
    // Each view prints its own kind of records only.
    if (TAktualnaFirma::IdRodzaju != (m_ryczalt ? 3 : 1))
        return;
    TFWybierzWydruk chooser(nullptr);
    chooser.RowsCarryIds = true;
    if (m_ryczalt) {
        chooser.setWindowTitle(QStringLiteral("Wydruki ryczałtu."));
        chooser.AddReport(QStringLiteral("Ewidencja przychodów"), 19);
        chooser.AddReport(QStringLiteral("Ewidencja przychodów w rozbiciu na miesiące"), 20);
    } else {
        chooser.setWindowTitle(QStringLiteral("Wydruki księgi."));
        chooser.AddReport(QStringLiteral("Księga Przychodów i Rozchodów"), 14);
        chooser.AddReport(QStringLiteral("Rozliczenie księgi - dawne Zestawienie Roczne"), 16);
        chooser.AddReport(QStringLiteral("Księga uproszczona - przychody i rozchody (w bieżącym filtrze)"), 15);
    }
    if (chooser.ShowModal() != int(mrOk))
        return;
    const int item = chooser.Tag();
    ReportRecord record = Dormos::ParametryWydrukuKsiegi(1);
    record[6] = TAktualnyUzytkownik::ID;
    // The list's condition with its bound values and the marked rows as ids, never SQL text.
    record[40] = QVariantMap{{QStringLiteral("Warunek"), BrowseDataSet->WhereSql()},
                             {QStringLiteral("Wartosci"), BrowseDataSet->Params()}};
    record[41] = SelectedNodesText();
    record[44] = 0;
    record[45] = 1;
    QVariantList marked;
    for (const QString& key : DBGrid->MarkedKeys())
        marked.append(key.toInt());
    record[46] = marked;
    record[65] = 1;
    const auto period = [&](int szablon) {
        Dormos::TOkresWydruku range;
        if (!Dormos::AskDateRange(TAktualnaFirma::ID, MiesiacAktualny.Rok, range, szablon))
            return false;
        record[63] = range.Od;
        record[64] = range.Do;
        if (m_ryczalt)
            Dormos::AktualizujIPrzenumerujRC(TAktualnaFirma::ID, range.Od, range.Do);
        else
            Dormos::AktualizujIPrzenumerujX(TAktualnaFirma::ID, range.Od, range.Do);
        return true;
    };
    switch (item) {
    case 14:
    case 16:
        CheckAccess(item == 14 ? QStringLiteral("KP.Rap.Ksieg.KPiR") : QStringLiteral("KP.Rap.Ksieg.ZestRoczne"), true, 0);
        if (period(item == 14 ? 100 : 0))
            DataM->RunReport(item == 14 ? QStringLiteral("Ksiega") : QStringLiteral("KsiegaRok"), 1, record, true);
        return;
    case 15:
        CheckAccess(QStringLiteral("KP.Rap.Ksieg.ListTranPiR"), true, 0);
        DataM->RunReport(QStringLiteral("ListaTransakcjiPR"), 1, record, true);
        return;
    case 19:
    case 20:
        CheckAccess(QStringLiteral("KP.Rap.EPiR"), true, 0);
        if (period(item == 19 ? 100 : 0))
            DataM->RunReport(item == 19 ? QStringLiteral("EwidencjaPrzychodow") : QStringLiteral("EwidencjaPrzychodowRok"),
                             1, record, true);
        return;
    default: return;
    }
}

void TFPITKasowyWidokB::BSumowanieClick()
{
    CheckAccess(QStringLiteral("KP.Fm.Op.KPiR.SumMiesKs"), true, 0);
    SumowaniaMenu->popup(BSumowanie->mapToGlobal(QPoint(0, 0)));
}

void TFPITKasowyWidokB::Sumowaniezwyke1Click()
{
    // The ledger's view sums the working month, the flat-rate register's its own range.
    QDate od = DataOd;
    QDate doDnia = DataDo;
    if (!m_ryczalt) {
        od = QDate(MiesiacAktualny.Rok, MiesiacAktualny.Miesiac, 1);
        doDnia = od.addMonths(1).addDays(-1);
    }
    ListaParametrow.AddParametr(QStringLiteral("KsiegaDataOd"), od);
    ListaParametrow.AddParametr(QStringLiteral("KsiegaDataDo"), doDnia);
    // Owned by the main window: the list is disabled while the dialog is shown.
    TFZapisyKonfiguracjaSum dialog(window());
    dialog.SumujZapisy(QStringLiteral("Sumowanie miesięczne Księgi (kasowe)"), 0, true);
}

QStringList TFPITKasowyWidokB::idsBehind(const QString& column) const
{
    const QList<int> rows = MarkedOrCurrentIds();
    QStringList ids;
    if (rows.isEmpty())
        return ids;
    QVariantMap params;
    const QString in = dormo::database::BoundIntList(QStringLiteral("p"), rows, params);
    const QString table = m_ryczalt ? QStringLiteral("KP_RC") : QStringLiteral("KP_X");
    const QString key = m_ryczalt ? QStringLiteral("ID_RC") : QStringLiteral("ID_VX");
    for (auto found = viewConnection().Query(QStringLiteral("select distinct %1 from %2 where %1 is not null and %3")
                                                 .arg(column, table, key) +
                                                 in + QStringLiteral(" order by 1"),
                                             params);
         found && !found->AtEnd(); found->Next())
        ids << found->Value(0).toString();
    return ids;
}

void TFPITKasowyWidokB::Wewidencjiksigowej1Click()
{
    // Several positions of one entry open it once.
    OpenBrowserForIds(8, 0, idsBehind(QStringLiteral("ID")));
}

void TFPITKasowyWidokB::Wdokumentachfinansowych1Click()
{
    OpenBrowserForIds(36, 0, idsBehind(QStringLiteral("ID_DF")));
}

bool TFPITKasowyWidokB::FormKeyDown(QKeyEvent* event)
{
    if (PressKeyButton(event, {{Qt::Key_F5, Qt::NoModifier, btAktualizuj},
                               {Qt::Key_S, Qt::ControlModifier, BSumowanie},
                               {Qt::Key_D, Qt::ControlModifier, BDrukuj}}))
        return true;
    return TFBrowserTree::FormKeyDown(event);
}

void RegisterCashBasisViews()
{
    RegisterBrowser({TFPITKasowyKsiegaB::Kind},
                    [](QWidget* owner, int) -> TBrowserProtocol* { return new TFPITKasowyKsiegaB(owner); });
    RegisterBrowser({TFPITKasowyRyczaltB::Kind},
                    [](QWidget* owner, int) -> TBrowserProtocol* { return new TFPITKasowyRyczaltB(owner); });
}

#include "moc_PITKasowyWidok.cpp"

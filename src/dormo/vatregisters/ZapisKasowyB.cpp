#include "dormo/vatregisters/ZapisKasowyB.h"
#include "dormo/vatregisters/OssTypeFilter.h"

#include <QAction>
#include <QScopeGuard>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSplitter>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "database/procedures/BoundLists.h"
#include "dormo/access/GlobalSpecific.h"
#include "dormo/access/HistoriaZapisowFilters.h"
#include "dormo/bookkeeping/VatRegisterUpdate.h"
#include "dormo/core/Browsers.h"
#include "dormo/core/Configuration.h"
#include "dormo/core/Data.h"
#include "dormo/core/Globals.h"
#include "dormo/core/Helpers.h"
#include "dormo/core/Scoped.h"
#include "dormo/core/WindowRegistry.h"
#include "dormo/filters/ContractorFilters.h"
#include "dormo/filters/EntryFilters.h"
#include "dormo/filters/FinancialDocumentFilters.h"
#include "dormo/filters/GenericFilters.h"
#include "dormo/filters/KeyedFilter.h"
#include "dormo/filters/WlasciwosciObiektu.h"
#include "dormo/framework/TaxNumberText.h"
#include "dormo/framework/WybierzWydruk.h"
#include "dormo/periods/PeriodLocks.h"
#include "dormo/summaries/SumowanieZapisow.h"
#include "platform/tools/ListaParametrow.h"
#include "dormo/summaries/ZapisyKonfiguracjaSum.h"
#include "dormo/vatrates/FrPodsumowaniaStawek.h"
#include "dormo/vatrates/StawkiVATPL.h"
#include "dormo/vatverification/WeryfikacjaStatusowVAT.h"
#include "platform/base/MsgBox.h"
#include "platform/db/ADOConnection.h"
#include "platform/grid/WFADODataSet.h"
#include "platform/quenta/EQuenta.h"
#include "platform/grid/WFDBGrid.h"
#include "platform/tools/DataCzas.h"
#include "platform/vcl/Exception.h"

namespace {

TADOConnection& positionsConnection()
{
    if (!DataM || !DataM->EditConnection)
        throw Exception(QStringLiteral("Brak połączenia z bazą danych"));
    return *DataM->EditConnection;
}

void periodInformation(const QString& text, const QString& caption = QStringLiteral("Informacja"))
{
    MsgBox(text, caption, MB_OK | MB_ICONINFORMATION);
}

bool monthlyPeriod()
{
    return TAktualnaFirma::KwartalnyVAT == 0 || TAktualnaFirma::VATDrukujMiesiecznie != 0;
}

// The positions' columns every view reads, in this order (the grid names them).
const char* const PositionColumns =
    "RP.ID, %1 as Nr_Zapisu_rejestru, RP.DataNaWydruk, RP.Kontrahent_nazwa, RP.NR_DOKUMENTU, RP.Wartosc_netto, "
    "RP.Wartosc_vat, RP.MP90, RP.DATA_WYSTAWIENIA_FAKTURY, RP.TROJSTRONNA, RP.MPP_Rodzaj, RP.IDZapisu, "
    "RP.data_odbioru_faktury, RV.SkrotNazwy, RP.ID_FV_DO_PAR, RP.CZY_FV_DO_PAR, RP.TypObiektu, RP.IDOryginalu, RP.Kontrahent_kod_kraju, "
    "RP.NIP_VAT, RP.RODZAJ_TRANSAKCJI_HANDLOWEJ, RP.RWartoscNetto, RP.RWartoscVAT, RP.KSEF_ID, "
    "T.NazwaOdliczenia as OdliczenieVAT, RP.Korekta, "
    "case when coalesce(RP.IDVAT150, 0) <> 0 then 1 else 0 end as Korekta89";

} // namespace

TFZapisKasowyB::TFZapisKasowyB(QWidget* owner)
    : TFBrowserTree(owner)
{
    setObjectName(QStringLiteral("FZapisKasowyB"));
    TrybRejestruOO = GetParameter(QStringLiteral("TrybRejestruOO")).toInt();
    RejestrZbiorowy = GetParameter(QStringLiteral("RejestrZbiorowy")).toInt();
    SetKind(PositionsKind);
    // The main window finds an open collective view by this, and brings it forward.
    setProperty("RejestrZbiorowy", RejestrZbiorowy);
    IDRejestru = RejestrZbiorowy == 0 ? BrowserMode : 0;
    setProperty("IDRejestru", IDRejestru);
    setProperty("TrybRejestruOO", TrybRejestruOO);
    if (IDRejestru != 0) {
        const auto row = positionsConnection().Query(
            QStringLiteral("select WARIANT_VAT7, WARIANT_WSTO, NAZWA from KP_REJESTR_VAT where ID = :id"),
            {{QStringLiteral("id"), IDRejestru}});
        if (row && !row->AtEnd()) {
            WariantVAT7 = row->Value(0).toInt();
            WariantWSTO = row->Value(1).toInt();
            NazwaRejestru = row->Value(2).toString().trimmed();
        }
    }
    if (RejestrZbiorowy == 12) WariantWSTO = 1;
    if (RejestrZbiorowy == 13) WariantWSTO = 2;
    PoczatekTytulu = RejestrZbiorowy == 1    ? QStringLiteral("VAT należny")
                     : RejestrZbiorowy == 2  ? QStringLiteral("VAT naliczony")
                     : RejestrZbiorowy == 12 ? QStringLiteral("VAT IOSS")
                     : RejestrZbiorowy == 13 ? QStringLiteral("VAT OSS")
                                             : QStringLiteral("Rejestr ") + NazwaRejestru;

    for (QPushButton* hidden : {BInsert, BUpdate, BDel})
        hidden->hide();
    for (QWidget* label : {static_cast<QWidget*>(WFShortcutIns), static_cast<QWidget*>(WFShortcutUpd),
                           static_cast<QWidget*>(WFShortcutDel)})
        label->hide();
    for (QAction* item : {mDodaj, mPopraw, mUsun})
        item->setVisible(false);
    UstawDrukowanie();
    BZaznaczonyB->show();
    BRokFiltruj->show();
    YearColumn = QStringLiteral("DataObowiazkuVAT");

    BGeneruj = addLowerButton("BGeneruj", QStringLiteral("Odśwież"), QStringLiteral("F5"));
    BSumowanie = addLowerButton("BSumowanie", QStringLiteral("Sumowanie"), QStringLiteral("Ctrl+S"));
    btWeryfikacjaNIP = addLowerButton("btWeryfikacjaNIP", QStringLiteral("Sp&rawdź status w VAT"),
                                      QStringLiteral("Shift+Ctrl+P"));
    btUtworzKorekteParagonow = addLowerButton("btUtworzKorekteParagonow",
                                              QStringLiteral("U&twórz zapis korygujący do faktur do paragonów"),
                                              QStringLiteral("Ctrl+T"));
    // Only an output register's own view corrects invoices issued to receipts.
    if (RejestrZbiorowy != 0 || WariantVAT7 != 1) {
        btUtworzKorekteParagonow->hide();
        if (auto* label = PanelDn->findChild<QLabel*>(QStringLiteral("btUtworzKorekteParagonowShortcut")))
            label->hide();
    }
    connect(btUtworzKorekteParagonow, &QPushButton::clicked, this,
            [this] { RunHandler([this] { btUtworzKorekteParagonowClick(); }); });
    connect(BGeneruj, &QPushButton::clicked, this, [this] { RunHandler([this] { BGenerujClick(); }); });
    connect(BSumowanie, &QPushButton::clicked, this, [this] { RunHandler([this] { BSumowanieClick(); }); });
    connect(btWeryfikacjaNIP, &QPushButton::clicked, this, [this] { RunHandler([this] { btWeryfikacjaNIPClick(); }); });

    UtworzZapisyRejestru(true);

    // The per-rate strip of the marked positions.
    PPeep = TFrPodsumowaniaWStawkach::DolaczDoRejestru(PanelUp, BRokFiltruj, Panel2, BPeep);
    PPeep->Zrodlo = 1;
    PPeep->TrybUE = quint8(WariantWSTO);
    connect(BPeep, &QToolButton::clicked, this, [this] { RunHandler([this] { BPeepClick(); }); });

    FrWlasciwosciObiektu = TFrWlasciwosciObiektu::DolaczDoListy(this, Splitter1, BWlasciwosciObiektu);
    connect(BWlasciwosciObiektu, &QToolButton::clicked, this, [this] { RunHandler([this] { BWlasciwosciObiektuClick(); }); });
    connect(DBGrid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] { RunHandler([this] { DBGridChangeSelection(); }); });
    connect(DBGrid, &TWFDBGrid::ChangeCheckState, this, [this] { RunHandler([this] { DBGridChangeSelection(); }); });

    const QString alias = WariantWSTO > 0 ? QStringLiteral("KP.") : QStringLiteral("RP.");
    if (WariantWSTO == 0)
        FilterComponents.append(new TFCFakturaDoParagonu(this));
    FilterComponents.append(new TFCBool(this, alias + QStringLiteral("Korekta"), QStringLiteral("Korekta"), 117, 1));
    if (WariantWSTO == 0)
        FilterComponents.append(new TFCBool(this, QStringLiteral("case when coalesce(RP.IDVAT150, 0) <> 0 then 1 else 0 end"),
                                            QStringLiteral("Korekta z art 89a i b"), 735, 1));

    mPokaz()->menuAction()->setVisible(true);
    mWRejestrze = mPokaz()->addAction(QStringLiteral("W rejestrze VAT"));
    mWRejestrze->setObjectName(QStringLiteral("mWRejestrze"));
    connect(mWRejestrze, &QAction::triggered, this, [this] { RunHandler([this] { mWRejestrzeClick(); }); });
    // A collective view has no register of its own to sum.
    Sumowaniezwykle1 = BrowserMenu()->addAction(QStringLiteral("Sumowanie z&wykłe"));
    Sumowaniezwykle1->setObjectName(QStringLiteral("Sumowaniezwykle1"));
    Sumowaniezwykle1->setVisible(IDRejestru > 0);
    connect(Sumowaniezwykle1, &QAction::triggered, this, [this] { RunHandler([this] { Sumowaniezwykle1Click(); }); });
}

void TFZapisKasowyB::ustawOkres(bool monthly)
{
    const int year = MiesiacAktualny.Rok;
    const int month = MiesiacAktualny.Miesiac;
    if (monthly) {
        DataOd = QDate(year, month, 1);
        DataDo = DataOd.addMonths(1).addDays(-1);
        OkresTekst = NazwyMiesiecy.value(month).toLower() + QStringLiteral(" roku ") + QString::number(year);
    } else {
        DataOd = TDataCzas::KwartalVATStart(year, month).Date();
        DataDo = TDataCzas::KwartalVATStop(year, month).Date();
        static const char* const roman[] = {"I", "II", "III", "IV"};
        OkresTekst = QString::fromLatin1(roman[(month - 1) / 3]) + QStringLiteral(" kwartał roku ") + QString::number(year);
    }
    DniMP90 = year >= 2013 ? 180 : 90;
}

void TFZapisKasowyB::regeneruj()
{
    if (IsRangeLocked(TAktualnaFirma::ID, true, DataOd, DataDo)) {
        periodInformation(QStringLiteral("Okres, za który chcesz sporządzić wydruk zawiera miesiące zablokowane\ni nie można "
                                   "zmieniać jego zawartości - wyświetlone zostaną pozycje,\nktóre znajdowały się w nim "
                                   "przed zablokowaniem"),
                    QStringLiteral("Nie zaktualizowano zawartości rejestru VAT"));
        IDUzytkownika = Dormos::UsunUzytkownikowZRejestruVAT(IDRejestru, TAktualnyUzytkownik::ID, DataOd, DataDo);
        return;
    }
    przebuduj([this] {
        if (RejestrZbiorowy != 0)
            return Dormos::AktualizujRejestryVAT(positionsConnection(), TAktualnaFirma::ID, 0, DataOd, DataDo, true) != 0;
        positionsConnection().ExecProc(QStringLiteral("KP_VAT_RejestrRaport"),
                                       {IDRejestru, TrybRejestruOO, DataOd, DataDo, 3, IDUzytkownika, QVariant()});
        return true;
    });
}

bool TFZapisKasowyB::przebuduj(const std::function<bool()>& rebuild)
{
    // A failed rebuild keeps the stored positions (its transaction is undone); the cause is shown
    // and the list then reads what is stored, saying so.
    try {
        return rebuild();
    } catch (const EAbort&) {
        throw;
    } catch (const Exception& error) {
        MsgBoxStop(QStringLiteral("Nie zaktualizowano zawartości rejestru VAT:\n") + error.Message +
                   QStringLiteral("\nWyświetlone zostaną pozycje zapisane przy poprzedniej aktualizacji."));
    }
    return true;
}

void TFZapisKasowyB::UtworzZapisyRejestruUE(bool)
{
    // IOSS by month, OSS by VAT quarter, whatever the company's own VAT period.
    ustawOkres(WariantWSTO == 1);
    if (IsRangeLocked(TAktualnaFirma::ID, true, DataOd, DataDo)) {
        periodInformation(QStringLiteral("Nie zaktualizowano zawartości rejestru VAT\nOkres, za który chcesz sporządzić "
                                         "wydruk zawiera miesiące zablokowane\ni nie można zmieniać jego zawartości - "
                                         "wyświetlone zostaną pozycje,\nktóre znajdowały się w nim przed zablokowaniem"));
        IDUzytkownika = Dormos::UsunUzytkownikowZRejestruVAT(IDRejestru, TAktualnyUzytkownik::ID, DataOd, DataDo);
        return;
    }
    const bool updated = przebuduj([this] {
        if (RejestrZbiorowy != 0)
            return Dormos::AktualizujRejestryVAT(positionsConnection(), TAktualnaFirma::ID, WariantWSTO, DataOd, DataDo,
                                                 true) != 0;
        positionsConnection().ExecProc(QStringLiteral("KP_VAT_RejestrRaport_UE"), {IDRejestru, DataOd, DataDo});
        return true;
    });
    // The missing rates were reported; the list keeps what it showed (or the window does not open).
    if (!updated)
        throw EQuenta(QString());
}

void TFZapisKasowyB::KolumnyUE()
{
    using K = dormo::db::ColumnKind;
    DBGrid->Columns().clear();
    BRokFiltruj->setToolTip(QStringLiteral("Pokaż tylko aktualny rok <F9>"));
    YearColumn = QStringLiteral("coalesce(KP.data_naliczenia_vat, KP.data_wystawienia_faktury)");
    const auto amount = [this](const char* field, const QString& title, const char* format = "#,##0.00") {
        DBGrid->AddCol(QString::fromLatin1(field), title, 90, K::Number);
        DBGrid->Columns().back().Format = QString::fromLatin1(format);
    };
    DBGrid->AddCol(QStringLiteral("nr_zapisu_rejestru"), QStringLiteral("Numer zapisu"), 50, K::Integer);
    DBGrid->AddCol(QStringLiteral("nr_dokumentu"), QStringLiteral("Nr dokumentu"), 120, K::Text);
    DBGrid->AddCol(QStringLiteral("data_naliczenia_vat"), QStringLiteral("Data powstania obowiązku"), 80, K::Date);
    DBGrid->AddCol(QStringLiteral("data_wystawienia_faktury"), QStringLiteral("Data dokumentu"), 80, K::Date);
    DBGrid->AddCol(QStringLiteral("data_platnosci"), QStringLiteral("Data płatności"), 80, K::Date);
    DBGrid->AddCol(QStringLiteral("kontrahent_nazwa"), QStringLiteral("Kontrahent"), 200, K::Text);
    DBGrid->AddCol(QStringLiteral("kontrahent_kod_kraju"), QStringLiteral("Kraj rozp. dostawy"), 50, K::Text);
    DBGrid->AddCol(QStringLiteral("KRAJ_KONSUMPCJI"), QStringLiteral("Kraj konsumpcji"), 50, K::Text);
    DBGrid->AddCol(QStringLiteral("sym_waluty"), QStringLiteral("Kod waluty"), 50, K::Text);
    amount("wartosc_netto_wal", QStringLiteral("Netto"));
    amount("wartosc_vat_wal", QStringLiteral("VAT"));
    amount("wartosc_brutto_wal", QStringLiteral("Brutto"));
    DBGrid->AddCol(QStringLiteral("data_kursu_EUR"), QStringLiteral("Data kursu"), 80, K::Date);
    amount("KURS", QStringLiteral("Kurs € x Mnożnik"), "#,##0.0000");
    amount("wartosc_netto_EUR", QStringLiteral("Netto €"));
    amount("wartosc_VAT_EUR", QStringLiteral("VAT €"));
    if (WariantWSTO == 2)
        DBGrid->AddCol(QStringLiteral("TYP_OSS_TXT"), QStringLiteral("Typ OSS"), 50, K::Text);
    DBGrid->AddCol(QStringLiteral("UwagiVAT"), QStringLiteral("Uwagi"), 150, K::Text);
}

void TFZapisKasowyB::WarunekUE()
{
    // The OSS type 1-4 is shown as the return's 2a-2d; none gives an empty cell.
    BrowseDataSet->SqlSource =
        QStringLiteral("select KP.ID, KP.nr_zapisu_rejestru, KP.nr_dokumentu, KP.data_naliczenia_vat, "
                       "KP.data_wystawienia_faktury, KP.data_platnosci, KP.kontrahent_nazwa, KP.kontrahent_kod_kraju, "
                       "KP.sym_waluty, KP.wartosc_netto_wal, KP.wartosc_vat_wal, KP.wartosc_netto_wal + "
                       "KP.wartosc_vat_wal as wartosc_brutto_wal, KP.UwagiVAT, KP.ID_FIRMY_ABS, KP.wartosc_netto_EUR, "
                       "KP.wartosc_VAT_EUR, KP.data_kursu_EUR, KP.przelicznik_kursu_EUR * KP.KURS_EUR as KURS, "
                       "KP.IDZapisu, ") +
        (WariantWSTO == 2 ? QStringLiteral("case KP.TYP_OSS when 1 then '2a' when 2 then '2b' when 3 then '2c' when 4 "
                                           "then '2d' end as TYP_OSS_TXT, ")
                          : QString()) +
        QStringLiteral("KP.przelicznik_kursu_EUR, KP.KURS_EUR, KP.KOREKTA, KP.KRAJ_ROZP_WYS, KP.kontrahent_adres, "
                       "SVE.STAWKA, RV.SkrotNazwy, SVE.SYM_KRAJU as KRAJ_KONSUMPCJI, KP.TYP_OSS "
                       "from KP_VAT_UE_REJESTR_POZYCJE KP");
    BrowseDataSet->SqlMainJoin = QStringLiteral(" inner join KP_REJESTR_VAT RV on RV.ID = KP.ID_REJESTRU_VAT_UE "
                                                "left join STAWKA_VAT_UE SVE on SVE.ID_VATUE = KP.ID_STAWKI_VAT_UE ");
    BrowseDataSet->SqlMainID = QStringLiteral("KP.ID");
    BrowseDataSet->SqlOrder = QStringLiteral("RV.SkrotNazwy, KP.nr_zapisu_rejestru, KP.ID");
    BrowseDataSet->SqlMainFilter =
        (RejestrZbiorowy != 0 ? QStringLiteral("KP.ID_FIRMY = :firma") : QStringLiteral("KP.ID_REJESTRU_VAT_UE = :rejestr")) +
        QStringLiteral(" and KP.data_naliczenia_vat between :od and :do and KP.WARIANT_WSTO = :rodzaj");
    BrowseDataSet->SetParam(QStringLiteral("firma"), TAktualnaFirma::ID);
    BrowseDataSet->SetParam(QStringLiteral("rejestr"), IDRejestru);
    BrowseDataSet->SetParam(QStringLiteral("od"), DataOd.toString(Qt::ISODate));
    BrowseDataSet->SetParam(QStringLiteral("do"), DataDo.toString(Qt::ISODate));
    BrowseDataSet->SetParam(QStringLiteral("rodzaj"), WariantWSTO);
}

void TFZapisKasowyB::FiltryUE()
{
    // The positions carry the dates, the rate and the countries of their entries; the contractor,
    // the categories and the settlement are the entry's own, reached through its id.
    const auto add = [this](TFilterComponent* component) { FilterComponents.append(component); };
    const auto periods = [this](const char* column, const char* caption, int id) {
        auto* component = new TFCOkresy(this, QString::fromLatin1(column), QString::fromUtf8(caption), id);
        component->ListKind = Kind();
        FilterComponents.append(component);
    };
    const QString entry = QStringLiteral("KP.IDZapisu");
    const QString entries = QStringLiteral("KP_ZAPIS");
    const auto text = [this](const char* column, const char* caption, int id) {
        FilterComponents.append(new TFCText(this, QString::fromLatin1(column), QString::fromUtf8(caption), id));
    };
    periods("KP.data_naliczenia_vat", "Okresy (Data pow. ob. podatkowego)", 150);
    add(new TFCDataNaliczeniaVAT(this));
    add(new TFCPrzezKlucz<TFCZapisKontrahent>(entry, entries, this, Kind()));
    add(new TFCPrzezKlucz<TFCZapisKlasyfikacja>(entry, entries, this));
    periods("KP.data_wystawienia_faktury", "Okresy (Data dokumentu)", 105);
    add(new TFCBool(this, QStringLiteral("(case when KP.ID_FIRMY < 0 then 1 else 0 end)"), QStringLiteral("W buforze"), 704, 1));
    text("KP.nr_dokumentu", "Numer dokumentu", 107);
    text("KP.NR_DOKUMENTU_PIERWOTNEGO", "Numer dok. pierwotnego", 119);
    add(new TFCData(this, QStringLiteral("KP.data_zapisu"), QStringLiteral("Data zapisu"), 108));
    add(new TFCPrzezKlucz<TFCRozliczenie>(entry, entries, this));
    add(new TFCWaluta(this, QStringLiteral("KP.sym_waluty")));
    // Its condition names the contractor's country alone: only the positions carry that column here.
    add(new TFCKodKraju(this));
    add(new TFCStawkaVAT_UE(this, QStringLiteral("KP.ID_STAWKI_VAT_UE")));
    add(new TFCStawkaVAT_UE_Used(this, QStringLiteral("KP.ID_STAWKI_VAT_UE")));
    add(new TFCKrajKonsumpcji(this, QStringLiteral("SVE.SYM_KRAJU")));
    add(new TFCKrajRozpWysylki(this, QStringLiteral("KP.KRAJ_ROZP_WYS")));
    if (WariantWSTO == 2)
        add(new TFCTypOSS(this));
}

void TFZapisKasowyB::UkryjPrzyciskiUE()
{
    if (PPeep)
        PPeep->TrybUE = quint8(WariantWSTO);
    for (const char* name : {"BSumowanie", "btWeryfikacjaNIP"}) {
        if (auto* button = findChild<QPushButton*>(QString::fromLatin1(name)))
            button->hide();
        if (auto* label = findChild<QLabel*>(QString::fromLatin1(name) + QStringLiteral("Shortcut")))
            label->hide();
    }
}

void TFZapisKasowyB::ustawListe()
{
    const bool bothSidesInput = RejestrZbiorowy == 0 && (WariantVAT7 == 4 || WariantVAT7 == 5) && TrybRejestruOO == 2;
    const QString number = RejestrZbiorowy == 2 ? QStringLiteral("coalesce(RP.Nr_Zapisu_rejestru_TP, RP.Nr_Zapisu_rejestru)")
                           : bothSidesInput     ? QStringLiteral("RP.Nr_Zapisu_rejestru_TP")
                                                : QStringLiteral("RP.Nr_Zapisu_rejestru");
    BrowseDataSet->SqlSource = QStringLiteral("select ") + QString::fromLatin1(PositionColumns).arg(number) +
                               QStringLiteral(" from KP_VAT_REJESTR_POZYCJE RP");
    BrowseDataSet->SqlMainJoin = QStringLiteral(" left outer join KP_REJESTR_VAT RV on RV.ID = RP.ID_Rejestru "
                                                "left outer join KP_TYPY_ODLICZEN T on T.KodOdlVAT = RP.KodOdliczeniaVAT ");
    BrowseDataSet->SqlMainID = QStringLiteral("RP.ID");
    BrowseDataSet->SqlOrder = QStringLiteral("RV.SkrotNazwy, Nr_Zapisu_rejestru, RP.ID");
    const int side = RejestrZbiorowy != 0 ? RejestrZbiorowy : TrybRejestruOO;
    QString filter = QStringLiteral("RP.ID_Firmy = :firma and RP.IDUzytkownika = :uzytkownik and "
                                    "RP.DataObowiazkuVAT between :od and :do");
    if (side != 0)
        filter += QStringLiteral(" and RP.TrybRejestru = :strona");
    if (RejestrZbiorowy == 0)
        filter += QStringLiteral(" and RP.ID_Rejestru = :rejestr");
    BrowseDataSet->SqlMainFilter = filter;
    BrowseDataSet->SetParam(QStringLiteral("firma"), TAktualnaFirma::ID);
    BrowseDataSet->SetParam(QStringLiteral("uzytkownik"), IDUzytkownika);
    BrowseDataSet->SetParam(QStringLiteral("od"), DataOd.toString(Qt::ISODate));
    BrowseDataSet->SetParam(QStringLiteral("do"), DataDo.toString(Qt::ISODate));
    BrowseDataSet->SetParam(QStringLiteral("strona"), side);
    BrowseDataSet->SetParam(QStringLiteral("rejestr"), IDRejestru);
}

void TFZapisKasowyB::dodajKolumny()
{
    using K = dormo::db::ColumnKind;
    const auto amount = [this](const char* field, const QString& title, const QString& hint) {
        DBGrid->AddCol(QString::fromLatin1(field), title, 90, K::Number);
        DBGrid->Columns().back().Format = QStringLiteral("#,##0.00");
        DBGrid->Columns().back().Hint = hint;
    };
    const bool sales = RejestrZbiorowy == 0 ? TrybRejestruOO == 1 : RejestrZbiorowy == 1;
    DBGrid->AddCol(QStringLiteral("Nr_Zapisu_rejestru"), QStringLiteral("Numer"), 50, K::Integer);
    if (sales)
        DBGrid->AddCol(QStringLiteral("DataNaWydruk"), QStringLiteral("Data VAT"), 80, K::Date);
    else
        DBGrid->AddCol(QStringLiteral("data_odbioru_faktury"), QStringLiteral("Data odb. dok."), 80, K::Date);
    DBGrid->AddCol(QStringLiteral("Kontrahent_nazwa"), QStringLiteral("Kontrahent"), 200, K::Text);
    DBGrid->AddCol(QStringLiteral("NR_DOKUMENTU"), QStringLiteral("Nr dokumentu"), 120, K::Text);
    amount("Wartosc_netto", QStringLiteral("Netto f-ry"), QStringLiteral("Wartość netto faktury"));
    amount("Wartosc_vat", QStringLiteral("VAT f-ry"), QStringLiteral("Wartość VAT faktury"));
    DBGrid->AddCol(QStringLiteral("MP90"), QString::number(DniMP90) + QStringLiteral(" dni"), 50, K::Boolean);
    DBGrid->AddCol(QStringLiteral("DATA_WYSTAWIENIA_FAKTURY"), QStringLiteral("Data dokumentu"), 80, K::Date);
    DBGrid->AddCol(QStringLiteral("TROJSTRONNA"), QStringLiteral("Trójstronna"), 50, K::Boolean);
    DBGrid->AddCol(QStringLiteral("MPP_Rodzaj"), QStringLiteral("MPP"), 50, K::Boolean);
    if (RejestrZbiorowy != 0) {
        DBGrid->AddCol(QStringLiteral("IDZapisu"), QStringLiteral("Kol. wprow."), 60, K::Integer);
        DBGrid->AddCol(QStringLiteral("SkrotNazwy"), QStringLiteral("Symbol rej."), 60, K::Text);
    }
    DBGrid->AddCol(QStringLiteral("Kontrahent_kod_kraju"), QStringLiteral("Kraj"), 40, K::Text);
    DBGrid->AddCol(QStringLiteral("NIP_VAT"), QStringLiteral("NIP"), 100, K::Text);
    ShowBareTaxNumbers(DBGrid, QStringLiteral("NIP_VAT"));
    DBGrid->AddCol(QStringLiteral("RODZAJ_TRANSAKCJI_HANDLOWEJ"), QStringLiteral("Rodzaj transakcji"), 100, K::Text);
    amount("RWartoscNetto", QStringLiteral("Netto rejestr"), QStringLiteral("Wartość netto w rejestrze"));
    amount("RWartoscVAT", QStringLiteral("VAT rejestr"), QStringLiteral("Wartość VAT w rejestrze"));
    DBGrid->AddCol(QStringLiteral("KSEF_ID"), QStringLiteral("ID KSeF"), 120, K::Text);
    if (!sales)
        DBGrid->AddCol(QStringLiteral("OdliczenieVAT"), QStringLiteral("Odliczenie VAT"), 100, K::Text);
}

void TFZapisKasowyB::UtworzZapisyRejestru(bool pierwszy)
{
    // The rebuild writes the positions of the VAT registers: it needs the right of the positions'
    // own kind (the VAT registers), whichever command opened the window.
    CheckObjectOperation(PositionsKind, QString(), -1);
    if (WariantWSTO > 0) {
        UtworzZapisyRejestruUE(pierwszy);
        if (pierwszy)
            KolumnyUE();
        WarunekUE();
        if (pierwszy)
            FiltryUE();
        UkryjPrzyciskiUE();
        setWindowTitle(PoczatekTytulu + u' ' + OkresTekst);
        LBig->setText(TytulRejestru());
        if (!pierwszy)
            DBGrid->RefreshIt();
        return;
    }
    ustawOkres(monthlyPeriod());
    regeneruj();
    ustawListe();
    if (pierwszy)
        dodajKolumny();
    setWindowTitle(PoczatekTytulu + u' ' + OkresTekst);
    LBig->setText(TytulRejestru());
    if (!pierwszy)
        DBGrid->RefreshIt();
}

QString TFZapisKasowyB::TytulRejestru() const
{
    QString title;
    switch (RejestrZbiorowy) {
    case 1:
        title = QStringLiteral("VAT należny za ");
        break;
    case 2:
        title = QStringLiteral("VAT naliczony za ");
        break;
    case 12:
        title = QStringLiteral("VAT IOSS za ");
        break;
    case 13:
        title = QStringLiteral("VAT OSS za ");
        break;
    default:
        title = QStringLiteral("Rejestr ") + NazwaRejestru +
                (TrybRejestruOO == 2   ? QStringLiteral(" (VAT naliczony) za ")
                 : TrybRejestruOO == 1 ? QStringLiteral(" (VAT należny) za ")
                                       : QStringLiteral(" za "));
        break;
    }
    if (WariantWSTO > 0 ? WariantWSTO == 1 : monthlyPeriod())
        return title + QStringLiteral("%1 ").arg(int(MiesiacAktualny.Miesiac), 2, 10, QChar(u'0')) +
               MonthYearToShortYearText(MiesiacAktualny);
    return title + TDataCzas::RQuarter(QDate(MiesiacAktualny.Rok, MiesiacAktualny.Miesiac, 1), QString(),
                                       QStringLiteral(" kw.")) +
           u' ' + MonthYearToShortYearText(MiesiacAktualny);
}

void TFZapisKasowyB::SetCaption(const QString& caption)
{
    // The opener's prefix ("<list> - pozycje za bieżący okres: ") followed by the period.
    PoczatekTytulu = caption.trimmed();
    setWindowTitle(PoczatekTytulu + u' ' + OkresTekst);
}

void TFZapisKasowyB::FormShow()
{
    TFBrowserTree::FormShow();
    LBig->setText(TytulRejestru());
}

void TFZapisKasowyB::BGenerujClick()
{
    CheckAccess(QStringLiteral("KP.Fm.Op.RejVAT.Kasowy.Gener"), true, 0);
    TWaitCursor wait;
    UtworzZapisyRejestru(false);
}

void TFZapisKasowyB::BSumowanieClick()
{
    CheckAccess(QStringLiteral("KP.Fm.Op.RejVAT.Kasowy.Sum"), true, 0);
    ListaParametrow.AddParametr(QStringLiteral("IDRejestruVAT"), IDRejestru);
    ListaParametrow.AddParametr(QStringLiteral("TrybRejestruZbiorowego"), RejestrZbiorowy);
    // Owned by the main window: the list is disabled while the summary is shown.
    PokazSumowanieZapisow(window());
}

void TFZapisKasowyB::Sumowaniezwykle1Click()
{
    CheckAccess(QStringLiteral("KP.Fm.Op.RejVAT.Kasowy.Sum"), true, 0);
    // Owned by the main window: the list is disabled while a dialog is shown.
    TFZapisyKonfiguracjaSum dialog(window());
    dialog.SumujZapisy(QStringLiteral("Sumowanie kwartalne Rejestru VAT"), IDRejestru, false);
}

void TFZapisKasowyB::btWeryfikacjaNIPClick()
{
    // Every contractor of the window's register (all registers of a collective view) and period.
    TWeryfikacjaVAT run;
    run.IDFirmy = TAktualnaFirma::ID;
    run.IDRejestru = IDRejestru;
    run.Kierunek = RejestrZbiorowy == 1 ? 1 : RejestrZbiorowy == 2 ? 2 : 0;
    run.DataOd = DataOd;
    run.DataDo = DataDo;
    run.IDUzytkownika = TAktualnyUzytkownik::ID;
    run.DniWaznosci = ProgramOptions::NiewaznyKontrahent;
    run.TypObiektu = 6;
    run.IDObiektu = IDRejestru;
    run.TytulPostepu = QStringLiteral("Weryfikacja statusu VAT kontrahentów (wszystkich) w rejestrze ") + LBig->text();
    WeryfikujStatusyVATKontrahentow(run);
}

QList<int> TFZapisKasowyB::Zaznaczone() const
{
    return MarkedOrCurrentIds();
}

void TFZapisKasowyB::BPeepClick()
{
    PPeep->setVisible(BPeep->isChecked());
    if (BPeep->isChecked())
        DBGridChangeSelection();
}

void TFZapisKasowyB::DBGridChangeSelection()
{
    if (m_inSelectionChange)
        return;
    m_inSelectionChange = true;
    const auto reattach = qScopeGuard([this] { m_inSelectionChange = false; });
    if (BPeep && BPeep->isChecked()) {
        QList<int> marked;
        for (const QString& key : DBGrid->MarkedKeys())
            marked << key.toInt();
        PPeep->UstawZapis(marked, DBGrid->CurrentKey().toString(), true);
        PPeep->FTV->show();
    }
    if (BWlasciwosciObiektu->isChecked())
        FrWlasciwosciObiektu->ShowObject(PositionsKind, DBGrid->CurrentKey().toInt(), false);
}

void TFZapisKasowyB::BWlasciwosciObiektuClick()
{
    const bool shown = BWlasciwosciObiektu->isChecked();
    FrWlasciwosciObiektu->setVisible(shown);
    if (shown)
        FrWlasciwosciObiektu->ShowObject(PositionsKind, DBGrid->CurrentKey().toInt(), false);
}

void TFZapisKasowyB::mWRejestrzeClick()
{
    const QList<int> positions = Zaznaczone();
    QVariantMap params;
    const QString in = positions.isEmpty() ? QStringLiteral(" in (0)")
                                           : dormo::database::BoundIntList(QStringLiteral("p"), positions, params);
    // The OSS/IOSS views list their own positions.
    const bool eu = WariantWSTO > 0;
    const QString table = eu ? QStringLiteral("KP_VAT_UE_REJESTR_POZYCJE") : QStringLiteral("KP_VAT_REJESTR_POZYCJE");
    const QString registerColumn = eu ? QStringLiteral("RP.ID_REJESTRU_VAT_UE") : QStringLiteral("RP.ID_Rejestru");
    QList<int> registers;
    QStringList names;
    for (auto rows = positionsConnection().Query(QStringLiteral("select distinct ") + registerColumn + QStringLiteral(", RV.NAZWA from ") + table +
                                                     QStringLiteral(" RP join KP_REJESTR_VAT RV on RV.ID = ") + registerColumn +
                                                     QStringLiteral(" where RP.ID") +
                                            in + QStringLiteral(" order by RV.NAZWA"),
                                        params);
         rows && !rows->AtEnd(); rows->Next()) {
        registers << rows->Value(0).toInt();
        names << rows->Value(1).toString().trimmed();
    }
    if (registers.isEmpty()) {
        periodInformation(QStringLiteral("Zaznaczone dokumenty nie są przypisane do żadnego rejestru!"));
        return;
    }
    int chosen = registers.first();
    if (registers.size() > 1) {
        TFWybierzWydruk chooser(window());
        chooser.Image1->hide();
        chooser.RowsCarryIds = true;
        chooser.setWindowTitle(QStringLiteral("Wybierz rejestr VAT, w którym chcesz zobaczyć zapisy"));
        chooser.FillFromList(names, registers);
        if (chooser.ShowModal() != mrOk)
            return;
        chosen = chooser.Tag();
    }
    QStringList entries;
    params.insert(QStringLiteral("rejestr"), chosen);
    for (auto rows = positionsConnection().Query(QStringLiteral("select distinct IDZapisu from ") + table + QStringLiteral(" RP where ") +
                                                     registerColumn + QStringLiteral(" = :rejestr and RP.ID") +
                                            in + QStringLiteral(" order by IDZapisu"),
                                        params);
         rows && !rows->AtEnd(); rows->Next())
        entries << rows->Value(0).toString();
    OpenBrowserForIds(102, chosen, entries);
}

bool TFZapisKasowyB::FormKeyDown(QKeyEvent* event)
{
    if (PressKeyButton(event, {{Qt::Key_F5, Qt::NoModifier, BGeneruj},
                               {Qt::Key_S, Qt::ControlModifier, BSumowanie},
                               {Qt::Key_P, Qt::ControlModifier | Qt::ShiftModifier, btWeryfikacjaNIP},
                               {Qt::Key_T, Qt::ControlModifier, btUtworzKorekteParagonow}}))
        return true;
    return TFBrowserTree::FormKeyDown(event);
}

void RegisterCurrentPeriodRegister()
{
    RegisterBrowser({TFZapisKasowyB::OpenKind},
                    [](QWidget* owner, int) -> TBrowserProtocol* { return new TFZapisKasowyB(owner); });
}

#include "moc_ZapisKasowyB.cpp"

#include "dormo/ledger/ZapisKPVatB.h"

#include <QHBoxLayout>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "database/procedures/LedgerTemplates.h"
#include "database/procedures/Settlements.h"
#include "dormo/bookkeeping/LedgerTemplate.h"
#include "dormo/core/Browsers.h"
#include "dormo/events/KategorieZapisow.h"
#include "dormo/core/Data.h"
#include "dormo/core/Globals.h"
#include "dormo/core/WindowRegistry.h"
#include "dormo/filters/ContractorFilters.h"
#include "dormo/filters/EntryFilters.h"
#include "dormo/filters/KeyedFilter.h"
#include "dormo/ksef/KSeF.h"
#include "dormo/filters/FinancialDocumentFilters.h"
#include "dormo/filters/GenericFilters.h"
#include "dormo/framework/TaxNumberText.h"
#include "dormo/ledger/Bledy24PDOF.h"
#include "dormo/ledger/IleWBuforzeFr.h"
#include "dormo/ledger/OperacjeZapisow.h"
#include "dormo/ledger/Przeniesienie.h"
#include "dormo/ledger/Wyksiegowanie24d.h"
#include "platform/base/HandleException.h"
#include "platform/db/ADOConnection.h"
#include "platform/grid/NumberFormat.h"
#include "platform/grid/WFADODataSet.h"
#include "platform/grid/WFDBGrid.h"
#include "platform/vcl/Exception.h"

using dormo::db::ColumnKind;

namespace {

constexpr const char* AmountFormat = "#,##0.00";

// The stored columns every list of entries reads; the derived ones are computed for the rows
// read (see TFZapisKPVatB::tekstKomorki), under the names the columns show them by.
const char* const LedgerSelect =
    "select id, nr_dokumentu, data_zapisu, kolumna kolumna01, opis_zdarzenia, kontrahent_nazwa, kwota_zapisu, "
    "nr_zapisu_ksiegi, wartosc_vat, wartosc, pozostalo, data_platnosci, nie_rozliczaj, wartosc_kolumny1, "
    "kolumna2 kolumna02, wartosc_kolumny2, kolumna3 kolumna03, wartosc_kolumny3, bez_vat, NR_DOKUMENTU_PIERWOTNEGO, "
    "UWAGI, KONTRAHENT_NIP, DATA_NALICZENIA_VAT, RENUMERUJ, CzyNota, ID_FIRMY, IDDWRozliczajacego, KIERUNEK, "
    "ZEST_SPRZED, SYM_WALUTY, WARTOSC_WAL, kolumna4 kolumna04, wartosc_kolumny4, kolumna5 kolumna05, "
    "wartosc_kolumny5, kolumna6 kolumna06, wartosc_kolumny6, kolumna kolumny_2, kolumna, kolumna2, kolumna3, "
    "kolumna4, kolumna5, kolumna6, kolumna7, kolumna8, kolumna9, ID_OBIEKTU_POWIAZANEGO, TYP_OBIEKTU_POWIAZANEGO, "
    "pozostalo_WAL, RODZAJ_TRANSAKCJI_HANDLOWEJ, ZWERYF_RODZ_TRANS_HAND, KONTRAHENT_KOD_KRAJU, KSEF_Zrodlo_Danych, "
    "KSEF_ID, KSEF_DATA_Potwierdzenia, KSeF_Modyfikowany, WARIANT_WSTO, PITKasowy, KSeF_Status KSeF_StatusKod, "
    "KSeF_Data_Wyslania, KSeF_Status, KSeF_Status_Czynnosc, KSeF_Status_Blad, KSeF_UPO_URL, KSeF_UPO_Reference, "
    "KSeF_Tryb, DataDodaniaZapisu from kp_zapis";

const char* const RentalSelect =
    "select id, nr_dokumentu, data_zapisu, kolumna KOLUMNA01, opis_zdarzenia, kontrahent_nazwa, kwota_zapisu, "
    "nr_zapisu_ksiegi, wartosc_vat, wartosc, pozostalo, data_platnosci, nie_rozliczaj, bez_vat, "
    "NR_DOKUMENTU_PIERWOTNEGO, UWAGI, KONTRAHENT_NIP, RENUMERUJ, CzyNota, ID_FIRMY, IDDWRozliczajacego, "
    "MIESIAC_ODLICZENIA_VAT, ZEST_SPRZED, SYM_WALUTY, WARTOSC_WAL, ID_OBIEKTU_POWIAZANEGO, TYP_OBIEKTU_POWIAZANEGO, "
    "POZOSTALO_WAL, RODZAJ_TRANSAKCJI_HANDLOWEJ, ZWERYF_RODZ_TRANS_HAND, KONTRAHENT_KOD_KRAJU, KSEF_Zrodlo_Danych, "
    "KSEF_ID, KSEF_DATA_Potwierdzenia, KSeF_Modyfikowany, WARIANT_WSTO, KSeF_Status KSeF_StatusKod, "
    "KSeF_Data_Wyslania, KSeF_Status, KSeF_Status_Czynnosc, KSeF_Status_Blad, KSeF_UPO_URL, KSeF_UPO_Reference, "
    "KSeF_Tryb, DataDodaniaZapisu from kp_zapis";

const char* const FlatRateSelect =
    "select id, nr_dokumentu, data_uzyskania_przychodu, KOLUMNY_2, kontrahent_nazwa, kwota_zapisu, nr_zapisu_ksiegi, "
    "wartosc, pozostalo, data_platnosci, nie_rozliczaj, st1, st2, st3, st4, st5, st6, data_zapisu, bez_vat, "
    "NR_DOKUMENTU_PIERWOTNEGO, UWAGI, KONTRAHENT_NIP, RENUMERUJ, CzyNota, ID_FIRMY, KIERUNEK, MIESIAC_ODLICZENIA_VAT, "
    "ZEST_SPRZED, SYM_WALUTY, WARTOSC_WAL, POZOSTALO_WAL, ID_OBIEKTU_POWIAZANEGO, TYP_OBIEKTU_POWIAZANEGO, st7, st8, "
    "WARTOSC_VAT, RODZAJ_TRANSAKCJI_HANDLOWEJ, ZWERYF_RODZ_TRANS_HAND, KONTRAHENT_KOD_KRAJU, st9, st09, "
    "KSEF_Zrodlo_Danych, KSEF_ID, KSEF_DATA_Potwierdzenia, KSeF_Modyfikowany, WARIANT_WSTO, PITKasowy, CZY_FV_DO_PAR, "
    "ID_FV_DO_PAR, KSeF_Status KSeF_StatusKod, KSeF_Data_Wyslania, KSeF_Status, KSeF_Status_Czynnosc, "
    "KSeF_Status_Blad, KSeF_UPO_URL, KSeF_UPO_Reference, KSeF_Tryb, DataDodaniaZapisu from kp_v_zapis_ryczalt";

struct Column
{
    QString title;
    QString field;
    ColumnKind kind = ColumnKind::Unknown;
    int width = 100;
    QString hint;
};

Column text(const QString& title, const QString& field, const QString& hint = {}, int width = 100)
{
    return {title, field, ColumnKind::Unknown, width, hint};
}
Column date(const QString& title, const QString& field)
{
    return {title, field, ColumnKind::Date, 80, {}};
}
Column moment(const QString& title, const QString& field)
{
    return {title, field, ColumnKind::DateTime, 120, {}};
}
Column amount(const QString& title, const QString& field, const QString& hint = {})
{
    return {title, field, ColumnKind::Number, 90, hint};
}
Column flag(const QString& title, const QString& field, const QString& hint = {}, int width = 40)
{
    return {title, field, ColumnKind::Boolean, width, hint};
}

// The columns after the kind's own ones, common to the three lists up to their small
// differences (see the callers).
QList<Column> tail(int kind)
{
    QList<Column> c;
    c << text(QStringLiteral("Nr dok. pierw."), QStringLiteral("NR_DOKUMENTU_PIERWOTNEGO"))
      << text(QStringLiteral("Uwagi"), QStringLiteral("UWAGI")) << text(QStringLiteral("Nr IP"), QStringLiteral("KONTRAHENT_NIP"));
    if (kind == 1)
        c << date(QStringLiteral("Data ob. pod."), QStringLiteral("DATA_NALICZENIA_VAT"));
    c << text(QStringLiteral("Kolejność wprow."), QStringLiteral("id"), {}, 60)
      << flag(QStringLiteral("Noty kor."), QStringLiteral("CzyNota"), QStringLiteral("Noty korygujące"), 30)
      << text(QStringLiteral("Bufor"), QStringLiteral("ID_FIRMY"), {}, 40)
      << text(QStringLiteral("Waluta dokumentu"), QStringLiteral("SYM_WALUTY"), {}, 60)
      << amount(QStringLiteral("Wartość WAL"), QStringLiteral("WARTOSC_WAL"));
    if (kind == 1)
        c << amount(QStringLiteral("Pozost. WAL"), QStringLiteral("pozostalo_WAL"));
    else if (kind == 3)
        c << amount(QStringLiteral("Pozost WAL"), QStringLiteral("POZOSTALO_WAL"));
    c << text(QStringLiteral("Rodz.trans.handl."), QStringLiteral("RODZAJ_TRANSAKCJI_HANDLOWEJ"),
              QStringLiteral("Rodzaje transakcji handlowych"))
      << flag(QStringLiteral("Zweryf.rodz.trans.handl."), QStringLiteral("ZWERYF_RODZ_TRANS_HAND"),
              QStringLiteral("Zweryfikowano rodzaje transakcji handlowych"))
      << text(QStringLiteral("Kod kraju"), QStringLiteral("KONTRAHENT_KOD_KRAJU"), {}, 50)
      << text(QStringLiteral("Źródło dokumentu"), QStringLiteral("KSEF_Zrodlo_Danych"),
              kind == 3 ? QStringLiteral("Sposób wprowadzenia - recznie, plik XML lub Pontivo")
                        : QStringLiteral("Sposób wprowadzenia - ręcznie, plik XML lub Pontivo"),
              40)
      << text(QStringLiteral("Numer KSeF"), QStringLiteral("KSEF_ID"))
      << moment(QStringLiteral("Data wysł.do KSeF"), QStringLiteral("KSeF_Data_Wyslania"))
      << moment(QStringLiteral("Data potw.w KSeF"), QStringLiteral("KSEF_DATA_Potwierdzenia"))
      << text(QStringLiteral("Status KSeF"), QStringLiteral("KSeF_StatusKod"))
      << text(QStringLiteral("Adres UPO w KSeF"), QStringLiteral("KSeF_UPO_URL"))
      << text(QStringLiteral("Ref.UPO w KSeF"), QStringLiteral("KSeF_UPO_Reference"))
      << text(QStringLiteral("Tryb KSeF"), QStringLiteral("KSeF_Tryb"))
      << moment(QStringLiteral("Data dodania"), QStringLiteral("DataDodaniaZapisu"));
    if (kind != 2)
        c << flag(QStringLiteral("PIT Kasowy"), QStringLiteral("PITKasowy"));
    return c;
}

QList<Column> ledgerColumns()
{
    QList<Column> c;
    c << text(QStringLiteral("Numer zapisu"), QStringLiteral("nr_zapisu_ksiegi"), {}, 60)
      << text(QStringLiteral("Dokument"), QStringLiteral("nr_dokumentu"))
      << date(QStringLiteral("Data zapisu"), QStringLiteral("data_zapisu"))
      << text(QStringLiteral("Kol.A"), QStringLiteral("kolumna01"), QStringLiteral("Pierwsza Kolumna"), 40)
      << amount(QStringLiteral("Kwota A"), QStringLiteral("wartosc_kolumny1"), QStringLiteral("Wartość pierwszej kolumny"))
      << text(QStringLiteral("Opis zdarzenia"), QStringLiteral("opis_zdarzenia"), {}, 140)
      << text(QStringLiteral("Kontrahent"), QStringLiteral("kontrahent_nazwa"), {}, 160)
      << amount(QStringLiteral("Suma kwot"), QStringLiteral("kwota_zapisu"))
      << amount(QStringLiteral("Wartość PLN"), QStringLiteral("wartosc"))
      << amount(QStringLiteral("Pozostało PLN"), QStringLiteral("pozostalo"))
      << date(QStringLiteral("Data płatności"), QStringLiteral("data_platnosci"))
      << flag(QStringLiteral("N"), QStringLiteral("nie_rozliczaj"), QStringLiteral("Nie podlega rozliczeniu"), 20);
    const char* const ordinals[] = {"Druga", "Trzecia", "Czwarta", "Piąta"};
    const char* const amountOrdinals[] = {"drugiej", "trzeciej", "czwartej", "piątej"};
    for (int i = 0; i < 4; ++i) {
        const QChar letter(u'B' + i);
        c << text(QStringLiteral("Kol.") + letter, QStringLiteral("kolumna0%1").arg(i + 2),
                  QString::fromUtf8(ordinals[i]) + QStringLiteral(" Kolumna (jeśli zapis wielokolumnowy)"), 40)
          << amount(QStringLiteral("Kwota ") + letter, QStringLiteral("wartosc_kolumny%1").arg(i + 2),
                    QStringLiteral("Wartość ") + QString::fromUtf8(amountOrdinals[i]) + QStringLiteral(" kolumny"));
    }
    c << text(QStringLiteral("Kolumny"), QStringLiteral("kolumny_2"));
    return c + tail(1);
}

QList<Column> rentalColumns()
{
    QList<Column> c;
    c << text(QStringLiteral("Numer zapisu"), QStringLiteral("nr_zapisu_ksiegi"), {}, 60)
      << text(QStringLiteral("Dokument"), QStringLiteral("nr_dokumentu"))
      << date(QStringLiteral("Data zapisu"), QStringLiteral("data_zapisu"))
      << text(QStringLiteral("Rodzaj"), QStringLiteral("KOLUMNA01"), {}, 50)
      << text(QStringLiteral("Opis zdarzenia"), QStringLiteral("opis_zdarzenia"), {}, 140)
      << text(QStringLiteral("Kontrahent"), QStringLiteral("kontrahent_nazwa"), {}, 160)
      << amount(QStringLiteral("Kwota"), QStringLiteral("kwota_zapisu"))
      << amount(QStringLiteral("Wartość PLN"), QStringLiteral("wartosc"))
      << amount(QStringLiteral("Pozostało WAL"), QStringLiteral("pozostalo"))
      << date(QStringLiteral("Data płatności"), QStringLiteral("data_platnosci"))
      << flag(QStringLiteral("N"), QStringLiteral("nie_rozliczaj"), QStringLiteral("Nie podlega rozliczeniu"), 20);
    return c + tail(2);
}

// "17 %", "8,5 %": a rate as the list's title writes it.
QString rateTitle(int position)
{
    const Stawka& rate = TStawkiRyczaltu::Stawki[size_t(position)];
    return QString::number(rate.Wartosc).replace(u'.', u',') + QStringLiteral(" %");
}

QList<Column> flatRateColumns()
{
    QList<Column> c;
    c << text(QStringLiteral("Numer zapisu"), QStringLiteral("nr_zapisu_ksiegi"), {}, 60)
      << text(QStringLiteral("Dokument"), QStringLiteral("nr_dokumentu"))
      << date(QStringLiteral("Data zapisu"), QStringLiteral("data_uzyskania_przychodu"))
      << text(QStringLiteral("Stawki"), QStringLiteral("KOLUMNY_2"))
      << text(QStringLiteral("Kontrahent"), QStringLiteral("kontrahent_nazwa"), {}, 160)
      << amount(QStringLiteral("Suma kwot"), QStringLiteral("kwota_zapisu"))
      << amount(QStringLiteral("Wartość PLN"), QStringLiteral("wartosc"))
      << amount(QStringLiteral("Pozostało"), QStringLiteral("pozostalo"))
      << date(QStringLiteral("Data płatności"), QStringLiteral("data_platnosci"))
      << flag(QStringLiteral("N"), QStringLiteral("nie_rozliczaj"), QStringLiteral("Nie podlega rozliczeniu"), 20);
    // The fifth rate's revenue stands in st9 from 2021 on, the ninth's in st09; st5 keeps the
    // fifth rate's of earlier years and is not shown.
    const char* const fields[] = {"st1", "st2", "st3", "st4", "st9", "st6", "st7", "st8", "st09"};
    for (int i = 0; i < 9; ++i)
        c << amount(rateTitle(i), QString::fromLatin1(fields[i]));
    return c + tail(3);
}

int yearOf(const QVariant& value)
{
    if (value.metaType().id() == QMetaType::QDate)
        return value.toDate().year();
    if (value.metaType().id() == QMetaType::QDateTime)
        return value.toDateTime().date().year();
    return value.toString().left(4).toInt();
}

const QString BufferColumn = QStringLiteral("ID_FIRMY");

} // namespace

TFZapisKPVatB::TFZapisKPVatB(QWidget* owner)
    : TFBrowserTree(owner)
{
    setObjectName(QStringLiteral("FZapisKPVatB"));
    SetKind(Kind);
    // Operations on several entries (delete, move, settle, classify, print) act on the entries the
    // user marks, with Space, Ctrl+A or in the check column.
    DBGrid->SetCheckColumn(true);
    RodzajEwidencji = TAktualnaFirma::IdRodzaju >= 1 && TAktualnaFirma::IdRodzaju <= 3 ? TAktualnaFirma::IdRodzaju : 1;

    BSumowanie = addLowerButton("BSumowanie", QStringLiteral("Sumowanie"), QStringLiteral("Ctrl+S"));
    BRozlicz = addLowerButton("BRozlicz", QStringLiteral("Rozlicz"), QStringLiteral("Ctrl+R"));
    BZestawienieFaktur = addLowerButton("BZestawienieFaktur", QStringLiteral("Dodaj zest. faktur"), QStringLiteral("Ctrl+F"));
    BKlasyfikacje = addLowerButton("BKlasyfikacje", QStringLiteral("Klasyfikacje &zapisów"), QStringLiteral("Ctrl+Z"));
    BGrafika = addLowerButton("BGrafika", QStringLiteral("&Grafika"), QStringLiteral("Ctrl+G"));
    btOperacje = addLowerButton("btOperacje", QStringLiteral("&Operacje"), QStringLiteral("Ctrl+O"));
    BHistoria = addLowerButton("BHistoria", QStringLiteral("&Historia"), QStringLiteral("Ctrl+H"));
    BKasowy = addLowerButton("BKasowy", QStringLiteral("Księga za bieżąc&y okres"), QStringLiteral("Ctrl+Y"));
    // Their operations come with the entry operations, printouts and settlements: until then each
    // says so rather than doing nothing.
    connect(BKlasyfikacje, &QPushButton::clicked, this, [this] {
        RunHandler([this] {
            if (!TFKategorieZapisow::DlaZaznaczonych(window(), DBGrid->MarkedKeys()))
                return;
            DBGrid->RefreshIt();
            DBGrid->setFocus();
        });
    });
    connect(BKasowy, &QPushButton::clicked, this, [this] { RunHandler([this] { BKasowyClick(); }); });
    for (QPushButton* later : {BHistoria}) {
        const QString caption = later->text().remove(u'&');
        connect(later, &QPushButton::clicked, this, [caption] { ShowNotYetAvailable(caption); });
    }
    UstawDrukowanie();
    // The entries' e-documents (Ctrl+E), once the e-document service is installed.
    if (IsWindowRegistered(QStringLiteral("EDokumentyShowObjectDocuments"))) {
        BEDokumenty->show();
        LEDokumentyShortCut->show();
    }
    UstawSumowanie();
    auto label = [this](QPushButton* button) { return findChild<QLabel*>(button->objectName() + QStringLiteral("Shortcut")); };
    BZestawienieFaktur->setVisible(RodzajEwidencji != 2);
    label(BZestawienieFaktur)->setVisible(RodzajEwidencji != 2);
    btOperacje->setVisible(TAktualnyUzytkownik::OperacjeBezposrednie);
    label(btOperacje)->setVisible(TAktualnyUzytkownik::OperacjeBezposrednie);
    UstawOperacje();

    // The buffer counter and the sum switch sit in the top panel, before the year button.
    IleWBuforze = TFIleWBuforzeFr::WstawDoPaska(this, QStringLiteral("Sumowanie w biezacym filtrze"), BShowSum);
    connect(IleWBuforze->sbBufor, &QToolButton::clicked, this, [this] { RunHandler([this] { IleWBuforzesbBuforClick(); }); });
    connect(BShowSum, &QToolButton::clicked, this, [this] { RunHandler([this] { BShowSumClick(); }); });

    PSum = new QFrame(Panel2);
    PSum->setObjectName(QStringLiteral("PSum"));
    PSum->setToolTip(QStringLiteral("Suma wartosci zapisów w biezacym widoku"));
    auto* sum = new QHBoxLayout(PSum);
    sum->setContentsMargins(4, 2, 4, 2);
    auto* sumCaption = new QLabel(QStringLiteral("SUMA KWOT NETTO DOKUMENTÓW"), PSum);
    sumCaption->setObjectName(QStringLiteral("LSumCaption"));
    LSum = new QLineEdit(PSum);
    LSum->setObjectName(QStringLiteral("LSum"));
    LSum->setReadOnly(true);
    LSum->setAlignment(Qt::AlignRight);
    LSum->setFixedWidth(140);
    sum->addStretch(1);
    sum->addWidget(sumCaption);
    sum->addWidget(LSum);
    if (auto* grid = qobject_cast<QVBoxLayout*>(Panel2->layout()))
        grid->addWidget(PSum);
    PSum->hide();
    PodlaczPanele();

    // The filter tree: what a user narrows the entries by.
    auto add = [this](TFilterComponent* component) { FilterComponents.append(component); };
    auto addPeriods = [this](const QString& column, const QString& caption, int id) {
        auto* periods = new TFCOkresy(this, column, caption, id);
        periods->ListKind = Kind;
        FilterComponents.append(periods);
    };
    if (RodzajEwidencji != 3) {
        add(new TFCZapisOdliczenieVAT(this));
        add(new TFCZapisKolumna(this, Kind));
    } else {
        add(new TFCZapisStawkaRC(this));
    }
    add(new TFCBool(this, QStringLiteral("(case when ID_FIRMY < 0 then 1 else 0 end)"), QStringLiteral("W buforze"), 704));
    add(new TFCBool(this, QStringLiteral("CzyNota"), QStringLiteral("Z notą korygującą"), 123));
    add(new TFCBool(this, QStringLiteral("Fiskalny"), QStringLiteral("Sprzedaż dla os. fiz."), 728));
    add(new TFCBool(this, QStringLiteral("(case when coalesce(IDVAT150, 0) <> 0 then 1 else 0 end)"),
                    QStringLiteral("Korekta z art 89a i b"), 735));
    add(new TFCBool(this, QStringLiteral("Korekta"), QStringLiteral("Korekta"), 117));
    add(new TFCBool(this, QStringLiteral("MP"), QStringLiteral("Dokument kasowy VAT"), 719));
    add(new TFCBool(this, QStringLiteral("NiePodlegaZUS"), QStringLiteral("Nie podlega ZUS zdrow."), 743));
    add(new TFCBool(this, QStringLiteral("Trojstronna"), QStringLiteral("Trans. trójstronna"), 114));
    add(new TFCBool(this, QStringLiteral("Uslugi"), QStringLiteral("Usługi świadczone PT"), 124));
    add(new TFCBool(this, QStringLiteral("ZEST_SPRZED"), QStringLiteral("Zestawienie faktur"), 115));
    add(new TFCBool(this, QStringLiteral("ZWERYF_RODZ_TRANS_HAND"), QStringLiteral("Zweryf.rodz.trans.handl."), 732));
    add(new TFCData(this, QStringLiteral("data_zapisu"), QStringLiteral("Data zapisu"), 108));
    add(new TFCFakturaDoParagonu(this));
    // The flat-rate list reads a view made before the import's column: reach it through the entry.
    if (RodzajEwidencji != 3)
        add(new TFCImportTransakcja(this, QStringLiteral("ID_TRANSAKCJI")));
    else
        add(new TFCPrzezKlucz<TFCImportTransakcja>(QStringLiteral("kp_v_zapis_ryczalt.id"), QStringLiteral("KP_ZAPIS"), this,
                                                   QStringLiteral("ID_TRANSAKCJI")));
    add(new TFCKodKraju(this));
    add(new TFCNieLiczVAT(this));
    addPeriods(QStringLiteral("data_zapisu"), QStringLiteral("Okresy"), 105);
    add(new TFCPR(this));
    add(new TFCRodzTransHandl(this, QStringLiteral("RODZAJ_TRANSAKCJI_HANDLOWEJ")));
    add(new TFCRozliczenie(this));
    add(new TFCText(this, QStringLiteral("NR_DOKUMENTU_PIERWOTNEGO"), QStringLiteral("Numer dok. pierwotnego"), 119));
    add(new TFCText(this, QStringLiteral("Uwagi"), QStringLiteral("Uwagi do dokumentów"), 116));
    add(new TFCText(this, QStringLiteral("nr_dokumentu"), QStringLiteral("Numer dokumentu"), 107));
    add(new TFCWaluta(this, QStringLiteral("SYM_WALUTY")));
    add(new TFCZPrzeniesienia(this, QStringLiteral("Renumeruj"), QStringLiteral("Z przeniesienia"), 121, 1));
    add(new TFCZaliczka(this));
    add(new TFCZapisKlasyfikacja(this, RodzajEwidencji == 3));
    add(new TFCZapisKontrahent(this, Kind));
    add(new TFCZapisKwota(this));
    add(new TFCZapisOpis(this));
    add(new TFCZapisTypVAT(this, 1));
    add(new TFCZapisTypVAT_UE(this));
    add(new TFCzyNiePodlega26i(this));
    DodajFiltryKSeF(this, Kind, FilterComponents);
    add(new TFCBool(this, QStringLiteral("(case when coalesce(KSEF_ID, '') = '' then 0 else 1 end)"),
                    QStringLiteral("KSeF: numer"), 794));
    add(new TFCBool(this, QStringLiteral("coalesce(Art17bVAT, 0)"), QStringLiteral("Art 17b"), 793));
    add(new TFCZawieszenieDzialalnosci(this));
    if (RodzajEwidencji == 1)
        add(new TFCArt24D(this));
    add(new TFCBool(this, QStringLiteral("PITKasowy"), QStringLiteral("Dokument kasowy PIT"), 607));
    DBGrid->setProperty("RodzajEwidencji", RodzajEwidencji);

    const QString companyId = QString::number(TAktualnaFirma::ID);
    BRokFiltruj->show();
    if (RodzajEwidencji == 3) {
        YearColumn = QStringLiteral("data_uzyskania_przychodu");
        BRokFiltruj->setToolTip(QStringLiteral("Pokaż tylko aktualny rok (data uzyskania przychodu)  <F9>"));
        BrowseDataSet->SqlSource = QString::fromLatin1(FlatRateSelect);
        BrowseDataSet->SqlMainID = QStringLiteral("id");
        BrowseDataSet->SqlOrder = QStringLiteral("data_uzyskania_przychodu");
        BrowseDataSet->SqlMainFilter =
            QStringLiteral("id_firmy_abs = ") + companyId + QStringLiteral(" and RodzajDzial between 300 and 399 and Kolumna <> 0");
        dodajKolumny();
        BKasowy->setText(QStringLiteral("Ewidencja  - widok kasow&y"));
        setWindowTitle(QStringLiteral("Ewidencja przychodów"));
    } else if (RodzajEwidencji == 2) {
        YearColumn = QStringLiteral("data_zapisu");
        BRokFiltruj->setToolTip(QStringLiteral("Pokaż tylko aktualny rok (data zapisu)  <F9>"));
        BrowseDataSet->SqlSource = QString::fromLatin1(RentalSelect);
        BrowseDataSet->SqlMainID = QStringLiteral("id");
        BrowseDataSet->SqlOrder = QStringLiteral("data_zapisu");
        BrowseDataSet->SqlMainFilter =
            QStringLiteral("id_firmy_abs = ") + companyId + QStringLiteral(" and RodzajDzial between 200 and 299 and Kolumna <> 0");
        dodajKolumny();
        BGrafika->setEnabled(false);
        label(BGrafika)->setEnabled(false);
        Button2->hide();
        label(Button2)->hide();
        setWindowTitle(QStringLiteral("Ewidencja PiR"));
    } else {
        YearColumn = QStringLiteral("data_zapisu");
        BRokFiltruj->setToolTip(QStringLiteral("Pokaż tylko aktualny rok (data zapisu)  <F9>"));
        UstawKolumnyKsiegi();
        BKasowy->setText(QStringLiteral("Księga - widok kasow&y"));
        QString caption = QStringLiteral("Księga PiR");
        if (MiesiacAktualny.Rok == 2007)
            caption += QStringLiteral(" - ") + OpisWzoruKPiR(0, 2007);
        setWindowTitle(caption);
    }

    // A window that chooses entries lists only those its caller allows and offers nothing but
    // the choice.
    if (TWarunekWyboruZapisu::NalozNaListe(GetParameter(QStringLiteral("ParametrWyboruZapisu")), *BrowseDataSet)) {
        TrybWyboru = true;
        for (QWidget* hidden : std::initializer_list<QWidget*>{BUpdate, BInsert, BDel, BDrukuj, BSumowanie, BRozlicz,
                                                                BZestawienieFaktur, BGrafika, WFShortcutUpd, WFShortcutIns,
                                                                WFShortcutDel, LDrukujShortcut, Button1, label(Button1), Button2, label(Button2), label(BSumowanie),
                                                                label(BRozlicz), label(BZestawienieFaktur), label(BGrafika)})
            hidden->hide();
        BSelect->setEnabled(true);
    }

    DBGrid->OnDrawCell = [this](TWFDBGrid& grid, int column, QString& text, const QRect& rect, QPainter& canvas) {
        DBGridDrawCell(grid, column, text, rect, canvas);
    };
    DBGrid->Model()->DisplayHook = [this](int row, const QString& field) { return tekstKomorki(row, field); };
    // The tax number as the entry's date shows it: the number alone, not the stored prefix.
    ShowBareTaxNumbers(DBGrid, QStringLiteral("KONTRAHENT_NIP"));
    connect(DBGrid, &TWFDBGrid::Reloaded, this, [this] { RunHandler([this] { DBGridReload(); }); });
    if (!TrybWyboru)
        PodlaczPokaz();
}

void TFZapisKPVatB::UstawKolumnyKsiegi()
{
    BrowseDataSet->SqlSource = QString::fromLatin1(LedgerSelect);
    BrowseDataSet->SqlMainID = QStringLiteral("id");
    BrowseDataSet->SqlOrder = QStringLiteral("data_zapisu");
    BrowseDataSet->SqlMainFilter = QStringLiteral("kp_zapis.id_firmy_abs = ") + QString::number(TAktualnaFirma::ID) +
                                   QStringLiteral(" and coalesce(Kolumna, 0) <> 0 and RodzajDzial between 100 and 199");
    dodajKolumny();
}

void TFZapisKPVatB::dodajKolumny()
{
    const QList<Column> columns =
        RodzajEwidencji == 3 ? flatRateColumns() : RodzajEwidencji == 2 ? rentalColumns() : ledgerColumns();
    for (const Column& c : columns) {
        DBGrid->AddCol(c.field, c.title, c.width, c.kind);
        if (c.kind == ColumnKind::Number)
            DBGrid->SetColumnFormat(c.field, QString::fromLatin1(AmountFormat));
        if (!c.hint.isEmpty())
            DBGrid->SetColumnHint(c.field, c.hint);
    }
    for (int i = 0; i < DBGrid->Columns().size(); ++i) {
        const QString field = DBGrid->Columns()[i].FieldName;
        if (field == QStringLiteral("KSEF_Zrodlo_Danych"))
            KolumnaZrodla = i;
        else if (field == QStringLiteral("KSeF_StatusKod"))
            KolumnaStatusuKSeF = i;
        else if (field == QStringLiteral("KSeF_Tryb"))
            KolumnaTrybuKSeF = i;
    }
}

QVariant TFZapisKPVatB::KolumnaWRoku(const QVariant& column, int year)
{
    if (column.isNull() || year <= 0)
        return {};
    // One template per year: the version is looked up once per year the list meets.
    static QHash<int, int> versions;
    auto it = versions.find(year);
    if (it == versions.end())
        it = versions.insert(year, dormo::database::DefaultLedgerTemplateVersion(year));
    return dormo::database::InYearColumn(column.toInt(), *it);
}

std::optional<QString> TFZapisKPVatB::tekstKomorki(int row, const QString& field) const
{
    const TWFGridModel* model = DBGrid->Model();
    const auto value = [&](const char* name) { return model->Value(row, QString::fromLatin1(name)); };
    const QString f = field.toLower();
    if (f == QStringLiteral("data_platnosci") && value("nie_rozliczaj").toInt() == 1)
        return QString();
    if (f == QStringLiteral("ksef_statuskod")) {
        const QVariant status = value("KSeF_Status");
        const QVariant error = value("KSeF_Status_Blad");
        if (status.isNull() && error.isNull())
            return QString();
        return KSeFStatusTekst(status.toInt(), error.toInt());
    }
    if (f == QStringLiteral("ksef_tryb"))
        return KSeFTrybNazwa(KSeFTrybZKodu(value("KSeF_Tryb").toString()));
    if (RodzajEwidencji != 1)
        return std::nullopt;
    if (f == QStringLiteral("pozostalo") && !dormo::database::IsBaseCurrency(value("SYM_WALUTY")))
        return QString();
    if ((f == QStringLiteral("wartosc_wal") || f == QStringLiteral("pozostalo_wal")) && dormo::database::IsBaseCurrency(value("SYM_WALUTY")))
        return QString();
    const int year = yearOf(value("data_zapisu"));
    if (f.startsWith(QStringLiteral("kolumna0"))) {
        const QVariant inYear = KolumnaWRoku(model->Value(row, field), year);
        return inYear.isNull() ? QString() : inYear.toString();
    }
    if (f == QStringLiteral("kolumny_2")) {
        QStringList all;
        for (const char* name : {"kolumna", "kolumna2", "kolumna3", "kolumna4", "kolumna5", "kolumna6", "kolumna7",
                                 "kolumna8", "kolumna9"}) {
            const QVariant stored = value(name);
            if (stored.isNull() || stored.toInt() == 0)
                continue;
            all << KolumnaWRoku(stored, year).toString();
        }
        return all.join(QStringLiteral(", "));
    }
    return std::nullopt;
}

void TFZapisKPVatB::DBGridDrawCell(TWFDBGrid& grid, int column, QString& text, const QRect& rect, QPainter& canvas)
{
    if (!DataM || column < 0 || column >= grid.Columns().size())
        return;
    if (grid.Columns()[column].FieldName == BufferColumn) {
        DataM->DrawGridIcon(grid, column, text, rect, canvas, column, 30,
                            QStringLiteral("-") + QString::number(TAktualnaFirma::ID), true);
        return;
    }
    if (column == KolumnaZrodla) {
        for (int source = 0; source <= 4; ++source)
            if (text.trimmed() == QString::number(source)) {
                DataM->DrawGridIcon(grid, column, text, rect, canvas, column, 37 + source, QString::number(source), true);
                return;
            }
        return;
    }
    if ((column == KolumnaStatusuKSeF || column == KolumnaTrybuKSeF) && !text.trimmed().isEmpty()) {
        const QString stored = text.trimmed();
        TDataM::DrawGridIconList(grid, column, text, rect, canvas, column, 10, stored, DataM->GridIcons.List(),
                                 {stored + u'=' + stored});
    }
}

void TFZapisKPVatB::OdswiezLicznikBufora()
{
    const int year = MiesiacAktualny.Rok;
    const int month = MiesiacAktualny.Miesiac;
    if (year <= 0 || month < 1 || month > 12)
        return;
    const QDate from(year, month, 1);
    IleWBuforze->Odswiez(RodzajEwidencji == 3 ? TFIleWBuforzeFr::TKolumnaDaty::DataUzyskaniaPrzychodu
                                              : TFIleWBuforzeFr::TKolumnaDaty::DataZapisu,
                         0, from, from.addMonths(1).addDays(-1));
}

std::optional<qint64> TFZapisKPVatB::SumaKwot()
{
    // The rows of the list itself (its statement, filters, search and bound values), summed in
    // grosze so no binary fraction decides a cent.
    QVariantMap params = BrowseDataSet->Params();
    const QString sql = QStringLiteral("select cast(coalesce(sum(cast(round(s.kwota_zapisu * 100) as bigint)), 0) as "
                                       "bigint) from (") +
                        BrowseDataSet->ViewSql(params) + QStringLiteral(") s");
    try {
        if (!BrowseDataSet->Connection())
            throw Exception(QStringLiteral("Lista zapisów nie ma połączenia z bazą danych."));
        const QVariant sum = BrowseDataSet->Connection()->Scalar(sql, params);
        if (sum.isNull())
            throw Exception(QStringLiteral("Suma zapisów nie została odczytana."));
        return sum.toLongLong();
    } catch (const Exception& e) {
        THandleException::SaveToEventLog(e, QStringLiteral("TFZapisKPVatB::DBGridReload\nSQL:") + sql);
        return std::nullopt;
    }
}

void TFZapisKPVatB::DBGridReload()
{
    OdswiezLicznikBufora();
    if (PSum->isHidden())
        return;
    const std::optional<qint64> grosze = SumaKwot();
    // A sum that could not be read shows nothing: 0,00 would read as a true total.
    LSum->setText(grosze ? FormatNumber(double(*grosze) / 100.0, QString::fromLatin1(AmountFormat)) : QString());
}

void TFZapisKPVatB::BShowSumClick()
{
    PSum->setVisible(BShowSum->isChecked());
    if (BShowSum->isChecked())
        DBGridReload();
}

void TFZapisKPVatB::IleWBuforzesbBuforClick()
{
    IleWBuforze->sbBuforClick();
}

void TFZapisKPVatB::CurrentMonthChanged()
{
    // The buffer-only view stays on (its condition is the list's own); the year view and the
    // counter follow the new month, and the list is read again.
    RefreshBrowser();
    OdswiezLicznikBufora();
}

void RegisterLedgerBrowser()
{
    RegisterBrowser({TFZapisKPVatB::Kind}, [](QWidget* owner, int) -> TBrowserProtocol* { return new TFZapisKPVatB(owner); });
    Dormos::RegisterCarriedForward();
    Dormos::RegisterEntryDeletion();
    Dormos::RegisterArt24dLinks();
    Dormos::RegisterArt24dCheckWindow();
}

#include "moc_ZapisKPVatB.cpp"

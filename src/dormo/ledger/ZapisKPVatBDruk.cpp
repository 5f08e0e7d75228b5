// The ledger list's printouts: which ones a kind of records offers, the rights that guard them,
// the questions asked and the period brought up to date before them, and the values handed to
// the report.

#include <QDate>
#include <QMenu>
#include <QPushButton>
#include <QShortcut>
#include <QTreeWidget>

#include "dormo/access/GlobalSpecific.h"
#include "dormo/bookkeeping/CompanyTax.h"
#include "dormo/bookkeeping/LedgerTemplate.h"
#include "dormo/companies/ContextLookups.h"
#include "dormo/core/Data.h"
#include "dormo/core/Globals.h"
#include "dormo/framework/MiesiacRok.h"
#include "dormo/framework/WybierzWydruk.h"
#include "dormo/ledger/PrintPreparation.h"
#include "dormo/ledger/WykresRoczny.h"
#include "dormo/ledger/ZapisKPVatB.h"
#include "dormo/summaries/ZapisyKonfiguracjaSum.h"
#include "dormo/summaries/ZapisyKonfiguracjaSumKK.h"
#include "platform/base/MsgBox.h"
#include "platform/db/ADOConnection.h"
#include "platform/grid/WFADODataSet.h"
#include "platform/grid/WFDBGrid.h"
#include "platform/reports/ReportTypes.h"
#include "platform/tools/Lumira.h"
#include "platform/vcl/Exception.h"

namespace {

TADOConnection& connection()
{
    if (!DataM || !DataM->BrowseConnection)
        throw Exception(QStringLiteral("Brak połączenia z bazą danych."));
    return *DataM->BrowseConnection;
}

QString suffixOf(int tag)
{
    return tag < 0 ? QStringLiteral(" Dokumenty niezaksięgowane") : QStringLiteral(" Dokumenty zaksięgowane");
}

const QString kCashBasisA = QStringLiteral(
    "W bieżącej firmie zastosowano kasową metodę księgowania dokumentów.\r\nMożna używać raportów z wersji "
    "niekasowej, ale jeśli w księdze znajdują się dokumenty kasowe,\r\nprzedstawione wyniki mogą nie być prawidłowe i "
    "należy uruchomić raport z poziomu widoku kasowego księgi.\r\nCzy kontynuować?");
const QString kCashBasisB = QStringLiteral(
    "W bieżącej firmie zastosowano kasową metodę księgowania dokumentów.\r\nMożna używać raportów z wersji "
    "niekasowej, ale jeśli w księdze znajdują się dokumenty kasowe,\r\nprzedstawione wyniki mogą nie być "
    "prawidłowe.\r\nCzy kontynuować?");

// The chooser's answer, or 0 for Cancel.
int choose(TFWybierzWydruk& chooser)
{
    chooser.RowsCarryIds = true;
    return chooser.ShowModal() == int(mrOk) ? chooser.Tag() : 0;
}

} // namespace

void TFZapisKPVatB::UstawDrukowanie()
{
    // The list's own printouts: the button (Ctrl+D) the base list keeps hidden is offered here.
    BDrukuj->show();
    LDrukujShortcut->show();
    disconnect(BDrukuj, &QPushButton::clicked, nullptr, nullptr);
    connect(BDrukuj, &QPushButton::clicked, this, [this] { RunHandler([this] { BDrukujClick(1); }); });
    Button1 = addLowerButton("Button1", QStringLiteral("Drukuj (bufor)"), QStringLiteral("Shift+Ctrl+D"));
    connect(Button1, &QPushButton::clicked, this, [this] { RunHandler([this] { BDrukujClick(-1); }); });
    // The rental register has no chart: neither chart button is offered for it.
    Button2 = addLowerButton("Button2", QStringLiteral("Grafika (bufor)"), QStringLiteral("Shift+Ctrl+G"));
    connect(BGrafika, &QPushButton::clicked, this, [this] { RunHandler([this] { BGrafikaClick(1); }); });
    connect(Button2, &QPushButton::clicked, this, [this] { RunHandler([this] { BGrafikaClick(-1); }); });
    auto* bufferChart = new QShortcut(QKeySequence(QStringLiteral("Shift+Ctrl+G")), this);
    connect(bufferChart, &QShortcut::activated, this, [this] {
        if (Button2->isVisible() && Button2->isEnabled())
            Button2->click();
    });
    auto* bufferPrint = new QShortcut(QKeySequence(QStringLiteral("Shift+Ctrl+D")), this);
    connect(bufferPrint, &QShortcut::activated, this, [this] {
        if (Button1->isVisible() && Button1->isEnabled())
            Button1->click();
    });
}

void TFZapisKPVatB::UstawSumowanie()
{
    SumowaniaMenu = new QMenu(this);
    SumowaniaMenu->setObjectName(QStringLiteral("SumowaniaMenu"));
    Sumowaniezwyke1 = SumowaniaMenu->addAction(QStringLiteral("Sumowanie zwykłe"));
    Sumowaniezwyke1->setObjectName(QStringLiteral("Sumowaniezwyke1"));
    Sumowaniezuwzgldnieniemkategoriiiklasyfikacji1 =
        SumowaniaMenu->addAction(QStringLiteral("Sumowanie z uwzględnieniem kategorii i klasyfikacji"));
    Sumowaniezuwzgldnieniemkategoriiiklasyfikacji1->setObjectName(
        QStringLiteral("Sumowaniezuwzgldnieniemkategoriiiklasyfikacji1"));
    connect(BSumowanie, &QPushButton::clicked, this, [this] { RunHandler([this] { BSumowanieClick(); }); });
    connect(Sumowaniezwyke1, &QAction::triggered, this, [this] { RunHandler([this] { Sumowaniezwyke1Click(); }); });
    connect(Sumowaniezuwzgldnieniemkategoriiiklasyfikacji1, &QAction::triggered, this,
            [this] { RunHandler([this] { Sumowaniezuwzgldnieniemkategoriiiklasyfikacji1Click(); }); });
}

void TFZapisKPVatB::BSumowanieClick()
{
    CheckAccess(QStringLiteral("KP.Fm.Op.KPiR.SumMiesKs"), true, 0);
    SumowaniaMenu->popup(BSumowanie->mapToGlobal(QPoint(0, 0)));
}

namespace {

QString summingCaption(int kind)
{
    switch (kind) {
    case 2: return QStringLiteral("Sumowanie miesięczne Ewidencji PiR");
    case 3: return QStringLiteral("Sumowanie miesięczne Ewidencji Przychodów");
    default: return QStringLiteral("Sumowanie miesięczne Księgi");
    }
}

} // namespace

void TFZapisKPVatB::Sumowaniezwyke1Click()
{
    if (TPodatkiFirmy::GetCzyPITKasowy() &&
        !MsgBoxYesNo(QStringLiteral("W bieżącej firmie zastosowano kasową metodę księgowania dokumentów.\r\nMożna używać "
                                    "sumowań z wersji niekasowej, ale jeśli w księdze znajdują się dokumenty kasowe,\r\n"
                                    "przedstawione wyniki mogą nie być prawidłowe i w tym przypadku należy uruchomić "
                                    "sumowanie z poziomu widoku kasowego księgi.\r\nCzy kontynuować?")))
        return;
    // Owned by the main window: the list is disabled while a dialog is shown.
    TFZapisyKonfiguracjaSum dialog(window());
    dialog.SumujZapisy(summingCaption(RodzajEwidencji), 0, false);
}

void TFZapisKPVatB::Sumowaniezuwzgldnieniemkategoriiiklasyfikacji1Click()
{
    // The same caption as the plain summing; the mode by the kind of records: the ledger 0, the
    // rental register 3, the flat-rate register 2. No cash-basis question here.
    const int mode = RodzajEwidencji == 2 ? 3 : RodzajEwidencji == 3 ? 2 : 0;
    TFZapisyKonfiguracjaSumKK window(this->window());
    window.ShowMe(summingCaption(RodzajEwidencji), 0, mode);
}

void TFZapisKPVatB::BDrukujClick(int tag)
{
    switch (RodzajEwidencji) {
    case 2: DrukujEwidencjePiR(tag); break;
    case 3: DrukujRyczalt(tag); break;
    default: DrukujKsiege(tag); break;
    }
}

namespace Dormos {

ReportRecord ParametryWydrukuKsiegi(int tag)
{
    ReportRecord record = NewReportRecord();
    const QDate lastDay = QDate(MiesiacAktualny.Rok, MiesiacAktualny.Miesiac, 1).addMonths(1).addDays(-1);
    const Dormos::TAdresFirmy address = Dormos::AdresFirmy(connection(), TAktualnaFirma::ID, lastDay);
    record[0] = TAktualnaFirma::ID * tag;
    record[1] = address.Found ? address.Adres : QString();
    record[2] = TAktualnaFirma::NazwaPelna.isEmpty() ? TAktualnaFirma::Nazwa : TAktualnaFirma::NazwaPelna;
    record[3] = TAktualnaFirma::NIP;
    record[4] = MiesiacAktualny.Miesiac;
    record[5] = MiesiacAktualny.Rok;
    return record;
}

} // namespace Dormos

ReportRecord TFZapisKPVatB::ParametryWydruku(int tag) const
{
    return Dormos::ParametryWydrukuKsiegi(tag);
}

bool TFZapisKPVatB::OkresWydruku(ReportRecord& record, int tag, int szablon, bool flatRate)
{
    const int owner = TAktualnaFirma::ID * tag;
    Dormos::TOkresWydruku range;
    if (!Dormos::AskDateRange(owner, MiesiacAktualny.Rok, range, szablon))
        return false;
    record[63] = range.Od;
    record[64] = range.Do;
    if (flatRate)
        Dormos::AktualizujIPrzenumerujRC(owner, range.Od, range.Do);
    else
        Dormos::AktualizujIPrzenumerujX(owner, range.Od, range.Do);
    return true;
}

bool TFZapisKPVatB::CzySaWpisyWKolumnie12() const
{
    // Column 12 of the base numbering: representation and advertising, gone from the template of
    // 15 March 2007.
    QString pairs;
    for (int i = 1; i <= 9; ++i)
        pairs += (i > 1 ? QStringLiteral(" or ") : QString()) +
                 QStringLiteral("(%1 = 12 and coalesce(wartosc_kolumny%2, 0) <> 0)")
                     .arg(i == 1 ? QStringLiteral("KOLUMNA") : QStringLiteral("kolumna%1").arg(i))
                     .arg(i);
    const QDate first(MiesiacAktualny.Rok, MiesiacAktualny.Miesiac, 1);
    const QVariant count = connection().Scalar(
        QStringLiteral("select count(*) from KP_ZAPIS where id_firmy_abs = :firma and IDDokumentuNadrzednego = 0 and "
                       "coalesce(RodzajDzial, 100) < 300 and DATA_ZAPISU >= :od and DATA_ZAPISU < :przed and (") +
            pairs + u')',
        {{QStringLiteral("firma"), TAktualnaFirma::ID},
         {QStringLiteral("od"), first.toString(Qt::ISODate)},
         {QStringLiteral("przed"), first.addMonths(1).toString(Qt::ISODate)}});
    return count.toInt() > 0;
}

std::optional<TFZapisKPVatB::TZestawienieSprzedazy> TFZapisKPVatB::CzyZestawienieSprzedazy() const
{
    const QVariant key = DBGrid->CurrentKey();
    if (!key.isValid() || key.isNull())
        return std::nullopt;
    auto row = connection().Query(QStringLiteral("select ID, NR_DOKUMENTU, DATA_ZAPISU, DATA_WYSTAWIENIA_FAKTURY from "
                                                 "KP_ZAPIS where coalesce(ZEST_SPRZED, 0) = 1 and ID = :id"),
                                  {{QStringLiteral("id"), key.toInt()}});
    if (!row || row->AtEnd())
        return std::nullopt;
    const auto date = [](const QVariant& v) {
        return v.typeId() == QMetaType::QDate ? v.toDate() : QDate::fromString(v.toString().left(10), Qt::ISODate);
    };
    return TZestawienieSprzedazy{row->Value(0).toInt(), row->Value(1).toString(), date(row->Value(2)),
                                 date(row->Value(3))};
}

void TFZapisKPVatB::DodajZestawienieSprzedazy(TFWybierzWydruk& chooser,
                                              const std::optional<TZestawienieSprzedazy>& statement)
{
    if (statement)
        chooser.AddReport(QStringLiteral("Zestawienie faktur sprzedaży VAT numer ") + statement->Numer, 21);
}

void TFZapisKPVatB::DrukujZestawienieSprzedazy(ReportRecord& record, const TZestawienieSprzedazy& statement)
{
    CheckAccess(QStringLiteral("KP.Rap.Ksieg.ZestFVAT"), true, 0);
    record[47] = statement.Id;
    record[68] = statement.Numer;
    record[69] = statement.Data;
    const bool from2011 = statement.DataWystawienia.isValid() && statement.DataWystawienia >= QDate(2011, 1, 1);
    DataM->RunReport(from2011 ? QStringLiteral("ZestawienieFVATSprzedazy_201101")
                              : QStringLiteral("ZestawienieFVATSprzedazy"),
                     1, record, true);
}

void TFZapisKPVatB::DrukujKsiege(int tag)
{
    TFWybierzWydruk chooser(nullptr);
    chooser.setWindowTitle(QStringLiteral("Wydruki księgi.") + suffixOf(tag));
    chooser.AddReport(QStringLiteral("Księga Przychodów i Rozchodów"), 14);
    const int year = MiesiacAktualny.Rok;
    if (tag > 0) {
        chooser.AddReport(QStringLiteral("Rozliczenie roczne księgi "), 16);
        chooser.AddReport(QStringLiteral("Księga uproszczona: przychody i rozchody (w bieżącym filtrze)"), 15);
        chooser.AddReport(QStringLiteral("Księga uproszczona: kwota (w bieżącym filtrze) "), 17);
        chooser.AddReport(
            QStringLiteral("Księga uproszczona: kwota z uwzględnieniem klasyfikacji i kategorii (w bieżącym filtrze)"), 18);
        if (year > 2024)
            chooser.AddReport(QStringLiteral("Ewidencja dokumentów podlegających PIT kasowemu"), 22);
    }
    const std::optional<TZestawienieSprzedazy> statement = CzyZestawienieSprzedazy();
    DodajZestawienieSprzedazy(chooser, statement);
    const int item = choose(chooser);
    if (item == 0)
        return;

    ReportRecord record = ParametryWydruku(tag);
    record[6] = TAktualnyUzytkownik::ID;
    // The list's own condition with its bound values, and the marked rows as ids: the report
    // reads them as data, never as SQL text.
    record[40] = QVariantMap{{QStringLiteral("Warunek"), BrowseDataSet->WhereSql()},
                             {QStringLiteral("Wartosci"), BrowseDataSet->Params()}};
    record[41] = SelectedNodesText();
    record[44] = CzyNowyWzorKPiR(year);
    record[45] = CzyWzorKPiR2017(year);
    QVariantList marked;
    for (const QString& key : DBGrid->MarkedKeys())
        marked.append(key.toInt());
    record[46] = marked;
    const bool cashBasis = TPodatkiFirmy::GetCzyPITKasowy();
    record[65] = cashBasis;

    if (record[44].toBool() && CzySaWpisyWKolumnie12() &&
        !MsgBoxYesNo(QStringLiteral("W księdze znaleziono wpisy w kolumnie 12 wg wzoru obowiązującego przed 15 marca "
                                    "2007.\nCzy kontynuować?")))
        return;

    const auto period = [&](int szablon) { return OkresWydruku(record, tag, szablon, false); };
    switch (item) {
    case 14:
        CheckAccess(QStringLiteral("KP.Rap.Ksieg.KPiR"), true, 0);
        if (period(100))
            DataM->RunReport(QStringLiteral("Ksiega"), 1, record, true);
        return;
    case 16:
        CheckAccess(QStringLiteral("KP.Rap.Ksieg.ZestRoczne"), true, 0);
        if (period(0))
            DataM->RunReport(QStringLiteral("KsiegaRok"), 1, record, true);
        return;
    case 15:
        CheckAccess(QStringLiteral("KP.Rap.Ksieg.ListTranPiR"), true, 0);
        if (cashBasis && !MsgBoxYesNo(kCashBasisA))
            return;
        record[65] = false;
        DataM->RunReport(QStringLiteral("ListaTransakcjiPR"), 1, record, true);
        return;
    case 17:
        if (cashBasis && !MsgBoxYesNo(kCashBasisB))
            return;
        CheckAccess(QStringLiteral("KP.Rap.Ksieg.ListTranKwot"), true, 0);
        DataM->RunReport(QStringLiteral("ListaTransakcji"), 1, record, true);
        return;
    case 18:
        if (cashBasis && !MsgBoxYesNo(kCashBasisA))
            return;
        CheckAccess(QStringLiteral("KP.Rap.Ksieg.ListTranKwotKK"), true, 0);
        DataM->RunReport(QStringLiteral("ListaTransakcjiKK"), 1, record, true);
        return;
    case 21:
        if (statement)
            DrukujZestawienieSprzedazy(record, *statement);
        return;
    case 22: DrukujEwidencjePITKasowego(record, tag); return;
    default: return;
    }
}

void TFZapisKPVatB::DrukujRyczalt(int tag)
{
    ReportRecord record = ParametryWydruku(tag);
    TFWybierzWydruk chooser(nullptr);
    chooser.setWindowTitle(QStringLiteral("Wydruki ryczałtu.") + suffixOf(tag));
    chooser.AddReport(QStringLiteral("Ewidencja przychodów"), 19);
    chooser.AddReport(QStringLiteral("Ewidencja przychodów w rozbiciu na miesiące"), 20);
    const std::optional<TZestawienieSprzedazy> statement = CzyZestawienieSprzedazy();
    DodajZestawienieSprzedazy(chooser, statement);
    const int year = MiesiacAktualny.Rok;
    if (year > 2024)
        chooser.AddReport(QStringLiteral("Ewidencja dokumentów podlegających PIT kasowemu"), 22);
    const int item = choose(chooser);
    if (item == 0)
        return;
    const auto period = [&](int szablon) { return OkresWydruku(record, tag, szablon, true); };
    switch (item) {
    case 19:
    case 20:
        CheckAccess(QStringLiteral("KP.Rap.EPiR"), true, 0);
        if (period(item == 19 ? 100 : 0))
            DataM->RunReport(item == 19 ? QStringLiteral("EwidencjaPrzychodow") : QStringLiteral("EwidencjaPrzychodowRok"),
                             1, record, true);
        return;
    case 21:
        if (statement)
            DrukujZestawienieSprzedazy(record, *statement);
        return;
    case 22: DrukujEwidencjePITKasowego(record, tag); return;
    default: return;
    }
}

void TFZapisKPVatB::DrukujEwidencjePITKasowego(ReportRecord& record, int tag)
{
    CheckAccess(QStringLiteral("KP.Rap.Ksieg.ZestFVAT"), true, 0);
    Dormos::TOkresWydruku range;
    if (!Dormos::AskDateRange(TAktualnaFirma::ID * tag, MiesiacAktualny.Rok, range, 0))
        return;
    record[63] = range.Od;
    record[64] = range.Do;
    DataM->RunReport(QStringLiteral("PITKasowy"), 1, record, true);
}

void TFZapisKPVatB::DrukujEwidencjePiR(int tag)
{
    CheckAccess(QStringLiteral("KP.Rap.EP"), true, 0);
    ReportRecord record = ParametryWydruku(tag);
    DataM->RunReport(QStringLiteral("EwidencjaPiR"), 1, record, true);
}

void TFZapisKPVatB::BGrafikaClick(int tag)
{
    if (RodzajEwidencji == 2)
        return;
    TFWybierzWydruk chooser(nullptr);
    chooser.setWindowTitle(QStringLiteral("Graficzna prezentacja danych"));
    TFMonthQuestion months(nullptr);
    if (months.ShowModal() != QDialog::Accepted)
        return;
    const int chosenMonths = months.Result();
    chooser.AddReport(QStringLiteral("Zestawienie roczne"), 0);
    if (chooser.ShowModal() != int(mrOk))
        return;
    const bool ledger = RodzajEwidencji != 3;
    const int year = MiesiacAktualny.Rok;
    const QString suffix = tag < 0 ? QStringLiteral(" Dokumenty niezaksięgowane (w buforze)") : suffixOf(tag);
    const QString company = TAktualnaFirma::NazwaPelna.isEmpty() ? TAktualnaFirma::Nazwa : TAktualnaFirma::NazwaPelna;
    QVariantList values(6);
    values[0] = year;
    values[1] = TAktualnaFirma::ID * tag;
    values[2] = TAktualnyUzytkownik::ID;
    values[3] = ledger ? QStringLiteral("KsiegaRok") : QStringLiteral("RyczaltRok");
    // The summary to draw, as data: the chart calls it with these values bound.
    values[4] = TWywolanieWykresu{ledger ? QStringLiteral("KP_XW_RozliczenieRoczne") : QStringLiteral("KP_RW_RyczaltRok"),
                                  TAktualnaFirma::ID * tag, year, chosenMonths}
                    .ToVariant();
    values[5] = company +
                (ledger ? QStringLiteral("\r\nKsięga - zestawienie za wybrane miesiące roku  ")
                        : QStringLiteral("\r\nRyczałt - zestawienie za wybrane miesiące roku ")) +
                QString::number(year) + QStringLiteral(". ") + suffix;
    DataM->ShowChart(QStringLiteral("KsiegaRokWykres"), values);
}

void TFZapisKPVatB::BKasowyClick()
{
    if (QDate(MiesiacAktualny.Rok, MiesiacAktualny.Miesiac, 1) < QDate(TLumira::MinYearPITKasowy, 1, 1)) {
        MsgBoxStop(QStringLiteral("Widok kasowy dotyczy zapisów po 1 stycznia 2025"));
        return;
    }
    Dormos::TOkresWydruku range;
    if (!Dormos::AskDateRange(TAktualnaFirma::ID, MiesiacAktualny.Rok, range, 100))
        return;
    // The rental register has no cash-basis view.
    if (RodzajEwidencji == 2)
        return;
    ListaParametrow.AddParametr(QStringLiteral("KsiegaDataOd"), range.Od);
    ListaParametrow.AddParametr(QStringLiteral("KsiegaDataDo"), range.Do);
    DataM->OpenBrowser(RodzajEwidencji == 3 ? 179 : 178, 0, 6);
}

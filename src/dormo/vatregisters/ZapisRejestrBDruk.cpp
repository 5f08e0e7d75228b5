// The VAT register list's printouts: which ones a register offers, for which period, the rights
// that guard them and the values handed to the report.

#include <QPushButton>
#include <QShortcut>

#include "dormo/access/GlobalSpecific.h"
#include "dormo/companies/ContextLookups.h"
#include "dormo/core/Data.h"
#include "dormo/core/Globals.h"
#include "dormo/framework/Drukowanie.h"
#include "dormo/framework/WybierzWydruk.h"
#include "dormo/periods/PeriodLocks.h"
#include "dormo/vatregisters/ZapisRejestrB.h"
#include "platform/base/MsgBox.h"
#include "platform/db/ADOConnection.h"
#include "platform/grid/WFADODataSet.h"
#include "platform/reports/ReportTypes.h"
#include "platform/tools/DataCzas.h"
#include "platform/vcl/Exception.h"

namespace {

enum : int
{
    kNalezny = 1,
    kNaliczony = 2,
    kLista = 4,
    kListaKK = 5,
    kListaIOSS = 10,
    kListaOSS = 11,
};

const QString kZablokowane = QStringLiteral(
    "Nie zaktualizowano zawartości rejestru VAT\nOkres, za który chcesz sporządzić wydruk zawiera miesiące "
    "zablokowane\ni nie można zmieniać jego zawartości - wyświetlone zostaną pozycje,\nktóre znajdowały się w nim "
    "przed zablokowaniem");

const QString kKolejnosc = QStringLiteral(
    "Uwaga!|W przypadku konieczności sporządzenia wydruku, na którym zapisy będą sortowane <Bold>w innym porządku, "
    "niż według nr w rejestrze VAT</Bold>, należy uruchomić przycisk \"Rejestr za bieżący okres\", następnie "
    "posortować zapisy według żądanej kolejności, a następnie wydrukować.");
const QString kBezRenumeracji = QStringLiteral(
    "|Automatyczna renumeracja pozycji rejestrów jest <Bold>wyłączona</Bold> - zapisy nie będą więc miały przed "
    "wydrukowaniem aktualizowanych numerów w rejestrze VAT nadanych im podczas ich wprowadzania.");

TADOConnection& connection()
{
    if (!DataM || !DataM->BrowseConnection)
        throw Exception(QStringLiteral("Brak połączenia z bazą danych."));
    return *DataM->BrowseConnection;
}

QString companyName()
{
    return TAktualnaFirma::NazwaPelna.isEmpty() ? TAktualnaFirma::Nazwa : TAktualnaFirma::NazwaPelna;
}

QString companyAddress(const QDate& day)
{
    const Dormos::TAdresFirmy address = Dormos::AdresFirmy(connection(), TAktualnaFirma::ID, day);
    return address.Found ? address.Adres : QString();
}

// The print dialog's extra information for the time of one printout.
class TInformacjaWydruku
{
public:
    explicit TInformacjaWydruku(const QString& text)
    {
        if (!text.isEmpty())
            PrintDialog().ShowExtraInfo(text);
    }
    ~TInformacjaWydruku() { PrintDialog().ShowExtraInfo(QString()); }
    TInformacjaWydruku(const TInformacjaWydruku&) = delete;
    TInformacjaWydruku& operator=(const TInformacjaWydruku&) = delete;
};

} // namespace

void TFZapisRejestrB::UstawDrukowanie()
{
    // The register's printouts: the list's Ctrl+D button (kept hidden by the base list) prints
    // the booked entries, "Drukuj (bufor)" those in the buffer.
    BDrukuj->show();
    LDrukujShortcut->show();
    disconnect(BDrukuj, &QPushButton::clicked, nullptr, nullptr);
    connect(BDrukuj, &QPushButton::clicked, this, [this] { RunHandler([this] { BDrukujClick(1); }); });
    disconnect(BDrukujBufor, &QPushButton::clicked, nullptr, nullptr);
    connect(BDrukujBufor, &QPushButton::clicked, this, [this] { RunHandler([this] { BDrukujClick(-1); }); });
    auto* bufferPrint = new QShortcut(QKeySequence(QStringLiteral("Shift+Ctrl+D")), this);
    connect(bufferPrint, &QShortcut::activated, this, [this] {
        if (BDrukujBufor->isVisible() && BDrukujBufor->isEnabled())
            BDrukujBufor->click();
    });
}

TFZapisRejestrB::TOkresWydruku TFZapisRejestrB::OkresWydruku() const
{
    const int year = MiesiacAktualny.Rok;
    const int month = MiesiacAktualny.Miesiac;
    bool quarter = TAktualnaFirma::KwartalnyVAT != 0 && TAktualnaFirma::VATDrukujMiesiecznie == 0;
    // OSS is settled by quarter and IOSS by month, whatever the company's VAT period.
    if (WariantWSTO == 2)
        quarter = true;
    else if (WariantWSTO == 1)
        quarter = false;
    if (quarter)
        return {TDataCzas::KwartalVATStart(year, month).Date(), TDataCzas::KwartalVATStop(year, month).Date(),
                QStringLiteral(" za kwartał")};
    const QDate first(year, month, 1);
    return {first, first.addMonths(1).addDays(-1), QStringLiteral(" za miesiąc")};
}

void TFZapisRejestrB::BDrukujClick(int tag)
{
    const TOkresWydruku period = OkresWydruku();
    ReportRecord record = NewReportRecord();
    record[12] = period.Od.toString(Qt::ISODate);
    record[10] = period.Do.toString(Qt::ISODate);
    record[9] = IDRejestru * tag;
    record[16] = QStringLiteral("DEFAULT");
    record[0] = TAktualnaFirma::ID;
    record[2] = companyName();
    record[3] = TAktualnaFirma::NIP;
    record[1] = companyAddress(period.Do);
    record[20] = NazwaRejestru;
    record[37] = QStringLiteral("NR_ZAPISU_REJESTRU");

    TFWybierzWydruk chooser(nullptr);
    chooser.RowsCarryIds = true;
    const bool oss = WariantWSTO > 0;
    if (oss) {
        chooser.setWindowTitle(QStringLiteral("Wydruki rejestru."));
        if (WariantWSTO == 1)
            chooser.AddReport(QStringLiteral("Lista transakcji IOSS (w bieżącym filtrze)") + period.Podpis, kListaIOSS);
        else
            chooser.AddReport(QStringLiteral("Lista transakcji OSS (w bieżącym filtrze)") + period.Podpis, kListaOSS);
    } else {
        chooser.setWindowTitle(QStringLiteral("Wydruki rejestru.") +
                               (tag < 0 ? QStringLiteral(" Dokumenty niezaksięgowane (w buforze)")
                                        : QStringLiteral(" Dokumenty zaksięgowane")));
        record[30] = true;
        record[31] = true;
        // The register's margin flag as the boolean it is.
        record[15] = Marza;
        record[21] = WariantVAT7;
        if (WariantVAT7 == 1 || WariantVAT7 == 4 || WariantVAT7 == 5)
            chooser.AddReport(QStringLiteral("Rejestr VAT należny ") + period.Podpis, kNalezny);
        if (WariantVAT7 >= 2 && WariantVAT7 <= 5)
            chooser.AddReport(QStringLiteral("Rejestr VAT naliczony ") + period.Podpis, kNaliczony);
        chooser.AddReport(QStringLiteral("Lista transakcji (w bieżącym filtrze)"), kLista);
        chooser.AddReport(
            QStringLiteral("Lista transakcji (w bieżącym filtrze) z uwzględnieniem kategorii i klasyfikacji"), kListaKK);
    }

    // What is printed of a locked month is what the register held when it was locked.
    const bool locked = IsRangeLocked(TAktualnaFirma::ID, true, TDateTime(period.Od), TDateTime(period.Do));
    if (locked)
        MsgBox(kZablokowane, QStringLiteral("Informacja"), MB_OK | MB_ICONINFORMATION);
    record[6] = locked ? 1 : 0;

    if (chooser.ShowModal() != int(mrOk))
        return;
    const int item = chooser.Tag();
    if (item == 0)
        return;

    if (oss) {
        CheckAccess(QStringLiteral("KP.Rap.RejVAT.Tran"), true, 0);
        record[49] = WariantWSTO;
        record[40] = ZapytanieListy();
        record[50] = QStringLiteral(" od ") + period.Od.toString(QStringLiteral("yyyy.MM.dd")) + QStringLiteral(" do ") +
                     period.Do.toString(QStringLiteral("yyyy.MM.dd"));
        record[47] = item;
        DataM->RunReport(QStringLiteral("WSTO"), 3, record, true);
        return;
    }

    const bool bothSides = WariantVAT7 == 4 || WariantVAT7 == 5;
    switch (item) {
    case kNalezny:
    case kNaliczony: {
        const bool sales = item == kNalezny;
        CheckAccess(sales ? QStringLiteral("KP.Rap.RejVAT.Sp") : QStringLiteral("KP.Rap.RejVAT.Zak"), true, 0);
        if (bothSides) {
            record[22] = QStringLiteral("1");
            if (sales) {
                record[16] = QStringLiteral("1");
            } else {
                record[38] = QStringLiteral("NR_ZAPISU_REJESTRU_TP");
                record[37] = QStringLiteral("NR_ZAPISU_REJESTRU_TP");
            }
        }
        QString info;
        if (period.Od.year() >= 2015)
            info = kKolejnosc + (Autorenumeracja ? QString() : kBezRenumeracji);
        const TInformacjaWydruku shown(info);
        DataM->RunReport(sales ? QStringLiteral("RejestrSprzedazyVAT_201401") : QStringLiteral("RejestrZakupuVAT_201401"),
                         3, record, true);
        return;
    }
    case kLista:
    case kListaKK: {
        CheckAccess(item == kLista ? QStringLiteral("KP.Rap.RejVAT.Tran") : QStringLiteral("KP.Rap.RejVAT.TranKK"), true, 0);
        const QDate lastDay = QDate(MiesiacAktualny.Rok, MiesiacAktualny.Miesiac, 1).addMonths(1).addDays(-1);
        ReportRecord list = NewReportRecord();
        list[0] = TAktualnaFirma::ID * tag;
        list[1] = MiesiacAktualny.Rok;
        list[2] = MiesiacAktualny.Miesiac;
        list[3] = companyName();
        list[4] = companyAddress(lastDay);
        list[5] = ZapytanieListy();
        list[6] = SelectedNodesText();
        list[7] = WariantVAT7;
        list[8] = windowTitle();
        list[9] = TAktualnaFirma::NIP;
        DataM->RunReport(item == kLista ? QStringLiteral("ListaTransakcjiVAT") : QStringLiteral("ListaTransakcjiVATKK"), 1,
                         list, true);
        return;
    }
    default: return;
    }
}

QVariant TFZapisRejestrB::ZapytanieListy() const
{
    // The list's own condition with its bound values and the order the list printouts keep: the
    // report reads them as data, never as SQL text.
    QString order;
    if (WariantWSTO > 0)
        order = QStringLiteral("DATA_ZAPISU, NR_ZAPISU_REJESTRU");
    else
        order = (WariantVAT7 == 1 ? QStringLiteral("DATA_NALICZENIA_VAT") : QStringLiteral("DATA_ODBIORU_FAKTURY")) +
                QStringLiteral(", NR_ZAPISU_REJESTRU");
    QString condition = BrowseDataSet->WhereSql().trimmed();
    if (condition.startsWith(QLatin1String("where "), Qt::CaseInsensitive))
        condition = condition.mid(6);
    return QVariantMap{{QStringLiteral("Warunek"), condition},
                       {QStringLiteral("Wartosci"), BrowseDataSet->Params()},
                       {QStringLiteral("Porzadek"), order}};
}

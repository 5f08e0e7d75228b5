#include "dormo/bookkeeping/EntrySupport.h"

#include <QAction>
#include <QApplication>
#include <QDateTime>
#include <QVariant>
#include <QWidget>
#include <utility>

#include "database/procedures/Art24d.h"
#include "database/procedures/CarCosts.h"
#include "database/procedures/CashBasis.h"
#include "dormo/core/Data.h"
#include "dormo/core/Globals.h"
#include "dormo/framework/TaskDialog.h"
#include "dormo/framework/Xaml.h"
#include "platform/vcl/Exception.h"
#include "platform/editpack/PBNumEdit.h"
#include "platform/tools/AlgoTools.h"

namespace Dormos {

int PobierzIdZdarzeniaDomyslnego(int kind, int companyId)
{
    static const std::pair<int, const char*> columns[] = {
        {2, "ID_ZDARZENIA_RACHUNKI"},   {3, "ID_ZDARZENIA_AMORTYZACJA"},        {4, "ID_ZDARZENIA_ZUS"},
        {5, "ID_ZDARZENIA_DETAL"},      {10, "ID_ZDARZENIA_WKOSZTY"},           {11, "ID_ZDARZENIA_WPRZYCHODY"},
        {12, "ID_ZDARZENIA_ROZNICE_DODATNIE"}, {13, "ID_ZDARZENIA_ROZNICE_UJEMNE"}, {14, "ID_ZDARZENIA_ZUS"},
    };
    const char* column = nullptr;
    for (const auto& [k, name] : columns)
        if (k == kind)
            column = name;
    if (!column)
        return 0; // a kind without an event column has no default event
    const QVariant event = DataM->EditConnection->Scalar(
        QStringLiteral("select %1 from KP_DANE_FIRMY where ID = :firma").arg(QString::fromLatin1(column)),
        {{QStringLiteral("firma"), companyId == 0 ? TAktualnaFirma::ID : companyId}});
    return event.isNull() ? 0 : event.toInt();
}

bool CzyPITKasowy(int companyId, const QDate& date)
{
    try {
        return dormo::database::CzyPITKasowy(*DataM->EditConnection, companyId, date);
    } catch (const Exception& e) {
        throw Exception(QStringLiteral("Wystąpił błąd podczas wykonywania procedury Dormos::CzyPITKasowy.\n") +
                        e.Message);
    }
}

bool CzyKontrahentPowiazanyPITKasowym(int contractorId, const QDate& date)
{
    try {
        return dormo::database::CzyKontrahentPowiazanyPITKasowym(*DataM->EditConnection, contractorId, date);
    } catch (const Exception& e) {
        throw Exception(
            QStringLiteral("Wystąpił błąd podczas wykonywania procedury Dormos::CzyKontrahentPowiazanyPITKasowym.\n") +
            e.Message);
    }
}

bool CzyKrajowyOdDaty(bool notSettled, const QString& countrySymbol, const QDate& paymentDate)
{
    return !notSettled && paymentDate.isValid() && paymentDate >= QDate(2020, 1, 1) &&
           (countrySymbol.isEmpty() || countrySymbol == QStringLiteral("PL"));
}

void PodzielKwoteWgProcentu(double amount1, double amount2, double percent, double& part1a, double& part1b,
                            double* part2a, double* part2b)
{
    dormo::database::SplitByPercent(amount1, percent, part1a, part1b);
    if (part2a && part2b)
        dormo::database::SplitByPercent(amount2, percent, *part2a, *part2b);
}

QDate DataKoncowaOkresu(int unit, int count, const QDate& date)
{
    const QDateTime start(date, QTime(0, 0));
    switch (unit) {
    case 1: return start.addSecs(count).date();
    case 2: return start.addSecs(qint64(count) * 60).date();
    case 3: return start.addSecs(qint64(count) * 3600).date();
    case 4: return date.addDays(count);
    case 5: return date.addDays(qint64(count) * 7);
    case 6: return date.addMonths(count);
    case 7: return date.addMonths(count * 3);
    case 8: return date.addYears(count);
    default: return date;
    }
}

int PobierzIdSamochoduZapisu(int parentId)
{
    const QVariant car = DataM->EditConnection->Scalar(
        QStringLiteral("select ID_SAMOCHODU from KP_ZAPIS where IDDokumentuNadrzednego = :id and IDDokumentuNadrzednego <> 0 "
                       "order by ID limit 1"),
        {{QStringLiteral("id"), parentId}});
    return car.toInt();
}

QDate TerminKorekty24dPDOF(const QDate& documentDate, const QDate& paymentDate)
{
    return dormo::database::TerminKorekty24d(documentDate, paymentDate);
}

void ZglosBrakZdarzeniaKsiegowania(int kind)
{
    QString what;
    switch (kind) {
    case 2: what = QStringLiteral("rachunków umowy zlecenia i o dzieło"); break;
    case 3: what = QStringLiteral("amortyzacji środków trwałych"); break;
    case 4: what = QStringLiteral("składek ZUS"); break;
    case 5: what = QStringLiteral("sprzedaży zbiorczej z rejestru VAT"); break;
    case 10: what = QStringLiteral("w koszty zapisów związanych z art 24d PDOF"); break;
    case 11: what = QStringLiteral("w przychody zapisów związanych z art 24d PDOF."); break;
    case 14: what = QStringLiteral("składek PPK"); break;
    default: what = QStringLiteral("nieznanego zdarzenia o identyfikatorze nr ") + QString::number(kind); break;
    }
    const QString help = QStringLiteral(
        "Konfiguracja parametrów księgowania|W programie wykorzystywane są automaty księgujące niektóre zdarzenia "
        "gospodarcze. Do ich prawidłowego działania muszą być przypisane rodzaje zdarzeń gospodarczych z kartoteki. "
        "Takiego przypisania dokonuje się w oknie \"Edycja parametrów księgowania\", które otwiera się z opcji "
        "„Konfiguracja\\Parametry księgowania”.|Dla księgi przychodów i rozchodów dostępna jest konfiguracja "
        "wszystkich rodzajów automatycznych księgowań tj.: lista płac, rachunki do umów cywilno – prawnych, składki "
        "ZUS, amortyzacja ,koszty samochodu, księgowanie detalu|Przypisania rodzajów zdarzeń gospodarczych do "
        "poszczególnych księgowań dokonuje się przez naciśnięcie przycisku [Wybierz] lub użycie kombinacji klawiszy "
        "{Ctrl+ numer opcji} i wybranie odpowiedniego odpowiedniej pozycji z kartoteki rodzajów zdarzeń "
        "gospodarczych.");
    const int answer = ShowTaskDialog(
        64, TDCBF_YES_BUTTON | TDCBF_NO_BUTTON,
        QStringLiteral("Zdefiniowanie zdarzeń gospodarczych dla najczęstszych operacji jest konieczne, aby móc sprawnie "
                       "wprowadzać dokumenty do bazy danych programu"),
        QStringLiteral("Uwaga"),
        QStringLiteral("Nie zdefiniowano zdarzenia gospodarczego dla księgowania ") + what +
            QStringLiteral(".<LineBreak/>Czy chcesz zdefiniować to zdarzenie teraz?"),
        QStringLiteral("Powiedz mi więcej"), BuildXamlMessage(help, 0));
    if (answer != IDYES)
        return;
    // The main window's own command, with its rights check.
    for (QWidget* window : QApplication::topLevelWidgets())
        if (auto* command = window->findChild<QAction*>(QStringLiteral("mParametryKsiegowania"))) {
            command->trigger();
            return;
        }
}

bool IsFocusedInFrame(const QWidget* frame, QObject* sender)
{
    const auto* widget = qobject_cast<QWidget*>(sender);
    if (!frame || !widget || !frame->isAncestorOf(widget))
        return false;
    // An amount edit counts while it takes typed text: amounts copied by code name their own
    // edits too, but nobody types there.
    if (const auto* edit = qobject_cast<const TPBNumEdit*>(widget))
        return edit->TakingTypedText() || edit->hasFocus();
    return widget->hasFocus();
}

} // namespace Dormos

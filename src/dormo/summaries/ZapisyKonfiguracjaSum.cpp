#include "dormo/summaries/ZapisyKonfiguracjaSum.h"

#include <array>
#include <cmath>

#include <QColor>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QPalette>
#include <QPushButton>
#include <QRadioButton>
#include <QTextEdit>
#include <QVBoxLayout>

#include "dormo/bookkeeping/CompanyTax.h"
#include "dormo/bookkeeping/LedgerTemplate.h"
#include "dormo/companies/ContextLookups.h"
#include "dormo/core/Data.h"
#include "dormo/core/Globals.h"
#include "dormo/core/Scoped.h"
#include "dormo/core/WindowRegistry.h"
#include "dormo/framework/FormTools.h"
#include "dormo/framework/TextStatement.h"
#include "dormo/framework/Wyniki.h"
#include "dormo/summaries/KontrolkiSumowania.h"
#include "dormo/summaries/OtwarcieDeklaracji.h"
#include "platform/base/MsgBox.h"
#include "platform/db/ADOConnection.h"
#include "platform/tools/AlgoTools.h"
#include "platform/tools/DataCzas.h"
#include "platform/tools/ListaParametrow.h"
#include "platform/tools/Lumira.h"
#include "platform/vcl/Exception.h"

namespace {

TADOConnection& connection()
{
    if (!DataM || !DataM->EditConnection)
        throw Exception(QStringLiteral("Brak połączenia z bazą danych"));
    return *DataM->EditConnection;
}

// One row of KP_KsiegaSumowanie: the column (or the row's place), the range's amount and the
// year to date's.
struct TWierszSumy
{
    int Kolumna = 0;
    double Kwota = 0.0;
    double KwotaRok = 0.0;
};

// The report's lines, plain or bold, in the window-text colour.
class TRaport
{
public:
    explicit TRaport(QTextEdit* memo) : m_memo(memo), m_colour(memo->palette().color(QPalette::WindowText)) {}

    void Line(const QString& text) { TFormTools::REAddLine(m_memo, text, m_colour); }
    void Bold(const QString& text) { TFormTools::REAddLine(m_memo, text, m_colour, TFormTools::fsBold); }
    void Rule(int length) { Bold(QStringLiteral(" ") + QString(length, u'=')); }

private:
    QTextEdit* m_memo;
    QColor m_colour;
};

QString dayMonth(const QDate& date) { return date.toString(QStringLiteral("dd.MM")); }

QString amount(double value) { return Format(QStringLiteral("%13.2n"), {value}); }

// The range's and the year to date's values of a running total.
using TPara = std::array<double, 2>;

void ledgerLayout(TRaport& raport, const QList<TWierszSumy>& rows, const QDate& od, const QDate& doDnia,
                  bool nowyWzor)
{
    raport.Bold(QStringLiteral("  Kol              Określenie                ") + dayMonth(od) + QStringLiteral(" - ") +
                dayMonth(doDnia) + QStringLiteral("     01.01 - ") + dayMonth(doDnia));
    raport.Rule(75);
    TPara przychody{}, koszty{}, wydatki{}, limit{}, przekroczenie{}, niewykorzystanie{};
    const auto row = [&](int number, const QString& label, const TPara& values) {
        raport.Line(Format(QStringLiteral("%4d  %-39s%13.2n    %13.2n"), {number, label, values[0], values[1]}));
    };
    const auto total = [&](const QString& number, const QString& label, const TPara& values) {
        raport.Line(Format(QStringLiteral("%4s  %-39s%13.2n    %13.2n"), {number, label, values[0], values[1]}));
    };
    const auto add = [](TPara& to, const TPara& values) {
        to[0] += values[0];
        to[1] += values[1];
    };
    const bool before2007 = od < QDate(2007, 1, 1) && doDnia < QDate(2007, 1, 1);
    for (const TWierszSumy& r : rows) {
        const TPara values{r.Kwota, r.KwotaRok};
        if (nowyWzor && r.Kolumna == 12)
            continue;
        QString label;
        switch (r.Kolumna) {
        case 7: label = QStringLiteral("Przychód ze sprzedaży towarów"); add(przychody, values); break;
        case 8: label = QStringLiteral("Pozostałe przychody"); add(przychody, values); break;
        case 10: label = QStringLiteral("Zakup towarów handlowych"); add(koszty, values); break;
        case 11: label = QStringLiteral("Koszty uboczne zakupu"); add(koszty, values); break;
        case 12:
            label = before2007 ? QStringLiteral("Koszty reprezentacji i reklamy") : QStringLiteral("Koszty reklamy");
            add(wydatki, values);
            add(koszty, values);
            for (int i = 0; i < 2; ++i) {
                limit[i] = 0.0025 * przychody[i];
                if (values[i] > limit[i])
                    przekroczenie[i] = values[i] - limit[i];
                else
                    niewykorzystanie[i] = limit[i] - values[i];
            }
            break;
        case 13: label = QStringLiteral("Koszty wynagrodzenia w gotówce"); add(wydatki, values); add(koszty, values); break;
        case 14: label = QStringLiteral("Pozostałe wydatki"); add(wydatki, values); add(koszty, values); break;
        case 16: label = QStringLiteral("Inne"); break;
        case 17: break;
        default: continue; // no column of the ledger: nothing to print it under
        }
        if (r.Kolumna != 17)
            row(nowyWzor && r.Kolumna > 12 ? r.Kolumna - 1 : r.Kolumna, label, values);
        switch (r.Kolumna) {
        case 8: row(9, QStringLiteral("Razem przychody"), przychody); break;
        case 12:
            if (before2007) {
                total(QString(), QStringLiteral("Limit 0.25% sumy z kolumny 9"), limit);
                total(QString(), QStringLiteral("Kwota przekroczenia limitu"), przekroczenie);
                total(QString(), QStringLiteral("Kwota niewykorzystania limitu"), niewykorzystanie);
            }
            break;
        case 14:
            total(nowyWzor ? QStringLiteral("14") : QStringLiteral("15"),
                  nowyWzor ? QStringLiteral("Razem wydatki (12 - 13)") : QStringLiteral("Razem wydatki (12 - 14)"), wydatki);
            total(QString(), nowyWzor ? QStringLiteral("Razem koszty (10 - 13)") : QStringLiteral("Razem koszty (10 - 14)"),
                  koszty);
            total(QString(), QStringLiteral("DOCHÓD"), {przychody[0] - koszty[0], przychody[1] - koszty[1]});
            break;
        case 17:
            raport.Line(Format(QStringLiteral("%4s  %-39s%13d    %13d"),
                               {QString(), QStringLiteral("Ilość dokumentów "), qint64(std::trunc(r.Kwota)),
                                qint64(std::trunc(r.KwotaRok))}));
            break;
        default: break;
        }
    }
    raport.Rule(75);
}

// The two registers' heading: the literal percent signs between the dates are the report's own.
void registerHeading(TRaport& raport, const QDate& od, const QDate& doDnia)
{
    raport.Bold(QStringLiteral("      Określenie               ") + dayMonth(od) + QStringLiteral(" % ") + dayMonth(doDnia) +
                QStringLiteral("    01.01 % ") + dayMonth(doDnia));
    raport.Rule(60);
}

// The row at the place (0 based); a row the procedure did not give counts as zero.
TWierszSumy rowAt(const QList<TWierszSumy>& rows, int place)
{
    return place < rows.size() ? rows[place] : TWierszSumy{};
}

void flatRateLayout(TRaport& raport, const QList<TWierszSumy>& rows, const QDate& od, const QDate& doDnia)
{
    // The rate positions of the six rows, in the procedure's order; the sixth is the 10 % revenue.
    static constexpr int positions[] = {5, 4, 1, 2, 3, 6};
    const auto rate = [](int place) { return TStawkiRyczaltu::Stawki[size_t(positions[place] - 1)].Wartosc; };
    const auto rateText = [&](int place) { return Format(QStringLiteral("%4.1n"), {rate(place)}); };
    registerHeading(raport, od, doDnia);
    TPara revenue{};
    for (int place = 0; place < 5; ++place) {
        const TWierszSumy r = rowAt(rows, place);
        raport.Line(QStringLiteral(" Przychód opodatkowany ") + rateText(place) + QStringLiteral(" %  ") + amount(r.Kwota) +
                    QStringLiteral("    ") + amount(r.KwotaRok));
        revenue[0] += r.Kwota;
        revenue[1] += r.KwotaRok;
    }
    raport.Line(QStringLiteral(" Przychód ogółem               ") + amount(revenue[0]) + QStringLiteral("    ") +
                amount(revenue[1]));
    const TWierszSumy tenPercent = rowAt(rows, 5);
    raport.Line(QStringLiteral(" Przychód 10 %                 ") + amount(tenPercent.Kwota) + QStringLiteral("    ") +
                amount(tenPercent.KwotaRok));
    raport.Rule(60);
    TPara tax{};
    for (int place = 0; place < 6; ++place) {
        const TWierszSumy r = rowAt(rows, place);
        const TPara taxes{TAlgoTools::Round(r.Kwota * rate(place) * 0.01, 0.01),
                          TAlgoTools::Round(r.KwotaRok * rate(place) * 0.01, 0.01)};
        raport.Line(QStringLiteral(" Podatek w stawce      ") + rateText(place) + QStringLiteral(" %  ") + amount(taxes[0]) +
                    QStringLiteral("    ") + amount(taxes[1]));
        tax[0] += taxes[0];
        tax[1] += taxes[1];
    }
    raport.Line(QStringLiteral(" Podatek ogółem                ") + amount(tax[0]) + QStringLiteral("    ") + amount(tax[1]));
    raport.Rule(60);
}

void rentalLayout(TRaport& raport, const QList<TWierszSumy>& rows, const QDate& od, const QDate& doDnia)
{
    registerHeading(raport, od, doDnia);
    const TWierszSumy revenue = rowAt(rows, 0);
    const TWierszSumy expense = rowAt(rows, 1);
    raport.Line(QStringLiteral(" Przychód                      ") + amount(revenue.Kwota) + QStringLiteral("    ") +
                amount(revenue.KwotaRok));
    raport.Line(QStringLiteral(" Rozchód                       ") + amount(expense.Kwota) + QStringLiteral("    ") +
                amount(expense.KwotaRok));
    raport.Line(QStringLiteral(" Dochód                        ") + amount(revenue.Kwota - expense.Kwota) +
                QStringLiteral("    ") + amount(revenue.KwotaRok - expense.KwotaRok));
    raport.Rule(60);
}

// The caption of the results window and the report's heading by record kind.
struct TNaglowek
{
    QString Tytul;
    QString Naglowek;
};

TNaglowek naglowek(int rodzaj)
{
    switch (rodzaj) {
    case 1: return {QStringLiteral("Sumowanie Księgi"), QStringLiteral(" SUMOWANIE KSIĘGI. ")};
    case 2:
        return {QStringLiteral("Sumowanie Ewidencji Przychodów i Rozchodów"),
                QStringLiteral(" SUMOWANIE EWIDENCJI PRZYCHODÓW I ROZCHODÓW. ")};
    case 3: return {QStringLiteral("Sumowanie Ewidencji przychodów"), QStringLiteral("  SUMOWANIE EWIDENCJI PRZYCHODÓW. ")};
    default: return {};
    }
}

} // namespace

TFZapisyKonfiguracjaSum::TFZapisyKonfiguracjaSum(QWidget* owner) : TFFormatka(owner)
{
    setObjectName(QStringLiteral("FZapisyKonfiguracjaSum"));
    setWindowTitle(QStringLiteral("Sumowanie miesięczne"));
    Belka->hide();
    auto* layout = new QVBoxLayout(Client);

    const TKontrolkiSumowania controls = KontrolkiSumowania(Client, QStringLiteral(" Sumowanie dla "), true);
    GSumowanie = controls.GSumowanie;
    LOd = controls.LOd;
    LDo = controls.LDo;
    EDataOd = controls.EDataOd;
    EDataDo = controls.EDataDo;
    rgJakieSumowac = controls.rgJakieSumowac;
    rgZaksiegowane = controls.rgZaksiegowane;
    rgNiezaksiegowane = controls.rgNiezaksiegowane;
    GVAT = controls.GVAT;
    BNalezny = controls.BNalezny;
    BNaliczony = controls.BNaliczony;
    layout->addWidget(GSumowanie);
    layout->addWidget(rgJakieSumowac);
    // The posted entries are what every summing offers.
    rgJakieSumowac->hide();
    layout->addStretch(1);
    layout->addWidget(GVAT);

    BOK->setText(QStringLiteral("Oblicz"));
    BAnuluj->setText(QStringLiteral("Zamknij"));
    resize(400, 393);
}

int TFZapisyKonfiguracjaSum::JakieSumowac() const { return rgNiezaksiegowane->isChecked() ? 1 : 0; }

QString TFZapisyKonfiguracjaSum::JakieSumowacTekst() const
{
    return (rgNiezaksiegowane->isChecked() ? rgNiezaksiegowane : rgZaksiegowane)->text();
}

void TFZapisyKonfiguracjaSum::showEvent(QShowEvent* event)
{
    TFFormatka::showEvent(event);
    FormShow();
}

void TFZapisyKonfiguracjaSum::FormShow()
{
    EDataOd->setFocus();
    // A day of 0 (or none) is no day.
    const TDateTime od = GetParametrDate(ListaParametrow, QStringLiteral("KsiegaDataOd"), TDateTime());
    const TDateTime doDnia = GetParametrDate(ListaParametrow, QStringLiteral("KsiegaDataDo"), TDateTime());
    if (IdRejestru == -1)
        return;
    if (int(od.Val) != 0 && int(doDnia.Val) != 0) {
        EDataOd->setDate(od.Date());
        EDataDo->setDate(doDnia.Date());
    } else if (TAktualnaFirma::KwartalnyVAT != 0 && IdRejestru > 0) {
        EDataOd->setDate(TDataCzas::KwartalVATStart(MiesiacAktualny.Rok, MiesiacAktualny.Miesiac).Date());
        EDataDo->setDate(TDataCzas::NextKwartalStart(MiesiacAktualny.Rok, MiesiacAktualny.Miesiac).Date().addDays(-1));
    } else {
        const QDate first(MiesiacAktualny.Rok, MiesiacAktualny.Miesiac, 1);
        EDataOd->setDate(first);
        EDataDo->setDate(first.addMonths(1).addDays(-1));
    }
}

int TFZapisyKonfiguracjaSum::WybierzZakresDat(const QString& caption, QDate& od, QDate& doDnia)
{
    setWindowTitle(caption);
    IdRejestru = -1;
    GVAT->hide();
    EDataOd->setDate(od);
    EDataDo->setDate(doDnia);
    const int result = ShowModal();
    od = EDataOd->date();
    doDnia = EDataDo->date();
    return result;
}

int TFZapisyKonfiguracjaSum::SumujZapisy(const QString& caption, int registerId, bool kasowe)
{
    setWindowTitle(caption);
    IdRejestru = registerId;
    if (IdRejestru > 0) {
        auto rows = connection().Query(
            QStringLiteral("select wariant_vat7, nazwa, rodzaj_dokumentu from KP_rejestr_vat where ID = :id"),
            {{QStringLiteral("id"), IdRejestru}});
        if (rows && !rows->AtEnd()) {
            WariantVAT7 = rows->Value(0).toInt();
            NazwaRejestru = rows->Value(1).toString();
        }
    }
    if (WariantVAT7 == 4 || WariantVAT7 == 5) {
        GVAT->show();
    } else {
        GVAT->hide();
        resize(width(), Panel1->height() + GSumowanie->height() + GSumowanie->y() + 30);
    }
    const int result = ShowModal();
    if (result != mrOk)
        return result;
    {
        TWaitCursor wait;
        if (IdRejestru > 0) {
            if (WariantVAT7 == 1)
                SumujRejestrSprzedazy();
            else if ((WariantVAT7 == 4 || WariantVAT7 == 5) && BNalezny->isChecked())
                SumujVATNalezny();
            else
                SumujRejestrZakupu();
        } else if (!SumujKsiege(kasowe)) {
            return 0;
        }
        TFWyniki& results = ResultsWindow();
        results.Panel1->setVisible(true);
        const QString title = IdRejestru != 0 ? QStringLiteral("Sumowanie rejestru VAT")
                                              : naglowek(rodzajWRoku(EDataOd->date().year())).Tytul;
        if (!title.isEmpty())
            results.setWindowTitle(title);
    }
    ResultsWindow().ShowResults();
    return result;
}

int TFZapisyKonfiguracjaSum::rodzajWRoku(int year) const
{
    return Dormos::IdRodzaju(connection(), TAktualnaFirma::ID, QStringLiteral("D"), QDate(year, 1, 1));
}

int TFZapisyKonfiguracjaSum::typDeklaracjiSumowania(int rodzaj, bool kasowe) const
{
    const QDate month(MiesiacAktualny.Rok, MiesiacAktualny.Miesiac, 1);
    if (rodzaj == 1 && MiesiacAktualny.Rok >= TLumira::MinYearPITKasowy)
        return kasowe ? 506 : 501;
    if (CzyWzorKPiR2017(EDataOd->date().year()) && month > DataFormularzySumowania)
        return 501;
    if (rodzaj == 3 && month > DataFormularzySumowania)
        return TPodatkiFirmy::GetCzyPITKasowy() ? 507 : 504;
    return 0;
}

bool TFZapisyKonfiguracjaSum::SumujKsiege(bool kasowe)
{
    const QDate od = EDataOd->date();
    const QDate doDnia = EDataDo->date();
    // A failing check raises: summing across a change of activity is never a fallback.
    switch (Dormos::CzyZmianaDzialalnosci(TAktualnaFirma::ID, od.year(), doDnia.year())) {
    case 1:
        MsgBoxStop(QStringLiteral("W podanym okresie nastąpiła zmiana charakteru działalności.\nNie można dokonać "
                                  "sumowania w takim przedziale dat."));
        return false;
    case -1:
        MsgBoxStop(QStringLiteral("Brak jest dokładnych informacji odnośnie charakteru działalności w zadanym okresie.\n"
                                  "Należy je uzupełnić w formatce firmy. Nie można dokonać sumowania w takim przedziale "
                                  "dat."));
        return false;
    default: break;
    }
    const int rodzaj = rodzajWRoku(od.year());
    if (const int typ = typDeklaracjiSumowania(rodzaj, kasowe); typ != 0) {
        TOtwarcieDeklaracji deklaracja;
        deklaracja.Typ = typ;
        deklaracja.Osoba = JakieSumowac();
        deklaracja.OkresOd = od;
        deklaracja.OkresDo = doDnia;
        OpenEDeclaration(deklaracja);
        return false;
    }

    TFWyniki& results = ResultsWindow();
    results.Memo->clear();
    TRaport raport(results.Memo);
    raport.Line(QStringLiteral(" ") + TAktualnaFirma::NazwaPelna);
    const TNaglowek heading = naglowek(rodzaj);
    if (!heading.Tytul.isEmpty()) {
        results.setWindowTitle(heading.Tytul);
        raport.Bold(heading.Naglowek + QStringLiteral("\r\n Rok ") + QString::number(od.year()) +
                    QStringLiteral(".\r\n Dokumenty ") + JakieSumowacTekst());
    }
    raport.Line(QString());

    // The buffer's entries carry the company's id with a minus sign.
    const int owner = JakieSumowac() == 1 ? -TAktualnaFirma::ID : TAktualnaFirma::ID;
    auto result = connection().ExecProc(QStringLiteral("KP_KsiegaSumowanie"),
                                        {owner, od.toString(Qt::ISODate), doDnia.addDays(1).toString(Qt::ISODate), rodzaj});
    QList<TWierszSumy> rows;
    for (; result && !result->AtEnd(); result->Next())
        rows.append({result->Value(0).toInt(), result->Value(1).toDouble(), result->Value(2).toDouble()});
    if (rows.isEmpty())
        return true;
    switch (rodzaj) {
    case 1: ledgerLayout(raport, rows, od, doDnia, CzyNowyWzorKPiR(od.year()) || CzyWzorKPiR2017(od.year())); break;
    case 2: rentalLayout(raport, rows, od, doDnia); break;
    case 3: flatRateLayout(raport, rows, od, doDnia); break;
    default: break;
    }
    return true;
}

#include "moc_ZapisyKonfiguracjaSum.cpp"

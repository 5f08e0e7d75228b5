#include "dormo/ledger/WykresRoczny.h"

#include <algorithm>

#include <QLocale>
#include <QPainter>
#include <QVariantMap>

#include "platform/base/UiService.h"
#include "platform/db/ADOConnection.h"
#include "platform/reports/ReportRegistry.h"
#include "platform/vcl/Exception.h"

TFWykresRoczny::TFWykresRoczny(const QString& title, QList<TMiesiacWykresu> months, bool costs, QWidget* owner)
    : QDialog(owner)
    , Tytul(title)
    , Miesiace(std::move(months))
    , PokazKoszty(costs)
{
    setObjectName(QStringLiteral("FWykresRoczny"));
    setWindowTitle(QStringLiteral("Zestawienie roczne"));
    resize(900, 520);
}

void TFWykresRoczny::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    const QRect plot = rect().adjusted(70, 60, -20, -50);
    p.drawText(rect().adjusted(10, 5, -10, 0), Qt::AlignHCenter | Qt::AlignTop, Tytul);
    double top = 0;
    for (const TMiesiacWykresu& m : Miesiace)
        top = std::max({top, m.Przychod, PokazKoszty ? m.Koszty : 0.0});
    if (top <= 0)
        top = 1;
    p.drawLine(plot.bottomLeft(), plot.bottomRight());
    p.drawLine(plot.bottomLeft(), plot.topLeft());
    const QLocale pl(QLocale::Polish, QLocale::Poland);
    p.drawText(QRect(0, plot.top() - 8, 66, 16), Qt::AlignRight, pl.toString(top, 'f', 2));
    const int n = std::max<int>(1, int(Miesiace.size()));
    const int slot = plot.width() / n;
    const int bar = std::max(4, slot / (PokazKoszty ? 3 : 2));
    for (int i = 0; i < Miesiace.size(); ++i) {
        const TMiesiacWykresu& m = Miesiace[i];
        const int x = plot.left() + i * slot + slot / 2 - (PokazKoszty ? bar : bar / 2);
        const auto column = [&](double value, int at, const QColor& colour) {
            const int h = int(plot.height() * std::max(0.0, value) / top);
            p.fillRect(QRect(at, plot.bottom() - h, bar, h), colour);
        };
        column(m.Przychod, x, QColor(0x2e, 0x7d, 0x32));
        if (PokazKoszty)
            column(m.Koszty, x + bar, QColor(0xc6, 0x28, 0x28));
        p.drawText(QRect(plot.left() + i * slot, plot.bottom() + 4, slot, 16), Qt::AlignHCenter,
                   pl.standaloneMonthName(m.Miesiac, QLocale::ShortFormat));
    }
    p.fillRect(QRect(plot.left(), height() - 22, 12, 12), QColor(0x2e, 0x7d, 0x32));
    p.drawText(QPoint(plot.left() + 16, height() - 11), Legenda);
    if (PokazKoszty) {
        p.fillRect(QRect(plot.left() + 110, height() - 22, 12, 12), QColor(0xc6, 0x28, 0x28));
        p.drawText(QPoint(plot.left() + 126, height() - 11), QStringLiteral("Koszty"));
    }
}

QVariant TWywolanieWykresu::ToVariant() const
{
    return QVariantMap{{QStringLiteral("Procedura"), Procedura},
                       {QStringLiteral("Wlasciciel"), Wlasciciel},
                       {QStringLiteral("Rok"), Rok},
                       {QStringLiteral("Miesiace"), Miesiace}};
}

TWywolanieWykresu TWywolanieWykresu::FromVariant(const QVariant& value)
{
    const QVariantMap map = value.toMap();
    TWywolanieWykresu call{map.value(QStringLiteral("Procedura")).toString(),
                           map.value(QStringLiteral("Wlasciciel")).toInt(), map.value(QStringLiteral("Rok")).toInt(),
                           map.value(QStringLiteral("Miesiace")).toInt()};
    // Only the two summaries may feed a chart: nothing the caller passes picks another procedure.
    if (call.Procedura != QLatin1String("KP_XW_RozliczenieRoczne") && call.Procedura != QLatin1String("KP_RW_RyczaltRok") &&
        call.Procedura != QLatin1String("KP_STW_Amortyzacja"))
        throw Exception(QStringLiteral("Wykres nie obsługuje zestawienia ") + call.Procedura + u'.');
    return call;
}

void RegisterYearlyChart()
{
    ReportPlugin chart;
    chart.PokazWykres = [](TADOConnection* connection, QVariantList& values) {
        if (!connection)
            throw Exception(QStringLiteral("Brak połączenia z bazą danych."));
        const TWywolanieWykresu call = TWywolanieWykresu::FromVariant(values.value(4));
        const bool ledger = call.Procedura == QLatin1String("KP_XW_RozliczenieRoczne");
        QList<TMiesiacWykresu> months;
        for (auto rows = connection->ExecProc(call.Procedura, {call.Wlasciciel, call.Rok, call.Miesiace});
             rows && !rows->AtEnd(); rows->Next())
            months.append({rows->Value(0).toInt(), rows->Value(1).toDouble(), ledger ? rows->Value(2).toDouble() : 0.0});
        TFWykresRoczny form(values.value(5).toString(), months, ledger);
        if (call.Procedura == QLatin1String("KP_STW_Amortyzacja"))
            form.Legenda = QStringLiteral("Amortyzacja");
        UiService::Current().RunModal(form);
    };
    RegisterReportPlugin(QStringLiteral("KsiegaRokWykres"), chart);
}

#include "moc_WykresRoczny.cpp"

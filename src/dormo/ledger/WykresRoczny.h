#pragma once
// The yearly chart of the ledger or the flat-rate register, report "KsiegaRokWykres": per chosen
// month the revenue and the costs (the flat-rate register: its revenue; the fixed assets: the
// booked depreciation), drawn as bars.

#include <QDialog>
#include <QList>
#include <QString>

class TADOConnection;

struct TMiesiacWykresu
{
    int Miesiac = 0;
    double Przychod = 0;
    double Koszty = 0;
};

class TFWykresRoczny : public QDialog
{
    Q_OBJECT
public:
    explicit TFWykresRoczny(const QString& title, QList<TMiesiacWykresu> months, bool costs,
                            QWidget* owner = nullptr);

    QString Tytul;
    QList<TMiesiacWykresu> Miesiace;
    bool PokazKoszty = true;
    // What the first bars stand for.
    QString Legenda = QStringLiteral("Przychód");

protected:
    void paintEvent(QPaintEvent* event) override;
};

// The values of a chart's call: the procedure (KP_XW_RozliczenieRoczne, KP_RW_RyczaltRok or the
// fixed assets' KP_STW_Amortyzacja) with its owner, year and months, handed to the chart as data
// rather than as statement text.
struct TWywolanieWykresu
{
    QString Procedura;
    int Wlasciciel = 0;
    int Rok = 0;
    int Miesiace = 0;

    QVariant ToVariant() const;
    static TWywolanieWykresu FromVariant(const QVariant& value);
};

// Registers the chart with the report registry.
void RegisterYearlyChart();

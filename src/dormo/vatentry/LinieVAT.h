#pragma once
// The VAT lines tab of an entry: a header, the fourteen lines of the Polish rates in a scrolling
// area (ten full lines, four net-only lines) and the sum line under them. The lines do their own
// arithmetic and the sum reads and writes the per-rate columns; this page ties every line to the
// sum and offers the operations on all lines at once.

#include <vector>

#include <QFrame>

class QLabel;
class QScrollArea;
class TLiniaVATNetto;
class TLiniaVATPelna;
class TLiniaVATSuma;

class TLinieVAT : public QFrame
{
    Q_OBJECT
public:
    explicit TLinieVAT(QWidget* parent = nullptr);

    QFrame* Naglowek;
    QLabel* InfoLabel;
    QScrollArea* Stawki;
    TLiniaVATPelna* Stawka23;
    TLiniaVATPelna* Stawka22;
    TLiniaVATPelna* Stawka12;
    TLiniaVATPelna* Stawka8;
    TLiniaVATPelna* Stawka7;
    TLiniaVATPelna* Stawka65;
    TLiniaVATPelna* Stawka6;
    TLiniaVATPelna* Stawka5;
    TLiniaVATPelna* Stawka4;
    TLiniaVATPelna* Stawka3;
    TLiniaVATNetto* Stawka0;
    TLiniaVATNetto* StawkaZW;
    TLiniaVATNetto* StawkaNP;
    TLiniaVATNetto* StawkaOO;
    TLiniaVATSuma* Suma;

    bool PrzeliczajZawsze = false;

    // Every line cleared, the totals recomputed, the page laid out again.
    void Clear();
    void SetRecalcOnAnyChange(bool always);
    // The lines only; the sum keeps its state.
    void SetLinesEnabled(bool enabled);
    // A note at the right of the header; an empty text hides it.
    void SetInfo(const QString& text);

    const std::vector<TLiniaVATPelna*>& FullLines() const { return m_full; }
    const std::vector<TLiniaVATNetto*>& NetLines() const { return m_net; }

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void layOut();
    // The scrolled area is as tall as the shown lines reach.
    void fitLines();

    QWidget* m_lines = nullptr;
    std::vector<TLiniaVATPelna*> m_full;
    std::vector<TLiniaVATNetto*> m_net;
};

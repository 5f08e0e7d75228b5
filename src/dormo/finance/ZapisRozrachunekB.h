#pragma once
// The chooser of the entries a financial document pays (kind 111, "Wybierz rozliczane
// dokumenty"): the open entries of the document's party, of the current company and currency, on
// the side of the document's direction. Marking them shows what would remain of the document.
// It reads on the connection of the document form's command, so what the form has settled in
// its open transaction shows.

#include "dormo/framework/Browser.h"

class QLabel;
class TPBNumEdit;

class TFZapisRozrachunekB : public TFBrowser
{
    Q_OBJECT
public:
    static constexpr int Kind = 111;

    // Filled by the caller before it opens the chooser.
    static inline double AmountToSettle = 0;
    // 1: money received (revenue-side entries); any other: money paid (cost-side entries).
    static inline int Direction = 0;
    static inline QString PartyType;
    static inline int PartyId = 0;
    static inline QString Currency = QStringLiteral("PLN");

    explicit TFZapisRozrachunekB(QWidget* owner = nullptr);

    QLabel* LDoRozliczenia;
    TPBNumEdit* EDoRozliczenia;
    QLabel* LPozostalo;
    TPBNumEdit* EPozostalo;

    // The condition of the direction for a kind of records (1 ledger, 2 rental, 3 flat rate).
    static QString DirectionCondition(int direction, int recordsKind);

    QString SelectRecord(const QString& initialKey, TADOCommand* command, QStringList* marked,
                         bool inTransaction) override;
    // The chooser keeps its own caption rather than the generic "Wybierz …" of a selection.
    void SetCaption(const QString& caption) override;

public Q_SLOTS:
    void DBGridChangeCheckStateRozrachunki();

private:
    bool m_foreign = false;
};

void RegisterSettlementChooser();

#pragma once
// The numbering templates of the current company (kind 61, "Szablony numeracji dokumentów"):
// one row per numbering kind (the fixed kinds, then each internal-document source the company
// sees) with its template and automatic-numbering flag, all saved at once on OK. The settings of
// the fixed kinds and of the shared sources go to the company's row of KP_DANE_FIRMY, those of a
// company's own source to its KP_ZRODLO_DW row. Counters chosen in the editor ("&Ustaw kolejny
// numer") are written at once while the company has no settings row yet (the window then runs
// without a transaction), and otherwise with the window's save, so an open window never holds a
// counter that other workstations draw from.

#include <optional>

#include <QHash>
#include <QList>
#include <QString>
#include <QVariant>

#include "dormo/framework/FormatkaEdit.h"

class QGroupBox;
class QLabel;
class QPushButton;
class QScrollArea;
class QVBoxLayout;

class TFSzablony : public TFFormatkaEdit
{
    Q_OBJECT
public:
    explicit TFSzablony(QWidget* owner = nullptr);

    static constexpr int Kind = 61;

    struct Row
    {
        int Kind = 0;       // the numbering kind: a fixed kind (< 0) or a source's id
        int SourceType = 0; // a source's type (0 for a company's own source)
        bool OwnSource = false;
        QString Caption;
        QString Template;
        bool Auto = false;
        // A shared source nothing has set yet: it reads "Numeracja Ręczna", not the manual text
        // of a kind that was given its template.
        bool Unset = false;
        QLabel* LCaption = nullptr;
        QLabel* LSzablon = nullptr;
        QPushButton* BKonfiguruj = nullptr;
    };

    QGroupBox* gbPlace;
    QGroupBox* gbInne;
    QGroupBox* gbDowodyWewnetrzne;
    QScrollArea* sbDowodyWewnetrzne;

    // The row of a numbering kind, or null.
    Row* RowOf(int kind);
    const QList<Row>& Rows() const { return m_rows; }

    // The default template of a source type ("DW #/$$$$" for 1 …); empty when it has none.
    static QString DefaultTemplate(int sourceType);
    // The column prefix of a row: the fixed kind's, or the source type's for a shared source.
    static QString PrefixOf(const Row& row);

    static const QString& InsertSql();
    static const QString& UpdateSql();

public Q_SLOTS:
    void BKonfigurujClick(int kind);

protected:
    void PrepareForm(bool prepare) override;
    void ApplyChanges(TParameters* parameters) override;

private:
    Row& addRow(QWidget* parent, QVBoxLayout* layout, int kind, const QString& caption);
    void showRow(Row& row);
    // The counter of a kind and period: the value chosen in this window, else the stored one.
    std::optional<int> counter(int kind, int year, int month);
    // Keeps the chosen counter for the save, or writes it at once when there is no transaction.
    void setCounter(int kind, int year, int month, int number);
    void writeCounter(int kind, int year, int month, int number);

    struct Counter
    {
        int Kind;
        int Year;
        int Month;
        int Number;
    };
    QList<Row> m_rows;
    QList<Counter> m_counters;
    QVBoxLayout* m_sourceLayout = nullptr;
    // The stored pairs of the settings row (mode 2), kept for the kinds without a row here.
    QHash<QString, QVariant> m_stored;
};

void RegisterNumberingTemplates();

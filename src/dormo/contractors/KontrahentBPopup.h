#pragma once
// The drop-down list of the current company's contractors under the counterparty picker frames:
// one long-lived window that every frame opens in turn while the user types a NIP or a name. Each
// keystroke reads one page of the company's contractors from the typed text on, in the order of
// the edit typed in (NIP without dashes, or full name), on the indexed columns; the list tells
// whether a contractor begins with the text and hands the chosen row back to the frame.

#include <vector>

#include <QAbstractTableModel>
#include <QPointer>
#include <QVariant>
#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class TADOConnection;
class TFrKontrahent;

// The rows read so far: one page from the located text on, more pages as the user scrolls.
class TKontrahentBPopupModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;

    // Columns of a row, in the order of the statement: the key and what the list shows; the rest
    // of the row is read for the row the user picks.
    enum Column
    {
        ColId,
        ColNipL,
        ColNazwaPelna,
        ColKodPocztowy,
        ColMiejscowosc,
        ColUlicaLokal,
        ColumnCount
    };

    static constexpr int PageSize = 50;

    // The company and the order (true: by NIP, false: by full name) of the following reads.
    void Setup(TADOConnection* connection, int company, bool byNip);
    bool ByNip() const { return m_byNip; }
    int Company() const { return m_company; }
    // Reads the page of rows from the first one at or after the text; answers whether that row
    // begins with the text. One statement.
    bool Locate(const QString& text);
    // The page before the first row held, put in front; how many rows came.
    int FetchBefore();
    void Clear();

    const QVariantList& Row(int row) const { return m_rows.at(std::size_t(row)); }
    static QString Title(int visibleColumn);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;

    // Statements run since construction (one per keystroke is the promise).
    qint64 StatementsRun() const { return m_statements; }

private:
    // The page of the company's rows meeting the condition; params: the condition's values in the
    // order of its placeholders.
    std::vector<QVariantList> read(const QString& condition, const QVariantList& params, bool backward);
    QString sortColumn() const;

    QPointer<TADOConnection> m_connection;
    int m_company = 0;
    bool m_byNip = true;
    bool m_more = false;
    bool m_startsLater = false;
    std::vector<QVariantList> m_rows;
    qint64 m_statements = 0;
};

class TFKontrahentBPopup : public QWidget
{
    Q_OBJECT
public:
    explicit TFKontrahentBPopup(QWidget* owner = nullptr);
    ~TFKontrahentBPopup() override;

    QTableView* DBGrid;
    TKontrahentBPopupModel* Model;
    QPushButton* BSelect;
    QPushButton* BClose;

    // The frame the list serves now; it may be gone by the time the user picks.
    QPointer<TFrKontrahent> ServedFrame;
    // While set, the type-ahead of every picker frame does nothing; set it through Cisza.
    bool SuppressSearch = false;
    // The edit whose typing the list follows: it keeps the focus; the keys that move in the list,
    // choose (Enter) or close it (Esc) are taken from it, and the list hides when it loses the
    // focus (the user went elsewhere).
    QPointer<QLineEdit> Locator;

    // Sets SuppressSearch for its lifetime and puts back the value it found.
    class Cisza
    {
    public:
        explicit Cisza(TFKontrahentBPopup& popup);
        ~Cisza();
        Cisza(const Cisza&) = delete;
        Cisza& operator=(const Cisza&) = delete;

    private:
        QPointer<TFKontrahentBPopup> m_popup;
        bool m_before;
    };

    // Sets the list up for a frame: the company's contractors in the order of the edit.
    void Prepare(TFrKontrahent* frame, int company, bool byNip, QLineEdit* locator);
    // Reads and positions on the first row at or after the text; whether a row begins with it.
    bool Locate(const QString& text);

    bool HasRows() const;
    int CurrentRow() const;

public Q_SLOTS:
    // Hands the current row to the served frame and hides the list.
    void BSelectClick();
    void BCloseClick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void refreshSelect();
};

// The one list of the program, made when first needed and kept until the program ends.
TFKontrahentBPopup& FKontrahentBPopup();
// The list when it has been made, else null.
TFKontrahentBPopup* FKontrahentBPopupIfMade();

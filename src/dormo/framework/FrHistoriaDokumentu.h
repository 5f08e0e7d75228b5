#pragma once
// The change history of one record, embedded in record editors and in the record-history
// window: who added, changed or deleted the record and when, with the document number, the
// buffer flag and the document's status where the record's type has them.

#include <optional>

#include <QFrame>
#include <QString>

class QLabel;
class QPainter;
class QRect;
class TWFADODataSet;
class TWFDBGrid;

class TFrHistoriaDokumentu : public QFrame
{
    Q_OBJECT
public:
    explicit TFrHistoriaDokumentu(QWidget* owner = nullptr);

    TWFDBGrid* DBGrid;
    TWFADODataSet* DataSet;
    QFrame* pnMonitorowanieNieaktywne;
    QLabel* stKomunikatOBraku;
    // The legend's text of a deletion; record editors that spell it in full set their own.
    QLabel* DeletedLegend;

    // Set once the history is loaded; the owner clears it to load again (another record).
    bool Loaded = false;
    int ObjectType = 0;

    // Loads the history of the record (its IDOryginalu) of the object type; for companies
    // (type 3) a company id narrows it to the rows of that company. Nothing while Loaded.
    void ShowHistory(int recordId, int objectType, std::optional<int> companyId = std::nullopt);

    // Whether changes of the type go to the history: its tracking option is set and not 0.
    static bool IsHistoryMonitored(int objectType);
    // What the "Status dokumentu" cell of the type shows for the stored status text; empty
    // when it shows a picture or nothing. icon is set to the picture to draw (-1 none).
    static QString StatusCellText(int objectType, const QString& text, int& icon);

    // Grid positions of the columns.
    enum Column
    {
        ColUzytkownik,
        ColTypObiektu,
        ColOperacja,
        ColNrDokum,
        ColData,
        ColGodzina,
        ColBufor,
        ColStatusEDeklaracji,
        ColStatusDokumentu,
    };
    static constexpr const char* ListSource =
        " select ID,NAZWA,Dotyczy,TypOperacji,NrDokumentu,DataModyfikacji,CzasModyfikacji,ZapisDoBufora,"
        "StatusEDeklaracji,StatusDokumentu from KP_V_HISTORIA with(nolock) ";
    // The hint of the status column of declarations.
    static const QString AutoCalculationHint;

public Q_SLOTS:
    void DBGridHaveRows();
    void DBGridDontHaveRows();

private:
    void DBGridDrawCell(TWFDBGrid& grid, int column, QString& text, const QRect& rect, QPainter& canvas);
    void showColumn(int column, bool shown);
    bool eventFilter(QObject* watched, QEvent* event) override;

    QString m_statusHint;
};

#pragma once
// The list of rate tables (kind 142), opened by "Kursy walut": one row per table with its date,
// time and bank, followed by one column per currency relation present among the rates and per
// chosen rate kind (buying, mid, selling), so the rates of a day read across one row. The rate
// columns are looked up for the rows of the page shown, by bound relation, so the list never
// groups the whole table. It also carries the download commands.

#include <functional>

#include <QList>
#include <QString>
#include <QVariantMap>

#include "dormo/framework/BrowserTree.h"

class QAction;
class QMenu;
class QPushButton;
class QToolButton;
class TADOConnection;

class TFDatyKursowB : public TFBrowserTree
{
    Q_OBJECT
public:
    explicit TFDatyKursowB(QWidget* owner = nullptr);

    QToolButton* BZakupu;
    QToolButton* BSrednie;
    QToolButton* BSprzedazy;
    QPushButton* BPobierzKursy;
    QMenu* PobierzKursyMenu;
    QAction* mPobierzNBPPoprzedni;
    QAction* mPobierzECBPoprzedni;
    QAction* mPobierzNBPDzisiaj;
    QAction* mPobierzECBDzisiaj;
    QAction* mPobierzNBPOkres;
    QAction* mPobierzECBOkres;

    struct Relation
    {
        QString source;
        QString target;
        int multiplier = 1;
    };
    // One rate column: its alias (KZA1, KSR1, KSP1 …) and caption.
    struct RateColumn
    {
        QString alias;
        QString caption;
    };
    // The columns the relations and the switched-on kinds give, in their order.
    static QList<RateColumn> RateColumns(const QList<Relation>& relations, bool buying, bool mid, bool selling);
    // The list's statement for those columns; the relation values it binds go to params.
    static QString ListSql(const QList<Relation>& relations, bool buying, bool mid, bool selling, QVariantMap& params);
    // The relations present among the rates, in the order the columns show them.
    static QList<Relation> ReadRelations(TADOConnection& connection);

    // Reads the relations and, when the columns changed, the list's statement and columns.
    void PrzebudujWidok();
    const QList<RateColumn>& ShownRateColumns() const { return m_columns; }

    void RefreshGrid() override;

    // The download commands' operations, set by the download service when it is there.
    struct Downloads
    {
        std::function<void(TFDatyKursowB& list, int bank)> today;
        std::function<void(TFDatyKursowB& list, int bank)> previousWorkingDay;
        std::function<void(TFDatyKursowB& list, int bank)> period;
    };
    static Downloads& DownloadOperations();

protected:
    int ListFilterYear() const override;

private:
    void kindClicked(QToolButton* button);
    void download(int bank, int command);

    bool m_buying = false;
    bool m_mid = true;
    bool m_selling = false;
    bool m_busy = false;
    QList<RateColumn> m_columns;
};

#pragma once
// The art. 24d operations of one ledger or VAT-register entry, or of one fixed asset: the booking
// of the cost, its payment term, the payments, the month ends at which unpaid costs leave the
// costs or come back, and the internal documents that did it, as a coloured tree with the
// deadline remarks; or, for an object the rule does not reach, the reason why. Loaded a moment
// after the host's current row settles, so scrolling does not compute every row passed.

#include <functional>
#include <memory>
#include <utility>

#include <QColor>
#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QPointer>

#include "dormo/framework/PanelWyksiegowan.h"

class QAction;
class QLabel;
class QMenu;
class QStackedLayout;
class QTextEdit;
class QTimer;
class QTreeWidget;
class QTreeWidgetItem;
class TFBrowser;
namespace THT {
struct TWygladWiersza;
}

class TFrWyksiegowania : public TPanelWyksiegowan
{
    Q_OBJECT
public:
    explicit TFrWyksiegowania(QWidget* parent = nullptr, TFBrowser* owner = nullptr);

    QTreeWidget* FTV;
    QLabel* mlInformacja;
    QLabel* lbDataAktualizacji;
    QTextEdit* mObjasnienia;
    QTimer* tmWyksiegowania;
    QMenu* pmWyksiegowania;
    QAction* mPokazPowiazania;
    QAction* mPokazDokument;
    QAction* mDrukujZestawienie;
    QAction* mPokazObjasnienia;

    // Node data of a row.
    enum Role
    {
        RoleTyp = Qt::UserRole + 1,
        RoleIDOperacji,
        RoleKwota,
        RoleData,
    };

    bool ShowOperations(const QString& key, bool assetMode, bool afterUpdate, bool force) override;
    void SetSortColumn(int value) override;
    int GetSortColumn() const override;
    void SetGridColors(const QColor& header, const QColor& lines) override;
    void UseShortLayout() override;
    int ExplanationHeight() const override;

    void LoadOperations();
    void PrintStatement();
    // The 44 lines that explain the columns and the operations.
    static void WriteExplanations(QTextEdit* memo);
    // The update label's text for the last update seen on the day.
    static QString UpdateText(const QString& objectPart, const QDateTime& lastUpdate, const QDate& today);

    QString Key() const { return m_key; }
    bool AssetMode() const { return m_assetMode; }
    // How many times the operations were asked of the database (a test reads it).
    int ProcedureRuns() const { return m_runs; }
    // The plain text of the message shown instead of the tree ("" while the tree shows).
    QString Message() const { return m_message; }
    bool PrintExplanationsAnswer() const { return m_printExplanations; }

public Q_SLOTS:
    void tmWyksiegowaniaTimer();
    void pmWyksiegowaniaPopup();
    void mPokazDokumentClick();
    void mPokazPowiazaniaClick();
    void mPokazObjasnieniaClick();
    void mDrukujZestawienieClick();
    // Colours of a row by its node data.
    void FTVGetNodeAttributes(QTreeWidgetItem* node);

private:
    // A handler's failure goes to the program's exception handler.
    void RunHandler(const std::function<void()>& handler);
    void showMessage(const QString& text, int style);
    void showMarkup(const QString& markup);
    bool entryChecks(int id);
    bool assetChecks(int id);
    void fillTree(int id);
    // The font and background colours of a row by its node data (invalid: the view's own).
    std::pair<QColor, QColor> nodeColours(const QTreeWidgetItem* node) const;
    void setHeaderCaptions();
    void refreshUpdateLabel();
    QString warning() const;
    QDate controlStart() const;

    TFBrowser* m_owner;
    // Where the tree or, instead of it, the message shows.
    QStackedLayout* m_place;
    QString m_key = QStringLiteral("0");
    bool m_assetMode = false;
    bool m_afterUpdate = false;
    bool m_pending = false;
    bool m_firstSort = true;
    bool m_short = false;
    bool m_printExplanations = false;
    int m_sort = 1;
    int m_runs = 0;
    int m_status = 0;
    QString m_documentNumber;
    QString m_assetName;
    QDate m_entryDate;
    QDate m_paymentDate;
    QDateTime m_lastUpdate;
    QString m_message;
    QString m_objectPart;
    // The looks of the rows of the last load, one for each pair of colours.
    struct Look
    {
        QColor font, back;
        std::shared_ptr<const THT::TWygladWiersza> look;
    };
    QList<Look> m_looks;
    // The amounts' texts by the bits of the amount.
    QHash<quint64, QString> m_amountTexts;
};

// The window "Operacje związane z art 24d PDOF" of one entry, opened from an internal-document
// item.
void RegisterArt24dOperations();

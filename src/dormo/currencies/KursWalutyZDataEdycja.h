#pragma once
// The rate frame with the date of the rate, working against one bank's rate tables: a change of
// the currency or of the date takes that day's mid rate from the tables; the frame shows whether
// its rate agrees with the tables and how the look-up went, marks the calendar's days that have
// a rate, finds the working day before a document's date and offers to store a rate the user set
// that the tables lack.

#include <functional>
#include <optional>

#include <QDateTime>

#include "dormo/currencies/KursWalutyEdycja.h"

class QCheckBox;
class QDateTimeEdit;
class TADOConnection;

class TKursWalutyZDataEdycja : public TKursWalutyEdycja
{
    Q_OBJECT
public:
    explicit TKursWalutyZDataEdycja(QWidget* parent = nullptr);
    ~TKursWalutyZDataEdycja() override;

    QLabel* ZDniaLabel = nullptr;
    QCheckBox* KursZKartotekiCheckBox = nullptr;
    QDateTimeEdit* DataEdit = nullptr;

    // Rate status bits, as entries store them.
    static constexpr int StatusNoRate = 1;
    static constexpr int StatusSeveralTables = 2;
    static constexpr int StatusSetByUser = 4;

    std::function<void(QObject* sender)> OnDateChange;

    // The download of a bank's rates of a day that a missing rate asks for once (when the
    // option "PobierajKursyWalutZNBPAutomatycznie" is on); none until downloads are built.
    static std::function<void(int bank, const QDate& day)> PobierzKursyNaDzien;

    void ResetRate(bool setDefaults) override;
    void UpdateState() override;
    void SetCurrency(const QString& symbol) override;
    QWidget* FocusableControl() override;
    void Init() override;

    void SetRateDate(const QDateTime& moment);
    QDateTime GetRateDate() const;
    void SetDateLock(bool automaticLookup);
    bool GetDateLock() const { return m_automaticLookup; }
    void SetCheckMode(int status);
    int GetCheckMode() const { return m_status; }
    bool SetPreviousWorkingDay(const QDate& documentDate);
    // The working day before the document's date, or none within the week before it.
    std::optional<QDate> PreviousWorkingDay(const QDate& documentDate) const;
    // Whether both frames read the rate tables on one connection.
    bool SharesConnection(const TKursWalutyZDataEdycja& other) const { return &connection() == &other.connection(); }
    bool OfferToStoreRate();
    void LookupRate();
    bool IsRateInTable();
    QString GetBankName();

    // The connection the frame reads and writes on: the editor's (the data module's edit
    // connection unless the form gives another).
    TADOConnection* Connection = nullptr;

    // What the balloon over the frame says, as last set: its title, text and icon ("error",
    // "warning", "information"), and the text over the check box.
    QString ToolTipTitle() const { return m_tipTitle; }
    QString ToolTipText() const { return m_tipText; }
    QString ToolTipIcon() const { return m_tipIcon; }
    QString CheckBoxToolTip() const { return m_checkTip; }
    // The frame's background as last set.
    QColor FrameColor() const;
    // Days of the shown month with a rate, as the calendar shows them in bold.
    QList<QDate> MarkedDays() const { return m_marked; }

public Q_SLOTS:
    void DataEditChange();
    void DataEditDropDown();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TADOConnection& connection() const;
    void MarkRateDays();
    void updateToolTip();
    void setFrameColor(const QColor& color);

    bool m_automaticLookup = true;
    int m_status = StatusNoRate;
    int m_bankId = 0;
    QString m_bankName = QStringLiteral("0");
    bool m_tipCreated = false;
    QString m_tipTitle;
    QString m_tipText;
    QString m_tipIcon;
    QString m_checkTip;
    QList<QDate> m_marked;
};

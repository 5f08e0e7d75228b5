#pragma once
// The "KSeF" group of the ledger and VAT-register entry forms: the KSeF number of the invoice, when
// it was sent and confirmed, where its receipt (UPO) lies, where the data came from, and the
// validation status and working mode read-only. Badly formed values are coloured; the form asks
// before saving them. The values the form writes go into the entry's own save statement.

#include <QDateTime>
#include <QFrame>
#include <QList>
#include <QPair>
#include <QPixmap>
#include <QVariant>
#include <QString>

#include "dormo/vatentry/KSeFValues.h"

class QCheckBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QTimeEdit;
class QToolButton;
class TADODataSet;
class TListaParametrow;

namespace dormo::vatentry {

// The form of KSeF values, judged offline.
namespace ksef {
// "NIP-YYYYMMDD-XXXXXXXXXXXX-XX": ten digits, a real date, twelve and two hexadecimal digits.
bool IdIsValid(const QString& id);
// "YYYYMMDD-SS-XXXXXXXXXX-XXXXXXXXXX-XX": a real date, two capitals, then hexadecimal groups.
bool UpoRefIsValid(const QString& ref);
// An https address with a host whose last path segment is a valid receipt reference.
bool UpoUrlIsValid(const QString& url);
// The receipt reference an address ends with; empty when the address is not valid.
QString UpoUrlRef(const QString& url);
// The address of a reference in a KSeF system (1: the production system).
QString UpoUrlMake(int system, const QString& ref);

QString DataSourceName(int code);
QString KeyStatusText(int keyStatus);
QString StatusText(int status, int keyStatus);
int ModeFromCode(const QString& code);
QString ModeName(int mode);

// The pictures of KSeF states, shared by everything that shows a status or a mode: 16 x 16,
// drawn by the program. An index without a picture of its own gives the empty picture.
namespace picture {
constexpr int Offline = 1;        // amber clock
constexpr int Online = 2;         // green circle
constexpr int TotalFailure = 3;   // red cross
constexpr int Emergency = 4;      // orange warning triangle
constexpr int Unconfirmed = 8;    // grey question mark
constexpr int Verified = 11;      // green tick
constexpr int None = 12;          // empty
constexpr int Confirmed = 13;     // blue tick
constexpr int KeyProblem = 15;    // red exclamation mark
} // namespace picture
QPixmap Picture(int index);
// The picture index of a validation status with its key status, and of a mode.
int StatusIcon(int status, int keyStatus);
int ModeIcon(int mode);
} // namespace ksef

class TKSeFEdycja : public QFrame, public KSeFValues
{
    Q_OBJECT
public:
    explicit TKSeFEdycja(QWidget* parent = nullptr);

    // The start of every use of the form: the data-source items, then Clear.
    void Init();
    // A new entry: no number, no dates, typed by hand, status unknown.
    void Clear();
    // An edited entry: the KSeF columns of its row.
    void LoadFromFields(TADODataSet& row);
    // The seven editable columns as the entry's save statement binds them, by column name (never
    // the status or the mode); a date not set is NULL.
    QList<QPair<QString, QVariant>> SaveToParameters() const;
    // The editable values handed from a ledger entry to the VAT-register form it opens for one of
    // its positions, as named parameters of the next window (dates not set as the zero moment;
    // "modified" as CzyZmieniono). Status and mode stay with the entry.
    void SaveToParameterList(TListaParametrow& list) const;
    // The position form takes them as its loaded values (key 0: the latest handed down).
    void LoadFromParameterList(const TListaParametrow& list);

    void SetKSeFID(const QString& id);
    void SetDataWyslania(const QDateTime& when);       // null: not set
    void SetDataPotwierdzenia(const QDateTime& when);  // null: not set
    void SetUPOURL(const QString& url);
    void SetUPOReference(const QString& ref);
    void SetZrodloDanych(int code);
    void SetModyfikowany(bool modified);
    void SetStatus(int status);
    void SetStatusBlad(int keyStatus);
    void SetTryb(int mode);

    QString GetKSeFID() const;
    QDateTime GetDataWyslania() const;      // null when its box is not ticked
    QDateTime GetDataPotwierdzenia() const; // null when its box is not ticked
    QString GetUPOURL() const;
    QString GetUPOReference() const;
    int GetZrodloDanych() const;

    // Every given value is well formed and the reference matches the address.
    bool CzyPoprawne() const;
    // The data were changed since they were loaded, or came in already marked as changed.
    bool CzyZmieniono() const;

    // KSeFValues, for the VAT sub-entries written beside the entry.
    QString KSeFId() const override { return GetKSeFID(); }
    TDateTime ConfirmationDate() const override;
    TDateTime SendingDate() const override;
    QString UpoUrl() const override { return GetUPOURL(); }
    QString UpoReference() const override { return GetUPOReference(); }
    int DataSource() const override { return GetZrodloDanych(); }
    bool Modified() const override { return CzyZmieniono(); }

    QLineEdit* IDEdit;
    QCheckBox* DataPotwierdzeniaNotNullCheckBox;
    QDateEdit* DataPotwierdzeniaEdit;
    QTimeEdit* CzasPotwierdzeniaEdit;
    QCheckBox* DataWyslaniaNotNullCheckBox;
    QDateEdit* DataWyslaniaEdit;
    QTimeEdit* CzasWyslaniaEdit;
    QGroupBox* ZrodloDanychRadioGroup;
    QLineEdit* UPOURLEdit;
    QLineEdit* UPOReferenceEdit;
    QCheckBox* ModyfikowanyCheckBox;
    QToolButton* UPOURLButton;
    QLabel* StatusImage;
    QLabel* StatusTextLabel;
    QLabel* TrybImage;
    QLabel* TrybTextLabel;

    void RefreshControls();
    void IDEditChange();

private:
    struct Last
    {
        QString Id;
        QDateTime Sent;
        QDateTime Confirmed;
        QString UpoUrl;
        QString UpoRef;
        int Source = 0;
    };
    void SaveLast();
    void UPOURLEditExit();
    void UPOURLButtonClick();
    void UPOReferenceEditExit();
    void setMoment(QCheckBox* box, QDateEdit* date, QTimeEdit* time, const QDateTime& when);

    QGroupBox* KSeFGroupBox;
    QList<QRadioButton*> m_sources;
    Last m_last;
    bool m_modified = false;
    int m_status = 255;
    int m_keyStatus = 255;
    int m_mode = 0;
};

} // namespace dormo::vatentry

#pragma once
// The "KSeF" group of the ledger and VAT-register entry forms: the KSeF number of the invoice, when
// it was sent and confirmed, where its receipt (UPO) lies, where the data came from, and the
// validation status and working mode read-only. Badly formed values are coloured; the form asks
// before saving them. The values the form writes go into the entry's own save statement.

#include <QDateTime>
#include <QFrame>
#include <QList>
#include <QPair>
#include <QVariant>
#include <QString>

#include "dormo/vatentry/KSeFValues.h"

class QCheckBox;
class QDateEdit;
class QGroupBox;
class QJsonObject;
class QLabel;
class QLineEdit;
class QRadioButton;
class QTimeEdit;
class QToolButton;
class TADOConnection;
class TADODataSet;
class TListaParametrow;

namespace dormo::vatentry {

// The receipt systems of the KSeF data (the table KSEF_SYSTEM_UPO) become those the addresses
// are judged by.
void WczytajSystemyUPO(TADOConnection& connection);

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

    // The receipt at an address of a system that hands receipts out: 0 a receipt came (upo, in
    // Base64), 1 the service said why it gave none (error), 2 anything else (error says what).
    // Failures to reach the service are raised.
    static int PobierzUPO(const QString& url, const QString& ref, QString& error, QString& upo);
    // The service's own description of why it gave no receipt, on one line.
    static QString OpisBleduUslugi(const QJsonObject& answer);
    // Control characters and runs of blanks become one blank; cut to 500 characters and "...".
    static QString NormalizujOpis(const QString& text);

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
    void ShowReceipt(const QByteArray& xml);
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

#pragma once
// A picker field of one id: a read-only text with a choose and a clear button. It is configured
// with the start of a description query (the key and the text of one row, ending in "= ") and
// knows an id that means nothing is chosen. The id is bound into the query as a value, never
// pasted into it.

#include <functional>

#include <QFrame>

#include "dormo/framework/DataField.h"

class QLineEdit;
class QToolButton;

class TFPoleWskazania : public QFrame, public TIdPickerBinding
{
    Q_OBJECT
public:
    explicit TFPoleWskazania(QWidget* owner = nullptr);
    ~TFPoleWskazania() override;

    QLineEdit* edTekst;
    QToolButton* bWybierz;
    QToolButton* bUsun;

    using TChangeEvent = std::function<void(QObject* sender)>;
    // Fired when SetId changes the id.
    TChangeEvent OnZmienionoID;

    // The description query is the program's own text ending where the key follows, e.g.
    // "select SYM_KRAJU, NAZWA from KRAJE where SYM_KRAJU = ". Sets the id to the none id without
    // a notification.
    void Init(const QString& descriptionQuery, int browserKind, bool openOnEnter, TChangeEvent onChanged,
              const QString& noneText, const QString& noneId);

    void SetId(const QString& id) override;
    QString ChosenId() const override { return m_id; }
    QString Id() const { return m_id; }
    QString GetText() const;
    void ClearId();
    bool IsIdChosen() const;
    int BrowserKind() const { return m_browserKind; }

public Q_SLOTS:
    void bWybierzClick();
    void bUsunClick();
    void FrameEnter();

private:
    void refresh();

    QString m_id;
    QString m_query;
    int m_browserKind = 0;
    bool m_openOnEnter = false;
    QString m_noneText;
    QString m_noneId;
    QMetaObject::Connection m_focusWatch;
};

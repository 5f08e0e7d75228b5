#pragma once
// A frame holding a reference to one record of an object type: the user picks the record in
// the type's list window opened as a selection dialog, clears it with the second button, and
// the frame shows the record's description read from the database. The key is kept as text;
// anything that is not a non-zero integer means nothing is chosen.

#include <functional>

#include <QFrame>
#include <QVariantMap>

#include "dormo/framework/DataField.h"

class QLabel;
class QToolButton;

class TFrWybierzUsun : public QFrame, public TKeyChooserBinding
{
    Q_OBJECT
public:
    explicit TFrWybierzUsun(QWidget* owner = nullptr);

    QLabel* lbOpis;
    QLabel* EOpisObiektu;
    QToolButton* BSelect;
    QToolButton* BDelete;

    // The SQL expression of a row's description ("NAZWA", "MARKA || ' nr rej.:' || NR_REJESTRACYJNY"),
    // set before the object type: the program's own text, never the user's.
    QString DescriptionExpression;
    // Fired after every change of the key.
    std::function<void(QObject* sender)> OnZmienionoIDObiektu;

    // The registry gives the table and key column of a non-zero type (an unknown type is named
    // in a stop box and leaves the frame without a type).
    void SetObjectType(int type);
    int GetObjectType() const { return m_type; }

    void SetSelectedKey(const QString& key) override;
    QString GetSelectedKey() const override { return m_key; }

    // Opens the type's list as a selection dialog; a chosen non-zero key becomes the key. The
    // rights check of the list refuses with EQuenta.
    void SelectObject();

    // Narrows the choice to the candidates: the rows of the table whose context column holds
    // the frame's context id and that meet the condition (the program's own SQL text beginning
    // with " and ", its values bound by name), or, with wholeQuery, the rows of the condition
    // itself (a query whose first column is the key). One candidate is selected; none or several
    // leave the key "0". Both buttons are enabled only while there are several to choose from.
    // A non-empty context column replaces the frame's.
    virtual void ShowObject(const QString& contextColumn, const QString& condition, const QVariantMap& values = {},
                            bool wholeQuery = false);

    QString ContextColumn() const { return m_contextColumn; }
    int ContextId() const { return m_contextId; }
    QString DescriptionQuery() const { return m_descriptionQuery; }

public Q_SLOTS:
    void BSelectClick();
    void BDeleteClick();

private:
    void showDescription();

    QString m_key;
    int m_type = 0;
    QString m_table;
    QString m_keyColumn;
    QString m_descriptionQuery;
    QString m_contextColumn;
    int m_contextId = 0;
};

// The text of a frame with nothing chosen.
extern const QString NothingChosenText;

#pragma once
// The program-wide named-parameter list: how an opener hands arguments to the window it is about
// to create. The opener adds named values; they are filed under the key that the next window will
// take from the window counter; the window reads them by its key while it is prepared and deletes
// them when it is destroyed. The counter starts at 1 and every window increments it, so the
// first window gets key 2.

#include <optional>

#include <QList>
#include <QString>
#include <QVariant>

#include "platform/vcl/DateTime.h"

class TListaParametrow
{
public:
    // Files the value under the next window's key; a name added twice for one window keeps the
    // later value. Names are matched regardless of letter case. A list value (QVariantList) is
    // read back whole with GetParametry.
    void AddParametr(const QString& name, const QVariant& value);

    // The value of the name for the window with this key, or an invalid QVariant when there is
    // none. Key 0 asks for the program-wide value: the one added last under that name for any
    // window whose parameters still exist.
    QVariant GetParametr(const QString& name, int key = 0) const;
    // The value list of the name for the key (key 0 as above), or nothing when the name is
    // absent or holds a single value.
    std::optional<QVariantList> GetParametry(const QString& name, int key = 0) const;

    // Removes every parameter filed under the key.
    void DeleteParametry(int key);

    // What a window calls when it is created: increments the counter and returns the new value,
    // the window's key.
    int TakeNextKey() { return ++m_counter; }
    int Counter() const { return m_counter; }

    // Back to the program's start: no parameters, counter 1.
    void Reset();

private:
    struct Item
    {
        int key;
        QString name;
        QVariant value;
    };

    const Item* Find(const QString& name, int key) const;

    QList<Item> m_items; // in the order added, so key 0 finds the latest from the back
    int m_counter = 1;
};

// The one list of the program; Reset() returns it to the start state.
extern TListaParametrow ListaParametrow;

// The named parameter of the window with the key (0: the latest of the name) as the type, or the
// default when it is absent, null, empty or cannot be read as that type.
int GetParametrInt(const TListaParametrow& list, const QString& name, int defaultValue, int key = 0);
QString GetParametrText(const TListaParametrow& list, const QString& name, const QString& defaultValue, int key = 0);
// A date, a date and time, a day number or an ISO or "dd.MM.yyyy" text.
TDateTime GetParametrDate(const TListaParametrow& list, const QString& name, const TDateTime& defaultValue,
                          int key = 0);
bool GetParametrBool(const TListaParametrow& list, const QString& name, bool defaultValue, int key = 0);

#pragma once
// A list of pictures that is made the first time anything reads it. Pictures come from the icon
// theme or the style, and a look-up costs enough that start-up should pay only for those it
// shows. Copies share the list: what one copy makes, the others read.

#include <functional>
#include <initializer_list>
#include <memory>

#include <QList>
#include <QPixmap>

class TPictureList
{
public:
    using Maker = std::function<QList<QPixmap>()>;

    TPictureList() : m_state(std::make_shared<State>()) {}
    TPictureList(QList<QPixmap> pictures) : m_state(std::make_shared<State>())
    {
        m_state->pictures = std::move(pictures);
    }
    TPictureList(std::initializer_list<QPixmap> pictures) : TPictureList(QList<QPixmap>(pictures)) {}
    // The list that make gives, made when it is first read.
    static TPictureList Later(Maker make)
    {
        TPictureList list;
        list.m_state->make = std::move(make);
        return list;
    }

    const QList<QPixmap>& List() const
    {
        if (m_state->make)
            m_state->pictures = std::exchange(m_state->make, {})() + m_state->pictures;
        return m_state->pictures;
    }
    operator const QList<QPixmap>&() const { return List(); }
    // Adds a picture after the made ones.
    void Append(const QPixmap& picture)
    {
        List();
        m_state->pictures.append(picture);
    }

    qsizetype size() const { return List().size(); }
    bool isEmpty() const { return List().isEmpty(); }
    const QPixmap& at(qsizetype index) const { return List().at(index); }
    const QPixmap& operator[](qsizetype index) const { return List()[index]; }
    QPixmap value(qsizetype index) const { return List().value(index); }
    QList<QPixmap>::const_iterator begin() const { return List().cbegin(); }
    QList<QPixmap>::const_iterator end() const { return List().cend(); }

private:
    struct State
    {
        Maker make;
        QList<QPixmap> pictures;
    };
    std::shared_ptr<State> m_state;
};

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

    TPictureList();
    TPictureList(QList<QPixmap> pictures);
    TPictureList(std::initializer_list<QPixmap> pictures) : TPictureList(QList<QPixmap>(pictures)) {}
    // Defined in PictureList.cpp with the rest: the list is held in nearly every window's source,
    // and each of them compiled the shared state's handling anew.
    TPictureList(const TPictureList& other);
    TPictureList(TPictureList&& other) noexcept;
    TPictureList& operator=(const TPictureList& other);
    TPictureList& operator=(TPictureList&& other) noexcept;
    ~TPictureList();
    // The list that make gives, made when it is first read.
    static TPictureList Later(Maker make);

    const QList<QPixmap>& List() const;
    operator const QList<QPixmap>&() const { return List(); }
    // Adds a picture after the made ones.
    void Append(const QPixmap& picture);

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

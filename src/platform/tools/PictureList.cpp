#include "platform/tools/PictureList.h"

#include <utility>

TPictureList::TPictureList() : m_state(std::make_shared<State>()) {}

TPictureList::TPictureList(QList<QPixmap> pictures) : m_state(std::make_shared<State>())
{
    m_state->pictures = std::move(pictures);
}

TPictureList::TPictureList(const TPictureList& other) = default;
TPictureList::TPictureList(TPictureList&& other) noexcept = default;
TPictureList& TPictureList::operator=(const TPictureList& other) = default;
TPictureList& TPictureList::operator=(TPictureList&& other) noexcept = default;
TPictureList::~TPictureList() = default;

TPictureList TPictureList::Later(Maker make)
{
    TPictureList list;
    list.m_state->make = std::move(make);
    return list;
}

const QList<QPixmap>& TPictureList::List() const
{
    if (m_state->make)
        m_state->pictures = std::exchange(m_state->make, {})() + m_state->pictures;
    return m_state->pictures;
}

void TPictureList::Append(const QPixmap& picture)
{
    List();
    m_state->pictures.append(picture);
}

#pragma once
// A user interface service for tests that hands every request on to the service it replaced (the
// tests' scripted user) and runs what happens meanwhile while the first of them is up: a message
// arriving from another window while a dialog waits for the user.

#include <functional>
#include <utility>

#include <QStringList>

#include <gtest/gtest.h>

#include "platform/base/UiService.h"

// Current while it lives.
class Meanwhile : public UiService
{
public:
    explicit Meanwhile(std::function<void()> during)
        : m_inner(UiService::Current()), m_during(std::move(during)), m_scope(*this)
    {
    }
    bool Happened() const { return !m_during; }
    Qt::KeyboardModifiers HeldModifiers() const override { return m_inner.HeldModifiers(); }

protected:
    UiAnswer Handle(const UiRequest& request) override
    {
        if (m_during)
            std::exchange(m_during, nullptr)();
        switch (request.kind) {
        case UiKind::MessageBox: {
            QStringList captions;
            for (const UiButton& b : request.buttons)
                captions << b.caption;
            return {.result = captions.isEmpty() ? m_inner.MessageBox(request.caption, request.text, request.flags)
                                                 : m_inner.MessageBox(request.caption, request.text, request.flags, captions)};
        }
        case UiKind::TaskDialog:
            return m_inner.TaskDialog(request);
        case UiKind::ModalForm:
            return {.result = m_inner.RunModal(*request.form)};
        default:
            ADD_FAILURE() << "A chooser came up: " << request.caption.toStdString();
            return {};
        }
    }

private:
    UiService& m_inner;
    std::function<void()> m_during;
    UiServiceScope m_scope;
};


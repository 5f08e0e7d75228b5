#include "dormo/framework/ControlShot.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "dormo/framework/Formatka.h"

TControlProps::TControlProps(QWidget* control)
    : Control(control), Enabled(!control->testAttribute(Qt::WA_ForceDisabled)), Tag(TagOf(control)),
      Visible(!control->isHidden())
{
    if (auto* edit = qobject_cast<QLineEdit*>(control)) {
        ReadOnly = edit->isReadOnly();
        Text = edit->text();
    } else if (auto* label = qobject_cast<QLabel*>(control)) {
        Caption = label->text();
    } else if (auto* button = qobject_cast<QPushButton*>(control)) {
        Caption = button->text();
    } else if (auto* group = qobject_cast<QGroupBox*>(control)) {
        Caption = group->title();
    }
}

void TControlProps::Restore()
{
    if (!Control)
        return;
    Control->setEnabled(Enabled);
    SetTag(Control, Tag);
    Control->setHidden(!Visible);
    if (auto* edit = qobject_cast<QLineEdit*>(Control.data())) {
        edit->setReadOnly(ReadOnly);
        edit->setText(Text);
    } else if (auto* label = qobject_cast<QLabel*>(Control.data())) {
        label->setText(Caption);
    } else if (auto* button = qobject_cast<QPushButton*>(Control.data())) {
        button->setText(Caption);
    } else if (auto* group = qobject_cast<QGroupBox*>(Control.data())) {
        group->setTitle(Caption);
    }
}

TControlShot::~TControlShot()
{
    Clear();
}

void TControlShot::Capture(QWidget* control)
{
    if (!control)
        return;
    m_items.push_back(std::make_unique<TControlProps>(control));
    for (QObject* child : control->children()) {
        if (auto* widget = qobject_cast<QWidget*>(child); widget && !widget->isWindow())
            Capture(widget);
    }
}

int TControlShot::Restore()
{
    for (const auto& item : m_items)
        item->Restore();
    return int(m_items.size());
}

void TControlShot::Clear()
{
    m_items.clear();
}

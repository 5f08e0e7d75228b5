#include "dormo/framework/OptionalDate.h"

#include <QCheckBox>
#include <QDate>
#include <QDateEdit>
#include <QHBoxLayout>

QDateEdit* NewDateEdit(QWidget* parent, const char* name)
{
    auto* edit = new QDateEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setCalendarPopup(true);
    edit->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    edit->setDate(QDate::currentDate());
    return edit;
}

QWidget* OptionalDateRow(QWidget* parent, QCheckBox* known, QDateEdit* date)
{
    auto* row = new QWidget(parent);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(known);
    layout->addWidget(date, 1);
    date->setEnabled(known->isChecked());
    QObject::connect(known, &QCheckBox::toggled, date, &QWidget::setEnabled);
    return row;
}

void ShowOptionalDate(QCheckBox* known, QDateEdit* date, const QVariant& stored)
{
    const QDate day = stored.isNull() ? QDate() : QDate::fromString(stored.toString().left(10), Qt::ISODate);
    known->setChecked(day.isValid());
    date->setDate(day.isValid() ? day : QDate::currentDate());
}

QVariant OptionalDateValue(const QCheckBox* known, const QDateEdit* date)
{
    return known->isChecked() ? QVariant(date->date().toString(Qt::ISODate)) : QVariant(QMetaType(QMetaType::QString));
}

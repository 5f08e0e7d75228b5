#include "dormo/events/Klasyfikacja.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

TFKlasyfikacja::TFKlasyfikacja(QWidget* owner)
    : TFFormatka(owner)
{
    setObjectName(QStringLiteral("FKlasyfikacja"));
    setWindowTitle(QStringLiteral("Dodaj klasyfikacje"));
    LabelName->setText(QStringLiteral("Klasyfikacje"));
    LName->setText(QString());
    auto* layout = new QVBoxLayout(Client);
    auto* info = new QGroupBox(QStringLiteral("Informacja"), Client);
    info->setObjectName(QStringLiteral("gbInformacja"));
    auto* infoLayout = new QVBoxLayout(info);
    auto* text = new QLabel(QStringLiteral("Klasyfikacje znajdujące się na jednym poziomie drzewa można wpisywać seriami "
                                           "oddzielając je przecinkami."),
                            info);
    text->setWordWrap(true);
    infoLayout->addWidget(text);
    layout->addWidget(info);
    auto* label = new QLabel(QStringLiteral("Nazwy"), Client);
    layout->addWidget(label);
    ENazwa = new QLineEdit(Client);
    ENazwa->setObjectName(QStringLiteral("ENazwa"));
    label->setBuddy(ENazwa);
    layout->addWidget(ENazwa);
    layout->addStretch();
    connect(ENazwa, &QLineEdit::textChanged, this, [this](const QString& typed) { LName->setText(typed); });
}

QString TFKlasyfikacja::AskNames()
{
    ENazwa->clear();
    ENazwa->setFocus();
    return ShowModal() == mrOk ? ENazwa->text() : QString();
}

#include "moc_Klasyfikacja.cpp"

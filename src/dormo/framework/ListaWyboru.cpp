#include "dormo/framework/ListaWyboru.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "dormo/framework/Formatka.h"
#include "platform/base/ControlColours.h"
#include "platform/base/UiService.h"

TFListaWyboru::TFListaWyboru(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("FListaWyboru"));
    setWindowTitle(QStringLiteral("Wybierz z listy"));
    resize(277, 320);
    auto* layout = new QVBoxLayout(this);
    lbPozycje = new QListWidget(this);
    lbPozycje->setObjectName(QStringLiteral("lbPozycje"));
    layout->addWidget(lbPozycje, 1);
    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("Panel1"));
    auto* buttons = new QHBoxLayout(panel);
    auto column = [panel, buttons](QPushButton* button, const QString& key) {
        auto* box = new QVBoxLayout;
        box->addWidget(button);
        auto* label = new QLabel(key, panel);
        label->setAlignment(Qt::AlignHCenter);
        TWFShortcutLabel::Apply(label);
        box->addWidget(label);
        buttons->addLayout(box);
    };
    buttons->addStretch(1);
    BOK = new QPushButton(QStringLiteral("Wybierz"), panel);
    BOK->setObjectName(QStringLiteral("BOK"));
    BOK->setDefault(true);
    column(BOK, QStringLiteral("Enter"));
    WFBitBtn1 = new QPushButton(QStringLiteral("Anuluj"), panel);
    WFBitBtn1->setObjectName(QStringLiteral("WFBitBtn1"));
    column(WFBitBtn1, QStringLiteral("Esc"));
    layout->addWidget(panel);
    connect(BOK, &QPushButton::clicked, this, [this] { done(mrOk); });
    connect(WFBitBtn1, &QPushButton::clicked, this, [this] { done(mrCancel); });
    connect(lbPozycje, &QListWidget::itemDoubleClicked, this, [this] { done(mrOk); });
}

QStringList TFListaWyboru::ItemsOf(int kind)
{
    switch (kind) {
    case 1001:
        return {QStringLiteral("Dowód osobisty"), QStringLiteral("Paszport"), QStringLiteral("Paszport polski"),
                QStringLiteral("Karta stałego pobytu")};
    case 1002:
        return {QStringLiteral("1.Nr Identyfikacyjny TIN"), QStringLiteral("2.Nr Ubezpieczeniowy"),
                QStringLiteral("3.Paszport"), QStringLiteral("4.Urzędowy dokument stwierdzający tożsamość"),
                QStringLiteral("8.Inny rodzaj identyfikacji podatkowej"),
                QStringLiteral("9.Inny dokument potwierdzający tożsamość")};
    default:
        return {};
    }
}

void TFListaWyboru::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    lbPozycje->clear();
    lbPozycje->addItems(ItemsOf(ListKind));
    if (lbPozycje->count() > 0)
        lbPozycje->setCurrentRow(0);
}

void TFListaWyboru::done(int result)
{
    QListWidgetItem* item = lbPozycje->currentItem();
    ChosenText = item ? item->text() : QString();
    QDialog::done(result);
}

int TFListaWyboru::ShowModal()
{
    const int result = UiService::Current().RunModal(*this);
    return result == mrOk ? result : int(mrCancel);
}

#include "moc_ListaWyboru.cpp"

#include "dormo/framework/FmListBox.h"

#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "dormo/framework/FmEditBox.h"

TFFmListBox::TFFmListBox(QWidget* owner) : TFFormatka(owner)
{
    setObjectName(QStringLiteral("FFmListBox"));
    Belka->hide();
    resize(420, 360);
    auto* layout = new QVBoxLayout(Client);
    lbTytul = new QLabel(Client);
    lbTytul->setObjectName(QStringLiteral("lbTytul"));
    lbLista = new QTreeWidget(Client);
    lbLista->setObjectName(QStringLiteral("lbLista"));
    lbLista->setRootIsDecorated(false);
    lbLista->setSelectionBehavior(QAbstractItemView::SelectRows);
    lbLista->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lbLista->setHeaderLabels({QStringLiteral("NIP"), QStringLiteral("Data weryfikacji"), QStringLiteral("Status")});
    lbLista->header()->resizeSection(0, 90);
    lbLista->header()->resizeSection(1, 100);
    lbLista->header()->resizeSection(2, 150);
    lbLista->headerItem()->setTextAlignment(1, Qt::AlignCenter);
    lbKomunikat = new QLabel;
    lbKomunikat->setObjectName(QStringLiteral("lbKomunikat"));
    QFont bold = lbKomunikat->font();
    bold.setBold(true);
    bold.setPixelSize(15);
    lbKomunikat->setFont(bold);
    QPalette grey = lbKomunikat->palette();
    grey.setColor(QPalette::WindowText, QColor(0x66, 0x66, 0x66)); // 6710886
    lbKomunikat->setPalette(grey);
    shKomunikat = NewMessageShape(Client, lbKomunikat);
    layout->addWidget(lbTytul);
    layout->addWidget(lbLista, 1);
    layout->addWidget(shKomunikat);
    BOK->setText(QStringLiteral("OK"));
    BAnuluj->hide();
    WFLAnuluj->hide();
}

void TFFmListBox::AddRow(const QString& nip, const QDate& verified, const QString& status)
{
    auto* row = new QTreeWidgetItem(lbLista, {nip, verified.toString(QStringLiteral("yyyy-MM-dd")), status});
    row->setTextAlignment(1, Qt::AlignCenter);
}

#include "moc_FmListBox.cpp"

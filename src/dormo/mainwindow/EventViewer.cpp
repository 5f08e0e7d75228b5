#include "dormo/mainwindow/EventViewer.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "platform/base/HandleException.h"

TFPodgladZdarzen::TFPodgladZdarzen(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FPodgladZdarzen"));
    setWindowTitle(QStringLiteral("Podgląd zdarzeń"));
    resize(900, 560);
    auto* layout = new QVBoxLayout(this);
    auto* file = new QLabel(THandleException::EventLogPath(), this);
    file->setObjectName(QStringLiteral("LPlik"));
    file->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(file);
    Zdarzenia = new QTableWidget(0, 3, this);
    Zdarzenia->setObjectName(QStringLiteral("Zdarzenia"));
    Zdarzenia->setHorizontalHeaderLabels({QStringLiteral("Czas"), QStringLiteral("Rodzaj"), QStringLiteral("Opis")});
    Zdarzenia->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Zdarzenia->setSelectionBehavior(QAbstractItemView::SelectRows);
    Zdarzenia->setWordWrap(true);
    Zdarzenia->verticalHeader()->hide();
    Zdarzenia->horizontalHeader()->setStretchLastSection(true);
    layout->addWidget(Zdarzenia);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    auto* refresh = new QPushButton(QStringLiteral("&Odśwież"), this);
    refresh->setObjectName(QStringLiteral("BOdswiez"));
    auto* close = new QPushButton(QStringLiteral("&Zamknij"), this);
    close->setObjectName(QStringLiteral("BZamknij"));
    buttons->addWidget(refresh);
    buttons->addWidget(close);
    layout->addLayout(buttons);
    connect(refresh, &QPushButton::clicked, this, &TFPodgladZdarzen::Wczytaj);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    Wczytaj();
}

QString TFPodgladZdarzen::Rodzaj(int type)
{
    switch (type) {
    case EVENTLOG_ERROR_TYPE:
        return QStringLiteral("Błąd");
    case EVENTLOG_WARNING_TYPE:
        return QStringLiteral("Ostrzeżenie");
    default:
        return QStringLiteral("Informacja");
    }
}

void TFPodgladZdarzen::Wczytaj()
{
    const QList<TEventLogEntry> entries = THandleException::ReadEventLog();
    Zdarzenia->setRowCount(int(entries.size()));
    // The log keeps the oldest first; the newest is what the user came to see.
    int row = 0;
    for (auto entry = entries.crbegin(); entry != entries.crend(); ++entry, ++row) {
        Zdarzenia->setItem(row, 0, new QTableWidgetItem(entry->time.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))));
        Zdarzenia->setItem(row, 1, new QTableWidgetItem(Rodzaj(entry->type)));
        Zdarzenia->setItem(row, 2, new QTableWidgetItem(entry->text));
    }
    Zdarzenia->resizeColumnsToContents();
    Zdarzenia->horizontalHeader()->setStretchLastSection(true);
    if (row > 0)
        Zdarzenia->selectRow(0);
}

#include "moc_EventViewer.cpp"

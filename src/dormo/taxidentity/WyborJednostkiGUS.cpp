#include "dormo/taxidentity/WyborJednostkiGUS.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

QHBoxLayout* wyborGusButtons(QPushButton* ok, QPushButton* cancel)
{
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    return buttons;
}

} // namespace

TFWyborJednostkiGUS::TFWyborJednostkiGUS(const QList<TJednostkaGUS>& units, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FWyborJednostkiGUS"));
    setWindowTitle(QStringLiteral("Wybór jednostki z bazy GUS"));
    auto* info = new QLabel(QStringLiteral("Podanemu numerowi NIP odpowiada w bazie GUS kilka jednostek. "
                                           "Wybierz jednostkę, której dane mają zostać pobrane."),
                            this);
    info->setWordWrap(true);
    tbJednostki = new QTableWidget(int(units.size()), 6, this);
    tbJednostki->setObjectName(QStringLiteral("tbJednostki"));
    tbJednostki->setHorizontalHeaderLabels({QStringLiteral("REGON"), QStringLiteral("Nazwa"),
                                            QStringLiteral("Miejscowość"), QStringLiteral("Ulica"),
                                            QStringLiteral("Typ"), QStringLiteral("Zakończenie działalności")});
    tbJednostki->setSelectionBehavior(QAbstractItemView::SelectRows);
    tbJednostki->setSelectionMode(QAbstractItemView::SingleSelection);
    tbJednostki->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tbJednostki->verticalHeader()->hide();
    tbJednostki->horizontalHeader()->setStretchLastSection(true);
    for (int row = 0; row < units.size(); ++row) {
        const TJednostkaGUS& unit = units.at(row);
        const QStringList cells{unit.Regon,       unit.Nazwa, unit.Miejscowosc, unit.UlicaZNumerami(),
                                unit.Typ == u"F" ? QStringLiteral("osoba fizyczna") : QStringLiteral("osoba prawna"),
                                unit.DataZakonczeniaDzialalnosci};
        for (int column = 0; column < cells.size(); ++column)
            tbJednostki->setItem(row, column, new QTableWidgetItem(cells.at(column)));
    }
    tbJednostki->resizeColumnsToContents();
    if (!units.isEmpty()) tbJednostki->selectRow(0);
    BWybierz = new QPushButton(QStringLiteral("&Wybierz"), this);
    BWybierz->setObjectName(QStringLiteral("BWybierz"));
    BWybierz->setDefault(true);
    BAnuluj = new QPushButton(QStringLiteral("&Anuluj"), this);
    BAnuluj->setObjectName(QStringLiteral("BAnuluj"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(info);
    layout->addWidget(tbJednostki, 1);
    layout->addLayout(wyborGusButtons(BWybierz, BAnuluj));
    connect(BWybierz, &QPushButton::clicked, this, [this] {
        if (Wybrana() >= 0) accept();
    });
    connect(BAnuluj, &QPushButton::clicked, this, &QDialog::reject);
    connect(tbJednostki, &QTableWidget::cellDoubleClicked, this, [this] { accept(); });
    resize(760, 300);
}

int TFWyborJednostkiGUS::Wybrana() const
{
    return tbJednostki->currentRow();
}

TFPoleGUS::TFPoleGUS(const QString& caption, const QString& label, const QString& text, bool secret, QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("FPoleGUS"));
    setWindowTitle(caption);
    LOpis = new QLabel(label, this);
    LOpis->setWordWrap(true);
    EWartosc = new QLineEdit(text, this);
    EWartosc->setObjectName(QStringLiteral("EWartosc"));
    if (secret) EWartosc->setEchoMode(QLineEdit::Password);
    BOK = new QPushButton(QStringLiteral("&OK"), this);
    BOK->setObjectName(QStringLiteral("BOK"));
    BOK->setDefault(true);
    BAnuluj = new QPushButton(QStringLiteral("&Anuluj"), this);
    BAnuluj->setObjectName(QStringLiteral("BAnuluj"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(LOpis);
    layout->addWidget(EWartosc);
    layout->addLayout(wyborGusButtons(BOK, BAnuluj));
    connect(BOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(BAnuluj, &QPushButton::clicked, this, &QDialog::reject);
    resize(420, 120);
}

#include "moc_WyborJednostkiGUS.cpp"

#include "support/RamkaKontrahentaHost.h"

#include <QApplication>
#include <QLineEdit>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

QStringList ramkaHostCodes(const QString& text, const QString& separator)
{
    return text.split(separator, Qt::SkipEmptyParts);
}

} // namespace

void TTestKodyTransakcji::ZmienKody(const QString& doDodania, const QString& doUsuniecia, const QString& separator)
{
    QStringList kept;
    const QStringList removed = ramkaHostCodes(doUsuniecia, separator);
    const QStringList added = ramkaHostCodes(doDodania, separator);
    for (const QString& code : ramkaHostCodes(Kody, separator))
        if (!removed.contains(code) && !added.contains(code)) kept << code;
    Kody = (added + kept).join(separator);
}

void TTestKodyTransakcji::UsunKody(const QString& kody, const QString& separator)
{
    QStringList kept;
    const QStringList removed = ramkaHostCodes(kody, separator);
    for (const QString& code : ramkaHostCodes(Kody, separator))
        if (!removed.contains(code)) kept << code;
    Kody = kept.join(separator);
}

TFTestRamkaKontrahenta::TFTestRamkaKontrahenta(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("FTestRamkaKontrahenta"));
    setWindowTitle(QStringLiteral("Zapis z kontrahentem"));
    resize(640, 420);
    PageControl = new QTabWidget(this);
    auto* page = new QWidget(PageControl);
    PageControl->addTab(page, QStringLiteral("Zapis"));
    Ramka = new TFrKontrahent(page);
    Ramka->TransactionCodeFrame = &Kody;
    Ramka->sbKodKraju->show();
    Ramka->BInfoKodKraju->show();
    EOpis = new QLineEdit(page);
    EOpis->setObjectName(QStringLiteral("EOpis"));
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(Ramka);
    layout->addWidget(EOpis);
    layout->addStretch(1);
    (new QVBoxLayout(this))->addWidget(PageControl);
}

void TFTestRamkaKontrahenta::Pokaz()
{
    show();
    activateWindow();
    QApplication::processEvents();
    Ramka->PopupLeft = x();
    Ramka->PopupTopOffset = y() + PageControl->y() + PageControl->currentWidget()->y() + 5;
    Ramka->PopupBottom = height();
}

void TFTestRamkaKontrahenta::wejdz(QLineEdit* edit)
{
    // The user clicks into the form's edit: the form is the active window again.
    if (!isActiveWindow()) {
        activateWindow();
        QApplication::processEvents();
    }
    edit->setFocus();
}

void TFTestRamkaKontrahenta::Wpisz(QLineEdit* edit, const QString& text)
{
    wejdz(edit);
    for (const QChar c : text)
        edit->insert(QString(c));
}

void TFTestRamkaKontrahenta::Usun(QLineEdit* edit, int count)
{
    wejdz(edit);
    for (int i = 0; i < count; ++i)
        edit->backspace();
}

void TFTestRamkaKontrahenta::Opusc()
{
    EOpis->setFocus();
    QApplication::processEvents();
}

#include "moc_RamkaKontrahentaHost.cpp"

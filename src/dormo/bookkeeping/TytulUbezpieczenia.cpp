#include "dormo/bookkeeping/TytulUbezpieczenia.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QToolButton>

#include "dormo/bookkeeping/Functions.h"
#include "dormo/core/Data.h"
#include "platform/base/MsgBox.h"
#include "platform/vcl/Exception.h"

namespace {

QToolButton* pickerButton(QWidget* parent, const char* name, const QString& hint)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setText(QStringLiteral("..."));
    button->setToolTip(hint);
    return button;
}

} // namespace

TTytulUbezpieczenia::TTytulUbezpieczenia(QWidget* owner) : QFrame(owner)
{
    setObjectName(QStringLiteral("TytulUbezpieczenia"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    KodEdit = new QLineEdit(this);
    KodEdit->setObjectName(QStringLiteral("KodEdit"));
    KodEdit->setMaxLength(6);
    KodEdit->setMaximumWidth(90);
    PodmiotPodstawowyButton = pickerButton(this, "PodmiotPodstawowyButton",
                                           QStringLiteral("Wybór kodu podmiotu podstawowego wraz z rozszerzeniem"));
    UstalonePrawoButton = pickerButton(
        this, "UstalonePrawoButton",
        QStringLiteral("Wybór kodu ustalonego bądź nie ustalonego prawa do emerytury lub renty"));
    NiepelnosprawnoscButton =
        pickerButton(this, "NiepelnosprawnoscButton", QStringLiteral("Wybór kodu stopnia niepełnosprawności"));
    layout->addWidget(KodEdit);
    layout->addWidget(PodmiotPodstawowyButton);
    layout->addWidget(UstalonePrawoButton);
    layout->addWidget(NiepelnosprawnoscButton);
    layout->addStretch();
    const auto pick = [this](int lista) {
        try {
            WyborClick(lista);
        } catch (const Exception& e) {
            // A failing picker is shown; the code stays as it was.
            if (DataM)
                DataM->ApplicationException(this, e);
            else
                MsgBox(e.Message, QStringLiteral("Uwaga!"), MB_ICONWARNING);
        }
    };
    connect(PodmiotPodstawowyButton, &QToolButton::clicked, this, [pick] { pick(7); });
    connect(UstalonePrawoButton, &QToolButton::clicked, this, [pick] { pick(14); });
    connect(NiepelnosprawnoscButton, &QToolButton::clicked, this, [pick] { pick(15); });
    UstawDostepnosc();
}

QString TTytulUbezpieczenia::KodPodmiotu() const
{
    const QString kod = KodEdit->text();
    return kod.size() < 4 ? QStringLiteral("0000") : kod.left(4);
}

QString TTytulUbezpieczenia::UstalonePrawo() const
{
    const QString kod = KodEdit->text();
    return kod.size() < 5 ? QStringLiteral("0") : kod.mid(4, 1);
}

QString TTytulUbezpieczenia::Niepelnosprawnosc() const
{
    const QString kod = KodEdit->text();
    return kod.size() < 6 ? QStringLiteral("0") : kod.mid(5, 1);
}

void TTytulUbezpieczenia::UstawKodPodmiotu(const QString& kod)
{
    KodEdit->setText(kod.trimmed().left(4) + UstalonePrawo() + Niepelnosprawnosc());
}

void TTytulUbezpieczenia::UstawUstalonePrawo(const QString& kod)
{
    KodEdit->setText(KodPodmiotu() + kod.trimmed().left(1) + Niepelnosprawnosc());
}

void TTytulUbezpieczenia::UstawNiepelnosprawnosc(const QString& kod)
{
    KodEdit->setText(KodPodmiotu() + UstalonePrawo() + kod.trimmed().left(1));
}

void TTytulUbezpieczenia::WyborClick(int lista)
{
    const QString current = lista == 7 ? KodPodmiotu() : lista == 14 ? UstalonePrawo() : Niepelnosprawnosc();
    QString opis;
    const QString kod = Dormos::WybierzKodZUS(lista, current, &opis);
    // No description: nothing was chosen, and the walk ends here.
    if (opis.isEmpty())
        return;
    if (lista == 7) {
        UstawKodPodmiotu(kod);
        UstalonePrawoButton->setFocus();
        WyborClick(14);
    } else if (lista == 14) {
        UstawUstalonePrawo(kod);
        NiepelnosprawnoscButton->setFocus();
        WyborClick(15);
    } else {
        UstawNiepelnosprawnosc(kod);
    }
}

void TTytulUbezpieczenia::changeEvent(QEvent* event)
{
    QFrame::changeEvent(event);
    if (event->type() == QEvent::EnabledChange)
        UstawDostepnosc();
}

void TTytulUbezpieczenia::UstawDostepnosc()
{
    for (QWidget* w : std::initializer_list<QWidget*>{KodEdit, PodmiotPodstawowyButton, UstalonePrawoButton,
                                                      NiepelnosprawnoscButton})
        w->setEnabled(isEnabled());
}

#include "moc_TytulUbezpieczenia.cpp"

#include "dormo/vatcodes/UstalRodzTransHandl.h"

#include <memory>

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QToolButton>

#include "dormo/vatcodes/EdycjaRodzTransHandl.h"
#include "dormo/vatcodes/KodyTransakcji.h"
#include "dormo/vatcodes/WyborRodzTransHandl.h"

namespace {

const QString kMarkers = QStringLiteral("BFK DI OFF");

QToolButton* smallButton(QWidget* parent, const char* name, const QString& text, const QString& hint)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setText(text);
    button->setToolTip(hint);
    button->setAutoRaise(true);
    return button;
}

} // namespace

TFUstalRodzTransHandl::TFUstalRodzTransHandl(QWidget* owner)
    : QFrame(owner)
{
    setObjectName(QStringLiteral("UstalRodzTransHandl"));
    resize(500, 41);
    GrupaRodzTransHandl = new QGroupBox(QStringLiteral(" Rodzaje transakcji handlowych JPK"), this);
    GrupaRodzTransHandl->setObjectName(QStringLiteral("GrupaRodzTransHandl"));
    LabelKody = new QLabel(GrupaRodzTransHandl);
    LabelKody->setObjectName(QStringLiteral("LabelKody"));
    LabelKody->setTextInteractionFlags(Qt::TextSelectableByMouse);
    btOFF = smallButton(GrupaRodzTransHandl, "btOFF", QStringLiteral("KSeF"),
                        QStringLiteral("Wcisnij spacje zeby wybrac"));
    QFont narrow(QStringLiteral("Arial Narrow"));
    narrow.setPointSize(7);
    btOFF->setFont(narrow);
    btOFF->hide();
    ButtonWybor = smallButton(GrupaRodzTransHandl, "ButtonWybor", QStringLiteral("..."),
                              QStringLiteral("Wcisnij spacje zeby wybrac"));
    ButtonUsun = smallButton(GrupaRodzTransHandl, "ButtonUsun", QStringLiteral("X"),
                             QStringLiteral("Kliknij, żeby usunąć wszystkie kody"));
    pmKodyBezNr = new QMenu(this);
    pmKodyBezNr->setObjectName(QStringLiteral("pmKodyBezNr"));
    N1BK1 = pmKodyBezNr->addAction(QStringLiteral("&1. BFK"));
    N21 = pmKodyBezNr->addAction(QStringLiteral("&2. DI"));
    N3OFF1 = pmKodyBezNr->addAction(QStringLiteral("&3. OFF"));

    auto* row = new QHBoxLayout(GrupaRodzTransHandl);
    row->setContentsMargins(10, 2, 10, 2);
    row->addWidget(LabelKody, 1);
    row->addWidget(btOFF);
    row->addWidget(ButtonWybor);
    row->addWidget(ButtonUsun);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(GrupaRodzTransHandl);

    connect(ButtonWybor, &QToolButton::clicked, this, &TFUstalRodzTransHandl::ButtonWyborClick);
    connect(ButtonUsun, &QToolButton::clicked, this, &TFUstalRodzTransHandl::ButtonUsunClick);
    connect(btOFF, &QToolButton::clicked, this, &TFUstalRodzTransHandl::btOFFClick);
    connect(N1BK1, &QAction::triggered, this, &TFUstalRodzTransHandl::N1BK1Click);
    connect(N21, &QAction::triggered, this, &TFUstalRodzTransHandl::N21Click);
    connect(N3OFF1, &QAction::triggered, this, &TFUstalRodzTransHandl::N3OFF1Click);
}

void TFUstalRodzTransHandl::SetKody(const QString& kody)
{
    if (kody == Kody) return;
    Kody = kody;
    LabelKody->setText(QString(kody).replace(u' ', u','));
}

void TFUstalRodzTransHandl::ZmienKody(const QString& dodaj, const QString& usun, QChar delimiter)
{
    QStringList codes = ReadCodeText(Kody, delimiter);
    for (const QString& code : ReadCodeText(usun, delimiter)) {
        const int at = IndexOfCode(codes, code);
        if (at >= 0) codes.removeAt(at);
    }
    for (const QString& code : ReadCodeText(dodaj, delimiter))
        if (IndexOfCode(codes, code) < 0) codes.prepend(code);
    SetKody(WriteCodeText(codes, delimiter));
}

void TFUstalRodzTransHandl::UsunKody(const QString& kody, QChar delimiter)
{
    QStringList codes = ReadCodeText(Kody, delimiter);
    for (const QString& code : ReadCodeText(kody, delimiter)) {
        const int at = IndexOfCode(codes, code);
        if (at >= 0) codes.removeAt(at);
    }
    SetKody(WriteCodeText(codes, delimiter));
}

void TFUstalRodzTransHandl::PolaczKody(const QString& bazowe, const QString& dalsze, QChar delimiter)
{
    SetKody(WriteCodeText(ReadCodeText(bazowe, delimiter) + ReadCodeText(dalsze, delimiter), delimiter));
}

bool TFUstalRodzTransHandl::CzyZawieraKody(const QString& kody, QChar delimiter) const
{
    const QStringList codes = ReadCodeText(Kody, delimiter);
    for (const QString& code : ReadCodeText(kody, delimiter))
        if (IndexOfCode(codes, code) < 0) return false;
    return true;
}

int TFUstalRodzTransHandl::IndeksKodu(const QString& kod, QChar delimiter) const
{
    return IndexOfCode(ReadCodeText(Kody, delimiter), kod);
}

void TFUstalRodzTransHandl::putMarker(unsigned char marker)
{
    switch (marker) {
    case 1: ZmienKody(QStringLiteral("BFK"), QStringLiteral("DI OFF")); break;
    case 2: ZmienKody(QStringLiteral("DI"), QStringLiteral("BFK OFF")); break;
    case 3: ZmienKody(QStringLiteral("OFF"), QStringLiteral("BFK DI")); break;
    default: break;
    }
}

void TFUstalRodzTransHandl::PokazOznaczeniaKSeF(bool pokaz)
{
    OznaczeniaKSeFWidoczne = pokaz;
    btOFF->setVisible(pokaz);
    if (pokaz)
        putMarker(OznaczenieKSeF);
    else
        UsunKody(kMarkers);
}

void TFUstalRodzTransHandl::UstawOznaczenieKSeF(unsigned char oznaczenie)
{
    if (oznaczenie == OznaczenieKSeF) return;
    OznaczenieKSeF = oznaczenie;
    if (OznaczeniaKSeFWidoczne)
        putMarker(oznaczenie);
    else
        UsunKody(kMarkers);
}

void TFUstalRodzTransHandl::SetEnabled(bool enabled)
{
    GrupaRodzTransHandl->setEnabled(enabled);
    ButtonWybor->setEnabled(enabled);
    ButtonUsun->setEnabled(enabled);
}

void TFUstalRodzTransHandl::ButtonWyborClick()
{
    const auto dialog = std::make_unique<TFEdycjaRodzTransHandl>(parentWidget());
    TWyborRodzTransHandl* chooser = dialog->WyborRodzTransHandl;
    chooser->UstawTrybKontrahenta(TrybKontrahenta);
    chooser->UstawKierunek(Kierunek);
    chooser->UstawDate(Data);
    chooser->UstawZweryfikowano(Zweryfikowano);
    chooser->UstawTypVAT(RodzajDokumentu != 0 ? static_cast<signed char>(RodzajDokumentu) : TypVAT);
    chooser->UstawAktywny(true);
    chooser->SetKody(Kody);
    chooser->cbPokazWszystkieKody->setChecked(PokazWszystkieKody);
    if (dialog->ShowModal() != mrOk) return;
    Zweryfikowano = chooser->CzyZweryfikowano();
    SetKody(chooser->GetKody());
}

void TFUstalRodzTransHandl::ButtonUsunClick()
{
    PokazOznaczeniaKSeF(true);
    SetKody(QString());
}

void TFUstalRodzTransHandl::btOFFClick()
{
    pmKodyBezNr->popup(btOFF->mapToGlobal(QPoint(0, btOFF->height())));
}

void TFUstalRodzTransHandl::N1BK1Click()
{
    ZmienKody(QStringLiteral("BFK"), kMarkers);
}

void TFUstalRodzTransHandl::N21Click()
{
    ZmienKody(QStringLiteral("DI"), kMarkers);
}

void TFUstalRodzTransHandl::N3OFF1Click()
{
    ZmienKody(QStringLiteral("OFF"), kMarkers);
}

#include "moc_UstalRodzTransHandl.cpp"

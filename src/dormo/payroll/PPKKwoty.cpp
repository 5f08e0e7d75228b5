#include "dormo/payroll/PPKKwoty.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "platform/editpack/PBNumEdit.h"

namespace {

// A read-only number of the frame: no border, no tab stop, two decimals.
TPBNumEdit* shownNumber(QWidget* parent, const char* name)
{
    auto* edit = new TPBNumEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setReadOnly(true);
    edit->setFrame(false);
    edit->setFocusPolicy(Qt::NoFocus);
    edit->SetDecimals(2);
    edit->setAlignment(Qt::AlignRight);
    return edit;
}

QGroupBox* side(QWidget* parent, const QString& caption, TPBNumEdit*& basicValue, TPBNumEdit*& basicPercent,
                TPBNumEdit*& extraValue, TPBNumEdit*& extraPercent, const char* names[4])
{
    auto* group = new QGroupBox(caption, parent);
    auto* grid = new QGridLayout(group);
    basicValue = shownNumber(group, names[0]);
    basicPercent = shownNumber(group, names[1]);
    extraValue = shownNumber(group, names[2]);
    extraPercent = shownNumber(group, names[3]);
    grid->addWidget(new QLabel(QStringLiteral("Podstawowa"), group), 0, 0);
    grid->addWidget(basicValue, 0, 1);
    grid->addWidget(basicPercent, 0, 2);
    grid->addWidget(new QLabel(QStringLiteral("%"), group), 0, 3);
    grid->addWidget(new QLabel(QStringLiteral("Dodatkowa"), group), 1, 0);
    grid->addWidget(extraValue, 1, 1);
    grid->addWidget(extraPercent, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("%"), group), 1, 3);
    return group;
}

} // namespace

TFPPKKwoty::TFPPKKwoty(QWidget* parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("FPPKKwoty"));
    setToolTip(QStringLiteral("Pracownicze Plany Kapitałowe"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    gbKwoty = new QGroupBox(QStringLiteral("PPK - Kwoty/stawki"), this);
    gbKwoty->setObjectName(QStringLiteral("gbKwoty"));
    layout->addWidget(gbKwoty);
    auto* sides = new QHBoxLayout(gbKwoty);
    const char* employer[4] = {"EPracStPodWart", "EPracStPodProc", "EPracStDodWart", "EPracStDodProc"};
    const char* participant[4] = {"EUczeStPodWart", "EUczeStPodProc", "EUczeStDodWart", "EUczeStDodProc"};
    sides->addWidget(side(gbKwoty, QStringLiteral(" Pracodawcy "), EPracStPodWart, EPracStPodProc, EPracStDodWart,
                          EPracStDodProc, employer));
    QGroupBox* participantGroup = side(gbKwoty, QStringLiteral(" Uczestnika "), EUczeStPodWart, EUczeStPodProc,
                                       EUczeStDodWart, EUczeStDodProc, participant);
    EUczeStPodObni = new QCheckBox(QStringLiteral("Zastosowano obniżoną stawkę"), participantGroup);
    EUczeStPodObni->setObjectName(QStringLiteral("EUczeStPodObni"));
    EUczeStPodObni->setEnabled(false);
    static_cast<QGridLayout*>(participantGroup->layout())->addWidget(EUczeStPodObni, 2, 0, 1, 4);
    sides->addWidget(participantGroup);
}

TFPPKKwoty& TFPPKKwoty::SetData(const TDanePPK& dane)
{
    EPracStPodWart->SetValue(dane.PodstawowaPracodawcy.Wartosc);
    EPracStPodProc->SetValue(dane.PodstawowaPracodawcy.Procent);
    EPracStDodWart->SetValue(dane.DodatkowaPracodawcy.Wartosc);
    EPracStDodProc->SetValue(dane.DodatkowaPracodawcy.Procent);
    const TSkladkaPPK& basic = SkladkaPodstawowaUczestnikaPPK(dane);
    EUczeStPodWart->SetValue(basic.Wartosc);
    EUczeStPodProc->SetValue(basic.Procent);
    EUczeStDodWart->SetValue(dane.DodatkowaUczestnika.Wartosc);
    EUczeStDodProc->SetValue(dane.DodatkowaUczestnika.Procent);
    EUczeStPodObni->setChecked(dane.CzyObnizona);
    return *this;
}

#include "moc_PPKKwoty.cpp"

#include "dormo/payroll/WyborPracownikZwolnienie.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "platform/editpack/PBNumEdit.h"

namespace {

const QString kYoungHint = QStringLiteral("PIT-0 dla osób młodych");

QCheckBox* box(QWidget* parent, const char* name, const QString& caption, const QString& hint = {})
{
    auto* check = new QCheckBox(caption, parent);
    check->setObjectName(QString::fromLatin1(name));
    check->setLayoutDirection(Qt::RightToLeft); // caption on the left
    check->setToolTip(hint);
    return check;
}

} // namespace

TFWyborPracownikZwolnienie::TFWyborPracownikZwolnienie(QWidget* parent)
    : QWidget(parent), Rules(std::make_unique<TPracownikZwolnienie>())
{
    setObjectName(QStringLiteral("frWyborPracownikZwolnienie"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);

    GPIT0 = new QGroupBox(QStringLiteral(" PIT-0 "), this);
    GPIT0->setObjectName(QStringLiteral("GPIT0"));
    auto* pit0 = new QGridLayout(GPIT0);
    cbObliczPIT0DM = box(GPIT0, "cbObliczPIT0DM", QStringLiteral("dla osób młodych"), kYoungHint);
    cbObliczPIT0OP = box(GPIT0, "cbObliczPIT0OP", QStringLiteral("dla osób powracaj."),
                         QStringLiteral("PIT-0 dla osób powracających z zagranicy"));
    cbObliczPIT0PE = box(GPIT0, "cbObliczPIT0PE", QStringLiteral("dla pracuj.emerytów"),
                         QStringLiteral("PIT-0 dla pracujących emerytów"));
    cbObliczPIT04D = box(GPIT0, "cbObliczPIT04D", QStringLiteral("dla mających 4+ dzieci"),
                         QStringLiteral("PIT-0 dla osób mających 4 i wiecej dzieci"));
    LWartoscPIT0 = new QLabel(QStringLiteral("Kwota zwolnienia"), GPIT0);
    LWartoscPIT0->setObjectName(QStringLiteral("LWartoscPIT0"));
    EWartoscPIT0 = new TPBNumEdit(GPIT0);
    EWartoscPIT0->setObjectName(QStringLiteral("EWartoscPIT0"));
    EWartoscPIT0->SetDecimals(2);
    EWartoscPIT0->setReadOnly(true);
    LWartoscPIT0->setBuddy(EWartoscPIT0);
    pit0->addWidget(cbObliczPIT0DM, 0, 0);
    pit0->addWidget(cbObliczPIT0OP, 1, 0);
    pit0->addWidget(cbObliczPIT0PE, 2, 0);
    pit0->addWidget(cbObliczPIT04D, 3, 0);
    pit0->addWidget(LWartoscPIT0, 4, 0);
    pit0->addWidget(EWartoscPIT0, 5, 0);
    layout->addWidget(GPIT0);

    GWniosekO = new QGroupBox(QStringLiteral(" Wniosek o "), this);
    GWniosekO->setObjectName(QStringLiteral("GWniosekO"));
    auto* requests = new QVBoxLayout(GWniosekO);
    cbStosujWNNZNP = box(GWniosekO, "cbStosujWNNZNP", QStringLiteral("niepobieranie zaliczek na podatek"));
    cbStosujWNNKU = box(GWniosekO, "cbStosujWNNKU", QStringLiteral("niestosowanie  kosztów uzyskania"));
    cbStosujWNNUKS = box(GWniosekO, "cbStosujWNNUKS", QStringLiteral("niestosowanie ulgi dla klasy średniej"));
    for (QCheckBox* check : {cbStosujWNNZNP, cbStosujWNNKU, cbStosujWNNUKS})
        requests->addWidget(check);
    requests->addStretch();
    layout->addWidget(GWniosekO);
}

QCheckBox* TFWyborPracownikZwolnienie::Box(int kind) const
{
    QCheckBox* const boxes[] = {cbObliczPIT0DM, cbObliczPIT0OP, cbObliczPIT0PE, cbObliczPIT04D,
                                cbStosujWNNZNP, cbStosujWNNKU,  cbStosujWNNUKS};
    return kind >= 0 && kind < TOsobaZwolnienie::KindCount ? boxes[kind] : nullptr;
}

void TFWyborPracownikZwolnienie::recalculate()
{
    Rules->Recalculate(PersonId, 0, Date, 0);
    // Without a birth date the young persons' exemption cannot be granted; the hint says why the
    // box stays clear.
    const bool ageUnknown = PersonId > 0 && Date != TDateTime() && !Rules->Age();
    cbObliczPIT0DM->setToolTip(ageUnknown ? kYoungHint + QStringLiteral(" - brak daty urodzenia pracownika")
                                          : kYoungHint);
}

void TFWyborPracownikZwolnienie::SetPersonId(int id)
{
    if (id == PersonId)
        return;
    PersonId = id;
    recalculate();
}

void TFWyborPracownikZwolnienie::SetDate(TDateTime date)
{
    if (date == Date)
        return;
    Date = date;
    recalculate();
}

void TFWyborPracownikZwolnienie::SetEnabled(bool enabled)
{
    setEnabled(enabled);
    setFocusPolicy(enabled ? Qt::TabFocus : Qt::NoFocus);
    GPIT0->setEnabled(enabled);
    GWniosekO->setEnabled(enabled);
    UpdateAvailability();
}

bool TFWyborPracownikZwolnienie::GetEnabled() const
{
    return isEnabled();
}

void TFWyborPracownikZwolnienie::UpdateAvailability()
{
    for (int kind = 0; kind < TOsobaZwolnienie::KindCount; ++kind)
        Box(kind)->setEnabled(GetEnabled() && Date >= TOsobaZwolnienie::StartDate(kind));
}

void TFWyborPracownikZwolnienie::ApplyEmployeeExemptions()
{
    UpdateAvailability();
    for (int kind = 0; kind < TOsobaZwolnienie::KindCount; ++kind) {
        QCheckBox* check = Box(kind);
        const bool on = check->isEnabled() && Rules->IsApplicable(kind);
        // As a user's click: the host's handler of the box runs.
        if (check->isChecked() != on) {
            check->setChecked(on);
            Q_EMIT check->clicked(on);
        }
    }
}

void TFWyborPracownikZwolnienie::Clear()
{
    for (int kind = 0; kind < TOsobaZwolnienie::KindCount; ++kind)
        Box(kind)->setChecked(false);
    EWartoscPIT0->SetValue(0.0);
}

bool TFWyborPracownikZwolnienie::IsPIT0Checked() const
{
    return cbObliczPIT0DM->isChecked() || cbObliczPIT0OP->isChecked() || cbObliczPIT0PE->isChecked() ||
           cbObliczPIT04D->isChecked();
}

bool TFWyborPracownikZwolnienie::GetNoTaxAdvances() const
{
    return cbStosujWNNZNP->isChecked();
}

bool TFWyborPracownikZwolnienie::GetNoDeductibleCosts() const
{
    return cbStosujWNNKU->isChecked();
}

bool TFWyborPracownikZwolnienie::GetNoMiddleClassRelief() const
{
    return cbStosujWNNUKS->isChecked();
}

#include "moc_WyborPracownikZwolnienie.cpp"

#include "dormo/maintenance/ZmianaKoduKraju.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

#include "dormo/bookkeeping/ColumnUpdates.h"
#include "dormo/core/Scoped.h"
#include "dormo/maintenance/ZmianyGrupowe.h"
#include "platform/base/MsgBox.h"
#include "platform/quenta/EQuenta.h"

namespace {

using Dormos::TColumnCondition;
using Dormos::TColumnValue;

constexpr int kCountryKind = 8;

} // namespace

TFZmianaKoduKraju::TFZmianaKoduKraju(QWidget* owner) : TFFormatka(owner)
{
    setObjectName(QStringLiteral("FZmianaKoduKraju"));
    setWindowTitle(QStringLiteral("Zmiana kodu kraju w numerze NIP"));
    LName->setText(windowTitle());
    BOK->setText(QStringLiteral("Wykonaj"));
    auto* layout = new QVBoxLayout(Client);
    auto* line = new QHBoxLayout;
    auto* caption = new QLabel(QStringLiteral("Kod kraju"), Client);
    cbListaKrajow = new QComboBox(Client);
    cbListaKrajow->setObjectName(QStringLiteral("cbListaKrajow"));
    cbListaKrajow->setEditable(true);
    caption->setBuddy(cbListaKrajow);
    line->addWidget(caption);
    line->addWidget(cbListaKrajow, 1);
    layout->addLayout(line);
    rgWypelnijKodKraju = new TRadioGroupZmian(
        Client, "rgWypelnijKodKraju", QStringLiteral("  Kod kraju w numerze NIP "),
        {QStringLiteral("wstaw"), QStringLiteral("usuń"), QStringLiteral("wstaw kod z kartoteki kontrahenta"),
         QStringLiteral("usuń wszystkie")});
    rgWypelnijKodKraju->setMinimumWidth(rgWypelnijKodKraju->fontMetrics().horizontalAdvance(
                                            QStringLiteral("wstaw (lub zamień) na kod 'DE'")) +
                                        60);
    layout->addWidget(rgWypelnijKodKraju);
    layout->addStretch(1);
    connect(cbListaKrajow, &QComboBox::currentTextChanged, this, [this] { cbListaKrajowChange(); });
    TFZmianyGrupowe::FillCountries(cbListaKrajow);
    cbListaKrajowChange();
}

QString TFZmianaKoduKraju::Code() const
{
    return TFZmianyGrupowe::CountryCode(cbListaKrajow);
}

void TFZmianaKoduKraju::cbListaKrajowChange()
{
    const QString code = Code();
    if (code.isEmpty()) return;
    rgWypelnijKodKraju->Items[0]->setText(QStringLiteral("wstaw (lub zamień) na kod '") + code + u'\'');
    rgWypelnijKodKraju->Items[1]->setText(QStringLiteral("usuń kod '") + code + u'\'');
}

void TFZmianaKoduKraju::BOKClick()
{
    const QList<int> keys = Dormos::ParseIdList(Selection);
    TFZmianyGrupowe::CheckRightsOf(TFZmianyGrupowe::PageZapisy);
    TFZmianyGrupowe::CheckNotLocked(TFZmianyGrupowe::PageZapisy, keys);
    const QString code = Code();
    if (rgWypelnijKodKraju->ItemIndex() == 0 && TFZmianyGrupowe::HasContractorsOfOtherCountry(keys, code) &&
        !MsgBoxYesNo(
            QStringLiteral(
                "Kontrahenci z niektórych z zaznaczonych zapisów mają w kartotekach przypisane inne kody "
                "kraju niż '") +
            code + QStringLiteral("'.\nCzy kontynuować?")))
        return;
    UpdateCountryCode();
}

void TFZmianaKoduKraju::UpdateCountryCode()
{
    const TWaitCursor hourglass;
    const QString code = Code();
    const QString column = QStringLiteral("KONTRAHENT_KOD_KRAJU");
    const TColumnValue none = TColumnValue::Bound(QStringLiteral(""));
    TColumnValue value = none;
    TColumnCondition condition;
    switch (rgWypelnijKodKraju->ItemIndex()) {
    // Into every marked entry, with a NIP number or without.
    case 0:
        value = TColumnValue::Bound(code);
        break;
    case 1:
        condition =
            TColumnCondition(" and KONTRAHENT_KOD_KRAJU = :kod_kraju", {{QStringLiteral("kod_kraju"), code}});
        break;
    case 2:
        value = TColumnValue::Expression("select KH.SYM_KRAJU from KONTRAHENT KH where KH.ID_KONTRAHENTA = "
                                         "KP_ZAPIS.ID_KONTRAHENTA");
        condition = TColumnCondition(" and trim(coalesce(KONTRAHENT_NIP, '')) <> ''");
        break;
    default:
        break;
    }
    // A failing statement has shown its cause: the dialog stays open.
    if (Dormos::UpdateColumnChecked(kCountryKind, column, value, false,
                                    TFZmianyGrupowe::CompanyCondition().And(condition),
                                    Dormos::ParseIdList(Selection)) < 0)
        throw EQuenta();
}

#include "moc_ZmianaKoduKraju.cpp"
